// Waste, ichor streams and the antiparticle created directly on the real board and
// stepped frame by frame.
#include "item_effects/falling_particles.h"

#include <cmath>

#include "board/pop.h"
#include "core/item_kinds.h"
#include "core/localisation.h"
#include "fx/floating_number.h"
#include "kinds_fixture.h"

namespace glorp::test {
namespace {

// Cells a (a 4), b (a 16) and c (a 2); no other peg.
std::array<int, 21> grid3(int a, int b, int c) {
  std::array<int, 21> g{};
  g.fill(-1);
  g[static_cast<std::size_t>(a - 1)] = 3;
  g[static_cast<std::size_t>(b - 1)] = 5;
  g[static_cast<std::size_t>(c - 1)] = 2;
  return g;
}

struct Particles : KindBoard {
  // Steps until the entity is gone; the frame it went in, or -1 after `most` frames.
  int goneAfter(Id id, int most) {
    for (int f = 1; f <= most; ++f) {
      h->step();
      if (!rt().find(id)) return f;
    }
    return -1;
  }
};

TEST_F(Particles, NuclearWasteRisesThroughAPegAndPopsItOnTheWayDown) {
  boot(only(11, 4));
  ParPeg* peg = pegOn(11);
  ASSERT_NE(peg, nullptr);
  auto* w = make<NuclearWaste>(peg->x, peg->y + 60);
  w->setMotion(90, 23);
  const Id id = w->id();
  bool passedAbove = false;
  for (int f = 1; f <= 60 && rt().find(id); ++f) {
    h->step();
    if (auto* now = rt().find<NuclearWaste>(id)) {
      passedAbove = passedAbove || now->y < peg->y - 40;
      if (now->vspeed() < 0) { EXPECT_EQ(l().PegsHit, 0) << "rising, frame " << f; }
    }
  }
  EXPECT_TRUE(passedAbove);
  EXPECT_EQ(rt().find(id), nullptr);
  EXPECT_EQ(l().PegsHit, 1) << "popped once, falling";
  EXPECT_EQ(l().PotentialNum, 8);
}

TEST_F(Particles, WasteEndsBelowTheRoomOrByItsTimer) {
  boot(only(1, 1));
  struct Case {
    bool unstable;
    double y, gravity;
    int goneAt;
  };
  const Case cases[] = {
      {false, 300, 0, 120}, {true, 300, 0, 120},  // hanging still: the timer
      {false, 1079, 1.75, 2},                      // past the bottom after one move
      {true, 1079, 1.4, 2},
  };
  for (const Case& c : cases) {
    Entity* w = c.unstable ? static_cast<Entity*>(make<UnstableWaste>(100, c.y))
                           : static_cast<Entity*>(make<NuclearWaste>(100, c.y));
    EXPECT_EQ(w->gravity, c.unstable ? 0.8 * Gravity : Gravity);
    w->gravity = c.gravity;
    w->setMotion(270, c.gravity);
    EXPECT_EQ(goneAfter(w->id(), 130), c.goneAt) << (c.unstable ? "unstable" : "nuclear") << " at y " << c.y;
  }
}

TEST_F(Particles, EachWasteClassIsCappedCountingTheNewPiece) {
  boot(only(1, 1));
  for (int i = 0; i < kWasteCap; ++i) {
    make<NuclearWaste>(100, 100)->gravity = 0;
    make<UnstableWaste>(100, 100)->gravity = 0;
  }
  EXPECT_EQ(h->count("NuclearWaste"), kWasteCap);
  EXPECT_EQ(h->count("UnstableWaste"), kWasteCap);
  auto* n = make<NuclearWaste>(100, 100);
  auto* u = make<UnstableWaste>(100, 100);
  EXPECT_FALSE(n->alive());
  EXPECT_FALSE(u->alive());
  EXPECT_TRUE(u->ForceKill) << "leaves no sparks";
  EXPECT_EQ(h->count("NuclearWaste"), kWasteCap);
  EXPECT_EQ(h->count("UnstableWaste"), kWasteCap);
}

TEST_F(Particles, UnstableWasteCountsEveryFrameOfContactAndEndsAtExactlyTwo) {
  struct Case {
    std::string name;
    bool deadPeg;
    double startCount;
    int goneAt;      // frame it goes (-1: still there after 8 frames, -2: either)
    double pegsHit;  // pops that counted
  };
  const Case cases[] = {
      // Hanging on a dead peg: a touch a frame, two touches, gone the frame after.
      {"dead peg", true, 0, 3, 0},
      // On a live peg: popped, and pushed out of it.
      {"live peg", false, 0, -2, 1},
      // Already past 2: the count no longer ends it.
      {"past two", true, 3, -1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A second peg far off, so the board is never found cleared.
    std::array<int, 21> g = only(11, c.deadPeg ? 1 : 3);
    g[0] = 3;
    boot(g);
    ParPeg* peg = pegOn(11);
    ASSERT_NE(peg, nullptr);
    if (c.deadPeg) {
      PopPeg(peg, "", 0);  // a 1 dies at its pop
      ASSERT_TRUE(peg->PegDead);
      l().PegsHit = 0;
    }
    auto* w = make<UnstableWaste>(peg->x, peg->y);
    w->gravity = 0;
    w->BounceCount = c.startCount;
    const int gone = goneAfter(w->id(), 8);
    if (c.goneAt >= 0) { EXPECT_EQ(gone, c.goneAt); }
    if (c.goneAt == -1) { EXPECT_EQ(gone, -1); }
    EXPECT_EQ(l().PegsHit, c.pegsHit);
  }
}

TEST_F(Particles, AWallSlowsUnstableWasteAndCountsOneTouchAFrame) {
  boot(filled(4));
  Entity* wall = h->first("ParWall");
  ASSERT_NE(wall, nullptr);
  const Box b = rt().bbox(*wall);
  auto* w = make<UnstableWaste>((b.left + b.right) / 2, (b.top + b.bottom) / 2);
  w->gravity = 0;
  w->setMotion(0, 10);
  h->step();
  EXPECT_EQ(w->BounceCount, 1) << "a wall counts as one touch";
  EXPECT_EQ(l().PegsHit, 0) << "a wall is never popped";
  EXPECT_LT(w->speed(), 10) << "slowed by the wall";
}

TEST_F(Particles, IchorStreamsCountAsPassedGoalsWithoutPoints) {
  boot(filled(4));
  ParPeg* pegs[] = {pegOn(1), pegOn(2), pegOn(3)};
  Id ids[3];
  int i = 0;
  for (ParPeg* p : pegs) {
    ASSERT_NE(p, nullptr);
    auto* s = make<IchorStream>(p->x, p->y);
    s->gravity = 0;
    ids[i++] = s->id();
  }
  // One over a dead peg does nothing but trail.
  ParPeg* dead = pegOn(4);
  dead->PegDead = true;
  auto* idle = make<IchorStream>(dead->x, dead->y);
  idle->gravity = 0;
  h->step();
  for (Id id : ids) EXPECT_EQ(rt().find(id), nullptr) << "each stream goes at its hit";
  EXPECT_NE(rt().find(idle->id()), nullptr);
  EXPECT_EQ(raised["PassGoal"], 3);
  EXPECT_EQ(raised["PassGoalOnce"], 1);
  EXPECT_EQ(l().PotentialNum, 0);
  EXPECT_EQ(l().PegsHit, 0) << "nothing popped";
  EXPECT_EQ(h->count("IchorHitPegFX"), 3);
  int texts = 0;
  for (Entity* e : h->all("FlyingNumberTxt")) texts += static_cast<FlyingNumberTxt*>(e)->FlyNumVal == Text("pass_goal");
  EXPECT_EQ(texts, 3);
  // A later stream in the same shot: "PassGoalOnce" stays at one.
  make<IchorStream>(pegOn(5)->x, pegOn(5)->y)->gravity = 0;
  h->step();
  EXPECT_EQ(raised["PassGoal"], 4);
  EXPECT_EQ(raised["PassGoalOnce"], 1);
  // Near the bottom of the room, and by its timer.
  auto* low = make<IchorStream>(100, 985);
  low->gravity = 0;
  EXPECT_EQ(goneAfter(low->id(), 3), 1);
  auto* hanging = make<IchorStream>(100, 300);
  hanging->gravity = 0;
  EXPECT_EQ(goneAfter(hanging->id(), 50), 45);
}

TEST_F(Particles, TheIchorEmitSoundIsPitchedByItsThrowersLevel) {
  boot(only(1, 1));
  ItemSfx = 1;
  ItemParent& base = put(1, item_kind::kOuroboros);
  ItemParent& upgraded = put(2, item_kind::kOuroborosUp);
  struct Case {
    Id thrower;
    double pitch;
  };
  const Case cases[] = {{base.id(), 1.4}, {upgraded.id(), 1.1}, {kNone, 1.1}};
  for (const Case& c : cases) {
    auto* s = make<IchorStream>(100, 300);
    s->gravity = 0;
    s->SummonedBy = c.thrower;
    s->setTimer(1, 1);
    clearSounds();
    h->step();
    double pitch = -1;
    for (const auto& r : h->world().audio().records())
      if (r.kind == AudioRecord::Kind::Play && r.sound == "snd_IchorEmit") pitch = r.pitch;
    EXPECT_NEAR(pitch, c.pitch, 0.1 + 1e-9) << "thrower " << c.thrower;
    s->destroy();
  }
  ItemSfx = 0;
  auto* quiet = make<IchorStream>(100, 300);
  quiet->setTimer(1, 1);
  clearSounds();
  h->step();
  keepSounds();
  EXPECT_EQ(heardPlays("snd_IchorEmit"), 0);
  ItemSfx = 1;
}

TEST_F(Particles, AnAntiparticleHalvesTheFirstLivePegInItsWayAndEnds) {
  boot(filled(1));
  // Three pegs in a row: a dead one, a 16, then the far one it was aimed at.
  const LvlMGMT& lv = l();
  int a = 0, b = 0, c = 0;
  for (int n = 1; n <= 21 && !c; ++n)
    for (int m = 1; m <= 21 && !c; ++m)
      for (int k = 1; k <= 21 && !c; ++k)
        if (lv.GridY[n] == lv.GridY[m] && lv.GridY[m] == lv.GridY[k] && lv.GridX[m] - lv.GridX[n] == 110 &&
            lv.GridX[k] - lv.GridX[m] == 110)
          a = n, b = m, c = k;
  ASSERT_TRUE(c) << "a row of three cells";
  boot(grid3(a, b, c));
  pegOn(a)->PegDead = true;
  auto* anti = make<Antiparticle>(l().GridX[a] - 150, l().GridY[a]);
  anti->setMotion(0, 40);
  const Id id = anti->id();
  for (int f = 0; f < 10 && rt().find(id); ++f) h->step();
  EXPECT_EQ(rt().find(id), nullptr);
  ASSERT_NE(pegOn(b), nullptr);
  EXPECT_EQ(pegOn(b)->PegNum, 8) << "the 16 on its way halved";
  ASSERT_NE(pegOn(c), nullptr);
  EXPECT_EQ(pegOn(c)->PegNum, 2) << "the far peg untouched";
  EXPECT_EQ(l().CounterPegsHaf, 1);
  // Off the room: 200 px past any side; otherwise its timer after 120 frames.
  auto* off = make<Antiparticle>(2121, 100);
  EXPECT_EQ(goneAfter(off->id(), 3), 1);
  auto* still = make<Antiparticle>(100, -199);
  EXPECT_EQ(goneAfter(still->id(), 130), 120);
}

}  // namespace
}  // namespace glorp::test
