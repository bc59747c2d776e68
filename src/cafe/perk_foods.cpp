/*
 * Ties four food kinds to perks through one table, read by both the reward and the note on offer,
 * so the two cannot disagree on the perk. A kind outside the table comes back as perk 0, an empty
 * note or false.
 */
#include "cafe/perk_foods.h"

#include "core/localisation.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "platform/world.h"

namespace glorp {

namespace {
constexpr double kCounterX = 950, kCounterY = 560;

// Each perk food: its kind, the perk it gives and the key of its note on offer.
struct PerkFood {
  int kind, perk;
  const char* noteKey;
};
constexpr PerkFood kPerkFoods[] = {
    {18, 30, "altdesc_croissant"},
    {156, 31, "altdesc_croissant_upgraded"},
    {45, 2, "altdesc_kebab"},
    {160, 32, "altdesc_kebab_upgraded"},
};

const PerkFood* perkFood(int kind) {
  for (const PerkFood& f : kPerkFoods)
    if (f.kind == kind) return &f;
  return nullptr;
}
}  // namespace

int PerkOfFood(int kind) {
  const PerkFood* f = perkFood(kind);
  return f ? f->perk : 0;
}

std::string PerkFoodNote(int kind) {
  const PerkFood* f = perkFood(kind);
  const PerkMGMT* pm = perkMgmt();
  // The perk id indexes PerkDesc below, so it must pass both the manager's own check and the
  // list's length.
  if (!f || !pm || !pm->validId(f->perk) || static_cast<std::size_t>(f->perk) >= pm->PerkDesc.size())
    return {};
  return TextWithArgs(f->noteKey, {TextArg("\n"), TextArg(Text("perk_name" + std::to_string(f->perk))),
                                   TextArg(pm->PerkDesc[static_cast<std::size_t>(f->perk)])});
}

bool GivePerkOfFood(int kind) {
  const int perk = PerkOfFood(kind);
  if (perk == 0) return false;
  // Also false when the launch returns null, so false alone does not prove that the kind gives no
  // perk.
  return LaunchPerkFlight(perk, kCounterX, kCounterY, World::layerDepthOf("UnderCursor")) != nullptr;
}

}  // namespace glorp
