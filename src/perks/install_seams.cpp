#include "perks/install_seams.h"

#include <algorithm>

#include "core/localisation.h"
#include "core/seams.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "perks/enchantments.h"
#include "perks/perks.h"

namespace glorp {

void InstallPerksSeams() {
  seams::EnchantPeg.install([](Entity& peg, double kind, bool showNow) { EnchantPeg(peg, kind, showNow); });
  // Every enchantment record belongs to a ParEnchant: the record has no class of its own.
  seams::TriggerEnchant.install([](double kind, ParEnchantRecord& ench, Entity& peg) {
    TriggerEnchant(kind, static_cast<ParEnchant&>(ench), peg);
  });
  seams::UpdatePerkDesc.install([](DescKey key, bool showEffect) { UpdatePerkDesc(key, showEffect); });
  seams::QueueNewestPerk.install([](int times) { QueueNewestPerk(times); });
  seams::OwnedPerkEntities.install([] { return OwnedPerkEntities(); });
  // The perks chests and capsules may give, of one tier, in table order.
  seams::PooledPerks.install([](int tier) {
    std::vector<int> out;
    if (const PerkMGMT* pm = perkMgmt())
      for (std::size_t i = 1; i < pm->PerkID.size() && i < pm->InPerkItemPool.size() && i < pm->PerkTier.size(); ++i)
        if (pm->InPerkItemPool[i] == 1 && pm->PerkTier[i] == tier) out.push_back(static_cast<int>(i));
    return out;
  });
  seams::PerkFacts.install([](int id) {
    PerkInfo info;
    const PerkMGMT* pm = perkMgmt();
    if (!pm || !pm->validId(id)) return info;
    const auto i = static_cast<std::size_t>(id);
    info.name = pm->PerkID[i];
    info.desc = i < pm->PerkDesc.size() ? pm->PerkDesc[i] : std::string();
    info.tier = i < pm->PerkTier.size() ? pm->PerkTier[i] : 0;
    info.altDesc = i < pm->AltPerkDescVal.size() ? pm->AltPerkDescVal[i] : 0;
    info.sprite = PerkIcon(pm->PerkObj[i]);
    return info;
  });
  seams::LaunchPerkFlight.install([](int id, double x, double y, double depth) {
    const PerkSelMove* f = LaunchPerkFlight(id, x, y, depth);
    return f ? f->id() : kNone;
  });
  // Held on screen as the owned perks' tooltip is: never above its own body's height.
  seams::DrawPerkTooltip.install([](const PerkInfo& perk, double x, double y, double alpha) {
    Gfx& g = rt().gfx();
    g.setFont(LocalEqualFont(12));
    const double bodyH = g.textHeightExt(perk.desc, 26, 513);
    DrawPerkTooltip(perk.name, perk.desc, perk.tier, perk.altDesc, x, std::clamp(y, bodyH + 65, 1040.0), alpha);
  });
}

}  // namespace glorp
