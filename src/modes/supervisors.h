// Supervisor modifiers: each is in force while its entity exists. Some edit the run's tables
// when they are made (at the main room's start, before any perk is taken); the rest are
// tested for where their rules apply. The dwarf's gem rounds are in dwarf_rounds.h.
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

// A fresh run (no autosave to continue) gives every perk row a trigger drawn from
// sv7PerkTriggers(); a continued run gets its drawn triggers back from the autosave.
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

}  // namespace glorp
