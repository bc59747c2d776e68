// The T-Block, Flibby Flobbies and the evil items, each entry run as a held item on a
// fixture board. Draws are foretold by a twin of the game's generator taken just before.
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/ball.h"
#include "core/item_kinds.h"
#include "effects_fixture.h"
#include "item_effects/effect_steps.h"
#include "item_effects/install_seams.h"
#include "items/item_cues.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "platform/rng.h"

namespace glorp::test {
namespace {

// The pants listen to pops and do nothing when forced here.
using item_kind::kPants;

// Draws from the game's generator until the next whole draw in [a, b] is `want`.
void nextDrawIs(std::int64_t a, std::int64_t b, std::int64_t want) {
  // The twin is a copy, so trying a draw on it leaves the game's own generator in place; that one
  // moves a single raw step per miss. On return it stands just before the wanted draw, which the
  // next whole draw over the same range will then give.
  for (int i = 0; i < 10000; ++i) {
    if (twin().irandomRange(a, b) == want) return;
    rt().rng().next();
  }
  FAIL() << "no draw of " << want;
}

// Fixture for single firings: ready() builds the board and slots, fire() runs one item, and
// forced() and played() read back what it did. Kinds are given as numbers, and slots count from 1.
struct Blocks : EffectBoard {
  // Boots the board and fills the slots.
  void ready(const std::array<int, 21>& grid, const std::map<int, int>& slots) {
    InstallItemEffectsSeams();
    boot(grid);
    for (const auto& [slot, kind] : slots) put(slot, kind);
    h->world().audio().clearRecords();
  }
  ItemParent& at(int slot) { return *ItemInSlot(slot); }
  // Forced tokens waiting in each held slot's queue.
  std::map<int, int> forced() {
    // A slot with nothing forced gets no entry, so an empty map means that no item was forced, and
    // a whole map can be compared for equality.
    std::map<int, int> out;
    for (int s = 1; s <= kItemSlots; ++s)
      if (ItemParent* it = ItemInSlot(s))
        for (double t : it->ItemQueue)
          if (t == 2) out[s] += 1;
    return out;
  }
  int played(const std::string& sound) const {
    int n = 0;
    for (const auto& s : h->world().audio().records())
      if (s.kind == AudioRecord::Kind::Play && s.sound == sound) ++n;
    return n;
  }
  void TearDown() override {
    ItemSfx = 1;
    EffectBoard::TearDown();
  }
};

TEST_F(Blocks, EntriesOnFixtureBoards) {
  // One firing on a new board per case. prep may be null and runs once the slots are filled; check
  // sees the state straight after the firing, with no frames stepped by the loop.
  struct Case {
    std::string name;
    std::array<int, 21> grid;
    std::map<int, int> slots;  // slot: kind
    int firing;                // the slot that fires
    std::function<void(Blocks&)> prep;
    std::function<void(Blocks&)> check;
  };
  auto forcedIs = [](std::map<int, int> want, int blockSounds) {
    // Captured by value because the returned check outlives this call. The whole map is compared,
    // so a force on a slot not listed fails too.
    return [want, blockSounds](Blocks& b) {
      std::map<int, int> got = b.forced();
      EXPECT_EQ(got, want);
      EXPECT_EQ(b.played("snd_Block"), blockSounds);
    };
  };
  auto threePerks = [](Blocks&) {
    // Perk 3 is taken twice, so there are three owned perks but two kinds.
    for (int id : {3, 3, 5}) ASSERT_NE(TakePerk(id), nullptr) << id;  // a stack copy of 3
  };
  auto scoreAt = [](double score) {
    return [score](Blocks& b) {
      b.l().PotentialNum = score;
      b.raised.clear();
    };
  };
  const std::array<int, 21> none = filled(-1);
  const Case cases[] = {
      {"t-block between two forces left then right",
       filled(3),
       {{3, kPants}, {4, 149}, {5, kPants}},
       4,
       nullptr,
       forcedIs({{3, 1}, {5, 1}}, 2)},
      {"t-block in slot 1 forces only slot 2",
       filled(3),
       {{1, 149}, {2, kPants}, {3, kPants}},
       1,
       nullptr,
       forcedIs({{2, 1}}, 1)},
      {"t-block in slot 7 forces only slot 6",
       filled(3),
       {{5, kPants}, {6, kPants}, {7, 149}},
       7,
       nullptr,
       forcedIs({{6, 1}}, 1)},
      {"an empty neighbour slot gets no sound",
       filled(3),
       {{4, 150}, {5, kPants}},
       4,
       nullptr,
       forcedIs({{5, 1}}, 1)},
      {"flibby: one forced firing per perk, stack copies too",
       filled(3),
       {{2, kPants}, {3, 151}},
       3,
       threePerks,
       [](Blocks& b) {
         EXPECT_EQ(b.forced(), (std::map<int, int>{{2, 3}}));
         EXPECT_EQ(b.played("snd_Flibby"), 1);
         // Multisets keep repeated positions, so two perks in one place still need two beams.
         std::multiset<std::pair<double, double>> starts, perks;
         for (Entity* e : b.h->all("ForceTrigBeamFX"))
           starts.insert({static_cast<ForceTrigBeamFX*>(e)->StartX, static_cast<ForceTrigBeamFX*>(e)->StartY});
         for (ParPerk* p : perkMgmt()->owned()) perks.insert({p->x, p->y});
         EXPECT_EQ(starts, perks) << "each beam starts at the perk it runs as";
       }},
      {"flibby+: twice with odds 1 in 4, drawn per perk",
       filled(3),
       {{2, kPants}, {3, 152}},
       3,
       [&](Blocks& b) {
         threePerks(b);
         // Taken last, after the perks, because any draw in between would shift the forecast. One
         // draw per perk: 1, 3, 2 gives 2 + 1 + 1 = 4 forced firings.
         Rng r = twin();
         int want = 0;
         for (int i = 0; i < 3; ++i) want += r.irandomRange(1, 4) == 1 ? 2 : 1;
         b.raised["want"] = want;
       },
       [](Blocks& b) { EXPECT_EQ(b.forced()[2], b.raised["want"]); }},
      {"flibby in slot 1 does nothing",
       filled(3),
       {{1, 151}, {2, kPants}},
       1,
       threePerks,
       [](Blocks& b) {
         EXPECT_TRUE(b.forced().empty());
         EXPECT_EQ(b.played("snd_Flibby"), 0);
       }},
      {"flibby without perks does nothing",
       filled(3),
       {{2, kPants}, {3, 151}},
       3,
       nullptr,
       [](Blocks& b) {
         EXPECT_TRUE(b.forced().empty());
         EXPECT_EQ(b.played("snd_Flibby"), 0);
       }},
      {"flibby beside a corrupted item: refused, the sound still plays",
       filled(3),
       {{2, 54}, {3, 151}},
       3,
       threePerks,
       [](Blocks& b) {
         EXPECT_TRUE(b.forced().empty());
         EXPECT_EQ(b.played("snd_Flibby"), 1);
         int refused = 0;
         // The beams are still created when the force is refused, one per perk, each marked
         // InvalidBeam.
         for (Entity* e : b.h->all("ForceTrigBeamFX"))
           refused += static_cast<ForceTrigBeamFX*>(e)->InvalidBeam;
         EXPECT_EQ(refused, 3);
       }},
      {"antimatter shoots at the live peg, fixed direction, 40 a frame",
       only(11, 3),
       {{4, 172}},
       4,
       nullptr,
       [](Blocks& b) {
         ASSERT_EQ(b.h->count("Antiparticle"), 1);
         Entity* a = b.h->first("Antiparticle");
         ParPeg* peg = b.pegOn(11);
         ItemParent& item = b.at(4);
         // The particle still stands on the item, as it has not moved yet; its direction is
         // measured from there to the only live peg.
         EXPECT_EQ(a->x, item.x);
         EXPECT_EQ(a->depth(), item.depth() - 1);
         EXPECT_DOUBLE_EQ(a->speed(), 40);
         EXPECT_NEAR(a->direction(), pointDirection(item.x, item.y, peg->x, peg->y), 1e-9);
         EXPECT_EQ(b.played("snd_Antimatter"), 1);
       }},
      {"antimatter on an empty board: only the sound",
       none,
       {{4, 172}},
       4,
       nullptr,
       [](Blocks& b) {
         EXPECT_EQ(b.h->count("Antiparticle"), 0);
         EXPECT_EQ(b.played("snd_Antimatter"), 1);
       }},
      {"bottled tears sets three pegs to 1",
       filled(5),
       {{4, 173}},
       4,
       [](Blocks& b) {
         // The tears need a first hit worth less than the top value, here 8 against 16; the later
         // case with both at 16 leaves every peg alone.
         b.l().Initial_HighPegNum = 16;
         b.l().Initial_FirstPegNum = 8;
       },
       [](Blocks& b) {
         int ones = 0;
         // Every peg starts at 16, so each 1 found was set by the tears.
         for (int n = 1; n <= 21; ++n) ones += b.pegOn(n) && b.pegOn(n)->PegNum == 1;
         EXPECT_EQ(ones, 3);
       }},
      {"bottled tears with two live pegs sets both",
       [] {
         // The array counts from 0 and cells from 1, so entries 2 and 9 are the pegs of cells 3
         // and 10. With fewer than three live pegs, the tears take what there is.
         auto g = filled(-1);
         g[2] = g[9] = 6;
         return g;
       }(),
       {{4, 173}},
       4,
       [](Blocks& b) {
         b.l().Initial_HighPegNum = 32;
         b.l().Initial_FirstPegNum = 1;
       },
       [](Blocks& b) {
         EXPECT_EQ(b.pegOn(3)->PegNum, 1);
         EXPECT_EQ(b.pegOn(10)->PegNum, 1);
       }},
      {"bottled tears after a first hit worth the top value does nothing",
       filled(5),
       {{4, 173}},
       4,
       [](Blocks& b) { b.l().Initial_HighPegNum = b.l().Initial_FirstPegNum = 16; },
       [](Blocks& b) {
         for (int n = 1; n <= 21; ++n) EXPECT_EQ(b.pegOn(n)->PegNum, 16) << n;
       }},
      {"broken figurine destroys both ordinary neighbours",
       filled(3),
       {{3, kPants}, {4, 174}, {5, 2}},
       4,
       nullptr,
       [](Blocks& b) {
         for (int s : {3, 5}) {
           EXPECT_EQ(b.im().Item[s], -1) << s;
           EXPECT_EQ(b.im().ItemInst[s], kNone) << s;
         }
         EXPECT_EQ(b.h->count("ItemParent"), 1) << "only the figurine is left";
         EXPECT_EQ(b.h->count("ItemExplodeFX"), 2);
       }},
      {"broken figurine spares an evil neighbour",
       filled(3),
       {{1, 174}, {2, 175}},
       1,
       nullptr,
       [](Blocks& b) {
         EXPECT_EQ(b.im().Item[2], 175);
         EXPECT_EQ(b.h->count("ItemExplodeFX"), 0);
       }},
      {"doll head at 1.9 times the goal does nothing",
       filled(3),
       {{4, 175}},
       4,
       scoreAt(1900000),
       [](Blocks& b) {
         EXPECT_EQ(b.h->count("GlorpDeathLaser"), 0);
         EXPECT_EQ(b.played("snd_DollHead"), 0);
       }},
      {"doll head at twice the goal fires the laser",
       filled(3),
       {{4, 175}},
       4,
       [](Blocks& b) {
         // Exactly twice the goal, so the limit itself counts as reached, while 1900000 in the
         // case before does not.
         b.l().PotentialNum = 2000000;
         rt().create<ParGlorp>(60, 60, "Ent")->gravity = 0;
       },
       [](Blocks& b) {
         ASSERT_EQ(b.h->count("GlorpDeathLaser"), 1);
         EXPECT_EQ(b.h->first("GlorpDeathLaser")->depth(), b.at(4).depth() - 1);
         EXPECT_EQ(b.played("snd_DollHead"), 1);
       }},
      {"homunculus takes half",
       filled(3),
       {{4, 176}},
       4,
       scoreAt(1000),
       [](Blocks& b) {
         EXPECT_EQ(b.l().PotentialNum, 500);
         EXPECT_EQ(b.raised["LosePoints"], 1);
       }},
      {"homunculus on nothing raises nothing",
       filled(3),
       {{4, 176}},
       4,
       scoreAt(0),
       [](Blocks& b) {
         // count() asks without adding an entry, which indexing the map would do.
         EXPECT_EQ(b.l().PotentialNum, 0);
         EXPECT_EQ(b.raised.count("LosePoints"), 0u);
       }},
      {"homunculus alpha takes three quarters",
       filled(3),
       {{4, 182}},
       4,
       scoreAt(1000),
       [](Blocks& b) { EXPECT_EQ(b.l().PotentialNum, 250); }},
      {"psychic spider summons an egg sac",
       filled(3),
       {{4, 178}},
       4,
       nullptr,
       [](Blocks& b) { EXPECT_EQ(b.h->count("Smn_Eggsac"), 1); }},
      {"hairy fingore before the first hit does nothing",
       filled(3),
       {{4, 181}},
       4,
       [](Blocks& b) { b.l().Initial_FirstPegGCell = -1; },
       [](Blocks& b) { EXPECT_EQ(b.h->count("HairyFingoreProj"), 0); }},
      {"hairy fingore drops on the first hit's column",
       filled(3),
       {{4, 181}},
       4,
       [](Blocks& b) {
         b.l().Initial_FirstPegGCell = 11;
         b.l().PotentialNum = 100;
       },
       [](Blocks& b) {
         ASSERT_EQ(b.h->count("HairyFingoreProj"), 1);
         Entity* f = b.h->first("HairyFingoreProj");
         EXPECT_EQ(f->x, b.cellOf(11)->x);
         EXPECT_EQ(f->y, 441);
         EXPECT_LT(b.l().PotentialNum, 100) << "the column's values came off";
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ready(c.grid, c.slots);
    if (c.prep) c.prep(*this);
    // Cleared again because prep may have made sounds of its own, for instance by taking perks.
    h->world().audio().clearRecords();
    fire(at(c.firing));
    c.check(*this);
    // A failed ASSERT leaves only the lambda it stands in, so the test looks for failures here and
    // stops before the next case runs.
    if (HasFailure()) return;
  }
}

TEST_F(Blocks, TBlockOddsFallWithItsFiringsAndARefusalTakesItselfBack) {
  ready(filled(3), {{3, kPants}, {4, 149}, {5, kPants}, {6, 150}, {7, kPants}});
  struct Case {
    int slot, cap;
  };
  for (const Case c : {Case{4, 5}, Case{6, 10}}) {
    ItemParent& block = at(c.slot);
    // f is the firing count given to the block, and it runs one past the cap to cover the range
    // where the block no longer goes ahead.
    for (int f = 0; f <= c.cap + 1; ++f) {
      // The draw just at the odds (goes ahead) and one past them (does not).
      for (int draw : {c.cap - f, c.cap - f + 1}) {
        // A draw is made only for f between 1 and cap - 1, so the generator is lined up just for
        // those.
        if (f > 0 && f < c.cap && draw >= 1 && draw <= c.cap) nextDrawIs(1, c.cap, draw);
        // Clears what earlier rounds left, since forced() has to show this firing alone.
        for (int s = 1; s <= kItemSlots; ++s)
          if (ItemParent* it = ItemInSlot(s)) quiet(*it);
        block.RndFireNum = f;
        // Saved after the generator was lined up, so the comparison below sees the firing's own
        // draws only.
        const std::string before = rt().rng().saveState();
        fire(block);
        // At f 0 the block goes ahead without a draw, from the cap on it does not, and between
        // them it needs a draw of at most cap - f. With cap 5 and f 2, a 3 goes ahead and a 4 does
        // not: odds of 3 in 5.
        const bool goes = f == 0 || (f < c.cap && draw <= c.cap - f);
        SCOPED_TRACE("cap " + std::to_string(c.cap) + " f " + std::to_string(f) + " draw " + std::to_string(draw));
        EXPECT_EQ(forced()[c.slot - 1], goes ? 1 : 0);
        EXPECT_EQ(forced()[c.slot + 1], goes ? 1 : 0);
        // A refused firing takes one off the count, 2 becoming 1; one that goes ahead leaves it as
        // it was.
        EXPECT_EQ(block.RndFireNum, goes ? f : f - 1);
        if (f == 0 || f >= c.cap) {
          EXPECT_EQ(rt().rng().saveState(), before) << "no draw is made";
        }
      }
    }
  }
}

// Blocks forcing each other: each T-Block goes ahead at most five times in the shot, so
// the chain dies out and every queue empties.
TEST_F(Blocks, ChainsOfBlocksEnd) {
  struct Case {
    std::string name;
    int left, right;  // kinds in slots 3 and 4
  };
  for (const Case& c : {Case{"t-block beside an e-block", 149, 67}, Case{"two t-blocks", 149, 149},
                        Case{"two upgraded t-blocks", 150, 150}}) {
    SCOPED_TRACE(c.name);
    ready(filled(3), {{3, c.left}, {4, c.right}});
    ItemParent& a = at(3);
    ItemParent& b = at(4);
    // Looked up by id in the loop, so an item that vanished makes the wait fail instead of leaving
    // a dead pointer in use.
    const Id aId = a.id(), bId = b.id();
    ForceTrigger(a, 3, 1);
    ASSERT_TRUE(h->stepUntil(
        [&] {
          // The chain has ended when both queues are empty and timer 0 is stopped on both;
          // checking one block alone would miss a force the other is still about to make.
          auto* x = rt().find<ItemParent>(aId);
          auto* y = rt().find<ItemParent>(bId);
          return x && y && x->ItemQueue.empty() && y->ItemQueue.empty() && !x->timerRunning(0) &&
                 !y->timerRunning(0);
        },
        3000));
    const int capA = c.left == 150 ? 10 : 5;
    // The first firing goes ahead without a draw, and each refusal takes its own count back, so
    // the total lies between 1 and the cap.
    EXPECT_GE(a.RndFireNum, 1);
    EXPECT_LE(a.RndFireNum, capA);
    if (c.right == 67) {
      EXPECT_EQ(b.RndFireNum, a.RndFireNum) << "each firing that went ahead forced the e-block once";
    }
    h->step(20);
    EXPECT_TRUE(a.ItemQueue.empty() && b.ItemQueue.empty()) << "nothing forced again";
  }
}

TEST_F(Blocks, RodentBonesDisablesTheFirstEnabledOtherItemInSlotOrder) {
  // Slots 4, 6 and 7 stay empty and 3 is off beforehand, so the three firings should take slot 2,
  // then 5, then nothing.
  ready(filled(3), {{1, 177}, {2, kPants}, {3, kPants}, {5, kPants}});
  at(3).DisableItem = true;  // already off: skipped
  const std::vector<int> expect = {2, 5, -1};
  for (int want : expect) {
    std::set<int> before;
    // Starts at slot 2 to leave the rodent's own slot out; that one is checked once at the end.
    for (int s = 2; s <= kItemSlots; ++s)
      if (ItemParent* it = ItemInSlot(s); it && it->DisableItem) before.insert(s);
    fire(at(1));
    std::set<int> now;
    for (int s = 2; s <= kItemSlots; ++s)
      if (ItemParent* it = ItemInSlot(s); it && it->DisableItem) now.insert(s);
    std::set<int> added;
    // Items disabled by earlier firings stay off, so only the newly disabled ones are compared.
    for (int s : now)
      if (!before.count(s)) added.insert(s);
    EXPECT_EQ(added, want < 0 ? std::set<int>{} : std::set<int>{want});
  }
  EXPECT_FALSE(at(1).DisableItem) << "never itself";
}

}  // namespace
}  // namespace glorp::test
