#include "perks/perk_mgmt.h"

namespace glorp {

GLORP_REGISTER(PerkMGMT)

void PerkMGMT::reflect(FieldVisitor& v) {
  v.field("DrawPerkPrev", DrawPerkPrev);
  v.field("DescAlp", DescAlp);
  v.field("DescTar", DescTar);
  v.field("DrawPerkName", DrawPerkName);
  v.field("DrawDesc", DrawDesc);
  v.field("DrawAltDescVal", DrawAltDescVal);
  v.field("DrawTier", DrawTier);
  v.field("DrawType", DrawType);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
}

}  // namespace glorp
