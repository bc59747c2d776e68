/*
 * Plays out a won capsule, from its arrival on the screen to the reward being taken or skipped.
 * OpenCapsulePrize puts up the capsule, a backdrop and the info box; a click opens the capsule,
 * which then destroys itself, rolls the reward and leaves a preview in its place. Keys, perks and
 * coins are taken with a click, items are dragged to a slot or onto an owned copy, and the skip
 * button has to be held. Each ending has one entity call CloseOutPrizeStep step by step until
 * everything has faded. The info box also holds the tooltip, which the preview fills and the box
 * draws.
 */
#include "shop/capsule_prize.h"

#include <algorithm>
#include <cmath>

#include "core/cursor.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/input_flags.h"
#include "core/item_mgmt.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "fx/particles_fx.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "items/tooltip.h"
#include "items/upgrade_preview.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "platform/world.h"
#include "board/coins.h"
#include "shop/claw_art.h"
#include "shop/claw_machine.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"
#include "shop/offer_drag_art.h"
#include "shop/shop_err.h"
#include "shop/shop_presses.h"
#include "shop/unique_items.h"

namespace glorp {

GLORP_REGISTER(InteractCapsule)
GLORP_REGISTER(CapRewardPrev)
GLORP_REGISTER(SkipRewardBtn)
GLORP_REGISTER(CapInfoBox)
GLORP_REGISTER(CapIOCDnd)
GLORP_REGISTER(CapIOCDndHelper)

namespace {

constexpr int kWhite24 = 0xFFFFFF;
// Colour numbers here keep red in the lowest byte: 65535 is 0x00FFFF, full red and green without
// blue.
constexpr int kYellow24 = 65535;
constexpr double kSkipX = 736, kSkipY = 931;
// The skip button's label keeps to the part of its face the board's left wall leaves in view.
constexpr double kSkipLabelMaxW = 176;
// Counts the items that stand out, not the slots: drop() places nothing new once this many exist.
constexpr int kMostItems = 7;
// Alphas move in steps of 0.1, which do not add up exactly: ten of them give slightly less than 1.
// Tests for fully shown or fully gone therefore allow this much.
constexpr double kEps = 1e-9;

ItemMGMT* items() { return rt().first<ItemMGMT>(); }

// Without a cursor record the pointer counts as far off the screen, where it touches nothing.
double pointerX() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c ? c->x : -100000;
}
double pointerY() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c ? c->y : -100000;
}

using shop_presses::releasedOn;

CapInfoBox* infoBox() { return rt().first<CapInfoBox>(); }
SkipRewardBtn* skipButton() { return rt().first<SkipRewardBtn>(); }
// Also false when there is no skip button, as with a coin prize.
bool skipped() {
  const SkipRewardBtn* s = skipButton();
  return s && s->SkippedReward;
}

double wideOffset() {
  Entity* wide = firstNamed(named::WideAspectRatioManager);
  return wide ? getFieldNamed(*wide, named::WideAspectRatioManager_offset, 0) : 0;
}

// Finds the slot from a position, with half a pixel of tolerance. Slots count from 1, and -1 means
// that no slot is there.
int slotOfPlace(const ItemMGMT& im, double px, double py) {
  for (int s = 1; s <= kItemSlots; ++s)
    if (std::abs(im.ItemX[static_cast<std::size_t>(s)] - px) < 0.5 && std::abs(im.ItemY[static_cast<std::size_t>(s)] - py) < 0.5)
      return s;
  return -1;
}

// Items of the tier that capsules may give, in catalogue order.
std::vector<int> pooledItems(int tier) {
  std::vector<int> out;
  const ItemMGMT* im = items();
  if (!im) return out;
  // The index k is the item's kind number, which the reward later carries as its id. The loop
  // stops at the shorter of the two lists, so both can be read.
  for (std::size_t k = 0; k < im->ItemTier.size() && k < im->InItemPool.size(); ++k)
    if (im->ItemTier[k] == tier && (im->InItemPool[k] == 1 || im->InItemPool[k] == 4)) out.push_back(static_cast<int>(k));
  return out;
}

// Goes from the kind to its class name and from there to that class's default sprite; an unknown
// kind or class gives kNoSprite.
SpriteId itemPicture(double kind) {
  const ItemMGMT* im = items();
  if (!im || !im->validKind(kind)) return kNoSprite;
  const ClassInfo* cls = ClassInfo::byName(im->ItemObj[static_cast<std::size_t>(kind)]);
  return cls ? cls->defaultSprite : kNoSprite;
}

void drawTextAt(double x, double y, const std::string& s, int font, int colour, double alpha, HAlign h, VAlign v,
                double wrap = 100000) {
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(font));
  g.setHAlign(h);
  g.setVAlign(v);
  g.setColour(colour);
  g.setAlpha(alpha);
  g.textExt(x, y, s, g.lineHeight(), wrap);
  // Alignment and alpha go back to their usual values, but font and colour stay as set here, so a
  // caller that draws on has to set those again.
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setAlpha(1);
}

// A panel picture over the box (x, y, w, h) with its corners and rim kept at their own size:
// only the edges and the middle stretch, so a tall or wide box keeps a thin rim.
void drawPanel(SpriteId s, double x, double y, double w, double h, double alpha) {
  Gfx& g = rt().gfx();
  const double sw = g.spriteWidth(s), sh = g.spriteHeight(s);
  // The corner size is limited by the picture and by the box. A 90 x 90 picture on a 560 x 200 box
  // gives 30: the corners keep 30 px and the middle stretches to 500 x 140.
  const double k = std::min({sw / 3, sh / 3, w / 2, h / 2});
  // An empty picture or box has nothing to draw, and the scales below would divide by zero.
  if (k <= 0) return;
  const double part[3][2] = {{0, k}, {k, sw - 2 * k}, {sw - k, k}};
  const double partY[3][2] = {{0, k}, {k, sh - 2 * k}, {sh - k, k}};
  const double at[3] = {x, x + k, x + w - k}, size[3] = {k, w - 2 * k, k};
  const double atY[3] = {y, y + k, y + h - k}, sizeY[3] = {k, h - 2 * k, k};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      // In a box no wider than two corners the middle column has no width left, so it is passed
      // over.
      if (size[c] <= 0 || sizeY[r] <= 0) continue;
      // For the corners the scale is k / k = 1. The middle of the picture keeps at least a third
      // of its size, so the divisor is above zero.
      g.spritePartExt(s, 0, part[c][0], partY[r][0], part[c][1], partY[r][1], at[c], atY[r], size[c] / part[c][1],
                      sizeY[r] / partY[r][1], kWhite24, alpha);
    }
}

}  // namespace

// ---- the roll ----

int mysteryResult(int d, const std::array<double, 4>& odds, bool challenge3, bool challenge8) {
  // Results are 0 common item, 1 common perk, 2 rare item and 3 rare perk. Starting at 3 means
  // that a draw beyond the sum of the odds still has a result.
  int result = 3;
  double edge = 0;
  for (int i = 0; i < 4; ++i) {
    // The odds add up to edges. With 85, 8, 5 and 2 the edges are 85, 93, 98 and 100, so a draw of
    // 90 gives 1, 94 gives 2 and 99 gives 3.
    edge += odds[static_cast<std::size_t>(i)];
    if (d <= edge) {
      result = i;
      break;
    }
  }
  // Challenge 3 makes every result common before challenge 8 turns perks into items.
  if (challenge3 && result == 2) result = 0;
  // With both challenges a 3 becomes 1 here and 0 on the next line, so each result ends as a
  // common item. Challenge 8 alone also turns a rare perk into a common item, not a rare one.
  if (challenge3 && result == 3) result = 1;
  if (challenge8 && (result == 1 || result == 3)) result = 0;
  return result;
}

CapsuleReward rollCapsuleReward(int capsuleKind) {
  UpdateSeed();
  // The rewards use the game's own generator, so the number and order of draws below matter: one
  // more draw would change what a given seed hands out.
  Rng& r = rt().rng();
  CapsuleReward out;
  switch (capsuleKind) {
    case kCapEvilKey:
      out.kind = CapsuleReward::EvilKey;
      out.textKey = "capsule_reward_Cap0";
      return out;
    case kCapCheapKey:
      out.kind = CapsuleReward::CheapKey;
      out.textKey = "capsule_reward_Cap1";
      return out;
    case kCapGolden: {
      const ClawMachineMGMT* m = clawMachine();
      // Ten is the limit when no claw machine is there.
      const double most = m ? m->GoldenCapCoinMax : 10;
      out.kind = CapsuleReward::Coins;
      out.coins = static_cast<int>(r.irandomRange(1, static_cast<std::int64_t>(most)));
      out.textKey = "capsule_reward_Cap3";
      return out;
    }
    default:
      break;
  }
  const ClawMachineMGMT* m = clawMachine();
  const std::array<double, 4> odds = m ? m->mysteryOdds() : std::array<double, 4>{85, 8, 5, 2};
  const int d = static_cast<int>(r.irandomRange(1, 100));
  const int result = mysteryResult(d, odds, modifierInForce(RunModifier::CH3), modifierInForce(RunModifier::CH8));
  const bool perk = result == 1 || result == 3;
  const bool rare = result >= 2;
  // The second draw happens only for a rare result. The range 0 to 10 has eleven values, so one
  // rare reward in eleven becomes ultra rare.
  const bool ultra = rare && r.irandomRange(0, 10) == 1;
  const int tier = ultra ? 2 : rare ? 1 : 0;
  // The row is item or perk, the column is the tier.
  static const char* const kKeys[2][3] = {
      {"capsule_reward_Cap2_Option1", "capsule_reward_Cap2_Option3", "capsule_reward_Cap2_Option5"},
      {"capsule_reward_Cap2_Option2", "capsule_reward_Cap2_Option4", "capsule_reward_Cap2_Option6"}};
  std::vector<int> list = perk ? seams::PooledPerks(tier) : pooledItems(tier);
  out.kind = perk ? CapsuleReward::Perk : CapsuleReward::Item;
  out.tier = tier;
  out.textKey = kKeys[perk ? 1 : 0][tier];
  // Nothing of that kind left to give: the family's common list, then common items.
  if (list.empty() && tier != 0) {
    log("Capsule reward: no", perk ? "perk" : "item", "of tier", tier, "- giving a common one");
    list = perk ? seams::PooledPerks(0) : pooledItems(0);
    out.tier = 0;
    // The text changes along with the tier, so the box does not announce a rarity that is not
    // given.
    out.textKey = kKeys[perk ? 1 : 0][0];
  }
  if (list.empty() && perk) {
    log("Capsule reward: no common perk - giving a common item");
    list = pooledItems(0);
    out.kind = CapsuleReward::Item;
    out.tier = 0;
    out.textKey = kKeys[0][0];
  }
  if (list.empty()) {
    log("Capsule reward: no common item either - giving one coin");
    out.kind = CapsuleReward::Coins;
    out.coins = 1;
    out.textKey = "capsule_reward_Cap3";
    return out;
  }
  // The list has an entry by now, since an empty one has returned a coin above. Both ends of the
  // range are included, hence the size less one.
  out.id = list[static_cast<std::size_t>(r.irandomRange(0, static_cast<std::int64_t>(list.size()) - 1))];
  return out;
}

namespace {

// Makes the preview (and the skip button) of a rolled reward at the won capsule's place.
void showReward(const CapsuleReward& rw, double cx, double cy, double depth) {
  CapInfoBox* box = infoBox();
  const ItemMGMT* im = items();
  const bool key = rw.kind == CapsuleReward::EvilKey || rw.kind == CapsuleReward::CheapKey;
  // Keys sit 15 px lower than the other rewards.
  auto* p = rt().createAtDepth<CapRewardPrev>(cx, key ? cy + 15 : cy, depth);
  std::string text;
  switch (rw.kind) {
    case CapsuleReward::EvilKey:
    case CapsuleReward::CheapKey: {
      const int unique = rw.kind == CapsuleReward::EvilKey ? 0 : 1;
      p->sprite = UniqueItemSprite(unique);
      p->RewardPrevBackerSpr = claw_art::platePrize(3);
      // The number tells handOver() what to give: 0 or 1 is a key, 2 a perk and 3 coins. An item
      // has -1, because it is not handed over by a click but dragged.
      p->PrevRewGiveType = unique;
      text = Text(rw.textKey);
      break;
    }
    case CapsuleReward::Item: {
      p->sprite = itemPicture(rw.id);
      p->RewardPrevBackerSpr = claw_art::platePrize(0);
      p->RewardPrevType = 1;
      p->RewardPrevItemId = rw.id;
      p->PrevRewGiveType = -1;
      // Type 1 is food, which gets a plate of its own between the prize plate and the picture.
      if (im && im->validKind(rw.id) && im->ItemType[static_cast<std::size_t>(rw.id)] == 1)
        p->MyCapIOCBacker = claw_art::foodPlate();
      p->setTimer(CapRewardPrev::kRarity, 1);
      // One step later than the timer that shows the preview, because the merge hint is given only
      // at full alpha.
      p->setTimer(CapRewardPrev::kMergeHint, 2);
      text = Text(rw.textKey, im && im->validKind(rw.id) ? im->ItemID[static_cast<std::size_t>(rw.id)] : "");
      break;
    }
    case CapsuleReward::Perk: {
      const PerkInfo perk = seams::PerkFacts(rw.id);
      p->sprite = perk.sprite;
      p->RewardPrevBackerSpr = claw_art::platePrize(1);
      p->RewardPrevType = 2;
      p->RewardXPerk = rw.id;
      p->PrevRewGiveType = 2;
      p->setTimer(CapRewardPrev::kRarity, 1);
      text = Text(rw.textKey, perk.name);
      break;
    }
    case CapsuleReward::Coins:
      p->sprite = claw_art::largeCoin();
      p->RewardPrevBackerSpr = claw_art::platePrize(2);
      p->PrevRewGiveType = 3;
      p->RewardXCoins = rw.coins;
      text = Text(rw.textKey, rw.coins);
      break;
  }
  // The pointer is tested against the whole plate and not only against the smaller picture on it.
  p->mask = static_cast<SpriteId>(p->RewardPrevBackerSpr);
  if (box) box->RewardTxt = text;
  // Coins come without a skip button, so taking them is the only way on.
  if (rw.kind != CapsuleReward::Coins) rt().createAtDepth<SkipRewardBtn>(kSkipX, kSkipY, depth);
}

}  // namespace

void OpenCapsulePrize(double hatchDepth) {
  ClawMachineMGMT* m = clawMachine();
  const double kind = m ? m->ChosenCapID : -1;
  auto* cap = rt().createAtDepth<InteractCapsule>(1129, 894, hatchDepth - 3);
  // Without a claw machine, or with a kind outside the known range, the mystery capsule's picture
  // is used.
  const int k = kind >= 0 && kind < kCapsuleKinds ? static_cast<int>(kind) : kCapMystery;
  cap->sprite = claw_art::largeCapsule(k);
  cap->CapColor = m ? m->colourOf(kind) : kWhite24;
  const Id bg = seams::CreatePrizeBG(947, 675, hatchDepth - 2);
  // Kept on the claw machine so that CloseOutPrizeStep can find the backdrop to fade and destroy
  // it.
  if (m) m->PrizeBackdrop = bg;
  // Takes the smaller of the two depths, so the box is in front of the backdrop and no further
  // back than kClawOverFrameDepth.
  rt().createAtDepth<CapInfoBox>(685, CapInfoBox::kY, std::min(hatchDepth - 3, kClawOverFrameDepth));
}

// One step of the closing, to be called in each step by a single entity, the runner, whose alpha
// is the clock. It needs to start at alpha 1: the first call is recognised by that, and the tenth
// ends the closing.
void CloseOutPrizeStep(Entity& runner) {
  const bool first = runner.alpha > 1 - kEps;
  runner.alpha = std::max(0.0, runner.alpha - 0.1);
  if (CapInfoBox* box = infoBox()) {
    box->alpha = std::max(0.0, box->alpha - 0.1);
    box->SwitchInTextAlp = std::max(0.0, box->SwitchInTextAlp - 0.1);
  }
  ClawMachineMGMT* m = clawMachine();
  if (m)
    if (Entity* bg = rt().find(m->PrizeBackdrop)) bg->alpha = std::max(0.0, bg->alpha - 0.1);
  // The runner was faded above, so it is left out here and on the next line; otherwise it would
  // fade twice as fast as the rest.
  if (SkipRewardBtn* s = skipButton(); s && s != &runner) s->alpha = std::max(0.0, s->alpha - 0.1);
  if (CapRewardPrev* p = rt().first<CapRewardPrev>(); p && p != &runner) p->alpha = std::max(0.0, p->alpha - 0.1);
  // Only the first call brings the claw buttons back, so they return while the prize is still
  // fading.
  if (first) showClawButtons();
  if (runner.alpha > kEps) return;
  if (CMPlayBtn* b = rt().first<CMPlayBtn>()) b->CMPlayBtnState = CMPlayBtn::kTooPoor;
  for (Entity* e : rt().all(CapInfoBox::classInfo())) e->destroy();
  if (m) {
    if (Entity* bg = rt().find(m->PrizeBackdrop)) bg->destroy();
    // Forgets the id along with the backdrop it named.
    m->PrizeBackdrop = kNone;
  }
  for (Entity* e : rt().all(CapRewardPrev::classInfo()))
    if (e != &runner) e->destroy();
  for (Entity* e : rt().all(SkipRewardBtn::classInfo()))
    if (e != &runner) e->destroy();
  // The runner goes last and was left out of the sweeps above, so it is destroyed once.
  runner.destroy();
}

// ---- the won capsule ----

void InteractCapsule::onCreate() {
  xscale = yscale = 0.25;
  // Growing by 0.03 a step covers the 0.75 missing from full size in 25 steps, and the timer's end
  // sets the scale to exactly 1.
  setTimer(kGrow, 25);
}

void InteractCapsule::onStep() {
  // The box's height depends on its text and is known only once the box has measured it, so the
  // target is read again in each step.
  if (const CapInfoBox* box = infoBox()) TarY = box->CIBBottom + 190;
  if (timerRunning(kGrow)) {
    // Covers a tenth of the remaining way. Because of the rounding the capsule stops a few pixels
    // short: with 4 px left the move of 0.4 rounds to nothing.
    x = std::round(x + (TarX - x) / 10);
    y = std::round(y + (TarY - y) / 10);
    xscale = yscale = std::min(1.0, xscale + 0.03);
  } else if (!DrawFx && releasedOn(*this)) {
    rt().audio().play(claw_art::pegDelete(), 1, false);
    Part_SunSmoke(x, y, PartAmt(30));
    setTimer(kOpen, 10);
    // Blocks a second press while the capsule opens, and also takes down the info box's hint to
    // open it.
    DrawFx = true;
  }
  if (timerRunning(kOpen)) CapFxAlp = std::min(1.0, CapFxAlp + 0.1);
  // Shrinks only over the last 20 of the 40 steps, from full size to about 0.8.
  if (timerRunning(kShrink) && timer(kShrink) <= 20) xscale = yscale = std::max(0.0, xscale - 0.01);
  if (RevealPrize) {
    CapFxAlp = std::max(0.0, CapFxAlp - 0.2);
    if (CapFxAlp <= kEps) {
      // The reward comes the frame the effect is gone, rolled from the seed's next step.
      const ClawMachineMGMT* m = clawMachine();
      const int kind = m ? static_cast<int>(m->ChosenCapID) : kCapMystery;
      // Place and depth are copied before destroy(), as the preview is made after it and has to
      // stand where the capsule stood.
      const double px = x, py = y, pd = depth();
      destroy();
      cursor_moveOffScreenOnMobiles();
      // Starts the change in the info box from the capsule's description to the reward's text.
      if (CapInfoBox* box = infoBox()) box->armIfIdle(CapInfoBox::kSwitch, 10);
      showReward(rollCapsuleReward(kind), px, py, pd);
    }
  }
}

// After the press the timers run in a chain: kOpen for 10 steps, kShrink for 40, then RevealPrize
// lets onStep fade the effect by 0.2 a step and show the reward.
void InteractCapsule::onTimer(int n) {
  if (n == kGrow) xscale = yscale = 1;
  if (n == kOpen) setTimer(kShrink, 40);
  if (n == kShrink) {
    rt().audio().play(claw_art::firework(), 1, false);
    Part_ColFireworks(*this, PartAmt(50), static_cast<int>(CapColor));
    RevealPrize = true;
  }
}

void InteractCapsule::onDraw() {
  Gfx& g = rt().gfx();
  if (CapFxAlp < 1 - kEps) g.spriteExt(sprite, 0, x, y, xscale, yscale, 0, kWhite24, alpha);
  if (DrawFx) g.spriteExt(claw_art::openingFx(), 0, x, y, xscale, yscale, 0, kWhite24, CapFxAlp);
}

void InteractCapsule::onDestroy() {}

void InteractCapsule::reflect(FieldVisitor& v) {
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("DrawFx", DrawFx);
  v.field("CapFxAlp", CapFxAlp);
  v.field("CapColor", CapColor);
  v.field("RevealPrize", RevealPrize);
}

// ---- the reward preview ----

void CapRewardPrev::onCreate() {
  alpha = 0;
  imageSpeed = 0;
  // The place where the plate stays. While an item is dragged, x and y follow the pointer, and the
  // plate and hints are drawn from here.
  OriginX = x;
  OriginY = y;
  setTimer(kShow, 1);
}

void CapRewardPrev::onTimer(int n) {
  if (n == kShow) alpha = 1;
  if (n == kRarity) {
    const ItemMGMT* im = items();
    double tier = 0;
    bool perk = RewardPrevType == 2;
    if (perk) tier = seams::PerkFacts(static_cast<int>(RewardXPerk)).tier;
    else if (im && im->validKind(RewardPrevItemId)) tier = im->ItemTier[static_cast<std::size_t>(RewardPrevItemId)];
    // Common rewards get no frame, burst or sound.
    if (tier != 1 && tier != 2) return;
    // The class name is qualified because the member RareBord hides it inside this class.
    auto* frame = rt().createAtDepth<glorp::RareBord>(x, y, depth() - 1);
    frame->sprite = perk ? (tier == 2 ? claw_art::ultraFramePerk() : claw_art::rareFramePerk())
                         : (tier == 2 ? claw_art::ultraFrameItem() : claw_art::rareFrameItem());
    RareBord = frame->id();
    if (tier == 1) {
      Part_ColFireworks(*this, PartAmt(20), perk ? 13434624 : 39423);
    } else {
      Part_PartStreamerCol(*this, x, y, PartAmt(15), 16776960);
      Audio& au = rt().audio();
      if (!au.isPlaying(claw_art::ultraRare())) au.play(claw_art::ultraRare(), 2, false, 0.8);
    }
  }
  if (n == kMergeHint) {
    // Set again before the checks, so the hint keeps looking every 8 steps even when there is
    // nothing to show now.
    setTimer(kMergeHint, 8);
    ItemMGMT* im = items();
    if (!im || alpha < 1 - kEps || rt().exists<CapIOCDnd>()) return;
    // Without a break the highest slot holding the same kind wins.
    int held = -1;
    for (int s = 1; s <= kItemSlots; ++s)
      if (im->Item[static_cast<std::size_t>(s)] == RewardPrevItemId) held = s;
    if (held < 0) return;
    Part_PotUpgr(*this, 32, 1);
    const GAME* g = game();
    // The tutorial stops for good once a merge has been done, which sets U_ShopTutShown in drop().
    // The other test keeps it to one at a time.
    if (g && g->U_ShopTutShown == 0 && !rt().exists<ShopMergeTut>()) {
      auto* tut = rt().create<ShopMergeTut>(x, y, "UnderCursor");
      tut->TutIOCX = x;
      tut->TutIOCY = y;
      tut->TutItemInst = im->ItemInst[static_cast<std::size_t>(held)];
      tut->TutIOCInst = id();
      MyShopTut = tut->id();
    }
  }
}

void CapRewardPrev::hover() {
  const bool over = CursTar == id();
  PrevBackerImgInd = over ? 1 : 0;
  CapInfoBox* box = infoBox();
  if (!box) return;
  if (!over || (RewardPrevType != 1 && RewardPrevType != 2)) {
    // Clears the tip only if it belongs to this preview or to nobody, so a tip shown for something
    // else is left alone.
    if (box->DescTar == id() || box->DescTar == kNone) {
      box->clearTip(false);
      box->DescAlp = std::max(0.0, box->DescAlp - 0.1);
    }
    return;
  }
  box->clearTip(true);
  // This 0.1 down and the 0.2 up at the end make 0.1 up per step. If the item's data is missing,
  // the early return leaves only the fall and the tip fades away.
  box->DescAlp = std::max(0.0, box->DescAlp - 0.1);
  box->DescTar = id();
  if (RewardPrevType == 1) {
    const ItemMGMT* im = items();
    if (!im || !im->validKind(RewardPrevItemId)) return;
    const auto k = static_cast<std::size_t>(RewardPrevItemId);
    box->DrawItemName = im->ItemID[k];
    box->DrawType = im->ItemType[k];
    box->DrawTier = im->ItemTier[k];
    box->DrawDesc = im->ItemDesc[k];
    // The item's tip is set off from the pointer here; a perk's tip is given the pointer's own
    // position.
    box->DrawDescX = pointerX() + 32;
    box->DrawDescY = pointerY() + 30;
  } else {
    const PerkInfo perk = seams::PerkFacts(static_cast<int>(RewardXPerk));
    box->DrawItemName = perk.name;
    box->DrawAltDescVal = perk.altDesc;
    box->DrawDesc = perk.desc;
    box->DrawTier = perk.tier;
    box->DrawDescX = pointerX();
    box->DrawDescY = pointerY();
  }
  box->DescAlp = std::min(1.0, box->DescAlp + 0.2);
}

void CapRewardPrev::onStep() {
  hover();
  if (Closing) {
    CloseOutPrizeStep(*this);
    return;
  }
  const bool shown = alpha > 1 - kEps;
  if (RewardPrevType == 1) {
    // An owned item riding on the pointer across the prize does not pick the prize up too.
    const bool ownedCarried = ownedItemCarried();
    if (shown && !skipped() && !ownedCarried && B_PressDown == 1 && CursTar == id()) {
      framesPressed += 1;
      // Equality and not at least, so one long press picks the item up once, in its third step.
      // Any break in the press starts the count again.
      if (framesPressed == 3) pickUp();
    } else {
      framesPressed = 0;
    }
    return;
  }
  if (!shown || AltAcceptReward || skipped() || !releasedOn(*this)) return;
  // Stops both a second click and the skip button, which gives up as soon as it sees this flag.
  AltAcceptReward = true;
  handOver();
  // The fading begins in the next step, where onStep hands over to CloseOutPrizeStep.
  Closing = true;
}

void CapRewardPrev::handOver() {
  const double give = PrevRewGiveType;
  // Cleared before anything is given, so a second call would give nothing.
  PrevRewGiveType = -1;
  if (give == 0 || give == 1) {
    LaunchUniqueItemFlight(give, x, y, depth() - 8);
  } else if (give == 2) {
    seams::LaunchPerkFlight(static_cast<int>(RewardXPerk), x, y, depth() - 8);
    // The closing steps do not fade the rarity frame, so it is removed when the perk flies off.
    if (Entity* f = rt().find(RareBord)) f->destroy();
    RareBord = kNone;
  } else if (give == 3) {
    const int n = static_cast<int>(RewardXCoins);
    // The scatter is only for show, so it uses the cosmetic generator and leaves the game's own
    // sequence as it is.
    Rng& r = rt().cosmeticRng();
    for (int i = 0; i < n; ++i) {
      const double dx = r.sign() * static_cast<double>(r.irandomRange(0, 40));
      const double dy = r.sign() * static_cast<double>(r.irandomRange(0, 40));
      rt().createAtDepth<GhostCoin>(x + dx, y + dy, depth() - 5);
      // One helper plays the sounds for the whole lot, so it is made with the first coin only.
      if (i == 0) {
        auto* sfx = rt().create<CoinCapsuleHelper>(0, 0, "GAME");
        sfx->CoinCapSfxNum = RewardXCoins;
        sfx->CoinCapSfxPitch = RewardXCoins / 24;
        sfx->setTimer(CoinCapsuleHelper::kNext, 1);
      }
    }
  }
}

void CapRewardPrev::pickUp() {
  ItemMGMT* im = items();
  if (!im || !im->validKind(RewardPrevItemId)) return;
  if (rt().exists<CapIOCDnd>()) return;
  const CursorRecord* c = rt().first<CursorRecord>();
  // One step behind the cursor, and the plate one more behind that, so the order from the front is
  // cursor, item, plate.
  const double depthBehind = (c ? c->depth() : rt().layerDepth("Cursor")) + 1;
  auto* drag = rt().createAtDepth<CapIOCDnd>(pointerX(), pointerY(), depthBehind);
  drag->sprite = sprite;
  drag->imageSpeed = 1;
  drag->CapIOCId = RewardPrevItemId;
  drag->FromIOC = id();
  // The drag remembers where the preview stood, because it moves it along with the pointer and has
  // to put it back if nothing comes of the drop.
  drag->FIOCX = x;
  drag->FIOCY = y;
  if (MyCapIOCBacker != -1) {
    auto* plate = rt().createAtDepth<ItemBacker>(drag->x, drag->y, depthBehind + 1);
    plate->sprite = static_cast<SpriteId>(MyCapIOCBacker);
    plate->imageIndex = 2;
    drag->MyCapIOCBacker = plate->id();
  }
  const LvlMGMT* l = lvl();
  const double factory = l ? l->FactoryLevel : 0;
  for (int s = 1; s <= kItemSlots; ++s) {
    // Slots from 5 up have to be unlocked: slot 5 needs a factory level of 1, slot 6 a level of 2.
    if (s >= 5 && factory < s - 4) continue;
    // An empty slot becomes a place to drop on, and a slot with the same kind offers a merge.
    // Other slots take nothing.
    const ItemParent* there = itemStandingIn(*im, s);
    if (!there)
      CreateSlotOption(s);
    else if (there->MyItemID == RewardPrevItemId)
      CreateMergeBox(s);
  }
}

void CapRewardPrev::onDraw() {
  Gfx& g = rt().gfx();
  const auto plate = static_cast<SpriteId>(RewardPrevBackerSpr);
  if (RewardPrevType == 1) {
    // While the item rides on the pointer only the empty plate is drawn here, at the old place.
    if (rt().exists<CapIOCDnd>()) {
      g.spriteExt(plate, PrevBackerImgInd, OriginX, OriginY, 1, 1, 0, kWhite24, alpha);
      return;
    }
    g.spriteExt(plate, PrevBackerImgInd, x, y, 1, 1, 0, kWhite24, alpha);
    if (MyCapIOCBacker != -1) g.spriteExt(static_cast<SpriteId>(MyCapIOCBacker), 0, x, y, 1, 1, 0, kWhite24, alpha);
    g.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, kWhite24, alpha);
    return;
  }
  g.spriteExt(plate, PrevBackerImgInd, x, y, 1, 1, 0, kWhite24, alpha);
  // A count of zero or more marks a coin prize. The number ends at the middle of the plate and the
  // coin stands a quarter of its width to the right.
  if (RewardXCoins >= 0) {
    const double pw = g.spriteWidth(plate);
    drawTextAt(x, y, std::to_string(static_cast<int>(RewardXCoins)), 1, kBlack, alpha, HAlign::Right, VAlign::Middle);
    g.spriteExt(sprite, 0, x + pw / 4, y, 1, 1, 0, kWhite24, alpha);
    return;
  }
  g.spriteExt(sprite, 0, x, y, 1, 1, 0, kWhite24, alpha);
}

void CapRewardPrev::onDestroy() {
  // Frame and tutorial are separate entities that only this preview knows by id, so they have to
  // go with it.
  if (Entity* f = rt().find(RareBord)) f->destroy();
  if (Entity* t = rt().find(MyShopTut)) t->destroy();
}

void CapRewardPrev::reflect(FieldVisitor& v) {
  v.field("RewardPrevType", RewardPrevType);
  v.field("PrevRewGiveType", PrevRewGiveType);
  v.field("RewardPrevItemId", RewardPrevItemId);
  v.field("RewardXPerk", RewardXPerk);
  v.field("RewardXCoins", RewardXCoins);
  v.field("RewardPrevBackerSpr", RewardPrevBackerSpr);
  v.field("PrevBackerImgInd", PrevBackerImgInd);
  v.field("MyCapIOCBacker", MyCapIOCBacker);
  // Ids pass through the visitor as doubles. They are copied out first and written back after the
  // visit, so a visitor that changes the values reaches the members too.
  double bord = RareBord, tut = MyShopTut;
  v.field("RareBord", bord);
  v.field("AltAcceptReward", AltAcceptReward);
  v.field("OriginX", OriginX);
  v.field("OriginY", OriginY);
  v.field("framesPressed", framesPressed);
  v.field("MyShopTut", tut);
  v.field("Closing", Closing);
  RareBord = static_cast<Id>(bord);
  MyShopTut = static_cast<Id>(tut);
}

// ---- the skip button ----

void SkipRewardBtn::onCreate() {
  sprite = claw_art::skipButton();
  imageSpeed = 0;
  alpha = 0;
  blend = 255;
  setTimer(kFadeIn, 10);
}

void SkipRewardBtn::onTimer(int n) {
  if (n == kFadeIn) alpha = 1;
}

void SkipRewardBtn::onStep() {
  CapRewardPrev* prev = rt().first<CapRewardPrev>();
  if (SkippedReward) {
    // The closing fades the preview but not its rarity frame, so the frame is hidden at once.
    if (prev)
      if (Entity* f = rt().find(prev->RareBord)) f->visible = false;
    CloseOutPrizeStep(*this);
    return;
  }
  if (timerRunning(kFadeIn)) alpha = std::min(1.0, alpha + 0.1);
  if (prev && prev->AltAcceptReward) return;
  // A press does not count until the button has faded in.
  if (timerRunning(kFadeIn) || timerRunning(kPressed)) return;
  // A press carrying the prize's item or an owned one across the button is no hold on it.
  const bool carrying = rt().exists<CapIOCDnd>() || ownedItemCarried();
  if (CursTar == id() && B_PressDown == 1 && !carrying) {
    // Half a point a step means holding for 24 steps. The picture moves on by one frame every two
    // steps, and letting go starts again from 0.
    SkipSafetyTimer = std::min(12.0, SkipSafetyTimer + 0.5);
    imageIndex = std::floor(SkipSafetyTimer);
    if (SkipSafetyTimer >= 12) {
      rt().audio().play(claw_art::press(), 1, false, 1, 0.8);
      setTimer(kPressed, 10);
      // From the next step on this button runs the closing itself. Its alpha is 1 by now, as the
      // closing requires.
      SkippedReward = true;
    }
  } else {
    SkipSafetyTimer = 0;
    imageIndex = 0;
  }
}

void SkipRewardBtn::onDraw() {
  Gfx& g = rt().gfx();
  const bool down = timerRunning(kPressed);
  g.spriteExt(down ? claw_art::skipButtonDown() : sprite, down ? 0 : imageIndex, x, y, 1, 1, 0, blend, alpha);
  // A long language's label shrinks to stay on the button's face.
  const std::string label = Text("reward_skipbutton");
  g.setFont(LocalEqualFont(16));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setColour(down || SkipSafetyTimer > 0 ? kYellow24 : kWhite24);
  g.setAlpha(alpha);
  // When the button is down the label moves 6 px left and 6 px down, along with the pressed
  // picture.
  FitText(down ? x - 3 : x + 3, down ? y + 3 : y - 3, label, kSkipLabelMaxW);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setAlpha(1);
}

void SkipRewardBtn::reflect(FieldVisitor& v) {
  v.field("SkipSafetyTimer", SkipSafetyTimer);
  v.field("SkippedReward", SkippedReward);
}

// ---- the info box ----

void CapInfoBox::onCreate() {
  sprite = kNoSprite;
  alpha = 0;
  setTimer(kFadeIn, 10);
}

void CapInfoBox::onTimer(int n) {
  if (n == kFadeIn) alpha = 1;
  if (n == kSwitch) {
    // Sets the end values exactly, after the steps of 0.1 in onStep.
    SwitchInTextAlp = 1;
    SwitchOutTextAlp = 0;
  }
}

void CapInfoBox::onStep() {
  if (timerRunning(kFadeIn)) alpha = std::min(1.0, alpha + 0.1);
  if (timerRunning(kSwitch)) {
    SwitchInTextAlp = std::min(1.0, SwitchInTextAlp + 0.1);
    SwitchOutTextAlp = std::max(0.0, SwitchOutTextAlp - 0.1);
  }
}

void CapInfoBox::clearTip(bool alt) {
  DrawItemName.clear();
  DrawDesc.clear();
  // A DrawDescX of -1 stands for no tip; onDrawGui draws nothing then.
  DrawDescX = DrawDescY = DrawType = DrawTier = -1;
  if (alt) DrawAltDescVal = 0;
}

std::string CapInfoBox::bodyText() const {
  const ClawMachineMGMT* m = clawMachine();
  // Only one of the two texts is shown at a time: the capsule's description until it has faded
  // out, then the reward's text.
  if (SwitchOutTextAlp > kEps) return Text("capsule_desc_part") + (m ? m->descOf(m->ChosenCapID) : std::string());
  return Text("capsule_reward_part", "\n", RewardTxt);
}

CapInfoBox::Layout CapInfoBox::layout() {
  Gfx& g = rt().gfx();
  const ClawMachineMGMT* m = clawMachine();
  const std::string name = m ? m->nameOf(m->ChosenCapID) : std::string();
  const std::string body = bodyText();
  Layout l{kWidth, 0, 20, 0, 5, 3};
  auto measure = [&] {
    l.x = g.guiWidth() / 2 - l.width / 2 - wideOffset() - 10;
    const double textW = l.width - 2 * l.margin;
    // The heights depend on the font that is set, so each font is chosen just before its text is
    // measured.
    g.setFont(LocalEqualFont(l.nameFont));
    const double nameH = g.richTextHeight(name, textW);
    g.setFont(LocalEqualFont(l.bodyFont));
    // Half a margin above the name, the body right under it, and half a margin below.
    l.height = l.margin / 2 + nameH + g.richTextHeight(body, textW) + l.margin / 2;
  };
  measure();
  // A box over 400 px high is laid out once more, wider and with another body font. There is no
  // third try, so a very long text may still pass that height.
  if (l.height > 400) {
    l.width = kWideWidth;
    l.bodyFont = 2;
    measure();
  }
  BoxWidth = l.width;
  // Worked out while drawing but used in onStep as well: the capsule takes its resting place from
  // this bottom edge.
  CIBBottom = kY + l.height;
  return l;
}

void CapInfoBox::onDraw() {
  Gfx& g = rt().gfx();
  const Layout l = layout();
  const double y0 = kY;
  // The shade goes first, 18 px left and down, so the box covers all but two edges of it.
  drawPanel(claw_art::infoShade(), l.x - 18, y0 + 18, l.width, l.height, alpha);
  drawPanel(claw_art::infoBox(), l.x, y0, l.width, l.height, alpha);
  const ClawMachineMGMT* m = clawMachine();
  const std::string name = m ? m->nameOf(m->ChosenCapID) : std::string();
  const double textW = l.width - 2 * l.margin;
  g.setFont(LocalEqualFont(l.nameFont));
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setColour(m ? m->colourOf(m->ChosenCapID) : kWhite24);
  g.setAlpha(alpha);
  g.richText(l.x + l.margin, y0 + l.margin / 2, name, textW);
  // Measured while the name's font is still set, because the hint below changes the font.
  const double nameH = g.richTextHeight(name, textW);

  // The hint to open shows only while a capsule stands that has not been pressed yet.
  const InteractCapsule* cap = rt().first<InteractCapsule>();
  if (cap && !cap->DrawFx)
    drawTextAt(l.x + l.width / 2, CIBBottom + 40, Text("capsule_open_directions"), l.bodyFont, 16711680, 1,
               HAlign::Center, VAlign::Middle);

  const double bodyAlpha = timerRunning(kFadeIn) ? alpha : SwitchOutTextAlp > kEps ? SwitchOutTextAlp : SwitchInTextAlp;
  // Font, colour and alpha are set anew because the hint above may have changed them.
  g.setFont(LocalEqualFont(l.bodyFont));
  g.setColour(kWhite24);
  g.setAlpha(bodyAlpha);
  g.richText(l.x + l.margin, y0 + l.margin / 2 + nameH, bodyText(), textW);
  g.setAlpha(1);

  const CapRewardPrev* prev = rt().first<CapRewardPrev>();
  if (!prev) return;
  const bool dragging = rt().exists<CapIOCDnd>();
  // Swings between 90 and 110 px, and one swing takes about 38 frames (2 pi divided by 1/6 a
  // frame).
  const double bob = 100 + 10 * std::sin(static_cast<double>(rt().frame()) * (1000.0 / 60) / 100);
  Gfx& gg = g;
  g.setFont(LocalEqualFont(l.bodyFont));
  if (prev->RewardPrevType == 1 && !dragging) {
    drawTextAt(prev->OriginX, CIBBottom + 20, Text("capsule_item_directions"), l.bodyFont, 10027008, 1,
               HAlign::Center, VAlign::Top, 600);
    gg.spriteExt(claw_art::takeArrow(), 0, prev->OriginX, prev->y - bob, 1, 1, 0, kWhite24, 1);
  } else if (prev->RewardPrevType == 1) {
    // An item in the hand gets the sell key's hint instead of the arrow.
    const GAME* game0 = game();
    const std::string key = KeyNameInText(game0 ? game0->KBind_SellItem : 2);
    drawTextAt(prev->OriginX, CIBBottom + 25, Text("capsule_itemselltip", key), l.bodyFont, 7021711, 1,
               HAlign::Center, VAlign::Top, 600);
  } else {
    drawTextAt(prev->OriginX, CIBBottom + 25, Text("capsule_other_directions"), l.bodyFont, 10027008, 1,
               HAlign::Center, VAlign::Top, 600);
    gg.spriteExt(claw_art::takeArrow(), 0, prev->OriginX, prev->y - bob, 1, 1, 0, kWhite24, 1);
  }
}

void CapInfoBox::onDrawGui() {
  if (PauseGame != 0) return;
  const CapRewardPrev* prev = rt().first<CapRewardPrev>();
  // With the upgrade preview up, this tip is cleared and not just hidden, so it fades in from
  // nothing afterwards.
  if (!prev || rt().exists<UpgrDescPrev>()) {
    clearTip(false);
    DescAlp = 0;
    return;
  }
  const ItemMGMT* im = items();
  if (prev->RewardPrevType == 1) {
    const LvlMGMT* l = lvl();
    if ((l && l->PauseMenu) || DrawDescX == -1 || !im || !im->validKind(prev->RewardPrevItemId)) return;
    const auto k = static_cast<std::size_t>(prev->RewardPrevItemId);
    const bool food = DrawType == 1;
    const bool upgraded = im->ItemLevel[k] == 2;
    const SpriteId box = food ? tooltip_spr::backerFood() : upgraded ? tooltip_spr::backerUpgraded() : tooltip_spr::backerItem();
    const int colour = food ? 13428479 : upgraded ? 16764159 : 16777139;
    std::vector<SpriteId> badges = {food ? tooltip_spr::badgeFood() : tooltip_spr::badgeItem()};
    if (DrawTier == 1) badges.push_back(tooltip_spr::badgeRare());
    if (DrawTier == 2) badges.push_back(tooltip_spr::badgeUltraRare());
    if (upgraded && !food) badges.push_back(tooltip_spr::badgeUpgraded());
    const std::string& augment = im->ItemAugment[k];
    // A corrupted item that is not food gains a badge, while one with another augment shows no
    // badges at all. The second panel is filled only for corrupted ones.
    std::string second;
    if (!food && augment == "corrupted") badges.push_back(tooltip_spr::badgeCorrupted());
    else if (!food && augment != "none") badges.clear();
    if (augment == "corrupted") second = Text("altdesc_corrupted", "\n");
    DrawTooltipCombo(DrawItemName, colour, DrawDesc, DrawDescX, DrawDescY, kWidth, box, second,
                     tooltip_spr::backerCorrupted(), std::clamp(DescAlp, 0.0, 1.0), badges, JitterFrame);
    rt().gfx().setAlpha(1);
    return;
  }
  if (prev->RewardPrevType == 2 && DrawDescX != -1) {
    // Built from the fields that hover() has filled, so the tip shows what was under the pointer
    // then.
    PerkInfo perk;
    perk.name = DrawItemName;
    perk.desc = DrawDesc;
    perk.tier = DrawTier;
    perk.altDesc = DrawAltDescVal;
    seams::DrawPerkTooltip(perk, DrawDescX, DrawDescY, std::clamp(DescAlp, 0.0, 1.0));
  }
}

void CapInfoBox::reflect(FieldVisitor& v) {
  v.field("CIBBottom", CIBBottom);
  v.field("SwitchOutTextAlp", SwitchOutTextAlp);
  v.field("SwitchInTextAlp", SwitchInTextAlp);
  v.field("RewardTxt", RewardTxt);
  double tar = DescTar;
  v.field("DescTar", tar);
  DescTar = static_cast<Id>(tar);
  v.field("DrawItemName", DrawItemName);
  v.field("DrawDesc", DrawDesc);
  v.field("DrawDescX", DrawDescX);
  v.field("DrawDescY", DrawDescY);
  v.field("DrawType", DrawType);
  v.field("DrawTier", DrawTier);
  v.field("DrawAltDescVal", DrawAltDescVal);
  v.field("DescAlp", DescAlp);
  v.field("BoxWidth", BoxWidth);
}

// ---- the capsule drag ----

void CapIOCDnd::onCreate() {
  // Undone in onDestroy, whichever way the drag ends.
  dimHeldThings(kDimmedUnderDrag);
  // The sound waits a step because pickUp() sets CapIOCId only after this entity has been created.
  setTimer(kPickUpSound, 1);
}

void CapIOCDnd::onTimer(int n) {
  if (n == kPickUpSound) playKindSfx(CapIOCId, 1);
}

void CapIOCDnd::onBeginStep() {
  HitMerge = false;
  // A slot option goes before a merge box when both lie under the item.
  const bool overOption = rt().instanceAt(ItemSlotOption::classInfo(), x, y) != nullptr;
  if (!overOption) {
    if (auto* box = static_cast<MergeBox*>(rt().instanceAt(MergeBox::classInfo(), x, y))) {
      HitMerge = true;
      hoverMergeBox(*box, x, y, HitMergeBoxId, MyUpgrDescPrev);
    } else {
      HitMergeBoxId = kNone;
    }
  } else {
    HitMergeBoxId = kNone;
  }
  // The upgrade preview belongs to a merge box, so it goes when the item is over none.
  if (HitMergeBoxId == kNone)
    for (Entity* e : rt().all(UpgrDescPrev::classInfo())) e->destroy();

  if (B_PressDown == 1) {
    CapIOCDndTime += 1;
    x = pointerX();
    y = pointerY();
    // The preview travels along, so its own place is under the pointer during the drag.
    if (auto* prev = rt().find<CapRewardPrev>(FromIOC)) {
      prev->x = x;
      prev->y = y;
      if (Entity* f = rt().find(prev->RareBord)) f->visible = false;
    }
    if (Entity* plate = rt().find(MyCapIOCBacker)) {
      plate->x = x;
      plate->y = y;
    }
  } else {
    CapIOCDndTime = 0;
    // Let go over nothing: onDestroy puts the prize back on its plate.
    if (!HitMerge && !overOption) {
      destroy();
      return;
    }
  }
  // Dropping happens only in the step of the release. The position was not moved in that step, so
  // drop() tests the same point again.
  if ((overOption || HitMerge) && B_PressRelease == 1) drop(overOption);
}

// Places or merges the item. A return without destroy() leaves the drag waiting where it is; a
// return after destroy() sends the prize back, because the preview still exists.
void CapIOCDnd::drop(bool overOption) {
  ItemMGMT* im = items();
  if (!im || !im->validKind(CapIOCId)) {
    destroy();
    return;
  }
  const auto k = static_cast<std::size_t>(CapIOCId);
  if (overOption) {
    const auto* option = static_cast<ItemSlotOption*>(rt().instanceAt(ItemSlotOption::classInfo(), x, y));
    const int slot = option ? static_cast<int>(option->ITSLOPNum) : -1;
    // With seven items out the drag waits where it was let go.
    if (slot < 1 || slot > kItemSlots || rt().count<ItemParent>() >= kMostItems || itemStandingIn(*im, slot)) return;
    ItemParent* item = PlaceItem(*im, static_cast<int>(CapIOCId), slot);
    if (!item) {
      destroy();
      return;
    }
    rt().audio().play(claw_art::money(), 1, false);
    Part_Fireworks(*item, PartAmt(25));
    item->MyDesc = im->ItemDesc[k];
    // The carried plate is not reused: a new one is made behind the placed item, which keeps its
    // id.
    if (const Entity* carried = rt().find(MyCapIOCBacker)) {
      auto* plate = rt().createAtDepth<ItemBacker>(item->x, item->y, rt().layerDepth("LevelEnt1") + 1);
      plate->sprite = carried->sprite;
      plate->imageIndex = 1;
      item->MyItemBacker = plate->id();
      rt().destroy(MyCapIOCBacker);
    }
  } else {
    const MergeBox* box = rt().find<MergeBox>(HitMergeBoxId);
    if (!box) {
      destroy();
      return;
    }
    // The copy the box was made over may have gone since the pick-up (sold by the sell key
    // while the prize was held): then nothing merges, and the prize goes back to wait.
    const int slot = slotOfPlace(*im, box->x, box->y);
    const ItemParent* copy = slot > 0 ? itemStandingIn(*im, slot) : nullptr;
    if (!copy || copy->MyItemID != CapIOCId) {
      destroy();
      return;
    }
    seams::GameEv(ev::UpgradeItem);
    // Looked up again after the event and checked anew, instead of relying on the copy found
    // before it.
    auto* owned = itemStandingIn(*im, slot);
    if (!owned || !im->validKind(owned->MyItemID)) {
      destroy();
      return;
    }
    Part_Fireworks(*owned, PartAmt(20));
    rt().audio().play(dnd_snd::merge(), 1, false);
    // ItemPair names the kind that this one turns into.
    const int pair = static_cast<int>(im->ItemPair[static_cast<std::size_t>(owned->MyItemID)]);
    ItemParent* upgraded = MutateItem(*owned, 0, pair);
    // The first merge marks the tutorial as done and saves that at once.
    if (GAME* g = game(); g && g->U_ShopTutShown == 0) {
      g->U_ShopTutShown = 1;
      seams::SaveData("Progression");
    }
    if (const Entity* carried = rt().find(MyCapIOCBacker); carried && upgraded && slot > 0) {
      auto* plate = rt().createAtDepth<ItemBacker>(upgraded->x, upgraded->y, rt().layerDepth("LevelEnt1") + 1);
      plate->sprite = carried->sprite;
      plate->imageIndex = 1;
      upgraded->MyItemBacker = plate->id();
    }
  }
  seams::ZaruEmote("HeadSwivel", 1, false);
  if (LvlMGMT* l = lvl()) l->ItemsPicked += 1;
  // The preview has to go before this drag does: onDestroy takes a missing preview as the sign
  // that the prize was accepted.
  if (Entity* prev = rt().find(FromIOC)) prev->destroy();
  for (Entity* e : rt().all(ItemSlotOption::classInfo())) e->destroy();
  destroy();
}

void CapIOCDnd::onDestroy() {
  playKindSfx(CapIOCId, 0);
  // If the preview is still there, nothing was taken and it returns to its plate with its frame
  // visible. If not, the helper is created to run the closing, as this drag is about to be gone.
  if (auto* prev = rt().find<CapRewardPrev>(FromIOC)) {
    prev->x = FIOCX;
    prev->y = FIOCY;
    prev->visible = true;
    if (Entity* f = rt().find(prev->RareBord)) f->visible = true;
  } else {
    rt().create<CapIOCDndHelper>(0, 0, "GAME");
  }
  if (Entity* plate = rt().find(MyCapIOCBacker)) plate->destroy();
  for (Entity* e : rt().all(ItemSlotOption::classInfo())) e->destroy();
  dimHeldThings(1);
  if (Entity* prev = rt().find(MyUpgrDescPrev)) prev->destroy();
}

void CapIOCDnd::reflect(FieldVisitor& v) {
  v.field("CapIOCId", CapIOCId);
  // These four ids make the same trip through doubles as in the preview's reflect, and are written
  // back below.
  double from = FromIOC, box = HitMergeBoxId, prev = MyUpgrDescPrev, plate = MyCapIOCBacker;
  v.field("FromIOC", from);
  v.field("FIOCX", FIOCX);
  v.field("FIOCY", FIOCY);
  v.field("HitMerge", HitMerge);
  v.field("HitMergeBoxId", box);
  v.field("MyUpgrDescPrev", prev);
  v.field("MyCapIOCBacker", plate);
  v.field("CapIOCDndTime", CapIOCDndTime);
  FromIOC = static_cast<Id>(from);
  HitMergeBoxId = static_cast<Id>(box);
  MyUpgrDescPrev = static_cast<Id>(prev);
  MyCapIOCBacker = static_cast<Id>(plate);
}

void CapIOCDndHelper::onCreate() {
  sprite = kNoSprite;
  // Nothing is drawn for the helper, but its alpha is the clock of the closing and has to start at
  // 1.
  alpha = 1;
}

void CapIOCDndHelper::onStep() { CloseOutPrizeStep(*this); }

}  // namespace glorp
