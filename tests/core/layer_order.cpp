/*
 * Reads the layer and sibling orders out of README text and checks the quoted includes of a source
 * tree against them. parseLayerOrder gives each folder a rank, and parseSiblingOrder needs those
 * ranks to check that a chain stays within one layer. mayReach combines both maps into the single
 * rule for who may use whom, and upwardIncludes applies it to each include whose two folders share
 * a rank. Both parsers return nullopt for a malformed line, so a bad order is not mistaken for a
 * usable one.
 */
#include "layer_order.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <sstream>

namespace glorp::test {

namespace fs = std::filesystem;

namespace {

std::string trim(std::string s) {
  // The parameter is unsigned char because isspace is undefined for negative values, which a plain
  // char can hold.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// Empty pieces are kept, unlike in a tab listing: "core < < board" gives a blank middle piece,
// which parseLayerOrder then rejects.
std::vector<std::string> split(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  std::size_t from = 0;
  for (std::size_t at; (at = s.find(sep, from)) != std::string::npos; from = at + sep.size())
    parts.push_back(s.substr(from, at - from));
  parts.push_back(s.substr(from));
  return parts;
}

}  // namespace

const std::filesystem::path& projectRoot() {
  static const std::filesystem::path root = std::filesystem::path(GLORP_TEST_DATA) / ".." / "..";
  return root;
}

std::string readText(const std::filesystem::path& p) {
  std::ifstream in(p);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::optional<LayerOrder> parseLayerOrder(const std::string& readme) {
  static const std::regex line(R"(Layer order:\s*`([^`]+)`)");
  std::smatch m;
  if (!std::regex_search(readme, m, line)) return std::nullopt;
  LayerOrder order;
  int rank = 0;
  // Commas share a rank and each "<" raises it: "platform < core < board, perks" gives 0, 1, 2 and
  // 2.
  for (const std::string& layer : split(m[1].str(), "<")) {
    for (std::string name : split(layer, ",")) {
      name = trim(name);
      if (name.empty() || order.count(name)) return std::nullopt;
      order[name] = rank;
    }
    ++rank;
  }
  return order;
}

std::optional<SiblingOrder> parseSiblingOrder(const std::string& readme, const LayerOrder& order) {
  static const std::regex line(R"(Sibling order:\s*`([^`]+)`)");
  std::smatch m;
  SiblingOrder siblings;
  // A missing line is valid and means no sibling may reach another; nullopt is kept for a line
  // that is wrong.
  if (!std::regex_search(readme, m, line)) return siblings;
  std::vector<int> ranks;
  for (const std::string& chain : split(m[1].str(), ";")) {
    const std::vector<std::string> names = split(chain, ">");
    // Stays -1 until the chain's first name sets the rank that the others must match.
    int rank = -1;
    for (std::size_t i = 0; i < names.size(); ++i) {
      const std::string name = trim(names[i]);
      const auto at = order.find(name);
      if (at == order.end() || siblings.count(name) || (rank >= 0 && at->second != rank)) return std::nullopt;
      rank = at->second;
      // Places count down to 0 at the end of the chain: "shop > board > perks" gives 2, 1 and 0.
      siblings[name] = static_cast<int>(names.size() - 1 - i);
    }
    // Only one chain per rank is allowed, because mayReach compares bare places and could not tell
    // two chains of one layer apart.
    if (std::find(ranks.begin(), ranks.end(), rank) != ranks.end()) return std::nullopt;
    ranks.push_back(rank);
  }
  return siblings;
}

bool mayReach(const LayerOrder& order, const SiblingOrder& siblings, const std::string& from,
              const std::string& to) {
  if (from == to) return true;
  const int a = order.at(from), b = order.at(to);
  if (a != b) return b < a;
  const auto f = siblings.find(from), t = siblings.find(to);
  // Equal ranks reach each other only if both folders are in the chain and the target's place is
  // strictly lower. A sibling left out of the chain neither reaches nor is reached.
  return f != siblings.end() && t != siblings.end() && t->second < f->second;
}

std::string IncludeOffence::describe() const {
  std::ostringstream s;
  s << file << ":" << line << " includes \"" << included << "\": " << why;
  return s.str();
}

std::vector<IncludeOffence> upwardIncludes(const fs::path& src, const LayerOrder& order,
                                           const SiblingOrder& siblings) {
  static const std::regex include(R"re(^\s*#\s*include\s*"([^"]+)")re");
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp")) files.push_back(entry.path());
  }
  // Directory iteration has no specified order; sorting makes the reports come out the same on
  // each run.
  std::sort(files.begin(), files.end());

  std::vector<IncludeOffence> found;
  for (const fs::path& path : files) {
    const fs::path rel = fs::relative(path, src);
    // A relative path of one component lies directly in src. Its folder is the empty string, and
    // the rank comparisons below are skipped for it.
    const bool entry = std::distance(rel.begin(), rel.end()) == 1;
    const std::string folder = entry ? "" : rel.begin()->string();
    const auto own = order.find(folder);
    std::ifstream in(path);
    std::string text;
    for (int n = 1; std::getline(in, text); ++n) {
      std::smatch m;
      if (!std::regex_search(text, m, include)) continue;
      const std::string target = m[1].str();
      const std::size_t slash = target.find('/');
      // Only the first component counts, so "platform/sdl/win.h" belongs to platform. A target
      // without a slash is taken as the including file's own folder.
      const std::string into = slash == std::string::npos ? folder : target.substr(0, slash);
      // This must come before the own-folder shortcut: a file in an unlisted folder is reported
      // even for including its own headers, and the comparisons below dereference own.
      if (!entry && own == order.end()) {
        found.push_back({rel.string(), n, target, "folder " + folder + " is not in the layer order"});
        continue;
      }
      if (into == folder) continue;
      const auto other = order.find(into);
      if (other == order.end()) {
        found.push_back({rel.string(), n, target, "folder " + into + " is not in the layer order"});
      } else if (!entry && other->second > own->second) {
        found.push_back({rel.string(), n, target, folder + " is below " + into});
      } else if (!entry && other->second == own->second && !mayReach(order, siblings, folder, into)) {
        found.push_back({rel.string(), n, target, folder + " and " + into + " are siblings of one layer"});
      }
    }
  }
  return found;
}

}  // namespace glorp::test
