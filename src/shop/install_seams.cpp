#include "shop/install_seams.h"

#include "core/cursor.h"
#include "shop/sell_button.h"

namespace glorp {

void InstallShopSeams() {
  // The sell key sells the hovered item the way the sell button does.
  setSellItemRoutine([](Entity& item, int slot) { SellOwnedItem(item, slot); });
}

}  // namespace glorp
