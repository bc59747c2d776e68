// Particle systems: each has a depth and is stepped and drawn every frame whatever its
// owner does. Types hold the parameters; every particle keeps the values it was born
// with. Randomness here comes from the cosmetic generator only.
//
// Units and motion. Speeds are pixels per frame; directions and angles are degrees,
// counterclockwise, 0 to the right and 90 up the screen. The first step after a particle's
// birth leaves it where it was born (so a burst is seen at its point, at age 0). Every
// later step ages it by one and removes it when its age reaches its life, so it is drawn on
// `life` frames; otherwise its size, speed, direction and angle change by their per-frame
// amounts (size and speed never below 0), it moves by its speed along its direction, and
// gravity adds `gravity` pixels per frame to a separate velocity in `gravityDir` (270 falls
// down the screen), which it also moves by. Values over life use t = age / life, 0 at birth.
//
// Wiggle. A particle draws a phase at birth; its wiggled size, speed, direction or angle is
// the base value plus amount x sin(phase + 2 pi age / kWigglePeriod): a smooth swing of up
// to +-amount around the base value, repeating every kWigglePeriod frames and never
// accumulating into the base. A wiggled size or speed never shows below 0.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace glorp {

class Rng;
class Gfx;

enum class ParticleShape { Pixel, Disc, Circle, Ring, Star, Spark, Square, Line, Smoke, Flare, Cloud };

struct ParticleType {
  // Look: a sprite (with animate / stretch-over-life / random-start flags, or a fixed
  // frame) or a built-in shape. Animate runs at the sprite's own speed from the start
  // frame; stretch plays the frames once over the life (from the start frame, wrapping).
  SpriteId sprite = kNoSprite;
  bool animate = false, stretch = false, randomFrame = false;
  int fixedFrame = 0;
  ParticleShape shape = ParticleShape::Disc;  // used when sprite is kNoSprite
  // Size is a scale: 1 draws the sprite at its own size, and a shape 64 pixels across.
  double sizeMin = 1, sizeMax = 1, sizeIncr = 0, sizeWiggle = 0;
  double xscale = 1, yscale = 1;
  double speedMin = 0, speedMax = 0, speedIncr = 0, speedWiggle = 0;
  double dirMin = 0, dirMax = 0, dirIncr = 0, dirWiggle = 0;
  double angMin = 0, angMax = 0, angIncr = 0, angWiggle = 0;
  bool angRelative = false;  // the angle is added to the direction of motion
  // Colour: 1, 2 or 3 colours over life (the middle one at half life), or a per-particle
  // RGB or HSV (0..255, whole numbers, inclusive) range.
  enum class ColourMode { Fixed, Rgb, Hsv } colourMode = ColourMode::Fixed;
  std::vector<int> colours{0xFFFFFF};
  int rMin = 255, rMax = 255, gMin = 255, gMax = 255, bMin = 255, bMax = 255;  // or h, s, v
  std::vector<double> alphas{1};                                               // 1, 2 or 3 values over life
  bool additive = false;
  int lifeMin = 60, lifeMax = 60;  // whole frames; a life below 1 emits nothing
  double gravity = 0, gravityDir = 270;

  bool operator==(const ParticleType&) const = default;
};

using ParticleTypeId = int;
using ParticleSystemId = int;

// What one live particle shows this frame (for tests and tools).
struct ParticleView {
  double x = 0, y = 0;
  double size = 0, speed = 0, direction = 0, angle = 0;  // wiggle included
  int colour = 0xFFFFFF;
  double alpha = 1;
  double frame = 0;
  int age = 0, life = 0;
  SpriteId sprite = kNoSprite;  // the sprite drawn (a kit sprite for a shape)
  ParticleShape shape = ParticleShape::Disc;
  bool additive = false;
};

class Particles {
 public:
  static constexpr double kWigglePeriod = 24;  // frames
  // More than this many live particles in one system: further bursts are dropped.
  static constexpr int kMaxPerSystem = 50000;

  // Draws randomness from rt().cosmeticRng() and draws through rt().gfx().
  Particles();
  // Tests and tools without a world: the given generator and (optionally) Gfx instead.
  explicit Particles(Rng* rng, Gfx* gfx = nullptr);
  ~Particles();
  Particles(const Particles&) = delete;
  Particles& operator=(const Particles&) = delete;

  ParticleTypeId createType(const ParticleType& t);
  // Frees the id for a later createType; live particles of the type keep their look.
  void destroyType(ParticleTypeId id);
  int typeCount() const;  // types that exist
  ParticleType& type(ParticleTypeId id);  // edit before emitting; live particles keep theirs
  ParticleSystemId createSystem(double depth);
  void destroySystem(ParticleSystemId s);
  bool systemExists(ParticleSystemId s) const;
  void setDepth(ParticleSystemId s, double depth);
  double depth(ParticleSystemId s) const;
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
  std::vector<SystemRef> systems() const;           // living systems, in creation order
  void systems(std::vector<SystemRef>& out) const;  // the same into a reused list
  void drawSystem(ParticleSystemId s);

  std::vector<ParticleView> inspect(ParticleSystemId s) const;  // oldest first

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorp
