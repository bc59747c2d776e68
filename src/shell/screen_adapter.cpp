/*
 * Fits the view to the shape of the display and moves the menu rooms' elements to suit it. At room
 * start the adapter widens or narrows the room around its centre and keeps the shift in offset,
 * which the free functions read to turn design coordinates into aligned ones. Elements that keep
 * to a screen edge are registered by id and moved in the adapter's next step. UpscaleGUI swaps in
 * large images, then sets the table's places, and registers the back buttons after that, so their
 * shift starts from the design position.
 */
#include "shell/screen_adapter.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "core/cursor.h"
#include "core/game.h"
#include "core/names.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "platform/window.h"
#include "platform/world.h"
#include "shell/title.h"
#include "shell/title_art.h"

namespace glorp {

GLORP_REGISTER(WideAspectRatioManager)

WideAspectRatioManager* screenAdapter() { return rt().first<WideAspectRatioManager>(); }

// Positive when the view is wider than the room's own width, negative when narrower: a 1920 by
// 1080 room gives 320 on a 2560 by 1080 display and -240 on a 4:3 one. Without an adapter it is 0,
// as if the room fitted exactly.
double WideScreenOffset() {
  const WideAspectRatioManager* a = screenAdapter();
  return a ? a->offset : 0;
}

// Held at 1 or more, so a narrow screen shrinks nothing that is scaled by it. With a design width
// of 1920, offset 320 gives 2560 / 1920, about 1.33, while -240 gives 0.75, which is raised to 1.
double WideScreenStretch() { return std::max(1.0, (kDesignWidth + 2 * WideScreenOffset()) / kDesignWidth); }

void WideAspectRatioManager::onCreate() {
  persistent = true;
  offset = 0;
  objectsToAlignRight.clear();
  objectsToAlignLeft.clear();
  is4IsTo3Screen = false;
}

void WideAspectRatioManager::onRoomStart() { fitRoom(); }

void WideAspectRatioManager::fitRoom() {
  World& w = rt();
  const double roomW = w.roomWidth(), roomH = w.roomHeight();
  Window& win = window();
  const double dispW = win.displayWidth(), dispH = win.displayHeight();
  // A display or room without a size would lead to a division by zero below. Leaving here keeps
  // the view and the offset of the last successful fit.
  if (dispW <= 0 || dispH <= 0 || roomH <= 0) return;

  // A display narrower than 4:3, the narrowest shape the layouts know, shows the 4:3 view
  // with bars above and below: a narrower view would cut the elements at its edges.
  const double fitted = std::max(roundHalfEven(roomH / dispH * dispW), roundHalfEven(roomH * 4 / 3));
  // Also true on displays narrower than 4:3, because fitted has already been raised: for a 1080
  // high room, a 1280 by 1024 display computes 1350 and ends at 1440. The tolerance absorbs the
  // rounding to whole pixels.
  is4IsTo3Screen = std::fabs(fitted / roomH - 4.0 / 3.0) < 0.01;

  win.setSize(static_cast<int>(fitted), static_cast<int>(roomH));
  // The screen-space layer keeps the picture's proportions too, so nothing is squeezed.
  if (w.hasGfx()) w.gfx().setGuiSize(fitted, roomH);

  // roomW had to be read before this line replaces the room's width; read afterwards it would
  // equal fitted, and the offset would come out as 0.
  w.setRoomWidth(fitted);
  View& v = w.view();
  v.w = fitted;
  v.h = roomH;
  // Half of the added width goes to each side, so the centre of the layout stays in the centre of
  // the view: 1920 widened to 2560 gives a view from -320 to 2240.
  offset = (fitted - roomW) / 2;
  v.x = -offset;
}

// The new x is computed from the current one, so each registration is used once and then dropped;
// keeping it would shift the element again every step. An id registered twice before a step is
// likewise moved twice. Elements destroyed in the meantime are not found and are skipped.
void WideAspectRatioManager::onStep() {
  // Registration happens in creation handlers; moving here uses this room's offset.
  for (Id id : objectsToAlignRight)
    if (Entity* e = rt().find(id)) e->x = WideAspectRatioManager_CalculateRightAlignedCoordinate(e->x);
  objectsToAlignRight.clear();
  for (Id id : objectsToAlignLeft)
    if (Entity* e = rt().find(id)) e->x = WideAspectRatioManager_CalculateLeftAlignedCoordinate(e->x);
  objectsToAlignLeft.clear();
}

void WideAspectRatioManager::reflect(FieldVisitor& v) {
  v.field("offset", offset);
  // The visitor gets copies with the ids turned into doubles, so changing these lists does not
  // change what is registered.
  std::vector<double> right(objectsToAlignRight.begin(), objectsToAlignRight.end());
  std::vector<double> left(objectsToAlignLeft.begin(), objectsToAlignLeft.end());
  v.field("objectsToAlignRight", right);
  v.field("objectsToAlignLeft", left);
}

void WideAspectRatioManager_AddToRightAlignedObjects(Entity& e) {
  if (WideAspectRatioManager* a = screenAdapter()) a->objectsToAlignRight.push_back(e.id());
}

void WideAspectRatioManager_AddToLeftAlignedObjects(Entity& e) {
  if (WideAspectRatioManager* a = screenAdapter()) a->objectsToAlignLeft.push_back(e.id());
}

// Room width less offset is the visible right edge, and x keeps its design distance from it. With
// a design width of 1920 and offset 320, x = 1800 lies 120 from the edge and becomes 2240 - 120 =
// 2120.
double WideAspectRatioManager_CalculateRightAlignedCoordinate(double x) {
  return rt().roomWidth() - WideScreenOffset() - (kDesignWidth - x);
}

// The visible left edge is at -offset, so x = 124 becomes -196 at offset 320 and 364 at offset
// -240.
double WideAspectRatioManager_CalculateLeftAlignedCoordinate(double x) { return x - WideScreenOffset(); }

// The picture's shape follows the display's (fitRoom), whatever size the player has
// dragged the window to.
bool WideAspectRatioManager_IsWideScreen() {
  // The comparison is strict: 1920 by 1080, about 1.78, counts as wide, while 1280 by 800, exactly
  // 1.6, does not.
  const Window& win = window();
  if (win.displayHeight() <= 0) return false;
  return static_cast<double>(win.displayWidth()) / win.displayHeight() > 1.6;
}

namespace {

// One row applies to the living elements of exactly one class in one room; x and y are design
// coordinates, before any edge alignment.
struct LayoutEntry {
  const char* room;
  const char* cls;
  const char* sprite;  // nullptr: the image stays
  double x, y;
  double depth = NAN;  // NaN: the depth stays
};

// Large images and places of the menu rooms' elements.
const LayoutEntry kLayout[] = {
    {"Roo_TitleMenu", "TitleBG", spr::kTitleBG, 960, 540},
    {"Roo_TitleMenu", "PlayBtn", spr::kPlayBtn, 1090, 740},
    {"Roo_TitleMenu", "SettingsBtn", spr::kOptionsBtn, 919, 893},
    // TutBtn and its lock are handled below: their image depends on progress.
    {"Roo_TitleMenu", "LoadGameBtn", spr::kLoadGameBtn, 1069, 715},
    {"Roo_TitleMenu", "DelAutoSaveBtn", spr::kDelAutoSaveBtn, 1199, 832},
    {"Roo_TitleMenu", "CommunityBtn", spr::kCommunityBtn, 1558, 923},
    {"Roo_TitleMenu", "CreditsBtn", spr::kCreditsBtn, 1356, 750},

    {"Roo_GameMode", "GMBackBtn", "spr_GMBackBtn_L", 124, 85},
    {"Roo_GameMode", "GameModeBG", "spr_GameModeBG_L", 960, 540},
    {"Roo_GameMode", "GMComponent3", "spr_GMComponent3_L", 904, 837},
    {"Roo_GameMode", "GMScreen1", "spr_GMComponent4_L", 646, 842},
    {"Roo_GameMode", "GMScreen2", "spr_GMComponent5_L", 757, 515},
    {"Roo_GameMode", "GMScreen3", "spr_GMComponent6_L", 1211, 626},
    {"Roo_GameMode", "GMScreen4", "spr_GMComponent7_L", 1141, 851},
    {"Roo_GameMode", "GameModeTxt", "spr_GameModeTxt_L", 951, 167},
    {"Roo_GameMode", "GMBtn_ModeClassic", "spr_GMBtn_ModeClassic_L", 639, 520},
    {"Roo_GameMode", "GMBtn_ModeCustom", "spr_GMBtn_ModeCustom_L", 876, 512},
    {"Roo_GameMode", "BtnGlorpClassic", "spr_BtnGlorpClassic_L", 643, 520},
    {"Roo_GameMode", "BtnGlorpCustom", "spr_BtnGlorpCustom_L", 878, 511},
    {"Roo_GameMode", "SeedInputBox", "spr_SeedInputBox_L", 600, 810},
    {"Roo_GameMode", "JumbleSeedBtn", "spr_JumbleSeedBtn_L", 804, 810},
    {"Roo_GameMode", "GMBtn_Next", nullptr, 1137, 856},
    {"Roo_GameMode", "GMBtn_Challenges", "spr_GMBtn_Challenges_L", 1210, 626},

    {"Roo_SuperVisor", "GMBackBtn", "spr_GMBackBtn_L", 124, 85},
    {"Roo_SuperVisor", "SupervisorBG", "spr_SupervisorBG_L", 960, 540},
    {"Roo_SuperVisor", "SVNameTag", "spr_SVNameTag_L", 960, 845, 599},
    {"Roo_SuperVisor", "SVBtn_SwitchArrowL", "spr_SVBtn_SwitchArrow_L", 580, 637},
    {"Roo_SuperVisor", "SVBtn_SwitchArrowR", "spr_SVBtn_SwitchArrow_L", 1350, 637},
    {"Roo_SuperVisor", "SVTopBar", "spr_SVTopBar_L", 953, 158},
    {"Roo_SuperVisor", "SVBtn_StartShift", "spr_SVBtn_StartShift_L", 1280, 869},
    {"Roo_SuperVisor", "BuySVBtn", "spr_BuySVBtn_L", 960, 588},
    {"Roo_SuperVisor", "StarCounterSV", "spr_StarCounterSV_L", 1623, 105},
    {"Roo_SuperVisor", "SupervisorPreviewLEFT", nullptr, 643, 445},
    {"Roo_SuperVisor", "SupervisorPreviewRIGHT", nullptr, 1275, 445},
    {"Roo_SuperVisor", "SupervisorPreviewMAIN", nullptr, 959, 468},

    {"Roo_Challenges", "GMBackBtn", "spr_GMBackBtn_L", 124, 85},
    {"Roo_Challenges", "ChallengesBG", "spr_ChallengesBG_L", 960, 540},
    {"Roo_Challenges", "ChallengesTxt", "spr_ChallengesTxt_L", 954, 252},
    {"Roo_Challenges", "CHScreen", "spr_CHScreen_L", 962, 595},
    {"Roo_Challenges", "CHPageBack", "spr_CHPageBack_L", 590, 710},
    {"Roo_Challenges", "ChPageNext", "spr_ChPageNext_L", 1337, 710},
    {"Roo_Challenges", "CHGoBtn", "spr_CHGoBtn_L", 1140, 490},
};

// An image the game has not painted (yet) leaves the element's own image in place.
void takeImage(Entity& e, const char* sprite) {
  if (!sprite) return;
  SpriteId s = Sprites::find(sprite);
  if (s != kNoSprite) e.sprite = s;
}

// A class name that tableClass does not know is skipped, so a row may name an element that does
// not exist.
void place(std::string_view cls, const char* sprite, double x, double y, double depth = NAN) {
  const ClassInfo* c = tableClass(cls);
  if (!c) return;
  for (Entity* e : rt().all(*c)) {
    // Exactly the class named: a wiki button is a kind of community button with a place of its own.
    if (!e->alive() || !e->cls().is(*c)) continue;
    takeImage(*e, sprite);
    e->x = x;
    e->y = y;
    // NaN is unequal even to itself, so only isnan can recognise the default.
    if (!std::isnan(depth)) e->setDepth(depth);
  }
}

}  // namespace

void UpscaleGUI(bool firstStepOnly) {
  {
    const ClassInfo* inter = &Interactable::classInfo();
    const SpriteId small = Sprites::find(kSprMenuBtnSmall), menu = Sprites::find(kSprMenuBtn),
                   toggle = Sprites::find(kSprToggleBox);
    const SpriteId smallL = Sprites::find(kSprMenuBtnSmallLarge), menuL = Sprites::find(kSprMenuBtnLarge),
                   toggleL = Sprites::find(kSprToggleBoxLarge);
    for (Entity* e : rt().all(*inter)) {
      // Sprites::find gives kNoSprite for a missing image. Without this test, an element that has
      // no image would match a missing small one and be given a large button's picture.
      if (e->sprite == kNoSprite) continue;
      if (e->sprite == small && smallL != kNoSprite)
        e->sprite = smallL;
      else if (e->sprite == menu && menuL != kNoSprite)
        e->sprite = menuL;
      else if (e->sprite == toggle && toggleL != kNoSprite)
        e->sprite = toggleL;
    }
  }
  // The swap above can be repeated, as an element already showing a large image no longer matches;
  // the layout below resets positions, so it is left out here.
  if (firstStepOnly) return;

  const std::string& room = rt().room();
  // Running after the swap lets a row's own image replace the general large one.
  for (const LayoutEntry& l : kLayout)
    if (room == l.room) place(l.cls, l.sprite, l.x, l.y, l.depth);
  // The menu rooms' back button keeps its distance from the left edge of any screen.
  if (const ClassInfo* back = tableClass("GMBackBtn"))
    for (Entity* e : rt().all(*back)) WideAspectRatioManager_AddToLeftAlignedObjects(*e);

  if (room == "Roo_TitleMenu") {
    const GAME* g = game();
    // Without GAME the tutorial counts as not beaten, so the grey button is shown.
    const bool beaten = g && g->U_TutorialBeaten != 0;
    place("TutBtn", beaten ? spr::kTutBtn : spr::kTutBtnGrey, 850, 696);
    if (!beaten) {
      // Only the tutorial's lock moves; the warehouse lock keeps its place.
      const SpriteId tutLock = Sprites::find(spr::kTutLock);
      // Both locks share a class, so the tutorial's is recognised by its image; if that image is
      // missing, no lock moves.
      for (Entity* e : rt().all(TitleLock::classInfo()))
        if (e->alive() && e->sprite == tutLock && tutLock != kNoSprite) {
          e->x = 852;
          e->y = 696;
        }
    }
  }
}

}  // namespace glorp
