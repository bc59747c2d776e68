// The host's emote request, for layers below the host's own: the presentation implements
// it.
#pragma once

#include <string_view>

namespace glorp {

void ZaruEmote(std::string_view emote, double cycles, bool lock);

}  // namespace glorp
