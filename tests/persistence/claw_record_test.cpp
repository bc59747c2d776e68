// The claw machine in the autosave record as a visit goes: nothing under way, the paid
// play from the press on (the frames before the claw aims included), the caught capsule
// left out of the machine's list while the claw carries it, and nothing once the machine
// has closed; and the claw members a record may not hold.
#include <gtest/gtest.h>

#include <string>

#include "core/lvl_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/autosave_venues.h"
#include "platform/data.h"
#include "shop/claw_fixture.h"

namespace glorp::test {
namespace {

struct ClawRecord : ClawBoard {
  Json rec() { return buildAutoSave(true)[0]; }
  // The claw members in one line, in the record's own order.
  std::string members() {
    const Json r = rec();
    return "open " + r["A_ScreenInitiated"].dump() + " play " + r["A_ClawMachinePlayBtnState"].dump() +
           " caught " + r["A_ClawMachineCapsulePicked"].dump() + " kinds " +
           r["A_ClawMachineCapsuleID"].get<std::string>();
  }
  std::string kindsWithout(Id held) {
    std::string out;
    for (Entity* e : rt().all(ParCapsule::classInfo())) {
      if (e->id() == held) continue;
      if (!out.empty()) out += ',';
      out += std::to_string(static_cast<int>(static_cast<ParCapsule*>(e)->CapsuleID));
    }
    return out;
  }
};

TEST_F(ClawRecord, ThePlayStateFollowsTheVisitAndTheCarriedCapsuleIsLeftOut) {
  CurrentRnd = 15;  // a claw round
  EXPECT_EQ(members(), "open 0 play 0 caught -1 kinds ") << "before the machine opens";
  ASSERT_NO_FATAL_FAILURE(open());
  Money = 20;
  const std::string all = kindsWithout(kNone);
  EXPECT_EQ(members(), "open 1 play 0 caught -1 kinds " + all);

  // Paid: the five frames before the claw aims count as the play.
  Entity* play = h->first("CMPlayBtn");
  h->mouseOn(*play);
  h->step();
  h->click();
  ASSERT_TRUE(play->timerRunning(CMPlayBtn::kStart));
  EXPECT_EQ(members(), "open 1 play 1 caught -1 kinds " + all);
  ASSERT_TRUE(h->stepUntil([&] { return claw().ClawState == CMClaw::kAim; }, 10));
  EXPECT_EQ(members(), "open 1 play 1 caught -1 kinds " + all);

  // Caught and carried: the prize is the caught kind, and no longer the machine's.
  Entity* target = nullptr;
  for (Entity* e : rt().all(ParCapsule::classInfo()))
    if (e->y >= 780 && (!target || e->x > target->x)) target = e;
  ASSERT_NE(target, nullptr);
  const double kind = static_cast<ParCapsule*>(target)->CapsuleID;
  dropClawAt(*h, target->x);
  ASSERT_TRUE(h->stepUntil([&] { return claw().ClawState == CMClaw::kCarry; }, 300));
  ASSERT_EQ(cm().ChosenCapID, kind);
  const Id held = claw().SelectedCapsule;
  ASSERT_NE(held, kNone);
  EXPECT_EQ(members(), "open 1 play 2 caught " + std::to_string(static_cast<int>(kind)) + " kinds " +
                        kindsWithout(held));
  const Json r = rec();
  std::string why;
  EXPECT_TRUE(venueUsable(r, &why)) << why;

  // Out through the exit once the prize is dealt with: the round's venue is done.
  ASSERT_TRUE(waitClawAtRest(*h));
  lvl()->ClearedScreen = true;
  for (Entity* e : rt().all(ClawMachineMGMT::classInfo())) e->destroy();
  h->step();
  EXPECT_EQ(members(), "open 0 play 0 caught -1 kinds ") << "after the machine closed";
}

TEST_F(ClawRecord, ARecordWithClawMembersOutOfTheirTablesIsRefused) {
  CurrentRnd = 15;
  ASSERT_NO_FATAL_FAILURE(open());
  const Json good = rec();
  std::string why;
  ASSERT_TRUE(venueUsable(good, &why)) << why;
  struct Bad {
    const char* member;
    Json value;
  };
  const Bad cases[] = {
      {"A_ClawMachinePlayBtnState", 3},
      {"A_ClawMachinePlayBtnState", 1.5},
      {"A_ClawMachineCapsulePicked", 4},
      {"A_ClawMachineCapsulePicked", "2"},
      {"A_ClawMachineCapsuleID", "0,1,2,3,4"},
      {"A_ClawMachineCapsuleID", "0,1,2,3,0,1,2"},  // more than the machine holds
      {"A_ClawMachineCapsuleX", "800"},              // one place for six kinds
      {"A_ClawMachineCapsuleY", "1,2,x,4,5,6"},
      {"A_ClawMachineCapsuleY", "1,2,3.5,4,5,6"},  // a whole number with more after it
      {"A_ClawMachineCapsuleX", 800},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(std::string(b.member) + " = " + b.value.dump());
    Json r = good;
    r[b.member] = b.value;
    EXPECT_FALSE(venueUsable(r, &why));
    EXPECT_EQ(why, b.member);
    Json missing = good;
    missing.erase(b.member);
    EXPECT_FALSE(venueUsable(missing, &why));
  }
}

// A claw round saved before the machine opened opens it on the continue, counted as a
// shop visit, with the capsules the run would have laid out.
TEST_F(ClawRecord, ARoundSavedBeforeTheMachineOpenedOpensItOnTheContinue) {
  auto layout = [] {
    std::string out = std::to_string(static_cast<int>(clawMachine()->CapLayout));
    // Appended piece by piece: a chain of + here trips a false -Wrestrict in g++ 12.
    for (Entity* e : rt().all(ParCapsule::classInfo())) {
      out += ' ';
      out += std::to_string(static_cast<int>(static_cast<ParCapsule*>(e)->CapsuleID));
      out += '@';
      out += std::to_string(static_cast<int>(e->x));
      out += ',';
      out += std::to_string(static_cast<int>(e->y));
    }
    return out;
  };
  CurrentRnd = 15;  // a claw round
  GiveClawMachine();
  ASSERT_NE(clawMachine(), nullptr);
  const std::string straight = layout();

  boot(7);
  CurrentRnd = 15;
  const Json r = rec();
  ASSERT_EQ(r["A_ScreenInitiated"], 0);
  const double shops = lvl()->ShopsHit;
  reopenVenue(r);
  ASSERT_NE(clawMachine(), nullptr);
  EXPECT_EQ(lvl()->ShopsHit, shops + 1);
  EXPECT_EQ(rt().count<ParCapsule>(), 6);
  EXPECT_EQ(layout(), straight);
}

}  // namespace
}  // namespace glorp::test
