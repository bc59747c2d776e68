/*
 * Runs the screen after a won run, in two forms. For a normal win GameWinMGMT tallies the win on
 * creation and then works by timers: fireworks at once, title, buttons, stars and best score after
 * 30 frames, balls after 90. For a won challenge OpenChallengeWinScreen builds title, buttons and
 * score itself and flags the manager, whose title step then does nothing. GameWinDraw lays the
 * overlay and prints the statistics with the alpha of VictoryTxt, while VictoryTxt grows only when
 * a GameWinDraw exists.
 */
#include "presentation/game_win.h"

#include <algorithm>
#include <vector>

#include "board/ball.h"
#include "core/challenge_progress.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/number_format.h"
#include "core/shared.h"
#include "core/text_helpers.h"
#include "fx/particles_fx.h"
#include "meta/achievements.h"
#include "meta/skins.h"
#include "modes/beat_challenge.h"
#include "modes/supervisors.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/end_buttons.h"
#include "presentation/game_over.h"
#include "presentation/hud.h"
#include "presentation/run_sounds.h"
#include "presentation/star_counter.h"

namespace glorp {

GLORP_REGISTER(GameWinMGMT)
GLORP_REGISTER(GameWinDraw)
GLORP_REGISTER(VictoryTxt)
GLORP_REGISTER(GameWinGlorp)

namespace {

constexpr int kWinWindow = 240;
// Same spacing as the 274 in titleAndRecords; two buttons take half of it to each side of 945 and
// stand at 808 and 1082.
constexpr double kChallengeBtnGap = 274;

bool doorOpen() { return existsNamed(named::FactoryDoor); }

// Grows the list on demand: an SVID of 11 on an empty list leaves twelve entries, the new ones 0.
// A negative SVID counts as 0. The reference points into SvWins and may dangle after the next
// growth, so use it at once.
double& winsOf(GAME& g, double svid) {
  const auto n = static_cast<std::size_t>(std::max(0.0, svid));
  if (g.SvWins.size() <= n) g.SvWins.resize(n + 1, 0);
  return g.SvWins[n];
}

// Takes over only from an endless or zone theme that is sounding. With none of them playing the
// win theme doesn't start, unlike PlayChallengeWinTheme, which needs no earlier music.
void startWinTheme() {
  Audio& a = rt().audio();
  if (a.isPlaying(end_art::gameWinTheme())) return;
  bool runMusic = a.isPlaying(run_snd::endlessTheme());
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone) runMusic = runMusic || a.isPlaying(run_snd::zoneTheme(set, zone));
  if (!runMusic) return;
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone)
      if (a.isPlaying(run_snd::zoneTheme(set, zone))) a.stop(run_snd::zoneTheme(set, zone));
  if (a.isPlaying(run_snd::endlessTheme())) a.stop(run_snd::endlessTheme());
  a.play(end_art::gameWinTheme(), 2, false);
}

}  // namespace

void GameWinMGMT::onCreate() {
  sprite = kNoSprite;
  GAME* g = game();
  LvlMGMT* l = lvl();
  if (g) {
    g->U_ChallengeMode = 1;
    g->U_CustomMode = 1;
  }
  SaveData("Progression");
  // A challenge's or trial's rewards came with its panel (GrantChallengeWinRewards).
  if (l && l->ChallengeMode == 10) SaveData("GlorpTrials");
  // Both firework chains re-arm only while this window runs, so it is what ends the show. The
  // chains start five frames apart.
  setTimer(kFireworkWindow, kWinWindow);
  setTimer(kFireworks, 1);
  setTimer(kMoreFireworks, 6);
  setTimer(kTitle, 30);
  EndGlorps = 10;
  setTimer(kBall, 90);
  if (g && l && l->ChallengeMode == -1 && l->GameType == 0) {
    winsOf(*g, l->SVID) += 1;
    int beaten = 0;
    // Reading through winsOf also stretches a short list, so entries up to 11 exist. Once all
    // twelve are above 0, each further counted win makes the unlock calls again.
    for (int sv = 0; sv <= 11; ++sv) beaten += winsOf(*g, sv) > 0 ? 1 : 0;
    if (beaten == 12) {
      UnlockAchievement("ALL_SV_BEAT");
      UnlockMysterySkin(kItemSkinKind, 15);
      CheckForSkinsAchievement(kItemSkinKind);
    }
  }
  startWinTheme();
}

// One link of a chain: it bursts, then re-arms the timer that called it, so the two chains run
// independently. When the window has run out or a factory door exists it returns without
// re-arming, which ends that chain for good.
void GameWinMGMT::firework(int chain) {
  if (doorOpen() || !timerRunning(kFireworkWindow)) return;
  Rng& r = rt().cosmeticRng();
  auto* carrier = rt().create<BlankObj>(static_cast<double>(r.irandomRange(410, 1480)),
                                        static_cast<double>(r.irandomRange(123, 992)), "Prompts");
  static const std::vector<int> kColours = {rgb(0, 255, 255), rgb(255, 0, 255), rgb(128, 0, 128), rgb(255, 255, 0),
                                            rgb(0, 255, 0)};
  Part_ColFireworks(*carrier, PartAmt(20), r.choose(kColours));
  carrier->setTimer(BlankObj::kGone, 1);
  static const std::vector<double> kPitches = {0.9, 1, 1.1};
  rt().audio().play(end_art::fireworkPop(), 1, false, 1, r.choose(kPitches));
  static const std::vector<int> kFast = {5, 10, 15, 20}, kSlow = {20, 30};
  // Dense first, sparse later: with 120 or more of the 240 frames left the next burst comes in 5
  // to 20 frames, after that in 20 or 30.
  setTimer(chain, timer(kFireworkWindow) >= 120 ? r.choose(kFast) : r.choose(kSlow));
}

void GameWinMGMT::titleAndRecords() {
  // The challenge form has its own title, buttons and score by now; going on would lay a second
  // set over them.
  if (GWBeatChallenge != 0) return;
  LvlMGMT* l = lvl();
  rt().createAtDepth<VictoryTxt>(950, 365, depth() + 1);
  // The three buttons stand at 671, 945 and 1219. The right one offers prestige in place of
  // endless while an SV10Manager exists.
  rt().createAtDepth<GONewGameBtn>(945, 933, depth());
  rt().createAtDepth<GOQ2MBtn>(945 - 274, 933, depth());
  if (rt().exists<SV10Manager>())
    rt().createAtDepth<PrestigeModeBtn>(945 + 274, 933, depth());
  else
    rt().createAtDepth<EndlessModeBtn>(945 + 274, 933, depth());
  if (l) AwardStars(5, 947, 615, "", l->depth() + 1, 1);
  RestartReady = 1;
  // Without a level the box is still made, but not as a new best.
  const bool best = l && RecordBestScore(*l);
  CreateHSIndic(505, "", depth(), best, false);
}

void PlayChallengeWinTheme() {
  Audio& a = rt().audio();
  if (a.isPlaying(end_art::gameWinTheme())) return;
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone)
      if (a.isPlaying(run_snd::zoneTheme(set, zone))) a.stop(run_snd::zoneTheme(set, zone));
  for (SoundId s : {run_snd::endlessTheme(), run_snd::tutorialTheme()})
    if (a.isPlaying(s)) a.stop(s);
  a.play(end_art::gameWinTheme(), 2, false);
}

void PlayFireworkPop(double pitch) { rt().audio().play(end_art::fireworkPop(), 1, false, 1, pitch); }

// Does nothing outside a challenge (-1). Mode 10 pays by trial level and then goes on to the test
// for all challenges, which therefore runs after a trial win too.
void GrantChallengeWinRewards() {
  GAME* g = game();
  LvlMGMT* l = lvl();
  if (!g || !l || l->ChallengeMode == -1) return;
  if (l->ChallengeMode == 10) {
    // The level is held to 0..4 while the achievement name counts from 1: id 2 gives
    // GLORP_TRIALS_LVL3, and an id of 7 is taken as 4 and gives LVL5.
    const int level = std::clamp(static_cast<int>(l->StoreGlorpTrialsId), 0, 4);
    UnlockAchievement("GLORP_TRIALS_LVL" + std::to_string(level + 1));
    UnlockMysterySkin(kBallSkinKind, TrialBallSkin(level));
    CheckForSkinsAchievement(kBallSkinKind);
  }
  if (ReturnBeatAllChallengesBoolean(*g)) {
    UnlockAchievement("ALL_CHALLENGES_BEAT");
    UnlockMysterySkin(kItemSkinKind, 17);
    CheckForSkinsAchievement(kItemSkinKind);
  }
}

void OpenChallengeWinScreen(bool newBest) {
  LvlMGMT* l = lvl();
  if (!l) return;
  auto* mgr = rt().createAtDepth<GameWinMGMT>(l->x, l->y, l->depth());
  // Must be set before the manager's kTitle timer runs out, 30 frames after creation, because
  // titleAndRecords tests it.
  mgr->GWBeatChallenge = 1;
  // Both stand whole from their first frame: the panel was already showing the win.
  auto* over = rt().createAtDepth<GameWinDraw>(mgr->x, mgr->y, l->depth() + 2);
  over->GWBeatChallengeDraw = 1;
  over->GameWinFade = 1;
  auto* title = rt().createAtDepth<VictoryTxt>(950, 365, l->depth() + 1);
  title->alpha = 1;
  title->xscale = title->yscale = 1;
  // Two buttons, no continuation: the pair stands centred where the three would.
  rt().createAtDepth<GOQ2MBtn>(945 - kChallengeBtnGap / 2, 933, l->depth());
  rt().createAtDepth<GONewGameBtn>(945 + kChallengeBtnGap / 2, 933, l->depth());
  RestartReady = 1;
  // The panel paid the stars when it showed.
  if (const BeatChallengeMGMT* panel = rt().first<BeatChallengeMGMT>())
    ShowPaidStars(static_cast<int>(panel->BCStarsBanked), 947, 615, "", l->depth() + 1, 1);
  CreateHSIndic(505, "", l->depth(), newBest, true);
}

// The first ball comes at frame 90 and the other nine 30 or 45 frames apart, so the last rises
// between frames 360 and 495. A factory door zeroes the count and leaves the timer unset, so no
// ball follows even if the door goes away.
void GameWinMGMT::celebrationBall() {
  if (doorOpen()) {
    EndGlorps = 0;
    return;
  }
  if (EndGlorps <= 0) return;
  Rng& r = rt().cosmeticRng();
  rt().createAtDepth<GameWinGlorp>(static_cast<double>(r.irandomRange(94, 1797)), 1110, depth() - 1);
  EndGlorps -= 1;
  static const std::vector<int> kGaps = {30, 45};
  if (EndGlorps > 0) setTimer(kBall, r.choose(kGaps));
}

void GameWinMGMT::onTimer(int n) {
  switch (n) {
    case kFireworks:
    case kMoreFireworks:
      firework(n);
      break;
    case kTitle:
      titleAndRecords();
      break;
    case kBall:
      celebrationBall();
      break;
    default:
      break;
  }
}

void GameWinMGMT::reflect(FieldVisitor& v) {
  v.field("GWBeatChallenge", GWBeatChallenge);
  v.field("EndGlorps", EndGlorps);
}

// ---- overlay ----

void GameWinDraw::onCreate() {
  sprite = kNoSprite;
  if (LvlMGMT* l = lvl()) l->RGReady = 0;
}

void GameWinDraw::onStep() {
  // At 0.02 a step a normal win's overlay is full after 50 steps; the challenge form is held at 1.
  GameWinFade = GWBeatChallengeDraw != 0 ? 1 : std::min(1.0, GameWinFade + 0.02);
  // Written again each step, so a 1 set elsewhere doesn't last; onDestroy gives the 1 back.
  if (LvlMGMT* l = lvl()) l->RGReady = 0;
}

void GameWinDraw::onDestroy() {
  if (LvlMGMT* l = lvl()) l->RGReady = 1;
}

void DrawWinOverlay(double alpha) {
  double left = hud_art::kPanelL, top = hud_art::kPanelT;
  bool raised = false;
  if (PlaySpace* frame = rt().first<PlaySpace>()) {
    const Box b = rt().bbox(*frame);
    left = b.left;
    top = b.top;
    // The hunter's panel is taller: the overlay keeps to its whole picture.
    raised = b.bottom - b.top > hud_art::kPanelH;
  }
  const SpriteId over = raised ? end_art::sprites().winPlayspaceRaised : end_art::sprites().winPlayspace;
  // A sprite is placed by its origin, so adding the origin puts the picture's top-left corner on
  // the frame's corner.
  rt().gfx().spriteExt(over, 1, left + Sprites::def(over).xorigin, top + Sprites::def(over).yorigin, 1, 1, 0,
                       kWhite, alpha);
}

void GameWinDraw::onDraw() {
  Gfx& g = rt().gfx();
  DrawWinOverlay(GameWinFade);
  const VictoryTxt* title = rt().first<VictoryTxt>();
  LvlMGMT* l = lvl();
  if (!title || !l) return;
  auto fmt = [](double v) { return FormatNumber(v, 3, 1e9); };
  // The statistics share the title's alpha, so they fade in with it and stay away until a title
  // exists.
  g.setAlpha(title->alpha);
  g.setFont(LocalEqualFont(4));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  OutlineText_Ext(938, 630, 0, kWhite,
                  Text("showstats_win", "\n", fmt(l->AllPoints), fmt(l->RestockCount), fmt(l->ItemActvn),
                       fmt(l->CoinsEarned), fmt(l->ShotsTaken), fmt(l->BoardClears)),
                  30, 1000);
  g.setAlpha(1);
}

void GameWinDraw::reflect(FieldVisitor& v) {
  v.field("GameWinFade", GameWinFade);
  v.field("GWBeatChallengeDraw", GWBeatChallengeDraw);
}

// ---- title ----

void VictoryTxt::onCreate() {
  sprite = end_art::sprites().victoryTitle;
  alpha = 0;
  xscale = yscale = 0;
}

// Fades in over 20 steps and reaches full size in 10. Without a GameWinDraw it holds its state,
// which after onCreate is invisible.
void VictoryTxt::onStep() {
  const GameWinDraw* d = rt().first<GameWinDraw>();
  if (!d) return;
  if (d->GWBeatChallengeDraw != 0) {
    alpha = 1;
    xscale = yscale = 1;
  } else {
    alpha = std::min(1.0, alpha + 0.05);
    xscale = yscale = std::min(1.0, xscale + 0.1);
  }
}

void VictoryTxt::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, 0, x, y, xscale, yscale, 0, kWhite, alpha);
  if (xscale <= 0.05) return;
  const std::string title = Text("victory_title");
  g.setFont(LocalEqualFont(0));
  g.setAlpha(alpha);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  // Long titles shrink to 680 px and short ones stop at 2.2: a width of 400 gives 1.7, while 200
  // would give 3.4 and gets 2.2. The floor of 1 keeps an empty title from dividing by zero. The
  // font must be set first, since the width depends on it.
  const double w = std::max(1.0, g.textWidth(title)), fit = std::min(2.2, 680 / w) * xscale;
  g.setColour(0);
  // Eight black copies, 4 px out at full size, form the outline; the coloured text goes over them
  // last.
  for (int dx = -4; dx <= 4; dx += 4)
    for (int dy = -4; dy <= 4; dy += 4)
      if (dx || dy) g.textTransformed(x + dx * xscale, y - 6 * xscale + dy * xscale, title, fit, fit, 0);
  g.setColour(rgb(255, 232, 64));
  g.textTransformed(x, y - 6 * xscale, title, fit, fit, 0);
  g.setAlpha(1);
}

// ---- celebration ball ----

void GameWinGlorp::onCreate() {
  sprite = glorpImage();
  gravity = Gravity - 0.5;
  gravityDirection = 270;
  if (LvlMGMT* l = lvl()) GlorpScale = l->GlorpScale;
  // Thrown from below toward one point high in the middle, so balls from the left fly right and
  // those from the right fly left.
  addMotion(pointDirection(x, y, 960, 260), 70);
}

void GameWinGlorp::onStep() {
  GlorpAnim(*this, GlorpScale);
  // The scale is doubled after GlorpAnim and capped at 2 with its sign kept: -0.8 becomes -1.6,
  // 1.3 becomes 2.
  xscale = std::clamp(xscale * 2, -2.0, 2.0);
  yscale = std::clamp(yscale * 2, -2.0, 2.0);
  friction = speed() >= DefFric ? DefFric : 0;
  setSpeed(std::clamp(speed(), 0.0, 50.0));
  // Balls start at y 1110, so this limit only catches them on the way down.
  if (y > 1500) destroy();
}

void GameWinGlorp::reflect(FieldVisitor& v) { v.field("GlorpScale", GlorpScale); }

}  // namespace glorp
