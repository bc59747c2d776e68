// The preference store's routines beyond get and set: arrays and their keys, quitting and
// restarting on a save, the room and game ends, the flag file's time, and the games-service
// side (waiting at boot, the open, the commit and the choice) through a scripted holder.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

bool logged(const std::string& line) {
  const auto& l = recentLog();
  return std::find(l.begin(), l.end(), line) != l.end();
}

TEST(PrefsStore, ArraysKeepTheirKeySchemeAndReadBack) {
  Harness h;
  h.step(2);
  playerprefs_set_array("wins", {Json(1.0), Json(2.0)});
  // Written again over itself: the hole takes away the element that stood there.
  playerprefs_set_array("wins", {Json(3.0), std::nullopt, Json("x")});
  EXPECT_EQ(playerprefs_get("wins_array_length"), Json(3.0));
  EXPECT_EQ(playerprefs_get("wins_array_0"), Json(3.0));
  EXPECT_FALSE(playerprefs_has("wins_array_1"));
  EXPECT_EQ(playerprefs_get("wins_array_2"), Json("x"));

  playerprefs_set_array2d("grid", {{Json(1.0), Json(2.0)}, {}, {Json("z")}});
  const std::pair<const char*, Json> keys[] = {
      {"grid_array2d_length", 3.0},   {"grid_array2d_0_length", 2.0}, {"grid_array2d_0_0", 1.0},
      {"grid_array2d_0_1", 2.0},      {"grid_array2d_1_length", 0.0}, {"grid_array2d_2_length", 1.0},
      {"grid_array2d_2_0", "z"},
  };
  for (const auto& [k, v] : keys) EXPECT_EQ(playerprefs_get(k), v) << k;

  // Through a write and a new start.
  playerprefs_save(true);
  h.world().restartGame();
  h.step(2);
  const auto w = playerprefs_get_array("wins");
  ASSERT_TRUE(w);
  ASSERT_EQ(w->size(), 3u);
  EXPECT_EQ((*w)[0], Json(3.0));
  EXPECT_FALSE((*w)[1].has_value());
  EXPECT_EQ((*w)[2], Json("x"));
  const auto g = playerprefs_get_array2d("grid");
  ASSERT_TRUE(g);
  ASSERT_EQ(g->size(), 3u);
  EXPECT_EQ((*g)[0].size(), 2u);
  EXPECT_EQ((*g)[0][1], Json(2.0));
  EXPECT_TRUE((*g)[1].empty());
  EXPECT_EQ((*g)[2][0], Json("z"));
  // A row that lost its length key reads as empty.
  playerprefs_delete("grid_array2d_2_length");
  EXPECT_TRUE(playerprefs_get_array2d("grid").value_or(std::vector<PrefArray>{}).at(2).empty());

  // Without its length key an array is the default; a length that is no count is as none.
  const PrefArray fallback{Json(9.0)};
  EXPECT_FALSE(playerprefs_get_array("absent").has_value());
  EXPECT_EQ(playerprefs_get_array("absent", fallback), fallback);
  playerprefs_set("edge_array_length", kPrefsMaxArray);
  EXPECT_EQ(playerprefs_get_array("edge", fallback).value_or(fallback).size(),
            static_cast<std::size_t>(kPrefsMaxArray));
  for (const Json& bad : {Json(-1.0), Json(2.5), Json(kPrefsMaxArray + 1), Json(1e9), Json("3")}) {
    playerprefs_set("bad_array_length", bad);
    EXPECT_EQ(playerprefs_get_array("bad", fallback), fallback) << bad.dump();
  }
}

TEST(PrefsStore, DeletingByPrefixRemovesOnlyThoseKeys) {
  Harness h;
  h.step(2);
  playerprefs_set("GLORP_a", 1.0);
  playerprefs_set("GLORP_b", 2.0);
  playerprefs_set("GLORQ", 3.0);
  playerprefs_set("MY_GLORP_c", 4.0);  // the prefix further in
  playerprefs_save(true);
  clearRecentLog();
  playerprefs_delete_all_with_prefix("GLORP_");
  EXPECT_FALSE(playerprefs_has("GLORP_a"));
  EXPECT_FALSE(playerprefs_has("GLORP_b"));
  EXPECT_TRUE(playerprefs_has("GLORQ"));
  EXPECT_TRUE(playerprefs_has("MY_GLORP_c"));
  EXPECT_TRUE(logged("Deleting GLORP_a"));
  EXPECT_TRUE(playerprefs_changes());
}

TEST(PrefsStore, QuittingAndRestartingOnASave) {
  {
    // Nothing pending: the game ends at once, writing nothing.
    Harness h;
    h.step(2);
    playerprefs_saveAndQuit();
    EXPECT_TRUE(h.world().endRequested());
    EXPECT_FALSE(h.storage().exists(kPrefsFile));
  }
  {
    // Pending changes are written first, four frames on, and then the game ends.
    Harness h;
    h.step(2);
    playerprefs_set("k", 1.0);
    playerprefs_saveAndQuit();
    EXPECT_FALSE(h.world().endRequested());
    h.step(3);
    EXPECT_FALSE(h.storage().exists(kPrefsFile));
    h.step(1);
    EXPECT_TRUE(h.storage().exists(kPrefsFile));
    EXPECT_TRUE(h.world().endRequested());
  }
  {
    Harness h;
    h.step(3);
    ASSERT_EQ(h.room(), "Roo_ZRK");
    playerprefs_set("k", 2.0);
    playerprefs_saveAndRestart();
    EXPECT_TRUE(h.storage().exists(kPrefsFile));
    h.step(1);
    EXPECT_EQ(h.room(), "Roo_PreInit");
    h.step(2);
    EXPECT_EQ(playerprefs_get("k"), Json(2.0));
  }
}

TEST(PrefsStore, ASaveAskedForAtARoomsEndIsWrittenInTheNextAndTheGameEndWritesAtOnce) {
  Harness h;
  h.step(3);
  playerprefs_set("k", 1.0);
  playerprefs_save();
  h.step(2);
  rt().gotoRoom("Roo_TitleMenu");
  h.step(1);
  ASSERT_EQ(h.room(), "Roo_TitleMenu");
  EXPECT_FALSE(h.storage().exists(kPrefsFile));
  h.step(4);
  EXPECT_TRUE(h.storage().exists(kPrefsFile));

  playerprefs_set("k", 2.0);
  playerprefs_save();
  h.world().gameEnd();
  EXPECT_FALSE(playerprefs_changes());
  EXPECT_EQ(playerprefs_decode_file(*h.storage().read(kPrefsFile))->at("k"), Json(2.0));
}

TEST(PrefsStore, TimesAsTheFlagFileAndTheLogsWriteThem) {
  struct Case {
    DateTime t;
    double ms;
    const char* text;
  };
  const Case cases[] = {
      {{1970, 1, 1, 0, 0, 0}, 0, "01/01/1970 00:00:00"},
      {{2000, 2, 29, 23, 59, 59}, 951868799000.0, "29/02/2000 23:59:59"},
      {{2026, 12, 28, 21, 5, 7}, 1798491907000.0, "28/12/2026 21:05:07"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(datetime_to_unix_timestamp(c.t), c.ms) << c.text;
    EXPECT_EQ(format_timestamp(c.ms), c.text);         // milliseconds
    EXPECT_EQ(format_timestamp(c.ms / 1000), c.text);  // or seconds
    const DateTime back = utcFromUnixMillis(static_cast<std::int64_t>(c.ms));
    EXPECT_EQ(datetime_to_unix_timestamp(back), c.ms) << c.text;
  }
  // A moment before 1970 belongs to the second before it.
  EXPECT_EQ(datetime_to_unix_timestamp(utcFromUnixMillis(-1)), -1000);
  EXPECT_EQ(get_as_two_decimals(7), "07");
  EXPECT_EQ(get_as_two_decimals(10), "10");
}

// A holder of the cloud saved game that does what the test tells it.
struct ScriptedCloud : PrefsCloud {
  bool signedInNow = false;
  std::vector<std::string> opened;
  std::vector<std::string> commits;
  std::string choice;  // what chooseLocalOrCloud answers; "" keeps the local text
  std::string localSeen;

  bool signedIn() override { return signedInNow; }
  void openSavedGame(std::string_view name) override { opened.emplace_back(name); }
  void commitSavedGame(std::string_view name, std::string_view text, std::string_view description) override {
    EXPECT_EQ(name, kPrefsFile);
    EXPECT_EQ(description, "Save");
    commits.emplace_back(text);
  }
  std::string chooseLocalOrCloud(std::string_view local) override {
    localSeen = std::string(local);
    return choice.empty() ? localSeen : choice;
  }
};

struct CloudInstalled {
  ScriptedCloud cloud;
  CloudInstalled() { playerprefs_set_cloud(&cloud); }
  ~CloudInstalled() { playerprefs_clear_cloud(&cloud); }
};

TEST(PrefsCloudSide, AnOldHolderGoingLeavesTheNewOnesSideInPlace) {
  ScriptedCloud oldOne, newOne;
  playerprefs_set_cloud(&oldOne);
  playerprefs_set_cloud(&newOne);
  playerprefs_clear_cloud(&oldOne);
  EXPECT_EQ(playerprefs_cloud(), &newOne);
  playerprefs_clear_cloud(&newOne);
  EXPECT_EQ(playerprefs_cloud(), nullptr);
}

TEST(PrefsCloudSide, TheBootWaitsForTheSignInThenOpensTheSavedGame) {
  CloudInstalled c;
  clearRecentLog();
  Harness h;
  h.step(5);
  EXPECT_EQ(h.room(), "Roo_PreInit");  // nothing is loaded before the holder knows
  EXPECT_EQ(h.field("playerprefs", "isLoaded"), 0);
  EXPECT_TRUE(logged("Not authenticated yet, waiting for authentication first before trying to load"));
  EXPECT_TRUE(c.cloud.opened.empty());

  // Signed in: the holder starts the store again, which asks for the saved game.
  c.cloud.signedInNow = true;
  playerprefs_system_init();
  ASSERT_EQ(c.cloud.opened, std::vector<std::string>{kPrefsFile});
  h.step(3);
  EXPECT_EQ(h.room(), "Roo_PreInit");

  // The open's answer: the cloud text fills the store, and the boot moves on once.
  PrefsMap cloudStore{{"from", "cloud"}};
  playerprefs_loadDataFromString(playerprefs_serialise(cloudStore));
  EXPECT_EQ(h.field("playerprefs", "isLoaded"), 1);
  EXPECT_FALSE(playerprefs_changes());
  EXPECT_EQ(playerprefs_get("from"), Json("cloud"));
  EXPECT_FALSE(h.storage().exists(kPrefsFile));  // written only with the next change

  // A forced save commits the same text the file gets.
  playerprefs_set("k", 1.0);
  playerprefs_save(true);
  ASSERT_EQ(c.cloud.commits.size(), 1u);
  std::string file = *h.storage().read(kPrefsFile);
  ASSERT_EQ(file.back(), '\0');
  file.pop_back();
  EXPECT_EQ(c.cloud.commits[0], file);
  EXPECT_FALSE(h.storage().exists(kLocalSaveFlagFile));
}

TEST(PrefsCloudSide, AFailedSignInLoadsLocallyAndEveryWriteRefreshesTheFlagFile) {
  std::string localFile;
  {
    Harness h;
    h.step(2);
    playerprefs_set("local", 1.0);
    playerprefs_save(true);
    localFile = *h.storage().read(kPrefsFile);
  }
  CloudInstalled c;
  Harness h;
  h.step(1);
  ASSERT_EQ(h.room(), "Roo_PreInit");
  // The same folder as a second start would find it.
  ASSERT_TRUE(h.storage().writeAtomic(kPrefsFile, localFile));
  h.world().clock().setFixedTime(1798491907123);
  clearRecentLog();
  h.setField("playerprefs", "mobileCloudSaveInitFailed", 1);
  playerprefs_system_init();
  EXPECT_TRUE(logged("Loading locally from " + h.saveDir()));
  EXPECT_EQ(playerprefs_get("local"), Json(1.0));
  // Only a write stamps the flag file: the start merely read the local copy.
  EXPECT_FALSE(h.storage().exists(kLocalSaveFlagFile));
  h.step(2);
  EXPECT_EQ(h.room(), "Roo_ZRK");

  h.world().clock().setFixedTime(1798491998500);  // the pinned clock runs on a few frames from here
  playerprefs_set("k", 2.0);
  playerprefs_save(true);
  EXPECT_TRUE(c.cloud.commits.empty());
  EXPECT_EQ(h.storage().read(kLocalSaveFlagFile), "1798491999000");
}

TEST(PrefsCloudSide, TheChoiceIsCommittedAndWrittenAndABadOneKeepsTheLocalData) {
  struct Case {
    const char* name;
    std::string choice;
    Json want;
  };
  const std::string cloudText = playerprefs_serialise(PrefsMap{{"who", "cloud"}});
  const Case cases[] = {
      {"the cloud's text wins", cloudText, "cloud"},
      {"the local text wins", "", "local"},
      {"a chosen text that does not read", "{\"who\":", "local"},
      {"a chosen text with a record out of range",
       playerprefs_serialise(PrefsMap{{"who", "cloud"}, {recordKey("Audio"), "[{\"SaveMusicAudio\":9,\"SaveSfxAudio\":1}]"}}),
       "local"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    std::string localFile;
    {
      Harness h;
      h.step(2);
      playerprefs_set("who", "local");
      playerprefs_save(true);
      localFile = *h.storage().read(kPrefsFile);
    }
    CloudInstalled c;
    c.cloud.choice = k.choice;
    Harness h;
    h.step(1);
    ASSERT_TRUE(h.storage().writeAtomic(kPrefsFile, localFile));
    playerprefs_loadSync(true);
    EXPECT_EQ(c.cloud.localSeen, playerprefs_serialise(PrefsMap{{"who", "local"}}));
    EXPECT_EQ(playerprefs_get("who"), k.want);
    // The winner goes back to the cloud and to the file at once; the old file is the backup.
    ASSERT_EQ(c.cloud.commits.size(), 1u);
    EXPECT_EQ(playerprefs_parse(c.cloud.commits[0])->at("who"), k.want);
    EXPECT_EQ(playerprefs_decode_file(*h.storage().read(kPrefsFile))->at("who"), k.want);
    EXPECT_EQ(h.storage().read(kPrefsBackup), localFile);
    EXPECT_FALSE(playerprefs_changes());
    h.step(2);
    EXPECT_EQ(h.room(), "Roo_ZRK");
  }
}

}  // namespace
}  // namespace glorp

namespace glorp {
namespace {

// A cloud text that would not pass as a file replaces nothing: the local files load instead.
TEST(PrefsCloudSide, AHandedOverTextThatFailsItsChecksLeavesTheLocalStore) {
  std::string localFile;
  {
    Harness h;
    h.step(2);
    playerprefs_set("who", "local");
    playerprefs_save(true);
    localFile = *h.storage().read(kPrefsFile);
  }
  for (const std::string& bad :
       {std::string(), std::string("{\"who\":"), std::string("[\"who\"]"),
        playerprefs_serialise(PrefsMap{{"who", "cloud"}, {recordKey("Progression2"), "[{\"SaveStars\":-3}]"}})}) {
    SCOPED_TRACE(bad);
    CloudInstalled c;
    Harness h;
    h.step(1);
    ASSERT_TRUE(h.storage().writeAtomic(kPrefsFile, localFile));
    playerprefs_loadDataFromString(bad);
    EXPECT_EQ(playerprefs_get("who"), Json("local"));
    EXPECT_EQ(h.field("playerprefs", "isLoaded"), 1);
    h.step(2);
    EXPECT_EQ(h.room(), "Roo_ZRK");
  }
}

}  // namespace
}  // namespace glorp

namespace glorp {
namespace {

// Delete-all removes the twelve records and the run, keeps any other key, and leaves no
// copy of what it removed: the backup goes too.
TEST(PrefsStore, DeleteAllRemovesItsThirteenKeysAndTheBackup) {
  Harness h;
  h.step(3);
  Stars = 4321;
  for (const std::string& id : recordIds()) playerprefs_set(recordKey(id), buildRecord(id).dump());
  // A whole run record, or the file holding it keeps no backup; out of a run the goals
  // are none, so one is given.
  Json run = buildAutoSave(true);
  run[0]["A_Money"] = 77;
  run[0]["A_GoalHistory"] = "-1,100";
  std::string why;
  ASSERT_TRUE(autosaveUsable(run, &why)) << why;
  playerprefs_set("GLORP_AutoSave_F.save", run.dump());
  playerprefs_set("Playtest_Audio_F.save", "1");
  playerprefs_save(true);
  playerprefs_set("other", 2.0);
  playerprefs_save(true);
  ASSERT_TRUE(h.storage().exists(kPrefsBackup));

  DeleteSaveFile(true);
  EXPECT_FALSE(h.storage().exists(kPrefsBackup));
  const std::string file = h.storage().read(kPrefsFile).value_or("");
  EXPECT_EQ(file.find("4321"), std::string::npos);
  EXPECT_EQ(file.find("A_Money"), std::string::npos);
  h.step(4);  // the game starts again from its boot room
  EXPECT_EQ(Stars, 0);
  for (const std::string& id : recordIds()) EXPECT_FALSE(playerprefs_has(recordKey(id))) << id;
  EXPECT_FALSE(playerprefs_has("GLORP_AutoSave_F.save"));
  EXPECT_TRUE(playerprefs_has("Playtest_Audio_F.save"));
  EXPECT_EQ(playerprefs_get("other"), Json(2.0));
  EXPECT_EQ(playerprefs_size(), 2u);
}

// Only the write of the delete-all goes without a backup: the saves after it move the file
// they replace aside again.
TEST(PrefsStore, AfterADeleteAllWithoutRestartTheBackupRotatesAgain) {
  Harness h;
  h.step(3);
  playerprefs_set("other", 1.0);
  playerprefs_save(true);
  playerprefs_set("other", 2.0);
  playerprefs_save(true);
  ASSERT_TRUE(h.storage().exists(kPrefsBackup));

  DeleteSaveFile(false);
  EXPECT_FALSE(h.storage().exists(kPrefsBackup));
  for (double v : {3.0, 4.0}) {
    SCOPED_TRACE(v);
    const std::optional<std::string> before = h.storage().read(kPrefsFile);
    ASSERT_TRUE(before);
    playerprefs_set("other", v);
    playerprefs_save(true);
    EXPECT_EQ(h.storage().read(kPrefsBackup), before);
  }
}

}  // namespace
}  // namespace glorp
