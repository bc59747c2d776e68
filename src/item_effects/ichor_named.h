// The ichor stream the ouroboros throws lives with the falling particles; until that class
// is built it is reached by name, and a throw makes nothing.
#pragma once

#include "core/names.h"

namespace glorp::named {
inline constexpr ClassName IchorStream{"IchorStream", Subsystem::ItemEffects};
inline constexpr FieldName IchorStream_PlayHitAu{&IchorStream, "PlayHitAu"};
inline constexpr FieldName IchorStream_SummonedBy{&IchorStream, "SummonedBy"};
}  // namespace glorp::named
