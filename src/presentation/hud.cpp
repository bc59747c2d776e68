#include "presentation/hud.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/board_room.h"
#include "board/launcher.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/number_format.h"
#include "core/text_helpers.h"
#include "fx/particles_fx.h"
#include "item_effects/statuses.h"
#include "items/item_mgmt.h"
#include "modes/supervisors.h"
#include "meta/tutorial.h"
#include "modes/sv_hunter.h"
#include "perks/perk_mgmt.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"
#include "presentation/banners.h"
#include "presentation/host.h"
#include "shell/screen_adapter.h"

namespace glorp {

namespace {

// Where the pieces stand, in design coordinates.
constexpr double kBarX = 1362, kBarY = 780;
constexpr double kSparkLeft = 1315, kSparkRight = 1400, kSparkY = 963;
constexpr double kBoxX = 1377, kBoxY = 387;
using hud_art::kFieldPad, hud_art::kPanelL, hud_art::kPanelT, hud_art::kPanelB;
using hud_art::kPanelW, hud_art::kPanelH, hud_art::kPanelRadius, hud_art::kRaisedPanelH;

constexpr int kBarW = 120, kBarH = 400, kTubeW = 84, kTubeTop = 20, kTubeBottom = 383;
constexpr int kBoxW = 172, kBoxH = 150;
// The widest numbers that stay on the box's face (8 px in from each side of the picture,
// centred 3 px right of the box): the goal leaves room for the target mark left of it, so
// that the mark starts no further left than the widest score (a shop's frame covers the
// box's left edge).
constexpr double kBoxScoreMaxW = 140, kBoxGoalMaxW = 86;
// The round line keeps to the same face; longer words and high rounds shrink.
constexpr double kBoxRoundMaxW = 140;
// The seed caption keeps right of the board's frame and the venues' panels.
constexpr double kSeedLeftLimit = 1310;
// The restock multiplier stays within the bar's tube.
constexpr double kMultiplierMaxW = kTubeW - 10;

// ---- art ----

// A glass tube in white and greys so the tint shows; frame i of the filling shows i / 24
// of the tube from the bottom, frame i of the back the rest above it.
void paintBar(Canvas& c, int frame, bool filling) {
  using namespace art;
  const double x = (kBarW - kTubeW) / 2.0, h = kTubeBottom - kTubeTop;
  // Frame 12 gives a level of 181.5 of the tube's 363 units; frame 24 brings the filling exactly
  // up to kTubeTop.
  const double level = h * frame / 24.0;
  const double fillTop = kTubeBottom - level;
  if (filling) {
    if (frame <= 0) return;
    // The corner radius shrinks with a low level, since 18 would be more than half the height:
    // frame 1 is about 15 high and gets a radius near 7.6.
    c.fillRoundRectVertical(x + 6, fillTop, kTubeW - 12, level, std::min(18.0, level / 2), kWhite,
                            rgb(200, 200, 200));
    // The highlight is 8 shorter than the filling, so its height is held at zero for very low
    // levels.
    c.fillRoundRect(x + 14, fillTop + 4, 12, std::max(0.0, level - 8), 6, kWhite, 0.6);
    c.line(x + 8, fillTop, x + kTubeW - 8, fillTop, 3, kWhite);
  } else {
    // The back paints the whole tube whatever the frame; the filling drawn over it afterwards
    // covers the lower part.
    c.fillRoundRect(x, kTubeTop, kTubeW, h, 24, rgb(90, 90, 100));
    for (int i = 1; i < 5; ++i) {
      const double ty = kTubeBottom - h * i / 5.0;
      c.line(x + 8, ty, x + 26, ty, 3, rgb(150, 150, 160));
    }
    c.strokeRoundRect(x, kTubeTop, kTubeW, h, 24, 6, pal::kInk);
  }
}

void paintBox(Canvas& c, int frame) {
  using namespace art;
  // The frame order is the state order of drawBarAndBox: 0 between shots, 1 during a shot below
  // the goal, 2 with the goal met.
  static constexpr int kFace[3] = {pal::kPanel, rgb(226, 230, 255), rgb(255, 236, 140)};
  Look look;
  paintPanel(c, 8, 8, kBoxW - 16, kBoxH - 22, kFace[frame], 20, look);
}

void paintBoxFlash(Canvas& c, int frame) {
  // Frame 0 stays blank; the HUD draws frame 1 and fades it by alpha.
  if (frame == 1) c.fillRoundRect(8, 8, kBoxW - 16, kBoxH - 22, 20, art::pal::kPink);
}

void paintTarget(Canvas& c, int) {
  using namespace art;
  c.fillCircle(14, 14, 12, pal::kRed);
  c.fillCircle(14, 14, 8, kWhite);
  c.fillCircle(14, 14, 4, pal::kRed);
  c.strokeCircle(14, 14, 12, 2.5, pal::kInk);
}

// A rail of turning gears above the slots.
constexpr int kGearsW = 720, kGearsH = 72, kGearFrames = 8;
void paintGears(Canvas& c, int frame) {
  using namespace art;
  c.fillRoundRect(20, 30, kGearsW - 40, 14, 7, pal::kPanelDark);
  c.strokeRoundRect(20, 30, kGearsW - 40, 14, 7, 3, pal::kInk);
  // Ten teeth repeat every 36 degrees, so each of the eight frames turns a large gear by 4.5
  // degrees and the next round starts on an identical pose.
  const double turn = 360.0 / 10 * frame / kGearFrames;
  for (int i = 0; i < 9; ++i) {
    const double gx = 60 + i * 75.0, gy = 37, r = i % 2 ? 20 : 27;
    // Neighbours turn opposite ways, and a gear of radius 20 turns 27/20 as fast as one of 27, so
    // the rims move at the same speed where they meet.
    const double rot = (i % 2 ? -turn : turn) * (27 / r);
    std::vector<double> teeth = starPoints(gx, gy, r + 6, r / (r + 6), 10, rot);
    c.fillPolygon(teeth, i % 2 ? pal::kPanelLight : pal::kGrey);
    c.strokePolygon(teeth, 3, pal::kInk);
    c.fillCircle(gx, gy, r * 0.4, pal::kPanelDark);
    c.strokeCircle(gx, gy, r * 0.4, 2.5, pal::kInk);
  }
}

void paintDivider(Canvas& c, int) {
  c.fillRoundRect(2, 2, 8, 66, 4, art::pal::kPanelLight);
  c.strokeRoundRect(2, 2, 8, 66, 4, 2, art::pal::kInk);
}

// Frames 1 and 3 are a challenge's red field; frames 2 and 3 have the lattice of a board
// raised by the hunter, so its pegs still sit where the lines cross. A canvas taller than
// the panel is the raised board's: its extra height is above the field.
void paintPanel(Canvas& c, int frame) {
  using namespace art;
  const bool challenge = frame % 2 == 1;
  const double raise = frame >= 2 ? kHunterRaise : 0;
  const double w = c.width(), h = c.height(), above = h - kPanelH;
  const int deep = challenge ? mix(pal::kBoardDeep, pal::kRed, 0.18) : pal::kBoardDeep;
  const int board = challenge ? mix(pal::kBoard, pal::kRed, 0.22) : pal::kBoard;
  c.fillRoundRectVertical(0, 0, w, h, kPanelRadius, board, deep);
  for (double gx = kFieldPad + 55; gx < w - kFieldPad; gx += 110)
    c.line(gx, kFieldPad, gx, h - 20, 2, lighten(board, 0.06));
  for (double gy = above + kFieldPad + 70 - raise; gy < h - 20; gy += 110)
    c.line(kFieldPad, gy, w - kFieldPad, gy, 2, lighten(board, 0.06));
}

// The frame's glow round the walls: dim between shots, bright while one runs. It fills its
// canvas, the panel's size or the raised panel's.
void paintFrame(Canvas& c, bool active) {
  using namespace art;
  const int col = active ? pal::kCyan : pal::kPanelLight;
  const double alpha = active ? 0.9 : 0.45;
  const double w = c.width(), h = c.height();
  for (int i = 0; i < 4; ++i)
    c.strokeRoundRect(6 + i * 3, 6 + i * 3, w - 12 - i * 6, h - 12 - i * 6, kPanelRadius, 4, col,
                      alpha * (0.35 + 0.2 * i));
  // A row of lamps along the top.
  for (double lx = 60; lx < w - 40; lx += 70) {
    c.fillCircle(lx, 14, 6, active ? pal::kYellow : pal::kPanelDark);
    c.strokeCircle(lx, 14, 6, 2, pal::kInk);
  }
}

// Two pipes climbing the panel's left side; while a shot runs, glowing slime in them.
constexpr int kPipesW = 64, kPipesH = 460;
void paintPipes(Canvas& c, int frame) {
  using namespace art;
  const bool lit = frame == 1;
  for (int p = 0; p < 2; ++p) {
    // The second pipe stands 26 to the right and starts 90 lower; both end 6 above the sprite's
    // bottom, so their lengths are 424 and 334.
    const double px = 10 + p * 26, top = 30 + p * 90;
    c.fillRoundRect(px, top, 16, kPipesH - top - 6, 8, pal::kPanelDark);
    c.strokeRoundRect(px, top, 16, kPipesH - top - 6, 8, 2.5, pal::kInk);
    if (lit) c.fillRoundRect(px + 4, top + 4, 8, kPipesH - top - 14, 4, pal::kCyan, 0.85);
    // Rings where the pipe's lengths join.
    for (double ry = top + 40; ry < kPipesH - 30; ry += 90) {
      c.fillRoundRect(px - 3, ry, 22, 10, 4, pal::kPanelLight);
      c.strokeRoundRect(px - 3, ry, 22, 10, 4, 2, pal::kInk);
    }
    c.fillCircle(px + 8, top, 9, lit ? pal::kYellow : pal::kPanelLight);
    c.strokeCircle(px + 8, top, 9, 2.5, pal::kInk);
  }
}

constexpr int kWarnW = 560, kWarnH = 130;
void paintWarning(Canvas& c, int) {
  using namespace art;
  Look look;
  look.outlineWidth = 6;
  // The call with a colour and a look is the art kit's panel painter, not the two-argument board
  // painter above.
  paintPanel(c, 14, 14, kWarnW - 28, kWarnH - 30, pal::kRed, 26, look);
  // Caution stripes at both ends.
  for (int side = 0; side < 2; ++side) {
    // The stripe groups start at 30 and 470. Each group spans 70 units, as the third stripe begins
    // 40 in and leans out to 30 more, so the right one ends at 540, inside the plate's edge at
    // 546.
    const double x0 = side == 0 ? 30 : kWarnW - 90;
    for (int i = 0; i < 3; ++i)
      c.fillPolygon({x0 + i * 20, 96, x0 + i * 20 + 10, 96, x0 + i * 20 + 30, 26, x0 + i * 20 + 20, 26},
                    pal::kYellow, 0.9);
  }
}

SpriteId sprite(const char* name, int w, int h, int frames, double xo, double yo,
                std::function<void(Canvas&, int)> paint, double speed = 0) {
  // A sprite already registered under the name wins, and the size, origin and painter passed here
  // are then ignored. Names must therefore be unique to one picture.
  if (SpriteId s = Sprites::find(name); s != kNoSprite) return s;
  SpriteDef d;
  d.name = name;
  d.width = w;
  d.height = h;
  d.frames = frames;
  d.xorigin = xo;
  d.yorigin = yo;
  d.speed = speed;
  d.group = "TxGrp_GUI_General";
  d.paint = std::move(paint);
  return Sprites::add(std::move(d));
}

SpriteId barBase() {
  static const SpriteId s = sprite("spr_ProgBarBase", kBarW, kBarH, 25, kBarW / 2.0, kBarH / 2.0,
                                   [](Canvas& c, int f) { paintBar(c, f, false); });
  return s;
}
SpriteId barFill() {
  static const SpriteId s = sprite("spr_ProgBar", kBarW, kBarH, 25, kBarW / 2.0, kBarH / 2.0,
                                   [](Canvas& c, int f) { paintBar(c, f, true); });
  return s;
}
SpriteId roundBox() {
  static const SpriteId s = sprite("spr_RoundInfoBox", kBoxW, kBoxH, 3, kBoxW / 2.0, kBoxH / 2.0, paintBox);
  return s;
}
SpriteId roundBoxFlash() {
  static const SpriteId s =
      sprite("spr_RoundInfoBoxFlash", kBoxW, kBoxH, 2, kBoxW / 2.0 + 7, kBoxH / 2.0 - 5, paintBoxFlash);
  return s;
}
SpriteId target() {
  static const SpriteId s = sprite("spr_TarSymbol", 28, 28, 1, 14, 14, paintTarget);
  return s;
}
SpriteId gears() {
  static const SpriteId s = sprite("spr_GUIGears", kGearsW, kGearsH, kGearFrames, kGearsW / 2.0, 108, paintGears);
  return s;
}
SpriteId divider() {
  static const SpriteId s = sprite("spr_PerkDivider", 12, 70, 1, 6, 35, paintDivider);
  return s;
}
SpriteId panel() {
  static const SpriteId s = sprite("spr_PlaySpace", kPanelW, kPanelH, 4, 0, 0, paintPanel);
  return s;
}
// The raised twins keep the panel's origin at its ordinary top-left corner, so they stand
// where the panel stands and reach kHunterRaise higher.
SpriteId raisedPanel() {
  static const SpriteId s =
      sprite("spr_PlaySpaceRaised", kPanelW, kRaisedPanelH, 4, 0, kHunterRaise, paintPanel);
  return s;
}
SpriteId raisedFrameIdle() {
  static const SpriteId s = sprite("spr_GameFrameIdleRaised", kPanelW, kRaisedPanelH, 1, 0, kHunterRaise,
                                   [](Canvas& c, int) { paintFrame(c, false); });
  return s;
}
SpriteId raisedFrameActive() {
  static const SpriteId s = sprite("spr_GameFrameActiveRaised", kPanelW, kRaisedPanelH, 1, 0, kHunterRaise,
                                   [](Canvas& c, int) { paintFrame(c, true); });
  return s;
}
SpriteId warning() {
  static const SpriteId s = sprite("spr_LastShotIndic", kWarnW, kWarnH, 1, kWarnW / 2.0, kWarnH / 2.0, paintWarning);
  return s;
}

Pcm lastShotSound() {
  synth::Buffer b;
  // Two square-wave notes, the higher first; the second starts 0.2 s in, after the first one's
  // held 0.16 s.
  for (int i = 0; i < 2; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Square;
    t.duty = 0.35;
    t.freq = i == 0 ? 660 : 494;
    t.held = 0.16;
    t.env = {0.005, 0.05, 0.7, 0.08};
    t.gain = 0.35;
    synth::add(b, t, 0.2 * i);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

bool inTutorialRoom() { return rt().room() == "Roo_Tutorial"; }

// Tutorial steps before 19 keep the shot's clock and the frame's light off.
bool tutorialAllowsClock() { return TutSeq == -1 || TutSeq >= 19; }

bool barShown(const LvlMGMT& l) {
  if (l.GameOver != 0) return false;
  if (const TutMGMT* tut = rt().first<TutMGMT>()) return tut->ShowProgBar != 0;
  return true;
}

// The round box's numbers stop shrinking by font at 100,000; a longer one (nine digits, or
// a long suffix above a billion) is scaled down to `maxWidth`. Returns the drawn width.
double numberText(double x, double y, double value, int colour, double maxWidth) {
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(scoreFont(value)));
  g.setColour(colour);
  const std::string s = FormatNumber(value, 3, 1e9);
  return g.textWidth(s) * FitText(x, y, s, maxWidth);
}

}  // namespace

// ---- pure rules ----

GoalBarLook goalBarLook(double s, double g) {
  // A zero goal returns the default look, which also keeps the divisions below from dividing by
  // zero.
  GoalBarLook out;
  if (g == 0) return out;
  // Past the goal the bar starts over and the colour counts the laps: with goal 100, a score of
  // 250 leaves a fraction of 0.5, image 12 (12.5 rounded to even) and colour 3.
  const double frac = s >= g ? std::fmod(s, g) / g : s / g;
  double image = 25 * frac;
  if (s == 0)
    image = 0;
  else if (image < 1 && s > 0)
    image = 1;
  // Any positive score shows at least image 1, even exactly on a multiple of the goal. At the top,
  // 99 of 100 gives 24.75, which rounds to 25 and is held at 24, the last frame.
  out.image = clampToInt(roundHalfEven(image), 0, 24);
  // Colour 1 stands for a score below the goal; from six times the goal on, the index stays at 7.
  out.colourIndex = clampToInt(std::floor(s / g) + 1, 1, 7);
  return out;
}

// Each band sounds higher than the one before: 0.7 for band 1 up to 1.9 for band 7.
double bandPitch(int colourIndex) { return 0.5 + 0.2 * colourIndex; }

std::pair<double, double> sparkSpeed(int image) {
  static constexpr std::array<std::pair<double, double>, 24> kSpeeds = {{
      {12, 13}, {18, 20}, {23, 25}, {28, 30}, {31, 33}, {35, 37}, {37, 39}, {40, 42},
      {42, 44}, {45, 46}, {47, 48}, {49, 50}, {51, 52}, {53, 54}, {55, 56}, {57, 58},
      {59, 60}, {60, 61}, {62, 63}, {64, 65}, {65, 66}, {67, 68}, {68, 69}, {69, 70},
  }};
  // Image 0 is the empty bar and has no table row; row 0 belongs to image 1, hence the shift by
  // one.
  if (image < 1 || image > 24) return {0, 0};
  return kSpeeds[static_cast<std::size_t>(image - 1)];
}

int scoreFont(double value) {
  // The limits follow the digit count: 999 takes font 1, 1000 takes font 2. The result still goes
  // through LocalEqualFont before use.
  if (value < 1000) return 1;
  if (value < 10000) return 2;
  if (value < 100000) return 3;
  return 4;
}

int moneyFont(double money) {
  if (money < 100) return 1;
  if (money < 1000) return 3;
  return 4;
}

// ---- HUD ----

void DrawHUD::onCreate() {
  // These are the colours of band 1, the band of a score below the goal, so a fresh run's first
  // step sees no band change and stays silent.
  BaseCol = kPBCBase[1];
  ProgCol = kPBCProg[1];
  sprite = kNoSprite;
}

void DrawHUD::onStep() {
  LvlMGMT* l = lvl();
  if (!l) return;
  const bool ballInPlay = GameMode != 0;

  // Goal bar: a new colour band clears the sparks and sounds once; sparks rise every frame.
  if (barShown(*l)) {
    const GoalBarLook bar = goalBarLook(l->PotentialNum + l->TotalNum, Goal);
    const int base = kPBCBase[static_cast<std::size_t>(bar.colourIndex)];
    if (base != static_cast<int>(BaseCol)) {
      ClearPartSystem(PartSys::Prog);
      rt().audio().play(board_snd::launch(), 1, false, 1, bandPitch(bar.colourIndex));
    }
    BaseCol = base;
    ProgCol = kPBCProg[static_cast<std::size_t>(bar.colourIndex)];
    BarImage = bar.image;
    BarColour = bar.colourIndex;
    if (bar.image >= 1) {
      const auto [lo, hi] = sparkSpeed(bar.image);
      Part_ProgBar(kSparkLeft, kSparkRight, kSparkY, lo, hi, 6, static_cast<int>(ProgCol), PartAmt(6));
    }
    // The flash counts down only while it shows: during a shot. It holds, then fades.
    FlashAlpha = -1;
    if (ballInPlay && DispFlash != 0) {
      if (DispFlashDelay != 0) {
        DispFlashDelay -= 1;
        FlashAlpha = 0.8;
      } else {
        DispFlash -= 1;
        FlashAlpha = DispFlash / 100.0;
      }
    }
    if (DispFlash == 0) DispFlashCol = "blank";
  }

  if (ballInPlay && l->PauseMenu == 0) GearImage += 0.5;

  // The shot's stopwatch runs while a ball exists (a paused, deactivated one does not).
  if (ballInPlay && tutorialAllowsClock() && rt().exists<ParGlorp>() && PauseGame == 0) RoundTime += 1;

  if (l->GameStarted) {
    // It explains the launcher: shown while that is up, so not over a venue or a gift screen,
    // which put it away; nor over the pause menu's pages.
    const bool show = CurrentRnd == 1 && !ballInPlay && B_AimKeyDown == 0 && l->PauseMenu == 0 &&
                      rt().exists<GlorpLauncher>();
    HintAlpha = std::clamp(HintAlpha + (show ? 0.1 : -0.1), 0.0, 1.0);
  }
}

void DrawHUD::onDraw() {
  LvlMGMT* l = lvl();
  if (!l) return;
  const bool ballInPlay = GameMode != 0;
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  drawBarAndBox(ballInPlay);

  g.sprite(gears(), GearImage, 946, 116);

  if (l->PauseMenu == 0 && !inTutorialRoom()) {
    const double x = WideAspectRatioManager_CalculateRightAlignedCoordinate(
        WideAspectRatioManager_IsWideScreen() ? 1810 : 1900);
    g.setFont(isUsingLargeFonts ? 1 : 4);
    g.setHAlign(HAlign::Right);
    g.setVAlign(VAlign::Bottom);
    // A long word for "seed" on a 4:3 screen would reach under the board's frame.
    OutlineText(x, rt().roomHeight() - 10, kBlack, rgb(255, 255, 204),
                Text("gmbtn_seed") + " " + OriginSeed, x - kSeedLeftLimit);
  }
  drawStopwatch();
  if (rt().room() == "Roo_Main") drawMainRoomParts(ballInPlay);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setAlpha(1);
}

void DrawHUD::drawBarAndBox(bool ballInPlay) {
  LvlMGMT* l = lvl();
  Gfx& g = rt().gfx();
  if (!barShown(*l)) {
    if (l->GameOver != 0) return;
    // The tutorial before it shows the bar: the empty back and an empty box.
    g.spriteExt(barBase(), 0, kBarX, kBarY, 1, 1, 0, static_cast<int>(BaseCol), 1);
    g.sprite(roundBox(), 0, kBoxX, kBoxY);
    return;
  }
  const double s = l->PotentialNum + l->TotalNum, goal = Goal;
  g.spriteExt(barBase(), BarImage, kBarX, kBarY, 1, 1, 0, static_cast<int>(BaseCol), 1);
  g.spriteExt(barFill(), BarImage, kBarX, kBarY, 1, 1, 0, static_cast<int>(ProgCol), 1);

  const bool met = ballInPlay && s >= goal;
  const int state = !ballInPlay ? 0 : met ? 2 : 1;
  static constexpr int kRoundCol[3] = {kWhite, rgb(0, 0, 179), rgb(0, 0, 255)};
  static constexpr int kTextCol[3] = {kWhite, kBlack, rgb(0, 0, 255)};
  g.sprite(roundBox(), state, kBoxX, kBoxY);
  if (ballInPlay && FlashAlpha >= 0) g.spriteExt(roundBoxFlash(), 1, 1384, 382, 1, 1, 0, kWhite, FlashAlpha);
  g.setAlpha(1);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setFont(LocalEqualFont(18));
  g.setColour(kRoundCol[state]);
  FitText(1379, 341, Text("roundinfo", FormatNumber(CurrentRnd, 3, 1e9)), kBoxRoundMaxW);
  numberText(1380, 371, s, kTextCol[state], kBoxScoreMaxW);
  g.setColour(kTextCol[state]);
  g.line(1335, 389, 1425, 389, 3);
  if (l->RGReady == 0) {
    g.setFont(LocalEqualFont(1));
    g.text(1380, 417, "---");
  } else {
    const double w = numberText(1380, 417, goal, kTextCol[state], kBoxGoalMaxW);
    g.sprite(target(), 0, 1380 - w / 2 - 12, 415);
  }
}

void DrawHUD::drawStopwatch() {
  if (GameMode == 0 || !tutorialAllowsClock()) return;
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(2));
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  // White while the clock can run; the other colour shows that the last ball is gone and the time
  // is final.
  g.setColour(rt().exists<ParGlorp>() ? kWhite : rgb(255, 204, 0));
  g.text(474, 461, StopWatchString(clampToLong(RoundTime, 0, LLONG_MAX)));
}

void DrawHUD::drawMainRoomParts(bool ballInPlay) {
  LvlMGMT* l = lvl();
  Gfx& g = rt().gfx();
  if (ballInPlay && Goal != 0) {
    const double n = std::min(std::floor(l->PotentialNum / Goal), MaxRestocks - 1);
    if (n > 0) {
      g.setFont(LocalEqualFont(5));
      g.setHAlign(HAlign::Center);
      g.setVAlign(VAlign::Middle);
      OutlineText(1365, 760, art::pal::kInk, kWhite, FormatNumber(n, 3, 1e9) + "X", kMultiplierMaxW);
    }
  }
  const PerkMGMT* perks = rt().first<PerkMGMT>();
  // The open pause panel sits over the divider's place; the row means nothing while paused.
  const bool paused = l && l->PauseMenu != 0;
  if (!paused && (!perks || perks->PerkDispList.size() <= static_cast<std::size_t>(kPerkRowFits)))
    g.sprite(divider(), 0, 835, 237);

  // The coin says what the number is.
  art::registerKitSprites();
  g.spriteExt(Sprites::find("spr_kit_coin"), 0, kCoinIndicX, kCoinIndicY, 0.55, 0.55, 0, kWhite, 1);
  g.setFont(LocalEqualFont(moneyFont(Money)));
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Middle);
  OutlineText(518, 394, art::pal::kInk, kWhite, FormatNumber(Money, 3, 1e9));

  if (HintAlpha > 0) {
    const bool raised = rt().exists<SV6Manager>();
    g.setAlpha(HintAlpha);
    g.setHAlign(HAlign::Center);
    g.setVAlign(VAlign::Middle);
    g.setColour(kWhite);
    // Outlined so it reads over the launcher it explains.
    const std::string hint = Text("startdirection", Text("touchAndDrag"), Text("releaseTouch"));
    if (isUsingLargeFonts) {
      g.setFont(LocalEqualFont(1));
      OutlineText_Ext(950, raised ? 430 : 445, art::pal::kInk, kWhite, hint, 40, 560);
    } else {
      g.setFont(LocalEqualFont(4));
      OutlineText_Ext(950, raised ? 445 : 460, art::pal::kInk, kWhite, hint, 27, 560);
    }
    g.setAlpha(1);
  }

  if (const std::vector<ParStatus*> statuses = StatusIndicators(); !statuses.empty()) {
    const bool many = statuses.size() >= 5;
    g.setFont(LocalEqualFont(many ? 11 : 14));
    g.setHAlign(HAlign::Left);
    g.setVAlign(VAlign::Middle);
    g.setColour(kWhite);
    g.setAlpha(rt().exists<ReactTxt>() ? 0.5 : 1);
    // In two columns a long line is narrowed to end before the next column's badge.
    const double room = many && l->StatusXAlt.size() > 4 ? l->StatusXAlt[4] - l->StatusXAlt[0] - 15 - 14 : 0;
    for (const ParStatus* st : statuses) {
      if (!st->active()) continue;  // hidden with its badge while the board is put away
      // A value has no upper bound: the text is as long as its digits.
      const int digits = std::snprintf(nullptr, 0, "%.2f", st->StatusVal);
      std::string val(static_cast<std::size_t>(std::max(digits, 0)), '\0');
      std::snprintf(val.data(), val.size() + 1, "%.2f", st->StatusVal);
      const std::string line = st->StatAbbrev + ": " + val;
      const double w = g.textWidth(line);
      const double squeeze = room > 0 && w > room ? room / w : 1;
      g.textTransformed(st->x + (many ? 15 : 30), st->y + 5, line, squeeze, 1, 0);
    }
    g.setAlpha(1);
  }
}

// FlashAlpha is not listed, as onStep works it out anew from the flash counters while the bar
// shows.
void DrawHUD::reflect(FieldVisitor& v) {
  v.field("BaseCol", BaseCol);
  v.field("ProgCol", ProgCol);
  v.field("DispFlash", DispFlash);
  v.field("DispFlashDur", DispFlashDur);
  v.field("DispFlashDelay", DispFlashDelay);
  v.field("DispFlashDelayDur", DispFlashDelayDur);
  v.field("DispFlashCol", DispFlashCol);
  v.field("RoundTime", RoundTime);
  v.field("GearImage", GearImage);
  v.field("HintAlpha", HintAlpha);
  v.field("TLFrame", TLFrame);
  v.field("BarImage", BarImage);
  v.field("BarColour", BarColour);
}

// ---- play field ----

void PlaySpace::onCreate() {
  sprite = panel();
  // The sprite holds two different boards, not an animation, so it must not advance by itself.
  imageSpeed = 0;
  x = kPanelL;
  y = kPanelT;
}

void PlaySpace::onStep() {
  // The hunter's modifier comes with the room's start, after the field was placed. Its
  // panel reaches up to the raised ceiling, and its box with it.
  if (imageIndex < 2 && rt().exists<SV6Manager>()) {
    imageIndex += 2;
    sprite = raisedPanel();
  }
}

namespace hud_art {
SpriteId frameIdle() {
  static const SpriteId s =
      sprite("spr_GameFrameIdle", kPanelW, kPanelH, 1, 0, 0, [](Canvas& c, int) { paintFrame(c, false); });
  return s;
}
SpriteId frameActive() {
  static const SpriteId s =
      sprite("spr_GameFrameActive", kPanelW, kPanelH, 1, 0, 0, [](Canvas& c, int) { paintFrame(c, true); });
  return s;
}
SpriteId pipes() {
  static const SpriteId s = sprite("spr_PipesL", kPipesW, kPipesH, 2, 0, 0, paintPipes);
  return s;
}
SoundId lastShot() {
  static const SoundId id = synth::defineSound("snd_LastShot", AudioGroup::Sfx, lastShotSound);
  return id;
}
}  // namespace hud_art

void GameFrame::onCreate() {
  hud_art::frameActive();  // the launcher finds it by name
  sprite = hud_art::frameIdle();
  imageSpeed = 0;
  x = kPanelL;
  y = kPanelT;
}

void GameFrame::onDraw() {
  if (sprite == kNoSprite || !rt().hasGfx()) return;
  // The launcher and the shot's reset swap the two looks by name; the raised board keeps
  // them and draws each one's raised twin.
  SpriteId shown = sprite;
  if (rt().exists<SV6Manager>()) {
    if (sprite == hud_art::frameIdle())
      shown = raisedFrameIdle();
    else if (sprite == hud_art::frameActive())
      shown = raisedFrameActive();
  }
  rt().gfx().spriteExt(shown, std::floor(imageIndex), x, y, xscale, yscale, angle, blend, alpha);
}

void PipesL::onCreate() {
  sprite = hud_art::pipes();
  imageSpeed = 0;
  imageIndex = 0;
  // The pipes' right-hand 8 units overlap the panel's left edge, and their bottoms line up with
  // the panel's.
  x = kPanelL - kPipesW + 8;
  y = kPanelB - kPipesH;
}

// ---- last-shot warning ----

void LastShotIndic::onCreate() {
  // No warning during an item sequence: the entity removes itself before it has a sprite, a sound
  // or a slide timer.
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (im && im->InItemSeq != 0) {
    destroy();
    return;
  }
  sprite = warning();
  imageSpeed = 0;
  setTimer(kSound, 2);
  setTimer(kSlideIn, 60);
}

void LastShotIndic::onTimer(int n) {
  // kSlideIn needs no branch here, because onStep asks whether that timer is still running. kGone
  // is set by ShowLastShotWarning, not by onCreate.
  if (n == kGone) destroy();
  if (n == kSound) rt().audio().play(hud_art::lastShot(), 2, false, 1, 0.9);
}

void LastShotIndic::onStep() {
  // Starting a shot removes the warning at once, whatever its timers say.
  if (GameMode != 0) {
    destroy();
    return;
  }
  const double target = timerRunning(kSlideIn) ? 960 : 2400;
  // Each frame covers a fifth of the remaining way, fast at first and then easing: from -250 the
  // first step is 242, to -8. When the 60-frame timer ends the target jumps to 2400 and the plate
  // leaves to the right until kGone, set to 80, removes it.
  x += (target - x) / 5;
}

void LastShotIndic::onDraw() {
  drawSelf();
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(5));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(x, y - 4, art::pal::kInk, kWhite, Text("last_shot"), kWarnW - 160);
}

bool ShowLastShotWarning(double y) {
  const LvlMGMT* l = lvl();
  const double lastLives = rt().exists<SV3Manager>() ? 2 : 1;
  if (!l || rt().exists<LastShotIndic>() || l->BonusRestocks != 0 || Lives != lastLives) return false;
  ZaruEmote("Angry", 3, false);
  rt().create<LastShotIndic>(-250, y, "GAME")->setTimer(LastShotIndic::kGone, 80);
  return true;
}

bool TakeDownLastShotWarning() {
  bool shown = false;
  for (Entity* e : rt().all(LastShotIndic::classInfo())) {
    // Instances already destroyed may still be listed; skipping them keeps the result true only if
    // a live warning was taken down.
    if (!e->alive()) continue;
    e->destroy();
    shown = true;
  }
  // The sound plays apart from the entity, so it is stopped separately, and only when a warning
  // was actually removed.
  if (shown && rt().audio().isPlaying(hud_art::lastShot())) rt().audio().stop(hud_art::lastShot());
  return shown;
}

GLORP_REGISTER(DrawHUD)
GLORP_REGISTER(PlaySpace)
GLORP_REGISTER(GameFrame)
GLORP_REGISTER(PipesL)
GLORP_REGISTER(LastShotIndic)

}  // namespace glorp
