// One frame of the scene runtime with 2,000 entities that use timers, updates and touches:
// balls falling through a field of pegs, bouncing off them, with periodic timers on all.
// Reported per frame, with the heap allocations a frame makes (0 in steady state).
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "bare_world.h"
#include "platform/entity.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace {

std::atomic<long> gAllocs{0};

}  // namespace

// Counting allocations: a plain malloc-backed new, so the frees below match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
  gAllocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace glorp::bench {

class BenchPeg : public Entity {
  GLORP_ENTITY(BenchPeg, Entity)
 public:
  int hits = 0;
  int pulses = 0;
  BenchPeg() {
    shape = Shape::circle(12);
    solid = true;
  }
  void onCreate() override { setTimer(0, 1 + static_cast<int>(id() % 30)); }
  void onTimer(int n) override {
    if (n == 0) {
      ++pulses;
      setTimer(0, 30);
    }
  }
  void onStep() override {
    if (hits > 0 && !timerRunning(1)) setTimer(1, 10);  // a cool-down without handler
  }
};
GLORP_REGISTER(BenchPeg)

class BenchBall : public Entity {
  GLORP_ENTITY(BenchBall, Entity)
 public:
  BenchBall() { shape = Shape::circle(8); }
  void onCreate() override {
    gravity = 0.25;
    setTimer(2, 20);
  }
  void onTimer(int n) override {
    if (n == 2) setTimer(2, 20);
  }
  void onStep() override {
    friction = speed() >= 0.08 ? 0.08 : 0;
    if (speed() > 12) setSpeed(12);
  }
  void onEndStep() override {
    // Leave through the floor: come back in at the top.
    if (y > 1100) {
      y = -20;
      setVspeed(0);
    }
    if (x < 0) x += 1920;
    if (x > 1920) x -= 1920;
  }
  void touchClasses(std::vector<const ClassInfo*>& out) const override {
    out.push_back(&BenchPeg::classInfo());
  }
  void onTouch(const ClassInfo&, Entity& other) override {
    auto& peg = static_cast<BenchPeg&>(other);
    ++peg.hits;
    if (peg.solid) rt().bounceOff(*this, peg);
  }
};
GLORP_REGISTER(BenchBall)

void FrameWith2000Entities(benchmark::State& state) {
  BareWorld bare(7);
  World& w = bare.w;
  Rng& rng = bare.rng;
  const int balls = static_cast<int>(state.range(0));
  const int pegs = 2000 - balls;
  for (int i = 0; i < pegs; ++i) w.create<BenchPeg>(20 + (i % 60) * 32, 60 + (i / 60) * 30, "LevelEnt1");
  for (int i = 0; i < balls; ++i) {
    auto* e = w.create<BenchBall>(static_cast<double>(rng.irandomRange(0, 1919)),
                                  static_cast<double>(rng.irandomRange(-400, 0)), "Ent");
    e->setMotion(static_cast<double>(rng.irandomRange(180, 359)), 5);
  }
  for (int i = 0; i < 120; ++i) w.runFrame();  // reach steady state
  long allocs = 0;
  for (auto _ : state) {
    long before = gAllocs.load(std::memory_order_relaxed);
    w.runFrame();
    allocs += gAllocs.load(std::memory_order_relaxed) - before;
  }
  state.counters["allocs/frame"] = benchmark::Counter(static_cast<double>(allocs) / state.iterations());
  state.counters["entities"] = w.entityCount();
  state.SetLabel("per frame");
}
BENCHMARK(FrameWith2000Entities)->Arg(100)->Arg(500)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace glorp::bench

BENCHMARK_MAIN();
