#include "persistence/autosave_events.h"

#include <climits>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "core/enchantments.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "core/shared.h"
#include "perks/enchantments.h"
#include "perks/event_mgmt.h"
#include "perks/events.h"
#include "perks/gift_screen.h"
#include "persistence/autosave.h"
#include "persistence/autosave_venues.h"
#include "persistence/records.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Code 2 draws from the special table; 3 and 9 go to the boss table in remakeRoundEvent.
bool eventRound(double code) { return code == 2 || code == 3 || code == 9; }

std::string gridText(const std::vector<double>& grid) {
  std::string out;
  for (std::size_t i = 0; i < grid.size(); ++i) {
    if (i) out += ",";
    out += std::to_string(clampToLong(grid[i], LLONG_MIN, LLONG_MAX));
  }
  return out;
}

// Kind 0 and fractions are refused before the index is taken, and the table's name must resolve to
// a ParEnchant class, so a restored cell cannot name something else. Without the enchantment
// manager no kind passes.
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
  // The loop runs once more when at equals the size, so a trailing comma yields an empty part and
  // is refused: "-1," fails on its second part. An empty text fails the same way on its first.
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

// The saved event's id, found by its shown name; -1 draws a new one. The name was saved in
// the language of its day: one changed since must not swap the event for another.
double savedEventId(const Json& rec, EventTable table) {
  auto it = rec.find("A_EventType");
  if (it == rec.end() || !it->is_string()) return -1;
  const std::string shown = it->get<std::string>();
  if (shown.empty() || shown == "0") return -1;
  const int count = table == EventTable::Special ? kSpecialEvents : kBossEvents;
  for (int id = 1; id <= count; ++id)
    if (eventName(table, id) == shown) return id;
  std::vector<std::string> keys;
  for (int id = 1; id <= count; ++id) {
    const EventRow* row = eventRow(table, id);
    keys.emplace_back(row ? row->nameKey : "");
  }
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    if (lang == Localization) continue;
    const std::vector<std::string> names = TextsInLanguage(lang, keys);
    for (int id = 1; id <= count; ++id)
      if (!keys[id - 1].empty() && names[id - 1] == shown) return id;
  }
  return -1;
}

std::string enchantGridText() {
  const EnchantMGMT* em = rt().first<EnchantMGMT>();
  return em ? gridText(em->EnchantGrid) : std::string();
}

// A banner up and not yet clicked: the event is drawn but none of its cells laid.
bool bannerWaiting() {
  bool waiting = false;
  rt().forEach<EventPrompt>([&](const EventPrompt& b) { waiting = waiting || !b.Applied; });
  return waiting;
}

}  // namespace

bool writeEventFields(Json& rec, const Json* previous) {
  // The name of the record being replaced, its first object's where it holds several. A
  // name only: a damaged file's number or list there would make this record unreadable too.
  Json carried = 0;
  if (previous && previous->is_array())
    for (auto it = previous->rbegin(); it != previous->rend(); ++it)
      if (it->is_object())
        if (auto ev = it->find("A_EventType");
            ev != it->end() && ev->is_string() && !ev->get_ref<const std::string&>().empty())
          carried = *ev;
  rec["A_ScreenInitiated"] = 0;
  rec["A_EventType"] = carried;
  rec["A_EnchantGrid"] = "";
  if (const EventMGMT* ev = rt().first<EventMGMT>()) {
    rec["A_EventType"] = ev->RoundEventType.empty() ? Json(0) : Json(ev->RoundEventType);
  } else if (timelineExists()) {
    if (!eventRound(timelineCode(CurrentRnd))) {
      rec["A_EventType"] = "";
    } else if (!bannerWaiting()) {
      // Only a clicked banner has laid its cells; one still up keeps the drawn name alone,
      // so the banner made again lays the event itself.
      rec["A_ScreenInitiated"] = 1;
      rec["A_EnchantGrid"] = enchantGridText();
    }
  }
  // The dwarf supervisor's gems stand on the board whatever the round.
  if (modifierInForce(RunModifier::SV11)) rec["A_EnchantGrid"] = enchantGridText();
  const Json& named = rec["A_EventType"];
  return timelineExists() && eventRound(timelineCode(CurrentRnd)) && named.is_string() &&
         !named.get_ref<const std::string&>().empty() && named != "0";
}

void restoreLastEvents(const Json& rec) {
  LvlMGMT* l = lvl();
  if (!l) return;
  // A missing member leaves the controller's value alone. One that is not a number is read as -2,
  // which no test accepts, and ends as -1. The range is checked before the cast to int, so a huge
  // value never reaches the cast.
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

namespace {

// Makes the event manager again with the saved id, giving it the grid only when the record's flag
// is 1 and the caller allows it. The order is fixed: the seed steps back, the manager chooses,
// then the generator is set, which drops whatever the choice drew from it. A saved seed of 8 goes
// to 7, and the choice brings it to 8 again.
void remakeRoundEvent(const Json& rec, bool withGrid) {
  const double code = timelineCode(CurrentRnd);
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

// A round with neither an event nor a perk gift is handed on without checking that it has a venue;
// the waiting entity finds that out.
void reopenRound(const Json& rec) {
  const double code = timelineCode(CurrentRnd);
  if (eventRound(code)) {
    // Under the dwarf supervisor its peg loader has put every saved enchantment back
    // already: the banner must not put the event's a second time.
    remakeRoundEvent(rec, !modifierInForce(RunModifier::SV11));
    return;
  }
  if (code == 5) {
    GivePerk(-1, -1);
    return;
  }
  reopenVenueOnceSettled(rec);
}

void restoreRoundVenue(const Json& rec) {
  if (!modifierInForce(RunModifier::SV11)) {
    reopenRound(rec);
    return;
  }
  rt().create<LoadAutosaveScreen>(0, 0, "GAME")->copyFrom(rec);
}

namespace {

using Copy = Json LoadAutosaveScreen::*;
// One table drives both directions, so copyFrom and record cannot drift apart. A member that
// reopenRound comes to read must be added here, or it is lost on the delayed path.
const std::pair<const char*, Copy> kCopies[] = {
    {"A_ScreenInitiated", &LoadAutosaveScreen::LAS_screen_initiated},
    {"A_SkippedBMSeq", &LoadAutosaveScreen::LAS_SkippedBMSeq},
    {"A_RNGInternal", &LoadAutosaveScreen::LAS_RNGInternal},
    {"A_CurrentSeed", &LoadAutosaveScreen::LAS_CurrentSeed},
    {"A_ShopItems", &LoadAutosaveScreen::LAS_ShopItems},
    {"A_BoughtItems", &LoadAutosaveScreen::LAS_BoughtItems},
    {"A_CafeItems", &LoadAutosaveScreen::LAS_CafeItems},
    {"A_BMItems", &LoadAutosaveScreen::LAS_BMItems},
    {"A_BMRerolls", &LoadAutosaveScreen::LAS_BMRerolls},
    {"A_ClawMachinePlayBtnState", &LoadAutosaveScreen::LAS_ClawMachinePlayBtnState},
    {"A_ClawMachineCapsulePicked", &LoadAutosaveScreen::LAS_ClawMachineCapsulePicked},
    {"A_ClawMachineCapsuleID", &LoadAutosaveScreen::LAS_ClawMachineCapsuleID},
    {"A_ClawMachineCapsuleX", &LoadAutosaveScreen::LAS_ClawMachineCapsuleX},
    {"A_ClawMachineCapsuleY", &LoadAutosaveScreen::LAS_ClawMachineCapsuleY},
    {"A_EventType", &LoadAutosaveScreen::LAS_EventType},
    {"A_EnchantGrid", &LoadAutosaveScreen::LAS_EnchantGrid},
};

}  // namespace

// A member absent from the record keeps the field's default, which record() then writes out as if
// it had been saved.
void LoadAutosaveScreen::copyFrom(const Json& rec) {
  for (const auto& [name, field] : kCopies)
    if (auto it = rec.find(name); it != rec.end()) this->*field = *it;
}

Json LoadAutosaveScreen::record() const {
  Json rec = Json::object();
  for (const auto& [name, field] : kCopies) rec[name] = this->*field;
  return rec;
}

void LoadAutosaveScreen::onTimer(int n) {
  if (n != kRestore) return;
  reopenRound(record());
  destroy();
}

GLORP_REGISTER(LoadAutosaveScreen)

}  // namespace glorp
