#include "modes/run_modifiers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "core/shared.h"
#include "fx/flash_fx.h"
#include "items/item_transform.h"
#include "modes/challenges.h"
#include "modes/dwarf_rounds.h"
#include "modes/supervisors.h"
#include "modes/sv_hunter.h"
#include "perks/enchant_queue.h"
#include "perks/event_mgmt.h"
#include "perks/gift_events.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

Entity* createModifier(const ClassName* cls, double x, double y) {
  Entity* e = cls ? createNamed(*cls, x, y, "GAME") : nullptr;
  if (!e) glorp::log("modifier", cls ? cls->name : "out of range", "is not part of this build; none created");
  return e;
}

// The tier penalties this game applies: an evil kind into a slot, or every perk away.
struct TierPenalty {
  int level, tier;  // level as the mode screen counts it, 1..5
  int evilKind, slot;  // evilKind 0: every perk is taken away
};
constexpr TierPenalty kPenalties[] = {
    {1, 1, 172, 3}, {2, 1, 175, 1}, {2, 3, 178, 4}, {3, 1, 176, 1}, {3, 5, 182, 1},
    {4, 1, 174, 3}, {4, 2, 181, 1}, {5, 2, 177, 4}, {5, 3, 173, 1}, {5, 5, 0, 0},
};

// Every shown perk blows up, the first with the sound; the row's own routine removes them.
// Each class keeps one shown perk, so any perk at all means the sound plays once.
void takeEveryPerkAway() {
  bool sound = true;
  for (Entity* p : rt().allIncludingInactive(ParPerk::classInfo())) {
    if (!p->alive() || !p->visible) continue;
    FX_PerkExplosion(*p, sound ? 1 : 0);
    sound = false;
  }
  TakeAllPerksAway();
}

}  // namespace

bool GlorpTrialTierEffect(double level, double tier) {
  for (const TierPenalty& p : kPenalties) {
    if (p.level != level + 1 || p.tier != tier) continue;
    if (p.evilKind == 0) {
      takeEveryPerkAway();
      return true;
    }
    return CreateEvilitem(p.evilKind, p.slot) != nullptr;
  }
  return false;
}

Id CreateSupervisorManager(double svid) {
  if (svid != std::floor(svid) || svid < 1 || svid > 11) return kNone;
  World& w = rt();
  Entity* e = nullptr;
  switch (static_cast<int>(svid)) {
    case 1:
      e = w.create<SV1Manager>(0, 0, "GAME");
      break;
    case 2:
      e = w.create<SV2Manager>(0, 0, "GAME");
      break;
    case 3:
      e = w.create<SV3Manager>(0, 0, "GAME");
      break;
    case 4:
      e = w.create<SV4Manager>(0, 0, "GAME");
      break;
    case 5:
      e = w.create<SV5Manager>(0, 0, "GAME");
      break;
    case 6:
      e = w.create<SV6Manager>(0, 0, "GAME");
      break;
    case 7:
      e = w.create<SV7Manager>(0, 0, "GAME");
      break;
    case 8:
      e = w.create<SV8Manager>(0, 0, "GAME");
      break;
    case 9:
      e = w.create<SV9Manager>(0, 0, "GAME");
      break;
    case 10:
      e = w.create<SV10Manager>(0, 0, "GAME");
      break;
    case 11:
      e = w.create<SV11Manager>(0, 0, "GAME");
      break;
    default:
      break;
  }
  return e && e->alive() ? e->id() : kNone;
}

void InitChallengeManager(double mode, LvlMGMT& l) {
  if (mode < 0) return;
  constexpr double kIconX = 1446, kIconY = 238;
  World& w = rt();
  Entity* e = nullptr;
  if (mode <= 9) {
    switch (static_cast<int>(mode)) {
      case 0:
        e = w.create<CH0Manager>(kIconX, kIconY, "GAME");
        break;
      case 1:
        e = w.create<CH1Manager>(kIconX, kIconY, "GAME");
        break;
      case 2:
        e = w.create<CH2Manager>(kIconX, kIconY, "GAME");
        break;
      case 3:
        e = w.create<CH3Manager>(kIconX, kIconY, "GAME");
        break;
      case 5:
        e = w.create<CH5Manager>(kIconX, kIconY, "GAME");
        break;
      case 8:
        e = w.create<CH8Manager>(kIconX, kIconY, "GAME");
        break;
      case 9:
        e = w.create<CH9Manager>(kIconX, kIconY, "GAME");
        break;
      default:
        e = createModifier(named::challengeManager(static_cast<int>(mode)), kIconX, kIconY);
        break;
    }
    // Its expiry badges follow a dragged item, so it sits just behind the pointer's layer.
    if (e && mode == 4) e->setDepth(World::layerDepthOf("UnderCursor") + 1);
  } else if (mode == 10) {
    e = createModifier(named::trialLevel(static_cast<int>(l.StoreGlorpTrialsId) + 1), 1446, 238);
    createModifier(&named::GlorpTrialsMGMT, 0, 0);
  }
  l.ChManager = e && e->alive() ? e->id() : kNone;
}

void TriggerGemRockPegSpawn(int delay) {
  if (SV11Manager* sv = rt().first<SV11Manager>()) sv->setTimer(SV11Manager::kGemPegs, delay);
}

void TriggerGlorpTrialsBoss() {
  if (timelineCode(CurrentRnd) != 9) return;
  static constexpr double kBossOfLevel[] = {3, 1, 6, 7, 2};
  LvlMGMT* l = lvl();
  int level = l ? static_cast<int>(l->StoreGlorpTrialsId) : -1;
  CreateEventMGMT(EventTable::Boss, level >= 0 && level < 5 ? kBossOfLevel[level] : -1);
}

}  // namespace glorp
