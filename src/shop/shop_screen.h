// The shop's screen around its offers, and the one offer roll the opening and the reroll use.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/entity.h"

namespace glorp {

class ItemOfferCell;
class ItemMGMTRecord;

// The backdrop: animated tiles under a frame; fades with the shop and goes once faded out
// after the shop has closed. It draws nothing while the black market is open.
class ShopSeqBG : public Entity {
  GLORP_ENTITY(ShopSeqBG, Entity)
 public:
  double TileFrame = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};
// The shop's title picture.
class GlorpMartTxt : public Entity {
  GLORP_ENTITY(GlorpMartTxt, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};
// The label over the extra-slot button; its second look while the cafe door stands there.
class LabelExpand : public Entity {
  GLORP_ENTITY(LabelExpand, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
};
// The label over the offers.
class LabelItem : public Entity {
  GLORP_ENTITY(LabelItem, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
};
// The rare-item odds in a box fitted to its text; the black market and the cafe use it too.
class RarityOddsBox : public Entity {
  GLORP_ENTITY(RarityOddsBox, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
};

// Offer cell numbers in roll order, and the index of each in IOCXCoord/IOCYCoord.
inline constexpr std::array<int, 4> kOfferCells = {1, 2, 3, 5};
inline constexpr double kSquidKind = 31;
inline constexpr double kCommonBox = 62, kDuplicateBox = 142, kRareBox = 139, kUltraRareBox = 143;

// One whole number from lo to hi inclusive. The roll takes every draw it makes through one,
// in a fixed order, so a test can script them.
using ShopDraw = std::function<std::int64_t(std::int64_t lo, std::int64_t hi)>;
// The game's generator as a ShopDraw.
ShopDraw gameShopDraw();

// The draw lists of a round, common, rare and ultra rare: every kind of pool 1 or 4 of that
// tier, as often as its weight in the round's band (1-10, 11-50, 51 on).
std::array<std::vector<int>, 3> shopDrawLists(const ItemMGMTRecord& im, double round);
// The tier a draw p of 1..1000 gives against the odds.
int offerTier(double p, double comnOdds, double ultraRareOdds);

// R1 to R6 for the four cells in order 1, 2, 3, 5 (the caller advances the seed first).
// A tier with an empty list draws from the common one; with that empty too the offer is -1.
std::array<double, 4> drawShopOffers();
std::array<double, 4> drawShopOffers(const ShopDraw& draw);
// The opening's round-6 help: in round 6 with at most 6 money and no offer at 5 or less, one
// random cell gets a random pooled kind costing at most 5.
void applyRoundSixRule(std::array<double, 4>& offers, const ShopDraw& draw);

// Creates the offer cell `cell` (1, 2, 3 or 5) at its home position holding `kind`;
// `staggered` reveals it in turn, otherwise at once. A kind the catalogue lacks leaves the
// cell empty: the cell returned is already removed.
ItemOfferCell& createOfferCell(int cell, double kind, bool staggered);

}  // namespace glorp
