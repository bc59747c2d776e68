// The developer's jump into a room (glorp-sim --room): the game boots as a player's would,
// and once the splash room has set everything up (tables, texts, saved records) it goes
// straight to the named room. A board room starts a fresh classic run straight in, with no
// door to press through, so scripted shots can begin at once.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

class RoomJump : public Entity {
  GLORP_ENTITY(RoomJump, Entity)
 public:
  std::string Target;
  // The main room's run goes under this supervisor, chosen as the supervisor screen's go
  // button chooses it; -1 leaves the classic run as it is.
  double Supervisor = -1;
  // The main room's run plays this challenge (0..9), as the challenge screen's go button
  // starts it; -1 none.
  double Challenge = -1;

  enum Timer : int { kJump = 0 };

  void onCreate() override;
  void onRoomStart() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Boots on into the room once the splash room has set the game up; the boot room and the
// splash room themselves need no jump.
void jumpToRoomAfterBoot(const std::string& room);

// The jump still waiting takes supervisor `svid` (0..11) for the run it starts; false when
// no jump into the main room waits.
bool jumpWithSupervisor(double svid);

// The jump still waiting plays challenge `mode` (0..9) in the run it starts; false when no
// jump into the main room waits.
bool jumpWithChallenge(double mode);

}  // namespace glorp
