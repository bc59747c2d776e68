// Clay, beach balls, the egg sac, orbs and straws on the board, and the forced ends.
#include "board/peg.h"
#include "board/pop.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "platform/world.h"
#include "summon_fixture.h"

namespace glorp::test {
namespace {

using Moving = SummonBoard;

TEST_F(Moving, ClayCountsEachBounceAsAWallHitAndBreaksAtItsLimit) {
  struct Case {
    const char* cls;
    int kind, limit;
  };
  for (const Case c : {Case{"Smn_ClayBall", 5, 2}, Case{"Smn_ClayPrism", 6, 5}}) {
    ready(filledGrid(3));
    clearSounds();
    SummonEntity(c.kind, nullptr);
    auto clay = h->all(c.cls);
    ASSERT_EQ(clay.size(), 2u);
    // Only one ball is left to bounce, so the wall count belongs to it alone; destroying the other
    // already plays its break sound.
    for (std::size_t i = 1; i < clay.size(); ++i) clay[i]->destroy();
    const Id id = clay.front()->id();
    const double walls = lvlm().CounterWallHits;
    const char* breakSound = c.kind == 5 ? "snd_Clay2" : "snd_Clay3";
    // Starts from the break just played, because each frame clears the sound records; the
    // survivor's break, added inside the wait, brings the total to 2.
    int breaks = played(breakSound);
    ASSERT_TRUE(h->stepUntil(
        [&] {
          breaks += played(breakSound);
          return !rt().find(id);
        },
        400))
        << c.cls;
    EXPECT_EQ(lvlm().CounterWallHits - walls, c.limit) << c.cls;
    EXPECT_EQ(events.count("HitWall1"), c.limit) << c.cls;
    EXPECT_EQ(lvlm().PegsHit, 0) << "clay pops nothing";
    EXPECT_EQ(breaks, 2) << "one break for each of the two";
    // Emptied so that the prism's case counts its own 5 wall events, not 2 + 5 = 7.
    events.names.clear();
  }
}

// The wall counters are the board's, not the clay's: they run on from one clay to the next.
TEST_F(Moving, TheCyclicWallEventsCountEveryClayHitOfTheShot) {
  ready(filledGrid(3));
  SummonEntity(5, nullptr);  // two balls, two hits each
  SummonEntity(6, nullptr);  // two prisms, five each
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<SmnClay>(); }, 600));
  ASSERT_EQ(events.count("HitWall1"), 14);
  EXPECT_EQ(events.count("HitWall2"), 7);
  EXPECT_EQ(events.count("HitWall3"), 4);
  EXPECT_EQ(events.count("HitWall5"), 2);
}

TEST_F(Moving, AStrawAddsItsJumbleBonusBeforeThePop) {
  struct Case {
    int kind;
    double total;  // bonus rounded, then the pop's 64
  };
  for (const Case c : {Case{9, 13 + 64}, Case{10, 26 + 64}}) {
    ready(filledGrid(7));  // value 64
    // Set before the summon, so the straw finds four jumbles whenever it reads the counter: 13 +
    // 64 = 77 for kind 9, 26 + 64 = 90 for kind 10.
    lvlm().CounterJumbles = 4;
    SummonEntity(c.kind, nullptr);
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<Smn_Straw>(); }, 130));
    EXPECT_EQ(lvlm().PegsHit, 1) << c.kind;
    EXPECT_EQ(lvlm().PotentialNum, c.total) << c.kind;
  }
}

TEST_F(Moving, OrbsPopEachCellOnceAndGoWhenTheLastBallDies) {
  ready(filledGrid(9));
  SummonEntity(7, nullptr);
  auto* orb = rt().first<Smn_MeatOrb>();
  ASSERT_NE(orb, nullptr);
  h->step(20);
  ASSERT_TRUE(rt().exists<Smn_MeatOrb>());
  // No cell twice in the list, and every listed cell was popped.
  std::vector<double> seen = orb->MeatOrbList;
  // Sorting a copy brings equal cells together, which adjacent_find needs, and leaves the orb's
  // own list in its order.
  std::sort(seen.begin(), seen.end());
  EXPECT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end());
  // A lower bound only, since PegsHit also counts pops that are not in this orb's list.
  EXPECT_GE(lvlm().PegsHit, static_cast<double>(seen.size()));
  clearSounds();
  ball->destroy();
  h->step();
  EXPECT_FALSE(rt().exists<Smn_MeatOrb>());
  EXPECT_LE(played("snd_Meat"), 1);
}

TEST_F(Moving, AnEggsacPopScoresNothingButStepsThePegDown) {
  ready(filledGrid(3));  // value 4
  rt().create<Smn_Eggsac>(pegOn(11)->x, pegOn(11)->y - 60, "Ent");
  ASSERT_TRUE(h->stepUntil([this] { return lvlm().PegsHit > 0; }, 120));
  // The peg is worth 4, so a pop that scored would leave a total above 0 here.
  EXPECT_EQ(lvlm().PotentialNum, 0);
  EXPECT_GE(events.count("PegPop"), 1);
}

TEST_F(Moving, ABeachBallBurstsOneFrameAfterItsSecondBounceUnlessTheKillZoneTakesItFirst) {
  ready(filledGrid(3));
  auto* b = rt().create<Smn_MegaBeachBall>(960, 300, "Ent");
  const Id id = b->id();
  // Stands for a first bounce already made, so the next one is the second and bursts the ball.
  b->Bounced = 1;
  b->setSpeed(10);
  b->setDirection(270);
  ASSERT_TRUE(h->stepUntil([&] { return !rt().find(id); }, 200));
  const auto streamers = rt().all(Confetti::classInfo());
  ASSERT_EQ(streamers.size(), 8u);
  for (Entity* e : streamers) {
    // Thrown at 15, then one frame of gravity and friction.
    EXPECT_NEAR(e->speed(), 15, 2.5);
    EXPECT_EQ(static_cast<Confetti*>(e)->StreamIntensity, 3);
  }
  // The burst's streamers must go first, or the empty check at the end would find them instead of
  // testing the second ball.
  destroyAll<Confetti>();
  // Straight into the kill zone from under the board: no streamers.
  Entity* kz = rt().first(KillZone::classInfo());
  ASSERT_NE(kz, nullptr);
  auto* low = rt().create<Smn_BeachBall>(kz->x, kz->y, "Ent");
  const Id lowId = low->id();
  h->step(2);
  EXPECT_FALSE(rt().find(lowId));
  EXPECT_TRUE(rt().all(Confetti::classInfo()).empty());
}

TEST_F(Moving, EveryForcedEndDestroysSummonsWithTheirDestructionHandlers) {
  // Way 0 clears the board by popping all 21 pegs; way 1 sets the forced end and then kills the
  // ball.
  for (int way = 0; way < 2; ++way) {
    ready(filledGrid(1));
    SummonEntity(5, nullptr);
    SummonEntity(19, nullptr);
    clearSounds();
    int breaks = 0;
    if (way == 0) {
      // A cleared board: every summon goes with its fireworks.
      for (int n = 1; n <= 21; ++n) PopPeg(pegOn(n), "Glorp");
    } else {
      // Set before the ball goes, so that its death already finds the round being forced to end.
      lvlm().ForceEndRound = 1;
      ball->destroy();
    }
    for (int i = 0; i < 30; ++i) {
      h->step();
      // Summed frame by frame because the records do not last; the sound shows that the
      // destruction handlers ran, which an empty board alone would not.
      breaks += played("snd_Clay2");
    }
    EXPECT_EQ(h->count("ParSmn"), 0) << way;
    EXPECT_EQ(breaks, 2) << "each clay ball's break, way " << way;
  }
}

// Born under the board's top rail, not in it: a beach ball's first frames count no bounce,
// and an egg sac falls in among the pegs instead of resting on the rail.
TEST_F(Moving, BeachBallsAndTheEggSacAreBornUnderTheTopRail) {
  ready(filledGrid(3));
  double railBottom = 0;
  for (Entity* w : rt().all(ParWall::classInfo()))
    if (rt().bbox(*w).width() > 400) railBottom = rt().bbox(*w).bottom;
  ASSERT_GT(railBottom, 346) << "the rail stands where the summons' birth heights fall";
  for (int kind : {15, 16, 19}) {
    ready(filledGrid(3));
    SummonEntity(kind, nullptr);
    auto made = h->all("ParSmn");
    ASSERT_EQ(made.size(), 1u) << kind;
    const Id id = made.front()->id();
    const double bornAt = made.front()->y;
    EXPECT_GE(rt().bbox(*made.front()).top, railBottom - 1e-6) << kind;
    h->step(3);
    Entity* e = rt().find(id);
    ASSERT_NE(e, nullptr) << kind;
    if (auto* ball = dynamic_cast<Smn_BeachBall*>(e)) {
      EXPECT_EQ(ball->Bounced, 0) << kind;
    }
    EXPECT_GT(e->y, bornAt) << "falling into the board, kind " << kind;
    EXPECT_GE(rt().bbox(*e).top, railBottom - 1e-6) << kind;
  }
}

// An orb is born anywhere over the board, but never in the top rail, out of which it flew
// off over the top of the board.
TEST_F(Moving, OrbsAreBornUnderTheTopRail) {
  ready(filledGrid(3));
  double railBottom = 0;
  for (Entity* w : rt().all(ParWall::classInfo()))
    if (rt().bbox(*w).width() > 400) railBottom = rt().bbox(*w).bottom;
  for (int kind : {7, 8}) {
    for (int i = 0; i < 60; ++i) {
      SummonEntity(kind, nullptr);
      for (Entity* e : h->all("ParSmn")) {
        EXPECT_GE(rt().bbox(*e).top, railBottom - 1e-6) << "kind " << kind << " born at y " << e->y;
        e->destroy();
      }
      h->step();
    }
  }
}

TEST_F(Moving, TheShotSettlesOnlyAfterTheLastSummonIsGone) {
  ready(filledGrid(3));
  auto* sac = rt().create<Smn_Eggsac>(960, 346, "Ent");
  const Id sacId = sac->id();
  // With the ball gone at once, the egg sac is what still holds the shot open.
  ball->destroy();
  for (int frame = 1; frame <= 60 && rt().find(sacId); ++frame) {
    h->step();
    // Also checked in the frame the sac disappears, so settling in that same frame would fail.
    EXPECT_EQ(GameMode, 1) << "the waiter holds while the egg sac tumbles, frame " << frame;
  }
  // A sac still alive after 60 frames is removed by hand, so the wait below does not depend on how
  // long it lasts.
  if (Entity* s = rt().find(sacId)) s->destroy();
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 0; }, 120));
}

// A peg already popped to death, or hit and not yet come back lower (not solid), is no
// obstacle: the summon flies on without counting it.
TEST_F(Moving, SummonsPassThroughPegsThatAreGoneOrJustHit) {
  struct Case {
    const char* cls;
    bool dead;  // else just hit
  };
  const Case table[] = {
      {"Smn_ClayBall", true},
      {"Smn_ClayBall", false},
      {"Smn_BeachBall", true},  // one just hit counts, each frame of contact
      {"Smn_Straw", true},      // one just hit takes the straw and queues its pop
  };
  for (const Case& c : table) {
    SCOPED_TRACE(std::string(c.cls) + (c.dead ? " dead" : " just hit"));
    ready(filledGrid(c.dead ? 1 : 3));
    ParPeg* p = pegOn(11);
    ASSERT_NE(p, nullptr);
    PopPeg(p, "Glorp", 0);
    h->step();
    ASSERT_EQ(p->PegDead, c.dead);
    ASSERT_FALSE(p->solid);
    const double hits = lvlm().PegsHit, walls = lvlm().CounterWallHits;
    Entity* s = rt().create(*ClassInfo::byName(c.cls), p->x, p->y, "Ent");
    s->setSpeed(0);
    const Id id = s->id();
    h->step();
    ASSERT_TRUE(rt().exists(id));
    EXPECT_EQ(lvlm().PegsHit, hits);
    EXPECT_EQ(lvlm().CounterWallHits, walls);
    if (auto* clay = dynamic_cast<SmnClay*>(s)) {
      EXPECT_EQ(clay->ClayBallHits, 0);
    }
    if (auto* ball = dynamic_cast<Smn_BeachBall*>(s)) {
      EXPECT_EQ(ball->Bounced, 0);
    }
  }
}

// A wall bounce forgets the cells an orb has popped: on its way back it pops them again.
TEST_F(Moving, AWallBounceLetsAnOrbPopItsCellsAgain) {
  ready(filledGrid(9));  // 256s, alive through many pops
  ParPeg* p = pegOn(11);
  ASSERT_NE(p, nullptr);
  const double px = p->x, py = p->y;
  Entity* side = nullptr;
  for (Entity* w : rt().all(ParWall::classInfo()))
    if (rt().bbox(*w).height() > rt().bbox(*w).width()) side = w;
  ASSERT_NE(side, nullptr);
  auto* orb = rt().create<Smn_MeatOrb>(px, py, "Ent");
  orb->setSpeed(0);
  h->step(2);
  EXPECT_EQ(lvlm().PegsHit, 1) << "its cell once";
  const Box wall = rt().bbox(*side);
  orb->x = (wall.left + wall.right) / 2;
  orb->y = (wall.top + wall.bottom) / 2;
  h->step();
  EXPECT_TRUE(orb->MeatOrbList.empty());
  orb->x = px, orb->y = py;
  orb->setSpeed(0);
  h->step();
  EXPECT_EQ(lvlm().PegsHit, 2) << "and once more after the wall";
}

// An egg sac breaks through a 1 it kills, falling on; any other peg it bounces off.
TEST_F(Moving, AnEggsacFallsThroughTheOneItKillsAndBouncesOffTheRest) {
  for (const int rung : {1, 3}) {
    SCOPED_TRACE(rung);
    ready(filledGrid(rung));
    ParPeg* p = pegOn(11);
    ASSERT_NE(p, nullptr);
    auto* sac = rt().create<Smn_Eggsac>(p->x, p->y - 60, "Ent");
    ASSERT_TRUE(h->stepUntil([this] { return lvlm().PegsHit > 0; }, 120));
    EXPECT_EQ(sac->vspeed() < 0, rung != 1) << "vspeed " << sac->vspeed();
  }
}

}  // namespace
}  // namespace glorp::test
