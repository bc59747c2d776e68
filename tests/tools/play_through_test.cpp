// glorp-sim's whole-run driver, headless: from the title through every round, zone door
// and between-round screen to the win screen, so the window's whole-run memory figure
// measures a run that really went all the way.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <sstream>
#include <string>

#include "support/sim_run.h"

namespace glorp {
namespace {

TEST(PlayThrough, AClassicRunReachesTheWinScreenThroughEveryScreen) {
  const test::SimRun r = test::runSim("--seed 1 --play-through");
  ASSERT_EQ(r.status, 0) << r.said;
  EXPECT_NE(r.said.find("play-through reached the win screen"), std::string::npos) << r.said;

  // Every round is met in turn, and each new zone is met in the round its door opens on,
  // up to the fifth at the win.
  const std::regex roundLine(R"(frame \d+ round (\d+) zone (\d+):)");
  int lastRound = 0, lastZone = 0;
  for (auto it = std::sregex_iterator(r.said.begin(), r.said.end(), roundLine); it != std::sregex_iterator(); ++it) {
    const int round = std::stoi((*it)[1]), zone = std::stoi((*it)[2]);
    const bool nextRound = round == lastRound + 1 && zone == lastZone;
    const bool nextZone = round == lastRound && zone == lastZone + 1;
    const bool both = round == lastRound + 1 && zone == lastZone + 1;
    EXPECT_TRUE(nextRound || nextZone || both) << "round " << round << " zone " << zone << " after round "
                                                << lastRound << " zone " << lastZone;
    lastRound = round;
    lastZone = zone;
  }
  EXPECT_EQ(lastRound, 81);
  EXPECT_EQ(lastZone, 5);

  // Each kind of screen between rounds was answered by a press where its button stands.
  std::smatch m;
  ASSERT_TRUE(std::regex_search(r.said, m, std::regex(R"(play-through pressed:([^\n]*))"))) << r.said;
  std::istringstream in(m[1].str());
  std::map<std::string, int> pressed;
  std::string cls;
  int n = 0;
  while (in >> cls >> n) pressed[cls] = n;
  const struct {
    const char* cls;
    int atLeast;
  } screens[] = {{"PlayBtn", 1},  {"SkipTutBtn", 1}, {"FactoryDoorInput", 4}, {"EventPrompt", 1},
                 {"Chest", 1},    {"PerkPrev1", 1},      {"DoneBtn", 1},          {"CMExitBtn", 1}};
  for (const auto& s : screens) EXPECT_GE(pressed[s.cls], s.atLeast) << s.cls << "\n" << m[1].str();
}

}  // namespace
}  // namespace glorp
