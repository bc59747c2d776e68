// The dwarf supervisor's gem rounds through the real game: the round types drawn for the
// run, the run's own timeline, each round's mix landing on the board 50 frames after the
// first board and a frame after each won round's restocks, fresh again after a miss, the
// autosave and the continue, and the gem tooltip. The gems themselves are stand-ins that
// only count their firings (modes/fixture_gems.h), so a planned shot keeps its outcome.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "core/localisation.h"
#include "core/shared.h"
#include "modes/dwarf_rounds.h"
#include "modes/fixture_gems.h"
#include "modes/run_modifiers.h"
#include "perks/enchant_art.h"
#include "perks/enchant_queue.h"
#include "perks/enchantments.h"
#include "perks/gift_screen.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/owned_fixture.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/shop_player.h"
#include "support/shots.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

using Kinds = std::multiset<int>;

// The kinds of a mix as the round-type table has them, written out here on their own.
const std::map<int, Kinds> kMixKinds = {
    {1, {21, 23, 43}},
    {2, {21, 24, 24, 24, 43}},
    {3, {22, 21, 21, 40}},
    {4, {23, 23, 23, 42}},
    {5, {28, 24, 42}},
    {11, {30, 30, 42, 42}},
    {26, {28, 28, 28, 28, 30, 30, 30, 42, 42, 42}},
    {33, {32, 32, 32, 25, 38, 38}},
    {42, {27, 27, 27, 27, 27, 36, 36, 42, 42}},
};

struct Gem {
  int cell, kind;
  double fired;
  bool operator<(const Gem& o) const { return cell < o.cell; }
};

struct DwarfRun : ::testing::Test {
  std::unique_ptr<Harness> h;

  // A dwarf run (or supervisor `svid`'s) from its board room's start, the first board on its
  // way; the gems are the stand-ins.
  void start(std::uint64_t seed, double svid = 11, HarnessOptions opts = {}) {
    h.reset();
    opts.room = "";
    opts.seed = seed;
    h = std::make_unique<Harness>(opts);
    ASSERT_TRUE(bootPastSplash(*h));
    rt().create<FixtureGemTable>(0, 0, "GAME");
    fixtureGemFirings().clear();
    lvl()->SVID = svid;
    ASSERT_TRUE(enterBareBoard(*h));
    // The run starts as a start without the door does.
    lvl()->UseInitDoor = false;
    lvl()->setTimer(LvlMGMT::kRunStart, 1);
  }
  SV11Manager& sv() { return *rt().first<SV11Manager>(); }

  // Steps until the first board has been laid (the placement is then on its way) and
  // returns that frame.
  std::uint64_t untilFirstBoard() {
    EXPECT_TRUE(h->stepUntil([&] { return sv().timerRunning(SV11Manager::kGemPegs); }, 300));
    return h->frame();
  }
  // Steps until the kind grid holds gems, and returns that frame.
  std::uint64_t untilGems(int limit = 300) {
    EXPECT_TRUE(h->stepUntil(
        [&] {
          const EnchantMGMT* em = rt().first<EnchantMGMT>();
          return em && std::any_of(em->EnchantGrid.begin(), em->EnchantGrid.end(), [](double k) { return k != -1; });
        },
        limit));
    return h->frame();
  }
  // Lets the bolts land and the rebuilt board show its gems.
  void settle() {
    h->stepUntil([] { return !rt().exists<EnchanterBolt>() && !rt().exists<FakePegPar>(); }, 300);
    h->step(6);
  }

  // The gems standing on cells, by cell; those of a board frozen under a venue too.
  std::vector<Gem> gems() {
    std::vector<Gem> out;
    for (Entity* e : rt().allIncludingInactive(ParEnchant::classInfo())) {
      auto* g = static_cast<ParEnchant*>(e);
      if (!g->alive() || g->EnchTempInst != 0) continue;
      int cell = -1;
      for (Entity* c : rt().allIncludingInactive(GridCell::classInfo()))
        if (c->alive() && c->x == g->x && c->y == g->y) cell = static_cast<int>(static_cast<GridCell*>(c)->GridVal);
      out.push_back({cell, static_cast<int>(g->MyEnchantID), g->EnchTrigCount});
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  static Kinds kindsOf(const std::vector<Gem>& v) {
    Kinds k;
    for (const Gem& g : v) k.insert(g.kind);
    return k;
  }
  static std::string cellsOf(const std::vector<Gem>& v) {
    std::ostringstream s;
    for (const Gem& g : v) s << g.cell << ':' << g.kind << ' ';
    return s.str();
  }

  // Every check of a placed board: one gem a cell, each on a peg the model holds, the kind
  // grid agreeing, and the autosave written with it.
  void expectPlaced(const std::vector<Gem>& v) {
    const EnchantMGMT& em = *rt().first<EnchantMGMT>();
    std::set<int> cells;
    for (const Gem& g : v) {
      EXPECT_TRUE(cells.insert(g.cell).second) << "two gems on cell " << g.cell;
      ASSERT_GE(g.cell, 1);
      EXPECT_GT(lvl()->Grid[static_cast<std::size_t>(g.cell)], 0) << "cell " << g.cell;
      EXPECT_EQ(em.EnchantGrid[static_cast<std::size_t>(g.cell)], g.kind) << "cell " << g.cell;
    }
    std::ostringstream want;
    for (int n = 0; n <= 21; ++n) {
      auto it = std::find_if(v.begin(), v.end(), [&](const Gem& g) { return g.cell == n; });
      want << (n ? "," : "") << (it == v.end() ? -1 : it->kind);
    }
    const std::optional<Json> saved = LoadDataFromFile(kAutoSaveKey);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ((*saved)[0].at("A_EnchantGrid"), want.str());
  }

  // Lays round type `type` on the board as it stands, as a round's placement does.
  void place(int type) {
    sv().DwarfZaruEvRoundTimeline[static_cast<std::size_t>(CurrentRnd)] = type;
    TriggerGemRockPegSpawn(1);
    h->step();
    settle();
  }
  // Takes every gem off, as a won round does.
  void wipe() {
    EnchantMGMT& em = *rt().first<EnchantMGMT>();
    std::fill(em.EnchantGrid.begin(), em.EnchantGrid.end(), -1);
    for (Entity* e : rt().all(ParEnchant::classInfo())) e->destroy();
    h->step(2);
  }
  // Only the cells of `occupied` keep their pegs.
  void boardOf(const std::set<int>& occupied) {
    for (int n = 1; n <= 21; ++n) lvl()->Grid[static_cast<std::size_t>(n)] = occupied.count(n) ? 3 : -1;
    rt().create<SafetyGridRefresh>(0, 0, "GAME");
    h->step(4);
  }

  // A shot played out to its settlement.
  void shoot(double x) {
    ASSERT_TRUE(h->stepUntil(readyToShoot, 600)) << "the board never stood ready for a shot";
    h->aimAndLaunch(x, 800);
    ASSERT_TRUE(h->stepUntil([] { return GameMode == 0 && !rt().exists<ParGlorp>(); }, 3000));
  }
};

// ---- the round types and the timeline ----

TEST_F(DwarfRun, RoundTypesAreDrawnByBandAndGoOnPastTheTable) {
  struct Band {
    int from, to;
    std::set<int> odd, even;
  };
  auto range = [](int a, int b) {
    std::set<int> s;
    for (int t = a; t <= b; ++t) s.insert(t);
    return s;
  };
  const Band bands[] = {
      {1, 5, {1, 4, 5}, {2, 3}},
      {6, 20, range(10, 12), range(6, 9)},
      {21, 60, range(13, 19), range(20, 24)},
      {61, 81, range(25, 33), range(34, 42)},
      {82, 2100, range(13, 33), range(13, 33)},
  };
  start(3);
  std::map<int, std::set<int>> seen;  // band index*2 + odd -> types drawn
  // Tables of several runs, each drawn by the generator as it stands at the manager's start.
  for (int run = 0; run < 12; ++run) {
    rt().rng().setSeed(100 + static_cast<std::uint64_t>(run));
    auto* m = rt().create<SV11Manager>(0, 0, "GAME");
    ASSERT_EQ(m->DwarfZaruEvRoundTimeline.size(), 1500u);
    EXPECT_EQ(m->DwarfZaruEvRoundTimeline[0], 0);
    EXPECT_EQ(m->DwarfZaruEvRoundType, 1);
    // Past round 1499 the table grows by the last band's rule as rounds come.
    const int far = m->roundType(2100);
    ASSERT_EQ(m->DwarfZaruEvRoundTimeline.size(), 2101u);
    EXPECT_EQ(far, m->DwarfZaruEvRoundTimeline[2100]);
    for (int r = 1; r <= 2100; ++r) {
      const double t = m->DwarfZaruEvRoundTimeline[static_cast<std::size_t>(r)];
      for (std::size_t b = 0; b < std::size(bands); ++b) {
        if (r < bands[b].from || r > bands[b].to) continue;
        const std::set<int>& allowed = r % 2 ? bands[b].odd : bands[b].even;
        EXPECT_TRUE(allowed.count(static_cast<int>(t))) << "round " << r << " type " << t;
        seen[static_cast<int>(b) * 2 + r % 2].insert(static_cast<int>(t));
      }
    }
    m->destroy();
  }
  for (std::size_t b = 0; b < std::size(bands); ++b) {
    EXPECT_EQ(seen[static_cast<int>(b) * 2 + 1], bands[b].odd) << "band from " << bands[b].from;
    EXPECT_EQ(seen[static_cast<int>(b) * 2], bands[b].even) << "band from " << bands[b].from;
  }
}

TEST_F(DwarfRun, TheRunHasItsOwnTimelineWithoutEventsAndOneBoss) {
  const std::set<int> shops = {5, 10, 19, 25, 30, 35, 39, 45, 50, 59, 65, 70, 75, 79};
  const std::set<int> chests = {9, 21, 29, 41, 49, 61, 69};
  for (double svid : {0.0, 11.0}) {
    SCOPED_TRACE(svid);
    start(5, svid);
    h->step(4);
    std::vector<double>* tl = timelineCodes();
    ASSERT_NE(tl, nullptr);
    ASSERT_GE(tl->size(), 82u);
    // The plain run keeps its events and its bosses of rounds 20, 40 and 60.
    EXPECT_EQ((*tl)[7], svid == 11 ? 0 : 2);
    EXPECT_EQ((*tl)[40], svid == 11 ? 0 : 3);
    if (svid != 11) continue;
    for (int r = 1; r <= 81; ++r) {
      const int want = shops.count(r) ? 1 : chests.count(r) ? 5 : (r == 15 || r == 55) ? 6 : r == 80 ? 3 : r == 81 ? 4 : 0;
      EXPECT_EQ((*tl)[static_cast<std::size_t>(r)], want) << "round " << r;
    }
  }
}

// ---- placement ----

TEST_F(DwarfRun, EachMixLandsOnFreeOccupiedCellsAndAFullBoardStopsIt) {
  struct Case {
    int type;
    std::set<int> occupied;  // the cells keeping their pegs
    std::set<int> enchanted;  // of them, already carrying a gem before the placement
    std::size_t placed;
    std::set<int> emptied = {};  // of them, marked empty while their pegs still stand
  };
  std::set<int> all;
  for (int n = 1; n <= 21; ++n) all.insert(n);
  const Case cases[] = {
      {1, all, {}, 3},
      {11, all, {}, 4},
      {26, all, {}, 10},
      {42, all, {}, 9},
      {33, {2, 4, 6, 8, 10, 12, 14}, {}, 6},
      // More gems than free pegs: every free peg gets one, the rest of the round is skipped.
      {26, {1, 5, 9, 13, 17, 21}, {}, 6},
      {42, {3, 4, 5, 6, 7}, {4, 6}, 5},
      // No free peg at all: nothing lands, and the autosave still follows.
      {1, {5, 9}, {5, 9}, 2},
      // A cell marked empty takes no gem, whatever still stands on it.
      {42, {3, 4, 5, 6, 7}, {}, 2, {3, 4, 5}},
  };
  start(11);
  untilFirstBoard();
  untilGems();
  settle();
  for (const Case& c : cases) {
    SCOPED_TRACE("type " + std::to_string(c.type) + " on " + std::to_string(c.occupied.size()) + " pegs");
    wipe();
    boardOf(c.occupied);
    for (int n : c.enchanted) {
      auto* cell = rt().find<GridCell>(lvl()->GridInst[static_cast<std::size_t>(n)]);
      ParPeg* peg = static_cast<ParPeg*>(rt().instanceAt(ParPeg::classInfo(), cell->x, cell->y));
      ASSERT_NE(peg, nullptr);
      EnchantPeg(*peg, 21, true);
    }
    for (int n : c.emptied) rt().find<GridCell>(lvl()->GridInst[static_cast<std::size_t>(n)])->ImEmpty = true;
    place(c.type);
    const std::vector<Gem> v = gems();
    EXPECT_EQ(v.size(), c.placed) << cellsOf(v);
    expectPlaced(v);
    std::vector<Gem> fresh;
    for (const Gem& g : v) {
      EXPECT_TRUE(c.occupied.count(g.cell) && !c.emptied.count(g.cell))
          << "a gem on the empty cell " << g.cell;
      if (!c.enchanted.count(g.cell)) fresh.push_back(g);
    }
    EXPECT_EQ(sv().DwarfZaruEvRoundType, c.type);
    const Kinds mix = kMixKinds.at(c.type);
    const Kinds got = kindsOf(fresh);
    if (fresh.size() == mix.size()) {
      EXPECT_EQ(got, mix) << cellsOf(v);
    } else {
      // Cut short: what landed is the front of the mix, in its order.
      EXPECT_TRUE(std::includes(mix.begin(), mix.end(), got.begin(), got.end())) << cellsOf(v);
    }
  }
}

// Round 1's mix lands 50 frames after the first board, each gem flashing green and each
// rock red; the placement's draws are its seed's first, whatever was drawn before, and the
// seed is left where it was.
TEST_F(DwarfRun, RoundOnesMixLandsFiftyFramesAfterTheFirstBoardWithItsFlashes) {
  std::vector<Gem> first;
  for (bool drawsBefore : {false, true}) {
    SCOPED_TRACE(drawsBefore ? "other draws in between" : "straight");
    start(21);
    const std::uint64_t laid = untilFirstBoard();
    const std::uint64_t seed = rt().rng().seed();
    if (drawsBefore)
      for (int i = 0; i < 23; ++i) rt().rng().next();
    EXPECT_EQ(untilGems() - laid, 50u);
    EXPECT_EQ(rt().rng().seed(), seed);
    EXPECT_TRUE(rt().exists<EnchImgIdSync>());
    EXPECT_TRUE(rt().exists<EnchQueue>());
    // The flashes of this frame, by where they stand.
    std::map<std::pair<double, double>, int> flashes;
    for (Entity* e : rt().all(BlankObj::classInfo()))
      if (e->alive() && e->sprite == ench_spr::appear()) flashes[{e->x, e->y}] = e->blend;
    const int type = static_cast<int>(sv().DwarfZaruEvRoundType);
    EXPECT_TRUE(type == 1 || type == 4 || type == 5) << type;
    EXPECT_EQ(type, sv().DwarfZaruEvRoundTimeline[1]);
    settle();
    const std::vector<Gem> v = gems();
    EXPECT_EQ(kindsOf(v), kMixKinds.at(type)) << cellsOf(v);
    expectPlaced(v);
    ASSERT_EQ(flashes.size(), v.size());
    for (const Gem& g : v) {
      auto* cell = rt().find<GridCell>(lvl()->GridInst[static_cast<std::size_t>(g.cell)]);
      auto it = flashes.find({cell->x, cell->y});
      ASSERT_NE(it, flashes.end()) << "no flash on cell " << g.cell;
      EXPECT_EQ(it->second, g.kind >= 38 ? rgb(255, 0, 0) : rgb(0, 255, 0)) << "kind " << g.kind;
    }
    if (drawsBefore) {
      EXPECT_EQ(cellsOf(v), cellsOf(first));
    } else {
      first = v;
    }
  }
  h->step(25);
  for (Entity* e : rt().all(BlankObj::classInfo())) EXPECT_NE(e->sprite, ench_spr::appear()) << "a flash outlived its frames";
}

TEST_F(DwarfRun, EqualSeedsPlaceEquallyAndOtherSeedsElsewhere) {
  auto placement = [&](std::uint64_t seed) {
    start(seed);
    untilFirstBoard();
    untilGems();
    settle();
    return cellsOf(gems());
  };
  const std::string a = placement(31);
  EXPECT_EQ(placement(31), a);
  std::set<std::string> others;
  for (std::uint64_t seed : {32, 33, 34, 35}) others.insert(placement(seed));
  others.insert(a);
  EXPECT_GT(others.size(), 2u) << "the placement hardly depends on the seed";
}

// ---- the round cycle ----

TEST_F(DwarfRun, AMissRenewsTheGemsAndAWinBringsTheNextMix) {
  start(41);
  untilFirstBoard();
  untilGems();
  settle();
  const std::vector<Gem> round1 = gems();
  ASSERT_FALSE(round1.empty());

  // A shot that misses: the gems it hit fired once each, and all stand fresh again after.
  lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 1e9);
  Goal = 1e9;
  fixtureGemFirings().clear();
  shoot(900);
  settle();
  int fired = 0;
  for (auto [kind, n] : fixtureGemFirings()) {
    fired += n;
    EXPECT_LE(n, static_cast<int>(kMixKinds.at(static_cast<int>(sv().DwarfZaruEvRoundType)).count(kind)))
        << "kind " << kind << " fired more often than it stands";
  }
  EXPECT_GT(fired, 0) << "the shot hit no gem: aim elsewhere";
  EXPECT_EQ(CurrentRnd, 1);
  const std::vector<Gem> renewed = gems();
  EXPECT_EQ(cellsOf(renewed), cellsOf(round1));
  for (const Gem& g : renewed) EXPECT_EQ(g.fired, 0) << "cell " << g.cell;

  // A winning shot: the gems go with the round, the clock stays, and round 2's mix lands.
  lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 1);
  Goal = 1;
  h->aimAndLaunch(1000, 800);
  ASSERT_TRUE(h->stepUntil([] { return CurrentRnd == 2; }, 3000));
  EXPECT_TRUE(gems().empty());
  EXPECT_TRUE(rt().exists<EnchImgIdSync>());
  untilGems(1500);
  settle();
  const int type = static_cast<int>(sv().DwarfZaruEvRoundType);
  EXPECT_EQ(type, sv().DwarfZaruEvRoundTimeline[2]);
  EXPECT_TRUE(type == 2 || type == 3) << type;
  const std::vector<Gem> round2 = gems();
  EXPECT_EQ(kindsOf(round2), kMixKinds.at(type)) << cellsOf(round2);
  expectPlaced(round2);
}

// A chest round of the dwarf's own timeline opens its gift a moment after the round's
// events, once the round's gems have been asked for.
TEST_F(DwarfRun, ItsChestRoundsOpenTheGift) {
  start(41);
  untilFirstBoard();
  untilGems();
  settle();
  CurrentRnd = 8;
  lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 1);
  Goal = 1;
  h->aimAndLaunch(1000, 800);
  ASSERT_TRUE(h->stepUntil([] { return CurrentRnd == 9; }, 3000));
  ASSERT_EQ(timelineCode(9), 5);
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<GiftMGMT>(); }, 600)) << "the chest round gave nothing";
  EXPECT_EQ(rt().count<GiftMGMT>(), 1);
  h->step(5);
  EXPECT_EQ(rt().count<GiftMGMT>(), 1) << "one gift for the round";
}

// ---- saving and continuing ----

// The pause menu's save and quit a few frames on, up to the title.
void saveAndQuit(Harness& h) {
  h.step(5);
  saveAndQuitToTitle(h);
}

TEST_F(DwarfRun, AContinueWithAShopDuePutsTheGemsBackBeforeTheShopOpens) {
  start(51);
  untilFirstBoard();
  int shots = 0;
  ASSERT_TRUE(playWinningShotsUntil(*h, [&] { return CurrentRnd == 5 && shopReady(*h); }, shots));
  const std::vector<Gem> saved = gems();
  ASSERT_FALSE(saved.empty()) << "round 5 placed no gems before its shop";
  saveAndQuit(*h);
  if (HasFatalFailure()) return;
  continueFromTitle(*h);
  if (HasFatalFailure()) return;
  EXPECT_TRUE(rt().exists<SV11Manager>());
  bool loaderSeen = false, deferredSeen = false;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        loaderSeen = loaderSeen || rt().exists<DwarfZaruPegLoader>();
        deferredSeen = deferredSeen || h->count("LoadAutosaveScreen") > 0;
        return shopShowing(*h);
      },
      600));
  EXPECT_TRUE(loaderSeen);
  EXPECT_TRUE(deferredSeen) << "the shop reopened at once, not after the gems";
  EXPECT_EQ(cellsOf(gems()), cellsOf(saved)) << "the shop opened before the gems were back";
  h->stepUntil([&] { return shopReady(*h); }, 400);
  EXPECT_EQ(cellsOf(gems()), cellsOf(saved));
}

TEST_F(DwarfRun, AContinueTakesOnlyPlacedKindsFromTheSavedGrid) {
  struct Entry {
    double kind;
    bool kept;
  };
  // Laid on the board's pegs in turn.
  const Entry entries[] = {{21, true}, {26, false}, {9, false},  {43, true},   {44, false}, {31, false},
                           {42, true}, {41, false}, {0, false},  {1e6, false}, {38, true}};
  start(61);
  untilFirstBoard();
  untilGems();
  settle();
  std::vector<int> pegs, bare;
  for (int n = 1; n <= 21; ++n) (lvl()->Grid[static_cast<std::size_t>(n)] > 0 ? pegs : bare).push_back(n);
  saveAndQuit(*h);
  if (HasFatalFailure()) return;
  Json rec = *LoadDataFromFile(kAutoSaveKey);
  ASSERT_GE(pegs.size(), std::size(entries));
  std::vector<double> grid(22, -1);
  std::vector<Gem> want;
  std::map<int, double> dropped;  // cell, kind
  for (std::size_t i = 0; i < std::size(entries); ++i) {
    grid[static_cast<std::size_t>(pegs[i])] = entries[i].kind;
    if (entries[i].kept)
      want.push_back({pegs[i], static_cast<int>(entries[i].kind), 0});
    else if (entries[i].kind != -1)
      dropped[pegs[i]] = entries[i].kind;
  }
  grid[0] = 21;  // no cell
  dropped[0] = 21;
  if (!bare.empty()) grid[static_cast<std::size_t>(bare[0])] = 23;  // a gem for a cell without a peg
  std::ostringstream text;
  for (std::size_t n = 0; n < grid.size(); ++n) text << (n ? "," : "") << logText(grid[n]);
  rec[0]["A_EnchantGrid"] = text.str();
  SaveDataToFile(rec, kAutoSaveKey);
  clearRecentLog();
  continueFromTitle(*h);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<DwarfZaruPegLoader>(); }, 400));
  settle();
  std::sort(want.begin(), want.end());
  EXPECT_EQ(cellsOf(gems()), cellsOf(want));
  const std::vector<std::string>& said = recentLog();
  for (auto [cell, kind] : dropped) {
    const std::string mark = "of cell " + std::to_string(cell) + " ";
    EXPECT_TRUE(std::any_of(said.begin(), said.end(), [&](const std::string& l) { return l.find(mark) != std::string::npos; }))
        << "nothing said of cell " << cell << " (kind " << kind << ")";
  }
}

// A peg that has its gem back when the loader comes keeps that gem: it is not laid again.
TEST_F(DwarfRun, TheLoaderLeavesAPegThatHasItsGemAlready) {
  start(61);
  untilFirstBoard();
  untilGems();
  settle();
  std::vector<Id> held;
  rt().forEach<ParPeg>([&](ParPeg& p) {
    if (rt().exists(p.MyEnchInst)) held.push_back(p.MyEnchInst);
  });
  ASSERT_FALSE(held.empty());
  const std::vector<Gem> before = gems();
  auto* loader = rt().create<DwarfZaruPegLoader>(0, 0, "GAME");
  loader->PreloadedEnchantGrid = rt().first<EnchantMGMT>()->EnchantGrid;
  LoadDwarfZaruSpecPegs(*loader);
  settle();
  EXPECT_EQ(cellsOf(gems()), cellsOf(before));
  for (Id gem : held) EXPECT_TRUE(rt().exists(gem)) << "a gem was laid again over its own";
}

// ---- the tooltip ----

// Over a gem or a rock the panel shows on the gem's or the rock's backer, its name in their
// colour and the badge's frame for it, held between the top and 1040; none while the run is
// lost.
TEST_F(DwarfRun, OverAGemOrARockThePanelShowsItsKind) {
  start(71);
  untilFirstBoard();
  untilGems();
  settle();
  wipe();
  place(1);  // a ruby, a sapphire and a sandstone
  const EnchantMGMT& em = *rt().first<EnchantMGMT>();
  auto gemOf = [&](int kind) -> ParEnchant* {
    for (Entity* e : rt().all(ParEnchant::classInfo()))
      if (static_cast<ParEnchant*>(e)->MyEnchantID == kind) return static_cast<ParEnchant*>(e);
    return nullptr;
  };
  struct Case {
    int kind;
    double y;  // where the gem is moved to; 0 leaves it on its peg
    bool lost;
  } cases[] = {{21, 0, false}, {43, 0, false}, {23, 12, false}, {43, 1075, false}, {21, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.kind) + " at " + std::to_string(c.y) + (c.lost ? " lost" : ""));
    ParEnchant* g = gemOf(c.kind);
    ASSERT_NE(g, nullptr);
    if (c.y != 0) g->y = c.y;
    lvl()->GameOver = c.lost ? 1 : 0;
    h->mouse(g->x, g->y);
    h->step(2);
    const bool rock = c.kind >= 38;
    const auto backers = h->drawsNamed(rock ? "DescBoxRock" : "DescBoxGem");
    const auto other = h->drawsNamed(rock ? "DescBoxGem" : "DescBoxRock");
    EXPECT_TRUE(other.empty());
    if (c.lost) {
      EXPECT_TRUE(backers.empty()) << "a panel while the run is lost";
      EXPECT_EQ(rt().first<SV11DrawEnchDesc>()->DrawDescBool, false);
      continue;
    }
    ASSERT_EQ(backers.size(), 1u);
    const std::string& name = em.Enchant[static_cast<std::size_t>(c.kind)];
    const auto badge = h->drawsNamed("Sub_GemOrRock");
    ASSERT_EQ(badge.size(), 1u);
    EXPECT_EQ(badge[0]->frame, rock ? 1 : 0);
    bool named = false;
    for (const DrawRecord* t : h->drawsNamed(name))
      named = named || (t->gui && t->colour == (rock ? rgb(255, 179, 179) : rgb(255, 217, 26)));
    EXPECT_TRUE(named) << "the name in its colour";
    EXPECT_TRUE(h->drewText(em.EnchantDesc[static_cast<std::size_t>(c.kind)].substr(0, 12)));
    // The anchor: the pointer, held down to the description's height plus 65, and up to 1040.
    rt().gfx().setFont(LocalEqualFont(12));
    const double descH = rt().gfx().textHeightExt(em.EnchantDesc[static_cast<std::size_t>(c.kind)], 26, 385);
    EXPECT_DOUBLE_EQ(backers[0]->y2, std::min(std::max(g->y, descH + 65), 1040.0));
    EXPECT_DOUBLE_EQ(backers[0]->x2 - backers[0]->x, 400);
  }
  lvl()->GameOver = 0;
}

// With GLORP_DWARF_SHOTS naming a folder: a dwarf board with its gems, one spent, and the
// panel over a rock, at 1920x1080 and at 4:3.
TEST_F(DwarfRun, ScreenshotsOfADwarfBoard) {
  if (!shotsWanted("GLORP_DWARF_SHOTS")) GTEST_SKIP() << "set GLORP_DWARF_SHOTS to a folder to draw them";
  for (auto [w, hgt] : {std::pair{1920, 1080}, std::pair{1440, 1080}}) {
    HarnessOptions o;
    o.displayWidth = w;
    o.displayHeight = hgt;
    o.offscreen = true;
    start(81, 11, o);
    untilFirstBoard();
    untilGems();
    settle();
    wipe();
    const std::string size = std::to_string(w) + "x" + std::to_string(hgt);
    // The flashes a few frames into the placement.
    sv().DwarfZaruEvRoundTimeline[static_cast<std::size_t>(CurrentRnd)] = 10;
    TriggerGemRockPegSpawn(1);
    h->step(5);
    shootIfWanted(*h, "GLORP_DWARF_SHOTS", "dwarf_flashes_" + size);
    settle();
    ParEnchant* spent = nullptr;
    ParEnchant* rock = nullptr;
    for (Entity* e : rt().all(ParEnchant::classInfo())) {
      auto* g = static_cast<ParEnchant*>(e);
      if (!spent && g->MyEnchantID < 38) spent = g;
      if (!rock && g->MyEnchantID >= 38) rock = g;
    }
    ASSERT_NE(spent, nullptr);
    ASSERT_NE(rock, nullptr);
    spent->setTimer(ParEnchant::kFire, 1);
    h->mouse(rock->x, rock->y);
    h->step(3);
    shootIfWanted(*h, "GLORP_DWARF_SHOTS", "dwarf_rock_" + size);
    h->mouse(spent->x, spent->y);
    h->step(3);
    shootIfWanted(*h, "GLORP_DWARF_SHOTS", "dwarf_gem_" + size);
  }
}

}  // namespace
}  // namespace glorp::test
