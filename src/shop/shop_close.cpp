// The done button: closing the shop.
#include <algorithm>

#include "core/cursor.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "shop/item_drag.h"
#include "shop/offer_cells.h"
#include "shop/offer_drag.h"
#include "shop/shop_art.h"
#include "shop/shop_buttons.h"
#include "shop/shop_screen.h"
#include "shop/venue_open.h"

namespace glorp {

namespace {

constexpr int kFadeFrames = 10;

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }

template <class T>
void removeAll() {
  for (Entity* e : rt().all(T::classInfo()))
    if (e->alive()) e->destroy();
}

// Parked entities too: the cafe keeps its offers deactivated while the shop shows.
void removeAllNamed(const ClassName& name) {
  if (const ClassInfo* c = classNamed(name))
    for (Entity* e : rt().allIncludingInactive(*c))
      if (e->alive()) e->destroy();
}

}  // namespace

void DoneBtn::onCreate() {
  sprite = shop_art::doneButton();
  imageSpeed = 0;
  alpha = 0;
}

void DoneBtn::onStep() {
  const ItemMGMT* im = manager();
  if (timerRunning(kFadeOut)) {
    imageIndex = 2;
    alpha = std::max(0.0, alpha - 0.1);
    return;
  }
  alpha = im ? std::clamp(im->ShopFadeVal, 0.0, 1.0) : 0;
  // While the cafe's wipe runs the shop waits: leaving pays the pickle rats' rerolls into
  // this shop's reroll button at the wipe's end.
  const bool ready = alpha >= 1 - 0.00001 && im && im->AllowChoose == 1 && !existsNamed(named::CafeDoorSlider);
  if (ready) imageIndex = CursTar == id() ? 1 : 0;
  if (ready && CursTar == id() && B_PressRelease == 1) closeShop();
}

void DoneBtn::onTimer(int n) {
  if (n == kFadeOut) destroy();
}

void DoneBtn::closeShop() {
  rt().audio().play(uiPressSound(), 2, false, 1, 1.25);
  // Each cell records whether its offer stays frozen for the next shop.
  for (Entity* e : rt().all(ItemOfferCell::classInfo()))
    if (e->alive() && e->cls().is(ItemOfferCell::classInfo())) e->destroy();
  ItemMGMT* im = manager();
  if (im) {
    im->SkippedBMSeq = -1;
    im->ChosenItem = -1;
    im->InItemSeq = 0;
    im->setTimer(ItemMGMT::kShopFade, 15);
  }
  thawBoardAfterVenue();
  removeAll<IOCDnd>();
  removeAll<DndMGMT>();
  removeAll<TempSlot>();
  removeAll<SlotSel>();
  removeAllNamed(named::StoreCafeIOC);
  removeAll<GlorpMartTxt>();
  removeAll<RerollBtn>();
  removeAll<LabelExpand>();
  removeAll<LabelItem>();
  removeAllNamed(named::GoToCafeBtn);
  removeAll<FreezeItemBtn>();
  removeAll<RarityOddsBox>();
  removeAll<ExpandInvBtn>();
  if (im) {
    im->RerollInfoGlorpMart = -1;
    im->RerollInfoCafe = -1;
  }
  ClearPartSystem(PartSys::Top);
  setTimer(kFadeOut, kFadeFrames);
  if (LvlMGMT* l = lvl()) l->ClearedScreen = true;
  seams::Save_AutoSave(true);
}

void DrawDoneButton(const Entity& btn) {
  Gfx& g = rt().gfx();
  g.spriteExt(btn.sprite, btn.imageIndex, btn.x, btn.y, 1, 1, 0, kWhite, btn.alpha);
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setColour(kWhite);
  g.setAlpha(btn.alpha);
  // The face sinks into its lip when pressed.
  g.text(btn.x, btn.y - 4 + (btn.imageIndex >= 2 ? 4 : 0), Text("btn_done"));
  g.setAlpha(1);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void DoneBtn::onDraw() { DrawDoneButton(*this); }

}  // namespace glorp
