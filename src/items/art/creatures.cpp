// Pictures of the item kinds that are animals.
#include <cmath>

#include "items/art/drawing.h"

namespace glorp::item_art {

namespace {

// The path runs from tail to head and is used twice: band() gives it body, and the stripe loop
// walks the same points again. Changing the control points therefore moves the stripes too, but
// the head, eyes and tongue have fixed positions and must be moved by hand.
void paintSnake(Canvas& c) {
  // Warm bands, so it stands out on the green plate of the black market's kinds.
  const int skin = rgb(252, 128, 52), bandColour = pal::kYellow;
  // The last control point, 60,25, lies inside the head ellipse centred on 66,21, so the neck has
  // no visible end.
  const Points path =
      smoothOpen({14, 79, 40, 82, 68, 79, 78, 65, 64, 55, 36, 57, 22, 45, 32, 31, 52, 31, 60, 25});
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(band(path, 7, 18), 6, 0.6), skin);
    ellipseLit(L, 66, 21, 14, 11, skin, -15);
  });
  // The list is flat x,y pairs, so i must stay even. A step of 16 is eight curve points between
  // stripes, and the start at 20 and the stop 24 values early keep them off the tail tip and the
  // neck.
  for (std::size_t i = 20; i + 24 < path.size(); i += 16) {
    // The tiny addend keeps the division below finite if two neighbouring points coincide.
    const double dx = path[i + 2] - path[i], dy = path[i + 3] - path[i + 1], len = std::hypot(dx, dy) + 1e-6;
    // Half the stripe's length, growing with the body. Halfway along it is 3.5 + 2.5 = 6, just
    // under the body's half width of about 6.25 there, so a change to the widths 7 and 18 above
    // needs a matching change here.
    const double w = 3.5 + 5.0 * i / path.size();
    c.line(path[i] - dy / len * w, path[i + 1] + dx / len * w, path[i] + dy / len * w,
           path[i + 1] - dx / len * w, 3.2, bandColour);
  }
  c.fillEllipse(68, 26, 6, 2.5, darken(skin, 0.3), 0.5);
  // The tongue goes straight onto the canvas, after the body's layer is finished, so it gets no
  // ink outline. Both fork lines start at 86,26, close to its tip.
  c.strokePolygon(smoothOpen({78, 27, 83, 29, 87, 25}), 2.5, pal::kRed, 1, false);
  c.line(86, 26, 89, 22, 2, pal::kRed);
  c.line(86, 26, 90, 28, 2, pal::kRed);
  eye(c, 61, 16, 5, 0.5, 0.1);
  eye(c, 72, 15, 5, 0.5, 0.1);
  gloss(c, 60, 25, 5, 2.5, -20, 0.6);
}

void paintLobsterClaw(Canvas& c) {
  const int red = rgb(236, 72, 52);
  // The arm is a part of its own, so it keeps a full outline and the claw painted next overlaps
  // its upper end.
  part(c, [&](Canvas& L) { fillLit(L, band({18, 80, 30, 68}, 14, 16), darken(red, 0.12)); });
  // Both fingers and the palm share a layer and so get one outline round their union. The palm
  // comes last to cover the finger roots.
  part(c, [&](Canvas& L) {
    fillLit(L, band(smoothOpen({40, 48, 54, 28, 66, 18, 78, 12}), 24, 7), red);
    fillLit(L, band(smoothOpen({54, 62, 68, 54, 78, 44, 84, 32}), 18, 6), red);
    fillLit(L, wobbly(ellipse(42, 58, 23, 19, -40), 4, 0.7), red);
  });
  // Bumps on the shell, a hinge line and shine.
  for (auto [x, y] : {std::pair{36.0, 54.0}, {46, 64}, {46, 46}, {32, 66}, {56, 52}})
    c.fillCircle(x, y, 2.4, darken(red, 0.35));
  c.strokePolygon(smoothOpen({52, 46, 58, 50, 62, 56}), 2, darken(red, 0.5), 1, false);
  gloss(c, 38, 44, 8, 4, -40);
  gloss(c, 64, 22, 6, 2.5, -35, 0.6);
}

void paintEvilGoose(Canvas& c) {
  const int white = rgb(246, 244, 252), orange = pal::kOrange;
  // The feet start at y 80, above the lowest edge of the body, and are painted first so that the
  // body hides their tops.
  part(c, [&](Canvas& L) {
    // Feet under the body.
    L.fillPolygon({40, 80, 48, 80, 52, 88, 36, 88}, orange);
    L.fillPolygon({56, 80, 64, 80, 68, 88, 52, 88}, orange);
  });
  part(c, [&](Canvas& L) {
    const Points body = smooth({22, 66, 34, 54, 60, 52, 86, 52, 76, 66, 66, 80, 40, 82, 26, 76});
    fillLit(L, wobbly(body, 3), white);
    // The neck starts inside the body and ends at 34,24 inside the head ellipse. With all three in
    // one layer, no ink line cuts across the joins.
    fillLit(L, band(smoothOpen({34, 62, 28, 46, 30, 32, 34, 24}), 14, 12), white);
    ellipseLit(L, 36, 22, 12, 10, white);
  });
  // A separate part gives the beak its own outline where it overlaps the head, whose left edge is
  // at x 24 while the beak's base reaches x 28.
  part(c, [&](Canvas& L) { L.fillPolygon({26, 18, 10, 24, 12, 30, 28, 28}, orange); });
  c.line(18, 27, 27, 24, 1.5, darken(orange, 0.5));
  // Angry brow and eye; a folded wing.
  c.line(30, 14, 42, 18, 3.5, kInk);
  c.fillCircle(37, 21, 2.8, kInk);
  c.strokePolygon(smoothOpen({46, 62, 60, 58, 76, 60, 66, 70}), 2.5, darken(white, 0.35), 1, false);
  c.line(8, 10, 14, 15, 2.5, pal::kRed);
  c.line(6, 18, 13, 19, 2.5, pal::kRed);
}

void paintSeaCucumber(Canvas& c) {
  const int body = rgb(238, 128, 78);
  const Points spine = smoothOpen({22, 66, 38, 56, 56, 60, 68, 46});
  part(c, [&](Canvas& L) {
    // Frilly mouth at the head end.
    for (int i = 0; i < 7; ++i) {
      // Seven frills sit 30 degrees apart, from -120 to 60. As y grows downwards, -120 lands up
      // and to the left at about 67,33 and 60 lands down and to the right at about 77,51. The body
      // is filled afterwards and covers their inner sides.
      const double a = (-120 + 30 * i) * kPi / 180;
      L.fillCircle(72 + 10 * std::cos(a), 42 + 10 * std::sin(a), 4.5, lighten(body, 0.25));
    }
    fillLit(L, wobbly(band(spine, 24, 26), 11, 1.6), body);
  });
  // Six values are three curve points, so the spots come in pairs along the spine, a light one
  // above it and a dark one below. The bound leaves the head end free for the face.
  for (std::size_t i = 4; i + 6 < spine.size(); i += 6) {
    c.fillCircle(spine[i] + 1, spine[i + 1] - 5, 2.6, lighten(body, 0.45));
    c.fillCircle(spine[i] - 2, spine[i + 1] + 5, 2, darken(body, 0.35));
  }
  eye(c, 60, 44, 4.2, 0.4, -0.2);
  eye(c, 69, 40, 4.2, 0.4, -0.2);
  smile(c, 68, 51, 8, 2.5, 2.5);
}

void paintParrot(Canvas& c) {
  const int red = rgb(238, 62, 62), beak = rgb(244, 232, 200);
  // The layers go from back to front: tail, perch, body, wing, beak. The perch has to follow the
  // tail to cross in front of it, and the toes are drawn last so that they lie over the perch.
  part(c, [&](Canvas& L) {
    // Long tail feathers.
    L.fillPolygon(band({38, 66, 30, 84}, 12, 6), pal::kBlue);
    L.fillPolygon(band({46, 66, 44, 86}, 10, 5), pal::kYellow);
  });
  part(c, [&](Canvas& L) { fillLit(L, band({12, 74, 84, 72}, 7, 7), rgb(150, 96, 56)); });
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({30, 46, 38, 26, 54, 16, 66, 24, 64, 46, 56, 66, 42, 70, 32, 62}), 8, 0.8), red);
  });
  part(c, [&](Canvas& L) {
    fillLit(L, smooth({30, 50, 42, 46, 48, 58, 40, 68, 30, 62}), pal::kGreen);
    L.fillPolygon(band({34, 64, 38, 70}, 8, 6), pal::kBlue);
  });
  // The second argument asks for an outline 3 wide and no shadow, so the beak does not darken the
  // face beneath it.
  part(c,
       [&](Canvas& L) {
         fillLit(L, smooth({62, 24, 74, 24, 82, 34, 78, 46, 72, 38, 62, 36}), beak);
       },
       {3, false});
  c.strokePolygon(smoothOpen({64, 34, 70, 36, 74, 40}), 1.8, darken(beak, 0.45), 1, false);
  // This eye is built by hand as a wide white patch, without the ink ring that eye() would add.
  c.fillEllipse(54, 28, 7, 6, kWhite);
  c.fillCircle(56, 28, 3, kInk);
  c.fillCircle(55, 27, 1, kWhite);
  // Feet gripping the perch.
  c.line(44, 68, 42, 76, 3, rgb(90, 70, 60));
  c.line(52, 66, 54, 76, 3, rgb(90, 70, 60));
  gloss(c, 42, 30, 6, 3.5, -30);
}

void paintDinosaur(Canvas& c) {
  const int green = rgb(110, 210, 96);
  part(c, [&](Canvas& L) {
    // Spikes down the back, behind the body.
    for (auto [x, y] : {std::pair{36.0, 40.0}, {30, 52}, {26, 64}, {20, 74}})
      L.fillPolygon(art::starPoints(x, y, 6.5, 0.3, 2, -40), pal::kOrange);
  });
  // Tail, trunk, head, legs and arms overlap in one layer and so merge into a single silhouette.
  // Inside it, only the shading separates them, because fillLit shades each shape across its own
  // box.
  part(c, [&](Canvas& L) {
    fillLit(L, band(smoothOpen({34, 70, 22, 78, 12, 80}), 16, 5), green);
    fillLit(L, ellipse(44, 58, 17, 21, 12), green);
    fillLit(L, wobbly(smooth({36, 34, 44, 18, 62, 14, 78, 20, 78, 32, 64, 38, 50, 42}), 2, 0.6), green);
    fillLit(L, band({42, 72, 37, 82}, 11, 10), green);
    fillLit(L, band({52, 70, 66, 76}, 11, 9), green);
    L.fillPolygon(band({56, 50, 66, 42}, 6, 5), green);
    L.fillPolygon(band({50, 52, 56, 44}, 6, 5), green);
  });
  c.fillPolygon(ellipse(48, 62, 8, 13, 12), lighten(green, 0.45));
  eye(c, 62, 22, 4.5, 0.3, 0);
  // Filling an open curve closes it with a straight edge from its last point to its first, which
  // makes a crescent mouth. The stroke below runs along that edge and slightly past both corners.
  c.fillPolygon(smoothOpen({64, 31, 70, 35, 78, 30}), kInk);
  c.strokePolygon({62, 31, 78, 29}, 2.5, kInk, 1, false);
  // A bouncing note.
  c.fillEllipse(16, 30, 5, 4, kWhite);
  c.line(20, 30, 20, 14, 2.5, kWhite);
  c.line(20, 14, 27, 18, 2.5, kWhite);
}

// A caterpillar of five segments and a head, each its own lump.
void paintCaterpillar(Canvas& c) {
  const int lime = rgb(160, 222, 60);
  // Centres are 11 apart across and 6 to 8 up or down, well under the two radii of 10 added
  // together, so neighbours overlap and the body has no gaps.
  const double xs[] = {18, 29, 40, 51, 62}, ys[] = {72, 64, 70, 62, 68};
  for (int i = 0; i < 5; ++i) {
    // One part per segment puts an ink line between neighbours, each later segment lying over the
    // one before. Only the last of the five casts a shadow, so the others do not shade the segment
    // they overlap.
    part(c, [&](Canvas& L) { ellipseLit(L, xs[i], ys[i], 10, 10, lime); }, {3.5, i == 4});
    // Spots are painted inside the loop, before the next segment, which can then cover a spot's
    // edge as it covers the segment itself.
    c.fillCircle(xs[i] + 1, ys[i] - 4, 2.5, pal::kYellow);
    c.fillCircle(xs[i] - 3, ys[i] + 7, 1.8, darken(lime, 0.5));
  }
  // The feelers start at y 42, inside the head, which reaches up to y 39. Filling the head last
  // hides their roots.
  part(c, [&](Canvas& L) {
    L.line(68, 42, 62, 28, 3, lime);
    L.line(78, 42, 84, 28, 3, lime);
    L.fillCircle(62, 27, 4, pal::kPink);
    L.fillCircle(84, 27, 4, pal::kPink);
    ellipseLit(L, 73, 52, 13, 13, lime);
  });
  eye(c, 68, 50, 4, 0.3, 0.1);
  eye(c, 78, 50, 4, 0.3, 0.1);
  smile(c, 73, 57, 8, 3, 2.2);
  blush(c, 65, 57, 3);
}

void paintButterfly(Canvas& c) {
  const int wing = pal::kPink, lower = pal::kPurple;
  part(c, [&](Canvas& L) {
    // Multiplying by s mirrors everything about x 48. The tilt must change sign as well: the upper
    // wings sit at 28 and 68, turned by -30 and 30 degrees. Without that, both would lean the same
    // way.
    for (double s : {-1.0, 1.0}) {
      fillLit(L, ellipse(48 + s * 20, 34, 20, 17, s * 30), wing);
      fillLit(L, ellipse(48 + s * 16, 64, 14, 13, -s * 20), lower);
    }
  });
  for (double s : {-1.0, 1.0}) {
    c.fillCircle(48 + s * 24, 32, 6.5, pal::kYellow);
    c.fillCircle(48 + s * 24, 32, 3, kInk);
    c.fillCircle(48 + s * 17, 67, 4, lighten(lower, 0.5));
    c.strokePolygon(ellipse(48 + s * 20, 34, 14, 11, s * 30), 1.5, lighten(wing, 0.45), 0.8);
  }
  part(c, [&](Canvas& L) {
    L.strokePolygon(smoothOpen({46, 20, 40, 10, 34, 8}), 2.5, kInk, 1, false);
    L.strokePolygon(smoothOpen({50, 20, 56, 10, 62, 8}), 2.5, kInk, 1, false);
    // A corner radius of half the width, 4.5 of 9, turns both ends into half circles. The left
    // edge at 43.5 centres the body on 48, the axis of the wings.
    fillLit(L, roundRect(43.5, 20, 9, 56, 4.5), rgb(92, 70, 130));
    ellipseLit(L, 48, 22, 7, 7, rgb(92, 70, 130));
  });
  c.fillCircle(45, 21, 1.8, kWhite);
  c.fillCircle(51, 21, 1.8, kWhite);
}

void paintSquid(Canvas& c) {
  const int pink = rgb(240, 118, 176);
  part(c, [&](Canvas& L) {
    for (int i = 0; i < 6; ++i) {
      // The spread grows with distance from the middle, from -6.3 at x 30 to 6.3 at x 66. The
      // curve applies it bit by bit, so the outermost tips end near 26.7 and 75.3 while the arms
      // stay evenly spaced at the top.
      const double x = 30 + i * 7.2, spread = (x - 48) * 0.35;
      fillLit(
          L,
          band(smoothOpen({x, 50, x + 4 + spread * 0.3, 64, x - 2 + spread * 0.7, 76, x + 3 + spread, 86}), 8,
               4),
          pink);
    }
  });
  // The mantle reaches down to about y 62 and is painted after the arms, which start at y 50, so
  // their upper ends are hidden.
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({48, 8, 60, 22, 66, 44, 64, 58, 48, 62, 32, 58, 30, 44, 36, 22}), 5, 0.6), pink);
    L.fillPolygon({36, 20, 22, 30, 34, 36}, darken(pink, 0.1));
    L.fillPolygon({60, 20, 74, 30, 62, 36}, darken(pink, 0.1));
  });
  // Spelling out the first pair with doubles fixes the list's element type; the braces after it
  // convert to that type and could not set it themselves.
  for (auto [x, y] : {std::pair{44.0, 20.0}, {54, 28}, {42, 34}}) c.fillCircle(x, y, 2.2, darken(pink, 0.3));
  // The two sideways looks have opposite signs, so the pupils turn slightly towards each other.
  eye(c, 41, 46, 6, 0.2, 0.2);
  eye(c, 56, 46, 6, -0.2, 0.2);
  gloss(c, 42, 18, 4, 7, -15);
}

void paintSeal(Canvas& c) {
  const int grey = rgb(150, 172, 206);
  part(c, [&](Canvas& L) {
    fillLit(L,
            wobbly(smooth({72, 36, 62, 26, 46, 30, 34, 46, 28, 62, 14,
                           80, 36, 86, 60, 84, 66, 64, 64, 48, 70, 42}),
                   9, 0.7),
            grey);
    L.fillPolygon(smooth({20, 78, 8, 70, 10, 84, 22, 86}), darken(grey, 0.1));
  });
  c.fillPolygon(smooth({60, 50, 62, 66, 56, 80, 44, 78, 46, 60}), lighten(grey, 0.35));
  // The front flipper.
  const Points flipper = smooth({44, 64, 56, 70, 62, 80, 50, 78, 42, 72});
  // The flipper is filled and stroked from the same points directly on the canvas, which gives it
  // a soft dark edge in place of a part's ink outline.
  c.fillPolygon(flipper, darken(grey, 0.15));
  c.strokePolygon(flipper, 2, darken(grey, 0.5));
  // A happy closed eye, a nose and whiskers.
  smile(c, 56, 36, 7, -2.5, 2.4);
  c.fillEllipse(71, 37, 3.5, 2.5, kInk);
  // Doubling dy at the far end spreads the whiskers: the upper one stays level at y 40, the lower
  // one drops from 44 to 48.
  for (double dy : {-2.0, 2.0}) c.line(66, 42 + dy, 76, 44 + dy * 2, 1.2, kInk);
  // The ball on its nose.
  part(c, [&](Canvas& L) {
    ellipseLit(L, 72, 18, 11, 11, kWhite);
    // Four triangles meet at the ball's centre, 72,18. Opposite ones share a colour, and the white
    // ball shows through to the left and right. Moving the ball means moving all of them.
    L.fillPolygon({72, 7, 82, 13, 72, 18}, pal::kRed);
    L.fillPolygon({72, 18, 72, 29, 62, 23}, pal::kRed);
    L.fillPolygon({72, 18, 62, 13, 72, 7}, pal::kBlue);
    L.fillPolygon({72, 18, 82, 23, 72, 29}, pal::kBlue);
  });
  gloss(c, 68, 13, 4, 2.5);
}

void paintSnail(Canvas& c) {
  const int skin = rgb(140, 206, 186), shell = rgb(236, 150, 68);
  part(c, [&](Canvas& L) {
    // The path runs from the tail at the right to the head at the upper left, widening from 12 to
    // 16. The shell is a later part, so it sits on top of the back with its own outline.
    fillLit(L, wobbly(band(smoothOpen({82, 80, 60, 80, 34, 78, 22, 68, 20, 50}), 12, 16), 2, 0.6), skin);
    L.line(18, 48, 12, 30, 3.5, skin);
    L.line(24, 48, 28, 30, 3.5, skin);
  });
  c.fillCircle(12, 29, 4, kWhite);
  c.fillCircle(13, 29, 2.2, kInk);
  c.fillCircle(28, 29, 4, kWhite);
  c.fillCircle(29, 29, 2.2, kInk);
  smile(c, 20, 62, 8, 2.5, 2);
  part(c, [&](Canvas& L) { fillLit(L, wobbly(ellipse(56, 52, 24, 24), 7, 0.8), shell); });
  Points spiral;
  for (int i = 0; i <= 60; ++i) {
    // The angle runs to 2.6 pi, or 1.3 turns, while the radius grows from 3 to 20. That keeps the
    // line inside the shell's radius of 24 even though the spiral's centre is one pixel lower.
    const double t = i / 60.0 * 2.6 * kPi, r = 3 + 17 * i / 60.0;
    spiral.push_back(56 + r * std::cos(t));
    spiral.push_back(53 + r * std::sin(t));
  }
  c.strokePolygon(spiral, 3, darken(shell, 0.45), 1, false);
  gloss(c, 46, 40, 6, 3.5);
}

void paintTardigrade(Canvas& c) {
  const int tan = rgb(214, 176, 138);
  part(c, [&](Canvas& L) {
    for (double x : {26.0, 42.0, 58.0, 74.0}) {
      fillLit(L, band({x, 62, x - 2, 80}, 11, 9), darken(tan, 0.08));
    }
  });
  // These positions repeat those of the legs, and x - 2 is where each leg ends. Every foot has
  // three claws that fan out: an offset of 3 at the top becomes 4.8 at the tip.
  for (double x : {26.0, 42.0, 58.0, 74.0})
    for (double d : {-3.0, 0.0, 3.0}) c.line(x - 2 + d, 82, x - 2 + d * 1.6, 87, 1.8, kInk);
  part(c, [&](Canvas& L) {
    fillLit(L,
            wobbly(smooth({12, 50, 20, 34, 44, 26, 70, 28, 86, 40, 86, 60, 66, 70, 40, 70, 18, 64}), 12, 1.0),
            tan);
  });
  // The creases lie halfway between the legs, such as 34 between 26 and 42, and bow to the right
  // by 3 to suggest a round body.
  for (double x : {34.0, 50.0, 66.0})
    c.strokePolygon(smoothOpen({x, 30, x + 3, 48, x, 68}), 2, darken(tan, 0.3), 0.8, false);
  // Round tube mouth and two tiny eyes.
  c.fillCircle(16, 52, 6, darken(tan, 0.25));
  c.strokeCircle(16, 52, 6, 2, kInk);
  c.fillCircle(16, 52, 2.5, kInk);
  c.fillCircle(26, 42, 2.4, kInk);
  c.fillCircle(27, 49, 2.4, kInk);
  gloss(c, 48, 34, 10, 3.5, -5, 0.55);
}

void paintFly(Canvas& c) {
  const int body = rgb(70, 168, 150), eyeRed = rgb(226, 52, 60);
  part(c, [&](Canvas& L) {
    // Six thin legs.
    const int leg = darken(body, 0.25);
    // Each leg is an open line of root, knee and foot. The roots, 8 either side of x 48, fall
    // under the body ellipses of the next part.
    for (double s : {-1.0, 1.0}) {
      L.strokePolygon({48 + s * 8, 50, 48 + s * 24, 42, 48 + s * 32, 50}, 3.5, leg, 1, false);
      L.strokePolygon({48 + s * 8, 58, 48 + s * 26, 62, 48 + s * 32, 72}, 3.5, leg, 1, false);
      L.strokePolygon({48 + s * 8, 64, 48 + s * 18, 76, 48 + s * 22, 86}, 3.5, leg, 1, false);
    }
  });
  part(c, [&](Canvas& L) {
    fillLit(L, ellipse(48, 70, 13, 16), body);
    fillLit(L, ellipse(48, 50, 14, 11), body);
    fillLit(L, ellipse(48, 32, 14, 11), body);
    ellipseLit(L, 37, 28, 10, 12, eyeRed, -20);
    ellipseLit(L, 59, 28, 10, 12, eyeRed, 20);
  });
  // The stripes must fit the abdomen by hand. At y 66 it is about 12.6 wide on each side of 48, so
  // lines from 37 to 59 stay inside it.
  for (double y : {66.0, 74.0}) c.line(37, y, 59, y, 2.5, darken(body, 0.4));
  gloss(c, 34, 23, 4, 3);
  gloss(c, 56, 23, 4, 3);
  // The negative height bends the curve upwards in the middle, to y 38 against 40 at the ends,
  // which makes a frown.
  smile(c, 48, 40, 7, -2, 2);
  // Crossed plasters where the wings used to be.
  for (double s : {-1.0, 1.0}) {
    for (double a : {35.0, -35.0}) {
      // The strip is laid out level around 48 + s * 12, 50 and turned about that same point.
      // Angles of 35 and -35 then cross exactly at the middle of each plaster pair.
      const Points tape = turned(roundRect(48 + s * 12 - 7, 47, 14, 6, 3), 48 + s * 12, 50, a);
      c.fillPolygon(tape, rgb(250, 214, 170));
      c.strokePolygon(tape, 1.5, kInk);
    }
  }
}

void paintTurtle(Canvas& c) {
  const int shell = rgb(112, 170, 76), skin = rgb(180, 220, 120);
  part(c, [&](Canvas& L) {
    for (double x : {30.0, 64.0}) fillLit(L, band({x, 64, x, 78}, 11, 10), skin);
    for (double s : {-1.0, 1.0}) {
      // Each neck begins under the shell, which is painted later, and leads out to the head on its
      // side.
      fillLit(L, band(smoothOpen({48 + s * 18, 60, 48 + s * 26, 54, 48 + s * 30, 44}), 10, 9), skin);
      ellipseLit(L, 48 + s * 31, 38, 9, 8, skin);
    }
  });
  for (double s : {-1.0, 1.0}) {
    c.fillCircle(48 + s * 33, 35, 3.2, kWhite);
    // The pupil is one pixel further out than the white, so the two heads look away from each
    // other.
    c.fillCircle(48 + s * 34, 35, 1.8, kInk);
    smile(c, 48 + s * 32, 41, 6, 1.6, 1.6);
  }
  part(c, [&](Canvas& L) {
    // The arc is the upper half circle, as its angles count upwards from the right. The outline
    // closes along a flat base at y 62, which the rim below covers from y 58 to 66.
    Points dome = art::arcPoints(48, 62, 26, 0, 180);
    fillLit(L, wobbly(dome, 3, 0.5), shell);
    L.fillRoundRect(18, 58, 60, 8, 4, darken(shell, 0.2));
  });
  // Plates on the shell.
  c.strokePolygon({38, 58, 41, 46, 55, 46, 58, 58}, 2, darken(shell, 0.45), 1, false);
  c.line(48, 46, 48, 36, 2, darken(shell, 0.45));
  // The side seams run from the upper corners of the middle plate to the edge of the dome.
  c.line(41, 46, 30, 44, 2, darken(shell, 0.45));
  c.line(55, 46, 66, 44, 2, darken(shell, 0.45));
  gloss(c, 38, 44, 7, 3.5, -25);
}

void paintOuroboros(Canvas& c) {
  const int gold = rgb(234, 182, 54);
  Points ring;
  for (int i = 0; i <= 40; ++i) {
    // The ring goes from 110 to 410 degrees in steps of 7.5, anticlockwise on screen since y is
    // subtracted. It starts thin at the top left and ends thick at the top right, leaving a 60
    // degree gap at the top for the head.
    const double a = (110 + 300.0 * i / 40) * kPi / 180;
    ring.push_back(48 + 29 * std::cos(a));
    ring.push_back(50 - 29 * std::sin(a));
  }
  part(c, [&](Canvas& L) {
    fillLit(L, band(ring, 6, 15), gold);
    fillLit(L, wobbly(smooth({50, 12, 62, 10, 72, 18, 66, 28, 54, 28, 46, 22}), 4, 0.4), gold);
  });
  // Eight values are four points, or 30 degrees. The scales run from 140 to 380 degrees, nine in
  // all, and leave the tail tip and the head bare.
  for (std::size_t i = 8; i + 4 < ring.size(); i += 8)
    c.fillPolygon(art::starPoints(ring[i], ring[i + 1], 3.5, 0.5, 2, 0), darken(gold, 0.35));
  // The mouth closes on its own tail.
  c.fillPolygon({46, 22, 54, 24, 46, 26}, kInk);
  eye(c, 60, 16, 4.5, -0.4, 0.1);
  gloss(c, 30, 34, 3, 6, 30);
}

// Initialising this constant is what registers the pictures; its value is not read, hence the
// attribute. In each row the first name gets the plain picture and the last one the upgraded
// version of it.
[[maybe_unused]] const bool kAdded = addDrawings({
    {"I_Snake", paintSnake, "I_S_Snake"},
    {"I_LobsterClaw", paintLobsterClaw, "I_S_LobsterClaw"},
    {"I_EvilGoose", paintEvilGoose, "I_S_EvilGoose"},
    {"I_SeaCucumber", paintSeaCucumber, "I_S_SeaCucumber"},
    {"I_Pedro", paintParrot, "I_S_Pedro"},
    {"I_DancingDinosaur", paintDinosaur, "I_S_DancingDinosaur"},
    {"I_Squirmy", paintCaterpillar, "I_S_Squirmy"},
    {"I_Flutty", paintButterfly, "I_S_Flutty"},
    {"I_Squid", paintSquid, "I_S_Squid"},
    {"I_HappySeal", paintSeal, "I_S_HappySeal"},
    {"I_Mollusk", paintSnail, "I_S_Mollusk"},
    {"I_Tardigrade", paintTardigrade, "I_S_Tardigrade"},
    {"I_WinglessFly", paintFly, "I_S_WinglessFly"},
    {"I_TwoHeadedTurtle", paintTurtle, "I_S_TwoHeadedTurtle"},
    {"I_Ouroboros", paintOuroboros, "I_S_Ouroboros"},
});

}  // namespace

}  // namespace glorp::item_art
