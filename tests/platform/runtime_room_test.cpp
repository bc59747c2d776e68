// Rooms: start order, deferred changes, persistent entities, the frame between two rooms,
// room and game restarts.
#include <algorithm>
#include <functional>

#include "platform/runtime_fixture.h"

namespace glorp::rttest {

// Runs a world through room starts, changes and restarts and compares the exact order of the
// handlers. Handlers append lines to a shared trace through note, and a test clears the trace just
// before the part it checks. A requested change is only recorded; the end of the frame runs the
// room end handlers and drops whatever is not persistent, and the next frame builds the new room
// after its begin step and timers. Between the two, persistent entities run with roomStarted()
// false. The first room belongs to World rather than to one world, so the fixture saves it and
// puts it back.
class RtController : public Entity {
  GLORP_ENTITY(RtController, Entity)
 public:
  int passes = 0;
  void onCreate() override {
    persistent = true;
    note("C.create");
  }
  void onBeginStep() override {
    if (!rt().roomStarted()) note("C.begin between rooms");
  }
  void onTimer(int n) override;
  void onRoomStart() override { note("C.roomstart " + rt().room()); }
  void onRoomEnd() override { note("C.roomend " + rt().room()); }
  void onDestroy() override { note("C.destroy"); }
  void onGameEnd() override { note("C.gameend"); }
};
GLORP_REGISTER(RtController)

class RtPlaced : public Entity {
  GLORP_ENTITY(RtPlaced, Entity)
 public:
  // Set by the placement's set-up function, which runs after onCreate; that is why onCreate notes
  // no tag.
  std::string tag = "?";
  // Lets one test give a single entity its own step without another class.
  std::function<void(RtPlaced&)> stepHook;
  void onCreate() override { note("P.create"); }
  void onRoomStart() override { note("P.roomstart " + tag); }
  void onRoomEnd() override { note("P.roomend " + tag); }
  void onDestroy() override { note("P.destroy " + tag); }
  void onStep() override {
    if (stepHook) stepHook(*this);
  }
  void onTimer(int n) override { note("P.timer" + std::to_string(n) + " " + tag); }
};
GLORP_REGISTER(RtPlaced)

// Notes where each room end leads.
class RtLeaver : public Entity {
  GLORP_ENTITY(RtLeaver, Entity)
 public:
  void onCreate() override { persistent = true; }
  void onRoomEnd() override { note("end of " + rt().room() + " for " + rt().nextRoom()); }
};
GLORP_REGISTER(RtLeaver)

void RtController::onTimer(int n) {
  // Defined down here because it counts RtPlaced, which has to be declared first.
  if (n != 11) return;
  ++passes;
  note("C.restore pass " + std::to_string(passes) + (rt().roomStarted() ? " in built room" : " before room") +
       " placed=" + std::to_string(rt().count<RtPlaced>()));
  // The first pass arms the timer once more, so it runs again a frame later. After a room request
  // this gives one pass before the new room is built and one inside it.
  if (passes == 1) setTimer(11, 1);
}

class Rooms : public RuntimeTest {
 protected:
  void SetUp() override {
    savedFirst = World::firstRoom();
    // Builds a set-up function for one placement. The cast holds only for placements of RtPlaced,
    // and the tag must outlive the room definition, as a string literal does.
    auto tagged = [](const char* t) {
      return [t](Entity& e) {
        static_cast<RtPlaced&>(e).tag = t;
        note(std::string("P.setup ") + t);
      };
    };
    RoomDef title{"rt_title", 1920, 1080, {{"RtPlaced", 10, 10, "Buttons", tagged("button")}}, nullptr};
    World::defineRoom(title);
    RoomDef board{
        "rt_board",
        2400,
        1080,
        {{"RtPlaced", 1, 1, "LevelEnt1", tagged("layout")}, {"RtPlaced", 2, 2, "LevelEnt1", tagged("cell")}},
        [](World&) { note("board build"); }};
    World::defineRoom(board);
    World::setFirstRoom("rt_title");
  }
  void TearDown() override { World::setFirstRoom(savedFirst); }

  RtPlaced* placed(const std::string& tag) {
    for (Entity* e : w.all(RtPlaced::classInfo()))
      if (static_cast<RtPlaced*>(e)->tag == tag) return static_cast<RtPlaced*>(e);
    return nullptr;
  }
  std::string savedFirst;
};

TEST_F(Rooms, StartCreatesPlacementsWithSetUpThenBuildThenEveryRoomStart) {
  // Created before the start, so it is older than the placements and its room start comes before
  // theirs.
  w.create<RtController>(0, 0, "GAME");
  w.start("rt_board");
  // Each placement is created and set up before the next one is created. Room starts wait until
  // the build function has run, so they can rely on a complete room.
  std::vector<std::string> want = {
      "C.create",        "P.create",    "P.setup layout",       "P.create",
      "P.setup cell",    "board build", "C.roomstart rt_board", "P.roomstart layout",
      "P.roomstart cell"};
  EXPECT_EQ(trace(), want);
  EXPECT_EQ(w.room(), "rt_board");
  EXPECT_EQ(w.roomWidth(), 2400);
}

TEST_F(Rooms, TheNextRoomIsKnownFromTheRequestUntilTheRoomHasEnded) {
  w.start();
  w.create<RtLeaver>(0, 0, "GAME");
  struct Case {
    std::function<void()> ask;
    std::string next;
  };
  // The cases depend on their order: each starts in the room the last one led to, so the restart
  // in the middle has to name rt_board again.
  const Case cases[] = {
      {[&] { w.gotoRoom("rt_board"); }, "rt_board"},
      {[&] { w.restartRoom(); }, "rt_board"},
      {[&] { w.restartGame(); }, "rt_title"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(w.nextRoom(), "");
    const std::string from = w.room();
    c.ask();
    EXPECT_EQ(w.nextRoom(), c.next);
    trace().clear();
    // One frame is enough: its end leaves the old room, and room() already names the new one
    // although its placements come a frame later.
    frames(1);
    if (c.next == "rt_title") w.create<RtLeaver>(0, 0, "GAME");  // the game restart took it
    std::vector<std::string> ends;
    for (const std::string& t : trace())
      if (t.rfind("end of ", 0) == 0) ends.push_back(t);
    EXPECT_EQ(ends, std::vector<std::string>{"end of " + from + " for " + c.next});
    EXPECT_EQ(w.room(), c.next);
  }
  EXPECT_EQ(w.nextRoom(), "");
}

TEST_F(Rooms, ChangeTakesEffectAfterTheDrawsAndLeavesWithoutDestructionHandlers) {
  withGfx();
  w.start();
  auto* ctrl = w.create<RtController>(0, 0, "GAME");
  RtPlaced* button = placed("button");
  std::string roomAfterRequest;
  button->stepHook = [&](RtPlaced&) {
    rt().gotoRoom("rt_board");
    roomAfterRequest = rt().room();  // code after the request still acts in the old room
  };
  button->setTimer(4, 2);  // would fire next frame; the room goes first
  trace().clear();
  // Step and draw are called apart to look between them: the request has been made, but the old
  // room and its entities must still be there for the draws.
  w.step();
  EXPECT_EQ(roomAfterRequest, "rt_title");
  EXPECT_TRUE(button->alive());
  // The room goes at the end of this call, and button must not be used after it. The controller is
  // persistent and stays valid.
  w.draw();
  std::vector<std::string> want = {"P.roomend button", "C.roomend rt_title"};
  EXPECT_EQ(trace(), want);  // room end handlers; no destruction handler
  EXPECT_EQ(w.room(), "rt_board");
  EXPECT_FALSE(w.roomStarted());
  EXPECT_TRUE(ctrl->alive());
  EXPECT_EQ(w.count<RtPlaced>(), 0);
  trace().clear();
  // The begin step of this frame still finds no built room, and the placements appear later in the
  // same frame.
  w.runFrame();
  EXPECT_TRUE(w.roomStarted());
  EXPECT_EQ(w.count<RtPlaced>(), 2);
  EXPECT_EQ(trace().front(), "C.begin between rooms");
}

TEST_F(Rooms, PersistentTimerArmedWithTheRequestFiresBeforeTheNewRoomIsBuilt) {
  w.start();
  auto* ctrl = w.create<RtController>(0, 0, "GAME");
  placed("button")->stepHook = [&](RtPlaced&) {
    // The continue button: arm the restore and ask for the board in one step.
    ctrl->setTimer(11, 1);
    rt().gotoRoom("rt_board");
  };
  frames(1);
  trace().clear();
  // The first of these frames holds everything from the begin step to the room starts; the second
  // adds only the last line, where the restore finds both placements.
  frames(2);
  std::vector<std::string> want = {"C.begin between rooms",
                                   "C.restore pass 1 before room placed=0",
                                   "P.create",
                                   "P.setup layout",
                                   "P.create",
                                   "P.setup cell",
                                   "board build",
                                   "C.roomstart rt_board",
                                   "P.roomstart layout",
                                   "P.roomstart cell",
                                   "C.restore pass 2 in built room placed=2"};
  EXPECT_EQ(trace(), want);
  EXPECT_EQ(ctrl->passes, 2);
}

TEST_F(Rooms, EachRoomStartsWithItsOwnViewOverItsWholeArea) {
  w.start();
  View& v = w.view();
  // Writes through the reference into the world's own view, so a room start that left the view
  // alone would keep these values.
  v = View{300, -700, 960, 540};  // panned and zoomed in the last room
  w.gotoRoom("rt_board");
  frames(2);
  ASSERT_TRUE(w.roomStarted());
  EXPECT_EQ(w.view().x, 0);
  EXPECT_EQ(w.view().y, 0);
  EXPECT_EQ(w.view().w, 2400);
  EXPECT_EQ(w.view().h, 1080);
}

TEST_F(Rooms, HeadlessStepsWithoutDrawsEndTheFrameAtTheNextStep) {
  w.start();
  placed("button")->stepHook = [](RtPlaced&) { rt().gotoRoom("rt_board"); };
  w.step();
  // With no draw to close the first frame, this step has to close it first, leaving the old room,
  // and then build the new one.
  w.step();
  EXPECT_EQ(w.room(), "rt_board");
  EXPECT_TRUE(w.roomStarted());
  EXPECT_NE(placed("cell"), nullptr);
}

TEST_F(Rooms, RequestInARoomStartTakesEffectAtTheEndOfThatFrameAfterEarlierTimers) {
  w.start("rt_board");
  auto* layout = placed("layout");
  // Armed with 1 before the frame, the timer fires in it. The hook arms it again for the next
  // frame, but the entity leaves with its room, so the count stays at 1.
  layout->setTimer(2, 1);
  layout->stepHook = [](RtPlaced& self) {
    if (frameNo() == 1) {
      self.setTimer(2, 1);
      rt().gotoRoom("rt_title");
    }
  };
  frames(1);
  EXPECT_EQ(w.room(), "rt_title");
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "P.timer2 layout"), 1);
}

TEST_F(Rooms, RestartRoomRebuildsItAndKeepsPersistentEntities) {
  w.start("rt_board");
  auto* ctrl = w.create<RtController>(0, 0, "GAME");
  Id oldCell = placed("cell")->id();
  placed("cell")->deactivate();  // deactivated entities go with the room too
  w.restartRoom();
  trace().clear();
  // The first frame ends the old room and the second builds it again, so only one room start is
  // noted for the controller.
  frames(2);
  EXPECT_EQ(w.room(), "rt_board");
  EXPECT_EQ(w.findAny(oldCell), nullptr);
  EXPECT_TRUE(ctrl->alive());
  EXPECT_EQ(w.count<RtPlaced>(), 2);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "C.roomstart rt_board"), 1);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "P.destroy cell"), 0);
}

TEST_F(Rooms, GameRestartRemovesEverythingAndStartsTheFirstRoom) {
  w.start("rt_board");
  auto* ctrl = w.create<RtController>(0, 0, "GAME");
  // Ids are kept instead of pointers because the restart frees both entities, the persistent one
  // included.
  Id ctrlId = ctrl->id();
  Id lastId = placed("cell")->id();
  w.restartGame();
  trace().clear();
  frames(2);
  EXPECT_EQ(w.findAny(ctrlId), nullptr);
  EXPECT_EQ(w.count<RtController>(), 0);
  EXPECT_EQ(w.room(), "rt_title");
  ASSERT_NE(placed("button"), nullptr);
  EXPECT_GT(placed("button")->id(), lastId);  // ids go on, never reused
  // The controller's room end ran, but its destruction handler did not: a restart drops persistent
  // entities as silently as a room change drops the others.
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "C.destroy"), 0);
  EXPECT_EQ(std::count(trace().begin(), trace().end(), "C.roomend rt_board"), 1);
}

TEST_F(Rooms, UnknownPlacementsAndRoomsAreLoggedNotFatal) {
  RoomDef odd{"rt_odd",
              100,
              100,
              {{"RtNoSuchClass", 0, 0, "GAME", nullptr}, {"RtPlaced", 0, 0, "GAME", nullptr}},
              nullptr};
  World::defineRoom(odd);
  w.start("rt_odd");
  EXPECT_EQ(w.count<RtPlaced>(), 1);
  w.gotoRoom("rt_nowhere");
  frames(2);
  // An undefined room still becomes the current one, with nothing in it.
  EXPECT_EQ(w.room(), "rt_nowhere");
  EXPECT_EQ(w.entityCount(), 0);
}

TEST_F(Rooms, GameEndRunsOnceForEveryActiveEntity) {
  w.start("rt_board");
  w.create<RtController>(0, 0, "GAME");
  // A deactivated entity gets no game end, and the second gameEnd call below adds nothing, so one
  // line remains from two controllers and two calls.
  w.create<RtController>(0, 0, "GAME")->deactivate();
  trace().clear();
  w.gameEnd();
  w.gameEnd();
  EXPECT_EQ(trace(), std::vector<std::string>{"C.gameend"});
}

}  // namespace glorp::rttest
