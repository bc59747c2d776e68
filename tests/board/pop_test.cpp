/*
 * Boots a board, sends hits, doublings and halvings straight to its pegs without a ball, and
 * checks the score, counters, events and pegs that result. Most tests start from a board filled
 * with one rung, which makes every expected total simple arithmetic. A hit acts at once on score
 * and counters, while its later effects, such as the lower replacement peg, the replay of a queued
 * hit and the board-clear check, arrive over the next frames. The frame steps between calls are
 * therefore part of what is tested. Pegs get replaced along the way, so tests look them up again
 * by cell.
 */
#include "board/pop.h"

#include "board/board_art.h"
#include "board/board_fixture.h"
#include "core/localisation.h"
#include "platform/sprite.h"
#include "support/pictures.h"
#include "items/game_events.h"
#include "perks/enchantments.h"

namespace glorp::test {
namespace {

struct Pop : BoardFixture {
  EventLog events;
  // Clearing FirstPeg makes the next hit count as the shot's first. GameMode has to be 1 because
  // PopPeg ignores hits while it is 0.
  void ready(int rung) {
    boot(filledGrid(rung));
    settleBoard();
    GameMode = 1;  // a ball is in play
    FirstPeg = kNone;
  }
};

TEST_F(Pop, NothingHappensWhileNoBallIsInPlay) {
  ready(3);
  GameMode = 0;
  PopPeg(pegOn(1), "Glorp");
  EXPECT_EQ(lvlm().PegsHit, 0);
  EXPECT_FALSE(pegOn(1)->Fired);
  // The log lives as long as the fixture, so this zero covers booting and settling as well as the
  // refused hit.
  EXPECT_EQ(events.names.size(), 0u);
}

TEST_F(Pop, CyclicCountersRaiseTheirEventsEveryNthPop) {
  struct Case {
    int pops;
    std::map<std::string, int> raised;
  };
  // Each n-th-pop event is expected pops / n times, rounded down: 60 pops raise "8Popped" 7 times
  // with 4 pops left over, and 12 pops never reach "15Popped".
  const Case cases[] = {
      {12,
       {{"PegPop", 12},
        {"2Popped", 6},
        {"3Popped", 4},
        {"5Popped", 2},
        {"8Popped", 1},
        {"10Popped", 1},
        {"12Popped", 1},
        {"15Popped", 0},
        {"20Popped", 0},
        {"30Popped", 0}}},
      {60,
       {{"PegPop", 60},
        {"2Popped", 30},
        {"3Popped", 20},
        {"5Popped", 12},
        {"8Popped", 7},
        {"10Popped", 6},
        {"12Popped", 5},
        {"15Popped", 4},
        {"20Popped", 3},
        {"30Popped", 2}}},
  };
  for (const Case& c : cases) {
    ready(5);
    // One log spans both cases; without this the 60-pop case would also count the events of the
    // 12-pop case.
    events.names.clear();
    // Replays count whatever the peg's state, so one peg can take every pop.
    ParPeg* p = pegOn(11);
    for (int i = 0; i < c.pops; ++i) PopPeg(p, "Glorp", i == 0 ? 0 : 1);
    EXPECT_EQ(lvlm().PegsHit, c.pops);
    for (const auto& [name, n] : c.raised) EXPECT_EQ(events.count(name), n) << c.pops << " pops: " << name;
    EXPECT_EQ(events.count("FirstPop"), 1);
    // A rung 5 peg is worth 16, and replays score its full value too: 12 pops give 192, 60 give
    // 960.
    EXPECT_EQ(lvlm().PotentialNum, 16.0 * c.pops);
  }
}

TEST_F(Pop, HitPitchRisesThroughTheShotUpToFour) {
  // Pitch is 0.3 per hit, capped at 4: hit 13 gives 3.9, while hit 14 would give 4.2 and is held
  // at 4.
  const std::pair<double, double> table[] = {{1, 0.3}, {2, 0.6}, {13, 3.9}, {14, 4}, {40, 4}};
  for (auto [hits, pitch] : table) EXPECT_NEAR(hitPitch(hits), pitch, 1e-9) << hits;
  ready(2);
  // Each hit lands on a different peg, since further hits on a peg already hit can wait in its
  // queue instead of counting.
  for (int n = 1; n <= 14; ++n) PopPeg(pegOn(n), "Glorp");
  std::vector<double> pitches;
  for (const auto& s : h->world().audio().records())
    if (s.kind == AudioRecord::Kind::Play && s.sound == "snd_PegHit") pitches.push_back(s.pitch);
  ASSERT_EQ(pitches.size(), 14u);
  EXPECT_NEAR(pitches.front(), 0.3, 1e-9);
  EXPECT_NEAR(pitches[12], 3.9, 1e-9);
  EXPECT_NEAR(pitches[13], 4, 1e-9);
}

TEST_F(Pop, HitTimelineStepsDownAndReplaysOnlyTheNewestQueuedHit) {
  ready(4);  // value 8
  ParPeg* p = pegOn(7);
  const Id first = p->id();
  PopPeg(p, "Glorp");  // frame t
  EXPECT_EQ(lvlm().PotentialNum, 8);
  EXPECT_EQ(events.count("8+Pop"), 1);
  EXPECT_EQ(events.count("HighestPop"), 1);
  h->step();  // t+1: hidden, not solid
  EXPECT_FALSE(p->visible);
  EXPECT_FALSE(p->solid);
  PopPeg(p, "Summon");
  PopPeg(p, "Explosion");
  EXPECT_EQ(p->PopQueue.size(), 2u);
  EXPECT_EQ(lvlm().PegsHit, 1) << "queued hits count nothing yet";
  h->step(2);  // t+3: a temporary peg one rung lower takes over
  // The peg hit at frame t has been replaced by now, so the cell is looked up again. Of the two
  // queued hits only "Explosion", the later one, is handed on.
  ParPeg* next = pegOn(7);
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next->id(), first);
  EXPECT_EQ(next->MyPegID, 3);
  EXPECT_EQ(next->PegNum, 4);
  EXPECT_EQ(next->ImTemporary, 1);
  ASSERT_EQ(next->PopQueue.size(), 1u);
  EXPECT_EQ(next->PopQueue.front(), "Explosion");
  EXPECT_EQ(lvlm().Grid[7], 4) << "the model never changes during a shot";
  // Stops at t+5 with the count still 1, which pins the replay to exactly t+6. That replay scores
  // the new peg's 4 on top of the first 8.
  h->step(2);
  EXPECT_EQ(lvlm().PegsHit, 1);
  h->step();  // t+6: the replay
  EXPECT_EQ(lvlm().PegsHit, 2);
  EXPECT_EQ(lvlm().PotentialNum, 12);
  EXPECT_TRUE(next->Fired);
}

TEST_F(Pop, TheShotsFirstHitIsRecordedAndLaterHitsLeaveItAlone) {
  // The mixed board can't come from ready(), so its last two assignments are repeated below. Grid
  // indices start at 0 and cells at 1, hence index 4 for cell 5.
  std::array<int, 21> grid = filledGrid(3);
  grid[4] = 6;  // cell 5 stands out, so nothing else could pass for it
  boot(grid);
  settleBoard();
  GameMode = 1;
  FirstPeg = kNone;
  ParPeg* high = pegOn(5);
  ASSERT_NE(high, nullptr);
  const Id first = high->id();
  PopPeg(high, "Glorp");
  PopPeg(pegOn(12), "Glorp");
  EXPECT_EQ(FirstPeg, first);
  EXPECT_EQ(lvlm().Initial_FirstPegNum, 32);
  EXPECT_EQ(lvlm().Initial_FirstPegId, 6);
  EXPECT_EQ(lvlm().Initial_FirstPegGCell, 5);
  EXPECT_EQ(lvlm().PegsHit, 2);
}

// The launch notes the highest peg still standing: a dead peg awaiting its removal is not one.
TEST_F(Pop, TheLaunchNotesTheHighestLivePeg) {
  std::array<int, 21> grid = filledGrid(3);
  grid[4] = 6;  // cell 5: 32
  grid[8] = 5;  // cell 9: 16
  boot(grid);
  settleBoard();
  ParPeg* top = pegOn(5);
  ASSERT_NE(top, nullptr);
  // Raising the event directly notes the highest peg without launching a ball, so no peg is hit
  // between the two readings.
  GameEv(ev::GlorpLaunchPerk);
  EXPECT_EQ(lvlm().Initial_HighPegNum, 32);
  // Only the flag is set and the peg stays on its cell, so the drop from 32 to 16 comes from
  // skipping dead pegs, not from a missing instance.
  top->PegDead = true;
  GameEv(ev::GlorpLaunchPerk);
  EXPECT_EQ(lvlm().Initial_HighPegNum, 16);
}

TEST_F(Pop, AHitPegComesBackOneRungLowerAndARungOnePegDoesNot) {
  struct Case {
    int rung, below;  // below 0: nothing comes back
  };
  const Case cases[] = {{1, 0}, {2, 1}, {3, 2}, {111, 110}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rung);
    ready(c.rung);
    const Id old = pegOn(9)->id();
    PopPeg(pegOn(9), "Glorp");
    h->step(3);
    ParPeg* next = pegOn(9);
    if (c.below == 0) {
      EXPECT_EQ(next, nullptr);
      continue;
    }
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->id(), old);
    EXPECT_EQ(next->MyPegID, c.below);
    EXPECT_EQ(next->PegNum, lvlm().BaseNum[c.below]);
    EXPECT_EQ(next->ImTemporary, 1);
  }
}

TEST_F(Pop, ValueOnePegDiesAndTheBoardClearIsCountedOnce) {
  ready(1);
  for (int n = 1; n <= 21; ++n) PopPeg(pegOn(n), "Glorp");
  EXPECT_EQ(lvlm().PotentialNum, 21);
  EXPECT_EQ(events.count("PegFullPop"), 21);
  // Every pop but the last leaves other value-1 pegs alive, and those tie for highest.
  EXPECT_EQ(events.count("HighestPop"), 20);
  EXPECT_TRUE(cellOf(3)->TempDead);
  // The deaths leave timer 0 at 4, so the clear check runs on the fourth step: three steps must
  // show nothing, the next one everything.
  EXPECT_EQ(lvlm().timer(0), 4);
  h->step(3);
  EXPECT_EQ(lvlm().BoardClears, 0);
  h->step();  // four frames after the deaths
  EXPECT_EQ(lvlm().BoardClears, 1);
  EXPECT_EQ(lvlm().BoardClear, 1);
  EXPECT_EQ(lvlm().ForceEndRound, 1);
  EXPECT_EQ(h->count("BoardClearTxt"), 1);
  EXPECT_EQ(lvlm().PotentialNum, 42) << "a cleared board doubles the shot";
  EXPECT_EQ(h->count("LvlPrep"), 1);
  // A second check on the same cleared board must add neither another clear nor another cheer.
  BoardClearCheck();
  EXPECT_EQ(lvlm().BoardClears, 1);
  EXPECT_EQ(h->count("BoardClearTxt"), 1);
  h->step(5);
  EXPECT_EQ(h->count("ParPeg"), 21) << "dead pegs stay on their cells until settlement";
}

// The cheer over a cleared board reads in the player's language: its picture holds the
// words of each sheet, and the one shown is the selected language's.
TEST_F(Pop, TheBoardClearCheerIsInThePlayersLanguage) {
  const SpriteId cheer = board_spr::boardClear();
  expectAFrameForEachLanguage(cheer, 2000);
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(testing::Message() << "language " << lang);
    ready(1);
    Translation(lang);
    InitTranslations();
    for (int n = 1; n <= 21; ++n) PopPeg(pegOn(n), "Glorp");
    // The cheer appears only once the clear check has run, four frames after the pops.
    h->step(4);
    Entity* shown = h->first("BoardClearTxt");
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->sprite, cheer);
    h->step(10);
    EXPECT_EQ(shown->imageIndex, lang);
  }
  // The loop ends on the last language, so the localisation is put back before the test leaves.
  ResetLocalisation();
  InitTranslations();
}

TEST_F(Pop, ABoardWithNoPegAtAllIsNotCleared) {
  ready(1);
  // Destroying the pegs leaves no dead ones behind, unlike popping them. An empty board must not
  // pass for a cleared one.
  for (Entity* e : rt().all(ParPeg::classInfo())) e->destroy();
  BoardClearCheck();
  EXPECT_EQ(lvlm().BoardClear, 0);
  EXPECT_EQ(lvlm().BoardClearUncon, 0);
  EXPECT_EQ(lvlm().ForceEndRound, 0);
  EXPECT_EQ(lvlm().BoardClears, 0);
  EXPECT_EQ(h->count("LvlPrep"), 0);
  EXPECT_EQ(h->count("BoardClearTxt"), 0);
}

TEST_F(Pop, DoubleAndHalveStopAtTheLadderEnds) {
  struct Case {
    const char* op;
    int rung, expect;
    double dub, haf;
    int doubled;
  };
  // A double-double raises PegDoubled twice even when the top rung cuts it short, but the counter
  // then rises by only 1: from 110 it reaches 111 with dub 1 and two events. Doubling at 111 and
  // halving at 1 still count once.
  const Case cases[] = {
      {"double", 5, 6, 1, 0, 1}, {"double", 110, 111, 1, 0, 1}, {"double", 111, 111, 1, 0, 1},
      {"dd", 5, 7, 2, 0, 2},     {"dd", 109, 111, 2, 0, 2},     {"dd", 110, 111, 1, 0, 2},
      {"dd", 111, 111, 1, 0, 2}, {"halve", 5, 4, 0, 1, 0},      {"halve", 2, 1, 0, 1, 0},
      {"halve", 1, 1, 0, 1, 0},
  };
  for (const Case& c : cases) {
    ready(c.rung);
    events.names.clear();
    ParPeg* p = pegOn(4);
    const Id old = p->id();
    std::string op = c.op;
    if (op == "double") DoublePeg(p);
    if (op == "dd") DoubleDoublePeg(p);
    if (op == "halve") HalvePeg(p);
    ParPeg* now = pegOn(4);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->MyPegID, c.expect) << op << " " << c.rung;
    // The ends differ: doubling a rung 111 peg keeps the same instance, while halving a rung 1 peg
    // puts a new one in its place.
    EXPECT_EQ(now->id() == old, c.rung == 111 && op != "halve") << op << " " << c.rung << ": replaced";
    EXPECT_EQ(lvlm().CounterPegsDub, c.dub) << op << " " << c.rung;
    EXPECT_EQ(lvlm().CounterPegsHaf, c.haf) << op << " " << c.rung;
    EXPECT_EQ(events.count("PegDoubled"), c.doubled) << op << " " << c.rung;
    EXPECT_EQ(events.count("PegHalved"), c.haf) << op << " " << c.rung;
    EXPECT_EQ(lvlm().Grid[4], c.rung) << "for the rest of the shot only";
  }
}

TEST_F(Pop, DoublingAWaitingPegHandsOnTheNewestHitAndLeavesTheStepDownBehind) {
  ready(3);
  ParPeg* p = pegOn(2);
  PopPeg(p, "Glorp");
  h->step();
  PopPeg(p, "Shock");
  // Doubling comes while the first hit's step down is still pending. The new rung 4 peg takes over
  // the queued "Shock" but not that step down, so six frames later it stands at 3.
  DoublePeg(p);
  ParPeg* up = pegOn(2);
  ASSERT_NE(up, nullptr);
  EXPECT_EQ(up->MyPegID, 4);
  EXPECT_FALSE(up->Fired);
  ASSERT_EQ(up->PopQueue.size(), 1u);
  h->step(6);
  EXPECT_EQ(pegOn(2)->MyPegID, 3) << "the replayed hit stepped the doubled peg down once";
}

// An enchantment the tests bind by hand: bedrock or negative.
class TestEnchant : public ParEnchant {
  GLORP_ENTITY(TestEnchant, ParEnchant)
};
GLORP_REGISTER(TestEnchant)

TEST_F(Pop, BedrockAbsorbsTwoHitsAndNegativeTakesPointsAway) {
  ready(3);
  ParPeg* rock = pegOn(1);
  auto* b = rt().createAtDepth<TestEnchant>(rock->x, rock->y, rock->depth() - 1);
  b->MyEnchantID = kEnchBedrock;
  // The peg finds its enchantment through this id, so binding by hand means setting it as well as
  // creating the instance.
  rock->MyEnchInst = b->id();
  PopPeg(rock, "Glorp");
  EXPECT_EQ(lvlm().PegsHit, 0);
  EXPECT_FALSE(rock->Fired);
  EXPECT_EQ(h->count("BedrockCrack"), 1);
  // Sets the trigger count by hand instead of landing a second absorbed hit. The next hit then
  // goes through, removes the crack and the binding, and scores the peg's 4.
  b->EnchTrigCount = 2;
  PopPeg(rock, "Glorp");
  EXPECT_EQ(lvlm().PegsHit, 1);
  EXPECT_EQ(h->count("BedrockCrack"), 0);
  EXPECT_EQ(rock->MyEnchInst, kNone);
  EXPECT_EQ(lvlm().PotentialNum, 4);

  ParPeg* neg = pegOn(2);
  auto* n = rt().createAtDepth<TestEnchant>(neg->x, neg->y, neg->depth() - 1);
  n->MyEnchantID = kEnchNegative;
  neg->MyEnchInst = n->id();
  PopPeg(neg, "Glorp");
  PopPeg(pegOn(3), "Glorp");  // the next hit shows the loss was real
  // The total goes 4 - 4 + 4 = 4. Had the negative peg scored nothing it would be 8, and had it
  // scored normally, 12.
  EXPECT_EQ(lvlm().PotentialNum, 4);
  EXPECT_EQ(events.count("LosePoints"), 1);
}

}  // namespace
}  // namespace glorp::test
