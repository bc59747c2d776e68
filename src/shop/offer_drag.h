// Buying an offer by dragging it: the dragged offer, the free slots and merge boxes it may
// land on, and the drag sounds every drag shares.
#pragma once

#include <cstdint>
#include <string>

#include "platform/audio.h"
#include "platform/entity.h"

namespace glorp {

class ItemMGMT;
class ItemOfferCell;
class ItemParent;

// An offer carried out of a shop, black-market or cafe cell.
//
// It acts in the begin update, before every other update of the frame: a button that
// checks the release in its own update (the freeze button) then already holds the drag's
// hand-over. The cafe mouth, which must take a released drag before the drag goes, is
// created before any drag and so runs its begin update first.
class IOCDnd : public Entity {
  GLORP_ENTITY(IOCDnd, Entity)
 public:
  enum Timer : int { kPickUpSound = 0 };

  double IOCId = -1;       // the dragged kind
  double HeldPrice = 0;    // catalogue price, taken when the drag starts
  Id FromIOC = kNone;      // the cell it came from
  double FIOCX = 0, FIOCY = 0;  // that cell's home position
  Id MyIOCDndBacker = kNone;
  bool HitMerge = false;
  Id HitMergeBoxId = kNone;
  Id MyUpgrDescPrev = kNone;
  double IOCDndTime = 0;
  double BackerSineWave = 0;

  void onCreate() override;
  void onBeginStep() override;
  void onTimer(int n) override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 private:
  void followPointer();
  void mergeHover();
  void drop();
  bool dropInto(int slot);
  bool mergeOnto(int slot);
  void refuse();
  bool offerTaken() const;
};

// An empty open slot that accepts the dragged offer: shown 2 frames after its creation
// while an offer or a capsule prize is dragged, green, yellow under the pointer.
class ItemSlotOption : public Entity {
  GLORP_ENTITY(ItemSlotOption, Entity)
 public:
  enum Timer : int { kAppear = 0 };
  double ITSLOPNum = -1;
  Id MyArrow = kNone;
  bool Hovered = false;
  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};

// The arrow under a slot option; it fades out over 5 frames once no drag is left.
class SlotArrow : public Entity {
  GLORP_ENTITY(SlotArrow, Entity)
 public:
  enum Timer : int { kFade = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

// A merge target over an owned item of the dragged kind: cyan, yellow in a frame in which
// a drag is over it; it goes once no drag of any kind is left.
class MergeBox : public Entity {
  GLORP_ENTITY(MergeBox, Entity)
 public:
  void onCreate() override;
  void onBeginStep() override;
  void onStep() override;
  void onPointerEnter() override;
  // The drag over the box tints it for this frame, whichever update it runs in.
  void tintUnderDrag();

 private:
  std::uint64_t tintedFrame_ = 0;
};

class MergeArrow : public Entity {
  GLORP_ENTITY(MergeArrow, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};

// Where the drop targets stand: the arrows 110 px below their box or option, at depth 201.
inline constexpr double kTargetArrowDrop = 110;
inline constexpr double kSlotArrowDepth = 201;

// A merge box with its arrow over the slot (1..7).
MergeBox& CreateMergeBox(int slot);
// A slot option with the slot's number over the slot (1..7).
ItemSlotOption& CreateSlotOption(int slot);

// A drag over a merge box at (px, py): tints the box and keeps the drag's one upgrade
// preview on it. A change of box takes the drag's old preview away first. Both kinds of
// drag track the box and their preview in these two fields.
void hoverMergeBox(MergeBox& box, double px, double py, Id& hitBoxId, Id& preview);

// The pick-up of a held offer, run by the cell from the third held frame on while it is
// revealed and choosing is allowed: unfreezes it, records the choice, starts the drag and
// puts up the slot options and the one merge box. A second call changes nothing.
void pickUpOfferCell(ItemOfferCell& cell);
// The same for a black-market offer: its choice goes to the market, and the drag that
// starts puts up, once, a slot option on every empty open slot and a merge box on every
// owned copy of the kind.
void pickUpMarketOffer(ItemOfferCell& cell);

// Shared by the offer's drag and the capsule prize's: the item entity standing at a slot's
// place (1..7), if any; the held items and perks dimmed under a drag and brightened after
// it; the drag sound of a catalogue kind (mode as below).
ItemParent* itemStandingIn(const ItemMGMT& im, int slot);
inline constexpr double kDimmedUnderDrag = 0.4;
void dimHeldThings(double alpha);
void playKindSfx(double kind, double mode);

// The drag sound of a kind: item type (0 item, 1 food), mode (1 picking up, 0 putting
// down) and augment text.
void PlayDndSfx(double itemType, double mode, const std::string& augment);

// What PlayDndSfx plays; kNoSound for a mode that plays nothing.
struct DndSfx {
  SoundId sound = kNoSound;
  double gain = 1, pitch = 1;
};
DndSfx dndSfxFor(double itemType, double mode, const std::string& augment);

}  // namespace glorp
