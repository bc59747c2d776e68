#include "modes/run_modifiers.h"

#include <string>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "core/shared.h"
#include "perks/enchant_queue.h"
#include "perks/gift_events.h"
#include "platform/world.h"

namespace glorp {

namespace {

Entity* createNamed(const std::string& cls, double x, double y) {
  const ClassInfo* c = ClassInfo::byName(cls);
  if (!c || !c->make) {
    glorp::log("modifier", cls, "is not part of this build; none created");
    return nullptr;
  }
  return rt().create(*c, x, y, "GAME");
}

Entity* firstOf(const char* name) {
  const ClassInfo* c = ClassInfo::byName(name);
  return c ? rt().first(*c) : nullptr;
}

}  // namespace

bool modifierActive(const char* name) { return firstOf(name) != nullptr; }

Id CreateSupervisorManager(double svid) {
  if (svid < 1 || svid > 11) return kNone;
  Entity* e = createNamed("SV" + std::to_string(static_cast<int>(svid)) + "Manager", 0, 0);
  return e && e->alive() ? e->id() : kNone;
}

void InitChallengeManager(double mode, LvlMGMT& l) {
  if (mode < 0) return;
  Entity* e = nullptr;
  if (mode <= 9) {
    e = createNamed("CH" + std::to_string(static_cast<int>(mode)) + "Manager", 1446, 238);
    if (e && mode == 4) e->setDepth(World::layerDepthOf("UnderCursor") + 1);
  } else if (mode == 10) {
    e = createNamed("GlorpTrialLvl" + std::to_string(static_cast<int>(l.StoreGlorpTrialsId) + 1), 1446, 238);
    createNamed("GlorpTrialsMGMT", 0, 0);
  }
  l.ChManager = e && e->alive() ? e->id() : kNone;
}

void TriggerGemRockPegSpawn(int delay) {
  if (Entity* sv = firstOf("SV11Manager")) sv->setTimer(1, delay);
}

void TriggerGlorpTrialsBoss() {
  if (timelineCode(CurrentRnd) != 9) return;
  for (Entity* q : rt().all(EnchQueue::classInfo()))
    if (q->alive()) q->destroy();
  static constexpr double kBossOfLevel[] = {3, 1, 6, 7, 2};
  LvlMGMT* l = lvl();
  int level = l ? static_cast<int>(l->StoreGlorpTrialsId) : -1;
  auto* ev = rt().createAtDepth<EventMGMT>(0, 0, 100);
  ev->MysteryOrBoss = 1;
  ev->SpecifyId = level >= 0 && level < 5 ? kBossOfLevel[level] : -1;
}

}  // namespace glorp
