#include "shop/offer_drag.h"

#include "core/cursor.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "platform/world.h"
#include "shop/offer_cells.h"

namespace glorp {

GLORP_REGISTER(IOCDnd)
GLORP_REGISTER(ItemSlotOption)
GLORP_REGISTER(SlotArrow)
GLORP_REGISTER(MergeBox)
GLORP_REGISTER(MergeArrow)

void IOCDnd::onCreate() { cursor_moveOffScreenOnMobiles(); }

void IOCDnd::onStep() {
  if (const CursorRecord* c = rt().first<CursorRecord>()) {
    x = c->x;
    y = c->y;
  }
  if (B_PressRelease == 1) destroy();
}

void IOCDnd::reflect(FieldVisitor& v) {
  v.field("IOCId", IOCId);
  v.field("HeldPrice", HeldPrice);
  v.field("FIOCX", FIOCX);
  v.field("FIOCY", FIOCY);
  v.field("HitMerge", HitMerge);
  v.field("IOCDndTime", IOCDndTime);
  v.field("BackerSineWave", BackerSineWave);
}

void ItemSlotOption::reflect(FieldVisitor& v) { v.field("ITSLOPNum", ITSLOPNum); }

// Replaced by the drag of offers.
void pickUpOfferCell(ItemOfferCell&) {}
void PlayDndSfx(double, double, const std::string&) {}

}  // namespace glorp
