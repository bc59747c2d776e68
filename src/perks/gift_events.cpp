#include "perks/gift_events.h"

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "core/text_helpers.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

void GivePerk(double preset1, double preset2) {
  freezeBoardForVenue();
  if (rt().exists<GiftMGMT>()) return;
  PauseGame = 1;
  auto* gift = rt().create<GiftMGMT>(0, 0, "Prompts");
  gift->Preset1 = preset1;
  gift->Preset2 = preset2;
}

void GiftMGMT::onCreate() { addVenueDoneButton(*this); }

void GiftMGMT::onDrawGui() { drawVenuePanel(0x553322, 700, 420, 1190, 960, 470, "perk_gift"); }

void GiftMGMT::close() {
  finishVenue();
  destroy();
}

void GiftMGMT::reflect(FieldVisitor& v) {
  v.field("Preset1", Preset1);
  v.field("Preset2", Preset2);
}

void FakePeg_Buffer::onTimer(int n) {
  if (n != 0) return;
  if (timelineCode(CurrentRnd) == 5) GivePerk(-1, -1);
  destroy();
}

GLORP_REGISTER(GiftMGMT)
GLORP_REGISTER(FakePeg_Buffer)

}  // namespace glorp
