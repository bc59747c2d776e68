// The pictures behind the board and their decorations, painted by our own code.
#pragma once

#include <string_view>

#include "platform/sprite.h"

namespace glorp::backdrop_art {

// Every zone picture is drawn from the holder's place (-300, -642) at its stretch times its
// own texel size and covers room x -345..2265 and y -1410..1080: it reaches above its place
// so the game over's pan to a view centred on y -800, shaken, still sees sky, and a 21:9
// screen (up to 2610 wide) never sees past its sides. The width is a whole number of texels
// at every stretch the pictures are drawn at. Zone pictures are painted at half size.
inline constexpr double kPlaceX = -300, kPlaceY = -642;
inline constexpr double kCoverLeft = -345, kCoverTop = -1410, kCoverWidth = 2610, kCoverHeight = 2490;
inline constexpr double kCoverRight = kCoverLeft + kCoverWidth;
// The title tile keeps to the board's own height from its place.
inline constexpr double kTileCoverTop = -642, kTileCoverHeight = 1722;

// The picture of a name ("ZoneBG_Moon_UP" and so on), kNoSprite for an unknown one.
SpriteId picture(std::string_view name);
// Room pixels one texel of the picture covers at stretch 1.
double texelSize(SpriteId picture);

SpriteId factorySmoke();

// The first zone's backdrop and smoke are a group of their own (defined at start-up), asked
// for while the screens before a run stand, so the helpers have painted them by the run's
// first frame.
inline constexpr const char* kRunStartGroup = "TxGrp_RunStart";
SpriteId cloud(int n);      // 1..3
SpriteId floatCone(int n);  // 1..3
SpriteId alien();
SpriteId rock(int n);  // 1..3
SpriteId eyeball();
SpriteId prizeBackdrop();  // centred; drawn at twice its size

}  // namespace glorp::backdrop_art
