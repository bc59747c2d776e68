/*
 * Tests the button that calls off a long shot, stepping a quiet board frame by frame.
 * RoundTimeReal counts frames while GameMode is 1, and at RoundTimeLimit the button appears and
 * grows in. A press removes the balls and sets ForceEndRound, which the round's waiter takes back
 * to 0 before it clears the button, the timer and CreatedAbortBtn. Some tests set GameMode by hand
 * to run the timer without a ball; the others fire one through launch().
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ball.h"
#include "board/peg.h"
#include "item_effects/falling_particles.h"
#include "item_effects/summon_classes.h"
#include "items/game_events.h"
#include "presentation/pause_doors.h"
#include "run/abort_button.h"
#include "run/flow_fixture.h"
#include "run/lvl_prep.h"
#include "run/lvl_update.h"

namespace glorp {
namespace {

using test::FlowFixture;

using test::quietBoard;

struct Abort : FlowFixture {
  void SetUp() override {
    enter(quietBoard());
    waitBoard();
    h->step(40);
  }
  AbortRndBtn* btn() { return h->first<AbortRndBtn>(); }
  // Fires a ball by mouse input alone, the left button held 24 frames inside a longer hold of the
  // right. Callers then assert GameMode is 1, as the timer needs a shot under way.
  void launch() {
    h->step(35);
    h->mouse(945, 900);
    h->press(kMouseRight);
    h->step(2);
    h->press(kMouseLeft);
    h->step(24);
    h->release(kMouseLeft);
    h->step();
    h->release(kMouseRight);
    h->step();
  }
};

TEST_F(Abort, OfferedOnceAfter240FramesOfShotAndGrowsInOverFourFrames) {
  GameMode = 1;
  h->step(239);
  EXPECT_EQ(btn(), nullptr);
  h->step();
  ASSERT_NE(btn(), nullptr);
  EXPECT_EQ(btn()->x, kAbortBtnX);
  EXPECT_EQ(btn()->y, kAbortBtnY);
  double last = btn()->alpha;
  // From alpha 0, four steps of 0.25 reach 1; the bound of five ends the loop if growth stalls,
  // and the check after it then fails.
  for (int i = 0; i < 5 && btn()->alpha < 1; ++i) {
    h->step();
    EXPECT_NEAR(btn()->alpha - last, 0.25, 1e-9);
    EXPECT_DOUBLE_EQ(btn()->xscale, btn()->alpha);
    last = btn()->alpha;
  }
  EXPECT_EQ(btn()->alpha, 1);
  EXPECT_EQ(btn()->yscale, 1);

  // GameMode is still 1 and the timer past its limit, so a missing second button shows the offer
  // is remembered apart from the button.
  btn()->destroy();
  h->step(60);
  EXPECT_EQ(btn(), nullptr) << "one offer per shot";
  GameMode = 0;
}

TEST_F(Abort, TimeWithThePauseMenuOpenDoesNotCount) {
  GameMode = 1;
  h->step(100);
  h->tapKey(27);
  ASSERT_EQ(PausePage(), 0);
  // Were paused frames counted, 100 + 200 would pass the limit of 240.
  h->step(200);
  EXPECT_EQ(btn(), nullptr);
  EXPECT_LT(L().RoundTimeReal, 104);
  h->tapKey(27);
  ASSERT_EQ(PausePage(), -1);
  h->stepUntil([&] { return btn() != nullptr; }, 200);
  EXPECT_GE(L().RoundTimeReal, 240);
  EXPECT_LE(L().RoundTimeReal, 241);
  GameMode = 0;
}

TEST_F(Abort, PressEndsTheShotByForceAndSilencesTheDyingBalls) {
  // A limit of 10 instead of 240 brings the button while the ball is still in play.
  L().RoundTimeLimit = 10;
  launch();
  ASSERT_EQ(GameMode, 1);
  ASSERT_TRUE(h->stepUntil([&] { return btn() && btn()->alpha >= 1; }, 60));
  ASSERT_GT(h->count("ParGlorp"), 0) << "the ball is still in play";

  // A summon and a projectile falling onto two pegs, a few frames short of them.
  std::vector<ParPeg*> pegs;
  for (Entity* e : h->all("ParPeg"))
    if (!static_cast<ParPeg*>(e)->PegDead && e->active()) pegs.push_back(static_cast<ParPeg*>(e));
  ASSERT_GE(pegs.size(), 2u);
  Entity* summon = rt().create<Smn_Eggsac>(pegs[0]->x, pegs[0]->y - 100, "Ent");
  Entity* waste = rt().create<NuclearWaste>(pegs[1]->x, pegs[1]->y - 80, "Ent");
  // At speed 10 the summon covers its 100 units in about 10 frames and the waste its 80 in 8, so
  // the 12 frames stepped after the press would bring both onto their pegs.
  summon->setMotion(270, 10);
  waste->setMotion(270, 10);

  std::vector<std::string> heard;
  setGameEvFamily(GameEvFamily::Items, [&](std::string_view n) { heard.emplace_back(n); });
  h->mouse(btn()->x, btn()->y);
  h->click();
  const bool abortPlayed = h->played("snd_AbortRound") > 0;
  // The listener refers to the local `heard`, so it must come off before the test ends.
  setGameEvFamily(GameEvFamily::Items, nullptr);

  ASSERT_NE(btn(), nullptr);
  EXPECT_TRUE(btn()->PressedAbort);
  EXPECT_FALSE(btn()->visible);
  EXPECT_EQ(L().ForceEndRound, 1);
  EXPECT_EQ(h->count("ParGlorp"), 0);
  // The message is built only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(heard.empty()) << "first event passed on: " << heard.front();
  EXPECT_TRUE(abortPlayed);
  EXPECT_EQ(h->count("ParSmn"), 0);
  EXPECT_EQ(h->count("ParProjectile"), 0);
  // Nothing goes on hitting the pegs of the shot called off.
  const double hits = L().PegsHit;
  h->step(12);
  EXPECT_EQ(L().PegsHit, hits);

  // Once the waiter has taken the forced end in, the spent button still stands: a second
  // press on it plays nothing and forces nothing again.
  ASSERT_TRUE(h->stepUntil([&] { return L().ForceEndRound == 0; }, 60));
  ASSERT_NE(btn(), nullptr);
  int replayed = 0;
  h->press(kMouseLeft);
  h->step();
  replayed += h->played("snd_AbortRound");
  h->release(kMouseLeft);
  h->step();
  replayed += h->played("snd_AbortRound");
  EXPECT_EQ(replayed, 0);
  EXPECT_EQ(L().ForceEndRound, 0);

  // The waiter settles the forced end and takes the button away.
  ASSERT_TRUE(h->stepUntil([&] { return GameMode == 0 && !rt().exists<LvlPrep>(); }, 120));
  EXPECT_EQ(btn(), nullptr);
  EXPECT_EQ(L().ForceEndRound, 0);
  // A timer or flag left over would spoil the next shot's single offer.
  EXPECT_EQ(L().RoundTimeReal, 0);
  EXPECT_FALSE(L().CreatedAbortBtn);
}

// A press on the button while it still grows in does nothing; once it stands in full it
// ends the shot.
TEST_F(Abort, ThePointerCountsOnlyOnceTheButtonHasGrownIn) {
  L().RoundTimeLimit = 10;
  launch();
  ASSERT_EQ(GameMode, 1);
  ASSERT_TRUE(h->stepUntil([&] { return btn() != nullptr; }, 60));
  h->mouse(btn()->x, btn()->y);
  h->click();
  ASSERT_LT(btn()->alpha, 1) << "the release came while the button was growing in";
  EXPECT_FALSE(btn()->PressedAbort);
  EXPECT_EQ(L().ForceEndRound, 0);
  EXPECT_GT(h->count("ParGlorp"), 0);
  EXPECT_EQ(btn()->imageIndex, 0) << "no hover look either";

  ASSERT_TRUE(h->stepUntil([&] { return btn()->alpha >= 1; }, 10));
  ASSERT_GT(h->count("ParGlorp"), 0) << "the ball is still in play";
  // The pointer has not moved since the ignored click; only alpha has changed.
  h->click();
  EXPECT_TRUE(btn()->PressedAbort);
  EXPECT_EQ(L().ForceEndRound, 1);
  EXPECT_EQ(h->count("ParGlorp"), 0);
}

TEST_F(Abort, AClearedBoardTakesTheButtonAway) {
  GameMode = 1;
  L().RoundTimeLimit = 5;
  h->step(6);
  ASSERT_NE(btn(), nullptr);
  L().BoardClearUncon = 1;
  h->step();
  EXPECT_EQ(btn(), nullptr);
  L().BoardClearUncon = 0;
  GameMode = 0;
}

}  // namespace
}  // namespace glorp
