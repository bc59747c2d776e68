// The cafe's roll by its draws, the permanent upgrade every offer passes through, and the
// noodle's text naming what it would replay at its own level.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "cafe/cafe.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "items/item_mgmt.h"
#include "platform/world.h"
#include "support/bare_board.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

constexpr double kStrawberry = 7, kNoodle = 1, kNoodleUp = 153;

struct CafeRoll : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::deque<std::int64_t> script;  // the draws, in the order the roll asks for them

  void SetUp() override {
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 3});
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    h->step(2);
  }
  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  // The returned draw captures the fixture and takes one scripted value per call, clamped to the
  // range asked for, so an index past the end of a list becomes its last entry. An empty script
  // fails the test but still returns lo, so the roll can finish.
  ShopDraw scripted() {
    return [this](std::int64_t lo, std::int64_t hi) {
      EXPECT_FALSE(script.empty()) << "an unscripted draw from " << lo << " to " << hi;
      if (script.empty()) return lo;
      const std::int64_t v = std::clamp(script.front(), lo, hi);
      script.pop_front();
      return v;
    };
  }
  double tierOf(double kind) { return im().ItemTier[static_cast<std::size_t>(kind)]; }
  std::string name(double kind) { return im().ItemID[static_cast<std::size_t>(kind)]; }
};

TEST_F(CafeRoll, EachSlotDrawsItsRarityAgainstTheOddsFromTheCafePoolOnly) {
  const auto lists = cafeDrawLists(im());
  for (const auto& list : lists) {
    ASSERT_FALSE(list.empty());
    for (int k : list) EXPECT_EQ(im().InItemPool[static_cast<std::size_t>(k)], 3) << k;
  }
  struct Case {
    std::int64_t p;
    double tier;
  };
  // The limits from both sides: 1 and 2 give tier 2, 3 and 950 give tier 0, and 951 and 1000 give
  // tier 1.
  for (const Case c : {Case{950, 0}, Case{951, 1}, Case{1000, 1}, Case{3, 0}, Case{2, 2}, Case{1, 2}}) {
    const auto& list = lists[static_cast<std::size_t>(c.tier)];
    // Each plate takes two draws, first the rarity and then a place in that tier's list: here the
    // first, the last and the first again. The script must be empty afterwards, so a roll that
    // asked for fewer draws would fail.
    script = {c.p, 0, c.p, static_cast<std::int64_t>(list.size()) - 1, c.p, 0};
    const auto offers = drawCafeOffers(scripted());
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(offers[0], list.front()) << "p " << c.p;
    EXPECT_EQ(offers[1], list.back()) << "p " << c.p;
    EXPECT_EQ(offers[2], offers[0]) << "the same food may fill two plates";
    for (double k : offers) EXPECT_EQ(tierOf(k), c.tier) << "p " << c.p;
  }
}

TEST_F(CafeRoll, AnEmptiedRareListFallsBackOnTheCommonFoods) {
  const auto before = cafeDrawLists(im());
  // The lists are built from InItemPool on each call, so clearing these entries empties the rare
  // list for the roll too. The draws 951 and 1000 would be rare, and the second draw of each pair
  // now picks from the common list.
  for (int k : before[1]) im().InItemPool[static_cast<std::size_t>(k)] = 0;
  const auto common = cafeDrawLists(im())[0];
  script = {951, 0, 951, 1, 1000, 2};
  const auto offers = drawCafeOffers(scripted());
  EXPECT_EQ(offers[0], common[0]);
  EXPECT_EQ(offers[1], common[1]);
  EXPECT_EQ(offers[2], common[2]);
}

TEST_F(CafeRoll, UnderTheBoxChallengeEveryOfferIsACafeBoxOfTheSecondDraw) {
  ASSERT_NE(createNamed(named::CH0Manager, 0, 0, "GAME"), nullptr);
  // Three draws a plate here: the usual rarity and place are still taken, and a second rarity draw
  // picks the box. 950, 951 and 2 fall in the common, rare and ultra ranges.
  script = {500, 0, 950, 500, 0, 951, 500, 0, 2};
  const auto offers = drawCafeOffers(scripted());
  EXPECT_EQ(offers, (std::array<double, 3>{kCafeBoxCommon, kCafeBoxRare, kCafeBoxUltra}));
}

TEST_F(CafeRoll, APermanentlyUpgradedFoodIsOfferedUpgraded) {
  const double up = im().ItemPair[static_cast<std::size_t>(kStrawberry)];
  EXPECT_EQ(PermaUpgrCafe(kStrawberry), kStrawberry) << "flag off";
  im().PermaUpgrade[static_cast<std::size_t>(kStrawberry)] = 1;
  EXPECT_EQ(PermaUpgrCafe(kStrawberry), up);
  EXPECT_EQ(PermaUpgrCafe(up), up) << "an upgraded kind stays itself";
  const auto common = cafeDrawLists(im())[0];
  // The draw lists keep the plain kind even while its flag is set; the upgrade is swapped in after
  // the draw. If the food were absent, the position would equal the list's size, which the next
  // check catches.
  const auto at = std::find(common.begin(), common.end(), static_cast<int>(kStrawberry)) - common.begin();
  ASSERT_LT(static_cast<std::size_t>(at), common.size());
  // The third plate must get another food, so it takes place 1 if the strawberry is at 0 and place
  // 0 otherwise.
  script = {500, at, 500, at, 500, at == 0 ? 1 : 0};
  const auto offers = drawCafeOffers(scripted());
  EXPECT_EQ(offers[0], up);
  EXPECT_EQ(offers[1], up);
  EXPECT_NE(offers[2], up);
}

TEST_F(CafeRoll, TheNoodlesNameWhatTheyWouldReplayAtTheirOwnLevel) {
  const double up = im().ItemPair[static_cast<std::size_t>(kStrawberry)];
  const std::string base = name(kStrawberry), rich = name(up);
  ASSERT_EQ(rich, base + "+");
  const std::string noodle = name(kNoodle);
  const std::string invalid = Text("noodle_invalid");
  struct Case {
    const char* what;
    double r, disp, dispId;
    std::string plain, upgraded;  // what each noodle names
    std::string notPlain;
  };
  // The first number is the food a noodle would replay, the other two describe what was eaten
  // last, which may itself be a noodle. So a noodle after the strawberry reads as the noodle's
  // name with the strawberry in parentheses, both at the level of the noodle being described. The
  // last column must not appear in the plain noodle's text.
  const Case cases[] = {
      {"nothing eaten", -1, -1, -1, invalid, invalid, "\""},
      {"the upgraded strawberry", up, up, up, "\"" + base + "\"", "\"" + rich + "\"", "("},
      {"the strawberry", kStrawberry, kStrawberry, kStrawberry, "\"" + base + "\"", "\"" + rich + "\"", "("},
      {"a noodle after the strawberry", kStrawberry, kNoodle, kNoodle, "\"" + noodle + "\" (" + base + ")",
       "\"" + noodle + "+\" (" + rich + ")", "++"},
      {"a noodle with nothing before", -1, kNoodleUp, kNoodleUp, "\"" + noodle + "\" (" + invalid + ")",
       "\"" + noodle + "+\" (" + invalid + ")", "++"},
  };
  for (const Case& c : cases) {
    im().RecentEatenFood = c.r;
    im().RecentEatenFoodDisp = c.disp < 0 ? std::string() : im().ItemID[static_cast<std::size_t>(c.disp)];
    im().RecentEatenFoodDispID = c.dispId;
    // Markup aside, the text reads as the player sees it.
    auto plainText = [](std::string s) {
      std::string out;
      bool tag = false;
      // Order matters: an opening bracket raises the flag before the copy and a closing one lowers
      // it after, so both brackets are dropped with what they enclose. "[c]ab[/c]" becomes "ab".
      for (char ch : s) {
        if (ch == '[') tag = true;
        if (!tag) out += ch;
        if (ch == ']') tag = false;
      }
      return out;
    };
    const std::string a = plainText(noodleDesc(kNoodle)), b = plainText(noodleDesc(kNoodleUp));
    EXPECT_NE(a.find(c.plain), std::string::npos) << c.what << ": " << a;
    EXPECT_NE(b.find(c.upgraded), std::string::npos) << c.what << ": " << b;
    EXPECT_EQ(a.find(c.notPlain), std::string::npos) << c.what << ": " << a;
    // Searching backwards from position 0 can only match at the start, so 0 means the text begins
    // with the trigger line.
    EXPECT_EQ(a.rfind(im().ItemTrigText[static_cast<std::size_t>(kNoodle)], 0), 0u) << c.what;
  }
}

}  // namespace
}  // namespace glorp::test
