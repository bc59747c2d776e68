// The perk manager: the perk table (a run's own copy, which modifiers edit), the owned
// perks in order of arrival, the row of icons under the item slots and the tooltip of the
// hovered perk. One stands in each board room for the whole run.
#pragma once

#include <string>
#include <vector>

#include "perks/perk_kinds.h"
#include "platform/entity.h"

namespace glorp {

class ParPerk;

inline constexpr int kPerkRows = perk_kind::kCount;  // id 0 is "none"
inline constexpr int kPerkRowFits = 8;  // icons placed at full spacing before the row squeezes

class PerkMGMT : public Entity {
  GLORP_ENTITY(PerkMGMT, Entity)
 public:
  // ---- the table, by perk id ----
  std::vector<std::string> PerkID;        // display name
  std::vector<std::string> PerkObj;       // class made when the perk is taken ("" for id 0)
  std::vector<std::string> PerkTrigger;   // the one event the perk listens to
  std::vector<std::string> PerkTrigText;  // the text of the trigger's key
  std::vector<std::string> PerkDescBase;  // the filled body
  std::vector<std::string> PerkDesc;      // trigger text, then body
  std::vector<double> PerkTier, PerkType, InPerkItemPool, AltPerkDescVal, PerkFxCol;

  // ---- owned perks and the row ----
  std::vector<Id> PerkInst;     // every owned perk, stack copies included, in order of arrival
  std::vector<Id> PerkDispList;  // one shown perk per class, in row order
  double PerkCount = 0;
  double PerkTrigTickUp = 0;  // the stagger count while one event is handed out
  double PerkX = 630, PerkY = 236, PerkEndSpace = 1067, PerkScale = 0.5;

  // ---- the hovered perk's tooltip, written by the cursor ----
  double DrawPerkPrev = 0;
  double DescAlp = 0;
  Id DescTar = 0;
  std::string DrawPerkName, DrawDesc;
  double DrawAltDescVal = 0, DrawTier = 0, DrawType = 0;
  double DrawDescX = 0, DrawDescY = 0;

  void onCreate() override;
  void onDraw() override {}
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;

  // Writes one row of the table: trigger text and full description follow from the rest.
  void Init_Perk(int id, std::string name, std::string cls, std::string trigger, double tier, double type,
                 double pool, double colour, double alt, std::string descBase);
  // Gives the row another trigger (a supervisor's draw, a restored run) and rebuilds its
  // texts; perks already made are left alone.
  void setTrigger(int id, const std::string& trigger);
  // The row's description from a freshly filled body.
  void setDescBase(int id, std::string descBase);
  // Start-of-run edits by the run's modifiers.
  // Takes the perk out of the chest pool (chests and capsules never offer it).
  void leavePool(int id);
  // Takes every perk of the tier (0 common, 1 rare, 2 ultra rare) out of the chest pool.
  void leavePoolOfTier(int tier);
  // Gives every row, "none" included, the first entry of `list` after a fresh shuffle by the
  // game generator, and rebuilds its trigger text and description.
  void drawTriggers(std::vector<std::string> list);
  bool validId(double id) const { return id >= 1 && id < static_cast<double>(PerkObj.size()) && id == static_cast<int>(id); }

  // Owned perks that still exist, in order of arrival.
  std::vector<ParPerk*> owned() const;
  // How many owned perks are of the class of `perk` (the badge count).
  int stackCount(const ParPerk& perk) const;
};

// The manager of the room, or nullptr.
PerkMGMT* perkMgmt();

// Where perk `id` would land now: on the first owned perk of that id (false), or on the
// row's next place (true), the right end of the squeezed row once 8 or more are shown.
bool PerkAimPoint(int id, double& x, double& y);
// The row's place for a perk arriving when n perks are counted: 59 apart while fewer than 8,
// else the right end of the squeezed row.
void PerkRowPlace(double n, double& x, double& y);

// The tooltip of a perk: its name in green with its rarity badges over its description,
// and the second box of the alternative text when the perk has one; the box's bottom at
// (x, y).
void DrawPerkTooltip(const std::string& name, const std::string& desc, double tier, double altDesc, double x,
                     double y, double alpha);

// Takes perk `id` (1..32): its perk is made on the row (or as a hidden copy on the shown
// one of its class), listed and counted. Every source of perks comes through here.
// Returns nullptr, changing nothing, without a manager or for an id outside the table.
ParPerk* TakePerk(int id);
// Destroys every perk and empties both lists; the count goes back to 0.
void TakeAllPerksAway();

// Lays the row out once: at 8 or fewer shown perks every perk is put on its place, past 8
// each eases a quarter of the way to its squeezed place.
void AlignPerks();

// Re-lays the row for 20 frames after an arrival, when the row is squeezed.
class PerkAligner : public Entity {
  GLORP_ENTITY(PerkAligner, Entity)
 public:
  enum Timer : int { kGone = 0 };
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

// The count badges of stacked perks.
class PerkStackDraw : public Entity {
  GLORP_ENTITY(PerkStackDraw, Entity)
 public:
  void onDraw() override;
};

}  // namespace glorp
