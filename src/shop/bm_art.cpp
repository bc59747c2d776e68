/*
 * Paints the keys, the locked door and the black market in code, and synthesises three sounds for
 * them. The painters and sound makers in the unnamed namespace do the work; the public functions
 * at the end register them at their first call and return the same id from then on. A painter gets
 * a canvas and a frame number and derives the picture from those and from values captured at
 * registration, so frames do not depend on each other. Sizes and frame counts are passed at
 * registration but relied on inside the painters, so both sides have to change together.
 */
#include "shop/bm_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "items/art/drawing.h"
#include "platform/art/kit.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::bm_art {

namespace {

using namespace item_art;
using art::mix;

// A full turn in radians. A sine of frame * kTau / kKeyFrames completes one cycle over the key's
// frames, so the last frame leads back into frame 0 without a jump.
constexpr double kTau = 6.283185307179586;
constexpr const char* kGroup = "General";

// The market's colours: a deep crimson under violet, lit with a sickly green.
constexpr int kCrimson = rgb(150, 22, 48);
constexpr int kCrimsonDark = rgb(64, 10, 30);
constexpr int kViolet = rgb(84, 32, 112);
constexpr int kToxic = rgb(120, 255, 120);

// Adds the shared group and a centred origin to a sprite's definition. The speed stays 1 unless
// given: the keys pass 0.15 and the title passes 0.
SpriteId centred(const char* name, int w, int h, int frames, std::function<void(Canvas&, int)> paint,
                 double speed = 1) {
  return defineSprite(centredSpriteDef(name, w, h, frames, kGroup, speed), std::move(paint));
}

// A key: a bow with a hole, a shaft and a bit, turned a little; `wob` tilts it per frame
// so the row seems to breathe.
void paintKey(Canvas& c, int frame, int body, int bit, bool evil) {
  // Over the six frames this gives about 0, 3.5, 3.5, 0, -3.5 and -3.5, so the key's turn swings
  // between roughly -31.5 and -38.5 degrees.
  const double wob = std::sin(frame * kTau / kKeyFrames) * 4;
  // The pivot is the middle of the 96 x 96 canvas. Each piece below is laid out upright and then
  // turned by the same angle about this point, which keeps shaft, teeth, bow and hole together.
  const double cx = 48, cy = 48;
  // A faint light behind, so a dark key still reads on the dark board.
  art::paintGlow(c, cx, cy, 40, evil ? kToxic : pal::kCyan, 0.3 + 0.08 * std::sin(frame * kTau / kKeyFrames));
  // Shaft and teeth go down before the bow, because the shaft starts at y 20, behind the bow
  // centred at y 22, and its top end has to be covered.
  part(c, [&](Canvas& L) {
    const Points shaft = turned(roundRect(40, 20, 14, 60, 6), cx, cy, -35 + wob);
    fillLit(L, shaft, body);
    // The outline starts at the shaft's right edge, x 54, and makes two teeth out to x 68 with a
    // notch back to x 62 between y 64 and y 70.
    const Points teeth = turned({54, 56, 68, 56, 68, 64, 62, 64, 62, 70, 68, 70, 68, 78, 54, 78}, cx, cy, -35 + wob);
    fillLit(L, teeth, bit);
  }, {4, true});
  part(c, [&](Canvas& L) {
    const Points bow = turned(wobbly(ellipse(47, 22, 19, 17), 5 + frame, 0.8), cx, cy, -35 + wob);
    fillLit(L, bow, body);
  }, {4, true});
  // The hole through the bow, and a mark that says what kind of key it is.
  const Points hole = turned(ellipse(47, 22, 7, 6), cx, cy, -35 + wob);
  // The hole is ink painted over the bow, not a gap cut into it, so the glow behind does not show
  // through.
  c.fillPolygon(hole, pal::kInk);
  if (evil) {
    const Points eye = turned(ellipse(47, 22, 5, 3), cx, cy, -35 + wob);
    c.fillPolygon(eye, kToxic);
    // The pupil slides sideways against the tilt's pivot by up to about 1 px (3.5 * 0.3), so the
    // eye seems to look about while the key sways.
    const Points pupil = turned(ellipse(47 + wob * 0.3, 22, 1.6, 2.6), cx, cy, -35 + wob);
    c.fillPolygon(pupil, pal::kInk);
  } else {
    const Points shine = turned(ellipse(40, 16, 4, 2.5), cx, cy, -35 + wob);
    c.fillPolygon(shine, 0xFFFFFF, 0.7);
  }
}

// A heavy door in a stone arch with a big padlock; the unlocking swings the shackle up and
// the door leaves darken as it opens inward.
constexpr int kDoorW = 300, kDoorH = 380;
void paintDoor(Canvas& c, int frame) {
  // The division is done in double, or every frame but the last would give 0. With ten frames,
  // frame 0 gives 0, frame 3 a third and frame 9 exactly 1.
  const double t = frame / double(kDoorFrames - 1);  // 0 shut, 1 open
  const double w = kDoorW, h = kDoorH;
  // The arch.
  part(c, [&](Canvas& L) {
    Points arch = roundRect(20, 20, w - 40, h - 36, 110);
    L.fillPolygonVertical(arch, mix(pal::kGrey, pal::kPanelLight, 0.4), darken(pal::kGrey, 0.45));
  }, {6, true});
  // The opening: darker the further the door has swung.
  const double inset = 22;
  // Works out to a box from (42, 42), 216 wide and 318 high. It ends at y 360 while the arch ends
  // at y 364, which leaves a thin stone sill.
  const Points opening = roundRect(20 + inset, 20 + inset, w - 40 - 2 * inset, h - 36 - inset - 4, 90);
  c.fillPolygon(opening, mix(kCrimsonDark, pal::kInk, 0.5));
  // The green light grows with t, from nothing in frame 0 to 0.35 in the last frame. It lies under
  // the leaves, so it shows only where they have drawn back.
  if (t > 0) {
    Canvas glow(kDoorW, kDoorH);
    glow.fillPolygon(opening, kToxic, 0.35 * t);
    c.blit(glow, 0, 0);
  }
  // The two leaves close in from either side as planks; open, they are thin slivers.
  const double leafW = (w - 40 - 2 * inset) / 2 * (1 - 0.85 * t);
  for (int side = 0; side < 2; ++side) {
    // The left leaf keeps its left edge at x 42 and the right leaf keeps its right edge at x 258,
    // so both shrink towards the sides of the arch and the gap opens in the middle.
    const double x0 = side == 0 ? 20 + inset : w - 20 - inset - leafW;
    part(c, [&](Canvas& L) {
      L.fillRectVertical(x0, 20 + inset, leafW, h - 36 - inset - 4, mix(kCrimson, pal::kOrange, 0.15),
                         kCrimsonDark);
      // The leaf is a plain rectangle; masking it with the opening's shape trims the corners that
      // would stick out over the rounded arch.
      L.maskBy([&] {
        Canvas m(kDoorW, kDoorH);
        m.fillPolygon(opening, 0xFFFFFF);
        return m;
      }());
    }, {3, false});
    for (int plank = 1; plank < 3; ++plank) {
      const double px = x0 + leafW * plank / 3;
      // The seams go once a leaf is 20 px or narrower. Frame 8 still has about 26 px, so only the
      // last frame is without them.
      if (leafW > 20) c.line(px, 60, px, h - 40, 2, darken(kCrimsonDark, 0.3), 0.8);
    }
    // Iron bands across each leaf.
    for (double by : {110.0, 250.0})
      if (leafW > 8) c.fillRect(x0, by, leafW, 10, mix(pal::kGrey, pal::kInk, 0.5), 0.95);
  }
  // The padlock hangs in the middle until it springs open and falls aside.
  const double lockY = 200 + t * t * 60, lockX = w / 2 + t * 40;
  // The shackle is fully up by t = 1/3, which is frame 3, before the lock has fallen far. Shut,
  // its feet end 2 px inside the body's top edge; lifted by 16 they hang 14 px above it.
  const double shackleLift = std::min(1.0, t * 3) * 16;
  // Frame 8 has t of about 0.89, so the padlock is missing only from the last frame.
  if (t < 0.95) {
    // Stroked twice, 9 px of ink and then 5 px of grey, which leaves a 2 px dark rim on both
    // sides. The body is painted afterwards and hides the feet while the lock is shut.
    c.strokePolygon(turned(art::arcPoints(lockX, lockY - 24 - shackleLift, 20, 180, 360), lockX, lockY, t * 50), 9,
                    pal::kInk, 1, false);
    c.strokePolygon(turned(art::arcPoints(lockX, lockY - 24 - shackleLift, 20, 180, 360), lockX, lockY, t * 50), 5,
                    mix(pal::kGrey, 0xFFFFFF, 0.4), 1, false);
    part(c, [&](Canvas& L) {
      fillLit(L, turned(roundRect(lockX - 32, lockY - 26, 64, 54, 10), lockX, lockY, t * 50), pal::kGold);
    }, {4, true});
    c.fillPolygon(turned(ellipse(lockX, lockY - 4, 6, 6), lockX, lockY, t * 50), pal::kInk);
    c.fillPolygon(turned({lockX - 3, lockY, lockX + 3, lockY, lockX + 4, lockY + 16, lockX - 4, lockY + 16}, lockX,
                         lockY, t * 50),
                  pal::kInk);
  }
}

// Backdrop and outline share this size because the door draws both at the same point, and the rim
// has to fit the panel.
constexpr int kAlcoveW = 520, kAlcoveH = 620;
void paintDoorBackdrop(Canvas& c, int) {
  art::paintGlow(c, kAlcoveW / 2.0, kAlcoveH / 2.0, kAlcoveW / 2.0 - 4, kCrimson, 0.5);
  part(c, [&](Canvas& L) {
    L.fillRoundRectVertical(30, 30, kAlcoveW - 60, kAlcoveH - 60, 40, mix(kViolet, pal::kBoardDeep, 0.3),
                            mix(kCrimsonDark, pal::kBoardDeep, 0.5));
  }, {6, true});
  // Bricks, faint, so the alcove is not a blank slab.
  for (int row = 0; row < 14; ++row)
    for (int col = 0; col < 6; ++col) {
      // Bricks are 66 x 30 on a grid of 74 x 38, which leaves 8 px of mortar. Odd rows shift by
      // 37, half a step, to give the usual bond.
      const double bx = 44 + col * 74 + (row % 2) * 37, by = 44 + row * 38;
      // Drops bricks that would cross the panel's edge: in odd rows the sixth would end at x 517,
      // past the limit of 480.
      if (bx + 66 > kAlcoveW - 40 || by + 30 > kAlcoveH - 40) continue;
      c.fillRoundRect(bx, by, 66, 30, 5, lighten(kViolet, 0.1), 0.25);
    }
}

void paintDoorOutline(Canvas& c, int) {
  c.strokeRoundRect(18, 18, kAlcoveW - 36, kAlcoveH - 36, 46, 8, kCrimson, 0.9);
  c.strokeRoundRect(10, 10, kAlcoveW - 20, kAlcoveH - 20, 52, 3, lighten(kCrimson, 0.5), 0.6);
  for (double x : {30.0, kAlcoveW - 30.0})
    for (double y : {30.0, kAlcoveH - 30.0}) art::paintGlossyDisc(c, x, y, 9, pal::kRed);
}

constexpr int kDoorBtnW = 300, kDoorBtnH = 96;
void paintDoorButton(Canvas& c, int frame, int colour) {
  const art::ButtonState st = frame == 0 ? art::ButtonState::Idle : art::ButtonState::Hover;
  art::paintButton(c, 10, 8, kDoorBtnW - 20, kDoorBtnH - 26, frame == 0 ? colour : lighten(colour, 0.2), st, 20);
}

void paintBackdrop(Canvas& c, int) {
  const double w = kBackdropW, h = kBackdropH;
  part(c, [&](Canvas& L) {
    L.fillRoundRectVertical(8, 8, w - 16, h - 16, 34, mix(kViolet, pal::kPanelDark, 0.4),
                            mix(kCrimsonDark, pal::kBoardDeep, 0.4));
  }, {6, true});
  // A diamond lattice over the cloth.
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < 18; ++col) {
      // Odd rows shift by half a step to make the lattice. The 20 rows and 18 columns just fill a
      // 700 x 780 backdrop, so a larger one needs higher counts too.
      const double dx = 40 + col * 36 + (row % 2) * 18, dy = 40 + row * 36;
      if (dx > w - 40 || dy > h - 40) continue;
      c.fillPolygon({dx, dy - 7, dx + 7, dy, dx, dy + 7, dx - 7, dy}, lighten(kViolet, 0.15), 0.35);
    }
  c.strokeRoundRect(22, 22, w - 44, h - 44, 26, 4, mix(kCrimson, pal::kGold, 0.35), 0.85);
  for (double x : {26.0, w / 2, w - 26.0})
    for (double y : {26.0, h - 26.0}) art::paintGlossyDisc(c, x, y, 8, mix(pal::kGold, kCrimson, 0.3));
}

void paintTitle(Canvas& c, const std::string& words) {
  // Has to equal the width passed in title(), since the banner, the words and the right-hand star
  // are placed from it.
  constexpr double w = 460;
  part(c, [&](Canvas& L) {
    fillLit(L, {40, 22, w - 40, 22, w - 14, 55, w - 40, 88, 40, 88, 14, 55}, kCrimson);
  }, {5, true});
  c.fillRect(52, 32, w - 104, 6, lighten(kCrimson, 0.4), 0.6);
  // The limit of 340 px about the middle spans x 60 to 400, which stays clear of the stars, whose
  // points reach in to x 54 and x 406.
  art::paintOutlinedText(c, w / 2, 57, words, 42, kToxic, pal::kInk, 6, w - 120);
  art::paintStar(c, 36, 55, 18, kToxic, 4, 0.45);
  art::paintStar(c, w - 36, 55, 18, kToxic, 4, 0.45);
}

// Rays round a bright core, white so the game can tint it.
constexpr int kAuraSize = 420;
void paintAura(Canvas& c, int) {
  const double r = kAuraSize / 2.0;
  art::paintGlow(c, r, r, r - 4, 0xFFFFFF, 0.45);
  for (int k = 0; k < 12; ++k) {
    // The rays start 30 degrees apart and are 9 degrees wide, so 21 degrees stay open between
    // them.
    const double a0 = k * kTau / 12, a1 = a0 + kTau / 40;
    c.fillPolygon({r, r, r + std::cos(a0) * (r - 6), r + std::sin(a0) * (r - 6), r + std::cos(a1) * (r - 6),
                   r + std::sin(a1) * (r - 6)},
                  0xFFFFFF, 0.35);
  }
  // Painted last, so the core covers the point where the twelve rays meet and their overlaps add
  // up.
  art::paintGlow(c, r, r, r * 0.45, 0xFFFFFF, 0.6);
}

void paintPlate(Canvas& c, int) {
  constexpr double s = 150;
  art::paintGlow(c, s / 2, s / 2 + 20, 66, kToxic, 0.25);
  part(c, [&](Canvas& L) { ellipseLit(L, s / 2, s / 2 + 34, 62, 20, mix(pal::kGrey, kViolet, 0.4)); }, {4, true});
  c.fillEllipse(s / 2, s / 2 + 30, 48, 12, lighten(kViolet, 0.35), 0.6);
}

constexpr int kRerollW = 250, kRerollH = 92;
// Frames 0 to 2 are the idle button with one, two or three pips, frame 3 is hover, 4 pressed and 5
// refused. The last three carry no pips.
void paintReroll(Canvas& c, int frame) {
  const bool refused = frame == 5;
  const art::ButtonState st = frame == 3   ? art::ButtonState::Hover
                              : frame == 4 ? art::ButtonState::Pressed
                              : refused    ? art::ButtonState::Disabled
                                           : art::ButtonState::Idle;
  int face = kCrimson;
  if (frame == 3) face = lighten(face, 0.25);
  if (refused) face = pal::kGrey;
  const double x = 8, y = 6, w = kRerollW - 16, h = kRerollH - 20;
  art::paintButton(c, x, y, w, h, face, st, 22);
  // Taken from the button's state, so arcs, pips and slash sink with the face in the pressed
  // frame.
  const double cy = art::buttonFaceCentreY(y, h, st);
  // Two arrows chasing round: the offers turn over.
  for (int k = 0; k < 2; ++k) {
    // The arcs run from 30 to 155 and from 210 to 335 degrees, with gaps of 55 degrees between
    // them.
    const double from = k * 180 + 30, to = from + 125;
    const Points arc = art::arcPoints(42, cy, 16, from, to);
    c.strokePolygon(arc, 8, pal::kInk, 1, false);
    c.strokePolygon(arc, 4.5, refused ? pal::kTextDim : kToxic, 1, false);
  }
  const int pips = frame <= 2 ? frame + 1 : 0;
  for (int i = 0; i < pips; ++i) {
    // Centres the column on the face whatever the count: one pip sits at cy, two at 8 px either
    // side of it, three at -16, 0 and 16.
    const double py = cy + (i - (pips - 1) / 2.0) * 16;
    c.fillCircle(w - 10, py, 7, pal::kInk);
    c.fillCircle(w - 10, py, 5, kToxic);
  }
  if (refused) {
    c.line(24, cy - 18, 60, cy + 18, 9, pal::kInk);
    c.line(24, cy - 18, 60, cy + 18, 5, pal::kRed);
  }
}

void paintDone(Canvas& c, int f) {
  const art::ButtonState st = f == 0 ? art::ButtonState::Idle : f == 1 ? art::ButtonState::Hover
                                                                         : art::ButtonState::Pressed;
  art::paintButton(c, 10, 8, 160, 70, f == 1 ? lighten(kViolet, 0.3) : lighten(kViolet, 0.15), st, 18);
}

// A low drone under a falling minor chime: something shady opens its doors.
Pcm marketOpenSound() {
  synth::Buffer b;
  synth::Tone drone;
  drone.wave = synth::Wave::Saw;
  drone.freq = 82.4;
  drone.held = 0.5;
  drone.gain = 0.35;
  drone.env.attack = 0.05;
  drone.env.release = 0.4;
  drone.filter.type = synth::Filter::Type::LowPass;
  drone.filter.cutoff = 600;
  synth::add(b, drone, 0);
  const double notes[] = {659.25, 622.25, 493.88, 415.3};
  for (int i = 0; i < 4; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Triangle;
    t.freq = notes[i];
    t.held = 0.08;
    t.gain = 0.45;
    t.env.attack = 0.005;
    t.env.release = 0.2;
    // The notes start at 0.05, 0.14, 0.23 and 0.32, so all four fall within the drone's hold of
    // 0.5.
    synth::add(b, t, 0.05 + i * 0.09);
  }
  // Runs after the last tone is mixed in, because it scales the sum. The gains above therefore set
  // the balance between the tones, and this value sets the loudness.
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

// Wood and iron knocking together.
Pcm doorShakeSound() {
  synth::Buffer b;
  synth::Tone knock;
  knock.wave = synth::Wave::Noise;
  knock.held = 0.03;
  knock.gain = 0.6;
  knock.env.release = 0.08;
  knock.filter.type = synth::Filter::Type::LowPass;
  knock.filter.cutoff = 900;
  synth::add(b, knock, 0);
  synth::Tone thud;
  thud.wave = synth::Wave::Sine;
  thud.freq = 110;
  thud.freqEnd = 70;
  thud.held = 0.05;
  thud.gain = 0.5;
  thud.env.release = 0.1;
  // Starts together with the knock, so noise and falling sine are heard as a single blow.
  synth::add(b, thud, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A click, a ratchet and a heavy clack: the lock gives.
Pcm unlockSound() {
  synth::Buffer b;
  for (int i = 0; i < 4; ++i) {
    synth::Tone tick;
    tick.wave = synth::Wave::Square;
    // The ticks step down through 1800, 1600, 1400 and 1200 Hz.
    tick.freq = 1800 - i * 200;
    tick.held = 0.01;
    tick.gain = 0.35;
    tick.env.release = 0.03;
    synth::add(b, tick, i * 0.05);
  }
  synth::Tone clack;
  clack.wave = synth::Wave::Noise;
  clack.held = 0.05;
  clack.gain = 0.7;
  clack.env.release = 0.15;
  clack.filter.type = synth::Filter::Type::BandPass;
  clack.filter.cutoff = 700;
  // The last tick starts at 0.15 and has faded by about 0.19, so the clack stands apart from the
  // ratchet.
  synth::add(b, clack, 0.22);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

SpriteId suspiciousKey() {
  // A function-local static is initialised once, at the first call, even with several threads.
  // Later calls only return the id, so it can be asked for in every draw.
  static const SpriteId id = centred("spr_Unq_SuspiciousKey", 96, 96, kKeyFrames,
                                     [](Canvas& c, int f) { paintKey(c, f, mix(kViolet, pal::kPurple, 0.7), kCrimson, true); }, 0.15);
  return id;
}
SpriteId plasticKey() {
  static const SpriteId id = centred("spr_Unq_PlasticKey", 96, 96, kKeyFrames,
                                     [](Canvas& c, int f) { paintKey(c, f, pal::kPink, pal::kCyan, false); }, 0.15);
  return id;
}
SpriteId door() {
  // The frames are steps of the unlocking, not a loop: BMLock stops the animation and sets the
  // frame itself.
  static const SpriteId id = centred("spr_BMLock", kDoorW, kDoorH, kDoorFrames, paintDoor);
  return id;
}
SpriteId doorBackdrop() {
  static const SpriteId id = centred("spr_BMLockBG", kAlcoveW, kAlcoveH, 1, paintDoorBackdrop);
  return id;
}
SpriteId doorOutline() {
  static const SpriteId id = centred("spr_BMLockOutline", kAlcoveW, kAlcoveH, 1, paintDoorOutline);
  return id;
}
SpriteId useKeyButton() {
  static const SpriteId id =
      centred("spr_UseBMKeyBtn", kDoorBtnW, kDoorBtnH, 2, [](Canvas& c, int f) { paintDoorButton(c, f, kCrimson); });
  return id;
}
// Narrow enough to stay inside the board's wall beside the door.
SpriteId skipButton() {
  // Painted here and not by paintDoorButton because the canvas is only 170 px wide. Its face of
  // 150 px is what the skip label's width limit in bm_door.cpp is based on.
  static const SpriteId id =
      centred("spr_SkipBMBtn", 170, kDoorBtnH, 2, [](Canvas& c, int f) {
        const art::ButtonState st = f == 0 ? art::ButtonState::Idle : art::ButtonState::Hover;
        art::paintButton(c, 10, 8, 150, kDoorBtnH - 26, f == 0 ? pal::kPanelLight : lighten(pal::kPanelLight, 0.2), st,
                         20);
      });
  return id;
}
SpriteId backdrop() {
  // Goes past centred() because this picture is placed by its top-left corner.
  static const SpriteId id = defineSprite(
      SpriteDef{.name = "spr_BMBG", .width = kBackdropW, .height = kBackdropH, .frames = 1, .group = kGroup},
      paintBackdrop);
  return id;
}
// The frame number is a language index, so the speed is 0 and whoever draws the title picks the
// frame. The word list needs an entry for each of the kLanguageCount frames.
SpriteId title() {
  // A frame for each language, its words read here: the painters run on other threads.
  static const SpriteId id =
      centred("spr_BMTxt", 460, 110, kLanguageCount,
              [words = TextInEachLanguage("bm_title")](Canvas& c, int f) {
                paintTitle(c, words[static_cast<std::size_t>(f)]);
              },
              0);
  return id;
}
SpriteId aura() {
  static const SpriteId id = centred("spr_BMAura", kAuraSize, kAuraSize, 1, paintAura);
  return id;
}
SpriteId plate() {
  static const SpriteId id = centred("spr_FakeBMIOC", 150, 150, 1, paintPlate);
  return id;
}
SpriteId rerollButton() {
  // The count of 6 has to match the frame numbers that paintReroll tells apart.
  static const SpriteId id = centred("spr_RerollBtnBM", kRerollW, kRerollH, 6, paintReroll);
  return id;
}
// Its right end stays inside the backdrop's inner border.
SpriteId doneButton() {
  static const SpriteId id = centred("spr_DoneBtnBM", 180, 96, 3, paintDone);
  return id;
}

SoundId marketOpen() {
  static const SoundId id = synth::defineSound("snd_BMOpen", AudioGroup::Sfx, marketOpenSound);
  return id;
}
SoundId doorShake() {
  static const SoundId id = synth::defineSound("snd_BMDoorShake", AudioGroup::Sfx, doorShakeSound);
  return id;
}
SoundId unlock() {
  static const SoundId id = synth::defineSound("snd_BMUnlock", AudioGroup::Sfx, unlockSound);
  return id;
}

}  // namespace glorp::bm_art
