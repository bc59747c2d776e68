// The splash room: the seizure warning, then our studio's mark and our partner's. The
// title controller, made in the same room, decides when to leave for the title.
#pragma once

#include "platform/entity.h"

namespace glorp {

class SplashObj : public Entity {
  GLORP_ENTITY(SplashObj, Entity)
 public:
  static constexpr int kWarningFrames = 120;
  static constexpr int kPartnerFrame = 220;
  static constexpr int kHiddenSongPresses = 10;

  double SeizureWarn = 1;
  double PressCount = 0;

  void onCreate() override;
  // The studio's mark follows the warning at kWarningFrames, the partner's at kPartnerFrame.
  enum Timer : int { kPartner = 0, kStudio = 1 };
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  double shownFor_ = 0;  // frames since the current image came up, for its fade-in
};

// Whether the partner's mark is up.
bool splashShowsPartner(const SplashObj& s);

}  // namespace glorp
