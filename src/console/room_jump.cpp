#include "console/room_jump.h"

#include <string>

#include "console/console_call.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/shared.h"
#include "modes/challenge_select_art.h"
#include "persistence/autosave.h"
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
    if (Supervisor >= 0) {
      // As the supervisor screen's go button: a fresh run, never a continued one.
      if (seams::FileExists(kAutoSaveKey)) seams::FileDelete(kAutoSaveKey);
      Prestige = 0;
      if (LvlMGMT* l = lvl()) l->SVID = Supervisor;
    }
    if (Challenge >= 0) {
      if (seams::FileExists(kAutoSaveKey)) seams::FileDelete(kAutoSaveKey);
      Prestige = 0;
      if (LvlMGMT* l = lvl()) {
        // Named, pictured and described as the challenge screen's go button leaves it.
        const int id = static_cast<int>(Challenge);
        const std::string n = std::to_string(id);
        l->ChallengeMode = Challenge;
        l->ChallengeName = Text("challenge_name_" + n, "\"");
        l->ChallengeTN = ch_art::thumbSmall(id);
        l->ChDesc = Text("challenge_desc_" + n, "\n");
      }
    }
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

void RoomJump::reflect(FieldVisitor& v) {
  v.field("Target", Target);
  v.field("Supervisor", Supervisor);
  v.field("Challenge", Challenge);
}

void jumpToRoomAfterBoot(const std::string& room) {
  if (room.empty() || room == "Roo_PreInit" || room == "Roo_ZRK") return;
  if (auto* j = rt().create<RoomJump>(0, 0, "GAME")) j->Target = room;
}

bool jumpWithSupervisor(double svid) {
  RoomJump* j = rt().first<RoomJump>();
  if (!j || j->Target != "Roo_Main" || !consoleWholeIn(svid, 0, 11)) return false;
  j->Supervisor = svid;
  return true;
}

bool jumpWithChallenge(double mode) {
  RoomJump* j = rt().first<RoomJump>();
  if (!j || j->Target != "Roo_Main" || !consoleWholeIn(mode, 0, 9)) return false;
  j->Challenge = mode;
  return true;
}

}  // namespace glorp
