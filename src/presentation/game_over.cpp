/*
 * Plays the lost run's closing sequence and then shows its results. GameOverMGMT creates a Sun,
 * which runs on its own timers and calls sunExploded when it bursts, and a GameOverCam, which
 * moves the view up to where the results appear. Both the kClosing timer and a skip end in
 * closing, which awards stars, records the score and creates GameOverText and the score box.
 * GameOverText later raises RestartReady and makes the two end buttons. The shake layer outlives
 * these objects, so closing and onDestroy both clear it.
 */
#include "presentation/game_over.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "core/challenge_progress.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/number_format.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/end_buttons.h"
#include "presentation/game_win.h"
#include "presentation/pause_menu.h"
#include "presentation/run_sounds.h"
#include "presentation/star_counter.h"

namespace glorp {

GLORP_REGISTER(GameOverMGMT)
GLORP_REGISTER(GameOverCam)
GLORP_REGISTER(Sun)
GLORP_REGISTER(GameOverText)
GLORP_REGISTER(HSINdic)
GLORP_REGISTER(StarAnim)

namespace {

constexpr int kYellow = rgb(255, 255, 0);
constexpr const char* kShakeLayer = "ScreenShake";

void stopRunThemes(Audio& a) {
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone)
      if (a.isPlaying(run_snd::zoneTheme(set, zone))) a.stop(run_snd::zoneTheme(set, zone));
  for (SoundId s : {run_snd::tutorialTheme(), run_snd::endlessTheme()})
    if (a.isPlaying(s)) a.stop(s);
}

// The camera holds the view's middle while the view is placed by its top: the camera's start at
// 540 gives a top of 0, and negative y lies above the field.
void placeView(double centreY) { rt().view().y = centreY - 540; }

double& trialBest(GAME& g, double level) { return trialRecord(g, level).best; }

// Grows the table on demand, so even a read adds the missing entries as 0: size 2 with i = 4
// becomes size 5. A negative index falls to 0 and a fraction is cut off. The reference holds until
// the same table grows again.
double& slot(std::vector<double>& v, double i) {
  const auto n = static_cast<std::size_t>(std::max(0.0, i));
  if (v.size() <= n) v.resize(n + 1, 0);
  return v[n];
}

// The stored best the box compares this run with.
double storedBest(const LvlMGMT& l) {
  GAME* g = game();
  if (!g) return 0;
  // Mode 10 has to be tested first, as it would also pass the >= 0 test. RecordBestScore picks its
  // table in the same order; the two must agree, or the box would show a different record from the
  // one compared.
  if (l.ChallengeMode == 10) return trialBest(*g, l.StoreGlorpTrialsId);
  if (l.ChallengeMode >= 0) return slot(g->ChallengeHS, l.ChallengeMode);
  return slot(g->SV_HS, l.SVID);
}

}  // namespace

// The round is the one being played when the run was lost: 20 earns nothing, 21 to 40 one star, 41
// to 60 two, 61 to 80 three, and 81 onwards nothing again.
int starsForLostRound(double gameType, double round) {
  if (gameType != 0 || round < 21 || round > 80) return 0;
  return round <= 40 ? 1 : round <= 60 ? 2 : 3;
}

bool RecordBestScore(const LvlMGMT& l) {
  GAME* g = game();
  if (!g) return false;
  if (l.ChallengeMode == 10) {
    double& best = trialBest(*g, l.StoreGlorpTrialsId);
    // A tie is no new best: 500 against a stored 500 returns false. best refers into the GAME
    // record, so the new value is already there when SaveData runs.
    if (!(l.AllPoints > best)) return false;
    best = l.AllPoints;
    SaveData("GlorpTrials");
    return true;
  }
  if (l.ChallengeMode >= 0) {
    double& best = slot(g->ChallengeHS, l.ChallengeMode);
    if (!(l.AllPoints > best)) return false;
    best = l.AllPoints;
    SaveData("Progression");
    return true;
  }
  double& best = slot(g->SV_HS, l.SVID);
  if (!(l.AllPoints > best)) return false;
  // A custom seed can be replayed at will: it shows the new best and keeps nothing.
  if (l.GameType == 0) {
    best = l.AllPoints;
    SaveData("Highscore");
  }
  return true;
}

HSINdic* CreateHSIndic(double y, std::string_view layer, double depth, bool newBest, bool challenge) {
  // With a layer given, depth goes unused. onCreate has already set the old-best picture, so the
  // flags and the matching picture are put in after it.
  HSINdic* box = layer.empty() ? rt().createAtDepth<HSINdic>(960, y, depth) : rt().create<HSINdic>(960, y, layer);
  box->NewHS = newBest ? 1 : 0;
  box->ChallengeHS = challenge ? 1 : 0;
  const end_art::Sprites_& s = end_art::sprites();
  box->sprite = challenge ? (newBest ? s.newHSCh : s.oldHSCh) : (newBest ? s.newHS : s.oldHS);
  return box;
}

// ---- the sequence controller ----

void GameOverMGMT::onCreate() {
  sprite = kNoSprite;
  rt().gfx().setShake(kShakeLayer, 0, 0);
  setTimer(kCalm, kGOCalmFrom);
  // The sun's timers are started here and not in its own onCreate. Its 280 frames of burning and
  // the 45 that follow put the explosion 325 frames in.
  Sun* sun = rt().createAtDepth<Sun>(960, -960, 201);
  sun->setTimer(Sun::kBurn, 280);
  sun->setTimer(Sun::kTrembleStart, 45);
  Audio& a = rt().audio();
  a.play(end_art::sunRumble(), 1, false);
  stopRunThemes(a);
  if (!a.isPlaying(end_art::gameOverTheme())) a.play(end_art::gameOverTheme(), 2, false);
  destroyAll<PauseBtn>();
  rt().createAtDepth<GameOverCam>(960, 540, depth() - 1);
}

void GameOverMGMT::applyShake() { rt().gfx().setShake(kShakeLayer, GOShakeMag, GOShakeSpd); }

void GameOverMGMT::onStep() {
  const int f = static_cast<int>(SeqFrame);
  SeqFrame += 1;
  // A skip removes the camera, so this test can't pass a second time; after a normal closing the
  // title blocks it.
  if (B_PressRelease == 1 && !rt().exists<GameOverText>() && rt().exists<GameOverCam>()) {
    skip();
    return;
  }
  if (CancelledGOSeq != 0 || ClosingDone != 0) return;
  // Packs both values into one number to notice a change: 0.25 of speed shifts it by 250, which no
  // change of strength here can cancel out. The shake is then set again only in frames where it
  // moved.
  const double before = GOShakeMag + GOShakeSpd * 1000;
  // At 0.25 a frame, the climb from 0 to 10 takes 40 frames; at 0.05 a frame, the way back takes
  // 200.
  if (f >= 1 && f <= kGOCalmFrom) {
    GOShakeSpd = std::min(10.0, GOShakeSpd + 0.25);
    GOShakeMag = std::min(10.0, GOShakeMag + 0.25);
  } else if (f > kGOCalmFrom && f <= kGOCalmUntil) {
    GOShakeSpd = std::max(0.0, GOShakeSpd - 0.05);
    GOShakeMag = std::max(0.0, GOShakeMag - 0.05);
  } else if (BlownAt >= 0 && f > BlownAt && timerRunning(kClosing)) {
    GOShakeSpd -= 0.25;
    GOShakeMag -= 0.25;
  }
  if (GOShakeMag + GOShakeSpd * 1000 != before) applyShake();
}

void GameOverMGMT::onTimer(int n) {
  if (CancelledGOSeq != 0) return;
  if (n == kCalm) {
    setTimer(kStill, kGOCalmUntil - kGOCalmFrom);
  } else if (n == kStill) {
    // Sets exact zeros, so nothing the gradual fade left over goes on shaking until the explosion.
    GOShakeSpd = GOShakeMag = 0;
    applyShake();
  } else if (n == kClosing) {
    closing();
  }
}

void GameOverMGMT::sunExploded() {
  if (CancelledGOSeq != 0) return;
  BlownAt = SeqFrame;
  GOShakeSpd = 15;
  GOShakeMag = 20;
  applyShake();
  // Counted from the actual blast, so a change to the sun's timers shifts the closing along with
  // it.
  setTimer(kClosing, kGOClosing - kGOSunBlows);
}

void GameOverMGMT::skip() {
  // Set first, so that pending timers and a late sunExploded return without doing anything.
  CancelledGOSeq = 1;
  rt().gfx().clearShake(kShakeLayer);
  Audio& a = rt().audio();
  for (SoundId s : {end_art::sunRumble(), end_art::sunExplode()})
    if (a.isPlaying(s)) a.stop(s);
  destroyAll<Sun>();
  ClearPartSystem(PartSys::Over);
  ClearPartSystem(PartSys::Under);
  if (GameOverCam* cam = rt().first<GameOverCam>()) {
    // The results are placed for the camera's final position, so the view jumps there at once
    // instead of easing.
    cam->y = kGOEndViewY;
    placeView(cam->y);
    cam->destroy();
  }
  closing();
}

void GameOverMGMT::closing() {
  // Keeps the stars and the record from being given twice should closing be called again.
  if (ClosingDone != 0) return;
  ClosingDone = 1;
  GOShakeSpd = GOShakeMag = 0;
  rt().gfx().clearShake(kShakeLayer);
  LvlMGMT* l = lvl();
  if (!l) return;
  // The layout follows what AwardStars returns, not the round alone: with stars, the title moves
  // from -1160 to -1210 and the box from -1000 to -1050, 50 pixels up each.
  const int stars =
      AwardStars(starsForLostRound(l->GameType, CurrentRnd), 960, -939, "Prompts", 0, 0) ? 1 : 0;
  rt().create<GameOverText>(960, stars > 0 ? -1210 : -1160, "Prompts");
  // Recorded before the box is made, because the result picks the box's picture and wording.
  const bool best = RecordBestScore(*l);
  CreateHSIndic(stars > 0 ? -1050 : -1000, "Prompts", 0, best, l->ChallengeMode != -1);
}

// ReplaceRunController can destroy this object in mid-sequence, and the shake would otherwise stay
// on.
void GameOverMGMT::onDestroy() { rt().gfx().clearShake(kShakeLayer); }

void GameOverMGMT::onDrawGui() {
  // The same two conditions as the skip in onStep, so the hint shows just while a release would
  // skip.
  if (rt().exists<GameOverText>() || !rt().exists<GameOverCam>()) return;
  Gfx& g = rt().gfx();
  GAME* game_ = game();
  g.setAlpha(1);
  g.setFont(LocalEqualFont(6));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(g.guiWidth() / 2, 914, 0, kYellow,
              Text("gameend_skip", KeyToString(game_ ? game_->GBind_PressButton : 1)));
}

void GameOverMGMT::reflect(FieldVisitor& v) {
  v.field("GOShakeMag", GOShakeMag);
  v.field("GOShakeSpd", GOShakeSpd);
  v.field("CancelledGOSeq", CancelledGOSeq);
  v.field("SeqFrame", SeqFrame);
  v.field("BlownAt", BlownAt);
  v.field("ClosingDone", ClosingDone);
}

// ---- camera ----

void GameOverCam::onCreate() { sprite = kNoSprite; }

void GameOverCam::onStep() {
  // Covers 1/38 of the remaining way a frame, quick at first and slow near the end: 380 pixels
  // off, it moves 10.
  y += (kGOEndViewY - y) / 38;
  placeView(y);
}

void GameOverCam::reflect(FieldVisitor& v) {
  v.field("CamWidth", CamWidth);
  v.field("CamHeight", CamHeight);
}

// ---- the sun ----

void Sun::onCreate() {
  sprite = end_art::sprites().sun;
  imageSpeed = 2;
  xscale = yscale = 1;
}

void Sun::onStep() {
  imageSpeed += SunSpdAcc;
  // Smoke begins with 130 of the 280 frames left, 150 frames in, and ends with kBurn, 45 frames
  // before the explosion.
  if (timerRunning(kBurn) && timer(kBurn) <= 130) {
    const int n = PartAmt(6);
    Part_SunSmoke(x - 64, y, n);
    Part_SunSmoke(x + 64, y, n);
    Part_SunSmoke(x, y - 64, n);
  }
}

void Sun::onTimer(int n) {
  switch (n) {
    case kBurn:
      setTimer(kExplode, 45);
      break;
    case kExplode: {
      Part_SunExplode(*this, PartAmt(70));
      rt().audio().play(end_art::sunExplode(), 1, false);
      if (GameOverMGMT* m = rt().first<GameOverMGMT>()) m->sunExploded();
      destroy();
      break;
    }
    case kTrembleStart:
      setTimer(kTremble, clampToInt(roundHalfEven(ShakeSpd), 0, INT_MAX));
      break;
    case kTremble: {
      // Odd and even steps swing the sun diagonally one way and back, ever wider and
      // faster, while it shrinks.
      const bool odd = OddStep != 0;
      const double shrink = odd ? 0.01 : 0.005;
      // Each swing is a pixel longer than the last, so the sun doesn't return to its spot: from a
      // magnitude of 4, an even step moves it by +5 and the odd one after it by -6 on both axes.
      ShakeMagnitude += 1;
      // The cut is taken twice, inside the clamp and after it: a scale of 1 becomes 0.99 on an
      // even step and 0.97 on the odd one that follows. The second cut can take xscale just below
      // 0, hence the fresh clamp for yscale.
      xscale = std::clamp(xscale - shrink, 0.0, 1.0) - shrink;
      yscale = std::clamp(xscale, 0.0, 1.0);
      ShakeSpd = std::clamp(ShakeSpd - ShakeSpdIncrmt, 3.0, 10.0);
      const double d = odd ? -ShakeMagnitude : ShakeMagnitude;
      x += d;
      y += d;
      OddStep = odd ? 0 : 1;
      // ShakeSpd is the wait in frames until the next swing, never under 3 after the clamp. The
      // timer keeps setting itself again until the explosion destroys the sun.
      setTimer(kTremble, clampToInt(roundHalfEven(ShakeSpd), 1, INT_MAX));
      break;
    }
    default:
      break;
  }
}

void Sun::reflect(FieldVisitor& v) {
  v.field("SunSpdAcc", SunSpdAcc);
  v.field("ShakeSpd", ShakeSpd);
  v.field("ShakeSpdIncrmt", ShakeSpdIncrmt);
  v.field("ShakeMagnitude", ShakeMagnitude);
  v.field("OddStep", OddStep);
}

// ---- title and statistics ----

void GameOverText::onCreate() {
  sprite = end_art::sprites().gameOverTitle;
  // This timer has no handler: onDraw holds the statistics back for as long as it runs.
  setTimer(kStats, 30);
  setTimer(kButtons, 60);
}

void GameOverText::onStep() {
  GoTextXscale = std::min(2.0, GoTextXscale + 0.05);
  GoTextYscale = GoTextXscale;
}

void GameOverText::onTimer(int n) {
  if (n != kButtons) return;
  // The buttons still wait out their own settle time before they act on a release.
  RestartReady = 1;
  rt().createAtDepth<GONewGameBtn>(x + 140, -500, depth());
  rt().createAtDepth<GOQ2MBtn>(x - 160, -500, depth());
}

void GameOverText::onDraw() {
  Gfx& g = rt().gfx();
  // The banner is painted at the full size; the scale field runs to 2 at full size.
  const double s = GoTextXscale / 2;
  g.spriteExt(sprite, 0, x, y, s, s, 0, kWhite, 1);
  g.setAlpha(1);
  g.setFont(LocalEqualFont(0));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  if (s > 0.05) {
    const std::string title = Text("gameover_title");
    // A title 400 wide is scaled by 620 / 400 = 1.55; one 200 wide would get 3.1 and is held at 2.
    // The minimum width of 1 keeps an empty title from dividing by zero.
    const double w = std::max(1.0, g.textWidth(title)), fit = std::min(2.0, 620 / w) * s;
    g.setColour(0);
    // Eight black copies around the centre, which is skipped, make the outline under the white
    // title.
    for (int dx = -3; dx <= 3; dx += 3)
      for (int dy = -3; dy <= 3; dy += 3)
        if (dx || dy) g.textTransformed(x + dx * s, y - 8 * s + dy * s, title, fit, fit, 0);
    g.setColour(kWhite);
    g.textTransformed(x, y - 8 * s, title, fit, fit, 0);
  }
  if (timerRunning(kStats)) return;
  LvlMGMT* l = lvl();
  if (!l) return;
  g.setFont(LocalEqualFont(3));
  g.setColour(kWhite);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  auto fmt = [](double v) { return FormatNumber(v, 3, 1e9); };
  // CurrentRnd is the round that was lost, so the rounds survived are one fewer. The values fill
  // the text by position, so their order must match the localised wording.
  const std::string stats = Text("showstats_lose", "\n", fmt(CurrentRnd - 1), fmt(l->AllPoints), fmt(l->RestockCount),
                                 fmt(l->ItemActvn), fmt(l->CoinsEarned), fmt(l->ShotsTaken), fmt(l->BoardClears));
  OutlineText_Ext(x, -910, 0, kWhite, stats, g.textHeight("A"), 1000);
}

void GameOverText::reflect(FieldVisitor& v) {
  v.field("GoTextXscale", GoTextXscale);
  v.field("GoTextYscale", GoTextYscale);
}

// ---- best-score box ----

void HSINdic::onCreate() {
  x = 960;
  sprite = end_art::sprites().oldHS;
}

void HSINdic::onStep() { x = 960; }

void HSINdic::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, 0, x, y, 1, 1, 0, kWhite, 1);
  LvlMGMT* l = lvl();
  if (!l) return;
  const std::string score = FormatNumber(l->AllPoints, 3, 1e9);
  std::string s;
  if (ChallengeHS == 0)
    s = NewHS != 0 ? Text("highscore", "\n", score) : Text("nohighscore", "\n", score, FormatNumber(storedBest(*l), 3, 1e9));
  else
    s = NewHS != 0 ? Text("highscore_challenge", "\n", score)
                   : Text("nohighscore_challenge", "\n", score, FormatNumber(storedBest(*l), 3, 1e9));
  const double room = std::max(10.0, rt().bbox(*this).width() - 50);
  g.setFont(LocalEqualFont(5));
  if (g.textWidth(score) >= room) g.setFont(LocalEqualFont(3));
  const GameWinDraw* win = rt().first<GameWinDraw>();
  // Beside a win screen the text follows that screen's fade; without one it is opaque.
  g.setAlpha(win ? win->GameWinFade : 1);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  OutlineText(x - 10, y - 4, 0, kWhite, s, room);
  g.setAlpha(1);
}

void HSINdic::reflect(FieldVisitor& v) {
  v.field("NewHS", NewHS);
  v.field("ChallengeHS", ChallengeHS);
}

// ---- flying star ----

void StarAnim::onCreate() {
  sprite = end_art::sprites().star;
  xscale = yscale = 4;
}

void StarAnim::onStep() {
  const double dx = TarX - x, dy = TarY - y;
  // Moving a fifth of the remaining way never quite arrives, so 7 pixels off counts as there: from
  // 100 pixels, 12 moves leave about 6.9 and the next step ends the flight.
  if (std::hypot(dx, dy) <= 7) {
    destroy();
    return;
  }
  x += dx / 5;
  y += dy / 5;
  Part_SparkleTrail(*this, PartAmt(7));
  xscale = yscale = std::max(0.5, xscale - 0.1);
}

void StarAnim::onDestroy() {
  // Arrival is paid out on destruction, so a star removed by other means still counts unless
  // ForceDestroy was set first.
  if (ForceDestroy != 0) return;
  rt().audio().play(end_art::starCoin(), 1, false);
  Part_ColFireworks(*this, PartAmt(30), kYellow);
  // With the counter gone, or the id naming something else, the cast gives null and just the sound
  // and sparks remain.
  if (auto* counter = dynamic_cast<StarCounterInGame*>(rt().find(Counter))) counter->StarDisplayAmount += 1;
}

void StarAnim::reflect(FieldVisitor& v) {
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("ForceDestroy", ForceDestroy);
}

}  // namespace glorp
