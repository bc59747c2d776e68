// glorp-sim's window, driven by its script, still hears the desktop: a SIGTERM ends the run
// at the frame it came in, with the usual closing line, instead of going unheard.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>

#include "support/temp_dir.h"

namespace glorp {
namespace {

TEST(SimWindow, ASigtermEndsTheRunAtItsFrame) {
  test::TempDir dir;
  const std::string log = dir.path() + "/sim.log";
  // Stopped after 4 s, and killed 20 s later if it takes no notice.
  const std::string cmd =
      "timeout --preserve-status -k 20 -s TERM 4 env SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy " +
      std::string(GLORP_SIM_PATH) + " --window --frames 100000000 --save-dir " + dir.path() + " > " + log +
      " 2>&1";
  const int raw = std::system(cmd.c_str());
  std::ifstream in(log);
  const std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_TRUE(WIFEXITED(raw)) << said;
  EXPECT_EQ(WEXITSTATUS(raw), 0) << said;
  EXPECT_TRUE(std::regex_search(said, std::regex(R"(glorp-sim: \d+ frames, room )"))) << said;
}

}  // namespace
}  // namespace glorp
