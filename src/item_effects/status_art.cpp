/*
 * Draws the status badges, the hazard bolt and the acid sprites with canvas calls, and synthesises
 * the bolt's burst. Each painter takes a canvas and a frame number and measures from the canvas
 * centre. The macro lines in status_spr wrap a painter in a function that defines the sprite on
 * its first call and returns the same id afterwards. The initialiser at the end makes those first
 * calls, so nothing waits for a status to appear.
 */
#include "item_effects/status_art.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "item_effects/painted_sprite.h"

namespace glorp {

namespace {

constexpr double kPi = 3.14159265358979323846;
namespace pal = art::pal;

constexpr int kAcid = rgb(120, 230, 60);
constexpr int kSuper = rgb(196, 92, 255);

// Every indicator sits on the same dark round badge with a coloured rim, so the column
// reads as one set; the emblem inside tells them apart.
void badge(Canvas& c, int rim) {
  // On a 48 px badge the centre is 24 and r is 20, leaving a 4 px margin. The inner fill at r - 4
  // = 16 then leaves 4 px of rim showing.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 4;
  art::layered(c, cx - r, cy - r, cx + r, cy + r, r * 2, art::Look{}, [&](Canvas& l, double dx, double dy) {
    l.fillCircle(cx + dx, cy + dy, r, rim, 1);
    l.fillCircleRadial(cx + dx, cy + dy, r - 4, pal::kPanel, pal::kBoardDeep, 1);
  });
}

// A drop shape pointing up, centred on (cx, cy).
std::vector<double> drop(double cx, double cy, double r) {
  // t makes one full turn in 24 steps. s is 0 at both ends and 1 halfway, so the sides pinch
  // together at the tip and swell out below it. The last point falls on the first again, to within
  // rounding.
  std::vector<double> pts;
  for (int i = 0; i <= 24; ++i) {
    const double t = i / 24.0 * 2 * kPi;
    const double s = std::sin(t / 2);
    pts.push_back(cx + std::sin(t) * r * s);
    pts.push_back(cy + r * 0.35 - std::cos(t) * r * (0.55 + 0.6 * s * s));
  }
  return pts;
}

// A zig-zag bolt from top to bottom inside the box.
std::vector<double> boltShape(double cx, double cy, double h) {
  // The six points span 20 k down and 10 k across, so the bolt is h tall and half as wide: h = 17
  // gives 17 by 8.5.
  const double k = h / 20.0;
  return {cx + 2 * k,  cy - 10 * k, cx - 5 * k, cy + 1 * k, cx - 0.5 * k, cy + 1 * k, cx - 3 * k, cy + 10 * k,
          cx + 5 * k,  cy - 2 * k,  cx + 0.5 * k, cy - 2 * k};
}

void paintHazard(Canvas& c, int) {
  badge(c, pal::kYellow);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const std::vector<double> tri = {cx, cy - 15, cx + 15, cy + 11, cx - 15, cy + 11};
  c.fillPolygon(tri, pal::kYellow, 1);
  c.strokePolygon(tri, 2.5, pal::kInk, 1);
  // Centred 2 px low, the bolt runs from cy - 6.5 to cy + 10.5, which keeps it above the
  // triangle's base at cy + 11.
  c.fillPolygon(boltShape(cx, cy + 2, 17), pal::kInk, 1);
}

// The two acids differ by more than colour: with spark a star sits at the upper right, without it
// two bubbles lie at the lower corners.
void paintAcidDrop(Canvas& c, int colour, bool spark) {
  badge(c, colour);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const std::vector<double> d = drop(cx, cy - 1, 13);
  c.fillPolygon(d, colour, 1);
  c.strokePolygon(d, 2.5, pal::kInk, 1);
  c.fillEllipse(cx - 4, cy + 1, 2.5, 4, art::lighten(colour, 0.7), 0.9);
  if (spark) {
    art::paintStar(c, cx + 11, cy - 10, 6, pal::kText, 4, 0.35, art::Look{.outlineWidth = 1.5, .shadow = false});
  } else {
    c.fillCircle(cx + 11, cy + 11, 3, art::lighten(colour, 0.3), 1);
    c.fillCircle(cx - 12, cy + 12, 2, art::lighten(colour, 0.3), 1);
  }
}

void paintAcid(Canvas& c, int) { paintAcidDrop(c, kAcid, false); }
void paintSuperAcid(Canvas& c, int) { paintAcidDrop(c, kSuper, true); }

void paintDynamite(Canvas& c, int) {
  badge(c, pal::kRed);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.fillRoundRect(cx - 6, cy - 8, 12, 22, 3, pal::kRed, 1);
  c.strokeRoundRect(cx - 6, cy - 8, 12, 22, 3, 2, pal::kInk, 1);
  c.fillRect(cx - 6, cy - 1, 12, 3, pal::kGold, 1);
  c.line(cx, cy - 8, cx + 5, cy - 14, 2, pal::kTextDim, 1);
  // Painted after the fuse so that the spark covers its end at (cx + 5, cy - 14).
  art::paintStar(c, cx + 6, cy - 15, 5, pal::kOrange, 6, 0.45, art::Look{.outlineWidth = 0, .shadow = false});
  c.fillCircle(cx + 6, cy - 15, 1.8, pal::kYellow, 1);
}

// The pip count is a template argument because a painter is a plain function pointer taking only
// canvas and frame, with no room for a count.
template <int N>
void paintBlank(Canvas& c, int) {
  badge(c, pal::kGrey);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // Big pips, so the count still reads at half size.
  for (int i = 0; i < N; ++i) {
    // Starting at -90 degrees puts the first pip at the top. Five pips on a ring of radius 9 have
    // centres about 10.6 px apart, just clear of their 10 px width; a sixth would make neighbours
    // overlap.
    const double a = -kPi / 2 + i * 2 * kPi / N;
    c.fillCircle(cx + std::cos(a) * 9, cy + std::sin(a) * 9, 5, pal::kInk, 1);
    c.fillCircle(cx + std::cos(a) * 9, cy + std::sin(a) * 9, 3.8, pal::kText, 1);
  }
}

// The bolt's five colours, in the order of the hazard value they stand for.
constexpr int kBoltColours[5] = {rgb(70, 240, 90), rgb(255, 240, 60), rgb(255, 150, 40), rgb(250, 50, 60),
                                 rgb(250, 60, 250)};

// Frame f must keep the order that boltColour in statuses.cpp uses, since that function picks both
// this frame and the colour of the trail. The clamp keeps an odd frame number inside the colour
// table.
void paintBolt(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  const int col = kBoltColours[std::clamp(f, 0, 4)];
  art::paintGlow(c, cx, cy, c.width() / 2.0 - 1, col, 0.6);
  const double h = c.height() * 0.8;
  const std::vector<double> b = boltShape(cx, cy, h);
  c.fillPolygon(b, col, 1);
  c.strokePolygon(b, 2.5, pal::kInk, 1);
  // The same shape at 0.55 of the height makes a pale core inside the outlined bolt.
  c.fillPolygon(boltShape(cx, cy, h * 0.55), art::lighten(col, 0.7), 1);
}

void paintVent(Canvas& c, int f, int colour) {
  // A ring round the peg it sits on, open in the middle so the peg's number still reads.
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() / 2.0 - 6;
  art::paintGlow(c, cx, cy, r + 4, colour, 0.5);
  // On the 96 px canvas r is 42, so the ring runs at about 34 px. The 9 px ink stroke goes under
  // the 5 px coloured one and shows 2 px on either side.
  c.strokeCircle(cx, cy, r * 0.82, 9, pal::kInk, 1);
  c.strokeCircle(cx, cy, r * 0.82, 5, colour, 1);
  // Drips bead up round the rim and bubbles rise from it, a different set each frame.
  for (int i = 0; i < 8; ++i) {
    // The eight drips are 45 degrees apart and turn by 0.2 radians a frame. Parity of i + f moves
    // each between 0.82 and 0.92 of r, and the remainder by 3 sizes it 4, 5 or 6 px.
    const double a = i * kPi / 4 + f * 0.2;
    const double k = 0.82 + 0.1 * ((i + f) % 2);
    c.fillCircle(cx + std::cos(a) * r * k, cy + std::sin(a) * r * k, 4 + (i + f) % 3, colour, 1);
    c.fillCircle(cx + std::cos(a) * r * k - 1, cy + std::sin(a) * r * k - 1, 1.5, art::lighten(colour, 0.7), 1);
  }
}

void paintAcidVent(Canvas& c, int f) { paintVent(c, f, kAcid); }
// The common vent is painted first so the three crackles lie on top. They are 120 degrees apart,
// lean 0.3 radians from inner to outer end, and jump 0.9 radians a frame.
void paintSuperVent(Canvas& c, int f) {
  paintVent(c, f, kSuper);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  for (int i = 0; i < 3; ++i) {
    const double a = i * 2 * kPi / 3 + f * 0.9;
    const double r = c.width() / 2.0 - 6;
    c.line(cx + std::cos(a) * r * 0.55, cy + std::sin(a) * r * 0.55, cx + std::cos(a + 0.3) * r * 0.95,
           cy + std::sin(a + 0.3) * r * 0.95, 2.5, pal::kText, 0.9);
  }
}

// The glob faces right, the zero direction, so the spawner can use the throw direction directly as
// the sprite's angle. The smear is painted first to stay behind the blob.
void paintGlob(Canvas& c, int colour, bool core) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  c.fillEllipse(cx - 9, cy, 13, 5, colour, 0.45);  // the smear it leaves behind
  art::layered(c, cx - 8, cy - 10, cx + 16, cy + 10, 24, art::Look{.shadow = false},
               [&](Canvas& l, double dx, double dy) { art::paintBlob(l, cx + 4 + dx, cy + dy, 9, colour, 7, 0.1,
                                                                     art::Look{.outlineWidth = 0, .shadow = false}); });
  c.fillCircle(cx + 7, cy - 3, core ? 4 : 3, core ? pal::kText : art::lighten(colour, 0.7), 0.95);
}

void paintAcidShot(Canvas& c, int) { paintGlob(c, kAcid, false); }
void paintSuperShot(Canvas& c, int) { paintGlob(c, kSuper, true); }

void paintSuperBit(Canvas& c, int f) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  // Frames 0, 1 and 2 have 3, 4 and 5 dots, each set also turned by f radians, so the spatter does
  // not look stamped.
  const int n = 3 + f;
  for (int i = 0; i < n; ++i) {
    const double a = i * 2 * kPi / n + f;
    c.fillCircle(cx + std::cos(a) * 3, cy + std::sin(a) * 3, 2.5, kSuper, 1);
  }
  c.fillCircle(cx, cy, 2, art::lighten(kSuper, 0.6), 1);
}

// ---- sound ----

Pcm boltBurstSound() {
  using synth::Tone;
  using synth::Wave;
  synth::Buffer b;
  // A dull thump under a spray of crackles.
  Tone thump;
  thump.wave = Wave::Sine;
  thump.freq = 180;
  thump.freqEnd = 60;
  thump.sweepTime = 0.12;
  thump.held = 0.05;
  thump.env = {0.001, 0.15, 0.0, 0.08};
  synth::add(b, thump, 0);
  // Six crackles start 0.045 s apart, from 0.03 to 0.255 s. Their filter frequency steps through
  // 2400, 2900 and 3400 twice, and each has its own noise seed.
  for (int i = 0; i < 6; ++i) {
    Tone n;
    n.wave = Wave::Noise;
    n.held = 0.01;
    n.env = {0.0005, 0.04, 0.0, 0.03};
    n.filter = {synth::Filter::Type::BandPass, 2400.0 + 500 * (i % 3), 1500, 1.2};
    n.seed = 40 + i;
    n.gain = 0.55;
    synth::add(b, n, 0.03 + 0.045 * i);
  }
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

namespace status_spr {
// The numbers are width, height, frames and speed. Only the two vents have a speed; the bolt's
// five frames are chosen by the status that launches it.
GLORP_PAINTED_SPRITE(hazard, "spr_StatusHazard", 48, 48, 1, 0, paintHazard, MaskKind::Rect)
GLORP_PAINTED_SPRITE(acid, "spr_StatusAcid", 48, 48, 1, 0, paintAcid, MaskKind::Rect)
GLORP_PAINTED_SPRITE(superAcid, "spr_StatusSuperAcid", 48, 48, 1, 0, paintSuperAcid, MaskKind::Rect)
GLORP_PAINTED_SPRITE(dynamite, "spr_StatusDynamite", 48, 48, 1, 0, paintDynamite, MaskKind::Rect)
GLORP_PAINTED_SPRITE(blank3, "spr_StatusBlank3", 48, 48, 1, 0, paintBlank<3>, MaskKind::Rect)
GLORP_PAINTED_SPRITE(blank4, "spr_StatusBlank4", 48, 48, 1, 0, paintBlank<4>, MaskKind::Rect)
GLORP_PAINTED_SPRITE(blank5, "spr_StatusBlank5", 48, 48, 1, 0, paintBlank<5>, MaskKind::Rect)
GLORP_PAINTED_SPRITE(hazardBolt, "spr_HazardMultBolt", 68, 68, 5, 0, paintBolt, MaskKind::Rect)
GLORP_PAINTED_SPRITE(acidSpawner, "spr_AcidSpawner", 96, 96, 4, 0.5, paintAcidVent, MaskKind::Rect)
GLORP_PAINTED_SPRITE(superAcidSpawner, "spr_SuperAcidSpawner", 96, 96, 4, 0.5, paintSuperVent, MaskKind::Rect)
GLORP_PAINTED_SPRITE(acidShot, "spr_AcidShot", 52, 32, 1, 0, paintAcidShot, MaskKind::Rect)
GLORP_PAINTED_SPRITE(superAcidShot, "spr_SuperAcidShot", 52, 32, 1, 0, paintSuperShot, MaskKind::Rect)
GLORP_PAINTED_SPRITE(superAcidBit, "spr_SuperAcidBit", 14, 14, 3, 0, paintSuperBit, MaskKind::Rect)

SpriteId blank(int n) { return n == 3 ? blank3() : n == 4 ? blank4() : blank5(); }

// Any name not matched above the last line gets the five-pip badge, Blank5 included, so a new
// status shows that badge until it has a case here.
SpriteId indicator(std::string_view name) {
  if (name == "Hazard") return hazard();
  if (name == "Acid") return acid();
  if (name == "SuperAcid") return superAcid();
  if (name == "Dynamite") return dynamite();
  if (name == "Blank3") return blank3();
  if (name == "Blank4") return blank4();
  return blank5();
}
}  // namespace status_spr

namespace status_snd {
SoundId boltBurst() {
  static const SoundId id = synth::defineSound("snd_HazardBoltBurst", AudioGroup::Sfx, boltBurstSound);
  return id;
}
}  // namespace status_snd

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  using namespace status_spr;
  // The calls matter only for filling each function's static id. A sprite left out of this list
  // would be made at its first use instead.
  for (SpriteId s : {hazard(), acid(), superAcid(), dynamite(), blank3(), blank4(), blank5(), hazardBolt(),
                     acidSpawner(), superAcidSpawner(), acidShot(), superAcidShot(), superAcidBit()})
    (void)s;
  (void)status_snd::boltBurst();
  return true;
}();

}  // namespace glorp
