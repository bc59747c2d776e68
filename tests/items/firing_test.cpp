// Held items firing: tokens, the stagger of one event's listeners, the doubling of
// supervisor 5, counting and slot events, neighbours, forced firing, switching off, and
// the countdown bars, each seen where the game shows it: in the frames the items fire.
#include <gtest/gtest.h>

#include <map>

#include "board/launcher.h"
#include "core/item_kinds.h"
#include "core/names.h"
#include "core/shared.h"
#include "item_fixture.h"
#include "items/game_events.h"
#include "items/item_cues.h"
#include "items/item_engine.h"
#include "modes/supervisors.h"
#include "platform/rng.h"
#include "run/lvl_prep.h"

namespace glorp {
namespace {

using test::ItemBoard;

Entity& startSupervisor5() { return *rt().create<SV5Manager>(0, 0, "GAME"); }

// Records what the listener families are offered while installed.
struct Heard {
  std::vector<std::string> items, perks, statuses;
  explicit Heard(bool items_ = true) {
    if (items_) setGameEvFamily(GameEvFamily::Items, [this](std::string_view n) { items.emplace_back(n); });
    setGameEvFamily(GameEvFamily::Perks, [this](std::string_view n) { perks.emplace_back(n); });
    setGameEvFamily(GameEvFamily::Statuses, [this](std::string_view n) { statuses.emplace_back(n); });
  }
  ~Heard() {
    for (auto f : {GameEvFamily::Items, GameEvFamily::Perks, GameEvFamily::Statuses})
      setGameEvFamily(f, nullptr);
  }
};

// The goose fires on "PegHalved", the socket when the item to its right fires, the snake
// is corrupted, the flame thrower fires on "1Second" without its sound, the chicken on
// "HalfSecond"; the strawberry is a food.
using item_kind::kBrokenSocket, item_kind::kEvilGoose, item_kind::kSnake, item_kind::kFlameThrower,
    item_kind::kRubberChicken, item_kind::kStrawberry;

TEST_F(ItemBoard, OneEventsListenersAreStaggeredInSlotOrder) {
  struct Case {
    const char* name;
    std::vector<int> slots;
    int busySlot;                  // 0: all idle
    std::map<int, int> timers;     // slot -> fire timer right after the event
    std::map<int, int> firstFire;  // slot -> frames until its first effect
  };
  const Case cases[] = {
      {"a lone listener", {3}, 0, {{3, 1}}, {{3, 1}}},
      {"three idle", {2, 4, 6}, 0, {{2, 3}, {4, 6}, {6, 9}}, {{2, 3}, {4, 6}, {6, 9}}},
      // The busy one keeps its place in the count and its own timer.
      {"a busy middle", {2, 4, 6}, 4, {{2, 3}, {4, 5}, {6, 9}}, {{2, 3}, {4, 5}, {6, 9}}},
  };
  GameMode = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::map<int, ItemParent*> items;
    for (int s : c.slots) items[s] = &put(s, kEvilGoose);
    if (c.busySlot) PushItemToken(*items[c.busySlot], 1, 5);
    effects.clear();
    const std::uint64_t at = h->frame();
    GameEv("PegHalved");
    EXPECT_EQ(im().TrigTickUp, 0);
    for (auto [slot, t] : c.timers) EXPECT_EQ(items[slot]->timer(0), t) << "slot " << slot;
    h->step(10);
    for (auto [slot, f] : c.firstFire) {
      ASSERT_FALSE(firedAt(slot, at).empty()) << "slot " << slot;
      EXPECT_EQ(firedAt(slot, at).front(), f) << "slot " << slot;
    }
    for (auto [slot, item] : items) {
      item->destroy();
      im().ItemInst[static_cast<std::size_t>(slot)] = kNone;
    }
  }
}

TEST_F(ItemBoard, ASlotNamingAGoneItemIsSkippedAndNotCounted) {
  put(2, kEvilGoose).destroy();  // the slot entry still names it
  ItemParent& live = put(4, kEvilGoose);
  GameEv("PegHalved");
  EXPECT_EQ(live.timer(0), 1);  // alone after all
}

TEST_F(ItemBoard, SupervisorFiveDoublesEveryItemToken) {
  GameMode = 1;
  startSupervisor5();
  ItemParent& lone = put(3, kEvilGoose);
  const std::uint64_t at = h->frame();
  GameEv("PegHalved");
  EXPECT_EQ(lone.ItemQueue, (std::vector<double>{1, 1}));
  h->step(8);
  EXPECT_EQ(firedAt(3, at), (std::vector<int>{1, 4}));

  PushItemToken(lone, 2, 7);  // idle again: armed for 7
  ForceTrigger(lone, 3, 1);   // a busy queue gains two and keeps its timer
  EXPECT_EQ(lone.ItemQueue, (std::vector<double>{2, 2, 2, 2}));
  EXPECT_EQ(lone.timer(0), 7);
}

TEST_F(ItemBoard, AnItemMatchingOnBothTriggersTakesOneToken) {
  ItemParent& item = put(2, kEvilGoose);
  item.EvTypeAlt = item.EvType;
  GameEv("PegHalved");
  EXPECT_EQ(item.ItemQueue.size(), 1u);
}

TEST_F(ItemBoard, TokensFireInArrivalOrderThreeFramesApart) {
  GameMode = 1;
  ItemParent& item = put(5, kEvilGoose);
  Entity& caller = put(1, kEvilGoose);
  ForceTrigger(caller, 5, 1);
  GameEv("PegHalved");
  GameEv("PegHalved");
  const std::uint64_t at = h->frame();
  h->step(9);
  ASSERT_EQ(firedAt(5, at), (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(effects[0].head, 2);  // the forced token came first
  // The effect runs before the count: each firing sees the ones before it.
  std::vector<double> seen;
  for (const auto& e : effects)
    if (e.slot == 5) seen.push_back(e.rndFireNum);
  EXPECT_EQ(seen, (std::vector<double>{0, 1, 2}));
  EXPECT_EQ(item.RndFireNum, 3);
  EXPECT_EQ(item.GameFireNum, 3);
  EXPECT_TRUE(item.ItemQueue.empty());
}

TEST_F(ItemBoard, WithoutABallTokensAreSpentWithoutEffectOrCount) {
  GameMode = 0;
  ItemParent& item = put(2, kEvilGoose);
  for (int i = 0; i < 3; ++i) GameEv("PegHalved");
  h->step(8);
  EXPECT_TRUE(item.ItemQueue.empty());
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(item.RndFireNum, 0);
  EXPECT_EQ(item.alpha, 1);  // no fire cue either
}

TEST_F(ItemBoard, AFullQueueDropsFurtherTokens) {
  ItemParent& item = put(1, kEvilGoose);
  EventLog::get().start();
  for (int i = 0; i < 300; ++i) PushItemToken(item, 2, 1);
  EXPECT_EQ(item.ItemQueue.size(), kItemQueueCap);
  int dropped = 0;
  for (const auto& e : EventLog::get().entries()) dropped += e.kind == EventLogEntry::Kind::Dropped;
  EXPECT_EQ(dropped, 44);
}

TEST_F(ItemBoard, EachFiringRaisesItsSlotEventsByDivisor) {
  ItemParent& item = put(3, kEvilGoose);
  struct Case {
    double count;  // the slot's firings this shot, this one included
    std::vector<std::string> events;
  };
  const Case cases[] = {
      {7, {"S3Trigger1", "ItemTrigger"}},
      {12, {"S3Trigger1", "S3Trigger2", "S3Trigger3", "S3Trigger4", "ItemTrigger"}},
      {30, {"S3Trigger1", "S3Trigger2", "S3Trigger3", "S3Trigger5", "S3Trigger10", "ItemTrigger"}},
  };
  for (const Case& c : cases) {
    Heard heard;
    lvl()->SlotActvCount[3] = c.count - 1;
    const double runCount = lvl()->ItemActvn;
    TrackFire(item);
    EXPECT_EQ(heard.items, c.events) << c.count;
    EXPECT_EQ(lvl()->SlotActvCount[3], c.count);
    EXPECT_EQ(lvl()->ItemActvn, runCount + 1);
  }
}

TEST_F(ItemBoard, NeighboursListeningToAFiringFireOneFrameApart) {
  GameMode = 1;
  put(1, kEvilGoose);  // a goose to the left of a socket is nobody's neighbour listener
  put(2, kBrokenSocket);
  put(3, kBrokenSocket);
  put(4, kEvilGoose);
  const std::uint64_t at = h->frame();
  GameEv("PegHalved");  // slots 1 and 4 listen: 3 and 6 frames
  h->step(12);
  EXPECT_EQ(firedAt(4, at), (std::vector<int>{6}));
  EXPECT_EQ(firedAt(3, at), (std::vector<int>{7}));
  EXPECT_EQ(firedAt(2, at), (std::vector<int>{8}));
  EXPECT_EQ(firedAt(1, at), (std::vector<int>{3}));
}

TEST_F(ItemBoard, ADisabledNeighbourSpendsItsTokenAndPassesNothingOn) {
  GameMode = 1;
  put(2, kBrokenSocket);
  ItemParent& off = put(3, kBrokenSocket);
  put(4, kEvilGoose);
  DisableItem(off.id(), 3);
  const std::uint64_t at = h->frame();
  GameEv("PegHalved");
  h->step(8);
  EXPECT_EQ(firedAt(4, at), (std::vector<int>{1}));
  EXPECT_TRUE(firedAt(3, at).empty());
  EXPECT_TRUE(firedAt(2, at).empty());
  EXPECT_TRUE(off.ItemQueue.empty());
}

// An item whose own effect takes it out of its slot has no neighbours left to tell.
TEST_F(ItemBoard, AnItemThatLeavesItsSlotWhenFiringPassesNothingOn) {
  GameMode = 1;
  for (bool leaves : {false, true}) {
    SCOPED_TRACE(leaves ? "leaves" : "stays");
    setItemEffectRoutine([this, leaves](ItemParent& self, int kind, bool) {
      effects.push_back({EventLog::frameNow(), kind, false, static_cast<int>(self.WhatSlot), 0, 0});
      if (!leaves || kind != kEvilGoose) return;
      im().Item[4] = -1;
      im().ItemInst[4] = kNone;
      self.destroy();
    });
    ItemParent& socket = put(3, kBrokenSocket);
    put(4, kEvilGoose);
    effects.clear();
    const std::uint64_t at = h->frame();
    GameEv("PegHalved");
    h->step(8);
    EXPECT_EQ(firedAt(4, at), (std::vector<int>{1}));
    EXPECT_EQ(firedAt(3, at), leaves ? std::vector<int>{} : std::vector<int>{2});
    EXPECT_TRUE(socket.ItemQueue.empty());
    for (int s : {3, 4})
      if (Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(s)])) e->destroy();
    im().ItemInst[3] = im().ItemInst[4] = kNone;
    h->step();
  }
}

TEST_F(ItemBoard, AFiringOffersItsSlotWordToItemsAndPerksButNotStatuses) {
  GameMode = 1;
  Heard heard(false);
  ItemParent& item = put(2, kEvilGoose);
  GameEv("PegHalved");
  heard.perks.clear();
  heard.statuses.clear();
  h->step(2);
  ASSERT_EQ(item.RndFireNum, 1);
  EXPECT_EQ(heard.perks, (std::vector<std::string>{"S2Trigger1", "ItemTrigger", "ItemFire_Pos2"}));
  EXPECT_EQ(heard.statuses, (std::vector<std::string>{"S2Trigger1", "ItemTrigger"}));
}

TEST_F(ItemBoard, ForcingAnIdleItemFiresItOncePerTokenWithABeamEach) {
  GameMode = 1;
  ItemParent& item = put(3, kEvilGoose);
  auto* caller = rt().create<BlankObj>(960, 540, "GAME");
  const std::uint64_t at = h->frame();
  ForceTrigger(*caller, 3, 3);
  EXPECT_EQ(item.ItemQueue, (std::vector<double>{2, 2, 2}));
  int beams = 0;
  for (Entity* e : rt().all(ForceTrigBeamFX::classInfo())) {
    auto* b = static_cast<ForceTrigBeamFX*>(e);
    ++beams;
    EXPECT_FALSE(b->InvalidBeam);
    EXPECT_EQ(b->StartX, 960);
    EXPECT_LE(std::abs(b->TarX - item.x), 20);
    EXPECT_LE(std::abs(b->TarY - item.y), 20);
  }
  EXPECT_EQ(beams, 3);
  h->step(8);
  EXPECT_EQ(firedAt(3, at), (std::vector<int>{1, 4, 7}));
  EXPECT_EQ(item.RndFireNum, 3);  // forced firings are counted like any other
  // An empty slot takes nothing and shows nothing.
  const int beamsBefore = rt().count<ForceTrigBeamFX>();
  ForceTrigger(*caller, 6, 2);
  EXPECT_EQ(rt().count<ForceTrigBeamFX>(), beamsBefore);
}

TEST_F(ItemBoard, ACorruptedItemRefusesEveryForcedToken) {
  ItemParent& item = put(3, kSnake);
  auto* caller = rt().create<BlankObj>(960, 540, "GAME");
  ForceTrigger(*caller, 3, 2);
  EXPECT_TRUE(item.ItemQueue.empty());
  int beams = 0;
  for (Entity* e : rt().all(ForceTrigBeamFX::classInfo())) {
    auto* b = static_cast<ForceTrigBeamFX*>(e);
    ++beams;
    EXPECT_TRUE(b->InvalidBeam);
    EXPECT_EQ(b->TarX, item.x);  // a refused beam ends exactly on the item
    EXPECT_EQ(b->TarY, item.y);
  }
  EXPECT_EQ(beams, 2);
  ASSERT_EQ(rt().count<ItemErr>(), 1);  // only the newer mark stays
  EXPECT_EQ(rt().first<ItemErr>()->depth(), item.depth() - 2);
}

// The refusal mark holds 20 frames, then fades over 20; picking up an offer takes it at once.
TEST_F(ItemBoard, ARefusalMarkHoldsThenFadesAndGoesWithAnOfferPickedUp) {
  auto* mark = rt().createAtDepth<ItemErr>(900, 140, 0);
  const Id id = mark->id();
  int held = 0, frames = 0;
  while (rt().exists(id) && frames < 100) {
    h->step();
    ++frames;
    if (rt().exists(id) && mark->alpha == 1) ++held;
  }
  EXPECT_EQ(held, 19);  // its first frame is the one it is made in
  EXPECT_EQ(frames, 39);

  mark = rt().createAtDepth<ItemErr>(900, 140, 0);
  const Id markId = mark->id();
  h->step();
  ASSERT_TRUE(rt().exists(markId));
  h->press();  // a drag lasts while the press is held
  Entity* drag = createNamed(named::IOCDnd, 900, 540, "GAME");
  ASSERT_NE(drag, nullptr);
  h->step();
  EXPECT_FALSE(rt().exists(markId));
  drag->destroy();
  h->release();
}

// Cues raised together play their sound once.
TEST_F(ItemBoard, EffectCuesRaisedTogetherPlayTheirSoundOnce) {
  for (int i = 0; i < 3; ++i) rt().createAtDepth<ItemEffectUp>(900 + 100 * i, 140, 0);
  EXPECT_EQ(rt().count<ItemEffectUp>(), 3);
  EXPECT_EQ(h->played("snd_ItemEffectUp"), 1);
}

TEST_F(ItemBoard, DisablingWorksOnlyWithABallInPlay) {
  ItemParent& item = put(2, kEvilGoose);
  DisableItem(item.id(), 2);
  EXPECT_FALSE(item.DisableItem);
  EXPECT_EQ(rt().count<DisableItemMark>(), 0);

  GameMode = 1;
  DisableItem(item.id(), 2);
  DisableItem(item.id(), 2);
  DisableItem(kNone, 5);  // a gone item: only the burst at the slot
  EXPECT_TRUE(item.DisableItem);
  EXPECT_EQ(rt().count<DisableItemMark>(), 2);
  EXPECT_EQ(rt().first<DisableItemMark>()->depth(), item.depth() - 1);
  auto* caller = rt().create<BlankObj>(960, 540, "GAME");
  ForceTrigger(*caller, 2, 1);  // a forced token is spent without effect
  h->step(3);
  EXPECT_TRUE(item.ItemQueue.empty());
  EXPECT_TRUE(effects.empty());
}

// A forced end (the abort button, a cleared board) drops what the items still had to fire:
// nothing fires late, and the next shot's settlement has nothing to wait for.
TEST_F(ItemBoard, AForcedEndDropsEveryQueuedTokenForGood) {
  GameMode = 1;
  ItemParent& item = put(3, kEvilGoose);
  for (int i = 0; i < 3; ++i) PushItemToken(item, 1, 20);
  ASSERT_EQ(item.ItemQueue.size(), 3u);
  const double count = lvl()->ItemActvn;
  lvl()->ForceEndRound = 1;
  rt().create<LvlPrep>(0, 0, "GAME")->setTimer(LvlPrep::kCheck, 1);
  h->step();
  EXPECT_TRUE(item.ItemQueue.empty());
  EXPECT_FALSE(item.timerRunning(ItemParent::kFire));
  h->step(60);
  EXPECT_FALSE(rt().exists<LvlPrep>());
  EXPECT_TRUE(effects.empty());
  EXPECT_EQ(item.RndFireNum, 0);
  EXPECT_EQ(lvl()->ItemActvn, count);
  GameMode = 1;
  EXPECT_FALSE(ShotPending());
  AwaitShotSettlement();
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<LvlPrep>(); }, 60))
      << "the next shot waits on old tokens";
}

TEST_F(ItemBoard, TimerListenersGetCountdownBarsAtTheLaunch) {
  GameMode = 1;
  ItemParent& flame = put(3, kFlameThrower);
  ItemParent& chicken = put(5, kRubberChicken);
  chicken.EvTypeAlt = "2Second";
  put(6, kEvilGoose);
  GameEv("GlorpLaunchPerk");
  std::multimap<int, double> bars;  // slot x -> charge time
  for (Entity* e : rt().all(ItemChargeBar::classInfo()))
    bars.emplace(static_cast<int>(e->x), static_cast<ItemChargeBar*>(e)->ChargeTime);
  EXPECT_EQ(bars, (std::multimap<int, double>{{839, 60}, {1057, 30}, {1057, 120}}));
  h->step(15);
  for (Entity* e : rt().all(ItemChargeBar::classInfo())) {
    auto* bar = static_cast<ItemChargeBar*>(e);
    EXPECT_EQ(static_cast<int>(bar->imageIndex),
              static_cast<int>(32 * (bar->ChargeTime - 15) / bar->ChargeTime));
    EXPECT_EQ(bar->depth(), flame.depth() - 1);
  }
  DisableItem(flame.id(), 3);
  h->step();
  for (Entity* e : rt().all(ItemChargeBar::classInfo())) EXPECT_NE(static_cast<int>(e->x), 839);
  GameEv("1Second");  // a disabled listener gets no new bar
  for (Entity* e : rt().all(ItemChargeBar::classInfo())) EXPECT_NE(static_cast<int>(e->x), 839);
}

// A bar runs for as long as its event takes to come round; anything else gets no bar.
TEST_F(ItemBoard, EachTimedEventChargesForItsOwnInterval) {
  struct {
    const char* event;
    int frames;
  } rows[] = {{"HalfSecond", 30},      {"1Second", 60},         {"1andHalfSecond", 90},
              {"2Second", 120},        {"2andHalfSecond", 150}, {"3Second", 180},
              {"3andHalfSecond", 210}, {"4Second", 240},        {"5Second", 300}};
  for (const auto& r : rows) EXPECT_EQ(ChargeTimeFor(r.event), r.frames) << r.event;
  for (const char* untimed : {"PegHalved", "Second2", ""}) EXPECT_EQ(ChargeTimeFor(untimed), 0) << untimed;
}

TEST_F(ItemBoard, TheBounceDrawIsMadeWithNobodyListening) {
  Rng& rng = h->world().rng();
  for (int i = 0; i < 50; ++i) {
    Rng expected = rng;
    expected.irandomRange(1, 20);
    Rng copy = rng;
    const bool odds = copy.irandomRange(1, 20) == 2;
    GameEv("GlorpBounce");
    if (!odds) {
      EXPECT_EQ(rng.saveState(), expected.saveState());
    }
  }
  Rng expected = rng;
  expected.irandomRange(0, 1);
  Rng copy = rng;
  if (copy.irandomRange(0, 1) == 0) {
    GameEv("PassGoal");
    EXPECT_EQ(rng.saveState(), expected.saveState());
  }
}

TEST_F(ItemBoard, AFoodIsEatenOnceOnItsToken) {
  auto* food =
      static_cast<ItemParent*>(rt().create(*ClassInfo::byName("I_Strawberry"), -500, 0, "Boundaries"));
  EXPECT_EQ(food->EvType, "Eat");
  EXPECT_EQ(food->CrumbFxCol1, rgb(255, 0, 0));
  const Id id = food->id();
  PushItemToken(*food, 1, 1);
  h->step(2);
  ASSERT_EQ(foods.size(), 1u);
  EXPECT_EQ(foods[0].kind, kStrawberry);
  EXPECT_EQ(rt().findAny(id), nullptr);
  EXPECT_TRUE(effects.empty());
}

// A forced token is no meal: the food stays uneaten where it is.
TEST_F(ItemBoard, AFoodIsNotEatenOnAForcedToken) {
  auto* food =
      static_cast<ItemParent*>(rt().create(*ClassInfo::byName("I_Strawberry"), -500, 0, "Boundaries"));
  const Id id = food->id();
  PushItemToken(*food, 2, 1);
  h->step(4);
  EXPECT_TRUE(foods.empty());
  EXPECT_EQ(rt().find(id), food);
  EXPECT_TRUE(effects.empty());
}

TEST_F(ItemBoard, UpgradedItemsSparkleAndMarkedItemsStandOnOnePlate) {
  ItemParent& base = put(1, item_kind::kPants);
  ItemParent& upgraded = put(2, item_kind::kPantsUp);
  ItemParent& corrupted = put(3, kSnake);
  ItemParent& evil = put(4, item_kind::kAntimatter);
  ItemParent& brought = put(5, item_kind::kSnakeUp);
  auto* own = rt().create<ItemBacker>(brought.x, brought.y, "LevelEnt1");
  brought.MyItemBacker = own->id();  // a creator's own plate, set in the frame of creation
  for (int i = 0; i < 20; ++i) {
    h->step();
    EXPECT_LE(upgraded.timer(6), 15);
    EXPECT_GE(upgraded.timer(6), 1);
  }
  EXPECT_FALSE(base.timerRunning(6));
  EXPECT_EQ(base.MyItemBacker, kNone);
  ASSERT_NE(rt().find(corrupted.MyItemBacker), nullptr);
  EXPECT_EQ(rt().find(corrupted.MyItemBacker)->sprite, Sprites::find("spr_ItemBackerCorrupted"));
  EXPECT_EQ(rt().find(evil.MyItemBacker)->sprite, Sprites::find("spr_ItemBackerEvil"));
  EXPECT_EQ(brought.MyItemBacker, own->id());
  EXPECT_EQ(rt().count<ItemBacker>(), 3);
  const Id plate = corrupted.MyItemBacker;
  corrupted.destroy();
  EXPECT_EQ(rt().find(plate), nullptr);
}

}  // namespace
}  // namespace glorp
