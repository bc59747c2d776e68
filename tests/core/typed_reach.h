// The scan for classes reached by name where their type could be named. A file may include
// its own folder and lower layers; a class whose header sits there is used by type, and a
// by-name lookup of it (or of one of its fields) only hides a misspelling from the compiler.
#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "layer_order.h"

namespace glorp::test {

struct TypedReach {
  std::string file;  // relative to the scanned src/
  int line = 0;
  std::string token;   // what follows `named::`
  std::string header;  // where the class is defined

  std::string describe() const;
};

// `tokens` maps each name a caller writes after `named::` to the class it reaches (a class
// to itself, a field to its class). A class's header is the .h that defines it; a class
// defined in a .cpp, or nowhere yet, cannot be typed.
std::vector<TypedReach> typedReaches(const std::filesystem::path& src, const LayerOrder& order,
                                     const std::map<std::string, std::string>& tokens);

}  // namespace glorp::test
