/*
 * Most of these entities arm a timer in onCreate and act in onTimer, so a creator can still set
 * direction or speed on a new one before it aims. The beam and the snot shots turn their direction
 * into grid cells with LineScan, then into live pegs with livePegOnCell. Shocks look under their
 * own point, and the finger queries pegs straight below it. Scores go through seams::AddNumber and
 * pops through PopPeg; wherever a pop can disturb what is still to be handled, ids are kept
 * instead of pointers.
 */
#include "item_effects/beams.h"

#include <algorithm>
#include <cmath>

#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/shared.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "item_effects/effect_art.h"
#include "item_effects/effect_steps.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The live peg covering the cell's centre.
ParPeg* livePegOnCell(const GridCell& c) {
  auto* p = static_cast<ParPeg*>(rt().instanceAt(ParPeg::classInfo(), c.x, c.y));
  return p && !p->PegDead ? p : nullptr;
}

// The rung is truncated to an index into BaseNum. With no level manager, or outside the table, the
// result is 0, which the beam's minimum still turns into 1.
double baseValue(double rung) {
  LvlMGMT* l = lvl();
  int k = static_cast<int>(rung);
  return l && k >= 0 && k < static_cast<int>(l->BaseNum.size()) ? l->BaseNum[k] : 0;
}

bool negativePeg(const ParPeg& p) {
  auto* e = rt().find<ParEnchantRecord>(p.MyEnchInst);
  return e && e->MyEnchantID == kEnchNegative;
}

// At least 20 particles whatever the particle level, at most 50.
int heldCount() { return std::clamp(PartAmt(50), 20, 50); }

}  // namespace

std::vector<GridCell*> LineScan(double x, double y, double direction) {
  const double rad = direction * kPi / 180;
  std::vector<GridCell*> out;
  // y grows downwards, so the sine is subtracted: direction 90 from (x, y) ends at (x, y - 2000),
  // straight up.
  for (Entity* e : rt().onLine(GridCell::classInfo(), x, y, x + 2000 * std::cos(rad), y - 2000 * std::sin(rad)))
    out.push_back(static_cast<GridCell*>(e));
  return out;
}

// ---- beams ----

void ElectronBeam::onCreate() { setTimer(kFire, 1); }

void ElectronBeam::onTimer(int n) {
  if (n != kFire) return;
  if (hyper())
    Part_HBeam(100, direction(), x, y);
  else
    Part_EBeam(100, direction(), x, y);
  // Both kinds add these 50, so the plain beam emits 150 electron particles and the hyper beam 50
  // on top of its own 100.
  Part_EBeam(50, direction(), x, y);
  for (GridCell* c : LineScan(x, y, direction())) {
    ParPeg* p = livePegOnCell(*c);
    if (!p) continue;
    // A base value of 10 gives 5 at factor 0.5 and 11 at the hyper beam's 1.1; a base value of 1
    // gives 0.5, raised to 1.
    double amount = std::max(1.0, factor() * baseValue(p->MyPegID));
    if (negativePeg(*p)) amount = std::min(-amount, -1.0);
    seams::AddNumber(amount, p->id(), "");
    ItemSound(effect_snd::snap(), 0.6, {hyper() ? 0.6 : 1.1});
    Part_Impact(PartAmt(15), p->x, p->y);
    auto* flash = rt().createAtDepth<BlankObj>(p->x, p->y, p->depth() - 1);
    flash->sprite = effect_spr::beamHit();
    flash->setTimer(BlankObj::kGone, 6);
  }
  destroy();
}

// ---- snot shot and rocket ----

void SnotShot::onCreate() {
  sprite = effect_spr::snotShot();
  setTimer(kFire, 1);
}

void SnotShot::onTimer(int n) {
  if (n != kFire) return;
  angle = direction();
  Part_Snot(heldCount(), direction(), x, y);
  // The whole line is scanned before the first pop, so an early pop cannot change which pegs are
  // hit, and an id stays usable where a pointer might not.
  std::vector<Id> pegs;
  for (GridCell* c : LineScan(x, y, direction()))
    if (ParPeg* p = livePegOnCell(*c)) pegs.push_back(p->id());
  for (Id id : pegs) PopPeg(id, "", 0);
  destroy();
}

void SnotRocket::onCreate() {
  sprite = effect_spr::snotRocket();
  SnotList.clear();
  setTimer(kAim, 1);
}

void SnotRocket::onTimer(int n) {
  switch (n) {
    case kAim:
      angle = direction();
      Part_SnotRocket(heldCount(), direction(), x, y);
      // Cells are kept rather than pegs, so the second pass also hits a peg that has since taken
      // the place of a popped one.
      for (GridCell* c : LineScan(x, y, direction())) SnotList.push_back(c->id());
      if (SnotList.empty())
        destroy();
      else
        setTimer(kFirstPass, 1);
      break;
    case kFirstPass:
      popPass();
      setTimer(kSecondPass, 1);
      break;
    case kSecondPass:
      popPass();
      destroy();
      break;
    default:
      break;
  }
}

void SnotRocket::popPass() {
  // Pegs first, then pops: a pop may replace a peg on a later cell of the list.
  std::vector<Id> pegs;
  // The list holds ids as doubles, hence the cast back; a cell that no longer exists is skipped.
  for (double cell : SnotList)
    if (auto* c = rt().find<GridCell>(static_cast<Id>(cell)))
      if (ParPeg* p = livePegOnCell(*c)) pegs.push_back(p->id());
  for (Id id : pegs) PopPeg(id, "", 0);
}

void SnotRocket::reflect(FieldVisitor& v) { v.field("SnotList", SnotList); }

// ---- shocks ----

void Shock::onCreate() {
  sprite = highVoltage() ? effect_spr::hvShock() : effect_spr::shock();
  imageSpeed = 1;
}

void Shock::onTimer(int n) {
  if (n == kGone) {
    destroy();
    return;
  }
  if (n != kStrike) return;
  if (ParPeg* p = LivePegAt(x, y)) {
    // The id is read before the first pop, after which p must not be used.
    const Id id = p->id();
    PopPeg(p, "Shock", 0);
    // The second hit finds the peg just hit, so it waits in the peg's queue.
    if (highVoltage()) PopPeg(id, "Shock", 0);
  }
  setTimer(kGone, 1);
}

void HVShock::onDestroy() {
  rt().createAtDepth<HVShockDecay>(x, y, depth() - 1);
}

void HVShockDecay::onCreate() {
  sprite = effect_spr::hvShockDecay();
  setTimer(kGone, 18);
}

// From full opacity, 18 steps of 1/18 reach 0 just as kGone falls due; the max stops rounding from
// taking alpha below 0.
void HVShockDecay::onStep() { alpha = std::max(0.0, alpha - 1.0 / 18); }

void HVShockDecay::onTimer(int n) {
  if (n == kGone) destroy();
}

// ---- the falling finger ----

void HairyFingoreProj::onCreate() {
  sprite = effect_spr::finger();
  alpha = 0;
  setTimer(kFadeIn, 30);
  setTimer(kGone, 50);
  std::vector<Id> pegs;
  for (Entity* e : rt().onLine(ParPeg::classInfo(), x, y, x, y + 1000)) pegs.push_back(e->id());
  for (Id id : pegs)
    if (auto* p = rt().find<ParPeg>(id); p && !p->PegDead) seams::AddNumber(-p->PegNum, p->id(), "");
}

void HairyFingoreProj::onStep() {
  // Four steps of 0.25 make it opaque; once kFadeIn ends at frame 30, twenty steps of 0.05 bring
  // it back to 0 by frame 50.
  alpha = timerRunning(kFadeIn) ? alpha + 0.25 : alpha - 0.05;
  // Without the clamp, alpha would climb to about 7.5 during the fade-in and the finger would
  // never fade before it goes.
  alpha = std::clamp(alpha, 0.0, 1.0);
}

void HairyFingoreProj::onTimer(int n) {
  if (n == kGone) destroy();
}

// ---- the mark line ----

void MarkFxLine::onStep() {
  if (!rt().find(ParMarkFx)) destroy();
}

void MarkFxLine::onDraw() {
  Entity* mark = rt().find(ParMarkFx);
  if (!mark) return;
  Gfx& g = rt().gfx();
  g.setAlpha(mark->alpha);
  if (ColorMode == 1)
    g.lineColour(x, y, TarX, TarY, 4, 65535, 16711935);
  else
    g.lineColour(x, y, TarX, TarY, 2, 16732954, 65280);
  // Opacity is state of the shared Gfx, so it is put back to 1 for whatever draws next.
  g.setAlpha(1);
}

void MarkFxLine::reflect(FieldVisitor& v) {
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("ParMarkFx", ParMarkFx);
  v.field("ColorMode", ColorMode);
}

GLORP_REGISTER(ElectronBeam)
GLORP_REGISTER(HyperBeam)
GLORP_REGISTER(SnotShot)
GLORP_REGISTER(SnotRocket)
GLORP_REGISTER(Shock)
GLORP_REGISTER(HVShock)
GLORP_REGISTER(HVShockDecay)
GLORP_REGISTER(HairyFingoreProj)
GLORP_REGISTER(MarkFxLine)

}  // namespace glorp
