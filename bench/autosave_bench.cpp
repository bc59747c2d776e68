// The autosave of a late run: seven items, 24 perks, three keys, the shop open with the
// cafe over it, endless round 300 (long goal and timeline lists). Save_AutoSave alone builds
// the record and stores it; the forced save then adds the twelve named records and writes
// the store's file (serialise, check, rotate, write). On a folder in memory (/dev/shm)
// fsync costs next to nothing, so that run is the save without it; the same on the disk
// of the working folder holds the fsync as well.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "board/launcher.h"
#include "board/restock.h"
#include "cafe/cafe.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/app.h"
#include "platform/entity.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/world.h"
#include "run/boot_layers.h"
#include "shop/offer_cells.h"
#include "shop/unique_items.h"
#include "shop/venue_open.h"

namespace glorp::bench {
namespace {

std::unique_ptr<App> bootRun(const std::filesystem::path& dir) {
  setLogToStderr(false);
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::filesystem::create_directories(dir, ec);
  BootOptions o;
  o.mode = BootOptions::Mode::Headless;
  o.room = "Roo_Main";
  o.bootFirst = true;
  o.seed = 7;
  o.draw = false;
  o.saveDir = dir.string();
  auto app = BootGame(o);
  World& w = app->world();
  RawInput raw;
  for (int i = 0;
       i < 2000 && !(w.room() == "Roo_Main" && w.exists<GlorpLauncher>() && !w.exists<FakePegPar>()); ++i)
    app->frame(raw);
  app->frames(60, raw);
  return w.room() == "Roo_Main" ? std::move(app) : nullptr;
}

// The first plain item kinds with a class of their own, one per slot.
std::vector<int> plainKinds(const ItemMGMT& im, std::size_t n) {
  std::vector<int> out;
  for (std::size_t k = 0; k < im.ItemTier.size() && out.size() < n; ++k) {
    const ClassInfo* cls = ClassInfo::byName(im.ItemObj[k]);
    if (im.ItemType[k] == 0 && im.ItemAugment[k] == "none" && cls && cls->make) out.push_back(static_cast<int>(k));
  }
  return out;
}

// Far into endless play, in a shop with the cafe open over it. False when the run would
// not take that shape.
bool lateRun(App& app) {
  RawInput raw;
  LvlMGMT* l = lvl();
  ItemMGMT* im = rt().first<ItemMGMT>();
  std::vector<double>* tl = timelineCodes();
  if (!l || !im || !tl) return false;
  CurrentRnd = 300;
  l->RoundLimit = 304;
  for (double r = 80; r <= CurrentRnd; ++r) ExtendTimeline(r);
  if (tl->size() <= 300) return false;
  (*tl)[300] = 1;
  l->RoundGoal.resize(305, -1);
  for (std::size_t r = 0; r < l->RoundGoal.size(); ++r) l->RoundGoal[r] = 1.0e6 * static_cast<double>(r);
  Money = 123;
  l->FactoryLevel = 3;
  l->ValidSlots = 7;
  for (int s = 1; s <= kItemSlots; ++s) im->SlotState[static_cast<std::size_t>(s)] = 1;
  const std::vector<int> kinds = plainKinds(*im, kItemSlots);
  if (kinds.size() < static_cast<std::size_t>(kItemSlots)) return false;
  for (int s = 1; s <= kItemSlots; ++s)
    if (!PlaceItem(*im, kinds[static_cast<std::size_t>(s - 1)], s)) return false;
  int perks = 0;
  for (int id = 1; id < kPerkRows && perks < 24; ++id)
    if (GainPerk(id, false)) ++perks;
  for (int k = 0; k < 3; ++k) RestoreUniqueItem(kUniqueSuspiciousKey);
  app.frames(5, raw);
  GiveItem(-1);
  for (int i = 0; i < 300 && !shopSequenceOpen(); ++i) app.frame(raw);
  if (!shopSequenceOpen()) return false;
  app.frames(120, raw);
  im->InCafeSeq = 1;
  rt().createAtDepth<CafeMGMT>(0, 0, im->depth() - 3);
  app.frames(60, raw);
  return perks == 24 && rt().exists<CafeMGMT>();
}

std::unique_ptr<App> lateRunIn(benchmark::State& state, const std::filesystem::path& dir) {
  std::unique_ptr<App> app = bootRun(dir);
  if (!app) {
    state.SkipWithError("the board never came up");
    return nullptr;
  }
  if (!lateRun(*app)) {
    state.SkipWithError("the late run could not be set up");
    return nullptr;
  }
  return app;
}

void BM_SaveAutoSave_LateRun(benchmark::State& state) {
  std::unique_ptr<App> app = lateRunIn(state, std::filesystem::current_path() / "glorp-bench-autosave");
  if (!app) return;
  for (auto _ : state) Save_AutoSave(true);
  state.counters["record_bytes"] = static_cast<double>(buildAutoSave(true).dump().size());
  state.SetLabel("record built from the run and stored");
}
BENCHMARK(BM_SaveAutoSave_LateRun)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);

void forcedSaveWithAutosave(benchmark::State& state, const std::filesystem::path& dir) {
  std::unique_ptr<App> app = lateRunIn(state, dir);
  if (!app) return;
  const std::vector<std::string>& ids = recordIds();
  for (auto _ : state) {
    for (const std::string& id : ids) SaveDataToFile(buildRecord(id), recordKey(id));
    Save_AutoSave(true);
    playerprefs_save(true);
  }
  if (playerprefs_changes() || playerprefs_failed_writes() != 0) state.SkipWithError("a write failed");
  state.counters["file_bytes"] = static_cast<double>(playerprefs_serialise().size() + 1);
  state.SetLabel("12 records and the autosave stored, serialised, checked, rotated, written");
}

void BM_ForcedSaveWithAutosave_NoFsync(benchmark::State& state) {
  std::error_code ec;
  if (!std::filesystem::is_directory("/dev/shm", ec)) {
    state.SkipWithError("no folder in memory (/dev/shm) on this machine");
    return;
  }
  forcedSaveWithAutosave(state, "/dev/shm/glorp-bench-late-save");
}
BENCHMARK(BM_ForcedSaveWithAutosave_NoFsync)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);

void BM_ForcedSaveWithAutosave_WithFsync(benchmark::State& state) {
  forcedSaveWithAutosave(state, std::filesystem::current_path() / "glorp-bench-late-save");
}
BENCHMARK(BM_ForcedSaveWithAutosave_WithFsync)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(1);

}  // namespace
}  // namespace glorp::bench
