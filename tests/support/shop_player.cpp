/*
 * Plays the shop by reading the state of its entities by class and field name, then answering with
 * pointer moves and presses. The readiness checks step no frames, so they can serve as conditions
 * polled once a frame. The carrying moves step the harness themselves and finish with extra frames
 * after the release.
 */
#include "support/shop_player.h"

#include "support/player_moves.h"

namespace glorp::test {
namespace {

// Moves the pointer from (x0, y0) to (x, y) in four even moves, a frame each.
void glide(Harness& h, double x0, double y0, double x, double y) {
  // From x 100 to 200 the pointer stops at 125, 150, 175 and 200; the start itself is not sent.
  for (int i = 1; i <= 4; ++i) {
    h.mouse(x0 + (x - x0) * i / 4, y0 + (y - y0) * i / 4);
    h.step();
  }
}

}  // namespace

bool shopShowing(Harness& h) {
  if (h.count("DoneBtn") > 0) return true;
  Entity* im = h.first("ItemMGMT");
  return im && h.field(*im, "InItemSeq") == 1;
}

bool shopReady(Harness& h) {
  Entity* im = h.first("ItemMGMT");
  Entity* done = h.first("DoneBtn");
  if (!im || !done || h.field(*im, "InItemSeq") != 1 || h.field(*im, "AllowChoose") != 1 || done->alpha < 1)
    return false;
  // One unrevealed cell is enough to say no; with no cells left, the checks above decide alone.
  for (Entity* cell : h.all("ItemOfferCell"))
    if (h.field(*cell, "revealed") != 1) return false;
  return true;
}

bool marketTakesChoices(Harness& h) {
  Entity* im = h.first("ItemMGMT");
  Entity* done = h.first("DoneBtnBM");
  if (h.count("BlackMarketMGMT") == 0 || !im || h.field(*im, "AllowChoose") != 1 || !done || done->alpha < 1)
    return false;
  for (Entity* cell : h.all("ItemOfferCellBM"))
    if (h.field(*cell, "revealed") != 1) return false;
  return true;
}

bool playShopDone(Harness& h, const std::function<void()>& step) {
  if (!shopShowing(h)) return false;
  Entity* done = h.first("DoneBtn");
  Entity* im = h.first("ItemMGMT");
  // Timer 0 must be idle as well, or the move is a plain frame. The result is true either way, so
  // a caller can loop until it turns false.
  if (done && done->alpha >= 1 && !done->timerRunning(0) && im && h.field(*im, "AllowChoose") == 1) {
    pressOnThrough(h, *done, step);
  } else {
    stepThrough(h, step);
  }
  return true;
}

void releaseOn(Harness& h, const Entity& e) {
  h.mouseOn(e);
  h.step();
  h.click();
}

bool carryOffer(Harness& h, const Entity& cell, double x, double y) {
  h.mouseOn(cell);
  h.step();
  h.press();
  // The cell picks its offer up on the third held frame.
  const bool picked = h.stepUntil([&] { return h.count("IOCDnd") > 0; }, 6);
  // Looked up after the stepping, because the dragged entity exists only once the pick-up has
  // happened.
  Entity* drag = h.first("IOCDnd");
  if (picked && drag) {
    glide(h, drag->x, drag->y, x, y);
    h.step(2);  // the slot options show two frames after the pick-up
  }
  h.release();
  h.step(2);
  return picked;
}

void carryItem(Harness& h, const Entity& item, double x, double y) {
  h.mouseOn(item);
  h.step();
  h.press();
  h.step();
  // The path is measured from the item's own position, which may differ from the drawn middle that
  // was pressed.
  glide(h, item.x, item.y, x, y);
  h.release();
  h.step(2);
}

}  // namespace glorp::test
