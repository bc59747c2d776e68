/*
 * Turns the numbers that describe a run into modifier entities, and forwards two round events to
 * them. Supervisors are handed back to the caller as an id, while challenges are stored in the
 * level manager's ChManager. Numbers arrive as doubles, so ranges are tested before they are cast
 * for a switch. Trial levels go through their own chooser, keyed by the trial id the level manager
 * holds.
 */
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
#include "modes/ch_hazards.h"
#include "modes/challenges.h"
#include "modes/dwarf_rounds.h"
#include "modes/supervisors.h"
#include "modes/trials_run.h"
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

// The modifier of trial level id 0..4; none outside.
Entity* createTrialLevel(double id) {
  World& w = rt();
  constexpr double x = 1446, y = 238;
  // Ids are compared as doubles, so 2.5 matches no level and is logged instead of being cut down
  // to 2.
  if (id == 0) return w.create<CH10_1Manager>(x, y, "GAME");
  if (id == 1) return w.create<CH10_2Manager>(x, y, "GAME");
  if (id == 2) return w.create<CH10_3Manager>(x, y, "GAME");
  if (id == 3) return w.create<CH10_4Manager>(x, y, "GAME");
  if (id == 4) return w.create<CH10_5Manager>(x, y, "GAME");
  glorp::log("modifier: no trial level", id, "- none created");
  return nullptr;
}

}  // namespace

Id CreateSupervisorManager(double svid) {
  // The whole-number test comes before the cast, so 3.7 gives kNone and not supervisor 3. NaN
  // fails it too, as it equals nothing.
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
  // The id is handed out only if the entity is still alive after its creation.
  return e && e->alive() ? e->id() : kNone;
}

void InitChallengeManager(double mode, LvlMGMT& l) {
  // A negative mode leaves ChManager as it was, whereas a mode above 10 creates nothing and stores
  // kNone.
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
      default:  // 4, 6 and 7
        e = CreateHazardManager(static_cast<int>(mode), kIconX, kIconY);
        break;
    }
  } else if (mode == 10) {
    e = createTrialLevel(l.StoreGlorpTrialsId);
    // Stored before the trials state is created, so ChManager is already set while that creation
    // runs.
    l.ChManager = e && e->alive() ? e->id() : kNone;
    rt().create<GlorpTrialsMGMT>(0, 0, "GAME");
    return;
  }
  l.ChManager = e && e->alive() ? e->id() : kNone;
}

void TriggerGemRockPegSpawn(int delay) {
  // The call itself moves no peg, it only sets the manager's timer; without supervisor 11 it does
  // nothing.
  if (SV11Manager* sv = rt().first<SV11Manager>()) sv->setTimer(SV11Manager::kGemPegs, delay);
}

void TriggerGlorpTrialsBoss() {
  if (timelineCode(CurrentRnd) != 9) return;
  // Indexed by trial level id: level 0 brings boss 3, level 4 brings boss 2.
  static constexpr double kBossOfLevel[] = {3, 1, 6, 7, 2};
  LvlMGMT* l = lvl();
  // Without a level manager the level is -1, which like an id of 5 lies outside the table and
  // passes -1 to the event.
  int level = l ? static_cast<int>(l->StoreGlorpTrialsId) : -1;
  CreateEventMGMT(EventTable::Boss, level >= 0 && level < 5 ? kBossOfLevel[level] : -1);
}

}  // namespace glorp
