// What the shell installs at boot for the layers below it.
#pragma once

namespace glorp {

void InstallShellSeams();

}  // namespace glorp
