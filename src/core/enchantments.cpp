/*
 * Registers the two enchantment records as abstract entities and hands their fields, by name, to a
 * visitor.
 */
#include "core/enchantments.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(EnchantMGMTRecord)
GLORP_REGISTER_ABSTRACT(ParEnchantRecord)

void EnchantMGMTRecord::reflect(FieldVisitor& v) {
  v.field("EnchantGrid", EnchantGrid);
  // Of the tables indexed by kind only this one is visited; the names, descriptions, classes and
  // looks are left out.
  v.field("DTEnchantType", DTEnchantType);
}

void ParEnchantRecord::reflect(FieldVisitor& v) {
  v.field("MyEnchantID", MyEnchantID);
  v.field("EnchTrigType", EnchTrigType);
  v.field("InheritPegLife", InheritPegLife);
  v.field("EnchBaseLife", EnchBaseLife);
  v.field("EnchLife", EnchLife);
  v.field("EnchTrigCount", EnchTrigCount);
  v.field("MyBoundPeg", MyBoundPeg);
  v.field("ForceDestroy", ForceDestroy);
  v.field("EnchTempInst", EnchTempInst);
  v.field("MyBRCrack", MyBRCrack);
  v.field("BedrockHits", BedrockHits);
}

}  // namespace glorp
