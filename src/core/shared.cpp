// The pause keep-list, fade requests, the debug log and the point carrier BlankObj.
#include "core/shared.h"

#include <cstdlib>
#include <vector>

#include "core/debug.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(BlankObj)

namespace {

// A kept class: by type where it is defined in this layer, else by its declared name. The run
// controller is typed here but registered by the run, so it is found when asked for.
struct Kept {
  struct RunController {};
  const ClassInfo* type = nullptr;
  const ClassName* decl = nullptr;
  bool controller = false;
  Kept(const ClassInfo& t) : type(&t) {}
  Kept(const ClassName& d) : decl(&d) {}
  Kept(RunController) : controller(true) {}
  std::string name() const {
    if (controller) return LvlMGMT::kClassName;
    return type ? type->name : std::string(decl->name);
  }
  const ClassInfo* resolve() const {
    if (controller) return LvlMGMT::registered() ? &LvlMGMT::classInfo() : nullptr;
    return type ? type : classNamed(*decl);
  }
};

const std::vector<Kept>& kept(bool consoleOpen) {
  static const std::vector<Kept> closed = {named::Cursor,
                                           Kept::RunController{},
                                           Debug::classInfo(),
                                           GAME::classInfo(),
                                           named::SaveDataMGMT,
                                           named::ItemMGMT,
                                           named::PerkMGMT,
                                           named::DrawHUD,
                                           named::EnchantMGMT,
                                           named::playerprefs,
                                           named::WideAspectRatioManager,
                                           named::GooglePlayServices};
  static const std::vector<Kept> open = [] {
    std::vector<Kept> k = closed;
    k.insert(k.end() - 1, Kept(named::DevConsole));
    return k;
  }();
  return consoleOpen ? open : closed;
}

}  // namespace

const std::vector<std::string>& pauseKeepList(bool consoleOpen) {
  static const auto names = [](bool console) {
    std::vector<std::string> out;
    for (const Kept& k : kept(console)) out.push_back(k.name());
    return out;
  };
  static const std::vector<std::string> closed = names(false), open = names(true);
  return consoleOpen ? open : closed;
}

void deactivate_all_except_important(Entity* self) {
  // Classes a later part of the game has not defined yet simply have nothing to keep.
  std::vector<const ClassInfo*> keep;
  for (const Kept& k : kept(ConsoleMode == 1))
    if (const ClassInfo* c = k.resolve()) keep.push_back(c);
  rt().deactivateAllExcept(self, keep);
}

void destroyAll(const ClassInfo& c) {
  for (Entity* e : rt().all(c))
    if (e->alive()) e->destroy();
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
