/*
 * Builds the main page of the pause menu out of entities that share PMDraw, the run controller and
 * the cursor's press flags. PauseBtn opens the menu through OpenPauseMenu; the back, settings and
 * restart buttons act when their kPressed timer fires, while save and quit reads the press in its
 * own step and then chains two timers before it leaves for the title. DrawPauseMainPage paints the
 * panel and the seed or challenge, and PMErr is the bubble shown when quitting is refused.
 */
#include "presentation/pause_menu.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "board/board_util.h"
#include "board/restock.h"
#include "core/cursor.h"
#include "core/game.h"
#include "modes/seed.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/text_helpers.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "persistence/autosave.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/synth/song.h"
#include "platform/synth/sounds.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/end_buttons.h"
#include "presentation/pause_doors.h"
#include "shell/screen_adapter.h"
#include "shell/title_art.h"
#include "shop/capsule_prize.h"
#include "shop/item_drag.h"
#include "shop/offer_drag.h"
#include "shop/unique_items.h"

namespace glorp {

GLORP_REGISTER(BTGBtn)
GLORP_REGISTER(PMSettingsBtn)
GLORP_REGISTER(RestartGameBtn)
GLORP_REGISTER(SaveAndQuitBtn)
GLORP_REGISTER(PMErr)
GLORP_REGISTER(PauseBtn)

namespace {

void playPress() { rt().audio().play(uiPressSound(), 1, false, 0.8, 1); }

// With no cursor record nothing counts as hovered, so callers need no check of their own.
bool pointerOver(const Entity& e) {
  const CursorRecord* c = rt().first<CursorRecord>();
  return c && rt().containsPoint(e, c->x, c->y);
}

// A slow, hushed loop: bell arpeggios over soft pad chords, no drums.
synth::Song pauseSong() {
  synth::Song s;
  s.bpm = 84;
  s.bars = 4;
  // Each string is one bar of sixteen steps, so a track needs four of them to fill the four bars.
  // The bell plays only notes of the pad chord in the same bar, such as C, A and F over F+A+C;
  // change the two together.
  synth::Track pad{synth::Instrument::pad(),
                   {"F3+A3+C4 - - - - - - - - - - - - - - -", "D3+F3+A3 - - - - - - - - - - - - - - -",
                    "Bb2+D3+F3 - - - - - - - - - - - - - - -", "C3+E3+G3 - - - - - - - - - - - - - - -"}};
  pad.inst.gain = 0.18;
  synth::Track bell{synth::Instrument::bell(),
                    {"C5 . A4 . F4 . A4 . C5 . . . . . . .", "A4 . F4 . D4 . F4 . A4 . . . . . . .",
                     "F4 . D4 . Bb3 . D4 . F4 . . . . . . .", "G4 . E4 . C4 . E4 . G4 . . . E4 . . ."}};
  bell.inst.gain = 0.2;
  s.tracks = {pad, bell};
  s.peak = 0.6;
  return s;
}

}  // namespace

SoundId pauseMusic() {
  // The song is defined on the first call and its id kept, so the later stop on quitting addresses
  // the same sound that was started.
  static const SoundId id = synth::defineTheme("snd_PauseMusic", pauseSong());
  return id;
}

void BTGBtn::onTimer(int n) {
  if (n != kPressed) return;
  playPress();
  if (LvlMGMT* l = lvl()) ClosePauseMenu(*l);
}

void PMSettingsBtn::onTimer(int n) {
  if (n != kPressed) return;
  playPress();
  if (PMDraw* d = pmDraw()) {
    // Flags the options page as open and frees the selection, so that the main page's buttons can
    // be chosen again after a return.
    d->ShowOptions = 1;
    d->PMBtnSel = 0;
  }
  // The sibling buttons go before the settings buttons are made, so the two pages never stand
  // together; this button removes itself last.
  destroyAll<BTGBtn>();
  destroyAll<RestartGameBtn>();
  destroyAll<SaveAndQuitBtn>();
  Settings_CreateGeneralButtons();
  destroy();
}

// ---- main page ----

namespace {

// The challenge box reaches over the HUD's round box, which draws above the world pass: it
// is drawn in the screen-space pass, where the world's (1415, 305) stands in view.
void drawChallengeBox(Gfx& g, const LvlMGMT& l) {
  const View& v = rt().view();
  // Here y holds the view's offset alone and each draw adds its world height. With the view at
  // (100, 20) the box lands at (1315, 285).
  const double x = 1415 - v.x, y = -v.y;
  g.spriteExt(end_art::sprites().challengeBox, 0, x, y + 305, 1, 1, 0, kWhite, 1);
  OutlineText(x, y + 248, 0, rgb(255, 0, 0), Text("pausemenu_challenge"));
  g.setColour(kWhite);
  // The challenge name is a variant value; anything but a string is drawn as empty text instead of
  // being converted.
  const std::string name = l.ChallengeName.is_string() ? l.ChallengeName.get<std::string>() : std::string();
  g.textExt(x, y + 330, name, -1, 380);
}

}  // namespace

void DrawPauseMainPage() {
  Gfx& g = rt().gfx();
  const end_art::Sprites_& art = end_art::sprites();
  const bool gui = g.inGuiPass();
  // Called once for each pass, so every piece picks its own: the panel and the seed box belong to
  // the world pass, the challenge box to the screen-space one. Outside Roo_Main, or with no
  // controller, the panel is all that is drawn.
  if (!gui) g.spriteExt(art.mainPanel, 0, 960, 448, 1, 1, 0, kWhite, 1);
  const LvlMGMT* l = lvl();
  if (!l || rt().room() != "Roo_Main") return;
  g.setFont(LocalEqualFont(3));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  const std::string& seed = OriginSeed;
  // A challenge replaces the seed box altogether, hence the return in both passes. GameType 1
  // shows the seed even if a ChallengeMode is set.
  if (l->GameType == 0 && l->ChallengeMode != -1) {
    if (gui) drawChallengeBox(g, *l);
    return;
  }
  if (gui) return;
  const bool custom = l->GameType == 1;
  g.spriteExt(art.seedBox, 0, 1354, 275, 1, 1, 0, kWhite, 1);
  g.setColour(custom ? rgb(0, 255, 255) : kWhite);
  g.text(1354, 237, Text(custom ? "pausemenu_seedcustom" : "pausemenu_seed"));
  g.setColour(custom ? rgb(255, 0, 255) : rgb(255, 255, 0));
  g.text(1354, 290, seed);
}

// ---- restart ----

void RestartGameBtn::onTimer(int n) {
  if (n != kPressed) return;
  playPress();
  rt().create<RestartRun>(0, 0, "GAME");
  destroy();
}

// ---- save and quit ----

void SaveAndQuitBtn::onStep() {
  imageIndex = pointerOver(*this) ? 1 : 0;
  // The fade's frame overrides the hover frame, so this test must come second.
  if (QuitFade != 0) imageIndex = 2;
  PMDraw* d = pmDraw();
  // PMBtnSel must still be 0. An accepted press sets it to 1 below, which keeps a second press
  // from starting the exit again.
  if (B_Press != 1 || !pointerOver(*this) || !d || d->PMBtnSel != 0) return;
  if (GameMode == 1) {
    // An older bubble is removed first, so repeated refused presses leave one bubble, at the
    // cursor or, without a cursor record, at the button.
    destroyAll<PMErr>();
    const CursorRecord* c = rt().first<CursorRecord>();
    rt().createAtDepth<PMErr>(c ? c->x : x, c ? c->y : y, depth() - 1)->OFMsg = 1;
    rt().audio().play(end_art::refusal(), 1, false);
    return;
  }
  rt().audio().play(uiPressSound(), 1, false, 0.8, 1.2);
  d->PMBtnSel = 1;
  d->SaveQuitTick = 1;
  destroyAll<BTGBtn>();
  destroyAll<RestartGameBtn>();
  destroyAll<PMSettingsBtn>();
  // Hidden but not destroyed: this entity's timers still have to carry the exit, 10 frames to the
  // fade and 20 more to the room change.
  visible = false;
  setTimer(kFadeOut, 10);
}

void SaveAndQuitBtn::onTimer(int n) {
  if (n == kFadeOut) {
    rt().audio().play(uiPressSound(), 1, false, 0.8, 1);
    QuitFade = 1;
    GameFade(0, 0.05);
    setTimer(kQuit, 20);
  } else if (n == kQuit) {
    LvlMGMT* l = lvl();
    if (l) l->PauseMenu = 0;
    // The game is released and its entities reactivated before the room change, so nothing of the
    // pause is carried into the title.
    PauseGame = 0;
    rt().activateAll();
    rt().gotoRoom("Roo_TitleMenu");
    Audio& a = rt().audio();
    a.stop(pauseMusic());
    // The title theme is started only if it is defined and not already sounding, so it neither
    // restarts nor doubles.
    if (SoundId theme = Audio::find(snd::kTitleTheme); theme != kNoSound && !a.isPlaying(theme))
      a.play(theme, 2, true);
    ResetRunGlobals();
    SeedRunAfresh();
    // The goal comes from the outgoing controller's list, so it has to be read before
    // ReplaceRunController below. The size test guards index 1.
    if (l && l->RoundGoal.size() > 1) Goal = l->RoundGoal[1];
    // The last autosave stays: the title offers to continue it.
    LvlMGMT* fresh = ReplaceRunController(nullptr);
    fresh->GameFader = 0;
  }
}

void SaveAndQuitBtn::onDraw() {
  // The parent's drawing does not get a chance to show the button while it waits, hidden, for its
  // timers.
  if (!visible) return;
  SettingsPageBtn::onDraw();
}

void SaveAndQuitBtn::reflect(FieldVisitor& v) { v.field("QuitFade", QuitFade); }

// ---- error popup ----

void PMErr::onCreate() {
  sprite = end_art::sprites().errBubble;
  // The bubble's life is a chain: 1 frame to kHold, 130 held, then 25 fading. The press guard runs
  // beside it for 10 frames, so the click that raised the bubble cannot also dismiss it.
  setTimer(kHold, 1);
  setTimer(kPressGuard, 10);
}

void PMErr::onStep() {
  // Steps of 0.1 bring the bubble to full size in ten steps, and the cap holds it there.
  OFEXScale = std::min(1.0, OFEXScale + 0.1);
  OFEYScale = std::min(1.0, OFEYScale + 0.1);
  // Over kFading's 25 frames, 0.04 a step adds up to 1, the whole of a full alpha. If the menu
  // closes first, the next line takes off a further 0.1 a step.
  if (timerRunning(kFading)) alpha = std::max(0.0, alpha - 0.04);
  if (!rt().exists<PMDraw>()) alpha = std::max(0.0, alpha - 0.1);
  // ForceKill lets one press count. It cuts the hold to a single frame; kHold has fired long
  // before the guard ends, so it cannot set the hold back to 130.
  if (!timerRunning(kPressGuard) && ForceKill == 0 && B_Press == 1) {
    ForceKill = 1;
    setTimer(kHoldEnd, 1);
  }
  if (alpha <= 0) destroy();
}

void PMErr::onTimer(int n) {
  if (n == kHold) setTimer(kHoldEnd, 130);
  if (n == kHoldEnd) setTimer(kFading, 25);
}

void PMErr::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, 0, x, y, OFEXScale, OFEYScale, 0, kWhite, alpha);
  // Text is left out until the bubble has reached a fifth of its size.
  if (OFEXScale < 0.2) return;
  g.setAlpha(alpha);
  g.setColour(0);
  g.setFont(LocalEqualFont(7));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // The text wraps 70 pixels short of the sprite's width, so a 400 pixel bubble would wrap at 330.
  // The width is unscaled, which keeps the line breaks fixed while the bubble grows.
  const double w = Sprites::def(sprite).width - 30 - 40;
  g.textExtTransformed(x, y - 12 * OFEYScale, Text("pausemenuerror1", "\n"), g.textHeight("A"), w, OFEXScale,
                       OFEYScale, 0);
  g.setAlpha(1);
}

void PMErr::reflect(FieldVisitor& v) {
  v.field("OFMsg", OFMsg);
  v.field("ForceKill", ForceKill);
  v.field("OFEXScale", OFEXScale);
  v.field("OFEYScale", OFEYScale);
}

// ---- pause button ----

namespace {

// The button's own order of tests: fade, room, busy board, finished run, cool-down, and
// a winning ball's restocks.
bool buttonMayPause(const LvlMGMT& l) {
  if (l.GameFader != 0) return false;
  if (rt().room() != "Roo_Main" && rt().room() != "Roo_Tutorial") return false;
  if (rt().exists<FakePegPar>() || rt().exists<AutoSaver>() || rt().exists<IOCDnd>() ||
      rt().exists<DndMGMT>() || rt().exists<CapIOCDnd>() || rt().exists<ParMovingObject>() ||
      existsNamed(named::FactoryDoor) || existsNamed(named::FactoryDoorInput))
    return false;
  if (l.GameOver != 0 || l.GameWin != 0) return false;
  // Only the cool-down answers with a voice. The tests above refuse silently, so it is heard only
  // when nothing before it stood in the way.
  if (PauseCoolDown != 0) {
    static const std::vector<double> kPitches = {0.8, 0.9, 0.9, 1, 1, 1.2};
    rt().audio().play(end_art::glorpTalk(), 1, false, 1, rt().cosmeticRng().choose(kPitches));
    return false;
  }
  // CalcWinRound clears AllowPause when a shot wins restocks and sets it when the shot wins none.
  return l.AllowPause != 0;
}

}  // namespace

void PauseBtn::onCreate() {
  sprite = end_art::sprites().pauseBtn;
  imageSpeed = 0;
  imageIndex = 0;
  if (WideAspectRatioManager_IsWideScreen()) x -= 40;
  WideAspectRatioManager_AddToRightAlignedObjects(*this);
  // If the key is down as the button is made, the hold is marked as old; onStep clears the mark
  // the first time it sees the key up.
  QRHeldOver = B_QuickRestartDown;
}

void PauseBtn::onStep() {
  LvlMGMT* l = lvl();
  PauseTicked = l ? l->PauseMenu : 0;
  imageIndex = PauseTicked != 0 ? 2 : CursTar == id() ? 1 : 0;
  if (B_PressRelease == 1 && CursTar == id() && PauseTicked == 0 && l) {
    // The click sounds for each release on the button, even when buttonMayPause then refuses.
    rt().audio().play(uiPressSound(), 1, false, 0.8, 1.2);
    if (buttonMayPause(*l)) OpenPauseMenu(*l);
  }
  if (B_QuickRestartDown != 1) QRHeldOver = 0;
  // QuickRestart lives only as long as the key is held. Letting go destroys it, so the next hold
  // counts from the start.
  if (B_QuickRestartDown == 1 && QRHeldOver == 0) {
    if (!rt().exists<QuickRestart>()) rt().createAtDepth<QuickRestart>(x, y, depth() - 1);
  } else {
    destroyAll<QuickRestart>();
  }
}

void PauseBtn::onDraw() {
  drawSelf();
  // The quick restart's hold shows as a ring filling round the button.
  if (const QuickRestart* q = rt().first<QuickRestart>(); q && q->QRTime > 0) {
    Gfx& g = rt().gfx();
    g.setColour(rgb(255, 232, 64));
    g.setAlpha(1);
    // Dots stand 12 degrees apart, starting at the top and running clockwise. Halfway through the
    // hold, turn is 180 and 15 dots show; a full hold shows 30.
    const double turn = q->QRTime / kQuickRestartFrames * 360;
    for (double a = 0; a < turn; a += 12) {
      const double r = 58, rad = (90 - a) * 3.14159265358979 / 180;
      g.circle(x + std::cos(rad) * r, y - std::sin(rad) * r, 6);
    }
  }
}

void PauseBtn::reflect(FieldVisitor& v) {
  v.field("PauseTicked", PauseTicked);
  v.field("QRHeldOver", QRHeldOver);
}

}  // namespace glorp
