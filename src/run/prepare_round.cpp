/*
 * Undoes what a shot left behind so that the next one can be aimed. It clears the controller's
 * counters first, then the perks, cells, enchantments and pegs, and finally removes temporary pegs
 * and makes sure a jumble button exists. LvlPrep runs it before CalcWinRound, and a starting main
 * board runs it too. PotentialNum and TotalNum are not reset in this code, whereas AbandonShot
 * zeroes them.
 */
#include "run/prepare_round.h"

#include "board/board_util.h"
#include "board/jumble.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "fx/particles_fx.h"
#include "item_effects/statuses.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "perks/enchantments.h"
#include "perks/events.h"
#include "perks/par_perk.h"
#include "platform/world.h"
#include "presentation/hud.h"
#include "run/abort_button.h"
#include "run/lvl_mgmt.h"

namespace glorp {

namespace {

// Counters go back to 0, while the records of the first and highest peg go to -1, since 0 could
// pass for a real value. Clearing PassGoalOnce lets AddNumber raise that event again in the next
// shot.
void resetShotCounters(LvlMGMT& l) {
  l.Pegs1 = l.Pegs2 = l.Pegs3 = l.Pegs5 = l.Pegs8 = l.Pegs10 = l.Pegs12 = l.Pegs15 = l.Pegs20 = l.Pegs30 = 0;
  l.GlorpBounces = l.GlorpBounce5 = l.GlorpBounce10 = 0;
  l.WallHit1 = l.WallHit2 = l.WallHit3 = l.WallHit5 = 0;
  l.PegHalve1 = l.PegHalve2 = l.PegHalve3 = l.PegHalve4 = l.PegHalve5 = l.PegHalve10 = 0;
  l.PegDouble1 = l.PegDouble2 = l.PegDouble3 = l.PegDouble4 = l.PegDouble5 = 0;
  l.Summon5 = l.Summon12 = l.Summon20 = 0;
  // One entry more than there are slots, so a slot number up to kItemSlots can index the list
  // directly.
  l.SlotActvCount.assign(kItemSlots + 1, 0);
  l.Initial_HighPegNum = l.Initial_FirstPegNum = l.Initial_FirstPegId = l.Initial_FirstPegGCell = -1;
  l.MysteryBoxInstID = kNone;
  l.BoardClear = l.BoardClearUncon = 0;
  l.RoundTimeReal = 0;
  if (DrawHUD* hud = rt().first<DrawHUD>()) {
    hud->RoundTime = 0;
    hud->BaseCol = DrawHUD::kPBCBase[1];
    hud->ProgCol = DrawHUD::kPBCProg[1];
  }
  l.InitialShotDir = 0;
  l.PassGoalOnce = 0;
  l.JumbleCountRound = 0;
  l.CreatedAbortBtn = false;
}

}  // namespace

void PrepareRound() {
  LvlMGMT* lp = lvl();
  if (!lp) return;
  LvlMGMT& l = *lp;
  resetShotCounters(l);
  rt().forEach<ParPerk>([](ParPerk& p) { p.DisablePerk = false; });
  destroyAll<ItemChargeBar>();
  destroyAll<AbortRndBtn>();
  ResetStatuses();
  rt().forEach<GridCell>([](GridCell& c) { c.TempDead = false; });
  rt().forEach<ParEnchant>([](ParEnchant& e) {
    e.EnchTrigCount = 0;
    e.BedrockHits = 0;
  });
  for (Entity* e : rt().all(BedrockCrack::classInfo()))
    if (e->alive()) e->destroy();
  if (GameFrame* frame = rt().first<GameFrame>()) frame->sprite = hud_art::frameIdle();
  if (PipesL* pipes = rt().first<PipesL>()) pipes->imageIndex = 0;
  destroyAll<DisableItemMark>();
  // The host boss's laser does not outlast the shot that fired it.
  if (rt().exists<FBoss_Zaru>()) ClearPartSystem(PartSys::Special);
  // Revives every peg and removes its number. Other numbers standing at the peg's position are
  // destroyed as well, so none remains once the link is set to kNone.
  rt().forEach<ParPeg>([](ParPeg& p) {
    p.PegDead = false;
    removePegNumber(p);
    for (Entity* num : rt().instancesAt(PegNumber::classInfo(), p.x, p.y))
      if (num->alive()) num->destroy();
    p.MyNumberObj = kNone;
  });
  rt().forEach<GridCell>([](GridCell& c) { c.RespawnEnch = 1; });
  // The roll-over timer is armed for 3 frames from now, after this whole reset has finished.
  l.setTimer(LvlMGMT::kRollOverFires, 3);
  if (ItemMGMT* im = rt().first<ItemMGMT>()) {
    SettleTransformations(*im);
  }
  l.PegsHit = 0;
  FirstPeg = kNone;
  // -1 marks a timed event as unset; 0 would be a possible clock reading, as RoundTimeReal starts
  // there.
  l.Sec1Mark = l.Sec1andHalfMark = l.Sec2Mark = l.Sec2andHalfMark = l.Sec3Mark = l.Sec3andHalfMark =
      l.Sec4Mark = l.Sec5Mark = -1;
  EditLives(true, false, false, 0);
  // Temporary pegs last one shot and go here. The others stay on the board and only lose their
  // fired state.
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    auto* p = static_cast<ParPeg*>(e);
    if (!p->alive()) continue;
    if (p->ImTemporary != 0) {
      p->destroy();
      continue;
    }
    if (p->Fired) p->Fired = p->FiredAnim = false;
  }
  // An existing button is kept, so calling this again does not stack a second one.
  if (!rt().exists<JumbleBtn>()) rt().create<JumbleBtn>(1194, 395, "LevelEnt2");
}

}  // namespace glorp
