/*
 * Turns the text of items.csv into one checked row per kind id, and those rows into the item
 * manager's arrays. ParseCatalogue checks each row by itself, CatalogueRowsFrom places the rows by
 * id and checks them against each other, and CatalogueRows caches the result for the rest of the
 * program. The lookups and BuildCatalogue read that cache. An upgraded row may leave cells empty
 * and take them from its base, which works only because a base has a lower id and is handled
 * first.
 */
#include "items/catalogue.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <initializer_list>
#include <sstream>
#include <string_view>

#include "core/event_names.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "platform/data.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/storage.h"

namespace glorp {

namespace {

constexpr const char* kCatalogueFile = "items.csv";
constexpr const char* kTextPrefix = "text:";

// Accepts only a cell that is a number from end to end, with no spaces or leading plus. On failure
// `out` may already have changed ("12x" stores 12 and returns false), so use it only after a true
// result.
bool parseInt(const std::string& s, int& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [p, ec] = std::from_chars(s.data(), end, out);
  return ec == std::errc() && p == end;
}

// "5/5/5": the three shop weights.
bool parseWeights(const std::string& s, CatalogueRow& r) {
  // With fewer than two slashes b is npos and the cell is refused. A third slash ends up in the
  // last part, where parseInt refuses it. A failure can leave some weights written, so the caller
  // must drop the row.
  const auto a = s.find('/');
  const auto b = a == std::string::npos ? a : s.find('/', a + 1);
  if (b == std::string::npos) return false;
  return parseInt(s.substr(0, a), r.early) && parseInt(s.substr(a + 1, b - a - 1), r.mid) &&
         parseInt(s.substr(b + 1), r.late);
}

// Fills are separated by spaces: q is a double quote, (empty) the empty text, text:KEY a
// localised text and @Field a value read when the row is built.
std::vector<CatalogueFill> parseFills(const std::string& s) {
  std::vector<CatalogueFill> out;
  std::istringstream in(s);
  std::string tok;
  while (in >> tok) {
    CatalogueFill f;
    if (tok == "q") {
      f.value = "\"";
    } else if (tok == "(empty)") {
      f.value.clear();
    } else if (tok.rfind(kTextPrefix, 0) == 0) {
      f.kind = CatalogueFill::Kind::TextKey;
      // 5 is the length of kTextPrefix, here and in wordText; the three must change together.
      f.value = tok.substr(5);
    } else if (tok[0] == '@') {
      f.kind = CatalogueFill::Kind::Field;
      f.value = tok.substr(1);
    } else {
      f.value = tok;
    }
    out.push_back(std::move(f));
  }
  return out;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" as a colour.
bool parseColour(const std::string& s, int& out) {
  if (s.size() != 7 || s[0] != '#') return false;
  int v[6];
  for (int i = 0; i < 6; ++i)
    if ((v[i] = hexDigit(s[static_cast<std::size_t>(i) + 1])) < 0) return false;
  out = rgb(v[0] * 16 + v[1], v[2] * 16 + v[3], v[4] * 16 + v[5]);
  return true;
}

// Empty, or two colours.
bool parseCrumbs(const std::string& s, CatalogueRow& r) {
  std::istringstream in(s);
  std::string a, b, more;
  // A blank cell is valid and leaves both colours at 0. One colour alone, or a third word, is
  // refused.
  if (!(in >> a)) return true;
  return (in >> b) && !(in >> more) && parseColour(a, r.crumb1) && parseColour(b, r.crumb2);
}

bool parseQuirks(const std::string& s, CatalogueRow& r) {
  std::istringstream in(s);
  std::string word;
  while (in >> word) {
    if (word == "silent") {
      r.flags |= kItemSilentFire;
    } else if (word == "hides") {
      // The flags add up and may be repeated, but a row can be only one kind of box: in "shopbox
      // cafebox" the second word finds r.box already set and falls through to the refusal.
      r.flags |= kItemHidesBehind;
    } else if (r.box == CatalogueRow::Box::None &&
               (word == "shopbox" || word == "cafebox" || word == "dupebox")) {
      r.box = word == "shopbox"   ? CatalogueRow::Box::Shop
              : word == "cafebox" ? CatalogueRow::Box::Cafe
                                  : CatalogueRow::Box::Dupe;
    } else {
      return false;
    }
  }
  return true;
}

// The placeholder for an id without a usable row. ownTrigger stays false, so despite the "null"
// words CatalogueTriggers and BuildCatalogue both give this kind an empty trigger.
CatalogueRow inertRow(int id) {
  CatalogueRow r;
  r.id = id;
  r.cls = std::string("ItemParent");
  r.type = std::string("I");
  r.tier = std::string("0");
  r.augment = std::string("none");
  r.general = std::string("misc");
  r.pool = std::string("0");
  r.offset = std::string("0");
  r.trigger = r.second = std::string("null");
  return r;
}

std::string wordText(const std::string& word) {
  if (word.rfind(kTextPrefix, 0) == 0) return Text(word.substr(5));
  return word;
}

// Runs while the arrays are being built, so a Field fill keeps the value the manager or level had
// at that moment. Without a level, MaxMoney reads as 99. An unknown field is logged and becomes
// empty text.
std::string fillText(const CatalogueFill& f, const ItemMGMT& im) {
  switch (f.kind) {
    case CatalogueFill::Kind::Literal:
      return f.value;
    case CatalogueFill::Kind::TextKey:
      return Text(f.value);
    case CatalogueFill::Kind::Field:
      if (f.value == "RecentObtainedPerk") return im.RecentObtainedPerk;
      if (f.value == "RecentBoughtItemName") return im.RecentBoughtItemName;
      if (f.value == "MaxMoney") return TextArg(lvl() ? lvl()->MaxMoney : 99.0).text();
      logLine("item catalogue: unknown fill field " + f.value);
      return {};
  }
  return {};
}

// A class name as the registry spells them: a letter, then letters, digits and '_'.
bool className(const std::string& s) {
  // The casts matter: isalpha and isalnum are undefined for a negative char, which a byte outside
  // ASCII can be.
  if (s.empty() || !std::isalpha(static_cast<unsigned char>(s[0]))) return false;
  return std::all_of(s.begin(), s.end(), [](char ch) { return std::isalnum(static_cast<unsigned char>(ch)) || ch == '_'; });
}

// Empty (an upgraded row takes the base's) or a whole number in lo..hi.
bool wholeIn(const std::string& s, int lo, int hi) {
  int v;
  return s.empty() || (parseInt(s, v) && v >= lo && v <= hi);
}

// An empty cell passes here, as in wholeIn, because an upgraded row may leave it out.
// ParseCatalogue later refuses the empty cells that a base row must fill.
bool oneOf(const std::string& s, std::initializer_list<const char*> words) {
  return s.empty() || std::any_of(words.begin(), words.end(), [&](const char* w) { return s == w; });
}

// The columns that were taken as they came: the class, type, tier, augment, general
// effect, pool and price offset.
bool columnsInRange(const CatalogueRow& r) {
  return className(r.cls) && oneOf(r.type, {"I", "F"}) && wholeIn(r.tier, 0, 2) &&
         oneOf(r.augment, {"none", "corrupted", "evil"}) &&
         oneOf(r.general, {"misc", "popper", "summoner", "doubler", "halver", "doubleandhalver", "pointgiver"}) &&
         wholeIn(r.pool, 0, 3) && wholeIn(r.offset, -1000, 1000);
}

// The trigger word a cell names: "text:KEY" names KEY.
std::string_view cellWord(const std::string& cell) {
  std::string_view w = cell;
  if (w.rfind(kTextPrefix, 0) == 0) w.remove_prefix(std::string_view(kTextPrefix).size());
  return w;
}

// Returns the offending cell itself, a pointer into r, so it must be used before r is moved or
// destroyed. Null means both cells are known words.
const std::string* unknownTriggerWord(const CatalogueRow& r) {
  for (const std::string* cell : {&r.trigger, &r.second})
    if (!isTriggerWord(cellWord(*cell))) return cell;
  return nullptr;
}

int toInt(const std::string& s, int fallback) {
  int v;
  return parseInt(s, v) ? v : fallback;
}

}  // namespace

// Each row passes its checks in turn, and the first failure reports it and skips to the next, so
// one bad row does not cost the others. `errors` is overwritten, not added to.
std::vector<CatalogueRow> ParseCatalogue(const std::string& text, std::vector<std::string>& errors) {
  CsvResult csv = parseCsv(text);
  errors = csv.errors;
  std::vector<CatalogueRow> rows;
  for (std::size_t i = 0; i < csv.rows.size(); ++i) {
    const auto& c = csv.rows[i];
    if (i == 0 && !c.empty() && c[0] == "id") continue;  // the header
    // Counts parsed rows from 1 with the header included, so the first item under a header is row
    // 2.
    const std::string where = "item catalogue row " + std::to_string(i + 1) + ": ";
    // The last two columns, the class's crumbs and quirks, may be left off together.
    if (c.size() != 14 && c.size() != 16) {
      errors.push_back(where + "wants 14 or 16 cells");
      continue;
    }
    CatalogueRow r;
    // Checking id and pair against kItemKinds here is what lets later code index the row list with
    // them directly.
    if (!parseInt(c[0], r.id) || r.id < 0 || r.id >= kItemKinds || !parseInt(c[2], r.level) ||
        (r.level != 1 && r.level != 2) || !parseInt(c[9], r.pair) || r.pair < 0 || r.pair >= kItemKinds ||
        !parseWeights(c[12], r) || c[1].empty()) {
      errors.push_back(where + "bad id, level, pair, weights or class");
      continue;
    }
    r.cls = c[1];
    r.type = c[3], r.tier = c[4], r.augment = c[5], r.general = c[6], r.pool = c[7], r.offset = c[8];
    r.trigger = c[10], r.second = c[11];
    // A misspelt trigger would leave the kind deaf to its event without a word.
    if (const std::string* w = unknownTriggerWord(r)) {
      errors.push_back(where + "no event or trigger word is called \"" + *w + "\"");
      continue;
    }
    // Separates "has no trigger" from "takes the base's": a base row always owns its trigger, even
    // an empty one, while an upgraded row owns it only when the cell is filled.
    r.ownTrigger = r.level == 1 || !r.trigger.empty();
    if (!columnsInRange(r)) {
      errors.push_back(where + "a class, type, tier, augment, effect, pool or offset out of range");
      continue;
    }
    // A base row has nothing to inherit from, so the empty cells that columnsInRange let through
    // are refused here.
    if (r.level == 1 &&
        (r.type.empty() || r.tier.empty() || r.augment.empty() || r.pool.empty() || r.offset.empty())) {
      errors.push_back(where + "a base row names every column");
      continue;
    }
    r.fills = parseFills(c[13]);
    if (c.size() == 16 && (!parseCrumbs(c[14], r) || !parseQuirks(c[15], r))) {
      errors.push_back(where + "bad crumbs or quirks");
      continue;
    }
    rows.push_back(std::move(r));
  }
  return rows;
}

std::vector<CatalogueRow> CatalogueRowsFrom(const std::string& text, std::vector<std::string>& errors) {
  std::vector<CatalogueRow> byId;
  // Starting from placeholders makes the position in the list equal to the id, whatever the file
  // leaves out.
  for (int id = 0; id < kItemKinds; ++id) byId.push_back(inertRow(id));
  std::vector<bool> seen(kItemKinds, false);
  std::vector<CatalogueRow> parsed = ParseCatalogue(text, errors);
  // Empty text is not reported, since CatalogueRows passes it after logging that the file cannot
  // be read.
  if (parsed.empty() && !text.empty()) errors.push_back(std::string("item catalogue: ") + kCatalogueFile + " holds no item rows");
  for (CatalogueRow& r : parsed) {
    // The first row for an id wins. The id is marked before the base check below, so a refused
    // upgraded row still uses it up.
    if (seen[static_cast<std::size_t>(r.id)]) {
      errors.push_back("item catalogue: kind " + std::to_string(r.id) + " given twice");
      continue;
    }
    seen[static_cast<std::size_t>(r.id)] = true;
    // An upgraded row builds on its base, which must come earlier and be a base row.
    if (r.level == 2 && (r.pair >= r.id || !seen[static_cast<std::size_t>(r.pair)])) {
      errors.push_back("item catalogue: upgraded kind " + std::to_string(r.id) + " before its base");
      continue;
    }
    byId[static_cast<std::size_t>(r.id)] = std::move(r);
  }
  return byId;
}

// The file is read on the first call only; later changes to it are not seen while the program
// runs. If it cannot be read, every kind becomes a placeholder and the list still has its full
// length.
const std::vector<CatalogueRow>& CatalogueRows() {
  static const std::vector<CatalogueRow> rows = [] {
    auto text = Storage::readAsset(kCatalogueFile);
    if (!text) {
      logLine(std::string("item catalogue: cannot read ") + kCatalogueFile);
      std::vector<std::string> none;
      return CatalogueRowsFrom("", none);
    }
    std::vector<std::string> errors;
    std::vector<CatalogueRow> byId = CatalogueRowsFrom(*text, errors);
    for (const std::string& e : errors) logLine(e);
    return byId;
  }();
  return rows;
}

bool CatalogueKindHasEffect(int kind) {
  const std::vector<CatalogueRow>& rows = CatalogueRows();
  if (kind < 0 || static_cast<std::size_t>(kind) >= rows.size()) return false;
  const CatalogueRow& r = rows[static_cast<std::size_t>(kind)];
  // This test is needed because a placeholder has type "I" and the non-empty trigger "null", and
  // would otherwise count as having an effect.
  if (r.cls == "ItemParent") return false;
  // An upgraded row leaves its type and trigger to its base.
  const CatalogueRow& own = r.level == 2 ? rows[static_cast<std::size_t>(r.pair)] : r;
  return own.type == "I" && !own.trigger.empty();
}

ItemTemplate CatalogueTemplate(int kind) {
  const std::vector<CatalogueRow>& rows = CatalogueRows();
  if (kind < 0 || static_cast<std::size_t>(kind) >= rows.size()) return ItemTemplate::BaseItem;
  const CatalogueRow& r = rows[static_cast<std::size_t>(kind)];
  // A box quirk decides before level and type are looked at, so an upgraded box row still gives
  // its box template.
  switch (r.box) {
    case CatalogueRow::Box::Shop:
      return ItemTemplate::ShopBox;
    case CatalogueRow::Box::Cafe:
      return ItemTemplate::CafeBox;
    case CatalogueRow::Box::Dupe:
      return ItemTemplate::DupeBox;
    case CatalogueRow::Box::None:
      break;
  }
  const bool up = r.level == 2;
  // The type comes from the base row for an upgraded kind: if kind 7 pairs with 6 and row 6 is
  // "F", kind 7 is UpgradedFood.
  const bool food = (up ? rows[static_cast<std::size_t>(r.pair)] : r).type == "F";
  if (food) return up ? ItemTemplate::UpgradedFood : ItemTemplate::BaseFood;
  return up ? ItemTemplate::UpgradedItem : ItemTemplate::BaseItem;
}

// One entry is added per row in id order, so the index is the kind id and out[base] is already
// final when an upgraded row asks for it. The words are localised at each call, not cached.
std::vector<std::string> CatalogueTriggers() {
  std::vector<std::string> out;
  for (const CatalogueRow& r : CatalogueRows()) {
    const auto base = static_cast<std::size_t>(r.pair);
    const bool inherits = !r.ownTrigger && r.level == 2 && base < out.size();
    out.push_back(r.ownTrigger ? wordText(r.trigger) : inherits ? out[base] : std::string());
  }
  return out;
}

void BuildCatalogue(ItemMGMT& im) {
  // num and word below take an entry at the base's index to mean that the base is built. Entries
  // left from an earlier build would pass that test, so the arrays are emptied first.
  for (auto* v : {&im.ItemID, &im.ItemObj, &im.ItemAugment, &im.GeneralEffect, &im.ItemTrig, &im.MutantTrig,
                  &im.ItemTrigText, &im.MutantTrigText, &im.ItemDescBase, &im.ItemDesc})
    v->clear();
  for (auto* v : {&im.ItemLevel, &im.ItemType, &im.ItemTier, &im.InItemPool, &im.OffsetPrice, &im.ItemPrice,
                  &im.ItemPair, &im.OddsWeightEarly, &im.OddsWeightMid, &im.OddsWeightEnd, &im.PermaUpgrade})
    v->clear();
  im.PriceCOMN = 5;
  im.PriceRARE = 10;

  for (const CatalogueRow& r : CatalogueRows()) {
    const auto base = static_cast<std::size_t>(r.pair);
    const bool up = r.level == 2;
    // An upgraded row takes what it leaves empty from its base row as already built.
    auto num = [&](const std::string& own, const std::vector<double>& built, int fallback) {
      if (!own.empty()) return toInt(own, fallback);
      return up && base < built.size() ? static_cast<int>(built[base]) : fallback;
    };
    auto word = [&](const std::string& own, const std::vector<std::string>& built, const char* fallback) {
      if (!own.empty()) return own;
      return up && base < built.size() ? built[base] : std::string(fallback);
    };
    // The text type becomes a number here: 1 for food, 0 for an item. The empty string passed to
    // num forces the inherited value.
    const int type = r.type.empty() ? num("", im.ItemType, 0) : (r.type == "F" ? 1 : 0);
    // The first argument is always a line break, which is why the row's own fills start at {b}.
    std::vector<TextArg> args{TextArg("\n")};
    for (const CatalogueFill& f : r.fills) args.emplace_back(fillText(f, im));
    // An upgraded kind shares its base's name with a "+" added, but has a description of its own:
    // kind 7 with pair 6 uses item_name6 and item_desc7.
    const std::string nameKey = "item_name" + std::to_string(up ? r.pair : r.id);
    // The second trigger cell counts only on a base row. An upgraded row that names its own
    // trigger still takes the base's second one.
    im.Init_Item(r.id, up ? Text(nameKey) + "+" : Text(nameKey), r.cls, r.level, type,
                 num(r.tier, im.ItemTier, 0), word(r.augment, im.ItemAugment, "none"),
                 word(r.general, im.GeneralEffect, "misc"), num(r.pool, im.InItemPool, 0),
                 num(r.offset, im.OffsetPrice, 0), r.pair,
                 r.ownTrigger ? wordText(r.trigger) : word("", im.ItemTrig, ""),
                 r.ownTrigger && r.level == 1 ? wordText(r.second) : word("", im.MutantTrig, ""),
                 TextWithArgs("item_desc" + std::to_string(r.id), args));
    im.Init_ItemExt(r.id, r.early, r.mid, r.late, 0);
  }
}

}  // namespace glorp
