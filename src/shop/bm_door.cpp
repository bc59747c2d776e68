/*
 * Runs the visit to the locked door, from its shaking entrance to the open market or the skip.
 * ShowBMDoor creates a BMLock and two buttons, which find each other by type in each step and cope
 * with one being gone. The use-key button only sets UsedBMKey on the door; the door then goes from
 * waiting through unlocking to opened, flying the key in, playing its frames and opening the
 * market from a timer. The skip button ends the visit itself and puts the door on its removal
 * timer. Whichever button was pressed fades out and destroys both.
 */
#include "shop/bm_door.h"

#include <algorithm>
#include <cmath>

#include "board/jumble.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/bm_art.h"
#include "shop/shop_presses.h"
#include "shop/shop_screen.h"
#include "shop/unique_items.h"
#include "shop/venue_open.h"

namespace glorp {

GLORP_REGISTER(BMLock)
GLORP_REGISTER(UseBMKeyBtn)
GLORP_REGISTER(SkipBMBtn)

namespace {

// The alcove is drawn at this fixed point and not at the door's own position, so it holds still
// while the shake moves the door.
constexpr double kBackdropX = 947, kBackdropY = 676;
constexpr double kPromptY = 413;
constexpr double kKeyInLock = 54;   // the keyhole, below the door's centre
constexpr double kKeySpeed = 15;    // px a frame toward the keyhole
constexpr int kUnlockSoundFrame = 5;
constexpr int kLightGrey = rgb(200, 200, 200);
// The prompt keeps between the corner studs of the door's frame.
constexpr double kPromptW = 420;
// The use-key button's face (280 px) less a little room at each end, and the key after
// the label: 12 px of gap and the half-size picture.
constexpr double kUseKeyFaceHalf = 128;
constexpr double kKeyGap = 12, kKeyHalfW = 24;
// Room for the skip button's label on its 150 px face.
constexpr double kSkipLabelW = 130;

BMLock* door() { return rt().first<BMLock>(); }

bool doorShaking() {
  const BMLock* d = door();
  return d && d->LockInitAnim;
}

using shop_presses::releasedOn;

void fadeOutButtons(double& alpha) { alpha = std::max(0.0, alpha - 0.1); }

}  // namespace

// Gives kNone when there is no item manager or the row holds no Suspicious Key.
Id KeyTheDoorSpends() {
  const UnqItemMGMT* m = rt().first<UnqItemMGMT>();
  if (!m) return kNone;
  // The last Suspicious Key, not whatever came last: a Plastic Key opens nothing.
  const auto keys = m->carried();
  for (auto it = keys.rbegin(); it != keys.rend(); ++it)
    if ((*it)->isA<Unq_SuspiciousKey>()) return (*it)->id();
  return kNone;
}

void HoldBoardBehindBMDoor() {
  rt().deactivateClass(GlorpLauncher::classInfo());
  rt().deactivateClass(JumbleBtn::classInfo());
  holdBoardPegs();
  rt().deactivateClass(GridCell::classInfo());
}

bool ShowBMDoor() {
  // Tested before anything else, so a round without the key leaves the board running.
  if (!rt().exists<Unq_SuspiciousKey>()) return false;
  HoldBoardBehindBMDoor();
  // A lower depth is drawn in front, so the buttons lie over the door on the Prompts layer.
  const double above = World::layerDepthOf("Prompts") - 1;
  rt().create<BMLock>(kBMLockX, kBMLockY, "Prompts");
  rt().createAtDepth<UseBMKeyBtn>(kUseKeyX, kUseKeyY, above);
  rt().createAtDepth<SkipBMBtn>(kSkipX, kSkipY, above);
  return true;
}

bool BMDoorVisitPending() {
  const BMLock* d = rt().first<BMLock>();
  // An opened door still stands for some steps while it fades, and a skipped one until its timer
  // ends, so its mere existence does not mean the visit is pending.
  if (!d || d->BMLockState == BMLock::kOpened) return false;
  const SkipBMBtn* skip = rt().first<SkipBMBtn>();
  return !(skip && skip->SkippedBM);
}

// ---- the door ----

void BMLock::onCreate() {
  sprite = bm_art::door();
  // The picture must not animate by itself; unlock() moves it on frame by frame.
  imageSpeed = 0;
  imageIndex = 0;
  alpha = 0;
  BMLockState = kWaiting;
  // The item manager lets go of the pause again on its next update: no shop is open yet.
  PauseGame = 1;
  // flyKey() takes no key while this runs. The entrance shake lasts longer, so by the time the
  // button can be pressed the wait is normally over.
  setTimer(kKeyWait, 20);
}

void BMLock::shake() {
  const int bits = static_cast<int>(rt().cosmeticRng().irandomRange(3, 4));
  Part_SBallCol(x, y, PartAmt(bits), kWhite);
  // With the starting values the moves are 12, -11, 10 and so on to 4. That is nine shakes, after
  // which the door rests 8 px below where it was created.
  y += LIA_Spd * LIA_Dir;
  LIA_Dir = -LIA_Dir;
  if (!rt().audio().isPlaying(bm_art::doorShake())) rt().audio().play(bm_art::doorShake(), 2, false, 0.6);
  LIA_Spd = std::max(0.0, LIA_Spd - LIA_Fric);
  // Lets the buttons appear: both stay hidden while LockInitAnim is set.
  if (LIA_Spd <= 3) LockInitAnim = false;
}

// Called in each step once the key is used. The first call that finds a key claims it in SpentKey;
// later calls move it to the keyhole, shrink it there and then start the unlocking.
void BMLock::flyKey() {
  Entity* key = rt().find(SpentKey);
  if (!key) {
    if (timerRunning(kKeyWait) || !rt().exists<Unq_SuspiciousKey>()) return;
    SpentKey = KeyTheDoorSpends();
    key = rt().find(SpentKey);
    if (!key) return;
    // Brings the key in front of the door for its flight.
    key->setDepth(depth() - 1);
    key->imageSpeed = 0;
  }
  const double tx = x, ty = y + kKeyInLock;
  const double dist = std::hypot(tx - std::round(key->x), ty - std::round(key->y));
  // Flies only while more than one step away, since a full step of 15 px from nearer by would
  // overshoot and make the key swing about the keyhole.
  if (dist > kKeySpeed) {
    key->xscale = key->yscale = std::min(1.0, key->xscale + 0.1);
    const double a = std::atan2(ty - key->y, tx - key->x);
    key->x += std::cos(a) * kKeySpeed;
    key->y += std::sin(a) * kKeySpeed;
    return;
  }
  key->x = tx;
  key->y = ty;
  key->xscale = key->yscale = std::max(0.0, key->xscale - 0.1);
  // Ten steps of 0.1 down from 1 leave a tiny remainder instead of 0, so the test allows for it.
  if (key->xscale > 0.00001) return;
  // The burst is placed by the key, so it comes before the key is destroyed.
  Part_ColFireworks(*key, PartAmt(30), kWhite);
  key->destroy();
  BMLockState = kUnlocking;
}

void BMLock::unlock() {
  const int last = bm_art::kDoorFrames - 1;
  // One frame a step, from 0 to 9. The sound belongs to frame 5, which is passed once.
  if (imageIndex < last) imageIndex = std::min<double>(last, imageIndex + 1);
  if (static_cast<int>(imageIndex) == kUnlockSoundFrame && !rt().audio().isPlaying(bm_art::unlock()))
    rt().audio().play(bm_art::unlock(), 2, false, 1, 0.8);
  // The door stays on its last frame for the rest of this state, so the flag keeps the timer from
  // being set again in each step.
  if (static_cast<int>(imageIndex) < last || openTimerSet_) return;
  openTimerSet_ = true;
  // The spent key leaves the row.
  if (UnqItemMGMT* m = rt().first<UnqItemMGMT>()) {
    auto& row = m->UnqItem;
    // The row holds ids as doubles, and the id still matches after the key itself is gone. The
    // search runs from the back, and std::next(it).base() turns the reverse position into the
    // forward one of the same element.
    auto it = std::find(row.rbegin(), row.rend(), static_cast<double>(SpentKey));
    if (it != row.rend()) row.erase(std::next(it).base());
  }
  setTimer(kOpen, 30);
}

void BMLock::onStep() {
  // Opened, it fades out over the frames it has left, as the market fades in under it.
  alpha = BMLockState == kOpened ? std::max(0.0, alpha - 0.05) : std::min(1.0, alpha + 0.1);
  if (LockInitAnim) {
    LIA_StartDel += 1;
    // The first shake comes in the ninth step: the delay is reached in the sixth, which already
    // counts as the first of four interval steps. After that there is one every four steps.
    if (LIA_StartDel >= LIA_StartDelTime) {
      LIA_Timer += 1;
      if (LIA_Timer >= LIA_Interval) {
        LIA_Timer = 0;
        shake();
      }
    }
  }
  // flyKey() may change the state, and the next line then plays the first unlocking frame in the
  // same step.
  if (BMLockState == kWaiting && UsedBMKey) flyKey();
  if (BMLockState == kUnlocking) unlock();
  if (BMLockState == kOpened && !goneTimerSet_) {
    goneTimerSet_ = true;
    // Twenty steps match the fade of 0.05 a step, so the door is invisible when it is removed.
    setTimer(kGone, 20);
  }
}

void BMLock::onTimer(int n) {
  switch (n) {
    case kOpen:
      // The state changes first, so BMDoorVisitPending() is already false while the market opens.
      // The autosave comes last and so includes the counted visit.
      BMLockState = kOpened;
      if (LvlMGMT* l = lvl()) l->ShopsHit += 1;
      GiveItemBM(-1);
      TogglePlayerInput(1);
      seams::Save_AutoSave(true);
      break;
    case kGone:
      destroy();
      break;
    default:
      break;
  }
}

void BMLock::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(bm_art::doorBackdrop(), 0, kBackdropX, kBackdropY, 1, 1, 0, kWhite, alpha);
  g.spriteExt(bm_art::doorOutline(), 0, kBackdropX, kBackdropY, 1, 1, 0, kWhite, alpha);
  g.setFont(LocalEqualFont(3));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(alpha);
  OutlineText(x, kPromptY, kBlack, rgb(255, 51, 51), Text("bmdoorprompt"), kPromptW);
  g.setAlpha(1);
  g.spriteExt(sprite, imageIndex, x, y, xscale, yscale, 0, kWhite, alpha);
  // Colour and alignment are shared by whatever draws next, so they go back to the usual values.
  g.setColour(kWhite);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void BMLock::reflect(FieldVisitor& v) {
  v.field("BMLockState", BMLockState);
  v.field("UsedBMKey", UsedBMKey);
  v.field("LockInitAnim", LockInitAnim);
  v.field("LIA_StartDel", LIA_StartDel);
  v.field("LIA_StartDelTime", LIA_StartDelTime);
  v.field("LIA_Spd", LIA_Spd);
  v.field("LIA_Interval", LIA_Interval);
  v.field("LIA_Timer", LIA_Timer);
  v.field("LIA_Fric", LIA_Fric);
  v.field("LIA_Dir", LIA_Dir);
}

// ---- the use-key button ----

void UseBMKeyBtn::onCreate() {
  sprite = bm_art::useKeyButton();
  imageSpeed = 0;
  imageIndex = kIdle;
  alpha = 0;
}

void UseBMKeyBtn::onStep() {
  const SkipBMBtn* skip = rt().first<SkipBMBtn>();
  // After a skip the other button fades and destroys this one; carrying on here would fade it
  // twice as fast.
  if (skip && skip->SkippedBM) return;
  BMLock* d = door();
  if (d && !d->UsedBMKey) {
    if (d->LockInitAnim) {
      alpha = 0;
      return;
    }
    alpha = std::min(1.0, alpha + 0.1);
    imageIndex = CursTar == id() ? kHover : kIdle;
    if (releasedOn(*this)) {
      d->UsedBMKey = true;
      if (ItemMGMT* im = rt().first<ItemMGMT>()) im->SkippedBMSeq = 0;
      rt().audio().play(uiPressSound(), 2, false);
      // Nothing else is pressed until the market is open.
      TogglePlayerInput(0);
    }
    return;
  }
  fadeOutButtons(alpha);
  // The skip button stands still once the key is used, so this one fades it as well.
  if (SkipBMBtn* s = rt().first<SkipBMBtn>()) fadeOutButtons(s->alpha);
  if (alpha <= 0 || !d) {
    if (SkipBMBtn* s = rt().first<SkipBMBtn>()) s->destroy();
    destroy();
  }
}

void UseBMKeyBtn::onDraw() {
  if (alpha <= 0) return;
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, kWhite, alpha);
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(alpha);
  const std::string label = Text("bmdoor_usekey");
  double tx = x - 7, scale = 1;
  const double ty = y - 4, tw = g.textWidth(label);
  // A label too long for that place centres with its key on the face, shrunk to fit it.
  if (tx + tw / 2 + kKeyGap + 2 * kKeyHalfW > x + kUseKeyFaceHalf || tx - tw / 2 < x - kUseKeyFaceHalf) {
    // The limit is 2 * (128 - 24) - 12 = 196 px. Centred 30 px left of the button, such a label
    // runs from x - 128 to x + 68; the gap of 12 and the key of 48 then end at x + 128, the other
    // end of the face.
    scale = WidthFitScale(label, 2 * (kUseKeyFaceHalf - kKeyHalfW) - kKeyGap);
    tx = x - kKeyGap / 2 - kKeyHalfW;
  }
  g.setColour(imageIndex == kHover ? kWhite : kLightGrey);
  g.textTransformed(tx, ty, label, scale, scale, 0);
  const double keyX = tx + tw * scale / 2 + kKeyGap + kKeyHalfW;
  g.spriteExt(bm_art::suspiciousKey(), std::floor(JitterFrame), keyX, ty, 0.5, 0.5, 0, kWhite, alpha);
  g.setAlpha(1);
  g.setColour(kWhite);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

// ---- the skip button ----

void SkipBMBtn::onCreate() {
  sprite = bm_art::skipButton();
  imageSpeed = 0;
  imageIndex = kIdle;
  alpha = 0;
}

void SkipBMBtn::onStep() {
  BMLock* d = door();
  if (!SkippedBM) {
    // While the door shakes the button is held invisible. Once the key is used its alpha is left
    // alone, because the use-key button is fading it.
    if (doorShaking() || (d && d->UsedBMKey)) {
      if (doorShaking()) alpha = 0;
      return;
    }
    alpha = std::min(1.0, alpha + 0.1);
    imageIndex = CursTar == id() ? kHover : kIdle;
    if (!releasedOn(*this)) return;
    // The visit is counted here because a skipped door never reaches the kOpen timer that counts
    // it otherwise.
    if (LvlMGMT* l = lvl()) l->ShopsHit += 1;
    GiveItem(-1);
    if (d) d->setTimer(BMLock::kGone, 20);
    rt().audio().play(uiPressSound(), 2, false, 0.8, 0.8);
    if (ItemMGMT* im = rt().first<ItemMGMT>()) im->SkippedBMSeq = 1;
    // Set before the autosave, so the save holds the skip.
    SkippedBM = true;
    seams::Save_AutoSave(true);
    return;
  }
  fadeOutButtons(alpha);
  UseBMKeyBtn* use = rt().first<UseBMKeyBtn>();
  if (use) fadeOutButtons(use->alpha);
  // The opening shop covers what is left of the door.
  if (const ShopSeqBG* bg = rt().first<ShopSeqBG>(); bg && d) {
    // A greater depth lies further back, so the buttons go just behind the shop's background and
    // the door behind them.
    setDepth(bg->depth() + 1);
    if (use) use->setDepth(bg->depth() + 1);
    d->setDepth(bg->depth() + 2);
  }
  if (alpha <= 0) {
    if (use) use->destroy();
    destroy();
  }
}

void SkipBMBtn::onDraw() {
  if (alpha <= 0) return;
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, kWhite, alpha);
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(alpha);
  g.setColour(imageIndex == kHover ? kWhite : kLightGrey);
  const std::string label = Text("bmdoor_skip");
  const double scale = WidthFitScale(label, kSkipLabelW);
  g.textTransformed(x, y - 4, label, scale, scale, 0);
  g.setAlpha(1);
  g.setColour(kWhite);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void SkipBMBtn::reflect(FieldVisitor& v) { v.field("SkippedBM", SkippedBM); }

}  // namespace glorp
