// The hunter's run: the raised board with its ceiling, the bullseye target gliding and
// fading below it, a ball's hit on it in a shot (the score again, coins, the cheer and its
// sound, no second hit during the wobble), and the rules tested elsewhere: no restock
// coins, the higher aiming hint and reaction banner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/coins.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "fx/floating_number.h"
#include "modes/sv_hunter.h"
#include "persistence/autosave.h"
#include "platform/world.h"
#include "presentation/banners.h"
#include "presentation/hud.h"
#include "run/skip_merge.h"
#include "run/zone_door.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/shots.h"

namespace glorp::test {
namespace {

struct Hunter : ::testing::Test {
  std::unique_ptr<Harness> h;

  // A settled first board under supervisor `svid`, entered as the board tests enter it.
  void boot(double svid, HarnessOptions o = {.room = "", .seed = 7}) {
    h.reset();
    h = std::make_unique<Harness>(o);
    ASSERT_TRUE(bootPastSplash(*h));
    lvl()->SVID = svid;
    ASSERT_TRUE(enterBareBoard(*h));
    lvl()->setTimer(LvlMGMT::kRunStart, 1);  // the run starts as it does without the zone door
    h->stepUntil([] { return rt().count<ParPeg>() == 21 && !rt().exists<FakePegPar>(); }, 400);
    h->step(6);
  }
  HunterTarget* target() { return rt().first<HunterTarget>(); }
};

std::vector<double> wallYs() {
  std::vector<double> ys;
  for (Entity* w : rt().all(ParWall::classInfo())) ys.push_back(w->y);
  std::sort(ys.begin(), ys.end());
  return ys;
}

TEST_F(Hunter, TheBoardStandsFortyPixelsHigherWithItsCeilingAndTheTargetBelow) {
  boot(0);
  const std::vector<double> plainY = lvl()->GridY, plainWalls = wallYs();
  EXPECT_EQ(target(), nullptr);
  EXPECT_EQ(lvl()->RealGridY[1], 546);
  EXPECT_EQ(rt().first<PlaySpace>()->imageIndex, 0);

  boot(6);
  const LvlMGMT& l = *lvl();
  ASSERT_EQ(l.GridY.size(), plainY.size());
  EXPECT_EQ(l.GridY[0], -1);
  for (std::size_t n = 1; n < plainY.size(); ++n) EXPECT_EQ(l.GridY[n], plainY[n] - 40) << "cell " << n;
  EXPECT_EQ(std::vector<double>(l.RealGridY.begin() + 1, l.RealGridY.end()),
            (std::vector<double>{506, 616, 726, 836, 946}));
  // Cells and the pegs that fell onto them stand where the table says.
  int pegs = 0;
  for (Entity* e : rt().all(GridCell::classInfo())) {
    const auto& c = *e->as<GridCell>();
    EXPECT_EQ(c.y, l.GridY[static_cast<std::size_t>(c.GridVal)]) << "cell " << c.GridVal;
    for (Entity* p : rt().instancesAt(ParPeg::classInfo(), c.x, c.y)) pegs += p->alive() ? 1 : 0;
  }
  EXPECT_EQ(pegs, 21);
  for (Entity* p : rt().all(ParPeg::classInfo()))
    EXPECT_TRUE(std::count(l.RealGridY.begin() + 1, l.RealGridY.end(), p->y)) << p->y;
  // Only the ceiling goes up: the side walls still reach the floor.
  std::vector<double> raised = plainWalls;
  for (double& y : raised)
    if (y < 400) y -= 40;
  std::sort(raised.begin(), raised.end());
  EXPECT_EQ(wallYs(), raised);

  EXPECT_EQ(rt().first<PlaySpace>()->imageIndex, 2) << "the field's lattice goes up with the pegs";
  ASSERT_EQ(h->count("HunterTarget"), 1);
  EXPECT_EQ(target()->ystart, 1024);
  EXPECT_EQ(target()->xstart, 940);
  EXPECT_EQ(target()->layer(), "LevelEnt2");
  EXPECT_EQ(h->field("SV6Manager", "TargetSpd"), 6);
  EXPECT_EQ(h->field("SV6Manager", "BullseyeCoins"), 6);
}

TEST_F(Hunter, TheTargetGlidesToAndFroAndFadesWhileTheZoneDoorStands) {
  boot(6);
  HunterTarget& t = *target();
  h->step(10);
  EXPECT_DOUBLE_EQ(t.alpha, 1) << "faded in while the board settled";
  double lo = t.x, hi = t.x, last = t.x;
  int turns = 0;
  double dir = 0;
  for (int i = 0; i < 200; ++i) {
    h->step();
    const double d = t.x - last;
    EXPECT_LE(std::abs(d), 6 + 1e-9);
    if (d != 0 && dir != 0 && (d > 0) != (dir > 0)) ++turns;
    if (d != 0) dir = d;
    last = t.x;
    lo = std::min(lo, t.x);
    hi = std::max(hi, t.x);
  }
  EXPECT_GE(turns, 2);
  EXPECT_DOUBLE_EQ(lo, 940 - HunterTarget::kTrackHalf);
  EXPECT_DOUBLE_EQ(hi, 940 + HunterTarget::kTrackHalf);
  EXPECT_DOUBLE_EQ(t.y, 1024);

  auto* door = rt().create<FactoryDoor>(946, 675, "GAME");
  h->step();
  EXPECT_DOUBLE_EQ(t.alpha, 0.75);
  h->step(3);
  EXPECT_DOUBLE_EQ(t.alpha, 0);
  door->destroy();
  h->step(4);
  EXPECT_NEAR(t.alpha, 0.4, 1e-9);
}

bool readyToShoot() {
  const GlorpLauncher* g = rt().first<GlorpLauncher>();
  const LvlMGMT* l = lvl();
  return g && l && g->fullSize() && g->visible && !g->timerRunning(0) && l->RGReady != 0 && Goal > 0 &&
         !rt().exists<FakePegPar>() && !rt().exists<AutoSaver>() && PauseGame == 0;
}

// A ball held still just over the target's face, as it is at the moment of a strike.
void holdOn(Entity& ball, const HunterTarget& t) {
  ball.x = t.x;
  ball.y = t.y - 30;
  ball.setSpeed(0);
  ball.gravity = 0;
}

int bullseyeSounds(const Harness& h) {
  int n = 0;
  for (int v = 1; v <= 4; ++v) n += h.played("snd_Bullseye" + std::to_string(v));
  return n;
}

TEST_F(Hunter, ABallOrItsDuplicateOnTheTargetScoresTheShotAgainOnce) {
  for (bool dupe : {false, true}) {
    SCOPED_TRACE(dupe ? "a duplicate" : "the ball");
    boot(6);
    ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
    h->aimAndLaunch(700, 800);
    ParGlorp* ball = rt().first<ParGlorp>();
    ASSERT_NE(ball, nullptr);
    ASSERT_EQ(GameMode, 1);
    HunterTarget& t = *target();
    Entity* striker = ball;
    if (dupe) {
      // The ball waits up by the launcher; its duplicate makes the strike.
      ball->x = 945;
      ball->y = 250;
      ball->setSpeed(0);
      ball->gravity = 0;
      striker = rt().create<GlorpDupe>(t.x, t.y, "LevelEnt1");
    }
    lvl()->PotentialNum = 37;
    const double money = Money;
    const int coinsBefore = h->count("GhostCoin");

    int frames = 0;
    int sounds = 0;
    while (t.DisableTarget == 0 && frames < 4) {
      holdOn(*striker, t);
      h->step();
      sounds += bullseyeSounds(*h);
      ++frames;
    }
    ASSERT_EQ(t.DisableTarget, 1) << "the touch plays the hit a frame later";
    EXPECT_EQ(frames, 2);
    EXPECT_EQ(lvl()->PotentialNum, 74);
    EXPECT_EQ(sounds, 1);
    EXPECT_EQ(h->played("snd_BullseyeCoins"), 1);
    const std::vector<Entity*> coins = h->all("GhostCoin");
    EXPECT_EQ(static_cast<int>(coins.size()) - coinsBefore, 6);
    for (Entity* c : coins) {
      EXPECT_LE(std::abs(c->ystart - t.y), 20 + 1e-9);
      EXPECT_LE(std::abs(c->xstart - t.x), 20 + 6 + 1e-9);  // it glided on after throwing them
    }
    bool cheered = false;
    for (Entity* e : h->all("FlyingNumberTxt")) {
      const auto& f = *e->as<FlyingNumberTxt>();
      cheered = cheered || (f.FlyNumVal == Text("target_bullseye") && f.FlyNumType == 1 && f.y < t.y);
    }
    EXPECT_TRUE(cheered);
    EXPECT_EQ(t.sprite, hunter_art::targetHit());

    // Struck again while it wobbles: nothing.
    for (int i = 0; i < 10; ++i) {
      holdOn(*striker, t);
      h->step();
      EXPECT_EQ(bullseyeSounds(*h), 0);
    }
    EXPECT_EQ(lvl()->PotentialNum, 74);
    EXPECT_EQ(static_cast<int>(h->all("GhostCoin").size()) - coinsBefore, 6);

    // The wobble ends at its last image; the next frame the target can be hit again.
    striker->x = 945;
    striker->y = 250;
    ASSERT_TRUE(h->stepUntil([&] { return t.sprite == hunter_art::targetIdle(); }, 40));
    EXPECT_EQ(t.DisableTarget, 1);
    h->step();
    EXPECT_EQ(t.DisableTarget, 0);
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GhostCoin>(); }, 120));
    EXPECT_EQ(Money, money + 6) << "each coin pays on arrival at the counter";
  }
}

// Between shots a ball on the target scores nothing: the hit counts only while a shot is on.
TEST_F(Hunter, StruckOutsideAShotTheTargetScoresNothing) {
  boot(6);
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ASSERT_EQ(GameMode, 0);
  HunterTarget& t = *target();
  Entity* striker = rt().create<GlorpDupe>(t.x, t.y, "LevelEnt1");
  lvl()->PotentialNum = 37;
  const int coinsBefore = h->count("GhostCoin");
  int sounds = 0;
  for (int i = 0; i < 4; ++i) {
    holdOn(*striker, t);
    h->step();
    sounds += bullseyeSounds(*h);
  }
  EXPECT_EQ(sounds, 0);
  EXPECT_EQ(lvl()->PotentialNum, 37);
  EXPECT_EQ(h->count("GhostCoin"), coinsBefore);
  EXPECT_EQ(t.DisableTarget, 0);
}

TEST_F(Hunter, RestocksDropNoCoinAndTheHintAndBannerSitHigher) {
  struct Case {
    double svid, restocks, coins, bannerY, hintDrop;
  } cases[] = {{0, 3, 3, 402, 0}, {0, 25, 25, 402, 0}, {6, 3, 0, 370, 15}, {6, 25, 0, 370, 15}};
  double plainHintY = -1;
  for (const Case& c : cases) {
    SCOPED_TRACE("supervisor " + std::to_string(c.svid) + ", " + std::to_string(c.restocks) + " restocks");
    boot(c.svid);
    // Round 1's hint, before the first shot.
    ASSERT_TRUE(h->stepUntil([] { return rt().first<DrawHUD>() && rt().first<DrawHUD>()->HintAlpha >= 1; }, 60));
    const std::string hint = Text("startdirection", Text("touchAndDrag"), Text("releaseTouch"));
    double hintY = -1;
    for (const DrawRecord& d : h->draws())
      if (d.kind == DrawRecord::Kind::Text && d.name == hint && !d.outline) hintY = d.y;
    if (c.svid == 0) plainHintY = hintY;
    ASSERT_GT(plainHintY, 0);
    EXPECT_EQ(hintY, plainHintY - c.hintDrop);

    for (Entity* m : h->all("CoinIndic")) m->destroy();
    Money = 3;
    CurrentRnd = 2;  // round 1's restocks end in its autosave, not the next restock
    LvlMGMT& l = *lvl();
    l.BonusRestocks = c.restocks;
    l.InRestockSeq = 1;
    l.AllowPause = 0;
    l.setTimer(LvlMGMT::kRestock, 1);
    ReactTxt* banner = rt().create<ReactTxt>(960, 1200, "Prompts");
    EXPECT_EQ(banner->TarY, c.bannerY);
    ASSERT_TRUE(h->stepUntil([&] { return l.BonusRestocks == 0 && !rt().exists<SkipMerge>(); }, 1200));
    EXPECT_EQ(h->count("GhostCoin"), c.coins);
  }
}

// With GLORP_HUNTER_SHOTS naming a folder, the raised board and its target are saved there
// at both display shapes.
TEST_F(Hunter, TheRaisedBoardAndItsTargetStandWholeOnScreen) {
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    boot(6, {.room = "", .seed = 7, .displayWidth = width, .offscreen = shotsWanted("GLORP_HUNTER_SHOTS")});
    h->step(120);  // the first board's merges played out
    expectWholeInView(*h, *target());
    shootIfWanted(*h, "GLORP_HUNTER_SHOTS", "hunter_" + std::to_string(width));
  }
}

}  // namespace
}  // namespace glorp::test
