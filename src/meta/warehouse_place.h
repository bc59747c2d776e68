// Where the warehouse's elements stand, as offsets from the panel's centre, and the small
// drawing helpers its files share.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

namespace wh_place {
inline constexpr double kTabDx = 145, kTabDy = 315;  // the tabs above the counter
inline constexpr double kHeaderDy = 395;
inline constexpr double kNameDy = 225;
inline constexpr double kPreviewDy = -50;
inline constexpr double kCreditDy = 125;
inline constexpr double kButtonsDy = 190;
inline constexpr double kCounterDy = 275;
inline constexpr double kBallArrowDx = 355, kItemArrowDx = 400;
inline constexpr double kItemLookDx = 130;
inline constexpr double kToggleDx = 200;
inline constexpr double kMarkerDx = 290;
inline constexpr double kBallLockDx = 115, kBallLockDy = -165;
inline constexpr double kItemLockDx = 200, kItemLockDy = -140;
}  // namespace wh_place

namespace wh {
int wrapWidth();  // the guide's and the walkthrough's lines
void play(SoundId s, double gain, double pitch);
void panelPos(double& px, double& py);
double panelFrame();  // the wobble frame the panel lends the frames and backers
// Centred text outlined in `rim`, in the language's form of `font`.
void outlined(double x, double y, const std::string& s, int font, int fill, int rim = 0, double maxW = -1);
bool hovered(const Entity& e);
}  // namespace wh

// The guide's box or the walkthrough's bubble over the text, above (gx, gy); gives the
// box it covers.
struct WHBox {
  double l = 0, t = 0, r = 0, b = 0;
};
WHBox DrawGuideBox(double gx, double gy, const std::string& text, SpriteId box, double frame);

}  // namespace glorp
