/*
 * Gives the marks over item slots their pictures and ends the short-lived ones by a timer, by
 * fading out or when a drag begins. The charge bar and the forcing beam are filled in by their
 * creator straight after creation; the bar then follows its item by id, while the beam draws
 * between two fixed points.
 */
#include "items/item_cues.h"

#include <algorithm>

#include "core/item_parent.h"
#include "core/names.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_art.h"
#include "items/item_parent.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

namespace {

bool dragging() { return existsNamed(named::DndMGMT); }

}  // namespace

void LockedSlot::onCreate() { sprite = item_spr::lock(); }

void ItemBacker::onCreate() {
  sprite = item_spr::plateCorrupted();
  imageSpeed = 0;
  imageIndex = 1;
}

// Goes back to frame 1 whichever plate is chosen, so a plate lifted by a drag settles as placed.
void ItemBacker::showPlate(Plate p) {
  sprite = p == Evil ? item_spr::plateEvil() : item_spr::plateCorrupted();
  imageIndex = 1;
}

void ItemErr::onCreate() {
  sprite = item_spr::error();
  setTimer(kHold, 20);
  for (Entity* e : rt().all(ItemErr::classInfo()))
    if (e != this && e->alive()) e->destroy();
}

void ItemErr::onStep() {
  // Alpha holds while the timer runs, then falls by 0.05 a step, so a full mark is gone about
  // twenty steps later.
  if (!timerRunning(kHold)) alpha = std::max(0.0, alpha - 0.05);
  if (dragging() || existsNamed(named::IOCDnd)) {
    destroy();
    return;
  }
  if (alpha <= 0) destroy();
}

void ItemLight::onCreate() {
  sprite = item_spr::light();
  imageSpeed = 0;
  imageIndex = 1;
  setTimer(kGone, 4);
}

void ItemLight::onTimer(int n) {
  if (n == kGone) destroy();
}

void ItemEffectUp::onCreate() {
  sprite = item_spr::effectUp();
  setTimer(kGone, 34);
  Audio& a = rt().audio();
  // Several items can grow on the same update; the check lets one sound stand for them all.
  if (!a.isPlaying(item_snd::effectUp())) a.play(item_snd::effectUp(), 1, false, 0.5, 0.9);
  Part_NewLife(*this, PartAmt(20));
}

void ItemEffectUp::onStep() {
  if (dragging()) destroy();
}

void ItemEffectUp::onTimer(int n) {
  if (n == kGone) destroy();
}

void DisableItemMark::onCreate() { sprite = item_spr::disabled(); }

ItemChargeBar* ItemChargeBar::make(const Entity& item, double x, double y, int frames) {
  auto* bar = rt().createAtDepth<ItemChargeBar>(x, y, item.depth() - 1);
  bar->ParentItem = item.id();
  bar->ChargeTime = frames;
  bar->setTimer(kRunDown, frames);
  bar->imageIndex = 32;
  return bar;
}

void ItemChargeBar::onCreate() {
  sprite = item_spr::chargeBar();
  imageSpeed = 0;
}

void ItemChargeBar::onStep() {
  // Looked up afresh on each step, because the item can be destroyed before the bar runs down.
  Entity* parent = rt().find(ParentItem);
  auto* item = parent ? parent->as<ItemParent>() : nullptr;
  if (!item || item->DisableItem) {
    destroy();
    return;
  }
  // Frames left scale to 0..32: with a ChargeTime of 60 and 30 frames left the index is 16. The
  // test on ChargeTime avoids a division by zero.
  imageIndex = ChargeTime > 0 ? 32 * std::max(0, timer(kRunDown)) / ChargeTime : 0;
}

void ItemChargeBar::onTimer(int n) {
  if (n == kRunDown) destroy();
}

void ItemChargeBar::reflect(FieldVisitor& v) {
  v.field("ChargeTime", ChargeTime);
  v.field("ParentItem", ParentItem);
}

void ForceTrigBeamFX::onStep() {
  BeamAlp = std::clamp(BeamAlp - 0.1, 0.0, 1.0);
  // Ten steps of 0.1 leave a rounding crumb above 0: the tenth update ends it.
  if (BeamAlp <= 1e-5) destroy();
}

void ForceTrigBeamFX::onDraw() {
  Gfx& g = rt().gfx();
  g.setAlpha(BeamAlp);
  g.lineColour(StartX, StartY, TarX, TarY, 3, rgb(255, 255, 0),
               InvalidBeam ? rgb(255, 0, 0) : rgb(0, 255, 0));
  // Alpha is shared drawing state, so it is put back for whatever draws next.
  g.setAlpha(1);
}

void ForceTrigBeamFX::reflect(FieldVisitor& v) {
  v.field("StartX", StartX);
  v.field("StartY", StartY);
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("InvalidBeam", InvalidBeam);
  v.field("BeamAlp", BeamAlp);
}

GLORP_REGISTER(LockedSlot)
GLORP_REGISTER(ItemBacker)
GLORP_REGISTER(ItemErr)
GLORP_REGISTER(ItemLight)
GLORP_REGISTER(ItemEffectUp)
GLORP_REGISTER(DisableItemMark)
GLORP_REGISTER(ItemChargeBar)
GLORP_REGISTER(ForceTrigBeamFX)

}  // namespace glorp
