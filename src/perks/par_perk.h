// Perks: each listens to one game event, gets one fire token per event and fires on its
// own kFire, 3 frames apart. Every perk kind is a class of its own, made from data (its
// name, its row and what it does) registered at start-up, so queries, dumps and the table
// tell them apart while one C++ class serves most of them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/cursor.h"
#include "perks/perk_kinds.h"
#include "platform/entity.h"

namespace glorp {

class ParPerk;

// What most perks do when they fire: force a choice of slots a number of times, perhaps
// only under a condition, with the cue on every firing or only when something happened.
struct ForceRule {
  enum class Pick : std::uint8_t {
    None,         // nothing is forced
    Slots,        // the listed slots
    Every,        // every held item
    BaseLevel,    // every item in its base form
    Summoner,     // every item whose kind summons
    OnFirstPop,   // every item listening to the shot's first pop
    OnGlorpDies,  // every item listening to a lost Glorp
    PopCounter,   // every item listening to a popped-peg count
    Random,       // one held item, drawn
    Rightmost,    // the item in the highest held slot
    Leftmost,     // the item in the lowest held slot
  };
  enum class When : std::uint8_t {
    Always,
    Chance,      // a draw of `a` in `b`
    ShortShot,   // the shot's clock at most `a` frames
    FirstPegTop,  // the first peg popped had the highest value at launch
    ScoreGoal,   // the shot's score at least `a` times the goal
    FewItems,    // at most `a` items held
    Lives,       // a draw whose odds follow the lives left
    Jumbled,     // jumbled since the last shot, with an item held
  };
  enum class Count : std::uint8_t { Fixed, MoneyDiv7, EmptySlotsTwice, Perks, FoodsDiv10, RoundDiv7, JumblesTwice };
  enum class Cue : std::uint8_t { Always, IfCondition, IfCount };

  Pick pick = Pick::None;
  std::array<int, 4> slots{};  // Pick::Slots, 0 ends the list
  Count count = Count::Fixed;
  int fixed = 1;
  When when = When::Always;
  int a = 0, b = 0;
  Cue cue = Cue::Always;
};

// A perk kind: its row (and so its class name), and either its rule or code of its own (which
// returns whether the fire cue plays).
struct PerkClassData {
  int id;  // its row of the perk table, which also names its class
  ForceRule rule;
  bool (*own)(ParPerk&) = nullptr;
  void (*made)(ParPerk&) = nullptr;  // extra set-up at creation
  ClassInfo* info = nullptr;  // filled at registration
  const char* name() const { return perk_kind::ClassName(id); }
};

// Each perk queue holds at most this many tokens; further ones are dropped.
inline constexpr std::size_t kPerkQueueCap = 256;

class ParPerk : public Entity, public Describable {
  GLORP_ENTITY(ParPerk, Entity)
 public:
  // Fires the first waiting token.
  enum Timer : int { kFire = 0 };
  double MyPerkID = 0;
  std::string EvType;
  std::string MyDesc;
  bool DisablePerk = false;
  std::vector<double> PerkQueue;  // pending fire tokens, every one 1
  std::vector<double> MystBoxPool;  // the mystery box's kinds, fixed when it is made; empty for others

  virtual const PerkClassData& data() const = 0;
  void reflect(FieldVisitor& v) override;
  bool describe(Tooltip& out) const override;
};

// Registers a family's perk kinds; the data must live as long as the program.
bool RegisterPerkClasses(PerkClassData* first, std::size_t n);
// Every registered kind, in registration order.
const std::vector<PerkClassData*>& PerkClasses();
// The icon of a perk class.
SpriteId PerkIcon(std::string_view cls);

// The way a token enters a perk's queue: an idle queue arms the fire timer for `delay`
// frames, a busy one keeps its timer. A full queue drops it. Returns whether it went in.
bool PushPerkToken(ParPerk& perk, int delay);
// Gives a token to every owned perk listening to the event, in order of arrival; several
// are staggered 3 frames apart (1, 4, 7 ...), busy ones included in the count.
void PerkMetaOrder(std::string_view event);
// The last step of every perk firing.
void StepPerkQueue(ParPerk& perk);

// Shared pieces of the perks' effects.
namespace perk_fx {
// The held item of slot 1..7, or nullptr.
Entity* slotItem(int slot);
// Held slots 1..7, in order.
std::vector<int> heldSlots();
// Forces the item of the slot `count` times as the perk.
void force(ParPerk& perk, int slot, int count);
// Takes points off the shot: `share` of the score, between 1 and 10^104.
void takePoints(ParPerk& perk, double share);
}  // namespace perk_fx

// The growth cue over a perk whose count grew: a chime and new-life sparkles for 34 frames.
class PerkEffectUp : public Entity {
  GLORP_ENTITY(PerkEffectUp, Entity)
 public:
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onTimer(int n) override;
};

}  // namespace glorp
