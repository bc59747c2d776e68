// The particles' and effects' pictures, registered on first use, and their sounds.
#include "fx/particle_art.h"

#include <cmath>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::part_art {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr int kW = 0xFFFFFF;
constexpr const char* kGroup = "TxGrp_GUI_PartFx";

using Paint = void (*)(Canvas&, int frame);

// One row of the picture table: size in pixels, number of frames, animation speed and the painter,
// which is called with a frame index. A painter is a plain function pointer, so the table can be
// constexpr and needs no start-up order.
struct Def {
  const char* name;
  int w, h, frames;
  double speed;
  Paint paint;
};

// Soft light from the centre, as alpha rings.
void glow(Canvas& c, double cx, double cy, double r, int colour, double peak) {
  // The circles overlap, so light builds up towards the middle: at peak 1 the outermost adds alpha
  // 0.02 and the innermost 0.29, on top of the nine others.
  for (int i = 10; i >= 1; --i) {
    double k = i / 10.0;
    c.fillCircle(cx, cy, r * k, colour, peak * (1 - k) * 0.3 + 0.02);
  }
}

std::vector<double> rays(double cx, double cy, double r, double inner, int points, double rot) {
  return art::starPoints(cx, cy, r, inner, points, rot);
}

// A jagged blast: a star of flame over a soft glow; `turn` spins it so frames differ.
void blast(Canvas& c, double cx, double cy, double r, int outer, int inner, double turn, double alpha = 1) {
  // Layers go from back to front, so the white core stays visible. The stars have 11 and 9 points
  // and start 17 degrees apart, so their tips don't line up evenly; alpha scales all four layers
  // together.
  glow(c, cx, cy, r, outer, 1.2 * alpha);
  c.fillPolygon(rays(cx, cy, r * 0.92, 0.55, 11, turn), outer, 0.85 * alpha);
  c.fillPolygon(rays(cx, cy, r * 0.62, 0.6, 9, turn + 17), inner, 0.95 * alpha);
  c.fillCircle(cx, cy, r * 0.25, kW, alpha);
}

void arrowShape(Canvas& c, double cx, double cy, double s, bool up, int colour, double alpha = 1) {
  // y grows downwards, so up means a negative d. With s 15 at (18, 18) the up arrow has its tip at
  // y 3, its tail at 31.5 and its head from x 4.5 to 31.5, inside the 36 px square.
  double d = up ? -1 : 1;
  std::vector<double> p = {cx,          cy + d * s,       cx + s * 0.9, cy,          cx + s * 0.38, cy,
                           cx + s * 0.38, cy - d * s * 0.9, cx - s * 0.38, cy - d * s * 0.9, cx - s * 0.38, cy,
                           cx - s * 0.9, cy};
  c.fillPolygon(p, colour, alpha);
}

// ---- particles ----

void pImpact(Canvas& c, int f) {
  glow(c, 16, 16, 15, kW, 1);
  // A four-point star looks the same after 90 degrees; four frames of 22.5 cover exactly that, so
  // the loop has no jump.
  c.fillPolygon(rays(16, 16, 15, 0.18, 4, f * 22.5), kW);
}
void pExplosion(Canvas& c, int f) {
  // A smoke-and-fire puff, grey-white so the grey tint over life reads as smoke.
  for (int i = 0; i < 5; ++i) {
    double a = (i * 72 + f * 31) * kPi / 180;
    // % and * bind left to right, so the radius is 13, 15 or 17. With centres 12 px out, a puff
    // reaches 29 px at most and stays inside the 64 px square.
    c.fillCircle(32 + std::cos(a) * 12, 32 + std::sin(a) * 12, 13 + (i + f) % 3 * 2, rgb(235, 235, 235), 0.8);
  }
  c.fillCircle(32, 32, 15, kW, 0.9);
  glow(c, 32, 32, 30, kW, 0.6);
}
void pFirework(Canvas& c, int f) {
  // The radius alternates between 8 and 11 while the star turns 45 degrees, so frames 0 and 2
  // match, as do 1 and 3: the four frames are a two-step twinkle.
  const double r = 8 + (f % 2) * 3;
  glow(c, 12, 12, 11, kW, 1.2);
  c.fillPolygon(rays(12, 12, r, 0.25, 4, f * 45), kW);
}
void pPeg(Canvas& c, int f) {
  c.fillCircle(20, 20, 16, kW, 0.95);
  c.strokeCircle(20, 20, 16, 3, rgb(200, 200, 200));
  c.fillCircle(14 + f % 2, 14, 5, kW);
}
void pPegDouble(Canvas& c, int) { arrowShape(c, 18, 18, 15, true, kW); }
void pPegHalve(Canvas& c, int) { arrowShape(c, 18, 18, 15, false, kW); }
void pSnot(Canvas& c, int f) {
  art::paintBlob(c, 16, 16, 11, rgb(150, 230, 60), f, 0.15, art::Look{rgb(40, 90, 20), 2, false});
  c.fillCircle(12, 12, 3, rgb(230, 255, 200));
}
void pSnotRocket(Canvas& c, int f) {
  art::paintBlob(c, 20, 20, 14, rgb(120, 210, 50), f + 7, 0.2, art::Look{rgb(40, 90, 20), 2, false});
  c.fillCircle(15, 15, 4, rgb(230, 255, 200));
}
void pHyperBeam(Canvas& c, int f) {
  c.fillEllipse(24, 24, 22, 9, rgb(255, 120, 40), 0.6);
  c.fillEllipse(24, 24, 18, 5 + f % 2, rgb(255, 230, 120));
  c.fillEllipse(24, 24, 12, 2.5, kW);
}
void pElectronBeam(Canvas& c, int f) {
  // Seven points stored as x, y pairs, with y switching between 14 and 26; f shifts the parity, so
  // the two frames are mirror images and the bolt flickers.
  std::vector<double> zig;
  for (int i = 0; i <= 6; ++i) zig.insert(zig.end(), {4.0 + i * 5.3, 20 + ((i + f) % 2 ? -6.0 : 6.0)});
  // Steps by whole pairs and stops one point early, as each segment also reads the next point: 14
  // numbers make six segments. Blue goes down first so that the segment's white lies on top of it.
  for (std::size_t i = 0; i + 3 < zig.size(); i += 2) {
    c.line(zig[i], zig[i + 1], zig[i + 2], zig[i + 3], 6, rgb(90, 180, 255), 0.6);
    c.line(zig[i], zig[i + 1], zig[i + 2], zig[i + 3], 2.5, kW);
  }
}
void pGodRay(Canvas& c, int f) {
  // The sine runs 0, 1, 0, -1 over the four frames, so alpha pulses 0.55, 0.7, 0.55, 0.4; the
  // core's extra 0.2 peaks at 0.9, below full.
  const double a = 0.55 + 0.15 * std::sin(f * kPi / 2);
  c.fillPolygon({2, 24, 62, 12, 62, 36}, rgb(255, 245, 190), a);
  c.fillPolygon({2, 24, 62, 19, 62, 29}, kW, a + 0.2);
}
void cosmo(Canvas& c, double s, int f) {
  // Positions, radii and stroke widths follow from s, so the 48 and 72 px pictures share one
  // design.
  const double m = s / 2;
  glow(c, m, m, m - 1, rgb(150, 110, 255), 1.2);
  for (int i = 0; i < 3; ++i) {
    // The three arcs start 120 degrees apart and span 150, each on a wider radius, so neighbours
    // overlap by 30 degrees without touching. Each frame turns them by 40.
    auto arc = art::arcPoints(m, m, m * (0.45 + i * 0.15), f * 40 + i * 120, f * 40 + i * 120 + 150);
    c.strokePolygon(arc, s * 0.06, i == 1 ? rgb(255, 150, 255) : rgb(170, 220, 255), 0.95, false);
  }
  c.fillCircle(m, m, m * 0.18, kW);
}
void pCosmoBlast(Canvas& c, int f) { cosmo(c, 48, f); }
void pGiantCosmoBlast(Canvas& c, int f) { cosmo(c, 72, f); }
void pAntiparticle(Canvas& c, int f) {
  c.strokePolygon({12, 2, 22, 12, 12, 22, 2, 12}, 3, kW, 1, true);
  c.fillCircle(12, 12, 3 + f % 2, kW);
}
void pStreamer(Canvas& c, int f) {
  std::vector<double> p;
  // Nine points from x 2 to 22 follow a sine; each frame shifts it a quarter turn, so four frames
  // make one full cycle and loop without a jump.
  for (int i = 0; i <= 8; ++i) p.insert(p.end(), {2.0 + i * 2.5, 12 + 6 * std::sin(i * 0.8 + f * kPi / 2)});
  c.strokePolygon(p, 4, kW, 1, false);
}
void pIchor(Canvas& c, int) {
  c.fillCircle(12, 14, 7, kW, 0.95);
  c.fillPolygon({12, 2, 17, 11, 7, 11}, kW, 0.95);
  c.fillCircle(10, 12, 2, rgb(255, 255, 220));
}
void pBlood(Canvas& c, int f) {
  c.fillCircle(10, 11, 6 + f % 2, rgb(200, 20, 30));
  c.fillPolygon({10, 1, 15, 9, 5, 9}, rgb(200, 20, 30));
  c.fillCircle(8, 9, 2, rgb(255, 120, 120));
}
void pPulse(Canvas& c, int f) {
  // The rings close in rather than spread: the outer radius goes 26, 24, 22, 20.
  c.strokeCircle(32, 32, 26 - f * 2, 5, rgb(120, 240, 255), 0.9);
  c.strokeCircle(32, 32, 18 - f * 2, 2, kW, 0.8);
}
void pSuperPulse(Canvas& c, int f) {
  c.strokeCircle(40, 40, 34 - f * 3, 7, rgb(255, 140, 255), 0.9);
  c.strokeCircle(40, 40, 24 - f * 3, 3, rgb(255, 240, 120), 0.9);
  // Six points repeat every 60 degrees, which four frames of 15 complete.
  c.fillPolygon(rays(40, 40, 12, 0.4, 6, f * 15), kW);
}
void rune(Canvas& c, int colour) {
  glow(c, 16, 16, 15, colour, 1);
  c.strokePolygon(rays(16, 16, 12, 0.5, 6, 0), 2.5, colour, 1, true);
  c.fillCircle(16, 16, 3, kW);
}
void pEnchanter(Canvas& c, int f) { rune(c, f % 2 ? rgb(190, 130, 255) : rgb(150, 90, 255)); }
void pBossEnchanter(Canvas& c, int f) { rune(c, f % 2 ? rgb(255, 90, 70) : rgb(220, 40, 40)); }
void pBedrock(Canvas& c, int f) {
  // Three frames give (a, b) of (0, 0), (1, 1) and (2, 0), so two corners shift and each chip
  // outline differs.
  const double a = f % 3, b = f % 2;
  std::vector<double> p = {4, 10 + a, 12, 3, 23, 6, 25, 18, 14 + b, 25, 5, 20};
  c.fillPolygon(p, rgb(120, 112, 120));
  c.strokePolygon(p, 2, rgb(50, 45, 55), 1, true);
  c.line(10, 11, 18, 14, 2, rgb(170, 165, 175));
}
void pSmiley(Canvas& c, int f) {
  c.fillCircle(16, 16, 13, rgb(255, 220, 40));
  c.strokeCircle(16, 16, 13, 2, art::pal::kInk);
  c.fillCircle(11, 13, 2, art::pal::kInk);
  c.fillCircle(21, 13, 2, art::pal::kInk);
  c.strokePolygon(art::arcPoints(16, 16, 8, 200 + f * 5, 340 - f * 5), 2, art::pal::kInk, 1, false);
}
void pNewLife(Canvas& c, int) {
  glow(c, 16, 16, 15, rgb(255, 120, 160), 1);
  art::paintHeart(c, 16, 16, 22, rgb(255, 80, 120), art::Look{art::pal::kInk, 2, false});
}
void pBoulder(Canvas& c, int f) {
  art::paintBlob(c, 32, 32, 24, rgb(150, 110, 80), f + 3, 0.12, art::Look{art::pal::kInk, 4, false});
  c.fillCircle(24, 24, 5, rgb(190, 150, 115));
}
void pUpgradeSparkle(Canvas& c, int f) {
  glow(c, 12, 12, 11, rgb(255, 230, 120), 1);
  c.fillPolygon(rays(12, 12, 11 - f % 2 * 2, 0.2, 4, 0), rgb(255, 245, 170));
}
void pItemUpgrade(Canvas& c, int) {
  glow(c, 14, 14, 13, rgb(255, 210, 60), 1);
  arrowShape(c, 14, 14, 10, true, rgb(255, 220, 60));
  arrowShape(c, 14, 14, 6, true, rgb(255, 250, 200));
}
void pBubble(Canvas& c, int f) {
  c.fillCircle(14, 14, 11, rgb(170, 220, 255), 0.25);
  c.strokeCircle(14, 14, 11, 2, rgb(200, 240, 255), 0.9);
  c.fillCircle(10 + f % 2, 10, 3, kW, 0.9);
}
void pQuill(Canvas& c, int) {
  c.fillPolygon({38, 8, 4, 4, 4, 12}, rgb(235, 225, 205));
  c.strokePolygon({38, 8, 4, 4, 4, 12}, 1.5, rgb(90, 70, 50), 1, true);
}
void pForceTrigger(Canvas& c, int f) {
  glow(c, 14, 14, 13, rgb(80, 255, 80), 1);
  std::vector<double> bolt = {16, 2, 7, 15, 13, 15, 10, 26, 21, 11, 15, 11, 18, 2};
  c.fillPolygon(bolt, f % 2 ? rgb(220, 255, 120) : rgb(160, 255, 90));
}
void pCrumb(Canvas& c, int f) {
  std::vector<double> p = {3, 6, 8, 2, 13, 5.0 + f % 2, 12, 12, 5, 13};
  c.fillPolygon(p, kW);
  c.strokePolygon(p, 1.5, rgb(150, 150, 150), 1, true);
}
void pClayPrism(Canvas& c, int f) {
  std::vector<double> t = {14, 3, 25, 24, 3, 24};
  c.fillPolygon(t, kW, 0.9);
  c.line(14, 3, 14 + (f % 2 ? 3 : -3), 24, 2, rgb(190, 190, 190));
  c.strokePolygon(t, 2, rgb(200, 200, 200), 1, true);
}
void pComet(Canvas& c, int f) {
  c.fillPolygon({20, 8, 2, 12.0 + f % 2, 20, 16}, kW, 0.5);
  c.fillCircle(20, 12, 4, kW);
}
void pProgressSpark(Canvas& c, int) {
  glow(c, 8, 8, 7, kW, 1.4);
  c.fillCircle(8, 8, 2.5, kW);
}
void pHostLaser(Canvas& c, int) {
  c.fillEllipse(24, 16, 22, 8, rgb(255, 40, 60), 0.6);
  c.fillEllipse(24, 16, 18, 3.5, rgb(255, 200, 200));
}
void pTubeBubble(Canvas& c, int f) {
  c.fillCircle(16, 16, 13, rgb(150, 255, 170), 0.3);
  c.strokeCircle(16, 16, 13, 2.5, rgb(190, 255, 200));
  c.fillCircle(11, 11 + f % 2, 3.5, kW);
}
void pRarePerk(Canvas& c, int f) {
  glow(c, 16, 16, 15, art::pal::kGold, 1.2);
  c.fillPolygon(rays(16, 16, 13, 0.4, 5, f * 12), rgb(255, 220, 80));
  c.fillCircle(16, 16, 3, kW);
}

// ---- effects ----

void fxExplosion(Canvas& c, int f) {
  // Over four frames the radius grows 30, 35, 40, 45 while alpha falls 1, 0.85, 0.7, 0.55. The 45
  // still fits the 96 px square, whose centre is at 48.
  blast(c, 48, 48, 30 + f * 5, rgb(255, 150, 40), rgb(255, 240, 150), f * 9, 1 - f * 0.15);
}
void fxIchorHit(Canvas& c, int f) {
  // A yellow splash ring around the peg, hollow so its number shows through.
  for (int i = 0; i < 8; ++i) {
    double a = (i * 45 + f * 7) * kPi / 180;
    // The drops move out 1 px a frame and shrink from 4 to 2.4 over the five frames. A sheet of
    // more than ten would need a new formula, as 4 - f * 0.4 reaches 0 at index 10.
    c.fillCircle(32 + std::cos(a) * (20 + f), 32 + std::sin(a) * (20 + f), 4 - f * 0.4, rgb(255, 240, 60), 0.9);
  }
  c.strokeCircle(32, 32, 18 + f, 3, rgb(255, 255, 150), 0.7);
}
void fxMoap(Canvas& c, int f) {
  c.strokeCircle(48, 48, 24 + f * 6, 6, rgb(80, 170, 255), 0.85 - f * 0.15);
  for (int i = 0; i < 6; ++i) {
    double a = (i * 60 + 30) * kPi / 180;
    c.fillCircle(48 + std::cos(a) * (30 + f * 5), 48 + std::sin(a) * (30 + f * 5), 5, rgb(170, 220, 255), 0.9);
  }
}
void fxSniper(Canvas& c, int f) {
  const int col = rgb(255, 60, 60);
  c.strokeCircle(40, 40, 26 - f, 3, col);
  c.strokeCircle(40, 40, 10, 2, col, 0.8);
  for (int i = 0; i < 4; ++i) {
    double a = i * kPi / 2;
    c.line(40 + std::cos(a) * 14, 40 + std::sin(a) * 14, 40 + std::cos(a) * 36, 40 + std::sin(a) * 36, 3, col);
  }
}
void fxHostExplode(Canvas& c, int f) {
  // By the sixth frame alpha is down to 0.4. The item and perk blasts use the same 0.12 step, so
  // the three fade alike over their 22 frames.
  blast(c, 80, 80, 50 + f * 8, rgb(255, 70, 60), rgb(255, 220, 120), f * 13, 1 - f * 0.12);
}
void fxItemExplode(Canvas& c, int f) {
  blast(c, 60, 60, 36 + f * 6, rgb(255, 120, 30), rgb(255, 250, 170), f * 11, 1 - f * 0.12);
}
void fxPerkExplode(Canvas& c, int f) {
  blast(c, 50, 50, 30 + f * 5, rgb(200, 90, 255), rgb(255, 200, 255), f * 11, 1 - f * 0.12);
}
void fxPegSmack(Canvas& c, int f) {
  // A comic "pow" burst, open in the middle.
  std::vector<double> p = rays(32, 32, 30, 0.62, 8, f * 10);
  // Both strokes follow the same outline, so the narrow orange over the wide cream leaves a pale
  // rim on each side; the other order would all but hide the orange.
  c.strokePolygon(p, 5, rgb(255, 250, 220), 0.95, true);
  c.strokePolygon(p, 2, rgb(255, 160, 40), 1, true);
}
void fxMark(Canvas& c, int) {
  const int col = rgb(255, 70, 70);
  c.strokeCircle(32, 32, 27, 4, col);
  c.strokeCircle(32, 32, 27, 1.5, kW, 0.8);
  for (int i = 0; i < 4; ++i) {
    // Four wedges on the diagonals: the tip is 31 px out, just inside the 32 px half-width, and
    // the base 19 px out, 0.25 radians to either side. They cross the ring at 27.
    double a = (i * 90 + 45) * kPi / 180;
    c.fillPolygon({32 + std::cos(a) * 31, 32 + std::sin(a) * 31, 32 + std::cos(a + 0.25) * 19,
                   32 + std::sin(a + 0.25) * 19, 32 + std::cos(a - 0.25) * 19, 32 + std::sin(a - 0.25) * 19},
                  col);
  }
}
void jelly(Canvas& c, int f, int colour, bool star) {
  art::paintBlob(c, 48, 52, 32, colour, f, 0.08, art::Look{art::pal::kInk, 4, false});
  c.fillEllipse(38, 40, 9, 6, kW, 0.6);
  if (star) art::paintStar(c, 48, 54, 14, art::pal::kGold, 5, 0.5, art::Look{art::pal::kInk, 2, false});
}
void fxJelly(Canvas& c, int f) { jelly(c, f, rgb(110, 230, 130), false); }
void fxJellyUpgr(Canvas& c, int f) { jelly(c, f, rgb(255, 190, 70), true); }

// Peg markers: rings around the peg with their sign at the rim, so the number stays clear.
void markerRing(Canvas& c, int colour) {
  // The stroke covers radii 30 to 36 in an 80 px picture, leaving a clear disc of radius 30 in the
  // middle.
  c.strokeCircle(40, 40, 33, 6, colour, 0.9);
  c.strokeCircle(40, 40, 33, 2, kW, 0.7);
}
void mDouble(Canvas& c, int) {
  const int g = rgb(90, 255, 80);
  markerRing(c, g);
  // The white arrow is smaller and drawn second, so green frames it. At size 9 around y 10 the tip
  // is at y 1; mHalve mirrors this at the bottom, with its tip at 79.
  arrowShape(c, 40, 10, 9, true, g);
  arrowShape(c, 40, 10, 5, true, kW);
}
void mHalve(Canvas& c, int) {
  const int r = rgb(255, 50, 50);
  markerRing(c, r);
  arrowShape(c, 40, 70, 9, false, r);
  arrowShape(c, 40, 70, 5, false, kW);
}
void mMax(Canvas& c, int) {
  const int a = rgb(255, 204, 0);
  markerRing(c, a);
  std::vector<double> crown = {26, 16, 30, 2, 36, 10, 40, 0, 44, 10, 50, 2, 54, 16};
  c.fillPolygon(crown, a);
  c.strokePolygon(crown, 2, art::pal::kInk, 1, true);
}
void mSet(Canvas& c, int) {
  const int m = rgb(255, 0, 255);
  markerRing(c, m);
  // Two 20 x 5 bars with a 3 px gap, like an equals sign at the top rim.
  c.fillRoundRect(30, 3, 20, 5, 2, m);
  c.fillRoundRect(30, 11, 20, 5, 2, m);
}
void mCopy(Canvas& c, int) {
  const int cy = rgb(0, 255, 255);
  markerRing(c, cy);
  c.strokeCircle(35, 9, 7, 2.5, cy);
  c.strokeCircle(45, 9, 7, 2.5, kW);
}

// sprite() and spriteName() index this table by the value of Img, so the rows must keep the enum's
// order. The assert below checks only the count: two swapped rows would compile and show each
// other's pictures.
constexpr Def kDefs[] = {
    {"spr_part_impact", 32, 32, 4, 0.5, pImpact},
    {"spr_part_explosion", 64, 64, 4, 0.25, pExplosion},
    {"spr_part_firework", 24, 24, 4, 0.5, pFirework},
    {"spr_part_peg", 40, 40, 2, 0.25, pPeg},
    {"spr_part_peg_double", 36, 36, 1, 1, pPegDouble},
    {"spr_part_peg_halve", 36, 36, 1, 1, pPegHalve},
    {"spr_part_snot", 32, 32, 4, 0.3, pSnot},
    {"spr_part_snot_rocket", 40, 40, 4, 0.3, pSnotRocket},
    {"spr_part_hyper_beam", 48, 48, 2, 0.5, pHyperBeam},
    {"spr_part_electron_beam", 40, 40, 2, 0.5, pElectronBeam},
    {"spr_part_god_ray", 64, 48, 4, 0.5, pGodRay},
    {"spr_part_cosmo_blast", 48, 48, 3, 0.3, pCosmoBlast},
    {"spr_part_giant_cosmo_blast", 72, 72, 3, 0.3, pGiantCosmoBlast},
    {"spr_part_antiparticle", 24, 24, 2, 0.5, pAntiparticle},
    {"spr_part_streamer", 24, 24, 4, 0.5, pStreamer},
    {"spr_part_ichor", 24, 24, 1, 1, pIchor},
    {"spr_part_blood", 20, 20, 2, 0.5, pBlood},
    {"spr_part_pulse", 64, 64, 4, 0.25, pPulse},
    {"spr_part_super_pulse", 80, 80, 4, 0.25, pSuperPulse},
    {"spr_part_enchanter", 32, 32, 2, 0.25, pEnchanter},
    {"spr_part_boss_enchanter", 32, 32, 2, 0.25, pBossEnchanter},
    {"spr_part_bedrock", 28, 28, 3, 0.25, pBedrock},
    {"spr_part_smiley", 32, 32, 2, 0.25, pSmiley},
    {"spr_part_new_life", 32, 32, 1, 1, pNewLife},
    {"spr_part_boulder", 64, 64, 3, 0.25, pBoulder},
    {"spr_part_upgrade_sparkle", 24, 24, 2, 0.25, pUpgradeSparkle},
    {"spr_part_item_upgrade", 28, 28, 1, 1, pItemUpgrade},
    {"spr_part_bubble", 28, 28, 2, 0.25, pBubble},
    {"spr_part_quill", 42, 16, 1, 1, pQuill},
    {"spr_part_force_trigger", 28, 28, 2, 0.5, pForceTrigger},
    {"spr_part_crumb", 16, 16, 2, 0.25, pCrumb},
    {"spr_part_clay_prism", 28, 28, 2, 0.25, pClayPrism},
    {"spr_part_comet", 24, 24, 2, 0.5, pComet},
    {"spr_part_progress_spark", 16, 16, 1, 1, pProgressSpark},
    {"spr_part_host_laser", 48, 32, 1, 1, pHostLaser},
    {"spr_part_tube_bubble", 32, 32, 2, 0.25, pTubeBubble},
    {"spr_part_rare_perk", 32, 32, 3, 0.25, pRarePerk},
    {"spr_ExplosionFX", 96, 96, 4, 1, fxExplosion},
    {"spr_IchorHitPegFX", 64, 64, 5, 0.34, fxIchorHit},
    {"spr_MOAPFX", 96, 96, 4, 0.5, fxMoap},
    {"spr_SniperFX", 80, 80, 4, 0.2, fxSniper},
    {"spr_ZaruExplodeFX", 160, 160, 6, 0.28, fxHostExplode},
    {"spr_ItemExplodeFX", 120, 120, 6, 0.28, fxItemExplode},
    {"spr_PerkExplodeFX", 100, 100, 6, 0.28, fxPerkExplode},
    {"spr_PegSmackFx", 64, 64, 3, 0.2, fxPegSmack},
    {"spr_MarkFX", 64, 64, 1, 1, fxMark},
    {"spr_JellyNonUpgrFX", 96, 96, 4, 0.25, fxJelly},
    {"spr_JellyUpgrFX", 96, 96, 4, 0.25, fxJellyUpgr},
    {"spr_PegFX_double", 80, 80, 1, 1, mDouble},
    {"spr_PegFX_halve", 80, 80, 1, 1, mHalve},
    {"spr_PegFX_max", 80, 80, 1, 1, mMax},
    {"spr_PegFX_set", 80, 80, 1, 1, mSet},
    {"spr_PegFX_copy", 80, 80, 1, 1, mCopy},
};
static_assert(sizeof(kDefs) / sizeof(kDefs[0]) == static_cast<std::size_t>(Img::Count));

// Two quick notes: rising for good news, falling for bad.
Pcm twoNotes(double a, double b, synth::Wave wave, double gain) {
  synth::Buffer buf;
  for (int i = 0; i < 2; ++i) {
    synth::Tone t;
    t.wave = wave;
    t.freq = i == 0 ? a : b;
    t.held = 0.07;
    t.env = {0.003, 0.05, 0.6, 0.09};
    t.gain = gain;
    // The second note starts at 0.07, when the held part of the first ends, so the two follow
    // without a gap.
    synth::add(buf, t, i * 0.07);
  }
  synth::normalize(buf, 0.7);
  return synth::toPcm(buf);
}

}  // namespace

SpriteId sprite(Img i) {
  // The first call, for whichever picture, defines the whole table in order, so ids[k] belongs to
  // kDefs[k]. Later calls only look up.
  static const std::vector<SpriteId> ids = [] {
    std::vector<SpriteId> v;
    for (const Def& d : kDefs) {
      v.push_back(defineSprite(centredSpriteDef(d.name, d.w, d.h, d.frames, kGroup, d.speed), d.paint));
    }
    return v;
  }();
  // The unsigned index turns a negative value into a huge one, so the single comparison rejects
  // both ends; Img::Count itself gives kNoSprite.
  const auto k = static_cast<std::size_t>(i);
  return k < ids.size() ? ids[k] : kNoSprite;
}

const char* spriteName(Img i) {
  // Reads the table alone, so asking for a name defines no sprite; out of range gives an empty
  // name.
  const auto k = static_cast<std::size_t>(i);
  return k < std::size(kDefs) ? kDefs[k].name : "";
}

// Each sound function keeps its id in its own static and hands over a generator, not finished
// samples. Here 660 to 990 is a step up by a fifth, 3 : 2.
SoundId pegDoubleSound() {
  static const SoundId s = synth::defineSound("snd_PegDouble", AudioGroup::Sfx,
                                              [] { return twoNotes(660, 990, synth::Wave::Triangle, 0.5); });
  return s;
}
SoundId pegHalveSound() {
  // 620 to 310 halves the frequency, an octave down.
  static const SoundId s = synth::defineSound("snd_PegHalve", AudioGroup::Sfx,
                                              [] { return twoNotes(620, 310, synth::Wave::Square, 0.35); });
  return s;
}
SoundId pegMaxSound() {
  static const SoundId s =
      synth::defineSound("snd_PegMax", AudioGroup::Sfx, [] { return synth::fanfare(1); });
  return s;
}
SoundId pegCopySound() {
  static const SoundId s =
      synth::defineSound("snd_PegCopy", AudioGroup::Sfx, [] { return synth::chime(1.3); });
  return s;
}
SoundId pegDeleteSound() {
  static const SoundId s =
      synth::defineSound("snd_PegDelete", AudioGroup::Sfx, [] { return synth::explosion(0.5); });
  return s;
}
SoundId multiplyScoreSound() {
  static const SoundId s =
      synth::defineSound("snd_MultiplyScore", AudioGroup::Sfx, [] { return synth::levelUp(1.5); });
  return s;
}

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  // One sprite call is enough for the whole table, but each sound has its own static and has to be
  // called by name; a new sound left out here would be defined only on its first use.
  sprite(Img::Impact);
  pegDoubleSound(), pegHalveSound(), pegMaxSound(), pegCopySound(), pegDeleteSound(), multiplyScoreSound();
  return true;
}();

}  // namespace glorp::part_art
