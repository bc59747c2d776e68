// The art kit: our house painters for sprites, on top of Canvas. Everything here paints in
// the house style described in STYLE.md: bright shapes on a dark board, thick dark
// outlines, soft shadows, glossy highlights, numbers that always read.
//
// Painters take real coordinates in the canvas and never write outside it. Colours are
// 24-bit with red in the low byte, as everywhere in the game.
#pragma once

#include <string_view>
#include <vector>

#include "platform/canvas.h"
#include "platform/gfx.h"  // rgb()

namespace glorp::art {

// The board palette. Outlines are always kInk; panels sit in the kPanel family.
namespace pal {
inline constexpr int kInk = rgb(22, 14, 38);        // outlines, text strokes
inline constexpr int kBoardDeep = rgb(13, 11, 28);  // behind everything
inline constexpr int kBoard = rgb(26, 22, 52);      // the play field
inline constexpr int kPanelDark = rgb(36, 30, 70);
inline constexpr int kPanel = rgb(56, 48, 104);
inline constexpr int kPanelLight = rgb(88, 78, 150);
inline constexpr int kText = rgb(255, 255, 255);
inline constexpr int kTextDim = rgb(184, 176, 226);
inline constexpr int kGold = rgb(255, 198, 40);
inline constexpr int kGoldDark = rgb(196, 118, 18);
inline constexpr int kRed = rgb(244, 58, 88);
inline constexpr int kOrange = rgb(255, 144, 42);
inline constexpr int kYellow = rgb(255, 232, 64);
inline constexpr int kGreen = rgb(72, 222, 122);
inline constexpr int kCyan = rgb(64, 222, 244);
inline constexpr int kBlue = rgb(62, 140, 255);
inline constexpr int kPurple = rgb(156, 94, 244);
inline constexpr int kPink = rgb(255, 112, 204);
inline constexpr int kGrey = rgb(140, 136, 160);
}  // namespace pal

// ---- colour helpers ----
int mix(int a, int b, double t);        // t = 0 gives a, 1 gives b
int lighten(int c, double t);           // towards white
int darken(int c, double t);            // towards black
int hsv(double h, double s, double v);  // each 0..255
double luminance(int c);                // 0..1, perceived
int readableOn(int background);         // kText or kInk, whichever reads better
int desaturate(int c, double t);

// ---- the finish every piece shares ----
struct Look {
  int outline = pal::kInk;
  double outlineWidth = -1;  // < 0: scaled to the piece's size
  bool shadow = true;
  double shadowAlpha = 0.45;
};
// The outline width the style uses for a piece `size` pixels across.
double outlineFor(double size);

// ---- shapes ----
// A ball-like disc: shaded as a lit sphere with a glossy highlight.
void paintGlossyDisc(Canvas& c, double cx, double cy, double r, int colour, const Look& look = {});
// A hand-drawn, slightly wobbly disc; `seed` picks the wobble (use the frame for jitter).
void paintBlob(Canvas& c, double cx, double cy, double r, int colour, int seed, double wobble = 0.06,
               const Look& look = {});
void paintStar(Canvas& c, double cx, double cy, double r, int colour = pal::kGold, int points = 5,
               double inner = 0.5, const Look& look = {});
void paintHeart(Canvas& c, double cx, double cy, double size, int colour = pal::kRed, const Look& look = {});
// A gold coin; `turn` 0..1 is how far round its spin it is (0 faces the viewer).
void paintCoin(Canvas& c, double cx, double cy, double r, double turn = 0, const Look& look = {});
void paintArrow(Canvas& c, double x1, double y1, double x2, double y2, double width, int colour,
                const Look& look = {});
// A soft round light (no outline): for glows behind things and flares.
void paintGlow(Canvas& c, double cx, double cy, double r, int colour, double alpha = 1);

// ---- interface pieces ----
void paintPanel(Canvas& c, double x, double y, double w, double h, int colour = pal::kPanel,
                double radius = 18, const Look& look = {});
enum class ButtonState { Idle, Hover, Pressed, Disabled };
// A raised button; its face sits on a darker lip that a press pushes it down into. The
// face's top is at y in every state but Pressed, so labels go at faceCentreY().
void paintButton(Canvas& c, double x, double y, double w, double h, int colour, ButtonState state,
                 double radius = 16, const Look& look = {});
double buttonLip(double h);  // how far the lip shows below the face
double buttonFaceCentreY(double y, double h, ButtonState state);
// A rounded plate with a number (or short text) fitted inside it, always legible.
void paintNumberPlate(Canvas& c, double x, double y, double w, double h, std::string_view text,
                      int colour = pal::kPanelDark, int textColour = pal::kText, const Look& look = {});
// Text with a thick outline of its own silhouette; size is the em height in pixels.
// `maxWidth` > 0 shrinks the text to fit.
void paintOutlinedText(Canvas& c, double x, double y, std::string_view s, double size, int fill,
                       int outline = pal::kInk, double outlineWidth = -1, double maxWidth = -1,
                       Canvas::Face face = Canvas::Face::SansBold, int halign = 1, bool shadow = true);

enum class Icon { Pause, Play, Close, Check, Gear, Restart, Lock, Sound, Music, Plus, Minus, Info };
void paintIcon(Canvas& c, Icon icon, double cx, double cy, double size, int colour = pal::kText,
               const Look& look = {});

// ---- geometry the painters use, handy for new pieces ----
std::vector<double> starPoints(double cx, double cy, double r, double inner, int points, double rotation = 0);
std::vector<double> heartPoints(double cx, double cy, double size);
std::vector<double> ellipsePoints(double cx, double cy, double rx, double ry, double angleDeg = 0);
std::vector<double> arcPoints(double cx, double cy, double r, double fromDeg, double toDeg);

// Paints `paint(layer, dx, dy)` into a scratch layer covering the box (l, t)-(r, b) plus
// room for the finish, gives the layer the look's outline and shadow, and composites it.
// `paint` draws at its usual coordinates plus (dx, dy).
template <class F>
void layered(Canvas& c, double l, double t, double r, double b, double size, const Look& look, F&& paint);

// Registers the kit's ready sprites (particle shapes and a few common pieces) in the
// "General" texture group. Safe to call more than once.
void registerKitSprites();

// ---- implementation of the template ----
void finishLayer(Canvas& dst, Canvas& layer, int x0, int y0, double size, const Look& look);
int layerMargin(double size, const Look& look);

template <class F>
void layered(Canvas& c, double l, double t, double r, double b, double size, const Look& look, F&& paint) {
  int m = layerMargin(size, look);
  int x0 = int(l) - m - 1, y0 = int(t) - m - 1;
  int x1 = int(r) + m + 2, y1 = int(b) + m + 2;
  // Only the part that can land on the canvas is worth painting.
  int cx0 = x0 < -m ? -m - 1 : x0, cy0 = y0 < -m ? -m - 1 : y0;
  int cx1 = x1 > c.width() + m ? c.width() + m + 1 : x1, cy1 = y1 > c.height() + m ? c.height() + m + 1 : y1;
  if (cx1 <= cx0 || cy1 <= cy0) return;
  Canvas layer(cx1 - cx0, cy1 - cy0);
  paint(layer, double(-cx0), double(-cy0));
  finishLayer(c, layer, cx0, cy0, size, look);
}

}  // namespace glorp::art
