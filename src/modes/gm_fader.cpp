/*
 * Changes rooms through a chain of timers, each arming the next.
 */
#include "modes/gm_fader.h"

#include "core/shared.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(GMFader)

void GMFader::onCreate() { sprite = kNoSprite; }

void GMFader::onTimer(int n) {
  if (n == kFadeOut) {
    // A tenth per frame completes the fade in 10 frames, just when kGo fires.
    GameFade(0, 1.0 / kFadeFrames);
    setTimer(kGo, kFadeFrames);
  } else if (n == kGo) {
    GameFade(1, 1.0 / kFadeFrames);
    setTimer(kRemove, kLingerFrames);
    // With no room named, the screen only fades out and back in.
    if (!TarRoom.empty()) rt().gotoRoom(TarRoom);
  } else if (n == kRemove) {
    destroy();
  }
}

void GMFader::reflect(FieldVisitor& v) { v.field("TarRoom", TarRoom); }

GMFader& MakeGMFader(std::string_view room) {
  GMFader* f = rt().create<GMFader>(0, 0, "GAME");
  f->TarRoom = std::string(room);
  f->setTimer(GMFader::kFadeOut, 1);
  return *f;
}

}  // namespace glorp
