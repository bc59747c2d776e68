#include "support/shop_player.h"

namespace glorp::test {

bool shopShowing(Harness& h) {
  if (h.count("DoneBtn") > 0) return true;
  Entity* im = h.first("ItemMGMT");
  return im && h.field(*im, "InItemSeq") == 1;
}

bool playShopDone(Harness& h, const std::function<void()>& step) {
  if (!shopShowing(h)) return false;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) step ? step() : h.step();
  };
  Entity* done = h.first("DoneBtn");
  Entity* im = h.first("ItemMGMT");
  if (done && done->alpha >= 1 && !done->timerRunning(0) && im && h.field(*im, "AllowChoose") == 1) {
    h.mouseOn(*done);
    frames(1);
    h.press();
    frames(1);
    h.release();
    frames(1);
  } else {
    frames(1);
  }
  return true;
}

}  // namespace glorp::test
