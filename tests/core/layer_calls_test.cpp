// The layers of src/ call only downwards (and between siblings only the way the README
// allows), read from the objects of each layer's library.
#include "layer_calls.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace glorp::test {
namespace {

namespace fs = std::filesystem;

const fs::path& kRoot = projectRoot();

TEST(LayerCalls, TheTreeCallsOnlyDownwards) {
  const std::string readme = readText(kRoot / "README.md");
  const auto order = parseLayerOrder(readme);
  ASSERT_TRUE(order);
  const auto siblings = parseSiblingOrder(readme, *order);
  ASSERT_TRUE(siblings);
  const LayerObjects objects = readLayerObjects(GLORP_LAYER_OBJECTS);
  for (const auto& [layer, rank] : *order) {
    const auto it = objects.find(layer);
    EXPECT_TRUE(it != objects.end() && !it->second.empty()) << "no objects listed for layer " << layer;
  }
  const auto offences = upwardCalls(objects, *order, *siblings);
  std::set<std::pair<std::string, std::string>> symbols;  // layer, symbol
  std::map<std::string, int> pairs;                       // "from -> to", uses
  for (const CallOffence& o : offences) {
    ADD_FAILURE() << o.describe();
    symbols.insert({o.layer, o.symbol});
    ++pairs[o.layer + " -> " + o.definedIn];
  }
  std::string byPair;
  for (const auto& [pair, n] : pairs) byPair += "\n  " + pair + ": " + std::to_string(n);
  EXPECT_EQ(offences.size(), 0u) << "uses that run up, of " << symbols.size() << " symbols; by layers:" << byPair;
}

struct PlantedCalls {
  const char* name;
  const char* readme;
  std::vector<std::string> offences;  // "layer: symbol"
};

class PlantedPair : public ::testing::TestWithParam<PlantedCalls> {};

// Two planted objects: `low` defines plantedLow() and calls plantedHigh(), `high` defines
// plantedHigh() and calls plantedLow().
TEST_P(PlantedPair, ReportsEachCallAgainstTheOrder) {
  const PlantedCalls& c = GetParam();
  const LayerObjects planted = readLayerObjects(GLORP_PLANTED_OBJECTS);
  ASSERT_EQ(planted.size(), 2u);
  const auto order = parseLayerOrder(c.readme);
  ASSERT_TRUE(order);
  const auto siblings = parseSiblingOrder(c.readme, *order);
  ASSERT_TRUE(siblings);
  std::vector<std::string> got;
  for (const CallOffence& o : upwardCalls(planted, *order, *siblings)) {
    got.push_back(o.layer + ": " + o.symbol);
    EXPECT_EQ(o.object, planted.at(o.layer).front()) << o.describe();
    EXPECT_NE(o.definedIn, o.layer) << o.describe();
  }
  EXPECT_EQ(got, c.offences);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlantedPair,
    ::testing::Values(PlantedCalls{"LowCallsUp", "Layer order: `low < high`", {"low: plantedHigh()"}},
                      PlantedCalls{"HighCallsUp", "Layer order: `high < low`", {"high: plantedLow()"}},
                      PlantedCalls{"SiblingsBothWays",
                                   "Layer order: `low, high`",
                                   {"high: plantedLow()", "low: plantedHigh()"}},
                      PlantedCalls{"SiblingsOneWay",
                                   "Layer order: `low, high`\nSibling order: `high > low`",
                                   {"low: plantedHigh()"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A listed object nm cannot read fails the check rather than counting as clean.
TEST(LayerCalls, AnUnreadableObjectFails) {
  EXPECT_THROW(readSymbols({(kRoot / "no-such-object.o").string()}), std::runtime_error);
}

}  // namespace
}  // namespace glorp::test
