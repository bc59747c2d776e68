/*
 * Flies coin pickups to the coin counter and pays them from their destroy handlers. Each step
 * fly() moves a coin by GCSpd toward the first CoinIndic and destroys it on arrival; onDestroy()
 * then raises Money within the cap and adds to CoinsEarned. Payment therefore hangs on
 * destruction, and pays() is what holds it back.
 */
#include "board/coins.h"

#include <algorithm>

#include "board/board_art.h"
#include "board/board_util.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "fx/board_cues.h"
#include "fx/floating_number.h"
#include "fx/particles_fx.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

namespace {

double moneyCap() {
  LvlMGMT* l = lvl();
  // Without a level manager the cap falls back to 99.
  return l ? l->MaxMoney : 99;
}

void earned(double coins) {
  if (LvlMGMT* l = lvl()) l->CoinsEarned += coins;
}

}  // namespace

void CoinIndic::onCreate() { sprite = kNoSprite; }

// ---- GhostCoin ----

void GhostCoin::onCreate() {
  sprite = board_spr::ghostCoin();
  GCSpd = 25;
  ForceKill = false;
  PlaySound = 0;
  // Coins are never paid in the tutorial, nor under the supervisor that forbids them.
  if (rt().room() == "Roo_Tutorial" || modifierInForce(RunModifier::SV9)) {
    // Must be set before destroy(), because onDestroy() asks pays().
    ForceKill = true;
    destroy();
  }
}

bool GhostCoin::fly() {
  CoinIndic* m = rt().first<CoinIndic>();
  if (!m) return false;
  // Within one step of the target the coin snaps onto it, so it can't overshoot and circle.
  if (pointDistance(x, y, m->x, m->y) > GCSpd) {
    double dir = pointDirection(x, y, m->x, m->y);
    x += lengthdirX(GCSpd, dir);
    y += lengthdirY(GCSpd, dir);
    return false;
  }
  x = m->x;
  y = m->y;
  destroy();
  return true;
}

void GhostCoin::onStep() { fly(); }

bool GhostCoin::pays() const { return !ForceKill && !modifierInForce(RunModifier::SV9); }

void GhostCoin::onDestroy() {
  if (!pays()) return;
  if (CoinIndic* m = rt().first<CoinIndic>()) {
    FlyingNumber(m->x + 30, m->y - 30, kWhite, "+1 Coin!", 1, 1);
    Money = std::clamp(Money + 1, 0.0, moneyCap());
    earned(1);
  }
  if (PlaySound != 0) rt().audio().play(board_snd::coin(), 2, false, 0.8);
}

void GhostCoin::reflect(FieldVisitor& v) {
  v.field("GCSpd", GCSpd);
  v.field("ForceKill", ForceKill);
  v.field("PlaySound", PlaySound);
}

// ---- GhostCoinBig ----

void GhostCoinBig::onCreate() {
  GhostCoin::onCreate();
  // The base handler may already have destroyed this coin.
  if (!alive()) return;
  sprite = board_spr::ghostCoinBig();
  GCSpd = 20;
}

void GhostCoinBig::onStep() {
  if (!fly()) Part_RarePerk(x, y, PartAmt(8));
}

void GhostCoinBig::onDestroy() {
  if (!pays()) return;
  if (CoinIndic* m = rt().first<CoinIndic>()) {
    FlyingNumber(m->x + 30, m->y - 30, kWhite, "X2 Coins!", 1, 1);
    // The count of coins earned grows by what the doubling adds before the cap.
    const double before = Money;
    // With 60 coins and a cap of 99, Money becomes 99 while 60 is counted as earned.
    Money = std::clamp(Money * 2, 0.0, moneyCap());
    earned(std::max(0.0, before));
  }
  if (PlaySound != 0) rt().audio().play(board_snd::coin(), 2, false, 0.5);
  Part_ColFireworks(*this, PartAmt(20), 65535);
}

// ---- bonus targets ----

void BonusParent::onDestroy() {
  // Targets destroyed close together share one sound instead of stacking it.
  if (!rt().audio().isPlaying(board_snd::bonus())) rt().audio().play(board_snd::bonus(), 2, false);
  Part_Fireworks(*this, PartAmt(20));
  Part_BonusPeg(*this, PartAmt(40));
  FlyingNumber(x, y, kWhite, "+1 Coin", 1, 1);
}

void BonusCoin::onCreate() { sprite = board_spr::ghostCoin(); }

GLORP_REGISTER(CoinIndic)
GLORP_REGISTER(GhostCoin)
GLORP_REGISTER(GhostCoinBig)
GLORP_REGISTER_ABSTRACT(BonusParent)
GLORP_REGISTER(BonusCoin)

}  // namespace glorp
