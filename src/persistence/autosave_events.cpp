#include "persistence/autosave_events.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/enchantments.h"
#include "core/game_modes.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "core/shared.h"
#include "perks/enchantments.h"
#include "perks/event_mgmt.h"
#include "perks/events.h"
#include "persistence/autosave.h"
#include "persistence/autosave_venues.h"
#include "persistence/records.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

bool eventRound(double code) { return code == 2 || code == 3 || code == 9; }

std::string gridText(const std::vector<double>& grid) {
  std::string out;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(clampToLong(grid[i], LLONG_MIN, LLONG_MAX));
  }
  return out;
}

bool kindHasClass(double kind) {
  const EnchantMGMT* em = rt().first<EnchantMGMT>();
  if (!em || kind != std::floor(kind) || kind < 1 || kind >= static_cast<double>(em->EnchantObj.size())) return false;
  const auto k = static_cast<long long>(kind);
  const ClassInfo* c = tableClass(em->EnchantObj[static_cast<std::size_t>(k)]);
  return c && c->isA(ParEnchant::classInfo());
}

// 22 whole entries, each -1 or a kind with a class; anything else is no grid.
std::optional<std::vector<double>> gridOf(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  std::vector<double> out;
  const std::string s = v.get<std::string>();
  std::size_t at = 0;
  while (at <= s.size()) {
    const std::size_t comma = std::min(s.find(',', at), s.size());
    const std::string part = s.substr(at, comma - at);
    char* end = nullptr;
    const long long n = std::strtoll(part.c_str(), &end, 10);
    if (part.empty() || *end != '\0' || (n != -1 && !kindHasClass(static_cast<double>(n)))) return std::nullopt;
    out.push_back(static_cast<double>(n));
    at = comma + 1;
  }
  if (out.size() != static_cast<std::size_t>(kBoardCells)) return std::nullopt;
  return out;
}

// The saved event's id: by table and id where the record has them, else by its shown name
// (older records); -1 draws a new one.
double savedEventId(const Json& rec, EventTable table) {
  const auto number = [&](const char* key) -> std::optional<double> {
    auto it = rec.find(key);
    if (it == rec.end() || !it->is_number()) return std::nullopt;
    return it->get<double>();
  };
  const int count = table == EventTable::Special ? kSpecialEvents : kBossEvents;
  if (auto t = number("A_EventTable"), id = number("A_EventId"); t && id) {
    if (*t == static_cast<int>(table) && *id >= 1 && *id <= count && *id == static_cast<int>(*id)) return *id;
    glorp::log("autosave: event", *id, "of table", *t, "is not an event of this round, a new one is drawn");
    return -1;
  }
  auto it = rec.find("A_EventType");
  if (it == rec.end() || !it->is_string()) return -1;
  const std::string shown = it->get<std::string>();
  if (shown.empty() || shown == "0") return -1;
  for (int id = 1; id <= count; ++id)
    if (eventName(table, id) == shown) return id;
  return -1;
}

}  // namespace

void writeEventFields(Json& rec) {
  if (const LvlMGMT* l = lvl()) {
    rec["A_LastSpecialEvent"] = l->RecentSpEv;
    rec["A_LastBossEvent"] = l->RecentBEv;
  }
  if (const EventMGMT* ev = rt().first<EventMGMT>()) {
    rec["A_EventType"] = ev->RoundEventType.empty() ? std::string("0") : ev->RoundEventType;
    rec["A_EventTable"] = ev->MysteryOrBoss;
    rec["A_EventId"] = ev->PickedEvent != -1 ? ev->PickedEvent : ev->SpecifyId;
    rec["A_ScreenInitiated"] = 0;
    return;
  }
  if (!eventRound(timelineCode(CurrentRnd))) return;
  if (std::optional<Json> prev = LoadDataFromFile(kAutoSaveKey);
      prev && prev->is_array() && !prev->empty() && (*prev)[0].is_object()) {
    for (const char* key : {"A_EventType", "A_EventTable", "A_EventId"})
      if (auto it = (*prev)[0].find(key); it != (*prev)[0].end()) rec[key] = *it;
  }
  rec["A_ScreenInitiated"] = 1;
  if (const EnchantMGMT* em = rt().first<EnchantMGMT>()) rec["A_EnchantGrid"] = gridText(em->EnchantGrid);
}

namespace {

// The last events, each an id of its table or -1.
void restoreLastEvents(const Json& rec) {
  LvlMGMT* l = lvl();
  if (!l) return;
  const auto last = [&](const char* key, int count, double& into) {
    auto it = rec.find(key);
    if (it == rec.end()) return;
    const double v = it->is_number() ? it->get<double>() : -2;
    const bool event = v == -1 || (v >= 1 && v <= count && v == static_cast<int>(v));
    if (!event) glorp::log("autosave:", key, "is no event, the last one is forgotten");
    into = event ? v : -1;
  };
  last("A_LastSpecialEvent", kSpecialEvents, l->RecentSpEv);
  last("A_LastBossEvent", kBossEvents, l->RecentBEv);
}

void remakeRoundEvent(const Json& rec, bool withGrid) {
  const double code = timelineCode(CurrentRnd);
  if (!eventRound(code)) return;
  const EventTable table = code == 2 ? EventTable::Special : EventTable::Boss;
  const double id = savedEventId(rec, table);
  std::vector<double> grid;
  if (auto it = rec.find("A_ScreenInitiated"); withGrid && it != rec.end() && *it == 1) {
    if (auto g = rec.find("A_EnchantGrid"); g != rec.end()) {
      if (std::optional<std::vector<double>> cells = gridOf(*g))
        grid = *cells;
      else
        glorp::log("autosave: the saved enchantment grid is not usable, none is restored");
    }
  }
  // The record was written after the event's choice, which stepped the seed counter; the
  // manager made again chooses again, and that step must land where the first one did.
  if (id != -1 && GameSeed >= 1) GameSeed -= 1;
  CreateEventMGMT(table, id, std::move(grid));
  if (auto it = rec.find("A_RNGInternal"); it != rec.end() && it->is_number_unsigned())
    rt().rng().setSeed(it->get<std::uint64_t>());
}

}  // namespace

void restoreEventRound(const Json& rec, bool withGrid) {
  restoreLastEvents(rec);
  if (!modifierInForce(RunModifier::SV11)) {
    remakeRoundEvent(rec, withGrid);
    return;
  }
  auto* later = rt().create<LoadAutosaveScreen>(0, 0, "GAME");
  if (auto it = rec.find("A_EventType"); it != rec.end() && it->is_string()) later->LAS_EventType = *it;
  for (auto [key, into] : {std::pair{"A_EventTable", &later->LAS_EventTable}, {"A_EventId", &later->LAS_EventId}})
    if (auto it = rec.find(key); it != rec.end() && it->is_number()) *into = it->get<double>();
  if (auto it = rec.find("A_RNGInternal"); it != rec.end() && it->is_number_unsigned()) {
    later->LAS_HasRNG = true;
    later->LAS_RNGInternal = it->get<std::uint64_t>();
  }
}

void LoadAutosaveScreen::onTimer(int n) {
  if (n != kRestore) return;
  // The copies as the record held them, for the same restore the second pass does.
  Json rec = Json::object();
  if (!LAS_EventType.empty()) rec["A_EventType"] = LAS_EventType;
  if (LAS_EventTable != -1) rec["A_EventTable"] = LAS_EventTable;
  if (LAS_EventId != -1) rec["A_EventId"] = LAS_EventId;
  if (LAS_HasRNG) rec["A_RNGInternal"] = LAS_RNGInternal;
  remakeRoundEvent(rec, false);
  reopenDeferredVenue(*this);
  destroy();
}

GLORP_REGISTER(LoadAutosaveScreen)

}  // namespace glorp
