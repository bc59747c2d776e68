// The one popup for refusals and hints, and the first-merge hint.
#pragma once

#include "platform/entity.h"

namespace glorp {

class ShopErr : public Entity {
  GLORP_ENTITY(ShopErr, Entity)
 public:
  double OFMsg = -1;
  int ShopErrColor = 0xFFFFFF;
  double OFEXScale = 0, OFEYScale = 0;
  double ForceKill = 0;
  double PlateXScale = 1, PlateYScale = 1;
  void reflect(FieldVisitor& v) override;
};

// Where a popup is raised: the shop, cafe, purchase buttons and star counter raise it on
// "UnderCursor"; the title, mode, challenge and warehouse screens one depth above "GAME".
enum class ShopErrLayer { UnderCursor, AboveGame };

// Removes any popup showing and raises case `msgCase` at (x, y). The raiser plays its own
// sound. Returns the new popup, to set its plate's scale or tint.
ShopErr& RaiseShopErr(double msgCase, double x, double y, ShopErrLayer layer);

class ShopMergeTut : public Entity {
  GLORP_ENTITY(ShopMergeTut, Entity)
 public:
  double TutIOCX = 0, TutIOCY = 0;
  Id TutIOCInst = kNone;
  Id TutItemInst = kNone;
  double ShopTutState = 0;
  double ShopTutAlp = 0;
  double AnimCoords1X = 0, AnimCoords1Y = 0;
  double Anim1Timer = 25, Anim2Timer = 20;
  void reflect(FieldVisitor& v) override;
};

// An offer (or capsule reward) `offer` hints at merging into the owned `item`.
ShopMergeTut& CreateMergeHint(Entity& offer, Id item);

}  // namespace glorp
