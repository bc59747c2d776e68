/*
 * Runs the hazards of challenges 4, 6 and 7, each through a manager entity made by
 * CreateHazardManager(). In challenge 4 items age by rounds, carry a badge with their age and blow
 * up when their time is over. In challenge 6 a miss timer costs the player one item. In challenge
 * 7 a fuse ticks and then destroys the balls in play, sending explosions to the cells around them.
 * The first two share blowUpItem(), which empties the slot before the item goes.
 */
#include "modes/ch_hazards.h"

#include <algorithm>
#include <vector>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "core/cursor.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/seams.h"
#include "fx/effects.h"
#include "fx/flash_fx.h"
#include "item_effects/blasts.h"
#include "modes/ch_hazards_art.h"
#include "modes/pool_edits.h"
#include "perks/perk_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/item_drag.h"

namespace glorp {

GLORP_REGISTER(CH4Manager)
GLORP_REGISTER(CH6Manager)
GLORP_REGISTER(CH7Manager)

namespace {

// The badge sits on the slot's top right corner.
constexpr double kBadgeDX = 34, kBadgeDY = -34;

ItemMGMTRecord* slots() { return itemCatalogue(); }

std::size_t at(int slot) { return static_cast<std::size_t>(slot); }

// Slots count from 1, so 0 is refused. An id whose entity is gone, or is no item, gives null like
// an empty slot.
ItemParent* itemIn(const ItemMGMTRecord& im, int slot) {
  if (slot < 1 || slot > kItemSlots || at(slot) >= im.ItemInst.size()) return nullptr;
  Entity* e = rt().find(im.ItemInst[at(slot)]);
  return e && e->alive() ? e->as<ItemParent>() : nullptr;
}

// Out of its slot for good, with the item explosion and its sound.
void blowUpItem(ItemParent& item) {
  // The slot is cleared before the item is destroyed, so the catalogue does not keep the id of a
  // dead item. Without a catalogue the item still explodes.
  if (ItemMGMTRecord* im = slots())
    for (int s = 1; s <= kItemSlots && at(s) < im->ItemInst.size(); ++s) {
      if (im->ItemInst[at(s)] != item.id()) continue;
      im->Item[at(s)] = -1;
      im->ItemInst[at(s)] = kNone;
    }
  FX_ItemExplosion(item, 1);
  item.destroy();
}

}  // namespace

// ---- challenge 4: expiring items ----

void CH4Manager::reflect(FieldVisitor& v) {
  v.field("ExpirationRounds", ExpirationRounds);
  v.field("EDFlashAlp", EDFlashAlp);
}

void CH4Manager::itemAged(ItemParent& item) {
  EDFlashAlp = 1;
  setTimer(kFlash, 10);
  // The alarm sounds one round before the end: with ExpirationRounds at 5 it plays at age 4, and
  // the item blows up at 5. Several items ageing together do not stack the alarm.
  if (item.RoundsAlive == ExpirationRounds - 1) {
    Audio& a = rt().audio();
    if (!a.isPlaying(hazard_snd::expiryAlarm())) a.play(hazard_snd::expiryAlarm(), 1, false);
  }
  if (item.RoundsAlive == ExpirationRounds) blowUpItem(item);
}

// Starts from the slot's place, or the item's own when the slot has none, and follows the pointer
// while the item is dragged. A slot at (500, 300) puts the badge at (534, 266).
void CH4Manager::badgePlace(int slot, const ItemParent& item, double& bx, double& by) const {
  const ItemMGMTRecord* im = slots();
  bx = im && at(slot) < im->ItemX.size() ? im->ItemX[at(slot)] : item.x;
  by = im && at(slot) < im->ItemY.size() ? im->ItemY[at(slot)] : item.y;
  const DndMGMT* drag = rt().first<DndMGMT>();
  if (drag && drag->StoreSelI == item.id())
    if (const CursorRecord* pointer = rt().first<CursorRecord>()) {
      bx = pointer->x;
      by = pointer->y;
    }
  bx += kBadgeDX;
  by += kBadgeDY;
}

void CH4Manager::onDraw() {
  ChManagerPar::onDraw();  // the challenge's own icon
  const ItemMGMTRecord* im = slots();
  if (!im) return;
  Gfx& g = rt().gfx();
  const bool flashing = timerRunning(kFlash);
  for (int s = 1; s <= kItemSlots; ++s) {
    const ItemParent* item = itemIn(*im, s);
    if (!item) continue;
    double bx = 0, by = 0;
    badgePlace(s, *item, bx, by);
    // An age beyond the last badge picture stays on that picture.
    const double frame = std::clamp(item->RoundsAlive, 0.0, hazard_art::kBadgeFrames - 1.0);
    g.spriteExt(hazard_art::expiryBadge(), frame, bx, by, 1, 1, 0, kWhite, item->alpha);
    if (!flashing) continue;
    g.spriteExt(hazard_art::expiryFlash(), 0, bx, by, 1, 1, 0, kWhite, EDFlashAlp);
    EDFlashAlp = std::max(0.0, EDFlashAlp - 0.1);
  }
  g.setAlpha(1);
}

// ---- challenge 6: misses cost an item ----

void CH6Manager::onTimer(int n) {
  if (n != kMiss) return;
  if (!rt().exists<ItemParent>()) return;
  if (const ItemMGMTRecord* im = slots())
    for (int s = 1; s <= kItemSlots; ++s)
      if (ItemParent* item = itemIn(*im, s)) {
        // Only the first filled slot, counting from 1, loses its item. The save afterwards then
        // holds the loss.
        blowUpItem(*item);
        break;
      }
  seams::Save_AutoSave(true);
}

// ---- challenge 7: the explosive ball ----

void CH7Manager::onCreate() {
  ChManagerPar::onCreate();
  takeOutOfPools({49, 5});
  putInPool({25}, 1);
  if (PerkMGMT* pm = perkMgmt()) {
    pm->leavePool(perk_kind::kCheesy);
    pm->leavePool(perk_kind::kArchaic);
  }
  // The launcher stood before the run's modifier did: it takes the explosive look now.
  rt().forEach<GlorpLauncher>([](GlorpLauncher& g) { g.sprite = launcherImage(); });
}

void CH7Manager::lightFuse() {
  // The tick sounds after 60 steps and the blast follows 30 later. Both timers run whether or not
  // a ball is in play; each checks that for itself when it fires.
  setTimer(kTick, 60);
  setTimer(kBlast, 90);
}

// The ball must be a ParGlorp, because the cast below is unchecked; onTimer() passes nothing else.
void CH7Manager::blowUp(Entity& ball) {
  static_cast<ParGlorp&>(ball).ForceKillGlorp = 1;
  rt().createAtDepth<ItemExplodeFX>(ball.x, ball.y, ball.depth() - 1);
  Audio& a = rt().audio();
  // Balls that blow up together share one blast sound.
  if (!a.isPlaying(hazard_snd::ballBlast())) {
    static const std::vector<double> pitches = {0.9, 1, 1.1};
    a.play(hazard_snd::ballBlast(), 1, false, 0.8, rt().cosmeticRng().choose(pitches));
  }
  // Each cell within the radius gets its own small explosion, which starts at the ball and has
  // that cell as its target.
  for (Entity* cell : rt().inCircle(GridCell::classInfo(), ball.x, ball.y, kBlastRadius)) {
    auto* boom = rt().create<SmExplosion>(ball.x, ball.y, "Prompts");
    boom->TarX = cell->x;
    boom->TarY = cell->y;
  }
  ball.destroy();
}

void CH7Manager::onTimer(int n) {
  if (n == kTick) {
    if (rt().exists<ParGlorp>()) rt().audio().play(hazard_snd::fuseTick(), 1, false, 0.6);
  } else if (n == kBlast) {
    for (Entity* ball : rt().all(ParGlorp::classInfo()))
      if (ball->alive()) blowUp(*ball);
  }
}

Entity* CreateHazardManager(int mode, double x, double y) {
  World& w = rt();
  switch (mode) {
    case 4: {
      Entity* e = w.create<CH4Manager>(x, y, "GAME");
      // Only this manager gets its depth by hand, one more than the UnderCursor layer's, as its
      // onDraw() also draws the badges on the items.
      e->setDepth(World::layerDepthOf("UnderCursor") + 1);
      return e;
    }
    case 6:
      return w.create<CH6Manager>(x, y, "GAME");
    case 7:
      return w.create<CH7Manager>(x, y, "GAME");
    default:
      // Modes without a manager here give null, so the caller has to check the result.
      return nullptr;
  }
}

}  // namespace glorp
