/*
 * Boots whole games and checks what stands once they are up: the GAME object's starting values,
 * the window icon, texture loading, muting, file clean-up and the jitter counter. Most tests build
 * a Harness, step a few frames so the boot room can hand over to the splash, then read GAME's
 * fields by name. One test builds App itself, because it has to see construction fail. Rooms, the
 * room jump, texture groups and JitterFrame are shared by the whole process, so tests that depend
 * on them set them first.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

#include "console/install_seams.h"
#include "core/game.h"
#include "persistence/playerprefs.h"
#include "platform/app.h"
#include "platform/audio.h"
#include "platform/sprite.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "platform/world.h"
#include "shell/install_seams.h"
#include "support/harness.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

using test::Harness;

TEST(GameRoot, BootMakesOnePersistentGameWithItsDefaults) {
  Harness h;
  h.step(3);  // boot room, then the splash
  EXPECT_EQ(h.room(), "Roo_ZRK");
  ASSERT_EQ(h.count("GAME"), 1);
  EXPECT_TRUE(h.first("GAME")->persistent);

  struct Case {
    const char* field;
    double value;
  };
  const Case cases[] = {
      {"ResetAutoSaves", 1},
      {"AllowConsole", 0},
      {"ControllerMode", 0},
      {"KBind_Aim", 2},
      {"KBind_LaunchGlorp", 1},
      {"KBind_PauseGame", 27},
      {"KBind_ToggleConsole", 13},
      {"KBind_SellItem", 2},
      {"KBind_ToggleFullScreen", 70},
      {"KBind_PressButton", 1},
      {"KBind_QuickRestart", 82},
      {"CBind_PauseGame", 27},
      {"GBind_PressButton", 1},
      {"Money", 3},
      {"Lives", 5},
      {"DefLives", 5},
      {"MaxLives", 5},
      {"CurrentRnd", 1},
      {"Zone", 0},
      {"MaxRestocks", 10000},
      {"ChallengesCount", 15},
      {"TutSeq", -1},
      {"TargetGlorp", -4},
      {"FirstPeg", -1},
      {"SelectI", -1},
      {"MaxSpd", 28},
      {"DefFric", 0.08},
      {"Gravity", 1.75},
      {"RollSpd", 0.18},
      {"MusicGain", 1},
      {"SFXGain", 1},
      {"ParticleLvl", 1},
      {"BGAnim", 1},
      {"ItemSfx", 1},
      {"FullScreen", 0},
      {"isUsingLargeFonts", 1},
      {"LocalNumber", 0},
      {"consume_B_PressRelease", 0},
      {"B_PressRelease", 0},
      {"AspectRatio", 1920.0 / 1080.0},
  };
  // Numbers of every kind are read back as double and compared exactly. A setting kept as float
  // would fail here, since 0.08 or 0.18 changes when widened from float.
  for (const Case& c : cases) EXPECT_EQ(h.field("GAME", c.field), c.value) << c.field;

  EXPECT_EQ(h.text("GAME", "GameVersion"), "1.4.2 (20250314)");
  EXPECT_EQ(h.text("GAME", "GlorpCosmetic"), "default");
  // The seed as shown is the generator's own, in digits.
  EXPECT_EQ(h.text("GAME", "OriginSeed"), std::to_string(static_cast<std::uint64_t>(h.field("GAME", "GameSeed"))));

  // Only the first supervisor and the first ball skin are owned; every other array is empty.
  struct ArrayCase {
    const char* field;
    std::size_t size;
    double first;
  };
  const ArrayCase arrays[] = {{"U_SV", 13, 1},
                              {"SV_HS", 13, 0},
                              {"SvWins", 13, 0},
                              {"BeatChallenge", 12, 0},
                              {"ChallengeHS", 12, 0},
                              {"ChWins", 12, 0},
                              {"U_Cosmo_GlorpSkin", 21, 1},
                              {"U_Cosmo_ItemSkin", 19, 0},
                              {"ItemSkin_Toggle", 19, 0}};
  for (const ArrayCase& a : arrays) {
    auto v = h.list("GAME", a.field);
    // Stops here when the name is unknown, because the next lines dereference the result.
    ASSERT_TRUE(v) << a.field;
    ASSERT_EQ(v->size(), a.size) << a.field;
    EXPECT_EQ((*v)[0], a.first) << a.field;
    // Starts at 1 because entry 0 is the one that may be owned and was checked just above.
    for (std::size_t i = 1; i < v->size(); ++i) EXPECT_EQ((*v)[i], 0) << a.field << "[" << i << "]";
  }
  EXPECT_EQ(*h.list("GAME", "GlorpTrialLvlThemeCol"),
            (std::vector<double>{16763904, 65280, 44799, 6684927, 153}));
  // The table is flat with five tiers to a level, so the index is 5 * level + (tier - 1). Level 3,
  // tier 5 is entry 19, and the last of the 25 entries, 24, is level 4, tier 5. Row 0 exists too,
  // so levels are not shifted down by one.
  auto tiers = *h.list("GAME", "GX_TierTimelineRound");
  ASSERT_EQ(tiers.size(), 25u);
  EXPECT_EQ(tiers[5 * 2 + 0], 14);  // level 2, tier 1
  EXPECT_EQ(tiers[5 * 3 + 4], 80);  // level 3, tier 5
  EXPECT_EQ(tiers[5 * 4 + 2], 31);  // level 4, tier 3

  // The four digit fonts are real, distinct digit fonts.
  const double f1 = h.field("GAME", "LvlUpFont1"), f2 = h.field("GAME", "LvlUpFont2");
  const double f3 = h.field("GAME", "LvlUpFont1Sm"), f4 = h.field("GAME", "LvlUpFont2Sm");
  // The range check alone would pass if one font were used four times; the six comparisons after
  // it cover every pair.
  for (double f : {f1, f2, f3, f4}) EXPECT_GE(f, Gfx::kFirstDigitFont);
  EXPECT_TRUE(f1 != f2 && f1 != f3 && f1 != f4 && f2 != f3 && f2 != f4 && f3 != f4);
}

// A boot takes the rooms and the jump into a room from the layers that own them; one that
// lacks either refuses to start instead of running an empty world.
// The desktop shows the Glorp for the window: a round ball, clear at the corners.
TEST(GameRoot, TheWindowGetsTheGlorpAsItsIcon) {
  Harness h;
  const Window& w = h.app().window();
  // Also guards the division by the width below.
  ASSERT_GT(w.iconWidth(), 0);
  const std::vector<std::uint8_t>& px = w.iconPixels();
  // Pixels are four bytes each and the height is worked out from the buffer: 4096 bytes at width
  // 32 are 1024 pixels, so 32 rows.
  const int n = w.iconWidth(), rows = static_cast<int>(px.size() / 4) / n;
  // The fourth byte of a pixel is its alpha.
  auto alpha = [&](int x, int y) { return px[(std::size_t(y) * std::size_t(n) + std::size_t(x)) * 4 + 3]; };
  EXPECT_EQ(alpha(0, 0), 0);
  EXPECT_EQ(alpha(n - 1, rows - 1), 0);
  EXPECT_EQ(alpha(n / 2, rows / 2), 255);
}

TEST(GameRoot, ABootTakesItsRoomsAndItsRoomJumpFromTheLayersThatInstallThem) {
  test::TempDir dir;
  BootOptions o;
  o.saveDir = dir.path();
  o.room = "Roo_Credits";
  o.bootFirst = true;
  // Empties a process-wide setting, so the installers called further down must run before any
  // other boot in this process.
  setGameRooms({});
  // The braces matter: App(o) as a statement would declare a new variable named o instead of
  // booting with these options.
  EXPECT_THROW(App{o}, std::logic_error);
  // The shell's seams go back in before the jump is emptied, so that the second refusal is about
  // the jump.
  InstallShellSeams();
  setRoomJumpAfterBoot({});
  EXPECT_THROW(App{o}, std::logic_error);
  InstallConsoleSeams();
  App app(o);
  RawInput in;
  // The limit of 300 frames turns a jump that never happens into a failed check instead of a hang.
  for (int i = 0; i < 300 && app.world().room() != "Roo_Credits"; ++i) app.frame(in);
  EXPECT_EQ(app.world().room(), "Roo_Credits");
  EXPECT_EQ(app.world().count(GAME::classInfo()), 1);  // booted as a player's game does
}

TEST(GameRoot, VersionPadsMonthAndDayButNotTheYear) {
  struct Case {
    int y, m, d;
    const char* text;
  } cases[] = {{2025, 3, 14, "1.4.2 (20250314)"},
               {2024, 12, 1, "1.4.2 (20241201)"},
               {2023, 10, 31, "1.4.2 (20231031)"},
               {987, 1, 2, "1.4.2 (9870102)"}};
  // Year 987 gives 987, then 01, then 02: seven digits. A padded year would start with 0.
  for (const Case& c : cases) EXPECT_EQ(makeGameVersion(c.y, c.m, c.d), c.text);
}

TEST(GameRoot, TextureGroupsAreRequestedInTheTitlesOrder) {
  // Must come before the Harness, whose boot already makes the requests checked below.
  TextureGroups::reset();
  Harness h;
  EXPECT_EQ(TextureGroups::state("TxGrp_Splash"), 2);  // fetched at once
  const std::vector<std::string> order = {"TxGrp_Gen",         "TxGrp_Title",           "TxGrp_Tutorial",
                                          "TxGrp_GUI_General", "TxGrp_GUI_PartFx",      "TxGrp_GUI_Shop",
                                          "TxGrp_GUI_BM",      "TxGrp_GUI_Backgrounds", "TxGrp_PegsItems",
                                          "TxGrp_Perks",       "TxGrp_GUI_GameEnd",     "TxGrp_GUI_Event",
                                          "TxGrp_GrabATron"};
  EXPECT_EQ(TextureGroups::queued(), order);
  // One frame completes the first group in the queue while the last is still waiting.
  h.step(1);
  EXPECT_EQ(TextureGroups::state("TxGrp_Gen"), 2);
  EXPECT_EQ(TextureGroups::state("TxGrp_GrabATron"), 1);
}

// A play-test build leaves a key in the store that starts music and sounds muted.
TEST(GameRoot, PlaytestKeyMutesMusicAndSoundsButNotTheGeneralGroup) {
  Harness h;
  h.step(2);
  EXPECT_EQ(h.field("GAME", "MusicGain"), 1);
  // Stored before the restart because the gains are settled while the new GAME boots; the running
  // one has already started at 1.
  playerprefs_set("Playtest_Audio_F.save", "1");
  playerprefs_save(true);
  h.world().restartGame();
  h.step(3);
  ASSERT_EQ(h.count("GAME"), 1);
  EXPECT_EQ(h.field("GAME", "MusicGain"), 0);
  EXPECT_EQ(h.field("GAME", "SFXGain"), 0);
  Audio& a = h.app().audio();
  EXPECT_EQ(a.groupGain(AudioGroup::General), 1);
  EXPECT_EQ(a.groupGain(AudioGroup::Music), 0);
  EXPECT_EQ(a.groupGain(AudioGroup::Sfx), 0);
}

TEST(GameRoot, SplashDeletesLegacyFilesAndKeepsOneCursorAcrossRooms) {
  Harness h;
  const char* legacy[] = {"Score.save", "Bindings.save", "Localization.save", "Fullscreen.save",
                          "Audio.save"};
  // Asserting the write makes the later absence proof of a deletion.
  for (const char* f : legacy) ASSERT_TRUE(h.storage().writeAtomic(f, "old"));
  ASSERT_TRUE(h.storage().writeAtomic("Other.save", "keep"));
  h.world().restartGame();
  h.step(3);
  ASSERT_EQ(h.room(), "Roo_ZRK");
  for (const char* f : legacy) EXPECT_FALSE(h.storage().exists(f)) << f;
  EXPECT_TRUE(h.storage().exists("Other.save"));
  EXPECT_EQ(h.count("Cursor"), 1);

  // A room that made its own copy would show 2 here, and an object lost in the change would show
  // 0.
  for (const char* room : {"Roo_TitleMenu", "Roo_Main", "Roo_Credits"}) {
    h.world().gotoRoom(room);
    h.step(2);
    EXPECT_EQ(h.room(), room);
    EXPECT_EQ(h.count("Cursor"), 1) << room;
    EXPECT_EQ(h.count("GAME"), 1) << room;
    EXPECT_EQ(h.count("LvlMGMT"), 1) << room;
  }
}

TEST(GameRoot, JitterFrameRunsAnElevenFrameCycleBelowTwo) {
  JitterFrame = 0;
  std::vector<int> whole;
  double highest = 0;
  for (int i = 0; i < 33; ++i) {
    // Recorded before the step, so the first entry is the reset value itself.
    whole.push_back(static_cast<int>(std::floor(JitterFrame)));
    highest = std::max(highest, JitterFrame);
    GAME::stepJitterFrame();
  }
  const std::vector<int> cycle = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1};
  for (int i = 0; i < 33; ++i) EXPECT_EQ(whole[i], cycle[i % 11]) << "frame " << i;
  // The top of the cycle lies just under 2. Ten additions of 0.2 in doubles, for instance, give
  // 1.9999999999999998, whose whole part is still 1, which is how six frames of 1 can follow five
  // of 0.
  EXPECT_LT(highest, 2.0);
  EXPECT_GT(highest, 1.99);
}

TEST(GameRoot, JitterFrameAdvancesOncePerFrame) {
  Harness h;
  h.step(2);
  const double before = h.field("GAME", "JitterFrame");
  h.step(11);
  EXPECT_DOUBLE_EQ(h.field("GAME", "JitterFrame"), before);  // a whole cycle later
  // One more frame must move the value, or the equality above would also hold for a counter that
  // stands still.
  h.step(1);
  EXPECT_NE(h.field("GAME", "JitterFrame"), before);
}

}  // namespace
}  // namespace glorp
