/*
 * Paints the pictures and synthesises the sounds of the perk gift. Each public function holds its
 * id in a local static: the first call registers a definition with its paint function or sound
 * builder, and later calls return the same id, so a name is registered once however often it is
 * asked for. The painters work in pixels of their own canvas and use no random generator, so a
 * frame depends only on its number. Coordinates are tied to the canvas sizes given to make, and
 * the two must be changed together.
 */
#include "perks/gift_art.h"

#include <cmath>

#include "items/art/drawing.h"
#include "platform/art/kit.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::gift_art {

namespace {

using namespace item_art;
using art::mix;

constexpr double kTau = 6.283185307179586;
constexpr int kBackW = 232, kBackH = 212;
constexpr int kChestW = 200, kChestH = 190;

// The size given here is the canvas the painter must fill. A speed of 0 is used for still pictures
// and for those whose frame is picked by the object that shows them.
SpriteId make(const char* name, int w, int h, int frames, double speed,
              std::function<void(Canvas&, int)> paint) {
  SpriteDef d = centredSpriteDef(name, w, h, frames, "General", speed);
  d.paint = std::move(paint);
  return Sprites::add(d);
}

// Slow rays turning behind a glow, over a deep violet: the frame sets the turn.
void paintBackdrop(Canvas& c, int frame) {
  c.fillRectVertical(0, 0, kBackW, kBackH, rgb(48, 20, 86), rgb(18, 8, 40));
  const double cx = kBackW / 2.0, cy = kBackH * 0.56;
  // Each frame turns the rays by 1/96 of a circle, 3.75 degrees, so the 8 frames together cover
  // the 30 degrees between two rays. Frame 3 stands at 11.25 degrees.
  const double turn = frame * kTau / (kBackdropFrames * 12.0);
  for (int i = 0; i < 12; ++i) {
    const double a0 = turn + i * kTau / 12, a1 = a0 + kTau / 28;
    // A ray is a triangle from the centre, 300 long. The farthest corner is about 166 away, so its
    // outer edge stays outside the canvas.
    c.fillPolygon({cx, cy, cx + 300 * std::cos(a0), cy + 300 * std::sin(a0), cx + 300 * std::cos(a1),
                   cy + 300 * std::sin(a1)},
                  i % 2 ? rgb(120, 60, 190) : rgb(90, 40, 160), 0.35);
  }
  art::paintGlow(c, cx, cy, 80, rgb(255, 190, 255), 0.35 + 0.05 * std::sin(frame * kTau / kBackdropFrames));
  // Tiny twinkles that come and go with the frames.
  for (int i = 0; i < 14; ++i) {
    // The remainders scatter the points in a fixed pattern with a margin: for i = 3, 291.9 mod 208
    // gives x 95.9, and 185.1 mod 192 gives y 195.1.
    const double x = 12 + std::fmod(i * 97.3, kBackW - 24), y = 10 + std::fmod(i * 61.7, kBackH - 20);
    // The offset of 3 frames per point keeps neighbours out of step. As a runs from 0 to 1, the
    // radius goes from 1.2 to 2.2 and the opacity from 0.3 to 0.9.
    const double a = 0.5 + 0.5 * std::sin((frame + i * 3) * kTau / kBackdropFrames);
    c.fillCircle(x, y, 1.2 + a, rgb(255, 240, 255), 0.3 + 0.6 * a);
  }
}

void paintOutline(Canvas& c, int) {
  c.strokeRoundRect(2, 2, kBackW - 4, kBackH - 4, 12, 4, kInk);
  c.strokeRoundRect(5, 5, kBackW - 10, kBackH - 10, 10, 2, rgb(255, 150, 255), 0.9);
  for (double x : {8.0, kBackW - 8.0})
    for (double y : {8.0, kBackH - 8.0}) art::paintStar(c, x, y, 6, pal::kGold, 4, 0.45);
}

// A ribbon with a gift bow and two stars: the title needs no words.
void paintTitle(Canvas& c, int) {
  part(c, [](Canvas& L) {
    fillLit(L, {20, 40, 360, 40, 380, 70, 360, 100, 20, 100, 0, 70}, rgb(230, 60, 150));
  });
  c.fillRect(30, 52, 320, 6, lighten(rgb(230, 60, 150), 0.4), 0.8);
  part(c, [](Canvas& L) {
    fillLit(L, wobbly(ellipse(168, 38, 26, 18, -20), 3, 0.6), pal::kGold);
    fillLit(L, wobbly(ellipse(212, 38, 26, 18, 20), 4, 0.6), pal::kGold);
    // The knot is drawn last, to cover the inner ends of both loops.
    fillLit(L, ellipse(190, 44, 12, 12), pal::kGoldDark);
  });
  art::paintStar(c, 70, 70, 22, pal::kYellow, 5, 0.45);
  art::paintStar(c, 310, 70, 22, pal::kYellow, 5, 0.45);
  art::paintStar(c, 130, 76, 12, pal::kCyan, 4, 0.45);
  art::paintStar(c, 250, 76, 12, pal::kCyan, 4, 0.45);
}

// A hand pointing down at the chest.
void paintPointer(Canvas& c, int) {
  part(c, [](Canvas& L) {
    fillLit(L, roundRect(22, 6, 36, 40, 12), rgb(255, 220, 180));
    fillLit(L, roundRect(32, 40, 16, 40, 8), rgb(255, 220, 180));
  });
  c.line(30, 20, 50, 20, 2, darken(rgb(255, 220, 180), 0.3));
  c.line(30, 30, 50, 30, 2, darken(rgb(255, 220, 180), 0.3));
  c.fillRoundRect(20, 0, 40, 8, 4, pal::kCyan);
}

// The chest body, and its lid raised by `open` (0 shut, 1 wide open).
void paintChest(Canvas& c, double open) {
  const int wood = rgb(170, 96, 46), band = pal::kGold;
  // The glow is painted before the chest, so it lies behind the wood and shines out around it.
  if (open > 0) art::paintGlow(c, 100, 92, 40 + 60 * open, rgb(255, 240, 160), 0.4 + 0.5 * open);
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(roundRect(30, 96, 140, 80, 10), 2, 0.5), wood);
    L.fillRect(30, 120, 140, 10, band);
    L.fillRect(92, 96, 16, 80, band);
  });
  // Both follow `open`: at 0.5 the lid tilts by 14 degrees and shifts up by 23 * 0.4 = 9.2 pixels.
  const double lift = 46 * open, tilt = -28 * open;
  part(c, [&](Canvas& L) {
    const Points lid = {30, 100, 30, 76, 50, 56, 150, 56, 170, 76, 170, 100};
    fillLit(L, turned(lid, 30, 100, tilt, 0, -lift * 0.4), lighten(wood, 0.1));
    // The band takes the same pivot, tilt and shift as the lid; with different values it would
    // slide off the wood.
    fillLit(L, turned({92, 100, 92, 56, 108, 56, 108, 100}, 30, 100, tilt, 0, -lift * 0.4), band);
  });
  // The exact test is sound because the shut chest passes a literal 0, while the opening frames
  // start at 1/8. The lock belongs to the shut chest, the stars to the open one.
  if (open == 0) {
    c.fillRoundRect(90, 96, 20, 22, 4, kInk);
    c.fillRoundRect(93, 99, 14, 16, 3, pal::kGold);
    c.fillCircle(100, 106, 2.5, kInk);
  } else {
    for (int i = 0; i < 5; ++i)
      art::paintStar(c, 60 + i * 20, 88 - 20 * open - (i % 2) * 10, 6 + 4 * open, pal::kYellow, 4, 0.45);
  }
}

void paintSkip(Canvas& c, int frame) {
  // Frame 0 is the plain button and any other frame the highlighted one; SkipLootBtn selects
  // between them through its imageIndex.
  art::paintButton(c, 6, 6, 268, 92, frame ? pal::kGreen : pal::kPanelLight,
                   frame ? art::ButtonState::Hover : art::ButtonState::Idle, 20);
}

void paintBorder(Canvas& c, int colour, int stars) {
  // Each ring moves in by 1 and shrinks by 2, which keeps it centred: the third spans 6 to 114 on
  // the 120 canvas. The colour goes toward white by 0, 0.3 and 0.6.
  for (int i = 0; i < 3; ++i)
    c.strokeRoundRect(4 + i, 4 + i, 112 - 2 * i, 112 - 2 * i, 20, 2, mix(colour, kWhite, i * 0.3));
  c.strokeRoundRect(2, 2, 116, 116, 22, 1.5, kInk);
  const double corners[4][2] = {{10, 10}, {110, 10}, {10, 110}, {110, 110}};
  // The stars fill the corners in table order, so 2 marks the top pair and 4 all of them. The
  // second test keeps a larger number inside the table.
  for (int i = 0; i < stars && i < 4; ++i)
    art::paintStar(c, corners[i][0], corners[i][1], 9, colour, 5, 0.45);
}

void paintError(Canvas& c, int frame) {
  // The wobble is a growth of 0, 0.7 or 1.4 pixels by frame. Ring and bar are each drawn first in
  // wide ink and then in narrower red, which leaves a dark rim of 2 pixels on the ring and 2.5 on
  // the bar.
  const double w = frame * 0.7;
  c.strokeCircle(60, 60, 46 + w, 12, kInk);
  c.strokeCircle(60, 60, 46 + w, 8, pal::kRed);
  c.line(28 + w, 92 - w, 92, 28 + w, 14, kInk);
  c.line(28 + w, 92 - w, 92, 28 + w, 9, pal::kRed);
}

Pcm lootSound() {
  synth::Buffer b;
  // A rising C major arpeggio from C5 to E6, one note every 0.07. The last starts at 0.28 and is
  // held five times as long; the shimmer, a high C7, joins at 0.3.
  const double notes[] = {523.25, 659.25, 783.99, 1046.5, 1318.5};
  for (int i = 0; i < 5; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Triangle;
    t.freq = notes[i];
    t.held = i == 4 ? 0.35 : 0.07;
    t.env = {0.003, 0.08, 0.5, 0.25};
    t.gain = 0.5;
    synth::add(b, t, i * 0.07);
  }
  synth::Tone shine;
  shine.wave = synth::Wave::Sine;
  shine.freq = 2093;
  shine.held = 0.3;
  shine.vibratoHz = 9;
  shine.vibratoDepth = 12;
  shine.env = {0.01, 0.2, 0.3, 0.3};
  shine.gain = 0.2;
  synth::add(b, shine, 0.3);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm ultraRareSound() {
  synth::Buffer b;
  for (int i = 0; i < 3; ++i) {
    for (double f : {440.0, 554.37, 659.25}) {
      synth::Tone t;
      t.wave = synth::Wave::Saw;
      // The A major chord sounds three times, at 1, 1.5 and 2 times its pitch: the 440 tone
      // becomes 660 and then 880, a fifth and an octave up.
      t.freq = f * (1 + i * 0.5);
      t.held = 0.16;
      t.env = {0.01, 0.1, 0.6, 0.3};
      t.filter = {synth::Filter::Type::LowPass, 2600, 900, 1.1};
      t.gain = 0.22;
      synth::add(b, t, i * 0.18);
    }
  }
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

}  // namespace

SpriteId backdrop() {
  static const SpriteId id = make("spr_GiftBG", kBackW, kBackH, kBackdropFrames, 1, paintBackdrop);
  return id;
}
SpriteId backdropOutline() {
  static const SpriteId id = make("spr_GiftBGOutline", kBackW, kBackH, 1, 0, paintOutline);
  return id;
}
SpriteId lootTitle() {
  static const SpriteId id = make("spr_LootText", 380, 110, 1, 0, paintTitle);
  return id;
}
SpriteId pointer() {
  static const SpriteId id = make("spr_LootPointer", 80, 84, 1, 0, paintPointer);
  return id;
}
SpriteId chestClosed() {
  static const SpriteId id =
      make("spr_Chest", kChestW, kChestH, 1, 0, [](Canvas& c, int) { paintChest(c, 0); });
  return id;
}
SpriteId chestOpen() {
  // The frames open by 1/8 up to 1, so the first is already slightly open and the last is wide
  // open.
  static const SpriteId id = make("spr_ChestOpen", kChestW, kChestH, kChestOpenFrames, 0.25,
                                  [](Canvas& c, int f) { paintChest(c, (f + 1.0) / kChestOpenFrames); });
  return id;
}
SpriteId skipButton() {
  static const SpriteId id = make("spr_SkipLootBtn", 280, 110, 2, 0, paintSkip);
  return id;
}
SpriteId rareBorder() {
  static const SpriteId id =
      make("spr_RarePerkBord", 120, 120, 1, 0, [](Canvas& c, int) { paintBorder(c, rgb(70, 140, 255), 2); });
  return id;
}
SpriteId ultraRareBorder() {
  static const SpriteId id = make("spr_UltraRarePerkBord", 120, 120, 1, 0,
                                  [](Canvas& c, int) { paintBorder(c, rgb(190, 90, 255), 4); });
  return id;
}
SpriteId errorMark() {
  static const SpriteId id = make("spr_PerkErrorMark", 120, 120, 3, 0, paintError);
  return id;
}

SoundId loot() {
  static const SoundId id = synth::defineSound("snd_Loot", AudioGroup::Sfx, lootSound);
  return id;
}
SoundId ultraRare() {
  static const SoundId id = synth::defineSound("snd_UltraRare", AudioGroup::Sfx, ultraRareSound);
  return id;
}

}  // namespace glorp::gift_art
