/*
 * Throws the particle bursts that appear over the board: fireworks, smoke and sparkles. Each
 * effect first fetches the shared system and its three particle types through overBoard(), which
 * builds them on first use for the current engine. The sparkle type serves several effects, so
 * each of them sets its colours just before its burst.
 */
#include "core/particles_fx.h"

#include <cmath>
#include <map>

#include "core/game.h"
#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The over-board system and its kinds, made once per particle engine.
struct OverBoard {
  // The value -1 stands for not made yet; overBoard() fills in all four ids together.
  ParticleSystemId system = -1;
  ParticleTypeId colFireworks = -1;
  ParticleTypeId smoke = -1;
  ParticleTypeId sparkle = -1;  // items: upgrade sparkle, impact, disable and forced-firing sparks
};

// Returns the current engine's set, building it when the engine has no system with the stored id.
// A new map entry holds -1 and so takes the building path. The types are made again along with the
// system, since their old ids belonged to the engine that is gone.
OverBoard& overBoard() {
  static std::map<Particles*, OverBoard> perEngine;
  Particles& p = rt().particles();
  OverBoard& ob = perEngine[&p];
  // An engine at a reused address is a new one: only trust a system it still has.
  for (const auto& s : p.systems())
    if (s.id == ob.system) return ob;
  ob.system = p.createSystem(-650);  // over the board, under the prompts

  ParticleType fw;
  fw.shape = ParticleShape::Spark;
  fw.sizeMin = 0.3;
  fw.sizeMax = 0.6;
  fw.sizeIncr = -0.01;
  fw.speedMin = 6;
  fw.speedMax = 14;
  fw.speedIncr = -0.3;
  fw.dirMin = 0;
  fw.dirMax = 359;
  fw.angRelative = true;
  fw.alphas = {1, 0.8, 0};
  fw.additive = true;
  fw.lifeMin = 25;
  fw.lifeMax = 45;
  fw.gravity = 0.25;
  ob.colFireworks = p.createType(fw);

  ParticleType sm;
  sm.shape = ParticleShape::Smoke;
  sm.sizeMin = 0.4;
  sm.sizeMax = 0.8;
  sm.sizeIncr = 0.02;
  sm.speedMin = 1;
  sm.speedMax = 4;
  sm.speedIncr = -0.08;
  sm.dirMin = 0;
  sm.dirMax = 359;
  // Smoke has fixed colours from here on; its burst, unlike the others, sets none.
  sm.colours = {rgb(235, 235, 240), rgb(160, 160, 175)};
  sm.alphas = {0.8, 0};
  sm.lifeMin = 18;
  sm.lifeMax = 30;
  ob.smoke = p.createType(sm);

  ParticleType sp;
  sp.shape = ParticleShape::Star;
  sp.sizeMin = 0.12;
  sp.sizeMax = 0.3;
  sp.sizeIncr = -0.006;
  sp.speedMin = 0;
  sp.speedMax = 5;
  sp.speedIncr = -0.15;
  sp.dirMin = 0;
  sp.dirMax = 359;
  sp.angMin = 0;
  sp.angMax = 359;
  sp.angIncr = 5;
  sp.alphas = {1, 0.9, 0};
  sp.additive = true;
  sp.lifeMin = 14;
  sp.lifeMax = 26;
  ob.sparkle = p.createType(sp);
  return ob;
}

}  // namespace

// Scales a count by the particle level and rounds down: 5 at a level of 0.5 gives 2, and 1 gives
// 0, so small effects can vanish at low levels.
int PartAmt(double count) { return static_cast<int>(std::floor(count * ParticleLvl)); }

void Part_ColFireworks(const Entity& at, int count, int colour) {
  OverBoard& ob = overBoard();
  Particles& p = rt().particles();
  // Fades from the given colour to a half-white tint of it and back. This must precede the burst,
  // as the type still holds the previous caller's colours.
  p.type(ob.colFireworks).colours = {colour, mergeColour(colour, kWhite, 0.5), colour};
  p.burst(ob.system, at.x, at.y, ob.colFireworks, count);
}

void Part_UpgrSparkle(double x, double y, double radius) {
  OverBoard& ob = overBoard();
  Particles& p = rt().particles();
  Rng& r = rt().cosmeticRng();
  // Each axis gets a distance from half the radius to the full radius, with a random sign. A
  // radius of 40 puts the sparkle 20 to 40 away both across and down, never at the centre, and up
  // to about 57 away on the diagonal.
  const int lo = static_cast<int>(std::lround(radius / 2));
  const int hi = static_cast<int>(radius);
  const double dx = r.irandomRange(lo, hi) * (r.irandomRange(0, 1) == 0 ? -1 : 1);
  const double dy = r.irandomRange(lo, hi) * (r.irandomRange(0, 1) == 0 ? -1 : 1);
  p.type(ob.sparkle).colours = {rgb(255, 255, 160), rgb(255, 220, 90)};
  p.burst(ob.system, x + dx, y + dy, ob.sparkle, 1);
}

void Part_DisableEnable(double x, double y, int kind, int count) {
  // Kind 0 sparks red and kind 1 green; any other kind throws nothing.
  if (kind != 0 && kind != 1) return;
  OverBoard& ob = overBoard();
  Particles& p = rt().particles();
  p.type(ob.sparkle).colours = kind == 0 ? std::vector<int>{rgb(230, 40, 40), rgb(180, 60, 90)}
                                         : std::vector<int>{rgb(90, 230, 60), rgb(60, 200, 110)};
  p.burst(ob.system, x, y, ob.sparkle, count);
}

void Part_ForceTrigger(const Entity& at, int count) {
  OverBoard& ob = overBoard();
  Particles& p = rt().particles();
  p.type(ob.sparkle).colours = {rgb(0, 255, 0), rgb(200, 255, 120)};
  p.burst(ob.system, at.x, at.y, ob.sparkle, count);
}

void Part_SmokeExplosion(const Entity& at, int count) {
  OverBoard& ob = overBoard();
  rt().particles().burst(ob.system, at.x, at.y, ob.smoke, count);
}

}  // namespace glorp
