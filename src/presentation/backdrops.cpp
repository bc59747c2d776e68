/*
 * Runs the scene behind the board. PickBackground is the way in: at once it puts a picture on the
 * BGMGMT holder and creates that zone's decorations, and with a fade it lays a FakeBG over the
 * holder, which clears the old decorations when created and, when destroyed at full opacity, calls
 * PickBackground again without the fade. The fade also starts ZoneThemeMGMT, which moves the music
 * to the zone. RestoreZoneScene sets sound and picture directly, with no fade. Decorations then
 * live by themselves through their step, timer and draw hooks.
 */
#include "presentation/backdrops.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/game.h"
#include "core/shared.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/backdrop_art.h"
#include "presentation/end_buttons.h"
#include "presentation/run_sounds.h"
#include "shell/screen_adapter.h"

namespace glorp {

namespace {

// The position in this list is the backdrop number used throughout, so kVictory, kGalaxy and the
// cases in createDecorations follow its order. The stretches must agree with those used for
// kPictures in backdrop_art.cpp.
constexpr BackdropLook kLooks[] = {
    {"TitleBGTile", 7.5, 7.5},        {"ZoneBG_Factory_UP", 1, 1},   {"ZoneBG_Stratosphere_UP", 1, 1},
    {"ZoneBG_Moon_UP", 1, 1},         {"ZoneBG_SunTemple_UP", 1, 1}, {"ZoneBG_Victory", 15, 7.5},
    {"ZoneBG_Galaxy_UP", 1.25, 1},
};
constexpr int kVictory = 5, kGalaxy = 6;

// Decorations stand 4 depth units in front of the holder, the incoming picture 3.
constexpr double kDecorationDepth = 4, kIncomingDepth = 3;
constexpr double kCometDepth = 1199, kBottomParticlesDepth = 1190, kCometSpawnerDepth = 100;

Rng& cosmetic() { return rt().cosmeticRng(); }

// Does not check the index; PickBackground has done so before any path leads here. The stretch is
// stored without the texel size, which drawBackdropPicture multiplies in.
void takeLook(Entity& e, int index) {
  const BackdropLook& look = kLooks[index];
  e.sprite = backdrop_art::picture(look.picture);
  e.xscale = look.xscale;
  e.yscale = look.yscale;
}

// The Victory picture is laid from the left of a wide screen; nothing later moves it back.
// A wider screen shifts it only as far as it still reaches past the view's right edge by a
// texel (7.5 px at its stretch; the sampler darkens the last one): further would bare the
// right edge.
void shiftForVictory(Entity& e, int index) {
  if (index != kVictory) return;
  constexpr double kEdgeTexel = 8;
  const double offset = WideScreenOffset();
  const double spare = std::max(0.0, backdrop_art::kCoverRight - (kDesignWidth + offset) - kEdgeTexel);
  // A shift to the left is capped by the spare picture; a negative offset goes through whole and
  // moves the picture right. The change is relative to e.x, so it counts from wherever the entity
  // stands.
  e.x -= offset > 0 ? std::min(offset, spare) : offset;
}

void createSmokeParticles(double depth, double x, double y, double scale = 1) {
  auto* puff = rt().createAtDepth<ExtraBgObj>(x, y, depth);
  puff->sprite = backdrop_art::factorySmoke();
  puff->alpha = 0.75;
  puff->xscale = puff->yscale = scale;
  const int frames = Sprites::def(puff->sprite).frames;
  puff->imageIndex = static_cast<double>(cosmetic().irandomRange(0, frames - 1));
  puff->imageSpeed = cosmetic().randomRange(0.8, 1.1);
}

void createDecorations(const BGMGMT& holder, int index) {
  const double depth = holder.depth() - kDecorationDepth;
  switch (index) {
    case 1: {
      createSmokeParticles(depth, 1840, 472);
      createSmokeParticles(depth, 1518, 617, 0.5);
      createSmokeParticles(depth, 302, 259);
      createSmokeParticles(depth, 75, 603, 0.5);
      createSmokeParticles(depth, -25, 426);
      createSmokeParticles(depth, 2067, 405);
      break;
    }
    case 2: {
      const double ys[] = {143, 464, 758, 639, 338, 73}, speeds[] = {3, 7, 5, 2, 6, 4};
      for (int i = 0; i < 6; ++i) rt().createAtDepth<StratosphereCloud>(-300, ys[i], depth)->CloudSpd = speeds[i];
      break;
    }
    case 4: {
      const double at[][2] = {{1664, 160}, {384, 128}, {1504, 160}};
      for (int i = 0; i < 3; ++i) {
        auto* cone = rt().createAtDepth<ExtraBgObj>(at[i][0], at[i][1], depth);
        cone->sprite = backdrop_art::floatCone(i + 1);
        cone->alpha = 0;
      }
      break;
    }
    case kGalaxy: {
      struct Body {
        SpriteId sprite;
        double x, y, scale;
      };
      const Body bodies[] = {{backdrop_art::alien(), 288, 352, 1},
                             {backdrop_art::rock(3), 224, 640, 0.25},
                             {backdrop_art::rock(2), 1536, 832, 1},
                             {backdrop_art::eyeball(), 1632, 160, 0.5},
                             {backdrop_art::rock(1), 1792, 608, 1}};
      for (const Body& b : bodies) {
        auto* g = rt().createAtDepth<GalaxyEntity>(b.x, b.y, depth);
        g->sprite = b.sprite;
        g->xscale = g->yscale = b.scale;
        g->alpha = 0;
      }
      // GalaxyComet destroys itself when no ParticleSetupBtm exists, so this one has to be there
      // before the spawner sends a comet.
      rt().createAtDepth<ParticleSetupBtm>(0, 0, kBottomParticlesDepth);
      rt().createAtDepth<CometCreator>(0, 0, kCometSpawnerDepth);
      break;
    }
    default:
      break;
  }
}

void applyNow(BGMGMT& holder, int index) {
  // Read before takeLook replaces the sprite, since the old picture is the one to release.
  const SpriteId before = holder.sprite;
  takeLook(holder, index);
  // The picture it leaves is big and drawn nowhere else until its zone comes round again.
  if (before != kNoSprite && before != holder.sprite && rt().hasGfx()) rt().gfx().releaseSprite(before);
  // A number of 0 or more also tells BGMGMT::onTimer that a picture has been chosen.
  holder.Backdrop = index;
  shiftForVictory(holder, index);
  createDecorations(holder, index);
}

void fadeTo(int index) {
  if (!rt().exists<ZoneThemeMGMT>()) rt().create<ZoneThemeMGMT>(0, 0, "GAME");
  // Comes after the music manager is made, so the theme changes even with no holder to fade.
  BGMGMT* holder = rt().first<BGMGMT>();
  if (!holder) return;
  // Starts from the holder's own x and gets the same shift applyNow gives later, so the picture
  // does not jump when the FakeBG hands over.
  auto* incoming = rt().createAtDepth<FakeBG>(holder->x, holder->y, holder->depth() - kIncomingDepth);
  takeLook(*incoming, index);
  shiftForVictory(*incoming, index);
  incoming->BGNum = index;
}

// The zone's decorations go when another backdrop comes: smoke and cones at once, and the
// clouds too, which would otherwise drift on over the Moon and the temple.
void clearZoneDecorations() {
  // Galaxy bodies are left out: GalaxyEntity::onDestroy creates a successor for each one
  // destroyed.
  destroyAll<ExtraBgObj>();
  destroyAll<StratosphereCloud>();
}

template <class T>
T pick(std::initializer_list<T> options) {
  return cosmetic().choose(std::vector<T>(options));
}

}  // namespace

const BackdropLook* backdropLook(int index) { return index >= 0 && index <= kGalaxy ? &kLooks[index] : nullptr; }

void drawBackdropPicture(const Entity& e) {
  if (e.sprite == kNoSprite || !rt().hasGfx()) return;
  // For Victory, 15 * 0.5 = 7.5 across and 7.5 * 0.5 = 3.75 down turn its 348 by 664 canvas into
  // 2610 by 2490 room units.
  const double k = backdrop_art::texelSize(e.sprite);
  rt().gfx().spriteExt(e.sprite, 0, e.x, e.y, e.xscale * k, e.yscale * k, 0, kWhite, e.alpha);
}

void PickBackground(int backdrop, bool fade) {
  if (!backdropLook(backdrop)) return;
  if (fade) {
    fadeTo(backdrop);
    return;
  }
  if (BGMGMT* holder = rt().first<BGMGMT>()) applyNow(*holder, backdrop);
}

void RestoreZoneScene(double zone, int backdrop, bool endless) {
  Audio& a = rt().audio();
  const int z = static_cast<int>(zone);
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int k = 1; k <= 4; ++k) {
      const SoundId s = run_snd::zoneTheme(set, k);
      if (!a.isPlaying(s)) continue;
      // In zone 3, for example, the third theme of a playing set goes to 1 and its others to 0. A
      // zone outside 2 to 4 leaves the gains alone.
      if (endless)
        a.setGain(s, 0);
      else if (z >= 2 && z <= 4)
        a.setGain(s, k == z ? 1 : 0);
    }
  if (endless) {
    if (a.isPlaying(run_snd::endlessTheme()))
      a.setGain(run_snd::endlessTheme(), 1);
    else
      a.play(run_snd::endlessTheme(), 2, true);
  }
  // PickBackground without a fade adds decorations but removes none, so the old ones go first;
  // afterwards the sweep would take the new ones too.
  clearZoneDecorations();
  if (endless && !rt().exists<EndGameBtn>()) rt().create<EndGameBtn>(1497, 224, "GAME");
  PickBackground(backdrop, false);
}

// ---- the holder ----

void BGMGMT::onCreate() {
  x = kBackdropX;
  // The delay of one step leaves time for a restore to choose first.
  setTimer(kPick, 1);
}

void BGMGMT::onTimer(int n) {
  if (n != kPick) return;
  // A restore that ran first this frame has shown the run's own backdrop already.
  if (Backdrop >= 0) return;
  PickBackground(rt().room() == "Roo_Tutorial" ? 0 : 1, false);
}

void BGMGMT::reflect(FieldVisitor& v) { v.field("Backdrop", Backdrop); }

// ---- decorations ----

void ExtraBgObj::onStep() {
  // Only the temple raises opacity, in ten steps from 0. Smoke keeps the 0.75 it was given, since
  // its holder shows the Factory.
  const BGMGMT* holder = rt().first<BGMGMT>();
  if (holder && holder->sprite != kNoSprite && holder->sprite == backdrop_art::picture("ZoneBG_SunTemple_UP"))
    alpha = std::min(1.0, alpha + 0.1);
  visible = BGAnim != 0;
}

void ExtraBgObj::onDraw() {
  // Cones hover; smoke only billows.
  const bool cone = sprite != backdrop_art::factorySmoke();
  // A full bob takes about 283 frames and moves 8 units each way; the x term puts the cones out of
  // phase. It is added when drawing and leaves y alone.
  const double bob = cone ? std::sin(rt().frame() / 45.0 + x * 0.01) * 8 : 0;
  if (sprite != kNoSprite && rt().hasGfx())
    rt().gfx().spriteExt(sprite, std::floor(imageIndex), x, y + bob, xscale, yscale, angle, blend, alpha);
}

// The clouds' path, from the start point off the left edge to past the right one.
namespace {
constexpr double kCloudPath[][2] = {{0, 0}, {500, -24}, {1100, 18}, {1700, -20}, {2300, 16}, {2950, 0}};
}

double cloudPathLength() {
  double len = 0;
  for (std::size_t i = 1; i < std::size(kCloudPath); ++i)
    len += std::hypot(kCloudPath[i][0] - kCloudPath[i - 1][0], kCloudPath[i][1] - kCloudPath[i - 1][1]);
  return len;
}

// Walks the segments, taking off each length passed. At 800 the first segment uses 500.6, the
// remaining 299.4 is 0.498 of the second, and the point is about (798.7, -3.1). Beyond the end the
// last segment is clamped to its end point.
void cloudPathPoint(double along, double& dx, double& dy) {
  for (std::size_t i = 1; i < std::size(kCloudPath); ++i) {
    const double ax = kCloudPath[i - 1][0], ay = kCloudPath[i - 1][1];
    const double seg = std::hypot(kCloudPath[i][0] - ax, kCloudPath[i][1] - ay);
    if (along <= seg || i + 1 == std::size(kCloudPath)) {
      const double t = seg > 0 ? std::clamp(along / seg, 0.0, 1.0) : 0;
      dx = ax + (kCloudPath[i][0] - ax) * t;
      dy = ay + (kCloudPath[i][1] - ay) * t;
      return;
    }
    along -= seg;
  }
  dx = dy = 0;
}

void StratosphereCloud::onCreate() {
  sprite = backdrop_art::cloud(static_cast<int>(cosmetic().irandomRange(1, 3)));
  alpha = 0;
  setTimer(kStartPath, 1);
}

void StratosphereCloud::onTimer(int n) {
  if (n != kStartPath) return;
  StartX = x;
  StartY = y;
  PathPos = 0;
}

void StratosphereCloud::onStep() {
  alpha = std::min(1.0, alpha + 0.1);
  visible = BGAnim != 0;
  if (PathPos < 0) return;
  PathPos += CloudSpd;
  const double len = cloudPathLength();
  // The remainder is kept on wrapping: with a length of about 2954.5, position 2958 goes on at
  // 3.5.
  if (PathPos > len) PathPos = std::fmod(PathPos, len);
  double dx = 0, dy = 0;
  cloudPathPoint(PathPos, dx, dy);
  x = StartX + dx;
  y = StartY + dy;
}

void StratosphereCloud::reflect(FieldVisitor& v) {
  v.field("CloudSpd", CloudSpd);
  v.field("PathPos", PathPos);
}

// ---- the galaxy ----

void GalaxyEntity::onCreate() {
  setSpeed(pick<double>({4, 5, 7, 9, 12}));
  TarDirX = static_cast<double>(cosmetic().irandomRange(478, 1399));
  TarDirY = static_cast<double>(cosmetic().irandomRange(358, 771));
  setDirection(pointDirection(x, y, TarDirX, TarDirY));
  // For 300 steps the off-view test in onStep is skipped, so a successor that starts outside the
  // view has time to drift in.
  setTimer(kEntering, 300);
  if (BGAnim == 0) visible = false;
}

void GalaxyEntity::onStep() {
  alpha = std::min(1.0, alpha + 0.1);
  visible = BGAnim != 0;
  if (timerRunning(kEntering)) return;
  const double w = sprite != kNoSprite ? Sprites::def(sprite).width * std::abs(xscale) : 0;
  const double h = sprite != kNoSprite ? Sprites::def(sprite).height * std::abs(yscale) : 0;
  // Gone once wholly off the view, which at 4:3 runs past the room's width on the right.
  const View& v = rt().view();
  const double left = std::min(0.0, v.x), right = std::max(rt().roomWidth(), v.x + v.w);
  if (x > right + w || x < left - w || y > rt().roomHeight() + h || y < -h) destroy();
}

void GalaxyEntity::onDestroy() {
  // A body that leaves is replaced by one of the same picture and size at the left or right, so
  // the number adrift stays the same. The new one aims itself in onCreate.
  const double nx = pick<double>({-231, 2065});
  const double ny = static_cast<double>(cosmetic().irandomRange(-300, static_cast<std::int64_t>(rt().roomHeight())));
  auto* next = rt().createAtDepth<GalaxyEntity>(nx, ny, depth());
  next->sprite = sprite;
  next->xscale = xscale;
  next->yscale = yscale;
  next->alpha = 1;
}

// A body drifting over the board dims, so the pegs stay the clearest thing there.
void GalaxyEntity::onDraw() {
  if (sprite == kNoSprite || !rt().hasGfx()) return;
  // Distance to the rectangle 620 to 1270 by 340 to 1080, zero inside. Opacity is 0.4 there and
  // full from 160 units out: at x 1350, y 500 the distance is 80 and dim is 0.7.
  const double dx = std::max({0.0, 620 - x, x - 1270}), dy = std::max({0.0, 340 - y, y - 1080});
  const double dim = 0.4 + 0.6 * std::min(1.0, std::hypot(dx, dy) / 160);
  rt().gfx().spriteExt(sprite, std::floor(imageIndex), x, y, xscale, yscale, angle, blend, alpha * dim);
}

void GalaxyEntity::reflect(FieldVisitor& v) {
  v.field("TarDirX", TarDirX);
  v.field("TarDirY", TarDirY);
}

void GalaxyComet::onCreate() {
  setSpeed(pick<double>({30, 35, 40}));
  setDirection(static_cast<double>(cosmetic().irandomRange(0, 359)));
}

void GalaxyComet::onStep() {
  if (BGAnim != 0) {
    if (!rt().exists<ParticleSetupBtm>()) {
      destroy();
      return;
    }
    Part_Comet(*this, PartAmt(7));
  }
  // Losing 1 a step from 30, 35 or 40, a comet is gone after that many steps, with animation off
  // as well.
  setSpeed(speed() - 1);
  if (speed() <= 0) destroy();
}

void CometCreator::onCreate() { setTimer(kComet, pick<int>({60, 70, 80})); }

void CometCreator::onTimer(int n) {
  if (n != kComet) return;
  if (BGAnim != 0) {
    const double cx = static_cast<double>(cosmetic().irandomRange(274, 1617));
    const double cy = static_cast<double>(cosmetic().irandomRange(-174, 923));
    rt().createAtDepth<GalaxyComet>(cx, cy, kCometDepth);
  }
  // Set again even with animation off, so comets come back once it is switched on.
  setTimer(kComet, pick<int>({30, 50, 60, 70}));
}

// ---- the cross-fade ----

void FakeBG::onCreate() {
  alpha = 0;
  // Cleared at the start of the fade; the new zone's own are created when it ends.
  clearZoneDecorations();
}

void FakeBG::onStep() {
  alpha = std::min(1.0, alpha + 1.0 / kBackdropFadeFrames);
  // Repeated adding of the fraction can stop a hair short of 1, hence the second test.
  if (alpha >= 1 || approxEq(alpha, 1)) destroy();
}

void FakeBG::onDestroy() { PickBackground(static_cast<int>(BGNum), false); }

void FakeBG::reflect(FieldVisitor& v) { v.field("BGNum", BGNum); }

// ---- the zone music ----

void ZoneThemeMGMT::onCreate() {
  setTimer(kGone, 10);
  ramp();
}

void ZoneThemeMGMT::onStep() { ramp(); }

void ZoneThemeMGMT::onTimer(int n) {
  if (n == kGone) destroy();
}

// From the gains reached so far, so the change lands 500 ms after the last ramp. Made in
// a frame's update it first steps in the next one, so its creation issues that frame's.
void ZoneThemeMGMT::ramp() {
  const int zone = static_cast<int>(Zone);
  if (zone < 2 || zone > 4) return;
  Audio& a = rt().audio();
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set) {
    const SoundId out = run_snd::zoneTheme(set, zone - 1), in = run_snd::zoneTheme(set, zone);
    // Skips the sets whose outgoing theme is not sounding, so a silent set is not faded in.
    if (!a.isPlaying(out)) continue;
    a.setGain(out, 0, 500);
    a.setGain(in, 1, 500);
  }
}

// ---- the prize backdrop ----

void PrizeBG::onCreate() {
  sprite = backdrop_art::prizeBackdrop();
  xscale = yscale = 2;
  alpha = 0;
  setTimer(kFadeIn, 10);
}

void PrizeBG::onStep() {
  if (timerRunning(kFadeIn)) alpha = std::min(1.0, alpha + 0.1);
}

void PrizeBG::onTimer(int n) {
  // Sets full opacity exactly, whatever the steps of 0.1 have summed to.
  if (n == kFadeIn) alpha = 1;
}

GLORP_REGISTER(BGMGMT)
GLORP_REGISTER(ExtraBgObj)
GLORP_REGISTER(StratosphereCloud)
GLORP_REGISTER(GalaxyEntity)
GLORP_REGISTER(GalaxyComet)
GLORP_REGISTER(CometCreator)
GLORP_REGISTER(FakeBG)
GLORP_REGISTER(ZoneThemeMGMT)
GLORP_REGISTER(PrizeBG)

}  // namespace glorp
