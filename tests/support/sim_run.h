// Runs glorp-sim headless in a throwaway save folder and keeps its exit code and all it said.
// The including test target defines GLORP_SIM_PATH.
#pragma once

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

#include "support/temp_dir.h"

namespace glorp::test {

struct SimRun {
  int status = -1;
  std::string said;
};

inline SimRun runSim(const std::string& args) {
  TempDir dir;
  const std::string log = dir.path() + "/sim.log";
  const std::string cmd =
      std::string(GLORP_SIM_PATH) + " --save-dir " + dir.path() + " --no-draw " + args + " > " + log + " 2>&1";
  SimRun r;
  const int raw = std::system(cmd.c_str());
  r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  std::ifstream in(log);
  r.said.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return r;
}

}  // namespace glorp::test
