// Quills, tacks, swords, their markers and the egg missiles, seen on the board.
#include "board/layout.h"
#include "board/pop.h"
#include "core/lvl_mgmt.h"
#include "core/play_space.h"
#include "platform/world.h"
#include "summon_fixture.h"

namespace glorp::test {
namespace {

using Falling = SummonBoard;

// Runs the quill over two boards: with every peg standing it pops a single peg and ends, and with
// its whole column dead it falls through and still ends within 60 frames.
TEST_F(Falling, AQuillPopsOnePegOfItsColumnOrFallsThroughDeadOnes) {
  for (bool dead : {false, true}) {
    auto grid = filledGrid(4);
    ready(grid);
    Smn_Quill* q = nullptr;
    SummonEntity(1, nullptr);
    q = rt().first<Smn_Quill>();
    ASSERT_NE(q, nullptr);
    // Every peg under the quill is dead, or all stand.
    if (dead)
      for (Entity* e : rt().all(ParPeg::classInfo()))
        if (std::abs(e->x - q->x) < 40) static_cast<ParPeg*>(e)->PegDead = true;
    // Only the id is used from here on, because the quill is destroyed during the loop and the
    // pointer would dangle.
    const Id qid = q->id();
    int frames = 0;
    while (rt().find(qid) && frames < 60) h->step(), ++frames;
    EXPECT_FALSE(rt().find(qid)) << "dead " << dead;
    EXPECT_EQ(lvlm().PegsHit, dead ? 0 : 1) << "dead " << dead;
    // A peg of rung 4 is an 8, so its one pop adds 8 points.
    EXPECT_EQ(lvlm().PotentialNum, dead ? 0 : 8);
  }
}

TEST_F(Falling, MarkersPopTheirPegEveryThreeFramesUpToTheirLimitOrItsDeath) {
  struct Case {
    int kind, rung, pops;
    double lastPopAfterStrike;  // frames from the marker's creation to its last pop
    int sharp;                  // sharp-shot cues (the killing pop only)
    double pitch;
  };
  // A rung 20 peg outlasts the marker, so the limit decides: 10 pops three frames apart end at
  // frame 30, 15 pops at frame 45. A rung 1 peg dies at the first pop, so frame 3 is also the last
  // and the one sharp cue sounds.
  const Case table[] = {
      {3, 20, 10, 30, 0, 1},
      {4, 20, 15, 45, 0, 0.65},
      {3, 1, 1, 3, 1, 1},
      {4, 1, 1, 3, 1, 0.65},
  };
  for (const Case& c : table) {
    ready(filledGrid(c.rung));
    clearSounds();
    SummonEntity(c.kind, nullptr);
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<SmnPinHit>(); }, 60)) << c.kind;
    auto* m = rt().first<SmnPinHit>();
    const Id mid = m->id();
    const std::uint64_t struck = h->frame();
    std::vector<std::uint64_t> popFrames;
    double seen = 0, hits = lvlm().PegsHit;
    // The bound of 120 frames lies well past the longest case, 45, so a marker that never ends
    // fails the check below instead of hanging the test.
    while (rt().find(mid) && h->frame() < struck + 120) {
      h->step();
      // A killing pop and the marker's end come in one frame: the peg's hits tell it.
      auto* mm = rt().find<SmnPinHit>(mid);
      // With the marker gone its count can't be read. A rise in PegsHit then stands for pop one if
      // none was seen before; otherwise the last count is kept, so the marker's end adds no pop.
      const double pops = mm ? mm->JackPops : seen == 0 && lvlm().PegsHit > hits ? 1 : seen;
      hits = lvlm().PegsHit;
      if (pops != seen) {
        seen = pops;
        popFrames.push_back(h->frame() - struck);
      }
    }
    EXPECT_FALSE(rt().find(mid)) << c.kind << " rung " << c.rung;
    EXPECT_EQ(lvlm().PegsHit, c.pops) << c.kind << " rung " << c.rung;
    ASSERT_FALSE(popFrames.empty());
    EXPECT_EQ(popFrames.front(), 3u);
    for (std::size_t i = 1; i < popFrames.size(); ++i) EXPECT_EQ(popFrames[i] - popFrames[i - 1], 3u);
    EXPECT_EQ(static_cast<double>(popFrames.back()), c.lastPopAfterStrike)
        << c.kind << " rung " << c.rung << " pops " << popFrames.size();
    int sharp = 0;
    for (const auto& s : h->world().audio().records())
      if (s.kind == AudioRecord::Kind::Play && s.sound == "snd_SharpShot") {
        ++sharp;
        EXPECT_DOUBLE_EQ(s.pitch, c.pitch);
      }
    EXPECT_EQ(sharp, c.sharp) << c.kind << " rung " << c.rung;
  }
}

TEST_F(Falling, EggsExplodeTheStruckRowAndTheOstrichEggItsColumnToo) {
  for (int kind : {11, 12}) {
    ready(filledGrid(3));
    SummonEntity(kind, nullptr);
    auto* egg = rt().first<Smn_EggMissile>();
    ASSERT_NE(egg, nullptr);
    const double column = egg->x;
    // Kill the top peg of the column: the egg passes it and strikes the next one.
    double top = 1e9;
    ParPeg* topPeg = nullptr;
    for (Entity* e : rt().all(ParPeg::classInfo()))
      if (approxEq(e->x, column) && e->y < top) top = e->y, topPeg = static_cast<ParPeg*>(e);
    ASSERT_NE(topPeg, nullptr);
    topPeg->PegDead = true;
    // With the top peg dead, the smallest y among the live pegs of the column is the peg the egg
    // should strike.
    double struckY = 1e9;
    for (Entity* e : rt().all(ParPeg::classInfo()))
      if (approxEq(e->x, column) && !static_cast<ParPeg*>(e)->PegDead && e->y < struckY) struckY = e->y;
    const Id eid = egg->id();
    ASSERT_TRUE(h->stepUntil([&] { return !rt().find(eid); }, 60));
    std::vector<std::pair<double, double>> want;
    for (Entity* e : rt().all(ParPeg::classInfo())) {
      auto* p = static_cast<ParPeg*>(e);
      if (p->PegDead) continue;
      // One condition covers both row and column, so the struck peg, which lies in both, is wanted
      // once.
      if (approxEq(p->y, struckY) || (kind == 12 && approxEq(p->x, column))) want.emplace_back(p->x, p->y);
    }
    std::vector<std::pair<double, double>> got;
    for (Entity* e : rt().all(SmExplosion::classInfo())) {
      auto* blast = static_cast<SmExplosion*>(e);
      got.emplace_back(blast->TarX, blast->TarY);
    }
    // Instance order carries no meaning here, so both lists are sorted. Duplicates stay, so two
    // blasts on one peg would fail the comparison.
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << "kind " << kind;
    EXPECT_GT(got.size(), 1u);
  }
}

// A quill drops in from behind the item band and must stay in sight on its way down the
// board: drawn under the slot locks up there, over the board's frame once it reaches it.
TEST_F(Falling, AFallingQuillIsSeenOverTheBoardFrame) {
  ready(filledGrid(4));
  SummonEntity(1, nullptr);
  auto* q = rt().first<Smn_Quill>();
  ASSERT_NE(q, nullptr);
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (std::abs(e->x - q->x) < 40) static_cast<ParPeg*>(e)->PegDead = true;  // it falls through
  const Id qid = q->id();
  const double frameTop = PlaySpaceTop();
  int overBoard = 0, overBand = 0;
  for (int f = 0; f < 60; ++f) {
    h->step();
    auto* quill = rt().find<Smn_Quill>(qid);
    if (!quill) break;
    const Box b = rt().bbox(*quill);
    int quillAt = -1, frameAt = -1, lockAt = -1;
    const auto& draws = h->draws();
    for (int i = 0; i < static_cast<int>(draws.size()); ++i) {
      if (draws[i].gui) continue;
      const std::string& n = draws[i].name;
      if (n == "spr_Quill") quillAt = i;
      if (n.rfind("spr_PlaySpace", 0) == 0) frameAt = i;
      if (n == "spr_LockedSlot" && lockAt < 0) lockAt = i;
    }
    ASSERT_GE(quillAt, 0) << "frame " << f;
    ASSERT_GE(frameAt, 0);
    if (b.bottom > frameTop && b.top < kRoomH) {
      ++overBoard;
      EXPECT_GT(quillAt, frameAt) << "drawn over the board frame at y " << quill->y;
    } else if (b.bottom <= frameTop && lockAt >= 0) {
      ++overBand;
      EXPECT_LT(quillAt, lockAt) << "drawn under the slot locks at y " << quill->y;
    }
  }
  EXPECT_GT(overBoard, 5);
  EXPECT_GT(overBand, 5);
}

// A quill and an egg look as far ahead as they fall in a frame: each strikes the peg it is
// about to enter, never drawn over it first.
TEST_F(Falling, AQuillAndAnEggStrikeThePegTheyAreAboutToFallInto) {
  for (int kind : {1, 11}) {
    SCOPED_TRACE(kind);
    ready(filledGrid(4));
    SummonEntity(kind, nullptr);
    Entity* s = rt().first(ParSmn::classInfo());
    ASSERT_NE(s, nullptr);
    ParPeg* below = nullptr;  // the top peg of its column
    for (Entity* e : rt().all(ParPeg::classInfo()))
      if (approxEq(e->x, s->x) && (!below || e->y < below->y)) below = static_cast<ParPeg*>(e);
    ASSERT_NE(below, nullptr);
    // 10 px over the peg's top, falling 25 px (the quill) or 30 (the egg) a frame: the quill
    // looks from its point, the egg from its bottom.
    const double top = rt().bbox(*below).top;
    if (kind == 1) {
      s->y = top - 10;
      s->setMotion(270, 25);
    } else {
      s->y += top - 10 - rt().bbox(*s).bottom;
    }
    const Id id = s->id();  // s is gone once it strikes
    h->step();
    EXPECT_FALSE(rt().exists(id));
  }
}

// Under a heavy gravity (the console can set one) a pin falls further than a cell's height
// in a frame; passing its cell's middle still counts as striking it.
TEST_F(Falling, APinFasterThanACellStillStrikesIt) {
  ready(filledGrid(4));
  const double was = Gravity;
  Gravity = 40;
  SummonEntity(3, nullptr);
  const bool struck = h->stepUntil([] { return rt().exists<SmnPinHit>(); }, 60);
  Gravity = was;
  EXPECT_TRUE(struck);
}

}  // namespace
}  // namespace glorp::test
