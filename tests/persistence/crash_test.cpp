// A machine that stops in the middle of a save: whatever change to the save area was the
// last one made, the next start finds the store as it was before the save or as the save
// left it, never a mix and never less.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/game.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/storage.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

// A store the way the game fills it: records under their keys and the run's record.
void fillStore(double stars, double music) {
  Stars = stars;
  MusicGain = music;
  for (const char* id : {"Progression2", "Audio", "Highscore"})
    playerprefs_set(recordKey(id), buildRecord(id).dump());
  // A whole run record, or the file holding it keeps no backup; out of a run the goals
  // are none, so one is given.
  Json run = buildAutoSave(true);
  run[0]["A_Money"] = stars;
  run[0]["A_GoalHistory"] = "-1,100";
  EXPECT_TRUE(autosaveUsable(run));
  playerprefs_set(kAutoSaveKey, run.dump());
}

void restartFromFiles(Harness& h) {
  h.world().restartGame();
  h.step(3);
}

struct Scenario {
  const char* name;
  std::function<void(Harness&)> before;  // the files and the store as the save finds them
  std::function<void()> save;            // the save that is stopped part-way
};

TEST(CrashDuringSave, EveryStopLeavesTheOldStoreOrTheNew) {
  const Scenario scenarios[] = {
      {"the first save", [](Harness&) {},
       [] {
         fillStore(5, 0.5);
         playerprefs_save(true);
       }},
      {"the second save",
       [](Harness&) {
         fillStore(5, 0.5);
         playerprefs_save(true);
       },
       [] {
         fillStore(6, 0.25);
         playerprefs_save(true);
       }},
      {"a save over an existing backup",
       [](Harness&) {
         fillStore(5, 0.5);
         playerprefs_save(true);
         fillStore(6, 0.25);
         playerprefs_save(true);
       },
       [] {
         fillStore(7, 0.75);
         playerprefs_set("extra", "kept");
         playerprefs_save(true);
       }},
      {"a save after a damaged main file",
       [](Harness& h) {
         fillStore(5, 0.5);
         playerprefs_save(true);
         fillStore(6, 0.25);
         playerprefs_save(true);
         std::ofstream(h.storage().path(kPrefsFile), std::ios::binary | std::ios::trunc) << "{\"GLORP_Sc";
         restartFromFiles(h);  // the store comes from the backup
         const std::optional<Json> stars = LoadDataFromFile(recordKey("Progression2"));
         ASSERT_TRUE(stars && stars->size() == 1);
         ASSERT_EQ((*stars)[0]["SaveStars"], 5);  // the first write, kept as the backup
       },
       [] {
         fillStore(8, 1);
         playerprefs_save(true);
       }},
      {"a delete-all",
       [](Harness&) {
         fillStore(5, 0.5);
         playerprefs_set("Playtest_Audio_F.save", "1");
         playerprefs_save(true);
         fillStore(6, 0.25);
         playerprefs_save(true);
       },
       [] { DeleteSaveFile(false); }},
      {"a delete-all that leaves nothing",
       [](Harness&) {
         fillStore(5, 0.5);
         playerprefs_save(true);
         fillStore(6, 0.25);
         playerprefs_save(true);
       },
       [] { DeleteSaveFile(false); }},
  };

  for (const Scenario& sc : scenarios) {
    bool finished = false;
    for (int k = 0; !finished && k < 40; ++k) {
      SCOPED_TRACE(std::string(sc.name) + ", stopped after change " + std::to_string(k));
      Harness h;
      h.step(2);
      sc.before(h);
      if (HasFatalFailure()) return;
      const std::string oldStore = playerprefs_serialise();
      h.storage().stopAfterChanges(k);
      sc.save();
      const std::string newStore = playerprefs_serialise();
      ASSERT_NE(oldStore, newStore);
      finished = !h.storage().stopped();
      // The machine is off: nothing more reaches the disk while the game starts again.
      h.storage().stopAfterChanges(finished ? -1 : 0);
      restartFromFiles(h);
      const std::string found = playerprefs_serialise();
      EXPECT_TRUE(found == oldStore || found == newStore) << "found " << found;
      if (finished) { EXPECT_EQ(found, newStore); }

      // The files it was left with take the next save as well as any.
      h.storage().stopAfterChanges(-1);
      playerprefs_set("after", 1.0);
      playerprefs_save(true);
      const std::string next = playerprefs_serialise();
      restartFromFiles(h);
      EXPECT_EQ(playerprefs_serialise(), next);
      EXPECT_FALSE(h.storage().exists(std::string(kPrefsFile) + kDamagedSuffix));
    }
    EXPECT_TRUE(finished) << sc.name << " never finished";
  }
}

}  // namespace
}  // namespace glorp
