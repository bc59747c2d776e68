/*
 * Paints the pictures of the shop's buttons, the ice and the small coin with canvas calls, and
 * builds the freezing sound from synthesised tones. A button painter picks its colours and state
 * from the frame number it is given and keeps nothing between frames. The accessors at the end
 * define their sprite or sound on the first call and return the same id afterwards. Frame numbers
 * are shared with the button classes, so a painter's cases, the frame count in its definition and
 * the button's constants have to change together.
 */
#include "shop/shop_buttons_art.h"

#include <cmath>
#include <vector>

#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "shop/shop_buttons.h"

namespace glorp {

namespace {

constexpr char kGroup[] = "General";
constexpr double kPi = 3.14159265358979323846;

// Two arrows chasing round a circle: the offers turn over.
void paintTurnArrows(Canvas& c, double cx, double cy, double r, int colour) {
  // Each arrow covers 125 degrees: the first runs from 30 to 155, the second from 210 to 335. The
  // 55 degrees left between them make room for the heads.
  for (int k = 0; k < 2; ++k) {
    const double from = k * 180 + 30, to = from + 125;
    const std::vector<double> arc = art::arcPoints(cx, cy, r, from, to);
    c.strokePolygon(arc, r * 0.5, art::pal::kInk, 1, false);
    c.strokePolygon(arc, r * 0.28, colour, 1, false);
    // The head sits at the arc's far end: (nx, ny) points out from the centre and spreads the
    // base, (tx, ty) points along the travel and carries the tip. With r = 17, s is 7.14 and the
    // tip lies about 9.3 ahead.
    const double a = to * kPi / 180;
    const double hx = cx + std::cos(a) * r, hy = cy + std::sin(a) * r;
    const double tx = -std::sin(a), ty = std::cos(a), nx = std::cos(a), ny = std::sin(a);
    const double s = r * 0.42;
    const std::vector<double> head = {hx + nx * s, hy + ny * s, hx - nx * s, hy - ny * s, hx + tx * s * 1.3,
                                      hy + ty * s * 1.3};
    c.strokePolygon(head, 4, art::pal::kInk, 1, true);
    c.fillPolygon(head, colour);
  }
}

constexpr int kRerollW = 270, kRerollH = 92;

void paintReroll(Canvas& c, int frame) {
  const bool refused = frame == RerollBtn::kRefused;
  const art::ButtonState st = frame == RerollBtn::kHover     ? art::ButtonState::Hover
                              : frame == RerollBtn::kPressed ? art::ButtonState::Pressed
                              : refused                      ? art::ButtonState::Disabled
                                                             : art::ButtonState::Idle;
  int face = art::pal::kOrange;
  if (frame == RerollBtn::kHover) face = art::lighten(face, 0.25);
  if (refused) face = art::pal::kGrey;
  const double x = 8, y = 6, w = kRerollW - 16, h = kRerollH - 20;
  art::paintButton(c, x, y, w, h, face, st, 22);
  // The centre depends on the button state, so the arrows, pips and strike placed from it keep to
  // the face when it is pressed.
  const double cy = art::buttonFaceCentreY(y, h, st);
  paintTurnArrows(c, 44, cy, 17, refused ? art::pal::kTextDim : art::pal::kYellow);
  // What is left to spend, as pips down the right edge of the face.
  const int pips = frame <= RerollBtn::kMany ? frame + 1 : 0;
  for (int i = 0; i < pips; ++i) {
    // Pips are spaced 16 apart around cy: one sits on cy itself, two at cy - 8 and cy + 8.
    const double py = cy + (i - (pips - 1) / 2.0) * 16;
    c.fillCircle(w - 12, py, 7, art::pal::kInk);
    c.fillCircle(w - 12, py, 5, art::pal::kYellow);
  }
  if (refused) {
    c.line(26, cy - 18, 62, cy + 18, 9, art::pal::kInk);
    c.line(26, cy - 18, 62, cy + 18, 5, art::pal::kRed);
  }
}

// A six-armed frost star.
void paintFlake(Canvas& c, double cx, double cy, double r, int colour, double width) {
  for (int k = 0; k < 6; ++k) {
    const double a = k * kPi / 3 + kPi / 2;
    // The sine is subtracted because y grows downwards on the canvas, so the first arm, at 90
    // degrees, points straight up.
    const double ex = cx + std::cos(a) * r, ey = cy - std::sin(a) * r;
    c.line(cx, cy, ex, ey, width, colour);
    for (double t : {0.55, 0.8}) {
      const double bx = cx + std::cos(a) * r * t, by = cy - std::sin(a) * r * t;
      // The inner barbs are longer than the outer. At r = 22 they start 12.1 and 17.6 from the
      // centre and measure 6.6 and 4.4.
      const double len = r * (t < 0.6 ? 0.3 : 0.2);
      for (double side : {-1.0, 1.0}) {
        const double b = a + side * kPi / 4;
        c.line(bx, by, bx + std::cos(b) * len, by - std::sin(b) * len, width * 0.8, colour);
      }
    }
  }
}

constexpr int kFreezeSize = 92;

void paintFreeze(Canvas& c, int frame) {
  const double m = kFreezeSize / 2.0;
  if (frame == 1) art::paintGlow(c, m, m, 44, art::pal::kCyan, 0.6);
  art::paintGlossyDisc(c, m, m - 2, 34, frame == 1 ? art::lighten(art::pal::kCyan, 0.35) : art::pal::kCyan);
  paintFlake(c, m, m - 2, 22, art::pal::kInk, 6);
  paintFlake(c, m, m - 2, 22, kWhite, 3);
}

constexpr int kIceSize = 124;

void paintIce(Canvas& c, int) {
  const double s = kIceSize;
  art::Look look;
  look.outline = art::darken(art::pal::kCyan, 0.55);
  look.shadow = false;
  // The lambda draws on l, so its coordinates carry the dx and dy it is handed. The small flake
  // after it goes straight onto c and needs no offset.
  art::layered(c, 8, 8, s - 8, s - 8, s, look, [&](Canvas& l, double dx, double dy) {
    l.fillRoundRectVertical(8 + dx, 8 + dy, s - 16, s - 16, 16, art::lighten(art::pal::kCyan, 0.55),
                            art::pal::kCyan, 0.5);
    // Glints and cracks catch the light from the upper left.
    l.line(22 + dx, 30 + dy, 44 + dx, 16 + dy, 6, kWhite, 0.8);
    l.line(22 + dx, 48 + dy, 62 + dx, 18 + dy, 3, kWhite, 0.6);
    l.line(s - 30 + dx, s - 50 + dy, s - 46 + dx, s - 26 + dy, 2, kWhite, 0.7);
    l.line(s - 46 + dx, s - 26 + dy, s - 66 + dx, s - 22 + dy, 2, kWhite, 0.7);
  });
  paintFlake(c, s - 28, 28, 10, kWhite, 2);
}

constexpr int kSlotW = 150, kSlotH = 184;

void paintSlotButton(Canvas& c, int frame) {
  const bool sold = frame == ExpandInvBtn::kSoldOut;
  const art::ButtonState st = frame == ExpandInvBtn::kHover ? art::ButtonState::Hover
                              : sold                        ? art::ButtonState::Disabled
                                                            : art::ButtonState::Idle;
  int face = art::pal::kGreen;
  if (frame == ExpandInvBtn::kHover) face = art::lighten(face, 0.25);
  if (sold) face = art::pal::kGrey;
  const double x = 8, y = 6, w = kSlotW - 16, h = kSlotH - 22;
  art::paintButton(c, x, y, w, h, face, st, 20);
  // An empty slot with a plus in it: one more place for an item.
  const double cx = kSlotW / 2.0, cy = 124;
  if (sold) {
    art::paintIcon(c, art::Icon::Check, cx, cy - 24, 50, art::pal::kTextDim);
    return;
  }
  c.strokeRoundRect(cx - 30, cy - 26, 60, 52, 10, 7, art::pal::kInk);
  c.strokeRoundRect(cx - 30, cy - 26, 60, 52, 10, 3, art::lighten(face, 0.6));
  art::paintIcon(c, art::Icon::Plus, cx, cy, 30, art::pal::kYellow);
}

void paintSmallCoin(Canvas& c, int) { art::paintCoin(c, 14, 13, 10); }

SpriteDef centred(const char* name, int w, int h, int frames) {
  SpriteDef d = centredSpriteDef(name, w, h, frames, kGroup, 0);
  return d;
}

// A wide pressable plate: its mask leaves out the rim and the shadow under it.
SpriteDef plateButton(const char* name, int w, int h, int frames) {
  SpriteDef d = centred(name, w, h, frames);
  // The left, top and right edges match the plate rectangle that paintReroll and paintSlotButton
  // draw, at (8, 6) and 16 narrower than the sprite. Move one and the other has to follow, or the
  // pressable area drifts off the picture.
  d.maskLeft = 8;
  d.maskTop = 6;
  d.maskRight = w - 8;
  d.maskBottom = h - 10;
  return d;
}

// A crackle of ice and a cold glassy shimmer.
Pcm iceSound() {
  synth::Buffer b;
  synth::Tone crack;
  crack.wave = synth::Wave::Noise;
  crack.held = 0.12;
  crack.env = {0.001, 0.1, 0.2, 0.12};
  crack.filter = {synth::Filter::Type::HighPass, 3000, 8000, 0.9};
  crack.gain = 0.4;
  crack.seed = 31;
  synth::add(b, crack, 0);
  // Four notes climb in steps of three semitones, 91, 94, 97 and 100, starting at 0.03, 0.075,
  // 0.12 and 0.165. They overlap, so normalize has to come after the last add.
  for (int i = 0; i < 4; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Sine;
    t.freq = synth::midiHz(91 + 3 * i);
    t.held = 0.02;
    t.env = {0.001, 0.1, 0.2, 0.25};
    t.gain = 0.3;
    t.vibratoHz = 9;
    t.vibratoDepth = 0.15;
    synth::add(b, t, 0.03 + 0.045 * i);
  }
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}


}  // namespace

SoundId freezeSound() {
  static const SoundId id = synth::defineSound("snd_Freeze", AudioGroup::Sfx, iceSound);
  return id;
}

namespace shop_btn_art {

SpriteId rerollButton() {
  static const SpriteId id = defineSprite(plateButton("spr_RerollBtn", kRerollW, kRerollH, 6), paintReroll);
  return id;
}

SpriteId freezeButton() {
  static const SpriteId id = defineSprite(centred("spr_FreezeItemBtn", kFreezeSize, kFreezeSize, 2), paintFreeze);
  return id;
}

SpriteId ice() {
  static const SpriteId id = defineSprite(centred("spr_FrozenItem", kIceSize, kIceSize, 1), paintIce);
  return id;
}

SpriteId slotButton() {
  static const SpriteId id = defineSprite(plateButton("spr_ExpandInvBtn", kSlotW, kSlotH, 3), paintSlotButton);
  return id;
}

SpriteId smallCoin() {
  static const SpriteId id = defineSprite(centred("spr_ShopBtnCoin", 28, 28, 1), paintSmallCoin);
  return id;
}

}  // namespace shop_btn_art

namespace {
// The comma expression runs every accessor for its side effect and yields true, so the sprites and
// the sound are defined during static initialisation, without waiting for a first use. An accessor
// called earlier by another initialiser does no harm, because its static id is set only once.
[[maybe_unused]] const bool kRegistered =
    (shop_btn_art::rerollButton(), shop_btn_art::freezeButton(), shop_btn_art::ice(), shop_btn_art::slotButton(),
     shop_btn_art::smallCoin(), freezeSound(), true);
}  // namespace

}  // namespace glorp
