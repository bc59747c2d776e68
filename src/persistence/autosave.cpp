#include "persistence/autosave.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <map>
#include <set>
#include <string>

#include "board/coins.h"
#include "board/ladder.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "core/shared.h"
#include "items/game_events.h"
#include "modes/supervisors.h"
#include "perks/gift_screen.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave_events.h"
#include "persistence/records.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Controller fields that describe this session rather than the run.
const std::set<std::string, std::less<>> kSessionFields = {
    "SVManager", "ChManager",    "GameLoaded", "GameStarted",
    "GameFader", "GameFadeMode", "PauseMenu",  "MysteryBoxInstID",
};

// Tables the controller builds itself at its creation (the ladder, the restock brackets,
// the status places): the same in every run, so a save has nothing to tell them.
const std::set<std::string, std::less<>> kBuiltTables = {
    "PegSpawn", "PegImgId", "PegColor",   "BaseNum",    "PegDep",     "RDS1",
    "RDS2",     "StatusX",  "StatusY",    "StatusXAlt", "StatusYAlt",
};

bool skipped(std::string_view n) { return kSessionFields.count(n) || kBuiltTables.count(n); }

// The run values among the globals.
double* runGlobal(std::string_view n) {
  struct G {
    const char* name;
    double* v;
  };
  static const G kRun[] = {{"Money", &Money},       {"Lives", &Lives},           {"MaxLives", &MaxLives},
                           {"Goal", &Goal},         {"CurrentRnd", &CurrentRnd}, {"Zone", &Zone},
                           {"Prestige", &Prestige}, {"GameSeed", &GameSeed},     {"OriginSeed", &OriginSeed}};
  for (const G& g : kRun)
    if (n == g.name) return g.v;
  return nullptr;
}

constexpr const char* kRunGlobals[] = {"Money",    "Lives",    "MaxLives", "Goal",      "CurrentRnd",
                                       "Zone",     "Prestige", "GameSeed", "OriginSeed"};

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
  std::size_t minLen, maxLen;
  Range entry;
};

bool inRange(double v, const Range& r) {
  return std::isfinite(v) && v >= r.lo && v <= r.hi && (!r.whole || std::floor(v) == v);
}

const std::map<std::string, Range, std::less<>>& numberRules() {
  static const std::map<std::string, Range, std::less<>> rules = [] {
    std::map<std::string, Range, std::less<>> m = {
        // the run values among the globals
        {"Money", real(0, kCount)},
        {"Lives", whole(0, 10)},
        {"MaxLives", whole(0, 10)},
        {"Goal", real(-1, kHuge)},
        {"CurrentRnd", whole(1, kMaxRestoredRounds)},
        {"Zone", whole(0, 5)},  // 0 until the first door closes
        {"Prestige", whole(0, 1e6)},
        {"GameSeed", whole(0, kSeeds)},
        {"OriginSeed", whole(0, kSeeds)},
        // the run type
        {"GameType", whole(0, 1)},
        {"ChallengeMode", whole(-1, 10)},
        {"ChallengeTN", whole(-1, 1e6)},
        {"StoreGlorpTrialsId", whole(-1, 4)},
        {"RewardSVPrevSpr", whole(-1, 1e6)},
        {"RewardSVThemeCol", whole(-1, 0xFFFFFF)},
        {"SVID", whole(0, 11)},
        // scores
        {"PotentialNum", kScore},
        {"TotalNum", kScore},
        {"AllPoints", kScore},
        {"RoundNumCutOff", real(1, kHuge)},
        {"Initial_HighPegNum", real(-1, kHuge)},
        {"Initial_FirstPegNum", real(-1, kHuge)},
        {"Initial_FirstPegId", whole(-1, 111)},
        {"Initial_FirstPegGCell", whole(-1, 21)},
        // the shot
        {"InitialShotDir", real(0, 360)},
        {"RoundTimeReal", real(0, 1e12)},
        {"RoundTimeLimit", real(0, 1e12)},
        // money, slots, shop and jumble
        {"MaxMoney", real(0, kCount)},
        {"FactoryLevel", whole(0, 3)},
        {"ValidSlots", whole(0, 7)},
        {"BuySlotCost", real(0, kCount)},
        {"FreezeCharge", whole(0, 1e6)},
        {"JumbleCharges", whole(0, 1e6)},
        {"JumbleChargeExt", whole(0, 1e6)},
        // rounds, restocks and venues
        {"WinRound", whole(1, kMaxRestoredRounds)},
        {"RoundLimit", whole(2, kMaxRestoredRounds)},
        {"BonusRestockSpd", real(0, 1000)},
        {"RestockPool", whole(1, 36)},
        {"ShopInterval", real(-1e6, 1e6)},
        {"RecentSpEv", whole(-1, 1e6)},
        {"RecentBEv", whole(-1, 1e6)},
        // the ball
        {"GlorpScale", real(0, 100)},
        {"GlorpLaunchSpd", real(0, 1000)},
        // looks
        {"StoreLivesFrame", real(0, 36)},
        {"GameFadeSpd", real(0, 1)},
    };
    for (const char* f : {"PassGoalOnce", "BoardClear", "BoardClearUncon", "ForceEndRound", "InRestockSeq",
                          "RGReady", "AllowPause", "GameOver", "PrepGameWin", "GameWin", "ZaruOverride"})
      m[f] = kFlagNumber;
    for (const char* f :
         {"PegsHit",         "Pegs1",          "Pegs2",         "Pegs3",          "Pegs5",
          "Pegs8",           "Pegs10",         "Pegs12",        "Pegs15",         "Pegs20",
          "Pegs30",          "GlorpBounce5",   "GlorpBounce10", "WallHit1",       "WallHit2",
          "WallHit3",        "WallHit5",       "PegDouble1",    "PegDouble2",     "PegDouble3",
          "PegDouble4",      "PegDouble5",     "PegHalve1",     "PegHalve2",      "PegHalve3",
          "PegHalve4",       "PegHalve5",      "PegHalve10",    "Summon5",        "Summon12",
          "Summon20",        "GlorpBounces",   "JumbleCountRound", "CounterPegsPop", "CounterPegsDub",
          "CounterPegsHaf",  "CounterPegsFullPops", "CounterGlorpDeaths", "CounterWallHits", "CounterBounces",
          "CounterSummons",  "ShotsTaken",     "RestockCount",  "ItemActvn",      "CoinsEarned",
          "BoardClears",     "ItemsPicked",    "GlorpDeaths",   "CounterFoodsEaten", "StrawberryEaten",
          "CounterJumbles",  "ShopsHit",       "BonusRestocks", "StatusTrigTickUp"})
      m[f] = kCounter;
    for (const char* f :
         {"ComnOdds", "RareOdds", "UltraRareOdds", "PerkComnOdds", "PerkRareOdds", "PerkUltraRareOdds"})
      m[f] = real(0, 1000);  // out of 1000
    for (const char* f : {"Sec1Mark", "Sec1andHalfMark", "Sec2Mark", "Sec2andHalfMark", "Sec3Mark",
                          "Sec3andHalfMark", "Sec4Mark", "Sec5Mark"})
      m[f] = real(-1, 1e12);
    return m;
  }();
  return rules;
}

const std::set<std::string, std::less<>> kFlagFields = {"CreatedAbortBtn", "ClearedScreen", "UseInitDoor",
                                                        "UpdatedMindsEyeRFN"};

constexpr std::size_t kCells = kGridCells + 1;
constexpr std::size_t kMaxRoundList = static_cast<std::size_t>(kMaxRestoredRounds) + 2;

const std::map<std::string, ListRule, std::less<>>& listRules() {
  static const std::map<std::string, ListRule, std::less<>> rules = {
      {"SlotActvCount", {8, 8, kCounter}},
      {"Grid", {kCells, kCells, whole(-1, kTopPegId)}},
      {"GridX", {kCells, kCells, real(-kPixels, kPixels)}},
      {"GridY", {kCells, kCells, real(-kPixels, kPixels)}},
      {"RealGridX", {kLatticeLines + 1, kLatticeLines + 1, real(-kPixels, kPixels)}},
      {"RealGridY", {kLatticeLines + 1, kLatticeLines + 1, real(-kPixels, kPixels)}},
      {"GridMerged", {kCells, kCells, whole(-1, 1)}},
      {"RoundGoal", {2, kMaxRoundList, real(-1, kHuge)}},
  };
  return rules;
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
    auto it = listRules().find(n);
    const ListRule rule = it != listRules().end() ? it->second : ListRule{0, kMaxRoundList, Range{}};
    if (!j->is_array() || j->size() < rule.minLen || j->size() > rule.maxLen) return fail(n);
    for (const Json& e : *j)
      if (!asNumber(e, rule.entry)) return fail(n);
  }

  void number(std::string_view n, double&, bool wholeOnly) {
    const Json* j = member(n);
    if (!j) return;
    auto it = numberRules().find(n);
    Range r = it != numberRules().end() ? it->second : Range{};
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

// Lists every reflected field that has no rule of its own.
class RuleCoverage : public FieldVisitor {
 public:
  std::vector<std::string> missing;
  void field(std::string_view n, double&) override { check(n, numberRules().count(n) != 0); }
  void field(std::string_view n, int&) override { check(n, numberRules().count(n) != 0); }
  void field(std::string_view n, bool&) override { check(n, kFlagFields.count(n) != 0); }
  void field(std::string_view n, std::string&) override { check(n, true); }
  void field(std::string_view n, std::vector<double>&) override { check(n, listRules().count(n) != 0); }

 private:
  void check(std::string_view n, bool covered) {
    if (!skipped(n) && !covered) missing.emplace_back(n);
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

}  // namespace

Json buildAutoSave(bool exactSeed) {
  Json rec = Json::object();
  LvlMGMT* l = lvl();
  if (GAME* g = game()) rec["A_Version"] = g->GameVersion;
  for (const char* n : {"Money", "Lives", "MaxLives", "Goal", "CurrentRnd", "Zone", "Prestige", "OriginSeed"})
    rec[std::string("A_") + n] = *runGlobal(n);
  rec["A_GameSeed"] = exactSeed ? GameSeed : GameSeed - 1;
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
  rec["A_Perks"] = ownedPerkIds();
  if (const PerkMGMT* pm = perkMgmt(); pm && rt().exists<SV7Manager>())
    rec["A_BalognaPerkTrigs"] = joined(pm->PerkTrigger);
  if (l) rec["A_MindsEyeSummons"] = l->CounterSummons;
  return Json::array({rec});
}

void Save_AutoSave(bool exactSeed) {
  LvlMGMT* l = lvl();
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
  for (const char* n : kRunGlobals) {
    auto it = rec.find(std::string("A_") + n);
    if (it == rec.end() || !asNumber(*it, numberRules().at(n))) return refuse(std::string("A_") + n);
  }
  if (auto it = rec.find("A_Rng"); it != rec.end()) {
    Rng scratch(1);
    if (!it->is_string() || !scratch.restoreState(it->get<std::string>())) return refuse("A_Rng");
  }
  if (auto it = rec.find("A_TimeLine"); it != rec.end() && !timelineCodesOf(*it)) return refuse("A_TimeLine");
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
  for (const char* n : kRunGlobals) *runGlobal(n) = rec.at(std::string("A_") + n).get<double>();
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
  l->SettlingSavedBoard = true;
  // The heart row follows the restored lives.
  EditMaxLives(false, false, true, MaxLives);
  EditLives(false, false, true, Lives);
  restorePerks(rec);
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
}

void AutoSaver::onCreate() {
  persistent = true;
  setTimer(0, 1);
}

void AutoSaver::onTimer(int n) {
  if (n != 0) return;
  Save_AutoSave(true);
  destroy();
}

GLORP_REGISTER(AutoSaver)

}  // namespace glorp
