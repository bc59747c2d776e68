// The companions of the event banner: its two rockets and the preview of the event's kind
// or the final boss's picture, which drive the banner's tooltip. Each goes once no banner
// exists.
#pragma once

#include "perks/events.h"

namespace glorp {

class RocketEmitter : public Entity {
  GLORP_ENTITY(RocketEmitter, Entity)
 public:
  double Side = -1;  // -1 lower left, 1 lower right of the banner
  void onCreate() override;
  void onBeginStep() override;
  enum Timer : int { kPuff = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Below the banner's centre: the enchantment's preview, and the final boss's picture, raised
// so that the call to click and the hint fit under it on the plate.
inline constexpr double kEvPreviewDy = 60, kFinalThumbDy = -30;

// Shared by the preview and the thumbnail: follow the banner at an offset and drive its
// tooltip while the pointer is on it.
class EvPreviewBase : public Entity {
  GLORP_ENTITY(EvPreviewBase, Entity)
 protected:
  void follow(double dy);
};

class EvPegPreview : public EvPreviewBase {
  GLORP_ENTITY(EvPegPreview, EvPreviewBase)
 public:
  void onBeginStep() override { follow(kEvPreviewDy); }
};

class FBossThumbnail : public EvPreviewBase {
  GLORP_ENTITY(FBossThumbnail, EvPreviewBase)
 public:
  double FBossNum = 1;
  void onCreate() override;
  enum Timer : int { kLook = 0 };
  void onTimer(int n) override;
  void onStep() override { follow(kFinalThumbDy); }
  void reflect(FieldVisitor& v) override;
};

// The banner's placements, for tests and tools.
inline constexpr double kBannerRestY = 560;
inline constexpr double kRocketDx = 250, kRocketDy = 225;

}  // namespace glorp
