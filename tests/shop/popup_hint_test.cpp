// The first-merge hint: its loop through showing the offer, dragging towards the owned
// copy and resting on it; held back while something is dragged or the cafe is up; gone
// once the player has merged, or with its target.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "platform/gfx.h"
#include "shop/popup_fixture.h"

namespace glorp::test {
namespace {

// Where an offer would stand: a box the hint outlines.
class OfferStandIn : public Entity {
  GLORP_ENTITY(OfferStandIn, Entity)
 public:
  void onCreate() override { shape = Shape::rect(-60, -70, 60, 70); }
  void onDraw() override {}
};
GLORP_REGISTER(OfferStandIn)

constexpr int kMagenta = rgb(255, 0, 255);
constexpr double kOfferX = 1400, kOfferY = 420;

struct MergeHint : ShopBoard {
  ItemParent* target = nullptr;
  Entity* offer = nullptr;

  void SetUp() override {
    ShopBoard::SetUp();
    // Round start's restock is over, so owned items can be picked up.
    ASSERT_TRUE(h->stepUntil([this] { return h->count("FakePegPar") == 0; }, 300));
    shopOpen(true);
    target = &give(3, 1);
    offer = rt().create<OfferStandIn>(kOfferX, kOfferY, "Buttons");
  }

  ShopMergeTut& hint() {
    EXPECT_TRUE(mergeHintWanted());
    ShopMergeTut& t = CreateMergeHint(*offer, target->id());
    EXPECT_FALSE(mergeHintWanted()) << "one hint at a time";
    return t;
  }

  // The state at the end of each of the next `frames` frames, as runs of (state, length).
  std::vector<std::pair<int, int>> runs(ShopMergeTut& t, int frames) {
    std::vector<std::pair<int, int>> out;
    for (int i = 0; i < frames; ++i) {
      h->step();
      const int s = static_cast<int>(t.ShopTutState);
      if (out.empty() || out.back().first != s)
        out.push_back({s, 1});
      else
        ++out.back().second;
    }
    return out;
  }

  const DrawRecord* lineOf(int colour, double x) {
    for (const DrawRecord& d : h->draws())
      if (d.kind == DrawRecord::Kind::Line && d.colour == colour && std::abs(d.x - x) < 1e-9) return &d;
    return nullptr;
  }
};

// Shown on the offer for 35 frames, then dragged to the target, resting on it 25 frames
// before the burst and 20 after; every later loop rests 75 and 30, after 35 on the offer.
TEST_F(MergeHint, LoopsAndRestsLongerAfterTheFirstTime) {
  ShopMergeTut& t = hint();
  EXPECT_EQ(t.layer(), "UnderCursor");
  EXPECT_EQ(t.TutIOCX, kOfferX);
  EXPECT_EQ(t.TutIOCY, kOfferY);
  h->step(12);
  EXPECT_NEAR(t.ShopTutAlp, 0.6, 1e-9);
  h->step(5);
  EXPECT_NEAR(t.ShopTutAlp, 0.6, 1e-9) << "never above 0.6";
  // Showing the offer: the idle hand on it and the offer's box outlined 10 pixels out.
  const std::vector<const DrawRecord*> idle = h->drawsNamed("spr_ShopTutHand");
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_EQ(idle[0]->x, kOfferX);
  EXPECT_EQ(idle[0]->y, kOfferY);
  EXPECT_NEAR(idle[0]->alpha, 0.6, 1e-9);
  const Box box = rt().bbox(*offer);
  EXPECT_NE(lineOf(kMagenta, box.left - 10), nullptr);
  EXPECT_NE(lineOf(kMagenta, box.right + 10), nullptr);

  h->step(34 - 17);
  EXPECT_EQ(t.ShopTutState, 0);
  h->step();
  ASSERT_EQ(t.ShopTutState, 1);
  // The point starts on the offer and covers a tenth of what is left each frame.
  EXPECT_NEAR(t.AnimCoords1X, kOfferX + (target->x - kOfferX) / 10, 1e-9);
  EXPECT_NEAR(t.AnimCoords1Y, kOfferY + (target->y - kOfferY) / 10, 1e-9);
  // Dragging: the target's picture at the point under the grabbing hand, in a square
  // of half side 58 (half a standard item picture plus 10).
  const std::vector<const DrawRecord*> pic = h->drawsNamed(Sprites::def(target->sprite).name);
  const std::vector<const DrawRecord*> grab = h->drawsNamed("spr_ShopTutGrab");
  ASSERT_EQ(grab.size(), 1u);
  EXPECT_NEAR(grab[0]->x, t.AnimCoords1X, 1e-9);
  bool pictureAtPoint = false;
  for (const DrawRecord* d : pic) pictureAtPoint |= std::abs(d->x - t.AnimCoords1X) < 1e-9 && d->frame == 0;
  EXPECT_TRUE(pictureAtPoint);
  EXPECT_NE(lineOf(kMagenta, t.AnimCoords1X - 58), nullptr);

  const std::vector<std::pair<int, int>> loop = runs(t, 400);
  ASSERT_GE(loop.size(), 6u);
  // Frames on the way (this one's move was the first), then 25 resting on the target, the
  // last of which ends in the burst.
  const int moving = loop[0].second + 1 - 24;
  EXPECT_GT(moving, 10);
  EXPECT_EQ(loop[0].first, 1);
  EXPECT_EQ(loop[1], std::make_pair(2, 20));
  EXPECT_EQ(loop[2], std::make_pair(0, 35));
  EXPECT_EQ(loop[3], std::make_pair(1, moving + 74));
  EXPECT_EQ(loop[4], std::make_pair(2, 30));
  EXPECT_EQ(loop[5], std::make_pair(0, 35));
}

TEST_F(MergeHint, RestsOnTheTargetWithTheIdleHand) {
  ShopMergeTut& t = hint();
  ASSERT_TRUE(h->stepUntil([&] { return t.ShopTutState == 2; }, 300));
  EXPECT_EQ(t.AnimCoords1X, target->x);
  EXPECT_EQ(t.AnimCoords1Y, target->y);
  h->step();
  const std::vector<const DrawRecord*> idle = h->drawsNamed("spr_ShopTutHand");
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_EQ(idle[0]->x, target->x);
  EXPECT_EQ(idle[0]->y, target->y);
  EXPECT_TRUE(h->drawsNamed("spr_ShopTutGrab").empty());
}

// Dragging an owned item holds the hint back in every frame; it starts over 35 frames
// after the drag ends.
TEST_F(MergeHint, WaitsWhileAnOwnedItemIsDraggedAndStartsOver) {
  ItemParent& other = give(5, 2);
  ShopMergeTut& t = hint();
  ASSERT_TRUE(h->stepUntil([&] { return t.ShopTutState == 1; }, 60));
  h->step(5);
  h->mouseOn(other);
  h->step();
  h->press();
  ASSERT_TRUE(h->stepUntil([&] { return h->count("DndMGMT") == 1; }, 5));
  for (int i = 0; i < 40; ++i) {
    h->step();
    ASSERT_EQ(t.ShopTutState, 0);
    ASSERT_EQ(t.ShopTutAlp, 0);
    EXPECT_EQ(t.AnimCoords1X, 0);
    EXPECT_EQ(t.timer(ShopMergeTut::kStartDrag), 35);
    EXPECT_TRUE(h->drawsNamed("spr_ShopTutHand").empty());
  }
  EXPECT_EQ(t.Anim1Timer, 75);
  EXPECT_EQ(t.Anim2Timer, 30);
  h->release();
  ASSERT_TRUE(h->stepUntil([&] { return h->count("DndMGMT") == 0; }, 30));
  // 35 frames from the last frame the drag held it back.
  const int left = t.timer(ShopMergeTut::kStartDrag);
  EXPECT_GE(left, 34);
  h->step(left - 1);
  EXPECT_EQ(t.ShopTutState, 0);
  EXPECT_GT(t.ShopTutAlp, 0.5);
  h->step();
  EXPECT_EQ(t.ShopTutState, 1);
  EXPECT_TRUE(rt().exists(target->id()));
}

TEST_F(MergeHint, WaitsWhileTheCafeOpensOrIsOpen) {
  ensureTextStandIn(named::CafeDoorSlider);
  for (const ClassName* cafe : {&named::CafeDoorSlider, &named::CafeMGMT}) {
    SCOPED_TRACE(cafe->name);
    ShopMergeTut& t = hint();
    h->step(20);
    Entity* e = createNamed(*cafe, 0, 0, "GAME");
    ASSERT_NE(e, nullptr);
    // The wipe goes by itself after 34 frames.
    h->step(30);
    EXPECT_EQ(t.ShopTutState, 0);
    EXPECT_EQ(t.ShopTutAlp, 0);
    e->destroy();
    h->step(35);
    EXPECT_EQ(t.ShopTutState, 1);
    t.destroy();
    h->step();
  }
}

TEST_F(MergeHint, NeverShowsOnceThePlayerHasMerged) {
  ShopMergeTut& t = hint();
  const Id id = t.id();
  h->step(20);
  game()->U_ShopTutShown = 1;
  EXPECT_FALSE(mergeHintWanted());
  h->step();
  EXPECT_FALSE(rt().exists(id));
  EXPECT_TRUE(h->drawsNamed("spr_ShopTutHand").empty());
  EXPECT_FALSE(mergeHintWanted());
}

TEST_F(MergeHint, GoesWithItsTarget) {
  ShopMergeTut& t = hint();
  const Id id = t.id();
  h->step(50);
  ASSERT_TRUE(rt().exists(id));
  give(8, 1);  // another kind takes the target's slot
  h->step();
  EXPECT_FALSE(rt().exists(id));
  EXPECT_TRUE(mergeHintWanted());
}

}  // namespace
}  // namespace glorp::test
