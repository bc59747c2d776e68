/*
 * Gives pegs their life on the board: a new peg stays if its cell in the model accepts it, then
 * shows its sprite and number and reacts to hits through timers. PopPeg marks a peg Fired and arms
 * kStepDown or kClearCheck; the timer code here then swaps the peg through SpawnPeg, replays a
 * waiting hit or looks for a cleared board. BoardClearCheck ends the balls, summons and
 * projectiles of a cleared shot and puts up the celebration text.
 */
#include "board/peg.h"

#include <cmath>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/board_util.h"
#include "board/layout.h"
#include "board/pop.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/summons.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The index is truncated toward zero, so 4.9 reads entry 4; an index outside the table yields the
// fallback, which defaults to 0 here but to -1 in pop.cpp.
double tableAt(const std::vector<double>& t, double i, double fallback = 0) {
  int k = static_cast<int>(i);
  return k >= 0 && k < static_cast<int>(t.size()) ? t[k] : fallback;
}

int pegColour(double rung) {
  LvlMGMT* l = lvl();
  return l ? static_cast<int>(tableAt(l->PegColor, rung, kWhite)) : kWhite;
}

}  // namespace

// ---- AnyPeg and walls ----

void AnyPeg::onCreate() { MyPegID = 0; }

void AnyPeg::reflect(FieldVisitor& v) {
  v.field("MyPegID", MyPegID);
  v.field("PegDead", PegDead);
}

void ParWall::onCreate() {
  MyPegID = 0;
  PegDead = true;
  solid = true;
  imageSpeed = 0;
}

void KillZone::onCreate() {
  sprite = board_spr::killZone();
  imageSpeed = 0;
}

// ---- ParPeg ----

GridCell* ParPeg::cell() const {
  return static_cast<GridCell*>(rt().instanceAt(GridCell::classInfo(), x, y));
}

void ParPeg::onCreate() {
  MyPegID = 0;
  PegDead = false;
  PegNum = 0;
  PegCoordX = PegCoordY = 0;
  Fired = FiredAnim = false;
  ImTemporary = 0;
  FallingAnim = false;
  MyFakPg = kNone;
  MyEnchInst = kNone;
  PopQueue.clear();
  MyNumberObj = kNone;

  // A cell that is empty in the model, or whose peg died this shot, takes no peg.
  GridCell* c = cell();
  LvlMGMT* l = lvl();
  // Without a cell n is -1, and the range test stands before Grid[n] so the model is not read out
  // of bounds. The destroy happens during creation, which is why SpawnPeg tests alive() on its
  // newcomer.
  int n = c ? static_cast<int>(c->GridVal) : -1;
  if (!c || !l || n < 0 || n >= static_cast<int>(l->Grid.size()) || l->Grid[n] == -1 || c->TempDead) {
    destroy();
    return;
  }
  // This is the value of the rung in the model. SpawnPeg overwrites it after creation, because a
  // temporary peg can stand on another rung than its cell's entry.
  PegNum = tableAt(l->BaseNum, l->Grid[n]);

  sprite = board_spr::peg();
  blend = pegColour(MyPegID);
  imageSpeed = 0;
  solid = true;
}

void ParPeg::onTimer(int n) {
  LvlMGMT* l = lvl();
  switch (n) {
    case kHitAnimEnd:
      FiredAnim = false;
      break;
    case kStepDown:
      stepDown();
      break;
    case kFlashEnd:
      sprite = board_spr::peg();
      if (l) imageIndex = tableAt(l->PegImgId, MyPegID);
      break;
    case kFallIn:
      fallIn();
      break;
    case kPopQueued:
      if (!PopQueue.empty()) {
        // The hit is copied out and removed before the replay, so PopPeg sees a queue that no
        // longer holds it. The 1 makes the pop count even if the peg is already Fired.
        HitSource src = PopQueue.front();
        PopQueue.erase(PopQueue.begin());
        PopPeg(this, src, 1);
      }
      break;
    case kClearCheck:
      BoardClearCheck();
      break;
    default:
      break;
  }
}

void ParPeg::stepDown() {
  LvlMGMT* l = lvl();
  if (!l) return;
  auto* ench = rt().find<ParEnchantRecord>(MyEnchInst);
  if (ench) {
    ench->EnchLife -= 1;
    if (ench->MyEnchantID == kEnchHusk) {
      // A husk peg dies at its first step down instead of coming back lower.
      seams::GameEv(ev::PegFullPop);
      l->CounterPegsFullPops += 1;
      PegDead = true;
      GridCell* c = cell();
      if (c) c->RespawnEnch = 0;
      ench->ForceDestroy = 1;
      ench->destroy();
      rt().audio().play(board_snd::crunch(), 1, false);
      removePegNumber(*this);
      // While TempDead is set, ParPeg::onCreate refuses a newcomer on this cell, so the peg stays
      // gone although the model still lists it.
      if (c) c->TempDead = true;
      armIfIdle(kClearCheck, 4);
      return;
    }
  }
  int below = static_cast<int>(tableAt(l->PegSpawn, MyPegID, -1));
  if (below >= 1) SpawnPeg(1, this, below);
}

void ParPeg::fallIn() {
  visible = false;
  if (!FallingAnim || rt().exists(MyFakPg)) return;
  LvlMGMT* l = lvl();
  double startY = static_cast<double>(rt().cosmeticRng().irandomRange(-512, -64));
  auto* fake = rt().createAtDepth<FakePeg_Restock>(x, startY, depth() - 1);
  fake->sprite = sprite;
  fake->imageIndex = imageIndex;
  fake->imageSpeed = 0;
  fake->blend = pegColour(MyPegID);
  fake->FakeNum = PegNum;
  fake->TarY = y;
  fake->FakePegPar = id();
  double frames = static_cast<double>(rt().cosmeticRng().irandomRange(23, 27));
  // Speed is distance over time: a start at -200, a target at 400 and 25 frames give 600 / 25 = 24
  // per frame before the restock bonus. Higher starts therefore fall faster, not longer.
  fake->FallSpd = (fake->TarY - startY) / frames * (l ? l->BonusRestockSpd : 1);
  MyFakPg = fake->id();
}

void ParPeg::reflect(FieldVisitor& v) {
  AnyPeg::reflect(v);
  v.field("PegNum", PegNum);
  v.field("PegCoordX", PegCoordX);
  v.field("PegCoordY", PegCoordY);
  v.field("Fired", Fired);
  v.field("FiredAnim", FiredAnim);
  v.field("ImTemporary", ImTemporary);
  v.field("FallingAnim", FallingAnim);
  // The ids go through int copies and are written back, so a visitor that changes a field also
  // changes the member.
  int fak = MyFakPg, ench = MyEnchInst, num = MyNumberObj;
  v.field("MyFakPg", fak);
  v.field("MyEnchInst", ench);
  v.field("MyNumberObj", num);
  MyFakPg = fak;
  MyEnchInst = ench;
  MyNumberObj = num;
}

// ---- Peg ----

void Peg::onStep() {
  // A fired peg turns non-solid and vanishes on the first step that finds FiredAnim set. The
  // return keeps the code below from making it solid or visible again while it waits for its step
  // down.
  if (Fired) {
    if (FiredAnim) {
      solid = false;
      Part_SmokeExplosion(*this, PartAmt(15));
      visible = false;
      FiredAnim = false;
    }
    return;
  }
  solid = true;
  LvlMGMT* l = lvl();
  // A peg waiting for its faller shows nothing yet, number included: the faller brings it.
  if (MyFakPg == kNone && !(FallingAnim && timerRunning(kFallIn))) {
    visible = true;
    blend = pegColour(MyPegID);
    // Checking the spot as well as the peg's own id keeps two numbers from stacking, so code that
    // replaces a peg must remove the old number.
    if (!rt().exists(MyNumberObj) && !rt().instanceAt(PegNumber::classInfo(), x, y))
      CreatePegNum(*this, static_cast<int>(MyPegID));
  }
  if (timerRunning(kFlashEnd)) return;
  if (MyEnchInst != kNone) {
    // The enchantment's own image stands in for the peg, except while a bolt flies in.
    if (rt().exists(MyEnchInst) && !existsNamed(named::EnchanterBolt)) visible = false;
  } else if (l) {
    sprite = board_spr::peg();
  }
}

void removePegNumber(ParPeg& p) {
  if (Entity* num = rt().find(p.MyNumberObj)) num->destroy();
  p.MyNumberObj = kNone;
}

// ---- board-clear check ----

void BoardClearCheck() {
  LvlMGMT* l = lvl();
  if (!l) return;
  // Read before the flag is set below: a repeated check on a board that is still cleared finds 1
  // here and does not raise BoardClears again.
  bool alreadyCounted = l->BoardClear != 0;
  l->BoardClear = l->BoardClearUncon = 1;
  // A board with no peg at all is between rebuilds, not cleared.
  bool anyPeg = false;
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    if (!e->alive() || !e->active()) continue;
    anyPeg = true;
    if (!static_cast<ParPeg*>(e)->PegDead) {
      l->BoardClear = l->BoardClearUncon = 0;
      break;
    }
  }
  if (!anyPeg) l->BoardClear = l->BoardClearUncon = 0;
  if (l->BoardClear == 0) return;

  l->ForceEndRound = 1;
  auto balls = rt().all(ParGlorp::classInfo());
  if (!balls.empty()) {
    for (Entity* e : balls) {
      if (!e->alive()) continue;
      auto* b = static_cast<ParGlorp*>(e);
      Part_ColFireworks(*b, PartAmt(20), 65535);
      rt().audio().play(board_snd::giftFireworks(), 1, false, 1, 1.3);
      b->ForceKillGlorp = 1;
      b->destroy();
    }
  } else {
    seams::AwaitShotSettlement();
  }
  for (Entity* e : rt().all(ParSmn::classInfo())) {
    if (!e->alive()) continue;
    Part_ColFireworks(*e, PartAmt(20), 65535);
    if (!rt().audio().isPlaying(board_snd::giftFireworks()))
      rt().audio().play(board_snd::giftFireworks(), 1, false, 1, 1.3);
    e->destroy();
  }
  for (Entity* e : rt().all(ParProjectile::classInfo()))
    if (e->alive()) e->destroy();

  if (!alreadyCounted) l->BoardClears += 1;
  // BoardClearTxt awards score when it is created, so a second text must not appear while the
  // first is still up.
  if (!rt().exists<BoardClearTxt>()) {
    auto* txt = rt().createAtDepth<BoardClearTxt>(960, 630, World::layerDepthOf("Prompts") - 1);
    txt->setTimer(BoardClearTxt::kGone, 160);
    txt->setTimer(BoardClearTxt::kFireworks, 15);
  }
}

GLORP_REGISTER_ABSTRACT(AnyPeg)
GLORP_REGISTER_ABSTRACT(ParPeg)
GLORP_REGISTER(Peg)
GLORP_REGISTER(ParWall)
GLORP_REGISTER(KillZone)

}  // namespace glorp
