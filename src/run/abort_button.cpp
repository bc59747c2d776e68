/*
 * Runs the button that ends a shot by force. On each step it either removes itself because the
 * board is cleared, or grows in and then watches the cursor. A press hands over to abortShot,
 * which marks the round as ended, destroys the balls, projectiles and summons, and hides the
 * button. PressedAbort keeps that from happening twice.
 */
#include "run/abort_button.h"

#include <algorithm>

#include "board/ball.h"
#include "board/board_util.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/summons.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(AbortRndBtn)

namespace {

constexpr int kW = 300, kH = 96;

void paintButton(Canvas& c, int frame) {
  // Frame 1 is the hovered look, chosen by onStep through imageIndex.
  const int face = frame == 1 ? art::lighten(art::pal::kRed, 0.25) : art::pal::kRed;
  art::paintButton(c, 10, 8, kW - 20, kH - 24, face,
                   frame == 1 ? art::ButtonState::Hover : art::ButtonState::Idle, 22);
}

// A falling two-tone buzz: the shot is called off.
Pcm abortSound() {
  synth::Buffer b;
  for (int i = 0; i < 2; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Square;
    t.duty = 0.3;
    // Both tones slide down 6 semitones, the first from 64 to 58 and the second from 59 to 53. The
    // second starts at 0.13, just after the first's hold of 0.12.
    t.freq = synth::midiHz(64 - 5 * i);
    t.freqEnd = synth::midiHz(58 - 5 * i);
    t.held = 0.12;
    t.env = {0.003, 0.05, 0.6, 0.08};
    t.gain = 0.4;
    t.filter.type = synth::Filter::Type::LowPass;
    t.filter.cutoff = 1800;
    synth::add(b, t, 0.13 * i);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

}  // namespace

namespace abort_art {

SpriteId button() {
  // The origin is the middle of the sprite, so the button grows from its centre, and a speed of 0
  // leaves the frame to imageIndex.
  static const SpriteId id = defineSprite({.name = "spr_AbortRndBtn",
                                           .width = kW,
                                           .height = kH,
                                           .xorigin = kW / 2.0,
                                           .yorigin = kH / 2.0,
                                           .frames = 2,
                                           .speed = 0,
                                           .maskLeft = 10,
                                           .maskTop = 8,
                                           .maskRight = kW - 10,
                                           .maskBottom = kH - 8},
                                          paintButton);
  return id;
}

SoundId sound() {
  static const SoundId id = synth::defineSound("snd_AbortRound", AudioGroup::Sfx, abortSound);
  return id;
}

}  // namespace abort_art

void AbortRndBtn::onCreate() {
  sprite = abort_art::button();
  imageIndex = 0;
  imageSpeed = 0;
  alpha = 0;
  xscale = yscale = 0;
  PressedAbort = false;
}

void AbortRndBtn::onStep() {
  LvlMGMT* l = lvl();
  if (l && l->BoardClearUncon != 0) {
    // The cleared board ends the shot anyway.
    destroy();
    return;
  }
  alpha = std::min(1.0, alpha + 0.25);
  xscale = std::min(1.0, xscale + 0.25);
  yscale = std::min(1.0, yscale + 0.25);
  // Presses are ignored until the button is fully shown; with steps of 0.25 the fourth one gets
  // past this line.
  if (alpha < 1) return;
  imageIndex = 0;
  // The entity lives on after a press, merely hidden, so PressedAbort has to block a second abort.
  if (CursTar == id() && !PressedAbort) {
    imageIndex = 1;
    if (B_PressRelease == 1) abortShot();
  }
}

void AbortRndBtn::abortShot() {
  PressedAbort = true;
  // Set first, so the dying balls' events reach nobody.
  if (LvlMGMT* l = lvl()) l->ForceEndRound = 1;
  rt().forEach<ParGlorp>([](ParGlorp& b) {
    // The flag goes up before destroy(), so it is already set while the ball is being destroyed.
    b.ForceKillGlorp = 1;
    b.destroy();
  });
  // Destroying one entity may end another on the list, hence the check that it is still alive.
  for (const ClassInfo* cls : {&ParProjectile::classInfo(), &ParSmn::classInfo()})
    for (Entity* e : rt().all(*cls))
      if (e->alive()) e->destroy();
  visible = false;
  rt().audio().play(abort_art::sound(), 1, false);
  Part_Impact(PartAmt(30), x, y);
}

void AbortRndBtn::onDraw() {
  if (!visible) return;
  drawSelf();
  Gfx& g = rt().gfx();
  g.setAlpha(alpha);
  g.setColour(kWhite);
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // The painted face is centred 4 pixels above the sprite's origin. Scaling that offset keeps the
  // label on the face as it grows: 2 pixels at half size.
  g.textTransformed(x, y - 4 * yscale, Text("abortround_btn"), xscale, yscale, 0);
  g.setAlpha(1);
}

void AbortRndBtn::reflect(FieldVisitor& v) { v.field("PressedAbort", PressedAbort); }

}  // namespace glorp
