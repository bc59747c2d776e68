#include "modes/install_seams.h"

#include "core/seams.h"
#include "modes/challenges.h"
#include "modes/gm_fader.h"
#include "platform/world.h"

namespace glorp {

void InstallModesSeams() {
  seams::MakeGMFader.install([](std::string_view room) { MakeGMFader(room); });
  seams::SpendFreeJumble.install([] {
    if (CH1Manager* ch1 = rt().first<CH1Manager>()) ch1->FreeJumble = 1;
  });
  seams::ClearUpOneLife.install([] {
    if (CH5Manager* ch5 = rt().first<CH5Manager>()) ch5->UpOneLife = false;
  });
}

}  // namespace glorp
