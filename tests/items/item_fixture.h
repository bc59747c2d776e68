// The real game booted headless into the main board room, with the item manager, a way to
// put items in slots, and a recording stand-in for what items and foods do.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/launcher.h"
#include "core/effect_dispatch.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/event_log.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/input.h"
#include "support/harness.h"
#include "support/bare_board.h"

namespace glorp::test {

// One run of an effect routine, as the firing item saw itself.
struct EffectCall {
  std::uint64_t frame;  // counted from 1, as the event log counts
  int kind;
  bool upgraded;
  int slot;
  double rndFireNum;  // the item's count when its effect ran
  int head;           // the token being fired
};

// Aims at the point and launches as a player does, once the launcher is ready.
inline void LaunchAsAPlayer(Harness& h, double x, double y) {
  ASSERT_TRUE(h.stepUntil(
      [] {
        auto* l = rt().first<GlorpLauncher>();
        return l && l->CanFire == 1 && l->fullSize() && lvl()->RGReady == 1;
      },
      600));
  h.mouse(x, y);
  h.press(kMouseRight);
  h.step(2);
  h.press(kMouseLeft);
  h.step(26);
  h.release(kMouseLeft);
  h.step();
  h.release(kMouseRight);
}

struct ItemBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::vector<EffectCall> effects, foods;

  void SetUp() override {
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 7});
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    // The run's first shot reset (fire counts move over 3 frames after it) is behind us.
    h->step(6);
    auto record = [](std::vector<EffectCall>& into) {
      return [&into](ItemParent& self, int kind, bool upgraded) {
        into.push_back({EventLog::frameNow(), kind, upgraded, static_cast<int>(self.WhatSlot),
                        self.RndFireNum,
                        self.ItemQueue.empty() ? 0 : static_cast<int>(self.ItemQueue.front())});
      };
    };
    setItemEffectRoutine(record(effects));
    setFoodEffectRoutine(record(foods));
    lvl()->ForceEndRound = 0;
  }

  void TearDown() override {
    setItemEffectRoutine(nullptr);
    setFoodEffectRoutine(nullptr);
    EventLog::get().stop();
    EventLog::get().clear();
    GameMode = 0;
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  ItemParent& put(int slot, int kind) {
    ItemParent* item = PlaceItem(im(), kind, slot);
    EXPECT_NE(item, nullptr) << "kind " << kind;
    return *item;
  }
  void launch() { LaunchAsAPlayer(*h, 900, 900); }
  // Frames of the effect calls of the item in `slot`, counted from `from` (h->frame() when
  // the cause happened between frames: 1 is the next frame).
  std::vector<int> firedAt(int slot, std::uint64_t from) const {
    std::vector<int> out;
    for (const EffectCall& c : effects)
      if (c.slot == slot) out.push_back(static_cast<int>(c.frame - from));
    return out;
  }
};

}  // namespace glorp::test
