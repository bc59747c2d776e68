#include "persistence/autosave.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <type_traits>
#include <vector>

#include "board/coins.h"
#include "board/ladder.h"
#include "board/restock.h"
#include "cafe/cafe.h"
#include "core/game.h"
#include "core/game_fields.h"
#include "core/game_modes.h"
#include "core/item_mgmt.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/lvl_mgmt_fields.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "core/shared.h"
#include "items/game_events.h"
#include "modes/seed.h"
#include "modes/supervisors.h"
#include "perks/gift_screen.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave_board.h"
#include "persistence/autosave_events.h"
#include "persistence/autosave_items.h"
#include "persistence/autosave_venues.h"
#include "persistence/records.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/offer_cells.h"

namespace glorp {

namespace {

// ---- what a restored value may hold ----

constexpr double kHuge = std::numeric_limits<double>::max();
constexpr double kCount = 1e15;        // counters and money: far past any run
constexpr double kPixels = 100000;     // positions on the board
constexpr double kSeeds = 9007199254740992.0;  // 2^53: every whole number up to it is exact

struct Range {
  double lo = -kCount, hi = kCount;
  bool whole = false;
};
constexpr Range real(double lo, double hi) { return {lo, hi, false}; }
constexpr Range whole(double lo, double hi) { return {lo, hi, true}; }
constexpr Range kFlagNumber = whole(0, 1);
constexpr Range kCounter = real(0, kCount);
constexpr Range kScore = real(-kHuge, kHuge);  // any finite value

struct ListRule {
  std::size_t minLen = 0, maxLen = 0;
  Range entry;
};
constexpr ListRule list(std::size_t minLen, std::size_t maxLen, Range entry) { return {minLen, maxLen, entry}; }

constexpr std::size_t kCells = kGridCells + 1;
constexpr std::size_t kMaxRoundList = static_cast<std::size_t>(kMaxRestoredRounds) + 2;

// The save column of a field's row.
struct Rule {
  enum Kind { Number, Flag, List, Skipped, NotSaved };
  Kind kind;
  Range range{};
  ListRule items{};
  constexpr Rule(Range r) : kind(Number), range(r) {}
  constexpr Rule(ListRule l) : kind(List), items(l) {}
  constexpr explicit Rule(Kind k) : kind(k) {}
};
constexpr Rule kFlag{Rule::Flag};          // a truth value, or the number 0 or 1
constexpr Rule kSession{Rule::Skipped};    // describes this session rather than the run
constexpr Rule kBuilt{Rule::Skipped};      // a table every run builds the same
constexpr Rule kNotSaved{Rule::NotSaved};  // a global the autosave does not hold

// The rule of each controller field, from its row.
const std::map<std::string, Rule, std::less<>>& runRules() {
  static const std::map<std::string, Rule, std::less<>> rules = [] {
    std::map<std::string, Rule, std::less<>> m;
#define GLORP_RUN_RULE(type, name, def, save, meaning) m.emplace(#name, Rule(save));
#define GLORP_RUN_HIDDEN(type, name, def, meaning)
#define GLORP_RUN_FLAG_RULE(name, def, save, meaning) m.emplace(#name, Rule(save));
    GLORP_RUN_FIELDS(GLORP_RUN_RULE, GLORP_RUN_HIDDEN, GLORP_RUN_FLAG_RULE)
#undef GLORP_RUN_RULE
#undef GLORP_RUN_HIDDEN
#undef GLORP_RUN_FLAG_RULE
    return m;
  }();
  return rules;
}

const Rule* ruleOf(std::string_view n) {
  auto it = runRules().find(n);
  return it == runRules().end() ? nullptr : &it->second;
}

bool skipped(std::string_view n) {
  const Rule* r = ruleOf(n);
  return r && r->kind == Rule::Skipped;
}

// The run values among the globals: those whose row has a range.
struct RunGlobal {
  const char* name;
  double* value;
  Range range;
};

template <class T>
double* numberAt(T& v) {
  if constexpr (std::is_same_v<T, double>)
    return &v;
  else
    return nullptr;
}

const std::vector<RunGlobal>& runGlobals() {
  static const std::vector<RunGlobal> globals = [] {
    std::vector<RunGlobal> out;
#define GLORP_RUN_GLOBAL(type, name, def, step, save, meaning)                                    \
  static_assert(Rule(save).kind == Rule::NotSaved ||                                              \
                    (Rule(save).kind == Rule::Number && std::is_same_v<type, double>),            \
                "a saved global is a number with a range");                                       \
  if (Rule(save).kind == Rule::Number) out.push_back({#name, numberAt(name), Rule(save).range});
#define GLORP_RUN_GLOBAL_FLAG(name, def, step, save, meaning) \
  static_assert(Rule(save).kind == Rule::NotSaved, "a saved global is a number with a range");
    GLORP_GAME_GLOBALS(GLORP_RUN_GLOBAL, GLORP_RUN_GLOBAL_FLAG)
#undef GLORP_RUN_GLOBAL
#undef GLORP_RUN_GLOBAL_FLAG
    return out;
  }();
  return globals;
}

bool inRange(double v, const Range& r) {
  return std::isfinite(v) && v >= r.lo && v <= r.hi && (!r.whole || std::floor(v) == v);
}

// Round codes of the timeline, as the writer joins them.
constexpr Range kTimelineCode = whole(-1, 9);

// A flag may be stored as a truth value or as the number 0 or 1.
std::optional<bool> asFlag(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) {
    const double d = v.get<double>();
    if (d == 0 || d == 1) return d == 1;
  }
  return std::nullopt;
}

std::optional<double> asNumber(const Json& v, const Range& r) {
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  return inRange(d, r) ? std::optional<double>(d) : std::nullopt;
}

// The seed as the player saw it: its digits as text, or (as older records hold it) a whole
// number a seed box could show.
std::optional<std::string> originSeedOf(const Json& rec) {
  auto it = rec.find("A_OriginSeed");
  if (it == rec.end()) return std::nullopt;
  if (it->is_string()) {
    std::string text = it->get<std::string>();
    if (SeedTextValid(text)) return text;
    return std::nullopt;
  }
  if (!asNumber(*it, whole(0, static_cast<double>(Rng::kMaxFreshSeed)))) return std::nullopt;
  return std::to_string(static_cast<std::uint64_t>(it->get<double>()));
}

// The timeline as written: whole codes joined by commas, the empty text an empty list.
std::optional<std::vector<double>> timelineCodesOf(const Json& v) {
  if (!v.is_string()) return std::nullopt;
  const std::string& text = v.get_ref<const std::string&>();
  std::vector<double> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    const std::string_view entry(text.data() + start, end - start);
    long long code = 0;
    const bool negative = !entry.empty() && entry[0] == '-';
    const std::string_view digits = negative ? entry.substr(1) : entry;
    const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), code);
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size()) return std::nullopt;
    const double d = negative ? -static_cast<double>(code) : static_cast<double>(code);
    if (!inRange(d, kTimelineCode) || out.size() >= kMaxRoundList) return std::nullopt;
    out.push_back(d);
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

// Checks one member against its rule; every reflected kind comes through here.
class Checker : public FieldVisitor {
 public:
  explicit Checker(const Json& rec) : rec_(rec) {}
  std::string fault;  // the first member at fault, empty while all pass

  void field(std::string_view n, double& v) override { number(n, v, false); }
  void field(std::string_view n, int& v) override {
    double d = v;
    number(n, d, true);
  }
  void field(std::string_view n, bool&) override {
    const Json* j = member(n);
    if (j && !asFlag(*j)) fail(n);
  }
  void field(std::string_view n, std::string&) override {
    const Json* j = member(n);
    if (j && !j->is_string()) fail(n);
  }
  void field(std::string_view n, std::vector<double>&) override {
    const Json* j = member(n);
    if (!j) return;
    const Rule* r = ruleOf(n);
    const ListRule rule = r && r->kind == Rule::List ? r->items : ListRule{0, kMaxRoundList, Range{}};
    if (!j->is_array() || j->size() < rule.minLen || j->size() > rule.maxLen) return fail(n);
    for (const Json& e : *j)
      if (!asNumber(e, rule.entry)) return fail(n);
  }

  void number(std::string_view n, double&, bool wholeOnly) {
    const Json* j = member(n);
    if (!j) return;
    const Rule* rule = ruleOf(n);
    Range r = rule && rule->kind == Rule::Number ? rule->range : Range{};
    if (wholeOnly) {
      r.whole = true;
      r.lo = std::max(r.lo, static_cast<double>(std::numeric_limits<int>::min()));
      r.hi = std::min(r.hi, static_cast<double>(std::numeric_limits<int>::max()));
    }
    if (!asNumber(*j, r)) fail(n);
  }

 private:
  // The member, or nullptr when it is not restored; a missing member is a fault.
  const Json* member(std::string_view n) {
    if (!fault.empty() || skipped(n)) return nullptr;
    auto it = rec_.find("A_" + std::string(n));
    if (it == rec_.end()) {
      fail(n);
      return nullptr;
    }
    return &*it;
  }
  void fail(std::string_view n) {
    if (fault.empty()) fault = "A_" + std::string(n);
  }
  const Json& rec_;
};

class ToJson : public FieldVisitor {
 public:
  explicit ToJson(Json& out) : out_(out) {}
  void field(std::string_view n, double& v) override { put(n, v); }
  void field(std::string_view n, int& v) override { put(n, v); }
  void field(std::string_view n, bool& v) override { put(n, v); }
  void field(std::string_view n, std::string& v) override { put(n, v); }
  void field(std::string_view n, std::vector<double>& v) override { put(n, v); }

 private:
  template <class T>
  void put(std::string_view n, const T& v) {
    if (skipped(n)) return;
    out_["A_" + std::string(n)] = v;
  }
  Json& out_;
};

// Takes every member autosaveUsable has passed.
class FromJson : public FieldVisitor {
 public:
  explicit FromJson(const Json& in) : in_(in) {}
  void field(std::string_view n, double& v) override {
    if (const Json* j = member(n)) v = j->get<double>();
  }
  void field(std::string_view n, int& v) override {
    if (const Json* j = member(n)) v = clampToInt(j->get<double>(), INT_MIN, INT_MAX);
  }
  void field(std::string_view n, bool& v) override {
    if (const Json* j = member(n)) v = asFlag(*j).value_or(v);
  }
  void field(std::string_view n, std::string& v) override {
    if (const Json* j = member(n)) v = j->get<std::string>();
  }
  void field(std::string_view n, std::vector<double>& v) override {
    if (const Json* j = member(n)) v = j->get<std::vector<double>>();
  }

 private:
  const Json* member(std::string_view n) {
    if (skipped(n)) return nullptr;
    auto it = in_.find("A_" + std::string(n));
    return it == in_.end() ? nullptr : &*it;
  }
  const Json& in_;
};

// Lists every reflected field whose rule does not fit its kind: a number needs a range, a
// truth value kFlag, a list a list rule.
class RuleCoverage : public FieldVisitor {
 public:
  std::vector<std::string> missing;
  void field(std::string_view n, double&) override { check(n, Rule::Number); }
  void field(std::string_view n, int&) override { check(n, Rule::Number); }
  void field(std::string_view n, bool&) override { check(n, Rule::Flag); }
  void field(std::string_view, std::string&) override {}
  void field(std::string_view n, std::vector<double>&) override { check(n, Rule::List); }

 private:
  void check(std::string_view n, Rule::Kind kind) {
    const Rule* r = ruleOf(n);
    if (!r || (r->kind != Rule::Skipped && r->kind != kind)) missing.emplace_back(n);
  }
};

// The controller's field names, from a controller of our own that no world holds.
LvlMGMT& fieldTemplate() {
  static LvlMGMT* l = new LvlMGMT();
  return *l;
}

std::vector<double>* timelineList() {
  Entity* tl = firstNamed(named::TimeLineMGMT);
  return tl ? listFieldNamed(*tl, named::TimeLineMGMT_TimeLine) : nullptr;
}


std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += ",";
    out += parts[i];
  }
  return out;
}

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(text.find(',', start), text.size());
    out.emplace_back(text, start, end - start);
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

// The owned perks in order of arrival, then those still flying to the row.
std::string ownedPerkIds() {
  std::vector<std::string> ids;
  if (const PerkMGMT* pm = perkMgmt())
    for (const ParPerk* p : pm->owned()) ids.push_back(std::to_string(static_cast<int>(p->MyPerkID)));
  for (int id : PerksInFlight()) ids.push_back(std::to_string(id));
  return joined(ids);
}

// The perk ids of the record; anything but a whole id of the table is left out, with a
// log line.
std::vector<int> savedPerkIds(const Json& rec) {
  std::vector<int> out;
  auto it = rec.find("A_Perks");
  if (it == rec.end()) return out;
  if (!it->is_string()) {
    glorp::log("autosave: A_Perks is no text, no perks restored");
    return out;
  }
  for (const std::string& entry : split(it->get<std::string>())) {
    int id = 0;
    const auto r = std::from_chars(entry.data(), entry.data() + entry.size(), id);
    if (r.ec != std::errc() || r.ptr != entry.data() + entry.size() || id < 1 || id >= kPerkRows) {
      glorp::log("autosave: skipped perk entry", entry);
      continue;
    }
    out.push_back(id);
  }
  return out;
}

// The supervisor's perk triggers of the record, one per row; an entry that is no game
// event keeps the row's own, with a log line.
void restorePerkTriggers(const Json& rec, PerkMGMT& pm) {
  auto it = rec.find("A_BalognaPerkTrigs");
  if (it == rec.end() || !it->is_string()) return;
  const std::vector<std::string> trigs = split(it->get<std::string>());
  for (std::size_t i = 1; i < trigs.size() && i < pm.PerkTrigger.size(); ++i) {
    if (IsGameEvName(trigs[i]))
      pm.setTrigger(static_cast<int>(i), trigs[i]);
    else
      glorp::log("autosave: skipped perk trigger", trigs[i], "of row", i);
  }
}

// The perks come back by the taking steps, without a flight or a cue, listening to their
// rows' restored triggers.
void restorePerks(const Json& rec) {
  PerkMGMT* pm = perkMgmt();
  if (!pm) return;
  restorePerkTriggers(rec, *pm);
  for (int id : savedPerkIds(rec)) {
    ParPerk* p = GainPerk(id, false);
    if (!p) continue;
    p->EvType = pm->PerkTrigger[static_cast<std::size_t>(id)];
    p->MyDesc = pm->PerkDesc[static_cast<std::size_t>(id)];
  }
}

// ---- the frozen shop offer, kept from one shop visit to the next ----

constexpr std::size_t kOfferSlots = 6;  // entries 0..5; 0 and 4 carry nothing

bool offerCellSlot(std::size_t i) { return i == 1 || i == 2 || i == 3 || i == 5; }

// Between shops the item manager's record; while the shop is open its live cells, since a
// frozen cell writes that record only when it goes.
void writeFrozenOffers(Json& rec) {
  std::vector<double> kinds(kOfferSlots, -1), frames(kOfferSlots, 0);
  const ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  if (im) {
    for (std::size_t i = 0; i < kOfferSlots; ++i) {
      if (i < im->FrozenItem.size()) kinds[i] = im->FrozenItem[i];
      if (i < im->FrozenItemImgID.size()) frames[i] = im->FrozenItemImgID[i];
    }
  }
  const bool shopOpen = im && im->InItemSeq != 0 && !rt().exists<BlackMarketMGMT>() && !rt().exists<CafeMGMT>();
  if (shopOpen) {
    std::fill(kinds.begin(), kinds.end(), -1);
    std::fill(frames.begin(), frames.end(), 0);
    for (Entity* e : rt().all(ItemOfferCell::classInfo())) {
      const auto* cell = static_cast<const ItemOfferCell*>(e);
      if (!cell->alive() || cell->OfferFrozen == 0) continue;
      const auto n = static_cast<std::size_t>(clampToInt(cell->ItemSlotNum, 0, 5));
      if (!offerCellSlot(n)) continue;
      kinds[n] = cell->OfferHeldItem;
      frames[n] = std::floor(cell->imageIndex);
    }
  }
  // While the cafe is open the shop's cells are parked: its manager holds their state.
  if (const CafeMGMT* cafe = rt().first<CafeMGMT>()) {
    for (std::size_t i = 0; i < kOfferSlots; ++i) {
      const bool frozen = offerCellSlot(i) && i < cafe->GZItemCellFrozen.size() && cafe->GZItemCellFrozen[i] != -1;
      kinds[i] = frozen ? cafe->GZItemCellFrozen[i] : -1;
      frames[i] = frozen && i < cafe->GZItemCellItemImgNum.size() ? cafe->GZItemCellItemImgNum[i] : 0;
    }
  }
  rec["A_FrozenItems"] = kinds;
  rec["A_FrozenItemImages"] = frames;
}

// Six whole entries each: a kind or -1, a picture frame from 0. Older records lack both.
bool frozenOffersUsable(const Json& rec) {
  auto list = [&](const char* name, double lo, double hi) {
    auto it = rec.find(name);
    if (it == rec.end()) return true;
    if (!it->is_array() || it->size() != kOfferSlots) return false;
    for (const Json& v : *it)
      if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < lo || v.get<double>() > hi ||
          std::floor(v.get<double>()) != v.get<double>())
        return false;
    return true;
  };
  return list("A_FrozenItems", -1, kItemKinds - 1) && list("A_FrozenItemImages", 0, kCount);
}

void restoreFrozenOffers(const Json& rec, LvlMGMT& l) {
  ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  auto kinds = rec.find("A_FrozenItems");
  auto frames = rec.find("A_FrozenItemImages");
  if (!im || kinds == rec.end() || frames == rec.end()) return;
  im->FrozenItem.resize(std::max(im->FrozenItem.size(), kOfferSlots), -1);
  im->FrozenItemImgID.resize(std::max(im->FrozenItemImgID.size(), kOfferSlots), 0);
  for (std::size_t i = 0; i < kOfferSlots; ++i) {
    im->FrozenItem[i] = offerCellSlot(i) ? (*kinds)[i].get<double>() : -1;
    im->FrozenItemImgID[i] = offerCellSlot(i) ? (*frames)[i].get<double>() : 0;
    // One offer frozen: no second freeze until it is picked up.
    if (offerCellSlot(i) && im->FrozenItem[i] != -1) l.FreezeCharge = 1;
  }
}

}  // namespace

Json buildAutoSave(bool exactSeed) {
  Json rec = Json::object();
  LvlMGMT* l = lvl();
  if (GAME* g = game()) rec["A_GameVersion"] = g->GameVersion;
  for (const RunGlobal& g : runGlobals()) rec[std::string("A_") + g.name] = *g.value;
  rec["A_GameSeed"] = exactSeed ? GameSeed : GameSeed - 1;
  rec["A_OriginSeed"] = OriginSeed;
  rec["A_Rng"] = rt().rng().saveState();
  if (l) {
    ToJson to(rec);
    l->reflect(to);
    rec["A_RoundGoal"] = l->RoundGoal;
  }
  // Coins still flying pay into the saved purse.
  double money = Money, earned = l ? l->CoinsEarned : 0;
  for (Entity* e : rt().all(GhostCoin::classInfo())) {
    if (!e->alive()) continue;
    if (e->isA<GhostCoinBig>()) {
      money *= 2;
      earned *= 2;
    } else {
      money += 1;
      earned += 1;
    }
  }
  rec["A_Money"] = l ? std::min(money, l->MaxMoney) : money;
  if (l) rec["A_CoinsEarned"] = earned;
  if (std::vector<double>* tl = timelineList()) {
    std::string text;
    for (std::size_t i = 0; i < tl->size(); ++i) {
      if (i) text += ",";
      text += std::to_string(clampToLong((*tl)[i], LLONG_MIN, LLONG_MAX));
    }
    rec["A_TimeLine"] = text;
  }
  rec["A_RNGInternal"] = rt().rng().seed();
  writeEventFields(rec);
  writeVenue(rec);
  rec["A_Perks"] = ownedPerkIds();
  if (const PerkMGMT* pm = perkMgmt(); pm && rt().exists<SV7Manager>())
    rec["A_BalognaPerkTrigs"] = joined(pm->PerkTrigger);
  if (l) rec["A_MindsEyeSummons"] = l->CounterSummons;
  writeFrozenOffers(rec);
  writeItemsAndKeys(rec);
  return Json::array({rec});
}

void Save_AutoSave(bool exactSeed) {
  LvlMGMT* l = lvl();
  // Out of lives the last record stays until the run's end deletes it. A stored record
  // that holds no object is simply written over: dropping it would lose this moment too.
  if (TutSeq != -1 || Lives < 1) return;
  if (l && l->ChallengeMode != -1 && CurrentRnd >= 81) return;
  SaveDataToFile(buildAutoSave(exactSeed), kAutoSaveKey);
}

bool autosaveUsable(const Json& stored, std::string* why) {
  auto refuse = [&](std::string what) {
    if (why) *why = std::move(what);
    return false;
  };
  if (!stored.is_array() || stored.empty() || !stored[0].is_object()) return refuse("not an array of objects");
  const Json& rec = stored[0];
  for (const RunGlobal& g : runGlobals()) {
    auto it = rec.find(std::string("A_") + g.name);
    if (it == rec.end() || !asNumber(*it, g.range)) return refuse(std::string("A_") + g.name);
  }
  if (!originSeedOf(rec)) return refuse("A_OriginSeed");
  if (auto it = rec.find("A_Rng"); it != rec.end()) {
    Rng scratch(1);
    if (!it->is_string() || !scratch.restoreState(it->get<std::string>())) return refuse("A_Rng");
  }
  if (auto it = rec.find("A_TimeLine"); it != rec.end() && !timelineCodesOf(*it)) return refuse("A_TimeLine");
  if (!frozenOffersUsable(rec)) return refuse("A_FrozenItems");
  if (std::string member; !itemsAndKeysUsable(rec, &member) || !venueUsable(rec, &member)) return refuse(member);
  // The purse never holds more than its cap.
  if (auto money = rec.find("A_Money"), cap = rec.find("A_MaxMoney");
      money != rec.end() && cap != rec.end() && money->is_number() && cap->is_number() &&
      money->get<double>() > cap->get<double>())
    return refuse("A_Money");
  Checker check(rec);
  fieldTemplate().reflect(check);
  if (!check.fault.empty()) return refuse(check.fault);
  if (why) why->clear();
  return true;
}

std::vector<std::string> autosaveFieldsWithoutRule() {
  RuleCoverage c;
  fieldTemplate().reflect(c);
  return c.missing;
}

void Load_AutoSave() {
  std::optional<Json> stored = LoadDataFromFile(kAutoSaveKey);
  if (!stored) {
    glorp::log("autosave: no readable record, nothing restored");
    return;
  }
  std::string why;
  if (!autosaveUsable(*stored, &why)) {
    glorp::log("autosave: record refused at", why, "- nothing restored");
    return;
  }
  const Json& rec = (*stored)[0];
  LvlMGMT* l = lvl();
  for (const RunGlobal& g : runGlobals()) *g.value = rec.at(std::string("A_") + g.name).get<double>();
  OriginSeed = *originSeedOf(rec);
  if (auto it = rec.find("A_Rng"); it != rec.end()) rt().rng().restoreState(it->get<std::string>());
  if (!l) return;
  const bool second = l->GameLoaded;
  FromJson from(rec);
  l->reflect(from);
  if (!second) return;
  if (auto it = rec.find("A_TimeLine"); it != rec.end()) {
    if (std::vector<double>* tl = timelineList()) {
      const std::vector<double> codes = *timelineCodesOf(*it);
      if (tl->size() < codes.size()) tl->resize(codes.size(), 0);
      std::copy(codes.begin(), codes.end(), tl->begin());
    }
  }
  restoreBoardPlaces();
  SettleRestoredBoard();
  // The heart row follows the restored lives.
  EditMaxLives(false, false, true, MaxLives);
  EditLives(false, false, true, Lives);
  restorePerks(rec);
  restoreFrozenOffers(rec, *l);
  restoreItemsAndKeys(rec);
  if (auto it = rec.find("A_MindsEyeSummons"); it != rec.end() && it->is_number()) {
    const double summons = it->get<double>();
    if (inRange(summons, kCounter)) l->CounterSummons = summons;
  }
  // A player who left in the middle of a gift finds it again. One who left right after
  // the boss gift's take or skip is in the next zone, whose door had not opened yet.
  if (timelineCode(CurrentRnd) == 5 && !l->ClearedScreen) GivePerk(-1, -1);
  if (timelineCode(CurrentRnd) == 5 && l->ClearedScreen && BossGiftRound() && Zone != 5)
    Zone = std::max(Zone, std::floor((CurrentRnd - 1) / 20) + 1);
  // Under the dwarf supervisor the round's event comes back later, without its grid.
  restoreEventRound(rec, true);
  restoreVenueBudgets(rec);
  if (!l->ClearedScreen) reopenVenueLater(rec);
}

void AutoSaver::onCreate() {
  persistent = true;
  setTimer(kSave, 1);
}

void AutoSaver::onTimer(int n) {
  if (n != kSave) return;
  Save_AutoSave(true);
  destroy();
}

GLORP_REGISTER(AutoSaver)

}  // namespace glorp
