// Particle systems: each has a depth and is stepped and drawn every frame whatever its
// owner does. Types hold the parameters; every particle keeps the values it was born
// with. Randomness here comes from the cosmetic generator only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace glorp {

enum class ParticleShape { Pixel, Disc, Circle, Ring, Star, Spark, Square, Line, Smoke, Flare, Cloud };

struct ParticleType {
  // Look: a sprite (with animate / stretch-over-life / random-start flags, or a fixed
  // frame) or a built-in shape.
  SpriteId sprite = kNoSprite;
  bool animate = false, stretch = false, randomFrame = false;
  int fixedFrame = 0;
  ParticleShape shape = ParticleShape::Disc;
  double sizeMin = 1, sizeMax = 1, sizeIncr = 0, sizeWiggle = 0;
  double xscale = 1, yscale = 1;
  double speedMin = 0, speedMax = 0, speedIncr = 0, speedWiggle = 0;
  double dirMin = 0, dirMax = 0, dirIncr = 0, dirWiggle = 0;
  double angMin = 0, angMax = 0, angIncr = 0, angWiggle = 0;
  bool angRelative = false;
  // Colour: 1, 2 or 3 colours over life, or a per-particle RGB or HSV (0..255) range.
  enum class ColourMode { Fixed, Rgb, Hsv } colourMode = ColourMode::Fixed;
  std::vector<int> colours{0xFFFFFF};
  int rMin = 255, rMax = 255, gMin = 255, gMax = 255, bMin = 255, bMax = 255;  // or h, s, v
  std::vector<double> alphas{1};  // 1, 2 or 3 values over life
  bool additive = false;
  int lifeMin = 60, lifeMax = 60;  // whole frames
  double gravity = 0, gravityDir = 270;
};

using ParticleTypeId = int;
using ParticleSystemId = int;

class Particles {
 public:
  Particles();
  ~Particles();
  ParticleTypeId createType(const ParticleType& t);
  ParticleType& type(ParticleTypeId id);  // edit before emitting; live particles keep theirs
  ParticleSystemId createSystem(double depth);
  void destroySystem(ParticleSystemId s);
  void setDepth(ParticleSystemId s, double depth);
  void burst(ParticleSystemId s, double x, double y, ParticleTypeId t, int n);  // n <= 0: none
  void clear(ParticleSystemId s);
  int liveCount(ParticleSystemId s) const;
  int liveCount() const;
  void clearAll();

  void step();  // one frame for every system
  // The world draw interleaves systems with entities by depth.
  struct SystemRef {
    ParticleSystemId id;
    double depth;
  };
  std::vector<SystemRef> systems() const;
  void drawSystem(ParticleSystemId s);
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorp
