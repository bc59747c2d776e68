// Blasts, beams, shots and shocks created directly on the real board, stepped frame by frame.
#include <cmath>
#include <functional>

#include "board/pop.h"
#include "core/shared.h"
#include "core/summons.h"
#include "effects_fixture.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"

namespace glorp::test {
namespace {

// Puts blasts, beams, shots and shocks straight onto a booted board of chosen pegs, with no
// launch, and steps it frame by frame. Results are read mainly from two running totals of the
// level: PegsHit counts pops and PotentialNum holds the points. Each boot replaces the whole game,
// so entity pointers and level references last only until the next one. An effect may also destroy
// itself during a step, which is why tests keep its id and ask for that afterwards.
struct Effects : EffectBoard {};

// A cell whose four lattice neighbours all stand on the board (110 px away).
int innerCell() {
  // Gives the lowest-numbered match, or 0 when no cell qualifies; cells count from 1, so 0 is free
  // to mean none.
  LvlMGMT& l = *lvl();
  for (int n = 1; n <= 21; ++n) {
    int near = 0;
    for (int m = 1; m <= 21; ++m) {
      double d = std::hypot(l.GridX[m] - l.GridX[n], l.GridY[m] - l.GridY[n]);
      // The cell itself lies at distance 0 and so never counts as its own neighbour.
      if (std::abs(d - 110) < 1) ++near;
    }
    if (near == 4) return n;
  }
  return 0;
}

TEST_F(Effects, TimelinesOfEachClass) {
  struct Case {
    std::string name;
    std::function<Entity*(EffectBoard&, ParPeg&)> create;
    // Frame 1 is the first step after creation.
    std::vector<int> popsAt;  // frames after creation at which PegsHit rose
    int goneAt;               // the frame in which it is gone
    bool projectile;          // holds the shot's settlement
  };
  const Case cases[] = {
      {"SmExplosion",
       [](EffectBoard& b, ParPeg& p) {
         // Stands one cell to the right of the peg and aims back at it, so a hit on the peg has to
         // come from the target and not the position.
         auto* e = b.make<SmExplosion>(p.x + 110, p.y);
         e->TarX = p.x, e->TarY = p.y;
         return e;
       },
       {1},
       18,
       true},
      {"CosmoBlast",
       [](EffectBoard& b, ParPeg& p) { return b.make<CosmoBlast>(p.x, p.y, p.depth() - 1); },
       {1},
       31,
       true},
      {"GodLight",
       [](EffectBoard& b, ParPeg& p) {
         auto* e = b.make<GodLight>(300, 300);
         e->TarX = p.x, e->TarY = p.y;
         e->setTimer(0, 4);
         return e;
       },
       {4},
       4,
       true},
      {"Shock",
       [](EffectBoard& b, ParPeg& p) {
         auto* e = b.make<Shock>(p.x, p.y);
         e->setTimer(0, 3);
         return e;
       },
       {3},
       4,
       true},
      {"HVShock",  // the second hit waits for the step down: 3 frames later
       [](EffectBoard& b, ParPeg& p) {
         // The shock is gone at frame 4 but its second hit lands at frame 9, so that hit must not
         // depend on the entity still existing.
         auto* e = b.make<HVShock>(p.x, p.y);
         e->setTimer(0, 3);
         return e;
       },
       {3, 9},
       4,
       true},
      {"SnotShot",
       [](EffectBoard& b, ParPeg& p) {
         // At 30 px a frame, 400 px would take over 13 frames, yet the pop is due on frame 1: the
         // shot acts along its line at once and does not travel to the peg.
         auto* e = b.make<SnotShot>(p.x - 400, p.y);
         e->setMotion(0, 30);
         return e;
       },
       {1},
       1,
       true},
      {"SnotRocket",
       [](EffectBoard& b, ParPeg& p) {
         auto* e = b.make<SnotRocket>(p.x - 400, p.y);
         e->setMotion(0, 30);
         return e;
       },
       {2, 8},
       3,
       true},
      {"HairyFingoreProj",
       [](EffectBoard& b, ParPeg& p) { return b.make<HairyFingoreProj>(p.x, p.y - 200); },
       {},
       50,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Rung 3 leaves the peg alive after one hit, so the effects that strike twice have something
    // left to strike.
    boot(only(11, 3));
    ParPeg* peg = pegOn(11);
    ASSERT_NE(peg, nullptr);
    Entity* e = c.create(*this, *peg);
    const Id id = e->id();
    EXPECT_EQ(rt().exists<ParProjectile>(), c.projectile);
    std::vector<int> popsAt;
    int goneAt = -1;
    double hits = l().PegsHit;
    // Runs past the longest lifetime in the table, 50 frames.
    for (int f = 1; f <= 60; ++f) {
      h->step();
      // Two pops in one frame leave a single entry here, so the list cannot show a double count.
      if (l().PegsHit > hits) popsAt.push_back(f);
      hits = l().PegsHit;
      if (goneAt < 0 && !rt().exists(id)) goneAt = f;
    }
    EXPECT_EQ(goneAt, c.goneAt);
    if (c.name == "CosmoBlast") {
      // One pop of the peg and one of the blast's own, in the same frame.
      EXPECT_EQ(l().PegsHit, 2);
      // Rung 3 is worth 2^(3-1) = 4, scored once; the blast's own pop raises the count but adds no
      // points.
      EXPECT_EQ(l().PotentialNum, 4);
    } else {
      EXPECT_EQ(popsAt, c.popsAt);
    }
  }
}

TEST_F(Effects, CosmicBlastCountsAnExtraPopForEveryPegItCollects) {
  boot(filled(1));
  const int n = innerCell();
  ASSERT_NE(n, 0);
  ParPeg* centre = pegOn(n);
  raised.clear();
  make<CosmoBlast>(centre->x, centre->y, centre->depth() - 1);
  h->step();
  // Five pegs of value 1: each scores once and counts twice.
  EXPECT_EQ(l().PotentialNum, 5);
  EXPECT_EQ(l().PegsHit, 10);
  // The count runs from 0 to 10, and each numbered event fires at every multiple: 10/2 gives 5,
  // 10/3 gives 3, 10/5 gives 2, and 8 and 10 are each reached once.
  const std::map<std::string, int> expect = {{"PegPop", 10},   {"2Popped", 5}, {"3Popped", 3},
                                             {"5Popped", 2},   {"8Popped", 1}, {"10Popped", 1},
                                             {"PegFullPop", 5}};
  for (auto& [name, count] : expect) EXPECT_EQ(raised[name], count) << name;

  // A second blast there finds the five dead pegs: texts and counts, no points.
  make<CosmoBlast>(centre->x, centre->y, centre->depth() - 1);
  // A dead peg adds one to the count where a live one added two: 10 + 5 = 15.
  h->step();
  EXPECT_EQ(l().PotentialNum, 5);
  EXPECT_EQ(l().PegsHit, 15);
  EXPECT_EQ(raised["PegFullPop"], 5);
}

TEST_F(Effects, PulsesDoubleTheLivePegsAroundThem) {
  boot(filled(2));
  const int n = innerCell();
  ParPeg* centre = pegOn(n);
  // The peg keeps standing at rung 2. Were it doubled too, the counts below would come to 5
  // instead of 4.
  centre->PegDead = true;  // passed over
  const double x = centre->x, y = centre->y;
  make<Pulse>(x, y);
  h->step();
  EXPECT_EQ(l().CounterPegsDub, 4);
  int doubled = 0;
  // The neighbours' centres are 110 px away, so this relies on the query finding pegs that merely
  // reach into the 90 px circle.
  for (Entity* e : rt().inCircle(ParPeg::classInfo(), x, y, 90))
    if (static_cast<ParPeg*>(e)->MyPegID == 3) ++doubled;
  EXPECT_EQ(doubled, 4) << "the four neighbours went up a rung";
  make<SuperPulse>(x, y);
  h->step();
  int twice = 0;
  for (Entity* e : rt().inCircle(ParPeg::classInfo(), x, y, 90))
    if (static_cast<ParPeg*>(e)->MyPegID == 5) ++twice;
  EXPECT_EQ(twice, 4) << "the super pulse adds two rungs";
}

TEST_F(Effects, SmallExplosionsAimedOffTheBoardPopNothing) {
  boot(filled(3));
  ParPeg* p = pegOn(11);
  // Both explosions are drawn right on top of the live peg, which would pop if position mattered.
  auto* miss = make<SmExplosion>(p->x, p->y);
  miss->TarX = 5, miss->TarY = 5;  // far off the board
  auto* wall = make<SmExplosion>(p->x, p->y);
  wall->TarX = -100, wall->TarY = -100;
  // An aimed explosion pops on its first frame, so two frames are enough to show that nothing
  // happens.
  h->step(2);
  EXPECT_EQ(l().PegsHit, 0);
  EXPECT_FALSE(p->Fired) << "the explosion acts at its target, not where it was drawn";
}

TEST_F(Effects, BeamAmounts) {
  struct Case {
    bool hyper;
    int rung;  // value 2^(rung-1)
    bool negative;
    double expect;
  };
  // The electron beam takes half the value, 8 giving 4, but a peg of value 1 still gives a full 1.
  // A negative peg turns the sign: value 4 gives -2.
  const Case cases[] = {
      {false, 1, false, 1}, {true, 1, false, 1},  {false, 4, false, 4},
      {true, 4, false, 9},  {false, 3, true, -2}, {true, 3, true, -4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hyper ? "hyper " : "electron ") + std::to_string(c.rung));
    boot(only(11, c.rung));
    ParPeg* p = pegOn(11);
    if (c.negative) makeNegative(*p);
    // Starting at 50 lets a negative peg show as a loss: 50 - 2 = 48 for the electron beam.
    l().PotentialNum = 50;
    Entity* b = c.hyper ? make<HyperBeam>(p->x - 500, p->y) : make<ElectronBeam>(p->x - 500, p->y);
    b->setDirection(0);
    const Id beam = b->id();
    h->step();
    EXPECT_EQ(l().PotentialNum, 50 + c.expect);
    EXPECT_FALSE(p->Fired) << "a beam never pops";
    EXPECT_EQ(h->count("BlankObj"), 1) << "a hit flash";
    EXPECT_FALSE(rt().exists(beam));
  }
}

TEST_F(Effects, ABeamScoresTheLivePegsOfItsLineNearestFirst) {
  // Rung 2 is worth 2 and the electron beam takes half, which makes the final score equal to the
  // number of live pegs hit.
  boot(filled(2));
  // Cells on one row of the lattice, from the left.
  LvlMGMT& lm = l();
  const double rowY = lm.GridY[11];
  std::vector<int> row;
  for (int n = 1; n <= 21; ++n)
    if (std::abs(lm.GridY[n] - rowY) < 1) row.push_back(n);
  std::sort(row.begin(), row.end(), [&](int a, int b) { return lm.GridX[a] < lm.GridX[b]; });
  ASSERT_GE(row.size(), 3u);
  // Only marked dead, not removed: its cell must still turn up in the scan while the beam passes
  // it over.
  pegOn(row[1])->PegDead = true;
  const double startX = lm.GridX[row[0]] - 300;
  std::vector<GridCell*> scanned = LineScan(startX, rowY, 0);
  // The scan may return further cells after the row, so only its leading entries are compared.
  ASSERT_GE(scanned.size(), row.size());
  for (std::size_t i = 0; i < row.size(); ++i) EXPECT_EQ(scanned[i]->GridVal, row[i]) << "nearest first";
  auto* b = make<ElectronBeam>(startX, rowY);
  b->setDirection(0);
  h->step();
  // The live pegs of the row add 1 each, each with its own number; the dead one adds nothing.
  EXPECT_EQ(lm.PotentialNum, static_cast<double>(row.size() - 1));
  EXPECT_EQ(h->count("BlankObj"), static_cast<int>(row.size() - 1)) << "one hit flash per scored peg";
}

TEST_F(Effects, RocketsShocksAndTheFingerOnOnePeg) {
  struct Case {
    std::string what;
    int rung;
    double expectScore;
    double expectHits;
  };
  const Case cases[] = {
      {"rocket", 3, 6, 2},   // 4, then 2 after the step down
      {"shock", 1, 1, 1},    //
      {"hvshock", 1, 1, 1},  // the second hit dies with the dead peg
      {"hvshock", 3, 6, 2},  //
      {"snot", 3, 4, 1},     //
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what + " on rung " + std::to_string(c.rung));
    std::array<int, 21> grid = only(11, c.rung);
    const bool line = c.what == "rocket" || c.what == "snot";
    // The rocket and snot cases need no such peg: from rung 3 even two hits only bring the peg
    // down to rung 1, still alive.
    if (!line) grid[0] = 3;  // a second peg keeps a dying peg from clearing the board
    boot(grid);
    ParPeg* p = pegOn(11);
    if (line) {
      Entity* e = c.what == "rocket" ? static_cast<Entity*>(make<SnotRocket>(p->x, p->y + 400))
                                     : make<SnotShot>(p->x, p->y + 400);
      // Direction 90 points up the screen, towards the peg 400 px above.
      e->setMotion(90, 30);
    } else {
      Entity* e =
          c.what == "shock" ? static_cast<Entity*>(make<Shock>(p->x, p->y)) : make<HVShock>(p->x, p->y);
      e->setTimer(0, 3);
    }
    // Long enough for a delayed second hit, which comes by frame 9 in the timelines above.
    h->step(20);
    EXPECT_EQ(l().PotentialNum, c.expectScore);
    EXPECT_EQ(l().PegsHit, c.expectHits);
  }
}

TEST_F(Effects, TheFingerTakesTheLiveValuesOfItsColumn) {
  boot(filled(1));
  LvlMGMT& lm = l();
  // The column of cell 11, top to bottom.
  std::vector<int> col;
  for (int n = 1; n <= 21; ++n)
    if (std::abs(lm.GridX[n] - lm.GridX[11]) < 1) col.push_back(n);
  ASSERT_GE(col.size(), 3u);
  PopPeg(pegOn(col[2]), "", 0);   // value 1: dead for the rest of the shot
  SpawnPeg(1, pegOn(col[0]), 4);  // value 8
  SpawnPeg(1, pegOn(col[1]), 2);  // value 2
  // The three cells handled above are left out; each remaining peg is worth 1.
  const double others = static_cast<double>(col.size()) - 3;
  // Set after the pop above, so that its point does not shift the total.
  lm.PotentialNum = 100;
  make<HairyFingoreProj>(lm.GridX[11], 0);
  // Checked before any step, because the points go at creation. The live values 8 and 2 make the
  // 10 and the dead peg takes nothing; a column of five would leave 100 - 10 - 2 = 88.
  EXPECT_EQ(lm.PotentialNum, 100 - 10 - others);
  h->step(60);
  EXPECT_EQ(h->count("HairyFingoreProj"), 0);
}

TEST_F(Effects, ConfettiPopsAtAQuarterMoreAndAHighVoltageShockLeavesItsScorch) {
  boot(only(11, 3));
  ParPeg* p = pegOn(11);
  auto* c = make<Confetti>(p->x, p->y - 150);
  c->StreamIntensity = 3;
  const Id piece = c->id();
  ASSERT_TRUE(h->stepUntil([&] { return !rt().exists(piece); }, 45));
  EXPECT_EQ(l().PotentialNum, 5) << "4 x 1.25";

  // Placed in the corner, away from the peg, since only its look is tested here.
  auto* hv = make<HVShock>(0, 0);
  hv->setTimer(0, 3);
  h->step(4);
  EXPECT_EQ(h->count("HVShockDecay"), 1);
  EXPECT_FALSE(rt().exists<ParProjectile>()) << "the scorch is only a look";
  h->step(18);
  EXPECT_EQ(h->count("HVShockDecay"), 0);
}

TEST_F(Effects, TheMarkLineGoesWithItsMark) {
  boot(only(11, 3));
  auto* mark = make<BlankObj>(500, 500);
  mark->setTimer(0, 5);
  auto* line = make<MarkFxLine>(500, 500);
  line->TarX = 800, line->TarY = 600;
  // The tie is by id, so the line can notice that its mark is gone without holding a pointer to
  // it.
  line->ParMarkFx = mark->id();
  const Id id = line->id();
  h->step();
  EXPECT_TRUE(rt().exists(id));
  // Seven frames in all, past the mark's timer of 5.
  h->step(6);
  EXPECT_FALSE(rt().exists(id));
}

TEST_F(Effects, TheBoardClearEndsEveryBlastStillWaiting) {
  boot(only(11, 1));
  ParPeg* p = pegOn(11);
  auto* e = make<SmExplosion>(p->x, p->y);
  e->TarX = p->x, e->TarY = p->y;
  auto* shock = make<Shock>(p->x, p->y);
  // A timer of 40 cannot run out within the 6 frames stepped, so if the shock is gone the board
  // clear removed it.
  shock->setTimer(0, 40);
  h->step(6);  // the pop kills the board's only peg; the clear check follows 4 frames later
  EXPECT_EQ(l().BoardClearUncon, 1);
  EXPECT_FALSE(rt().exists<ParProjectile>());
}

TEST_F(Effects, ConfettiFallsThroughAPegAlreadyGoneToTheLiveOneBelow) {
  // Two cells of one column, the nearer below the other.
  boot(filled(1));
  const LvlMGMT& lv = l();
  int top = 0, below = 0;
  // Searches all pairs for the smallest drop within one column, so no third cell lies between the
  // two.
  for (int n = 1; n <= 21; ++n)
    for (int m = 1; m <= 21; ++m)
      if (lv.GridX[m] == lv.GridX[n] && lv.GridY[m] > lv.GridY[n] &&
          (!below || lv.GridY[m] - lv.GridY[n] < lv.GridY[below] - lv.GridY[top]))
        top = n, below = m;
  ASSERT_TRUE(below) << "a column of two cells";
  std::array<int, 21> grid{};
  grid.fill(-1);
  grid[top - 1] = 1;
  grid[below - 1] = 3;
  // Copied out now because the next boot discards this game, and lv with it.
  const double x = lv.GridX[top], y = lv.GridY[top];
  boot(grid);
  PopPeg(pegOn(top), "Glorp", 0);  // a 1: dead, still standing there
  ASSERT_EQ(l().PegsHit, 1);
  // Starts right on the dead peg, so it has to pass that one before reaching the live peg.
  const Id bit = make<Confetti>(x, y)->id();
  ASSERT_TRUE(h->stepUntil([&] { return !rt().exists(bit); }, 45));
  EXPECT_EQ(l().PegsHit, 2);
  // The first 1 is from the peg popped by hand; the confetti adds 4 x 1.25 = 5.
  EXPECT_EQ(l().PotentialNum, 1 + 5) << "the 4 below at a quarter more";
}

}  // namespace
}  // namespace glorp::test
