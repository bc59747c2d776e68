/*
 * Runs the mode screen. A press that changes something arms a timer, and the work is done when
 * that timer fires. The run type lives in LvlMGMT, 0 for classic and 1 for custom, and the
 * buttons, the seed box and the seed panel read it afresh, so they agree without signalling one
 * another. The seed travels as text: DrawFreshSeed's result or the player's typing fills the seed
 * box, and Next hands that text to SeedRunFrom just before the room changes.
 */
#include "modes/mode_select.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/shared.h"
#include "modes/gm_fader.h"
#include "modes/mode_select_art.h"
#include "modes/seed.h"
#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/shop_err.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ModeScreenBtn)
GLORP_REGISTER(GMBtn_ModeClassic)
GLORP_REGISTER(GMBtn_ModeCustom)
GLORP_REGISTER(BtnGlorpClassic)
GLORP_REGISTER(BtnGlorpCustom)
GLORP_REGISTER(SeedInputBox)
GLORP_REGISTER(JumbleSeedBtn)
GLORP_REGISTER(GMBtn_Next)
GLORP_REGISTER(GMBtn_Challenges)
GLORP_REGISTER(GMBackBtn)
GLORP_REGISTER(GameModeBG)
GLORP_REGISTER(GameModeTxt)
GLORP_REGISTER(GMScreen1)
GLORP_REGISTER(GMScreen2)
GLORP_REGISTER(GMScreen3)
GLORP_REGISTER(GMScreen4)
GLORP_REGISTER(GMComponent3)

namespace {

constexpr int kLabelInk = rgb(0, 0, 0);
constexpr int kLabelBlue = rgb(30, 80, 230);
constexpr int kLabelDarkGrey = rgb(64, 64, 64);
constexpr int kLabelMidGrey = rgb(128, 128, 128);
constexpr int kMarkedRefusal = 7;  // "locked for now"

// With no run controller this reads 0, the value that lets presses through, so the screen still
// answers.
double fader() {
  const LvlMGMT* l = lvl();
  return l ? l->GameFader : 0;
}

// Falls back to 0, classic, when there is no controller. The exact comparisons made against it are
// sound because this screen stores only the whole numbers 0 and 1.
double gameType() {
  const LvlMGMT* l = lvl();
  return l ? l->GameType : 0;
}

// Without a controller the choice is dropped and gameType() goes on reporting classic.
void setGameType(double t) {
  if (LvlMGMT* l = lvl()) l->GameType = t;
}

void play(SoundId s, double pitch = 1) { rt().audio().play(s, 1, false, 1, pitch); }

// A locked button: the quack, and the one refusal popup at the pointer.
void refuseLocked() {
  // The pitch is drawn from cosmeticRng, not from rt().rng(), whose seed the seed box reads and
  // shows.
  Rng& r = rt().cosmeticRng();
  static const std::vector<double> pitches = {0.9, 1, 1.1};
  rt().audio().play(quackSound(), 1, false, 0.8, r.choose(pitches));
  const Input& in = rt().input();
  RaiseShopErr(kMarkedRefusal, in.mouseX(), in.mouseY(), ShopErrLayer::AboveGame);
}

// Centred text, its lines split at "\n", squeezed to `maxWidth` when too wide.
void label(double x, double y, const std::string& s, int font, int colour, double maxWidth) {
  Gfx& g = rt().gfx();
  g.setFont(font);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(1);
  g.setColour(colour);
  const double sep = g.lineHeight() * 1.25;
  const double w = g.textWidthExt(s, sep, -1);
  // One factor serves both axes, so the letters keep their proportions: text 240 wide under a
  // limit of 180 is drawn at 0.75. Text that fits is not enlarged, and a maxWidth of 0 or less
  // switches the limit off.
  const double k = maxWidth > 0 && w > maxWidth ? maxWidth / w : 1;
  g.textExtTransformed(x, y, s, sep, -1, k, k, 0);
  // Alignment is shared drawing state, so left and top are put back for whatever draws next. Font,
  // colour and alpha stay as set here.
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
}

// The "new" marker beside a button: the shell's own, reached by name.
Id makeMarker(const Entity& by, double dx, double dy) {
  // One step past the figure's depth() - 1, so the marker lies over both the button and its
  // figure.
  Entity* m = createNamedAtDepth(named::NewFeatureIndicR, by.x + dx, by.y + dy, by.depth() - 2);
  return m ? m->id() : kNone;
}

// Goes through the id, so a marker that has already gone is simply not found; the caller's field
// is reset either way.
void dropMarker(Id& marker) {
  if (Entity* m = rt().find(marker)) m->destroy();
  marker = kNone;
}

// The first use of a mode is written at once, so its marker never comes back.
void markChecked(double& checked, Id& marker) {
  // The flag has to be up before SaveData runs, or the old 0 would be written. Later uses skip the
  // save and only drop the marker.
  if (checked == 0) {
    checked = 1;
    seams::SaveData("Progression");
  }
  dropMarker(marker);
}

// Gives null once the figure has gone, so callers test the result before using it.
Entity* figure(Id id) { return rt().find(id); }

GMBtn_Next* nextBtn() { return rt().first<GMBtn_Next>(); }

void putSeedInBox(const std::string& seed) {
  if (SeedInputBox* b = seedBox()) b->SeedInputStr = seed;
}

}  // namespace

SeedInputBox* seedBox() { return rt().first<SeedInputBox>(); }

// CursTar names a single target, so at most one button takes a given release. The fader has to be
// exactly 0, which keeps the buttons deaf until a fade has fully ended.
bool ModeScreenBtn::pressedNow() const { return B_PressRelease == 1 && CursTar == id() && fader() == 0; }

// Dimmed stands for a mode not chosen as well as for a locked button; callers pass whichever test
// applies and get the same greys.
int ModeScreenBtn::labelColour(bool hovered, bool dimmed) {
  if (dimmed) return hovered ? kLabelMidGrey : kLabelDarkGrey;
  return hovered ? kLabelBlue : kLabelInk;
}

// ---------------------------------------------------------------- classic

void GMBtn_ModeClassic::onCreate() {
  sprite = mode_art::sprites().classicBtn;
  imageSpeed = 0;
  // The figure is an entity of its own, one depth in front of the card, so its id is kept for
  // later opacity changes and for removal in onDestroy.
  Entity* f = rt().createAtDepth<BtnGlorpClassic>(x, y, depth() - 1);
  f->alpha = gameType() == 0 ? 1 : 0.5;
  Figure = f->id();
  // Set here as well as in onStep, so the right frame is in place before the first step.
  imageIndex = static_cast<double>(look());
}

// The enum's value is used directly as the sprite frame, so its order has to match the switch in
// paintModeCard. With custom chosen and the pointer on this card, the result is DimmedHover, frame
// 3.
ModeLook GMBtn_ModeClassic::look() const {
  const bool hover = CursTar == id();
  if (gameType() == 0) return hover ? ModeLook::SelectedHover : ModeLook::Selected;
  return hover ? ModeLook::DimmedHover : ModeLook::Dimmed;
}

void GMBtn_ModeClassic::onStep() {
  imageIndex = static_cast<double>(look());
  const bool classic = gameType() == 0;
  if (Entity* f = figure(Figure); f && CursTar == id()) f->alpha = classic ? 1 : 0.5;
  // A press while a selection is pending is ignored, so the timer is not armed twice. Pressing the
  // mode already chosen only plays its sound and draws no new seed.
  if (!pressedNow() || timerRunning(kSelect)) return;
  if (classic)
    play(mode_art::modeOneSound());
  else
    setTimer(kSelect, 1);
}

void GMBtn_ModeClassic::onTimer(int n) {
  if (n != kSelect) return;
  play(mode_art::modeOneSound());
  // The box's text is replaced, so digits typed for a custom run are not carried over into a
  // classic one.
  putSeedInBox(DrawFreshSeed());
  setGameType(0);
}

namespace {

// The chosen mode's description stands in the column of the side screen, above the challenges.
void drawModeDescription(const std::string& text) {
  Gfx& g = rt().gfx();
  g.setFont(3);
  g.setColour(kWhite);
  g.setAlpha(1);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  // A fixed place in the room, shared by both modes; only the chosen mode draws, so the two texts
  // never overlap. Lines wrap at 350, inside the side panel's 410.
  g.textExt(1211, 322, text, 34, 350);
  g.setHAlign(HAlign::Left);
}

}  // namespace

void GMBtn_ModeClassic::onDraw() {
  drawSelf();
  const bool hover = CursTar == id();
  // The label sits below the round window and is held to 180 of the card's 224.
  label(x, y + 104, Text("gmbtn_modeclassic", "\n"), 7, labelColour(hover, gameType() != 0), 180);
  if (gameType() == 0) drawModeDescription(Text("classicmode_description", "\n"));
}

void GMBtn_ModeClassic::onDestroy() {
  if (Entity* f = figure(Figure)) f->destroy();
}

void GMBtn_ModeClassic::reflect(FieldVisitor& v) {
  // The visitor is handed a copy as a double, so nothing it does to that value reaches Figure
  // itself.
  double f = static_cast<double>(Figure);
  v.field("Figure", f);
}

// ---------------------------------------------------------------- custom seed

bool GMBtn_ModeCustom::locked() const {
  // A missing game object counts as locked. Code that has seen locked() return false may therefore
  // use game() without a null test, as onCreate does.
  const GAME* g = game();
  return !g || g->U_CustomMode != 1;
}

void GMBtn_ModeCustom::onCreate() {
  sprite = mode_art::sprites().customBtn;
  imageSpeed = 0;
  // A locked card gets neither figure nor marker, and both ids stay kNone; its own frame already
  // shows a padlock in the figure's place.
  if (!locked()) {
    Entity* f = rt().createAtDepth<BtnGlorpCustom>(x, y, depth() - 1);
    f->alpha = gameType() == 1 ? 1 : 0.5;
    Figure = f->id();
    if (game()->CheckedCustom == 0) Marker = makeMarker(*this, 46, -150);  // clear of the description box
  }
  imageIndex = static_cast<double>(look());
}

ModeLook GMBtn_ModeCustom::look() const {
  if (locked()) return ModeLook::Locked;
  const bool hover = CursTar == id();
  if (gameType() == 1) return hover ? ModeLook::SelectedHover : ModeLook::Selected;
  return hover ? ModeLook::DimmedHover : ModeLook::Dimmed;
}

void GMBtn_ModeCustom::onStep() {
  imageIndex = static_cast<double>(look());
  if (locked()) {
    if (pressedNow()) refuseLocked();
    return;
  }
  const bool custom = gameType() == 1;
  // Followed on each step, because it is the other card that takes the choice away from this one.
  if (Entity* f = figure(Figure)) f->alpha = custom ? 1 : 0.5;
  if (!pressedNow() || timerRunning(kSelect)) return;
  if (custom)
    play(mode_art::modeTwoSound());
  else
    setTimer(kSelect, 1);
}

void GMBtn_ModeCustom::onTimer(int n) {
  if (n != kSelect) return;
  // Reached only by a real selection, so hovering or a refused press leaves the marker up. No seed
  // is drawn here, unlike in classic: what the box already holds stays as the seed until the
  // player changes it.
  if (GAME* g = game()) markChecked(g->CheckedCustom, Marker);
  play(mode_art::modeTwoSound());
  setGameType(1);
}

void GMBtn_ModeCustom::onDraw() {
  drawSelf();
  const bool hover = CursTar == id();
  if (locked()) {
    label(x, y + 104, Text("gmbtn_locked"), 7, labelColour(hover, true), 180);
    return;
  }
  label(x, y + 104, Text("gmbtn_modecustom", "\n"), 7, labelColour(hover, gameType() != 1), 180);
  if (gameType() == 1) drawModeDescription(Text("custommode_description", "\n"));
}

void GMBtn_ModeCustom::onDestroy() {
  if (Entity* f = figure(Figure)) f->destroy();
}

void GMBtn_ModeCustom::reflect(FieldVisitor& v) {
  double f = static_cast<double>(Figure), m = static_cast<double>(Marker);
  v.field("Figure", f);
  v.field("Marker", m);
}

void BtnGlorpClassic::onCreate() {
  sprite = mode_art::sprites().classicFigure;
  imageSpeed = 0;
}

void BtnGlorpCustom::onCreate() {
  sprite = mode_art::sprites().customFigure;
  imageSpeed = 0;
}

// ---------------------------------------------------------------- the seed box

void SeedInputBox::onCreate() {
  sprite = mode_art::sprites().seedBox;
  imageSpeed = 0;
  // Keys gathered on earlier screens would otherwise turn up in the box once editing starts.
  rt().input().keyboardString().clear();
  // A classic run lost before anything drew from its seed hands that very seed on; the next
  // would replay it board for board, where classic promises a fresh seed every run.
  const std::optional<std::uint64_t> started = SeedValueOf(OriginSeed);
  // All three must hold: the starting text parses to GameSeed, the generator still carries that
  // seed, and the run type is classic. The text DrawFreshSeed returns is not needed, as the box
  // takes its seed from the generator just below.
  if (started && static_cast<std::int64_t>(*started) == GameSeed &&
      rt().rng().seed() == static_cast<std::uint64_t>(GameSeed) && lvl() && lvl()->GameType == 0)
    DrawFreshSeed();
  // The seed a typed run was started from comes back as it was typed, leading zeros kept.
  const std::uint64_t seed = rt().rng().seed();
  // Parsed again, since the draw above may have changed what the run starts from. With the
  // generator at 7, an OriginSeed of "007" is shown as "007"; with the generator at 12 the box
  // shows "12".
  const std::optional<std::uint64_t> typed = SeedValueOf(OriginSeed);
  SeedInputStr = typed && *typed == seed ? OriginSeed : std::to_string(seed);
}

void SeedInputBox::onDestroy() { rt().input().keyboardString().clear(); }

// This platform has no on-screen keyboard: a press on the box starts editing and only
// Return ends it, so nothing on the screen dims.
void SeedInputBox::onStep() {
  Input& in = rt().input();
  // The open console owns the typed text (and its Enter); once it closes, typing goes on
  // from what the box holds.
  if (ConsoleMode == 1) {
    // Returning here also freezes the box's visibility, its frame and Next's lock until the
    // console closes.
    consoleHeld_ = true;
    return;
  }
  if (consoleHeld_) {
    consoleHeld_ = false;
    // The buffer still holds what was typed into the console, so it is overwritten before it could
    // be read back as a seed.
    in.keyboardString() = Editing ? SeedInputStr : std::string();
  }
  if (in.lastChar() == U'\r' || in.lastChar() == U'\n') {
    // The character is used up here, so the same Return is not seen again on the next step. A
    // press on the box in this very frame is handled further down and still starts editing.
    in.setLastChar(0);
    Editing = false;
  }
  const bool custom = gameType() == 1;
  visible = custom;
  if (!custom) {
    // Hidden, it would go on taking the typed text over the seed Classic just drew.
    Editing = false;
  } else if (B_PressRelease == 1 && CursTar == id() && fader() == 0) {
    Editing = true;
  }
  if (Editing) {
    SeedInputStr = SeedBoxText(in.keyboardString());
    // Writing the filtered text back keeps characters that SeedBoxText left out from lingering in
    // the buffer, so the next key edits exactly what the box shows.
    in.keyboardString() = SeedInputStr;
  }
  imageIndex = Editing ? 1 : 0;
  // Next relies on this line for its lock: emptying the box locks it, and the first accepted digit
  // opens it again.
  if (GMBtn_Next* n = nextBtn()) n->LockGMNext = SeedInputStr.empty();
}

void SeedInputBox::onDraw() {
  if (!visible) return;
  drawSelf();
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setFont(4);
  g.setColour(kWhite);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Bottom);
  g.text(x - 146, y - 56, Text("gmbtn_seed"));
  g.setFont(1);
  g.setColour(rgb(22, 14, 38));
  g.setVAlign(VAlign::Middle);
  // The caret goes onto a copy so that it never becomes part of the seed. It shows for 20 frames
  // and hides for the next 20.
  std::string shown = SeedInputStr;
  if (Editing && (rt().frame() / 20) % 2 == 0) shown += "|";
  g.text(x - 126, y - 2, shown);
  g.setVAlign(VAlign::Top);
}

void SeedInputBox::reflect(FieldVisitor& v) {
  v.field("SeedInputStr", SeedInputStr);
  v.field("Editing", Editing);
}

// ---------------------------------------------------------------- jumble seed

void JumbleSeedBtn::onCreate() {
  sprite = mode_art::sprites().jumble;
  imageSpeed = 0;
}

void JumbleSeedBtn::onStep() {
  visible = gameType() == 1;
  // Pending outranks hover. These are the numbers that stateOf turns into the pressed, hover and
  // idle looks.
  imageIndex = timerRunning(kJumble) ? 2 : CursTar == id() ? 1 : 0;
  if (visible && pressedNow() && !timerRunning(kJumble)) setTimer(kJumble, 1);
}

void JumbleSeedBtn::onTimer(int n) {
  if (n != kJumble) return;
  static const std::vector<double> pitches = {0.8, 0.9, 1};
  play(mode_art::jumbleSound(), rt().cosmeticRng().choose(pitches));
  // The run type is left alone, so a jumbled seed still makes a custom run.
  putSeedInBox(DrawFreshSeed());
}

void JumbleSeedBtn::onDraw() {
  if (visible) drawSelf();
}

// ---------------------------------------------------------------- next

void GMBtn_Next::onCreate() {
  sprite = mode_art::sprites().next;
  imageSpeed = 0;
}

void GMBtn_Next::onStep() {
  // The two timers form a chain, kPress and then kGo. Both count as going, so the button looks
  // pressed and takes no second press until the room changes.
  const bool going = timerRunning(kPress) || timerRunning(kGo);
  imageIndex = LockGMNext ? 3 : going ? 2 : CursTar == id() ? 1 : 0;
  if (!pressedNow() || going) return;
  if (LockGMNext) {
    rt().audio().play(quackSound(), 1, false, 0.8, 1);
    return;
  }
  setTimer(kPress, 1);
}

void GMBtn_Next::onTimer(int n) {
  if (n == kPress) {
    play(uiPressSound(), 1.3);
    GameFade(0, 0.05);
    // The wait matches the fade: 20 frames at 0.05 each make 1.
    setTimer(kGo, kFadeFrames);
  } else if (n == kGo) {
    GameFade(1, 0.05);
    const SeedInputBox* b = seedBox();
    // No box, or text that SeedRunFrom turns down, leads to a freshly seeded run, so the
    // supervisors' room is not entered on an unusable seed.
    if (!b || !SeedRunFrom(b->SeedInputStr)) SeedRunAfresh();
    rt().gotoRoom("Roo_SuperVisor");
  }
}

void GMBtn_Next::onDraw() {
  drawSelf();
  const bool pressed = imageIndex == 2;
  // Left of the middle, beside the arrow; a long word slides further left, then shrinks,
  // so it never runs under the arrow.
  const std::string s = Text("gmbtn_next");
  const double half = Sprites::def(sprite).width / 2.0;
  // The insets are in sprite pixels, hence the xscale. kNextArrowTail is also what paintNext
  // places the arrow by, so moving the arrow moves this limit too.
  const double left = x + (mode_art::kNextLabelInset - half) * xscale;
  const double right = x + (half - mode_art::kNextArrowTail - mode_art::kNextArrowGap) * xscale;
  Gfx& g = rt().gfx();
  g.setFont(6);
  const double w = std::min(g.textWidth(s), right - left);
  // The centre stays at x - 20 unless the text would then pass right. If right were x + 60, a word
  // 100 wide would stay at x - 20, while one 200 wide would move to x - 40.
  label(std::min(x - 20, right - w / 2), y + (pressed ? 0 : -6), s, 6, labelColour(CursTar == id(), LockGMNext),
        right - left);
}

void GMBtn_Next::reflect(FieldVisitor& v) { v.field("LockGMNext", LockGMNext); }

// ---------------------------------------------------------------- challenges

bool GMBtn_Challenges::locked() const {
  const GAME* g = game();
  return !g || g->U_ChallengeMode != 1;
}

void GMBtn_Challenges::onCreate() {
  sprite = mode_art::sprites().challenges;
  imageSpeed = 0;
  if (!locked() && game()->CheckedChallenges == 0) Marker = makeMarker(*this, 172, -70);
}

void GMBtn_Challenges::onStep() {
  const bool going = timerRunning(kPress) || timerRunning(kGo);
  imageIndex = locked() ? 3 : going ? 2 : CursTar == id() ? 1 : 0;
  if (!pressedNow()) return;
  if (locked()) {
    refuseLocked();
    return;
  }
  if (!going) setTimer(kPress, 1);
}

void GMBtn_Challenges::onTimer(int n) {
  if (n == kPress) {
    GameFade(0, 0.05);
    play(mode_art::challengesSound());
    setTimer(kGo, kFadeFrames);
  } else if (n == kGo) {
    GameFade(1, 0.05);
    if (GAME* g = game()) markChecked(g->CheckedChallenges, Marker);
    setGameType(0);
    // Kept in a local because the run is seeded from it even when there is no box to show it.
    const std::string seed = DrawFreshSeed();
    putSeedInBox(seed);
    SeedRunFrom(seed);
    rt().gotoRoom("Roo_Challenges");
  }
}

void GMBtn_Challenges::onDraw() {
  drawSelf();
  const bool pressed = imageIndex == 2;
  const std::string text = Text(locked() ? "gmbtn_locked" : "gmbtn_challenges");
  label(x + 24, y + (pressed ? 0 : -6), text, 6, labelColour(CursTar == id(), locked()), 220);
}

void GMBtn_Challenges::onDestroy() { dropMarker(Marker); }

void GMBtn_Challenges::reflect(FieldVisitor& v) {
  double m = static_cast<double>(Marker);
  v.field("Marker", m);
}

// ---------------------------------------------------------------- back

const char* GMBackBtn::backRoom() { return rt().room() == "Roo_GameMode" ? "Roo_TitleMenu" : "Roo_GameMode"; }

void GMBackBtn::onCreate() {
  sprite = mode_art::sprites().back;
  imageSpeed = 0;
}

void GMBackBtn::onStep() {
  imageIndex = timerRunning(kBack) ? 2 : CursTar == id() ? 1 : 0;
  if (pressedNow() && !timerRunning(kBack)) setTimer(kBack, 1);
}

void GMBackBtn::onTimer(int n) {
  // Looked at again when the timer fires: if a fade has begun since the press, or either delay is
  // still on, the step back is dropped, not held over.
  if (n != kBack || BindDelay != 0 || fader() != 0 || PauseCoolDown != 0) return;
  play(uiPressSound(), 0.7);
  // Raised before the fader is made, so another step back meets the test above and is dropped.
  PauseCoolDown = 1;
  if (LvlMGMT* l = lvl()) l->setTimer(LvlMGMT::kPauseCoolDown, 2);
  MakeGMFader(backRoom());
}

// ---------------------------------------------------------------- decoration

void GameModeBG::onCreate() {
  sprite = mode_art::sprites().bg;
  imageSpeed = 0;
}

// Mirrored copies either side fill a screen wider than the room.
void GameModeBG::onDraw() {
  Gfx& g = rt().gfx();
  // The sprite is painted kBgScale times smaller than the room. The mirrored copies run from 0
  // leftwards and from 3840 back to 1920, so equal edge columns meet and no seam shows.
  const double k = mode_art::kBgScale;
  g.spriteExt(sprite, 0, 0, 0, k, k, 0, kWhite, 1);
  g.spriteExt(sprite, 0, 0, 0, -k, k, 0, kWhite, 1);
  g.spriteExt(sprite, 0, 2 * 1920, 0, -k, k, 0, kWhite, 1);
}

void GameModeTxt::onCreate() {
  sprite = mode_art::sprites().heading;
  imageSpeed = 0;
}

void GameModeTxt::onDraw() {
  drawSelf();
  label(x, y - 4, Text("gamemode_heading"), 5, art::pal::kGold, 560);
}

void GMScreen1::onCreate() {
  sprite = mode_art::sprites().screenSeed;
  imageSpeed = 0;
}
// Any run type other than 1 shows the dice.
void GMScreen1::onStep() { imageIndex = gameType() == 1 ? 0 : 1; }
void GMScreen2::onCreate() {
  sprite = mode_art::sprites().screenModes;
  imageSpeed = 0;
}
void GMScreen3::onCreate() {
  sprite = mode_art::sprites().screenSide;
  imageSpeed = 0;
}
void GMScreen4::onCreate() {
  sprite = mode_art::sprites().screenNext;
  imageSpeed = 0;
}

void GMComponent3::onCreate() {
  sprite = mode_art::sprites().machine;
  // The only sprite on this screen that plays by itself; the others have imageSpeed 0 and hold the
  // frame their code picks.
  imageSpeed = 1;
}

}  // namespace glorp
