#include "core/shared.h"

#include <cstdlib>
#include <vector>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(BlankObj)

const std::vector<std::string>& pauseKeepList(bool consoleOpen) {
  static const std::vector<std::string> closed = {
      "Cursor",   "LvlMGMT", "Debug",       "GAME",        "SaveDataMGMT",           "ItemMGMT",
      "PerkMGMT", "DrawHUD", "EnchantMGMT", "playerprefs", "WideAspectRatioManager", "GooglePlayServices"};
  static const std::vector<std::string> open = {"Cursor",
                                                "LvlMGMT",
                                                "Debug",
                                                "GAME",
                                                "SaveDataMGMT",
                                                "ItemMGMT",
                                                "PerkMGMT",
                                                "DrawHUD",
                                                "EnchantMGMT",
                                                "playerprefs",
                                                "WideAspectRatioManager",
                                                "DevConsole",
                                                "GooglePlayServices"};
  return consoleOpen ? open : closed;
}

void deactivate_all_except_important(Entity* self) {
  // Classes a later part of the game has not defined yet simply have nothing to keep.
  std::vector<const ClassInfo*> keep;
  for (const std::string& name : pauseKeepList(ConsoleMode == 1))
    if (const ClassInfo* c = ClassInfo::byName(name)) keep.push_back(c);
  rt().deactivateAllExcept(self, keep);
}

void GameFade(double mode, double speed) {
  if (mode != 0 && mode != 1) return;
  LvlMGMT* l = lvl();
  if (!l) {
    log("GameFade asked with no run controller; mode", mode);
    return;
  }
  l->GameFadeMode = mode;
  l->GameFadeSpd = speed;
}

// The game has no script call stack to walk; a native backtrace would only flood the log on
// every save, so the dump is the label and a depth of 0.
void show_debug_callstack(std::string_view label, Id /*caller*/) { log(std::string(label) + ":", 0); }

void DM(std::string_view text) { logLine(text); }

}  // namespace glorp
