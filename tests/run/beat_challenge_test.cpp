// A won challenge or trial level, driven through the round flow: the won panel records and
// saves the win, grows in with its music and fireworks, shows the name and the thumbnail
// with its description, and its accept opens the win screen in its challenge form.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "core/challenge_progress.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "modes/beat_challenge.h"
#include "modes/challenges.h"
#include "modes/run_modifiers.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/end_buttons.h"
#include "presentation/game_over.h"
#include "presentation/game_win.h"
#include "presentation/hud.h"
#include "presentation/run_sounds.h"
#include "presentation/star_counter.h"
#include "run/calc_win.h"
#include "run/flow_fixture.h"
#include "support/shots.h"

namespace glorp {
namespace {

using test::FlowFixture;

constexpr const char* kName = "Boxed In";
constexpr const char* kDesc = "Every offer in the shop comes wrapped as a mystery box.";

struct BeatChallenge : FlowFixture {
  void SetUp() override { boot(); }
  void boot() {
    enter(test::quietBoard());
    waitBoard();
    h->step(40);
  }
  // Puts the run into challenge `mode` (10: trial level `trial`) as the challenge screen's
  // go button leaves it: the texts and thumbnail copied in, the modifier made.
  void playChallenge(double mode, double trial = -1) {
    LvlMGMT& l = L();
    l.GameType = 0;
    l.ChallengeMode = mode;
    l.StoreGlorpTrialsId = trial;
    l.ChallengeName = kName;
    l.ChDesc = kDesc;
    l.ChallengeTN = end_art::sprites().star;
    InitChallengeManager(mode, l);
  }
  // Meets round 80's goal with a run worth `points` and steps until the panel is up.
  void winRound80(double points) {
    CurrentRnd = 80;
    if (L().RoundGoal.size() <= 81) L().RoundGoal.resize(82, -1);
    L().RoundGoal[80] = Goal = 10;
    L().TotalNum = 0;
    L().PotentialNum = 15;
    L().AllPoints = points;
    CalcWinRound();
    ASSERT_EQ(L().PrepGameWin, 1);
    ASSERT_TRUE(stepUntil([] { return rt().exists<BeatChallengeMGMT>(); }, 400));
    ASSERT_DOUBLE_EQ(L().AllPoints, points);
  }
  BeatChallengeMGMT& panel() { return *rt().first<BeatChallengeMGMT>(); }
  // Steps until the contents are fully shown.
  void toOpaque() {
    ASSERT_TRUE(stepUntil([&] { return panel().BCAlp >= 1; }, 80));
    h->step();
  }
  void accept() {
    toOpaque();
    h->mouseOn(*rt().first<BCAcceptBtn>());
    h->step();
    h->click();
    ASSERT_TRUE(rt().exists<GameWinMGMT>());
  }
  // A new game's run, once its board has settled as the first one had.
  void settleNewRun() {
    h->step(5);
    waitBoard();
    h->step(40);
  }
  static std::optional<Json> record(const char* name) { return LoadDataFromFile(recordKey(name)); }
  std::vector<std::string> reported() { return h->world().services().store().achievements(); }
  static void clearProgress(GAME& g) {
    g.BeatChallenge.assign(12, 0);
    g.ChWins.assign(12, 0);
    g.ChallengeHS.assign(12, 0);
    for (int id = 0; id < 5; ++id) {
      TrialRecord t = trialRecord(g, id);
      t.beaten = t.wins = t.best = 0;
    }
  }
};

TEST(ChallengeProgress, EveryChallengeAndTrialLevelCountsAndOnlyThose) {
  struct Case {
    int challengeLeft;  // -1 none
    int trialLeft;      // -1 none
    bool all;
  } cases[] = {{-1, -1, true}, {0, -1, false}, {9, -1, false}, {-1, 0, false}, {-1, 4, false}};
  for (const Case& c : cases) {
    GAME g;
    g.BeatChallenge.assign(12, 1);
    g.BeatChallenge[10] = g.BeatChallenge[11] = 0;  // set by nothing
    for (int id = 0; id < 5; ++id) trialRecord(g, id).beaten = id == c.trialLeft ? 0 : 1;
    if (c.challengeLeft >= 0) g.BeatChallenge[static_cast<std::size_t>(c.challengeLeft)] = 0;
    EXPECT_EQ(ReturnBeatAllChallengesBoolean(g), c.all) << c.challengeLeft << " " << c.trialLeft;
  }
  GAME empty;
  EXPECT_FALSE(ReturnBeatAllChallengesBoolean(empty));
}

// Every challenge from the first to the last records its win, its count and its best; an
// id outside them records nothing.
TEST(ChallengeProgress, AWinIsRecordedForEveryChallengeAndNoOther) {
  for (double id : {0.0, 4.0, 9.0, -1.0, 11.0}) {
    SCOPED_TRACE(id);
    const bool counts = id >= 0 && id <= 9;
    GAME g;
    g.BeatChallenge.assign(12, 0);
    g.ChWins.assign(12, 0);
    g.ChallengeHS.assign(12, 0);
    const std::vector<double> none(12, 0);
    LvlMGMT l;
    l.ChallengeMode = id;
    l.AllPoints = 500;
    EXPECT_EQ(RecordChallengeWin(g, l), counts) << "a first win is a new best";
    if (!counts) {
      EXPECT_EQ(g.BeatChallenge, none);
      EXPECT_EQ(g.ChWins, none);
      EXPECT_EQ(g.ChallengeHS, none);
      continue;
    }
    const auto i = static_cast<std::size_t>(id);
    EXPECT_EQ(g.BeatChallenge[i], 1);
    EXPECT_EQ(g.ChWins[i], 1);
    EXPECT_EQ(g.ChallengeHS[i], 500);
  }
}

TEST(ChallengeProgress, ATrialLevelUnlocksOneBallSkinByItsId) {
  const struct {
    double id;
    int skin;
  } cases[] = {{0, 15}, {1, 16}, {2, 17}, {3, 18}, {4, 19}, {-1, 15}, {7, 19}};
  for (const auto& c : cases) EXPECT_EQ(TrialBallSkin(c.id), c.skin) << c.id;
  // Each level's record is its own.
  GAME g;
  trialRecord(g, 3).best = 900;
  EXPECT_DOUBLE_EQ(g.GlorpTrialsHSLvl4, 900);
  trialRecord(g, 0).wins = 2;
  EXPECT_DOUBLE_EQ(g.GlorpTrialsWinsLvl1, 2);
}

TEST_F(BeatChallenge, AFirstWinIsRecordedAndSavedAtOnceWithTheWinTheme) {
  GAME& g = *game();
  clearProgress(g);
  playChallenge(4);
  Audio& a = rt().audio();
  winRound80(5000);
  EXPECT_TRUE(a.isPlaying(end_art::gameWinTheme()));
  for (int set = 0; set < run_snd::kZoneThemeSets; ++set)
    for (int zone = 1; zone <= 4; ++zone) EXPECT_FALSE(a.isPlaying(run_snd::zoneTheme(set, zone)));
  EXPECT_FALSE(rt().exists<GameWinMGMT>()) << "the panel comes first";
  EXPECT_DOUBLE_EQ(g.BeatChallenge[4], 1);
  EXPECT_DOUBLE_EQ(g.ChWins[4], 1);
  EXPECT_DOUBLE_EQ(g.ChallengeHS[4], 5000);
  EXPECT_DOUBLE_EQ(panel().BeatChHS, 1);
  for (int other : {0, 3, 5, 9}) EXPECT_DOUBLE_EQ(g.BeatChallenge[static_cast<std::size_t>(other)], 0);
  // Saved before any accept: the run's autosave is gone, so a quit now keeps the win.
  h->step();
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  const std::optional<Json> saved = record("Progression");
  ASSERT_TRUE(saved.has_value());
  EXPECT_DOUBLE_EQ((*saved)[0]["SaveBeatChallenge4"].get<double>(), 1);
  EXPECT_DOUBLE_EQ((*saved)[0]["SaveChWins4"].get<double>(), 1);
  EXPECT_DOUBLE_EQ((*saved)[0]["SaveChallengeHS4"].get<double>(), 5000);
}

TEST_F(BeatChallenge, QuittingOnThePanelKeepsTheWinForTheNextStart) {
  GAME& g = *game();
  clearProgress(g);
  playChallenge(10, 1);
  const double stars = Stars;
  winRound80(800);
  h->step(3);
  // What the next start reads: the records as stored, the panel never accepted.
  const std::optional<Json> trials = record("GlorpTrials");
  ASSERT_TRUE(trials.has_value());
  EXPECT_DOUBLE_EQ((*trials)[0]["SaveBeatGlorpTrialsLvl2"].get<double>(), 1);
  EXPECT_DOUBLE_EQ((*trials)[0]["SaveGlorpTrialsWinsLvl2"].get<double>(), 1);
  EXPECT_DOUBLE_EQ((*trials)[0]["SaveGlorpTrialsHSLvl2"].get<double>(), 800);
  EXPECT_FALSE(rt().exists<GameWinMGMT>());
  // The stars as well, paid once.
  const std::optional<Json> p2 = record("Progression2");
  ASSERT_TRUE(p2.has_value());
  EXPECT_DOUBLE_EQ((*p2)[0]["SaveStars"].get<double>(), stars + kChallengeWinStars);
  EXPECT_DOUBLE_EQ(Stars, stars + kChallengeWinStars);
  // And what the level unlocks: its achievement, and its ball skin kept with the skins.
  const std::vector<std::string> r = reported();
  EXPECT_NE(std::find(r.begin(), r.end(), "GLORP_TRIALS_LVL2"), r.end());
  EXPECT_DOUBLE_EQ(g.U_Cosmo_GlorpSkin[16], 1);
}

TEST_F(BeatChallenge, TheBoxGrowsForTwentyFramesThenTheContentsAndThreeBursts) {
  playChallenge(2);
  winRound80(300);
  BeatChallengeMGMT& p = panel();
  std::vector<double> scales;
  int contentsAt = -1;
  std::vector<int> bursts;
  for (int f = 1; f <= 60; ++f) {
    h->step();
    scales.push_back(p.BCScale);
    if (contentsAt < 0 && rt().exists<BCAcceptBtn>()) contentsAt = f;
    if (h->played("snd_FireworkExplode") > 0) {
      bursts.push_back(f);
      int carriers = 0;
      for (Entity* e : rt().all(BlankObj::classInfo()))
        if (e->alive() && e->depth() == p.depth() - 2) ++carriers;
      EXPECT_EQ(carriers, 4) << "frame " << f;
    }
    if (f < 20) {
      EXPECT_LT(p.BCAlp, 1e-12) << f;
    }
  }
  EXPECT_NEAR(scales[0], 0.05, 1e-9);
  EXPECT_LT(scales[18], 1);
  EXPECT_DOUBLE_EQ(scales[19], 1);
  EXPECT_DOUBLE_EQ(p.BCBoxAlp, 1);
  EXPECT_EQ(contentsAt, 21);
  EXPECT_EQ(bursts, (std::vector<int>{22, 29, 36}));
  EXPECT_DOUBLE_EQ(p.StartedBCSeq, 1);
  EXPECT_DOUBLE_EQ(p.BCAlp, 1);

  // The accept low on the panel, the thumbnail in its middle under the name, both in front.
  const BCAcceptBtn* accept = rt().first<BCAcceptBtn>();
  const BC_ChallengeDesc* thumb = rt().first<BC_ChallengeDesc>();
  ASSERT_NE(thumb, nullptr);
  EXPECT_DOUBLE_EQ(accept->depth(), p.depth() - 1);
  EXPECT_DOUBLE_EQ(thumb->depth(), p.depth() - 1);
  EXPECT_DOUBLE_EQ(thumb->x, p.x);
  EXPECT_GT(thumb->y, p.y + kBCNameDY);
  EXPECT_GT(accept->y, thumb->y);
  EXPECT_EQ(thumb->sprite, end_art::sprites().star);
  EXPECT_DOUBLE_EQ(thumb->alpha, 1);
  h->step();
  EXPECT_TRUE(h->drewText("CHALLENGE BEATEN!"));
  EXPECT_TRUE(h->drewText(kName));
  EXPECT_TRUE(h->drewText("Claim the win"));
  EXPECT_FALSE(h->drewText(kDesc)) << "no tooltip without a hover";
}

TEST_F(BeatChallenge, TheDescriptionShowsOnlyOnceThePanelIsFullyShown) {
  playChallenge(7);
  winRound80(300);
  ASSERT_TRUE(stepUntil([] { return rt().exists<BC_ChallengeDesc>(); }, 40));
  BC_ChallengeDesc& thumb = *rt().first<BC_ChallengeDesc>();
  h->mouseOn(thumb);
  h->step(2);
  ASSERT_LT(panel().BCAlp, 1);
  EXPECT_NE(panel().DrawDescX, -1) << "the hover is seen";
  EXPECT_FALSE(h->drewText(kDesc));
  EXPECT_EQ(h->played("snd_BtnHover"), 0) << "entered while still fading in";
  toOpaque();
  EXPECT_TRUE(h->drewText(kDesc));
  EXPECT_TRUE(h->drewText(kName));
  EXPECT_EQ(panel().DrawDesc, kDesc);

  // Off and on again, now opaque: the hover sound.
  h->mouse(thumb.x + 400, thumb.y);
  h->step(2);
  EXPECT_EQ(panel().DrawDescX, -1);
  EXPECT_FALSE(h->drewText(kDesc));
  h->mouseOn(thumb);
  h->step();
  EXPECT_EQ(h->played("snd_BtnHover"), 1);
  h->step();
  EXPECT_TRUE(h->drewText(kDesc));
  L().PauseMenu = true;
  h->step();
  EXPECT_FALSE(h->drewText(kDesc)) << "not over the pause menu";
  L().PauseMenu = false;
}

TEST_F(BeatChallenge, TheAcceptOpensTheChallengeFormWithTenStarsAndTheNewBestBox) {
  GAME& g = *game();
  clearProgress(g);
  g.SvWins.assign(13, 0);
  const double stars = Stars;
  playChallenge(5);
  winRound80(4200);
  // The stars are paid as the panel shows: a quit on it keeps them.
  h->step();
  EXPECT_DOUBLE_EQ(Stars, stars + 10);
  std::optional<Json> p2 = record("Progression2");
  ASSERT_TRUE(p2.has_value());
  EXPECT_DOUBLE_EQ((*p2)[0]["SaveStars"].get<double>(), stars + 10);
  // A press while the panel still fades in does nothing.
  ASSERT_TRUE(stepUntil([] { return rt().exists<BCAcceptBtn>(); }, 40));
  h->mouseOn(*rt().first<BCAcceptBtn>());
  h->step();
  h->click();
  EXPECT_DOUBLE_EQ(panel().BCState, 0);
  EXPECT_FALSE(rt().exists<GameWinMGMT>());

  accept();
  EXPECT_EQ(h->played("snd_BtnPress"), 1);
  EXPECT_DOUBLE_EQ(panel().BCState, 1);
  EXPECT_FALSE(rt().exists<BC_ChallengeDesc>());
  EXPECT_DOUBLE_EQ(rt().first<GameWinMGMT>()->GWBeatChallenge, 1);
  ASSERT_TRUE(rt().exists<GameWinDraw>());
  EXPECT_DOUBLE_EQ(rt().first<GameWinDraw>()->GWBeatChallengeDraw, 1);
  EXPECT_DOUBLE_EQ(rt().first<GameWinDraw>()->depth(), L().depth() + 2);
  EXPECT_EQ(RestartReady, 1);
  EXPECT_DOUBLE_EQ(Stars, stars + 10);
  StarCounterInGame* counter = rt().first<StarCounterInGame>();
  ASSERT_NE(counter, nullptr);
  EXPECT_DOUBLE_EQ(counter->x, 947);
  EXPECT_DOUBLE_EQ(counter->y, 615);
  EXPECT_DOUBLE_EQ(counter->StarsToGive, 10);
  EXPECT_DOUBLE_EQ(counter->StarDisplayAmount, stars);
  EXPECT_DOUBLE_EQ(counter->StarCountMode, 1);
  HSINdic* box = rt().first<HSINdic>();
  ASSERT_NE(box, nullptr);
  EXPECT_DOUBLE_EQ(box->ChallengeHS, 1);
  EXPECT_DOUBLE_EQ(box->NewHS, 1);
  EXPECT_EQ(box->sprite, end_art::sprites().newHSCh);
  EXPECT_DOUBLE_EQ(g.SvWins[0], 0) << "a challenge counts no supervisor win";

  // The panel goes five frames after the accept, its button with it.
  for (int f = 1; f <= 6; ++f) {
    h->step();
    EXPECT_EQ(rt().exists<BeatChallengeMGMT>(), f < 5) << f;
    if (f == 6) {
      EXPECT_FALSE(rt().exists<BCAcceptBtn>());
    }
    if (f != 1) continue;
    // The accept pays nothing more.
    p2 = record("Progression2");
    ASSERT_TRUE(p2.has_value());
    EXPECT_DOUBLE_EQ((*p2)[0]["SaveStars"].get<double>(), stars + 10);
    EXPECT_DOUBLE_EQ(Stars, stars + 10);
    // The title and overlay stand at once; the menu left, the new game right, nothing else.
    EXPECT_DOUBLE_EQ(rt().first<VictoryTxt>()->alpha, 1);
    EXPECT_DOUBLE_EQ(rt().first<GameWinDraw>()->GameWinFade, 1);
    EXPECT_TRUE(h->drewText("New challenge best!"));
    ASSERT_TRUE(rt().exists<GOQ2MBtn>() && rt().exists<GONewGameBtn>());
    EXPECT_LT(rt().first<GOQ2MBtn>()->x, rt().first<GONewGameBtn>()->x);
  }
  // The win screen's own schedule adds no second title, buttons, stars or box.
  h->step(60);
  for (const char* once : {"VictoryTxt", "GOQ2MBtn", "GONewGameBtn", "StarCounterInGame", "HSINdic", "GameWinDraw"})
    EXPECT_EQ(h->count(once), 1) << once;
  EXPECT_EQ(h->count("EndlessModeBtn") + h->count("PrestigeModeBtn"), 0);
  ASSERT_TRUE(stepUntil([] { return rt().first<StarCounterInGame>()->StarsToGive == 0 && !rt().exists<StarAnim>(); },
                        200));
  EXPECT_DOUBLE_EQ(rt().first<StarCounterInGame>()->StarDisplayAmount, stars + 10);
}

TEST_F(BeatChallenge, ALowerScoreKeepsTheBestAndShowsTheOldBestBox) {
  GAME& g = *game();
  clearProgress(g);
  g.BeatChallenge[1] = 1;
  g.ChWins[1] = 2;
  g.ChallengeHS[1] = 90000;
  playChallenge(1);
  winRound80(1200);
  EXPECT_DOUBLE_EQ(g.ChWins[1], 3);
  EXPECT_DOUBLE_EQ(g.ChallengeHS[1], 90000);
  EXPECT_DOUBLE_EQ(panel().BeatChHS, 0);
  accept();
  HSINdic* box = rt().first<HSINdic>();
  ASSERT_NE(box, nullptr);
  EXPECT_DOUBLE_EQ(box->NewHS, 0);
  EXPECT_EQ(box->sprite, end_art::sprites().oldHSCh);
  h->step();
  EXPECT_TRUE(h->drewText("Challenge best: 90"));
}

TEST_F(BeatChallenge, ATrialLevelRecordsOnlyItsLevelWithItsOwnBestAndSkin) {
  GAME& g = *game();
  clearProgress(g);
  g.ChallengeHS.assign(12, 50);
  trialRecord(g, 2).best = 100;
  g.U_Cosmo_GlorpSkin.assign(21, 0);
  playChallenge(10, 2);
  winRound80(700);
  EXPECT_DOUBLE_EQ(g.BeatGlorpTrialsLvl3, 1);
  EXPECT_DOUBLE_EQ(g.GlorpTrialsWinsLvl3, 1);
  EXPECT_DOUBLE_EQ(g.GlorpTrialsHSLvl3, 700);
  for (int other : {0, 1, 3, 4}) {
    const TrialRecord t = trialRecord(g, other);
    EXPECT_DOUBLE_EQ(t.beaten + t.wins + t.best, 0) << other;
  }
  EXPECT_EQ(std::count(g.BeatChallenge.begin(), g.BeatChallenge.end(), 0), 12);
  EXPECT_EQ(std::count(g.ChallengeHS.begin(), g.ChallengeHS.end(), 50), 12);
  accept();
  const std::vector<std::string> r = reported();
  EXPECT_NE(std::find(r.begin(), r.end(), "GLORP_TRIALS_LVL3"), r.end());
  EXPECT_EQ(std::find(r.begin(), r.end(), "ALL_CHALLENGES_BEAT"), r.end());
  EXPECT_DOUBLE_EQ(g.U_Cosmo_GlorpSkin[17], 1);
  for (int other : {15, 16, 18, 19}) EXPECT_DOUBLE_EQ(g.U_Cosmo_GlorpSkin[static_cast<std::size_t>(other)], 0);
  EXPECT_DOUBLE_EQ(rt().first<HSINdic>()->NewHS, 1);
}

TEST_F(BeatChallenge, TheWinCompletingTheSetReportsAllChallengesEveryTimeAndUnlocksTheSkinOnce) {
  GAME& g = *game();
  clearProgress(g);
  g.BeatChallenge.assign(12, 1);
  g.BeatChallenge[6] = g.BeatChallenge[10] = g.BeatChallenge[11] = 0;
  for (int id = 0; id < 5; ++id) trialRecord(g, id).beaten = 1;
  g.U_Cosmo_ItemSkin.assign(19, 0);
  playChallenge(6);
  winRound80(300);
  accept();
  auto allBeat = [&] {
    const std::vector<std::string> r = reported();
    return std::count(r.begin(), r.end(), "ALL_CHALLENGES_BEAT");
  };
  EXPECT_EQ(allBeat(), 1);
  EXPECT_DOUBLE_EQ(g.U_Cosmo_ItemSkin[17], 1);

  // The same challenge again through the new-game button: reported again, nothing new won.
  GONewGameBtn* again = rt().first<GONewGameBtn>();
  h->mouseOn(*again);
  h->step(20);
  h->click();
  settleNewRun();
  ASSERT_EQ(h->room(), "Roo_Main");
  ASSERT_DOUBLE_EQ(L().ChallengeMode, 6);
  winRound80(200);
  accept();
  EXPECT_EQ(allBeat(), 2);
  EXPECT_DOUBLE_EQ(g.U_Cosmo_ItemSkin[17], 1);
  EXPECT_EQ(std::count(g.U_Cosmo_ItemSkin.begin(), g.U_Cosmo_ItemSkin.end(), 1), 1);
}

TEST_F(BeatChallenge, NewGameStartsTheSameChallengeAndTheMenuAFreshController) {
  playChallenge(3);
  winRound80(300);
  accept();
  h->step(30);
  GONewGameBtn* again = rt().first<GONewGameBtn>();
  ASSERT_NE(again, nullptr);
  h->mouseOn(*again);
  h->step(20);
  h->click();
  h->step(5);
  EXPECT_EQ(h->room(), "Roo_Main");
  EXPECT_DOUBLE_EQ(L().ChallengeMode, 3);
  EXPECT_EQ(L().ChallengeName, kName);
  EXPECT_EQ(L().ChDesc, kDesc);
  EXPECT_DOUBLE_EQ(CurrentRnd, 1);
  EXPECT_EQ(L().GameWin, 0);
  EXPECT_EQ(h->count("CH3Manager"), 1);
  EXPECT_EQ(L().ChManager, rt().first<CH3Manager>()->id());
  EXPECT_FALSE(rt().exists<BeatChallengeMGMT>());
  EXPECT_FALSE(rt().exists<GameWinMGMT>());

  // Won again, the menu button leads to the title with a run controller of no challenge.
  settleNewRun();
  winRound80(300);
  accept();
  h->step(30);
  GOQ2MBtn* menu = rt().first<GOQ2MBtn>();
  ASSERT_NE(menu, nullptr);
  h->mouseOn(*menu);
  h->step(20);
  h->click();
  EXPECT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 10));
  EXPECT_DOUBLE_EQ(L().ChallengeMode, -1);
  EXPECT_DOUBLE_EQ(L().StoreGlorpTrialsId, -1);
  EXPECT_FALSE(rt().exists<ChManagerPar>());
}

// The challenge form's two buttons come up under the accept's ends: the second click of a
// double-click there leaves the win screen standing.
TEST_F(BeatChallenge, ADoubleClickOnTheAcceptPicksNeitherButtonOfTheChallengeForm) {
  for (double dx : {-90.0, 90.0}) {
    SCOPED_TRACE(dx);
    boot();
    playChallenge(3);
    winRound80(300);
    toOpaque();
    const double round = CurrentRnd;
    const BCAcceptBtn& ok = *rt().first<BCAcceptBtn>();
    h->mouse(ok.x + dx, ok.y);
    h->step();
    h->click();
    ASSERT_TRUE(rt().exists<GameWinMGMT>());
    h->step(4);
    h->click();
    h->step(20);
    EXPECT_EQ(h->room(), "Roo_Main");
    EXPECT_TRUE(rt().exists<GameWinMGMT>());
    EXPECT_DOUBLE_EQ(CurrentRnd, round);
  }
}

TEST_F(BeatChallenge, AGameOverKeepsTheBestOfItsChallengeOrTrialLevelAndSavesIt) {
  struct Case {
    double mode, trial, points;
    bool newBest;
    const char* record;
    const char* key;
  } cases[] = {
      {10, 3, 900, true, "GlorpTrials", "SaveGlorpTrialsHSLvl4"},
      {10, 3, 100, false, "GlorpTrials", "SaveGlorpTrialsHSLvl4"},
      {8, -1, 900, true, "Progression", "SaveChallengeHS8"},
  };
  GAME& g = *game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key + std::to_string(c.points));
    clearProgress(g);
    trialRecord(g, 3).best = 500;
    g.ChallengeHS[8] = 500;
    L().ChallengeMode = c.mode;
    L().StoreGlorpTrialsId = c.trial;
    L().AllPoints = c.points;
    EXPECT_EQ(RecordBestScore(L()), c.newBest);
    const double stored = c.mode == 10 ? g.GlorpTrialsHSLvl4 : g.ChallengeHS[8];
    EXPECT_DOUBLE_EQ(stored, c.newBest ? c.points : 500);
    if (c.mode == 10) {
      EXPECT_DOUBLE_EQ(g.ChallengeHS[8], 500) << "the trials keep their own best";
    }
    h->step();
    if (!c.newBest) continue;
    const std::optional<Json> saved = record(c.record);
    ASSERT_TRUE(saved.has_value());
    EXPECT_DOUBLE_EQ((*saved)[0][c.key].get<double>(), c.points);
  }
}

// The won panel records the win against the best: only a higher score is a new best, for a
// challenge and a trial level alike; its stars are banked for a run of a fresh seed only.
TEST_F(BeatChallenge, TheWonPanelTakesOnlyAHigherScoreAsBestAndBanksStarsForAFreshSeed) {
  struct Case {
    const char* what;
    double mode, trial, gameType, points;
    bool newBest;
    double stars;
  } cases[] = {
      {"a challenge below its best", 4, -1, 0, 499, false, kChallengeWinStars},
      {"a challenge at its best", 4, -1, 0, 500, false, kChallengeWinStars},
      {"a challenge above its best", 4, -1, 0, 501, true, kChallengeWinStars},
      {"a trial level below its best", 10, 2, 0, 499, false, kChallengeWinStars},
      {"a trial level at its best", 10, 2, 0, 500, false, kChallengeWinStars},
      {"a trial level above its best", 10, 2, 0, 501, true, kChallengeWinStars},
      {"a challenge on a custom seed", 4, -1, 1, 501, true, 0},
      {"a trial level on a custom seed", 10, 2, 1, 501, true, 0},
  };
  GAME& g = *game();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearProgress(g);
    g.ChallengeHS[4] = 500;
    trialRecord(g, 2).best = 500;
    L().ChallengeMode = c.mode;
    L().StoreGlorpTrialsId = c.trial;
    L().GameType = c.gameType;
    L().AllPoints = c.points;
    const double stars = Stars;
    auto* won = rt().createAtDepth<BeatChallengeMGMT>(L().x, L().y, L().depth());
    EXPECT_DOUBLE_EQ(won->BeatChHS, c.newBest ? 1 : 0);
    EXPECT_DOUBLE_EQ(c.mode == 10 ? g.GlorpTrialsHSLvl3 : g.ChallengeHS[4], c.newBest ? c.points : 500);
    EXPECT_DOUBLE_EQ(c.mode == 10 ? g.GlorpTrialsWinsLvl3 : g.ChWins[4], 1);
    EXPECT_DOUBLE_EQ(Stars - stars, c.stars);
    EXPECT_DOUBLE_EQ(won->BCStarsBanked, c.stars);
    won->destroy();
    h->step();
  }
}

// With GLORP_CHWON_SHOTS=<folder> the frames are drawn for real and saved there.
TEST_F(BeatChallenge, ThePanelItsTooltipAndTheChallengeFormStandWholeOnScreen) {
  const bool shots = test::shotsWanted("GLORP_CHWON_SHOTS");
  for (int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    display.displayWidth = width;
    display.offscreen = shots;
    const std::string w = std::to_string(width);
    boot();
    playChallenge(0);
    winRound80(12345);
    toOpaque();
    BC_ChallengeDesc& thumb = *rt().first<BC_ChallengeDesc>();
    test::expectWholeInView(*h, thumb);
    test::expectWholeInView(*h, *rt().first<BCAcceptBtn>());
    h->mouseOn(thumb);
    h->step(2);
    EXPECT_NE(panel().DrawDescX, -1);
    // Drawn pixels keep no record of their calls: the tooltip is checked only without them.
    if (!shots) {
      ASSERT_TRUE(h->drewText(kDesc));
      // The tooltip's box is drawn in screen space and stays inside the screen.
      const auto boxes = h->drawsNamed("spr_BCDescBox");
      ASSERT_FALSE(boxes.empty());
      for (const auto* d : boxes) {
        EXPECT_TRUE(d->gui);
        EXPECT_GE(d->x, 0);
        EXPECT_GE(d->y, 0);
        EXPECT_LE(d->y, 1080);
      }
    }
    test::shootIfWanted(*h, "GLORP_CHWON_SHOTS", "won_panel_" + w);
    accept();
    ASSERT_TRUE(stepUntil([] { return rt().count(StarAnim::classInfo()) >= 2; }, 40));
    h->step(4);
    for (const Entity* e : {static_cast<const Entity*>(rt().first<GONewGameBtn>()),
                            static_cast<const Entity*>(rt().first<GOQ2MBtn>()),
                            static_cast<const Entity*>(rt().first<StarCounterInGame>()),
                            static_cast<const Entity*>(rt().first<HSINdic>())}) {
      ASSERT_NE(e, nullptr);
      test::expectWholeInView(*h, *e);
    }
    test::shootIfWanted(*h, "GLORP_CHWON_SHOTS", "challenge_form_" + w);
  }
}

}  // namespace
}  // namespace glorp
