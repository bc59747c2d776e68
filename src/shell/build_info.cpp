/*
 * Draws the version caption in the room, on a plate sized from the measured text, and draws
 * nothing while no GAME entity exists.
 */
#include "shell/build_info.h"

#include "core/game.h"
#include "core/localisation.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "shell/screen_adapter.h"

namespace glorp {

GLORP_REGISTER(BuildInfo)

void BuildInfo::onCreate() { sprite = kNoSprite; }

void BuildInfo::onDraw() {
  const GAME* gm = rt().first<GAME>();
  if (!gm) return;
  const std::string s = Text("gameversion", gm->GameVersion);
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(4));
  const double x = WideAspectRatioManager_CalculateLeftAlignedCoordinate(kLeftMargin), y = kMiddleY;
  // Measured only after setFont, since both sizes depend on the font; the plate then pads them by
  // 8 across and 7 up and down.
  const double w = g.textWidth(s), h = g.lineHeight();
  // A pale plate keeps the caption readable over any backdrop.
  g.setAlpha(0.9);
  g.setColour(rgb(236, 234, 255));
  g.rect(x - 8, y - h / 2 - 7, x + w + 8, y + h / 2 + 7);
  g.setAlpha(1);
  g.setColour(rgb(22, 14, 38));
  g.rect(x - 8, y - h / 2 - 7, x + w + 8, y + h / 2 + 7, true);
  g.setColour(rgb(0, 0, 255));
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Middle);
  g.text(x, y, s);
  g.setVAlign(VAlign::Top);
}

}  // namespace glorp
