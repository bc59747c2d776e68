// Pictures of the shop's reroll, freeze and extra-slot buttons and of the ice over a
// frozen offer.
#pragma once

#include "platform/sprite.h"

namespace glorp::shop_btn_art {

SpriteId rerollButton();  // six frames: one, two, three or more left, hover, pressed, refused
SpriteId freezeButton();  // two frames: idle, pointed at
SpriteId ice();
SpriteId slotButton();    // three frames: idle, hover, sold out
SpriteId smallCoin();     // after a price

}  // namespace glorp::shop_btn_art
