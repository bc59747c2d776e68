// The scene runtime: rooms, layers, the entity table, the frame loop and every query.
// Frame rules: src/platform/RUNTIME.md.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/entity.h"

namespace glorp {

class Gfx;
class Audio;
class Input;
class Rng;
class Storage;
class Clock;
class Services;
class Particles;

// An entity placed in a room's design: created in placement order when the room starts,
// each followed by its own set-up code, all before any room-start handler.
struct Placement {
  std::string cls;
  double x = 0, y = 0;
  std::string layer;
  std::function<void(Entity&)> setup;  // may be empty
};

struct RoomDef {
  std::string name;
  double width = 1920, height = 1080;
  std::vector<Placement> placements;
  // Extra code run after the placements are created and before room-start handlers.
  std::function<void(World&)> build;
};

struct Layer {
  std::string name;
  double depth = 0;
};

struct View {
  double x = 0, y = 0, w = 1920, h = 1080;
};

enum class Precision { Exact, BoundingBox };

class World {
 public:
  World();
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // ---- services this world runs with (owned elsewhere, set before start) ----
  Gfx& gfx();
  Audio& audio();
  Input& input();
  Rng& rng();          // the one seeded game generator
  Rng& cosmeticRng();  // purely visual randomness; never touches a seeded run
  Storage& storage();
  Clock& clock();
  Services& services();
  Particles& particles();
  struct Backends {
    Gfx* gfx = nullptr;
    Audio* audio = nullptr;
    Input* input = nullptr;
    Rng* rng = nullptr;
    Rng* cosmeticRng = nullptr;
    Storage* storage = nullptr;
    Clock* clock = nullptr;
    Services* services = nullptr;
    Particles* particles = nullptr;
  };
  void setBackends(const Backends& b);
  const Backends& backends() const;
  bool hasGfx() const { return backends().gfx != nullptr; }

  // ---- rooms ----
  static void defineRoom(RoomDef def);  // game-wide catalogue of rooms, by name
  static const RoomDef* roomDef(std::string_view name);
  static std::vector<std::string> roomNames();
  static void setFirstRoom(std::string name);
  static const std::string& firstRoom();

  void start(std::string_view room = {});  // builds the first (or named) room
  void gotoRoom(std::string_view name);    // takes effect at the end of the frame
  void restartRoom();                      // likewise
  void restartGame();                      // destroys everything; starts over at the first room
  // Where a requested change goes (this room for a restart), also while the room end
  // handlers run; empty when none is asked for.
  const std::string& nextRoom() const;
  bool endRequested() const;  // the game asked to quit
  void requestEnd();
  // Runs every active entity's game-end handler once; the app calls it before closing.
  void gameEnd();
  // The room being entered or shown. Between a room change and the building of the new
  // room (see RUNTIME.md) this is already the new room while roomStarted() is false.
  const std::string& room() const;
  bool roomStarted() const;
  double roomWidth() const;
  double roomHeight() const;
  void setRoomWidth(double w);
  void setRoomHeight(double h);
  View& view();

  // ---- layers (lower depth draws on top) ----
  // The standard layers are defined from the start (RUNTIME.md lists them).
  static void defineLayer(std::string name, double depth);
  double layerDepth(std::string_view name) const { return layerDepthOf(name); }
  bool hasLayer(std::string_view name) const;
  static double layerDepthOf(std::string_view name);  // 0 (and a log line) when unknown
  static std::vector<Layer> layers();                 // as defined now
  static std::vector<Layer> standardLayers();         // the built-in set the world starts with

  // ---- frame ----
  // One frame is step() then draw(). step() runs the logic phases of RUNTIME.md; draw()
  // runs the world and screen-space draws and then ends the frame, which is when a
  // requested room change takes effect. A step() that follows a step() without a draw()
  // (headless runs that draw nothing) ends the previous frame first.
  void step();
  void draw();
  void runFrame() {
    step();
    draw();
  }
  std::uint64_t frame() const;  // frames stepped since start
  // Frees destroyed entities now if no handler or frame phase is running.
  void collectGarbage();

  // ---- creation ----
  Entity* create(const ClassInfo& c, double x, double y, std::string_view layer);
  Entity* createAtDepth(const ClassInfo& c, double x, double y, double depth);
  template <class T>
  T* create(double x, double y, std::string_view layer) {
    return static_cast<T*>(create(T::classInfo(), x, y, layer));
  }
  template <class T>
  T* createAtDepth(double x, double y, double depth) {
    return static_cast<T*>(createAtDepth(T::classInfo(), x, y, depth));
  }
  void destroy(Entity* e);  // any living entity, deactivated ones too
  void destroy(Id id);      // only an active one: a deactivated entity is not found by id

  // ---- lookup (active, living entities unless said otherwise) ----
  Entity* find(Id id) const;     // nullptr when gone or deactivated
  Entity* findAny(Id id) const;  // also deactivated ones
  template <class T>
  T* find(Id id) const {
    Entity* e = find(id);
    return e && e->isA<T>() ? static_cast<T*>(e) : nullptr;
  }
  bool exists(Id id) const { return find(id) != nullptr; }
  bool exists(const ClassInfo& c) const;
  template <class T>
  bool exists() const {
    return exists(T::classInfo());
  }
  int count(const ClassInfo& c) const;
  template <class T>
  int count() const {
    return count(T::classInfo());
  }
  Entity* first(const ClassInfo& c) const;  // earliest created
  template <class T>
  T* first() const {
    return static_cast<T*>(first(T::classInfo()));
  }
  // Snapshot of the class's instances in creation order: entities created while the
  // caller walks it are not in it; ones destroyed meanwhile are skipped by forEach.
  std::vector<Entity*> all(const ClassInfo& c) const;
  std::vector<Entity*> allIncludingInactive(const ClassInfo& c) const;
  template <class T, class F>
  void forEach(F&& f) {
    for (Entity* e : all(T::classInfo()))
      if (e->alive() && e->active()) f(*static_cast<T*>(e));
  }
  Entity* randomInstance(const ClassInfo& c);  // uniform, from rng(); nullptr if none
  int entityCount() const;                     // all active entities

  // ---- activation ----
  void activate(Entity* e);
  void deactivate(Entity* e);
  void activateClass(const ClassInfo& c);
  void deactivateClass(const ClassInfo& c);
  void activateAll();
  // Deactivates every entity except `self`, then reactivates the listed classes in order.
  void deactivateAllExcept(Entity* self, const std::vector<const ClassInfo*>& keep);

  // ---- geometry and queries (classes include derived classes) ----
  Box bbox(const Entity& e) const;
  bool containsPoint(const Entity& e, double px, double py, Precision p = Precision::Exact) const;
  bool overlaps(const Entity& a, const Entity& b) const;
  // Would `e`, moved to (px, py), meet an entity of class c? Returns the first met.
  Entity* placeMeeting(const Entity& e, double px, double py, const ClassInfo& c) const;
  Entity* instanceAt(const ClassInfo& c, double px, double py, Precision p = Precision::Exact) const;
  std::vector<Entity*> instancesAt(const ClassInfo& c, double px, double py,
                                   Precision p = Precision::Exact) const;
  // Of those at the point, the one drawn on top: the lowest depth, of equal depths the last
  // created.
  Entity* topmostAt(const ClassInfo& c, double px, double py, Precision p = Precision::Exact) const;
  Entity* nearest(const ClassInfo& c, double px, double py) const;
  Entity* furthest(const ClassInfo& c, double px, double py) const;
  // Overlap lists, nearest first (by distance from the query's centre / the line's start).
  std::vector<Entity*> inCircle(const ClassInfo& c, double cx, double cy, double r) const;
  std::vector<Entity*> inRect(const ClassInfo& c, double x1, double y1, double x2, double y2) const;
  std::vector<Entity*> inEllipse(const ClassInfo& c, double x1, double y1, double x2, double y2) const;
  std::vector<Entity*> onLine(const ClassInfo& c, double x1, double y1, double x2, double y2) const;

  // ---- bouncing ----
  // Reflects `self`'s velocity off `other`'s exact shape and moves it out of contact.
  void bounceOff(Entity& self, const Entity& other);
  // The same against every solid entity `self` overlaps; `precise` false uses boxes.
  void bounceOffSolids(Entity& self, bool precise = true);

  // ---- platform service events (queued by Services, delivered next frame) ----
  void postAsyncEvent(std::string jsonText);

  struct Impl;

 private:
  friend class Entity;
  // Steps begun so far: a timer armed during step s first counts down in step s + 1.
  std::uint64_t stepsBegun() const;
  std::unique_ptr<Impl> impl_;
};

// The world the game is running in. Set by the app, the harness and glorp-sim.
World& rt();
void setRt(World* w);

// Real helpers every part uses where it compares or rounds reals.
inline constexpr double kEpsilon = 0.00001;
bool approxEq(double a, double b);
double roundHalfEven(double v);  // the one rounding rule of the game
// v as a whole number in [lo, hi], clamped while still a real (NaN gives lo): saves,
// records and long runs can hold values far past what an integer holds.
int clampToInt(double v, int lo, int hi);
long long clampToLong(double v, long long lo, long long hi);
double pointDistance(double x1, double y1, double x2, double y2);
double pointDirection(double x1, double y1, double x2, double y2);  // degrees ccw, y down
double lengthdirX(double len, double dir);
double lengthdirY(double len, double dir);
double angleDifference(double a, double b);  // a - b folded into (-180, 180]

}  // namespace glorp
