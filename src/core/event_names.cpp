/*
 * Maps events to names through an array indexed by the enum's value, and names back through a map
 * built from it, which the slot and trigger-word lookups share.
 */
#include "core/event_names.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>

namespace glorp {

namespace {

#define GLORP_EVENT_TEXT(id) #id,
#define GLORP_EVENT_TEXT_NAMED(id, name) name,
// The enum expands the same list, so entry i names event i.
constexpr std::array<std::string_view, kGameEvents> kNames = {
    GLORP_GAME_EVENTS(GLORP_EVENT_TEXT, GLORP_EVENT_TEXT_NAMED)};
#undef GLORP_EVENT_TEXT
#undef GLORP_EVENT_TEXT_NAMED

#define GLORP_TRIGGER_WORD(word) std::string_view(word),
constexpr std::array kOtherWords = {GLORP_OTHER_TRIGGER_WORDS(GLORP_TRIGGER_WORD)};
#undef GLORP_TRIGGER_WORD

}  // namespace

std::string_view gameEventName(GameEvent e) { return kNames[static_cast<std::size_t>(e)]; }

std::optional<GameEvent> gameEventNamed(std::string_view name) {
  // Built on the first call; its keys view string literals, which outlive it.
  static const std::unordered_map<std::string_view, GameEvent> byName = [] {
    std::unordered_map<std::string_view, GameEvent> m;
    for (std::size_t i = 0; i < kNames.size(); ++i) m.emplace(kNames[i], static_cast<GameEvent>(i));
    return m;
  }();
  auto it = byName.find(name);
  if (it == byName.end()) return std::nullopt;
  return it->second;
}

std::optional<GameEvent> slotTriggerEvent(int slot, int divisor) {
  // Slot 3 with divisor 10 finds S3Trigger10; divisor 6 gives nullopt.
  return gameEventNamed("S" + std::to_string(slot) + "Trigger" + std::to_string(divisor));
}

bool isTriggerWord(std::string_view word) {
  // The optional is tested for presence, so PegPop, value 0, still counts.
  return word.empty() || gameEventNamed(word) ||
         std::find(kOtherWords.begin(), kOtherWords.end(), word) != kOtherWords.end();
}

}  // namespace glorp
