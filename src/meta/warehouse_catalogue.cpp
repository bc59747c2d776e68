// The warehouse's view of the skin catalogue.
#include "meta/warehouse_catalogue.h"

#include "items/catalogue.h"
#include "meta/skin_art.h"
#include "meta/skins.h"

namespace glorp {

namespace wh_cat {

// Thin layer that answers the warehouse's questions about skins by index, forwarding to the skin
// tables and the shared skin functions. Ball and item calls differ mainly in the kind they pass
// on, and the ownership calls take that kind from the caller. It keeps no state of its own.
int ballCount() { return kBallSkins; }
int itemCount() { return kItemSkins; }

std::string ballCode(int i) {
  // Both ends are checked before the cast, since a negative index would become a huge one. Out of
  // range gives an empty string.
  return i >= 0 && i < kBallSkins ? std::string(BallSkins()[static_cast<std::size_t>(i)].code) : std::string();
}
double ballCost(int i) { return SkinCost(kBallSkinKind, i); }
bool ballBuyable(int i) { return SkinForSale(kBallSkinKind, i); }
std::string ballCreditKey(int i) {
  return i >= 0 && i < kBallSkins ? std::string(BallSkins()[static_cast<std::size_t>(i)].credit) : std::string();
}
std::string ballNameKey(int i) { return GlorpSkinNameKey(i); }
std::string ballDescKey(int i) { return GlorpSkinDescKey(i); }
std::string ballUnlockKey(int i) { return GlorpSkinUnlockKey(i); }
SpriteId ballSprite(int i) { return GetGlorpCosmoSpr(ballCode(i), 0); }

std::string itemCode(int i) {
  return i >= 0 && i < kItemSkins ? std::string(ItemSkinTable()[static_cast<std::size_t>(i)].code) : std::string();
}
double itemCost(int i) { return SkinCost(kItemSkinKind, i); }
bool itemBuyable(int i) { return SkinForSale(kItemSkinKind, i); }
std::string itemNameKey(int i) { return ItemSkinNameKey(i); }
std::string itemNickNameKey(int i) { return ItemSkinNickNameKey(i); }
std::string itemDescKey(int i) { return ItemSkinDescKey(i); }
std::string itemUnlockKey(int i) { return ItemSkinUnlockKey(i); }
// The warehouse has no item manager: the item's own picture comes by its class's name.
SpriteId itemBaseSprite(int i, int level) {
  // The manager's answer wins; the lookup by name below runs only when it has none.
  const SpriteId viaManager = GetItemSkinBaseSprite(i, level);
  if (viaManager != kNoSprite) return viaManager;
  const int kind = GetItemSkinAssociation(i, level);
  const std::vector<CatalogueRow>& rows = CatalogueRows();
  // The sign is tested before the cast, so a negative kind gives kNoSprite and never indexes the
  // rows.
  if (kind < 0 || static_cast<std::size_t>(kind) >= rows.size()) return kNoSprite;
  // A row whose cls is "Foo" looks up "spr_Foo".
  return Sprites::find("spr_" + rows[static_cast<std::size_t>(kind)].cls);
}
SpriteId itemSkinSprite(int i, int level) { return GetItemSkinSprite(i, level); }
SpriteId marbleMystery() { return skin_art::marbleMystery(); }

// The stored number is reduced to a yes or no: any nonzero value counts as owned.
bool owned(int kind, int i) { return ReturnCosmeticUnlocked(kind, i) != 0; }
bool own(int kind, int i) { return OwnCosmetic(kind, i); }
bool toggled(int kind, int i) { return ReturnCosmeticToggled(kind, i) != 0; }
bool toggle(int kind, int i) { return ToggleCosmetic(kind, i); }

}  // namespace wh_cat

}  // namespace glorp
