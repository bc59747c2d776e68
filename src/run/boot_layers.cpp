/*
 * Brings the game up in a fixed order: the layers' seam installers run, every seam is checked, and
 * only then are the App and its window icon made. A forgotten seam thus stops the boot with a
 * named error before any App exists.
 */
#include "run/boot_layers.h"

#include <stdexcept>
#include <string>
#include <utility>

#include "core/seams.h"
#include "cafe/install_seams.h"
#include "console/install_seams.h"
#include "item_effects/install_seams.h"
#include "items/install_seams.h"
#include "meta/install_seams.h"
#include "modes/install_seams.h"
#include "perks/install_seams.h"
#include "persistence/install_seams.h"
#include "presentation/install_seams.h"
#include "run/install_seams.h"
#include "shell/install_seams.h"
#include "shell/window_icon.h"
#include "shop/install_seams.h"

namespace glorp {

namespace {

// The installers run in this order. A new layer needs a row here, or seams that only it installs
// are reported missing at boot.
constexpr SeamInstaller kInstallers[] = {
    {"items", InstallItemsSeams},
    {"item_effects", InstallItemEffectsSeams},
    {"shop", InstallShopSeams},
    {"perks", InstallPerksSeams},
    {"cafe", InstallCafeSeams},
    {"meta", InstallMetaSeams},
    {"modes", InstallModesSeams},
    {"persistence", InstallPersistenceSeams},
    {"shell", InstallShellSeams},
    {"presentation", InstallPresentationSeams},
    {"console", InstallConsoleSeams},
    {"run", InstallRunSeams},
};

}  // namespace

std::span<const SeamInstaller> seamInstallers() { return kInstallers; }

void InstallSeams() { InstallSeams(seamInstallers()); }

void InstallSeams(std::span<const SeamInstaller> installers) {
  // All installers finish before the check begins, so one exception can list every gap, each with
  // the layer responsible for it.
  for (const SeamInstaller& i : installers) i.install();
  std::string missing;
  for (const SeamState& s : seamStates())
    if (!s.installed) missing += std::string(missing.empty() ? "" : ", ") + s.name + " (installed by " + s.installer + ")";
  if (!missing.empty()) throw std::logic_error("seams not installed at boot: " + missing);
}

std::unique_ptr<App> BootGame(BootOptions opts) {
  InstallSeams();
  auto app = std::make_unique<App>(std::move(opts));
  // The icon needs the window, which belongs to the finished app.
  giveWindowIcon(app->window());
  return app;
}

}  // namespace glorp
