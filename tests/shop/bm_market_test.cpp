// The black market opened on the real board: its draw under the modifiers that edit its
// pool, the too-small pool, the staggered cells, the one reroll, the merge boxes over every
// owned copy, leaving by done, and the aura's states.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "modes/challenges.h"
#include "modes/supervisors.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "shop/bm_fixture.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"

namespace glorp::test {
namespace {

using Kinds = std::vector<double>;

struct Market : MarketBoard {
  // Opens the market as the door does and waits until it takes choices.
  void open() {
    ASSERT_EQ(PauseGame, 0);
    GiveItemBM(-1);
    ASSERT_TRUE(rt().exists<BlackMarketMGMT>());
    ASSERT_TRUE(marketReady());
  }
  Kinds offers() {
    const BlackMarketMGMT& bm = *rt().first<BlackMarketMGMT>();
    return {bm.BMItemOfferId1, bm.BMItemOfferId2, bm.BMItemOfferId3};
  }
  double pool(double kind) { return im().InItemPool[static_cast<std::size_t>(kind)]; }
  double tier(double kind) { return im().ItemTier[static_cast<std::size_t>(kind)]; }
  void emptySlots() {
    for (Entity* e : rt().all(ItemParent::classInfo())) e->destroy();
    for (int s = 1; s <= kItemSlots; ++s) {
      im().Item[static_cast<std::size_t>(s)] = -1;
      im().ItemInst[static_cast<std::size_t>(s)] = kNone;
    }
  }
};

// The draw with each modifier that edits the market's pool, many times over: three
// distinct pooled kinds of the allowed tiers (the market's two boxes under challenge 0),
// never a kind the modifier took out, and every listed kind reached in the end.
TEST_F(Market, TheDrawTakesThreeDistinctPooledKindsUnderEachModifier) {
  struct Case {
    const char* modifier;  // nullptr: none
    std::size_t commons, rares;
    double takenOut;  // a kind the modifier takes out of the market, or -1
    std::function<bool(double kind, double tier)> allowed;
  };
  const auto anyTier = [](double, double t) { return t == 0 || t == 1; };
  const Case cases[] = {
      {nullptr, 8, 6, -1, anyTier},
      {"CH0Manager", 8, 6, -1, [](double k, double) { return k == 63 || k == 140; }},
      {"CH3Manager", 8, 0, -1, [](double, double t) { return t == 0; }},
      {"SV7Manager", 7, 6, 60, anyTier},
      {"SV8Manager", 8, 6, -1, anyTier},
      {"CH7Manager", 8, 5, 49, anyTier},
      {"CH8Manager", 8, 4, 54, anyTier},  // 54 and 151 leave the market
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.modifier ? c.modifier : "no modifier");
    boot(false);
    if (c.modifier) rt().create(*ClassInfo::byName(c.modifier), 0, 0, "GAME");
    const BMPool p = blackMarketPool(im());
    EXPECT_EQ(p.common.size(), c.commons);
    EXPECT_EQ(p.rare.size(), c.rares);
    const bool boxes = c.modifier && std::string(c.modifier) == "CH0Manager";
    std::set<double> seen;
    for (int roll = 0; roll < 400; ++roll) {
      const auto offers = drawBlackMarketOffers(p);
      for (double k : offers) {
        ASSERT_TRUE(im().validKind(k)) << k;
        EXPECT_TRUE(c.allowed(k, tier(k))) << k;
        EXPECT_NE(k, c.takenOut);
        if (!boxes) {
          EXPECT_TRUE(pool(k) == 2 || pool(k) == 4) << k;
        }
        seen.insert(k);
      }
      if (!boxes) {
        EXPECT_NE(offers[0], offers[1]);
        EXPECT_NE(offers[0], offers[2]);
        EXPECT_NE(offers[1], offers[2]);
      }
    }
    if (boxes) {
      EXPECT_EQ(seen, (std::set<double>{63, 140})) << "both boxes, repeats allowed";
    } else {
      std::size_t listed = p.common.size();
      if (c.modifier == nullptr || std::string(c.modifier) != "CH3Manager") listed += p.rare.size();
      EXPECT_EQ(seen.size(), listed) << "the shuffle reaches every listed kind";
    }
  }
}

// A pool too small for three different kinds fills what it can and leaves the rest empty
// with a log line, rather than drawing for ever; the opening makes only the cells it has.
TEST_F(Market, ATooSmallPoolLeavesTheLastOffersEmpty) {
  const BMPool full = blackMarketPool(im());
  ASSERT_GE(full.common.size(), 2u);
  for (double& p : im().InItemPool)
    if (p == 2 || p == 4) p = 0;
  const double only = full.common[0];
  im().InItemPool[static_cast<std::size_t>(only)] = 2;
  clearRecentLog();
  const auto offers = drawBlackMarketOffers(blackMarketPool(im()));
  EXPECT_EQ(Kinds(offers.begin(), offers.end()), (Kinds{only, -1, -1}));
  int lines = 0;
  for (const std::string& l : recentLog()) lines += l.find("no kind left to offer") != std::string::npos;
  EXPECT_EQ(lines, 2);

  GiveItemBM(-1);
  ASSERT_TRUE(marketReady());
  EXPECT_EQ(h->count("ItemOfferCellBM"), 1);
  EXPECT_EQ(offers, (std::array<double, 3>{only, -1, -1}));
}

// The opening: the board parked, three cells at their places revealed 27, 31 and 35 frames
// after they are made, with no prices; a given kind fills all three; nothing opens over a
// paused game.
TEST_F(Market, TheOpeningRevealsThreeCellsInTurn) {
  PauseGame = 1;
  GiveItemBM(-1);
  EXPECT_FALSE(rt().exists<BlackMarketMGMT>());
  PauseGame = 0;

  GiveItemBM(-1);
  EXPECT_EQ(im().InItemSeq, 1);
  EXPECT_EQ(im().InBMSeq, 1);
  EXPECT_EQ(PauseGame, 1);
  auto cells = marketCells();
  ASSERT_EQ(cells.size(), 3u);
  const double at[3][2] = {{945, 619}, {810, 885}, {1076, 885}};
  std::vector<int> revealedAt(3, -1);
  for (int f = 1; f <= 40; ++f) {
    h->step();
    for (std::size_t i = 0; i < 3; ++i)
      if (revealedAt[i] < 0 && cells[i]->revealed) revealedAt[i] = f;
  }
  EXPECT_EQ(revealedAt, (std::vector<int>{27, 31, 35}));
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(cells[i]->x, at[i][0]);
    EXPECT_EQ(cells[i]->y, at[i][1]);
    EXPECT_EQ(cells[i]->IOCPrice, 0) << "the market's offers are free";
    EXPECT_EQ(cells[i]->OfferHeldItem, offers()[i]);
  }
  EXPECT_EQ(h->count("FakeBMIOC"), 3);
  EXPECT_EQ(h->count("GridCell"), 0);
  EXPECT_FALSE(h->drewText("FREE")) << "no price labels";

  boot(false);
  const double kind = blackMarketPool(im()).rare[0];
  GiveItemBM(kind);
  EXPECT_EQ(offers(), (Kinds{kind, kind, kind}));
}

// One reroll a visit: new distinct offers and an autosave; then the button refuses with a
// quack and changes nothing. Challenge 1 refuses the first press already.
TEST_F(Market, OneRerollThenTheButtonRefuses) {
  open();
  RerollBtnBM& reroll = *rt().first<RerollBtnBM>();
  EXPECT_EQ(reroll.RerollLimit, 1);
  const Id before = marketCells()[0]->id();
  saves.clear();
  releaseOn(*h, reroll);
  EXPECT_EQ(reroll.RerollLimit, 0);
  EXPECT_FALSE(rt().exists(before)) << "the old cells go";
  EXPECT_EQ(saves, (std::vector<bool>{true}));
  const Kinds fresh = offers();
  EXPECT_NE(fresh[0], fresh[1]);
  EXPECT_NE(fresh[1], fresh[2]);
  EXPECT_NE(fresh[0], fresh[2]);
  ASSERT_TRUE(marketReady());
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(marketCells()[i]->OfferHeldItem, fresh[i]);

  h->step(12);
  saves.clear();
  h->mouseOn(reroll);
  h->step();
  h->press();
  h->step();
  h->release();
  h->step();
  EXPECT_EQ(h->played("snd_Quack"), 1);
  EXPECT_EQ(offers(), fresh);
  EXPECT_TRUE(saves.empty());

  boot(false);
  rt().create<CH1Manager>(0, 0, "GAME");
  open();
  const Kinds first = offers();
  releaseOn(*h, *rt().first<RerollBtnBM>());
  EXPECT_EQ(offers(), first);
  EXPECT_EQ(rt().first<RerollBtnBM>()->RerollLimit, 1);
}

// With every slot full and two owned copies of an offer, its drag shows a merge box over
// each copy, once, however long the press is held; dropped on one it merges, for free.
TEST_F(Market, AnOfferMergesOntoAnyOwnedCopy) {
  open();
  ItemOfferCellBM& cell = *marketCells()[1];
  const double kind = cell.OfferHeldItem;
  emptySlots();
  const double other = kind == marketCells()[0]->OfferHeldItem ? marketCells()[2]->OfferHeldItem
                                                                 : marketCells()[0]->OfferHeldItem;
  for (int s : {1, 2, 3, 4}) ASSERT_TRUE(GiveItemToSlot(static_cast<int>(s == 2 || s == 4 ? kind : other), s));
  h->step(2);
  Money = 0;
  h->mouseOn(cell);
  h->step();
  h->press();
  ASSERT_TRUE(h->stepUntil([&] { return h->count("IOCDnd") > 0; }, 6));
  h->step(20);
  EXPECT_EQ(h->count("MergeBox"), 2);
  EXPECT_EQ(h->count("ItemSlotOption"), 0);
  std::vector<double> boxX;
  for (Entity* b : h->all("MergeBox")) boxX.push_back(b->x);
  std::sort(boxX.begin(), boxX.end());
  EXPECT_EQ(boxX, (std::vector<double>{slotX(2), slotX(4)}));
  EXPECT_EQ(rt().first<BlackMarketMGMT>()->BMChosenSlot, cell.ItemSlotNum);
  h->release();
  h->step(3);

  ASSERT_TRUE(h->stepUntil([&] { return rt().exists<ItemOfferCellBM>() && marketCells()[1]->revealed; }, 10));
  ASSERT_TRUE(carryOffer(*h, *marketCells()[1], slotX(4), slotY(4)));
  const double upgraded = im().ItemPair[static_cast<std::size_t>(kind)];
  EXPECT_EQ(kindIn(4), upgraded);
  EXPECT_EQ(kindIn(2), kind);
  EXPECT_EQ(Money, 0);
  EXPECT_TRUE(rt().first<BlackMarketMGMT>()->CloseBM);
}

// Done leaves without a take: the market closes at once, the board comes back, the keys
// return to their depth and the round's venue is finished and saved.
TEST_F(Market, DoneLeavesWithoutATake) {
  RestoreUniqueItem(kUniqueSuspiciousKey);
  open();
  EXPECT_EQ(row().carried()[0]->depth(), im().depth() - 2) << "the keys show over the backdrop";
  saves.clear();
  releaseOn(*h, *rt().first<DoneBtnBM>());
  EXPECT_TRUE(rt().first<BlackMarketMGMT>()->CloseBM);
  EXPECT_EQ(im().InItemSeq, 0);
  EXPECT_EQ(h->count("ItemOfferCellBM"), 0);
  EXPECT_FALSE(rt().exists<RerollBtnBM>());
  EXPECT_TRUE(run().ClearedScreen);
  EXPECT_EQ(saves, (std::vector<bool>{true}));
  EXPECT_GT(h->count("GridCell"), 0);
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<BlackMarketMGMT>() && !rt().exists<DoneBtnBM>(); }, 30));
  EXPECT_FALSE(rt().exists<BMBG>());
  EXPECT_FALSE(rt().exists<BMTxt>());
  EXPECT_EQ(row().carried()[0]->depth(), UniqueRowDepth());
  EXPECT_EQ(PauseGame, 0);
}

// The aura: idle, brighter and faster under a hovered offer, brightest while one is
// carried, and shrinking away over 20 frames once the market closes.
TEST_F(Market, TheAuraFollowsTheOffers) {
  open();
  BMAura& aura = *rt().first<BMAura>();
  h->mouse(300, 300);
  h->step(2);
  EXPECT_EQ(aura.AuraState, BMAura::kIdle);
  EXPECT_EQ(aura.AuraRotSpd, 0.25);
  EXPECT_DOUBLE_EQ(aura.alpha, 0.35);
  h->mouseOn(*marketCells()[0]);
  h->step(2);
  EXPECT_EQ(aura.AuraState, BMAura::kHovered);
  EXPECT_EQ(aura.AuraRotSpd, 2);
  h->press();
  ASSERT_TRUE(h->stepUntil([&] { return h->count("IOCDnd") > 0; }, 6));
  h->step();
  EXPECT_EQ(aura.AuraState, BMAura::kDragged);
  EXPECT_EQ(aura.AuraRotSpd, 6);
  EXPECT_EQ(aura.alpha, 1);
  h->release();
  h->step(3);
  const double a0 = aura.angle;
  h->mouse(300, 300);
  h->step();
  EXPECT_NEAR(std::fmod(aura.angle - a0 + 360, 360), 0.25, 1e-9);

  ASSERT_TRUE(h->stepUntil([&] { return rt().first<DoneBtnBM>()->alpha >= 1 && im().AllowChoose == 1; }, 30));
  releaseOn(*h, *rt().first<DoneBtnBM>());
  // The release's own frame already shrank it once.
  EXPECT_EQ(aura.AuraState, BMAura::kClosing);
  EXPECT_NEAR(aura.xscale, 0.95, 1e-9);
  int updates = 1;
  while (rt().exists<BMAura>() && updates < 40) {
    h->step();
    ++updates;
  }
  EXPECT_EQ(updates, 20);
}

}  // namespace
}  // namespace glorp::test
