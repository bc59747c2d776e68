// Item kinds 35 to 49 and their upgraded forms, run as held items on small boards.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/localisation.h"
#include "fx/floating_number.h"
#include "item_effects/effect_steps.h"
#include "items/event_log.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "platform/particles.h"
#include "platform/rng.h"
#include "run/prepare_round.h"
#include "summon_fixture.h"

namespace glorp::test {
namespace {

// Helpers for running an entry directly and reading its result off the board, the counters and the
// sound records, without playing a shot. Tests in which an item may be replaced call
// launchSnapshot before the firing and settle after it.
struct Kinds35 : SummonBoard {
  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  ItemParent* give(int kind, int slot) { return PlaceItem(im(), kind, slot); }
  ItemParent* inSlot(int s) { return rt().find<ItemParent>(im().ItemInst[static_cast<std::size_t>(s)]); }
  // Runs the item's own entry, as its firing does.
  void fire(ItemParent& item) {
    // ItemLevel 1 means the upgraded form, which has its entries in L2_ItemEffect; the kind number
    // is passed along in both cases.
    if (item.ItemLevel == 1)
      L2_ItemEffect(item, static_cast<int>(item.MyItemID));
    else
      L1_ItemEffect(item, static_cast<int>(item.MyItemID));
  }
  // Rungs of the live pegs, lowest first.
  std::vector<int> rungs() {
    // Sorted, so expected lists must be written in ascending order and say nothing about which
    // cell holds which peg.
    std::vector<int> out;
    for (Entity* e : rt().all(ParPeg::classInfo()))
      if (auto* p = static_cast<ParPeg*>(e); p->alive() && !p->PegDead) out.push_back(static_cast<int>(p->MyPegID));
    std::sort(out.begin(), out.end());
    return out;
  }
  // Pops still waiting in the pegs' queues. They are counted apart from PegsHit, which has the
  // pops already made.
  int queued() {
    std::size_t n = 0;
    for (Entity* e : rt().all(ParPeg::classInfo())) n += static_cast<ParPeg*>(e)->PopQueue.size();
    return static_cast<int>(n);
  }
  // rfind with position 0 matches at the start of the name alone, so "snd_Smack" does not count
  // "snd_DoubleSmack", while a name that goes on after the prefix does count.
  int playedStarting(const std::string& prefix) const {
    int n = 0;
    for (const auto& s : h->world().audio().records())
      n += s.kind == AudioRecord::Kind::Play && s.sound.rfind(prefix, 0) == 0;
    return n;
  }
  int texts(const std::string& text) {
    int n = 0;
    for (Entity* e : rt().all(FlyingNumberTxt::classInfo())) n += static_cast<FlyingNumberTxt*>(e)->FlyNumVal == text;
    return n;
  }
  void launchSnapshot() {
    for (int s = 1; s <= kItemSlots; ++s)
      im().RemItem[static_cast<std::size_t>(s)] = im().ItemInst[static_cast<std::size_t>(s)];
  }
  // GameMode 0 is the state between shots. It is set before PrepareRound, and the extra frame lets
  // the board take up the result.
  void settle() {
    GameMode = 0;
    PrepareRound();
    h->step();
  }
  // Only `kinds` may be offered by the shops; the rest of the catalogue is left out.
  void poolOnly(std::initializer_list<int> kinds) {
    // Listed kinds keep the pool value they had and are not switched on; the others go to 0. An
    // empty list therefore empties the pool, and a kind listed twice does no harm.
    for (std::size_t k = 0; k < im().InItemPool.size(); ++k)
      if (std::find(kinds.begin(), kinds.end(), static_cast<int>(k)) == kinds.end()) im().InItemPool[k] = 0;
  }
};

// Cells 1..n hold the rungs, the rest are empty.
std::array<int, 21> board(std::initializer_list<int> r) {
  std::array<int, 21> g{};
  g.fill(-1);
  int i = 0;
  // Fills from cell 1 upwards and takes at most 21 rungs: board({3, 7}) puts a 4 on cell 1 and a
  // 64 on cell 2.
  for (int v : r) g[static_cast<std::size_t>(i++)] = v;
  return g;
}

// Runs each entry once and reads the outcome straight away, with no frame stepped. Score and
// counters are compared as differences from just before the firing; board, events and texts as
// they stand after it.
TEST_F(Kinds35, EachEntryOnItsFixtureBoard) {
  struct Case {
    const char* what;
    int kind;
    std::array<int, 21> grid;
    std::function<void(Kinds35&)> before;  // may be empty
    std::vector<int> rungsAfter;
    double points;     // added to the shot score
    int halvings;      // CounterPegsHaf
    // May be larger than `halvings`: the upgraded seal on two pegs adds 2 to the counter but
    // raises the event 4 times, with 4 smack effects.
    int halvedEvents;  // "PegHalved" raised
    // The disguise rows show the split: the base form pops a peg once at once, the upgraded form
    // does the same and leaves one more pop queued on it.
    int pops, queuedPops;
    const char* sound;  // sound name (or its start) played once; "" none of this Part's
    const char* made;   // class of an entity the entry makes
    // Checked just when `made` names a class; rows with an empty name leave it at 0 without a
    // check.
    int madeCount;
    int copies = 0;  // pegs copied, each with its "peg_copied"
  };
  // The first hit equals the highest peg, so the fly multiplies: 400 becomes 1000 (600 added), and
  // the upgraded fly makes it 2000 (1600 added).
  const auto score400top = [](Kinds35& t) {
    t.lvlm().PotentialNum = 400;
    t.lvlm().Initial_HighPegNum = 8;
    t.lvlm().Initial_FirstPegNum = 8;
  };
  const auto score400low = [](Kinds35& t) {
    t.lvlm().PotentialNum = 400;
    t.lvlm().Initial_HighPegNum = 8;
    t.lvlm().Initial_FirstPegNum = 4;
  };
  // Both records are -1 and so equal each other. These rows make sure that two unknown values are
  // not taken for a first hit on the highest peg.
  const auto nothingKnown = [](Kinds35& t) {  // no first hit and no launch record
    t.lvlm().PotentialNum = 400;
    t.lvlm().Initial_HighPegNum = -1;
    t.lvlm().Initial_FirstPegNum = -1;
  };
  // Rounds 29 and 30 lie on either side of the cheese house's step: 300 against 3000 points, and
  // 750 against 7500 when upgraded.
  const auto round = [](double r) { return [r](Kinds35&) { CurrentRnd = r; }; };
  // The pegs stay on the board with their flag set, so the seal has to look at the flag to find no
  // target and stay silent.
  const auto allDead = [](Kinds35& t) {
    for (Entity* e : rt().all(ParPeg::classInfo())) static_cast<ParPeg*>(e)->PegDead = true;
    (void)t;
  };
  // For the rock, {1, 2, 5, 6, 7} becomes {2, 3, 6, 6, 7}: pegs up to 16 go up one rung, the 32
  // and the 64 stay. With five pegs of 1, four rise and one is left. For the baby, the lowest peg
  // turns into a copy of the highest, so {2, 3, 7} becomes {3, 7, 7}.
  const Case cases[] = {
      {"seal, one live peg", 35, board({3}), {}, {3}, 0, 1, 1, 0, 0, "snd_Smack", "PegSmackFx", 1},
      {"seal, two of three", 35, board({3, 4, 5}), {}, {3, 4, 5}, 0, 2, 2, 0, 0, "snd_Smack", "PegSmackFx", 2},
      {"seal, nothing live", 35, board({3, 4}), allDead, {}, 0, 0, 0, 0, 0, "", "PegSmackFx", 0},
      {"seal+, two pegs", 103, board({3, 4}), {}, {3, 4}, 0, 2, 4, 0, 0, "snd_DoubleSmack", "PegSmackFx", 4},
      {"rock, three low pegs", 37, board({1, 2, 5, 6, 7}), {}, {2, 3, 6, 6, 7}, 0, 0, 0, 0, 0, "", "", 0},
      {"rock, four of five", 37, board({1, 1, 1, 1, 1, 9}), {}, {1, 2, 2, 2, 2, 9}, 0, 0, 0, 0, 0, "", "", 0},
      {"rock, 32 is too much", 37, board({6}), {}, {6}, 0, 0, 0, 0, 0, "", "", 0},
      {"rock+, up to 128", 105, board({8, 9}), {}, {9, 9}, 0, 0, 0, 0, 0, "", "", 0},
      {"tree, all worth 8", 41, filledGrid(4), {}, [] {
         // With all pegs equal, the raise by two rungs and the halving land on the same peg: 4 + 2
         // - 1 = 5. The 5 goes last to match the sorted order of rungs().
         std::vector<int> r(20, 4);
         r.push_back(5);
         return r;
       }(), 0, 1, 1, 0, 0, "", "", 0},
      {"tree, 4 and 64", 41, board({3, 7}), {}, {5, 6}, 0, 1, 1, 0, 0, "", "", 0},
      {"clay buddy", 42, board({3}), {}, {3}, 0, 0, 0, 0, 0, "", "Smn_ClayBall", 2},
      {"clay buddy+", 110, board({3}), {}, {3}, 0, 0, 0, 0, 0, "", "Smn_ClayPrism", 2},
      {"cheese, round 29", 44, board({3}), round(29), {3}, 300, 0, 0, 0, 0, "", "", 0},
      {"cheese, round 30", 44, board({3}), round(30), {3}, 3000, 0, 0, 0, 0, "", "", 0},
      {"cheese+, round 29", 112, board({3}), round(29), {3}, 750, 0, 0, 0, 0, "", "", 0},
      {"cheese+, round 30", 112, board({3}), round(30), {3}, 7500, 0, 0, 0, 0, "", "", 0},
      {"fly, first hit on top", 47, board({3}), score400top, {3}, 600, 0, 0, 0, 0, "", "MultScoreBeamFX", 1},
      {"fly+, first hit on top", 115, board({3}), score400top, {3}, 1600, 0, 0, 0, 0, "", "MultScoreBeamFX", 1},
      {"fly, first hit lower", 47, board({3}), score400low, {3}, 0, 0, 0, 0, 0, "", "MultScoreBeamFX", 0},
      {"fly, nothing known yet", 47, board({3}), nothingKnown, {3}, 0, 0, 0, 0, 0, "", "MultScoreBeamFX", 0},
      {"fly+, first hit lower", 115, board({3}), score400low, {3}, 0, 0, 0, 0, 0, "", "MultScoreBeamFX", 0},
      {"disguise, one peg", 48, board({3}), {}, {3}, 4, 0, 0, 1, 0, "", "", 0},
      {"disguise+, one peg", 116, board({3}), {}, {3}, 4, 0, 0, 1, 1, "", "", 0},
      {"disguise, two pegs", 48, board({3, 4}), {}, {3, 4}, 12, 0, 0, 2, 0, "", "", 0},
      {"disguise+, two pegs", 116, board({3, 4}), {}, {3, 4}, 12, 0, 0, 2, 2, "", "", 0},
      {"baby, 2 4 64", 49, board({2, 3, 7}), {}, {3, 7, 7}, 0, 0, 0, 0, 0, "snd_BabyVoice", "", 0, 1},
      {"baby+, 2 4 64", 117, board({2, 3, 7}), {}, {7, 7, 7}, 0, 0, 0, 0, 0, "snd_BabyVoice", "", 0, 2},
      {"baby, one peg", 49, board({4}), {}, {4}, 0, 0, 0, 0, 0, "", "", 0, 0},
      {"baby, one value", 49, board({4, 4, 4}), {}, {4, 4, 4}, 0, 0, 0, 0, 0, "", "", 0, 0},
      {"baby+, the second lowest is the highest", 117, board({2, 7}), {}, {7, 7}, 0, 0, 0, 0, 0, "snd_BabyVoice", "",
       0, 1},
  };
  const double round0 = CurrentRnd;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready(c.grid);
    // Undoes the round a cheese row has set, so that the rows after it start from the same round
    // again.
    CurrentRnd = round0;
    // Rows without a set-up carry an empty std::function, and calling one of those would throw.
    if (c.before) c.before(*this);
    ItemParent* item = give(c.kind, 4);
    ASSERT_NE(item, nullptr);
    // Taken after the set-up, so that the 400 points a fly row starts with do not count as scored
    // by the item.
    const double points0 = lvlm().PotentialNum, haf0 = lvlm().CounterPegsHaf, hit0 = lvlm().PegsHit;
    events.names.clear();
    clearSounds();
    fire(*item);
    EXPECT_EQ(rungs(), c.rungsAfter);
    EXPECT_EQ(lvlm().PotentialNum - points0, c.points);
    EXPECT_EQ(lvlm().CounterPegsHaf - haf0, c.halvings);
    EXPECT_EQ(events.count("PegHalved"), c.halvedEvents);
    EXPECT_EQ(lvlm().PegsHit - hit0, c.pops);
    EXPECT_EQ(queued(), c.queuedPops);
    // Checks all four sounds for each row, so a wrong extra sound fails as well as a missing one.
    // An empty name in the row means that none of the four may play.
    for (const char* own : {"snd_Smack", "snd_DoubleSmack", "snd_Asbestos", "snd_BabyVoice"})
      EXPECT_EQ(playedStarting(own), std::string(c.sound) == own ? 1 : 0) << own;
    if (c.made[0]) {
      EXPECT_EQ(h->count(c.made), c.madeCount);
    }
    // One floating text goes with each smack, so the count follows the events and not the pegs: 4
    // for the upgraded seal on two pegs.
    if (c.kind == 35 || c.kind == 103) {
      EXPECT_EQ(texts(Text("peg_smacked")), c.halvedEvents);
    }
    EXPECT_EQ(texts(Text("peg_copied")), c.copies);
  }
  CurrentRnd = round0;
}

// Five smacks in a shot with no other halving: "PegHalved" five times, "PegHalve5" once.
TEST_F(Kinds35, SmacksCountAsHalvingsOnTheShotsCounters) {
  ready(board({3}));
  ItemParent* seal = give(35, 1);
  for (int i = 0; i < 5; ++i) fire(*seal);
  EXPECT_EQ(events.count("PegHalved"), 5);
  EXPECT_EQ(events.count("PegHalve5"), 1);
  // Raised at the second and the fourth halving; the fifth does not complete another pair.
  EXPECT_EQ(events.count("PegHalve2"), 2);
  // A smack counts as a halving but leaves the peg's rung alone, which is why the same peg can be
  // smacked five times.
  EXPECT_EQ(rungs(), std::vector<int>{3});
  // With item sounds off the smack is silent; it still counts.
  const double sfx = ItemSfx;
  // Earlier events are not cleared, so the silent smack below brings the total to 6.
  ItemSfx = 0;
  clearSounds();
  fire(*seal);
  EXPECT_EQ(played("snd_Smack"), 0);
  EXPECT_EQ(events.count("PegHalved"), 6);
  ItemSfx = sfx;
}

// The odds are one draw on the game generator before the peg is chosen.
TEST_F(Kinds35, OddsFollowTheGameGenerator) {
  struct Case {
    int kind;
    // A draw from 1 to den is a hit when it is at most num: kind 40 hits on 1 out of 1 to 4.
    int num, den;
  };
  for (const Case c : {Case{40, 1, 4}, Case{108, 2, 3}, Case{109, 1, 2}}) {
    SCOPED_TRACE(c.kind);
    int yes = 0, no = 0;
    for (int i = 0; i < 16; ++i) {
      // The tree needs two pegs of different rungs, so that the raise and the halving show up on
      // separate pegs.
      ready(c.kind == 109 ? board({3, 7}) : board({3}));
      ItemParent* item = give(c.kind, 1);
      // A second generator that foretells the draw without using it up. Its seed does not matter,
      // since its state is overwritten from the game's.
      Rng script(0);
      ASSERT_TRUE(script.restoreState(rt().rng().saveState()));
      // Moves the game's generator on by i draws, so the 16 rounds meet the odds at different
      // positions.
      for (int skip = 0; skip < i; ++skip) (void)rt().rng().irandomRange(0, 9);
      // The state is copied again after the skipping; from here both generators give the same next
      // number. If the entry drew anything else first, the forecast would no longer match.
      ASSERT_TRUE(script.restoreState(rt().rng().saveState()));
      const bool hit = script.irandomRange(1, c.den) <= c.num;
      (hit ? yes : no) += 1;
      fire(*item);
      // The tree always raises the lowest two rungs and halves the highest on a hit.
      const std::vector<int> want = c.kind == 109 ? (hit ? std::vector<int>{5, 6} : std::vector<int>{5, 7})
                                                  : (hit ? std::vector<int>{4} : std::vector<int>{3});
      EXPECT_EQ(rungs(), want) << "draw " << i;
    }
    // Without at least one hit and one miss, the loop would have tested one side of the odds only.
    EXPECT_GT(yes, 0);
    EXPECT_GT(no, 0);
  }
}

TEST_F(Kinds35, MolluskBecomesAKindNobodyHoldsForTheShot) {
  struct Case {
    const char* what;
    int mollusk;
    std::vector<std::pair<int, int>> held;  // (slot, kind)
    // The cactus in slot 3 is then covered by an item of kind 65 and counts as not held, so the
    // mollusk may become a cactus. What stands in the slot decides, not what was there at launch.
    bool hideSlot3;                         // slot 3's item stands hidden behind a stand-in
    int becomes;                            // -1: stays a mollusk
    bool firstPegHit = false;               // the shot's first peg was hit before the firing
    // A fly that arrives after the first peg was hit has missed that event, so it is expected to
    // start with one token; before the hit it starts with none.
    std::size_t tokens = 0;                 // tokens the stand-in starts with
  };
  // Among the pool: Pants (0), Cactus (2), rare Lobster Claw (4) and Squid (31).
  const Case cases[] = {
      {"pants held in its upgraded form", 39, {{2, 68}}, false, 2},
      {"both held", 39, {{2, 68}, {3, 2}}, false, -1},
      {"cactus hidden behind a stand-in", 39, {{2, 68}, {3, 2}}, true, 2},
      {"rare", 107, {}, false, 4},
      {"rare, the claw held", 107, {{2, 72}}, false, -1},  // the squid is never chosen
      {"a fly after the first pop gets its token", 39, {{2, 68}, {3, 2}}, false, 47, true, 1},
      {"a fly before the first pop waits", 39, {{2, 68}, {3, 2}}, false, 47, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready(board({3}));
    // A small pool leaves at most one kind to choose, so the result does not hang on the draw. The
    // fly is added just for the rows that expect it, and the spare 0 in the other rows repeats a
    // listed kind.
    poolOnly({0, 2, 4, 31, c.becomes == 47 ? 47 : 0});
    if (c.firstPegHit) lvlm().Initial_FirstPegNum = 4;
    ItemParent* mollusk = give(c.mollusk, 1);
    for (auto [slot, kind] : c.held) give(kind, slot);
    launchSnapshot();
    if (c.hideSlot3) MutateItem(*inSlot(3), 1, 65);
    fire(*mollusk);
    ItemParent* now = inSlot(1);
    ASSERT_NE(now, nullptr);
    EXPECT_EQ(now->MyItemID, c.becomes < 0 ? c.mollusk : c.becomes);
    EXPECT_EQ(now->ItemTemporary, c.becomes >= 0);
    EXPECT_EQ(now->ItemQueue.size(), c.tokens);
    settle();
    ASSERT_NE(inSlot(1), nullptr);
    // Compares the instance and not just the kind: the mollusk was hidden during the shot, not
    // destroyed and made anew.
    EXPECT_EQ(inSlot(1), mollusk) << "the mollusk is back after settling";
  }
}

// The shared pool a supervisor moves kinds into is the mollusk's to draw from too.
TEST_F(Kinds35, MolluskAlsoDrawsFromTheSharedPool) {
  ready(board({3}));
  // Empties the whole pool first, so kind 2, entered below with the shared pool's value, is the
  // one kind that can be drawn.
  poolOnly({});
  im().InItemPool[2] = 4;
  ItemParent* mollusk = give(39, 1);
  launchSnapshot();
  fire(*mollusk);
  ASSERT_NE(inSlot(1), nullptr);
  EXPECT_EQ(inSlot(1)->MyItemID, 2);
  settle();
}

TEST_F(Kinds35, AsbestosReplaysSlotTwoAsItself) {
  struct Case {
    const char* what;
    int asbestos, asbestosSlot;
    int slot2;                                 // -1 empty
    std::function<void(ItemParent&)> prepare;  // on slot 2's item; may be empty
    bool cue;
    std::vector<int> rungsAfter;  // board 3 (value 4) and 7 (value 64)
    // A value of -1 skips both the score and the board check, as for the evil item, where just the
    // cue is tested.
    double points;
  };
  const auto disable = [](ItemParent& i) { i.DisableItem = true; };
  const auto toCheese = [](ItemParent& i) { MutateItem(i, 1, 44); };
  // The form of the Asbestos picks the entry, not the form of the item in slot 2: kind 43 gets 300
  // points from a cheese house of either form, kind 111 gets 750.
  const Case cases[] = {
      {"base replays a base", 43, 3, 44, {}, true, {3, 7}, 300},
      {"base replays an upgraded item's base entry", 43, 3, 112, {}, true, {3, 7}, 300},
      {"upgraded replays its upgraded entry", 111, 3, 44, {}, true, {3, 7}, 750},
      {"upgraded with an upgraded item", 111, 3, 112, {}, true, {3, 7}, 750},
      {"a disabled item all the same", 43, 3, 44, disable, true, {3, 7}, 300},
      {"a stand-in as its present kind", 43, 3, 37, toCheese, true, {3, 7}, 300},
      {"an evil item, base", 43, 3, 173, {}, true, {}, -1},
      {"an evil item, upgraded: only the cue", 111, 3, 173, {}, true, {3, 7}, 0},
      {"another asbestos", 43, 3, 111, {}, false, {3, 7}, 0},
      {"nothing in slot 2", 43, 3, -1, {}, false, {3, 7}, 0},
      {"itself in slot 2", 43, 2, -1, {}, false, {3, 7}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ready(board({3, 7}));
    CurrentRnd = 1;
    ItemParent* other = c.slot2 >= 0 ? give(c.slot2, 2) : nullptr;
    ItemParent* asb = give(c.asbestos, c.asbestosSlot);
    launchSnapshot();
    if (other && c.prepare) c.prepare(*other);
    const double fired2 = other ? other->RndFireNum : 0;
    clearSounds();
    const double before = lvlm().PotentialNum;
    fire(*asb);
    EXPECT_EQ(playedStarting("snd_Asbestos"), c.cue ? 1 : 0);
    if (c.points >= 0) {
      EXPECT_EQ(lvlm().PotentialNum - before, c.points);
      EXPECT_EQ(rungs(), c.rungsAfter);
    }
    if (c.points > 0) {  // the replayed cheese scores from the Asbestos, where it stands
      int atAsbestos = 0;
      // Counts the score texts, which start with '+', within 8 px of the Asbestos across the
      // board. A text at slot 2 would mean that the replay scored from the wrong item.
      for (Entity* e : rt().all(FlyingNumberTxt::classInfo()))
        atAsbestos += std::abs(e->x - asb->x) <= 8 && static_cast<FlyingNumberTxt*>(e)->FlyNumVal[0] == '+';
      EXPECT_EQ(atAsbestos, 1);
    }
    // Skipped for an empty slot and for an item that is gone after the replay.
    if (other && other->alive()) {
      EXPECT_EQ(other->RndFireNum, fired2) << "slot 2 does not fire";
      EXPECT_TRUE(other->ItemQueue.empty());
    }
    settle();
  }
}

// The bursts of this family follow the particle setting: none at all with particles off.
TEST_F(Kinds35, BurstsFollowTheParticleSetting) {
  struct Case {
    const char* what;
    int kind;
    std::array<int, 21> grid;
  };
  const Case cases[] = {
      {"baby's copy", 49, board({2, 7})},
      {"baby+'s two copies", 117, board({2, 3, 7})},
      {"asbestos replaying a cheese house", 43, board({3, 7})},
      {"tree", 41, board({3, 7})},
  };
  const double saved = ParticleLvl;
  for (const Case& c : cases) {
    for (double level : {1.0, 0.0}) {
      SCOPED_TRACE(std::string(c.what) + (level > 0 ? ", particles on" : ", particles off"));
      ready(c.grid);
      CurrentRnd = 1;
      // On its own the Asbestos has nothing to replay, so it gets a cheese house in slot 2.
      if (c.kind == 43) give(44, 2);
      ItemParent* item = give(c.kind, 4);
      ASSERT_NE(item, nullptr);
      ParticleLvl = level;
      // Drops what the set-up may have emitted, so the count afterwards belongs to the entry
      // alone.
      rt().particles().clearAll();
      fire(*item);
      if (level > 0) {
        EXPECT_GT(rt().particles().liveCount(), 0);
      } else {
        EXPECT_EQ(rt().particles().liveCount(), 0);
      }
      ParticleLvl = saved;
    }
  }
}

// The replayed entry sees the Asbestos: its fire count scales, its transformation is its own.
TEST_F(Kinds35, AReplayedMolluskTransformsTheAsbestos) {
  ready(board({3}));
  // Neither kind is held, so either may be drawn and the check below accepts both.
  poolOnly({0, 2});
  ItemParent* mollusk = give(39, 2);
  ItemParent* asb = give(43, 5);
  launchSnapshot();
  fire(*asb);
  ItemParent* now = inSlot(5);
  ASSERT_NE(now, nullptr);
  EXPECT_TRUE(now->MyItemID == 0 || now->MyItemID == 2);
  EXPECT_TRUE(now->ItemTemporary);
  // The change happens to the item that replays, in slot 5; the mollusk whose entry was used keeps
  // its place.
  EXPECT_EQ(inSlot(2), mollusk) << "the mollusk itself stays";
  settle();
  EXPECT_EQ(inSlot(5), asb);
}

}  // namespace
}  // namespace glorp::test

namespace glorp::test {
namespace {

// One shot launched by the player's input and played out to settlement, on a mixed board.
struct Kinds35Shot : BoardFixture {
  void start(std::initializer_list<int> kinds) {
    const std::array<int, 21> grid = {1, 2, 3, 4, 5, 6, 3, 2, 1, 4, 7, 4, 1, 2, 3, 5, 6, 5, 3, 2, 1};
    boot(grid);
    for (Entity* t : h->all("TitleMGMT")) t->destroy();
    settleBoard();
    // A missed shot: no new round, restock or merge changes the model.
    Goal = 1e9;
    const auto r = static_cast<std::size_t>(CurrentRnd);
    // The goal is written both to Goal and to the round's entry in the table, which is lengthened
    // with -1 when it does not reach the current round. Both places then agree on a goal the shot
    // cannot meet.
    if (lvlm().RoundGoal.size() <= r) lvlm().RoundGoal.resize(r + 1, -1);
    lvlm().RoundGoal[r] = Goal;
    int slot = 1;
    // Kinds go into slots 1, 2, 3 and so on in list order. A failed placement ends this method,
    // not the test that called it.
    for (int k : kinds) ASSERT_TRUE(GiveItemToSlot(k, slot++));
    h->step(30);
  }
  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  ItemParent* inSlot(int s) { return rt().find<ItemParent>(im().ItemInst[static_cast<std::size_t>(s)]); }
  void launch() {
    shoot(900, 700);
    ASSERT_TRUE(h->stepUntil([] { return GameMode != 0; }, 60));
  }
  void playOut() { ASSERT_TRUE(h->stepUntil([] { return GameMode == 0; }, 3000)); }
};

TEST_F(Kinds35Shot, SevenKindsHeldThroughASeededShotLeaveTheBoardAsItsModel) {
  // Hands its results back through references because ASSERT macros need a function that returns
  // nothing.
  const auto play = [this](std::vector<std::string>& log, double& score, std::vector<int>& kindsAfter) {
    start({35, 37, 40, 41, 44, 48, 49});
    const std::vector<double> model = lvl()->Grid;
    glorp::EventLog::get().clear();
    glorp::EventLog::get().start();
    launch();
    // The highest score seen on any frame of the shot, gathered inside the stop condition, which
    // runs as the frames go by.
    double best = 0;
    ASSERT_TRUE(h->stepUntil(
        [&] {
          best = std::max(best, lvl()->PotentialNum);
          return GameMode == 0;
        },
        3000));
    glorp::EventLog::get().stop();
    h->step(5);
    score = best;
    for (const EventLogEntry& e : glorp::EventLog::get().entries()) log.push_back(e.line());
    // Board effects during a shot must not reach the model: Grid has to equal the copy taken
    // before the launch.
    EXPECT_EQ(lvl()->Grid, model);
    // Every doubled, halved or copied peg is back to the model's rung; nothing temporary stays.
    for (int n = 1; n <= 21; ++n) {
      GridCell* c = rt().find<GridCell>(lvl()->GridInst[static_cast<std::size_t>(n)]);
      ASSERT_NE(c, nullptr);
      std::vector<int> standing;
      // Reads all pegs at the cell's position, so a leftover copy lying on top of the right peg is
      // found too. The model counts cells from 1, and a negative entry means that no peg may stand
      // there.
      for (Entity* e : rt().instancesAt(ParPeg::classInfo(), c->x, c->y)) {
        auto* p = static_cast<ParPeg*>(e);
        EXPECT_EQ(p->ImTemporary, 0) << "cell " << n;
        standing.push_back(static_cast<int>(p->MyPegID));
      }
      if (model[static_cast<std::size_t>(n)] < 0)
        EXPECT_TRUE(standing.empty()) << "cell " << n;
      else
        EXPECT_EQ(standing, std::vector<int>{static_cast<int>(model[static_cast<std::size_t>(n)])}) << "cell " << n;
    }
    for (int s = 1; s <= kItemSlots; ++s) kindsAfter.push_back(inSlot(s) ? static_cast<int>(inSlot(s)->MyItemID) : -1);
  };
  std::vector<std::string> log1, log2;
  double score1 = 0, score2 = 0;
  std::vector<int> kinds1, kinds2;
  play(log1, score1, kinds1);
  std::set<std::string> fired;
  // Takes the name between " fire " (6 characters, hence the + 6) and " slot" from lines marked
  // effective. The set merges repeated firings of one kind, so its size counts distinct kinds.
  for (const std::string& line : log1)
    if (line.find(" fire ") != std::string::npos && line.find("effective") != std::string::npos)
      fired.insert(line.substr(line.find(" fire ") + 6, line.find(" slot") - line.find(" fire ") - 6));
  EXPECT_EQ(fired.size(), 7u) << "each held kind fired in this seeded shot";
  EXPECT_GT(score1, 0);
  EXPECT_EQ(kinds1, (std::vector<int>{35, 37, 40, 41, 44, 48, 49}));
  // Starts again from a fresh boot; equal logs and peak scores show that nothing carries over from
  // the first run.
  play(log2, score2, kinds2);
  EXPECT_EQ(log1, log2) << "the seed replays the shot";
  EXPECT_EQ(score1, score2);
}

TEST_F(Kinds35Shot, AMolluskStandInLastsThroughAPauseAndTheMolluskComesBackAtSettlement) {
  start({39, 44});
  ItemParent* mollusk = inSlot(1);
  ASSERT_NE(mollusk, nullptr);
  launch();
  // Waits for another instance in slot 1, as the mollusk transforms on its own firing some frames
  // after the launch.
  ASSERT_TRUE(h->stepUntil([&] { return inSlot(1) != mollusk && inSlot(1) != nullptr; }, 30));
  const double standIn = inSlot(1)->MyItemID;
  EXPECT_NE(standIn, 39);
  EXPECT_NE(standIn, 44) << "a kind already held is never chosen";
  // Kind 112 is the upgraded cheese house: holding one form rules out both.
  EXPECT_NE(standIn, 112);
  h->tapKey(27);
  ASSERT_TRUE(h->stepUntil([] { return PauseGame != 0; }, 5));
  h->step(20);
  h->tapKey(27);
  ASSERT_TRUE(h->stepUntil([] { return PauseGame == 0; }, 30));
  h->step();
  ASSERT_NE(inSlot(1), nullptr);
  EXPECT_EQ(inSlot(1)->MyItemID, standIn);
  EXPECT_FALSE(mollusk->active()) << "still hidden behind its stand-in";
  playOut();
  h->step(5);
  EXPECT_EQ(inSlot(1), mollusk);
  EXPECT_TRUE(mollusk->active());
  // The slot's kind entry has to return to the mollusk along with the instance.
  EXPECT_EQ(im().Item[1], 39);
}

}  // namespace
}  // namespace glorp::test
