// The shell gives every boot the game's rooms.
#include "shell/install_seams.h"

#include "platform/app.h"
#include "shell/rooms.h"

namespace glorp {

void InstallShellSeams() { setGameRooms(registerGame); }

}  // namespace glorp
