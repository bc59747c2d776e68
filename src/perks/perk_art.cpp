// Perk icons in the house style: each a small drawing of what its name says, bold enough
// to read at half size in the row.
#include "perks/perk_art.h"

#include <cmath>
#include <string>

#include "items/art/drawing.h"
#include "items/tooltip.h"
#include "perks/par_perk.h"

namespace glorp {

namespace {

using namespace item_art;

// The square is given by its corner, so half its side of 32 is taken off x and y to put its middle
// at (x, y). For the first die of the snake eyes, (32, 54), it starts at (16, 38) and is then
// turned about that same middle.
void die(Canvas& c, double x, double y, double angle) {
  part(c, [&](Canvas& L) { fillLit(L, turned(roundRect(x - 16, y - 16, 32, 32, 7), x, y, angle), kWhite); });
  // The pip sits on the turning point, so it needs no turning itself whatever the angle. It comes
  // after the face because it would be covered otherwise.
  c.fillCircle(x, y, 5.5, pal::kRed);
  c.fillCircle(x - 1.5, y - 1.5, 1.8, lighten(pal::kRed, 0.6));
}

void paintSnakeEyes(Canvas& c) {
  die(c, 32, 54, -12);
  die(c, 64, 42, 10);
  // A forked tongue between them.
  c.strokePolygon(smoothOpen({46, 70, 50, 80, 48, 86}), 2.5, pal::kRed, 1, false);
  // Both tips start from (48, 86), where the tongue's stroke ends, so moving that end means moving
  // these two lines as well.
  c.line(48, 86, 44, 90, 2, pal::kRed);
  c.line(48, 86, 52, 90, 2, pal::kRed);
}

// Shared by both kebabs, which differ here only in the accent colour. Even pieces take the meat
// colour and odd ones the accent, giving meat, accent, meat, accent from the lower left upwards.
void skewer(Canvas& c, int meat, int accent) {
  c.line(14, 82, 82, 14, 4, rgb(210, 170, 110));
  for (int i = 0; i < 4; ++i) {
    // The stick runs along x + y = 96, from (14, 82) to (82, 14), and a piece centred on (t, 96 -
    // t) lies exactly on it. The four values of t are 26, 39, 52 and 65, so the first piece is at
    // (26, 70) and the last at (65, 31).
    const double t = 26 + i * 13.0;
    const int col = i % 2 ? accent : meat;
    part(c, [&](Canvas& L) { fillLit(L, wobbly(ellipse(t, 96 - t, 11, 9, -45), i + 2, 0.8), col); });
  }
}

void paintKebab(Canvas& c) { skewer(c, rgb(176, 92, 52), rgb(120, 200, 90)); }

void paintKebabSpicy(Canvas& c) {
  skewer(c, rgb(176, 92, 52), rgb(250, 70, 40));
  // The chilli is added after the skewer is complete so that it lies over the food instead of
  // under it.
  part(c, [&](Canvas& L) { fillLit(L, band(smoothOpen({62, 74, 74, 78, 84, 70}), 9, 3), pal::kRed); });
  c.line(60, 72, 56, 66, 3, pal::kGreen);
}

void paintRayGun(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(18, 34, 48, 20, 9), rgb(200, 210, 230));
    fillLit(L, {30, 50, 44, 50, 40, 78, 26, 78}, rgb(230, 90, 120));
    fillLit(L, ellipse(70, 44, 8, 12), pal::kCyan);
  });
  // The dots share the barrel's mid-line region and must follow the layer above, since the barrel
  // spans x 18 to 66 and would hide them.
  for (double x : {30.0, 40.0, 50.0}) c.fillCircle(x, 42, 3, pal::kGold);
  c.line(80, 44, 90, 44, 3, pal::kCyan, 0.8);
  c.line(80, 36, 88, 30, 2, pal::kCyan, 0.8);
  c.line(80, 52, 88, 58, 2, pal::kCyan, 0.8);
}

void paintSpeedy(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, ellipse(54, 52, 28, 28), rgb(255, 240, 120));
    L.fillRect(49, 16, 10, 10, pal::kGrey);
  });
  c.fillCircle(54, 52, 21, kWhite);
  // Both hands start at (54, 52), the centre of the case and of the white dial, so the three have
  // to move together.
  c.line(54, 52, 54, 36, 3, kInk);
  c.line(54, 52, 66, 58, 3, pal::kRed);
  for (double y : {40.0, 52.0, 64.0}) c.line(8, y, 22, y, 3, pal::kCyan, 0.9);
}

void paintBattery(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(26, 20, 44, 66, 8), rgb(70, 70, 90));
    L.fillRect(40, 12, 16, 10, pal::kGrey);
  });
  c.fillRoundRect(32, 52, 32, 28, 4, pal::kGreen);
  c.fillRoundRect(32, 26, 32, 22, 4, lighten(pal::kGreen, 0.5));
  // The bolt crosses both charge blocks, from y 30 to 78, and therefore has to be the last thing
  // drawn.
  c.fillPolygon({52, 30, 40, 56, 48, 56, 44, 78, 58, 48, 50, 48}, pal::kYellow);
}

void paintCheesy(Canvas& c) {
  const int cheese = rgb(255, 210, 70);
  part(c, [&](Canvas& L) { fillLit(L, wobbly({12, 70, 84, 70, 84, 46, 30, 24}, 3, 0.6), cheese); });
  c.fillRect(12, 70, 72, 8, darken(cheese, 0.25));
  // Each triple is a hole's centre x, centre y and radius.
  for (const auto& h : {std::array<double, 3>{40, 52, 6}, {62, 58, 5}, {70, 46, 4}, {28, 62, 3.5}})
    c.fillCircle(h[0], h[1], h[2], darken(cheese, 0.3));
}

void paintWaffle(Canvas& c) {
  const int dough = rgb(230, 170, 80);
  part(c, [&](Canvas& L) { fillLit(L, wobbly(roundRect(16, 16, 64, 64, 12), 4, 0.7), dough); });
  // Counting from 1 to 3 puts the grooves at 32, 48 and 64. The values 0 and 4 would fall on 16
  // and 80, the edges of the waffle, and are left out. The grooves also stop 4 short of the edges,
  // at 20 and 76.
  for (int i = 1; i < 4; ++i) {
    c.line(16 + i * 16, 20, 16 + i * 16, 76, 4, darken(dough, 0.35));
    c.line(20, 16 + i * 16, 76, 16 + i * 16, 4, darken(dough, 0.35));
  }
  // The butter comes after the grooves so that they do not run across it.
  part(c, [&](Canvas& L) { fillLit(L, wobbly(ellipse(58, 38, 10, 8), 1, 0.5), rgb(255, 250, 220)); });
}

void paintChaotic(Canvas& c) {
  art::paintStar(c, 48, 48, 36, pal::kPink, 9, 0.45);
  c.strokePolygon(smoothOpen({48, 48, 54, 44, 52, 36, 42, 36, 36, 46, 40, 58, 54, 62, 64, 52, 64, 38}), 3.5, kInk, 1,
                  false);
}

void paintZombie(Canvas& c) {
  const int skin = rgb(130, 200, 110);
  part(c, [&](Canvas& L) { fillLit(L, wobbly(ellipse(48, 50, 30, 34), 6, 1.0), skin); });
  eye(c, 37, 44, 8, 0.3, 0.1);
  c.fillCircle(60, 44, 6, rgb(250, 250, 200));
  // The two strokes cross at (60, 44), the centre of the pale disc, which turns the second eye
  // into a crossed-out one.
  c.line(56, 40, 64, 48, 2.5, kInk);
  c.line(64, 40, 56, 48, 2.5, kInk);
  smile(c, 48, 66, 20, -4, 3);
  hatch(c, {30, 24, 36, 30, 33, 22, 31, 32}, 2);
}

void paintSpringy(Canvas& c) {
  Points coil;
  // Sixty steps over five turns give 12 points a turn, and the inclusive bound adds the closing
  // point at t = 1.
  for (int i = 0; i <= 60; ++i) {
    // The divisor must stay a floating-point value: with whole numbers t would be 0 for every
    // point but the last.
    const double t = i / 60.0;
    // Points is a flat list of x, y, x, y, so the two pushes must stay paired and in this order.
    // The x value swings between 26 and 70, while y climbs from 80 to 18 with a sway of 6 that
    // opens the turns into loops.
    coil.push_back(48 + 22 * std::cos(t * 5 * 2 * kPi));
    coil.push_back(80 - 62 * t + 6 * std::sin(t * 5 * 2 * kPi));
  }
  part(c, [&](Canvas& L) { L.strokePolygon(coil, 6, rgb(190, 200, 220), 1, false); });
  // The plate's top edge is at y 80, the height at which the coil begins.
  c.fillRoundRect(22, 80, 52, 8, 3, pal::kRed);
}

void paintPingPong(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, ellipse(42, 42, 26, 28, -30), pal::kRed);
    fillLit(L, band(smoothOpen({56, 62, 70, 80}), 11, 10), rgb(210, 160, 100));
  });
  part(c, [&](Canvas& L) { ellipseLit(L, 74, 26, 9, 9, kWhite); });
}

void paintMysteryBox(Canvas& c) {
  const int box = rgb(170, 90, 220);
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(18, 34, 60, 50, 6), box);
    fillLit(L, roundRect(14, 24, 68, 16, 5), lighten(box, 0.2));
  });
  // The ribbon runs down over lid and box alike, from y 24 to 84, and the question mark is then
  // set on top of it.
  c.fillRect(44, 24, 8, 60, pal::kGold);
  label(c, 48, 58, "?", 34, kWhite);
}

void paintTrophy(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, {24, 18, 72, 18, 66, 52, 30, 52}, pal::kGold);
    L.strokeEllipse(22, 32, 10, 12, 5, pal::kGold);
    L.strokeEllipse(74, 32, 10, 12, 5, pal::kGold);
    // The stem starts at y 52, the bottom of the cup, and ends at 68, the top of the foot, so the
    // three pieces join without a gap.
    L.fillRect(42, 52, 12, 16, pal::kGoldDark);
    fillLit(L, roundRect(28, 68, 40, 14, 4), rgb(150, 90, 50));
  });
  art::paintStar(c, 48, 34, 9, kWhite, 5, 0.5);
}

void paintPenny(Canvas& c) {
  const int copper = rgb(214, 120, 60);
  part(c, [&](Canvas& L) { ellipseLit(L, 48, 48, 32, 32, copper); });
  c.strokeCircle(48, 48, 25, 2.5, darken(copper, 0.35));
  label(c, 48, 48, "1", 30, lighten(copper, 0.6));
}

void paintMeaty(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, band(smoothOpen({58, 58, 74, 74}), 8, 8), rgb(245, 235, 215));
    L.fillCircle(78, 72, 7, rgb(245, 235, 215));
    L.fillCircle(72, 80, 7, rgb(245, 235, 215));
    fillLit(L, wobbly(ellipse(40, 40, 26, 22, -40), 2, 1.0), rgb(196, 84, 60));
  });
  gloss(c, 34, 32, 8, 4);
}

void paintCubey(Canvas& c) {
  const int blue = pal::kBlue;
  part(c, [&](Canvas& L) {
    // The three faces meet at (48, 46). The light top, plain left side and dark right side give
    // the cube its depth, and the ink lines further down retrace the edges that run out from that
    // shared corner.
    L.fillPolygon({48, 14, 80, 30, 48, 46, 16, 30}, lighten(blue, 0.35));
    L.fillPolygon({16, 30, 48, 46, 48, 84, 16, 66}, blue);
    L.fillPolygon({48, 46, 80, 30, 80, 66, 48, 84}, darken(blue, 0.3));
  });
  c.line(48, 46, 48, 84, 2, kInk);
  c.line(16, 30, 48, 46, 2, kInk);
  c.line(80, 30, 48, 46, 2, kInk);
}

void paintCharity(Canvas& c) {
  art::paintHeart(c, 44, 50, 58, pal::kPink);
  art::paintCoin(c, 70, 28, 14, 0.1);
}

void paintCandle(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(34, 40, 28, 46, 5), rgb(250, 240, 220));
    fillLit(L, wobbly(smooth({48, 10, 58, 30, 48, 38, 38, 30}), 1, 0.5), pal::kOrange);
  });
  c.fillEllipse(48, 30, 4, 6, pal::kYellow);
  c.strokePolygon(smoothOpen({40, 40, 40, 52, 43, 54}), 4, rgb(250, 240, 220), 1, false);
}

void paintTornado(Canvas& c) {
  const int grey = rgb(170, 176, 200);
  for (int i = 0; i < 6; ++i) {
    // Going down, the rings shrink from a half-width of 34 to 9 and sway further from the middle.
    // Ring 1 is shifted right by about 1.7, ring 4 left by about 6.7 and ring 5 right by about
    // 8.3, while ring 0 stays centred.
    const double y = 18 + i * 12.0, rx = 34 - i * 5.0, x = 48 + (i % 2 ? 5 : -5) * (i / 3.0);
    part(c, [&](Canvas& L) { ellipseLit(L, x, y, rx, 6, lighten(grey, 0.05 * i)); });
  }
}

void paintDrainer(Canvas& c) {
  part(c, [&](Canvas& L) { ellipseLit(L, 48, 70, 32, 14, rgb(160, 166, 190)); });
  // The bars stand at 30, 39, 48, 57 and 66. These whole numbers are exact in a double, so the
  // comparison reliably includes the last bar.
  for (double x = 30; x <= 66; x += 9) c.line(x, 62, x, 78, 3, kInk);
  part(c, [&](Canvas& L) { fillLit(L, smooth({48, 12, 62, 38, 48, 52, 34, 38}), pal::kGreen); });
  gloss(c, 44, 34, 4, 6, 0);
}

void paintCardTower(Canvas& c) {
  // Draws one 18 by 28 card by its middle, turned about that middle, so the rows below can be laid
  // out by card centres.
  auto card = [&](double x, double y, double a) {
    part(c, [&](Canvas& L) { fillLit(L, turned(roundRect(x - 9, y - 14, 18, 28, 3), x, y, a), kWhite); });
  };
  // Four cards stand at the bottom, three above and two on top, with neighbours turned in opposite
  // directions so that they lean on each other. The rows are drawn upwards, which lets each higher
  // card overlap the ones beneath it.
  card(28, 72, 16), card(44, 72, -16), card(52, 72, 16), card(68, 72, -16);
  card(36, 44, 16), card(52, 44, -16), card(60, 44, 16);
  card(44, 18, 16), card(54, 18, -16);
  c.fillCircle(48, 72, 3, pal::kRed);
}

void paintEggy(Canvas& c) {
  part(c, [&](Canvas& L) { fillLit(L, wobbly(smooth({48, 12, 72, 44, 68, 80, 28, 80, 24, 44}), 2, 0.5), rgb(250, 240, 215)); });
  for (const auto& s : {std::array<double, 2>{40, 50}, {58, 40}, {54, 66}}) c.fillCircle(s[0], s[1], 4, rgb(200, 150, 90));
  gloss(c, 38, 32, 6, 9, -20);
}

void paintBuckshot(Canvas& c) {
  for (int i = 0; i < 2; ++i) {
    // The two shells start at x 30 and 56. Each gold base begins one unit further left and is two
    // wider than its red case, and it starts at y 60 while the case ends at 62, so no gap shows
    // between them.
    const double x = 30 + i * 26.0;
    part(c, [&](Canvas& L) {
      fillLit(L, roundRect(x, 18, 18, 44, 4), pal::kRed);
      fillLit(L, roundRect(x - 1, 60, 20, 16, 3), pal::kGold);
    });
  }
  for (const auto& p : {std::array<double, 2>{20, 84}, {48, 86}, {76, 84}}) c.fillCircle(p[0], p[1], 4, rgb(120, 120, 140));
}

void paintVoid(Canvas& c) {
  halo(c, 48, 48, 40, pal::kPurple, 0.7);
  part(c, [&](Canvas& L) { L.fillCircle(48, 48, 22, rgb(10, 6, 20)); });
  // The flat ring is drawn after the dark disc and so passes in front of it, whereas the halo was
  // laid first and stays behind.
  c.strokeEllipse(48, 48, 36, 10, 4, pal::kPink, 0.9);
  c.strokeCircle(48, 48, 24, 2, lighten(pal::kPurple, 0.5));
}

void paintEnlightened(Canvas& c) {
  // Twelve rays stand 30 degrees apart, each running from radius 26 to 40 around (48, 48). The
  // first goes from (74, 48) to (88, 48).
  for (int i = 0; i < 12; ++i) {
    const double a = i * kPi / 6;
    c.line(48 + 26 * std::cos(a), 48 + 26 * std::sin(a), 48 + 40 * std::cos(a), 48 + 40 * std::sin(a), 3, pal::kGold);
  }
  part(c, [&](Canvas& L) { fillLit(L, smooth({16, 48, 48, 28, 80, 48, 48, 68}), rgb(255, 250, 230)); });
  c.fillCircle(48, 48, 11, pal::kPurple);
  c.fillCircle(48, 48, 5, kInk);
  c.fillCircle(45, 45, 2, kWhite);
}

void paintArchaic(Canvas& c) {
  const int stone = rgb(150, 150, 140);
  part(c, [&](Canvas& L) { fillLit(L, wobbly(smooth({20, 30, 48, 12, 76, 30, 78, 84, 18, 84}), 5, 1.2), stone); });
  hatch(c, {32, 40, 40, 40, 36, 36, 36, 48, 52, 36, 62, 46, 56, 52, 64, 58, 30, 62, 44, 70, 50, 68, 62, 76}, 3,
        darken(stone, 0.5));
}

void paintWarlock(Canvas& c) {
  const int hat = rgb(110, 60, 200);
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly({48, 8, 66, 66, 30, 66}, 4, 1.0), hat);
    // The brim spans y 60 to 80 and follows the cone, whose flat bottom at y 66 it hides.
    fillLit(L, ellipse(48, 70, 38, 10), darken(hat, 0.15));
  });
  c.fillRect(32, 56, 32, 7, pal::kGold);
  art::paintStar(c, 48, 36, 7, pal::kYellow, 5, 0.45);
  art::paintStar(c, 56, 22, 4, kWhite, 4, 0.4);
}

void paintGourmet(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L, roundRect(28, 52, 40, 28, 4), kWhite);
    // The radius is passed twice to make each puff round. The outer two reach down to y 57, past
    // the top of the band at 52, and so cover its straight corners.
    for (const auto& p : {std::array<double, 3>{30, 42, 15}, {48, 32, 18}, {66, 42, 15}}) ellipseLit(L, p[0], p[1], p[2], p[2], kWhite);
  });
  for (double x : {38.0, 48.0, 58.0}) c.line(x, 60, x, 76, 2, rgb(200, 200, 220));
}

void paintLunar(Canvas& c) {
  halo(c, 48, 48, 38, pal::kCyan, 0.3);
  // A crescent: two tapering bands along the left of a circle, meeting at its widest.
  const int moon = rgb(250, 236, 160);
  part(c, [&](Canvas& L) {
    // The last two numbers follow the order of the points: 3 at the tip and 24 at (26, 48) here,
    // then 24 and 3 in the second band. Reversing one pair without its points would put the thick
    // end at a tip.
    fillLit(L, band(smoothOpen({62, 14, 38, 20, 26, 48}), 3, 24), moon);
    fillLit(L, band(smoothOpen({26, 48, 38, 76, 62, 82}), 24, 3), moon);
  });
  c.fillCircle(34, 40, 3, darken(moon, 0.2));
  c.fillCircle(30, 58, 2.5, darken(moon, 0.2));
  art::paintStar(c, 72, 50, 8, pal::kYellow, 4, 0.4);
}

// One body serves the plain and the jam croissant, so a change to the shape reaches both icons.
// The jam comes last and lies over the baked stripes.
void croissant(Canvas& c, bool jam) {
  const int bake = rgb(232, 160, 70);
  part(c, [&](Canvas& L) {
    fillLit(L, band(smoothOpen({12, 58, 30, 32, 48, 28, 66, 32, 84, 58}), 14, 14), bake);
    fillLit(L, ellipse(48, 40, 16, 20), lighten(bake, 0.1));
  });
  for (double x : {32.0, 48.0, 64.0}) c.line(x, 26, x - 4, 50, 2.5, darken(bake, 0.35));
  if (jam) {
    part(c, [&](Canvas& L) { fillLit(L, wobbly(smooth({36, 46, 60, 46, 58, 62, 52, 76, 46, 62, 38, 60}), 2, 0.4), rgb(220, 30, 80)); });
    gloss(c, 44, 52, 3, 4, 0);
  }
}

void paintCroissant(Canvas& c) { croissant(c, false); }
void paintCroissantJelly(Canvas& c) { croissant(c, true); }

// The initialiser runs this registration at start-up; the bool exists just to give the call a
// place and is not read here. The names are spelt by hand and have to match what
// perk_kind::ClassName returns, so a perk added to that list or renamed there needs its entry
// changed here too.
[[maybe_unused]] const bool kDrawn = addDrawings({
    {"Perk_SnakeEyes", paintSnakeEyes, nullptr},     {"Perk_Kebab", paintKebab, nullptr},
    {"Perk_RayGun", paintRayGun, nullptr},           {"Perk_Speedy", paintSpeedy, nullptr},
    {"Perk_Battery", paintBattery, nullptr},         {"Perk_Cheesy", paintCheesy, nullptr},
    {"Perk_Waffle", paintWaffle, nullptr},           {"Perk_Chaotic", paintChaotic, nullptr},
    {"Perk_Zombie", paintZombie, nullptr},           {"Perk_Springy", paintSpringy, nullptr},
    {"Perk_PingPong", paintPingPong, nullptr},       {"Perk_MysteryBox", paintMysteryBox, nullptr},
    {"Perk_Trophy", paintTrophy, nullptr},           {"Perk_Penny", paintPenny, nullptr},
    {"Perk_Meaty", paintMeaty, nullptr},             {"Perk_Cubey", paintCubey, nullptr},
    {"Perk_Charity", paintCharity, nullptr},         {"Perk_Candle", paintCandle, nullptr},
    {"Perk_Tornado", paintTornado, nullptr},         {"Perk_Drainer", paintDrainer, nullptr},
    {"Perk_CardTower", paintCardTower, nullptr},     {"Perk_Eggy", paintEggy, nullptr},
    {"Perk_Buckshot", paintBuckshot, nullptr},       {"Perk_Void", paintVoid, nullptr},
    {"Perk_Enlightened", paintEnlightened, nullptr}, {"Perk_Archaic", paintArchaic, nullptr},
    {"Perk_Warlock", paintWarlock, nullptr},         {"Perk_Gourmet", paintGourmet, nullptr},
    {"Perk_Lunar", paintLunar, nullptr},             {"Perk_Croissant", paintCroissant, nullptr},
    {"Perk_CroissantJelly", paintCroissantJelly, nullptr}, {"Perk_KebabSpicy", paintKebabSpicy, nullptr},
});

// Shared by the stars of the three rarity badges, so their outline is changed in one place.
const art::Look kSymbolLook{art::pal::kInk, 2, false, 0};

}  // namespace

// The view is copied into a string first because a string_view cannot be joined to text with +.
// The class "Perk_Kebab" is looked up as "spr_Perk_Kebab".
SpriteId PerkIcon(std::string_view cls) { return Sprites::find("spr_" + std::string(cls)); }

namespace perk_spr {

using namespace art;

// The badge is made on the first call and its id kept in the static, so later calls during drawing
// cost no more than a return. The other badges, backers and the count box work the same way.
SpriteId badgePerk() {
  static const SpriteId id = tooltip_spr::makeBadge("Sub_Perk", rgb(60, 200, 100), [](Canvas& c, double x, double y) {
    paintStar(c, x, y, 11, rgb(200, 255, 200), 4, 0.45, kSymbolLook);
  });
  return id;
}
SpriteId badgeRarePerk() {
  static const SpriteId id = tooltip_spr::makeBadge("Sub_RarePerk", rgb(70, 120, 255), [](Canvas& c, double x, double y) {
    paintStar(c, x, y, 11, rgb(150, 255, 170), 5, 0.5, kSymbolLook);
  });
  return id;
}
SpriteId badgeUltraRarePerk() {
  static const SpriteId id = tooltip_spr::makeBadge("Sub_UltraRarePerk", rgb(170, 80, 255), [](Canvas& c, double x, double y) {
    // Two stars sit 3 below the middle and one 6 above it, so their offsets cancel out and the
    // trio stays centred on (x, y).
    paintStar(c, x - 7, y + 3, 6.5, rgb(150, 255, 170), 5, 0.5, kSymbolLook);
    paintStar(c, x + 7, y + 3, 6.5, rgb(150, 255, 170), 5, 0.5, kSymbolLook);
    paintStar(c, x, y - 6, 6.5, rgb(150, 255, 170), 5, 0.5, kSymbolLook);
  });
  return id;
}
SpriteId backerPerk() {
  static const SpriteId id = tooltip_spr::makeBacker("DescBox4", rgb(110, 255, 130), mix(pal::kPanelDark, rgb(20, 80, 40), 0.5));
  return id;
}
SpriteId backerAltDisable() {
  static const SpriteId id = tooltip_spr::makeBacker("DescBox5", rgb(255, 120, 90), mix(pal::kPanelDark, rgb(90, 30, 20), 0.5));
  return id;
}
// Drawn 4 px above the count it holds: its middle sits 4 px under its origin.
SpriteId stackBox() {
  static const SpriteId id = defineSprite(
      [] {
        SpriteDef d = centredSpriteDef("spr_PerkStackBox", 28, 22, 2, "General", 0);
        // PerkStackDraw depends on this shift: it places the box at 23 below the perk and the
        // number at 27, which is where the box's middle ends up.
        d.yorigin -= 4;
        return d;
      }(),
      [](Canvas& c, int frame) {
        // Frame 1 is the green face, on which PerkStackDraw writes the count in white; on the pale
        // face of frame 0 it writes in black.
        const int face = frame == 1 ? rgb(60, 170, 90) : rgb(240, 255, 240);
        // The face is inset by 2 on each side of this dark shape, which leaves a border 2 wide.
        c.fillRoundRect(2, 2, 24, 18, 6, kInk);
        c.fillRoundRect(4, 4, 20, 14, 4, face);
      });
  return id;
}

}  // namespace perk_spr

}  // namespace glorp
