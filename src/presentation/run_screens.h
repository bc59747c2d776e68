// The backdrop choice as the run flow asks for it, with the host, the banners and the HUD
// the run flow also reaches through this header.
#pragma once

#include <string>
#include <string_view>

#include "platform/entity.h"
#include "presentation/banners.h"
#include "presentation/host.h"
#include "presentation/hud.h"

namespace glorp {

// 0 title, 1 Factory, 2 Stratosphere, 3 Moon, 4 Sun Temple, 5 Victory, 6 Galaxy.
void PickBackground(int backdrop, bool fade);
int currentBackdrop();

}  // namespace glorp
