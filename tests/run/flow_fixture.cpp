/*
 * Boots the game headless into a board room with a given peg grid, and turns the pointer's state
 * into aim and launch flags through an entity that persists across rooms. enter() has to run
 * first, since it builds the harness that the other helpers step.
 */
#include "run/flow_fixture.h"

#include "board/restock.h"
#include "platform/input.h"
#include "shell/cursor.h"

namespace glorp::test {

void FlowFlags::onBeginStep() {
  Input& in = rt().input();
  Cursor* c = rt().first<Cursor>();
  if (c) c->moveMouseOffScreen = false;
  // At y 196 or less all three right-button flags are false, whatever the button does; the left
  // button has no such limit.
  const bool aimOk = in.mouseY() > 196;
  B_AimKeyDown = aimOk && in.mouseDown(kMouseRight);
  B_AimKeyPressed = aimOk && in.mousePressed(kMouseRight);
  B_AimKeyReleased = aimOk && in.mouseReleased(kMouseRight);
  B_LaunchKeyDown = B_PressDown = in.mouseDown(kMouseLeft);
  B_LaunchKeyPressed = B_Press = in.mousePressed(kMouseLeft);
  B_LaunchKeyReleased = B_PressRelease = in.mouseReleased(kMouseLeft);
  if (c) {
    c->x = in.mouseX();
    c->y = in.mouseY();
  }
}

GLORP_REGISTER(FlowFlags)

void FlowFixture::enter(const std::array<int, 21>& grid, std::string room, std::uint64_t seed) {
  h.reset();
  HarnessOptions o = display;
  o.room = "";
  o.seed = seed;
  h = std::make_unique<Harness>(o);
  for (int i = 0; i < 10 && h->room() == "Roo_PreInit"; ++i) h->step();
  ASSERT_NE(lvl(), nullptr);
  rt().create<FlowFlags>(0, 0, "GAME");
  LvlMGMT& l = *lvl();
  // Grid counts cells from 1, so grid[0] goes to Grid[1] and grid[20] to Grid[21]. It is filled
  // before gotoRoom(), so the room starts with this board.
  for (int n = 1; n <= 21; ++n) l.Grid[n] = grid[n - 1];
  l.GameFader = 0;
  h->world().gotoRoom(room);
  for (int i = 0; i < 3 && !(h->room() == room && h->world().roomStarted()); ++i) h->step();
  ASSERT_EQ(h->room(), room);
  // The splash's title controller would leave the board for the title once its time is up.
  for (Entity* title : h->all("TitleMGMT")) title->destroy();
  lvl()->GameFader = 0;
}

void FlowFixture::waitBoard(int limit) {
  stepUntil([] { return !rt().exists<FakePegPar>(); }, limit);
  h->step(2);
}

}  // namespace glorp::test
