// Damaged saves and failing disks: whatever is in the save folder, the game starts, keeps
// the last good data, and a whole good copy of the settings file stays on disk.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "board/ladder.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "shell/front_fixture.h"
#include "core/game.h"
#include "core/localisation.h"
#include "shell/title.h"
#include "shop/shop_err.h"
#include "support/harness.h"

namespace glorp {
namespace {

namespace fs = std::filesystem;
using test::Harness;

constexpr double kGoodMusic = 0.25;
constexpr double kGoodMoney = 42;
constexpr double kGoodShots = 7;

struct BadFilesFx {
  std::unique_ptr<Harness> h;

  std::string file(const char* name) const { return (fs::path(h->saveDir()) / name).string(); }

  // Good settings (every record), a good run saved, and one more write so that the backup
  // holds them all.
  void bootWithGoodData() {
    h = std::make_unique<Harness>();
    test::stepToTitle(*h);
    MusicGain = kGoodMusic;
    for (const std::string& id : recordIds()) SaveData(id);  // every record on disk
    h->step(6);
    TutSeq = -1;
    StartClassicRun(false);
    rt().gotoRoom("Roo_Main");
    h->step(200);
    ASSERT_EQ(h->room(), "Roo_Main");
    Money = kGoodMoney;
    lvl()->ShotsTaken = kGoodShots;
    Save_AutoSave(true);
    h->step(6);
    SaveData("Advanced");
    h->step(6);
    ASSERT_TRUE(h->storage().exists(kPrefsBackup));
  }

  // Starts the game again from its boot room and waits for the title, as a new start would.
  void restartToTitle() {
    h->world().restartGame();
    test::stepToTitle(*h);
  }

  // The stored autosave, changed by `edit` on its object, written back to the file.
  void editAutosave(const std::function<void(Json&)>& edit) {
    std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
    ASSERT_TRUE(rec && rec->is_array() && !rec->empty());
    edit((*rec)[0]);
    storeAutosaveText(rec->dump());
  }
  void storeAutosaveText(const std::string& text) {
    playerprefs_set(kAutoSaveKey, text);
    playerprefs_save(true);
    // The same store in the backup, so that only the record is at fault (a write keeps a
    // file with a damaged record out of the backup, so it is copied there by hand).
    fs::copy_file(file(kPrefsFile), file(kPrefsBackup), fs::copy_options::overwrite_existing);
  }
  // The record damaged in the main file only: the backup keeps the good copy.
  void damageAutosaveInMain(const std::string& text) {
    const std::string p = file(kPrefsFile);
    std::optional<PrefsMap> m = playerprefs_decode_file(h->storage().read(kPrefsFile).value_or(""));
    ASSERT_TRUE(m && m->count(kAutoSaveKey));
    (*m)[kAutoSaveKey] = text;
    std::string out = playerprefs_serialise(*m);
    out.push_back('\0');
    std::ofstream(p, std::ios::binary | std::ios::trunc) << out;
  }

  void replaceMain(const std::function<void(const std::string&)>& make) {
    const std::string p = file(kPrefsFile);
    fs::remove(p);
    make(p);
  }

  // The settings as a file on disk holds them, when it reads at all.
  static std::optional<double> musicIn(const std::optional<std::string>& bytes) {
    if (!bytes) return std::nullopt;
    auto m = playerprefs_decode_file(*bytes);
    if (!m) return std::nullopt;
    auto it = m->find(recordKey("Audio"));
    if (it == m->end() || !it->second.is_string()) return std::nullopt;
    auto rec = parseJson(it->second.get<std::string>());
    if (!rec || !rec->is_array() || rec->empty()) return std::nullopt;
    return (*rec)[0].value("SaveMusicAudio", -1.0);
  }
  // One of the two names holds a whole copy with these settings.
  bool goodCopyOnDisk(double music) const {
    Storage& st = h->storage();
    return musicIn(st.read(kPrefsFile)) == music || musicIn(st.read(kPrefsBackup)) == music;
  }
};

enum class Continue { Works, Refused };

struct Case {
  std::string name;
  std::function<void(BadFilesFx&)> damage;  // with the game at the title, before the restart
  Continue cont;
  // Writes that keep failing after the restart: the player is told once.
  bool writesKeepFailing = false;
  std::function<void(BadFilesFx&)> whileRunning = {};  // after the restart
  // The notice the player sees once the game is back at the title, if any.
  const char* toldAtStart = nullptr;
  // The notice the player sees after the first save, if any.
  const char* toldAtSave = nullptr;
  // The record whose live values must be the backup's copy after the restart.
  std::string mendedRecord = {};
  bool backupReadable = true;
  // The run's record, damaged in the main file only, must still be in the backup.
  bool runInBackup = false;
};

// The main file's store with one record's first member put out of every range.
void damageRecordInMain(BadFilesFx& f, const std::string& key) {
  const std::string p = f.file(kPrefsFile);
  std::ifstream in(p, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::optional<PrefsMap> m = playerprefs_decode_file(bytes);
  ASSERT_TRUE(m);
  ASSERT_TRUE(m->count(key)) << key;
  std::optional<Json> rec = parseJson((*m)[key].get<std::string>());
  ASSERT_TRUE(rec && rec->is_array() && !rec->empty() && (*rec)[0].is_object() && !(*rec)[0].empty());
  (*rec)[0].begin().value() = -1.0;  // below every range, and no text
  (*m)[key] = rec->dump();
  std::string out = playerprefs_serialise(*m);
  out.push_back('\0');
  std::ofstream(p, std::ios::binary | std::ios::trunc) << out;
}

// The notices on screen with this text.
int notices(Harness& h, const char* key) {
  int n = 0;
  for (Entity* e : h.all("SaveFailNotice")) n += static_cast<SaveFailNotice*>(e)->TextKey == key;
  return n;
}

TEST(BadFiles, TheGameRunsOnAndKeepsTheLastGoodData) {
  const char* const kRestored = "notice_save_restored";
  auto set = [](const char* member, Json v) {
    return [member, v](BadFilesFx& f) { f.editAutosave([&](Json& rec) { rec[member] = v; }); };
  };
  auto text = [](std::string from, std::string to) {
    return [from, to](BadFilesFx& f) {
      std::string t = LoadDataFromFile(kAutoSaveKey)->dump();
      const auto at = t.find(from);
      ASSERT_NE(at, std::string::npos) << from;
      t.replace(at, from.size(), to);
      f.storeAutosaveText(t);
    };
  };
  auto rename = [](const char* from, const char* to) {
    return [from, to](BadFilesFx& f) {
      f.editAutosave([&](Json& rec) {
        rec[to] = rec.at(from);
        rec.erase(from);
      });
    };
  };
  auto garbageMain = [](BadFilesFx& f) {
    f.replaceMain([](const std::string& p) { std::ofstream(p, std::ios::binary) << "{\"GLORP_Aud"; });
  };

  std::vector<Case> cases = {
      {"the record as written", [](BadFilesFx&) {}, Continue::Works},
      {"a short A_GridY", set("A_GridY", "-1,546"), Continue::Refused},
      {"a short A_Grid", set("A_Grid", "-1,3,3"), Continue::Refused},
      {"A_Grid in an older record's form (a JSON array)", set("A_Grid", Json::array({-1, 3, 3})), Continue::Refused},
      {"a member the table does not hold (the ladder is the game's own)", set("A_BaseNum", Json::array({-1, 1})),
       Continue::Works},
      {"a huge A_RoundLimit", set("A_RoundLimit", 1e9), Continue::Refused},
      {"an A_RoundLimit of 1e300", set("A_RoundLimit", 1e300), Continue::Refused},
      {"a huge A_CurrentRound", set("A_CurrentRound", 1e300), Continue::Refused},
      {"A_CurrentRound by an older name", rename("A_CurrentRound", "A_CurrentRnd"), Continue::Refused},
      {"a huge A_MoneyEarned", set("A_MoneyEarned", 1e300), Continue::Refused},
      {"a key id past the table", set("A_UniqueItems", "0,7"), Continue::Refused},
      {"a goal list with a word in it", set("A_GoalHistory", "-1,8,x"), Continue::Refused},
      {"an infinite A_Goal", text("\"A_Goal\":", "\"A_Goal\":1e999,\"A_x\":"), Continue::Refused},
      {"a not-a-number A_Money (written as null)", set("A_Money", nullptr), Continue::Refused},
      {"an A_Lives of the wrong kind", set("A_Lives", "five"), Continue::Refused},
      {"a negative A_Prestige", set("A_Prestige", -1), Continue::Refused},
      {"a fractional A_Prestige", set("A_Prestige", 1.5), Continue::Refused},
      {"an A_Prestige of the wrong kind", set("A_Prestige", "two"), Continue::Refused},
      {"a prestige run's A_Prestige", set("A_Prestige", 3), Continue::Works},
      {"A_Lives missing", [](BadFilesFx& f) { f.editAutosave([](Json& rec) { rec.erase("A_Lives"); }); },
       Continue::Refused},
      {"a timeline with a word in it", set("A_TimeLine", "0,5,zero,1"), Continue::Refused},
      {"a frozen offer of no kind", set("A_FrozenItems", "-1,-1,999,-1,-1,-1"), Continue::Refused},
      {"a short list of frozen offers", set("A_FrozenItems", "-1,12"), Continue::Refused},
      {"a frozen offer's frame below 0", set("A_FrozenItemImages", "0,0,-3,0,0,0"),
       Continue::Refused},
      {"a record that is no array", [](BadFilesFx& f) { f.storeAutosaveText("{\"A_Lives\":3}"); },
       Continue::Refused},
      {"a damaged settings.bin with a good backup, then a failed write",
       [&](BadFilesFx& f) {
         garbageMain(f);
         f.h->storage().failNextWriteAt("write");
       },
       Continue::Works, false, {}, kRestored},
      {"a folder in the way of settings.bin",
       [](BadFilesFx& f) { f.replaceMain([](const std::string& p) { fs::create_directory(p); }); },
       Continue::Works, true, {}, kRestored},
      {"settings.bin a FIFO",
       [](BadFilesFx& f) { f.replaceMain([](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); }); },
       Continue::Works, false, {}, kRestored},
      {"settings.bin a link to an endless device",
       [](BadFilesFx& f) { f.replaceMain([](const std::string& p) { fs::create_symlink("/dev/zero", p); }); },
       Continue::Works, false, {}, kRestored},
      {"settings.bin of 1 GiB",
       [](BadFilesFx& f) {
         f.replaceMain([](const std::string& p) {
           std::ofstream(p) << "{";
           fs::resize_file(p, std::uintmax_t{1} << 30);  // sparse: no disk is used
         });
       },
       Continue::Works, false, {}, kRestored},
      {"settings.bin of {} beside a good backup",
       [](BadFilesFx& f) {
         f.replaceMain([](const std::string& p) { std::ofstream(p, std::ios::binary) << std::string("{}\0", 3); });
       },
       Continue::Works, false, {}, kRestored},
      {"settings.bin.bak a folder, so no backup can be written",
       [](BadFilesFx& f) {
         fs::remove(f.file(kPrefsBackup));
         fs::create_directory(f.file(kPrefsBackup));
       },
       Continue::Works, false, {}, nullptr, "notice_backup_failed", {}, false},
      {"every write failing (a read-only folder)", [](BadFilesFx& f) { f.h->storage().failWritesAt("open"); },
       Continue::Works, true},
      {"settings.bin damaged while the game runs", [](BadFilesFx&) {}, Continue::Works, false, garbageMain},
      // The run's record is mended from the backup like the others.
      {"a run record in settings.bin that does not read",
       [](BadFilesFx& f) { f.damageAutosaveInMain("[{garbage"); }, Continue::Works, false, {}, kRestored, nullptr,
       {}, true, true},
      {"a run record in settings.bin with a member out of range",
       [](BadFilesFx& f) {
         std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
         ASSERT_TRUE(rec && rec->is_array() && !rec->empty());
         (*rec)[0]["A_Lives"] = "five";
         f.damageAutosaveInMain(rec->dump());
       },
       Continue::Works, false, {}, kRestored, nullptr, {}, true, true},
  };

  // One record of each of the twelve out of range in the main file: the backup's copy
  // stands in for it.
  for (const std::string& id : recordIds())
    cases.push_back({"settings.bin with " + id + " out of range", [key = recordKey(id)](BadFilesFx& f) {
                       damageRecordInMain(f, key);
                     },
                     Continue::Works, false, {}, kRestored, nullptr, id});

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BadFilesFx f;
    f.bootWithGoodData();
    if (HasFatalFailure()) return;
    std::optional<Json> goodCopy;
    if (!c.mendedRecord.empty()) goodCopy = LoadDataFromFile(recordKey(c.mendedRecord));
    c.damage(f);
    if (HasFatalFailure()) return;
    f.restartToTitle();

    // The settings came through: from the main file or, when it is damaged, the backup.
    f.h->step(2);
    EXPECT_EQ(MusicGain, kGoodMusic);
    if (goodCopy) { EXPECT_EQ(buildRecord(c.mendedRecord), *goodCopy); }
    // Told once when settings came from the backup or their defaults.
    EXPECT_EQ(notices(*f.h, kRestored), c.toldAtStart ? 1 : 0);
    if (c.toldAtStart) { EXPECT_TRUE(f.h->drewText(Text(kRestored))); }
    if (c.whileRunning) c.whileRunning(f);

    // A change is saved, or stays pending and is tried again while writes fail.
    MusicGain = 0.75;
    SaveData("Audio");
    f.h->step(8);
    EXPECT_TRUE(f.goodCopyOnDisk(kGoodMusic) || f.goodCopyOnDisk(0.75));
    f.h->step(kPrefsRetryFirst * 4);
    if (c.writesKeepFailing) {
      EXPECT_TRUE(playerprefs_changes());
      EXPECT_GE(playerprefs_failed_writes(), kPrefsFailuresToTell);
      EXPECT_EQ(notices(*f.h, "notice_save_failed"), 1);
      EXPECT_TRUE(f.goodCopyOnDisk(kGoodMusic));
    } else {
      EXPECT_FALSE(playerprefs_changes());
      EXPECT_EQ(notices(*f.h, "notice_save_failed"), 0);
      EXPECT_TRUE(f.goodCopyOnDisk(0.75));
    }
    if (c.toldAtSave) { EXPECT_EQ(notices(*f.h, c.toldAtSave), 1); }
    if (c.backupReadable) {
      // A file that did not read, or held a damaged record, never took the backup's place.
      const std::optional<PrefsMap> backup = playerprefs_decode_file(f.h->storage().read(kPrefsBackup).value_or(""));
      ASSERT_TRUE(backup.has_value());
      for (const std::string& id : recordIds())
        if (auto it = backup->find(recordKey(id)); it != backup->end()) {
          EXPECT_TRUE(recordKeyPasses(it->first, it->second)) << id;
        }
      if (goodCopy) { EXPECT_TRUE(backup->count(recordKey(c.mendedRecord))); }
      if (c.runInBackup) {
        auto it = backup->find(kAutoSaveKey);
        ASSERT_NE(it, backup->end());
        const std::optional<Json> run = parseJson(it->second.get<std::string>());
        EXPECT_TRUE(run && autosaveUsable(*run)) << "a damaged run record took the backup's place";
      }
    }

    // Continue: the run as it was, or a plain refusal and play in its place.
    Entity* load = f.h->first("LoadGameBtn");
    ASSERT_NE(load, nullptr);
    test::clickOn(*f.h, *load);
    f.h->step(80);
    if (c.cont == Continue::Works) {
      EXPECT_EQ(f.h->room(), "Roo_Main");
      EXPECT_EQ(Money, kGoodMoney);
      ASSERT_NE(lvl(), nullptr);
      EXPECT_EQ(lvl()->ShotsTaken, kGoodShots);
      EXPECT_EQ(lvl()->BaseNum.size(), static_cast<std::size_t>(kTopPegId + 1));
    } else {
      EXPECT_EQ(f.h->room(), "Roo_TitleMenu");
      EXPECT_TRUE(f.h->drewText(ShopErr::textFor(11)));
      EXPECT_EQ(f.h->count("PlayBtn"), 1);
      EXPECT_EQ(f.h->count("LoadGameBtn"), 0);
      EXPECT_FALSE(FileExists(kAutoSaveKey));
    }
    f.h->step(30);  // and the game goes on
  }
}

// A write that fails is tried again 30 frames on, and each further failure doubles the wait.
TEST(BadFiles, AFailedWriteIsTriedAgainAfterWaitsThatDouble) {
  Harness h;
  test::stepToTitle(h);
  h.storage().failWritesAt("open");
  playerprefs_set("k", 1);
  playerprefs_save(true);
  ASSERT_EQ(playerprefs_failed_writes(), 1);
  std::vector<int> waits;
  for (int since = 1; waits.size() < 4 && since <= 1000; ++since) {
    h.step();
    if (playerprefs_failed_writes() == static_cast<int>(waits.size()) + 2) {
      waits.push_back(since);
      since = 0;
    }
  }
  EXPECT_EQ(waits, (std::vector<int>{30, 60, 120, 240}));
  EXPECT_TRUE(playerprefs_changes());
}

// A good write ends a run of failures: saving that fails again later is told again.
TEST(BadFiles, SavesFailingAgainAfterAGoodWriteAreToldAgain) {
  Harness h;
  test::stepToTitle(h);
  for (int run = 1; run <= 2; ++run) {
    SCOPED_TRACE(testing::Message() << "run of failures " << run);
    h.storage().failWritesAt("open");
    playerprefs_set("k", run);
    playerprefs_save(true);
    EXPECT_EQ(notices(h, "notice_save_failed"), 0) << "a single failure is not told";
    ASSERT_TRUE(h.stepUntil([] { return playerprefs_failed_writes() == kPrefsFailuresToTell; }, 200));
    EXPECT_EQ(notices(h, "notice_save_failed"), 1);
    h.storage().failWritesAt("");
    ASSERT_TRUE(h.stepUntil([] { return !playerprefs_changes(); }, 200)) << "the retry never wrote";
    EXPECT_EQ(playerprefs_failed_writes(), 0);
    ASSERT_TRUE(
        h.stepUntil([&] { return notices(h, "notice_save_failed") == 0; }, SaveFailNotice::kShowFrames + 10));
  }
}

// The offer frozen in one shop waits in the record for the next: after a continue it is
// kept for its cell again, and the spent freeze stays spent until it is picked up.
TEST(BadFiles, AFrozenOfferOutlivesSaveAndContinue) {
  constexpr double kKind = 12, kFrame = 3;
  BadFilesFx f;
  f.bootWithGoodData();
  if (::testing::Test::HasFatalFailure()) return;
  auto* im = rt().first<ItemMGMTRecord>();
  ASSERT_NE(im, nullptr);
  ASSERT_GE(im->FrozenItem.size(), 6u);
  im->FrozenItem[3] = kKind;
  im->FrozenItemImgID[3] = kFrame;
  lvl()->FreezeCharge = 1;
  Save_AutoSave(true);
  const Json saved = (*LoadDataFromFile(kAutoSaveKey))[0];
  EXPECT_EQ(saved.at("A_FrozenItems"), "-1,-1,-1,12,-1,-1");
  EXPECT_EQ(saved.at("A_FrozenItemImages"), "0,0,0,3,0,0");
  // The charge comes from the frozen offer, not from a member of its own.
  f.editAutosave([](Json& rec) { rec["A_FreezeCharge"] = 0; });
  f.restartToTitle();
  test::clickOn(*f.h, *f.h->first("LoadGameBtn"));
  ASSERT_TRUE(f.h->stepUntil([] { return lvl() && lvl()->GameLoaded && rt().first<ItemMGMTRecord>(); }, 120));
  f.h->step(80);
  im = rt().first<ItemMGMTRecord>();
  ASSERT_NE(im, nullptr);
  EXPECT_EQ(im->FrozenItem[3], kKind);
  EXPECT_EQ(im->FrozenItemImgID[3], kFrame);
  EXPECT_EQ(lvl()->FreezeCharge, 1);
}

}  // namespace
}  // namespace glorp

namespace glorp {
namespace {

// A truth member may hold a truth value or the numbers 0 and 1, as records of either form
// read the same; anything else refuses the record.
TEST(Autosave, AFlagMemberTakesATruthValueOrZeroOrOne) {
  Harness h;
  test::stepToTitle(h);
  TutSeq = -1;
  StartClassicRun(false);
  rt().gotoRoom("Roo_Main");
  h.step(200);
  ASSERT_EQ(h.room(), "Roo_Main");
  lvl()->ClearedScreen = true;
  Json rec = buildAutoSave(true)[0];
  EXPECT_TRUE(rec.at("A_ClearedScreen").is_boolean());
  EXPECT_EQ(rec.at("A_ClearedScreen"), true);
  struct Case {
    Json value;
    bool usable;
  };
  for (const Case& c : {Case{true, true}, Case{false, true}, Case{0, true}, Case{1.0, true}, Case{0.5, false},
                        Case{2, false}, Case{"true", false}}) {
    rec["A_ClearedScreen"] = c.value;
    EXPECT_EQ(autosaveUsable(Json::array({rec})), c.usable) << c.value.dump();
  }
}

}  // namespace
}  // namespace glorp
