// What the cafe installs at boot: the food effects behind the item engine's food hook.
#pragma once

namespace glorp {

void InstallCafeSeams();

}  // namespace glorp
