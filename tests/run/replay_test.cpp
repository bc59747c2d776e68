// Exact replays: a boot seed and the same input give the same game, frame for frame,
// through the title, a run through the door or straight in, a restart and a new game.
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "console/room_jump.h"
#include "platform/app.h"
#include "platform/probe.h"
#include "platform/rng.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/claw_player.h"
#include "support/shop_player.h"

namespace glorp {
namespace {

using test::Harness;
using test::HarnessOptions;

struct Replay {
  std::vector<std::string> dumps;  // whole-world dumps at the checkpoints
  std::string golden;              // what the golden hash covers, one line per shot
  std::vector<double> runSeeds;    // GameSeed of each run started
  int shots = 0;
  double lastRound = 0;
};

// GAME's fields come in the order of their rows (core/game_fields.h), which follow its
// creation steps, members first; since then the globals no longer open with the run values.
// Two replays of one build compare the dumps as they stand, so only the values matter here.
std::string dump(Harness& h) { return worldDump(h.world()).dump(); }

// Nothing is moving, no screen is up, and the launcher takes a shot.
bool calm(Harness& h) {
  Entity* launcher = h.first("GlorpLauncher");
  return h.room() == "Roo_Main" && h.world().roomStarted() && launcher && launcher->visible &&
         approxEq(launcher->xscale, 1) && approxEq(launcher->yscale, 1) && !launcher->timerRunning(0) &&
         h.field(*launcher, "CanFire") == 1 && h.count("AutoSaver") == 0 && h.count("ParGlorp") == 0 &&
         h.count("LvlPrep") == 0 && h.count("FakePegPar") == 0 && h.count("FactoryDoor") == 0 &&
         h.count("SkipMerge") == 0 && h.count("ReactTxt") == 0 && !clawShowing(h) && !shopShowing(h) &&
         h.count("GiftMGMT") == 0 && h.count("EventMGMT") == 0 && h.count("EventPrompt") == 0 &&
         h.count("EnchanterBolt") == 0 &&
         h.field("LvlMGMT", "RGReady") == 1;
}

// Steps until calm, pressing the door's button, clicking an event's banner once it is at
// rest and closing any screen between rounds with its done button, as a player would.
bool waitCalm(Harness& h, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (calm(h)) return true;
    if (Entity* b = h.first("FactoryDoorInput")) {
      h.mouseOn(*b);
      h.step();
      h.click();
    } else if (Entity* e = h.first("EventPrompt"); e && !e->timerRunning(0)) {
      h.mouseOn(*e);
      h.step();
      h.click();
    } else if (playGiftMove(h) || playShopDone(h) || playClawExit(h)) {
      continue;
    }
    h.step();
  }
  return calm(h);
}

// One shot the way a player makes it with one button: press in the play area, hold,
// let go; then the shot plays out and settles.
void shoot(Harness& h, Replay& r, double x) {
  ASSERT_TRUE(waitCalm(h, 2000)) << "no shot possible in " << h.room() << " at frame " << h.frame();
  const double taken = h.field("LvlMGMT", "ShotsTaken");
  h.mouse(x, 800);
  h.step();
  h.press();
  h.step(30);
  h.release();
  h.step();
  ++r.shots;
  EXPECT_EQ(h.field("LvlMGMT", "ShotsTaken"), taken + 1)
      << "the launcher took no shot at frame " << h.frame();
  waitCalm(h, 2000);
  r.dumps.push_back(dump(h));
  r.lastRound = h.field("GAME", "CurrentRnd");
  std::ostringstream line;
  line << "shots " << h.field("LvlMGMT", "ShotsTaken") << " round " << r.lastRound << " goal "
       << h.field("GAME", "Goal") << " score " << h.field("LvlMGMT", "AllPoints") << " money "
       << h.field("GAME", "Money") << " lives " << h.field("GAME", "Lives") << " board";
  for (double cell : h.list("LvlMGMT", "Grid").value_or(std::vector<double>{})) line << ' ' << cell;
  line << " rng " << h.world().rng().saveState() << '\n';
  r.golden += line.str();
}

void shots(Harness& h, Replay& r, int n) {
  static constexpr double kAimX[] = {900, 1000, 820, 1100, 960, 870, 1050};
  for (int i = 0; i < n && h.field("LvlMGMT", "GameOver") == 0; ++i) shoot(h, r, kAimX[r.shots % 7]);
}

void toTitle(Harness& h, Replay& r) {
  ASSERT_TRUE(h.stepUntil(
      [&] {
        return h.room() == "Roo_TitleMenu" && h.count("TitleBG") == 1 && h.field("LvlMGMT", "GameFader") == 0;
      },
      900));
  r.dumps.push_back(dump(h));
}

// The developer console's way from the title into a run that opens with the door.
void throughTheDoor(Harness& h, Replay& r) {
  const ClassInfo* skipper = ClassInfo::byName("TitleSkipper");
  ASSERT_NE(skipper, nullptr);
  h.world().create(*skipper, 0, 0, "GAME");
  ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && h.count("FactoryDoor") == 1; }, 120));
  r.runSeeds.push_back(h.field("GAME", "GameSeed"));
  r.dumps.push_back(dump(h));
}

// Boot, title, a run through the door, a restart of the whole game, and a new run.
Replay doorRunsWithARestart(std::uint64_t seed) {
  Replay r;
  Harness h(HarnessOptions{.room = {}, .seed = seed, .draw = false});
  toTitle(h, r);
  throughTheDoor(h, r);
  shots(h, r, 3);
  h.world().restartGame();
  toTitle(h, r);
  throughTheDoor(h, r);
  shots(h, r, 2);
  return r;
}

// Boot and jump straight into a run, as glorp-sim --room does.
Replay straightIn(std::uint64_t seed, int n) {
  Replay r;
  Harness h(HarnessOptions{.room = {}, .seed = seed, .draw = false});
  jumpToRoomAfterBoot("Roo_Main");
  EXPECT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && h.world().roomStarted(); }, 60));
  r.runSeeds.push_back(h.field("GAME", "GameSeed"));
  shots(h, r, n);
  return r;
}

void expectSame(const Replay& a, const Replay& b) {
  ASSERT_EQ(a.dumps.size(), b.dumps.size());
  for (std::size_t i = 0; i < a.dumps.size(); ++i) EXPECT_EQ(a.dumps[i], b.dumps[i]) << "checkpoint " << i;
  EXPECT_EQ(a.runSeeds, b.runSeeds);
}

TEST(Replay, ADoorRunARestartAndANewRunReplayFromTheBootSeed) {
  const Replay a = doorRunsWithARestart(42), b = doorRunsWithARestart(42);
  EXPECT_EQ(a.shots, 5);
  expectSame(a, b);
  // Each run drew its own seed, and the boot seed decides them all.
  ASSERT_EQ(a.runSeeds.size(), 2u);
  EXPECT_NE(a.runSeeds[0], a.runSeeds[1]);
  EXPECT_NE(doorRunsWithARestart(43).runSeeds, a.runSeeds);
}

TEST(Replay, ARunStartedStraightInReplaysFromTheBootSeed) {
  const Replay a = straightIn(42, 4), b = straightIn(42, 4);
  EXPECT_EQ(a.shots, 4);
  EXPECT_GT(a.lastRound, 1) << "the shots should have won a round";
  expectSame(a, b);
}

std::uint64_t fnv1a(const std::string& s) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001b3ULL;
  return h;
}

// Ten shots of a seeded run, straight in: the board, score, money, lives, round and the
// generator's state after each. Any change that moves one random draw, or what a shot
// does, changes the hash. When that change is meant, run this test, take the hash it
// prints as the new kGolden, and say in the commit message why the run changed.
TEST(Replay, ASeededRunKeepsItsGoldenHash) {
  // Changed when the real shop came in: its opening advances the seed and rolls four offers,
  // and its cells and buttons are new entities in the run.
  constexpr std::uint64_t kGolden = 0xf76b0c8b6211b2adULL;
  const Replay r = straightIn(2024, 10);
  ASSERT_EQ(r.shots, 10);
  EXPECT_GT(r.lastRound, 3) << "the run should go over several rounds";
  EXPECT_EQ(fnv1a(r.golden), kGolden)
      << "new hash 0x" << std::hex << fnv1a(r.golden) << std::dec << "ULL; the run's checkpoints:\n"
      << r.golden;
}

TEST(Replay, WithoutABootSeedEveryGameDrawsItsOwn) {
  auto runSeed = [] {
    Harness h(HarnessOptions{.room = {}, .seed = std::nullopt, .draw = false});
    jumpToRoomAfterBoot("Roo_Main");
    EXPECT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main"; }, 60));
    return h.field("GAME", "GameSeed");
  };
  EXPECT_NE(runSeed(), runSeed());
}

}  // namespace
}  // namespace glorp
