// The dwarf supervisor's gem rounds: every round lays a fixed mix of gem and rock pegs on
// random pegs of the board, the round's type drawn for the whole run when it starts; the
// run follows its own timeline (no events, one boss). Also the loader that puts a saved
// round's gems back on a continued board, and the gem tooltip under the cursor.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

class Rng;

inline constexpr int kDwarfRoundTypes = 42;
inline constexpr int kDwarfTableRounds = 1500;  // the table drawn at the start; later rounds grow it

struct GemCount {
  int count;
  std::string_view gem;
};

// Round type 1..42's mix, in placing order; empty for any other type.
std::span<const GemCount> dwarfRoundMix(int type);
// The enchantment kind a gem name selects, -1 for a name outside the list.
int dwarfGemKind(std::string_view gem);
// A kind some mix places: 21..43 but 26, 31, 35 and 41.
bool dwarfPlacedKind(double kind);
// The types round `round` draws from (its band's, odd and even apart); past the last band
// every round follows the last band's rule. Round 0 and below: {0}.
std::vector<int> dwarfRoundTypeChoices(double round);
// The code the dwarf run's own timeline gives round 1..81: shops, perk chests, the two
// claw machines, one boss at 80 and the end at 81; 0 elsewhere.
int dwarfTimelineCode(int round);

// In force while it exists: the run's gem rounds, its own timeline, the gem tooltip.
class SV11Manager : public Entity {
  GLORP_ENTITY(SV11Manager, Entity)
 public:
  std::vector<double> DwarfZaruEvRoundTimeline;  // round type of each round from 0 up
  double DwarfZaruEvRoundType = 1;               // the current round's
  Id TipInst = kNone;  // the gem tooltip it made
  int PlaceWaits = 0;   // frames the pending placement has waited for the board's pegs
  static constexpr int kMostPlaceWaits = 30;

  // 0 writes the run's timeline over the default one; 1 (TriggerGemRockPegSpawn) places
  // the round's gems and rocks, once a board being rebuilt has its pegs back.
  // 2 runs for a few frames after a placement, while its board is rebuilt.
  enum Timer : int { kTimeline = 0, kGemPegs = 1, kSettle = 2 };
  void onCreate() override;
  void onDestroy() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

  // The type of round `round`, the table grown by the last band's rule when the round
  // lies past its end.
  int roundType(double round);
  // A placement is armed, waiting for the board, or its board is still being rebuilt: a
  // venue of the round opens after it.
  bool placementPending() const;
};

// Lays the current round's mix on the board and autosaves with the exact seed.
void SetDwarfZaruSpecPegs(SV11Manager& sv);
// Puts `count` enchantments of the gem's kind on pegs of random free cells of `cells`.
// False once no listed cell is free: the round places nothing more.
bool CreateDwarfZaruSpecPeg(int count, std::string_view gem, const std::vector<int>& cells);

// Puts a continued run's saved gems and rocks back on its board, one frame after the
// restore (later while the board's pegs are still coming in): each cell with a placed kind
// gets it on its peg. Then it goes.
class DwarfZaruPegLoader : public Entity {
  GLORP_ENTITY(DwarfZaruPegLoader, Entity)
 public:
  std::vector<double> PreloadedEnchantGrid;  // kind on each cell 0..21, -1 none
  int Waited = 0;                            // frames waited for the board's pegs
  static constexpr int kMostWaits = 300;

  enum Timer : int { kLoad = 0 };
  void onCreate() override { setTimer(kLoad, 1); }
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Enchants the pegs on the loader's cells and removes the loader. Entries that are neither
// -1 nor a placed kind are passed over with a log line.
void LoadDwarfZaruSpecPegs(DwarfZaruPegLoader& loader);

// The gem or rock panel the cursor fills while it points at an enchantment.
class SV11DrawEnchDesc : public Entity {
  GLORP_ENTITY(SV11DrawEnchDesc, Entity)
 public:
  bool DrawDescBool = false;
  double DescTar = -1;  // the enchantment kind shown, -1 none
  std::string DrawEnchName, DrawDesc;
  double DrawDTEnchType = -1;  // 0 gem, 1 rock
  double DrawDescX = -1, DrawDescY = -1;

  void reset();
  void onDraw() override {}
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;
};

namespace dwarf_spr {
SpriteId gemBacker();   // the gem panel's backer
SpriteId rockBacker();  // the rock panel's
SpriteId badge();       // frame 0 a cut gem, frame 1 a rough rock
}  // namespace dwarf_spr

}  // namespace glorp
