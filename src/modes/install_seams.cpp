#include "modes/install_seams.h"

#include "core/seams.h"
#include "platform/world.h"
#include "modes/gm_fader.h"
#include "modes/trials_run.h"

namespace glorp {

void InstallModesSeams() {
  seams::MakeGMFader.install([](std::string_view room) { MakeGMFader(room); });
  seams::TrialLetterPlace.install([](int tier) {
    TrialLetterSpot spot;
    const auto* panel = rt().first<GlorpTrialsDisplay_InGame>();
    if (!panel || tier < 1 || tier > kTrialTiers) return spot;
    return TrialLetterSpot{true, panel->GXInGameLetterX[static_cast<std::size_t>(tier - 1)], panel->GXInGameLetterY};
  });
}

}  // namespace glorp
