// Once the game has booted every seam is installed, each by the layer its row names, and
// boot refuses to go on with one left out.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/seams.h"
#include "run/boot_layers.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

void uninstallEverySeam() {
#define GLORP_SEAM_UNINSTALL(Name, Sig, Installer) seams::Name.install(nullptr);
  GLORP_SEAMS(GLORP_SEAM_UNINSTALL)
#undef GLORP_SEAM_UNINSTALL
}

struct SeamsAtBoot : ::testing::Test {
  void TearDown() override { InstallSeams(); }
};

TEST_F(SeamsAtBoot, TheBootedGameHasEverySeam) {
  uninstallEverySeam();
  Harness h;
  h.step();
  const std::vector<SeamState> rows = seamStates();
  ASSERT_FALSE(rows.empty());
  for (const SeamState& s : rows) EXPECT_TRUE(s.installed) << s.name;
}

// For each row: boot without its installer's layer fails, naming the seam.
TEST_F(SeamsAtBoot, LeavingAnInstallerOutFailsNamingItsSeams) {
  const auto all = seamInstallers();
  for (const SeamState& row : seamStates()) {
    std::vector<SeamInstaller> rest;
    std::copy_if(all.begin(), all.end(), std::back_inserter(rest),
                 [&](const SeamInstaller& i) { return std::string(i.layer) != row.installer; });
    ASSERT_LT(rest.size(), all.size()) << row.name << " names " << row.installer << ", which installs nothing";
    uninstallEverySeam();
    try {
      InstallSeams(rest);
      ADD_FAILURE() << "boot went on without " << row.name;
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(row.name), std::string::npos) << e.what();
    }
    EXPECT_NO_THROW(InstallSeams(all));
    const std::vector<SeamState> after = seamStates();
    EXPECT_TRUE(std::all_of(after.begin(), after.end(), [](const SeamState& s) { return s.installed; }));
  }
}

}  // namespace
}  // namespace glorp::test
