#include "shop/shop_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "items/art/drawing.h"
#include "platform/art/kit.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::shop_art {

namespace {

using namespace item_art;
using art::mix;

constexpr double kTau = 6.283185307179586;
constexpr const char* kGroup = "General";

SpriteId centred(const char* name, int w, int h, int frames, std::function<void(Canvas&, int)> paint) {
  return defineSprite(centredSpriteDef(name, w, h, frames, kGroup, 1), std::move(paint));
}

SpriteId topLeft(const char* name, int w, int h, int frames, double speed,
                 std::function<void(Canvas&, int)> paint) {
  SpriteDef d;
  d.name = name;
  d.width = w;
  d.height = h;
  d.frames = frames;
  d.speed = speed;
  d.group = kGroup;
  return defineSprite(d, std::move(paint));
}

Points reversed(Points p) {
  Points r;
  r.reserve(p.size());
  for (std::size_t i = p.size(); i >= 2; i -= 2) {
    r.push_back(p[i - 2]);
    r.push_back(p[i - 1]);
  }
  return r;
}

// A checker of soft rounded tiles in the board's indigo, with a diagonal shine that sweeps
// across the tiles' studs as the frames go by and comes back to where it started. The tiles
// themselves stay still: only the studs change from frame to frame, so the backdrop costs
// little to redraw under the offers.
void paintTiles(Canvas& c, int f) {
  c.fillRectVertical(0, 0, kTileW, kTileH, mix(pal::kPanelDark, pal::kBoard, 0.3), pal::kBoardDeep);
  constexpr double kCellW = kTileW / 8.0, kCellH = kTileH / 7.0;
  const double sweep = f / double(kTileFrames);
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 8; ++col) {
      const bool light = (row + col) % 2 == 0;
      const double x = col * kCellW + 2, y = row * kCellH + 2;
      c.fillRoundRect(x, y, kCellW - 4, kCellH - 4, 5, light ? pal::kPanel : pal::kPanelDark, 0.6);
      if (!light) continue;
      const double along = (col + row) / 15.0 - sweep;
      const double glow = std::pow(std::max(0.0, std::cos(along * kTau)), 8);
      c.fillCircle(x + 7, y + 7, 2, lighten(pal::kPanelLight, 0.4 + 0.5 * glow), 0.2 + 0.7 * glow);
    }
  }
}

// A heavy rounded rim with gold studs around the shop's area; the window inside stays clear
// so the tiles show through.
void paintFrame(Canvas& c, int) {
  const double w = kFrameW, h = kFrameH;
  const Points outer = roundRect(8, 8, w - 16, h - 16, 34);
  const Points inner = reversed(roundRect(30, 30, w - 60, h - 60, 22));
  Canvas layer(kFrameW, kFrameH);
  layer.fillContours({outer, inner}, pal::kPanel);
  Canvas shade(kFrameW, kFrameH);
  shade.fillRectVertical(0, 0, w, h, pal::kPanelLight, pal::kPanelDark);
  shade.maskBy(layer);
  layer.blit(shade, 0, 0);
  layer.outlineSilhouette(6, pal::kInk);
  layer.dropShadow(0, 6, 10, 0.5);
  c.blit(layer, 0, 0);
  c.strokePolygon(roundRect(15, 15, w - 30, h - 30, 28), 2, lighten(pal::kPanelLight, 0.35), 0.7);
  for (double x : {19.0, w / 2, w - 19.0})
    for (double y : {19.0, h / 2, h - 19.0}) {
      if (x == w / 2 && y == h / 2) continue;
      art::paintGlossyDisc(c, x, y, 7, pal::kGold);
    }
}

// The shop's name as a sign: a purple ribbon with the letters, a coin on either side.
void paintTitle(Canvas& c, int) {
  constexpr double w = 440;
  part(c, [&](Canvas& L) {
    fillLit(L, {40, 22, w - 40, 22, w - 14, 55, w - 40, 88, 40, 88, 14, 55}, pal::kPurple);
  }, {5, true});
  c.fillRect(52, 32, w - 104, 6, lighten(pal::kPurple, 0.45), 0.7);
  art::paintOutlinedText(c, w / 2, 57, "GLORP MART", 44, pal::kYellow, pal::kInk, 6, w - 130);
  art::paintCoin(c, 38, 55, 22, 0.15);
  art::paintCoin(c, w - 38, 55, 22, 0.85);
}

// A short ribbon for the labels over the offers and the slot button.
void paintLabelPlate(Canvas& c, int f) {
  const int colour = f == 0 ? pal::kBlue : pal::kOrange;
  part(c, [&](Canvas& L) { fillLit(L, {14, 8, 206, 8, 196, 27, 206, 46, 14, 46, 24, 27}, colour); }, {4, true});
  c.fillRect(24, 13, 172, 4, lighten(colour, 0.45), 0.6);
}

// The odds box: a dark pill; the game draws its caps as they are and stretches the middle.
void paintOddsBox(Canvas& c, int) {
  part(c, [](Canvas& L) {
    L.fillRoundRectVertical(4, 4, kOddsW - 8, kOddsH - 10, 18, pal::kPanelLight, pal::kPanelDark);
  }, {4, true});
  c.fillRect(kOddsCap - 2, 9, kOddsW - 2 * kOddsCap + 4, 3, lighten(pal::kPanelLight, 0.4), 0.5);
}

// A border around an offer: gold for rare, a cyan and pink shimmer with stars for ultra rare.
void paintBorder(Canvas& c, bool ultra) {
  constexpr double s = 132;
  const int a = ultra ? pal::kCyan : pal::kGold;
  const int b = ultra ? pal::kPink : pal::kOrange;
  art::paintGlow(c, s / 2, s / 2, s / 2 - 2, a, 0.35);
  Canvas ring(static_cast<int>(s), static_cast<int>(s));
  ring.fillContours({roundRect(10, 10, s - 20, s - 20, 24), reversed(roundRect(19, 19, s - 38, s - 38, 17))}, a);
  Canvas shine(static_cast<int>(s), static_cast<int>(s));
  shine.fillRectVertical(0, 0, s, s, lighten(a, 0.35), b);
  shine.maskBy(ring);
  shine.outlineSilhouette(3, pal::kInk);
  c.blit(shine, 0, 0);
  const int stars = ultra ? 4 : 2;
  const double spots[4][2] = {{14, 14}, {s - 14, s - 14}, {s - 14, 14}, {14, s - 14}};
  for (int i = 0; i < stars; ++i) art::paintStar(c, spots[i][0], spots[i][1], ultra ? 11 : 9, ultra ? pal::kText : pal::kYellow, 4, 0.42);
}

// A white ring of light, a little uneven; the frame picks the wobble.
void paintHoverRing(Canvas& c, int f) {
  constexpr double s = 128;
  art::paintGlow(c, s / 2, s / 2, 58, 0xFFFFFF, 0.55);
  Points ring = wobbly(ellipse(s / 2, s / 2, 50, 50), 11 + f, 1.6);
  c.strokePolygon(ring, 5, 0xFFFFFF, 0.95);
  c.strokePolygon(wobbly(ellipse(s / 2, s / 2, 56, 56), 31 + f, 1.6), 2, 0xFFFFFF, 0.6);
}

void paintDone(Canvas& c, int f) {
  const art::ButtonState st = f == 0 ? art::ButtonState::Idle : f == 1 ? art::ButtonState::Hover
                                                                         : art::ButtonState::Pressed;
  art::paintButton(c, 10, 8, 200, 70, pal::kGreen, st, 18);
}

// Three rising chimes and a sparkle: the shop opening its doors.
Pcm openSound() {
  synth::Buffer b;
  const double notes[] = {523.25, 659.25, 783.99, 1046.5};
  for (int i = 0; i < 4; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Triangle;
    t.freq = notes[i];
    t.held = 0.06;
    t.gain = 0.5;
    t.env.attack = 0.005;
    t.env.release = 0.16;
    synth::add(b, t, i * 0.06);
  }
  synth::Tone bell;
  bell.wave = synth::Wave::Sine;
  bell.freq = 2093;
  bell.held = 0.05;
  bell.gain = 0.25;
  bell.env.release = 0.4;
  synth::add(b, bell, 0.24);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

// A shimmering rising sweep under a high bell: something very rare turned up.
Pcm ultraRareSound() {
  synth::Buffer b;
  for (int i = 0; i < 6; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Square;
    t.freq = 880 * std::pow(2.0, i / 4.0);
    t.held = 0.04;
    t.gain = 0.28;
    t.env.attack = 0.004;
    t.env.release = 0.1;
    synth::add(b, t, i * 0.055);
  }
  synth::Tone bell;
  bell.wave = synth::Wave::Sine;
  bell.freq = 2637;
  bell.held = 0.1;
  bell.gain = 0.4;
  bell.env.release = 0.6;
  synth::add(b, bell, 0.32);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

}  // namespace

SpriteId tiles() {
  static const SpriteId id = topLeft("spr_ShopSeqBGTiles", kTileW, kTileH, kTileFrames, 1, paintTiles);
  return id;
}
SpriteId frame() {
  static const SpriteId id = topLeft("spr_ShopSeqBG", kFrameW, kFrameH, 1, 1, paintFrame);
  return id;
}
SpriteId title() {
  static const SpriteId id = centred("spr_GlorpMartTxt", 440, 110, 1, paintTitle);
  return id;
}
SpriteId labelPlate() {
  static const SpriteId id = centred("spr_ShopLabel", 220, 56, 2, paintLabelPlate);
  return id;
}
SpriteId oddsBox() {
  static const SpriteId id = topLeft("spr_RarityOddsBox", kOddsW, kOddsH, 1, 1, paintOddsBox);
  return id;
}
SpriteId rareBorder() {
  static const SpriteId id = centred("spr_ShopRareBord", 132, 132, 1, [](Canvas& c, int) { paintBorder(c, false); });
  return id;
}
SpriteId ultraRareBorder() {
  static const SpriteId id = centred("spr_ShopUltraRareBord", 132, 132, 1, [](Canvas& c, int) { paintBorder(c, true); });
  return id;
}
SpriteId hoverRing() {
  static const SpriteId id = centred("spr_ShopHoverRing", 128, 128, 3, paintHoverRing);
  return id;
}
SpriteId coin() {
  static const SpriteId id = centred("spr_ShopCoin", 30, 30, 1, [](Canvas& c, int) { art::paintCoin(c, 15, 14, 11, 0.1); });
  return id;
}
SpriteId doneButton() {
  static const SpriteId id = centred("spr_DoneBtn", 220, 96, 3, paintDone);
  return id;
}

SoundId open() {
  static const SoundId id = synth::defineSound("snd_ShopOpen", AudioGroup::Sfx, openSound);
  return id;
}
SoundId ultraRareFound() {
  static const SoundId id = synth::defineSound("snd_ShopUltraRare", AudioGroup::Sfx, ultraRareSound);
  return id;
}

}  // namespace glorp::shop_art
