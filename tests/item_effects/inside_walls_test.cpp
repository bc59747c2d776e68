// What held items throw onto the board starts inside its walls and stays there: clay from
// a real shot, and the streamers of a beach ball bursting right beside a side wall.
#include <set>
#include <string>

#include "board/peg.h"
#include "core/item_kinds.h"
#include "effects_fixture.h"
#include "item_effects/blasts.h"
#include "item_effects/summon_classes.h"
#include "items/item_fixture.h"
#include "platform/world.h"
#include "run/lvl_prep.h"

namespace glorp::test {
namespace {

// The board's inside as its walls stand: under the top rail, between the side walls' faces.
struct Inside {
  double left = -1e9, right = 1e9, top = -1e9;
  bool holds(const Entity& e) const { return e.x > left && e.x < right && e.y > top; }
};

Inside boardInside() {
  Inside in;
  const auto walls = rt().all(ParWall::classInfo());
  double middle = 0;
  for (Entity* w : walls) middle += w->x / static_cast<double>(walls.size());
  for (Entity* w : walls) {
    const Box b = rt().bbox(*w);
    if (b.width() > b.height())
      in.top = std::max(in.top, b.bottom);
    else if (w->x < middle)
      in.left = std::max(in.left, b.right);
    else
      in.right = std::min(in.right, b.left);
  }
  return in;
}

std::string where(const Entity& e) { return std::to_string(e.x) + "," + std::to_string(e.y); }

struct InsideWalls : EffectBoard {
  // A board waiting for its launch, the items hearing the shot's events.
  void beforeShot() {
    boot(filled(3));
    setGameEvFamily(GameEvFamily::Items, nullptr);
    GameMode = 0;
  }
};

TEST_F(InsideWalls, HeldClayStaysInsideTheWallsThroughEveryShot) {
  struct Case {
    int kind;
    const char* cls;
  };
  for (const Case c : {Case{item_kind::kClayManGuy, "Smn_ClayBall"}, Case{item_kind::kClayManGuyUp, "Smn_ClayPrism"}}) {
    SCOPED_TRACE(c.cls);
    beforeShot();
    put(1, c.kind);
    lvl()->GlorpDeaths = 20;
    const Inside in = boardInside();
    ASSERT_GT(in.top, 312) << "the rail stands below the clay's birth height";
    std::set<Id> seen;
    int outside = 0;
    LaunchAsAPlayer(*h, 945, 900);
    ASSERT_TRUE(h->stepUntil(
        [&] {
          for (Entity* e : h->all(c.cls)) {
            seen.insert(e->id());
            if (!in.holds(*e)) {
              ADD_FAILURE() << c.cls << " outside the walls at " << where(*e) << ", frame " << h->frame();
              ++outside;
            }
          }
          return outside > 4 || (GameMode == 0 && !rt().exists<LvlPrep>());
        },
        3000))
        << "the shot settles";
    EXPECT_GE(seen.size(), 2u) << "the item fired and made its clay";
    EXPECT_EQ(outside, 0);
  }
}

// A ball bursting 20 px from a wall throws half its pieces toward it, 60 px out: the pieces
// start inside all the same, keep their speed, and stay in until they end.
TEST_F(InsideWalls, StreamersOfABallBurstingBesideAWallStartAndStayInside) {
  struct Case {
    bool mega;
    bool rightWall;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.mega ? "mega " : "") + (c.rightWall ? "right wall" : "left wall"));
    boot(filled(3));
    const Inside in = boardInside();
    const double x = c.rightWall ? in.right - 20 : in.left + 20;
    Smn_BeachBall* b = c.mega ? rt().create<Smn_MegaBeachBall>(x, 420, "Ent") : rt().create<Smn_BeachBall>(x, 420, "Ent");
    const Id id = b->id();
    b->Bounced = 2;
    b->setTimer(Smn_BeachBall::kBurst, 1);
    h->step();
    ASSERT_FALSE(rt().find(id)) << "the ball burst";
    const auto pieces = rt().all(Confetti::classInfo());
    ASSERT_EQ(pieces.size(), c.mega ? 8u : 5u);
    for (Entity* e : pieces) {
      EXPECT_TRUE(in.holds(*e)) << "a piece starts at " << where(*e);
      EXPECT_NEAR(e->speed(), 15, 2.5);
    }
    int outside = 0;
    for (int f = 0; f < 50 && !rt().all(Confetti::classInfo()).empty(); ++f) {
      h->step();
      for (Entity* e : rt().all(Confetti::classInfo()))
        if (!in.holds(*e)) ++outside;
    }
    EXPECT_EQ(outside, 0) << "frames of pieces outside the walls";
  }
}

}  // namespace
}  // namespace glorp::test
