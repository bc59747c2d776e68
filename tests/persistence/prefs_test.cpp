/*
 * Drives the key-value store and the settings records built on it through real files and game
 * restarts. Values go into the store in memory, a save request writes them some frames later or at
 * once when forced, and a restart reads them back, from the backup if the main file is no use.
 * Records add a layer: SaveData and the loaders move game globals to and from JSON text held under
 * store keys. Since both layers act over several frames, the step counts between calls matter.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/game.h"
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

// Restarts the game from its boot room, which loads the store from the file again.
void restart(Harness& h) {
  // The harness and its save folder stay the same, so the new start finds the files written before
  // it.
  h.world().restartGame();
  h.step(3);
}

TEST(Prefs, FirstStartWithoutFilesLoadsAnEmptyStoreAndMovesOn) {
  // The log outlives a harness, and the line looked for is written while the harness is
  // constructed, so old lines must go first.
  clearRecentLog();
  Harness h;
  // Calmly: no file yet is no error.
  EXPECT_TRUE(logged("No saved settings yet in " + h.saveDir() + " - starting with the defaults"));
  // The pattern "rror" catches both "Error" and "error".
  for (const std::string& l : recentLog()) EXPECT_EQ(l.find("rror"), std::string::npos) << l;
  EXPECT_EQ(playerprefs_size(), 0u);
  h.step(2);
  EXPECT_EQ(h.room(), "Roo_ZRK");
  EXPECT_EQ(h.field("playerprefs", "isLoaded"), 1);
}

TEST(Prefs, ValuesSurviveARestartAndTheBackupHoldsThePreviousWrite) {
  Harness h;
  h.step(2);
  playerprefs_set("count", 12.5);
  playerprefs_set("name", "glorp");
  playerprefs_save(true);
  EXPECT_TRUE(h.storage().exists(kPrefsFile));
  // The first write has no earlier main file to keep, so a backup appears only with the second.
  EXPECT_FALSE(h.storage().exists(kPrefsBackup));
  const std::string first = *h.storage().read(kPrefsFile);
  EXPECT_EQ(first.back(), '\0');

  playerprefs_set("count", 13);
  playerprefs_save(true);
  EXPECT_EQ(*h.storage().read(kPrefsBackup), first);

  restart(h);
  EXPECT_EQ(playerprefs_get("count", 0), 13);
  EXPECT_EQ(playerprefs_get("name", ""), "glorp");
  EXPECT_FALSE(playerprefs_get("missing").has_value());
  EXPECT_EQ(playerprefs_get("missing", -7), -7);
}

TEST(Prefs, DamagedOrEmptyFileFallsBackOnTheBackup) {
  // An empty file, JSON cut off in the middle, and valid JSON that is an array where a map is
  // needed.
  for (const std::string& damage : {std::string(), std::string("{\"count\":"), std::string("[1,2]")}) {
    Harness h;
    h.step(2);
    playerprefs_set("count", 1);
    playerprefs_save(true);
    playerprefs_set("count", 2);
    playerprefs_save(true);  // the backup now holds count 1
    // Writing through the storage goes around the store's own save, so the backup keeps count 1.
    ASSERT_TRUE(h.storage().writeAtomic(kPrefsFile, damage));
    restart(h);
    EXPECT_EQ(playerprefs_get("count", 0), 1) << "damage: " << damage;
  }
}

// Each request restarts the wait. The last request is one frame old when the loop ends, three
// after the next two steps and four after the final one, when the file appears. Counted from the
// first request, the write would have come before the first check.
TEST(Prefs, RequestsAreWrittenFourFramesAfterTheLastOne) {
  Harness h;
  h.step(2);
  for (int i = 0; i < 3; ++i) {
    playerprefs_set("k", i);
    playerprefs_save();
    h.step(1);
  }
  EXPECT_FALSE(h.storage().exists(kPrefsFile));
  h.step(2);
  EXPECT_FALSE(h.storage().exists(kPrefsFile));
  h.step(1);
  EXPECT_TRUE(h.storage().exists(kPrefsFile));

  // Nothing pending: a forced save touches no file.
  ASSERT_TRUE(h.storage().remove(kPrefsFile));
  // With the file removed beforehand, a write here would show as the file coming back.
  playerprefs_save(true);
  EXPECT_FALSE(h.storage().exists(kPrefsFile));
  // Deleting an absent key still counts as a change.
  playerprefs_delete("never-there");
  playerprefs_save(true);
  EXPECT_TRUE(h.storage().exists(kPrefsFile));
}

TEST(Records, SettingsRecordsRoundTripThroughARestart) {
  Harness h;
  h.step(3);
  GAME* g = game();
  MusicGain = 0.25;
  SFXGain = 0.75;
  ParticleLvl = 0.5;
  ItemSfx = 0;
  Stars = 1234;
  g->KBind_PauseGame = 80;
  g->U_SV[12] = 1;
  // Far past any 64-bit integer, so the score must be kept as a double all the way.
  g->ChallengeHS[11] = 9.5e40;
  g->U_Cosmo_GlorpSkin[0] = 0;  // the default skin is saved as owned anyway
  GlorpCosmetic = "gold";
  for (const char* id : {"Audio", "Advanced2", "Progression2", "Bindings", "Progression", "Progression3"})
    SaveData(id);
  // One frame for the savers and four for the store's wait make five; the sixth is spare.
  h.step(6);  // savers act, then the store writes
  restart(h);
  h.step(2);  // the loaders act one frame after the splash asks

  // Fetched again, as the pointer from before the restart may no longer be the current game
  // object.
  g = game();
  EXPECT_EQ(MusicGain, 0.25);
  EXPECT_EQ(SFXGain, 0.75);
  EXPECT_EQ(h.app().audio().groupGain(AudioGroup::Music), 0.25);
  EXPECT_EQ(ParticleLvl, 0.5);
  EXPECT_EQ(ItemSfx, 0);
  EXPECT_EQ(Stars, 1234);
  EXPECT_EQ(g->KBind_PauseGame, 80);
  EXPECT_EQ(g->U_SV[12], 1);
  EXPECT_EQ(g->ChallengeHS[11], 9.5e40);
  EXPECT_EQ(g->U_Cosmo_GlorpSkin[0], 1);
  EXPECT_EQ(GlorpCosmetic, "gold");
}

// The console key is the one binding a record may lack: applying still succeeds, the current key
// 77 stays, and the next record built includes it.
TEST(Records, BindingsWithoutConsoleKeyKeepTheConsoleBinding) {
  Harness h;
  h.step(3);
  GAME* g = game();
  g->KBind_ToggleConsole = 77;
  const Json rec = Json::array({{{"SaveBAim", 3},
                                 {"SaveBLaunch", 4},
                                 {"SaveBPauseGame", 19},
                                 {"SaveBFullscreen", 70},
                                 {"SaveBSellItem", 5}}});
  ASSERT_TRUE(applyRecord("Bindings", rec));
  EXPECT_EQ(g->KBind_Aim, 3);
  EXPECT_EQ(g->KBind_PauseGame, 19);
  EXPECT_EQ(g->KBind_ToggleConsole, 77);
  EXPECT_EQ(buildRecord("Bindings")[0]["SaveBConsole"], 77);
}

// Applying is all or nothing. In the second case the music value 0.5 is fine, but the effects
// value -0.25 is not, so MusicGain must stay 1 as well.
TEST(Records, ARecordOutOfRangeIsIgnoredWhole) {
  Harness h;
  h.step(3);
  struct Case {
    const char* id;
    Json stored;
  } bad[] = {
      {"Audio", Json::array({{{"SaveMusicAudio", 1.5}, {"SaveSfxAudio", 0.5}}})},
      {"Audio", Json::array({{{"SaveMusicAudio", 0.5}, {"SaveSfxAudio", -0.25}}})},
      {"Advanced2", Json::array({{{"SaveRepetSfx", 1}, {"SaveParticleLvl", 2}}})},
      {"Localization", Json::array({{{"SaveLocalization", 7}}})},
      {"Localization", Json::array({{{"SaveLocalization", 1.5}}})},
      {"Bindings2", Json::array({{{"SaveBPressButton", 300}, {"SaveBQuickRestart", 82}}})},
      {"Bindings2", Json::array({{{"SaveBPressButton", -1}, {"SaveBQuickRestart", 82}}})},
      {"Advanced", Json::array({{{"SaveBGAnim", 2}}})},
      {"Advanced", Json::array({{{"SaveBGAnim", "on"}}})},
      {"Progression2", Json::array({{{"SaveStars", -5}}})},
      {"Progression2", Json::array({{{"SaveStar", 5}}})},  // member missing
      {"Progression2", Json::object({{"SaveStars", 5}})},  // not an array
      {"Progression2", Json::array({5})},
  };
  for (const Case& c : bad) {
    // Start values differ from the stored ones under test, so a member that slipped through would
    // show.
    MusicGain = 1;
    SFXGain = 1;
    ParticleLvl = 1;
    LocalNumber = 0;
    BGAnim = 1;
    Stars = 0;
    game()->KBind_PressButton = 1;
    EXPECT_FALSE(applyRecord(c.id, c.stored)) << c.id << " " << c.stored.dump();
    EXPECT_EQ(MusicGain, 1);
    EXPECT_EQ(SFXGain, 1);
    EXPECT_EQ(ParticleLvl, 1);
    EXPECT_EQ(LocalNumber, 0);
    EXPECT_EQ(BGAnim, 1);
    EXPECT_EQ(Stars, 0);
    EXPECT_EQ(game()->KBind_PressButton, 1);
  }
  // In range, and flags stored as truth values, apply; of two objects the first stands.
  EXPECT_TRUE(applyRecord("Advanced", Json::array({{{"SaveBGAnim", false}}})));
  EXPECT_EQ(BGAnim, 0);
  EXPECT_TRUE(applyRecord("Progression2", Json::array({{{"SaveStars", 8}}, {{"SaveStars", 9}}})));
  EXPECT_EQ(Stars, 8);
}

TEST(Records, UnreadableStoredTextLeavesTheDefaults) {
  Harness h;
  h.step(3);
  // The store file itself is whole here; only the text inside two values is bad. 1e999 exceeds the
  // largest double, about 1.8e308. This is the first write, so no backup can supply better
  // records.
  playerprefs_set("GLORP_Audio_F.save", "not json");
  playerprefs_set("GLORP_Progression2_F.save", "[{\"SaveStars\": 1e999}]");
  playerprefs_save(true);
  restart(h);
  h.step(2);
  EXPECT_EQ(MusicGain, 1);
  EXPECT_EQ(Stars, 0);
  EXPECT_EQ(h.room(), "Roo_ZRK");
}

TEST(Records, SavedLanguageReplacesEnglishAfterTheSplashStarts) {
  Harness h;
  h.step(3);
  LocalNumber = 2;
  SaveData("Localization");
  // Long enough for the saver to act and the store to write, so the language is on disk before the
  // restart.
  h.step(6);
  restart(h);
  // The splash starts in English; the loader puts the saved language back a frame later.
  EXPECT_EQ(h.room(), "Roo_ZRK");
  h.step(2);
  EXPECT_EQ(LocalNumber, 2);
}

}  // namespace
}  // namespace glorp
