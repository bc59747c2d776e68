/*
 * Looks up event names by keys made of a stem and the id, "bossevent_name1" to "bossevent_name5"
 * for the bosses.
 */
#include "console/console_event_names.h"

#include "core/localisation.h"

namespace glorp {

namespace {

std::vector<std::string> namesFrom(const char* stem, int last) {
  // One slot more than the last id, so ids index directly: 5 boss events give 6 entries.
  std::vector<std::string> names(static_cast<std::size_t>(last) + 1);
  for (int id = 1; id <= last; ++id) names[static_cast<std::size_t>(id)] = Text(std::string(stem) + std::to_string(id));
  return names;
}

}  // namespace

std::vector<std::string> consoleBossEventNames() { return namesFrom("bossevent_name", kConsoleBossEvents); }
std::vector<std::string> consoleSpecialEventNames() {
  return namesFrom("specialevent_name", kConsoleSpecialEvents);
}

}  // namespace glorp
