/*
 * Lets code reach classes, entities and fields through names instead of C++ types. Class access
 * goes through lookUp, which asks the ClassInfo registry and reports a miss; callers then get
 * nullptr, false or an empty list, so an unregistered class is no error. Field access runs the
 * entity's own reflect with a visitor that reacts to one name. The numbered families turn a
 * supervisor, challenge or trial number into a class name for the same lookups.
 */
#include "core/names.h"

#include <set>

#include "core/shared.h"
#include "platform/log.h"
#include "platform/world.h"

namespace glorp {

const char* subsystemName(Subsystem s) {
  switch (s) {
    case Subsystem::Platform:
      return "platform";
    case Subsystem::Core:
      return "core";
    case Subsystem::Shell:
      return "shell";
    case Subsystem::Board:
      return "board";
    case Subsystem::Run:
      return "run";
    case Subsystem::Presentation:
      return "presentation";
    case Subsystem::Items:
      return "items";
    case Subsystem::ItemEffects:
      return "item_effects";
    case Subsystem::Perks:
      return "perks";
    case Subsystem::Shop:
      return "shop";
    case Subsystem::Cafe:
      return "cafe";
    case Subsystem::Persistence:
      return "persistence";
    case Subsystem::Modes:
      return "modes";
    case Subsystem::Meta:
      return "meta";
    case Subsystem::Console:
      return "console";
  }
  // Reached only by a value that matches no enumerator. With no default label above, compilers
  // that check switches can warn when a new subsystem lacks a case.
  return "?";
}

const std::vector<Subsystem>& landed() {
  static const std::vector<Subsystem> subsystems = {
      Subsystem::Platform, Subsystem::Core,  Subsystem::Shell,       Subsystem::Board, Subsystem::Run,
      Subsystem::Presentation, Subsystem::Items, Subsystem::ItemEffects, Subsystem::Perks, Subsystem::Shop,
      Subsystem::Cafe,     Subsystem::Persistence, Subsystem::Modes, Subsystem::Meta, Subsystem::Console};
  return subsystems;
}

namespace named {

const std::vector<const ClassName*>& allClasses() {
#define GLORP_LIST_CLASS(cls, sub, mark) &cls,
  static const std::vector<const ClassName*> all = {GLORP_NAMED_CLASSES(GLORP_LIST_CLASS)};
#undef GLORP_LIST_CLASS
  return all;
}

const std::vector<const FieldName*>& allFields() {
// Pastes the two parts with an underscore, so a row (A, B) lists the address of the constant A_B,
// which has to exist under that exact name.
#define GLORP_LIST_FIELD(cls, field) &cls##_##field,
  static const std::vector<const FieldName*> all = {GLORP_NAMED_FIELDS(GLORP_LIST_FIELD)};
#undef GLORP_LIST_FIELD
  return all;
}

namespace {
// N comes from the array itself, so a family can grow without a count to update. It is cast to int
// to keep the comparison signed. With first = 1, n = 11 gives index 10, while n = 0 gives -1 and
// so nullptr.
template <std::size_t N>
const ClassName* pick(const ClassName* const (&family)[N], int first, int n) {
  const int i = n - first;
  return i >= 0 && i < static_cast<int>(N) ? family[i] : nullptr;
}
}  // namespace

const ClassName* supervisorManager(int n) {
  // Supervisors 2, 6, 8 and 10 are reached by type everywhere else; only this family names them.
  static constexpr ClassName kSV2Manager{"SV2Manager", Subsystem::Modes, Mark::Built};
  // These constants have to be static: their addresses go into kAll and out to callers, and must
  // stay valid after the return.
  static constexpr ClassName kSV6Manager{"SV6Manager", Subsystem::Modes, Mark::Built};
  static constexpr ClassName kSV8Manager{"SV8Manager", Subsystem::Modes, Mark::Built};
  static constexpr ClassName kSV10Manager{"SV10Manager", Subsystem::Modes, Mark::Built};
  static const ClassName* const kAll[] = {&SV1Manager, &kSV2Manager, &SV3Manager, &SV4Manager,
                                          &SV5Manager, &kSV6Manager, &SV7Manager, &kSV8Manager,
                                          &SV9Manager, &kSV10Manager, &SV11Manager};
  return pick(kAll, 1, n);
}

// Covers 0..9. A ChallengeMode of -1 or 10 gives nullptr; the CH10_ classes come from trialLevel.
const ClassName* challengeManager(int n) {
  static const ClassName* const kAll[] = {&CH0Manager, &CH1Manager, &CH2Manager, &CH3Manager, &CH4Manager,
                                          &CH5Manager, &CH6Manager, &CH7Manager, &CH8Manager, &CH9Manager};
  return pick(kAll, 0, n);
}

const ClassName* trialLevel(int n) {
  static const ClassName* const kAll[] = {&CH10_1Manager, &CH10_2Manager, &CH10_3Manager, &CH10_4Manager,
                                          &CH10_5Manager};
  return pick(kAll, 1, n);
}

}  // namespace named

namespace {

// A static inside a function is built on first use, so a lookup made during static initialization
// still finds a ready list.
std::vector<std::string>& misses() {
  static std::vector<std::string> m;
  return m;
}

// Once per text, and only in a debug build: a lookup that finds nothing is usually a class
// still to be built, sometimes a fault, and the log is where the difference shows.
void missed([[maybe_unused]] const std::string& what) {
#ifndef NDEBUG
  static std::set<std::string> seen;
  // insert reports false for a text already seen, so a lookup repeated every frame is logged and
  // listed once.
  if (!seen.insert(what).second) return;
  misses().push_back(what);
  logLine("by-name lookup found nothing: " + what);
#endif
}

// The value of whose only shapes the report, as in "shop class" or "table class" before the name;
// it plays no part in the search.
const ClassInfo* lookUp(std::string_view name, std::string_view whose) {
  const ClassInfo* c = ClassInfo::byName(name);
  if (!c) missed(std::string(whose) + " class " + std::string(name));
  return c;
}

}  // namespace

// In the order of the first miss; stays empty when NDEBUG is defined.
const std::vector<std::string>& namesNotFound() { return misses(); }

const ClassInfo* classNamed(const ClassName& name) { return lookUp(name.name, subsystemName(name.owner)); }

const ClassInfo* tableClass(std::string_view name) { return lookUp(name, "table"); }

// False both when the class isn't registered and when it has no entity; only the first case is
// reported as a miss.
bool existsNamed(const ClassName& name) {
  const ClassInfo* c = classNamed(name);
  return c && rt().exists(*c);
}

Entity* firstNamed(const ClassName& name) {
  const ClassInfo* c = classNamed(name);
  return c ? rt().first(*c) : nullptr;
}

std::vector<Entity*> allNamed(const ClassName& name) {
  const ClassInfo* c = classNamed(name);
  return c ? rt().all(*c) : std::vector<Entity*>{};
}

bool isNamed(const Entity& e, const ClassName& name) {
  const ClassInfo* c = classNamed(name);
  return c && e.isA(*c);
}

// A class can be registered without a make function. That gives nullptr too, but without a
// reported miss, so callers have to check the result.
Entity* createNamed(const ClassName& name, double x, double y, std::string_view layer) {
  const ClassInfo* c = classNamed(name);
  return c && c->make ? rt().create(*c, x, y, layer) : nullptr;
}

Entity* createNamedAtDepth(const ClassName& name, double x, double y, double depth) {
  const ClassInfo* c = classNamed(name);
  return c && c->make ? rt().createAtDepth(*c, x, y, depth) : nullptr;
}

void destroyNamed(const ClassName& name) {
  if (const ClassInfo* c = classNamed(name)) destroyAll(*c);
}

namespace {

// Finds one field by name and hands it to `take`; every kind of field is visited.
template <class Take>
class OneField : public FieldVisitor {
 public:
  OneField(std::string_view name, Take take) : name_(name), take_(take) {}
  void field(std::string_view n, double& v) override {
    if (n == name_) take_(v);
  }
  void field(std::string_view n, int& v) override {
    if (n == name_) take_(v);
  }
  void field(std::string_view n, std::int64_t& v) override {
    if (n == name_) take_(v);
  }
  void field(std::string_view n, bool& v) override {
    if (n == name_) take_(v);
  }
  void field(std::string_view n, std::string& v) override {
    if (n == name_) take_(v);
  }
  void field(std::string_view n, std::vector<double>& v) override {
    if (n == name_) take_(v);
  }

 private:
  std::string_view name_;
  Take take_;
};

// Calls take with the field by reference, so it can read or write in place. The generic lambda is
// needed because OneField calls it with each field type. A field of an unsuitable type still
// counts as found: take ignores it and no miss is reported.
template <class Take>
void visitField(Entity& e, const FieldName& field, Take take) {
  bool found = false;
  OneField f(field.name, [&](auto& v) {
    found = true;
    take(v);
  });
  e.reflect(f);
  if (!found)
    missed(subsystemName(field.cls->owner) + std::string(" field ") + std::string(field.cls->name) + "." +
           std::string(field.name) + " on " + e.cls().name);
}

template <class T>
constexpr bool kNumeric = std::is_same_v<T, double> || std::is_same_v<T, int> || std::is_same_v<T, std::int64_t> ||
                           std::is_same_v<T, bool>;

}  // namespace

void setFieldNamed(Entity& e, const FieldName& field, double value) {
  visitField(e, field, [&](auto& v) {
    using T = std::decay_t<decltype(v)>;
    // bool is tested first because it also counts as numeric. For a bool, anything but 0 is true,
    // so 0.5 gives true; an int gets 2.9 cut to 2. Texts and lists stay unchanged.
    if constexpr (std::is_same_v<T, bool>)
      v = value != 0;
    else if constexpr (kNumeric<T>)
      v = static_cast<T>(value);
  });
}

// A bool reads as 0 or 1. The fallback comes back when the field is missing and also when it is a
// text or a list.
double getFieldNamed(Entity& e, const FieldName& field, double fallback) {
  double out = fallback;
  visitField(e, field, [&](auto& v) {
    using T = std::decay_t<decltype(v)>;
    if constexpr (kNumeric<T>) out = static_cast<double>(v);
  });
  return out;
}

// Returns the address of the vector that reflect handed over, not a copy, so writes go through to
// it and the pointer must not outlive the entity. Any other field type gives nullptr.
std::vector<double>* listFieldNamed(Entity& e, const FieldName& field) {
  std::vector<double>* out = nullptr;
  visitField(e, field, [&](auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::vector<double>>) out = &v;
  });
  return out;
}

// The by-value fallback doubles as the result and is overwritten only when a text field matches.
std::string getTextNamed(Entity& e, const FieldName& field, std::string fallback) {
  visitField(e, field, [&](auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) fallback = v;
  });
  return fallback;
}

// Numbers are not converted from text: a matching field of another type keeps its value.
void setTextNamed(Entity& e, const FieldName& field, const std::string& value) {
  visitField(e, field, [&](auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) v = value;
  });
}

}  // namespace glorp
