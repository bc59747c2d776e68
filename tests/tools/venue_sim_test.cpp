// glorp-sim's --venue cafe leaves the run's slots as buying the three extra slots with the
// shop's slot button does, so the slots it opens take drops like bought ones.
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

Json dumpOf(const std::string& args, const std::string& dir) {
  const std::string path = dir + "/d.json";
  const SimRun r = runSim("--frames 420 --room Roo_Main --seed 3 --round 5 --money 99 " + args + " --dump 420:" + path);
  EXPECT_EQ(r.status, 0) << r.said;
  std::ifstream in(path);
  return in ? Json::parse(in) : Json();
}

TEST(SimVenue, TheCafeOptionOpensTheSlotsAsBuyingThemInTheShopDoes) {
  test::TempDir out;
  // Three presses of the slot button where it stands, each once the last purchase is done.
  const std::string script = out.path() + "/buy.txt";
  std::ofstream(script) << "300 mouse 1135 674\n303 down left\n307 up left\n340 down left\n344 up left\n"
                           "380 down left\n384 up left\n";
  const Json bought = dumpOf("--venue shop --input " + script, out.path());
  const Json cafe = dumpOf("--venue cafe", out.path());
  ASSERT_TRUE(bought.contains("lvl") && cafe.contains("lvl"));
  EXPECT_EQ(bought["lvl"]["FactoryLevel"], 3) << "the presses bought all three";
  EXPECT_EQ(bought["globals"]["Money"], 99 - 15);
  for (const char* field : {"FactoryLevel", "ValidSlots"}) EXPECT_EQ(cafe["lvl"][field], bought["lvl"][field]) << field;
  EXPECT_EQ(cafe["lvl"]["ValidSlots"], 7);
  EXPECT_EQ(cafe["ItemMGMT"]["SlotState"], bought["ItemMGMT"]["SlotState"]);
  EXPECT_EQ(cafe["ItemMGMT"]["InCafeSeq"], 1) << "and walked into the cafe";
}

}  // namespace
}  // namespace glorp
