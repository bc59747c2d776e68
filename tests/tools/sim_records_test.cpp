// glorp-sim's --beaten, --skin and --item-skin add to the player's save: what the save held
// before is still there, in the run they start and in the save they leave.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "core/game.h"
#include "persistence/records.h"
#include "platform/data.h"
#include "platform/world.h"
#include "support/harness.h"
#include "support/sim_run.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

using test::runSim;
using test::SimRun;

// The GAME fields of a dump taken at the run's last frame.
Json globalsAfter(const std::string& saveDir, const std::string& args, const std::string& out) {
  const std::string path = out + "/d.json";
  const SimRun r = runSim("--save-dir " + saveDir + " " + args + " --dump 40:" + path);
  EXPECT_EQ(r.status, 0) << r.said;
  EXPECT_EQ(r.said.find("wait for the save"), std::string::npos) << r.said;
  std::ifstream in(path);
  const Json d = in ? Json::parse(in) : Json();
  return d.contains("globals") ? d["globals"] : Json();
}

TEST(SimRecords, OptionsThatSaveRecordsMergeIntoThePlayersSave) {
  struct Case {
    const char* what;
    std::string args;
    std::function<void(const Json&)> added;
  } cases[] = {
      {"--beaten", "--beaten 3,L2",
       [](const Json& g) {
         EXPECT_EQ(g["BeatChallenge"][3], 1);
         EXPECT_EQ(g["BeatChallenge"][4], 0);
         EXPECT_EQ(g["BeatGlorpTrialsLvl2"], 1);
       }},
      {"--item-skin", "--item-skin 5",
       [](const Json& g) {
         EXPECT_EQ(g["U_Cosmo_ItemSkin"][5], 1);
         EXPECT_EQ(g["ItemSkin_Toggle"][5], 1);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A player past the tutorial, with the warehouse open and an item skin bought there.
    test::Harness h;
    ASSERT_TRUE(h.stepUntil([] { return rt().room() != "Roo_PreInit" && !rt().exists<Loader>(); }, 30));
    GAME& g = *game();
    g.U_TutorialBeaten = 1;
    g.U_Warehouse = 1;
    g.Warehouse_Tutorial_Seen = 1;
    g.U_Cosmo_ItemSkin[2] = 1;
    SaveData("Progression");
    SaveData("Progression3");
    h.step(10);  // the store writes its file a few frames after the records change

    test::TempDir out;
    const std::string into = "--frames 40 --room Roo_Challenges " + c.args;
    const std::string back = "--frames 40 --room Roo_TitleMenu";
    for (const std::string& args : {into, back}) {
      SCOPED_TRACE(args);
      const Json after = globalsAfter(h.saveDir(), args, out.path());
      ASSERT_TRUE(after.is_object());
      EXPECT_EQ(after["U_TutorialBeaten"], 1);
      EXPECT_EQ(after["U_Warehouse"], 1);
      EXPECT_EQ(after["Warehouse_Tutorial_Seen"], 1);
      EXPECT_EQ(after["U_Cosmo_ItemSkin"][2], 1);
      c.added(after);
    }
  }
}

}  // namespace
}  // namespace glorp
