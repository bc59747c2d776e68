// Entities and their classes: the unit every part of the game is built from.
// The frame rules that give the handlers below their timing are written down in
// src/platform/RUNTIME.md and checked by tests/platform/.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/sprite.h"

namespace glorp {

class Entity;
class World;
class FieldVisitor;

// Entity references are plain numbers. Real ids start at 100001 and are never reused,
// so the small "none" markers (-1, -4) and small codes kept in the same fields never
// name an entity.
using Id = std::int32_t;
inline constexpr Id kNone = -1;
inline constexpr Id kNoneTarget = -4;
inline constexpr Id kFirstId = 100001;

inline constexpr int kTimerCount = 12;

// A class is data: it can be looked up by name, asked to make an instance, tested for
// ancestry and asked for its default sprite (which game code may change at run time; it
// then applies to every instance created afterwards).
struct ClassInfo {
  std::string name;
  const ClassInfo* parent = nullptr;
  std::function<std::unique_ptr<Entity>()> make;  // empty for abstract bases
  SpriteId defaultSprite = kNoSprite;
  int index = -1;  // dense number, in registration order
  // False when neither the class nor a base below Entity handles onPointerEnter: the world
  // then spares it the pointer test.
  bool pointerEnter = true;

  bool isA(const ClassInfo& base) const;
  bool is(const ClassInfo& exact) const { return this == &exact; }

  // Every registered class, by name; nullptr when unknown.
  static const ClassInfo* byName(std::string_view name);
  static const std::vector<ClassInfo*>& all();
  static ClassInfo& registerClass(std::string name, const ClassInfo* parent,
                                  std::function<std::unique_ptr<Entity>()> make, bool pointerEnter = true);

  // Cached list of the classes this class handles touches for; filled on first use.
  mutable std::optional<std::vector<const ClassInfo*>> touchList;
};

// Place inside a class body: GLORP_ENTITY(Peg, ParPeg). Pair with GLORP_REGISTER(Peg) in
// the .cpp (or GLORP_REGISTER_ABSTRACT for bases that are never created themselves).
#define GLORP_ENTITY(Name, Parent)                                             \
 public:                                                                       \
  using Super = Parent;                                                        \
  static ::glorp::ClassInfo& classInfo();                                      \
  const ::glorp::ClassInfo& cls() const override { return Name::classInfo(); } \
                                                                               \
 private:

// Whether the class declares onPointerEnter or inherits it from a class other than Entity.
#define GLORP_HANDLES_POINTER_ENTER(Name) \
  (!std::is_same_v<decltype(&Name::onPointerEnter), void (::glorp::Entity::*)()>)

#define GLORP_REGISTER(Name)                                                           \
  ::glorp::ClassInfo& Name::classInfo() {                                              \
    static ::glorp::ClassInfo& ci = ::glorp::ClassInfo::registerClass(                 \
        #Name, &Name::Super::classInfo(),                                              \
        []() -> std::unique_ptr<::glorp::Entity> { return std::make_unique<Name>(); }, \
        GLORP_HANDLES_POINTER_ENTER(Name));                                            \
    return ci;                                                                         \
  }                                                                                    \
  [[maybe_unused]] static const ::glorp::ClassInfo& glorp_reg_##Name = Name::classInfo();

#define GLORP_REGISTER_ABSTRACT(Name)                                                  \
  ::glorp::ClassInfo& Name::classInfo() {                                              \
    static ::glorp::ClassInfo& ci = ::glorp::ClassInfo::registerClass(                 \
        #Name, &Name::Super::classInfo(), nullptr, GLORP_HANDLES_POINTER_ENTER(Name)); \
    return ci;                                                                         \
  }                                                                                    \
  [[maybe_unused]] static const ::glorp::ClassInfo& glorp_reg_##Name = Name::classInfo();

// Collision shape in the entity's own space (before scale and rotation), relative to its
// position. Without an explicit shape an entity uses its sprite's mask.
struct Shape {
  enum class Kind { None, Rect, Circle, Ellipse } kind = Kind::None;
  double left = 0, top = 0, right = 0, bottom = 0;  // Rect/Ellipse bounds
  double radius = 0;                                // Circle (centre at the origin)
  static Shape rect(double l, double t, double r, double b) { return {Kind::Rect, l, t, r, b, 0}; }
  static Shape circle(double r) { return {Kind::Circle, -r, -r, r, r, r}; }
  static Shape ellipse(double l, double t, double r, double b) { return {Kind::Ellipse, l, t, r, b, 0}; }
};

struct Box {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
};

class Entity {
 public:
  Entity() = default;
  Entity(const Entity&) = delete;
  Entity& operator=(const Entity&) = delete;
  virtual ~Entity() = default;

  static ClassInfo& classInfo();  // the root class "Entity"
  virtual const ClassInfo& cls() const { return classInfo(); }
  bool isA(const ClassInfo& c) const { return cls().isA(c); }
  template <class T>
  bool isA() const {
    return cls().isA(T::classInfo());
  }
  template <class T>
  T* as() {
    return isA<T>() ? static_cast<T*>(this) : nullptr;
  }

  Id id() const { return id_; }
  // False once destroyed. Inside its own onDestroy it is still counted by class counts
  // and "is it the last one" tests; from the moment onDestroy returns it fails them all.
  bool alive() const { return alive_; }
  bool active() const { return active_; }

  // ---- handlers (override what the class handles; a child may call Super::...) ----
  virtual void onCreate() {}
  virtual void onBeginStep() {}
  virtual void onTimer(int /*n*/) {}
  virtual void onStep() {}
  virtual void onEndStep() {}
  virtual void onDraw();  // default: draw the sprite with the entity's own look
  virtual void onDrawGui() {}
  virtual void onDestroy() {}
  virtual void onRoomStart() {}
  virtual void onRoomEnd() {}
  virtual void onGameEnd() {}
  virtual void onPointerEnter() {}
  virtual void onUserEvent(int /*n*/) {}
  // Results of the platform services (sign-in, saved games...), delivered before the
  // begin update of the frame after they arrive. The map has at least "type".
  virtual void onAsyncEvent(const std::string& /*jsonText*/) {}
  // Called once per overlapping entity of each class named by touchClasses(); `as` says
  // which of those classes matched (a wall touched by a ball that handles both AnyPeg and
  // ParWall runs twice, once for each).
  virtual void onTouch(const ClassInfo& /*as*/, Entity& /*other*/) {}
  // The classes whose touches this class handles, in the order they run. Asked once per
  // class; a child that only adds to its parent's list calls Super::touchClasses first.
  virtual void touchClasses(std::vector<const ClassInfo*>& /*out*/) const {}
  // Named fields for dumps, the console and tests.
  virtual void reflect(FieldVisitor& /*v*/) {}

  // ---- placement ----
  double x = 0, y = 0;
  double xprevious = 0, yprevious = 0;
  double xstart = 0, ystart = 0;
  double depth() const { return depth_; }
  void setDepth(double d);  // explicit depth, overrides the layer's
  const std::string& layer() const { return layer_; }
  void setLayer(std::string_view name);  // moves to the layer and takes its depth
  bool persistent = false;

  // ---- motion (built in; applied after the update phase) ----
  double hspeed() const { return hspeed_; }
  double vspeed() const { return vspeed_; }
  double speed() const { return speed_; }
  double direction() const { return direction_; }  // degrees, counterclockwise, y down
  void setHspeed(double v);
  void setVspeed(double v);
  void setSpeed(double s);
  void setDirection(double deg);
  void setMotion(double dir, double spd);  // both at once
  void addMotion(double dir, double spd);  // vector addition to the current motion
  double friction = 0;
  double gravity = 0;
  double gravityDirection = 270;

  // ---- look ----
  SpriteId sprite = kNoSprite;
  SpriteId mask = kNoSprite;   // collision mask sprite; kNoSprite = the sprite itself
  std::optional<Shape> shape;  // explicit collision shape, overrides any mask
  double imageIndex = 0;       // fractional; the whole part is shown
  double imageSpeed = 1;       // factor of the sprite's own speed
  double xscale = 1, yscale = 1;
  double angle = 0;
  int blend = 0xFFFFFF;  // 24-bit, red in the low byte
  double alpha = 1;
  bool visible = true;
  bool solid = false;
  int imageCount() const;  // frames of the current sprite (0 without one)
  void drawSelf();         // what the default world draw does

  // ---- timers 0..11, counting frames ----
  // -1 means not running. Arming with k > 0 in frame F (any phase) fires in the timer
  // phase of frame F + k; arming with 0 or less cancels without firing.
  int timer(int n) const;
  void setTimer(int n, int frames);
  bool timerRunning(int n) const { return timer(n) > 0; }
  void cancelTimer(int n) { setTimer(n, -1); }
  void armIfIdle(int n, int frames) {
    if (!timerRunning(n)) setTimer(n, frames);
  }
  void cancelAllTimers();

  // ---- lifetime ----
  void destroy();  // runs onDestroy at once; see RUNTIME.md for what remains visible
  void activate();
  void deactivate();

  // The world this entity lives in (set at creation).
  World* world() const { return world_; }

  // World bookkeeping; game code leaves these alone.
  struct Internal;

 private:
  friend class World;
  friend struct Internal;
  Id id_ = kNone;
  bool alive_ = true;
  bool active_ = true;
  bool dying_ = false;
  double depth_ = 0;
  std::string layer_;
  double hspeed_ = 0, vspeed_ = 0, speed_ = 0, direction_ = 0;
  int timers_[kTimerCount] = {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};
  // Timers armed during step `armedInStep_` (one bit each) skip that step's countdown.
  std::uint64_t armedInStep_ = 0;
  std::uint16_t armedNow_ = 0;
  std::uint64_t order_ = 0;  // creation order
  World* world_ = nullptr;
  std::size_t slot_ = 0;                 // place in the world's creation-order table
  std::uint32_t shapeSlot_ = 0;          // its entry in the world's shape cache
  bool pointerInside_ = false;           // for onPointerEnter
  void setVelocity(double h, double v);  // keeps speed and direction in step
};

// Visits named fields of an entity (dumps, console, tests). Each call names one field.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(std::string_view name, double& v) = 0;
  virtual void field(std::string_view name, int& v) = 0;
  virtual void field(std::string_view name, std::int64_t& v) = 0;
  virtual void field(std::string_view name, bool& v) = 0;
  virtual void field(std::string_view name, std::string& v) = 0;
  virtual void field(std::string_view name, std::vector<double>& v) = 0;
};

}  // namespace glorp
