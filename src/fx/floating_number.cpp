// The floating numbers: where they appear, how they rise or home in, and how they draw.
#include "fx/floating_number.h"

#include <cmath>
#include <cstdio>

#include "core/names.h"
#include "core/number_format.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(FlyingNumberTxt)
GLORP_REGISTER(FlyingNumberOutlinedTxt)

namespace {

// Over the item slots: one step in front of the item manager. Off the board (no manager)
// the numbers still draw in front of the game's own layer.
double floatingDepth() {
  if (Entity* m = firstNamed(named::ItemMGMT)) return m->depth() - 1;
  return rt().hasLayer("GAME") ? rt().layerDepth("GAME") - 1 : -1;
}

// Shared by both public makers. Returns null when no live entity results, so callers must test
// before touching it. Type 0 gets at most 20 + 30 + 10 = 60 frames through the timer chain; other
// types enter at kLastFrames and get 40.
template <class T>
T* makeFloating(double x, double y, double depth, int colour, const FlyValue& value, double fontStyle,
                double type) {
  // Purely visual scatter: never draws from the seeded generator.
  Rng& r = rt().cosmeticRng();
  const double dx = static_cast<double>(r.irandomRange(-8, 8));
  const double dy = static_cast<double>(r.irandomRange(-8, 8));
  T* e = rt().createAtDepth<T>(x + dx, y + dy, depth);
  if (!e || !e->alive()) return nullptr;
  e->blend = colour;
  e->FlyNumVal = value.text();
  e->RegOrBold = fontStyle;
  e->FlyNumType = type;
  if (type == 0)
    e->setTimer(T::kRising, 20);
  else
    e->setTimer(T::kLastFrames, 30);
  return e;
}

}  // namespace

FlyValue::FlyValue(double v) {
  // Infinity equals its own floor, so it has to be ruled out before the whole-number path. 2.5
  // takes the other path and becomes "2.50". A double with a fraction is below 2^52, so 64 bytes
  // are enough.
  if (std::isfinite(v) && v == std::floor(v)) {
    text_ = ExactWholeDigits(v);
  } else {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", v);
    text_ = buf;
  }
}

int FlyingNumberTxt::styleFont() const {
  // 12 and 13 are the shared regular and bold faces; 14 and 15 the medium text sizes.
  if (RegOrBold == 1) return 13;
  if (RegOrBold == 2) return 14;
  if (RegOrBold == 3) return 15;
  return 12;
}

void FlyingNumberTxt::onStep() {
  // At 0.02 a frame over 40 frames alpha falls to about 0.2, so the timer, not the fade, ends a
  // rising number.
  if (FlyNumType == 1) {
    y -= 1;
    FlyNumAlp -= 0.02;
    return;
  }
  if (timerRunning(kRising)) {
    y -= 2;
    return;
  }
  // Each frame covers a seventh of what is left, so the number slows as it nears: 700 px shrink to
  // 600, and to below 10 after 28 frames. Fading starts only inside 75 px. If kGone fires before
  // arrival, the number goes without the hearts.
  x += (TarX - x) / 7;
  y += (TarY - y) / 7;
  const double d = pointDistance(x, y, TarX, TarY);
  if (d < 75) FlyNumAlp -= 0.04;
  if (d < 10) {
    Part_NewLife(*this, PartAmt(5));
    destroy();
  }
}

void FlyingNumberTxt::onTimer(int n) {
  if (n == kRising)
    setTimer(kLastFrames, 30);
  else if (n == kLastFrames)
    setTimer(kGone, 10);
  else if (n == kGone)
    destroy();
}

// The hook a subclass overrides to change how the text is laid down; onDraw has already set font,
// alignment and alpha.
void FlyingNumberTxt::drawText(double px, double py, const std::string& s) {
  Gfx& g = rt().gfx();
  g.setColour(blend);
  g.text(px, py, s);
}

void FlyingNumberTxt::onDraw() {
  Gfx& g = rt().gfx();
  // Alignment is state of the shared Gfx, so it is saved here and put back for whoever draws next;
  // alpha goes back to 1.
  const HAlign ha = g.hAlign();
  const VAlign va = g.vAlign();
  g.setFont(styleFont());
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(FlyNumAlp);
  drawText(x, y, FlyNumVal);
  g.setAlpha(1);
  g.setHAlign(ha);
  g.setVAlign(va);
}

void FlyingNumberTxt::reflect(FieldVisitor& v) {
  v.field("FlyNumVal", FlyNumVal);
  v.field("FlyNumAlp", FlyNumAlp);
  v.field("FlyNumType", FlyNumType);
  v.field("RegOrBold", RegOrBold);
  v.field("TarX", TarX);
  v.field("TarY", TarY);
}

void FlyingNumberOutlinedTxt::drawText(double px, double py, const std::string& s) {
  OutlineText(px, py, OutlineCol, blend, s);
}

void FlyingNumberOutlinedTxt::reflect(FieldVisitor& v) {
  Super::reflect(v);
  v.field("OutlineCol", OutlineCol);
}

FlyingNumberTxt* FlyingNumber(double x, double y, int colour, const FlyValue& value, double fontStyle,
                              double type) {
  // Folding nonzero types to 1 matters: makeFloating tests for 0 and onStep for 1, so a 2 would
  // get the shorter timers and yet home in.
  return makeFloating<FlyingNumberTxt>(x, y, floatingDepth(), colour, value, fontStyle, type == 0 ? 0 : 1);
}

FlyingNumberOutlinedTxt* FlyingNumberOutlined(double x, double y, int colour, const FlyValue& value,
                                              double fontStyle, int outlineColour, double type,
                                              double depth) {
  auto* e = makeFloating<FlyingNumberOutlinedTxt>(x, y, depth, colour, value, fontStyle, type == 0 ? 0 : 1);
  if (e) e->OutlineCol = outlineColour;
  return e;
}

}  // namespace glorp
