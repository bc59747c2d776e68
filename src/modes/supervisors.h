// Supervisor modifiers: each is in force while its entity exists. Some edit the run's tables
// when they are made (at the main room's start, before any perk is taken); the rest are
// tested for where their rules apply. Also the gem tooltip of the supervisor whose pegs
// carry gems and rocks.
#pragma once

#include <string>
#include <vector>

#include "platform/entity.h"

namespace glorp {

// The squid (kind 31) costs 5 and kind 39 joins the shop's pool; the shop's roll turns an
// offer into the squid 1 time in 7.
class SV1Manager : public Entity {
  GLORP_ENTITY(SV1Manager, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Item and perk chest odds 900, 100, 6.
class SV2Manager : public Entity {
  GLORP_ENTITY(SV2Manager, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Tested for: a launch costs 2 lives and the last-shot warning counts 2 lives as the last.
class SV3Manager : public Entity {
  GLORP_ENTITY(SV3Manager, Entity)
 public:
  void onDraw() override {}
};

// Tested for: items also listen to their second trigger; goals grow by RGMultiplier.
class SV4Manager : public Entity {
  GLORP_ENTITY(SV4Manager, Entity)
 public:
  double RGMultiplier = 1.5;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Tested for: forced and triggered tokens come in pairs.
class SV5Manager : public Entity {
  GLORP_ENTITY(SV5Manager, Entity)
 public:
  void onDraw() override {}
};

// The perk list every row draws its trigger from: 29 entries, "2Popped" twice.
const std::vector<std::string>& sv7PerkTriggers();

// The item list every base kind draws its trigger from: 36 entries, "2Popped" three times.
const std::vector<std::string>& sv7ItemTriggers();

class ItemMGMTRecord;
// Each non-food base kind of the catalogue takes an entry of `list`, all equally likely;
// an upgraded kind takes its base's. Texts and descriptions follow.
void drawItemTriggers(ItemMGMTRecord& im, const std::vector<std::string>& list);

// A fresh run gives every kind and perk row a trigger drawn from the two lists; a
// continued run gets its drawn triggers back from the autosave.
class SV7Manager : public Entity {
  GLORP_ENTITY(SV7Manager, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Fourteen black-market kinds are offered in the shop as well.
class SV8Manager : public Entity {
  GLORP_ENTITY(SV8Manager, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Money and its cap 200, flat shop weights, three kinds out of the pools. Tested for: coin
// pickups vanish unpaid, no coins from the gift skip or a sale.
class SV9Manager : public Entity {
  GLORP_ENTITY(SV9Manager, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Brings the prestige badge; tested for: the win offers prestige in place of endless play,
// and goals grow with the run's prestige level.
class SV10Manager : public Entity {
  GLORP_ENTITY(SV10Manager, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// In force while it exists: gem and rock enchantments, and the gem tooltip under the cursor.
class SV11Manager : public Entity {
  GLORP_ENTITY(SV11Manager, Entity)
 public:
  // Armed by TriggerGemRockPegSpawn; the handler that places the round's gem and rock pegs
  // is still to come.
  enum Timer : int { kGemPegs = 1 };
  void onDraw() override {}
};

// Puts supervisor 11's saved enchantments back on a continued run's board, one frame after
// the restore (later while the board's pegs are still coming in): each cell whose entry is
// not -1 has its peg enchanted with that kind through a bolt. Then it goes.
class DwarfZaruPegLoader : public Entity {
  GLORP_ENTITY(DwarfZaruPegLoader, Entity)
 public:
  std::vector<double> PreloadedEnchantGrid;  // kind on each cell 0..21, -1 none
  int Waited = 0;                            // frames waited for the board's pegs
  static constexpr int kMostWaits = 300;

  enum Timer : int { kLoad = 0 };
  void onCreate() override { setTimer(kLoad, 1); }
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Enchants the pegs on the loader's cells and removes the loader.
void LoadDwarfZaruSpecPegs(DwarfZaruPegLoader& loader);

// The gem or rock box the cursor fills while it points at an enchantment.
class SV11DrawEnchDesc : public Entity {
  GLORP_ENTITY(SV11DrawEnchDesc, Entity)
 public:
  bool DrawDescBool = false;
  double DescTar = -1;  // the enchantment kind shown, -1 none
  std::string DrawEnchName, DrawDesc;
  double DrawDTEnchType = -1;  // 0 gem, 1 rock
  double DrawDescX = -1, DrawDescY = -1;

  void reset();
  void onDraw() override {}
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
