/*
 * Finds `named::` lookups of classes whose header the calling file could include under the layer
 * order. typedReaches reduces the tokens to the classes they reach, has headers locate each class,
 * then goes over the sources again and compares the caller's folder with the header's. Both passes
 * work line by line on paths sorted by sources, so results follow path and line order. Paths are
 * made relative to src because their first part is the folder looked up in the order.
 */
#include "typed_reach.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

namespace glorp::test {

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> sources(const fs::path& src) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  return files;
}

std::string folderOf(const fs::path& rel) {
  // "board/peg.h" gives "board"; a file directly under src has a single path part and gives an
  // empty name, which typedReaches treats as the entry layer.
  return std::distance(rel.begin(), rel.end()) == 1 ? std::string() : rel.begin()->string();
}

// Class -> header defining it. A definition opens a body: a line naming the class after
// `class` or `struct` that does not end in `;` (a forward declaration does).
std::map<std::string, fs::path> headers(const fs::path& src, const std::set<std::string>& classes) {
  // Anchored at the line's start, so `enum class` or a class named inside a parameter list does
  // not count.
  static const std::regex def(R"(^\s*(?:class|struct)\s+(\w+)\b[^;]*$)");
  std::map<std::string, fs::path> out;
  for (const fs::path& path : sources(src)) {
    if (path.extension() != ".h") continue;
    std::ifstream in(path);
    std::string text;
    while (std::getline(in, text)) {
      std::smatch m;
      // emplace keeps the first header found, so if two define the same class, the earlier path
      // wins.
      if (std::regex_search(text, m, def) && classes.count(m[1].str()))
        out.emplace(m[1].str(), fs::relative(path, src));
    }
  }
  return out;
}

}  // namespace

std::string TypedReach::describe() const {
  std::ostringstream s;
  s << file << ":" << line << " reaches named::" << token << " though it may include " << header;
  return s.str();
}

std::vector<TypedReach> typedReaches(const fs::path& src, const LayerOrder& order,
                                     const std::map<std::string, std::string>& tokens) {
  std::set<std::string> classes;
  // Tokens can share a class, as Peg and Peg_Size both reach Peg; the set keeps it once.
  for (const auto& [token, cls] : tokens) classes.insert(cls);
  const std::map<std::string, fs::path> home = headers(src, classes);

  static const std::regex reach(R"(\bnamed::(\w+))");
  std::vector<TypedReach> found;
  for (const fs::path& path : sources(src)) {
    const fs::path rel = fs::relative(path, src);
    const std::string folder = folderOf(rel);
    const auto own = order.find(folder);
    std::ifstream in(path);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      for (auto it = std::sregex_iterator(text.begin(), text.end(), reach); it != std::sregex_iterator(); ++it) {
        const auto token = tokens.find((*it)[1].str());
        // The pattern takes the whole identifier, so `named::Pegs` is looked up as Pegs and is not
        // mistaken for Peg.
        if (token == tokens.end()) continue;
        const auto h = home.find(token->second);
        if (h == home.end()) continue;
        const auto theirs = order.find(folderOf(h->second));
        const bool entry = folder.empty();
        // Entry files may include any header. Others need both folders in the order, and either
        // the same folder or a strictly lower rank for the header: siblings of equal rank fail the
        // `<`, and a folder the order lacks is never reported.
        const bool includable =
            entry || (own != order.end() && theirs != order.end() &&
                      (theirs->first == own->first || theirs->second < own->second));
        if (includable) found.push_back({rel.string(), n, token->first, h->second.string()});
      }
    }
  }
  return found;
}

}  // namespace glorp::test
