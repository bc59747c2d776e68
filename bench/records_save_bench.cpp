// The forced save of the twelve named records as the game makes it: each record built from
// its homes and stored as its JSON text, then the whole store serialised, both files read
// back and checked for the backup rotation, the old file moved aside and the new one
// written. On a folder in memory (/dev/shm) fsync costs next to nothing, so that run is
// the save without it; the same on the disk holds the fsync as well.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/game.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/app.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"
#include "run/boot_layers.h"

namespace glorp::bench {
namespace {

std::unique_ptr<App> bootToTitle(const std::filesystem::path& dir) {
  setLogToStderr(false);  // a line per write would be most of what is timed
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  BootOptions o;
  o.mode = BootOptions::Mode::Headless;
  o.seed = 7;
  o.draw = false;
  o.saveDir = dir.string();
  auto app = BootGame(o);
  RawInput raw;
  for (int i = 0; i < 600 && app->world().room() != "Roo_TitleMenu"; ++i) app->frame(raw);
  return app;
}

// A player far into the game: every family holds values, scores are large.
void progressedPlayer() {
  GAME* g = game();
  for (std::size_t i = 0; i < g->SV_HS.size(); ++i) g->SV_HS[i] = 1.234567e12 * static_cast<double>(i + 1);
  for (auto* v : {&g->U_SV, &g->BeatChallenge, &g->U_Cosmo_GlorpSkin, &g->U_Cosmo_ItemSkin, &g->ItemSkin_Toggle})
    for (double& x : *v) x = 1;
  for (auto* v : {&g->ChallengeHS, &g->ChWins, &g->SvWins})
    for (std::size_t i = 0; i < v->size(); ++i) (*v)[i] = 37.0 * static_cast<double>(i + 3);
  Stars = 98765;
  MusicGain = 0.75;
  GlorpCosmetic = "default";
}

void recordsForcedSave(benchmark::State& state, const std::filesystem::path& dir) {
  std::unique_ptr<App> app = bootToTitle(dir);
  if (!app || app->world().room() != "Roo_TitleMenu") {
    state.SkipWithError("the title never came up");
    return;
  }
  progressedPlayer();
  const std::vector<std::string>& ids = recordIds();
  for (auto _ : state) {
    for (const std::string& id : ids) SaveDataToFile(buildRecord(id), recordKey(id));
    playerprefs_save(true);
  }
  if (playerprefs_changes() || playerprefs_failed_writes() != 0) state.SkipWithError("a write failed");
  state.counters["file_bytes"] = static_cast<double>(playerprefs_serialise().size() + 1);
  state.SetLabel("12 records built, stored, serialised, checked, rotated, written");
}

void BM_RecordsForcedSave_NoFsync(benchmark::State& state) {
  std::error_code ec;
  if (!std::filesystem::is_directory("/dev/shm", ec)) {
    state.SkipWithError("no folder in memory (/dev/shm) on this machine");
    return;
  }
  recordsForcedSave(state, "/dev/shm/glorp-bench-records");
}
BENCHMARK(BM_RecordsForcedSave_NoFsync)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);

void BM_RecordsForcedSave_WithFsync(benchmark::State& state) {
  recordsForcedSave(state, std::filesystem::temp_directory_path() / "glorp-bench-records");
}
BENCHMARK(BM_RecordsForcedSave_WithFsync)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);

}  // namespace
}  // namespace glorp::bench
