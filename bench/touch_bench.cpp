// Many balls on the board at once: the update of the real game with 256 balls in play,
// and the bare ball-and-peg step (256 balls falling through the 21 pegs between the
// board's walls) in our runtime and, when Box2D is installed, in Box2D 2.4, so the two
// figures come from one run on one machine.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bare_world.h"
#include "real_board.h"
#include "board/ball.h"
#include "board/board_art.h"
#include "board/board_room.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/game.h"
#include "platform/app.h"
#include "platform/entity.h"
#include "platform/rng.h"
#include "platform/world.h"

#ifdef GLORP_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

namespace glorp::bench {
namespace {

constexpr int kBalls = 256;
constexpr double kLattice[] = {725, 835, 945, 1055, 1165};
constexpr double kRows[] = {546, 656, 766, 876, 986};
constexpr double kFloor = 1040;  // a ball below this comes back in at the top

// The 21 cells: the 5 x 5 lattice without its corners.
template <class F>
void forEachPegCell(F&& f) {
  for (int r = 0; r < 5; ++r)
    for (int c = 0; c < 5; ++c)
      if (!((r == 0 || r == 4) && (c == 0 || c == 4))) f(kLattice[c], kRows[r]);
}

// Where ball i starts and where it comes back in: spread over the top of the field.
double startX(int i) { return kFieldLeft + 40 + std::fmod(i * 97.0, kFieldRight - kFieldLeft - 80); }
double startY(int i) { return kFieldTop + 20 + (i % 8) * 16; }

// ---- the real game ----

void BoardUpdateWith256Balls(benchmark::State& state) {
  std::unique_ptr<App> app = bootRealBoard(false);
  if (!app) {
    state.SkipWithError("the board never came up");
    return;
  }
  World& w = app->world();
  // Pegs bounce the balls but do not pop, so the board stays as it is; the kill zone moves
  // out of reach (still a touch candidate) and what falls past the pegs comes in at the top.
  GameMode = 0;
  for (Entity* k : w.all(KillZone::classInfo())) k->y += 400;
  for (int i = 0; i < kBalls; ++i) {
    auto* b = w.create<GlorpDupe>(startX(i), startY(i), "Ent");
    b->setMotion(200 + (i * 37) % 140, 8);
  }
  auto wrap = [&] {
    for (Entity* b : w.all(ParGlorp::classInfo()))
      if (b->y > kFloor) {
        b->y = b->yprevious = kFieldTop + 20;
        b->setVspeed(0);
      }
  };
  for (int i = 0; i < 120; ++i) {
    w.step();
    wrap();
  }
  for (auto _ : state) {
    w.step();
    state.PauseTiming();
    wrap();
    state.ResumeTiming();
  }
  state.counters["balls"] = w.count(ParGlorp::classInfo());
  state.SetLabel("World::step, real board");
}
BENCHMARK(BoardUpdateWith256Balls)->Unit(benchmark::kMicrosecond)->UseRealTime();

// ---- the bare step in our runtime ----

class StepPeg : public Entity {
  GLORP_ENTITY(StepPeg, Entity)
 public:
  StepPeg() {
    shape = Shape::circle(kPegRadius);
    solid = true;
  }
};
GLORP_REGISTER(StepPeg)

class StepWall : public Entity {
  GLORP_ENTITY(StepWall, Entity)
 public:
  StepWall() { solid = true; }
};
GLORP_REGISTER(StepWall)

// The ball's own rules each frame: friction, gravity and the top speed, as the game's.
class StepBall : public Entity {
  GLORP_ENTITY(StepBall, Entity)
 public:
  StepBall() { shape = Shape::circle(kGlorpRadius); }
  void onCreate() override {
    gravity = 1.75;
    gravityDirection = 270;
  }
  void onStep() override {
    friction = speed() >= 0.08 ? 0.08 : 0;
    setSpeed(std::clamp(speed(), 0.0, 28.0));
  }
  void onEndStep() override {
    if (y > kFloor) {
      y = yprevious = kFieldTop + 20;
      setVspeed(0);
    }
  }
  void touchClasses(std::vector<const ClassInfo*>& out) const override {
    out.push_back(&StepPeg::classInfo());
    out.push_back(&StepWall::classInfo());
  }
  void onTouch(const ClassInfo&, Entity& other) override { rt().bounceOff(*this, other); }
};
GLORP_REGISTER(StepBall)

void BallPegStepOurs(benchmark::State& state) {
  BareWorld bare(7);
  World& w = bare.w;
  forEachPegCell([&](double x, double y) { w.create<StepPeg>(x, y, "LevelEnt1"); });
  const double midY = kFieldTop + 332;
  for (double x : {kFieldLeft - 20, kFieldRight + 20})
    w.create<StepWall>(x, midY, "LevelEnt2")->shape = Shape::rect(-20, -360, 20, 360);
  w.create<StepWall>((kFieldLeft + kFieldRight) / 2, kFieldTop - 14, "LevelEnt2")->shape =
      Shape::rect(-345, -14, 345, 14);
  for (int i = 0; i < kBalls; ++i)
    w.create<StepBall>(startX(i), startY(i), "Ent")->setMotion(200 + (i * 37) % 140, 8);
  for (int i = 0; i < 120; ++i) w.runFrame();
  for (auto _ : state) w.runFrame();
  state.counters["balls"] = kBalls;
  state.SetLabel("our runtime");
}
BENCHMARK(BallPegStepOurs)->Unit(benchmark::kMicrosecond);

// ---- the same step in Box2D ----

#ifdef GLORP_HAVE_BOX2D

// Box2D wants metres: 100 pixels to the metre, a frame a sixtieth of a second.
constexpr float kM = 0.01f;
constexpr float kDt = 1.0f / 60;
constexpr float kPxPerFrame = kM / kDt;  // pixels per frame to metres per second

void BallPegStepBox2D(benchmark::State& state) {
  const bool continuous = state.range(0) != 0;
  b2World world(b2Vec2(0, 1.75f * kPxPerFrame / kDt));
  world.SetContinuousPhysics(continuous);
  b2BodyDef fixedDef;
  b2Body* fixed = world.CreateBody(&fixedDef);
  b2FixtureDef fd;
  fd.friction = 0;
  fd.restitution = 1;
  fd.filter.categoryBits = 1;
  forEachPegCell([&](double x, double y) {
    b2CircleShape c;
    c.m_radius = static_cast<float>(kPegRadius) * kM;
    c.m_p.Set(static_cast<float>(x) * kM, static_cast<float>(y) * kM);
    fd.shape = &c;
    fixed->CreateFixture(&fd);
  });
  const float midY = static_cast<float>(kFieldTop + 332) * kM;
  auto box = [&](double cx, float cy, float hx, float hy) {
    b2PolygonShape p;
    p.SetAsBox(hx * kM, hy * kM, b2Vec2(static_cast<float>(cx) * kM, cy), 0);
    fd.shape = &p;
    fixed->CreateFixture(&fd);
  };
  box(kFieldLeft - 20, midY, 20, 360);
  box(kFieldRight + 20, midY, 20, 360);
  box((kFieldLeft + kFieldRight) / 2, static_cast<float>(kFieldTop - 14) * kM, 345, 14);

  // Balls meet the board, never each other, as in the game.
  std::vector<b2Body*> balls;
  b2CircleShape ballShape;
  ballShape.m_radius = static_cast<float>(kGlorpRadius) * kM;
  b2FixtureDef bf;
  bf.shape = &ballShape;
  bf.density = 1;
  bf.friction = 0;
  bf.restitution = 1;
  bf.filter.categoryBits = 2;
  bf.filter.maskBits = 1;
  for (int i = 0; i < kBalls; ++i) {
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(static_cast<float>(startX(i)) * kM, static_cast<float>(startY(i)) * kM);
    const double dir = (200 + (i * 37) % 140) * M_PI / 180;
    bd.linearVelocity.Set(static_cast<float>(8 * std::cos(dir)) * kPxPerFrame,
                          static_cast<float>(-8 * std::sin(dir)) * kPxPerFrame);
    b2Body* body = world.CreateBody(&bd);
    body->CreateFixture(&bf);
    balls.push_back(body);
  }
  const float top = static_cast<float>(kFieldTop + 20) * kM, floor = static_cast<float>(kFloor) * kM;
  const float maxSpeed = 28 * kPxPerFrame;
  auto frame = [&] {
    world.Step(kDt, 8, 3);
    for (b2Body* b : balls) {
      b2Vec2 v = b->GetLinearVelocity();
      if (v.Length() > maxSpeed) b->SetLinearVelocity(maxSpeed / v.Length() * v);
      if (b->GetPosition().y > floor) {
        b->SetTransform(b2Vec2(b->GetPosition().x, top), 0);
        b->SetLinearVelocity(b2Vec2(v.x, 0));
      }
    }
  };
  for (int i = 0; i < 120; ++i) frame();
  for (auto _ : state) frame();
  state.counters["balls"] = kBalls;
  state.SetLabel(continuous ? "Box2D 2.4, continuous collision" : "Box2D 2.4, no continuous collision");
}
BENCHMARK(BallPegStepBox2D)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

#endif

}  // namespace
}  // namespace glorp::bench
