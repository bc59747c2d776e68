// The order of the phases of one frame, and what entities made during a phase see.
#include <functional>

#include "platform/input.h"
#include "platform/particles.h"
#include "platform/runtime_fixture.h"
#include "platform/sprite.h"

namespace glorp::rttest {

// Notes its phases under the prefix T. The circle gives the probe something to touch; it names no
// touch classes itself, so a contact is noted from the probe's side alone.
class RtPhaseTarget : public Entity {
  GLORP_ENTITY(RtPhaseTarget, Entity)
 public:
  RtPhaseTarget() { shape = Shape::circle(10); }
  void onBeginStep() override { note("T.begin"); }
  void onStep() override { note("T.step"); }
  void onEndStep() override { note("T.end"); }
  void onDraw() override { note("T.draw"); }
  void onDrawGui() override { note("T.gui"); }
};
GLORP_REGISTER(RtPhaseTarget)

class RtPhaseProbe : public Entity {
  GLORP_ENTITY(RtPhaseProbe, Entity)
 public:
  RtPhaseProbe() { shape = Shape::circle(10); }
  std::function<void(RtPhaseProbe&, const char*)> hook;
  // Notes the phase before calling the hook, so whatever the hook causes, such as a creation,
  // comes after the phase's own entry in the trace. With no hook set, the probe just records.
  void at(const char* phase) {
    note(std::string("P.") + phase);
    if (hook) hook(*this, phase);
  }
  void onBeginStep() override { at("begin"); }
  void onTimer(int) override { at("timer"); }
  void onStep() override { at("step"); }
  void onEndStep() override { at("end"); }
  void onDraw() override { at("draw"); }
  void onDrawGui() override { at("gui"); }
  void onAsyncEvent(const std::string& ev) override { note("P.async " + ev); }
  void touchClasses(std::vector<const ClassInfo*>& out) const override {
    out.push_back(&RtPhaseTarget::classInfo());
  }
  void onTouch(const ClassInfo&, Entity&) override { at("touch"); }
};
GLORP_REGISTER(RtPhaseProbe)

class RtLateComer : public Entity {
  GLORP_ENTITY(RtLateComer, Entity)
 public:
  void onCreate() override { note("L.create"); }
  void onBeginStep() override { note("L.begin"); }
  // The position goes into the trace because it tells whether motion was applied before the timer
  // fired.
  void onTimer(int) override { note("L.timer x=" + std::to_string(static_cast<int>(x))); }
  void onStep() override { note("L.step"); }
  void onEndStep() override { note("L.end"); }
  void onDraw() override { note("L.draw"); }
};
GLORP_REGISTER(RtLateComer)

// Draws with the default handler: its sprite and look.
class RtSpriteOnly : public Entity {
  GLORP_ENTITY(RtSpriteOnly, Entity)
};
GLORP_REGISTER(RtSpriteOnly)

class Frame : public RuntimeTest {};

TEST_F(Frame, PhasesRunInOrderOverEntitiesInCreationOrder) {
  withGfx();
  auto* p = w.create<RtPhaseProbe>(0, 0, "GAME");
  // Two circles of radius 10 with centres 5 apart, and 2 apart once the probe has moved by 3, so
  // they overlap throughout and the touch is certain.
  w.create<RtPhaseTarget>(5, 0, "GAME");
  p->setTimer(2, 1);
  p->setHspeed(3);
  double xAtStep = -1, xAtTouch = -1;
  // The trace holds only names, so the hook copies x at the two phases on either side of the
  // motion.
  p->hook = [&](RtPhaseProbe& self, const char* ph) {
    if (std::string(ph) == "step") xAtStep = self.x;
    if (std::string(ph) == "touch") xAtTouch = self.x;
  };
  w.postAsyncEvent("{\"type\":\"x\"}");
  frames(1);
  std::vector<std::string> want = {"P.async {\"type\":\"x\"}",
                                   "P.begin",
                                   "T.begin",
                                   "P.timer",
                                   "P.step",
                                   "T.step",
                                   "P.touch",
                                   "P.end",
                                   "T.end",
                                   "P.draw",
                                   "T.draw",
                                   "P.gui",
                                   "T.gui"};
  EXPECT_EQ(trace(), want);
  EXPECT_EQ(xAtStep, 0);   // motion comes after the update...
  EXPECT_EQ(xAtTouch, 3);  // ...and before touches
  // xprevious keeps the position from before this frame's motion, 0, while x is already 3.
  EXPECT_EQ(p->xprevious, 0);
}

TEST_F(Frame, AnEntityMadeDuringAPhaseIsFirstVisitedInTheNextPhase) {
  auto* p = w.create<RtPhaseProbe>(0, 0, "GAME");
  RtLateComer* late = nullptr;
  p->hook = [&](RtPhaseProbe&, const char* ph) {
    // The hook runs in every phase of both frames; the check on late keeps it to a single
    // creation, in the first step.
    if (std::string(ph) == "step" && !late) {
      late = rt().create<RtLateComer>(100, 0, "GAME");
      late->setHspeed(5);  // the creator sets fields after the creation handler
      late->setTimer(0, 1);
    }
  };
  frames(2);
  // Made during the step of frame 1, the newcomer misses that step but gets its end step. Motion
  // then takes it from 100 to 105, and its timer fires in frame 2, between begin and step. No draw
  // entries appear, as this world has no drawing back end.
  std::vector<std::string> want = {"P.begin", "P.step",        "L.create", "P.end",  "L.end", "P.begin",
                                   "L.begin", "L.timer x=105", "P.step",   "L.step", "P.end", "L.end"};
  EXPECT_EQ(trace(), want);  // and it moved once before its 1-frame timer fired
}

TEST_F(Frame, WorldDrawByDepthLowerOnTopEqualDepthInCreationOrderThenGui) {
  Gfx& g = withGfx();
  auto spr = [](const char* n) {
    SpriteDef d;
    d.name = n;
    d.width = d.height = 4;
    return Sprites::add(d);
  };
  struct Spec {
    const char* sprite;
    double depth;
  } specs[] = {{"rt_front", -10}, {"rt_backA", 50}, {"rt_mid", 0}, {"rt_backB", 50}, {"rt_hidden", 20}};
  // The creation order differs from the depth order on purpose, so only sorting gives the expected
  // list. The two at depth 50 must keep their creation order, and the invisible one must leave no
  // record.
  for (const Spec& s : specs) {
    auto* e = w.createAtDepth<RtSpriteOnly>(0, 0, s.depth);
    e->sprite = spr(s.sprite);
    if (std::string(s.sprite) == "rt_hidden") e->visible = false;
  }
  // Created last and on another layer, so it can come first in the list only if setLayer changes
  // the depth used for drawing.
  auto* moved = w.create<RtSpriteOnly>(0, 0, "Cursor");
  moved->sprite = spr("rt_layered");
  moved->setLayer("RealBackground");  // now the backmost
  frames(1);
  std::vector<std::string> names;
  for (const DrawRecord& r : g.records())
    if (!r.gui) names.push_back(r.name);
  EXPECT_EQ(names, (std::vector<std::string>{"rt_layered", "rt_backA", "rt_backB", "rt_mid", "rt_front"}));
}

TEST_F(Frame, ParticleSystemsInterleaveWithEntitiesByDepth) {
  Gfx& g = withGfx();
  Particles parts;
  // Take the current set, change one field and put it back: setting a fresh Backends would lose
  // the generators and the drawing back end already in place.
  World::Backends b = w.backends();
  b.particles = &parts;
  w.setBackends(b);
  SpriteDef d;
  d.name = "rt_pmark";
  SpriteId s = Sprites::add(d);
  ParticleType t;
  // A long, fixed life keeps the one particle alive until the frame is drawn.
  t.lifeMin = t.lifeMax = 100;
  ParticleTypeId type = parts.createType(t);
  ParticleSystemId sys = parts.createSystem(10);
  parts.burst(sys, 0, 0, type, 1);
  auto* back = w.createAtDepth<RtSpriteOnly>(0, 0, 20);
  back->sprite = s;
  auto* same = w.createAtDepth<RtSpriteOnly>(0, 0, 10);
  same->sprite = s;
  auto* front = w.createAtDepth<RtSpriteOnly>(0, 0, 0);
  front->sprite = s;
  frames(1);
  std::vector<std::string> kinds;
  // Anything that isn't a record of the entities' sprite counts as a particle. One particle may
  // leave several records, which is why the last entity is looked up with back() and not by a
  // fixed index.
  for (const DrawRecord& r : g.records())
    if (!r.gui) kinds.push_back(r.kind == DrawRecord::Kind::Sprite && r.name == "rt_pmark" ? "E" : "P");
  // Entities at 20 and 10, then the system at 10 (in front of its own depth), then 0.
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(kinds.front(), "E");
  EXPECT_EQ(kinds[1], "E");
  EXPECT_EQ(kinds.back(), "E");
  EXPECT_EQ(kinds[2], "P");
}

// withGfx() isn't called here; the update phases must still run in full.
TEST_F(Frame, WithoutADrawingBackEndDrawHandlersDoNotRun) {
  w.create<RtPhaseTarget>(0, 0, "GAME");
  frames(1);
  EXPECT_EQ(trace(), (std::vector<std::string>{"T.begin", "T.step", "T.end"}));
}

TEST_F(Frame, AsyncEventsArriveAtTheStartOfTheNextStep) {
  auto* p = w.create<RtPhaseProbe>(0, 0, "GAME");
  p->hook = [](RtPhaseProbe&, const char* ph) {
    // Posted in the middle of frame 1, so it has to wait: it appears after that frame's end step
    // and before the next begin. The two posted beforehand arrive in the order they were posted.
    if (std::string(ph) == "step" && frameNo() == 1) rt().postAsyncEvent("late");
  };
  w.postAsyncEvent("a");
  w.postAsyncEvent("b");
  frames(2);
  std::vector<std::string> want = {"P.async a",    "P.async b", "P.begin", "P.step", "P.end",
                                   "P.async late", "P.begin",   "P.step",  "P.end"};
  EXPECT_EQ(trace(), want);
}

class RtHoverBox : public Entity {
  GLORP_ENTITY(RtHoverBox, Entity)
 public:
  RtHoverBox() { shape = Shape::rect(-10, -10, 10, 10); }
  std::vector<int> entered;
  // Keeps frame numbers, so a repeated call while the pointer stays inside would show as an extra
  // entry.
  void onPointerEnter() override { entered.push_back(frameNo()); }
};
GLORP_REGISTER(RtHoverBox)

TEST_F(Frame, PointerEnterRunsOnTheFrameThePointerComesOverTheShape) {
  Input input;
  World::Backends b = w.backends();
  b.input = &input;
  w.setBackends(b);
  auto* box = w.create<RtHoverBox>(100, 100, "Buttons");
  // The box covers 90 to 110 on both axes. The pointer is outside on frame 1, enters on 2, moves
  // within the box on 3, leaves on 4 and returns on 5, so only frames 2 and 5 count as entering.
  double path[][2] = {{0, 0}, {95, 105}, {105, 95}, {300, 0}, {100, 100}};
  for (auto& p : path) {
    RawInput raw;
    raw.mouseX = p[0];
    raw.mouseY = p[1];
    // The input must take the new pointer position before the world runs its frame, or the box
    // would be tested against the previous one.
    input.beginFrame(raw);
    frames(1);
  }
  EXPECT_EQ(box->entered, (std::vector<int>{2, 5}));
}

}  // namespace glorp::rttest
