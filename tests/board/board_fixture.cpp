/*
 * Gives the board tests a running game and the means to act on it. boot starts a harness, fills
 * the grid and enters the room; settleBoard then waits for the restocking to end, and shoot plays
 * a whole aim and launch. A FlagMapper in the world turns the harness's mouse into the key flags
 * at the start of each frame. EventLog stands apart and records the names of item events while it
 * lives.
 */
#include "board/board_fixture.h"

#include "platform/input.h"
#include "shell/cursor.h"

namespace glorp::test {

void FlagMapper::onBeginStep() {
  Input& in = rt().input();
  auto map = [](bool down, bool pressed, bool released, double& d, double& p, double& r) {
    d = down;
    p = pressed;
    r = released;
  };
  Cursor* c = rt().first<Cursor>();
  if (c) c->moveMouseOffScreen = false;
  // Aiming needs a cursor and a mouse below y 196; the launch and press flags have no such limit.
  const bool aimOk = c && in.mouseY() > 196;
  map(aimOk && in.mouseDown(kMouseRight), aimOk && in.mousePressed(kMouseRight),
      aimOk && in.mouseReleased(kMouseRight), B_AimKeyDown, B_AimKeyPressed, B_AimKeyReleased);
  map(in.mouseDown(kMouseLeft), in.mousePressed(kMouseLeft), in.mouseReleased(kMouseLeft), B_LaunchKeyDown,
      B_LaunchKeyPressed, B_LaunchKeyReleased);
  map(in.mouseDown(kMouseLeft), in.mousePressed(kMouseLeft), in.mouseReleased(kMouseLeft), B_PressDown,
      B_Press, B_PressRelease);
  numTouches = in.touchCount();
  if (c) {
    c->x = in.mouseX();
    c->y = in.mouseY();
  }
}

GLORP_REGISTER(FlagMapper)

void BoardFixture::boot(const std::array<int, 21>& grid, std::string room, double goal, std::uint64_t seed,
                        bool merge) {
  h.reset();  // one game at a time: a harness going away clears the current world
  h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = seed});
  for (int i = 0; i < 10 && h->room() == "Roo_PreInit"; ++i) h->step();
  ASSERT_NE(lvl(), nullptr);
  rt().create<FlagMapper>(0, 0, "GAME");
  LvlMGMT& l = *lvl();
  // The array counts from 0 and the level's grid from 1, so grid[0] fills Grid[1]. This is done
  // before the room change, so the values are there when the room is built.
  for (int n = 1; n <= 21; ++n) l.Grid[n] = grid[n - 1];
  Goal = goal;
  l.RGReady = 1;
  l.GameFader = 0;
  h->world().gotoRoom(room);
  // The new room is built at the start of the frame after the request.
  for (int i = 0; i < 3 && !(h->room() == room && h->world().roomStarted()); ++i) h->step();
  ASSERT_EQ(h->room(), room);
  ASSERT_TRUE(h->world().roomStarted());
  if (!merge)
    for (Entity* m : h->all("MergeMGMT")) m->destroy();
}

void BoardFixture::settleBoard() {
  // Steps at least three frames, since the restocking pegs may not exist at first, and at most 80.
  for (int i = 0; i < 80 && (h->count("FakePeg_Restock") > 0 || i < 3); ++i) h->step();
  h->step(2);
  ASSERT_EQ(h->count("FakePeg_Restock"), 0);
}

GridCell* BoardFixture::cellOf(int n) { return rt().find<GridCell>(lvl()->GridInst[n]); }

ParPeg* BoardFixture::pegOn(int n) {
  GridCell* c = cellOf(n);
  if (!c) return nullptr;
  for (Entity* e : rt().instancesAt(ParPeg::classInfo(), c->x, c->y)) {
    auto* p = static_cast<ParPeg*>(e);
    // A dead peg can still stand on the cell, so the search goes on to a living one.
    if (!p->PegDead) return p;
  }
  return nullptr;
}

void BoardFixture::shoot(double x, double y, int holdFrames) {
  h->mouse(x, y);
  h->press(kMouseRight);
  h->step(2);
  h->press(kMouseLeft);
  h->step(holdFrames);
  h->release(kMouseLeft);
  h->step();
  // No step follows, so the game sees this release only when the caller steps next.
  h->release(kMouseRight);
}

}  // namespace glorp::test

#include <algorithm>

#include "items/game_events.h"

namespace glorp::test {

namespace {
EventLog* gLog = nullptr;
}

EventLog::EventLog() {
  gLog = this;
  // The handler finds its log through gLog, so only one EventLog may live at a time: a second
  // would take over the events, and either one's end stops the recording.
  setGameEvFamily(GameEvFamily::Items, [](std::string_view n) {
    if (gLog) gLog->names.emplace_back(n);
  });
}

EventLog::~EventLog() {
  gLog = nullptr;
  setGameEvFamily(GameEvFamily::Items, nullptr);
}

int EventLog::count(std::string_view name) const {
  return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace glorp::test
