#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "core/game.h"
#include "core/localisation.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "shell/front_fixture.h"
#include "shell/links.h"
#include "shell/settings.h"
#include "shell/title_art.h"
#include "shop/shop_err.h"

namespace glorp {
namespace {

using test::Harness;

TitleMGMT& controller() { return *titleMGMT(); }

void titleSettingsClose() {
  if (auto* m = rt().first<TitleSettingsMGMT>()) m->close();
}

TEST(Title, FirstPlayerSeesLocksAndPlayLeadsIntoTheTutorial) {
  Harness h;
  test::stepToTitle(h);
  ASSERT_EQ(h.count("TitleLock"), 2);
  EXPECT_EQ(h.count("NewFeatureIndicL"), 0);
  EXPECT_EQ(h.count("LoadGameBtn"), 0);
  EXPECT_EQ(h.first("TutBtn")->sprite, Sprites::find(spr::kTutBtnGrey));
  // The tutorial's lock sits on the large tutorial button; the warehouse lock keeps its place.
  int tutLocks = 0;
  for (Entity* l : h.all("TitleLock"))
    if (l->sprite == Sprites::find(spr::kTutLock)) {
      ++tutLocks;
      EXPECT_EQ(l->x, 852);
      EXPECT_EQ(l->y, 696);
    } else {
      EXPECT_EQ(l->x, 594);
      EXPECT_EQ(l->y, 718);
    }
  EXPECT_EQ(tutLocks, 1);

  // The locked tutorial button answers with a quack and nothing more.
  Entity& tutorial = *h.first("TutBtn");
  h.mouseOn(tutorial);
  h.step();
  h.click();
  EXPECT_EQ(h.played("snd_Quack"), 1);
  EXPECT_EQ(h.count("ShopErr"), 0);
  EXPECT_EQ(controller().HitAnyBtn, 0);
  EXPECT_EQ(TutSeq, -1);

  // An autosave that turns up now is thrown away on the way into the tutorial.
  playerprefs_set(kAutoSaveKey, "[{}]");
  test::clickOn(h, *h.first("PlayBtn"));
  EXPECT_EQ(controller().HitAnyBtn, 1);
  EXPECT_EQ(h.count("GlorpFlush"), 1);
  EXPECT_EQ(h.count("GlorpTube"), 0);
  h.step(15);
  EXPECT_EQ(TutSeq, 0);
  EXPECT_EQ(controller().GoToWhichRoom, "Roo_Tutorial");
  EXPECT_EQ(lvl()->GameFadeMode, 0);
  EXPECT_FALSE(rt().audio().isPlaying(Audio::find(snd::kTitleTheme)));
  h.step(40);
  // Through the board room, which hands over to the tutorial's own.
  EXPECT_EQ(h.room(), "Roo_Tutorial");
  EXPECT_FALSE(FileExists(kAutoSaveKey));
}

TEST(Title, OnePressWinsAndPressesDuringAFadeAreIgnored) {
  Harness h;
  test::stepToTitle(h);
  Entity& play = *h.first("PlayBtn");
  Entity& credits = *h.first("CreditsBtn");

  lvl()->GameFader = 0.5;
  test::clickOn(h, play);
  EXPECT_EQ(controller().HitAnyBtn, 0);
  lvl()->GameFader = 0;

  test::clickOn(h, play);
  ASSERT_EQ(controller().HitAnyBtn, 1);
  const int armed = play.timer(0);
  test::clickOn(h, play);  // a second quick press
  EXPECT_EQ(play.timer(0), armed - 3);
  EXPECT_EQ(h.count("GlorpFlush"), 1);
  test::clickOn(h, credits);  // nor does another button act
  EXPECT_EQ(h.room(), "Roo_TitleMenu");
  h.step(40);
  EXPECT_EQ(h.room(), "Roo_Tutorial");
}

TEST(Title, BeatenTutorialPlaysIntoModeSelectWithTheThemeOn) {
  Harness h;
  test::stepToSplash(h);
  game()->U_TutorialBeaten = 1;
  test::stepToTitle(h);
  EXPECT_EQ(h.count("TitleLock"), 1);
  EXPECT_EQ(h.first("TutBtn")->sprite, Sprites::find(spr::kTutBtn));
  test::clickOn(h, *h.first("PlayBtn"));
  h.step(40);
  EXPECT_EQ(h.room(), "Roo_GameMode");
  EXPECT_EQ(TutSeq, -1);
  EXPECT_TRUE(rt().audio().isPlaying(Audio::find(snd::kTitleTheme)));
  // The stand-in screen goes back on the back key, fading out through the run controller.
  h.step(15);
  h.tapKey(vk::Escape);
  h.step();
  EXPECT_EQ(h.room(), "Roo_GameMode");
  EXPECT_TRUE(h.stepUntilRoom("Roo_TitleMenu", 60));
}

TEST(Title, WarehouseIsLockedThenMarkedNewThenOpens) {
  Harness h;
  test::stepToTitle(h);
  test::clickOn(h, *h.first("WarehouseBtn"));
  EXPECT_EQ(controller().HitAnyBtn, 0);
  ASSERT_EQ(h.count("ShopErr"), 1);
  EXPECT_EQ(h.field("ShopErr", "OFMsg"), 8);

  game()->U_Warehouse = 1;
  h.world().restartRoom();
  h.step(2);
  test::stepToTitle(h);
  ASSERT_EQ(h.count("NewFeatureIndicL"), 1);
  EXPECT_EQ(h.first("NewFeatureIndicL")->x, 400);
  EXPECT_EQ(h.first("NewFeatureIndicL")->y, 718);
  EXPECT_EQ(h.count("TitleLock"), 1);

  test::clickOn(h, *h.first("WarehouseBtn"));
  EXPECT_EQ(controller().HitAnyBtn, 1);
  h.step(40);
  EXPECT_EQ(h.room(), "Roo_Warehouse");
  EXPECT_EQ(game()->CheckedWarehouse, 1);
  EXPECT_TRUE(playerprefs_has(recordKey("Progression")));

  // Once visited it is new no more.
  h.world().gotoRoom("Roo_TitleMenu");
  test::stepToTitle(h);
  EXPECT_EQ(h.count("NewFeatureIndicL"), 0);
}

// A classic run begun away from the mode screen (the console's room jump, the title's own
// switch) starts plain: no supervisor and no other mode is left over from the last run.
TEST(Title, AClassicRunStartsWithoutTheLastRunsMode) {
  Harness h;
  test::stepToTitle(h);
  lvl()->SVID = 4;
  lvl()->GameType = 1;
  StartClassicRun(false);
  ASSERT_TRUE(h.stepUntilRoom("Roo_Main", 5));
  h.step();
  EXPECT_EQ(lvl()->SVID, 0);
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_EQ(lvl()->SVManager, kNone);
  EXPECT_EQ(h.count("SV4Manager"), 0);
}

// The warehouse's "new" word stays on its yellow label (painted 8 px in from the marker's
// picture) in every language, on a wide and a 4:3 screen.
TEST(Title, TheNewWordStaysOnItsLabelInEveryLanguage) {
  for (int width : {1920, 1440}) {
    Harness h(test::onDisplay(width, 1080));
    test::stepToSplash(h);
    game()->U_Warehouse = 1;
    test::stepToTitle(h);
    ASSERT_EQ(h.count("NewFeatureIndicL"), 1);
    const Entity& marker = *h.first("NewFeatureIndicL");
    const double half = Sprites::def(marker.sprite).width / 2.0 - 8;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      SCOPED_TRACE(testing::Message() << width << " px, language " << lang);
      Translation(lang);
      InitTranslations();
      h.step();
      const std::vector<const DrawRecord*> word = h.drawsNamed(Text("new_feature"));
      ASSERT_EQ(word.size(), 1u);
      const Box b = test::drawnTextBox(*word[0]);
      EXPECT_GE(b.left, marker.x - half);
      EXPECT_LE(b.right, marker.x + half);
    }
    ResetLocalisation();
  }
}

TEST(Title, ContinueTakesPlaysPlaceWhileAnAutosaveExists) {
  Harness h;
  test::stepToSplash(h);
  playerprefs_set(kAutoSaveKey, Json::array({Json::object({{"A_GameVersion", "0.0.1 (20000101)"}})}).dump());
  test::stepToTitle(h);
  EXPECT_EQ(h.count("PlayBtn"), 0);
  ASSERT_EQ(h.count("LoadGameBtn"), 1);
  ASSERT_EQ(h.count("DelAutoSaveBtn"), 1);
  EXPECT_EQ(h.first("LoadGameBtn")->x, 1069);

  // A save from another release is refused and dropped instead of loaded, and play comes back.
  test::clickOn(h, *h.first("LoadGameBtn"));
  EXPECT_EQ(controller().HitAnyBtn, 0);
  EXPECT_EQ(h.field("ShopErr", "OFMsg"), 11);
  h.step(60);
  EXPECT_EQ(h.room(), "Roo_TitleMenu");
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(h.count("PlayBtn"), 1);
  EXPECT_EQ(h.count("LoadGameBtn"), 0);
  EXPECT_EQ(h.count("DelAutoSaveBtn"), 0);
}

// Play comes up under the refused continue: the second click of a double-click there leaves
// the refusal on the title to be read, and a press once play has settled still plays.
TEST(Title, ADoubleClickOnARefusedContinueStaysOnTheTitle) {
  for (int gap : {0, 3, 6}) {
    SCOPED_TRACE(gap);
    Harness h;
    test::stepToSplash(h);
    game()->U_TutorialBeaten = 1;
    playerprefs_set(kAutoSaveKey,
                    Json::array({Json::object({{"A_GameVersion", "0.0.1 (20000101)"}})}).dump());
    test::stepToTitle(h);
    h.mouseOn(*h.first("LoadGameBtn"));
    h.step();
    h.click();
    h.step(gap);
    h.click();
    h.step(kNewButtonSettleFrames);
    EXPECT_EQ(controller().HitAnyBtn, 0);
    EXPECT_EQ(h.count("ShopErr"), 1);
    ASSERT_EQ(h.count("PlayBtn"), 1);
    h.click();
    EXPECT_EQ(controller().HitAnyBtn, 1);
    EXPECT_TRUE(h.stepUntilRoom("Roo_GameMode", 60));
  }
}

// The title's three refusals, each pressed where its button is drawn: the shared popup
// at the pointer, in front of the title's buttons, with a quack of its own; it lives its
// whole hold on the title, where no shop can close it.
TEST(Title, RefusalsRaiseThePopupAtThePointer) {
  enum class Save { None, Empty, DamagedThisRelease, OtherRelease };
  struct Refusal {
    const char* what;
    const char* button;
    bool tutorialBeaten;
    Save save;
    double msg;
    int hold;
  };
  const std::vector<Refusal> refusals = {
      {"warehouse still locked", "WarehouseBtn", false, Save::None, 8, 130},
      {"tutorial while a run is saved", "TutBtn", true, Save::Empty, 14, 130},
      {"continue a damaged run", "LoadGameBtn", true, Save::DamagedThisRelease, 11, 230},
      {"continue another release's run", "LoadGameBtn", true, Save::OtherRelease, 11, 230},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    Harness h;
    test::stepToSplash(h);
    game()->U_TutorialBeaten = r.tutorialBeaten ? 1 : 0;
    const std::string version = r.save == Save::OtherRelease ? "0.0.1 (20000101)" : game()->GameVersion;
    if (r.save == Save::Empty) playerprefs_set(kAutoSaveKey, "[{}]");
    if (r.save == Save::DamagedThisRelease || r.save == Save::OtherRelease)
      playerprefs_set(kAutoSaveKey, Json::array({Json::object({{"A_GameVersion", version}, {"A_Money", "lots"}})}).dump());
    test::stepToTitle(h);
    Entity& button = *h.first(r.button);
    const SpriteId buttonSprite = button.sprite;
    const Id buttonId = button.id();  // the continue button goes with its refusal
    h.mouseOn(button);
    h.step();
    const double px = rt().input().mouseX(), py = rt().input().mouseY();
    h.click();
    EXPECT_EQ(controller().HitAnyBtn, 0);
    ASSERT_EQ(h.count("ShopErr"), 1);
    ShopErr& p = *h.first<ShopErr>();
    EXPECT_EQ(p.OFMsg, r.msg);
    EXPECT_EQ(p.x, px);
    EXPECT_EQ(p.y, py);
    EXPECT_LT(p.depth(), World::layerDepthOf("Buttons")) << "in front of the buttons";
    EXPECT_GT(p.depth(), World::layerDepthOf("Prompts"));
    int quacks = 0;
    for (const AudioRecord& a : h.sounds()) {
      if (a.kind != AudioRecord::Kind::Play || a.sound != "snd_Quack") continue;
      ++quacks;
      EXPECT_GE(a.gain, 0.5);
      EXPECT_LE(a.gain, 1);
      EXPECT_TRUE(a.pitch == 0.9 || a.pitch == 1 || a.pitch == 1.1) << a.pitch;
    }
    EXPECT_EQ(quacks, 1);
    // Drawn after the button, with its text.
    h.step(ShopErr::kPopInFrames);
    const std::string text = ShopErr::textFor(r.msg);
    ASSERT_FALSE(text.empty());
    EXPECT_TRUE(h.drewText(text));
    std::size_t buttonAt = 0, plateAt = 0;
    for (std::size_t i = 0; i < h.draws().size(); ++i) {
      const DrawRecord& d = h.draws()[i];
      if (d.sprite == buttonSprite && rt().exists(buttonId)) buttonAt = i;
      if (d.name == "spr_ShopErrPlate") plateAt = i;
    }
    EXPECT_GT(plateAt, buttonAt);
    if (r.msg == 11) {
      EXPECT_FALSE(FileExists(kAutoSaveKey));
      EXPECT_EQ(h.count("PlayBtn"), 1);
      EXPECT_EQ(h.count("LoadGameBtn"), 0);
    } else if (r.save != Save::None) {
      EXPECT_TRUE(FileExists(kAutoSaveKey)) << "the tutorial's refusal keeps the run";
    }
    const Id id = p.id();
    h.step(r.hold + 25 - ShopErr::kPopInFrames - 1);
    EXPECT_TRUE(rt().exists(id));
    h.step();
    EXPECT_FALSE(rt().exists(id));
    EXPECT_EQ(h.room(), "Roo_TitleMenu");
  }
}

// With an autosave and both locks: the buttons of the row stand side by side without
// overlapping and line up at the top, every label keeps the size it has in English, the
// line under the game's name is in the language shown, and each padlock sits on its
// button's corner clear of the label it locks.
TEST(Title, TheRowReadsInEveryLanguage) {
  Harness h;
  test::stepToSplash(h);
  playerprefs_set(kAutoSaveKey, "[{}]");
  test::stepToTitle(h);
  World& w = h.world();
  const Box tut = w.bbox(*h.first("TutBtn")), cont = w.bbox(*h.first("LoadGameBtn")),
            ware = w.bbox(*h.first("WarehouseBtn"));
  EXPECT_LT(ware.right, tut.left);
  EXPECT_LT(tut.right, cont.left);
  EXPECT_EQ(tut.top, ware.top);

  std::vector<std::string> taglines;
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    h.step();
    taglines.push_back(Text("titlemenu_tagline"));
    EXPECT_TRUE(h.drewText(taglines.back()));
    const std::vector<const DrawRecord*> cont = h.drawsNamed(Text("titlemenu_continue"));
    ASSERT_EQ(cont.size(), 1u);
    EXPECT_EQ(cont[0]->font, 0);
    for (Entity* lock : h.all("TitleLock")) {
      const bool tutorial = lock->sprite == Sprites::find(spr::kTutLock);
      const char* key = tutorial ? "titlemenu_tutorial" : "titlemenu_warehouse";
      const std::vector<const DrawRecord*> labels = h.drawsNamed(Text(key));
      ASSERT_EQ(labels.size(), 1u) << key;
      const DrawRecord& l = *labels[0];
      w.gfx().setFont(l.font);
      const double halfW = w.gfx().textWidth(l.name) * l.xscale / 2, halfH = w.gfx().lineHeight() / 2;
      // The badge is a disc in the middle of its picture.
      const Box b = w.bbox(*lock);
      const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2, r = b.width() * 0.42;
      const double nx = std::clamp(cx, l.x - halfW, l.x + halfW), ny = std::clamp(cy, l.y - halfH, l.y + halfH);
      EXPECT_GT(std::hypot(cx - nx, cy - ny), r) << key;
    }
  }
  ResetLocalisation();
  std::sort(taglines.begin(), taglines.end());
  EXPECT_EQ(std::unique(taglines.begin(), taglines.end()), taglines.end()) << "one line per language";
}

// The tutorial's padlock keeps off the button beside it, Play for a new player and Continue
// with an autosave, on a wide and a 4:3 screen, and off the warehouse's padlock.
TEST(Title, TheTutorialsPadlockKeepsOffItsNeighbours) {
  for (int width : {1920, 1440}) {
    for (bool autosave : {false, true}) {
      SCOPED_TRACE(testing::Message() << width << " px, autosave " << autosave);
      Harness h(test::onDisplay(width, 1080));
      test::stepToSplash(h);
      if (autosave) playerprefs_set(kAutoSaveKey, "[{}]");
      test::stepToTitle(h);
      World& w = h.world();
      const Entity* next = h.first(autosave ? "LoadGameBtn" : "PlayBtn");
      ASSERT_NE(next, nullptr);
      const Box nb = w.bbox(*next);
      // The badge is a disc in the middle of its picture.
      auto disc = [&](const Entity& lock) {
        const Box b = w.bbox(lock);
        return std::array<double, 3>{(b.left + b.right) / 2, (b.top + b.bottom) / 2, b.width() * 0.42};
      };
      const Entity *tut = nullptr, *ware = nullptr;
      for (Entity* lock : h.all("TitleLock"))
        (lock->sprite == Sprites::find(spr::kTutLock) ? tut : ware) = lock;
      ASSERT_TRUE(tut && ware);
      const auto t = disc(*tut), u = disc(*ware);
      EXPECT_LT(t[0] + t[2], nb.left) << "the padlock reaches x " << t[0] + t[2];
      EXPECT_GT(std::hypot(t[0] - u[0], t[1] - u[1]), t[2] + u[2]);
      // Still on its own button.
      const Box tb = w.bbox(*h.first("TutBtn"));
      EXPECT_GT(t[0], tb.left);
      EXPECT_LT(t[0], tb.right);
    }
  }
}

TEST(Title, HoldingDeleteThrowsTheAutosaveAway) {
  Harness h;
  test::stepToSplash(h);
  playerprefs_set(kAutoSaveKey, "[{}]");
  test::stepToTitle(h);
  Entity& del = *h.first("DelAutoSaveBtn");
  h.mouse(del.x, del.y);
  h.step();
  h.press();
  h.step(18);  // from the hovered frame the gauge is full on the 19th held frame
  EXPECT_TRUE(FileExists(kAutoSaveKey));
  h.step(1);
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(h.count("PlayBtn"), 1);
  EXPECT_EQ(h.count("LoadGameBtn"), 0);
  EXPECT_EQ(h.first("PlayBtn")->x, 1090);
}

TEST(Title, SettingsLinksAndCreditsLeaveTheBusyFlagAlone) {
  Harness h;
  test::stepToTitle(h);
  test::clickOn(h, *h.first("SettingsBtn"));
  EXPECT_TRUE(TitleSettings_IsOpen());
  EXPECT_EQ(PauseGame, 1);
  EXPECT_EQ(controller().HitAnyBtn, 0);
  h.step(2);
  titleSettingsClose();
  h.step(2);

  clearRecentLog();
  test::clickOn(h, *h.first("CommunityBtn"));
  h.step(8);
  bool opened = false;
  for (const std::string& l : recentLog()) opened |= l.find(links::kCommunityInvite) != std::string::npos;
  EXPECT_TRUE(opened);

  test::clickOn(h, *h.first("CreditsBtn"));
  h.step();
  EXPECT_EQ(h.room(), "Roo_Credits");
  EXPECT_NE(lvl()->GameFadeMode, 0);  // straight in, no fade
}

// The wiki button opens on the press itself, the community button only on its release.
TEST(Title, TheWikiButtonOpensTheWikiOnThePress) {
  Harness h;
  test::stepToTitle(h);
  Entity* wiki = h.first("WikiBtn");
  ASSERT_NE(wiki, nullptr);
  clearRecentLog();
  h.mouseOn(*wiki);
  h.step();
  h.press();
  h.step(10);  // held down all along
  bool wikiOpened = false, communityOpened = false;
  for (const std::string& l : recentLog()) {
    wikiOpened |= l.find(links::kWiki) != std::string::npos;
    communityOpened |= l.find(links::kCommunityInvite) != std::string::npos;
  }
  EXPECT_TRUE(wikiOpened);
  EXPECT_FALSE(communityOpened);
  h.release();
  h.step();
}

}  // namespace
}  // namespace glorp
