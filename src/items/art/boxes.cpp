// Pictures of the mystery boxes: a gift box for the shop, a crate for the black market and
// a take-away carton for the cafe. The colour and the gem on the box tell the rarity, with
// the gem's shape doing it without colour, as on the rarity plates.
#include <cmath>

#include "items/art/drawing.h"

namespace glorp::item_art {

namespace {

// A further tier needs a case in both tierColour and paintGem: the first would fall back to blue,
// the second would draw no gem.
enum class Tier { Common, Rare, UltraRare };

int tierColour(Tier t) {
  switch (t) {
    case Tier::Common:
      return pal::kBlue;
    case Tier::Rare:
      return pal::kPurple;
    case Tier::UltraRare:
      return pal::kGold;
  }
  return pal::kBlue;
}

// Centred on (x, y) at a fixed size, with no scale parameter, which is why the shrunken boxes of
// paintShopDupe leave their gems out.
void paintGem(Canvas& c, double x, double y, Tier t) {
  switch (t) {
    case Tier::Common:
      art::paintGlossyDisc(c, x, y, 7, pal::kCyan, art::Look{kInk, 2.5, false});
      break;
    case Tier::Rare:
      art::paintStar(c, x, y, 10, pal::kPink, 4, 0.5, art::Look{kInk, 2.5, false});
      break;
    case Tier::UltraRare:
      art::paintStar(c, x, y, 11, pal::kYellow, 5, 0.5, art::Look{kInk, 2.5, false});
      break;
  }
}

void question(Canvas& c, double x, double y, double size, int fill) { label(c, x, y, "?", size, fill); }

// Offsets and sizes of the box are multiplied by k, so it shrinks around (x, y). At k 0.62 the 56
// wide body becomes about 34.7.
void paintGiftBox(Canvas& c, Tier t, double x = 48, double y = 56, double k = 1, bool gem = true) {
  // Yellow would hardly show on the gold box of the top tier, so that ribbon is red.
  const int box = tierColour(t), ribbon = t == Tier::UltraRare ? pal::kRed : pal::kYellow;
  part(c, [&](Canvas& L) {
    // The body runs from y - 16 to y + 28 and the lid from y - 26 to y - 12, so they overlap by 4
    // and leave no gap.
    fillLit(L, roundRect(x - 28 * k, y - 16 * k, 56 * k, 44 * k, 5 * k), box);
    fillLit(L, roundRect(x - 32 * k, y - 26 * k, 64 * k, 14 * k, 4 * k), lighten(box, 0.12));
    // The bow.
    L.fillPolygon(ellipse(x - 10 * k, y - 32 * k, 10 * k, 6 * k, 25), ribbon);
    L.fillPolygon(ellipse(x + 10 * k, y - 32 * k, 10 * k, 6 * k, -25), ribbon);
  });
  // Runs from the lid's top to the body's bottom, 54 high. It has to come after both, or they
  // would cover it.
  c.fillRect(x - 5 * k, y - 26 * k, 10 * k, 54 * k, ribbon);
  // Lies on the lid's lower edge and sets it off from the body.
  c.line(x - 32 * k, y - 12 * k, x + 32 * k, y - 12 * k, 2, darken(box, 0.4));
  question(c, x - 16 * k, y + 8 * k, 24 * k, kWhite);
  // Painted last, over the knot of the bow.
  if (gem) paintGem(c, x, y - 30 * k, t);
}

void paintCrate(Canvas& c, Tier t) {
  const int wood = rgb(176, 120, 72), band = tierColour(t);
  part(c, [&](Canvas& L) { fillLit(L, wobbly(roundRect(12, 18, 72, 66, 4), 5, 0.5), wood); });
  // The seams split the 66 high front into planks of 20, 20 and 26.
  for (double y : {38.0, 58.0}) c.line(12, y, 84, y, 2, darken(wood, 0.45));
  // The brace is two strokes on one diagonal, a wide one and a thin darker one along its middle.
  c.line(16, 22, 80, 80, 6, darken(wood, 0.15));
  c.line(16, 22, 80, 80, 1.5, darken(wood, 0.45));
  for (double x : {20.0, 76.0}) {
    // The metal bands come after the brace and cover its two ends, at x 16 to 24 and 72 to 80.
    c.fillRect(x - 4, 18, 8, 66, band);
    c.line(x - 4, 18, x - 4, 84, 1.5, kInk);
    c.line(x + 4, 18, x + 4, 84, 1.5, kInk);
    for (double y : {26.0, 76.0}) c.fillCircle(x, y, 2, lighten(band, 0.5));
  }
  question(c, 48, 52, 34, pal::kGreen);
  // Centred on the crate's top edge, so half of it stands above the wood.
  paintGem(c, 48, 18, t);
}

void paintCarton(Canvas& c, Tier t) {
  const int paper = rgb(246, 242, 236), trim = tierColour(t);
  part(c, [&](Canvas& L) {
    // The wire handle comes first, so that the front and the flaps lie over it.
    L.strokePolygon(art::arcPoints(48, 34, 20, 20, 160), 3.5, rgb(200, 204, 220), 1, false);
    fillLit(L, {20, 34, 76, 34, 68, 86, 28, 86}, paper);
    L.fillPolygon({20, 34, 34, 22, 48, 34}, darken(paper, 0.08));
    L.fillPolygon({48, 34, 62, 22, 76, 34}, darken(paper, 0.12));
  });
  // Narrows with the carton: the left side is at x 21.5 at y 44 and x 23.1 at y 54, and the stripe
  // starts at 22 and 24, just inside.
  c.fillPolygon({22, 44, 74, 44, 72, 54, 24, 54}, trim);
  c.line(34, 22, 40, 86, 1.5, darken(paper, 0.25));
  c.line(62, 22, 56, 86, 1.5, darken(paper, 0.25));
  question(c, 48, 70, 24, trim);
  // Set in the middle of the stripe, which spans y 44 to 54.
  paintGem(c, 48, 49, t);
}

// The table at the end takes painters that have only a canvas parameter, so each picture gets a
// small function that fixes its tier.
void paintShopCommon(Canvas& c) { paintGiftBox(c, Tier::Common); }
void paintShopRare(Canvas& c) { paintGiftBox(c, Tier::Rare); }
void paintShopUltra(Canvas& c) { paintGiftBox(c, Tier::UltraRare); }
void paintShopDupe(Canvas& c) {
  // Two boxes, the second a copy of the first.
  paintGiftBox(c, Tier::Common, 34, 44, 0.62, false);
  // Painted second and therefore in front: the lids span x 14 to 54 and 40 to 80.
  paintGiftBox(c, Tier::Common, 60, 64, 0.62, false);
  // One full-size gem stands for both boxes.
  paintGem(c, 80, 20, Tier::Common);
  label(c, 80, 42, "x2", 16, pal::kYellow);
}
void paintMarketCommon(Canvas& c) { paintCrate(c, Tier::Common); }
void paintMarketRare(Canvas& c) { paintCrate(c, Tier::Rare); }
void paintMarketUltra(Canvas& c) { paintCrate(c, Tier::UltraRare); }
void paintCafeCommon(Canvas& c) { paintCarton(c, Tier::Common); }
void paintCafeRare(Canvas& c) { paintCarton(c, Tier::Rare); }
void paintCafeUltra(Canvas& c) { paintCarton(c, Tier::UltraRare); }

// Nothing reads this constant; its initialiser does the work by adding the rows at program start.
// addDrawings therefore must not count on globals of other source files being set up already.
[[maybe_unused]] const bool kAdded = addDrawings({
    {"I_MysteryBoxComnGZ", paintShopCommon, nullptr},
    {"I_MysteryBoxRareGZ", paintShopRare, nullptr},
    {"I_MysteryBoxUltraRareGZ", paintShopUltra, nullptr},
    {"I_MysteryBoxDupeGZ", paintShopDupe, nullptr},
    {"I_MysteryBoxComnBM", paintMarketCommon, nullptr},
    {"I_MysteryBoxRareBM", paintMarketRare, nullptr},
    {"I_MysteryBoxUltraRareBM", paintMarketUltra, nullptr},
    {"I_MysteryBoxComnKQ", paintCafeCommon, nullptr},
    {"I_MysteryBoxRareKQ", paintCafeRare, nullptr},
    {"I_MysteryBoxUltraRareKQ", paintCafeUltra, nullptr},
});

}  // namespace

}  // namespace glorp::item_art
