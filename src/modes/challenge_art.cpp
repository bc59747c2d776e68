/*
 * Draws the challenge icons in code and builds the box behind the challenge tooltip. paintFrame
 * picks a painter by frame number, and each painter places its shapes relative to the canvas
 * centre. Frames 0 to 9 follow the challenge ids, and the frames after them go to trialLevel. Both
 * public functions keep their sprite in a function-local static, so the sprite is defined on the
 * first call and later calls return the same id. Paint order matters throughout, since later
 * shapes cover earlier ones.
 */
#include "modes/challenge_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "items/tooltip.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"

namespace glorp::ch_spr {

namespace {

using namespace art;

// The centre is (70, 48), and the painters give positions as offsets from it.
constexpr int kW = 140, kH = 96;
constexpr double kCx = kW / 2.0, kCy = kH / 2.0;

// The red bar that says "not this".
void strike(Canvas& c, double x1, double y1, double x2, double y2) {
  // The wide ink line has to come first: the red one covers its middle and leaves 2.5 pixels of
  // ink on either side as an outline.
  c.line(x1, y1, x2, y2, 11, pal::kInk);
  c.line(x1, y1, x2, y2, 6, pal::kRed);
}

void mysteryBox(Canvas& c) {
  // Each coordinate in the lambda adds dx and dy, so the whole box moves as one by whatever offset
  // layered passes. A part without them would stay behind.
  layered(c, kCx - 34, kCy - 30, kCx + 34, kCy + 34, 70, Look{}, [](Canvas& l, double dx, double dy) {
    l.fillRoundRectVertical(kCx - 32 + dx, kCy - 18 + dy, 64, 50, 8, pal::kPurple, darken(pal::kPurple, 0.35));
    l.fillRoundRect(kCx - 36 + dx, kCy - 30 + dy, 72, 16, 6, lighten(pal::kPurple, 0.2));
    l.fillRect(kCx - 6 + dx, kCy - 30 + dy, 12, 62, pal::kGold);
  });
  // Painted after the layered box, so the question mark lies over the gold ribbon.
  paintOutlinedText(c, kCx, kCy - 6, "?", 40, pal::kYellow);
}

void noReroll(Canvas& c) {
  const std::vector<double> arc = arcPoints(kCx, kCy, 28, 40, 320);
  // The arc is a flat list of x, y pairs, so i moves on by one point and each segment reads four
  // numbers. Testing i + 3 against the size ends the loop at the last full segment and also copes
  // with an empty list. All the ink goes down before any cyan; in a single loop each ink segment
  // would cover the end of the cyan one before it.
  for (std::size_t i = 0; i + 3 < arc.size(); i += 2) c.line(arc[i], arc[i + 1], arc[i + 2], arc[i + 3], 14, pal::kInk);
  for (std::size_t i = 0; i + 3 < arc.size(); i += 2) c.line(arc[i], arc[i + 1], arc[i + 2], arc[i + 3], 8, pal::kCyan);
  paintArrow(c, kCx + 18, kCy - 26, kCx + 30, kCy - 12, 10, pal::kCyan);
  strike(c, kCx - 34, kCy + 32, kCx + 34, kCy - 32);
}

void poorCoin(Canvas& c) {
  paintCoin(c, kCx - 16, kCy + 4, 26);
  paintNumberPlate(c, kCx + 8, kCy - 34, 44, 32, "10", pal::kRed);
  paintArrow(c, kCx + 30, kCy + 2, kCx + 30, kCy + 36, 10, pal::kRed);
}

void commonsOnly(Canvas& c) {
  paintGlossyDisc(c, kCx - 30, kCy + 10, 18, pal::kGrey);
  paintGlossyDisc(c, kCx + 30, kCy + 10, 18, pal::kGrey);
  paintGlossyDisc(c, kCx, kCy - 8, 22, lighten(pal::kGrey, 0.25));
  paintStar(c, kCx + 42, kCy - 24, 16, pal::kGold);
  strike(c, kCx + 28, kCy - 10, kCx + 56, kCy - 38);
}

void hourglass(Canvas& c) {
  layered(c, kCx - 26, kCy - 36, kCx + 26, kCy + 36, 70, Look{}, [](Canvas& l, double dx, double dy) {
    l.fillRect(kCx - 26 + dx, kCy - 38 + dy, 52, 8, pal::kGoldDark);
    l.fillRect(kCx - 26 + dx, kCy + 30 + dy, 52, 8, pal::kGoldDark);
    // Six points pinched to a waist 6 pixels wide at the centre line make both bulbs in one
    // polygon.
    l.fillPolygon({kCx - 20 + dx, kCy - 30 + dy, kCx + 20 + dx, kCy - 30 + dy, kCx + 3 + dx, kCy + dy,
                   kCx + 20 + dx, kCy + 30 + dy, kCx - 20 + dx, kCy + 30 + dy, kCx - 3 + dx, kCy + dy},
                  lighten(pal::kCyan, 0.5));
    l.fillPolygon({kCx - 14 + dx, kCy + 28 + dy, kCx + 14 + dx, kCy + 28 + dy, kCx + dx, kCy + 10 + dy}, pal::kOrange);
  });
  paintStar(c, kCx + 40, kCy - 26, 14, pal::kOrange, 8, 0.45);
}

void oneLife(Canvas& c) {
  paintHeart(c, kCx - 10, kCy + 2, 64, pal::kRed);
  paintNumberPlate(c, kCx + 20, kCy - 38, 40, 32, "+1", pal::kGreen, pal::kInk);
}

void missCostsItem(Canvas& c) {
  // The target is built from the largest disc inwards, each smaller one covering the middle of the
  // last. The 30 pixel ink disc survives as a 4 pixel rim.
  c.fillCircle(kCx - 22, kCy, 30, pal::kInk);
  c.fillCircle(kCx - 22, kCy, 26, kWhite);
  c.fillCircle(kCx - 22, kCy, 17, pal::kRed);
  c.fillCircle(kCx - 22, kCy, 8, kWhite);
  paintPanel(c, kCx + 8, kCy - 22, 46, 46, pal::kPanelLight, 8);
  strike(c, kCx + 12, kCy - 18, kCx + 50, kCy + 20);
  strike(c, kCx + 50, kCy - 18, kCx + 12, kCy + 20);
}

void bombBall(Canvas& c) {
  paintGlossyDisc(c, kCx - 4, kCy + 8, 30, rgb(70, 66, 90));
  c.line(kCx + 14, kCy - 16, kCx + 26, kCy - 30, 7, pal::kInk);
  c.line(kCx + 14, kCy - 16, kCx + 26, kCy - 30, 3, pal::kGoldDark);
  // The glow goes under the spark and is centred on the same point, just past the end of the fuse.
  paintGlow(c, kCx + 28, kCy - 33, 16, pal::kYellow);
  paintStar(c, kCx + 28, kCy - 33, 10, pal::kOrange, 6, 0.4);
}

void noPerk(Canvas& c) {
  paintStar(c, kCx - 4, kCy + 2, 36, pal::kPink, 5, 0.5);
  c.fillCircle(kCx + 34, kCy - 24, 18, pal::kInk);
  c.fillCircle(kCx + 34, kCy - 24, 14, pal::kRed);
  c.line(kCx + 27, kCy - 31, kCx + 41, kCy - 17, 4, kWhite);
  c.line(kCx + 41, kCy - 31, kCx + 27, kCy - 17, 4, kWhite);
}

void crowdedSlots(Canvas& c) {
  for (int i = 0; i < 3; ++i) {
    // The left edges fall at 18, 54 and 90; with panels 32 wide that leaves gaps of 4 pixels.
    const double x = kCx - 52 + i * 36;
    paintPanel(c, x, kCy - 16, 32, 32, i == 1 ? pal::kBlue : pal::kGreen, 6);
  }
  strike(c, kCx - 54, kCy + 26, kCx + 54, kCy - 26);
  paintIcon(c, Icon::Pause, kCx + 46, kCy + 28, 30, pal::kYellow);
}

// A trial level: a shield with its numeral.
void trialLevel(Canvas& c, int level) {
  // The level counts from 1 and is used unchecked as an index here and in kNumeral, so it must be
  // 1 to 5.
  static constexpr int kTint[] = {pal::kGreen, pal::kCyan, pal::kBlue, pal::kPurple, pal::kRed};
  const int tint = kTint[level - 1];
  layered(c, kCx - 32, kCy - 38, kCx + 32, kCy + 38, 70, Look{}, [tint](Canvas& l, double dx, double dy) {
    l.fillPolygonVertical({kCx - 30 + dx, kCy - 36 + dy, kCx + 30 + dx, kCy - 36 + dy, kCx + 30 + dx, kCy + 2 + dy,
                           kCx + dx, kCy + 38 + dy, kCx - 30 + dx, kCy + 2 + dy},
                          lighten(tint, 0.2), darken(tint, 0.3));
  });
  static const char* const kNumeral[] = {"I", "II", "III", "IV", "V"};
  paintOutlinedText(c, kCx, kCy - 8, kNumeral[level - 1], 30, pal::kText);
}

void paintFrame(Canvas& c, int frame) {
  switch (frame) {
    case 0: mysteryBox(c); break;
    case 1: noReroll(c); break;
    case 2: poorCoin(c); break;
    case 3: commonsOnly(c); break;
    case 4: hourglass(c); break;
    case 5: oneLife(c); break;
    case 6: missCostsItem(c); break;
    case 7: bombBall(c); break;
    case 8: noPerk(c); break;
    case 9: crowdedSlots(c); break;
    // Frame 10 becomes level 1 and frame 14, the last of the strip, level 5. A new challenge icon
    // placed before the trials would shift this offset and kIconFrames.
    default: trialLevel(c, frame - 9); break;
  }
}

}  // namespace

SpriteId icons() {
  // Placed at the modifier's spot, the icon stands in the middle of the challenge box.
  static const SpriteId s = defineSprite(
      SpriteDef{.name = "spr_ChallengeIcons", .width = kW, .height = kH, .xorigin = 32, .yorigin = 19,
                .frames = kIconFrames, .speed = 0},
      paintFrame);
  return s;
}

SpriteId tooltipBacker() {
  static const SpriteId s = tooltip_spr::makeBacker("DescBoxChallenge", pal::kRed, rgb(250, 242, 228));
  return s;
}

}  // namespace glorp::ch_spr
