// Peg enchantments at work: the manager that fills the kind tables, the base class of
// enchantment entities, the shared animation clock, the bolt that brings an enchantment in,
// the bedrock's crack, and the routines that bind an enchantment to a peg and offer it to
// the queue on every pop.
#pragma once

#include "core/cursor.h"
#include "core/enchantments.h"

namespace glorp {

// The shared frame of every enchantment look; -1 while no clock exists.
extern double EnchantImgId;

class EnchantMGMT : public EnchantMGMTRecord {
  GLORP_ENTITY(EnchantMGMT, EnchantMGMTRecord)
 public:
  void onCreate() override;
  void onDraw() override {}
};

class ParEnchant : public ParEnchantRecord, public Describable {
  GLORP_ENTITY(ParEnchant, ParEnchantRecord)
 public:
  // 0 takes its life from the peg, 1 fires it, 2 fires a temporary one (which then goes),
  // 3 shows the kind's look.
  enum Timer : int { kTakePegLife = 0, kFire = 1, kFireTemp = 2, kReveal = 3 };
  void onCreate() override;
  void onDestroy() override;
  void onTimer(int n) override;
  void onStep() override;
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
  enum Timer : int { kStrike = 0 };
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
