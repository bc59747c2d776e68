// The game as a command: `glorp` plays in a window, `glorp --help` says what it is.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/app.h"
#include "platform/program_exit.h"
#include "run/boot_layers.h"
#include "shell/asset_check.h"

namespace {

// Where the saves go, as the save area will pick it (GLORP_SAVE_DIR, else the per-user
// data folder), found without creating anything.
std::string saveFolder() {
  // The first variable that is set and not empty wins. With only HOME=/home/p the result is
  // /home/p/.local/share/glorp.
  if (const char* env = std::getenv("GLORP_SAVE_DIR"); env && *env) return env;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/glorp";
  if (const char* home = std::getenv("HOME"); home && *home) return std::string(home) + "/.local/share/glorp";
  // With no variable to go by, this phrase is printed where the path would stand.
  return "the per-user data folder for \"glorp\"";
}

void printHelp() {
  // Kept in a local because printf reads its characters through a pointer. The cloud help fills
  // the first %s and this folder the second.
  const std::string dir = saveFolder();
  std::printf(
      "Glorp, a single-player roguelike peg game: aim and launch the Glorp into a board of\n"
      "numbered pegs, fill your item slots between rounds and push on through 80 rounds.\n"
      "\n"
      "Usage: glorp          start the game in a window (it needs a graphical desktop)\n"
      "       glorp --help   show this text\n"
      "%s"
      "\n"
      "In the game: hold the right mouse button to aim, hold the left one and let it go to\n"
      "launch, pause with Escape, switch full screen with F.\n"
      "\n"
      "Saves: settings, progress and a run in progress are kept in\n"
      "  %s/settings.bin (with a backup, settings.bin.bak)\n"
      "\n"
      "Environment:\n"
      "  GLORP_SAVE_DIR=FOLDER   keep the saves in FOLDER instead (created when missing)\n"
      "  GLORP_ASSETS_DIR=FOLDER read the game's assets from FOLDER\n"
      "  GLORP_CLOUD_DIR=FOLDER  as --cloud-dir FOLDER\n",
      glorp::kCloudOptionsHelp, dir.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  glorp::BootOptions opts;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--help" || a == "-h") {
      printHelp();
      return 0;
    }
    try {
      if (glorp::parseCloudOption(a, i + 1 < argc ? argv[i + 1] : nullptr, opts.services)) {
        ++i;
        continue;
      }
    } catch (const std::invalid_argument& e) {
      std::fprintf(stderr, "glorp: %s (try glorp --help)\n", e.what());
      return 2;
    }
    std::fprintf(stderr, "glorp: unknown argument '%s' (try glorp --help)\n", argv[i]);
    return 2;
  }
  try {
    glorp::finishCloudOptions(opts.services);
  } catch (const std::invalid_argument& e) {
    std::fprintf(stderr, "glorp: %s (try glorp --help)\n", e.what());
    return 2;
  }
  // The game ships its assets: without one of them it does not start.
  if (const auto problem = glorp::ShippedAssetProblem()) {
    std::fprintf(stderr, "glorp: cannot start: asset %s\n", problem->c_str());
    return 1;
  }
  // The developer console's kill and crash commands leave the process at once.
  glorp::setProgramExit(glorp::leaveProcessNow);
  opts.mode = glorp::BootOptions::Mode::Window;
  opts.audioDevice = true;
  try {
    return glorp::BootGame(opts)->run();
  } catch (const glorp::NoWindow& e) {
    std::fprintf(stderr, "glorp: %s\n", e.what());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "glorp: could not start: %s\n", e.what());
    return 1;
  }
}
