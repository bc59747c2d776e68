// The keys carried in a small row under the slots, and a won key flying into that row.
//
// To add a key to the row as a won prize does, call LaunchUniqueItemFlight with its id
// (0 the Suspicious Key, 1 the Plastic Key) and where it starts; the flight lands it in the
// row and autosaves. RestoreUniqueItem puts one straight into the row, as a continued run
// brings its keys back.
#pragma once

#include <vector>

#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr double kUniqueSuspiciousKey = 0;
inline constexpr double kUniquePlasticKey = 1;

// Something flying across the screen on its own: none of the game's entities derives from
// it yet, but the pause and round checks wait while one exists.
class ParMovingObject : public Entity {
  GLORP_ENTITY(ParMovingObject, Entity)
};

class ParUniqueItem : public Entity {
  GLORP_ENTITY(ParUniqueItem, Entity)
 public:
  enum Timer : int { kSpawnFx = 0 };
  double MyUnqItemID = -1;
  double UnqSpawnFx = 1;  // 0 for keys a continued run brings back: no sound, no burst
  void onCreate() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

class Unq_SuspiciousKey : public ParUniqueItem {
  GLORP_ENTITY(Unq_SuspiciousKey, ParUniqueItem)
 public:
  void onCreate() override;
};

class Unq_PlasticKey : public ParUniqueItem {
  GLORP_ENTITY(Unq_PlasticKey, ParUniqueItem)
 public:
  void onCreate() override;
};

// The row of carried keys, one per board room.
class UnqItemMGMT : public Entity {
  GLORP_ENTITY(UnqItemMGMT, Entity)
 public:
  double UnqCoordX = 649, UnqCoordY = 310, UnqCoordOffset = 16, UnqItemScale = 0.5;
  std::vector<double> UnqItem;  // carried key entities, oldest first; the door spends the last
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
  // The class of a unique id, or nullptr for an id that names none.
  static const ClassInfo* UnqObj(double uniqueId);
  // The carried keys that still stand, in row order.
  std::vector<ParUniqueItem*> carried() const;
};

// A won key on its way into the row.
class UnqItemMove : public Entity {
  GLORP_ENTITY(UnqItemMove, Entity)
 public:
  double TarX = 0, TarY = 0;
  double HeldUnqItem = -1;
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

// Where the next key of the row goes.
double NextUniqueItemX();
// The unique items standing in the world (the row's and any a door is spending).
int UniqueItemsPresent();
// The picture of a unique id (the Suspicious Key for an unknown id).
SpriteId UniqueItemSprite(double uniqueId);

// A won key flying from (x, y) at `depth` into the row; nullptr for an id that names no key.
UnqItemMove* LaunchUniqueItemFlight(double uniqueId, double x, double y, double depth);
// A key put straight into the row without a flight, a sound or a burst.
ParUniqueItem* RestoreUniqueItem(double uniqueId);
// The row's depth while no venue raises it: one in front of the prompts.
double UniqueRowDepth();
// Puts every carried key at that depth.
void SetUniqueRowDepth(double depth);

}  // namespace glorp
