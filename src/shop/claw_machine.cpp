/*
 * Runs the claw machine from opening to teardown. GiveClawMachine freezes the board and creates
 * the manager, which places six capsules, then the other pieces; they start invisible, and the
 * manager writes its fade to them in each step. A paid press on the play button starts a short
 * timer that sets the claw aiming. The claw then moves through drop, rise, carry and release by
 * its ClawState, ending idle after a miss or waiting for the hatch, which opens the prize screen.
 * The exit button starts the fade-out, after which the manager removes the pieces. Saves mark the
 * points a quit must not undo.
 */
#include "shop/claw_machine.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string_view>
#include <tuple>

#include "board/jumble.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/particles_fx.h"
#include "items/tooltip.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/probe.h"
#include "platform/rng.h"
#include "core/shared.h"
#include "platform/world.h"
#include "shop/capsule_prize.h"
#include "shop/claw_art.h"
#include "shop/item_drag.h"
#include "shop/shop_presses.h"
#include "shop/venue_open.h"

namespace glorp {

// ClawMachineMGMT::onCreate looks the capsule classes up by name through kCapsuleClasses, so a
// renamed class must be changed there too, or its places in the machine stay empty.
GLORP_REGISTER_ABSTRACT(ParCapsule)
GLORP_REGISTER(Capsule_KeyEvil)
GLORP_REGISTER(Capsule_KeyCheap)
GLORP_REGISTER(Capsule_Mystery)
GLORP_REGISTER(Capsule_Golden)
GLORP_REGISTER(ClawMachineMGMT)
GLORP_REGISTER(CMClaw)
GLORP_REGISTER(CMPlayBtn)
GLORP_REGISTER(CMExitBtn)
GLORP_REGISTER(ClawMachine)
GLORP_REGISTER(GrabATronTxt)
GLORP_REGISTER(CMGlass)
GLORP_REGISTER(CMDropBox)
GLORP_REGISTER(CMPlay2WinSign)
GLORP_REGISTER(CMOpenMachine)
GLORP_REGISTER(CMArrowIndic)
GLORP_REGISTER(CoinCapsuleHelper)

namespace {

constexpr double kManagerDepth = 400;
constexpr double kBackdropX = 947, kBackdropY = 675;
// Indexed by capsule kind, with the same four values as kCapColours in claw_art.cpp; the painted
// capsules and the tinted names match only while both lists agree.
constexpr int kThemeColours[kCapsuleKinds] = {153, 2062879, 6684876, 23782};
constexpr const char* kCapsuleClasses[kCapsuleKinds] = {"Capsule_KeyEvil", "Capsule_KeyCheap", "Capsule_Mystery",
                                                         "Capsule_Golden"};
// The capsule's collision disc, a little inside its picture.
constexpr double kCapsuleRadius = 28;
constexpr int kWhite24 = 0xFFFFFF;
// Room for the play button's label inside its face (250 x 74), and for the sign's two
// lines inside its plate (184 x 68).
constexpr double kPlayLabelW = 226, kPlayLabelH = 60;
constexpr double kSignTextW = 168, kSignTextH = 66;
constexpr double kExitLabelW = 104, kExitLabelH = 40;  // the exit button's face, 118 x 44
// The aiming instruction keeps this far inside the glass on either side.
constexpr double kInstructionInset = 4;

// Capsule layouts: points 0..3 are the front row, 4 and 5 the back row.
constexpr double kCapLayouts[3][6][2] = {
    {{748, 786}, {807, 801}, {928, 801}, {1018, 808}, {770, 736}, {869, 758}},
    {{766, 793}, {848, 801}, {937, 801}, {1025, 801}, {777, 731}, {872, 759}},
    {{789, 793}, {866, 801}, {945, 795}, {1025, 793}, {836, 725}, {903, 743}},
};

template <class T>
T* firstOf() {
  return rt().first<T>();
}

// With no cursor record the pointer counts as far off to the upper left: the claw drifts to its
// left limit and inAimArea() refuses the point.
double pointerX() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c ? c->x : -100000;
}
double pointerY() {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c ? c->y : -100000;
}

using shop_presses::releasedOn;

void autosave() { seams::Save_AutoSave(true); }

void setGlassFrame(double f) {
  if (CMGlass* g = firstOf<CMGlass>()) g->imageIndex = f;
}

// Only hides the texts; they stay in the world.
void hideBoardClearText() {
  for (Entity* e : rt().all(BoardClearTxt::classInfo()))
    if (e->alive()) e->visible = false;
}

// How a text is drawn to fit a box w x h in the current font: the largest scale (1 at most)
// at which it fits, wrapped at the box's width first when `wrap` is on (`wrapWidth` is in the
// text's own pixels, for textExtTransformed; -1 keeps only its own line breaks). Labels on
// our buttons and signs fit so in every language.
struct TextFit {
  double scale = 1, wrapWidth = -1;
};
// The largest scale, in steps, at which the text fits; the smallest one when none does.
TextFit largestFit(std::string_view s, double w, double h, bool wrap) {
  // Tries scales from 1 down in steps of 0.025. Text is measured at full size and multiplied by
  // the scale, so the wrap width must be divided by it: a 226 pixel box at scale 0.5 wraps at 452.
  // Measuring uses the font set at the moment, so the caller must set it first.
  const Gfx& g = rt().gfx();
  constexpr double kSmallest = 0.3, kStep = 0.025;
  TextFit f;
  for (double sc = 1;; sc -= kStep) {
    f.scale = std::max(sc, kSmallest);
    f.wrapWidth = wrap ? w / f.scale : -1;
    // The smallest scale is returned without measuring, which ends the loop for text that fits at
    // no scale; such text may overrun its box.
    if (f.scale <= kSmallest) return f;
    if (g.textWidthExt(s, -1, f.wrapWidth) * f.scale <= w && g.textHeightExt(s, -1, f.wrapWidth) * f.scale <= h)
      return f;
  }
}

TextFit FitTextInBox(std::string_view s, double w, double h, bool wrap = true) {
  // The same few labels are fitted frame after frame: each fit is kept.
  using Key = std::tuple<int, double, double, bool, std::string>;
  static std::map<Key, TextFit> known;
  // The font is part of the key because the same words measure differently in another one.
  Key key{rt().gfx().font(), w, h, wrap, std::string(s)};
  if (auto it = known.find(key); it != known.end()) return it->second;
  TextFit fit = largestFit(s, w, h, false);
  if (wrap) {
    // A short label stays on its own lines unless wrapping lets it be clearly bigger.
    const TextFit wrapped = largestFit(s, w, h, true);
    // Example: unwrapped 0.5 against wrapped 0.6 compares 0.5 with 0.51 and takes the wrapped fit;
    // unwrapped 0.55 would stay as it is.
    if (fit.scale < 0.85 * wrapped.scale) fit = wrapped;
  }
  // Labels containing changing numbers would otherwise add entries without end. Clearing only
  // costs fitting the texts in use once more.
  if (known.size() >= 256) known.clear();
  known.emplace(std::move(key), fit);
  return fit;
}

// Centred on (x, y); with a box (w, h) the text is wrapped and shrunk to fit it.
void drawCentredText(double x, double y, const std::string& s, int font, int colour, double alpha, double w = -1,
                     double h = -1) {
  // The font has to be set before FitTextInBox, which measures with it. Alignment and alpha go
  // back to left, top and 1 at the end; the font and the colour stay as set here.
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(font));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setColour(colour);
  g.setAlpha(alpha);
  if (w > 0) {
    const TextFit fit = FitTextInBox(s, w, h);
    g.textExtTransformed(x, y, s, -1, fit.wrapWidth, fit.scale, fit.scale, 0);
  } else {
    g.textExt(x, y, s, -1, 10000);
  }
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setAlpha(1);
}

}  // namespace

// ---- capsules ----

void ParCapsule::reflect(FieldVisitor& v) { v.field("CapsuleID", CapsuleID); }

namespace {
void dressCapsule(ParCapsule& c, int kind) {
  c.CapsuleID = kind;
  // The picture, the collision disc and CapsuleID are all set from the one kind, so what the
  // player sees, what the claw touches and what the prize is based on agree. Alpha starts at 0 and
  // is raised by the manager's fade.
  c.sprite = claw_art::capsule(kind);
  c.shape = Shape::circle(kCapsuleRadius);
  c.alpha = 0;
}
}  // namespace

void Capsule_KeyEvil::onCreate() { dressCapsule(*this, kCapEvilKey); }
void Capsule_KeyCheap::onCreate() { dressCapsule(*this, kCapCheapKey); }
void Capsule_Mystery::onCreate() { dressCapsule(*this, kCapMystery); }
void Capsule_Golden::onCreate() { dressCapsule(*this, kCapGolden); }

CapsulePlacement drawCapsulePlacement(const std::vector<double>& normal, const std::vector<double>& key) {
  Rng& r = rt().rng();
  CapsulePlacement p;
  // The order of draws is fixed: layout, key point, then one choice for each of the six points.
  // Reordering them would give another machine from the same seed.
  p.layout = static_cast<int>(r.irandomRange(1, 3));
  // Limited to points 0 to 3, so the key capsule is in the front row.
  p.keyPoint = static_cast<int>(r.irandomRange(0, 3));
  for (int i = 0; i < 6; ++i) {
    const std::vector<double>& list = i == p.keyPoint ? key : normal;
    // The lists are never empty; a kind drawn from nothing falls to a mystery capsule.
    p.kinds[static_cast<std::size_t>(i)] = list.empty() ? kCapMystery : static_cast<int>(r.choose(list));
    // Layouts are numbered from 1, the table from 0, hence the subtraction.
    p.x[static_cast<std::size_t>(i)] = kCapLayouts[p.layout - 1][i][0];
    p.y[static_cast<std::size_t>(i)] = kCapLayouts[p.layout - 1][i][1];
  }
  return p;
}

// ---- the manager ----

ClawMachineMGMT* clawMachine() { return rt().first<ClawMachineMGMT>(); }

void ClawMachineMGMT::onCreate() {
  sprite = kNoSprite;
  // The odds must be settled before the descriptions are built below, since capsule_desc2 prints
  // them. The replaced set still adds up to 100.
  if (modifierInForce(RunModifier::CH8)) {
    MysteryCapOdds1 = 95, MysteryCapOdds2 = 0, MysteryCapOdds3 = 5, MysteryCapOdds4 = 0;
  }
  CapsuleName.clear();
  CapsuleDesc.clear();
  CapsuleObj.clear();
  LrgCapSpr.clear();
  CapThemeCol.clear();
  // These lists are all indexed by capsule kind, so they must be filled in the same order.
  for (int k = 0; k < kCapsuleKinds; ++k) {
    CapsuleName.push_back(Text("capsule_name" + std::to_string(k)));
    CapsuleObj.push_back(kCapsuleClasses[k]);
    LrgCapSpr.push_back(claw_art::largeCapsule(k));
    CapThemeCol.push_back(kThemeColours[k]);
  }
  CapsuleDesc.push_back(Text("capsule_desc0", "\n"));
  CapsuleDesc.push_back(Text("capsule_desc1", "\n"));
  CapsuleDesc.push_back(
      Text("capsule_desc2", "\n", MysteryCapOdds1, MysteryCapOdds2, MysteryCapOdds3, MysteryCapOdds4));
  CapsuleDesc.push_back(Text("capsule_desc3", "\n", GoldenCapCoinMax));

  // The key point draws from KeyCapList, the other five from NormalCapList; with SV9 in force the
  // golden kind drops out and those five are all mystery capsules.
  NormalCapList = {kCapMystery};
  if (!modifierInForce(RunModifier::SV9)) NormalCapList.push_back(kCapGolden);
  KeyCapList = {kCapEvilKey};

  // Must come before the placement, which takes its numbers from the game's generator.
  UpdateSeed();
  const CapsulePlacement p = drawCapsulePlacement(NormalCapList, KeyCapList);
  CapLayout = p.layout;
  CapKeyPoint = p.keyPoint;
  CapLayoutX.assign(p.x.begin(), p.x.end());
  CapLayoutY.assign(p.y.begin(), p.y.end());
  for (std::size_t i = 0; i < 6; ++i) {
    const ClassInfo* cls = ClassInfo::byName(kCapsuleClasses[p.kinds[i]]);
    // A name that is not registered leaves its point empty instead of stopping the setup.
    if (cls) rt().createAtDepth(*cls, p.x[i], p.y[i], kClawCapsuleDepth);
  }
}

// The three lookups take the kind as a double, as ChosenCapID may be -1 after a miss. A kind out
// of range gives an empty text here and in descOf(), and white in colourOf().
std::string ClawMachineMGMT::nameOf(double kind) const {
  const auto k = static_cast<std::size_t>(kind);
  return kind >= 0 && k < CapsuleName.size() ? CapsuleName[k] : std::string();
}
std::string ClawMachineMGMT::descOf(double kind) const {
  const auto k = static_cast<std::size_t>(kind);
  return kind >= 0 && k < CapsuleDesc.size() ? CapsuleDesc[k] : std::string();
}
int ClawMachineMGMT::colourOf(double kind) const {
  const auto k = static_cast<std::size_t>(kind);
  return kind >= 0 && k < CapThemeCol.size() ? static_cast<int>(CapThemeCol[k]) : kWhite24;
}

void ClawMachineMGMT::onStep() {
  // The timer runs 15 frames and a step is 0.1, so the fade reaches its end after ten steps, with
  // five to spare; the clamp holds it there.
  if (timerRunning(kFade)) {
    CMAlp = std::clamp(CMAlp + (CMFadeMode == 0 ? 0.1 : -0.1), 0.0, 1.0);
    // The fade-out's last step takes the venue down a frame later.
    if (CMFadeMode == 1 && CMAlp <= 1e-9 && !timerRunning(kTearDown)) setTimer(kTearDown, 1);
  }
  // The fade is written to the pieces in every step, not only while it changes, so an alpha set on
  // one of them elsewhere does not last. The sign correction below depends on running after this
  // loop.
  const double a = CMAlp;
  for (const ClassInfo* c :
       {&ClawMachine::classInfo(), &CMPlayBtn::classInfo(), &CMExitBtn::classInfo(), &CMOpenMachine::classInfo(),
        &CMClaw::classInfo(), &CMGlass::classInfo(), &CMDropBox::classInfo(), &ParCapsule::classInfo(),
        &GrabATronTxt::classInfo(), &CMPlay2WinSign::classInfo()})
    for (Entity* e : rt().all(*c)) e->alpha = a;
  // The signs stand in front of the prize's backdrop: they give way as it comes up.
  if (const Entity* bg = rt().find(PrizeBackdrop))
    for (const ClassInfo* c : {&GrabATronTxt::classInfo(), &CMPlay2WinSign::classInfo()})
      for (Entity* e : rt().all(*c)) e->alpha = a * (1 - std::clamp(bg->alpha, 0.0, 1.0));
  // At full opacity the arrow pulses by itself.
  if (a < 1)
    for (Entity* e : rt().all(CMArrowIndic::classInfo())) e->alpha = a;
}

void ClawMachineMGMT::onTimer(int n) {
  // The mode flips when a fade ends, so the next start of kFade runs the other way: the opening
  // fade leaves it at 1, and the exit button only has to start the timer again.
  if (n == kFade) CMFadeMode = CMFadeMode == 0 ? 1 : 0;
  if (n == kTearDown) tearDown();
}

void ClawMachineMGMT::onDraw() {
  // The manager has no sprite of its own and draws the backdrop here; its large depth puts it
  // behind the cabinet.
  rt().gfx().spriteExt(claw_art::backdrop(), 0, kBackdropX, kBackdropY, 1, 1, 0, kWhite24, CMAlp);
}

void ClawMachineMGMT::tearDown() {
  // InCMSeq is cleared by the exit button, so the warning is for a normal leave.
  if (!InCMSeq) seams::ShowLastShotWarning(420);
  for (const ClassInfo* c :
       {&ClawMachine::classInfo(), &CMArrowIndic::classInfo(), &CMClaw::classInfo(), &CMExitBtn::classInfo(),
        &CMGlass::classInfo(), &CMDropBox::classInfo(), &CMOpenMachine::classInfo(), &CMPlayBtn::classInfo(),
        &GrabATronTxt::classInfo(), &CMPlay2WinSign::classInfo(), &CapRewardPrev::classInfo(),
        &SkipRewardBtn::classInfo(), &CapInfoBox::classInfo(), &CapIOCDnd::classInfo(),
        &InteractCapsule::classInfo(), &ParCapsule::classInfo()})
    for (Entity* e : rt().all(*c)) e->destroy();
  if (Entity* bg = rt().find(PrizeBackdrop)) bg->destroy();
  // Cleared so that the id does not point to the backdrop just destroyed.
  PrizeBackdrop = kNone;
  if (LvlMGMT* l = lvl()) l->ClearedScreen = true;
  autosave();
  destroy();
}

void ClawMachineMGMT::onDestroy() {
  NormalCapList.clear();
  KeyCapList.clear();
}

void ClawMachineMGMT::reflect(FieldVisitor& v) {
  v.field("CMAlp", CMAlp);
  v.field("CMFadeMode", CMFadeMode);
  v.field("InCMSeq", InCMSeq);
  v.field("ChosenCapID", ChosenCapID);
  v.field("GoldenCapCoinMax", GoldenCapCoinMax);
  v.field("MysteryCapOdds1", MysteryCapOdds1);
  v.field("MysteryCapOdds2", MysteryCapOdds2);
  v.field("MysteryCapOdds3", MysteryCapOdds3);
  v.field("MysteryCapOdds4", MysteryCapOdds4);
  v.field("LrgCapSpr", LrgCapSpr);
  v.field("CapThemeCol", CapThemeCol);
  v.field("NormalCapList", NormalCapList);
  v.field("KeyCapList", KeyCapList);
  v.field("CapLayoutX", CapLayoutX);
  v.field("CapLayoutY", CapLayoutY);
  v.field("CapLayout", CapLayout);
  v.field("CapKeyPoint", CapKeyPoint);
  // The id travels as a double and is copied back afterwards, so a visitor that writes the field
  // reaches the member as well.
  double bg = PrizeBackdrop;
  v.field("PrizeBackdrop", bg);
  PrizeBackdrop = static_cast<Id>(bg);
}

// ---- opening ----

void GiveClawMachine() {
  // A nonzero PauseGame means something else already holds the game, so nothing opens on top of
  // it. The function sets it to 1 itself at the end, which also turns away a second call while the
  // machine stands.
  if (PauseGame != 0) return;
  Audio& au = rt().audio();
  // Checked so that the jingle is not started over itself.
  if (!au.isPlaying(claw_art::intro())) au.play(claw_art::intro(), 2, false);
  freezeBoardForVenue();
  hideBoardClearText();
  auto* m = rt().createAtDepth<ClawMachineMGMT>(0, 0, kManagerDepth);
  // Needed from the start: the play button reads a false InCMSeq as a machine that is closing and
  // takes no money.
  m->InCMSeq = true;
  m->setTimer(ClawMachineMGMT::kFade, 15);
  rt().createAtDepth<CMExitBtn>(1139, 464, 394);
  rt().createAtDepth<ClawMachine>(936, 733, 395);
  rt().createAtDepth<CMGlass>(935, 668, 393);
  rt().createAtDepth<CMClaw>(1137, 605, 394);
  rt().createAtDepth<CMPlay2WinSign>(1120, 352, kClawOverFrameDepth);
  rt().createAtDepth<CMPlayBtn>(938, 897, 392);
  rt().createAtDepth<GrabATronTxt>(841, 387, kClawOverFrameDepth);
  rt().createAtDepth<CMDropBox>(1120, 778, CMDropBox::kHomeDepth);
  PauseGame = 1;
}

void showClawButtons() {
  if (CMPlayBtn* b = firstOf<CMPlayBtn>()) {
    b->show(true);
    // kDisabled holds by itself, because the button's step compares money with price only in the
    // other states. Any other value would do to wake it: the next step corrects it to affordable,
    // or back to disabled if no capsule is left.
    b->CMPlayBtnState = CMPlayBtn::kTooPoor;
  }
  if (CMExitBtn* e = firstOf<CMExitBtn>()) e->show(true);
}

// ---- the pieces without behaviour ----

void ClawMachine::onCreate() {
  sprite = claw_art::body();
  alpha = 0;
}
void GrabATronTxt::onCreate() {
  sprite = claw_art::titleSign();
  alpha = 0;
}
void CMGlass::onCreate() {
  sprite = claw_art::glass();
  imageSpeed = 0;
  // Frame 1 is the sheen shown while no play runs; starting a play sets frame 0 and its end brings
  // 1 back.
  imageIndex = 1;
  alpha = 0;
}
void CMGlass::onDraw() {
  Gfx& g = rt().gfx();
  // The tint changes the drawing colour and alpha, so both are kept and put back before the glass
  // picture is drawn.
  const int colour = g.colour();
  const double a = g.alpha();
  const double w = claw_art::kGlassW / 2.0, h = claw_art::kGlassH / 2.0;
  g.setColour(claw_art::glassTint());
  g.setAlpha(alpha * claw_art::glassTintAlpha(static_cast<int>(imageIndex)));
  g.rect(x - w, y - h, x + w, y + h);
  g.setColour(colour);
  g.setAlpha(a);
  drawSelf();
}
void CMDropBox::onCreate() {
  sprite = claw_art::dropBox();
  alpha = 0;
}
void CMPlay2WinSign::onCreate() {
  sprite = claw_art::sign();
  alpha = 0;
}

void CMPlay2WinSign::onDraw() {
  drawSelf();
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(16));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  const std::string s = Text("clawmachine_play2win", "\n");
  // A longer text shrinks about the middle of the two lines' place, its own breaks kept.
  const TextFit fit = FitTextInBox(s, kSignTextW, kSignTextH, false);
  // Moves the text down by half the height lost in shrinking: at scale 1 the top is y - 34, at 0.5
  // it is y - 34 + 16.5 = y - 17.5, so the middle stays put.
  const double top = y - 34 + kSignTextH * (1 - fit.scale) / 2;
  g.setAlpha(alpha);
  g.setColour(kBlack);
  g.textExtTransformed(x - 3 - 1, top + 1, s, -1, -1, fit.scale, fit.scale, 0);
  g.setColour(255);
  g.textExtTransformed(x - 3, top, s, -1, -1, fit.scale, fit.scale, 0);
  g.setHAlign(HAlign::Left);
  g.setAlpha(1);
}

// ---- the play button ----

void CMPlayBtn::onCreate() {
  sprite = claw_art::playButton();
  imageSpeed = 0;
  alpha = 0;
}

void CMPlayBtn::show(bool on) {
  // Shown is what the step and draw methods test; the sprite is removed along with it.
  Shown = on;
  sprite = on ? claw_art::playButton() : kNoSprite;
}

void CMPlayBtn::onStep() {
  // With the last capsule gone there is nothing to play for. This is checked in each step, so it
  // overrides the state set when the buttons return.
  if (!rt().exists<ParCapsule>()) CMPlayBtnState = kDisabled;
  // Taken before the payment below. While the timer runs, neither the price check nor a second
  // press is accepted, so one play cannot be paid twice.
  const bool starting = timerRunning(kStart);
  if (CMPlayBtnState != kDisabled && !starting) {
    if (Money >= CMPrice) {
      CMPlayBtnState = kAffordable;
      imageIndex = 0;
    } else {
      CMPlayBtnState = kTooPoor;
      imageIndex = 1;
      if (Shown && releasedOn(*this)) {
        static const std::vector<double> pitches = {0.8, 1.0, 1.1};
        // Picked with the cosmetic generator, so a press by a player without enough coins does not
        // shift the draws of the game's generator.
        rt().audio().play(claw_art::quack(), 1, false, 0.5, rt().cosmeticRng().choose(pitches));
      }
    }
  }
  // A machine already fading out after the exit takes no more coins.
  const ClawMachineMGMT* m = clawMachine();
  const bool closing = m && !m->InCMSeq;
  if (Shown && CMPlayBtnState == kAffordable && !starting && !closing && releasedOn(*this)) {
    rt().audio().play(claw_art::money(), 2, false);
    Money -= CMPrice;
    // Five frames pass between paying and aiming; the exit button treats them as a play in
    // progress. The save follows the deduction and the timer, so the record has both.
    setTimer(kStart, 5);
    autosave();
  }
  // Asks the timer again instead of using `starting`, which is still false in the frame of the
  // payment; the pressed look shows at once.
  if (timerRunning(kStart)) imageIndex = 2;
  else if (CMPlayBtnState == kDisabled) imageIndex = 3;
}

void CMPlayBtn::onTimer(int n) {
  if (n != kStart) return;
  imageIndex = 3;
  // Disabled for the whole play. The state is lifted by CMClaw::release() after a miss or by
  // showClawButtons().
  CMPlayBtnState = kDisabled;
  setGlassFrame(0);
  if (CMClaw* c = firstOf<CMClaw>()) c->startAiming();
  show(false);
  if (CMExitBtn* e = firstOf<CMExitBtn>()) e->show(false);
}

void CMPlayBtn::onDraw() {
  if (!Shown) return;
  drawSelf();
  const double a = clawMachine() ? clawMachine()->CMAlp : alpha;
  const std::string key = CMPlayBtnState == kTooPoor ? "play_clawmachine_toopoor" : "play_clawmachine_enabled";
  // The disabled label is moved 5 pixels left and down.
  const double dx = CMPlayBtnState == kDisabled ? -5 : 0, dy = CMPlayBtnState == kDisabled ? 5 : 0;
  drawCentredText(x + dx, y + dy - 6, Text(key, CMPrice), 1, kWhite24, a, kPlayLabelW, kPlayLabelH);
}

void CMPlayBtn::reflect(FieldVisitor& v) {
  v.field("CMPlayBtnState", CMPlayBtnState);
  v.field("CMPrice", CMPrice);
  v.field("Shown", Shown);
}

// ---- the exit button ----

void CMExitBtn::onCreate() {
  sprite = claw_art::exitButton();
  imageSpeed = 0;
  alpha = 0;
  // The 30 frames are longer than the 15 of the opening fade. By the time a press counts, that
  // fade has ended and CMFadeMode has turned to 1; an earlier exit would restart the timer still
  // in the fade-in direction.
  setTimer(kInputDelay, 30);
}

void CMExitBtn::show(bool on) {
  Shown = on;
  sprite = on ? claw_art::exitButton() : kNoSprite;
}

void CMExitBtn::onTimer(int n) {
  if (n == kInputDelay) InputAllowed = true;
}

void CMExitBtn::onStep() {
  if (CMTickExit || !Shown) return;
  const CMClaw* claw = firstOf<CMClaw>();
  ClawMachineMGMT* m = clawMachine();
  // A play paid a moment ago is under way, though the claw aims only a few frames on.
  const CMPlayBtn* play = firstOf<CMPlayBtn>();
  // Three things block leaving: a claw in any state but idle, a prize screen whose backdrop still
  // exists, and a play that is paid but not yet aiming. The timer test closes the gap between the
  // payment and the claw's change of state.
  const bool busy = (claw && claw->ClawState != CMClaw::kIdle) || (m && rt().exists(m->PrizeBackdrop)) ||
                    (play && play->timerRunning(CMPlayBtn::kStart));
  if (busy) return;
  imageIndex = CursTar == id() ? 1 : 0;
  if (!InputAllowed || !releasedOn(*this)) return;
  // Latches the exit: later steps return at the top, so the board is thawed and the fade started
  // only once.
  CMTickExit = true;
  imageIndex = 1;
  rt().audio().play(claw_art::press(), 1, false);
  // The board is thawed at the press, not at the end of the fade.
  thawBoardAfterVenue();
  if (m) {
    m->setTimer(ClawMachineMGMT::kFade, 15);
    // Stops the play button from taking coins during the fade and lets tearDown() show its
    // warning.
    m->InCMSeq = false;
  }
}

void CMExitBtn::onDraw() {
  if (!Shown) return;
  drawSelf();
  const double a = clawMachine() ? clawMachine()->CMAlp : alpha;
  drawCentredText(x, y - 4, Text("clawmachine_exit"), 6, imageIndex >= 1 ? kWhite24 : kBlack, a, kExitLabelW,
                  kExitLabelH);
}

void CMExitBtn::reflect(FieldVisitor& v) {
  v.field("CMTickExit", CMTickExit);
  v.field("InputAllowed", InputAllowed);
  v.field("Shown", Shown);
}

// ---- the claw ----

void CMClaw::onCreate() {
  sprite = claw_art::claw();
  imageSpeed = 0;
  // Only the prongs' lower part grabs.
  shape = Shape::rect(-26, 10, 26, 40);
  alpha = 0;
}

// Margins of 20 pixels at the top and 10 at either side keep presses on the rim from counting.
// Without a glass nothing can be aimed.
bool CMClaw::inAimArea(double px, double py) {
  const CMGlass* g = firstOf<CMGlass>();
  if (!g) return false;
  const Box b = rt().bbox(*g);
  return py >= b.top + 20 && px > b.left + 10 && px < b.right - 10;
}

Entity* CMClaw::capsuleBelow(int reach) const {
  // Probes the claw's shape one pixel lower at a time, so the first hit is the capsule the claw
  // would meet first. A reach of 250 tests offsets 0 to 249.
  for (int d = 0; d < reach; ++d)
    if (Entity* c = rt().placeMeeting(*this, x, y + d, ParCapsule::classInfo())) return c;
  return nullptr;
}

void CMClaw::startAiming() {
  ClawState = kAim;
  // Both are per play: the hold count must start from nothing, and the floor noise may sound
  // again.
  framesTouchDown = 0;
  PlayedFunnyNoise = false;
}

void CMClaw::onStep() {
  switch (static_cast<int>(ClawState)) {
    case kAim:
      aim();
      break;
    case kDrop:
      drop();
      break;
    case kRise:
      rise();
      break;
    case kCarry:
      carry();
      break;
    case kRelease:
      release();
      break;
    // Covers idle and waiting for the hatch: the claw does nothing by itself and marks no capsule.
    default:
      TellCapsule = false;
      break;
  }
  // The instruction stays fully visible until the hold is long enough, then fades; releasing too
  // early resets the count and brings it back.
  const bool instructing = ClawState == kAim && framesTouchDown < thresholdFramesToReleaseClaw;
  clawGameInstruction_mobile_alpha =
      instructing ? 1 : std::max(0.0, clawGameInstruction_mobile_alpha - clawGameInstruction_mobile_alpha_decrement);
}

void CMClaw::aim() {
  const double px = pointerX(), py = pointerY();
  // Covers a fifth of the distance per step, rounded to whole pixels: from 1000 towards 1100 it
  // goes to 1020. Once 2 pixels or less remain the step rounds to 0, so the claw comes to rest
  // without trembling.
  x = std::clamp(std::round(x + (px - x) / 5), kLeft, kRight);
  // Fading by 0.1 first and adding 0.2 over the glass gives a net rise of 0.1 per step (0.2, 0.3,
  // 0.4 from nothing), and a fall of 0.1 as soon as the pointer leaves.
  CapTellAlp = std::max(0.0, CapTellAlp - 0.1);
  TellCapsule = inAimArea(px, py);
  if (TellCapsule) {
    Entity* below = capsuleBelow(250);
    TarTellCapsule = below ? below->id() : kNone;
    CapTellAlp = std::min(1.0, CapTellAlp + 0.2);
    // A press carrying an owned item through the glass is no hold on the claw, nor is its
    // release a drop.
    const bool carrying = ownedItemCarried();
    if (B_PressDown == 1 && !carrying) framesTouchDown += 1;
    if (B_PressRelease == 1 && !carrying) {
      // Only a long enough hold drops the claw; a short tap starts the count again, so brushing
      // the glass does not spend the play.
      if (framesTouchDown > thresholdFramesToReleaseClaw) {
        ClawState = kDrop;
        // Armed together with the change of state, because drop() reads a stopped timer as a miss;
        // without it the next step would end the fall at once.
        armIfIdle(kDropLimit, 100);
      } else {
        framesTouchDown = 0;
      }
    }
  }
  if (CursorRecord* c = rt().first<CursorRecord>()) {
    c->CursState = 5;
    c->applyLook();
    c->imageIndex = TellCapsule && rt().exists(TarTellCapsule) ? 1 : 0;
  }
}

void CMClaw::drop() {
  TellCapsule = false;
  // The time limit is the only way out of an empty drop: a claw on the floor waits there until the
  // 100 frames are over, then rises with nothing held.
  if (!timerRunning(kDropLimit)) {
    SelectedCapsule = kNone;
    if (ClawMachineMGMT* m = clawMachine()) m->ChosenCapID = -1;
    ClawState = kRise;
    // Missed is missed: a quit on the empty claw's way home must not bring the aim back.
    autosave();
    return;
  }
  // Tests the position of the next step, so the claw closes where it stands instead of moving into
  // the capsule first.
  if (auto* c = static_cast<ParCapsule*>(rt().placeMeeting(*this, x, y + ClawDropSpd, ParCapsule::classInfo()))) {
    SelectedCapsule = c->id();
    if (ClawMachineMGMT* m = clawMachine()) m->ChosenCapID = c->CapsuleID;
    ClawState = kRise;
    // Caught is caught: a quit from here on brings back this capsule's prize, not the aim.
    autosave();
    return;
  }
  y = std::clamp(y + ClawDropSpd, kTop, kFloor);
  // The flag keeps the emote and the buzz to one each, although the claw stays on the floor for
  // many steps.
  if (y >= kFloor && !PlayedFunnyNoise) {
    PlayedFunnyNoise = true;
    seams::ZaruEmote("IdleWeird", 10, false);
    rt().audio().play(claw_art::floorNoise(), 1, false, 0.8);
  }
}

void CMClaw::rise() {
  y = std::max(kTop, y - ClawDropSpd);
  imageIndex = 1;
  Entity* held = rt().find(SelectedCapsule);
  if (held) {
    held->x = x;
    // Hangs the capsule half the claw's height below its middle, 45 pixels for the 90 pixel
    // picture. carry() uses the same offset, so the capsule does not jump between the states.
    held->y = y + rt().gfx().spriteHeight(sprite) / 2;
  }
  if (y <= kTop) {
    if (held)
      if (CMDropBox* box = firstOf<CMDropBox>()) box->setDepth(box->depth() - 1);
    ClawState = kCarry;
  }
}

void CMClaw::carry() {
  imageIndex = 1;
  x = std::min(kRight, x + ClawReturnSpd);
  Entity* held = rt().find(SelectedCapsule);
  if (held) {
    held->x = x;
    held->y = y + rt().gfx().spriteHeight(sprite) / 2;
  }
  if (x >= kRight) {
    // Sends the capsule one depth back for its fall, once only, as the state leaves kCarry here.
    if (held) held->setDepth(held->depth() + 1);
    // A pause of 25 frames over the chute; release() does nothing until it has run out.
    armIfIdle(kReleaseWait, 25);
    ClawState = kRelease;
  }
}

void CMClaw::release() {
  if (timerRunning(kReleaseWait)) return;
  imageIndex = 0;
  Entity* held = rt().find(SelectedCapsule);
  // Nothing held means the claw missed. The buttons come back directly, as there is no prize
  // screen to bring them back on closing.
  if (!held) {
    SelectedCapsule = kNone;
    if (CMPlayBtn* b = firstOf<CMPlayBtn>()) {
      // Any state but kDisabled would do; the button's next step settles it from the money and the
      // capsules left.
      b->CMPlayBtnState = CMPlayBtn::kTooPoor;
      b->show(true);
    }
    if (CMExitBtn* e = firstOf<CMExitBtn>()) e->show(true);
    setGlassFrame(1);
    ClawState = kIdle;
    // The missed play is spent: the record written when it was paid must not replay it.
    autosave();
    return;
  }
  if (held->y <= kChuteBottom) {
    held->y += ClawDropSpd;
    // Shrinking by 0.02 per step makes the capsule seem to sink away into the chute.
    held->xscale -= 0.02;
    held->yscale -= 0.02;
  }
  // Until the capsule is past the chute's bottom the state stays kRelease and the fall goes on in
  // the next step; what follows runs once, in the step where it gets there.
  if (held->y <= kChuteBottom) return;
  SelectedCapsule = kNone;
  auto* arrow = rt().createAtDepth<CMArrowIndic>(1041, 885, 394);
  arrow->alpha = 0;
  // The claw now waits for a press on the hatch. Since this is not kIdle, the exit button stays
  // blocked and the prize cannot be left behind.
  ClawState = kWaitHatch;
  rt().createAtDepth<CMOpenMachine>(1150, 891, kClawHatchDepth);
  held->destroy();
  if (CMDropBox* box = firstOf<CMDropBox>()) box->setDepth(CMDropBox::kHomeDepth);
  setGlassFrame(1);
}

void CMClaw::onDraw() {
  Gfx& g = rt().gfx();
  if (TellCapsule)
    if (const Entity* marked = rt().find(TarTellCapsule))
      g.spriteExt(claw_art::capsuleOutline(), JitterFrame, marked->x, marked->y, 1, 1, 0, kWhite24,
                  CapTellAlp * alpha);
  const double chainTop = 533;
  // The chain ends at the claw's upper edge, so its length follows from y.
  const double clawTop = y - rt().gfx().spriteHeight(sprite) / 2;
  const double chainH = g.spriteHeight(claw_art::chain());
  if (chainH > 0 && clawTop > chainTop) {
    // Rounded up so that the chain reaches the claw: at y = 605 the claw's top is 560, the gap 27,
    // and 27 / 16 gives 2 links, 32 pixels. The surplus lies behind the claw, which is drawn last.
    const double links = std::ceil((clawTop - chainTop) / chainH);
    g.spriteExt(claw_art::chain(), 0, x, chainTop, 1, links, 0, kWhite24, alpha);
  }
  g.spriteExt(claw_art::clawBase(), 0, x, 530, 1, 1, 0, kWhite24, alpha);
  drawSelf();
}

void CMClaw::onDrawGui() {
  if (clawGameInstruction_mobile_alpha <= 0) return;
  Gfx& g = rt().gfx();
  // The middle of the design area, wherever the view puts it on a wide or a 4:3 screen.
  const double cx = room_x_to_gui(960);
  g.setFont(LocalEqualFont(3));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  const std::string s = Text("clawGameInstruction_mobile", "\n");
  // Wrapped to stay on the glass on both sides of that middle.
  double wrap = 900;
  if (const CMGlass* glass = firstOf<CMGlass>()) {
    const double half = claw_art::kGlassW / 2.0;
    const double left = room_x_to_gui(glass->x - half), right = room_x_to_gui(glass->x + half);
    // The text is centred on cx, not on the glass, so the nearer edge sets the width. At one GUI
    // pixel per room pixel the glass spans 699 to 1171: 261 to the left of 960, 211 to the right,
    // giving 2 * (211 - 4) = 414.
    wrap = 2 * (std::min(cx - left, right - cx) - kInstructionInset);
  }
  g.setAlpha(clawGameInstruction_mobile_alpha);
  g.setColour(kBlack);
  // A black copy 2 pixels down and to the right serves as a shadow and must be drawn before the
  // white text.
  g.textExt(cx + 2, 632, s, -1, wrap);
  g.setColour(kWhite24);
  g.textExt(cx, 630, s, -1, wrap);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setAlpha(1);
}

void CMClaw::reflect(FieldVisitor& v) {
  v.field("ClawState", ClawState);
  // Both ids go through doubles and are copied back at the end, as with PrizeBackdrop in the
  // manager.
  double sel = SelectedCapsule, tell = TarTellCapsule;
  v.field("SelectedCapsule", sel);
  v.field("ClawDropSpd", ClawDropSpd);
  v.field("ClawReturnSpd", ClawReturnSpd);
  v.field("TellCapsule", TellCapsule);
  v.field("TarTellCapsule", tell);
  v.field("CapTellAlp", CapTellAlp);
  v.field("PlayedFunnyNoise", PlayedFunnyNoise);
  v.field("framesTouchDown", framesTouchDown);
  v.field("thresholdFramesToReleaseClaw", thresholdFramesToReleaseClaw);
  v.field("clawGameInstruction_mobile_alpha", clawGameInstruction_mobile_alpha);
  SelectedCapsule = static_cast<Id>(sel);
  TarTellCapsule = static_cast<Id>(tell);
}

// ---- the hatch and the chute arrow ----

void CMOpenMachine::onCreate() {
  sprite = claw_art::hatch();
  imageSpeed = 0;
  Part_ColFireworks(*this, PartAmt(30), 65535);
  // Keeps the hatch from taking a press in its first five frames.
  setTimer(kInputDelay, 5);
  static const std::vector<int> first = {5, 8, 15};
  setTimer(kSparkle, rt().cosmeticRng().choose(first));
}

void CMOpenMachine::onTimer(int n) {
  if (n != kSparkle) return;
  Part_UpgrSparkle(x, y, 58);
  static const std::vector<int> next = {3, 8, 12};
  // Starts its own timer again with a random gap of 3, 8 or 12 frames, so the sparkle goes on for
  // as long as the hatch exists.
  setTimer(kSparkle, rt().cosmeticRng().choose(next));
}

void CMOpenMachine::onStep() {
  CMClaw* claw = firstOf<CMClaw>();
  const bool waiting = claw && claw->ClawState == CMClaw::kWaitHatch;
  imageIndex = waiting ? 1 : 0;
  // Past this test the claw pointer cannot be null, since `waiting` needs a claw; the lines below
  // rely on it.
  if (!waiting || timerRunning(kInputDelay) || !releasedOn(*this)) return;
  rt().audio().play(claw_art::press(), 1, false);
  for (Entity* e : rt().all(CMArrowIndic::classInfo())) e->destroy();
  claw->ClawState = CMClaw::kIdle;
  OpenCapsulePrize(depth());
  // Saved after the prize pieces are made and the claw is idle, so the record has the prize screen
  // open rather than the hatch waiting.
  autosave();
  destroy();
}

void CMOpenMachine::reflect(FieldVisitor&) {}

void CMArrowIndic::onCreate() {
  sprite = claw_art::chuteArrow();
  // The sway is added to this starting x in each step; adding it to x itself would make the arrow
  // wander off.
  ArrowOriginX = x;
}

void CMArrowIndic::onStep() {
  CMArrowTime += 1;
  const ClawMachineMGMT* m = clawMachine();
  // While the machine fades the manager sets the arrow's alpha; the pulse takes over only at full
  // opacity, so the two do not write it in turns. The time counts on meanwhile.
  if (!m || m->CMAlp < 1 - 1e-9) return;
  constexpr double kPi = 3.14159265358979323846;
  const double t = CMArrowTime;
  // One pulse takes 100 steps. At step 25 the value is 1.125, clamped to 1; at step 75 it is
  // 0.125, so the arrow never vanishes completely.
  alpha = std::clamp((1 + std::sin(2 * kPi * t / 100) + 0.25) / 2, 0.0, 1.0);
  // Sways between 0 and 1 pixel to the right, once every 20 steps.
  x = ArrowOriginX + std::clamp((1 + std::sin(kPi * t / 10)) / 2, 0.0, 1.0);
}

void CMArrowIndic::reflect(FieldVisitor& v) {
  v.field("CMArrowTime", CMArrowTime);
  v.field("ArrowOriginX", ArrowOriginX);
}

// Dumps carry the open machine's fields.
[[maybe_unused]] static const bool kDumped = [] {
  addDumpSection([](const World& w, OrderedJson& d) {
    // Without an open machine the section adds no key to the dump.
    if (Entity* e = w.first(ClawMachineMGMT::classInfo())) d["ClawMachineMGMT"] = entityFields(*e);
  });
  return true;
}();

// ---- the coin sounds ----

void CoinCapsuleHelper::onTimer(int n) {
  if (n != kNext) return;
  // Counts down before the test, so a count of 3 plays three coins and the helper goes with the
  // third; a count of 0 would still play one. Whoever creates the helper must set the count and
  // start the timer, as nothing here does.
  CoinCapSfxNum -= 1;
  rt().audio().play(claw_art::coin(), 1, false, 0.75, 0.8 + CoinCapSfxPitch);
  if (CoinCapSfxNum <= 0) {
    destroy();
    return;
  }
  // The uneven gap of 2 or 3 frames makes the coins rattle instead of ticking evenly.
  static const std::vector<int> gaps = {2, 3};
  setTimer(kNext, rt().cosmeticRng().choose(gaps));
}

void CoinCapsuleHelper::reflect(FieldVisitor& v) {
  v.field("CoinCapSfxNum", CoinCapSfxNum);
  v.field("CoinCapSfxPitch", CoinCapSfxPitch);
}

}  // namespace glorp
