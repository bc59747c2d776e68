#include "meta/tutorial_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>

#include "platform/art/glow.h"
#include "platform/art/kit.h"
#include "platform/art/share.h"
#include "platform/canvas.h"

namespace glorp::tut_art {

namespace {

using art::mix;
using art::lighten;
namespace pal = art::pal;

constexpr const char* kGroup = "TxGrp_Tutorial";
constexpr double kPi = 3.14159265358979323846;

enum class Marker { None, Click, Gold };

// Paintings the lesson's pictures share within one load: bubble bodies, the peg's glows,
// poses and bodies.
art::PaintShare& share() {
  static art::PaintShare s;
  return s;
}

std::string keyOf(const char* kind, std::initializer_list<double> values) {
  std::string k = kind;
  char buf[32];
  for (double v : values) {
    std::snprintf(buf, sizeof buf, " %a", v);
    k += buf;
  }
  return k;
}

// How many pictures of a load ask for each shared painting, counted once from the tables.
using Users = std::map<std::string, int>;
int usersOf(const Users& users, const std::string& key) {
  auto it = users.find(key);
  return it == users.end() ? 1 : it->second;
}

struct BubbleLook {
  int w, h;
  Marker marker;
  double radius;
};
constexpr BubbleLook kBubbles[] = {{kBubbleW, kBubbleH, Marker::Click, 26},
                                   {kBubbleW, kBubbleH, Marker::Gold, 26},
                                   {kBubbleW, kBubbleH, Marker::None, 26},
                                   {kSmallBubbleW, kSmallBubbleH, Marker::None, 60}};
constexpr int kBubbleFrames = 2;

int bubbleFill(Marker marker) { return marker == Marker::Gold ? mix(pal::kText, pal::kYellow, 0.18) : pal::kText; }
double bubbleSway(int frame) { return frame == 0 ? 0 : 4; }

// The click and the plain bubble differ only in the marker: they share the body.
std::string bubbleKey(const BubbleLook& b, int frame) {
  return keyOf("bubble", {double(b.w), double(b.h), b.radius, double(bubbleFill(b.marker)), bubbleSway(frame)});
}

// The gold bubble's body is the white one refilled (refill below): it asks for the white
// body of its size too, once a load.
std::string whiteKey(const BubbleLook& b, int frame) {
  return keyOf("bubble", {double(b.w), double(b.h), b.radius, double(pal::kText), bubbleSway(frame)});
}

const Users& bubbleUsers() {
  static const Users users = [] {
    Users u;
    for (const BubbleLook& b : kBubbles)
      for (int f = 0; f < kBubbleFrames; ++f)
        if (u[bubbleKey(b, f)]++ == 0 && bubbleFill(b.marker) != pal::kText) ++u[whiteKey(b, f)];
    return u;
  }();
  return users;
}

void bubbleShape(Canvas& l, double dx, double dy, double w, double h, double sway, int fill, double radius) {
  const double bodyB = h - 26;
  l.fillRoundRect(10 + dx, 10 + dy, w - 20, bodyB - 10, radius, fill);
  l.fillPolygon({60 + dx, bodyB - 4 + dy, 110 + dx, bodyB - 4 + dy, 40 - sway + dx, h - 6 + dy}, fill);
}

constexpr double kBubbleLeft = 8, kBubbleTop = 8, kBubbleRightIn = 8, kBubbleBottomIn = 4, kBubbleSize = 120;

void paintBubbleShape(Canvas& c, double sway, int fill, double radius) {
  const double w = c.width(), h = c.height();
  art::layered(c, kBubbleLeft, kBubbleTop, w - kBubbleRightIn, h - kBubbleBottomIn, kBubbleSize, art::Look{},
               [&](Canvas& l, double dx, double dy) { bubbleShape(l, dx, dy, w, h, sway, fill, radius); });
}

// The white body in another fill. Under every pixel the body covers, its outline is solid
// ink, so there a pixel is the fill laid over ink at the body's coverage; round it, the
// outline and shadow do not depend on the fill.
void refill(Canvas& body, double sway, int fill, double radius) {
  const int w = body.width(), h = body.height();
  // The coverage painted at the place, and in a layer of the size, the finish paints it in
  // (as art::layered works them out), so it comes out the same to the bit.
  const int m = art::layerMargin(kBubbleSize, art::Look{});
  const int x0 = int(kBubbleLeft) - m - 1, y0 = int(kBubbleTop) - m - 1;
  const int x1 = int(w - kBubbleRightIn) + m + 2, y1 = int(h - kBubbleBottomIn) + m + 2;
  const int cx0 = x0 < -m ? -m - 1 : x0, cy0 = y0 < -m ? -m - 1 : y0;
  const int cx1 = x1 > w + m ? w + m + 1 : x1, cy1 = y1 > h + m ? h + m + 1 : y1;
  Canvas cover(cx1 - cx0, cy1 - cy0);
  bubbleShape(cover, -cx0, -cy0, w, h, sway, pal::kText, radius);
  auto coverAt = [&](int x, int y) { return static_cast<int>(cover.pixel(x - cx0, y - cy0) >> 24); };
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w;) {
      const int a = coverAt(x, y);
      if (a == 255) {
        int end = x + 1;
        while (end < w && coverAt(end, y) == 255) ++end;
        body.fillRect(x, y, end - x, 1, fill);
        x = end;
        continue;
      }
      if (a > 0) {
        body.fillRect(x, y, 1, 1, pal::kInk);
        body.fillRect(x, y, 1, 1, fill, a / 255.0);
      }
      ++x;
    }
}

// The part of `s` from (x, y), w by h, as a canvas of its own.
Canvas cropped(const Canvas& s, int x, int y, int w, int h) {
  Canvas out(w, h);
  out.blit(s, -x, -y);
  return out;
}

// `s` grown by `wide` columns after column `atX` and `deep` rows after row `atY`, each a
// copy of that column or row: the four corners are moved out, the edges between them
// repeat the line that meets them, the middle is one pixel over and over.
void stretchInto(Canvas& out, const Canvas& s, int atX, int wide, int atY, int deep) {
  const int ws = s.width(), hs = s.height();
  const int rightW = ws - atX - 1, lowH = hs - atY - 1, toX = atX + 1 + wide, toY = atY + 1 + deep;
  out.blit(cropped(s, 0, 0, atX + 1, atY + 1), 0, 0);
  out.blit(cropped(s, atX + 1, 0, rightW, atY + 1), toX, 0);
  out.blit(cropped(s, 0, atY + 1, atX + 1, lowH), 0, toY);
  out.blit(cropped(s, atX + 1, atY + 1, rightW, lowH), toX, toY);
  auto run = [&](std::uint32_t p, int x, int y, int w, int h) {
    if (p && w > 0 && h > 0) out.fillRect(x, y, w, h, static_cast<int>(p & 0xFFFFFF), (p >> 24) / 255.0);
  };
  // Above and below the middle, a row's copies are one run of its pixel at the column.
  for (int y = 0; y < hs; ++y) run(s.pixel(atX, y), atX + 1, y <= atY ? y : y + deep, wide, 1);
  // Beside it, the row at atY again and again.
  const Canvas left = cropped(s, 0, atY, atX + 1, 1), right = cropped(s, atX + 1, atY, rightW, 1);
  for (int i = 1; i <= deep; ++i) {
    out.blit(left, 0, atY + i);
    out.blit(right, toX, atY + i);
  }
  run(s.pixel(atX, atY), atX + 1, atY + 1, wide, deep);
}

// Along the straight stretches of its edges a body's outline and shadow are the same column
// after column and row after row, to the bit: the blur's running sums do not move where
// what they add is what they drop. So the body is painted short and narrow, and those
// columns and rows are copied out to its size.
void paintBubbleBody(Canvas& c, int frame, Marker marker, double radius) {
  // A pixel's outline reaches 9 pixels, its shadow's blur 12 more, and the shadow drops 6:
  // the copied stretch keeps that far (and one more) from the corners and the tail.
  constexpr int kTailRight = 110, kReach = 9 + 12 + 1, kDrop = 6;
  const int w = c.width(), h = c.height(), bodyB = h - 26;
  const int r = static_cast<int>(std::ceil(radius));
  const int atX = kTailRight + kReach, lastX = (w - 10 - r - 1) - kReach;
  const int atY = 10 + r + kReach + kDrop, lastY = (bodyB - r - 1) - (kReach - kDrop);
  const int wide = std::max(0, lastX - atX), deep = std::max(0, lastY - atY);
  Canvas s(w - wide, h - deep);
  paintBubbleShape(s, bubbleSway(frame), bubbleFill(marker), radius);
  stretchInto(c, s, atX, wide, atY, deep);
}

void paintBubbleBodyOf(Canvas& c, int frame, const BubbleLook& look) {
  const int fill = bubbleFill(look.marker);
  if (fill == pal::kText) {
    paintBubbleBody(c, frame, look.marker, look.radius);
    return;
  }
  const std::string white = whiteKey(look, frame);
  share().get(white, usersOf(bubbleUsers(), white), c,
              [&](Canvas& body) { paintBubbleBody(body, frame, Marker::None, look.radius); });
  refill(c, bubbleSway(frame), fill, look.radius);
}

// A rounded white body with its tail pointing down and left, towards the host below it.
void paintBubble(Canvas& c, int frame, const BubbleLook& look) {
  const Marker marker = look.marker;
  const double radius = look.radius;
  const double w = c.width(), h = c.height();
  const double bodyB = h - 26;
  const int fill = bubbleFill(marker);
  const std::string key = bubbleKey(look, frame);
  share().get(key, usersOf(bubbleUsers(), key), c,
              [&](Canvas& body) { paintBubbleBodyOf(body, frame, look); });
  // A soft inner shade along the lower edge keeps the body from looking flat.
  const double inset = std::max(16.0, radius * 0.7);
  c.fillRoundRect(inset, bodyB - 18, w - 2 * inset, 8, 4, mix(fill, pal::kTextDim, 0.6), 0.35);
  if (marker == Marker::Gold) {
    // In the lower right corner, below the lowest line the text may reach (the lesson keeps
    // its text within 140 px under a 26 px margin), so no word ever sits under a star.
    const double starsY = h - 52;
    for (int i = 0; i < 3; ++i) {
      const double r = 5 + (frame + i) % 2 * 2;
      art::paintStar(c, w - 40 - i * 22, starsY, r, pal::kGold, 4, 0.45, art::Look{.shadow = false});
    }
  }
  if (marker == Marker::Click) {
    // A little "next" marker that dips on the second frame.
    const double mx = w - 38, my = bodyB - 22 + (frame == 0 ? 0 : 4);
    art::layered(c, mx - 14, my - 12, mx + 14, my + 12, 28, art::Look{.shadow = false},
                 [&](Canvas& l, double dx, double dy) {
                   l.fillPolygon({mx - 11 + dx, my - 8 + dy, mx + 11 + dx, my - 8 + dy, mx + dx, my + 9 + dy},
                                 pal::kOrange);
                 });
  }
}

void paintTutArrow(Canvas& c, int) {
  const double h = c.height();
  art::paintArrow(c, 12, h / 2, c.width() - 14, h / 2, 22, pal::kGold);
}

void paintSmiley(Canvas& c, int) {
  const double w = c.width();
  const double cx = w / 2, cy = w / 2 - 2, r = w * 0.4;
  art::paintGlossyDisc(c, cx, cy, r, pal::kYellow);
  c.fillEllipse(cx - r * 0.35, cy - r * 0.25, r * 0.11, r * 0.19, pal::kInk);
  c.fillEllipse(cx + r * 0.35, cy - r * 0.25, r * 0.11, r * 0.19, pal::kInk);
  std::vector<double> mouth = art::arcPoints(cx, cy + r * 0.05, r * 0.55, 200, 340);
  const std::vector<double> inner = art::arcPoints(cx, cy + r * 0.05, r * 0.42, 340, 200);
  mouth.insert(mouth.end(), inner.begin(), inner.end());
  c.fillPolygon(mouth, pal::kInk);
  c.fillCircle(cx - r * 0.62, cy + r * 0.2, r * 0.13, pal::kPink, 0.55);
  c.fillCircle(cx + r * 0.62, cy + r * 0.2, r * 0.13, pal::kPink, 0.55);
}

void paintSkip(Canvas& c, int frame) {
  const double w = c.width(), h = c.height();
  art::paintButton(c, kSkipFaceInset, kSkipFaceInset, w - 2 * kSkipFaceInset, h - 22,
                   frame == 0 ? pal::kPurple : lighten(pal::kPurple, 0.2),
                   frame == 0 ? art::ButtonState::Idle : art::ButtonState::Hover);
}

// The demonstration peg: a numbered disc on the board's colour, the way the board shows it.
void paintDemoPeg(Canvas& c, double cx, double cy, double r, int colour, const std::string& value) {
  art::paintGlossyDisc(c, cx, cy, r, colour);
  art::paintOutlinedText(c, cx, cy - r * 0.55, value, r * 1.1, pal::kText);
}

constexpr int kTwo = pal::kBlue, kOne = pal::kGreen;

// What a frame of the peg's three animations draws before its own moving bits: a glow, and
// the peg, squashed or not. The frames of a load repeat these a good deal (the idle bob
// comes back to each height twice, the move begins and ends on the idle peg), so each
// glow, peg and body is painted once and shared.
struct PegPose {
  bool glow = false;
  double glowX = 0, glowY = 0, glowR = 0, glowAlpha = 0;
  int glowColour = 0;
  double cy = 0, r = 0;
  int colour = 0;
  const char* value = "";
  double squash = 1;
};

enum PegAnim { kIdle1, kMove, kIdle2, kPegAnims };
constexpr int kPegFrames[kPegAnims] = {6, 8, 6};
constexpr double kPegW = 200;

PegPose pegPose(PegAnim anim, int frame) {
  const double cx = kPegW / 2, cy = kPegW / 2 + 14;
  PegPose p;
  if (anim == kIdle1) {
    const double bob = std::sin(frame * 2 * kPi / 6) * 4;
    p = {true, cx, kPegW / 2 + 10, 80, 0.25, kTwo, cy + bob, 56, kTwo, "2", 1};
  } else if (anim == kIdle2) {
    const double pulse = 1 + std::sin(frame * 2 * kPi / 6) * 0.04;
    p = {true, cx, kPegW / 2 + 10, 80 * pulse, 0.3, kOne, cy, 56 * pulse, kOne, "1", 1};
  } else {
    // Eight images: the ball drops in (0-2), strikes (3), the peg squashes and pops (4-5),
    // and comes back as a 1 (6, the image it rests on, and 7).
    const bool struck = frame >= 4;
    p.glow = frame == 3 || frame == 4;
    if (p.glow) p.glowX = cx, p.glowY = cy - 40, p.glowR = 70, p.glowAlpha = 0.6, p.glowColour = pal::kYellow;
    p.cy = cy;
    p.r = frame == 5 ? 50 : 56;
    p.colour = struck ? kOne : kTwo;
    p.value = struck ? "1" : "2";
    p.squash = frame == 4 ? 0.72 : frame == 5 ? 0.86 : 1;
  }
  return p;
}

std::string glowKey(const PegPose& p) {
  return keyOf("glow", {p.glowX, p.glowY, p.glowR, p.glowAlpha, double(p.glowColour)});
}
std::string pegKey(const PegPose& p) { return keyOf(p.value, {p.cy, p.r, double(p.colour)}); }
std::string bodyKey(const PegPose& p) {
  return (p.glow ? glowKey(p) : std::string("dark")) + "|" + pegKey(p) + keyOf("", {p.squash});
}

const Users& pegUsers() {
  static const Users users = [] {
    Users u, bodies;
    for (int a = 0; a < kPegAnims; ++a)
      for (int f = 0; f < kPegFrames[a]; ++f) {
        const PegPose p = pegPose(PegAnim(a), f);
        if (bodies[bodyKey(p)]++ > 0) continue;
        // A body is painted once a load, and it is the one to ask for its glow and peg.
        if (p.glow) ++u[glowKey(p)];
        ++u[pegKey(p)];
      }
    u.insert(bodies.begin(), bodies.end());
    return u;
  }();
  return users;
}

void paintPegBody(Canvas& c, const PegPose& p) {
  const double cx = c.width() / 2.0;
  if (p.glow) {
    const std::string key = glowKey(p);
    share().get(key, usersOf(pegUsers(), key), c,
                [&](Canvas& g) {
                  art::paintGlowAlone(g, int(p.glowX), int(p.glowY), p.glowR, p.glowColour, p.glowAlpha);
                });
  }
  const std::string key = pegKey(p);
  auto paintPeg = [&](Canvas& l) { paintDemoPeg(l, cx, p.cy, p.r, p.colour, p.value); };
  if (!p.glow && p.squash == 1) {  // the peg over nothing is the peg
    share().get(key, usersOf(pegUsers(), key), c, paintPeg);
    return;
  }
  Canvas piece(c.width(), c.height());
  share().get(key, usersOf(pegUsers(), key), piece, paintPeg);
  if (p.squash == 1) {
    c.blit(piece, 0, 0);
    return;
  }
  // A squashed peg: rows are gathered towards the middle, one row of the source per row.
  const int hgt = c.height();
  for (int y = 0; y < hgt; ++y) {
    const double src = p.cy + (y - p.cy) / p.squash;
    if (src < 0 || src >= hgt) continue;
    Canvas row(c.width(), 1);
    row.blit(piece, 0, -static_cast<int>(src));
    c.blit(row, 0, y);
  }
}

void paintPegPose(Canvas& c, PegAnim anim, int frame) {
  const PegPose p = pegPose(anim, frame);
  const std::string key = bodyKey(p);
  share().get(key, usersOf(pegUsers(), key), c, [&](Canvas& body) { paintPegBody(body, p); });
}

void paintIdle1(Canvas& c, int frame) { paintPegPose(c, kIdle1, frame); }

void paintMove(Canvas& c, int frame) {
  paintPegPose(c, kMove, frame);
  const double w = c.width(), cx = w / 2, cy = w / 2 + 14;
  if (frame <= 3) {
    const double by = 10 + frame * 22;
    art::paintGlossyDisc(c, cx + 30 - frame * 4, by + 14, 16, pal::kPink);
  } else {
    // The ball bounces off to the side.
    const double t = frame - 3;
    art::paintGlossyDisc(c, cx + 26 + t * 14, 56 - t * 10 + t * t * 3, 16, pal::kPink);
  }
  if (frame == 4 || frame == 5) {
    for (int i = 0; i < 6; ++i) {
      const double a = i * kPi / 3 + frame;
      c.line(cx + std::cos(a) * 64, cy + std::sin(a) * 64, cx + std::cos(a) * 82, cy + std::sin(a) * 82, 5,
             pal::kYellow, 0.9);
    }
  }
}

void paintIdle2(Canvas& c, int frame) {
  paintPegPose(c, kIdle2, frame);
  const double w = c.width();
  const double a = frame * 2 * kPi / 6;
  art::paintStar(c, w / 2 + std::cos(a) * 70, w / 2 + 14 + std::sin(a) * 70, 8, pal::kGold, 4, 0.45,
                 art::Look{.shadow = false});
}

SpriteDef topLeft(const char* name, int w, int h, int frames) {
  SpriteDef d;
  d.name = name;
  d.width = w;
  d.height = h;
  d.frames = frames;
  d.group = kGroup;
  d.speed = 0;
  return d;
}

}  // namespace

SpriteId bubbleClick() {
  static const SpriteId id = defineSprite(topLeft("spr_TutBubbleClick", kBubbleW, kBubbleH, 2),
                                          [](Canvas& c, int f) { paintBubble(c, f, kBubbles[0]); });
  return id;
}

SpriteId bubbleAlt() {
  static const SpriteId id = defineSprite(topLeft("spr_TutBubbleAlt", kBubbleW, kBubbleH, 2),
                                          [](Canvas& c, int f) { paintBubble(c, f, kBubbles[1]); });
  return id;
}

SpriteId bubblePlain() {
  static const SpriteId id = defineSprite(topLeft("spr_TutBubblePlain", kBubbleW, kBubbleH, 2),
                                          [](Canvas& c, int f) { paintBubble(c, f, kBubbles[2]); });
  return id;
}

SpriteId bubbleSmall() {
  static const SpriteId id = defineSprite(topLeft("spr_TutBubbleSmall", kSmallBubbleW, kSmallBubbleH, 2),
                                          [](Canvas& c, int f) { paintBubble(c, f, kBubbles[3]); });
  return id;
}

SpriteId arrow() {
  SpriteDef d = topLeft("spr_TutArrow", 170, 70, 1);
  d.xorigin = 12;
  d.yorigin = 35;
  static const SpriteId id = defineSprite(std::move(d), paintTutArrow);
  return id;
}

SpriteId smiley() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_TutSmiley", 128, 128, 1, kGroup), paintSmiley);
  return id;
}

SpriteId skipButton() {
  SpriteDef d = topLeft("spr_SkipTutBtn", 230, 86, 2);
  d.yorigin = 43;
  static const SpriteId id = defineSprite(std::move(d), paintSkip);
  return id;
}

SpriteId pegIdle1() {
  static const SpriteId id =
      defineSprite(centredSpriteDef("spr_PegDemoIdle1", 200, 200, 6, kGroup, 0.2), paintIdle1);
  return id;
}

SpriteId pegMove() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_PegDemoMove", 200, 200, 8, kGroup, 0.2), paintMove);
  return id;
}

SpriteId pegIdle2() {
  static const SpriteId id =
      defineSprite(centredSpriteDef("spr_PegDemoIdle2", 200, 200, 6, kGroup, 0.2), paintIdle2);
  return id;
}

namespace {
// Registered at start, so the asset checks and the sheets see them before the first lesson.
[[maybe_unused]] const bool kRegistered = [] {
  for (SpriteId (*f)() : {bubbleClick, bubbleAlt, bubblePlain, bubbleSmall, arrow, smiley, skipButton, pegIdle1,
                          pegMove, pegIdle2})
    f();
  return true;
}();
}  // namespace

}  // namespace glorp::tut_art
