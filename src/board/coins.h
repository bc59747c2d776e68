// Coin pickups fly to the coin counter and pay on arrival, never past the money cap.
#pragma once

#include "platform/entity.h"

namespace glorp {

// Where coins arrive: the HUD's coin counter.
class CoinIndic : public Entity {
  GLORP_ENTITY(CoinIndic, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

class GhostCoin : public Entity {
  GLORP_ENTITY(GhostCoin, Entity)
 public:
  double GCSpd = 25;
  bool ForceKill = false;
  double PlaySound = 0;

  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 protected:
  // Flies toward the counter; true once it has arrived (and is gone).
  bool fly();
  bool pays() const;
};

// Doubles the money instead of adding one coin.
class GhostCoinBig : public GhostCoin {
  GLORP_ENTITY(GhostCoinBig, GhostCoin)
 public:
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
};

// Base of the bonus targets a ball can touch.
class BonusParent : public Entity {
  GLORP_ENTITY(BonusParent, Entity)
 public:
  void onDestroy() override;
};

// A coin that only shows itself; nothing places one.
class BonusCoin : public Entity {
  GLORP_ENTITY(BonusCoin, Entity)
 public:
  void onCreate() override;
};

}  // namespace glorp
