// Small routines many parts share: the pause keep-list, fade requests, the debug log and
// the point carrier BlankObj.
#pragma once

#include <string>
#include <string_view>

#include "platform/entity.h"
#include "platform/log.h"

namespace glorp {

// Freezes every entity except the caller and the ones a pause must keep running: the
// cursor, the run controller, the debug flags, GAME, the saved-values holder, the item,
// perk and enchantment managers, the HUD, the preference store, the screen adapter, the
// console while it is open, and the games-service holder (reactivated in that order).
void deactivate_all_except_important(Entity* self);

// The names of the kept classes in the order they are reactivated ("DevConsole" only
// while the console is open).
const std::vector<std::string>& pauseKeepList(bool consoleOpen);

// Destroys every active instance of the class, derived classes included.
void destroyAll(const ClassInfo& c);
template <class T>
void destroyAll() {
  destroyAll(T::classInfo());
}

// Mode 0 fades to black, mode 1 fades in, at `speed` opacity a frame; any other mode
// changes nothing. The run controller steps the cover.
void GameFade(double mode, double speed);

// Writes its arguments, joined by single blanks, as one debug log line.
template <class... A>
void log(const A&... args) {
  static_assert(sizeof...(A) >= 1, "log needs something to write");
  logJoin(args...);
}

// The label, ":" and the depth of the call stack, then one line per frame.
void show_debug_callstack(std::string_view label = "", Id caller = kNone);

// Writes the text to the debug log.
void DM(std::string_view text);

// A point at which an effect runs, or a short flash with a sprite and tint. kGone removes it.
class BlankObj : public Entity {
  GLORP_ENTITY(BlankObj, Entity)
 public:
  void onCreate() override { sprite = kNoSprite; }
  enum Timer : int { kGone = 0 };
  void onTimer(int n) override {
    if (n == kGone) destroy();
  }
  // A carrier of bursts shows nothing; one given a sprite (a hit flash) shows it.
  void onDraw() override {
    if (sprite != kNoSprite) drawSelf();
  }
};

}  // namespace glorp
