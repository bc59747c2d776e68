// The shop's roll as the opening and the reroll make it: tiers against the odds, the round's
// band of weights, the modifiers' squid and mystery boxes, the round-6 help, the empty-list
// fallback, and the tables the modifiers edit when they are made. Draws are scripted.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "modes/challenges.h"
#include "modes/supervisors.h"
#include "platform/log.h"
#include "platform/world.h"
#include "shop/offer_cells.h"
#include "shop/shop_screen.h"
#include "shop/venue_open.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

// Kinds of a small catalogue laid over the real one: three commons whose weights differ by
// band, one rare, one ultra rare.
constexpr int kEarlyA = 1, kEarlyB = 2, kMid = 3, kEnd = 4, kRare = 5, kUltra = 6;

struct Scripted {
  std::vector<std::int64_t> answers;
  std::size_t next = 0;
  std::vector<std::pair<std::int64_t, std::int64_t>> asked;
  ShopDraw draw() {
    return [this](std::int64_t lo, std::int64_t hi) {
      asked.emplace_back(lo, hi);
      const std::int64_t v = next < answers.size() ? answers[next++] : lo;
      EXPECT_TRUE(v >= lo && v <= hi) << v << " outside " << lo << ".." << hi;
      return v;
    };
  }
};

// A board room whose catalogue offers only the small set above.
struct SmallShop {
  Harness h{{.room = "Roo_Main", .seed = 5, .draw = false, .bootFirst = true}};
  ItemMGMT* im = nullptr;

  SmallShop() {
    EXPECT_TRUE(h.stepUntil([&] { return h.world().roomStarted() && h.first<ItemMGMT>() && lvl(); }, 300));
    im = h.first<ItemMGMT>();
    for (double& p : im->InItemPool) p = 0;
    kind(kEarlyA, 0, {2, 0, 0});
    kind(kEarlyB, 0, {1, 0, 0});
    kind(kMid, 0, {0, 1, 0});
    kind(kEnd, 0, {0, 0, 1});
    kind(kRare, 1, {1, 1, 1});
    kind(kUltra, 2, {1, 1, 1});
  }
  void kind(int k, double tier, std::array<double, 3> w, double pool = 1) {
    const auto i = static_cast<std::size_t>(k);
    im->ItemTier[i] = tier;
    im->InItemPool[i] = pool;
    im->OddsWeightEarly[i] = w[0];
    im->OddsWeightMid[i] = w[1];
    im->OddsWeightEnd[i] = w[2];
  }
  // The kind one offer gets from the draws, given the same draws four times over.
  double rollOne(const std::vector<std::int64_t>& perOffer) {
    Scripted s;
    for (int i = 0; i < 4; ++i) s.answers.insert(s.answers.end(), perOffer.begin(), perOffer.end());
    const auto offers = drawShopOffers(s.draw());
    EXPECT_EQ(s.next, s.answers.size()) << "draws left unused";
    for (double o : offers) EXPECT_EQ(o, offers[0]);
    return offers[0];
  }
};

struct Roll : ::testing::Test {
  std::unique_ptr<SmallShop> shop = std::make_unique<SmallShop>();
  Harness& h = shop->h;
  ItemMGMT*& im = shop->im;
  void kind(int k, double tier, std::array<double, 3> w, double pool = 1) { shop->kind(k, tier, w, pool); }
  double rollOne(const std::vector<std::int64_t>& perOffer) { return shop->rollOne(perOffer); }
};

TEST(RollTable, TiersBandsAndModifiersPickTheKindTheDrawsName) {
  struct Case {
    const char* what;
    double round;
    const char* modifier;  // created before the roll, "" for none
    std::vector<std::int64_t> draws;
    double kind;
  };
  const Case cases[] = {
      // The early band lists A twice and B once: the index picks among the copies.
      {"round 10, early band", 10, "", {500, 1}, kEarlyA},
      {"round 10, early band, last copy", 10, "", {500, 2}, kEarlyB},
      {"round 11, middle band", 11, "", {500, 0}, kMid},
      {"round 50, middle band", 50, "", {500, 0}, kMid},
      {"round 51, late band", 51, "", {500, 0}, kEnd},
      {"endless round, late band", 120, "", {500, 0}, kEnd},
      {"p 950 is common", 5, "", {950, 0}, kEarlyA},
      {"p 951 is rare", 5, "", {951, 0}, kRare},
      {"p 2 is ultra rare", 5, "", {2, 0}, kUltra},
      {"p 3 is common", 5, "", {3, 0}, kEarlyA},
      {"supervisor 2: p 6 is ultra rare", 5, "SV2Manager", {6, 0}, kUltra},
      {"supervisor 2: p 901 is rare", 5, "SV2Manager", {901, 0}, kRare},
      {"supervisor 2: p 900 is common", 5, "SV2Manager", {900, 0}, kEarlyA},
      {"challenge 3: p 1 is common", 5, "CH3Manager", {1, 0}, kEarlyA},
      {"challenge 3: p 1000 is common", 5, "CH3Manager", {1000, 0}, kEarlyA},
      {"supervisor 1: the squid, 1 in 7", 5, "SV1Manager", {500, 0, 1}, 31},
      {"supervisor 1: no squid", 5, "SV1Manager", {500, 0, 7}, kEarlyA},
      {"challenge 0: ultra-rare box", 5, "CH0Manager", {500, 0, 2, 5}, 143},
      {"challenge 0: duplicate box", 5, "CH0Manager", {500, 0, 3, 1}, 142},
      {"challenge 0: common box", 5, "CH0Manager", {500, 0, 950, 2}, 62},
      {"challenge 0: rare box", 5, "CH0Manager", {500, 0, 951}, 139},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SmallShop shop;
    CurrentRnd = c.round;
    if (*c.modifier) rt().create(*ClassInfo::byName(c.modifier), 0, 0, "GAME");
    EXPECT_EQ(shop.rollOne(c.draws), c.kind);
  }
}

TEST_F(Roll, EachOfferDrawsInOneOrderAndRange) {
  rt().create<SV1Manager>(0, 0, "GAME");
  rt().create<CH0Manager>(0, 0, "GAME");
  CurrentRnd = 5;
  Scripted s;
  for (int i = 0; i < 4; ++i) s.answers.insert(s.answers.end(), {500, 0, 7, 951});
  drawShopOffers(s.draw());
  ASSERT_EQ(s.asked.size(), 16u) << "four draws for each of the four offers";
  using R = std::pair<std::int64_t, std::int64_t>;
  for (std::size_t i = 0; i < 16; i += 4) {
    EXPECT_EQ(s.asked[i], R(1, 1000));     // the tier
    // The entry: A's two copies, B's one and the five of kind 39, which supervisor 1 adds.
    EXPECT_EQ(s.asked[i + 1], R(0, 2 + im->OddsWeightEarly[39]));
    EXPECT_EQ(s.asked[i + 2], R(1, 7));    // the squid
    EXPECT_EQ(s.asked[i + 3], R(1, 1000)); // the box
  }
}

TEST_F(Roll, AnEmptyRarerListFallsBackToTheCommonOneAndNoListLeavesTheCellEmpty) {
  CurrentRnd = 5;
  kind(kRare, 1, {0, 0, 0});
  EXPECT_EQ(rollOne({951, 0}), kEarlyA);
  kind(kUltra, 2, {1, 1, 1}, 0);
  EXPECT_EQ(rollOne({1, 2}), kEarlyB);

  for (double& p : im->InItemPool) p = 0;
  clearRecentLog();
  Scripted s;
  s.answers = {500, 951, 2, 3};
  const auto offers = drawShopOffers(s.draw());
  for (double o : offers) EXPECT_EQ(o, -1);
  EXPECT_EQ(s.asked.size(), 4u) << "no entry to draw";
  int lines = 0;
  for (const std::string& l : recentLog()) lines += l.find("no kind to offer") != std::string::npos;
  EXPECT_EQ(lines, 4);

  // The opening makes no cell where nothing was drawn.
  GiveItem(-1);
  EXPECT_TRUE(shopSequenceOpen());
  EXPECT_EQ(h.count("ItemOfferCell"), 0);
  EXPECT_EQ(ItemCellBought(1), 1);
}

// In round 6 with at most 6 money and nothing at 5 or less on offer, the opening puts one
// pooled kind of price 5 or less into one cell, whatever its weight; otherwise nothing.
TEST_F(Roll, TheRoundSixHelpPutsOneCheapKindOnOffer) {
  for (double& p : im->InItemPool) p = 0;
  constexpr int kDear = 10, kCheap = 11;
  kind(kDear, 0, {1, 1, 1});
  im->ItemPrice[kDear] = 7;
  kind(kCheap, 0, {0, 0, 0});
  im->ItemPrice[kCheap] = 5;
  struct Case {
    double round, money;
    int cheapOffers;
  };
  for (const Case c : {Case{6, 6, 1}, Case{6, 0, 1}, Case{6, 7, 0}, Case{5, 6, 0}, Case{7, 3, 0}}) {
    SCOPED_TRACE("round " + std::to_string(c.round) + ", money " + std::to_string(c.money));
    CurrentRnd = c.round;
    Money = c.money;
    GiveItem(-1);
    int cheap = 0;
    for (double o : {im->ItemOfferId1, im->ItemOfferId2, im->ItemOfferId3, im->ItemOfferId5}) cheap += o == kCheap;
    EXPECT_EQ(cheap, c.cheapOffers);
    // The next opening needs a closed shop.
    for (Entity* e : h.all("ItemOfferCell")) e->destroy();
    for (Entity* e : h.all("RerollBtn")) e->destroy();
    im->InItemSeq = 0;
    PauseGame = 0;
  }
  // With a cheap kind already rolled the help stays out.
  std::array<double, 4> offers = {kDear, kCheap, kDear, kDear};
  CurrentRnd = 6;
  Money = 6;
  Scripted s;
  applyRoundSixRule(offers, s.draw());
  EXPECT_TRUE(s.asked.empty());
}

TEST_F(Roll, TheOpeningDoesNothingWhileTheGameIsPaused) {
  PauseGame = 1;
  const double seed = GameSeed;
  GiveItem(-1);
  EXPECT_EQ(GameSeed, seed);
  EXPECT_FALSE(shopSequenceOpen());
  EXPECT_EQ(h.count("ItemOfferCell"), 0);
  EXPECT_EQ(h.count("ShopSeqBG"), 0);
  PauseGame = 0;
  GiveItem(-1);
  EXPECT_EQ(GameSeed, seed + 1);
  EXPECT_TRUE(shopSequenceOpen());
}

// What each modifier changes in the tables when it is made.
TEST(ModifierTables, EachModifierEditsItsRowsWhenMade) {
  struct Case {
    const char* cls;
    std::function<void(const ItemMGMT&, const LvlMGMT&)> check;
  };
  auto pool = [](const ItemMGMT& im, int k) { return im.InItemPool[static_cast<std::size_t>(k)]; };
  const Case cases[] = {
      {"SV1Manager", [&](const ItemMGMT& im, const LvlMGMT&) {
         EXPECT_EQ(im.ItemPrice[31], 5);
         EXPECT_EQ(pool(im, 39), 1);
       }},
      {"SV2Manager", [](const ItemMGMT&, const LvlMGMT& l) {
         EXPECT_EQ(l.ComnOdds, 900);
         EXPECT_EQ(l.RareOdds, 100);
         EXPECT_EQ(l.UltraRareOdds, 6);
       }},
      {"SV8Manager", [&](const ItemMGMT& im, const LvlMGMT&) {
         for (int k : {6, 15, 27, 34, 42, 43, 47, 49, 51, 54, 58, 60, 66, 151}) EXPECT_EQ(pool(im, k), 4) << k;
       }},
      {"SV9Manager", [&](const ItemMGMT& im, const LvlMGMT& l) {
         EXPECT_EQ(Money, 200);
         EXPECT_EQ(l.MaxMoney, 200);
         for (int k : {7, 36, 38}) EXPECT_EQ(pool(im, k), 0) << k;
         for (std::size_t k = 0; k < im.ItemLevel.size(); ++k)
           EXPECT_EQ(im.OddsWeightMid[k], im.ItemLevel[k] == 1 ? 5 : 0) << k;
       }},
      {"CH0Manager", [&](const ItemMGMT& im, const LvlMGMT&) { EXPECT_EQ(pool(im, 129), 0); }},
      {"CH1Manager", [&](const ItemMGMT& im, const LvlMGMT&) {
         for (int k : {50, 136, 146}) EXPECT_EQ(pool(im, k), 0) << k;
       }},
      {"CH2Manager", [](const ItemMGMT& im, const LvlMGMT& l) {
         EXPECT_EQ(l.MaxMoney, 10);
         for (double p : im.ItemPrice) EXPECT_LE(p, 10);
       }},
      {"CH3Manager", [&](const ItemMGMT& im, const LvlMGMT& l) {
         EXPECT_EQ(l.ComnOdds, 1000);
         EXPECT_EQ(l.RareOdds, 0);
         EXPECT_EQ(l.UltraRareOdds, 0);
         for (std::size_t k = 0; k < im.ItemTier.size(); ++k) {
           if (im.ItemTier[k] == 1 || im.ItemTier[k] == 2) {
             EXPECT_EQ(im.InItemPool[k], 0) << k;
           }
         }
         for (int k : {46, 137, 138, 148}) EXPECT_NE(pool(im, k), 3) << k;
       }},
      {"CH5Manager", [&](const ItemMGMT& im, const LvlMGMT&) {
         EXPECT_NE(pool(im, 136), 3);
         EXPECT_EQ(pool(im, 147), 3);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Harness h{{.room = "Roo_Main", .seed = 5, .draw = false, .bootFirst = true}};
    ASSERT_TRUE(h.stepUntil([&] { return h.world().roomStarted() && h.first<ItemMGMT>() && lvl(); }, 300));
    rt().create(*ClassInfo::byName(c.cls), 0, 0, "GAME");
    c.check(*h.first<ItemMGMT>(), *lvl());
  }
}

}  // namespace
}  // namespace glorp
