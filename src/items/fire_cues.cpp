/*
 * Spawns the flashes, marks and lights of a firing or a growth and plays the firing sounds. The
 * random offsets made here come from the cosmetic generator, not from rt().rng(), which game
 * events roll and a seed replays.
 */
#include "items/fire_cues.h"

#include "core/game.h"
#include "core/item_parent.h"
#include "fx/flash_fx.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

double sign() { return rt().cosmeticRng().irandomRange(0, 1) == 0 ? -1.0 : 1.0; }
// Size and sign are drawn separately: jitter(4) runs from -4 to 4, with 0 twice as likely as any
// other value.
double jitter(int most) { return sign() * static_cast<double>(rt().cosmeticRng().irandomRange(0, most)); }

}  // namespace

void FX_ItemFire(Entity& item, int slot, int headToken, SoundId sound) {
  if (headToken != 0) {
    const double above = item.depth() - 1;
    if (headToken == 2) {
      Part_ForceTrigger(item, PartAmt(20));
      rt().createAtDepth<ItemFireFX>(item.x, item.y, above)->blend = rgb(0, 255, 0);
    } else {
      rt().createAtDepth<ItemFireFX>(item.x, item.y, above);
      rt().createAtDepth<ItemFireFX>(item.x, item.y, above);
    }
  }
  item.alpha = 0.5;
  item.blend = rgb(255, 255, 0);
  item.setTimer(ItemParent::kUnfade, 5);
  // The lights stand over the slot plates, a little off the items' own x.
  static constexpr double kLightX[] = {622, 733, 842, 953, 1060, 1165, 1277};
  // Slots count from 1 and the table from 0, so slot 3 takes 842. A slot outside 1..7 gets no
  // light.
  if (slot >= 1 && slot <= 7) rt().create<ItemLight>(kLightX[slot - 1], 35, "LevelEnt1");
  if (sound != kNoSound && ItemSfx != 0) {
    const auto* held = item.as<ItemParent>();
    const double level = held ? held->ItemLevel : 0;
    // Level 0 plays at pitch 1.4, level 1 at 1.1; an entity that is not an ItemParent counts as
    // level 0.
    rt().audio().play(sound, 2, false, 0.6, 1.4 - 0.3 * level);
  }
}

void FX_PerkFire(Entity& perk, bool queueHasToken) {
  if (queueHasToken) rt().createAtDepth<ItemFireFX>(perk.x, perk.y, perk.depth() - 1);
  if (ItemSfx != 0) rt().audio().play(item_snd::fire(), 2, false, 1, 0.7);
}

void ItemEffectUpFX(double x, double y, const Entity& owner, bool jit) {
  if (jit) x += jitter(4), y += jitter(4);
  rt().createAtDepth<ItemEffectUp>(x, y, owner.depth() - 1);
}

}  // namespace glorp
