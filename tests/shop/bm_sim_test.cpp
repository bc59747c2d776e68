// glorp-sim's black-market and key options: the market opened with keys in the row, both
// in the dump while they exist, and the bad values refused before a frame runs.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "platform/data.h"
#include "support/sim_run.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

using test::runSim;
using test::SimRun;


TEST(SimMarket, BadKeyAndVenueValuesExitWithTwoNamingTheOption) {
  struct Case {
    const char* args;
    const char* option;
  };
  // The rows cover a number past the accepted 0 and 1, a negative, a word, a fraction and an
  // option with no value after it. BlackMarket differs from the accepted blackmarket only in its
  // capitals, so venue names must match exactly.
  for (const Case c : {Case{"--key 2", "--key"}, Case{"--key -1", "--key"}, Case{"--key one", "--key"},
                       Case{"--key 0.5", "--key"}, Case{"--key", "--key"}, Case{"--venue market", "--venue"},
                       Case{"--venue BlackMarket", "--venue"}}) {
    SCOPED_TRACE(c.args);
    const SimRun r = runSim(std::string("--frames 60 ") + c.args);
    EXPECT_EQ(r.status, 2);
    // The status alone would not say which option was at fault, so the output must also name it.
    EXPECT_NE(r.said.find(c.option), std::string::npos) << r.said;
  }
}

TEST(SimMarket, TheMarketOpensWithTheKeysInTheRowAndBothAreDumped) {
  test::TempDir out;
  const std::string before = out.path() + "/before.json", open = out.path() + "/open.json";
  // One run writes two dumps, at frame 0 and at frame 240, so the same process shows the state
  // before the market and with it open.
  const SimRun r = runSim("--frames 240 --room Roo_Main --seed 3 --key 0 --key 1 --key 0 --venue blackmarket --dump 0:" +
                       before + " --dump 240:" + open);
  ASSERT_EQ(r.status, 0) << r.said;
  std::ifstream in0(before), in1(open);
  const Json d0 = Json::parse(in0), d = Json::parse(in1);
  EXPECT_FALSE(d0.contains("BlackMarketMGMT"));

  ASSERT_TRUE(d.contains("BlackMarketMGMT"));
  const Json& bm = d["BlackMarketMGMT"];
  // The set folds equal ids together, so its size reaches 3 only if no two offers share a kind.
  std::set<double> offers;
  for (const char* f : {"BMItemOfferId1", "BMItemOfferId2", "BMItemOfferId3"}) {
    ASSERT_TRUE(bm[f].is_number()) << f;
    EXPECT_GE(bm[f].get<double>(), 0) << f;
    offers.insert(bm[f].get<double>());
  }
  EXPECT_EQ(offers.size(), 3u) << "three different kinds";
  EXPECT_EQ(bm["CloseBM"], false);
  EXPECT_EQ(d["ItemMGMT"]["InBMSeq"], 1);
  EXPECT_EQ(d["entities"]["ItemOfferCellBM"], 3);

  ASSERT_TRUE(d.contains("UnqItemMGMT"));
  EXPECT_EQ(d["UnqItemMGMT"]["UnqItem"].size(), 3u);
  EXPECT_EQ(d["UnqItemMGMT"]["UnqCoordX"], 649);
  // The order 0, 1, 0 on the command line gives two of the first key and one of the second, which
  // also proves that a repeated option adds a key instead of replacing the earlier one.
  EXPECT_EQ(d["entities"]["Unq_SuspiciousKey"], 2);
  EXPECT_EQ(d["entities"]["Unq_PlasticKey"], 1);
}

}  // namespace
}  // namespace glorp
