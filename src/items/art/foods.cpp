// Pictures of the foods the cafe serves.
#include <cmath>

#include "items/art/drawing.h"

namespace glorp::item_art {

namespace {

// Paints the food sprites with fixed coordinates on a 96 x 96 canvas and registers the painters in
// one table while static objects are initialised. A painter builds its solid shapes through
// `part`, which runs the lambda at once on a fresh layer and then outlines the combined
// silhouette, so shapes sharing a lambda merge and shapes in separate calls get separate outlines.
// Details go straight onto the canvas afterwards, without outline or shadow. Nothing is sorted by
// depth: call order alone decides what lies in front, so moving a block changes the picture. The
// painters keep no state between calls.
constexpr int kCrust = rgb(226, 160, 84);
constexpr int kBread = rgb(244, 212, 150);

void paintNoodles(Canvas& c) {
  // The chopsticks are a part of their own, painted first, so the noodles and bowl of the next
  // part hide their lower ends at y 52 and 50.
  part(c, [&](Canvas& L) {
    L.line(32, 14, 62, 52, 5, rgb(200, 150, 100));
    L.line(44, 12, 68, 50, 5, rgb(200, 150, 100));
  });
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(ellipse(48, 52, 34, 10), 3, 0.6), rgb(252, 226, 120));
    // The arc runs from the left rim at x 12 through the bottom to the right rim at 48 + 36 = 84.
    // Filling it closes the polygon straight across the top, which makes the half-round bowl.
    Points bowl = art::arcPoints(48, 52, 36, 180, 360);
    bowl.insert(bowl.end(), {84, 52});
    fillLit(L, bowl, pal::kRed);
    L.fillRoundRect(34, 82, 28, 5, 2, darken(pal::kRed, 0.2));
  });
  // Each curl is 9 wide but the step is 7, so neighbours overlap by 2 and read as one tangle. The
  // last one starts at x 71.
  for (double x = 22; x < 76; x += 7)
    c.strokePolygon(smoothOpen({x, 50, x + 3, 46, x + 6, 50, x + 9, 46}), 2.2, rgb(220, 170, 60), 1, false);
  // A zigzag band round the bowl.
  Points zig;
  // Eleven points run from x 20 to 76. Even ones sit at y 62 and odd ones at 68, so both ends
  // finish high. At those heights the bowl is wider than the band, which therefore stays inside
  // the red.
  for (int i = 0; i <= 10; ++i) zig.push_back(20 + 5.6 * i), zig.push_back(i % 2 ? 68 : 62);
  c.strokePolygon(zig, 2.5, kWhite, 0.9, false);
  for (double x : {38.0, 58.0})
    c.strokePolygon(smoothOpen({x, 38, x - 4, 28, x + 2, 20, x - 2, 10}), 2.5, kWhite, 0.5, false);
  // The round slice comes after the curls and the steam so that neither crosses it.
  c.fillCircle(56, 48, 5, kWhite);
  c.fillCircle(56, 48, 2.5, pal::kPink);
}

void paintStrawberry(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({48, 88, 24, 62, 18, 38, 32, 24, 48, 28, 64, 24, 78, 38, 72, 62}), 2, 0.5),
            rgb(240, 50, 64));
  });
  // The first entry fixes the element type for the whole list, so its decimals matter: with whole
  // numbers there, the pairs would hold ints and a later fractional coordinate would not compile.
  // The other lists of this form work the same way.
  for (auto [x, y] : {std::pair{32.0, 40.0},
                      {44, 38},
                      {56, 38},
                      {66, 42},
                      {28, 52},
                      {40, 50},
                      {52, 52},
                      {64, 52},
                      {36, 62},
                      {48, 64},
                      {58, 62},
                      {44, 74},
                      {52, 76}})
    c.fillEllipse(x, y, 1.6, 2.4, pal::kYellow);
  // The leaves follow the seeds so that they cover any seed beneath them. A thinner outline suits
  // their narrow points, and the shadow is off so they don't darken the fruit.
  part(c,
       [&](Canvas& L) {
         L.fillPolygon(wobbly(art::starPoints(48, 27, 17, 0.3, 6, 30), 1, 0.6), rgb(90, 196, 80));
         L.fillRoundRect(46, 8, 5, 16, 2, rgb(90, 160, 70));
       },
       {3, false});
  gloss(c, 34, 40, 6, 4, -30);
}

void paintTart(Canvas& c) {
  part(c, [&](Canvas& L) {
    Points fluted;
    // The radius swings between 0.95 and 1.05 twelve times round, giving the fluted edge. With 72
    // samples each flute gets six: i = 0 is a crest at x 48 + 38 * 1.05 = 87.9, and i = 3 (15
    // degrees) is a trough. Far fewer samples would miss crests. The loop stops before 72 because
    // the fill closes the shape itself.
    for (int i = 0; i < 72; ++i) {
      const double a = 2 * kPi * i / 72, r = 1 + 0.05 * std::cos(12 * a);
      fluted.push_back(48 + 38 * r * std::cos(a));
      fluted.push_back(58 + 22 * r * std::sin(a));
    }
    fillLit(L, fluted, kCrust);
  });
  // The filling is centred 4 higher than the crust, at y 54 against 58, so much more crust shows
  // at the front than at the back and the tart seems to be seen from slightly above.
  c.fillPolygon(ellipse(48, 54, 30, 15), rgb(60, 120, 230));
  for (auto [x, y] : {std::pair{34.0, 52.0}, {44, 48}, {56, 50}, {64, 56}, {40, 60}, {52, 60}})
    art::paintGlossyDisc(c, x, y, 4.5, rgb(90, 110, 220), art::Look{kInk, 1.5, false});
  // A dollop of lard on top.
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({36, 44, 40, 30, 48, 24, 56, 30, 60, 44, 48, 48}), 4, 0.6), rgb(252, 248, 236));
  });
  gloss(c, 44, 32, 4, 3, -20);
}

void paintCroissant(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, band(smoothOpen({16, 66, 22, 50, 34, 40, 48, 38, 62, 40, 74, 50, 80, 66}), 14, 14),
            darken(kCrust, 0.05));
    // The middle lobe goes down before the two side lobes, which overlap it. All share one layer,
    // so no ink separates them; the two creases drawn later do that job.
    fillLit(L, ellipse(48, 46, 20, 18), kCrust);
    fillLit(L, ellipse(30, 52, 12, 14, 30), kCrust);
    fillLit(L, ellipse(66, 52, 12, 14, -30), kCrust);
  });
  // The creases bow away from the middle: the one at x 36 bends 4 left, the one at 58 bends 4
  // right.
  for (double x : {36.0, 58.0})
    c.strokePolygon(smoothOpen({x, 34, x + (x < 48 ? -4 : 4), 48, x, 62}), 2.2, darken(kCrust, 0.4), 1,
                    false);
  gloss(c, 42, 36, 8, 4, -10, 0.6);
}

void paintDonut(Canvas& c) {
  auto ring = [](double cx, double cy, double rx, double ry, double hx, double hy) {
    Points outer = ellipse(cx, cy, rx, ry), hole = ellipse(cx, cy - 2, hx, hy);
    Points rev;
    // Walks the hole backwards one x,y pair at a time, so it winds against the outer edge and a
    // winding-rule fill leaves it open. The index is unsigned, so the test is i >= 2: with six
    // values it visits 6, 4 and 2 and stops at 0 before any subtraction could wrap.
    for (std::size_t i = hole.size(); i >= 2; i -= 2) rev.push_back(hole[i - 2]), rev.push_back(hole[i - 1]);
    return std::vector<Points>{outer, rev};
  };
  part(c, [&](Canvas& L) { L.fillContours(ring(48, 52, 38, 30, 11, 8), kCrust); });
  // The icing reaches 34 sideways against the dough's 38, and its lower edge is at y 73 against
  // 82, so a crust rim shows, thickest at the front.
  c.fillContours(ring(48, 48, 34, 25, 13, 9), pal::kPink);
  const int sprinkles[] = {pal::kYellow, pal::kCyan, kWhite, pal::kGreen, pal::kPurple};
  // Odd sprinkles sit on a ring of radius 26 and even ones on 20, flattened by 0.72 to follow the
  // donut's tilt. Tilting by three times the angle turns neighbours about 77 degrees apart. Five
  // colours against two rings means a colour is not tied to one ring: yellow is inner at i = 0 and
  // outer at i = 5.
  for (int i = 0; i < 14; ++i) {
    const double a = i * 2 * kPi / 14 + 0.3, r = i % 2 ? 26 : 20;
    const double x = 48 + r * std::cos(a), y = 47 + r * 0.72 * std::sin(a);
    c.line(x - 2.5 * std::cos(a * 3), y - 2.5 * std::sin(a * 3), x + 2.5 * std::cos(a * 3),
           y + 2.5 * std::sin(a * 3), 2.6, sprinkles[i % 5]);
  }
  gloss(c, 32, 36, 7, 3.5, -25);
}

void paintHotDogDog(Canvas& c) {
  const int bun = rgb(240, 184, 100), sausage = rgb(214, 92, 70);
  part(c, [&](Canvas& L) { fillLit(L, wobbly(roundRect(10, 50, 76, 26, 13), 3, 0.5), bun); });
  part(c, [&](Canvas& L) {
    fillLit(L, band({22, 50, 72, 48}, 18, 18), sausage);
    // The tail widens from 3 to 5 and ends at the point where the body band begins, so the two
    // join without a gap.
    L.fillPolygon(band({10, 46, 22, 50}, 3, 5), sausage);
    // Floppy ears and a round head at the front.
    L.fillPolygon(ellipse(70, 36, 6, 10, 30), darken(sausage, 0.25));
    // The head covers the base of the far ear painted just before it. The near ear waits until the
    // part is finished, so it lies over the head, and its darker tone keeps it distinct without
    // ink.
    ellipseLit(L, 76, 46, 11, 11, sausage);
  });
  c.fillPolygon(ellipse(63, 44, 5, 9, 30), darken(sausage, 0.35));
  c.fillCircle(74, 42, 2.4, kInk);
  c.fillCircle(85, 47, 3, kInk);
  c.strokePolygon(smoothOpen({77, 52, 81, 54, 85, 52}), 1.8, kInk, 1, false);
  // The mustard stops at x 60, short of the head, whose left edge is at 76 - 11 = 65.
  c.strokePolygon({24, 46, 30, 52, 36, 46, 42, 52, 48, 46, 54, 52, 60, 46}, 3, pal::kYellow, 1, false);
  gloss(c, 26, 54, 6, 2.5, -5, 0.6);
}

void paintTomato(Canvas& c) {
  const int red = rgb(236, 56, 48);
  part(c, [&](Canvas& L) { fillLit(L, wobbly(ellipse(48, 54, 34, 30), 2, 0.6), red); });
  part(c,
       [&](Canvas& L) {
         L.fillPolygon(art::starPoints(48, 26, 14, 0.35, 5), rgb(70, 160, 60));
         L.fillRoundRect(46, 10, 5, 14, 2, rgb(70, 140, 50));
       },
       {3, false});
  eye(c, 38, 52, 6, 0.1, 0.2);
  eye(c, 58, 52, 6, 0.1, 0.2);
  // Dave's moustache.
  const Points tash = smooth({48, 62, 58, 60, 66, 66, 58, 68, 48, 66, 38, 68, 30, 66, 38, 60});
  c.fillPolygon(tash, rgb(110, 64, 40));
  c.strokePolygon(tash, 2, kInk);
  smile(c, 48, 70, 10, 2.5, 2);
  gloss(c, 30, 38, 8, 5, -30);
}

void paintKebab(Canvas& c) {
  part(c, [&](Canvas& L) { L.line(10, 86, 86, 10, 4, rgb(210, 190, 150)); }, {3, true});
  const int chunks[] = {rgb(170, 86, 50), rgb(100, 200, 80), rgb(170, 86, 50), rgb(240, 80, 60),
                        rgb(170, 86, 50)};
  for (int i = 0; i < 5; ++i) {
    // The skewer runs along the diagonal where x + y = 96, and t is the fraction of the way up it.
    // For i = 2, t is 0.48, giving about (46.5, 49.5). Centres are some 15 pixels apart, closer
    // than the pieces are long, so each piece overlaps the one before.
    const double t = 0.2 + i * 0.14, x = 10 + 76 * t, y = 86 - 76 * t;
    part(c,
         [&](Canvas& L) {
           // Odd pieces are the neat green and red ones. Even pieces are meat, larger and rougher,
           // with i as the wobble seed so that no two share an edge.
           const Points chunk = i % 2
                                    ? turned(roundRect(x - 10, y - 7, 20, 14, 4), x, y, -45)
                                    : wobbly(turned(roundRect(x - 11, y - 10, 22, 20, 7), x, y, -45), i, 1.2);
           fillLit(L, chunk, chunks[i]);
         },
         {3, i == 0});
    // Runs inside the loop so that the next piece can cover the highlight along with the meat. The
    // same order keeps shadows off neighbours: just the first piece casts one.
    if (i % 2 == 0) c.fillCircle(x - 3, y - 3, 2, lighten(chunks[i], 0.3));
  }
}

void paintKidneyBeans(Canvas& c) {
  const int bean = rgb(170, 30, 60);
  auto kidney = [&](double x, double y, double a) {
    part(c, [&](Canvas& L) {
      // The inner curve comes from the point at y + 4 between two at y + 10. Changing that one
      // value deepens or flattens the notch.
      fillLit(L,
              turned(smooth({x - 16, y,     x - 12, y - 10, x, y - 12, x + 12, y - 10, x + 16, y,
                             x + 12, y + 9, x + 5,  y + 10, x, y + 4,  x - 5,  y + 10, x - 12, y + 9}),
                     x, y, a),
              bean);
    });
    // The highlight turns about the bean's centre, not its own, so it keeps its place on the bean
    // at any angle.
    const Points g = turned(ellipse(x - 5, y - 6, 6, 2.5), x, y, a);
    c.fillPolygon(g, kWhite, 0.7);
  };
  kidney(32, 66, 10);
  kidney(64, 64, -20);
  kidney(48, 38, 25);
}

void paintPickleRat(Canvas& c) {
  const int pickle = rgb(110, 180, 70), pinkish = rgb(240, 170, 170);
  part(c, [&](Canvas& L) {
    L.strokePolygon(smoothOpen({78, 64, 86, 72, 80, 82, 70, 82}), 3.5, pinkish, 1, false);
    fillLit(L, ellipse(30, 40, 8, 8), pickle);
    fillLit(L, wobbly(ellipse(52, 58, 32, 18, 15), 4, 1.0), pickle);
  });
  c.fillCircle(30, 40, 4, pinkish);
  for (auto [x, y] : {std::pair{52.0, 52.0}, {64, 62}, {46, 66}, {68, 50}, {40, 58}})
    c.fillCircle(x, y, 2.4, lighten(pickle, 0.35));
  c.fillCircle(21, 52, 3, kInk);
  c.fillCircle(31, 49, 2.8, kInk);
  c.fillCircle(32, 48, 1, kWhite);
  // The whiskers fan out: they are 6 apart at the snout and 12 apart at the tips, because the
  // offset is doubled there.
  for (double d : {-3.0, 3.0}) c.line(22, 54 + d, 12, 52 + d * 2, 1.3, kWhite, 0.8);
  gloss(c, 48, 48, 10, 3, -10);
}

void paintLentils(Canvas& c) {
  const int wood = rgb(200, 146, 90);
  part(c, [&](Canvas& L) {
    fillLit(L, band({14, 84, 44, 56}, 8, 9), wood);
    fillLit(L, ellipse(60, 42, 26, 20, -35), wood);
  });
  c.fillPolygon(ellipse(60, 42, 21, 15, -35), darken(wood, 0.25));
  const int colours[] = {rgb(240, 130, 50), rgb(186, 221, 30), rgb(230, 90, 40)};
  int k = 0;
  for (double y = 30; y < 56; y += 5)
    for (double x = 44; x < 78; x += 6) {
      const double dx = x - 60, dy = y - 42;
      // Keeps a grid point if it lies in a tilted ellipse slightly smaller than the spoon's
      // hollow: half-axes 20 and about 13.4, long axis along (0.8, 0.6). At (74, 30) the terms are
      // 0.04 and 1.8, so it is skipped; at (62, 40) the sum is about 0.04, so it stays.
      if ((dx * 0.8 + dy * 0.6) * (dx * 0.8 + dy * 0.6) / 400 +
              (-dx * 0.6 + dy * 0.8) * (-dx * 0.6 + dy * 0.8) / 180 >
          1)
        continue;
      c.fillEllipse(x + (k % 2) * 2, y, 3, 2.2, colours[k % 3]);
      c.strokeEllipse(x + (k % 2) * 2, y, 3, 2.2, 1, kInk, 0.7);
      // Counts painted lentils, not grid points, so the colour cycle and the 2 pixel stagger
      // continue unbroken across skipped places.
      ++k;
    }
}

void paintMoldySandwich(Canvas& c) {
  part(c, [&](Canvas& L) {
    // The layers stack from the bottom slice upwards. They share one outline, so the top slice's
    // edge is stroked separately below with the same four corners; change both together.
    fillLit(L, {12, 70, 76, 26, 84, 44, 24, 86}, kBread);
    L.fillPolygon({14, 62, 76, 20, 80, 30, 18, 72}, rgb(120, 200, 90));
    L.fillPolygon({16, 56, 74, 14, 78, 22, 16, 64}, rgb(240, 110, 100));
    fillLit(L, {10, 52, 72, 8, 80, 20, 16, 60}, kBread);
  });
  c.strokePolygon({10, 52, 72, 8, 80, 20, 16, 60}, 2, darken(kBread, 0.4), 1, true);
  for (auto [x, y, r] :
       {std::tuple{30.0, 42.0, 5.0}, {50, 28, 4.0}, {60, 70, 6.0}, {40, 34, 2.5}, {70, 54, 3.0}}) {
    // The x position doubles as the wobble seed. The five values differ, so the mould spots don't
    // repeat a shape.
    c.fillPolygon(wobbly(ellipse(x, y, r, r * 0.8), int(x), 0.8), rgb(110, 190, 70), 0.9);
    c.fillCircle(x - r * 0.3, y - r * 0.2, r * 0.3, rgb(200, 240, 150));
  }
  for (double x : {58.0, 68.0, 78.0})
    c.strokePolygon(smoothOpen({x, 86, x + 3, 80, x, 74, x + 3, 68}), 2.5, pal::kGreen, 0.8, false);
}

void paintJelly(Canvas& c) {
  const int jelly = rgb(255, 140, 200);
  part(c, [&](Canvas& L) { fillLit(L, ellipse(48, 80, 38, 8), rgb(220, 226, 244)); });
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({18, 78, 22, 50, 30, 34, 48, 30, 66, 34, 74, 50, 78, 78, 48, 82}), 5, 1.0),
            jelly);
  });
  // The ridges spread with the mould: the left one moves from x 34 to 31.2 on its way down, the
  // middle stays at 48, and the right moves from 62 to 64.8.
  for (double x : {34.0, 48.0, 62.0}) c.line(x, 40, x + (x - 48) * 0.2, 76, 2, lighten(jelly, 0.3), 0.7);
  gloss(c, 32, 46, 4, 10, 10, 0.8);
  part(c,
       [&](Canvas& L) {
         L.strokePolygon(smoothOpen({48, 22, 52, 12, 58, 8}), 2.5, rgb(90, 160, 70), 1, false);
         ellipseLit(L, 48, 26, 8, 7, pal::kRed);
       },
       {3, false});
}

// A ridged crisp; the broken one has snapped in two.
void paintCrisp(Canvas& c, bool broken) {
  const int chip = rgb(252, 214, 96);
  const Points outline = wobbly(
      smooth({14, 56, 22, 34, 40, 22, 62, 20, 78, 30, 82, 48, 76, 70, 58, 78, 36, 78, 20, 72}), 3, 1.6);
  // The crisp is assembled off the canvas without ink, so that the broken kind can be cut first
  // and each half then outlined along the break. `shape` records just the silhouette, and its
  // colour is of no account.
  Canvas whole(c.width(), c.height()), shape(c.width(), c.height());
  // The curled underside shows below the top face.
  const Points under = turned(outline, 48, 50, 0, 2, 5);
  fillLit(whole, under, darken(chip, 0.25));
  fillLit(whole, outline, chip);
  shape.fillPolygon(under, kWhite);
  shape.fillPolygon(outline, kWhite);
  whole.strokePolygon(smoothOpen({22, 40, 40, 28, 62, 26}), 3, lighten(chip, 0.55), 0.8, false);
  for (double y : {40.0, 52.0, 64.0})
    whole.strokePolygon(smoothOpen({22, y + 2, 36, y - 3, 50, y + 2, 64, y - 3, 76, y + 2}), 2,
                        darken(chip, 0.2), 0.8, false);
  for (auto [x, y, r] : {std::tuple{30.0, 46.0, 3.0}, {60, 36, 2.5}, {52, 66, 3.5}, {70, 54, 2.0}})
    whole.fillEllipse(x, y, r, r * 0.7, rgb(206, 128, 48), 0.8);
  for (auto [x, y] : {std::pair{34.0, 40.0}, {58, 34}, {44, 60}, {66, 58}, {28, 58}})
    whole.fillCircle(x, y, 1.6, kWhite);
  // Trims ridges and spots that run past the edge. It has to come after all surface details and
  // before the halves are copied, or the overhang would be outlined as part of the crisp.
  whole.maskBy(shape);
  if (!broken) {
    part(c, [&](Canvas& L) { L.blit(whole, 0, 0); });
    return;
  }
  // Two halves along a jagged break, pushed apart, and a few crumbs.
  const Points cut = {48, 10, 44, 30, 52, 42, 44, 56, 50, 70, 46, 90};
  for (int side = 0; side < 2; ++side) {
    // Both masks follow the same cut line and differ in which side of the sprite they close along,
    // so the halves fit without gap or overlap. The decimals are needed: a run-time choice between
    // ints would be a narrowing error in this list.
    Points keep = {side ? 96.0 : 0.0, 0, 48, 0};
    keep.insert(keep.end(), cut.begin(), cut.end());
    keep.insert(keep.end(), {46, 96, side ? 96.0 : 0.0, 96});
    Canvas mask(c.width(), c.height());
    mask.fillPolygon(keep, kWhite);
    // Masking changes the canvas in place, so each pass works on its own copy and `whole` stays
    // intact for the second half.
    Canvas half = whole;
    half.maskBy(mask);
    // The halves move in opposite directions, which opens a gap of 8 across and 6 down.
    part(c, [&](Canvas& L) { L.blit(half, side ? 4 : -4, side ? 3 : -3); });
  }
  for (auto [x, y, r] : {std::tuple{30.0, 86.0, 3.0}, {58, 88, 2.5}, {70, 84, 2.0}})
    part(c, [&, x = x, y = y, r = r](Canvas& L) { L.fillCircle(x, y, r, chip); }, {2, false});
}

// A table entry takes a painter whose sole argument is the canvas, so these two wrappers fix the
// `broken` flag.
void paintChip(Canvas& c) { paintCrisp(c, false); }
void paintBrokenChip(Canvas& c) { paintCrisp(c, true); }

void paintAvocado(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({48, 10, 62, 20, 72, 52, 66, 78, 48, 88, 30, 78, 24, 52, 34, 20}), 3, 0.5),
            rgb(60, 130, 50));
  });
  // Skin, flesh, the deeper tone and the stone are laid from the outside in. The flesh is not a
  // part, so no ink comes between it and the skin.
  c.fillPolygon(smooth({48, 16, 59, 25, 67, 52, 62, 74, 48, 82, 34, 74, 29, 52, 37, 25}), rgb(220, 236, 140));
  c.fillPolygon(smooth({48, 40, 60, 52, 62, 70, 48, 80, 34, 70, 36, 52}), rgb(196, 226, 110), 0.6);
  art::paintGlossyDisc(c, 48, 60, 13, rgb(150, 90, 50), art::Look{kInk, 3, true});
}

void paintFavaBeans(Canvas& c) {
  const int pod = rgb(120, 200, 80);
  part(c, [&](Canvas& L) {
    fillLit(L, turned(smooth({10, 50, 30, 34, 66, 32, 88, 46, 70, 62, 30, 64}), 48, 48, -20), pod);
  });
  c.fillPolygon(turned(smooth({18, 50, 34, 42, 64, 40, 80, 48, 64, 54, 32, 56}), 48, 48, -20),
                rgb(240, 250, 220));
  for (int i = 0; i < 3; ++i) {
    // The beans climb 6 for every 16 across, a slope of about 20.6 degrees, to match the 20 degree
    // turn of the pod. Turning the pod means changing this step too.
    const double x = 32 + i * 16, y = 56 - i * 6;
    art::paintGlossyDisc(c, x, y, 8, rgb(186, 221, 60), art::Look{kInk, 2, false});
  }
  c.line(82, 32, 90, 24, 3, darken(pod, 0.3));
}

void paintStarfruit(Canvas& c) {
  part(c, [&](Canvas& L) {
    Points star = smooth(art::starPoints(48, 50, 38, 0.62, 5, 0), 4);
    fillLit(L, star, rgb(252, 220, 60));
  });
  // The same star at radius 30 instead of 38, which leaves a darker rim of even character around
  // the pale flesh.
  c.fillPolygon(smooth(art::starPoints(48, 50, 30, 0.62, 5, 0), 4), rgb(255, 244, 150));
  for (int i = 0; i < 5; ++i) {
    // Screen y grows downwards, so -90 degrees points up: the first spoke ends at (48, 24). The
    // small disc painted after the loop hides the spot where the five spokes meet.
    const double a = (i * 72 - 90) * kPi / 180;
    c.line(48, 50, 48 + 26 * std::cos(a), 50 + 26 * std::sin(a), 1.6, rgb(230, 190, 40));
    c.fillEllipse(48 + 11 * std::cos(a), 50 + 11 * std::sin(a), 2, 3.5, rgb(150, 100, 40));
  }
  c.fillCircle(48, 50, 3, rgb(230, 190, 40));
  gloss(c, 36, 34, 6, 3, -30, 0.6);
}

void paintSoupCrackers(Canvas& c) {
  const int cracker = rgb(236, 196, 120);
  auto cracker1 = [&](double x, double y, double a) {
    part(c, [&](Canvas& L) {
      fillLit(L, turned(wobbly(roundRect(x - 18, y - 18, 36, 36, 5), int(x), 0.6), x, y, a), cracker);
    });
    for (double dx : {-9.0, 0.0, 9.0})
      for (double dy : {-9.0, 0.0, 9.0}) {
        // A hole is turned as a polygon of a single point, about the same centre and angle as the
        // cracker, so the 3 x 3 grid follows its tilt. The dots themselves are round and need no
        // turning.
        const Points h = turned({x + dx, y + dy}, x, y, a);
        c.fillCircle(h[0], h[1], 1.6, darken(cracker, 0.45));
      }
  };
  cracker1(32, 62, -12);
  cracker1(62, 58, 16);
  cracker1(48, 32, 4);
}

void paintTriBagel(Canvas& c) {
  const int bagel = rgb(220, 150, 70);
  auto one = [&](double x, double y) {
    part(c, [&](Canvas& L) {
      Points outer = ellipse(x, y, 18, 14), hole = ellipse(x, y - 1, 5, 3.5), rev;
      for (std::size_t i = hole.size(); i >= 2; i -= 2)
        rev.push_back(hole[i - 2]), rev.push_back(hole[i - 1]);
      // The lit fill takes one polygon and can't leave a hole, so the full bagel is painted first
      // and then masked with a ring. Filling the ring directly, as the donut does, would give flat
      // colour.
      Canvas body(L.width(), L.height());
      fillLit(body, outer, bagel);
      Canvas cut(L.width(), L.height());
      cut.fillContours({outer, rev}, kWhite);
      body.maskBy(cut);
      L.blit(body, 0, 0);
    });
    for (int i = 0; i < 8; ++i) {
      // Adding x, read here as radians, starts the seeds at a different angle on each bagel. Their
      // 11 x 8 orbit lies between the hole and the outer edge.
      const double a = i * 2 * kPi / 8 + x;
      c.fillEllipse(x + 11 * std::cos(a), y + 8 * std::sin(a) - 1, 1.8, 1.1, rgb(255, 250, 220));
    }
  };
  one(30, 68);
  one(66, 68);
  one(48, 40);
}

// Initialising this constant is what makes the call; its value is never read, hence the attribute.
// The strings decide which class gets a picture, whatever the painter is called: paintTomato
// serves I_Dave.
[[maybe_unused]] const bool kAdded = addDrawings({
    {"I_Noodle", paintNoodles, "I_S_Noodle"},
    {"I_Strawberry", paintStrawberry, "I_S_Strawberry"},
    {"I_TartLard", paintTart, "I_S_TartLard"},
    {"I_Croissant", paintCroissant, "I_S_Croissant"},
    {"I_Donut", paintDonut, "I_S_Donut"},
    {"I_HotDogDog", paintHotDogDog, "I_S_HotDogDog"},
    {"I_Dave", paintTomato, "I_S_Dave"},
    {"I_Kebab", paintKebab, "I_S_Kebab"},
    {"I_KidneyBean", paintKidneyBeans, "I_S_KidneyBean"},
    {"I_PickleRat", paintPickleRat, "I_S_PickleRat"},
    {"I_Lentil", paintLentils, "I_S_Lentil"},
    {"I_MoldySandwich", paintMoldySandwich, "I_S_MoldySandwich"},
    {"I_Jelly", paintJelly, "I_S_Jelly"},
    {"I_Chip", paintChip, "I_S_Chip"},
    {"I_Avocado", paintAvocado, "I_S_Avocado"},
    {"I_FavaBean", paintFavaBeans, "I_S_FavaBean"},
    {"I_Starfruit", paintStarfruit, "I_S_Starfruit"},
    {"I_BrokenChip", paintBrokenChip, "I_S_BrokenChip"},
    {"I_SoupCrackers", paintSoupCrackers, "I_S_SoupCrackers"},
    {"I_TriBagel", paintTriBagel, "I_S_TriBagel"},
});
}  // namespace

}  // namespace glorp::item_art
