// Deleting all data, and what the store writes to the log.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "shell/front_fixture.h"
#include "core/game.h"
#include "shell/settings.h"
#include "support/harness.h"

namespace glorp {
namespace {

namespace fs = std::filesystem;
using test::Harness;

std::vector<std::string> filesIn(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
  return out;
}

TEST(DeleteAllData, LeavesNoFileBehind) {
  Harness h;
  test::stepToTitle(h);
  MusicGain = 0.25;
  SaveData("Audio");
  h.step(6);
  playerprefs_set(kAutoSaveKey, "[{}]");
  playerprefs_save(true);  // settings.bin and, from the first, settings.bin.bak
  std::ofstream(h.storage().path(kLocalSaveFlagFile)) << "1700000000000";
  ASSERT_TRUE(h.storage().exists(kPrefsBackup));

  ASSERT_TRUE(TitleSettings_Open());
  ASSERT_TRUE(h.stepUntil([&] { return h.count("DeleteSaveBtn") == 1; }, 5));
  Entity& del = *h.first("DeleteSaveBtn");
  h.mouse(del.x, del.y);
  h.step();
  h.press();
  h.step(DeleteSaveBtn::kHoldFrames + 2);  // the 201st held frame schedules it, the next deletes
  h.release();
  EXPECT_TRUE(filesIn(h.saveDir()).empty()) << filesIn(h.saveDir()).front();

  // The game starts again with every default, and still writes nothing of the old data.
  test::stepToTitle(h);
  h.step(2);
  EXPECT_EQ(MusicGain, 1);
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(playerprefs_size(), 0u);
  EXPECT_TRUE(filesIn(h.saveDir()).empty());
}

TEST(QuietLog, OneLinePerWriteAndNoDebugLines) {
  clearRecentLog();
  Harness h;
  test::stepToTitle(h);
  // A burst of requests is one write, and one line.
  clearRecentLog();
  for (const char* id : {"Audio", "Advanced", "Advanced2", "Bindings"}) SaveData(id);
  h.step(8);
  ASSERT_EQ(recentLog().size(), 1u);
  EXPECT_EQ(recentLog()[0], "Saved settings to " + h.storage().path(kPrefsFile));

  // The settings page and a run's autosave say nothing of their own.
  clearRecentLog();
  ASSERT_TRUE(TitleSettings_Open());
  h.step(5);
  Save_AutoSave(true);
  h.step(8);
  for (const std::string& l : recentLog()) {
    EXPECT_EQ(l.find("SAVE!!!!"), std::string::npos) << l;
    EXPECT_EQ(l.find(": 0"), std::string::npos) << l;
  }
  EXPECT_EQ(recentLog().size(), 1u);

  // A start with a good file says where it came from, in one line.
  clearRecentLog();
  h.world().restartGame();
  h.step(2);
  ASSERT_FALSE(recentLog().empty());
  EXPECT_EQ(recentLog()[0], "Settings loaded from " + h.storage().path(kPrefsFile));
}

}  // namespace
}  // namespace glorp
