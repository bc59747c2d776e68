// Descriptions that show a run counter are rebuilt whenever the counter moves: the
// catalogue's text of each kind that shows it, every held item of that kind, every offer
// cell and the owned perks' texts.
#pragma once

#include "core/desc_keys.h"

namespace glorp {

// Rebuilds the texts of the key; with showEffect, items whose effect just grew show the
// growth cue.
void UpdateDesc(DescKey key, bool showEffect);

}  // namespace glorp
