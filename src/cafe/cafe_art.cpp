/*
 * Paints the cafe's pictures with canvas calls and builds its sounds from synthesised tones. The
 * painters and sound builders stay private; callers reach them through accessors that return an
 * id. Each picture accessor keeps its id in a function-local static, so the first call defines the
 * sprite and later calls return the same one. A flag at the end calls the accessors during static
 * initialisation, so definition doesn't wait for the first use in play. The painters share the
 * palette below, and a painter with several looks picks one by its frame number.
 */
#include "cafe/cafe_art.h"

#include <cmath>
#include <string>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::cafe_art {

namespace {

namespace pal = art::pal;

// Highlights and shadows are taken from these bases with lighten and darken, so a change to kWood
// moves the shelf, the counter and the border together.
constexpr int kWall = rgb(120, 62, 52);
constexpr int kWood = rgb(170, 98, 54);
constexpr int kCream = rgb(255, 238, 204);
constexpr int kLip = rgb(236, 84, 110);
constexpr int kTongue = rgb(255, 128, 150);
constexpr int kThroat = rgb(90, 20, 44);

// A warm room: striped wallpaper, a shelf of cups, a counter at the bottom and a tiled
// floor band, all inside a rounded frame.
void paintBackdrop(Canvas& c, int) {
  // The same constants size the sprite in backdrop(), so the painting fills its canvas exactly.
  const double w = kBackdropW, h = kBackdropH;
  c.fillRoundRect(0, 0, w, h, 30, pal::kInk);
  c.fillRoundRectVertical(8, 8, w - 16, h - 16, 24, art::lighten(kWall, 0.12), art::darken(kWall, 0.3));
  // The stripes reach down to 12 + 483.6, past the counter's top at 405.6, so the counter, painted
  // later, overlaps their lower ends and no gap shows between them.
  for (int i = 0; i < 14; ++i) {
    const double x = 20 + i * 48.0;
    c.fillRect(x, 12, 18, h * 0.62, art::lighten(kWall, 0.2), 0.35);
  }
  // A shelf with cups under the sign.
  c.fillRect(40, 150, w - 80, 10, art::darken(kWood, 0.3));
  // A cup body spans 118 to 150, which puts its base on the shelf's top edge at 150. Odd and even
  // cups alternate in colour.
  for (int i = 0; i < 6; ++i) {
    const double cx = 100 + i * 100.0;
    const int cup = i % 2 ? pal::kCyan : pal::kPink;
    c.fillRoundRect(cx - 18, 118, 36, 32, 8, art::lighten(cup, 0.2));
    c.strokeCircle(cx + 22, 132, 8, 4, art::lighten(cup, 0.2));
    c.fillRect(cx - 18, 140, 36, 6, art::darken(cup, 0.25));
  }
  // The counter the plates rest on.
  const double top = h * 0.52;
  // With h at 780 the counter runs from 405.6 to 717.6 and the floor starts at 710, so the two
  // overlap and the wall doesn't show between them.
  c.fillRoundRectVertical(22, top, w - 44, h * 0.4, 20, art::lighten(kWood, 0.15), art::darken(kWood, 0.35));
  c.fillRect(22, top, w - 44, 14, art::lighten(kWood, 0.35));
  for (int i = 0; i < 7; ++i) c.fillRect(50 + i * 92.0, top + 40, 6, h * 0.32, art::darken(kWood, 0.2), 0.6);
  // Checked floor under the counter.
  const double floorY = h - 70;
  // Odd columns put a cream tile in the upper row, even columns a darker one in the lower row, 28
  // further down; the other half of each column keeps what was painted before.
  for (int i = 0; i < 20; ++i)
    c.fillRect(14 + i * 34.0, floorY + (i % 2 ? 0 : 28), 34, 28, i % 2 ? kCream : art::darken(kCream, 0.35));
  // The border goes on last, over the tiles: their last column ends at 14 + 20 * 34 = 694, just
  // past the wall's right edge at 692.
  c.strokeRoundRect(8, 8, w - 16, h - 16, 24, 6, art::lighten(kWood, 0.25));
}

void paintTitle(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  art::paintPanel(c, 10, 10, w - 20, h - 24, kCream, 22);
  const double cx = 62, cy = h / 2 - 4;
  // Inside art::layered the shapes go to the canvas it passes in and add its dx and dy. A shape
  // that left the offset out would not move with the rest of the layer.
  art::layered(c, cx - 30, cy - 30, cx + 34, cy + 24, 60, {}, [&](Canvas& l, double dx, double dy) {
    l.fillRoundRect(cx - 22 + dx, cy - 14 + dy, 40, 34, 10, pal::kOrange);
    l.strokeCircle(cx + 24 + dx, cy + dy, 9, 5, pal::kOrange);
  });
  // Three slanted strokes of steam, drawn straight on the canvas and so outside the cup's layer.
  for (int k = -1; k <= 1; ++k) c.line(cx + 10 * k, cy - 20, cx + 10 * k + 4, cy - 36, 4, pal::kTextDim, 0.9);
  // The word is centred 30 right of the middle, at 180 on the 300 wide sign, which leaves the cup
  // at 62 its room.
  art::paintOutlinedText(c, w / 2 + 30, h / 2 - 2, "CAFE", 52, pal::kOrange, pal::kInk, -1, w - 150);
}

void paintPlate(Canvas& c, int frame) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // The glow must come before the plate, or it would tint the china instead of showing around it.
  if (frame == 1) art::paintGlow(c, cx, cy, 70, pal::kYellow, 0.55);
  art::layered(c, cx - 62, cy - 22, cx + 62, cy + 22, 124, {}, [&](Canvas& l, double dx, double dy) {
    l.fillEllipse(cx + dx, cy + dy, 60, 20, kWhite);
    l.fillEllipse(cx + dx, cy + 2 + dy, 42, 12, art::darken(kCream, 0.08));
    l.strokeEllipse(cx + dx, cy + dy, 52, 16, 2, pal::kCyan, 0.7);
  });
}

void paintBack(Canvas& c, int frame) {
  const double w = c.width(), h = c.height();
  const auto state = frame == 1 ? art::ButtonState::Hover : art::ButtonState::Idle;
  art::paintButton(c, 8, 8, w - 16, h - 22, pal::kPurple, state, 16);
  // The arrow's height comes from the same top, height and state as the button, so it stays on the
  // face when the look changes. Change those numbers in both calls together.
  const double cy = art::buttonFaceCentreY(8, h - 22, state);
  art::paintArrow(c, w - 30, cy, 26, cy, 14, kWhite);
}

// Big cartoon lips: a smile when idle, open wide for a food, chewing while it eats.
void paintMouth(Canvas& c, int frame) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // How far the lips part sets their half height, 26 + 40 * open: 66 with a food over the mouth,
  // 44 while chewing and 33.2 when idle. The throat, tongue and teeth are measured from it, so
  // they follow.
  const double open = frame == 1 ? 1 : frame == 2 ? 0.45 : 0.18;
  art::layered(c, cx - 104, cy - 70, cx + 104, cy + 70, 200, {}, [&](Canvas& l, double dx, double dy) {
    const double rx = 96, ry = 26 + 40 * open;
    l.fillEllipse(cx + dx, cy + dy, rx, ry, kLip);
    l.fillEllipse(cx + dx, cy + dy + 2, rx - 18, ry - 14, kThroat);
    l.fillEllipse(cx + dx, cy + dy + ry * 0.45, rx * 0.45, (ry - 14) * 0.5, kTongue);
    // Teeth along the top.
    for (int i = -2; i <= 2; ++i) l.fillRoundRect(cx + dx + i * 22 - 10, cy + dy - ry + 14, 20, 12 + 8 * open, 4, kWhite);
    l.fillEllipse(cx + dx - 40, cy + dy - ry + 6, 22, 6, art::lighten(kLip, 0.4), 0.8);
  });
  // Crumbs above the lips belong to the chewing frame alone.
  if (frame == 2)
    for (int i = 0; i < 3; ++i) c.fillCircle(cx - 70 + i * 70, cy - 58, 5, kCream, 0.9);
}

void paintArrowPic(Canvas& c, int) {
  const double h = c.height();
  // Drawn from right to left, since the arrow stands to the right of the mouth and points back at
  // it.
  art::paintArrow(c, c.width() - 12, h / 2, 14, h / 2, 22, pal::kYellow);
}

void paintBubble(Canvas& c, int) {
  const double w = kBubbleW, h = kBubbleH;
  art::layered(c, 10, 8, w - 10, h - 6, 200, {}, [&](Canvas& l, double dx, double dy) {
    // The body ends at h - 46 while the tail starts at h - 50, so the two overlap by 4 and join
    // without a seam.
    l.fillRoundRect(14 + dx, 10 + dy, w - 28, h - 56, 40, kWhite);
    // The tail points down at the mouth.
    l.fillPolygon({150 + dx, h - 50 + dy, 210 + dx, h - 50 + dy, 160 + dx, h - 10 + dy}, kWhite);
  });
}

// A curtain: deep red folds with a gold fringe at its lower edge.
void paintWipe(Canvas& c, int) {
  const double w = kWipeW, h = kWipeH;
  c.fillRect(0, 0, w, h, rgb(120, 20, 40));
  // Each fold takes w / 16 of the width and its lighter strip half of that, so the base red shows
  // through between strips.
  for (int i = 0; i < 16; ++i) {
    const double x = i * w / 16;
    c.fillRectVertical(x, 0, w / 32, h, rgb(170, 36, 60), rgb(110, 16, 36));
  }
  // The sprite hangs from its top edge and is stretched downwards, so this fringe is the edge that
  // travels over the screen.
  c.fillRect(0, h - 14, w, 14, pal::kGold);
  for (int i = 0; i < 34; ++i) c.fillCircle(8 + i * 16.0, h - 4, 5, pal::kGoldDark);
}

// A noise burst and a sine falling from 110 to 45 Hz start together, giving the crack and the
// weight of one impact. Normalising after both are mixed sets the level of the sum.
Pcm bang() {
  synth::Buffer b;
  synth::Tone boom;
  boom.wave = synth::Wave::Noise;
  boom.held = 0.05;
  boom.env = {0.001, 0.15, 0.2, 0.2};
  boom.gain = 0.7;
  boom.filter = {synth::Filter::Type::LowPass, 900, 200, 0.9};
  synth::add(b, boom, 0);
  synth::Tone thud;
  thud.wave = synth::Wave::Sine;
  thud.freq = 110;
  thud.freqEnd = 45;
  thud.held = 0.12;
  thud.env = {0.001, 0.1, 0.3, 0.15};
  thud.gain = 0.8;
  synth::add(b, thud, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// Four rising notes of an A major chord, started 0.06 apart. As each is held for 0.05 and then
// released, its tail runs into the next.
Pcm chirp() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Triangle;
  t.held = 0.05;
  t.env = {0.002, 0.06, 0.3, 0.08};
  t.gain = 0.4;
  const int notes[] = {81, 85, 88, 93};
  for (int i = 0; i < 4; ++i) {
    t.freq = synth::midiHz(notes[i]);
    synth::add(b, t, 0.06 * i);
  }
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

// A narrow square wave sagging from 220 to 160 Hz, with vibrato, for the refusal.
Pcm honk() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Square;
  t.duty = 0.3;
  t.freq = 220;
  t.freqEnd = 160;
  t.held = 0.25;
  t.vibratoHz = 9;
  t.vibratoDepth = 0.6;
  t.env = {0.01, 0.1, 0.7, 0.1};
  t.gain = 0.4;
  t.filter = {synth::Filter::Type::LowPass, 1400, 0, 0.8};
  synth::add(b, t, 0);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

Pcm pop() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Sine;
  t.held = 0.05;
  t.env = {0.002, 0.08, 0.3, 0.1};
  t.gain = 0.5;
  t.freq = synth::midiHz(76);
  t.freqEnd = synth::midiHz(79);
  synth::add(b, t, 0);
  // The tone is used again for the second note, so freqEnd has to go back to 0; otherwise note 84
  // would slide towards 79, the first note's end.
  t.freq = synth::midiHz(84);
  t.freqEnd = 0;
  synth::add(b, t, 0.08);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

// A C major arpeggio whose fifth note starts at 0.05 * 4 = 0.2, the moment the high shimmer enters
// above it.
Pcm fanfare() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Triangle;
  t.held = 0.06;
  t.env = {0.002, 0.1, 0.4, 0.15};
  t.gain = 0.4;
  t.detune = 8;
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    t.freq = synth::midiHz(notes[i]);
    synth::add(b, t, 0.05 * i);
  }
  synth::Tone shimmer;
  shimmer.wave = synth::Wave::Sine;
  shimmer.freq = synth::midiHz(96);
  shimmer.held = 0.3;
  shimmer.vibratoHz = 12;
  shimmer.vibratoDepth = 0.4;
  shimmer.env = {0.02, 0.2, 0.3, 0.2};
  shimmer.gain = 0.15;
  synth::add(b, shimmer, 0.2);
  synth::normalize(b, 0.65);
  return synth::toPcm(b);
}

// A rise from 300 to 520 Hz under a vibrato much deeper than the honk's, 2.5 against 0.6, which
// makes the pitch wobble.
Pcm wobble() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Sine;
  t.freq = 300;
  t.freqEnd = 520;
  t.held = 0.35;
  t.vibratoHz = 14;
  t.vibratoDepth = 2.5;
  t.env = {0.01, 0.15, 0.6, 0.15};
  t.gain = 0.5;
  synth::add(b, t, 0);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

SpriteDef bottomLeft(std::string name, int w, int h) {
  SpriteDef d;
  d.name = std::move(name);
  d.width = w;
  d.height = h;
  d.xorigin = 0;
  // With the origin on the bottom edge, scaling the height makes the bubble grow upwards from its
  // tail.
  d.yorigin = h;
  d.group = "General";
  return d;
}

SpriteDef topCentre(std::string name, int w, int h) {
  SpriteDef d;
  d.name = std::move(name);
  d.width = w;
  d.height = h;
  // Dividing by 2.0 keeps the half: a width of 533 gives 266.5. The origin at the top lets a
  // vertical scale lower the curtain from a fixed upper edge.
  d.xorigin = w / 2.0;
  d.yorigin = 0;
  d.group = "General";
  return d;
}

}  // namespace

SpriteId backdrop() {
  static const SpriteId id =
      defineSprite(centredSpriteDef("spr_CafeBG", kBackdropW, kBackdropH, 1, "General"), paintBackdrop);
  return id;
}
SpriteId title() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_CafeTxt", 300, 110, 1, "General"), paintTitle);
  return id;
}
// Two frames, matching the frame number paintPlate tests; a new look needs both the count here and
// a branch there.
SpriteId plate() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_CafePlate", 150, 70, 2, "General", 0), paintPlate);
  return id;
}
SpriteId backButton() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_CafeBackBtn", 110, 80, 2, "General", 0), paintBack);
  return id;
}
SpriteId mouth() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_CafeMouth", 230, 170, 3, "General", 0), paintMouth);
  return id;
}
SpriteId arrow() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_CafeMouthArrow", 100, 50, 1, "General"), paintArrowPic);
  return id;
}
SpriteId bubble() {
  static const SpriteId id = defineSprite(bottomLeft("spr_CafeDialogue", kBubbleW, kBubbleH), paintBubble);
  return id;
}
SpriteId wipe() {
  static const SpriteId id = defineSprite(topCentre("spr_CafeDoorSlider", kWipeW, kWipeH), paintWipe);
  return id;
}

// The first argument is the accessor declared in the header, the last the builder above that makes
// the samples.
GLORP_LAZY_SOUND(wipeBang, "snd_Explode", bang)
GLORP_LAZY_SOUND(rareChirp, "snd_CafeRareChirp", chirp)
GLORP_LAZY_SOUND(buttonErrorAlt, "snd_ButtonErrorAlt", honk)
GLORP_LAZY_SOUND(foodEffect, "snd_FoodEffect", pop)
GLORP_LAZY_SOUND(upgrFoodEffect, "snd_UpgrFoodEffect", fanfare)
GLORP_LAZY_SOUND(jelly, "snd_Jelly", wobble)

namespace {
// The comma expression calls each accessor for its effect, drops the ids and ends in true. An
// accessor left out of it would still work, but would be defined only at its first call.
[[maybe_unused]] const bool kRegistered =
    (backdrop(), title(), plate(), backButton(), mouth(), arrow(), bubble(), wipe(), wipeBang(), rareChirp(),
     buttonErrorAlt(), foodEffect(), upgrFoodEffect(), jelly(), true);
}  // namespace

}  // namespace glorp::cafe_art
