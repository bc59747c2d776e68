// The sprite shape of a painted button.
#pragma once

#include <string>

#include "platform/sprite.h"

namespace glorp::art {

// A centred button whose press area stops `inset` pixels inside its picture: at its painted
// face, not at the margin left for its shadow. It does not animate by itself.
SpriteDef buttonDef(std::string name, int w, int h, int frames, std::string group, double inset);

}  // namespace glorp::art
