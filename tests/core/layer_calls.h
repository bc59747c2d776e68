// The layer order for calls: what each layer's objects use must be defined in the layer
// itself, below it, or in a sibling it may reach. The objects come from the list CMake
// writes of each layer library's objects, their symbols from nm.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "layer_order.h"

namespace glorp::test {

// Layer (folder) -> its object files.
using LayerObjects = std::map<std::string, std::vector<std::string>>;

// A listing as CMake writes it: one line per layer, the layer's name and then its object
// files, separated by tabs. Throws std::runtime_error when it cannot be read.
LayerObjects readLayerObjects(const std::filesystem::path& listing);

struct ObjectSymbols {
  std::string object;
  std::vector<std::string> defined, undefined;  // external symbols, mangled
};

// The external symbols of each object, read with one run of nm per call. Throws
// std::runtime_error when nm cannot be run or fails.
std::vector<ObjectSymbols> readSymbols(const std::vector<std::string>& objects);

struct CallOffence {
  std::string layer;
  std::string symbol;     // demangled
  std::string object;     // the object of `layer` that uses it
  std::string definedIn;  // the layers it may not reach that define it, joined by ", "

  std::string describe() const;
};

// Every symbol a layer's object uses that neither the layer nor a layer it may reach
// defines, while a layer it may not reach does. Symbols nobody defines (the system's,
// SDL's) are no offence. Sorted by layer, object and symbol.
std::vector<CallOffence> upwardCalls(const LayerObjects& objects, const LayerOrder& order,
                                     const SiblingOrder& siblings);

}  // namespace glorp::test
