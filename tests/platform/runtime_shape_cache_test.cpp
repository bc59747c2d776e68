// The world keeps each entity's shape between frames; what it answers must still follow
// every change of the entity and of its sprite, and survive other entities being freed.
#include <gtest/gtest.h>

#include "platform/input.h"
#include "platform/runtime_fixture.h"
#include "platform/sprite.h"

namespace glorp::rttest {
namespace {

class RtMasked : public Entity {
  GLORP_ENTITY(RtMasked, Entity)
};
GLORP_REGISTER(RtMasked)

// Handles the pointer entering it; the class below only inherits the handler.
class RtHoverBase : public Entity {
  GLORP_ENTITY(RtHoverBase, Entity)
 public:
  RtHoverBase() { shape = Shape::rect(-10, -10, 10, 10); }
  int entered = 0;
  void onPointerEnter() override { ++entered; }
};
GLORP_REGISTER(RtHoverBase)

class RtHoverHeir : public RtHoverBase {
  GLORP_ENTITY(RtHoverHeir, RtHoverBase)
};
GLORP_REGISTER(RtHoverHeir)

class ShapeCache : public RuntimeTest {};

SpriteId square(const char* name, int side) {
  SpriteDef d = centredSpriteDef(name, side, side, 1, "General");
  return Sprites::add(d);
}

TEST_F(ShapeCache, QueriesFollowMovesSpriteChangesAndFreedNeighbours) {
  const SpriteId small = square("spr_rt_cache_small", 10);
  // Others made before and after it, some freed later, so its place in the world moves.
  std::vector<Entity*> crowd;
  auto crowdOne = [&](int i) {
    crowd.push_back(w.create<RtMasked>(500 + i, 500, "Ent"));
    crowd.back()->sprite = small;
  };
  for (int i = 0; i < 3; ++i) crowdOne(i);
  auto* e = w.create<RtMasked>(100, 100, "Ent");
  e->sprite = small;
  for (int i = 3; i < 6; ++i) crowdOne(i);
  frames(1);
  EXPECT_FALSE(w.containsPoint(*e, 108, 100));
  EXPECT_EQ(w.instanceAt(RtMasked::classInfo(), 103, 100), e);
  EXPECT_EQ(w.instanceAt(RtMasked::classInfo(), 504, 500), crowd[0]);

  // The same sprite, redrawn larger under its name.
  square("spr_rt_cache_small", 20);
  EXPECT_TRUE(w.containsPoint(*e, 108, 100));
  EXPECT_EQ(w.bbox(*e).right, 110);

  for (int i : {0, 2, 4}) w.destroy(crowd[static_cast<std::size_t>(i)]);
  frames(1);
  EXPECT_TRUE(w.containsPoint(*e, 108, 100));
  e->x = 300;
  EXPECT_EQ(w.instanceAt(RtMasked::classInfo(), 103, 100), nullptr);
  EXPECT_EQ(w.instanceAt(RtMasked::classInfo(), 305, 100), e);
  e->xscale = 0.25;
  EXPECT_FALSE(w.containsPoint(*e, 305, 100));
  EXPECT_EQ(w.inCircle(RtMasked::classInfo(), 300, 100, 4).size(), 1u);

  // A newcomer in a freed entry gets its own shape, not the one left there.
  auto* late = w.create<RtMasked>(500, 500, "Ent");
  late->sprite = small;
  late->shape = Shape::circle(2);
  EXPECT_FALSE(w.containsPoint(*late, 504, 500));
  EXPECT_TRUE(w.containsPoint(*crowd[1], 504, 500));
  EXPECT_EQ(w.instanceAt(RtMasked::classInfo(), 504, 500), crowd[1]);
}

TEST_F(ShapeCache, AnInheritedPointerHandlerStillRuns) {
  EXPECT_TRUE(RtHoverHeir::classInfo().pointerEnter);
  EXPECT_FALSE(RtMasked::classInfo().pointerEnter);
  Input input;
  World::Backends b = w.backends();
  b.input = &input;
  w.setBackends(b);
  auto* heir = w.create<RtHoverHeir>(100, 100, "Buttons");
  for (double x : {0.0, 100.0, 300.0, 100.0}) {
    RawInput raw;
    raw.mouseX = x;
    raw.mouseY = 100;
    input.beginFrame(raw);
    frames(1);
  }
  EXPECT_EQ(heir->entered, 2);
}

}  // namespace
}  // namespace glorp::rttest
