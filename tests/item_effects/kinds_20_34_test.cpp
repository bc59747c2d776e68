// What item kinds 20 to 34 and their upgraded forms do, each run as a held item on a small
// board of the case's own, with the generator set up for the draws the case needs.
#include <algorithm>
#include <cmath>
#include <set>

#include "board/pop.h"
#include "core/item_kinds.h"
#include "core/localisation.h"
#include "core/summons.h"
#include "fx/floating_number.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"
#include "item_effects/effect_steps.h"
#include "item_effects/falling_particles.h"
#include "item_effects/summon_classes.h"
#include "kinds_fixture.h"

namespace glorp::test {
namespace {

// Adds nothing to KindBoard; the type is there so the case lambdas below can take the fixture as
// an argument and reach its helpers from outside its methods.
struct Kinds20To34 : KindBoard {};

// Cells count from 1 while the array counts from 0, hence the cell - 1. A rung r stands for a peg
// worth 2^(r-1), and -1 leaves the cell empty: grid({{6, 2}, {7, 4}}) puts a 2 on cell 6 and an 8
// on cell 7. A cell listed twice keeps its last rung.
std::array<int, 21> grid(std::initializer_list<std::pair<int, int>> cells, int rest = -1) {
  std::array<int, 21> g{};
  g.fill(rest);
  for (auto [cell, rung] : cells) g[static_cast<std::size_t>(cell - 1)] = rung;
  return g;
}

// Serves the pointer case's failure message. Pegs flagged dead can still be listed as instances,
// so the flag has to be tested here and in the other peg counts.
double liveSum() {
  double s = 0;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (!static_cast<ParPeg*>(e)->PegDead) s += static_cast<ParPeg*>(e)->PegNum;
  return s;
}

// Comparing doubles with == is sound here because peg values are powers of two, which a double
// holds exactly.
int liveOfValue(double v) {
  int n = 0;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (!static_cast<ParPeg*>(e)->PegDead && static_cast<ParPeg*>(e)->PegNum == v) ++n;
  return n;
}

int floatingTexts(const std::string& s) {
  int n = 0;
  for (Entity* e : rt().all(FlyingNumberTxt::classInfo()))
    if (static_cast<FlyingNumberTxt*>(e)->FlyNumVal == s) ++n;
  return n;
}

// Shocks on distinct cells, each but the first beside (110 px from) an earlier one.
void expectChain(const std::vector<Entity*>& shocks) {
  // Positions are compared exactly, so a second shock on the same cell makes insert report false.
  std::set<std::pair<double, double>> at;
  for (std::size_t i = 0; i < shocks.size(); ++i) {
    EXPECT_NE(rt().instanceAt(GridCell::classInfo(), shocks[i]->x, shocks[i]->y), nullptr) << "on a cell";
    EXPECT_TRUE(at.insert({shocks[i]->x, shocks[i]->y}).second) << "one shock a cell";
    // The first shock has nothing before it and starts as joined. An empty list skips the loop and
    // passes, so callers that need a chain must check its size themselves.
    bool beside = i == 0;
    // Looks at all earlier shocks, not just the previous one, so a chain may branch. A diagonal
    // neighbour is about 156 px away (110 times the root of 2) and does not count as beside.
    for (std::size_t j = 0; j < i; ++j)
      beside = beside || std::abs(std::hypot(shocks[i]->x - shocks[j]->x, shocks[i]->y - shocks[j]->y) - 110) < 1;
    EXPECT_TRUE(beside) << "shock " << i << " joins the chain";
  }
}

// Table-driven: a row gives the item, its board, a last set-up step, the frames to wait and a
// check. The lambdas ahead of the table build those set-up steps and checks from a few numbers, so
// that a row reads as one line. A new row needs its draws set in `before`, since that runs right
// ahead of the firing.
TEST_F(Kinds20To34, EachEntryOnItsBoard) {
  struct Case {
    std::string name;
    int kind;
    std::array<int, 21> board;
    // Set-up after the item stands in `slot` (balls, fire counts, first hit, draws).
    std::function<void(Kinds20To34&, ItemParent&)> before;
    // Zero leaves what the entry made exactly as it was created, which the waste fans need for
    // their speed and direction; the feathers get 12 or 14 frames for their pops to play out.
    int frames;  // stepped after the entry
    std::function<void(Kinds20To34&, ItemParent&)> check;
    // Left out in rows that use slot 1. The squid rows use slot 2, to have a neighbour on the
    // left, and some fish rows use slot 7.
    int slot = 1;
  };
  auto nothing = [](Kinds20To34&, ItemParent&) {};
  auto ball = [](Kinds20To34& k, ItemParent&) { k.parkBall(); };
  // Compares the whole shot score and not a difference, so these rows rely on a freshly booted
  // board with nothing scored yet.
  auto points = [](double expect) {
    return [expect](Kinds20To34& k, ItemParent&) { EXPECT_EQ(k.l().PotentialNum, expect); };
  };
  auto count = [](std::string cls, int expect) {
    return [cls, expect](Kinds20To34& k, ItemParent&) { EXPECT_EQ(k.h->count(cls), expect) << cls; };
  };
  // Writes the record of the shot's first hit without popping anything. The record may differ from
  // the board: firstHit(2, 5) claims a 2 on cell 5 where the board holds an 8, which lets `copies`
  // tell copies from the pegs already there.
  auto firstHit = [](int rung, int cell) {
    return [rung, cell](Kinds20To34& k, ItemParent&) {
      k.l().Initial_FirstPegId = rung;
      k.l().Initial_FirstPegGCell = cell;
      k.l().Initial_FirstPegNum = std::pow(2, rung - 1);
    };
  };
  // `earlier` is the count of firings before this one, and the firing under test adds one: with 5
  // points a firing, earlier = 2 scores 5 * 3 = 15 for the squirmy. A transform draw of 0 keeps
  // the kind, 1 turns it.
  auto firing = [](int earlier, std::int64_t transformDraw = 0) {
    return [=](Kinds20To34& k, ItemParent& it) {
      it.RndFireNum = earlier;
      k.nextDraw(0, 49, transformDraw);
    };
  };
  // Looks the slot up again by number, because after a transformation another item may stand there
  // than the one that fired.
  auto slotKind = [](int slot, int kind, double points) {
    return [=](Kinds20To34& k, ItemParent&) {
      ASSERT_NE(k.inSlot(slot), nullptr);
      EXPECT_EQ(k.inSlot(slot)->MyItemID, kind);
      EXPECT_EQ(k.l().PotentialNum, points);
    };
  };
  // Fills slot 1, left of the item under test in slot 2. The sounds are cleared once more because
  // this item is placed after the loop's own clearing. `quiet` turns item sounds off, and the loop
  // turns them on again after the case.
  auto neighbour = [](int kind, bool quiet = false) {
    return [=](Kinds20To34& k, ItemParent&) {
      k.put(1, kind);
      if (quiet) ItemSfx = 0;
      k.clearSounds();
    };
  };
  // With hideAllButCell3 set, cell 3 holds the one visible peg, so the choice is forced; without
  // it all pegs are hidden. The outcome is a draw from 0 to 9: for the base kind 5 does nothing, 7
  // halves and 8 doubles, while the upgraded kind halves on 4 and doubles on 7.
  auto dinosaur = [](std::int64_t outcome, bool hideAllButCell3) {
    return [=](Kinds20To34& k, ItemParent&) {
      for (Entity* e : rt().all(ParPeg::classInfo()))
        e->visible = !hideAllButCell3 ? false : e == k.pegOn(3);
      k.nextDraw(0, 9, outcome);
    };
  };
  // Passing 0 for cell3 skips the look at the peg. The hidden-peg rows of the upgraded kind need
  // that, as any of the 21 pegs may be the one chosen there, and just the counters are known.
  auto halvedDoubled = [](double halved, double doubled, double cell3) {
    return [=](Kinds20To34& k, ItemParent&) {
      EXPECT_EQ(k.l().CounterPegsHaf, halved);
      EXPECT_EQ(k.l().CounterPegsDub, doubled);
      if (cell3 > 0) {
        ASSERT_NE(k.pegOn(3), nullptr);
        EXPECT_EQ(k.pegOn(3)->PegNum, cell3);
      }
    };
  };
  // The draw runs from 0 to 100 and the rows pin the edge for the base kind: 25 still starts a
  // chain, 26 does not.
  auto socket = [](std::int64_t odds) { return [=](Kinds20To34& k, ItemParent&) { k.nextDraw(0, 100, odds); }; };
  // Every peg of value 1 counts as dead, as after a pop at 1.
  auto killOnes = [](Kinds20To34&) {
    // Sets the flag and leaves the instances standing, so the pegs can still be drawn by an effect
    // that picks among all of them.
    for (Entity* e : rt().all(ParPeg::classInfo()))
      if (static_cast<ParPeg*>(e)->PegNum == 1) static_cast<ParPeg*>(e)->PegDead = true;
  };
  // Draw 0 passes the odds, so the outcome depends on the peg choice alone: on a board of ones
  // nothing is live, and a chain is still expected.
  auto deadSocket = [=](Kinds20To34& k, ItemParent&) {
    killOnes(k);
    k.nextDraw(0, 100, 0);
  };
  // The one live peg is marked at once; the fallback's 21 draws meet only dead pegs, the last
  // one landing on the mark or not.
  auto markAmongDead = [=](bool lastOnMark) {
    return [=](Kinds20To34& k, ItemParent&) {
      killOnes(k);
      std::vector<Entity*> pegs = rt().all(ParPeg::classInfo());
      // Counts dead pegs too, because the draws scripted below range over all instances. On
      // grid({{11, 4}}, 1) that makes 21 pegs, with the live 8 as the mark.
      const auto n = static_cast<std::int64_t>(pegs.size());
      std::int64_t mark = -1;
      for (std::int64_t i = 0; i < n; ++i)
        if (!static_cast<ParPeg*>(pegs[static_cast<std::size_t>(i)])->PegDead) mark = i;
      ASSERT_GE(mark, 0);
      // Accepts a generator by its first 22 draws: one on the mark, 20 that miss it, and a last
      // one that hits it or not as asked. Changing how many draws the pointer makes, or their
      // order, breaks this script.
      k.scriptDraws([=](Rng& r) {
        if (r.irandomRange(0, n - 1) != mark) return false;
        for (int i = 0; i < 20; ++i)
          if (r.irandomRange(0, n - 1) == mark) return false;
        return (r.irandomRange(0, n - 1) == mark) == lastOnMark;
      });
    };
  };

  // A chain of shocks of the class, with its buzz.
  auto chain = [](std::string cls, int least, int most) {
    // The buzz is expected once for the whole chain, whatever its length, and not at all when
    // there is no shock; chain("Shock", 0, 0) therefore also asserts silence.
    return [=](Kinds20To34& k, ItemParent&) {
      std::vector<Entity*> shocks = k.h->all(cls);
      EXPECT_GE(static_cast<int>(shocks.size()), least) << cls;
      EXPECT_LE(static_cast<int>(shocks.size()), most) << cls;
      expectChain(shocks);
      EXPECT_EQ(k.heardPlays("snd_Buzzing"), shocks.empty() ? 0 : 1);
    };
  };
  auto copies = [](int expect) {
    // The boards used here start without any peg worth 2, so each live 2 found is a copy and must
    // have its floating text.
    return [=](Kinds20To34& k, ItemParent&) {
      EXPECT_EQ(liveOfValue(2), expect) << "copies of the first peg's rung (value 2)";
      EXPECT_EQ(floatingTexts(Text("peg_copied")), expect);
      ASSERT_NE(k.pegOn(5), nullptr);
      EXPECT_EQ(k.pegOn(5)->PegNum, 8) << "the first peg's own cell is left out";
    };
  };
  auto wasteFan = [](std::string cls, int pieces, double speed, bool fromBall) {
    return [=](Kinds20To34& k, ItemParent&) {
      std::vector<Entity*> w = k.h->all(cls);
      ASSERT_EQ(static_cast<int>(w.size()), pieces) << cls;
      // Six directions, 5 degrees apart, in the order the pieces are made. The row for two balls
      // checks just the total of 12 pieces.
      const double dirs[] = {105, 100, 95, 90, 85, 80};
      for (std::size_t i = 0; i < w.size(); ++i) {
        EXPECT_NEAR(w[i]->direction(), dirs[i % 6], 1e-9);
        EXPECT_NEAR(w[i]->speed(), speed, 1e-9);
        // Without a ball the boards hold a single peg on cell 3, so the peg that threw the fan is
        // known.
        const Entity* from = fromBall ? k.h->first("ParGlorp") : k.pegOn(3);
        ASSERT_NE(from, nullptr);
        EXPECT_EQ(w[i]->depth(), from->depth() + 1) << "one step behind what threw it";
      }
      EXPECT_EQ(k.heardPlays("snd_Uranium"), 1);
    };
  };
  auto pointed = [](int lines, double colourMode) {
    return [=](Kinds20To34& k, ItemParent&) {
      EXPECT_EQ(k.h->count("MarkFX"), 1);
      EXPECT_EQ(k.h->count("MarkFxLine"), lines);
      for (Entity* e : k.h->all("MarkFxLine")) EXPECT_EQ(static_cast<MarkFxLine*>(e)->ColorMode, colourMode);
    };
  };
  // A multiset, since the pointer may mark any of the equal pegs: three 8s end as {8, 16, 16}
  // whichever one was marked.
  auto values = [](std::multiset<double> expect) {
    return [=](Kinds20To34&, ItemParent&) {
      std::multiset<double> v;
      for (Entity* e : rt().all(ParPeg::classInfo()))
        if (!static_cast<ParPeg*>(e)->PegDead) v.insert(static_cast<ParPeg*>(e)->PegNum);
      EXPECT_EQ(v, expect);
    };
  };
  // An ASSERT that fails inside `a` returns from `a` alone, so `b` still runs and reports its
  // part.
  auto both = [](auto a, auto b) {
    return [=](Kinds20To34& k, ItemParent& it) {
      a(k, it);
      b(k, it);
    };
  };

  const auto full8 = filled(4);
  // Sums in the rows spell out single pops. A feather case on a 2 scores 2 and then 1, so 3. The
  // upgraded one on 2, 4 and 16 pops the 2 as 2 + 1 and the 4 as 4 + 2, for 9, and leaves the 16
  // alone.
  const Case cases[] = {
      {"egg missile with a ball", 20, full8, ball, 1, count("Smn_EggMissile", 1)},
      {"no egg without a ball", 20, full8, nothing, 1, count("Smn_EggMissile", 0)},
      {"ostrich egg", 88, full8, ball, 1, count("Smn_OstrichEggMissile", 1)},
      {"feathers on a 2: 2, then 1 on its step down", 21, grid({{6, 2}, {7, 4}}), nothing, 12, points(3)},
      {"feathers on a 1: one pop", 21, grid({{6, 1}, {7, 4}}), nothing, 12, points(1)},
      {"feathers tie: the lower cell", 21, grid({{4, 2}, {9, 2}}), nothing, 12,
       [](Kinds20To34& k, ItemParent&) {
         // Two equal pegs, on cells 4 and 9: one is popped down for 2 + 1 points, and the
         // untouched 2 on cell 9 shows that the choice fell on cell 4.
         EXPECT_EQ(k.l().PotentialNum, 3);
         ASSERT_NE(k.pegOn(9), nullptr);
         EXPECT_EQ(k.pegOn(9)->PegNum, 2) << "cell 9 untouched";
       }},
      {"feathers+: the lowest twice, then the second lowest twice", 89, grid({{5, 2}, {12, 3}, {13, 5}}), nothing, 14,
       points(2 + 1 + 4 + 2)},
      {"feathers+ with one peg: only it", 89, grid({{12, 3}}), nothing, 14, points(4 + 2)},
      {"dinosaur does nothing", 22, full8, dinosaur(5, true), 2, halvedDoubled(0, 0, 8)},
      {"dinosaur halves the one visible peg", 22, full8, dinosaur(7, true), 2, halvedDoubled(1, 0, 4)},
      {"dinosaur doubles the one visible peg", 22, full8, dinosaur(8, true), 2, halvedDoubled(0, 1, 16)},
      {"dinosaur sees no peg when all are hidden", 22, full8, dinosaur(8, false), 2, halvedDoubled(0, 0, 0)},
      {"dinosaur+ does nothing", 90, full8, dinosaur(3, false), 2, halvedDoubled(0, 0, 0)},
      {"dinosaur+ halves a hidden peg", 90, full8, dinosaur(4, false), 2, halvedDoubled(1, 0, 0)},
      {"dinosaur+ doubles a hidden peg", 90, full8, dinosaur(7, false), 2, halvedDoubled(0, 1, 0)},
      {"squirmy's first firing", 23, full8, firing(0), 1, slotKind(1, 23, 5)},
      {"squirmy's third firing", 23, full8, firing(2), 1, slotKind(1, 23, 15)},
      {"squirmy turns into a flutty", 23, full8, firing(0, 1), 1, slotKind(1, 28, 5)},
      {"squirmy+ third firing, into a flutty+", 91, full8, firing(2, 1), 1, slotKind(1, 96, 30)},
      {"socket chain from a middle cell", 24, full8, socket(25), 1, chain("Shock", 2, 8)},
      {"socket misses its odds", 24, full8, socket(26), 1, chain("Shock", 0, 0)},
      {"socket chain from the one peg, over empty cells", 24, grid({{1, 3}}), socket(0), 1, chain("Shock", 2, 8)},
      {"socket without a peg: no chain, no buzz", 24, grid({}), socket(0), 1, chain("Shock", 0, 0)},
      {"socket chain from a dead draw when every peg is dead", 24, filled(1), deadSocket, 1, chain("Shock", 2, 8)},
      {"socket+ high-voltage chain", 92, full8, socket(10), 1, chain("HVShock", 2, 8)},
      {"three meat orbs", 25, full8, ball, 1, count("Smn_MeatOrb", 3)},
      {"three disease orbs", 93, full8, ball, 1, count("Smn_DiseaseOrb", 3)},
      {"test item: a note at the item", 26, full8, nothing, 1,
       [](Kinds20To34&, ItemParent&) { EXPECT_EQ(floatingTexts("Test2 Fired"), 1); }},
      {"upgraded test item", 94, full8, nothing, 1,
       [](Kinds20To34&, ItemParent&) { EXPECT_EQ(floatingTexts("Upgraded Test2 Fired"), 1); }},
      {"fish before the first hit", 27, full8, nothing, 1, copies(0)},
      {"fish copies two", 27, full8, firstHit(2, 5), 1, copies(2)},
      {"fish in slot 7 copies four", 27, full8, firstHit(2, 5), 1, copies(4), 7},
      {"fish+ copies four", 95, full8, firstHit(2, 5), 1, copies(4)},
      {"fish+ in slot 7 copies six", 95, full8, firstHit(2, 5), 1, copies(6), 7},
      {"fish with three candidates copies all", 27, grid({{5, 4}, {1, 4}, {2, 4}, {3, 4}}), firstHit(2, 5), 1,
       copies(3), 7},
      {"flutty", 28, full8, firing(1), 1, points(6)},
      {"flutty+", 96, full8, firing(1), 1, points(10)},
      {"yeti: a share of each peg, at least 1", 29, grid({{1, 5}, {2, 1}}), nothing, 1, points(2 + 1)},
      {"yeti+", 97, grid({{1, 5}, {2, 1}}), nothing, 1, points(5 + 1)},
      {"kazoo doubles", 30, grid({{3, 3}}), nothing, 1, values({8})},
      {"kazoo+ doubles twice", 98, grid({{3, 3}}), nothing, 1, values({16})},
      {"kazoo toots without a peg", 30, grid({}), nothing, 1,
       [](Kinds20To34& k, ItemParent&) { EXPECT_EQ(k.heardPlays("snd_Kazoo"), 1); }},
      {"squid in slot 1: nothing", 31, full8, nothing, 1, slotKind(1, 31, 0)},
      {"squid next to pants+ becomes pants", 31, full8, neighbour(68), 1, slotKind(2, 0, 0), 2},
      {"squid+ next to pants becomes pants+", 99, full8, neighbour(0), 1, slotKind(2, 68, 0), 2},
      {"squid next to an evil kind becomes it", 31, full8, neighbour(172), 1, slotKind(2, 172, 0), 2},
      {"squid+ next to an evil kind becomes it", 99, full8, neighbour(172), 1, slotKind(2, 172, 0), 2},
      {"squid next to a squid fizzles, spawn sound regardless", 31, full8, neighbour(99, true), 1,
       [](Kinds20To34& k, ItemParent&) {
         EXPECT_EQ(k.inSlot(2)->MyItemID, 31);
         // The spawn sound is heard although item sounds are off, while the squid's own sound
         // obeys the setting.
         EXPECT_EQ(k.heardPlays("snd_ItemSpawn"), 1);
         EXPECT_EQ(k.heardPlays("snd_Squid"), 0) << "item sounds are off";
       },
       2},
      {"glasses pulse a peg", 32, full8, nothing, 1, count("Pulse", 1)},
      {"glasses+ super pulse", 100, full8, nothing, 1, count("SuperPulse", 1)},
      {"glasses without a peg still sound", 32, grid({}), nothing, 1,
       [](Kinds20To34& k, ItemParent&) {
         EXPECT_EQ(k.h->count("Pulse"), 0);
         EXPECT_EQ(k.heardPlays("snd_Pulse"), 1);
       }},
      {"uranium fan from the ball", 33, full8, ball, 0, wasteFan("NuclearWaste", 6, 23, true)},
      {"uranium two balls, two fans", 33, full8,
       [](Kinds20To34& k, ItemParent&) {
         k.parkBall(60, 60);
         k.parkBall(200, 60);
       },
       0, count("NuclearWaste", 12)},
      {"uranium without a ball: from a peg", 33, grid({{3, 3}}), nothing, 0, wasteFan("NuclearWaste", 6, 23, false)},
      {"uranium+ from the ball", 101, full8, ball, 0, wasteFan("UnstableWaste", 6, 23, true)},
      {"uranium+ from a peg at 60", 101, grid({{3, 3}}), nothing, 0, wasteFan("UnstableWaste", 6, 60, false)},
      {"pointer doubles the other pegs of the marked value", 34, grid({{1, 4}, {2, 4}, {3, 4}}), nothing, 1,
       both(values({8, 16, 16}), pointed(2, 0))},
      {"pointer with no equal peg doubles another", 34, grid({{1, 2}, {2, 4}}), nothing, 1,
       [](Kinds20To34& k, ItemParent&) {
         EXPECT_EQ(k.h->count("MarkFxLine"), 1);
         // Marked 2: the 8 doubles; marked 8: the 2 doubles.
         EXPECT_TRUE((liveOfValue(2) == 1 && liveOfValue(16) == 1) || (liveOfValue(4) == 1 && liveOfValue(8) == 1))
             << "one other peg doubled, live sum " << liveSum();
       }},
      {"pointer on the one live peg: the fallback ends on the mark and doubles it", 34, grid({{11, 4}}, 1),
       markAmongDead(true), 1, both(values({16}), pointed(1, 0))},
      {"pointer on the one live peg: the fallback ends on a dead peg, nothing doubled", 34, grid({{11, 4}}, 1),
       markAmongDead(false), 1, both(values({8}), pointed(1, 0))},
      {"pointer+ double-doubles, lines in its colour", 102, grid({{1, 4}, {2, 4}, {3, 4}}), nothing, 1,
       both(values({8, 32, 32}), pointed(2, 1))},
  };
  // Booting per row keeps score, pegs and items from leaking into the next one; the trace puts the
  // row's name in front of its failures.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot(c.board);
    ItemSfx = 1;
    ItemParent& item = put(c.slot, c.kind);
    clearSounds();
    Goal = 1e12;  // no goal passed: its companion draw would take one of the case's draws
    // Must come after the item is placed, since `firing` writes to it, and directly before the
    // firing, so that no other draw uses up the scripted one.
    c.before(*this, item);
    ItemParent* self = inSlot(c.slot);
    ASSERT_NE(self, nullptr);
    fire(*self);
    // Done before the frames are stepped, because the checks ask heardPlays afterwards.
    keepSounds();
    h->step(c.frames);
    c.check(*this, *self);
    ItemSfx = 1;
  }
}

TEST_F(Kinds20To34, AnAsbestosReplayingASquirmyScoresAsItselfAndNeverTurnsIntoAFlutty) {
  boot(filled(4));
  ItemParent& asbestos = put(1, item_kind::kAsbestos);
  // One earlier firing on the Asbestos itself makes this its second, so the replayed squirmy
  // scores 5 * 2 = 10. The count comes from the item that replays.
  asbestos.RndFireNum = 1;
  nextDraw(0, 49, 1);  // the draw that would turn a Squirmy
  ASSERT_TRUE(ReplayItemEffect(asbestos, 23));
  EXPECT_EQ(l().PotentialNum, 10) << "5 by the Asbestos's own second firing";
  ASSERT_NE(inSlot(1), nullptr);
  EXPECT_EQ(inSlot(1)->MyItemID, 43);
  // A Squid replayed: no transformation either, whatever stands on the left.
  put(2, item_kind::kPants);
  // Slot 3 has the pants of slot 2 on its left, the position in which a real squid would look for
  // a kind to take over.
  ItemParent& second = put(3, item_kind::kAsbestos);
  ASSERT_TRUE(ReplayItemEffect(second, 31));
  EXPECT_EQ(inSlot(3)->MyItemID, 43);
}

// The socket's chain from a corner of the board and from its middle, over several draws:
// it starts on the peg, steps only to lattice neighbours that are cells, never shocks a
// cell twice and makes at most 8 shocks; after their 3 frames the peg has popped.
TEST_F(Kinds20To34, TheSocketChainWalksNeighbouringCellsFromACornerAndFromTheMiddle) {
  // This first board serves to read the cell positions; the runs below boot their own.
  boot(filled(1));
  // Returns a cell number from 1 to 21, or 0 when no cell stands at that point, which the
  // assertion below turns into a failure.
  auto cellAt = [&](double x, double y) {
    for (int n = 1; n <= 21; ++n)
      if (l().GridX[n] == x && l().GridY[n] == y) return n;
    return 0;
  };
  const int corner = cellAt(835, 546);  // the top row's first cell: neighbours right and below
  // One column right of the corner and two rows below it (835 + 110, 546 + 2 * 110), so it has
  // neighbours on all sides.
  const int middle = cellAt(945, 766);
  ASSERT_TRUE(corner && middle);
  for (int start : {corner, middle}) {
    for (std::uint64_t seed : {3u, 8u, 21u, 40u}) {
      SCOPED_TRACE("cell " + std::to_string(start) + " seed " + std::to_string(seed));
      boot(only(start, 3));  // the tries land on the one peg; the other cells stand empty
      ParPeg* first = pegOn(start);
      ASSERT_NE(first, nullptr);
      ItemParent& socket = put(1, item_kind::kBrokenSocket);
      // The first draw must pass the odds of 25, or there would be no chain to look at. Asking for
      // a generator seed of at least `seed` gives the four runs different starting points.
      scriptDraws([seed](Rng& r) { return r.seed() >= seed && r.irandomRange(0, 100) <= 25; });
      L1_ItemEffect(socket, 24);
      std::vector<Entity*> shocks = h->all("Shock");
      ASSERT_FALSE(shocks.empty());
      EXPECT_LE(shocks.size(), 8u);
      EXPECT_EQ(shocks[0]->x, first->x);
      EXPECT_EQ(shocks[0]->y, first->y);
      expectChain(shocks);
      // A chain may end after its first shock, in which case there is no second one to place.
      if (start == corner && shocks.size() > 1) {
        const double dx = shocks[1]->x - first->x, dy = shocks[1]->y - first->y;
        EXPECT_TRUE((dx == 110 && dy == 0) || (dx == 0 && dy == 110)) << "right or below the corner";
      }
      // One frame more than the shocks' three, so the pop has happened; shocks over empty cells
      // must not add to PegsHit.
      h->step(4);
      EXPECT_EQ(l().PegsHit, 1) << "only the start holds a peg";
    }
  }
}

}  // namespace
}  // namespace glorp::test
