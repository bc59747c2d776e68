#include "presentation/install_seams.h"

#include "core/seams.h"
#include "presentation/pause_menu.h"

namespace glorp {

void InstallPresentationSeams() { seams::DrawPauseMainPage.install(DrawPauseMainPage); }

static const bool kInstalled = (InstallPresentationSeams(), true);  // until InstallSeams calls it

}  // namespace glorp
