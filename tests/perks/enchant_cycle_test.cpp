// Enchantments on the real board: the trigger, the life, the queue's cadence, bolts,
// rebuilds, and whole shots to their settlement.
#include <algorithm>
#include <map>

#include "board/launcher.h"
#include "board/pop.h"
#include "core/lvl_mgmt.h"
#include "enchant_fixture.h"
#include "items/item_fixture.h"
#include "perks/enchant_art.h"
#include "platform/world.h"
#include "run/lvl_prep.h"

namespace glorp::test {

// Runs enchantments on a booted board and judges them by the queue's list, the instance counts and
// the frames in the event log. A pop or a direct TriggerEnchant puts an id on the queue, the queue
// releases it some frames later, and the enchantment fires on the frame after that. The Cycle
// tests drive this path by hand, Bolts puts the kinds on with flying bolts, and Shot plays a
// launched ball through to its settlement. bootWith has to come first, because it starts the
// enchantments and clears the log that the checks read.
GLORP_REGISTER(FixtureEnchant)

namespace {

using Kind = EventLogEntry::Kind;

struct Cycle : EnchantBoard {};

TEST_F(Cycle, TriggerQueuesTheEnchantmentACopyOrNothing) {
  // Self means the enchantment's own id is queued, Copy a second ParEnchant with EnchTempInst 1,
  // and Nothing that neither the list nor the instance count moves.
  enum What { Self, Copy, Nothing };
  struct Case {
    int kind;  // 14 every hit, 6 last pop, 1 first hit
    // These overwrite EnchLife, EnchBaseLife and EnchTrigCount. Kind 14 with life 3 queues itself,
    // but with life 1 the coming hit is the last, so a copy must carry the firing. Kind 1 with a
    // count of 1 has had its firing and queues nothing.
    double life, baseLife, count;
    What want;
  } cases[] = {
      {14, 3, 3, 0, Self},    {14, 3, 3, 5, Self}, {14, 1, 3, 0, Copy},    {6, 2, 2, 0, Nothing},
      {6, 1, 2, 0, Copy},     {1, 3, 3, 0, Self},  {1, 3, 3, 1, Nothing},  {1, 2, 1, 0, Copy},
      {1, 1, 3, 0, Self},  // a first-hit kind looks at the base life, not the life
  };
  bootWith(filled(3));
  int cell = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << c.kind << " life " << c.life << " base " << c.baseLife
                                      << " count " << c.count);
    // A fresh cell for each case keeps one case's counters out of the next. After the increment
    // the peg just enchanted is at cell - 1.
    ParEnchant* e = enchant(cell++, c.kind);
    ASSERT_NE(e, nullptr);
    // Set only after enchant() has stepped a frame, since in that frame the enchantment takes its
    // life from the peg and would overwrite these values.
    e->EnchLife = c.life;
    e->EnchBaseLife = c.baseLife;
    e->EnchTrigCount = c.count;
    // Read after enchant(), whose step may let the queue release an entry from an earlier case. No
    // frame passes between here and the checks, so the difference is this trigger's alone.
    const std::size_t before = queue()->EnchQueueList.size();
    const int copies = h->count("ParEnchant");
    TriggerEnchant(c.kind, *e, *pegOn(cell - 1));
    if (c.want == Nothing) {
      EXPECT_EQ(queue()->EnchQueueList.size(), before);
      EXPECT_EQ(h->count("ParEnchant"), copies);
      continue;
    }
    ASSERT_EQ(queue()->EnchQueueList.size(), before + 1);
    auto* queued = rt().find<ParEnchant>(queue()->EnchQueueList.back());
    ASSERT_NE(queued, nullptr);
    EXPECT_EQ(queued->MyEnchantID, c.kind);
    EXPECT_EQ(queued == e, c.want == Self);
    EXPECT_EQ(queued->EnchTempInst, c.want == Copy ? 1 : 0);
  }

  // Without a queue a copy is still made, and waits for the settlement.
  queue()->destroy();
  // Cell 10 by now, still unused by the table. Life 1 forces the copy path.
  ParEnchant* e = enchant(cell, 14);
  e->EnchLife = 1;
  const int before = h->count("ParEnchant");
  TriggerEnchant(14, *e, *pegOn(cell));
  EXPECT_EQ(h->count("ParEnchant"), before + 1);
}

TEST_F(Cycle, LifeFollowsEveryOneRungChange) {
  // The array counts from 0 and the cells from 1, so grid[1] is cell 2 and grid[4] is cell 5.
  std::array<int, 21> grid = filled(3);
  grid[1] = 109;
  grid[2] = 110;
  grid[3] = 2;
  grid[4] = 1;
  bootWith(grid);
  struct Case {
    int cell;
    const char* op;
    // The expected change in life, not in rung: a double doubling from rung 109 or 110 is to add
    // one, not two.
    double change;
  } cases[] = {
      {1, "step down", -1}, {6, "double", 1},  {2, "double twice", 1}, {3, "double twice", 1},
      {7, "halve", -1},     {4, "halve", -1},  // from rung 2 to 1 as well
      {5, "halve", 0},                         // rung 1 stays rung 1
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.op) + " on cell " + std::to_string(c.cell));
    ParEnchant* e = enchant(c.cell, 6);
    ASSERT_NE(e, nullptr);
    const double before = e->EnchLife;
    // An enchantment starts with its peg's rung as its life, so on cell 1 both are 3, and the step
    // down must take the life to 2.
    EXPECT_EQ(before, pegOn(c.cell)->MyPegID);
    const std::string op = c.op;
    if (op == "step down") pop(c.cell);
    if (op == "double") DoublePeg(pegOn(c.cell));
    if (op == "double twice") DoubleDoublePeg(pegOn(c.cell));
    if (op == "halve") HalvePeg(pegOn(c.cell));
    h->step(4);
    EXPECT_EQ(e->EnchLife - before, c.change);
  }
  // The halved rung-2 peg is now at rung 1 with a life of 1: its killing pop fires the
  // last-pop kind through a copy.
  ASSERT_EQ(pegOn(4)->MyPegID, 1);
  const std::size_t queued = queue()->EnchQueueList.size();
  pop(4);
  ASSERT_EQ(queue()->EnchQueueList.size(), queued + 1);
  EXPECT_EQ(rt().find<ParEnchant>(queue()->EnchQueueList.back())->EnchTempInst, 1);
}

// A cell rebuilding its peg from the model binds the grid's kind again, unless the kind
// broke there this shot (a bedrock or husk clears the cell's flag as it goes).
TEST_F(Cycle, ARebuiltPegTakesTheGridsKindOnlyWhileItsCellMayRespawnIt) {
  for (int respawn : {0, 1}) {
    SCOPED_TRACE(respawn ? "respawn allowed" : "broken this shot");
    bootWith(filled(3));
    em().EnchantGrid[5] = 2;
    cellOf(5)->RespawnEnch = respawn;
    ParPeg* old = pegOn(5);
    ASSERT_NE(old, nullptr);
    ASSERT_EQ(old->MyEnchInst, kNone);
    const Id oldId = old->id();
    old->destroy();
    h->step();
    ParPeg* rebuilt = pegOn(5);
    ASSERT_NE(rebuilt, nullptr);
    EXPECT_NE(rebuilt->id(), oldId);
    ParEnchant* e = enchantmentOn(5);
    EXPECT_EQ(e != nullptr, respawn == 1);
    if (e) {
      EXPECT_EQ(e->MyEnchantID, 2);
    }
    EXPECT_EQ(h->count("ParEnchant"), respawn);
  }
}

TEST_F(Cycle, PopsFireInPopOrderThreeFramesApartAndCopiesOutliveTheirPegs) {
  bootWith(filled(1));
  for (int n = 1; n <= 4; ++n) ASSERT_NE(enchant(n, 14), nullptr);
  h->step(3);
  // All four pops fall in one frame, so the spacing checked below can come only from the queue.
  // Rung 1 makes each pop a killing one.
  for (int n = 1; n <= 4; ++n) pop(n);
  // Each peg of value 1 died and lost its enchantment with a grey burst; the copies wait.
  for (int n = 1; n <= 4; ++n) EXPECT_EQ(enchantmentOn(n), nullptr);
  EXPECT_EQ(h->count("Enchant_Smiley"), 4);
  EXPECT_EQ(l().PotentialNum, 4);
  drain();
  const auto released = logged(Kind::EnchReleased), fired = logged(Kind::EnchFire);
  ASSERT_EQ(released.size(), 4u);
  ASSERT_EQ(fired.size(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(released[i].slot, static_cast<int>(i) + 1) << "pop order";
    EXPECT_TRUE(fired[i].effective) << "a copy fired";
    EXPECT_EQ(fired[i].frame, released[i].frame + 1);
    if (i > 0) { EXPECT_EQ(released[i].frame, released[i - 1].frame + 3); }
  }
  EXPECT_EQ(l().PotentialNum, 8) << "each copy scored the 1 of its peg again";
  EXPECT_EQ(h->count("Enchant_Smiley"), 0);
}

// Its entries still waiting when a later pop kills the peg are not lost with it: copies fire
// in their places, once for a first-hit kind, once a pop for an every-hit one.
TEST_F(Cycle, APegKilledWhileItsEnchantmentWaitsStillFiresIt) {
  bootWith(filled(2));
  for (int n = 1; n <= 4; ++n) ASSERT_NE(enchant(n, 14), nullptr);  // these hold the queue up
  ASSERT_NE(enchant(5, 1), nullptr);
  ASSERT_NE(enchant(6, 14), nullptr);
  for (int n = 1; n <= 6; ++n) pop(n);
  h->step(4);  // every peg has stepped down to 1; cells 5 and 6 still wait their turns
  ASSERT_EQ(pegOn(5)->PegNum, 1);
  pop(5);
  pop(6);
  EXPECT_EQ(enchantmentOn(5), nullptr);
  EXPECT_EQ(enchantmentOn(6), nullptr);
  drain();
  std::map<int, int> firedOn;
  for (const EventLogEntry& e : logged(Kind::EnchFire)) ++firedOn[e.slot];
  EXPECT_EQ(firedOn[5], 1) << "the first hit fired, once";
  EXPECT_EQ(firedOn[6], 2) << "both hits fired";
  int copies = 0;
  rt().forEach<ParEnchant>([&](ParEnchant& e) { copies += e.EnchTempInst != 0; });
  EXPECT_EQ(copies, 0) << "no copy is left over";
}

TEST_F(Cycle, AGoneEntryCostsATurn) {
  bootWith(filled(3));
  ParEnchant* a = enchant(1, 14);
  ASSERT_NE(enchant(2, 14), nullptr);
  pop(1);
  pop(2);
  // With life 3 the pop queued the enchantment itself, not a copy, so destroying it leaves an id
  // in the list that no longer finds anything.
  a->destroy();
  // The frame in which the queue's timer runs out. With frameNow at 10 and 2 left on the timer,
  // the head's turn is frame 11 and the second entry is due at 14.
  const std::uint64_t firstTurn = EventLog::frameNow() + static_cast<std::uint64_t>(queue()->timer(0)) - 1;
  drain();
  const auto released = logged(Kind::EnchReleased);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].slot, 2);
  // The dropped head took the first turn: the second entry went at the next one.
  EXPECT_EQ(released[0].frame, firstTurn + 3);
}

TEST_F(Cycle, AForcedEndDropsTheQueueAndAReleasedFiring) {
  bootWith(filled(3));
  for (int n = 1; n <= 3; ++n) ASSERT_NE(enchant(n, 14), nullptr);
  for (int n = 1; n <= 3; ++n) pop(n);
  // The waiter's forced end lands in the very frame the queue releases its head.
  ASSERT_TRUE(h->stepUntil([&] { return queue()->timer(0) == 1; }, 5));
  l().ForceEndRound = 1;
  // A timer of 1 runs out in the next step, together with the queue's own. The firing would come
  // one frame after the release, so the forced end gets in between.
  rt().create<LvlPrep>(0, 0, "GAME")->setTimer(1, 1);
  // Releases three frames apart would fit two more into these eight frames, so a count of one
  // shows that the rest were dropped.
  h->step(8);
  EXPECT_EQ(logged(Kind::EnchReleased).size(), 1u);
  EXPECT_TRUE(logged(Kind::EnchFire).empty()) << "the released enchantment never fired";
  EXPECT_TRUE(queue()->EnchQueueList.empty());
}

// ---- bolts ----

struct Bolts : EnchantBoard {};

TEST_F(Bolts, RevealsWaitForTheLastBoltWhichRebuildsTheBoard) {
  bootWith(filled(3));
  GameMode = 0;
  EnchantThroughBolt(*pegOn(1), 1, false, 700, -600);
  EnchantThroughBolt(*pegOn(11), 9, false, 1200, -900);
  EnchantThroughBolt(*pegOn(21), 14, true, 900, -700);
  h->step(6);
  // Past every reveal time, all are still empty, their pegs on show, the launcher held.
  for (int n : {1, 11, 21}) {
    ASSERT_NE(enchantmentOn(n), nullptr);
    EXPECT_EQ(enchantmentOn(n)->sprite, ench_spr::empty()) << n;
    EXPECT_TRUE(pegOn(n)->visible);
  }
  // The bolt of cell 21 loses its peg and goes at once.
  pegOn(21)->destroy();
  h->step();
  EXPECT_EQ(h->count("EnchanterBolt"), 2);
  const Id before = pegOn(1)->MyEnchInst;
  // A bolt that lands shows its own enchantment while the other still flies.
  ASSERT_TRUE(h->stepUntil([&] { return h->count("EnchanterBolt") < 2; }, 120));
  ASSERT_EQ(h->count("EnchanterBolt"), 1) << "the two bolts land on different frames";
  const int landed = h->first<EnchanterBolt>()->TargetPeg == pegOn(1)->id() ? 11 : 1;
  EXPECT_EQ(enchantmentOn(landed)->sprite, enchantmentOn(landed)->kindLook()) << landed;
  ASSERT_TRUE(h->stepUntil([&] { return h->count("EnchanterBolt") == 0; }, 120));
  h->step();
  // The rebuild: new pegs and enchantments from the two models, the kinds kept.
  EXPECT_NE(pegOn(1)->MyEnchInst, before);
  std::map<double, int> kinds;
  for (Entity* e : h->all("ParEnchant")) kinds[static_cast<ParEnchant*>(e)->MyEnchantID]++;
  EXPECT_EQ(kinds, (std::map<double, int>{{1, 1}, {9, 1}, {14, 1}}));
  EXPECT_EQ(em().EnchantGrid[1], 1);
  EXPECT_EQ(em().EnchantGrid[11], 9);
  h->step(3);
  for (int n : {1, 11, 21}) {
    ASSERT_NE(enchantmentOn(n), nullptr) << n;
    EXPECT_EQ(enchantmentOn(n)->sprite, enchantmentOn(n)->kindLook()) << n;
    EXPECT_FALSE(pegOn(n)->visible) << "the look stands in for the peg";
  }
}

// ---- whole shots ----

struct Shot : EnchantBoard {
  void SetUp() override {
    bootWith(filled(3));
    setGameEvFamily(GameEvFamily::Items, nullptr);
    GameMode = 0;
    const int kinds[] = {1, 14, 9, 16, 16, 5, 2, 17};
    const int cells[] = {15, 16, 17, 18, 19, 20, 12, 13};
    for (int i = 0; i < 8; ++i) EnchantThroughBolt(*pegOn(cells[i]), kinds[i], false, 640 + 70 * i, -300);
    // The last bolt to land rebuilds the board, so the shot has to wait until the new pegs and
    // enchantments are in place.
    ASSERT_TRUE(h->stepUntil([&] { return h->count("EnchanterBolt") == 0; }, 200));
    h->step(4);
  }
  // This also holds before a launch, so waiting on it means something only once the launch has
  // left mode 0.
  bool settled() { return GameMode == 0 && !rt().exists<LvlPrep>(); }
  void playShot() {
    LaunchAsAPlayer(*h, 945, 900);
    std::uint64_t settleFrame = 0;
    ASSERT_TRUE(h->stepUntil([&] { return settled(); }, 4000));
    // The counter has already moved past the frame that settled the shot, hence the minus one.
    settleFrame = EventLog::frameNow() - 1;
    const auto fired = logged(Kind::EnchFire), released = logged(Kind::EnchReleased);
    for (const auto& f : fired) EXPECT_LT(f.frame, settleFrame) << "fired after the settlement";
    // At least three, not exactly three, because the queue can run empty between two pops of the
    // ball.
    for (std::size_t i = 1; i < released.size(); ++i) EXPECT_GE(released[i].frame, released[i - 1].frame + 3);
    // A released enchantment may be gone before its firing frame, so fewer firings than releases
    // are allowed.
    EXPECT_LE(fired.size(), released.size());
  }
  std::map<double, int> kindsOnBoard() {
    std::map<double, int> m;
    for (Entity* e : h->all("ParEnchant")) m[static_cast<ParEnchant*>(e)->MyEnchantID]++;
    return m;
  }
};

TEST_F(Shot, AMissedShotRestoresEveryEnchantmentFromTheGrid) {
  // Out of reach for one shot, so the round goes on and the board has to be restored.
  Goal = 1000000;
  l().RoundGoal[static_cast<std::size_t>(CurrentRnd)] = Goal;
  // A copy by value, taken before the shot, so that later changes to the live grid show up in the
  // comparison.
  const auto grid = em().EnchantGrid;
  const double money = Money;
  playShot();
  EXPECT_FALSE(logged(Kind::EnchFire).empty()) << "the shot popped some enchanted pegs";
  EXPECT_EQ(em().EnchantGrid, grid);
  ASSERT_NE(queue(), nullptr);
  EXPECT_TRUE(queue()->EnchQueueList.empty());
  h->step(2);
  EXPECT_EQ(kindsOnBoard(), (std::map<double, int>{{1, 1}, {2, 1}, {5, 1}, {9, 1}, {14, 1}, {16, 2}, {17, 1}}));
  for (int n = 1; n <= 21; ++n) {
    ParEnchant* e = enchantmentOn(n);
    EXPECT_EQ(e ? e->MyEnchantID : -1, grid[static_cast<std::size_t>(n)]) << "cell " << n;
    // Back at zero even for a kind that fired in this shot, so a first-hit kind can fire again in
    // the next one.
    if (e) { EXPECT_EQ(e->EnchTrigCount, 0); }
  }
  int nuggets = 0;
  for (const auto& f : logged(Kind::EnchFire)) nuggets += f.name == "Enchant_GNugget";
  h->step(60);  // the coins fly home
  EXPECT_EQ(Money, money + nuggets);
}

TEST_F(Shot, AWonRoundClearsTheGridTheQueueAndTheClock) {
  // A single scoring pop meets this goal, so the settlement takes the won-round path.
  Goal = 1;
  l().RoundGoal[static_cast<std::size_t>(CurrentRnd)] = Goal;
  playShot();
  // Starts at 0 although the cells count from 1: the unused entry must be -1 as well.
  for (int n = 0; n <= 21; ++n) EXPECT_EQ(em().EnchantGrid[static_cast<std::size_t>(n)], -1);
  EXPECT_EQ(h->count("ParEnchant"), 0);
  EXPECT_EQ(h->count("EnchQueue"), 0);
  EXPECT_EQ(h->count("EnchImgIdSync"), 0);
  EXPECT_EQ(EnchantImgId, -1);
}

}  // namespace
}  // namespace glorp::test
