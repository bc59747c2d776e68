// Queries by class (derived classes included), touches, bounding boxes and random picks.
#include <cmath>
#include <map>

#include "platform/runtime_fixture.h"
#include "platform/sprite.h"

namespace glorp::rttest {

// Places entities at known distances and checks which of them the world reports as touched, found
// at a point, inside an area, on a line, nearest or picked at random. Touching is driven by the
// toucher: it lists classes in touchClasses, and a frame calls its onTouch for each listed class
// and each overlapping entity of that class or one derived from it. Handlers write to vectors that
// the test reads after the frame. Results have a fixed order, by creation, distance or depth, and
// the tests compare that order too.
class RtAnyPeg : public Entity {
  GLORP_ENTITY(RtAnyPeg, Entity)
 public:
  RtAnyPeg() { shape = Shape::circle(5); }
};
// No test creates this class itself; it stands for pegs and walls together in queries and touch
// lists.
GLORP_REGISTER_ABSTRACT(RtAnyPeg)

class RtPeg : public RtAnyPeg {
  GLORP_ENTITY(RtPeg, RtAnyPeg)
};
GLORP_REGISTER(RtPeg)

class RtWall : public RtAnyPeg {
  GLORP_ENTITY(RtWall, RtAnyPeg)
 public:
  // The base constructor has already set a circle; this replaces it with a bar of 40 by 10 centred
  // on the position.
  RtWall() { shape = Shape::rect(-20, -5, 20, 5); }
};
GLORP_REGISTER(RtWall)

class RtWaste : public Entity {
  GLORP_ENTITY(RtWaste, Entity)
 public:
  RtWaste() { shape = Shape::circle(4); }
  std::vector<std::string> touched;
  // The order here is the order of the calls. A wall matches both entries and is therefore
  // reported twice, first as RtWall and then as RtAnyPeg.
  void touchClasses(std::vector<const ClassInfo*>& out) const override {
    out.push_back(&RtWall::classInfo());
    out.push_back(&RtAnyPeg::classInfo());
  }
  // The first argument is the listed class that matched, not the class of the entity met, so a peg
  // found through the base is noted as RtAnyPeg>RtPeg.
  void onTouch(const ClassInfo& as, Entity& other) override {
    touched.push_back(as.name + ">" + other.cls().name);
  }
};
GLORP_REGISTER(RtWaste)

// Lists the touchers above, so they are candidates as well as touchers.
class RtSeeker : public Entity {
  GLORP_ENTITY(RtSeeker, Entity)
 public:
  RtSeeker() { shape = Shape::circle(4); }
  std::vector<Id> met;
  void touchClasses(std::vector<const ClassInfo*>& out) const override {
    out.push_back(&RtWaste::classInfo());
  }
  void onTouch(const ClassInfo&, Entity& other) override { met.push_back(other.id()); }
};
GLORP_REGISTER(RtSeeker)

class RtPlain : public Entity {
  GLORP_ENTITY(RtPlain, Entity)
};
GLORP_REGISTER(RtPlain)

// Gone on the first peg it touches.
class RtPopper : public Entity {
  GLORP_ENTITY(RtPopper, Entity)
 public:
  RtPopper() { shape = Shape::circle(4); }
  std::vector<Id>* popped = nullptr;  // outside the entity: it is freed at the frame's end
  void touchClasses(std::vector<const ClassInfo*>& out) const override { out.push_back(&RtPeg::classInfo()); }
  void onTouch(const ClassInfo&, Entity& other) override {
    if (popped) popped->push_back(other.id());
    destroy();
  }
};
GLORP_REGISTER(RtPopper)

class Queries : public RuntimeTest {
 protected:
  RtPeg* peg(double x, double y) { return w.create<RtPeg>(x, y, "LevelEnt1"); }
  // Results are compared by x alone, so a test that uses this gives each entity its own x.
  static std::vector<double> xs(const std::vector<Entity*>& v) {
    std::vector<double> out;
    for (Entity* e : v) out.push_back(e->x);
    return out;
  }
};

TEST_F(Queries, TouchHandlersForABaseAndADerivedClassBothRun) {
  auto* waste = w.create<RtWaste>(0, 0, "Ent");
  w.create<RtWall>(0, 0, "Boundaries");
  w.create<RtPeg>(6, 0, "LevelEnt1");
  w.create<RtPeg>(500, 0, "LevelEnt1");  // far away: no touch
  frames(1);
  // All matches of the first listed class come before those of the second. Within a class the
  // older entity comes first. The peg at 6 is within the reach of 4 + 5.
  std::vector<std::string> want = {"RtWall>RtWall", "RtAnyPeg>RtWall", "RtAnyPeg>RtPeg"};
  EXPECT_EQ(waste->touched, want);
}

TEST_F(Queries, AStackOfTouchersAmongThingsNobodyListsMeetsExactlyWhatTheyList) {
  std::vector<RtWaste*> stack;
  std::vector<Id> wasteIds;
  // The 40 touchers lie on one spot but do not list their own class, so they must not report each
  // other, nor the plain entities between them.
  for (int i = 0; i < 40; ++i) {
    stack.push_back(w.create<RtWaste>(0, 0, "Ent"));
    wasteIds.push_back(stack.back()->id());
    auto* plain = w.create<RtPlain>(0, 0, "Ent");  // overlapping, listed by nobody
    plain->shape = Shape::circle(6);
  }
  w.create<RtPeg>(3, 0, "LevelEnt1");
  auto* seeker = w.create<RtSeeker>(1, 0, "Ent");
  frames(1);
  for (RtWaste* waste : stack) EXPECT_EQ(waste->touched, std::vector<std::string>{"RtAnyPeg>RtPeg"});
  // The seeker overlaps the whole stack and must meet each member once, which a grid search could
  // easily repeat or reorder.
  EXPECT_EQ(seeker->met, wasteIds) << "every toucher listed by another, in creation order";
}

TEST_F(Queries, AToucherDestroyedInItsTouchTouchesNothingMoreThatFrame) {
  std::vector<Id> popped;
  w.create<RtPopper>(0, 0, "Ent")->popped = &popped;
  auto* first = peg(3, 0);
  peg(-3, 0);  // overlapped as well, created later
  // Both pegs are 3 px away and within reach. The popper destroys itself while handling the older
  // one, so the one created later must not be reported.
  frames(1);
  EXPECT_EQ(popped, std::vector<Id>{first->id()});
}

TEST_F(Queries, AnEntityTooBigForTheGridIsStillTouched) {
  auto* waste = w.create<RtWaste>(300, -250, "Ent");
  auto* wall = w.create<RtWall>(0, 0, "Boundaries");
  // The toucher stands about 390 px from the wall's position, so only the wall's size, not its
  // nearness, can bring the two together.
  wall->shape = Shape::rect(-600, -600, 600, 600);  // hundreds of cells: kept out of the grid
  frames(1);
  EXPECT_EQ(waste->touched, (std::vector<std::string>{"RtWall>RtWall", "RtAnyPeg>RtWall"}));
}

TEST_F(Queries, TouchesRunEveryFrameOfOverlapWhetherOrNotTheOtherIsSolidOrVisible) {
  auto* waste = w.create<RtWaste>(0, 0, "Ent");
  auto* p = peg(3, 0);
  p->solid = false;
  p->visible = false;
  frames(3);
  EXPECT_EQ(waste->touched.size(), 3u);
  // Unlike being hidden or not solid, being deactivated takes the peg out of touching, so the
  // count stays at 3.
  p->deactivate();
  frames(1);
  EXPECT_EQ(waste->touched.size(), 3u);
}

TEST_F(Queries, PointQueriesUseTheExactShapeOrTheBoundingBox) {
  auto* wall = w.create<RtWall>(100, 100, "Boundaries");
  // The turned bar runs from bottom left to top right, and its box is a square reaching about 17.7
  // px each way. The top left corner of that box is therefore empty.
  wall->angle = 45;
  // A corner of the bounding box that the turned wall does not cover.
  Box b = w.bbox(*wall);
  double cx = b.left + 1, cy = b.top + 1;
  EXPECT_EQ(w.instanceAt(RtAnyPeg::classInfo(), cx, cy), nullptr);
  EXPECT_EQ(w.instanceAt(RtAnyPeg::classInfo(), cx, cy, Precision::BoundingBox), wall);
  EXPECT_EQ(w.instanceAt(RtAnyPeg::classInfo(), 100, 100), wall);
  // Both points are 14.1 px from the centre. One lies along the bar, within its half length of 20;
  // the other lies across it, beyond its half width of 5.
  EXPECT_TRUE(w.containsPoint(*wall, 110, 90));  // along the turned long axis
  EXPECT_FALSE(w.containsPoint(*wall, 110, 110));
}

TEST_F(Queries, HiddenAndNonSolidEntitiesAreStillFoundByPositionAndArea) {
  auto* p = peg(50, 50);
  p->visible = false;
  p->solid = false;
  p->alpha = 0;
  EXPECT_EQ(w.instanceAt(RtPeg::classInfo(), 50, 50), p);
  EXPECT_EQ(w.inCircle(RtPeg::classInfo(), 50, 50, 1).size(), 1u);
  EXPECT_EQ(w.nearest(RtPeg::classInfo(), 0, 0), p);
}

TEST_F(Queries, AllAtAPointInCreationOrder) {
  peg(0, 0);
  peg(3, 0);
  peg(40, 0);
  EXPECT_EQ(xs(w.instancesAt(RtAnyPeg::classInfo(), 2, 0)), (std::vector<double>{0, 3}));
}

TEST_F(Queries, TopmostAtAPointIsTheFrontmostAndAtOneDepthTheLastCreated) {
  auto* under = peg(0, 0);
  auto* over = peg(2, 0);                // the same layer, drawn after: on top
  w.create<RtWall>(0, 0, "Boundaries");  // behind both
  EXPECT_EQ(w.topmostAt(RtAnyPeg::classInfo(), 1, 0), over);
  // A lower depth is nearer to the front, so one less than the other peg's depth beats the
  // creation order.
  under->setDepth(over->depth() - 1);
  EXPECT_EQ(w.topmostAt(RtAnyPeg::classInfo(), 1, 0), under);
}

TEST_F(Queries, CircleListIsNearestFirstAndIncludesShapesThatReachIn) {
  peg(50, 0);
  peg(10, 0);
  peg(30, 0);
  peg(104, 0);  // centre outside radius 100, but its 5 px reach in
  peg(106, 0);  // just out of reach
  w.create<RtWall>(-40, 0, "Boundaries");
  // The peg at 104 reaches in to 99, the one at 106 only to 101.
  EXPECT_EQ(xs(w.inCircle(RtPeg::classInfo(), 0, 0, 100)), (std::vector<double>{10, 30, 50, 104}));
  // The order goes by the distance of the positions: the wall stands at 40, between 30 and 50,
  // although its near end is only 20 away.
  EXPECT_EQ(xs(w.inCircle(RtAnyPeg::classInfo(), 0, 0, 100)), (std::vector<double>{10, 30, -40, 50, 104}));
}

TEST_F(Queries, RectangleAndEllipseAreas) {
  peg(0, 0);      // centre
  peg(95, 45);    // corner of the rectangle, outside the ellipse inscribed in it
  peg(200, 200);  // outside both
  EXPECT_EQ(xs(w.inRect(RtPeg::classInfo(), -100, -50, 100, 50)), (std::vector<double>{0, 95}));
  // For the peg at (95, 45) the ellipse sum is 0.95² + 0.9² = 1.71, well above 1, and its 5 px
  // radius does not make up the difference.
  EXPECT_EQ(xs(w.inEllipse(RtPeg::classInfo(), -100, -50, 100, 50)), (std::vector<double>{0}));
  // Either corner order names the same area.
  EXPECT_EQ(w.inRect(RtPeg::classInfo(), 100, 50, -100, -50).size(), 2u);
}

TEST_F(Queries, LineListIsNearestToTheStartFirst) {
  peg(300, 0);
  peg(100, 3);
  peg(700, -2);
  peg(400, 50);  // off the line
  auto* wall = w.create<RtWall>(500, 0, "Boundaries");
  wall->angle = 90;
  EXPECT_EQ(xs(w.onLine(RtAnyPeg::classInfo(), 0, 0, 1000, 0)), (std::vector<double>{100, 300, 500, 700}));
  // Swapping the ends covers the same line but reverses the list, since distance is measured from
  // the first point.
  EXPECT_EQ(xs(w.onLine(RtAnyPeg::classInfo(), 1000, 0, 0, 0)), (std::vector<double>{700, 500, 300, 100}));
  // The turned wall reaches down to y = 20, but it is not an RtPeg and so is no candidate.
  EXPECT_TRUE(w.onLine(RtPeg::classInfo(), 0, 20, 1000, 20).empty());
}

TEST_F(Queries, NearestAndFurthestBreakTiesByCreationOrder) {
  auto* a = peg(10, 0);
  auto* b = peg(-10, 0);
  auto* far = peg(0, 90);
  EXPECT_EQ(w.nearest(RtPeg::classInfo(), 0, 0), a);
  // The position is written directly and no frame runs in between, so the query has to use the
  // current value rather than one stored at the last step.
  b->x = -9;
  EXPECT_EQ(w.nearest(RtPeg::classInfo(), 0, 0), b);
  EXPECT_EQ(w.furthest(RtPeg::classInfo(), 0, 0), far);
  EXPECT_EQ(w.nearest(RtWall::classInfo(), 0, 0), nullptr);
  EXPECT_DOUBLE_EQ(pointDistance(0, 0, far->x, far->y), 90);
}

TEST_F(Queries, BoundingBoxFollowsTheSpriteMaskWithScaleMirrorAndRotation) {
  SpriteDef d;
  d.name = "rt_bar";
  d.width = 20;
  d.height = 10;
  d.xorigin = 10;
  d.yorigin = 5;
  SpriteId bar = Sprites::add(d);
  // The same definition is changed and added under a second name, which makes a second sprite. The
  // first has no mask of its own set and uses its whole image.
  d.name = "rt_corner";
  d.xorigin = d.yorigin = 0;
  d.maskLeft = 2, d.maskTop = 1, d.maskRight = 18, d.maskBottom = 9;
  SpriteId corner = Sprites::add(d);

  auto* e = w.create<RtPlain>(100, 100, "GAME");
  auto near = [](Box got, Box want) {
    EXPECT_NEAR(got.left, want.left, 1e-9);
    EXPECT_NEAR(got.top, want.top, 1e-9);
    EXPECT_NEAR(got.right, want.right, 1e-9);
    EXPECT_NEAR(got.bottom, want.bottom, 1e-9);
  };
  near(w.bbox(*e), {100, 100, 100, 100});  // no sprite: no area
  EXPECT_EQ(w.instanceAt(RtPlain::classInfo(), 100, 100), nullptr);
  e->sprite = bar;
  near(w.bbox(*e), {90, 95, 110, 105});
  e->xscale = 2;
  e->angle = 90;
  // Scale comes before rotation: 20 by 10 becomes 40 by 10, then a quarter turn makes it 10 wide
  // and 40 high. The other order would give 20 by 20.
  near(w.bbox(*e), {95, 80, 105, 120});
  e->sprite = corner;
  e->angle = 0;
  e->xscale = -1;  // mirrored about the origin
  // The mask spans 2 to 18 right of the origin, so mirrored it spans 100 - 18 = 82 to 100 - 2 =
  // 98.
  near(w.bbox(*e), {82, 101, 98, 109});
  e->shape = Shape::ellipse(-30, -10, 30, 10);  // an explicit shape wins over the mask
  e->xscale = 1;
  near(w.bbox(*e), {70, 90, 130, 110});
  // Turned so that its widest point falls between the corners of the polygon it is tested
  // as: the box is the ellipse's own, and a point just inside its outermost edge is found.
  e->angle = 17;
  const double cosA = std::cos(17 * M_PI / 180), sinA = std::sin(17 * M_PI / 180);
  // Half the width and height of a turned ellipse with half axes 30 and 10. At 17 degrees the half
  // width is about 28.8.
  const double hw = std::hypot(30 * cosA, 10 * sinA), hh = std::hypot(30 * sinA, 10 * cosA);
  near(w.bbox(*e), {100 - hw, 100 - hh, 100 + hw, 100 + hh});
  // The rightmost point of the ellipse in its own unturned axes, drawn in by a thousandth to lie
  // just inside. The call below turns it back to the screen, where y grows downwards, hence the
  // minus before lx * sinA.
  const double lx = 30 * 30 * cosA / hw * 0.999, ly = 10 * 10 * sinA / hw * 0.999;
  EXPECT_EQ(w.instanceAt(RtPlain::classInfo(), 100 + lx * cosA + ly * sinA, 100 - lx * sinA + ly * cosA), e);
  e->angle = 0;
  e->mask = bar;
  // With the explicit shape gone the separate mask counts, not the sprite, which is still
  // rt_corner.
  e->shape.reset();
  near(w.bbox(*e), {90, 95, 110, 105});
}

TEST_F(Queries, PlaceMeetingTestsTheShapeMovedToAnotherPosition) {
  auto* probe = w.create<RtWaste>(0, 0, "Ent");
  auto* target = peg(0, 100);
  int firstK = -1;
  // The probe itself stays at 0; only the tested position moves down. At 91 the centres are
  // exactly 9 px apart, so mere contact counts as meeting.
  for (int k = 0; k < 250 && firstK < 0; ++k)
    if (w.placeMeeting(*probe, 0, k, RtPeg::classInfo()) == target) firstK = k;
  EXPECT_EQ(firstK, 91);  // 4 + 5 px of reach
  EXPECT_TRUE(w.overlaps(*target, *target));
}

TEST_F(Queries, RandomInstanceIsUniformAndFollowsTheSeed) {
  for (int i = 0; i < 4; ++i) peg(i, 0);
  EXPECT_EQ(w.randomInstance(RtWall::classInfo()), nullptr);
  std::map<double, int> hits;
  // Seeded after the empty query above, so that both runs start from the same state whether or not
  // that query drew a number.
  rng.setSeed(77);
  std::vector<Id> firstRun;
  for (int i = 0; i < 4000; ++i) {
    Entity* e = w.randomInstance(RtPeg::classInfo());
    ++hits[e->x];
    if (i < 20) firstRun.push_back(e->id());
  }
  ASSERT_EQ(hits.size(), 4u);
  // For 4000 picks among four the standard deviation is about 27, so a margin of 150 only catches
  // a real bias.
  for (auto& [x, n] : hits) EXPECT_NEAR(n, 1000, 150) << x;
  rng.setSeed(77);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(w.randomInstance(RtPeg::classInfo())->id(), firstRun[i]);
}

}  // namespace glorp::rttest
