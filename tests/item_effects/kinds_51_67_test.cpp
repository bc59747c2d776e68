// Item kinds 51 to 67 and their upgraded forms, each entry run as a held item on a fixture
// board. Draws are foretold by a twin of the game's generator taken just before the entry.
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/pop.h"
#include "core/item_kinds.h"
#include "core/shared.h"
#include "effects_fixture.h"
#include "fx/floating_number.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"
#include "item_effects/effect_steps.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/rng.h"

namespace glorp::test {
namespace {

// Gives the heading in degrees from the first point to the second, in the range 0 up to 360.
// Screen y grows downwards, so the y difference is negated to make up count as 90: from (0, 0) to
// (0, -10) it is atan2(10, 0), which is 90. Negative results get 360 added, so -90 becomes 270.
double towards(double x1, double y1, double x2, double y2) {
  double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / 3.14159265358979323846;
  return d < 0 ? d + 360 : d;
}

// Pegs marked PegDead can still be in the entity list, so they are skipped. Otherwise a peg that
// was replaced by its halved successor would be counted beside it.
double livePegSum() {
  double s = 0;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (!static_cast<ParPeg*>(e)->PegDead) s += static_cast<ParPeg*>(e)->PegNum;
  return s;
}

struct Kinds : EffectBoard {
  // Clears both records of a slot, the instance id and the kind, after destroying the entity if
  // there still is one. Resetting just one would leave the two arrays in disagreement about
  // whether the slot is held.
  void empty(int slot) {
    if (Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(slot)])) e->destroy();
    im().ItemInst[static_cast<std::size_t>(slot)] = kNone;
    im().Item[static_cast<std::size_t>(slot)] = -1;
  }
  // Counts the queued tokens of value 2, the value a forced firing carries; ordinary firings queue
  // 1. An empty slot counts as 0.
  int forcedTokens(int slot) {
    ItemParent* it = ItemInSlot(slot);
    int n = 0;
    if (it)
      for (double t : it->ItemQueue) n += t == 2;
    return n;
  }
  // Sets ItemSfx back to 1 whatever value a test left in it, before the base fixture takes the
  // board down.
  void TearDown() override {
    ItemSfx = 1;
    EffectBoard::TearDown();
  }
};

// What an entry left behind, read right after it returned.
struct Seen {
  // Filled with the whole PotentialNum. The test later subtracts the earlier reading from the
  // later one, so this is a gain just in the "after" copy.
  double added = 0;
  double goal = 0;
  double pegSum = 0;
  // Live instances by class name, with derived classes counted under their base too: one mega
  // beach ball adds 1 each to Smn_MegaBeachBall, Smn_BeachBall and ParSmn.
  std::map<std::string, int> made;
  // An event that was not raised has no key here, so checks for absence use count() and checks for
  // a required event use at().
  std::map<std::string, int> events;
};

// Table-driven: each case boots its own board, holds one item, runs its preparation, and compares
// a reading taken before the entry with one taken after it.
TEST_F(Kinds, EntriesOnFixtureBoards) {
  // The class names madeOnly can judge. A name that a case wants but that is not listed here is
  // not compared at all, so add new classes to this list as well.
  const std::vector<std::string> watched = {"GodLight",     "BlankObj",          "ElectronBeam", "HyperBeam",
                                            "CosmoBlast",   "GiantCosmoBlast",   "GlorpDupe",    "Smn_BeachBall",
                                            "Smn_MegaBeachBall", "ParSmn",       "IchorStream"};
  struct Case {
    std::string name;
    int kind, slot;
    std::array<int, 21> grid;
    // Runs once the item is held and before the first reading, so whatever it creates is part of
    // the baseline. May be null.
    std::function<void(Kinds&)> prep;
    std::function<void(Kinds&, const Seen&, const Seen&)> check;  // before, after
  };
  // Builds a check that each watched class grew by exactly the wanted number, and by 0 if it is
  // not named. The map is captured by value because the returned check outlives this call.
  auto madeOnly = [](std::map<std::string, int> want) {
    return [want](Kinds&, const Seen& b, const Seen& a) {
      for (const auto& [cls, n] : a.made) {
        auto it = want.find(cls);
        EXPECT_EQ(n - b.made.at(cls), it == want.end() ? 0 : it->second) << cls;
      }
    };
  };
  const Case cases[] = {
      {"mannequin: 10 becomes 7, pegs halved, nothing added past the new goal", 51, 2, filled(3),
       [](Kinds& k) {
         Goal = 10;
         // 8 lies below the old goal of 10 but above the new one of 7, so cutting the goal puts
         // the score past it. The check then shows that this alone neither passes the goal nor
         // scores.
         k.l().PotentialNum = 8;
       },
       [](Kinds& k, const Seen& b, const Seen& a) {
         EXPECT_EQ(a.goal, 7);
         EXPECT_EQ(k.l().RoundGoal[static_cast<std::size_t>(CurrentRnd)], 7);
         EXPECT_EQ(a.added, 0);
         EXPECT_EQ(a.events.count("PassGoal") + a.events.count("GainPoints"), 0u);
         EXPECT_EQ(a.pegSum, b.pegSum / 2);
       }},
      {"mannequin: 7 becomes 5 (4.9 rounded)", 51, 2, filled(3), [](Kinds&) { Goal = 7; },
       [](Kinds&, const Seen&, const Seen& a) { EXPECT_EQ(a.goal, 5); }},
      {"mannequin: a goal of 1 stays 1", 51, 2, filled(3), [](Kinds&) { Goal = 1; },
       [](Kinds&, const Seen&, const Seen& a) { EXPECT_EQ(a.goal, 1); }},
      {"mannequin: above the cut-off the fraction stays", 51, 2, filled(3), [](Kinds&) { Goal = 3000000001; },
       [](Kinds&, const Seen&, const Seen& a) { EXPECT_DOUBLE_EQ(a.goal, 3000000001 * 0.7); }},
      {"mannequin+: 10 becomes 6", 119, 2, filled(3), [](Kinds&) { Goal = 10; },
       [](Kinds&, const Seen&, const Seen& a) { EXPECT_EQ(a.goal, 6); }},
      {"mannequin+: 100 becomes 60", 119, 2, filled(3), [](Kinds&) { Goal = 100; },
       [](Kinds&, const Seen&, const Seen& a) { EXPECT_EQ(a.goal, 60); }},
      {"dolphin: a beach ball", 56, 4, filled(3), nullptr, madeOnly({{"Smn_BeachBall", 1}, {"ParSmn", 1}})},
      {"dolphin+: a mega beach ball", 124, 4, filled(3), nullptr,
       madeOnly({{"Smn_BeachBall", 1}, {"Smn_MegaBeachBall", 1}, {"ParSmn", 1}})},
      {"palmy: its summons make nothing", 57, 4, filled(3), nullptr, madeOnly({})},
      {"palmy+: nor the upgraded ones", 125, 4, filled(3), nullptr, madeOnly({})},
      {"pregnancy: three balls, three more", 58, 1, filled(3),
       [](Kinds& k) {
         for (int i = 0; i < 3; ++i) k.make<ParGlorp>(700 + 100 * i, 300, -10);
       },
       madeOnly({{"GlorpDupe", 3}})},
      {"pregnancy+: two each", 126, 1, filled(3),
       [](Kinds& k) {
         for (int i = 0; i < 3; ++i) k.make<ParGlorp>(700 + 100 * i, 300, -10);
       },
       madeOnly({{"GlorpDupe", 6}})},
      {"pregnancy at the cap: every duplicate goes at once and counts its death", 58, 1, filled(3),
       [](Kinds& k) {
         k.make<ParGlorp>(900, 300, -10);
         // One ball and 255 duplicates make 256, since a GlorpDupe counts as a ParGlorp too. The
         // entry then tries one duplicate per ball, and all 256 die at once.
         for (int i = 0; i < 255; ++i) k.make<GlorpDupe>(900, 300, -10);
         k.l().GlorpDeaths = 0;
       },
       [](Kinds& k, const Seen&, const Seen& a) {
         EXPECT_EQ(k.h->count("ParGlorp"), 256);
         EXPECT_EQ(k.l().GlorpDeaths, 256);
         EXPECT_EQ(a.events.at("GlorpDies"), 256);
       }},
      {"poop butt: nothing before the first restock", 65, 3, filled(3), [](Kinds& k) { k.l().RestockCount = 0; },
       [](Kinds&, const Seen&, const Seen& a) {
         EXPECT_EQ(a.added, 0);
         EXPECT_EQ(a.events.count("GainPoints"), 0u);
       }},
      {"poop butt: 15 a restock", 65, 3, filled(3), [](Kinds& k) { k.l().RestockCount = 3; },
       [](Kinds&, const Seen&, const Seen& a) { EXPECT_EQ(a.added, 45); }},
      {"poop butt+: 40 a restock", 133, 3, filled(3), [](Kinds& k) { k.l().RestockCount = 3; },
       [](Kinds&, const Seen&, const Seen& a) { EXPECT_EQ(a.added, 120); }},
      {"turtle: the lowest by cells above 64 pays ten times", 55, 3, [] {
         auto g = only(4, 8);
         // The grid array counts from 0 while only() and pegOn() count cells from 1, so g[9] is
         // cell 10. Its higher rung leaves cell 4 the lowest peg.
         g[9] = 9;
         return g;
       }(),
       nullptr,
       [](Kinds& k, const Seen&, const Seen& a) { EXPECT_EQ(a.added, 10 * k.pegOn(4)->PegNum); }},
      {"turtle: at 64 or less a flat 1,000", 55, 3, only(4, 7), nullptr,
       [](Kinds& k, const Seen&, const Seen& a) {
         // Confirms that rung 7 really falls on the flat-payment side of the limit, so the case
         // cannot pass by testing the other branch.
         EXPECT_LE(k.pegOn(4)->PegNum, 64);
         EXPECT_EQ(a.added, 1000);
       }},
      // Cell 4's peg is halved into a newer entity, so a search in entity order would meet
      // cell 10's equal peg first; the cell order still gives cell 4.
      {"turtle: of two equal lowest pegs the lower cell pays", 55, 3, [] {
         auto g = only(4, 9);
         g[9] = 8;
         g[15] = 12;
         return g;
       }(),
       [](Kinds& k) { HalvePeg(k.pegOn(4)); },
       [](Kinds& k, const Seen&, const Seen& a) {
         ASSERT_EQ(k.pegOn(4)->PegNum, k.pegOn(10)->PegNum);
         EXPECT_EQ(a.added, 10 * k.pegOn(4)->PegNum);
         std::vector<double> shownAt;
         // Picks out the score numbers by their leading '+', as other flying numbers may be on the
         // board. Their position tells which of the two equal pegs paid, which the amount cannot.
         for (Entity* e : rt().all(FlyingNumberTxt::classInfo()))
           if (static_cast<FlyingNumberTxt*>(e)->FlyNumVal[0] == '+') shownAt.push_back(e->x);
         ASSERT_EQ(shownAt.size(), 1u);
         EXPECT_NEAR(shownAt[0], k.pegOn(4)->x, 10) << "scored from cell 4's peg, not cell 10's";
       }},
      {"turtle+: twenty times, or 2,000", 123, 3, only(4, 8), nullptr,
       [](Kinds& k, const Seen&, const Seen& a) {
         EXPECT_GT(k.pegOn(4)->PegNum, 64);
         EXPECT_EQ(a.added, 20 * k.pegOn(4)->PegNum);
       }},
      {"pyramid: five slot-1 firings on a rung-3 peg, three rays 3 frames apart", 53, 2, only(9, 3),
       [](Kinds& k) { k.l().SlotActvCount[1] = 5; },
       [madeOnly](Kinds& k, const Seen& b, const Seen& a) {
         // Five firings on a rung-3 peg give three rays: the smaller of the firing count and the
         // rung. Each ray brings one BlankObj.
         madeOnly({{"GodLight", 3}, {"BlankObj", 3}})(k, b, a);
         std::vector<int> timers;
         for (Entity* e : k.h->all("GodLight")) {
           timers.push_back(e->timer(0));
           EXPECT_EQ(static_cast<GodLight*>(e)->TarX, k.pegOn(9)->x);
         }
         std::sort(timers.begin(), timers.end());
         // The first ray is due after 1 frame and each later one 3 frames on: 1, 1 + 3, 1 + 6.
         // Sorting first keeps the check independent of entity order.
         EXPECT_EQ(timers, (std::vector<int>{1, 4, 7}));
       }},
      {"pyramid: nothing before slot 1 fired", 53, 2, only(9, 3), [](Kinds& k) { k.l().SlotActvCount[1] = 0; },
       madeOnly({})},
      {"pyramid: nothing on a board found cleared", 53, 2, only(9, 3),
       [](Kinds& k) {
         k.l().SlotActvCount[1] = 5;
         // With five firings on record the rays would otherwise appear, so this flag alone
         // accounts for there being none.
         k.l().BoardClearUncon = 1;
       },
       madeOnly({})},
      {"alien: a blast in front of the only peg", 66, 5, only(12, 3), nullptr,
       [madeOnly](Kinds& k, const Seen& b, const Seen& a) {
         madeOnly({{"CosmoBlast", 1}})(k, b, a);
         Entity* blast = k.h->first("CosmoBlast");
         ParPeg* p = k.pegOn(12);
         EXPECT_EQ(blast->x, p->x);
         // A lower depth is drawn in front, so one less than the peg's puts the blast just over
         // it.
         EXPECT_EQ(blast->depth(), p->depth() - 1);
       }},
      {"alien+: the giant blast", 134, 5, only(12, 3), nullptr,
       madeOnly({{"CosmoBlast", 1}, {"GiantCosmoBlast", 1}})},
      {"alien: no peg at all, no blast", 66, 5, only(12, -1), nullptr, madeOnly({})},
      {"ouroboros: 9 deaths make no stream", 60, 3, filled(3), [](Kinds& k) { k.l().GlorpDeaths = 9; },
       madeOnly({})},
      {"ouroboros: 10 deaths make one", 60, 3, filled(3), [](Kinds& k) { k.l().GlorpDeaths = 10; },
       madeOnly({{"IchorStream", 1}})},
      {"ouroboros+: 10 deaths make two", 128, 3, filled(3), [](Kinds& k) { k.l().GlorpDeaths = 10; },
       madeOnly({{"IchorStream", 2}})},
      {"ouroboros: 3,000 deaths make 256", 60, 3, filled(3), [](Kinds& k) { k.l().GlorpDeaths = 3000; },
       madeOnly({{"IchorStream", 256}})},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    boot(c.grid);
    ItemParent& item = put(c.slot, c.kind);
    if (c.prep) c.prep(*this);
    auto look = [&] {
      Seen s;
      s.added = l().PotentialNum;
      s.goal = Goal;
      s.pegSum = livePegSum();
      for (const std::string& cls : watched) s.made[cls] = h->count(cls);
      s.events = raised;
      return s;
    };
    // Drops the events raised by booting, placing and preparing, so that the later reading holds
    // those of the entry alone.
    raised.clear();
    const Seen before = look();
    fire(item);
    Seen after = look();
    // Just this field becomes a difference. Goal, peg sum and class counts stay absolute, and the
    // checks compare them with the earlier reading where they need to.
    after.added -= before.added;
    c.check(*this, before, after);
  }
}

// The draws of the laser pointer, the horse pill and the block, foretold by a twin.
TEST_F(Kinds, DrawnEntriesFollowTheirDraws) {
  boot(filled(3));
  // Laser pointer: a whole start beyond the board, aimed at a whole point in its middle.
  for (int kind : {52, 120}) {
    ItemParent& item = put(3, kind);
    // The twin must be taken right before the firing and drawn from in the entry's own order:
    // start x, start y, target x, target y. Declarators in one statement are evaluated left to
    // right, so x is drawn before y.
    Rng r = twin();
    const double x = r.irandomRange(-35, 1950), y = r.irandomRange(201, 942);
    const double tx = r.irandomRange(843, 1047), ty = r.irandomRange(608, 870);
    fire(item);
    Entity* beam = h->first(kind == 52 ? "ElectronBeam" : "HyperBeam");
    ASSERT_NE(beam, nullptr);
    EXPECT_EQ(beam->x, x);
    EXPECT_EQ(beam->y, y);
    EXPECT_NEAR(beam->direction(), towards(x, y, tx, ty), 1e-9);
    EXPECT_EQ(beam->cls().name == "HyperBeam", kind == 120);
    // Removed so that the next kind's lookup cannot find this beam again.
    beam->destroy();
  }
  // Horse pill: 1 in 4 (1 in 2 upgraded) doubles the highest peg.
  for (int kind : {59, 127}) {
    boot([] {
      auto g = filled(2);
      // Index 6 is cell 7. Rung 5 among rung-2 pegs makes it the single highest, and doubling it
      // keeps it so through all the tries.
      g[6] = 5;
      return g;
    }());
    ItemParent& item = put(3, kind);
    int doubled = 0;
    const int tries = 40;
    for (int i = 0; i < tries; ++i) {
      // A new twin for each try, because every firing moves the game's generator on.
      const bool hit = twin().oneIn(kind == 59 ? 4 : 2);
      const double top = pegOn(7)->PegNum;
      fire(item);
      EXPECT_EQ(pegOn(7)->PegNum, hit ? 2 * top : top) << "try " << i;
      doubled += hit;
    }
    // Both outcomes have to turn up within the 40 tries; otherwise the comparison above would have
    // covered just one of them.
    EXPECT_GT(doubled, 0);
    EXPECT_LT(doubled, tries);
  }
}


TEST_F(Kinds, OuroborosFanBySlot) {
  boot(filled(3));
  l().GlorpDeaths = 200;  // 20 streams
  for (int slot : {1, 4, 6}) {
    ItemParent& item = put(slot, 60);
    fire(item);
    const std::vector<Entity*> streams = h->all("IchorStream");
    ASSERT_EQ(streams.size(), 20u);
    // The fan is centred on a fixed point above the top of the screen, so the aim differs with the
    // slot the item sits in.
    const double aim = towards(item.x, item.y, 939, -123);
    const double speed[] = {15, 14, 13, 12, 13, 14, 15};
    for (std::size_t i = 0; i < streams.size(); ++i) {
      SCOPED_TRACE("slot " + std::to_string(slot) + " stream " + std::to_string(i));
      Entity& s = *streams[i];
      // The spread widens by 4 degrees a stream up to 32 at stream 8, then falls to 60 / i: about
      // 6.7 at stream 9 and 3.2 at stream 19. Even streams turn one way and odd ones the other, so
      // stream 3 is at aim - 12.
      const double offset = i < 9 ? 4.0 * static_cast<double>(i) : 60.0 / static_cast<double>(i);
      double d = aim + (i % 2 == 0 ? offset : -offset);
      // Brings the angle back into 0 up to 360, the form direction() is compared in: -12 becomes
      // 348.
      d = std::fmod(d + 360, 360);
      EXPECT_NEAR(s.direction(), d, 1e-9);
      EXPECT_NEAR(s.speed(), speed[slot - 1], 1e-9);
      EXPECT_EQ(s.x, item.x);
      EXPECT_EQ(h->field(s, "SummonedBy"), static_cast<double>(item.id()));
      EXPECT_EQ(h->field(s, "PlayHitAu"), i < 16 ? 1 : 0);
      // Streams 1 to 6 start with 2, 4, 6, 8, 10 and 12 on this timer; the rest have it unset at
      // -1.
      EXPECT_EQ(s.timer(1), i >= 1 && i < 7 ? static_cast<int>(2 * i) : -1) << "stream 0's timer never fires";
      // Clears the fan so that the next slot's count is again exactly 20.
      s.destroy();
    }
  }
}

TEST_F(Kinds, PyramidPlusRaysOnTwoTargets) {
  // First target on rung 2 and second on rung 9, or the other way round, after six firings
  // of slot 1: the second's count never exceeds the first's, and only the first has cues.
  auto g = only(5, 2);
  g[15] = 9;
  for (int round = 0; round < 6; ++round) {
    boot(g);
    // A different seed each round varies which peg is struck first. It has to be set before the
    // twin is taken, or the two would shuffle differently.
    rt().rng().setSeed(static_cast<std::uint64_t>(100 + round));
    ItemParent& item = put(3, item_kind::kAllSeeingPyramidUp);
    l().SlotActvCount[1] = 6;
    Rng r = twin();
    std::vector<ParPeg*> order;
    for (Entity* e : rt().all(ParPeg::classInfo()))
      if (!static_cast<ParPeg*>(e)->PegDead) order.push_back(static_cast<ParPeg*>(e));
    // Shuffling gives the entry's order just if it starts from the same list: the live pegs in
    // entity order.
    r.shuffle(order);
    ASSERT_EQ(order.size(), 2u);
    const bool lowFirst = order[0]->MyPegID == 2;
    fire(item);
    std::map<double, int> raysAt;  // by target x
    // Rays are told apart by target x, which works because cells 5 and 16 stand in different
    // columns.
    for (Entity* e : h->all("GodLight")) raysAt[static_cast<GodLight*>(e)->TarX] += 1;
    EXPECT_EQ(raysAt[pegOn(5)->x], 2);
    // With rung 2 first, its count is min(6, 2) = 2 and the rung-9 peg is held to that 2. With
    // rung 9 first, it gets min(6, 9) = 6 and the rung-2 peg still gets 2.
    EXPECT_EQ(raysAt[pegOn(16)->x], lowFirst ? 2 : 6);
    EXPECT_EQ(h->count("BlankObj"), lowFirst ? 2 : 6);
  }
}

TEST_F(Kinds, EBlockForcesItsLeftNeighbour) {
  struct Case {
    std::string name;
    int kind, slot, left;  // left: the kind beside it, -1 none
    bool sound;
    // Just the sign is read: a negative value marks a neighbour that refuses to be forced, 0 one
    // that does not.
    int refusals;
  };
  const Case cases[] = {
      {"slot 1 forces nothing", 67, 1, -1, false, 0},
      {"an empty left slot: no sound", 67, 4, -1, false, 0},
      {"once or twice", 67, 4, 2, true, 0},
      {"upgraded: once or twice", 135, 4, 2, true, 0},
      {"a corrupted neighbour refuses, the sound still plays", 67, 4, 151, true, -1},
  };
  boot(filled(3));
  ItemSfx = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (int s = 1; s <= kItemSlots; ++s) empty(s);
    ItemParent& block = put(c.slot, c.kind);
    if (c.left >= 0) put(c.slot - 1, c.left);
    h->step();
    // Quieting the items after their first step lets the forced-token counts below start from
    // zero.
    for (int s = 1; s <= kItemSlots; ++s)
      if (ItemParent* it = ItemInSlot(s)) quiet(*it);
    // Each case draws many times so both counts turn up.
    int once = 0, twice = 0;
    for (int i = 0; i < 30; ++i) {
      // Without a left neighbour nothing is drawn. Otherwise a draw of 1 means two forcings, 1 in
      // 6 for the plain block and 1 in 3 for the upgraded one. The twin is taken before the step
      // below, so the forecast relies on that step drawing nothing.
      const int want = c.left < 0 || c.slot == 1 ? 0 : (twin().irandomRange(1, c.kind == 67 ? 6 : 3) == 1 ? 2 : 1);
      h->step();
      // Beams of earlier draws may still be alive, so the checks compare against this count.
      const int beams = h->count("ForceTrigBeamFX");
      fire(block);
      EXPECT_EQ(h->played("snd_Block"), c.sound ? 1 : 0);
      if (c.refusals < 0) {
        EXPECT_EQ(h->count("ForceTrigBeamFX") - beams, want) << "one refused beam per forced firing";
        // A single ItemErr is expected even when the block forced twice and was refused twice.
        EXPECT_EQ(h->count("ItemErr"), 1);
        EXPECT_EQ(forcedTokens(c.slot - 1), 0);
      } else {
        EXPECT_EQ(h->count("ForceTrigBeamFX") - beams, want);
        if (c.left >= 0) {
          EXPECT_EQ(forcedTokens(c.slot - 1), want);
        }
      }
      once += want == 1;
      twice += want == 2;
      // Takes away this draw's forced tokens, which would otherwise add to the next draw's count.
      if (ItemParent* it = ItemInSlot(c.slot - 1)) quiet(*it);
    }
    if (c.left >= 0) {
      // One forcing is the likelier result for both kinds, at 5 in 6 and 2 in 3, so it should lead
      // over 30 draws, with two forcings still seen.
      EXPECT_GT(once, twice);
      EXPECT_GT(twice, 0);
    }
  }
}


// Held in slot 1, the pyramid reads the slot's count before its own firing is counted: its
// first firing of a shot finds nothing, its second strikes once.
TEST_F(Kinds, PyramidInSlotOneCountsOnlyItsOwnEarlierFirings) {
  boot(only(9, 3));
  ItemParent& pyramid = put(1, item_kind::kAllSeeingPyramid);
  h->step();
  quiet(pyramid);
  for (int firing = 1; firing <= 2; ++firing) {
    SCOPED_TRACE(firing);
    // Goes through the item queue rather than calling the entry directly, because the slot's
    // activation count has to rise as it does in play.
    PushItemToken(pyramid, 1, 1);
    h->step();
    EXPECT_EQ(l().SlotActvCount[1], firing);
    // The first firing reads a count of 0 and makes no ray; the second reads 1 and makes one, well
    // within the rung-3 limit.
    EXPECT_EQ(h->count("GodLight"), firing - 1);
  }
}

// Replayed by an Asbestos, the block forces the Asbestos's left neighbour, from the Asbestos.
TEST_F(Kinds, AnAsbestosReplayingTheBlockForcesItsOwnLeftNeighbour) {
  boot(filled(3));
  put(1, item_kind::kPants);
  put(2, item_kind::kEBlock);
  // Slot 4 is the Asbestos's left neighbour and slot 1 the block's, so tokens in one or the other
  // show whose position the replay used.
  put(4, item_kind::kCheeseHouse);
  ItemParent& asbestos = put(5, item_kind::kAsbestos);
  h->step();
  for (int s = 1; s <= kItemSlots; ++s)
    if (ItemParent* it = ItemInSlot(s)) quiet(*it);
  int once = 0, twice = 0;
  for (int i = 0; i < 30; ++i) {
    const int want = twin().irandomRange(1, 6) == 1 ? 2 : 1;
    fire(asbestos);
    EXPECT_EQ(forcedTokens(4), want) << "draw " << i;
    EXPECT_EQ(forcedTokens(1), 0);
    EXPECT_EQ(forcedTokens(2), 0) << "the block itself does not fire";
    for (Entity* e : h->all("ForceTrigBeamFX")) {
      // The beam has to start at the Asbestos, not at the block whose entry is being replayed.
      EXPECT_EQ(h->field(*e, "StartX"), asbestos.x);
      // Cleared so that the next draw inspects its own beams alone.
      e->destroy();
    }
    once += want == 1;
    twice += want == 2;
    quiet(*ItemInSlot(4));
  }
  EXPECT_GT(once, 0);
  EXPECT_GT(twice, 0);
}
}  // namespace
}  // namespace glorp::test
