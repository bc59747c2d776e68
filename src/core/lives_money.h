// Lives and their maximum change only here. Each change has the run rebuild the hearts of
// the lives display from scratch (run/hearts.h), through its seam. Also the plain money
// routines.
#pragma once

namespace glorp {

// Callers set exactly one of the three flags. Adding or subtracting keeps Lives within
// 0..MaxLives; setting only caps it at MaxLives.
void EditLives(bool add, bool subtract, bool set, double amount);
// The maximum stays within 0..10; Lives follows it down.
void EditMaxLives(bool add, bool subtract, bool set, double amount);

// Money and the run's earned coins, without the money cap.
void GiveMoney(double amount);
// Money less the amount, unless god mode is on.
void PayMoney(double amount);

}  // namespace glorp
