#include "board/board_util.h"

#include <string>

#include "items/game_events.h"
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

void stepCyclic(double& counter, int n, const char* event) {
  counter += 1;
  if (counter >= n) {
    GameEv(event);
    counter = 0;
  }
}

namespace {

// Visits one named numeric field, reading or writing it.
class OneField : public FieldVisitor {
 public:
  OneField(std::string_view name, bool write, double value) : name_(name), write_(write), value_(value) {}
  void field(std::string_view n, double& v) override { take(n, v); }
  void field(std::string_view n, int& v) override {
    double d = v;
    take(n, d);
    v = static_cast<int>(d);
  }
  void field(std::string_view n, bool& v) override {
    double d = v ? 1 : 0;
    take(n, d);
    v = d != 0;
  }
  void field(std::string_view, std::string&) override {}
  void field(std::string_view, std::vector<double>&) override {}
  bool found = false;
  double value() const { return value_; }

 private:
  void take(std::string_view n, double& v) {
    if (n != name_) return;
    found = true;
    if (write_)
      v = value_;
    else
      value_ = v;
  }
  std::string_view name_;
  bool write_;
  double value_;
};

}  // namespace

void setFieldNamed(Entity& e, std::string_view field, double value) {
  OneField f(field, true, value);
  e.reflect(f);
}

double getFieldNamed(Entity& e, std::string_view field, double fallback) {
  OneField f(field, false, fallback);
  e.reflect(f);
  return f.found ? f.value() : fallback;
}

}  // namespace glorp
