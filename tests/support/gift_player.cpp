#include "support/gift_player.h"

namespace glorp::test {

bool playGiftMove(Harness& h, const std::function<void()>& step) {
  if (h.count("GiftMGMT") == 0) return false;
  auto frames = [&](int n) {
    for (int i = 0; i < n; ++i) step ? step() : h.step();
  };
  Entity* chest = h.first("Chest");
  Entity* choice = h.first("PerkPrev1");
  if (chest && chest->alpha >= 1 && h.field(*chest, "ChestState") == 0) {
    h.mouseOn(*chest);
    frames(1);
    h.press();
    frames(1);
    h.release();
    frames(1);
  } else if (choice && h.field(*choice, "ReadyToPrev") == 1) {
    h.mouseOn(*choice);
    frames(1);
    h.press();
    frames(32);  // past the half second of the hold
    h.release();
    frames(1);
  } else {
    frames(1);
  }
  return true;
}

}  // namespace glorp::test
