#include "modes/beat_challenge_art.h"

#include <cmath>
#include <vector>

#include "items/tooltip.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"

namespace glorp::bc_spr {

namespace {

namespace pal = art::pal;
constexpr const char* kGroup = "TxGrp_General";
constexpr double kPi = 3.14159265358979323846;

// A trophy plate: a gold rim round a deep violet face, laurel sprigs in the lower
// corners and a ribbon of small stars along the top, where the title sits.
void paintPanel(Canvas& c, int) {
  const double m = 18, w = c.width() - 2 * m, h = c.height() - 2 * m;
  art::paintGlow(c, c.width() / 2.0, c.height() / 2.0, c.width() * 0.55, pal::kGold, 0.25);
  art::paintPanel(c, m, m, w, h, pal::kGoldDark, 30);
  c.fillRoundRectVertical(m + 14, m + 14, w - 28, h - 30, 22, art::mix(pal::kPanel, pal::kPurple, 0.35),
                          art::darken(pal::kPanelDark, 0.2));
  c.strokeRoundRect(m + 14, m + 14, w - 28, h - 30, 22, 3, art::lighten(pal::kGold, 0.3), 0.9);
  // The title's band.
  c.fillRoundRectVertical(m + 34, m + 34, w - 68, 78, 16, art::mix(pal::kPurple, pal::kPink, 0.25),
                          art::darken(pal::kPurple, 0.35));
  c.strokeRoundRect(m + 34, m + 34, w - 68, 78, 16, 2, art::lighten(pal::kPurple, 0.5), 0.8);
  for (int i = 0; i < 5; ++i) {
    const double sx = m + 30 + i * (w - 60) / 4.0;
    art::paintStar(c, sx, m + 8, i % 2 ? 9 : 13, i % 2 ? pal::kYellow : pal::kGold, 5, 0.5,
                   art::Look{pal::kInk, 2, false, 0});
  }
  // Laurel sprigs: leaves along an arc in each lower corner, mirrored.
  for (int side = -1; side <= 1; side += 2) {
    const double cx = c.width() / 2.0 + side * (w / 2 - 40), cy = c.height() - m - 60;
    for (int i = 0; i < 6; ++i) {
      const double a = (200 + i * 22) * kPi / 180;
      const double lx = cx + side * std::cos(a) * 34, ly = cy + std::sin(a) * 34;
      c.fillEllipse(lx, ly, 9, 5, art::darken(pal::kGreen, 0.25));
      c.fillEllipse(lx - 1, ly - 1, 6, 3, art::lighten(pal::kGreen, 0.2));
    }
  }
}

void paintAccept(Canvas& c, int frame) {
  const double m = 10;
  const int face = art::mix(pal::kGreen, pal::kGold, 0.35);
  art::paintButton(c, m, m, c.width() - 2 * m, c.height() - 2 * m, frame == 1 ? art::lighten(face, 0.2) : face,
                   frame == 1 ? art::ButtonState::Hover : art::ButtonState::Idle, 22);
  const double cy = art::buttonFaceCentreY(m, c.height() - 2 * m,
                                           frame == 1 ? art::ButtonState::Hover : art::ButtonState::Idle);
  // A check mark at either end, so the button reads as "done" before its label does.
  for (double cx : {m + 28.0, c.width() - m - 28.0})
    art::paintIcon(c, art::Icon::Check, cx, cy, 26, pal::kText, art::Look{pal::kInk, 3, false, 0});
}

}  // namespace

SpriteId panel() {
  static const SpriteId s = defineSprite(centredSpriteDef("spr_BeatChallengeBox", kPanelW, kPanelH, 1, kGroup), paintPanel);
  return s;
}

SpriteId acceptButton() {
  static const SpriteId s =
      defineSprite(centredSpriteDef("spr_BCAcceptBtn", kAcceptW, kAcceptH, 2, kGroup, 0), paintAccept);
  return s;
}

SpriteId descBacker() {
  static const SpriteId s =
      tooltip_spr::makeBacker("spr_BCDescBox", art::mix(pal::kGold, pal::kInk, 0.3), rgb(255, 246, 222));
  return s;
}

}  // namespace glorp::bc_spr
