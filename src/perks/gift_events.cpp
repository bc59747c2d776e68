#include "perks/gift_events.h"

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "core/text_helpers.h"
#include "perks/enchant_queue.h"
#include "perks/gift_screen.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

void EventMGMT::onCreate() {
  rt().create<EnchQueue>(0, 0, "GAME");
  setTimer(0, 1);
  setTimer(1, 15);
}

void EventMGMT::onTimer(int n) {
  if (n == 1) {
    destroy();
    return;
  }
  if (n != 0) return;
  LvlMGMT* l = lvl();
  if (SpecifyId >= 1) {
    PickedEvent = SpecifyId;
  } else {
    const int kinds = MysteryOrBoss == 0 ? kSpecialEvents : kBossEvents;
    double recent = l ? (MysteryOrBoss == 0 ? l->RecentSpEv : l->RecentBEv) : -1;
    do {
      PickedEvent = static_cast<double>(rt().rng().irandomRange(1, kinds));
    } while (PickedEvent == recent);
  }
  if (l) (MysteryOrBoss == 0 ? l->RecentSpEv : l->RecentBEv) = PickedEvent;
}

void EventMGMT::reflect(FieldVisitor& v) {
  v.field("MysteryOrBoss", MysteryOrBoss);
  v.field("SpecifyId", SpecifyId);
  v.field("PickedEvent", PickedEvent);
}

void FakePeg_Buffer::onTimer(int n) {
  if (n != 0) return;
  if (timelineCode(CurrentRnd) == 5) GivePerk(-1, -1);
  destroy();
}

GLORP_REGISTER(EventMGMT)
GLORP_REGISTER(FakePeg_Buffer)

}  // namespace glorp
