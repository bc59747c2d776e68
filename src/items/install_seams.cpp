/*
 * Connects three seams of the core layer to the item layer's own functions.
 */
#include "items/install_seams.h"

#include "core/seams.h"
#include "items/game_events.h"
#include "items/item_descriptions.h"
#include "items/item_engine.h"

namespace glorp {

void InstallItemsSeams() {
  // The parameter's type picks the overload that takes an id, not a name.
  seams::GameEv.install([](GameEvent event) { GameEv(event); });
  seams::UpdateDesc.install([](DescKey key, bool showEffect) { UpdateDesc(key, showEffect); });
  seams::DisableItem.install([](Id item, int slot) { DisableItem(item, slot); });
}

}  // namespace glorp
