#include "meta/tutorial_art.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/art/kit.h"
#include "platform/canvas.h"

namespace glorp::tut_art {

namespace {

using art::mix;
using art::lighten;
namespace pal = art::pal;

constexpr const char* kGroup = "TxGrp_Tutorial";
constexpr double kPi = 3.14159265358979323846;

enum class Marker { None, Click, Gold };

// A rounded white body with its tail pointing down and left, towards the host below it.
void paintBubble(Canvas& c, int frame, Marker marker, double radius) {
  const double w = c.width(), h = c.height();
  const double bodyB = h - 26;
  const double sway = frame == 0 ? 0 : 4;
  const int fill = marker == Marker::Gold ? mix(pal::kText, pal::kYellow, 0.18) : pal::kText;
  art::layered(c, 8, 8, w - 8, h - 4, 120, art::Look{}, [&](Canvas& l, double dx, double dy) {
    l.fillRoundRect(10 + dx, 10 + dy, w - 20, bodyB - 10, radius, fill);
    l.fillPolygon({60 + dx, bodyB - 4 + dy, 110 + dx, bodyB - 4 + dy, 40 - sway + dx, h - 6 + dy}, fill);
  });
  // A soft inner shade along the lower edge keeps the body from looking flat.
  const double inset = std::max(16.0, radius * 0.7);
  c.fillRoundRect(inset, bodyB - 18, w - 2 * inset, 8, 4, mix(fill, pal::kTextDim, 0.6), 0.35);
  if (marker == Marker::Gold) {
    for (int i = 0; i < 3; ++i) {
      const double r = 5 + (frame + i) % 2 * 2;
      art::paintStar(c, w - 40 - i * 22, 30, r, pal::kGold, 4, 0.45, art::Look{.shadow = false});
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
  art::paintButton(c, 8, 8, w - 16, h - 22, frame == 0 ? pal::kPurple : lighten(pal::kPurple, 0.2),
                   frame == 0 ? art::ButtonState::Idle : art::ButtonState::Hover);
}

// The demonstration peg: a numbered disc on the board's colour, the way the board shows it.
void paintDemoPeg(Canvas& c, double cx, double cy, double r, int colour, const std::string& value, double squash) {
  Canvas piece(c.width(), c.height());
  art::paintGlossyDisc(piece, cx, cy, r, colour);
  art::paintOutlinedText(piece, cx, cy - r * 0.55, value, r * 1.1, pal::kText);
  if (squash == 1) {
    c.blit(piece, 0, 0);
    return;
  }
  // A squashed peg: rows are gathered towards the middle, one row of the source per row.
  const int hgt = c.height();
  for (int y = 0; y < hgt; ++y) {
    const double src = cy + (y - cy) / squash;
    if (src < 0 || src >= hgt) continue;
    Canvas row(c.width(), 1);
    row.blit(piece, 0, -static_cast<int>(src));
    c.blit(row, 0, y);
  }
}

constexpr int kTwo = pal::kBlue, kOne = pal::kGreen;

void paintIdle1(Canvas& c, int frame) {
  const double w = c.width();
  const double bob = std::sin(frame * 2 * kPi / 6) * 4;
  art::paintGlow(c, w / 2, w / 2 + 10, 80, kTwo, 0.25);
  paintDemoPeg(c, w / 2, w / 2 + 14 + bob, 56, kTwo, "2", 1);
}

// Eight images: the ball drops in (0-2), strikes (3), the peg squashes and pops (4-5), and
// comes back as a 1 (6, the image it rests on, and 7).
void paintMove(Canvas& c, int frame) {
  const double w = c.width(), cx = w / 2, cy = w / 2 + 14;
  const bool struck = frame >= 4;
  const double squash = frame == 4 ? 0.72 : frame == 5 ? 0.86 : 1;
  if (frame == 3 || frame == 4) art::paintGlow(c, cx, cy - 40, 70, pal::kYellow, 0.6);
  paintDemoPeg(c, cx, cy, frame == 5 ? 50 : 56, struck ? kOne : kTwo, struck ? "1" : "2", squash);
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
  const double w = c.width();
  const double pulse = 1 + std::sin(frame * 2 * kPi / 6) * 0.04;
  art::paintGlow(c, w / 2, w / 2 + 10, 80 * pulse, kOne, 0.3);
  paintDemoPeg(c, w / 2, w / 2 + 14, 56 * pulse, kOne, "1", 1);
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
                                          [](Canvas& c, int f) { paintBubble(c, f, Marker::Click, 26); });
  return id;
}

SpriteId bubbleAlt() {
  static const SpriteId id = defineSprite(topLeft("spr_TutBubbleAlt", kBubbleW, kBubbleH, 2),
                                          [](Canvas& c, int f) { paintBubble(c, f, Marker::Gold, 26); });
  return id;
}

SpriteId bubblePlain() {
  static const SpriteId id = defineSprite(topLeft("spr_TutBubblePlain", kBubbleW, kBubbleH, 2),
                                          [](Canvas& c, int f) { paintBubble(c, f, Marker::None, 26); });
  return id;
}

SpriteId bubbleSmall() {
  static const SpriteId id = defineSprite(topLeft("spr_TutBubbleSmall", kSmallBubbleW, kSmallBubbleH, 2),
                                          [](Canvas& c, int f) { paintBubble(c, f, Marker::None, 60); });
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
