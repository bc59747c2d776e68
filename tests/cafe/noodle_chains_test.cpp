// Meals in a row: the noodles replaying the last food at their own level, the permanent
// upgrades the upgraded jelly makes for every later offer, the cafe's boxes eaten as a food
// of their tier, and foods given what no food is.
#include <functional>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "food_fixture.h"
#include "platform/log.h"

namespace glorp::test {
namespace {

struct Chain {
  const char* name;
  std::function<void(CafeTable&)> in;
  std::vector<int> meals;  // eaten in order, the last one checked
  const char* key;         // the last meal's line (nullptr: none)
  std::vector<TextArg> args;
  const char* sound;
  int autosaves;  // asked for by the last meal
  double eaten, shownId;  // RecentEatenFood, RecentEatenFoodDispID after it
  std::function<void(CafeTable&)> out;
};

// Keeps only `kind` among the cafe's foods of its tier.
void onlyOfItsTier(CafeTable& t, int kind) {
  ItemMGMT& im = t.im();
  const double tier = im.ItemTier[static_cast<std::size_t>(kind)];
  for (std::size_t k = 0; k < im.InItemPool.size(); ++k)
    if (im.InItemPool[k] == 3 && im.ItemTier[k] == tier && static_cast<int>(k) != kind) im.InItemPool[k] = 0;
}

const std::vector<Chain>& chains() {
  static const std::vector<Chain> c = {
      {"upgraded noodle after a strawberry runs the upgraded strawberry", [](CafeTable&) {}, {7, 153},
       "food_eat_confirm2_plural", {4}, "snd_UpgrFoodEffect", 2, 154, 153,
       [](CafeTable& t) {
         EXPECT_EQ(t.l().StrawberryEaten, 2);
         EXPECT_EQ(t.coins(), 1 + 4);
       }},
      {"a plain noodle after that runs the plain strawberry again", [](CafeTable&) {}, {7, 153, 1},
       "food_eat_confirm2_plural", {3}, "snd_FoodEffect", 2, 7, 1,
       [](CafeTable& t) { EXPECT_EQ(t.l().StrawberryEaten, 3); }},
      {"a noodle after an upgraded food runs its base form", [](CafeTable&) { Lives = 3; }, {158, 1},
       "food_eat_confirm9_plural", {3}, "snd_FoodEffect", 2, 36, 1, [](CafeTable&) {}},
      {"noodle after noodle still replays the food behind them", [](CafeTable& t) { t.l().JumbleCharges = 1; },
       {146, 1, 1}, "food_eat_confirm15", {"\""}, "snd_FoodEffect", 2, 146, 1,
       [](CafeTable& t) { EXPECT_EQ(t.l().JumbleCharges, 4); }},
      {"an upgraded noodle with nothing eaten keeps the money and says nothing", [](CafeTable&) { Money = 2; }, {153},
       nullptr, {}, "snd_UpgrFoodEffect", 1, -1, 153, [](CafeTable&) { EXPECT_EQ(Money, 2); }},
      {"a noodle after a kidney bean refills the noodle's own plate",
       [](CafeTable& t) {
         t.cafe().RecentlyBoughtSlot = 1;
         onlyOfItsTier(t, 13);
       },
       {46, 1}, "food_eat_confirm5", {}, "snd_FoodEffect", 2, 46, 1,
       [](CafeTable& t) {
         // The bean filled plate 1; the noodle was then paid for from plate 3.
         EXPECT_EQ(t.offers(), (std::vector<double>{13, -1, 13}));
       }},

      // ---- upgraded for good ----
      {"upgraded jelly: later refills of that food come upgraded",
       [](CafeTable& t) {
         onlyOfItsTier(t, 13);
         t.offer(1, 13);
       },
       {165, 46}, "food_eat_confirm5", {}, "snd_FoodEffect", 1, 46, 46,
       [](CafeTable& t) {
         EXPECT_EQ(t.im().PermaUpgrade[13], 1);
         EXPECT_EQ(t.offers()[2], 155) << "the bean's refill is the upgraded tart lard";
         EXPECT_EQ(PermaUpgrCafe(13), 155);
         EXPECT_EQ(PermaUpgrCafe(155), 155);
         EXPECT_EQ(PermaUpgrCafe(7), 7);
       }},
      {"upgraded jelly on an upgraded offer flags its base form",
       [](CafeTable& t) {
         onlyOfItsTier(t, 13);
         t.offer(1, 155);
       },
       {165, 46}, "food_eat_confirm5", {}, "snd_FoodEffect", 1, 46, 46,
       [](CafeTable& t) { EXPECT_EQ(t.offers(), (std::vector<double>{155, -1, 155})); }},

      // ---- the cafe's boxes ----
      {"a rare box is eaten as a rare cafe food", [](CafeTable& t) { onlyOfItsTier(t, 137); }, {141},
       "food_eat_confirm12_valid", {}, "snd_FoodEffect", 1, 137, 137,
       [](CafeTable& t) { EXPECT_EQ(t.l().ComnOdds, 940); }},
      {"an ultra-rare box with no ultra-rare food left eats a common one",
       [](CafeTable& t) {
         ItemMGMT& im = t.im();
         for (std::size_t k = 0; k < im.InItemPool.size(); ++k)
           if (im.InItemPool[k] == 3 && im.ItemTier[k] == 2) im.InItemPool[k] = 0;
         onlyOfItsTier(t, 36);
         Lives = 2;
       },
       {145}, "food_eat_confirm9_plural", {2}, "snd_FoodEffect", 1, 36, 36,
       [](CafeTable& t) { EXPECT_EQ(t.coins(), 2); }},
  };
  return c;
}

TEST_F(CafeTable, NoodlesReplayAndJelliesUpgradeForGood) {
  for (const Chain& chain : chains()) {
    SCOPED_TRACE(chain.name);
    boot(false);
    chain.in(*this);
    for (int food : chain.meals) {
      // Each meal is paid for from plate 3, unless the setup chose another plate.
      eat(food);
      cafe().RecentlyBoughtSlot = 3;
    }
    if (chain.key) {
      EXPECT_EQ(bubbles().back(), TextWithArgs(chain.key, chain.args));
      EXPECT_EQ(pitchesOf(chain.sound).size(), 1u);
    } else {
      EXPECT_TRUE(pitchesOf(chain.sound).empty());
    }
    EXPECT_EQ(autosaves, chain.autosaves);
    EXPECT_EQ(im().RecentEatenFood, chain.eaten);
    EXPECT_EQ(im().RecentEatenFoodDispID, chain.shownId);
    EXPECT_EQ(im().RecentEatenFoodDisp, im().ItemID[static_cast<std::size_t>(chain.shownId)]);
    chain.out(*this);
  }
}

// A kind outside the catalogue, or of the other table, changes nothing: no line, no record,
// a log line; the autosave is still asked for.
TEST_F(CafeTable, AKindThatIsNoFoodOfTheTableChangesNothing) {
  struct Bad {
    int kind;
    bool upgraded;
  };
  for (const Bad bad : {Bad{-3, false}, Bad{500, true}, Bad{0, false}, Bad{153, false}, Bad{7, true}}) {
    SCOPED_TRACE(bad.kind);
    boot(false);
    const double money = Money;
    clearRecentLog();
    autosaves = 0;
    if (bad.upgraded)
      UpgrFoodEffect(bad.kind);
    else
      FoodEffect(bad.kind);
    EXPECT_EQ(autosaves, 1);
    EXPECT_TRUE(bubbles().empty());
    EXPECT_EQ(im().RecentEatenFood, -1);
    EXPECT_EQ(im().RecentEatenFoodDispID, -1);
    EXPECT_EQ(Money, money);
    EXPECT_EQ(coins(), 0);
    EXPECT_FALSE(recentLog().empty());
  }
}

}  // namespace
}  // namespace glorp::test
