// The loot chest of the perk gift and the two perk choices it turns into.
#pragma once

#include <utility>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

class PerkMGMT;

// The roll of a chest: two tiers drawn against the run's odds (both common under the
// challenge that forbids rarer perks), then two different pooled perks of those tiers, each
// drawn from the list of its tier; a tier with nothing left to offer falls back to common.
// -1 where even that is empty.
std::pair<int, int> RollChestPerks(const PerkMGMT& pm, double rareOdds, double ultraRareOdds);

class Chest : public Interactable {
  GLORP_ENTITY(Chest, Interactable)
 public:
  double ChestState = 0;  // 0 closed, 1 opening
  double ChosenPerk1 = -1, ChosenPerk2 = -1;
  void onCreate() override;
  void onStep() override;
  enum Timer : int { kOpening = 0 };
  void onTimer(int n) override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

// One offered perk. The left and the right choice differ only in their drift.
class PerkPrev : public Interactable {
  GLORP_ENTITY(PerkPrev, Interactable)
 public:
  double PerkToPrev = 0;
  bool ReadyToPrev = false;
  bool DrawMyBord = false;
  Id RareBord = kNone;
  double scale = 0;

  void onCreate() override;
  void onStep() override;
  // 0 shows the perk, 1 runs while it drifts out (it may be chosen after), 2 sparkles a rare one.
  enum Timer : int { kReveal = 0, kDrift = 1, kSparkle = 2 };
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
  // Vanishes in smoke (the other was taken, or both skipped).
  void vanish();

 protected:
  virtual double drift() const = 0;  // -1 left, 1 right
};

class PerkPrev1 : public PerkPrev {
  GLORP_ENTITY(PerkPrev1, PerkPrev)
 protected:
  double drift() const override { return -1; }
};

class PerkPrev2 : public PerkPrev {
  GLORP_ENTITY(PerkPrev2, PerkPrev)
 protected:
  double drift() const override { return 1; }
};

}  // namespace glorp
