// The warehouse skins of the items and the pictures they dress the items in.
#include "items/item_skins.h"

#include <array>
#include <string>

#include "items/item_art.h"
#include "items/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Indexed by skin, in the same order as kUpgraded: skin 0 dresses kind 35, and kind 103 when
// upgraded. Kind 0 is a real entry, so -1 stands for none. A list shorter than kItemSkins would
// still compile and fill up with kind 0.
constexpr std::array<int, kItemSkins> kBase = {35, 53, 41, 46, 67, 137, 0,  21, 19, 15,
                                               1,  51, 39, 14, 42, 65,  12, 27, 31};
constexpr std::array<int, kItemSkins> kUpgraded = {103, 121, 109, 161, 135, 167, 68, 89, 157, 83,
                                                   153, 119, 107, 82,  110, 133, 80, 95, 99};

}  // namespace

int GetItemSkinAssociation(int skin, int level) {
  if (skin < 0 || skin >= kItemSkins || (level != 0 && level != 1)) return -1;
  return level == 0 ? kBase[static_cast<std::size_t>(skin)] : kUpgraded[static_cast<std::size_t>(skin)];
}

SpriteId GetItemSkinBaseSprite(int skin, int level) {
  const int kind = GetItemSkinAssociation(skin, level);
  const ItemMGMT* im = rt().first<ItemMGMT>();
  // Needs the live item manager, whose catalogue supplies the picture's name, tier and augment.
  if (kind < 0 || !im || !im->validKind(kind)) return kNoSprite;
  const auto k = static_cast<std::size_t>(kind);
  return ItemSprite(im->ItemObj[k], im->ItemTier[k], im->ItemAugment[k]);
}

SpriteId GetItemSkinSprite(int skin, int level) {
  // Checked first so that only skins in the table are looked up; skin 3 upgraded gives
  // spr_ItemSkin3_1.
  if (GetItemSkinAssociation(skin, level) < 0) return kNoSprite;
  return Sprites::find("spr_ItemSkin" + std::to_string(skin) + "_" + std::to_string(level));
}

}  // namespace glorp
