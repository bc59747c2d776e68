// Pictures of the eerie item kinds: the evil ones and their uncanny company.
#include <cmath>

#include "items/art/drawing.h"

namespace glorp::item_art {

namespace {

constexpr int kBone = rgb(242, 234, 214);
constexpr int kPorcelain = rgb(244, 240, 248);

// Works from back to front: flame, inner flame, skull, features. Later shapes cover earlier ones,
// so the skull must follow both flames or it would vanish behind them.
void paintFlamingSkull(Canvas& c) {
  part(c,
       [&](Canvas& L) {
         fillLit(L,
                 wobbly(smooth({14, 60, 12, 36, 22, 26, 24, 12, 36, 20, 48,
                                8,  60, 20, 72, 12, 74, 26, 84, 36, 82, 60}),
                        4, 1.2),
                 pal::kOrange);
       },
       {3, false});
  c.fillPolygon(
      wobbly(smooth({22, 56, 22, 38, 30, 28, 36, 20, 48, 12, 60, 20, 66, 28, 74, 38, 74, 56}), 8, 1.0),
      pal::kYellow);
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(ellipse(48, 50, 24, 22), 5, 0.5), kBone);
    fillLit(L, roundRect(34, 62, 28, 20, 6), kBone);
  });
  // s mirrors a socket about the middle line x = 48: -1 gives x 38, +1 gives x 58, with opposite
  // tilts. The ember must follow its socket, which would hide it.
  for (double s : {-1.0, 1.0}) {
    c.fillPolygon(ellipse(48 + s * 10, 50, 7, 8, s * 15), kInk);
    c.fillCircle(48 + s * 10, 51, 2.6, pal::kOrange);
  }
  c.fillPolygon({48, 58, 44, 65, 52, 65}, kInk);
  for (double x : {40.0, 46.0, 52.0}) c.line(x + 2, 72, x + 2, 80, 2, kInk);
  c.line(34, 72, 62, 72, 2, kInk);
  gloss(c, 38, 38, 7, 3.5, -25, 0.6);
}

void paintMannequinHead(Canvas& c) {
  const int pale = rgb(232, 222, 210);
  part(c, [&](Canvas& L) {
    fillLit(L, {26, 82, 70, 82, 74, 88, 22, 88}, rgb(160, 110, 70));
    L.fillRect(45, 64, 6, 20, rgb(190, 140, 90));
    fillLit(L, roundRect(40, 52, 16, 16, 4), pale);
    fillLit(L,
            wobbly(smooth({48, 10, 64, 16, 70, 32, 66, 50, 56, 60, 40, 60, 30, 50, 26, 32, 32, 16}), 3, 0.4),
            pale);
    fillLit(L, ellipse(27, 36, 4, 7), pale);
    fillLit(L, ellipse(69, 36, 4, 7), pale);
  });
  // No face, only the faint shape of one.
  c.strokePolygon(smoothOpen({36, 32, 40, 30, 44, 32}), 1.6, darken(pale, 0.25), 1, false);
  c.strokePolygon(smoothOpen({52, 32, 56, 30, 60, 32}), 1.6, darken(pale, 0.25), 1, false);
  c.strokePolygon(smoothOpen({48, 32, 50, 42, 47, 44}), 1.6, darken(pale, 0.25), 1, false);
  c.line(43, 50, 53, 50, 1.6, darken(pale, 0.25));
  c.line(30, 40, 66, 40, 1, darken(pale, 0.12));
  gloss(c, 40, 20, 7, 4, -25, 0.6);
}

void paintAllSeeingPyramid(Canvas& c) {
  const int gold = rgb(236, 188, 72);
  halo(c, 48, 26, 40, pal::kYellow, 0.55);
  // Eight thin rays out of the glow. The 22.5 degree offset means none points straight up or
  // sideways. Each is a triangle 24 long, opening 0.1 radian to either side of its angle, so about
  // 4.8 wide at the far end.
  for (int i = 0; i < 8; ++i) {
    const double a = (i * 45 + 22.5) * kPi / 180;
    c.fillPolygon({48, 26, 48 + 24 * std::cos(a - 0.1), 26 + 24 * std::sin(a - 0.1),
                   48 + 24 * std::cos(a + 0.1), 26 + 24 * std::sin(a + 0.1)},
                  lighten(pal::kYellow, 0.5), 0.35);
  }
  part(c, [&](Canvas& L) { fillLit(L, {48, 36, 86, 86, 10, 86}, gold); });
  for (double y : {52.0, 64.0, 76.0}) {
    // Half the body's width at height y, by similar triangles: the apex is at y 36 and the base,
    // 38 to each side, lies 50 lower. For y = 64 that is 28 * 38 / 50 = 21.28, so the line runs
    // from 26.72 to 69.28.
    const double half = (y - 36) * 38 / 50;
    c.line(48 - half, y, 48 + half, y, 1.6, darken(gold, 0.35));
  }
  // Upright joints, as long as the courses are apart. Each row is shifted by 8, half the 16
  // between joints, as in laid brick. The first entry spells out a pair of doubles, which fixes
  // the list's element type for the bare braces after it.
  for (auto [x, y] : {std::pair{40.0, 52.0},
                      {56, 52},
                      {32, 64},
                      {48, 64},
                      {64, 64},
                      {40, 76},
                      {56, 76},
                      {24, 76},
                      {72, 76}})
    c.line(x, y, x, y + 12, 1.6, darken(gold, 0.35));
  part(c, [&](Canvas& L) { fillLit(L, {48, 8, 66, 32, 30, 32}, lighten(gold, 0.2)); });
  const Points almond = smooth({36, 24, 48, 17, 60, 24, 48, 31}, 6);
  c.fillPolygon(almond, kWhite);
  c.fillCircle(48, 24, 4.5, pal::kBlue);
  c.fillCircle(48, 24, 2.2, kInk);
  c.strokePolygon(almond, 1.8, kInk);
}

void paintAntimatter(Canvas& c) {
  halo(c, 48, 48, 44, pal::kPurple, 0.7);
  // All the dark bands come first and the cyan lines in a second loop. In a single loop the dark
  // band of a later ring would cut through the cyan of an earlier one where they cross.
  for (double a : {0.0, 60.0, 120.0}) c.strokePolygon(ellipse(48, 48, 38, 13, a), 5, kInk, 0.9, true);
  for (double a : {0.0, 60.0, 120.0}) c.strokePolygon(ellipse(48, 48, 38, 13, a), 2.2, pal::kCyan, 1, true);
  art::paintGlossyDisc(c, 48, 48, 17, rgb(70, 34, 110));
  c.line(40, 48, 56, 48, 4, kWhite);
  // Each point is the end of a ring's long radius of 38: 48 + 38 = 86 on the level ring, and x =
  // 48 - 38 * cos 60 = 29 on the tilted two. The drawing then shifts all three left by 2.
  for (auto [x, y] : {std::pair{86.0, 48.0}, {29, 15}, {29, 81}})
    art::paintGlossyDisc(c, x - 2, y, 5, pal::kYellow, art::Look{kInk, 2, false});
}

void paintBottledTears(Canvas& c) {
  const int glass = rgb(196, 226, 250), tears = rgb(90, 170, 250);
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(40, 8, 16, 14, 4), rgb(190, 140, 90));
    fillLit(L, smooth({40, 22, 56, 22, 58, 36, 74, 52, 72, 78, 60, 85, 36, 85, 24, 78, 22, 52, 38, 36}),
            glass);
  });
  c.fillPolygon(smooth({26, 60, 48, 56, 70, 60, 70, 78, 58, 83, 38, 83, 26, 78}), tears, 0.9);
  gloss(c, 32, 50, 3, 9, 10, 0.8);
  // A sad little label and tear drops beside the bottle.
  c.fillRoundRect(36, 62, 24, 16, 4, kWhite);
  c.strokeRoundRect(36, 62, 24, 16, 4, 1.6, kInk);
  c.fillCircle(43, 68, 1.6, kInk);
  c.fillCircle(53, 68, 1.6, kInk);
  smile(c, 48, 75, 8, -2.5, 1.6);
  for (auto [x, y] : {std::pair{14.0, 34.0}, {82, 26}}) {
    // x and y are copied into the lambda by name because a lambda cannot capture structured
    // bindings before C++20. The drop is laid out around that point.
    part(c,
         [&, x = x, y = y](Canvas& L) {
           fillLit(L, smooth({x, y - 8, x + 5, y + 2, x, y + 6, x - 5, y + 2}, 5), tears);
         },
         {2.5, false});
  }
}

void paintBrokenFigurine(Canvas& c) {
  const int blue = rgb(80, 120, 220);
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(24, 78, 40, 10, 4), kPorcelain);
    fillLit(L, smooth({32, 78, 34, 50, 44, 38, 52, 38, 60, 50, 58, 78}), kPorcelain);
    fillLit(L, ellipse(48, 26, 11, 11), kPorcelain);
    fillLit(L, ellipse(28, 46, 10, 6, -30), kPorcelain);
  });
  // Painted blue trim and a crack right through.
  c.strokePolygon(smoothOpen({36, 70, 46, 66, 56, 70}), 2, blue, 1, false);
  c.fillCircle(46, 56, 2, blue);
  c.fillCircle(52, 62, 2, blue);
  c.fillCircle(44, 25, 1.8, blue);
  c.fillCircle(52, 25, 1.8, blue);
  smile(c, 48, 30, 6, -1.5, 1.5);
  c.strokePolygon({52, 14, 48, 24, 54, 34, 46, 48, 52, 60, 46, 78}, 2, kInk, 1, false);
  // The wing that came off, lying on the ground.
  part(c, [&](Canvas& L) { fillLit(L, turned(ellipse(76, 80, 10, 6), 76, 80, 20), kPorcelain); });
  c.strokePolygon({68, 76, 72, 80, 70, 84}, 1.6, kInk, 1, false);
}

void paintDollHead(Canvas& c) {
  const int hair = rgb(212, 150, 70);
  part(c, [&](Canvas& L) {
    // Nine curls, 27.5 degrees apart from 160 to 380. As y grows downwards, 270 is the top: the
    // fifth curl sits at (48, 18), the first and last low at the sides. The face is filled
    // afterwards and hides their inner parts.
    for (int i = 0; i < 9; ++i) {
      const double a = (160 + i * 27.5) * kPi / 180;
      L.fillCircle(48 + 30 * std::cos(a), 46 + 28 * std::sin(a), 9, hair);
    }
    fillLit(L, wobbly(ellipse(48, 52, 26, 28), 3, 0.4), kPorcelain);
  });
  part(c, [&](Canvas& L) {
    L.fillPolygon({48, 20, 30, 10, 30, 30}, pal::kPink);
    L.fillPolygon({48, 20, 66, 10, 66, 30}, pal::kPink);
    L.fillCircle(48, 20, 5, pal::kPink);
  });
  // One glass eye, one empty socket, and a crack from it.
  eye(c, 38, 50, 6, 0, 0);
  c.fillEllipse(58, 50, 6, 6.5, kInk);
  c.strokePolygon({60, 56, 56, 62, 62, 68, 58, 76}, 1.8, kInk, 1, false);
  blush(c, 32, 62, 5);
  blush(c, 64, 62, 5);
  c.fillEllipse(48, 70, 4, 3, rgb(220, 70, 90));
  for (double x : {34.0, 38.0, 42.0}) c.line(x, 42, x - 2, 39, 1.5, kInk);
}

// A small being in a flask; the alpha one is bigger, horned, magenta (it stands on the red
// plate of the evil kinds) and has burst out of its glass.
void paintHomunculus(Canvas& c, bool alpha) {
  const int flesh = alpha ? rgb(214, 84, 200) : rgb(240, 160, 150);
  if (!alpha) {
    part(c, [&](Canvas& L) {
      fillLit(L, roundRect(40, 9, 16, 12, 4), rgb(190, 140, 90));
      fillLit(L, smooth({40, 21, 56, 21, 56, 36, 78, 56, 72, 80, 48, 86, 24, 80, 18, 56, 40, 36}),
              rgb(196, 236, 210));
    });
    c.fillPolygon(smooth({20, 62, 48, 58, 76, 62, 70, 80, 48, 84, 26, 80}), pal::kGreen, 0.6);
  } else {
    // Shards of the broken flask at its feet.
    for (auto [x, y, a] : {std::tuple{16.0, 80.0, -20.0}, {78, 78, 30}, {30, 84, 60}}) {
      part(c,
           [&, x = x, y = y, a = a](Canvas& L) {
             L.fillPolygon(turned({x - 8, y + 2, x, y - 8, x + 6, y + 3}, x, y, a), rgb(196, 236, 210));
           },
           {2.5, false});
    }
  }
  // s scales the offsets and sizes of the body and face, cy sets their height. The plain one's
  // eyes are at x 43 and 53, y 57; the alpha's at 41.25 and 54.75, y 54 - 7 * 1.35 = 44.55. The
  // horns and the x of the brows are fixed numbers and do not follow a change of scale.
  const double s = alpha ? 1.35 : 1.0, cy = alpha ? 54 : 64;
  part(c,
       [&](Canvas& L) {
         if (alpha) {
           L.fillPolygon({34, 26, 30, 8, 42, 22}, kBone);
           L.fillPolygon({62, 26, 66, 8, 54, 22}, kBone);
         }
         fillLit(L, wobbly(ellipse(48, cy + 10 * s, 11 * s, 12 * s), 2, 0.5), flesh);
         fillLit(L, band({48 - 8 * s, cy + 12 * s, 48 - 16 * s, cy + 20 * s}, 5 * s, 4 * s), flesh);
         fillLit(L, band({48 + 8 * s, cy + 12 * s, 48 + 16 * s, cy + 4 * s}, 5 * s, 4 * s), flesh);
         fillLit(L, ellipse(48, cy - 6 * s, 12 * s, 11 * s), flesh);
       },
       {alpha ? 4.0 : 3.0, alpha});
  const int pupil = alpha ? pal::kYellow : kInk;
  for (double d : {-1.0, 1.0}) {
    c.fillCircle(48 + d * 5 * s, cy - 7 * s, 3.6 * s, kWhite);
    c.fillCircle(48 + d * 5 * s, cy - 7 * s, 1.8 * s, pupil);
  }
  if (alpha) {
    c.line(38, cy - 13 * s, 46, cy - 10 * s, 3, kInk);
    c.line(58, cy - 13 * s, 50, cy - 10 * s, 3, kInk);
  }
  smile(c, 48, cy - 1 * s, 7 * s, alpha ? 2.5 : -1.5, 1.8);
  // Comes last so that the shine lies over the creature and puts it behind glass; the alpha has no
  // flask left to shine.
  if (!alpha) gloss(c, 30, 46, 3, 9, 20, 0.7);
}

// The drawing table stores painters that take only a canvas, so these two functions fix the alpha
// flag.
void paintHomunculusPlain(Canvas& c) { paintHomunculus(c, false); }
void paintHomunculusAlpha(Canvas& c) { paintHomunculus(c, true); }

void paintRodentBones(Canvas& c) {
  part(c,
       [&](Canvas& L) {
         // Ribs, the spine and a tail curling up behind the skull.
         for (int i = 0; i < 3; ++i) {
           const double x = 62 + i * 8;
           L.strokePolygon(smoothOpen({x, 58, x + 4, 68, x + 1, 76}), 3, kBone, 1, false);
         }
         for (int i = 0; i < 8; ++i) {
           // t runs from 0 to 1 over eight bones. The cube keeps the spine low at first and then
           // bends it up: y is 58 at the start, about 51.7 at t = 4/7 and 24 at the end. The bones
           // shrink on the way from 9 by 7 to 5 by 4.5.
           const double t = i / 7.0, x = 58 + 26 * t, y = 58 - 34 * t * t * t;
           const double w = 9 - 4 * t, h = 7 - 2.5 * t;
           L.fillRoundRect(x - w / 2, y - h / 2, w, h, 2.5, kBone);
         }
       },
       {3, true});
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({12, 50, 26, 38, 46, 30, 62, 36, 66, 50, 58, 62, 40, 66, 22, 60}), 3, 0.5),
            kBone);
    L.fillRoundRect(28, 62, 28, 7, 3.5, kBone);
    L.fillPolygon({14, 52, 20, 52, 18, 70, 12, 68}, rgb(252, 236, 160));
  });
  c.fillPolygon(ellipse(44, 46, 8, 7), kInk);
  c.fillPolygon(ellipse(23, 46, 3, 2), kInk);
  c.strokePolygon(smoothOpen({54, 38, 58, 48, 54, 58}), 1.8, darken(kBone, 0.3), 1, false);
  c.line(12, 60, 19, 60, 1.4, darken(kBone, 0.4));
  gloss(c, 38, 36, 8, 3, -15, 0.6);
}

void paintPsychicSpider(Canvas& c) {
  const int body = rgb(150, 96, 220);
  for (int i = 0; i < 3; ++i)
    c.strokePolygon(art::arcPoints(48, 40, 26 + i * 8, 50, 130), 2.5, pal::kPink, 0.8 - i * 0.2, false);
  part(c, [&](Canvas& L) {
    for (double s : {-1.0, 1.0})
      for (int k = 0; k < 4; ++k) {
        // Leg k of a side, mirrored by s. The knee goes from 14 above the hip at k = 0 to 4 below
        // it at k = 3, so the first legs arch high and the last trail down. The hips, 8 from the
        // middle, end up under the body painted next.
        const double y = 58 + k * 5;
        fillLit(L,
                band(smoothOpen({48 + s * 8, y, 48 + s * (20 + k * 2), y - 14 + k * 6, 48 + s * (32 + k),
                                 y + 8 + k * 2}),
                     5, 3),
                darken(body, 0.2));
      }
  });
  part(c, [&](Canvas& L) {
    fillLit(L, ellipse(48, 72, 16, 14), body);
    ellipseLit(L, 48, 54, 13, 11, body);
  });
  eye(c, 42, 56, 4, 0, 0.3);
  eye(c, 54, 56, 4, 0, 0.3);
  halo(c, 48, 46, 8, pal::kPink, 0.9);
  c.fillEllipse(48, 46, 4.5, 3, kWhite);
  c.fillCircle(48, 46, 2, pal::kPink);
  c.strokePolygon(ellipse(48, 46, 4.5, 3), 1.5, kInk);
  c.fillCircle(44, 74, 3, pal::kPink, 0.8);
  c.fillCircle(52, 76, 2, pal::kPink, 0.8);
}

void paintHairyFinger(Canvas& c) {
  const int skin = rgb(214, 196, 160);
  part(c, [&](Canvas& L) {
    fillLit(L, band(smoothOpen({24, 74, 40, 56, 58, 40, 74, 22}), 22, 18), skin);
    L.fillCircle(24, 74, 11, rgb(200, 50, 60));
  });
  c.fillCircle(24, 74, 5, kBone);
  // A crooked, grubby nail, knuckle creases and coarse hairs.
  const Points nail = turned(roundRect(64, 16, 12, 14, 5), 70, 23, 40);
  c.fillPolygon(nail, rgb(238, 226, 150));
  c.strokePolygon(nail, 1.8, kInk);
  // t measures the way along the straight line from the stump at (24, 74) to the tip at (74, 22);
  // 0.35 gives (41.5, 55.8).
  for (double t : {0.35, 0.6}) {
    const double x = 24 + 50 * t, y = 74 - 52 * t;
    c.strokePolygon(smoothOpen({x - 5, y - 6, x - 1, y - 1, x + 5, y + 5}), 1.8, darken(skin, 0.4), 1, false);
  }
  // Nine hairs from t = 0.16 to 0.76. The remainders by 2 and 3 vary their reach in a pattern that
  // repeats only after six hairs, which looks irregular yet comes out the same on every paint.
  for (int i = 0; i < 9; ++i) {
    const double t = 0.16 + i * 0.075, x = 24 + 50 * t, y = 74 - 52 * t;
    c.line(x - 3, y - 4, x - 7 - (i % 2) * 2, y - 7 - (i % 3), 1.6, rgb(70, 50, 40));
  }
  c.fillCircle(36, 84, 2.2, rgb(200, 50, 60));
  c.fillCircle(14, 86, 1.6, rgb(200, 50, 60));
}

// The drawings are added as a side effect of initialising this constant, so nothing here has to
// call for it. The constant itself is not read, hence the attribute. The third field is a second
// name or null.
[[maybe_unused]] const bool kAdded = addDrawings({
    {"I_FlamingSkull", paintFlamingSkull, "I_S_FlamingSkull"},
    {"I_MannequinHead", paintMannequinHead, "I_S_MannequinHead"},
    {"I_AllSeeingPyramid", paintAllSeeingPyramid, "I_S_AllSeeingPyramid"},
    {"I_Antimatter", paintAntimatter, nullptr},
    {"I_BottledTears", paintBottledTears, nullptr},
    {"I_BrokenFigurine", paintBrokenFigurine, nullptr},
    {"I_DollHead", paintDollHead, nullptr},
    {"I_Homunculus", paintHomunculusPlain, nullptr},
    {"I_RodentBones", paintRodentBones, nullptr},
    {"I_PsychicSpider", paintPsychicSpider, nullptr},
    {"I_HairyFingore", paintHairyFinger, nullptr},
    {"I_Homunculus_Alpha", paintHomunculusAlpha, nullptr},
});
}  // namespace

}  // namespace glorp::item_art
