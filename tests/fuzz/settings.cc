// settings.bin and its backup: the pure reading of one file, and the store's start and
// save with both files on disk.
#include <algorithm>
#include <fstream>
#include <string>

#include "fuzz_game.h"
#include "fuzz_target.h"
#include "persistence/playerprefs.h"
#include "platform/storage.h"

using namespace glorp;
using namespace glorp::fuzz;

namespace {

void put(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

GLORP_FUZZ_TARGET(settings) {
  const std::string_view in = asText(data, size);
  // What reads, writes back as text that reads the same.
  if (auto m = playerprefs_decode_file(in)) {
    auto again = playerprefs_decode_file(playerprefs_serialise(*m));
    GLORP_FUZZ_CHECK(again.has_value());
    GLORP_FUZZ_CHECK(*again == *m);
  }

  // Both files at once: the first two bytes say where the main file ends.
  FuzzGame& g = fuzzGame();
  const std::size_t cut = size < 2 ? 0 : std::min<std::size_t>(size - 2, data[0] | (data[1] << 8));
  const std::string_view mainBytes = size < 2 ? in : in.substr(2, cut);
  const std::string_view backupBytes = size < 2 ? std::string_view() : in.substr(2 + cut);
  Storage& st = g.world().storage();
  for (const char* kept : {".damaged", ".damaged2", ".damaged3", ".damaged4", ".damaged5", ".damaged6",
                           ".damaged7", ".damaged8", ".damaged9"})
    for (const char* f : {kPrefsFile, kPrefsBackup}) st.remove(std::string(f) + kept);
  put(g.file(kPrefsFile), mainBytes);
  put(g.file(kPrefsBackup), backupBytes);
  const auto mainMap = playerprefs_decode_file(mainBytes);
  const auto backupMap = playerprefs_decode_file(backupBytes);

  playerprefs_system_init();
  // The store is the main file when it reads, else the backup, else empty.
  const PrefsMap want = mainMap ? *mainMap : backupMap ? *backupMap : PrefsMap{};
  GLORP_FUZZ_CHECK(playerprefs_size() == want.size());
  for (const auto& [k, v] : want) GLORP_FUZZ_CHECK(playerprefs_get(k) == v);

  // A restore marks nothing to write.
  GLORP_FUZZ_CHECK(!playerprefs_changes());
  // What does not read while nothing else does is kept aside as it was, never lost.
  const auto textOf = [](std::string_view b) { return b.substr(0, std::min(b.find('\0'), b.size())); };
  const bool neither = !mainMap && !backupMap;
  const bool mainAside = neither && !textOf(mainBytes).empty();
  const bool backupAside = neither && !textOf(backupBytes).empty();
  if (mainAside) GLORP_FUZZ_CHECK(st.read(std::string(kPrefsFile) + kDamagedSuffix) == std::string(mainBytes));
  if (backupAside) GLORP_FUZZ_CHECK(st.read(std::string(kPrefsBackup) + kDamagedSuffix) == std::string(backupBytes));

  playerprefs_set("fuzz.check", 1.0);
  playerprefs_save(true);
  const auto written = st.read(kPrefsFile);
  GLORP_FUZZ_CHECK(written.has_value());
  const auto back = playerprefs_decode_file(*written);
  GLORP_FUZZ_CHECK(back.has_value() && back->size() == want.size() + (want.count("fuzz.check") ? 0 : 1));
  // Only a file that read becomes the backup; otherwise the old backup stays as it was.
  const auto bak = st.read(kPrefsBackup);
  GLORP_FUZZ_CHECK(bak.has_value() != backupAside);
  if (bak) GLORP_FUZZ_CHECK(*bak == (mainMap ? mainBytes : backupBytes));

  // One more save, stopped after the change the last byte picks: the next start finds the
  // store as it was or as the save made it. (A store still holding a damaged record is
  // mended at the next start, so only a whole one is compared.)
  const std::string before = playerprefs_serialise();
  if (!playerprefs_text_passes(before)) return;
  playerprefs_set("fuzz.stop", 1.0);
  const std::string after = playerprefs_serialise();
  st.stopAfterChanges(size > 0 ? data[size - 1] % 10 : 0);
  playerprefs_save(true);
  st.stopAfterChanges(0);  // the machine is off: the start reads only
  playerprefs_system_init();
  const std::string found = playerprefs_serialise();
  st.stopAfterChanges(-1);
  GLORP_FUZZ_CHECK(found == before || found == after);
}
