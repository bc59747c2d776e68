/*
 * Runs the perk gift from the freezing of the board to its waking. GivePerk freezes the board,
 * raises the owned perks and creates the manager, which brings in the title, the pointer and, a
 * frame later, the chest. The manager's GiftFader drives their opacity, and its step finds the
 * choice under the cursor and fills in the tooltip. A skip passes through SkipLootBtn to
 * EndGiftScreen, which removes the manager at once for an ordinary gift and through a timed helper
 * for a boss gift. Destroying the manager clears the rest of the screen and puts the owned perks
 * back.
 */
#include "perks/gift_screen.h"

#include <algorithm>
#include <cmath>

#include "board/coins.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/host_place.h"
#include "core/item_mgmt.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "fx/flash_fx.h"
#include "items/item_mgmt.h"
#include "perks/gift_art.h"
#include "perks/loot_chest.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "perks/perks.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/venue_open.h"

namespace glorp {

namespace {

constexpr double kBackX = 946, kBackY = 675, kBackXScale = 3, kBackYScale = 3.56;
constexpr double kOwnedPerkDepth = 250;
constexpr int kSkipCoins = 4;
// One coin is made per entry. The array is sized by kSkipCoins, so raising the count without
// adding speeds would leave the extra coins with speed 0.
constexpr double kCoinSpeeds[kSkipCoins] = {40, 35, 30, 25};

void ownedPerksTo(bool screenOpen) {
  // Inactive perks are included, because this also runs right after the board has been frozen.
  // Opening sets a bare depth; closing returns the perks to their layer.
  for (Entity* e : rt().allIncludingInactive(ParPerk::classInfo())) {
    if (!e->alive()) continue;
    if (screenOpen)
      e->setDepth(kOwnedPerkDepth);
    else
      e->setLayer("LevelEnt2");
  }
}

template <class T>
void removeAll() {
  for (Entity* e : rt().all(T::classInfo()))
    if (e->alive()) e->destroy();
}

}  // namespace

bool GiftScreenOpen() { return rt().exists<GiftMGMT>(); }

GiftMGMT* giftMgmt() { return rt().first<GiftMGMT>(); }

// True for rounds 1, 21, 41 and so on, the first of each twenty: round 21 gives 20 mod 20 = 0.
bool BossGiftRound() { return std::fmod(CurrentRnd - 1, 20) == 0; }

void FreezeGiftBoard() { freezeBoardForVenue(); }
void WakeGiftBoard() { thawBoardAfterVenue(); }

void GivePerk(double perk1, double perk2) {
  for (Entity* e : rt().all(BoardClearTxt::classInfo()))
    if (e->alive()) e->visible = false;
  FreezeGiftBoard();
  ownedPerksTo(true);
  // A second call while a gift is open repeats the hiding, freezing and raising above but keeps
  // the first manager, and its perk arguments are dropped.
  if (rt().exists<GiftMGMT>()) return;
  auto* g = rt().create<GiftMGMT>(0, 0, "Prompts");
  // -1 leaves the manager's own default. The values are set after creation, so the manager's
  // onCreate cannot see them; the chest, made a frame later, comes after they are in place.
  if (perk1 != -1) g->PreChosenPerk1 = perk1;
  if (perk2 != -1) g->PreChosenPerk2 = perk2;
}

void EndGiftScreen(bool bossGift) {
  GiftMGMT* g = giftMgmt();
  if (!bossGift) {
    // An ordinary gift ends without a fade here, so the caller must have faded the screen and
    // woken the board beforehand, as SkipLootBtn does.
    if (g) g->destroy();
    return;
  }
  if (Zone != 5) {
    // Round 21 gives floor(20 / 20) + 1 = zone 2. Round 81 gives zone 5, for which the clamp picks
    // background 4.
    Zone = std::floor((CurrentRnd - 1) / 20) + 1;
    seams::PickBackground(static_cast<int>(std::clamp(Zone, 1.0, 4.0)), true);
    seams::OpenZoneDoorBetweenZones();
    // The board stays frozen for 24 more frames while the background and the door change; the
    // helper then fades the screen and wakes the board.
    rt().createAtDepth<GiftSeqEndHelper>(0, 0, 100)->setTimer(GiftSeqEndHelper::kWake, 24);
    return;
  }
  // In zone 5 there is no zone to change, so the fade and the waking start at once and the helper
  // only waits to remove the manager.
  if (g) g->GiftFadeMode = 1;
  WakeGiftBoard();
  rt().create<AltGiftSeqEndHelper>(0, 0, "GAME");
}

// ---- the manager ----

void GiftMGMT::onCreate() {
  GiftFader = 0;
  GiftFadeMode = 0;
  rt().createAtDepth<LootText>(948, 360, depth() - 1);
  rt().createAtDepth<LootPointer>(948, 460, depth() - 1);
  seams::ZaruEmote("IdleHappy", 6, false);
  // Remembers whether the warning was up, so that onDestroy can bring it back.
  PostDestroyLS = seams::TakeDownLastShotWarning();
  setTimer(kChest, 1);
}

void GiftMGMT::onTimer(int n) {
  if (n == kChest) rt().createAtDepth<Chest>(947, 630, depth() - 1);
}

void GiftMGMT::onStep() {
  // Ten steps from nothing to full and ten back. The helpers and the skip button wait 10 frames to
  // match, so a new rate here needs new timers there.
  GiftFader = std::clamp(GiftFader + (GiftFadeMode == 0 ? 0.1 : -0.1), 0.0, 1.0);
  if (Chest* c = rt().first<Chest>()) c->alpha = GiftFader;
  GiftBGSubImg += 0.5;
  if (GiftBGSubImg >= gift_art::kBackdropFrames + 1) GiftBGSubImg = 0;

  // The tooltip is rebuilt in each step, so it disappears as soon as no choice is hovered.
  DrawPerkPrev = 0;
  DrawPerkName.clear();
  DrawDesc.clear();
  // This loss of 0.1 comes before the gain of 0.2 below, so a hovered choice nets 0.1 a step: 0.2,
  // 0.3 and up to 1.
  DescAlp = std::max(0.0, DescAlp - 0.1);

  const CursorRecord* cur = rt().first<CursorRecord>();
  const double px = cur ? cur->x : rt().input().mouseX(), py = cur ? cur->y : rt().input().mouseY();
  PerkPrev* hovered = nullptr;
  // Both choices are tested, and if they overlap under the cursor the second one wins the tooltip.
  for (const ClassInfo* c : {&PerkPrev1::classInfo(), &PerkPrev2::classInfo()}) {
    auto* choice = static_cast<PerkPrev*>(rt().first(*c));
    if (!choice || !rt().containsPoint(*choice, px, py)) continue;
    hovered = choice;
    // The time and id of a press are recorded even before the choice is ready to preview; a
    // release over a choice sets the time back to 0.
    if (B_Press != 0) {
      traceLine("Starting pressing down");
      timeTouchedPerk = rt().clock().msSinceStart();
      lastTouchedPerk = choice->id();
    }
    if (B_PressRelease != 0) timeTouchedPerk = 0;
  }
  if (hovered && hovered->ReadyToPrev) {
    hovered->DrawMyBord = true;
    DrawPerkPrev = 1;
    DescAlp = std::min(1.0, DescAlp + 0.2);
    // The id indexes four parallel tables, so it is checked first. With an invalid id the name and
    // description stay empty.
    if (const PerkMGMT* pm = perkMgmt(); pm && pm->validId(hovered->PerkToPrev)) {
      const auto i = static_cast<std::size_t>(hovered->PerkToPrev);
      DrawPerkName = pm->PerkID[i];
      DrawDesc = pm->PerkDesc[i];
      DrawTier = pm->PerkTier[i];
      DrawAltDescVal = pm->AltPerkDescVal[i];
    }
    DrawDescX = px;
    DrawDescY = py;
  }
}

void GiftMGMT::onDraw() {
  Gfx& g = rt().gfx();
  const double a = GiftFader;
  g.spriteExt(gift_art::backdrop(), GiftBGSubImg, kBackX, kBackY, kBackXScale, kBackYScale, 0, kWhite, a);
  g.spriteExt(gift_art::backdropOutline(), 0, kBackX, kBackY, kBackXScale, kBackYScale, 0, kWhite, a);
  g.setAlpha(a);
  g.setHAlign(HAlign::Center);
  const Chest* chest = rt().first<Chest>();
  if (chest && chest->ChestState == 0) {
    g.setFont(LocalEqualFont(3));
    g.setVAlign(VAlign::Middle);
    // The hues run at half strength toward white, so the deep blues still read on the
    // purple backdrop.
    const int hue = RainbowFade(6);
    // Averages each channel with 255, so it lies between 127 and 255. The lowest byte of the hue
    // is red, hence the shifts 0, 8 and 16.
    auto half = [&](int shift) { return ((hue >> shift & 255) + 255) / 2; };
    OutlineText(chest->x, chest->y + 210, 0, rgb(half(0), half(8), half(16)), Text("lootdirections"));
  } else if (rt().exists<PerkPrev>()) {
    g.setFont(LocalEqualFont(3));
    g.setVAlign(VAlign::Bottom);
    const double sep = g.textHeight("A");
    OutlineText_Ext(954, 678, 0, kWhite, Text("tapAndHoldToTakePerk"), sep, 600);
    OutlineText_Ext(954, 828, 0, rgb(255, 255, 0), Text("perkwarning"), sep, 600);
  }
  // The alignment, colour and opacity belong to the shared drawing state, so they are put back for
  // whatever draws next.
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setColour(kWhite);
  g.setAlpha(1);
}

void GiftMGMT::onDrawGui() {
  if (DrawPerkPrev == 1)
    DrawPerkTooltip(DrawPerkName, DrawDesc, DrawTier, DrawAltDescVal, DrawDescX, DrawDescY - 50, DescAlp);
}

void GiftMGMT::onDestroy() {
  removeAll<LootText>();
  removeAll<LootPointer>();
  removeAll<PerkPrev>();
  ownedPerksTo(false);
  // Shown again only while the next launch is still the last.
  if (PostDestroyLS) seams::ShowLastShotWarning(420);
}

void GiftMGMT::reflect(FieldVisitor& v) {
  v.field("GiftFader", GiftFader);
  v.field("GiftFadeMode", GiftFadeMode);
  v.field("GiftBGSubImg", GiftBGSubImg);
  v.field("PreChosenPerk1", PreChosenPerk1);
  v.field("PreChosenPerk2", PreChosenPerk2);
  v.field("PostDestroyLS", PostDestroyLS);
  double last = static_cast<double>(lastTouchedPerk);
  v.field("lastTouchedPerk", last);
  v.field("timeTouchedPerk", timeTouchedPerk);
  v.field("DrawPerkPrev", DrawPerkPrev);
  v.field("DescAlp", DescAlp);
  v.field("DrawPerkName", DrawPerkName);
  v.field("DrawDesc", DrawDesc);
  v.field("DrawTier", DrawTier);
  v.field("DrawAltDescVal", DrawAltDescVal);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
}

// ---- title and pointer ----

void LootText::onCreate() {
  sprite = gift_art::lootTitle();
  alpha = 0;
}

void LootText::onStep() {
  if (const GiftMGMT* g = giftMgmt()) alpha = g->GiftFader;
}

void LootPointer::onCreate() {
  sprite = gift_art::pointer();
  alpha = 0;
  // The chest appears a frame after the manager. Without this wait the pointer would find no chest
  // in its first step and destroy itself.
  setTimer(kWait, 2);
}

void LootPointer::onStep() {
  Bob += 1;
  if (timerRunning(kWait)) return;
  const Chest* chest = rt().first<Chest>();
  if (!chest) {
    destroy();
    return;
  }
  if (chest->ChestState == 0) {
    if (const GiftMGMT* g = giftMgmt()) alpha = g->GiftFader;
  } else {
    alpha = std::max(0.0, alpha - 0.1);
    if (alpha <= 0) destroy();
  }
}

void LootPointer::onDraw() {
  // Nods toward the chest below it.
  rt().gfx().spriteExt(sprite, 0, x, y + 10 * std::sin(Bob / 8), 1, 1, 0, kWhite, alpha);
}

// ---- the skip button ----

void SkipLootBtn::onCreate() {
  sprite = gift_art::skipButton();
  imageSpeed = 0;
  alpha = 0;
}

void SkipLootBtn::onStep() {
  // While the button is leaving, this return keeps a second click from starting the skip again.
  if (timerRunning(kLeave)) {
    imageIndex = 1;
    alpha = std::max(0.0, alpha - 0.1);
    return;
  }
  if (!rt().exists<GiftMGMT>()) {
    destroy();
    return;
  }
  alpha = std::min(1.0, alpha + 0.1);
  if (alpha >= 1) imageIndex = CursTar == id() ? 1 : 0;
  if (CursTar != id() || B_PressRelease == 0 || alpha < 1) return;
  auto* left = static_cast<PerkPrev*>(rt().first(PerkPrev1::classInfo()));
  auto* right = static_cast<PerkPrev*>(rt().first(PerkPrev2::classInfo()));
  // A skip counts only when both choices are present and ready, so it cannot cut into their
  // arrival.
  if (!left || !right || !left->ReadyToPrev || !right->ReadyToPrev) return;
  rt().audio().play(uiPressSound(), 2, false, 1, 0.8);
  // An ordinary gift fades during the 10 frames before the timer fires. For a boss gift the fade
  // is left to EndGiftScreen, which may have to change the zone first.
  if (!PerkFromBoss) {
    if (GiftMGMT* g = giftMgmt()) g->GiftFadeMode = 1;
    WakeGiftBoard();
  }
  right->vanish();
  left->vanish();
  setTimer(kLeave, 10);
}

void SkipLootBtn::onTimer(int n) {
  if (n != kLeave) return;
  // Under this modifier there are no coins and none of their eight draws from the run's generator.
  if (!modifierInForce(RunModifier::SV9)) {
    const ItemMGMT* im = rt().first<ItemMGMT>();
    const double coinDepth = im ? im->depth() - 1 : depth();
    for (double speed : kCoinSpeeds) {
      const double dx = rt().rng().randomRange(-64, 64), dy = rt().rng().randomRange(-64, 64);
      auto* c = rt().createAtDepth<GhostCoin>(x + dx, y + dy, coinDepth);
      c->GCSpd = speed;
      c->PlaySound = 1;
    }
  }
  const bool boss = PerkFromBoss;
  EndGiftScreen(boss);
  // Set before the autosave, so that the save is made with the screen already marked as cleared.
  if (LvlMGMT* l = lvl()) l->ClearedScreen = true;
  seams::Save_AutoSave(true);
  destroy();
}

void SkipLootBtn::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, kWhite, alpha);
  g.setAlpha(alpha);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setFont(LocalEqualFont(3));
  const bool coins = !modifierInForce(RunModifier::SV9);
  // The label moves up by 12 instead of 4 to make room for the coin line, drawn 20 below the
  // centre.
  OutlineText(x, y - (coins ? 12 : 4), 0, kWhite, Text("btn_skiploot_part1"), 250);
  if (coins) {
    g.setFont(LocalEqualFont(13));
    g.richText(x, y + 50 - 30, Text("btn_skiploot_part2", kSkipCoins), 260);
  }
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setColour(kWhite);
  g.setAlpha(1);
}

void SkipLootBtn::reflect(FieldVisitor& v) { v.field("PerkFromBoss", PerkFromBoss); }

// ---- the ends of a boss gift ----

void GiftSeqEndHelper::onTimer(int n) {
  if (n == kWake) {
    if (GiftMGMT* g = giftMgmt()) g->GiftFadeMode = 1;
    WakeGiftBoard();
    // The 10 frames let the fade finish before the manager is destroyed. It is looked up again
    // each time, as it may have gone in between.
    setTimer(kGone, 10);
  } else if (n == kGone) {
    if (GiftMGMT* g = giftMgmt()) g->destroy();
    destroy();
  }
}

// The fade has already begun when this helper is created, so it starts its own timer and needs no
// waking step.
void AltGiftSeqEndHelper::onCreate() { setTimer(kGone, 10); }

void AltGiftSeqEndHelper::onTimer(int n) {
  if (n != kGone) return;
  if (GiftMGMT* g = giftMgmt()) g->destroy();
  destroy();
}

GLORP_REGISTER(GiftMGMT)
GLORP_REGISTER(LootText)
GLORP_REGISTER(LootPointer)
GLORP_REGISTER(SkipLootBtn)
GLORP_REGISTER(GiftSeqEndHelper)
GLORP_REGISTER(AltGiftSeqEndHelper)

}  // namespace glorp
