#include "modes/install_seams.h"

#include "core/seams.h"
#include "modes/ch_hazards.h"
#include "modes/challenge_select_art.h"
#include "modes/challenges.h"
#include "modes/gm_fader.h"
#include "modes/trials_run.h"
#include "platform/world.h"

namespace glorp {

void InstallModesSeams() {
  seams::MakeGMFader.install([](std::string_view room) { MakeGMFader(room); });
  // Runs carry a thumbnail by its sprite number: the numbers must not hang on the order
  // in which screens first open.
  ch_art::defineAll();
  seams::TrialLetterPlace.install([](int tier) {
    TrialLetterSpot spot;
    const auto* panel = rt().first<GlorpTrialsDisplay_InGame>();
    if (!panel || tier < 1 || tier > kTrialTiers) return spot;
    return TrialLetterSpot{true, panel->GXInGameLetterX[static_cast<std::size_t>(tier - 1)], panel->GXInGameLetterY};
  });
  seams::LightExplosiveFuse.install([] {
    if (CH7Manager* m = rt().first<CH7Manager>()) m->lightFuse();
  });
  seams::SpendFreeJumble.install([] {
    if (CH1Manager* ch1 = rt().first<CH1Manager>()) ch1->FreeJumble = 1;
  });
  seams::ClearUpOneLife.install([] {
    if (CH5Manager* ch5 = rt().first<CH5Manager>()) ch5->UpOneLife = false;
  });
}

}  // namespace glorp
