// The tables of the special and boss events, the draw of a round's event, and the one way
// an event manager is made (the round flow, the trials, the restore and the console).
#pragma once

#include <string>
#include <vector>

#include "perks/events.h"

namespace glorp {

struct EventRow {
  const char* nameKey;
  int kind;      // the enchantment kind laid, -1 none
  int zone;      // the zone 1..4 it is drawn in, -1 never
  bool endless;  // drawn in zone 5
  int pegs;      // pegs enchanted; -1 a quarter of the board; 0 none
  int tint;      // the colour laid over the board, -1 none
  int finalBoss; // 1..3 for the final bosses, else 0
};

// The row of the id in the table, or nullptr outside 1..12 (special) or 1..11 (boss).
const EventRow* eventRow(EventTable t, int id);

// The shown name of the event in the current language.
std::string eventName(EventTable t, int id);

// The candidates of the zone in increasing id order: the zone's own in zones 1..4, the
// endless ones in zone 5, none elsewhere.
std::vector<int> eventCandidates(EventTable t, double zone);

// Advances the run's seed and draws a special, then a boss, of the zone, each unlike its
// table's last event. An empty list gives id 1.
struct EventDraw {
  int special = 1, boss = 1;
};
EventDraw drawEvents(double zone, double recentSpecial, double recentBoss);

// The pegs an event of `pegs` enchants on a board of `pegsOnBoard`: a quarter, halves to
// even, for the quarter rows.
int eventPegCount(int pegs, int pegsOnBoard);

// Removes the enchantment queue and makes the manager; the creator's values are set in
// the same frame, as the manager reads them a frame later.
EventMGMT* CreateEventMGMT(EventTable t, double specifyId, std::vector<double> grid = {});

}  // namespace glorp
