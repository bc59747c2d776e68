/*
 * Carries a perk choice from the click on the closed chest to the launch of the taken perk. The
 * click rolls both perks at once, but they show only when the opening timer ends and the chest
 * replaces itself with up to two PerkPrev entities. Each of those drifts aside and watches the
 * press that GiftMGMT keeps in lastTouchedPerk and timeTouchedPerk. A completed hold launches the
 * flight, removes the other choice and the skip button, and asks for an autosave. The rarity
 * border is a separate entity that its choice moves and destroys.
 */
#include "perks/loot_chest.h"

#include <algorithm>
#include <vector>

#include "board/board_art.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "fx/particles_fx.h"
#include "perks/gift_art.h"
#include "perks/gift_screen.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr double kHoldMs = 500;
constexpr int kOpenFrames = 40;

// One roll serves both odds, and the ultra-rare test comes last so that it wins. With odds of 50
// and 2, a roll of 30 gives tier 1, a roll of 2 gives tier 2 and a roll of 400 gives tier 0.
int rollTier(Rng& r, double rareOdds, double ultraRareOdds) {
  const auto n = static_cast<double>(r.irandomRange(0, 1000));
  int tier = 0;
  if (n <= rareOdds) tier = 1;
  if (n <= ultraRareOdds) tier = 2;
  return tier;
}

// A pooled perk of the tier other than `unlike`, or of the common tier when the tier has
// none to offer; -1 when neither has.
int drawPerk(Rng& r, const PerkMGMT& pm, int tier, int unlike) {
  for (int t : {tier, 0}) {
    std::vector<int> list;
    for (std::size_t i = 1; i < pm.PerkID.size() && i < pm.InPerkItemPool.size(); ++i)
      if (pm.InPerkItemPool[i] == 1 && pm.PerkTier[i] == t && static_cast<int>(i) != unlike)
        list.push_back(static_cast<int>(i));
    if (!list.empty()) return r.choose(list);
  }
  return -1;
}

double tierOf(double perk) {
  const PerkMGMT* pm = perkMgmt();
  return pm && pm->validId(perk) ? pm->PerkTier[static_cast<std::size_t>(perk)] : 0;
}

}  // namespace

std::pair<int, int> RollChestPerks(const PerkMGMT& pm, double rareOdds, double ultraRareOdds) {
  Rng& r = rt().rng();
  // Both tiers are rolled even when CH3 then sets them to common, so the challenge doesn't change
  // how many numbers the tier rolls take from rng().
  int first = rollTier(r, rareOdds, ultraRareOdds), second = rollTier(r, rareOdds, ultraRareOdds);
  if (modifierInForce(RunModifier::CH3)) first = second = 0;
  const int a = drawPerk(r, pm, first, -1);
  // Passing the first perk as the one to avoid keeps the pair distinct; a first draw of -1
  // excludes nothing, since ids start at 1.
  const int b = drawPerk(r, pm, second, a);
  return {a, b};
}

// ---- the chest ----

void Chest::onCreate() {
  sprite = gift_art::chestClosed();
  imageSpeed = 0;
  alpha = 0;
}

void Chest::onStep() {
  // An opening chest only climbs, one pixel a step while the timer runs, and plays its lid once.
  // The return keeps a second click from rolling again, even if both draws came back as -1.
  if (ChestState == 1) {
    if (timerRunning(kOpening)) y -= 1;
    const double last = gift_art::kChestOpenFrames - 1;
    if (imageIndex >= last) {
      imageIndex = last;
      imageSpeed = 0;
    }
    return;
  }
  if (CursTar != id() || B_PressRelease == 0 || ChosenPerk1 != -1 || alpha < 1) return;
  sprite = gift_art::chestOpen();
  imageIndex = 0;
  imageSpeed = 1;
  setTimer(kOpening, kOpenFrames);
  rt().audio().play(gift_art::loot(), 3, false, 0.8);
  Part_BigFireworksCol(*this, PartAmt(40), rgb(255, 0, 255));
  UpdateSeed();
  if (const PerkMGMT* pm = perkMgmt()) {
    const LvlMGMT* l = lvl();
    const auto [a, b] = RollChestPerks(*pm, l ? l->PerkRareOdds : 50, l ? l->PerkUltraRareOdds : 2);
    ChosenPerk1 = a;
    ChosenPerk2 = b;
  }
  ChestState = 1;
  seams::ZaruEmote("HeadSwivel", 2, false);
}

void Chest::onTimer(int n) {
  if (n != kOpening) return;
  rt().audio().play(board_snd::giftFireworks(), 3, false, 1, 1.3);
  imageSpeed = 0;
  // A failed draw of -1 makes no choice entity. PerkToPrev is filled in after creation, so
  // PerkPrev::onCreate can't read it yet and leaves the reveal to a timer.
  auto offer = [&](const ClassInfo& c, double perk) {
    if (perk < 1) return;
    auto* p = static_cast<PerkPrev*>(rt().createAtDepth(c, x, y, depth() - 1));
    p->PerkToPrev = perk;
  };
  offer(PerkPrev1::classInfo(), ChosenPerk1);
  offer(PerkPrev2::classInfo(), ChosenPerk2);
  Part_BigFireworksCol(*this, PartAmt(30), rgb(0, 255, 0));
  Part_BigFireworksCol(*this, PartAmt(20), rgb(0, 255, 255));
  destroy();
}

void Chest::onDestroy() {
  // This runs however the chest is destroyed, not only after opening; the check keeps it to one
  // skip button.
  if (rt().exists<SkipLootBtn>()) return;
  auto* b = rt().createAtDepth<SkipLootBtn>(x, y + 300, depth());
  b->PerkFromBoss = BossGiftRound();
}

void Chest::reflect(FieldVisitor& v) {
  v.field("ChestState", ChestState);
  v.field("ChosenPerk1", ChosenPerk1);
  v.field("ChosenPerk2", ChosenPerk2);
}

// ---- the choices ----

void PerkPrev::onCreate() {
  alpha = 0;
  scale = 0;
  xscale = yscale = 0;
  setTimer(kReveal, 1);
  // This timer does two jobs: onStep moves the choice while it runs, and its end sets ReadyToPrev.
  // Twenty frames carry the choice about 120 pixels sideways and 40 up.
  setTimer(kDrift, 20);
  setTimer(kSparkle, 2);
}

void PerkPrev::onTimer(int n) {
  const double tier = tierOf(PerkToPrev);
  if (n == kReveal) {
    if (const PerkMGMT* pm = perkMgmt(); pm && pm->validId(PerkToPrev))
      sprite = PerkIcon(pm->PerkObj[static_cast<std::size_t>(PerkToPrev)]);
    imageIndex = 0;
    imageSpeed = 1;
    if (tier >= 1) {
      // The class name is qualified because the member RareBord hides it here. The border starts
      // from the choice's current alpha and scale, and onStep copies them again every step.
      auto* b = rt().createAtDepth<glorp::RareBord>(x, y, depth() - 1);
      b->sprite = tier == 2 ? gift_art::ultraRareBorder() : gift_art::rareBorder();
      b->alpha = alpha;
      b->xscale = b->yscale = scale;
      RareBord = b->id();
    }
    if (tier == 2) {
      Part_StreamerCol(x, y, PartAmt(15), PartAmt(3), rgb(0, 255, 255), 15, 50);
      if (!rt().audio().isPlaying(gift_art::ultraRare()))
        rt().audio().play(gift_art::ultraRare(), 3, false, 0.8);
    }
  } else if (n == kDrift) {
    ReadyToPrev = true;
  } else if (n == kSparkle && tier >= 1) {
    // Only a rare choice gets here and sets the timer again; a common one's sparkle timer fires
    // once and ends.
    Rng& r = rt().cosmeticRng();
    const double dx = r.randomRange(0, 10) * r.sign(), dy = r.randomRange(0, 10) * r.sign();
    Part_RarePerk(x + dx, y + dy, 3);
    setTimer(kSparkle, static_cast<int>(r.irandomRange(6, 15)));
  }
}

void PerkPrev::onStep() {
  if (alpha <= 0.9) {
    alpha += 0.1;
    scale += 0.1;
  }
  if (timerRunning(kDrift)) {
    x += 6 * drift();
    y -= 2;
  }
  GiftMGMT* gift = giftMgmt();
  const bool pressedHere = gift && gift->timeTouchedPerk != 0 && gift->lastTouchedPerk == id();
  // Progress of the hold from 0 to 1: 250 ms after the press it is 0.5, which makes the scale
  // below 1.25. Without a press on this choice an enlarged scale drops back to 1.
  const double held =
      pressedHere ? std::clamp((rt().clock().msSinceStart() - gift->timeTouchedPerk) / kHoldMs, 0.0, 1.0) : 0;
  if (pressedHere)
    scale = 1 + held / 2;
  else if (scale > 1)
    scale = 1;
  xscale = yscale = scale;
  if (Entity* b = rt().find(RareBord)) {
    b->x = x;
    b->y = y;
    b->alpha = alpha;
    b->xscale = b->yscale = scale;
  }
  if (!pressedHere || held < 1 || CursTar != id()) return;
  // Only a press still down has a release to come: one let go already (away from both
  // choices, or under the pause menu) would leave the flag to eat the next shot's release.
  if (B_PressDown == 1) consume_B_PressRelease = true;
  // A hold completed during the drift isn't lost: while the press lasts with the cursor still
  // here, the perk is taken on the first step that finds ReadyToPrev true.
  if (!ReadyToPrev) return;
  if (modifierInForce(RunModifier::CH8)) {
    // The refusal ends the hold: a hold left complete would quack every frame and eat the
    // release of whatever the player presses next.
    gift->timeTouchedPerk = 0;
    static const double kPitches[] = {0.9, 1, 1.1};
    rt().audio().play(quackSound(), 2, false, 0.8, kPitches[rt().cosmeticRng().irandomRange(0, 2)]);
    return;
  }
  const bool boss = BossGiftRound();
  if (PerkSelMove* f = LaunchPerkFlight(static_cast<int>(PerkToPrev), x, y, depth() - 1)) {
    f->PerkFromBoss = boss;
    f->FromGift = true;
  }
  if (!boss) {
    gift->GiftFadeMode = 1;
    WakeGiftBoard();
  }
  for (Entity* e : rt().all(PerkPrev::classInfo()))
    if (e != this && e->alive()) static_cast<PerkPrev*>(e)->vanish();
  for (Entity* e : rt().all(SkipLootBtn::classInfo()))
    if (e->alive()) e->destroy();
  if (LvlMGMT* l = lvl()) l->ClearedScreen = true;
  seams::Save_AutoSave(true);
  destroy();
}

void PerkPrev::onDraw() {
  if (sprite == kNoSprite) return;
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, imageIndex, x - 40, y + 25, scale, scale, 0, 0x000000, 0.35 * alpha);
  g.spriteExt(sprite, imageIndex, x, y, scale, scale, 0, kWhite, alpha);
  if (DrawMyBord) {
    // The request lasts for one draw, so DrawMyBord has to be set again for each frame that should
    // show the outline. Two rectangles one pixel apart thicken the line.
    const Box b = rt().bbox(*this);
    g.setColour(rgb(255, 204, 0));
    g.setAlpha(alpha);
    for (double d : {15.0, 16.0}) g.rect(b.left - d, b.top - d, b.right + d, b.bottom + d, true);
    DrawMyBord = false;
  }
  if (modifierInForce(RunModifier::CH8))
    g.spriteExt(gift_art::errorMark(), JitterFrame, x, y, scale, scale, 0, kWhite, alpha);
  g.setColour(kWhite);
  g.setAlpha(1);
}

void PerkPrev::vanish() {
  Part_SmokeExplosion(*this, PartAmt(30));
  destroy();
}

void PerkPrev::onDestroy() {
  if (Entity* b = rt().find(RareBord)) b->destroy();
}

void PerkPrev::reflect(FieldVisitor& v) {
  v.field("PerkToPrev", PerkToPrev);
  v.field("ReadyToPrev", ReadyToPrev);
  v.field("DrawMyBord", DrawMyBord);
  v.field("scale", scale);
}

GLORP_REGISTER(Chest)
GLORP_REGISTER_ABSTRACT(PerkPrev)
GLORP_REGISTER(PerkPrev1)
GLORP_REGISTER(PerkPrev2)

}  // namespace glorp
