// Replays every kept fuzz case (tests/data/fuzz-regressions/<target>/*) through its
// target, plus a few plain inputs so each target runs even with no case kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "fuzz_target.h"

namespace glorp::fuzz {
namespace {

std::map<std::string, Target, std::less<>>& registry() {
  static std::map<std::string, Target, std::less<>> r;
  return r;
}

}  // namespace

bool registerTarget(const char* name, Target t) {
  registry()[name] = t;
  return true;
}

Target targetByName(std::string_view name) {
  auto it = registry().find(name);
  return it == registry().end() ? nullptr : it->second;
}

namespace {

namespace fs = std::filesystem;

void feed(Target t, const std::string& bytes) {
  t(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

TEST(FuzzRegressions, EveryTargetTakesPlainInputs) {
  ASSERT_FALSE(registry().empty());
  for (const auto& [name, t] : registry()) {
    SCOPED_TRACE(name);
    for (const std::string& in : {std::string(), std::string("a,b\n\"c\"\n"), std::string("[1,{\"a\":2}]"),
                                  std::string("rng1:1:1:2:3:4"), std::string(3, '\0')})
      feed(t, in);
  }
}

TEST(FuzzRegressions, KeptCasesStillPass) {
  const fs::path root = fs::path(GLORP_TEST_DATA) / "fuzz-regressions";
  int replayed = 0;
  // The whole real files the targets start from pass too.
  const fs::path seeds = fs::path(GLORP_TEST_DATA) / "fuzz-seeds";
  for (const fs::path& dir : {seeds / "autosave", seeds / "settings"}) {
    Target t = targetByName(dir.filename().string());
    ASSERT_NE(t, nullptr) << dir;
    ASSERT_TRUE(fs::is_directory(dir)) << dir;
    for (const auto& f : fs::directory_iterator(dir)) {
      SCOPED_TRACE(f.path().string());
      std::ifstream in(f.path(), std::ios::binary);
      std::stringstream ss;
      ss << in.rdbuf();
      ASSERT_FALSE(ss.str().empty());
      feed(t, ss.str());
    }
  }
  if (fs::is_directory(root)) {
    for (const auto& dir : fs::directory_iterator(root)) {
      if (!dir.is_directory()) continue;
      const std::string name = dir.path().filename().string();
      Target t = targetByName(name);
      ASSERT_NE(t, nullptr) << "cases kept for an unknown fuzz target: " << name;
      for (const auto& f : fs::directory_iterator(dir.path())) {
        if (!f.is_regular_file() || f.path().filename().string()[0] == '.') continue;
        SCOPED_TRACE(f.path().string());
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        feed(t, ss.str());  // a failure aborts the binary, naming the check
        ++replayed;
      }
    }
  }
  // Cases are kept in the tree, so finding none means the folder was not found.
  EXPECT_GT(replayed, 0) << root;
}

}  // namespace
}  // namespace glorp::fuzz
