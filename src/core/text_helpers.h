// Small drawing routines many screens share: outlined text, a sprite repeated along a
// line, and two clocks for blinking and colour cycling. They draw with the caller's font,
// alignment and opacity and change only the drawing colour.
#pragma once

#include "core/localisation.h"
#include "platform/sprite.h"

namespace glorp {

// Eight copies in the outline colour one pixel around (x, y), then the text in the text
// colour, which stays set. With maxWidth above 0 a wider text is shrunk to fit it (the
// outline stays one pixel).
void OutlineText(double x, double y, int outlineCol, int textCol, const TextArg& text, double maxWidth = -1);
// The scale (1 at most) at which a one-line text, in the current font, is no wider than
// maxWidth; 1 when maxWidth is 0 or less.
double WidthFitScale(const std::string& s, double maxWidth);
// One line in the current font at (x, y), shrunk to maxWidth when wider. Returns the scale.
double FitText(double x, double y, const std::string& s, double maxWidth);
// The same with each copy wrapped at wrapWidth, lines sep apart.
void OutlineText_Ext(double x, double y, int outlineCol, int textCol, const TextArg& text, double sep,
                     double wrapWidth);
void OutlineText_ext(double x, double y, int outlineCol, int textCol, const TextArg& text, double sep,
                     double wrapWidth = 9999);

// Copies of the sprite laid end to end from (x1, y1) to (x2, y2), turned along the line;
// the last copy is cut so the line ends exactly at the second point.
void DrawSpriteLine(SpriteId sprite, double frame, double x1, double y1, double x2, double y2, int colour,
                    double alpha);

// A triangle wave: 0 at the start of each period, 1 halfway, 0 again at its end. The time
// defaults to the seconds since the game started.
double pulsateAlpha(double period);
double pulsateAlpha(double period, double time);

// A fully saturated colour whose hue goes round every 1,020 ms of game time.
int cycleHue();
int cycleHueAt(double msSinceStart);

}  // namespace glorp
