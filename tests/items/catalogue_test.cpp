// The item catalogue as the item manager builds it from assets/items.csv.
#include "items/catalogue.h"

#include <gtest/gtest.h>

#include <set>

#include "core/item_kinds.h"
#include "core/localisation.h"
#include "item_fixture.h"
#include "items/item_cues.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/storage.h"

namespace glorp {
namespace {

using test::ItemBoard;

// Filler rows that have no class of their own. There are 13, and 184 - 13 gives the 171 classes
// counted further down, so this set and that number change together.
const std::set<int> kPlaceholders = {69, 75, 86, 87, 104, 106, 113, 114, 118, 130, 131, 132, 183};
const std::set<int> kBoxes = {62, 63, 64, 139, 140, 141, 142, 143, 144, 145};

// A row's position must equal its id, because the manager's columns are indexed by kind.
TEST(CatalogueFile, HoldsEveryKindOnceInOrder) {
  auto text = Storage::readAsset("items.csv");
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> errors;
  auto rows = ParseCatalogue(*text, errors);
  // The streamed part is evaluated only when the expectation fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  ASSERT_EQ(rows.size(), 184u);
  for (int id = 0; id < 184; ++id) EXPECT_EQ(rows[static_cast<std::size_t>(id)].id, id);
}

// The named kinds are the file's own rows: same id, same class, and every row with a class
// of its own has its name.
TEST(CatalogueFile, NamedKindsAreItsRows) {
  auto text = Storage::readAsset("items.csv");
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> errors;
  const auto rows = ParseCatalogue(*text, errors);
  ASSERT_EQ(rows.size(), 184u);
  // Counts the names given to each row. A row named twice ends at 2 and fails, just as a classed
  // row without a name ends at 0.
  std::vector<int> named(rows.size(), 0);
// GLORP_ITEM_KINDS calls this once per named kind. The range check comes first and ends the test,
// so the two lines after it never index past the rows; a negative id turns into a huge unsigned
// number and is caught as well.
#define GLORP_CHECK_KIND(kName, kId, kCls)                            \
  ASSERT_LT(static_cast<std::size_t>(kId), rows.size()) << #kName;    \
  EXPECT_EQ(rows[static_cast<std::size_t>(kId)].cls, kCls) << #kName; \
  ++named[static_cast<std::size_t>(kId)];
  GLORP_ITEM_KINDS(GLORP_CHECK_KIND)
#undef GLORP_CHECK_KIND
  for (const CatalogueRow& r : rows)
    EXPECT_EQ(named[static_cast<std::size_t>(r.id)], r.cls == "ItemParent" ? 0 : 1) << r.id << " " << r.cls;
}

TEST(CatalogueFile, MalformedRowsAreReportedAndLeftOut) {
  const std::string good = "0,I_Pants,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n";
  const std::vector<std::string> bad = {
      "0,I_Pants,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5\n",     // a cell short
      "x,I_Pants,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",    // id not a number
      "184,I_Pants,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",  // id past the table
      "0,I_Pants,3,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",    // no such level
      "0,I_Pants,1,I,0,none,popper,1,0,-1,10Popped,PassGoal,5/5/5,\n",    // pair -1
      "0,I_Pants,1,I,0,none,popper,1,0,184,10Popped,PassGoal,5/5/5,\n",   // pair past the table
      "0,I_Pants,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,,\n",   // crumbs without quirks
      "0,I_Pants,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5,\n",      // two weights
      "0,I_Pants,1,,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",     // a base row without its type
      "0,I_Pants,1,I,0,none,popper,1,,68,10Popped,PassGoal,5/5/5,\n",     // or without its price offset
      "0,,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",           // no class
      // Values that were once taken as they came.
      "0,1e308,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",      // a class that is a number
      "0,-1,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",
      "0,I_Pants,1,1e308,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",  // type
      "0,I_Pants,1,-1,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",
      "0,I_Pants,1,I,1e308,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",  // tier
      "0,I_Pants,1,I,-1,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",
      "0,I_Pants,1,I,3,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",
      "0,I_Pants,1,I,0,1e308,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",   // augment
      "0,I_Pants,1,I,0,-1,popper,1,0,68,10Popped,PassGoal,5/5/5,\n",
      "0,I_Pants,1,I,0,none,1e308,1,0,68,10Popped,PassGoal,5/5/5,\n",     // general effect
      "0,I_Pants,1,I,0,none,-1,1,0,68,10Popped,PassGoal,5/5/5,\n",
      "0,I_Pants,1,I,0,none,popper,1e308,0,68,10Popped,PassGoal,5/5/5,\n",  // pool
      "0,I_Pants,1,I,0,none,popper,-1,0,68,10Popped,PassGoal,5/5/5,\n",
      "0,I_Pants,1,I,0,none,popper,1,1e308,68,10Popped,PassGoal,5/5/5,\n",  // offset
  };
  for (const std::string& line : bad) {
    std::vector<std::string> errors;
    auto rows = ParseCatalogue(good + line + good, errors);
    EXPECT_EQ(rows.size(), 2u) << line;
    EXPECT_EQ(errors.size(), 1u) << line;
  }
}

// One misspelt trigger cell in the shipped file: that row alone is reported, by the word,
// and is an inert placeholder; every other kind is built as before.
TEST(CatalogueFile, AMisspeltTriggerIsReportedAndItsRowInert) {
  auto text = Storage::readAsset("items.csv");
  ASSERT_TRUE(text.has_value());
  std::vector<std::string> errors;
  const auto shipped = CatalogueRowsFrom(*text, errors);
  ASSERT_TRUE(errors.empty()) << errors.front();
  // Holds the start of a shipped row, the same text with a bad trigger word, that word, and the
  // kind it belongs to.
  struct Plant {
    std::string row, planted, word;
    int kind;
  };
  // The first plant misspells a trigger that is there; the second puts a bad word into a
  // second-trigger cell that is empty in the shipped file, so both columns are covered.
  const Plant plants[] = {
      {"176,I_Homunculus,1,I,0,evil,misc,0,0,176,HitWall5,,", "176,I_Homunculus,1,I,0,evil,misc,0,0,176,HitWal5,,",
       "HitWal5", 176},  // trigger
      {"175,I_DollHead,1,I,0,evil,misc,0,0,175,PassGoal,,", "175,I_DollHead,1,I,0,evil,misc,0,0,175,PassGoal,PasGoal,",
       "PasGoal", 175},  // second trigger
  };
  for (const Plant& p : plants) {
    SCOPED_TRACE(p.word);
    std::string file = *text;
    const auto at = file.find(p.row);
    // The row is looked up by its exact text. When that row of items.csv is edited, the plant here
    // has to be edited too, or the test stops at this line.
    ASSERT_NE(at, std::string::npos);
    file.replace(at, p.row.size(), p.planted);
    const auto rows = CatalogueRowsFrom(file, errors);
    // The same list is passed in for both plants and must hold one entry each time, so the call
    // has to start by emptying it.
    ASSERT_EQ(errors.size(), 1u);
    // The quotes make sure that the message names the whole misspelt word and not just a longer
    // text containing it.
    EXPECT_NE(errors[0].find("\"" + p.word + "\""), std::string::npos) << errors[0];
    ASSERT_EQ(rows.size(), shipped.size());
    for (std::size_t id = 0; id < rows.size(); ++id) {
      const bool planted = static_cast<int>(id) == p.kind;
      // The planted row loses its class and both triggers, not just the bad cell; all other rows
      // must match the shipped ones.
      EXPECT_EQ(rows[id].cls, planted ? "ItemParent" : shipped[id].cls) << id;
      EXPECT_EQ(rows[id].trigger, planted ? "null" : shipped[id].trigger) << id;
      EXPECT_EQ(rows[id].second, planted ? "null" : shipped[id].second) << id;
    }
  }
}

// An upgraded row builds on its base, so the base must stand earlier in the file; a kind
// given twice keeps its first row. The row refused is left an inert placeholder.
TEST(CatalogueFile, AnUpgradedRowFollowsItsBaseAndAKindComesOnce) {
  const std::string base = "0,I_Pants,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n";
  const std::string up = "68,I_S_Pants,2,,,,,0,,0,,,0/0/0,\n";
  const std::string other = "0,I_Cactus,1,I,0,none,popper,1,0,68,10Popped,PassGoal,5/5/5,\n";
  struct Case {
    const char* what;
    std::string text;
    const char* error;  // nullptr: none
    const char* cls0;
    const char* cls68;
  };
  const Case cases[] = {
      {"base then upgraded", base + up, nullptr, "I_Pants", "I_S_Pants"},
      {"upgraded first", up + base, "upgraded kind 68 before its base", "I_Pants", "ItemParent"},
      {"no base at all", up, "upgraded kind 68 before its base", "ItemParent", "ItemParent"},
      {"a kind twice", base + other + up, "kind 0 given twice", "I_Pants", "I_S_Pants"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> errors;
    const auto rows = CatalogueRowsFrom(c.text, errors);
    ASSERT_EQ(errors.size(), c.error ? 1u : 0u);
    if (c.error) {
      EXPECT_NE(errors[0].find(c.error), std::string::npos) << errors[0];
    }
    EXPECT_EQ(rows[0].cls, c.cls0);
    EXPECT_EQ(rows[68].cls, c.cls68);
  }
}

// A class's crumbs and quirks are its own: read as given, never taken from the base row.
TEST(CatalogueFile, CrumbsAndQuirksAreReadAndCheckedAsGiven) {
  const std::string head = "1,I_Noodle,1,F,1,none,misc,3,-4,153,Eat,,5/5/5,,";
  std::vector<std::string> errors;
  auto rows = ParseCatalogue(head + "#ff8000 #0000fe,silent hides\n" + head + ",cafebox\n", errors);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(rows[0].crumb1, rgb(255, 128, 0));
  EXPECT_EQ(rows[0].crumb2, rgb(0, 0, 254));
  EXPECT_EQ(rows[0].flags, kItemSilentFire | kItemHidesBehind);
  EXPECT_EQ(rows[0].box, CatalogueRow::Box::None);
  EXPECT_EQ(rows[1].crumb1, 0);
  EXPECT_EQ(rows[1].box, CatalogueRow::Box::Cafe);
  for (const char* bad : {"#ff8000,", "#ff8000 #00000g,", "ff8000 #000000,", ",loud", ",shopbox dupebox",
                          "#ff8000 #000000 #000000,", "#ff80000 #000000,"}) {
    rows = ParseCatalogue(head + bad + "\n", errors);
    EXPECT_TRUE(rows.empty()) << bad;
    EXPECT_EQ(errors.size(), 1u) << bad;
  }
}

// Foods and the café's boxes, which are eaten, drop crumbs; nothing else has any.
TEST(CatalogueFile, CrumbsBelongToWhatIsEaten) {
  for (const CatalogueRow& r : CatalogueRows()) {
    if (r.cls == "ItemParent") continue;  // filler rows make no class
    const ItemTemplate t = CatalogueTemplate(r.id);
    const bool eaten =
        t == ItemTemplate::BaseFood || t == ItemTemplate::UpgradedFood || t == ItemTemplate::CafeBox;
    // Comparing the two truth values checks both directions: something eaten without crumbs fails,
    // and so does a crumb colour on anything else.
    EXPECT_EQ(r.crumb1 != 0 || r.crumb2 != 0, eaten) << r.id << " " << r.cls;
  }
}

TEST_F(ItemBoard, CatalogueInvariantsHold) {
  const ItemMGMT& m = im();
  ASSERT_EQ(m.ItemID.size(), 184u);
  for (auto* v : {&m.ItemLevel, &m.ItemType, &m.ItemTier, &m.InItemPool, &m.OffsetPrice, &m.ItemPrice,
                  &m.ItemPair, &m.OddsWeightEarly, &m.OddsWeightMid, &m.OddsWeightEnd, &m.PermaUpgrade})
    EXPECT_EQ(v->size(), 184u);
  int base = 0, poolCount[5] = {0, 0, 0, 0, 0};
  for (int k = 0; k < 184; ++k) {
    SCOPED_TRACE(k);
    const auto i = static_cast<std::size_t>(k);
    const int pair = static_cast<int>(m.ItemPair[i]);
    const auto p = static_cast<std::size_t>(pair);
    const bool up = m.ItemLevel[i] == 2;
    base += !up;
    if (!up) poolCount[static_cast<int>(m.InItemPool[i])] += 1;
    EXPECT_EQ(m.isPlaceholder(k), kPlaceholders.count(k) == 1);
    EXPECT_FALSE(m.isPlaceholder(pair)) << "names a placeholder as its pair";
    EXPECT_EQ(m.ItemPrice[i], (m.ItemTier[i] == 0 ? 5 : 10) + m.OffsetPrice[i]);
    EXPECT_EQ(m.ItemDesc[i], m.ItemTrigText[i] + m.ItemDescBase[i]);
    EXPECT_NE(m.InItemPool[i], 4);
    EXPECT_EQ(m.PermaUpgrade[i], 0);
    if (m.InItemPool[i] == 2) {
      EXPECT_TRUE(m.isCorrupted(k)) << "every black-market kind is corrupted";
      EXPECT_NE(m.ItemTier[i], 2);
    }
    if (m.isCorrupted(k)) {
      EXPECT_TRUE(m.InItemPool[i] == 2 || (up && m.InItemPool[p] == 2));
    }
    if (m.isEvil(k)) {
      EXPECT_EQ(pair, k);
      EXPECT_EQ(m.InItemPool[i], 0);
    } else if (kBoxes.count(k) || k == 183) {
      EXPECT_EQ(pair, 0);
    } else if (m.isPlaceholder(k)) {
      EXPECT_EQ(m.ItemLevel[p], 1);  // a spare upgraded row names a base that names another
    } else {
      EXPECT_EQ(m.ItemPair[p], k) << "pairs name each other";
      EXPECT_NE(m.ItemLevel[p], m.ItemLevel[i]);
    }
    if (up) {
      EXPECT_EQ(m.InItemPool[i], 0);
      for (auto* col : {&m.ItemType, &m.ItemTier, &m.OffsetPrice, &m.ItemPrice})
        EXPECT_EQ((*col)[i], (*col)[p]);
      EXPECT_EQ(m.ItemAugment[i], m.ItemAugment[p]);
      EXPECT_EQ(m.MutantTrig[i], m.MutantTrig[p]);
      EXPECT_EQ(m.ItemTrig[i], m.isPlaceholder(k) ? Text("null") : m.ItemTrig[p]);
    }
    // The catalogue names the class; the class fixes the kind.
    const ClassInfo* cls = ClassInfo::byName(m.ItemObj[i]);
    ASSERT_NE(cls, nullptr) << m.ItemObj[i];
    if (m.isPlaceholder(k)) {
      EXPECT_EQ(m.ItemObj[i], "ItemParent");
    } else {
      ASSERT_NE(itemClassData(*cls), nullptr);
      EXPECT_EQ(itemClassData(*cls)->kind, k);
    }
  }
  EXPECT_EQ(base, 96);
  EXPECT_EQ(poolCount[0], 27);
  EXPECT_EQ(poolCount[1], 37);
  EXPECT_EQ(poolCount[2], 14);
  EXPECT_EQ(poolCount[3], 18);
  EXPECT_EQ(ItemClasses().size(), 171u);  // 161 item and food classes and 10 boxes
  // A kind is a whole row number: a fraction of one names no row.
  for (double k : {-1.0, -0.5, 2.5, 183.5, 184.0}) EXPECT_FALSE(m.validKind(k)) << k;
  for (double k : {0.0, 2.0, 183.0}) EXPECT_TRUE(m.validKind(k)) << k;
}

TEST_F(ItemBoard, RowsCarryTheirPricesPoolsPairsAndTriggers) {
  struct Row {
    int kind;
    double price, pool, pair, tier;
    const char* augment;
    const char* trigger;
    // Compared with the MutantTrig column.
    const char* second;
  };
  // Expected values are written out in full, so a change to a shipped price, pool or pair fails
  // here even if it keeps all the invariants above.
  const Row rows[] = {
      {0, 5, 1, 68, 0, "none", "10Popped", "PassGoal"},
      {68, 5, 0, 0, 0, "none", "10Popped", "PassGoal"},  // an upgraded row takes its base's
      {6, 6, 2, 74, 0, "corrupted", "FirstPop", "GlorpDies"},
      {74, 6, 0, 6, 0, "corrupted", "FirstPop", "GlorpDies"},
      {24, 7, 1, 92, 0, "none", "ItemFire_Right", "HitWall5"},
      {26, 10, 0, 94, 1, "none", "Test2.", "Test2Mutated"},
      {38, 0, 3, 159, 1, "none", "Eat", ""},  // offset -10 on a rare kind: free
      {153, 6, 0, 1, 1, "none", "Eat", ""},
      {63, 0, 0, 0, 0, "none", "", ""},  // offset -5 on a common box
      {140, 5, 0, 0, 1, "none", "", ""},
      {144, 5, 0, 0, 2, "none", "", ""},
      {59, 10, 1, 127, 2, "none", "PassGoal", "HitWall5"},
      {172, 5, 0, 172, 0, "evil", "PegDoubled", ""},
      {183, 5, 0, 0, 0, "none", "null", "null"},
  };
  const ItemMGMT& m = im();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.kind);
    const auto i = static_cast<std::size_t>(r.kind);
    EXPECT_EQ(m.ItemPrice[i], r.price);
    EXPECT_EQ(m.InItemPool[i], r.pool);
    EXPECT_EQ(m.ItemPair[i], r.pair);
    EXPECT_EQ(m.ItemTier[i], r.tier);
    EXPECT_EQ(m.ItemAugment[i], r.augment);
    EXPECT_EQ(m.ItemTrig[i], r.trigger);
    EXPECT_EQ(m.MutantTrig[i], r.second);
  }
  EXPECT_EQ(m.ItemID[12], Text("item_name12"));
  // An upgraded kind has no name text of its own: 80 takes the name of its base, 12, and adds a
  // plus sign.
  EXPECT_EQ(m.ItemID[80], Text("item_name12") + "+");
  EXPECT_EQ(m.ItemTrig[69], Text("null"));
  // Kind 69 has the null text as its trigger only, while kind 183 in the table above has it in
  // both columns.
  EXPECT_EQ(m.MutantTrig[69], "");
}

// A sheet whose bodies show their fills, so the fills can be read back.
struct FilledSheet : ItemBoard {
  void SetUp() override {
    // The base set-up comes first, so the board's own manager is built from the normal texts.
    ItemBoard::SetUp();
    std::string sheet =
        "noodle_invalid,NOPE\ntribagel_no_item,NOBAGEL\ndonut_no_perk,NODONUT\nnull,NIL\n"
        "PassGoal,On goal:\nitem_name12,Cucumber\n";
    // Each body gets five marked places, so the result shows which fill went where and which
    // stayed empty.
    for (int k = 0; k < 184; ++k) sheet += "item_desc" + std::to_string(k) + ",{a}[{b}|{c}|{d}|{e}]\n";
    // The reader captures the sheet by value, because it is still called after this function has
    // returned.
    setLocSheetReader([sheet](std::string_view) { return std::optional<std::string>(sheet); });
    InitTranslations();
  }
  void TearDown() override {
    // Translations are shared by the whole program, so the reader is reset and the texts loaded
    // again; otherwise later tests would read this sheet.
    setLocSheetReader({});
    InitTranslations();
    ItemBoard::TearDown();
  }
};

TEST_F(FilledSheet, DescriptionsTakeTheirFillsAsTexts) {
  // Descriptions are filled when a manager is created, so a new one is needed to pick up the
  // sheet.
  auto* m = rt().create<ItemMGMT>(0, 0, "GAME");
  struct Case {
    int kind;
    const char* body;
  };
  // Fills are texts, so their form counts: 0.50 keeps its last zero while 1.2 has none. Places
  // without a fill come out empty, as in kind 62. NOPE, NODONUT and NOBAGEL are the sheet's own
  // words for a perk or item that is not there.
  const Case cases[] = {
      {57, "\n[0.50|||]"},  {125, "\n[1.30|||]"},   {15, "\n[1.2|||]"},       {47, "\n[2.5|||]"},
      {83, "\n[1.4|||]"},   {5, "\n[\"|||]"},       {8, "\n[\"|3||]"},        {1, "\n[NOPE|||]"},
      {153, "\n[NOPE|||]"}, {19, "\n[NODONUT|||]"}, {122, "\n[NODONUT|||]"},  {179, "\n[NOBAGEL|||]"},
      {154, "\n[2|99||]"},  {74, "\n[1|2|1|4]"},    {123, "\n[20|2000|64|]"}, {62, "\n[|||]"},
  };
  for (const Case& c : cases) EXPECT_EQ(m->ItemDescBase[static_cast<std::size_t>(c.kind)], c.body) << c.kind;
  EXPECT_EQ(m->ItemDesc[8], "On goal:\n[\"|3||]");  // the trigger text, then the body, nothing between
  EXPECT_EQ(m->ItemDesc[62], m->ItemDescBase[62]);  // a mystery box has no trigger text
  EXPECT_EQ(m->ItemTrig[69], "NIL");
  EXPECT_EQ(m->ItemID[80], "Cucumber+");
  m->destroy();
}

// The money cap fill is the run's cap when the catalogue is built, not the starting one.
TEST_F(FilledSheet, TheMoneyCapFillIsTheRunsCap) {
  lvl()->MaxMoney = 150;
  auto* m = rt().create<ItemMGMT>(0, 0, "GAME");
  EXPECT_EQ(m->ItemDescBase[154], "\n[2|150||]");
  m->destroy();
  lvl()->MaxMoney = 99;
}

TEST_F(ItemBoard, SupervisorNineWeighsEveryBaseKindAlike) {
  // Has to be set before the manager is made, since the weights are worked out at creation.
  lvl()->SVID = 9;
  auto* m = rt().create<ItemMGMT>(0, 0, "GAME");
  const std::vector<double> five = {5, 5, 5}, none = {0, 0, 0};
  for (auto [kind, want] : {std::pair{10, five}, {68, none}, {153, none}, {146, five}})
    EXPECT_EQ((std::vector<double>{m->OddsWeightEarly[kind], m->OddsWeightMid[kind], m->OddsWeightEnd[kind]}),
              want)
        << kind;
  lvl()->SVID = 0;
  m->destroy();
  // The board's own manager was built under another supervisor and keeps the shipped weights; kind
  // 10 has 2, 5, 5 there and not three fives.
  EXPECT_EQ((std::vector<double>{im().OddsWeightEarly[10], im().OddsWeightMid[10], im().OddsWeightEnd[10]}),
            (std::vector<double>{2, 5, 5}));
}

TEST_F(ItemBoard, LockMarkersCoverTheSlotsNotBought) {
  struct Case {
    double factoryLevel;
    std::vector<double> lockedX;
  };
  // The three slots stand 109 apart, and each factory level frees the leftmost one still locked.
  // Level 1 removes 1057 and leaves 1166 and 1275.
  const Case cases[] = {{0, {1057, 1166, 1275}}, {1, {1166, 1275}}, {2, {1275}}, {3, {}}};
  for (const Case& c : cases) {
    for (Entity* e : rt().all(LockedSlot::classInfo())) e->destroy();
    lvl()->FactoryLevel = c.factoryLevel;
    auto* m = rt().create<ItemMGMT>(0, 0, "GAME");
    std::vector<double> xs;
    for (Entity* e : rt().all(LockedSlot::classInfo())) {
      // No step has run since the old markers were destroyed, so only living ones are taken.
      if (!e->alive()) continue;
      xs.push_back(e->x);
      EXPECT_EQ(e->y, 140);
      EXPECT_EQ(e->depth(), 500);
    }
    // Comparing vectors also compares order, so the markers must be listed from left to right.
    EXPECT_EQ(xs, c.lockedX) << c.factoryLevel;
    m->destroy();
  }
  lvl()->FactoryLevel = 0;
}

TEST_F(ItemBoard, ASkinDressesBothFormsOnlyWhileSwitchedOn) {
  // Skin 6 dresses kind 0 and its upgraded kind 68.
  SpriteDef d = centredSpriteDef("spr_ItemSkin6_0", 8, 8, 1, "General");
  d.paint = [](Canvas&, int) {};
  // The sprite has to be registered before the manager is created, because skins are applied at
  // that moment.
  const SpriteId skin = Sprites::add(d);
  const ClassInfo& pants = *ClassInfo::byName("I_Pants");
  // Read before any skin is switched on, to have something to compare with at the end.
  const SpriteId own = pants.defaultSprite;
  ASSERT_NE(own, kNoSprite);
  game()->ItemSkin_Toggle[6] = 1;
  auto* on = rt().create<ItemMGMT>(0, 0, "GAME");
  EXPECT_EQ(pants.defaultSprite, skin);
  EXPECT_EQ(put(1, item_kind::kPants).sprite, skin);  // a new item of the class shows it
  on->destroy();
  game()->ItemSkin_Toggle[6] = 0;
  // The skin was written into the class and not into the manager, so destroying the first manager
  // does not undo it. Building one with the switch off puts the class's own sprite back, which
  // also leaves the class as later tests expect it.
  auto* off = rt().create<ItemMGMT>(0, 0, "GAME");
  EXPECT_EQ(pants.defaultSprite, own);
  off->destroy();
}

}  // namespace
}  // namespace glorp
