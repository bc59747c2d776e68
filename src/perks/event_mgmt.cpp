/*
 * Chooses a round's event and raises its banner. CreateEventMGMT makes a short-lived manager and
 * fills in its fields; a timer of 1 delays the pick until they are set, and a longer one removes
 * the manager. The pick is a specified id or a seeded draw from the rows allowed in the zone. The
 * chosen row is copied into a new EventPrompt, and the id is remembered so that the next draw can
 * avoid it.
 */
#include "perks/event_mgmt.h"

#include <array>
#include <cmath>

#include "core/enchantments.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/shared.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"
#include "perks/event_sounds.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Stands in a row's peg count for a quarter of the pegs on the board; eventPegCount resolves it.
constexpr int kQuarter = -1;

// Index 0 is not an event.
constexpr std::array<EventRow, kSpecialEvents + 1> kSpecial = {{
    {"", -1, -1, false, 0, -1, 0},
    {"specialevent_name1", 9, 2, true, 4, 1734143, 0},
    {"specialevent_name2", 1, 1, true, 3, 3407871, 0},
    {"specialevent_name3", 7, 4, true, 2, 5111673, 0},
    {"specialevent_name4", 4, 1, true, 2, 6722616, 0},
    {"specialevent_name5", 10, 4, true, 4, 16744576, 0},
    {"specialevent_name6", 14, 3, true, kQuarter, 16738047, 0},
    {"specialevent_name7", 3, 2, true, 1, 16747546, 0},
    {"specialevent_name8", 16, 2, true, 3, 16711935, 0},
    {"specialevent_name9", 17, 3, true, 4, 65280, 0},
    {"specialevent_name10", 1, -1, false, 0, 16777215, 0},
    {"specialevent_name11", 1, -1, false, 0, 16777215, 0},
    {"specialevent_name12", 1, -1, false, 0, 16777215, 0},
}};

// Rows with zone -1 and no endless flag, such as 9 and 11, are never candidates and come up only
// when their id is specified.
constexpr std::array<EventRow, kBossEvents + 1> kBoss = {{
    {"", -1, -1, false, 0, -1, 0},
    {"bossevent_name1", 2, 3, true, 5, 5405306, 0},
    {"bossevent_name2", 5, 3, true, 4, 13369446, 0},
    {"bossevent_name3", 8, 2, true, 3, 11371909, 0},
    {"bossevent_name4", 12, 1, true, 2, 32853, 0},
    {"bossevent_name5", 13, 1, true, 4, 8804653, 0},
    {"bossevent_name6", 18, 2, true, 1, 16760704, 0},
    {"bossevent_name7", 19, 3, true, 1, 26367, 0},
    {"finalbossevent_name1", -1, 4, false, 0, 6784, 1},
    {"finalbossevent_name2", -1, -1, false, 0, 23782, 2},
    {"finalbossevent_name3", -1, 4, false, 0, 16711680, 3},
    {"bossevent_name8", -1, -1, false, 0, -1, 0},
}};

// One draw against the last event: shuffle, then a random entry until it differs.
int drawOne(std::vector<int> ids, double recent) {
  // No candidates gives event 1, whatever the last event was.
  if (ids.empty()) return 1;
  Rng& r = rt().rng();
  r.shuffle(ids);
  // A single candidate is returned even if it repeats the last event; the loop below would
  // otherwise never end.
  if (ids.size() == 1) return ids.front();
  int id = r.choose(ids);
  while (id == recent) id = r.choose(ids);
  return id;
}

}  // namespace

const EventRow* eventRow(EventTable t, int id) {
  // Null for ids outside the table, and for 0, whose row is only filler.
  if (t == EventTable::Special) return id >= 1 && id <= kSpecialEvents ? &kSpecial[static_cast<std::size_t>(id)] : nullptr;
  return id >= 1 && id <= kBossEvents ? &kBoss[static_cast<std::size_t>(id)] : nullptr;
}

std::string eventName(EventTable t, int id) {
  const EventRow* row = eventRow(t, id);
  return row ? Text(row->nameKey) : std::string();
}

std::vector<int> eventCandidates(EventTable t, double zone) {
  std::vector<int> out;
  const int n = t == EventTable::Special ? kSpecialEvents : kBossEvents;
  for (int id = 1; id <= n; ++id) {
    const EventRow& row = *eventRow(t, id);
    // Zone 5 goes by the endless flag, zones 1 to 4 by the row's own zone, and other zones give an
    // empty list. Zone 3 yields special events 6 and 9.
    if (zone == 5 ? row.endless : (zone >= 1 && zone <= 4 && row.zone == zone)) out.push_back(id);
  }
  return out;
}

EventDraw drawEvents(double zone, double recentSpecial, double recentBoss) {
  UpdateSeed();
  EventDraw d;
  // Both tables are drawn whichever is wanted, special first, so the boss draw keeps its place in
  // the seeded sequence.
  d.special = drawOne(eventCandidates(EventTable::Special, zone), recentSpecial);
  d.boss = drawOne(eventCandidates(EventTable::Boss, zone), recentBoss);
  return d;
}

int eventPegCount(int pegs, int pegsOnBoard) {
  if (pegs != kQuarter) return pegs;
  // Halves round to the even number: 42 pegs give 10.5 and so 10, while 46 give 11.5 and so 12.
  return static_cast<int>(roundHalfEven(pegsOnBoard / 4.0));
}

EventMGMT* CreateEventMGMT(EventTable t, double specifyId, std::vector<double> grid) {
  // Old queues go before the manager exists, because its onCreate makes the new one.
  for (Entity* q : rt().all(EnchQueue::classInfo()))
    if (q->alive()) q->destroy();
  auto* ev = rt().createAtDepth<EventMGMT>(0, 0, 100);
  ev->MysteryOrBoss = t == EventTable::Special ? 0 : 1;
  ev->SpecifyId = specifyId;
  ev->PreloadedEnchantGrid = std::move(grid);
  return ev;
}

void EventMGMT::onCreate() {
  rt().create<EnchQueue>(0, 0, "GAME");
  setTimer(kPick, 1);
  setTimer(kGone, 15);
}

void EventMGMT::onTimer(int n) {
  if (n == kGone) {
    destroy();
    return;
  }
  if (n != kPick) return;
  LvlMGMT* l = lvl();
  const bool special = MysteryOrBoss == 0;
  const EventTable table = special ? EventTable::Special : EventTable::Boss;
  // Without a level the last events count as -1, which matches no id.
  const EventDraw drawn = drawEvents(Zone, l ? l->RecentSpEv : -1, l ? l->RecentBEv : -1);
  const double id = SpecifyId == -1 ? (special ? drawn.special : drawn.boss) : SpecifyId;
  // A specified id may be anything, so it must be a whole number from 1 to 12 before the cast;
  // eventRow then checks it against the table's own length.
  const EventRow* row = id >= 1 && id <= 12 && id == std::floor(id) ? eventRow(table, static_cast<int>(id)) : nullptr;
  if (!row) {
    log("EventMGMT: no event", id, "in the", special ? "special" : "boss", "table");
    destroy();
    seams::Save_AutoSave(true);
    return;
  }
  PickedEvent = id;
  // Specified ids are remembered too, so they also hold back a repeat in the next draw.
  if (l) (special ? l->RecentSpEv : l->RecentBEv) = id;
  RoundEventType = Text(row->nameKey);

  const double depth = World::layerDepthOf("Prompts") - 2;
  // Starts well below kBannerRestY; the banner's onStep slides it up.
  auto* banner = rt().createAtDepth<EventPrompt>(970, row->finalBoss ? 1350 : 1284, depth);
  banner->EvRoundType = id;
  if (row->finalBoss) {
    banner->EvPromptType = 2;
    banner->StoreEvPeg = -1;
    banner->StoreFBossNum = row->finalBoss;
    rt().audio().play(event_snd::bossRoundStart1(), 5, false);
  } else {
    // Only boss events 1 to 7 get the scream; final bosses took the branch above.
    if (!special && id <= 7) seams::ZaruEmote("Scream", 10, false);
    banner->EvPromptType = special ? 0 : 1;
    banner->StoreEvPeg = row->kind;
    // The sprites of every enchantment on the board take their frame from the clock.
    if (row->kind >= 1) {
      auto* clock = rt().create<EnchImgIdSync>(0, 0, "Boundaries");
      const EnchantMGMT* em = rt().first<EnchantMGMT>();
      const auto k = static_cast<std::size_t>(row->kind);
      // The clock carries the kind's own sprite, or none if the manager has no entry for it.
      clock->sprite = em && k < em->EnchantSpr.size() ? em->EnchantSpr[k] : kNoSprite;
    }
  }
  // Handed on for either sort of event; an empty grid makes the banner choose pegs itself.
  banner->PreloadedEnchantGrid = PreloadedEnchantGrid;
  seams::Save_AutoSave(true);
}

void EventMGMT::reflect(FieldVisitor& v) {
  v.field("MysteryOrBoss", MysteryOrBoss);
  v.field("SpecifyId", SpecifyId);
  v.field("PreloadedEnchantGrid", PreloadedEnchantGrid);
  v.field("RoundEventType", RoundEventType);
  v.field("PickedEvent", PickedEvent);
}

GLORP_REGISTER(EventMGMT)

}  // namespace glorp
