// The store's start through the games service: the sign-in, the open of the saved game, the
// choice between its text and the local file, and the commits after every forced save. The
// service keeps its saved game in a cloud folder, read here directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <sys/wait.h>

#include "core/game.h"
#include "core/seams.h"
#include "persistence/google_play_services.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/data.h"
#include "platform/log.h"
#include "platform/services.h"
#include "platform/storage.h"
#include "shell/settings.h"
#include "support/harness.h"
#include "support/title_player.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

using test::Harness;

struct Cloud {
  std::string data;
  std::int64_t modifiedMs = 0;
};

void writeCloud(const test::TempDir& dir, const Cloud& c) {
  std::ofstream(dir.file(kCloudSaveName), std::ios::binary)
      << Json{{"data", c.data}, {"lastModifiedTimestamp", c.modifiedMs}}.dump();
}

std::string readWhole(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  std::ostringstream os;
  os << f.rdbuf();
  return os.str();
}

std::optional<Cloud> readCloud(const test::TempDir& dir) {
  const std::optional<Json> j = parseJson(readWhole(dir.file(kCloudSaveName)));
  if (!j || !j->is_object()) return std::nullopt;
  return Cloud{(*j)["data"].get<std::string>(), (*j)["lastModifiedTimestamp"].get<std::int64_t>()};
}

std::string store(const std::string& who) { return Json{{"who", who}}.dump(); }

// The local file as the store writes it: its text and one zero byte.
void writeLocal(Harness& h, const std::string& text) {
  std::string bytes = text;
  bytes.push_back('\0');
  ASSERT_TRUE(h.storage().writeAtomic(kPrefsFile, bytes));
}

std::string localText(Harness& h) {
  const std::optional<std::string> b = h.storage().read(kPrefsFile);
  if (!b) return "(none)";
  return b->substr(0, b->find('\0'));
}

bool logHas(std::string_view part) {
  const auto& l = recentLog();
  return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

ServiceScript signedInTo(const test::TempDir& cloud) {
  ServiceScript s;
  s.cloudDir = cloud.path();
  s.signedIn = true;
  return s;
}

std::unique_ptr<Harness> bootWith(ServiceScript s) {
  test::HarnessOptions o;
  o.services = std::move(s);
  auto h = std::make_unique<Harness>(o);
  EXPECT_TRUE(h->stepUntilRoom("Roo_ZRK", 30)) << "the boot never left its room";
  return h;
}

// Restarts from the boot room and waits until the store has settled and the boot moved on.
void restart(Harness& h) {
  h.world().restartGame();
  ASSERT_TRUE(h.stepUntilRoom("Roo_ZRK", 30)) << "the boot never left its room";
}

std::string who() { return playerprefs_get("who", "(empty)").get<std::string>(); }

// A record out of its range: the cloud text holding it is refused as a local file would be.
const std::string kBadRecord = Json{{"who", "cloud"}, {"GLORP_Audio_F.save", "[{\"SaveMusicAudio\":1.5,\"SaveSfxAudio\":0.5}]"}}.dump();

TEST(CloudBoot, TheChoiceBetweenTheCloudAndTheLocalFile) {
  constexpr std::int64_t kCloudTime = 1'700'000'000'000;
  struct Case {
    const char* name;
    std::optional<std::string> local;  // the local file, none: missing
    std::optional<std::string> flag;   // the flag file's text, none: missing
    std::string cloud;
    const char* storeHolds;  // afterwards
    const char* localHolds;  // the local file afterwards
    const char* cloudHolds;  // the cloud's saved game afterwards
  } cases[] = {
      {"equal times: the local data wins and goes up", store("local"), std::to_string(kCloudTime), store("cloud"),
       "local", "local", "local"},
      {"the cloud a millisecond newer wins and comes down", store("local"), std::to_string(kCloudTime - 1),
       store("cloud"), "cloud", "cloud", "cloud"},
      {"no flag file: the cloud is taken, the local file left", store("local"), std::nullopt, store("cloud"), "cloud",
       "local", "cloud"},
      {"no flag file and an empty cloud: the local data goes up", store("local"), std::nullopt, "", "local", "local",
       "local"},
      {"no flag file and a cloud out of range: refused", store("local"), std::nullopt, kBadRecord, "local", "local",
       "local"},
      {"a newer cloud out of range: refused", store("local"), std::string("5"), kBadRecord, "local", "local",
       "local"},
      {"a newer cloud that does not read: refused", store("local"), std::string("5"), "{\"who\":", "local", "local",
       "local"},
      {"a flag that is no number counts as none", store("local"), std::string("soon"), store("cloud"), "cloud",
       "cloud", "cloud"},
      {"a flag file and no local data: the cloud is used", std::nullopt, std::to_string(kCloudTime + 5),
       store("cloud"), "cloud", "cloud", "cloud"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir cloud;
    auto h = bootWith(signedInTo(cloud));
    if (c.local) writeLocal(*h, *c.local);
    if (c.flag) {
      ASSERT_TRUE(h->storage().writeAtomic(kLocalSaveFlagFile, *c.flag));
    }
    writeCloud(cloud, {c.cloud, kCloudTime});
    clearRecentLog();
    restart(*h);
    h->step(3);  // the commit's answer and the reopening after it
    EXPECT_EQ(who(), c.storeHolds);
    const std::optional<PrefsMap> local = playerprefs_parse(localText(*h));
    ASSERT_TRUE(local);
    EXPECT_EQ(local->at("who"), c.localHolds);
    const std::optional<Cloud> now = readCloud(cloud);
    ASSERT_TRUE(now);
    EXPECT_EQ(playerprefs_parse(now->data).value_or(PrefsMap{})["who"], c.cloudHolds);
    // Whichever flag file there was has been read and deleted.
    EXPECT_FALSE(h->storage().exists(kLocalSaveFlagFile));
    EXPECT_TRUE(h->field("playerprefs", "isLoaded"));
  }
}

TEST(CloudBoot, TheCloudTakenAsItComesLeavesTheLocalFileUntilTheNextWrite) {
  test::TempDir cloud;
  auto h = bootWith(signedInTo(cloud));
  writeLocal(*h, store("cloud"));
  writeCloud(cloud, {store("cloud"), 1000});
  restart(*h);
  // The holder made by the restart is the store's cloud side, not the one it replaced.
  EXPECT_EQ(playerprefs_cloud(), static_cast<PrefsCloud*>(h->first<GooglePlayServices>()));
  EXPECT_FALSE(h->storage().exists(kPrefsBackup)) << "the local file was rewritten";
  EXPECT_EQ(readCloud(cloud)->modifiedMs, 1000) << "nothing was committed";
  playerprefs_set("who", "next");
  playerprefs_save(true);
  h->step(2);
  EXPECT_EQ(playerprefs_parse(readCloud(cloud)->data).value()["who"], "next");
  EXPECT_GT(readCloud(cloud)->modifiedMs, 1000);
  EXPECT_EQ(playerprefs_parse(localText(*h)).value()["who"], "next");
  // Every open after the start is ignored, whatever it brings.
  writeCloud(cloud, {store("elsewhere"), 5'000'000'000'000});
  h->world().services().games().openSavedGame(kCloudSaveName);
  h->step(3);
  EXPECT_EQ(who(), "next");
  EXPECT_FALSE(playerprefs_changes());
}

TEST(CloudBoot, AFailedSignInSavesLocallyAndKeepsTheFlagFileCurrent) {
  struct Case {
    const char* name;
    bool checkFails;
  } cases[] = {{"the sign-in fails", false}, {"the sign-in check itself fails", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir cloud;
    writeCloud(cloud, {store("cloud"), 1000});
    ServiceScript s;
    s.cloudDir = cloud.path();
    s.signedIn = false;
    s.checkFails = c.checkFails;
    clearRecentLog();
    auto h = bootWith(s);
    EXPECT_TRUE(logHas("Could not authenticate, trying to load locally"));
    EXPECT_FALSE(h->storage().exists(kLocalSaveFlagFile)) << "a start that only reads marks no local write";
    EXPECT_EQ(who(), "(empty)");  // no local file yet, and the cloud is not asked

    playerprefs_set("who", "offline");
    h->step(30);
    const std::int64_t beforeWrite = h->world().clock().unixMillisUtc();
    playerprefs_save(true);
    h->step(3);
    const std::optional<std::string> flag = h->storage().read(kLocalSaveFlagFile);
    ASSERT_TRUE(flag);
    EXPECT_GE(std::stoll(*flag), beforeWrite);
    EXPECT_EQ(readCloud(cloud)->data, store("cloud")) << "a commit was made while signed out";
    EXPECT_FALSE(logHas("GPS player id"));
  }
}

TEST(CloudBoot, AfterAFailedOpenNothingIsCommittedUntilAnOpenWorks) {
  test::TempDir cloud;
  // A saved game the service cannot read: the open fails, and the file is left as it is.
  std::ofstream(cloud.file(kCloudSaveName)) << "not a saved game";
  auto h0 = bootWith(signedInTo(cloud));
  writeLocal(*h0, store("local"));
  clearRecentLog();
  restart(*h0);
  Harness& h = *h0;
  EXPECT_TRUE(logHas("Could not open save game on GPS, trying local"));
  EXPECT_TRUE(logHas("No flag file found"));
  EXPECT_TRUE(logHas("but still using local save as cloud save was invalid"));
  EXPECT_EQ(who(), "local");
  EXPECT_EQ(h.field("GooglePlayServices", "googlePlayCloudSaveExists"), 0);
  playerprefs_set("who", "played");
  playerprefs_save(true);
  h.step(3);
  EXPECT_EQ(readWhole(cloud.file(kCloudSaveName)), "not a saved game");

  // Once the saved game reads again, the next save opens it and then commits.
  writeCloud(cloud, {store("elsewhere"), 1000});
  playerprefs_set("who", "later");
  playerprefs_save(true);
  h.step(4);
  EXPECT_EQ(playerprefs_parse(readCloud(cloud)->data).value()["who"], "later");
  EXPECT_EQ(h.field("GooglePlayServices", "commitsHeld"), 0);
  EXPECT_EQ(who(), "later") << "the late open changed the store";
}

// The commit kind follows the open at the start: a saved game that opened (an empty folder opens
// as an empty saved game) takes plain commits; after a failed open the saved game is made anew,
// at the first open that works and at every commit after it. The service's answer names the kind.
TEST(CloudBoot, CommitsArePlainOnceTheStartsOpenWorkedAndNewAfterItFailed) {
  const auto answered = [](const char* kind) { return "\"type\":\"" + std::string(kind) + "\""; };
  struct Case {
    const char* name;
    bool savedGame;    // the folder holds one at the start, else it is empty
    bool openFails;    // the service refuses the start's open, and takes the next
    const char* kind;  // of every commit after the start
    const char* notKind;
  } cases[] = {
      {"a saved game in the folder", true, false, kAsyncSavedGameCommit, kAsyncSavedGameCommitNew},
      {"an empty folder", false, false, kAsyncSavedGameCommit, kAsyncSavedGameCommitNew},
      {"the open failed", true, true, kAsyncSavedGameCommitNew, kAsyncSavedGameCommit},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir cloud;
    if (c.savedGame) writeCloud(cloud, {store("cloud"), 1000});
    ServiceScript s = signedInTo(cloud);
    s.openSucceeds = !c.openFails;
    auto h = bootWith(s);
    EXPECT_EQ(h->field("GooglePlayServices", "googlePlayCloudSaveExists"), c.openFails ? 0 : 1);
    h->world().services().script().openSucceeds = true;
    for (const char* value : {"first", "second"}) {
      SCOPED_TRACE(value);
      clearRecentLog();
      playerprefs_set("who", value);
      playerprefs_save(true);
      h->step(4);
      EXPECT_TRUE(logHas(answered(c.kind)));
      EXPECT_FALSE(logHas(answered(c.notKind)));
      ASSERT_TRUE(readCloud(cloud));
      EXPECT_EQ(playerprefs_parse(readCloud(cloud)->data).value_or(PrefsMap{})["who"], value);
    }
  }
}

// A commit that went through reopens the saved game for the next one; a refused one asks
// the service for nothing more.
TEST(CloudBoot, OnlyACommitThatWentThroughReopensTheSavedGame) {
  const std::string opened = "\"type\":\"" + std::string(kAsyncSavedGameOpen) + "\"";
  for (bool commits : {true, false}) {
    SCOPED_TRACE(commits ? "the commit goes through" : "the commit is refused");
    test::TempDir cloud;
    writeCloud(cloud, {store("cloud"), 1000});
    auto h = bootWith(signedInTo(cloud));
    h->world().services().script().commitSucceeds = commits;
    clearRecentLog();
    playerprefs_set("who", "local");
    playerprefs_save(true);
    h->step(6);
    EXPECT_TRUE(logHas("\"type\":\"" + std::string(kAsyncSavedGameCommit) + "\""));
    EXPECT_EQ(logHas(opened), commits);
  }
}

TEST(CloudBoot, TheLogShowsTheDataByItsLengthAndMasksThePlayer) {
  test::TempDir cloud;
  const std::string secret = Json{{"who", "cloud"}, {"note", "a-secret-note"}}.dump();
  writeCloud(cloud, {secret, 1000});
  ServiceScript s = signedInTo(cloud);
  s.playerId = "player-4711-abcdef";
  clearRecentLog();
  auto h = bootWith(s);
  EXPECT_EQ(who(), "cloud");
  EXPECT_TRUE(logHas("GPS ASYNC ="));
  EXPECT_TRUE(logHas(std::to_string(secret.size()) + " bytes"));
  EXPECT_TRUE(logHas("GPS player id"));
  for (const std::string& l : recentLog()) {
    EXPECT_EQ(l.find("a-secret-note"), std::string::npos) << l;
    EXPECT_EQ(l.find("player-4711"), std::string::npos) << l;
  }
  EXPECT_TRUE(logHas("GPS player id ****************ef"));

  // An id of four or fewer is masked whole: its last two would be half of it.
  for (const char* id : {"ab12", "a1"}) {
    SCOPED_TRACE(id);
    ServiceScript shortId = signedInTo(cloud);
    shortId.playerId = id;
    h.reset();  // one game at a time
    clearRecentLog();
    h = bootWith(shortId);
    EXPECT_TRUE(logHas("GPS player id " + std::string(std::string_view(id).size(), '*')));
    EXPECT_FALSE(logHas(id));
  }
}

TEST(CloudBoot, ThePlayerIdIsAskedOnlyAfterACheckThatFindsThePlayer) {
  struct Case {
    bool signedIn, signInSucceeds, asksId;
  } cases[] = {{true, false, true}, {false, true, false}};
  for (const Case& c : cases) {
    test::TempDir cloud;
    ServiceScript s;
    s.cloudDir = cloud.path();
    s.signedIn = c.signedIn;
    s.signInSucceeds = c.signInSucceeds;
    clearRecentLog();
    auto h = bootWith(s);
    h->step(3);
    EXPECT_EQ(h->field("GooglePlayServices", "isAuthenticated"), 1);
    EXPECT_EQ(logHas("GPS player id"), c.asksId) << c.signedIn;
    EXPECT_EQ(logHas("Google play services not authenticated, trying signing in"), !c.signedIn);
  }
}

// A sign-in answer that comes after the store has loaded changes nothing: the store keeps
// what the run has set since, and no saved game is opened again.
TEST(CloudBoot, ASignInAnswerAfterTheStoreLoadedIsIgnored) {
  const auto answered = [](const char* kind) { return "\"type\":\"" + std::string(kind) + "\""; };
  struct Case {
    const char* name;
    void (GamesService::*ask)();
  } cases[] = {{"a late sign-in check", &GamesService::checkSignIn},
               {"a late sign-in", &GamesService::signIn}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempDir cloud;
    writeCloud(cloud, {store("cloud"), 1000});
    ServiceScript s = signedInTo(cloud);
    s.signInSucceeds = true;
    auto h = bootWith(s);
    ASSERT_EQ(who(), "cloud");
    playerprefs_set("who", "played");
    clearRecentLog();
    (h->world().services().games().*c.ask)();
    h->step(3);
    EXPECT_TRUE(logHas("GPS ASYNC =")) << "no answer came";
    EXPECT_EQ(who(), "played");
    EXPECT_TRUE(playerprefs_changes());
    EXPECT_FALSE(logHas(answered(kAsyncSavedGameOpen))) << "the saved game was opened again";
    EXPECT_FALSE(logHas("GPS player id"));
  }
}

TEST(CloudBoot, TwoDevicesShareTheirSettingsThroughOneCloudFolder) {
  test::TempDir cloud;
  {
    auto a = bootWith(signedInTo(cloud));
    playerprefs_set("who", "first device");
    playerprefs_save(true);
    a->step(3);
  }
  {
    auto b = bootWith(signedInTo(cloud));
    EXPECT_EQ(who(), "first device");
    playerprefs_set("who", "second device");
    playerprefs_save(true);
    b->step(3);
    // It plays a while signed out, then signs in again: its later local data beats the
    // older cloud copy and goes up.
    b->world().services().script().signedIn = false;
    restart(*b);
    EXPECT_EQ(who(), "second device");
    playerprefs_set("who", "second device offline");
    playerprefs_save(true);
    EXPECT_TRUE(b->storage().exists(kLocalSaveFlagFile));
    b->world().services().script().signedIn = true;
    restart(*b);
    b->step(3);
    EXPECT_EQ(who(), "second device offline");
    EXPECT_FALSE(b->storage().exists(kLocalSaveFlagFile));
  }
  auto c = bootWith(signedInTo(cloud));
  EXPECT_EQ(who(), "second device offline");
}

// A start signed out that changes nothing leaves the local copy as old as its last write: at
// the next start signed in, a setting changed since on another device wins over it.
// A device: a game on its own save folder, signed in to the shared cloud folder, up to its title.
std::unique_ptr<Harness> startDevice(const test::TempDir& cloud, const test::TempDir& saves) {
  test::HarnessOptions o;
  o.saveDir = saves.path();
  o.services = signedInTo(cloud);
  auto h = std::make_unique<Harness>(o);
  test::stepToTitle(*h);
  return h;
}

TEST(CloudBoot, AStartSignedOutThatChangesNothingLetsTheNewerCloudCopyWin) {
  test::TempDir cloud, first, second;
  auto device = [&](const test::TempDir& saves) { return startDevice(cloud, saves); };
  {
    auto a = device(first);
    playerprefs_set("who", "first device");
    playerprefs_save(true);
    a->step(3);
  }
  {
    auto b = device(second);
    ASSERT_TRUE(TitleSettings_Open());
    ASSERT_TRUE(b->stepUntil([&] { return b->count("SFXDownBtn") == 1; }, 5));
    b->step();
    b->mouseOn(*b->first("SFXDownBtn"));
    b->step();
    b->click();
    b->step(12);  // the step, its record and the store's write
    ASSERT_EQ(SFXGain, 0.75);
  }
  auto a = device(first);
  EXPECT_EQ(SFXGain, 0.75);
  a->world().services().script().signedIn = false;
  restart(*a);
  test::stepToTitle(*a);
  EXPECT_EQ(SFXGain, 1) << "offline, the first device has its own older copy";
  a->step(60);
  a->world().services().script().signedIn = true;
  restart(*a);
  test::stepToTitle(*a);
  EXPECT_EQ(SFXGain, 0.75) << "the older local copy won over the newer cloud copy";
  EXPECT_EQ(a->app().audio().groupGain(AudioGroup::Sfx), 0.75);
  a.reset();
  auto b = device(second);
  EXPECT_EQ(SFXGain, 0.75) << "the change was lost on the device that made it";
}

// Signed out, delete-all cannot reach the cloud's copy: at the next start signed in the emptied
// local copy is the newer one, and the deleted records do not come back from the cloud.
TEST(CloudBoot, DeletingEverythingSignedOutStaysDoneAtTheNextStartSignedIn) {
  test::TempDir cloud, saves;
  auto h = startDevice(cloud, saves);
  MusicGain = 0.25;
  SaveData("Audio");
  h->step(8);
  ASSERT_EQ(playerprefs_parse(readCloud(cloud)->data).value().count(recordKey("Audio")), 1u);
  h->world().services().script().signedIn = false;
  restart(*h);
  test::stepToTitle(*h);
  ASSERT_EQ(MusicGain, 0.25);
  ASSERT_TRUE(TitleSettings_Open());
  ASSERT_TRUE(h->stepUntil([&] { return h->count("DeleteSaveBtn") == 1; }, 5));
  h->mouseOn(*h->first("DeleteSaveBtn"));
  h->step();
  h->press();
  h->step(DeleteSaveBtn::kHoldFrames + 2);
  h->release();
  test::stepToTitle(*h);
  EXPECT_EQ(MusicGain, 1);

  h->world().services().script().signedIn = true;
  restart(*h);
  test::stepToTitle(*h);
  EXPECT_EQ(MusicGain, 1) << "the deleted volume came back from the cloud";
  EXPECT_EQ(h->app().audio().groupGain(AudioGroup::Music), 1);
  EXPECT_FALSE(FileExists(recordKey("Audio")));
  EXPECT_EQ(playerprefs_parse(readCloud(cloud)->data), PrefsMap{});
}

// Delete-all takes the records and the run out of the cloud's copy as well, or the next
// start would bring them back from it; a key of anything else stays in both.
TEST(CloudBoot, DeletingEverythingEmptiesTheCloudCopyToo) {
  test::TempDir cloud;
  auto h = bootWith(signedInTo(cloud));
  Stars = 4321;
  const std::string stars = recordKey("Progression2");
  playerprefs_set(stars, buildRecord("Progression2").dump());
  playerprefs_set("who", "before");
  playerprefs_set(kAutoSaveKey, "[{}]");
  playerprefs_save(true);
  h->step(3);
  ASSERT_EQ(playerprefs_parse(readCloud(cloud)->data).value().count(stars), 1u);
  DeleteSaveFile(true);
  ASSERT_TRUE(h->stepUntilRoom("Roo_ZRK", 30));
  EXPECT_EQ(Stars, 0) << "the cloud brought the deleted records back";
  EXPECT_FALSE(FileExists(stars));
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(who(), "before");
  EXPECT_EQ(playerprefs_parse(readCloud(cloud)->data), (PrefsMap{{"who", "before"}}));
}

// glorp-sim as two devices: a run saved on the first continues on the second, whose own save
// folder was empty, through the cloud folder alone; signed out, the second sees nothing.
TEST(CloudBoot, ARunSavedOnOneDeviceIsOfferedOnAnother) {
  test::TempDir dir, cloud;
  auto sim = [&](const std::string& saves, const std::string& args) {
    const std::string cmd = std::string("'") + GLORP_SIM_PATH + "' --no-draw --seed 3 --save-dir '" + dir.file(saves) +
                            "' --cloud-dir '" + cloud.path() + "' " + args + " >/dev/null 2>&1";
    const int raw = std::system(cmd.c_str());
    return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  };
  ASSERT_EQ(sim("first", "--frames 400 --room Roo_Main"), 0);
  ASSERT_TRUE(readCloud(cloud)) << "nothing reached the cloud folder";
  EXPECT_NE(readCloud(cloud)->data.find("GLORP_AutoSave_F.save"), std::string::npos);
  for (const char* mode : {"signed-in", "signed-out"}) {
    SCOPED_TRACE(mode);
    const std::string saves = std::string("second-") + mode, dump = dir.file(saves + ".json");
    ASSERT_EQ(sim(saves, "--frames 700 --cloud " + std::string(mode) + " --dump 700:'" + dump + "'"), 0);
    const std::optional<Json> d = parseJson(readWhole(dump));
    ASSERT_TRUE(d);
    EXPECT_EQ((*d)["room"], "Roo_TitleMenu");
    const bool offered = (*d)["entities"].contains("LoadGameBtn");
    EXPECT_EQ(offered, std::string(mode) == "signed-in");
    EXPECT_EQ((*d)["entities"].contains("PlayBtn"), !offered);
  }
}

TEST(CloudBoot, WithoutASavedGameServiceTheStoreLoadsAtOnceAndAsksNothing) {
  clearRecentLog();
  Harness h;
  EXPECT_EQ(h.world().services().pendingCount(), 0);
  h.step(2);
  EXPECT_EQ(h.room(), "Roo_ZRK");
  EXPECT_FALSE(logHas("GPS ASYNC"));
  playerprefs_set("who", "here");
  playerprefs_save(true);
  EXPECT_EQ(h.world().services().pendingCount(), 0);
  EXPECT_FALSE(h.storage().exists(kLocalSaveFlagFile));
  // The holder is there all the same, with the achievement table; the other platform's
  // holder took itself away.
  EXPECT_EQ(h.count("GooglePlayServices"), 1);
  EXPECT_EQ(h.count("GameCenter"), 0);
  EXPECT_EQ(playerprefs_cloud(), nullptr);
  EXPECT_EQ(h.first<GooglePlayServices>()->achievementsMap.size(), 13u);
  EXPECT_EQ(fetchGooglePlayAchievmentId("TUTORIAL_SKIP"), "ach_tutorial_skip");
  EXPECT_EQ(fetchGooglePlayAchievmentId("TUTORIAL_SKIPPED"), kUnknownAchievement);
}

}  // namespace
}  // namespace glorp
