/*
 * Runs the controller's event handlers: it sets up the board tables on creation, then does most of
 * its work when one of its timers fires. A restock timer plays one owed restock or hands a large
 * batch to SkipMerge, and the continuation arms it again while more are owed. The venue timer
 * opens a shop or claw machine and counts the visit, which feeds the next goals. Room changes and
 * the per-frame update are passed on to functions kept elsewhere.
 */
#include "core/lvl_mgmt.h"
#include "items/item_descriptions.h"
#include "run/lvl_mgmt.h"

#include <algorithm>
#include <cmath>

#include "board/ball.h"
#include "board/board_util.h"
#include "board/coins.h"
#include "board/jumble.h"
#include "board/ladder.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/desc_keys.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/lives_money.h"
#include "core/round_codes.h"
#include "items/game_events.h"
#include "items/item_mgmt.h"
#include "modes/challenges.h"
#include "modes/dwarf_rounds.h"
#include "modes/supervisors.h"
#include "modes/sv_hunter.h"
#include "items/item_parent.h"
#include "persistence/autosave.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/game_over.h"
#include "presentation/game_win.h"
#include "presentation/run_screens.h"
#include "presentation/run_sounds.h"
#include "run/lvl_update.h"
#include "run/run_start.h"
#include "run/skip_merge.h"
#include "shop/bm_door.h"
#include "shop/venue_open.h"

namespace glorp {

// The record's class, registered under its own name with the handlers of this layer.
[[maybe_unused]] static const ClassInfo& glorp_reg_LvlMGMT = ClassInfo::registerClass(
    LvlMGMT::kClassName, &Entity::classInfo(),
    []() -> std::unique_ptr<Entity> { return std::make_unique<LvlMGMTRun>(); },
    GLORP_HANDLES_POINTER_ENTER(LvlMGMTRun));

void LvlMGMTRun::onCreate() {
  persistent = true;
  setDefaults();
  // Money is one of the game's globals, yet a new controller starts it again as well.
  Money = 3;
  // The tables must stand before the pools are built from the timer below.
  buildBoardTables();
  // The pools come one frame later: nothing may restock in a controller's first frame.
  setTimer(kBuildPools, 1);
}

// Cells and lattice lines are numbered from 1, so each grid vector gets one extra slot at the
// front. kLatticeX[0] lands in RealGridX[1], for instance, and slot 0 of the coordinate tables
// holds -1.
void LvlMGMTRun::buildBoardTables() {
  PegObj = makePegObj();
  PegMerge = makePegMerge();
  PegSpawn = makePegSpawn();
  PegImgId = makePegImgId();
  PegColor = makePegColor();
  PegSprite = makePegSprite();
  BaseNum = makeBaseNum();
  PegDep = makePegDep();

  Grid.assign(kGridCells + 1, -1);
  GridX.assign(kGridCells + 1, 0);
  GridX[0] = -1;
  GridY.assign(kGridCells + 1, 0);
  GridY[0] = -1;
  RealGridX.assign(kLatticeLines + 1, 0);
  RealGridY.assign(kLatticeLines + 1, 0);
  RealGridX[0] = RealGridY[0] = -1;
  for (int i = 0; i < kLatticeLines; ++i) {
    RealGridX[i + 1] = kLatticeX[i];
    RealGridY[i + 1] = kLatticeY[i];
  }
  GridInst.assign(kGridCells + 1, kNone);
  GridMerged.assign(kGridCells + 1, 0);
  GridMerged[0] = -1;
}

// Works out the pace and show of a skipped sequence. For 20 restocks in round 12 the peg id is
// floor(11 / 5) + 1 = 3, the frame limit is 20 / 30 rounded to 1, and the celebration keeps its
// defaults of 5, 7 and 1.
SkipRestockValues skipRestockValues(double pending, double currentRound) {
  SkipRestockValues v;
  v.TtlRestocks = pending;
  // The id rises by one every five rounds and stops at 111, which round 551 reaches.
  v.RestockPegID = std::min(111.0, std::floor((currentRound - 1) / 5) + 1);
  // Small batches round half to even, so 75 restocks give 2.5 and then 2. From 3000 on the value
  // is floored and held at 500, which 15000 restocks reach.
  if (pending < 3000)
    v.FrameSkipLimit = roundHalfEven(pending / 30);
  else
    v.FrameSkipLimit = std::clamp(std::floor(pending / 30), 10.0, 500.0);
  // The largest threshold is tested first, since a batch of 100000 would also pass the smaller
  // ones.
  if (pending >= 100000)
    v = {v.TtlRestocks, v.RestockPegID, v.FrameSkipLimit, 20, 7, 2.2};
  else if (pending >= 10000)
    v = {v.TtlRestocks, v.RestockPegID, v.FrameSkipLimit, 10, 7, 1.8};
  else if (pending >= 1000)
    v = {v.TtlRestocks, v.RestockPegID, v.FrameSkipLimit, 8, 7, 1.4};
  return v;
}

namespace {

// BonusRestocks is only read here. It stays at its full value until ContinueAfterSkippedRestocks
// clears it.
void startSkippedRestocks(LvlMGMT& l) {
  SkipRestockValues v = skipRestockValues(l.BonusRestocks, CurrentRnd);
  SkipMerge* e = rt().create<SkipMerge>(0, 0, "Prompts");
  if (!e) return;
  e->TtlRestocks = v.TtlRestocks;
  e->RestockPegID = v.RestockPegID;
  e->FrameSkipLimit = v.FrameSkipLimit;
  e->CelebAmt = v.CelebAmt;
  e->CelebSpd = v.CelebSpd;
  e->CelebAuPitch = v.CelebAuPitch;
}

// The restock pool whose round bracket holds the round just won.
int poolFor(const LvlMGMT& l, double wonRound) {
  // The first matching bracket wins. A round that none of the 35 brackets holds falls to the last
  // pool, kRestockPools.
  for (int i = 1; i <= 35 && i < static_cast<int>(l.RDS1.size()); ++i)
    if (RestockPool(l.RDS1[i], l.RDS2[i], wonRound, i) == i) return i;
  return kRestockPools;
}

void oneRestock(LvlMGMT& l) {
  // Twenty or more play out at once in the skipped sequence.
  if (l.BonusRestocks >= 20 && !rt().exists<SkipMerge>()) {
    startSkippedRestocks(l);
    return;
  }
  // While a skipped sequence is running it owns the remaining restocks, so a stray timer must not
  // play one beside it.
  if (rt().exists<SkipMerge>() || l.BonusRestocks <= 0) return;
  l.BonusRestocks -= 1;
  GameEv(ev::LevelUp);
  if (ReactTxt* react = rt().first<ReactTxt>()) {
    react->DispLevelUp += 1;
    react->setTimer(ReactTxt::kGone, 60);
  }
  l.RestockCount += 1;
  UpdateDesc(DescKeyRestocks, true);
  // CurrentRnd has already moved on, so the round just won is one less: at CurrentRnd 12 the pool
  // is that of round 11.
  l.RestockPool = poolFor(l, CurrentRnd - 1);
  if (rt().room() != "Roo_Tutorial" && !rt().exists<SV6Manager>()) {
    rt().create<GhostCoin>(960, 220, "Prompts");
    if (rt().exists<SV3Manager>()) {
      // SV3Manager adds two more coins, each scattered up to 20 units either way on both axes.
      for (int i = 0; i < 2; ++i) {
        Rng& r = rt().rng();
        double dx = r.randomRange(0, 20) * r.sign(), dy = r.randomRange(0, 20) * r.sign();
        rt().create<GhostCoin>(960 + dx, 220 + dy, "Prompts");
      }
    }
  }
  RestockPegs(true);
  // Under CH5Manager a restock gives a life only if UpOneLife was still unset. The flag is set
  // even when the lives are already full and nothing is gained.
  bool giveLife = true;
  if (CH5Manager* ch5 = rt().first<CH5Manager>()) {
    giveLife = !ch5->UpOneLife;
    ch5->UpOneLife = true;
  }
  if (giveLife && Lives < MaxLives) {
    GameEv(ev::GainLife);
    EditLives(true, false, false, 1);
  }
  rt().audio().play(run_snd::levelUp(), 1, false);
}

// Each mark is its own accumulator, raised by 0.5 per tick and emptied when its event fires, so
// the events repeat during a long shot. The 1.5 mark goes 0.5, 1, 1.5, fires on the third tick and
// again on the sixth.
void timedShotEvents(LvlMGMT& l) {
  if (GameMode == 1 && rt().exists<ParGlorp>()) {
    GameEv(ev::HalfSecond);
    for (double* m : {&l.Sec1Mark, &l.Sec1andHalfMark, &l.Sec2Mark, &l.Sec2andHalfMark, &l.Sec3Mark,
                      &l.Sec3andHalfMark, &l.Sec4Mark, &l.Sec5Mark})
      *m += 0.5;
    // The timer is renewed only while a ball is in play in GameMode 1, so the ticking ends by
    // itself after the shot.
    l.setTimer(LvlMGMT::kHalfSecond, 30);
  }
  struct Mark {
    double* mark;
    double at;
    GameEvent event;
  };
  const Mark marks[] = {{&l.Sec1Mark, 1, ev::Second1}, {&l.Sec1andHalfMark, 1.5, ev::Second1andHalf},
                        {&l.Sec2Mark, 2, ev::Second2}, {&l.Sec2andHalfMark, 2.5, ev::Second2andHalf},
                        {&l.Sec3Mark, 3, ev::Second3}, {&l.Sec3andHalfMark, 3.5, ev::Second3andHalf},
                        {&l.Sec4Mark, 4, ev::Second4}, {&l.Sec5Mark, 5, ev::Second5}};
  for (const Mark& m : marks) {
    if (*m.mark >= m.at) {
      GameEv(m.event);
      *m.mark = 0;
    }
  }
}

void rollOverFireCounts(LvlMGMT& l) {
  bool any = false;
  // The count is copied to PrevTurnFireNum before it is zeroed; the other order would lose it.
  // UpdatedMindsEyeRFN is set only if at least one item was there.
  rt().forEach<ItemParent>([&any](ItemParent& item) {
    any = true;
    item.DisableItem = false;
    item.PrevTurnFireNum = item.RndFireNum;
    item.RndFireNum = 0;
  });
  if (any) l.UpdatedMindsEyeRFN = true;
}

void openVenue(LvlMGMT& l) {
  // A venue cannot open over a paused game; try again next frame.
  if (PauseGame != 0) {
    // Arming the timer again also keeps the venue marked as due, which shopsPassed reads when it
    // works out the goal.
    l.setTimer(LvlMGMT::kVenue, 1);
    return;
  }
  // The round's gems go on first: the venue freezes the board.
  if (const SV11Manager* sv = rt().first<SV11Manager>(); sv && sv->placementPending()) {
    l.setTimer(LvlMGMT::kVenue, 1);
    return;
  }
  // Code 1 is the shop and code 6 the claw machine; other codes open nothing here.
  const double code = timelineCode(CurrentRnd);
  if (code == 1) {
    // A carried Suspicious Key shows the black-market door first; its buttons count the visit.
    if (ShowBMDoor()) return;
    GiveItem(-1);
    // The visit counts only once the screen is really open, because ShopsHit picks the factor of
    // later goals.
    if (shopSequenceOpen()) l.ShopsHit += 1;
  } else if (code == 6) {
    GiveClawMachine();
    if (rt().exists<ClawMachineMGMT>()) l.ShopsHit += 1;
  }
}

}  // namespace

void LvlMGMTRun::onTimer(int n) {
  switch (n) {
    case kClearCheck:
      BoardClearCheck();
      break;
    case kRestock:
      oneRestock(*this);
      break;
    case kRunStart:
      RunStart(*this);
      break;
    case kFirstBoard:
      LayFirstBoard(*this);
      break;
    case kBuildPools:
      buildRestockPools();
      break;
    case kHalfSecond:
      timedShotEvents(*this);
      break;
    case kGameOver: {
      auto* over = rt().createAtDepth<GameOverMGMT>(x, y, depth() - 1);
      (void)over;
      break;
    }
    case kRollOverFires:
      rollOverFireCounts(*this);
      break;
    case kVenue:
      openVenue(*this);
      break;
    case kPauseCoolDown:
      PauseCoolDown = 0;
      break;
    case kAutoSave:
      Save_AutoSave(true);
      break;
    case kRestore:
      RestoreRun(*this);
      break;
    default:
      break;
  }
}

void LvlMGMTRun::onRoomStart() { RunRoomStart(*this); }

void LvlMGMTRun::onRoomEnd() { RunRoomEnd(*this); }

void LvlMGMTRun::onStep() { LvlUpdate(*this); }

// Draws the fade over everything from GameFader, which stepFade moves. The alpha goes back to 1 at
// the end so that later drawing is not faded too.
void LvlMGMTRun::onDrawGui() {
  if (GameFader <= 0) return;
  Gfx& g = rt().gfx();
  g.setColour(0);
  g.setAlpha(std::min(1.0, GameFader));
  g.rect(-2000, -2000, 6000, 4000);
  g.setAlpha(1);
}

// Besides emptying its lists, the controller puts Zone back to 1 and takes the supervisor's
// manager with it, if there is one.
void LvlMGMTRun::onDestroy() {
  Status.clear();
  StatusIndicInstList.clear();
  RestockDS.clear();
  RDS1.clear();
  RDS2.clear();
  PegMerge.clear();
  Zone = 1;
  if (Entity* sv = rt().find(SVManager)) sv->destroy();
}

}  // namespace glorp
