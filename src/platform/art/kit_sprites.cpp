
/*
 * Builds the sprite definitions for a set of small white particle shapes plus a coin, a heart and
 * a star, and adds them to the sprite table. Each definition carries a plain function pointer that
 * paints one frame onto a canvas, so the painters keep no state. They use fixed coordinates that
 * must agree with the size given at registration. A separate helper shapes the press area of
 * buttons.
 */
#include <utility>

#include "platform/art/button_def.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/sprite.h"

namespace glorp::art {

namespace {

// The origin is half the size, so a 64 pixel shape turns about (32, 32), the point most painters
// centre on. Changing a size here does not scale the painter's own coordinates. A paint lambda
// must capture nothing, or it will not convert to the pointer.
SpriteDef shapeDef(const char* name, int size, void (*paint)(Canvas&, int)) {
  SpriteDef d;
  d.name = name;
  d.width = d.height = size;
  d.xorigin = d.yorigin = size / 2.0;
  d.mask = MaskKind::Circle;
  d.group = "General";
  d.paint = paint;
  return d;
}

// Particle shapes are white so the particle's colour tints them; soft edges let them read
// as light rather than as stickers.
void paintDisc(Canvas& c, int) {
  c.fillCircle(32, 32, 26, 0xFFFFFF, 0.35);
  c.fillCircle(32, 32, 22, 0xFFFFFF);
}

void paintPixel(Canvas& c, int) { c.fillRect(0.5, 0.5, 3, 3, 0xFFFFFF); }

void paintCircle(Canvas& c, int) { c.strokeCircle(32, 32, 26, 3, 0xFFFFFF); }

void paintRing(Canvas& c, int) {
  c.strokeCircle(32, 32, 24, 12, 0xFFFFFF, 0.3);
  c.strokeCircle(32, 32, 24, 6, 0xFFFFFF);
}

void paintStarShape(Canvas& c, int) { c.fillPolygon(starPoints(32, 33, 29, 0.42, 5), 0xFFFFFF); }

void paintSpark(Canvas& c, int) {
  c.fillCircle(32, 32, 14, 0xFFFFFF, 0.25);
  c.fillPolygon(starPoints(32, 32, 30, 0.14, 4), 0xFFFFFF);
  c.fillCircle(32, 32, 5, 0xFFFFFF);
}

void paintSquare(Canvas& c, int) { c.fillRoundRect(10, 10, 44, 44, 5, 0xFFFFFF); }

void paintLine(Canvas& c, int) {
  c.line(6, 32, 58, 32, 8, 0xFFFFFF, 0.35);
  c.line(8, 32, 56, 32, 4, 0xFFFFFF);
}

// Soft light falling off from the centre, as alpha rings.
void softBlob(Canvas& c, double cx, double cy, double r, double peak) {
  const int steps = 12;
  // Largest circle first, so the smaller ones stack on top and the centre builds up brightest.
  // With peak 1 the alpha runs from 0.02 at the full radius (k = 1) to about 0.34 at k = 1/12.
  for (int i = steps; i >= 1; --i) {
    double k = double(i) / steps;
    c.fillCircle(cx, cy, r * k, 0xFFFFFF, peak * (1 - k) * 0.35 + 0.02);
  }
}

void paintSmoke(Canvas& c, int) {
  softBlob(c, 30, 34, 22, 1);
  softBlob(c, 40, 26, 16, 0.8);
  softBlob(c, 22, 24, 14, 0.7);
}

void paintFlare(Canvas& c, int) {
  softBlob(c, 32, 32, 30, 1.2);
  c.line(4, 32, 60, 32, 3, 0xFFFFFF, 0.7);
  c.line(32, 4, 32, 60, 3, 0xFFFFFF, 0.7);
  c.fillCircle(32, 32, 7, 0xFFFFFF);
}

void paintCloud(Canvas& c, int) {
  c.fillCircle(22, 38, 13, 0xFFFFFF, 0.85);
  c.fillCircle(34, 28, 16, 0xFFFFFF, 0.85);
  c.fillCircle(46, 38, 12, 0xFFFFFF, 0.85);
  c.fillRoundRect(14, 36, 40, 14, 7, 0xFFFFFF, 0.85);
}

}  // namespace

void registerKitSprites() {
  // Draw code calls this every frame. Adding the same sprites again would only move the sprite
  // table's generation on, and with it drop every cache keyed on it (text layouts, shapes).
  if (Sprites::find("spr_kit_gold_star") != kNoSprite) return;
  Sprites::add(shapeDef("spr_kit_pixel", 4, paintPixel));
  Sprites::add(shapeDef("spr_kit_disc", 64, paintDisc));
  Sprites::add(shapeDef("spr_kit_circle", 64, paintCircle));
  Sprites::add(shapeDef("spr_kit_ring", 64, paintRing));
  Sprites::add(shapeDef("spr_kit_star", 64, paintStarShape));
  Sprites::add(shapeDef("spr_kit_spark", 64, paintSpark));
  Sprites::add(shapeDef("spr_kit_square", 64, paintSquare));
  Sprites::add(shapeDef("spr_kit_line", 64, paintLine));
  Sprites::add(shapeDef("spr_kit_smoke", 64, paintSmoke));
  Sprites::add(shapeDef("spr_kit_flare", 64, paintFlare));
  Sprites::add(shapeDef("spr_kit_cloud", 64, paintCloud));

  // The divisor must match the frame count: frames 0 to 7 give turns 0 to 0.875, so the loop never
  // shows the facing pose twice in a row.
  SpriteDef coin = shapeDef("spr_kit_coin", 56, [](Canvas& c, int f) { paintCoin(c, 28, 27, 22, f / 8.0); });
  coin.frames = 8;
  coin.speed = 0.25;
  Sprites::add(coin);
  Sprites::add(shapeDef("spr_kit_heart", 56, [](Canvas& c, int) { paintHeart(c, 28, 27, 44); }));
  Sprites::add(shapeDef("spr_kit_gold_star", 56, [](Canvas& c, int) { paintStar(c, 28, 28, 24); }));
}

SpriteDef buttonDef(std::string name, int w, int h, int frames, std::string group, double inset) {
  SpriteDef d = centredSpriteDef(std::move(name), w, h, frames, std::move(group), 0);
  // For w = 200, h = 80 and inset = 10 the mask runs from (10, 10) to (190, 70).
  d.maskLeft = inset;
  d.maskTop = inset;
  d.maskRight = w - inset;
  d.maskBottom = h - inset;
  return d;
}

}  // namespace glorp::art
