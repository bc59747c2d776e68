// What the run controller draws in the world: while the pause menu has frozen the board,
// the picture of the zone (or, in the tutorial room, the title's tile) behind it; and the
// box behind a challenge's icon.
#include "run/lvl_mgmt.h"

#include "core/game.h"
#include "core/names.h"
#include "modes/challenges.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "presentation/backdrop_art.h"
#include "presentation/backdrops.h"
#include "shell/settings.h"

namespace glorp {

namespace {

constexpr double kChallengeBoxX = 1484, kChallengeBoxY = 267;
constexpr int kChallengeBoxW = 190, kChallengeBoxH = 120;

SpriteId challengeBox() {
  static const SpriteId s = [] {
    SpriteDef d;
    d.name = "spr_ChallengeBox";
    d.width = kChallengeBoxW;
    d.height = kChallengeBoxH;
    d.frames = 1;
    d.xorigin = kChallengeBoxW / 2.0;
    d.yorigin = kChallengeBoxH / 2.0;
    d.paint = [](Canvas& c, int) {
      using namespace art;
      c.fillRoundRect(4, 4, kChallengeBoxW - 8, kChallengeBoxH - 8, 22, pal::kPanelDark, 0.9);
      c.strokeRoundRect(4, 4, kChallengeBoxW - 8, kChallengeBoxH - 8, 22, 5, pal::kRed);
      c.strokeRoundRect(12, 12, kChallengeBoxW - 24, kChallengeBoxH - 24, 16, 2, pal::kInk, 0.6);
    };
    return Sprites::add(std::move(d));
  }();
  return s;
}

// The zone's look among the backdrops: 1 Factory, 2 Stratosphere, 3 Moon, 4 Sun Temple,
// 5 Galaxy; -1 for any other zone.
int zoneLook(double zone) {
  static constexpr int kLook[] = {-1, 1, 2, 3, 4, 6};
  return zone >= 1 && zone <= 5 && zone == static_cast<int>(zone) ? kLook[static_cast<int>(zone)] : -1;
}

void drawLook(int index, double x, double y, double xscale, double yscale) {
  const BackdropLook* look = backdropLook(index);
  if (!look) return;
  const SpriteId pic = backdrop_art::picture(look->picture);
  if (pic == kNoSprite) return;
  const double k = backdrop_art::texelSize(pic);
  rt().gfx().spriteExt(pic, 0, x, y, xscale * k, yscale * k, 0, kWhite, 1);
}

}  // namespace

void LvlMGMTRun::onDraw() {
  const std::string& room = rt().room();
  const bool paused = rt().exists<PMDraw>();
  if (room == "Roo_Main") {
    if (paused) {
      const int look = zoneLook(Zone);
      if (const BackdropLook* l = backdropLook(look)) drawLook(look, -300, -642, l->xscale, l->yscale);
    }
    if (rt().exists<ChManagerPar>() && StoreGlorpTrialsId == -1)
      rt().gfx().spriteExt(challengeBox(), 0, kChallengeBoxX, kChallengeBoxY, 1, 1, 0, kWhite, 1);
  } else if (room == "Roo_Tutorial" && paused) {
    drawLook(0, 0, -642, 7.5, 4.25);
  }
}

}  // namespace glorp
