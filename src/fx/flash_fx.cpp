// The one-shot effect entities and the routines that make them.
#include "fx/flash_fx.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/shared.h"
#include "fx/board_cues.h"
#include "fx/effects.h"
#include "fx/particle_art.h"
#include "fx/particles_fx.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

using part_art::Img;

// The sprite is defined on the first call and its id kept for later ones. The origin is the centre
// of the 120 px square, so a shrinking flash closes in on its own position.
SpriteId flashSprite() {
  static const SpriteId id = defineSprite({.name = "spr_ItemFireFX",
                                           .width = 120,
                                           .height = 120,
                                           .xorigin = 60,
                                           .yorigin = 60,
                                           .group = "TxGrp_PegsItems"},
                                          [](Canvas& c, int) {
                                            art::paintGlow(c, 60, 60, 58, kWhite, 0.85);
                                            c.strokeCircle(60, 60, 44, 5, kWhite, 0.9);
                                          });
  return id;
}

// Runs flashSprite during static initialisation, so the sprite is defined without waiting for a
// first flash; the comma expression only supplies the stored true.
[[maybe_unused]] const bool kRegistered = (flashSprite(), true);

double sign() { return rt().cosmeticRng().irandomRange(0, 1) == 0 ? -1.0 : 1.0; }
// A whole number from -most to most. Zero comes up under both signs, so with most = 2 it has a
// chance of 1 in 3, the other four values 1 in 6 each.
double jitter(int most) { return sign() * static_cast<double>(rt().cosmeticRng().irandomRange(0, most)); }

}  // namespace

// ---- the item-fire flash ----

void ItemFireFX::onCreate() {
  sprite = flashSprite();
  imageSpeed = 0;
  setTimer(kGone, 6);
}

void ItemFireFX::onStep() {
  // Stops at 0 because a negative scale would draw the flash mirrored and growing again.
  xscale = std::max(0.0, xscale - 0.2);
  yscale = std::max(0.0, yscale - 0.2);
}

void ItemFireFX::onTimer(int n) {
  if (n == kGone) destroy();
}

// ---- timed effects ----

void TimedFX::onCreate() { setTimer(kGone, life()); }
void TimedFX::onTimer(int n) {
  if (n == kGone) destroy();
}

// TimedFX::onCreate comes first in the body because it starts the timer from life(); without it
// the effect would not remove itself. Extra runs last, once the sprite is set; {} stands for
// nothing to add.
#define GLORP_TIMED_FX_BODY(Name, Frames, Image, Extra) \
  int Name::life() const { return Frames; }             \
  void Name::onCreate() {                               \
    TimedFX::onCreate();                                \
    sprite = part_art::sprite(Image);                   \
    Extra;                                              \
  }

GLORP_TIMED_FX_BODY(ExplosionFX, 4, Img::FxExplosion, {})
GLORP_TIMED_FX_BODY(IchorHitPegFX, 15, Img::FxIchorHit, {})
GLORP_TIMED_FX_BODY(MOAPFX, 8, Img::FxMoap, {})
GLORP_TIMED_FX_BODY(SniperFX, 20, Img::FxSniper, {})
GLORP_TIMED_FX_BODY(ZaruExplodeFX, 22, Img::FxHostExplode, {})
GLORP_TIMED_FX_BODY(ItemExplodeFX, 22, Img::FxItemExplode, Part_SunExplode(*this, PartAmt(40)))
GLORP_TIMED_FX_BODY(PerkExplodeFX, 22, Img::FxPerkExplode, Part_NewLife(*this, PartAmt(20)))

#undef GLORP_TIMED_FX_BODY

void PegSmackFx::onCreate() {
  TimedFX::onCreate();
  sprite = part_art::sprite(Img::FxPegSmack);
}

void PegSmackFx::onStep() {
  // timer(kGone) is the number of frames left of the 15. Five cuts of 0.2 fit into the last five,
  // taking alpha and scale from 1 to 0.
  if (timer(kGone) > 5) return;
  alpha = std::max(0.0, alpha - 0.2);
  xscale = std::max(0.0, xscale - 0.2);
  yscale = std::max(0.0, yscale - 0.2);
}

void MarkFX::onCreate() {
  TimedFX::onCreate();
  sprite = part_art::sprite(Img::FxMark);
  for (int c : {rgb(0, 255, 0), rgb(0, 128, 128), rgb(0, 255, 255), rgb(255, 0, 0)})
    Part_ColFireworks(*this, PartAmt(3), c);
}

void MarkFX::onStep() {
  // The raise comes before the turn, so the first update already uses 2.5, rounded to 2 degrees;
  // the 22nd update reaches the cap of 13.
  SpinSpd = std::clamp(SpinSpd + 0.5, 2.0, 13.0);
  angle += roundHalfEven(SpinSpd);
  if (timer(kGone) <= 10) alpha = std::max(0.0, alpha - 0.1);
}

void MarkFX::reflect(FieldVisitor& v) { v.field("SpinSpd", SpinSpd); }

void JellyNonUpgrFX::onCreate() {
  TimedFX::onCreate();
  sprite = part_art::sprite(Img::FxJelly);
}

void JellyNonUpgrFX::onStep() {
  // The timer set by TimedFX keeps running; this only ends the mark sooner. JellyUpgrFX inherits
  // the check.
  if (!existsNamed(named::CafeMGMT)) destroy();
}

void JellyUpgrFX::onCreate() {
  // The base call starts the timer but also sets the plain jelly sprite, so the upgraded one has
  // to be set after it.
  JellyNonUpgrFX::onCreate();
  sprite = part_art::sprite(Img::FxJellyUpgr);
}

// ---- routines ----

void FX_Explosion(const Entity& caller, const Entity& owner) {
  rt().createAtDepth<ExplosionFX>(caller.x, caller.y, owner.depth() - 1);
}

void FX_ItemExplosion(const Entity& caller, int withSound) {
  if (withSound == 1) {
    static const std::vector<double> pitches = {0.7, 0.8, 0.9};
    rt().audio().play(part_art::pegDeleteSound(), 1, false, 0.8, rt().cosmeticRng().choose(pitches));
  }
  rt().createAtDepth<ItemExplodeFX>(caller.x, caller.y - 8, caller.depth() - 1);
}

void FX_PerkExplosion(const Entity& caller, int withSound) {
  if (withSound == 1) rt().audio().play(part_art::pegDeleteSound(), 1, false, 0.5, 1.2);
  rt().createAtDepth<PerkExplodeFX>(caller.x, caller.y - 4, caller.depth() - 1);
}

void FX_JellyNonUpgr(const Entity& caller, double x, double y) {
  rt().createAtDepth<JellyNonUpgrFX>(x, y, caller.depth() - 1);
}

void FX_JellyUpgr(const Entity& caller, double x, double y, double) {
  rt().createAtDepth<JellyUpgrFX>(x, y, caller.depth() - 1);
}

void PerkEffectUpFX(double x, double y, const Entity& owner, bool jit) {
  // The perks' own growth cue; nothing while no part of the game has one.
  if (!classNamed(named::PerkEffectUp)) return;
  if (jit) x += jitter(2), y += jitter(2);
  createNamedAtDepth(named::PerkEffectUp, x, y, owner.depth() - 1);
}

void GlorpTrialTierPassFx(int tier) {
  static constexpr int kTierColour[] = {rgb(255, 0, 0), rgb(255, 160, 64), rgb(255, 255, 0), rgb(0, 255, 0),
                                        rgb(0, 255, 255)};
  // Keeps tier - 1 inside the five colours: tier 3 picks index 2, yellow.
  if (tier < 1 || tier > 5) return;
  const TrialLetterSpot spot = seams::TrialLetterPlace(tier);
  if (!spot.shown) return;
  // The burst takes an entity for its place, so a BlankObj without a sprite stands in for the
  // letter; its timer removes it after one frame.
  auto* carrier = rt().create<BlankObj>(spot.x, spot.y, "GAME");
  Part_PassGlorpTrialTier(*carrier, PartAmt(40), kTierColour[tier - 1]);
  carrier->setTimer(BlankObj::kGone, 1);
}

int RainbowFade(double period) {
  // Avoids dividing by 0. With period 10 the hue is 100 after 1,000 ms and wraps after 2,550 ms.
  if (period <= 0) period = 1;
  double hue = std::fmod(rt().clock().msSinceStart() / period, 255.0);
  return makeColourHsv(hue, 255, 255);
}

// ---- the multiply-score beam ----

void FX_MultiplyScore(const Entity& from) {
  if (!from.alive()) return;
  auto* beam = rt().create<MultScoreBeamFX>(from.x, from.y, "LevelEnt2");
  // x and y move with the head of the beam, so the start is stored apart for onDraw to draw the
  // line from.
  beam->StartX = from.x;
  beam->StartY = from.y;
  beam->TarX = 1366 + jitter(25);
  beam->TarY = 765 + jitter(25);
}

void MultScoreBeamFX::onStep() {
  constexpr double kStride = 175;
  const double dist = std::hypot(TarX - x, TarY - y);
  // Tested before moving, so the head never overshoots and dist is above 175, never 0, in the
  // divisions below. From 500 px away it moves to 325, then 150, and the third update ends it.
  if (dist <= kStride) {
    Part_SparkleTrail(*this, PartAmt(4));
    if (ItemSfx != 0) rt().audio().play(part_art::multiplyScoreSound(), 1, false);
    Part_ColFireworks(*this, PartAmt(30), rgb(0, 255, 255));
    destroy();
    return;
  }
  x += (TarX - x) / dist * kStride;
  y += (TarY - y) / dist * kStride;
  Part_SparkleTrail(*this, PartAmt(4));
}

void MultScoreBeamFX::onDraw() {
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.lineColour(StartX, StartY, x, y, 5, rgb(0, 255, 255), kWhite);
}

void MultScoreBeamFX::reflect(FieldVisitor& v) {
  v.field("StartX", StartX);
  v.field("StartY", StartY);
  v.field("TarX", TarX);
  v.field("TarY", TarY);
}

// life() is pure virtual in TimedFX, so that class cannot be created itself and is registered as
// abstract, unlike the effects built on it.
GLORP_REGISTER(ItemFireFX)
GLORP_REGISTER_ABSTRACT(TimedFX)
GLORP_REGISTER(ExplosionFX)
GLORP_REGISTER(IchorHitPegFX)
GLORP_REGISTER(MOAPFX)
GLORP_REGISTER(SniperFX)
GLORP_REGISTER(ZaruExplodeFX)
GLORP_REGISTER(ItemExplodeFX)
GLORP_REGISTER(PerkExplodeFX)
GLORP_REGISTER(PegSmackFx)
GLORP_REGISTER(MarkFX)
GLORP_REGISTER(JellyNonUpgrFX)
GLORP_REGISTER(JellyUpgrFX)
GLORP_REGISTER(MultScoreBeamFX)

}  // namespace glorp
