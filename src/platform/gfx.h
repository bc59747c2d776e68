// Drawing as game code sees it. State (colour, alpha, font, alignment) persists between
// calls until changed, as the game's drawing code expects. Colours are 24-bit integers
// with red in the low byte (0x0000FF is red, 0xFF0000 blue).
// The calls go to a backend: SDL in the window, our own CPU rasteriser for screenshots (offscreen),
// or a recorder in headless runs (tests read what was drawn).
#pragma once

#include <cstddef>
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
int mergeColour(int a, int b, double t);          // t = 0 gives a, 1 gives b

inline constexpr int kWhite = 0xFFFFFF;
inline constexpr int kBlack = 0x000000;

// One recorded draw call (headless back end). Enough for tests to check what a player sees.
// Positions are those given to the call, shake offset included. Sprite parts and regions
// keep the part's width and height in x2, y2; stretched sprites their far corner; lines
// their end in x2, y2 and width in xscale; circles their radius in x2; polygons their
// corner count in frame.
struct DrawRecord {
  enum class Kind { Sprite, Line, Rect, Circle, Ellipse, Triangle, Polygon, Text, RichText } kind;
  bool gui = false;                     // drawn in the screen-space pass
  std::string name;                     // sprite name or the text (markup for rich text)
  double x = 0, y = 0, x2 = 0, y2 = 0;  // rich text: x2 is the box width
  double xscale = 1, yscale = 1, angle = 0;
  double frame = 0;
  int colour = kWhite, colour2 = kWhite;
  double alpha = 1;
  int font = 0;
  bool outline = false;  // a primitive drawn as an outline; text drawn as an outline copy
  HAlign halign = HAlign::Left;
  VAlign valign = VAlign::Top;
  double sep = -1, wrapWidth = -1;  // text
  SpriteId sprite = kNoSprite;
  std::string layer;  // the layer being drawn, empty outside the world pass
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
  // Marks the text drawn while on as outline copies (records only; the look is unchanged).
  void setTextOutline(bool on);
  // Particles and glows may add light instead of covering.
  void setAdditive(bool on);
  bool additive() const;

  // ---- sprites ----
  void sprite(SpriteId s, double frame, double x, double y);  // state colour ignored, alpha used
  void spriteExt(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                 int blend, double alpha);
  // Part of a frame: the rectangle (left, top, w, h) of the image, its top-left at (x, y).
  void spritePartExt(SpriteId s, double frame, double left, double top, double w, double h, double x,
                     double y, double xscale, double yscale, int blend, double alpha);
  void spriteStretched(SpriteId s, double frame, double x, double y, double w, double h, int blend,
                       double alpha);
  // As spriteExt, but only the rectangle (left, top, w, h) of the image shows; the rest of
  // the sprite keeps its place, so a cut piece lines up with whole ones (sprite lines).
  void spriteRegionExt(SpriteId s, double frame, double left, double top, double w, double h, double x,
                       double y, double xscale, double yscale, double angle, int blend, double alpha);
  // Many whole-frame sprites in a row (particles): each draws and records exactly what
  // setAdditive(q.additive) and then spriteExt with the same values would, but the sprite
  // is looked up once per run of equal sprites. The additive state is left as it was.
  struct SpriteQuad {
    SpriteId sprite;
    int blend;
    double frame, x, y, xscale, yscale, angle, alpha;
    bool additive;
  };
  void spriteQuads(const SpriteQuad* q, std::size_t n);
  double spriteWidth(SpriteId s) const;
  double spriteHeight(SpriteId s) const;
  // Paints the group's sprites into the atlases now (they are otherwise painted on first
  // draw). Does nothing when the back end draws no pixels.
  void loadGroup(std::string_view group);
  // A texture group that loads is painted on this many helper threads while frames go on,
  // each picture put in place at the start of a frame once painted; a frame drawing one not
  // yet painted paints it (or waits for the helper painting it). 0: a group is painted in
  // full as it loads. The pixels are the same either way.
  void setPaintThreads(int n);
  int paintThreads() const;
  // Paints and puts in place everything queued, now; whether nothing is left to paint.
  void finishPainting();
  bool allPainted() const;
  // Pictures a frame drew before a helper had painted them, so that the frame painted them
  // itself or waited for them; counted since the start. Each one is a frame held up.
  int picturesWaitedFor() const;
  // Bytes of painted pixels held outside the textures: pictures painted and not yet put in
  // place. A picture gives its pixels back as it goes into its texture.
  std::size_t paintedBytesHeld() const;
  // Hands the sprite's frames to the helpers now, though nothing draws it yet (a screen
  // still to come); drawn later, it is in place or waited for as any picture is. Nothing
  // when it is queued already, or past a jump (see skippedAhead), or nothing is drawn.
  void paintAhead(SpriteId s);
  // The same for pictures a screen shows together, packed together on pages cut down to them.
  void paintAhead(const std::vector<SpriteId>& ids);
  // Bytes of texels the pages of pictures take, each page counted whole (not backdrops and
  // other pictures with textures of their own, nor text).
  std::size_t pageBytes() const;
  // Every frame of the sprite is painted and in its texture.
  bool inPlace(SpriteId s) const;
  // Frees the textures of a sprite painted into textures of its own (a big picture, such as
  // a backdrop), or onto pages of its own (a picture of many big frames drawn before its
  // group loaded, such as a door's opening); drawn again, it is painted again. False when
  // there was nothing to free (not painted, or in an atlas, whose places are kept).
  bool releaseSprite(SpriteId s);
  // Told by the world as each room starts. A texture group none of whose pictures a room has
  // drawn in its first seconds, nor on an earlier visit, is let go (the title's pictures
  // during a run); the groups a room drew before come back, painted on the helpers, when it
  // is entered again. A picture drawn after its group was let go is painted again as drawn.
  void roomStarted(std::string_view room);
  // Groups painted ahead and not drawn yet are kept for the room they were painted for (the
  // title's during the splash). After a jump past those rooms nothing is painted ahead: a
  // group loads when a frame first draws from it, and goes as the others do.
  void skippedAhead();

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
  // A "\n" in the string breaks the line; lines wrap at blanks to fit `wrapWidth` (< 0: no
  // wrapping; a word longer than the width stays whole). Lines are `sep` apart (< 0: the
  // font's line height); a block's height is lines x sep. Each line aligns on x by the
  // horizontal alignment; the block aligns on y by the vertical one. Scale and angle turn
  // the block about (x, y).
  void text(double x, double y, std::string_view s);
  void textExt(double x, double y, std::string_view s, double sep, double wrapWidth);
  void textTransformed(double x, double y, std::string_view s, double xscale, double yscale, double angle);
  void textExtTransformed(double x, double y, std::string_view s, double sep, double wrapWidth, double xscale,
                          double yscale, double angle);
  double textWidth(std::string_view s) const;
  double textHeight(std::string_view s) const;
  double textWidthExt(std::string_view s, double sep, double wrapWidth) const;
  double textHeightExt(std::string_view s, double sep, double wrapWidth) const;
  double lineHeight() const;  // the height of "A" in the current font

  // Rich text in a box `width` wide; (x, y) is its top-left with the default alignment, its
  // top centre with centred alignment, and so on. Markup: see richtext.h.
  void richText(double x, double y, std::string_view markup, double width);
  double richTextHeight(std::string_view markup, double width) const;

  // A font made from a sprite whose ten frames are the digits 0..9: every digit advances by
  // the sprite's width, with no extra spacing; other characters are skipped. Returns a font
  // number for setFont (100 and up); the same sprite gives the same number.
  int makeDigitFont(SpriteId digits);
  static constexpr int kFontCount = 20;
  static constexpr int kFirstDigitFont = 100;

  // ---- passes and view ----
  bool inGuiPass() const;
  double guiWidth() const;   // 1920
  double guiHeight() const;  // 1080
  void setGuiSize(double w, double h);
  // Screen shake on the named layer: what that layer draws is offset by up to `magnitude`
  // pixels, the offset moving faster with `speed`. Magnitude 0 stops it.
  void setShake(std::string_view layer, double magnitude, double speed);
  void clearShake(std::string_view layer);
  // The offset the layer draws with this frame (0, 0 without shake).
  void shakeOffset(std::string_view layer, double& dx, double& dy) const;
  void setClearColour(int bgr);

  // Maps a point in output pixels (window drawable or offscreen surface) to the room and
  // to the screen-space layer, by this frame's view. The letterbox bars map outside.
  void outputToRoom(double px, double py, double& roomX, double& roomY) const;
  void outputToGui(double px, double py, double& guiX, double& guiY) const;

  // ---- recording (on by default when the back end draws no pixels) ----
  const std::vector<DrawRecord>& records() const;  // this frame's calls
  void clearRecords();
  void setRecording(bool on);
  bool recording() const;
  // Text lines rasterised in the last finished frame (0 once the text cache holds them).
  int textRasterisedLastFrame() const;
  // Milliseconds the last finished frame spent presenting (waiting for the display).
  double presentMsLastFrame() const;

  // Frame boundaries and passes, driven by the world. Outside a frame, calls draw in the
  // world pass with the last view (records only until a frame begins).
  void beginFrame(double viewX, double viewY, double viewW, double viewH);
  void beginGuiPass();
  void endFrame();
  void setDrawingLayer(std::string_view layer);  // for shake offsets; empty for none
  // Screenshot of the last finished frame, as PNG; false when the back end has no pixels.
  bool savePng(const std::string& path);

  RenderBackend& backend();

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorp
