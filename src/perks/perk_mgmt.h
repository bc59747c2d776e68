// The perk manager: owned perks in order of arrival and the perk tooltip the cursor fills.
#pragma once

#include <string>
#include <vector>

#include "platform/entity.h"

namespace glorp {

class PerkMGMT : public Entity {
  GLORP_ENTITY(PerkMGMT, Entity)
 public:
  std::vector<Id> OwnedPerks;  // in order of arrival

  // Tooltip of the hovered perk; it fades out where it was once DrawPerkPrev drops.
  double DrawPerkPrev = 0;
  double DescAlp = 0;
  Id DescTar = kNone;
  std::string DrawPerkName, DrawDesc;
  double DrawAltDescVal = 0, DrawTier = 0, DrawType = 0;
  double DrawDescX = -1, DrawDescY = -1;

  // Table rows by perk id (0 is none); filled by the perk table.
  std::vector<std::string> PerkID;
  std::vector<double> AltPerkDescVal, PerkTier, PerkType;

  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
