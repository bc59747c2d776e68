// Supervisor modifiers the shell and the board test for, and the gem tooltip of the
// supervisor whose pegs carry gems and rocks.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

// In force while it exists: gem and rock enchantments, and the gem tooltip under the cursor.
class SV11Manager : public Entity {
  GLORP_ENTITY(SV11Manager, Entity)
 public:
  void onDraw() override {}
};

// The gem or rock box the cursor fills while it points at an enchantment.
class SV11DrawEnchDesc : public Entity {
  GLORP_ENTITY(SV11DrawEnchDesc, Entity)
 public:
  bool DrawDescBool = false;
  double DescTar = -1;  // the enchantment kind shown, -1 none
  std::string DrawEnchName, DrawDesc;
  double DrawDTEnchType = -1;  // 0 gem, 1 rock
  double DrawDescX = -1, DrawDescY = -1;

  void reset();
  void onDraw() override {}
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
