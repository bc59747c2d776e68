// The layer order of src/ and the scan that holds the tree to it. The order is written
// once, in the README's source layout, as a line of folder names joined by " < " (lowest
// first) with siblings of one layer separated by ", ". A file may include its own folder
// and any lower layer; anything else is an offence.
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
std::vector<IncludeOffence> upwardIncludes(const std::filesystem::path& src, const LayerOrder& order);

}  // namespace glorp::test
