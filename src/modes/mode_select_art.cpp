/*
 * Paints the mode screen's sprites in code and defines its sounds. sprites() fills a table on its
 * first call, pairing each sprite's size and frame count with a painter that takes a canvas and a
 * frame number. Those frame numbers are a contract with the entities, which set imageIndex by
 * hand, so a painter's cases and the values chosen in the entities' steps have to change together.
 * Captions are not painted here: the entities draw them on top, which keeps the pictures free of
 * translated text.
 */
#include "modes/mode_select_art.h"

#include <cmath>
#include <vector>

#include "platform/art/button_def.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::mode_art {

namespace {

namespace pal = art::pal;
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kGroup = "TxGrp_Gen";

// Only the base colours; paintModeCard works out the hover and dimmed shades from them.
constexpr int kClassicFace = rgb(150, 236, 170);
constexpr int kCustomFace = rgb(150, 214, 255);

SpriteDef button(const char* name, int w, int h, int frames, double m = 12) {
  return art::buttonDef(name, w, h, frames, kGroup, m);
}

// Matches the frames that the jumble, Next, Challenges and back buttons choose: 1 under the
// pointer, 2 pressed, 3 locked. Any other number is idle. The mode cards have a switch of their
// own, because their frame 2 means dimmed, not pressed.
art::ButtonState stateOf(int frame) {
  switch (frame) {
    case 1:
      return art::ButtonState::Hover;
    case 2:
      return art::ButtonState::Pressed;
    case 3:
      return art::ButtonState::Disabled;
    default:
      return art::ButtonState::Idle;
  }
}

// The backdrop: a deep field with two glows and a faint grid of pegs, like the board far off.
void paintBG(Canvas& c, int) {
  const double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, h, rgb(34, 24, 78), pal::kBoardDeep);
  art::paintGlow(c, w * 0.32, h * 0.45, w * 0.4, pal::kGreen, 0.14);
  art::paintGlow(c, w * 0.62, h * 0.6, w * 0.35, pal::kCyan, 0.12);
  for (int row = 0; row < 6; ++row)
    for (int col = 0; col < 17; ++col) {
      // Odd rows move right by 14, half the spacing of 28, which staggers the pegs: row 0 starts
      // at x 14, y 30 and row 1 at x 28, y 74.
      const double x = 14 + col * 28 + (row % 2) * 14, y = 30 + row * 44;
      c.fillCircle(x, y, 4, pal::kPanelLight, 0.16);
    }
  // Laid on after the pegs, so the band at the foot shades any that reach into it.
  c.fillRectVertical(0, h * 0.86, w, h * 0.14, rgb(30, 24, 64), rgb(16, 12, 36), 0.8);
}

void paintHeading(Canvas& c, int) {
  const double m = 14;
  art::paintPanel(c, m, m, c.width() - 2 * m, c.height() - 2 * m - 6, pal::kPanel, 30);
  c.fillRoundRect(m + 12, m + 10, c.width() - 2 * m - 24, 10, 5, pal::kPanelLight, 0.7);
  // The sign mirrors one star into two. On the 760-wide heading they are centred at 60 and 700.
  for (double side : {-1.0, 1.0})
    art::paintStar(c, c.width() / 2.0 + side * (c.width() / 2.0 - 60), c.height() / 2.0 - 3, 20, pal::kGold);
}

// A framed screen the buttons stand on.
void paintScreen(Canvas& c, int) {
  const double m = 12;
  art::paintPanel(c, m, m, c.width() - 2 * m, c.height() - 2 * m - 4, pal::kPanelDark, 26);
  c.strokeRoundRect(m + 10, m + 10, c.width() - 2 * m - 20, c.height() - 2 * m - 24, 18, 3, pal::kPanelLight, 0.6);
  // Each stud sits 22 in from the panel's edges. The lower pair needs 4 more in its offset because
  // the panel is 4 shorter than the margins alone would make it.
  for (double x : {m + 22.0, c.width() - m - 22.0})
    for (double y : {m + 22.0, c.height() - m - 26.0}) c.fillCircle(x, y, 5, pal::kGrey, 0.8);
}

// The seed screen; its second look, while the game draws the seed, rolls three dice.
void paintSeedScreen(Canvas& c, int frame) {
  paintScreen(c, 0);
  // Frame 0 stops at the bare panel, leaving its middle free for the seed box.
  if (frame == 0) return;
  const double cy = c.height() / 2.0 - 2, s = 54;
  for (int i = 0; i < 3; ++i) {
    // On the 560-wide panel the dice are centred at 170, 240 and 310, leaning by -0.18, 0 and 0.18
    // radians.
    const double cx = c.width() / 2.0 - 70 + i * 70 - 40, tilt = (i - 1) * 0.18;
    std::vector<double> face;
    for (int k = 0; k < 4; ++k) {
      // The corners start at 45 degrees, so an untilted die stands square. A radius of 0.7 of s
      // makes the side come out close to s: for 54 it is 37.8 times 1.414, about 53.5.
      const double a = tilt + kPi / 4 + k * kPi / 2;
      face.push_back(cx + std::cos(a) * s * 0.7);
      face.push_back(cy + std::sin(a) * s * 0.7);
    }
    c.fillPolygon(face, pal::kPanelLight, 0.9);
    c.strokePolygon(face, 3, pal::kTextDim, 0.8);
    for (int p = 0; p <= i; ++p) {
      // Spreads i + 1 pips along the diagonal: one at 0, two at -0.25 and 0.25, three at -0.25, 0
      // and 0.25. The first die is handled apart because p / i would divide by zero.
      const double t = i == 0 ? 0 : (p / static_cast<double>(i) - 0.5) * 0.5;
      c.fillCircle(cx + t * s, cy + t * s, 5, kWhite, 0.9);
    }
  }
  art::paintOutlinedText(c, c.width() / 2.0 + 150, cy - 24, "?", 48, pal::kGold);
}

// A mode button, a tall card; the looks are selected, its hover, dimmed, dimmed hover and
// locked (grey, a padlock where the figure would stand).
void paintModeCard(Canvas& c, int frame, int face) {
  const double m = 14, w = c.width() - 2 * m, h = c.height() - 2 * m - 6;
  int colour = face;
  art::ButtonState st = art::ButtonState::Idle;
  // The cases follow ModeLook's values. Dimmed hover loses less colour and light than dimmed, so
  // the card answers the pointer without looking selected.
  switch (frame) {
    case 1:
      colour = art::lighten(face, 0.25);
      st = art::ButtonState::Hover;
      break;
    case 2:
      colour = art::darken(art::desaturate(face, 0.55), 0.3);
      break;
    case 3:
      colour = art::darken(art::desaturate(face, 0.45), 0.15);
      st = art::ButtonState::Hover;
      break;
    case 4:
      colour = pal::kGrey;
      st = art::ButtonState::Disabled;
      break;
    default:
      break;
  }
  art::paintButton(c, m, m, w, h, colour, st, 26);
  // The round window the figure stands in.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // Both window colours come from the card's final colour, so the window greys and brightens along
  // with it.
  c.fillCircle(cx, cy, w * 0.36, art::darken(colour, 0.35), 0.55);
  c.strokeCircle(cx, cy, w * 0.36, 4, art::lighten(colour, 0.4), 0.8);
  if (frame == 4) art::paintIcon(c, art::Icon::Lock, cx, cy, w * 0.42, pal::kInk);
  // The star marks the two selected looks only.
  if (frame == 0 || frame == 1)
    art::paintStar(c, c.width() - m - 24, m + 24, 14, pal::kGold);
}

// The ball's face: two eyes and a smile on a glossy disc.
void paintBall(Canvas& c, double cx, double cy, double r, int colour) {
  art::paintGlossyDisc(c, cx, cy, r, colour);
  // Every feature is measured in r, so one face serves both figures: r is 48 for the classic ball
  // and 45 for the custom one, each on a sprite 150 wide.
  const double eyeR = r * 0.2, eyeY = cy - r * 0.16;
  for (double side : {-1.0, 1.0}) {
    const double ex = cx + side * r * 0.34;
    c.fillCircle(ex, eyeY, eyeR, kWhite);
    c.strokeCircle(ex, eyeY, eyeR, r * 0.045, pal::kInk);
    c.fillCircle(ex + eyeR * 0.25, eyeY + eyeR * 0.2, eyeR * 0.5, pal::kInk);
    c.fillCircle(ex + eyeR * 0.05, eyeY - eyeR * 0.3, eyeR * 0.18, kWhite);
  }
  std::vector<double> mouth;
  for (int i = 0; i <= 16; ++i) {
    // t runs from -0.9 to 0.9. The cosine peaks in the middle, and since y grows downwards the
    // middle hangs lowest and the ends turn up into a smile.
    const double t = -0.9 + 1.8 * i / 16;
    mouth.push_back(cx + std::sin(t) * r * 0.34);
    mouth.push_back(cy + r * 0.24 + std::cos(t) * r * 0.12);
  }
  // The closing false leaves the line open; otherwise a stroke would join the two ends of the
  // mouth.
  c.strokePolygon(mouth, r * 0.07, pal::kInk, 1, false);
}

// Classic: the ball as it always is, with a little crown of stars.
void paintClassicFigure(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 + 8, r = c.width() * 0.32;
  paintBall(c, cx, cy, r, pal::kGreen);
  for (int i = -1; i <= 1; ++i)
    art::paintStar(c, cx + i * r * 0.55, cy - r - 10 + std::abs(i) * 8, 12, pal::kGold);
}

// Custom seed: a blue ball holding a die, the seed's digits floating by.
void paintCustomFigure(Canvas& c, int) {
  const double cx = c.width() / 2.0 - 8, cy = c.height() / 2.0 + 8, r = c.width() * 0.3;
  paintBall(c, cx, cy, r, pal::kBlue);
  const double dx = cx + r * 0.95, dy = cy + r * 0.55, s = r * 0.62;
  // Inside the layer, ox and oy shift the sprite's coordinates into the layer's own, so every
  // shape drawn there has to add them.
  art::layered(c, dx - s, dy - s, dx + s, dy + s, s * 2, art::Look{}, [&](Canvas& l, double ox, double oy) {
    l.fillRoundRect(dx - s * 0.5 + ox, dy - s * 0.5 + oy, s, s, s * 0.2, kWhite);
    for (double px : {-0.25, 0.25})
      for (double py : {-0.25, 0.25}) l.fillCircle(dx + px * s + ox, dy + py * s + oy, s * 0.09, pal::kInk);
  });
  // Fixed decoration; these digits do not follow the seed in the box.
  art::paintOutlinedText(c, cx - r * 0.9, cy - r - 4, "0", 24, pal::kCyan);
  art::paintOutlinedText(c, cx + r * 0.1, cy - r - 14, "7", 24, pal::kYellow);
  art::paintOutlinedText(c, cx + r * 1.0, cy - r + 2, "3", 24, pal::kPink);
}

void paintSeedBox(Canvas& c, int frame) {
  const double m = 10, w = c.width() - 2 * m, h = c.height() - 2 * m - 4;
  art::paintPanel(c, m, m, w, h, rgb(236, 234, 250), 16);
  // Frame 1 is the editing look: a warmer field, with a gold border 5 thick in place of the grey
  // one of 3.
  c.fillRoundRect(m + 8, m + 8, w - 16, h - 16, 10, frame == 1 ? rgb(255, 252, 220) : rgb(250, 250, 255));
  c.strokeRoundRect(m + 8, m + 8, w - 16, h - 16, 10, frame == 1 ? 5 : 3, frame == 1 ? pal::kGold : pal::kGrey);
}

// A die on a round button.
void paintJumble(Canvas& c, int frame) {
  const double m = 10;
  art::paintButton(c, m, m, c.width() - 2 * m, c.height() - 2 * m - 6, pal::kPurple, stateOf(frame), 18);
  // The face's centre depends on the button's state, so the die moves with the face when pressed.
  // It takes the same margin and height as paintButton above; with others the die would sit off
  // centre.
  const double cx = c.width() / 2.0, cy = art::buttonFaceCentreY(m, c.height() - 2 * m - 6, stateOf(frame));
  const double s = c.width() * 0.42;
  c.fillRoundRect(cx - s / 2, cy - s / 2, s, s, s * 0.2, kWhite);
  c.strokeRoundRect(cx - s / 2, cy - s / 2, s, s, s * 0.2, 3, pal::kInk);
  for (double p : {-0.25, 0.0, 0.25}) c.fillCircle(cx + p * s, cy + p * s, s * 0.09, pal::kInk);
}

void paintNext(Canvas& c, int frame) {
  const double m = 14, h = c.height() - 2 * m - 6;
  const art::ButtonState st = stateOf(frame);
  art::paintButton(c, m, m, c.width() - 2 * m, h, frame == 3 ? pal::kGrey : rgb(255, 214, 96), st, 24);
  // Measured from the right edge by the constant that GMBtn_Next::onDraw also uses to keep its
  // label clear of the arrow.
  const double cy = art::buttonFaceCentreY(m, h, st), tail = c.width() - kNextArrowTail;
  art::paintArrow(c, tail, cy, tail + 48, cy, 14, frame == 3 ? art::darken(pal::kGrey, 0.3) : pal::kOrange);
}

void paintChallenges(Canvas& c, int frame) {
  const double m = 14, h = c.height() - 2 * m - 6;
  const art::ButtonState st = stateOf(frame);
  art::paintButton(c, m, m, c.width() - 2 * m, h, frame == 3 ? pal::kGrey : rgb(255, 150, 170), st, 24);
  const double cy = art::buttonFaceCentreY(m, h, st);
  // The picture stands 44 in from the face's left edge, and GMBtn_Challenges draws its label 24
  // right of the middle to leave it room.
  if (frame == 3)
    art::paintIcon(c, art::Icon::Lock, m + 44, cy, 40, pal::kInk);
  else
    art::paintStar(c, m + 44, cy, 22, pal::kGold);
}

void paintBack(Canvas& c, int frame) {
  const double m = 12, h = c.height() - 2 * m - 6;
  const art::ButtonState st = stateOf(frame);
  art::paintButton(c, m, m, c.width() - 2 * m, h, pal::kRed, st, 22);
  const double cy = art::buttonFaceCentreY(m, h, st), cx = c.width() / 2.0;
  // The tail comes first and the tip second, so this arrow points left.
  art::paintArrow(c, cx + 26, cy, cx - 28, cy, 16, kWhite);
}

// A wheel that turns a twelfth of a tooth each frame beside a lamp that blinks.
constexpr int kMachineFrames = 12;
void paintMachine(Canvas& c, int frame) {
  const double cx = c.width() * 0.42, cy = c.height() * 0.52, r = c.width() * 0.3;
  // One tooth takes up an eighth of a turn, 45 degrees, so each frame adds 3.75. A thirteenth
  // frame would look like the first, which lets the loop run without a jump.
  const double turn = frame * (2 * kPi / 8) / kMachineFrames;
  std::vector<double> gear;
  for (int i = 0; i < 32; ++i) {
    // The whole-number division pairs the points: two on the outer radius, two on the inner, and
    // so on. The 32 points thus make 8 teeth, the number the turn above counts on.
    const double a = turn + i * 2 * kPi / 32, rr = (i / 2) % 2 == 0 ? r : r * 0.78;
    gear.push_back(cx + std::cos(a) * rr);
    gear.push_back(cy + std::sin(a) * rr);
  }
  art::layered(c, cx - r, cy - r, cx + r, cy + r, r * 2, art::Look{}, [&](Canvas& l, double ox, double oy) {
    // The outline is shifted in a copy, so gear keeps its sprite coordinates for any further run
    // of the lambda.
    std::vector<double> g = gear;
    for (std::size_t i = 0; i < g.size(); i += 2) {
      g[i] += ox;
      g[i + 1] += oy;
    }
    l.fillPolygon(g, pal::kGrey);
    l.fillCircle(cx + ox, cy + oy, r * 0.32, art::darken(pal::kGrey, 0.35));
  });
  // Lit for frames 0 to 5 and dark for 6 to 11.
  const bool lit = frame < kMachineFrames / 2;
  const double lx = c.width() * 0.82, ly = c.height() * 0.26;
  if (lit) art::paintGlow(c, lx, ly, 18, pal::kGreen, 0.8);
  art::paintGlossyDisc(c, lx, ly, 9, lit ? pal::kGreen : art::darken(pal::kGreen, 0.6));
}

}  // namespace

// The table is a function-local static: the sprites are defined on the first call, and later calls
// return the same table without defining them again.
const Sprites_& sprites() {
  static const Sprites_ s = [] {
    Sprites_ o;
    o.bg = defineSprite({.name = "spr_GameModeBG_L",
                         .width = 1920 / kBgScale,
                         .height = 1080 / kBgScale,
                         .speed = 0,
                         .group = kGroup},
                        paintBG);
    o.heading = defineSprite(centredSpriteDef("spr_GameModeTxt_L", 760, 130, 1, kGroup, 0), paintHeading);
    o.screenSeed = defineSprite(centredSpriteDef("spr_GMComponent4_L", 560, 190, 2, kGroup, 0), paintSeedScreen);
    o.screenModes = defineSprite(centredSpriteDef("spr_GMComponent5_L", 490, 400, 1, kGroup, 0), paintScreen);
    // The side screen reaches up from the challenges button to hold the classic description.
    SpriteDef side = centredSpriteDef("spr_GMComponent6_L", 410, 460, 1, kGroup, 0);
    // Of the 460 height, 340 now lies above the origin and 120 below, where a centred origin would
    // give 230 each way.
    side.yorigin = 340;
    o.screenSide = defineSprite(side, paintScreen);
    o.screenNext = defineSprite(centredSpriteDef("spr_GMComponent7_L", 380, 170, 1, kGroup, 0), paintScreen);
    // Five frames, one for each ModeLook. The lambda supplies the face colour, as a painter is
    // given only the canvas and the frame.
    o.classicBtn = defineSprite(button("spr_GMBtn_ModeClassic_L", 224, 330, 5, 14),
                                [](Canvas& c, int f) { paintModeCard(c, f, kClassicFace); });
    o.customBtn = defineSprite(button("spr_GMBtn_ModeCustom_L", 224, 330, 5, 14),
                               [](Canvas& c, int f) { paintModeCard(c, f, kCustomFace); });
    o.classicFigure = defineSprite(centredSpriteDef("spr_BtnGlorpClassic_L", 150, 150, 1, kGroup, 0), paintClassicFigure);
    o.customFigure = defineSprite(centredSpriteDef("spr_BtnGlorpCustom_L", 150, 150, 1, kGroup, 0), paintCustomFigure);
    o.seedBox = defineSprite(button("spr_SeedInputBox_L", 300, 96, 2, 10), paintSeedBox);
    // Three frames here and for the back button, which have no locked look; Next and Challenges
    // have a fourth for it.
    o.jumble = defineSprite(button("spr_JumbleSeedBtn_L", 100, 100, 3, 10), paintJumble);
    o.next = defineSprite(button("spr_GMBtn_Next_L", 320, 124, 4), paintNext);
    o.challenges = defineSprite(button("spr_GMBtn_Challenges_L", 340, 124, 4), paintChallenges);
    o.back = defineSprite(button("spr_GMBackBtn_L", 140, 112, 3), paintBack);
    // The 0.5 is the playing speed; the other centred sprites pass 0 and stand still.
    SpriteDef machine = centredSpriteDef("spr_GMComponent3_L", 100, 100, kMachineFrames, kGroup, 0.5);
    o.machine = defineSprite(machine, paintMachine);
    return o;
  }();
  return s;
}

// Each recipe is handed over as a lambda, so the synthesis can wait until the sound is first
// wanted.
GLORP_LAZY_SOUND(modeOneSound, "snd_GMModeOne", [] { return synth::chime(1.15); })
GLORP_LAZY_SOUND(modeTwoSound, "snd_GMModeTwo", [] { return synth::sparkle(0.9); })
GLORP_LAZY_SOUND(jumbleSound, "snd_GMJumbleSeed", [] { return synth::bounce(1.5); })
GLORP_LAZY_SOUND(challengesSound, "snd_GMChallenges", [] { return synth::fanfare(1); })

}  // namespace glorp::mode_art
