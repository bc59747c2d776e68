// Stand-ins for the gem and rock kinds in the board's kind table, for tests of where gems
// go rather than of what they do: each fires once at the first hit of its peg, counts its
// firings and takes a spent look, and does nothing else, so a planned shot keeps its
// score. Include in one source file of a test binary only: it registers its classes.
#pragma once

#include <map>
#include <string>

#include "core/enchantments.h"
#include "perks/enchant_art.h"
#include "perks/enchantments.h"
#include "platform/world.h"

namespace glorp::test {

// Firings by kind since the last clear.
inline std::map<int, int>& fixtureGemFirings() {
  static std::map<int, int> m;
  return m;
}

#define GLORP_FIXTURE_GEM(K)                                                   \
  class FixtureGem##K : public ParEnchant {                                    \
    GLORP_ENTITY(FixtureGem##K, ParEnchant)                                    \
   public:                                                                     \
    void onCreate() override {                                                 \
      MyEnchantID = K;                                                         \
      EnchTrigType = kTrigFirstHit;                                            \
      ParEnchant::onCreate();                                                  \
    }                                                                          \
                                                                               \
   protected:                                                                  \
    void effect(bool) override { ++fixtureGemFirings()[K]; }                   \
    bool firesOnce() const override { return true; }                           \
    SpriteId spentLook() const override { return ench_spr::spent(kEnchGNugget); } \
  };                                                                           \
  GLORP_REGISTER(FixtureGem##K)

GLORP_FIXTURE_GEM(21)
GLORP_FIXTURE_GEM(22)
GLORP_FIXTURE_GEM(23)
GLORP_FIXTURE_GEM(24)
GLORP_FIXTURE_GEM(25)
GLORP_FIXTURE_GEM(27)
GLORP_FIXTURE_GEM(28)
GLORP_FIXTURE_GEM(29)
GLORP_FIXTURE_GEM(30)
GLORP_FIXTURE_GEM(32)
GLORP_FIXTURE_GEM(33)
GLORP_FIXTURE_GEM(34)
GLORP_FIXTURE_GEM(36)
GLORP_FIXTURE_GEM(37)
GLORP_FIXTURE_GEM(38)
GLORP_FIXTURE_GEM(39)
GLORP_FIXTURE_GEM(40)
GLORP_FIXTURE_GEM(42)
GLORP_FIXTURE_GEM(43)

#undef GLORP_FIXTURE_GEM

// Points every placed kind's row of whichever kind table stands at its stand-in, before
// anything of the frame can enchant a peg; it lives across rooms, so a continued board's
// fresh table gets them too.
class FixtureGemTable : public Entity {
  GLORP_ENTITY(FixtureGemTable, Entity)
 public:
  void onCreate() override { persistent = true; }
  void onBeginStep() override {
    for (Entity* e : rt().all(EnchantMGMT::classInfo())) {
      auto* em = static_cast<EnchantMGMT*>(e);
      for (int k : {21, 22, 23, 24, 25, 27, 28, 29, 30, 32, 33, 34, 36, 37, 38, 39, 40, 42, 43})
        if (static_cast<std::size_t>(k) < em->EnchantObj.size())
          em->EnchantObj[static_cast<std::size_t>(k)] = "FixtureGem" + std::to_string(k);
    }
  }
  void onDraw() override {}
};
GLORP_REGISTER(FixtureGemTable)

}  // namespace glorp::test
