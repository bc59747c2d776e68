// The skins: what the ball and the items can wear, who owns what, what is worn, and the
// lookups through which the rest of the game picks its pictures. Ownership, the selected
// ball skin and the item switches live in GAME (GlorpCosmetic beside it) and are saved as
// "Progression3" on every change made here.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "items/item_skins.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr int kBallSkins = 21;
// kItemSkins (19) comes with the item side's table.

// Kinds, as ReturnCosmeticUnlocked, UnlockMysterySkin and CheckForSkinsAchievement take them.
inline constexpr int kBallSkinKind = 0;
inline constexpr int kItemSkinKind = 1;

inline constexpr std::string_view kDefaultBallSkin = "default";

struct BallSkinInfo {
  std::string_view code;    // what GlorpCosmetic holds
  int cost;                 // stars; 0 for the default and the mystery skins
  bool mystery;             // won by a feat, never bought
  std::string_view credit;  // text key of the credit line, empty for none
};

struct ItemSkinInfo {
  std::string_view code;
  int baseKind, upgradedKind;
  int cost;  // stars; 0 for the mystery skins
  bool mystery;
};

// The catalogue, by index: 21 ball skins (0 the default), 19 item skins.
const std::array<BallSkinInfo, kBallSkins>& BallSkins();
const std::array<ItemSkinInfo, kItemSkins>& ItemSkinTable();

// Index of a ball skin's code name, -1 for a name no ball skin has.
int BallSkinIndex(std::string_view code);
// Star-buyable: neither the default ball skin nor a mystery skin. False outside the table.
bool SkinForSale(int kind, int index);
// Its cost in stars (0 when not for sale or outside the table).
int SkinCost(int kind, int index);

// Text keys, by index ("" outside the table). Ball skin descriptions take a line break as
// their first placeholder {a}.
std::string GlorpSkinNameKey(int index);
std::string GlorpSkinDescKey(int index);
std::string GlorpSkinUnlockKey(int index);  // mystery ball skins only
std::string ItemSkinNameKey(int index);     // the dressed base kind's item name
std::string ItemSkinNickNameKey(int index);
std::string ItemSkinDescKey(int index);
std::string ItemSkinUnlockKey(int index);  // mystery item skins only

// A ball skin's picture by code name: the ball (`which` 0) or the launcher (any other);
// kNoSprite (-1) for a name no ball skin has.
SpriteId GetGlorpCosmoSpr(std::string_view code, int which);
// What the worn ball skin shows right now, after every rule that overrides the skin: a
// name no ball skin has falls back to the default skin, the explosive challenge shows its
// bombs, and the main tutorial always shows the default. `which` as above.
SpriteId WornGlorpSprite(int which);
// Item skin pictures (GetItemSkinAssociation, GetItemSkinSprite, GetItemSkinBaseSprite)
// come from items/item_skins.h; the skins' own pictures are painted here.

// 1 when owned: kind 0 ball skins, kind 1 item skins; 0 outside the table.
double ReturnCosmeticUnlocked(int kind, int index);
// Kind 0: 1 when the ball skin at `index` is the selected one; kind 1: its item switch.
double ReturnCosmeticToggled(int kind, int index);

// A purchase's ownership step: sets the owned flag and saves "Progression3". False (and
// nothing saved) outside the table or when already owned. Stars, effects and the
// achievement check stay with the buyer.
bool OwnCosmetic(int kind, int index);
// Selects a ball skin by code name and saves; a name no ball skin has is refused (false).
bool SelectGlorpSkin(std::string_view code);
// The warehouse's switch: a ball skin that is on goes back to the default, one that is off
// becomes the selected one; an item skin's switch flips. Only owned skins switch. Saves
// "Progression3"; returns whether the skin is on afterwards.
bool ToggleCosmetic(int kind, int index);
// A feat's skin: owned, the warehouse tutorial marked seen, "Progression3" saved. A skin
// owned already changes and saves nothing (false).
bool UnlockMysterySkin(int kind, int index);
// Owns every skin of a kind at once (the console), one save.
void OwnAllCosmetics(int kind);

// Every skin picture (balls, launchers, both item forms), for a sheet or a screen that
// shows them all; and those the next run wears (selected ball skin, switched-on items).
std::vector<SpriteId> AllSkinPictures();
std::vector<SpriteId> WornSkinPictures();
// Hands the worn skins' pictures to the painting helpers.
void PaintWornSkinsAhead();

}  // namespace glorp
