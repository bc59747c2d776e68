/*
 * Stirs the board by shuffling the run controller's rung table and the enchantment table, and runs
 * the button that sets this off. Each step the button refreshes its charges and state, then its
 * frame, fade and visibility, and handles a release on itself last. An accepted press shuffles the
 * tables first and then clears the live pegs, because the grid cells build the new pegs from those
 * tables in their own steps. A button that leaves the available state fades out and destroys
 * itself, so its count of spent charges goes with it.
 */
#include "board/jumble.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "board/board_util.h"
#include "board/ladder.h"
#include "board/layout.h"
#include "board/restock.h"
#include "core/desc_keys.h"
#include "core/debug.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/desc_keys.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/game_modes.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/text_helpers.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(JumbleBtn)

namespace {

// Alpha moves in steps of 0.1 and 0.2, which binary doubles can't hold exactly, so comparisons
// with 0, 0.8 and 1 need this slack.
constexpr double kEps = 1e-9;
constexpr int kLightYellow = 13434879;

// Three arrows chasing each other round the face: the board is about to be stirred.
void paintButton(Canvas& c, int frame) {
  const double cx = 60, cy = 60;
  art::Look look;
  look.outlineWidth = 5;
  int face = art::pal::kPurple;
  if (frame == 1) face = art::lighten(art::pal::kPurple, 0.3);
  if (frame == 2) face = art::darken(art::pal::kPurple, 0.35);
  if (frame == 3) face = art::desaturate(art::pal::kPurple, 0.8);
  const double press = frame == 2 ? 3 : 0;
  art::paintGlossyDisc(c, cx, cy + press, 44, face, look);
  const int arrow = frame == 3 ? art::pal::kTextDim : art::pal::kYellow;
  for (int k = 0; k < 3; ++k) {
    // The arcs run 20 to 100, 140 to 220 and 260 to 340 degrees. The 40 degree gaps leave room for
    // the arrowheads, which reach 12 pixels past each arc's end.
    const double from = k * 120 + 20, to = from + 80;
    std::vector<double> arc = art::arcPoints(cx, cy + press, 26, from, to);
    // The dark stroke goes down first and is 5 wider, so 2.5 pixels of it show on either side of
    // the coloured one.
    c.strokePolygon(arc, 11, art::pal::kInk, 1, false);
    c.strokePolygon(arc, 6, arrow, 1, false);
    const double a = to * 3.14159265358979 / 180;
    const double hx = cx + std::cos(a) * 26, hy = cy + press + std::sin(a) * 26;
    // Tangent of the arc at its end, pointing on round the circle.
    const double tx = -std::sin(a), ty = std::cos(a);
    const double nx = std::cos(a), ny = std::sin(a);
    std::vector<double> head = {hx + tx * 12,         hy + ty * 12,         hx + nx * 9 - tx * 2,
                                hy + ny * 9 - ty * 2, hx - nx * 9 - tx * 2, hy - ny * 9 - ty * 2};
    c.strokePolygon(head, 4, art::pal::kInk);
    c.fillPolygon(head, arrow);
  }
}

// A quick rattle of bright ticks under a rising whoosh.
Pcm jumbleSound() {
  synth::Buffer b;
  synth::Tone whoosh;
  whoosh.wave = synth::Wave::Noise;
  whoosh.held = 0.22;
  whoosh.env = {0.02, 0.1, 0.5, 0.12};
  whoosh.gain = 0.35;
  whoosh.filter.type = synth::Filter::Type::BandPass;
  whoosh.filter.cutoff = 600;
  whoosh.filter.cutoffEnd = 3200;
  synth::add(b, whoosh, 0);
  static constexpr int kNotes[] = {79, 74, 83, 76, 86, 81};
  // Ticks start 0.035 apart, the last at 0.175, so all six begin within the whoosh's 0.22 hold.
  for (int i = 0; i < 6; ++i) {
    synth::Tone tick;
    tick.wave = synth::Wave::Triangle;
    tick.freq = synth::midiHz(kNotes[i]);
    tick.held = 0.025;
    tick.env = {0.001, 0.03, 0.2, 0.04};
    tick.gain = 0.4;
    synth::add(b, tick, 0.035 * i);
  }
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

bool pointerOverAnyJumble() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c && rt().instanceAt(JumbleBtn::classInfo(), c->x, c->y) != nullptr;
}

}  // namespace

namespace jumble_art {

SpriteId button() {
  // Defined on the first call and reused afterwards. Speed is 0 because the button picks its frame
  // from its state, and the mask circle has radius 46, just outside the painted disc's 44.
  static const SpriteId id = defineSprite({.name = "spr_JumbleBtn",
                                           .width = 120,
                                           .height = 120,
                                           .xorigin = 60,
                                           .yorigin = 60,
                                           .frames = 4,
                                           .speed = 0,
                                           .mask = MaskKind::Circle,
                                           .maskLeft = 14,
                                           .maskTop = 14,
                                           .maskRight = 106,
                                           .maskBottom = 106},
                                          paintButton);
  return id;
}

SoundId sound() {
  static const SoundId id = synth::defineSound("snd_Jumble", AudioGroup::Sfx, jumbleSound);
  return id;
}

}  // namespace jumble_art

// Works on cells 1 to 21, so a table must have at least 22 entries; a shorter rung table leaves
// everything untouched. Live pegs don't change here, so the caller has to rebuild them.
void JumbleBoardModel() {
  LvlMGMT* l = lvl();
  if (!l || static_cast<int>(l->Grid.size()) <= kGridCells) return;
  EnchantMGMTRecord* em = rt().first<EnchantMGMTRecord>();
  const bool hasEnch = em && static_cast<int>(em->EnchantGrid.size()) > kGridCells;
  Rng& r = rt().rng();

  std::vector<double> rungs, kinds;
  for (int n = 1; n <= kGridCells; ++n) {
    rungs.push_back(l->Grid[n]);
    kinds.push_back(hasEnch ? em->EnchantGrid[n] : -1);
  }
  r.shuffle(rungs);
  r.shuffle(kinds);
  // Empty cells were shuffled along with the rungs, so the holes move too. The list of occupied
  // cells must therefore be gathered after this write.
  for (int n = 1; n <= kGridCells; ++n) l->Grid[n] = rungs[n - 1];

  std::vector<int> occupied;
  for (int n = 1; n <= kGridCells; ++n)
    if (l->Grid[n] >= 1) occupied.push_back(n);
  std::vector<double> dealt;
  for (double k : kinds)
    if (k != -1) dealt.push_back(k);
  r.shuffle(occupied);
  r.shuffle(dealt);
  // Leaving after the shuffles rather than before them means a board without an enchantment table
  // uses the same random draws as one whose table is all -1.
  if (!hasEnch) return;
  // Clearing first keeps old entries off cells that may now be bare. With kinds 4 and 7 dealt and
  // occupied cells shuffled to 9, 3 and so on, cell 9 gets 4 and cell 3 gets 7.
  for (int n = 1; n <= kGridCells; ++n) em->EnchantGrid[n] = -1;
  // An enchantment only ever sits on a peg, so there are never more kinds than pegs; any
  // beyond that would have no peg to bind to and are dropped.
  for (std::size_t k = 0; k < dealt.size() && k < occupied.size(); ++k)
    em->EnchantGrid[occupied[k]] = dealt[k];
}

void JumbleBtn::onCreate() {
  LvlMGMT* l = lvl();
  sprite = TutSeq == -1 ? jumble_art::button() : kNoSprite;
  imageSpeed = 0;
  imageIndex = l && l->InRestockSeq != 0 ? 3 : 0;
  alpha = 0;
  JumbleCharges = l ? l->JumbleCharges : 1;
  JumbleCharge = 0;
  JumbleState = 1;
}

// A missing run controller or item manager doesn't block the press; their tests are skipped.
bool JumbleBtn::canJumble() const {
  const LvlMGMT* l = lvl();
  if (timerRunning(kCooling) || B_AimKeyDown == 1 || JumbleState != 1) return false;
  if (existsNamed(named::ReactTxt) || rt().exists<FakePegPar>() || existsNamed(named::AutoSaver)) return false;
  if (const ItemMGMTRecord* im = rt().first<ItemMGMTRecord>(); im && !im->shopFadeClear()) return false;
  if (l && (l->GameOver != 0 || l->GameWin != 0)) return false;
  return !existsNamed(named::EventPrompt);
}

void JumbleBtn::onStep() {
  LvlMGMT* l = lvl();
  if (l) JumbleCharges = l->JumbleCharges;

  if (GameMode == 0) {
    // With 2 charges, 0 or 1 spent gives state 1 and 2 spent gives state 2. A game mode other than
    // 0 and 1 leaves the state as it was.
    JumbleState = JumbleCharge < JumbleCharges ? 1 : 2;
    if (JumbleState == 2 && modifierInForce(RunModifier::CH1)) seams::SpendFreeJumble();
  } else if (GameMode == 1) {
    JumbleState = 0;
  }

  if (JumbleState == 1) {
    if (!timerRunning(kCooling) && alpha >= 1 - kEps) imageIndex = pointerOverAnyJumble() ? 1 : 0;
    if (B_AimKeyDown == 1) {
      // The fade-in further down still runs in this step, so while the aim key is held the button
      // is drawn at 0.4, not 0.2.
      imageIndex = 0;
      alpha = 0.2;
    }
  } else {
    imageIndex = 1;
    alpha = std::max(0.0, alpha - 0.1);
    // Ten subtractions of 0.1 from 1 leave about 1.4e-16 rather than 0, hence the tolerance.
    // Returning at once keeps a destroyed button from taking a press.
    if (alpha < kEps) {
      destroy();
      return;
    }
  }

  if (timerRunning(kCooling)) imageIndex = 2;
  // Written last, so the restocking frame wins over the cooling one.
  if (l && l->InRestockSeq != 0) imageIndex = 3;

  const bool fading = l && l->GameFader != 0;
  if (TutSeq == -1 && !fading) {
    if (PauseGame != 0)
      visible = false;
    else if (rt().room() == "Roo_Main" && !existsNamed(named::FactoryDoor))
      visible = true;
  } else if (TutSeq == 22) {
    visible = true;
  } else {
    visible = false;
  }

  // Five steps bring alpha from 0 to 1; the slack lets a rounded 0.8 still take the final step.
  if (JumbleState == 1 && alpha <= 0.8 + kEps) alpha = std::min(1.0, alpha + 0.2);
  if (alpha > 1 - kEps) alpha = 1;

  if (B_PressRelease == 1 && CursTar == id() && (TutSeq == -1 || TutSeq == 22)) {
    // Read before jumble() runs, so the lesson's call depends on the tutorial step at the moment
    // of the press.
    const bool inTutorial = TutSeq == 22;
    if (canJumble()) jumble();
    if (inTutorial) tutorialPress();
  }
}

void JumbleBtn::jumble() {
  // The tables must change before the pegs go, or the cells would rebuild the old arrangement.
  JumbleBoardModel();
  SafetyPegRefresh();
  if (!rt().exists<SafetyGridRefresh>()) rt().createAtDepth<SafetyGridRefresh>(0, 0, 100);
  if (!godMode()) JumbleCharge += 1;
  if (LvlMGMT* l = lvl()) {
    l->CounterJumbles += 1;
    l->JumbleCountRound += 1;
    seams::UpdateDesc(DescKeyJumbles, true);
  }
  setTimer(kCooling, kCoolDown);
  imageIndex = 2;
  rt().audio().play(jumble_art::sound(), 1, false, 1, 1.4);
  // Saved last, after the new tables, the spent charge and the counters are in place.
  if (TutSeq == -1) seams::Save_AutoSave(true);
}

// The lesson moves on to its next shot, whether or not the board was jumbled.
void JumbleBtn::tutorialPress() { seams::TutorialJumblePress(); }

void JumbleBtn::onDraw() {
  if (!visible || sprite == kNoSprite) return;
  drawSelf();
  const double left = JumbleCharges - JumbleCharge;
  // With 3 charges and 1 spent the label reads "x2"; a single remaining charge shows no label.
  if (left > 1) {
    Gfx& g = rt().gfx();
    g.setFont(LocalEqualFont(15));
    g.setHAlign(HAlign::Center);
    g.setVAlign(VAlign::Middle);
    g.setAlpha(alpha);
    std::string label = "x";  // appended, not prepended: g++ 12 misreads an insert at the front
    label += std::to_string(clampToLong(left, LLONG_MIN, LLONG_MAX));
    OutlineText(x, y, 0, kLightYellow, label);
    // The drawing alpha is set on the shared Gfx object, so it is put back for whatever draws
    // next.
    g.setAlpha(1);
  }
}

void JumbleBtn::reflect(FieldVisitor& v) {
  v.field("JumbleCharges", JumbleCharges);
  v.field("JumbleCharge", JumbleCharge);
  v.field("JumbleState", JumbleState);
}

}  // namespace glorp
