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
#include "cafe/cafe.h"
#include "core/autosave.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/item_mgmt.h"
#include "core/item_transform.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/particles_fx.h"
#include "core/shared.h"
#include "perks/gift_events.h"
#include "perks/gift_screen.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/pause_menu.h"
#include "presentation/run_sounds.h"
#include "run/abort_button.h"
#include "run/zone_door.h"
#include "shell/keybind.h"
#include "shell/screen_adapter.h"
#include "shell/settings.h"
#include "shell/title.h"
#include "shop/item_drag.h"
#include "shop/venue_open.h"
#include "presentation/hud.h"

namespace glorp {

GLORP_REGISTER(GMFader)

namespace {

constexpr double kMainButtonY[] = {282, 392, 504, 614};

// The pause menu's main buttons from the top.
const ClassInfo* mainButton(int i) {
  switch (i) {
    case 0:
      return &BTGBtn::classInfo();
    case 1:
      return &RestartGameBtn::classInfo();
    case 2:
      return &PMSettingsBtn::classInfo();
    case 3:
      return &SaveAndQuitBtn::classInfo();
    default:
      return nullptr;
  }
}

bool inRoom(std::initializer_list<std::string_view> rooms) {
  for (std::string_view r : rooms)
    if (rt().room() == r) return true;
  return false;
}

void destroyEach(std::initializer_list<const ClassInfo*> classes) {
  for (const ClassInfo* c : classes) destroyAll(*c);
}

void createMainButtons() {
  for (int i = 0; i < 4; ++i)
    if (const ClassInfo* c = mainButton(i); c && c->make) rt().createAtDepth(*c, 960, kMainButtonY[i], 99);
}

Audio& audio() { return rt().audio(); }

// The run's themes: each zone set pauses and resumes as a whole, judged by its first theme.
void holdRunMusic() {
  Audio& a = audio();
  if (SoundId pm = pauseMusic(); !a.isPlaying(pm)) a.play(pm, 2, true);
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set) {
    if (!a.isPlaying(run_snd::zoneTheme(set, 1))) continue;
    for (int zone = 1; zone <= 4; ++zone) a.pause(run_snd::zoneTheme(set, zone));
  }
  for (SoundId s : {run_snd::tutorialTheme(), run_snd::endlessTheme()})
    if (a.isPlaying(s)) a.pause(s);
}

void resumeRunMusic() {
  Audio& a = audio();
  a.stop(pauseMusic());
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set) {
    if (!a.isPaused(run_snd::zoneTheme(set, 1))) continue;
    for (int zone = 1; zone <= 4; ++zone) a.resume(run_snd::zoneTheme(set, zone));
  }
  for (SoundId s : {run_snd::tutorialTheme(), run_snd::endlessTheme()})
    if (a.isPaused(s)) a.resume(s);
}

// Between the tile (102) and the toys (101).
constexpr double kPausePictureDepth = 101.5;

void buildBackdrop() {
  PauseTile* tile = rt().createAtDepth<PauseTile>(960, 540, 102);
  tile->xscale = 15;
  tile->yscale = 4.5;
  Rng& r = rt().cosmeticRng();
  auto toy = [&](const ClassInfo& c) {
    const double x = static_cast<double>(r.irandomRange(430, 1600));
    const double y = static_cast<double>(r.irandomRange(245, 810));
    rt().createAtDepth(c, x, y, 101);
  };
  for (int i = 0; i < 2; ++i) toy(PauseDonut::classInfo());
  for (int i = 0; i < 3; ++i) toy(PausePeg::classInfo());
  struct Wall {
    double x, y, angle, xscale;
  };
  // The side walls stand just beyond the visible edges whatever the display's aspect.
  const double off = WideScreenOffset(), w = 1920 + 2 * off;
  const Wall walls[] = {{-32 - off, 540, 90, 19}, {960, -32, 0, 30}, {w + 32 - off, 540, 90, 19}, {960, 1112, 0, 30}};
  for (const Wall& w : walls) {
    PauseBoundary* b = rt().createAtDepth<PauseBoundary>(w.x, w.y, 102);
    b->angle = w.angle;
    b->xscale = w.xscale;
    b->yscale = 1;
  }
}

void destroyBackdrop() {
  destroyEach({&PauseDonut::classInfo(), &PausePeg::classInfo(), &PauseBoundary::classInfo(),
               &PauseTile::classInfo()});
}

// What a venue keeps frozen stays frozen when the menu closes over it.
void refreezeVenue() {
  if (CafeMGMT* cafe = rt().first<CafeMGMT>())
    for (Id id : cafe->DeActvItemSeqList)
      if (Entity* e = rt().findAny(id); e && e->alive()) e->deactivate();
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const ClawMachineMGMT* claw = rt().first<ClawMachineMGMT>();
  const bool venueOpen =
      (im && im->InItemSeq != 0) || (claw && claw->InCMSeq != 0) || rt().exists<GiftMGMT>();
  if (!venueOpen) return;
  for (const ClassInfo* c :
       {&ParPeg::classInfo(), &GridCell::classInfo(), &GlorpLauncher::classInfo(), &JumbleBtn::classInfo()})
    rt().deactivateClass(*c);
}

bool boardPauseAllowed(const LvlMGMT& l) {
  if (l.GameFader != 0 || l.GameOver != 0 || l.GameWin != 0 || l.AllowPause == 0) return false;
  if (rt().exists<FakePegPar>() || rt().exists<InputToggler>()) return false;
  for (const ClassInfo* busy : {&AutoSaver::classInfo(), &IOCDnd::classInfo(), &DndMGMT::classInfo(),
                                &FactoryDoor::classInfo(), &FactoryDoorInput::classInfo()})
    if (rt().exists(*busy)) return false;
  if (existsNamed(named::CapIOCDnd) || existsNamed(named::ParMovingObject)) return false;
  if (Entity* mouth = firstNamed(named::CafeMouth);
      mouth && getFieldNamed(*mouth, named::CafeMouth_CafeMouthState, 0) == 2)
    return false;
  return true;
}

void boardPauseKey(LvlMGMT& l) {
  if (!boardPauseAllowed(l)) return;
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

void menuBack(LvlMGMT& l, const char* target) {
  PauseCoolDown = 1;
  l.setTimer(9, 2);
  GMFader* f = rt().create<GMFader>(0, 0, "GAME");
  f->TarRoom = target;
  f->setTimer(0, 1);
}

void pauseKey(LvlMGMT& l) {
  if (B_PauseKeyPressed != 1 || SetBindMode != 0 || BindDelay != 0) return;
  if (inRoom({"Roo_Main", "Roo_Tutorial"})) {
    // The stand-in plate on a board takes the back key itself.
    if (!rt().exists<MenuRoomSign>()) boardPauseKey(l);
    return;
  }
  if (inRoom({"Roo_TitleMenu"})) {
    TitleSettings_PauseKey();
    return;
  }
  if (PauseCoolDown != 0) return;
  if (inRoom({"Roo_GameMode"})) {
    menuBack(l, "Roo_TitleMenu");
  } else if (inRoom({"Roo_Challenges", "Roo_SuperVisor"})) {
    menuBack(l, "Roo_GameMode");
  } else if (inRoom({"Roo_Warehouse"})) {
    Entity* wh = firstNamed(named::WarehouseMGMT);
    if (wh && getFieldNamed(*wh, named::WarehouseMGMT_WH_Tutorial_Sequence, -1) == -1)
      menuBack(l, "Roo_TitleMenu");
  }
}

void shotClock(LvlMGMT& l) {
  if (!rt().exists<PMDraw>() && GameMode == 1) l.RoundTimeReal += 1;
  const bool hudShown = rt().exists<DrawHUD>();
  if (hudShown && l.RoundTimeReal >= l.RoundTimeLimit && !rt().exists<AbortRndBtn>() && !l.CreatedAbortBtn) {
    l.CreatedAbortBtn = true;
    rt().create<AbortRndBtn>(kAbortBtnX, kAbortBtnY, "GAME");
  }
}

void runEndFreeze(LvlMGMT& l) {
  if (l.GameOver == 0 && l.GameWin == 0) return;
  PauseGame = 1;
  GameMode = 0;
  destroyAll<ParGlorp>();
  ClearPartSystem(PartSys::Prog);
}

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

int PausePage() {
  const PMDraw* d = pmDraw();
  if (!d) return -1;
  int page = 0;
  if (d->ShowOptions != 0) page = 2;
  if (d->ShowBindings != 0) page = 3;
  if (d->ShowAdvanced != 0) page = 4;
  return page;
}

void OpenPauseMenu(LvlMGMT& l) {
  l.PauseMenu = 1;
  PauseGame = 1;
  holdRunMusic();
  ClearPartSystem(PartSys::Prog);
  deactivate_all_except_important(&l);
  buildBackdrop();
  // The controller's picture of the zone goes over the menu's tile and under its toys and
  // pages while the menu is open.
  l.setDepth(kPausePictureDepth);
  rt().createAtDepth<PMDraw>(0, 0, 100);
  createMainButtons();
}

void ClosePauseMenu(LvlMGMT& l) {
  l.PauseMenu = 0;
  PauseGame = 0;
  PauseCoolDown = 1;
  l.setDepth(World::layerDepthOf("GAME"));
  l.setTimer(9, 30);
  resumeRunMusic();
  destroyBackdrop();
  rt().activateAll();
  HideTransformedItems();
  refreezeVenue();
  destroyAll<PMDraw>();
  for (int i = 0; i < 4; ++i)
    if (const ClassInfo* c = mainButton(i)) destroyAll(*c);
}

void LvlUpdate(LvlMGMT& l) {
  // The timed shot events stand still while the menu is open.
  if (l.PauseMenu != 0 && l.timerRunning(5)) l.setTimer(5, l.timer(5) + 1);
  shotClock(l);
  if (JumbleBtn* jumble = rt().first<JumbleBtn>()) l.JumbleChargeExt = jumble->JumbleCharge;
  runEndFreeze(l);
  stepFade(l);
  if (inRoom({"Roo_Main", "Roo_Tutorial"})) {
    l.StoreLivesFrame += 0.25;
    if (l.StoreLivesFrame >= 36) l.StoreLivesFrame = 0;
  }
  pauseKey(l);
}

void GMFader::onCreate() { sprite = kNoSprite; }

void GMFader::onTimer(int n) {
  if (n == 0) {
    GameFade(0, 1.0 / kFadeFrames);
    setTimer(1, kFadeFrames);
  } else if (n == 1) {
    if (!TarRoom.empty()) rt().gotoRoom(TarRoom);
    GameFade(1, 1.0 / kFadeFrames);
    destroy();
  }
}

void GMFader::reflect(FieldVisitor& v) { v.field("TarRoom", TarRoom); }

}  // namespace glorp
