// The warehouse's pictures and sounds, painted and synthesised here. The room is a storage
// hall at dusk: crates and shelves in the indigo of the board, the panel a warm wooden
// counter with two tabs, and the guide a stocky keeper in a hard hat.
#include "meta/warehouse_art.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "items/art/drawing.h"
#include "platform/art/kit.h"
#include "platform/synth/song.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

namespace {

using namespace item_art;
using art::ButtonState;
using art::desaturate;
using art::mix;

// Passed by centred, so every picture in this file is defined in this one group.
constexpr const char* kGroup = "TxGrp_Warehouse";
constexpr int kWood = rgb(196, 132, 74);
constexpr int kWoodDark = rgb(120, 72, 40);
constexpr int kKeeper = rgb(120, 200, 170);  // the guide's skin
constexpr int kHat = rgb(255, 196, 40);

// The speed stays 0 unless a caller gives one; here only the guide's animations do.
SpriteDef centred(const char* name, int w, int h, int frames, double speed = 0) {
  SpriteDef d = centredSpriteDef(name, w, h, frames, kGroup, speed);
  return d;
}

// ---- the room ----

void paintBackdrop(Canvas& c, int) {
  // The lamp positions and crate counts below are fixed numbers that suit the 480 by 270 size this
  // picture is defined with; a wider canvas would leave the right side of the shelves bare.
  const double W = c.width(), H = c.height();
  c.fillRectVertical(0, 0, W, H, rgb(44, 34, 86), pal::kBoardDeep);
  // Shelves of crates along the back wall.
  for (int row = 0; row < 3; ++row) {
    const double y = 60 + row * 70;
    c.fillRect(0, y + 40, W, 5, darken(pal::kPanelDark, 0.2));
    // Odd rows start 14 further right so the crates don't line up in columns. The last crate of
    // such a row starts at 8 + 13 * 34 + 14 = 464 and is cut off by the right edge at 480.
    for (int i = 0; i < 14; ++i) {
      const double x = 8 + i * 34 + (row % 2) * 14;
      // Heights come from the indices, so the picture is the same each time it is painted. As i *
      // 7 modulo 14 is 0 or 7, a row alternates between two heights: 22 and 29 in row 0, 27 and 34
      // in row 1, 32 and 25 in row 2.
      const double h = 22 + (i * 7 + row * 5) % 14;
      c.fillRect(x, y + 40 - h, 26, h, mix(pal::kPanelDark, kWoodDark, 0.35 + 0.1 * ((i + row) % 3)), 0.9);
      c.fillRect(x + 3, y + 40 - h + 3, 20, 2, lighten(kWoodDark, 0.2), 0.4);
    }
  }
  // Hanging lamps' glow.
  for (double x : {80.0, 240.0, 400.0}) c.fillCircleRadial(x, 30, 70, rgb(255, 210, 140), rgb(44, 34, 86), 0.16);
  // The floor is painted last and begins at 230, so it hides the lowest shelf board at 240 and the
  // bottom 10 pixels of that row's crates.
  c.fillRectVertical(0, H - 40, W, 40, darken(pal::kPanelDark, 0.2), pal::kBoardDeep);
}

void paintTitle(Canvas& c, int) {
  const double W = c.width(), H = c.height();
  art::paintPanel(c, 14, 14, W - 28, H - 28, kWood, 20);
  c.fillRect(30, H / 2 - 2, W - 60, 4, kWoodDark, 0.35);
  for (double x : {34.0, W - 34}) {
    c.fillCircle(x, 34, 6, lighten(kWood, 0.4));
    c.fillCircle(x, H - 34, 6, lighten(kWood, 0.4));
  }
}

// The counter: a wooden board with the two tabs above it; the shown tab is lit.
void paintPanel(Canvas& c, int f) {
  // With the width of 620 the tabs span 40 to 290 and 330 to 580, each 20 away from the middle.
  const double W = c.width();
  const double tabW = 250, tabH = 70, bodyT = 60;
  const double tabL[2] = {W / 2 - 20 - tabW, W / 2 + 20};
  // Plain fills with an ink rim: the counter casts its shadow as a copy of itself when
  // drawn, and a styled panel this large costs more than every other picture together.
  auto board = [&](double x, double y, double w, double h, double r, int colour) {
    // The rim is a larger ink shape behind the board, 4 beyond it on each side, so whatever is
    // placed with this helper needs that much room: the body at x 12 has its rim at 8.
    c.fillRoundRect(x - 4, y - 4, w + 8, h + 8, r + 4, pal::kInk);
    c.fillRoundRectVertical(x, y, w, h, r, lighten(colour, 0.18), darken(colour, 0.12));
    c.fillRoundRect(x + 6, y + h - 14, w - 12, 8, 4, darken(colour, 0.25), 0.6);
    c.strokeRoundRect(x + 3, y + 3, w - 6, h - 6, r - 2, 2, lighten(colour, 0.35), 0.5);
  };
  // The frame number is the index of the lit tab, 0 for the ball tab and 1 for the box tab,
  // matching the panel's mode numbers.
  for (int t = 0; t < 2; ++t) {
    const bool lit = t == f;
    board(tabL[t], 10, tabW, tabH + 30, 18, lit ? kWood : darken(kWood, 0.45));
  }
  // Painted after the tabs on purpose. A tab board runs from 10 to 110 and the body starts at 60,
  // so the body covers the tabs' lower ends and they seem to stand behind the counter.
  board(12, bodyT, W - 24, c.height() - bodyT - 14, 26, kWood);
  // Planks and nails.
  for (int i = 1; i < 6; ++i)
    c.fillRect(40, bodyT + i * (c.height() - bodyT) / 6.0, W - 80, 3, kWoodDark, 0.28);
  for (double x : {40.0, W - 40})
    for (double y : {bodyT + 28, c.height() - 42.0}) c.fillCircle(x, y, 6, lighten(kWood, 0.45));
  // The tabs' emblems: a ball and a box.
  const int ball = f == 0 ? pal::kGreen : desaturate(pal::kGreen, 0.6);
  // The emblems come after the body because they reach over its top edge: the disc spans 24 to 68,
  // while the body starts at 60 and its rim at 56. The emblem of the unlit tab is desaturated.
  art::paintGlossyDisc(c, tabL[0] + tabW / 2, 46, 22, ball);
  const int box = f == 1 ? pal::kOrange : desaturate(pal::kOrange, 0.6);
  // Outlined on a layer the size of the emblem only: a layer of the whole counter costs
  // more than the rest of its painting.
  const double bx = tabL[1] + tabW / 2 - 22;
  // The box is described in canvas coordinates, and dx and dy shift it into the small layer; a
  // shape added here without them would land in the wrong place.
  art::layered(c, bx, 26, bx + 44, 66, 44, art::Look{}, [&](Canvas& L, double dx, double dy) {
    L.fillRoundRect(bx + dx, 26 + dy, 44, 40, 6, box);
    L.fillRect(bx + 18 + dx, 26 + dy, 8, 40, darken(box, 0.3));
  });
}

// Frame 1 is the bright yellow rim, frame 0 the faint one.
void paintModeTab(Canvas& c, int f) {
  // Transparent but for a faint rim: the tab's own picture is in the panel, this shows
  // only that it can be pressed.
  c.strokeRoundRect(6, 6, c.width() - 12, c.height() - 12, 14, 4, f == 1 ? pal::kYellow : rgb(255, 240, 200),
                    f == 1 ? 0.95 : 0.45);
}

// The frame packs two flags: odd frames point right, and frames 2 and 3 are pressed. So 0 is left,
// 1 right, 2 left pressed and 3 right pressed, and the sprite needs four frames.
void paintArrow(Canvas& c, int f, double thick) {
  const double W = c.width(), H = c.height();
  const bool right = f % 2 == 1;
  const bool pressed = f >= 2;
  // A pressed arrow sits 4 pixels lower with a weaker shadow, which reads as being pushed towards
  // the surface.
  const double dy = pressed ? 4 : 0;
  // The shaft runs from x1 to the tip at x2. At a width of 96 the right arrow goes from about 21
  // to 77, the left one from about 75 to 19.
  const double x1 = right ? W * 0.22 : W * 0.78, x2 = right ? W * 0.8 : W * 0.2;
  art::Look look;
  look.shadowAlpha = pressed ? 0.2 : 0.45;
  art::paintArrow(c, x1, H / 2 + dy, x2, H / 2 + dy, thick, rgb(240, 240, 240), look);
}

// A preview's backer: a soft card in the state's colour.
void paintBacker(Canvas& c, int f, int colour) {
  // The one painter for all six backers; only the colour and the canvas size differ, so the inner
  // measures are taken from the canvas edges.
  const double W = c.width(), H = c.height();
  c.fillRoundRect(16, 16, W - 32, H - 32, 30, darken(colour, 0.35), 0.95);
  c.fillRect(40, 22, W - 80, 10, lighten(colour, 0.3), 0.35);
  // Motes drift a little with the frame.
  for (int i = 0; i < 9; ++i) {
    // One frame turns the angle by 0.35 and neighbouring motes are 0.7 apart, so in frame 2 mote i
    // stands where mote i + 1 stood in frame 0. The step back from frame 2 to 0 therefore keeps
    // nearly the same pattern of places, though the mote sizes differ.
    const double a = i * 0.7 + f * 0.35;
    c.fillCircle(W / 2 + std::cos(a * 2.1) * W * 0.33, H / 2 + std::sin(a * 1.7) * H * 0.33, 3 + i % 3,
                 lighten(colour, 0.5), 0.35);
  }
}

void paintBorder(Canvas& c, int f) {
  const double W = c.width(), H = c.height();
  // The line is 9 wide in frames 0 and 2 and 10 in frame 1, a slight pulse.
  const double w = 9 + (f == 1 ? 1 : 0);
  // The ink stroke follows the same path but is 4 wider and must go first, so that it shows as a
  // dark edge beside the light one.
  c.strokeRoundRect(10, 10, W - 20, H - 20, 32, w + 4, pal::kInk);
  c.strokeRoundRect(10, 10, W - 20, H - 20, 32, w, rgb(250, 250, 250));
  // Corner studs that wobble with the frame.
  for (double x : {22.0, W - 22})
    for (double y : {22.0, H - 22}) c.fillCircle(x, y, 8 + f * 0.7, rgb(255, 255, 255));
}

void paintMiddleArrow(Canvas& c, int) {
  art::paintArrow(c, 10, c.height() / 2.0, c.width() - 10, c.height() / 2.0, 16, rgb(245, 245, 245));
}

// The icon grows with the frame, 40, 42 and 44 in size, for a gentle beat.
void paintPause(Canvas& c, int f) {
  const double s = 1 + 0.05 * f;
  art::paintIcon(c, art::Icon::Pause, c.width() / 2.0, c.height() / 2.0, 40 * s, pal::kText);
}

// Arrow and plus share cy, so both rise together by one pixel per frame.
void paintUpgrade(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - f;
  art::paintArrow(c, cx, cy + 18, cx, cy - 18, 16, pal::kGold);
  art::paintIcon(c, art::Icon::Plus, cx + 18, cy + 12, 16, pal::kYellow);
}

// The size follows the canvas: 77 for the 110 wide ball lock, 63 for the 90 wide item lock.
void paintLock(Canvas& c, int colour) {
  art::paintIcon(c, art::Icon::Lock, c.width() / 2.0, c.height() / 2.0, c.width() * 0.7, colour);
}

// Frame 1 is the pressed look here, whereas in paintInfo, paintSkip and paintBack it is the
// hovered one; code that picks the frame has to keep them apart.
void paintToggle(Canvas& c, int f) {
  art::paintButton(c, 12, 10, c.width() - 24, c.height() - 30, rgb(235, 235, 235),
                   f == 1 ? ButtonState::Pressed : ButtonState::Idle, 20);
}

void paintInfo(Canvas& c, int f) {
  art::paintButton(c, 12, 10, c.width() - 24, c.height() - 30, pal::kPurple,
                   f == 1 ? ButtonState::Hover : ButtonState::Idle, 20);
  // The icon's height is worked out from the same top, height and state as the button above, so it
  // moves with the face. Change one set of numbers and the other has to follow.
  const double cy = art::buttonFaceCentreY(10, c.height() - 30, f == 1 ? ButtonState::Hover : ButtonState::Idle);
  art::paintIcon(c, art::Icon::Info, c.width() / 2.0, cy, 40, pal::kText);
}

// Frames 0, 1: show the upgraded form (up arrow), idle and pressed; 2, 3: back to the base.
void paintUpgrToggle(Canvas& c, int f) {
  // The low bit is the press and the upper half the direction: frame 3 is a pressed cyan button
  // with a down arrow, frame 0 an idle gold one with an up arrow.
  const bool pressed = f % 2 == 1;
  const ButtonState st = pressed ? ButtonState::Pressed : ButtonState::Idle;
  art::paintButton(c, 10, 8, c.width() - 20, c.height() - 26, f < 2 ? pal::kGold : pal::kCyan, st, 18);
  const double cy = art::buttonFaceCentreY(8, c.height() - 26, st), cx = c.width() / 2.0;
  if (f < 2)
    art::paintArrow(c, cx, cy + 16, cx, cy - 16, 14, pal::kText);
  else
    art::paintArrow(c, cx, cy - 16, cx, cy + 16, 14, pal::kText);
}

void paintAllMarker(Canvas& c, int f, int colour, bool ball) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  art::Look flat;
  flat.shadow = false;
  art::paintGlow(c, cx, cy, 30, colour, 0.5);
  // Only the star moves and grows with the frame, from 38 to 40 in size; the emblem on it stays
  // put.
  art::paintStar(c, cx, cy + f * 0.8, 38 + f, pal::kGold, 5, 0.5, flat);
  if (ball)
    art::paintGlossyDisc(c, cx, cy + 2, 14, colour);
  else
    art::paintIcon(c, art::Icon::Check, cx, cy + 2, 26, colour);
}

// ---- the guide ----

struct Pose {
  // The defaults are a neutral stance, and poseFor sets only what an emote changes. squash scales
  // the body's height alone, not its width.
  double bodyDx = 0, bodyDy = 0, squash = 1;          // body
  // Angles grow anticlockwise, as the arm code subtracts the sine from y. So 90 is straight up,
  // 200 is left and slightly down, and -20 is right and slightly down.
  double armL = 200, armR = -20;                      // arm angles, degrees, 0 points right
  double reachL = 1, reachR = 1;                      // arm lengths as a factor
  bool mouthOpen = false, fistL = false, fistR = false, thumbR = false, pointR = false;
  double legSpread = 0, hop = 0, lookX = 0.25;
};

Pose poseFor(int emote, int f) {
  Pose p;
  // One full turn is spread over the frames of an emote. The last frame falls one step short of
  // the full turn, so poses built on sin(t) loop without showing the same frame twice.
  const double t = f / static_cast<double>(kGuideFramesPerEmote) * 2 * kPi;
  // The case numbers are positions in kEmotes; reordering either one alone would give an emote
  // another's picture. A number without a case keeps the neutral stance.
  switch (emote) {
    case 0:  // dance1: sway, arms up and down in turn
      p.bodyDx = 6 * std::sin(t);
      // Both arms are low when the body is furthest right (190 and -10 degrees at sin t = 1) and
      // both are high when it is furthest left (110 and 70).
      p.armL = 150 + 40 * std::sin(t);
      p.armR = 30 - 40 * std::sin(t);
      p.mouthOpen = f % 2 == 0;
      break;
    case 1:  // dance2: hops with both arms high
      p.hop = f % 2 == 0 ? 10 : 0;
      p.squash = f % 2 == 0 ? 0.95 : 1.05;
      p.armL = 130;
      p.armR = 50;
      p.legSpread = f % 2 == 0 ? 6 : 0;
      break;
    case 2:  // fight: jabs
      p.fistL = p.fistR = true;
      p.armL = 190;
      p.armR = f % 2 == 0 ? -5 : 10;
      p.reachR = f % 2 == 0 ? 1.35 : 0.8;
      p.bodyDx = f % 2 == 0 ? 4 : -2;
      break;
    case 3:  // point: the arm rises, then points
      p.pointR = f >= 2;
      // The arm climbs from -50 to -10 to 20 degrees, then creeps up by 4 a frame. The finger and
      // the longer reach begin with frame 2, once the arm is up.
      p.armR = f == 0 ? -50 : (f == 1 ? -10 : 20 + (f - 2) * 4);
      p.reachR = f >= 2 ? 1.25 : 1;
      p.lookX = 0.6;
      break;
    case 4:  // rotate: turns on the spot
      // Halving the angle and dropping the sign gives one dip per loop: the height factor is 1 at
      // the start, 0.6 halfway, then climbs back. The sideways turn itself comes from lookX.
      p.squash = 0.6 + 0.4 * std::fabs(std::cos(t / 2));
      p.lookX = std::sin(t) * 0.8;
      p.armL = 220;
      p.armR = -40;
      break;
    case 5:  // squareup: fists up, bobbing
      p.fistL = p.fistR = true;
      p.armL = 120;
      p.armR = 60;
      p.reachL = p.reachR = 0.75;
      p.bodyDy = f % 2 == 0 ? 2 : -2;
      break;
    case 6:  // thumbsup
      p.thumbR = true;
      p.armR = 45 + (f % 2) * 6;
      p.mouthOpen = f == 1;
      break;
    case 7:  // idle: breathing
      // A change of 2.5 percent, less than one pixel on a body radius of 34.
      p.squash = 1 + 0.025 * std::sin(t);
      break;
    case 8:  // talk
      p.mouthOpen = f % 2 == 0;
      p.armR = -20 + (f % 2) * 25;
      break;
    default:
      break;
  }
  return p;
}

void paintGuide(Canvas& c, int emote, int f) {
  const Pose p = poseFor(emote, f);
  const double cx = 75 + p.bodyDx, feet = 150 - p.hop;
  // The centre is found from the feet up, so the body's underside stays 22 above the feet whatever
  // the squash. At squash 1 the centre is 94 and the underside 128; at 0.6 they are 107.6 and 128.
  // Only bodyDy moves the body against the feet.
  const double bodyR = 34, bodyCy = feet - 22 - bodyR * p.squash + p.bodyDy;
  // Legs.
  part(c, [&](Canvas& L) {
    for (double s : {-1.0, 1.0}) {
      const double lx = cx + s * (14 + p.legSpread);
      // The legs start inside the body so that no gap shows, and their length is what remains down
      // to the shoes: 31.6 in the neutral stance.
      L.fillRoundRect(lx - 7, bodyCy + bodyR * 0.6, 14, feet - bodyCy - bodyR * 0.6 - 4, 6, darken(kKeeper, 0.3));
      L.fillEllipse(lx + s * 4, feet - 4, 12, 6, rgb(80, 60, 50));
    }
  }, {3, false});
  // Arms behind the body on the far side, in front on the near one: both are simple bands.
  auto arm = [&](double angleDeg, double reach, bool fist, bool thumb, bool point, double side) {
    const double a = angleDeg * kPi / 180;
    // The shoulder lies 27.2 to the side of the body's centre and 4 below it; side is -1 for the
    // left arm and 1 for the right. It follows every sway, hop and squash because it is taken from
    // cx and bodyCy.
    const double sx = cx + side * bodyR * 0.8, sy = bodyCy + 4;
    const double len = 30 * reach;
    const double ex = sx + std::cos(a) * len, ey = sy - std::sin(a) * len;
    part(c, [&](Canvas& L) {
      // The middle point is lifted by 2 so that the arm bends a little instead of being a straight
      // bar.
      fillLit(L, band({sx, sy, (sx + ex) / 2, (sy + ey) / 2 - 2, ex, ey}, 11, 9), kKeeper);
      L.fillCircle(ex, ey, fist ? 9 : 7, lighten(kKeeper, 0.15));
      // The thumb points straight up at any arm angle, while the finger below continues the arm's
      // line by 12.
      if (thumb) L.fillRoundRect(ex - 3, ey - 20, 7, 16, 3, lighten(kKeeper, 0.15));
      if (point) {
        const double px = ex + std::cos(a) * 12, py = ey - std::sin(a) * 12;
        L.line(ex, ey, px, py, 6, lighten(kKeeper, 0.15));
      }
    }, {3, false});
  };
  arm(p.armL, p.reachL, p.fistL, false, false, -1);
  // Body: a round keeper in overalls.
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(ellipse(cx, bodyCy, bodyR, bodyR * p.squash), 5, 1), kKeeper);
    // The bib uses the squashed radius, from 15 to 95 percent of it below the centre, so it stays
    // inside the body when that flattens. The straps start above the centre and overlap the bib's
    // top.
    L.fillRoundRect(cx - bodyR * 0.7, bodyCy + bodyR * p.squash * 0.15, bodyR * 1.4, bodyR * p.squash * 0.8, 10,
                    rgb(70, 110, 200));
    L.fillRect(cx - bodyR * 0.5, bodyCy - bodyR * p.squash * 0.1, 6, bodyR * 0.4, rgb(70, 110, 200));
    L.fillRect(cx + bodyR * 0.5 - 6, bodyCy - bodyR * p.squash * 0.1, 6, bodyR * 0.4, rgb(70, 110, 200));
  }, {4, true});
  // Hard hat.
  part(c, [&](Canvas& L) {
    // The hat hangs on the top of the squashed body, so it bobs with the breathing and drops in
    // the turning emote.
    const double top = bodyCy - bodyR * p.squash;
    L.fillEllipse(cx, top + 8, bodyR * 0.95, 16, kHat);
    L.fillRect(cx - bodyR * 1.1, top + 10, bodyR * 2.2, 7, darken(kHat, 0.15));
  }, {3, false});
  gloss(c, cx - 10, bodyCy - bodyR * p.squash + 5, 10, 4);
  // Face.
  const double ey = bodyCy - 6, ex = std::clamp(p.lookX, -1.0, 1.0) * 6;
  // Eyes and mouth share the shift ex, at most 6 either way, so the face turns where the eyes
  // look. The neutral 0.25 moves it by 1.5.
  eye(c, cx - 11 + ex, ey, 8, p.lookX, 0.1);
  eye(c, cx + 11 + ex, ey, 8, p.lookX, 0.1);
  if (p.mouthOpen) {
    c.fillEllipse(cx + ex, ey + 17, 8, 6, kInk);
    c.fillEllipse(cx + ex, ey + 19, 5, 2.5, rgb(240, 110, 130));
  } else {
    smile(c, cx + ex, ey + 15, 16, 5, 3);
  }
  // The cheeks leave out ex and stay with the body while the face slides between them.
  blush(c, cx - 22, ey + 10, 5);
  blush(c, cx + 22, ey + 10, 5);
  // Painted last so that the near hand can pass in front of the body and face, as it does with a
  // raised thumb.
  arm(p.armR, p.reachR, p.fistR, p.thumbR, p.pointR, 1);
}

// A name's index is the number poseFor switches on, and the name is also the end of the sprite's
// name. A new emote needs a name here, a case there and a larger count in
// GetZorezirorAnimationSpr.
constexpr std::array<const char*, 9> kEmotes = {"dance1",   "dance2",   "fight", "point", "rotate",
                                                "squareup", "thumbsup", "idle",  "talk"};

void paintGuideFrame(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.fillEllipse(cx, cy, c.width() / 2.0 - 6, c.height() / 2.0 - 6, rgb(255, 220, 150), 0.22);
  // The ring tightens by 1 pixel across and half a pixel down per frame, keeping its flattened
  // look.
  c.strokeEllipse(cx, cy, c.width() / 2.0 - 8 - f, c.height() / 2.0 - 8 - f * 0.5, 4, rgb(255, 230, 170), 0.7);
}

// ---- the walkthrough and the guide's box ----

void paintBubble(Canvas& c, int f) {
  const double W = c.width(), H = c.height();
  const int fill = f == 1 ? rgb(255, 250, 214) : rgb(252, 248, 240);
  c.fillRoundRect(8, 8, W - 16, H - 16, 34, pal::kInk);
  c.fillRoundRect(14, 14, W - 28, H - 28, 30, fill);
  // The shade starts at 55 percent of the height and ends exactly where the fill does: at 160 high
  // it runs from 88 to 146, and 160 - 14 is 146.
  c.fillRoundRect(14, H * 0.55, W - 28, H * 0.45 - 14, 30, darken(fill, 0.05), 0.6);
  if (f == 1) c.strokeRoundRect(20, 20, W - 40, H - 40, 26, 4, pal::kGold, 0.9);
}

void paintRedCircle(Canvas& c, int) {
  // The radius leaves 10 to the canvas edge, which the 12 wide ink stroke needs. The narrower red
  // stroke on top leaves ink showing on both of its sides.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 10;
  c.strokeCircle(cx, cy, r, 12, pal::kInk);
  c.strokeCircle(cx, cy, r, 7, pal::kRed);
}

void paintTutArrow(Canvas& c, int) {
  art::paintArrow(c, c.width() / 2.0, 10, c.width() / 2.0, c.height() - 14, 26, rgb(250, 250, 250));
}

void paintSkip(Canvas& c, int f) {
  art::paintButton(c, 12, 10, c.width() - 24, c.height() - 30, pal::kYellow,
                   f == 1 ? ButtonState::Hover : ButtonState::Idle, 20);
}

void paintBack(Canvas& c, int f) {
  art::paintButton(c, 10, 8, c.width() - 20, c.height() - 26, pal::kRed, f == 1 ? ButtonState::Hover : ButtonState::Idle,
                   20);
  const double cy = art::buttonFaceCentreY(8, c.height() - 26, f == 1 ? ButtonState::Hover : ButtonState::Idle);
  // Drawn from right to left, so the head points left.
  art::paintArrow(c, c.width() * 0.7, cy, c.width() * 0.3, cy, 16, pal::kText);
}

SpriteId sprite(SpriteDef d, std::function<void(Canvas&, int)> paint) { return defineSprite(std::move(d), std::move(paint)); }

}  // namespace

namespace wh_spr {

// Makes an accessor whose static defines the sprite on the first call and returns the same id
// afterwards. The expression has to stay wrapped in a call such as sprite(...): commas outside
// parentheses, even those in a lambda's braces, would split the macro's arguments.
#define WH_SPRITE(fn, expr) \
  SpriteId fn() {           \
    static const SpriteId s = expr; \
    return s;               \
  }

// The last number given to centred is the frame count and has to cover the frames its painter
// tells apart, such as four for the arrows and the upgrade toggle.
WH_SPRITE(backdrop, sprite(centred("spr_WarehouseBG", 480, 270, 1), paintBackdrop))
WH_SPRITE(title, sprite(centred("spr_WarehouseTitleTxt", 460, 120, 1), paintTitle))
WH_SPRITE(panel, sprite(centred("spr_WarehouseGUI", 620, 700, 2), paintPanel))
WH_SPRITE(modeTab, sprite(centred("spr_WarehouseGUIModeBtn", 136, 60, 2), paintModeTab))
WH_SPRITE(arrow, sprite(centred("spr_WH_Arrow", 96, 110, 4), [](Canvas& c, int f) { paintArrow(c, f, 34); }))
WH_SPRITE(arrowThin, sprite(centred("spr_WH_ArrowThin", 70, 110, 4), [](Canvas& c, int f) { paintArrow(c, f, 20); }))
WH_SPRITE(ballBacker, sprite(centred("spr_WH_BallBackerOn", 300, 300, 3),
                             [](Canvas& c, int f) { paintBacker(c, f, pal::kGreen); }))
WH_SPRITE(ballBackerOwned, sprite(centred("spr_WH_BallBackerOwned", 300, 300, 3),
                                  [](Canvas& c, int f) { paintBacker(c, f, pal::kBlue); }))
WH_SPRITE(ballBackerMystery, sprite(centred("spr_WH_BallBackerMystery", 300, 300, 3),
                                    [](Canvas& c, int f) { paintBacker(c, f, pal::kPurple); }))
WH_SPRITE(ballBorder, sprite(centred("spr_WH_BallBorder", 300, 300, 3), paintBorder))
WH_SPRITE(itemBacker, sprite(centred("spr_WH_ItemBackerOn", 520, 260, 3),
                             [](Canvas& c, int f) { paintBacker(c, f, pal::kGreen); }))
WH_SPRITE(itemBackerOwned, sprite(centred("spr_WH_ItemBackerOwned", 520, 260, 3),
                                  [](Canvas& c, int f) { paintBacker(c, f, pal::kBlue); }))
WH_SPRITE(itemBackerMystery, sprite(centred("spr_WH_ItemBackerMystery", 520, 260, 3),
                                    [](Canvas& c, int f) { paintBacker(c, f, pal::kPurple); }))
WH_SPRITE(itemBorder, sprite(centred("spr_WH_ItemBorder", 520, 260, 3), paintBorder))
WH_SPRITE(middleArrow, sprite(centred("spr_WH_MiddleArrow", 90, 44, 1), paintMiddleArrow))
WH_SPRITE(pauseMarker, sprite(centred("spr_WH_PauseMarker", 64, 64, 3), paintPause))
WH_SPRITE(upgradeMarker, sprite(centred("spr_WH_UpgradeMarker", 64, 64, 3), paintUpgrade))
WH_SPRITE(lockBall, sprite(centred("spr_WH_LockBall", 110, 110, 1), [](Canvas& c, int) { paintLock(c, pal::kGold); }))
WH_SPRITE(lockItem, sprite(centred("spr_WH_LockItem", 90, 90, 1), [](Canvas& c, int) { paintLock(c, pal::kCyan); }))
WH_SPRITE(toggleBtn, sprite(centred("spr_ToggleCosmeticBtn", 240, 96, 2), paintToggle))
WH_SPRITE(infoBtn, sprite(centred("spr_UnlockCosmeticInfoBtn", 240, 96, 2), paintInfo))
WH_SPRITE(upgrToggle, sprite(centred("spr_ItemSkinPrevUpgrToggleBtn", 96, 96, 4), paintUpgrToggle))
WH_SPRITE(allBallsMarker, sprite(centred("spr_WH_AllBallSkins", 110, 110, 3),
                                 [](Canvas& c, int f) { paintAllMarker(c, f, pal::kGreen, true); }))
WH_SPRITE(allItemsMarker, sprite(centred("spr_WH_AllItemSkins", 110, 110, 3),
                                 [](Canvas& c, int f) { paintAllMarker(c, f, pal::kOrange, false); }))
WH_SPRITE(guideFrame, sprite(centred("spr_WH_ZorezirorFrame", 130, 40, 3), paintGuideFrame))
WH_SPRITE(bubble, sprite(centred("spr_WH_TutBubble", 160, 160, 2), paintBubble))
WH_SPRITE(speechBox, sprite(centred("spr_WH_SpeechBox", 160, 160, 1), [](Canvas& c, int) { paintBubble(c, 0); }))
WH_SPRITE(redCircle, sprite(centred("spr_WH_TutCircle", 200, 200, 1), paintRedCircle))
WH_SPRITE(tutArrow, sprite(centred("spr_WH_TutArrow", 70, 110, 1), paintTutArrow))
WH_SPRITE(skipBtn, sprite(centred("spr_WH_SkipTutorial", 300, 96, 2), paintSkip))
WH_SPRITE(backBtn, sprite(centred("spr_WH_BackBtn", 120, 96, 2), paintBack))

#undef WH_SPRITE

}  // namespace wh_spr

// The first call defines the sprites of all nine emotes, later calls only search the names. An
// unknown name gives kNoSprite, which the caller has to expect.
SpriteId GetZorezirorAnimationSpr(std::string_view emote) {
  static const std::array<SpriteId, 9> ids = [] {
    std::array<SpriteId, 9> out{};
    for (int e = 0; e < 9; ++e) {
      SpriteDef d = centred((std::string("spr_Zoreziror_") + kEmotes[static_cast<std::size_t>(e)]).c_str(), 150,
                            160, kGuideFramesPerEmote, 0.12);
      // Replaces the centred origin: x is 20 left of the body's middle at 75, and y is close to
      // the neutral body centre at 94. It has to be set before d is moved into defineSprite.
      d.xorigin = 55;
      d.yorigin = 90;
      // The emote number is captured by value because the painter can run after this pass of the
      // loop has ended.
      out[static_cast<std::size_t>(e)] = defineSprite(std::move(d), [e](Canvas& c, int f) { paintGuide(c, e, f); });
    }
    return out;
  }();
  for (std::size_t e = 0; e < kEmotes.size(); ++e)
    if (emote == kEmotes[e]) return ids[e];
  return kNoSprite;
}

// Draws the sprite as three by three pieces so that its corners keep their size while the middle
// stretches. x and y are the top left of the target area.
void DrawNineSlice(SpriteId s, double frame, double x, double y, double w, double h, int blend, double alpha) {
  if (s == kNoSprite) return;
  Gfx& g = rt().gfx();
  const double sw = g.spriteWidth(s), sh = g.spriteHeight(s);
  // The corner size is at most 40, at most a third of the sprite so that a middle piece remains,
  // and at most half the target so that corners don't overlap. A 160 by 160 sprite drawn at 400 by
  // 120 gets 40; its middle is then stretched by 320 / 80 = 4 across and 40 / 80 = 0.5 down.
  const double k = std::min({40.0, sw / 3, sh / 3, w / 2, h / 2});
  const double mw = sw - 2 * k, mh = sh - 2 * k;
  const double cols[3][2] = {{0, k}, {k, mw}, {sw - k, k}};
  const double rows[3][2] = {{0, k}, {k, mh}, {sh - k, k}};
  const double dx[3] = {x, x + k, x + w - k}, dw[3] = {k, w - 2 * k, k};
  const double dy[3] = {y, y + k, y + h - k}, dh[3] = {k, h - 2 * k, k};
  for (int r = 0; r < 3; ++r)
    for (int col = 0; col < 3; ++col) {
      // Skips pieces without an area. A target 60 wide makes k 30 and leaves no middle column.
      // With a width or height of zero or less nothing is drawn, and the test comes before the
      // divisions below, where the source size would be 0 too.
      if (dw[col] <= 0 || dh[r] <= 0) continue;
      g.spritePartExt(s, frame, cols[col][0], rows[r][0], cols[col][1], rows[r][1], dx[col], dy[r],
                      dw[col] / cols[col][1], dh[r] / rows[r][1], blend, alpha);
    }
}

// ---- sounds ----

namespace {

synth::Song themeSong() {
  synth::Song s;
  s.bpm = 104;
  s.bars = 8;
  synth::Track bass{synth::Instrument::bass(),
                    {"C2 . . C2 . . G2 . A2 . . A2 . . G2 .", "F2 . . F2 . . C3 . F2 . . F2 . . E2 .",
                     "C2 . . C2 . . G2 . A2 . . A2 . . G2 .", "F2 . . F2 . . G2 . G2 . . G2 . B2 ."}};
  bass.inst.gain = 0.3;
  synth::Track pluck{synth::Instrument::pluck(),
                     {"E4 G4 C5 G4 E4 G4 C5 G4 A4 C5 E5 C5 A4 C5 E5 C5", "F4 A4 C5 A4 F4 A4 C5 A4 E4 G4 C5 G4 E4 G4 C5 G4",
                      "E4 G4 C5 G4 E4 G4 C5 G4 A4 C5 E5 C5 A4 C5 E5 C5", "F4 A4 D5 A4 F4 A4 D5 A4 G4 B4 D5 B4 G4 B4 D5 B4"}};
  pluck.inst.gain = 0.16;
  synth::Track bell{synth::Instrument::bell(),
                    {"C5 - - - . . E5 . G5 - - - . . . .", "A5 - - - G5 - - - E5 - - - . . . .",
                     "C5 - - - . . E5 . G5 - - - . . A5 .", "G5 - - - F5 - - - D5 - - - . . . ."}};
  bell.inst.gain = 0.14;
  // The tracks are copied into the song here, so the gains have to be set before this line.
  s.tracks = {bass, pluck, bell};
  s.drums = {"k...h.s.k.k.h.s.", "k...h.s.k...h.sh"};
  s.drumGain = 0.3;
  s.peak = 0.6;
  return s;
}

Pcm chimeOf(int n) {
  // n counts from 1 and wraps after 3, so 4 would sound like 1; a value below 1 would index before
  // the array. wh_snd::chime defines only 1 to 3.
  const double pitch[3] = {1.0, 1.25, 0.8};
  return synth::chime(pitch[(n - 1) % 3]);
}

Pcm arrowOf(bool right) {
  // The right arrow's sound slides up from 480 to 680, the left one's down from 640 to 440, so the
  // two directions can be told apart by ear.
  return synth::slide(right ? 480 : 640, right ? 680 : 440, 0.07);
}

}  // namespace

namespace wh_snd {

SoundId theme() {
  static const SoundId s = synth::defineTheme("snd_WarehouseTheme", themeSong());
  return s;
}

SoundId chime(int n) {
  // All three chimes are defined on the first call, whichever is asked for.
  static const std::array<SoundId, 3> ids = [] {
    std::array<SoundId, 3> out{};
    for (int i = 1; i <= 3; ++i)
      out[static_cast<std::size_t>(i - 1)] =
          synth::defineSound("snd_WH_Chime" + std::to_string(i), AudioGroup::Sfx, [i] { return chimeOf(i); });
    return out;
  }();
  // Chimes are numbered from 1, the array from 0; any other number gives kNoSound instead of
  // reading outside the array.
  return n >= 1 && n <= 3 ? ids[static_cast<std::size_t>(n - 1)] : kNoSound;
}

GLORP_LAZY_SOUND(arrowLeft, "snd_WH_ArrowLeft", [] { return arrowOf(false); })
GLORP_LAZY_SOUND(arrowRight, "snd_WH_ArrowRight", [] { return arrowOf(true); })
GLORP_LAZY_SOUND(mode, "snd_WH_Mode", [] { return synth::whoosh(0.22, true); })
GLORP_LAZY_SOUND(previewToggle, "snd_WH_PreviewToggle", [] { return synth::click(1.2); })
GLORP_LAZY_SOUND(switchOn, "snd_WH_SwitchOn", [] { return synth::levelUp(1.4); })
GLORP_LAZY_SOUND(switchOff, "snd_WH_SwitchOff", [] { return synth::slide(700, 320, 0.18); })
GLORP_LAZY_SOUND(unlockInfo, "snd_WH_UnlockInfo", [] { return synth::sparkle(0.9); })
GLORP_LAZY_SOUND(coin, "snd_WH_StarCoin", [] { return synth::coin(1.1); })

}  // namespace wh_snd

// Every picture and sound is in the tables from the start, as the game's others are.
[[maybe_unused]] const bool kWarehouseArtRegistered = [] {
  // Calling an accessor once is what defines its sprite. One left out of this list would still
  // work, but would be defined only at its first use.
  for (auto f : {wh_spr::backdrop, wh_spr::title, wh_spr::panel, wh_spr::modeTab, wh_spr::arrow, wh_spr::arrowThin,
                 wh_spr::ballBacker, wh_spr::ballBackerOwned, wh_spr::ballBackerMystery, wh_spr::ballBorder,
                 wh_spr::itemBacker, wh_spr::itemBackerOwned, wh_spr::itemBackerMystery, wh_spr::itemBorder,
                 wh_spr::middleArrow, wh_spr::pauseMarker, wh_spr::upgradeMarker, wh_spr::lockBall, wh_spr::lockItem,
                 wh_spr::toggleBtn, wh_spr::infoBtn, wh_spr::upgrToggle, wh_spr::allBallsMarker,
                 wh_spr::allItemsMarker, wh_spr::guideFrame, wh_spr::bubble, wh_spr::speechBox, wh_spr::redCircle,
                 wh_spr::tutArrow, wh_spr::skipBtn, wh_spr::backBtn})
    f();
  // One name is enough, since the first call defines every emote.
  GetZorezirorAnimationSpr("idle");
  // chime can't join this list: it takes a number, and the braced list needs functions of one
  // type.
  for (auto f : {wh_snd::theme, wh_snd::arrowLeft, wh_snd::arrowRight, wh_snd::mode, wh_snd::previewToggle,
                 wh_snd::switchOn, wh_snd::switchOff, wh_snd::unlockInfo, wh_snd::coin})
    f();
  for (int i = 1; i <= 3; ++i) wh_snd::chime(i);
  return true;
}();

}  // namespace glorp
