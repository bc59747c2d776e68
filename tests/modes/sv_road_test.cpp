// The supervisor screen on the road into a run: from the title to the screen, a turn, a
// purchase with the stars in the record, go, the zone door, and the run's first shots under
// the supervisor just bought.
#include <gtest/gtest.h>

#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "modes/supervisors.h"
#include "modes/sv_select.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"

namespace glorp {
namespace {

using test::Harness;

bool readyToShoot() {
  const GlorpLauncher* g = rt().first<GlorpLauncher>();
  const LvlMGMT* l = lvl();
  return g && l && g->fullSize() && g->visible && !g->timerRunning(0) && l->RGReady != 0 && Goal > 0 &&
         l->GameFader == 0 && !rt().exists<FakePegPar>() && !rt().exists<FactoryDoor>() &&
         !rt().exists<AutoSaver>() && PauseGame == 0;
}

void pressOn(Harness& h, const Entity& e) {
  h.mouseOn(e);
  h.step();
  h.click();
}

TEST(SupervisorRoad, FromTheTitleABoughtSupervisorHostsTheRun) {
  Harness h;
  test::stepToTitle(h);
  GAME& g = *game();
  g.U_TutorialBeaten = 1;
  g.U_CustomMode = 1;
  g.U_ChallengeMode = 1;
  Stars = 12;
  SaveData("Progression2");
  h.step(2);
  // The mode screen's way on, until its Next button leads here.
  h.world().gotoRoom("Roo_SuperVisor");
  ASSERT_TRUE(h.stepUntil([] { return rt().roomStarted() && supervisorMGMT() && lvl()->GameFader == 0; }, 60));
  h.step(2);

  pressOn(h, *h.first("SVBtn_SwitchArrowR"));
  ASSERT_TRUE(h.stepUntil([] { return !rt().exists<SVFakePreview>(); }, 30));
  ASSERT_EQ(supervisorMGMT()->SelectSV, 1);
  ASSERT_EQ(h.count("BuySVBtn"), 1);
  pressOn(h, *h.first("BuySVBtn"));
  EXPECT_EQ(g.U_SV[1], 1);
  EXPECT_EQ(Stars, 2);
  h.step(2);
  EXPECT_EQ((*LoadDataFromFile(recordKey("Progression2")))[0]["SaveStars"], 2);

  pressOn(h, *h.first("SVBtn_StartShift"));
  ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 30));
  EXPECT_EQ(lvl()->SVID, 1);
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 260));
  EXPECT_TRUE(rt().exists<SV1Manager>());
  pressOn(h, *h.first("FactoryDoorInput"));

  for (int shot = 0; shot < 3; ++shot) {
    SCOPED_TRACE(shot);
    ASSERT_TRUE(h.stepUntil(readyToShoot, 600));
    const double lives = Lives;
    h.aimAndLaunch(960, 800);
    EXPECT_EQ(Lives, lives - 1);
  }
  EXPECT_EQ(h.count("SV1Manager"), 1);
}

}  // namespace
}  // namespace glorp
