// The game's rooms and layers, and the room it starts in.
#pragma once

namespace glorp {

// Defines every layer and room and sets the first room; every boot asks for it.
void registerGame();

}  // namespace glorp
