/*
 * Fills the seams, the function slots that lower layers call through, with this layer's
 * implementations. Each install puts one function in one slot; nothing is drawn, played or created
 * until a slot is called.
 */
#include "presentation/install_seams.h"

#include "core/seams.h"
#include "presentation/backdrops.h"
#include "presentation/game_win.h"
#include "presentation/host.h"
#include "presentation/hud.h"
#include "presentation/pause_menu.h"
#include "platform/world.h"

namespace glorp {

void InstallPresentationSeams() {
  seams::ZaruEmote.install(&glorp::ZaruEmote);
  seams::ShowLastShotWarning.install(&glorp::ShowLastShotWarning);
  seams::TakeDownLastShotWarning.install(&glorp::TakeDownLastShotWarning);
  seams::PickBackground.install(&glorp::PickBackground);
  seams::RestoreZoneScene.install(&glorp::RestoreZoneScene);
  seams::DrawPauseMainPage.install(&glorp::DrawPauseMainPage);
  seams::PlayChallengeWinTheme.install(&glorp::PlayChallengeWinTheme);
  seams::PlayFireworkPop.install(&glorp::PlayFireworkPop);
  seams::DrawWinOverlay.install(&glorp::DrawWinOverlay);
  seams::OpenChallengeWinScreen.install(&glorp::OpenChallengeWinScreen);
  seams::GrantChallengeWinRewards.install(&glorp::GrantChallengeWinRewards);
  // Returns the new entity's id instead of a pointer, so callers below need not know the PrizeBG
  // type.
  seams::CreatePrizeBG.install([](double x, double y, double depth) { return rt().createAtDepth<PrizeBG>(x, y, depth)->id(); });
}

}  // namespace glorp
