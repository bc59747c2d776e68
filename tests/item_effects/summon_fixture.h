// A settled board with a ball in play that touches nothing.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "board/ball.h"
#include "board/board_fixture.h"
#include "core/game.h"
#include "core/summons.h"
#include "item_effects/blasts.h"
#include "item_effects/summon_classes.h"

namespace glorp::test {

struct SummonBoard : BoardFixture {
  EventLog events;
  Entity* ball = nullptr;

  void ready(const std::array<int, 21>& grid, bool withBall = true) {
    boot(grid);
    settleBoard();
    GameMode = 1;
    FirstPeg = kNone;
    lvlm().ForceEndRound = 0;
    if (withBall) parkBall();
  }
  // A ball without a shape or gravity: it exists, so the shot is live, but meets nothing.
  void parkBall() {
    ball = rt().create<ParGlorp>(60, 60, "Ent");
    ball->sprite = kNoSprite;
    ball->gravity = 0;
  }
  void TearDown() override { GameMode = 0; }
  int played(const std::string& sound) const {
    int n = 0;
    for (const auto& s : h->world().audio().records())
      if (s.kind == AudioRecord::Kind::Play && s.sound == sound) ++n;
    return n;
  }
  void clearSounds() { h->world().audio().clearRecords(); }
};

}  // namespace glorp::test
