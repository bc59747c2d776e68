/*
 * Opens the shop over the board: GiveItem pauses the game, deactivates the board's entities,
 * settles four offers and creates the backdrop, cells and buttons. PauseGame and the manager's
 * InItemSeq carry the open state; the first refuses a second opening and the second keeps the
 * backdrop alive. A venue that calls freezeBoardForVenue needs thawBoardAfterVenue when it closes.
 */
#include "shop/venue_open.h"

#include <array>

#include "board/jumble.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/text_helpers.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "shop/offer_cells.h"
#include "shop/shop_art.h"
#include "shop/shop_buttons.h"
#include "shop/shop_screen.h"

namespace glorp {

namespace {

// Perks draw over the shop's backdrop while it is open.
constexpr double kPerkDepthInShop = 250;
constexpr double kBackdropX = 605, kBackdropY = 272, kBackdropDepth = 552;

void hideBoardClearText() {
  for (Entity* e : rt().all(BoardClearTxt::classInfo()))
    if (e->alive()) e->visible = false;
}

// The buttons and labels, once per shop: a cafe visit comes back to the ones it parked.
void createShopButtons(const ItemMGMT& im) {
  const double d = im.depth() - 1;
  rt().createAtDepth<DoneBtn>(1134, 957, d);
  const LvlMGMT* l = lvl();
  // The cafe door and the extra-slot button share one spot, so just one of them is made; without a
  // level manager it is the slot button.
  if (l && l->FactoryLevel >= 3)
    createNamedAtDepth(named::GoToCafeBtn, 1135, 674, d);
  else
    rt().createAtDepth<ExpandInvBtn>(1135, 674, d);
  rt().createAtDepth<GlorpMartTxt>(940, 357, d);
  rt().createAtDepth<LabelExpand>(1135, 557, d);
  rt().createAtDepth<LabelItem>(860, 553, d);
  rt().createAtDepth<RarityOddsBox>(862, 966, d);
  rt().createAtDepth<FreezeItemBtn>(992, 553, d);
  rt().createAtDepth<RerollBtn>(1132, 866, d);
}

void createShopCells(ItemMGMT& im, const std::array<double, 4>& offers) {
  for (std::size_t i = 0; i < kOfferCells.size(); ++i) {
    const int cell = kOfferCells[i];
    // The frozen lists are indexed by the cell number itself, so cell 5 reads entry 5, unlike the
    // coordinate lists. A list too short counts as not frozen.
    const auto n = static_cast<std::size_t>(cell);
    const double frozen = n < im.FrozenItem.size() ? im.FrozenItem[n] : -1;
    if (frozen == -1) {
      if (offers[i] == -1) continue;
      createOfferCell(cell, offers[i], true);
      continue;
    }
    // The frozen offer comes back in its cell, shown at once and frozen again next frame,
    // resting on the frame it was frozen at.
    ItemOfferCell& c = createOfferCell(cell, frozen, false);
    if (!c.alive()) continue;
    const double frame = n < im.FrozenItemImgID.size() ? im.FrozenItemImgID[n] : 0;
    // Steps back one frame but not below the first: 4 becomes 3, and 0 stays 0.
    c.imageIndex = frame - 1 < 0 ? 0 : frame - 1;
    c.setTimer(ItemOfferCell::kRefreeze, 1);
  }
}

}  // namespace

void holdBoardPegs() {
  rt().deactivateClass(ParPeg::classInfo());
  rt().deactivateClass(PegNumber::classInfo());
}

void freezeBoardForVenue() {
  holdBoardPegs();
  rt().deactivateClass(GridCell::classInfo());
  rt().deactivateClass(ParEnchantRecord::classInfo());
  rt().deactivateClass(GlorpLauncher::classInfo());
  rt().deactivateClass(JumbleBtn::classInfo());
}

// Must name the same classes as freezeBoardForVenue and holdBoardPegs together; a class missing
// here would stay deactivated after the venue closes.
void thawBoardAfterVenue() {
  rt().activateClass(GridCell::classInfo());
  rt().activateClass(ParPeg::classInfo());
  rt().activateClass(PegNumber::classInfo());
  rt().activateClass(ParEnchantRecord::classInfo());
  rt().activateClass(JumbleBtn::classInfo());
  rt().activateClass(GlorpLauncher::classInfo());
}

bool shopSequenceOpen() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  return im && im->InItemSeq == 1;
}

void GiveItem(double kind) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  if (PauseGame != 0 || !im) return;
  cursor_moveOffScreenOnMobiles();
  // The seed moves on before any draw below, and does so for a forced kind too.
  UpdateSeed();
  freezeBoardForVenue();
  hideBoardClearText();
  im->setTimer(ItemMGMT::kShopFade, 15);
  for (Entity* perk : allNamed(named::ParPerk)) perk->setDepth(kPerkDepthInShop);
  PauseGame = 1;
  im->InItemSeq = 1;
  rt().createAtDepth<ShopSeqBG>(kBackdropX, kBackdropY, kBackdropDepth);
  std::array<double, 4> offers = {kind, kind, kind, kind};
  if (kind == -1) {
    const ShopDraw draw = gameShopDraw();
    offers = drawShopOffers(draw);
    applyRoundSixRule(offers, draw);
  }
  // Written before the cells are made, because createOfferCell then overwrites the field of a
  // frozen cell with the frozen kind.
  im->ItemOfferId1 = offers[0];
  im->ItemOfferId2 = offers[1];
  im->ItemOfferId3 = offers[2];
  im->ItemOfferId5 = offers[3];
  createShopCells(*im, offers);
  rt().audio().play(shop_art::open(), 2, false);
  // The reroll button stands for the whole set: if it exists, the others are taken to exist too
  // and none is created twice.
  if (!rt().exists<RerollBtn>()) createShopButtons(*im);
}

}  // namespace glorp
