/*
 * Turns names into class lookups and field access at run time. Class queries resolve the name
 * first and give false, null or an empty list when that fails, so the world is asked only about a
 * class that was found. Field access runs a visitor over what the entity reflects, and a small
 * lambda per accessor decides which value types it accepts. A wrong name or a wrong type therefore
 * passes silently.
 */
#include "platform/fields.h"

#include "platform/world.h"

namespace glorp {

const ClassInfo* classNamed(std::string_view name) { return ClassInfo::byName(name); }

bool existsNamed(std::string_view name) {
  const ClassInfo* c = classNamed(name);
  return c && rt().exists(*c);
}

Entity* firstNamed(std::string_view name) {
  const ClassInfo* c = classNamed(name);
  return c ? rt().first(*c) : nullptr;
}

std::vector<Entity*> allNamed(std::string_view name) {
  const ClassInfo* c = classNamed(name);
  return c ? rt().all(*c) : std::vector<Entity*>{};
}

namespace {

// Finds one field by name and hands it to `take`; every kind of field is visited.
template <class Take>
class OneField : public FieldVisitor {
 public:
  // Holds only a view of the name, so the visitor must not outlive the caller's string; visitField
  // uses it within one call.
  OneField(std::string_view name, Take take) : name_(name), take_(take) {}
  void field(std::string_view n, double& v) override {
    if (n == name_) take_(v);
  }
  void field(std::string_view n, int& v) override {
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

template <class Take>
void visitField(Entity& e, std::string_view name, Take take) {
  OneField<Take> f(name, take);
  e.reflect(f);
}

template <class T>
constexpr bool kNumeric = std::is_same_v<T, double> || std::is_same_v<T, int> || std::is_same_v<T, bool>;

}  // namespace

void setFieldNamed(Entity& e, std::string_view field, double value) {
  // The lambda is compiled for all five field types, so the branches must be if constexpr:
  // assigning a double to a vector would not compile.
  visitField(e, field, [&](auto& v) {
    using T = std::decay_t<decltype(v)>;
    // For a bool, 0.5 stores true; for an int, the cast drops the fraction, so 2.9 stores 2.
    if constexpr (std::is_same_v<T, bool>)
      v = value != 0;
    else if constexpr (kNumeric<T>)
      v = static_cast<T>(value);
  });
}

double getFieldNamed(Entity& e, std::string_view field, double fallback) {
  double out = fallback;
  visitField(e, field, [&](auto& v) {
    using T = std::decay_t<decltype(v)>;
    // A bool reads as 0 or 1; a text or list field of this name leaves the fallback in place.
    if constexpr (kNumeric<T>) out = static_cast<double>(v);
  });
  return out;
}

std::vector<double>* listFieldNamed(Entity& e, std::string_view field) {
  std::vector<double>* out = nullptr;
  visitField(e, field, [&](auto& v) {
    // Points at the reflected vector itself, not a copy: edits through it change the field, and it
    // must not be used once that vector is gone.
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::vector<double>>) out = &v;
  });
  return out;
}

std::string getTextNamed(Entity& e, std::string_view field, std::string fallback) {
  visitField(e, field, [&](auto& v) {
    // The by-value parameter doubles as the result, overwritten only by a matching text field.
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) fallback = v;
  });
  return fallback;
}

void setTextNamed(Entity& e, std::string_view field, const std::string& value) {
  visitField(e, field, [&](auto& v) {
    if constexpr (std::is_same_v<std::decay_t<decltype(v)>, std::string>) v = value;
  });
}

}  // namespace glorp
