// The layer order of src/ and the scan that holds the tree to it. The order is written
// once, in the README's source layout, as a line of folder names joined by " < " (lowest
// first) with siblings of one layer separated by ", ", and a line that says which way
// siblings may reach one another (`a > b`: a may reach b). A file may include its own
// folder, any lower layer and the siblings it may reach; anything else is an offence.
#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace glorp::test {

// Folder name -> rank (0 lowest). Siblings share a rank.
using LayerOrder = std::map<std::string, int>;

// The order from a README's text: the first line of the form "Layer order: `a < b, c < d`".
std::optional<LayerOrder> parseLayerOrder(const std::string& readme);

// The checkout these tests run from, and a file's whole text ("" when it cannot be read).
const std::filesystem::path& projectRoot();
std::string readText(const std::filesystem::path& p);

// Sibling -> its place in its chain, counted from the last (0); a sibling reaches those
// with a lower place in the same chain.
using SiblingOrder = std::map<std::string, int>;

// From the README's line "Sibling order: `a > b > c`" (chains of different layers joined by
// "; "). Empty without such a line; nullopt when a chain names a folder outside the order,
// mixes layers, names one twice, or two chains share a layer.
std::optional<SiblingOrder> parseSiblingOrder(const std::string& readme, const LayerOrder& order);

// Whether code in folder `from` may include or call into folder `to` (both in the order).
bool mayReach(const LayerOrder& order, const SiblingOrder& siblings, const std::string& from,
              const std::string& to);

struct IncludeOffence {
  std::string file;  // relative to the scanned src/
  int line = 0;
  std::string included;
  std::string why;

  std::string describe() const;
};

// Every quoted include in the .h and .cpp files under `src` that runs up (or sideways
// into a sibling of the same layer), names a folder outside the order, or sits in a
// folder outside the order. Files directly in `src` (the program's entry) stand above
// every layer.
std::vector<IncludeOffence> upwardIncludes(const std::filesystem::path& src, const LayerOrder& order,
                                           const SiblingOrder& siblings = {});

}  // namespace glorp::test
