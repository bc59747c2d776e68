/*
 * Supplies short visual effects: the flash, tint and light of an item going off, star sparks
 * thrown from a door, and a colour that cycles with the clock. The flash is an entity that shrinks
 * and removes itself, while the sparks share one particle system per engine.
 */
#include "core/flash_fx.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "core/game.h"
#include "core/particles_fx.h"
#include "items/item_cues.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/world.h"

namespace glorp {

namespace {

SpriteId flashSprite() {
  static const SpriteId id = [] {
    SpriteDef d;
    d.name = "spr_ItemFireFX";
    d.width = d.height = 120;
    d.xorigin = d.yorigin = 60;
    d.group = "TxGrp_PegsItems";
    d.paint = [](Canvas& c, int) {
      art::paintGlow(c, 60, 60, 58, kWhite, 0.85);
      c.strokeCircle(60, 60, 44, 5, kWhite, 0.9);
    };
    return Sprites::add(std::move(d));
  }();
  return id;
}

// Defines the sprite during static initialisation instead of at the first flash.
[[maybe_unused]] const bool kRegistered = (flashSprite(), true);

struct DoorSparks {
  ParticleSystemId system = -1;
  ParticleTypeId kind = -1;
};

DoorSparks& doorSparks() {
  static std::map<Particles*, DoorSparks> perEngine;
  Particles& p = rt().particles();
  DoorSparks& d = perEngine[&p];
  // The stored id counts only while the engine still lists that system; otherwise a new system and
  // type are made and remembered.
  for (const auto& s : p.systems())
    if (s.id == d.system) return d;
  d.system = p.createSystem(-720);  // over the door and the prompts
  ParticleType t;
  t.shape = ParticleShape::Star;
  t.sizeMin = 0.15;
  t.sizeMax = 0.35;
  t.sizeIncr = -0.004;
  t.speedMin = 8;
  t.speedMax = 17;
  t.speedIncr = -0.25;
  t.dirMin = 60;
  t.dirMax = 120;
  t.angMin = 0;
  t.angMax = 359;
  t.angIncr = 6;
  t.colourMode = ParticleType::ColourMode::Hsv;
  t.rMin = 0;
  t.rMax = 255;
  t.gMin = t.gMax = 200;
  t.bMin = t.bMax = 255;
  t.alphas = {1, 0.9, 0};
  t.additive = true;
  t.lifeMin = 40;
  t.lifeMax = 70;
  t.gravity = 0.3;
  d.kind = p.createType(t);
  return d;
}

}  // namespace

void ItemFireFX::onCreate() {
  sprite = flashSprite();
  imageSpeed = 0;
  // A flash at scale 1 shrinks to 0 in five steps of 0.2, and this timer then removes it.
  setTimer(0, 6);
}

void ItemFireFX::onStep() {
  xscale = std::max(0.0, xscale - 0.2);
  yscale = std::max(0.0, yscale - 0.2);
}

void FX_ItemFire(Entity& item, int slot, int headToken, SoundId sound) {
  // Token 0 gives no flash, 2 gives one green flash with particles, and other values stack two
  // untinted flashes.
  if (headToken != 0) {
    const double above = item.depth() - 1;
    if (headToken == 2) {
      Part_ForceTrigger(item, PartAmt(20));
      rt().createAtDepth<ItemFireFX>(item.x, item.y, above)->blend = rgb(0, 255, 0);
    } else {
      rt().createAtDepth<ItemFireFX>(item.x, item.y, above);
      rt().createAtDepth<ItemFireFX>(item.x, item.y, above);
    }
  }
  item.alpha = 0.5;
  item.blend = rgb(255, 255, 0);
  item.setTimer(11, 5);
  static constexpr double kLightX[] = {622, 733, 842, 953, 1060, 1165, 1277};
  // Slots count from 1, so slot 3 lights x 842; a slot outside 1 to 7 gets no light.
  if (slot >= 1 && slot <= 7) rt().create<ItemLight>(kLightX[slot - 1], 35, "LevelEnt1");
  if (sound != kNoSound && ItemSfx != 0) rt().audio().play(sound, 2, false, 0.6);
}

void ItemFireFX::onTimer(int n) {
  if (n == 0) destroy();
}

int RainbowFade(double period) {
  // The period is milliseconds per hue step and must be positive to divide by. A period of 10 goes
  // round all 255 steps in 2.55 seconds.
  if (period <= 0) period = 1;
  double hue = std::fmod(rt().clock().msSinceStart() / period, 255.0);
  return makeColourHsv(hue, 255, 255);
}

void Part_FactoryDoor(const Entity& at, int count) {
  DoorSparks& d = doorSparks();
  rt().particles().burst(d.system, at.x, at.y, d.kind, count);
}

GLORP_REGISTER(ItemFireFX)

}  // namespace glorp
