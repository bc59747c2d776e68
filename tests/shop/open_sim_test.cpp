// glorp-sim's venue options: a shop or the claw machine opened over a set round and purse,
// and the bad values it refuses before running a frame.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/data.h"
#include "support/sim_run.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

using test::runSim;
using test::SimRun;


// Status 2 alone does not tell which argument was refused, so each case also looks for the
// option's name in what the run printed.
TEST(SimShop, BadShopOptionsExitWithTwoNamingTheOption) {
  struct Case {
    const char* args;
    const char* option;
  };
  for (const Case c : {Case{"--venue arcade", "--venue"}, Case{"--venue", "--venue"}, Case{"--money -1", "--money"},
                       Case{"--money 2.5", "--money"}, Case{"--money lots", "--money"},
                       Case{"--money 100 --room Roo_Main", "--money"}, Case{"--round 0", "--round"},
                       Case{"--round 81", "--round"}, Case{"--round 5x", "--round"}}) {
    SCOPED_TRACE(c.args);
    // The case's text goes last, so the bare --venue ends the command line with no value after it.
    const SimRun r = runSim(std::string("--frames 120 ") + c.args);
    EXPECT_EQ(r.status, 2);
    EXPECT_NE(r.said.find(c.option), std::string::npos) << r.said;
  }
}

TEST(SimShop, TheShopOpensOverTheSetRoundAndMoneyWithoutAVisitCounted) {
  test::TempDir out;
  const std::string dump = out.path() + "/d.json";
  // The dump frame equals the number of frames asked for, so the file shows the state the run ends
  // in.
  const SimRun r = runSim("--frames 240 --room Roo_Main --seed 3 --venue shop --round 5 --money 12 --dump 240:" + dump);
  // A failed run stops here, because the dump parsed below may then not have been written.
  ASSERT_EQ(r.status, 0) << r.said;
  std::ifstream in(dump);
  const Json d = Json::parse(in);
  EXPECT_EQ(d["ItemMGMT"]["InItemSeq"], 1);
  EXPECT_EQ(d["globals"]["Money"], 12);
  EXPECT_EQ(d["globals"]["CurrentRnd"], 5);
  EXPECT_EQ(d["lvl"]["ShopsHit"], 1) << "round 5's count, with no visit added";
}

TEST(SimShop, TheClawMachineOpensAndItsManagerIsDumped) {
  test::TempDir out;
  const std::string dump = out.path() + "/d.json";
  const SimRun r = runSim("--frames 240 --room Roo_Main --seed 3 --venue claw --round 15 --money 12 --dump 240:" + dump);
  ASSERT_EQ(r.status, 0) << r.said;
  std::ifstream in(dump);
  const Json d = Json::parse(in);
  // Checked before the fields below are indexed, since they cannot be read if the dump has no
  // entry for the machine.
  ASSERT_TRUE(d.contains("ClawMachineMGMT")) << "the open machine's fields";
  EXPECT_EQ(d["ClawMachineMGMT"]["InCMSeq"], true);
  EXPECT_EQ(d["ClawMachineMGMT"]["CMAlp"], 1);
  EXPECT_EQ(d["ClawMachineMGMT"]["CapLayoutX"].size(), 6u);
  // The purse still holds the 12 it was given, so opening the machine costs nothing by itself.
  EXPECT_EQ(d["globals"]["Money"], 12);
}

}  // namespace
}  // namespace glorp
