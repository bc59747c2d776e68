// The host beside the board. The presentation implements it; every part that wants the
// host to react asks through ZaruEmote.
#pragma once

#include <string_view>

namespace glorp {

// Where the host stands; the reaction banner starts from the host's controller, placed here.
inline constexpr double kHostX = 517, kHostY = 693;

// Replaces the host by one that plays the emote for `cycles` cycles and then rests on
// "IdleNeutral" (0 cycles: until the next request); the last request of a frame wins.
// Does nothing while the host is locked; during the tutorial the board host is left alone.
// A true lock locks the host (also during the tutorial) until the run controller clears it.
void ZaruEmote(std::string_view emote, double cycles, bool lock);

}  // namespace glorp

namespace glorp {

// The warning that the next launch is the last, placed at y (420, or 256 right after a
// restock sequence), with the host turning angry. Shown only when none shows yet, the
// player has one launch left (two lives under the goblin supervisor) and no restock is
// pending; true when it was shown.
bool ShowLastShotWarning(double y);
// Takes a showing warning down, its sound stopped; true when one was showing.
bool TakeDownLastShotWarning();

}  // namespace glorp
