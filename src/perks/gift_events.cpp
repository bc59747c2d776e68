/*
 * Waits for its kGive timer, which the creator must start, then opens a gift with no perks chosen
 * in advance if the round's code is 5, and destroys itself either way.
 */
#include "perks/gift_events.h"

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "core/text_helpers.h"
#include "perks/gift_screen.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

void FakePeg_Buffer::onTimer(int n) {
  if (n != kGive) return;
  if (timelineCode(CurrentRnd) == 5) GivePerk(-1, -1);
  destroy();
}

GLORP_REGISTER(FakePeg_Buffer)

}  // namespace glorp
