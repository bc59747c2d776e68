/*
 * Paints the panel, its inner sheet and the two banners, and builds four sounds out of plain
 * tones. The accessors at the end are the way in: the picture ones hand a painter and a size to
 * centred(), which defines the sprite under its name at the first request and finds it again
 * later. The painters work on a canvas of that size, so their coordinates are canvas pixels. The
 * recipes add tones at set start times to one buffer, normalise the sum and convert it to Pcm.
 */
#include "modes/trials_run_art.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "modes/challenge_select_art.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::trials_art {

namespace {

namespace pal = art::pal;
constexpr double kPi = 3.14159265358979323846;
constexpr const char* kGroup = "TxGrp_GUI_General";
// The banner painters measure from the canvas, so these sizes move most of their shapes; the 86
// pixel stripe ends and the inner ends of the rays are fixed and need checking by eye after a
// change.
constexpr int kIncomingW = 440, kIncomingH = 150;
constexpr int kActivatedW = 380, kActivatedH = 230;

// The panel's outline: a tab on top for the letters, a wide body below for the text. The
// tab stays narrow so the pause button beside it keeps its corner of the screen.
constexpr double kTabL = 96, kTabR = 436, kTabT = 6, kTabB = 140;
// The body starts at 118 while the tab ends at 140. The 22 pixel overlap joins them without a gap,
// and the body, painted second, covers the tab's lower edge.
constexpr double kBodyL = 12, kBodyR = 528, kBodyT = 118, kBodyB = 290;

// White and greys with a darker rim and rivets: the level's colour tints all of it.
void paintPanel(Canvas& c, int) {
  // Both shapes go through one layered call whose box, 12..528 by 6..290, encloses tab and body
  // together. Each must add dx and dy, or the two would come apart wherever an offset is given.
  art::layered(c, kBodyL, kTabT, kBodyR, kBodyB, kBodyB - kTabT, {}, [&](Canvas& L, double dx, double dy) {
    L.fillRoundRectVertical(kTabL + dx, kTabT + dy, kTabR - kTabL, kTabB - kTabT, 26, rgb(250, 250, 252),
                            rgb(222, 222, 230));
    L.fillRoundRectVertical(kBodyL + dx, kBodyT + dy, kBodyR - kBodyL, kBodyB - kBodyT, 26, rgb(236, 236, 242),
                            rgb(200, 200, 210));
  });
  c.strokeRoundRect(kBodyL + 8, kBodyT + 8, kBodyR - kBodyL - 16, kBodyB - kBodyT - 16, 20, 3, rgb(170, 170, 182), 0.8);
  c.fillRect(kBodyL + 2, kBodyB - 12, kBodyR - kBodyL - 4, 6, rgb(150, 150, 160), 0.5);
  for (double x : {kBodyL + 20.0, kBodyR - 20.0})
    for (double y : {kBodyT + 22.0, kBodyB - 22.0}) {
      c.fillCircle(x, y, 6, rgb(150, 150, 160));
      c.fillCircle(x - 1.5, y - 1.5, 2.5, kWhite, 0.8);
    }
}

// The letter strip on the tab and the paper the tier's text is written on.
void paintInner(Canvas& c, int) {
  // The letters stand 90 above the middle, 118 either side of it at most.
  const double stripY = c.height() / 2.0 - 90, stripL = c.width() / 2.0 - 164;
  // On the 540 by 300 canvas this is a pill from 106 to 434 across and 20 to 100 down: its radius
  // of 40 is half its height. It has to stay inside the tab, which spans 96 to 436.
  c.fillRoundRect(stripL, stripY - 40, 328, 80, 40, pal::kInk, 0.55);
  c.strokeRoundRect(stripL, stripY - 40, 328, 80, 40, 2, kWhite, 0.35);
  const double px = 30, py = 138, pw = c.width() - 60, ph = 138;
  art::Look paper;
  paper.shadowAlpha = 0.3;
  art::layered(c, px, py, px + pw, py + ph, ph, paper, [&](Canvas& L, double dx, double dy) {
    L.fillRoundRectVertical(px + dx, py + dy, pw, ph, 16, rgb(255, 250, 232), rgb(240, 228, 200));
  });
  // Ruled under the lines of the text, which starts just under the panel's middle.
  for (double y = c.height() / 2.0 + 32; y < py + ph - 8; y += 35)
    c.line(px + 14, y, px + pw - 14, y, 1.5, rgb(206, 192, 160), 0.6);
}

// A cream plate with hazard stripes at both ends and a warning sign in each.
void paintIncoming(Canvas& c, int) {
  const double m = 16, w = c.width() - 2 * m, h = c.height() - 2 * m - 6;
  art::layered(c, m, m, m + w, m + h, h, {}, [&](Canvas& L, double dx, double dy) {
    const double x = m + dx, y = m + dy;
    L.fillRoundRectVertical(x, y, w, h, 22, rgb(255, 244, 196), rgb(250, 214, 120));
    for (double side : {0.0, 1.0}) {
      const double sx = side == 0 ? x : x + w - 86;
      // Each band is 11 wide, repeats every 22 and leans right by 0.4 of the height, about 45
      // pixels at 112. Starting at -2 lets bands that begin left of the end reach into its lower
      // left corner.
      for (int i = -2; i < 8; ++i) {
        const double bx = sx + i * 22;
        std::vector<double> band = {bx, y, bx + 11, y, bx + 11 + h * 0.4, y + h, bx + h * 0.4, y + h};
        // Even entries are the x values. Clamping them holds a band within its 86 pixel end; one
        // lying wholly outside, such as i = 4 with its left edge at 88, collapses to no width.
        for (std::size_t k = 0; k < band.size(); k += 2) band[k] = std::clamp(band[k], sx, sx + 86);
        L.fillPolygon(band, pal::kInk, 0.85);
      }
    }
    L.fillRect(x + 86, y + 8, w - 172, h - 16, rgb(255, 248, 214), 0.9);
  });
  for (double side : {-1.0, 1.0}) {
    // The sign is centred on its striped end: half of 86 is 43, which on the 440 wide canvas puts
    // the two at x = 59 and x = 381.
    const double tx = c.width() / 2.0 + side * (w / 2.0 - 43), ty = c.height() / 2.0 - 2;
    std::vector<double> tri = {tx, ty - 30, tx + 30, ty + 24, tx - 30, ty + 24};
    art::layered(c, tx - 32, ty - 32, tx + 32, ty + 26, 60, {}, [&](Canvas& L, double dx, double dy) {
      // Shifts a copy, so every call of the painter starts from the unshifted triangle and offsets
      // cannot add up.
      std::vector<double> t = tri;
      for (std::size_t k = 0; k < t.size(); k += 2) t[k] += dx, t[k + 1] += dy;
      L.fillPolygonVertical(t, pal::kYellow, pal::kOrange);
    });
    art::paintOutlinedText(c, tx, ty + 4, "!", 34, pal::kInk, pal::kYellow, 2, -1, Canvas::Face::SansBold, 1, false);
  }
}

// A jagged burst in light gold with a ring of rays: the blow of a tier.
void paintActivated(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 4;
  // The rays come before the burst, which hides their inner ends. Their tips reach 182 across
  // against 160 for the burst's points, so they show around it.
  for (int i = 0; i < 16; ++i) {
    const double a = i * kPi / 8;
    c.line(cx + std::cos(a) * 70, cy + std::sin(a) * 50, cx + std::cos(a) * (c.width() / 2.0 - 8),
           cy + std::sin(a) * (c.height() / 2.0 - 10), 6, pal::kPink, 0.45);
  }
  std::vector<double> burst;
  const int points = 18;
  for (int i = 0; i < points * 2; ++i) {
    // Even steps are points at full reach and odd steps are notches at 0.8 of it, so 18 points
    // need 36 corners: across, 160 and 128 in turn.
    const double a = i * kPi / points, rr = i % 2 ? 0.8 : 1;
    burst.push_back(cx + std::cos(a) * (c.width() / 2.0 - 30) * rr);
    burst.push_back(cy + std::sin(a) * (c.height() / 2.0 - 34) * rr);
  }
  art::layered(c, 20, 20, c.width() - 20, c.height() - 20, c.height() - 40, {}, [&](Canvas& L, double dx, double dy) {
    std::vector<double> b = burst;
    for (std::size_t k = 0; k < b.size(); k += 2) b[k] += dx, b[k + 1] += dy;
    L.fillPolygonVertical(b, rgb(255, 252, 226), rgb(255, 214, 120));
  });
  c.fillEllipse(cx, cy, c.width() / 2.0 - 96, c.height() / 2.0 - 70, kWhite, 0.55);
}

// The name is the key: once a sprite of that name exists it is returned, and size, frames and
// painter are ignored. Two pictures must therefore not share a name, or the second would show the
// first.
SpriteId centred(const char* name, int w, int h, int frames, std::function<void(Canvas&, int)> paint) {
  if (SpriteId s = Sprites::find(name); s != kNoSprite) return s;
  return defineSprite(centredSpriteDef(name, w, h, frames, kGroup, 0), std::move(paint));
}

// A two-note alarm, 587 and 440 Hz in turn at 0, 0.16, 0.32 and 0.48, over a low tone that slides
// down from 110 to 82 Hz.
Pcm incomingRecipe() {
  synth::Buffer b;
  for (int i = 0; i < 4; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Square;
    t.duty = 0.3;
    t.freq = i % 2 ? 440 : 587;
    t.held = 0.13;
    t.env = {0.004, 0.04, 0.75, 0.06};
    t.gain = 0.32;
    t.vibratoHz = 9;
    t.vibratoDepth = 0.3;
    synth::add(b, t, 0.16 * i);
  }
  synth::Tone low;
  low.wave = synth::Wave::Triangle;
  low.freq = 110;
  low.freqEnd = 82;
  low.held = 0.6;
  low.env = {0.01, 0.2, 0.5, 0.2};
  low.gain = 0.4;
  synth::add(b, low, 0);
  // Normalising comes after the last tone is added, so the gains above set the balance between the
  // tones and this call the level of the whole.
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

// A heavy hit falling away under a bright, dissonant stab.
Pcm completeRecipe() {
  synth::Buffer b;
  synth::Tone hit;
  hit.wave = synth::Wave::Saw;
  hit.freq = 196;
  hit.freqEnd = 55;
  hit.held = 0.45;
  hit.env = {0.003, 0.25, 0.4, 0.3};
  hit.gain = 0.5;
  hit.filter.type = synth::Filter::Type::LowPass;
  hit.filter.cutoff = 1400;
  synth::add(b, hit, 0);
  // MIDI notes three semitones apart, about 587, 698, 831 and 988 Hz; the even stacking of minor
  // thirds makes the chord tense. It enters at 0.05, just after the hit and the noise.
  for (double note : {74.0, 77.0, 80.0, 83.0}) {
    synth::Tone stab;
    stab.wave = synth::Wave::Square;
    stab.duty = 0.4;
    stab.freq = synth::midiHz(note);
    stab.held = 0.28;
    stab.env = {0.004, 0.12, 0.45, 0.25};
    stab.gain = 0.16;
    synth::add(b, stab, 0.05);
  }
  synth::Tone noise;
  noise.wave = synth::Wave::Noise;
  noise.held = 0.12;
  noise.env = {0.001, 0.08, 0.2, 0.1};
  noise.gain = 0.3;
  synth::add(b, noise, 0);
  synth::normalize(b, 0.8);
  return synth::toPcm(b);
}

// Three falling steps: each starts at the last start divided by 1.33 and slides to 0.7 of its own
// pitch, so 880 to 616, then about 662 to 463, then about 497 to 348 Hz.
Pcm downgradeRecipe() {
  synth::Buffer b;
  for (int i = 0; i < 3; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Triangle;
    t.freq = 880 / std::pow(1.33, i);
    t.freqEnd = t.freq * 0.7;
    t.held = 0.1;
    t.env = {0.003, 0.05, 0.6, 0.06};
    t.gain = 0.4;
    synth::add(b, t, 0.09 * i);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// A muffled pop of noise followed by six short, high sparks.
Pcm burstRecipe() {
  synth::Buffer b;
  synth::Tone pop;
  pop.wave = synth::Wave::Noise;
  pop.held = 0.08;
  pop.env = {0.001, 0.1, 0.3, 0.25};
  pop.gain = 0.5;
  pop.filter.type = synth::Filter::Type::LowPass;
  pop.filter.cutoff = 3000;
  synth::add(b, pop, 0);
  for (int i = 0; i < 6; ++i) {
    synth::Tone spark;
    spark.wave = synth::Wave::Sine;
    // Scatters the pitches without a random source, so the sound is the same at every build: the
    // factor runs 0, 2, 4, 1, 3, 0, giving 1800, 2400, 3000, 2100, 2700 and 1800 Hz.
    spark.freq = 1800 + 300 * ((i * 7) % 5);
    spark.held = 0.03;
    spark.env = {0.001, 0.02, 0.4, 0.05};
    spark.gain = 0.18;
    synth::add(b, spark, 0.06 + 0.045 * i);
  }
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

SpriteId panel() { return centred("spr_GlorpTrialsPanel_InGame", kPanelW, kPanelH, 1, paintPanel); }
// Shares the panel's size and centred origin, so the two line up when drawn at the same point and
// scale.
SpriteId innerPanel() { return centred("spr_GlorpTrialsPanelInner_InGame", kPanelW, kPanelH, 1, paintInner); }

// The select screen paints the letters; the run shows the same five.
SpriteId letter(int tier) { return ch_art::trialLetter(std::clamp(tier, 1, 5)); }

SpriteId incomingBanner() { return centred("spr_GXIncomingNotif", kIncomingW, kIncomingH, 1, paintIncoming); }
SpriteId activatedBanner() { return centred("spr_GXTrialActivateNotif", kActivatedW, kActivatedH, 1, paintActivated); }

// Ties each sound accessor declared in the header to its sound name and recipe.
GLORP_LAZY_SOUND(incomingSound, "snd_GXTrialIncoming", incomingRecipe)
GLORP_LAZY_SOUND(completeSound, "snd_GXTrialComplete", completeRecipe)
GLORP_LAZY_SOUND(downgradeSound, "snd_GXItemDowngrade", downgradeRecipe)
GLORP_LAZY_SOUND(burstSound, "snd_GXBannerBurst", burstRecipe)

}  // namespace glorp::trials_art
