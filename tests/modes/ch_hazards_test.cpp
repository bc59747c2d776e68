// The hazard challenges in a run started as the challenge screen starts one: items that
// expire with an alarm, their badges and flash; misses that cost the lowest item; the
// explosive ball's fuse, its blast over the cells in reach, and its look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <compare>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/event_names.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "item_effects/blasts.h"
#include "item_effects/effect_steps.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/ch_hazards.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/sprite.h"
#include "presentation/game_win.h"
#include "run/calc_win.h"
#include "run/timeline.h"
#include "shop/item_drag.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/shots.h"

namespace glorp::test {
namespace {

constexpr const char* kAlarm = "snd_CH4ExpiryAlarm";
constexpr const char* kItemBoom = "snd_PegDelete";
constexpr const char* kTick = "snd_CH7FuseTick";
constexpr const char* kBlast = "snd_CH7BallBlast";
constexpr const char* kBadge = "spr_CH4ExpiryBadge";
constexpr const char* kFlash = "spr_CH4ExpiryFlash";
constexpr const char* kShots = "GLORP_HAZARD_SHOTS";

// A point between four cells, where a parked ball touches no peg.
constexpr double kParkX = 890, kParkY = 711;

struct Hazards : ::testing::Test {
  std::unique_ptr<Harness> h;

  // The run as the challenge screen's go leaves it: the mode in the run controller before
  // the board room starts, on a board of pegs all different (so none merge) and none of
  // value 1 (so a pop leaves a peg); then the board falls in and settles.
  void start(double challenge, int displayWidth = 1920) {
    h.reset();
    h = std::make_unique<Harness>(HarnessOptions{
        .room = "", .seed = 7, .displayWidth = displayWidth, .offscreen = shotsWanted(kShots)});
    ASSERT_TRUE(bootPastSplash(*h));
    lvl()->ChallengeMode = challenge;
    for (int n = 1; n <= 21; ++n) lvl()->Grid[static_cast<std::size_t>(n)] = n + 1;
    ASSERT_TRUE(enterBareBoard(*h));
    h->stepUntil([] { return !rt().exists<FakePegPar>(); }, 300);
    h->step(6);
  }
  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  ItemParent* give(int kind, int slot) { return PlaceItem(im(), kind, slot); }
  ItemParent* heldIn(int slot) {
    Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(slot)]);
    return e && e->alive() ? e->as<ItemParent>() : nullptr;
  }

  // A settled shot: `met` reaches the round's goal (one restock, the run moves on), else
  // it falls short. The restocks are kept from playing, so no venue opens between shots.
  void settle(bool met) {
    LvlMGMT& l = *lvl();
    Lives = 3;
    l.BonusRestocks = 0;
    l.PotentialNum = met ? std::max(Goal, 1.0) : 0;
    CalcWinRound();
    l.cancelTimer(LvlMGMT::kRestock);
    l.InRestockSeq = 0;
    l.RGReady = 1;
    if (TimeLineMGMT* tl = rt().first<TimeLineMGMT>()) tl->cancelTimer(TimeLineMGMT::kSlide);
  }

  // Launches as a player does, off to the side so it meets no peg on its way out, and parks
  // the ball where it shows up, still, between the pegs. Returns the frame it was launched
  // in (0 when no ball came).
  std::uint64_t launchAndPark() {
    h->mouse(600, 470);
    h->step();
    h->press(kMouseRight);
    h->step(2);
    h->press(kMouseLeft);
    h->step(24);
    h->release(kMouseLeft);
    std::uint64_t launched = 0;
    for (int i = 0; i < 10 && !launched; ++i) {
      h->step();
      if (rt().exists<ParGlorp>()) launched = h->frame();
    }
    h->release(kMouseRight);
    if (ParGlorp* b = rt().first<ParGlorp>()) park(*b, kParkX, kParkY);
    return launched;
  }
  static void park(Entity& ball, double x, double y) {
    ball.x = ball.xprevious = x;
    ball.y = ball.yprevious = y;
    ball.setSpeed(0);
    ball.gravity = 0;
  }
  // A goal no blast reaches, so each shot settles as a miss and the next can follow.
  static void farGoal() {
    Goal = 1e12;
    lvl()->RoundGoal[static_cast<std::size_t>(CurrentRnd)] = Goal;
  }
  void stepTo(std::uint64_t frame) {
    while (h->frame() < frame) h->step();
  }
};

std::vector<std::string> split(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string part; std::getline(in, part, ',');) out.push_back(part);
  return out;
}

// ---- challenge 4 ----

// One item held from the start, one bought after five advances, and a third held from the
// start beside the first: the alarm sounds once at an item's 14th advance, the item goes
// off at its 15th; without the challenge items only age.
TEST_F(Hazards, ItemsGoOffFifteenAdvancesAfterTheyCameWithTheAlarmOneBefore) {
  for (double challenge : {-1.0, 4.0}) {
    SCOPED_TRACE(challenge);
    const bool ch4 = challenge == 4;
    start(challenge);
    ASSERT_EQ(rt().exists<CH4Manager>(), ch4);
    ItemParent* first = give(2, 2);
    ItemParent* twin = give(3, 3);
    ASSERT_TRUE(first && twin);
    EXPECT_EQ(first->RoundsAlive, 0);
    const Id firstId = first->id(), twinId = twin->id();
    Id laterId = kNone;
    for (int k = 1; k <= 20; ++k) {
      SCOPED_TRACE(k);
      h->step(40);  // the last alarm has died away; the sounds heard below are this advance's
      settle(true);
      if (k == 5) {
        ItemParent* later = give(4, 5);
        ASSERT_NE(later, nullptr);
        EXPECT_EQ(later->RoundsAlive, 0) << "a new item starts fresh";
        laterId = later->id();
      }
      const bool alarm = ch4 && (k == 14 || k == 19);
      EXPECT_EQ(h->played(kAlarm), alarm ? 1 : 0) << "once, however many items reach it";
      const bool firstGoes = ch4 && k == 15, laterGoes = ch4 && k == 20;
      EXPECT_EQ(h->played(kItemBoom), firstGoes ? 2 : laterGoes ? 1 : 0);
      const bool firstHeld = !ch4 || k < 15;
      EXPECT_EQ(rt().findAny(firstId) != nullptr && rt().findAny(firstId)->alive(), firstHeld);
      EXPECT_EQ(im().ItemInst[2], firstHeld ? firstId : kNone);
      EXPECT_EQ(im().Item[2], firstHeld ? 2 : -1);
      EXPECT_EQ(im().ItemInst[3], firstHeld ? twinId : kNone);
      if (firstHeld) {
        EXPECT_EQ(heldIn(2)->RoundsAlive, k);
      }
      if (k >= 5) {
        const bool laterHeld = !ch4 || k < 20;
        EXPECT_EQ(im().ItemInst[5], laterHeld ? laterId : kNone);
        if (laterHeld) {
          EXPECT_EQ(heldIn(5)->RoundsAlive, k - 5);
        }
      }
    }
  }
}

// Seven held items each wear a badge at their slot's top right showing their age; an
// advance flashes every badge, fainter badge by badge, for ten frames; a dragged item's
// badge goes with the pointer.
TEST_F(Hazards, BadgesShowEachItemsAgeFlashAtAnAdvanceAndFollowADrag) {
  start(4);
  const CH4Manager* ch4 = rt().first<CH4Manager>();
  ASSERT_NE(ch4, nullptr);
  EXPECT_GT(ch4->depth(), World::layerDepthOf("UnderCursor"));
  EXPECT_LT(ch4->depth(), World::layerDepthOf("UnderCursor") + 2);
  for (int s = 1; s <= kItemSlots; ++s) ASSERT_NE(give(1 + s, s), nullptr);
  heldIn(4)->RoundsAlive = 6;
  heldIn(6)->alpha = 0.5;
  h->step();
  auto badges = [&] { return h->drawsNamed(kBadge); };
  ASSERT_EQ(badges().size(), 7u);
  for (int s = 1; s <= kItemSlots; ++s) {
    const DrawRecord& b = *badges()[static_cast<std::size_t>(s - 1)];
    EXPECT_EQ(b.x, im().ItemX[static_cast<std::size_t>(s)] + 34) << s;
    EXPECT_EQ(b.y, im().ItemY[static_cast<std::size_t>(s)] - 34) << s;
    EXPECT_EQ(b.frame, s == 4 ? 6 : 0) << s;
    EXPECT_EQ(b.alpha, s == 6 ? 0.5 : 1) << s;
  }
  EXPECT_TRUE(h->drawsNamed(kFlash).empty());
  // The item of slot 3 picked up and carried off.
  ItemParent* carried = heldIn(3);
  h->mouseOn(*carried);
  h->press();
  h->step(3);
  h->mouse(1300, 420);
  h->step(3);
  const DndMGMT* drag = rt().first<DndMGMT>();
  ASSERT_NE(drag, nullptr);
  ASSERT_EQ(drag->StoreSelI, carried->id());
  ASSERT_EQ(badges().size(), 7u);
  EXPECT_EQ(badges()[2]->x, 1300 + 34);
  EXPECT_EQ(badges()[2]->y, 420 - 34);
  EXPECT_EQ(badges()[1]->x, im().ItemX[2] + 34) << "the others stay on their slots";
  h->release();
  h->step(3);
  ASSERT_EQ(im().ItemInst[3], carried->id()) << "let go outside the slots, it goes back";

  settle(true);
  h->step();
  const auto flashes = h->drawsNamed(kFlash);
  ASSERT_EQ(flashes.size(), 7u);
  for (std::size_t i = 0; i < flashes.size(); ++i) {
    EXPECT_NEAR(flashes[i]->alpha, 1 - 0.1 * static_cast<double>(i), 1e-9) << i;
    EXPECT_EQ(flashes[i]->x, badges()[i]->x);
  }
  EXPECT_EQ(badges()[0]->frame, 1);
  EXPECT_EQ(badges()[3]->frame, 7);
  h->step(8);
  EXPECT_EQ(h->drawsNamed(kFlash).size(), 7u) << "the flash runs ten frames";
  for (const DrawRecord* f : h->drawsNamed(kFlash)) EXPECT_EQ(f->alpha, 0) << "faded, never below 0";
  h->step();
  EXPECT_TRUE(h->drawsNamed(kFlash).empty());

}

// ---- challenge 6 ----

TEST_F(Hazards, AMissBlowsUpTheLowestHeldItemAndSavesTheRun) {
  struct Case {
    const char* what;
    double challenge;
    std::vector<int> slots;  // held before the shot
    bool met;
    int gone;  // the slot emptied, 0 none
  } cases[] = {
      {"slot 1 empty: the lowest held goes", 6, {3, 5, 7}, false, 3},
      {"slot 1 held", 6, {1, 2}, false, 1},
      {"no items: nothing", 6, {}, false, 0},
      {"the goal met: nothing", 6, {2, 4}, true, 0},
      {"without the challenge", -1, {3, 5}, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    start(c.challenge);
    for (int s : c.slots) ASSERT_NE(give(10 + s, s), nullptr);
    h->step();
    settle(c.met);
    EXPECT_EQ(static_cast<int>(c.slots.size()), h->count("ItemParent")) << "a frame later, not at once";
    h->step();
    EXPECT_EQ(h->played(kItemBoom), c.gone ? 1 : 0);
    EXPECT_EQ(h->count("ItemExplodeFX"), c.gone ? 1 : 0);
    for (int s : c.slots) EXPECT_EQ(im().Item[static_cast<std::size_t>(s)], s == c.gone ? -1 : 10 + s) << s;
    EXPECT_EQ(h->count("ItemParent"), static_cast<int>(c.slots.size()) - (c.gone ? 1 : 0));
    if (c.met) continue;
    // The record written after the loss no longer holds the item.
    const std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
    ASSERT_TRUE(rec.has_value());
    const std::vector<std::string> kinds = split((*rec)[0]["A_Items"].get<std::string>());
    ASSERT_EQ(kinds.size(), 8u);
    for (int s : c.slots)
      EXPECT_EQ(kinds[static_cast<std::size_t>(s)], s == c.gone ? "-1" : std::to_string(10 + s)) << s;
  }
}

// ---- challenge 7 ----

struct Cell {
  double x, y;
  auto operator<=>(const Cell&) const = default;
};

// The cells whose square overlaps the reach round (x, y); `byCentre` counts the cells by
// their centres instead, which leaves out the corner cells.
std::set<Cell> cellsInReach(double x, double y, bool byCentre = false) {
  std::set<Cell> out;
  for (Entity* c : rt().all(GridCell::classInfo())) {
    const double half = byCentre ? 0 : Sprites::def(c->sprite).width / 2.0;
    const double dx = std::max(0.0, std::abs(c->x - x) - half), dy = std::max(0.0, std::abs(c->y - y) - half);
    if (std::hypot(dx, dy) <= kBlastRadius) out.insert({c->x, c->y});
  }
  return out;
}

TEST_F(Hazards, ABallAliveNinetyFramesAfterItsLaunchBlowsUpOverTheCellsInReach) {
  start(7);
  const std::set<Cell> reach = cellsInReach(kParkX, kParkY);
  ASSERT_LT(cellsInReach(kParkX, kParkY, true).size(), reach.size()) << "the fixture tells shapes from centres";
  ASSERT_LT(reach.size(), static_cast<std::size_t>(rt().count<GridCell>()));
  std::size_t withPegs = 0;
  for (const Cell& c : reach) withPegs += LivePegAt(c.x, c.y) ? 1 : 0;
  ASSERT_GT(withPegs, 0u);

  const std::uint64_t launched = launchAndPark();
  ASSERT_NE(launched, 0u);
  const Id ball = rt().first<ParGlorp>()->id();
  const double hitsBefore = lvl()->PegsHit;
  stepTo(launched + 59);
  EXPECT_EQ(h->played(kTick), 0);
  h->step();
  EXPECT_EQ(h->played(kTick), 1) << "a second after the launch";
  for (const AudioRecord& a : h->sounds())
    if (a.sound == kTick) {
      EXPECT_EQ(a.gain, 0.6);
    }
  stepTo(launched + 89);
  ASSERT_NE(rt().findAny(ball), nullptr);
  EXPECT_TRUE(rt().findAny(ball)->alive());
  EXPECT_EQ(h->count("SmExplosion"), 0);
  const double ballDepth = rt().findAny(ball)->depth();
  auto* over = rt().first<ParticleSetupOv>();
  ASSERT_NE(over, nullptr);
  const int sparks = rt().particles().liveCount(over->system());
  h->step();
  EXPECT_EQ(rt().find(ball), nullptr) << "gone at the blast";
  EXPECT_EQ(h->played(kBlast), 1);
  ASSERT_EQ(h->count("ItemExplodeFX"), 1);
  EXPECT_EQ(h->first("ItemExplodeFX")->depth(), ballDepth - 1) << "drawn over the ball";
  // The flash's sun flares, and the impact burst of a ball killed by force.
  EXPECT_EQ(rt().particles().liveCount(over->system()) - sparks, PartAmt(40) + PartAmt(30));
  std::set<Cell> aimed;
  for (Entity* e : h->all("SmExplosion")) {
    auto* s = static_cast<SmExplosion*>(e);
    EXPECT_EQ(e->layer(), "Prompts");
    aimed.insert({s->TarX, s->TarY});
  }
  EXPECT_EQ(h->count("SmExplosion"), static_cast<int>(reach.size())) << "one for each cell";
  EXPECT_TRUE(aimed == reach);
  h->step(3);
  EXPECT_EQ(lvl()->PegsHit - hitsBefore, static_cast<double>(withPegs)) << "every peg in reach, no other";
}

// A launch event mid-flight starts the fuse again; a duplicate goes off with the ball; a
// ball that died first is left alone, and with none left the fuse does nothing.
TEST_F(Hazards, TheFuseRestartsAtEachLaunchAndTakesEveryLiveBall) {
  start(7);
  farGoal();
  std::uint64_t launched = launchAndPark();
  ASSERT_NE(launched, 0u);
  auto* dupe = rt().create<GlorpDupe>(kParkX + 220, kParkY, "Ent");
  park(*dupe, kParkX + 220, kParkY);
  auto* early = rt().create<GlorpDupe>(kParkX - 220, kParkY, "Ent");
  park(*early, kParkX - 220, kParkY);
  stepTo(launched + 30);
  early->destroy();
  stepTo(launched + 50);
  seams::GameEv(ev::GlorpLaunchPerk);  // as a launch raises it
  const std::uint64_t relit = h->frame();
  stepTo(launched + 91);
  EXPECT_EQ(h->count("ParGlorp"), 2) << "the first fuse no longer counts";
  EXPECT_EQ(h->count("SmExplosion"), 0);
  int ticks = 0;
  while (h->frame() < relit + 90) {
    h->step();
    ticks += h->played(kTick);
    if (h->frame() == relit + 60) {
      EXPECT_EQ(h->played(kTick), 1);
    }
  }
  EXPECT_EQ(ticks, 1);
  EXPECT_EQ(h->count("ParGlorp"), 0);
  EXPECT_EQ(h->count("ItemExplodeFX"), 2) << "both live balls, not the one that died";
  EXPECT_EQ(h->played(kBlast), 1) << "one blast heard for both";
  std::set<Cell> aimed;
  for (Entity* e : h->all("SmExplosion")) aimed.insert({static_cast<SmExplosion*>(e)->TarX, static_cast<SmExplosion*>(e)->TarY});
  std::set<Cell> both = cellsInReach(kParkX, kParkY);
  for (const Cell& c : cellsInReach(kParkX + 220, kParkY)) both.insert(c);
  EXPECT_TRUE(aimed == both);
  EXPECT_EQ(h->count("SmExplosion"), static_cast<int>(cellsInReach(kParkX, kParkY).size() +
                                                         cellsInReach(kParkX + 220, kParkY).size()));

  // The next launch's ball dies before its fuse burns down: nothing goes off.
  h->stepUntil([] { return GameMode == 0 && !rt().exists<SmExplosion>(); }, 600);
  h->step(30);
  launched = launchAndPark();
  ASSERT_NE(launched, 0u);
  rt().first<ParGlorp>()->destroy();
  int blasts = 0, ticksAfter = 0;
  while (h->frame() < launched + 95) {
    h->step();
    blasts += h->played(kBlast);
    ticksAfter += h->played(kTick);
    EXPECT_EQ(h->count("SmExplosion"), 0);
    EXPECT_EQ(h->count("ItemExplodeFX"), 0);
  }
  EXPECT_EQ(blasts, 0);
  EXPECT_EQ(ticksAfter, 0);
}

// The blast is heard at 0.8 of full gain, each time in one of three pitches picked afresh.
TEST_F(Hazards, EachBlastIsHeardSofterInOneOfThreePitches) {
  start(7);
  farGoal();
  std::set<double> pitches;
  for (int shot = 1; shot <= 5; ++shot) {
    SCOPED_TRACE("shot " + std::to_string(shot));
    Lives = 5;  // every shot misses
    ASSERT_TRUE(h->stepUntil([] { return GameMode == 0 && !rt().exists<SmExplosion>(); }, 600));
    h->step(30);
    const std::uint64_t launched = launchAndPark();
    ASSERT_NE(launched, 0u);
    stepTo(launched + 90);
    int heard = 0;
    for (const AudioRecord& a : h->sounds())
      if (a.kind == AudioRecord::Kind::Play && a.sound == kBlast) {
        ++heard;
        EXPECT_EQ(a.gain, 0.8);
        EXPECT_TRUE(a.pitch == 0.9 || a.pitch == 1 || a.pitch == 1.1) << a.pitch;
        pitches.insert(a.pitch);
      }
    EXPECT_EQ(heard, 1);
  }
  EXPECT_GT(pitches.size(), 1u) << "the same pitch every time";
}

// The launcher, the ball, its duplicates and the win screen's balls are bombs under the
// challenge whatever skin is worn; the tutorial keeps its plain ball.
TEST_F(Hazards, TheExplosiveLookReplacesTheWornSkin) {
  for (double challenge : {-1.0, 7.0}) {
    SCOPED_TRACE(challenge);
    start(challenge);
    const bool ch7 = challenge == 7;
    GlorpCosmetic = "frog";
    auto name = [](SpriteId s) { return s == kNoSprite ? std::string("none") : Sprites::def(s).name; };
    const std::string ball = ch7 ? "spr_GlorpExplosive" : "spr_GlorpSkin1";
    const std::string launcher = ch7 ? "spr_GlorpExplosiveLauncher" : "spr_GlorpLauncher";
    ASSERT_NE(rt().first<GlorpLauncher>(), nullptr);
    EXPECT_EQ(name(rt().first<GlorpLauncher>()->sprite), launcher) << "the launcher stood before the run's modifier";
    EXPECT_EQ(name(launcherImage()), ch7 ? launcher : "spr_GlorpSkinLauncher1");
    auto* b = rt().create<ParGlorp>(kParkX, 300, "Ent");
    auto* d = rt().create<GlorpDupe>(kParkX, 300, "Ent");
    auto* w = rt().create<GameWinGlorp>(960, 900, "Ent");
    EXPECT_EQ(name(b->GlorpSkinSpr), ball);
    EXPECT_EQ(name(d->GlorpSkinSpr), ball);
    EXPECT_EQ(name(w->sprite), ball);
    TutSeq = 3;
    EXPECT_EQ(name(glorpImage()), "spr_Glorp");
    TutSeq = -1;
    for (Entity* e : {static_cast<Entity*>(b), static_cast<Entity*>(d), static_cast<Entity*>(w)}) e->destroy();
  }
}

// Kinds 49 and 5 leave every pool and 25 joins the shop's; the mystery-box perk holds 25
// where it held 5.
TEST_F(Hazards, TheExplosiveChallengeSwapsTheMonstrosityForItsRabidForm) {
  start(-1);
  const std::vector<double> plain = im().InItemPool;
  ParPerk* box = TakePerk(perk_kind::kMysteryBox);
  ASSERT_NE(box, nullptr);
  const std::vector<double> plainBox = box->MystBoxPool;
  ASSERT_NE(std::find(plainBox.begin(), plainBox.end(), 5), plainBox.end());
  ASSERT_NE(plain[5], 0);
  start(7);
  for (std::size_t k = 0; k < plain.size(); ++k) {
    const double want = k == 5 || k == 49 ? 0 : k == 25 ? 1 : plain[k];
    EXPECT_EQ(im().InItemPool[k], want) << "kind " << k;
  }
  box = TakePerk(perk_kind::kMysteryBox);
  ASSERT_NE(box, nullptr);
  std::vector<double> want = plainBox;
  std::replace(want.begin(), want.end(), 5.0, 25.0);
  EXPECT_EQ(box->MystBoxPool, want);
}

// On both screen shapes every badge of seven held items stands in the view, and the bomb
// and its launcher are drawn mid-flight. With GLORP_HAZARD_SHOTS naming a folder the
// frames are drawn for real (nothing is recorded then) and saved there to be looked at.
TEST_F(Hazards, BadgesAndTheBombStandInTheViewOnWideAndSquareScreens) {
  const bool pixels = shotsWanted(kShots);
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    start(4, width);
    for (int s = 5; s <= kItemSlots; ++s) im().SlotState[static_cast<std::size_t>(s)] = 1;
    for (int s = 1; s <= kItemSlots; ++s) ASSERT_NE(give(1 + s, s), nullptr);
    for (int s = 1; s <= kItemSlots; ++s) heldIn(s)->RoundsAlive = 2 * s - 1;
    settle(true);
    h->step(pixels ? 3 : 2);
    if (!pixels) {
      const auto badges = h->drawsNamed(kBadge);
      ASSERT_EQ(badges.size(), 7u);
      for (const DrawRecord* b : badges) EXPECT_TRUE(h->onScreen(b->x + 20, b->y - 20)) << b->x << "," << b->y;
    }
    shootIfWanted(*h, kShots, "badges_" + std::to_string(width));

    start(7, width);
    h->mouse(1100, 700);
    h->step(3);
    shootIfWanted(*h, kShots, "launcher_" + std::to_string(width));
    ASSERT_NE(launchAndPark(), 0u);
    ParGlorp* ball = rt().first<ParGlorp>();
    park(*ball, 1000, 420);
    ball->setMotion(300, 6);
    h->step(20);
    ASSERT_TRUE(ball->alive());
    EXPECT_TRUE(h->onScreen(ball->x, ball->y));
    if (!pixels) {
      EXPECT_EQ(h->drawsNamed("spr_GlorpExplosive").size(), 1u);
      EXPECT_EQ(h->drawsNamed("spr_GlorpExplosiveLauncher").size(), 1u);
    }
    shootIfWanted(*h, kShots, "bomb_" + std::to_string(width));
  }
}

}  // namespace
}  // namespace glorp::test
