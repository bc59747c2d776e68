// Special and boss events: the manager that picks the round's event, the banner that
// announces it and waits for the click, and the base of the final bosses of the last round.
// The launcher, the jumble button and the board-clear text test for them by name.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

// The two event tables.
enum class EventTable { Special = 0, Boss = 1 };

inline constexpr int kSpecialEvents = 12;
inline constexpr int kBossEvents = 11;
inline constexpr int kBoardCells = 22;  // grid entries 0..21; entry 0 is no cell

// The manager of a special (MysteryOrBoss 0) or boss (1) round. Its creation makes a fresh
// enchantment queue; a frame later it picks the event (SpecifyId, or at random unlike the
// last one), shows the banner, starts the enchantment clock, records and autosaves; 15
// frames after creation it goes.
class EventMGMT : public Entity {
  GLORP_ENTITY(EventMGMT, Entity)
 public:
  double MysteryOrBoss = 0;
  double SpecifyId = -1;
  // A restored grid (22 entries, -1 or a kind), empty for none.
  std::vector<double> PreloadedEnchantGrid;
  // Empty until the choice, then the shown name of the event.
  std::string RoundEventType;
  double PickedEvent = -1;  // the chosen id, -1 before the choice or when none

  void onCreate() override;
  enum Timer : int { kGone = 2, kPick = 3 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// The banner of the round's event. Its click applies the event.
class EventPrompt : public Interactable {
  GLORP_ENTITY(EventPrompt, Interactable)
 public:
  double EvPromptType = 0;  // 0 special, 1 boss, 2 final boss
  double EvRoundType = 0;   // the event's id in its table
  double StoreEvPeg = -1;   // the kind laid, -1 for a final boss
  double StoreFBossNum = 0;
  std::vector<double> PreloadedEnchantGrid;  // empty: draw the cells
  double RocketFire = 1;
  double FlameFrame = 0;
  double PromptBGAlp = 0;
  double PostDestroyLS = 0;
  bool DrawEvPegDesc = false;
  double EvPegDescAlp = 0;
  double EvPegDrawDescX = 0, EvPegDrawDescY = 0;
  bool Applied = false;  // set as its click lays the event, while it is still being destroyed

  void onCreate() override;
  // 0 runs while the rockets fire and the banner slides in, 2 puts in its look, rockets
  // and preview, 3 steps the flame.
  enum Timer : int { kRockets = 0, kFillIn = 2, kFlame = 3 };
  void onTimer(int n) override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override;
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;

 private:
  void apply();
};

// Base of the final bosses of the last round; the settlement that meets its goal removes
// them.
class Par_FBoss : public Entity {
  GLORP_ENTITY(Par_FBoss, Entity)
};

// The host boss: while it lives the special particle system is cleared at every
// settlement, so its laser light does not outlive a shot.
class FBoss_Zaru : public Par_FBoss {
  GLORP_ENTITY(FBoss_Zaru, Par_FBoss)
 public:
  void onCreate() override;
  void onDestroy() override;
  void onDraw() override {}

 private:
  Id emitter_ = kNone;
};

}  // namespace glorp
