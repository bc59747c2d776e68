#include "shop/venue_open.h"

#include "board/jumble.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/text_helpers.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr double kDoneX = 945, kDoneY = 880, kDoneHalfW = 120, kDoneHalfH = 40;

void hideBoardClearText() {
  for (Entity* e : rt().all(BoardClearTxt::classInfo()))
    if (e->alive()) e->visible = false;
}

}  // namespace

void finishVenue() {
  thawBoardAfterVenue();
  PauseGame = 0;
  if (LvlMGMT* l = lvl()) l->ClearedScreen = true;
  createNamed(named::AutoSaver, 0, 0, "GAME");
}

void drawVenuePanel(int colour, double x1, double y1, double x2, double y2, double titleY,
                    const char* titleKey) {
  Gfx& g = rt().gfx();
  g.setAlpha(0.9);
  g.setColour(colour);
  g.rect(x1, y1, x2, y2);
  g.setAlpha(1);
  g.setFont(3);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(945, titleY, 0, 0x66FFFF, Text(titleKey));
}

void addVenueDoneButton(Entity& venue) {
  auto* b = rt().create<VenueDoneBtn>(kDoneX, kDoneY, "Buttons");
  b->Venue = venue.id();
}

void freezeBoardForVenue() {
  rt().deactivateClass(ParPeg::classInfo());
  rt().deactivateClass(GridCell::classInfo());
  rt().deactivateClass(GlorpLauncher::classInfo());
  rt().deactivateClass(JumbleBtn::classInfo());
}

void thawBoardAfterVenue() {
  rt().activateClass(ParPeg::classInfo());
  rt().activateClass(GridCell::classInfo());
  rt().activateClass(GlorpLauncher::classInfo());
  rt().activateClass(JumbleBtn::classInfo());
}

void GiveItem(double kind) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (PauseGame != 0 || !im) return;
  PauseGame = 1;
  freezeBoardForVenue();
  hideBoardClearText();
  im->InItemSeq = 1;
  auto* shop = rt().create<ShopSeqMGMT>(0, 0, "Prompts");
  shop->PresetKind = kind;
}

void GiveClawMachine() {
  if (PauseGame != 0) return;
  freezeBoardForVenue();
  hideBoardClearText();
  rt().create<ClawMachineMGMT>(0, 0, "Prompts");
  PauseGame = 1;
}

void ShopSeqMGMT::onCreate() { addVenueDoneButton(*this); }

void ShopSeqMGMT::onDrawGui() { drawVenuePanel(0x3A2A1A, 660, 380, 1230, 960, 430, "shop_title"); }

void ShopSeqMGMT::close() {
  if (ItemMGMT* im = rt().first<ItemMGMT>()) im->InItemSeq = 0;
  ClearPartSystem(PartSys::Top);
  finishVenue();
  destroy();
}

void ClawMachineMGMT::onCreate() { addVenueDoneButton(*this); }

void ClawMachineMGMT::onDrawGui() { drawVenuePanel(0x553366, 700, 380, 1190, 960, 430, "claw_title"); }

void ClawMachineMGMT::close() {
  InCMSeq = 0;
  finishVenue();
  destroy();
}

void ClawMachineMGMT::reflect(FieldVisitor& v) { v.field("InCMSeq", InCMSeq); }

void VenueDoneBtn::onCreate() {
  sprite = kNoSprite;
  shape = Shape::rect(-kDoneHalfW, -kDoneHalfH, kDoneHalfW, kDoneHalfH);
}

void VenueDoneBtn::onStep() {
  if (CursTar != id() || B_Press == 0) return;
  B_Press = 0;
  if (auto* v = rt().find<ParVenueScreen>(Venue)) v->close();
  destroy();
}

void VenueDoneBtn::onDraw() {
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setColour(CursTar == id() ? 0x66FFFF : 0x33AA33);
  g.rect(x - kDoneHalfW, y - kDoneHalfH, x + kDoneHalfW, y + kDoneHalfH);
  g.setFont(3);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(x, y, 0, kWhite, Text("btn_done"));
}

GLORP_REGISTER_ABSTRACT(ParVenueScreen)
GLORP_REGISTER(ShopSeqMGMT)
GLORP_REGISTER(ClawMachineMGMT)
GLORP_REGISTER(VenueDoneBtn)

}  // namespace glorp
