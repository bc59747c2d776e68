/*
 * Makes the final bosses and runs what two of them do to the board while a ball is in play.
 * CreateFinalBoss() turns a boss event's id into an entity; the red-sky boss drops blood that
 * halves pegs, and the host boss's emitter fires lasers that run SpawnPeg() on pegs in the cells
 * they cross. The sky, the clouds and their drips hold no link to their boss: they fade and
 * destroy themselves once no FBoss_Apocalypse exists. The harmful drops and the lasers end with
 * play instead, and the laser emitter is destroyed by its boss.
 */
#include "perks/final_bosses.h"

#include <algorithm>
#include <array>

#include "board/board_art.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "item_effects/effect_steps.h"
#include "perks/event_art.h"
#include "perks/event_sounds.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

bool ballInPlay() { return GameMode == 1; }

constexpr double kDropTop = -50;
constexpr int kDropLeft = 749, kDropRight = 1145;

void rainOnce() {
  const double x = static_cast<double>(rt().rng().irandomRange(kDropLeft, kDropRight));
  rt().create<BloodRain>(x, kDropTop, "Prompts");
}

struct CloudAt {
  double x, y;
  int look;
};
// Two groups, left and right of the strip from 749 to 1145 in which the harmful drops fall. The
// last number is the look, 1 to 3, handed to event_spr::cloud().
constexpr std::array<CloudAt, 11> kClouds = {{{121, 119, 1},
                                              {96, 320, 2},
                                              {296, 297, 3},
                                              {252, 182, 1},
                                              {440, 128, 3},
                                              {410, 229, 2},
                                              {1453, 85, 2},
                                              {1478, 189, 1},
                                              {1617, 126, 3},
                                              {1654, 228, 3},
                                              {1754, 166, 2}}};

}  // namespace

// Boss events 8, 9 and 10 have a final boss; any other id gives nullptr.
Par_FBoss* CreateFinalBoss(int bossEvent) {
  switch (bossEvent) {
    case 8:
      return rt().create<FBoss_Apocalypse>(0, 0, "GAME");
    case 9:
      return rt().create<FBoss_GoToHell>(0, 0, "GAME");
    case 10:
      return rt().create<FBoss_Zaru>(0, 0, "GAME");
    default:
      return nullptr;
  }
}

// ---- the red sky ----

void FBoss_Apocalypse::onCreate() {
  const double d = World::layerDepthOf("RealBackground") - 5;
  for (const CloudAt& c : kClouds) rt().createAtDepth<BRCloud>(c.x, c.y, d)->sprite = event_spr::cloud(c.look);
  rt().createAtDepth<ApocalypseBG>(0, 0, d);
}

// Each cycle gives two drops: onTimer() lets one fall as the timer runs out, then this step finds
// the timer stopped, drops another and sets it again.
void FBoss_Apocalypse::onStep() {
  if (ballInPlay() && !timerRunning(kRain)) {
    rainOnce();
    setTimer(kRain, 4);
  }
}

void FBoss_Apocalypse::onTimer(int n) {
  if (n == kRain && ballInPlay()) rainOnce();
}

void ApocalypseBG::onStep() {
  // Moves by 0.05 a step, so the red climbs from 0 to its limit of 0.4 in eight steps. While the
  // boss exists the value is at least 0.05 here, so the destruction below waits for the boss to
  // go.
  ApocBGAlp = std::clamp(ApocBGAlp + (rt().exists<FBoss_Apocalypse>() ? 0.05 : -0.05), 0.0, 0.4);
  if (ApocBGAlp <= 0) destroy();
}

void ApocalypseBG::onDraw() {
  Gfx& g = rt().gfx();
  g.setColour(rgb(255, 0, 0));
  g.setAlpha(ApocBGAlp);
  // Edge to edge of the view, which at 4:3 runs past the room's width.
  const View& v = rt().view();
  g.rect(v.x, -1030, v.x + v.w, rt().roomHeight());
  g.setAlpha(1);
}

void ApocalypseBG::reflect(FieldVisitor& v) { v.field("ApocBGAlp", ApocBGAlp); }

void BRCloud::onCreate() { setTimer(kFirstDrip, 30); }

void BRCloud::onStep() {
  Alp = rt().exists<FBoss_Apocalypse>() ? std::min(1.0, Alp + 0.1) : Alp - 0.05;
  if (Alp <= 0) destroy();
}

void BRCloud::onTimer(int n) {
  if (n == kFirstDrip) {
    setTimer(kDrip, 1);
  } else if (n == kDrip) {
    // Drips are looks only: the cosmetic generator keeps the run's draws untouched.
    Rng& r = rt().cosmeticRng();
    const double w = sprite != kNoSprite ? Sprites::def(sprite).width : 100;
    const double dx = static_cast<double>(r.irandomRange(0, static_cast<std::int64_t>(std::max(0.0, w - 10))));
    const double sign = r.irandomRange(0, 1) == 0 ? -1 : 1;
    rt().createAtDepth<BloodRainFake>(x + sign * dx, y, depth() + 1);
    setTimer(kDrip, static_cast<int>(r.irandomRange(10, 15)));
  }
}

void BRCloud::onDraw() {
  if (sprite == kNoSprite) return;
  rt().gfx().spriteExt(sprite, 0, x, y, 1, 1, 0, kWhite, Alp);
}

void BRCloud::reflect(FieldVisitor& v) { v.field("Alp", Alp); }

void BloodRain::onCreate() {
  sprite = event_spr::bloodDrop();
  gravity = Gravity;
  gravityDirection = 270;
}

void BloodRain::onStep() {
  if (!ballInPlay() || y > 1080) {
    destroy();
    return;
  }
  // The point it is about to reach; walls and pegs that died this shot let it through.
  for (Entity* e : rt().instancesAt(AnyPeg::classInfo(), x, y + vspeed())) {
    auto* peg = e->as<ParPeg>();
    if (!peg || peg->PegDead) continue;
    ItemSound(event_snd::blood(), 1, {0.9, 1.0, 1.1});
    Part_Blood(*peg);
    HalvePeg(peg);
    // The drop ends at the first living peg, so one drop cannot halve two overlapping pegs.
    destroy();
    return;
  }
}

void BloodRainFake::onCreate() {
  sprite = event_spr::bloodDrip();
  gravity = Gravity;
  gravityDirection = 270;
}

void BloodRainFake::onStep() {
  if (y > 689 || !rt().exists<FBoss_Apocalypse>()) Alp -= 0.05;
  if (Alp <= 0) destroy();
}

void BloodRainFake::onDraw() { rt().gfx().spriteExt(sprite, 0, x, y, 1, 1, 0, kWhite, Alp); }

void BloodRainFake::reflect(FieldVisitor& v) { v.field("Alp", Alp); }

// ---- the host gone evil ----

void FBoss_Zaru::onCreate() {
  // Keeps the id and not the pointer, so that onDestroy() can find out whether the emitter still
  // exists.
  emitter_ = rt().create<ZaruLazerEmitter>(519, 685, "Prompts")->id();
  seams::ZaruEmote("Evil", 99999, true);
  createNamedAtDepth(named::ParticleSetupSpecial, 0, 0, 295);
}

void FBoss_Zaru::onDestroy() {
  if (LvlMGMT* l = lvl()) l->ZaruOverride = 0;
  rt().audio().play(board_snd::giftFireworks(), 5, false, 1, 0.6);
  if (Entity* fx = createNamed(named::ZaruExplodeFX, 520, 686, "Prompts")) Part_SunExplode(*fx, PartAmt(40));
  seams::ZaruEmote("IdleHappy", 100, false);
  if (Entity* e = rt().find(emitter_)) e->destroy();
}

void ZaruLazerEmitter::onCreate() { sprite = event_spr::emitterGlow(); }

void ZaruLazerEmitter::onStep() {
  // A shot is set only when none is pending, 15 or 32 steps ahead with even odds. If play ends
  // first, onTimer() drops it.
  if (ballInPlay() && !timerRunning(kFire)) setTimer(kFire, rt().rng().irandomRange(0, 1) == 0 ? 15 : 32);
}

void ZaruLazerEmitter::onTimer(int n) {
  if (n != kFire || !ballInPlay()) return;
  // Angles turn anticlockwise with 270 pointing down, so this fan opens to the right, from 45
  // degrees below level to 30 above it.
  static constexpr double kDirs[] = {315, 330, 345, 0, 15, 30};
  const double dir = kDirs[rt().rng().irandomRange(0, 5)];
  auto* z = rt().createAtDepth<ZaruLazer>(x, y, depth() - 1);
  // The laser destroys itself in onCreate() when no ball is in play, hence the test. TarDir
  // arrives after creation, which is why the laser waits a step before it fires.
  if (z->alive()) z->TarDir = dir;
}

void ZaruLazerEmitter::onDraw() {
  // The glow shows while the host is charging a shot.
  if (!ballInPlay()) return;
  rt().gfx().spriteExt(sprite, 0, x, y, 1, 1, 0, kWhite, 0.85);
}

void ZaruLazer::onCreate() {
  ItemSound(event_snd::laser(), 0.8, {0.9, 1.0, 1.1});
  setTimer(kFire, 1);
  if (!ballInPlay()) destroy();
}

void ZaruLazer::onTimer(int n) {
  if (n != kFire) return;
  if (!ballInPlay()) {
    destroy();
    return;
  }
  Part_ZaruLazer(100, TarDir, x, y);
  const double x2 = x + lengthdirX(2000, TarDir), y2 = y + lengthdirY(2000, TarDir);
  // Goes by the cells the beam crosses, not by the pegs' own shapes, and does not stop at the
  // first hit. The break below limits each cell to one living peg.
  for (Entity* c : rt().onLine(GridCell::classInfo(), x, y, x2, y2)) {
    for (Entity* e : rt().instancesAt(ParPeg::classInfo(), c->x, c->y, Precision::BoundingBox)) {
      auto* peg = static_cast<ParPeg*>(e);
      if (!peg->alive() || peg->PegDead) continue;
      Part_PegSet(*peg, PartAmt(20));
      SpawnPeg(1, peg, 1);
      break;
    }
  }
  Flash = 8;
}

void ZaruLazer::onStep() {
  // While Flash is 0 or less there is nothing to count. Once onTimer() sets it to 8 the streak
  // lasts eight steps, or fewer if play ends.
  if (Flash <= 0) return;
  Flash -= 1;
  if (Flash <= 0 || !ballInPlay()) destroy();
}

void ZaruLazer::onDraw() {
  if (Flash <= 0) return;
  // Stretches a streak of 256 to the 2000 that onTimer() tested and fades it with the count: Flash
  // 6 draws at 0.75.
  rt().gfx().spriteExt(event_spr::laserFlash(), 0, x, y, 2000.0 / 256, 1, TarDir, kWhite, Flash / 8);
}

void ZaruLazer::reflect(FieldVisitor& v) {
  v.field("TarDir", TarDir);
  v.field("Flash", Flash);
}

GLORP_REGISTER_ABSTRACT(Par_FBoss)
GLORP_REGISTER(FBoss_Apocalypse)
GLORP_REGISTER(FBoss_GoToHell)
GLORP_REGISTER(FBoss_Zaru)
GLORP_REGISTER(ApocalypseBG)
GLORP_REGISTER(BRCloud)
GLORP_REGISTER(BloodRain)
GLORP_REGISTER(BloodRainFake)
GLORP_REGISTER(ZaruLazerEmitter)
GLORP_REGISTER(ZaruLazer)

}  // namespace glorp
