// Clay balls, clay prisms, beach balls and the egg sac: the summons that move like the
// ball, under gravity, bouncing off walls and pegs.
#include <algorithm>
#include <vector>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/board_util.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "fx/floating_number.h"
#include "fx/particles_fx.h"
#include "item_effects/blasts.h"
#include "item_effects/summon_art.h"
#include "item_effects/summon_classes.h"
#include "item_effects/summons.h"
#include "items/game_events.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Serves looks and sounds, such as pitches. Rolls that steer a summon, like the turns in
// nudgeUpward and the burst, use rng() instead.
double cosmeticPick(std::vector<double> v) { return rt().cosmeticRng().choose(v); }

// Runs every step, so gravity set elsewhere lasts only until the next one. Friction applies only
// at DefFric speed or more, so its value never exceeds the speed it slows.
void ballMotion(Entity& e, bool withFriction) {
  e.gravity = Gravity;
  e.gravityDirection = 270;
  e.friction = withFriction && e.speed() >= DefFric ? DefFric : 0;
  e.setSpeed(std::clamp(e.speed(), 0.0, MaxSpd));
}

// After a bounce an upward direction is turned a little, so nothing bounces in place.
void nudgeUpward(Entity& e) {
  static const std::vector<double> kTurns = {-3, -2, 0, 2, 3};
  const double d = e.direction();
  // Straight up counts as 90: a turn of 3 gives 93. A pick of 0 leaves the path as it was, and
  // headings outside 45 to 135 are not touched.
  if (d >= 45 && d <= 135) e.setDirection(d + rt().rng().choose(kTurns));
}

}  // namespace

// ---- clay ----

void SmnClay::onCreate() {
  Super::onCreate();
  gravity = Gravity;
  gravityDirection = 270;
  imageSpeed = 0;
}

// The height limit is needed because clay does not list KillZone among its touch classes. 1130 is
// 50 below the room's bottom edge, kRoomH.
void SmnClay::onStep() {
  ballMotion(*this, false);
  if (y >= 1130 || GameMode == 0) destroy();
}

void SmnClay::touchClasses(std::vector<const ClassInfo*>& out) const { out.push_back(&AnyPeg::classInfo()); }

// MyPegID 0 bounces whatever its state. Other pegs must be live and solid; a dead or non-solid one
// returns early, so it neither deflects the clay nor uses up a hit. The alive check stops a
// further contact from counting once the clay has broken.
void SmnClay::onTouch(const ClassInfo&, Entity& other) {
  if (!alive()) return;
  auto& peg = static_cast<AnyPeg&>(other);
  if (peg.MyPegID == 0) {
    rt().bounceOff(*this, peg);
  } else if (!peg.PegDead && peg.solid) {
    BounceAndCol(*this, peg);
  } else {
    return;
  }
  afterBounce();
}

// Bounces off pegs raise the wall-hit counters too, not just those off walls. The breaking bounce
// still counts, since the limit is tested last.
void SmnClay::afterBounce() {
  if (LvlMGMT* l = lvl()) {
    l->CounterWallHits += 1;
    stepCyclic(l->WallHit1, 1, ev::HitWall1);
    stepCyclic(l->WallHit2, 2, ev::HitWall2);
    stepCyclic(l->WallHit3, 3, ev::HitWall3);
    stepCyclic(l->WallHit5, 5, ev::HitWall5);
  }
  FlyingNumber(x, y, kWhite, Text("clayball_hitwall"), 2, 1);
  if (prism()) Part_ClayPrism(*this, 12, blend);
  ClayBallHits += 1;
  // Equality is enough because hits rise by one per call. With a limit of 2, the first bounce
  // plays the bounce sound; the second destroys the clay and returns, leaving the sound to
  // onDestroy.
  if (ClayBallHits == ClayBallHitMax) {
    destroy();
    return;
  }
  if (ItemSfx != 0)
    rt().audio().play(prism() ? summon_snd::clay2() : summon_snd::clay1(), 1, false, 0.7,
                      cosmeticPick({1, 1.2, 1.4, 1.6}));
}

// Runs however the clay ends, so falling out of the room also gives the breaking sound and
// particles.
void SmnClay::onDestroy() {
  if (ItemSfx != 0)
    rt().audio().play(prism() ? summon_snd::clay3() : summon_snd::clay2(), 1, false, 0.7,
                      cosmeticPick({0.6, 0.7, 0.8, 0.9, 1}));
  Part_NewLife(*this, 17);
}

void SmnClay::reflect(FieldVisitor& v) {
  v.field("ClayBallHitMax", ClayBallHitMax);
  v.field("ClayBallHits", ClayBallHits);
}

void Smn_ClayBall::onCreate() {
  Super::onCreate();
  sprite = summon_spr::clayBall();
  ClayBallHitMax = 2;
  static const std::vector<int> kTints = {rgb(232, 120, 84), rgb(120, 196, 232), rgb(176, 220, 96)};
  blend = rt().cosmeticRng().choose(kTints);
}

void Smn_ClayPrism::onCreate() {
  Super::onCreate();
  sprite = summon_spr::clayPrism();
  ClayBallHitMax = 5;
  blend = RainbowFade(10);
}

void Smn_ClayPrism::onStep() {
  // afterBounce hands blend to the prism's particles, so they take on the current tint.
  blend = RainbowFade(10);
  Super::onStep();
}

// ---- beach balls ----

void Smn_BeachBall::onCreate() {
  Super::onCreate();
  sprite = summon_spr::beachBall();
  gravity = Gravity;
  gravityDirection = 270;
}

void Smn_BeachBall::onStep() { ballMotion(*this, true); }

// The step has no height check, so a ball that drops out before its second bounce is ended by the
// kill zone.
void Smn_BeachBall::touchClasses(std::vector<const ClassInfo*>& out) const {
  out.push_back(&AnyPeg::classInfo());
  out.push_back(&KillZone::classInfo());
}

// The kill zone destroys the ball without confetti, as only the timer makes it. A wall or a live
// peg adds to Bounced.
void Smn_BeachBall::onTouch(const ClassInfo& as, Entity& other) {
  if (!alive()) return;
  if (as.is(KillZone::classInfo())) {
    destroy();
    return;
  }
  auto& peg = static_cast<AnyPeg&>(other);
  if (peg.MyPegID != 0 && peg.PegDead) return;
  Bounced += 1;
  // The exact match starts the timer once; a third contact before the burst does not restart it.
  // The sound's pitch climbs from 1.3 on the first bounce to 1.8 on the second.
  if (Bounced == 2) setTimer(kBurst, 1);
  if (ItemSfx != 0) rt().audio().play(summon_snd::beachBounce(), 1, false, 1, 0.8 + 0.5 * Bounced);
  // A peg just hit is not solid: no bounce, but each frame of contact counts.
  if (peg.solid) {
    rt().bounceOff(*this, peg);
    nudgeUpward(*this);
  }
}

void Smn_BeachBall::onTimer(int n) {
  if (n != kBurst) return;
  if (ItemSfx != 0) rt().audio().play(summon_snd::pop(), 1, false, 1, cosmeticPick({1.2, 1.3}));
  const int count = static_cast<int>(StreamerCount);
  for (int i = 0; i < count; ++i) {
    // Five streamers start from 0, 72, 144, 216 and 288 degrees, each then turned by up to 15
    // either way, so neighbours stay at least 42 degrees apart. With a count of zero the loop, and
    // this division, never runs.
    double dir = i * 360.0 / count;
    double turn = static_cast<double>(rt().rng().irandomRange(0, 15));
    if (rt().rng().irandomRange(0, 1) == 0) turn = -turn;
    dir += turn;
    const double px = x + lengthdirX(OffsetRad, dir), py = y + lengthdirY(OffsetRad, dir);
    auto* c = rt().create<Confetti>(px, py, "Prompts");
    // Thrown out from a ball beside a wall, a piece would start beyond it and stay there.
    if (c->alive()) keepInsideWalls(*c);
    // The heading is the one drawn above, even if the piece was just shifted off a wall.
    c->setDirection(dir);
    c->setSpeed(Power);
    c->StreamIntensity = Intensity;
  }
  destroy();
}

void Smn_BeachBall::reflect(FieldVisitor& v) {
  v.field("Bounced", Bounced);
  v.field("StreamerCount", StreamerCount);
  v.field("Intensity", Intensity);
  v.field("Power", Power);
  v.field("OffsetRad", OffsetRad);
}

void Smn_MegaBeachBall::onCreate() {
  Super::onCreate();
  sprite = summon_spr::megaBeachBall();
  // Set after the base onCreate; Intensity, Power and OffsetRad keep the beach ball's defaults.
  // Eight streamers stand 45 degrees apart before their turns.
  StreamerCount = 8;
}

void Smn_MegaBeachBall::onStep() {
  Super::onStep();
  Part_SparkleTrail(*this, 3);
}

// ---- egg sac ----

void Smn_Eggsac::onCreate() {
  Super::onCreate();
  sprite = summon_spr::eggsac();
  EggsacScale = 0;
  // At scale zero the box says nothing of the final size, so moveClearOfWalls goes by the sprite's
  // height when placing the sac.
  xscale = yscale = 0;
  gravity = Gravity;
  gravityDirection = 270;
}

void Smn_Eggsac::onStep() {
  // Full size comes on the seventh step: six give 0.9, and the next would be 1.05 but is capped at
  // 1.
  EggsacScale = std::min(1.0, EggsacScale + 0.15);
  // The drawn scale is its collision scale too.
  GlorpAnim(*this, EggsacScale);
  ballMotion(*this, true);
}

void Smn_Eggsac::touchClasses(std::vector<const ClassInfo*>& out) const {
  out.push_back(&AnyPeg::classInfo());
  out.push_back(&KillZone::classInfo());
}

// Only MyPegID 0 makes the sac bounce here. Every other peg goes to PegCol, with no test of
// PegDead or solid first.
void Smn_Eggsac::onTouch(const ClassInfo& as, Entity& other) {
  if (!alive()) return;
  if (as.is(KillZone::classInfo())) {
    destroy();
    return;
  }
  auto& peg = static_cast<AnyPeg&>(other);
  if (peg.MyPegID == 0) {
    if (ItemSfx != 0) rt().audio().play(board_snd::eggsacBounce(), 1, false, 1, 1);
    rt().bounceOff(*this, peg);
    nudgeUpward(*this);
  } else {
    // The third argument is 0 for a MyPegID of 1 and 1 for the rest, so a peg with MyPegID 3
    // passes 1.
    PegCol(*this, peg, peg.MyPegID == 1 ? 0 : 1, "Eggsac");
  }
}

void Smn_Eggsac::reflect(FieldVisitor& v) { v.field("EggsacScale", EggsacScale); }

// SmnClay leaves prism() pure virtual and cannot be created itself, hence the abstract form.
GLORP_REGISTER_ABSTRACT(SmnClay)
GLORP_REGISTER(Smn_ClayBall)
GLORP_REGISTER(Smn_ClayPrism)
GLORP_REGISTER(Smn_BeachBall)
GLORP_REGISTER(Smn_MegaBeachBall)
GLORP_REGISTER(Smn_Eggsac)

}  // namespace glorp
