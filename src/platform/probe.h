// Looking into a running game from outside (glorp-sim, the test harness, the console):
// entity fields as JSON, a whole-world dump, key names for scripts, pointer placement.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data.h"
#include "platform/input.h"

namespace glorp {

class Entity;
class World;

// Every field the entity reflects, in its order; `scalarsOnly` leaves out lists.
OrderedJson entityFields(Entity& e, bool scalarsOnly = false);
// The earliest active instance of the class named `cls`, or nullptr.
Entity* firstByName(const World& w, std::string_view cls);

// {"frame", "room", "globals" (GAME's fields), "lvl" (LvlMGMT's scalar fields), "Grid" and
// "Item" when an entity holding them exists, the sections other parts of the game add,
// "entities": {class name: active instances}, "rng": the game generator's exact state}.
OrderedJson worldDump(const World& w);
// A part of the game adds its own members to every dump (written before "entities").
using DumpSection = std::function<void(const World& w, OrderedJson& dump)>;
void addDumpSection(DumpSection section);

// A virtual-key code from a script name ("Escape", "F", "7", "F12", "Left"...) or from a
// number of two or more digits; nullopt when it names no key.
std::optional<int> keyByName(std::string_view name);
// A mouse button from "left", "right", "middle" (lower case: "Left" is the arrow key).
std::optional<int> mouseButtonByName(std::string_view name);

// Puts the pointer at a room position, with the screen-space position the view gives it.
void placePointer(RawInput& in, const World& w, double roomX, double roomY);

}  // namespace glorp
