/*
 * Takes a ball from creation to death: a shared setup, a speed limit kept each step, a bounce or
 * pop on touch, and a farewell when it is destroyed. ParGlorp::onTouch sorts a touch into kill
 * zone, wall or peg and hands pegs to PegCol, which bounces through BounceAndCol and pops through
 * PopPeg. The last ball to reach farewell() also sets off the settling of the shot.
 * GlorpDeathLaser joins the same path by marking and destroying the balls. Counts and totals live
 * in the LvlMGMT from lvl(), which is checked for null before use.
 */
#include "board/ball.h"

#include <algorithm>

#include "board/board_art.h"
#include "board/board_util.h"
#include "board/launcher.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/desc_keys.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/summons.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

SpriteId glorpImage() {
  // The worn skin, as the skins decide it (the tutorial's plain ball among their rules).
  return seams::WornGlorpSprite.installed() ? seams::WornGlorpSprite(0) : board_spr::glorp();
}

SpriteId launcherImage() {
  return seams::WornGlorpSprite.installed() ? seams::WornGlorpSprite(1) : board_spr::launcher();
}

void GlorpAnim(Entity& ball, double scale) {
  ball.xscale = ball.hspeed() < 0 ? -scale : scale;
  ball.yscale = scale;
  ball.imageSpeed = RollSpd * ball.speed();
}

// ---- ParGlorp ----

void ParGlorp::setUpBall() {
  imageSpeed = 0;
  // The newest ball becomes the target, duplicates included.
  TargetGlorp = id();
  GlorpSkinSpr = glorpImage();
  // Collisions use this plain ball's circular mask whatever skin is worn; GlorpSkinSpr is only
  // drawn.
  sprite = board_spr::glorp();
  LvlMGMT* l = lvl();
  GlorpScale = l ? l->GlorpScale : 1;
  ForceKillGlorp = 0;
  gravity = Gravity;
  gravityDirection = 270;
}

// GlorpDupe overrides this without calling it, so a duplicate leaves trails and ghosts alone.
void ParGlorp::onCreate() {
  setUpBall();
  for (Entity* e : rt().all(TrajTrail::classInfo()))
    if (e->alive()) e->destroy();
  for (Entity* e : rt().all(GhostGlorp::classInfo()))
    if (e->alive()) e->destroy();
}

void ParGlorp::onStep() {
  GlorpAnim(*this, GlorpScale);
  // Below DefFric friction is off, so a slow ball is left to gravity instead of being braked to a
  // stop.
  friction = speed() >= DefFric ? DefFric : 0;
  setSpeed(std::clamp(speed(), 0.0, MaxSpd));
}

void ParGlorp::touchClasses(std::vector<const ClassInfo*>& out) const {
  out.push_back(&AnyPeg::classInfo());
  out.push_back(&KillZone::classInfo());
}

void ParGlorp::onTouch(const ClassInfo& as, Entity& other) {
  if (!alive()) return;
  if (as.is(KillZone::classInfo())) {
    destroy();
    return;
  }
  // The kill zone has returned by now and touchClasses() names only one other class, so the cast
  // holds.
  auto& peg = static_cast<AnyPeg&>(other);
  LvlMGMT* l = lvl();
  if (peg.MyPegID == 0) {
    // Walls give an exact bounce, never the nudge.
    rt().bounceOff(*this, peg);
    if (!l) return;
    l->CounterBounces += 1;
    l->GlorpBounces += 1;
    seams::GameEv(ev::GlorpBounce);
    stepCyclic(l->GlorpBounce5, 5, ev::GlorpBounce5);
    stepCyclic(l->GlorpBounce10, 10, ev::GlorpBounce10);
    l->CounterWallHits += 1;
    stepCyclic(l->WallHit1, 1, ev::HitWall1);
    stepCyclic(l->WallHit2, 2, ev::HitWall2);
    stepCyclic(l->WallHit3, 3, ev::HitWall3);
    stepCyclic(l->WallHit5, 5, ev::HitWall5);
  } else if (peg.MyPegID == 1) {
    PegCol(*this, peg, 0, "Glorp");
  } else {
    PegCol(*this, peg, 1, "Glorp");
  }
}

void ParGlorp::onDestroy() {
  rt().forEach<Smn_Insulation>([](Smn_Insulation& e) {
    if (!e.alive()) return;
    e.InsulationPopped = true;
    e.destroy();
  });
  // Zeroed before farewell(), whose test of PotentialNum against Goal must see the cleared value.
  if (TutSeq != -1 && TutSeq <= 9) {
    if (LvlMGMT* l = lvl()) l->PotentialNum = l->TotalNum = 0;
  }
  farewell();
}

void ParGlorp::farewell() {
  LvlMGMT* l = lvl();
  // Inside its own destruction a ball still counts itself.
  if (rt().count<ParGlorp>() == 1) {
    // With two balls left, the first to die counts 2 and skips this; the second counts 1 and
    // settles the shot.
    seams::AwaitShotSettlement();
    TargetGlorp = kNoneTarget;
    if (modifierInForce(RunModifier::CH5)) seams::ClearUpOneLife();
  }
  if (ForceKillGlorp != 0) Part_Impact(PartAmt(30), x, y);
  seams::GameEv(ev::GlorpDies);
  if (l) {
    l->CounterGlorpDeaths += 1;
    l->GlorpDeaths += 1;
    seams::UpdateDesc(DescKeyGlorpDeaths, true);
  }
  if (l && l->PotentialNum >= Goal) l->AllowPause = 0;
}

void ParGlorp::onDraw() {
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.spriteExt(GlorpSkinSpr, imageIndex, x, y, xscale, yscale, 0, kWhite, alpha);
}

void ParGlorp::reflect(FieldVisitor& v) {
  v.field("GlorpScale", GlorpScale);
  v.field("ForceKillGlorp", ForceKillGlorp);
}

// ---- GlorpDupe ----

void GlorpDupe::onCreate() {
  setUpBall();
  // Counting itself: the 257th ball goes at once, with a death like any other.
  if (rt().count<ParGlorp>() > kMaxBalls) destroy();
}

// Leaves out the popping of insulation and the tutorial reset, which stay with ParGlorp.
void GlorpDupe::onDestroy() { farewell(); }

// ---- collisions ----

void BounceAndCol(Entity& toucher, const Entity& solid) {
  // The nudge reads the direction after the bounce and acts only within 45 degrees of straight up:
  // 90 with a draw of -2 becomes 88. Without it a ball could go straight up and land on the same
  // peg again and again.
  rt().bounceOff(toucher, solid);
  double d = toucher.direction();
  if (d >= 45 && d <= 135) {
    Rng& r = rt().rng();
    d += r.oneIn(3) ? static_cast<double>(r.irandomRange(-1, 1)) : static_cast<double>(r.irandomRange(-3, 3));
    toucher.setDirection(d);
  }
}

void PegCol(Entity& toucher, AnyPeg& peg, int mode, const HitSource& source) {
  if (peg.PegDead) return;
  auto* p = peg.as<ParPeg>();
  if (!p) return;
  if (mode == 0) {
    PopPeg(p, source, 0);
    return;
  }
  if (p->solid) {
    // Other sources bounce too, but only the ball's own bounces are counted.
    if (source == "Glorp") {
      if (LvlMGMT* l = lvl()) {
        l->CounterBounces += 1;
        l->GlorpBounces += 1;
        seams::GameEv(ev::GlorpBounce);
        stepCyclic(l->GlorpBounce5, 5, ev::GlorpBounce5);
        stepCyclic(l->GlorpBounce10, 10, ev::GlorpBounce10);
      }
    }
    // Bounce first, while the peg is still as it was touched; PopPeg may change it.
    BounceAndCol(toucher, *p);
  }
  // A peg waiting for its step down is not solid: the ball passes and the hit is queued.
  PopPeg(p, source, 0);
}

// ---- GlorpDeathLaser ----

void GlorpDeathLaser::onCreate() {
  DeathLaserAlp = 1;
  sprite = board_spr::deathLaser();
  auto balls = rt().all(ParGlorp::classInfo());
  if (!balls.empty()) {
    // The beam's end is copied before the loop below destroys the ball it is taken from.
    TarX = balls.front()->x;
    TarY = balls.front()->y;
  }
  for (Entity* e : balls) {
    if (!e->alive()) continue;
    // Must be set before destroy(), since farewell() reads it to add the impact particles.
    static_cast<ParGlorp*>(e)->ForceKillGlorp = 1;
    Part_SunExplode(*e, PartAmt(20));
    e->destroy();
  }
  setTimer(kGone, 15);
}

void GlorpDeathLaser::onStep() {
  // Fifteen of these steps take the alpha from 1 to -0.05, which is why onDraw() clamps it at 0.
  DeathLaserAlp -= 0.07;
  if (GameMode != 1) destroy();
}

void GlorpDeathLaser::onTimer(int n) {
  if (n == kGone) destroy();
}

void GlorpDeathLaser::onDraw() {
  DrawSpriteLine(board_spr::deathLaser(), 0, x, y, TarX, TarY, kWhite, std::max(0.0, DeathLaserAlp));
  rt().gfx().setAlpha(1);
}

GLORP_REGISTER(ParGlorp)
GLORP_REGISTER(GlorpDupe)
GLORP_REGISTER(GlorpDeathLaser)

}  // namespace glorp
