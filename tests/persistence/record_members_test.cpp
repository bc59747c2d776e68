// The twelve records member by member: each member's exact name, its staging field in the
// holder and its home, written out here independently of the game's own table, and a round
// trip through the store and a new start for every one of them.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/storage.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

enum class K { Score, Whole, Flag, Key, Gain, Lang, Text };

struct Member {
  std::string name, staging, home;  // home: a field of GAME or a global, by its name
  int index;                        // entry of the home list, -1 for a single value
  K kind;
};

struct RecordRow {
  std::string id, key;
  std::vector<Member> members;
};

void one(RecordRow& r, const std::string& name, const std::string& staging, const std::string& home, K k) {
  r.members.push_back({name, staging, home, -1, k});
}
void fam(RecordRow& r, const std::string& stem, const std::string& home, int n, K k) {
  for (int i = 0; i < n; ++i)
    r.members.push_back({"Save" + stem + std::to_string(i), "Save_" + stem + std::to_string(i), home, i, k});
}

std::vector<RecordRow> expected() {
  std::vector<RecordRow> t;
  RecordRow hs{"Highscore", "GLORP_Score_F.save", {}};
  fam(hs, "SV_HS", "SV_HS", 13, K::Score);
  t.push_back(hs);

  RecordRow b{"Bindings", "GLORP_Bindings_F", {}};
  one(b, "SaveBAim", "Save_B_Aim", "KBind_Aim", K::Key);
  one(b, "SaveBLaunch", "Save_B_Launch", "KBind_LaunchGlorp", K::Key);
  one(b, "SaveBPauseGame", "Save_B_PauseGame", "KBind_PauseGame", K::Key);
  one(b, "SaveBFullscreen", "Save_B_Fullscreen", "KBind_ToggleFullScreen", K::Key);
  one(b, "SaveBSellItem", "Save_B_SellItem", "KBind_SellItem", K::Key);
  one(b, "SaveBConsole", "Save_B_Console", "KBind_ToggleConsole", K::Key);
  t.push_back(b);

  RecordRow l{"Localization", "GLORP_Localization_F.save", {}};
  one(l, "SaveLocalization", "Save_Localization", "LocalNumber", K::Lang);
  t.push_back(l);
  RecordRow f{"Fullscreen", "GLORP_Fullscreen_F.save", {}};
  one(f, "SaveFullscreen", "Save_Fullscreen", "FullScreen", K::Flag);
  t.push_back(f);
  RecordRow a{"Audio", "GLORP_Audio_F.save", {}};
  one(a, "SaveMusicAudio", "Save_MusicAudio", "MusicGain", K::Gain);
  one(a, "SaveSfxAudio", "Save_SfxAudio", "SFXGain", K::Gain);
  t.push_back(a);
  RecordRow adv{"Advanced", "GLORP_Advanced_F.save", {}};
  one(adv, "SaveBGAnim", "Save_BGAnim", "BGAnim", K::Flag);
  t.push_back(adv);

  RecordRow p{"Progression", "GLORP_Progression_F.save", {}};
  for (const char* s : {"U_TutorialBeaten", "U_ShopTutShown", "U_PlayGame", "U_ChallengeMode", "U_Cosmetics",
                        "U_Warehouse", "U_CustomMode"})
    one(p, std::string("Save") + s, std::string("Save_") + s, s, K::Flag);
  fam(p, "U_SV", "U_SV", 13, K::Flag);
  fam(p, "BeatChallenge", "BeatChallenge", 12, K::Flag);
  fam(p, "ChallengeHS", "ChallengeHS", 12, K::Score);
  fam(p, "ChWins", "ChWins", 12, K::Whole);
  fam(p, "SvWins", "SvWins", 13, K::Whole);
  one(p, "SavePrestige", "Save_Prestige", "PrestigeLvl", K::Whole);
  for (const char* s : {"CheckedCosmo", "CheckedWarehouse", "CheckedCustom", "CheckedChallenges"})
    one(p, std::string("Save") + s, std::string("Save_") + s, s, K::Flag);
  t.push_back(p);

  RecordRow a2{"Advanced2", "GLORP_Advanced2_F.save", {}};
  one(a2, "SaveRepetSfx", "Save_RepetSfx", "ItemSfx", K::Flag);
  one(a2, "SaveParticleLvl", "Save_ParticleLvl", "ParticleLvl", K::Gain);
  t.push_back(a2);
  RecordRow b2{"Bindings2", "GLORP_Bindings2_F", {}};
  one(b2, "SaveBPressButton", "Save_B_PressButton", "KBind_PressButton", K::Key);
  one(b2, "SaveBQuickRestart", "Save_B_QuickRestart", "KBind_QuickRestart", K::Key);
  t.push_back(b2);
  RecordRow p2{"Progression2", "GLORP_Progression2_F.save", {}};
  one(p2, "SaveStars", "Save_Stars", "Stars", K::Whole);
  t.push_back(p2);

  RecordRow p3{"Progression3", "GLORP_Progression3_F.save", {}};
  one(p3, "SaveWarehouse_Tutorial_Seen", "Save_Warehouse_Tutorial_Seen", "Warehouse_Tutorial_Seen", K::Flag);
  fam(p3, "U_Cosmo_GlorpSkin", "U_Cosmo_GlorpSkin", 21, K::Flag);
  one(p3, "SaveSelectedGlorpSkin", "Save_SelectedGlorpSkin", "GlorpCosmetic", K::Text);
  fam(p3, "U_Cosmo_ItemSkin", "U_Cosmo_ItemSkin", 19, K::Flag);
  fam(p3, "ItemSkin_Toggle", "ItemSkin_Toggle", 19, K::Flag);
  t.push_back(p3);

  RecordRow gt{"GlorpTrials", "GLORP_GlorpTrials_F.save", {}};
  for (int n = 1; n <= 5; ++n) {
    const std::string s = "GlorpTrialsHSLvl" + std::to_string(n);
    one(gt, "Save" + s, "Save_" + s, s, K::Score);
  }
  for (int n = 1; n <= 5; ++n) {
    const std::string s = "BeatGlorpTrialsLvl" + std::to_string(n);
    one(gt, "Save" + s, "Save_" + s, s, K::Flag);
  }
  for (int n = 1; n <= 5; ++n) {
    const std::string s = "GlorpTrialsWinsLvl" + std::to_string(n);
    one(gt, "Save" + s, "Save_" + s, s, K::Whole);
  }
  t.push_back(gt);
  return t;
}

// A value for the i-th member that no default holds, within the member's range.
Json valueFor(const Member& m, int i) {
  switch (m.kind) {
    case K::Score:
      return 1e20 + 1e6 * i + 0.5;  // far past any whole-number type
    case K::Whole:
      return 1000.0 + i;
    case K::Flag:
      return (m.name == "SaveU_Cosmo_GlorpSkin0" || i % 2 == 0) ? 1.0 : 0.0;
    case K::Key:
      return 100.0 + i % 100;
    case K::Gain:
      return 0.25 + 0.25 * (i % 2);
    case K::Lang:
      return 3.0;
    case K::Text:
      return "gold_drip";
  }
  return 0.0;
}

double homeValue(Harness& h, const Member& m) {
  if (m.index < 0) return h.field("GAME", m.home);
  const std::optional<std::vector<double>> l = h.list("GAME", m.home);
  return l && static_cast<int>(l->size()) > m.index ? (*l)[m.index] : -12345;
}

TEST(RecordMembers, EveryMemberRoundTripsThroughItsStagingFieldAndHome) {
  Harness h;
  h.step(3);
  const std::vector<RecordRow> rows = expected();
  std::vector<std::string> ids;
  for (const RecordRow& r : rows) ids.push_back(r.id);
  EXPECT_EQ(recordIds(), ids);  // and in the order the start-up loads them

  // Each record stored with its own values, then the game starts again and loads them.
  for (const RecordRow& r : rows) {
    EXPECT_EQ(recordKey(r.id), r.key);
    Json obj = Json::object();
    for (std::size_t i = 0; i < r.members.size(); ++i) obj[r.members[i].name] = valueFor(r.members[i], static_cast<int>(i));
    playerprefs_set(r.key, Json::array({obj}).dump());
  }
  playerprefs_save(true);
  h.world().restartGame();
  h.step(4);

  auto* holder = h.first<SaveDataMGMT>();
  ASSERT_NE(holder, nullptr);
  std::set<std::string> staged;
  for (const RecordRow& r : rows) {
    SCOPED_TRACE(r.id);
    std::set<std::string> names;
    for (std::size_t i = 0; i < r.members.size(); ++i) {
      const Member& m = r.members[i];
      const Json want = valueFor(m, static_cast<int>(i));
      names.insert(m.name);
      staged.insert(m.staging);
      ASSERT_TRUE(holder->staging.count(m.staging)) << m.staging;
      EXPECT_EQ(holder->staging.at(m.staging), want) << m.staging;
      if (m.kind == K::Text) {
        EXPECT_EQ(h.text("GAME", m.home), want.get<std::string>()) << m.home;
      } else {
        EXPECT_EQ(homeValue(h, m), want.get<double>()) << m.name << " -> " << m.home;
      }
    }
    // The Saver writes exactly these members, with the values just loaded.
    const Json rec = buildRecord(r.id);
    ASSERT_TRUE(rec.is_array() && rec.size() == 1);
    std::set<std::string> written;
    for (auto it = rec[0].begin(); it != rec[0].end(); ++it) {
      written.insert(it.key());
      const auto at = std::find_if(r.members.begin(), r.members.end(), [&](const Member& m) { return m.name == it.key(); });
      if (at != r.members.end()) { EXPECT_EQ(it.value(), valueFor(*at, static_cast<int>(at - r.members.begin()))) << it.key(); }
    }
    EXPECT_EQ(written, names);
  }
  std::set<std::string> held;
  for (const auto& [name, v] : holder->staging) held.insert(name);
  EXPECT_EQ(held, staged);  // no staging field beyond the records' own
}

// What each kind takes at its edges, and what it refuses, member by member of one record.
TEST(RecordMembers, EachKindTakesItsRangeAndRefusesWhatLiesOutside) {
  Harness h;
  h.step(3);
  struct Case {
    const char* id;
    const char* member;
    Json value;
    bool taken;
  };
  const Case cases[] = {
      {"Progression2", "SaveStars", 0, true},         {"Progression2", "SaveStars", 1e15, true},
      {"Progression2", "SaveStars", 2.5, false},      {"Progression2", "SaveStars", 1e16, false},
      {"Highscore", "SaveSV_HS3", 1e300, true},       {"Highscore", "SaveSV_HS3", 12.75, true},
      {"Highscore", "SaveSV_HS3", -0.5, false},       {"Highscore", "SaveSV_HS3", "100", false},
      {"Audio", "SaveMusicAudio", 0, true},           {"Audio", "SaveMusicAudio", 1, true},
      {"Audio", "SaveMusicAudio", 1.0001, false},     {"Audio", "SaveMusicAudio", true, false},
      {"Fullscreen", "SaveFullscreen", true, true},   {"Fullscreen", "SaveFullscreen", 0.5, false},
      {"Bindings2", "SaveBQuickRestart", 255, true},  {"Bindings2", "SaveBQuickRestart", 256, false},
      {"Bindings2", "SaveBQuickRestart", 81.5, false}, {"Localization", "SaveLocalization", 3, true},
      {"Localization", "SaveLocalization", 4, false}, {"Progression", "SavePrestige", 7, true},
      {"Progression", "SavePrestige", -1, false},     {"Progression3", "SaveSelectedGlorpSkin", "mint-2", true},
      {"Progression3", "SaveSelectedGlorpSkin", "", false},
      {"Progression3", "SaveSelectedGlorpSkin", "../../x", false},
      {"Progression3", "SaveSelectedGlorpSkin", std::string(32, 'a'), true},
      {"Progression3", "SaveSelectedGlorpSkin", std::string(33, 'a'), false},
      {"Progression3", "SaveSelectedGlorpSkin", 5, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.id) + " " + c.member + " = " + c.value.dump());
    const Json before = buildRecord(c.id);
    Json rec = before;
    rec[0][c.member] = c.value;
    EXPECT_EQ(applyRecord(c.id, rec), c.taken);
    const Json after = buildRecord(c.id);
    if (c.taken) {
      const Json want = c.value.is_boolean() ? Json(c.value.get<bool>() ? 1.0 : 0.0) : c.value;
      EXPECT_EQ(after[0][c.member], want);
    } else {
      EXPECT_EQ(after, before);
    }
    ASSERT_TRUE(applyRecord(c.id, before));
  }
}

// Every member refuses what lies just outside its own kind, mostly values another kind
// would take: a member read as the wrong kind lets such a value into the game.
TEST(RecordMembers, EveryMemberRefusesWhatLiesOutsideItsKind) {
  Harness h;
  h.step(3);
  const auto outside = [](K k) -> std::vector<Json> {
    switch (k) {
      case K::Score:
        return {-1};
      case K::Whole:
        return {0.5, kMaxSavedWhole + 1};  // a score or a gain takes 0.5
      case K::Flag:
        return {2, 0.5};
      case K::Key:
        return {256, 0.5};
      case K::Gain:
        return {1.5};
      case K::Lang:
        return {4, 0.5};
      case K::Text:
        return {"", 5};
    }
    return {};
  };
  for (const RecordRow& r : expected()) {
    const Json before = buildRecord(r.id);
    for (const Member& m : r.members) {
      for (const Json& v : outside(m.kind)) {
        SCOPED_TRACE(r.id + " " + m.name + " = " + v.dump());
        Json rec = before;
        rec[0][m.name] = v;
        EXPECT_FALSE(applyRecord(r.id, rec));
        EXPECT_EQ(buildRecord(r.id), before);
      }
    }
  }
}

}  // namespace
}  // namespace glorp

namespace glorp {
namespace {

// The Saver builds its record when it acts, a frame after the request; requests in one frame
// are one write of the file, four frames after the later one; an id of no record writes
// nothing; and with no holder of saved values a loader applies nothing.
TEST(RecordMembers, SaversActAFrameLaterAndLoadersNeedTheHolder) {
  test::Harness h;
  h.step(3);
  GAME* g = game();
  SaveData("Highscore");
  SaveData("Highscore");
  SaveData("NoSuchRecord");
  g->SV_HS[2] = 4.5e18;  // after the request, within the same step
  EXPECT_EQ(h.count("Saver"), 3);
  h.step(1);
  EXPECT_EQ(h.count("Saver"), 0);
  const std::optional<Json> rec = LoadDataFromFile(recordKey("Highscore"));
  ASSERT_TRUE(rec && rec->size() == 1);
  EXPECT_EQ((*rec)[0]["SaveSV_HS2"], 4.5e18);
  EXPECT_FALSE(playerprefs_has("NoSuchRecord"));
  EXPECT_FALSE(h.storage().exists(kPrefsFile));
  h.step(3);
  EXPECT_FALSE(h.storage().exists(kPrefsFile));
  h.step(1);
  EXPECT_TRUE(h.storage().exists(kPrefsFile));

  // The stored value loads only through the holder.
  g->SV_HS[2] = 0;
  for (Entity* e : h.all("SaveDataMGMT")) e->destroy();
  h.step(1);
  LoadData("Highscore");
  h.step(2);
  EXPECT_EQ(g->SV_HS[2], 0);
  rt().create<SaveDataMGMT>(0, 0, "GAME");
  LoadData("Highscore");
  EXPECT_EQ(h.count("Loader"), 1);
  h.step(1);
  EXPECT_EQ(h.count("Loader"), 0);
  EXPECT_EQ(g->SV_HS[2], 4.5e18);
}

}  // namespace
}  // namespace glorp
