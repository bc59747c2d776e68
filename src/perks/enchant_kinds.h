// The enchantment kinds with classes of their own: the helpful ones of the special events
// and the hostile ones of the boss events. Each sets its kind and trigger type and does its
// work at a firing: kFire for the enchantment itself, kFireTemp for a temporary copy.
#pragma once

#include "perks/enchantments.h"

namespace glorp {

#define GLORP_ENCHANT_KIND(Name, Kind, Trig)              \
  class Enchant_##Name : public ParEnchant {              \
    GLORP_ENTITY(Enchant_##Name, ParEnchant)              \
   public:                                                \
    static constexpr int kKind = Kind;                    \
    void onCreate() override {                            \
      MyEnchantID = Kind;                                 \
      EnchTrigType = Trig;                                \
      ParEnchant::onCreate();                             \
    }                                                     \
                                                          \
   protected:                                             \
    void effect(bool copy) override;                      \
    GLORP_ENCHANT_EXTRA_##Name                            \
  };

// What some kinds add to the base.
#define GLORP_ENCHANT_EXTRA_GNugget \
  bool firesOnce() const override { return true; } \
  SpriteId spentLook() const override;
#define GLORP_ENCHANT_EXTRA_Bedrock
#define GLORP_ENCHANT_EXTRA_HydroBomb \
  bool firesOnce() const override { return true; } \
  SpriteId spentLook() const override;
#define GLORP_ENCHANT_EXTRA_Ghillie
#define GLORP_ENCHANT_EXTRA_Negative void everyFrame() override;
#define GLORP_ENCHANT_EXTRA_Electron
#define GLORP_ENCHANT_EXTRA_Crazy SpriteId spentLook() const override;
#define GLORP_ENCHANT_EXTRA_Husk
#define GLORP_ENCHANT_EXTRA_Nitro \
  int revealDelay() const override { return 1; } \
  SpriteId spentLook() const override;
#define GLORP_ENCHANT_EXTRA_Blowfish SpriteId spentLook() const override;
#define GLORP_ENCHANT_EXTRA_Nucleus
#define GLORP_ENCHANT_EXTRA_Spikey
#define GLORP_ENCHANT_EXTRA_Circuit
#define GLORP_ENCHANT_EXTRA_Smiley
#define GLORP_ENCHANT_EXTRA_Mutant
#define GLORP_ENCHANT_EXTRA_Psychic
#define GLORP_ENCHANT_EXTRA_Booger
#define GLORP_ENCHANT_EXTRA_SnowGlobe
#define GLORP_ENCHANT_EXTRA_Burglar

GLORP_ENCHANT_KIND(GNugget, 1, kTrigFirstHit)
GLORP_ENCHANT_KIND(Bedrock, 2, kTrigEveryHit)
GLORP_ENCHANT_KIND(HydroBomb, 3, kTrigFirstHit)
GLORP_ENCHANT_KIND(Ghillie, 4, kTrigEveryHit)
GLORP_ENCHANT_KIND(Negative, 5, kTrigEveryHit)
GLORP_ENCHANT_KIND(Electron, 6, kTrigLastPop)
GLORP_ENCHANT_KIND(Crazy, 7, kTrigFirstHit)
GLORP_ENCHANT_KIND(Husk, 8, kTrigLastPop)
GLORP_ENCHANT_KIND(Nitro, 9, kTrigFirstHit)
GLORP_ENCHANT_KIND(Blowfish, 10, kTrigFirstHit)
GLORP_ENCHANT_KIND(Nucleus, 11, kTrigLastPop)
GLORP_ENCHANT_KIND(Spikey, 12, kTrigLastPop)
GLORP_ENCHANT_KIND(Circuit, 13, kTrigLastPop)
GLORP_ENCHANT_KIND(Smiley, 14, kTrigEveryHit)
GLORP_ENCHANT_KIND(Mutant, 15, kTrigEveryHit)
GLORP_ENCHANT_KIND(Psychic, 16, kTrigEveryHit)
GLORP_ENCHANT_KIND(Booger, 17, kTrigEveryHit)
GLORP_ENCHANT_KIND(SnowGlobe, 18, kTrigEveryHit)
GLORP_ENCHANT_KIND(Burglar, 19, kTrigLastPop)

#undef GLORP_ENCHANT_KIND

// The Burglar's take for an item of the kind: half its catalogue price, rounded, doubled
// for an upgraded kind, never below 3.
int BurglarCoins(int kind);

}  // namespace glorp
