/*
 * Runs the manager entity each challenge or trial level puts in play: it shows the challenge's
 * icon and, as it is made, edits the item and perk pools, odds and limits to suit. The base class
 * reads its icon number out of its own class name and drives one shared tooltip, which fades
 * itself in and out and goes away when spent. Subclasses call the base onCreate or onStep first
 * and then add their own edits, skipping any manager object that does not exist.
 */
#include "modes/challenges.h"

#include <algorithm>
#include <cstdlib>
#include <string_view>

#include "board/jumble.h"
#include "core/desc_keys.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "items/item_descriptions.h"
#include "items/tooltip.h"
#include "modes/challenge_art.h"
#include "modes/pool_edits.h"
#include "modes/trials_run.h"
#include "perks/perk_mgmt.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ChManagerPar)
GLORP_REGISTER(CH0Manager)
GLORP_REGISTER(CH1Manager)
GLORP_REGISTER(CH2Manager)
GLORP_REGISTER(CH3Manager)
GLORP_REGISTER(CH5Manager)
GLORP_REGISTER(CH8Manager)
GLORP_REGISTER(CH9Manager)
GLORP_REGISTER(CH10_1Manager)
GLORP_REGISTER(CH10_2Manager)
GLORP_REGISTER(CH10_3Manager)
GLORP_REGISTER(CH10_4Manager)
GLORP_REGISTER(CH10_5Manager)
GLORP_REGISTER(ChallengeDesc)

namespace {

using perk_kind::kPenny, perk_kind::kMysteryBox;

constexpr double kTooltipFade = 0.1, kTooltipWidth = 528;
constexpr int kTooltipNameColour = rgb(179, 0, 0);

// Anything that is not a JSON string becomes an empty text, so a missing name or description does
// not throw.
std::string textOf(const Json& j) { return j.is_string() ? j.get<std::string>() : std::string(); }

}  // namespace

// ---- the icon and its tooltip ----

int ChManagerPar::iconFrame() const {
  // "CH<n>Manager" is challenge n; "CH10_<k>Manager" is trial level k.
  const std::string_view name = cls().name;
  // The length test comes first so that there is at least one character after "CH" to parse.
  if (name.size() < 3 || name.substr(0, 2) != "CH") return -1;
  char* end = nullptr;
  const long n = std::strtol(name.data() + 2, &end, 10);
  // The letter after the number matters: "CH7Manager" gives 7, while "CH10Manager" matches neither
  // form and gives -1.
  if (n >= 0 && n <= 9 && *end == 'M') return static_cast<int>(n);
  if (n == 10 && *end == '_') {
    const long k = std::strtol(end + 1, nullptr, 10);
    // Trial icons follow the ten challenges: "CH10_3Manager" gives 9 + 3 = 12.
    if (k >= 1 && k <= 5) return static_cast<int>(9 + k);
  }
  return -1;
}

void ChManagerPar::onCreate() {
  sprite = iconFrame() >= 0 ? ch_spr::icons() : kNoSprite;
  imageSpeed = 0;
  // Without an icon the sprite is kNoSprite, and the index is held at 0 instead of -1.
  imageIndex = std::max(0, iconFrame());
}

void ChManagerPar::onStep() {
  // Only the ten challenges describe themselves; the trial levels' icons stay mute.
  const int frame = iconFrame();
  if (frame < 0 || frame > 9) return;
  ChallengeDesc* tip = rt().first<ChallengeDesc>();
  if (CursTar == id()) {
    // The tooltip is made only when none exists, so a fading one is picked up again. One depth
    // less than the icon's own.
    if (!tip) tip = rt().createAtDepth<ChallengeDesc>(x, y, depth() - 1);
    const LvlMGMT* l = lvl();
    const CursorRecord* cur = rt().first<CursorRecord>();
    tip->ChTarDesc = id();
    tip->DrawChName = l ? textOf(l->ChallengeName) : std::string();
    tip->DrawChDesc = l ? textOf(l->ChDesc) : std::string();
    tip->DrawDescX = cur ? cur->x : x;
    tip->DrawDescY = cur ? cur->y : y;
  } else if (tip) {
    // The tooltip is not destroyed here: losing its target makes it fade, and it removes itself at
    // zero.
    tip->ChTarDesc = kNone;
  }
}

void ChManagerPar::onDraw() {
  if (sprite == kNoSprite) return;
  // A trial level's icon sits behind the trials panel, and moves with it on a wide screen.
  const double dx = iconFrame() >= 10 ? trialsWideShift() : 0;
  // The shift is added while drawing; the entity's own x stays unchanged.
  rt().gfx().spriteExt(sprite, imageIndex, x + dx, y, 1, 1, 0, kWhite, alpha);
}

void ChallengeDesc::onStep() {
  // A tenth per step, so a full fade takes about ten steps; the clamp keeps the value within 0..1.
  ChDescAlp = std::clamp(ChDescAlp + (ChTarDesc != kNone ? kTooltipFade : -kTooltipFade), 0.0, 1.0);
  if (ChDescAlp <= 0) destroy();
}

void ChallengeDesc::onDrawGui() {
  const LvlMGMT* l = lvl();
  // A position of -1 on either axis means none has been set yet, so nothing is drawn.
  if ((l && l->PauseMenu) || DrawDescX == -1 || DrawDescY == -1) return;
  TooltipStyle style;
  style.bodyColour = kBlack;
  DrawTooltip(DrawChName, kTooltipNameColour, DrawChDesc, DrawDescX, DrawDescY, kTooltipWidth,
              ch_spr::tooltipBacker(), ChDescAlp, style);
}

void ChallengeDesc::reflect(FieldVisitor& v) {
  v.field("ChTarDesc", ChTarDesc);
  v.field("DrawChName", DrawChName);
  v.field("DrawChDesc", DrawChDesc);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
  v.field("ChDescAlp", ChDescAlp);
}

// ---- what each challenge edits as it is made ----

void CH0Manager::onCreate() {
  ChManagerPar::onCreate();
  takeOutOfPools({129});
}

void CH1Manager::onCreate() {
  ChManagerPar::onCreate();
  FreeJumble = 0;
  takeOutOfPools({50, 136, 146});
}

void CH1Manager::onStep() {
  ChManagerPar::onStep();
  // Once spent, the jumble never comes back: the buttons later settlements make are
  // switched off before they show.
  if (FreeJumble == 0) return;
  for (Entity* b : rt().all(JumbleBtn::classInfo()))
    if (b->alive()) b->deactivate();
}

void CH1Manager::reflect(FieldVisitor& v) { v.field("FreeJumble", FreeJumble); }

void CH2Manager::onCreate() {
  ChManagerPar::onCreate();
  if (LvlMGMT* l = lvl()) l->MaxMoney = 10;
  UpdateDesc(DescKeyMaxMoney, false);
  // Prices above the money cap come down to it, or those items could never be bought: 14 becomes
  // 10, 6 stays 6.
  if (ItemMGMTRecord* im = itemCatalogue())
    for (double& price : im->ItemPrice) price = std::min(price, 10.0);
  if (PerkMGMT* pm = perkMgmt()) pm->leavePool(kPenny);
}

void CH3Manager::onCreate() {
  ChManagerPar::onCreate();
  setItemOdds(1000, 0, 0);
  // Besides the odds, the items of tiers 1 and 2 leave the pool itself. The loop stops at the
  // shorter of the two lists, so neither is read past its end.
  if (ItemMGMTRecord* im = itemCatalogue())
    for (std::size_t k = 0; k < im->ItemTier.size() && k < im->InItemPool.size(); ++k)
      if (im->ItemTier[k] == 1 || im->ItemTier[k] == 2) im->InItemPool[k] = 0;
  takeOutOfPools({46, 137, 138, 148});
  if (LvlMGMT* l = lvl()) {
    l->PerkComnOdds = 1000;
    l->PerkRareOdds = 0;
    l->PerkUltraRareOdds = 0;
  }
  // Perks get the same double treatment: odds first, then tiers 1 and 2 out of the pool.
  if (PerkMGMT* pm = perkMgmt()) {
    pm->leavePoolOfTier(1);
    pm->leavePoolOfTier(2);
  }
}

void CH5Manager::onCreate() {
  ChManagerPar::onCreate();
  UpOneLife = false;
  takeOutOfPools({136});
  putInPool({147}, 3);
}

void CH5Manager::reflect(FieldVisitor& v) { v.field("UpOneLife", UpOneLife); }

void CH8Manager::onCreate() {
  ChManagerPar::onCreate();
  takeOutOfPools({19, 45, 18, 54, 67, 149, 151});
}

void CH9Manager::onCreate() {
  ChManagerPar::onCreate();
  takeOutOfPools({43});
}

void CH10_2Manager::onCreate() {
  ChManagerPar::onCreate();
  if (PerkMGMT* pm = perkMgmt()) pm->leavePool(kMysteryBox);
}

}  // namespace glorp
