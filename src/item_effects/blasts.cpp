/*
 * Blasts wait on a timer, act on pegs once, and the ones with a picture to finish stay on for a
 * while. CosmoBlast and Pulse share circleBlastTimer, which gathers every peg of the circle before
 * the first is changed and hands them one by one to a lambda. SmExplosion and GodLight act on a
 * target point that their creator sets after onCreate has zeroed it. Confetti is the exception: it
 * tests for a peg under itself each step and ends at the first one.
 */
#include "item_effects/blasts.h"

#include <algorithm>
#include <cmath>

#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "fx/board_cues.h"
#include "fx/floating_number.h"
#include "fx/particles_fx.h"
#include "item_effects/effect_art.h"
#include "item_effects/effect_steps.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The live peg found as a ParPeg at the point (walls are not pegs).
ParPeg* livePegCovering(double x, double y) {
  auto* p = static_cast<ParPeg*>(rt().instanceAt(ParPeg::classInfo(), x, y));
  return p && !p->PegDead ? p : nullptr;
}

// Pegs whose bounds meet the circle, nearest first, dead and waiting ones too.
std::vector<Id> pegsInCircle(double x, double y, double r) {
  std::vector<Id> out;
  for (Entity* e : rt().inCircle(ParPeg::classInfo(), x, y, r)) out.push_back(e->id());
  return out;
}

// The whole-entity position of a collected peg, read before anything replaced it.
struct Spot {
  // The id names the peg as collected, while x and y let a handler look up what stands there when
  // its turn comes, which may be something else.
  Id peg;
  double x, y;
};

std::vector<Spot> spotsInCircle(double x, double y, double r) {
  std::vector<Spot> out;
  for (Id id : pegsInCircle(x, y, r))
    if (Entity* e = rt().find(id)) out.push_back({id, e->x, e->y});
  return out;
}

constexpr int kCyan = 16776960;

// The cosmic blasts' and pulses' life: kStrike acts on each peg of the circle, then kGone
// removes the blast 30 frames later.
template <class Blast, class F>
void circleBlastTimer(Blast& self, int n, double r, F each) {
  if (n == Blast::kGone) {
    self.destroy();
    return;
  }
  if (n != Blast::kStrike) return;
  for (const Spot& s : spotsInCircle(self.x, self.y, r)) each(s);
  // Armed only after the strike, so a blast with a one-frame kStrike lives 31 frames in all.
  self.setTimer(Blast::kGone, 30);
}

}  // namespace

// ---- small explosion ----

void SmExplosion::onCreate() {
  sprite = effect_spr::smExplosion();
  imageSpeed = 1;
  TarX = TarY = 0;
  setTimer(kStrike, 1);
  setTimer(kGone, 18);
}

void SmExplosion::onStep() {
  // From 80 px away the distance left is 40, 20, then 10. The strike comes while it is still under
  // way, so it uses TarX and TarY, not x and y.
  x += (TarX - x) / 2;
  y += (TarY - y) / 2;
}

void SmExplosion::onTimer(int n) {
  if (n == kGone) {
    destroy();
  } else if (n == kStrike) {
    if (ParPeg* p = LivePegAt(TarX, TarY)) {
      // The burst reads the peg's position, so it comes before the pop that may remove the peg.
      Part_Impact(PartAmt(50), p->x, p->y);
      PopPeg(p, "Explosion", 0);
    }
  }
}

void SmExplosion::reflect(FieldVisitor& v) {
  v.field("TarX", TarX);
  v.field("TarY", TarY);
}

// ---- cosmic blasts ----

void CosmoBlast::onCreate() {
  sprite = effect_spr::cosmoBlast();
  if (giant()) {
    // The doubled picture goes with the doubled radius, 180 px against 90.
    xscale = yscale = 2;
    Part_GCosmoBlast(*this, PartAmt(50));
  } else {
    Part_RegCosmoBlast(*this, PartAmt(50));
  }
  setTimer(kStrike, 1);
}

void CosmoBlast::onTimer(int n) {
  circleBlastTimer(*this, n, radius(), [](const Spot& s) {
    auto* at = rt().instanceAt(AnyPeg::classInfo(), s.x, s.y);
    // An earlier pop may have emptied the spot; then it gets no number, burst, pop or extra count.
    if (!at) return;
    FlyingNumber(s.x, s.y, kCyan, Text("peg_popped"), 3, 1);
    Part_ColFireworks(*at, PartAmt(9), kCyan);
    PopPeg(rt().find<ParPeg>(s.peg), "", 0);
    // The blast's own extra pop: the counters and their events, nothing scored.
    LvlMGMT* l = lvl();
    if (l && GameMode == 1) {
      l->PegsHit += 1;
      l->CounterPegsPop += 1;
      // Called after each single increment rather than once for the whole blast, so it sees every
      // value the counters pass through.
      StepPopCounters(*l);
    }
  });
}

// ---- pulses ----

void Pulse::onCreate() {
  sprite = super() ? effect_spr::superPulse() : effect_spr::pulse();
  Part_SunExplode(*this, PartAmt(20));
  if (super())
    Part_PulseSuper(*this, PartAmt(35));
  else
    Part_Pulse(*this, PartAmt(35));
  setTimer(kStrike, 1);
}

void Pulse::onTimer(int n) {
  circleBlastTimer(*this, n, 90, [this](const Spot& s) {
    // The collected id is not used here: the doubling goes to the peg standing on the spot now,
    // and anything that is not a ParPeg is left alone.
    auto* at = rt().instanceAt(AnyPeg::classInfo(), s.x, s.y);
    auto* p = at ? at->as<ParPeg>() : nullptr;
    if (!p) return;
    if (super())
      DoubleDoublePeg(p);
    else
      DoublePeg(p);
  });
}

// ---- god light ----

void GodLight::onCreate() {
  sprite = effect_spr::godLight();
  TarX = TarY = 0;
}

void GodLight::onTimer(int n) {
  if (n != kStrike) return;
  // The y difference is negated because y grows downwards: a target 100 px straight above gives
  // atan2(100, 0), which is 90 degrees.
  const double aim = std::atan2(-(TarY - y), TarX - x) * 180 / 3.14159265358979323846;
  Part_GodRay(std::clamp(PartAmt(50), 20, 50), aim, x, y);
  if (ParPeg* p = livePegCovering(TarX, TarY)) PopPeg(p, "", 0);
  destroy();
}

void GodLight::reflect(FieldVisitor& v) {
  v.field("TarX", TarX);
  v.field("TarY", TarY);
}

// ---- confetti ----

void Confetti::onCreate() {
  static const int tints[] = {6750207, 8454058, 16777113, 16767411, 16757683, 16757759, 12753407};
  sprite = effect_spr::confetti();
  gravity = Gravity;
  StreamIntensity = 0;
  // The range 0 to 6 covers the seven tints, so a tint added to the table needs the upper bound
  // raised too.
  blend = tints[rt().cosmeticRng().irandomRange(0, 6)];
  setTimer(kGone, 45);
}

void Confetti::onStep() {
  Part_PartStreamer(*this, x, y, PartAmt(StreamIntensity));
  friction = 5 * DefFric;
  angle += 17;
  if (ParPeg* p = livePegCovering(x, y)) {
    PopPeg(p, "Confetti", 0);
    destroy();
    // Leaving here limits a piece to one peg and keeps the floor test below from destroying it a
    // second time.
    return;
  }
  if (y > 1080) destroy();
}

void Confetti::onTimer(int n) {
  if (n == kGone) destroy();
}

// Only walls are asked for as touches. Pegs are found by the point test in onStep, so they pop
// instead of bouncing the piece.
void Confetti::touchClasses(std::vector<const ClassInfo*>& out) const { out.push_back(&ParWall::classInfo()); }

void Confetti::onTouch(const ClassInfo&, Entity& other) { rt().bounceOff(*this, other); }

void Confetti::reflect(FieldVisitor& v) { v.field("StreamIntensity", StreamIntensity); }

GLORP_REGISTER(SmExplosion)
GLORP_REGISTER(CosmoBlast)
GLORP_REGISTER(GiantCosmoBlast)
GLORP_REGISTER(Pulse)
GLORP_REGISTER(SuperPulse)
GLORP_REGISTER(GodLight)
GLORP_REGISTER(Confetti)

}  // namespace glorp
