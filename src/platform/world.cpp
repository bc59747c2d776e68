// The frame loop, rooms, creation, destruction and activation. The rules are written
// down in RUNTIME.md; keep the two in step.
#include "platform/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/particles.h"
#include "platform/rng.h"
#include "platform/world_impl.h"

namespace glorp {

namespace {

// Not owned. The first World built claims it, setRt() can change it, and the destructor clears it
// only for the world it points to.
World* gCurrent = nullptr;

// Shared by every World in the program. `order` keeps room names in the order they were first
// defined, which the sorted map would lose; std::less<> lets a string_view look up a room without
// building a string.
struct Catalogue {
  std::map<std::string, RoomDef, std::less<>> rooms;
  std::vector<std::string> order;
  std::string first;
  std::vector<Layer> layers;
};

// A function-local static is built on first use, so rooms and layers can be defined from any other
// static initialiser without depending on link order.
Catalogue& catalogue() {
  static Catalogue c = [] {
    Catalogue k;
    k.layers = World::standardLayers();
    return k;
  }();
  return c;
}

[[noreturn]] void missingBackend(const char* what) {
  std::fprintf(stderr, "glorp: the world has no %s back end\n", what);
  std::abort();
}

}  // namespace

World& rt() {
  if (!gCurrent) {
    std::fprintf(stderr, "glorp: rt() used with no world set\n");
    std::abort();
  }
  return *gCurrent;
}

void setRt(World* w) { gCurrent = w; }

// Only the first world becomes current by itself; a second one built beside it has to be handed to
// setRt().
World::World() : impl_(std::make_unique<Impl>()) {
  impl_->self = this;
  impl_->byClass.resize(ClassInfo::all().size() + 1);
  if (!gCurrent) gCurrent = this;
}

World::~World() {
  if (gCurrent == this) gCurrent = nullptr;
}

// ---- back ends ----

Gfx& World::gfx() {
  // The accessors abort when their back end is missing. The frame loop tests the pointers for
  // drawing, input and particles itself, so a world without those still steps.
  if (!impl_->be.gfx) missingBackend("drawing");
  return *impl_->be.gfx;
}
Audio& World::audio() {
  if (!impl_->be.audio) missingBackend("audio");
  return *impl_->be.audio;
}
Input& World::input() {
  if (!impl_->be.input) missingBackend("input");
  return *impl_->be.input;
}
Rng& World::rng() {
  if (!impl_->be.rng) missingBackend("random generator");
  return *impl_->be.rng;
}
Rng& World::cosmeticRng() {
  if (!impl_->be.cosmeticRng) missingBackend("cosmetic random generator");
  return *impl_->be.cosmeticRng;
}
Storage& World::storage() {
  if (!impl_->be.storage) missingBackend("storage");
  return *impl_->be.storage;
}
Clock& World::clock() {
  if (!impl_->be.clock) missingBackend("clock");
  return *impl_->be.clock;
}
Services& World::services() {
  if (!impl_->be.services) missingBackend("platform services");
  return *impl_->be.services;
}
Particles& World::particles() {
  if (!impl_->be.particles) missingBackend("particles");
  return *impl_->be.particles;
}
// Replaces the whole set: a back end left empty in `b` is gone afterwards, even if it was set
// before.
void World::setBackends(const Backends& b) { impl_->be = b; }
const World::Backends& World::backends() const { return impl_->be; }

// ---- rooms and layers (game-wide catalogue) ----

void World::defineRoom(RoomDef def) {
  auto& c = catalogue();
  // Copied first, because `def` is moved from before the name is used for the last time.
  std::string name = def.name;
  // Defining a room again replaces its definition but keeps its place in the order.
  if (!c.rooms.count(name)) c.order.push_back(name);
  c.rooms[name] = std::move(def);
  // The first room defined is the default first room until setFirstRoom() names another.
  if (c.first.empty()) c.first = name;
}

const RoomDef* World::roomDef(std::string_view name) {
  auto& c = catalogue();
  auto it = c.rooms.find(name);
  return it == c.rooms.end() ? nullptr : &it->second;
}

std::vector<std::string> World::roomNames() { return catalogue().order; }
void World::setFirstRoom(std::string name) { catalogue().first = std::move(name); }
const std::string& World::firstRoom() { return catalogue().first; }

// A known name only gets a new depth. Entities already created keep theirs, since create() copies
// the depth once.
void World::defineLayer(std::string name, double depth) {
  auto& ls = catalogue().layers;
  for (Layer& l : ls)
    if (l.name == name) {
      l.depth = depth;
      return;
    }
  ls.push_back({std::move(name), depth});
}

double World::layerDepthOf(std::string_view name) {
  // No layer name means depth 0 without a complaint; an unknown name also gives 0 but is logged.
  if (name.empty()) return 0;
  for (const Layer& l : catalogue().layers)
    if (l.name == name) return l.depth;
  logLine("unknown layer " + std::string(name));
  return 0;
}

bool World::hasLayer(std::string_view name) const {
  for (const Layer& l : catalogue().layers)
    if (l.name == name) return true;
  return false;
}

std::vector<Layer> World::layers() { return catalogue().layers; }

std::vector<Layer> World::standardLayers() {
  // Front (low depth) to back; the same depths the game registers. Only the order is
  // meant: the gaps leave room for "one depth in front of layer X" placements.
  return {{"Cursor", -1000},       {"UnderCursor", -900},  {"ZorezirorEmote", -750}, {"Buttons_Top", -800},
          {"Prompts", -700},       {"Buttons", -600},      {"GAME", -500},           {"Ent", -100},
          {"LevelEnt1", 0},        {"LevelEnt2", 100},     {"Boundaries", 300},      {"ScreenShake", 400},
          {"FallingObjects", 450}, {"RealBackground", 500}};
}

// Builds the room at once, without ending an earlier one: no onRoomEnd runs and existing entities
// stay. A pending room request is dropped.
void World::start(std::string_view room) {
  Impl& m = *impl_;
  m.room = room.empty() ? firstRoom() : std::string(room);
  m.request = Impl::Request::None;
  m.buildRoom();
}

// Only notes the wish; endFrame() carries it out, so the current step and draw finish in the old
// room. A later request in the same frame replaces this one.
void World::gotoRoom(std::string_view name) {
  impl_->request = Impl::Request::Goto;
  impl_->requestRoom = std::string(name);
}

void World::restartRoom() { impl_->request = Impl::Request::Restart; }

const std::string& World::nextRoom() const {
  const Impl& m = *impl_;
  switch (m.request) {
    case Impl::Request::Goto:
      return m.requestRoom;
    case Impl::Request::Restart:
      return m.room;
    case Impl::Request::GameRestart:
      return World::firstRoom();
    case Impl::Request::None:
      break;
  }
  // endFrame() clears the request before the onRoomEnd handlers run, so during those the answer
  // comes from `leavingFor`. At other times with no request it is empty.
  return m.leavingFor;
}
void World::restartGame() { impl_->request = Impl::Request::GameRestart; }
bool World::endRequested() const { return impl_->endRequested; }
void World::requestEnd() { impl_->endRequested = true; }

void World::gameEnd() {
  Impl& m = *impl_;
  if (m.gameEnded) return;
  // Set before the handlers run, so one that calls gameEnd() again returns at once.
  m.gameEnded = true;
  ++m.busy;
  m.walk([](Entity& e) { e.onGameEnd(); });
  --m.busy;
}

const std::string& World::room() const { return impl_->room; }
bool World::roomStarted() const { return impl_->roomStarted; }
double World::roomWidth() const { return impl_->roomW; }
double World::roomHeight() const { return impl_->roomH; }
void World::setRoomWidth(double w) { impl_->roomW = w; }
void World::setRoomHeight(double h) { impl_->roomH = h; }
View& World::view() { return impl_->view; }

// With `everything` set, persistent entities go as well (game restart). They are only marked here;
// collect() frees them later.
void World::Impl::leaveRoom(bool everything) {
  ++busy;
  walk([](Entity& e) { e.onRoomEnd(); });
  --busy;
  // Entities that go with the room run no destruction handler: only an explicit destroy
  // does. Deactivated ones go too.
  for (auto& up : ents) {
    Entity* e = up.get();
    if (e->alive_ && (everything || !e->persistent)) {
      e->alive_ = false;
      garbage = true;
    }
  }
}

void World::Impl::buildRoom() {
  // Set even when the room turns out to be unknown, so step() does not try to build it again every
  // frame.
  roomStarted = true;
  const RoomDef* def = World::roomDef(room);
  if (!def) {
    if (!room.empty()) logLine("unknown room " + room);
    return;
  }
  roomW = def->width;
  roomH = def->height;
  if (be.gfx) be.gfx->roomStarted(room);
  // Each room starts with its own camera over its own area; a view moved in the last room
  // (the end screen's pan into the sky) would otherwise show the new one off its edge.
  view = View{0, 0, roomW, roomH};
  // Held through placement and the start handlers, so an entity destroyed meanwhile stays in
  // memory and pointers to it stay valid.
  ++busy;
  for (const Placement& p : def->placements) {
    const ClassInfo* c = ClassInfo::byName(p.cls);
    if (!c || !c->make) {
      logLine("room " + room + " places unknown class " + p.cls);
      continue;
    }
    Entity* e = self->create(*c, p.x, p.y, p.layer);
    // onCreate has already run and may have destroyed the entity, hence the check. Setup therefore
    // overrides what onCreate set, and still comes before onRoomStart.
    if (e && e->alive_ && p.setup) p.setup(*e);
  }
  if (def->build) def->build(*self);
  // Runs once all placements and the build function are done, so a start handler can look up
  // anything the room contains. Persistent entities carried over take part too.
  walk([](Entity& e) { e.onRoomStart(); });
  --busy;
}

void World::Impl::endFrame() {
  // Cleared first, so the step() after a draw() does not end the same frame twice.
  frameOpen = false;
  Request r = request;
  // Cleared before leaveRoom(), so a request made by an onRoomEnd handler is kept for the end of
  // the next frame.
  request = Request::None;
  switch (r) {
    case Request::None:
      break;
    case Request::Goto:
    case Request::Restart:
      leavingFor = r == Request::Goto ? requestRoom : room;
      leaveRoom(false);
      room = leavingFor;
      leavingFor.clear();
      roomStarted = false;
      // The new size is set now although the room is built in the next step(): persistent entities
      // run their begin update and timers before that and already read it.
      if (const RoomDef* d = World::roomDef(room)) roomW = d->width, roomH = d->height;
      break;
    case Request::GameRestart:
      leavingFor = World::firstRoom();
      leaveRoom(true);
      room = leavingFor;
      leavingFor.clear();
      roomStarted = false;
      break;
  }
  collect();
}

void World::Impl::collect() {
  // While any handler or walk is running, nothing may be freed; `garbage` stays set and a later
  // call does the work.
  if (busy > 0 || !garbage) return;
  garbage = false;
  // The class lists and ids are cleaned while the dead entities still exist, since both loops read
  // them. Erasing from `ents` last is what frees them.
  for (auto& list : byClass) std::erase_if(list, [](Entity* e) { return !e->alive_; });
  for (auto& up : ents)
    if (!up->alive_) {
      byId.erase(up->id_);
      freeShapes.push_back(up->shapeSlot_);
    }
  std::erase_if(ents, [](const std::unique_ptr<Entity>& e) { return !e->alive_; });
  // Erasing shifts the later entities down, so each stored slot is written anew to match its
  // index.
  for (std::size_t i = 0; i < ents.size(); ++i) ents[i]->slot_ = i;
}

void World::collectGarbage() { impl_->collect(); }

// ---- frame ----

void World::Impl::motion(Entity& e) {
  // Friction pulls speed towards 0 and stops there: with friction 2, speed 5 goes to 3, 1, then 0,
  // and speed -1 goes straight to 0.
  if (e.friction != 0 && e.speed_ != 0) {
    double s = e.speed_ > 0 ? std::max(0.0, e.speed_ - e.friction) : std::min(0.0, e.speed_ + e.friction);
    e.setSpeed(s);
  }
  // Added before the move, so gravity already counts in this frame's position.
  if (e.gravity != 0) e.addMotion(e.gravityDirection, e.gravity);
  e.xprevious = e.x;
  e.yprevious = e.y;
  e.x += e.hspeed_;
  e.y += e.vspeed_;
}

void World::Impl::advanceImage(Entity& e) {
  if (e.sprite == kNoSprite || e.sprite >= Sprites::count()) return;
  const SpriteDef& d = Sprites::def(e.sprite);
  // `step` may be negative, which plays the animation backwards.
  double step = e.imageSpeed * d.speed;
  if (step == 0) return;
  double idx = e.imageIndex + step;
  double n = d.frames;
  // Wraps at both ends and keeps the fraction: with 4 frames, 3.5 + 1 gives 4.5 and becomes 0.5,
  // while 0.25 - 0.5 gives -0.25 and becomes 3.75.
  if (idx >= n || idx < 0) {
    idx = std::fmod(idx, n);
    if (idx < 0) idx += n;
  }
  e.imageIndex = idx;
}

void World::Impl::pointerEnter() {
  if (!be.input) return;
  geom::Vec p{be.input->mouseX(), be.input->mouseY()};
  walk([&](Entity& e) {
    // Nothing would see the entry: leave the shape untested.
    if (!e.cls().pointerEnter) return;
    bool inside = geom::contains(cachedShape(e), p);
    // Fires only on the change from outside to inside. The flag is cleared when the pointer is off
    // the shape, which arms the next entry.
    if (inside && !e.pointerInside_) {
      e.pointerInside_ = true;
      e.onPointerEnter();
    } else if (!inside) {
      e.pointerInside_ = false;
    }
  });
}

void World::step() {
  Impl& m = *impl_;
  // draw() normally ends the frame. When it was not called, the frame is ended here, so a loop
  // that only steps still changes rooms.
  if (m.frameOpen) m.endFrame();
  m.collect();
  ++m.busy;
  // Numbers this step, so the timer phase can tell which timers were armed during it.
  const std::uint64_t thisStep = ++m.stepsBegun;
  TextureGroups::stepLoading();

  // Platform service results that arrived since the last frame.
  std::swap(m.async, m.asyncWork);
  // The swap above emptied `async`, so an event posted by one of these handlers waits for the next
  // step instead of growing the list being read.
  for (const std::string& ev : m.asyncWork) m.walk([&](Entity& e) { e.onAsyncEvent(ev); });
  m.asyncWork.clear();

  m.walk([](Entity& e) { e.onBeginStep(); });

  {
    // The count is fixed up front, so entities created by a timer handler are not visited in this
    // phase. Indexing is needed because a creation can reallocate `ents`.
    std::size_t n = m.ents.size();
    for (std::size_t i = 0; i < n; ++i) {
      Entity* e = m.ents[i].get();
      for (int t = 0; t < kTimerCount; ++t) {
        // Checked before each timer, as the previous handler may have destroyed its own entity.
        if (!Impl::live(e)) break;
        int& left = e->timers_[t];
        // Armed earlier in this very step (begin update, an earlier handler of this
        // phase): its first frame is the next one.
        const bool armedNow = e->armedInStep_ == thisStep && (e->armedNow_ >> t & 1u);
        // The test order matters: a timer armed in this step is not decremented. One set to 3
        // earlier goes to 2, 1, then 0, and fires on the third step.
        if (left > 0 && !armedNow && --left == 0) {
          // Marked idle before the call, so the handler can arm the same timer again without being
          // overwritten.
          left = -1;
          e->onTimer(t);
        }
      }
    }
  }

  // After a room change the persistent entities have had their begin update and timers;
  // now the new room is built, and the frame goes on with it.
  if (!m.roomStarted) m.buildRoom();

  m.pointerEnter();
  m.walk([](Entity& e) { e.onStep(); });
  m.walk([&](Entity& e) { m.motion(e); });
  // After motion, so contacts are judged at the new positions and onEndStep sees their outcome.
  m.touches();
  m.walk([](Entity& e) { e.onEndStep(); });
  m.walk([&](Entity& e) { m.advanceImage(e); });
  if (m.be.particles) m.be.particles->step();
  --m.busy;
  ++m.frame;
  // Leaves the frame to be ended by draw() or, failing that, by the next step().
  m.frameOpen = true;
}

void World::draw() {
  Impl& m = *impl_;
  if (m.be.gfx) {
    ++m.busy;
    Gfx& g = *m.be.gfx;
    m.drawList.clear();
    for (auto& up : m.ents)
      if (Impl::live(up.get()) && up->visible) m.drawList.push_back(up.get());
    // Back to front: higher depth first; equal depths in creation order.
    std::sort(m.drawList.begin(), m.drawList.end(), [](const Entity* a, const Entity* b) {
      // The creation order breaks ties, so std::sort gives the same picture each time although it
      // is not stable.
      if (a->depth_ != b->depth_) return a->depth_ > b->depth_;
      return a->order_ < b->order_;
    });
    std::vector<Particles::SystemRef>& systems = m.systemList;
    systems.clear();
    if (m.be.particles) {
      m.be.particles->systems(systems);
      std::sort(systems.begin(), systems.end(), [](const auto& a, const auto& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.id < b.id;
      });
    }
    g.beginFrame(m.view.x, m.view.y, m.view.w, m.view.h);
    std::size_t sys = 0;
    for (Entity* e : m.drawList) {
      // A particle system draws in front of entities at its own depth.
      while (sys < systems.size() && systems[sys].depth > e->depth_) {
        g.setDrawingLayer({});
        m.be.particles->drawSystem(systems[sys++].id);
      }
      // The list was made before drawing began, and an earlier onDraw may have destroyed this
      // entity.
      if (!Impl::live(e)) continue;
      g.setDrawingLayer(e->layer_);
      e->onDraw();
    }
    for (; sys < systems.size(); ++sys) {
      g.setDrawingLayer({});
      m.be.particles->drawSystem(systems[sys].id);
    }
    g.setDrawingLayer({});
    g.beginGuiPass();
    for (Entity* e : m.drawList)
      if (Impl::live(e)) e->onDrawGui();
    g.endFrame();
    // Emptied before endFrame() can free entities, so no stale pointers stay in it.
    m.drawList.clear();
    --m.busy;
  }
  // Outside the busy section, as collect() would otherwise do nothing. It also runs without a
  // drawing back end, so room changes still happen.
  m.endFrame();
}

std::uint64_t World::frame() const { return impl_->frame; }
std::uint64_t World::stepsBegun() const { return impl_->stepsBegun; }

// ---- creation and destruction ----

Entity* World::Impl::make(const ClassInfo& c, double x, double y) {
  if (!c.make) {
    logLine("cannot create " + c.name + ": it is an abstract class");
    return nullptr;
  }
  std::unique_ptr<Entity> up = c.make();
  if (!up) return nullptr;
  Entity* e = up.get();
  e->id_ = nextId++;
  e->order_ = nextOrder++;
  e->world_ = self;
  // All three start equal, so a new entity shows no movement before its first motion.
  e->x = e->xprevious = e->xstart = x;
  e->y = e->yprevious = e->ystart = y;
  e->sprite = c.defaultSprite;
  // Asked of the first instance of a class and kept on its ClassInfo for the later ones.
  if (!c.touchList) {
    std::vector<const ClassInfo*> tl;
    e->touchClasses(tl);
    c.touchList = std::move(tl);
  }
  e->slot_ = ents.size();
  // Shape slots of freed entities are reused before the cache grows; a reused slot is marked
  // invalid so the former owner's shape is not taken for the new one's.
  if (freeShapes.empty()) {
    e->shapeSlot_ = static_cast<std::uint32_t>(shapeCache.size());
    shapeCache.emplace_back();
  } else {
    e->shapeSlot_ = freeShapes.back();
    freeShapes.pop_back();
    shapeCache[e->shapeSlot_].valid = false;
  }
  ents.push_back(std::move(up));
  byId.emplace(e->id_, e);
  // Listed under its own class and each ancestor, which is why counting or finding by a base class
  // includes derived ones.
  for (const ClassInfo* k = &c; k; k = k->parent) listFor(*k).push_back(e);
  return e;
}

// Kept apart from make() so that the callers can set layer and depth before onCreate runs.
void World::Impl::finishCreate(Entity* e) {
  ++busy;
  e->onCreate();
  --busy;
}

Entity* World::create(const ClassInfo& c, double x, double y, std::string_view layer) {
  Entity* e = impl_->make(c, x, y);
  if (!e) return nullptr;
  e->layer_ = std::string(layer);
  e->depth_ = layerDepthOf(layer);
  impl_->finishCreate(e);
  return e;
}

Entity* World::createAtDepth(const ClassInfo& c, double x, double y, double depth) {
  Entity* e = impl_->make(c, x, y);
  if (!e) return nullptr;
  // The layer name stays empty here; only the depth places the entity.
  e->depth_ = depth;
  impl_->finishCreate(e);
  return e;
}

void World::destroy(Entity* e) {
  // `dying_` stops a second destroy from within onDestroy, which would otherwise run the handler
  // again.
  if (!e || e->world_ != this || !e->alive_ || e->dying_) return;
  e->dying_ = true;
  ++impl_->busy;
  e->onDestroy();  // still counted and found while this runs
  --impl_->busy;
  // Only from here on do lookups miss it. The memory stays until collect(), so pointers held by
  // running code remain readable.
  e->alive_ = false;
  impl_->garbage = true;
}

// find() skips deactivated entities, so their ids do nothing here; the pointer overload does
// accept them.
void World::destroy(Id id) { destroy(find(id)); }

// ---- lookup ----

Entity* World::find(Id id) const {
  Entity* e = findAny(id);
  return e && e->active_ ? e : nullptr;
}

Entity* World::findAny(Id id) const {
  auto it = impl_->byId.find(id);
  // Dead entities keep their id entry until collect(), so being in the map is not enough.
  if (it == impl_->byId.end() || !it->second->alive_) return nullptr;
  return it->second;
}

bool World::exists(const ClassInfo& c) const { return first(c) != nullptr; }

int World::count(const ClassInfo& c) const {
  int n = 0;
  for (Entity* e : impl_->listFor(c))
    if (Impl::live(e)) ++n;
  return n;
}

Entity* World::first(const ClassInfo& c) const {
  // The lists are in creation order, so this is the oldest live instance.
  for (Entity* e : impl_->listFor(c))
    if (Impl::live(e)) return e;
  return nullptr;
}

std::vector<Entity*> World::all(const ClassInfo& c) const {
  // A snapshot: the caller may create or destroy while looping over it, but an entry can die on
  // the way.
  std::vector<Entity*> out;
  for (Entity* e : impl_->listFor(c))
    if (Impl::live(e)) out.push_back(e);
  return out;
}

std::vector<Entity*> World::allIncludingInactive(const ClassInfo& c) const {
  std::vector<Entity*> out;
  for (Entity* e : impl_->listFor(c))
    if (e->alive_) out.push_back(e);
  return out;
}

Entity* World::randomInstance(const ClassInfo& c) {
  std::vector<Entity*> v = all(c);
  // Returns before drawing a number, so an empty class does not advance the game's random
  // sequence.
  if (v.empty()) return nullptr;
  return v[static_cast<std::size_t>(rng().irandomRange(0, static_cast<std::int64_t>(v.size()) - 1))];
}

int World::entityCount() const { return count(Entity::classInfo()); }

// ---- activation ----

void World::activate(Entity* e) {
  if (e && e->alive_) e->active_ = true;
}

void World::deactivate(Entity* e) {
  if (e && e->alive_) e->active_ = false;
}

void World::activateClass(const ClassInfo& c) {
  for (Entity* e : impl_->listFor(c))
    if (e->alive_) e->active_ = true;
}

void World::deactivateClass(const ClassInfo& c) {
  for (Entity* e : impl_->listFor(c))
    if (e->alive_) e->active_ = false;
}

void World::activateAll() { activateClass(Entity::classInfo()); }

void World::deactivateAllExcept(Entity* self, const std::vector<const ClassInfo*>& keep) {
  for (auto& up : impl_->ents)
    if (up.get() != self && up->alive_) up->active_ = false;
  // Runs after the sweep and wakes every living entity of the kept classes, including ones that
  // were already inactive before the call.
  for (const ClassInfo* c : keep)
    if (c) activateClass(*c);
}

// ---- platform events ----

void World::postAsyncEvent(std::string jsonText) { impl_->async.push_back(std::move(jsonText)); }

}  // namespace glorp
