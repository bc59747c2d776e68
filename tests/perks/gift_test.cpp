// The perk gift as a player meets it: a run won up to its gift rounds, the chest, holding a
// choice, the skip, the flight to the row, the run modifiers that change the gift, and the
// autosave that keeps a taken perk and a gift left open.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "cafe/perk_foods.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "items/event_log.h"
#include "items/game_events.h"
#include "modes/challenges.h"
#include "modes/supervisors.h"
#include "perks/gift_screen.h"
#include "perks/loot_chest.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/app.h"
#include "platform/log.h"
#include "presentation/backdrops.h"
#include "presentation/hud.h"
#include "presentation/pause_doors.h"
#include "shell/front_fixture.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/claw_player.h"
#include "support/shop_player.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

struct Gift : ::testing::Test {
  std::unique_ptr<Harness> h;

  void boot(std::uint64_t seed = 2024, bool draw = false) {
    h.reset();
    h = std::make_unique<Harness>(HarnessOptions{.room = {}, .seed = seed, .draw = draw});
    jumpToRoomAfterBoot("Roo_Main");
    ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_Main" && h->world().roomStarted(); }, 60));
    ASSERT_TRUE(waitCalm(600));
  }

  PerkMGMT& pm() { return *perkMgmt(); }
  GiftMGMT* gift() { return giftMgmt(); }
  PerkPrev* choice(int n) { return static_cast<PerkPrev*>(h->first(n == 1 ? "PerkPrev1" : "PerkPrev2")); }

  bool calm() {
    Entity* launcher = h->first("GlorpLauncher");
    return launcher && launcher->visible && !launcher->timerRunning(0) &&
           h->field(*launcher, "CanFire") == 1 && h->count("ParGlorp") == 0 && h->count("LvlPrep") == 0 &&
           h->count("FakePegPar") == 0 && h->count("FactoryDoor") == 0 && h->count("AutoSaver") == 0 &&
           h->count("GiftMGMT") == 0 && !clawShowing(*h) && !shopShowing(*h) &&
           h->count("EventMGMT") == 0 &&
           h->count("EventPrompt") == 0 && h->count("EnchanterBolt") == 0 && lvl()->RGReady == 1;
  }
  // Steps until a shot can be taken, closing venues and the zone door as a
  // player would; stops early at an open gift when `atGift` is set.
  bool waitCalm(int maxFrames, bool atGift = false) {
    for (int i = 0; i < maxFrames; ++i) {
      if (calm()) return true;
      if (atGift && rt().exists<GiftMGMT>()) return true;
      if (Entity* b = h->first("FactoryDoorInput")) {
        h->mouseOn(*b);
        h->step();
        h->click();
      } else if (Entity* e = h->first("EventPrompt"); e && !e->timerRunning(0)) {
        h->mouseOn(*e);  // an event's banner at rest takes its click
        h->step();
        h->click();
      } else if (!rt().exists<GiftMGMT>() && playShopDone(*h)) {
        continue;
      } else if (!rt().exists<GiftMGMT>() && playClawExit(*h)) {
        continue;
      }
      h->step();
    }
    return calm();
  }
  void shoot(double x) {
    h->mouse(x, 800);
    h->step();
    h->press();
    h->step(30);
    h->release();
    h->step();
  }

  // Opens the gift as the console's loot command does and waits for the closed chest.
  // Round 9 is a gift round, and no boss gift.
  Chest& openGift() {
    CurrentRnd = 9;
    GivePerk(-1, -1);
    EXPECT_TRUE(h->stepUntil(
        [] {
          auto* c = rt().first<Chest>();
          return c && c->alpha >= 1;
        },
        30));
    return *rt().first<Chest>();
  }
  void pressOn(const Entity& e) {
    h->mouseOn(e);
    h->step();
    h->click();
  }
  // Presses the chest once it is fully shown and steps until both choices are created (not
  // yet ready).
  void pressShownChest() {
    ASSERT_TRUE(h->stepUntil([] { return rt().first<Chest>() && rt().first<Chest>()->alpha >= 1; }, 20));
    pressOn(*rt().first<Chest>());
    ASSERT_TRUE(h->stepUntil([&] { return choice(1) && choice(2); }, 60));
  }
  void openChest() {
    openGift();
    pressShownChest();
  }
  void waitReady() {
    ASSERT_TRUE(h->stepUntil([&] { return choice(1)->ReadyToPrev && choice(2)->ReadyToPrev; }, 30));
  }
  // Presses on the choice and holds it, the pointer resting on it, until the flight lands.
  void takeChoice(int n) {
    h->mouseOn(*choice(n));
    h->step();
    h->press();
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<PerkSelMove>(); }, 40));
    h->release();
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<PerkSelMove>(); }, 40));
  }
  std::optional<Json> saved() { return LoadDataFromFile(kAutoSaveKey); }
  std::string savedPerks() {
    auto rec = saved();
    return rec ? (*rec)[0].value("A_Perks", std::string("?")) : std::string("no record");
  }
  int activePegs() { return static_cast<int>(rt().all(ParPeg::classInfo()).size()); }
};

// A seeded run played shot by shot to round 9's gift, a perk taken by holding it, then
// the same run carried to the gift after the first boss, which opens zone 2.
TEST_F(Gift, ARunWonToItsGiftsTakesAPerkAndTheBossGiftOpensTheNextZone) {
  boot();
  static constexpr double kAimX[] = {900, 1000, 820, 1100, 960, 870, 1050};
  for (int shot = 0; shot < 40 && !rt().exists<GiftMGMT>(); ++shot) {
    ASSERT_TRUE(waitCalm(2000, true)) << "round " << CurrentRnd;
    if (rt().exists<GiftMGMT>()) break;
    // Goals lowered so that each shot wins its round.
    lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 3);
    Goal = 3;
    shoot(kAimX[shot % 7]);
  }
  ASSERT_TRUE(rt().exists<GiftMGMT>());
  EXPECT_EQ(CurrentRnd, 9);
  EXPECT_EQ(PauseGame, 0) << "the gift freezes the board without pausing";
  EXPECT_EQ(activePegs(), 0);
  EXPECT_FALSE(rt().exists<GlorpLauncher>());

  pressShownChest();
  waitReady();
  // Take the choice whose perk hears every shot (its Glorp dying or its first pop).
  auto hearsEveryShot = [&](int n) {
    const std::string& t = pm().PerkTrigger[static_cast<std::size_t>(choice(n)->PerkToPrev)];
    return t == "GlorpDies" || t == "FirstPop";
  };
  ASSERT_TRUE(hearsEveryShot(1) || hearsEveryShot(2)) << "the seed offers no such perk";
  const int n = hearsEveryShot(1) ? 1 : 2;
  const int id = static_cast<int>(choice(n)->PerkToPrev);
  takeChoice(n);

  ASSERT_EQ(pm().PerkInst.size(), 1u);
  EXPECT_EQ(pm().PerkCount, 1);
  EXPECT_EQ(pm().owned()[0]->MyPerkID, id);
  EXPECT_EQ(pm().owned()[0]->x, pm().PerkX);
  EXPECT_EQ(savedPerks(), std::to_string(id)) << "saved as it was taken";
  EXPECT_TRUE(lvl()->ClearedScreen);
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GiftMGMT>(); }, 20));
  EXPECT_EQ(pm().owned()[0]->depth(), World::layerDepthOf("LevelEnt2"));

  // It fires in the next shot.
  EventLog::get().clear();
  EventLog::get().start();
  ASSERT_TRUE(waitCalm(600));
  EXPECT_GT(activePegs(), 0);
  lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 3);
  Goal = 3;
  // The next win lands on the gift after round 20's boss.
  CurrentRnd = 20;
  shoot(960);
  bool fired = false;
  for (int i = 0; i < 600 && !fired; ++i, h->step())
    for (const EventLogEntry& e : EventLog::get().entries())
      fired = fired || (e.kind == EventLogEntry::Kind::PerkFire &&
                        e.name == pm().PerkObj[static_cast<std::size_t>(id)]);
  EXPECT_TRUE(fired);

  ASSERT_TRUE(waitCalm(2000, true));
  ASSERT_TRUE(rt().exists<GiftMGMT>());
  EXPECT_EQ(CurrentRnd, 21);
  EXPECT_LT(Zone, 2);
  pressShownChest();
  waitReady();
  takeChoice(1);
  EXPECT_EQ(Zone, 2);
  ASSERT_NE(h->first("FactoryDoor"), nullptr);
  ASSERT_NE(gift(), nullptr) << "the boss gift stays while the door opens";
  EXPECT_EQ(activePegs(), 0);
  h->step(24);
  EXPECT_EQ(gift()->GiftFadeMode, 1);
  h->step(11);
  EXPECT_EQ(gift(), nullptr);
  EXPECT_TRUE(h->stepUntil([] { return rt().first<BGMGMT>()->Backdrop == 2; }, 60))
      << "the zone's backdrop fades in";
  EXPECT_EQ(pm().PerkCount, 2);
}

// Taking a perk by holding it prints no trace of the hold: those lines stay among the
// developer's recent lines.
TEST_F(Gift, AHeldTakePrintsNoTraceOfTheHold) {
  boot();
  openChest();
  waitReady();
  clearRecentLog();
  setLogToStderr(true);
  ::testing::internal::CaptureStderr();
  takeChoice(1);
  h->step(3);
  const std::string printed = ::testing::internal::GetCapturedStderr();
  setLogToStderr(false);
  for (const char* line : {"Starting pressing down", "Consuming B_PressRelease"})
    EXPECT_EQ(printed.find(line), std::string::npos) << printed;
  EXPECT_EQ(pm().PerkCount, 1);
  const std::vector<std::string>& lines = recentLog();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Starting pressing down"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "Consuming B_PressRelease"), lines.end());
}

// The call to press the chest reads on the purple backdrop in every colour it runs through.
TEST_F(Gift, TheCallToOpenTheChestStaysBrightThroughItsHues) {
  boot(2024, true);
  openGift();
  auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  double darkest = 1;
  std::set<int> colours;
  for (int i = 0; i < 100; ++i) {
    h->step();
    for (const DrawRecord* r : h->drawsNamed(Text("lootdirections"))) {
      if (r->outline) continue;
      colours.insert(r->colour);
      const double lum = 0.2126 * linear(r->colour & 255) + 0.7152 * linear(r->colour >> 8 & 255) +
                         0.0722 * linear(r->colour >> 16 & 255);
      darkest = std::min(darkest, lum);
    }
  }
  EXPECT_GT(colours.size(), 20u) << "the colour runs through the hues";
  EXPECT_GE(darkest, 0.25);
}

// The hold: measured from the press on the game clock, taken only with the pointer on the
// choice it went down on, once that choice is ready.
TEST_F(Gift, AHoldTakesTheChoiceItWentDownOnOnlyWithThePointerOnIt) {
  enum Path { EarlyPress, OverTheOtherAndBack, ReleasedAway, ReleasedOverTheOther };
  struct Case {
    const char* name;
    Path path;
    bool taken;
  };
  const Case cases[] = {
      {"begun while the choice still grows", EarlyPress, true},
      {"held over the other choice, then back", OverTheOtherAndBack, true},
      {"released away from both, then pointed at again", ReleasedAway, true},
      {"released over the other choice", ReleasedOverTheOther, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot();
    openChest();
    PerkPrev* left = choice(1);
    PerkPrev* right = choice(2);
    const int leftPerk = static_cast<int>(left->PerkToPrev);
    if (c.path != EarlyPress) waitReady();
    h->step(2);  // the first sprite frame, so the choice can be pointed at
    h->mouseOn(*left);
    h->press();
    h->step();
    const std::uint64_t pressed = h->frame();
    ASSERT_EQ(gift()->lastTouchedPerk, left->id());
    switch (c.path) {
      case EarlyPress:
        EXPECT_FALSE(left->ReadyToPrev);
        // The pointer follows the choice to its resting place.
        while (h->frame() < pressed + 25) {
          h->mouseOn(*left);
          h->step();
        }
        EXPECT_FALSE(rt().exists<PerkSelMove>()) << "not before half a second";
        break;
      case OverTheOtherAndBack:
        h->mouseOn(*right);
        h->step(40);
        EXPECT_FALSE(rt().exists<PerkSelMove>());
        EXPECT_DOUBLE_EQ(left->scale, 1.5) << "the held choice stays enlarged";
        EXPECT_DOUBLE_EQ(right->scale, 1);
        h->mouseOn(*left);
        break;
      case ReleasedAway:
        h->mouse(300, 900);
        h->step(5);
        h->release();
        h->step(40);
        EXPECT_NE(gift()->timeTouchedPerk, 0) << "a release away from both leaves the press running";
        EXPECT_DOUBLE_EQ(left->scale, 1.5);
        h->mouseOn(*left);
        break;
      case ReleasedOverTheOther:
        h->mouseOn(*right);
        h->step(5);
        h->release();
        h->step(40);
        EXPECT_EQ(gift()->timeTouchedPerk, 0);
        h->mouseOn(*left);
        h->step(5);
        EXPECT_DOUBLE_EQ(left->scale, 1);
        break;
    }
    const bool flying = h->stepUntil([] { return rt().exists<PerkSelMove>(); }, 10);
    EXPECT_EQ(flying, c.taken);
    if (flying) {
      EXPECT_EQ(rt().first<PerkSelMove>()->HeldPerk, leftPerk);
      EXPECT_EQ(choice(2), nullptr) << "the other choice vanished";
      EXPECT_FALSE(rt().exists<SkipLootBtn>());
      EXPECT_GE(h->frame(), pressed + 29) << "half a second after the press";
    }
  }
}

// The skip acts once both choices are ready and the button is fully shown; it pays four
// coins (none under supervisor 9), closes the gift, puts the owned perks back on their
// layer and saves.
TEST_F(Gift, TheSkipWaitsForBothChoicesAndPaysFourCoinsUnlessCoinsVanish) {
  struct Case {
    const char* name;
    bool sv9;
    double coins;
  };
  for (const Case& c : {Case{"a plain run", false, 4}, Case{"supervisor 9", true, 0}}) {
    SCOPED_TRACE(c.name);
    boot(2024, true);
    if (c.sv9) h->world().create<SV9Manager>(0, 0, "GAME");
    ParPerk* held = GainPerk(7, false);  // owned before the gift, which moves it off its layer
    ASSERT_NE(held, nullptr);
    openChest();
    EXPECT_NE(held->depth(), World::layerDepthOf("LevelEnt2"));
    Entity* skip = h->first("SkipLootBtn");
    ASSERT_NE(skip, nullptr);
    for (int wait : {1, 9}) {  // still fading in; then shown, the choices not yet ready
      h->step(wait);
      pressOn(*skip);
      EXPECT_TRUE(choice(1) && choice(2)) << "a skip before both are ready does nothing";
      EXPECT_FALSE(skip->timerRunning(0));
    }
    EXPECT_FALSE(choice(1)->ReadyToPrev);
    waitReady();
    h->step();
    EXPECT_EQ(h->drewText(Text("btn_skiploot_part2", 4)), !c.sv9);
    const double money = Money;
    playerprefs_delete(kAutoSaveKey);
    pressOn(*skip);
    EXPECT_FALSE(choice(1) || choice(2));
    EXPECT_TRUE(rt().exists<GridCell>()) << "the board wakes at the press";
    h->step(11);
    EXPECT_EQ(h->count("GhostCoin"), c.coins);
    EXPECT_TRUE(lvl()->ClearedScreen);
    EXPECT_TRUE(saved().has_value());
    EXPECT_FALSE(rt().exists<GiftMGMT>());
    EXPECT_EQ(held->depth(), World::layerDepthOf("LevelEnt2")) << "back in the row's layer";
    h->step(60);
    EXPECT_EQ(Money, money + c.coins);
  }
}

// A skipped boss gift ends as a boss gift: the zone moves on and its door comes while the
// board stays asleep, as a taken one does; an ordinary skip wakes the board at the press.
TEST_F(Gift, ASkippedBossGiftOpensTheNextZoneAndLeavesTheBoardAsleep) {
  struct Case {
    const char* name;
    double round;
    bool boss;
  };
  for (const Case& c :
       {Case{"an ordinary gift", 9, false}, Case{"the gift after round 20's boss", 21, true}}) {
    SCOPED_TRACE(c.name);
    boot(2024, true);
    Zone = 1;
    openGift();
    CurrentRnd = c.round;  // before the chest goes, as it makes the skip button
    pressShownChest();
    waitReady();
    h->step();
    pressOn(*h->first("SkipLootBtn"));
    EXPECT_FALSE(choice(1) || choice(2));
    EXPECT_EQ(rt().exists<GridCell>(), !c.boss) << "only an ordinary skip wakes the board at the press";
    h->step(11);
    EXPECT_EQ(h->count("GhostCoin"), 4);
    EXPECT_EQ(Zone, c.boss ? 2 : 1);
    EXPECT_EQ(h->count("FactoryDoor"), c.boss ? 1 : 0);
    EXPECT_EQ(rt().exists<GiftMGMT>(), c.boss) << "a boss gift stays while the door opens";
    EXPECT_EQ(rt().exists<GridCell>(), !c.boss);
  }
}

// Challenge 3 offers only common perks; challenge 8 marks both choices and answers a
// completed hold with one quack; every pool a modifier leaves still gives two perks.
TEST_F(Gift, ModifiersChangeTheRollAndRefuseChoices) {
  boot(2024, true);
  struct Pool {
    const char* name;
    std::vector<int> out;  // perks taken out of the pool
    int tierOut = -1;      // a whole tier taken out
    double rare = 50, ultra = 2;
    int tier = -1;  // the tier both perks must have; -1: any
  };
  // Odds of -1 lie below every draw (0 to 1000).
  const Pool pools[] = {
      {"the table as a run starts it", {}},
      {"challenge 2", {14}},
      {"challenge 7 and trial level 2", {6, 26, 12}},
      {"every roll common", {}, -1, -1, -1, 0},
      {"every roll rare", {}, -1, 1000, -1, 1},
      {"every roll ultra rare, two ultra-rare perks left", {5}, -1, 1000, 1000, 2},
      {"every roll ultra rare, none left: common", {}, 2, 1000, 1000, 0},
  };
  const std::vector<double> startPool = pm().InPerkItemPool;
  for (const Pool& p : pools) {
    SCOPED_TRACE(p.name);
    pm().InPerkItemPool = startPool;
    for (int id : p.out) pm().leavePool(id);
    if (p.tierOut >= 0) pm().leavePoolOfTier(p.tierOut);
    for (int i = 0; i < 200; ++i) {
      const auto [a, b] = RollChestPerks(pm(), p.rare, p.ultra);
      ASSERT_TRUE(pm().validId(a) && pm().validId(b)) << a << " " << b;
      EXPECT_NE(a, b);
      EXPECT_EQ(pm().InPerkItemPool[static_cast<std::size_t>(a)], 1);
      EXPECT_EQ(pm().InPerkItemPool[static_cast<std::size_t>(b)], 1);
      if (p.tier >= 0) {
        EXPECT_EQ(pm().PerkTier[static_cast<std::size_t>(a)], p.tier);
        EXPECT_EQ(pm().PerkTier[static_cast<std::size_t>(b)], p.tier);
      }
    }
  }
  pm().InPerkItemPool = startPool;

  h->world().create<CH3Manager>(0, 0, "GAME");
  for (int i = 0; i < 100; ++i) {
    const auto [a, b] = RollChestPerks(pm(), 1000, 1000);
    EXPECT_EQ(pm().PerkTier[static_cast<std::size_t>(a)] + pm().PerkTier[static_cast<std::size_t>(b)], 0);
  }

  h->world().create<CH8Manager>(0, 0, "GAME");
  openChest();
  waitReady();
  h->step();
  EXPECT_EQ(h->drawsNamed("spr_PerkErrorMark").size(), 2u);
  h->mouseOn(*choice(1));
  h->step();
  h->press();
  int quacks = 0;
  for (int i = 0; i < 60; ++i) {
    h->step();
    quacks += h->played("snd_Quack");
  }
  h->release();
  h->step();
  EXPECT_EQ(quacks, 1) << "one refusal for one hold";
  EXPECT_DOUBLE_EQ(choice(1)->scale, 1) << "the refusal ends the hold";
  EXPECT_FALSE(rt().exists<PerkSelMove>());
  EXPECT_TRUE(choice(1) && choice(2));
  pressOn(*h->first("SkipLootBtn"));
  h->step(12);
  EXPECT_FALSE(rt().exists<GiftMGMT>()) << "the skip is the way out";
}

// The chest rolls with the level's own odds, each to its tier: odds of -1 lie below every
// draw and 1000 above it. A choice of either tier wears a border, which goes with it.
TEST_F(Gift, TheChestRollsWithTheLevelsOddsAndEachBorderGoesWithItsChoice) {
  struct Case {
    const char* name;
    double rare, ultra;
    double tier;
  };
  for (const Case& c : {Case{"every roll rare", 1000, -1, 1}, Case{"every roll ultra rare", -1, 1000, 2}}) {
    SCOPED_TRACE(c.name);
    boot(2024, true);
    lvl()->PerkRareOdds = c.rare;
    lvl()->PerkUltraRareOdds = c.ultra;
    openChest();
    for (int n : {1, 2})
      EXPECT_EQ(pm().PerkTier[static_cast<std::size_t>(choice(n)->PerkToPrev)], c.tier) << "choice " << n;
    waitReady();
    h->step();
    EXPECT_EQ(h->count("RareBord"), 2);
    pressOn(*h->first("SkipLootBtn"));
    EXPECT_FALSE(choice(1) || choice(2));
    EXPECT_EQ(h->count("RareBord"), 0) << "the skipped choices took their borders";
  }
}

// What the open gift shows: the directions under the closed chest, which opens only once
// fully shown, then the two choices and the tooltip of the hovered one.
TEST_F(Gift, TheScreenShowsItsDirectionsAndTheHoveredChoicesTooltip) {
  boot(2024, true);
  // A press on the chest while it still fades in opens nothing.
  CurrentRnd = 9;
  GivePerk(-1, -1);
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<Chest>(); }, 5));
  pressOn(*rt().first<Chest>());
  ASSERT_LT(rt().first<Chest>()->alpha, 1);
  EXPECT_EQ(rt().first<Chest>()->ChestState, 0);
  Chest& chest = openGift();
  h->step();
  EXPECT_TRUE(h->drewText(Text("lootdirections")));
  EXPECT_EQ(h->drawsNamed("spr_GiftBG").size(), 1u);
  EXPECT_EQ(h->drawsNamed("spr_Chest").size(), 1u);
  GivePerk(-1, -1);
  h->step();
  EXPECT_EQ(h->count("GiftMGMT"), 1) << "a second call makes no second screen";
  pressOn(chest);
  ASSERT_TRUE(h->stepUntil([&] { return choice(1) && choice(2); }, 60));
  waitReady();
  h->mouseOn(*choice(2));
  h->step(4);
  EXPECT_TRUE(h->drewText(Text("tapAndHoldToTakePerk")));
  EXPECT_TRUE(h->drewText(pm().PerkID[static_cast<std::size_t>(choice(2)->PerkToPrev)]));
  const double alp = gift()->DescAlp;
  h->step();
  EXPECT_NEAR(gift()->DescAlp - alp, 0.1, 1e-9) << "rising by 0.1 a frame";
}

// Two flights in the air at once: what each becomes is decided as it lands. A stack owned
// before them takes one place in the row, however many copies it holds.
TEST_F(Gift, TwoFlightsAtOnceTakeOnePlaceForOnePerkAndTwoForTwo) {
  struct Case {
    const char* name;
    int second;  // the perk of the launched flight beside the kebab's
    std::size_t shown;
    int stacked = 0;  // copies of perk 4 owned before the flights
  };
  for (const Case& c : {Case{"the same perk twice", 2, 1}, Case{"two different perks", 7, 2},
                        Case{"two different perks beside a stack", 7, 3, 2}}) {
    SCOPED_TRACE(c.name);
    boot();
    for (int i = 0; i < c.stacked; ++i) ASSERT_NE(GainPerk(4, false), nullptr);
    const auto k = static_cast<std::size_t>(c.stacked);
    const std::size_t places = pm().PerkDispList.size();
    ASSERT_TRUE(GivePerkOfFood(45));  // the kebab gives perk 2
    ASSERT_NE(LaunchPerkFlight(c.second, 950, 540, 0), nullptr);
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<PerkSelMove>(); }, 60));
    EXPECT_EQ(pm().PerkInst.size(), 2u + k);
    EXPECT_EQ(pm().PerkDispList.size(), c.shown);
    EXPECT_EQ(pm().PerkCount, 2 + c.stacked);
    const std::vector<ParPerk*> owned = pm().owned();
    const double next = pm().PerkX + 59 * static_cast<double>(places);
    EXPECT_EQ(owned[k]->x, next) << "the next place in the row";
    EXPECT_EQ(owned[k + 1]->visible, c.shown == places + 2);
    EXPECT_EQ(owned[k + 1]->x, c.shown == places + 2 ? next + 59 : next);
  }
}

// A run saved while the taken perk flies owns it after Continue; a run left in the middle
// of a gift finds the gift again.
TEST_F(Gift, ContinuingKeepsAPerkInFlightAndReopensAGiftLeftOpen) {
  struct Case {
    const char* name;
    bool take;
    double round, zoneAfter;
  };
  const Case cases[] = {
      {"taken, still flying", true, 9, 1},
      {"left with the chest shut", false, 9, 1},
      {"the boss gift taken, still flying: the next zone", true, 21, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot();
    Zone = 1;
    lvl()->ClearedScreen = false;
    int id = -1;
    if (c.take) {
      openChest();
      CurrentRnd = c.round;
      waitReady();
      id = static_cast<int>(choice(1)->PerkToPrev);
      h->mouseOn(*choice(1));
      h->step();
      h->press();
      ASSERT_TRUE(h->stepUntil([] { return rt().exists<PerkSelMove>(); }, 40));
      EXPECT_EQ(savedPerks(), std::to_string(id));
    } else {
      openGift();
      Save_AutoSave(true);
    }
    h->release();
    h->step(6);  // the store reaches the disk
    if (c.take) { EXPECT_TRUE(rt().exists<PerkSelMove>()) << "quit with the perk still flying"; }
    h->world().restartGame();
    stepToTitle(*h);
    Entity* load = h->first("LoadGameBtn");
    ASSERT_NE(load, nullptr);
    clickOn(*h, *load);
    ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_Main" && lvl()->GameLoaded; }, 120));
    h->step(40);
    EXPECT_EQ(CurrentRnd, c.round);
    EXPECT_EQ(Zone, c.zoneAfter);
    EXPECT_EQ(rt().exists<GiftMGMT>(), !c.take);
    if (c.take) {
      ASSERT_EQ(pm().PerkInst.size(), 1u);
      EXPECT_EQ(pm().owned()[0]->MyPerkID, id);
      EXPECT_EQ(pm().PerkCount, 1);
    } else {
      EXPECT_TRUE(rt().exists<Chest>());
      EXPECT_EQ(activePegs(), 0);
    }
  }
}

// A run won shot by shot to round 9's gift; the gift then ends as the case says, the
// player pauses, saves and quits, and continues from the title: a gift whose choice was
// made or skipped is over, with the perk owned once, and never opens again.
TEST_F(Gift, AGiftTakenOrSkippedStaysOverAfterSaveQuitAndContinue) {
  enum class End { InFlight, Landed, Skipped };
  struct Case {
    const char* name;
    End end;
  };
  const Case cases[] = {{"the choice still flying", End::InFlight},
                        {"the choice landed", End::Landed},
                        {"the gift skipped", End::Skipped}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot(2024, true);
    static constexpr double kAimX[] = {900, 1000, 820, 1100, 960, 870, 1050};
    for (int shot = 0; shot < 40 && !rt().exists<GiftMGMT>(); ++shot) {
      ASSERT_TRUE(waitCalm(2000, true)) << "round " << CurrentRnd;
      if (rt().exists<GiftMGMT>()) break;
      lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 3);
      Goal = 3;
      shoot(kAimX[shot % 7]);
    }
    ASSERT_TRUE(rt().exists<GiftMGMT>());
    ASSERT_EQ(CurrentRnd, 9);
    pressShownChest();
    waitReady();
    int id = -1;
    if (c.end == End::Skipped) {
      pressOn(*h->first("SkipLootBtn"));
      ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GiftMGMT>(); }, 30));
    } else {
      id = static_cast<int>(choice(1)->PerkToPrev);
      h->mouseOn(*choice(1));
      h->step();
      h->press();
      ASSERT_TRUE(h->stepUntil([] { return rt().exists<PerkSelMove>(); }, 40));
      h->release();
      if (c.end == End::Landed) { ASSERT_TRUE(h->stepUntil([] { return !rt().exists<PerkSelMove>(); }, 40)); }
    }
    h->step();
    // Pause, save and quit, as the player does.
    ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(*h));
    ASSERT_NO_FATAL_FAILURE(continueFromTitle(*h));
    h->step(60);
    EXPECT_EQ(CurrentRnd, 9);
    EXPECT_FALSE(rt().exists<GiftMGMT>()) << "the gift opened again";
    EXPECT_FALSE(rt().exists<Chest>());
    const std::size_t owned = c.end == End::Skipped ? 0u : 1u;
    ASSERT_EQ(pm().PerkInst.size(), owned);
    EXPECT_EQ(pm().PerkCount, static_cast<int>(owned));
    if (owned) { EXPECT_EQ(pm().owned()[0]->MyPerkID, id); }
    EXPECT_TRUE(waitCalm(600)) << "the round goes on with a board to shoot at";
  }
}

// The restore takes only perk ids of the table and, under the trigger supervisor, triggers
// that are game events.
TEST_F(Gift, TheRestoreSkipsPerkEntriesAndTriggersItCannotUse) {
  boot();
  Save_AutoSave(true);
  std::optional<Json> rec = saved();
  ASSERT_TRUE(rec);
  (*rec)[0]["A_Perks"] = "7,0,abc,33,7,-2,19";
  std::string trigs = "";
  for (int row = 0; row < kPerkRows; ++row)
    trigs += std::string(row ? "," : "") + (row == 7    ? "NoSuchEvent"
                                            : row == 19 ? "HighestPop"
                                                        : "GlorpDies");
  (*rec)[0]["A_BalognaPerkTrigs"] = trigs;
  (*rec)[0]["A_SVID"] = 7;  // the triggers are the supervisor's draw
  SaveDataToFile(*rec, kAutoSaveKey);
  h->step(6);
  h->world().restartGame();
  stepToTitle(*h);
  clickOn(*h, *h->first("LoadGameBtn"));
  ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_Main" && lvl()->GameLoaded; }, 120));
  h->step(10);
  std::vector<int> ids;
  for (ParPerk* p : pm().owned()) ids.push_back(static_cast<int>(p->MyPerkID));
  EXPECT_EQ(ids, (std::vector<int>{7, 7, 19}));
  EXPECT_EQ(pm().PerkDispList.size(), 2u);
  EXPECT_EQ(pm().PerkTrigger[7], "FirstPop") << "a name outside the events keeps the row's own";
  EXPECT_EQ(pm().PerkTrigger[19], "HighestPop");
  EXPECT_EQ(pm().owned()[2]->EvType, "HighestPop");
}

// How a gift ends, by the zone and the lives: an ordinary gift goes as the perk lands, a
// boss gift opens the next zone's door (none in zone 5), and a last-shot warning taken down
// at the opening comes back only while the next launch is still the last.
TEST_F(Gift, AGiftEndsByItsZoneAndBringsBackTheLastShotWarningOnlyOnTheLastShot) {
  struct Case {
    const char* name;
    double round, zone, lives;
    double zoneAfter;
    bool door, warningBack;
  };
  const Case cases[] = {
      {"an ordinary gift on the last shot", 9, 1, 1, 1, false, true},
      {"a boss gift in zone 3", 61, 3, 3, 4, true, false},
      {"a boss gift in zone 5 with a life to spare", 81, 5, 2, 5, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot();
    Lives = c.lives;
    h->world().create<LastShotIndic>(-250, 420, "GAME");
    openChest();
    CurrentRnd = c.round;
    Zone = c.zone;
    EXPECT_FALSE(rt().exists<LastShotIndic>()) << "taken down at the opening";
    waitReady();
    takeChoice(1);
    EXPECT_EQ(Zone, c.zoneAfter);
    EXPECT_EQ(h->count("FactoryDoor"), c.door ? 1 : 0);
    const bool boss = c.round != 9;
    EXPECT_EQ(rt().exists<GiftMGMT>(), boss) << "an ordinary gift goes as the perk lands";
    if (c.zone == 5) {
      EXPECT_EQ(gift()->GiftFadeMode, 1);
      EXPECT_TRUE(rt().exists<GridCell>());
      h->step(9);
      EXPECT_TRUE(rt().exists<GiftMGMT>());
      h->step();
      EXPECT_FALSE(rt().exists<GiftMGMT>()) << "gone 10 frames after the landing";
    }
    h->step(40);
    EXPECT_FALSE(rt().exists<GiftMGMT>());
    EXPECT_EQ(rt().exists<LastShotIndic>(), c.warningBack);
  }
}

// Closing the pause menu over an open gift leaves the board frozen.
TEST_F(Gift, ClosingThePauseMenuOverTheGiftKeepsTheBoardFrozen) {
  boot();
  openGift();
  h->tapKey(27);
  ASSERT_TRUE(h->stepUntil([] { return PausePage() == 0; }, 20));
  h->step(10);
  h->tapKey(27);
  ASSERT_TRUE(h->stepUntil([] { return PausePage() == -1; }, 20));
  h->step();
  EXPECT_TRUE(rt().exists<GiftMGMT>());
  EXPECT_EQ(activePegs(), 0);
  EXPECT_FALSE(rt().exists<GridCell>());
  EXPECT_FALSE(rt().exists<GlorpLauncher>());
}

// The board after a gift takes the very next shot: not when the choice was taken by pointing
// at it after its press was let go away from both, nor when the menu opened and closed as the
// taken gift faded out.
TEST_F(Gift, TheShotAfterAGiftLaunchesHoweverThePerkWasTaken) {
  enum Path { ReleasedAwayThenPointedAt, PausedAsTheGiftFades };
  for (const Path path : {ReleasedAwayThenPointedAt, PausedAsTheGiftFades}) {
    SCOPED_TRACE(path == ReleasedAwayThenPointedAt ? "released away, then pointed at" : "paused as it fades");
    boot();
    openChest();
    waitReady();
    h->step(2);
    if (path == ReleasedAwayThenPointedAt) {
      h->mouseOn(*choice(1));
      h->press();
      h->step(5);
      h->mouse(300, 900);
      h->step();
      h->release();
      h->step(40);
      h->mouseOn(*choice(1));
      ASSERT_TRUE(h->stepUntil([] { return rt().exists<PerkSelMove>(); }, 10));
      h->mouse(960, 800);
    } else {
      h->mouseOn(*choice(1));
      h->step();
      h->press();
      ASSERT_TRUE(h->stepUntil([] { return rt().exists<PerkSelMove>(); }, 40));
      h->release();
      h->step();
      ASSERT_TRUE(gift() && gift()->GiftFadeMode == 1) << "the taken gift is fading";
      h->tapKey(27);
      ASSERT_TRUE(h->stepUntil([] { return PausePage() == 0; }, 20));
      h->step(10);
      h->tapKey(27);
      ASSERT_TRUE(h->stepUntil([] { return PausePage() == -1; }, 20));
    }
    ASSERT_TRUE(waitCalm(300));
    EXPECT_FALSE(consume_B_PressRelease) << "no release is owed";
    const double shots = lvl()->ShotsTaken;
    shoot(960);
    EXPECT_EQ(lvl()->ShotsTaken, shots + 1);
    EXPECT_GT(h->count("ParGlorp"), 0);
  }
}

}  // namespace
}  // namespace glorp::test
