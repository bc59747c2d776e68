// The dwarf's gems and rocks: kinds 21 to 43 fire once, at the first hit of their peg in a
// shot, then wear a spent look for the rest of it. Gems help, rocks hurt. Kinds 26, 31, 35
// and 41 have table rows only: nothing ever lays them.
#pragma once

#include "perks/enchantments.h"

namespace glorp {

#define GLORP_GEM_KIND(Name, Kind)                                     \
  class Enchant_Dwarf_##Name : public ParEnchant {                     \
    GLORP_ENTITY(Enchant_Dwarf_##Name, ParEnchant)                     \
   public:                                                             \
    static constexpr int kKind = Kind;                                 \
    void onCreate() override {                                         \
      MyEnchantID = Kind;                                              \
      EnchTrigType = kTrigFirstHit;                                    \
      InheritPegLife = 1;                                              \
      ParEnchant::onCreate();                                          \
    }                                                                  \
                                                                       \
   protected:                                                          \
    void effect(bool copy) override;                                   \
    bool firesOnce() const override { return true; }                   \
    SpriteId spentLook() const override;                               \
  };

GLORP_GEM_KIND(Ruby, 21)
GLORP_GEM_KIND(Garnet, 22)
GLORP_GEM_KIND(Sapphire, 23)
GLORP_GEM_KIND(Emerald, 24)
GLORP_GEM_KIND(Amethyst, 25)
GLORP_GEM_KIND(Topaz, 27)
GLORP_GEM_KIND(Opal, 28)
GLORP_GEM_KIND(Aventurine, 29)
GLORP_GEM_KIND(Diamond, 30)
GLORP_GEM_KIND(GoldenDiamond, 32)
GLORP_GEM_KIND(Malachite, 33)
GLORP_GEM_KIND(Tourmaline, 34)
GLORP_GEM_KIND(Peridot, 36)
GLORP_GEM_KIND(Amber, 37)
GLORP_GEM_KIND(Coal, 38)
GLORP_GEM_KIND(Slate, 39)
GLORP_GEM_KIND(FoolsGold, 40)
GLORP_GEM_KIND(Sulfur, 42)
GLORP_GEM_KIND(Sandstone, 43)

#undef GLORP_GEM_KIND

// The coins a garnet pays with this much money: half of it, halves to even, at least one,
// never past the purse.
int GarnetCoins(double money, double maxMoney);

}  // namespace glorp
