#include "meta/install_seams.h"

#include "core/seams.h"
#include "meta/achievements.h"
#include "meta/skins.h"
#include "meta/tutorial.h"
#include "platform/world.h"

namespace glorp {

void InstallMetaSeams() {
  seams::UnlockAchievement.install(UnlockAchievement);
  seams::CheckForSkinsAchievement.install(CheckForSkinsAchievement);
  seams::WornGlorpSprite.install(WornGlorpSprite);
  seams::TutorialActive.install([] { return rt().exists<TutMGMT>(); });
  seams::TutorialLaunch.install([] {
    if (TutMGMT* t = rt().first<TutMGMT>()) t->TS19Attempts += 1;
  });
  seams::TutorialJumblePress.install([] {
    if (TutMGMT* t = rt().first<TutMGMT>()) t->jumblePressed();
  });
}

}  // namespace glorp
