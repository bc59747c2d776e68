#include "run/run_start.h"

#include "board/board_util.h"
#include "board/ladder.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "modes/run_modifiers.h"
#include "persistence/autosave.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/hud.h"
#include "presentation/run_sounds.h"
#include "run/hearts.h"
#include "run/lvl_mgmt.h"
#include "run/lvl_prep.h"
#include "run/prepare_round.h"
#include "run/zone_door.h"

namespace glorp {

std::vector<double> makeRoundGoals(double roundLimit, bool tutorial) {
  const auto n = static_cast<std::size_t>(std::max(2.0, roundLimit));
  std::vector<double> g(n, tutorial ? 0 : -1);
  if (tutorial) {
    static constexpr double kTut[] = {4, 45, 100, 200, 420};
    for (std::size_t i = 0; i < 5 && i + 1 < n; ++i) g[i + 1] = kTut[i];
  } else {
    g[1] = kFirstRoundGoal;
  }
  return g;
}

std::vector<double> makeRoundGoalMult() {
  std::vector<double> m(kGoalMultRounds, 2);
  for (int i = 81; i < kGoalMultRounds; ++i) m[i] = m[i - 1] * 1.3;
  return m;
}

std::vector<double> firstBoard(bool tutorial) {
  std::vector<double> g(kGridCells + 1, 1);
  g[0] = -1;
  if (tutorial) {
    for (int n : {5, 7, 12, 16, 20}) g[n] = -1;
  } else {
    g[14] = 2;
  }
  return g;
}

namespace {

// The set whose four themes all play, or -1.
int playingZoneSet() {
  Audio& a = rt().audio();
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set) {
    bool all = true;
    for (int zone = 1; zone <= 4; ++zone) all = all && a.isPlaying(run_snd::zoneTheme(set, zone));
    if (all) return set;
  }
  return -1;
}

void stopZoneMusic() {
  Audio& a = rt().audio();
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone)
      if (a.isPlaying(run_snd::zoneTheme(set, zone))) a.stop(run_snd::zoneTheme(set, zone));
}

// Every theme of the chosen set starts at once, so a change of zone only moves gains. A
// restarted board that draws the set still playing keeps it going where it is, with zone
// 1's theme heard again; `silent` draws the set but starts nothing.
void startZoneMusic(bool silent) {
  Audio& a = rt().audio();
  const int set = rt().cosmeticRng().irandomRange(0, run_snd::kZoneThemeSets - 1);
  if (silent) return;
  if (playingZoneSet() == set) {
    for (int zone = 1; zone <= 4; ++zone) a.setGain(run_snd::zoneTheme(set, zone), zone == 1 ? 1 : 0);
    return;
  }
  stopZoneMusic();
  // The four are long to make: made on a helper one after another, zone 1's first. The
  // frame waits for none; zone 1's is heard once it is made, and each other joins it in step.
  for (int zone = 1; zone <= 4; ++zone) a.prepare(run_snd::zoneTheme(set, zone));
  for (int zone = 1; zone <= 4; ++zone) a.play(run_snd::zoneTheme(set, zone), 2, true, zone == 1 ? 1 : 0);
}

// The tutorial and endless themes always stop; the zone music stays for a restart of the
// main board, whose start decides whether it goes on.
void stopBoardMusic(bool keepZoneMusic) {
  Audio& a = rt().audio();
  if (!keepZoneMusic) stopZoneMusic();
  for (SoundId s : {run_snd::tutorialTheme(), run_snd::endlessTheme()})
    if (a.isPlaying(s)) a.stop(s);
}

bool boardRoom(const std::string& room) { return room == "Roo_Main" || room == "Roo_Tutorial"; }

// The run's goal table, and the current round's goal from it.
void buildGoals(LvlMGMT& l, bool tutorial) {
  l.RoundGoal = makeRoundGoals(l.RoundLimit, tutorial);
  l.RoundGoalMult = makeRoundGoalMult();
  if (CurrentRnd >= 0 && CurrentRnd < static_cast<double>(l.RoundGoal.size()))
    Goal = l.RoundGoal[static_cast<std::size_t>(CurrentRnd)];
}

}  // namespace

void RunRoomStart(LvlMGMT& l) {
  const std::string& room = rt().room();
  if (room == "Roo_Main") {
    buildGoals(l, TutSeq != -1);
    PrepareRound();
    if (l.SVID >= 1 && l.SVID <= 11) l.SVManager = CreateSupervisorManager(l.SVID);
    InitChallengeManager(l.ChallengeMode, l);
    if (l.ChallengeMode != -1)
      if (PlaySpace* frame = rt().first<PlaySpace>()) frame->imageIndex = 1;
    // Bound for the tutorial this very frame: music started now would be cut at its end.
    if (TutSeq == 0) rt().gotoRoom("Roo_Tutorial");
    startZoneMusic(TutSeq == 0);
  }
  if (room == "Roo_Tutorial") {
    // A controller made in the lesson's own room (its restart) never stood in the main room,
    // where the goals are built: it builds the lesson's here.
    if (l.RoundGoal.empty()) buildGoals(l, true);
    rt().audio().play(run_snd::tutorialTheme(), 2, true);
  }
  if (boardRoom(room)) {
    EditMaxLives(false, false, true, DefLives);
    EditLives(false, false, true, MaxLives);
  }
}

void RunRoomEnd(LvlMGMT& l) {
  const std::string& room = rt().room();
  if (!boardRoom(room)) return;
  stopBoardMusic(room == "Roo_Main" && rt().nextRoom() == "Roo_Main");
  AbandonShot(l);
}

void RunStart(LvlMGMT& l) {
  l.EndScreensPaintedAhead = false;
  if (!l.UseInitDoor) {
    l.GameStarted = true;
    l.setTimer(LvlMGMT::kFirstBoard, 1);
    return;
  }
  for (Entity* e : rt().all(GlorpLauncher::classInfo())) e->visible = false;
  for (Entity* e : rt().all(LifeContainer::classInfo())) e->visible = false;
  l.RGReady = 0;
  Zone = 1;
  auto* d = rt().create<FactoryDoor>(946, 675, "GAME");
  d->InitialDoor = true;
  d->setTimer(FactoryDoor::kOpen, 20);
}

void LayFirstBoard(LvlMGMT& l) {
  const std::string& room = rt().room();
  if (room != "Roo_Main" && room != "Roo_Tutorial") return;
  l.Grid = firstBoard(room == "Roo_Tutorial");
  rt().forEach<GridCell>([](GridCell& c) { c.RestockMode = true; });
  TriggerGemRockPegSpawn(50);
  if (GlorpLauncher* g = rt().first<GlorpLauncher>()) g->setTimer(GlorpLauncher::kHoldFire, 30);
}

void RestoreRun(LvlMGMT& l) {
  if (!l.GameLoaded) {
    l.EndScreensPaintedAhead = false;
    Load_AutoSave();
    l.GameLoaded = true;
    l.setTimer(LvlMGMT::kRestore, 1);
    return;
  }
  Load_AutoSave();
}

}  // namespace glorp
