// Bouncing off solid shapes: exact reflection at the point of first contact, and the
// mover left out of contact.
#include <algorithm>
#include <cmath>

#include "platform/collision.h"
#include "platform/rng.h"
#include "platform/runtime_fixture.h"

namespace glorp::rttest {

class RtSolid : public Entity {
  GLORP_ENTITY(RtSolid, Entity)
 public:
  RtSolid() { solid = true; }
};
GLORP_REGISTER(RtSolid)

class RtBouncer : public Entity {
  GLORP_ENTITY(RtBouncer, Entity)
 public:
  bool precise = true;
  int touches = 0;
  void touchClasses(std::vector<const ClassInfo*>& out) const override {
    out.push_back(&RtSolid::classInfo());
  }
  void onTouch(const ClassInfo&, Entity& other) override {
    ++touches;
    if (precise)
      rt().bounceOff(*this, other);
    else
      rt().bounceOffSolids(*this, false);
  }
};
GLORP_REGISTER(RtBouncer)

class Bounce : public RuntimeTest {
 protected:
  RtBouncer* ball(double x, double y, double h, double v, double r = 10) {
    auto* b = w.create<RtBouncer>(x, y, "Ent");
    b->shape = Shape::circle(r);
    b->setHspeed(h);
    b->setVspeed(v);
    return b;
  }
  RtSolid* solidAt(double x, double y, Shape s, double angle = 0) {
    auto* e = w.create<RtSolid>(x, y, "LevelEnt1");
    e->shape = s;
    e->angle = angle;
    return e;
  }
};

TEST_F(Bounce, OffACirclePegReflectsAboutTheNormalAtFirstContact) {
  solidAt(0, 0, Shape::circle(20));
  auto* b = ball(6, -38, 0, 10);
  frames(1);
  EXPECT_EQ(b->touches, 1);
  // First contact: centres 30 apart with the ball on x = 6.
  double cy = -std::sqrt(900.0 - 36.0);
  double nx = 6 / 30.0, ny = cy / 30.0;
  double vn = 10 * ny;
  EXPECT_NEAR(b->hspeed(), -2 * vn * nx, 1e-9);
  EXPECT_NEAR(b->vspeed(), 10 - 2 * vn * ny, 1e-9);
  EXPECT_NEAR(b->speed(), 10, 1e-9);
  EXPECT_NEAR(b->x, 6, 1e-6);
  EXPECT_NEAR(b->y, cy, 1e-6);
  EXPECT_GT(pointDistance(b->x, b->y, 0, 0), 30);  // out of contact
  frames(1);
  EXPECT_EQ(b->touches, 1);  // moving away, no second touch
}

TEST_F(Bounce, HeadOnIntoAPegGoesStraightBack) {
  solidAt(0, 0, Shape::circle(20));
  auto* b = ball(0, -35, 0, 8);
  frames(1);
  EXPECT_NEAR(b->hspeed(), 0, 1e-12);
  EXPECT_NEAR(b->vspeed(), -8, 1e-12);
  EXPECT_NEAR(b->direction(), 90, 1e-9);
}

TEST_F(Bounce, OffAWallRectangleFlipsTheVerticalSpeedOnly) {
  solidAt(0, 0, Shape::rect(-100, 0, 100, 20));
  auto* b = ball(0, -14, 4, 6);
  frames(1);
  EXPECT_DOUBLE_EQ(b->hspeed(), 4);
  EXPECT_DOUBLE_EQ(b->vspeed(), -6);
  EXPECT_NEAR(b->y, -10, 1e-6);
  EXPECT_LT(b->y, -10);
  EXPECT_NEAR(b->x, 4 - 4.0 / 3.0, 1e-6);
}

TEST_F(Bounce, OffTheSideOfAWallFlipsTheHorizontalSpeed) {
  solidAt(0, 0, Shape::rect(0, -100, 20, 100));
  auto* b = ball(-14, 0, 6, -1);
  frames(1);
  EXPECT_DOUBLE_EQ(b->hspeed(), -6);
  EXPECT_DOUBLE_EQ(b->vspeed(), -1);
  EXPECT_LT(b->x, -10);
}

TEST_F(Bounce, OffARotatedRectangleUsesItsTurnedSurface) {
  solidAt(0, 0, Shape::rect(-100, -10, 100, 10), 45);
  auto* b = ball(0, -25, 0, 10, 5);
  frames(1);
  EXPECT_NEAR(b->hspeed(), -10, 1e-9);
  EXPECT_NEAR(b->vspeed(), 0, 1e-9);
  EXPECT_NEAR(b->y, -10 * std::sqrt(2.0) - 5 * std::sqrt(2.0), 1e-6);
  EXPECT_FALSE(w.overlaps(*b, *w.first<RtSolid>()));
}

TEST_F(Bounce, BoxBounceTreatsTheTurnedWallAsItsBoundingBox) {
  solidAt(0, 0, Shape::rect(-100, -10, 100, 10), 45);
  auto* b = ball(0, -25, 0, 10, 5);  // the touch is exact; the bounce uses boxes
  b->precise = false;
  frames(1);
  EXPECT_NEAR(b->hspeed(), 0, 1e-9);
  EXPECT_NEAR(b->vspeed(), -10, 1e-9);
}

TEST_F(Bounce, AMoverThatStartsInsideIsPushedOutTheShallowWay) {
  auto* wall = solidAt(0, 0, Shape::rect(-100, 0, 100, 20));
  auto* b = ball(30, 3, 0, 0);  // resting 7 px deep from the top face
  w.bounceOff(*b, *wall);
  EXPECT_NEAR(b->y, -10, 1e-5);
  EXPECT_EQ(b->x, 30);
  EXPECT_FALSE(w.overlaps(*b, *wall));
}

TEST_F(Bounce, OnlySolidEntitiesAreBouncedOff) {
  auto* peg = solidAt(0, 0, Shape::circle(20));
  peg->solid = false;
  auto* b = w.create<RtBouncer>(0, -35, "Ent");
  b->shape = Shape::circle(10);
  b->setVspeed(8);
  b->precise = false;
  frames(1);
  EXPECT_EQ(b->touches, 1);          // the touch handler ran...
  EXPECT_DOUBLE_EQ(b->vspeed(), 8);  // ...but there was nothing solid to bounce off
}

}  // namespace glorp::rttest

namespace glorp::geom {
namespace {

// The plain bisection a bounce is defined by: 64 halvings keeping overlap at the low end.
double halvings(const WShape& m, double dx, double dy, const WShape& o) {
  double lo = 0, hi = 1;
  for (int k = 0; k < 64; ++k) {
    double mid = (lo + hi) / 2;
    if (overlap(moved(m, -dx * mid, -dy * mid), o))
      lo = mid;
    else
      hi = mid;
  }
  return hi;
}

// The shortcut for circles must land on the same double in every case: head-on, grazing,
// barely moving, far from the origin, large against small.
TEST(SweepBack, FindsTheSameFirstContactAsThePlainBisectionToTheLastBit) {
  Rng r(20261227);
  struct Family {
    const char* name;
    double spread, speed, grazing;  // grazing: how close to tangent the move runs, 0 off
  };
  const Family families[] = {{"board", 1000, 28, 0},      {"grazing", 1000, 28, 1e-6},
                             {"creeping", 1000, 1e-3, 0}, {"far out", 1e7, 40, 0},
                             {"huge move", 500, 5000, 0}, {"nearly tangent", 200, 10, 1e-12}};
  for (const Family& f : families) {
    int checked = 0;
    for (int i = 0; i < 20000; ++i) {
      const double ox = r.randomRange(-f.spread, f.spread), oy = r.randomRange(-f.spread, f.spread);
      const double ro = r.randomRange(1, 60), rm = r.randomRange(1, 40);
      // Now overlapping by a little, coming from a point clear of it.
      const double len = r.randomRange(0.2, 1) * f.speed;
      const double ang = r.randomRange(0, 2 * M_PI);
      const double depth = r.randomRange(0, 1) * std::min({ro, rm, len});
      const double mx = ox + std::cos(ang) * (ro + rm - depth), my = oy + std::sin(ang) * (ro + rm - depth);
      double back = ang + r.randomRange(-1.5, 1.5);
      if (f.grazing > 0) back = ang + (M_PI / 2 - f.grazing * r.randomRange(0, 1)) * r.sign();
      const double dx = -std::cos(back) * len, dy = -std::sin(back) * len;
      const WShape m = circle(mx, my, rm), o = circle(ox, oy, ro);
      if (!overlap(m, o) || overlap(moved(m, -dx, -dy), o)) continue;
      ++checked;
      const double want = halvings(m, dx, dy, o), got = sweepBack(m, dx, dy, o);
      ASSERT_EQ(got, want) << f.name << " case " << i << ": " << std::hexfloat << mx << "," << my << " r "
                           << rm << " / " << ox << "," << oy << " r " << ro << " move " << dx << "," << dy;
    }
    EXPECT_GT(checked, 1000) << f.name;
  }
  // Against a box the plain halvings run.
  const WShape wall = rect(0, 0, 40, 700), ball = circle(55, 300, 20);
  EXPECT_EQ(sweepBack(ball, -12, 3, wall), halvings(ball, -12, 3, wall));
}

}  // namespace
}  // namespace glorp::geom
