#include "cafe/cafe_door.h"

#include <algorithm>

#include "core/game.h"
#include "core/item_mgmt.h"
#include "fx/particles_fx.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(GoToCafeBtn)

namespace {

constexpr int kDoorW = 150, kDoorH = 190;

// A shop door with a steaming cup in its window and a warm light behind it.
void paintDoor(Canvas& c, int frame) {
  const bool lit = frame == 1;
  const int wood = lit ? art::lighten(art::pal::kOrange, 0.15) : art::darken(art::pal::kOrange, 0.2);
  art::Look look;
  if (lit) art::paintGlow(c, kDoorW / 2.0, kDoorH / 2.0, 80, art::pal::kYellow, 0.45);
  art::layered(c, 18, 10, kDoorW - 18, kDoorH - 12, kDoorH, look, [&](Canvas& l, double dx, double dy) {
    const double w = kDoorW - 36, h = kDoorH - 22;
    l.fillRoundRectVertical(18 + dx, 10 + dy, w, h, 40, art::lighten(wood, 0.2), art::darken(wood, 0.25));
    // Panels below the window.
    l.fillRoundRect(32 + dx, 112 + dy, w - 28, 52, 8, art::darken(wood, 0.2));
    const int glass = lit ? art::pal::kYellow : art::lighten(art::pal::kYellow, 0.1);
    l.fillRoundRect(34 + dx, 28 + dy, w - 32, 70, 26, art::pal::kInk);
    l.fillRoundRect(38 + dx, 32 + dy, w - 40, 62, 22, art::mix(glass, art::pal::kOrange, lit ? 0.1 : 0.35));
    // A cup with steam.
    const double cx = kDoorW / 2.0 + dx, cy = 74 + dy;
    l.fillRoundRect(cx - 16, cy - 12, 32, 22, 6, kWhite);
    l.strokeCircle(cx + 18, cy - 2, 6, 4, kWhite);
    l.fillRect(cx - 20, cy + 10, 40, 4, art::pal::kInk);
    for (int k = -1; k <= 1; ++k)
      l.line(cx + 8 * k, cy - 16, cx + 8 * k + 3, cy - 30, 3, kWhite, 0.8);
    l.fillCircle(kDoorW - 40 + dx, 120 + dy, 6, art::pal::kGold);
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
  bell.freq = synth::midiHz(88);
  synth::add(b, bell, 0.2);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

double shopFade() {
  const ItemMGMTRecord* im = rt().first<ItemMGMTRecord>();
  return im ? std::clamp(im->ShopFadeVal, 0.0, 1.0) : 0.0;
}

}  // namespace

namespace cafe_art {
SpriteId door() {
  static const SpriteId id = defineSprite(centredSpriteDef("spr_GoToCafeBtn", kDoorW, kDoorH, 2, "General", 0), paintDoor);
  return id;
}
}  // namespace cafe_art

SoundId cafeDoorCreateSound() {
  static const SoundId id = synth::defineSound("snd_CafeDoorCreate", AudioGroup::Sfx, doorSound);
  return id;
}

namespace {
[[maybe_unused]] const bool kRegistered = (cafe_art::door(), cafeDoorCreateSound(), true);
}  // namespace

void GoToCafeBtn::onCreate() {
  sprite = cafe_art::door();
  imageSpeed = 0;
  imageIndex = 0;
  alpha = shopFade();
  rt().audio().play(cafeDoorCreateSound(), 12, false, 1, 0.6);
  setTimer(kUnlockBurst, 5);
}

// Until the cafe is built the door only answers the pointer.
void GoToCafeBtn::onStep() {
  alpha = shopFade();
  imageIndex = CafeDoorState == 0 && CursTar == id() ? 1 : 0;
}

void GoToCafeBtn::onTimer(int n) {
  if (n == kUnlockBurst && InitialUnlock == 1) Part_ColFireworks(*this, PartAmt(30), 65535);
}

void GoToCafeBtn::reflect(FieldVisitor& v) {
  v.field("CafeDoorState", CafeDoorState);
  v.field("InitialUnlock", InitialUnlock);
}

}  // namespace glorp
