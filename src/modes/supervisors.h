// Supervisor modifiers: each is in force while its entity exists. Some edit the run's tables
// when they are made (at the main room's start, before any perk is taken); the rest are
// tested for where their rules apply. The dwarf's gem rounds are in dwarf_rounds.h.
#pragma once

#include <string>
#include <vector>

#include "platform/entity.h"

namespace glorp {

// The squid (kind 31) costs NewSquidPrice less and kind 39 joins the shop's pool. Tested
// for: the shop's roll and reroll turn an offer into the squid 1 time in 7.
class SV1Manager : public Entity {
  GLORP_ENTITY(SV1Manager, Entity)
 public:
  double NewSquidPrice = -5;
  void onCreate() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Money 15, item and perk chest odds 900, 100, 6. Tested for: the shop opens on round 1's
// first board, and round 1 is saved and restored as a shop round.
class SV2Manager : public Entity {
  GLORP_ENTITY(SV2Manager, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Money cap 200. Tested for: a launch costs 2 lives, each level-up restock throws two more
// coins, and the last-shot warning counts 2 lives as the last.
class SV3Manager : public Entity {
  GLORP_ENTITY(SV3Manager, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// Descriptions show both triggers. Tested for: items also listen to their second trigger;
// goals grow by RGMultiplier.
class SV4Manager : public Entity {
  GLORP_ENTITY(SV4Manager, Entity)
 public:
  double RGMultiplier = 1.5;
  void onCreate() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// Two lives at most, set a frame on so the room start's own reset of lives comes first.
// Tested for: forced and triggered tokens come in pairs.
class SV5Manager : public Entity {
  GLORP_ENTITY(SV5Manager, Entity)
 public:
  static constexpr double kMostLives = 2;
  enum Timer : int { kLives = 0 };
  void onCreate() override { setTimer(kLives, 1); }
  void onTimer(int n) override;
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

// Fourteen corrupted black-market kinds are offered in the shop as well; nothing else.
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

}  // namespace glorp
