/*
 * Runs the key-binding page: a button swaps the general settings page for the action rows and one
 * manager, and a press on a row leads to the capture of the next key or mouse button. The row's
 * short timer hands its action number to the manager and sets SetBindMode; the manager's step then
 * waits for input, writes the code into GAME through bindingField and saves. Rows and manager
 * share SetBindMode and BindDelay, and both rest while BindDelay is not 0.
 */
#include "shell/keybind.h"

#include <string>

#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/shared.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shell/settings_art.h"

namespace glorp {

GLORP_REGISTER(KeyBindBtn)
GLORP_REGISTER(KeyBinder)
GLORP_REGISTER(KeyBindMGMT)

namespace {

// The rows from top to bottom; KeyBindBtn::onTimer indexes this with a fixed count of 7, so the
// two must change together.
constexpr int kRowActions[] = {1, 2, 3, 4, 5, 7, 8};

KeyBindMGMT* manager() { return rt().first<KeyBindMGMT>(); }

void playPress() { rt().audio().play(uiPressSound(), 1, false, 0.8, 1.2); }

bool capturing(const KeyBinder& row) {
  const KeyBindMGMT* m = manager();
  return m && SetBindMode == 1 && m->EditingWhatBinding == row.BindNum;
}

}  // namespace

// The pointer leads straight into GAME, so a write through it changes the binding in use.
double* bindingField(int action) {
  GAME* g = game();
  if (!g) return nullptr;
  switch (action) {
    case 1:
      return &g->KBind_Aim;
    case 2:
      return &g->KBind_LaunchGlorp;
    case 3:
      return &g->KBind_PauseGame;
    case 4:
      return &g->KBind_ToggleFullScreen;
    case 5:
      return &g->KBind_SellItem;
    case 6:
      return &g->KBind_ToggleConsole;
    case 7:
      return &g->KBind_PressButton;
    case 8:
      return &g->KBind_QuickRestart;
    default:
      return nullptr;
  }
}

bool bindAcceptsMouse(int action) { return action == 1 || action == 2 || action == 5 || action == 7; }

const char* bindLabelKey(int action) {
  switch (action) {
    case 1:
      return "keybind_aim";
    case 2:
      return "keybind_launch";
    case 3:
      return "keybind_pause";
    case 4:
      return "keybind_fullscreen";
    case 5:
      return "keybind_sellitem";
    case 7:
      return "keybind_pressbutton";
    case 8:
      return "keybind_quickrestart";
    default:
      return "";
  }
}

// ---- the button that opens the page ----

void KeyBindBtn::onTimer(int n) {
  if (n != kPressed) return;
  const std::string& room = rt().room();
  if (room != "Roo_Main" && room != "Roo_Tutorial" && room != "Roo_TitleMenu") return;
  if (PMDraw* d = pmDraw()) {
    d->PMBtnSel = 0;
    d->ShowOptions = 0;
    d->ShowBindings = 1;
  }
  rt().createAtDepth<ExitSettings2>(923, 260, 98);
  rt().createAtDepth<KeyBindMGMT>(0, 0, 200);
  // BindNum is set after creation because onCreate puts it at -1. The rows run from y 356 to 356 +
  // 57 * 6 = 698.
  for (int i = 0; i < 7; ++i) rt().createAtDepth<KeyBinder>(960, 356 + 57 * i, 98)->BindNum = kRowActions[i];

  for (const ClassInfo* c :
       {&SFXDownBtn::classInfo(), &SFXDisp::classInfo(), &SFXUpBtn::classInfo(), &MusicDownBtn::classInfo(),
        &MusicDisp::classInfo(), &MusicUpBtn::classInfo(), &DeleteSaveBtn::classInfo(),
        &ExitSettings1::classInfo(), &AdvancedBtn::classInfo()})
    destroyAll(*c);
  destroyAll(FullScrToggle::classInfo());
  destroy();
}

// ---- one row per action ----

void KeyBinder::onCreate() {
  sprite = settings_art::bindRow();
  imageSpeed = 0;
  imageIndex = 0;
  BindNum = -1;
}

void KeyBinder::onStep() {
  // Cleared before the exits, so a row does not stay lit once the pointer leaves or a delay
  // begins.
  imageIndex = 0;
  const KeyBindMGMT* m = manager();
  if (!m || BindDelay != 0) return;
  if (SetBindMode == 0) {
    if (CursTar != id()) return;
    imageIndex = 1;
    if (B_PressRelease == 1 && !m->IgnoreRelease) {
      playPress();
      setTimer(kCapture, 1);
    }
  } else {
    imageIndex = m->EditingWhatBinding == BindNum ? 1 : 0;
  }
}

void KeyBinder::onTimer(int n) {
  if (n != kCapture) return;
  if (KeyBindMGMT* m = manager()) {
    SetBindMode = 1;
    m->EditingWhatBinding = BindNum;
  }
}

void KeyBinder::onPointerEnter() {
  static const std::vector<double> pitches = {0.9, 1.0};
  rt().audio().play(uiHoverSound(), 1, false, 1, rt().cosmeticRng().choose(pitches));
}

void KeyBinder::onDraw() {
  const KeyBindMGMT* m = manager();
  if (!m) return;
  drawSelf();
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(7));
  g.setColour(kWhite);
  g.setAlpha(1);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  const int action = static_cast<int>(BindNum);
  // Long names (and long languages) shrink to stay off the key cap.
  const double labelRoom = 2 * (settings_art::kBindCapLeft - 882) - 10;
  const double nameRoom = settings_art::kBindCapWidth - 12;
  // Text that is too wide shrinks evenly on both axes: 300 px in a room of 240 is drawn at scale
  // 0.8.
  auto fitted = [&g, this](double tx, const std::string& s, double room) {
    const double w = g.textWidth(s);
    if (w <= room)
      g.textExt(tx, y, s, 28, 280);
    else
      g.textExtTransformed(tx, y, s, 28, -1, room / w, room / w, 0);
  };
  fitted(882, Text(bindLabelKey(action)), labelRoom);
  std::string name;
  if (capturing(*this) && m->LastControl == -1)
    name = Text("keybind_set");
  else if (const double* f = bindingField(action))
    name = KeyToString(*f);
  fitted(1043, name, nameRoom);
}

void KeyBinder::reflect(FieldVisitor& v) { v.field("BindNum", BindNum); }

// ---- the page manager: the capture itself ----

void KeyBindMGMT::onCreate() {
  sprite = kNoSprite;
  SetBindMode = 0;
  EditingWhatBinding = 0;
  LastControl = -1;
  IgnoreRelease = false;
}

void KeyBindMGMT::onStep() {
  if (BindDelay != 0) return;
  // A release away from the rows cancels a capture; one over a row leaves it running.
  if (B_PressRelease == 1 && !(CursTar != kNone && rt().find<KeyBinder>(CursTar))) {
    SetBindMode = 0;
    EditingWhatBinding = 0;
  }
  if (SetBindMode != 1) return;

  const Input& in = rt().input();
  int mouse = 0;
  // The lowest-numbered button wins if several go down in one step, and a key pressed in that step
  // wins over them all.
  for (int b = kMouseLeft; b <= kMouseSide2 && mouse == 0; ++b)
    if (in.mousePressed(b)) mouse = b;
  const bool key = in.anyKeyPressed();
  if (!key && mouse == 0) return;

  const int action = static_cast<int>(EditingWhatBinding);
  double* field = bindingField(action);
  if (key) {
    LastControl = in.lastKey();
    if (field) *field = LastControl;
  } else {
    LastControl = mouse;
    // For an action without mouse support, such as pause, a click still ends the capture but the
    // old binding stays.
    if (field && bindAcceptsMouse(action)) *field = mouse;
    IgnoreRelease = true;
  }
  LastControl = -1;
  SetBindMode = 0;
  // Rows and manager take nothing until kEndDelay clears this, so the input just captured cannot
  // start or feed another capture at once.
  BindDelay = 1;
  SaveData("Bindings");
  SaveData("Bindings2");
  armIfIdle(kEndDelay, 2);
}

void KeyBindMGMT::onEndStep() {
  // The click that ended a capture is over once every mouse button is up.
  if (!IgnoreRelease) return;
  const Input& in = rt().input();
  for (int b = kMouseLeft; b <= kMouseSide2; ++b)
    if (in.mouseDown(b)) return;
  // Cleared here and not in onStep, so the rows' onStep still finds it set when the release itself
  // comes in.
  IgnoreRelease = false;
}

void KeyBindMGMT::onTimer(int n) {
  if (n == kEndDelay) BindDelay = 0;
}

void KeyBindMGMT::reflect(FieldVisitor& v) {
  v.field("EditingWhatBinding", EditingWhatBinding);
  v.field("LastControl", LastControl);
  v.field("IgnoreRelease", IgnoreRelease);
}

}  // namespace glorp
