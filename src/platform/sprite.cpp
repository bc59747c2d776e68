/*
 * Keeps two process-wide tables: sprite definitions, and the load state of texture groups. A
 * sprite id is an index into the definitions, so entries are replaced in place and not removed. A
 * group goes from absent to queued to ready through request and stepLoading, or straight to ready
 * through fetch; both ways end in markLoaded, which tells the listeners. Nothing here takes a
 * lock, so callers must not use the tables from several threads at once.
 */
#include "platform/sprite.h"

#include <algorithm>
#include <deque>
#include <map>

#include "platform/log.h"

namespace glorp {

SpriteDef centredSpriteDef(std::string name, int w, int h, int frames, std::string group, double speed,
                           MaskKind mask) {
  SpriteDef d;
  d.name = std::move(name);
  d.width = w;
  d.height = h;
  // Dividing by 2.0 keeps half pixels: a width of 85 puts the origin at 42.5.
  d.xorigin = w / 2.0;
  d.yorigin = h / 2.0;
  d.frames = frames;
  d.speed = speed;
  d.mask = mask;
  d.group = std::move(group);
  return d;
}

SpriteId defineSprite(SpriteDef def, std::function<void(Canvas&, int frame)> paint) {
  def.paint = std::move(paint);
  return Sprites::add(std::move(def));
}

namespace {

struct SpriteTable {
  std::vector<SpriteDef> defs;
  // The transparent std::less<> lets find look up a string_view without building a string.
  std::map<std::string, SpriteId, std::less<>> byName;
  std::uint64_t generation = 0;
};

// Built on first use, so a sprite defined by a static initialiser in another source file still
// finds a constructed table.
SpriteTable& table() {
  static SpriteTable t;
  return t;
}

struct GroupState {
  std::map<std::string, int, std::less<>> state;  // 1 queued, 2 ready; absent = 0
  std::deque<std::string> queue;
  std::vector<std::pair<int, TextureGroups::LoadListener>> listeners;
  int nextHandle = 1;
};

GroupState& groups() {
  static GroupState g;
  return g;
}

void markLoaded(std::string_view group) {
  auto& g = groups();
  // Marked ready before the listeners run, so one that fetches the same group returns at once and
  // does not recurse.
  g.state[std::string(group)] = 2;
  // Copy: a listener may register another one while we call it.
  auto listeners = g.listeners;
  for (auto& [h, f] : listeners) f(group);
}

}  // namespace

SpriteId Sprites::add(SpriteDef def) {
  auto& t = table();
  ++t.generation;
  if (def.frames < 1) def.frames = 1;
  auto it = t.byName.find(def.name);
  if (it != t.byName.end()) {
    // The old slot is reused, so ids already handed out now mean the new definition.
    t.defs[static_cast<std::size_t>(it->second)] = std::move(def);
    return it->second;
  }
  SpriteId id = static_cast<SpriteId>(t.defs.size());
  // The name is copied into the map before the definition is moved away below.
  t.byName.emplace(def.name, id);
  t.defs.push_back(std::move(def));
  return id;
}

SpriteId Sprites::find(std::string_view name) {
  auto& t = table();
  auto it = t.byName.find(name);
  return it == t.byName.end() ? kNoSprite : it->second;
}

SpriteId Sprites::get(std::string_view name) {
  SpriteId id = find(name);
  if (id == kNoSprite) logLine("unknown sprite " + std::string(name));
  return id;
}

// An id out of range, kNoSprite included, gives a default definition. The reference points into a
// vector: a later add may move or overwrite what it refers to.
const SpriteDef& Sprites::def(SpriteId id) {
  auto& t = table();
  if (id < 0 || static_cast<std::size_t>(id) >= t.defs.size()) {
    static const SpriteDef none{};
    return none;
  }
  return t.defs[static_cast<std::size_t>(id)];
}

int Sprites::count() { return static_cast<int>(table().defs.size()); }
std::uint64_t Sprites::generation() { return table().generation; }

std::vector<SpriteId> Sprites::inGroup(std::string_view group) {
  std::vector<SpriteId> out;
  auto& t = table();
  for (std::size_t i = 0; i < t.defs.size(); ++i)
    if (t.defs[i].group == group) out.push_back(static_cast<SpriteId>(i));
  return out;
}

void TextureGroups::fetch(std::string_view group) {
  auto& g = groups();
  if (state(group) == 2) return;
  auto it = std::find(g.queue.begin(), g.queue.end(), group);
  // Taken out of the queue first, or stepLoading would later load the group and call the listeners
  // a second time.
  if (it != g.queue.end()) g.queue.erase(it);
  markLoaded(group);
}

void TextureGroups::request(std::string_view group) {
  auto& g = groups();
  if (state(group) != 0) return;
  g.state[std::string(group)] = 1;
  g.queue.emplace_back(group);
}

int TextureGroups::state(std::string_view group) {
  auto& g = groups();
  auto it = g.state.find(group);
  return it == g.state.end() ? 0 : it->second;
}

void TextureGroups::stepLoading() {
  auto& g = groups();
  if (g.queue.empty()) return;
  // The name is moved out and popped before the listeners run, as they may change the queue
  // themselves.
  std::string next = std::move(g.queue.front());
  g.queue.pop_front();
  markLoaded(next);
}

// Listeners and their handles stay, so back ends remain registered and are told again when groups
// reload.
void TextureGroups::reset() {
  auto& g = groups();
  g.state.clear();
  g.queue.clear();
}

std::vector<std::string> TextureGroups::queued() {
  auto& g = groups();
  return {g.queue.begin(), g.queue.end()};
}

int TextureGroups::addLoadListener(LoadListener f) {
  auto& g = groups();
  int h = g.nextHandle++;
  g.listeners.emplace_back(h, std::move(f));
  return h;
}

void TextureGroups::removeLoadListener(int handle) {
  auto& g = groups();
  std::erase_if(g.listeners, [&](const auto& p) { return p.first == handle; });
}

}  // namespace glorp
