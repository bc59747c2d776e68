// The console's commands for help, listings, stars, skins, saves, rooms, the program, the
// debug flags and the services, typed into real games on the title and in a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/launcher.h"
#include "console/console_call.h"
#include "console/console_driver.h"
#include "core/debug.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "meta/skins.h"
#include "modes/board_run.h"
#include "modes/ch_hazards.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/program_exit.h"
#include "platform/services.h"
#include "platform/storage.h"
#include "presentation/run_sounds.h"
#include "shell/front_fixture.h"
#include "shell/settings.h"
#include "shell/title.h"
#include "shell/title_art.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

// Replies are compared whole, so the expected texts below add this tail after one line break. The
// listings, the successful autosave, the save-deleting commands and the service answers are
// compared without it, which pins down which replies carry the tail as well as what they say.
const std::string kTail = "\n" + std::string(kConsoleTail);
const std::string kInGame = "Error: You must be in-game for this command to work." + kTail;
const std::string kOffTitle = "Error: You must be on the title screen menu for this command to work." + kTail;

// Steps a new game as far as the title menu before handing it over. Helpers such as rt(), lvl()
// and debug() take no harness, so a test that needs both a title and a run drops the first game
// before it starts the second.
std::unique_ptr<Harness> title(ServiceScript services = {}) {
  auto h = std::make_unique<Harness>(HarnessOptions{.room = {}, .seed = 3, .draw = false, .services = std::move(services)});
  stepToTitle(*h);
  return h;
}

// Starts in the main room with a fixed seed. The default of -1 stands for no challenge, while 7
// brings in the CH7Manager that the skin tests look for.
std::unique_ptr<Harness> run(int challenge = -1, ServiceScript services = {}) {
  return landedRun({.room = "Roo_Main",
                    .seed = 7,
                    .draw = false,
                    .bootFirst = true,
                    .challenge = challenge,
                    .services = std::move(services)});
}

// Looks the entity up on each call and does not check for null, so a game must be alive. Asking
// again after a change of game gives that game's own flags.
Debug& debug() { return *rt().first<Debug>(); }

// The stored record (one object in an array), or nothing.
std::optional<Json> storedRecord(std::string_view id) {
  // Anything but a non-empty array whose first element is an object counts as no record. Callers
  // assert on the optional before they index into it, so a malformed record ends the test there.
  std::optional<Json> r = LoadDataFromFile(recordKey(id));
  if (!r || !r->is_array() || r->empty() || !(*r)[0].is_object()) return std::nullopt;
  return (*r)[0];
}

// The store as the file on disk holds it.
std::optional<PrefsMap> storeOnDisk(Harness& h) {
  // Changes to the store reach the file some frames after they are made, so this can lag behind
  // what FileExists says. Tests that compare the two step a few frames first, or leave the steps
  // out on purpose to prove that a command wrote the file itself.
  const std::optional<std::string> bytes = h.storage().read(kPrefsFile);
  return bytes ? playerprefs_decode_file(*bytes) : std::nullopt;
}

// The lines of a listing after its leading empty line, which must be there, as must the
// two line breaks that close it.
std::vector<std::string> listingLines(const std::string& reply) {
  EXPECT_EQ(reply.rfind('\n', 0), 0u) << "starts with an empty line";
  EXPECT_TRUE(reply.size() >= 3 && reply.substr(reply.size() - 2) == "\n\n" && reply[reply.size() - 3] != '\n')
      << "ends with two line breaks";
  EXPECT_EQ(reply.find(kConsoleTail), std::string::npos) << "listings carry no tail";
  std::vector<std::string> lines;
  // Drops the first line break and the last two, three characters in all. The 14 characters of
  // "\n1 - A\n2 - B\n\n" become the 11 of "1 - A\n2 - B", which split into two lines with no empty
  // one at the end.
  std::istringstream in(reply.substr(1, reply.size() - 3));
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

// ---- labels ----

// Every label and alias the help listing gives for these commands runs one, and the same
// one for a label and its aliases.
TEST(ProgramCommands, TheHelpListingsLabelsAndAliasesRunTheirCommands) {
  const std::vector<std::string> labels = {
      "!help",        "!itemidlist",     "!perkidlist",         "!bossidlist",         "!specialeventidlist",
      "!setstars",    "!setglorpskin",   "!unlockallglorpskins", "!unlockallitemskins", "!autosave",
      "!killautosave", "!killgxsave",    "!killcosmosave",      "!deletesavefile",     "!gototitle",
      "!playgame",    "!restartroom",    "!killgame",           "!crashgame",          "!godmode",
      "!debug",       "!steaminitialized", "!steamgetpersona",  "!steamgetachievement"};
  ASSERT_EQ(labels.size(), 24u);
  std::set<std::string> aliases;
  for (const std::string& label : labels) {
    SCOPED_TRACE(label);
    const ConsoleCommand* cmd = findConsoleCommand(label);
    ASSERT_NE(cmd, nullptr);
    EXPECT_EQ(cmd->label, label);
    int lines = 0;
    // The label must be the first word of exactly one help line. Every later word on that line
    // that starts with an exclamation mark is taken as an alias, so a description may not mention
    // another command in that form without failing here.
    for (std::string_view line : consoleHelpLines()) {
      std::istringstream words{std::string(line)};
      std::string first;
      words >> first;
      if (first != label) continue;
      ++lines;
      for (std::string w; words >> w;)
        if (w.starts_with("!")) {
          // Compares addresses, not labels: an alias has to lead to the very same table entry as
          // its command.
          EXPECT_EQ(findConsoleCommand(w), cmd) << w;
          aliases.insert(w);
        }
    }
    EXPECT_EQ(lines, 1);
  }
  // The set must match exactly, so adding or dropping an alias in the help text means changing
  // this line too.
  EXPECT_EQ(aliases, (std::set<std::string>{"!h", "!iid", "!pid", "!bevid", "!spevid", "!go", "!rr", "!kill", "!d"}));
  // Lookup is exact. A capital letter, a space on either side or a missing last letter all find
  // nothing.
  for (const char* near : {"!Help", " !help", "!help ", "!godmod", "!h "})
    EXPECT_EQ(findConsoleCommand(near), nullptr) << near;
}

// ---- the rooms a command needs ----

TEST(ProgramCommands, CommandsOutsideTheirRoomAreRefusedAndChangeNothing) {
  // Each row is one refused line, and onTitle says in which of the two games it is typed. The
  // reply differs by reason: the wrong room, or already being where the command would lead.
  struct Case {
    const char* line;
    bool onTitle;
    std::string reply;
  };
  const Case cases[] = {
      {"!iid", true, kInGame},
      {"!pid", true, kInGame},
      {"!bevid", true, kInGame},
      {"!specialeventidlist", true, kInGame},
      {"!setglorpskin", true, kInGame},
      {"!godmode", true, kInGame},
      {"!gototitle", true, "Error: You're already at the title screen." + kTail},
      {"!unlockallglorpskins", false, kOffTitle},
      {"!unlockallitemskins", false, kOffTitle},
      {"!playgame", false, "Error: You're already in-game." + kTail},
      {"!go", false, "Error: You're already in-game." + kTail},
  };
  auto onTitle = title();
  // The item and perk managers do not exist on the title, so the id listings have nothing to read
  // there. These checks make sure the refusals are tried in that very state.
  ASSERT_FALSE(rt().exists<ItemMGMT>());
  ASSERT_FALSE(rt().exists<PerkMGMT>());
  // Takes copies of the room, the controller's id, the skin lists and the worn skin before any row
  // runs, then compares them after each row. A command that refuses in words but still acts is
  // caught by the row that typed it.
  auto checkAll = [&](Harness& h, bool titleRows) {
    const std::string room = h.room();
    const Id controller = lvl()->id();
    const std::vector<double> ball = game()->U_Cosmo_GlorpSkin, items = game()->U_Cosmo_ItemSkin;
    const std::string skin = GlorpCosmetic;
    for (const Case& c : cases) {
      if (c.onTitle != titleRows) continue;
      SCOPED_TRACE(c.line);
      // Clears the skins' record first, so that finding it afterwards can only mean the refused
      // command caused a save.
      FileDelete(recordKey("Progression3"));
      ConsoleDriver d(h);
      EXPECT_EQ(d.submit(c.line), c.reply);
      EXPECT_EQ(d.state().inputState, 0);
      EXPECT_TRUE(d.state().parent.empty());
      // A room change, a save or a TitleSkipper may take effect only in later frames, so the state
      // is compared after three of them and not straight after the reply.
      h.step(3);
      EXPECT_EQ(h.room(), room);
      EXPECT_EQ(lvl()->id(), controller);
      EXPECT_EQ(debug().GodMode, 0);
      EXPECT_EQ(GlorpCosmetic, skin);
      EXPECT_EQ(game()->U_Cosmo_GlorpSkin, ball);
      EXPECT_EQ(game()->U_Cosmo_ItemSkin, items);
      EXPECT_FALSE(FileExists(recordKey("Progression3")));
      EXPECT_FALSE(rt().exists<TitleSkipper>());
    }
  };
  checkAll(*onTitle, true);
  // The title game has to be gone before the run starts, because the global lookups in checkAll
  // must find the run's objects.
  onTitle.reset();
  auto inRun = run();
  checkAll(*inRun, false);
}

// ---- help and listings ----

TEST(ProgramCommands, HelpAndTheIdListingsInARun) {
  auto h = run();
  ConsoleDriver d(*h);
  EXPECT_EQ(d.submit("!h"), consoleHelpListing());
  EXPECT_EQ(d.submit("!help"), consoleHelpListing());

  // Items: every kind of the shop or the black market, in id order, and nothing else.
  const ItemMGMT& im = *rt().first<ItemMGMT>();
  // The name part may match nothing, so a kind without a name still parses and is then reported by
  // its own check below instead of as a malformed line.
  const std::regex row(R"((\d+) - (.*))");
  int last = -1, listed = 0, pooled = 0;
  for (const std::string& line : listingLines(d.submit("!iid"))) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(line, m, row)) << line;
    const int kind = std::stoi(m[1]);
    // Starting from -1 lets kind 0 through, and the strict comparison rules out both disorder and
    // duplicates.
    EXPECT_GT(kind, last);
    last = kind;
    ASSERT_LT(static_cast<std::size_t>(kind), im.ItemID.size());
    const double pool = im.InItemPool[static_cast<std::size_t>(kind)];
    EXPECT_TRUE(pool == 1 || pool == 2) << kind;
    EXPECT_EQ(m[2].str(), im.ItemID[static_cast<std::size_t>(kind)]);
    EXPECT_FALSE(m[2].str().empty()) << kind;
    ++listed;
  }
  // Counts the kinds that should be listed. Since the listed ids are distinct and each is in pool
  // 1 or 2, equal totals prove that none is left out.
  for (double pool : im.InItemPool) pooled += pool == 1 || pool == 2;
  EXPECT_EQ(listed, pooled);
  // Without at least one kind in pool 2 and one in pool 3 the checks above would pass without
  // having tested either the inclusion or the exclusion.
  EXPECT_GT(std::count(im.InItemPool.begin(), im.InItemPool.end(), 2.0), 0) << "the black market's kinds are listed";
  EXPECT_GT(std::count(im.InItemPool.begin(), im.InItemPool.end(), 3.0), 0) << "the cafe's are left out";

  // Perks 0 to 32, events 1 to 5 and 1 to 8, each by the name the sheets give it.
  const PerkMGMT& pm = *perkMgmt();
  const std::vector<std::string> perks = listingLines(d.submit("!pid"));
  ASSERT_EQ(perks.size(), 33u);
  for (int id = 0; id <= 32; ++id) EXPECT_EQ(perks[static_cast<std::size_t>(id)], std::to_string(id) + " - " + pm.PerkID[static_cast<std::size_t>(id)]);
  struct Events {
    const char* line;
    const char* stem;
    int last;
  };
  // Each listing is asked for by its alias and by its full label. Event ids start at 1, so id 1
  // sits at index 0 of the lines, whereas a perk's id is its index.
  for (const Events& e : {Events{"!bevid", "bossevent_name", 5}, Events{"!bossidlist", "bossevent_name", 5},
                          Events{"!spevid", "specialevent_name", 8}, Events{"!specialeventidlist", "specialevent_name", 8}}) {
    SCOPED_TRACE(e.line);
    const std::vector<std::string> lines = listingLines(d.submit(e.line));
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(e.last));
    for (int id = 1; id <= e.last; ++id) {
      const std::string key = e.stem + std::to_string(id);
      // A text equal to its own key would mean the lookup found no entry, and the next comparison
      // would then pass with the bare key on both sides.
      EXPECT_NE(Text(key), key) << "the sheet names it";
      EXPECT_EQ(lines[static_cast<std::size_t>(id - 1)], std::to_string(id) + " - " + Text(key));
    }
  }
  EXPECT_EQ(d.state().inputState, 0);
}

TEST(ProgramCommands, HelpOnTheTitle) {
  auto h = title();
  ConsoleDriver d(*h);
  EXPECT_EQ(d.submit("!h"), consoleHelpListing());
}

// ---- stars ----

TEST(ProgramCommands, SetStarsTakesWholeNumbersFromZeroAndSavesThem) {
  struct Case {
    const char* arg;
    std::string reply;
    double stars;  // the balance afterwards; it starts at 12
  };
  const std::string numeric = "Error: Must be a numerical value." + kTail;
  const std::string negative = "Error: Cannot set stars balance to a negative value." + kTail;
  const std::string whole = "Error: Stars balance must be a whole number from 0 to 1000000000000000." + kTail;
  // The reply repeats the typed characters while the balance takes their value: "007" is echoed as
  // 007 and stored as 7. The negative check comes before the whole-number check, so "-0.5" gets
  // the negative error. The upper limit itself is accepted and one above it is refused.
  const Case cases[] = {
      {"0", "Success!\nSet stars balance to 0." + kTail, 0},
      {"-0", "Success!\nSet stars balance to -0." + kTail, 0},
      {"25", "Success!\nSet stars balance to 25." + kTail, 25},
      {"007", "Success!\nSet stars balance to 007." + kTail, 7},  // echoed as typed
      {"3.0", "Success!\nSet stars balance to 3.0." + kTail, 3},
      {"1000000000000000", "Success!\nSet stars balance to 1000000000000000." + kTail, 1e15},
      {"-1", negative, 12},
      {"-0.5", negative, 12},
      {"2.5", whole, 12},
      {"1000000000000001", whole, 12},
      {"abc", numeric, 12},
      {"", numeric, 12},
      {"+5", numeric, 12},
      {" 5", numeric, 12},
      {"1e3", numeric, 12},
  };
  const std::string question =
      "Type in and submit however many stars you want to SET your current balance as." + kTail;
  for (bool onTitle : {true, false}) {
    auto h = onTitle ? title() : run();
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(onTitle ? "title: " : "run: ") + c.arg);
      // Every row starts again from 12, a balance that no accepted row sets. An unchanged 12
      // therefore marks a refusal, and the record check further down relies on that to choose its
      // branch.
      Stars = 12;
      FileDelete(recordKey("Progression2"));
      ConsoleDriver d(*h);
      EXPECT_EQ(d.submit("!setstars"), question);
      // The command works in two steps. The first line only asks the question and leaves the
      // console in state 1 with the command as parent; the next line is read as the answer, and
      // the console is back in state 0 whether the answer is accepted or refused.
      EXPECT_EQ(d.state().inputState, 1);
      EXPECT_EQ(d.state().parent, "!setstars");
      EXPECT_EQ(d.submit(c.arg), c.reply);
      EXPECT_EQ(d.state().inputState, 0);
      EXPECT_EQ(Stars, c.stars);
      // Negative zero compares equal to 0, so the check above cannot see it. Typing "-0" must
      // leave a plain zero in the balance.
      EXPECT_FALSE(std::signbit(Stars));
      h->step(2);
      const std::optional<Json> rec = storedRecord("Progression2");
      if (c.stars != 12) {
        ASSERT_TRUE(rec);
        EXPECT_EQ((*rec)["SaveStars"], c.stars);
        EXPECT_TRUE(recordKeyPasses(recordKey("Progression2"), playerprefs_get(recordKey("Progression2"), "")))
            << "the saved balance reads back";
      } else {
        EXPECT_FALSE(rec) << "a refusal saves nothing";
      }
    }
  }
}

// ---- skins ----

TEST(ProgramCommands, SetGlorpSkinDressesTheBallInPlayAndTheLauncherWithoutSaving) {
  auto h = run();
  // A shot can only be launched once the board is ready, and the test needs a ball in flight to
  // see its sprite change.
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  const std::string code(BallSkins()[3].code);
  // The chosen skin must differ from the one already worn, or the sprite checks would pass without
  // the command having done anything.
  ASSERT_NE(code, GlorpCosmetic);
  FileDelete(recordKey("Progression3"));
  h->aimAndLaunch(960, 700);
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<ParGlorp>(); }, 10));

  ConsoleDriver d(*h);
  EXPECT_EQ(d.submit("!setglorpskin"), "Type in and submit the code name of the skin you wish to use." + kTail);
  EXPECT_EQ(d.state().parent, "!setglorpskin");
  // The ball must still be in play after the question was answered by the console, since the
  // sprite check below reads it without a null check.
  ASSERT_TRUE(rt().exists<ParGlorp>());
  EXPECT_EQ(d.submit(code), "Success!\nSet glorp's cosmetic to \"" + code + "\"" + kTail);
  EXPECT_EQ(GlorpCosmetic, code);
  // The same code gives two sprites: index 0 is the one on the ball and index 1 the one on the
  // launcher. Both change at once, without waiting for the next shot.
  EXPECT_EQ(rt().first<ParGlorp>()->GlorpSkinSpr, GetGlorpCosmoSpr(code, 0));
  EXPECT_EQ(rt().first<GlorpLauncher>()->sprite, GetGlorpCosmoSpr(code, 1));
  h->step(3);
  EXPECT_FALSE(FileExists(recordKey("Progression3"))) << "the choice is not saved by the command";

  // It goes with the skins' record the next time that is written.
  SaveData("Progression3");
  h->step(2);
  const std::optional<Json> rec = storedRecord("Progression3");
  ASSERT_TRUE(rec);
  EXPECT_EQ((*rec)["SaveSelectedGlorpSkin"], code);
}

TEST(ProgramCommands, SetGlorpSkinChecksTheNameFirstThenTheChallengeThenTheTutorial) {
  struct Case {
    int challenge;
    bool tutorial;  // a tutorial step stands
    std::string arg;
    std::string reply;
  };
  const std::string code(BallSkins()[2].code);
  const std::string unknown = "Error: Specified skin does not exist." + kTail;
  const std::string inChallenge = "Error: Cannot set glorp skin in this challenge." + kTail;
  const std::string inTutorial = "Error: Cannot set glorp skin in the tutorial." + kTail;
  // Rows that break more than one rule show the order of the checks. An unknown name in challenge
  // 7 is reported as unknown, and a known one typed in that challenge during a tutorial step gets
  // the challenge error, not the tutorial one.
  const Case cases[] = {
      {-1, false, "nope", unknown},
      {-1, false, "Default", unknown},  // code names match exactly
      {-1, false, "", unknown},
      {7, false, "nope", unknown},
      {7, false, code, inChallenge},
      {7, true, code, inChallenge},
      {-1, true, "nope", unknown},
      {-1, true, code, inTutorial},
  };
  for (int challenge : {-1, 7}) {
    auto h = run(challenge);
    ASSERT_EQ(rt().exists<CH7Manager>(), challenge == 7);
    const SpriteId launcher = rt().first<GlorpLauncher>()->sprite;
    for (const Case& c : cases) {
      if (c.challenge != challenge) continue;
      SCOPED_TRACE(std::to_string(challenge) + (c.tutorial ? " tutorial " : " ") + c.arg);
      ConsoleDriver d(*h);
      d.submit("!setglorpskin");
      // The tutorial step stands only while the answer is submitted. That shows the check is made
      // when the name is given, and setting it back to -1 keeps it from reaching the next row.
      TutSeq = c.tutorial ? 2 : -1;
      EXPECT_EQ(d.submit(c.arg), c.reply);
      TutSeq = -1;
      EXPECT_EQ(d.state().inputState, 0);
      EXPECT_EQ(GlorpCosmetic, std::string(kDefaultBallSkin));
      EXPECT_EQ(rt().first<GlorpLauncher>()->sprite, launcher);
    }
  }
}

TEST(ProgramCommands, UnlockAllOnTheTitleOwnsEveryBallOrItemSkinAndSavesThem) {
  struct Case {
    const char* line;
    int kind;
    int count;
    const char* member;
    std::string reply;
  };
  const Case cases[] = {
      {"!unlockallglorpskins", kBallSkinKind, kBallSkins, "SaveU_Cosmo_GlorpSkin",
       "Success! Unlocked all glorp skins!" + kTail},
      {"!unlockallitemskins", kItemSkinKind, kItemSkins, "SaveU_Cosmo_ItemSkin",
       "Success! Unlocked all item skins!" + kTail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto h = title();
    // Skin 1 must start out locked, otherwise finding it owned after the command would prove
    // nothing.
    ASSERT_EQ(ReturnCosmeticUnlocked(c.kind, 1), 0);
    FileDelete(recordKey("Progression3"));
    ConsoleDriver d(*h);
    EXPECT_EQ(d.submit(c.line), c.reply);
    for (int i = 0; i < c.count; ++i) EXPECT_EQ(ReturnCosmeticUnlocked(c.kind, i), 1) << i;
    h->step(2);
    const std::optional<Json> rec = storedRecord("Progression3");
    ASSERT_TRUE(rec);
    // The record holds one field per skin, the member name followed by its index, as in
    // SaveU_Cosmo_GlorpSkin0. Every index is read back, so a loop in the save that stops one short
    // is noticed.
    for (int i = 0; i < c.count; ++i) EXPECT_EQ((*rec)[c.member + std::to_string(i)], 1) << i;
    EXPECT_TRUE(h->world().services().store().achievements().empty()) << "no achievement is reported";
    EXPECT_TRUE(h->world().services().games().unlockedAchievements().empty());
  }
}

// ---- saves ----

TEST(ProgramCommands, AutoSaveSucceedsOnlyWhenARecordIsWritten) {
  {
    auto h = title();
    ASSERT_FALSE(FileExists(kAutoSaveKey));
    ConsoleDriver d(*h);
    EXPECT_EQ(d.submit("!autosave"), "Error: Auto save only works in-game. Nothing was saved." + kTail);
    h->step(5);
    EXPECT_FALSE(FileExists(kAutoSaveKey));
  }
  auto h = run();
  ConsoleDriver d(*h);
  // The run saves itself soon after it starts. Deleting that record means the one read below was
  // written by the typed command.
  FileDelete(kAutoSaveKey);
  Money = 41;
  EXPECT_EQ(d.submit("!autosave"), "Auto save successful!");
  // Read with no frame stepped by the test in between: the success reply is given only once the
  // record is there to load.
  std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(rec && rec->is_array() && !rec->empty());
  EXPECT_EQ((*rec)[0]["A_Money"], 41);
  // The typed save keeps the exact seed, never the one-back a mid-shot save writes.
  ASSERT_GE(GameSeed, 1);
  EXPECT_EQ((*rec)[0]["A_CurrentSeed"], GameSeed);

  // Out of lives the run is not written.
  FileDelete(kAutoSaveKey);
  // The lives are put back straight after the refused save, so that no later frame sees a run with
  // none left.
  const double lives = Lives;
  Lives = 0;
  EXPECT_EQ(d.submit("!autosave"), "Error: This run cannot be saved now. Nothing was saved." + kTail);
  Lives = lives;
  EXPECT_FALSE(FileExists(kAutoSaveKey));
}

TEST(ProgramCommands, KillAutoSaveRemovesTheRunsRecordAndReadsTheNextLineAsACommand) {
  auto h = run();
  ASSERT_TRUE(h->stepUntil([] { return FileExists(kAutoSaveKey); }, 300));
  // FileExists already sees the new record, but the file on disk gets it a few frames later. The
  // steps make sure there is something on disk for the command to remove.
  h->step(8);
  ASSERT_TRUE(storeOnDisk(*h)->contains(kAutoSaveKey));
  ConsoleDriver d(*h);
  EXPECT_EQ(d.submit("!killautosave"), "Deleted auto save file!");
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(d.state().inputState, 0);
  // The command asks no question, so the following line must be run as a command of its own and
  // not taken as an answer.
  EXPECT_EQ(d.submit("!h"), consoleHelpListing());
  h->step(5);
  EXPECT_FALSE(storeOnDisk(*h)->contains(kAutoSaveKey)) << "the removal is written";
  EXPECT_EQ(d.submit("!killautosave"), "Deleted auto save file!") << "nothing there: the same reply";
}

TEST(ProgramCommands, KillTrialsAndCosmeticsSavesLookForFilesOfTheSaveArea) {
  struct Case {
    const char* line;
    const char* file;
    const char* record;
    const char* deleted;
    const char* none;
  };
  const Case cases[] = {
      {"!killgxsave", "GLORP_GlorpTrials_F.save", "GlorpTrials", "Deleted glorp trials save file!",
       "No glorp trials save file existed."},
      {"!killcosmosave", "GLORP_Progression3_F.save", "Progression3", "Deleted cosmetics save file!",
       "No cosmetics save file existed."},
  };
  auto h = title();
  Storage& st = h->storage();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // Two things share a name here: the record kept in the preferences store and a separate file
    // in the save area. The commands look only for the file, so the record is written first to
    // show that it is neither mistaken for the file nor removed with it.
    SaveData(c.record);
    h->step(2);
    ASSERT_TRUE(FileExists(recordKey(c.record)));
    ConsoleDriver d(*h);
    ASSERT_FALSE(st.exists(c.file)) << "nothing of the game writes it";
    EXPECT_EQ(d.submit(c.line), c.none);
    // The file is put there by hand, since saving the record does not create it. The command is
    // then typed before, with and after the file to cover both replies.
    ASSERT_TRUE(st.writeAtomic(c.file, "[{}]"));
    EXPECT_EQ(d.submit(c.line), c.deleted);
    EXPECT_FALSE(st.exists(c.file));
    EXPECT_EQ(d.submit(c.line), c.none);
    EXPECT_TRUE(FileExists(recordKey(c.record))) << "the record in the store stays";
  }
}

TEST(ProgramCommands, DeleteSaveFileRemovesEveryRecordWritesTheStoreAndRestarts) {
  auto h = run();
  ASSERT_TRUE(h->stepUntil([] { return FileExists(kAutoSaveKey); }, 300));
  Stars = 30;
  SaveData("Progression2");
  // A key that belongs to no record. It has to survive, which shows that the command removes the
  // records by their keys and does not empty the whole store.
  playerprefs_set("SomethingElse", 1);
  h->step(8);
  ASSERT_TRUE(storeOnDisk(*h)->contains(recordKey("Progression2")));
  ConsoleDriver d(*h);
  // submit returns the prompt, so a command without a reply gives back the text that stood before
  // it. Comparing with an empty string would be wrong here.
  const std::string before = d.state().prompt;
  EXPECT_EQ(d.submit("!deletesavefile"), before) << "no reply";
  // The file is read without stepping any frames, so the command itself must have written the
  // store before the restart.
  const std::optional<PrefsMap> disk = storeOnDisk(*h);
  ASSERT_TRUE(disk);
  for (const std::string& id : recordIds()) EXPECT_FALSE(disk->contains(recordKey(id))) << id;
  EXPECT_FALSE(disk->contains(kAutoSaveKey));
  EXPECT_TRUE(disk->contains("SomethingElse"));
  // The restart takes some frames. A title manager together with a room other than the main one
  // shows that the run has really been left.
  EXPECT_TRUE(h->stepUntil([] { return rt().exists<TitleMGMT>() && rt().room() != "Roo_Main"; }, 30))
      << "the game starts again";
  stepToTitle(*h);
  EXPECT_EQ(Stars, 0);
}

// ---- rooms ----

TEST(ProgramCommands, GoToTitleFromAPausedRunLeavesAFreshControllerAndKeepsPrestige) {
  auto h = run();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  // Each value is moved off its starting figure so that a reset can be seen: 40 money must fall
  // back to 3 and round 6 to 1. Prestige is raised for the opposite reason, as it must still be 2
  // afterwards.
  Money = 40;
  CurrentRnd = 6;
  Prestige = 2;
  lvl()->TotalNum = 500;
  const Id controller = lvl()->id();
  const std::string seed = OriginSeed;
  // Adds one for each zone theme now playing, over all theme sets and zones 1 to 4. It must be
  // above 0 in the run, or the later check for silence would say nothing.
  auto runMusic = [&] {
    int n = 0;
    for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
      for (int zone = 1; zone <= 4; ++zone) n += h->world().audio().isPlaying(run_snd::zoneTheme(set, zone));
    return n;
  };
  ASSERT_GT(runMusic(), 0);
  // Pausing first is the hard case: the pause menu, its drawing object and the global pause flag
  // all have to be gone on the title, or the menu would open frozen.
  h->tapKey(vk::Escape);
  ASSERT_TRUE(lvl()->PauseMenu);
  ASSERT_TRUE(rt().exists<PMDraw>());
  ASSERT_TRUE(PauseGame);

  const SoundId hidden = Audio::find(snd::kHiddenSong);
  h->world().audio().play(hidden, 1, true, 1);  // found in the run, it must not play over the title
  ASSERT_TRUE(h->world().audio().isPlaying(hidden));
  ConsoleDriver d(*h);
  EXPECT_EQ(d.submit("!gototitle"), "Success!\nTeleported to title screen." + kTail);
  EXPECT_FALSE(h->world().audio().isPlaying(hidden));
  EXPECT_EQ(h->room(), "Roo_TitleMenu");
  ASSERT_NE(lvl(), nullptr);
  // A different id shows that the controller was made anew and not merely reset, so fields this
  // test does not list start fresh as well.
  EXPECT_NE(lvl()->id(), controller);
  EXPECT_FALSE(lvl()->PauseMenu);
  EXPECT_FALSE(lvl()->GameOver);
  EXPECT_EQ(lvl()->GameFader, 0);
  EXPECT_EQ(lvl()->TotalNum, 0);
  EXPECT_FALSE(rt().exists<PMDraw>());
  EXPECT_FALSE(PauseGame);
  EXPECT_EQ(Money, 3);
  EXPECT_EQ(CurrentRnd, 1);
  EXPECT_EQ(Lives, 5);
  EXPECT_EQ(Prestige, 2) << "prestige stays";
  EXPECT_NE(OriginSeed, seed);
  EXPECT_TRUE(h->world().audio().isPlaying(Audio::find(snd::kTitleTheme)));
  EXPECT_EQ(runMusic(), 0) << "the paused run's music stays behind";
  // Lets the title run on for a while, so that a room change still waiting from the run would show
  // up.
  h->step(30);
  EXPECT_EQ(h->room(), "Roo_TitleMenu");
  EXPECT_TRUE(FileExists(kAutoSaveKey)) << "the run saved at its start can still be continued";
  EXPECT_EQ(h->count("LoadGameBtn"), 1);
  EXPECT_EQ(d.submit("!gototitle"), "Error: You're already at the title screen." + kTail);
}

TEST(ProgramCommands, PlayGameStartsAClassicRunFromTheTitleOnce) {
  auto h = title();
  // Kept to show that the new game draws a new origin seed and does not reuse the one made for the
  // title.
  const std::string seed = OriginSeed;
  ConsoleDriver d(*h);
  EXPECT_EQ(d.submit("!go"), "Success!\nStarted new game." + kTail);
  ASSERT_EQ(h->count("TitleSkipper"), 1);
  const Id skipper = rt().first<TitleSkipper>()->id();
  // While the skipper stands another one makes nothing.
  EXPECT_EQ(d.submit("!playgame"), "Success!\nStarted new game." + kTail);
  for (Entity* e : h->all("TitleSkipper")) EXPECT_EQ(e->id(), skipper);
  // The command only places the skipper; the room changes some frames later. That is why the
  // second command above still counts as typed on the title and gets the success reply.
  ASSERT_TRUE(h->stepUntilRoom("Roo_Main", 20));
  EXPECT_EQ(TutSeq, -1);
  EXPECT_EQ(lvl()->GameType, 0);
  EXPECT_TRUE(lvl()->UseInitDoor) << "through the zone door";
  EXPECT_NE(OriginSeed, seed);
  EXPECT_FALSE(h->world().audio().isPlaying(Audio::find(snd::kTitleTheme)));
  h->step(3);
  EXPECT_EQ(h->count("TitleSkipper"), 0);
  EXPECT_EQ(d.submit("!go"), "Error: You're already in-game." + kTail);
}

TEST(ProgramCommands, RestartRoomStartsTheRunOverInTheSameRoom) {
  auto h = run();
  ASSERT_TRUE(h->stepUntil([] { return FileExists(kAutoSaveKey); }, 300));
  Money = 40;
  CurrentRnd = 4;
  const Id controller = lvl()->id();
  const std::string seed = OriginSeed;
  ConsoleDriver d(*h);
  EXPECT_EQ(d.submit("!rr"), "Success!\nRestarted room." + kTail);
  EXPECT_EQ(h->room(), "Roo_Main");
  EXPECT_NE(lvl()->id(), controller);
  EXPECT_EQ(Money, 3);
  EXPECT_EQ(CurrentRnd, 1);
  EXPECT_NE(OriginSeed, seed);
  // The old run's autosave goes with the restart, unlike !gototitle, which leaves it there to be
  // continued.
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<GlorpLauncher>(); }, 300)) << "the board is built again";
  EXPECT_EQ(d.submit("!restartroom"), "Success!\nRestarted room." + kTail);

  // In any room.
  h.reset();
  auto t = title();
  const Id titleController = lvl()->id();
  ConsoleDriver dt(*t);
  EXPECT_EQ(dt.submit("!rr"), "Success!\nRestarted room." + kTail);
  t->step(30);
  EXPECT_EQ(t->room(), "Roo_TitleMenu");
  EXPECT_NE(lvl()->id(), titleController);
  EXPECT_EQ(t->count("TitleBG"), 1);
}

// ---- ending the program ----

struct ExitCall {
  // One request to end the program, as the routine received it.
  int status;
  std::string report;
  bool storeWritten;  // the pending change was on disk when the program was asked to end
};

// Stands in for the process exit and only notes each request, so the test goes on afterwards. The
// routine keeps this object's address and a reference to the harness: declare it after the harness
// so that it is destroyed first, and do not copy or move it. The destructor removes the routine
// again.
class RecordedExit {
 public:
  explicit RecordedExit(Harness& h) {
    setProgramExit([this, &h](int status, std::string_view report) {
      const std::optional<PrefsMap> disk = storeOnDisk(h);
      // The disk is read inside the call, at the moment a real exit would end the process. Reading
      // it after submit would also accept a store written too late.
      calls.push_back({status, std::string(report), disk && !disk->contains(kAutoSaveKey)});
    });
  }
  ~RecordedExit() { setProgramExit(nullptr); }
  std::vector<ExitCall> calls;
};

TEST(ProgramCommands, KillAndCrashWriteThePendingStoreAndThenEndTheProgram) {
  struct Case {
    const char* line;
    int status;
    bool report;
  };
  const Case cases[] = {{"!killgame", 0, false}, {"!kill", 0, false}, {"!crashgame", 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    auto h = run();
    ASSERT_TRUE(h->stepUntil([] { return FileExists(kAutoSaveKey); }, 300));
    h->step(8);
    ASSERT_TRUE(storeOnDisk(*h)->contains(kAutoSaveKey));
    RecordedExit exits(*h);
    ConsoleDriver d(*h);
    d.submit("!killautosave");  // a change the store writes a few frames on
    // The deletion must still be pending here. Had it already been written, storeWritten would be
    // true without the exit command doing any work.
    ASSERT_TRUE(playerprefs_changes());
    const std::string before = d.state().prompt;
    EXPECT_EQ(d.submit(c.line), before) << "no reply";
    ASSERT_EQ(exits.calls.size(), 1u);
    EXPECT_EQ(exits.calls[0].status, c.status);
    EXPECT_TRUE(exits.calls[0].storeWritten);
    if (c.report)
      EXPECT_NE(exits.calls[0].report.find("developer console"), std::string::npos) << exits.calls[0].report;
    else
      EXPECT_EQ(exits.calls[0].report, "");
    EXPECT_FALSE(h->world().endRequested()) << "the installed routine alone ends the program";
  }
}

// The game binary's routine really leaves the process, with the status and the report.
TEST(ProgramCommands, TheGamesOwnExitLeavesTheProcessWithTheStatus) {
  // Runs each death test by starting the test program again for the child, which is more
  // dependable than a bare fork when other threads may be running.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // Builds the game inside the child process. If the command returns, abort ends the child by a
  // signal instead of an exit status, so EXPECT_EXIT fails for either expected code.
  auto typed = [](const char* line) {
    auto h = title();
    setProgramExit(leaveProcessNow);
    ConsoleDriver d(*h);
    d.submit(line);
    std::fprintf(stderr, "still running\n");
    std::abort();
  };
  EXPECT_EXIT(typed("!kill"), ::testing::ExitedWithCode(0), "");
  EXPECT_EXIT(typed("!crashgame"), ::testing::ExitedWithCode(1), "glorp: stopped on request from the developer console");
}

// With no routine installed (a tool, a test) the world is only asked to end after its frame.
TEST(ProgramCommands, WithoutAnExitRoutineTheWorldIsAskedToEnd) {
  auto h = title();
  ConsoleDriver d(*h);
  ASSERT_FALSE(h->world().endRequested());
  d.submit("!crashgame");
  EXPECT_TRUE(h->world().endRequested());
}

// ---- debug flags ----

TEST(ProgramCommands, GodModeAndTheOverlayFlip) {
  auto h = run();
  ConsoleDriver d(*h);
  ASSERT_EQ(debug().GodMode, 0);
  EXPECT_EQ(d.submit("!godmode"), "Success!\nYou have enabled godmode." + kTail);
  EXPECT_EQ(debug().GodMode, 1);
  EXPECT_EQ(d.submit("!godmode"), "Success!\nYou have disabled godmode." + kTail);
  EXPECT_EQ(debug().GodMode, 0);

  for (const char* line : {"!debug", "!d"}) {
    SCOPED_TRACE(line);
    const std::string before = d.state().prompt;
    // The expected value comes from the state before each line, so the two spellings are tested
    // one after the other: the first turns the overlay on and the second turns it off.
    const double was = debug().DebugMode;
    EXPECT_EQ(d.submit(line), before) << "no reply";
    EXPECT_EQ(debug().DebugMode, was == 0 ? 1 : 0);
  }
  h.reset();
  auto t = title();
  ConsoleDriver dt(*t);
  // The new game must begin with the overlay off, so that the single command below can be seen to
  // turn it on.
  ASSERT_EQ(debug().DebugMode, 0);
  dt.submit("!d");
  EXPECT_EQ(debug().DebugMode, 1) << "in any room";
  EXPECT_EQ(debug().GodMode, 0);
}

// ---- store service and achievements ----

TEST(ProgramCommands, TheStoreServicesAnswerAsTheLocalLayerHasThem) {
  struct Case {
    bool initialised;
    std::string persona;
    const char* initReply;
  };
  // Both rows carry the same persona. The second shows that the name is held back, and an empty
  // text returned, while the service is not initialised.
  const Case cases[] = {{true, "Ada", "Steam is initialized."}, {false, "Ada", "Steam not initialized."}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.initReply);
    ServiceScript s;
    s.storeInitialised = c.initialised;
    s.storePersona = c.persona;
    auto h = title(s);
    ConsoleDriver d(*h);
    EXPECT_EQ(d.submit("!steaminitialized"), c.initReply);
    EXPECT_EQ(d.submit("!steamgetpersona"), c.initialised ? c.persona : "");
  }
}

TEST(ProgramCommands, SteamGetAchievementPassesOnOnlyTheGamesOwnNames) {
  struct Case {
    const char* name;
    bool known;
  };
  // Names must match exactly, so the lower-case spelling of a real one is refused. The empty
  // answer is refused too and is quoted as an empty name in the reply.
  const Case cases[] = {
      {"UNLOCKED_ALL_GLORPSKINS", true},
      {"NOT_AN_ACHIEVEMENT", false},
      {"unlocked_all_glorpskins", false},
      {"", false},
  };
  auto h = run();
  StoreOverlay& store = h->world().services().store();
  GamesService& games = h->world().services().games();
  ConsoleDriver d(*h);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The loop shares one run, so achievements from earlier rows stay in both lists. Each row is
    // measured against its own starting sizes: a known name adds exactly one to each service, an
    // unknown name adds none.
    const std::size_t storeBefore = store.achievements().size(), gamesBefore = games.unlockedAchievements().size();
    EXPECT_EQ(d.submit("!steamgetachievement"), "Type in the name of the achievement and press submit." + kTail);
    EXPECT_EQ(d.state().parent, "!steamgetachievement");
    const std::string reply = d.submit(c.name);
    EXPECT_EQ(d.state().inputState, 0);
    if (c.known) {
      EXPECT_EQ(reply, "Unlocked achievement: \"" + std::string(c.name) + "\"" + kTail);
      ASSERT_EQ(store.achievements().size(), storeBefore + 1);
      EXPECT_EQ(store.achievements().back(), c.name);
      EXPECT_EQ(games.unlockedAchievements().size(), gamesBefore + 1);
    } else {
      EXPECT_EQ(reply, "Error: No achievement is named \"" + std::string(c.name) + "\"." + kTail);
      EXPECT_EQ(store.achievements().size(), storeBefore) << "reaches no service";
      EXPECT_EQ(games.unlockedAchievements().size(), gamesBefore);
    }
  }
}

}  // namespace
}  // namespace glorp::test
