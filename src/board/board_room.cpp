/*
 * Extends a room definition with the board's fixed entities, each a placement with class name,
 * position, layer and optional set-up callback. withBoard() takes the room by value and returns
 * the extended copy. Layout is listed ahead of the cells, which are numbered from 1 to kGridCells.
 */
#include "board/board_room.h"

#include <algorithm>

#include "board/board_art.h"
#include "board/coins.h"
#include "board/ladder.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"

namespace glorp {

namespace {

// Takes the accessor, not a handle, so the sprite is looked up when the callback runs.
Placement wall(double x, double y, SpriteId (*look)()) {
  return {"ParWall", x, y, "LevelEnt2", [look](Entity& e) { e.sprite = look(); }};
}

}  // namespace

RoomDef withBoard(RoomDef room) {
  auto& p = room.placements;
  // The particle owners: effects over the board, the progress bar, rare finds and the door,
  // and the smoke under the end-of-run sun.
  for (const char* owner : {"ParticleSetupOv", "ParticleSetupProg", "ParticleSetupTop", "ParticleSetupUn"})
    if (std::none_of(p.begin(), p.end(), [&](const Placement& q) { return q.cls == owner; }))
      p.push_back({owner, 0, 0, "GAME", {}});
  p.push_back({"Layout", 0, 0, "GAME", [](Entity& e) { static_cast<Layout&>(e).setUp(); }});
  p.push_back({"EnchantMGMT", 0, 0, "GAME", {}});
  for (int n = 1; n <= kGridCells; ++n)
    p.push_back({"GridCell", 0, 0, "Boundaries", [n](Entity& e) { static_cast<GridCell&>(e).setUp(n); }});
  p.push_back({"GlorpLauncher", kLauncherX, kLauncherY, "LevelEnt1", {}});
  p.push_back({"KillZone", (kFieldLeft + kFieldRight) / 2, kKillZoneTop + 24, "LevelEnt2", {}});
  // Half the 40 px wall's width outside the field, so its inner face lies on the field's edge.
  p.push_back(wall(kFieldLeft - 20, kFieldTop + 332, board_spr::wallSide));
  p.push_back(wall(kFieldRight + 20, kFieldTop + 332, board_spr::wallSide));
  p.push_back(wall((kFieldLeft + kFieldRight) / 2, kFieldTop - 14, board_spr::wallTop));
  p.push_back({"CoinIndic", kCoinIndicX, kCoinIndicY, "Prompts", {}});
  p.push_back({"MergeMGMT", 0, 0, "GAME", {}});
  p.push_back({"TimeLineMGMT", 0, 0, "GAME", {}});
  p.push_back({"PerkMGMT", 0, 0, "GAME", {}});
  return room;
}

}  // namespace glorp
