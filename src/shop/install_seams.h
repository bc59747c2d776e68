// What the shop installs at boot for the layers below it.
#pragma once

namespace glorp {

void InstallShopSeams();

}  // namespace glorp
