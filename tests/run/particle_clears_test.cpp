// Which particle systems empty at once, and when: the goal bar's sparks at the pause and
// while a run is over, the top system when the shop closes, the host boss's laser at the
// next round's preparation; and the title tube's bubbles come from the title system.
#include <gtest/gtest.h>

#include "core/game.h"
#include "core/input_flags.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "fx/particle_art.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "perks/final_bosses.h"
#include "platform/particles.h"
#include "run/flow_fixture.h"
#include "run/prepare_round.h"
#include "shell/title.h"
#include "shop/venue_open.h"
#include "support/harness.h"
#include "support/shop_player.h"

namespace glorp {
namespace {

using test::Harness;

int liveIn(PT t) {
  const ParticleOwner* o = ownerOf(t);
  return o ? rt().particles().liveCount(o->system()) : -1;
}

void burstInto(PT t, int n) {
  const ParticleOwner* o = ownerOf(t);
  ASSERT_NE(o, nullptr);
  rt().particles().burst(o->system(), 960, 540, o->typeId(t), n);
}

// A quiet board, its first autosave over, so the pause key acts.
struct Clears : test::FlowFixture {
  double savedLvl = ParticleLvl;
  void SetUp() override {
    ParticleLvl = 1;
    enter(test::quietBoard());
    waitBoard();
    h->step(40);
  }
  void TearDown() override { ParticleLvl = savedLvl; }
};

TEST_F(Clears, GoalBarSparksGoWhenThePauseOpensAndEveryFrameOfAnEndedRun) {
  burstInto(PT::ProgBar, 12);
  burstInto(PT::Impact, 12);
  // The pause freezes the owners, so their systems are held by id.
  const ParticleSystemId bar = ownerOf(PT::ProgBar)->system(), over = ownerOf(PT::Impact)->system();
  h->tapKey(27);
  ASSERT_EQ(L().PauseMenu, 1);
  EXPECT_EQ(rt().particles().liveCount(bar), 0);
  EXPECT_GT(rt().particles().liveCount(over), 0);  // only the bar's system
  h->tapKey(27);
  ASSERT_EQ(L().PauseMenu, 0);

  L().GameOver = 1;
  for (int i = 0; i < 3; ++i) {
    burstInto(PT::ProgBar, 12);
    h->step();
    EXPECT_EQ(liveIn(PT::ProgBar), 0) << "frame " << i;
  }
  L().GameOver = 0;
  L().GameWin = 1;
  burstInto(PT::ProgBar, 12);
  h->step();
  EXPECT_EQ(liveIn(PT::ProgBar), 0);
  L().GameWin = 0;
  burstInto(PT::ProgBar, 12);
  h->step();
  EXPECT_GT(liveIn(PT::ProgBar), 0);  // a run going on keeps them
}

TEST_F(Clears, ClosingTheShopEmptiesTheTopSystemOnly) {
  GiveItem(-1);
  h->step(16);  // the shop's fade
  ASSERT_TRUE(shopSequenceOpen());
  burstInto(PT::RarePerk, 10);
  burstInto(PT::FactoryDoor, 10);
  burstInto(PT::Impact, 10);
  for (int i = 0; i < 10 && shopSequenceOpen(); ++i) playShopDone(*h);
  ASSERT_FALSE(shopSequenceOpen());
  EXPECT_EQ(liveIn(PT::RarePerk), 0);
  EXPECT_GT(liveIn(PT::Impact), 0);
}

TEST_F(Clears, RoundPreparationEmptiesTheBossLaserOnlyWhileTheBossIsHere) {
  rt().createAtDepth<ParticleSetupSpecial>(0, 0, 295);
  Part_ZaruLazer(50, 270, 960, 300);
  ASSERT_EQ(liveIn(PT::ZaruLazer), 50);
  PrepareRound();
  EXPECT_EQ(liveIn(PT::ZaruLazer), 50);
  rt().create<FBoss_Zaru>(960, 200, "LevelEnt1");
  PrepareRound();
  EXPECT_EQ(liveIn(PT::ZaruLazer), 0);
}

TEST(TitleTube, BubblesRiseFromTheTitleSystemAndTheFlushThrowsNineteen) {
  const double saved = ParticleLvl;
  ParticleLvl = 1;
  Harness h({.room = "Roo_TitleMenu", .seed = 3, .bootFirst = true});
  ASSERT_TRUE(h.stepUntil([] { return rt().room() == "Roo_TitleMenu" && rt().roomStarted(); }, 400));
  h.step(120);
  const ParticleOwner* title = ownerOf(PT::GlorpTube);
  ASSERT_NE(title, nullptr);
  const std::vector<ParticleView> live = rt().particles().inspect(title->system());
  ASSERT_FALSE(live.empty());
  // Every bubble: the tube bubble's image, born around the drain under the tube.
  for (const ParticleView& p : live) {
    EXPECT_EQ(p.sprite, part_art::sprite(part_art::Img::TubeBubble));
    EXPECT_NEAR(p.x, 1372, 40 + 15);
  }
  // One a 10 to 20 frames: about 120 / 15 born, those of the last 50 to 75 frames alive.
  EXPECT_LE(live.size(), 8u);
  EXPECT_EQ(rt().particles().liveCount(), static_cast<int>(live.size()));  // no system of its own

  const int before = rt().particles().liveCount(title->system());
  FlushGlorpTubes();
  EXPECT_EQ(rt().particles().liveCount(title->system()), before + 19);
  ParticleLvl = saved;
}

}  // namespace
}  // namespace glorp
