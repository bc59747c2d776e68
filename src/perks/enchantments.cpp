#include "core/enchantments.h"

#include "board/layout.h"
#include "board/peg.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(EnchantMGMT)
GLORP_REGISTER_ABSTRACT(ParEnchant)
GLORP_REGISTER(EnchanterBolt)
GLORP_REGISTER(BedrockCrack)

void EnchantMGMT::onCreate() { EnchantGrid.assign(22, -1); }

void EnchantMGMT::reflect(FieldVisitor& v) {
  v.field("EnchantGrid", EnchantGrid);
  v.field("DTEnchantType", DTEnchantType);
}

void ParEnchant::reflect(FieldVisitor& v) {
  v.field("MyEnchantID", MyEnchantID);
  v.field("EnchTrigCount", EnchTrigCount);
  v.field("EnchLife", EnchLife);
  v.field("ForceDestroy", ForceDestroy);
  v.field("MyBoundPeg", MyBoundPeg);
  v.field("MyBRCrack", MyBRCrack);
}

bool ParEnchant::describe(Tooltip& out) const {
  const EnchantMGMT* em = rt().first<EnchantMGMT>();
  const auto k = static_cast<long>(MyEnchantID);
  const auto has = [k](const auto& rows) { return k >= 0 && k < static_cast<long>(rows.size()); };
  out.name = em && has(em->Enchant) ? em->Enchant[k] : "";
  out.text = em && has(em->EnchantDesc) ? em->EnchantDesc[k] : "";
  out.type = em && has(em->DTEnchantType) ? em->DTEnchantType[k] : -1;
  return true;
}

void EnchantPeg(Entity& peg, double kind, bool showNow) {
  EnchantMGMT* em = rt().first<EnchantMGMT>();
  const int k = static_cast<int>(kind);
  if (!em || k < 1 || k >= static_cast<int>(em->EnchantObj.size())) {
    log("EnchantPeg: no enchantment of kind", kind);
    return;
  }
  const ClassInfo* c = tableClass(em->EnchantObj[k]);
  if (!c || !c->isA(ParEnchant::classInfo()) || !c->make) {
    log("EnchantPeg: kind", kind, "has no enchantment class");
    return;
  }
  Entity* e = rt().createAtDepth(*c, peg.x, peg.y, peg.depth() - 1);
  if (!e || !e->alive()) return;
  auto* ench = static_cast<ParEnchant*>(e);
  ench->MyEnchantID = kind;
  ench->MyBoundPeg = peg.id();
  const SpriteId look =
      k < static_cast<int>(em->EnchantSprite.size()) ? Sprites::find(em->EnchantSprite[k]) : kNoSprite;
  ench->sprite = showNow ? look : kNoSprite;
  if (auto* p = peg.as<ParPeg>()) p->MyEnchInst = ench->id();

  // Record the kind on the cell under the peg.
  LvlMGMT* l = lvl();
  Entity* cell = rt().instanceAt(GridCell::classInfo(), peg.x, peg.y);
  if (l && cell) {
    for (int n = 1; n < static_cast<int>(l->GridInst.size()) && n < static_cast<int>(em->EnchantGrid.size());
         ++n)
      if (l->GridInst[n] == cell->id()) em->EnchantGrid[n] = kind;
  }
}

}  // namespace glorp
