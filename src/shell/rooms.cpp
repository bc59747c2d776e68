// The game's rooms and layers. The boot room holds the entities that live for the whole
// game; each later room starts with what its screens place in it.
#include "board/board_room.h"
#include "platform/app.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Lower depth draws on top.
struct LayerDef {
  const char* name;
  double depth;
};
constexpr LayerDef kLayers[] = {
    {"Cursor", -1000},   {"UnderCursor", -900}, {"Buttons_Top", -800}, {"Prompts", -700},
    {"Buttons", -600},   {"GAME", -500},        {"Ent", -100},         {"LevelEnt1", 0},
    {"LevelEnt2", 100},  {"Boundaries", 300},   {"ScreenShake", 400},  {"RealBackground", 500},
};

RoomDef room(const char* name, std::vector<Placement> placements = {}) {
  RoomDef r;
  r.name = name;
  r.placements = std::move(placements);
  return r;
}

}  // namespace

void registerGame() {
  for (const LayerDef& l : kLayers) World::defineLayer(l.name, l.depth);

  // Boot: the preference store loads first (and asks for the splash room), then GAME,
  // which reads the store, then the run controller the splash already fades with.
  World::defineRoom(room("Roo_PreInit", {
                                            {"playerprefs", 0, 0, "GAME", {}},
                                            {"SaveDataMGMT", 0, 0, "GAME", {}},
                                            {"Debug", 0, 0, "GAME", {}},
                                            {"GAME", 0, 0, "GAME", {}},
                                            {"LvlMGMT", 96, 96, "GAME", {}},
                                        }));
  // Splash: the saved records are asked for here, after GAME has chosen English.
  World::defineRoom(room("Roo_ZRK", {{"InnateLoad", 0, 0, "GAME", {}}}));
  World::defineRoom(room("Roo_TitleMenu"));
  World::defineRoom(room("Roo_GameMode"));
  World::defineRoom(room("Roo_SuperVisor"));
  World::defineRoom(room("Roo_Challenges"));
  World::defineRoom(withBoard(room("Roo_Main")));
  World::defineRoom(withBoard(room("Roo_Tutorial")));
  World::defineRoom(room("Roo_Warehouse"));
  World::defineRoom(room("Roo_Cosmetics"));
  World::defineRoom(room("Roo_Credits"));
  World::setFirstRoom("Roo_PreInit");
}

}  // namespace glorp
