/*
 * Keeps the process-wide table of entity classes and implements the motion, timer and drawing
 * parts of Entity. Classes enter the table through their classInfo(), whose static reference
 * registers on first call and asks for the parent's first, so a parent is listed before its
 * children. Motion is stored twice, as components and as speed with direction, and each setter
 * rewrites the other form. Lifetime calls pass to the world and do nothing without one.
 */
#include "platform/entity.h"

#include <cmath>
#include <map>

#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/world.h"

namespace glorp {

namespace {

struct ClassRegistry {
  std::vector<std::unique_ptr<ClassInfo>> owned;
  std::vector<ClassInfo*> list;
  std::map<std::string, ClassInfo*, std::less<>> byName;
};

// Built on first call, because registrations run from static initialisers in other source files,
// whose order the language leaves open.
ClassRegistry& registry() {
  static ClassRegistry r;
  return r;
}

}  // namespace

bool ClassInfo::isA(const ClassInfo& base) const {
  for (const ClassInfo* c = this; c; c = c->parent)
    if (c == &base) return true;
  return false;
}

const ClassInfo* ClassInfo::byName(std::string_view name) {
  auto& r = registry();
  auto it = r.byName.find(name);
  return it == r.byName.end() ? nullptr : it->second;
}

const std::vector<ClassInfo*>& ClassInfo::all() { return registry().list; }

ClassInfo& ClassInfo::registerClass(std::string name, const ClassInfo* parent,
                                    std::function<std::unique_ptr<Entity>()> make, bool pointerEnter) {
  auto& r = registry();
  auto it = r.byName.find(name);
  if (it != r.byName.end()) {
    // A second registration under one name would make two classes nobody can tell apart.
    logLine("class registered twice: " + name);
    return *it->second;
  }
  auto ci = std::make_unique<ClassInfo>();
  ci->name = std::move(name);
  ci->parent = parent;
  ci->make = std::move(make);
  ci->pointerEnter = pointerEnter;
  ci->index = static_cast<int>(r.list.size());
  // The heap object stays put when the vectors grow, so this pointer remains valid; `name` has
  // been moved from, hence raw->name as the key below.
  ClassInfo* raw = ci.get();
  r.owned.push_back(std::move(ci));
  r.list.push_back(raw);
  r.byName.emplace(raw->name, raw);
  return *raw;
}

ClassInfo& Entity::classInfo() {
  static ClassInfo& ci = ClassInfo::registerClass("Entity", nullptr, nullptr, false);
  return ci;
}

[[maybe_unused]] static const ClassInfo& glorp_reg_Entity = Entity::classInfo();

// ---- motion ----

void Entity::setVelocity(double h, double v) {
  hspeed_ = h;
  vspeed_ = v;
  speed_ = std::hypot(h, v);
  // At rest the direction stays what it was, so a later setSpeed goes the same way.
  if (h != 0 || v != 0) direction_ = pointDirection(0, 0, h, v);
}

void Entity::setHspeed(double v) { setVelocity(v, vspeed_); }
void Entity::setVspeed(double v) { setVelocity(hspeed_, v); }

// A negative speed is stored as given, whereas setVelocity's hypot never yields one.
void Entity::setSpeed(double s) {
  speed_ = s;
  hspeed_ = lengthdirX(s, direction_);
  vspeed_ = lengthdirY(s, direction_);
}

void Entity::setDirection(double deg) {
  double d = std::fmod(deg, 360.0);
  // fmod keeps the sign: -90 stays -90 and becomes 270 here. A tiny negative such as -1e-20 rounds
  // to exactly 360, which the next line folds to 0, keeping the range [0, 360).
  if (d < 0) d += 360.0;
  if (d >= 360.0) d = 0;
  direction_ = d;
  hspeed_ = lengthdirX(speed_, direction_);
  vspeed_ = lengthdirY(speed_, direction_);
}

void Entity::setMotion(double dir, double spd) {
  // Must come first, as setDirection computes the components from speed_.
  speed_ = spd;
  setDirection(dir);
}

void Entity::addMotion(double dir, double spd) {
  setVelocity(hspeed_ + lengthdirX(spd, dir), vspeed_ + lengthdirY(spd, dir));
}

// ---- placement ----

void Entity::setDepth(double d) {
  depth_ = d;
}

void Entity::setLayer(std::string_view name) {
  layer_ = std::string(name);
  depth_ = World::layerDepthOf(name);
}

// ---- timers ----

int Entity::timer(int n) const {
  if (n < 0 || n >= kTimerCount) return -1;
  return timers_[n];
}

void Entity::setTimer(int n, int frames) {
  if (n < 0 || n >= kTimerCount) {
    logLine("timer number out of range: " + std::to_string(n) + " on " + cls().name);
    return;
  }
  timers_[n] = frames > 0 ? frames : -1;
  if (frames <= 0) return;
  const std::uint64_t step = world_ ? world_->stepsBegun() : 0;
  // The first arming in a new step drops the previous step's bits; later ones add theirs, so
  // timers 2 and 5 give 4 | 32 = 36.
  if (armedInStep_ != step) {
    armedInStep_ = step;
    armedNow_ = 0;
  }
  armedNow_ = static_cast<std::uint16_t>(armedNow_ | (1u << n));
}

void Entity::cancelAllTimers() {
  for (int& t : timers_) t = -1;
}

// ---- look ----

int Entity::imageCount() const {
  if (sprite == kNoSprite || sprite >= Sprites::count()) return 0;
  return Sprites::def(sprite).frames;
}

void Entity::onDraw() { drawSelf(); }

void Entity::drawSelf() {
  if (sprite == kNoSprite || !world_ || !world_->hasGfx()) return;
  // An imageIndex of 2.7 draws frame 2.
  world_->gfx().spriteExt(sprite, std::floor(imageIndex), x, y, xscale, yscale, angle, blend, alpha);
}

// ---- lifetime ----

void Entity::destroy() {
  if (world_) world_->destroy(this);
}

void Entity::activate() {
  if (world_) world_->activate(this);
}

void Entity::deactivate() {
  if (world_) world_->deactivate(this);
}

}  // namespace glorp
