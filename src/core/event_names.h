// The game events' names, each written once: code raises an event by its typed id
// (GameEv(ev::PegPop)), so a misspelt name does not compile. The names themselves are what
// the data tables' trigger columns, the event log and the trigger texts' keys use.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace glorp {

// Every event in the order of its family. X(id) is named as its id reads; Y(id, name)
// gives the name that is no identifier.
#define GLORP_GAME_EVENTS(X, Y)                                                                          \
  /* pops */                                                                                             \
  X(PegPop) X(FirstPop) X(FirstPopPerk) X(PegFullPop) X(HighestPop) Y(Pop8Plus, "8+Pop")                 \
  Y(Pop256Plus, "256+Pop")                                                                               \
  /* every n-th pop of the shot */                                                                       \
  Y(Popped2, "2Popped") Y(Popped3, "3Popped") Y(Popped5, "5Popped") Y(Popped8, "8Popped")                \
  Y(Popped10, "10Popped") Y(Popped12, "12Popped") Y(Popped15, "15Popped") Y(Popped20, "20Popped")        \
  Y(Popped30, "30Popped")                                                                                \
  /* points */                                                                                           \
  X(GainPoints) X(LosePoints) X(PassGoal) X(PassGoalOnce) X(PassGoalOdds50)                              \
  /* the shot's clock, each at its own interval */                                                       \
  X(HalfSecond) Y(Second1, "1Second") Y(Second1andHalf, "1andHalfSecond") Y(Second2, "2Second")          \
  Y(Second2andHalf, "2andHalfSecond") Y(Second3, "3Second") Y(Second3andHalf, "3andHalfSecond")          \
  Y(Second4, "4Second") Y(Second5, "5Second")                                                            \
  /* the ball */                                                                                         \
  X(GlorpLaunchPerk) X(GlorpLaunchItem) X(GlorpDies) X(GlorpBounce) X(GlorpBounce5) X(GlorpBounce10)     \
  X(GlorpBounceOdds5)                                                                                    \
  /* walls */                                                                                            \
  X(HitWall1) X(HitWall2) X(HitWall3) X(HitWall5)                                                        \
  /* summons */                                                                                          \
  X(AnySummoned) Y(Summoned5, "5Summoned") Y(Summoned12, "12Summoned") Y(Summoned20, "20Summoned")       \
  /* peg changes */                                                                                      \
  X(PegHalved) X(PegHalve2) X(PegHalve3) X(PegHalve4) X(PegHalve5) X(PegHalve10)                         \
  X(PegDoubled) X(PegDouble2) X(PegDouble3) X(PegDouble4) X(PegDouble5)                                  \
  /* run and shop */                                                                                     \
  X(LevelUp) X(GainLife) X(RankUp) X(PurchaseItem) X(UpgradeItem) X(SellItem) X(SellMe)                  \
  /* item firings: S<slot>Trigger<divisor>, after every divisor-th firing of the slot */                 \
  X(S1Trigger1) X(S1Trigger2) X(S1Trigger3) X(S1Trigger4) X(S1Trigger5) X(S1Trigger10)                   \
  X(S2Trigger1) X(S2Trigger2) X(S2Trigger3) X(S2Trigger4) X(S2Trigger5) X(S2Trigger10)                   \
  X(S3Trigger1) X(S3Trigger2) X(S3Trigger3) X(S3Trigger4) X(S3Trigger5) X(S3Trigger10)                   \
  X(S4Trigger1) X(S4Trigger2) X(S4Trigger3) X(S4Trigger4) X(S4Trigger5) X(S4Trigger10)                   \
  X(S5Trigger1) X(S5Trigger2) X(S5Trigger3) X(S5Trigger4) X(S5Trigger5) X(S5Trigger10)                   \
  X(S6Trigger1) X(S6Trigger2) X(S6Trigger3) X(S6Trigger4) X(S6Trigger5) X(S6Trigger10)                   \
  X(S7Trigger1) X(S7Trigger2) X(S7Trigger3) X(S7Trigger4) X(S7Trigger5) X(S7Trigger10)                   \
  X(ItemTrigger) X(EnableItem)                                                                           \
  /* raised by nothing */                                                                                \
  X(Activate) X(Debug)

#define GLORP_EVENT_ID(id) id,
#define GLORP_EVENT_ID_NAMED(id, name) id,
enum class GameEvent : std::uint8_t { GLORP_GAME_EVENTS(GLORP_EVENT_ID, GLORP_EVENT_ID_NAMED) };
#undef GLORP_EVENT_ID
#undef GLORP_EVENT_ID_NAMED

#define GLORP_EVENT_ONE(...) +1
inline constexpr int kGameEvents = 0 GLORP_GAME_EVENTS(GLORP_EVENT_ONE, GLORP_EVENT_ONE);
#undef GLORP_EVENT_ONE

// Callers write ev::PegPop.
namespace ev {
using enum GameEvent;
}

std::string_view gameEventName(GameEvent e);
// The event of that exact name, if the vocabulary has one.
std::optional<GameEvent> gameEventNamed(std::string_view name);
// "S<slot>Trigger<divisor>" for a slot 1..7 and a divisor 1, 2, 3, 4, 5 or 10.
std::optional<GameEvent> slotTriggerEvent(int slot, int divisor);

// Trigger words that no event carries: the neighbour and slot words a firing item offers
// itself, the word of items fired only when forced, the foods' word, the words for no
// trigger, and the development rows' two words.
#define GLORP_OTHER_TRIGGER_WORDS(X)                                                                    \
  X("ItemFire_Left") X("ItemFire_Right") X("ItemFire_Pos1") X("ItemFire_Pos2") X("ItemFire_Pos3")       \
  X("ItemFire_Pos4") X("ItemFire_Pos5") X("ItemFire_Pos6") X("ItemFire_Pos7") X("ForceTrig") X("Eat")   \
  X("Empty") X("null") X("Test2.") X("Test2Mutated")

// What a table's trigger column may hold: an event's name, one of the words above, or
// nothing.
bool isTriggerWord(std::string_view word);

}  // namespace glorp
