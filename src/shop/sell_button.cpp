/*
 * Prices an owned item, turns it into coins and runs the button that sells it. Each begin step the
 * button follows the global SelectI, fading in while something is selected and out afterwards, and
 * a release over it starts the sale. The sale itself is a free function that also clears the slot
 * and the selection, so it works without the button. The words are drawn by a second entity at
 * another depth, which calls back into the button.
 */
#include "shop/sell_button.h"

#include <algorithm>
#include <string>

#include "board/coins.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/seams.h"
#include "core/text_helpers.h"
#include "items/game_events.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/synth/sounds.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(SellItemBtn)
GLORP_REGISTER(SellBtnLabel)

namespace {

constexpr double kCoinSpeed = 40;
constexpr int kCoinSpread = 64;
constexpr double kLabelRise = 18, kValueDrop = 19;

Pcm selectRecipe() { return synth::chime(1.1); }
GLORP_LAZY_SOUND(selectSound, "snd_SellSelect", selectRecipe)

ItemParent* liveItem(Id id) {
  Entity* e = rt().find(id);
  return e && e->alive() ? e->as<ItemParent>() : nullptr;
}

SpriteId coinIcon() { return Sprites::find("spr_kit_coin"); }

}  // namespace

// Half the price, rounded half to even, doubled at level 2 and raised to at least 3. The doubling
// follows the rounding: a price of 9 gives 4.5, then 4, then 8. A price of 5 gives 2, which the
// minimum lifts to 3.
int SellValue(const ItemMGMTRecord& im, double kind) {
  // This 0 bypasses the minimum of 3, so such a sale pays no coins at all.
  if (!im.validKind(kind) || modifierInForce(RunModifier::SV9)) return 0;
  const auto k = static_cast<std::size_t>(kind);
  const double tier = im.ItemTier[k];
  const double base = tier == 1 || tier == 2 ? im.PriceRARE : im.PriceCOMN;
  double value = roundHalfEven((base + im.OffsetPrice[k]) / 2);
  if (im.ItemLevel[k] == 2) value *= 2;
  return static_cast<int>(std::max(3.0, value));
}

// Sells whatever item it is given; the refusal of evil items lies with the button. A slot outside
// the valid range skips the emptying, but the item is still sold.
void SellOwnedItem(Entity& e, int slot) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  auto* item = e.alive() ? e.as<ItemParent>() : nullptr;
  if (!im || !item) return;
  rt().audio().play(selectSound(), 2, false, 0.75, 1.25);
  const int coins = SellValue(*im, item->MyItemID);
  Rng& r = rt().rng();
  for (int i = 0; i < coins; ++i) {
    const double dx = static_cast<double>(r.irandomRange(-kCoinSpread, kCoinSpread));
    const double dy = static_cast<double>(r.irandomRange(-kCoinSpread, kCoinSpread));
    auto* coin = rt().createAtDepth<GhostCoin>(item->x + dx, item->y + dy, im->depth() - 1);
    // A coin may already be dead when creation returns, so it is checked before its speed is set.
    if (coin->alive()) coin->GCSpd = kCoinSpeed;
  }
  // The event goes out while the item still exists and holds its slot; the id is copied next
  // because the item is not touched after destroy().
  GameEv(GameEvent::SellItem);
  const Id gone = item->id();
  item->destroy();
  if (slot >= 1 && slot <= kItemSlots && static_cast<std::size_t>(slot) < im->ItemInst.size()) {
    const auto s = static_cast<std::size_t>(slot);
    // Only the sold item's own entry is emptied.
    if (im->ItemInst[s] == gone || im->ItemInst[s] == kNone) {
      im->ItemInst[s] = kNone;
      im->Item[s] = -1;
    }
  }
  if (SelectI == gone) SelectI = kNone;
  if (SellItemBtn* btn = rt().first<SellItemBtn>(); btn && btn->lastSelectI == gone) btn->lastSelectI = kNone;
  // Saving comes last, when the slot and the selection no longer refer to the sold item.
  seams::Save_AutoSave(false);
}

// ---- the button ----

void SellItemBtn::onCreate() {
  sprite = shop_spr::sellButton();
  // The two frames are idle and hover, picked by hand in onBeginStep, so they must not animate.
  imageSpeed = 0;
  imageIndex = 0;
  alpha = 0;
  visible = false;
  // In front of a carried item (two under the cursor), behind the cursor itself.
  auto* words = rt().createAtDepth<SellBtnLabel>(x, y, World::layerDepthOf("Cursor") + 1);
  words->Owner = id();
  labels_ = words->id();
}

void SellItemBtn::onDestroy() {
  if (Entity* words = rt().find(labels_)) words->destroy();
}

void SellBtnLabel::onDraw() {
  Entity* owner = rt().find(Owner);
  if (auto* btn = owner ? owner->as<SellItemBtn>() : nullptr; btn && btn->visible) btn->drawLabels();
}

bool SellItemBtn::pointerOver() const {
  const Entity* c = rt().first<CursorRecord>();
  if (!c) return false;
  for (Entity* e : rt().instancesAt(classInfo(), c->x, c->y))
    if (e == this) return true;
  return false;
}

void SellItemBtn::onBeginStep() {
  imageIndex = 0;
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const ItemParent* held = liveItem(SelectI);
  // lastSelectI outlives the selection, which keeps the price on show while the button fades out.
  if (held || liveItem(lastSelectI)) {
    if (held) lastSelectI = SelectI;
    const ItemParent* shown = liveItem(lastSelectI);
    if (im && shown) SellVal = SellValue(*im, shown->MyItemID);
    if (pointerOver()) imageIndex = 1;
  }
  if (SelectI == kNone) {
    alpha = std::max(0.0, alpha - fadingSpeed);
    // The small threshold absorbs rounding: ten steps of 0.1 down from 1 leave a tiny remainder
    // instead of 0. The price and lastSelectI are dropped here, once nothing is visible.
    if (alpha <= 0.00001) {
      alpha = 0;
      SellVal = -1;
      lastSelectI = kNone;
    }
  } else {
    alpha = std::min(1.0, alpha + fadingSpeed);
    if (held && im && pointerOver() && B_PressRelease == 1 && !im->isEvil(held->MyItemID)) {
      logLine("Should perform selling");
      sell();
    }
  }
  visible = alpha > 0;
}

// Clearing lastSelectI switches the label to the plain word for the fade that follows a sale.
void SellItemBtn::sell() {
  logLine("Selling...");
  ItemParent* item = liveItem(SelectI);
  if (!item) return;
  SellOwnedItem(*item, static_cast<int>(item->WhatSlot));
  SelectI = kNone;
  lastSelectI = kNone;
}

void SellItemBtn::onDraw() {
  const double a = std::clamp(alpha, 0.0, 1.0);
  if (a <= 0) return;
  Gfx& g = rt().gfx();
  g.setAlpha(a);
  g.sprite(sprite, imageIndex, x, y);
  g.setAlpha(1);
}

void SellItemBtn::drawLabels() const {
  const double a = std::clamp(alpha, 0.0, 1.0);
  if (a <= 0) return;
  Gfx& g = rt().gfx();
  g.setAlpha(a);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  const int ink = art::pal::kInk;
  g.setFont(LocalEqualFont(4));
  if (lastSelectI != kNone) {
    OutlineText(x, y - kLabelRise, ink, kWhite, Text("btn_sell"), 170);
    // "+N" with a coin after it, centred together.
    const std::string value = "+" + std::to_string(static_cast<int>(std::max(0.0, SellVal)));
    g.setFont(LocalEqualFont(3));
    constexpr double kIcon = 26, kGap = 4;
    // Text, gap and coin are centred as one block: a text 40 wide makes 70 in total, so it starts
    // at x - 35 and the coin's centre falls at x + 22.
    const double w = g.textWidth(value), total = w + kGap + kIcon;
    g.setHAlign(HAlign::Left);
    OutlineText(x - total / 2, y + kValueDrop, ink, art::pal::kYellow, value);
    if (const SpriteId coin = coinIcon(); coin != kNoSprite) {
      const double s = kIcon / 64.0;
      g.spriteExt(coin, 0, x - total / 2 + w + kGap + kIcon / 2, y + kValueDrop, s, s, 0, kWhite, a);
    }
  } else {
    OutlineText(x, y, ink, kWhite, Text("btn_sell"), 170);
  }
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setAlpha(1);
}

void SellItemBtn::reflect(FieldVisitor& v) {
  v.field("SellVal", SellVal);
  // The id passes through a double and is copied back, so a value written by the visitor takes
  // effect.
  double last = static_cast<double>(lastSelectI);
  v.field("lastSelectI", last);
  lastSelectI = static_cast<Id>(last);
  v.field("fadingSpeed", fadingSpeed);
}

namespace shop_spr {

// A money-green button with a coin tucked in each upper corner; the hover frame lights up.
SpriteId sellButton() {
  static const SpriteId id =
      defineSprite(centredSpriteDef("spr_SellItemBtn", 220, 120, 2, "TxGrp_GUI_Shop"), [](Canvas& c, int frame) {
        const bool hover = frame == 1;
        if (hover) art::paintGlow(c, 110, 60, 108, art::pal::kYellow, 0.5);
        const int green = art::darken(art::pal::kGreen, 0.38);
        const int face = hover ? art::lighten(green, 0.18) : green;
        art::paintButton(c, 14, 12, 192, 92, face, hover ? art::ButtonState::Hover : art::ButtonState::Idle, 22);
        art::paintCoin(c, 30, 26, 14, 0.15);
        art::paintCoin(c, 190, 26, 14, 0.6);
      });
  return id;
}

}  // namespace shop_spr

}  // namespace glorp
