#include "modes/install_seams.h"

#include "core/seams.h"
#include "modes/ch_hazards.h"
#include "modes/gm_fader.h"
#include "platform/world.h"

namespace glorp {

void InstallModesSeams() {
  seams::MakeGMFader.install([](std::string_view room) { MakeGMFader(room); });
  seams::LightExplosiveFuse.install([] {
    if (CH7Manager* m = rt().first<CH7Manager>()) m->lightFuse();
  });
}

}  // namespace glorp
