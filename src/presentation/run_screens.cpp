#include "presentation/run_screens.h"

#include <algorithm>
#include <array>

#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "core/text_helpers.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "presentation/run_sounds.h"

namespace glorp {

namespace {

int gBackdrop = 1;

}  // namespace

// ---- backdrops ----

void PickBackground(int backdrop, bool fade) {
  if (backdrop < 0 || backdrop > 6) return;
  gBackdrop = backdrop;
  // The four zone backdrops bring their zone's theme up and the others down.
  if (backdrop < 1 || backdrop > 4) return;
  Audio& a = rt().audio();
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone)
      if (SoundId s = run_snd::zoneTheme(set, zone); a.isPlaying(s))
        a.setGain(s, zone == backdrop ? 1 : 0, fade ? 1000 : 0);
}

int currentBackdrop() { return gBackdrop; }

}  // namespace glorp
