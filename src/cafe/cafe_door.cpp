/*
 * Runs the cafe's door in the shop and the wipe that hides the swap between shop and cafe. A click
 * takes the door from state 0 to 1, and its next step makes a CafeDoorSlider. When the wipe is
 * shut, the slider's midpoint timer sets the door to state 2, and the door's own step then builds
 * the cafe and parks the shop and itself. A slider in mode 1 closes the cafe at that same midpoint
 * instead. The slider turns player input off when created and back on when destroyed, so it covers
 * the whole swap.
 */
#include "cafe/cafe_door.h"

#include <algorithm>
#include <cmath>

#include "cafe/cafe.h"
#include "cafe/cafe_art.h"
#include "cafe/cafe_mouth.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/seams.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"
#include "shop/shop_buttons.h"
#include "shop/shop_screen.h"

namespace glorp {

GLORP_REGISTER(GoToCafeBtn)
GLORP_REGISTER(CafeDoorSlider)

namespace {

constexpr int kDoorW = 150, kDoorH = 190;
constexpr int kDoorFrames = 4;
constexpr int kYellowBurst = rgb(255, 255, 0);
constexpr double kWipeX = 947, kWipeY = 272;
// The slider's timers and shutAt() both work from these two counts, which keeps the swap and the
// picture in step: 12 + 10 + 12 = 34 frames in all.
constexpr int kCloseFrames = 12, kHoldFrames = 10;
constexpr int kFramesPerOpenImage = 4;

// A shop door with a steaming cup in its window and a warm light behind it; the later
// frames swing it inwards, showing the lit room behind.
void paintDoor(Canvas& c, int frame) {
  // The two opening frames count as lit too, because kAjar and kOpen are numbered above kLit.
  const bool lit = frame >= GoToCafeBtn::kLit;
  const int wood = lit ? art::lighten(art::pal::kOrange, 0.15) : art::darken(art::pal::kOrange, 0.2);
  art::Look look;
  if (lit) art::paintGlow(c, kDoorW / 2.0, kDoorH / 2.0, 80, art::pal::kYellow, 0.45);
  // How much of the door's width still shows as it swings.
  const double swing = frame == GoToCafeBtn::kAjar ? 0.6 : frame == GoToCafeBtn::kOpen ? 0.25 : 1;
  art::layered(c, 18, 10, kDoorW - 18, kDoorH - 12, kDoorH, look, [&](Canvas& l, double dx, double dy) {
    const double w = kDoorW - 36, h = kDoorH - 22;
    if (swing < 1) {
      // The doorway: warm light and a glimpse of the counter.
      l.fillRoundRectVertical(18 + dx, 10 + dy, w, h, 40, art::pal::kYellow, art::lighten(art::pal::kOrange, 0.3));
      l.fillRect(24 + dx, 120 + dy, w - 12, 20, art::darken(art::pal::kOrange, 0.35));
      l.fillCircle(kDoorW / 2.0 + 14 + dx, 112 + dy, 9, kWhite);
    }
    // With w = 114 the leaf is about 68 px wide when ajar and 28.5 px when open; the doorway
    // painted above shows in the rest.
    const double dw = w * swing;
    l.fillRoundRectVertical(18 + dx, 10 + dy, dw, h, swing < 1 ? 18 : 40, art::lighten(wood, 0.2),
                            art::darken(wood, 0.25));
    // Window, cup and knob are placed for the full width, so a narrowed leaf ends here without
    // them.
    if (swing < 1) return;
    l.fillRoundRect(32 + dx, 112 + dy, w - 28, 52, 8, art::darken(wood, 0.2));
    const int glass = lit ? art::pal::kYellow : art::lighten(art::pal::kYellow, 0.1);
    l.fillRoundRect(34 + dx, 28 + dy, w - 32, 70, 26, art::pal::kInk);
    l.fillRoundRect(38 + dx, 32 + dy, w - 40, 62, 22, art::mix(glass, art::pal::kOrange, lit ? 0.1 : 0.35));
    const double cx = kDoorW / 2.0 + dx, cy = 74 + dy;
    l.fillRoundRect(cx - 16, cy - 12, 32, 22, 6, kWhite);
    l.strokeCircle(cx + 18, cy - 2, 6, 4, kWhite);
    l.fillRect(cx - 20, cy + 10, 40, 4, art::pal::kInk);
    for (int k = -1; k <= 1; ++k) l.line(cx + 8 * k, cy - 16, cx + 8 * k + 3, cy - 30, 3, kWhite, 0.8);
    // The knob sits low on the plate, clear of the label drawn across its middle.
    l.fillCircle(kDoorW - 40 + dx, 150 + dy, 6, art::pal::kGold);
  });
}

Pcm doorSound() {
  synth::Buffer b;
  synth::Tone knock;
  knock.wave = synth::Wave::Triangle;
  knock.freq = 180;
  knock.freqEnd = 110;
  knock.held = 0.05;
  knock.env = {0.001, 0.06, 0.2, 0.08};
  knock.gain = 0.6;
  synth::add(b, knock, 0);
  synth::Tone bell;
  bell.wave = synth::Wave::Sine;
  bell.freq = synth::midiHz(84);
  bell.held = 0.02;
  bell.env = {0.001, 0.4, 0.1, 0.4};
  bell.gain = 0.35;
  synth::add(b, bell, 0.08);
  // The same tone is added again with a new pitch, so the second chime keeps the envelope and gain
  // of the first.
  bell.freq = synth::midiHz(88);
  synth::add(b, bell, 0.2);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

// Without an item record the door is fully transparent, and the clamp keeps a fade value outside
// 0..1 from reaching alpha.
double shopFade() {
  const ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  return im ? std::clamp(im->ShopFadeVal, 0.0, 1.0) : 0.0;
}

}  // namespace

namespace cafe_art {
SpriteId door() {
  static const SpriteId id =
      defineSprite(centredSpriteDef("spr_GoToCafeBtn", kDoorW, kDoorH, kDoorFrames, "General", 0), paintDoor);
  return id;
}
}  // namespace cafe_art

SoundId cafeDoorCreateSound() {
  static const SoundId id = synth::defineSound("snd_CafeDoorCreate", AudioGroup::Sfx, doorSound);
  return id;
}

namespace {
// The comma expression runs both definitions during static initialisation, so they don't wait for
// the first door; the function statics make later calls return the same ids.
[[maybe_unused]] const bool kRegistered = (cafe_art::door(), cafeDoorCreateSound(), true);
}  // namespace

// ---- the door ----

void GoToCafeBtn::onCreate() {
  sprite = cafe_art::door();
  imageSpeed = 0;
  imageIndex = kClosed;
  alpha = shopFade();
  rt().audio().play(cafeDoorCreateSound(), 12, false, 1, 0.6);
  // InitialUnlock still has its default while onCreate runs; the delay lets the door's maker set
  // it before the timer reads it.
  setTimer(kUnlockBurst, 5);
}

void GoToCafeBtn::onStep() {
  alpha = shopFade();
  if (CafeDoorState == 0) {
    OpenFrames = 0;
    imageIndex = CursTar == id() ? kLit : kClosed;
    // The door answers whatever the fade stands at, but only while the cafe is shut.
    if (CursTar == id() && B_PressRelease == 1 && !rt().exists<CafeMGMT>()) {
      rt().audio().play(cafeDoorCreateSound(), 12, false, 1, 0.6);
      CafeDoorState = 1;
    }
    return;
  }
  OpenFrames += 1;
  // Steps 1 to 3 after the click keep the lit picture, step 4 shows the door ajar, step 8 shows it
  // open, and the min holds it there.
  imageIndex = std::min<double>(kOpen, static_cast<double>(kLit) + std::floor(OpenFrames / kFramesPerOpenImage));
  // State 1 lasts until the wipe's midpoint, so without the exists check each step in between
  // would add another slider.
  if (CafeDoorState == 1 && !rt().exists<CafeDoorSlider>()) {
    const ItemMGMT* im = rt().first<ItemMGMT>();
    // The wipe gets the item manager's depth less 10, while the cafe's pieces get that depth less
    // 3 or 4, so it covers them as they appear.
    auto* wipe = rt().createAtDepth<CafeDoorSlider>(kWipeX, kWipeY, (im ? im->depth() : depth() + 1) - 10);
    wipe->DoorSliderMode = 0;
  }
  if (CafeDoorState == 2 && !rt().exists<CafeMGMT>()) buildCafe();
}

void GoToCafeBtn::buildCafe() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  // With no item manager nothing is built and the state stays 2, so the next step tries again.
  if (!im) return;
  const double d = im->depth(), m = d - 3;
  auto* cafe = rt().createAtDepth<CafeMGMT>(0, 0, m);
  // The offers are read from the shop's live cells, so this has to come before parkShop() puts
  // those cells away.
  cafe->copyShopOffers();
  cafe->parkShop();
  if (ItemMGMT* mg = rt().first<ItemMGMT>()) mg->InCafeSeq = 1;
  rt().createAtDepth<CafeBackBtn>(kCafeBackX, kCafeBackY, m - 1);
  rt().createAtDepth<CafeTxt>(kCafeTitleX, kCafeTitleY, m - 1);
  rt().createAtDepth<CafeMouth>(kCafeMouthX, kCafeMouthY, m - 1);
  rt().createAtDepth<RerollBtnCafe>(kCafeRerollX, kCafeRerollY, m - 1);
  rt().createAtDepth<RarityOddsBox>(kCafeOddsX, kCafeOddsY, m - 1);
  // The hearts move into the cafe's compact rows, just under the wipe.
  seams::ShowLives(false, 0);
  // The door parks itself last, once everything else is built, and joins the list of parked shop
  // entities first so that it is on record with them.
  cafe->DeActvItemSeqList.push_back(id());
  rt().deactivate(this);
}

void GoToCafeBtn::onTimer(int n) {
  if (n == kUnlockBurst && InitialUnlock == 1) Part_ColFireworks(*this, PartAmt(30), kYellowBurst);
}

void GoToCafeBtn::onDraw() {
  drawSelf();
  Gfx& g = rt().gfx();
  // The sign squeezes as the door swings away.
  const int shown = std::min(2, static_cast<int>(std::lround(imageIndex)));
  static constexpr double kScale[] = {1, 0.85, 0.35};
  static constexpr double kLeft[] = {37, 40, 45};
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Middle);
  g.setColour(kBlack);
  g.setAlpha(alpha);
  g.textExtTransformed(x - kLeft[shown], y + 25, Text("cafe_door"), 26, 500, kScale[shown], 1, 0);
  g.setAlpha(1);
  g.setColour(kWhite);
  g.setVAlign(VAlign::Top);
}

void GoToCafeBtn::reflect(FieldVisitor& v) {
  v.field("CafeDoorState", CafeDoorState);
  v.field("InitialUnlock", InitialUnlock);
  v.field("OpenFrames", OpenFrames);
}

// ---- the wipe ----

void CafeDoorSlider::onCreate() {
  sprite = cafe_art::wipe();
  TogglePlayerInput(0);
  setTimer(kMidpoint, kCloseFrames);
}

// However it goes, the input it held back comes back with it.
void CafeDoorSlider::onDestroy() { TogglePlayerInput(1); }

// Rises from 0 to 1 over frames 0 to 12, stays at 1 up to frame 22, then falls to 0 at frame 34.
// Frame 6 gives 6 / 12 = 0.5, and frame 28 gives (34 - 28) / 12 = 0.5 again. The max keeps later
// frames at 0.
double CafeDoorSlider::shutAt(double frame) {
  if (frame <= kCloseFrames) return frame / kCloseFrames;
  if (frame <= kCloseFrames + kHoldFrames) return 1;
  return std::max(0.0, (2.0 * kCloseFrames + kHoldFrames - frame) / kCloseFrames);
}

void CafeDoorSlider::onStep() { Elapsed += 1; }

void CafeDoorSlider::onTimer(int n) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  switch (n) {
    case kMidpoint:
      if (im) im->CafeDoorSliderDep = depth();
      rt().audio().play(cafe_art::wipeBang(), 2, false);
      if (DoorSliderMode == 0) {
        // The cafe is not built here but in the door's own step; the shut frames that follow keep
        // the screen covered meanwhile.
        if (auto* door = rt().first<GoToCafeBtn>()) door->CafeDoorState = 2;
      } else if (CafeMGMT* cafe = rt().first<CafeMGMT>()) {
        cafe->close();
        seams::ShowLives(false, 0);
      }
      // The timers run midpoint, hold, end, which is not the order of their numbers.
      setTimer(kHold, kHoldFrames);
      break;
    case kHold:
      setTimer(kEnd, kCloseFrames);
      break;
    case kEnd:
      // Reached after entering as well as leaving; it returns at once when no helper holds
      // charges.
      PayPickleRatCharges();
      destroy();
      break;
    default:
      break;
  }
}

void CafeDoorSlider::onDraw() {
  const double shut = shutAt(Elapsed);
  if (shut <= 0) return;
  // Just the height follows the wipe: at shut = 0.5 it is 421 px of the full 842, at unchanged
  // width.
  rt().gfx().spriteExt(sprite, 0, x, y, cafe_art::kWipeScale, cafe_art::kWipeScale * shut, 0, kWhite, 1);
}

void CafeDoorSlider::reflect(FieldVisitor& v) {
  v.field("DoorSliderMode", DoorSliderMode);
  v.field("Elapsed", Elapsed);
}

}  // namespace glorp
