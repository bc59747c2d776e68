/*
 * Paints and registers the sprites of the settings pages, their buttons and displays, and the
 * pause backdrop with its toys, and defines one synthesized sample sound. A sprite is built as a
 * definition with a size, a frame count, sometimes a mask, and a paint function that receives the
 * canvas and the frame number. ids() registers the whole set once and keeps the returned ids, and
 * the public accessors read from it. The button painters and buttonLabelDy work from the same
 * geometry records, so a label can follow the face as it moves between frames.
 */
#include "shell/settings_art.h"

#include <algorithm>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "shell/screen_adapter.h"

namespace glorp::settings_art {

namespace {

namespace pal = art::pal;
constexpr const char* kGroup = "TxGrp_GUI_General";

// Button pieces in both layouts; margins leave room for the kit's outline and shadow.
struct BtnGeom {
  // The registered sprite name; buttonLabelDy finds the geometry of a sprite again through it.
  const char* name;
  // w and h are the whole canvas, margin included on each side: 240 by 70 with margin 10 leaves a
  // piece of 220 by 50.
  int w, h, margin;
  int colour;
  double radius;
};
constexpr BtnGeom kMenuBtn{kSprMenuBtn, 240, 70, 10, art::pal::kPurple, 15};
constexpr BtnGeom kMenuBtnL{kSprMenuBtnLarge, 300, 84, 12, art::pal::kPurple, 18};
constexpr BtnGeom kStepBtn{kSprMenuBtnSmall, 68, 68, 8, art::pal::kBlue, 13};
constexpr BtnGeom kStepBtnL{kSprMenuBtnSmallLarge, 84, 84, 10, art::pal::kBlue, 16};
// Same measures as kMenuBtnL, only the colour differs.
constexpr BtnGeom kDeleteBtnL{"spr_DeleteSaveBtn_L", 300, 84, 12, art::pal::kRed, 18};

SpriteDef centred(const char* name, int w, int h, int frames) {
  return centredSpriteDef(name, w, h, frames, kGroup, 0);
}

// The mask of a framed piece covers its face only, not the room left for the shadow.
void maskInside(SpriteDef& d, double margin) {
  d.maskLeft = margin;
  d.maskTop = margin;
  d.maskRight = d.width - margin;
  d.maskBottom = d.height - margin;
}

// Frame order of the three-frame buttons: 0 idle, 1 hover, 2 pressed. Any other number counts as
// idle.
art::ButtonState stateOf(int frame) {
  return frame == 1   ? art::ButtonState::Hover
         : frame == 2 ? art::ButtonState::Pressed
                      : art::ButtonState::Idle;
}

// A framed page with a title strip of a deeper shade and a faint inner grid.
void paintPage(Canvas& c, int) {
  const double m = 16, w = c.width() - 2 * m, h = c.height() - 2 * m;
  art::paintPanel(c, m, m, w, h, pal::kPanel, 26);
  c.fillRoundRect(m + 18, m + 18, w - 36, h - 44, 16, pal::kPanelDark, 0.55);
  // On the 580 by 620 page m is 16 and h is 588, so lines run from y 76 in steps of 56 while below
  // 564: nine lines, the last at 524.
  for (double y = m + 60; y < m + h - 40; y += 56)
    c.line(m + 34, y, m + w - 34, y, 1, pal::kPanelLight, 0.12);
  c.strokeRoundRect(m + 18, m + 18, w - 36, h - 44, 16, 2, pal::kInk, 0.5);
}

void paintBacking(Canvas& c, int) {
  const double m = 12;
  art::paintPanel(c, m, m, c.width() - 2 * m, c.height() - 2 * m, pal::kPanelDark, 22);
}

SpriteId addButton(const BtnGeom& g) {
  SpriteDef d = centred(g.name, g.w, g.h, 3);
  maskInside(d, g.margin);
  // The geometry is captured by value, so the stored painter does not depend on the lifetime of
  // the reference parameter.
  d.paint = [g](Canvas& c, int frame) {
    art::paintButton(c, g.margin, g.margin, g.w - 2 * g.margin, g.h - 2 * g.margin, g.colour, stateOf(frame),
                     g.radius);
  };
  return Sprites::add(std::move(d));
}

// The delete-all button while it is held: pressed down, and warning stripes creep over
// the face as the hold goes on, the red heating to orange, a frame for every tenth.
constexpr int kDeleteWarnFrames = 11;
void paintDeleteWarning(Canvas& c, int frame) {
  const BtnGeom& g = kDeleteBtnL;
  // Dividing by the count less one lets the last frame reach exactly 1: frame 5 gives 0.5, frame
  // 10 gives 1.
  const double t = frame / static_cast<double>(kDeleteWarnFrames - 1);
  const int face = art::mix(g.colour, pal::kOrange, 0.6 * t);
  const double x = g.margin, w = g.w - 2 * g.margin, h = g.h - 2 * g.margin;
  art::paintButton(c, x, g.margin, w, h, face, art::ButtonState::Pressed, g.radius);
  // The stripe area is measured from the centre of the pressed face, so it sits where paintButton
  // has just drawn that face.
  const double top = art::buttonFaceCentreY(g.margin, h, art::ButtonState::Pressed) - h / 2 + 6;
  const double bottom = top + h - art::buttonLip(h) - 12;
  // The covered width starts at a tenth, so the warning shows from frame 0. With x 12 and w 276,
  // left is 22 and reach goes from 47.6 at frame 0 to 278 at frame 10.
  const double left = x + 10, reach = left + (w - 20) * (0.1 + 0.9 * t), slant = (bottom - top) * 0.6;
  c.fillRoundRect(left, top, reach - left, bottom - top, 8, pal::kInk, 0.25);
  // The test uses the stripe's far top corner, so a slanted stripe is drawn only once it fits
  // whole inside reach.
  for (double sx = left; sx + 12 + slant <= reach; sx += 24)
    c.fillPolygon({sx, bottom, sx + 12, bottom, sx + 12 + slant, top, sx + slant, top}, pal::kYellow, 0.4);
}

// Distance from the middle of the sprite to the middle of the button face in that frame, to be
// added to a label's y.
double labelDy(const BtnGeom& g, int frame) {
  return art::buttonFaceCentreY(g.margin, g.h - 2 * g.margin, stateOf(frame)) - g.h / 2.0;
}

// Four bars rising left to right; frame f lights the first f of them.
void paintLevel(Canvas& c, int frame) {
  const double m = 10, w = c.width() - 2 * m, h = c.height() - 2 * m;
  art::Look look;
  look.shadowAlpha = 0.35;
  art::layered(c, m, m, m + w, m + h, h, look, [&](Canvas& L, double dx, double dy) {
    L.fillRoundRectVertical(m + dx, m + dy, w, h, 14, pal::kBoardDeep, pal::kBoard);
  });
  // At 160 by 64, w is 140 and h is 44: each bar is (140 - 24 - 30) / 4 = 21.5 wide and stands on
  // y 42. The heights are 8, 12, 16 and 20, so the tallest ends 12 below the panel's top edge,
  // matching the gap underneath.
  const double gap = 10, barW = (w - 24 - 3 * gap) / 4, base = m + h - 12;
  for (int i = 0; i < 4; ++i) {
    const double bh = (h - 24) * (0.4 + 0.2 * i), x = m + 12 + i * (barW + gap);
    const bool lit = i < frame;
    const int col = lit ? art::mix(pal::kGreen, pal::kYellow, i / 3.0) : pal::kPanelDark;
    c.fillRoundRectVertical(x, base - bh, barW, bh, 5, lit ? art::lighten(col, 0.25) : col,
                            lit ? art::darken(col, 0.15) : art::darken(col, 0.2));
    c.strokeRoundRect(x, base - bh, barW, bh, 5, 2.5, pal::kInk);
    // The glint is a quarter of the bar's height, capped at 8. The cap acts on the tallest bar of
    // the 200 by 80 version, where 36 / 4 would be 9.
    if (lit) c.fillRoundRect(x + 3, base - bh + 3, barW - 6, std::min(8.0, bh / 4), 3, kWhite, 0.35);
  }
  if (frame == 0) {
    // Nothing lit reads as "off": a small cross over the empty bars.
    const double cx = m + w / 2, cy = m + h / 2;
    // The wide ink strokes come first; the narrower red ones over them leave a dark rim of 2 on
    // either side.
    c.line(cx - 14, cy - 14, cx + 14, cy + 14, 9, pal::kInk);
    c.line(cx + 14, cy - 14, cx - 14, cy + 14, 9, pal::kInk);
    c.line(cx - 14, cy - 14, cx + 14, cy + 14, 5, pal::kRed);
    c.line(cx + 14, cy - 14, cx - 14, cy + 14, 5, pal::kRed);
  }
}

void paintToggle(Canvas& c, int frame) {
  // Sizes scale with the canvas so one painter serves both boxes: 52 gives a margin of 6.5 and a
  // face of 39, 64 gives 8 and 48.
  const double m = c.width() / 8.0, s = c.width() - 2 * m;
  art::paintButton(c, m, m, s, s, frame ? pal::kGreen : pal::kGrey, art::ButtonState::Idle, s * 0.25);
  if (frame) art::paintIcon(c, art::Icon::Check, c.width() / 2.0, c.height() / 2.0 - 3, s * 0.7, kWhite);
}

// The cap's position is converted from screen to canvas coordinates on the assumption that the row
// is drawn centred at x 960. A row 500 wide then starts at 710, which is subtracted from
// kBindCapLeft; drawn elsewhere, the cap would no longer line up with that position.
void paintBindRow(Canvas& c, int frame) {
  const double m = 6, w = c.width() - 2 * m, h = c.height() - 2 * m;
  const int face = frame ? pal::kPanelLight : pal::kPanel;
  art::Look look;
  look.shadowAlpha = 0.3;
  art::layered(c, m, m, m + w, m + h, h, look, [&](Canvas& L, double dx, double dy) {
    L.fillRoundRectVertical(m + dx, m + dy, w, h, 12, art::lighten(face, 0.08), art::darken(face, 0.08));
  });
  // The binding's side: a key cap centred where the binding's name is written.
  const double capX = kBindCapLeft - (960 - c.width() / 2.0), capW = kBindCapWidth;
  c.fillRoundRect(capX, m + 6, capW, h - 12, 9, frame ? pal::kGoldDark : pal::kBoardDeep, 0.85);
  c.strokeRoundRect(capX, m + 6, capW, h - 12, 9, 2, frame ? pal::kGold : pal::kPanelLight, 0.8);
}

// The pause backdrop is stretched over the screen, so it is a smooth see-through shade.
void paintTile(Canvas& c, int) {
  const int w = c.width(), h = c.height();
  // Both halves meet at the middle in the same colour and alpha, so the shade has no seam there
  // and darkens towards the top and bottom.
  c.fillRectVertical(0, 0, w, h / 2.0, art::darken(pal::kBoardDeep, 0.2), pal::kBoard, 0.78);
  c.fillRectVertical(0, h / 2.0, w, h / 2.0, pal::kBoard, art::darken(pal::kBoardDeep, 0.2), 0.78);
}

// Toys are mid grey: their green blend comes out as muted as the shaded title behind them,
// so they read as part of the backdrop rather than floating over it.
constexpr int kToyFace = rgb(88, 88, 88), kToyLight = rgb(112, 112, 112);
void paintDonut(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0 - 2;
  art::layered(c, cx - 38, cy - 38, cx + 38, cy + 38, 76, art::Look{}, [&](Canvas& L, double dx, double dy) {
    std::vector<double> outer = art::ellipsePoints(cx + dx, cy + dy, 36, 36);
    std::vector<double> inner = art::ellipsePoints(cx + dx, cy + dy, 13, 13);
    std::vector<double> hole;
    // Copies the inner ring's x, y pairs in reverse order, so the hole winds against the outer
    // contour. The index is unsigned; testing k >= 2 ends the loop before a subtraction could
    // wrap.
    for (std::size_t k = inner.size(); k >= 2; k -= 2) hole.insert(hole.end(), {inner[k - 2], inner[k - 1]});
    L.fillContours({outer, hole}, kToyFace);
  });
  // Frosting on top, then a glint: still greys, so the blend keeps its shading.
  c.strokeCircle(cx, cy - 2, 24, 15, kToyLight, 0.55);
  c.strokeCircle(cx - 6, cy - 8, 26, 4, kToyLight, 0.6);
}

void paintToyPeg(Canvas& c, int) {
  art::paintGlossyDisc(c, c.width() / 2.0, c.height() / 2.0 - 2, c.width() / 2.0 - 8, kToyFace);
}

// A bright two-note phrase over a soft pad: short enough to repeat on every step.
Pcm sampleSound() {
  synth::Buffer b;
  // The pad lies an octave below the first note, 392 against 784, and is held under both.
  synth::Tone pad;
  pad.wave = synth::Wave::Triangle;
  pad.freq = 392;
  pad.held = 0.32;
  pad.env = {0.02, 0.1, 0.6, 0.2};
  pad.gain = 0.25;
  pad.detune = 8;
  synth::add(b, pad, 0);
  const double notes[] = {784, 1175};
  for (int i = 0; i < 2; ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Sine;
    t.freq = notes[i];
    t.held = 0.09;
    t.env = {0.003, 0.12, 0.35, 0.18};
    t.gain = 0.5;
    synth::add(b, t, 0.11 * i);
    // Copying the note keeps its envelope and length, so the quiet octave above it starts and
    // fades together with it.
    synth::Tone shine = t;
    shine.freq = notes[i] * 2;
    shine.gain = 0.12;
    synth::add(b, shine, 0.11 * i);
  }
  // Must follow the last add, because it levels the sum of all five tones.
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

struct Ids {
  SpriteId general, advanced, bindings, advBacking, pageBtn, pageBtnL, stepBtn, stepBtnL, level, levelL,
      toggle, toggleL, delL, delWarn, row, tile, donut, peg;
  SoundId sample;
};

// The local static runs its initializer once, on the first call, so repeated calls never register
// a sprite twice.
const Ids& ids() {
  static const Ids v = [] {
    Ids i{};
    // Takes the definition by value and moves that copy into the registry, so masks have to be set
    // before the call; changing the local definition afterwards has no effect on the sprite.
    auto add = [](SpriteDef d, void (*paint)(Canvas&, int)) {
      d.paint = paint;
      return Sprites::add(std::move(d));
    };
    i.general = add(centred("spr_PauseMenu2", 580, 620, 1), paintPage);
    i.advanced = add(centred("spr_PauseMenu4", 640, 540, 1), paintPage);
    i.bindings = add(centred("spr_PauseMenu3", 620, 640, 1), paintPage);
    i.advBacking = add(centred("spr_PauseMenuAdvBtn", 380, 124, 1), paintBacking);
    i.pageBtn = addButton(kMenuBtn);
    i.pageBtnL = addButton(kMenuBtnL);
    i.stepBtn = addButton(kStepBtn);
    i.stepBtnL = addButton(kStepBtnL);
    i.delL = addButton(kDeleteBtnL);
    // Shares the size and mask of the delete button, so exchanging one sprite for the other shifts
    // neither the picture nor the area that reacts.
    SpriteDef warn = centred("spr_DeleteSaveWarn_L", kDeleteBtnL.w, kDeleteBtnL.h, kDeleteWarnFrames);
    maskInside(warn, kDeleteBtnL.margin);
    i.delWarn = add(warn, paintDeleteWarning);
    i.level = add(centred("spr_LevelDisp", 160, 64, 5), paintLevel);
    i.levelL = add(centred("spr_LevelDisp_L", 200, 80, 5), paintLevel);
    SpriteDef toggle = centred(kSprToggleBox, 52, 52, 2);
    maskInside(toggle, 6);
    i.toggle = add(toggle, paintToggle);
    SpriteDef toggleL = centred(kSprToggleBoxLarge, 64, 64, 2);
    maskInside(toggleL, 8);
    i.toggleL = add(toggleL, paintToggle);
    SpriteDef row = centred("spr_KeyBinder", 500, 54, 2);
    maskInside(row, 6);
    i.row = add(row, paintBindRow);
    // 4.5 times its height is the screen's height: the shade covers the screen top to bottom.
    i.tile = add(centred("spr_PauseTile", 128, 240, 1), paintTile);
    SpriteDef donut = centred("spr_PauseDonut", 96, 96, 1);
    donut.mask = MaskKind::Circle;
    // The margin of 10 leaves a 76 wide box for the circle, slightly more than the ring's painted
    // diameter of 72.
    maskInside(donut, 10);
    i.donut = add(donut, paintDonut);
    SpriteDef peg = centred("spr_PausePeg", 72, 72, 1);
    peg.mask = MaskKind::Circle;
    maskInside(peg, 8);
    i.peg = add(peg, paintToyPeg);
    i.sample = synth::defineSound("snd_AudioSample", AudioGroup::General, sampleSound);
    return i;
  }();
  return v;
}

// Initializing this flag runs ids() during start-up, so registration does not wait for an
// accessor. Should an initializer elsewhere call an accessor sooner, the static in ids() still
// registers everything just once.
[[maybe_unused]] const bool kRegistered = (ids(), true);

}  // namespace

SpriteId generalPanel() { return ids().general; }
SpriteId advancedPanel() { return ids().advanced; }
SpriteId bindingsPanel() { return ids().bindings; }
SpriteId advBtnBacking() { return ids().advBacking; }
SpriteId pageButton() { return ids().pageBtn; }
SpriteId pageButtonLarge() { return ids().pageBtnL; }
SpriteId stepButton() { return ids().stepBtn; }
SpriteId stepButtonLarge() { return ids().stepBtnL; }
SpriteId levelDisplay() { return ids().level; }
SpriteId levelDisplayLarge() { return ids().levelL; }
SpriteId toggleBox() { return ids().toggle; }
SpriteId toggleBoxLarge() { return ids().toggleL; }
SpriteId deleteButton() { return ids().delL; }
SpriteId deleteWarning() { return ids().delWarn; }
SpriteId bindRow() { return ids().row; }
SpriteId pauseTile() { return ids().tile; }
SpriteId pauseDonut() { return ids().donut; }
SpriteId pausePeg() { return ids().peg; }
SoundId audioSample() { return ids().sample; }

double buttonLabelDy(SpriteId sprite, int frame) {
  // Matches by registered name. A new framed button has to join this list, or its label offset
  // stays 0 and the text does not move with the face.
  for (const BtnGeom* g : {&kMenuBtn, &kMenuBtnL, &kStepBtn, &kStepBtnL, &kDeleteBtnL})
    if (Sprites::find(g->name) == sprite) return labelDy(*g, frame);
  // The warning's frame number is the progress of the hold, not a button state, and each of its
  // frames is painted pressed. The offset of frame 2 therefore applies throughout; passing frame 5
  // on would give the idle offset.
  if (sprite == ids().delWarn) return labelDy(kDeleteBtnL, 2);
  return 0;
}

}  // namespace glorp::settings_art
