// The bursts: each tints, aims or re-images its shared type, then emits into its owner's system.
#include "fx/particles_fx.h"

#include <climits>
#include <cmath>
#include <cstdlib>

#include "core/game.h"
#include "fx/board_cues.h"
#include "fx/particle_setup.h"
#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Turns game events into particle bursts. Most functions go through one of three helpers: `at`
// emits a type as it stands, `tinted` first gives it a single colour, and `aimed` first fixes its
// direction; a few edit the shared type themselves. All of them end in emitPart, so a burst whose
// owner does not exist shows nothing. Since a type is shared by all its bursts, each function must
// set what it depends on right before it emits. Random choices draw from the cosmetic generator
// through look().
Rng& look() { return rt().cosmeticRng(); }
double sign() { return look().irandomRange(0, 1) == 0 ? -1.0 : 1.0; }

void at(PT t, const Entity& e, int n) { emitPart(t, e.x, e.y, n); }

// The count is checked before the edit, so an empty burst leaves the shared colour as it was. The
// new colour stays in the type afterwards, so a plain emit of the same type would inherit it.
void tinted(PT t, double x, double y, int n, int colour) {
  if (n <= 0) return;
  if (ParticleType* ty = sharedType(t)) {
    ty->colourMode = ParticleType::ColourMode::Fixed;
    ty->colours = {colour};
  }
  emitPart(t, x, y, n);
}

// `image` decides whether the picture turns with the direction or keeps its own angle settings.
void aimed(PT t, int n, double angle, double x, double y, bool image) {
  if (n <= 0) return;
  if (ParticleType* ty = sharedType(t)) aimType(*ty, angle, image);
  emitPart(t, x, y, n);
}

// The colours of a removed peg by its value: one for 1..128, two halves above.
struct PegColours {
  int first, second;
  // When false, `second` just repeats `first` and callers use only `first`.
  bool split;
};
// Looks for the row that matches the value and falls back to grey and white. A value of 256 gives
// purple and magenta halves, while 3 matches no row and gets the fallback.
PegColours pegColours(double value) {
  constexpr int red = rgb(255, 0, 0), orange = rgb(255, 160, 64), yellow = rgb(255, 255, 0),
                green = rgb(0, 255, 0), cyan = rgb(0, 255, 255), blue = rgb(0, 0, 255),
                purple = rgb(128, 0, 128), magenta = rgb(255, 0, 255), teal = rgb(0, 128, 128),
                darkGreen = rgb(0, 128, 0), grey = rgb(128, 128, 128);
  struct Row {
    double value;
    PegColours c;
  };
  static constexpr Row kRows[] = {
      {1, {red, red, false}},          {2, {orange, orange, false}},    {4, {yellow, yellow, false}},
      {8, {green, green, false}},      {16, {cyan, cyan, false}},       {32, {blue, blue, false}},
      {64, {purple, purple, false}},   {128, {magenta, magenta, false}}, {256, {purple, magenta, true}},
      {512, {cyan, teal, true}},       {1024, {orange, red, true}},     {2048, {teal, red, true}},
      {4096, {purple, green, true}},   {8192, {teal, orange, true}},    {16384, {blue, teal, true}},
      {32768, {darkGreen, green, true}}, {65536, {magenta, purple, true}},
  };
  // Values are doubles, so they are compared approximately instead of with ==.
  for (const Row& r : kRows)
    if (approxEq(r.value, value)) return r.c;
  return {grey, kWhite, true};
}

}  // namespace

// Scales a count by the particle level and rounds down, so small counts can vanish: at level 0.5,
// 15 becomes 7 and 1 becomes 0, which emitPart ignores. Of the bursts here only Part_Blood calls
// it; the others expect a count that is already final.
int PartAmt(double count) { return static_cast<int>(std::floor(count * ParticleLvl)); }

void ClearPartSystem(PartSys s) {
  // One type from each owner, used only to find that owner. The order must match PartSys, whose
  // value is the index, so a new system needs an entry at the same position.
  static constexpr PT kHeld[] = {PT::Impact, PT::Comet, PT::ProgBar, PT::ZaruLazer,
                                 PT::GlorpTube, PT::RarePerk, PT::SunSmoke};
  // An owner that has already released its system holds -1, which must not be passed on as an id.
  // Clearing leaves the system and its types in place for further bursts.
  if (ParticleOwner* o = ownerOf(kHeld[static_cast<int>(s)]); o && o->PartSystem >= 0)
    rt().particles().clear(o->system());
}

void Part_AntiparticleTrail(int count, double x, double y) { emitPart(PT::Antiparticle, x, y, count); }
void Part_Bedrock(const Entity& e, int count) { at(PT::Bedrock, e, count); }
void Part_BigFireworksCol(const Entity& e, int count, int colour) {
  tinted(PT::BigColFireworks, e.x, e.y, count, colour);
}
void Part_Blood(const Entity& e) {
  // The random amount is drawn first and then scaled: a draw of 21 at level 0.5 gives 10
  // particles.
  at(PT::Blood1, e, PartAmt(static_cast<double>(look().irandomRange(15, 30))));
}
void Part_BonusPeg(const Entity& e, int count) { at(PT::Bonus, e, count); }
void Part_Boulder(const Entity& e, int count) { at(PT::Boulder, e, count); }
void Part_Bubbles(const Entity& e, int count) { at(PT::Bubbles, e, count); }
void Part_ClayPrism(const Entity& e, int count, int colour) { tinted(PT::ClayPrism, e.x, e.y, count, colour); }
void Part_ColFireworks(const Entity& e, int count, int colour) {
  tinted(PT::ColFireworks, e.x, e.y, count, colour);
}
void Part_Comet(const Entity& e, int count) { at(PT::Comet, e, count); }

void Part_Crumbs(const Entity& e, int count, int colour1, int colour2) {
  if (count <= 0) return;
  // One draw colours the whole burst: 0 and 1 pick colour1 and 2 picks colour2, so colour1 appears
  // about twice in three bursts.
  tinted(PT::Crumbs, e.x, e.y, count, look().irandomRange(0, 2) < 2 ? colour1 : colour2);
}

void Part_DisableEnable(double x, double y, int kind, int count) {
  // Kinds other than 0 and 1 are ignored before the shared type is touched.
  if ((kind != 0 && kind != 1) || count <= 0) return;
  if (ParticleType* t = sharedType(PT::Disable)) {
    t->colourMode = ParticleType::ColourMode::Rgb;
    // Both ranges are written in full because the type still holds those of the previous burst.
    // Kind 0 gives reds, kind 1 greens.
    if (kind == 0)
      t->rMin = 180, t->rMax = 255, t->gMin = 0, t->gMax = 90, t->bMin = 0, t->bMax = 100;
    else
      t->rMin = 60, t->rMax = 120, t->gMin = 180, t->gMax = 255, t->bMin = 0, t->bMax = 120;
  }
  emitPart(PT::Disable, x, y, count);
}

void Part_EBeam(int count, double angle, double x, double y, double) { aimed(PT::EBeam, count, angle, x, y, true); }
void Part_HBeam(int count, double angle, double x, double y, double) { aimed(PT::HBeam, count, angle, x, y, true); }
void Part_GodRay(int count, double angle, double x, double y) { aimed(PT::GodRay, count, angle, x, y, true); }
// The snot bursts aim only the motion, whereas the beams, the god ray and the laser also turn
// their picture to the angle.
void Part_Snot(int count, double angle, double x, double y) { aimed(PT::Snot, count, angle, x, y, false); }
void Part_SnotRocket(int count, double angle, double x, double y) {
  aimed(PT::SnotRocket, count, angle, x, y, false);
}
void Part_ZaruLazer(int count, double angle, double x, double y) {
  aimed(PT::ZaruLazer, count, angle, x, y, true);
}

void Part_Enchanter(const Entity& e, int count, int kind) {
  if (kind == 0) at(PT::Enchanter, e, count);
  if (kind == 1) at(PT::EnchanterBoss, e, count);
}

void Part_FactoryDoor(const Entity& e, int count) { at(PT::FactoryDoor, e, count); }
void Part_Fireworks(const Entity& e, int count) { at(PT::Fireworks, e, count); }
void Part_ForceTrigger(const Entity& e, int count) { at(PT::ForceTrigger, e, count); }

void Part_FrozenItem(double x, double y, int count) {
  if (count <= 0) return;
  tinted(PT::FrozenItem, x, y, count, look().irandomRange(0, 1) == 0 ? rgb(0, 255, 255) : kWhite);
}

void Part_GCosmoBlast(const Entity& e, int count) { at(PT::GiantCosmoBlast, e, count); }
void Part_RegCosmoBlast(const Entity& e, int count) { at(PT::RegCosmoBlast, e, count); }

void Part_Guts(const Entity& e, int count, SpriteId image) {
  if (count <= 0) return;
  if (ParticleType* t = sharedType(PT::Guts)) {
    // The caller's image stays in the type until the next call replaces it. With animation off and
    // a random frame on, each particle shows one still frame of that image.
    t->sprite = image;
    t->animate = t->stretch = false;
    t->randomFrame = true;
  }
  at(PT::Guts, e, count);
}

void Part_IchorTrail(const Entity& e, int count) { at(PT::Ichor, e, count); }
void Part_Impact(int count, double x, double y) { emitPart(PT::Impact, x, y, count); }

void Part_NewLife(const Entity& e, int count, double, double) {
  if (!rt().exists<ParticleSetupOv>()) return;
  at(PT::NewLife, e, count);
}

void Part_GlorpTube(double x, double y, int count) { emitPart(PT::GlorpTube, x, y, count); }
void Part_PartStreamer(const Entity& e, double, double, int count) { at(PT::Stream, e, count); }
void Part_PartStreamerCol(const Entity& e, double, double, int count, int colour) {
  tinted(PT::StreamCol, e.x, e.y, count, colour);
}
void Part_PassGlorpTrialTier(const Entity& e, int count, int colour) {
  tinted(PT::PassGXTier, e.x, e.y, count, colour);
}

void Part_PegDelete(const Entity& e, double value, int count) {
  if (count <= 0) return;
  const PegColours c = pegColours(value);
  if (!c.split) {
    tinted(PT::PegDelete, e.x, e.y, count, c.first);
    return;
  }
  // Each colour gets half the count, rounded with ties to even, so odd counts shift slightly: 10
  // gives 5 and 5, 5 gives 2 and 2, and 7 gives 4 and 4. The halves are emitted one after the
  // other because the type holds one tint at a time.
  const int half = static_cast<int>(roundHalfEven(count / 2.0));
  tinted(PT::PegDelete, e.x, e.y, half, c.first);
  tinted(PT::PegDelete, e.x, e.y, half, c.second);
}

void Part_PotUpgr(const Entity& e, double radius, int count) {
  if (count <= 0) return;
  // The fraction is cut off and the sign dropped, so -12.7 gives 12 and offsets from -12 to 12 on
  // each axis. The area is a square, not a circle, and the whole burst shares one point.
  const int r = static_cast<int>(std::abs(radius));
  const double dx = sign() * static_cast<double>(look().irandomRange(0, r));
  const double dy = sign() * static_cast<double>(look().irandomRange(0, r));
  emitPart(PT::PotUpgrade, e.x + dx, e.y + 23 + dy, count);
}

void Part_ProgBar(double xMin, double xMax, double y, double speedMin, double speedMax, double speedChange,
                  int colour, int count) {
  if (PauseGame != 0 || !rt().exists<ParticleSetupProg>() || count <= 0) return;
  if (ParticleType* t = sharedType(PT::ProgBar)) {
    t->colourMode = ParticleType::ColourMode::Fixed;
    t->colours = {colour};
    t->speedMin = speedMin;
    t->speedMax = speedMax;
    // Forces the change to be a slowdown whatever sign the caller passes.
    t->speedIncr = -std::abs(speedChange);
    t->speedWiggle = 0;
  }
  // The ends may come in either order: 10.4 and 3.6 give 4 to 10. Clamping to half the long long
  // range keeps hi - lo from overflowing when the inputs are huge.
  const long long lo = clampToLong(roundHalfEven(std::min(xMin, xMax)), LLONG_MIN / 2, LLONG_MAX / 2);
  const long long hi = clampToLong(roundHalfEven(std::max(xMin, xMax)), LLONG_MIN / 2, LLONG_MAX / 2);
  emitPart(PT::ProgBar, static_cast<double>(look().irandomRange(lo, hi)), y, count);
}

void Part_PromptRocket(const Entity& e, int count) { at(PT::PromptRocket, e, count); }
void Part_Pulse(const Entity& e, int count) { at(PT::Pulse, e, count); }
void Part_PulseSuper(const Entity& e, int count) { at(PT::PulseSuper, e, count); }

void Part_Quills(const Entity& e, int count) {
  if (count <= 0) return;
  // The step is a whole number of degrees. Eight quills stand 45 apart; seven get 51, so the last
  // is at 306 and the gap back to the first is 54. Each quill is a burst of one, since the type
  // holds a single direction.
  const double step = roundHalfEven(360.0 / count);
  for (int i = 0; i < count; ++i) aimed(PT::Quills, 1, i * step, e.x, e.y, true);
}

void Part_RarePerk(double x, double y, int count) { emitPart(PT::RarePerk, x, y, count); }
void Part_SBall(int count, double x, double y) { emitPart(PT::SBall, x, y, count); }
void Part_SBallCol(double x, double y, int count, int colour) { tinted(PT::SBallCol, x, y, count, colour); }
void Part_Smiley(const Entity& e, int count) { at(PT::Smiley, e, count); }
void Part_SmokeExplosion(const Entity& e, int count) { at(PT::Explode1, e, count); }
void Part_SparkleTrail(const Entity& e, int count) { at(PT::SparkleTrail, e, count); }
void Part_SunExplode(const Entity& e, int count) { at(PT::SunExplode, e, count); }
void Part_SunSmoke(double x, double y, int count) { emitPart(PT::SunSmoke, x, y, count); }

void Part_UpgrSparkle(double x, double y, double radius) {
  const int hi = static_cast<int>(std::abs(radius));
  // Starting at half the radius keeps the sparkle off the centre: a radius of 20 moves it 10 to 20
  // along each axis, to either side.
  const int lo = static_cast<int>(roundHalfEven(hi / 2.0));
  const double dx = sign() * static_cast<double>(look().irandomRange(lo, hi));
  const double dy = sign() * static_cast<double>(look().irandomRange(lo, hi));
  emitPart(PT::UprSparkle, x + dx, y + dy, 1);
}

}  // namespace glorp
