// Peg enchantments as every layer reads them: the kind numbers, the manager's record with
// the kind tables and the per-cell record of which kind sits on each board cell, and the
// record of an enchantment bound to a peg. What enchantments do, their looks, the bolt and
// the queue are the perks' (perks/enchantments.h).
#pragma once

#include <string>
#include <vector>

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

class EnchantMGMTRecord : public Entity {
  GLORP_ENTITY(EnchantMGMTRecord, Entity)
 public:
  std::vector<double> EnchantGrid;  // 0..21: the kind on each cell, -1 none; entry 0 is no cell
  // Rows indexed by kind, filled once at creation in the language of that moment.
  std::vector<std::string> Enchant, EnchantDesc;
  std::vector<std::string> EnchantObj;  // the kind's class, empty for 0 and 20
  std::vector<SpriteId> EnchantSpr;     // the kind's look, kNoSprite for 0
  std::vector<double> DTEnchantType;    // -1 ordinary, 0 gem, 1 rock

  void reflect(FieldVisitor& v) override;
};

// Trigger types: when a pop of the peg offers the enchantment to the queue.
inline constexpr int kTrigEveryHit = 0, kTrigLastPop = 1, kTrigFirstHit = 2;

class ParEnchantRecord : public Entity {
  GLORP_ENTITY(ParEnchantRecord, Entity)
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

  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
