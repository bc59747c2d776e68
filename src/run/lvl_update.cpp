/*
 * Advances the run controller by one frame: shot clock, run-end freeze, screen fade, heart
 * animation and pause key, in a fixed order. The steps share state through the controller, above
 * all GameFader, which the fade moves and the pause key reads afterwards. What the pause key does
 * depends on the room: a board room opens, steps back through or closes the pause menu, while the
 * title and menu rooms treat it as a back key.
 */
#include "run/lvl_update.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "board/ball.h"
#include "board/board_util.h"
#include "board/jumble.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "cafe/cafe_mouth.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "items/item_transform.h"
#include "meta/warehouse.h"
#include "perks/gift_events.h"
#include "perks/gift_screen.h"
#include "persistence/autosave.h"
#include "platform/world.h"
#include "presentation/hud.h"
#include "presentation/pause_doors.h"
#include "presentation/pause_menu.h"
#include "run/screens_ahead.h"
#include "run/abort_button.h"
#include "run/lvl_mgmt.h"
#include "run/zone_door.h"
#include "shell/keybind.h"
#include "shell/settings.h"
#include "shell/title.h"
#include "shop/capsule_prize.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"
#include "shop/unique_items.h"
#include "shop/venue_open.h"

namespace glorp {

namespace {

bool inRoom(std::initializer_list<std::string_view> rooms) {
  for (std::string_view r : rooms)
    if (rt().room() == r) return true;
  return false;
}

void destroyEach(std::initializer_list<const ClassInfo*> classes) {
  for (const ClassInfo* c : classes) destroyAll(*c);
}

// These conditions guard closing and stepping back as well as opening, since boardPauseKey asks
// here before it looks at the page. Pegs in flight, a drag, a factory door or a running fade all
// make the key do nothing.
bool boardPauseAllowed(const LvlMGMT& l) {
  if (l.GameFader != 0 || l.GameOver != 0 || l.GameWin != 0 || l.AllowPause == 0) return false;
  if (rt().exists<FakePegPar>() || rt().exists<InputToggler>()) return false;
  for (const ClassInfo* busy : {&AutoSaver::classInfo(), &IOCDnd::classInfo(), &DndMGMT::classInfo(),
                                &FactoryDoor::classInfo(), &FactoryDoorInput::classInfo()})
    if (rt().exists(*busy)) return false;
  if (rt().exists<CapIOCDnd>() || rt().exists<ParMovingObject>()) return false;
  if (const CafeMouth* mouth = rt().first<CafeMouth>(); mouth && mouth->CafeMouthState == 2) return false;
  return true;
}

void boardPauseKey(LvlMGMT& l) {
  if (!boardPauseAllowed(l)) return;
  // Page -1 means no menu and opens it, and 0 is the main page and closes it. Page 2 returns to
  // the main buttons, and 3 and 4 return to the general settings, so leaving from page 3 takes
  // three presses.
  switch (PausePage()) {
    case -1:
      if (PauseCoolDown == 0) OpenPauseMenu(l);
      break;
    case 0:
      ClosePauseMenu(l);
      break;
    case 2:
      if (PMDraw* d = pmDraw()) {
        d->PMBtnSel = 0;
        d->ShowOptions = 0;
      }
      createMainButtons();
      destroyEach({&SFXDownBtn::classInfo(), &SFXDisp::classInfo(), &SFXUpBtn::classInfo(),
                   &MusicDownBtn::classInfo(), &MusicDisp::classInfo(), &MusicUpBtn::classInfo(),
                   &FullScrToggle::classInfo(), &DeleteSaveBtn::classInfo(), &KeyBindBtn::classInfo(),
                   &AdvancedBtn::classInfo(), &ExitSettings1::classInfo()});
      break;
    case 3:
      Settings_CreateGeneralButtons();
      destroyAll<ExitSettings2>();
      break;
    case 4:
      Settings_CreateGeneralButtons();
      destroyAll<ExitSettings3>();
      break;
    default:
      break;
  }
}

// The cool-down swallows further presses until its timer clears it two frames later. A nonzero
// GameFader blocks them as well, so one press cannot start two room changes.
void menuBack(LvlMGMT& l, const char* target) {
  PauseCoolDown = 1;
  l.setTimer(LvlMGMT::kPauseCoolDown, 2);
  MakeGMFader(target);
}

void pauseKey(LvlMGMT& l) {
  // A press is ignored while a key is being bound or the delay after it still runs.
  if (B_PauseKeyPressed != 1 || SetBindMode != 0 || BindDelay != 0) return;
  if (inRoom({"Roo_Main", "Roo_Tutorial"})) {
    boardPauseKey(l);
    return;
  }
  if (inRoom({"Roo_TitleMenu"})) {
    TitleSettings_PauseKey();
    return;
  }
  // The menu rooms' back step waits for the fade and the cool-down of the last one.
  if (PauseCoolDown != 0 || l.GameFader != 0) return;
  if (inRoom({"Roo_GameMode"})) {
    menuBack(l, "Roo_TitleMenu");
  } else if (inRoom({"Roo_Challenges", "Roo_SuperVisor"})) {
    menuBack(l, "Roo_GameMode");
  } else if (inRoom({"Roo_Warehouse"})) {
    // The warehouse can be left this way only while no tutorial sequence is running, which is -1.
    const WarehouseMGMT* wh = warehouseMGMT();
    if (wh && wh->WH_Tutorial_Sequence == -1) menuBack(l, "Roo_TitleMenu");
  }
}

// Counts frames, not seconds, and only in GameMode 1 with no pause menu drawn.
void shotClock(LvlMGMT& l) {
  if (!rt().exists<PMDraw>() && GameMode == 1) l.RoundTimeReal += 1;
  const bool hudShown = rt().exists<DrawHUD>();
  // CreatedAbortBtn keeps the offer to one button: once it is set, the button does not come back
  // here even after it has gone.
  if (hudShown && l.RoundTimeReal >= l.RoundTimeLimit && !rt().exists<AbortRndBtn>() && !l.CreatedAbortBtn) {
    l.CreatedAbortBtn = true;
    rt().create<AbortRndBtn>(kAbortBtnX, kAbortBtnY, "GAME");
  }
}

// Repeated every frame after a win or loss, so a ball that appears later is removed too. GameMode
// 0 also stops the shot clock and the half-second ticks.
void runEndFreeze(LvlMGMT& l) {
  if (l.GameOver == 0 && l.GameWin == 0) return;
  PauseGame = 1;
  GameMode = 0;
  destroyAll<ParGlorp>();
  ClearPartSystem(PartSys::Prog);
}

// Mode 0 darkens, 1 lightens and -1 rests. At a speed of 0.25 a full fade takes four frames. The
// clamp matters because the pause checks compare GameFader with exactly 0.
void stepFade(LvlMGMT& l) {
  if (l.GameFadeMode == 0) {
    l.GameFader = std::clamp(l.GameFader + l.GameFadeSpd, 0.0, 1.0);
    if (l.GameFader >= 1) l.GameFadeMode = -1;
  } else if (l.GameFadeMode == 1) {
    l.GameFader = std::clamp(l.GameFader - l.GameFadeSpd, 0.0, 1.0);
    if (l.GameFader <= 0) l.GameFadeMode = -1;
  }
}

}  // namespace

// While the menu is open, the half-second timer gets one frame added per update, which cancels
// that frame's countdown and leaves the time remaining unchanged.
void LvlUpdate(LvlMGMT& l) {
  // The timed shot events stand still while the menu is open.
  if (l.PauseMenu != 0 && l.timerRunning(LvlMGMT::kHalfSecond))
    l.setTimer(LvlMGMT::kHalfSecond, l.timer(LvlMGMT::kHalfSecond) + 1);
  shotClock(l);
  // With no jumble button present, the last charge copied stays in the controller.
  if (JumbleBtn* jumble = rt().first<JumbleBtn>()) l.JumbleChargeExt = jumble->JumbleCharge;
  runEndFreeze(l);
  stepFade(l);
  paintEndScreensAheadWhenNear(l);
  if (inRoom({"Roo_Main", "Roo_Tutorial"})) {
    // A quarter step per frame up to 36 makes one cycle of 144 frames.
    l.StoreLivesFrame += 0.25;
    if (l.StoreLivesFrame >= 36) l.StoreLivesFrame = 0;
  }
  // Comes last so that it judges the fade and the run-end state as this frame has left them.
  pauseKey(l);
}

}  // namespace glorp
