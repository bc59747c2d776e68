// The menu rooms' one way out: a fade to black, the change of room, and the fade back in,
// which the run controller carries into the new room.
#pragma once

#include <string>
#include <string_view>

#include "platform/entity.h"

namespace glorp {

// Fades out over 10 frames once its kFadeOut fires, then changes to TarRoom and asks for
// the fade-in; it lingers no more than kLingerFrames after the change.
class GMFader : public Entity {
  GLORP_ENTITY(GMFader, Entity)
 public:
  static constexpr int kFadeFrames = 10;
  static constexpr int kLingerFrames = 11;
  std::string TarRoom;

  void onCreate() override;
  enum Timer : int { kFadeOut = 0, kGo = 1, kRemove = 2 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Makes a fader to `room`; it starts fading on the next frame.
GMFader& MakeGMFader(std::string_view room);

}  // namespace glorp
