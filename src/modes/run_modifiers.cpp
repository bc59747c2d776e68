#include "modes/run_modifiers.h"

#include <string>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "core/shared.h"
#include "modes/supervisors.h"
#include "perks/enchant_queue.h"
#include "perks/gift_events.h"
#include "platform/world.h"

namespace glorp {

namespace {

Entity* createModifier(const ClassName* cls, double x, double y) {
  Entity* e = cls ? createNamed(*cls, x, y, "GAME") : nullptr;
  if (!e) glorp::log("modifier", cls ? cls->name : "out of range", "is not part of this build; none created");
  return e;
}

}  // namespace

Id CreateSupervisorManager(double svid) {
  if (svid < 1 || svid > 11) return kNone;
  Entity* e = createModifier(named::supervisorManager(static_cast<int>(svid)), 0, 0);
  return e && e->alive() ? e->id() : kNone;
}

void InitChallengeManager(double mode, LvlMGMT& l) {
  if (mode < 0) return;
  Entity* e = nullptr;
  if (mode <= 9) {
    e = createModifier(named::challengeManager(static_cast<int>(mode)), 1446, 238);
    if (e && mode == 4) e->setDepth(World::layerDepthOf("UnderCursor") + 1);
  } else if (mode == 10) {
    e = createModifier(named::trialLevel(static_cast<int>(l.StoreGlorpTrialsId) + 1), 1446, 238);
    createModifier(&named::GlorpTrialsMGMT, 0, 0);
  }
  l.ChManager = e && e->alive() ? e->id() : kNone;
}

void TriggerGemRockPegSpawn(int delay) {
  if (SV11Manager* sv = rt().first<SV11Manager>()) sv->setTimer(1, delay);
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
