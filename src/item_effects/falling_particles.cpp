#include "item_effects/falling_particles.h"

#include <algorithm>
#include <cmath>

#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "fx/floating_number.h"
#include "fx/particles_fx.h"
#include "item_effects/effect_steps.h"
#include "items/game_events.h"
#include "items/item_parent.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr double kRoomW = 1920, kRoomH = 1080;
constexpr int kPaleYellow = 10092543;
constexpr int kWhite = 16777215;

// The cap counts the new piece itself.
template <class T>
bool overCap() {
  return rt().count(T::classInfo()) > kWasteCap;
}

}  // namespace

void ThrowWasteFan(bool unstable, double x, double y, double depth, double speed) {
  for (double dir : {105.0, 100.0, 95.0, 90.0, 85.0, 80.0}) {
    Entity* e = unstable ? static_cast<Entity*>(rt().createAtDepth<UnstableWaste>(x, y, depth + 1))
                         : static_cast<Entity*>(rt().createAtDepth<NuclearWaste>(x, y, depth + 1));
    if (e->alive()) e->setMotion(dir, speed);
  }
}

// ---- nuclear waste ----

void NuclearWaste::onCreate() {
  sprite = falling_spr::nuclearWaste();
  shape = Shape::circle(12);
  imageSpeed = 0;
  gravity = Gravity;
  gravityDirection = 270;
  setTimer(kGone, 120);
  if (overCap<NuclearWaste>()) destroy();
}

void NuclearWaste::onStep() {
  imageSpeed += 0.2;
  // Only on the way down: it rises through the pegs above the ball.
  if (direction() > 180) {
    if (ParPeg* p = LivePegAt(x + hspeed(), y + vspeed())) {
      PopPeg(p, "", 0);
      destroy();
      return;
    }
  }
  if (y > kRoomH) destroy();
}

void NuclearWaste::onTimer(int n) {
  if (n == kGone) destroy();
}

// ---- unstable waste ----

void UnstableWaste::onCreate() {
  sprite = falling_spr::unstableWaste();
  shape = Shape::circle(11);
  imageSpeed = 0;
  gravity = 0.8 * Gravity;
  gravityDirection = 270;
  BounceCount = 0;
  ForceKill = false;
  setTimer(kGone, 120);
  if (overCap<UnstableWaste>()) {
    ForceKill = true;
    destroy();
  }
}

void UnstableWaste::onStep() {
  imageSpeed = std::min(1.0, imageSpeed + 0.05);
  // Exactly 2: a piece that counted two touches in one frame from 1 flies on.
  if (y > kRoomH || approxEq(BounceCount, 2)) destroy();
}

void UnstableWaste::onTimer(int n) {
  if (n == kGone) destroy();
}

void UnstableWaste::onDestroy() {
  if (!ForceKill) Part_Guts(*this, PartAmt(10), falling_spr::enchantSpark());
}

// Walls are pegs-or-walls too: one pass over that class meets both.
void UnstableWaste::touchClasses(std::vector<const ClassInfo*>& out) const { out.push_back(&AnyPeg::classInfo()); }

void UnstableWaste::nudgeUpward() {
  const double d = direction();
  if (d >= 45 && d <= 135) {
    static const double turns[] = {-3, -2, 0, 2, 3};
    setDirection(d + turns[rt().rng().irandomRange(0, 4)]);
  }
}

void UnstableWaste::onTouch(const ClassInfo&, Entity& other) {
  if (!alive()) return;
  if (other.as<ParWall>()) {
    // A wall: slowed and bounced off, then counted as any touch is. The bounce has taken
    // it out of the wall, so the count is made here rather than from a second overlap.
    setSpeed(speed() * 0.8);
    rt().bounceOff(*this, other);
    nudgeUpward();
  }
  touched(other);
}

void UnstableWaste::touched(Entity& other) {
  BounceCount += 1;
  if (auto* p = other.as<ParPeg>()) PopPeg(p, "", 0);
  if (other.solid) rt().bounceOff(*this, other);
  nudgeUpward();
}

void UnstableWaste::reflect(FieldVisitor& v) {
  v.field("BounceCount", BounceCount);
  v.field("ForceKill", ForceKill);
}

// ---- ichor stream ----

void IchorStream::onCreate() {
  sprite = falling_spr::ichorStream();
  // The drop, whichever way it is turned: a circle needs no turning when it is tested.
  shape = Shape::circle(9);
  gravity = Gravity;
  gravityDirection = 270;
  blend = 65535;
  StreamIntensity = 1;
  SummonedBy = kNone;
  PlayHitAu = false;
  setTimer(kGone, 45);
}

void IchorStream::onStep() {
  angle = direction();
  Part_IchorTrail(*this, PartAmt(StreamIntensity));
  if (y > kRoomH - 100) destroy();
}

void IchorStream::onTimer(int n) {
  if (n == kGone) {
    destroy();
  } else if (n == kEmitSound && ItemSfx != 0) {
    // Pitched by the level of the item that threw it.
    auto* thrower = rt().find<ItemParent>(SummonedBy);
    double pitch = thrower ? 1.4 - 0.3 * std::clamp(thrower->ItemLevel, 0.0, 1.0) : 1.1;
    pitch = std::clamp(pitch, 0.0, 2.0) + rt().cosmeticRng().randomRange(-0.1, 0.1);
    rt().audio().play(falling_snd::ichorEmit(), 1, false, 0.7, pitch);
  }
}

void IchorStream::touchClasses(std::vector<const ClassInfo*>& out) const { out.push_back(&ParPeg::classInfo()); }

void IchorStream::onTouch(const ClassInfo&, Entity& other) {
  auto& peg = static_cast<ParPeg&>(other);
  if (!alive() || !peg.alive() || peg.PegDead) return;
  if (PlayHitAu) ItemSound(falling_snd::ichorHit(), 0.4, {0.9, 1.0, 1.1});
  FlyingNumber(x, y, kPaleYellow, Text("pass_goal"), 3, 1);
  GameEv(ev::PassGoal);
  if (LvlMGMT* l = lvl(); l && l->PassGoalOnce == 0) {
    GameEv(ev::PassGoalOnce);
    l->PassGoalOnce = 1;
  }
  if (Entity* fx = createNamedAtDepth(named::IchorHitPegFX, peg.x, peg.y, peg.depth() - 1)) (void)fx;
  destroy();
}

void IchorStream::reflect(FieldVisitor& v) {
  v.field("StreamIntensity", StreamIntensity);
  v.field("SummonedBy", SummonedBy);
  v.field("PlayHitAu", PlayHitAu);
}

// ---- antiparticle ----

void Antiparticle::onCreate() {
  sprite = falling_spr::antiparticle();
  imageSpeed = 1;
  setTimer(kGone, 120);
}

void Antiparticle::onStep() {
  angle = direction();
  Part_AntiparticleTrail(PartAmt(2), x, y);
  if (x > kRoomW + 200 || x < -200 || y > kRoomH + 200 || y < -200) destroy();
}

void Antiparticle::onTimer(int n) {
  if (n == kGone) destroy();
}

void Antiparticle::touchClasses(std::vector<const ClassInfo*>& out) const { out.push_back(&ParPeg::classInfo()); }

void Antiparticle::onTouch(const ClassInfo&, Entity& other) {
  auto& peg = static_cast<ParPeg&>(other);
  // Only an ordinary peg: a bare parent peg, made by nothing today, would be passed over.
  if (!alive() || !peg.alive() || peg.PegDead || !peg.cls().is(Peg::classInfo())) return;
  HalvePeg(&peg);
  Part_ColFireworks(*this, PartAmt(25), kWhite);
  destroy();
}

GLORP_REGISTER(NuclearWaste)
GLORP_REGISTER(UnstableWaste)
GLORP_REGISTER(IchorStream)
GLORP_REGISTER(Antiparticle)

}  // namespace glorp
