// The world's internals, shared by world.cpp (frame, rooms, lifetime) and
// world_query.cpp (queries, touches, bounces).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/collision.h"
#include "platform/particles.h"
#include "platform/world.h"

namespace glorp {

struct World::Impl {
  World* self = nullptr;
  Backends be;

  // Every entity not yet freed, in creation order. Destroyed ones stay (alive_ false)
  // until the next safe point, so pointers held by running code stay valid.
  std::vector<std::unique_ptr<Entity>> ents;
  std::unordered_map<Id, Entity*> byId;
  // For each class (by ClassInfo::index), the entities that are of it or derive from it,
  // in creation order.
  mutable std::vector<std::vector<Entity*>> byClass;
  Id nextId = kFirstId;
  std::uint64_t nextOrder = 1;
  std::uint64_t frame = 0;
  std::uint64_t stepsBegun = 0;

  bool frameOpen = false;  // a step ran and its frame has not ended yet
  int busy = 0;            // inside a frame phase or a handler the world called
  bool garbage = false;

  enum class Request { None, Goto, Restart, GameRestart } request = Request::None;
  std::string requestRoom;
  std::string leavingFor;  // while the old room's end handlers run
  std::string room;
  bool roomStarted = true;
  double roomW = 1920, roomH = 1080;
  View view;
  bool endRequested = false, gameEnded = false;

  std::vector<std::string> async, asyncWork;
  std::vector<Entity*> drawList;
  std::vector<Particles::SystemRef> systemList;  // reused by draw(), like drawList

  // Each entity's shape, kept until the entity moves, turns, rescales or changes sprite,
  // mask or shape (or a sprite is replaced). An entity keeps its entry while it lives; freed
  // entries are reused. Making an entity may move them all, so a reference to one is never
  // held across a handler.
  struct ShapeCache {
    geom::WShape s;
    double x = 0, y = 0, angle = 0, xs = 0, ys = 0;
    SpriteId spr = kNoSprite, msk = kNoSprite;
    bool hasShape = false;
    Shape shape;
    std::uint64_t sprites = 0;  // Sprites::generation() when made
    bool valid = false;
  };
  mutable std::vector<ShapeCache> shapeCache;
  std::vector<std::uint32_t> freeShapes;
  // Broad phase of the touch phase: a hashed grid of entity slots by bounding box.
  std::vector<std::vector<std::uint32_t>> grid;
  std::vector<std::uint32_t> bigOnes, candidates, seenStamp;
  std::vector<const ClassInfo*> listed;     // every class some toucher lists, this phase
  std::vector<signed char> isAListed;       // by listed class and class index
  std::vector<const ClassInfo*> gridClass;  // by slot: the class of what is in the grid, else null
  std::vector<std::uint32_t> usedBuckets;   // the buckets to clear before the next phase
  std::uint32_t stamp = 0;

  static bool live(const Entity* e) { return e->alive_ && e->active_; }

  std::vector<Entity*>& listFor(const ClassInfo& c) const {
    if (static_cast<std::size_t>(c.index) >= byClass.size()) byClass.resize(ClassInfo::all().size() + 1);
    return byClass[static_cast<std::size_t>(c.index)];
  }

  // Calls f on every live entity that existed when the walk began, in creation order.
  template <class F>
  void walk(F&& f) {
    std::size_t n = ents.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entity* e = ents[i].get();
      if (live(e)) f(*e);
    }
  }

  Entity* make(const ClassInfo& c, double x, double y);
  void finishCreate(Entity* e);
  void endFrame();
  void leaveRoom(bool everything);
  void buildRoom();
  void collect();
  void motion(Entity& e);
  void advanceImage(Entity& e);
  void touches();
  void pointerEnter();
  // The entity's shape where it stands, as geom::shapeOf(e) gives it.
  const geom::WShape& cachedShape(const Entity& e) const;
  // The same for any entity: an entity of another world gets its shape worked out in `own`.
  const geom::WShape& shapeFor(const Entity& e, geom::WShape& own) const;
  // The live entities of class c whose shapes overlap q, in creation order.
  std::vector<Entity*> overlapping(const ClassInfo& c, const geom::WShape& q) const;
  void bounce(Entity& m, const Entity& o, bool boxOnly);
};

}  // namespace glorp
