// Pictures of the item kinds that are characters: monsters, odd folk and things with faces.
#include <array>
#include <cmath>

#include "items/art/drawing.h"

namespace glorp::item_art {

namespace {

// Shared by the baby, the nose and the finger under the puppet, so a change recolours all three.
constexpr int kSkin = rgb(252, 204, 170);

// A lumpy monster with too many eyes; the rabid one is red, scowls and foams.
void paintMonster(Canvas& c, bool rabid) {
  const int body = rabid ? rgb(222, 70, 60) : pal::kPurple;
  part(c, [&](Canvas& L) {
    // The legs start at y 70, above the body's lower edge, and are painted first so that the body
    // hides their tops.
    for (double x : {30.0, 50.0, 66.0}) fillLit(L, band({x, 70, x - 4, 82}, 9, 6), darken(body, 0.1));
    fillLit(L,
            wobbly(smooth({14, 56, 18, 32, 34, 18, 52, 22, 62, 12, 80, 22, 84, 46, 80, 70, 52, 76, 22, 74}),
                   rabid ? 9 : 5, 2.2),
            body);
  });
  // Each row is x, y and radius. Both variants use the same places and differ only in how an eye
  // is drawn.
  const double eyes[][3] = {{34, 38, 7}, {54, 34, 9}, {72, 32, 5}, {26, 54, 4.5}, {72, 48, 5.5}};
  for (const auto& e : eyes) {
    if (rabid) {
      c.fillCircle(e[0], e[1], e[2], rgb(255, 236, 210));
      // The rim scales with the eye but never goes below 1.5: radius 9 gives 1.98, while radius
      // 4.5 would give 0.99 and gets 1.5.
      c.strokeCircle(e[0], e[1], e[2], std::max(1.5, e[2] * 0.22), kInk);
      c.fillCircle(e[0], e[1], e[2] * 0.42, pal::kRed);
      c.fillCircle(e[0], e[1], e[2] * 0.2, kInk);
    } else {
      eye(c, e[0], e[1], e[2], 0.1, 0.3);
    }
  }
  // A toothy grin.
  const Points mouth = smoothOpen({32, 58, 50, 66, 70, 58});
  Points open = mouth;
  const Points lower = smoothOpen({70, 58, 52, 74, 32, 58});
  // The upper lip runs left to right and the lower one right to left, so joined end to end they
  // form one closed outline that does not cross itself.
  open.insert(open.end(), lower.begin(), lower.end());
  c.fillPolygon(open, rgb(90, 20, 40));
  c.strokePolygon(open, 2.5, kInk);
  // Naming the type on the first element lets the plain braces after it become the same pair. The
  // middle teeth start 2 lower to follow the dip of the lip.
  for (auto [x, top] : {std::pair{38.0, 60.0}, {46, 62}, {54, 62}, {62, 60}})
    c.fillPolygon({x - 3, top, x + 3, top, x, top + 6}, kWhite);
  if (rabid) {
    // The scowl: one brow across the top of each of the two largest eyes, so it must come after
    // the eye loop.
    c.line(26, 28, 42, 32, 3.5, kInk);
    c.line(46, 24, 62, 26, 3.5, kInk);
    for (auto [x, y, r] :
         {std::tuple{40.0, 72.0, 4.0}, {48, 74, 5}, {58, 72, 4}, {50, 82, 3}, {36, 80, 2.5}}) {
      // A dark disc 1.5 larger under the white one gives each bubble its rim. Both are painted per
      // bubble, so a later bubble overlaps an earlier one cleanly.
      c.fillCircle(x, y, r + 1.5, kInk);
      c.fillCircle(x, y, r, kWhite);
    }
  }
}

void paintMonstrosity(Canvas& c) { paintMonster(c, false); }
void paintRabidMonstrosity(Canvas& c) { paintMonster(c, true); }

void paintYeti(Canvas& c) {
  const int fur = rgb(238, 242, 252), face = rgb(140, 170, 226);
  part(c, [&](Canvas& L) {
    // Smoothing the star outline rounds its points into tufts of fur.
    Points shag = art::starPoints(48, 52, 36, 0.86, 18, 5);
    fillLit(L, wobbly(smooth(shag, 4), 3, 1.2), fur);
    // The arms rise from y 50 at the body to y 32 at the hands.
    fillLit(L, band({22, 50, 14, 32}, 14, 10), fur);
    fillLit(L, band({74, 50, 82, 32}, 14, 10), fur);
  });
  c.fillPolygon(wobbly(smooth({30, 38, 48, 30, 66, 38, 64, 60, 48, 66, 32, 60}), 2, 0.6), face);
  eye(c, 40, 44, 5, 0, 0.3);
  eye(c, 56, 44, 5, 0, 0.3);
  // Both brows drop toward the middle, from y 35 to 38, which gives the frown.
  c.line(34, 35, 44, 38, 3, kInk);
  c.line(62, 35, 52, 38, 3, kInk);
  const Points mouth = smooth({38, 54, 58, 54, 56, 62, 40, 62});
  c.fillPolygon(mouth, rgb(90, 30, 60));
  c.strokePolygon(mouth, 2, kInk);
  // The fangs hang from the mouth's upper edge at y 54 to y 59 and so end inside it, above its
  // lower edge at 62.
  c.fillPolygon({41, 54, 45, 54, 43, 59}, kWhite);
  c.fillPolygon({51, 54, 55, 54, 53, 59}, kWhite);
  for (double x : {30.0, 44.0, 58.0, 70.0}) c.line(x, 76, x + 2, 84, 2, darken(fur, 0.3));
}

void paintFishMan(Canvas& c) {
  const int scales = rgb(82, 192, 190), suit = rgb(70, 92, 170);
  // Legs come first, then the jacket over their tops, then the sleeves over the jacket.
  part(c, [&](Canvas& L) {
    fillLit(L, band({40, 70, 38, 80}, 10, 10), suit);
    fillLit(L, band({56, 70, 58, 80}, 10, 10), suit);
    fillLit(L, roundRect(32, 48, 32, 28, 8), suit);
    fillLit(L, band({34, 52, 24, 70}, 9, 8), suit);
    fillLit(L, band({62, 52, 72, 70}, 9, 8), suit);
  });
  c.fillPolygon({44, 48, 52, 48, 48, 62}, kWhite);
  // The tie goes over the white shirt front and ends 4 below its point.
  c.fillPolygon({46, 50, 50, 50, 50, 62, 48, 66, 46, 62}, pal::kRed);
  // Hands, placed at the sleeve ends near (24, 70) and (72, 70).
  for (double x : {23.0, 73.0}) c.fillCircle(x, 72, 4.5, scales);
  part(c, [&](Canvas& L) {
    // The tail fin is painted before the head, which hides the fin's inner corner at x 66.
    L.fillPolygon({66, 28, 84, 14, 84, 42}, darken(scales, 0.1));
    fillLit(L, wobbly(ellipse(44, 28, 26, 18, -5), 8, 0.6), scales);
    L.fillPolygon({38, 14, 52, 8, 56, 16}, darken(scales, 0.15));
  });
  for (double x : {50.0, 58.0})
    c.strokePolygon(smoothOpen({x, 16, x + 4, 28, x, 40}), 2, darken(scales, 0.4), 1, false);
  // A single eye and a mouth at the left edge show the head in profile, facing left.
  eye(c, 30, 24, 7, -0.3, 0);
  c.fillEllipse(19, 34, 4, 3, rgb(90, 30, 60));
  gloss(c, 38, 17, 8, 3.5, -8);
}

void paintAlien(Canvas& c) {
  // Grey-lilac skin: it stands out on the green plate of the black market's kinds.
  const int green = rgb(196, 200, 236);
  // Feelers and neck go in before the head. The neck starts at y 70 and the head reaches 78, so no
  // gap shows between them.
  part(c, [&](Canvas& L) {
    L.line(36, 22, 28, 12, 3, green);
    L.line(60, 22, 68, 12, 3, green);
    L.fillCircle(28, 12, 4.5, pal::kYellow);
    L.fillCircle(68, 12, 4.5, pal::kYellow);
    fillLit(L, roundRect(36, 70, 24, 16, 8), darken(green, 0.1));
    fillLit(L,
            wobbly(smooth({48, 16, 70, 22, 80, 42, 70, 64, 54, 78, 42, 78, 26, 64, 16, 42, 26, 22}), 3, 0.6),
            green);
  });
  // s mirrors the eyes about x 48, placing them at 34 and 62 with opposite tilts.
  for (double s : {-1.0, 1.0}) {
    const Points almond = ellipse(48 + s * 14, 46, 11, 7, -s * 30);
    c.fillPolygon(almond, kInk);
    // The shift of -3 is not multiplied by s, so both highlights sit on the left, as if lit from
    // one side.
    c.fillPolygon(ellipse(48 + s * 14 - 3, 43, 3.5, 2, -s * 30), kWhite, 0.85);
  }
  smile(c, 48, 66, 8, 1.5, 2.2);
  gloss(c, 38, 24, 9, 4, -20);
}

void paintKingBaby(Canvas& c) {
  part(c, [&](Canvas& L) { fillLit(L, wobbly(ellipse(48, 56, 30, 28), 2, 0.5), kSkin); });
  part(c, [&](Canvas& L) {
    // The crown's base at y 34 lies 6 below the top of the head, so it sits on the head and does
    // not float above it. The middle point, at y 8, is the tallest.
    fillLit(L, {24, 34, 26, 14, 36, 24, 48, 8, 60, 24, 70, 14, 72, 34}, pal::kGold);
  });
  for (auto [x, y, col] : {std::tuple{48.0, 24.0, pal::kRed}, {34, 28, pal::kBlue}, {62, 28, pal::kGreen}})
    art::paintGlossyDisc(c, x, y, 4, col, art::Look{kInk, 1.5, false});
  eye(c, 38, 52, 5, 0, 0.2);
  eye(c, 58, 52, 5, 0, 0.2);
  blush(c, 30, 62, 5);
  blush(c, 66, 62, 5);
  // A dummy in its mouth.
  part(c, [&](Canvas& L) {
    L.fillRoundRect(38, 64, 20, 10, 5, pal::kCyan);
    // The ring spans y 72 to 82 and so hangs from the shield, which ends at 74.
    L.strokeCircle(48, 77, 5, 3.5, pal::kPink);
  });
  // A curl of hair just under the crown's edge.
  c.strokePolygon(smoothOpen({44, 36, 48, 40, 52, 36}), 2.5, darken(kSkin, 0.5), 1, false);
}

void paintClayMan(Canvas& c) {
  const int clay = rgb(212, 124, 78);
  part(c, [&](Canvas& L) {
    // A straight two-point path; the wide band around it makes the torso.
    const Points bodyPath = {48, 26, 48, 62};
    fillLit(L, wobbly(band(bodyPath, 26, 30), 4, 1.8), clay);
    // Head and limbs overlap the torso and are roughened one by one, so they look like lumps
    // pressed together.
    fillLit(L, wobbly(ellipse(48, 22, 14, 13), 7, 1.2), clay);
    fillLit(L, wobbly(band({36, 44, 18, 56}, 10, 9), 2, 1.2), clay);
    fillLit(L, wobbly(band({60, 44, 76, 32}, 10, 9), 5, 1.2), clay);
    fillLit(L, wobbly(band({40, 66, 34, 82}, 12, 11), 3, 1.2), clay);
    fillLit(L, wobbly(band({56, 66, 62, 82}, 12, 11), 8, 1.2), clay);
  });
  // Thumb dents, dot eyes and a line for a mouth.
  for (auto [x, y] : {std::pair{42.0, 48.0}, {54, 56}, {46, 64}}) {
    // The lighter ellipse is smaller and moved up and left by 1, leaving a dark rim at the lower
    // right that reads as a hollow.
    c.fillEllipse(x, y, 4, 3, darken(clay, 0.2));
    c.fillEllipse(x - 1, y - 1, 3, 2, lighten(clay, 0.15));
  }
  c.fillCircle(43, 20, 2.8, kInk);
  c.fillCircle(53, 20, 2.8, kInk);
  c.line(43, 28, 53, 27, 2.2, kInk);
}

void paintFriendlyRock(Canvas& c) {
  const int stone = rgb(160, 160, 182);
  part(c, [&](Canvas& L) {
    // Unlike most bodies here, this outline is not passed through smooth, which keeps the corners
    // of the stone hard.
    fillLit(L, wobbly({16, 62, 22, 36, 40, 22, 64, 24, 80, 40, 84, 66, 70, 80, 30, 82}, 6, 1.2), stone);
  });
  // A patch of moss, laid over the stone before the face.
  c.fillPolygon(wobbly(smooth({60, 28, 72, 30, 76, 40, 66, 38}), 2, 0.4), pal::kGreen, 0.8);
  c.strokePolygon({24, 44, 30, 52, 28, 60}, 2, darken(stone, 0.4), 1, false);
  c.strokePolygon({70, 70, 74, 64}, 2, darken(stone, 0.4), 1, false);
  eye(c, 40, 50, 6, 0.1, 0.1);
  eye(c, 58, 50, 6, 0.1, 0.1);
  smile(c, 49, 62, 18, 6, 3);
  blush(c, 32, 62, 4.5);
  blush(c, 66, 62, 4.5);
  gloss(c, 36, 34, 9, 4, -25, 0.5);
}

void paintPalmProfessor(Canvas& c) {
  const int leaf = rgb(90, 200, 90), trunk = rgb(192, 138, 84);
  // The trunk comes first, as the fronds, the face and the cap are all painted over it.
  part(c, [&](Canvas& L) { fillLit(L, band(smoothOpen({42, 80, 46, 60, 48, 36}), 18, 14), trunk); });
  for (double y : {48.0, 58.0, 68.0, 78.0})
    c.strokePolygon(smoothOpen({38, y + 2, 46, y - 1, 54, y + 2}), 2, darken(trunk, 0.4), 1, false);
  part(c, [&](Canvas& L) {
    // Drooping fronds, then the coconuts where they meet.
    const double fronds[][6] = {{48, 28, 28, 20, 12, 36},
                                {48, 28, 68, 20, 84, 36},
                                {48, 28, 32, 12, 16, 16},
                                {48, 28, 64, 12, 80, 16}};
    // Each row holds three points: the frond's root, its bend and its tip.
    for (const auto& f : fronds)
      fillLit(L, band(smoothOpen({f[0], f[1], f[2], f[3], f[4], f[5]}), 13, 3), leaf);
    for (auto [x, y] : {std::pair{43.0, 32.0}, {53, 32}, {48, 37}})
      art::paintGlossyDisc(L, x, y, 5, rgb(140, 90, 50), art::Look{kInk, 1.5, false});
  });
  // A rib along each frond. Its middle point is halfway across and 6 above the start: from (44,
  // 27) to (16, 34) it passes through (30, 21).
  for (const auto& f :
       {std::array<double, 4>{44, 27, 16, 34}, {52, 27, 80, 34}, {44, 25, 20, 17}, {52, 25, 76, 17}})
    c.strokePolygon(smoothOpen({f[0], f[1], (f[0] + f[2]) / 2, f[1] - 6, f[2], f[3]}), 1.5,
                    darken(leaf, 0.35), 1, false);
  // Round spectacles and a smile on the trunk; a mortarboard on the leaves.
  for (double x : {40.0, 54.0}) {
    c.fillCircle(x, 56, 6, kWhite, 0.6);
    c.strokeCircle(x, 56, 6, 2.2, kInk);
    c.fillCircle(x + 1, 57, 2, kInk);
  }
  // The lenses are 14 apart with radius 6, so their inner edges are at 46 and 48, and this short
  // line bridges them.
  c.line(46, 56, 48, 56, 2, kInk);
  smile(c, 47, 66, 9, 2.5, 2);
  // A part of its own after the fronds, so that the cap and its tassel lie on top of the leaves.
  part(c, [&](Canvas& L) {
    L.fillPolygon({30, 14, 48, 7, 66, 14, 48, 21}, rgb(70, 64, 110));
    L.fillRect(41, 16, 14, 7, rgb(70, 64, 110));
    L.line(62, 14, 66, 26, 2, pal::kGold);
  });
}

void paintPoop(Canvas& c) {
  const int brown = rgb(158, 102, 60);
  part(c, [&](Canvas& L) {
    // Stacked from the bottom up, each coil overlapping the one below: they span y 59 to 85, 43 to
    // 65 and 29 to 47.
    fillLit(L, wobbly(ellipse(48, 72, 32, 13), 1, 0.6), brown);
    fillLit(L, wobbly(ellipse(48, 54, 24, 11), 2, 0.6), brown);
    fillLit(L, wobbly(ellipse(48, 38, 16, 9), 3, 0.6), brown);
    fillLit(L, band(smoothOpen({46, 32, 52, 24, 58, 16}), 12, 4), brown);
  });
  // a is the right end of a crease and b its height. The first runs from (38, 66) to (60, 68),
  // just under the middle coil, where it shades the join.
  for (auto [a, b] : {std::pair{60.0, 66.0}, {62, 49}, {58, 34}})
    c.strokePolygon(smoothOpen({a - 22, b, a - 8, b + 4, a, b + 2}), 2, darken(brown, 0.4), 0.8, false);
  // The face is left until after the creases, so that none of them runs across it.
  eye(c, 40, 54, 5.5, 0.1, 0);
  eye(c, 56, 54, 5.5, 0.1, 0);
  smile(c, 48, 66, 16, 5, 3);
  gloss(c, 40, 34, 5, 2.5, -15, 0.6);
  gloss(c, 34, 66, 8, 3, -10, 0.5);
}

void paintNose(Canvas& c) {
  part(c, [&](Canvas& L) {
    fillLit(L,
            wobbly(smooth({32, 10, 44, 10, 52, 28, 64, 42, 80, 54, 86,
                           70, 76, 84, 58, 86, 44, 80, 34, 68, 32, 42}),
                   4, 0.6),
            kSkin);
  });
  // The nostril and the curve of its wing.
  c.fillPolygon(ellipse(62, 80, 8, 3.2, -8), rgb(110, 50, 50));
  // Open curve around the nostril, in a darker skin tone rather than ink so that it reads as a
  // fold.
  c.strokePolygon(smoothOpen({42, 78, 40, 66, 50, 60, 60, 64}), 2.5, darken(kSkin, 0.35), 1, false);
  gloss(c, 68, 60, 8, 5, -30);
  gloss(c, 42, 28, 3, 9, -20, 0.5);
  // A sniff drawn in the air.
  for (double y : {24.0, 36.0})
    c.strokePolygon(smoothOpen({64, y, 70, y - 4, 76, y, 82, y - 4}), 2.5, pal::kCyan, 0.9, false);
}

void paintFingerPuppet(Canvas& c) {
  const int knit = pal::kOrange;
  // The finger goes in first. The puppet reaches down to y 70 and hides its top 12 pixels, leaving
  // 16 in view.
  part(c, [&](Canvas& L) { fillLit(L, roundRect(38, 58, 20, 28, 8), kSkin); });
  c.strokePolygon(smoothOpen({42, 78, 48, 80, 54, 78}), 1.8, darken(kSkin, 0.4), 1, false);
  part(c, [&](Canvas& L) {
    fillLit(L, wobbly(smooth({30, 70, 28, 36, 36, 18, 48, 13, 60, 18, 68, 36, 66, 70}), 4, 0.8), knit);
    // Short arms in the same wool, painted after the body so that they lie over its sides.
    fillLit(L, band({32, 44, 18, 54}, 8, 7), knit);
    fillLit(L, band({64, 44, 78, 54}, 8, 7), knit);
  });
  // Knit rows, big eyes and a stitched grin; a bobble of yarn on top.
  for (double y : {30.0, 40.0, 50.0, 60.0})
    for (double x = 33; x < 64; x += 6)
      c.strokePolygon({x, y, x + 3, y + 3, x + 6, y}, 1.4, darken(knit, 0.25), 0.7, false);
  // The face follows the knit rows; in the other order the stitches would cross the eyes and the
  // mouth.
  eye(c, 41, 30, 6, 0, 0.2);
  eye(c, 56, 30, 6, 0, 0.2);
  smile(c, 48, 42, 14, 5, 2.6);
  part(c, [&](Canvas& L) { ellipseLit(L, 48, 14, 6, 6, pal::kYellow); }, {3, false});
}

// These rows also fill the third field, with the same stem after I_S_, where the mystery boxes
// pass nullptr. Names are plain strings, so a misspelt one still compiles.
[[maybe_unused]] const bool kAdded = addDrawings({
    {"I_Monstrosity", paintMonstrosity, "I_S_Monstrosity"},
    {"I_MonstrosityRabid", paintRabidMonstrosity, "I_S_MonstrosityRabid"},
    {"I_Yeti", paintYeti, "I_S_Yeti"},
    {"I_FishMan", paintFishMan, "I_S_FishMan"},
    {"I_Alien", paintAlien, "I_S_Alien"},
    {"I_KingBaby", paintKingBaby, "I_S_KingBaby"},
    {"I_ClayManGuy", paintClayMan, "I_S_ClayManGuy"},
    {"I_FriendlyRock", paintFriendlyRock, "I_S_FriendlyRock"},
    {"I_ProfPalmy", paintPalmProfessor, "I_S_ProfPalmy"},
    {"I_PoopButt", paintPoop, "I_S_PoopButt"},
    {"I_Nose", paintNose, "I_S_Nose"},
    {"I_FingerPuppet", paintFingerPuppet, "I_S_FingerPuppet"},
});
}  // namespace

}  // namespace glorp::item_art
