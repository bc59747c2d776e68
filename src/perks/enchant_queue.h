// The one enchantment queue and the trigger that feeds it: every pop of an enchanted peg
// offers its enchantment, which by its trigger type queues itself or a temporary copy.
// The queue releases one entry every 3 frames; the released enchantment fires a frame later.
#pragma once

#include <vector>

#include "items/event_log.h"
#include "platform/entity.h"

namespace glorp {

class ParEnchant;

class EnchQueue : public Entity {
  GLORP_ENTITY(EnchQueue, Entity)
 public:
  std::vector<Id> EnchQueueList;  // first in, first out; entries may name gone entities

  void onCreate() override;
  // Releases the next waiting enchantment every 3 frames.
  enum Timer : int { kRelease = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// What an event creating enchantments does first: a queue and a clock showing the kind's
// look, each unless one exists.
void StartEnchantments(int clockKind);

// Puts the kind on the peg through a bolt from (fromX, fromY), as an event's banner does:
// the bolt first, then the enchantment in its empty look.
void EnchantThroughBolt(Entity& peg, int kind, bool boss, double fromX, double fromY);

// An entry in the event log for the enchantment (queued, released or fired), when it is on.
void logEnchantment(const ParEnchant& e, EventLogEntry::Kind kind);

}  // namespace glorp
