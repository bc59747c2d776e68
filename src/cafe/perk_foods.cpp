/*
 * Looks up a food's perk number and launches it from a fixed point on the UnderCursor layer's
 * depth; kind 45 launches perk 2.
 */
#include "cafe/perk_foods.h"

#include "perks/perk_flight.h"
#include "platform/world.h"

namespace glorp {

namespace {
constexpr double kCounterX = 950, kCounterY = 560;
}  // namespace

int PerkOfFood(int kind) {
  switch (kind) {
    case 18:
      return 30;
    case 156:
      return 31;
    case 45:
      return 2;
    case 160:
      return 32;
    default:
      return 0;
  }
}

bool GivePerkOfFood(int kind) {
  const int perk = PerkOfFood(kind);
  if (perk == 0) return false;
  // A launch that yields null also reports false, just like an unmapped kind.
  return LaunchPerkFlight(perk, kCounterX, kCounterY, World::layerDepthOf("UnderCursor")) != nullptr;
}

}  // namespace glorp
