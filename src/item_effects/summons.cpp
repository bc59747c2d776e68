#include "core/summons.h"

#include <cmath>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/board_util.h"
#include "core/game.h"
#include "core/game_events.h"
#include "core/lvl_mgmt.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

void ParSmn::onCreate() {
  LvlMGMT* l = lvl();
  if (!l) return;
  l->CounterSummons += 1;
  stepCyclic(l->Summon5, 5, "5Summoned");
  stepCyclic(l->Summon12, 12, "12Summoned");
  stepCyclic(l->Summon20, 20, "20Summoned");
}

void Smn_Insulation::reflect(FieldVisitor& v) { v.field("InsulationPopped", InsulationPopped); }

void DuplicateGlorps(int perBall) {
  for (Entity* e : rt().all(ParGlorp::classInfo())) {
    if (!e->alive()) continue;
    for (int i = 0; i < perBall; ++i) {
      auto* d = rt().createAtDepth<GlorpDupe>(e->x, e->y, e->depth());
      if (!d->alive()) return;  // the ball limit is reached
      d->addMotion(static_cast<double>(rt().rng().irandomRange(0, 359)), 15);
    }
  }
}

bool FireDeathLaser(Entity& item) {
  LvlMGMT* l = lvl();
  if (!l || Goal <= 0 || !rt().exists<ParGlorp>() || std::floor(l->PotentialNum / Goal) < 2) return false;
  if (ItemSfx != 0) rt().audio().play(board_snd::deathLaser(), 1, false);
  rt().createAtDepth<GlorpDeathLaser>(item.x, item.y, item.depth() - 1);
  return true;
}

GLORP_REGISTER_ABSTRACT(ParSmn)
GLORP_REGISTER_ABSTRACT(ParProjectile)
GLORP_REGISTER(Smn_Insulation)

}  // namespace glorp
