// The debug flags' entity: the sampled frame rate and the overlay.
#include "core/debug.h"

#include <cmath>
#include <string>

#include "core/localisation.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(Debug)

void Debug::onCreate() {
  persistent = true;
  sprite = kNoSprite;
  GodMode = 0;
  DevMode = 0;
  DebugMode = 0;
  FpsRealDebug = 0;
  setTimer(kSample, kSampleFrames);
}

void Debug::onTimer(int n) {
  if (n != kSample) return;
  // Sampled whether or not the overlay shows, so it is ready the moment it is switched on.
  FpsRealDebug = std::round(rt().clock().unthrottledFps());
  setTimer(kSample, kSampleFrames);
}

int debugRateColour(double fps) {
  if (fps < 100) return rgb(255, 0, 0);
  if (fps < 500) return rgb(255, 255, 0);
  return rgb(0, 255, 0);
}

void Debug::onDraw() {
  if (DebugMode != 1) return;
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setFont(LocalEqualFont(9));
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  const auto whole = [](double v) { return std::to_string(static_cast<long long>(std::llround(v))); };
  g.setColour(rgb(255, 255, 255));
  g.text(10, 20, "[" + whole(rt().clock().framesInLastSecond()) + " fps]");
  g.setColour(debugRateColour(FpsRealDebug));
  g.text(10, 40, "[" + whole(FpsRealDebug) + " fps]");
  g.setColour(rgb(255, 255, 255));
  g.text(10, 60, Text("debuginstance", rt().entityCount()));
}

bool godMode() {
  const Debug* d = rt().first<Debug>();
  return d && d->GodMode != 0;
}

}  // namespace glorp
