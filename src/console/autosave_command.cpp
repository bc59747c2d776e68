/*
 * Checks the room before trying the write, so WriteAutoSave is not called outside the main board
 * room and each refusal has its own wording.
 */
#include "console/autosave_command.h"

#include "console/console_call.h"
#include "persistence/autosave.h"

namespace glorp {

std::string AutoSaveCommand() {
  if (!consoleInMainRoom()) return "Error: Auto save only works in-game. Nothing was saved.\n" + std::string(kConsoleTail);
  if (!WriteAutoSave(true)) return "Error: This run cannot be saved now. Nothing was saved.\n" + std::string(kConsoleTail);
  return "Auto save successful!";
}

}  // namespace glorp
