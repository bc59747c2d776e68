/*
 * Holds back the end of a shot until nothing of it can still fire, then resets the board and works
 * out the round's result. AwaitShotSettlement creates a single waiter, whose kCheck timer polls
 * ShotPending. A quiet board leads straight to kSettle, while a forced end empties the queues
 * first and reaches kSettle through kAbort.
 */
#include "run/lvl_prep.h"

#include "board/ball.h"
#include "board/board_util.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/summons.h"
#include "items/item_parent.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"
#include "perks/par_perk.h"
#include "platform/world.h"
#include "run/abort_button.h"
#include "run/calc_win.h"
#include "run/lvl_mgmt.h"
#include "run/prepare_round.h"

namespace glorp {

namespace {

void destroySummonsAndProjectiles() {
  for (Entity* e : rt().all(ParSmn::classInfo()))
    if (e->alive()) e->destroy();
  for (Entity* e : rt().all(ParProjectile::classInfo()))
    if (e->alive()) e->destroy();
}

}  // namespace

// The queues count as well as the board, because a queued effect may have nothing on the board
// yet. One non-empty queue is enough.
bool ShotPending() {
  for (Entity* e : rt().all(ItemParent::classInfo()))
    if (!static_cast<ItemParent*>(e)->ItemQueue.empty()) return true;
  for (Entity* e : rt().all(ParPerk::classInfo()))
    if (!static_cast<ParPerk*>(e)->PerkQueue.empty()) return true;
  for (Entity* e : rt().all(EnchQueue::classInfo()))
    if (!static_cast<EnchQueue*>(e)->EnchQueueList.empty()) return true;
  return rt().exists<ParSmn>() || rt().exists<ParProjectile>() || rt().exists<ParGlorp>();
}

void AbandonShot(LvlMGMT& l) {
  GameMode = 0;
  TargetGlorp = kNoneTarget;
  PrepDelay = 0;
  FirstPeg = kNone;
  l.ForceEndRound = 0;
  l.AllowPause = 1;
  l.PotentialNum = l.TotalNum = 0;
  l.RoundTimeReal = 0;
  l.CreatedAbortBtn = false;
  l.cancelTimer(LvlMGMT::kHalfSecond);
  // PrepareRound gives these marks the same -1, so the next shot starts from the same state either
  // way.
  for (double* m : {&l.Sec1Mark, &l.Sec1andHalfMark, &l.Sec2Mark, &l.Sec2andHalfMark, &l.Sec3Mark,
                    &l.Sec3andHalfMark, &l.Sec4Mark, &l.Sec5Mark})
    *m = -1;
}

void AwaitShotSettlement() {
  if (rt().exists<LvlPrep>()) return;
  PrepDelay = 1;
  rt().create<LvlPrep>(0, 0, "GAME")->setTimer(LvlPrep::kCheck, 12);
}

void LvlPrep::onTimer(int n) {
  if (n == kCheck) {
    check();
  } else if (n == kAbort) {
    setTimer(kSettle, static_cast<int>(VerTime));
    // Left set, the flag would send the next shot's waiter down the forced path at its first
    // check.
    if (LvlMGMT* l = lvl()) l->ForceEndRound = 0;
  } else if (n == kSettle) {
    settle();
  }
}

// With VerTime at 12, a pending shot is looked at again every 12 frames, and a quiet one settles
// 12 frames after the look that found it so.
void LvlPrep::check() {
  if (AbortDelay) return;
  LvlMGMT* l = lvl();
  if (!l || l->ForceEndRound == 0) {
    if (ShotPending()) {
      PrepDelay = 1;
      setTimer(kCheck, static_cast<int>(VerTime));
    } else {
      PrepDelay = 0;
      rt().forEach<AbortRndBtn>([](AbortRndBtn& b) { b.destroy(); });
      setTimer(kSettle, static_cast<int>(VerTime));
    }
    return;
  }
  // A forced end drops whatever was still to fire.
  PrepDelay = 0;
  destroySummonsAndProjectiles();
  rt().forEach<ItemParent>([](ItemParent& item) {
    item.ItemQueue.clear();
    item.cancelTimer(ItemParent::kFire);
  });
  rt().forEach<ParPerk>([](ParPerk& perk) {
    perk.PerkQueue.clear();
    perk.cancelTimer(ParPerk::kFire);
  });
  for (Entity* e : rt().all(EnchQueue::classInfo())) static_cast<EnchQueue*>(e)->EnchQueueList.clear();
  // A released enchantment would still fire a frame later.
  rt().forEach<ParEnchant>([](ParEnchant& e) {
    e.cancelTimer(ParEnchant::kFire);
    e.cancelTimer(ParEnchant::kFireTemp);
  });
  // From here check() returns at once. The forced path takes 5 frames to kAbort and then VerTime
  // to kSettle, 17 frames by default.
  AbortDelay = true;
  setTimer(kAbort, 5);
}

void LvlPrep::settle() {
  GameMode = 0;
  // Takes the summons and projectiles that appeared during the wait since the last check.
  destroySummonsAndProjectiles();
  PrepareRound();
  CalcWinRound();
  destroy();
}

void LvlPrep::reflect(FieldVisitor& v) {
  v.field("AbortDelay", AbortDelay);
  v.field("VerTime", VerTime);
}

GLORP_REGISTER(LvlPrep)

}  // namespace glorp
