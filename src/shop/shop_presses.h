// What the shop's and the venues' buttons ask before they act: how far the shop has faded
// in, whether a button stands at full opacity, whether choosing is allowed, and whether the
// press was let go on this button this frame.
#pragma once

#include <algorithm>

#include "core/game.h"
#include "items/item_mgmt.h"
#include "platform/entity.h"
#include "platform/world.h"

namespace glorp::shop_presses {

// The shop's fade, 0 with no item manager.
inline double fadeAlpha() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  return im ? std::clamp(im->ShopFadeVal, 0.0, 1.0) : 0.0;
}

// Faded in all the way, give or take rounding.
inline bool fullyShown(const Entity& e) { return e.alpha > 1 - 0.00001; }

inline bool choosing() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  return im && im->AllowChoose == 1;
}

// The press was let go with the cursor on `e` this frame.
inline bool releasedOn(const Entity& e) { return CursTar == e.id() && B_PressRelease == 1; }

}  // namespace glorp::shop_presses
