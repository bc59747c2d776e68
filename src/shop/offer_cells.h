// The shop's offer cells (the black market's and the cafe's derive from it): one offered
// kind, revealed in turn, priced, marked by rarity, and picked up by a held press.
#pragma once

#include <string>

#include "core/cursor.h"

namespace glorp {

class ItemOfferCell : public Interactable {
  GLORP_ENTITY(ItemOfferCell, Interactable)
 public:
  double ItemSlotNum = -1;    // cell number 1, 2, 3 or 5
  double OfferHeldItem = -1;  // the offered item kind, -1 while empty
  double IOCReveal = 1;       // 1 staggered reveal, 0 at once (a returning frozen offer)
  double IOCPrice = 0;        // shown price, taken at the reveal
  double OfferFrozen = 0;     // 0/1
  Id BoundIcecube = kNone;    // the ice overlay of a frozen offer
  Id RareBord = kNone;        // the rarity border
  Id MyIOCBacker = kNone;     // the plate under a corrupted or evil kind
  Id MyShopTut = kNone;       // the first-merge hint this cell made
  double HovItem = 0;         // 1 in a frame in which the revealed cell is hovered
  std::string MyDesc;
  double IOCX = 0, IOCY = 0;  // home position
  double framesPressed = 0;
  bool revealed = false;      // opacity 1 once the reveal has run
  bool pointerWasIn = false;  // last frame's hover, for the hover sound

  enum Timer : int {
    kStagger = 0,       // delays a staggered reveal
    kReveal = 1,        // the reveal itself
    kTakeDesc = 2,      // the description, 1 frame after creation
    kRefreeze = 4,      // a returning frozen offer freezes again
    kChooseReveal = 5,  // 1 frame after creation: staggered or at once
    kMergeCheck = 6,    // every 8 frames: an owned item of this kind?
  };

  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
  // Frames until the reveal, -1 when it is not pending.
  int framesToReveal() const;
  // The offered kind's catalogue row and the cell's text, once the cell is fully shown.
  bool describe(Tooltip& out) const override;
};

class ItemOfferCellBM : public ItemOfferCell {
  GLORP_ENTITY(ItemOfferCellBM, ItemOfferCell)
};

// 1 when no shop offer cell with that number exists (bought, or the number is 4), else -1.
double ItemCellBought(double slot);

}  // namespace glorp
