// Outlined text, sprite lines and the blink and colour clocks.
#include "core/text_helpers.h"

#include <cmath>

#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {
namespace {

// Right-down, left-up, down, right, up, left, left-down, right-up.
constexpr int kOutline[8][2] = {{1, 1}, {-1, -1}, {0, 1}, {1, 0}, {0, -1}, {-1, 0}, {-1, 1}, {1, -1}};

// Runs draw nine times: once for each offset of kOutline in the outline colour, then once at (0,
// 0). The text copy must come last, or the outline copies would cover it.
template <class Draw>
void outlined(int outlineCol, int textCol, Draw draw) {
  Gfx& g = rt().gfx();
  g.setColour(outlineCol);
  g.setTextOutline(true);
  for (const auto& o : kOutline) draw(o[0], o[1]);
  // The outline flag is switched off before the text copy, so neither that copy nor later drawing
  // by others inherits it.
  g.setTextOutline(false);
  g.setColour(textCol);
  draw(0, 0);
}

}  // namespace

// Text 200 wide with maxWidth 150 gives 0.75. The division is reached only when w exceeds a
// positive maxWidth, so a text of width 0 gives 1.
double WidthFitScale(const std::string& s, double maxWidth) {
  if (maxWidth <= 0) return 1;
  const double w = rt().gfx().textWidth(s);
  return w > maxWidth ? maxWidth / w : 1;
}

double FitText(double x, double y, const std::string& s, double maxWidth) {
  Gfx& g = rt().gfx();
  const double k = WidthFitScale(s, maxWidth);
  if (k < 1)
    g.textTransformed(x, y, s, k, k, 0);
  else
    g.text(x, y, s);
  return k;
}

void OutlineText(double x, double y, int outlineCol, int textCol, const TextArg& text, double maxWidth) {
  Gfx& g = rt().gfx();
  const std::string& s = text.text();
  if (const double scale = WidthFitScale(s, maxWidth); scale < 1) {
    outlined(outlineCol, textCol,
             [&](int dx, int dy) { g.textTransformed(x + dx, y + dy, s, scale, scale, 0); });
  } else {
    outlined(outlineCol, textCol, [&](int dx, int dy) { g.text(x + dx, y + dy, s); });
  }
}

void OutlineText_Ext(double x, double y, int outlineCol, int textCol, const TextArg& text, double sep,
                     double wrapWidth) {
  Gfx& g = rt().gfx();
  const std::string& s = text.text();
  outlined(outlineCol, textCol, [&](int dx, int dy) { g.textExt(x + dx, y + dy, s, sep, wrapWidth); });
}

void OutlineText_ext(double x, double y, int outlineCol, int textCol, const TextArg& text, double sep,
                     double wrapWidth) {
  OutlineText_Ext(x, y, outlineCol, textCol, text, sep, wrapWidth);
}

void DrawSpriteLine(SpriteId sprite, double frame, double x1, double y1, double x2, double y2, int colour,
                    double alpha) {
  Gfx& g = rt().gfx();
  const double d = pointDistance(x1, y1, x2, y2);
  const double w = g.spriteWidth(sprite);
  if (!(d > 0) || !(w > 0)) return;  // nothing to lay, and no endless loop on a 0-wide sprite
  const double a = pointDirection(x1, y1, x2, y2);
  const double h = g.spriteHeight(sprite);
  // i is the distance already covered. With d = 100 and w = 40, copies start at 0, 40 and 80, and
  // the third is cut to a region 20 wide.
  for (double i = 0; i < d; i += w) {
    const double px = x1 + (i / d) * (x2 - x1), py = y1 + (i / d) * (y2 - y1);
    if (i + w <= d)
      g.spriteExt(sprite, frame, px, py, 1, 1, a, colour, alpha);
    else
      g.spriteRegionExt(sprite, frame, 0, 0, d - i, h, px, py, 1, 1, a, colour, alpha);
  }
}

double pulsateAlpha(double period) { return pulsateAlpha(period, rt().clock().msSinceStart() / 1000.0); }

double pulsateAlpha(double period, double time) {
  if (!(period > 0)) return 0;
  const double half = period / 2;
  // fmod keeps the sign of time, so a negative result is moved up by one period. With period 2,
  // time 1.5 folds back to 0.5 and the wave returns 0.5.
  double t = std::fmod(time, period);
  if (t < 0) t += period;
  if (t > half) t = period - t;
  return t / half;
}

int cycleHue() { return cycleHueAt(rt().clock().msSinceStart()); }

// Hue runs on a scale of 0 to 255: 510 ms gives 127.5, and 1,020 ms gives 255, which fmod takes
// back to 0.
int cycleHueAt(double msSinceStart) { return makeColourHsv(std::fmod(msSinceStart * 0.25, 255), 255, 255); }

}  // namespace glorp
