/*
 * Edits the shared globals Lives, MaxLives and Money in place; both life routines end by asking
 * the display seam to redraw.
 */
#include "core/lives_money.h"

#include <algorithm>

#include "core/debug.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "platform/world.h"

namespace glorp {

void EditLives(bool add, bool subtract, bool set, double amount) {
  const double before = Lives;
  // The inner max keeps clamp's upper bound from falling below its lower one.
  if (add) Lives = std::clamp(Lives + amount, 0.0, std::max(0.0, MaxLives));
  if (subtract) Lives = std::clamp(Lives - amount, 0.0, std::max(0.0, MaxLives));
  if (set) Lives = amount;
  if (Lives > MaxLives) Lives = MaxLives;
  // With 3 of 4 lives, adding 2 passes 4; at full lives it passes -1.
  seams::ShowLives(true, add && Lives != before ? Lives : -1);
}

void EditMaxLives(bool add, bool subtract, bool set, double amount) {
  if (add) MaxLives = std::clamp(MaxLives + amount, 0.0, 10.0);
  if (subtract) MaxLives = std::clamp(MaxLives - amount, 0.0, 10.0);
  if (set) MaxLives = std::clamp(amount, 0.0, 10.0);
  if (Lives > MaxLives) Lives = MaxLives;
  seams::ShowLives(false, -1);
}

void GiveMoney(double amount) {
  Money += amount;
  // Spending never lowers CoinsEarned.
  if (LvlMGMT* l = lvl()) l->CoinsEarned += amount;
}

void PayMoney(double amount) {
  if (godMode()) return;
  Money -= amount;
}

}  // namespace glorp
