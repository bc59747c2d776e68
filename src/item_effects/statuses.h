// Statuses: run-wide values shown under the item slots, one entity per kind, each listening
// to one game event like an item and firing on its own kFire, 3 frames apart. They are
// the third family offered every game event, after the items and the perks. A value lasts
// until the shot is settled, when it returns to its base. Their bolts, spawners and shots
// are projectiles, so the end-of-shot waiter holds the settlement while they act.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/summons.h"
#include "platform/entity.h"

namespace glorp {

class ParStatus : public Entity {
  GLORP_ENTITY(ParStatus, Entity)
 public:
  std::string EvType;
  std::vector<double> StatusQueue;  // pending fire tokens, every one 1
  double StatusVal = 0;
  double Status_BASE = 0;
  std::string StatAbbrev;

  // The name `Status` knows the kind by ("Hazard", "Acid"...).
  virtual std::string_view statusName() const = 0;
  virtual double lowest() const { return 0; }

  void onCreate() override;
  // Fires the first waiting token.
  enum Timer : int { kFire = 0 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;

 protected:
  // What the kind does on a token; the kinds that listen to nothing have nothing here.
  virtual void fire() {}
};

// Multiplies the shot's score by its value through a bolt sent when a ball dies.
class Status_Hazard : public ParStatus {
  GLORP_ENTITY(Status_Hazard, ParStatus)
 public:
  void onCreate() override;
  std::string_view statusName() const override { return "Hazard"; }
  double lowest() const override { return 1; }

 protected:
  void fire() override;
};

// On each goal passed, a spawner on a random live peg throws one shot per unit of value.
class Status_Acid : public ParStatus {
  GLORP_ENTITY(Status_Acid, ParStatus)
 public:
  void onCreate() override;
  std::string_view statusName() const override { return "Acid"; }

 protected:
  void fire() override;
  virtual bool super() const { return false; }
};

// The same with shots that pop their peg twice.
class Status_SuperAcid : public Status_Acid {
  GLORP_ENTITY(Status_SuperAcid, Status_Acid)
 public:
  std::string_view statusName() const override { return "SuperAcid"; }

 protected:
  bool super() const override { return true; }
};

// Values and indicators only: these listen to no game event.
class Status_Dynamite : public ParStatus {
  GLORP_ENTITY(Status_Dynamite, ParStatus)
 public:
  void onCreate() override;
  std::string_view statusName() const override { return "Dynamite"; }
};

class Status_Blank3 : public ParStatus {
  GLORP_ENTITY(Status_Blank3, ParStatus)
 public:
  std::string_view statusName() const override { return "Blank3"; }
};

class Status_Blank4 : public ParStatus {
  GLORP_ENTITY(Status_Blank4, ParStatus)
 public:
  std::string_view statusName() const override { return "Blank4"; }
};

class Status_Blank5 : public ParStatus {
  GLORP_ENTITY(Status_Blank5, ParStatus)
 public:
  std::string_view statusName() const override { return "Blank5"; }
};

// Flies from the Hazard indicator to the shot's score display, then adds the shot's score
// times (Hazard - 1).
class HazardMultBolt : public ParProjectile {
  GLORP_ENTITY(HazardMultBolt, ParProjectile)
 public:
  static constexpr double kTargetX = 1362, kTargetY = 768, kSpeed = 40;
  double HazBoltCol = -1;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kGone = 0, kArrive = 1 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// Throws AcidToSpawn shots, 3 frames apart, turning AcidDirInc degrees each time.
class AcidSpawner : public ParProjectile {
  GLORP_ENTITY(AcidSpawner, ParProjectile)
 public:
  double AcidToSpawn = 0;
  double AcidDir = 0;
  double AcidDirInc = 18;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kThrow = 0 };
  void onTimer(int n) override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 protected:
  virtual bool super() const { return false; }
};

class SuperAcidSpawner : public AcidSpawner {
  GLORP_ENTITY(SuperAcidSpawner, AcidSpawner)
 public:
  void onCreate() override;

 protected:
  bool super() const override { return true; }
};

// Flies straight; pops the first live peg ahead of it and goes, or fades after 10 frames.
class AcidShot : public ParProjectile {
  GLORP_ENTITY(AcidShot, ParProjectile)
 public:
  // Running while the shot is fully seen; it fades once this ends.
  enum Timer : int { kOpaque = 0 };
  static constexpr double kSpeed = 25;
  void onCreate() override;
  void onStep() override;

 protected:
  virtual bool super() const { return false; }
};

class SuperAcidShot : public AcidShot {
  GLORP_ENTITY(SuperAcidShot, AcidShot)
 public:
  void onCreate() override;

 protected:
  bool super() const override { return true; }
};

// Changes the named status: operation 0 subtracts, 1 adds, 2 sets (any other leaves the
// value). The kind's entity is made on first use, under the others; a name outside the
// seven does nothing. The value never falls below the kind's lowest.
void Status(std::string_view name, int operation, double amount);

// True for the seven names Status knows.
bool IsStatusName(std::string_view name);

// Gives a fire token to every status listening to the event; several are staggered 3
// frames apart. GameEv calls it for the statuses' turn.
void StatusMetaOrder(std::string_view event);

// The end of a firing, run as the status: its head token goes; with tokens left, kFire
// fires again in 3 frames.
void StepStatusQueue(ParStatus& status);

// Places every status at half size in two columns (mode 0; no other mode is asked for).
void StatusSize(int mode);

// The statuses in creation order (those still in the run).
std::vector<ParStatus*> StatusIndicators();

// Back to the base value, every status: the settlement of a shot.
void ResetStatuses();

// Each status queue holds at most this many tokens, as an item's does.
inline constexpr std::size_t kStatusQueueCap = 256;

}  // namespace glorp
