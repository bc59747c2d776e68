/*
 * Gathers sprite ids into two lists, one for the shop and perk gift and one for the end screens,
 * and passes each to paintAhead. The first list goes out whenever paintLaterScreensAhead() is
 * called. The second waits for runEndNear() and is held to one hand-over by
 * EndScreensPaintedAhead, a flag kept on the run controller.
 */
#include "run/screens_ahead.h"

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/tooltip.h"
#include "perks/gift_art.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/end_buttons.h"
#include "shop/shop_art.h"
#include "shop/shop_buttons_art.h"

namespace glorp {

std::vector<SpriteId> laterScreensPictures() {
  std::vector<SpriteId> ids = {
      // The shop: its frame and sign, the slot plates and buttons, the prices' coins.
      shop_art::tiles(), shop_art::frame(), shop_art::title(), shop_art::labelPlate(), shop_art::oddsBox(),
      shop_art::rareBorder(), shop_art::ultraRareBorder(), shop_art::hoverRing(), shop_art::coin(),
      shop_art::doneButton(), shop_btn_art::rerollButton(), shop_btn_art::freezeButton(), shop_btn_art::ice(),
      shop_btn_art::slotButton(), shop_btn_art::smallCoin(), Sprites::find("spr_ShopBorder"),
      Sprites::find("spr_ExpandInvPlate"), Sprites::find("spr_kit_coin"),
      // An offer's tooltip, as the pointer comes over it.
      tooltip_spr::backerItem(), tooltip_spr::backerFood(), tooltip_spr::badgeItem(), tooltip_spr::badgeFood(),
      tooltip_spr::badgeRare(), tooltip_spr::badgeUltraRare(),
      // The perk gift.
      gift_art::backdrop(), gift_art::backdropOutline(), gift_art::lootTitle(), gift_art::pointer(),
      gift_art::chestClosed(), gift_art::chestOpen(), gift_art::skipButton(), gift_art::rareBorder(),
      gift_art::ultraRareBorder()};
  // Entries equal to kNoSprite are dropped, so paintAhead receives picture ids alone; the others
  // keep their order.
  std::erase(ids, kNoSprite);
  return ids;
}

std::vector<SpriteId> endScreensPictures() {
  const end_art::Sprites_& end = end_art::sprites();
  std::vector<SpriteId> ids = {end.sun,     end.gameOverTitle, end.victoryTitle, end.newHS,
                               end.oldHS,   end.newHSCh,       end.oldHSCh,      end.star,
                               end.newGameBtn, end.mainMenuBtn, end.winPlayspace, end.winPlayspaceRaised};
  std::erase(ids, kNoSprite);
  return ids;
}

void paintLaterScreensAhead() {
  if (!rt().hasGfx()) return;
  rt().gfx().paintAhead(laterScreensPictures());
}

bool runEndNear(const LvlMGMT& l) {
  if (!l.GameStarted) return false;
  // With a WinRound of 81 the round test first holds at CurrentRnd 80.
  if (Lives <= 0 || CurrentRnd >= l.WinRound - 1) return true;
  const EndGameBtn* end = rt().first<EndGameBtn>();
  // The button may not exist; the null test then makes the answer false.
  return end && end->EndGameSafety > 0;
}

void paintEndScreensAheadWhenNear(LvlMGMT& l) {
  // The flag is tested first, so once the pictures are handed over, later frames stop here.
  // Without graphics the flag stays false.
  if (l.EndScreensPaintedAhead || !rt().hasGfx() || !runEndNear(l)) return;
  rt().gfx().paintAhead(endScreensPictures());
  l.EndScreensPaintedAhead = true;
}

}  // namespace glorp
