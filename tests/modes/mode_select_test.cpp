// The mode screen as a player meets it from the title: the two mode buttons and their
// locks and markers, the seed box, jumble-seed, Next, Challenges, back and the fader.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "modes/gm_fader.h"
#include "modes/mode_select.h"
#include "modes/mode_select_art.h"
#include "modes/seed.h"
#include "persistence/autosave.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/sprite.h"
#include "presentation/end_buttons.h"
#include "presentation/game_over.h"
#include "run/boot_layers.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "shop/shop_err.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/pictures.h"
#include "support/shop_player.h"

namespace glorp::test {
namespace {

struct Unlocks {
  double custom = 1, challenges = 1, checkedCustom = 0, checkedChallenges = 0;
};

struct ModeScreen : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::vector<std::string> saves;  // every record asked to be saved, in order

  // From the title's play button, with the tutorial beaten and the unlocks given.
  void open(Unlocks u = {}, int displayWidth = 1920) {
    h.reset();
    saves.clear();
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 11, .displayWidth = displayWidth});
    stepToTitle(*h);
    GAME* g = game();
    g->U_TutorialBeaten = 1;
    g->U_CustomMode = u.custom;
    g->U_ChallengeMode = u.challenges;
    g->CheckedCustom = u.checkedCustom;
    g->CheckedChallenges = u.checkedChallenges;
    clickOn(*h, *h->first("PlayBtn"));
    ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_GameMode" && lvl()->GameFader == 0; }, 200));
    seams::SaveData.install([this](std::string_view r) { saves.emplace_back(r); });
  }
  void TearDown() override { InstallSeams(); }

  void press(const char* cls) {
    Entity* e = h->first(cls);
    ASSERT_NE(e, nullptr) << cls;
    h->mouseOn(*e);
    h->step();
    h->click();
    h->step();  // the buttons act a frame after the press
  }
  SeedInputBox& box() { return *h->first<SeedInputBox>(); }
  double type() { return lvl()->GameType; }
  int markers() { return h->count("NewFeatureIndicR"); }
};

TEST_F(ModeScreen, ModeButtonsChooseTheRunTypeAndSaveTheFirstUseOnce) {
  open();
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(markers(), 2) << "custom seed and challenges are new";
  EXPECT_FALSE(box().visible);
  EXPECT_FALSE(h->first("JumbleSeedBtn")->visible);
  const std::string seed = box().SeedInputStr;

  // Classic while classic: nothing but the sound.
  press("GMBtn_ModeClassic");
  EXPECT_EQ(type(), 0);
  EXPECT_EQ(box().SeedInputStr, seed);
  EXPECT_TRUE(saves.empty());

  // Custom: the first use is saved and its marker goes; the box shows the seed it held.
  press("GMBtn_ModeCustom");
  EXPECT_EQ(type(), 1);
  EXPECT_EQ(game()->CheckedCustom, 1);
  EXPECT_EQ(saves, std::vector<std::string>{"Progression"});
  EXPECT_EQ(markers(), 1);
  h->step();
  EXPECT_TRUE(box().visible);
  EXPECT_EQ(box().SeedInputStr, seed);
  EXPECT_EQ(h->first("BtnGlorpCustom")->alpha, 1);
  EXPECT_EQ(h->first<GMBtn_ModeClassic>()->look(), ModeLook::Dimmed);

  // Custom again saves nothing more.
  press("GMBtn_ModeCustom");
  EXPECT_EQ(type(), 1);
  EXPECT_EQ(saves.size(), 1u);

  // Classic from custom draws a fresh seed into the box.
  press("GMBtn_ModeClassic");
  EXPECT_EQ(type(), 0);
  EXPECT_NE(box().SeedInputStr, seed);
  EXPECT_TRUE(SeedTextValid(box().SeedInputStr));
  h->step();
  EXPECT_EQ(h->first("BtnGlorpCustom")->alpha, 0.5);
}

// Next's label stays on the button's face and left of the arrow painted on it (found in
// the picture: the first pixel off the yellow face right of the middle, on the arrow's
// rows), in every language, on a wide and a 4:3 screen.
TEST_F(ModeScreen, TheNextLabelStaysClearOfItsArrowInEveryLanguage) {
  const Canvas pic = painted(mode_art::sprites().next, 0);
  int arrowLeft = pic.width();
  for (int y = pic.height() / 2 - 14; y <= pic.height() / 2; ++y)
    for (int x = pic.width() / 2; x < arrowLeft; ++x) {
      const std::uint32_t p = pic.pixel(x, y);
      const bool yellow = (p & 0xFF) > 200 && ((p >> 8) & 0xFF) > 185;
      if (!yellow) arrowLeft = x;
    }
  ASSERT_LT(arrowLeft, pic.width() - 40) << "the arrow is found";
  for (int width : {1920, 1440}) {
    open({}, width);
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      Translation(lang);
      InitTranslations();
      h->step();
      SCOPED_TRACE(testing::Message() << width << " px, language " << lang);
      const Entity& next = *h->first("GMBtn_Next");
      const double pictureLeft = next.x - pic.width() / 2.0 * next.xscale;
      const std::vector<const DrawRecord*> drawn = h->drawsNamed(Text("gmbtn_next"));
      ASSERT_EQ(drawn.size(), 1u);
      const Box b = drawnTextBox(*drawn[0]);
      EXPECT_LT(b.right, pictureLeft + arrowLeft * next.xscale);
      EXPECT_GT(b.left, pictureLeft + 14 * next.xscale);  // the face's left end
    }
    ResetLocalisation();
  }
}

// The side column describes the chosen mode: classic's text while classic is chosen, the
// custom seed's once custom is, each within the column and above the challenges button, in
// every language, on a wide and a 4:3 screen.
TEST_F(ModeScreen, TheSideColumnDescribesTheChosenModeInEveryLanguage) {
  for (int width : {1920, 1440}) {
    open({}, width);
    for (double mode : {0.0, 1.0}) {
      press(mode == 0 ? "GMBtn_ModeClassic" : "GMBtn_ModeCustom");
      ASSERT_EQ(type(), mode);
      for (int lang = 0; lang < kLanguageCount; ++lang) {
        Translation(lang);
        InitTranslations();
        h->step();
        SCOPED_TRACE(testing::Message() << width << " px, mode " << mode << ", language " << lang);
        const std::string mine = Text(mode == 0 ? "classicmode_description" : "custommode_description", "\n"),
                          other = Text(mode == 0 ? "custommode_description" : "classicmode_description", "\n");
        EXPECT_TRUE(h->drawsNamed(other).empty());
        const std::vector<const DrawRecord*> drawn = h->drawsNamed(mine);
        ASSERT_EQ(drawn.size(), 1u);
        const Box b = drawnTextBox(*drawn[0]), below = rt().bbox(*h->first("GMBtn_Challenges"));
        EXPECT_GE(b.left, 1211 - 175);
        EXPECT_LE(b.right, 1211 + 175);
        EXPECT_LT(b.bottom, below.top);
        for (Entity* marker : h->all("NewFeatureIndicR")) {
          const Box m = rt().bbox(*marker);
          EXPECT_TRUE(b.right < m.left || b.left > m.right || b.bottom < m.top || b.top > m.bottom)
              << "under the marker at " << marker->x << ", " << marker->y;
        }
      }
      ResetLocalisation();
    }
  }
}

// The selected mode shows its normal look, the other its dimmed one, each with its hover
// look under the pointer; the figures' opacity follows the choice.
// The "new" word of both markers stays on its yellow label (painted 8 px in from the
// mirrored picture's edges) in every language, on a wide and a 4:3 screen.
TEST_F(ModeScreen, TheNewWordStaysOnBothLabelsInEveryLanguage) {
  for (int width : {1920, 1440}) {
    open({}, width);
    ASSERT_EQ(markers(), 2);
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      Translation(lang);
      InitTranslations();
      h->step();
      const std::vector<const DrawRecord*> words = h->drawsNamed(Text("new_feature"));
      ASSERT_EQ(words.size(), 2u);
      for (Entity* marker : h->all("NewFeatureIndicR")) {
        SCOPED_TRACE(testing::Message() << width << " px, language " << lang << ", marker at " << marker->x);
        const double half = Sprites::def(marker->sprite).width * std::abs(marker->xscale) / 2 - 8;
        const auto mine = std::find_if(words.begin(), words.end(), [&](const DrawRecord* r) {
          return std::abs(r->x - marker->x) < half && std::abs(r->y - marker->y) < 20;
        });
        ASSERT_NE(mine, words.end());
        const Box b = drawnTextBox(**mine);
        EXPECT_GE(b.left, marker->x - half);
        EXPECT_LE(b.right, marker->x + half);
      }
    }
    ResetLocalisation();
  }
}

TEST_F(ModeScreen, TheLooksAndFiguresFollowTheChoiceAndThePointer) {
  struct Case {
    double type;
    const char* hovered;  // nullptr: the pointer off both
    ModeLook classic, custom;
    double classicFigure, customFigure;
  };
  const Case cases[] = {
      {0, nullptr, ModeLook::Selected, ModeLook::Dimmed, 1, 0.5},
      {0, "GMBtn_ModeClassic", ModeLook::SelectedHover, ModeLook::Dimmed, 1, 0.5},
      {0, "GMBtn_ModeCustom", ModeLook::Selected, ModeLook::DimmedHover, 1, 0.5},
      {1, "GMBtn_ModeClassic", ModeLook::DimmedHover, ModeLook::Selected, 0.5, 1},
      {1, "GMBtn_ModeCustom", ModeLook::Dimmed, ModeLook::SelectedHover, 0.5, 1},
  };
  open({.checkedCustom = 1});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hovered ? c.hovered : "none") + (c.type == 1 ? " in custom" : " in classic"));
    lvl()->GameType = c.type;
    h->first("BtnGlorpClassic")->alpha = c.type == 1 ? 0.5 : 1;  // as the last hover left it
    if (c.hovered)
      h->mouseOn(*h->first(c.hovered));
    else
      h->mouse(1700, 1000);
    h->step(2);
    EXPECT_EQ(h->first<GMBtn_ModeClassic>()->look(), c.classic);
    EXPECT_EQ(h->first<GMBtn_ModeCustom>()->look(), c.custom);
    EXPECT_EQ(h->first("BtnGlorpClassic")->alpha, c.classicFigure);
    EXPECT_EQ(h->first("BtnGlorpCustom")->alpha, c.customFigure);
    EXPECT_EQ(h->first("GMBtn_ModeClassic")->imageIndex, static_cast<double>(c.classic));
  }
}

TEST_F(ModeScreen, LockedButtonsQuackAndShowTheLockedMessage) {
  for (const char* cls : {"GMBtn_ModeCustom", "GMBtn_Challenges"}) {
    SCOPED_TRACE(cls);
    open({.custom = 0, .challenges = 0});
    EXPECT_EQ(markers(), 0);
    EXPECT_EQ(h->count("BtnGlorpCustom"), 0) << "a locked custom button has no figure";
    EXPECT_TRUE(h->drewText(Text("gmbtn_locked")));
    Entity* b = h->first(cls);
    h->mouseOn(*b);
    h->step();
    h->click();
    ShopErr* popup = h->first<ShopErr>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->OFMsg, 7);
    h->step(25);
    EXPECT_EQ(h->room(), "Roo_GameMode");
    EXPECT_EQ(type(), 0);
    EXPECT_TRUE(saves.empty());
  }
}

// The box keeps digits only, cut to ten; Return ends editing; the buffer follows the box.
TEST_F(ModeScreen, TheSeedBoxKeepsTheFirstTenCharactersDigitsOnly) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"12a34", "1234"},             // a letter between digits drops, the digits keep their order
      {"12345678901", "1234567890"},  // the eleventh digit is dropped
      {"0004200", "0004200"},         // leading zeros stay
      {"1a2b3c4d5e6f", "12345"},      // cut to ten first, then stripped
      {"x y-z", ""},                  // nothing left: Next locks
  };
  open({.checkedCustom = 1});
  press("GMBtn_ModeCustom");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    rt().input().keyboardString().clear();
    press("SeedInputBox");
    ASSERT_TRUE(box().Editing);
    h->type(c.typed);
    h->step(2);
    EXPECT_EQ(box().SeedInputStr, c.kept);
    EXPECT_EQ(rt().input().keyboardString(), c.kept) << "typing goes on from what the box kept";
    EXPECT_EQ(h->first<GMBtn_Next>()->LockGMNext, std::string(c.kept).empty());
    h->type("\r");
    h->step(2);
    EXPECT_FALSE(box().Editing);
    EXPECT_EQ(box().SeedInputStr, c.kept);
  }
  // An empty box locks Next: a press quacks and stays.
  press("GMBtn_Next");
  h->step(30);
  EXPECT_EQ(h->room(), "Roo_GameMode");
  EXPECT_EQ(lvl()->GameFader, 0);
}

TEST_F(ModeScreen, AJumbledSeedWhileEditingGivesWayToTheTypedDigits) {
  open({.checkedCustom = 1});
  press("GMBtn_ModeCustom");
  rt().input().keyboardString().clear();
  press("SeedInputBox");
  h->type("777");
  h->step(2);
  ASSERT_EQ(box().SeedInputStr, "777");
  h->type("\r");
  h->step(2);
  // Out of editing, jumble-seed puts a fresh seed in the box and it stays.
  press("JumbleSeedBtn");
  const std::string jumbled = box().SeedInputStr;
  EXPECT_NE(jumbled, "777");
  h->step(3);
  EXPECT_EQ(box().SeedInputStr, jumbled);
  // Back in editing, the typed buffer wins over a jumble on the next frame.
  rt().input().keyboardString() = "777";
  press("SeedInputBox");
  press("JumbleSeedBtn");
  h->step();
  EXPECT_EQ(box().SeedInputStr, "777");
}

// Next: a frame, then the fade out at 0.05 a frame for 20 frames, then the run is seeded
// from the box and the room is the supervisors'. Leading zeros stay in the seed shown.
TEST_F(ModeScreen, NextSeedsTheRunFromTheBoxAfterItsFade) {
  open({.checkedCustom = 1});
  press("GMBtn_ModeCustom");
  rt().input().keyboardString().clear();
  press("SeedInputBox");
  h->type("0042");
  h->step();
  h->type("\r");
  h->step(2);
  ASSERT_EQ(box().SeedInputStr, "0042");
  Entity* next = h->first("GMBtn_Next");
  h->mouseOn(*next);
  h->step();
  h->click();  // released: the press is taken in this frame
  ASSERT_TRUE(next->timerRunning(GMBtn_Next::kPress));
  EXPECT_EQ(lvl()->GameFader, 0) << "nothing fades on the press's own frame";
  h->step();
  EXPECT_TRUE(next->timerRunning(GMBtn_Next::kGo));
  EXPECT_NEAR(lvl()->GameFader, 0.05, 1e-9) << "the fade goes out at 0.05 a frame";
  int frames = 0;
  while (h->room() == "Roo_GameMode" && frames < 40) {
    h->step();
    ++frames;
    if (frames == 10) {
      EXPECT_NEAR(lvl()->GameFader, 0.55, 1e-9);
    }
  }
  EXPECT_EQ(frames, GMBtn_Next::kFadeFrames);
  EXPECT_EQ(h->room(), "Roo_SuperVisor");
  EXPECT_EQ(OriginSeed, "0042");
  EXPECT_EQ(GameSeed, 42);
  EXPECT_EQ(rt().rng().seed(), 42u);
  EXPECT_EQ(lvl()->GameType, 1);

  // Back from the supervisors, the box shows the seed as it was typed.
  ASSERT_TRUE(h->stepUntil([&] { return lvl()->GameFader == 0 && h->first("GMBackBtn"); }, 200));
  clickOn(*h, *h->first("GMBackBtn"));
  ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_GameMode" && lvl()->GameFader == 0; }, 200));
  EXPECT_EQ(box().SeedInputStr, "0042");
}

// Challenges acts only with its timers idle and the fade clear; its first use is saved on
// the frame it leaves, as a classic run on a fresh seed.
TEST_F(ModeScreen, ChallengesStartsAClassicRunOnAFreshSeedAndSavesItsFirstUse) {
  open({.checkedCustom = 1});
  press("GMBtn_ModeCustom");
  const std::string held = box().SeedInputStr;
  lvl()->GameFader = 0.5;  // a fade on screen: the press is not taken
  press("GMBtn_Challenges");
  EXPECT_FALSE(h->first("GMBtn_Challenges")->timerRunning(GMBtn_Challenges::kPress));
  lvl()->GameFader = 0;
  lvl()->GameFadeMode = -1;
  press("GMBtn_Challenges");
  EXPECT_TRUE(h->first("GMBtn_Challenges")->timerRunning(GMBtn_Challenges::kGo));
  EXPECT_TRUE(saves.empty()) << "nothing is saved before the fade is over";
  ASSERT_TRUE(h->stepUntilRoom("Roo_Challenges", GMBtn_Challenges::kFadeFrames + 1));
  EXPECT_EQ(saves, std::vector<std::string>{"Progression"});
  EXPECT_EQ(game()->CheckedChallenges, 1);
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_NE(OriginSeed, held);
  EXPECT_EQ(GameSeed, static_cast<std::int64_t>(*SeedValueOf(OriginSeed)));
  // The challenge screen stands there with its back button.
  h->step(2);
  EXPECT_EQ(h->count("ChallengesMGMT"), 1);
  ASSERT_EQ(h->count("GMBackBtn"), 1);
  ASSERT_TRUE(h->stepUntil([] { return lvl()->GameFader == 0; }, 40));
  clickOn(*h, *h->first("GMBackBtn"));
  ASSERT_TRUE(h->stepUntilRoom("Roo_GameMode", GMFader::kFadeFrames + 3));
  // The choice made before is kept by the run controller: classic, as Challenges set it.
  h->step(2);
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_FALSE(box().visible);
}

// Back: a frame after the press, only with no fade, no cool-down and no binding being let go;
// then a fader goes out in 10 frames and the cool-down clears 2 frames after the step.
TEST_F(ModeScreen, BackLeavesThroughTheFaderOnlyWhenNothingHoldsIt) {
  struct Case {
    const char* why;
    double bindDelay, coolDown;
    bool leaves;
  };
  const Case cases[] = {
      {"free", 0, 0, true},
      {"a binding just captured", 1, 0, false},
      {"the last back step cooling down", 0, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    open();
    Entity* back = h->first("GMBackBtn");
    EXPECT_LT(back->x, 240) << "left-aligned on a 16:9 screen, as designed";
    h->mouseOn(*back);
    h->step();
    h->click();
    BindDelay = c.bindDelay;
    PauseCoolDown = c.coolDown;
    h->step();  // the back timer's frame
    EXPECT_EQ(h->count("GMFader"), c.leaves ? 1 : 0);
    BindDelay = 0;
    if (!c.leaves) {
      h->step(20);
      EXPECT_EQ(h->room(), "Roo_GameMode");
      continue;
    }
    EXPECT_EQ(PauseCoolDown, 1);
    h->step(2);
    EXPECT_EQ(PauseCoolDown, 0) << "the run controller's timer clears it";
    int frames = 2;
    while (h->room() == "Roo_GameMode" && frames < 30) {
      h->step();
      ++frames;
    }
    EXPECT_EQ(frames, GMFader::kFadeFrames + 1) << "a frame, then ten of fading out";
    EXPECT_EQ(h->room(), "Roo_TitleMenu");
    h->step(GMFader::kLingerFrames);
    EXPECT_EQ(h->count("GMFader"), 0);
    EXPECT_EQ(lvl()->GameFader, 0);
  }
}

// After custom seed was chosen, going back to the title and returning keeps it chosen.
TEST_F(ModeScreen, CustomSeedIsStillChosenAfterTheTitleAndBack) {
  open({.checkedCustom = 1});
  press("GMBtn_ModeCustom");
  h->tapKey(vk::Escape);
  ASSERT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 30));
  stepToTitle(*h);
  clickOn(*h, *h->first("PlayBtn"));
  ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_GameMode" && lvl()->GameFader == 0; }, 200));
  EXPECT_EQ(lvl()->GameType, 1);
  EXPECT_TRUE(box().visible);
  EXPECT_EQ(h->first<GMBtn_ModeCustom>()->look(), ModeLook::Selected);
}



// Two classic runs begun with the screen's own buttons in one session. The first is played
// to its round-5 shop, whose offers step the run's seed, then lost and left from its end
// screen: the box comes back with the seed the generator was last given, that run's last
// GameSeed, and the second run starts on it, not on the first run's seed again.
// Two classic runs through the mode screen's buttons in one session, the first lost and left
// from its end screen's main menu.
struct RunAfterRun : ModeScreen {
  static bool ready() {
    const GlorpLauncher* g = rt().first<GlorpLauncher>();
    const LvlMGMT* l = lvl();
    return g && l && g->fullSize() && g->visible && !g->timerRunning(0) && l->RGReady != 0 && Goal > 0 &&
           l->GameFader == 0 && !rt().exists<FakePegPar>() && !rt().exists<FactoryDoor>() &&
           !rt().exists<AutoSaver>() && PauseGame == 0;
  }
  // Next, go on the supervisor screen, the zone door: the run's first shot awaits.
  void startRun() {
    press("GMBtn_Next");
    ASSERT_TRUE(h->stepUntilRoom("Roo_SuperVisor", 40));
    ASSERT_TRUE(h->stepUntil([] { return lvl()->GameFader == 0; }, 60));
    h->step(2);
    press("SVBtn_StartShift");
    ASSERT_TRUE(h->stepUntilRoom("Roo_Main", 30));
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 260));
    press("FactoryDoorInput");
    ASSERT_TRUE(h->stepUntil(ready, 600));
  }
  // The last life goes on a shot that cannot reach the goal; the end screen's main menu, the
  // title's play button.
  void loseAndComeBack() {
    EditLives(false, false, true, 1);
    Goal = 1e15;
    lvl()->RoundGoal[static_cast<std::size_t>(CurrentRnd)] = Goal;
    h->aimAndLaunch(960, 800);
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<GameOverMGMT>(); }, 3000));
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<GOQ2MBtn>() && RestartReady == 1; }, 600));
    h->step(25);
    press("GOQ2MBtn");
    ASSERT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 120));
    stepToTitle(*h);
    press("PlayBtn");
    ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_GameMode" && lvl()->GameFader == 0; }, 200));
  }
};

TEST_F(RunAfterRun, TheNextClassicRunStartsOnTheLostRunsLastSeed) {
  open({.custom = 0, .challenges = 0});
  const std::string first = box().SeedInputStr;
  EXPECT_EQ(first, std::to_string(rt().rng().seed()));
  startRun();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(OriginSeed, first);
  EXPECT_EQ(lvl()->GameType, 0);

  // Shots until the round-5 shop takes choices, then its close.
  static constexpr double kAimX[] = {900, 1000, 820, 1100, 960, 870, 1050};
  int shots = 0;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        if (shopReady(*h) || lvl()->GameOver != 0) return true;
        if (playGiftMove(*h)) return false;
        if (ready()) h->aimAndLaunch(kAimX[shots++ % 7], 800);
        return false;
      },
      30000));
  ASSERT_EQ(lvl()->GameOver, 0) << "lost before the shop, round " << CurrentRnd;
  for (int i = 0; i < 100 && shopShowing(*h); ++i) playShopDone(*h);
  ASSERT_TRUE(h->stepUntil(ready, 600));
  const std::int64_t last = GameSeed;
  ASSERT_GT(last, static_cast<std::int64_t>(*SeedValueOf(first))) << "the shop's offers step the seed";

  loseAndComeBack();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(GameSeed, last);
  EXPECT_EQ(box().SeedInputStr, std::to_string(last));
  startRun();
  ASSERT_FALSE(HasFailure());
  EXPECT_EQ(OriginSeed, std::to_string(last));
  EXPECT_NE(OriginSeed, first);
  EXPECT_EQ(GameSeed, last);
  EXPECT_EQ(lvl()->GameType, 0);
}

// A run lost before anything drew from its seed would hand that same seed on, and the next
// classic run would be the same run again: the box offers a fresh one instead.
TEST_F(RunAfterRun, ARunLostBeforeItsFirstDrawDoesNotComeAgain) {
  open({.custom = 0, .challenges = 0});
  const std::string first = box().SeedInputStr;
  startRun();
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(OriginSeed, first);
  loseAndComeBack();
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(std::to_string(GameSeed), first) << "nothing drew from the lost run's seed";
  EXPECT_NE(box().SeedInputStr, first);
  EXPECT_EQ(box().SeedInputStr, std::to_string(rt().rng().seed()));
  startRun();
  ASSERT_FALSE(HasFailure());
  EXPECT_NE(OriginSeed, first);
  EXPECT_EQ(lvl()->GameType, 0);
}

}  // namespace
}  // namespace glorp::test
