#include "core/particles_fx.h"

#include <cmath>
#include <map>

#include "core/game.h"
#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The over-board system and its kinds, made once per particle engine.
struct OverBoard {
  ParticleSystemId system = -1;
  ParticleTypeId colFireworks = -1;
  ParticleTypeId smoke = -1;
};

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
  sm.colours = {rgb(235, 235, 240), rgb(160, 160, 175)};
  sm.alphas = {0.8, 0};
  sm.lifeMin = 18;
  sm.lifeMax = 30;
  ob.smoke = p.createType(sm);
  return ob;
}

}  // namespace

int PartAmt(double count) { return static_cast<int>(std::floor(count * ParticleLvl)); }

void Part_ColFireworks(const Entity& at, int count, int colour) {
  OverBoard& ob = overBoard();
  Particles& p = rt().particles();
  p.type(ob.colFireworks).colours = {colour, mergeColour(colour, kWhite, 0.5), colour};
  p.burst(ob.system, at.x, at.y, ob.colFireworks, count);
}

void Part_SmokeExplosion(const Entity& at, int count) {
  OverBoard& ob = overBoard();
  rt().particles().burst(ob.system, at.x, at.y, ob.smoke, count);
}

}  // namespace glorp
