// Particle motion frame by frame, exactly: a fixed direction, a turning one, a wiggling one, with gravity,
// while particles born earlier end in front of them and the rest close up.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/particles.h"
#include "platform/rng.h"

namespace glorp {
namespace {

struct Motion {
  const char* name;
  double speed, speedIncr, dir, dirIncr, gravity, gravityDir;
  double dirWiggle = 0;
};

TEST(ParticleMotion, EachFrameMovesBySpeedAlongTheDirectionOfThatFrame) {
  constexpr double kDeg = 3.14159265358979323846 / 180.0;
  const Motion cases[] = {
      {"fixed", 7, -0.4, 33, 0, 0, 0},
      {"turning", 5, 0, 20, 9, 0, 0},
      {"fixed with gravity", 3, 0.2, 200, 0, 0.3, 270},
      {"turning and slowing to a stop", 6, -0.5, 300, -4, 0.1, 45},
      {"wiggling about a fixed direction", 4, 0, 10, 0, 0, 0, 25},
      {"wiggling about a turn", 4, 0, 10, 3, 0, 0, 25},
  };
  for (const Motion& c : cases) {
    SCOPED_TRACE(c.name);
    Rng rng(5);
    Particles parts(&rng);
    ParticleSystemId sys = parts.createSystem(0);
    ParticleType shortLived;
    shortLived.lifeMin = shortLived.lifeMax = 3;
    ParticleType t;
    t.lifeMin = t.lifeMax = 30;
    t.speedMin = t.speedMax = c.speed;
    t.speedIncr = c.speedIncr;
    t.dirMin = t.dirMax = c.dir;
    t.dirIncr = c.dirIncr;
    t.gravity = c.gravity;
    t.gravityDir = c.gravityDir;
    t.dirWiggle = c.dirWiggle;
    parts.burst(sys, 0, 0, parts.createType(shortLived), 4);
    parts.burst(sys, 40, 60, parts.createType(t), 1);
    parts.step();  // the birth frame
    double x = 40, y = 60, speed = c.speed, dir = c.dir, gvx = 0, gvy = 0;
    const double gx = c.gravity * std::cos(c.gravityDir * kDeg),
                 gy = -c.gravity * std::sin(c.gravityDir * kDeg);
    double widest = 0;  // of the wiggle
    for (int f = 1; f < 25; ++f) {
      parts.step();
      const std::vector<ParticleView> v = parts.inspect(sys);
      ASSERT_EQ(v.size(), f < 3 ? 5u : 1u) << "frame " << f;
      speed = std::max(0.0, speed + c.speedIncr);
      dir += c.dirIncr;
      // A wiggled direction swings about the base one, and each frame's move follows it.
      const double moved = c.dirWiggle != 0 ? v.back().direction : dir;
      EXPECT_LE(std::abs(moved - dir), c.dirWiggle + 1e-9) << "frame " << f;
      widest = std::max(widest, std::abs(moved - dir));
      gvx += gx;
      gvy += gy;
      if (speed != 0) {
        x += speed * std::cos(moved * kDeg);
        y -= speed * std::sin(moved * kDeg);
      }
      x += gvx;
      y += gvy;
      EXPECT_EQ(v.back().x, x) << "frame " << f;
      EXPECT_EQ(v.back().y, y) << "frame " << f;
      EXPECT_EQ(v.back().direction, moved) << "frame " << f;
      EXPECT_EQ(v.back().age, f);
    }
    EXPECT_GE(widest, c.dirWiggle / 2);  // a wiggle swung, over a whole period
  }
}

}  // namespace
}  // namespace glorp
