// The challenges as a player's run has them: what each modifier's making edits in that run's
// tables, its icon, box and tooltip on the board, and the rules it changes elsewhere, each
// seen in a challenge run and, where it matters, in a plain run on the same seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/coins.h"
#include "board/jumble.h"
#include "board/launcher.h"
#include "board/restock.h"
#include "cafe/cafe.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/challenges.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "presentation/end_buttons.h"
#include "presentation/pause_menu.h"
#include "run/calc_win.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "run/lvl_mgmt.h"
#include "shop/black_market.h"
#include "shop/claw_machine.h"
#include "shop/shop_buttons.h"
#include "shop/shop_screen.h"
#include "shop/venue_open.h"
#include "modes/board_run.h"
#include "support/harness.h"
#include "support/shop_player.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

// A run straight into the main room as challenge `challenge` (-1: a plain run), as the
// challenge screen's go button starts it, stepped until its board has landed.
std::unique_ptr<Harness> runAs(int challenge, std::uint64_t seed = 7, bool draw = false) {
  auto h = landedRun({.room = "Roo_Main", .seed = seed, .draw = draw, .bootFirst = true, .challenge = challenge});
  EXPECT_EQ(lvl()->ChallengeMode, challenge);
  return h;
}

ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

// ---- what each challenge's making edits ----

struct Tables {
  std::vector<double> pool, price, perkPool;
  double maxMoney = 0;
  std::array<double, 6> odds{};
};

Tables tablesNow() {
  const LvlMGMT& l = *lvl();
  return {im().InItemPool, im().ItemPrice, perkMgmt()->InPerkItemPool, l.MaxMoney,
          {l.ComnOdds, l.RareOdds, l.UltraRareOdds, l.PerkComnOdds, l.PerkRareOdds, l.PerkUltraRareOdds}};
}

// The plain run's tables with challenge `m`'s edits, worked out from the catalogue.
Tables expectedFor(int m, Tables t) {
  auto out = [&](std::initializer_list<int> kinds) {
    for (int k : kinds) t.pool[static_cast<std::size_t>(k)] = 0;
  };
  switch (m) {
    case 0:
      out({129});
      break;
    case 1:
      out({50, 136, 146});
      break;
    case 2:
      t.maxMoney = 10;
      for (double& p : t.price) p = std::min(p, 10.0);
      t.perkPool[14] = 0;
      break;
    case 3:
      t.odds = {1000, 0, 0, 1000, 0, 0};
      for (std::size_t k = 0; k < t.pool.size(); ++k)
        if (im().ItemTier[k] == 1 || im().ItemTier[k] == 2) t.pool[k] = 0;
      for (std::size_t i = 1; i < t.perkPool.size(); ++i)
        if (perkMgmt()->PerkTier[i] == 1 || perkMgmt()->PerkTier[i] == 2) t.perkPool[i] = 0;
      out({46, 137, 138, 148});
      break;
    case 5:
      out({136});
      t.pool[147] = 3;
      break;
    case 8:
      out({19, 45, 18, 54, 67, 149, 151});
      break;
    case 9:
      out({43});
      break;
    default:
      break;
  }
  return t;
}

void expectSameRows(const std::vector<double>& got, const std::vector<double>& want, const char* what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t k = 0; k < got.size(); ++k)
    EXPECT_EQ(got[k], want[k]) << what << " of row " << k;
}

TEST(ChallengeRun, EachChallengeMakesItsModifierAndEditsThatRunsTables) {
  Tables plain;
  {
    auto h = runAs(-1);
    plain = tablesNow();
    EXPECT_FALSE(rt().exists<ChManagerPar>());
    EXPECT_EQ(lvl()->ChManager, kNone);
  }
  // Rows the edits must really move, so a table that edits nothing cannot pass.
  ASSERT_NE(plain.pool[129], 0);
  ASSERT_NE(plain.pool[43], 0);
  ASSERT_NE(plain.pool[147], 3);
  ASSERT_GT(*std::max_element(plain.price.begin(), plain.price.end()), 10);
  ASSERT_NE(plain.perkPool[14], 0);
  for (int m : {0, 1, 2, 3, 5, 8, 9}) {
    SCOPED_TRACE("challenge " + std::to_string(m));
    auto h = runAs(m);
    const std::vector<Entity*> mods = rt().all(ChManagerPar::classInfo());
    ASSERT_EQ(mods.size(), 1u);
    EXPECT_EQ(mods[0]->cls().name, "CH" + std::to_string(m) + "Manager");
    EXPECT_EQ(lvl()->ChManager, mods[0]->id());
    EXPECT_EQ(mods[0]->x, 1446);
    EXPECT_EQ(mods[0]->y, 238);
    EXPECT_EQ(mods[0]->imageIndex, m) << "its own icon";
    const Tables got = tablesNow(), want = expectedFor(m, plain);
    expectSameRows(got.pool, want.pool, "item pool");
    expectSameRows(got.price, want.price, "price");
    expectSameRows(got.perkPool, want.perkPool, "perk pool");
    EXPECT_EQ(got.maxMoney, want.maxMoney);
    EXPECT_EQ(got.odds, want.odds);
    if (m == 2) {
      // The upgraded strawberry's text states the cap.
      EXPECT_NE(im().ItemDesc[154].find("10"), std::string::npos) << im().ItemDesc[154];
    }
  }
}

// A restart, a new game after a lost run, and save and quit then continue: each start makes
// the one modifier afresh (a spent jumble comes back), with the tables of a fresh run.
TEST(ChallengeRun, EveryStartMakesTheModifierAfreshWithItsEditsOnce) {
  Tables fresh;
  auto h = runAs(1);
  fresh = tablesNow();
  auto untilPlayable = [&] {
    ASSERT_TRUE(h->stepUntil(
        [] { return rt().roomStarted() && rt().room() == "Roo_Main" && rt().first<ItemMGMT>(); }, 600));
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<FactoryDoorInput>() || readyToShoot(); }, 600));
    if (rt().exists<FactoryDoorInput>()) {
      releaseOn(*h, *h->first("FactoryDoorInput"));
      ASSERT_TRUE(h->stepUntil([] { return !rt().exists<FactoryDoor>() && !rt().exists<FakePegPar>(); }, 400));
    }
    ASSERT_TRUE(h->stepUntil(readyToShoot, 600));
  };
  auto check = [&](const char* start) {
    SCOPED_TRACE(start);
    EXPECT_EQ(lvl()->ChallengeMode, 1);
    const std::vector<Entity*> mods = rt().all(ChManagerPar::classInfo());
    ASSERT_EQ(mods.size(), 1u);
    ASSERT_TRUE(mods[0]->isA<CH1Manager>());
    EXPECT_EQ(lvl()->ChManager, mods[0]->id());
    EXPECT_EQ(mods[0]->as<CH1Manager>()->FreeJumble, 0);
    const Tables now = tablesNow();
    expectSameRows(now.pool, fresh.pool, "item pool");
    expectSameRows(now.perkPool, fresh.perkPool, "perk pool");
    EXPECT_EQ(now.odds, fresh.odds);
    // Spent before the next start, which must not carry it over.
    mods[0]->as<CH1Manager>()->FreeJumble = 1;
  };
  check("the jump in");

  rt().create<RestartRun>(0, 0, "GAME");
  untilPlayable();
  check("restart");

  CurrentRnd = 5;
  EditLives(false, false, true, 0);
  lvl()->TotalNum = 0;
  lvl()->RoundGoal[5] = 100;
  CalcWinRound();
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<GONewGameBtn>() && RestartReady == 1; }, 700));
  h->step(30);
  releaseOn(*h, *h->first("GONewGameBtn"));
  h->step();
  untilPlayable();
  check("new game");

  ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(*h));
  ASSERT_NO_FATAL_FAILURE(continueFromTitle(*h));
  h->stepUntil([] { return !rt().exists<FakePegPar>(); }, 300);
  h->step(5);
  check("continue");
}

// ---- the icon, its box and the tooltip ----

const DrawRecord* drawnSprite(Harness& h, const char* name) {
  const auto d = h.drawsNamed(name);
  return d.empty() ? nullptr : d.front();
}

TEST(ChallengeRun, TheIconStandsOnItsBoxAndItsTooltipFadesInAndOut) {
  auto h = runAs(2, 7, true);
  LvlMGMT& l = *lvl();
  l.ChallengeName = "Penny Pinch";
  l.ChDesc = "Money tops out at ten.";
  CH2Manager* mod = rt().first<CH2Manager>();
  ASSERT_NE(mod, nullptr);
  h->mouse(300, 900);
  h->step(2);
  const DrawRecord* icon = drawnSprite(*h, "spr_ChallengeIcons");
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->frame, 2);
  EXPECT_NE(drawnSprite(*h, "spr_ChallengeBox"), nullptr);
  EXPECT_FALSE(rt().exists<ChallengeDesc>());

  h->mouseOn(*mod);
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<ChallengeDesc>(); }, 3));
  ChallengeDesc* tip = rt().first<ChallengeDesc>();
  EXPECT_EQ(tip->ChTarDesc, mod->id());
  EXPECT_LT(tip->depth(), mod->depth());
  std::vector<double> alphas;
  for (int i = 0; i < 12; ++i) {
    alphas.push_back(tip->ChDescAlp);
    h->step();
  }
  EXPECT_NEAR(alphas[1] - alphas[0], 0.1, 1e-9);
  EXPECT_DOUBLE_EQ(tip->ChDescAlp, 1) << "full after ten frames, and no further";
  EXPECT_TRUE(h->drewText("Penny Pinch"));
  EXPECT_TRUE(h->drewText("Money tops out at ten."));
  EXPECT_NE(drawnSprite(*h, "DescBoxChallenge"), nullptr);

  l.PauseMenu = true;
  h->step();
  EXPECT_FALSE(h->drewText("Penny Pinch")) << "never over the pause menu";
  l.PauseMenu = false;

  h->mouse(300, 900);
  h->step(2);
  ASSERT_TRUE(rt().exists<ChallengeDesc>());
  EXPECT_EQ(rt().first<ChallengeDesc>()->ChTarDesc, kNone);
  EXPECT_LT(rt().first<ChallengeDesc>()->ChDescAlp, 1);
  EXPECT_TRUE(h->stepUntil([] { return !rt().exists<ChallengeDesc>(); }, 10));
  EXPECT_FALSE(h->drewText("Penny Pinch"));
}

// Every modifier wears its own frame; a trial level's icon shows no tooltip, and without a
// modifier there is no box.
TEST(ChallengeRun, EveryModifierHasItsIconAndOnlyChallengesDescribeThemselves) {
  auto h = runAs(-1, 7, true);
  h->step();
  EXPECT_EQ(drawnSprite(*h, "spr_ChallengeBox"), nullptr);
  const std::vector<std::pair<const char*, int>> classes = {
      {"CH0Manager", 0},    {"CH1Manager", 1},    {"CH2Manager", 2},    {"CH3Manager", 3},
      {"CH5Manager", 5},    {"CH7Manager", 7},    {"CH8Manager", 8},    {"CH9Manager", 9},
      {"CH10_1Manager", 10}, {"CH10_2Manager", 11}, {"CH10_3Manager", 12}, {"CH10_4Manager", 13},
      {"CH10_5Manager", 14}};
  for (const auto& [cls, frame] : classes) {
    SCOPED_TRACE(cls);
    Entity* mod = rt().create(*ClassInfo::byName(cls), 1446, 238, "GAME");
    ASSERT_NE(mod, nullptr);
    h->mouseOn(*mod);
    h->step(2);
    const DrawRecord* icon = drawnSprite(*h, "spr_ChallengeIcons");
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->frame, frame);
    EXPECT_NE(drawnSprite(*h, "spr_ChallengeBox"), nullptr);
    EXPECT_EQ(rt().exists<ChallengeDesc>(), frame <= 9);
    mod->destroy();
    for (Entity* e : h->all("ChallengeDesc")) e->destroy();
    h->mouse(300, 900);
    h->step();
  }
}

// ---- challenge 0: every offer a mystery box ----

// Hands out the 1..1000 draws in order (p, then the box's q, for each offer), a list index
// of 0 and the duplicate draw `dupe`.
ShopDraw scripted(std::deque<std::int64_t> thousands, std::int64_t dupe = 5) {
  auto q = std::make_shared<std::deque<std::int64_t>>(std::move(thousands));
  return [q, dupe](std::int64_t lo, std::int64_t hi) -> std::int64_t {
    if (hi == 1000 && !q->empty()) {
      const std::int64_t v = q->front();
      q->pop_front();
      return v;
    }
    if (hi == 10) return dupe;
    return lo;
  };
}

TEST(ChallengeRun, Challenge0TurnsEveryOfferIntoAMysteryBox) {
  auto h = runAs(0);
  LvlMGMT& l = *lvl();
  ASSERT_EQ(l.ComnOdds, 950);
  ASSERT_EQ(l.UltraRareOdds, 2);
  struct Case {
    std::int64_t q, dupe;
    double shop, cafe;
  } cases[] = {
      {1, 5, kUltraRareBox, 145}, {2, 1, kUltraRareBox, 145}, {3, 1, kDuplicateBox, 64}, {950, 5, kCommonBox, 64},
      {951, 1, kRareBox, 141},    {1000, 5, kRareBox, 141},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.q);
    const std::array<double, 4> shop = drawShopOffers(scripted({500, c.q, 500, c.q, 500, c.q, 500, c.q}, c.dupe));
    for (double k : shop) EXPECT_EQ(k, c.shop);
    const std::array<double, 3> cafe = drawCafeOffers(scripted({500, c.q, 500, c.q, 500, c.q}, c.dupe));
    // The cafe's own upgrade mapping still applies to the box.
    for (double k : cafe) EXPECT_EQ(k, PermaUpgrCafe(c.cafe));
  }

  // About one common box in ten is the duplicate box; the black market never shows an
  // ultra-rare box, even when every draw would be one.
  int dupes = 0, commons = 0;
  for (int i = 0; i < 400; ++i)
    for (double k : drawShopOffers()) {
      dupes += k == kDuplicateBox;
      commons += k == kCommonBox || k == kDuplicateBox;
    }
  ASSERT_GT(commons, 1000);
  EXPECT_NEAR(static_cast<double>(dupes) / commons, 0.1, 0.035);
  l.UltraRareOdds = 1000;
  const BMPool pool = blackMarketPool(im());
  std::array<int, 2> market{};
  for (int i = 0; i < 200; ++i)
    for (double k : drawBlackMarketOffers(pool)) {
      ASSERT_TRUE(k == 63 || k == 140) << k;
      ++market[k == 140];
    }
  EXPECT_GT(market[0], 400);
  EXPECT_GT(market[1], 5);
  l.UltraRareOdds = 2;

  // Round 6's help for a poor player comes after the boxes: four rare boxes at 11 and six
  // coins leave one of them to a cheap ordinary item.
  CurrentRnd = 6;
  Money = 6;
  std::array<double, 4> offers = drawShopOffers(scripted({500, 990, 500, 990, 500, 990, 500, 990}));
  ASSERT_EQ(offers, (std::array<double, 4>{kRareBox, kRareBox, kRareBox, kRareBox}));
  ASSERT_EQ(im().ItemPrice[static_cast<std::size_t>(kRareBox)], 11);
  applyRoundSixRule(offers, gameShopDraw());
  EXPECT_EQ(std::count(offers.begin(), offers.end(), kRareBox), 3);
  for (double k : offers) {
    if (k != kRareBox) {
      EXPECT_LE(im().ItemPrice[static_cast<std::size_t>(k)], 5);
    }
  }
}

// A real shop under challenge 0: boxes on every shelf, and a reroll keeps a frozen offer.
TEST(ChallengeRun, Challenge0ShopShelvesHoldBoxesAndARerollKeepsTheFrozenOne) {
  auto h = runAs(0);
  auto isBox = [](double k) { return k == kCommonBox || k == kDuplicateBox || k == kRareBox || k == kUltraRareBox; };
  GiveItem(-1);
  ASSERT_TRUE(h->stepUntil([&] { return shopReady(*h); }, 200));
  for (double k : {im().ItemOfferId1, im().ItemOfferId2, im().ItemOfferId3, im().ItemOfferId5})
    EXPECT_TRUE(isBox(k)) << k;
  // A frozen shelf: its offer stays through the reroll.
  im().ItemOfferId1 = 31;
  ASSERT_NE(rt().create<FrozenItem>(im().IOCXCoord[1], im().IOCYCoord[1], "GAME"), nullptr);
  im().RerollInfoGlorpMart = 5;
  rt().first<RerollBtn>()->RerollLimit = 5;
  releaseOn(*h, *h->first("RerollBtn"));
  h->step(11);
  EXPECT_EQ(im().ItemOfferId1, 31);
  for (double k : {im().ItemOfferId2, im().ItemOfferId3, im().ItemOfferId5}) EXPECT_TRUE(isBox(k)) << k;
}

// ---- challenge 1: no rerolls, one jumble ----

TEST(ChallengeRun, Challenge1RerollQuacksAndChangesNothing) {
  auto h = runAs(1);
  GiveItem(-1);
  ASSERT_TRUE(h->stepUntil([&] { return shopReady(*h); }, 200));
  const std::array<double, 4> before = {im().ItemOfferId1, im().ItemOfferId2, im().ItemOfferId3, im().ItemOfferId5};
  const double budget = rt().first<RerollBtn>()->RerollLimit, seed = GameSeed;
  ASSERT_GT(budget, 0);
  Entity* btn = h->first("RerollBtn");
  h->mouseOn(*btn);
  h->press();
  h->step();
  h->release();
  h->step();
  EXPECT_EQ(btn->imageIndex, RerollBtn::kRefused) << "the spent picture";
  EXPECT_GE(h->played("snd_Quack"), 1);
  h->step(11);
  EXPECT_EQ(before, (std::array<double, 4>{im().ItemOfferId1, im().ItemOfferId2, im().ItemOfferId3, im().ItemOfferId5}));
  EXPECT_EQ(rt().first<RerollBtn>()->RerollLimit, budget);
  EXPECT_EQ(GameSeed, seed);
}

// The jumble works until its charges are spent; after that no later round shows it.
TEST(ChallengeRun, Challenge1JumbleIsGoneForGoodOnceSpent) {
  for (const bool inForce : {true, false}) {
    SCOPED_TRACE(inForce ? "challenge 1" : "plain run");
    auto h = runAs(inForce ? 1 : -1, 11, true);
    ASSERT_TRUE(h->stepUntil(readyToShoot, 600));
    JumbleBtn* b = rt().first<JumbleBtn>();
    ASSERT_NE(b, nullptr);
    ASSERT_TRUE(h->stepUntil([&] { return b->alpha >= 1; }, 30));
    ASSERT_EQ(b->JumbleCharges, 1);
    h->mouseOn(*b);
    h->click();
    EXPECT_EQ(b->JumbleCharge, 1) << "the jumble itself still works";
    h->step(3);
    if (inForce) {
      EXPECT_EQ(rt().first<CH1Manager>()->FreeJumble, 1);
    }
    // Two more shots, each of which meets its round's goal and so brings a new button.
    for (int shot = 0; shot < 2; ++shot) {
      ASSERT_TRUE(h->stepUntil(readyToShoot, 1500));
      lvl()->RoundGoal[static_cast<std::size_t>(CurrentRnd)] = 1;
      h->aimAndLaunch(960, 800);
      ASSERT_TRUE(h->stepUntil([] { return GameMode == 0 && !rt().exists<ParGlorp>(); }, 2000));
      ASSERT_TRUE(h->stepUntil(readyToShoot, 2000));
      h->step(10);
      EXPECT_EQ(rt().exists<JumbleBtn>(), !inForce) << "after shot " << shot;
      EXPECT_EQ(h->drawsNamed("spr_JumbleBtn").empty(), inForce);
    }
  }
}

// ---- challenge 2: the money cap ----

TEST(ChallengeRun, Challenge2CoinsNeverRaiseMoneyAboveTen) {
  auto h = runAs(2);
  Money = 8;
  for (int i = 0; i < 5; ++i) rt().create<GhostCoin>(960, 220, "Prompts");
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GhostCoin>(); }, 200));
  EXPECT_EQ(Money, 10);
}

// ---- challenge 5: one life back per shot ----

// Three level-up restocks, one after the other, with lives starting at `lives`.
double livesAfterThreeRestocks(Harness& h, double lives) {
  EditLives(false, false, true, lives);
  for (int i = 0; i < 3; ++i) {
    lvl()->BonusRestocks = 1;
    lvl()->setTimer(LvlMGMT::kRestock, 1);
    h.step(3);
  }
  return Lives;
}

TEST(ChallengeRun, Challenge5RestocksReturnAtMostOneLifePerShot) {
  for (const bool inForce : {true, false}) {
    SCOPED_TRACE(inForce ? "challenge 5" : "plain run");
    auto h = runAs(inForce ? 5 : -1, 11);
    ASSERT_TRUE(h->stepUntil(readyToShoot, 600));
    const double most = MaxLives;
    ASSERT_GE(most, 4);
    EXPECT_EQ(livesAfterThreeRestocks(*h, most), most) << "none at full health";
    if (inForce) {
      EXPECT_TRUE(rt().first<CH5Manager>()->UpOneLife) << "judged even at full health";
      EXPECT_EQ(livesAfterThreeRestocks(*h, most - 3), most - 3) << "this shot's one life is spent";
    }
    // The last ball of the next shot brings the allowance back; the shot falls short of its
    // goal, so it brings no restock of its own.
    ASSERT_TRUE(h->stepUntil(readyToShoot, 2000));
    lvl()->RoundGoal[static_cast<std::size_t>(CurrentRnd)] = 1e12;
    EditLives(false, false, true, most);
    h->aimAndLaunch(960, 800);
    ASSERT_TRUE(rt().exists<ParGlorp>());
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<ParGlorp>(); }, 2000));
    if (inForce) {
      EXPECT_FALSE(rt().first<CH5Manager>()->UpOneLife);
    }
    ASSERT_TRUE(h->stepUntil(readyToShoot, 2000));
    EXPECT_EQ(livesAfterThreeRestocks(*h, most - 3), inForce ? most - 2 : most) << "below the maximum";
  }
}

// ---- challenge 8: no perks ----

// The claw machine's mystery capsule never gives a perk, and its description says so.
TEST(ChallengeRun, Challenge8ClawOddsLeaveNoPerkAndTheCapsuleSaysSo) {
  for (const bool inForce : {true, false}) {
    SCOPED_TRACE(inForce ? "challenge 8" : "plain run");
    auto h = runAs(inForce ? 8 : -1);
    auto* cm = rt().create<ClawMachineMGMT>(0, 0, "GAME");
    const std::array<double, 4> odds = {cm->MysteryCapOdds1, cm->MysteryCapOdds2, cm->MysteryCapOdds3,
                                        cm->MysteryCapOdds4};
    EXPECT_EQ(odds, inForce ? (std::array<double, 4>{95, 0, 5, 0}) : (std::array<double, 4>{85, 8, 5, 2}));
    ASSERT_GE(cm->CapsuleDesc.size(), 3u);
    EXPECT_NE(cm->CapsuleDesc[2].find(inForce ? "95" : "85"), std::string::npos) << cm->CapsuleDesc[2];
  }
}

// ---- challenge 9: crowded slots ----

bool disabled(int slot) {
  for (Entity* e : rt().all(ItemParent::classInfo()))
    if (e->as<ItemParent>()->WhatSlot == slot) return e->as<ItemParent>()->DisableItem;
  ADD_FAILURE() << "no item in slot " << slot;
  return false;
}

TEST(ChallengeRun, Challenge9DisablesEveryItemOnceTwoAreHeld) {
  for (const bool inForce : {true, false}) {
    SCOPED_TRACE(inForce ? "challenge 9" : "plain run");
    auto h = runAs(inForce ? 9 : -1, 11);
    ASSERT_TRUE(h->stepUntil(readyToShoot, 600));
    ASSERT_NE(PlaceItem(im(), 3, 1), nullptr);
    h->step(2);
    h->aimAndLaunch(960, 800);
    EXPECT_FALSE(disabled(1)) << "one item fires as usual";
    ASSERT_TRUE(h->stepUntil(readyToShoot, 2500));
    EXPECT_FALSE(disabled(1));
    ASSERT_NE(PlaceItem(im(), 3, 2), nullptr);
    h->step(2);
    for (int shot = 0; shot < 2; ++shot) {
      SCOPED_TRACE(shot);
      h->aimAndLaunch(960, 800);
      EXPECT_EQ(disabled(1), inForce);
      EXPECT_EQ(disabled(2), inForce);
      ASSERT_TRUE(h->stepUntil(readyToShoot, 2500));
      EXPECT_FALSE(disabled(1)) << "the settlement clears it";
    }
  }
}

}  // namespace
}  // namespace glorp::test
