/*
 * Turns log entries into single text lines and keeps them in one process-wide list. add() appends
 * even while the log is switched off, so callers such as GameEv test on() first. An event is
 * entered as heard and rewritten in place if its offer reached no item, which leaves the entries
 * in order of dispatch.
 */
#include "items/event_log.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "platform/world.h"

namespace glorp {

namespace {

// Whole amounts as whole numbers; the rare unrounded ones above the cut-off in full.
std::string amountText(double v) {
  // The bound keeps the cast within long long, and below it a double holds whole numbers exactly.
  // 12.0 gives "12"; 0.1 takes the long form, "0.10000000000000001". Infinity and NaN take the
  // long form too.
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return buf;
}

}  // namespace

std::string EventLogEntry::line() const {
  std::string s = std::to_string(frame) + " ";
  const std::string slotText = std::to_string(slot);
  switch (kind) {
    case Kind::Event:
      return s + "event " + name;
    case Kind::Unheard:
      return s + "event " + name + " unheard";
    case Kind::Token:
      // Frame 12, slot 3, value 1 and delay 5 read "12 token NAME slot 3 value 1 in 5"; with delay
      // -1 the line ends in "busy".
      return s + "token " + name + " slot " + slotText + " value " + std::to_string(value) +
             (delay < 0 ? " busy" : " in " + std::to_string(delay));
    case Kind::Fire:
      return s + "fire " + name + " slot " + slotText + " token " + std::to_string(value) +
             (effective ? " effective" : " spent");
    case Kind::Forced:
      return s + "forced " + name + " slot " + slotText;
    case Kind::Refused:
      return s + "refused " + name + " slot " + slotText;
    case Kind::Neighbour:
      // Here delay is no wait: it carries the number printed after "from".
      return s + "neighbour " + name + " slot " + slotText + " from " + std::to_string(delay);
    case Kind::Dropped:
      return s + "dropped " + name + " slot " + slotText + " value " + std::to_string(value);
    case Kind::PerkToken:
      return s + "perktoken " + name + " #" + slotText + (delay < 0 ? " busy" : " in " + std::to_string(delay));
    case Kind::PerkFire:
      return s + "perkfire " + name + " #" + slotText + (effective ? " effective" : " spent") + (cue ? " cue" : "");
    case Kind::PerkDropped:
      return s + "perkdropped " + name + " #" + slotText;
    case Kind::StatusToken:
      return s + "statustoken " + name + " #" + slotText + (delay < 0 ? " busy" : " in " + std::to_string(delay));
    case Kind::StatusFire:
      return s + "statusfire " + name + " #" + slotText;
    case Kind::StatusDropped:
      return s + "statusdropped " + name + " #" + slotText;
    case Kind::EnchQueued:
    case Kind::EnchReleased:
    case Kind::EnchFire: {
      const char* what = kind == Kind::EnchQueued ? "queued " : kind == Kind::EnchReleased ? "released " : "fired ";
      return s + "ench " + what + name + " cell " + slotText + (effective ? " copy" : "");
    }
    case Kind::Points:
      return s + "points " + amountText(amount) + " from " + name;
  }
  return s;
}

std::uint64_t EventLog::frameNow() { return rt().frame() + 1; }

EventLog& EventLog::get() {
  static EventLog log;
  return log;
}

void EventLog::add(EventLogEntry e) { entries_.push_back(std::move(e)); }

void EventLog::markUnheard(std::size_t index) {
  // GameEv takes the index from the list's size before it adds the entry. If the list was cleared
  // meanwhile, the index may lie past the end or on an entry of another kind, and then nothing
  // changes.
  if (index < entries_.size() && entries_[index].kind == EventLogEntry::Kind::Event)
    entries_[index].kind = EventLogEntry::Kind::Unheard;
}

}  // namespace glorp
