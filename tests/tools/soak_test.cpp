// The soak's watch and its input: faults planted in a real run are caught at the frame
// they show, a clean run plays out and reaches shots, and the script it records is one
// glorp-sim reads.
#include "glorp-soak/soak.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <sys/wait.h>

#include "board/ball.h"
#include "platform/log.h"
#include "platform/world.h"
#include "run/abort_button.h"
#include "shell/settings.h"
#include "core/lvl_mgmt.h"
#include "core/game.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

class PlantedThrow : public Entity {
  GLORP_ENTITY(PlantedThrow, Entity)
 public:
  void onCreate() override { persistent = true; }
  void onStep() override { throw std::runtime_error("planted"); }
};
GLORP_REGISTER(PlantedThrow)

// A ball that never falls anywhere, kept in play.
void keepABallInPlay(World& w) {
  GameMode = 1;
  if (!w.exists<ParGlorp>()) {
    auto* b = w.create<ParGlorp>(60, 60, "Ent");
    b->gravity = 0;
  }
}

struct Plant {
  const char* name;
  // First frame the fault may start, made again every frame after it unless `once`. It
  // starts once no shot is under way and no pause menu is open, so a fault never lands on
  // a shot this run's input has already been playing for a while.
  long from;
  bool once;
  std::function<void(World&)> fault;
  const char* reported;
  long within;  // frames after its start (or the press, below) it must be caught in
  bool straightIn = false;  // needs a board: the abort button is offered only beside the HUD
  // The window counts from the first frame the abort button stands pressed: when the
  // random input next starts a shot after `from` is its own affair.
  bool fromPress = false;
};

TEST(Soak, CatchesEachPlantedFaultWhereItShows) {
  setLogToStderr(false);
  const Plant plants[] = {
      {"a shot flag left behind with nothing in play", 400, false, [](World&) { GameMode = 1; },
       "no ball and nothing pending", soak::kIdleShotFrames + 2},
      {"a shot whose clock never runs out", 400, false,
       [](World& w) {
         keepABallInPlay(w);
         if (LvlMGMT* l = lvl()) l->RoundTimeReal = 0;
       },
       "abort button was never offered", 240 + soak::kAbortGraceFrames + 2},
      {"a pressed abort button that ends nothing", 800, false,
       [](World& w) {
         keepABallInPlay(w);
         // The pause menu stays shut: its frames are no shot's, and its restart would end this one.
         if (LvlMGMT* l = lvl()) {
           l->RoundTimeLimit = 20;
           l->AllowPause = 0;
         }
         if (auto* b = w.first<AbortRndBtn>()) b->PressedAbort = true;
       },
       "pressed", soak::kAbortEndFrames + 300, true, true},
      {"a handler that throws", 400, true, [](World& w) { w.create<PlantedThrow>(0, 0, "GAME"); },
       "threw: planted", 2},
  };
  for (const Plant& p : plants) {
    SCOPED_TRACE(p.name);
    test::TempDir dir;
    soak::RunPlan plan;
    plan.seed = 77;
    plan.inputSeed = 5;
    plan.straightIn = p.straightIn;
    plan.frames = 2000;
    soak::Hooks hooks;
    long startedAt = -1;
    bool restBefore = false;  // the watch saw the last frame at rest
    long pressedFrame = -1;
    hooks.afterFrame = [&](World& w, long f) {
      if (startedAt < 0) {
        const bool rest = GameMode == 0 && !w.exists<PMDraw>();
        const bool start = f >= p.from && rest && restBefore;
        restBefore = rest;
        if (!start) return;
        startedAt = f;
      } else if (p.once) {
        return;
      }
      p.fault(w);
      if (auto* b = w.first<AbortRndBtn>(); b && b->PressedAbort && pressedFrame < 0) pressedFrame = f;
    };
    soak::RunResult r;
    soak::runOne(plan, dir.path(), r, hooks);
    EXPECT_NE(r.failure.find(p.reported), std::string::npos) << r.failure;
    ASSERT_GE(startedAt, p.from) << "the run never came to rest";
    EXPECT_GE(r.failFrame, startedAt);
    if (p.fromPress) {
      ASSERT_GE(pressedFrame, startedAt);
      EXPECT_GT(r.failFrame, pressedFrame + soak::kAbortEndFrames);
      EXPECT_LE(r.failFrame, pressedFrame + p.within);
    } else {
      EXPECT_LE(r.failFrame, startedAt + p.within);
    }
    EXPECT_EQ(r.frames, r.failFrame);
  }
}

// Runs left by save and quit at an autosave and continued from the title: a clean one comes
// back as its record holds it, and one whose purse changes on the way back is caught.
TEST(Soak, LeavesAndContinuesAtAnAutosaveAndHoldsTheContinuedRunToItsRecord) {
  setLogToStderr(false);
  for (bool planted : {false, true}) {
    SCOPED_TRACE(planted ? "a purse changed by the continue" : "clean");
    test::TempDir dir;
    soak::RunPlan plan;
    plan.seed = 4242;
    plan.inputSeed = 9;
    plan.straightIn = true;
    plan.frames = 3000;
    plan.quits = true;
    plan.firstLeave = 300;
    soak::Hooks hooks;
    // The second frame after the restore's first pass: its second pass has set the purse.
    int loadedFrames = 0;
    hooks.afterFrame = [&](World&, long) {
      if (planted && lvl() && lvl()->GameLoaded && ++loadedFrames == 2) Money += 7;
    };
    soak::RunResult r;
    soak::runOne(plan, dir.path(), r, hooks);
    if (planted) {
      EXPECT_NE(r.failure.find("after continuing, A_Money"), std::string::npos) << r.failure;
      EXPECT_EQ(r.continues, 0);
    } else {
      EXPECT_EQ(r.failFrame, -1) << r.failure;
      EXPECT_GE(r.continues, 1) << "the run was never left";
      EXPECT_NE(r.script.find("down Escape"), std::string::npos);
    }
  }
}

TEST(Soak, CleanRunsPlayOutReachShotsAndRecordAScriptGlorpSimReads) {
  setLogToStderr(false);
  for (bool straightIn : {false, true}) {
    SCOPED_TRACE(straightIn ? "straight into a run" : "from boot");
    test::TempDir dir;
    soak::RunPlan plan;
    plan.seed = 4242;
    plan.inputSeed = 9;
    plan.straightIn = straightIn;
    plan.frames = 2500;
    double shots = 0;
    soak::Hooks hooks;
    hooks.afterFrame = [&](World&, long) {
      if (LvlMGMT* l = lvl()) shots = std::max(shots, l->ShotsTaken);
    };
    soak::RunResult r;
    soak::runOne(plan, dir.path(), r, hooks);
    EXPECT_EQ(r.failFrame, -1) << r.failure;
    EXPECT_EQ(r.frames, plan.frames);
    if (straightIn) {
      EXPECT_GT(shots, 0) << "the input launches balls";
    }
    for (const char* move : {"mouse ", "down left", "up left"})
      EXPECT_NE(r.script.find(move), std::string::npos) << move;

    const std::string script = dir.path() + "/input.txt";
    std::ofstream(script) << r.script;
    test::TempDir saves;
    const std::string cmd = soak::replayCommand(GLORP_SIM_PATH, plan, r.frames, script) + " --no-draw";
    std::string run = cmd;
    const std::string fresh = "\"$(mktemp -d)\"";
    run.replace(run.find(fresh), fresh.size(), saves.path());
    run += " > " + dir.path() + "/sim.log 2>&1";
    const int status = std::system(run.c_str());
    std::ifstream log(dir.path() + "/sim.log");
    const std::string said((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
    EXPECT_EQ(status, 0) << cmd << "\n" << said.substr(said.size() > 2000 ? said.size() - 2000 : 0);
  }
}

TEST(Soak, MemoryWatchReadsResidentMemoryAndFailsGrowthPastOneMegabyte) {
  const std::size_t before = soak::residentBytes();
  ASSERT_GT(before, 0u);
  {
    std::vector<char> touched(16 << 20, 1);
    EXPECT_GT(soak::residentBytes(), before + (12 << 20)) << "16 MB touched show";
    EXPECT_EQ(touched[touched.size() / 2], 1);
  }

  soak::MemoryWatch w;
  w.at(soak::MemoryWatch::kEarlyFrames - 1);
  EXPECT_EQ(w.early, 0u);
  w.at(soak::MemoryWatch::kEarlyFrames);
  EXPECT_GT(w.early, 0u);
  EXPECT_NE(w.report().find("ended before 1000000 frames, growth not checked"), std::string::npos)
      << w.report();
  EXPECT_FALSE(w.grewTooMuch());

  const std::size_t mb = 1024 * 1024;
  struct Case {
    std::size_t early, late;
    bool fails;
    const char* says;
  };
  const Case cases[] = {{20 * mb, 20 * mb + mb / 2, false, "(+0.5 MB, within 1 MB)"},
                        {20 * mb, 20 * mb + mb, false, "within 1 MB"},
                        {20 * mb, 19 * mb, false, "(-1.0 MB, within 1 MB)"},
                        {20 * mb, 22 * mb, true, "(+2.0 MB, more than the 1 MB allowed: FAILED)"}};
  for (const Case& c : cases) {
    w.early = c.early;
    w.late = c.late;
    SCOPED_TRACE(w.report());
    EXPECT_EQ(w.grewTooMuch(), c.fails && soak::MemoryWatch::kChecked);
    if (soak::MemoryWatch::kChecked) {
      EXPECT_NE(w.report().find(c.says), std::string::npos);
    }
    EXPECT_NE(w.report().find("20.0 MB after 100000 frames"), std::string::npos);
  }
}


// Its command line refuses what it cannot take, before any run starts.
TEST(Soak, RefusesBadNumbersOnItsCommandLine) {
  test::TempDir dir;
  const char* bad[] = {"--seed -1", "--seed +5", "--seed 99999999999999999999999", "--seed 10000000000",
                       "--seed x", "--seconds 0", "--frames -3"};
  for (const char* args : bad) {
    const std::string err = dir.file("err.txt");
    const std::string cmd = std::string("'") + GLORP_SOAK_PATH + "' " + args + " --out '" + dir.file("out") +
                            "' >/dev/null 2>'" + err + "'";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status)) << args;
    EXPECT_EQ(WEXITSTATUS(status), 2) << args;
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(said.find("wants a whole number"), std::string::npos) << args << ": " << said;
  }
}
}  // namespace
}  // namespace glorp
