// Pictures of the item kinds that are things: clothes, toys, tools, plants and gizmos.
#include <cmath>

#include "items/art/drawing.h"

namespace glorp::item_art {

namespace {

// Draws the sprites for clothes, toys, tools, plants and gizmos, then hands the painters to
// `addDrawings` in a table at the end, during static initialisation. Each painter lays down its
// rear parts first and its front parts later, then adds seams, shine and lettering directly on the
// canvas, where they get no automatic outline. Tilted objects are laid out upright and passed
// through `turned` piece by piece, so pieces that belong together must share one centre and angle.
// Coordinates are absolute for the 96 pixel sprite, and no painter depends on another having run.
void paintPants(Canvas& c) {
  const int denim = rgb(72, 120, 214);
  part(c, [&](Canvas& L) {
    // One polygon makes both legs: the point at (48, 42) is the crotch, and the hems run along y
    // 86.
    fillLit(L, wobbly({22, 22, 74, 22, 80, 86, 56, 86, 48, 42, 40, 86, 16, 86}, 2, 0.8), denim);
  });
  c.fillRect(22, 22, 52, 9, darken(denim, 0.2));
  c.line(22, 31, 74, 31, 2, kInk);
  // The belt loops are 11 tall on a waistband of 9, so they stand out by 1 above and below it.
  for (double x : {30.0, 48.0, 66.0}) c.fillRect(x - 1.5, 21, 3, 11, darken(denim, 0.4));
  art::paintGlossyDisc(c, 56, 27, 3.5, pal::kGold, art::Look{kInk, 1.5, false});
  // Fly, pockets and dashed seams down the legs.
  c.strokePolygon(smoothOpen({48, 31, 48, 44}), 2, darken(denim, 0.45), 1, false);
  c.strokePolygon(smoothOpen({24, 34, 32, 42, 38, 34}), 2, darken(denim, 0.45), 1, false);
  c.strokePolygon(smoothOpen({72, 34, 64, 42, 58, 34}), 2, darken(denim, 0.45), 1, false);
  // The dashes drift outwards by 0.1 per pixel, close to the slant of the leg's outer edge (6 over
  // 64). The left seam goes from x 26 at y 40 to 21.8 at y 82, and the last dash ends at 85.5,
  // just above the hem.
  for (double y = 40; y < 84; y += 7) {
    c.line(26 - (y - 40) * 0.1, y, 26 - (y - 40) * 0.1, y + 3.5, 1.6, pal::kYellow, 0.7);
    c.line(70 + (y - 40) * 0.1, y, 70 + (y - 40) * 0.1, y + 3.5, 1.6, pal::kYellow, 0.7);
  }
  c.line(17, 80, 40, 80, 2, lighten(denim, 0.3));
  c.line(56, 80, 79, 80, 2, lighten(denim, 0.3));
}

void paintCactus(Canvas& c) {
  const int green = rgb(76, 186, 96), pot = rgb(214, 110, 66);
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(roundRect(38, 14, 20, 60, 10), 5, 0.6), green);
    // Both arms start inside the trunk and share its layer, so they grow out of it with no ink
    // line at the joint.
    fillLit(L, band(smoothOpen({40, 52, 26, 50, 24, 32}), 11, 10), green);
    fillLit(L, band(smoothOpen({56, 44, 70, 42, 72, 26}), 11, 10), green);
  });
  for (double x : {44.0, 52.0}) c.line(x, 20, x, 68, 1.8, darken(green, 0.3));
  const double spines[][2] = {{40, 26}, {56, 34}, {40, 46}, {56, 56}, {24, 38}, {72, 32}, {48, 18}};
  // Two crossing strokes make each spine cluster, centred on the listed point.
  for (const auto& s : spines) {
    c.line(s[0] - 3, s[1] - 2, s[0] + 3, s[1] + 2, 1.4, kWhite);
    c.line(s[0] - 3, s[1] + 2, s[0] + 3, s[1] - 2, 1.4, kWhite);
  }
  art::paintStar(c, 48, 12, 7, pal::kPink, 5, 0.5);
  // The pot comes after the plant and hides the trunk's round lower end, which reaches y 74.
  part(c, [&](Canvas& L) {
    fillLit(L, {28, 66, 68, 66, 62, 88, 34, 88}, pot);
    L.fillRect(26, 64, 44, 8, lighten(pot, 0.1));
  });
  c.line(26, 72, 70, 72, 2, darken(pot, 0.4));
}

void paintFlameThrower(Canvas& c) {
  const int metal = rgb(170, 176, 196);
  // The flame goes down before the weapon, so the nozzle covers its root. Orange, yellow and white
  // are nested from the outside in and must keep that order, or the larger shape would hide the
  // hotter core.
  part(c,
       [&](Canvas& L) {
         fillLit(L,
                 wobbly(smooth({58, 52, 66, 36, 76, 22, 80, 34, 88, 30, 88,
                                48, 86, 64, 88, 78, 76, 72, 70, 82, 66, 64}),
                        3, 1.0),
                 pal::kOrange);
       },
       {3, false});
  c.fillPolygon(wobbly(smooth({64, 54, 70, 42, 76, 36, 80, 44, 82, 56, 80, 66, 72, 70}), 5, 0.8),
                pal::kYellow);
  c.fillPolygon(smooth({68, 54, 72, 48, 76, 54, 72, 60}), kWhite, 0.9);
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(8, 38, 20, 42, 9), pal::kRed);
    // The barrel starts at x 22, inside the tank's right edge at 28, and the nozzle starts at 54,
    // inside the barrel's end at 60. These overlaps keep the silhouette in one piece.
    fillLit(L, roundRect(22, 46, 38, 13, 5), metal);
    fillLit(L, roundRect(54, 47, 10, 11, 3), darken(metal, 0.2));
    fillLit(L, {32, 57, 44, 57, 40, 76, 28, 76}, rgb(120, 84, 60));
  });
  // The straps are exactly as wide as the tank, so changing the tank's width means changing both.
  c.fillRect(8, 50, 20, 4, darken(pal::kRed, 0.35));
  c.fillRect(8, 64, 20, 4, darken(pal::kRed, 0.35));
  gloss(c, 14, 46, 3, 6, 0);
  c.line(26, 50, 54, 50, 2, kWhite, 0.5);
  c.strokePolygon(smoothOpen({46, 59, 50, 65, 46, 69}), 2.5, kInk, 1, false);
}

void paintCrazyStraw(Canvas& c) {
  // The path is kept because it is used twice: for the straw's body and for the red dots along it.
  const Points path =
      smoothOpen({50, 58, 50, 46, 36, 40, 30, 28, 42, 20, 52, 30, 44, 40, 58, 44, 72, 34, 78, 20, 70, 12});
  part(c, [&](Canvas& L) {
    fillLit(L, band(path, 7, 7), kWhite);
    // A glass of fizzy drink it stands in.
    fillLit(L, {28, 54, 70, 54, 66, 88, 32, 88}, rgb(170, 214, 250));
  });
  // Points are stored as x,y pairs, so a step of 8 lands on every fourth point. Writing i + 2 on
  // the left, instead of subtracting from the unsigned size, keeps the test valid for a very short
  // path too.
  for (std::size_t i = 0; i + 2 < path.size(); i += 8) c.fillCircle(path[i], path[i + 1], 3, pal::kRed);
  c.fillPolygon({30, 62, 68, 62, 65, 86, 33, 86}, pal::kOrange, 0.85);
  for (auto [x, y] : {std::pair{40.0, 74.0}, {56, 70}, {46, 80}, {60, 80}})
    c.strokeCircle(x, y, 2.2, 1.2, kWhite, 0.8);
  // The glass and the drink have covered the lower straw by now, so its straight piece is painted
  // again on top, with the red stripes put back by hand.
  c.fillRect(48, 56, 5, 30, kWhite);
  c.fillRect(48, 62, 5, 4, pal::kRed);
  c.fillRect(48, 72, 5, 4, pal::kRed);
  gloss(c, 34, 66, 2, 8, 0, 0.6);
}

void paintFlyAgaric(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({38, 50, 58, 50, 62, 82, 34, 82}), 3, 0.6), rgb(246, 240, 226));
    L.fillPolygon(smooth({30, 62, 48, 58, 66, 62, 48, 68}), rgb(236, 226, 206));
  });
  part(c, [&](Canvas& L) {
    // The arc from 0 to 180 degrees is the upper half of the circle, from x 83 over the top at y
    // 19 to x 13. The pale strip below is 70 wide, twice the radius, to fit the cap's base.
    Points cap = art::arcPoints(48, 54, 35, 0, 180);
    fillLit(L, wobbly(smooth(cap, 3), 2, 0.6), rgb(232, 44, 44));
    L.fillRect(13, 50, 70, 6, rgb(246, 226, 206));
  });
  // The spots are smaller towards the rim, which helps the cap look round.
  for (auto [x, y, r] : {std::tuple{30.0, 34.0, 5.0},
                         {48, 24, 6},
                         {66, 34, 5},
                         {42, 42, 3.5},
                         {58, 44, 3.5},
                         {20, 46, 3},
                         {76, 46, 3}})
    c.fillCircle(x, y, r, kWhite);
  gloss(c, 34, 26, 8, 4, -25, 0.5);
}

void paintJacks(Canvas& c) {
  const int steel = rgb(206, 212, 230);
  auto jack = [&](double x, double y, double a) {
    part(c,
         [&](Canvas& L) {
           for (int k = 0; k < 3; ++k) {
             // Three bars cross at the centre, 60 degrees apart, with a knob at both ends. The
             // third has its height halved so that it seems to point towards the viewer. For the
             // jack turned by 10 it lies at 130 degrees, and its vertical reach drops from about
             // 11.5 to 5.7.
             const double t = (a + 60 * k) * kPi / 180;
             const double dx = 15 * std::cos(t), dy = 15 * std::sin(t) * (k == 2 ? 0.5 : 1);
             L.line(x - dx, y - dy, x + dx, y + dy, 4, steel);
             L.fillCircle(x - dx, y - dy, 4, steel);
             L.fillCircle(x + dx, y + dy, 4, steel);
           }
         },
         {3, true});
    // Painted before the next jack, so a jack that lands on top also covers this glint.
    c.fillCircle(x - 2, y - 2, 2, kWhite);
  };
  jack(30, 60, 10);
  jack(62, 68, 40);
  jack(48, 34, 70);
  // The ball comes last and lies in front of any jack it meets.
  art::paintGlossyDisc(c, 74, 26, 11, pal::kRed);
}

void paintRubberChicken(Canvas& c) {
  const int yellow = rgb(252, 220, 72);
  // The legs are a separate part behind the body, which hides their upper ends and draws its
  // outline across them.
  part(c, [&](Canvas& L) {
    fillLit(L, band({30, 72, 24, 84}, 5, 5), pal::kOrange);
    fillLit(L, band({40, 74, 38, 84}, 5, 5), pal::kOrange);
  });
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(ellipse(38, 62, 22, 14, -25), 4, 0.8), yellow);
    // The neck starts inside the body and ends inside the head, tapering from 10 to 8, so the bird
    // keeps one unbroken outline.
    fillLit(L, band(smoothOpen({52, 52, 62, 36, 66, 22}), 10, 8), yellow);
    ellipseLit(L, 68, 20, 10, 9, yellow);
    L.fillPolygon({62, 12, 66, 8, 70, 12, 74, 8, 76, 15, 64, 15}, pal::kRed);
  });
  // The beak gets a thinner line than the body, since the usual width would swamp such small
  // triangles. It has no shadow, so the face stays bright.
  part(c,
       [&](Canvas& L) {
         L.fillPolygon({76, 14, 90, 18, 77, 20}, pal::kOrange);
         L.fillPolygon({76, 21, 88, 26, 76, 24}, darken(pal::kOrange, 0.15));
       },
       {2.5, false});
  // Crossed-out eyes: rubber chickens have seen things.
  c.line(64, 14, 70, 20, 2.2, kInk);
  c.line(70, 14, 64, 20, 2.2, kInk);
  for (auto [x, y] : {std::pair{30.0, 56.0}, {40, 62}, {34, 68}, {24, 62}})
    c.fillCircle(x, y, 1.5, darken(yellow, 0.3));
  gloss(c, 30, 54, 8, 3, -25);
}

void paintTonOfFeathers(Canvas& c) {
  const int iron = rgb(124, 124, 150);
  part(c, [&](Canvas& L) {
    // Feathers bursting out of the weight.
    for (auto [x, y, a] : {std::tuple{24.0, 34.0, 157.0}, {42, 24, 107.0}, {62, 26, 52.0}, {76, 36, 16.0}}) {
      // All four feathers share a layer, so where they overlap they merge into one white shape;
      // the quills drawn next tell them apart.
      L.fillPolygon(ellipse(x, y, 14, 6, a), kWhite);
    }
  });
  // This list repeats the one above, and the two must stay equal or the quills leave their
  // feathers.
  for (auto [x, y, a] : {std::tuple{24.0, 34.0, 157.0}, {42, 24, 107.0}, {62, 26, 52.0}, {76, 36, 16.0}}) {
    const double t = a * kPi / 180;  // ellipses turn counterclockwise on screen
    // The y terms have the opposite sign to the x terms because screen y grows downwards. For the
    // feather at (24, 34) with 157 degrees, the quill runs from about (36, 39) up and left to (13,
    // 29). Lengths of 13 and 12 stay inside the feather's half-length of 14.
    c.line(x - 13 * std::cos(t), y + 13 * std::sin(t), x + 12 * std::cos(t), y - 12 * std::sin(t), 1.5,
           rgb(180, 180, 210));
  }
  // The weight is painted after the feathers and quills, so it covers their roots and they seem to
  // burst out from behind.
  part(c, [&](Canvas& L) {
    // The ring goes first and the weight's top edge covers its lowest part, which leaves a
    // carrying handle.
    L.strokeCircle(48, 36, 9, 6, iron);
    fillLit(L, wobbly({26, 44, 70, 44, 84, 84, 12, 84}, 3, 0.6), iron);
  });
  label(c, 48, 66, "1T", 22, kWhite);
  c.line(26, 46, 70, 46, 2, lighten(iron, 0.35));
}

void paintBrokenSocket(Canvas& c) {
  const int plate = rgb(240, 234, 222);
  part(c, [&](Canvas& L) { fillLit(L, wobbly(roundRect(16, 14, 60, 70, 12), 3, 0.5), plate); });
  // A crack through the plate, a slot knocked crooked, and a spark.
  c.strokePolygon({44, 14, 48, 30, 42, 40, 50, 54, 46, 84}, 2.5, kInk, 1, false);
  c.fillRoundRect(30, 36, 6, 16, 3, kInk);
  // The slot matches its upright neighbour in size and turns about its own middle, (58 + 3, 36 +
  // 8) = (61, 44). Any other centre would also shift it sideways.
  c.fillPolygon(turned(roundRect(58, 36, 6, 16, 3), 61, 44, 25), kInk);
  c.fillCircle(46, 66, 5, kInk);
  c.fillCircle(38, 22, 2.5, darken(plate, 0.3));
  c.fillCircle(54, 76, 2.5, darken(plate, 0.3));
  // The spark is painted on the finished picture, so it may cross the plate's outline: it reaches
  // x 88, while the plate ends at 76.
  art::paintStar(c, 74, 24, 14, pal::kYellow, 6, 0.35);
  c.line(78, 46, 86, 52, 2.5, pal::kYellow);
  c.line(80, 40, 88, 38, 2.5, pal::kYellow);
}

void paintTestTube(Canvas& c) {
  part(c, [&](Canvas& L) {
    const Points tube = turned(roundRect(38, 8, 20, 76, 10), 48, 46, 20);
    fillLit(L, tube, rgb(200, 226, 246));
  });
  // Measured upright, the liquid is inset by 2 on both sides and at the bottom, which leaves a rim
  // of glass. It must keep the tube's centre and 20 degree turn.
  const Points liquid = turned(roundRect(40, 44, 16, 38, 8), 48, 46, 20);
  c.fillPolygon(liquid, pal::kPink, 0.9);
  // The bubble positions are final canvas coordinates, already allowing for the tilt, so they need
  // moving by hand if the angle changes.
  for (auto [x, y, r] : {std::tuple{40.0, 56.0, 3.0}, {36, 66, 2.0}, {42, 72, 2.5}})
    c.strokeCircle(x, y, r, 1.4, kWhite);
  // The lip is 28 wide on a tube of 20, so it overhangs by 4 on each side before the turn.
  const Points lip = turned(roundRect(34, 6, 28, 6, 3), 48, 46, 20);
  c.fillPolygon(lip, rgb(230, 240, 250));
  c.strokePolygon(lip, 2, kInk);
  gloss(c, 56, 30, 2, 10, 20, 0.7);
  label(c, 70, 70, "2", 22, pal::kYellow);
  for (auto [x, y] : {std::pair{22.0, 30.0}, {70, 18}}) art::paintStar(c, x, y, 6, pal::kCyan, 4, 0.4);
}

void paintToyFish(Canvas& c) {
  const int orange = rgb(252, 150, 60);
  // The wind-up key is its own part behind the fish, so the fish's ink line passes in front of the
  // stem.
  part(c, [&](Canvas& L) {
    L.fillRect(44, 16, 6, 16, rgb(200, 206, 224));
    fillLit(L, smooth({34, 10, 44, 14, 38, 22, 30, 18}), rgb(200, 206, 224));
    fillLit(L, smooth({60, 10, 50, 14, 56, 22, 64, 18}), rgb(200, 206, 224));
  });
  part(c, [&](Canvas& L) {
    fillLit(L, {62, 54, 88, 34, 84, 56, 88, 78}, darken(orange, 0.1));
    // The body follows the tail and covers its narrow end; the fin follows the body so that its
    // base shows on the back.
    fillLit(L, ellipse(44, 56, 30, 22), orange);
    L.fillPolygon({40, 36, 54, 26, 56, 38}, darken(orange, 0.15));
  });
  // Painted stripes, rivets and a round eye: clearly a toy.
  for (double x : {46.0, 58.0}) c.strokePolygon(smoothOpen({x, 36, x + 4, 56, x, 76}), 4, kWhite, 0.9, false);
  for (auto [x, y] : {std::pair{30.0, 70.0}, {40, 74}, {52, 74}, {62, 68}})
    c.fillCircle(x, y, 1.8, darken(orange, 0.45));
  // The fish faces left, so the eye looks along negative x.
  eye(c, 28, 50, 6.5, -0.3, 0);
  smile(c, 20, 62, 8, 2, 2.2);
  gloss(c, 36, 42, 9, 4, -15);
}

void paintKazoo(Canvas& c) {
  const int body = pal::kRed, metal = rgb(214, 218, 236);
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(38, 30, 18, 16, 4), metal);
    // The body is drawn over the turret's lower half, so the turret appears to rise from behind
    // it.
    fillLit(L, smooth({10, 50, 30, 46, 60, 42, 80, 36, 84, 52, 80, 68, 60, 62, 30, 58, 10, 56}, 6), body);
  });
  c.fillPolygon(ellipse(47, 31, 9, 3.5), darken(metal, 0.35));
  c.fillPolygon(ellipse(82, 52, 3, 13), kInk);
  c.line(14, 51, 74, 43, 2.5, lighten(body, 0.5), 0.7);
  c.line(36, 46, 36, 58, 2, darken(body, 0.4));
  // Buzz lines out of the wide end.
  for (double a : {-35.0, 0.0, 35.0}) {
    const double t = a * kPi / 180;
    // The lines start at x 86, just past the open end, and spread. At 0 degrees the line goes from
    // (86, 52) to (90, 52); at 35 it goes from about (86, 60) to (89.6, 65.8), and -35 mirrors
    // that. The short horizontal reach keeps them on the sprite.
    c.line(86 + 0 * std::cos(t), 52 + 14 * std::sin(t), 88 + 2 * std::cos(t), 52 + 24 * std::sin(t), 3,
           pal::kYellow);
  }
  for (double x : {20.0, 28.0})
    c.strokePolygon(smoothOpen({x, 72, x + 3, 78, x, 84}), 2.5, pal::kYellow, 1, false);
}

void paint3DGlasses(Canvas& c) {
  part(c, [&](Canvas& L) {
    // The step up to y 50 between x 44 and 52 is the gap for the nose. The arms share this layer
    // so that they join the frame without a seam.
    fillLit(L, {14, 30, 82, 30, 86, 36, 84, 62, 56, 62, 52, 50, 44, 50, 40, 62, 12, 62, 10, 36}, kWhite);
    L.line(14, 36, 10, 72, 4, kWhite);
    L.line(82, 36, 86, 72, 4, kWhite);
  });
  // The lenses mirror about x 48: 18 to 42 and 54 to 78. They are painted directly, so each needs
  // its own ink stroke below.
  c.fillRoundRect(18, 36, 24, 20, 5, pal::kRed, 0.95);
  c.fillRoundRect(54, 36, 24, 20, 5, pal::kCyan, 0.95);
  c.strokeRoundRect(18, 36, 24, 20, 5, 2, kInk);
  c.strokeRoundRect(54, 36, 24, 20, 5, 2, kInk);
  gloss(c, 26, 42, 5, 2.5, -20);
  gloss(c, 62, 42, 5, 2.5, -20);
  label(c, 48, 80, "3D", 16, pal::kYellow);
}

void paintUraniumRod(Canvas& c) {
  const int glow = rgb(120, 255, 96);
  // The glow must come first; painted later it would wash over the rod and its outline.
  halo(c, 48, 48, 42, glow, 0.55);
  part(c, [&](Canvas& L) { fillLit(L, turned(roundRect(36, 10, 24, 76, 12), 48, 48, 25), glow); });
  // The label is 28 wide against the rod's 24, so it stands out by 2 on both sides like a wrapped
  // sleeve.
  const Points bandShape = turned(roundRect(34, 38, 28, 20, 2), 48, 48, 25);
  c.fillPolygon(bandShape, pal::kYellow);
  c.strokePolygon(bandShape, 2, kInk);
  // The trefoil.
  c.fillCircle(48, 48, 2.5, kInk);
  for (int k = 0; k < 3; ++k) {
    // Each blade spans 60 degrees followed by a gap of 60. The first runs from 115 to 175 and the
    // last from 355 to 415; passing 360 does no harm because angles repeat.
    const double a0 = 25 + 120 * k + 90, a1 = a0 + 60;
    Points blade = art::arcPoints(48, 48, 8.5, a0, a1);
    // The inner arc runs backwards, so outer and inner edges join into one loop without crossing.
    // Its radius of 3.8 leaves a yellow gap around the centre dot of 2.5.
    const Points inner = art::arcPoints(48, 48, 3.8, a1, a0);
    blade.insert(blade.end(), inner.begin(), inner.end());
    c.fillPolygon(blade, kInk);
  }
  gloss(c, 36, 26, 3, 9, 25);
}

void paintPointer(Canvas& c) {
  part(c,
       [&](Canvas& L) {
         // The first point, (32, 16), is the tip; the rays below are placed around a spot close to
         // it.
         fillLit(L, {32, 16, 32, 74, 45, 62, 56, 84, 67, 78, 56, 58, 76, 58}, kWhite);
       },
       {5, true});
  for (double a : {150.0, 195.0, 240.0}) {
    const double t = a * kPi / 180;
    // The vertical reach is flattened, more at the far end. At 195 degrees the ray runs from about
    // (21.3, 11.9) to (13.6, 11.4). At 240 the factor 0.6 ends the ray at y 5.2; without it the
    // end would be at -0.7, off the top of the sprite.
    c.line(30 + 9 * std::cos(t), 14 + 9 * std::sin(t) * 0.9, 30 + 17 * std::cos(t),
           14 + 17 * std::sin(t) * 0.6, 3, pal::kYellow);
  }
}

void paintPlasticTree(Canvas& c) {
  const int leaves = rgb(96, 214, 110);
  part(c, [&](Canvas& L) {
    // The trunk's lower end is covered by the pot in this layer, and its upper end by the leaves
    // in the next part.
    fillLit(L, roundRect(45, 40, 6, 34, 3), rgb(160, 110, 70));
    fillLit(L, {28, 68, 68, 68, 64, 88, 32, 88}, pal::kBlue);
  });
  part(c, [&](Canvas& L) { fillLit(L, wobbly(ellipse(48, 32, 26, 24), 2, 0.4), leaves); });
  // Moulded plastic: hard highlights and a seam; a price tag on a string.
  for (auto [x, y] : {std::pair{38.0, 24.0}, {56, 22}, {44, 40}, {60, 38}, {32, 36}})
    gloss(c, x, y, 4, 2.5, -20, 0.8);
  c.strokePolygon(smoothOpen({26, 32, 48, 36, 70, 32}), 1.5, darken(leaves, 0.3), 0.8, false);
  // The string is drawn before the tag, which then covers its lower end. The hole is placed
  // afterwards in final coordinates, not turned with the tag.
  c.line(66, 44, 74, 56, 1.5, kWhite);
  part(c,
       [&](Canvas& L) {
         L.fillPolygon(turned({70, 54, 84, 54, 84, 64, 70, 64, 66, 59}, 76, 59, 30), pal::kYellow);
       },
       {2, false});
  c.fillCircle(70, 57, 1.5, kInk);
}

void paintAsbestos(Canvas& c) {
  const int board = rgb(206, 208, 214);
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(turned(roundRect(12, 30, 68, 44, 4), 46, 52, -10), 6, 1.4), board);
  });
  for (int i = 0; i < 14; ++i) {
    // Scatters the fibres without random numbers, so the picture is the same on every run. The
    // multipliers share no factor with 56 and 32, so the 14 marks get 14 different x values and 14
    // different y values. For i = 3 the mark starts at (73, 41) and ends at (79, 40).
    const double x = 18 + (i * 37) % 56, y = 36 + (i * 23) % 32;
    c.line(x, y, x + 6, y - 1 - (i % 3), 1.3, darken(board, 0.35));
  }
  // Dust puffs and the warning sign.
  for (auto [x, y, r] : {std::tuple{18.0, 20.0, 5.0}, {28, 14, 4.0}, {76, 82, 4.0}})
    c.fillCircle(x, y, r, kWhite, 0.6);
  // The sign is a later part with its own outline and shadow, so it stands in front of the board.
  part(c, [&](Canvas& L) { L.fillPolygon({66, 14, 88, 50, 44, 50}, pal::kYellow); }, {3, true});
  c.line(66, 26, 66, 38, 4, kInk);
  c.fillCircle(66, 44, 2.5, kInk);
}

void paintCheeseHouse(Canvas& c) {
  const int cheese = rgb(252, 208, 74);
  part(c, [&](Canvas& L) {
    fillLit(L, {62, 16, 70, 16, 70, 30, 62, 30}, rgb(200, 100, 70));
    fillLit(L, {20, 46, 76, 46, 76, 86, 20, 86}, cheese);
  });
  // The roof is separate from the walls and overlaps them by 2, from y 46 to 48, so its outline
  // draws the eaves and also crosses in front of the chimney.
  part(c, [&](Canvas& L) { fillLit(L, wobbly({48, 12, 84, 48, 12, 48}, 3, 0.6), rgb(252, 170, 56)); });
  // The holes wait until the roof is done because two of them, at (44, 34) and (60, 40), lie on
  // it.
  for (auto [x, y, r] :
       {std::tuple{30.0, 58.0, 4.0}, {68, 76, 5.0}, {26, 78, 3.0}, {44, 34, 4.0}, {60, 40, 2.5}})
    c.fillCircle(x, y, r, darken(cheese, 0.25));
  c.fillRoundRect(40, 62, 16, 24, 4, rgb(150, 90, 50));
  c.strokeRoundRect(40, 62, 16, 24, 4, 2, kInk);
  c.fillCircle(52, 75, 1.6, pal::kGold);
  c.fillRoundRect(60, 52, 12, 12, 2, pal::kCyan);
  c.strokeRoundRect(60, 52, 12, 12, 2, 2, kInk);
  c.line(66, 52, 66, 64, 1.5, kInk);
}

void paintDisguiseGlasses(Canvas& c) {
  const int frame = rgb(70, 60, 96);
  part(c, [&](Canvas& L) {
    // Bushy brows.
    L.fillPolygon(wobbly(smooth({14, 28, 28, 18, 42, 22, 40, 28, 26, 26}), 2, 1.2), rgb(120, 76, 44));
    L.fillPolygon(wobbly(smooth({82, 28, 68, 18, 54, 22, 56, 28, 70, 26}), 3, 1.2), rgb(120, 76, 44));
  });
  part(c, [&](Canvas& L) {
    L.strokeCircle(30, 40, 12, 5, frame);
    L.strokeCircle(66, 40, 12, 5, frame);
    L.line(42, 38, 54, 38, 4, frame);
    // The lens radius of 10 slightly exceeds the rim's inner edge (12 less half of 5, or 9.5), so
    // no gap shows between glass and frame.
    L.fillCircle(30, 40, 10, rgb(200, 230, 250));
    L.fillCircle(66, 40, 10, rgb(200, 230, 250));
  });
  gloss(c, 26, 36, 4, 2.5);
  gloss(c, 62, 36, 4, 2.5);
  // The nose covers the lower side of the bridge, and the moustache then covers the tip of the
  // nose. Keeping the three as separate parts gives the ink lines where they overlap.
  part(c, [&](Canvas& L) {
    fillLit(L, smooth({44, 40, 54, 40, 60, 62, 48, 68, 38, 62}), rgb(252, 170, 150));
  });
  gloss(c, 46, 56, 4, 3);
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({48, 66, 62, 64, 78, 72, 64, 76, 48, 72, 32, 76, 18, 72, 34, 64}), 4, 0.8),
            rgb(120, 76, 44));
  });
}

void paintLaserPointer(Canvas& c) {
  halo(c, 80, 16, 14, pal::kRed, 0.8);
  // The beam is a wide red stroke with a thin white core on top. It starts at (56, 40), the exact
  // end of the pen, and the pen is painted later to hide the joint. Beam, pen and collar all lie
  // on the diagonal x + y = 96.
  c.line(56, 40, 80, 16, 3, pal::kRed);
  c.line(56, 40, 80, 16, 1.2, kWhite);
  c.fillCircle(80, 16, 4, kWhite);
  part(c, [&](Canvas& L) { fillLit(L, band({18, 78, 56, 40}, 14, 12), rgb(190, 196, 216)); });
  c.fillPolygon(turned(roundRect(30, 58, 10, 6, 3), 35, 61, -45), pal::kRed);
  c.line(18, 74, 50, 42, 2, kWhite, 0.6);
  c.strokePolygon(band({48, 48, 56, 40}, 12, 10), 1.5, kInk);
}

void paintPregnancyTest(Canvas& c) {
  part(c, [&](Canvas& L) {
    const Points stick = turned(roundRect(38, 6, 20, 84, 10), 48, 48, 35);
    fillLit(L, stick, kWhite);
    // The coloured end has the same width, bottom edge and corner radius as the stick, so the two
    // edges coincide after the shared turn.
    fillLit(L, turned(roundRect(38, 66, 20, 24, 10), 48, 48, 35), pal::kPurple);
  });
  const Points window = turned(roundRect(42, 30, 12, 22, 4), 48, 48, 35);
  c.fillPolygon(window, rgb(230, 236, 246));
  c.strokePolygon(window, 2, kInk);
  for (double dy : {36.0, 44.0}) {
    // Each bar is 10 wide inside a window of 12, leaving 1 at either side, and is turned about the
    // stick's centre so that it stays square to the window.
    const Points bar = turned({43, dy, 53, dy, 53, dy + 3, 43, dy + 3}, 48, 48, 35);
    c.fillPolygon(bar, pal::kPink);
  }
  const Points dot = turned(ellipse(48, 22, 3, 3), 48, 48, 35);
  c.fillPolygon(dot, pal::kPurple);
}

void paintHorsePill(Canvas& c) {
  // Builds the left half upright: a half circle from the top round the left to the bottom, then
  // across to the middle at x 48. Centre (22, 48) and radius 14 match the rounded end of the full
  // capsule, 8 + 14 and 34 + 14, so the red leaves no white edge.
  Points half = art::arcPoints(22, 48, 14, 90, 270);
  half.insert(half.end(), {48, 62, 48, 34});
  part(c, [&](Canvas& L) {
    fillLit(L, turned(roundRect(8, 34, 80, 28, 14), 48, 48, -30), kWhite);
    fillLit(L, turned(half, 48, 48, -30), pal::kRed);
  });
  // The seam is turned as a path of two points, and the result holds its two ends as x,y pairs.
  const Points seam = turned({48, 34, 48, 62}, 48, 48, -30);
  c.line(seam[0], seam[1], seam[2], seam[3], 2, kInk);
  gloss(c, 32, 50, 10, 3, -30);
  gloss(c, 62, 34, 8, 3, -30, 0.6);
}

// A wooden letter block, seen from above the corner.
void paintLetterBlock(Canvas& c, const char* letter, int face) {
  const int wood = rgb(236, 196, 138);
  part(c, [&](Canvas& L) {
    // The top and side faces recede by 16 right and 16 up. Lighter top, darker side and lit front
    // give the block its depth.
    L.fillPolygon({18, 34, 34, 18, 82, 18, 66, 34}, lighten(wood, 0.2));
    L.fillPolygon({66, 34, 82, 18, 82, 68, 66, 84}, darken(wood, 0.15));
    fillLit(L, {18, 34, 66, 34, 66, 84, 18, 84}, wood);
  });
  // The outline goes round the silhouette alone, so the three inner edges that meet at (66, 34)
  // are drawn by hand.
  c.line(66, 34, 82, 18, 2, darken(wood, 0.4));
  c.line(66, 34, 66, 84, 2, darken(wood, 0.4));
  c.line(18, 34, 66, 34, 2, darken(wood, 0.4));
  c.fillRoundRect(23, 39, 38, 40, 5, face);
  // The label sits on the centre of the panel: 23 + 38 / 2 = 42 and 39 + 40 / 2 = 59. Move the two
  // together.
  label(c, 42, 59, letter, 32, kWhite);
  c.fillPolygon({38, 22, 44, 18, 68, 18, 62, 22}, face, 0.8);
}

// These wrappers supply the letter and colour, because the table accepts painters that take just
// the canvas.
void paintEBlock(Canvas& c) { paintLetterBlock(c, "E", pal::kRed); }
void paintTBlock(Canvas& c) { paintLetterBlock(c, "T", pal::kBlue); }

void paintFlipFlops(Canvas& c) {
  auto flop = [&](double x, double y, double a, int sole) {
    part(c, [&](Canvas& L) {
      fillLit(L,
              turned(smooth({x - 12, y - 20, x, y - 30, x + 12, y - 20, x + 10, y + 10, x + 12, y + 28, x,
                             y + 32, x - 12, y + 28, x - 10, y + 6}),
                     x, y, a),
              sole);
    });
    const Points strap = turned({x - 11, y + 2, x, y - 20, x + 11, y + 2}, x, y, a);
    // The same path is stroked twice, 7 wide in ink and then 4 wide in yellow, which leaves 1.5 of
    // ink along each side. Reversing the two would hide the yellow.
    c.strokePolygon(strap, 7, kInk, 1, false);
    c.strokePolygon(strap, 4, pal::kYellow, 1, false);
    // The knot sits at the strap's peak, y - 20, and turns about the sandal's centre to stay
    // there.
    const Points knot = turned(ellipse(x, y - 20, 3, 3), x, y, a);
    c.fillPolygon(knot, pal::kYellow);
  };
  flop(34, 46, -15, pal::kPink);
  flop(62, 52, 12, pal::kCyan);
}

void paintInflatableDolphin(Canvas& c) {
  const int blue = rgb(110, 190, 246);
  part(c, [&](Canvas& L) {
    // The back fin and both tail flukes go first so that the body covers their bases; the flipper
    // comes last and lies on the flank. One layer gives the toy a single outline.
    fillLit(L, smooth({44, 40, 50, 26, 60, 20, 58, 30, 58, 38}), blue);
    fillLit(L, smooth({18, 60, 10, 50, 14, 46, 24, 56}), blue);
    fillLit(L, smooth({18, 62, 12, 74, 18, 74, 26, 64}), blue);
    fillLit(L,
            wobbly(smooth({16, 60, 28, 48, 44, 38, 62, 34, 74, 36, 80, 42,
                           88, 46, 82, 50, 72, 50, 64, 58, 46, 66, 28, 66}),
                   2, 0.5),
            blue);
    fillLit(L, band({50, 60, 52, 74}, 9, 6), art::darken(blue, 0.1));
  });
  // The belly is painted on the finished body without ink, so it reads as a colour change and not
  // as a separate piece.
  c.fillPolygon(smooth({28, 64, 46, 60, 64, 54, 76, 50, 64, 60, 44, 66}), kWhite, 0.9);
  c.strokePolygon(smoothOpen({22, 56, 44, 44, 66, 38, 80, 42}), 1.5, darken(blue, 0.3), 0.8, false);
  eye(c, 71, 41, 4, 0.3, 0);
  smile(c, 81, 48, 8, 1.5, 2);
  // Hard, shiny plastic.
  gloss(c, 54, 38, 12, 3.5, -12, 0.9);
  gloss(c, 30, 52, 4, 2, -30, 0.8);
  gloss(c, 54, 26, 2, 4, 20, 0.8);
}

// The name can match the constant in another source file because the unnamed namespace keeps it
// local. A new painter has no effect until it is listed here. Painter names are free:
// paintTestTube serves I_Test2 and paintFlipFlops serves I_FlibbyFlobbies.
[[maybe_unused]] const bool kAdded = addDrawings({
    {"I_Pants", paintPants, "I_S_Pants"},
    {"I_Cactus", paintCactus, "I_S_Cactus"},
    {"I_FlameThrower", paintFlameThrower, "I_S_FlameThrower"},
    {"I_CrazyStraw", paintCrazyStraw, "I_S_CrazyStraw"},
    {"I_FlyAgaric", paintFlyAgaric, "I_S_FlyAgaric"},
    {"I_Jacks", paintJacks, "I_S_Jacks"},
    {"I_RubberChicken", paintRubberChicken, "I_S_RubberChicken"},
    {"I_TonOfFeathers", paintTonOfFeathers, "I_S_TonOfFeathers"},
    {"I_BrokenSocket", paintBrokenSocket, "I_S_BrokenSocket"},
    {"I_Test2", paintTestTube, "I_S_Test2"},
    {"I_ToyFish", paintToyFish, "I_S_ToyFish"},
    {"I_Kazoo", paintKazoo, "I_S_Kazoo"},
    {"I_3DGlasses", paint3DGlasses, "I_S_3DGlasses"},
    {"I_UraniumRod", paintUraniumRod, "I_S_UraniumRod"},
    {"I_Pointer", paintPointer, "I_S_Pointer"},
    {"I_PlasticTree", paintPlasticTree, "I_S_PlasticTree"},
    {"I_Asbestos", paintAsbestos, "I_S_Asbestos"},
    {"I_CheeseHouse", paintCheeseHouse, "I_S_CheeseHouse"},
    {"I_DisguiseGlasses", paintDisguiseGlasses, "I_S_DisguiseGlasses"},
    {"I_LaserPointer", paintLaserPointer, "I_S_LaserPointer"},
    {"I_PregnancyTest", paintPregnancyTest, "I_S_PregnancyTest"},
    {"I_HorsePill", paintHorsePill, "I_S_HorsePill"},
    {"I_EBlock", paintEBlock, "I_S_EBlock"},
    {"I_TBlock", paintTBlock, "I_S_TBlock"},
    {"I_FlibbyFlobbies", paintFlipFlops, "I_S_FlibbyFlobbies"},
    {"I_InflatableDolpin", paintInflatableDolphin, "I_S_InflatableDolphin"},
});
}  // namespace

}  // namespace glorp::item_art
