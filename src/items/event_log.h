// A record of what the event pipeline did, for tests and glorp-sim: every dispatched game
// event with the item tokens it queued (or that nobody heard it), every item firing, forced
// token and neighbour token, each with its frame. Off until something starts it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace glorp {

struct EventLogEntry {
  // Event: a dispatched game event; Unheard: one that no held item listened to.
  // Perk*: the same for an owned perk; `name` is the event and the perk's class for a
  // PerkToken, the class otherwise, and `slot` its place in the owned list (from 1).
  enum class Kind { Event, Unheard, Token, Fire, Forced, Refused, Neighbour, Dropped, PerkToken, PerkFire, PerkDropped,
                    Points,
                    // a status: `name` is the event and the class for a StatusToken, the class
                    // otherwise, and `slot` its place in the status column (from 1)
                    StatusToken, StatusFire, StatusDropped,
                    // an enchantment (its class in `name`, its cell in `slot`, a copy when `effective`)
                    EnchQueued, EnchReleased, EnchFire };
  std::uint64_t frame = 0;  // counted from 1
  Kind kind = Kind::Event;
  std::string name;          // the event, or the item's class
  int slot = -1;             // the listener's or firing item's slot
  int value = 0;             // token value (Token, Fire, Forced, Neighbour, Dropped)
  int delay = -1;            // Token: frames until the listener's fire timer, -1 when it was busy
  bool effective = false;    // Fire: the firing had its effect and was counted
  bool cue = false;          // PerkFire: the fire cue played
  double amount = 0;         // Points: what the addition put on the shot's score, `name` its source's class
  std::string line() const;  // "FRAME KIND ..." as glorp-sim writes it
};

class EventLog {
 public:
  // The frame being stepped, counted from 1 (the numbering of glorp-sim's scripts).
  static std::uint64_t frameNow();
  static EventLog& get();
  void start() { on_ = true; }
  void stop() { on_ = false; }
  bool on() const { return on_; }
  void clear() { entries_.clear(); }
  void add(EventLogEntry e);
  // The event entry at that index reached no held item.
  void markUnheard(std::size_t index);
  const std::vector<EventLogEntry>& entries() const { return entries_; }

 private:
  bool on_ = false;
  std::vector<EventLogEntry> entries_;
};

}  // namespace glorp
