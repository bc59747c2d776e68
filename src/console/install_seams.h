// What the developer console installs at boot for the layers below it.
#pragma once

namespace glorp {

void InstallConsoleSeams();

}  // namespace glorp
