/*
 * Ends one run and sets up what follows it. RestartRun does its work on creation and the
 * end-screen buttons do theirs in act: silence the themes, reset the run's globals, then let
 * ReplaceRunController swap in a fresh LvlMGMT, with the run's kind carried across in a RunMode
 * copy. Endless play is the exception: it keeps the controller and globals and lets the same run
 * go on. Whatever is needed from the old controller or from Prestige has to be read before the
 * reset and the swap. RestartReady gates the end-screen buttons.
 */
#include "presentation/end_buttons.h"

#include <algorithm>
#include <cmath>

#include "board/coins.h"
#include "core/game.h"
#include "modes/seed.h"
#include "core/input_flags.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "core/seams.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "modes/run_modifiers.h"
#include "modes/supervisors.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/art/kit.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "presentation/backdrops.h"
#include "presentation/end_art.h"
#include "presentation/game_over.h"
#include "presentation/game_win.h"
#include "presentation/host.h"
#include "presentation/pause_menu.h"
#include "presentation/run_sounds.h"
#include "shell/settings.h"
#include "shell/title_art.h"

namespace glorp {

GLORP_REGISTER(RestartRun)
GLORP_REGISTER(QuickRestart)
GLORP_REGISTER_ABSTRACT(EndScreenBtn)
GLORP_REGISTER(GONewGameBtn)
GLORP_REGISTER(GOQ2MBtn)
GLORP_REGISTER(EndlessModeBtn)
GLORP_REGISTER(PrestigeModeBtn)
GLORP_REGISTER(EndGameBtn)

namespace {

constexpr int kGalaxy = 6;  // the backdrop of endless play
constexpr double kLabelPadY = 4;  // image pixels kept clear above and below a label

void playPress(double pitch = 1) { rt().audio().play(uiPressSound(), 1, false, 0.8, pitch); }

// With the file gone, a finished or abandoned run can't be picked up again by a Continue. Having
// no autosave is a normal case and is passed over.
void dropAutoSave() {
  if (FileExists(kAutoSaveKey)) FileDelete(kAutoSaveKey);
}

void stopEndThemes() {
  Audio& a = rt().audio();
  for (SoundId s : {end_art::gameOverTheme(), end_art::gameWinTheme()})
    if (a.isPlaying(s)) a.stop(s);
}

// A custom seed starts over from itself; any other run draws a fresh seed.
void reseed(double gameType) {
  // When SeedRunFrom returns false the code falls through to a fresh seed, so the run is seeded
  // either way.
  if (gameType == 1 && SeedRunFrom(OriginSeed)) return;
  SeedRunAfresh();
}

// Reads the table of the controller passed in, so callers run it before the swap. Index 1 is round
// 1; with one entry or none, Goal keeps its value.
void goalOfRoundOne(const LvlMGMT& l) {
  if (l.RoundGoal.size() > 1) Goal = l.RoundGoal[1];
}

// The pause menu, its backdrop and its music, and every theme it held.
void takeDownPauseMenu() {
  rt().activateAll();
  for (const ClassInfo* c : {&PauseDonut::classInfo(), &PausePeg::classInfo(), &PauseBoundary::classInfo(),
                             &PauseTile::classInfo(), &PMDraw::classInfo(), &PMSettingsBtn::classInfo(),
                             &SaveAndQuitBtn::classInfo(), &BTGBtn::classInfo(), &PMErr::classInfo()})
    destroyAll(*c);
  Audio& a = rt().audio();
  a.stop(pauseMusic());
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone) {
      const SoundId s = run_snd::zoneTheme(set, zone);
      // A paused theme is resumed before the playing test, so paused and sounding themes both end
      // in the same stop.
      if (a.isPaused(s)) a.resume(s);
      if (a.isPlaying(s)) a.stop(s);
    }
  for (SoundId s : {run_snd::tutorialTheme(), run_snd::endlessTheme()}) {
    if (a.isPaused(s)) a.resume(s);
    if (a.isPlaying(s)) a.stop(s);
  }
}

}  // namespace

// A copy by value, so it outlasts the controller it was read from. This list and the one in
// applyTo must name the same fields: one left out here reaches the next run as the struct's
// default, such as -1 for ChallengeTN.
RunMode RunMode::of(const LvlMGMT& l) {
  RunMode m;
  m.GameType = l.GameType;
  m.ChallengeMode = l.ChallengeMode;
  m.ChallengeName = l.ChallengeName;
  m.SVID = l.SVID;
  m.ChallengeTN = l.ChallengeTN;
  m.StoreGlorpTrialsId = l.StoreGlorpTrialsId;
  m.StoreGlorpTrialDesc = l.StoreGlorpTrialDesc;
  m.RewardSVName = l.RewardSVName;
  m.RewardSVPrevSpr = l.RewardSVPrevSpr;
  m.RewardSVThemeCol = l.RewardSVThemeCol;
  m.ChDesc = l.ChDesc;
  m.SvRewardDesc = l.SvRewardDesc;
  return m;
}

void RunMode::applyTo(LvlMGMT& l) const {
  l.GameType = GameType;
  l.ChallengeMode = ChallengeMode;
  l.ChallengeName = ChallengeName;
  l.SVID = SVID;
  l.ChallengeTN = ChallengeTN;
  l.StoreGlorpTrialsId = StoreGlorpTrialsId;
  l.StoreGlorpTrialDesc = StoreGlorpTrialDesc;
  l.RewardSVName = RewardSVName;
  l.RewardSVPrevSpr = RewardSVPrevSpr;
  l.RewardSVThemeCol = RewardSVThemeCol;
  l.ChDesc = ChDesc;
  l.SvRewardDesc = SvRewardDesc;
}

void ResetRunGlobals() {
  TargetGlorp = kNone;
  GameMode = 0;
  EditLives(false, false, true, 5);
  EditMaxLives(false, false, true, DefLives);
  Money = 3;
  CurrentRnd = 1;
  PauseGame = 0;
  Prestige = 0;
}

LvlMGMT* ReplaceRunController(const RunMode* mode) {
  // Callers must have finished with the old controller by now; what they want to keep is already
  // in mode.
  if (LvlMGMT* old = lvl()) old->destroy();
  for (const ClassInfo* c : {&BonusCoin::classInfo(), &GameOverText::classInfo(), &GameOverMGMT::classInfo(),
                             &GameOverCam::classInfo()})
    destroyAll(*c);
  auto* fresh = rt().create<LvlMGMT>(96, 96, "GAME");
  // The run starts from this timer, after the steps below have put the mode on the controller.
  fresh->setTimer(LvlMGMT::kRunStart, 1);
  if (mode) {
    // InitChallengeManager is handed the controller itself, so the mode has to be on it first. An
    // SVID of 0 or above 11 gets no supervisor manager.
    mode->applyTo(*fresh);
    // These go with the room restart; the fresh controller's room start makes its own.
    if (mode->SVID >= 1 && mode->SVID <= 11) fresh->SVManager = CreateSupervisorManager(mode->SVID);
    InitChallengeManager(mode->ChallengeMode, *fresh);
  }
  fresh->GameFader = 0;
  return fresh;
}

// ---- restart ----

void RestartRun::onCreate() {
  sprite = kNoSprite;
  LvlMGMT* l = lvl();
  if (!l) return;
  dropAutoSave();
  stopEndThemes();
  rt().restartRoom();
  reseed(l->GameType);
  // Taken before ReplaceRunController destroys the controller l points to; l isn't touched after
  // that call.
  const RunMode mode = RunMode::of(*l);
  ResetRunGlobals();
  if (CursorRecord* c = rt().first<CursorRecord>()) c->visible = true;
  goalOfRoundOne(*l);
  destroyAll<GOQ2MBtn>();
  ReplaceRunController(&mode);
  takeDownPauseMenu();
  destroyAll<RestartGameBtn>();
}

void QuickRestart::onStep() {
  // A hold under way is dropped once the pause button is gone, as it is when the game-over
  // sequence begins.
  if (!rt().exists<PauseBtn>()) {
    destroy();
    return;
  }
  // Creation already counted frame 1, so the first step makes 2 and the nineteenth makes 20, which
  // restarts. Nothing here looks at the key: the count runs for as long as this object exists.
  QRTime += 1;
  if (QRTime >= kQuickRestartFrames) {
    rt().create<RestartRun>(0, 0, "GAME");
    playPress();
    destroy();
  }
}

void QuickRestart::reflect(FieldVisitor& v) { v.field("QRTime", QRTime); }

// ---- end-screen buttons ----

void EndScreenBtn::onCreate() {
  imageSpeed = 0;
  imageIndex = 0;
  alpha = 0;
  xscale = yscale = 1.25;
  setTimer(kSettle, kNewButtonSettleFrames);
}

void EndScreenBtn::onStep() {
  const bool hovered = CursTar == id();
  imageIndex = hovered ? 1 : 0;
  alpha = std::min(1.0, alpha + 0.05);
  // The actions that replace the controller also clear RestartReady, so another end button stepped
  // later in the same frame finds the gate shut.
  if (hovered && B_PressRelease == 1 && RestartReady == 1 && !timerRunning(kSettle)) act();
}

void EndScreenBtn::onDraw() {
  drawSelf();
  Gfx& g = rt().gfx();
  g.setFont(LocalEqualFont(5));
  g.setAlpha(alpha);
  g.setColour(imageIndex == 1 ? kWhite : idleColour());
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // Centred on the button's face, above the lip: our button art has no icon beside its
  // label. Shrunk to the face when a language's words run longer, or a label on two lines
  // taller, than it.
  const std::string label = Text(labelKey(), labelBreak());
  const SpriteDef& d = Sprites::def(sprite);
  const double m = end_art::kEndButtonMargin, h = d.height - 2 * m, faceH = h - art::buttonLip(h);
  const double room = (d.width - 2 * labelInset()) * xscale, tall = (faceH - 2 * kLabelPadY) * yscale;
  const double w = g.textWidth(label), th = g.textHeight(label);  // the widest line, all lines
  // Height is tested at the scale the width left, and its answer can only be smaller, so the width
  // still fits. With room 200 and tall 40, a label of 250 by 60 gets k = 0.8; 60 * 0.8 = 48 is too
  // tall, so k becomes 40 / 60 = 0.67 and the label is drawn about 167 by 40.
  double k = 1;
  if (w > room && w > 0) k = room / w;
  if (th * k > tall && th > 0) k = tall / th;
  // The margins cancel out and leave half a lip upwards from the picture's middle: a lip of 8
  // image pixels puts the label 4 * 1.25 = 5 pixels above y.
  const double faceMidY = y + (m + faceH / 2 - d.height / 2.0) * yscale;
  g.textTransformed(x, faceMidY, label, k, k, 0);
  g.setAlpha(1);
}

void GONewGameBtn::onCreate() {
  EndScreenBtn::onCreate();
  sprite = end_art::sprites().newGameBtn;
}

int GONewGameBtn::idleColour() const { return rgb(38, 77, 0); }

void GONewGameBtn::act() {
  dropAutoSave();
  playPress();
  stopEndThemes();
  rt().restartRoom();
  ResetRunGlobals();
  LvlMGMT* l = lvl();
  if (l) {
    goalOfRoundOne(*l);
    l->TotalNum = l->PotentialNum = l->AllPoints = 0;
    l->GameOver = 0;
    // A finished run's seed is not replayed unless the player chose it.
    reseed(l->GameType);
    // The counters cleared above are not part of RunMode, so they don't travel to the new
    // controller; the kind of run does.
    const RunMode mode = RunMode::of(*l);
    destroyAll<GOQ2MBtn>();
    ReplaceRunController(&mode);
    if (rt().room() == "Roo_Main") seams::PrepareRound();
  }
  RestartReady = 0;
  destroy();
}

void GOQ2MBtn::onCreate() {
  EndScreenBtn::onCreate();
  sprite = end_art::sprites().mainMenuBtn;
}

int GOQ2MBtn::idleColour() const { return rgb(153, 0, 0); }

void GOQ2MBtn::act() {
  // The immortal supervisor's win goes on only by its prestige restart; a Continue of the
  // won run would carry it into endless play, which that win never offers.
  if (const LvlMGMT* l = lvl(); l && l->GameWin == 1 && rt().exists<SV10Manager>()) dropAutoSave();
  playPress();
  stopEndThemes();
  PauseGame = 0;
  rt().activateAll();
  rt().gotoRoom("Roo_TitleMenu");
  Audio& a = rt().audio();
  // The title theme is looked up at run time and may not be found. One that is already sounding is
  // left to play on.
  if (SoundId theme = Audio::find(snd::kTitleTheme); theme != kNoSound && !a.isPlaying(theme))
    a.play(theme, 2, true);
  destroyAll<GONewGameBtn>();
  ResetRunGlobals();
  if (LvlMGMT* l = lvl()) {
    goalOfRoundOne(*l);
    l->TotalNum = l->PotentialNum = l->AllPoints = 0;
    l->GameOver = 0;
  }
  // No mode is passed, so the fresh controller keeps its own defaults and the next run inherits
  // nothing of this one's kind.
  ReplaceRunController(nullptr);
  RestartReady = 0;
  destroy();
}

// ---- continuations ----

void EndlessModeBtn::onCreate() {
  EndScreenBtn::onCreate();
  sprite = end_art::sprites().endlessBtn;
}

int EndlessModeBtn::idleColour() const { return rgb(0, 51, 153); }

// The won run goes on, so nothing is reset: money, round, score and controller stay, and the
// autosave is not dropped.
void EndlessModeBtn::act() {
  playPress();
  ZaruEmote("Angry", 3, false);
  stopEndThemes();
  Audio& a = rt().audio();
  if (!a.isPlaying(run_snd::endlessTheme())) a.play(run_snd::endlessTheme(), 2, true);
  if (CursorRecord* c = rt().first<CursorRecord>()) c->visible = true;
  destroyAll<GameWinGlorp>();
  seams::OpenEndlessDoor();
  PickBackground(kGalaxy, true);
  if (LvlMGMT* l = lvl()) {
    l->InRestockSeq = 0;
    l->AllowPause = 1;
    l->RGReady = 1;
  }
  // Round 81 was the end mark; now it is a round like any other.
  if (std::vector<double>* codes = timelineCodes(); codes && codes->size() > 81) (*codes)[81] = 0;
  destroyAll<GONewGameBtn>();
  destroyAll<GOQ2MBtn>();
  destroy();
}

void PrestigeModeBtn::onCreate() {
  EndScreenBtn::onCreate();
  sprite = end_art::sprites().prestigeBtn;
}

int PrestigeModeBtn::idleColour() const { return rgb(0, 51, 153); }

void PrestigeModeBtn::act() {
  dropAutoSave();
  playPress();
  stopEndThemes();
  // Takes effect after this handler: what follows still acts in the old room.
  rt().restartRoom();
  // ResetRunGlobals sets Prestige to 0, so the next level is worked out before it and written back
  // after it.
  const double level = Prestige + 1;
  ResetRunGlobals();
  Prestige = level;
  // The record moves only upwards: with 5 stored, a step from 2 to 3 saves nothing, while one from
  // 5 to 6 does.
  if (GAME* g = game(); g && Prestige > g->PrestigeLvl) {
    g->PrestigeLvl = Prestige;
    SaveData("Progression");
  }
  if (CursorRecord* c = rt().first<CursorRecord>()) c->visible = true;
  if (LvlMGMT* l = lvl()) {
    goalOfRoundOne(*l);
    l->TotalNum = l->PotentialNum = l->AllPoints = 0;
    l->GameOver = 0;
    // No reseed: the next run draws on from where the won one stopped.
    const RunMode mode = RunMode::of(*l);
    destroyAll<GOQ2MBtn>();
    ReplaceRunController(&mode);
    if (rt().room() == "Roo_Main") seams::PrepareRound();
  }
  RestartReady = 0;
  destroy();
}

// ---- end-run button ----

void EndGameBtn::onCreate() {
  sprite = end_art::sprites().endRunIdle;
  imageSpeed = 0;
  alpha = 0;
}

void EndGameBtn::onStep() {
  sprite = end_art::sprites().endRunIdle;
  imageIndex = 0;
  const bool hovered = CursTar == id();
  // Only a press begun on the button counts: one slid onto it from the board gives up nothing.
  if (B_PressDown != 1)
    pressedHere_ = false;
  else if (B_Press == 1)
    pressedHere_ = hovered && GameMode == 0;
  // The press is judged above this return, so one let go during a shot is still noted. Mid-shot,
  // or with the aim key down, the fade and the hold count stand still.
  if (GameMode != 0 || B_AimKeyDown == 1) return;
  alpha = timerRunning(kPressed) ? std::max(0.0, alpha - 0.1) : std::min(1.0, alpha + 0.1);
  if (alpha >= 1 && hovered) {
    sprite = end_art::sprites().endRunActive;
    if (B_PressDown == 1 && pressedHere_) {
      // A quarter a frame reaches 11 in 44 frames. The floor turns the count into a picture frame
      // from 0 to 11, so 5.75 shows frame 5.
      EndGameSafety = std::min(11.0, EndGameSafety + 0.25);
      imageIndex = std::floor(EndGameSafety);
    }
    if (EndGameSafety >= 11 && !timerRunning(kPressed)) {
      playPress(0.6);
      // While this timer runs the fade keeps alpha below 1, which closes the enclosing block, so
      // the same hold can't fire again in the next frame.
      setTimer(kPressed, 10);
      dropAutoSave();
      if (LvlMGMT* l = lvl()) {
        l->GameOver = 1;
        // The game-over screen is left to the controller's own timer and not made here.
        l->setTimer(LvlMGMT::kGameOver, 1);
      }
    }
  }
  // Letting go or sliding off loses the whole hold; the next try counts from 0.
  if (B_PressRelease == 1 || !hovered) {
    EndGameSafety = 0;
    imageIndex = 0;
  }
}

void EndGameBtn::onDraw() {
  // Mid-shot the button is drawn at a flat 0.25 whatever alpha holds. alpha itself is untouched
  // and takes over again after the shot.
  const double a = GameMode != 0 ? 0.25 : alpha;
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, imageIndex, x, y, 1, 1, 0, kWhite, a);
  g.setAlpha(a);
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(x, y - 4, 0, kWhite, Text("endgame_btn"), 190);
  g.setAlpha(1);
}

void EndGameBtn::reflect(FieldVisitor& v) { v.field("EndGameSafety", EndGameSafety); }

}  // namespace glorp
