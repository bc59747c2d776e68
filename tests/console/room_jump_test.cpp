#include "console/room_jump.h"

#include <gtest/gtest.h>

#include <string>

#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "modes/board_run.h"
#include "modes/challenges.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/sprite.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

// A jump straight into a challenge run names, pictures and describes the challenge as the
// challenge screen's go button does: the rule badge's tooltip keeps the description's line
// break, and the won panel has the quoted name and the thumbnail to show.
class JumpedChallenge : public ::testing::TestWithParam<int> {};

TEST_P(JumpedChallenge, ItsBadgeTooltipShowsTheDescriptionOnTwoLines) {
  const int n = GetParam();
  const std::string id = std::to_string(n);
  auto h = landedRun({.room = "Roo_Main", .seed = 7, .draw = true, .bootFirst = true, .challenge = n});
  const LvlMGMT& l = *lvl();
  ASSERT_EQ(l.ChallengeMode, n);
  EXPECT_EQ(l.ChallengeName, Text("challenge_name_" + id, "\""));
  EXPECT_EQ(l.ChallengeTN, Sprites::find("spr_ChallengeTN_" + id));
  EXPECT_NE(l.ChallengeTN, -1);
  const std::string two = Text("challenge_desc_" + id, "\n");
  ASSERT_NE(two.find('\n'), std::string::npos) << "the sheet's description has its break";

  Entity* badge = h->first("CH" + id + "Manager");
  ASSERT_NE(badge, nullptr);
  h->mouseOn(*badge);
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<ChallengeDesc>(); }, 3));
  h->step(10);
  EXPECT_EQ(rt().first<ChallengeDesc>()->DrawChName, Text("challenge_name_" + id, "\""));
  EXPECT_EQ(rt().first<ChallengeDesc>()->DrawChDesc, two);
  EXPECT_TRUE(h->drewText(two)) << "drawn as its two lines, never glued";
}

INSTANTIATE_TEST_SUITE_P(RuleBadges, JumpedChallenge, ::testing::Values(0, 1, 6, 9));

// The jump takes each of the twelve supervisors, the dwarf last, as the supervisor screen's
// go does.
class JumpedSupervisor : public ::testing::TestWithParam<int> {};

TEST_P(JumpedSupervisor, TheRunIsThatSupervisorsFromItsStart) {
  auto h = landedRun({.room = "Roo_Main", .seed = 7, .bootFirst = true, .supervisor = GetParam()});
  ASSERT_NE(lvl(), nullptr);
  EXPECT_EQ(lvl()->SVID, GetParam());
}

INSTANTIATE_TEST_SUITE_P(FirstAndLast, JumpedSupervisor, ::testing::Values(0, 11));

TEST(RoomJump, SupervisorsAndChallengesOutsideTheirTablesAreRefused) {
  Harness h;
  jumpToRoomAfterBoot("Roo_Main");
  for (double sv : {-1.0, 12.0, 2.5}) EXPECT_FALSE(jumpWithSupervisor(sv)) << sv;
  for (double ch : {-1.0, 10.0, 0.5}) EXPECT_FALSE(jumpWithChallenge(ch)) << ch;
  EXPECT_TRUE(jumpWithSupervisor(11));
  EXPECT_TRUE(jumpWithChallenge(9));
}

// As the screens' go buttons, a jump into a supervisor's or a challenge's run drops the run
// left saved at once: quit before the new run's first save, and nothing old comes back.
TEST(RoomJump, ASupervisorOrChallengeJumpDropsTheSavedRunAtOnce) {
  struct Case {
    int supervisor, challenge;
  };
  for (const Case c : {Case{4, -1}, Case{-1, 3}}) {
    SCOPED_TRACE(testing::Message() << "supervisor " << c.supervisor << ", challenge " << c.challenge);
    Harness h({.room = "Roo_Main",
               .seed = 7,
               .bootFirst = true,
               .supervisor = c.supervisor,
               .challenge = c.challenge});
    SaveDataToFile(Json::array({Json::object({{"A_Money", 9}})}), kAutoSaveKey);
    ASSERT_TRUE(FileExists(kAutoSaveKey));
    ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main"; }, 10));
    EXPECT_FALSE(FileExists(kAutoSaveKey));
  }
}

}  // namespace
}  // namespace glorp::test
