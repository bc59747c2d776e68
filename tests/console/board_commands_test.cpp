// The console's commands for venues, events, the board, the ball, rounds and goals, typed
// into a real run: each reply as the console shows it and what the command changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/ball.h"
#include "board/layout.h"
#include "board/peg.h"
#include "console/console_call.h"
#include "console/console_driver.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "items/event_log.h"
#include "modes/board_run.h"
#include "modes/trials_run.h"
#include "perks/event_mgmt.h"
#include "perks/events.h"
#include "perks/gift_screen.h"
#include "platform/world.h"
#include "shell/front_fixture.h"
#include "shop/black_market.h"
#include "shop/claw_machine.h"
#include "support/bare_board.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

// Builds an expected reply: the message, a line break, then the console's standing tail. Two
// success replies, for the glorp size and for the googol score, are not built this way and are
// spelled out where they are tested.
std::string withTail(const std::string& s) { return s + "\n" + std::string(kConsoleTail); }

const std::string kNotNumber = withTail("Error: Must be a numerical value.");
// The in-game refusal shared by several commands. !g and !ggs word theirs differently and !pgtt
// speaks of a trial, so the title-screen table spells those three out.
const std::string kInGame = withTail("Error: You must be in-game for this command to work.");
const std::string kInRange = withTail("Error: Must be within range.");

// A fresh run on the main board from a fixed seed, so the pegs are the same each time. It need not
// be ready for a shot yet: tests that depend on that step on until readyToShoot.
std::unique_ptr<Harness> mainRun(std::uint64_t seed = 7) {
  return landedRun({.room = "Roo_Main", .seed = seed, .draw = false, .bootFirst = true});
}

// Pegs that are still entities but already marked PegDead are left out. The pointers are only good
// until a command or a frame changes the board, so a test that looks again later keeps ids or
// positions instead.
std::vector<ParPeg*> standingPegs() {
  std::vector<ParPeg*> out;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (e->alive() && !static_cast<ParPeg*>(e)->PegDead) out.push_back(static_cast<ParPeg*>(e));
  return out;
}

// Finds a standing peg by exact position, which works because callers pass coordinates copied from
// a peg. Going by place means it does not matter whether a command changed the peg or put another
// in its spot. Gives nullptr when nothing stands there.
ParPeg* pegAt(double x, double y) {
  for (ParPeg* p : standingPegs())
    if (p->x == x && p->y == y) return p;
  return nullptr;
}

// Counts an event under either of two log kinds, so the result does not depend on which one an
// entry was filed as. The caller has to start the log, and clear it when earlier entries must not
// count.
int countEvents(std::string_view name) {
  int n = 0;
  for (const EventLogEntry& e : EventLog::get().entries())
    if ((e.kind == EventLogEntry::Kind::Event || e.kind == EventLogEntry::Kind::Unheard) && e.name == name) ++n;
  return n;
}

// ---- the table ----

TEST(BoardCommands, EachAliasRunsItsCommand) {
  const std::pair<const char*, const char*> pairs[] = {
      {"!s", "!giveshop"},          {"!bm", "!giveblackmarket"},  {"!claw", "!giveclawmachine"},
      {"!l", "!giveloot"},          {"!tb", "!triggerbossevent"}, {"!ts", "!triggerspecialevent"},
      {"!dub", "!doublepeg"},       {"!halve", "!halvepeg"},      {"!g", "!glorp"},
      {"!pg", "!passgoal"},         {"!pgi", "!passgoalinsta"},   {"!ggs", "!givegoogolscore"},
      {"!pgtt", "!passglorptrialtier"},
  };
  for (auto [alias, label] : pairs) {
    const ConsoleCommand* a = findConsoleCommand(alias);
    ASSERT_NE(a, nullptr) << alias;
    // The same pointer, not just an equal label: alias and label must lead to one and the same
    // command entry.
    EXPECT_EQ(a, findConsoleCommand(label)) << alias;
    EXPECT_EQ(a->label, label);
  }
  for (const char* label : {"!popall", "!refreshgrid", "!glorpsize", "!gravity", "!setround", "!setroundgoal"})
    EXPECT_NE(findConsoleCommand(label), nullptr) << label;
  // An alias asking for an argument waits under the full label.
  auto h = mainRun();
  ConsoleDriver d(*h);
  d.submit("!tb");
  EXPECT_EQ(d.state().parent, "!triggerbossevent");
  // inputState 1 means the next submitted line is taken as the answer to the command in parent. It
  // is back at 0 once that answer has been accepted or refused.
  EXPECT_EQ(d.state().inputState, 1);
}

// ---- refusals away from the board ----

TEST(BoardCommands, OnTheTitleTheBoardCommandsRefuseAndChangeNothing) {
  Harness h({.room = "", .draw = false});
  stepToTitle(h);
  // Values the refused commands could have changed, compared again at the end of the test.
  const double gravity = Gravity, goal = Goal, round = CurrentRnd;
  struct Case {
    const char* line;
    std::string reply;
  };
  const Case cases[] = {
      {"!s", kInGame},
      {"!giveblackmarket", kInGame},
      {"!claw", kInGame},
      {"!giveloot", kInGame},
      {"!tb", kInGame},
      {"!triggerspecialevent", kInGame},
      {"!popall", kInGame},
      {"!dub", kInGame},
      {"!halvepeg", kInGame},
      {"!refreshgrid", kInGame},
      {"!g", withTail("Error: You must be in game for this command to work.")},
      {"!glorpsize", kInGame},
      {"!gravity", kInGame},
      {"!pg", kInGame},
      {"!passgoalinsta", kInGame},
      {"!ggs", withTail("Error: Must be in-game for this command to work.")},
      {"!setround", kInGame},
      {"!setroundgoal", kInGame},
      {"!pgtt", withTail("Error: There is no trial running.")},
  };
  ConsoleDriver d(h);
  for (const Case& c : cases) {
    EXPECT_EQ(d.submit(c.line), c.reply) << c.line;
    // Commands that take an argument must refuse before asking for it. If one left its question
    // open, the next line of the table would be read as the answer and every later reply would be
    // off.
    EXPECT_EQ(d.state().inputState, 0) << c.line;
    EXPECT_TRUE(d.state().parent.empty()) << c.line;
  }
  // A few frames pass first, so that anything a command had only scheduled would have shown up
  // before the checks that nothing exists.
  h.step(3);
  EXPECT_EQ(h.room(), "Roo_TitleMenu");
  EXPECT_FALSE(rt().exists<EventMGMT>());
  EXPECT_FALSE(rt().exists<ParGlorp>());
  EXPECT_FALSE(rt().exists<GiftMGMT>());
  EXPECT_FALSE(rt().exists<BlackMarketMGMT>());
  EXPECT_FALSE(rt().exists<ClawMachineMGMT>());
  EXPECT_EQ(Gravity, gravity);
  EXPECT_EQ(Goal, goal);
  EXPECT_EQ(CurrentRnd, round);
}

TEST(BoardCommands, AnArgumentTypedAfterTheBoardIsLeftIsRefused) {
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  const double round = CurrentRnd;
  // Opens a question on purpose. The "!setround" that follows is read as the glorp count, fails as
  // a number and closes the question, so it has to be typed again before it runs as a command.
  d.submit("!g");
  EXPECT_EQ(d.submit("!setround"), kNotNumber) << "a pending question takes any line as its answer";
  EXPECT_EQ(d.state().inputState, 0);
  d.submit("!setround");
  rt().gotoRoom("Roo_TitleMenu");
  ASSERT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 30));
  // The board is checked again when the answer arrives, not only when the question is asked: 5 is
  // a valid round, yet it is refused because the room has changed in between.
  EXPECT_EQ(d.submit("5"), kInGame);
  EXPECT_EQ(CurrentRnd, round);
  EXPECT_EQ(d.state().inputState, 0);
}

// ---- venues ----

TEST(BoardCommands, EachVenueOpensOnTheBoardWithoutAReply) {
  struct Case {
    const char* line;
    bool (*open)();
  };
  // The shop is recognised by a flag on the item manager, the other three venues by their manager
  // existing. The lambdas capture nothing, which is what lets them convert to plain function
  // pointers.
  const Case cases[] = {
      {"!s", [] { return rt().first<ItemMGMTRecord>()->InItemSeq == 1; }},
      {"!giveblackmarket", [] { return rt().exists<BlackMarketMGMT>(); }},
      {"!claw", [] { return rt().exists<ClawMachineMGMT>(); }},
      {"!giveloot", [] { return rt().exists<GiftMGMT>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    // A new run for each venue, so none is opened on top of another and the check that it starts
    // closed means something.
    auto h = mainRun();
    ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
    ConsoleDriver d(*h);
    EXPECT_FALSE(c.open());
    EXPECT_EQ(d.submit(c.line), consoleGreeting()) << "no reply: the prompt stands";
    h->step(2);
    EXPECT_TRUE(c.open());
  }
}

// ---- events ----

TEST(BoardCommands, EventCommandsAskThenMakeTheManagerForAnyNumber) {
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  const auto banner = [] { return rt().first<EventPrompt>(); };

  EXPECT_EQ(d.submit("!ts"),
            withTail("Type in the special-event id of the event you wish to trigger.\nType -1 for a random event."));
  EXPECT_EQ(d.submit("two"), kNotNumber);
  EXPECT_FALSE(rt().exists<EventMGMT>());

  // A fraction names no event: the manager is made and runs none, the answer is the same.
  d.submit("!triggerspecialevent");
  EXPECT_EQ(d.submit("2.5"), withTail("Success!\nTriggered special-event ID - 2.5."));
  h->step(3);
  EXPECT_EQ(banner(), nullptr);
  // The manager leaves by itself when it has no event to run. Waiting for that keeps a later
  // lookup of the first EventMGMT from finding this one.
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<EventMGMT>(); }, 30));

  d.submit("!ts");
  // A whole number can name no event as well: 13 gets the success reply, but no banner appears and
  // the manager goes away, just as with 2.5.
  EXPECT_EQ(d.submit("13"), withTail("Success!\nTriggered special-event ID - 13."));
  h->step(3);
  EXPECT_EQ(banner(), nullptr);
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<EventMGMT>(); }, 30));

  EXPECT_EQ(d.submit("!tb"),
            withTail("Type in the boss-event id of the event you wish to trigger.\nType -1 for a random event."));
  EXPECT_EQ(d.submit("3"), withTail("Success!\nTriggered boss-event ID - 3."));
  const EventMGMT* ev = rt().first<EventMGMT>();
  ASSERT_NE(ev, nullptr);
  // Tells the boss manager apart from a special-event one, since both commands make the same
  // class.
  EXPECT_EQ(ev->MysteryOrBoss, 1);
  EXPECT_EQ(ev->SpecifyId, 3);
  EXPECT_EQ(ev->PickedEvent, 3) << "picked a frame after the command";
  h->step(2);
  ASSERT_NE(banner(), nullptr);
  EXPECT_EQ(banner()->EvRoundType, 3);
  EXPECT_EQ(lvl()->RecentBEv, 3);
}

// ---- board and ball ----

TEST(BoardCommands, PopAllPopsEveryPegOfAShotInPlayAndNeedsPegs) {
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  h->aimAndLaunch(960, 700);
  ASSERT_EQ(GameMode, 1);
  const double popsBefore = lvl()->CounterPegsPop;
  double unhit = 0;  // a peg hit already queues the next hit instead of counting it
  // Counts only pegs not yet hit. With 30 standing and 2 of them already Fired, the counter is
  // expected to rise by at least 28.
  for (const ParPeg* p : standingPegs()) unhit += p->Fired ? 0 : 1;
  ASSERT_GT(unhit, 0);
  EXPECT_EQ(d.submit("!popall"), withTail("Success: Popped all pegs."));
  // A lower bound rather than an exact count, because the launched ball may be popping pegs of its
  // own at the same time.
  EXPECT_GE(lvl()->CounterPegsPop, popsBefore + unhit) << "every standing peg took a pop";

  for (Entity* e : rt().all(ParPeg::classInfo())) e->destroy();
  EXPECT_EQ(d.submit("!popall"), withTail("Error: There are no pegs."));
  // Cleared again before each command, so that pegs laid since the last clearing cannot turn the
  // expected error into a success.
  for (Entity* e : rt().all(ParPeg::classInfo())) e->destroy();
  EXPECT_EQ(d.submit("!dub"), withTail("Error: No pegs exist."));
  for (Entity* e : rt().all(ParPeg::classInfo())) e->destroy();
  EXPECT_EQ(d.submit("!halvepeg"), withTail("Error: No pegs exist."));
}

TEST(BoardCommands, DoubleAndHalveChangeThePegNearestTheCursorAndRefreshBringsTheBoardBack) {
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  std::vector<ParPeg*> pegs = standingPegs();
  ASSERT_GE(pegs.size(), 2u);
  const ParPeg* target = pegs[pegs.size() / 2];
  // Copied out before any command runs: the target pointer is not used afterwards, and the peg is
  // looked up again by its position.
  const double x = target->x, y = target->y, value = target->PegNum;
  // The other pegs are remembered by id, because looking up an id can report that a peg is gone,
  // while reading through a stale pointer would be undefined behaviour.
  std::vector<std::pair<Id, double>> others;
  for (const ParPeg* p : pegs)
    if (p != target) others.emplace_back(p->id(), p->PegNum);

  // Just beside the peg: the nearest one is meant, not one under the pointer.
  h->mouse(x + 6, y + 4);
  h->step();
  EXPECT_EQ(d.submit("!doublepeg"), withTail("Success!\nDoubled the peg nearest to the cursor!"));
  ASSERT_NE(pegAt(x, y), nullptr);
  EXPECT_EQ(pegAt(x, y)->PegNum, value * 2);
  // One doubling and two halvings leave half the starting value, but never less than 1. A peg of 4
  // goes 8, 4, 2; a peg of 1 goes 2, 1 and then stays at 1.
  EXPECT_EQ(d.submit("!halve"), withTail("Success!\nHalved the peg nearest to the cursor!"));
  EXPECT_EQ(d.submit("!halve"), withTail("Success!\nHalved the peg nearest to the cursor!"));
  ASSERT_NE(pegAt(x, y), nullptr);
  EXPECT_EQ(pegAt(x, y)->PegNum, std::max(1.0, value / 2));
  for (auto [id, v] : others) {
    const ParPeg* p = rt().find<ParPeg>(id);
    ASSERT_NE(p, nullptr) << "the other pegs stand as they were";
    EXPECT_EQ(p->PegNum, v);
  }

  // The changes were for the shot only; the board's model still holds the old value.
  EXPECT_EQ(d.state().prompt, withTail("Success!\nHalved the peg nearest to the cursor!"));
  d.submit("!refreshgrid");
  EXPECT_EQ(d.state().prompt, withTail("Success!\nHalved the peg nearest to the cursor!")) << "no reply";
  // The board comes back over some frames, so the peg is looked up anew on each one. The null
  // check has to come first, since the spot may be empty meanwhile.
  ASSERT_TRUE(h->stepUntil([&] { return pegAt(x, y) && pegAt(x, y)->PegNum == value; }, 120));
}

TEST(BoardCommands, GlorpSpawnsConsoleBallsByTheRoundedCount) {
  struct Case {
    const char* count;
    std::string reply;
    int balls;
  };
  // The count is rounded first and checked against 1 to 16 afterwards: 16.5 becomes 16 and passes,
  // 16.6 becomes 17 and is refused, 0.5 becomes 0 and is refused. Exponent notation is not read as
  // a number, although 1e1 would be in range.
  const Case cases[] = {
      {"1", withTail("Success!\nSpawned1 Glorp!"), 1},
      {"2.4", withTail("Success!\nSpawned2 Glorps!"), 2},
      {"2.5", withTail("Success!\nSpawned2 Glorps!"), 2},  // halves go to the even count
      {"3.5", withTail("Success!\nSpawned4 Glorps!"), 4},
      {"16.5", withTail("Success!\nSpawned16 Glorps!"), 16},
      {"0.4", kInRange, 0},
      {"0.5", kInRange, 0},
      {"16.6", kInRange, 0},
      {"-3", kInRange, 0},
      {"1e1", kNotNumber, 0},
      {"lots", kNotNumber, 0},
  };
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  EventLog::get().clear();
  EventLog::get().start();
  const double lives = Lives, shots = lvl()->ShotsTaken;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.count);
    // Balls and log entries of the previous case are removed, so both counts below belong to this
    // case alone.
    for (Entity* e : rt().all(ParGlorp::classInfo())) e->destroy();
    EventLog::get().clear();
    EXPECT_EQ(d.submit("!g"), withTail("Type in how many glorps you want to spawn. (between 1 and 16)."));
    EXPECT_EQ(d.state().parent, "!glorp");
    EXPECT_EQ(d.submit(c.count), c.reply);
    const std::vector<Entity*> balls = rt().all(ParGlorp::classInfo());
    EXPECT_EQ(static_cast<int>(balls.size()), c.balls);
    // Each ball raises its own launch event, and a refused count raises none.
    EXPECT_EQ(countEvents("GlorpLaunchPerk"), c.balls);
    for (const Entity* b : balls) {
      EXPECT_EQ(b->xstart, 952);
      EXPECT_EQ(b->ystart, 346);
      EXPECT_EQ(b->xprevious, 952) << "one frame's move since";
      EXPECT_GT(b->vspeed(), 0) << "sent downward";
    }
    EXPECT_EQ(GameMode, 0) << "no ball counts as in play";
  }
  EventLog::get().stop();
  // Checked after all the cases together: console balls cost no life and are not counted as shots.
  EXPECT_EQ(Lives, lives);
  EXPECT_EQ(lvl()->ShotsTaken, shots);
}

TEST(BoardCommands, SizeAndGravityReachTheBallsMadeAfterThem) {
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  const std::string sizeAsk = withTail("Type in the size you want to set for glorp (between 0.1 and 10) (1 is default).");
  const std::string gravityAsk = withTail("Type in the value you wish to set gravity as (0.1 - 20) (1.75 is default).");
  struct Case {
    const char* command;
    std::string ask;
    const char* value;
    std::string reply;
  };
  const std::string sizeRange = withTail("Error: Must be between 0.1 and 10.");
  // Values just outside each limit, plus text that is no number. A leading minus is parsed and
  // then fails the range, while a leading plus is already refused as not numeric.
  const Case refusals[] = {
      {"!glorpsize", sizeAsk, "0.09", sizeRange}, {"!glorpsize", sizeAsk, "10.01", sizeRange},
      {"!glorpsize", sizeAsk, "-1", sizeRange},   {"!glorpsize", sizeAsk, "big", kNotNumber},
      {"!gravity", gravityAsk, "0.09", kInRange}, {"!gravity", gravityAsk, "20.5", kInRange},
      {"!gravity", gravityAsk, "0", kInRange},    {"!gravity", gravityAsk, "+3", kNotNumber},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(std::string(c.command) + " " + c.value);
    EXPECT_EQ(d.submit(c.command), c.ask);
    EXPECT_EQ(d.submit(c.value), c.reply);
    EXPECT_EQ(lvl()->GlorpScale, 1);
    EXPECT_EQ(Gravity, 1.75);
  }

  d.submit("!g");
  d.submit("1");
  // The id of a ball made under the default size and gravity, used below to tell it from the ball
  // made after the changes.
  const Id before = rt().first<ParGlorp>()->id();
  d.submit("!glorpsize");
  EXPECT_EQ(d.submit("2.5"), "Success!\nGlorp's size was set!") << "this reply has no tail";
  d.submit("!gravity");
  EXPECT_EQ(d.submit("3"), withTail("Success!\nSet gravity to 3"));
  d.submit("!gravity");
  // Gravity is set twice and the last value counts, so the later ball must fall with 0.1 and not
  // 3. The lower limit itself is accepted.
  EXPECT_EQ(d.submit("0.1"), withTail("Success!\nSet gravity to 0.1"));
  EXPECT_EQ(Gravity, 0.1);
  d.submit("!glorpsize");
  EXPECT_EQ(d.submit("0.1"), "Success!\nGlorp's size was set!") << "the smallest size is taken";
  EXPECT_EQ(lvl()->GlorpScale, 0.1);
  d.submit("!glorpsize");
  // The upper limit is accepted too. This is the size in force when the second ball is made.
  d.submit("10");
  EXPECT_EQ(lvl()->GlorpScale, 10);
  d.submit("!g");
  d.submit("1");
  const ParGlorp* old = rt().find<ParGlorp>(before);
  ASSERT_NE(old, nullptr);
  EXPECT_EQ(old->GlorpScale, 1) << "a ball in play keeps its size";
  EXPECT_EQ(old->gravity, 1.75);
  for (Entity* e : rt().all(ParGlorp::classInfo())) {
    // The older ball is still on the board and keeps its old values, so it is skipped here.
    if (e->id() == before) continue;
    EXPECT_EQ(static_cast<ParGlorp*>(e)->GlorpScale, 10);
    EXPECT_EQ(e->gravity, 0.1);
  }
}

// ---- the goal ----

TEST(BoardCommands, PassGoalScoresTheGoalWithoutALifeAndTheRoundIsWon) {
  for (const char* line : {"!pg", "!passgoalinsta"}) {
    SCOPED_TRACE(line);
    const bool insta = std::string(line) == "!passgoalinsta";
    auto h = mainRun();
    ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
    ConsoleDriver d(*h);
    const double lives = Lives, shots = lvl()->ShotsTaken, goal = Goal, round = CurrentRnd;
    ASSERT_GT(goal, 0);
    EXPECT_EQ(d.submit(line), withTail("Success!\nPassed level goal."));
    EXPECT_EQ(GameMode, 1);
    EXPECT_EQ(lvl()->PotentialNum, goal) << "exactly the goal";
    // The difference between the two commands: !pg leaves a ball on the board while the goal is
    // scored, !passgoalinsta scores it with no ball at all.
    EXPECT_EQ(rt().exists<ParGlorp>(), !insta);
    EXPECT_EQ(Lives, lives);
    EXPECT_EQ(lvl()->ShotsTaken, shots);
    // Only the score is set by the command. The round moves on when the shot has ended in the
    // usual way, which takes many frames.
    ASSERT_TRUE(h->stepUntil([&] { return CurrentRnd == round + 1; }, 1500)) << "the shot settles and wins the round";
    EXPECT_EQ(Lives, lives);
  }
}

TEST(BoardCommands, GoogolScoreNeedsABallAndCountsOnlyInPlay) {
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  const std::string done = "Success! Gave yourself googol points. \nPress TAB to disable console.";
  EXPECT_EQ(d.submit("!ggs"), withTail("Error: Round must be active."));
  d.submit("!g");
  d.submit("1");
  // Any ball is enough for the success reply, even a console ball while GameMode is still 0. The
  // points are only added during a shot, so the score stays at 0.
  EXPECT_EQ(d.submit("!givegoogolscore"), done);
  EXPECT_EQ(lvl()->PotentialNum, 0) << "a console ball is not a shot in play";
  // The console ball is removed, so that the next ball on the board is that of a real shot.
  for (Entity* e : rt().all(ParGlorp::classInfo())) e->destroy();
  h->stepUntil(readyToShoot, 300);
  h->aimAndLaunch(960, 700);
  ASSERT_EQ(GameMode, 1);
  const double before = lvl()->PotentialNum;
  EXPECT_EQ(d.submit("!ggs"), done);
  // Doubles near 1e108 are spaced far wider than any ordinary score, so adding one leaves the sum
  // at 1e108. In effect this checks that the score has reached that size.
  EXPECT_GE(lvl()->PotentialNum, before + 1e108);
}

// ---- rounds and goals ----

TEST(BoardCommands, SetRoundTakesWholeRoundsOneToEightyAndNothingPastTheWin) {
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  const std::string ask = withTail("Type in the round number you wish to go to (between 0 and 80).");
  const std::string range = withTail("Error: Round not within range.");
  const double lives = Lives, money = Money, zone = Zone;
  struct Case {
    const char* value;
    std::string reply;
    double round;  // afterwards
  };
  // A fraction is refused here and not rounded as it is for !g, so 2.5 does not become round 2. An
  // empty line counts as an answer as well and fails as a number.
  const Case refusals[] = {
      {"0", range, 1}, {"81", range, 1}, {"-1", range, 1}, {"2.5", range, 1},
      {"80.5", range, 1}, {"1000000", range, 1}, {"five", kNotNumber, 1}, {"", kNotNumber, 1},
  };
  for (const Case& c : refusals) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(d.submit("!setround"), ask);
    EXPECT_EQ(d.submit(c.value), c.reply);
    EXPECT_EQ(CurrentRnd, c.round);
    EXPECT_EQ(lvl()->ShopsHit, 0);
  }

  d.submit("!setround");
  EXPECT_EQ(d.submit("12"), withTail("Success!\nYou moved to round 12."));
  EXPECT_EQ(CurrentRnd, 12);
  // The two values checked in this test match the round divided by 5 and rounded down: 12 gives 2,
  // 80 gives 16.
  EXPECT_EQ(lvl()->ShopsHit, 2);
  h->step();
  // Goals are indexed by round number, so the list needs more than 12 entries before entry 12 may
  // be read.
  ASSERT_GT(lvl()->RoundGoal.size(), 12u);
  EXPECT_GT(lvl()->RoundGoal[12], 0) << "the goal calculator computed the round's goal";
  EXPECT_EQ(Goal, lvl()->RoundGoal[12]);

  // From round 78 on, a move makes room past the win: the run's last round grows by the rounds
  // past 77, and the three goals after the round wait to be worked out.
  struct Late {
    int round;
    double growth;
    std::size_t goals;  // the goal list's length afterwards
  };
  // The list ends up round + 4 long: for 78 that is 82 entries, with 79 to 81 waiting at -1. The
  // growths add up, since each is measured from the limit the previous move left: 0, then 1, then
  // 2 more.
  const Late late[] = {{77, 0, 81}, {78, 1, 82}, {79, 2, 83}};
  for (const Late& c : late) {
    const std::string value = std::to_string(c.round);
    SCOPED_TRACE(value);
    const double before = lvl()->RoundLimit;
    d.submit("!setround");
    EXPECT_EQ(d.submit(value), withTail("Success!\nYou moved to round " + value + "."));
    EXPECT_EQ(lvl()->RoundLimit, before + c.growth);
    ASSERT_EQ(lvl()->RoundGoal.size(), c.goals);
    for (std::size_t n = static_cast<std::size_t>(c.round) + 1; n < c.goals; ++n)
      EXPECT_EQ(lvl()->RoundGoal[n], -1) << n;
    EXPECT_EQ(Goal, lvl()->RoundGoal[static_cast<std::size_t>(c.round)]);
    // Rules out the -1 that marks a goal not yet worked out, which the comparison with the list
    // alone would let through.
    EXPECT_GT(Goal, 0);
  }

  const double limit = lvl()->RoundLimit;
  d.submit("!setround");
  EXPECT_EQ(d.submit("80"), withTail("Success!\nYou moved to round 80."));
  // Round 80 is 3 past 77, so the limit grows by 3 on top of the moves before it.
  EXPECT_EQ(lvl()->RoundLimit, limit + 3);
  EXPECT_EQ(lvl()->ShopsHit, 16);
  for (std::size_t r = 81; r <= 83; ++r) {
    ASSERT_GT(lvl()->RoundGoal.size(), r);
    EXPECT_EQ(lvl()->RoundGoal[r], -1) << r;
  }
  EXPECT_EQ(Goal, lvl()->RoundGoal[80]);
  EXPECT_GT(Goal, 0);
  EXPECT_EQ(Lives, lives);
  EXPECT_EQ(Money, money);
  EXPECT_EQ(Zone, zone);

  // Past the win round (endless play) the command does nothing and says nothing.
  CurrentRnd = 81;
  EXPECT_EQ(d.submit("!setround"), ask);
  EXPECT_EQ(d.submit("5"), ask) << "the question stands";
  // The question's text still shows, but it no longer waits for an answer, so the command has to
  // be typed again before the next try.
  EXPECT_EQ(d.state().inputState, 0);
  EXPECT_EQ(CurrentRnd, 81);
  EXPECT_EQ(d.submit("!setround"), ask);
  // 0 brought a range error earlier. Here it is met with silence too, so the check for the win
  // round comes before the range check.
  EXPECT_EQ(d.submit("0"), ask);
}

TEST(BoardCommands, SetRoundGoalSetsTheGoalOfThisRoundAndRefusesNoneAbove) {
  auto h = mainRun();
  ASSERT_TRUE(h->stepUntil(readyToShoot, 300));
  ConsoleDriver d(*h);
  const std::string ask = withTail("Type in value you wish to set as the current round goal.");
  const std::string refused = withTail("Error: Round goal must be above 0.");
  const double goal = Goal;
  // The goal list is indexed by round number, and the new goal must land in this round's entry as
  // well as in Goal.
  const std::size_t r = static_cast<std::size_t>(CurrentRnd);
  for (const char* v : {"0", "-5", "-0.5"}) {
    EXPECT_EQ(d.submit("!setroundgoal"), ask);
    EXPECT_EQ(d.submit(v), refused) << v;
  }
  d.submit("!setroundgoal");
  // Digit grouping is not understood: the comma makes the whole answer not a number, rather than
  // being read as 1 or 1000.
  EXPECT_EQ(d.submit("1,000"), kNotNumber);
  EXPECT_EQ(Goal, goal);

  d.submit("!setroundgoal");
  EXPECT_EQ(d.submit("500"), withTail("Success!\nYou set the current round goal to500."));
  EXPECT_EQ(Goal, 500);
  ASSERT_GT(lvl()->RoundGoal.size(), r);
  EXPECT_EQ(lvl()->RoundGoal[r], 500);
  d.submit("!setroundgoal");
  // Any value above 0 will do, fractions included, unlike the round number in !setround.
  EXPECT_EQ(d.submit("0.5"), withTail("Success!\nYou set the current round goal to0.5."));
  EXPECT_EQ(Goal, 0.5);
}

// ---- trials ----

TEST(BoardCommands, PassTrialTierStrikesTheNextTierUntilNoneIsLeft) {
  Harness h({.room = "", .seed = 11});
  ASSERT_TRUE(bootPastSplash(h));
  LvlMGMT& l = *lvl();
  // The trial is described on the level manager before the board is entered.
  l.GameType = 0;
  l.ChallengeMode = 10;
  l.StoreGlorpTrialsId = 0;
  l.StoreGlorpTrialDesc = {"One", "Two", "Three", "Four", "Five"};
  ASSERT_TRUE(enterBareBoard(h));
  lvl()->UseInitDoor = false;
  // With the opening door turned off, the run is started by this timer, which fires on the next
  // frame.
  lvl()->setTimer(LvlMGMT::kRunStart, 1);
  ASSERT_TRUE(h.stepUntil(readyToShoot, 600));
  // Without a trials manager the command would only answer that no trial is running.
  ASSERT_NE(trialsMgmt(), nullptr);

  ConsoleDriver d(h);
  EXPECT_EQ(d.submit("!pgtt"), consoleGreeting()) << "no reply";
  // Tiers count from 1 and their statuses from 0. After the first pass, tier 1 is struck at index
  // 0, tier 2 at index 1 is still open, and the current tier is 2.
  EXPECT_EQ(trialsMgmt()->GX_TStatus[0], 1);
  EXPECT_EQ(trialsMgmt()->GX_TStatus[1], 0);
  EXPECT_EQ(trialsMgmt()->GX_CurrentTier, 2);
  for (int tier = 2; tier <= kTrialTiers; ++tier) {
    d.submit("!passglorptrialtier");
    EXPECT_EQ(trialsMgmt()->GX_TStatus[static_cast<std::size_t>(tier - 1)], 1) << tier;
    h.step(5);
  }
  // One past the last tier means none is left. The next command is refused in that state and must
  // not push the number any further.
  EXPECT_EQ(trialsMgmt()->GX_CurrentTier, kTrialTiers + 1);
  EXPECT_EQ(d.submit("!pgtt"), withTail("Error: Every trial tier has been passed."));
  EXPECT_EQ(trialsMgmt()->GX_CurrentTier, kTrialTiers + 1);
}

}  // namespace
}  // namespace glorp::test
