/*
 * Finds uses of symbols that run from a lower layer up into a higher one, working on compiled
 * objects rather than source text. readLayerObjects turns the listing into a map of layers to
 * objects, and upwardCalls hands each layer's objects to readSymbols, which runs nm and sorts the
 * names into defined and undefined. The definers of all layers are gathered first, then each
 * undefined name is matched against them and judged by mayReach. Failures throw rather than yield
 * an empty result, since an empty result means no offence.
 */
#include "layer_calls.h"

#include <cxxabi.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <stdexcept>
#include <tuple>

extern char** environ;

namespace glorp::test {

namespace {

std::vector<std::string> splitTabs(const std::string& line) {
  // Empty pieces are dropped, so doubled or trailing tabs add no nameless object, and a blank line
  // gives no parts.
  std::vector<std::string> parts;
  std::stringstream s(line);
  for (std::string part; std::getline(s, part, '\t');)
    if (!part.empty()) parts.push_back(part);
  return parts;
}

// Runs the program with these arguments (no shell in between) and returns what it wrote.
std::string output(const std::vector<std::string>& args) {
  int fds[2];
  if (pipe(fds) != 0) throw std::runtime_error("no pipe for " + args[0]);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // In the child, standard output becomes the pipe's write end; the two original descriptors are
  // then closed, as only the copy is needed.
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  posix_spawn_file_actions_addclose(&actions, fds[1]);
  std::vector<char*> argv;
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  const int spawned = posix_spawnp(&pid, args[0].c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  // The parent must drop its own write end before reading, or read would never report end of file
  // and the loop below would hang.
  close(fds[1]);
  std::string out;
  if (spawned == 0) {
    char buf[1 << 16];
    // Read everything before waiting: a child that fills the pipe blocks until someone drains it,
    // so waiting first could deadlock.
    for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;) out.append(buf, static_cast<std::size_t>(n));
  }
  close(fds[0]);
  if (spawned != 0) throw std::runtime_error("cannot run " + args[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  // Death by a signal counts as failure too, and whatever was read up to then is discarded.
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) throw std::runtime_error(args[0] + " failed");
  return out;
}

std::string demangle(const std::string& symbol) {
  int status = 0;
  // __cxa_demangle returns a buffer from malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(symbol.c_str(), nullptr, nullptr, &status),
                                              std::free);
  // A name that is no mangled C++ name, such as a C function's, comes back unchanged.
  return status == 0 && name ? std::string(name.get()) : symbol;
}

}  // namespace

LayerObjects readLayerObjects(const std::filesystem::path& listing) {
  std::ifstream in(listing);
  if (!in) throw std::runtime_error("cannot read " + listing.string());
  LayerObjects layers;
  for (std::string line; std::getline(in, line);) {
    std::vector<std::string> parts = splitTabs(line);
    if (parts.empty()) continue;
    const std::string layer = parts.front();
    parts.erase(parts.begin());
    layers[layer] = std::move(parts);
  }
  return layers;
}

std::vector<ObjectSymbols> readSymbols(const std::vector<std::string>& objects) {
  std::vector<ObjectSymbols> out;
  // Without file arguments nm would look for a.out instead.
  if (objects.empty()) return out;
  // POSIX form, each line led by its file: "FILE: SYMBOL TYPE [VALUE SIZE]".
  std::vector<std::string> args{"nm", "-g", "-P", "-A"};
  args.insert(args.end(), objects.begin(), objects.end());
  std::stringstream text(output(args));
  for (const std::string& o : objects) out.push_back({o, {}, {}});
  // The cursor only moves forward, relying on nm writing its objects in argument order. An object
  // with no lines is stepped over and keeps empty lists.
  std::size_t at = 0;
  for (std::string line; std::getline(text, line);) {
    while (at < objects.size() && line.rfind(objects[at] + ": ", 0) != 0) ++at;
    if (at == objects.size()) throw std::runtime_error("nm wrote a line of no object asked for: " + line);
    std::stringstream fields(line.substr(objects[at].size() + 2));
    std::string symbol, type;
    if (!(fields >> symbol >> type)) continue;
    // Lowercase w and v are weak references without a definition; uppercase W and V are weak
    // definitions and count as defined.
    const bool undefined = type == "U" || type == "w" || type == "v";
    (undefined ? out[at].undefined : out[at].defined).push_back(symbol);
  }
  return out;
}

std::string CallOffence::describe() const {
  return layer + " calls up: " + symbol + " (in " + object + ") is defined in " + definedIn;
}

std::vector<CallOffence> upwardCalls(const LayerObjects& objects, const LayerOrder& order,
                                     const SiblingOrder& siblings) {
  std::map<std::string, std::vector<ObjectSymbols>> symbols;
  std::map<std::string, std::set<std::string>> definers;  // symbol -> layers defining it
  for (const auto& [layer, files] : objects) {
    if (!order.count(layer)) throw std::invalid_argument("layer " + layer + " is not in the layer order");
    symbols[layer] = readSymbols(files);
    for (const ObjectSymbols& o : symbols[layer])
      for (const std::string& s : o.defined) definers[s].insert(layer);
  }
  std::vector<CallOffence> found;
  for (const auto& [layer, objs] : symbols) {
    for (const ObjectSymbols& o : objs) {
      for (const std::string& s : o.undefined) {
        const auto d = definers.find(s);
        // No listed layer defines it, so it comes from the system or an outside library.
        if (d == definers.end()) continue;
        const auto& by = d->second;
        // One reachable definer is enough. Inline functions and template instances can be defined
        // in objects of several layers, and a copy higher up must not make the use an offence.
        if (std::any_of(by.begin(), by.end(), [&](const std::string& l) { return mayReach(order, siblings, layer, l); }))
          continue;
        std::string where;
        for (const std::string& l : by) where += (where.empty() ? "" : ", ") + l;
        found.push_back({layer, demangle(s), o.object, where});
      }
    }
  }
  std::sort(found.begin(), found.end(), [](const CallOffence& a, const CallOffence& b) {
    return std::tie(a.layer, a.object, a.symbol) < std::tie(b.layer, b.object, b.symbol);
  });
  return found;
}

}  // namespace glorp::test
