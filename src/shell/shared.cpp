#include "shell/shared.h"

#include <execinfo.h>

#include <cstdlib>
#include <vector>

#include "platform/world.h"
#include "run/lvl_mgmt.h"
#include "shell/game.h"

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

void show_debug_callstack(std::string_view label, Id caller) {
  void* frames[64];
  const int n = backtrace(frames, 64);
  log(std::string(label) + ":", n);
  char** names = backtrace_symbols(frames, n);
  for (int i = 0; i < n; ++i) logLine("  " + std::to_string(caller) + ":" + (names ? names[i] : "?"));
  std::free(names);
}

void DM(std::string_view text) { logLine(text); }

}  // namespace glorp
