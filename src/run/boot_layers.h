// Booting the whole game: every layer installs its seams, then the app is put together.
// Everything that boots the game (the game itself, glorp-sim, the soak, the tests, the
// fuzz targets and the benchmarks) starts here, so no seam is left to a static object.
#pragma once

#include <memory>
#include <span>
#include <vector>

#include "platform/app.h"

namespace glorp {

// One layer's installer of the seams whose rows name it as their installer.
struct SeamInstaller {
  const char* layer;
  void (*install)();
};

// Every layer's installer, lowest layer first.
std::span<const SeamInstaller> seamInstallers();

// Runs the installers and then checks every row of GLORP_SEAMS is installed; throws
// std::logic_error naming each seam still missing. The second form runs only the given ones.
void InstallSeams();
void InstallSeams(std::span<const SeamInstaller> installers);

// InstallSeams, then the app (its exceptions as App's).
std::unique_ptr<App> BootGame(BootOptions opts);

}  // namespace glorp
