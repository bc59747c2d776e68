// What the platform layer hands back from the cloud: the answer to opening the saved game
// (whose data becomes the store), the local-save flag file, and any answer as it goes to the
// log: the saved data by its length only, the player's id masked.
#include <string>

#include "fuzz_target.h"
#include "persistence/cloud_data.h"
#include "persistence/google_play_services.h"
#include "platform/data.h"
#include "persistence/playerprefs.h"

using namespace glorp;
using namespace glorp::fuzz;

GLORP_FUZZ_TARGET(cloud) {
  const std::string_view in = asText(data, size);
  if (auto open = readSavedGameOpen(in)) {
    if (!open->success) GLORP_FUZZ_CHECK(open->data.empty() && !open->lastModifiedMs);
    if (open->lastModifiedMs)
      GLORP_FUZZ_CHECK(*open->lastModifiedMs >= 0 && *open->lastModifiedMs <= kMaxSaveTimeMs);
    if (auto m = playerprefs_parse(open->data)) {
      auto again = playerprefs_parse(playerprefs_serialise(*m));
      GLORP_FUZZ_CHECK(again.has_value() && *again == *m);
    }
  }
  const std::string logged = cloudResultForLog(in);
  if (const std::optional<Json> j = parseJson(in); j && j->is_object()) {
    const std::optional<Json> out = parseJson(logged);
    GLORP_FUZZ_CHECK(out && out->is_object() && out->size() == j->size());
    if (auto d = j->find("data"); d != j->end() && d->is_string())
      GLORP_FUZZ_CHECK((*out)["data"] == std::to_string(d->get_ref<const std::string&>().size()) + " bytes");
    if (auto id = j->find("playerID"); id != j->end() && id->is_string()) {
      const std::string& was = id->get_ref<const std::string&>();
      const std::string shown = (*out)["playerID"].get<std::string>();
      GLORP_FUZZ_CHECK(shown.size() == was.size());
      const std::size_t kept = was.size() <= 4 ? 0 : 2;
      GLORP_FUZZ_CHECK(shown.find_first_not_of('*') >= was.size() - kept);
    }
  } else {
    GLORP_FUZZ_CHECK(logged.find("unreadable") == 0 || logged.find("(unreadable") == 0);
  }
  if (auto t = readLocalSaveFlag(in)) {
    GLORP_FUZZ_CHECK(*t >= 0 && *t <= kMaxSaveTimeMs);
    // The whole part of what was written.
    GLORP_FUZZ_CHECK(readLocalSaveFlag(std::to_string(*t)) == t);
  }
}
