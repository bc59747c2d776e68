#include "console/event_command.h"

#include <charconv>
#include <cmath>

#include "core/localisation.h"
#include "perks/event_mgmt.h"

namespace glorp {

namespace {

// The whole text is one finite number, blanks around it allowed.
bool readNumber(std::string_view s, double& out) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  if (s.empty()) return false;
  const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

}  // namespace

std::string TriggerEventCommand(EventTable table, std::string_view typed) {
  double id = 0;
  if (!readNumber(typed, id)) return Text("console_event_notnumber");
  // -1 draws one of the zone; any other id must name a row, checked while it is a real.
  const bool named = id >= 1 && id <= 12 && id == std::floor(id) && eventRow(table, static_cast<int>(id));
  if (id != -1 && !named) return Text("console_event_unknown", id);
  CreateEventMGMT(table, id);
  return Text("console_event_started", id);
}

}  // namespace glorp
