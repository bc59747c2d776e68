// The folders of src/ include only downwards, in the order the README writes down.
#include "layer_order.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "support/temp_dir.h"

namespace glorp::test {
namespace {

namespace fs = std::filesystem;

// Binds to a static inside projectRoot that is built on first call, so it does not depend on the
// order in which globals are initialised.
const fs::path& kRoot = projectRoot();

TEST(LayerOrder, TheTreeIncludesOnlyDownwards) {
  const auto order = parseLayerOrder(readText(kRoot / "README.md"));
  ASSERT_TRUE(order) << "README.md must hold a line: Layer order: `lowest < ... < highest`";
  // Checks the folders themselves, so one whose files have no quoted includes yet still has to be
  // in the order.
  for (const auto& entry : fs::directory_iterator(kRoot / "src"))
    if (entry.is_directory()) {
      EXPECT_TRUE(order->count(entry.path().filename().string()))
          << entry.path().filename() << " is missing from the layer order";
    }
  const auto siblings = parseSiblingOrder(readText(kRoot / "README.md"), *order);
  ASSERT_TRUE(siblings) << "README.md's line Sibling order: `a > b` names siblings of one layer";
  const auto offences = upwardIncludes(kRoot / "src", *order, *siblings);
  // Each offence is its own failure, so one run lists them all.
  for (const IncludeOffence& o : offences) ADD_FAILURE() << o.describe();
  EXPECT_EQ(offences.size(), 0u);
}

TEST(LayerOrder, ReadsLayersAndSiblings) {
  const auto order = parseLayerOrder("Intro.\n\nLayer order: `platform < core < board, perks < run`\n");
  ASSERT_TRUE(order);
  // board and perks share rank 2, and run follows at 3: siblings use up one rank between them.
  EXPECT_EQ(*order, (LayerOrder{{"platform", 0}, {"core", 1}, {"board", 2}, {"perks", 2}, {"run", 3}}));
  EXPECT_FALSE(parseLayerOrder("no order here"));
  // A repeated name or a blank piece voids the whole order instead of being skipped.
  EXPECT_FALSE(parseLayerOrder("Layer order: `core < board < core`"));
  EXPECT_FALSE(parseLayerOrder("Layer order: `core < < board`"));
}

TEST(LayerOrder, ReadsWhichWaySiblingsReach) {
  const auto order = parseLayerOrder("Layer order: `core < board, perks, shop < run, meta`");
  ASSERT_TRUE(order);
  const auto siblings = parseSiblingOrder("Sibling order: `shop > board > perks; meta > run`", *order);
  ASSERT_TRUE(siblings);
  // Places restart at 0 in each chain, so shop and meta can both be compared within their own
  // layer only.
  EXPECT_EQ(*siblings, (SiblingOrder{{"shop", 2}, {"board", 1}, {"perks", 0}, {"meta", 1}, {"run", 0}}));
  EXPECT_TRUE(mayReach(*order, *siblings, "shop", "perks"));
  EXPECT_TRUE(mayReach(*order, *siblings, "board", "perks"));
  EXPECT_FALSE(mayReach(*order, *siblings, "perks", "board"));
  // Different ranks decide before any place is looked at: run has place 0 and shop place 2, yet
  // run reaches shop because rank 2 is above rank 1.
  EXPECT_TRUE(mayReach(*order, *siblings, "run", "shop"));
  EXPECT_FALSE(mayReach(*order, *siblings, "shop", "run"));
  // With no sibling order, siblings are closed to each other in both directions.
  EXPECT_FALSE(mayReach(*order, {}, "shop", "perks"));
  EXPECT_EQ(parseSiblingOrder("no such line", *order), SiblingOrder{});
  // In turn: a chain across two layers, a folder outside the order, a name repeated in its chain,
  // and two cases where a second chain reuses a name from the first.
  for (const char* bad : {"Sibling order: `shop > run`", "Sibling order: `shop > nowhere`",
                          "Sibling order: `shop > board > shop`", "Sibling order: `shop > board; perks > board`",
                          "Sibling order: `shop > board; perks > shop`"})
    EXPECT_FALSE(parseSiblingOrder(bad, *order)) << bad;
}

TEST(LayerOrder, SiblingsIncludeOnlyTheWayTheyReach) {
  TempDir dir;
  const fs::path src = fs::path(dir.path()) / "src";
  fs::create_directories(src / "board");
  fs::create_directories(src / "perks");
  std::ofstream(src / "perks" / "perk.cpp") << "#include \"board/peg.h\"\n";
  std::ofstream(src / "board" / "peg.cpp") << "\n#include \"perks/perk.h\"\n";
  const auto order = parseLayerOrder("Layer order: `platform < core < board, perks < run`");
  ASSERT_TRUE(order);
  const auto siblings = parseSiblingOrder("Sibling order: `perks > board`", *order);
  ASSERT_TRUE(siblings);
  std::vector<std::string> got;
  for (const IncludeOffence& o : upwardIncludes(src, *order, *siblings)) got.push_back(o.file + ":" + std::to_string(o.line));
  EXPECT_EQ(got, std::vector<std::string>{"board/peg.cpp:2"});
  // The default, empty sibling order turns the permitted perks include into an offence as well,
  // making two.
  EXPECT_EQ(upwardIncludes(src, *order).size(), 2u);
}

// A small source tree and the offenders expected from it, in the order of the scan: by path, then
// by line.
struct PlantedCase {
  const char* name;
  std::vector<std::pair<const char*, const char*>> files;  // path under src, text
  std::vector<std::string> offenders;                      // "file:line"
};

class PlantedTree : public ::testing::TestWithParam<PlantedCase> {};

// Writes the case's files into a fresh temporary src and scans them. No sibling order is passed,
// so board and perks may not include each other here.
TEST_P(PlantedTree, ReportsEachOffender) {
  const PlantedCase& c = GetParam();
  TempDir dir;
  const fs::path src = fs::path(dir.path()) / "src";
  for (const auto& [path, text] : c.files) {
    fs::create_directories((src / path).parent_path());
    std::ofstream(src / path) << text;
  }
  // The order is the same for all cases; shop is left out of it on purpose, to serve as the
  // unknown folder.
  const auto order = parseLayerOrder("Layer order: `platform < core < board, perks < run`");
  ASSERT_TRUE(order);
  std::vector<std::string> got;
  for (const IncludeOffence& o : upwardIncludes(src, *order))
    got.push_back(o.file + ":" + std::to_string(o.line));
  EXPECT_EQ(got, c.offenders);
}

// PlantedCase holds bare pointers, so this text lives at namespace scope to outlast the tests that
// read it. Placed in board/peg.cpp, it covers a system include, two lower layers and the file's
// own folder.
const std::string kDown =
    "#include <vector>\n#include \"platform/world.h\"\n#include \"core/game.h\"\n#include \"board/own.h\"\n";

// Beyond plain up and down, the cases pin the edges: spaces around the hash sign still match, a
// nested folder takes the rank of its top folder, and a file directly in src may include any
// listed layer. UnknownFolder includes only its own header and is still reported, because its
// folder has no rank. The closing lambda names each test after its case, so case names must be
// unique and made of characters GoogleTest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedTree,
    ::testing::Values(
        PlantedCase{"Downwards",
                    {{"board/peg.cpp", kDown.c_str()}, {"run/flow.h", "#include \"board/peg.h\"\n"}},
                    {}},
        PlantedCase{"Upwards",
                    {{"board/peg.cpp", "#include \"core/game.h\"\n// note\n#include \"run/flow.h\"\n"},
                     {"core/game.h", "#include \"board/peg.h\"\n"}},
                    {"board/peg.cpp:3", "core/game.h:1"}},
        PlantedCase{"Sibling", {{"perks/perk.cpp", "  #  include \"board/peg.h\"\n"}}, {"perks/perk.cpp:1"}},
        PlantedCase{"UnknownTarget", {{"run/flow.cpp", "#include \"shop/cell.h\"\n"}}, {"run/flow.cpp:1"}},
        PlantedCase{"UnknownFolder", {{"shop/cell.cpp", "#include \"shop/cell.h\"\n"}}, {"shop/cell.cpp:1"}},
        PlantedCase{"NestedFolder",
                    {{"platform/sdl/win.cpp", "#include \"core/game.h\"\n"}},
                    {"platform/sdl/win.cpp:1"}},
        PlantedCase{
            "EntryAtTheTop", {{"main.cpp", "#include \"run/flow.h\"\n#include \"platform/app.h\"\n"}}, {}},
        PlantedCase{"OwnFolderUnqualified", {{"board/peg.cpp", "#include \"peg.h\"\n"}}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace glorp::test
