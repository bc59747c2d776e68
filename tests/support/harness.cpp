/*
 * Boots a real game inside a test, drives it one frame at a time with made-up input, and reads
 * back its entities, draws and sounds. Input calls such as pressing or moving the pointer only
 * change the raw input state; the game sees it when a step hands that state to the next frame, so
 * an action is always a change followed by a step. Entity fields are reached by name through a
 * visitor passed to the entity's reflection. Lookups that must succeed record a test failure and
 * return an empty value or NaN instead of stopping the test.
 */
#include "support/harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "console/room_jump.h"
#include "core/game.h"
#include "platform/log.h"
#include "platform/probe.h"
#include "run/boot_layers.h"

namespace glorp::test {
namespace {

// Reads or writes one field by name, whatever its kind.
class FieldAccess : public FieldVisitor {
 public:
  // Keeps only a view of the name, so the caller's text must outlive the visitor. One visitor
  // serves one pass over one entity: fill a set value first to write, or leave both empty to read.
  explicit FieldAccess(std::string_view name) : name_(name) {}
  std::optional<double> setNumber;
  std::optional<std::string> setString;
  std::optional<double> number;
  std::optional<std::string> string;
  std::optional<std::vector<double>> list;
  // Set by a field of any kind, while the optionals above tell which kind it was.
  bool found = false;

  void field(std::string_view n, double& v) override { num(n, v); }
  void field(std::string_view n, int& v) override {
    if (n != name_) return;
    found = true;
    // The fraction is dropped: setting 2.9 stores 2, and the number reported next is the stored 2.
    if (setNumber) v = static_cast<int>(*setNumber);
    number = v;
  }
  void field(std::string_view n, std::int64_t& v) override {
    if (n != name_) return;
    found = true;
    if (setNumber) v = static_cast<std::int64_t>(*setNumber);
    number = static_cast<double>(v);
  }
  void field(std::string_view n, bool& v) override {
    if (n != name_) return;
    found = true;
    if (setNumber) v = *setNumber != 0;
    number = v ? 1 : 0;
  }
  void field(std::string_view n, std::string& v) override {
    if (n != name_) return;
    found = true;
    if (setString) v = *setString;
    string = v;
  }
  // Lists are read only; a set value is ignored here.
  void field(std::string_view n, std::vector<double>& v) override {
    if (n != name_) return;
    found = true;
    list = v;
  }

 private:
  void num(std::string_view n, double& v) {
    if (n != name_) return;
    found = true;
    if (setNumber) v = *setNumber;
    number = v;
  }
  std::string_view name_;
};

}  // namespace

Harness::Harness(HarnessOptions o) {
  setLogToStderr(false);  // tests read recentLog() instead
  BootOptions b;
  b.mode = o.offscreen ? BootOptions::Mode::Offscreen : BootOptions::Mode::Headless;
  b.bootFirst = o.bootFirst;
  b.room = std::move(o.room);
  b.seed = o.seed;
  b.displayWidth = o.displayWidth;
  b.displayHeight = o.displayHeight;
  // A folder given by the caller lets several harnesses share saves; otherwise this harness uses
  // its own.
  saveDirPath_ = o.saveDir.empty() ? saveDir_.path() : o.saveDir;
  b.saveDir = saveDirPath_;
  b.draw = o.draw;
  b.paintThreads = o.paintThreads;
  b.services = std::move(o.services);
  app_ = BootGame(std::move(b));
  world_ = &app_->world();
  // A negative number means no supervisor was asked for. The jump acts on the running game, so it
  // has to follow the boot.
  if (o.supervisor >= 0 && !jumpWithSupervisor(o.supervisor))
    throw std::invalid_argument("a supervisor needs the jump into Roo_Main (bootFirst)");
  if (o.challenge >= 0 && !jumpWithChallenge(o.challenge))
    throw std::invalid_argument("a challenge needs the jump into Roo_Main (bootFirst)");
  placePointer(raw_, *world_, 0, 0);
  allowConsole_ = o.allowConsole;
  if (allowConsole_ && game()) game()->AllowConsole = true;
}

// The game is shut down first, while its save folder still exists and the log is still kept off
// stderr.
Harness::~Harness() {
  app_.reset();
  setLogToStderr(true);
}

// Sounds are cleared before each frame, so after several frames only the last one's remain. Typed
// text, backspaces and the last key are cleared after a frame and so reach just one; held keys,
// buttons and touches stay until released.
void Harness::step(int frames) {
  for (int i = 0; i < frames; ++i) {
    // Held through a restart of the game, which makes GAME afresh.
    if (allowConsole_ && game()) game()->AllowConsole = true;
    app_->audio().clearRecords();
    app_->frame(raw_);
    raw_.typed.clear();
    raw_.backspaces = 0;
    raw_.lastKey = 0;
  }
}

// Steps before it checks, so a condition that already holds still costs one frame, and a limit of
// 0 returns false unchecked.
bool Harness::stepUntil(const std::function<bool()>& done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    step();
    if (done()) return true;
  }
  return false;
}

std::uint64_t Harness::frame() const { return world_->frame(); }
const std::string& Harness::room() const { return world_->room(); }

void Harness::mouse(double x, double y) { placePointer(raw_, *world_, x, y); }
void Harness::mouseOn(const Entity& e) {
  const Box b = world_->bbox(e);
  const double x = (b.left + b.right) / 2, y = (b.top + b.bottom) / 2;
  expectOnScreen(x, y, e.cls().name);
  mouse(x, y);
}
bool Harness::onScreen(double x, double y) const {
  const View& v = world_->view();
  // The right and bottom edges are outside: with a view from 0 and 1920 wide, x = 1919.5 is on
  // screen and 1920 is not.
  return x >= v.x && x < v.x + v.w && y >= v.y && y < v.y + v.h;
}
void Harness::expectOnScreen(double x, double y, std::string_view what) const {
  const View& v = world_->view();
  EXPECT_TRUE(onScreen(x, y)) << what << " at (" << x << ", " << y << ") lies outside the window, which shows ("
                              << v.x << ", " << v.y << ") to (" << v.x + v.w << ", " << v.y + v.h << ")";
}
void Harness::press(int button) {
  // Buttons are numbered from 1; a number outside 1 to 5 is ignored.
  if (button >= 1 && button <= 5) raw_.mouse[static_cast<std::size_t>(button)] = true;
}
void Harness::release(int button) {
  if (button >= 1 && button <= 5) raw_.mouse[static_cast<std::size_t>(button)] = false;
}
// Takes holdFrames + 1 frames, the last one letting the game see the release.
void Harness::click(int button, int holdFrames) {
  press(button);
  step(holdFrames);
  release(button);
  step();
}

// The right button goes down before the left and comes up after it, so the left press and release
// both happen while it is held. The whole move takes 1 + 2 + 24 + 1 + 1 = 29 frames.
void Harness::aimAndLaunch(double x, double y) {
  expectOnScreen(x, y, "the aim point");
  mouse(x, y);
  step();
  press(kMouseRight);
  step(2);
  press(kMouseLeft);
  step(24);
  release(kMouseLeft);
  step();
  release(kMouseRight);
  step();
}
void Harness::keyDown(int k) {
  if (k >= 0 && k < 256) raw_.keys[static_cast<std::size_t>(k)] = true;
}
void Harness::keyUp(int k) {
  if (k >= 0 && k < 256) raw_.keys[static_cast<std::size_t>(k)] = false;
}
void Harness::tapKey(int k, int holdFrames) {
  keyDown(k);
  step(holdFrames);
  keyUp(k);
  step();
}
// Calls before a step add up, and the next frame gets the whole text at once.
void Harness::type(std::string_view text) { raw_.typed.append(text); }
void Harness::touch(int i, double x, double y) {
  if (i >= 0 && i < kMaxTouches) raw_.touches[static_cast<std::size_t>(i)] = {true, x, y};
}
// The last position is kept; only the contact ends.
void Harness::untouch(int i) {
  if (i >= 0 && i < kMaxTouches) raw_.touches[static_cast<std::size_t>(i)].down = false;
}

// An unknown class name counts as 0, so a misspelled one looks like a class with no instances.
int Harness::count(std::string_view cls) const {
  const ClassInfo* ci = ClassInfo::byName(cls);
  return ci ? world_->count(*ci) : 0;
}
Entity* Harness::first(std::string_view cls) const { return firstByName(*world_, cls); }
std::vector<Entity*> Harness::all(std::string_view cls) const {
  const ClassInfo* ci = ClassInfo::byName(cls);
  if (!ci) return {};
  std::vector<Entity*> out;
  for (Entity* e : world_->all(*ci))
    if (e->alive() && e->active()) out.push_back(e);
  return out;
}

// The failure is not fatal and null is still returned, so callers have to check the result.
Entity* Harness::must(std::string_view cls) const {
  Entity* e = first(cls);
  if (!e) ADD_FAILURE() << "no active " << cls << " in room " << world_->room();
  return e;
}

// A bool reads as 0 or 1. NaN equals nothing, so a comparison with a missing field fails too.
double Harness::field(Entity& e, std::string_view name) const {
  FieldAccess a(name);
  e.reflect(a);
  if (!a.number) {
    ADD_FAILURE() << e.cls().name << " has no number field " << name;
    return std::numeric_limits<double>::quiet_NaN();
  }
  return *a.number;
}
double Harness::field(std::string_view cls, std::string_view name) const {
  Entity* e = must(cls);
  return e ? field(*e, name) : std::numeric_limits<double>::quiet_NaN();
}
std::optional<std::string> Harness::text(std::string_view cls, std::string_view name) const {
  Entity* e = must(cls);
  if (!e) return std::nullopt;
  FieldAccess a(name);
  e->reflect(a);
  if (!a.string) ADD_FAILURE() << cls << " has no text field " << name;
  return a.string;
}
std::optional<std::vector<double>> Harness::list(std::string_view cls, std::string_view name) const {
  Entity* e = must(cls);
  if (!e) return std::nullopt;
  FieldAccess a(name);
  e->reflect(a);
  if (!a.list) ADD_FAILURE() << cls << " has no list field " << name;
  return a.list;
}
// Also false when no active instance exists, and records no failure either way.
bool Harness::hasField(std::string_view cls, std::string_view name) const {
  Entity* e = first(cls);
  if (!e) return false;
  FieldAccess a(name);
  e->reflect(a);
  return a.found;
}
void Harness::setField(Entity& e, std::string_view name, double v) {
  FieldAccess a(name);
  a.setNumber = v;
  e.reflect(a);
  // The number is filled only by a numeric field, so a text or list field of this name is reported
  // as well.
  if (!a.number) ADD_FAILURE() << e.cls().name << " has no number field " << name;
}
void Harness::setField(std::string_view cls, std::string_view name, double v) {
  if (Entity* e = must(cls)) setField(*e, name, v);
}
void Harness::setText(std::string_view cls, std::string_view name, std::string v) {
  Entity* e = must(cls);
  if (!e) return;
  FieldAccess a(name);
  a.setString = std::move(v);
  e->reflect(a);
  if (!a.string) ADD_FAILURE() << cls << " has no text field " << name;
}

const std::vector<DrawRecord>& Harness::draws() const { return app_->gfx().records(); }
// The pointers lead into the renderer's own records, so use them before stepping again.
std::vector<const DrawRecord*> Harness::drawsNamed(std::string_view name) const {
  std::vector<const DrawRecord*> out;
  for (const auto& r : draws())
    if (r.name == name) out.push_back(&r);
  return out;
}
// Matches part of a drawn string, case included.
bool Harness::drewText(std::string_view text) const {
  for (const auto& r : draws())
    if ((r.kind == DrawRecord::Kind::Text || r.kind == DrawRecord::Kind::RichText) &&
        r.name.find(text) != std::string::npos)
      return true;
  return false;
}
const std::vector<AudioRecord>& Harness::sounds() const { return app_->audio().records(); }
// Counts plays in the last stepped frame only.
int Harness::played(std::string_view sound) const {
  int n = 0;
  for (const auto& r : sounds()) n += r.kind == AudioRecord::Kind::Play && r.sound == sound;
  return n;
}

// Measures with the record's font, which stays set on the renderer afterwards. The anchor depends
// on alignment: centred text 40 wide at x = 100 spans 80 to 120, right-aligned 60 to 100.
Box drawnTextBox(const DrawRecord& r) {
  Gfx& g = rt().gfx();
  g.setFont(r.font);
  // Wrapping is measured before scaling, so the wrap width is in unscaled units; 0 or less means a
  // single unwrapped measure.
  const double w = (r.wrapWidth > 0 ? g.textWidthExt(r.name, r.sep, r.wrapWidth) : g.textWidth(r.name)) * r.xscale;
  const double hgt = (r.wrapWidth > 0 ? g.textHeightExt(r.name, r.sep, r.wrapWidth) : g.textHeight(r.name)) * r.yscale;
  const double left = r.x - (r.halign == HAlign::Left ? 0 : r.halign == HAlign::Center ? w / 2 : w);
  const double top = r.y - (r.valign == VAlign::Top ? 0 : r.valign == VAlign::Middle ? hgt / 2 : hgt);
  return {left, top, left + w, top + hgt};
}


}  // namespace glorp::test
