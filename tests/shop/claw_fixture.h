// The real game booted headless onto a bare board with the claw machine opened over it,
// and a record of the autosaves it asks for.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "persistence/autosave.h"
#include "run/boot_layers.h"
#include "shop/capsule_prize.h"
#include "shop/claw_machine.h"
#include "support/bare_board.h"
#include "support/claw_player.h"
#include "support/harness.h"

namespace glorp::test {

struct ClawBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  int autosaves = 0;

  void SetUp() override { boot(7); }
  void TearDown() override { InstallSeams(); }

  void boot(std::uint64_t seed, bool offscreen = false) {
    ASSERT_TRUE(bootSettledBoard(h, HarnessOptions{.room = "", .seed = seed, .offscreen = offscreen}));
    seams::Save_AutoSave.install([this](bool exact) {
      ++autosaves;
      Save_AutoSave(exact);
    });
  }

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  ClawMachineMGMT& cm() { return *clawMachine(); }
  CMClaw& claw() { return *rt().first<CMClaw>(); }

  void emptySlots() {
    for (Entity* e : rt().all(ItemParent::classInfo())) e->destroy();
    for (int s = 1; s <= kItemSlots; ++s) {
      im().Item[static_cast<std::size_t>(s)] = -1;
      im().ItemInst[static_cast<std::size_t>(s)] = kNone;
    }
  }

  // The first common pooled item kind with a class of its own, plain and not a food,
  // other than `except`; -1 when none.
  int firstPooledCommon(int except = -1) {
    const ItemMGMT& m = im();
    for (std::size_t k = 0; k < m.ItemTier.size(); ++k) {
      const ClassInfo* cls = ClassInfo::byName(m.ItemObj[k]);
      if (static_cast<int>(k) != except && m.ItemTier[k] == 0 && (m.InItemPool[k] == 1 || m.InItemPool[k] == 4) &&
          m.ItemType[k] == 0 && m.ItemAugment[k] == "none" && cls && cls->make)
        return static_cast<int>(k);
    }
    return -1;
  }

  // Opens the machine and steps past its fade-in and the exit's first 30 frames.
  void open() {
    GiveClawMachine();
    ASSERT_NE(clawMachine(), nullptr);
    h->step(32);
  }

  // The capsule of the kind standing nearest the claw's reach, or nullptr.
  Entity* capsuleOfKind(double kind) {
    for (Entity* e : rt().all(ParCapsule::classInfo()))
      if (static_cast<ParCapsule*>(e)->CapsuleID == kind) return e;
    return nullptr;
  }

  // Pays, drops the claw over the capsule and waits until it rests again.
  void playOver(double x) {
    ASSERT_TRUE(payClawPlay(*h));
    dropClawAt(*h, x);
    ASSERT_TRUE(waitClawAtRest(*h));
  }

  // Presses the lit hatch and waits until the won capsule has grown in, the pointer on it.
  void openHatch() {
    Entity* hatch = h->first("CMOpenMachine");
    ASSERT_NE(hatch, nullptr);
    h->step(6);
    h->mouseOn(*hatch);
    h->step();
    h->click();
    ASSERT_TRUE(h->stepUntil([&] { return h->count("InteractCapsule") > 0; }, 5));
    h->step(26);
    Entity* cap = h->first("InteractCapsule");
    ASSERT_NE(cap, nullptr);
    h->mouseOn(*cap);
    h->step();
  }

  // Opens the won capsule as above; steps until the reward's preview is fully shown.
  void openPrize() {
    openHatch();
    if (testing::Test::HasFatalFailure()) return;
    h->click();
    ASSERT_TRUE(h->stepUntil(
        [&] {
          Entity* p = h->first("CapRewardPrev");
          return p && p->alpha >= 1;
        },
        90));
  }

  // Opens the prize and points at its skip button once that has stood ready a while.
  SkipRewardBtn* pointAtSkip() {
    openPrize();
    auto* skip = h->first<SkipRewardBtn>();
    if (!skip) {
      ADD_FAILURE() << "the prize shows no skip button";
      return nullptr;
    }
    h->step(10);
    h->mouseOn(*skip);
    h->step();
    return skip;
  }

  // Puts a capsule of the kind where capsule `point` lies, in place of what was there.
  // Point 3, the front row's right end, has no back-row capsule above it in any layout.
  Entity* replaceCapsule(int point, const char* cls) {
    Entity* old = nullptr;
    for (Entity* e : rt().all(ParCapsule::classInfo()))
      if (e->x == cm().CapLayoutX[static_cast<std::size_t>(point)] &&
          e->y == cm().CapLayoutY[static_cast<std::size_t>(point)])
        old = e;
    const double x = old ? old->x : cm().CapLayoutX[static_cast<std::size_t>(point)];
    const double y = old ? old->y : cm().CapLayoutY[static_cast<std::size_t>(point)];
    if (old) old->destroy();
    return rt().createAtDepth(*ClassInfo::byName(cls), x, y, 398);
  }
};

}  // namespace glorp::test
