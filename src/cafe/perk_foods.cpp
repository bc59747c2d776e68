#include "cafe/perk_foods.h"

#include "core/localisation.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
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

std::string PerkFoodNote(int kind) {
  const int perk = PerkOfFood(kind);
  const PerkMGMT* pm = perkMgmt();
  if (perk == 0 || !pm || !pm->validId(perk) || static_cast<std::size_t>(perk) >= pm->PerkDesc.size()) return {};
  const char* key = kind == 18    ? "altdesc_croissant"
                    : kind == 156 ? "altdesc_croissant_upgraded"
                    : kind == 45  ? "altdesc_kebab"
                                  : "altdesc_kebab_upgraded";
  return TextWithArgs(key, {TextArg("\n"), TextArg(Text("perk_name" + std::to_string(perk))),
                            TextArg(pm->PerkDesc[static_cast<std::size_t>(perk)])});
}

bool GivePerkOfFood(int kind) {
  const int perk = PerkOfFood(kind);
  if (perk == 0) return false;
  return LaunchPerkFlight(perk, kCounterX, kCounterY, World::layerDepthOf("UnderCursor")) != nullptr;
}

}  // namespace glorp
