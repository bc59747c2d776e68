// What the warehouse reads of the skin catalogue: codes, prices, credits and pictures by
// index, and the ownership kept in GAME.
#pragma once

#include <string>

#include "platform/sprite.h"

namespace glorp {

namespace wh_cat {
int ballCount();  // 21
int itemCount();  // 19
std::string ballCode(int i);
double ballCost(int i);  // 0 where stars cannot buy it
bool ballBuyable(int i);
std::string ballCreditKey(int i);  // "" for no credit line
std::string ballNameKey(int i);
std::string ballDescKey(int i);
std::string ballUnlockKey(int i);  // "" for a skin stars can buy
SpriteId ballSprite(int i);        // the ball's picture
std::string itemCode(int i);
double itemCost(int i);
bool itemBuyable(int i);
std::string itemNameKey(int i);  // the base item's own name
std::string itemNickNameKey(int i);
std::string itemDescKey(int i);
std::string itemUnlockKey(int i);  // "" for a skin stars can buy
SpriteId itemBaseSprite(int i, int level);  // the item's own picture
SpriteId itemSkinSprite(int i, int level);  // the skin's picture
SpriteId marbleMystery();                   // the mystery look shown in colour

// kind 0 ball skins, 1 item skins.
bool owned(int kind, int i);
bool own(int kind, int i);  // owned from now on, "Progression3" saved
bool toggled(int kind, int i);
bool toggle(int kind, int i);  // the switch; saved; whether it is on afterwards
}  // namespace wh_cat

}  // namespace glorp
