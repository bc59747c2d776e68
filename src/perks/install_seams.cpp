#include "perks/install_seams.h"

#include "core/seams.h"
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
}

}  // namespace glorp
