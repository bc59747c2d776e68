/*
 * Offers the room fader through a seam, dropping the returned reference.
 */
#include "modes/install_seams.h"

#include "core/seams.h"
#include "modes/gm_fader.h"

namespace glorp {

void InstallModesSeams() {
  seams::MakeGMFader.install([](std::string_view room) { MakeGMFader(room); });
}

}  // namespace glorp
