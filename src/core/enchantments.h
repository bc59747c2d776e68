// Peg enchantments: the manager with the kind tables and the per-cell record of which kind
// sits on each board cell, the base class of enchantment entities, the shared animation
// clock, the bolt that brings an enchantment in, the bedrock's crack, and the routines that
// bind an enchantment to a peg and offer it to the queue on every pop.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr int kEnchKinds = 44;  // 0 none, 1..19 ordinary, 20 looks only, 21..43 gems and rocks
inline constexpr int kEnchGNugget = 1;
inline constexpr int kEnchBedrock = 2;
inline constexpr int kEnchHydroBomb = 3;
inline constexpr int kEnchNegative = 5;
inline constexpr int kEnchHusk = 8;
inline constexpr int kEnchNitro = 9;
inline constexpr int kEnchBrick = 20;
inline constexpr int kEnchFirstGem = 21;

// The shared frame of every enchantment look; -1 while no clock exists.
extern double EnchantImgId;

class EnchantMGMT : public Entity {
  GLORP_ENTITY(EnchantMGMT, Entity)
 public:
  std::vector<double> EnchantGrid;  // 0..21: the kind on each cell, -1 none; entry 0 is no cell
  // Rows indexed by kind, filled once at creation in the language of that moment.
  std::vector<std::string> Enchant, EnchantDesc;
  std::vector<std::string> EnchantObj;  // the kind's class, empty for 0 and 20
  std::vector<SpriteId> EnchantSpr;     // the kind's look, kNoSprite for 0
  std::vector<double> DTEnchantType;    // -1 ordinary, 0 gem, 1 rock

  void onCreate() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Trigger types: when a pop of the peg offers the enchantment to the queue.
inline constexpr int kTrigEveryHit = 0, kTrigLastPop = 1, kTrigFirstHit = 2;

class ParEnchant : public Entity, public Describable {
  GLORP_ENTITY(ParEnchant, Entity)
 public:
  double MyEnchantID = 0;
  double EnchTrigType = kTrigLastPop;
  double InheritPegLife = 1;
  double EnchBaseLife = 0;  // the bound peg's rung when the life was taken
  double EnchLife = 0;      // pops the peg has left, counted in rungs
  double EnchTrigCount = 0;
  Id MyBoundPeg = kNone;
  double ForceDestroy = 0;
  double EnchTempInst = 0;  // a temporary copy, bound to no peg
  // Bedrock only: its crack, and the hits it absorbed this shot (its armour when bound at
  // rung 1, where its own firings never count).
  Id MyBRCrack = kNone;
  double BedrockHits = 0;

  void onCreate() override;
  void onDestroy() override;
  void onTimer(int n) override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
  // The enchantment table's name, text and kind type of MyEnchantID.
  bool describe(Tooltip& out) const override;

  // The peg standing at the enchantment's place now (perhaps its replacement), or nullptr.
  Entity* pegHere() const;
  // Its kind's look from the table.
  SpriteId kindLook() const;

 protected:
  // The kind's work at a firing; `copy` for a temporary copy's firing.
  virtual void effect(bool copy) { (void)copy; }
  // GNugget, HydroBomb and the gems and rocks fire their own handler only once a shot.
  virtual bool firesOnce() const { return false; }
  virtual int revealDelay() const { return 3; }
  // The look a first-hit kind takes once it has fired; kNoSprite keeps the look.
  virtual SpriteId spentLook() const { return kNoSprite; }
  // The base copies the shared frame each update; the negative marks its number instead.
  virtual void everyFrame();
};

// The shared frame of the enchantment looks: carries a look, so it advances at that
// look's speed and wraps at its frame count. Not drawn.
class EnchImgIdSync : public Entity {
  GLORP_ENTITY(EnchImgIdSync, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onRoomEnd() override;
  void onDraw() override {}
};

// Carries an event's enchantment to a peg; while any flies, no enchantment reveals itself.
class EnchanterBolt : public Entity {
  GLORP_ENTITY(EnchanterBolt, Entity)
 public:
  double EnchantBoltBoss = 0;  // 1 for a boss event: red runes and a red burst
  Id TargetPeg = kNone;
  Id TargetEnch = kNone;
  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

// The crack over a bedrock peg: frame 0, then 1 after a second absorbed hit.
class BedrockCrack : public Entity {
  GLORP_ENTITY(BedrockCrack, Entity)
 public:
  void onCreate() override;
};

// Binds a new enchantment of the kind to the peg, one depth in front of it, and records the
// kind on the cell under the peg. Without show-now it starts in the empty look and reveals
// itself a few frames later. Callers make sure the kind has a class, the peg stands on a
// cell and carries no enchantment yet.
void EnchantPeg(Entity& peg, double kind, bool showNow);

// Runs for the enchantment on every pop of its peg: by its trigger type, life and firing
// count it queues itself or a temporary copy, or nothing. The kind and the peg are not
// needed beyond what the enchantment carries.
void TriggerEnchant(double kind, ParEnchant& ench, Entity& peg);

}  // namespace glorp
