/*
 * Turns hits on pegs into score, counters and the peg's next state. PopPeg is the way in: it fires
 * the peg's enchantment, lets bedrock absorb the hit, and then either counts the pop or queues it
 * behind one still in progress. A counted pop arms a timer on the peg, to step down or, at value
 * 1, to check for a cleared board. Doubling and halving go through SpawnPeg, which replaces the
 * peg with a new one that inherits its enchantment and newest waiting hit. BoardClearTxt scores
 * and animates the celebration.
 */
#include "board/pop.h"

#include <algorithm>

#include "board/board_art.h"
#include "board/board_util.h"
#include "board/layout.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/shared.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The default of -1 matters to the callers that look up a rung: SpawnPeg refuses anything below 1,
// so a missing PegSpawn entry leaves the peg as it is.
double tableAt(const std::vector<double>& t, double i, double fallback = -1) {
  int k = static_cast<int>(i);
  return k >= 0 && k < static_cast<int>(t.size()) ? t[k] : fallback;
}

}  // namespace

// All ten counters are stepped on each call, each with its own length and event, so a pop has to
// come through here exactly once.
void StepPopCounters(LvlMGMT& l) {
  stepCyclic(l.Pegs1, 1, ev::PegPop);
  stepCyclic(l.Pegs2, 2, ev::Popped2);
  stepCyclic(l.Pegs3, 3, ev::Popped3);
  stepCyclic(l.Pegs5, 5, ev::Popped5);
  stepCyclic(l.Pegs8, 8, ev::Popped8);
  stepCyclic(l.Pegs10, 10, ev::Popped10);
  stepCyclic(l.Pegs12, 12, ev::Popped12);
  stepCyclic(l.Pegs15, 15, ev::Popped15);
  stepCyclic(l.Pegs20, 20, ev::Popped20);
  stepCyclic(l.Pegs30, 30, ev::Popped30);
}

namespace {

void doubleCounters(LvlMGMT& l) {
  stepCyclic(l.PegDouble1, 1, ev::PegDoubled);
  stepCyclic(l.PegDouble2, 2, ev::PegDouble2);
  stepCyclic(l.PegDouble3, 3, ev::PegDouble3);
  stepCyclic(l.PegDouble4, 4, ev::PegDouble4);
  stepCyclic(l.PegDouble5, 5, ev::PegDouble5);
}

}  // namespace

void StepDoubleCounters(LvlMGMT& l) { doubleCounters(l); }

void StepHalveCounters(LvlMGMT& l) {
  stepCyclic(l.PegHalve1, 1, ev::PegHalved);
  stepCyclic(l.PegHalve2, 2, ev::PegHalve2);
  stepCyclic(l.PegHalve3, 3, ev::PegHalve3);
  stepCyclic(l.PegHalve4, 4, ev::PegHalve4);
  stepCyclic(l.PegHalve5, 5, ev::PegHalve5);
  stepCyclic(l.PegHalve10, 10, ev::PegHalve10);
}

namespace {

void firstPopEvents(LvlMGMT& l) {
  // Relies on PegsHit having been raised already: the shot's first counted pop sees 1 here, not 0.
  if (l.PegsHit == 1) {
    seams::GameEv(ev::FirstPop);
    seams::GameEv(ev::FirstPopPerk);
  }
}

double highestLivePeg() {
  double best = 0;
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    auto* p = static_cast<ParPeg*>(e);
    // A peg of value 1 that was popped stays on the board as a dead entity, so alive() alone isn't
    // enough to leave it out. With no live peg the result is 0.
    if (p->alive() && p->active() && !p->PegDead) best = std::max(best, p->PegNum);
  }
  return best;
}

// Steps 1 to 11 of a counted pop; the replay order differs a little.
void countedPop(LvlMGMT& l, ParPeg& peg, const HitSource& source, bool replay, bool negative) {
  l.PegsHit += 1;
  l.CounterPegsPop += 1;
  // Only the first counted pop while FirstPeg is kNone is recorded. Its value, rung and cell are
  // copied now because the peg itself is soon replaced; a peg without a cell records -1.
  if (FirstPeg == kNone) {
    FirstPeg = peg.id();
    l.Initial_FirstPegNum = peg.PegNum;
    l.Initial_FirstPegId = peg.MyPegID;
    GridCell* c = peg.cell();
    l.Initial_FirstPegGCell = c ? c->GridVal : -1;
  }
  if (replay) {
    firstPopEvents(l);
    StepPopCounters(l);
  } else {
    StepPopCounters(l);
    firstPopEvents(l);
  }
  const bool one = peg.PegNum == 1;
  if (one) {
    seams::GameEv(ev::PegFullPop);
    l.CounterPegsFullPops += 1;
    peg.PegDead = true;
  }
  // The thresholds are independent: a peg of 256 raises both events.
  if (peg.PegNum >= 8) seams::GameEv(ev::Pop8Plus);
  if (peg.PegNum >= 256) seams::GameEv(ev::Pop256Plus);
  if (!replay && peg.PegNum == highestLivePeg()) seams::GameEv(ev::HighestPop);

  SoundId snd = source == "Eggsac" ? board_snd::eggsacBounce() : board_snd::pegHit();
  rt().audio().play(snd, 1, false, 1, hitPitch(l.PegsHit));

  // Under a negative enchantment a peg of 8 passes -8. The peg's id goes along with the value, so
  // this comes before any replacement.
  seams::AddNumber(negative ? -peg.PegNum : peg.PegNum, peg.id(), source);

  peg.FiredAnim = true;
  // From now on further direct hits on this peg are queued by PopPeg instead of being counted.
  peg.Fired = true;
  if (!one) {
    peg.armIfIdle(ParPeg::kStepDown, 3);
    return;
  }
  GridCell* c = peg.cell();
  if (auto* ench = rt().find<ParEnchantRecord>(peg.MyEnchInst)) {
    if (c) c->RespawnEnch = 0;
    // Set before destroy(), so that the flag is already in place for whatever the destruction
    // runs.
    ench->ForceDestroy = 1;
    ench->destroy();
  }
  removePegNumber(peg);
  if (c) c->TempDead = true;
  // The dead peg isn't destroyed here, so it can still run its own check. The controller arms one
  // for the same delay, and BoardClearCheck counts the clear once however many find it.
  peg.armIfIdle(ParPeg::kClearCheck, 4);
  l.setTimer(LvlMGMT::kClearCheck, 4);
}

}  // namespace

// Pitch climbs 0.3 per hit up to 4: five hits give 1.5, and from the fourteenth (4.2) on it stays
// at 4.
double hitPitch(double pegsHit) { return std::clamp(pegsHit * 0.3, 0.0, 4.0); }

void PopPeg(Id peg, const HitSource& source, int fromQueue) {
  // An id that no longer belongs to a peg gives nullptr, which the other overload ignores.
  PopPeg(rt().find<ParPeg>(peg), source, fromQueue);
}

void PopPeg(ParPeg* peg, const HitSource& source, int fromQueue) {
  LvlMGMT* l = lvl();
  if (GameMode != 1 || !peg || !peg->alive() || !l) return;

  // The trigger comes before the hit is judged, so a hit that ends up absorbed or queued fires it
  // as well.
  auto* ench = rt().find<ParEnchantRecord>(peg->MyEnchInst);
  if (peg->MyEnchInst != kNone && ench) seams::TriggerEnchant(ench->MyEnchantID, *ench, *peg);

  // Looked up again because the trigger may have removed the record or bound another one to the
  // peg.
  ench = rt().find<ParEnchantRecord>(peg->MyEnchInst);
  if (ench && ench->MyEnchantID == kEnchBedrock) {
    Part_Bedrock(*ench, PartAmt(8));
    // Its armour is its own firings; bound at rung 1 it only ever queues copies, so there
    // it counts the hits it took instead, or it could never break.
    const double armour = ench->EnchLife == 1 ? std::max(ench->EnchTrigCount, ench->BedrockHits) : ench->EnchTrigCount;
    if (armour < 2) {
      // Absorbed: nothing is counted, scored or queued; the rock only cracks.
      ench->BedrockHits += 1;
      if (armour == 0) {
        if (!rt().exists(ench->MyBRCrack))
          if (Entity* crack = createNamedAtDepth(named::BedrockCrack, ench->x, ench->y, ench->depth() - 1))
            ench->MyBRCrack = crack->id();
      } else if (Entity* crack = rt().find(ench->MyBRCrack); crack && isNamed(*crack, named::BedrockCrack)) {
        crack->imageIndex = 1;
      }
      return;
    }
    // The breaking hit isn't used up: after the rock is gone it goes on below and is counted or
    // queued like any other.
    if (GridCell* c = peg->cell()) c->RespawnEnch = 0;
    if (Entity* crack = rt().find(ench->MyBRCrack)) crack->destroy();
    ench->ForceDestroy = 1;
    ench->destroy();
    rt().audio().play(board_snd::crunch(), 1, false);
    peg->MyEnchInst = kNone;
    peg->sprite = board_spr::peg();
    peg->visible = true;
  }
  // The record may just have been destroyed, so the old pointer can't be used; after a break
  // MyEnchInst is kNone and the pop isn't negative.
  ench = rt().find<ParEnchantRecord>(peg->MyEnchInst);
  const bool negative = ench && ench->MyEnchantID == kEnchNegative;

  // A replayed hit is counted without looking at Fired, so it can't land back in the queue it came
  // from.
  if (fromQueue == 1) {
    countedPop(*l, *peg, source, true, negative);
  } else if (!peg->Fired) {
    countedPop(*l, *peg, source, false, negative);
  } else {
    peg->PopQueue.push_back(source);
  }
}

void SpawnPeg(int mode, ParPeg* peg, int newRung) {
  LvlMGMT* l = lvl();
  if (!peg || !peg->alive() || !l || newRung < 1 || newRung >= static_cast<int>(l->PegObj.size())) return;
  const ClassInfo* cls = tableClass(l->PegObj[newRung]);
  if (!cls) return;
  GridCell* c = peg->cell();
  if (mode == 0 && c) {
    // Mode 0 is a lasting change, so the model is updated too, and before the creation, since the
    // cell may refuse a peg the model doesn't have. Mode 1 leaves the model alone.
    int n = static_cast<int>(c->GridVal);
    if (n >= 1 && n < static_cast<int>(l->Grid.size())) l->Grid[n] = newRung;
  }
  Entity* e = rt().create(*cls, peg->x, peg->y, "LevelEnt1");
  // The cell may refuse the newcomer (empty in the model, or its peg died): the old stays.
  if (!e || !e->alive()) return;
  auto* np = e->as<ParPeg>();
  if (!np) return;
  np->MyPegID = newRung;
  GridCell* near = static_cast<GridCell*>(rt().nearest(GridCell::classInfo(), peg->x, peg->y));
  if (near) {
    np->PegCoordX = near->CellCoordX;
    np->PegCoordY = near->CellCoordY;
  }
  np->PegNum = tableAt(l->BaseNum, newRung, 0);
  if (tableAt(l->PegDep, newRung, 1) == 0) np->setLayer("LevelEnt2");
  // The enchantment is handed over by id, so both pegs refer to one record until the old peg is
  // destroyed at the end.
  np->MyEnchInst = peg->MyEnchInst;
  if (mode == 1) {
    np->ImTemporary = 1;
    np->sprite = board_spr::pegFlash();
    np->setTimer(ParPeg::kFlashEnd, 2);
    // Only the newest waiting hit carries over.
    if (!peg->PopQueue.empty()) np->PopQueue.push_back(peg->PopQueue.back());
    np->setTimer(ParPeg::kPopQueued, 3);
  } else {
    np->ImTemporary = 0;
    np->sprite = board_spr::peg();
  }
  // The old peg goes last because its position, enchantment and queue are read above.
  peg->PopQueue.clear();
  removePegNumber(*peg);
  peg->destroy();
}

void DoublePeg(ParPeg* peg) {
  LvlMGMT* l = lvl();
  if (!peg || !peg->alive() || peg->PegDead || !l) return;
  int rung = static_cast<int>(peg->MyPegID);
  if (rung <= 110) {
    Part_PegDouble(*peg, PartAmt(24));
    // Has to happen before SpawnPeg, which destroys the peg this id is read from.
    if (auto* ench = rt().find<ParEnchantRecord>(peg->MyEnchInst)) ench->EnchLife += 1;
    // PegSpawn is read one entry past the rung wanted: from rung 5, entry 7 is for rung 6, and
    // halving reads entry 5 for rung 4.
    SpawnPeg(1, peg, static_cast<int>(tableAt(l->PegSpawn, rung + 2)));
  } else {
    Part_PegMax(*peg, PartAmt(24));
  }
  // A peg at the top rung stays unchanged but still counts as doubled.
  l->CounterPegsDub += 1;
  doubleCounters(*l);
}

void DoubleDoublePeg(ParPeg* peg) {
  LvlMGMT* l = lvl();
  if (!peg || !peg->alive() || peg->PegDead || !l) return;
  // The counters step twice whatever the rung, while CounterPegsDub rises by 2 only when two rungs
  // are free above.
  doubleCounters(*l);
  doubleCounters(*l);
  int rung = static_cast<int>(peg->MyPegID);
  if (rung <= 110) {
    if (auto* ench = rt().find<ParEnchantRecord>(peg->MyEnchInst)) ench->EnchLife += 1;
    Part_PegDouble(*peg, PartAmt(24));
    // Rung 110 only has one rung left above it.
    int up = rung <= 109 ? 3 : 2;
    l->CounterPegsDub += rung <= 109 ? 2 : 1;
    SpawnPeg(1, peg, static_cast<int>(tableAt(l->PegSpawn, rung + up)));
  } else {
    Part_PegMax(*peg, PartAmt(24));
    l->CounterPegsDub += 1;
  }
}

void HalvePeg(ParPeg* peg) {
  LvlMGMT* l = lvl();
  if (!peg || !peg->alive() || peg->PegDead || !l) return;
  int rung = static_cast<int>(peg->MyPegID);
  Part_PegHalve(*peg, PartAmt(24));
  // Every one-rung change moves the life by one, from rung 2 to 1 as well, so a last-pop
  // kind still fires at the killing pop. At rung 1 the peg stays where it is.
  if (rung >= 2)
    if (auto* ench = rt().find<ParEnchantRecord>(peg->MyEnchInst)) ench->EnchLife -= 1;
  if (rung >= 3) {
    SpawnPeg(1, peg, static_cast<int>(tableAt(l->PegSpawn, rung)));
  } else {
    // Value 2 and value 1 both come back as a fresh peg of value 1.
    SpawnPeg(1, peg, 1);
  }
  l->CounterPegsHaf += 1;
  StepHalveCounters(*l);
}

// ---- the board-clear celebration ----

namespace {

BlankObj* carrier(double x, double y, double depth) {
  auto* b = rt().createAtDepth<BlankObj>(x, y, depth);
  // The object is just an anchor for particles and removes itself through its timer, so callers
  // needn't keep or destroy it.
  b->setTimer(BlankObj::kGone, 3);
  return b;
}

}  // namespace

void BoardClearTxt::onCreate() {
  sprite = board_spr::boardClear();
  imageSpeed = 0;
  imageIndex = Localization;  // the words in the player's language
  xscale = yscale = 0;
  alpha = 0;
  BCFireworkAmt = 3;
  FX_MultiplyScore(*this);
  // The bonus is paid when the text is created, not when its animation ends, and belongs to no
  // peg.
  if (LvlMGMT* l = lvl()) seams::AddNumber(l->PotentialNum, kNone, "");
  double below = depth() + 1;
  Part_StreamerCol(carrier(x - 100, y, below)->x, y, 10, 3, 65280, 15, 15);
  Part_StreamerCol(carrier(x + 100, y, below)->x, y, 10, 3, 65280, 15, 15);
  Part_BigFireworksCol(*carrier(x, y, below), 40, 16711935);
}

void BoardClearTxt::onStep() {
  // Growth waits until the text is visible. Scale reaches 1 on the seventh step (7 x 0.15,
  // capped), and alpha takes about ten.
  if (visible && alpha <= 0.9) {
    xscale = std::min(1.0, xscale + 0.15);
    yscale = std::min(1.0, yscale + 0.15);
    alpha += 0.1;
  }
}

void BoardClearTxt::onTimer(int n) {
  if (n == kGone) {
    destroy();
  } else if (n == kFireworks) {
    rt().audio().play(board_snd::boardClear(), 1, false, 0.4);
    for (double dx : {-100.0, 100.0}) Part_ColFireworks(*carrier(x + dx, y, depth() + 1), 30, 65535);
    BCFireworkAmt -= 1;
    // Starting from 3, the timer is set again after the first and second burst, 10 frames apart,
    // and not after the third.
    if (BCFireworkAmt > 0) setTimer(kFireworks, 10);
  }
}

void BoardClearTxt::onDestroy() {
  ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  // The closing fireworks are left out when another sequence or prompt is already up.
  if (im && (im->InItemSeq || im->InBMSeq)) return;
  if (existsNamed(named::GiftMGMT) || existsNamed(named::EventPrompt)) return;
  for (const ClassName* busy : {&named::ClawMachineMGMT, &named::BMLock})
    if (existsNamed(*busy)) return;
  for (double dx : {-100.0, 0.0, 100.0})
    Part_ColFireworks(*carrier(x + dx, y, depth() - 1), PartAmt(20), 65535);
}

void BoardClearTxt::reflect(FieldVisitor& v) { v.field("BCFireworkAmt", BCFireworkAmt); }

GLORP_REGISTER(BoardClearTxt)

}  // namespace glorp
