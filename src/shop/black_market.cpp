/*
 * Runs one visit to the black market, from opening to closing. GiveItemBM pauses the game, creates
 * the manager, fills its three offers and places a cell for each valid one; the buttons and the
 * aura then look the manager up through market() as they step. A visit ends with a taken offer,
 * through offerTaken and a one-frame timer, or with the done button's leave. Both ways run
 * closeMarket and leave the backdrop and the manager to the kGone timer, so they outlast the fade.
 * The manager must exist before any cell is made, because it holds the places and the kinds.
 */
#include "shop/black_market.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/debug.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/shared.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "board/pop.h"
#include "items/item_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/probe.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/bm_art.h"
#include "shop/item_drag.h"
#include "shop/offer_cells.h"
#include "shop/offer_drag.h"
#include "shop/shop_buttons.h"
#include "shop/shop_presses.h"
#include "shop/shop_screen.h"
#include "shop/unique_items.h"
#include "shop/venue_open.h"

namespace glorp {

GLORP_REGISTER(BlackMarketMGMT)
GLORP_REGISTER(RerollBtnBM)
GLORP_REGISTER(DoneBtnBM)
GLORP_REGISTER(BMAura)
GLORP_REGISTER(BMBG)
GLORP_REGISTER(BMTxt)
GLORP_REGISTER(FakeBMIOC)

namespace {

constexpr double kCommonMarketBox = 63, kRareMarketBox = 140;
constexpr double kPerkDepthInVenue = 250;
constexpr double kBackdropX = 605, kBackdropY = 272;
constexpr double kPromptX = 949, kPromptY = 765;
constexpr int kFadeFrames = 15;
constexpr int kRed = rgb(255, 0, 0);

ItemMGMT* itemMgmt() { return rt().first<ItemMGMT>(); }
BlackMarketMGMT* market() { return rt().first<BlackMarketMGMT>(); }

using shop_presses::fadeAlpha;
using shop_presses::fullyShown;
using shop_presses::choosing;
using shop_presses::releasedOn;

template <class T>
void removeAll() {
  for (Entity* e : rt().all(T::classInfo()))
    if (e->alive()) e->destroy();
}

void removeMarketCells() { removeAll<ItemOfferCellBM>(); }

// The cells at the three offer places.
void createMarketCells(BlackMarketMGMT& bm, const ItemMGMT& im) {
  // Offers count from 1, and entry 0 of the coordinate lists is padding. A kind that validKind
  // refuses leaves its place without a cell.
  for (int n = 1; n <= 3; ++n) {
    const double kind = bm.offer(n);
    if (!im.validKind(kind)) continue;
    const auto i = static_cast<std::size_t>(n);
    // A lower depth is nearer the viewer, so the cells at depth - 3 cover the plates at depth - 2.
    auto* c = rt().createAtDepth<ItemOfferCellBM>(bm.IOCXCoordBM[i], bm.IOCYCoordBM[i], im.depth() - 3);
    c->ItemSlotNum = n;
    c->IOCX = c->x;
    c->IOCY = c->y;
    c->OfferHeldItem = kind;
    c->IOCReveal = 1;
    if (const ClassInfo* cls = ClassInfo::byName(im.ItemObj[static_cast<std::size_t>(kind)])) c->sprite = cls->defaultSprite;
  }
}

// Turns the draw's places 0 to 2 into offers 1 to 3, replacing whatever the manager held.
void rollInto(BlackMarketMGMT& bm, const ItemMGMT& im) {
  const std::array<double, 3> offers = drawBlackMarketOffers(blackMarketPool(im));
  for (int n = 1; n <= 3; ++n) bm.offer(n) = offers[static_cast<std::size_t>(n - 1)];
}

// What both ways of closing share: the market's state, the board back, its screen gone.
void closeMarket(BlackMarketMGMT& bm) {
  // The manager, the backdrop, the done button and the aura are not removed here: they still have
  // a fade to play, and the callers arm the timers for it after this returns.
  removeMarketCells();
  if (ItemMGMT* im = itemMgmt()) {
    im->ChosenItem = -1;
    im->InItemSeq = 0;
    im->InBMSeq = 0;
  }
  bm.BMChosenItem = -1;
  bm.BMChosenSlot = -1;
  // With this false the done button is never ready, so a second release during the fade cannot
  // call leave again.
  bm.AllowChoose = false;
  for (int n = 1; n <= 3; ++n) bm.offer(n) = -1;
  thawBoardAfterVenue();
  removeAll<IOCDnd>();
  removeAll<DndMGMT>();
  removeAll<TempSlot>();
  removeAll<SlotSel>();
  removeAll<BMTxt>();
  removeAll<FakeBMIOC>();
  removeAll<RerollBtnBM>();
  removeAll<RarityOddsBox>();
  ClearPartSystem(PartSys::Top);
}

// Dumps carry the market's fields while it is open or closing.
[[maybe_unused]] const bool kDumped = [] {
  addDumpSection([](const World& w, OrderedJson& d) {
    if (Entity* e = w.first(BlackMarketMGMT::classInfo())) d["BlackMarketMGMT"] = entityFields(*e);
  });
  return true;
}();

}  // namespace

// ---- the pool and the draw ----

BMPool blackMarketPool(const ItemMGMT& im) {
  BMPool p;
  // The two lists are read side by side, so the shorter one sets the end. Kinds of a tier other
  // than 0 or 1 land in neither list.
  const std::size_t n = std::min(im.InItemPool.size(), im.ItemTier.size());
  for (std::size_t k = 0; k < n; ++k) {
    if (im.InItemPool[k] != 2 && im.InItemPool[k] != 4) continue;
    if (im.ItemTier[k] == 0) p.common.push_back(static_cast<int>(k));
    if (im.ItemTier[k] == 1) p.rare.push_back(static_cast<int>(k));
  }
  return p;
}

std::array<double, 3> drawBlackMarketOffers(const BMPool& pool) {
  std::array<double, 3> offers = {-1, -1, -1};
  const LvlMGMT* l = lvl();
  const double comn = l ? l->ComnOdds : 950;
  const bool boxes = modifierInForce(RunModifier::CH0);
  Rng& rng = rt().rng();
  for (std::size_t i = 0; i < offers.size(); ++i) {
    // With ComnOdds at 950, rolls 1 to 950 take the common list and 951 to 1000 the rare one,
    // which is 5 in 100 for a rare. The same 950 stands in when there is no level manager.
    const double p = static_cast<double>(rng.irandomRange(1, 1000));
    const std::vector<int>* list = p <= comn ? &pool.common : &pool.rare;
    // Only an empty list falls back to the common one. A rare list whose single kind is already on
    // offer stays chosen and leaves this cell at -1.
    if (list->empty()) list = &pool.common;
    // Only kinds not yet on offer stand in the shuffle, so the first one always serves.
    std::vector<int> candidates;
    for (int k : *list)
      if (std::find(offers.begin(), offers.end(), static_cast<double>(k)) == offers.end()) candidates.push_back(k);
    double kind = -1;
    if (!candidates.empty()) {
      rng.shuffle(candidates);
      kind = candidates.front();
    } else {
      log("black market: no kind left to offer in cell", i + 1, "of", list->size(), "in its list");
    }
    // The box replaces whatever was drawn, even -1, on a second roll of its own: 950 or less gives
    // 63, more gives 140 at the default odds. The same box can therefore fill several cells. The
    // draw above still runs first and uses up its random numbers.
    if (boxes) kind = rng.irandomRange(1, 1000) <= comn ? kCommonMarketBox : kRareMarketBox;
    offers[i] = kind;
  }
  return offers;
}

// ---- opening ----

void GiveItemBM(double kind) {
  ItemMGMT* im = itemMgmt();
  // PauseGame is set to 1 further down, so a second call while the market holds the pause does
  // nothing.
  if (PauseGame != 0 || !im) return;
  UpdateSeed();
  freezeBoardForVenue();
  for (Entity* e : rt().all(BoardClearTxt::classInfo()))
    if (e->alive()) e->visible = false;
  im->setTimer(ItemMGMT::kShopFade, kFadeFrames);
  for (Entity* perk : allNamed(named::ParPerk)) perk->setDepth(kPerkDepthInVenue);
  SetUniqueRowDepth(im->depth() - 2);
  PauseGame = 1;
  // reroll() refuses to work unless this is 1, and closeMarket puts it back to 0.
  im->InItemSeq = 1;
  auto* bm = rt().createAtDepth<BlackMarketMGMT>(0, 0, im->depth() - 1);
  // Just behind the item manager, whose direction text shows over the market too.
  rt().createAtDepth<BMBG>(kBackdropX, kBackdropY, im->depth() + 1);
  if (kind == -1) {
    rollInto(*bm, *im);
  } else {
    // A given kind skips the draw, so all three cells show the same item.
    for (int n = 1; n <= 3; ++n) bm->offer(n) = kind;
  }
  createMarketCells(*bm, *im);
  rt().audio().play(bm_art::marketOpen(), 2, false);
  // When a RerollBtn already exists, the market gets only its cells and backdrop, without its own
  // buttons, title, aura or plates.
  if (rt().exists<RerollBtn>()) return;
  const double d = im->depth() - 1;
  rt().createAtDepth<RarityOddsBox>(948, 990, d);
  rt().createAtDepth<RerollBtnBM>(1144, 571, d);
  rt().createAtDepth<DoneBtnBM>(1195, 674, d);
  rt().createAtDepth<BMTxt>(943, 355, d);
  // The aura writes the prompt over itself.
  rt().createAtDepth<BMAura>(941, 765, d);
  for (int n = 1; n <= 3; ++n)
    rt().createAtDepth<FakeBMIOC>(bm->IOCXCoordBM[static_cast<std::size_t>(n)],
                                  bm->IOCYCoordBM[static_cast<std::size_t>(n)], im->depth() - 2);
}

// ---- the manager ----

void BlackMarketMGMT::onCreate() {
  if (ItemMGMT* im = itemMgmt()) im->InBMSeq = 1;
}

// Returns a reference so callers can write the offer as well as read it. Any n other than 1 or 2
// reaches the third offer, so callers must keep to 1..3.
double& BlackMarketMGMT::offer(int n) {
  if (n == 1) return BMItemOfferId1;
  if (n == 2) return BMItemOfferId2;
  return BMItemOfferId3;
}

void BlackMarketMGMT::offerTaken() {
  // Set at once, so the aura starts closing on its next step without waiting for the timer.
  CloseBM = true;
  setTimer(kCloseTaken, 1);
}

void BlackMarketMGMT::closeAfterTake() {
  removeMarketCells();
  setTimer(kGone, kFadeFrames);
  closeMarket(*this);
  if (ItemMGMT* im = itemMgmt()) im->setTimer(ItemMGMT::kShopFade, kFadeFrames);
  // The done button has its own shorter fade and destroys itself when that ends; closeMarket
  // leaves it alone.
  if (auto* done = rt().first<DoneBtnBM>()) done->setTimer(DoneBtnBM::kFadeOut, 10);
}

void BlackMarketMGMT::onTimer(int n) {
  switch (n) {
    case kCloseTaken:
      if (CloseBM) closeAfterTake();
      break;
    case kGone:
      removeAll<BMBG>();
      removeAll<BMTxt>();
      destroy();
      break;
    default:
      break;
  }
}

void BlackMarketMGMT::onDestroy() {
  // Runs however the manager goes, after a taken offer as well as after leaving.
  if (ItemMGMT* im = itemMgmt()) im->SkippedBMSeq = -1;
}

void BlackMarketMGMT::reflect(FieldVisitor& v) {
  v.field("BMItemOfferId1", BMItemOfferId1);
  v.field("BMItemOfferId2", BMItemOfferId2);
  v.field("BMItemOfferId3", BMItemOfferId3);
  v.field("BMChosenItem", BMChosenItem);
  v.field("BMChosenSlot", BMChosenSlot);
  v.field("CloseBM", CloseBM);
  v.field("AllowChoose", AllowChoose);
  v.field("IOCXCoordBM", IOCXCoordBM);
  v.field("IOCYCoordBM", IOCYCoordBM);
}

// ---- reroll ----

void RerollBtnBM::onCreate() {
  sprite = bm_art::rerollButton();
  imageSpeed = 0;
  imageIndex = kOne;
  alpha = 0;
  // Without an item manager the limit stays 0 and the button shows as refused.
  if (const ItemMGMT* im = itemMgmt()) RerollLimit = im->BaseRerolls;
}

void RerollBtnBM::onStep() {
  alpha = fadeAlpha();
  // Checked before anything else, so a refused button never reaches reroll(); a release on it only
  // quacks. The pitch comes from the cosmetic generator, which keeps the seeded one that draws the
  // offers undisturbed.
  if (modifierInForce(RunModifier::CH1) || RerollLimit <= 0) {
    imageIndex = kRefused;
    if (releasedOn(*this)) {
      static const std::vector<double> pitches = {0.9, 1.0, 1.2};
      rt().audio().play(quackSound(), 1, false, 0.5, rt().cosmeticRng().choose(pitches));
    }
    return;
  }
  // The cooldown of 10 frames keeps quick releases from spending several rerolls.
  if (releasedOn(*this) && !timerRunning(kCooldown) && fullyShown(*this) && choosing()) {
    reroll();
    setTimer(kCooldown, 10);
  }
  if (timerRunning(kCooldown))
    imageIndex = RerollLimit <= 0 ? kRefused : kPressed;
  else if (fullyShown(*this) && choosing() && CursTar == id())
    imageIndex = kHover;
  else
    imageIndex = RerollLimit >= 3 ? kMany : RerollLimit >= 2 ? kTwo : kOne;
}

void RerollBtnBM::reroll() {
  UpdateSeed();
  Part_ColFireworks(*this, PartAmt(25), kRed);
  rt().audio().play(uiPressSound(), 2, false, 1, 0.6);
  BlackMarketMGMT* bm = market();
  for (Entity* e : rt().all(ItemOfferCellBM::classInfo())) {
    if (!bm) break;
    for (int n = 1; n <= 3; ++n) {
      const auto i = static_cast<std::size_t>(n);
      // Only cells resting on one of the offer places are removed.
      if (approxEq(e->x, bm->IOCXCoordBM[i]) && approxEq(e->y, bm->IOCYCoordBM[i])) e->destroy();
    }
  }
  ItemMGMT* im = itemMgmt();
  // Leaves before the limit is lowered, so no reroll is spent when no new offers can be made.
  if (!im || !bm || im->InItemSeq != 1) return;
  if (!godMode()) RerollLimit -= 1;
  for (int n = 1; n <= 3; ++n) bm->offer(n) = -1;
  rollInto(*bm, *im);
  createMarketCells(*bm, *im);
  // Saved last, once the lowered limit and the new offers are both in place.
  seams::Save_AutoSave(true);
}

void RerollBtnBM::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, kWhite, alpha);
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setColour(kWhite);
  g.setAlpha(alpha);
  // The number is shown only from 2 up: a limit of 3 gives the extended label with 3, a limit of 1
  // the plain one.
  const std::string label = RerollLimit > 1 ? Text("btn_reroll_ext", RerollLimit) : Text("btn_reroll");
  // Held to the room between the arrows and the pips.
  constexpr double kLabelRoom = 146;
  FitText(x + 14, y - 6 + (imageIndex == kPressed ? 4 : 0), label, kLabelRoom);
  // Alpha and alignment belong to the shared Gfx, so they are put back for whatever draws next.
  g.setAlpha(1);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void RerollBtnBM::reflect(FieldVisitor& v) { v.field("RerollLimit", RerollLimit); }

// ---- done ----

void DoneBtnBM::onCreate() {
  sprite = bm_art::doneButton();
  imageSpeed = 0;
  alpha = 0;
}

void DoneBtnBM::onStep() {
  // While fading out the button ignores the cursor. Losing 0.15 a step takes it from 1 to 0 in 7
  // steps, inside the 10 frames of the timer that destroys it.
  if (timerRunning(kFadeOut)) {
    imageIndex = 2;
    alpha = std::max(0.0, alpha - 0.15);
    return;
  }
  alpha = fadeAlpha();
  const BlackMarketMGMT* bm = market();
  const bool ready = fullyShown(*this) && choosing() && bm && bm->AllowChoose;
  imageIndex = ready && CursTar == id() ? 1 : 0;
  if (ready && releasedOn(*this)) leave();
}

void DoneBtnBM::leave() {
  BlackMarketMGMT* bm = market();
  if (!bm) return;
  rt().audio().play(uiPressSound(), 2, false, 1, 1.25);
  // The closing aura fades from its current alpha, so it is raised to full first to make the fade
  // last as long as the shrinking.
  if (BMAura* aura = rt().first<BMAura>()) aura->alpha = 1;
  bm->CloseBM = true;
  closeMarket(*bm);
  if (ItemMGMT* im = itemMgmt()) im->setTimer(ItemMGMT::kShopFade, kFadeFrames);
  bm->setTimer(BlackMarketMGMT::kGone, kFadeFrames);
  setTimer(kFadeOut, 10);
  // Set only when the player leaves with the done button; closing after a taken offer does not
  // touch it here.
  if (LvlMGMT* l = lvl()) l->ClearedScreen = true;
  seams::Save_AutoSave(true);
}

void DoneBtnBM::onTimer(int n) {
  if (n == kFadeOut) destroy();
}

// GiveItemBM moved the unique row for the venue, and this sets its depth again from
// UniqueRowDepth(). Both ways of closing fade this button out, so both come through here.
void DoneBtnBM::onDestroy() { SetUniqueRowDepth(UniqueRowDepth()); }

void DoneBtnBM::onDraw() { DrawDoneButton(*this); }

// ---- the aura, the backdrop, the title and the plates ----

void BMAura::onCreate() {
  sprite = bm_art::aura();
  alpha = 0.35;
}

void BMAura::onStep() {
  const BlackMarketMGMT* bm = market();
  // A missing manager counts as closing too. Shrinking from a scale of 1 by 0.05 takes 20 steps,
  // while the manager goes after 15 frames, so the aura can outlive it.
  if (!bm || bm->CloseBM) {
    AuraState = kClosing;
  } else if (rt().exists<IOCDnd>()) {
    // A drag wins over a hover, and the cells are searched only when nothing is being dragged.
    AuraState = kDragged;
  } else {
    AuraState = kIdle;
    for (Entity* e : rt().all(ItemOfferCellBM::classInfo()))
      if (e->as<ItemOfferCellBM>()->HovItem == 1) AuraState = kHovered;
  }
  switch (static_cast<int>(AuraState)) {
    case kIdle:
      // At 0.25 degrees a step a full turn takes 1440 steps; at the 6 of a drag it takes 60.
      alpha = 0.35, AuraRotSpd = 0.25;
      break;
    case kHovered:
      alpha = 0.75, AuraRotSpd = 2;
      break;
    case kDragged:
      alpha = 1, AuraRotSpd = 6;
      break;
    default:
      AuraRotSpd = 10;
      alpha = std::max(0.0, alpha - 0.05);
      xscale = std::max(0.0, xscale - 0.05);
      yscale = std::max(0.0, yscale - 0.05);
      break;
  }
  angle = std::fmod(angle + AuraRotSpd, 360);
  // The aura removes itself once it has shrunk away, since closeMarket does not.
  if (xscale <= 0.00001) destroy();
}

void BMAura::onDraw() {
  // The aura never shows brighter than the venue around it.
  const double a = std::min(alpha, AuraState == kClosing ? 1.0 : fadeAlpha());
  rt().gfx().spriteExt(sprite, 0, x, y, xscale, yscale, angle, rgb(255, 60, 90), a);
  if (const BlackMarketMGMT* bm = market(); bm && !bm->CloseBM) {
    Gfx& g = rt().gfx();
    g.setFont(LocalEqualFont(3));
    g.setHAlign(HAlign::Center);
    g.setVAlign(VAlign::Middle);
    g.setAlpha(fadeAlpha());
    OutlineText(kPromptX, kPromptY, kBlack, kWhite, Text("pickone", "\n"));
    g.setAlpha(1);
    g.setHAlign(HAlign::Left);
    g.setVAlign(VAlign::Top);
  }
}

void BMAura::reflect(FieldVisitor& v) {
  v.field("AuraState", AuraState);
  v.field("AuraRotSpd", AuraRotSpd);
}

void BMBG::onCreate() {
  sprite = bm_art::backdrop();
  alpha = 0;
}
void BMBG::onStep() { alpha = fadeAlpha(); }

void BMTxt::onCreate() {
  sprite = bm_art::title();
  imageSpeed = 0;
  // The picture's frames are languages, not an animation, which is why imageSpeed is 0.
  imageIndex = Localization;  // the words in the player's language
  alpha = 0;
}
void BMTxt::onStep() { alpha = fadeAlpha(); }

void FakeBMIOC::onCreate() {
  sprite = bm_art::plate();
  alpha = 0;
}
void FakeBMIOC::onStep() { alpha = fadeAlpha(); }

}  // namespace glorp
