// Selling an owned item on the board's sell button, and what an item kind sells for.
#pragma once

#include "core/cursor.h"
#include "platform/sprite.h"

namespace glorp {

class ItemMGMTRecord;

// Where the button stands in the board room: left of the slots, clear of their band, so a
// release over it is never also a drop on a slot.
inline constexpr double kSellBtnX = 440, kSellBtnY = 140;

// Fades in while an owned item is dragged and sells it when it is let go over the button.
class SellItemBtn : public Interactable {
  GLORP_ENTITY(SellItemBtn, Interactable)
 public:
  double SellVal = -1;
  Id lastSelectI = kNone;
  double fadingSpeed = 0.1;

  void onCreate() override;
  void onDestroy() override;
  void onBeginStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // The sale of the dragged item (the button's user event).
  void sell();
  // "btn_sell" and, while an item is held or fading out, "+" and its value with a coin.
  void drawLabels() const;

 private:
  bool pointerOver() const;
  Id labels_ = kNone;
};

// The button's words, drawn just under the cursor so the item carried over the button
// does not hide them.
class SellBtnLabel : public Entity {
  GLORP_ENTITY(SellBtnLabel, Entity)
 public:
  Id Owner = kNone;
  void onDraw() override;
};

// Coins an item of `kind` sells for: half of base price plus offset, halves to even,
// doubled when upgraded, at least 3; nothing under supervisor 9.
int SellValue(const ItemMGMTRecord& im, double kind);

// Sells the owned item standing in `slot`: coins fly to the counter, "SellItem" is raised,
// the item goes and its slot is emptied, and the run is saved. The sell key uses it too.
void SellOwnedItem(Entity& item, int slot);

namespace shop_spr {
SpriteId sellButton();  // frame 0 idle, 1 hovered
}  // namespace shop_spr

}  // namespace glorp
