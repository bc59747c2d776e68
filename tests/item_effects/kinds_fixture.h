// The effect board with a parked ball, the sounds played and the generator
// set up so that the next draws come out as a case needs.
#pragma once

#include <functional>
#include <string>

#include "board/ball.h"
#include "effects_fixture.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/rng.h"

namespace glorp::test {

struct KindBoard : EffectBoard {
  // The item standing in the slot now.
  ItemParent* inSlot(int slot) { return rt().find<ItemParent>(im().ItemInst[static_cast<std::size_t>(slot)]); }
  // A ball that exists, so the shot counts as live, but meets nothing.
  Entity* parkBall(double x = 60, double y = 60) {
    Entity* b = rt().create<ParGlorp>(x, y, "Ent");
    b->sprite = kNoSprite;
    b->gravity = 0;
    b->setMotion(0, 0);
    return b;
  }
  void clearSounds() { h->world().audio().clearRecords(); }
  // What was played since the last clear, kept past the next frames (which clear it).
  std::vector<AudioRecord> heard;
  void keepSounds() { heard = h->world().audio().records(); }
  int heardPlays(const std::string& sound) const {
    int n = 0;
    for (const auto& s : heard)
      if (s.kind == AudioRecord::Kind::Play && s.sound == sound) ++n;
    return n;
  }
  // Seeds the game generator so that its next draws satisfy `wanted` (given a copy to draw
  // from); the entry that runs next sees exactly those draws.
  void scriptDraws(const std::function<bool(Rng&)>& wanted) {
    for (std::uint64_t s = 1; s < 200000; ++s) {
      Rng probe(s);
      if (wanted(probe)) {
        rt().rng().setSeed(s);
        return;
      }
    }
    FAIL() << "no seed gives the draws";
  }
  // The next whole-number draw in [a, b] is v.
  void nextDraw(std::int64_t a, std::int64_t b, std::int64_t v) {
    scriptDraws([=](Rng& r) { return r.irandomRange(a, b) == v; });
  }
};

}  // namespace glorp::test
