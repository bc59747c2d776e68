// Meat orbs, disease orbs and straws: the summons that fly in straight lines without
// gravity.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/ball.h"
#include "board/layout.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "item_effects/summon_art.h"
#include "item_effects/summon_classes.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Sound pitches come from the cosmetic stream, apart from rt().rng(), which sets an orb's heading.
double cosmeticPick(std::vector<double> v) { return rt().cosmeticRng().choose(v); }

void playMeat() { rt().audio().play(summon_snd::meat(), 1, false, 0.5, cosmeticPick({0.9, 1, 1.1})); }

}  // namespace

// ---- orbs ----

void Smn_MeatOrb::onCreate() {
  Super::onCreate();
  sprite = summon_spr::meatOrb();
  // orbSpeed is virtual, so a disease orb that reaches this line through Super gets 20 instead of
  // 12.
  setSpeed(orbSpeed());
  setDirection(static_cast<double>(rt().rng().irandomRange(0, 360)));
  if (ItemSfx != 0) playMeat();
}

void Smn_MeatOrb::onStep() {
  if (!rt().exists<ParGlorp>()) {
    destroy();
    return;
  }
  // The nearest overlapping peg, live or dead; its cell is what is remembered.
  ParPeg* nearest = nullptr;
  double best = 0;
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    if (!rt().overlaps(*this, *e)) continue;
    const double d = std::hypot(e->x - x, e->y - y);
    // With overlapping pegs 30 and 18 away, the one at 18 wins; on a tie the first one found
    // stays.
    if (!nearest || d < best) nearest = static_cast<ParPeg*>(e), best = d;
  }
  if (!nearest) return;
  auto* cell = static_cast<GridCell*>(rt().instanceAt(GridCell::classInfo(), nearest->x, nearest->y));
  // Pegs that stand on no cell share the number 0, so after one of them is popped the others wait
  // for the next wall bounce.
  const double n = cell ? cell->GridVal : 0;
  // When the nearest peg's cell is already listed, the frame ends here; no farther overlapping peg
  // is tried in its place.
  if (std::find(MeatOrbList.begin(), MeatOrbList.end(), n) != MeatOrbList.end()) return;
  MeatOrbList.push_back(n);
  PopPeg(nearest, "", 0);
}

void Smn_MeatOrb::touchClasses(std::vector<const ClassInfo*>& out) const { out.push_back(&ParWall::classInfo()); }

void Smn_MeatOrb::onTouch(const ClassInfo&, Entity& other) {
  rt().bounceOff(*this, other);
  // Emptying the list lets the orb pop the same cells again on its way back.
  MeatOrbList.clear();
}

void Smn_MeatOrb::onDestroy() {
  Part_Blood(*this);
  // Skipped while the sound is still playing, so several orbs ending together do not stack it.
  if (ItemSfx != 0 && !rt().audio().isPlaying(summon_snd::meat())) playMeat();
  MeatOrbList.clear();
}

void Smn_MeatOrb::reflect(FieldVisitor& v) { v.field("MeatOrbList", MeatOrbList); }

void Smn_DiseaseOrb::onCreate() {
  Super::onCreate();
  sprite = summon_spr::diseaseOrb();
}

void Smn_DiseaseOrb::onStep() {
  Super::onStep();
  // Super::onStep may have destroyed the orb, hence the check.
  if (alive()) Part_Guts(*this, 2, summon_spr::diseaseBit());
}

// ---- straw ----

void Smn_Straw::onCreate() {
  Super::onCreate();
  sprite = summon_spr::straw();
  StrawMult = 0;
  // At the spawn speed of 70 this allows 8400 pixels of flight, so a straw that misses normally
  // leaves through the edge test in onStep first.
  setTimer(kGone, 120);
}

void Smn_Straw::onStep() {
  if (x < -200 || x > kRoomW + 200 || y < -200 || y > kRoomH + 200) {
    destroy();
    return;
  }
  // One move behind the straw, which leaves the trail at its tail.
  Part_SBall(1, x - hspeed(), y - vspeed());
}

void Smn_Straw::onTimer(int n) {
  if (n == kGone) destroy();
}

void Smn_Straw::touchClasses(std::vector<const ClassInfo*>& out) const { out.push_back(&ParPeg::classInfo()); }

void Smn_Straw::onTouch(const ClassInfo&, Entity& other) {
  auto& peg = static_cast<ParPeg&>(other);
  // A straw can touch several pegs in one frame. After the first live one it is destroyed, and
  // this check makes the remaining touches do nothing.
  if (!alive() || peg.PegDead) return;
  // The bonus first, then the pop's own score.
  seams::AddNumber(peg.PegNum * StrawMult, peg.id(), "");
  PopPeg(&peg, "", 0);
  if (ItemSfx != 0) rt().audio().play(summon_snd::strawHit(), 1, false, 1, cosmeticPick({0.9, 1, 1.1}));
  Part_NewLife(*this, 20);
  destroy();
}

void Smn_Straw::reflect(FieldVisitor& v) { v.field("StrawMult", StrawMult); }

GLORP_REGISTER(Smn_MeatOrb)
GLORP_REGISTER(Smn_DiseaseOrb)
GLORP_REGISTER(Smn_Straw)

}  // namespace glorp
