// What the platform layer hands back from the cloud: the answer to opening the saved game
// (whose data becomes the store) and the local-save flag file.
#include <string>

#include "fuzz_target.h"
#include "persistence/cloud_data.h"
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
  if (auto t = readLocalSaveFlag(in)) {
    GLORP_FUZZ_CHECK(*t >= 0 && *t <= kMaxSaveTimeMs);
    // The whole part of what was written.
    GLORP_FUZZ_CHECK(readLocalSaveFlag(std::to_string(*t)) == t);
  }
}
