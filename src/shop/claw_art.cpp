/*
 * Paints the claw machine and its prize screen in code and synthesises three of their sounds. A
 * paint function gets a canvas and a frame number; a getter lower down keeps the sprite's id in a
 * function-local static, so the first call defines the sprite and later calls return the same id.
 * Sizes and frame counts stand in the getters, so a painter and its getter must be changed
 * together. The other sounds are passed on from other modules. A static initialiser at the end
 * calls the sprite getters and the three local sounds, so their definition does not wait for the
 * first draw.
 */
#include "shop/claw_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "board/board_art.h"
#include "core/cursor.h"
#include "fx/particle_art.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "shop/offer_drag_art.h"
#include "shop/shop_art.h"

namespace glorp::claw_art {

namespace {

using art::Look;
namespace pal = art::pal;

// The group name shared by the sprites defined here, whether through centred() or by a direct
// defineSprite call.
constexpr const char* kGroup = "General";
constexpr double kPi = 3.14159265358979323846;

// Theme colours of the four capsule kinds (red in the low byte), as the machine tints
// their names.
constexpr int kCapColours[4] = {153, 2062879, 6684876, 23782};

// Shorthand for sprites that take their definition from centredSpriteDef. The mask is a rectangle
// unless the caller says otherwise; the capsules ask for a circle. The cabinet, the glass, the
// chain and the two info pictures fill in their definition by hand instead.
SpriteId centred(const char* name, int w, int h, int frames, std::function<void(Canvas&, int)> paint,
                 MaskKind mask = MaskKind::Rect) {
  return defineSprite(centredSpriteDef(name, w, h, frames, kGroup, 0, mask), std::move(paint));
}

// A lit pattern of small dots, as on a painted wall.
void paintBackdrop(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  c.fillRoundRectVertical(8, 8, w - 16, h - 16, 30, art::mix(pal::kBoard, pal::kPurple, 0.25), pal::kBoardDeep);
  // Odd rows are shifted by 24, half the 48 pixel column step, so the dots interlock instead of
  // standing in a square grid.
  for (int row = 0; row < 16; ++row)
    for (int col = 0; col < 14; ++col) {
      const double x = 40 + col * 48 + (row % 2) * 24, y = 40 + row * 46;
      // Keeps dots off the rim. On the 700 pixel wide picture the last dot of an odd row falls at
      // 40 + 13 * 48 + 24 = 688, past the limit of 670, and is skipped; an even row's last dot at
      // 664 stays.
      if (x > w - 30 || y > h - 30) continue;
      c.fillCircle(x, y, 5, art::mix(pal::kPanelLight, pal::kPink, 0.3), 0.22);
    }
  c.strokeRoundRect(8, 8, w - 16, h - 16, 30, 6, pal::kPanelLight, 0.8);
}

// The cabinet: a pink frame round the window, a coin plate below and a lamp row on top.
void paintBody(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  // The window as it sits in the sprite: the glass's box relative to the body's origin.
  const double wl = 44, wt = 54, ww = kGlassW, wh = kGlassH;
  const int face = art::mix(pal::kPink, pal::kPurple, 0.35);
  // The frame is built from four pieces round the window, which leaves the window itself unpainted
  // so that what lies behind shows through. Positions inside the lambda add dx and dy, the offset
  // the layer hands in; one without them would slip against the rest.
  art::layered(c, 0, 0, w, h, 300, Look{}, [&](Canvas& l, double dx, double dy) {
    const double L = 12 + dx, T = 12 + dy, R = w - 12 + dx, B = h - 12 + dy;
    // This band runs 4 pixels past the window's upper edge, and the lower panel starts 4 pixels
    // before its bottom edge, so both overlap the side posts and leave no gap at the joins.
    l.fillRoundRectVertical(L, T, R - L, wt + dy - T + 4, 24, art::lighten(face, 0.2), face);
    l.fillRectVertical(L, wt + dy, wl + dx - L, wh, face, art::darken(face, 0.15));
    l.fillRectVertical(wl + ww + dx, wt + dy, R - (wl + ww + dx), wh, face, art::darken(face, 0.15));
    l.fillRoundRectVertical(L, wt + wh + dy - 4, R - L, B - (wt + wh + dy) + 4, 24, art::darken(face, 0.1),
                            art::darken(face, 0.4));
  });
  // The window's rim and a coin slot plate on the lower panel.
  c.strokeRoundRect(wl - 4, wt - 4, ww + 8, wh + 8, 10, 6, pal::kInk);
  c.fillRoundRect(w / 2 - 160, wt + wh + 36, 320, 112, 20, art::darken(face, 0.5), 0.6);
  // Nine lamps make eight gaps: on the 560 pixel wide cabinet the step is (560 - 80) / 8 = 60,
  // from x = 40 to x = 520.
  for (int i = 0; i < 9; ++i) {
    const double x = 40 + i * (w - 80) / 8;
    c.fillCircle(x, 30, 7, i % 2 ? pal::kYellow : pal::kCyan);
    c.fillCircle(x - 2, 28, 2.5, pal::kText, 0.8);
  }
}

// The glass: two streaks of reflection and a rim over its tint (`glassTint`); the idle look
// adds a sheen.
void paintGlass(Canvas& c, int frame) {
  const double w = c.width(), h = c.height();
  // The corners run top left, top right, bottom right, bottom left. The streak leans, and its last
  // corner at x = -40 lies outside the canvas, so the glass's edge cuts it off.
  const std::vector<double> streak = {40, 0, 110, 0, 30, h, -40, h};
  c.fillPolygon(streak, pal::kText, frame == 1 ? 0.18 : 0.10);
  const std::vector<double> thin = {150, 0, 170, 0, 90, h, 70, h};
  c.fillPolygon(thin, pal::kText, frame == 1 ? 0.14 : 0.07);
  c.strokeRoundRect(2, 2, w - 4, h - 4, 8, 4, pal::kText, 0.25);
}

// A marquee of lamps round a claw, the cabinet's own crest.
void paintTitleSign(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::paintPanel(c, 14, 14, w - 28, h - 28, pal::kPurple, 22);
  for (int i = 0; i < 14; ++i) {
    // Dividing by 13 rather than 14 puts the last lamp at t = 1: on the 300 pixel sign the lamps
    // span x = 30 to x = 270. The bottom row swaps the two colours, so lamps facing each other
    // differ.
    const double t = i / 13.0;
    c.fillCircle(30 + t * (w - 60), 22, 5, i % 2 ? pal::kYellow : pal::kPink);
    c.fillCircle(30 + t * (w - 60), h - 22, 5, i % 2 ? pal::kPink : pal::kYellow);
  }
  const double cx = w / 2, cy = h / 2;
  art::layered(c, cx - 70, cy - 30, cx + 70, cy + 30, 60, Look{}, [&](Canvas& l, double dx, double dy) {
    l.fillRoundRect(cx - 60 + dx, cy - 26 + dy, 120, 14, 6, pal::kGold);
    l.line(cx + dx, cy - 12 + dy, cx + dx, cy + 2 + dy, 6, pal::kGold);
    l.line(cx + dx, cy + 2 + dy, cx - 24 + dx, cy + 24 + dy, 7, pal::kGold);
    l.line(cx + dx, cy + 2 + dy, cx + 24 + dx, cy + 24 + dy, 7, pal::kGold);
  });
  art::paintStar(c, 70, cy, 18, pal::kYellow);
  art::paintStar(c, w - 70, cy, 18, pal::kYellow);
}

void paintSign(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::paintPanel(c, 8, 8, w - 16, h - 16, pal::kYellow, 14);
}

// The chute's box: a dark mouth with a yellow lip, open at the top.
void paintDropBox(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::layered(c, 0, 0, w, h, 100, Look{}, [&](Canvas& l, double dx, double dy) {
    l.fillRoundRectVertical(10 + dx, 20 + dy, w - 20, h - 30, 10, pal::kPanelLight, pal::kPanelDark);
    l.fillRoundRect(4 + dx, 10 + dy, w - 8, 18, 6, pal::kYellow);
  });
  // Painted after the layer, so the dark mouth lies over the box's face.
  c.fillRect(24, 30, w - 48, h - 60, pal::kBoardDeep, 0.8);
}

void paintHatch(Canvas& c, int frame) {
  const double w = c.width(), h = c.height();
  const int face = frame == 1 ? pal::kYellow : pal::kPanelLight;
  // The glow has to come before the panel: only the part reaching past the panel's edge shows, and
  // painted later it would wash over the face.
  if (frame == 1) art::paintGlow(c, w / 2, h / 2, w / 2 - 2, pal::kYellow, 0.5);
  art::paintPanel(c, 10, 10, w - 20, h - 20, face, 14);
  c.fillRoundRect(22, h / 2 - 4, w - 44, 8, 4, pal::kInk, 0.8);
}

void paintChuteArrow(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::paintArrow(c, 8, h / 2, w - 8, h / 2, 18, pal::kYellow);
}

void paintPlayButton(Canvas& c, int frame) {
  const double w = c.width(), h = c.height();
  // Frame 1 (too poor) keeps the raised look and only changes colour; the sunken and disabled
  // looks belong to frames 2 and 3.
  const art::ButtonState st = frame == 2   ? art::ButtonState::Pressed
                              : frame == 3 ? art::ButtonState::Disabled
                                           : art::ButtonState::Idle;
  const int colour = frame == 0 ? pal::kGreen : frame == 1 ? pal::kRed : frame == 2 ? pal::kGreen : pal::kGrey;
  art::paintButton(c, 10, 8, w - 20, h - 22, colour, st, 18);
}

void paintExitButton(Canvas& c, int frame) {
  const double w = c.width(), h = c.height();
  art::paintButton(c, 6, 6, w - 12, h - 16, frame == 1 ? pal::kCyan : pal::kYellow, art::ButtonState::Idle, 12);
}

// The claw: a hub with three hooked prongs, spread open or drawn in.
void paintClaw(Canvas& c, int frame) {
  const double w = c.width(), h = c.height(), cx = w / 2;
  // Half-width of the prongs' bend. On the 96 pixel picture the bends lie 42 pixels from the
  // middle when open and 26 when closed, the tips 26 and 10. What the claw catches is set by
  // CMClaw's own shape, not by this drawing.
  const double spread = frame == 0 ? 30 : 14;
  art::layered(c, 0, 0, w, h, 90, Look{}, [&](Canvas& l, double dx, double dy) {
    const int steel = art::mix(pal::kGrey, pal::kText, 0.35);
    for (int side : {-1, 1}) {
      const double x0 = cx + side * 12 + dx, y0 = 26 + dy;
      const double x1 = cx + side * (12 + spread) + dx, y1 = 52 + dy;
      const double x2 = cx + side * (spread - 4) + dx, y2 = h - 12 + dy;
      l.line(x0, y0, x1, y1, 8, steel);
      l.line(x1, y1, x2, y2, 8, steel);
    }
    l.line(cx + dx, 26 + dy, cx + dx, h - 20 + dy, 7, steel);
    l.fillRoundRectVertical(cx - 22 + dx, 10 + dy, 44, 24, 8, pal::kRed, art::darken(pal::kRed, 0.3));
  });
}

void paintChain(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  // A single link. CMClaw::onDraw stretches this picture downwards to make the chain as long as it
  // needs.
  c.strokeEllipse(w / 2, h / 2, w / 2 - 3, h / 2 - 1.5, 3, art::mix(pal::kGrey, pal::kText, 0.3));
}

void paintClawBase(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::paintPanel(c, 6, 6, w - 12, h - 12, pal::kRed, 8);
  c.fillCircle(18, h / 2, 4, pal::kInk);
  c.fillCircle(w - 18, h / 2, 4, pal::kInk);
}

void paintOutline(Canvas& c, int frame) {
  const double w = c.width();
  std::vector<double> ring;
  // Thirty-six points, one every 10 degrees, stored as x, y pairs for strokePolygon.
  for (int i = 0; i < 36; ++i) {
    const double a = i * 2 * kPi / 36;
    // The radius ripples by 1.5 pixels in five waves round the ring. The phase moves 2.1 per
    // frame, about a third of a full turn, so the three frames are evenly spaced and loop without
    // a jump.
    const double r = w / 2 - 6 + 1.5 * std::sin(a * 5 + frame * 2.1);
    ring.push_back(w / 2 + r * std::cos(a));
    ring.push_back(w / 2 + r * std::sin(a));
  }
  c.strokePolygon(ring, 5, 0xFFFFFF, 1, true);
}

// A capsule: the kind's colour above, white below, a band round the middle and a badge
// that tells the kinds apart for players who do not rely on colour.
void paintCapsule(Canvas& c, int kind) {
  // Measures are fractions of the width, so one painter serves both sizes: r is 0.38 of the width,
  // 27.36 for the 72 pixel capsule and 91.2 for the 240 pixel one. The height is taken to equal
  // the width, with cx used for both axes.
  const double w = c.width(), cx = w / 2, r = w / 2 - w * 0.12;
  // Masking with 3 keeps the index inside the four colours whatever number comes in.
  const int colour = kCapColours[kind & 3];
  const int top = kind == 0 ? art::mix(colour, pal::kRed, 0.4) : art::lighten(colour, 0.1);
  art::layered(c, cx - r, cx - r, cx + r, cx + r, w, Look{}, [&](Canvas& l, double dx, double dy) {
    l.fillCircleShaded(cx + dx, cx + dy, r, [&](double x, double y) {
      const double ny = (y - (cx + dy)) / r;
      const double nx = (x - (cx + dx)) / r;
      // Light falls from the upper left. At that edge nx = ny = -0.71 gives about 1.07, clamped to
      // 1, the full colour; at the lower right edge it gives about 0.58, a mix towards the
      // darkened colour.
      const double light = std::clamp(1.0 - 0.35 * (nx + ny + 1) / 2, 0.0, 1.0);
      // ny is negative above the middle, so this test is what splits the ball into a coloured
      // upper and a white lower half.
      const int base = ny < 0 ? top : 0xF0F0F0;
      return art::mix(art::darken(base, 0.45), base, light);
    });
    l.fillRect(cx - r + dx, cx - r * 0.08 + dy, 2 * r, r * 0.16, art::darken(top, 0.35));
  });
  c.fillEllipse(cx - r * 0.4, cx - r * 0.55, r * 0.28, r * 0.16, pal::kText, 0.6);
  // The badge sits on the white half, 0.48 of the radius below the middle, where it stands out
  // from the lid's colour.
  const double br = r * 0.26, by = cx + r * 0.48;
  if (kind == 0 || kind == 1) {
    // A ring and a shaft form a key. The stroke never gets thinner than 2 pixels: r * 0.07 is
    // about 1.9 on the small capsule and is raised to 2, while the large one uses about 6.4.
    c.strokeCircle(cx - br * 0.6, by, br * 0.55, std::max(2.0, r * 0.07), art::darken(colour, 0.2));
    c.line(cx - br * 0.05, by, cx + br * 1.3, by, std::max(2.0, r * 0.08), art::darken(colour, 0.2));
  } else if (kind == 2) {
    art::paintStar(c, cx, by, br, pal::kPurple, 4, 0.45, Look{pal::kInk, 1.5, false});
  } else {
    art::paintCoin(c, cx, by, br, 0, Look{pal::kInk, 1.5, false});
  }
}

void paintOpeningFx(Canvas& c, int) {
  const double w = c.width(), cx = w / 2;
  art::paintGlow(c, cx, cx, cx - 4, pal::kYellow, 0.8);
  // The star goes between two glows: the yellow one behind it as a halo, the pale one over its
  // centre.
  c.fillPolygon(art::starPoints(cx, cx, cx - 12, 0.45, 12), pal::kText, 0.85);
  art::paintGlow(c, cx, cx, cx * 0.5, pal::kText, 1);
}

void paintPlate(Canvas& c, int frame, int colour) {
  const double w = c.width(), h = c.height();
  // Only frame 1, the hovered plate, is brightened; the inner field is darkened from the same
  // face, so it brightens along with it.
  const int face = frame == 1 ? art::lighten(colour, 0.3) : colour;
  art::paintPanel(c, 10, 10, w - 20, h - 20, face, 28);
  c.fillRoundRect(26, 26, w - 52, h - 52, 20, art::darken(face, 0.3), 0.35);
}

void paintRareFrame(Canvas& c, int colour, bool ultra) {
  const double w = c.width(), h = c.height();
  art::layered(c, 0, 0, w, h, w, Look{}, [&](Canvas& l, double dx, double dy) {
    l.strokeRoundRect(12 + dx, 12 + dy, w - 24, h - 24, 30, ultra ? 12 : 9, colour);
    // Stars fill the corners in the order top left, top right, bottom left, bottom right, so a
    // rare frame with two gets only the upper corners and an ultra frame gets all four.
    const int n = ultra ? 4 : 2;
    for (int i = 0; i < n; ++i) {
      const double x = (i % 2 ? w - 16 : 16) + dx, y = (i / 2 ? h - 16 : 16) + dy;
      l.fillPolygon(art::starPoints(x, y, ultra ? 18 : 14, 0.45, 5), art::lighten(colour, 0.3));
    }
  });
}

// The hold gauge: a red button whose face fills with yellow from the left.
void paintSkip(Canvas& c, int frame, bool down) {
  const double w = c.width(), h = c.height();
  art::paintButton(c, 8, 8, w - 16, h - 22, 0xFFFFFF,
                   down ? art::ButtonState::Pressed : art::ButtonState::Idle, 16);
  // Frame 0 and the pressed picture draw no gauge, so a bar of zero width is never asked for.
  if (!down && frame > 0) {
    // Twelve steps from empty to full, matching the 13 frames in skipButton(): on the 230 pixel
    // button frame 6 gives 190 * 6 / 12 = 95 and frame 12 the whole 190. Changing the frame count
    // means changing this 12 as well.
    const double fill = (w - 40) * frame / 12.0;
    c.fillRoundRect(20, 16, fill, h - 42, 10, pal::kYellow, 0.55);
  }
}

void paintInfoBox(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  c.fillRoundRect(0, 0, w, h, 14, pal::kPanelDark, 0.95);
  c.strokeRoundRect(3, 3, w - 6, h - 6, 12, 4, pal::kPanelLight);
}

// Same size and corner radius as the info box, so the shade fits it at the corners when both are
// stretched alike.
void paintInfoShade(Canvas& c, int) { c.fillRoundRect(0, 0, c.width(), c.height(), 14, pal::kInk, 0.55); }

void paintTakeArrow(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::paintArrow(c, w / 2, 8, w / 2, h - 8, 22, pal::kYellow);
}

// A rising claw-machine jingle: a triangle arpeggio over a soft bass.
Pcm introSound() {
  synth::Buffer b;
  const double notes[] = {523, 659, 784, 1046, 784, 1046};
  for (int i = 0; i < 6; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Triangle;
    t.freq = notes[i];
    t.held = 0.08;
    t.gain = 0.4;
    t.env = {0.004, 0.06, 0.4, 0.1};
    // Notes start 0.09 seconds apart and are held for 0.08, so the last starts at 0.45; the bass,
    // held for 0.5 from the start, lies under all six.
    synth::add(b, t, i * 0.09);
  }
  synth::Tone bass;
  bass.wave = synth::Wave::Square;
  bass.duty = 0.4;
  bass.freq = 131;
  bass.held = 0.5;
  bass.gain = 0.2;
  bass.env = {0.01, 0.1, 0.5, 0.2};
  bass.filter = {synth::Filter::Type::LowPass, 700, 0, 0.8};
  synth::add(b, bass, 0);
  // Normalising comes after the parts are added, so their gains set the balance between them and
  // this number the final level.
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

// A rude low buzz: the claw hit the floor.
Pcm floorSound() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Saw;
  // The pitch slides down from 90 to 60 while the filter closes from 600 to 300, which makes the
  // buzz sag and grow duller.
  t.freq = 90;
  t.freqEnd = 60;
  t.held = 0.35;
  t.gain = 0.5;
  t.vibratoHz = 24;
  t.vibratoDepth = 1.5;
  t.env = {0.01, 0.1, 0.7, 0.1};
  t.filter = {synth::Filter::Type::LowPass, 600, 300, 1.2};
  synth::add(b, t, 0);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm fireworkSound() {
  synth::Buffer b;
  synth::Tone hiss;
  hiss.wave = synth::Wave::Noise;
  hiss.held = 0.08;
  hiss.gain = 0.4;
  hiss.env = {0.001, 0.06, 0.3, 0.3};
  hiss.filter = {synth::Filter::Type::HighPass, 2500, 0, 0.8};
  // The hiss and the boom both start at time 0 and are heard as one bang: filtered noise above, a
  // tone falling an octave from 110 to 55 below.
  synth::add(b, hiss, 0);
  synth::Tone boom;
  boom.freq = 110;
  boom.freqEnd = 55;
  boom.held = 0.1;
  boom.gain = 0.6;
  boom.env = {0.001, 0.2, 0.0, 0.2};
  synth::add(b, boom, 0);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

// These give the accessors that intro(), floorNoise() and firework() return from and that the
// initialiser at the end calls.
GLORP_LAZY_SOUND(introSnd, "snd_ClawMachineInit", introSound)
GLORP_LAZY_SOUND(floorSnd, "snd_ClawFloor", floorSound)
GLORP_LAZY_SOUND(fireworkSnd, "snd_CapsuleFirework", fireworkSound)

}  // namespace

// The pattern of the sprite getters: the static is initialised once, on the first call, so calling
// a getter every frame costs no new definition.
SpriteId backdrop() {
  static const SpriteId id = centred("spr_CMBackdrop", 700, 770, 1, paintBackdrop);
  return id;
}
SpriteId body() {
  static const SpriteId id = defineSprite(
      {.name = "spr_ClawMachine", .width = 560, .height = 600, .xorigin = 280, .yorigin = 224, .group = kGroup},
      paintBody);
  return id;
}
SpriteId glass() {
  // The speed is 0 because the two frames are states, not an animation; the machine picks one by
  // setting imageIndex.
  static const SpriteId id = defineSprite({.name = "spr_CMGlass",
                                           .width = kGlassW,
                                           .height = kGlassH,
                                           .xorigin = kGlassW / 2.0,
                                           .yorigin = kGlassH / 2.0,
                                           .frames = 2,
                                           .speed = 0,
                                           .group = kGroup},
                                          paintGlass);
  return id;
}
int glassTint() { return pal::kCyan; }
// The sheen frame gets twice the tint of the clear one, and any frame number but 1 counts as
// clear. CMGlass::onDraw multiplies this by the glass's own fade.
double glassTintAlpha(int frame) { return frame == 1 ? 0.14 : 0.07; }
SpriteId titleSign() {
  static const SpriteId id = centred("spr_GrabSign", 300, 96, 1, paintTitleSign);
  return id;
}
SpriteId sign() {
  static const SpriteId id = centred("spr_CMPlay2WinSign", 200, 84, 1, paintSign);
  return id;
}
SpriteId dropBox() {
  static const SpriteId id = centred("spr_CMDropBox", 96, 120, 1, paintDropBox);
  return id;
}
SpriteId hatch() {
  static const SpriteId id = centred("spr_CMOpenMachine", 110, 80, 2, paintHatch);
  return id;
}
SpriteId chuteArrow() {
  static const SpriteId id = centred("spr_CMArrowIndic", 70, 44, 1, paintChuteArrow);
  return id;
}
SpriteId playButton() {
  static const SpriteId id = centred("spr_CMPlayBtn", 270, 96, 4, paintPlayButton);
  return id;
}
SpriteId exitButton() {
  static const SpriteId id = centred("spr_CMExitBtn", 130, 60, 2, paintExitButton);
  return id;
}
SpriteId claw() {
  static const SpriteId id = centred("spr_CMClaw", 96, 90, 2, paintClaw);
  return id;
}
SpriteId chain() {
  // The origin is at the top middle, so a vertical stretch grows the link downwards from the point
  // where it hangs.
  static const SpriteId id = defineSprite(
      {.name = "spr_CMChain", .width = 14, .height = 16, .xorigin = 7, .yorigin = 0, .group = kGroup}, paintChain);
  return id;
}
SpriteId clawBase() {
  static const SpriteId id = centred("spr_CMClawBase", 90, 30, 1, paintClawBase);
  return id;
}
SpriteId capsuleOutline() {
  static const SpriteId id = centred("spr_CapsuleOutline", 84, 84, 3, paintOutline);
  return id;
}
SpriteId capsule(int kind) {
  // The kinds are four sprites rather than four frames of one, and the first call defines all of
  // them, whichever kind was asked for. The lambdas capture nothing; each passes its kind as a
  // constant, since the painter's frame argument is not the kind.
  static const SpriteId ids[4] = {
      centred("spr_Capsule_KeyEvil", 72, 72, 1, [](Canvas& c, int) { paintCapsule(c, 0); }, MaskKind::Circle),
      centred("spr_Capsule_KeyCheap", 72, 72, 1, [](Canvas& c, int) { paintCapsule(c, 1); }, MaskKind::Circle),
      centred("spr_Capsule_Mystery", 72, 72, 1, [](Canvas& c, int) { paintCapsule(c, 2); }, MaskKind::Circle),
      centred("spr_Capsule_Golden", 72, 72, 1, [](Canvas& c, int) { paintCapsule(c, 3); }, MaskKind::Circle)};
  return ids[kind & 3];
}
SpriteId largeCapsule(int kind) {
  // The same painter on a 240 pixel canvas, so the prize screen shows a sharp capsule instead of
  // an enlarged small one.
  static const SpriteId ids[4] = {
      centred("spr_LrgCapsule0", 240, 240, 1, [](Canvas& c, int) { paintCapsule(c, 0); }, MaskKind::Circle),
      centred("spr_LrgCapsule1", 240, 240, 1, [](Canvas& c, int) { paintCapsule(c, 1); }, MaskKind::Circle),
      centred("spr_LrgCapsule2", 240, 240, 1, [](Canvas& c, int) { paintCapsule(c, 2); }, MaskKind::Circle),
      centred("spr_LrgCapsule3", 240, 240, 1, [](Canvas& c, int) { paintCapsule(c, 3); }, MaskKind::Circle)};
  return ids[kind & 3];
}
SpriteId openingFx() {
  static const SpriteId id = centred("spr_CapsuleOpenFx", 280, 280, 1, paintOpeningFx);
  return id;
}
SpriteId platePrize(int which) {
  // The order item, perk, coin, key is the index callers pass in; reordering the list would change
  // which plate they get. Each plate keeps its frame argument, as frame 1 is the hovered look.
  static const SpriteId ids[4] = {
      centred("spr_PrizePlateItem", 170, 170, 2, [](Canvas& c, int f) { paintPlate(c, f, pal::kBlue); }),
      centred("spr_PrizePlatePerk", 170, 170, 2, [](Canvas& c, int f) { paintPlate(c, f, pal::kGreen); }),
      centred("spr_PrizePlateCoin", 170, 170, 2, [](Canvas& c, int f) { paintPlate(c, f, pal::kGold); }),
      centred("spr_PrizePlateKey", 170, 170, 2, [](Canvas& c, int f) { paintPlate(c, f, pal::kPurple); })};
  return ids[which & 3];
}
SpriteId largeCoin() {
  // The middle (40, 40) and the radius 32 are written for this 80 pixel canvas and do not follow a
  // change of size.
  static const SpriteId id = centred("spr_LargeCoin", 80, 80, 1, [](Canvas& c, int) { art::paintCoin(c, 40, 40, 32); });
  return id;
}
SpriteId foodPlate() {
  // Only frame 2, the carried plate, is see-through; frames 0 and 1 look the same. The coordinates
  // are fixed for the 110 pixel canvas.
  static const SpriteId id = centred("spr_CapFoodPlate", 110, 110, 3, [](Canvas& c, int f) {
    c.fillEllipse(55, 62, 48, 40, art::mix(pal::kText, pal::kOrange, 0.15), f == 2 ? 0.7 : 1);
    c.strokeEllipse(55, 62, 40, 32, 3, art::mix(pal::kText, pal::kOrange, 0.4));
  });
  return id;
}
SpriteId rareFrameItem() {
  static const SpriteId id = centred("spr_CapRareItemFrame", 180, 180, 1, [](Canvas& c, int) { paintRareFrame(c, pal::kOrange, false); });
  return id;
}
SpriteId ultraFrameItem() {
  static const SpriteId id = centred("spr_CapUltraItemFrame", 180, 180, 1, [](Canvas& c, int) { paintRareFrame(c, pal::kCyan, true); });
  return id;
}
SpriteId rareFramePerk() {
  static const SpriteId id = centred("spr_CapRarePerkFrame", 180, 180, 1, [](Canvas& c, int) { paintRareFrame(c, pal::kPink, false); });
  return id;
}
SpriteId ultraFramePerk() {
  static const SpriteId id = centred("spr_CapUltraPerkFrame", 180, 180, 1, [](Canvas& c, int) { paintRareFrame(c, pal::kYellow, true); });
  return id;
}
SpriteId skipButton() {
  // Thirteen frames, from 0 with no gauge to 12 with a full one.
  static const SpriteId id = centred("spr_SkipRewardBtn", 230, 84, 13, [](Canvas& c, int f) { paintSkip(c, f, false); });
  return id;
}
SpriteId skipButtonDown() {
  static const SpriteId id = centred("spr_SkipRewardBtnDown", 230, 84, 1, [](Canvas& c, int) { paintSkip(c, 0, true); });
  return id;
}
SpriteId infoBox() {
  static const SpriteId id = defineSprite({.name = "spr_CapInfoBox", .width = 64, .height = 64, .group = kGroup}, paintInfoBox);
  return id;
}
SpriteId infoShade() {
  static const SpriteId id = defineSprite({.name = "spr_CapInfoShade", .width = 64, .height = 64, .group = kGroup}, paintInfoShade);
  return id;
}
SpriteId takeArrow() {
  static const SpriteId id = centred("spr_TakeRewardArrow", 56, 70, 1, paintTakeArrow);
  return id;
}
// The functions from here on let the machine and the prize screen ask one module for their sounds;
// coin, press, money, quack, pegDelete and ultraRare are passed on from elsewhere and are not made
// in this file.
SoundId intro() { return introSnd(); }
SoundId floorNoise() { return floorSnd(); }
SoundId coin() { return board_snd::coin(); }
SoundId press() { return uiPressSound(); }
SoundId money() { return dnd_snd::money(); }
SoundId quack() { return quackSound(); }
SoundId pegDelete() { return part_art::pegDeleteSound(); }
SoundId firework() { return fireworkSnd(); }
SoundId ultraRare() { return shop_art::ultraRareFound(); }

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  // A getter left out of this list would be defined only when something first draws it, so a new
  // sprite belongs here too.
  backdrop(), body(), glass(), titleSign(), sign(), dropBox(), hatch(), chuteArrow();
  playButton(), exitButton(), claw(), chain(), clawBase(), capsuleOutline();
  // The first pass already defines all four kinds of each family, as their ids sit in one static
  // array; the later passes only look them up.
  for (int k = 0; k < 4; ++k) capsule(k), largeCapsule(k), platePrize(k);
  openingFx(), largeCoin(), foodPlate(), rareFrameItem(), ultraFrameItem(), rareFramePerk(), ultraFramePerk();
  skipButton(), skipButtonDown(), infoBox(), infoShade(), takeArrow();
  introSnd(), floorSnd(), fireworkSnd();
  return true;
}();

}  // namespace glorp::claw_art
