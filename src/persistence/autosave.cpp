#include "persistence/autosave.h"

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "board/coins.h"
#include "board/jumble.h"
#include "board/ladder.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "cafe/cafe.h"
#include "core/desc_keys.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/item_mgmt.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "core/seams.h"
#include "core/localisation.h"
#include "core/shared.h"
#include "items/catalogue.h"
#include "items/game_events.h"
#include "items/item_descriptions.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/challenges.h"
#include "modes/seed.h"
#include "modes/dwarf_rounds.h"
#include "modes/supervisors.h"
#include "modes/trials_run.h"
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
#include "shop/unique_items.h"

namespace glorp {

namespace {

// ---- what a stored value may hold ----

constexpr double kHuge = std::numeric_limits<double>::max();
constexpr double kCount = kMostSavedCount;  // counters and money: far past any run
constexpr double kPixels = 100000;     // positions on the board
constexpr double kSeeds = 9007199254740992.0;  // 2^53: every whole number up to it is exact
constexpr double kMostRerolls = 1e6;

// Both bounds are inclusive, and whole also refuses fractions.
struct Range {
  double lo = -kCount, hi = kCount;
  bool whole = false;
};
constexpr Range real(double lo, double hi) { return {lo, hi, false}; }
constexpr Range whole(double lo, double hi) { return {lo, hi, true}; }
constexpr Range kCounter = real(0, kCount);
constexpr Range kWholeCounter = whole(0, kCount);
constexpr Range kScore = real(-kHuge, kHuge);  // any finite value
// -1 is let in as the mark for no item, next to the real kinds from 0 up.
constexpr Range kKind = whole(-1, kItemKinds - 1);

// The finiteness test comes first, so not-a-number and infinities fail even under kScore, whose
// bounds reach the ends of the double range.
bool inRange(double v, const Range& r) {
  return std::isfinite(v) && v >= r.lo && v <= r.hi && (!r.whole || std::floor(v) == v);
}

// Cells and slots are numbered from 1. Entry 0 is stored along with the rest so that a list index
// equals the cell or slot number without shifting.
constexpr std::size_t kCells = kGridCells + 1;
constexpr std::size_t kLattice = kLatticeLines + 1;
constexpr std::size_t kOfferSlots = 6;  // entries 0..5; 0 and 4 carry nothing
constexpr std::size_t kSlotEntries = kItemSlots + 1;
constexpr std::size_t kMaxRoundList = static_cast<std::size_t>(kMaxRestoredRounds) + 2;
constexpr std::size_t kMostListed = 4096;  // perks, capsules: far past any run
constexpr std::size_t kMostListedNames = 1024;  // rows of the catalogue or the perk table

// What a member may hold.
struct Check {
  // Names differs from List in that its entries stay text and are judged one by one when used,
  // while one bad entry of a List refuses the whole record.
  enum Form { Number, Text, Flag, List, Names, TextOrNumber };
  Form form = Number;
  Range range{};  // a number; a list's entries; the number a text-or-number may be
  std::size_t minLen = 0, maxLen = 0;
  bool mayBeEmpty = false;  // a list: the empty text too, whatever its length
};
constexpr Check number(Range r) { return {Check::Number, r}; }
constexpr Check text() { return {Check::Text}; }
constexpr Check flag() { return {Check::Flag}; }
// A range whose two ends are the marker lets exactly one number through, so textOr(-1) takes a
// text or -1 and refuses 0.
constexpr Check textOr(double marker) { return {Check::TextOrNumber, whole(marker, marker)}; }
// mayBeEmpty matters where minLen is above 0: the empty text parses as zero numbers and would
// otherwise be too short. The cafe's list(3, 3, kKind, true) takes three kinds or nothing, but not
// two.
constexpr Check list(std::size_t minLen, std::size_t maxLen, Range entry, bool mayBeEmpty = false) {
  return {Check::List, entry, minLen, maxLen, mayBeEmpty};
}
// Entries joined by commas, each checked as it is used: an event name the game does not
// know keeps the row's own, a perk entry that is no id of the table is left out.
constexpr Check entries(std::size_t most) { return {Check::Names, {}, 0, most, true}; }

// Both list forms are reported as a plain List, so they leave the switch and share the return
// after it.
MemberKind kindOf(const Check& c) {
  switch (c.form) {
    case Check::Number: return MemberKind::Number;
    case Check::Text: return MemberKind::Text;
    case Check::Flag: return MemberKind::Flag;
    case Check::TextOrNumber: return MemberKind::TextOrNumber;
    case Check::List:
    case Check::Names: break;
  }
  return MemberKind::List;
}

// A flag may be stored as a truth value or as the number 0 or 1.
std::optional<bool> asFlag(const Json& v) {
  if (v.is_boolean()) return v.get<bool>();
  if (v.is_number()) {
    // A number other than 0 or 1, such as 2 or 0.5, gives no value, so the check refuses it
    // instead of rounding it to a truth value.
    const double d = v.get<double>();
    if (d == 0 || d == 1) return d == 1;
  }
  return std::nullopt;
}

// Keeps empty entries, because callers use the position as a row number: "a,,b" gives three
// entries with an empty one in the middle, and "a," gives two. The empty text gives none.
std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  if (text.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    // When no comma is left, find returns npos, which min turns into the end of the text; that
    // same value ends the loop below.
    const std::size_t end = std::min(text.find(',', start), text.size());
    out.emplace_back(text, start, end - start);
    if (end == text.size()) break;
    start = end + 1;
  }
  return out;
}

// The reverse of split as long as no part holds a comma. A list of one empty part is the
// exception: it joins to the empty text, which splits into no parts.
std::string joined(const std::vector<std::string>& parts) {
  std::string out;
  for (std::size_t i = 0; i < parts.size(); ++i) {
    if (i) out += ",";
    out += parts[i];
  }
  return out;
}

// A list member's numbers: decimal texts joined by single commas, each finite.
std::optional<std::vector<double>> numbersOf(const Json& v, std::size_t maxLen) {
  // Two results must be kept apart: no value means the text is malformed or too long, while an
  // empty vector means the text was empty.
  if (!v.is_string()) return std::nullopt;
  const std::string& s = v.get_ref<const std::string&>();
  std::vector<double> out;
  if (s.empty()) return out;
  std::size_t start = 0;
  for (;;) {
    const std::size_t end = std::min(s.find(',', start), s.size());
    const char* first = s.data() + start;
    const char* last = s.data() + end;
    double d = 0;
    // from_chars ignores the locale and skips no leading blanks, so the decimal sign is always a
    // point and "1, 2" is refused at its second entry.
    const auto r = std::from_chars(first, last, d);
    // An empty stretch catches doubled and trailing commas, and the pointer test catches leftovers
    // such as "3x". The length is tested before the push, so an entry too many refuses the list
    // rather than being cut off.
    if (first == last || r.ec != std::errc() || r.ptr != last || !std::isfinite(d) || out.size() >= maxLen)
      return std::nullopt;
    out.push_back(d);
    if (end == s.size()) break;
    start = end + 1;
  }
  return out;
}

// The one gate between a stored value and the readers. A reader that parses a list again must use
// the same length limit as its row's check, or its unwrapping could fail on a value that passed
// here.
bool passes(const Json& v, const Check& c) {
  switch (c.form) {
    case Check::Number: return v.is_number() && inRange(v.get<double>(), c.range);
    case Check::Text: return v.is_string();
    case Check::Flag: return asFlag(v).has_value();
    case Check::TextOrNumber: return v.is_string() || (v.is_number() && inRange(v.get<double>(), c.range));
    case Check::List: {
      // Accepted before parsing, since the length test further down would refuse it wherever a
      // minimum is set.
      if (c.mayBeEmpty && v.is_string() && v.get_ref<const std::string&>().empty()) return true;
      const auto values = numbersOf(v, c.maxLen);
      if (!values || values->size() < c.minLen) return false;
      return std::all_of(values->begin(), values->end(), [&](double d) { return inRange(d, c.range); });
    }
    // Just the number of entries is tested here; their content is looked at during the restore,
    // where a bad one is skipped and logged.
    case Check::Names: {
      return v.is_string() && split(v.get<std::string>()).size() <= c.maxLen;
    }
  }
  return false;
}

// ---- the live run a record is built from ----

struct Snap {
  // The controller reference always points at something, if need be at the stand-alone one below,
  // whereas im may be null and has to be tested by each writer that uses it.
  const LvlMGMT& l;
  const ItemMGMT* im;
  bool exactSeed;
  double money, earned;  // with the coins still flying
  Json group;            // the members the venue, event and possession writers derive together
};

// A fresh controller of our own that no world holds: the values a record without a run
// controller carries.
const LvlMGMT& noController() {
  // Made on first use and kept for the life of the program, so a reference handed out stays valid.
  static LvlMGMT* l = new LvlMGMT();
  return *l;
}

// A member that no group writer filled in becomes an empty text. That passes for a list that may
// be empty but would fail the check of a numeric member, which is why groupDefaults fills the claw
// machine's numbers.
Json fromGroup(const Snap& s, const char* name) {
  auto it = s.group.find(name);
  return it == s.group.end() ? Json("") : *it;
}

// Takes the entries from `from` up to but not including `to`. A vector that ends sooner gives a
// shorter list; nothing is padded.
std::string listOf(const std::vector<double>& v, std::size_t from = 0, std::size_t to = SIZE_MAX) {
  std::vector<double> part;
  for (std::size_t i = from; i < v.size() && i < to; ++i) part.push_back(v[i]);
  return joinedNumbers(part);
}

// A field of the controller held as a Json (a text, or -1 while none): the text with its
// escapes, the marker as it is.
Json escaped(const Json& v, const char* from, const char* to) {
  // A marker such as -1 is handed back untouched, which keeps its type for the text-or-number
  // check.
  if (!v.is_string()) return v;
  std::string s = v.get<std::string>(), out;
  const std::string f = from;
  // Reads the source from left to right and builds a separate result, so inserted text is not
  // searched again. `from` must not be empty: it would match everywhere without moving i. Writers
  // and readers call this with the two patterns swapped, turning a line break into a backslash and
  // an n, and back.
  for (std::size_t i = 0; i < s.size();) {
    if (s.compare(i, f.size(), f) == 0) {
      out += to;
      i += f.size();
    } else {
      out += s[i++];
    }
  }
  return out;
}

Json trialStatus(int tier) {
  const GlorpTrialsMGMT* t = trialsMgmt();
  return t ? t->GX_TStatus[static_cast<std::size_t>(tier - 1)] : 0.0;
}

std::string gridCoords(bool column) {
  // Starts with -1 everywhere, and a cell that is missing or gone keeps it. moveCells reads -1 as
  // leaving the lattice place alone. Entry 0 stays at -1 because the loop starts at cell 1.
  std::vector<double> out(kCells, -1);
  const LvlMGMT* l = lvl();
  if (!l) return joinedNumbers(out);
  for (std::size_t i = 1; i < kCells && i < l->GridInst.size(); ++i)
    if (const GridCell* c = rt().find<GridCell>(l->GridInst[i]); c && c->alive())
      out[i] = column ? c->CellCoordX : c->CellCoordY;
  return joinedNumbers(out);
}

std::string timelineText() {
  // No timeline gives the empty text, which the A_TimeLine row allows; its reader then copies
  // nothing.
  const std::vector<double>* tl = timelineCodes();
  return tl ? joinedNumbers(*tl) : std::string();
}

// The owned perks in order of arrival, then those still flying to the row.
std::string ownedPerkIds() {
  // The order is part of the data: restorePerks gains the perks in the order of this list. Perks
  // in flight are counted as owned, since they would otherwise be lost with the save.
  std::vector<double> ids;
  if (const PerkMGMT* pm = perkMgmt())
    for (const ParPerk* p : pm->owned()) ids.push_back(p->MyPerkID);
  for (int id : PerksInFlight()) ids.push_back(id);
  return joinedNumbers(ids);
}

// A moldy sandwich draws new triggers for the kinds held: they are the run's, not the
// catalogue's, and a continued run must keep them.
bool triggersRedrawn(const ItemMGMT& im) {
  const std::vector<std::string> shipped = CatalogueTriggers();
  for (std::size_t k = 0; k < im.ItemTrig.size() && k < shipped.size(); ++k)
    if (im.ItemTrig[k] != shipped[k]) return true;
  return false;
}

double jumblesUsed(const LvlMGMT& l) {
  const JumbleBtn* b = rt().first<JumbleBtn>();
  const double used = b && b->alive() ? b->JumbleCharge : l.JumbleChargeExt;
  // Under the one-jumble challenge a spent jumble stays spent: the buttons of later rounds
  // are switched off before they count, so their zero must not come back as a fresh charge.
  if (const CH1Manager* ch1 = rt().first<CH1Manager>(); ch1 && ch1->FreeJumble != 0)
    return std::max(used, l.JumbleCharges);
  return used;
}

// ---- restoring ----

// The step of the restore that reads a member.
enum class Step {
  Globals,      // each pass, first: the run's global values and the generator
  ItemManager,  // the second pass: the item manager and the timeline
  Trials,       // each pass
  Controller,   // each pass: the run controller's fields
  Board,        // each pass: the board model, then its cells
  Scene,        // the second pass: purse, lives, zone music and backdrop
  Possessions,  // the second pass: items, keys, perks and the supervisor's triggers
  Venue,        // the second pass: the round's venue, reopened (maybe two frames on)
  Continue,     // the continue button, before the restore
};

// These texts go to whoever lists the members through autosaveMembers; the restore itself works
// with the enum.
const char* stepName(Step s) {
  switch (s) {
    case Step::Globals: return "each pass: run values";
    case Step::ItemManager: return "second pass: item manager";
    case Step::Trials: return "each pass: trials";
    case Step::Controller: return "each pass: run controller";
    case Step::Board: return "each pass: board";
    case Step::Scene: return "second pass: purse, lives, zone";
    case Step::Possessions: return "second pass: items, keys, perks";
    case Step::Venue: return "second pass: the venue reopening";
    case Step::Continue: return "the continue button";
  }
  return "";
}

// Covers both stored forms of a flag, so a truth value reads as 0 or 1. Texts must have been ruled
// out by the row's check before this is called.
double num(const Json& v) { return v.is_boolean() ? (v.get<bool>() ? 1 : 0) : v.get<double>(); }
// A seed is read exactly when written as a whole number; older records wrote it as a real
// (154358619.0), which the range check has already held to an exact whole value.
std::int64_t seedNum(const Json& v) {
  // A whole number is read as an integer without a detour through double; the second branch serves
  // seeds stored as reals.
  return v.is_number_integer() ? v.get<std::int64_t>() : static_cast<std::int64_t>(v.get<double>());
}
// The seed one back; a seed already below 0 stays at -1, which the next advance takes to 0
// just the same and the record's range still holds.
std::int64_t oneBack(std::int64_t seed) { return seed < 0 ? -1 : seed - 1; }

// May be null, for instance when no item manager stands in the room, so callers test it.
ItemMGMT* itemMgmt() { return rt().first<ItemMGMT>(); }

// ---- the table ----

using Writer = Json (*)(const Snap&, const char* name);
using Reader = void (*)(const Json& value, LvlMGMT& l);

// The seed as the player saw it: its digits as text, or (as older records hold it) a whole
// number a seed box could show.
std::optional<std::string> originSeedText(const Json& v) {
  // No value means the seed is unusable. autosaveUsable refuses the record on that, because the
  // row's own check lets any text through.
  if (v.is_string()) {
    std::string text = v.get<std::string>();
    if (SeedTextValid(text)) return text;
    return std::nullopt;
  }
  if (!v.is_number() || !inRange(v.get<double>(), whole(0, static_cast<double>(Rng::kMaxFreshSeed))))
    return std::nullopt;
  // The cast to an integer drops the decimals that to_string would add to a double: 42.0 gives
  // "42", not "42.000000".
  return std::to_string(static_cast<std::uint64_t>(v.get<double>()));
}

// One row of the record. A row without a reader is still written and checked, but readStep passes
// over it and the code of its step must fetch the value by name.
struct Member {
  const char* name;
  Check check;
  const char* source;  // what the writer takes, for the readers of the table
  Writer write;
  Step step;
  Reader read = nullptr;  // the plain members; the others are read by their step's own code
};

// Both macros expand to lambdas that capture nothing, since just those convert to the plain
// function pointers of Writer and Reader. Braces do not shield commas from the preprocessor, so a
// comma in an argument has to stand inside parentheses; otherwise it splits the argument in two.
#define W(expr) [](const Snap& s, const char*) -> Json { (void)s; return expr; }
// The casts to void keep rows that use one of the two parameters free of warnings.
#define R(stmt) [](const Json& v, LvlMGMT& l) { (void)v; (void)l; stmt; }
constexpr Writer kGroup = fromGroup;

const std::vector<Member>& table() {
  static const std::vector<Member> rows = {
      // ---- version and run configuration ----
      {"A_GameVersion", text(), "GAME.GameVersion", W(game() ? Json(game()->GameVersion) : Json("")), Step::Continue},
      {"A_SVID", number(whole(0, 11)), "SVID", W(s.l.SVID), Step::Controller, R(l.SVID = num(v))},
      {"A_ChallengeMode", number(whole(-1, 10)), "ChallengeMode", W(s.l.ChallengeMode), Step::Controller,
       R(l.ChallengeMode = num(v))},
      {"A_ChallengeName", textOr(-1), "ChallengeName, quotes as \\'", W(escaped(s.l.ChallengeName, "\"", "\\'")),
       Step::Controller, R(l.ChallengeName = escaped(v, "\\'", "\""))},
      {"A_ChallengeTN", number(whole(-1, 1e6)), "ChallengeTN", W(s.l.ChallengeTN), Step::Controller,
       R(l.ChallengeTN = num(v))},
      {"A_ChallengeDesc", textOr(-1), "ChDesc, line breaks as \\n", W(escaped(s.l.ChDesc, "\n", "\\n")),
       Step::Controller, R(l.ChDesc = escaped(v, "\\n", "\n"))},
      {"A_StoreGlorpTrialsId", number(whole(-1, 4)), "StoreGlorpTrialsId", W(s.l.StoreGlorpTrialsId),
       Step::Controller, R(l.StoreGlorpTrialsId = num(v))},
#define TRIAL_DESC(i)                                                                                      \
  {"A_StoreGlorpTrialDesc" #i, text(), "StoreGlorpTrialDesc[" #i "]",                                     \
   W(s.l.StoreGlorpTrialDesc.size() > i ? s.l.StoreGlorpTrialDesc[i] : std::string()), Step::Controller, \
   R(if (l.StoreGlorpTrialDesc.size() <= i) l.StoreGlorpTrialDesc.resize(i + 1);                          \
     l.StoreGlorpTrialDesc[i] = v.get<std::string>())}
      TRIAL_DESC(0), TRIAL_DESC(1), TRIAL_DESC(2), TRIAL_DESC(3), TRIAL_DESC(4),
#undef TRIAL_DESC
      {"A_RewardName", textOr(-1), "RewardSVName", W(s.l.RewardSVName), Step::Controller, R(l.RewardSVName = v)},
      {"A_RewardDesc", textOr(-1), "SvRewardDesc, line breaks as \\n", W(escaped(s.l.SvRewardDesc, "\n", "\\n")),
       Step::Controller, R(l.SvRewardDesc = escaped(v, "\\n", "\n"))},
      {"A_RewardPreview", number(whole(-1, 1e6)), "RewardSVPrevSpr", W(s.l.RewardSVPrevSpr), Step::Controller,
       R(l.RewardSVPrevSpr = num(v))},
      {"A_RewardColor", number(whole(-1, 0xFFFFFF)), "RewardSVThemeCol", W(s.l.RewardSVThemeCol), Step::Controller,
       R(l.RewardSVThemeCol = num(v))},
      {"A_GameType", number(whole(0, 1)), "GameType", W(s.l.GameType), Step::Controller, R(l.GameType = num(v))},
      {"A_RoundLimit", number(whole(2, kMaxRestoredRounds)), "RoundLimit", W(s.l.RoundLimit), Step::Controller,
       R(l.RoundLimit = num(v))},
      // ---- seeds and random state ----
      {"A_OriginSeed", Check{Check::TextOrNumber, whole(0, static_cast<double>(Rng::kMaxFreshSeed))},
       "OriginSeed, the digits the player saw", W(OriginSeed), Step::Globals,
       R(OriginSeed = originSeedText(v).value_or(OriginSeed))},
      {"A_CurrentSeed", number(whole(-1, kSeeds)), "GameSeed, one back without the exact seed",
       W(s.exactSeed ? GameSeed : oneBack(GameSeed)), Step::Globals, R(GameSeed = seedNum(v))},
      {"A_RNGInternal", number(whole(0, kSeeds)), "the generator's last seed", W(rt().rng().seed()), Step::Globals},
      // ---- run values ----
      {"A_Money", number(real(0, kCount)), "Money with the coins in flight, within MaxMoney", W(s.money),
       Step::Globals, R(Money = num(v))},
      {"A_MoneyEarned", number(kCounter), "CoinsEarned with the coins in flight", W(s.earned), Step::Controller,
       R(l.CoinsEarned = num(v))},
      {"A_MaxMoney", number(real(0, kCount)), "MaxMoney", W(s.l.MaxMoney), Step::Controller, R(l.MaxMoney = num(v))},
      {"A_ComnOdds", number(real(0, 1000)), "ComnOdds", W(s.l.ComnOdds), Step::Controller, R(l.ComnOdds = num(v))},
      {"A_RareOdds", number(real(0, 1000)), "RareOdds", W(s.l.RareOdds), Step::Controller, R(l.RareOdds = num(v))},
      {"A_UltraRareOdds", number(real(0, 1000)), "UltraRareOdds", W(s.l.UltraRareOdds), Step::Controller,
       R(l.UltraRareOdds = num(v))},
      {"A_Lives", number(whole(0, 10)), "Lives", W(Lives), Step::Globals, R(Lives = num(v))},
      {"A_MaxLives", number(whole(0, 10)), "MaxLives", W(MaxLives), Step::Globals, R(MaxLives = num(v))},
      {"A_CurrentRound", number(whole(1, kMaxRestoredRounds)), "CurrentRnd", W(CurrentRnd), Step::Globals,
       R(CurrentRnd = num(v))},
      {"A_Goal", number(real(-1, kHuge)), "Goal", W(Goal), Step::Globals, R(Goal = num(v))},
      {"A_Prestige", number(whole(0, 1e6)), "Prestige", W(Prestige), Step::Globals, R(Prestige = num(v))},
      {"A_Zone", number(whole(0, 5)), "Zone", W(Zone), Step::Scene, R(Zone = num(v))},
      {"A_ShopsHit", number(kCounter), "ShopsHit", W(s.l.ShopsHit), Step::Controller, R(l.ShopsHit = num(v))},
      {"A_ShopInterval", number(real(-1e6, 1e6)), "ShopInterval", W(s.l.ShopInterval), Step::Controller,
       R(l.ShopInterval = num(v))},
      {"A_ClearedScreen", flag(), "ClearedScreen", W(s.l.ClearedScreen), Step::Controller,
       R(l.ClearedScreen = *asFlag(v))},
      {"A_ValidSlots", number(whole(0, 7)), "ValidSlots", W(s.l.ValidSlots), Step::Controller,
       R(l.ValidSlots = num(v))},
      {"A_SlotsPurchased", number(whole(0, 3)), "FactoryLevel", W(s.l.FactoryLevel), Step::Controller,
       R(l.FactoryLevel = num(v))},
      {"A_JumblesUsed", number(whole(0, 1e6)),
       "the jumble button's JumbleCharge, else JumbleChargeExt; every charge once challenge 1 spent them",
       W(jumblesUsed(s.l)), Step::ItemManager, R({
         if (JumbleBtn* b = rt().first<JumbleBtn>()) b->JumbleCharge = num(v);
         l.JumbleChargeExt = num(v);
       })},
      {"A_Jumbles", number(whole(0, 1e6)), "JumbleCharges", W(s.l.JumbleCharges), Step::Controller,
       R(l.JumbleCharges = num(v))},
      {"A_JumblesCounter", number(kCounter), "CounterJumbles", W(s.l.CounterJumbles), Step::Controller,
       R(l.CounterJumbles = num(v))},
      // ---- statistics and counters ----
#define COUNTER(member, field, range) \
  {member, number(range), #field, W(s.l.field), Step::Controller, R(l.field = num(v))}
      COUNTER("A_AllPoints", AllPoints, kScore),
      COUNTER("A_RestockCount", RestockCount, kCounter),
      COUNTER("A_ItemTriggerCount", ItemActvn, kCounter),
      COUNTER("A_ItemsTaken", ItemsPicked, kCounter),
      COUNTER("A_ShotsTaken", ShotsTaken, kCounter),
      COUNTER("A_BoardClears", BoardClears, kCounter),
      COUNTER("A_GlorpDeaths", GlorpDeaths, kCounter),
      COUNTER("A_CounterFoodsEaten", CounterFoodsEaten, kCounter),
      COUNTER("A_StrawberriesEaten", StrawberryEaten, kCounter),
      COUNTER("A_MindsEyePegPops", CounterPegsPop, kCounter),
      COUNTER("A_MindsEyePegDoubles", CounterPegsDub, kCounter),
      COUNTER("A_MindsEyePegHalves", CounterPegsHaf, kCounter),
      COUNTER("A_MindsEyePegFullPops", CounterPegsFullPops, kCounter),
      COUNTER("A_MindsEyeGlorpDeaths", CounterGlorpDeaths, kCounter),
      COUNTER("A_MindsEyeWallHits", CounterWallHits, kCounter),
      COUNTER("A_MindsEyeGlorpBounces", CounterBounces, kCounter),
      COUNTER("A_MindsEyeSummons", CounterSummons, kCounter),
#undef COUNTER
      // ---- possessions ----
      {"A_Items", list(kSlotEntries, kSlotEntries, kKind), "ItemMGMT.Item[0..7]", kGroup, Step::Possessions},
      {"A_ItemTrigsPrevTurn", list(kSlotEntries, kSlotEntries, whole(-1, kCount)),
       "PrevTurnFireNum of each slot's item, -1 for none or a food", kGroup, Step::Possessions},
      {"A_ItemRoundsAlive", list(kSlotEntries, kSlotEntries, whole(-1, kCount)), "RoundsAlive of each slot's item",
       kGroup, Step::Possessions},
      {"A_UniqueItems", list(0, kMaxSavedKeys, whole(kUniqueSuspiciousKey, kUniquePlasticKey)),
       "UnqItemMGMT.UnqItem ids, then the keys in flight", kGroup, Step::Possessions},
      {"A_Perks", entries(kMostListed), "PerkMGMT.PerkInst ids, then the perks in flight",
       W(ownedPerkIds()), Step::Possessions},
      {"A_PermaUpgradedItems", list(0, kItemKinds, whole(0, 1)), "ItemMGMT.PermaUpgrade",
       W(s.im ? joinedNumbers(s.im->PermaUpgrade) : std::string()), Step::ItemManager, R({
         if (ItemMGMT* im = itemMgmt()) {
           const std::vector<double> flags = *numbersOf(v, kItemKinds);
           for (std::size_t i = 0; i < flags.size() && i < im->PermaUpgrade.size(); ++i) im->PermaUpgrade[i] = flags[i];
         }
       })},
      {"A_LastFoodEaten", number(kKind), "ItemMGMT.RecentEatenFood", W(s.im ? s.im->RecentEatenFood : -1.0),
       Step::ItemManager, R({
         ItemMGMT* im = itemMgmt();
         if (!im) return;
         im->RecentEatenFood = num(v);
         if (im->validKind(im->RecentEatenFood)) {
           im->RecentEatenFoodDisp = im->ItemID[static_cast<std::size_t>(im->RecentEatenFood)];
           im->RecentEatenFoodDispID = im->RecentEatenFood;
         }
       })},
      {"A_LastItemPurchased", number(kKind), "ItemMGMT.RecentBoughtItem", W(s.im ? s.im->RecentBoughtItem : -1.0),
       Step::ItemManager, R({
         ItemMGMT* im = itemMgmt();
         if (!im) return;
         im->RecentBoughtItem = num(v);
         if (im->validKind(im->RecentBoughtItem)) {
           im->RecentBoughtItemName = im->ItemID[static_cast<std::size_t>(im->RecentBoughtItem)];
           UpdateDesc(DescKeyRecentBoughtItem, false);
         }
       })},
      {"A_BalognaItemTrigs", entries(kMostListedNames),
       "ItemMGMT.ItemTrig while SV7Manager exists or once a kind has drawn a trigger of its own",
       W(s.im && (rt().exists<SV7Manager>() || triggersRedrawn(*s.im)) ? joined(s.im->ItemTrig) : std::string()),
       Step::Possessions},
      {"A_BalognaPerkTrigs", entries(kMostListedNames), "PerkMGMT.PerkTrigger while SV7Manager exists",
       W(perkMgmt() && rt().exists<SV7Manager>() ? joined(perkMgmt()->PerkTrigger) : std::string()),
       Step::Possessions},
      // ---- board, goals and timeline ----
      {"A_Grid", list(kCells, kCells, whole(-1, kTopPegId)), "Grid", W(listOf(s.l.Grid, 0, kCells)), Step::Board,
       R(l.Grid = *numbersOf(v, kCells))},
      {"A_GridX", list(kCells, kCells, real(-kPixels, kPixels)), "GridX", W(listOf(s.l.GridX, 0, kCells)),
       Step::Board, R(l.GridX = *numbersOf(v, kCells))},
      {"A_GridY", list(kCells, kCells, real(-kPixels, kPixels)), "GridY", W(listOf(s.l.GridY, 0, kCells)),
       Step::Board, R(l.GridY = *numbersOf(v, kCells))},
      {"A_RealGridX", list(kLattice, kLattice, real(-kPixels, kPixels)), "RealGridX",
       W(listOf(s.l.RealGridX, 0, kLattice)), Step::Board, R(l.RealGridX = *numbersOf(v, kLattice))},
      {"A_RealGridY", list(kLattice, kLattice, real(-kPixels, kPixels)), "RealGridY",
       W(listOf(s.l.RealGridY, 0, kLattice)), Step::Board, R(l.RealGridY = *numbersOf(v, kLattice))},
      {"A_CellCoordX", list(kCells, kCells, whole(-1, kLatticeLines)), "CellCoordX of each GridInst cell",
       W(gridCoords(true)), Step::Board},
      {"A_CellCoordY", list(kCells, kCells, whole(-1, kLatticeLines)), "CellCoordY of each GridInst cell",
       W(gridCoords(false)), Step::Board},
      {"A_GoalHistory", list(2, kMaxRoundList, real(-1, kHuge)), "RoundGoal", W(listOf(s.l.RoundGoal)), Step::Board,
       R(l.RoundGoal = *numbersOf(v, kMaxRoundList))},
      {"A_TimeLine", list(0, kMaxRoundList, whole(-1, 9), true), "TimeLineMGMT.TimeLine", W(timelineText()),
       Step::ItemManager, R({
         if (std::vector<double>* tl = timelineCodes()) {
           const std::vector<double> codes = *numbersOf(v, kMaxRoundList);
           if (tl->size() < codes.size()) tl->resize(codes.size(), 0);
           std::copy(codes.begin(), codes.end(), tl->begin());
           // The manager's own fill, still to come a frame after the room started, would
           // lay the standard codes over the saved ones.
           if (Entity* t = firstNamed(named::TimeLineMGMT)) setFieldNamed(*t, named::TimeLineMGMT_FromRecord, 1);
         }
       })},
      {"A_LastSpecialEvent", number(whole(-1, 1e6)), "RecentSpEv", W(s.l.RecentSpEv), Step::Venue},
      {"A_LastBossEvent", number(whole(-1, 1e6)), "RecentBEv", W(s.l.RecentBEv), Step::Venue},
      // ---- trials ----
#define TRIAL(n)                                                                                  \
  {"A_GX_T" #n "Status", number(whole(0, 1)), "GlorpTrialsMGMT.GX_T" #n "Status, else 0", \
   W(trialStatus(n)), Step::Trials}
      TRIAL(1), TRIAL(2), TRIAL(3), TRIAL(4), TRIAL(5),
#undef TRIAL
      // ---- venue state ----
      {"A_ScreenInitiated", number(whole(0, 1)), "1 once the round's venue was opened", kGroup, Step::Venue},
      {"A_EventType", textOr(0), "the drawn event's shown name; carried over the round", kGroup, Step::Venue},
      {"A_EnchantGrid", list(kCells, kCells, whole(-1, 1e6), true), "EnchantMGMT.EnchantGrid", kGroup, Step::Venue},
      {"A_FrozenItems", list(kOfferSlots, kOfferSlots, kKind), "ItemMGMT.FrozenItem, or the shop's frozen cell", kGroup,
       Step::ItemManager},
      {"A_FrozenItemImages", list(kOfferSlots, kOfferSlots, kWholeCounter), "ItemMGMT.FrozenItemImgID", kGroup,
       Step::ItemManager},
      {"A_BoughtItems", list(kOfferSlots, kOfferSlots, whole(-1, 1)), "1 for each offer bought", kGroup, Step::Venue},
      {"A_ShopItems", list(kOfferSlots, kOfferSlots, kKind, true), "ItemOfferId1..3, 5", kGroup, Step::Venue},
      {"A_CafeItems", list(3, 3, kKind, true), "the cafe's three offers", kGroup, Step::Venue},
      {"A_BMItems", list(3, 3, kKind, true), "BMItemOfferId1..3", kGroup, Step::Venue},
      {"A_SkippedBMSeq", number(whole(-1, 1)), "ItemMGMT.SkippedBMSeq", kGroup, Step::ItemManager},
      {"A_GZRerolls", number(whole(-1, kMostRerolls)), "RerollInfoGlorpMart and the pickle rat's charges", kGroup,
       Step::ItemManager},
      {"A_CafeRerolls", number(whole(-1, kMostRerolls)), "ItemMGMT.RerollInfoCafe", kGroup, Step::ItemManager},
      {"A_BMRerolls", number(whole(0, kMostRerolls)), "RerollBtnBM.RerollLimit, else 0", kGroup, Step::Venue},
      {"A_ClawMachinePlayBtnState", number(whole(0, 2)), "the claw: 0 idle, 1 paid, 2 caught", kGroup, Step::Venue},
      {"A_ClawMachineCapsulePicked", number(whole(-1, 3)), "ChosenCapID while caught, else -1", kGroup, Step::Venue},
      {"A_ClawMachineCapsuleID", list(0, kMostListed, whole(0, 3), true), "CapsuleID of each capsule", kGroup,
       Step::Venue},
      {"A_ClawMachineCapsuleX", list(0, kMostListed, real(-kPixels, kPixels), true), "x of each capsule", kGroup,
       Step::Venue},
      {"A_ClawMachineCapsuleY", list(0, kMostListed, real(-kPixels, kPixels), true), "y of each capsule", kGroup,
       Step::Venue},
  };
  return rows;
}

#undef W
#undef R

// The members the group writers leave out take these.
void groupDefaults(Json& g) {
  // Fills gaps without touching what a writer has set, so it has to run after the writers.
  const auto put = [&](const char* name, Json v) {
    if (!g.contains(name)) g[name] = std::move(v);
  };
  // These two rows hold numbers; without a value here fromGroup would give an empty text, and the
  // record would be refused on loading.
  put("A_ClawMachinePlayBtnState", 0);
  put("A_ClawMachineCapsulePicked", -1);
  for (const char* name : {"A_ClawMachineCapsuleID", "A_ClawMachineCapsuleX", "A_ClawMachineCapsuleY"}) put(name, "");
}

// ---- the frozen shop offer, kept from one shop visit to the next ----

bool offerCellSlot(std::size_t i) { return i == 1 || i == 2 || i == 3 || i == 5; }

// Between shops the item manager's record; while the shop is open its live cells, since a
// frozen cell writes that record only when it goes; while the cafe is open, its parked
// cells.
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
      // A returning frozen offer freezes again a frame after its cell is made; the record
      // written as the shop opens must not lose it in between.
      const bool refreezing = cell->timerRunning(ItemOfferCell::kRefreeze);
      if (!cell->alive() || (cell->OfferFrozen == 0 && !refreezing)) continue;
      const auto n = static_cast<std::size_t>(clampToInt(cell->ItemSlotNum, 0, 5));
      if (!offerCellSlot(n)) continue;
      kinds[n] = cell->OfferHeldItem;
      frames[n] = refreezing && im && n < im->FrozenItemImgID.size() ? im->FrozenItemImgID[n] : std::floor(cell->imageIndex);
    }
  }
  if (const CafeMGMT* cafe = rt().first<CafeMGMT>()) {
    for (std::size_t i = 0; i < kOfferSlots; ++i) {
      const bool frozen = offerCellSlot(i) && i < cafe->GZItemCellFrozen.size() && cafe->GZItemCellFrozen[i] != -1;
      kinds[i] = frozen ? cafe->GZItemCellFrozen[i] : -1;
      frames[i] = frozen && i < cafe->GZItemCellItemImgNum.size() ? cafe->GZItemCellItemImgNum[i] : 0;
    }
  }
  rec["A_FrozenItems"] = joinedNumbers(kinds);
  rec["A_FrozenItemImages"] = joinedNumbers(frames);
}

void restoreFrozenOffers(const Json& rec, LvlMGMT& l) {
  ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  if (!im) return;
  // Unwrapped directly, and indexed up to 5 below, because the check demands exactly six numbers
  // in both lists.
  const std::vector<double> kinds = *numbersOf(rec.at("A_FrozenItems"), kOfferSlots);
  const std::vector<double> frames = *numbersOf(rec.at("A_FrozenItemImages"), kOfferSlots);
  // The larger size wins, so the manager's lists can grow here but do not lose entries.
  im->FrozenItem.resize(std::max(im->FrozenItem.size(), kOfferSlots), -1);
  im->FrozenItemImgID.resize(std::max(im->FrozenItemImgID.size(), kOfferSlots), 0);
  for (std::size_t i = 0; i < kOfferSlots; ++i) {
    // Entries 0 and 4 are forced back to empty, whatever the record holds there.
    im->FrozenItem[i] = offerCellSlot(i) ? kinds[i] : -1;
    im->FrozenItemImgID[i] = offerCellSlot(i) ? frames[i] : 0;
    // One offer frozen: no second freeze until it is picked up.
    if (offerCellSlot(i) && im->FrozenItem[i] != -1) l.FreezeCharge = 1;
  }
}

// ---- the steps of a pass ----

void readStep(const Json& rec, Step step, LvlMGMT& l) {
  // Looking up by name cannot fail, since autosaveUsable has found each row's member in the
  // record.
  for (const Member& m : table())
    if (m.step == step && m.read) m.read(rec.at(m.name), l);
}

// The statuses come back, and the next tier follows from the last one struck.
void restoreTrials(const Json& rec) {
  GlorpTrialsMGMT* t = trialsMgmt();
  if (!t) return;
  double tier = 1;
  for (int n = 1; n <= kTrialTiers; ++n) {
    const double passed = num(rec.at("A_GX_T" + std::to_string(n) + "Status"));
    t->GX_TStatus[static_cast<std::size_t>(n - 1)] = passed;
    if (passed == 1) tier = n + 1;
  }
  t->GX_CurrentTier = tier;
}

// Every cell goes where the saved layout had it, with its lattice place; the pegs on it
// go along.
void moveCells(const Json& rec, const LvlMGMT& l) {
  // Needs the controller's GridX and GridY from the Board step, which supply the target positions;
  // these two lists add the lattice places.
  const std::vector<double> cx = *numbersOf(rec.at("A_CellCoordX"), kCells);
  const std::vector<double> cy = *numbersOf(rec.at("A_CellCoordY"), kCells);
  // Each cell's pegs are found before any moves: a cell may move onto another's place.
  struct Move {
    GridCell* cell;
    std::size_t n;
    std::vector<ParPeg*> pegs;
  };
  std::vector<Move> moves;
  rt().forEach<GridCell>([&](GridCell& c) {
    // The cell's own number picks its entry. Numbers below 1 or beyond the position lists leave
    // the cell, and the pegs on it, where they are.
    const auto n = static_cast<std::size_t>(clampToInt(c.GridVal, 0, kGridCells));
    if (n < 1 || n >= l.GridX.size() || n >= l.GridY.size()) return;
    Move m{&c, n, {}};
    // Pegs are matched by the cell's present position, so this lookup works only while the cell
    // has not moved.
    for (Entity* e : rt().instancesAt(ParPeg::classInfo(), c.x, c.y))
      if (e->alive()) m.pegs.push_back(static_cast<ParPeg*>(e));
    moves.push_back(std::move(m));
  });
  // With the pegs already assigned, the order of moving no longer matters. Had cell 1 moved onto
  // cell 2's old place during the search, cell 2 would have picked up cell 1's pegs too.
  for (Move& m : moves) {
    const double nx = l.GridX[m.n], ny = l.GridY[m.n];
    for (ParPeg* p : m.pegs) {
      // Pegs move by the cell's own shift: a cell going from 100 to 130 adds 30. The difference
      // needs the old position, so the cell itself is moved after its pegs.
      p->x += nx - m.cell->x;
      p->y += ny - m.cell->y;
      // -1 was stored for a cell that could not be read, and the place the peg has now is kept.
      if (cx[m.n] != -1) p->PegCoordX = cx[m.n];
      if (cy[m.n] != -1) p->PegCoordY = cy[m.n];
    }
    m.cell->x = nx;
    m.cell->y = ny;
    if (cx[m.n] != -1) m.cell->CellCoordX = cx[m.n];
    if (cy[m.n] != -1) m.cell->CellCoordY = cy[m.n];
  }
}

// The backdrop of the round: the zone's, the one before while rounds 21, 41 and 61 have
// not finished their venue; the galaxy in endless play.
int backdropOf(double round, bool cleared) {
  // Beyond the four zones of twenty rounds, the clamp below is not reached.
  if (round >= 81) return 6;
  // Rounds 1 to 20 give 1, 21 to 40 give 2, and 61 to 80 give 4.
  int index = std::clamp(static_cast<int>((round - 1) / 20) + 1, 0, 4);
  // Round 41 gives 3 once cleared and 2 before that.
  if ((round == 21 || round == 41 || round == 61) && !cleared) index -= 1;
  return index;
}

// Supervisor 7's trigger words, or the words a food drew in any run, go back into the
// catalogue (supervisor 7's into the perk table too), and every held item and perk listens
// to its row again.
void restoreSupervisorTriggers(const Json& rec) {
  const std::string itemTrigs = rec.at("A_BalognaItemTrigs").get<std::string>();
  const bool supervisor = rt().exists<SV7Manager>();
  if (!supervisor && itemTrigs.empty()) return;
  if (ItemMGMT* im = itemMgmt()) {
    const std::vector<std::string> trigs = split(itemTrigs);
    for (std::size_t i = 0; i < trigs.size() && i < im->ItemTrig.size(); ++i) {
      if (trigs[i] == im->ItemTrig[i]) continue;  // a food's own word, or a draw already in place
      if (!IsGameEvName(trigs[i])) {
        glorp::log("autosave: skipped item trigger", trigs[i], "of kind", i);
        continue;
      }
      im->ItemTrig[i] = trigs[i];
      if (i < im->ItemTrigText.size()) im->ItemTrigText[i] = Text(trigs[i]);
      if (i < im->ItemDesc.size() && i < im->ItemDescBase.size())
        im->ItemDesc[i] = im->ItemTrigText[i] + im->ItemDescBase[i];
    }
    for (std::size_t s = 1; s <= static_cast<std::size_t>(kItemSlots) && s < im->ItemInst.size(); ++s) {
      Entity* e = rt().find(im->ItemInst[s]);
      ItemParent* item = e && e->alive() ? e->as<ItemParent>() : nullptr;
      if (!item || !im->validKind(item->MyItemID)) continue;
      const auto k = static_cast<std::size_t>(item->MyItemID);
      item->EvType = im->ItemTrig[k];
      item->MyDesc = im->ItemDesc[k];
    }
  }
  if (!supervisor) return;
  if (PerkMGMT* pm = perkMgmt()) {
    const std::vector<std::string> trigs = split(rec.at("A_BalognaPerkTrigs").get<std::string>());
    for (std::size_t i = 0; i < trigs.size() && i < pm->PerkTrigger.size(); ++i) {
      if (trigs[i] == pm->PerkTrigger[i]) continue;
      if (!IsGameEvName(trigs[i])) {
        glorp::log("autosave: skipped perk trigger", trigs[i], "of row", i);
        continue;
      }
      // Row 0 has no perk but drew like the rest; it comes back like the rest.
      pm->PerkTrigger[i] = trigs[i];
      if (i < pm->PerkTrigText.size()) pm->PerkTrigText[i] = Text(trigs[i]);
      if (i < pm->PerkDesc.size() && i < pm->PerkDescBase.size())
        pm->PerkDesc[i] = pm->PerkTrigText[i] + pm->PerkDescBase[i];
    }
    for (ParPerk* p : pm->owned()) {
      const auto id = static_cast<std::size_t>(p->MyPerkID);
      if (id >= pm->PerkTrigger.size()) continue;
      p->EvType = pm->PerkTrigger[id];
      p->MyDesc = pm->PerkDesc[id];
    }
  }
}

void restorePerks(const Json& rec) {
  // Tested once up front; without a manager there is no row to gain perks on.
  if (!perkMgmt()) return;
  for (const std::string& entry : split(rec.at("A_Perks").get<std::string>())) {
    int id = 0;
    const auto r = std::from_chars(entry.data(), entry.data() + entry.size(), id);
    // The whole entry has to be a number from 1 to kPerkRows - 1. "12x" stops the parse early and
    // "" never starts it, so both are skipped, as is 0, the row that means no perk.
    if (r.ec != std::errc() || r.ptr != entry.data() + entry.size() || id < 1 || id >= kPerkRows) {
      glorp::log("autosave: skipped perk entry", entry);
      continue;
    }
    // Repeated ids are gained again each time, which is how stacked copies come back.
    GainPerk(id, false);
  }
}

// Puts back what the board room's start reset, then the possessions and the venue.
void secondPassRest(const Json& rec, LvlMGMT& l) {
  // Money returned with the run values, before MaxMoney did; both are known now. The record's
  // range keeps MaxMoney at 0 or more, so the bounds are in order.
  Money = std::clamp(Money, 0.0, l.MaxMoney);
  UpdateDesc(DescKeyMaxMoney, false);
  // Lives and MaxLives already hold the stored numbers from the first step of this pass and are
  // handed on from there.
  EditLives(false, false, true, Lives);
  EditMaxLives(false, false, true, MaxLives);
  // Reads the stored Zone, which has to be in place before it is adjusted below and handed to the
  // scene.
  readStep(rec, Step::Scene, l);
  // Left right after the boss gift's take or skip: the next zone, whose door had not
  // opened yet.
  if (timelineCode(CurrentRnd) == 5 && l.ClearedScreen && BossGiftRound() && Zone != 5)
    Zone = std::max(Zone, std::floor((CurrentRnd - 1) / 20) + 1);
  seams::RestoreZoneScene(Zone, backdropOf(CurrentRnd, l.ClearedScreen), CurrentRnd >= 81);
  restoreItemsAndKeys(rec);
  restorePerks(rec);
  // Comes after the items and perks, because it goes through the held ones to give them their
  // triggers and texts.
  restoreSupervisorTriggers(rec);
  if (rt().exists<SV11Manager>()) {
    // The list may be empty in the record; then the size differs from kCells and no loader is
    // made.
    if (auto cells = numbersOf(rec.at("A_EnchantGrid"), kCells); cells && cells->size() == kCells)
      rt().create<DwarfZaruPegLoader>(0, 0, "GAME")->PreloadedEnchantGrid = *cells;
  }
  restoreLastEvents(rec);
  // A cleared round has no venue to reopen, and without a timeline there is no round plan to go
  // by.
  if (!l.ClearedScreen && timelineExists()) restoreRoundVenue(rec);
  // Refreshed at the end, when the counters behind these texts have their restored values.
  for (DescKey k : {DescKeyRestocks, DescKeyJumbles, DescKeyGlorpDeaths, DescKeyFoodsEaten, DescKeyRound})
    UpdateDesc(k, false);
}

}  // namespace

std::vector<AutosaveMemberInfo> autosaveMembers() {
  // Copies out names, kinds and sources for callers outside this unit, which cannot see the
  // table's rows or their functions.
  std::vector<AutosaveMemberInfo> out;
  for (const Member& m : table()) out.push_back({m.name, kindOf(m.check), m.source, stepName(m.step)});
  return out;
}

Json buildAutoSave(bool exactSeed) {
  const LvlMGMT* live = lvl();
  const LvlMGMT& l = live ? *live : noController();
  // Coins still flying pay into the saved purse, each as its landing will: the purse stops
  // at its cap coin by coin, so a big coin doubles (and counts as earned) the capped purse.
  const double cap = std::max(0.0, l.MaxMoney);
  double money = Money, earned = l.CoinsEarned;
  for (Entity* e : rt().all(GhostCoin::classInfo())) {
    if (!e->alive()) continue;
    if (e->isA<GhostCoinBig>()) {
      earned += std::max(0.0, money);
      money = std::clamp(money * 2, 0.0, cap);
    } else {
      money = std::clamp(money + 1, 0.0, cap);
      earned += 1;
    }
  }
  Snap s{l, itemMgmt(), exactSeed, std::clamp(money, 0.0, cap), earned, Json::object()};
  const std::optional<Json> previous = FileExists(kAutoSaveKey) ? LoadDataFromFile(kAutoSaveKey) : std::nullopt;
  if (writeEventFields(s.group, previous ? &*previous : nullptr)) s.exactSeed = true;
  // A sale or a move in an open venue saves "one back" like any between shots, but Continue
  // reopens the venue without a draw: one back, its next reroll would draw its offers again.
  if (writeVenue(s.group)) s.exactSeed = true;
  writeFrozenOffers(s.group);
  writeItemsAndKeys(s.group);
  groupDefaults(s.group);
  Json rec = Json::object();
  for (const Member& m : table()) rec[m.name] = m.write(s, m.name);
  return Json::array({rec});
}

void Save_AutoSave(bool exactSeed) { WriteAutoSave(exactSeed); }

bool WriteAutoSave(bool exactSeed) {
  // Out of lives the last record stays until the run's end deletes it. A stored record
  // that holds no object is simply written over: dropping it would lose this moment too.
  if (TutSeq != -1 || Lives < 1) return false;
  // On the way to the title the run's globals are already reset for the next one: a step
  // still running in the old room must not write that blank run over the one saved.
  if (rt().nextRoom() == "Roo_TitleMenu") return false;
  const LvlMGMT* l = lvl();
  if (l && l->ChallengeMode != -1 && CurrentRnd >= 81) {
    if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
    return false;
  }
  SaveDataToFile(buildAutoSave(exactSeed), kAutoSaveKey);
  return true;
}

bool autosaveUsable(const Json& stored, std::string* why) {
  auto refuse = [&](std::string what) {
    if (why) *why = std::move(what);
    return false;
  };
  if (!stored.is_array() || stored.empty() || !stored[0].is_object()) return refuse("not an array of objects");
  const Json& rec = stored[0];
  for (const Member& m : table()) {
    auto it = rec.find(m.name);
    if (it == rec.end() || !passes(*it, m.check)) return refuse(m.name);
  }
  // What one member's range cannot say.
  if (rec.at("A_Money").get<double>() > rec.at("A_MaxMoney").get<double>()) return refuse("A_Money");
  if (!originSeedText(rec.at("A_OriginSeed"))) return refuse("A_OriginSeed");
  // A trial level only in a trials run, and one there always: the restore builds that
  // level's manager from it.
  const bool trials = rec.at("A_ChallengeMode").get<double>() == 10;
  const double level = rec.at("A_StoreGlorpTrialsId").get<double>();
  if (trials != (level >= 0)) return refuse("A_StoreGlorpTrialsId");
  if (std::string member; !itemsAndKeysUsable(rec, &member) || !venueUsable(rec, &member)) return refuse(member);
  if (why) why->clear();
  return true;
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
  // The globals come back without a controller too; their readers touch none.
  static LvlMGMT* none = new LvlMGMT();
  readStep(rec, Step::Globals, l ? *l : *none);
  const std::uint64_t saved = rec.at("A_RNGInternal").get<std::uint64_t>();
  const bool second = l && l->GameLoaded;
  // Before the second pass the board room starts as the run's own start did, on the run's
  // first seed, so what a modifier draws there for the whole run (the dwarf's round types)
  // comes out as it did; the second pass sets the saved generator.
  rt().rng().setSeed(second ? saved : SeedValueOf(OriginSeed).value_or(saved));
  if (!l) return;
  if (second) {
    readStep(rec, Step::ItemManager, *l);
    restoreVenueBudgets(rec);
    restoreFrozenOffers(rec, *l);
  }
  restoreTrials(rec);
  readStep(rec, Step::Controller, *l);
  readStep(rec, Step::Board, *l);
  // The cells, their pegs, numbers and fallers to the saved places, then the saved lattice.
  restoreBoardPlaces();
  moveCells(rec, *l);
  if (!second) return;
  SettleRestoredBoard();
  secondPassRest(rec, *l);
}

void AutoSaver::onCreate() {
  // Saving is left to the timer instead of being done on creation.
  persistent = true;
  setTimer(kSave, 1);
}

void AutoSaver::onTimer(int n) {
  if (n != kSave) return;
  // Writes the seed as it stands, not one back.
  Save_AutoSave(true);
  // One save for each AutoSaver: a further one needs a new entity.
  destroy();
}

GLORP_REGISTER(AutoSaver)

}  // namespace glorp
