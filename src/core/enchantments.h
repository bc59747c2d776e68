// Peg enchantments: the manager's per-cell record of which kind sits on each board cell,
// the base class of enchantment entities, and EnchantPeg that binds one to a peg.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

inline constexpr int kEnchKinds = 44;  // 0 none, 1..19 ordinary, 20 looks only, 21..43 gems and rocks
inline constexpr int kEnchBedrock = 2;
inline constexpr int kEnchNegative = 5;
inline constexpr int kEnchHusk = 8;

class EnchantMGMT : public Entity {
  GLORP_ENTITY(EnchantMGMT, Entity)
 public:
  std::vector<double> EnchantGrid;  // 0..21: the kind on each cell, -1 none; entry 0 is no cell
  // Rows indexed by kind; filled by the enchantment catalogue.
  std::vector<std::string> Enchant, EnchantDesc, EnchantObj, EnchantSprite;
  std::vector<double> DTEnchantType;  // -1 ordinary, 0 gem, 1 rock

  void onCreate() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

class ParEnchant : public Entity, public Describable {
  GLORP_ENTITY(ParEnchant, Entity)
 public:
  double MyEnchantID = 0;
  double EnchTrigCount = 0;
  double EnchLife = 0;
  double ForceDestroy = 0;
  Id MyBoundPeg = kNone;
  Id MyBRCrack = kNone;
  void reflect(FieldVisitor& v) override;
  // The enchantment table's name, text and kind type of MyEnchantID.
  bool describe(Tooltip& out) const override;
};

// Carries an event's enchantment to a peg.
class EnchanterBolt : public Entity {
  GLORP_ENTITY(EnchanterBolt, Entity)
 public:
  Id TargetPeg = kNone;
  double EnchantBoltBoss = 0;  // 1: the boss look and sound
};

// The crack over a bedrock peg.
class BedrockCrack : public Entity {
  GLORP_ENTITY(BedrockCrack, Entity)
};

// Binds an enchantment of the kind to the peg, one depth in front of it, and records the
// kind on the cell under the peg. Without show-now it starts with no image; the
// enchantment puts on its own look a few frames later.
void EnchantPeg(Entity& peg, double kind, bool showNow);

// Runs for the enchantment on every pop of its peg; the kind and the peg are not needed
// beyond what the enchantment itself carries. The enchantment queue implements it.
void TriggerEnchant(double kind, ParEnchant& ench, Entity& peg);

}  // namespace glorp
