// What counts as a damaged save, and what the game makes of one: a record that fails its
// checks is taken from the other copy, a file that does not read gives way to the other
// file, and when neither reads the game starts with its defaults and keeps both aside.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <utility>
#include <string>
#include <vector>

#include "core/debug.h"
#include "core/game.h"
#include "core/localisation.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "shell/front_fixture.h"
#include "support/harness.h"

namespace glorp {
namespace {

namespace fs = std::filesystem;
using test::Harness;

std::string fileOf(const PrefsMap& m) {
  std::string s = playerprefs_serialise(m);
  s.push_back('\0');
  return s;
}

// A store holding the audio and stars records with these values.
PrefsMap store(double music, double stars) {
  PrefsMap m;
  m[recordKey("Audio")] = Json::array({{{"SaveMusicAudio", music}, {"SaveSfxAudio", 0.5}}}).dump();
  m[recordKey("Progression2")] = Json::array({{{"SaveStars", stars}}}).dump();
  return m;
}

PrefsMap withAudio(PrefsMap m, const std::string& storedText) {
  m[recordKey("Audio")] = storedText;
  return m;
}

void put(Harness& h, const char* name, const std::optional<std::string>& bytes) {
  const std::string p = h.storage().path(name);
  fs::remove(p);
  if (bytes) std::ofstream(p, std::ios::binary) << *bytes;
}

std::optional<std::string> slurp(const std::string& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

int notices(Harness& h, const char* key) {
  int n = 0;
  for (Entity* e : h.all("SaveFailNotice")) n += static_cast<SaveFailNotice*>(e)->TextKey == key;
  return n;
}

bool loggedSomething(const std::string& part) {
  const auto& l = recentLog();
  return std::any_of(l.begin(), l.end(), [&](const std::string& s) { return s.find(part) != std::string::npos; });
}

TEST(DamagedSave, EachKindOfDamageFallsBackAsFarAsItMust) {
  const std::string good = fileOf(store(0.25, 40));
  const std::string backupFile = fileOf(store(0.75, 30));
  // One byte of the main file's stars turned into another digit: still a whole number.
  std::string flipped = good;
  flipped[flipped.find("40")] = '9';

  struct Case {
    const char* name;
    std::optional<std::string> main, backup;
    double music, stars;          // what the game holds once the loaders have run
    const char* notice;           // the notice shown, if any
    bool mainAside, backupAside;  // kept under another name
  };
  const Case cases[] = {
      {"both whole", good, backupFile, 0.25, 40, nullptr, false, false},
      {"a flipped byte that still reads in range is taken", flipped, backupFile, 0.25, 90, nullptr, false, false},
      {"a main text that does not read", std::string("{\"GLORP_Aud\0", 12), backupFile, 0.75, 30,
       "notice_save_restored", false, false},
      {"a main file of bytes that are no text", std::string("\xff\xfe\x01garbage"), backupFile, 0.75, 30,
       "notice_save_restored", false, false},
      {"a record that is no array", fileOf(withAudio(store(0.25, 40), "{\"SaveMusicAudio\":0.25}")), backupFile,
       0.75, 40, "notice_save_restored", false, false},
      {"a record of no object", fileOf(withAudio(store(0.25, 40), "[]")), backupFile, 0.75, 40,
       "notice_save_restored", false, false},
      {"a record of two objects",
       fileOf(withAudio(store(0.25, 40),
                        "[{\"SaveMusicAudio\":0,\"SaveSfxAudio\":0},{\"SaveMusicAudio\":0,\"SaveSfxAudio\":0}]")),
       backupFile, 0.75, 40, "notice_save_restored", false, false},
      {"a member out of range", fileOf(store(1.25, 40)), backupFile, 0.75, 40, "notice_save_restored", false, false},
      {"a member of the wrong kind", fileOf(withAudio(store(0.25, 40), "[{\"SaveMusicAudio\":\"loud\",\"SaveSfxAudio\":0.5}]")),
       backupFile, 0.75, 40, "notice_save_restored", false, false},
      {"a record out of range in both copies", fileOf(store(1.25, 40)), fileOf(store(2, 30)), 1, 40,
       "notice_save_restored", false, false},
      {"both files damaged", std::string("{\"GLORP_Aud"), std::string("not a map"), 1, 0, "notice_save_damaged",
       true, true},
      {"a damaged main file and no backup", std::string("[1,2,3]"), std::nullopt, 1, 0, "notice_save_damaged", true,
       false},
      {"no main file and a damaged backup", std::nullopt, std::string("{\"a\":[]}"), 1, 0, "notice_save_damaged",
       false, true},
      // The moment between moving the file aside and writing it again: nothing was lost.
      {"no main file and a whole backup", std::nullopt, backupFile, 0.75, 30, nullptr, false, false},
      {"an empty main file and an empty backup: nothing saved, nothing damaged", std::string(1, '\0'),
       std::string(), 1, 0, nullptr, false, false},
  };

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    h.step(2);
    put(h, kPrefsFile, c.main);
    put(h, kPrefsBackup, c.backup);
    clearRecentLog();
    h.world().restartGame();
    h.step(4);
    EXPECT_EQ(MusicGain, c.music);
    EXPECT_EQ(Stars, c.stars);
    EXPECT_EQ(notices(h, "notice_save_restored"), c.notice && std::string(c.notice) == "notice_save_restored");
    EXPECT_EQ(notices(h, "notice_save_damaged"), c.notice && std::string(c.notice) == "notice_save_damaged");
    // Restoring writes nothing by itself.
    EXPECT_FALSE(playerprefs_changes());

    const std::string mainAside = h.storage().path(std::string(kPrefsFile) + kDamagedSuffix);
    const std::string backupAside = h.storage().path(std::string(kPrefsBackup) + kDamagedSuffix);
    EXPECT_EQ(slurp(mainAside), c.mainAside ? c.main : std::nullopt);
    EXPECT_EQ(slurp(backupAside), c.backupAside ? c.backup : std::nullopt);
    if (c.mainAside || c.backupAside) { EXPECT_TRUE(loggedSomething("starting with the defaults")); }
    if (c.notice) {
      h.step(40);  // faded in
      EXPECT_TRUE(h.drewText(Text(c.notice)));
    }

    // The next write leaves what was kept aside alone and puts no damaged file in the
    // backup's place.
    MusicGain = 0.5;
    SaveData("Audio");
    h.step(8);
    EXPECT_EQ(slurp(mainAside), c.mainAside ? c.main : std::nullopt);
    EXPECT_EQ(slurp(backupAside), c.backupAside ? c.backup : std::nullopt);
    if (auto bak = h.storage().read(kPrefsBackup); bak && bak != c.backup) {
      // A former main file took the backup's place: only a whole one may.
      const std::optional<PrefsMap> m = playerprefs_decode_file(*bak);
      ASSERT_TRUE(m.has_value());
      for (const auto& [k, v] : *m) EXPECT_TRUE(recordKeyPasses(k, v)) << k;
    }
    h.world().restartGame();
    h.step(4);
    EXPECT_EQ(MusicGain, 0.5);
  }
}

// The run's record is mended like the others where it is damaged, but a run that ended
// (no record in the main file) is never brought back from the backup.
TEST(DamagedSave, TheRunRecordIsMendedButAnEndedRunStaysEnded) {
  Harness h;
  h.step(2);
  Json run = buildAutoSave(true);
  run[0]["A_GoalHistory"] = "-1,100";  // out of a run the goals are none
  ASSERT_TRUE(autosaveUsable(run));
  const std::string good = run.dump();
  PrefsMap withRun = store(0.25, 40);
  withRun[kAutoSaveKey] = good;
  struct Case {
    const char* name;
    std::optional<std::string> mainRun;  // the main file's run record, if any
    std::optional<std::string> after;    // the store's run record after the start
  };
  const Case cases[] = {
      {"a run record that does not read", std::string("[{garbage"), good},
      {"a run record of no object", std::string("[]"), good},
      {"no run record: the run had ended", std::nullopt, std::nullopt},
      {"a whole run record", good, good},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PrefsMap main = store(0.25, 40);
    if (c.mainRun) main[kAutoSaveKey] = *c.mainRun;
    put(h, kPrefsFile, fileOf(main));
    put(h, kPrefsBackup, fileOf(withRun));
    h.world().restartGame();
    h.step(4);
    const std::optional<PrefValue> now = playerprefs_get(kAutoSaveKey);
    EXPECT_EQ(now ? std::optional<std::string>(now->get<std::string>()) : std::nullopt, c.after);
    // The next write keeps the good backup's run.
    SaveData("Audio");
    h.step(8);
    const std::optional<PrefsMap> bak = playerprefs_decode_file(h.storage().read(kPrefsBackup).value_or(""));
    ASSERT_TRUE(bak.has_value());
    if (c.mainRun) {
      ASSERT_TRUE(bak->count(kAutoSaveKey));
      EXPECT_EQ(bak->at(kAutoSaveKey), good);
    }
  }
}

// The notice says all it has to say: what happened, and where the damaged files went.
TEST(DamagedSave, TheNoticeOfDamagedFilesSaysTheyAreKept) {
  Harness h;
  h.step(3);
  const std::string s = Text("notice_save_damaged");
  EXPECT_NE(s.find("defaults"), std::string::npos) << s;
  EXPECT_NE(s.find("kept aside"), std::string::npos) << s;
}

// The notice comes up on the title: wherever the display's shape and whatever the language,
// its box keeps off the version caption's plate and off every button a player may press.
TEST(DamagedSave, TheNoticeStandsClearOfTheVersionCaptionAndTheTitleButtons) {
  auto overlap = [](const Box& a, const Box& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  };
  auto str = [](const Box& b) {
    return "x " + std::to_string(int(b.left)) + ".." + std::to_string(int(b.right)) + ", y " +
           std::to_string(int(b.top)) + ".." + std::to_string(int(b.bottom));
  };
  for (const auto& d : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(d.first) + "x" + std::to_string(d.second));
    Harness h(test::onDisplay(d.first, d.second));
    test::stepToTitle(h);
    World& w = h.world();
    // Room places to the screen-space pass, where the notice draws.
    auto toGui = [&](Box b) {
      const View& v = w.view();
      const double sx = w.gfx().guiWidth() / v.w, sy = w.gfx().guiHeight() / v.h;
      return Box{(b.left - v.x) * sx, (b.top - v.y) * sy, (b.right - v.x) * sx, (b.bottom - v.y) * sy};
    };
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      Translation(lang);
      InitTranslations();
      for (const char* key : {"notice_save_failed", "notice_save_restored", "notice_save_damaged",
                              "notice_backup_failed"}) {
        SCOPED_TRACE(std::to_string(lang) + " " + key);
        for (Entity* e : h.all("SaveFailNotice")) e->destroy();
        w.create<SaveFailNotice>(0, 0, "GAME")->TextKey = key;
        h.step(40);
        std::optional<Box> notice;
        for (const DrawRecord& r : h.draws())
          if (r.gui && r.kind == DrawRecord::Kind::Rect && r.outline) notice = Box{r.x, r.y, r.x2, r.y2};
        ASSERT_TRUE(notice.has_value());
        ASSERT_TRUE(h.drewText(Text(key)));

        const std::vector<const DrawRecord*> caption = h.drawsNamed(Text("gameversion", game()->GameVersion));
        ASSERT_EQ(caption.size(), 1u);
        const DrawRecord& c = *caption[0];
        w.gfx().setFont(c.font);
        // The caption's plate reaches 8 pixels beyond its text on either side, 7 above and below.
        const double tw = w.gfx().textWidth(c.name), th = w.gfx().lineHeight();
        const Box plate = toGui({c.x - 8, c.y - th / 2 - 7, c.x + tw + 8, c.y + th / 2 + 7});
        EXPECT_FALSE(overlap(*notice, plate)) << "notice " << str(*notice) << ", caption " << str(plate);
        EXPECT_GE(plate.top - notice->bottom, 4) << "it touches the caption";

        for (Entity* e : h.all("Interactable")) {
          if (!e->visible || e->sprite == kNoSprite) continue;
          const Box b = toGui(w.bbox(*e));
          EXPECT_FALSE(overlap(*notice, b)) << e->cls().name << " " << str(b) << ", notice " << str(*notice);
        }
      }
    }
    ResetLocalisation();
  }
}

// A file too large to be a save is damage like any other: kept aside, and the player told.
TEST(DamagedSave, AFileTooLargeToBeASaveIsKeptAside) {
  const std::string huge(Storage::kMaxSaveBytes + 1, ' ');
  for (const char* name : {kPrefsFile, kPrefsBackup}) {
    SCOPED_TRACE(name);
    Harness h;
    h.step(2);
    put(h, kPrefsFile, std::nullopt);
    put(h, kPrefsBackup, std::nullopt);
    put(h, name, huge);
    h.world().restartGame();
    h.step(4);
    EXPECT_EQ(notices(h, "notice_save_damaged"), 1);
    EXPECT_FALSE(h.storage().exists(name));
    EXPECT_EQ(slurp(h.storage().path(std::string(name) + kDamagedSuffix)).value_or("").size(), huge.size());
  }
}

// A record the main file lacks and the backup holds damaged is not mended: the next write
// carries no damaged copy of it, so the backup goes on taking each good write.
TEST(DamagedSave, ARecordDamagedInTheBackupAndMissingFromTheFileStaysOut) {
  Harness h;
  h.step(2);
  PrefsMap mainStore = store(0.25, 40);
  mainStore.erase(recordKey("Audio"));
  put(h, kPrefsFile, fileOf(mainStore));
  put(h, kPrefsBackup, fileOf(store(2, 30)));
  h.world().restartGame();
  h.step(4);
  EXPECT_EQ(Stars, 40);
  EXPECT_EQ(MusicGain, 1);
  EXPECT_FALSE(playerprefs_has(recordKey("Audio")));
  Stars = 41;
  SaveData("Progression2");
  h.step(8);
  const std::optional<PrefsMap> written = playerprefs_decode_file(h.storage().read(kPrefsFile).value_or(""));
  ASSERT_TRUE(written.has_value());
  for (const auto& [k, v] : *written) EXPECT_TRUE(recordKeyPasses(k, v)) << k;
}

// Kept copies do not replace each other: a second pair of damaged files goes beside the first.
TEST(DamagedSave, ASecondDamagedPairIsKeptBesideTheFirst) {
  Harness h;
  h.step(2);
  for (const char* text : {"first{", "second{"}) {
    put(h, kPrefsFile, std::string(text));
    put(h, kPrefsBackup, std::nullopt);
    h.world().restartGame();
    h.step(3);
  }
  EXPECT_EQ(slurp(h.storage().path(std::string(kPrefsFile) + kDamagedSuffix)), "first{");
  EXPECT_EQ(slurp(h.storage().path(std::string(kPrefsFile) + kDamagedSuffix + "2")), "second{");
}

// Nine names keep nine damaged copies; a tenth reuses the last name, so the kept copies
// never fill the folder.
TEST(DamagedSave, TheTenthDamagedCopyTakesTheLastName) {
  Harness h;
  h.step(2);
  for (int i = 1; i <= 10; ++i) {
    put(h, kPrefsFile, "copy" + std::to_string(i) + "{");
    put(h, kPrefsBackup, std::nullopt);
    h.world().restartGame();
    h.step(3);
  }
  const std::string kept = std::string(kPrefsFile) + kDamagedSuffix;
  EXPECT_EQ(slurp(h.storage().path(kept)), "copy1{");
  for (int i = 2; i <= 8; ++i)
    EXPECT_EQ(slurp(h.storage().path(kept + std::to_string(i))), "copy" + std::to_string(i) + "{") << i;
  EXPECT_EQ(slurp(h.storage().path(kept + "9")), "copy10{");
  EXPECT_FALSE(h.storage().exists(kept + "10"));
}

// Members that name the console or the debug flags, planted in the records and in the store,
// reach neither: only a record's own members are read.
TEST(DamagedSave, NothingPlantedInASaveReachesTheConsole) {
  Harness h;
  h.step(2);
  PrefsMap m = store(0.25, 40);
  Json audio = Json::array({{{"SaveMusicAudio", 0.25},
                             {"SaveSfxAudio", 0.5},
                             {"AllowConsole", 1},
                             {"SaveAllowConsole", 1},
                             {"Save_AllowConsole", 1},
                             {"GodMode", 1},
                             {"DevMode", 1},
                             {"ConsoleMode", 1}}});
  m[recordKey("Audio")] = audio.dump();
  m["AllowConsole"] = 1.0;
  m["Debug"] = Json::object({{"GodMode", 1}}).dump();
  m["GLORP_Console_F.save"] = Json::array({{{"SaveAllowConsole", 1}}}).dump();
  put(h, kPrefsFile, fileOf(m));
  h.world().restartGame();
  h.step(4);
  ASSERT_EQ(MusicGain, 0.25);  // the record itself was read
  EXPECT_FALSE(game()->AllowConsole);
  EXPECT_FALSE(ConsoleMode);
  EXPECT_EQ(h.field("Debug", "GodMode"), 0);
  EXPECT_EQ(h.field("Debug", "DevMode"), 0);
  auto* holder = h.first<SaveDataMGMT>();
  ASSERT_NE(holder, nullptr);
  for (const auto& [name, v] : holder->staging) EXPECT_EQ(name.find("Console"), std::string::npos) << name;
  // With the console's key pressed the console stays shut.
  h.tapKey(static_cast<int>(game()->KBind_ToggleConsole));
  h.step(2);
  EXPECT_FALSE(ConsoleMode);
}

}  // namespace
}  // namespace glorp
