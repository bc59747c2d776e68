// The antiparticle the antimatter shoots lives with the falling particles; until that class
// is built it is reached by name, and a shot makes nothing.
#pragma once

#include "core/names.h"

namespace glorp::named {
inline constexpr ClassName Antiparticle{"Antiparticle", Subsystem::ItemEffects};
}  // namespace glorp::named
