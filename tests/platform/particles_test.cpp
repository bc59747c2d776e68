/*
 * Steps particle systems frame by frame and compares the views that inspect returns with values
 * worked out by hand. Bursts put particles into a system, step ages and moves them, and inspect
 * shows their state without drawing. The fixture's tests need no graphics; the last test gives the
 * engine a recording Gfx and reads back what drawSystem sent. The first step after a burst is the
 * birth frame, which leaves a particle at age 0, so reaching age n takes n + 1 steps.
 */
#include "platform/particles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/art/kit.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/rng.h"

namespace glorp {
namespace {

// Colours keep red in the low byte and blue in the high one, so 0x00FFFF is red plus green, which
// is yellow.
constexpr int kRed = 0x0000FF, kBlue = 0xFF0000, kYellow = 0x00FFFF, kCyan = 0xFFFF00, kWhiteC = 0xFFFFFF;

// Members initialise in declaration order: parts takes the address of rng, and sys comes from
// parts, so the three must stay in this order. The fixed seed makes each run draw the same
// numbers.
struct ParticlesTest : ::testing::Test {
  Rng rng{12345};
  Particles parts{&rng};
  ParticleSystemId sys = parts.createSystem(295);

  // Equal ends pin the life to one value. The other fields keep the defaults of ParticleType, and
  // some tests lean on them, such as a size of 1, an alpha of 1 and the disc shape.
  ParticleType still(int life) {
    ParticleType t;
    t.lifeMin = t.lifeMax = life;
    return t;
  }
  // Uses EXPECT because a fatal ASSERT can't be used in a function that returns a value. The empty
  // check then keeps v[0] from reading past the end, so a failed count is reported without a
  // crash.
  ParticleView only() {
    auto v = parts.inspect(sys);
    EXPECT_EQ(v.size(), 1u);
    return v.empty() ? ParticleView{} : v[0];
  }
  void steps(int n) {
    for (int i = 0; i < n; ++i) parts.step();
  }
};

TEST_F(ParticlesTest, BurstsEmitExactlyTheirCountAndClearEmpties) {
  ParticleTypeId t = parts.createType(still(30));
  ParticleSystemId other = parts.createSystem(100);
  parts.burst(sys, 0, 0, t, 0);
  parts.burst(sys, 0, 0, t, -4);
  EXPECT_EQ(parts.liveCount(sys), 0);
  parts.burst(sys, 10, 20, t, 25);
  parts.burst(other, 0, 0, t, 3);
  EXPECT_EQ(parts.liveCount(sys), 25);
  EXPECT_EQ(parts.liveCount(), 28);
  parts.burst(sys, 0, 0, 999, 5);  // no such type
  parts.burst(77, 0, 0, t, 5);     // no such system
  EXPECT_EQ(parts.liveCount(), 28);

  parts.clear(sys);
  EXPECT_EQ(parts.liveCount(sys), 0);
  EXPECT_EQ(parts.liveCount(other), 3);  // other systems keep theirs
  parts.burst(sys, 0, 0, t, 2);          // a cleared system takes bursts again
  EXPECT_EQ(parts.liveCount(sys), 2);

  parts.destroySystem(other);
  EXPECT_FALSE(parts.systemExists(other));
  parts.burst(other, 0, 0, t, 5);
  // Clearing took 25 of the 28, the new burst added 2 and destroying the other system removed its
  // 3, which leaves 2. The burst into the destroyed system adds nothing.
  EXPECT_EQ(parts.liveCount(), 2);
  auto refs = parts.systems();
  ASSERT_EQ(refs.size(), 1u);
  EXPECT_EQ(refs[0].id, sys);
  EXPECT_EQ(refs[0].depth, 295);
  parts.clearAll();
  EXPECT_EQ(parts.liveCount(), 0);
}

TEST_F(ParticlesTest, AParticleIsSeenOnLifeFramesStartingWhereItWasBorn) {
  ParticleType t = still(5);
  t.speedMin = t.speedMax = 4;
  t.dirMin = t.dirMax = 0;
  parts.burst(sys, 100, 50, parts.createType(t), 1);
  parts.step();  // the birth frame
  EXPECT_EQ(only().age, 0);
  EXPECT_DOUBLE_EQ(only().x, 100);
  // Four moves of 4 pixels take x from 100 to 116 at age 4. The next step would make the age equal
  // to the life of 5, and the particle is gone.
  steps(4);
  EXPECT_EQ(only().age, 4);
  EXPECT_DOUBLE_EQ(only().x, 116);
  parts.step();
  EXPECT_EQ(parts.liveCount(sys), 0);

  // Lives are whole frames drawn from the range, each end reachable.
  ParticleType r = still(0);
  r.lifeMin = 10, r.lifeMax = 14;
  // With 300 draws over five possible lives, each one turns up unless the range leaves out an end.
  parts.burst(sys, 0, 0, parts.createType(r), 300);
  std::set<int> lives;
  for (const ParticleView& v : parts.inspect(sys)) lives.insert(v.life);
  EXPECT_EQ(lives, (std::set<int>{10, 11, 12, 13, 14}));
  // The longest life is 14 and the first step only reaches age 0, so the fifteenth step is the one
  // that ends the last of them.
  steps(15);
  EXPECT_EQ(parts.liveCount(sys), 0);

  ParticleType dead = still(0);
  parts.burst(sys, 0, 0, parts.createType(dead), 5);  // a life below 1 shows nothing
  EXPECT_EQ(parts.liveCount(sys), 0);
}

TEST_F(ParticlesTest, MotionSizeAndSpeedChangeEachFrameAndNeverGoBelowZero) {
  ParticleType t = still(40);
  t.sizeMin = t.sizeMax = 1;
  t.sizeIncr = -0.3;
  t.speedMin = t.speedMax = 5;
  t.speedIncr = -2;
  t.dirMin = t.dirMax = 90;  // up the screen
  t.dirIncr = 10;
  t.angMin = t.angMax = 15;
  t.angIncr = 5;
  parts.burst(sys, 0, 100, parts.createType(t), 1);
  // Changes apply before the move: speed is already 5 - 2 = 3 and direction 90 + 10 = 100 when the
  // position advances. Screen y grows downwards, hence the minus before the sine below.
  steps(2);  // birth, then one move: speed 3 along 100 degrees
  ParticleView v = only();
  EXPECT_NEAR(v.size, 0.7, 1e-9);
  EXPECT_NEAR(v.speed, 3, 1e-9);
  EXPECT_NEAR(v.direction, 100, 1e-9);
  EXPECT_NEAR(v.angle, 20, 1e-9);
  EXPECT_NEAR(v.x, 3 * std::cos(100 * M_PI / 180), 1e-9);
  EXPECT_NEAR(v.y, 100 - 3 * std::sin(100 * M_PI / 180), 1e-9);
  // Six moves in all would take size to 1 - 6 x 0.3 = -0.8 and speed to -7, so both must be held
  // at 0. A particle shrunk to nothing still lives until its life runs out.
  steps(5);
  v = only();
  EXPECT_EQ(v.size, 0);
  EXPECT_EQ(v.speed, 0);
  double y = v.y;
  parts.step();
  EXPECT_EQ(only().y, y);  // stopped for good
}

TEST_F(ParticlesTest, GravityAcceleratesAlongItsDirection) {
  ParticleType t = still(40);
  t.gravity = 1.75;
  t.gravityDir = 270;
  t.speedMin = t.speedMax = 2;
  t.dirMin = t.dirMax = 0;
  parts.burst(sys, 0, 0, parts.createType(t), 1);
  // Gravity builds up a velocity of its own, 1.75 then 3.5 then 5.25, for a fall of 10.5, while
  // the sideways speed stays at 2 a frame.
  steps(4);  // birth and three moves
  ParticleView v = only();
  EXPECT_NEAR(v.x, 6, 1e-9);
  EXPECT_NEAR(v.y, 1.75 * (1 + 2 + 3), 1e-9);  // falls, faster each frame

  ParticleType side = still(40);
  side.gravity = 1;
  side.gravityDir = 180;
  parts.clear(sys);
  parts.burst(sys, 0, 0, parts.createType(side), 1);
  // Two moves after birth: 1 and then 2 pixels to the left, 3 in all.
  steps(3);
  EXPECT_NEAR(only().x, -3, 1e-9);
  EXPECT_NEAR(only().y, 0, 1e-9);
}

TEST_F(ParticlesTest, ColourAndAlphaBlendOverLife) {
  // Stops are spread evenly over the life, and age / life picks the place between two of them. In
  // the last row 8 / 10 lies 0.6 of the way from the second stop to the third: blue is 0.6 x 255 =
  // 153 (0x99), red 0.4 x 255 = 102 (0x66), green stays full, and alpha is 0.9 x 0.4 = 0.36.
  struct Case {
    std::vector<int> colours;
    std::vector<double> alphas;
    int age;
    int colour;
    double alpha;
  } cases[] = {
      {{kRed}, {0.4}, 7, kRed, 0.4},
      {{kRed, kBlue}, {1, 0}, 0, kRed, 1},
      {{kRed, kBlue}, {1, 0}, 5, 0x800080, 0.5},  // half way
      {{kWhiteC, kYellow, kCyan}, {1, 0.5, 0}, 0, kWhiteC, 1},
      {{kWhiteC, kYellow, kCyan}, {1, 0.5, 0}, 5, kYellow, 0.5},  // the middle stop at half life
      {{kWhiteC, kYellow, kCyan}, {1, 0.9, 0}, 8, 0x99FF66, 0.36},
  };
  for (const Case& c : cases) {
    ParticleType t = still(10);
    t.colours = c.colours;
    t.alphas = c.alphas;
    // Empties the system of the previous case's particle, since only() expects a single one.
    parts.clear(sys);
    parts.burst(sys, 0, 0, parts.createType(t), 1);
    steps(c.age + 1);
    ParticleView v = only();
    EXPECT_EQ(v.colour, c.colour) << c.colours.size() << " colours at age " << c.age;
    EXPECT_NEAR(v.alpha, c.alpha, 1e-9) << c.alphas.size() << " alphas at age " << c.age;
  }
}

TEST_F(ParticlesTest, PerParticleColourRangesStayInRange) {
  ParticleType rgbT = still(10);
  rgbT.colourMode = ParticleType::ColourMode::Rgb;
  rgbT.rMin = 180, rgbT.rMax = 255, rgbT.gMin = 0, rgbT.gMax = 90, rgbT.bMin = 0, rgbT.bMax = 100;
  parts.burst(sys, 0, 0, parts.createType(rgbT), 200);
  std::set<int> seen;
  for (const ParticleView& v : parts.inspect(sys)) {
    EXPECT_GE(colourRed(v.colour), 180);
    EXPECT_LE(colourGreen(v.colour), 90);
    EXPECT_LE(colourBlue(v.colour), 100);
    seen.insert(v.colour);
  }
  EXPECT_GT(seen.size(), 100u);  // drawn per particle, not per burst

  ParticleType hsvT = still(10);
  hsvT.colourMode = ParticleType::ColourMode::Hsv;
  // In Hsv mode the r, g and b ranges carry hue, saturation and value, each on a scale of 0 to
  // 255. At full saturation the smallest channel is 0 and the largest equals the value, whatever
  // the hue, so the checks hold for random hues.
  hsvT.rMin = 0, hsvT.rMax = 255, hsvT.gMin = hsvT.gMax = 255, hsvT.bMin = hsvT.bMax = 175;
  parts.clear(sys);
  parts.burst(sys, 0, 0, parts.createType(hsvT), 100);
  for (const ParticleView& v : parts.inspect(sys)) {
    int hi = std::max({colourRed(v.colour), colourGreen(v.colour), colourBlue(v.colour)});
    int lo = std::min({colourRed(v.colour), colourGreen(v.colour), colourBlue(v.colour)});
    EXPECT_EQ(hi, 175);  // value 175
    EXPECT_EQ(lo, 0);    // full saturation
  }
}

TEST_F(ParticlesTest, LiveParticlesKeepWhatTheyWereBornWith) {
  ParticleTypeId t = parts.createType(still(30));
  // type() gives access to the stored type itself, so these edits shape later bursts without
  // creating a new type.
  parts.type(t).colours = {kRed};
  parts.type(t).speedMin = parts.type(t).speedMax = 1;
  parts.burst(sys, 0, 0, t, 3);
  parts.step();
  // Retint, re-aim and change the look; a second burst a frame later shows both.
  ParticleType& ty = parts.type(t);
  ty.colours = {kBlue};
  ty.alphas = {0.25};
  ty.speedMin = ty.speedMax = 9;
  ty.sizeIncr = 0.5;
  ty.shape = ParticleShape::Ring;
  parts.burst(sys, 0, 0, t, 2);
  steps(3);
  // Views come in order of birth: the first three are from the old look, the last two from the new
  // one.
  auto v = parts.inspect(sys);
  ASSERT_EQ(v.size(), 5u);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(v[i].colour, kRed);
    EXPECT_EQ(v[i].alpha, 1);
    EXPECT_EQ(v[i].speed, 1);
    EXPECT_EQ(v[i].size, 1);
    EXPECT_EQ(v[i].shape, ParticleShape::Disc);
  }
  for (int i = 3; i < 5; ++i) {
    EXPECT_EQ(v[i].colour, kBlue);
    EXPECT_EQ(v[i].alpha, 0.25);
    EXPECT_EQ(v[i].speed, 9);
    // The second burst has had its birth frame and two moves, so its size is 1 + 2 x 0.5 = 2. The
    // first burst has moved more often but keeps its growth of 0.
    EXPECT_EQ(v[i].size, 2);
    EXPECT_EQ(v[i].shape, ParticleShape::Ring);
  }
  // Switching the tint back and forth for many bursts keeps each burst's own colour.
  parts.clear(sys);
  // No step runs between these bursts, so all fifty are alive together and each must hold on to
  // its own tint.
  for (int i = 0; i < 50; ++i) {
    parts.type(t).colours = {i % 2 ? kBlue : kRed};
    parts.burst(sys, 0, 0, t, 1);
  }
  v = parts.inspect(sys);
  for (int i = 0; i < 50; ++i) EXPECT_EQ(v[i].colour, i % 2 ? kBlue : kRed) << i;
}

TEST_F(ParticlesTest, WiggleSwingsAroundTheBaseWithoutDrifting) {
  ParticleType t = still(200);
  t.sizeMin = t.sizeMax = 1;
  t.sizeWiggle = 0.05;
  t.dirMin = t.dirMax = 90;
  t.dirWiggle = 1;
  t.speedMin = t.speedMax = 3;
  parts.burst(sys, 0, 0, parts.createType(t), 20);
  // Both start outside the possible sizes, on the wrong side, so the first sample replaces them.
  double lo = 9, hi = -9;
  std::vector<double> first;
  // Taken before any step. Each particle has its own value here, so the comparison at the end is
  // made index by index.
  for (const ParticleView& v : parts.inspect(sys)) first.push_back(v.size);
  // This many steps ends one frame short of two periods, because the first one is the birth frame.
  // The extra step after the loop makes up for it.
  for (int f = 0; f < int(Particles::kWigglePeriod) * 2; ++f) {
    parts.step();
    for (const ParticleView& v : parts.inspect(sys)) {
      lo = std::min(lo, v.size), hi = std::max(hi, v.size);
      EXPECT_LE(std::abs(v.direction - 90), 1 + 1e-9);
    }
  }
  EXPECT_GE(lo, 0.95 - 1e-9);
  EXPECT_LE(hi, 1.05 + 1e-9);
  EXPECT_GT(hi - lo, 0.08);  // it does swing
  // Whole periods later each particle is back where its swing started.
  parts.step();  // age 48: two whole periods
  auto now = parts.inspect(sys);
  for (std::size_t i = 0; i < now.size(); ++i) EXPECT_NEAR(now[i].size, first[i], 1e-9);
}

TEST_F(ParticlesTest, AnglesCanFollowTheDirectionOfMotion) {
  ParticleType t = still(20);
  t.dirMin = 30, t.dirMax = 60;
  t.dirIncr = 18;
  t.angMin = t.angMax = 10;
  t.angRelative = true;
  parts.burst(sys, 0, 0, parts.createType(t), 10);
  steps(3);
  for (const ParticleView& v : parts.inspect(sys)) {
    // Three steps make two turns of 18 degrees, so the lowest possible start of 30 has become 66.
    EXPECT_GE(v.direction, 30 + 36 - 1e-9);
    // The particle's angle of 10 is an offset added to the current direction, so it turns along
    // with the motion and not just at birth.
    EXPECT_NEAR(v.angle, v.direction + 10, 1e-9);
  }
}

TEST_F(ParticlesTest, SpriteFramesAnimateStretchOrStayFixed) {
  SpriteDef d;
  d.name = "spr_test_particle_frames";
  d.width = d.height = 8;
  d.frames = 4;
  d.speed = 0.5;
  // Paints nothing, since only frame numbers are compared.
  d.paint = [](Canvas&, int) {};
  SpriteId spr = Sprites::add(d);
  d.name = "spr_test_particle_frames_back";
  d.speed = -0.5;  // played backwards
  SpriteId back = Sprites::add(d);

  ParticleType fixed = still(20);
  fixed.sprite = spr;
  fixed.fixedFrame = 2;
  ParticleType anim = fixed;
  anim.animate = true;
  anim.fixedFrame = 1;  // animates from frame 1
  ParticleType stretch = still(8);
  stretch.sprite = spr;
  stretch.stretch = true;
  // Copies the fixed type, so fixedFrame is still 2; the random choice must win over it for all
  // four frames to appear.
  ParticleType random = fixed;
  random.randomFrame = true;
  ParticleType backwards = anim;
  backwards.sprite = back;

  // A system for each kind keeps index 0 of each inspect on the particle meant.
  ParticleSystemId a = parts.createSystem(0), b = parts.createSystem(0), c = parts.createSystem(0);
  parts.burst(sys, 0, 0, parts.createType(fixed), 1);
  parts.burst(a, 0, 0, parts.createType(anim), 1);
  parts.burst(b, 0, 0, parts.createType(stretch), 1);
  parts.burst(c, 0, 0, parts.createType(random), 200);
  const ParticleSystemId e = parts.createSystem(0);
  parts.burst(e, 0, 0, parts.createType(backwards), 1);
  std::set<double> starts;
  for (const ParticleView& v : parts.inspect(c)) starts.insert(v.frame);
  EXPECT_EQ(starts, (std::set<double>{0, 1, 2, 3}));

  parts.step();
  EXPECT_EQ(parts.inspect(a)[0].frame, 1);
  EXPECT_EQ(parts.inspect(b)[0].frame, 0);
  EXPECT_EQ(parts.inspect(e)[0].frame, 1);
  steps(4);
  // Backwards past the first frame: 1 - 4 x 0.5 = -1 wraps to the last.
  EXPECT_EQ(parts.inspect(e)[0].frame, 3);
  steps(2);  // age 6
  EXPECT_EQ(parts.inspect(sys)[0].frame, 2);
  EXPECT_EQ(parts.inspect(sys)[0].sprite, spr);
  EXPECT_EQ(parts.inspect(a)[0].frame, 0);  // 1 + 6 x 0.5 = 4 wraps to 0
  EXPECT_EQ(parts.inspect(b)[0].frame, 3);  // 6 / 8 of the life through 4 frames
  EXPECT_EQ(parts.inspect(e)[0].frame, 2);  // 1 - 6 x 0.5 = -2
}

TEST_F(ParticlesTest, SameSeedSameParticles) {
  ParticleType t = still(0);
  t.lifeMin = 10, t.lifeMax = 50;
  t.speedMin = 1, t.speedMax = 9;
  t.dirMin = 0, t.dirMax = 359;
  t.sizeMin = 0.5, t.sizeMax = 2;
  t.sizeWiggle = 0.2;
  // Has the same seed as the fixture's generator. The twin needs a generator of its own, because
  // sharing one would hand it the numbers after those already drawn.
  Rng other(12345);
  Particles twin(&other);
  ParticleSystemId s2 = twin.createSystem(0);
  parts.burst(sys, 5, 5, parts.createType(t), 40);
  twin.burst(s2, 5, 5, twin.createType(t), 40);
  steps(12);
  for (int i = 0; i < 12; ++i) twin.step();
  auto a = parts.inspect(sys), b = twin.inspect(s2);
  ASSERT_EQ(a.size(), b.size());
  for (std::size_t i = 0; i < a.size(); ++i) {
    // Exact equality is meant: the same draws through the same arithmetic give the same bits, so
    // no tolerance is needed.
    EXPECT_EQ(a[i].x, b[i].x);
    EXPECT_EQ(a[i].size, b[i].size);
  }
}

TEST(ParticlesDraw, DrawsEachLiveParticleAsATintedSpriteAndRestoresState) {
  Rng rng(3);
  Gfx g(makeRecordingBackend());
  Particles parts(&rng, &g);
  ParticleSystemId s = parts.createSystem(10);
  ParticleType ring;
  ring.shape = ParticleShape::Ring;
  ring.sizeMin = ring.sizeMax = 0.5;
  ring.colours = {kRed};
  ring.alphas = {0.75};
  ring.lifeMin = ring.lifeMax = 10;
  ring.additive = true;
  ParticleType spark = ring;
  spark.shape = ParticleShape::Spark;
  spark.additive = false;
  spark.xscale = 2;
  ParticleType gone = ring;
  gone.alphas = {0};  // invisible: not worth a draw call
  parts.burst(s, 40, 60, parts.createType(ring), 3);
  parts.burst(s, 40, 60, parts.createType(spark), 2);
  parts.burst(s, 40, 60, parts.createType(gone), 4);
  // Sets values that differ from the particles' own, so the records show that the tint comes from
  // the particle, and the checks after drawing can tell whether these were put back.
  g.setAlpha(0.3);
  g.setColour(kBlue);
  g.clearRecords();
  parts.drawSystem(s);
  const auto& rec = g.records();
  // Three rings and two sparks, in burst order; the four with alpha 0 leave no record.
  ASSERT_EQ(rec.size(), 5u);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(rec[i].kind, DrawRecord::Kind::Sprite);
    EXPECT_EQ(rec[i].name, i < 3 ? "spr_kit_ring" : "spr_kit_spark");
    EXPECT_EQ(rec[i].colour, kRed);
    EXPECT_DOUBLE_EQ(rec[i].alpha, 0.75);
    EXPECT_DOUBLE_EQ(rec[i].x, 40);
    // Particle size multiplies the type's scale: 0.5 x 2 = 1 across for the spark, while its
    // height stays at 0.5.
    EXPECT_DOUBLE_EQ(rec[i].xscale, i < 3 ? 0.5 : 1.0);
    EXPECT_DOUBLE_EQ(rec[i].yscale, 0.5);
  }
  EXPECT_EQ(g.alpha(), 0.3);  // drawing state is the game's, left as it was
  EXPECT_EQ(g.colour(), kBlue);
  EXPECT_FALSE(g.additive());
  parts.clear(s);
  g.clearRecords();
  parts.drawSystem(s);
  EXPECT_TRUE(g.records().empty());
}

}  // namespace
}  // namespace glorp
