// The round event's part of the autosave: which event the round has (by table and id,
// with its shown name for older records), whether its banner was already dismissed and,
// if so, the cells it enchanted; and the restore that makes the round's manager again.
#pragma once

#include "platform/data.h"

namespace glorp {

// Adds the event members to a record being built.
void writeEventFields(Json& rec);

// The restore's second pass: on an event round, makes the manager of the saved event.
// `withGrid` hands it the saved cells (not under the deferred restore).
void restoreEventRound(const Json& rec, bool withGrid);

// The deferred restore of the open screen, under the dwarf supervisor.
void LoadAutosaveScreen();

}  // namespace glorp
