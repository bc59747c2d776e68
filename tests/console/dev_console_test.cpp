// The developer console as a developer meets it: opened with Shift and Enter once the
// permission is given, typed into, submitted with Enter, closed with TAB, over the board,
// the title and the mode screen.
#include "console/dev_console.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/launcher.h"
#include "board/restock.h"
#include "console/console_keys.h"
#include "core/cursor.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "items/item_mgmt.h"
#include "modes/mode_select.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/world.h"
#include "shell/front_fixture.h"
#include "support/sim_run.h"

namespace glorp::test {
namespace {

const std::string kUnknown =
    "Error: unknown command. Type !help for a list of commands.\nPress ENTER to submit command.\nPress TAB "
    "to "
    "disable console.";

HarnessOptions withConsole(HarnessOptions o) {
  o.allowConsole = true;
  return o;
}

// A fresh classic run whose board has fallen in and takes a shot.
std::unique_ptr<Harness> board(HarnessOptions o = withConsole({})) {
  o.room = "Roo_Main";
  o.bootFirst = true;
  o.seed = 7;
  auto h = std::make_unique<Harness>(std::move(o));
  EXPECT_TRUE(h->stepUntil(
      [] {
        const GlorpLauncher* g = rt().first<GlorpLauncher>();
        return rt().roomStarted() && rt().first<ItemMGMT>() && lvl() && g && g->CanFire == 1 &&
               lvl()->RGReady != 0 && lvl()->GameFader == 0 && !rt().exists<FakePegPar>();
      },
      900));
  h->step(4);
  return h;
}

std::unique_ptr<Harness> title(HarnessOptions o = withConsole({})) {
  auto h = std::make_unique<Harness>(std::move(o));
  stepToTitle(*h);
  return h;
}

int consoles(const Harness& h) { return h.count("DevConsole"); }

// The draws of the last frame of one kind, in the screen-space pass where the console draws.
std::vector<const DrawRecord*> drawn(const Harness& h, DrawRecord::Kind kind) {
  std::vector<const DrawRecord*> out;
  for (const DrawRecord& d : h.draws())
    if (d.kind == kind && d.gui) out.push_back(&d);
  return out;
}

const DrawRecord* textDrawn(const Harness& h, std::string_view text) {
  for (const DrawRecord* d : drawn(h, DrawRecord::Kind::Text))
    if (d->name == text) return d;
  return nullptr;
}

TEST(DevConsole, OpensWithShiftAndTheKeyOnlyWhenThePermissionIsGiven) {
  struct Case {
    bool allowed, shift;
    bool opens;
  };
  const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "allowed " << c.allowed << ", shift " << c.shift);
    HarnessOptions o;
    o.allowConsole = c.allowed;
    auto h = title(o);
    if (c.shift) h->keyDown(vk::Shift);
    h->tapKey(vk::Enter);
    h->keyUp(vk::Shift);
    EXPECT_EQ(consoles(*h), c.opens ? 1 : 0);
    EXPECT_EQ(ConsoleMode, c.opens ? 1 : 0);
    if (!c.opens) continue;
    const DevConsole* con = openConsole();
    ASSERT_NE(con, nullptr);
    EXPECT_EQ(con->state().prompt, consoleGreeting());
    EXPECT_EQ(con->state().inputState, 0);
    EXPECT_NE(textDrawn(*h, consoleGreeting()), nullptr) << "the greeting shows";

    // Shift and the key again submit; they never make a second console.
    h->step(ConsoleKeys::kOpenDelay);
    h->keyDown(vk::Shift);
    h->tapKey(vk::Enter);
    h->keyUp(vk::Shift);
    h->step();
    EXPECT_EQ(consoles(*h), 1);
    EXPECT_EQ(openConsole()->Submissions, 1);
  }
}

// The key goes down at frame F, when the console opens; it is pressed again k frames later.
TEST(DevConsole, SubmitsNothingInItsFirstFiveFrames) {
  const struct {
    int k;
    bool submitted;
  } cases[] = {{2, false}, {4, false}, {5, true}};
  auto h = title();
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "pressed " << c.k << " frames after the opening");
    h->keyDown(vk::Shift);
    h->keyDown(vk::Enter);
    h->step();
    ASSERT_EQ(consoles(*h), 1);
    h->keyUp(vk::Enter);
    h->keyUp(vk::Shift);
    h->step(c.k - 1);
    h->keyDown(vk::Enter);
    h->step();
    h->keyUp(vk::Enter);
    h->step(2);
    EXPECT_EQ(openConsole()->Submissions, c.submitted ? 1 : 0);
    EXPECT_EQ(openConsole()->state().prompt, c.submitted ? kUnknown : consoleGreeting());
    h->tapKey(vk::Tab);
    ASSERT_EQ(consoles(*h), 0);
  }
}

TEST(DevConsole, TheReplyShowsTheFrameAfterThePressAndTheLineEmpties) {
  auto h = board();
  ConsoleKeys keys(*h);
  h->type("!nope");
  h->step();
  DevConsole* con = openConsole();
  ASSERT_NE(con, nullptr);
  EXPECT_EQ(con->ConsoleInputStr, "!nope");
  const DrawRecord* line = textDrawn(*h, "!nope");
  ASSERT_NE(line, nullptr) << "the input line shows what is typed";
  EXPECT_EQ(line->colour, kWhite);

  // Held for several frames, the key submits once; the reply comes a frame after the press.
  h->keyDown(vk::Enter);
  h->step();
  EXPECT_TRUE(con->SubmitPending);
  EXPECT_EQ(con->state().prompt, consoleGreeting());
  h->step();
  EXPECT_FALSE(con->SubmitPending);
  EXPECT_EQ(con->state().prompt, kUnknown);
  EXPECT_EQ(con->ConsoleInputStr, "");
  EXPECT_EQ(rt().input().keyboardString(), "") << "the typed text goes with the submission";
  h->step(4);
  h->keyUp(vk::Enter);
  h->step();
  EXPECT_EQ(con->Submissions, 1);
  const DrawRecord* reply = textDrawn(*h, kUnknown);
  ASSERT_NE(reply, nullptr);
  EXPECT_EQ(reply->colour, rgb(0, 255, 0));

  // An empty line is a submission too, answered the same way.
  EXPECT_EQ(keys.submit(""), kUnknown);
  EXPECT_EQ(con->Submissions, 2);
}

TEST(DevConsole, ShowsAndSubmitsOnlyTheFirstHundredCharacters) {
  struct Case {
    std::string typed, line;
  };
  const std::string hundred = std::string(60, 'a') + std::string(40, 'b');
  const Case cases[] = {
      {hundred + "cdef", hundred},
      {hundred, hundred},
      {std::string(99, 'x') + "\xC3\xA9\xC3\xA9z", std::string(99, 'x') + "\xC3\xA9"},  // a letter is whole
      {"ab\bc", "ac"},
  };
  auto h = title();
  ConsoleKeys keys(*h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    h->type(c.typed);
    h->step();
    const DevConsole* con = openConsole();
    EXPECT_EQ(con->ConsoleInputStr, c.line);
    EXPECT_NE(textDrawn(*h, c.line), nullptr);
    EXPECT_EQ(keys.submit(""), kUnknown);
    EXPECT_EQ(con->ConsoleInputStr, "");
    EXPECT_EQ(rt().input().keyboardString(), "");
  }
}

TEST(DevConsole, LabelsMatchExactly) {
  auto h = board();
  ConsoleKeys keys(*h);
  for (const char* line : {"!Help", "!HELP", " !help", "!help ", "help", "!he lp"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(keys.submit(line), kUnknown);
    EXPECT_EQ(keys.state().inputState, 0);
  }
  if (!findConsoleCommand("!help")) GTEST_SKIP() << "no help command in this build to match exactly";
  EXPECT_EQ(keys.submit("!help"), openConsole()->HelpString);
  EXPECT_EQ(keys.submit("!h"), openConsole()->HelpString);
}

TEST(DevConsole, TabDropsAnAwaitedArgumentAndReopeningStartsFresh) {
  auto h = board();
  ConsoleKeys keys(*h);
  keys.submit("!nope");
  // As a command leaves it when it asks for its argument.
  DevConsole* con = openConsole();
  con->state().inputState = 1;
  con->state().parent = "!giveitem";
  h->type("12");
  h->step();
  ASSERT_EQ(con->ConsoleInputStr, "12");
  keys.close();
  EXPECT_EQ(consoles(*h), 0);
  EXPECT_EQ(ConsoleMode, 0);
  EXPECT_EQ(rt().input().keyboardString(), "");

  keys.open();
  con = openConsole();
  ASSERT_NE(con, nullptr);
  EXPECT_EQ(con->state().inputState, 0);
  EXPECT_EQ(con->state().parent, "");
  EXPECT_EQ(con->state().prompt, consoleGreeting());
  EXPECT_EQ(con->ConsoleInputStr, "");
}

TEST(DevConsole, ALostRunClosesItAtOnceAndOpeningThenClosesItTheSameFrame) {
  auto h = board();
  ConsoleKeys keys(*h);
  ASSERT_EQ(consoles(*h), 1);
  lvl()->GameOver = true;
  h->step();
  EXPECT_EQ(consoles(*h), 0);
  EXPECT_EQ(ConsoleMode, 0);

  h->keyDown(vk::Shift);
  h->keyDown(vk::Enter);
  h->step();
  EXPECT_EQ(consoles(*h), 0);
  EXPECT_EQ(ConsoleMode, 0);
  h->keyUp(vk::Enter);
  h->keyUp(vk::Shift);
}

TEST(DevConsole, ClosedFromOutsideItRemovesItselfAndASecondOneGoesAtOnce) {
  auto h = title();
  ConsoleKeys keys(*h);
  keys.submit("!nope");
  Entity* second = createNamedAtDepth(named::DevConsole, 0, 1080, 1);
  ASSERT_NE(second, nullptr);
  EXPECT_FALSE(second->alive());
  EXPECT_EQ(consoles(*h), 1);
  EXPECT_EQ(ConsoleMode, 1);
  EXPECT_EQ(openConsole()->state().prompt, kUnknown) << "the first keeps its state";

  ConsoleMode = 0;
  h->step();
  EXPECT_EQ(consoles(*h), 0);
}

// Each of the game's own keys and buttons, with the console open and then closed again. The
// aim button is held from before the opening: its flag must not stay as it was.
TEST(DevConsole, WhileOpenTheGameTakesNoneOfItsInput) {
  auto h = board();
  const double lives = Lives;
  auto flagsAllZero = [] {
    return B_AimKeyDown + B_AimKeyPressed + B_AimKeyReleased + B_LaunchKeyDown + B_LaunchKeyPressed +
               B_LaunchKeyReleased + B_PauseKeyDown + B_PauseKeyPressed + B_PauseKeyReleased +
               B_SellItemKeyDown + B_SellItemKeyPressed + B_PressDown + B_Press + B_PressRelease +
               B_QuickRestartDown + B_FullScreenPress ==
           0;
  };
  h->mouse(960, 700);
  h->press(kMouseRight);
  h->step(2);
  ASSERT_EQ(B_AimKeyDown, 1);
  ConsoleKeys keys(*h);
  EXPECT_TRUE(flagsAllZero()) << "the held aim";

  h->keyDown(vk::Escape);
  h->keyDown(vk::R);
  h->keyDown(vk::F);
  h->step();
  EXPECT_TRUE(flagsAllZero());
  h->keyUp(vk::Escape);
  h->keyUp(vk::R);
  h->keyUp(vk::F);
  h->step(3);
  EXPECT_EQ(PauseGame, 0) << "the pause key";
  EXPECT_EQ(FullScreen, 0);

  h->press(kMouseLeft);
  h->step();
  EXPECT_TRUE(flagsAllZero());
  h->step(24);
  EXPECT_TRUE(flagsAllZero());
  h->release(kMouseLeft);
  h->release(kMouseRight);
  h->step();
  EXPECT_TRUE(flagsAllZero());
  h->step(30);
  EXPECT_EQ(TargetGlorp, kNoneTarget) << "no ball was launched";
  EXPECT_EQ(Lives, lives);

  // Closed, the same keys act again.
  keys.close();
  h->step();
  h->tapKey(vk::Escape);
  h->step(3);
  EXPECT_EQ(PauseGame, 1);
}

// A press binding held as it opens is let go at once, as the held aim is.
TEST(DevConsole, APressHeldAsItOpensIsLetGo) {
  auto h = title();
  game()->KBind_PressButton = vk::Space;
  h->keyDown(vk::Space);
  h->step(2);
  ASSERT_EQ(B_PressDown, 1);
  ConsoleKeys keys(*h);
  EXPECT_EQ(B_PressDown, 0);
  EXPECT_EQ(B_Press, 0);
  h->keyUp(vk::Space);
  h->step();
  EXPECT_EQ(B_PressRelease, 0);
}

TEST(DevConsole, TypedTextNeverReachesTheSeedBox) {
  auto h = title();
  GAME* g = game();
  g->U_TutorialBeaten = 1;
  g->U_CustomMode = 1;
  g->CheckedCustom = 1;
  clickOn(*h, *h->first("PlayBtn"));
  ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_GameMode" && lvl()->GameFader == 0; }, 200));
  auto pressOn = [&](const char* cls) {
    h->mouseOn(*h->first(cls));
    h->step();
    h->click();
    h->step();
  };
  pressOn("GMBtn_ModeCustom");
  rt().input().keyboardString().clear();
  pressOn("SeedInputBox");
  SeedInputBox& box = *h->first<SeedInputBox>();
  ASSERT_TRUE(box.Editing);
  h->type("777");
  h->step(2);
  ASSERT_EQ(box.SeedInputStr, "777");

  ConsoleKeys keys(*h);
  h->type("123");
  h->step(2);
  EXPECT_EQ(openConsole()->ConsoleInputStr, "123");
  EXPECT_EQ(box.SeedInputStr, "777");
  keys.submit("45\r");  // Enter types a return as well
  EXPECT_EQ(box.SeedInputStr, "777");
  EXPECT_TRUE(box.Editing) << "the console's Enter ends no editing of the box";
  h->type("9");
  keys.close();
  h->step();
  EXPECT_EQ(box.SeedInputStr, "777");
  EXPECT_TRUE(box.Editing);
  // Typing goes on from what the box holds.
  h->type("4");
  h->step(2);
  EXPECT_EQ(box.SeedInputStr, "7774");

  // Closed straight after a submission, its Enter is not left for the box either.
  keys.open();
  keys.submit("1");
  keys.close();
  h->step(2);
  EXPECT_TRUE(box.Editing);
  EXPECT_EQ(box.SeedInputStr, "7774");
}

TEST(DevConsole, StaysOpenAcrossRoomsAndThroughThePause) {
  auto h = board();
  ConsoleKeys keys(*h);
  keys.submit("!nope");
  rt().gotoRoom("Roo_TitleMenu");
  ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_TitleMenu" && rt().roomStarted(); }, 60));
  h->step();
  EXPECT_EQ(consoles(*h), 1);
  EXPECT_EQ(ConsoleMode, 1);
  EXPECT_NE(textDrawn(*h, kUnknown), nullptr) << "the reply shows over the new room";

  // The pause keeps it going: it still takes what is typed.
  deactivate_all_except_important(nullptr);
  h->type("typed");
  h->step();
  ASSERT_EQ(consoles(*h), 1);
  EXPECT_EQ(openConsole()->ConsoleInputStr, "typed");
  rt().activateAll();
}

TEST(DevConsole, TakesTheEventNamesAndTheHelpAtTheOpening) {
  auto h = title();
  ConsoleKeys keys(*h);
  const DevConsole* con = openConsole();
  ASSERT_EQ(con->ConsMysteryEv.size(), 9u);
  ASSERT_EQ(con->ConsBossEv.size(), 6u);
  EXPECT_EQ(con->ConsMysteryEv[1], Text("specialevent_name1"));
  EXPECT_EQ(con->ConsMysteryEv[8], Text("specialevent_name8"));
  EXPECT_EQ(con->ConsBossEv[5], Text("bossevent_name5"));
  EXPECT_NE(con->ConsBossEv[5], "bossevent_name5") << "the sheet has the name";
  EXPECT_EQ(con->HelpString, consoleHelpListing());
  EXPECT_EQ(h->text("DevConsole", "Help[27]"), "!doublepeg  | !dub  (doubles peg nearest to cursor)");

  // Another language while it is open changes nothing; the next opening reads it.
  const std::string english = con->ConsMysteryEv[2];
  Translation(1);
  InitTranslations();
  h->step();
  EXPECT_EQ(openConsole()->ConsMysteryEv[2], english);
  keys.close();
  keys.open();
  EXPECT_EQ(openConsole()->ConsMysteryEv[2], Text("specialevent_name2"));
  EXPECT_NE(openConsole()->ConsMysteryEv[2], english);
  Translation(0);
  InitTranslations();
}

// The panel stands on the lower-left corner of the window, sized to the prompt, over
// everything the board draws but the pointer. The help listing, taller than the window at
// 20 px a line, closes its lines up so its first line still shows.
TEST(DevConsole, DrawsThePanelSizedToThePromptAtTheLowerLeftOnTop) {
  for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << hgt);
    auto h = board(withConsole(onDisplay(w, hgt)));
    ConsoleKeys keys(*h);
    for (const char* shown : {"greeting", "reply", "help"}) {
      SCOPED_TRACE(shown);
      if (shown == std::string("reply")) keys.submit("!nope");
      if (shown == std::string("help"))
        openConsole()->state().prompt = openConsole()->HelpString;  // as "!help"
      h->type("!typed");
      h->step();
      Gfx& g = rt().gfx();
      const double bottom = g.guiHeight();
      ASSERT_EQ(bottom, 1080);
      const std::string& prompt = openConsole()->state().prompt;
      const double sep = shown == std::string("help") ? 16 : 20;
      g.setFont(LocalEqualFont(9));
      const double promptH = g.textHeightExt(prompt, sep, 1200);

      const DrawRecord* panel = nullptr;
      for (const DrawRecord* d : drawn(*h, DrawRecord::Kind::Rect))
        if (d->colour == kBlack && d->x == 0 && d->y2 == bottom) panel = d;
      ASSERT_NE(panel, nullptr);
      EXPECT_EQ(panel->x2, 1200);
      EXPECT_LE(panel->x2, g.guiWidth()) << "the panel is whole in the window";
      EXPECT_EQ(panel->y, bottom - promptH - 59);

      const DrawRecord* p = textDrawn(*h, prompt);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->x, 10);
      EXPECT_EQ(p->y, bottom - 49 - promptH);
      EXPECT_EQ(p->font, LocalEqualFont(9));
      EXPECT_EQ(p->sep, sep);
      EXPECT_GE(p->y, 0) << "the first line shows";
      EXPECT_EQ(p->wrapWidth, 1200);
      const DrawRecord* in = textDrawn(*h, "!typed");
      ASSERT_NE(in, nullptr);
      EXPECT_EQ(in->x, 10);
      EXPECT_EQ(in->y, bottom - 30);

      // Nothing but the pointer is drawn after it.
      const SpriteId pointer = h->first<CursorRecord>()->sprite;
      bool after = false;
      for (const DrawRecord& d : h->draws()) {
        if (&d == panel) {
          after = true;
        } else if (after && &d != p && &d != in) {
          EXPECT_EQ(d.sprite, pointer) << d.name;
        }
      }
      keys.submit("");  // clears the typed line for the next pass
    }
  }
}

TEST(DevConsole, GlorpSimTypesLinesIntoTheConsole) {
  const SimRun r = runSim("--room Roo_TitleMenu --frames 140 --console-line '!nope' --console-line ''");
  EXPECT_EQ(r.status, 0) << r.said;
  EXPECT_NE(r.said.find("console: !nope ->\n" + kUnknown), std::string::npos) << r.said;
  EXPECT_NE(r.said.find("console:  ->\n" + kUnknown), std::string::npos) << r.said;
}

}  // namespace
}  // namespace glorp::test
