// The credits room: the credit texts roll up the screen and start over; a press or the
// pause key goes back to the title.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

class DrawCredits : public Entity {
  GLORP_ENTITY(DrawCredits, Entity)
 public:
  static constexpr double kWrapAbove = -2050;
  // A press goes back only once the roll has stood kNewButtonSettleFrames: the second
  // click of a double-click on the title's credits button would close it as it opens.
  enum Timer : int { kSettle = 0 };

  double BaseX = 0, BaseY = 0;
  double ScrollSpd = 2;
  std::string Credits;

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
