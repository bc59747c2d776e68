// A run started straight into the main room, as the mode tests start theirs, and the
// moment its board takes a shot.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "board/launcher.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "persistence/autosave.h"
#include "platform/world.h"
#include "support/harness.h"

namespace glorp::test {

// Steps a harness made with `opts` until its board has landed and the pegs have settled.
inline std::unique_ptr<Harness> landedRun(HarnessOptions opts) {
  auto h = std::make_unique<Harness>(std::move(opts));
  EXPECT_TRUE(h->stepUntil(
      [] { return rt().roomStarted() && rt().first<ItemMGMT>() && lvl() && rt().exists<GlorpLauncher>(); },
      400));
  h->stepUntil([] { return !rt().exists<FakePegPar>(); }, 300);
  h->step(4);
  return h;
}

inline bool readyToShoot() {
  const GlorpLauncher* g = rt().first<GlorpLauncher>();
  const LvlMGMT* l = lvl();
  return g && l && g->fullSize() && g->visible && g->CanFire == 1 && l->RGReady != 0 && l->GameFader == 0 &&
         !rt().exists<FakePegPar>() && !rt().exists<AutoSaver>() && PauseGame == 0 && GameMode == 0;
}

}  // namespace glorp::test
