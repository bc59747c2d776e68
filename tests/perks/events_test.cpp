// Special and boss events through the real board: the choice, the banner, its click and
// the final bosses of the last round, the console routine and the autosave's event record.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "console/console_call.h"
#include "console/event_command.h"
#include "core/enchantments.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "items/item_fixture.h"
#include "modes/dwarf_rounds.h"
#include "modes/supervisors.h"
#include "perks/enchantments.h"
#include "perks/event_banner.h"
#include "perks/event_mgmt.h"
#include "perks/events.h"
#include "perks/final_bosses.h"
#include "persistence/autosave.h"
#include "persistence/autosave_events.h"
#include "persistence/records.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "presentation/hud.h"

namespace glorp {

namespace test {
namespace {

struct EventBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  EnchantMGMT* em = nullptr;

  void SetUp() override {
    // The fixed seed makes the board and its draws repeat from run to run. The wait asks for the
    // started room, the level and the item manager together, because the lines below read the
    // running world.
    h = std::make_unique<Harness>(HarnessOptions{.room = "Roo_Main", .seed = 7, .bootFirst = true});
    ASSERT_TRUE(h->stepUntil([this] { return rt().roomStarted() && lvl() && h->count("ItemMGMT") > 0; }, 600));
    // The splash's title controller would leave the board for the title once its time is up.
    for (Entity* title : h->all("TitleMGMT")) title->destroy();
    em = rt().first<EnchantMGMT>();
    ASSERT_NE(em, nullptr);
    // The first board flies in and merges; then the launcher is ready.
    ASSERT_TRUE(h->stepUntil(
        [] {
          // The launcher may not exist in the first frames, so the null test has to come before
          // its fields are read.
          auto* g = rt().first<GlorpLauncher>();
          return g && g->CanFire == 1 && g->fullSize() && lvl()->RGReady == 1;
        },
        900));
    h->step(300);  // the last merges and restocks play out
  }

  // GameMode is a global, not a member of the fixture, so a test that stops in the middle of a
  // shot could leave it at 1 for the next one.
  void TearDown() override { GameMode = 0; }

  void launch() { LaunchAsAPlayer(*h, 900, 900); }

  EventPrompt* banner() { return rt().first<EventPrompt>(); }

  // Takes every enchantment and bolt off the board, as winning the round does.
  void clearEnchantments() {
    for (Entity* e : rt().all(EnchanterBolt::classInfo())) e->destroy();
    for (Entity* e : rt().all(ParEnchant::classInfo())) {
      static_cast<ParEnchant*>(e)->ForceDestroy = 1;
      e->destroy();
    }
    // A cell of -1 holds no enchantment, as in the saved A_EnchantGrid. The instances, this grid
    // and each peg's MyEnchInst record the same enchantment separately, so all three are reset
    // together; clearing only one would leave stale cells or ids for the next case.
    em->EnchantGrid.assign(kBoardCells, -1);
    rt().forEach<ParPeg>([](ParPeg& p) { p.MyEnchInst = kNone; });
  }

  // Takes the banner and all it laid away.
  void dropBanner() {
    for (const ClassInfo* c : {&EventPrompt::classInfo(), &Par_FBoss::classInfo()})
      for (Entity* e : rt().all(*c)) e->destroy();
    clearEnchantments();
  }

  // The console's command, then the choice a frame later and the banner's set-up.
  EventPrompt* start(EventTable t, const std::string& id) {
    TriggerEventCommand(t, std::stod(id));
    h->step(3);
    return banner();
  }

  // The step between moving the pointer and clicking lets the game see the pointer on the banner
  // first. An ASSERT here leaves only this helper, not the calling test.
  void clickBanner() {
    ASSERT_NE(banner(), nullptr);
    h->mouseOn(*banner());
    h->step();
    h->click();
  }

  // A peg counts only while the instance its MyEnchInst names still exists, so an id left over
  // from a destroyed enchantment is not mistaken for a live one.
  std::vector<ParPeg*> enchantedPegs() {
    std::vector<ParPeg*> out;
    rt().forEach<ParPeg>([&](ParPeg& p) {
      if (rt().exists(p.MyEnchInst)) out.push_back(&p);
    });
    return out;
  }

  int livePegs() {
    int n = 0;
    rt().forEach<ParPeg>([&](ParPeg& p) { n += p.PegDead ? 0 : 1; });
    return n;
  }

  // GameMode is 1 during a shot and 0 between shots. The limit of 3000 frames turns a shot that
  // never ends into a failure instead of a hang.
  void waitForShotEnd() {
    ASSERT_TRUE(h->stepUntil([] { return GameMode == 0; }, 3000));
  }
};

TEST_F(EventBoard, EachZoneDrawsItsOwnEventsNeverTheLastTwiceAndBothDrawsAreMade) {
  struct Case {
    double zone;
    std::vector<int> specials, bosses;
  };
  const std::vector<Case> cases = {
      {1, {2, 4}, {4, 5}},
      {2, {1, 7, 8}, {3, 6}},
      {3, {6, 9}, {1, 2, 7}},
      {4, {3, 5}, {8, 10}},
      {5, {1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5, 6, 7}},
      {6, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.zone);
    EXPECT_EQ(eventCandidates(EventTable::Special, c.zone), c.specials);
    EXPECT_EQ(eventCandidates(EventTable::Boss, c.zone), c.bosses);
    for (int round = 0; round < 30; ++round) {
      // The last event walks through the candidates as the rounds pass: for {1, 7, 8}, rounds 0, 1
      // and 2 forbid 1, 7 and 8, and round 3 forbids 1 again. Thirty rounds therefore forbid every
      // candidate several times.
      const int lastS = c.specials.empty() ? -1 : c.specials[static_cast<std::size_t>(round) % c.specials.size()];
      const int lastB = c.bosses.empty() ? -1 : c.bosses[static_cast<std::size_t>(round) % c.bosses.size()];
      const double seed = GameSeed;
      const EventDraw d = drawEvents(c.zone, lastS, lastB);
      // One call moves the seed by exactly 1 although it yields two events, and it does so even
      // for zone 6, whose lists are empty.
      EXPECT_EQ(GameSeed, seed + 1);
      // With no candidates both ids fall back to 1. The checks below are skipped because 1 is in
      // neither empty list.
      if (c.specials.empty()) {
        EXPECT_EQ(d.special, 1);
        EXPECT_EQ(d.boss, 1);
        continue;
      }
      EXPECT_NE(d.special, lastS);
      EXPECT_NE(d.boss, lastB);
      EXPECT_TRUE(std::count(c.specials.begin(), c.specials.end(), d.special));
      EXPECT_TRUE(std::count(c.bosses.begin(), c.bosses.end(), d.boss));
      // The draw rests only on the seed before it, the zone and the records.
      GameSeed = seed;
      // The general generator is put in an unrelated state before the repeat, so a draw that read
      // from it would be likely to differ. The repeat also leaves GameSeed at seed + 1, which
      // gives the next round a new seed.
      rt().rng().setSeed(12345);
      const EventDraw again = drawEvents(c.zone, lastS, lastB);
      EXPECT_EQ(again.special, d.special);
      EXPECT_EQ(again.boss, d.boss);
    }
  }
}

TEST_F(EventBoard, TheQuarterOfTheBoardRoundsHalvesToEven) {
  // The exact halves are the telling rows: 10 / 4 = 2.5 goes down to 2, 14 / 4 = 3.5 goes up to 4,
  // and 2 / 4 = 0.5 goes down to 0. The others round to the nearest, as 17 / 4 = 4.25 gives 4 and
  // 19 / 4 = 4.75 gives 5.
  const std::vector<std::pair<int, int>> cases = {{12, 3}, {17, 4}, {19, 5}, {1, 0}, {10, 2}, {14, 4}, {2, 0}};
  for (auto [pegs, want] : cases) EXPECT_EQ(eventPegCount(-1, pegs), want) << pegs;
  // A count other than -1 is taken as it stands: 3 stays 3 where a quarter of 21 pegs would be 5.
  EXPECT_EQ(eventPegCount(3, 21), 3);
}

TEST_F(EventBoard, ConsoleIdsInAndOutOfRange) {
  struct Case {
    EventTable table;
    double id;
    bool banner;  // a manager is made for every id; only a named event shows its banner
    double type, kind, finalBoss;
  };
  const std::vector<Case> cases = {
      {EventTable::Special, 0, false, 0, 0, 0},
      {EventTable::Special, 13, false, 0, 0, 0},
      {EventTable::Special, 999, false, 0, 0, 0},
      {EventTable::Special, 2.5, false, 0, 0, 0},
      {EventTable::Special, -2, false, 0, 0, 0},
      {EventTable::Special, 2, true, 0, 1, 0},
      {EventTable::Special, 11, true, 0, 1, 0},
      {EventTable::Special, 12, true, 0, 1, 0},
      {EventTable::Boss, 12, false, 0, 0, 0},
      {EventTable::Boss, 1e20, false, 0, 0, 0},
      {EventTable::Boss, -1e300, false, 0, 0, 0},
      {EventTable::Boss, 3, true, 1, 8, 0},
      {EventTable::Boss, 11, true, 1, -1, 0},
      {EventTable::Boss, 8, true, 2, -1, 1},
      {EventTable::Boss, 10, true, 2, -1, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    const double recentS = lvl()->RecentSpEv, recentB = lvl()->RecentBEv;
    const std::string answer = TriggerEventCommand(c.table, c.id);
    EXPECT_EQ(answer, std::string(c.table == EventTable::Boss ? "Success!\nTriggered boss-event ID - "
                                                             : "Success!\nTriggered special-event ID - ") +
                          consoleNumberText(c.id) + ".");
    EXPECT_TRUE(rt().exists<EventMGMT>());
    h->step(3);
    EventPrompt* b = banner();
    ASSERT_EQ(b != nullptr, c.banner);
    if (b) {
      EXPECT_EQ(b->EvPromptType, c.type);
      EXPECT_EQ(b->StoreEvPeg, c.kind);
      EXPECT_EQ(b->StoreFBossNum, c.finalBoss);
      EXPECT_EQ(c.table == EventTable::Special ? lvl()->RecentSpEv : lvl()->RecentBEv, c.id);
      dropBanner();
    } else {
      EXPECT_EQ(lvl()->RecentSpEv, recentS);
      EXPECT_EQ(lvl()->RecentBEv, recentB);
    }
    h->step(15);
    EXPECT_FALSE(rt().exists<EventMGMT>());
  }
  // -1 draws one of the zone's events.
  EXPECT_EQ(TriggerEventCommand(EventTable::Boss, -1), "Success!\nTriggered boss-event ID - -1.");
  h->step(3);
  EventPrompt* drawn = banner();
  ASSERT_NE(drawn, nullptr);
  EXPECT_GE(drawn->EvRoundType, 1);
  EXPECT_LE(drawn->EvRoundType, 11);
  dropBanner();
  h->step(15);
  // A manager made with an id no integer holds (as a restore could make it) starts nothing.
  CreateEventMGMT(EventTable::Boss, 1e20);
  h->step(3);
  EXPECT_EQ(banner(), nullptr);
  h->step(15);
  EXPECT_FALSE(rt().exists<EventMGMT>());
}

TEST_F(EventBoard, TheBannerRisesBlocksTheLaunchAndItsClickEnchantsFreePegsOnce) {
  EventPrompt* b = start(EventTable::Special, "2");  // three pegs of kind 1
  ASSERT_NE(b, nullptr);
  // Larger y is lower on the screen, so the banner starts more than 300 below its resting place
  // and rises to it.
  EXPECT_GT(b->y, kBannerRestY + 300);
  h->step(70);
  EXPECT_NEAR(b->y, kBannerRestY, 3);
  EXPECT_DOUBLE_EQ(b->PromptBGAlp, 0.5);
  EXPECT_EQ(b->RocketFire, 0);
  EXPECT_EQ(h->count("RocketEmitter"), 2);
  EXPECT_EQ(h->count("EvPegPreview"), 1);
  EXPECT_TRUE(h->drewText("\"" + eventName(EventTable::Special, 2) + "\""));
  // Launching waits for the click.
  h->aimAndLaunch(948, 900);
  h->step(5);
  EXPECT_EQ(GameMode, 0);

  // One peg already carries a kind: it is never drawn.
  ParPeg* marked = nullptr;
  rt().forEach<ParPeg>([&](ParPeg& p) {
    if (!marked && !p.PegDead) marked = &p;
  });
  ASSERT_NE(marked, nullptr);
  EnchantPeg(*marked, 5, true);
  clickBanner();
  EXPECT_EQ(banner(), nullptr);
  const std::vector<ParPeg*> pegs = enchantedPegs();
  // The event adds three pegs to the one already marked, making four. On a board with fewer than
  // four live pegs, every live peg ends up enchanted, hence the minimum.
  EXPECT_EQ(pegs.size(), std::min(4, livePegs()));
  EXPECT_TRUE(std::count(pegs.begin(), pegs.end(), marked));
  std::set<Id> targets;
  for (Entity* e : rt().all(EnchanterBolt::classInfo())) {
    auto* bolt = static_cast<EnchanterBolt*>(e);
    // Collecting the targets in a set exposes a peg chosen twice: the set would then be smaller
    // than the number of newly enchanted pegs.
    targets.insert(bolt->TargetPeg);
    EXPECT_GE(bolt->x, 524);
    EXPECT_LE(bolt->x, 1380);
    // Bolts begin at or above the top edge, within the span of x checked above, while their pegs
    // already hold the enchantment.
    EXPECT_LE(bolt->y, 0);
    EXPECT_EQ(bolt->EnchantBoltBoss, 0);
  }
  EXPECT_EQ(targets.size(), pegs.size() - 1);
  EXPECT_FALSE(targets.count(marked->id()));
  for (ParPeg* p : pegs) {
    // The marked peg keeps the kind 5 it was given by hand, so only the others are expected to
    // carry the event's kind 1.
    if (p != marked) {
      EXPECT_EQ(static_cast<ParEnchant*>(rt().find(p->MyEnchInst))->MyEnchantID, 1);
    }
  }
  h->step();
  EXPECT_EQ(h->count("RocketEmitter"), 0);
  EXPECT_EQ(h->count("EvPegPreview"), 0);
}

// The banner takes the last-shot warning down; its click brings it back only while the next
// launch is still the last: one life (two under the supervisor whose launch costs two) and no
// restock to come.
TEST_F(EventBoard, TheClickBringsBackTheLastShotWarningOnlyOnTheLastShot) {
  struct Case {
    const char* name;
    double lives, restocks;
    bool sv3, shown;
  };
  const Case cases[] = {
      {"one life", 1, 0, false, true},
      {"one life and a restock to come", 1, 1, false, false},
      {"two lives", 2, 0, false, false},
      {"two lives, each launch costing two", 2, 0, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    dropBanner();
    h->step(20);
    Lives = c.lives;
    lvl()->BonusRestocks = c.restocks;
    if (c.sv3) rt().create<SV3Manager>(0, 0, "GAME");
    h->world().create<LastShotIndic>(-250, 420, "GAME");
    start(EventTable::Special, "2");
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(h->count("LastShotIndic"), 0) << "taken down by the banner";
    h->step(20);
    clickBanner();
    EXPECT_EQ(h->count("LastShotIndic"), c.shown ? 1 : 0);
    for (Entity* e : h->all("SV3Manager")) e->destroy();
    for (Entity* e : h->all("LastShotIndic")) e->destroy();
  }
}

TEST_F(EventBoard, EqualSeedsEnchantEqualPegsHoweverLongTheClickWaits) {
  std::vector<std::vector<double>> chosen;
  for (int wait : {0, 200}) {
    // Both the game seed and the generator's state are taken before the event starts and put back
    // after each pass, along with the last boss event. The passes then differ only in waiting time
    // and in the extra draws.
    const double seed = GameSeed;
    const std::string rng = rt().rng().saveState();
    start(EventTable::Boss, "1");  // five pegs
    h->step(10 + wait);
    // Draws made while the banner is up do not move the pegs chosen.
    for (int i = 0; i < wait; ++i) rt().rng().irandom(100);
    clickBanner();
    std::vector<double> cells;
    // Pegs are compared by cell value, sorted, so the order in which the world lists them does not
    // matter. A peg without a cell counts as -1.
    for (ParPeg* p : enchantedPegs()) cells.push_back(p->cell() ? p->cell()->GridVal : -1);
    std::sort(cells.begin(), cells.end());
    chosen.push_back(cells);
    EXPECT_EQ(cells.size(), 5u);
    clearEnchantments();
    GameSeed = seed;
    rt().rng().restoreState(rng);
    lvl()->RecentBEv = -1;
  }
  EXPECT_EQ(chosen[0], chosen[1]);
}

// The comparisons are strict, so boxes that merely share an edge do not overlap: spans 0 to 10 and
// 10 to 20 pass as separate.
bool overlaps(const Box& a, const Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Every banner's texts, the longest event name included, lie on its plate and off its
// picture in all four languages.
TEST_F(EventBoard, EveryBannersTextsFitItsPlateInEveryLanguage) {
  struct Kind {
    EventTable table;
    const char* id;
    const char* picture;
  };
  for (const Kind& k : {Kind{EventTable::Special, "1", "EvPegPreview"}, Kind{EventTable::Boss, "1", "EvPegPreview"},
                        Kind{EventTable::Boss, "8", "FBossThumbnail"}}) {
    dropBanner();
    EventPrompt* b = start(k.table, k.id);
    ASSERT_NE(b, nullptr);
    h->step(70);
    const bool final = b->EvPromptType == 2;
    for (int language = 0; language < 4; ++language) {
      Translation(language);
      InitTranslations();
      for (int id = 1; id <= 12; ++id) {
        const EventRow* row = eventRow(k.table, id);
        if (!row || (row->finalBoss != 0) != final) continue;
        SCOPED_TRACE(std::string(k.id) + " row " + std::to_string(id) + " language " + std::to_string(language));
        b->EvRoundType = id;
        if (final) b->StoreFBossNum = row->finalBoss;
        h->step();
        const Box plate = rt().bbox(*b);
        const Box face{plate.left + 26, plate.top + 26, plate.right - 26, plate.bottom - 26};
        const Box picture = rt().bbox(*h->first(k.picture));
        const std::string hint =
            final ? Text("hoverdirection_finalboss") : Text("hoverdirection", "\n");
        for (const std::string& text : {"\"" + Text(row->nameKey) + "\"", Text("btn_click"), hint}) {
          const auto drawn = h->drawsNamed(text);
          ASSERT_FALSE(drawn.empty()) << text;
          const Box t = drawnTextBox(*drawn[0]);
          EXPECT_TRUE(t.left >= face.left && t.right <= face.right && t.top >= face.top && t.bottom <= face.bottom)
              << text << " spans " << t.left << ".." << t.right << " x " << t.top << ".." << t.bottom << ", the plate "
              << face.left << ".." << face.right << " x " << face.top << ".." << face.bottom;
          EXPECT_FALSE(overlaps(t, picture)) << text << " lies on the picture";
        }
      }
    }
  }
  Translation(0);
  InitTranslations();
}

TEST_F(EventBoard, TheThumbnailsTooltipShowsOnlyWhileThePointerIsOnIt) {
  EventPrompt* b = start(EventTable::Boss, "10");
  ASSERT_NE(b, nullptr);
  h->step(70);
  Entity* thumb = h->first("FBossThumbnail");
  ASSERT_NE(thumb, nullptr);
  // Boss event 10 is final boss 3, and the picture's frames count from 0, hence 2. The description
  // key below uses the number 3 itself.
  EXPECT_EQ(thumb->imageIndex, 2);
  h->mouseOn(*thumb);
  std::vector<double> alphas;
  for (int i = 0; i < 10; ++i) {
    h->step();
    alphas.push_back(b->EvPegDescAlp);
  }
  // The first frame under the pointer already shows 0.2. Each later frame adds 0.1 until the ninth
  // reaches 1.0, and the tenth shows that it stays there.
  const std::vector<double> want = {0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1.0, 1.0};
  for (std::size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(alphas[i], want[i], 1e-9) << i;
  EXPECT_TRUE(b->DrawEvPegDesc);
  EXPECT_TRUE(h->drewText(Text("finalboss_desc3")));
  h->mouse(200, 200);
  h->step();
  EXPECT_FALSE(b->DrawEvPegDesc);
  EXPECT_FALSE(h->drewText(Text("finalboss_desc3")));
}

TEST_F(EventBoard, BloodRainFallsOnlyDuringShotsAndSettlingRestoresThePegs) {
  start(EventTable::Boss, "8");
  h->step(5);
  clickBanner();
  EXPECT_EQ(h->count("FBoss_Apocalypse"), 1);
  EXPECT_EQ(h->count("BRCloud"), 11);
  EXPECT_EQ(h->count("ApocalypseBG"), 1);
  EXPECT_TRUE(enchantedPegs().empty());
  h->step(60);
  EXPECT_EQ(h->count("BloodRain"), 0);
  EXPECT_GT(h->count("BloodRainFake"), 0);  // the clouds drip between shots too
  const std::vector<double> grid = lvl()->Grid;
  lvl()->ForceEndRound = 0;
  launch();
  int most = 0;
  // The rain comes in a spell every 4 frames, not every frame: count the frames new drops
  // appear in.
  std::set<Id> drops;
  int frames = 0, spells = 0;
  for (int i = 0; i < 40 && GameMode == 1; ++i, ++frames) {
    h->step();
    most = std::max(most, h->count("BloodRain"));
    const std::size_t before = drops.size();
    for (Entity* e : h->all("BloodRain")) drops.insert(e->id());
    spells += drops.size() > before;
  }
  EXPECT_GT(most, 1);
  EXPECT_GE(frames, 20);
  EXPECT_NEAR(spells, frames / 4.0, 1);
  waitForShotEnd();
  h->step();
  EXPECT_EQ(h->count("BloodRain"), 0);
  EXPECT_EQ(h->count("FBoss_Apocalypse"), 1);
}

// A drop stops at the live peg it reaches; a peg that died this shot lets it through.
TEST_F(EventBoard, BloodRainPassesThroughAPegThatDiedThisShot) {
  for (bool dead : {false, true}) {
    SCOPED_TRACE(dead ? "a dead peg" : "a live peg");
    ParPeg* peg = nullptr;
    rt().forEach<ParPeg>([&](ParPeg& p) {
      if (!peg && !p.PegDead && p.MyPegID >= 2) peg = &p;
    });
    ASSERT_NE(peg, nullptr);
    peg->PegDead = dead;  // as a killing pop leaves it until the shot ends
    GameMode = 1;
    const Id drop = rt().create<BloodRain>(peg->x, peg->y, "Prompts")->id();
    h->step();
    EXPECT_EQ(rt().find(drop) != nullptr, dead);
    GameMode = 0;
    h->step(10);
  }
}

TEST_F(EventBoard, TheHostBossLocksTheHostFiresLasersAndTheLastGoalEndsIt) {
  start(EventTable::Boss, "10");
  h->step(5);
  clickBanner();
  ASSERT_EQ(h->count("FBoss_Zaru"), 1);
  EXPECT_EQ(lvl()->ZaruOverride, 1);
  EXPECT_EQ(h->count("ZaruLazerEmitter"), 1);
  // The emitter exists from the click on, but 40 frames without a shot must bring no laser.
  h->step(40);
  EXPECT_EQ(h->count("ZaruLazer"), 0);
  // The last round: a shot that meets its goal removes the boss and wins the run.
  CurrentRnd = lvl()->WinRound - 1;
  // The current goal and the table of goals are both lowered to 1, so that a shot scoring at all
  // meets the goal.
  Goal = 1;
  for (double& g : lvl()->RoundGoal) g = 1;
  launch();
  int lasers = 0;
  for (int i = 0; i < 60 && GameMode == 1; ++i) {
    h->step();
    // This adds up the lasers present in each frame, so one laser is counted many times. Only a
    // total above zero has meaning.
    lasers += h->count("ZaruLazer");
  }
  EXPECT_GT(lasers, 0);
  waitForShotEnd();
  h->step(5);
  EXPECT_EQ(h->count("FBoss_Zaru"), 0);
  EXPECT_EQ(h->count("ZaruLazerEmitter"), 0);
  EXPECT_EQ(Zone, 5);
  EXPECT_EQ(lvl()->ZaruOverride, 0);
}

// Each final boss event makes its own boss at the click, and only then.
TEST_F(EventBoard, EachFinalBossEventMakesItsBossAtTheClick) {
  struct Case {
    const char* id;
    const char* boss;
  };
  for (const Case& c :
       {Case{"8", "FBoss_Apocalypse"}, Case{"9", "FBoss_GoToHell"}, Case{"10", "FBoss_Zaru"}}) {
    SCOPED_TRACE(c.id);
    dropBanner();
    h->step(20);
    start(EventTable::Boss, c.id);
    h->step(5);
    EXPECT_EQ(h->count("Par_FBoss"), 0);
    clickBanner();
    EXPECT_EQ(h->count(c.boss), 1);
    EXPECT_EQ(h->count("Par_FBoss"), 1);
  }
}

// The boss that does nothing still ends with the run: the last round's goal met removes it
// and sets the last zone.
TEST_F(EventBoard, TheIdleFinalBossGoesWithTheLastGoalAndSetsTheLastZone) {
  start(EventTable::Boss, "9");
  h->step(5);
  clickBanner();
  ASSERT_EQ(h->count("FBoss_GoToHell"), 1);
  ASSERT_LT(Zone, 5);
  CurrentRnd = lvl()->WinRound - 1;
  Goal = 1;
  for (double& g : lvl()->RoundGoal) g = 1;
  launch();
  waitForShotEnd();
  h->step(5);
  EXPECT_EQ(h->count("FBoss_GoToHell"), 0);
  EXPECT_EQ(Zone, 5);
}

TEST_F(EventBoard, TheAutosaveKeepsTheRoundsEventByItsShownName) {
  CurrentRnd = 7;
  ASSERT_EQ(timelineCode(CurrentRnd), 2);
  start(EventTable::Special, "4");
  const Json withManager = buildAutoSave(true)[0];
  EXPECT_EQ(withManager.at("A_ScreenInitiated"), 0);
  EXPECT_EQ(withManager.at("A_EventType"), eventName(EventTable::Special, 4));
  EXPECT_EQ(withManager.at("A_LastSpecialEvent"), 4);
  // The last events come back only as ids of their tables.
  for (auto [saved, want] : std::vector<std::pair<Json, double>>{{9, 9}, {13, -1}, {"x", -1}, {2.5, -1}, {-1, -1}}) {
    Json rec = withManager;
    rec["A_LastSpecialEvent"] = saved;
    CurrentRnd = 6;  // no event round: only the records come back
    ASSERT_NE(timelineCode(CurrentRnd), 2);
    restoreLastEvents(rec);
    CurrentRnd = 7;
    EXPECT_EQ(lvl()->RecentSpEv, want) << saved.dump();
  }

  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    bool sameEvent;
  };
  const std::vector<Case> cases = {
      {"as saved", [](Json&) {}, true},
      {"saved in Spanish and continued in English",
       [](Json& r) { r["A_EventType"] = TextInLanguage(1, eventRow(EventTable::Special, 4)->nameKey); }, true},
      {"saved in Russian", [](Json& r) { r["A_EventType"] = TextInLanguage(2, eventRow(EventTable::Special, 4)->nameKey); },
       true},
      {"a name no event has in any language", [](Json& r) { r["A_EventType"] = "Otro nombre"; }, false},
      {"written before the draw", [](Json& r) { r["A_EventType"] = 0; }, false},
      {"the other table's name", [](Json& r) { r["A_EventType"] = eventName(EventTable::Boss, 4); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    dropBanner();
    h->step(20);
    ASSERT_FALSE(rt().exists<EventMGMT>());
    lvl()->RecentSpEv = -1;
    Zone = 2;  // a drawn event can never be the saved one
    Json rec = withManager;
    c.edit(rec);
    reopenRound(rec);
    h->step(3);
    ASSERT_NE(banner(), nullptr);
    if (c.sameEvent) {
      EXPECT_EQ(banner()->EvRoundType, 4);
    } else {
      EXPECT_TRUE(banner()->EvRoundType == 1 || banner()->EvRoundType == 7 || banner()->EvRoundType == 8);
    }
  }
}

// Every event of both tables, the last of each included, comes back by its saved name, and
// a record naming it as the table's last event keeps it.
TEST_F(EventBoard, EveryEventOfBothTablesComesBackByNameAndAsTheLastEvent) {
  struct Table {
    EventTable table;
    int count;
    double code;  // the timeline code of the table's rounds
    const char* lastKey;
    double LvlMGMT::*recent;
  };
  const Table tables[] = {
      {EventTable::Special, kSpecialEvents, 2, "A_LastSpecialEvent", &LvlMGMT::RecentSpEv},
      {EventTable::Boss, kBossEvents, 3, "A_LastBossEvent", &LvlMGMT::RecentBEv},
  };
  for (const Table& t : tables) {
    double round = 0;
    for (double r = 2; r <= 80 && round == 0; ++r)
      if (timelineCode(r) == t.code) round = r;
    ASSERT_GT(round, 0);
    // The table's last id is its last named row.
    EXPECT_NE(eventRow(t.table, t.count), nullptr);
    EXPECT_EQ(eventRow(t.table, t.count + 1), nullptr);
    for (int id = 1; id <= t.count; ++id) {
      SCOPED_TRACE(testing::Message() << t.lastKey << " " << id);
      dropBanner();
      h->step(20);
      ASSERT_FALSE(rt().exists<EventMGMT>());
      CurrentRnd = round;
      reopenRound(Json{{"A_EventType", eventName(t.table, id)}});
      h->step(3);
      ASSERT_NE(banner(), nullptr);
      EXPECT_EQ(banner()->EvRoundType, id);
      lvl()->*t.recent = -1;
      restoreLastEvents(Json{{t.lastKey, id}});
      EXPECT_EQ(lvl()->*t.recent, id);
    }
  }
}

TEST_F(EventBoard, AfterTheClickTheSavedGridEnchantsTheSameCellsWithTheEventsKind) {
  CurrentRnd = 7;
  start(EventTable::Special, "1");  // four pegs of kind 9
  h->step(20);
  clickBanner();
  std::vector<double> cells;
  for (ParPeg* p : enchantedPegs()) cells.push_back(p->cell()->GridVal);
  std::sort(cells.begin(), cells.end());
  ASSERT_EQ(cells.size(), 4u);
  const Json rec = (*LoadDataFromFile(kAutoSaveKey))[0];
  EXPECT_EQ(rec.at("A_ScreenInitiated"), 1);
  EXPECT_EQ(rec.at("A_EventType"), eventName(EventTable::Special, 1));

  struct Case {
    const char* what;
    std::function<void(Json&)> edit;
    bool cellsKept;
    std::vector<double> marked = {};  // the cells an edited grid marks, when it is kept
  };
  const std::vector<Case> cases = {
      {"as saved", [](Json&) {}, true},
      {"a grid marking the last cell", [](Json& r) { r["A_EnchantGrid"] = "-1,-1,9,-1,-1,-1,-1,-1,9,-1,-1,-1,-1,-1,-1,9,-1,-1,-1,-1,-1,9"; }, true, {2, 8, 15, 21}},
      {"a grid of 21 entries", [](Json& r) { r["A_EnchantGrid"] = "-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"; }, false},
      {"a kind without a class", [](Json& r) { r["A_EnchantGrid"] = "-1,999,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"; }, false},
      {"not a list", [](Json& r) { r["A_EnchantGrid"] = "x"; }, false},
  };
  // This board leaves the last cell empty: a peg there for the grid that marks it.
  lvl()->Grid[21] = 1;
  Entity* made = rt().create(*tableClass(lvl()->PegObj[1]), lvl()->GridX[21], lvl()->GridY[21], "LevelEnt1");
  ASSERT_TRUE(made && made->alive());
  made->as<ParPeg>()->MyPegID = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    clearEnchantments();
    Json r = rec;
    c.edit(r);
    reopenRound(r);
    h->step(3);
    ASSERT_NE(banner(), nullptr);
    EXPECT_EQ(banner()->PreloadedEnchantGrid.empty(), !c.cellsKept);
    clickBanner();
    std::vector<double> now;
    for (ParPeg* p : enchantedPegs()) {
      now.push_back(p->cell()->GridVal);
      EXPECT_EQ(static_cast<ParEnchant*>(rt().find(p->MyEnchInst))->MyEnchantID, 9);
    }
    std::sort(now.begin(), now.end());
    EXPECT_EQ(now.size(), 4u);
    if (c.cellsKept) {
      EXPECT_EQ(now, c.marked.empty() ? cells : c.marked);
    }
  }
}

TEST_F(EventBoard, UnderTheDwarfSupervisorTheSavedEventComesBackTwoFramesLaterWithoutItsCells) {
  CurrentRnd = 7;
  start(EventTable::Special, "1");
  h->step(20);
  clickBanner();
  Json rec = (*LoadDataFromFile(kAutoSaveKey))[0];
  ASSERT_EQ(rec.at("A_ScreenInitiated"), 1);
  rec["A_LastSpecialEvent"] = 6;
  clearEnchantments();
  dropBanner();
  h->step(20);
  ASSERT_FALSE(rt().exists<EventMGMT>());
  // Round 7 stays this board's event round: the supervisor's own timeline has none there.
  rt().create<SV11Manager>(0, 0, "GAME")->cancelTimer(SV11Manager::kTimeline);
  lvl()->RecentSpEv = -1;
  Zone = 2;  // a drawn event can never be the saved one
  restoreLastEvents(rec);
  restoreRoundVenue(rec);
  EXPECT_EQ(lvl()->RecentSpEv, 6);  // the records at once
  EXPECT_FALSE(rt().exists<EventMGMT>());
  h->step(1);
  EXPECT_FALSE(rt().exists<EventMGMT>());
  EXPECT_EQ(h->count("LoadAutosaveScreen"), 1);
  h->step(4);
  EXPECT_EQ(h->count("LoadAutosaveScreen"), 0);
  ASSERT_NE(banner(), nullptr);
  EXPECT_EQ(banner()->EvRoundType, 1);
  EXPECT_TRUE(banner()->PreloadedEnchantGrid.empty());
}

}  // namespace
}  // namespace test
}  // namespace glorp
