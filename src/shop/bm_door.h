// The locked door a shop round shows while a Suspicious Key is carried: it shakes in, then
// either takes the key and opens the black market, or is skipped for the ordinary shop.
#pragma once

#include "core/cursor.h"

namespace glorp {

class BMLock : public Entity {
  GLORP_ENTITY(BMLock, Entity)
 public:
  enum Timer : int {
    kKeyWait = 0,  // the key may fly in only once this has run out
    kOpen = 1,     // after the unlocking: the market opens
    kGone = 2,     // the door goes
  };
  static constexpr int kWaiting = 0;
  static constexpr int kUnlocking = 1;
  static constexpr int kOpened = 2;

  double BMLockState = kWaiting;
  bool UsedBMKey = false;
  bool LockInitAnim = true;
  double LIA_StartDel = 0, LIA_StartDelTime = 6;
  double LIA_Spd = 12;
  double LIA_Interval = 4, LIA_Timer = 0;
  double LIA_Fric = 1;
  double LIA_Dir = 1;
  Id SpentKey = kNone;  // the key flying into the lock

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  bool openTimerSet_ = false, goneTimerSet_ = false;
  void shake();
  void flyKey();
  void unlock();
};

class UseBMKeyBtn : public Interactable {
  GLORP_ENTITY(UseBMKeyBtn, Interactable)
 public:
  static constexpr int kIdle = 0;
  static constexpr int kHover = 1;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
};

class SkipBMBtn : public Interactable {
  GLORP_ENTITY(SkipBMBtn, Interactable)
 public:
  static constexpr int kIdle = 0;
  static constexpr int kHover = 1;
  bool SkippedBM = false;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// Where the door and its buttons stand.
inline constexpr double kBMLockX = 945, kBMLockY = 622;
inline constexpr double kUseKeyX = 951, kUseKeyY = 837;
inline constexpr double kSkipX = 1205, kSkipY = 671;

// The door of a shop round with a Suspicious Key carried: the launcher and the jumble
// button stop, the door and its two buttons come up. True when it came up.
bool ShowBMDoor();
// The carried Suspicious Key the door spends: the last of them in the row.
Id KeyTheDoorSpends();
// True while a door stands whose visit is not counted yet: neither skipped nor opened.
bool BMDoorVisitPending();
// What the door keeps still until the player goes in or skips it: the launcher, the jumble
// button, the pegs and the grid.
void HoldBoardBehindBMDoor();

}  // namespace glorp
