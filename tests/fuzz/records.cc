// The named records: each stored value as the loader takes it from the store.
#include <string>

#include "core/game.h"
#include "fuzz_game.h"
#include "fuzz_target.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"

using namespace glorp;
using namespace glorp::fuzz;

GLORP_FUZZ_TARGET(records) {
  FuzzGame& g = fuzzGame();
  (void)g;
  const std::vector<std::string>& ids = recordIds();
  const std::string& id = ids[size > 0 ? data[0] % ids.size() : 0];
  const std::string key = recordKey(id);
  const Json before = buildRecord(id);
  const std::string text = size > 0 ? storedText(before, data + 1, size - 1) : std::string();

  playerprefs_set(key, text);
  const std::optional<Json> v = LoadDataFromFile(key);
  const bool applied = v && applyRecord(id, *v);
  // A record that is refused changes nothing.
  if (!applied) GLORP_FUZZ_CHECK(buildRecord(id) == before);
  // What the file check lets through, the loader takes; nothing a record holds opens the
  // console.
  if (recordKeyPasses(key, Json(text))) GLORP_FUZZ_CHECK(applied);
  GLORP_FUZZ_CHECK(!game()->AllowConsole);
  // What the game writes, it reads back as it was.
  const Json now = buildRecord(id);
  GLORP_FUZZ_CHECK(applyRecord(id, now));
  GLORP_FUZZ_CHECK(buildRecord(id) == now);
  g.step(1);
}
