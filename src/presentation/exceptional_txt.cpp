/*
 * Shows a banner that flies to its target while growing from nothing, then ends in fireworks. Its
 * type is read one frame after creation and settles the picture frame, the word and the burst
 * colour together. The banner picture and the firework sound are built on first use and kept. The
 * kBurst timer ends it all: it sets off the burst, nudges the restock sequence if there is one and
 * destroys the banner.
 */
#include "presentation/exceptional_txt.h"

#include <algorithm>
#include <cmath>

#include "board/board_util.h"
#include "core/localisation.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(ExceptionalTxt)

namespace {

constexpr int kCyan = 16776960, kGreen = 65280, kYellow = 65535;

// A spiky burst behind a ribbon; the word itself is drawn over it in the player's language.
void paintBanner(Canvas& c, int frame) {
  // Frames count from 0 and types from 1, so frame 2 gets the colour of type 3.
  const int colour = exceptionalColour(frame + 1);
  const double cx = c.width() / 2.0, cy = c.height() / 2.0;
  art::Look look;
  look.outlineWidth = 6;
  art::paintGlow(c, cx, cy, 150, colour, 0.45);
  art::paintStar(c, cx, cy, 130, art::lighten(colour, 0.35), 14 + 2 * frame, 0.72, look);
  art::paintPanel(c, cx - 250, cy - 48, 500, 96, art::darken(colour, 0.55), 30, look);
  c.fillRoundRect(cx - 236, cy - 38, 472, 26, 13, kWhite, 0.18);
}

// Three quick cracks and a long sparkling tail.
Pcm bigFireworksSound() {
  synth::Buffer b;
  for (int i = 0; i < 3; ++i) {
    synth::Tone crack;
    crack.wave = synth::Wave::Noise;
    crack.held = 0.03;
    crack.env = {0.001, 0.08, 0.2, 0.25};
    crack.gain = 0.6;
    crack.filter.type = synth::Filter::Type::LowPass;
    // Later cracks are duller: they start at 0, 0.09 and 0.18 seconds with cutoffs of 2400, 1900
    // and 1400.
    crack.filter.cutoff = 2400 - 500 * i;
    synth::add(b, crack, 0.09 * i);
  }
  synth::Tone tail;
  tail.wave = synth::Wave::Noise;
  tail.held = 0.5;
  tail.env = {0.05, 0.2, 0.4, 0.5};
  tail.gain = 0.25;
  tail.filter.type = synth::Filter::Type::HighPass;
  tail.filter.cutoff = 5000;
  synth::add(b, tail, 0.2);
  // Levelled after all the parts are mixed, because the overlapping cracks and tail add up.
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

int exceptionalColour(double type) {
  // Tested from the top down, so values above 3 stay yellow and anything below 2, 0 included, is
  // cyan.
  if (type >= 3) return kYellow;
  if (type >= 2) return kGreen;
  return kCyan;
}

void bannerEdges(const Entity& banner, double& left, double& right) {
  const Box b = rt().bbox(banner);
  // A box no wider than a pixel counts as no picture; a banner at x 960 then spans 760 to 1160.
  if (b.width() > 1) {
    left = b.left;
    right = b.right;
  } else {
    left = banner.x - 200;
    right = banner.x + 200;
  }
}

namespace exceptional_art {

SpriteId banner() {
  // The mask runs from 30 to 530 across, exactly the painted ribbon, so the glow and spikes do not
  // widen the banner's box.
  static const SpriteId id = defineSprite({.name = "spr_ExceptionalTxt",
                                           .width = 560,
                                           .height = 320,
                                           .xorigin = 280,
                                           .yorigin = 160,
                                           .frames = 3,
                                           .speed = 0,
                                           .maskLeft = 30,
                                           .maskTop = 100,
                                           .maskRight = 530,
                                           .maskBottom = 220},
                                          paintBanner);
  return id;
}

SoundId bigFireworks() {
  static const SoundId id = synth::defineSound("snd_BigFireworks", AudioGroup::Sfx, bigFireworksSound);
  return id;
}

}  // namespace exceptional_art

void ExceptionalTxt::onCreate() {
  sprite = exceptional_art::banner();
  imageSpeed = 0;
  Grow = 0;
  xscale = yscale = 0;
  // The wait gives the creator time to set ExceptTxtType. Until then ShownType is 0 and onDraw
  // shows nothing.
  setTimer(kPickWord, 1);
}

void ExceptionalTxt::onTimer(int n) {
  if (n == kPickWord) {
    // An unset type of 0 becomes 1 and anything over 3 becomes 3, which keeps the frame and the
    // word lookup in range.
    ShownType = std::clamp(ExceptTxtType, 1.0, 3.0);
    imageIndex = ShownType - 1;
  } else if (n == kBurst) {
    // If the burst comes before the word was picked, the raw type supplies the colour.
    Part_BigFireworksCol(*this, PartAmt(40), exceptionalColour(ShownType > 0 ? ShownType : ExceptTxtType));
    rt().audio().play(exceptional_art::bigFireworks(), 1, false, 0.75, 1.3);
    if (Entity* seq = firstNamed(named::SkipMerge)) seq->setTimer(0, 15);
    destroy();
  }
}

void ExceptionalTxt::onStep() {
  const double dx = kTargetX - x, dy = kTargetY - y;
  const double dist = std::hypot(dx, dy);
  // Snapping within one step's reach prevents overshooting and also avoids dividing by a distance
  // of zero once it has arrived.
  if (dist <= FlySpd) {
    x = kTargetX;
    y = kTargetY;
  } else {
    x += dx / dist * FlySpd;
    y += dy / dist * FlySpd;
  }
  // Speeds up each frame: 26, 27, 28 and so on, or 305 pixels in the first ten steps.
  FlySpd += 1;
  Grow = std::min(1.0, Grow + 0.05);
  xscale = yscale = Grow;
}

void ExceptionalTxt::onDraw() {
  if (ShownType < 1) return;
  drawSelf();
  static constexpr const char* kWords[] = {"exceptional_1", "exceptional_2", "exceptional_3"};
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(5));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(alpha);
  const std::string word = Text(kWords[static_cast<int>(ShownType) - 1]);
  const double w = std::max(1.0, g.textWidth(word));
  // At full growth a word 300 wide is drawn at 1.2, while one 550 wide is held to 0.8 and so to
  // 440 pixels, inside the 500-pixel ribbon.
  const double fit = std::min(Grow * 1.2, 440 * Grow / w);
  // Outlined by hand so the outline scales with the banner.
  for (int dx = -2; dx <= 2; dx += 2)
    for (int dy = -2; dy <= 2; dy += 2) {
      g.setColour(0);
      g.textTransformed(x + dx * Grow, y + dy * Grow, word, fit, fit, 0);
    }
  g.setColour(kWhite);
  g.textTransformed(x, y, word, fit, fit, 0);
  g.setAlpha(1);
}

void ExceptionalTxt::reflect(FieldVisitor& v) {
  v.field("ExceptTxtType", ExceptTxtType);
  v.field("ShownType", ShownType);
  v.field("FlySpd", FlySpd);
  v.field("Grow", Grow);
}

}  // namespace glorp
