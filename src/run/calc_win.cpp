/*
 * Settles a shot's score against the round's goal and moves the run on. CalcWinRound first tests
 * for a won or lost run, then turns the score into restocks, and last hands over to reachNewRound
 * or stayInRound. That order matters: the restock loop uses up TotalNum, and CurrentRnd must not
 * move until the loop has finished with its goal.
 */
#include "run/calc_win.h"

#include "board/board_util.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "items/game_events.h"
#include "items/item_descriptions.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "meta/achievements.h"
#include "meta/skins.h"
#include "modes/ch_hazards.h"
#include "modes/dwarf_rounds.h"
#include "modes/supervisors.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"
#include "perks/events.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/world.h"
#include "presentation/exceptional_txt.h"
#include "presentation/hud.h"
#include "presentation/run_screens.h"
#include "run/lvl_mgmt.h"
#include "run/timeline.h"

namespace glorp {

namespace {

// A round outside the list falls back to the current Goal, so callers need not check the index.
double goalOf(const LvlMGMT& l, double round) {
  if (round < 0 || round >= static_cast<double>(l.RoundGoal.size())) return Goal;
  return l.RoundGoal[static_cast<std::size_t>(round)];
}

// Below the cut-off, halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. From the
// cut-off up the value stays as it is.
double roundBelowCutOff(const LvlMGMT& l, double v) { return v < l.RoundNumCutOff ? roundHalfEven(v) : v; }

void reachNewRound(LvlMGMT& l) {
  // Endless play keeps the timeline four rounds ahead.
  if (CurrentRnd + 3 == l.RoundLimit - 1) {
    // With RoundLimit 10 this runs at CurrentRnd 6: entries 7 to 9 are set to -1 and the limit
    // becomes 11, so the test holds again one round later.
    for (int k = 1; k <= 3; ++k) {
      auto i = static_cast<std::size_t>(CurrentRnd + k);
      if (l.RoundGoal.size() <= i) l.RoundGoal.resize(i + 1, -1);
      l.RoundGoal[i] = -1;
    }
    l.RoundLimit += 1;
    ExtendTimeline(CurrentRnd);
  }
  if (CurrentRnd > l.WinRound - 1) {
    auto r = static_cast<std::size_t>(CurrentRnd);
    // Rounds past the end of the multiplier list reuse its last entry, so the list must hold at
    // least one.
    double mult = r < l.RoundGoalMult.size() ? l.RoundGoalMult[r] : l.RoundGoalMult.back();
    double g = roundBelowCutOff(l, CountAllPegs() * mult);
    if (SV4Manager* sv4 = rt().first<SV4Manager>()) g = roundBelowCutOff(l, g * sv4->RGMultiplier);
    if (l.RoundGoal.size() <= r) l.RoundGoal.resize(r + 1, -1);
    l.RoundGoal[r] = g;
    Goal = g;
  }
  // The steps above work with the round just cleared, those below with the new one; moving a step
  // across this line changes the round it sees.
  CurrentRnd += 1;
  UpdateDesc(DescKeyRound, true);
  if (CurrentRnd == 300 && l.GameType == 0) {
    UnlockAchievement("ROUND_300_ENDLESS");
    UnlockMysterySkin(kItemSkinKind, 16);
    CheckForSkinsAchievement(kItemSkinKind);
  }
  // Items age in every run; under the expiring-items challenge they may go off.
  CH4Manager* ch4 = rt().first<CH4Manager>();
  rt().forEach<ItemParent>([&](ItemParent& item) {
    item.RoundsAlive += 1;
    if (ch4) ch4->itemAged(item);
  });
  // The frame cycles through 0 to 4, so 4 is followed by 0.
  if (DrawHUD* hud = rt().first<DrawHUD>()) hud->TLFrame = hud->TLFrame + 1 > 4 ? 0 : hud->TLFrame + 1;
  // Enchantments last one round.
  if (EnchantMGMT* em = rt().first<EnchantMGMT>())
    for (std::size_t i = 1; i < em->EnchantGrid.size(); ++i) em->EnchantGrid[i] = -1;
  for (Entity* e : rt().all(ParEnchant::classInfo())) {
    if (!e->alive()) continue;
    // The flag is set before destroy, unlike in stayInRound, where the enchantments are only taken
    // down to be rebuilt.
    static_cast<ParEnchant*>(e)->ForceDestroy = 1;
    e->destroy();
  }
  for (Entity* q : rt().all(EnchQueue::classInfo()))
    if (q->alive()) q->destroy();
  if (!rt().exists<SV11Manager>())
    for (Entity* e : rt().all(EnchImgIdSync::classInfo()))
      if (e->alive()) e->destroy();
  // If MaxRestocks stopped the loop early, points are still left over; they are dropped here and
  // do not count towards the new round.
  l.TotalNum = l.PotentialNum = 0;
  l.RGReady = 0;
  l.ShopInterval -= 1;
}

// Rebuilds the round's enchantments after a shot that won nothing. EnchantGrid is the record:
// every live instance is destroyed, then each peg is enchanted again from the entry at its cell's
// GridVal, where -1 means none.
void stayInRound() {
  for (Entity* e : rt().all(ParEnchant::classInfo()))
    if (e->alive()) e->destroy();
  EnchantMGMT* em = rt().first<EnchantMGMT>();
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    auto* p = static_cast<ParPeg*>(e);
    if (!p->alive()) continue;
    // The old instance has just been destroyed, so the peg's reference is cleared even if no new
    // one follows.
    p->MyEnchInst = kNone;
    GridCell* c = p->cell();
    if (!em || !c) continue;
    auto n = static_cast<std::size_t>(c->GridVal);
    if (n < em->EnchantGrid.size() && em->EnchantGrid[n] != -1) EnchantPeg(*p, em->EnchantGrid[n], true);
  }
  for (Entity* e : rt().all(EnchQueue::classInfo())) static_cast<EnchQueue*>(e)->EnchQueueList.clear();
  // Saved last, so the autosave is taken after the enchantments are rebuilt and the queues
  // emptied.
  Save_AutoSave(true);
}

}  // namespace

EmoteAsk emoteForRestocks(double restocks) {
  if (restocks <= 0) return {"IdleSad", 10};
  if (restocks == 1) return {"IdleHappy", 10};
  // Two restocks give 1 cycle, three give 2 and four give 3; from five on it is the scream.
  if (restocks < 5) return {"HeadSwivel", restocks - 1};
  return {"Scream", 4};
}

void CalcWinRound() {
  LvlMGMT* lp = lvl();
  if (!lp) return;
  LvlMGMT& l = *lp;

  l.TotalNum += l.PotentialNum;
  bool wonRun = false;
  // The win is tested before the loop below subtracts goals from TotalNum.
  if (CurrentRnd == l.WinRound - 1 && l.TotalNum >= Goal) {
    wonRun = true;
    l.PrepGameWin = 1;
    for (Entity* b : rt().all(Par_FBoss::classInfo())) {
      if (!b->alive()) continue;
      // Zone changes only if a live boss is found, and before its destroy, so whatever runs on
      // that destroy already sees zone 5.
      Zone = 5;
      b->destroy();
    }
  }
  // This too has to precede the loop, which sets TotalNum to 0 on a miss. Lives left over keep the
  // run going.
  if (l.TotalNum < goalOf(l, CurrentRnd) && Lives <= 0) {
    ZaruEmote("Scream", 3, false);
    l.GameOver = 1;
    l.setTimer(LvlMGMT::kGameOver, 1);
    if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
  }

  bool advances = false;
  // CurrentRnd stays put here, so each pass asks for the same goal. With a goal of 100 and a total
  // of 250, two passes earn a restock and leave 50; the third falls short, clears the rest and
  // stops. MaxRestocks caps the passes.
  for (int i = 0; i < MaxRestocks; ++i) {
    const double goal = goalOf(l, CurrentRnd);
    // A goal of 0 or less would never run out; every goal counts as at least 1.
    if (l.TotalNum >= std::max(goal, 1.0)) {
      l.InRestockSeq = 1;
      l.TotalNum -= std::max(goal, 1.0);
      l.BonusRestocks += 1;
      advances = true;
      l.BonusRestockSpd += 0.15;
      if (TutSeq == -1 && !rt().exists<ReactTxt>() && !rt().exists<ExceptionalTxt>()) {
        const ZaruMGMT* host = rt().first<ZaruMGMT>();
        rt().createAtDepth<ReactTxt>(host ? host->x : kHostX, host ? host->y : kHostY,
                                     World::layerDepthOf("LevelEnt1") - 1);
      }
      l.setTimer(LvlMGMT::kRestock, 2);
      // A won run leaves the timeline where it is, as no next round is to be slid in.
      if (!wonRun)
        if (TimeLineMGMT* tl = rt().first<TimeLineMGMT>()) tl->setTimer(TimeLineMGMT::kSlide, 1);
    } else {
      // The challenge hears of a miss only if there are no restocks at all; the loop also ends
      // here after successful passes.
      if (CH6Manager* ch6 = rt().first<CH6Manager>(); ch6 && l.BonusRestocks < 1) ch6->setTimer(CH6Manager::kMiss, 1);
      l.TotalNum = l.PotentialNum = 0;
      break;
    }
  }

  EmoteAsk ask = emoteForRestocks(l.BonusRestocks);
  ZaruEmote(ask.emote, ask.cycles, false);
  if (l.BonusRestocks == 10000) UnlockAchievement("MAX_RESTOCK");

  ShowLastShotWarning(420);

  // Pausing waits out the restocks of a won shot, whether the ball died over the goal or
  // late points carried it there; a winning score lost to a negative peg frees it again.
  l.AllowPause = advances ? 0 : 1;
  // However many goals the shot covered, the round advances by one.
  if (advances)
    reachNewRound(l);
  else
    stayInRound();

  l.PotentialNum = 0;
  // CurrentRnd may have moved on, so Goal is read anew; outside the list it keeps its last value.
  if (CurrentRnd >= 0 && CurrentRnd < static_cast<double>(l.RoundGoal.size()))
    Goal = l.RoundGoal[static_cast<std::size_t>(CurrentRnd)];
}

}  // namespace glorp
