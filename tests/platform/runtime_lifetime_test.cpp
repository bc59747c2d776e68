// Creation, destruction, ids, deactivation and what each of them hides.
#include <functional>

#include "platform/runtime_fixture.h"

namespace glorp::rttest {

// Records what the world answers from inside its own creation and destruction handlers, so a test
// can check those moments after the call has returned. RtDupe derives from it and shares its
// handlers, static flag and recorded fields.
class RtBall : public Entity {
  GLORP_ENTITY(RtBall, Entity)
 public:
  RtBall() { shape = Shape::circle(8); }
  bool destroyInCreate = false;
  // Shared by every ball, RtDupe included, and stays set until the fixture's TearDown clears it:
  // each ball created meanwhile destroys itself.
  static inline bool nextDestroysItself = false;
  // The -1 start tells a handler that never ran from one that ran and counted 0.
  int seenCountInDestroy = -1;
  int seenCountInCreate = -1;
  bool existedInDestroy = false;
  // Runs last in onDestroy, after the counts and the trace entry are recorded, so a hook that
  // throws the world about cannot disturb them.
  std::function<void(RtBall&)> onGone;
  std::vector<int> payload = std::vector<int>(64, 7);  // ASan sees any read after free

  void onCreate() override {
    seenCountInCreate = rt().count<RtBall>();
    if (nextDestroysItself) destroy();
  }
  void onDestroy() override {
    seenCountInDestroy = rt().count<RtBall>();
    existedInDestroy = rt().exists(id());
    note("destroy " + std::to_string(id()));
    if (onGone) onGone(*this);
  }
};
GLORP_REGISTER(RtBall)

class RtDupe : public RtBall {
  GLORP_ENTITY(RtDupe, RtBall)
};
GLORP_REGISTER(RtDupe)

class RtOther : public Entity {
  GLORP_ENTITY(RtOther, Entity)
 public:
  RtOther() { shape = Shape::rect(-5, -5, 5, 5); }
};
GLORP_REGISTER(RtOther)

class RtCounted : public Entity {
  GLORP_ENTITY(RtCounted, Entity)
 public:
  // Raised by the destructor, not by destroy(), so it shows when the memory really goes. Being
  // static, it outlives a test and has to be zeroed before use.
  static inline int freed = 0;
  std::function<void()> stepHook;
  ~RtCounted() override { ++freed; }
  void onStep() override {
    if (stepHook) stepHook();
  }
};
GLORP_REGISTER(RtCounted)

class RtAbstractBase : public Entity {
  GLORP_ENTITY(RtAbstractBase, Entity)
};
// Registered without a way to make instances: create() on this class info gives null.
GLORP_REGISTER_ABSTRACT(RtAbstractBase)

class Lifetime : public RuntimeTest {
 protected:
  // The flag is static and would otherwise carry over into the next test, whose balls would die at
  // birth.
  void TearDown() override { RtBall::nextDestroysItself = false; }
};

TEST_F(Lifetime, IdsStartAt100001AndAreNeverReused) {
  auto* a = w.create<RtBall>(0, 0, "Ent");
  EXPECT_EQ(a->id(), kFirstId);
  Id first = a->id();
  a->destroy();
  frames(1);  // memory released; the id stays spent
  auto* b = w.create<RtBall>(0, 0, "Ent");
  EXPECT_EQ(b->id(), first + 1);
  EXPECT_EQ(w.find(first), nullptr);
  EXPECT_EQ(w.find(kNone), nullptr);
  EXPECT_EQ(w.find(kNoneTarget), nullptr);
  EXPECT_EQ(w.find<RtBall>(b->id()), b);
  EXPECT_EQ(w.find<RtOther>(b->id()), nullptr);  // wrong class
}

TEST_F(Lifetime, SelfDestroyInCreationIsVisibleToTheCreator) {
  // Has to be set before create(), because onCreate runs inside that call.
  RtBall::nextDestroysItself = true;
  auto* a = w.create<RtBall>(0, 0, "Ent");
  ASSERT_NE(a, nullptr);
  EXPECT_FALSE(a->alive());
  EXPECT_EQ(a->seenCountInCreate, 1);   // counted inside its own creation handler...
  EXPECT_EQ(a->seenCountInDestroy, 1);  // ...and inside its own destruction handler
  EXPECT_EQ(w.count<RtBall>(), 0);
  EXPECT_FALSE(w.exists(a->id()));
  EXPECT_EQ(a->payload[63], 7);  // fields still readable until the frame ends
  // Exactly one entry: the destruction handler ran once, during create().
  EXPECT_EQ(trace(), std::vector<std::string>{"destroy " + std::to_string(a->id())});
}

TEST_F(Lifetime, DyingEntityCountsInsideItsHandlerAndFailsEveryQueryAfter) {
  auto* a = w.create<RtBall>(100, 100, "Ent");
  auto* b = w.create<RtDupe>(200, 100, "Ent");
  int countOfBallsSeenByB = -1;
  // The hook runs while b is dying, at its own position, so the point query there must still find
  // b itself.
  b->onGone = [&](RtBall& self) {
    countOfBallsSeenByB = rt().count<RtBall>();
    EXPECT_EQ(rt().instanceAt(RtBall::classInfo(), 200, 100), &self);
  };
  a->destroy();
  // Two, because a still counts itself and b counts as a ball through its base class.
  EXPECT_EQ(a->seenCountInDestroy, 2);
  EXPECT_TRUE(a->existedInDestroy);
  EXPECT_EQ(w.count<RtBall>(), 1);
  b->destroy();
  EXPECT_EQ(countOfBallsSeenByB, 1);  // "the last ball": itself counted
  EXPECT_EQ(w.count<RtBall>(), 0);
  EXPECT_FALSE(w.exists<RtBall>());
  EXPECT_EQ(w.instanceAt(RtBall::classInfo(), 200, 100), nullptr);
  EXPECT_EQ(w.nearest(RtBall::classInfo(), 0, 0), nullptr);
  EXPECT_TRUE(w.inCircle(RtBall::classInfo(), 150, 100, 500).empty());
  EXPECT_EQ(w.findAny(b->id()), nullptr);
  b->destroy();  // a second destroy does nothing
  EXPECT_EQ(trace().size(), 2u);
}

TEST_F(Lifetime, DestroyAgainFromItsOwnDestructionHandlerDoesNothing) {
  auto* a = w.create<RtBall>(0, 0, "Ent");
  int runs = 0;
  a->onGone = [&](RtBall& self) {
    if (++runs < 5) self.destroy();  // bounded, so a handler that runs again shows as a count
  };
  a->destroy();
  EXPECT_EQ(runs, 1);
  EXPECT_FALSE(a->alive());
  EXPECT_EQ(trace().size(), 1u);
}

TEST_F(Lifetime, DestroyingMembersWhileIteratingTheirClassIsSafe) {
  // Setting them 30 apart is of no matter to the result; only the ten entries in the class list
  // are.
  for (int i = 0; i < 10; ++i) w.create<RtBall>(i * 30, 0, "Ent");
  int visited = 0;
  // Each visit destroys itself and the next one; the loop skips the dead.
  w.forEach<RtBall>([&](RtBall& b) {
    ++visited;
    // Taken before b dies, so the list still holds b and the loop below has to step over it to
    // reach another live ball.
    auto all = rt().all(RtBall::classInfo());
    b.destroy();
    for (Entity* e : all)
      if (e != &b) {
        e->destroy();
        break;
      }
  });
  // Ten balls, two gone per visit: 10 / 2 = 5 visits. A loop that also visited the dead would
  // count 10.
  EXPECT_EQ(visited, 5);
  EXPECT_EQ(w.count<RtBall>(), 0);
  frames(1);
  EXPECT_EQ(w.entityCount(), 0);
}

TEST_F(Lifetime, ForEachVisitsASnapshotNotReplacementsOrNewcomers) {
  std::vector<Id> original;
  for (int i = 0; i < 3; ++i) original.push_back(w.create<RtBall>(i, 0, "Ent")->id());
  std::vector<Id> visited;
  w.forEach<RtBall>([&](RtBall& b) {
    visited.push_back(b.id());
    double x = b.x;
    b.destroy();
    rt().create<RtBall>(x, 0, "Ent");  // the replacement is not visited
  });
  // Same ids in the same order: the snapshot runs in creation order.
  EXPECT_EQ(visited, original);
  EXPECT_EQ(w.count<RtBall>(), 3);
}

TEST_F(Lifetime, MemoryIsReleasedAtTheEndOfTheFrameNotInsideIt) {
  RtCounted::freed = 0;
  auto* a = w.create<RtCounted>(0, 0, "GAME");
  auto* b = w.create<RtCounted>(0, 0, "GAME");
  a->destroy();
  w.collectGarbage();  // outside any handler: freed at once
  EXPECT_EQ(RtCounted::freed, 1);
  // The hook is stored in b, so freeing b while it runs would destroy the very function being
  // executed, along with its captures.
  b->stepHook = [&] {
    b->destroy();
    rt().collectGarbage();  // inside a handler: must wait
    EXPECT_EQ(RtCounted::freed, 1);
    EXPECT_EQ(b->stepHook != nullptr, true);  // its own fields are still there
  };
  // step() and draw() are called apart, not through frames(), so the count can be read between the
  // two halves of the frame.
  w.step();
  EXPECT_EQ(RtCounted::freed, 1);  // the frame is still open until its draw
  w.draw();
  EXPECT_EQ(RtCounted::freed, 2);
}

TEST_F(Lifetime, DerivedClassesCountTowardsTheirBasesAndExactTestsExist) {
  w.create<RtBall>(0, 0, "Ent");
  auto* d = w.create<RtDupe>(0, 0, "Ent");
  w.create<RtOther>(0, 0, "Ent");
  EXPECT_EQ(w.count<RtBall>(), 2);
  EXPECT_EQ(w.count<RtDupe>(), 1);
  EXPECT_EQ(w.entityCount(), 3);
  EXPECT_TRUE(d->isA<RtBall>());
  // is() wants the exact class, while isA() also accepts a base: a RtDupe passes isA<RtBall>() but
  // fails is() for RtBall.
  EXPECT_FALSE(d->cls().is(RtBall::classInfo()));
  EXPECT_TRUE(d->cls().is(RtDupe::classInfo()));
  EXPECT_EQ(w.first<RtBall>()->cls().name, "RtBall");
}

TEST_F(Lifetime, ClassesAreDataWithFactoriesAndDefaultSprites) {
  const ClassInfo* c = ClassInfo::byName("RtDupe");
  ASSERT_NE(c, nullptr);
  EXPECT_TRUE(c->isA(*ClassInfo::byName("RtBall")));
  EXPECT_EQ(ClassInfo::byName("NoSuchClass"), nullptr);
  SpriteDef sd;
  sd.name = "rt_skin";
  SpriteId skin = Sprites::add(sd);
  Entity* before = w.create(*c, 0, 0, "Ent");
  RtDupe::classInfo().defaultSprite = skin;  // a skin change applies to later instances
  Entity* after = w.create(*c, 0, 0, "Ent");
  // Class info is shared by the whole process, not owned by this world, so the skin is taken off
  // again for later tests.
  RtDupe::classInfo().defaultSprite = kNoSprite;
  // The default is read at creation: an instance made earlier keeps the sprite it had.
  EXPECT_EQ(before->sprite, kNoSprite);
  EXPECT_EQ(after->sprite, skin);
  EXPECT_EQ(w.create(RtAbstractBase::classInfo(), 0, 0, "Ent"), nullptr);
}

TEST_F(Lifetime, CreationPlacesOnALayerOrAtADepth) {
  auto* a = w.create<RtBall>(1, 2, "LevelEnt1");
  EXPECT_EQ(a->layer(), "LevelEnt1");
  EXPECT_EQ(a->depth(), w.layerDepth("LevelEnt1"));
  EXPECT_EQ(a->x, 1);
  EXPECT_EQ(a->ystart, 2);
  // A smaller depth lies nearer the front, so one less than the layer's puts b just before a.
  auto* b = w.createAtDepth<RtBall>(0, 0, w.layerDepth("LevelEnt1") - 1);
  EXPECT_EQ(b->depth(), a->depth() - 1);
  b->setDepth(250);
  EXPECT_EQ(b->depth(), 250);
  // Joining a layer replaces the depth of 250 set by hand with the layer's own.
  b->setLayer("LevelEnt2");
  EXPECT_EQ(b->depth(), w.layerDepth("LevelEnt2"));
}

TEST_F(Lifetime, StandardLayersRunFromCursorFrontmostToRealBackground) {
  std::vector<Layer> std = World::standardLayers();
  auto depthOf = [&](const std::string& n) {
    for (const Layer& l : std)
      if (l.name == n) return l.depth;
    ADD_FAILURE() << "no standard layer " << n;
    return 0.0;
  };
  const char* order[] = {"Cursor", "UnderCursor", "Buttons_Top", "Prompts",    "Buttons",       "GAME",
                         "Ent",    "LevelEnt1",   "LevelEnt2",   "Boundaries", "RealBackground"};
  // Compares neighbours with a strict less-than, so two listed layers sharing a depth fail as well
  // as two in the wrong order.
  for (std::size_t i = 1; i < std::size(order); ++i)
    EXPECT_LT(depthOf(order[i - 1]), depthOf(order[i])) << order[i];
  for (const Layer& l : std) {
    EXPECT_TRUE(w.hasLayer(l.name)) << l.name;
    if (l.name != "Cursor") {
      EXPECT_GT(l.depth, depthOf("Cursor")) << l.name;
    }
    if (l.name != "RealBackground") {
      EXPECT_LT(l.depth, depthOf("RealBackground")) << l.name;
    }
  }
  // The list above names 11 of the 14; the other three are only held between Cursor and
  // RealBackground. Adding a standard layer means changing this number.
  EXPECT_EQ(std.size(), 14u);
}

TEST_F(Lifetime, LayersCanBeDefinedAndAnUnknownOneIsDepthZero) {
  // Defined through the class after w was built, and w must still know it.
  World::defineLayer("rt_extra", 1234);
  EXPECT_EQ(w.layerDepth("rt_extra"), 1234);
  EXPECT_FALSE(w.hasLayer("rt_none"));
  auto* e = w.create<RtBall>(0, 0, "rt_none");
  EXPECT_EQ(e->depth(), 0);
  EXPECT_EQ(e->layer(), "rt_none");
}

// ---- deactivation ----

TEST_F(Lifetime, DeactivatedEntitiesAreInvisibleToEveryQueryUntilActivated) {
  auto* a = w.create<RtBall>(50, 50, "Ent");
  auto* o = w.create<RtOther>(50, 50, "Ent");
  // Gives the freeze something to hold back: unfrozen, three frames would carry x from 50 to 56.
  a->setHspeed(2);
  a->deactivate();
  EXPECT_FALSE(a->active());
  EXPECT_EQ(w.find(a->id()), nullptr);
  EXPECT_EQ(w.findAny(a->id()), a);  // still there, keeps its fields
  EXPECT_FALSE(w.exists<RtBall>());
  EXPECT_EQ(w.count<RtBall>(), 0);
  EXPECT_EQ(w.instanceAt(RtBall::classInfo(), 50, 50), nullptr);
  EXPECT_TRUE(w.inRect(RtBall::classInfo(), 0, 0, 100, 100).empty());
  EXPECT_EQ(w.placeMeeting(*o, 50, 50, RtBall::classInfo()), nullptr);
  EXPECT_TRUE(w.all(RtBall::classInfo()).empty());
  EXPECT_EQ(w.allIncludingInactive(RtBall::classInfo()).size(), 1u);
  frames(3);
  EXPECT_EQ(a->x, 50);  // no motion while frozen
  // Needs the pointer kept from creation or one from findAny(), since find() does not return a
  // frozen entity.
  w.activate(a);
  EXPECT_EQ(w.find<RtBall>(a->id()), a);
  frames(1);
  // One frame at speed 2 from 50: the speed survived the freeze, and the three frozen frames are
  // not made up for.
  EXPECT_EQ(a->x, 52);
}

TEST_F(Lifetime, DeactivateByClassAllExceptAKeepListAndActivateAll) {
  auto* ball = w.create<RtBall>(0, 0, "Ent");
  auto* dupe = w.create<RtDupe>(0, 0, "Ent");
  auto* other = w.create<RtOther>(0, 0, "Ent");
  auto* self = w.create<RtOther>(0, 0, "Ent");
  // Takes derived classes along, so dupe freezes with ball. Activating RtDupe below does not work
  // upwards: ball stays frozen.
  w.deactivateClass(RtBall::classInfo());
  EXPECT_FALSE(ball->active());
  EXPECT_FALSE(dupe->active());
  EXPECT_TRUE(other->active());
  w.activateClass(RtDupe::classInfo());
  EXPECT_TRUE(dupe->active());
  EXPECT_FALSE(ball->active());
  // Wakes everyone first, so the states checked next come from the keep list alone.
  w.activateAll();
  // self is spared as an instance and dupe by its class. The entity named other has the same class
  // as self and still freezes.
  w.deactivateAllExcept(self, {&RtDupe::classInfo()});
  EXPECT_TRUE(self->active());
  EXPECT_TRUE(dupe->active());
  EXPECT_FALSE(ball->active());
  EXPECT_FALSE(other->active());
  // Counts active entities only: self and dupe now, all four once they are woken.
  EXPECT_EQ(w.entityCount(), 2);
  w.activateAll();
  EXPECT_EQ(w.entityCount(), 4);
}

}  // namespace glorp::rttest
