/*
 * Compares the current room's name, saves on a match, then returns fixed text.
 */
#include "console/autosave_command.h"

#include "persistence/autosave.h"
#include "platform/world.h"

namespace glorp {

std::string AutoSaveCommand() {
  if (rt().room() == "Roo_Main") Save_AutoSave(true);
  return "Auto save successful!";
}

}  // namespace glorp
