// The reroll button: its budget per visit, the refusal, the cooldown and what a reroll
// replaces.
#include <set>

#include "buttons_fixture.h"
#include "core/localisation.h"
#include "platform/world.h"

namespace glorp::test {
namespace {

using Reroll = ShopButtons;

// Returns ids rather than pointers, so a set taken before a release can still be compared after
// cells have been replaced.
std::set<Id> cellIds() {
  std::set<Id> ids;
  for (Entity* e : rt().all(ItemOfferCell::classInfo()))
    if (e->cls().is(ItemOfferCell::classInfo())) ids.insert(e->id());
  return ids;
}

// Budget as the visit left it, presses, and what they did.
struct BudgetCase {
  const char* what;
  double stored;  // RerollInfoGlorpMart when the button is made
  bool god;
  int presses;
  // A press that does not reroll must quack, so the loop expects presses minus rerolls quacks. In
  // the first case the budget starts at 1: the first press advances the seed, the second quacks,
  // and 0 is left.
  int rerolls;           // seed advances
  double left;           // the budget afterwards
  int lastFrame;         // picture once the cooldown is over
};

TEST_F(Reroll, BudgetPerVisitRefusalAndGodMode) {
  const BudgetCase cases[] = {
      {"a fresh visit has one", -1, false, 2, 1, 0, RerollBtn::kRefused},
      {"a kept budget of two", 2, false, 2, 2, 0, RerollBtn::kRefused},
      {"three left shows three or more", 3, false, 0, 0, 3, RerollBtn::kMany},
      {"nothing left refuses at once", 0, false, 1, 0, 0, RerollBtn::kRefused},
      {"god mode spends nothing", -1, true, 3, 3, 1, RerollBtn::kOne},
  };
  for (const BudgetCase& c : cases) {
    SCOPED_TRACE(c.what);
    // The fixture is already set up when the body starts, so each case drops that board and boots
    // a new one. References into the old board end here.
    TearDown();
    SetUp();
    openShop();
    // Must be set before the button is made, because creating the button reads it: -1 is replaced
    // by BaseRerolls, and another value, even 0, is kept as this visit's budget.
    im().RerollInfoGlorpMart = c.stored;
    setGodMode(c.god);
    for (int n : {1, 2, 3, 5}) cell(n, 0);
    auto& b = button<RerollBtn>(1132, 866);
    EXPECT_EQ(im().RerollInfoGlorpMart, c.stored == -1 ? im().BaseRerolls : c.stored);
    const double seed = GameSeed;
    int quacks = 0, saves = autosaves;
    for (int i = 0; i < c.presses; ++i) {
      releaseOn(b);
      quacks += h->played("snd_Quack");
      // Eleven frames outlast the cooldown, so the next press is judged by the budget alone.
      h->step(11);
    }
    EXPECT_EQ(GameSeed - seed, c.rerolls);
    EXPECT_EQ(autosaves - saves, c.rerolls);
    EXPECT_EQ(quacks, c.presses - c.rerolls);
    EXPECT_EQ(b.RerollLimit, c.left);
    // With god mode on, only the button's own limit is compared, not the stored budget.
    if (!c.god) { EXPECT_EQ(im().RerollInfoGlorpMart, c.left); }
    // The pointer leaves the button first, so that pointing at it cannot affect the picture read
    // below.
    h->mouse(100, 100);
    h->step();
    EXPECT_EQ(static_cast<int>(b.imageIndex), c.lastFrame);
  }
}

TEST_F(Reroll, AReleaseDuringTheFadeOnlyPressesTheButton) {
  openShop(false);
  im().RerollInfoGlorpMart = 2;
  for (int n : {1, 2, 3, 5}) cell(n, 0);
  auto& b = button<RerollBtn>(1132, 866);
  const std::set<Id> before = cellIds();
  const double seed = GameSeed;
  releaseOn(b);  // 3 frames into the 15-frame fade
  EXPECT_LT(b.alpha, 1);
  EXPECT_EQ(GameSeed, seed);
  EXPECT_EQ(b.RerollLimit, 2);
  EXPECT_EQ(cellIds(), before);
  EXPECT_EQ(static_cast<int>(b.imageIndex), RerollBtn::kPressed);
  // The pressed picture still stands 9 frames after the release and is gone 2 frames later.
  h->step(9);
  EXPECT_EQ(static_cast<int>(b.imageIndex), RerollBtn::kPressed);
  h->step(2);
  EXPECT_NE(static_cast<int>(b.imageIndex), RerollBtn::kPressed);
  // Once the fade is over the same budget rerolls.
  h->step(5);
  releaseOn(b);
  EXPECT_EQ(GameSeed, seed + 1);
  // A second release inside the cooldown does nothing, not even a quack.
  h->step(2);
  // One of the two rerolls is still left here, so it is the cooldown and not an empty budget that
  // stops this release.
  releaseOn(b);
  EXPECT_EQ(h->played("snd_Quack"), 0);
  EXPECT_EQ(GameSeed, seed + 1);
}

TEST_F(Reroll, AFrozenOfferKeepsItsCellAndABoughtOneIsRefilled) {
  openShop();
  im().RerollInfoGlorpMart = 5;
  ItemOfferCell& c1 = cell(1, 0);
  ItemOfferCell& frozen = cell(2, 3);
  cell(5, 0);  // cell 3 was bought
  im().ItemOfferId2 = 3;
  freezeOfferCell(frozen, false);
  // Ids are copied now because the first reroll replaces c1, whose reference must not be used
  // after that. The frozen cell survives, so its reference is read again at the end.
  const Id frozenId = frozen.id(), c1Id = c1.id();
  auto& b = button<RerollBtn>(1132, 866);
  // Three rerolls out of a budget of five, so none is refused.
  for (int i = 0; i < 3; ++i) {
    releaseOn(b);
    h->step(11);
  }
  std::set<double> numbers;
  for (Entity* e : rt().all(ItemOfferCell::classInfo())) {
    auto* c = e->as<ItemOfferCell>();
    numbers.insert(c->ItemSlotNum);
    if (c->ItemSlotNum == 2) {
      EXPECT_EQ(c->id(), frozenId);
    } else {
      EXPECT_NE(c->id(), c1Id);
      EXPECT_EQ(c->IOCReveal, 1) << "a refilled offer is revealed in turn";
    }
  }
  EXPECT_EQ(numbers, (std::set<double>{1, 2, 3, 5}));
  // The set of numbers would hide two cells sharing a slot; four ids for four numbers rule that
  // out.
  EXPECT_EQ(cellIds().size(), 4u) << "each reroll replaces the cells it made";
  for (Entity* e : rt().all(ItemOfferCell::classInfo())) {
    auto* c = e->as<ItemOfferCell>();
    // Slot numbers skip 4, so cell 5 has its home at index 4, while cells 1 to 3 use their own
    // number.
    const std::size_t i = c->ItemSlotNum == 5 ? 4 : static_cast<std::size_t>(c->ItemSlotNum);
    EXPECT_EQ(c->x, im().IOCXCoord[i]);
    EXPECT_EQ(c->y, im().IOCYCoord[i]);
  }
  EXPECT_EQ(frozen.OfferFrozen, 1);
  EXPECT_EQ(im().ItemOfferId2, 3);
  EXPECT_EQ(rt().count<FrozenItem>(), 1);
}

TEST_F(Reroll, LabelFollowsTheBudget) {
  openShop();
  auto& b = button<RerollBtn>(1132, 866);
  h->step();
  EXPECT_TRUE(h->drewText(Text("btn_reroll")));
  // Setting the limit directly is enough, as the label follows it on the next drawn frame.
  b.RerollLimit = 2;
  h->step();
  EXPECT_TRUE(h->drewText(TextWithArgs("btn_reroll_ext", {TextArg(2)})));
}

// Whatever the budget and the language, the label stays between the turning arrows on the
// left of the face and the pips on its right.
TEST_F(Reroll, TheLabelStaysBetweenTheArrowsAndThePipsInEveryLanguage) {
  openShop();
  auto& b = button<RerollBtn>(1132, 866);
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    // The language changes before the expected label is built, so the test and the button take
    // their text from the same language.
    Translation(lang);
    InitTranslations();
    for (double left : {1.0, 3.0, 12.0}) {
      SCOPED_TRACE(::testing::Message() << "language " << lang << ", " << left << " left");
      b.RerollLimit = left;
      h->step();
      // Same rule as the button: one or fewer left gives the plain label, more gives the one with
      // the count. Twelve tries a two-digit count.
      const std::string label = left <= 1 ? Text("btn_reroll") : TextWithArgs("btn_reroll_ext", {TextArg(left)});
      const std::vector<const DrawRecord*> drawn = h->drawsNamed(label);
      ASSERT_FALSE(drawn.empty());
      const Box box = drawnTextBox(*drawn.back());
      // With the centre at 1132 the label must lie within 1064 to 1228, which leaves 6 px to the
      // arrows ending at 1058 and 4 px to the pips starting at 1232.
      EXPECT_GE(box.left, b.x - 68) << "the arrows end 74 px left of the centre";
      EXPECT_LE(box.right, b.x + 96) << "the pips start 100 px right of it";
    }
  }
  // TearDown does not restore the language, so it is reset here for the tests that follow.
  ResetLocalisation();
}

}  // namespace
}  // namespace glorp::test
