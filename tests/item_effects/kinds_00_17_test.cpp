// The first item kinds and their upgraded forms, each run as a held item on a small board:
// the points each adds (one addition at a time, with its source), the pegs it pops or
// doubles, what it creates and what it sounds.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <set>
#include <utility>

#include "board/ball.h"
#include "board/pop.h"
#include "core/item_kinds.h"
#include "effects_fixture.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"
#include "item_effects/effect_steps.h"
#include "item_effects/install_seams.h"
#include "item_effects/summon_classes.h"
#include "items/event_log.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/rng.h"

namespace glorp::test {
namespace {

using Add = std::pair<double, std::string>;    // amount, the source's class ("none")
using Cue = std::pair<std::string, double>;    // sound, pitch

// What the entries may create; any class a case leaves out must stay absent.
const char* const kMade[] = {"SmExplosion", "SnotShot",    "SnotRocket",     "Smn_Quill",     "Smn_Tack",
                             "Smn_Sword",   "Smn_MeatOrb", "Smn_DiseaseOrb", "Smn_Straw", "MultScoreBeamFX"};
// The table test compares plays of these sounds alone, by name and pitch. Any other sound an entry
// makes is passed over, so a new sound goes unchecked until it is listed here.
const char* const kCues[] = {"snd_Knocking", "snd_Snot", "snd_Goose", "snd_GooseRare", "snd_Doubling"};

// Fixture for the table below. The loop fills item, peg and the saved peg position anew for a case
// just before the entry runs, and the case's check reads them through the FirstKinds it is handed.
struct FirstKinds : EffectBoard {
  ItemParent* item = nullptr;
  ParPeg* peg = nullptr;  // the peg on cell 11 before the entry ran
  // Copied out of the peg, because the entry under test may pop it before the check compares
  // positions against it. A board with no peg at all leaves the previous case's numbers here.
  double px = 0, py = 0, pdepth = 0;

  // The event log and Lives are shared by the whole process, and the skull cases set Lives to 0 or
  // 1. They are put back here, before the base tears the board down, so the next test does not
  // inherit them.
  void TearDown() override {
    EventLog::get().stop();
    EventLog::get().clear();
    Lives = 3;
    EffectBoard::TearDown();
  }
  // A ball that stays where it is put: without gravity it does not fall while the entry runs. The
  // count is taken before the new ball exists, so the first lands at y 60 and the second at y 100,
  // apart from one another.
  ParGlorp* ball() {
    auto* b = rt().create<ParGlorp>(60, 60 + 40 * h->count("ParGlorp"), "Ent");
    b->sprite = kNoSprite;
    b->gravity = 0;
    return b;
  }
  // Seeds a generator so that its next draws pass `want`, as a script of those draws.
  static void script(Rng& g, const std::function<bool(Rng&)>& want) {
    // Tries seeds upward from 1 until one gives the wanted draws. The bound must be generous for
    // rare results: one value out of 0..2000 turns up about once in 2001 seeds, so 199999 tries
    // are ample.
    for (std::uint64_t s = 1; s < 200000; ++s) {
      // The trial runs on a generator of its own. The real one is then given the seed itself, not
      // the used state, so it makes the same draws again from the first.
      Rng r(s);
      if (want(r)) {
        g.setSeed(s);
        return;
      }
    }
    FAIL() << "no seed gives those draws";
  }
  // Pins the first draws in order: draw i from ranges[i] must come out as values[i]. Ranges must
  // follow the entry's own order and bounds, since each draw moves the generator on. Draws after
  // the listed ones are whatever the found seed gives.
  static void draws(Rng& g, std::vector<std::pair<int, int>> ranges, std::vector<int> values) {
    script(g, [&](Rng& r) {
      for (std::size_t i = 0; i < ranges.size(); ++i)
        if (r.irandomRange(ranges[i].first, ranges[i].second) != values[i]) return false;
      return true;
    });
  }
  // Hits the peg on cell 11 before the entry does. A peg of value 1 dies of it, while one of value
  // 8 is left waiting to step down, which gives the table its dead and its busy peg.
  void popFirst() { PopPeg(pegOn(11), "", 0); }
};

// One row of the table. A field left at its default is still an expectation: no points, no pops,
// nothing doubled, nothing of kMade created and no cue of kCues heard.
struct Case {
  std::string name;
  int kind;
  // Rungs by cell, with cell n at index n - 1. Rung r stands for the value 2^(r - 1), so 3 is a 4
  // and 4 is an 8; -1 leaves the cell empty.
  std::array<int, 21> grid;
  // Runs once the item is in slot 1 but before the counters are read and the log starts, so pops
  // and points made here do not count as the entry's.
  std::function<void(FirstKinds&)> before = {};
  std::vector<Add> adds = {};
  // Both are changes across the firing, not totals, so a case may set PegsHit beforehand and still
  // expect 0 pops.
  int pops = 0, doubled = 0;
  // Expected number of instances by class. A class missing here must count 0, and -1 hands the
  // count over to the case's own check.
  std::map<std::string, int> made = {};
  std::vector<Cue> cues = {};
  std::function<void(FirstKinds&)> check = {};
};

// Cells 1..3 hold values 4, 2, 2; the rest are empty.
std::array<int, 21> threePegs() {
  std::array<int, 21> g{};
  g.fill(-1);
  g[0] = 3, g[1] = 2, g[2] = 2;
  return g;
}

std::vector<Add> times(int n, Add a) { return std::vector<Add>(static_cast<std::size_t>(n), a); }

// Checks that the explosions start on the peg's saved position and that their targets, taken
// relative to it, equal the offsets. The comparison is between ordered lists, so the same targets
// in another order fail.
void targetsAre(FirstKinds& k, const std::vector<std::pair<double, double>>& offsets) {
  std::vector<std::pair<double, double>> got;
  for (Entity* e : k.h->all("SmExplosion")) {
    auto* x = static_cast<SmExplosion*>(e);
    EXPECT_EQ(x->x, k.px);
    EXPECT_EQ(x->y, k.py);
    got.push_back({x->TarX - k.px, x->TarY - k.py});
  }
  EXPECT_EQ(got, offsets);
}

// Checks start, depth and speed of the shots of one class, then their directions in list order. It
// compares with the depth saved before firing, since the peg may have changed by now.
void shotsAlong(FirstKinds& k, const char* cls, std::vector<double> dirs) {
  std::vector<double> got;
  for (Entity* e : k.h->all(cls)) {
    EXPECT_EQ(e->x, k.px);
    EXPECT_EQ(e->depth(), k.pdepth - 1) << "one step in front of the peg";
    EXPECT_EQ(e->speed(), 30);
    // Brings the angle into 0 up to 360 before the exact comparison: -15 becomes 345, and 360
    // becomes 0.
    got.push_back(std::fmod(e->direction() + 360, 360));
  }
  EXPECT_EQ(got, dirs);
}

// With that many lives, r drawn from 0..top, does the skull strike every cell?
Case skull(int kind, double lives, int top, int r, bool acts) {
  // The table calls this in pairs around an edge of the odds. With 0 lives, kind 11 draws from
  // 0..9 and acts on 3 but not on 4; kind 79 draws from 0..99 and acts on 65 but not on 66.
  return {"skull r " + std::to_string(r) + " lives " + std::to_string(int(lives)), kind, filled(3),
          [=](FirstKinds&) {
            Lives = lives;
            FirstKinds::draws(rt().rng(), {{0, top}}, {r});
          },
          {}, 0, 0, {{"SmExplosion", acts ? 21 : 0}}, {},
          [acts](FirstKinds& k) {
            // Nothing more to look at when the skull misses, as the expected count of 0 explosions
            // is already compared by the loop.
            if (!acts) return;
            // One on each cell, aimed at that cell.
            std::set<std::pair<double, double>> cells, aimed;
            for (GridCell* c : BoardCells()) cells.insert({c->x, c->y});
            for (Entity* e : k.h->all("SmExplosion")) {
              auto* x = static_cast<SmExplosion*>(e);
              EXPECT_EQ(std::make_pair(x->x, x->y), std::make_pair(x->TarX, x->TarY));
              aimed.insert({x->TarX, x->TarY});
            }
            // Sets drop duplicates, so this alone would accept two explosions on one cell.
            // Together with the count of 21 it proves exactly one for each of the 21 cells.
            EXPECT_EQ(aimed, cells);
          }};
}

// The eight neighbours on the 110 px lattice, row by row from the upper left, as y grows
// downwards. The order matters, because targetsAre compares lists.
const std::vector<std::pair<double, double>> kRing = {{-110, -110}, {0, -110}, {110, -110}, {-110, 0},
                                                      {110, 0},     {-110, 110}, {0, 110},  {110, 110}};

TEST_F(FirstKinds, EachEntryOnASmallBoard) {
  const Case cases[] = {
      {"pants: the pop and the value once more", 0, only(11, 4), nullptr, {{8, "Peg"}, {8, "Peg"}}, 1},
      {"pants+: three more", 68, only(11, 4), nullptr, times(4, {8, "Peg"}), 1},
      {"pants on a dead peg: no pop, its value still counts",
       0,
       only(11, 1),
       &FirstKinds::popFirst,
       {{1, "Peg"}}},
      {"pants on a peg waiting to step down: the hit is queued",
       0,
       only(11, 4),
       &FirstKinds::popFirst,
       {{8, "Peg"}},
       0,
       0,
       {},
       {},
       [](FirstKinds& k) { EXPECT_EQ(k.peg->PopQueue.size(), 1u); }},
      {"cactus", 2, filled(3), nullptr, {}, 0, 0, {{"Smn_Quill", 1}}},
      {"cactus+: two or three quills, each in its own column",
       70,
       filled(3),
       nullptr,
       {},
       0,
       0,
       {{"Smn_Quill", -1}},
       {},
       [](FirstKinds& k) {
         // Quills sharing an x collapse into one entry of the set. If the set is as large as the
         // quill count, no two stand in the same column; the row's -1 leaves that count to this
         // check.
         std::set<double> columns;
         for (Entity* q : k.h->all("Smn_Quill")) columns.insert(q->x);
         EXPECT_GE(columns.size(), 2u);
         EXPECT_LE(columns.size(), 3u);
         EXPECT_EQ(columns.size(), static_cast<std::size_t>(k.h->count("Smn_Quill")));
       }},
      {"flamethrower: the ring around the peg",
       3,
       only(11, 3),
       nullptr,
       {},
       0,
       0,
       {{"SmExplosion", 8}},
       {{"snd_Knocking", 1}},
       [](FirstKinds& k) { targetsAre(k, kRing); }},
      {"flamethrower+: the ring and the cross",
       71,
       only(11, 3),
       nullptr,
       {},
       0,
       0,
       {{"SmExplosion", 12}},
       {{"snd_Knocking", 0.75}},
       [](FirstKinds& k) {
         // The upper row comes first, then the four arms of the cross two cells away (220 px),
         // then the rest of the ring: 3 + 4 + 5 = 12 targets.
         targetsAre(k, {{-110, -110}, {0, -110}, {110, -110}, {0, -220}, {-220, 0}, {220, 0}, {0, 220},
                        {-110, 0}, {110, 0}, {-110, 110}, {0, 110}, {110, 110}});
       }},
      {"flamethrower with no live peg still knocks",
       3,
       only(11, 1),
       &FirstKinds::popFirst,
       {},
       0,
       0,
       {},
       {{"snd_Knocking", 1}}},
      {"lobster claw: each of four items adds the peg's value",
       4,
       only(11, 5),
       [](FirstKinds& k) {
         // With the claw in slot 1 this makes four items and leaves slot 4 empty. The additions
         // are expected in slot order, 16 from each, and the gap adds nothing.
         k.put(2, item_kind::kPants), k.put(3, item_kind::kCactus), k.put(5, item_kind::kSnake);
       },
       {{16, "I_LobsterClaw"}, {16, "I_Pants"}, {16, "I_Cactus"}, {16, "I_Snake"}}},
      {"lobster claw+: twice the value each",
       72,
       only(11, 5),
       [](FirstKinds& k) { k.put(2, item_kind::kPants); },
       {{32, "I_S_LobsterClaw"}, {32, "I_Pants"}}},
      {"monstrosity with a ball",
       5,
       filled(3),
       [](FirstKinds& k) { k.ball(); },
       {},
       0,
       0,
       {{"Smn_MeatOrb", 1}}},
      {"monstrosity+ with a ball",
       73,
       filled(3),
       [](FirstKinds& k) { k.ball(); },
       {},
       0,
       0,
       {{"Smn_DiseaseOrb", 1}, {"Smn_MeatOrb", 1}}},  // a disease orb is a kind of meat orb
      {"monstrosity without a ball", 5, filled(3), nullptr},
      {"snake wins: every live peg doubled, one swell",
       6,
       threePegs(),
       [](FirstKinds&) {
         FirstKinds::draws(rt().rng(), {{0, 1}}, {0});
       },
       {},
       0,
       3,
       {},
       {{"snd_Doubling", 1}}},
      {"snake loses", 6, threePegs(),
       [](FirstKinds&) {
         FirstKinds::draws(rt().rng(), {{0, 1}}, {1});
       }},
      {"snake+ twice: every live peg doubled twice",
       74,
       threePegs(),
       [](FirstKinds&) {
         // Two wins double the three live pegs twice, 3 x 2 = 6 doublings, yet one swell is
         // expected, at pitch 1.3 in place of 1.
         FirstKinds::draws(rt().rng(), {{0, 1}, {0, 1}}, {0, 0});
       },
       {},
       0,
       6,
       {},
       {{"snd_Doubling", 1.3}}},
      {"snake+ once",
       74,
       threePegs(),
       [](FirstKinds&) {
         FirstKinds::draws(rt().rng(), {{0, 1}, {0, 1}}, {0, 1});
       },
       {},
       0,
       3,
       {},
       {{"snd_Doubling", 1}}},
      {"snake+ loses", 74, threePegs(),
       [](FirstKinds&) {
         // The first draw alone is pinned. A loss there must end the matter, so what the second
         // would have been is left open.
         FirstKinds::draws(rt().rng(), {{0, 1}}, {1});
       }},
      {"nose: three shots turned by the drawn offset",
       8,
       only(11, 3),
       [](FirstKinds&) {
         // The range 0..0 can give nothing but 0. It is listed so that the turn of 30 is matched
         // against the second draw rather than the first.
         FirstKinds::draws(rt().rng(), {{0, 0}, {0, 360}}, {0, 30});
       },
       {},
       0,
       0,
       {{"SnotShot", 3}},
       {{"snd_Snot", 1}},
       [](FirstKinds& k) {
         // The drawn 30 is added to 90, 225 and 315, which gives 120, 255 and 345.
         shotsAlong(k, "SnotShot", {120, 255, 345});
       }},
      {"nose+: four rockets",
       76,
       only(11, 3),
       [](FirstKinds&) {
         FirstKinds::draws(rt().rng(), {{0, 0}, {0, 360}}, {0, 30});
       },
       {},
       0,
       0,
       {{"SnotRocket", 4}},
       {{"snd_Snot", 0.8}},
       [](FirstKinds& k) {
         shotsAlong(k, "SnotRocket", {30, 120, 210, 300});
       }},
      {"nose ignores the board-clear flag",
       8,
       only(11, 3),
       [](FirstKinds& k) { k.l().BoardClearUncon = 1; },
       {},
       0,
       0,
       {{"SnotShot", 3}},
       {{"snd_Snot", 1}}},
      {"nose with no live peg still sounds",
       8,
       only(11, 1),
       &FirstKinds::popFirst,
       {},
       0,
       0,
       {},
       {{"snd_Snot", 1}}},
      {"crazy straw: 0.05 a jumble",
       9,
       filled(3),
       [](FirstKinds& k) { k.l().CounterJumbles = 4; },
       {},
       0,
       0,
       {{"Smn_Straw", 1}},
       {},
       [](FirstKinds& k) { EXPECT_DOUBLE_EQ(k.h->first<Smn_Straw>()->StrawMult, 0.2); }},
      {"crazy straw+: 0.1 a jumble",
       77,
       filled(3),
       [](FirstKinds& k) { k.l().CounterJumbles = 4; },
       {},
       0,
       0,
       {{"Smn_Straw", 1}},
       {},
       [](FirstKinds& k) { EXPECT_DOUBLE_EQ(k.h->first<Smn_Straw>()->StrawMult, 0.4); }},
      {"evil goose: twice the lowest, from every live peg",
       10,
       threePegs(),
       nullptr,
       times(3, {4, "Peg"}),
       0,
       0,
       {},
       {{"snd_Goose", 1}}},
      {"evil goose+: four times",
       78,
       threePegs(),
       [](FirstKinds&) {
         // The rare honk hangs on a draw from the cosmetic generator, separate from rng(). Pinning
         // it to 0 keeps the usual sound in this row; the next row pins the 1 that brings the rare
         // one.
         FirstKinds::draws(rt().cosmeticRng(), {{0, 2000}}, {0});
       },
       times(3, {8, "Peg"}),
       0,
       0,
       {},
       {{"snd_Goose", 1}}},
      {"evil goose+ on the one draw in 2001",
       78,
       threePegs(),
       [](FirstKinds&) {
         FirstKinds::draws(rt().cosmeticRng(), {{0, 2000}}, {1});
       },
       times(3, {8, "Peg"}),
       0,
       0,
       {},
       {{"snd_GooseRare", 1}}},
      {"evil goose with no live peg honks only",
       10,
       only(11, 1),
       &FirstKinds::popFirst,
       {},
       0,
       0,
       {},
       {{"snd_Goose", 1}}},
      skull(11, 0, 9, 3, true),
      skull(11, 0, 9, 4, false),
      skull(11, 1, 9, 1, true),
      skull(11, 1, 9, 0, false),
      skull(79, 0, 99, 65, true),
      skull(79, 0, 99, 66, false),
      skull(79, 1, 99, 20, true),
      skull(79, 1, 99, 21, false),
      {"sea cucumber: the hits from each cell whose peg died", 12, filled(3),
       [](FirstKinds& k) {
         // Set before the loop reads PegsHit, so the row still expects 0 pops. Each of the three
         // marked cells then adds those 5 hits.
         k.l().PegsHit = 5;
         for (int n : {2, 9, 20}) k.cellOf(n)->TempDead = true;
       },
       times(3, {5, "GridCell"})},
      {"sea cucumber: and from each empty cell", 12, only(11, 3), [](FirstKinds& k) { k.l().PegsHit = 2; },
       times(20, {2, "GridCell"})},
      {"sea cucumber+: from every cell", 80, filled(3),
       [](FirstKinds& k) {
         // The same marks as in the plain form, to show that they make no difference here: all 21
         // cells add 5, marked or not.
         k.l().PegsHit = 5;
         for (int n : {2, 9, 20}) k.cellOf(n)->TempDead = true;
       },
       times(21, {5, "GridCell"})},
      {"pedro", 14, filled(3), nullptr, {{4, "Peg"}}, 1},
      {"pedro+: two pegs", 82, filled(3), nullptr, times(2, {4, "Peg"}), 2},
      {"pedro+ with one live peg pops it once", 82, only(11, 3), nullptr, {{4, "Peg"}}, 1},
      {"pedro once the board was found cleared", 14, only(11, 3),
       [](FirstKinds& k) { k.l().BoardClearUncon = 1; }},
      {"fly agaric: 500 becomes 600",
       15,
       filled(3),
       [](FirstKinds& k) { k.l().PotentialNum = 500; },
       {{100, "none"}},
       0,
       0,
       {{"MultScoreBeamFX", 1}},
       {},
       [](FirstKinds& k) { EXPECT_EQ(k.l().PotentialNum, 600); }},
      {"fly agaric+: 700",
       83,
       filled(3),
       [](FirstKinds& k) { k.l().PotentialNum = 500; },
       {{200, "none"}},
       0,
       0,
       {{"MultScoreBeamFX", 1}},
       {},
       [](FirstKinds& k) { EXPECT_EQ(k.l().PotentialNum, 700); }},
      {"finger puppet: the bounces from each of two balls", 16, filled(3),
       [](FirstKinds& k) {
         k.ball(), k.ball();
         k.l().GlorpBounces = 7;
       },
       times(2, {7, "ParGlorp"})},
      {"finger puppet+: twice", 84, filled(3),
       [](FirstKinds& k) {
         k.ball(), k.ball();
         k.l().GlorpBounces = 7;
       },
       times(2, {14, "ParGlorp"})},
      {"finger puppet with no ball", 16, filled(3), [](FirstKinds& k) { k.l().GlorpBounces = 7; }},
      {"jacks", 17, filled(3), nullptr, {}, 0, 0, {{"Smn_Tack", 1}}},
      {"jacks+", 85, filled(3), nullptr, {}, 0, 0, {{"Smn_Sword", 1}}},
      {"jacks once the board was found cleared", 17, filled(3),
       [](FirstKinds& k) { k.l().BoardClearUncon = 1; }},
  };
  // The order within a pass matters: board, item, the case's set-up, then the starting counters
  // and empty records, and only then the firing. Anything moved below the baselines would be
  // counted as the entry's work.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot(c.grid);
    // Lives is a global that a skull case changes, so it is set again for the case that follows.
    Lives = 3;
    item = &put(1, c.kind);
    if (c.before) c.before(*this);
    peg = pegOn(11);
    // Boards such as threePegs have nothing on cell 11, so any peg will do there; the checks that
    // measure from the peg use boards with one on cell 11.
    if (!peg) peg = rt().first<ParPeg>();
    if (peg) px = peg->x, py = peg->y, pdepth = peg->depth();
    const double hits = l().PegsHit, dubs = l().CounterPegsDub;
    EventLog::get().clear();
    EventLog::get().start();
    h->world().audio().clearRecords();
    fire(*item);
    EventLog::get().stop();

    std::vector<Add> adds;
    for (const EventLogEntry& e : EventLog::get().entries())
      if (e.kind == EventLogEntry::Kind::Points) adds.push_back({e.amount, e.name});
    EXPECT_EQ(adds, c.adds);
    EXPECT_EQ(l().PegsHit - hits, c.pops);
    EXPECT_EQ(l().CounterPegsDub - dubs, c.doubled);
    for (const char* cls : kMade) {
      auto it = c.made.find(cls);
      // A negative number means a varying count, as with the two or three quills of cactus+, so no
      // fixed number is compared.
      if (it != c.made.end() && it->second < 0) continue;  // the case's own check counts them
      EXPECT_EQ(h->count(cls), it == c.made.end() ? 0 : it->second) << cls;
    }
    std::vector<Cue> cues;
    for (const AudioRecord& r : h->world().audio().records())
      for (const char* s : kCues)
        if (r.kind == AudioRecord::Kind::Play && r.sound == s) cues.push_back({r.sound, r.pitch});
    EXPECT_EQ(cues, c.cues);
    if (c.check) c.check(*this);
  }
}

TEST_F(FirstKinds, TheFlameThrowersKnockInPlaceOfTheFireSound) {
  struct Firing {
    int kind;
    int knocks, fireSounds;
  };
  // Kind 0 is the contrast: it must play the ordinary fire sound and no knock, which shows that
  // the silence expected of 3 and 71 is their own and not the test's.
  for (const Firing& c : {Firing{3, 1, 0}, Firing{71, 1, 0}, Firing{0, 0, 1}}) {
    SCOPED_TRACE(c.kind);
    boot(only(11, 3));
    item = &put(1, c.kind);
    InstallItemEffectsSeams();
    // The firing goes through the item queue rather than the fixture's fire(), because the choice
    // between knock and fire sound is tested along the path a played item takes.
    PushItemToken(*item, 1, 1);
    int knocks = 0, fires = 0;
    for (int f = 0; f < 3; ++f) {
      h->step();
      knocks += h->played("snd_Knocking");
      fires += h->played("snd_ItemFire");
    }
    // Without this, an item that had not fired at all would meet the expected 0 fire sounds.
    EXPECT_EQ(item->RndFireNum, 1) << "it fired";
    EXPECT_EQ(knocks, c.knocks);
    EXPECT_EQ(fires, c.fireSounds);
  }
}

TEST(FirstKindsSounds, EachIsAShortAudibleSoundOfItsOwn) {
  std::set<std::vector<std::int16_t>> seen;
  for (const char* name : {"snd_Goose", "snd_GooseRare", "snd_Doubling"}) {
    SCOPED_TRACE(name);
    const SoundId id = Audio::find(name);
    ASSERT_NE(id, kNoSound);
    auto pcm = Audio::pcm(id);
    ASSERT_NE(pcm, nullptr);
    int peak = 0;
    // Widened to int first, since the negation of -32768 does not fit in 16 bits.
    for (std::int16_t v : pcm->samples) peak = std::max(peak, std::abs(int(v)));
    // 16-bit samples reach 32767, so the loudest must come to nearly half of full scale.
    EXPECT_GT(peak, 16000);
    EXPECT_GT(pcm->lengthMs(), 100);
    EXPECT_LT(pcm->lengthMs(), 1200);
    EXPECT_TRUE(seen.insert(pcm->samples).second) << "the same samples as another";
  }
}

TEST_F(FirstKinds, ItemSoundsStaySilentWithTheSettingOff) {
  boot(only(11, 3));
  item = &put(1, item_kind::kFlameThrower);
  ItemSfx = 0;
  h->world().audio().clearRecords();
  fire(*item);
  // Switched back before the checks, as this global is not restored by the fixture's own TearDown.
  ItemSfx = 1;
  int knocks = 0;
  for (const AudioRecord& r : h->world().audio().records()) knocks += r.sound == "snd_Knocking";
  EXPECT_EQ(knocks, 0);
  EXPECT_EQ(h->count("SmExplosion"), 8) << "only the sound is gated";
}

}  // namespace
}  // namespace glorp::test
