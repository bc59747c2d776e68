#include "modes/install_seams.h"

#include "core/seams.h"
#include "modes/challenge_select_art.h"
#include "modes/gm_fader.h"

namespace glorp {

void InstallModesSeams() {
  seams::MakeGMFader.install([](std::string_view room) { MakeGMFader(room); });
  // Runs carry a thumbnail by its sprite number: the numbers must not hang on the order
  // in which screens first open.
  ch_art::defineAll();
}

}  // namespace glorp
