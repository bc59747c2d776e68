// The run controller's per-frame update: the paused shot clock, the abort button's
// offer, the run-end freeze, the screen fade, the heart animation and the pause key,
// which opens, steps back through and closes the pause menu in a board room and acts as
// a back key in the title and the menu rooms.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

class LvlMGMT;

// Everything the run controller does in its update, in order.
void LvlUpdate(LvlMGMT& l);

// Where the abort button is offered and how long a shot runs before it is.
inline constexpr double kAbortBtnX = 946, kAbortBtnY = 375;

// A menu room change: fades out over 10 frames once its kFadeOut fires, then changes to
// TarRoom, where the run controller fades the screen back in.
class GMFader : public Entity {
  GLORP_ENTITY(GMFader, Entity)
 public:
  static constexpr int kFadeFrames = 10;
  std::string TarRoom;

  void onCreate() override;
  enum Timer : int { kFadeOut = 0, kGo = 1 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
