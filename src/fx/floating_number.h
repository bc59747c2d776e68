// Short-lived texts over the play field: points scored, "x2" over a doubled peg, coins,
// item reactions. They rise and fade by themselves and hold no game state.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

// What a floating number shows: a text as it stands, or a number as decimal text (whole
// values without a point, others with two decimals).
class FlyValue {
 public:
  FlyValue(const char* s) : text_(s ? s : "") {}
  FlyValue(std::string s) : text_(std::move(s)) {}
  FlyValue(std::string_view s) : text_(s) {}
  FlyValue(double v);
  FlyValue(int v) : FlyValue(static_cast<double>(v)) {}
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class FlyingNumberTxt : public Entity {
  GLORP_ENTITY(FlyingNumberTxt, Entity)
 public:
  std::string FlyNumVal;
  double FlyNumAlp = 1;
  double FlyNumType = 0;  // 0 homes in on (TarX, TarY), 1 rises
  double RegOrBold = 0;   // font style: 0 regular, 1 bold, 2 medium, 3 medium-large
  double TarX = 1368, TarY = 768;

  // A homing number rises while 2 runs; 1 starts its last ten frames, 0 removes it.
  enum Timer : int { kGone = 0, kLastFrames = 1, kRising = 2 };

  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  int styleFont() const;

 protected:
  virtual void drawText(double x, double y, const std::string& s);
};

class FlyingNumberOutlinedTxt : public FlyingNumberTxt {
  GLORP_ENTITY(FlyingNumberOutlinedTxt, FlyingNumberTxt)
 public:
  int OutlineCol = 0;
  void reflect(FieldVisitor& v) override;

 protected:
  void drawText(double x, double y, const std::string& s) override;
};

// A plain floating number within 8 px of (x, y), one depth step above the item manager.
// Type 1 rises for 40 frames; type 0 climbs, then homes in on its target.
FlyingNumberTxt* FlyingNumber(double x, double y, int colour, const FlyValue& value, double fontStyle,
                              double type);
// The same drawn with a one-pixel outline, at the given depth.
FlyingNumberOutlinedTxt* FlyingNumberOutlined(double x, double y, int colour, const FlyValue& value,
                                              double fontStyle, int outlineColour, double type, double depth);

}  // namespace glorp
