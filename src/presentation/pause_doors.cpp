#include "presentation/pause_doors.h"

#include <initializer_list>

#include "cafe/cafe.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "items/item_transform.h"
#include "perks/gift_screen.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/pause_menu.h"
#include "presentation/run_sounds.h"
#include "shell/screen_adapter.h"
#include "shell/settings.h"
#include "shop/bm_door.h"
#include "shop/venue_open.h"

namespace glorp {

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
// Behind the tile: the title's bright tile over the dark backdrop would show as two
// bright patches along the top, where a run's own zone picture is dark.
constexpr double kTutorialPictureDepth = 102.5;

void buildBackdrop() {
  // Fifteen tiles span the 16:9 picture; a wider screen shades its sides as well.
  const double wide = WideScreenStretch();
  PauseTile* tile = rt().createAtDepth<PauseTile>(960, 540, 102);
  tile->xscale = 15 * wide;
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
  const Wall walls[] = {
      {-32 - off, 540, 90, 19}, {960, -32, 0, 30 * wide}, {w + 32 - off, 540, 90, 19}, {960, 1112, 0, 30 * wide}};
  for (const Wall& w : walls) {
    PauseBoundary* b = rt().createAtDepth<PauseBoundary>(w.x, w.y, 102);
    b->angle = w.angle;
    b->xscale = w.xscale;
    b->yscale = 1;
  }
}

void destroyBackdrop() {
  for (const ClassInfo* c : {&PauseDonut::classInfo(), &PausePeg::classInfo(), &PauseBoundary::classInfo(),
                             &PauseTile::classInfo()})
    destroyAll(*c);
}

// What a venue keeps frozen stays frozen when the menu closes over it.
void refreezeVenue() {
  if (CafeMGMT* cafe = rt().first<CafeMGMT>())
    for (Id id : cafe->DeActvItemSeqList)
      if (Entity* e = rt().findAny(id); e && e->alive()) e->deactivate();
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const ClawMachineMGMT* claw = rt().first<ClawMachineMGMT>();
  // A gift fading out has given the board back already; freezing it again would leave it
  // asleep once the gift goes.
  const GiftMGMT* gift = rt().first<GiftMGMT>();
  const bool venueOpen =
      (im && im->InItemSeq != 0) || (claw && claw->InCMSeq != 0) || (gift && gift->GiftFadeMode == 0);
  // All the venue froze on opening, its enchantments too; the black-market door, not yet
  // gone through, what it holds.
  if (venueOpen)
    freezeBoardForVenue();
  else if (BMDoorVisitPending())
    HoldBoardBehindBMDoor();
}

}  // namespace

void createMainButtons() {
  for (int i = 0; i < 4; ++i)
    if (const ClassInfo* c = mainButton(i); c && c->make) rt().createAtDepth(*c, 960, kMainButtonY[i], 99);
}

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
  // A room about to restart or change would sweep the menu away and leave the run paused
  // under nothing.
  if (!rt().nextRoom().empty()) return;
  l.PauseMenu = 1;
  PauseGame = 1;
  holdRunMusic();
  ClearPartSystem(PartSys::Prog);
  deactivate_all_except_important(&l);
  buildBackdrop();
  // The controller's picture of the zone goes over the menu's tile and under its toys and
  // pages while the menu is open; the lesson's picture goes under the tile.
  l.setDepth(rt().room() == "Roo_Tutorial" ? kTutorialPictureDepth : kPausePictureDepth);
  rt().createAtDepth<PMDraw>(0, 0, 100);
  createMainButtons();
}

void ClosePauseMenu(LvlMGMT& l) {
  l.PauseMenu = 0;
  PauseGame = 0;
  PauseCoolDown = 1;
  l.setDepth(World::layerDepthOf("GAME"));
  l.setTimer(LvlMGMT::kPauseCoolDown, 30);
  resumeRunMusic();
  destroyBackdrop();
  rt().activateAll();
  HideTransformedItems();
  refreezeVenue();
  destroyAll<PMDraw>();
  for (int i = 0; i < 4; ++i)
    if (const ClassInfo* c = mainButton(i)) destroyAll(*c);
}

}  // namespace glorp
