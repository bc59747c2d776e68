/*
 * Draws and runs the Mind's Eye assist. The button flips the global ToggleMindsEye and creates or
 * removes the overlay entity to match; the overlay keeps no state and on each draw reads the
 * shot's counters from LvlMGMT and the fire counts from the held items. One live-or-resting
 * decision per draw is handed to both the panel and the tags, so the two can't disagree. The art
 * and sounds are made in code and registered by name on first use.
 */
#include "presentation/minds_eye.h"

#include <array>
#include <cmath>

#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "core/text_helpers.h"
#include "fx/floating_number.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/synth/synth.h"
#include "platform/world.h"
#include "shell/screen_adapter.h"

namespace glorp {

GLORP_REGISTER(AssistModeBtn)
GLORP_REGISTER(MindsEyeMGMT)

namespace {

// ---- art ----

constexpr int kBtnSize = 96;
// The art is built around this centre, which is also the sprite's origin, so the button's x and y
// are the middle of the eye.
constexpr double kBtnC = kBtnSize / 2.0;

// A round button with an eye: shut when the assist is off, open and glowing when on.
void paintEyeButton(Canvas& c, bool open, bool hover) {
  using namespace art;
  Look look;
  look.outlineWidth = 5;
  int face = open ? pal::kPanel : desaturate(pal::kPanelDark, 0.4);
  if (hover) face = lighten(face, 0.22);
  if (open) paintGlow(c, kBtnC, kBtnC, 46, pal::kGreen, 0.45);
  paintGlossyDisc(c, kBtnC, kBtnC, 38, face, look);
  if (open) {
    const std::vector<double> white = ellipsePoints(kBtnC, kBtnC, 27, 15);
    c.fillPolygon(white, kWhite);
    c.fillCircle(kBtnC, kBtnC, 12, pal::kGreen);
    c.fillCircle(kBtnC, kBtnC, 12, lighten(pal::kGreen, 0.3), 0.4);
    c.fillCircle(kBtnC, kBtnC, 6, pal::kInk);
    c.fillCircle(kBtnC + 4, kBtnC - 4, 3, kWhite);
    c.strokePolygon(white, 4, pal::kInk);
  } else {
    // The lid's curve with lashes hanging from it.
    const std::vector<double> lid = arcPoints(kBtnC, kBtnC - 14, 28, 30, 150);
    c.strokePolygon(lid, 8, pal::kInk, 1, false);
    c.strokePolygon(lid, 4, pal::kTextDim, 1, false);
    // Five lashes fan out at 45, 67.5, 90, 112.5 and 135 degrees. Canvas y grows downward, so they
    // hang: the middle one starts 28 below the arc's centre, at y 62, and ends at 71.
    for (int i = 0; i < 5; ++i) {
      const double a = (45 + 22.5 * i) * synth::kPi / 180;
      const double lx = kBtnC + std::cos(a) * 28, ly = kBtnC - 14 + std::sin(a) * 28;
      c.line(lx, ly, lx + std::cos(a) * 9, ly + std::sin(a) * 9, 4, pal::kInk);
    }
  }
}

// Looks the name up first, so a sprite that is already registered is reused and not added a second
// time.
SpriteId eyeSprite(const char* name, bool open, bool hover) {
  if (SpriteId s = Sprites::find(name); s != kNoSprite) return s;
  SpriteDef d;
  d.name = name;
  d.width = d.height = kBtnSize;
  d.xorigin = d.yorigin = kBtnC;
  d.frames = 1;
  d.speed = 0;
  d.mask = MaskKind::Circle;
  // The circular mask spans 8 to 88 of the 96 pixels, slightly wider than the painted disc of
  // radius 38, and leaves out the corners.
  d.maskLeft = d.maskTop = kBtnC - 40;
  d.maskRight = d.maskBottom = kBtnC + 40;
  d.group = "TxGrp_GUI_General";
  d.paint = [open, hover](Canvas& c, int) { paintEyeButton(c, open, hover); };
  return Sprites::add(std::move(d));
}

// A soft chime that opens upward, or closes downward.
Pcm chime(bool up) {
  synth::Buffer b;
  constexpr std::array<int, 3> kUp = {72, 76, 83}, kDown = {79, 74, 67};
  const auto& notes = up ? kUp : kDown;
  // The notes start 0.07 s apart and ring on past that, so they overlap. Each gets a quieter
  // triangle tone 12 semitones, one octave, above it.
  for (std::size_t i = 0; i < notes.size(); ++i) {
    synth::Tone t;
    t.wave = synth::Wave::Sine;
    t.freq = synth::midiHz(notes[i]);
    t.held = 0.07;
    t.env = {0.004, 0.06, 0.5, 0.18};
    t.gain = 0.4;
    synth::add(b, t, 0.07 * static_cast<double>(i));
    synth::Tone shimmer = t;
    shimmer.wave = synth::Wave::Triangle;
    shimmer.freq = synth::midiHz(notes[i] + 12);
    shimmer.gain = 0.12;
    synth::add(b, shimmer, 0.07 * static_cast<double>(i));
  }
  // Levels the finished mix, after all the overlapping tones have been summed.
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

SoundId chimeSound(const char* name, bool up) {
  SoundDef d;
  d.name = name;
  d.group = AudioGroup::Sfx;
  d.synth = [up] { return chime(up); };
  return Audio::define(std::move(d));
}

// ---- the overlay's layout ----

constexpr double kPanelL = 368, kPanelT = 806, kPanelR = 562, kPanelB = 1022;
// Eight lines at a step of 25 put the last one at y 991, inside the panel's bottom edge of 1022.
// Another counter line would start at 1016 and run out of the panel, so kPanelB has to grow with
// the table.
constexpr double kLineX = 378, kLineY = 816, kLineStep = 25;
constexpr int kLiveGreen = rgb(0, 255, 0), kRestGrey = rgb(64, 64, 64);
constexpr int kTagLive = rgb(255, 255, 102), kTagRest = rgb(192, 192, 192);
constexpr int kSwitchedOn = rgb(102, 255, 153), kSwitchedOff = rgb(255, 153, 153);
constexpr int kCounterFont = 11, kTagFont = 10;

// One row of the panel. The counter is a pointer to a member, so the table can be constant and is
// read against whichever LvlMGMT is being drawn.
struct CounterLine {
  double LvlMGMT::*counter;
  const char* key;
  int colour;
};
constexpr std::array<CounterLine, 8> kLines = {{
    {&LvlMGMT::CounterPegsPop, "counter_pegpop", rgb(255, 255, 204)},
    {&LvlMGMT::CounterPegsDub, "counter_pegdouble", rgb(230, 255, 204)},
    {&LvlMGMT::CounterPegsHaf, "counter_peghalve", rgb(255, 204, 204)},
    {&LvlMGMT::CounterPegsFullPops, "counter_pegfullpops", rgb(255, 217, 179)},
    {&LvlMGMT::CounterGlorpDeaths, "counter_glorpdeaths", rgb(194, 194, 214)},
    {&LvlMGMT::CounterWallHits, "counter_wallhit", rgb(209, 179, 255)},
    {&LvlMGMT::CounterBounces, "counter_bounces", rgb(204, 255, 255)},
    {&LvlMGMT::CounterSummons, "counter_summons", rgb(255, 204, 255)},
}};

std::string shortNumber(double v) { return FormatNumber(v, 3, 1000); }

// Keeps the overlay single: the button's creation and its switch both call this, and a second
// overlay would draw the half-transparent panel twice.
void createOverlay() {
  if (!rt().exists<MindsEyeMGMT>()) rt().create<MindsEyeMGMT>(0, 0, "GAME");
}

void removeOverlays() {
  for (Entity* e : rt().all(MindsEyeMGMT::classInfo()))
    if (e->alive()) e->destroy();
}

}  // namespace

namespace minds_eye_art {
SpriteId off() {
  static const SpriteId s = eyeSprite("spr_MindsEyeOff", false, false);
  return s;
}
SpriteId on() {
  static const SpriteId s = eyeSprite("spr_MindsEyeOn", true, false);
  return s;
}
SpriteId offHover() {
  static const SpriteId s = eyeSprite("spr_MindsEyeOffHov", false, true);
  return s;
}
SpriteId onHover() {
  static const SpriteId s = eyeSprite("spr_MindsEyeOnHov", true, true);
  return s;
}
SoundId switchedOn() {
  static const SoundId s = chimeSound("snd_MindsEyeOn", true);
  return s;
}
SoundId switchedOff() {
  static const SoundId s = chimeSound("snd_MindsEyeOff", false);
  return s;
}
}  // namespace minds_eye_art

// Any game mode other than 0 is live. In mode 0, round 1 always rests, while round 3 is live until
// UpdatedMindsEyeRFN is set and rests from then on.
bool mindsEyeLive(const LvlMGMT& l, double gameMode, double round) {
  if (gameMode != 0) return true;
  return round != 1 && !l.UpdatedMindsEyeRFN;
}

std::string mindsEyeTag(double count) {
  std::string tag = "x";  // appended, not prepended: g++ 12 misreads an insert at the front
  tag += shortNumber(count);
  return tag;
}

// ---- button ----

void AssistModeBtn::onCreate() {
  imageSpeed = 0;
  // Every sprite is made now, so the first hover finds its look ready.
  minds_eye_art::offHover();
  minds_eye_art::onHover();
  // The switch lives outside the button, so a new button brings the overlay into line with it,
  // whichever way it stands.
  if (ToggleMindsEye == 0)
    removeOverlays();
  else
    createOverlay();
  followState();
}

// Picks the sprite from the switch and the cursor's target alone, so it can be called at any time.
// An idle eye that is off is drawn at half opacity, even under the cursor.
void AssistModeBtn::followState() {
  const bool on = ToggleMindsEye != 0, hover = CursTar == id();
  if (on)
    sprite = hover ? minds_eye_art::onHover() : minds_eye_art::on();
  else
    sprite = hover ? minds_eye_art::offHover() : minds_eye_art::off();
  alpha = on ? 1 : 0.5;
}

void AssistModeBtn::announce(bool on) {
  FlyingNumberTxt* note =
      FlyingNumber(x, y - 20, on ? kSwitchedOn : kSwitchedOff, Text(on ? "minds_eye_on" : "minds_eye_off"), 2, 1);
  if (!note) return;
  // The button sits near the left edge: on a narrow screen the note moves in until it
  // shows whole.
  Gfx& g = rt().gfx();
  // Measuring needs the note's own font set, so the current one is kept and put back. With the
  // left limit at 8 and a half width of 60, a note at x 50 moves to 68.
  const int font = g.font();
  g.setFont(note->styleFont());
  const double half = g.textWidth(note->FlyNumVal) / 2;
  g.setFont(font);
  const double left = WideAspectRatioManager_CalculateLeftAlignedCoordinate(0) + 8;
  if (note->x - half < left) note->x = left + half;
}

void AssistModeBtn::onStep() {
  // Acts on the release while the cursor is on the button. The look is refreshed after the flip,
  // so the new eye shows in the same step.
  if (CursTar == id() && B_PressRelease == 1) {
    const bool on = ToggleMindsEye == 0;
    ToggleMindsEye = on ? 1 : 0;
    announce(on);
    rt().audio().play(on ? minds_eye_art::switchedOn() : minds_eye_art::switchedOff(), 1, false, 0.8);
    if (on)
      createOverlay();
    else
      removeOverlays();
  }
  followState();
}

// ---- overlay ----

void MindsEyeMGMT::onCreate() { sprite = kNoSprite; }

void MindsEyeMGMT::onDraw() {
  const LvlMGMT* l = lvl();
  // Nothing is drawn after game over, during a tutorial sequence or under the pause menu; the
  // overlay itself stays and shows again once these end.
  if (!l || ToggleMindsEye == 0 || l->GameOver != 0 || TutSeq != -1 || l->PauseMenu != 0) return;
  const bool live = mindsEyeLive(*l, GameMode, CurrentRnd);
  drawPanel(*l, live);
  drawTags(live);
  Gfx& g = rt().gfx();
  // Drawing state is shared with whatever draws next, so the opacity and alignment changed by the
  // panel and the tags are reset. The font and colour are left as they were last set.
  g.setAlpha(1);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

void MindsEyeMGMT::drawPanel(const LvlMGMT& l, bool live) {
  Gfx& g = rt().gfx();
  g.setAlpha(0.5);
  g.setColour(live ? kLiveGreen : kRestGrey);
  g.rect(kPanelL, kPanelT, kPanelR, kPanelB);
  g.setAlpha(live ? 1 : 0.7);
  g.setFont(LocalEqualFont(kCounterFont));
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  for (std::size_t i = 0; i < kLines.size(); ++i) {
    const CounterLine& line = kLines[i];
    // Longer wordings shrink to stay inside the panel.
    OutlineText(kLineX, kLineY + kLineStep * static_cast<double>(i), kBlack, line.colour,
                Text(line.key) + " " + shortNumber(l.*line.counter), kPanelR - kLineX - 8);
  }
}

void MindsEyeMGMT::drawTags(bool live) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return;
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setFont(LocalEqualFont(kTagFont));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // Slots count from 1; entry 0 of the lists is not used here. The lists are separate, so the slot
  // is checked against the length of each before it is read.
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    const auto s = static_cast<std::size_t>(slot);
    if (s >= im->ItemInst.size() || s >= im->Item.size() || s >= im->ItemX.size() || s >= im->ItemY.size())
      break;
    Entity* e = rt().find(im->ItemInst[s]);
    const double kind = im->Item[s];
    // Must come before the ItemType lookup below: a negative kind, or one past the table's end,
    // can't be used as an index.
    if (!e || kind < 0 || kind >= static_cast<double>(im->ItemType.size())) continue;
    if (im->ItemType[static_cast<std::size_t>(kind)] == 1) continue;  // foods get no tag
    const auto* item = e->as<ItemParent>();
    if (!item) continue;
    // While live the tag shows the running count, and at rest the count kept from the previous
    // turn.
    const std::string tag = mindsEyeTag(live ? item->RndFireNum : item->PrevTurnFireNum);
    // The box allows 4 pixels a character on either side of the centre plus 10 of padding: "x12"
    // gives w = 12, a box 44 wide.
    const double X = im->ItemX[s], Y = im->ItemY[s], w = 4.0 * static_cast<double>(tag.size());
    g.setColour(live ? kTagLive : kTagRest);
    g.rect(X - w - 10, Y + 33, X + w + 10, Y + 49);
    g.setColour(kBlack);
    g.rect(X - w - 10, Y + 33, X + w + 10, Y + 49, true);
    g.text(X, Y + 43, tag);
  }
}

}  // namespace glorp
