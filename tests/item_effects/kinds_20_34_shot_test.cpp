// A seeded shot played as a player plays it, with seven of kinds 20 to 34 held, through to
// its settlement.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <set>

#include "board/launcher.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/summons.h"
#include "fx/floating_number.h"
#include "items/event_log.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/input.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

struct HeldKinds20To34 : ::testing::Test {
  std::unique_ptr<Harness> h;
  void SetUp() override {
    // Booted as a player boots, then straight into a fresh run, as glorp-sim --room does.
    h = std::make_unique<Harness>(HarnessOptions{.room = "Roo_Main", .seed = 7, .bootFirst = true});
    ASSERT_TRUE(h->stepUntil(
        [&] { return rt().first<ItemMGMT>() && h->count("Peg") > 0 && h->count("FakePeg_Restock") == 0; }, 900));
    EventLog::get().clear();
    EventLog::get().start();
  }
  void TearDown() override {
    EventLog::get().stop();
    EventLog::get().clear();
  }
  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  bool launcherReady() {
    auto* l = rt().first<GlorpLauncher>();
    return l && l->CanFire == 1 && l->fullSize() && lvl()->RGReady == 1;
  }
};

TEST_F(HeldKinds20To34, SevenKindsFireThroughOneShotAndLeaveTheBoardAsItsModelSays) {
  // Slot: kind. The Squid copies the Yeti on its left; the socket fires with the Flutty.
  const std::map<int, int> held = {{1, 29}, {2, 31}, {3, 33}, {4, 27}, {5, 34}, {6, 24}, {7, 28}};
  for (auto [slot, kind] : held) {
    im().SlotState[static_cast<std::size_t>(slot)] = 1;
    ASSERT_NE(PlaceItem(im(), kind, slot), nullptr) << kind;
  }
  ASSERT_TRUE(h->stepUntil([&] { return launcherReady(); }, 600));
  h->aimAndLaunch(900, 900);
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 1; }, 60)) << "launched";

  // Every "+N" rising from a source while the shot runs, once each.
  std::set<Id> seen;
  double shown = 0, score = 0;
  bool squidWasYeti = false;
  std::set<std::string> fell;  // effect entities met in flight
  for (int f = 0; f < 3000 && GameMode == 1; ++f) {
    h->step();
    for (Entity* e : h->all("FlyingNumberTxt")) {
      const std::string& v = static_cast<FlyingNumberTxt*>(e)->FlyNumVal;
      if (seen.insert(e->id()).second && v.size() > 1 && v[0] == '+' && v.find_first_not_of("+0123456789") == std::string::npos)
        shown += std::atof(v.c_str() + 1);
    }
    if (auto* s = rt().find<ItemParent>(im().ItemInst[2]); s && s->MyItemID == 29 && !squidWasYeti) {
      squidWasYeti = true;
      // A pause in mid-shot wakes every entity; the Squid behind its stand-in sleeps on.
      h->tapKey(27);
      ASSERT_TRUE(h->stepUntil([] { return lvl()->PauseMenu == 1; }, 30)) << "paused";
      h->step(10);
      h->tapKey(27);
      ASSERT_TRUE(h->stepUntil([] { return lvl()->PauseMenu == 0; }, 60)) << "resumed";
      h->step(2);
      ASSERT_EQ(GameMode, 1);
      EXPECT_EQ(rt().find<ItemParent>(im().ItemInst[2])->MyItemID, 29) << "still a Yeti";
      auto* squid = rt().findAny(im().TempMutate[2]);
      ASSERT_NE(squid, nullptr);
      EXPECT_EQ(rt().find(squid->id()), nullptr) << "the Squid stays hidden";
    }
    for (const char* cls : {"NuclearWaste", "MarkFxLine", "Shock"})
      if (h->count(cls) > 0) fell.insert(cls);
    if (GameMode == 1) score = lvl()->PotentialNum;
  }
  ASSERT_EQ(GameMode, 0) << "the shot settled";
  EXPECT_GT(score, 0);
  EXPECT_EQ(shown, score) << "every addition showed its floating number";
  EXPECT_TRUE(squidWasYeti) << "the Squid was a Yeti for the shot";
  EXPECT_TRUE(fell.count("NuclearWaste")) << "the uranium rod's fan";
  EXPECT_TRUE(fell.count("MarkFxLine")) << "the pointer's lines";

  std::map<std::string, int> fired;
  for (const EventLogEntry& e : EventLog::get().entries())
    if (e.kind == EventLogEntry::Kind::Fire && e.effective) fired[e.name] += 1;
  for (const char* cls : {"I_Yeti", "I_UraniumRod", "I_ToyFish", "I_Pointer"})
    EXPECT_GT(fired[cls], 0) << cls << " fired";
  int yetiInSlot2 = 0;  // the copy heard the first pop on its own
  for (const EventLogEntry& e : EventLog::get().entries())
    yetiInSlot2 += e.kind == EventLogEntry::Kind::Fire && e.effective && e.name == "I_Yeti" && e.slot == 2;
  EXPECT_GT(yetiInSlot2, 0);

  // After settlement: the Squid is back, nothing is left in flight, and once the board is
  // ready again every cell shows the peg its model names.
  ASSERT_NE(rt().find<ItemParent>(im().ItemInst[2]), nullptr);
  EXPECT_EQ(rt().find<ItemParent>(im().ItemInst[2])->MyItemID, 31);
  for (std::size_t s = 1; s <= 7; ++s) EXPECT_EQ(im().TempMutate[s], kNone) << "slot " << s;
  EXPECT_EQ(h->count("ParProjectile"), 0);
  ASSERT_TRUE(h->stepUntil([&] { return launcherReady(); }, 900));
  LvlMGMT& l = *lvl();
  for (int n = 1; n <= 21; ++n) {
    Entity* p = rt().instanceAt(ParPeg::classInfo(), l.GridX[n], l.GridY[n]);
    if (l.Grid[n] < 1) {
      EXPECT_EQ(p, nullptr) << "cell " << n << " empty";
    } else {
      ASSERT_NE(p, nullptr) << "cell " << n;
      EXPECT_EQ(static_cast<ParPeg*>(p)->MyPegID, l.Grid[n]) << "cell " << n;
      EXPECT_FALSE(static_cast<ParPeg*>(p)->PegDead);
    }
  }
}

}  // namespace
}  // namespace glorp::test
