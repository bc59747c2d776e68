// The console gives every boot its jump into a room (glorp-sim --room).
#include "console/install_seams.h"

#include "console/room_jump.h"
#include "platform/app.h"

namespace glorp {

void InstallConsoleSeams() { setRoomJumpAfterBoot(jumpToRoomAfterBoot); }

}  // namespace glorp
