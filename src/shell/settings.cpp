/*
 * Builds, draws and tears down the settings pages, both over a paused run and over the title. A
 * page button's press raises PMBtnSel and arms a timer; when it runs out, the handler makes the
 * next page's controls, switches the Show flags on PMDraw and destroys the old controls. PMDraw
 * reads those flags to pick the panel and captions, while steppers and toggles write straight into
 * shared globals and then save them. On the title, TitleSettingsMGMT first freezes the room and
 * makes PMDraw; its close() undoes that once the controls are gone.
 */
#include "shell/settings.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shell/keybind.h"
#include "shell/screen_adapter.h"
#include "shell/settings_art.h"
#include "shell/title.h"

namespace glorp {

GLORP_REGISTER(PMDraw)
GLORP_REGISTER_ABSTRACT(SettingsPageBtn)
GLORP_REGISTER(AdvancedBtn)
GLORP_REGISTER(ExitSettings1)
GLORP_REGISTER(ExitSettings2)
GLORP_REGISTER(ExitSettings3)
GLORP_REGISTER_ABSTRACT(SettingsLevelDisp)
GLORP_REGISTER(SFXDisp)
GLORP_REGISTER(MusicDisp)
GLORP_REGISTER(ParticleLvls)
GLORP_REGISTER_ABSTRACT(SettingsStepper)
GLORP_REGISTER(SFXDownBtn)
GLORP_REGISTER(SFXUpBtn)
GLORP_REGISTER(MusicDownBtn)
GLORP_REGISTER(MusicUpBtn)
GLORP_REGISTER(PartLvlDownBtn)
GLORP_REGISTER(PartLvlUpBtn)
GLORP_REGISTER_ABSTRACT(SettingsToggle)
GLORP_REGISTER(BGAnimToggle)
GLORP_REGISTER(RepetSfxToggle)
GLORP_REGISTER(DeleteSaveBtn)
GLORP_REGISTER(PauseTile)
GLORP_REGISTER(PauseBoundary)
GLORP_REGISTER_ABSTRACT(PauseToy)
GLORP_REGISTER(PauseDonut)
GLORP_REGISTER(PausePeg)
GLORP_REGISTER(TitleSettingsMGMT)

double advancedSettingsToggleX = 780, advancedSettingsToggleYStart = 310, advancedSettingsLineHeight = 68;

namespace {

// Larger depths lie further back. Controls at 98 stand in front of the title's PMDraw at 99, which
// covers the toys at 100, the tile at 101 and the overlay's frozen title at 105.
constexpr double kControlDepth = 98;
constexpr int kPaleYellow = rgb(255, 255, 102);
constexpr int kYellow = rgb(255, 255, 0);

// Large-layout value first; the large layout is the one in force.
double L(double large, double small) { return isUsingLargeFonts ? large : small; }

bool inRoom(std::initializer_list<std::string_view> rooms) {
  for (std::string_view r : rooms)
    if (rt().room() == r) return true;
  return false;
}
bool inRunRoom() { return inRoom({"Roo_Main", "Roo_Tutorial"}); }
bool inTitleRoom() { return inRoom({"Roo_TitleMenu"}); }

// False while no cursor record exists, so nothing reacts to a pointer then.
bool pointerOver(const Entity& e) {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c && rt().containsPoint(e, c->x, c->y);
}

void playPress() { rt().audio().play(uiPressSound(), 1, false, 0.8, 1.2); }
void playHover() {
  static const std::vector<double> pitches = {0.9, 1.0};
  rt().audio().play(uiHoverSound(), 1, false, 1, rt().cosmeticRng().choose(pitches));
}

// Button frames double as states: 1 is hovered, 2 is pressed, and other frames get white.
int frameColour(double frame) {
  const int f = static_cast<int>(frame);
  return f == 1 ? kPaleYellow : f == 2 ? kYellow : kWhite;
}

Entity* control(const ClassInfo& c, double x, double y, double depth = kControlDepth) {
  return rt().createAtDepth(c, x, y, depth);
}
// The cast holds because the entity is created from T's own class info.
template <class T>
T* control(double x, double y, double depth = kControlDepth) {
  return static_cast<T*>(control(T::classInfo(), x, y, depth));
}

// Split from the general teardown because the advanced button removes these rows too but handles
// its own destruction last.
void destroyVolumeRows() {
  destroyAll<SFXDownBtn>();
  destroyAll<SFXDisp>();
  destroyAll<SFXUpBtn>();
  destroyAll<MusicDownBtn>();
  destroyAll<MusicDisp>();
  destroyAll<MusicUpBtn>();
}

// Everything of the general page except its back button.
void destroyGeneralControls() {
  destroyVolumeRows();
  destroyAll<FullScrToggle>();
  destroyAll<DeleteSaveBtn>();
  destroyAll<KeyBindBtn>();
  destroyAll<AdvancedBtn>();
}

void destroyBackdrop() {
  destroyAll<PauseDonut>();
  destroyAll<PausePeg>();
  destroyAll<PauseBoundary>();
  destroyAll<PauseTile>();
}

// Sets the whole text state itself, so callers need not restore anything before it. The vertical
// shift is looked up by picture and frame, which lets the label follow a face that moves between
// frames.
void centredLabel(const Entity& e, const std::string& s, int font, int colour, double maxWidth) {
  Gfx& g = rt().gfx();
  g.setFont(font);
  g.setColour(colour);
  g.setAlpha(1);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  FitText(e.x, e.y + settings_art::buttonLabelDy(e.sprite, static_cast<int>(e.imageIndex)), s, maxWidth);
}

// The face of a button, less a little padding, is as wide as its label may be.
double labelRoom(const Entity& e) {
  const Box b = rt().bbox(e);
  // A face 300 wide leaves 272 for the text; one narrower than 28 gives 0 rather than a negative
  // width.
  return std::max(0.0, b.width() - 28);
}

void drawPanel(SpriteId s, double x, double y) {
  if (s != kNoSprite) rt().gfx().spriteExt(s, 0, x, y, 1, 1, 0, kWhite, 1);
}

const char* particleLevelKey(double level) {
  static const char* const kKeys[] = {"partlvl_minimal", "partlvl_few", "partlvl_reduced", "partlvl_most",
                                      "partlvl_all"};
  // Level 0.5 becomes index 2, partlvl_reduced. The clamp keeps a stored level outside 0 to 1 from
  // indexing past the five keys.
  const int i = clampToInt(roundHalfEven(level * 4), 0, 4);
  return kKeys[i];
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Page drawer

PMDraw* pmDraw() { return rt().first<PMDraw>(); }

void PMDraw::onCreate() {
  sprite = kNoSprite;
  PMBtnSel = 0;
  ShowOptions = 0;
  ShowAdvanced = 0;
  ShowBindings = 0;
  SaveQuitTick = 0;
}

// Runs each step, so main-page buttons recreated by the back button become visible without further
// help. Once SaveQuitTick is set it stops, and buttons hidden since then stay hidden.
void PMDraw::onStep() {
  if (SaveQuitTick != 0) return;
  for (const ClassName* n : {&named::BTGBtn, &named::RestartGameBtn, &named::PMSettingsBtn, &named::SaveAndQuitBtn})
    if (const ClassInfo* c = classNamed(*n))
      for (Entity* e : rt().all(*c)) e->visible = true;
}

void PMDraw::onDraw() {
  Gfx& g = rt().gfx();
  g.setAlpha(1);
  g.setColour(kWhite);
  const int font = LocalEqualFont(static_cast<int>(L(3, 4)));
  // The flags are tested in this order, so if two were set the earlier page would win. The main
  // page is the fallback when none is set, and only in a run: the title has no such page.
  if (ShowOptions == 1) {
    drawPanel(settings_art::generalPanel(), 960, L(480, 440));
    drawPanel(settings_art::advBtnBacking(), 960, L(900, 810));
    // The title's delete-all-data button stands apart from the page, on a plate of its own.
    if (const DeleteSaveBtn* del = rt().first<DeleteSaveBtn>())
      drawPanel(settings_art::advBtnBacking(), del->x, del->y);
    g.setFont(font);
    g.setColour(kWhite);
    g.setHAlign(HAlign::Left);
    g.setVAlign(VAlign::Middle);
    const double x = L(795, 854);
    g.textExt(x, L(415, 345), Text("setting_sfx"), 28, 280);
    g.textExt(x, L(590, 465), Text("setting_music"), 28, 280);
  } else if (ShowAdvanced == 1) {
    drawPanel(settings_art::advancedPanel(), 960, L(345, 430));
    g.setFont(font);
    g.setColour(kWhite);
    g.setHAlign(HAlign::Left);
    g.setVAlign(VAlign::Middle);
    // Captions hang off the same globals the advanced button used to place the toggles, so the two
    // move together. In the large layout that gives x 815 and rows at 310, 378 and 446.
    const double x = advancedSettingsToggleX + L(35, 27);
    const double y0 = advancedSettingsToggleYStart, lh = advancedSettingsLineHeight;
    FitText(x, y0, Text("advsettings_bganim"), 380);
    FitText(x, y0 + lh, Text("advsettings_itemsfx"), 380);
    // The level's name is looked up at each draw, so the caption follows a stepper press without
    // being told.
    FitText(818, y0 + 2 * lh, Text("advsettings_particles", Text(particleLevelKey(ParticleLvl))), 360);
  } else if (ShowBindings == 1) {
    drawPanel(settings_art::bindingsPanel(), 960, 480);
  } else if (SaveQuitTick == 0 && inRunRoom()) {
    seams::DrawPauseMainPage();
  }
}

// The main page draws once more in the screen-space pass, for what must stand above the
// HUD, which stays active under the menu and draws over the world pass.
void PMDraw::onDrawGui() {
  // Repeats the conditions under which onDraw reaches the main page; the two must be changed
  // together, or one pass would show the page over another.
  if (ShowOptions == 1 || ShowAdvanced == 1 || ShowBindings == 1 || SaveQuitTick != 0 || !inRunRoom()) return;
  seams::DrawPauseMainPage();
}

void PMDraw::reflect(FieldVisitor& v) {
  v.field("PMBtnSel", PMBtnSel);
  v.field("ShowOptions", ShowOptions);
  v.field("ShowAdvanced", ShowAdvanced);
  v.field("ShowBindings", ShowBindings);
  v.field("SaveQuitTick", SaveQuitTick);
}

// ---------------------------------------------------------------------------------------
// The general page

void Settings_CreateGeneralButtons() {
  // Removes the other pages' controls but not their back buttons: whoever calls this from
  // ExitSettings2 or ExitSettings3 must destroy that button afterwards.
  cursor_moveOffScreenOnMobiles();
  if (PMDraw* d = pmDraw()) {
    // Clearing the busy flag is what lets the new page's buttons accept a press. The title overlay
    // raises it again right after this call.
    d->PMBtnSel = 0;
    d->ShowBindings = 0;
    d->ShowAdvanced = 0;
    d->ShowOptions = 1;
  }

  control<ExitSettings1>(L(900, 923), L(293, 260));
  // Each row is a display with a stepper on either side: x 848, 968 and 1088 in the large layout,
  // 888, 968 and 1048 in the small one.
  const double mid = 968, dx = L(120, 80);
  const double sfxY = L(485, 388), musicY = L(665, 504);
  control<SFXDownBtn>(mid - dx, sfxY);
  control<SFXDisp>(mid, sfxY);
  control<SFXUpBtn>(mid + dx, sfxY);
  control<MusicDownBtn>(mid - dx, musicY);
  control<MusicDisp>(mid, musicY);
  control<MusicUpBtn>(mid + dx, musicY);
  control<AdvancedBtn>(960, L(900, 808));
  if (inTitleRoom()) control<DeleteSaveBtn>(L(1476, 1376), 288);

  destroyAll<KeyBinder>();
  destroyAll<KeyBindMGMT>();
  destroyAll<BGAnimToggle>();
  destroyAll<RepetSfxToggle>();
  destroyAll<ParticleLvls>();
  destroyAll<PartLvlDownBtn>();
  destroyAll<PartLvlUpBtn>();

  // Comes after the controls are made, since it works on the elements the room holds at that
  // moment.
  UpscaleGUI();
}

// ---------------------------------------------------------------------------------------
// Page buttons

void SettingsPageBtn::onCreate() {
  sprite = isUsingLargeFonts ? settings_art::pageButtonLarge() : settings_art::pageButton();
  imageSpeed = 0;
  imageIndex = 0;
}

int SettingsPageBtn::labelFont() const { return static_cast<int>(L(3, 4)); }

// The frame is worked out afresh each step, so hover ends by itself when the pointer leaves. A
// running timer overrides hover and keeps the pressed frame for the whole wait, wherever the
// pointer goes.
void SettingsPageBtn::onStep() {
  imageIndex = 0;
  if (!timerRunning(kPressed) && pointerOver(*this)) {
    imageIndex = 1;
    PMDraw* d = pmDraw();
    // PMBtnSel is shared by the page buttons, so a second one cannot be pressed while the first is
    // waiting to act. Without a PMDraw only the button's own timer guards against a repeat.
    if (B_PressRelease == 1 && (!d || d->PMBtnSel == 0)) {
      playPress();
      if (d) d->PMBtnSel = 1;
      setTimer(kPressed, 10);
    }
  }
  if (timerRunning(kPressed)) imageIndex = 2;
}

void SettingsPageBtn::onPointerEnter() { playHover(); }

void SettingsPageBtn::onDraw() {
  drawSelf();
  centredLabel(*this, Text(labelKey()), LocalEqualFont(labelFont()), frameColour(imageIndex),
               labelRoom(*this));
}

void AdvancedBtn::onTimer(int n) {
  // This button exists on the general page in both rooms, so one handler serves the run and the
  // title.
  if (n != kPressed || !(inRunRoom() || inTitleRoom())) return;
  if (PMDraw* d = pmDraw()) {
    d->PMBtnSel = 0;
    d->ShowOptions = 0;
    d->ShowAdvanced = 1;
  }
  control<ExitSettings3>(L(905, 923), L(150, 260));
  // These globals must be written before the toggles below are placed from them; PMDraw reads them
  // again for the captions. In the large layout the toggles land at y 310 and 378.
  advancedSettingsToggleX = L(780, 833);
  advancedSettingsToggleYStart = L(310, 352);
  advancedSettingsLineHeight = 68;
  control<BGAnimToggle>(advancedSettingsToggleX, advancedSettingsToggleYStart);
  control<RepetSfxToggle>(advancedSettingsToggleX, advancedSettingsToggleYStart + advancedSettingsLineHeight);
  const double px = L(960, 939), py = L(520, 517), dx = L(120, 80);
  control<ParticleLvls>(px, py);
  control<PartLvlDownBtn>(px - dx, py);
  control<PartLvlUpBtn>(px + dx, py);
  UpscaleGUI();

  destroyVolumeRows();
  destroyAll<FullScrToggle>();
  destroyAll<ExitSettings1>();
  destroyAll<KeyBindBtn>();
  if (inTitleRoom()) destroyAll<DeleteSaveBtn>();
  // Destroys itself last, after the handler has finished using its own members.
  destroy();
}

// Leaves the general page by room: in a run it rebuilds the pause menu's main page under the same
// PMDraw, on the title it takes the whole overlay down.
void ExitSettings1::onTimer(int n) {
  if (n != kPressed) return;
  if (inRunRoom()) {
    if (PMDraw* d = pmDraw()) {
      d->PMBtnSel = 0;
      d->ShowOptions = 0;
    }
    destroyGeneralControls();
    // The pause menu's main page; its buttons belong to the pause menu.
    const ClassName* const kMain[] = {&named::BTGBtn, &named::RestartGameBtn, &named::PMSettingsBtn,
                                      &named::SaveAndQuitBtn};
    const double kY[] = {282, 392, 504, 614};
    // A button whose class name resolves to nothing is skipped, leaving its row empty. The others
    // keep their own y from kY.
    for (int i = 0; i < 4; ++i)
      if (const ClassInfo* c = classNamed(*kMain[i])) control(*c, 960, kY[i], 99);
    destroy();
  } else if (inTitleRoom()) {
    if (PMDraw* d = pmDraw()) {
      d->PMBtnSel = 0;
      d->ShowOptions = 0;
    }
    // Controls and backdrop go before close(), which wakes the title and removes PMDraw but
    // touches neither of them.
    destroyGeneralControls();
    destroyBackdrop();
    if (TitleSettingsMGMT* m = rt().first<TitleSettingsMGMT>()) m->close();
    destroy();
  }
  cursor_moveOffScreenOnMobiles();
}

// The general page is built first and does not remove this button, so it destroys itself here.
void ExitSettings2::onTimer(int n) {
  if (n != kPressed) return;
  Settings_CreateGeneralButtons();
  destroy();
}

void ExitSettings3::onTimer(int n) {
  if (n != kPressed) return;
  Settings_CreateGeneralButtons();
  destroy();
}

// ---------------------------------------------------------------------------------------
// Level displays

void SettingsLevelDisp::onCreate() {
  sprite = isUsingLargeFonts ? settings_art::levelDisplayLarge() : settings_art::levelDisplay();
  imageSpeed = 0;
  imageIndex = 0;
  // Frame 0 stands until this timer reads the real level one frame later.
  setTimer(kShowLevel, 1);
}

void SettingsLevelDisp::onTimer(int n) {
  // Level 0.75 gives frame 3. Rounding absorbs values slightly off a quarter, and the clamp keeps
  // the result within the five frames.
  if (n == kShowLevel) imageIndex = clampToInt(roundHalfEven(level() * 4), 0, 4);
}

double SFXDisp::level() const { return SFXGain; }
double MusicDisp::level() const { return MusicGain; }
double ParticleLvls::level() const { return ParticleLvl; }

// ---------------------------------------------------------------------------------------
// Steppers

void SettingsStepper::onCreate() {
  sprite = isUsingLargeFonts ? settings_art::stepButtonLarge() : settings_art::stepButton();
  imageSpeed = 0;
  imageIndex = 0;
}

// A press is taken only when no step is pending, so presses during the five-frame wait are dropped
// rather than queued. Steppers neither read nor set PMBtnSel.
void SettingsStepper::onStep() {
  imageIndex = 0;
  if (!timerRunning(kStep) && pointerOver(*this)) {
    imageIndex = 1;
    if (B_PressRelease == 1) setTimer(kStep, 5);
  }
  if (timerRunning(kStep)) imageIndex = 2;
}

void SettingsStepper::onTimer(int n) {
  if (n != kStep) return;
  const Setting s = setting();
  // A reference to the global itself, so the clamped result below is at once what the displays,
  // captions and saving code see.
  double& v = s == Setting::Sfx ? SFXGain : s == Setting::Music ? MusicGain : ParticleLvl;
  // From 0.75 an up press gives 1; a further press leaves it at 1. The display's frame is clamped
  // at the matching ends, so value and picture stop together.
  v = std::clamp(v + 0.25 * step(), 0.0, 1.0);
  // The display steps with the button rather than being recomputed, so it always moves
  // by one notch per press.
  const ClassInfo& disp = s == Setting::Sfx     ? SFXDisp::classInfo()
                          : s == Setting::Music ? MusicDisp::classInfo()
                                                : ParticleLvls::classInfo();
  if (Entity* d = rt().first(disp)) d->imageIndex = std::clamp(d->imageIndex + step(), 0.0, 4.0);

  Audio& a = rt().audio();
  switch (s) {
    case Setting::Sfx:
      // The group takes the new gain before the sample plays, and the sample gets the same value,
      // so the press lets the player hear the chosen level.
      a.setGroupGain(AudioGroup::Sfx, SFXGain, 1);
      a.play(settings_art::audioSample(), 1, false, SFXGain);
      SaveData("Audio");
      break;
    case Setting::Music:
      a.setGroupGain(AudioGroup::Music, MusicGain, 1);
      a.play(settings_art::audioSample(), 1, false, MusicGain);
      SaveData("Audio");
      break;
    case Setting::Particles:
      // Particles have no gain of their own, so the click uses fixed values.
      a.play(settings_art::audioSample(), 1, false, 0.8, 0.7);
      SaveData("Advanced2");
      break;
  }
}

void SettingsStepper::onPointerEnter() { playHover(); }

void SettingsStepper::onDraw() {
  drawSelf();
  centredLabel(*this, step() < 0 ? "-" : "+", static_cast<int>(L(0, 1)), frameColour(imageIndex), -1);
}

// ---------------------------------------------------------------------------------------
// Toggles

void SettingsToggle::onCreate() {
  sprite = isUsingLargeFonts ? settings_art::toggleBoxLarge() : settings_art::toggleBox();
  imageSpeed = 0;
  // Any nonzero stored value shows as on.
  imageIndex = value() != 0 ? 1 : 0;
}

// Acts in the same step as the press, with no timer. A toggle leaves the page standing, so there
// is no handover to wait for.
void SettingsToggle::onStep() {
  if (B_PressRelease != 1 || !pointerOver(*this)) return;
  playPress();
  double& v = value();
  // The value is written through the reference before flipped() runs, because flipped() saves and
  // applies the global. Whatever nonzero value was there becomes 0, and 0 becomes 1.
  v = v != 0 ? 0 : 1;
  imageIndex = v;
  flipped();
}

void SettingsToggle::onPointerEnter() { playHover(); }

double& BGAnimToggle::value() const { return BGAnim; }
void BGAnimToggle::flipped() const {
  SaveData("Advanced");
  // Toys are hidden rather than destroyed, so switching the animation on again shows the same
  // ones.
  for (Entity* e : rt().all(PauseToy::classInfo())) e->visible = BGAnim == 1;
}

double& RepetSfxToggle::value() const { return ItemSfx; }
void RepetSfxToggle::flipped() const { SaveData("Advanced2"); }

// ---------------------------------------------------------------------------------------
// Delete all data

void DeleteSaveBtn::onCreate() {
  sprite = settings_art::deleteButton();
  imageSpeed = 0;
  imageIndex = 0;
  HoldingCount = 0;
}

void DeleteSaveBtn::onStep() {
  const bool over = pointerOver(*this);
  // Remembers where the press began. Sliding off while still holding keeps this mark, so sliding
  // back resumes counting, but from 0.
  if (over && B_Press == 1) {
    playPress();
    pressedHere_ = true;
  }
  // Only a press begun on the button counts: one that slides onto it deletes nothing.
  if (B_PressDown != 1) pressedHere_ = false;
  if (!over || B_PressDown != 1 || !pressedHere_) {
    // Let go or slid off: the hold starts again from nothing (a deletion already due stays due).
    HoldingCount = 0;
  } else if (HoldingCount < kHoldFrames) {
    // Counts one per held step up to 200; the next held step finds the count full and arms the
    // deletion.
    HoldingCount += 1;
  } else if (!timerRunning(kDelete)) {
    setTimer(kDelete, 1);
  }
  if (HoldingCount > 0) {
    sprite = settings_art::deleteWarning();
    // The warning picture advances every 20 held frames: counts 1 to 19 show frame 0, 20 shows
    // frame 1, and 200 shows frame 10.
    imageIndex = std::floor(HoldingCount / 20);
  } else {
    sprite = settings_art::deleteButton();
    imageIndex = over ? 1 : 0;
  }
}

void DeleteSaveBtn::onTimer(int n) {
  if (n == kDelete) DeleteSaveFile(true);
}

void DeleteSaveBtn::onPointerEnter() { playHover(); }

void DeleteSaveBtn::onDraw() {
  drawSelf();
  // During a hold the frame number measures progress, not hover or press. Passing it to
  // frameColour would turn the label yellow at frames 1 and 2, hence the fixed white.
  centredLabel(*this, Text("btn_deletesave"), LocalEqualFont(4), HoldingCount > 0 ? kWhite : frameColour(imageIndex),
               labelRoom(*this));
  Gfx& g = rt().gfx();
  // The instruction sits under the button's plate, kept to the plate's width.
  g.setFont(LocalEqualFont(11));
  g.setColour(kWhite);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  g.textExt(x, y + 75, Text("btn_deletesavedirection"), 26, 360);
}

void DeleteSaveBtn::reflect(FieldVisitor& v) { v.field("HoldingCount", HoldingCount); }

// ---------------------------------------------------------------------------------------
// The backdrop

void PauseTile::onCreate() {
  sprite = settings_art::pauseTile();
  imageSpeed = 0;
}

void PauseBoundary::onCreate() {
  sprite = kNoSprite;
  // There is no picture to take a shape from, so it is set by hand: a 64 by 64 square about the
  // origin, which the overlay stretches into walls.
  shape = Shape::rect(-32, -32, 32, 32);
  solid = true;
  visible = false;
}

// Subclasses set their sprite and then call this for the shared look and motion.
void PauseToy::onCreate() {
  imageSpeed = 0;
  blend = rgb(72, 222, 122);
  alpha = 0.75;
  Rng& r = rt().cosmeticRng();
  setDirection(static_cast<double>(r.irandomRange(0, 359)));
  // minSpeed() is virtual, so the range follows the subclass: 7 to 12 for a donut, 10 to 15 for a
  // peg, both ends included.
  setSpeed(static_cast<double>(
      r.irandomRange(static_cast<std::int64_t>(minSpeed()), static_cast<std::int64_t>(minSpeed()) + 5)));
  visible = BGAnim == 1;
}

// Walls are the one class listed, so toys pass through each other and bounce only at the edges.
void PauseToy::touchClasses(std::vector<const ClassInfo*>& out) const {
  out.push_back(&PauseBoundary::classInfo());
}

void PauseToy::onTouch(const ClassInfo&, Entity& other) { rt().bounceOff(*this, other); }

void PauseDonut::onCreate() {
  sprite = settings_art::pauseDonut();
  PauseToy::onCreate();
}

void PausePeg::onCreate() {
  sprite = settings_art::pausePeg();
  PauseToy::onCreate();
}

// ---------------------------------------------------------------------------------------
// The title overlay

namespace {

// The version in blue on a pale plate, so it reads on the dark title, at the visible
// left edge whatever the screen's shape.
TitleSettingsMGMT* titleSettings(bool make) {
  // An overlay left from an earlier opening is reused, since close() does not destroy it. With
  // make false a missing one stays missing and the result is nullptr.
  if (auto* m = rt().first<TitleSettingsMGMT>()) return m;
  return make ? rt().createAtDepth<TitleSettingsMGMT>(0, 0, 105) : nullptr;
}

void showAll(const ClassInfo& c) {
  for (Entity* e : rt().all(c)) e->visible = true;
}

}  // namespace

bool TitleSettings_IsOpen() {
  const TitleSettingsMGMT* m = titleSettings(false);
  return m && m->TSettings == 1;
}

bool TitleSettings_Open() {
  TitleSettingsMGMT* m = titleSettings(true);
  if (!m || m->TSettings == 1) return false;
  // The title's first button may be either of these two; close() makes the same choice when it
  // shows them again.
  Entity* play = rt().first<PlayBtn>();
  if (!play) play = rt().first<LoadGameBtn>();
  Entity* const remembered[5] = {play, rt().first<TutBtn>(), rt().first<SettingsBtn>(), rt().first<QuitBtn>(),
                                 rt().first<DelAutoSaveBtn>()};
  for (int i = 0; i < 5; ++i) {
    // A button that is absent is stored as 0, 0, so each slot keeps its fixed meaning by index.
    m->StoreTBtnX[i] = remembered[i] ? remembered[i]->x : 0;
    m->StoreTBtnY[i] = remembered[i] ? remembered[i]->y : 0;
  }
  m->setTimer(TitleSettingsMGMT::kFreeze, 1);
  m->setTimer(TitleSettingsMGMT::kSettle, kNewButtonSettleFrames);
  PauseGame = 1;
  // Set now rather than at the freeze, so a second press in the frame between is refused.
  m->TSettings = 1;
  return true;
}

bool TitleSettings_PauseKey() {
  TitleSettingsMGMT* m = titleSettings(false);
  if (!m || m->TSettings != 1) return false;
  // The back button present tells which page is open. Unlike a click on it, the key acts at once,
  // without the ten-frame wait or the busy flag. In the frame before the first page exists none is
  // found and the result is false.
  if (rt().exists<ExitSettings1>()) {
    for (Entity* back : rt().all(ExitSettings1::classInfo())) {
      if (PMDraw* d = pmDraw()) {
        d->PMBtnSel = 0;
        d->ShowOptions = 0;
      }
      destroyGeneralControls();
      destroyBackdrop();
      m->close();
      back->destroy();
    }
    return true;
  }
  if (rt().exists<ExitSettings2>()) {
    for (Entity* back : rt().all(ExitSettings2::classInfo())) {
      Settings_CreateGeneralButtons();
      back->destroy();
    }
    return true;
  }
  if (rt().exists<ExitSettings3>()) {
    Settings_CreateGeneralButtons();
    destroyAll<ExitSettings3>();
    return true;
  }
  return false;
}

void TitleSettingsMGMT::onCreate() {
  sprite = kNoSprite;
  TSettings = 0;
  TSettingPList.clear();
  StoreTBtnX.assign(5, 0);
  StoreTBtnY.assign(5, 0);
}

void TitleSettingsMGMT::onTimer(int n) {
  if (n == kSettle) {
    // If the overlay has closed in the meantime there is nothing to release.
    if (PMDraw* d = pmDraw(); d && TSettings == 1) d->PMBtnSel = 0;
    return;
  }
  if (n != kFreeze) return;
  // The list is taken before the page and backdrop are made, so it holds what stood in the title.
  // It also holds this overlay, which onDraw passes over because it is active. Ids are kept
  // instead of pointers, so an entity destroyed later can be detected.
  TSettingPList.clear();
  for (Entity* e : rt().all(Entity::classInfo())) TSettingPList.push_back(e->id());
  deactivate_all_except_important(this);

  // Made after the freeze, like the rest of the overlay, so that the deactivation does not catch
  // it.
  rt().createAtDepth<PMDraw>(0, 0, 99)->ShowOptions = 1;
  PauseTile* tile = rt().createAtDepth<PauseTile>(960, 540, 101);
  // Fifteen tiles span the 16:9 picture; a wider screen shades its sides as well.
  tile->xscale = 15 * WideScreenStretch();
  tile->yscale = 4.5;
  Rng& r = rt().cosmeticRng();
  // The starting ranges lie well inside the walls, so no toy begins outside or stuck in one.
  auto toy = [&](const ClassInfo& c) {
    rt().createAtDepth(c, static_cast<double>(r.irandomRange(430, 1600)),
                       static_cast<double>(r.irandomRange(245, 810)), 100);
  };
  for (int i = 0; i < 2; ++i) toy(PauseDonut::classInfo());
  for (int i = 0; i < 3; ++i) toy(PausePeg::classInfo());

  // The side walls stand 32 pixels, half their thickness, beyond the visible edges. With an offset
  // of 240 in a room 2400 wide they are at x -272 and 2192. Each is 19 times 64, or 1216, long and
  // turned upright, enough to overlap the 1080 height at both ends.
  const double off = WideScreenOffset(), w = rt().roomWidth();
  struct Wall {
    double x, y, angle, xscale;
  };
  const Wall walls[] = {
      {-32 - off, 540, 90, 19}, {960, -32, 0, 30}, {w + 32 - off, 540, 90, 19}, {960, 1112, 0, 30}};
  for (const Wall& wl : walls) {
    PauseBoundary* b = rt().createAtDepth<PauseBoundary>(wl.x, wl.y, 102);
    b->angle = wl.angle;
    b->xscale = wl.xscale;
    b->yscale = 1;
  }
  Settings_CreateGeneralButtons();
  // Building the page has just cleared the busy flag, so it is raised again here while kSettle
  // still runs; that timer's handler lowers it. Set before the build, it would be lost.
  if (PMDraw* d = pmDraw(); d && timerRunning(kSettle)) d->PMBtnSel = 1;
}

void TitleSettingsMGMT::onDraw() {
  if (TSettings != 1) return;
  Gfx& g = rt().gfx();
  // The title stands frozen under the backdrop. Frozen entities run no draw handler of
  // their own, so each is drawn here as it draws itself, back to front: its buttons keep
  // their own labels, in their own fonts. (The title has no quit button to label, and the
  // delete-autosave button carries its cross in its picture.)
  std::vector<Entity*> frozen;
  for (double idv : TSettingPList) {
    Entity* e = rt().findAny(static_cast<Id>(idv));
    // Entities that are gone, awake or hidden are left out; an active one draws itself and would
    // otherwise appear twice.
    if (e && e->alive() && !e->active() && e->visible) frozen.push_back(e);
  }
  // Greater depth is drawn first. The stable sort keeps entities of equal depth in their listed
  // order, so they do not swap places from frame to frame.
  std::stable_sort(frozen.begin(), frozen.end(),
                   [](const Entity* a, const Entity* b) { return a->depth() > b->depth(); });
  for (Entity* e : frozen) {
    e->onDraw();
    // A handler may leave its own transparency set, which would carry over into the next entity.
    g.setAlpha(1);
  }
  g.setAlpha(1);
}

// Expects the caller to have removed the page controls and backdrop already; of the overlay's
// pieces it destroys only PMDraw. This entity stays, with TSettings 0, ready for the next opening.
void TitleSettingsMGMT::close() {
  rt().activateAll();
  TSettingPList.clear();
  destroyAll<PMDraw>();
  for (const ClassInfo* cls :
       {&SettingsBtn::classInfo(), &DelAutoSaveBtn::classInfo(), &QuitBtn::classInfo(), &TutBtn::classInfo()})
    showAll(*cls);
  showAll(rt().exists<PlayBtn>() ? PlayBtn::classInfo() : LoadGameBtn::classInfo());
  PauseGame = 0;
  TSettings = 0;
}

void TitleSettingsMGMT::reflect(FieldVisitor& v) {
  v.field("TSettings", TSettings);
  v.field("TSettingPList", TSettingPList);
  v.field("StoreTBtnX", StoreTBtnX);
  v.field("StoreTBtnY", StoreTBtnY);
}

}  // namespace glorp
