/*
 * Turns a running world into JSON and turns script words and room positions into input values.
 * Both JSON paths go through an entity's reflect(), which hands its fields one by one to a
 * visitor: one visitor writes them out, the other picks a single list by name. worldDump combines
 * those with sections registered earlier through addDumpSection, kept in one list for the whole
 * process. The key, mouse and pointer helpers share no state with the dump.
 */
#include "platform/probe.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

#include "platform/entity.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {
namespace {

// Whole values read as whole numbers ("Money": 3), the rest as reals.
OrderedJson number(double v) {
  // Below 2^53 a double holds whole numbers exactly, so the cast loses nothing. NaN fails the
  // first test and infinity the second, which keeps both away from the cast.
  if (v == std::floor(v) && std::fabs(v) < 9007199254740992.0) return static_cast<std::int64_t>(v);
  return v;
}

class JsonFields : public FieldVisitor {
 public:
  // Keeps a reference, so the JSON object must outlive the visitor. A name reflected twice keeps
  // the later value.
  JsonFields(OrderedJson& out, bool scalarsOnly) : out_(out), scalarsOnly_(scalarsOnly) {}
  void field(std::string_view n, double& v) override { out_[std::string(n)] = number(v); }
  void field(std::string_view n, int& v) override { out_[std::string(n)] = v; }
  void field(std::string_view n, std::int64_t& v) override { out_[std::string(n)] = v; }
  void field(std::string_view n, bool& v) override { out_[std::string(n)] = v; }
  void field(std::string_view n, std::string& v) override { out_[std::string(n)] = v; }
  void field(std::string_view n, std::vector<double>& v) override {
    if (scalarsOnly_) return;
    OrderedJson list = OrderedJson::array();
    for (double x : v) list.push_back(number(x));
    out_[std::string(n)] = std::move(list);
  }

 private:
  OrderedJson& out_;
  bool scalarsOnly_;
};

// Finds one list field by name.
class ListFinder : public FieldVisitor {
 public:
  explicit ListFinder(std::string_view name) : name_(name) {}
  void field(std::string_view, double&) override {}
  void field(std::string_view, int&) override {}
  void field(std::string_view, std::int64_t&) override {}
  void field(std::string_view, bool&) override {}
  void field(std::string_view, std::string&) override {}
  void field(std::string_view n, std::vector<double>& v) override {
    // Points into the entity's own list, so it is good only while that entity and its list live.
    if (n == name_) found = &v;
  }
  std::vector<double>* found = nullptr;

 private:
  std::string_view name_;
};

// Built on first use, so a section can be registered from another file's static initialiser
// whatever the initialisation order.
std::vector<DumpSection>& sections() {
  static std::vector<DumpSection> s;
  return s;
}

std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

OrderedJson entityFields(Entity& e, bool scalarsOnly) {
  OrderedJson out = OrderedJson::object();
  JsonFields v(out, scalarsOnly);
  e.reflect(v);
  return out;
}

// An unknown class name gives nullptr, just like a known class without an instance.
Entity* firstByName(const World& w, std::string_view cls) {
  const ClassInfo* ci = ClassInfo::byName(cls);
  return ci ? w.first(*ci) : nullptr;
}

OrderedJson worldDump(const World& w) {
  OrderedJson d = OrderedJson::object();
  d["frame"] = w.frame();
  d["room"] = w.room();
  Entity* game = firstByName(w, "GAME");
  Entity* lvl = firstByName(w, "LvlMGMT");
  Entity* items = firstByName(w, "ItemMGMT");
  d["globals"] = game ? entityFields(*game) : OrderedJson::object();
  d["lvl"] = lvl ? entityFields(*lvl, true) : OrderedJson::object();
  // The first holder that reflects the name wins, even if its list is empty; null holders are
  // skipped. When nobody has it, the key is left out of the dump.
  auto list = [&](const char* name, std::initializer_list<Entity*> holders) {
    for (Entity* e : holders) {
      if (!e) continue;
      ListFinder f(name);
      e->reflect(f);
      if (f.found) {
        OrderedJson list = OrderedJson::array();
        for (double x : *f.found) list.push_back(number(x));
        d[name] = std::move(list);
        return;
      }
    }
  };
  list("Grid", {lvl, game, items});
  list("Item", {items});
  // Sections run in the order they were added. "entities" and "rng" are written afterwards, so a
  // section cannot replace "entities".
  for (const DumpSection& s : sections()) s(w, d);

  std::map<std::string, int> counts;
  for (Entity* e : w.all(Entity::classInfo()))
    if (e->alive() && e->active()) ++counts[e->cls().name];
  d["entities"] = counts;
  // Where the seeded generator stands: two replays that drew differently part here first.
  if (const Rng* r = w.backends().rng) d["rng"] = r->saveState();
  return d;
}

void addDumpSection(DumpSection section) { sections().push_back(std::move(section)); }

std::optional<int> keyByName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  // Two or more digits are a key code, while one digit is the key itself: "7" gives 55, the code
  // of '7', but "07" gives 7. The length limit also keeps std::stoi from overflowing and throwing.
  if (name.size() >= 2 &&
      std::all_of(name.begin(), name.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    if (name.size() > 3) return std::nullopt;
    const int code = std::stoi(std::string(name));
    if (code >= 1 && code <= 255) return code;
    return std::nullopt;
  }
  if (name.size() == 1) {
    // Virtual-key codes of letters and digits equal their upper-case ASCII codes, so "f" and "F"
    // both give 70.
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    if ((c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return static_cast<int>(c);
    return std::nullopt;
  }
  const std::string n = lower(name);
  // "F12" gives vk::F1 + 11 and "F13" is refused. A lone "f" never gets here, having been taken as
  // the letter above.
  if (n.size() >= 2 && n[0] == 'f' && std::all_of(n.begin() + 1, n.end(), ::isdigit) && n.size() <= 3) {
    const int k = std::stoi(n.substr(1));
    if (k >= 1 && k <= 12) return vk::F1 + k - 1;
    return std::nullopt;
  }
  static const std::map<std::string, int> names = {
      {"backspace", vk::Backspace},
      {"tab", vk::Tab},
      {"enter", vk::Enter},
      {"return", vk::Enter},
      {"shift", vk::Shift},
      {"control", vk::Control},
      {"ctrl", vk::Control},
      {"alt", vk::Alt},
      {"pause", vk::Pause},
      {"capslock", vk::CapsLock},
      {"escape", vk::Escape},
      {"esc", vk::Escape},
      {"space", vk::Space},
      {"pageup", vk::PageUp},
      {"pagedown", vk::PageDown},
      {"end", vk::End},
      {"home", vk::Home},
      {"left", vk::Left},
      {"up", vk::Up},
      {"right", vk::Right},
      {"down", vk::Down},
      {"printscreen", vk::PrintScreen},
      {"insert", vk::Insert},
      {"delete", vk::Delete},
  };
  auto it = names.find(n);
  if (it == names.end()) return std::nullopt;
  return it->second;
}

std::optional<int> mouseButtonByName(std::string_view n) {
  // Lower case only: "Left" and "Right" are the arrow keys.
  if (n == "left") return kMouseLeft;
  if (n == "right") return kMouseRight;
  if (n == "middle") return kMouseMiddle;
  return std::nullopt;
}

void placePointer(RawInput& in, const World& w, double roomX, double roomY) {
  in.mouseX = roomX;
  in.mouseY = roomY;
  View& v = const_cast<World&>(w).view();
  // The screen space follows the display's shape (1440 wide at 4:3), as the real pointer's does.
  World& mw = const_cast<World&>(w);
  // Without a Gfx the screen space is taken as 1920 x 1080.
  const double gw = w.hasGfx() ? mw.gfx().guiWidth() : 1920.0, gh = w.hasGfx() ? mw.gfx().guiHeight() : 1080.0;
  // Scales the offset inside the view to screen space: with v.x 100, v.w 960 and gw 1920, room x
  // 340 becomes 240 * 1920 / 960 = 480. Points outside the view are not clamped, and a view
  // without width passes the room value through instead of dividing by zero.
  in.guiX = v.w > 0 ? (roomX - v.x) * gw / v.w : roomX;
  in.guiY = v.h > 0 ? (roomY - v.y) * gh / v.h : roomY;
}

}  // namespace glorp
