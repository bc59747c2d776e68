// The host beside the board. The presentation draws it and owns its reactions; a lower
// layer asks the host to react through seams::ZaruEmote and puts up or takes down the
// last-shot warning through seams::ShowLastShotWarning and seams::TakeDownLastShotWarning.
#pragma once

namespace glorp {

// Where the host stands; the reaction banner starts from the host's controller, placed here.
inline constexpr double kHostX = 517, kHostY = 693;

}  // namespace glorp
