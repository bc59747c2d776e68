/*
 * Paints the pause and end-of-run art in code and synthesises the sounds that go with it. The
 * painters draw from the canvas size and the frame number; sprites() binds them to names, sizes
 * and frame counts once and returns the same table afterwards. kDefined at the end calls it during
 * static initialisation, while themes and sounds are defined on first request. Several sprites
 * share a painter through small lambdas that fix its colour or variant, so a change to one painter
 * shows in all its users.
 */
#include "presentation/end_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/song.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "presentation/hud.h"

namespace glorp::end_art {

namespace {

namespace pal = art::pal;
constexpr const char* kGroup = "TxGrp_General";
constexpr double kPi = 3.14159265358979323846;

SpriteId add(const char* name, int w, int h, int frames, std::function<void(Canvas&, int)> paint,
             double speed = 0, MaskKind mask = MaskKind::Rect) {
  return defineSprite(centredSpriteDef(name, w, h, frames, kGroup, speed, mask), std::move(paint));
}

// A round button with the two bars of a pause sign; open, it glows gold.
void paintPauseBtn(Canvas& c, int frame) {
  // At 104 pixels the face is 84 wide with a radius of 42, which makes the button a circle. Frame
  // 1 only lightens the face; frame 2 also presses it and turns the bars dark.
  const double m = 10, s = c.width() - 2 * m;
  const int face = frame == 2 ? pal::kGold : frame == 1 ? pal::kPanelLight : pal::kPanel;
  art::paintButton(c, m, m, s, s, face, frame == 2 ? art::ButtonState::Pressed : art::ButtonState::Idle,
                   s / 2);
  // The icon's centre is asked for with the same state the button was painted in, so that the bars
  // stay on the face when it is pressed.
  const double cy =
      art::buttonFaceCentreY(m, s, frame == 2 ? art::ButtonState::Pressed : art::ButtonState::Idle);
  art::paintIcon(c, art::Icon::Pause, c.width() / 2.0, cy, s * 0.5, frame == 2 ? pal::kInk : kWhite);
}

void paintMainPanel(Canvas& c, int) {
  const double m = 16, w = c.width() - 2 * m, h = c.height() - 2 * m;
  art::paintPanel(c, m, m, w, h, pal::kPanel, 28);
  c.fillRoundRect(m + 20, m + 20, w - 40, h - 48, 18, pal::kPanelDark, 0.6);
  // A row of peg dots along the top and bottom edges.
  for (double x = m + 46; x < m + w - 30; x += 44) {
    c.fillCircle(x, m + 10, 6, pal::kGold);
    c.fillCircle(x, m + h - 14, 6, pal::kGold);
  }
  c.strokeRoundRect(m + 20, m + 20, w - 40, h - 48, 18, 3, pal::kInk, 0.6);
}

void paintBox(Canvas& c, int colour) {
  const double m = 12;
  art::paintPanel(c, m, m, c.width() - 2 * m, c.height() - 2 * m, colour, 22);
  // The inlay covers most of the lower half. On the 124 high seed box it runs from 56 to 102,
  // inside a panel that ends at 112.
  c.fillRoundRect(m + 18, c.height() / 2.0 - 6, c.width() - 2 * m - 36, c.height() / 2.0 - 16, 12, pal::kInk,
                  0.45);
}

// A speech bubble with its tail to the lower left.
void paintBubble(Canvas& c, int) {
  // The 24 pixels below the body are kept for the tail. At a height of 190 the body ends at 156
  // and the tail reaches 178; it starts 2 pixels inside the body so that no gap shows.
  const double m = 10, w = c.width() - 2 * m, h = c.height() - 2 * m - 24;
  art::Look look;
  art::layered(c, m, m, m + w, m + h + 24, h, look, [&](Canvas& L, double dx, double dy) {
    L.fillRoundRect(m + dx, m + dy, w, h, 26, kWhite);
    L.fillPolygon({m + 40 + dx, m + h - 2 + dy, m + 90 + dx, m + h - 2 + dy, m + 30 + dx, m + h + 22 + dy},
                  kWhite);
  });
  c.strokeRoundRect(m + 8, m + 8, w - 16, h - 16, 20, 3, pal::kRed, 0.8);
}

// The sun: a hot disc with a face of worry and a ring of rays that turns with the frame.
void paintSun(Canvas& c, int frame) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.3;
  art::paintGlow(c, cx, cy, r * 1.6, pal::kOrange, 0.55);
  const double turn = frame * (360.0 / 12 / kSunFrames);
  for (int i = 0; i < 12; ++i) {
    const double a = (turn + i * 30) * kPi / 180, a1 = a - 0.13, a2 = a + 0.13;
    // The rays start at 0.92 of the radius, so the disc painted afterwards hides their bases. On a
    // 400 canvas r is 120 and the tips reach 192 or 174, inside the half width of 200.
    const double r0 = r * 0.92, r1 = r * (i % 2 ? 1.45 : 1.6);
    c.fillPolygon({cx + std::cos(a1) * r0, cy + std::sin(a1) * r0, cx + std::cos(a) * r1,
                   cy + std::sin(a) * r1, cx + std::cos(a2) * r0, cy + std::sin(a2) * r0},
                  i % 2 ? pal::kOrange : pal::kYellow);
  }
  art::paintGlossyDisc(c, cx, cy, r, pal::kYellow);
  c.fillCircleRadial(cx, cy + r * 0.1, r * 0.8, pal::kYellow, pal::kOrange, 0.5);
  // Worried eyes and a wobbling mouth.
  const double ey = cy - r * 0.15, ex = r * 0.33;
  for (double s : {-1.0, 1.0}) {
    c.fillEllipse(cx + s * ex, ey, r * 0.12, r * 0.17, kWhite);
    c.fillCircle(cx + s * ex, ey + r * 0.04, r * 0.07, pal::kInk);
    c.line(cx + s * (ex - r * 0.15), ey - r * 0.3 + (s > 0 ? r * 0.08 : 0), cx + s * (ex + r * 0.12),
           ey - r * 0.3 + (s > 0 ? 0 : r * 0.08), 6, pal::kInk);
  }
  std::vector<double> mouth;
  // Nine points trace one and a half sine waves. The frame is added as a phase in radians, so the
  // curve shifts from frame to frame; with r at 120 it swings 6 pixels either way.
  for (int i = 0; i <= 8; ++i) {
    const double t = i / 8.0;
    mouth.push_back(cx - r * 0.35 + t * r * 0.7);
    mouth.push_back(cy + r * 0.42 + std::sin(t * kPi * 3 + frame) * r * 0.05);
  }
  c.strokePolygon(mouth, 7, pal::kInk, 1, false);
}

// A ribbon banner with folded ends, in `colour`; stars along it for the victory one.
void paintBanner(Canvas& c, int colour, bool stars) {
  const double w = c.width(), h = c.height(), m = 14, band = h * 0.62, top = (h - band) / 2;
  art::Look look;
  art::layered(c, m, m, w - m, h - m, h, look, [&](Canvas& L, double dx, double dy) {
    // Tails behind the band.
    L.fillPolygon({m + dx, top + 30 + dy, m + 110 + dx, top + 30 + dy, m + 110 + dx, top + band + 30 + dy,
                   m + dx, top + band + 30 + dy, m + 40 + dx, top + band / 2 + 30 + dy},
                  art::darken(colour, 0.35));
    L.fillPolygon(
        {w - m + dx, top + 30 + dy, w - m - 110 + dx, top + 30 + dy, w - m - 110 + dx, top + band + 30 + dy,
         w - m + dx, top + band + 30 + dy, w - m - 40 + dx, top + band / 2 + 30 + dy},
        art::darken(colour, 0.35));
    // The band is drawn after the tails. It starts 70 pixels in from the margin and they reach
    // 110, so they overlap by 40, and the lowest 30 pixels of the tails show beneath it like a
    // fold.
    L.fillRoundRectVertical(m + 70 + dx, top + dy, w - 2 * m - 140, band, 16, art::lighten(colour, 0.2),
                            art::darken(colour, 0.15));
  });
  c.fillRoundRect(m + 86, top + 10, w - 2 * m - 172, band * 0.22, 10, kWhite, 0.25);
  if (stars)
    for (int i = 0; i < 5; ++i) {
      const double sx = w / 2 + (i - 2) * (w * 0.17), sy = i % 2 ? m + 18 : h - m - 18;
      art::paintStar(c, sx, sy, 22, pal::kGold);
    }
}

void paintHSBox(Canvas& c, bool best, bool challenge) {
  // Challenge picks the pair of colours and best picks within it; the stars depend on best alone.
  const int colour =
      challenge ? (best ? pal::kPink : art::darken(pal::kRed, 0.3)) : (best ? pal::kGold : pal::kPanel);
  const double m = 12;
  art::paintPanel(c, m, m, c.width() - 2 * m, c.height() - 2 * m, colour, 26);
  c.fillRoundRect(m + 14, m + 14, c.width() - 2 * m - 28, c.height() - 2 * m - 28, 18, pal::kInk, 0.35);
  if (best) {
    art::paintStar(c, m + 34, c.height() / 2.0, 22, pal::kYellow);
    art::paintStar(c, c.width() - m - 34, c.height() / 2.0, 22, pal::kYellow);
  }
}

void paintEndButton(Canvas& c, int frame, int colour) {
  const double m = kEndButtonMargin;
  art::paintButton(c, m, m, c.width() - 2 * m, c.height() - 2 * m,
                   frame == 1 ? art::darken(colour, 0.25) : colour,
                   frame == 1 ? art::ButtonState::Hover : art::ButtonState::Idle, 20);
}

// The continuation buttons: the same raised face, with an emblem at each end (a loop for
// endless play, a crown for prestige) so the two read apart from the other end buttons.
void paintLoop(Canvas& c, double cx, double cy, double r, int colour) {
  // Each ring is offset by its own radius, so the two meet at the centre as a figure of eight. The
  // wider ink stroke goes under the coloured one and leaves a rim of 0.06 r on both sides of it.
  for (int side = -1; side <= 1; side += 2) {
    c.strokeCircle(cx + side * r * 0.55, cy, r * 0.55, r * 0.28, pal::kInk);
    c.strokeCircle(cx + side * r * 0.55, cy, r * 0.55, r * 0.16, colour);
  }
}
void paintCrown(Canvas& c, double cx, double cy, double r, int colour) {
  const std::vector<double> pts = {cx - r, cy + r * 0.6, cx - r, cy - r * 0.5, cx - r * 0.5, cy,
                                   cx, cy - r * 0.8, cx + r * 0.5, cy, cx + r, cy - r * 0.5,
                                   cx + r, cy + r * 0.6};
  c.fillPolygon(pts, pal::kInk);
  std::vector<double> inner;
  // The list holds x and y in turn, hence the step of two. Pulling each point towards the centre
  // leaves an ink border: with r at 11, a base corner 11 pixels out moves to 8.58.
  for (std::size_t i = 0; i < pts.size(); i += 2) {
    inner.push_back(cx + (pts[i] - cx) * 0.78);
    inner.push_back(cy + (pts[i + 1] - cy) * 0.78);
  }
  c.fillPolygon(inner, colour);
}
void paintContinueButton(Canvas& c, int frame, int colour, bool prestige) {
  paintEndButton(c, frame, colour);
  const double m = kEndButtonMargin, cy = art::buttonFaceCentreY(m, c.height() - 2 * m,
                                                   frame == 1 ? art::ButtonState::Hover : art::ButtonState::Idle);
  const int mark = art::mix(colour, kWhite, 0.55);
  for (double cx : {m + 20.0, c.width() - m - 20.0}) {
    if (prestige)
      paintCrown(c, cx, cy, 11, art::mix(pal::kGold, kWhite, 0.2));
    else
      paintLoop(c, cx, cy, 12, mark);
  }
}

// The star counter's plate: a dark panel with a gold rim; the star and the total go on it.
// Slim, so the statistics under it on the win screen still read.
void paintStarPlate(Canvas& c, int) {
  const double m = 8, w = c.width() - 2 * m, h = c.height() - 2 * m;
  // At 160 by 52 the panel is 144 by 36 and the pale yellow face on it 136 by 24. Radii of half
  // the height, 18 and 12, give both round ends.
  art::paintPanel(c, m, m, w, h, pal::kGoldDark, h / 2);
  c.fillRoundRect(m + 4, m + 4, w - 8, h - 12, (h - 12) / 2, art::lighten(pal::kYellow, 0.55));
  c.strokeRoundRect(m + 4, m + 4, w - 8, h - 12, (h - 12) / 2, 2, pal::kGoldDark, 0.8);
}

// A red plate whose face fills left to right with the hold.
void paintEndRun(Canvas& c, int frame, bool active) {
  const double m = 10, w = c.width() - 2 * m, h = c.height() - 2 * m;
  art::paintButton(c, m, m, w, h, active ? pal::kRed : art::darken(pal::kRed, 0.3), art::ButtonState::Idle,
                   18);
  if (active && frame > 0) {
    // Frame 0 has no fill, so the divisor is the frame count less one and the last frame is
    // exactly full. At 220 pixels w is 200 and the bar grows to 184.
    const double fill = (w - 16) * frame / (kEndRunFrames - 1.0);
    c.fillRoundRect(m + 8, m + 8, fill, h - 24, 12, pal::kYellow, 0.55);
  }
}

// The win overlay: frame 0 is empty; frame 1 washes the field in a warm, starry glow. It
// covers the board's panel, frame and walls: rounded at the top as the panel is, square at
// the bottom, where the kill zone's strip spans the panel's whole width.
void paintWinPlayspace(Canvas& c, int frame) {
  if (frame == 0) return;
  const double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, h, art::mix(pal::kBoardDeep, pal::kPurple, 0.35),
                     art::mix(pal::kBoard, pal::kGold, 0.25));
  for (int i = 0; i < 40; ++i) {
    // Fixed scatter: the picture is the same every time it is painted.
    const double sx = std::fmod(i * 137.5, w), sy = std::fmod(i * 91.3 + i * i * 7.0, h);
    art::paintStar(c, sx, sy, 4 + (i % 4) * 2, i % 3 ? pal::kYellow : kWhite, 4, 0.4,
                   art::Look{pal::kInk, 0, false, 0});
  }
  // The rounded rectangle alone would cut all four corners; the plain one over the lower half
  // fills the bottom two back in. Masking comes last so that it trims the stars as well as the
  // wash.
  Canvas corners(c.width(), c.height());
  corners.fillRoundRect(0, 0, w, h, hud_art::kPanelRadius, kWhite);
  corners.fillRect(0, h / 2, w, h / 2, kWhite);
  c.maskBy(corners);
}

// ---- sounds ----

synth::Song gameOverSong() {
  // Each track has four strings of sixteen steps, matching the four bars. The pad holds A minor,
  // F, D minor and E major, and the bell plays only notes of the chord in the same place, so a new
  // chord needs both tracks changed.
  synth::Song s;
  s.bpm = 70;
  s.bars = 4;
  synth::Track pad{synth::Instrument::pad(),
                   {"A2+C3+E3 - - - - - - - - - - - - - - -", "F2+A2+C3 - - - - - - - - - - - - - - -",
                    "D2+F2+A2 - - - - - - - - - - - - - - -", "E2+G#2+B2 - - - - - - - - - - - - - - -"}};
  pad.inst.gain = 0.2;
  synth::Track bell{synth::Instrument::bell(),
                    {"E4 . . . C4 . . . A3 . . . . . . .", "F4 . . . C4 . . . A3 . . . . . . .",
                     "D4 . . . A3 . . . F3 . . . . . . .", "E4 . . . B3 . . . G#3 . . . E3 . . ."}};
  bell.inst.gain = 0.22;
  s.tracks = {pad, bell};
  s.peak = 0.6;
  return s;
}

synth::Song gameWinSong() {
  // The lead has sixteen steps to a string, the bass and pad eight. All three follow the chords C,
  // F, G and C, so their strings must change together.
  synth::Song s;
  s.bpm = 128;
  s.bars = 4;
  synth::Track lead{synth::Instrument::lead(),
                    {"C5 . E5 . G5 - - . E5 . G5 . C6 - - -", "A4 . C5 . F5 - - . C5 . F5 . A5 - - -",
                     "G4 . B4 . D5 - - . B4 . D5 . G5 - - -", "C5 . G4 . E5 . G5 . C6 - - - - - - -"}};
  lead.inst.gain = 0.2;
  synth::Track bass{
      synth::Instrument::bass(),
      {"C3 . C3 . G2 . C3 .", "F2 . F2 . C3 . F2 .", "G2 . G2 . D3 . G2 .", "C3 . G2 . C3 - - -"}};
  bass.inst.gain = 0.3;
  synth::Track pad{synth::Instrument::pad(),
                   {"C4+E4+G4 - - - - - - -", "F4+A4+C5 - - - - - - -", "G4+B4+D5 - - - - - - -",
                    "C4+E4+G4 - - - - - - -"}};
  pad.inst.gain = 0.1;
  s.tracks = {lead, bass, pad};
  s.drums = {"k.h.s.h.k.h.s.hh", "k.h.s.h.kkh.s.cc"};
  s.drumGain = 0.3;
  return s;
}

Pcm sunRumbleSound() { return synth::rumble(1.6); }

Pcm fireworkSound() {
  using namespace synth;
  Buffer b;
  Tone boom;
  boom.wave = Wave::Noise;
  boom.held = 0.2;
  boom.env = {0.002, 0.25, 0.2, 0.4};
  boom.gain = 0.7;
  boom.filter = {Filter::Type::LowPass, 3000, 400, 0.9};
  // The synth types of the arguments bring synth::add into the lookup; by name alone the sprite
  // helper of this namespace would hide it.
  add(b, boom, 0);
  for (int i = 0; i < 5; ++i) {
    Tone crackle;
    crackle.wave = Wave::Noise;
    crackle.held = 0.025;
    crackle.env = {0.001, 0.03, 0.1, 0.04};
    crackle.gain = 0.35;
    // Seeds 41 to 45 set the crackles' noise apart. They start at 0.18 seconds and then every
    // 0.06, the last at 0.42.
    crackle.seed = 41u + static_cast<std::uint32_t>(i);
    crackle.filter = {Filter::Type::HighPass, 3500, 0, 0.7};
    add(b, crackle, 0.18 + 0.06 * i);
  }
  // The level is set after the mix because overlapping tones add up; scaling each tone alone would
  // not bound their sum.
  normalize(b, 0.75);
  return toPcm(b);
}

}  // namespace

const Sprites_& sprites() {
  // As a function static the table is built on first use, so a caller that runs before kDefined is
  // initialised still gets it whole, and no sprite is defined twice.
  static const Sprites_ s = [] {
    Sprites_ o{};
    o.pauseBtn = add("spr_PauseBtn", 104, 104, 3, paintPauseBtn, 0, MaskKind::Circle);
    o.mainPanel = add("spr_PauseMenu1", 460, 540, 1, paintMainPanel);
    {
      // Low and raised a little on its point, so it ends above the HUD's round box.
      SpriteDef d = centredSpriteDef("spr_PauseMenuSeed", 340, 124, 1, kGroup);
      // A height of 124 centres at 62; with the origin at 73 the box reaches 73 pixels above its
      // point and 51 below.
      d.yorigin += 11;
      o.seedBox = defineSprite(std::move(d), [](Canvas& c, int) { paintBox(c, pal::kPanelLight); });
    }
    o.challengeBox =
        add("spr_PauseMenuSeed_UP", 440, 220, 1, [](Canvas& c, int) { paintBox(c, pal::kPanel); });
    o.errBubble = add("spr_ShopErr_UP", 440, 190, 1, paintBubble);
    o.sun = add("spr_Sun", 400, 400, kSunFrames, paintSun, 1, MaskKind::Circle);
    o.gameOverTitle = add("spr_GameOverTitle", 860, 200, 1,
                          [](Canvas& c, int) { paintBanner(c, art::darken(pal::kRed, 0.1), false); });
    o.victoryTitle =
        add("spr_VictoryTxt", 980, 240, 1, [](Canvas& c, int) { paintBanner(c, pal::kPurple, true); });
    o.newHS = add("spr_NewHSBox", 620, 140, 1, [](Canvas& c, int) { paintHSBox(c, true, false); });
    o.oldHS = add("spr_OldHSBox", 620, 140, 1, [](Canvas& c, int) { paintHSBox(c, false, false); });
    o.newHSCh = add("spr_NewHSBoxCh", 620, 140, 1, [](Canvas& c, int) { paintHSBox(c, true, true); });
    o.oldHSCh = add("spr_OldHSBoxCh", 620, 140, 1, [](Canvas& c, int) { paintHSBox(c, false, true); });
    o.star =
        add("spr_StarAnim", 72, 72, 1, [](Canvas& c, int) { art::paintStar(c, 36, 36, 28, pal::kGold); });
    o.newGameBtn = add("spr_GONewGameBtn", 200, 96, 2,
                       [](Canvas& c, int f) { paintEndButton(c, f, art::lighten(pal::kGreen, 0.35)); });
    o.mainMenuBtn = add("spr_GOQ2MBtn", 200, 96, 2,
                        [](Canvas& c, int f) { paintEndButton(c, f, art::lighten(pal::kRed, 0.45)); });
    o.endlessBtn = add("spr_EndlessModeBtn", 200, 96, 2, [](Canvas& c, int f) {
      paintContinueButton(c, f, art::lighten(pal::kCyan, 0.35), false);
    });
    o.prestigeBtn = add("spr_PrestigeModeBtn", 200, 96, 2, [](Canvas& c, int f) {
      paintContinueButton(c, f, art::lighten(pal::kPink, 0.35), true);
    });
    o.starPlate = add("spr_StarCounterInGame", 160, 52, 1, paintStarPlate);
    o.endRunIdle = add("spr_EndGameBtn", 220, 84, 1, [](Canvas& c, int f) { paintEndRun(c, f, false); });
    // The frame count must stay the constant that paintEndRun divides by, or the bar would stop
    // short or run past the face.
    o.endRunActive = add("spr_EndGameBtnActive", 220, 84, kEndRunFrames,
                         [](Canvas& c, int f) { paintEndRun(c, f, true); });
    // Both overlays share one painter, which reads its height from the canvas. They do not go
    // through centredSpriteDef, so their origin is SpriteDef's default.
    auto winOverlay = [](const char* name, int height) {
      return defineSprite({.name = name, .width = hud_art::kPanelW, .height = height, .frames = 2, .group = kGroup},
                          paintWinPlayspace);
    };
    o.winPlayspace = winOverlay("spr_WinPlayspace", hud_art::kPanelH);
    o.winPlayspaceRaised = winOverlay("spr_WinPlayspaceRaised", hud_art::kRaisedPanelH);
    return o;
  }();
  return s;
}

SoundId gameOverTheme() {
  // The song is composed inside the static's initialiser, so that work is done once, on the first
  // request.
  static const SoundId s = synth::defineTheme("snd_GameOverTheme", gameOverSong());
  return s;
}
SoundId gameWinTheme() {
  static const SoundId s = synth::defineTheme("snd_GameWinTheme", gameWinSong());
  return s;
}
SoundId sunRumble() {
  static const SoundId s = synth::defineSound("snd_SunExplode1", AudioGroup::Sfx, sunRumbleSound);
  return s;
}
SoundId sunExplode() {
  static const SoundId s =
      synth::defineSound("snd_SunExplode2", AudioGroup::Sfx, [] { return synth::explosion(2.2); });
  return s;
}
SoundId fireworkPop() {
  static const SoundId s = synth::defineSound("snd_FireworkExplode", AudioGroup::Sfx, fireworkSound);
  return s;
}
SoundId starCoin() {
  static const SoundId s =
      synth::defineSound("snd_StarCoin", AudioGroup::Sfx, [] { return synth::coin(1.25); });
  return s;
}
SoundId refusal() {
  static const SoundId s =
      synth::defineSound("snd_PauseRefuse", AudioGroup::Sfx, [] { return synth::buzz(1); });
  return s;
}
SoundId glorpTalk() {
  // The title defines the ball's voice; a board room reached first still needs one.
  if (SoundId s = Audio::find("snd_GlorpTalk"); s != kNoSound) return s;
  // Reached only when the lookup above finds nothing, so a voice that is already defined wins and
  // is not defined again here.
  static const SoundId s =
      synth::defineSound("snd_GlorpTalk", AudioGroup::Sfx, [] { return synth::quack(1.6); });
  return s;
}

namespace {
// Defined up front so the art is in its group before the group is requested.
[[maybe_unused]] const bool kDefined = (sprites(), true);
}  // namespace

}  // namespace glorp::end_art
