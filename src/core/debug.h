// The debug flags. All stay 0 in normal play; only console commands switch them.
#pragma once

#include "platform/entity.h"

namespace glorp {

class Debug : public Entity {
  GLORP_ENTITY(Debug, Entity)
 public:
  enum Timer { kSample = 0 };
  static constexpr int kSampleFrames = 20;

  double GodMode = 0;  // launches, jumbles and payments cost nothing
  double DevMode = 0;  // the title skips the splash
  double DebugMode = 0;     // the frame-rate and entity-count overlay is drawn
  double FpsRealDebug = 0;  // the unthrottled frame rate, sampled every 20 frames

  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override {
    v.field("GodMode", GodMode);
    v.field("DevMode", DevMode);
    v.field("DebugMode", DebugMode);
    v.field("FpsRealDebug", FpsRealDebug);
  }
};

// Whether costs are lifted: every launch, purchase, reroll and jumble asks here.
bool godMode();

// The second overlay line's colour for an unthrottled rate.
int debugRateColour(double fps);

}  // namespace glorp
