/*
 * Carries the run from a won round into the next, through one entry for ordinary merge passes and
 * one for the skipped restock sequence. Both wait until no other animation peg is in flight,
 * handing themselves to a ContinuationWait if need be. They then arm the venue where the timeline
 * calls for one and run shared closing steps in slightly different orders. The venue timer has to
 * be set before those steps, because the last-shot warning and the goal calculation both read it.
 */
#include "run/continuation.h"

#include "board/board_util.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "items/game_events.h"
#include "modes/beat_challenge.h"
#include "modes/run_modifiers.h"
#include "modes/trials_run.h"
#include "modes/dwarf_rounds.h"
#include "modes/supervisors.h"
#include "perks/enchant_queue.h"
#include "perks/event_mgmt.h"
#include "perks/gift_events.h"
#include "perks/gift_screen.h"
#include "persistence/autosave.h"
#include "platform/world.h"
#include "presentation/backdrops.h"
#include "presentation/game_over.h"
#include "presentation/game_win.h"
#include "presentation/run_screens.h"
#include "run/lvl_mgmt.h"
#include "run/round_goals.h"
#include "shop/venue_open.h"

namespace glorp {

namespace cd = continuation_detail;

namespace {

// RGCalc works out the goal one frame after it is created. A delay of 1 opens the venue in that
// same frame, while 2 under SV11Manager opens it the frame after.
int venueDelay() { return rt().exists<SV11Manager>() ? 2 : 1; }

bool shopKindRound() { return timelineIsShop(timelineCode(CurrentRnd)) == 1; }

// Another animation peg than the one whose destruction is running.
bool hasOtherFlights() {
  int living = 0;
  for (Entity* e : rt().all(FakePegPar::classInfo()))
    if (e->alive()) ++living;
  return living > 0;
}

void deferContinuation(bool afterMerges) {
  // One waiter is enough: while one is alive a further request changes nothing, and the
  // AfterMerges of the first stands.
  for (Entity* e : rt().all(ContinuationWait::classInfo()))
    if (e->alive()) return;
  rt().create<ContinuationWait>(0, 0, "GAME")->AfterMerges = afterMerges;
}

}  // namespace

void ContinuationWait::onStep() {
  if (rt().exists<FakePegPar>()) return;
  // The flag is copied and the waiter destroyed before continuing, so that a continuation which
  // has to wait again does not find this waiter still alive and give up.
  const bool merges = AfterMerges;
  destroy();
  if (merges)
    ContinueAfterMerges();
  else
    ContinueAfterSkippedRestocks();
}

GLORP_REGISTER(ContinuationWait)

namespace continuation_detail {

void boardRebuild() {
  if (!rt().exists<SafetyGridRefresh>()) rt().createAtDepth<SafetyGridRefresh>(0, 0, 100);
}

void sequenceFlags() {
  LvlMGMT* l = lvl();
  l->BonusRestockSpd = 1;
  l->InRestockSeq = 0;
  l->AllowPause = 1;
}

// Only creates the calculator. Its timer fires later, so the steps that follow in the same call
// run before the goal is known and autosaved.
void goal() { rt().createAtDepth<RGCalc>(0, 0, 100); }

void lastShotWarning() {
  LvlMGMT* l = lvl();
  if (!l->timerRunning(LvlMGMT::kVenue)) ShowLastShotWarning(256);
}

void trials() { GlorpTrialsBetweenRounds(); }

void win() {
  LvlMGMT* l = lvl();
  // GameWin set below makes the controller's next update freeze the run.
  if (l->PrepGameWin == 0) return;
  l->GameWin = 1;
  PickBackground(5, true);
  ZaruEmote("IdleHappy", 100, false);
  if (l->ChallengeMode == -1) {
    auto* mgr = rt().createAtDepth<GameWinMGMT>(l->x, l->y, l->depth());
    rt().createAtDepth<GameWinDraw>(mgr->x, mgr->y, l->depth() + 2);
  } else {
    rt().createAtDepth<BeatChallengeMGMT>(l->x, l->y, l->depth());
  }
}

void roundEvents() {
  if (TutSeq != -1) return;
  const double code = timelineCode(CurrentRnd);
  // Codes 2 and 3 bring an event from the special or the boss table, and code 5 a perk, which
  // SV11Manager puts off by two frames.
  if (code == 2 || code == 3) CreateEventMGMT(code == 2 ? EventTable::Special : EventTable::Boss, -1);
  TriggerGemRockPegSpawn(1);
  TriggerGlorpTrialsBoss();
  if (code == 5) {
    if (!rt().exists<SV11Manager>())
      GivePerk(-1, -1);
    else
      rt().create<FakePeg_Buffer>(0, 0, "GAME")->setTimer(FakePeg_Buffer::kGive, 2);
  }
}

}  // namespace continuation_detail

void ContinueAfterMerges() {
  LvlMGMT* l = lvl();
  if (!l) return;
  // The goal and the autosave must see every peg in its cell: wait out any flight still
  // going (the caller, inside its own destruction, still counts).
  if (hasOtherFlights()) {
    deferContinuation(true);
    return;
  }
  if (l->SettlingSavedBoard) {
    // The saved round's goal, venue and gift are the record's; playing them again would
    // hand out a finished gift twice or reopen a closed shop.
    l->SettlingSavedBoard = false;
    cd::boardRebuild();
    cd::sequenceFlags();
    cd::lastShotWarning();
    return;
  }
  if (CurrentRnd == 1) {
    rt().create<AutoSaver>(0, 0, "GAME");
    if (rt().exists<SV2Manager>()) GiveItem(-1);
    return;
  }
  if (l->BonusRestocks == 0 && timelineExists() && TutSeq == -1 && shopKindRound()) {
    GameEv(ev::RankUp);
    l->setTimer(LvlMGMT::kVenue, venueDelay());
    l->ShopInterval = 6;
  }
  // Each pass plays one restock: with 3 owed, the count goes 2, 1, 0 over three passes, and only
  // the pass that finds 0 reaches the closing steps.
  if (l->BonusRestocks > 0) {
    l->setTimer(LvlMGMT::kRestock, 1);
    return;
  }
  cd::boardRebuild();
  cd::sequenceFlags();
  cd::goal();
  cd::lastShotWarning();
  cd::trials();
  cd::win();
  cd::roundEvents();
}

void ContinueAfterSkippedRestocks() {
  LvlMGMT* l = lvl();
  if (!l) return;
  if (hasOtherFlights()) {
    deferContinuation(false);
    return;
  }
  // The skipped sequence was started without lowering this count, so it is cleared here; otherwise
  // the same restocks would still be owed.
  l->BonusRestocks = 0;
  if (timelineExists() && shopKindRound()) {
    GameEv(ev::RankUp);
    if (TutSeq == -1) l->setTimer(LvlMGMT::kVenue, venueDelay());
    l->ShopInterval = 6;
  }
  cd::sequenceFlags();
  cd::goal();
  // Here the round's trial tier comes before the warning: a tier that leaves one life warns.
  cd::trials();
  cd::lastShotWarning();
  cd::win();
  cd::roundEvents();
}

}  // namespace glorp
