// The title's save controls, pressed with the pointer where they are drawn: continue with
// its version check, the delete-autosave button's hold, and delete-all's hold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "console/autosave_command.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/lvl_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "presentation/pause_menu.h"
#include "platform/sprite.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "shell/front_fixture.h"
#include "core/localisation.h"
#include "shell/settings.h"
#include "shell/settings_art.h"
#include "shell/title.h"
#include "shell/title_art.h"
#include "shop/shop_err.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

// A run's own autosave, written when the first board has merged, then the title again.
std::unique_ptr<Harness> titleWithARunSaved(std::uint64_t seed = 5) {
  auto h = std::make_unique<Harness>(test::HarnessOptions{.room = {}, .seed = seed, .draw = true});
  jumpToRoomAfterBoot("Roo_Main");
  EXPECT_TRUE(h->stepUntil([&] { return h->room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
  h->step(10);  // the store writes it a few frames on
  h->world().restartGame();
  test::stepToTitle(*h);
  return h;
}

void setSavedVersion(const std::optional<Json>& version) {
  std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(rec && rec->is_array() && !rec->empty());
  (*rec)[0].erase("A_GameVersion");
  if (version) (*rec)[0]["A_GameVersion"] = *version;
  playerprefs_set(kAutoSaveKey, rec->dump());
}

TEST(SaveControls, ContinueChecksTheVersionTagOfTheSavedRun) {
  struct Case {
    const char* name;
    std::optional<Json> tag;  // none: the member is missing
    bool proceeds;
  };
  const Case cases[] = {
      {"this release", Json(nullptr), true},  // filled with the game's own version
      {"another release", Json("0.9.0 (20240101)"), false},
      {"no tag", std::nullopt, false},
      {"a tag that is no text", Json(3), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = titleWithARunSaved();
    const std::optional<Json> tag = c.tag && c.tag->is_null() ? std::optional<Json>(Json(game()->GameVersion)) : c.tag;
    setSavedVersion(tag);
    ASSERT_EQ(h->count("LoadGameBtn"), 1);
    Prestige = 4;
    h->mouseOn(*h->first("LoadGameBtn"));
    h->step();
    h->click();
    if (!c.proceeds) {
      ASSERT_EQ(h->count("ShopErr"), 1);
      EXPECT_EQ(h->first<ShopErr>()->OFMsg, 11);
      EXPECT_EQ(h->played("snd_Quack"), 1);
      EXPECT_FALSE(FileExists(kAutoSaveKey));
      EXPECT_EQ(h->count("PlayBtn"), 1);
      EXPECT_EQ(h->count("LoadGameBtn"), 0);
      EXPECT_EQ(h->count("DelAutoSaveBtn"), 0);
      h->step(60);
      EXPECT_EQ(h->room(), "Roo_TitleMenu");
      continue;
    }
    // The tube flushes; 15 frames on the fade starts, 20 after that the board room opens
    // and the run is picked up, with no prestige carried in.
    EXPECT_EQ(titleMGMT()->HitAnyBtn, 1);
    EXPECT_EQ(h->count("GlorpFlush"), 1);
    EXPECT_EQ(h->count("ShopErr"), 0);
    ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_Main"; }, 40));
    EXPECT_EQ(Prestige, 0);
    ASSERT_TRUE(h->stepUntil([&] { return lvl() && lvl()->GameLoaded; }, 120));
    EXPECT_TRUE(FileExists(kAutoSaveKey));
  }
}

// The refused continue's popup reads in whole lines in every language: each part of its
// text between the forced breaks fits the popup's width, so no break follows a wrapped
// word, and the lines stand inside the plate.
TEST(SaveControls, TheRefusedContinuesPopupBreaksOnlyWhereItsTextDoes) {
  auto h = titleWithARunSaved();
  setSavedVersion(Json("0.9.0 (20240101)"));
  h->mouseOn(*h->first("LoadGameBtn"));
  h->step();
  h->click();
  ASSERT_EQ(h->count("ShopErr"), 1);
  h->step(20);  // fully popped in
  Gfx& g = h->world().gfx();
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    h->step();
    const std::string s = ShopErr::textFor(11);
    const std::vector<const DrawRecord*> drawn = h->drawsNamed(s);
    ASSERT_EQ(drawn.size(), 1u);
    const DrawRecord& r = *drawn[0];
    ASSERT_GT(r.wrapWidth, 0);
    g.setFont(r.font);
    int parts = 0;
    for (std::size_t from = 0; from <= s.size(); ++parts) {
      const std::size_t to = std::min(s.find('\n', from), s.size());
      const std::string part = s.substr(from, to - from);
      EXPECT_LE(g.textWidth(part), r.wrapWidth) << "'" << part << "' wraps before its break";
      from = to + 1;
    }
    EXPECT_GE(parts, 2) << "the text has its break";
    const Entity& plate = *h->first("ShopErr");
    EXPECT_LE(g.textHeightExt(s, r.sep, r.wrapWidth), h->world().bbox(plate).height() - 30);
  }
  ResetLocalisation();
}

TEST(SaveControls, TheDeleteAutosaveHoldFillsItsGaugeAndStartsAgainWhenBroken) {
  struct Case {
    const char* name;
    int breakAfter;  // held frames before a one-frame release; 0: unbroken
  } cases[] = {{"unbroken", 0}, {"let go after ten frames", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Harness h;
    test::stepToSplash(h);
    playerprefs_set(kAutoSaveKey, "[{}]");
    test::stepToTitle(h);
    Entity& del = *h.first("DelAutoSaveBtn");
    h.mouseOn(del);
    h.step();
    EXPECT_EQ(del.imageIndex, 1) << "hovered";
    h.press();
    if (c.breakAfter) {
      h.step(c.breakAfter);
      h.release();
      h.step();
      EXPECT_EQ(del.imageIndex, 1) << "the gauge goes back to the hovered frame";
      EXPECT_EQ(del.sprite, Sprites::get(spr::kDelAutoSaveBtn));
      h.press();
    }
    // From the hovered frame, nineteen held frames fill the gauge.
    h.step(10);
    EXPECT_EQ(del.sprite, Sprites::get(spr::kDelAutoSaveHeld));
    EXPECT_NEAR(del.imageIndex, 5, 1e-9);
    EXPECT_TRUE(h.drewText("X"));
    h.step(8);
    ASSERT_TRUE(rt().exists(del.id()));
    EXPECT_NEAR(del.imageIndex, 8.2, 1e-9);
    EXPECT_TRUE(FileExists(kAutoSaveKey));
    h.step();
    EXPECT_FALSE(FileExists(kAutoSaveKey));
    EXPECT_EQ(h.played("snd_BtnPress"), 1);
    EXPECT_EQ(h.count("DelAutoSaveBtn"), 0);
    EXPECT_EQ(h.count("LoadGameBtn"), 0);
    EXPECT_EQ(h.count("PlayBtn"), 1);
    h.release();
  }
}

TEST(SaveControls, DeleteAllWarnsAsTheHoldGrowsAndRestartsWithDefaults) {
  Harness h;
  test::stepToTitle(h);
  MusicGain = 0.25;
  SaveData("Audio");
  SwitchToFullScreen();
  // A whole run record, or the file holding it keeps no backup; out of a run the goals
  // are none, so one is given.
  Json run = buildAutoSave(true);
  run[0]["A_GoalHistory"] = "-1,100";
  ASSERT_TRUE(autosaveUsable(run));
  playerprefs_set(kAutoSaveKey, run.dump());
  playerprefs_save(true);
  playerprefs_set("other", 1);
  playerprefs_save(true);  // a backup now stands beside the file
  ASSERT_TRUE(h.storage().exists(kPrefsBackup));
  ASSERT_TRUE(TitleSettings_Open());
  ASSERT_TRUE(h.stepUntil([&] { return h.count("DeleteSaveBtn") == 1; }, 5));
  auto* del = h.first<DeleteSaveBtn>();
  h.mouseOn(*del);
  h.step();
  EXPECT_EQ(del->sprite, settings_art::deleteButton());
  EXPECT_EQ(del->imageIndex, 1);
  h.press();
  struct Look {
    int heldFrames;
    double frame;
  } looks[] = {{1, 0}, {19, 0}, {20, 1}, {139, 6}, {199, 9}, {200, 10}};
  int held = 0;
  for (const Look& l : looks) {
    h.step(l.heldFrames - held);
    held = l.heldFrames;
    SCOPED_TRACE(held);
    EXPECT_EQ(del->HoldingCount, held);
    EXPECT_EQ(del->sprite, settings_art::deleteWarning());
    EXPECT_EQ(del->imageIndex, l.frame);
    EXPECT_FALSE(del->timerRunning(DeleteSaveBtn::kDelete));
  }
  EXPECT_TRUE(h.drewText(Text("btn_deletesavedirection")));
  // The 201st held frame schedules the deletion, and letting go then does not stop it.
  h.step();
  EXPECT_TRUE(del->timerRunning(DeleteSaveBtn::kDelete));
  h.release();
  h.step(3);
  EXPECT_NE(h.room(), "Roo_TitleMenu");
  // Only the key that is no record nor the run is left in the file, and no backup keeps the rest.
  const std::optional<PrefsMap> left = playerprefs_decode_file(h.storage().read(kPrefsFile).value_or(""));
  ASSERT_TRUE(left);
  EXPECT_EQ(*left, (PrefsMap{{"other", 1}}));
  EXPECT_FALSE(h.storage().exists(kPrefsBackup));
  test::stepToTitle(h);
  EXPECT_EQ(MusicGain, 1);
  EXPECT_EQ(FullScreen, 0);
  EXPECT_FALSE(window().fullscreen()) << "the window follows the default";
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(h.count("LoadGameBtn"), 0);
}

TEST(SaveControls, ABrokenDeleteAllHoldDeletesNothing) {
  Harness h;
  test::stepToTitle(h);
  playerprefs_set(kAutoSaveKey, "[{}]");
  playerprefs_save(true);
  ASSERT_TRUE(TitleSettings_Open());
  ASSERT_TRUE(h.stepUntil([&] { return h.count("DeleteSaveBtn") == 1; }, 5));
  auto* del = h.first<DeleteSaveBtn>();
  h.mouseOn(*del);
  h.step();
  h.press();
  h.step(150);
  h.mouse(del->x, del->y - 300);  // slid off while still held
  h.step();
  EXPECT_EQ(del->HoldingCount, 0);
  EXPECT_EQ(del->sprite, settings_art::deleteButton());
  h.mouseOn(*del);
  h.step(60);
  EXPECT_EQ(del->HoldingCount, 60) << "the hold starts again from nothing";
  h.release();
  h.step(3);
  EXPECT_EQ(h.room(), "Roo_TitleMenu");
  EXPECT_TRUE(FileExists(kAutoSaveKey));
}

// A press begun beside a delete button and slid onto it is no hold on it: held there far past
// the full gauge, it deletes nothing.
TEST(SaveControls, APressSlidOntoADeleteButtonDeletesNothing) {
  for (const char* button : {"DeleteSaveBtn", "DelAutoSaveBtn"}) {
    SCOPED_TRACE(button);
    Harness h;
    test::stepToSplash(h);
    playerprefs_set(kAutoSaveKey, "[{}]");
    test::stepToTitle(h);
    const bool all = std::string(button) == "DeleteSaveBtn";
    if (all) {
      ASSERT_TRUE(TitleSettings_Open());
      ASSERT_TRUE(h.stepUntil([&] { return h.count(button) == 1; }, 5));
    }
    Entity& del = *h.first(button);
    // A short tap on it first, let go long before the hold is done: that press is over.
    h.mouseOn(del);
    h.step();
    h.click();
    ASSERT_TRUE(FileExists(kAutoSaveKey));
    h.mouse(del.x, del.y + (all ? 362 : 170));  // on nothing else that takes a press
    h.step();
    h.press();
    h.step(2);
    h.mouseOn(del);
    h.step(DeleteSaveBtn::kHoldFrames + 20);
    EXPECT_EQ(h.room(), "Roo_TitleMenu");
    EXPECT_TRUE(FileExists(kAutoSaveKey));
    ASSERT_TRUE(rt().exists(del.id()));
    // Let go and pressed again on it, the hold counts.
    h.release();
    h.step();
    h.press();
    h.step(all ? DeleteSaveBtn::kHoldFrames + 4 : 25);
    EXPECT_FALSE(FileExists(kAutoSaveKey));
    h.release();
  }
}

// Between shots the pause menu's save and quit goes to the title: it writes nothing, the
// run's globals start over under a new controller, and continue offers the last autosave.
TEST(SaveControls, SaveAndQuitWritesNothingAndStartsTheRunOver) {
  Harness h(test::HarnessOptions{.room = {}, .seed = 11, .draw = true});
  jumpToRoomAfterBoot("Roo_Main");
  ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
  h.step(30);
  const std::string saved = playerprefs_get(kAutoSaveKey, "").get<std::string>();
  const std::optional<std::string> file = h.storage().read(kPrefsFile);
  const Id controller = lvl()->id();
  const std::string seed = OriginSeed;
  Money = 40;
  CurrentRnd = 6;
  Prestige = 2;
  h.tapKey(27);
  Entity* sq = h.first("SaveAndQuitBtn");
  ASSERT_NE(sq, nullptr);
  h.mouseOn(*sq);
  h.step();
  h.click();
  EXPECT_FALSE(sq->visible);
  ASSERT_TRUE(h.stepUntilRoom("Roo_TitleMenu", 40));
  h.step(10);
  EXPECT_EQ(playerprefs_get(kAutoSaveKey, "").get<std::string>(), saved);
  EXPECT_EQ(h.storage().read(kPrefsFile), file) << "the store was written";
  EXPECT_EQ(Money, 3);
  EXPECT_EQ(CurrentRnd, 1);
  EXPECT_EQ(Prestige, 0);
  EXPECT_EQ(GameMode, 0);
  EXPECT_EQ(PauseGame, 0);
  EXPECT_EQ(Lives, 5);
  EXPECT_NE(OriginSeed, seed);
  EXPECT_EQ(std::to_string(static_cast<std::uint64_t>(GameSeed)), OriginSeed);
  ASSERT_NE(lvl(), nullptr);
  EXPECT_NE(lvl()->id(), controller);
  EXPECT_EQ(lvl()->x, 96);
  EXPECT_EQ(lvl()->y, 96);
  test::stepToTitle(h);
  EXPECT_EQ(h.count("LoadGameBtn"), 1);
}

// An autosave asked for in save and quit's last frame, once the run has been started over
// for the title, writes nothing: the saved run is the one continue brings back.
TEST(SaveControls, AnAutosaveInSaveAndQuitsLastFrameKeepsTheSavedRun) {
  Harness h(test::HarnessOptions{.room = {}, .seed = 11, .draw = false});
  jumpToRoomAfterBoot("Roo_Main");
  ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
  h.step(30);
  const std::string saved = playerprefs_get(kAutoSaveKey, "").get<std::string>();
  h.tapKey(27);
  Entity* sq = h.first("SaveAndQuitBtn");
  ASSERT_NE(sq, nullptr);
  const Id quit = sq->id();
  h.mouseOn(*sq);
  h.step();
  h.click();
  ASSERT_TRUE(h.stepUntil([&] { return rt().find(quit) && rt().find(quit)->timer(SaveAndQuitBtn::kQuit) == 1; }, 60));
  rt().create<AutoSaver>(0, 0, "GAME");  // its save falls in the same frame as the quit
  ASSERT_TRUE(h.stepUntilRoom("Roo_TitleMenu", 5));
  h.step(10);
  EXPECT_EQ(h.count("AutoSaver"), 0);
  EXPECT_EQ(playerprefs_get(kAutoSaveKey, "").get<std::string>(), saved);
}

// The deferred autosave lives one frame: the record is stored in the next. (What it blocks
// while it lives is held by the pause, jumble and drag tests.)
TEST(SaveControls, TheDeferredAutosaveWritesInTheNextFrame) {
  Harness h(test::HarnessOptions{.room = {}, .seed = 11, .draw = false});
  jumpToRoomAfterBoot("Roo_Main");
  ASSERT_TRUE(h.stepUntil([&] { return h.count("AutoSaver") == 1; }, 600));
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  h.step();
  EXPECT_EQ(h.count("AutoSaver"), 0);
  EXPECT_TRUE(FileExists(kAutoSaveKey));
  const std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(rec && rec->is_array() && rec->size() == 1);
}

TEST(SaveControls, TheAutosaveCommandWritesOnlyOnTheBoard) {
  Harness h;
  jumpToRoomAfterBoot("Roo_Main");
  h.step();
  ASSERT_NE(h.room(), "Roo_Main");
  EXPECT_EQ(AutoSaveCommand().rfind("Error: ", 0), 0u) << "nothing written, so no success";
  EXPECT_FALSE(FileExists(kAutoSaveKey)) << "written outside the board room";
  ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
  h.step(2);
  FileDelete(kAutoSaveKey);
  const double money = Money;
  Money = money + 7;
  EXPECT_EQ(AutoSaveCommand(), "Auto save successful!");
  const std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(rec && rec->is_array() && !rec->empty());
  EXPECT_EQ((*rec)[0]["A_Money"], money + 7);
}

}  // namespace
}  // namespace glorp
