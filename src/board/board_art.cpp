/*
 * Paints the board's sprites and synthesises its sounds in code, so neither is loaded from a file
 * here. Each painter gets a canvas and a frame number, and each sound function mixes tones into a
 * buffer and returns it as PCM. ids() registers them all once, on its first call, and keeps the
 * resulting ids in one static struct. The board_spr and board_snd functions only read that struct,
 * so whichever is called first triggers the registration. pegLabel() stands apart as the text of a
 * rung, and the number painters use it too.
 */
#include "board/board_art.h"

#include <cmath>
#include <string>
#include <vector>

#include "core/localisation.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr const char* kGroup = "TxGrp_PegsItems";

// Direction in degrees, counterclockwise with y growing downward, as a unit vector.
double dirX(double deg) { return std::cos(deg * kPi / 180); }
// The minus turns the angle for a y axis that grows downward: 90 gives -1, which is up on the
// canvas, and 270 gives 1, which is down.
double dirY(double deg) { return -std::sin(deg * kPi / 180); }

// Gives every sprite here the same texture group and a centred origin. The mask is a rectangle
// unless circleMask() replaces it afterwards.
SpriteDef centred(const char* name, int w, int h, int frames, MaskKind mask = MaskKind::Rect) {
  return centredSpriteDef(name, w, h, frames, kGroup, 1, mask);
}

// A circular mask of radius r around the centre of a w x h sprite.
void circleMask(SpriteDef& d, double r) {
  // The box is measured from the origin, so the origin must be final before this is called. For an
  // 84 x 84 sprite with its origin at 42, 42 it runs from 42 - r to 42 + r on both axes.
  d.mask = MaskKind::Circle;
  d.maskLeft = d.xorigin - r;
  d.maskTop = d.yorigin - r;
  d.maskRight = d.xorigin + r;
  d.maskBottom = d.yorigin + r;
}

void paintPeg(Canvas& c, int) {
  // Light greys only: the peg's tint multiplies them into its rung's colour.
  art::Look look;
  look.outlineWidth = 4;
  art::paintGlossyDisc(c, 42, 42, kPegRadius - 2, rgb(238, 238, 238), look);
  c.strokeCircle(42, 42, kPegRadius - 9, 2.5, rgb(255, 255, 255), 0.55);
}

void paintPegFlash(Canvas& c, int) {
  art::paintGlow(c, 42, 42, 41, kWhite, 0.9);
  c.fillCircle(42, 42, kPegRadius, kWhite);
}

void paintNumber(Canvas& c, int frame, bool negative) {
  // Frames count from 0 and rungs from 1, so frame 0 shows rung 1. Whoever draws a number must
  // pass the rung less one.
  std::string s = pegLabel(frame + 1);
  if (negative) s = "-" + s;
  // The minus sign counts as a character: "512" is drawn at 28 and "-512" at 23. Labels of five or
  // more, such as "512Qa", get 19.
  double size = s.size() <= 2 ? 34 : s.size() == 3 ? 28 : s.size() == 4 ? 23 : 19;
  int fill = negative ? rgb(255, 150, 160) : kWhite;
  art::paintOutlinedText(c, 42, 43, s, size, fill, art::pal::kInk, 4.5, 64);
}

void paintGridCell(Canvas& c, int) {
  c.fillCircle(45, 45, 42, art::pal::kBoardDeep, 0.65);
  c.strokeCircle(45, 45, 41, 3, art::pal::kPanelLight, 0.55);
  c.strokeCircle(45, 45, 33, 1.5, art::pal::kPanel, 0.5);
}

void paintHighlight(Canvas& c, int) {
  art::paintGlow(c, 55, 55, 54, art::pal::kGold, 0.45);
  c.strokeCircle(55, 55, 46, 6, art::pal::kInk);
  c.strokeCircle(55, 55, 46, 3.5, art::pal::kYellow);
}

void paintWall(Canvas& c, int) {
  // The size comes from the canvas because the side wall and the top wall share this painter.
  double w = c.width(), h = c.height();
  c.fillRoundRectVertical(2, 2, w - 4, h - 4, 10, art::pal::kPanelLight, art::pal::kPanelDark);
  c.strokeRoundRect(2, 2, w - 4, h - 4, 10, 4, art::pal::kInk);
  // Rivets along the long side.
  bool tall = h > w;
  double len = tall ? h : w;
  // The 720 long side wall gets 12 rivets, from 30 to 690. The 690 long top wall gets 11, from 30
  // to 630, because 690 is past its limit of 670.
  for (double t = 30; t < len - 20; t += 60) {
    double x = tall ? w / 2 : t, y = tall ? t : h / 2;
    c.fillCircle(x, y, 4, art::pal::kPanel);
    c.fillCircle(x - 1, y - 1, 2, art::pal::kTextDim, 0.7);
  }
}

void paintKillZone(Canvas& c, int) {
  double w = c.width(), h = c.height();
  c.fillRectVertical(0, 0, w, h, rgb(120, 20, 48), rgb(40, 6, 20), 0.85);
  // Each stripe leans right by its own height, so the first must start h to the left of the canvas
  // to reach the top left corner. With h at 48 its foot spans -48 to -30 and its top 0 to 18. A
  // step of 36 leaves gaps as wide as the stripes.
  for (double x = -h; x < w; x += 36)
    c.fillPolygon({x, h, x + 18, h, x + 18 + h, 0, x + h, 0}, rgb(255, 200, 40), 0.35);
  c.line(0, 2, w, 2, 4, art::pal::kRed);
}

void paintLauncher(Canvas& c, int frame) {
  // Frame 0 points left, with the tip at 8, 64, and each further frame turns the barrel 9 degrees,
  // downward at first. Code that picks a frame from an aim must use the same start and step.
  double aim = 180 + 9.0 * frame;
  double cx = 64, cy = 64;
  double ex = cx + dirX(aim) * 56, ey = cy + dirY(aim) * 56;
  art::Look look;
  look.outlineWidth = 4;
  // Barrel under the body so the body's outline caps it.
  c.line(cx, cy, ex, ey, 30, art::pal::kInk);
  // The same line again, narrower, leaves 4 of the ink showing on each side as an outline.
  c.line(cx, cy, ex, ey, 22, art::pal::kPanelLight);
  c.line(cx, cy, cx + dirX(aim) * 52, cy + dirY(aim) * 52, 8, art::pal::kTextDim, 0.6);
  c.fillCircle(ex, ey, 15, art::pal::kInk);
  c.fillCircle(ex, ey, 11, art::pal::kGold);
  c.fillCircle(ex, ey, 6, art::pal::kInk);
  art::paintGlossyDisc(c, cx, cy, 34, art::pal::kPurple, look);
  // A little window showing the ball waiting inside.
  c.fillCircle(cx, cy, 15, art::pal::kInk);
  c.fillCircle(cx, cy, 12, art::pal::kGreen);
  c.fillCircle(cx - 4, cy - 4, 4, kWhite, 0.8);
}

void paintGlorp(Canvas& c, int frame) {
  double cx = 26, cy = 26, r = kGlorpRadius + 1;
  art::Look look;
  look.outlineWidth = 3;
  look.shadow = false;
  // The disc is painted without the turn, so its gloss stays in place while the face goes round.
  art::paintGlossyDisc(c, cx, cy, r, art::pal::kGreen, look);
  // The face turns with the roll.
  double turn = -360.0 * frame / kGlorpFrames;
  // Turns an offset from the ball's centre by the roll and returns canvas coordinates. Parts of
  // the face must be placed through it, or they would stay still while the rest rolls.
  auto at = [&](double dx, double dy, double& ox, double& oy) {
    double a = turn * kPi / 180;
    ox = cx + dx * std::cos(a) - dy * std::sin(a);
    oy = cy + dx * std::sin(a) + dy * std::cos(a);
  };
  double x, y;
  for (double side : {-1.0, 1.0}) {
    at(side * 7, -5, x, y);
    c.fillCircle(x, y, 5.2, kWhite);
    c.strokeCircle(x, y, 5.2, 1.5, art::pal::kInk);
    // Both pupils sit 1.5 to the right of their eyes, so the unturned face looks right.
    // GlorpAnim() mirrors the sprite for a ball moving left.
    at(side * 7 + 1.5, -4, x, y);
    c.fillCircle(x, y, 2.6, art::pal::kInk);
  }
  std::vector<double> mouth;
  for (int i = 0; i <= 10; ++i) {
    // Eleven points from -0.9 to 0.9 radians make the smile. The middle one lies 8 below the
    // centre and the two ends about 6.9, so the corners turn up.
    double t = -0.9 + 1.8 * i / 10;
    at(std::sin(t) * 8, 5 + std::cos(t) * 3, x, y);
    mouth.push_back(x);
    mouth.push_back(y);
  }
  c.strokePolygon(mouth, 2.5, art::pal::kInk, 1, false);
}

void paintTrail(Canvas& c, int) {
  c.fillCircle(10, 10, 8, art::pal::kInk, 0.6);
  c.fillCircle(10, 10, 6, kWhite);
}

void paintEndTrail(Canvas& c, int frame) {
  art::paintArrow(c, 6, 22, 40, 22, 10, kWhite);
  // Frame 1 is the arrow with a heart on it; frame 0 is the arrow alone.
  if (frame == 1) art::paintHeart(c, 16, 22, 14, art::pal::kRed);
}

void paintCoin(Canvas& c, int) { art::paintCoin(c, c.width() / 2.0, c.height() / 2.0, c.width() / 2.0 - 4); }

void paintBigCoin(Canvas& c, int) {
  art::paintGlow(c, 30, 30, 30, art::pal::kGold, 0.6);
  art::paintCoin(c, 30, 30, 22);
  art::paintOutlinedText(c, 30, 31, "x2", 16, kWhite, art::pal::kInk, 3);
}

void paintBoardClear(Canvas& c, const std::string& words) {
  art::paintGlow(c, 320, 80, 150, art::pal::kPink, 0.35);
  art::paintOutlinedText(c, 320, 80, words, 88, art::pal::kGold, art::pal::kInk, 10, 600);
  // The second pass, 6 higher and without an outline, leaves a rim of the darker gold showing
  // under the yellow letters.
  art::paintOutlinedText(c, 320, 74, words, 88, art::pal::kYellow, art::pal::kInk, 0, 600,
                         Canvas::Face::SansBold, 1, false);
}

void paintLaser(Canvas& c, int) {
  // Two mirrored gradients meet at the middle row, so the beam looks the same from either side
  // when it is turned.
  c.fillRectVertical(0, 0, 32, 8, rgb(255, 40, 70), rgb(255, 200, 210), 0.9);
  c.fillRectVertical(0, 8, 32, 8, rgb(255, 200, 210), rgb(255, 40, 70), 0.9);
  c.fillRect(0, 6, 32, 4, kWhite);
}

// Sized from the canvas so both life sprites can share it: 44 wide gives a heart of 34, and 32
// gives 22.
void paintHeart(Canvas& c, int) { art::paintHeart(c, c.width() / 2.0, c.height() / 2.0, c.width() - 10); }

// Filled once inside ids() and constant from then on. A new sprite or sound needs a field here, a
// definition in ids() and an accessor at the end.
struct Ids {
  SpriteId peg, pegFlash, pegNumber, pegNumberNeg, gridCell, highPegHL, wallSide, wallTop, killZone, launcher,
      glorp, trajTrail, endTrajTrail, ghostCoin, ghostCoinBig, boardClear, deathLaser, lifeFull,
      lifeFullSmall;
  SoundId pegHit, eggsacBounce, crunch, launch, aim, coin, boardClearSnd, giftFireworks, bonus, deathLaserSnd;
};

// ---- sounds ----
using synth::Buffer;
using synth::Tone;
using synth::Wave;

Pcm pegHitSound() {
  // A glassy pluck around A5: the pop pitch rises from 0.3 to 4 times this through a shot.
  Buffer b;
  Tone t;
  t.wave = Wave::Triangle;
  t.freq = 880;
  t.held = 0.02;
  t.env = {0.002, 0.18, 0.0, 0.12};
  t.gain = 0.7;
  synth::add(b, t, 0);
  // The copy keeps the held time of the first tone; the overtone sits an octave higher, is quieter
  // and dies away sooner.
  Tone h = t;
  h.wave = Wave::Sine;
  h.freq = 1760;
  h.gain = 0.3;
  h.env = {0.001, 0.08, 0.0, 0.06};
  synth::add(b, h, 0);
  // Normalising comes after the last add(), since it works on the finished mix. The gains above
  // set only the balance between the tones.
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm eggsacSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Sine;
  t.freq = 240;
  // The pitch falls a full octave while a fast vibrato makes it wobble.
  t.freqEnd = 120;
  t.held = 0.08;
  t.env = {0.004, 0.1, 0.2, 0.08};
  t.vibratoHz = 30;
  t.vibratoDepth = 1.5;
  synth::add(b, t, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm crunchSound() {
  Buffer b;
  Tone n;
  n.wave = Wave::Noise;
  n.held = 0.09;
  n.env = {0.001, 0.07, 0.25, 0.1};
  n.filter = {synth::Filter::Type::LowPass, 2400, 500, 1.2};
  n.seed = 7;
  synth::add(b, n, 0);
  // The same noise again 0.05 later, while the first is still held for 0.09, so the two overlap
  // into a double crunch.
  synth::add(b, n, 0.05);
  Tone thud;
  thud.freq = 110;
  thud.freqEnd = 60;
  thud.held = 0.06;
  thud.env = {0.001, 0.1, 0, 0.05};
  synth::add(b, thud, 0);
  synth::normalize(b, 0.85);
  return synth::toPcm(b);
}

Pcm launchSound() {
  Buffer b;
  Tone pop;
  pop.freq = 180;
  pop.freqEnd = 620;
  // The sweep outlasts the held time of 0.1, so the pitch is still rising as the note lets go.
  pop.sweepTime = 0.12;
  pop.held = 0.1;
  pop.env = {0.002, 0.12, 0.1, 0.08};
  synth::add(b, pop, 0);
  Tone air;
  air.wave = Wave::Noise;
  air.held = 0.15;
  air.env = {0.01, 0.15, 0.0, 0.1};
  air.filter = {synth::Filter::Type::BandPass, 800, 3200, 1.0};
  air.gain = 0.4;
  synth::add(b, air, 0);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm aimSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Square;
  t.duty = 0.25;
  t.freq = 660;
  // A rise of a fifth, from 660 to 990.
  t.freqEnd = 990;
  t.held = 0.04;
  t.env = {0.002, 0.05, 0.0, 0.04};
  t.gain = 0.35;
  synth::add(b, t, 0);
  synth::normalize(b, 0.55);
  return synth::toPcm(b);
}

Pcm coinSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Square;
  t.duty = 0.5;
  t.freq = synth::midiHz(83);  // B5
  t.held = 0.06;
  t.env = {0.001, 0.05, 0.5, 0.05};
  t.gain = 0.3;
  t.filter = {synth::Filter::Type::LowPass, 5000, 0, 0.7};
  synth::add(b, t, 0);
  // The tone is reused: wave, gain and filter carry over and only pitch, length and envelope
  // change. The second note starts at 0.06, just as the first one's hold ends.
  t.freq = synth::midiHz(88);  // E6
  t.held = 0.18;
  t.env = {0.001, 0.2, 0.3, 0.15};
  synth::add(b, t, 0.06);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm boardClearSound() {
  Buffer b;
  // A rising C major arpeggio as MIDI notes, from C5 to E6.
  const int notes[] = {72, 76, 79, 84, 88};
  for (int i = 0; i < 5; ++i) {
    Tone t;
    t.wave = Wave::Saw;
    t.freq = synth::midiHz(notes[i]);
    // The notes start 0.08 apart and are held for 0.09, so each runs slightly into the next; the
    // last rings for 0.5.
    t.held = i == 4 ? 0.5 : 0.09;
    t.env = {0.004, 0.1, 0.6, 0.25};
    t.detune = 8;
    t.gain = 0.35;
    t.filter = {synth::Filter::Type::LowPass, 3500, 1800, 0.8};
    synth::add(b, t, 0.08 * i);
  }
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm fireworksSound() {
  Buffer b;
  Tone boom;
  boom.wave = Wave::Noise;
  boom.held = 0.05;
  boom.env = {0.001, 0.25, 0.0, 0.2};
  boom.filter = {synth::Filter::Type::LowPass, 1200, 200, 0.9};
  synth::add(b, boom, 0);
  for (int i = 0; i < 9; ++i) {
    Tone crack;
    crack.wave = Wave::Noise;
    crack.held = 0.01;
    crack.env = {0.0005, 0.03, 0.0, 0.02};
    crack.filter = {synth::Filter::Type::HighPass, 3000, 0, 0.7};
    // A seed of its own gives each crack different noise; with a shared one they would be nine
    // copies.
    crack.seed = 11 + i;
    crack.gain = 0.35;
    // The i % 3 term makes the spacing uneven: the first four cracks start at 0.12, 0.168, 0.216
    // and 0.231.
    synth::add(b, crack, 0.12 + 0.037 * i + 0.011 * (i % 3));
  }
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

Pcm bonusSound() {
  Buffer b;
  for (int i = 0; i < 3; ++i) {
    Tone t;
    t.wave = Wave::Triangle;
    // Three notes a fourth apart: 79, 84 and 89.
    t.freq = synth::midiHz(79 + 5 * i);
    t.held = 0.07;
    t.env = {0.002, 0.1, 0.4, 0.12};
    synth::add(b, t, 0.06 * i);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

Pcm laserSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Saw;
  t.freq = 1800;
  t.freqEnd = 90;
  t.held = 0.35;
  t.env = {0.002, 0.2, 0.5, 0.2};
  t.vibratoHz = 40;
  t.vibratoDepth = 0.6;
  // The filter closes from 6000 to 800 as the pitch drops, so the zap dulls as it falls.
  t.filter = {synth::Filter::Type::LowPass, 6000, 800, 1.4};
  synth::add(b, t, 0);
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

// The static makes this run once, even if several threads call it first together. Nothing run from
// the initialiser, painters included, may call ids() or the accessors: they would re-enter or wait
// on a static that is still being built.
const Ids& ids() {
  static const Ids v = [] {
    Ids i{};
    SpriteDef peg = centred("spr_Peg", 84, 84, 1);
    circleMask(peg, kPegRadius);
    i.peg = defineSprite(peg, paintPeg);
    SpriteDef flash = centred("spr_PegFlash", 84, 84, 1);
    // The flash has the same circle as the peg, so swapping one sprite for the other leaves the
    // collision shape unchanged.
    circleMask(flash, kPegRadius);
    i.pegFlash = defineSprite(flash, paintPegFlash);
    // The 111 frames match the highest rung pegLabel() can name; the two must change together,
    // here and in the negative set.
    SpriteDef num = centred("spr_PegNumber", 84, 84, 111);
    // At speed 0 the frame stays where the drawing code puts it, because the frames are labels and
    // not an animation.
    num.speed = 0;
    i.pegNumber = defineSprite(num, [](Canvas& c, int f) { paintNumber(c, f, false); });
    SpriteDef neg = centred("spr_PegNumberNeg", 84, 84, 111);
    neg.speed = 0;
    i.pegNumberNeg = defineSprite(neg, [](Canvas& c, int f) { paintNumber(c, f, true); });
    i.gridCell = defineSprite(centred("spr_GridCell", 90, 90, 1), paintGridCell);
    i.highPegHL = defineSprite(centred("spr_HighPegHL", 110, 110, 1), paintHighlight);
    i.wallSide = defineSprite(centred("spr_WallSide", 40, 720, 1), paintWall);
    i.wallTop = defineSprite(centred("spr_WallTop", 690, 28, 1), paintWall);
    i.killZone = defineSprite(centred("spr_KillZone", 690, 48, 1), paintKillZone);
    SpriteDef launcher = centred("spr_GlorpLauncher", 128, 128, kLauncherFrames);
    launcher.speed = 0;
    i.launcher = defineSprite(launcher, paintLauncher);
    SpriteDef glorp = centred("spr_Glorp", 52, 52, kGlorpFrames);
    circleMask(glorp, kGlorpRadius);
    i.glorp = defineSprite(glorp, paintGlorp);
    i.trajTrail = defineSprite(centred("spr_TrajTrail", 20, 20, 1), paintTrail);
    SpriteDef end = centred("spr_EndTrajTrail", 44, 44, 2);
    end.speed = 0;
    i.endTrajTrail = defineSprite(end, paintEndTrail);
    i.ghostCoin = defineSprite(centred("spr_GhostCoin", 36, 36, 1), paintCoin);
    i.ghostCoinBig = defineSprite(centred("spr_GhostCoinBig", 60, 60, 1), paintBigCoin);
    // A frame for each language, its words read here: the painters run on other threads.
    SpriteDef clear = centred("spr_BoardClearTxt", 640, 160, kLanguageCount);
    clear.speed = 0;
    // The painter owns its copy of the words, so it needs no shared text while it runs. The list
    // must hold an entry for each of the kLanguageCount frames, as the frame number indexes it
    // directly.
    i.boardClear = defineSprite(clear, [clearWords = TextInEachLanguage("board_clear")](Canvas& c, int f) {
      paintBoardClear(c, clearWords[static_cast<std::size_t>(f)]);
    });
    SpriteDef laser = centred("spr_GlorpDeathLaser", 32, 16, 1);
    // The origin moves to the left end, so a beam stretched along its length grows from its
    // starting point and not both ways from its middle.
    laser.xorigin = 0;
    i.deathLaser = defineSprite(laser, paintLaser);
    i.lifeFull = defineSprite(centred("spr_LifeFull", 44, 44, 1), paintHeart);
    i.lifeFullSmall = defineSprite(centred("spr_LifeFullSmall", 32, 32, 1), paintHeart);

    i.pegHit = synth::defineSound("snd_PegHit", AudioGroup::Sfx, pegHitSound);
    i.eggsacBounce = synth::defineSound("snd_EggsacBounce", AudioGroup::Sfx, eggsacSound);
    i.crunch = synth::defineSound("snd_Crunch", AudioGroup::Sfx, crunchSound);
    i.launch = synth::defineSound("snd_GlorpLaunch", AudioGroup::Sfx, launchSound);
    i.aim = synth::defineSound("snd_Aim", AudioGroup::Sfx, aimSound);
    i.coin = synth::defineSound("snd_Coin", AudioGroup::Sfx, coinSound);
    i.boardClearSnd = synth::defineSound("snd_BoardClear", AudioGroup::Sfx, boardClearSound);
    i.giftFireworks = synth::defineSound("snd_GiftFireworks", AudioGroup::Sfx, fireworksSound);
    i.bonus = synth::defineSound("snd_Bonus", AudioGroup::Sfx, bonusSound);
    i.deathLaserSnd = synth::defineSound("snd_DeathLaser", AudioGroup::Sfx, laserSound);
    return i;
  }();
  return v;
}

// Forces the registration during static initialisation, before main() in an ordinary build.
// Whatever ids() calls, the language texts included, must therefore work that early.
[[maybe_unused]] const bool kRegistered = (ids(), true);

}  // namespace

// Names the value of a rung, where each rung doubles the one before: rung 1 is "1", rung 14 is
// "8192" and rung 15 is "16K". A rung below 1 gives an empty string and one above 111 is treated
// as 111.
std::string pegLabel(int rung) {
  static const char* kSuffix[] = {"", "K", "M", "B", "T", "Qa", "Qi", "Sx", "Sp", "Oc", "No", "Dc"};
  if (rung < 1) return "";
  if (rung > 111) rung = 111;
  if (rung == 111) return "1Dc";
  // Rungs up to 30 are powers of two; from 31 on, 1..512 times a power of a thousand.
  if (rung <= 30) {
    long long v = 1LL << (rung - 1);
    // Values under 10000 are written in full, so 1024 to 8192 keep their four digits and the
    // suffixes begin with 16384.
    if (v < 10000) return std::to_string(v);
    int k = 0;
    while (v >= 1000) {
      // Integer division drops the remainder: 131072 becomes "131K" and 536870912, the value of
      // rung 30, becomes "536M".
      v /= 1000;
      ++k;
    }
    return std::to_string(v) + kSuffix[k];
  }
  // Ten rungs share a suffix, starting from "B" at index 3. Rung 31 is "1B", rung 40 "512B" and
  // rung 41 "1T". Rung 110 gives k = 79, which is "512No".
  int k = rung - 31;
  return std::to_string(1 << (k % 10)) + kSuffix[3 + k / 10];
}

namespace board_spr {
// Going through ids() makes these usable from another file's static initialiser, even one that
// runs before kRegistered is set.
SpriteId peg() { return ids().peg; }
SpriteId pegFlash() { return ids().pegFlash; }
SpriteId pegNumber() { return ids().pegNumber; }
SpriteId pegNumberNeg() { return ids().pegNumberNeg; }
SpriteId gridCell() { return ids().gridCell; }
SpriteId highPegHL() { return ids().highPegHL; }
SpriteId wallSide() { return ids().wallSide; }
SpriteId wallTop() { return ids().wallTop; }
SpriteId killZone() { return ids().killZone; }
SpriteId launcher() { return ids().launcher; }
SpriteId glorp() { return ids().glorp; }
SpriteId trajTrail() { return ids().trajTrail; }
SpriteId endTrajTrail() { return ids().endTrajTrail; }
SpriteId ghostCoin() { return ids().ghostCoin; }
SpriteId ghostCoinBig() { return ids().ghostCoinBig; }
SpriteId boardClear() { return ids().boardClear; }
SpriteId deathLaser() { return ids().deathLaser; }
SpriteId lifeFull() { return ids().lifeFull; }
SpriteId lifeFullSmall() { return ids().lifeFullSmall; }
}  // namespace board_spr

namespace board_snd {
SoundId pegHit() { return ids().pegHit; }
SoundId eggsacBounce() { return ids().eggsacBounce; }
SoundId crunch() { return ids().crunch; }
SoundId launch() { return ids().launch; }
SoundId aim() { return ids().aim; }
SoundId coin() { return ids().coin; }
// The sprite holds the plain boardClear name in the shared struct, so the sound is kept under
// boardClearSnd; the same goes for deathLaser.
SoundId boardClear() { return ids().boardClearSnd; }
SoundId giftFireworks() { return ids().giftFireworks; }
SoundId bonus() { return ids().bonus; }
SoundId deathLaser() { return ids().deathLaserSnd; }
}  // namespace board_snd

// Gives other code a way to make sure the art is registered; after the first time it does nothing.
// A call to it also makes the linker keep this file when it sits in a static library.
void registerBoardArt() { (void)ids(); }

}  // namespace glorp
