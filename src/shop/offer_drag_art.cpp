#include "shop/offer_drag_art.h"

#include <cmath>

#include "items/item_art.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp {

namespace {

constexpr const char* kGroup = "TxGrp_PegsItems";

// Tinted at draw time, so everything is white and greys over the ink outline.
constexpr int kFace = 0xFFFFFF;
constexpr int kShade = 0xC8C8C8;

// Four corner brackets around the slot and a plus in the middle: "this slot takes it".
void paintSlotOption(Canvas& c, int) {
  const double s = 104;
  // The shape gets its offset in dx and dy, so each coordinate inside adds them; the wash further
  // down goes straight onto c and needs none.
  art::layered(c, 0, 0, s, s, s, art::Look{}, [&](Canvas& l, double dx, double dy) {
    const double a = 12, b = s - 12, len = 26, w = 9;
    for (int cx = 0; cx < 2; ++cx)
      for (int cy = 0; cy < 2; ++cy) {
        // The far brackets are measured back from b so that both arms end on it: with b = 92 the
        // upright starts at 83 and the level arm at 66, and both stop at 92.
        const double x = cx ? b - w : a, y = cy ? b - w : a;
        const double hx = cx ? b - len : a, vy = cy ? b - len : a;
        l.fillRoundRect(hx + dx, y + dy, len, w, 3, kFace);
        l.fillRoundRect(x + dx, vy + dy, w, len, 3, kFace);
      }
    l.fillRoundRect(s / 2 - 5 + dx, s / 2 - 18 + dy, 10, 36, 4, kShade);
    l.fillRoundRect(s / 2 - 18 + dx, s / 2 - 5 + dy, 36, 10, 4, kShade);
  });
  // A faint wash inside, so the target reads even over a busy backdrop.
  c.fillRoundRect(20, 20, s - 40, s - 40, 10, kFace, 0.12);
}

// A frame with a star on each corner, over the item a drop would upgrade.
void paintMergeBox(Canvas& c, int) {
  const double s = 112;
  art::layered(c, 0, 0, s, s, s, art::Look{}, [&](Canvas& l, double dx, double dy) {
    const double m = 14;
    l.strokeRoundRect(m + dx, m + dy, s - 2 * m, s - 2 * m, 16, 7, kFace);
    // i % 2 picks the column and i / 2 the row, so 0 to 3 give (14, 14), (98, 14), (14, 98) and
    // (98, 98), the corners of the frame.
    for (int i = 0; i < 4; ++i) {
      const double x = (i % 2 ? s - m : m) + dx, y = (i / 2 ? s - m : m) + dy;
      l.fillPolygon(art::starPoints(x, y, 11, 0.45, 4), kFace);
    }
  });
  c.fillRoundRect(20, 20, s - 40, s - 40, 12, kFace, 0.16);
}

// One shape serves both arrows, scaled by w and h. The shaft starts at 40% of the height and the
// head ends at 48%, so they overlap and no gap opens between them; at h = 56 that is 22.4 against
// 26.9.
void paintUpArrow(Canvas& c, double w, double h, bool plus) {
  art::layered(c, 0, 0, w, h, h, art::Look{}, [&](Canvas& l, double dx, double dy) {
    const double cx = w / 2 + dx;
    const std::vector<double> head = {cx, 6 + dy, w - 6 + dx, h * 0.48 + dy, 6 + dx, h * 0.48 + dy};
    l.fillPolygon(head, kFace);
    l.fillRoundRect(cx - w * 0.16, h * 0.40 + dy, w * 0.32, h * 0.54, 4, kShade);
    if (plus) {
      // Both bars of the plus centre on 0.71 of the height: the upright runs from 0.56 h to 0.86
      // h, and the level one is 6 thick, hence the 3 taken off.
      l.fillRect(cx - 3, h * 0.56 + dy, 6, h * 0.30, 0x909090);
      l.fillRect(cx - h * 0.15 + 0.5, h * 0.71 - 3 + dy, h * 0.30 - 1, 6, 0x909090);
    }
  });
}

void paintSlotArrow(Canvas& c, int) { paintUpArrow(c, 44, 56, false); }
void paintMergeArrow(Canvas& c, int) { paintUpArrow(c, 52, 64, true); }

// Defines a sprite of a single frame, which is why the painters ignore their int argument.
SpriteId simple(const char* name, int w, int h, void (*paint)(Canvas&, int)) {
  return defineSprite(centredSpriteDef(name, w, h, 1, kGroup), paint);
}

// A soft scrape: filtered noise under a short gliding tone.
Pcm dragSound() {
  synth::Buffer b;
  synth::Tone hiss;
  hiss.wave = synth::Wave::Noise;
  hiss.held = 0.1;
  hiss.gain = 0.35;
  hiss.env = {0.01, 0.05, 0.5, 0.05};
  hiss.filter = {synth::Filter::Type::BandPass, 900, 2600, 1.2};
  synth::add(b, hiss, 0);
  synth::Tone body;
  body.wave = synth::Wave::Triangle;
  body.freq = 330;
  body.freqEnd = 520;
  body.held = 0.09;
  body.gain = 0.4;
  body.env = {0.005, 0.05, 0.4, 0.05};
  synth::add(b, body, 0.01);
  // Levelling comes after the last tone is added: the gains above set the balance between the
  // layers, and this figure sets the level of the mix.
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// Two thin clinks, as of glass.
Pcm glassSound() {
  synth::Buffer b;
  for (int i = 0; i < 2; ++i) {
    synth::Tone t;
    t.freq = i ? 2637 : 2093;
    t.held = 0.02;
    t.gain = 0.45;
    t.detune = 9;
    t.env = {0.001, 0.12, 0.0, 0.18};
    // The last argument places the tone in time, so the clinks start at 0 and 0.05, and the scrape
    // added after the loop still starts together with the first.
    synth::add(b, t, i * 0.05);
  }
  synth::Tone scrape;
  scrape.wave = synth::Wave::Noise;
  scrape.held = 0.06;
  scrape.gain = 0.15;
  scrape.env = {0.005, 0.04, 0.3, 0.04};
  scrape.filter = {synth::Filter::Type::HighPass, 3500, 0, 0.9};
  synth::add(b, scrape, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A low, growling slide downwards.
Pcm evilSound() {
  synth::Buffer b;
  synth::Tone growl;
  growl.wave = synth::Wave::Saw;
  growl.freq = 180;
  growl.freqEnd = 90;
  growl.held = 0.22;
  growl.gain = 0.45;
  growl.detune = 30;
  growl.vibratoHz = 14;
  growl.vibratoDepth = 0.6;
  growl.env = {0.01, 0.1, 0.6, 0.1};
  growl.filter = {synth::Filter::Type::LowPass, 1400, 500, 1.4};
  synth::add(b, growl, 0);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A bright swell that lands on a chord: the sound of an upgrade.
Pcm mergeSound() {
  synth::Buffer b;
  synth::Tone sweep;
  sweep.wave = synth::Wave::Square;
  sweep.duty = 0.3;
  sweep.freq = 260;
  sweep.freqEnd = 780;
  sweep.held = 0.18;
  sweep.gain = 0.22;
  sweep.env = {0.01, 0.1, 0.5, 0.06};
  sweep.filter = {synth::Filter::Type::LowPass, 1800, 4000, 0.8};
  synth::add(b, sweep, 0);
  // The chord enters at 0.17, just before the sweep's hold of 0.18 runs out, and the sweep's end
  // pitch of 780 nearly meets the lowest note, 784, so the swell runs into the chord.
  for (double f : {784.0, 988.0, 1175.0}) {
    synth::Tone n;
    n.freq = f;
    n.held = 0.12;
    n.gain = 0.25;
    n.env = {0.004, 0.15, 0.3, 0.25};
    synth::add(b, n, 0.17);
  }
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

// A small rising ping.
Pcm mergeHoverSound() {
  synth::Buffer b;
  synth::Tone t;
  t.freq = 1046;
  t.freqEnd = 1568;
  t.held = 0.05;
  t.gain = 0.4;
  t.env = {0.002, 0.06, 0.2, 0.08};
  synth::add(b, t, 0);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

// Two falling flat honks: not enough money.
Pcm tooExpensiveSound() {
  synth::Buffer b;
  for (int i = 0; i < 2; ++i) {
    synth::Tone n;
    n.wave = synth::Wave::Square;
    n.duty = 0.35;
    n.freq = i ? 233 : 277;
    // The second honk carries the fall, from 233 to 196, and is held twice as long as the first.
    n.freqEnd = i ? 196 : 0;
    n.held = i ? 0.2 : 0.1;
    n.gain = 0.35;
    n.env = {0.005, 0.05, 0.7, 0.06};
    n.filter = {synth::Filter::Type::LowPass, 1200, 0, 0.9};
    synth::add(b, n, i * 0.14);
  }
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

namespace dnd_spr {
SpriteId slotOption() {
  // The static is initialised on the first call, so the sprite is defined once and later calls
  // return the same id.
  static const SpriteId id = simple("spr_ItemSlotOption", 104, 104, paintSlotOption);
  return id;
}
SpriteId slotArrow() {
  static const SpriteId id = simple("spr_SlotArrow", 44, 56, paintSlotArrow);
  return id;
}
SpriteId mergeBox() {
  static const SpriteId id = simple("spr_MergeBox", 112, 112, paintMergeBox);
  return id;
}
SpriteId mergeArrow() {
  static const SpriteId id = simple("spr_MergeArrow", 52, 64, paintMergeArrow);
  return id;
}
}  // namespace dnd_spr

namespace dnd_snd {
GLORP_LAZY_SOUND(drag, "snd_ItemDrag", dragSound)
GLORP_LAZY_SOUND(glassDrag, "snd_GlassDrag", glassSound)
GLORP_LAZY_SOUND(evilDrag, "snd_EvilDrag", evilSound)
GLORP_LAZY_SOUND(eating, "snd_Eating", [] { return synth::munch(1); })
GLORP_LAZY_SOUND(merge, "snd_ItemMerge", mergeSound)
GLORP_LAZY_SOUND(mergeHover, "snd_MergeHover", mergeHoverSound)
// The till is the items' own: a box that pays out rings it too.
SoundId money() { return item_snd::money(); }
GLORP_LAZY_SOUND(tooExpensive, "snd_TooExpensive", tooExpensiveSound)
}  // namespace dnd_snd

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  // The ids are thrown away; the calls matter because a sprite accessor defines its sprite when
  // first called. A new sprite accessor needs a call here too, or its sprite waits for its first
  // use.
  dnd_spr::slotOption(), dnd_spr::slotArrow(), dnd_spr::mergeBox(), dnd_spr::mergeArrow();
  dnd_snd::drag(), dnd_snd::glassDrag(), dnd_snd::evilDrag(), dnd_snd::eating();
  dnd_snd::merge(), dnd_snd::mergeHover(), dnd_snd::money(), dnd_snd::tooExpensive();
  return true;
}();

}  // namespace glorp
