#include "console/room_jump.h"

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "platform/world.h"
#include "shell/title.h"

namespace glorp {

GLORP_REGISTER(RoomJump)

void RoomJump::onCreate() {
  persistent = true;
  sprite = kNoSprite;
}

void RoomJump::onRoomStart() {
  // The splash room's start builds the tables and asks for the saved records, which are
  // applied a frame later; jump once both have happened.
  if (rt().room() == "Roo_ZRK") setTimer(kJump, 2);
}

void RoomJump::onTimer(int n) {
  if (n != kJump) return;
  World& w = rt();
  StopTitleMusic();
  if (TitleMGMT* t = titleMGMT())
    for (int i = 0; i < kTimerCount; ++i) t->cancelTimer(i);
  if (Target == "Roo_Main") {
    StartClassicRun(false);
  } else if (Target == "Roo_Tutorial") {
    // The run start sends a tutorial run on from the main board room.
    TutSeq = 0;
    if (LvlMGMT* l = lvl()) l->setTimer(LvlMGMT::kRunStart, 1);
    w.gotoRoom("Roo_Main");
  } else {
    w.gotoRoom(Target);
  }
  GameFade(1, 0.1);
  destroy();
}

void RoomJump::reflect(FieldVisitor& v) { v.field("Target", Target); }

void jumpToRoomAfterBoot(const std::string& room) {
  if (room.empty() || room == "Roo_PreInit" || room == "Roo_ZRK") return;
  if (auto* j = rt().create<RoomJump>(0, 0, "GAME")) j->Target = room;
}

}  // namespace glorp
