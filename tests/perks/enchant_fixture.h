// The real board with a ball "in play" (see EffectBoard), plus what the enchantment tests
// share: enchanting a cell, the queue and clock an event would create, and the event log.
#pragma once

#include <string>
#include <vector>

#include "item_effects/effects_fixture.h"
#include "items/event_log.h"
#include "perks/enchant_kinds.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"

namespace glorp::test {

struct EnchantBoard : EffectBoard {
  void bootWith(const std::array<int, 21>& grid) {
    boot(grid);
    StartEnchantments(1);
    EventLog::get().clear();
    EventLog::get().start();
  }
  void TearDown() override {
    EventLog::get().stop();
    EventLog::get().clear();
    EffectBoard::TearDown();
  }
  EnchantMGMT& em() { return *rt().first<EnchantMGMT>(); }
  EnchQueue* queue() { return rt().first<EnchQueue>(); }
  // Puts the kind on the peg of cell n, shown at once, and lets it take its life.
  ParEnchant* enchant(int n, int kind) {
    ParPeg* p = pegOn(n);
    if (!p) return nullptr;
    EnchantPeg(*p, kind, true);
    auto* e = rt().find<ParEnchant>(p->MyEnchInst);
    h->step();
    return e && e->alive() ? e : nullptr;
  }
  ParEnchant* enchantmentOn(int n) {
    ParPeg* p = pegOn(n);
    return p ? rt().find<ParEnchant>(p->MyEnchInst) : nullptr;
  }
  void pop(int n, const char* source = "Glorp") { PopPeg(pegOn(n), source); }
  // The log's entries of one kind ("ench fired ..." and so on), in order.
  std::vector<EventLogEntry> logged(EventLogEntry::Kind kind) const {
    std::vector<EventLogEntry> out;
    for (const EventLogEntry& e : EventLog::get().entries())
      if (e.kind == kind) out.push_back(e);
    return out;
  }
  // Steps until the queue is empty and the last release has fired.
  void drain(int maxFrames = 200) {
    h->stepUntil([&] { return !queue() || queue()->EnchQueueList.empty(); }, maxFrames);
    h->step(2);
  }
};

}  // namespace glorp::test
