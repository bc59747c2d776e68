/*
 * Reads the gift's stage afresh on each call, so a caller's loop carries it through.
 */
#include "support/gift_player.h"

#include "support/player_moves.h"

namespace glorp::test {

bool playGiftMove(Harness& h, const std::function<void()>& step) {
  if (h.count("GiftMGMT") == 0) return false;
  Entity* chest = h.first("Chest");
  Entity* choice = h.first("PerkPrev1");
  if (chest && chest->alpha >= 1 && h.field(*chest, "ChestState") == 0) {
    pressOnThrough(h, *chest, step);
  } else if (choice && h.field(*choice, "ReadyToPrev") == 1) {
    pressOnThrough(h, *choice, step, 32);  // past the half second of the hold
  } else {
    // Neither takes input yet; passing a frame keeps a caller's loop from standing still.
    stepThrough(h, step);
  }
  return true;
}

}  // namespace glorp::test
