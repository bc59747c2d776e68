#include "modes/supervisors.h"

#include <algorithm>

#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(SV11Manager)
GLORP_REGISTER(SV11DrawEnchDesc)

void SV11DrawEnchDesc::reset() {
  DrawDescBool = false;
  DescTar = -1;
  DrawEnchName.clear();
  DrawDesc.clear();
  DrawDescX = DrawDescY = -1;
}

void SV11DrawEnchDesc::onDrawGui() {
  if (!DrawDescBool) return;
  Gfx& g = rt().gfx();
  const double w = 360, pad = 14;
  g.setFont(2);
  const double textH = g.textHeightExt(DrawDesc, -1, w - 2 * pad);
  const double h = 56 + textH + pad;
  // Keep the box on screen near the pointer.
  const double bx = std::clamp(DrawDescX + 32, 0.0, 1920 - w), by = std::clamp(DrawDescY + 30, 0.0, 1080 - h);
  const bool rock = DrawDTEnchType == 1;
  g.setAlpha(0.92);
  g.setColour(rock ? rgb(58, 50, 44) : rgb(30, 44, 78));
  g.rect(bx, by, bx + w, by + h);
  g.setAlpha(1);
  g.setColour(rock ? rgb(190, 160, 120) : rgb(120, 220, 255));
  g.rect(bx, by, bx + w, by + h, true);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setFont(1);
  g.text(bx + pad, by + pad, DrawEnchName);
  g.setColour(kWhite);
  g.setFont(2);
  g.textExt(bx + pad, by + 50, DrawDesc, -1, w - 2 * pad);
}

void SV11DrawEnchDesc::reflect(FieldVisitor& v) {
  v.field("DrawDescBool", DrawDescBool);
  v.field("DescTar", DescTar);
  v.field("DrawEnchName", DrawEnchName);
  v.field("DrawDesc", DrawDesc);
  v.field("DrawDTEnchType", DrawDTEnchType);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
}

}  // namespace glorp
