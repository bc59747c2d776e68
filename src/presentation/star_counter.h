// The star award counter of the end screens: the award is already paid and saved when it
// is made; it shows the old total and sends the award's stars to its icon one by one, ten
// frames apart, each adding one to the total shown as it lands.
#pragma once

#include "platform/entity.h"

namespace glorp {

// Where the flying stars set off: above the game-over screen, or left of the win screen.
inline constexpr double kStarStartX = -245, kStarStartOverY = -645, kStarStartWinY = 891;
inline constexpr int kStarGap = 10;  // frames between two stars
inline constexpr double kStarIconOffset = 32;  // the plate's star, left of its centre

class StarCounterInGame : public Entity {
  GLORP_ENTITY(StarCounterInGame, Entity)
 public:
  double StarDisplayAmount = 0;  // the total shown
  double StarsToGive = 0;        // still to fly in
  double StarCountMode = 0;      // 0 the game-over screen, 1 the win screens

  enum Timer : int { kNextStar = 0 };
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override;
  // The stars still flying go without counting: the award is in the total already.
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

// Pays an award of `stars` (added at once, the record saved) and makes the counter that
// shows it, at (x, y) on `layer` or, with an empty layer, at `depth`. Only classic runs earn
// stars, and only while no counter exists; returns the counter, or nullptr for no award.
StarCounterInGame* AwardStars(int stars, double x, double y, const char* layer, double depth, double mode);
// The counter alone, for `stars` already in the total: they fly in from what it was before.
StarCounterInGame* ShowPaidStars(int stars, double x, double y, const char* layer, double depth, double mode);

}  // namespace glorp
