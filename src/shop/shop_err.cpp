#include "shop/shop_err.h"

#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(ShopErr)
GLORP_REGISTER(ShopMergeTut)

void ShopErr::reflect(FieldVisitor& v) {
  v.field("OFMsg", OFMsg);
  v.field("OFEXScale", OFEXScale);
  v.field("OFEYScale", OFEYScale);
  v.field("ForceKill", ForceKill);
}

void ShopMergeTut::reflect(FieldVisitor& v) {
  v.field("TutIOCX", TutIOCX);
  v.field("TutIOCY", TutIOCY);
  v.field("ShopTutState", ShopTutState);
  v.field("ShopTutAlp", ShopTutAlp);
}

// Replaced by the popup's own build.
ShopErr& RaiseShopErr(double msgCase, double x, double y, ShopErrLayer) {
  for (Entity* e : rt().all(ShopErr::classInfo())) e->destroy();
  auto* p = rt().create<ShopErr>(x, y, "UnderCursor");
  p->OFMsg = msgCase;
  return *p;
}

ShopMergeTut& CreateMergeHint(Entity& offer, Id item) {
  auto* h = rt().create<ShopMergeTut>(offer.x, offer.y, "UnderCursor");
  h->TutIOCInst = offer.id();
  h->TutItemInst = item;
  return *h;
}

}  // namespace glorp
