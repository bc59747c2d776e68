/*
 * Rolls the shop's four offers, turns them into cells, and draws the backdrop, title, labels and
 * odds box around them. A roll goes from a tier draw through weighted lists to a kind for each
 * cell, which a run modifier may then replace; createOfferCell makes the cell and records its kind
 * on the item manager. The screen parts copy the manager's ShopFadeVal into their alpha on each
 * step, so they fade together, except the odds box while the cafe stands. Draws are taken in a
 * fixed order, so adding or moving one changes the results after it.
 */
#include "shop/shop_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/item_mgmt.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "items/item_mgmt.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/offer_cells.h"
#include "shop/shop_art.h"

namespace glorp {

GLORP_REGISTER(ShopSeqBG)
GLORP_REGISTER(GlorpMartTxt)
GLORP_REGISTER(LabelExpand)
GLORP_REGISTER(LabelItem)
GLORP_REGISTER(RarityOddsBox)

namespace {

// The widest the odds text is drawn: the shop's box then ends short of the done button.
constexpr double kOddsMaxTextW = 240;
constexpr double kTileX = 607, kTileY = 272, kTileXScale = 2.98, kTileYScale = 3.54;

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }

// The shop fade's opacity, kept within 0 and 1.
double fadeAlpha() {
  const ItemMGMT* im = manager();
  return im ? std::clamp(im->ShopFadeVal, 0.0, 1.0) : 0;
}

// Takes a pointer to the odds member so one null check serves them all; the fallback stands in
// when there is no level manager.
double odds(double LvlMGMT::*field, double fallback) {
  const LvlMGMT* l = lvl();
  return l ? l->*field : fallback;
}

// The coordinate lists have no gap for the missing cell 4, so cell 5 reads index 4 while 1, 2 and
// 3 read their own number.
std::size_t cellIndex(int cell) { return cell == 5 ? 4 : static_cast<std::size_t>(cell); }

// Cell 5 is reached through the default branch, so any number other than 1, 2 or 3 would also
// write ItemOfferId5.
double& offerField(ItemMGMTRecord& im, int cell) {
  switch (cell) {
    case 1:
      return im.ItemOfferId1;
    case 2:
      return im.ItemOfferId2;
    case 3:
      return im.ItemOfferId3;
    default:
      return im.ItemOfferId5;
  }
}

// Plain white text centred on a label ribbon.
void drawLabel(const Entity& e, const char* key) {
  // Alpha and alignment are put back at the end because they are shared drawing state that would
  // carry over into whatever draws next.
  Gfx& g = rt().gfx();
  g.spriteExt(shop_art::labelPlate(), e.imageIndex, e.x, e.y, 1, 1, 0, kWhite, e.alpha);
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setColour(kWhite);
  g.setAlpha(e.alpha);
  g.text(e.x, e.y - 2, Text(key));
  g.setAlpha(1);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

}  // namespace

// ---- the roll ----

ShopDraw gameShopDraw() {
  return [](std::int64_t lo, std::int64_t hi) { return rt().rng().irandomRange(lo, hi); };
}

// The ultra rare band lies inside the low end of the common one, so its test must come second and
// override. With odds 950 and 2, p = 2 gives tier 2, p = 3 to 950 gives 0, and p = 951 gives 1.
int offerTier(double p, double comnOdds, double ultraRareOdds) {
  int tier = p <= comnOdds ? 0 : 1;
  if (p <= ultraRareOdds) tier = 2;
  return tier;
}

std::array<std::vector<int>, 3> shopDrawLists(const ItemMGMTRecord& im, double round) {
  std::array<std::vector<int>, 3> lists;
  const std::vector<double>& weights =
      round <= 10 ? im.OddsWeightEarly : round <= 50 ? im.OddsWeightMid : im.OddsWeightEnd;
  // The three lists are read in parallel by kind, so the shortest one sets the limit.
  const std::size_t n = std::min({im.ItemTier.size(), im.InItemPool.size(), weights.size()});
  for (std::size_t k = 0; k < n; ++k) {
    const double tier = im.ItemTier[k], pool = im.InItemPool[k];
    if ((tier != 0 && tier != 1 && tier != 2) || (pool != 1 && pool != 4)) continue;
    // The fraction of a weight is dropped and a negative one counts as zero: 2.9 adds two copies,
    // 0.5 adds none. A uniform pick from the list then favours kinds by their number of copies.
    const int copies = static_cast<int>(std::max(0.0, weights[k]));
    lists[static_cast<std::size_t>(tier)].insert(lists[static_cast<std::size_t>(tier)].end(), copies,
                                                 static_cast<int>(k));
  }
  return lists;
}

std::array<double, 4> drawShopOffers() { return drawShopOffers(gameShopDraw()); }

std::array<double, 4> drawShopOffers(const ShopDraw& draw) {
  std::array<double, 4> offers = {-1, -1, -1, -1};
  const ItemMGMT* im = manager();
  if (!im) return offers;
  const auto lists = shopDrawLists(*im, CurrentRnd);
  const double comn = odds(&LvlMGMT::ComnOdds, 950), ultra = odds(&LvlMGMT::UltraRareOdds, 2);
  const bool squids = modifierInForce(RunModifier::SV1), boxes = modifierInForce(RunModifier::CH0);
  for (std::size_t i = 0; i < offers.size(); ++i) {
    // Tier first, then a place in the list. Both draws are made even when a modifier below
    // replaces the kind, though an empty list skips the second.
    const double p = static_cast<double>(draw(1, 1000));
    const int tier = offerTier(p, comn, ultra);
    const std::vector<int>* list = &lists[static_cast<std::size_t>(tier)];
    // Modifiers can empty a rarer list: the common one stands in for it.
    if (list->empty()) list = &lists[0];
    double kind = -1;
    if (!list->empty()) {
      kind = (*list)[static_cast<std::size_t>(draw(0, static_cast<std::int64_t>(list->size()) - 1))];
    } else {
      log("shop roll: no kind to offer in cell", kOfferCells[i], "(tier", tier, "and the common list are empty)");
    }
    // The modifier test comes first so that a run without it spends no draw here.
    if (squids && draw(1, 7) == 1) kind = kSquidKind;
    if (boxes) {
      // Boxes replace whatever was rolled, a squid included, using a fresh draw against the same
      // odds. At 950 and 2, q = 500 gives a common or duplicate box and q = 960 a rare one. For q
      // = 2 the one-in-ten draw is still spent before the ultra rare box overrides its result.
      const double q = static_cast<double>(draw(1, 1000));
      if (q <= comn)
        kind = draw(1, 10) == 1 ? kDuplicateBox : kCommonBox;
      else
        kind = kRareBox;
      if (q <= ultra) kind = kUltraRareBox;
    }
    offers[i] = kind;
  }
  return offers;
}

void applyRoundSixRule(std::array<double, 4>& offers, const ShopDraw& draw) {
  const ItemMGMT* im = manager();
  if (!im || CurrentRnd != 6 || Money > 6) return;
  // A kind the catalogue lacks, such as the -1 of an empty offer, is priced out of reach so that
  // it never counts as affordable.
  auto price = [&](double kind) { return im->validKind(kind) ? im->ItemPrice[static_cast<std::size_t>(kind)] : 1e9; };
  if (std::any_of(offers.begin(), offers.end(), [&](double k) { return price(k) <= 5; })) return;
  // Each cheap kind is listed once, so weights and tiers play no part here. The kind is drawn
  // before the cell.
  std::vector<int> cheap;
  for (std::size_t k = 0; k < im->InItemPool.size() && k < im->ItemPrice.size(); ++k)
    if ((im->InItemPool[k] == 1 || im->InItemPool[k] == 4) && im->ItemPrice[k] <= 5) cheap.push_back(static_cast<int>(k));
  if (cheap.empty()) return;
  const int kind = cheap[static_cast<std::size_t>(draw(0, static_cast<std::int64_t>(cheap.size()) - 1))];
  offers[static_cast<std::size_t>(draw(0, 3))] = kind;
}

ItemOfferCell& createOfferCell(int cell, double kind, bool staggered) {
  ItemMGMT* im = manager();
  const std::size_t i = cellIndex(cell);
  const double x = im && i < im->IOCXCoord.size() ? im->IOCXCoord[i] : 0;
  const double y = im && i < im->IOCYCoord.size() ? im->IOCYCoord[i] : 0;
  // Lower depths draw in front: the cells stand two in front of the manager, or of the GAME layer
  // without one.
  const double depth = (im ? im->depth() : World::layerDepthOf("GAME")) - 2;
  auto* c = rt().createAtDepth<ItemOfferCell>(x, y, depth);
  c->ItemSlotNum = cell;
  c->OfferHeldItem = kind;
  c->IOCReveal = staggered ? 1 : 0;
  c->IOCX = x;
  c->IOCY = y;
  // Leaves before the offer field is written, so a refused kind is not recorded. Callers that go
  // on to use the cell must check alive() first.
  if (!im || !im->validKind(kind)) {
    c->destroy();
    return *c;
  }
  if (const ClassInfo* cls = ClassInfo::byName(im->ItemObj[static_cast<std::size_t>(kind)])) c->sprite = cls->defaultSprite;
  if (im) offerField(*im, cell) = kind;
  return *c;
}

// ---- the passive elements ----

void ShopSeqBG::onCreate() {
  sprite = shop_art::frame();
  alpha = 0;
}

void ShopSeqBG::onStep() {
  alpha = fadeAlpha();
  // Half a frame per step, wrapped at the tile count; the draw floors it, so each picture lasts
  // two steps.
  TileFrame = std::fmod(TileFrame + 0.5, shop_art::kTileFrames);
  const ItemMGMT* im = manager();
  // Both conditions are needed: a shop that is just opening also has alpha 0, but its InItemSeq of
  // 1 keeps the backdrop alive.
  if ((!im || im->InItemSeq == 0) && alpha <= 0) destroy();
}

void ShopSeqBG::onDraw() {
  const ItemMGMT* im = manager();
  if (im && im->InBMSeq == 1) return;
  Gfx& g = rt().gfx();
  g.spriteExt(shop_art::tiles(), std::floor(TileFrame), kTileX, kTileY, kTileXScale, kTileYScale, 0, kWhite, alpha);
  g.spriteExt(sprite, 0, x, y, 1, 1, 0, kWhite, alpha);
}

void ShopSeqBG::reflect(FieldVisitor& v) { v.field("TileFrame", TileFrame); }

void GlorpMartTxt::onCreate() {
  sprite = shop_art::title();
  alpha = 0;
}
void GlorpMartTxt::onStep() { alpha = fadeAlpha(); }

void LabelExpand::onCreate() {
  sprite = shop_art::labelPlate();
  imageSpeed = 0;
  alpha = 0;
}
void LabelExpand::onStep() {
  alpha = fadeAlpha();
  // Checked on every step, so the label follows the cafe door whenever it appears or goes; onDraw
  // picks its text from this same index.
  imageIndex = existsNamed(named::GoToCafeBtn) ? 1 : 0;
}
void LabelExpand::onDraw() { drawLabel(*this, imageIndex >= 1 ? "shop_label_cafe" : "shop_label_slots"); }

void LabelItem::onCreate() {
  sprite = shop_art::labelPlate();
  imageSpeed = 0;
  alpha = 0;
}
void LabelItem::onStep() { alpha = fadeAlpha(); }
void LabelItem::onDraw() { drawLabel(*this, "shop_label_items"); }

void RarityOddsBox::onCreate() {
  sprite = shop_art::oddsBox();
  alpha = 0;
}

void RarityOddsBox::onStep() { alpha = existsNamed(named::CafeMGMT) ? 1 : fadeAlpha(); }

void RarityOddsBox::onDraw() {
  Gfx& g = rt().gfx();
  // The odds are in thousandths, so dividing by 10 gives a whole percentage, rounded down: 50
  // shows as 5 and 57 also as 5.
  const std::string text = Text("rareitemodds", std::floor(odds(&LvlMGMT::RareOdds, 50) / 10));
  g.setFont(LocalEqualFont(isUsingLargeFonts ? 3 : 4));
  // A long translation shrinks to keep the box clear of the done button beside it.
  const double fit = WidthFitScale(text, kOddsMaxTextW);
  // The box is sized from the text after shrinking, with 60 added for both sides together: text
  // drawn 200 wide gets a box of 260.
  const double w = g.textWidth(text) * fit + 60, h = shop_art::kOddsH;
  const double left = x - w / 2, top = y - h / 2;
  if (existsNamed(named::CafeMGMT)) {
    g.setColour(kBlack);
    g.setAlpha(0.5);
    g.rect(left - 14, top - 15, left + w + 15, top + h + 15);
  }
  // The shadow plate, wider and a little to the left, then the box over it.
  auto box = [&](double l, double t, double width, int tint, double a) {
    // The box is drawn in three slices: the end caps keep their size and the middle alone
    // stretches, so the ends don't distort. A width below two caps would make the middle's scale
    // negative.
    const double cap = shop_art::kOddsCap, mid = shop_art::kOddsW - 2 * cap;
    const SpriteId s = shop_art::oddsBox();
    g.spritePartExt(s, 0, 0, 0, cap, h, l, t, 1, 1, tint, a);
    g.spritePartExt(s, 0, cap, 0, mid, h, l + cap, t, (width - 2 * cap) / mid, 1, tint, a);
    g.spritePartExt(s, 0, shop_art::kOddsW - cap, 0, cap, h, l + width - cap, t, 1, 1, tint, a);
  };
  // Starts 20 left of the box and is 30 wider, so it shows 20 on the left and 10 on the right.
  box(left - 15 - 5, top + 4, w + 30, kBlack, 0.4 * alpha);
  box(left, top, w, kWhite, alpha);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setColour(kWhite);
  g.setAlpha(alpha);
  if (fit < 1)
    g.textTransformed(x, y - 3, text, fit, fit, 0);
  else
    g.text(x, y - 3, text);
  g.setAlpha(1);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

}  // namespace glorp
