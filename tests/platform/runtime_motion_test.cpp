// Built-in motion, image animation, the real helpers and the sprite registry.
#include <climits>
#include <cmath>

#include "platform/runtime_fixture.h"
#include "platform/sprite.h"

namespace glorp::rttest {

// Drives a bare entity through whole frames to check the motion, animation and default drawing
// that the runtime applies by itself, then calls the number helpers, the sprite registry and the
// texture group loader directly. Motion is kept both as speed with direction and as two
// components, and a write to one form must show in the other. Angles are in degrees and run
// counter-clockwise on a screen whose y grows downwards, so up is 90 with a negative vspeed. The
// texture group state is shared by all tests, so those tests reset it and remove their listeners
// before they end.
class RtMover : public Entity {
  GLORP_ENTITY(RtMover, Entity)
};
GLORP_REGISTER(RtMover)

class Motion : public RuntimeTest {};

TEST_F(Motion, SpeedDirectionAndComponentsStayInStep) {
  auto* e = w.create<RtMover>(0, 0, "Ent");
  e->setMotion(90, 5);  // 90 is up on screen
  EXPECT_EQ(e->hspeed(), 0);
  EXPECT_EQ(e->vspeed(), -5);
  // Turning keeps the speed of 5. The exact comparisons matter: the sine of 180 degrees worked out
  // in floating point is about 1e-16, so right angles have to give a true 0.
  e->setDirection(180);
  EXPECT_EQ(e->hspeed(), -5);
  EXPECT_EQ(e->vspeed(), 0);
  e->setDirection(-90);
  EXPECT_EQ(e->direction(), 270);
  // Each component write works out speed and direction anew: 3 right and 4 up give a speed of 5 at
  // about 53.13 degrees.
  e->setHspeed(3);
  e->setVspeed(-4);
  EXPECT_DOUBLE_EQ(e->speed(), 5);
  EXPECT_NEAR(e->direction(), 53.13010235415598, 1e-9);
  e->setSpeed(0);
  EXPECT_NEAR(e->direction(), 53.13010235415598, 1e-9);  // kept at rest
  e->setSpeed(10);
  EXPECT_NEAR(e->hspeed(), 6, 1e-12);
  EXPECT_NEAR(e->vspeed(), -8, 1e-12);
  // 2 down plus 2 right is the vector (2, 2), whose length is the root of 8 and which points down
  // right, at 315.
  e->setMotion(0, 0);
  e->addMotion(270, 2);  // vector addition
  e->addMotion(0, 2);
  EXPECT_DOUBLE_EQ(e->speed(), std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(e->direction(), 315);
}

// Stopped by zeroing its one moving component, a mover keeps its heading: set going again by
// speed alone it carries on the way it went.
TEST_F(Motion, StoppedByItsComponentItKeepsItsHeading) {
  auto* e = w.create<RtMover>(0, 0, "Ent");
  e->setMotion(180, 4);
  // This leaves the vector (0, 0), which has no angle. If the direction were worked out from it as
  // 0, setSpeed(3) would send the mover right instead of left.
  e->setHspeed(0);
  EXPECT_EQ(e->speed(), 0);
  EXPECT_EQ(e->direction(), 180);
  e->setSpeed(3);
  EXPECT_EQ(e->hspeed(), -3);
  EXPECT_EQ(e->vspeed(), 0);
}

TEST_F(Motion, FrictionThenGravityThenMove) {
  auto* e = w.create<RtMover>(100, 100, "Ent");
  e->setMotion(0, 1);
  e->friction = 0.4;
  e->gravity = 1.75;
  // The order shows in the numbers: with gravity first, friction would act on a speed of about
  // 2.02 and shrink both components. The move uses the new speeds, while xprevious and yprevious
  // keep the place before it.
  frames(1);
  // Speed 1 -> 0.6 along 0 degrees, then 1.75 down.
  EXPECT_DOUBLE_EQ(e->hspeed(), 0.6);
  EXPECT_DOUBLE_EQ(e->vspeed(), 1.75);
  EXPECT_DOUBLE_EQ(e->x, 100.6);
  EXPECT_DOUBLE_EQ(e->y, 101.75);
  EXPECT_EQ(e->xprevious, 100);
  EXPECT_EQ(e->yprevious, 100);
}

TEST_F(Motion, FrictionStopsAtZeroAndKeepsTheDirection) {
  auto* e = w.create<RtMover>(0, 0, "Ent");
  e->setMotion(180, 0.1);
  e->friction = 0.08;
  frames(1);
  EXPECT_NEAR(e->speed(), 0.02, 1e-12);
  // Only 0.02 is left, less than the friction of 0.08, so the speed ends at 0 and not at -0.06,
  // which would push the mover back.
  frames(1);
  EXPECT_EQ(e->speed(), 0);
  EXPECT_EQ(e->direction(), 180);
  EXPECT_NEAR(e->x, -0.02, 1e-12);
  frames(1);
  EXPECT_NEAR(e->x, -0.02, 1e-12);
}

TEST_F(Motion, GravityTurnsARisingPieceToFall) {
  auto* e = w.create<RtMover>(0, 0, "Ent");
  e->setMotion(90, 3);
  e->gravity = 1;
  // vspeed runs -3, -2, -1 over these two frames, then 0 and 1 over the next two. The direction
  // flips to 270 only after passing through a standstill.
  frames(2);
  EXPECT_DOUBLE_EQ(e->vspeed(), -1);
  frames(2);
  EXPECT_DOUBLE_EQ(e->vspeed(), 1);
  EXPECT_EQ(e->direction(), 270);
}

TEST_F(Motion, ImageIndexAdvancesByTheSpritesOwnSpeedAndWraps) {
  SpriteDef d;
  d.name = "rt_anim";
  d.frames = 4;
  d.speed = 0.5;
  SpriteId s = Sprites::add(d);
  auto* e = w.create<RtMover>(0, 0, "Ent");
  e->sprite = s;
  e->imageSpeed = 1.5;  // a factor of the sprite's own speed
  // Each frame adds 0.5 * 1.5 = 0.75, so five give 3.75. The sixth reaches 4.5 and wraps at 4
  // frames to 0.5, keeping the fraction. A step of -1 from there wraps the other way, to 3.5.
  frames(5);
  EXPECT_DOUBLE_EQ(e->imageIndex, 3.75);
  frames(1);
  EXPECT_DOUBLE_EQ(e->imageIndex, 0.5);
  EXPECT_EQ(e->imageCount(), 4);
  e->imageSpeed = -2;
  frames(1);
  EXPECT_DOUBLE_EQ(e->imageIndex, 3.5);
  e->imageSpeed = 0;
  frames(3);
  EXPECT_DOUBLE_EQ(e->imageIndex, 3.5);
}

TEST_F(Motion, DefaultDrawShowsTheSpriteWithTheEntitysLook) {
  Gfx& g = withGfx();
  SpriteDef d;
  d.name = "rt_look";
  d.frames = 3;
  // Without a speed of its own the sprite stays at index 2.7 while the frame runs.
  d.speed = 0;
  auto* e = w.create<RtMover>(40, 50, "Ent");
  e->sprite = Sprites::add(d);
  e->imageIndex = 2.7;
  e->xscale = -2;
  e->yscale = 0.5;
  e->angle = 30;
  e->blend = 0x00FFFF;
  e->alpha = 0.25;
  frames(1);
  ASSERT_EQ(g.records().size(), 1u);
  const DrawRecord& r = g.records()[0];
  EXPECT_EQ(r.name, "rt_look");
  EXPECT_EQ(r.frame, 2);  // the whole part is shown
  EXPECT_EQ(r.x, 40);
  EXPECT_EQ(r.y, 50);
  EXPECT_EQ(r.xscale, -2);
  EXPECT_EQ(r.yscale, 0.5);
  EXPECT_EQ(r.angle, 30);
  EXPECT_EQ(r.colour, 0x00FFFF);
  EXPECT_EQ(r.alpha, 0.25);
  e->visible = false;
  // The records cover one frame only, so an empty list means the hidden entity was skipped. The
  // reference r must not be read after this call.
  frames(1);
  EXPECT_TRUE(g.records().empty());
}

TEST(Reals, HelpersGiveTheGamesAnswers) {
  double s = 0;
  // The sum ends just below 1. The next checks place the tolerance of approxEq between 0.000009
  // and 0.0000101.
  for (int i = 0; i < 10; ++i) s += 0.1;
  EXPECT_NE(s, 1.0);
  EXPECT_TRUE(approxEq(s, 1.0));
  EXPECT_TRUE(approxEq(1.0, 1.000009));
  EXPECT_FALSE(approxEq(1.0, 1.0000101));
  // Halves go to the even neighbour: 0.5 gives 0, but 1.5 and 2.5 both give 2.
  struct R {
    double in, out;
  } rounds[] = {{0.5, 0},    {1.5, 2},    {2.5, 2},   {-0.5, -0}, {-1.5, -2},
                {2.4999, 2}, {2.5001, 3}, {-2.6, -3}, {7, 7}};
  for (const R& r : rounds) EXPECT_EQ(roundHalfEven(r.in), r.out) << r.in;
  // Fractions are cut towards zero, then held within 1 to 7: 2.9 gives 2. NaN gives the lower
  // bound. Casting an out-of-range double to int is undefined, so the limits have to apply before
  // the conversion.
  const struct W {
    double in;
    int out;
  } wholes[] = {{2.9, 2}, {-2.9, 1}, {2.2e9, 7}, {-1e308, 1}, {std::nan(""), 1}, {HUGE_VAL, 7}, {5, 5}};
  for (const W& w : wholes) EXPECT_EQ(clampToInt(w.in, 1, 7), w.out) << w.in;
  EXPECT_EQ(clampToInt(3e9, INT_MIN, INT_MAX), INT_MAX);
  // LLONG_MAX has no exact double and rounds up to 2^63, one past the range, so limiting as a
  // double and then casting would overflow.
  EXPECT_EQ(clampToLong(1e300, LLONG_MIN, LLONG_MAX), LLONG_MAX);
  EXPECT_EQ(clampToLong(-1e300, LLONG_MIN, LLONG_MAX), LLONG_MIN);
  EXPECT_EQ(pointDirection(0, 0, 1, 0), 0);
  EXPECT_EQ(pointDirection(0, 0, 0, -1), 90);
  EXPECT_EQ(pointDirection(0, 0, -1, 0), 180);
  EXPECT_EQ(pointDirection(0, 0, 0, 1), 270);
  EXPECT_NEAR(pointDirection(0, 0, 1, -1), 45, 1e-12);
  EXPECT_NEAR(pointDirection(0, 0, 1, 1), 315, 1e-12);
  EXPECT_EQ(lengthdirX(20, 180), -20);
  EXPECT_EQ(lengthdirY(20, 270), 20);
  EXPECT_EQ(pointDistance(0, 0, 3, 4), 5);
  // The result is the shortest signed turn from the second angle to the first: 10 - 350 = -340
  // becomes 20. A half turn is 180 both ways, never -180.
  EXPECT_EQ(angleDifference(10, 350), 20);
  EXPECT_EQ(angleDifference(350, 10), -20);
  EXPECT_EQ(angleDifference(0, 180), 180);
  EXPECT_EQ(angleDifference(180, 0), 180);
}

TEST(SpriteRegistry, AddFindReplaceAndGroups) {
  SpriteDef d;
  d.name = "rt_reg_a";
  d.width = 8;
  d.group = "rt_groupA";
  SpriteId a = Sprites::add(d);
  EXPECT_EQ(Sprites::find("rt_reg_a"), a);
  EXPECT_EQ(Sprites::get("rt_reg_missing"), kNoSprite);
  d.width = 9;
  // The id survives the replacement, so an entity that holds it shows the new definition.
  EXPECT_EQ(Sprites::add(d), a);  // same name replaces
  EXPECT_EQ(Sprites::def(a).width, 9);
  EXPECT_EQ(Sprites::inGroup("rt_groupA"), std::vector<SpriteId>{a});
  // The missing sprite still has a definition that can be read, with one frame.
  EXPECT_EQ(Sprites::def(kNoSprite).frames, 1);
}

TEST(TextureGroupLoading, FetchAtOnceRequestsInOrderOnePerStepAndListenersHear) {
  TextureGroups::reset();
  std::vector<std::string> heard;
  // The listener writes to a local vector, so it has to be removed before that vector goes out of
  // scope.
  int h = TextureGroups::addLoadListener([&](std::string_view g) { heard.emplace_back(g); });
  TextureGroups::fetch("rt_general");
  EXPECT_EQ(TextureGroups::state("rt_general"), 2);
  TextureGroups::request("rt_title");
  TextureGroups::request("rt_tutorial");
  TextureGroups::request("rt_title");  // already queued
  EXPECT_EQ(TextureGroups::state("rt_title"), 1);
  EXPECT_EQ(TextureGroups::queued(), (std::vector<std::string>{"rt_title", "rt_tutorial"}));
  World w;
  // State 1 is waiting and 2 is loaded. Each step loads one group from the front of the queue,
  // even in a world where no room was started.
  w.step();
  EXPECT_EQ(TextureGroups::state("rt_title"), 2);
  EXPECT_EQ(TextureGroups::state("rt_tutorial"), 1);
  w.step();
  EXPECT_EQ(TextureGroups::state("rt_tutorial"), 2);
  EXPECT_EQ(heard, (std::vector<std::string>{"rt_general", "rt_title", "rt_tutorial"}));
  TextureGroups::removeLoadListener(h);
  TextureGroups::fetch("rt_late");
  EXPECT_EQ(heard.size(), 3u);
  EXPECT_EQ(TextureGroups::state("rt_never"), 0);
  TextureGroups::reset();
}

// A group wanted at once while it waits its turn loads then and leaves the queue; asked for
// again once in, it is not loaded again: its listeners hear it once. A reset forgets what
// was waiting as well.
TEST(TextureGroupLoading, AGroupIsHeardOnceHoweverOftenItIsAskedFor) {
  TextureGroups::request("rt_once_stale");
  TextureGroups::reset();
  std::vector<std::string> heard;
  int h = TextureGroups::addLoadListener([&](std::string_view g) { heard.emplace_back(g); });
  TextureGroups::request("rt_once_a");
  TextureGroups::request("rt_once_b");
  TextureGroups::fetch("rt_once_a");
  TextureGroups::fetch("rt_once_a");
  EXPECT_EQ(TextureGroups::queued(), std::vector<std::string>{"rt_once_b"});
  World w;
  w.step();
  // One step more than the single waiting group needs, so that a second load of rt_once_a would be
  // heard.
  w.step();
  EXPECT_EQ(heard, (std::vector<std::string>{"rt_once_a", "rt_once_b"}));
  TextureGroups::removeLoadListener(h);
  TextureGroups::reset();
}

}  // namespace glorp::rttest
