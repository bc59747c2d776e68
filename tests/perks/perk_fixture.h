// The real game on the main board, as the item tests boot it, with ways to take perks,
// fire one perk token and read what the firing forced from the event log.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

#include "items/item_fixture.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"

namespace glorp::test {

// What one perk firing did: forced tokens per slot (1..7) and whether the cue played.
struct Firing {
  std::array<int, 8> forced{};
  bool cue = false;
  bool fired = false;  // a firing line was logged at all
};

// Log lines after their frame number, as a tester reads glorp-sim's.
inline std::vector<std::string> lines(EventLogEntry::Kind kind) {
  std::vector<std::string> out;
  for (const EventLogEntry& e : EventLog::get().entries())
    if (e.kind == kind) out.push_back(e.line().substr(e.line().find(' ') + 1));
  return out;
}

struct PerkBoard : ItemBoard {
  void SetUp() override {
    ItemBoard::SetUp();
    ASSERT_NE(perkMgmt(), nullptr);
    EventLog::get().clear();
    EventLog::get().start();
  }

  PerkMGMT& pm() { return *perkMgmt(); }

  ParPerk& take(int id) {
    ParPerk* p = TakePerk(id);
    EXPECT_NE(p, nullptr) << "perk " << id;
    return *p;
  }

  // Empties every slot for good.
  void clearSlots() {
    for (int s = 1; s <= kItemSlots; ++s) {
      if (Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(s)])) e->destroy();
      im().ItemInst[static_cast<std::size_t>(s)] = kNone;
      im().Item[static_cast<std::size_t>(s)] = -1;
    }
  }
  void fill(const std::map<int, int>& slotKinds) {
    clearSlots();
    for (const auto& [slot, kind] : slotKinds) put(slot, kind);
  }

  // Gives the perk one token as a ball is in play and steps to its firing.
  Firing fireOnce(ParPerk& perk) {
    GameMode = 1;
    const std::size_t from = EventLog::get().entries().size();
    PushPerkToken(perk, 1);
    h->step();
    Firing f;
    const auto& log = EventLog::get().entries();
    for (std::size_t i = from; i < log.size(); ++i) {
      if (log[i].kind == EventLogEntry::Kind::Forced && log[i].slot >= 1 && log[i].slot <= 7)
        f.forced[static_cast<std::size_t>(log[i].slot)] += 1;
      if (log[i].kind == EventLogEntry::Kind::PerkFire && log[i].name == perk.cls().name) {
        f.fired = true;
        f.cue = log[i].cue;
      }
    }
    return f;
  }

};

}  // namespace glorp::test
