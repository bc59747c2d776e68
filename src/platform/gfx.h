// Drawing as game code sees it. State (colour, alpha, font, alignment) persists between
// calls until changed, as the game's drawing code expects. Colours are 24-bit integers
// with red in the low byte (0x0000FF is red, 0xFF0000 blue).
// The calls go to a backend: SDL in the window, SDL's software renderer for screenshots,
// or a recorder in headless runs (tests read what was drawn).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/sprite.h"

namespace glorp {

enum class HAlign { Left, Center, Right };
enum class VAlign { Top, Middle, Bottom };

inline constexpr int rgb(int r, int g, int b) { return (r & 255) | ((g & 255) << 8) | ((b & 255) << 16); }
inline constexpr int colourRed(int c) { return c & 255; }
inline constexpr int colourGreen(int c) { return (c >> 8) & 255; }
inline constexpr int colourBlue(int c) { return (c >> 16) & 255; }
int makeColourHsv(double h, double s, double v);  // each 0..255
int mergeColour(int a, int b, double t);           // t = 0 gives a, 1 gives b

inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kBlack = 0x000000;

// One recorded draw call (headless back end). Enough for tests to check what a player sees.
struct DrawRecord {
  enum class Kind { Sprite, Line, Rect, Circle, Ellipse, Triangle, Polygon, Text, RichText } kind;
  bool gui = false;  // drawn in the screen-space pass
  std::string name;  // sprite name or the text
  double x = 0, y = 0, x2 = 0, y2 = 0;
  double xscale = 1, yscale = 1, angle = 0;
  double frame = 0;
  int colour = kWhite, colour2 = kWhite;
  double alpha = 1;
  int font = 0;
  bool outline = false;
};

class RenderBackend;  // platform/render_backend.h

class Gfx {
 public:
  explicit Gfx(std::unique_ptr<RenderBackend> backend);
  ~Gfx();

  // ---- state ----
  void setColour(int bgr);
  int colour() const;
  void setAlpha(double a);
  double alpha() const;
  void setFont(int font);  // 0..19, or a digit font from makeDigitFont
  int font() const;
  void setHAlign(HAlign a);
  void setVAlign(VAlign a);
  HAlign hAlign() const;
  VAlign vAlign() const;

  // ---- sprites ----
  void sprite(SpriteId s, double frame, double x, double y);  // state colour ignored, alpha used
  void spriteExt(SpriteId s, double frame, double x, double y, double xscale, double yscale,
                 double angle, int blend, double alpha);
  // Part of a frame: the rectangle (left, top, w, h) of the image, its top-left at (x, y).
  void spritePartExt(SpriteId s, double frame, double left, double top, double w, double h,
                     double x, double y, double xscale, double yscale, int blend, double alpha);
  void spriteStretched(SpriteId s, double frame, double x, double y, double w, double h,
                       int blend, double alpha);

  // ---- primitives (state colour and alpha) ----
  void line(double x1, double y1, double x2, double y2, double width = 1);
  void lineColour(double x1, double y1, double x2, double y2, double width, int c1, int c2);
  void rect(double x1, double y1, double x2, double y2, bool outline = false);
  void rectColour(double x1, double y1, double x2, double y2, int c1, int c2, int c3, int c4,
                  bool outline = false);
  void circle(double x, double y, double r, bool outline = false);
  void ellipse(double x1, double y1, double x2, double y2, bool outline = false);
  void triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline = false);
  void polygon(const std::vector<double>& xy, bool outline = false);  // x0,y0,x1,y1,...

  // ---- text (state font, colour, alpha, alignment) ----
  // A "\n" in the string breaks the line. `sep` < 0 uses the font's own line height.
  void text(double x, double y, std::string_view s);
  void textExt(double x, double y, std::string_view s, double sep, double wrapWidth);
  void textTransformed(double x, double y, std::string_view s, double xscale, double yscale,
                       double angle);
  void textExtTransformed(double x, double y, std::string_view s, double sep, double wrapWidth,
                          double xscale, double yscale, double angle);
  double textWidth(std::string_view s) const;
  double textHeight(std::string_view s) const;
  double textWidthExt(std::string_view s, double sep, double wrapWidth) const;
  double textHeightExt(std::string_view s, double sep, double wrapWidth) const;
  double lineHeight() const;  // the height of "A" in the current font

  // Rich text in a box `width` wide, top-left at (x, y). Markup: see richtext.h.
  void richText(double x, double y, std::string_view markup, double width);
  double richTextHeight(std::string_view markup, double width) const;

  // A font made from a sprite whose ten frames are the digits 0..9 (fixed advance).
  int makeDigitFont(SpriteId digits);

  // ---- passes and view ----
  bool inGuiPass() const;
  double guiWidth() const;   // 1920
  double guiHeight() const;  // 1080
  void setGuiSize(double w, double h);
  // Screen shake on the named layer: entities of that layer draw offset by it.
  void setShake(std::string_view layer, double magnitude, double speed);
  void clearShake(std::string_view layer);

  // ---- recording (headless) ----
  const std::vector<DrawRecord>& records() const;  // this frame's calls
  void clearRecords();

  // Frame boundaries and passes, driven by the world.
  void beginFrame(double viewX, double viewY, double viewW, double viewH);
  void beginGuiPass();
  void endFrame();
  void setDrawingLayer(std::string_view layer);  // for shake offsets

  RenderBackend& backend();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorp
