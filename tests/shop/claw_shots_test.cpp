// The claw machine and a rare prize as a player sees them, on a wide and a 4:3 display:
// everything that can be pressed stands whole in the view, and the hovered prize shows its
// tooltip. With GLORP_CLAW_SHOTS=<folder> the frames are drawn for real and saved there.
#include <gtest/gtest.h>

#include <string>

#include "core/localisation.h"
#include "shop/claw_fixture.h"
#include "support/shots.h"

namespace glorp::test {
namespace {

struct ClawShots : ClawBoard {
  void SetUp() override {}
  void shoot(const std::string& name) { shootIfWanted(*h, "GLORP_CLAW_SHOTS", name); }
  void bootAt(int width) {
    const bool shots = shotsWanted("GLORP_CLAW_SHOTS");
    ASSERT_TRUE(bootSettledBoard(
        h, HarnessOptions{.room = "", .seed = 21, .displayWidth = width, .displayHeight = 1080, .offscreen = shots}));
    CurrentRnd = 15;
  }
  void expectWhole(const Entity& e) { expectWholeInView(*h, e); }
};

TEST_F(ClawShots, TheMachineAndARarePrizeStandWholeInTheView) {
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    bootAt(width);
    Money = 20;
    open();
    for (const char* cls : {"CMPlayBtn", "CMExitBtn", "CMGlass"}) expectWhole(*h->first(cls));
    for (Entity* e : h->all("ParCapsule")) expectWhole(*e);
    ASSERT_TRUE(payClawPlay(*h));
    Entity* target = replaceCapsule(3, "Capsule_Mystery");
    h->step();
    h->mouse(target->x, 700);
    h->step(40);
    EXPECT_TRUE(claw().TellCapsule);
    // Drawing for real keeps no record of the calls.
    const bool recorded = !shotsWanted("GLORP_CLAW_SHOTS");
    if (recorded) {
      EXPECT_TRUE(h->drewText(Text("clawGameInstruction_mobile", "\n").substr(0, 12)));
    }
    shoot("claw_aiming_" + std::to_string(width));

    // A caught mystery capsule whose roll gives a rare item.
    dropClawAt(*h, target->x);
    ASSERT_TRUE(waitClawAtRest(*h));
    ASSERT_EQ(claw().ClawState, CMClaw::kWaitHatch);
    ASSERT_EQ(cm().ChosenCapID, kCapMystery);
    cm().MysteryCapOdds1 = 0, cm().MysteryCapOdds2 = 0, cm().MysteryCapOdds3 = 100, cm().MysteryCapOdds4 = 0;
    openPrize();
    auto* prev = h->first<CapRewardPrev>();
    ASSERT_EQ(prev->RewardPrevType, 1);
    ASSERT_GE(im().ItemTier[static_cast<std::size_t>(prev->RewardPrevItemId)], 1) << "a rare item";
    expectWhole(*prev);
    expectWhole(*h->first("SkipRewardBtn"));
    h->step(4);
    EXPECT_NE(prev->RareBord, kNone) << "its rarity frame";
    h->mouseOn(*prev);
    h->step(8);
    const CapInfoBox* box = h->first<CapInfoBox>();
    EXPECT_EQ(box->DrawItemName, im().ItemID[static_cast<std::size_t>(prev->RewardPrevItemId)]);
    EXPECT_GT(box->DescAlp, 0.5);
    if (recorded) {
      EXPECT_TRUE(h->drewText(box->DrawItemName));
      EXPECT_TRUE(h->drewText(Text("capsule_item_directions")));
    }
    shoot("claw_prize_" + std::to_string(width));
  }
}

}  // namespace
}  // namespace glorp::test
