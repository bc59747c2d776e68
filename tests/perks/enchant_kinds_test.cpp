// What each enchantment kind does when its peg is popped, on the real board.
#include <algorithm>
#include <cmath>

#include "board/ball.h"
#include "board/board_art.h"
#include "board/pop.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "enchant_fixture.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/supervisors.h"
#include "perks/enchant_art.h"
#include "persistence/autosave.h"
#include "persistence/autosave_items.h"
#include "persistence/records.h"
#include "platform/canvas.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "run/lvl_prep.h"

namespace glorp::test {
namespace {

// A test must call bootWith before anything else: it builds the board and clears and restarts the
// event log, so firings() counts from the last boot.
struct Kinds : EnchantBoard {
  // Pops cell n and lets the queue work everything off.
  void popAndDrain(int n) {
    // The pop only queues the enchantment, so what the pop itself does to peg and score is in
    // place before the firing that drain() waits for.
    pop(n);
    drain();
  }
  int firings() { return static_cast<int>(logged(EventLogEntry::Kind::EnchFire).size()); }
};

// ---- helpful kinds ----

TEST_F(Kinds, NuggetPaysOneCoinOnceAndLooksSpent) {
  bootWith(filled(3));
  ParEnchant* e = enchant(1, 1);
  const double money = Money;
  // Both pops come before any frame is stepped, so the second finds the nugget queued but unfired.
  // The paying and the count of 1 therefore show that the second entry does nothing when its turn
  // comes.
  pop(1);
  pop(1);  // queued on the waiting peg: a second entry of the same nugget
  drain();
  h->step(60);
  EXPECT_EQ(Money, money + 1);
  EXPECT_EQ(e->EnchTrigCount, 1);
  EXPECT_EQ(e->sprite, ench_spr::spent(1));
  popAndDrain(1);
  EXPECT_EQ(firings(), 1) << "a first-hit kind fires once a shot";
}

TEST_F(Kinds, HydroBombPopsEveryPegItsOwnIncluded) {
  // The grid is indexed from 0 and the cells from 1, hence n - 1 here. Only five pegs stand on the
  // board, which keeps the count of hits short enough to work out by hand.
  std::array<int, 21> grid = filled(-1);
  for (int n : {1, 4, 9, 12, 20}) grid[n - 1] = 3;
  bootWith(grid);
  enchant(9, 3);
  popAndDrain(9);
  h->step(6);
  EXPECT_EQ(firings(), 1) << "its own second pop found it spent";
  // Its first pop, one pop of each other peg, and its own peg again one rung lower.
  EXPECT_EQ(l().PegsHit, 6);
  // A peg's value doubles with each rung: rung 3 is worth 4 and rung 2 is worth 2. The sum is 4
  // for the first pop, 16 for the four other pegs and 2 for its own second pop, 22 in all.
  EXPECT_EQ(l().PotentialNum, 4 + 4 * 4 + 2);
}

TEST_F(Kinds, GhillieSnipesTheHighestOtherPegLowerCellOnTies) {
  struct Case {
    const char* name;
    std::vector<std::pair<int, int>> rungs;  // cell and rung, over a board at rung 1
    int sniped, spared;                      // spared: a cell as high left alone, 0 for none
  };
  // The first case fails if the search lets a later equal peg replace the best so far, the second
  // if it stops short of cell 21.
  const Case cases[] = {
      {"cells 7 and 15 tie", {{7, 5}, {15, 5}}, 7, 15},
      {"the best in the last cell", {{21, 5}}, 21, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::array<int, 21> grid = filled(1);
    for (auto [n, rung] : c.rungs) grid[static_cast<std::size_t>(n - 1)] = rung;
    // Were its own peg not left out of the search, this one at rung 8 would win over every rung 5
    // and the target would stay untouched.
    grid[2] = 8;  // cell 3: the Ghillie's own, higher still
    bootWith(grid);
    enchant(3, 4);
    pop(3);
    drain();
    h->step(4);
    // A snipe counts as one ordinary pop, so the target goes from rung 5 to 4. Together with the
    // pop of cell 3 that makes the two hits checked below.
    EXPECT_EQ(pegOn(c.sniped)->MyPegID, 4) << "cell " << c.sniped << " was sniped";
    if (c.spared) {
      EXPECT_EQ(pegOn(c.spared)->MyPegID, 5);
    }
    EXPECT_EQ(l().PegsHit, 2);
    EXPECT_EQ(h->count("SniperFX"), 1);
  }
}

TEST_F(Kinds, GhillieAloneMarksOffTheBoard) {
  bootWith(only(5, 3));
  enchant(5, 4);
  pop(5);
  Entity* mark = nullptr;
  // The lambda stores the mark while it looks for it, so its position is read in the very frame it
  // appears.
  h->stepUntil([&] { return (mark = h->first("SniperFX")) != nullptr; }, 20);
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->x, -1);
  EXPECT_EQ(mark->y, -1);
  EXPECT_EQ(l().PegsHit, 1) << "nothing else was popped";
}

TEST_F(Kinds, CrazyAddsHalfTheShotScore) {
  bootWith(filled(3));
  enchant(1, 7);
  l().PotentialNum = 100;
  popAndDrain(1);
  // The pop scores its 4 before the queue releases the firing, so the half is taken of 104: 104 +
  // 52 = 156. Firing first would give 150 + 4 = 154.
  EXPECT_EQ(l().PotentialNum, (100 + 4) * 1.5);
  EXPECT_EQ(h->first("Enchant_Crazy")->sprite, ench_spr::spent(7));
}

TEST_F(Kinds, NitroSetsOffEightBlastsInACross) {
  bootWith(filled(3));
  ParEnchant* e = enchant(11, 9);
  pop(11);
  int blasts = 0;
  // The count is taken in the first frame that shows a blast, so all eight must be created
  // together.
  h->stepUntil([&] { return (blasts = h->count("SmExplosion")) > 0; }, 20);
  EXPECT_EQ(blasts, 8);
  std::vector<std::pair<double, double>> targets;
  for (Entity* b : h->all("SmExplosion"))
    targets.emplace_back(static_cast<SmExplosion*>(b)->TarX - e->x, static_cast<SmExplosion*>(b)->TarY - e->y);
  // Offsets from the enchantment's own position, 110 apart, with the centre left out. The vectors
  // are compared in order, so the row must come before the column and both must run from negative
  // to positive.
  const std::vector<std::pair<double, double>> want = {{-220, 0}, {-110, 0}, {110, 0}, {220, 0},
                                                       {0, -220}, {0, -110}, {0, 110}, {0, 220}};
  EXPECT_EQ(targets, want);
}

TEST_F(Kinds, BlowfishDoublesOrHalvesEveryOtherLivePegOnce) {
  bootWith(filled(3));
  enchant(1, 10);
  pop(1);
  drain();
  int up = 0, down = 0;
  for (int n = 2; n <= 21; ++n) {
    ParPeg* p = pegOn(n);
    ASSERT_NE(p, nullptr);
    up += p->MyPegID == 4;
    down += p->MyPegID == 2;
  }
  // From rung 3 a single change leads to 4 or 2. A peg changed twice would stand at 5, 3 or 1 and
  // be missing from the sum, so 20 proves one change for each of the others.
  EXPECT_EQ(up + down, 20);
  // The split is random, so the check is loose: about 15 are expected to double, and 11 are
  // enough.
  EXPECT_GT(up, down) << "three in four double";
  EXPECT_EQ(pegOn(1)->MyPegID, 2) << "its own peg only went one rung down from the pop";
}

TEST_F(Kinds, SmileyScoresThePegAgainAndPsychicsScoreTogether) {
  bootWith(filled(3));
  ParEnchant* smiley = enchant(1, 14);
  // Triggering directly leaves out the pop and its own score, so the 4 comes from the firing
  // alone.
  TriggerEnchant(14, *smiley, *pegOn(1));
  drain();
  EXPECT_EQ(l().PotentialNum, 4);

  l().PotentialNum = 0;
  ParEnchant* psychic = enchant(5, 16);
  for (int n : {6, 7}) enchant(n, 16);
  // Only cell 5 is triggered; the psychics on cells 6 and 7 are not queued but still add their 4
  // each, giving 12.
  TriggerEnchant(16, *psychic, *pegOn(5));
  drain();
  EXPECT_EQ(l().PotentialNum, 3 * 4) << "one firing scored all three";
}

TEST_F(Kinds, BoogerThrowsTwoSnotShots) {
  bootWith(filled(3));
  enchant(11, 17);
  pop(11);
  int shots = 0;
  h->stepUntil([&] { return (shots = h->count("SnotShot")) > 0; }, 20);
  EXPECT_EQ(shots, 2);
}

// ---- hostile kinds ----

TEST_F(Kinds, BedrockBreaksOnTheFirstHitAfterItsSecondFiring) {
  bootWith(filled(3));
  ParEnchant* rock = enchant(1, 2);
  pop(1);
  EXPECT_EQ(h->count("BedrockCrack"), 1);
  // The drain between hits matters: what counts towards breaking here is a finished firing, not a
  // hit.
  drain();
  EXPECT_EQ(rock->EnchTrigCount, 1);
  pop(1);
  EXPECT_EQ(h->first("BedrockCrack")->imageIndex, 1) << "the second crack";
  drain();
  EXPECT_EQ(l().PegsHit, 0) << "both hits were absorbed";
  pop(1);
  EXPECT_EQ(l().PegsHit, 1);
  // A score of 4 shows the peg was still at rung 3, so the absorbed hits did not step it down.
  EXPECT_EQ(l().PotentialNum, 4);
  EXPECT_EQ(h->count("BedrockCrack"), 0);
  EXPECT_EQ(h->count("Enchant_Bedrock"), 0);
  EXPECT_EQ(em().EnchantGrid[1], 2) << "the grid keeps it for the next shot";
}

TEST_F(Kinds, BedrockAbsorbsEveryHitBeforeItsSecondFiring) {
  bootWith(filled(3));
  ParEnchant* rock = enchant(1, 2);
  pop(1);
  pop(1);
  // All three hits land before the queue has released anything, so the rock has no firing to its
  // name and absorbs even the third.
  pop(1);
  EXPECT_EQ(h->count("BedrockCrack"), 1);
  drain();
  EXPECT_EQ(rock->EnchTrigCount, 3);
  EXPECT_EQ(l().PegsHit, 0);
  pop(1);
  EXPECT_EQ(l().PegsHit, 1);
}

TEST_F(Kinds, BedrockBoundAtRungOneBreaksAtItsThirdHit) {
  bootWith(filled(1));
  ParEnchant* rock = enchant(1, 2);
  ASSERT_EQ(rock->EnchLife, 1);
  for (int hit = 1; hit <= 2; ++hit) {
    pop(1);
    drain();
    EXPECT_EQ(l().PegsHit, 0) << "hit " << hit << " absorbed";
  }
  // With a life of 1 each hit queues a copy, and the copy carries the firing count away with it.
  // The break at the third hit must therefore rest on something kept on the rock itself, the
  // BedrockHits read in the next test.
  EXPECT_EQ(rock->EnchTrigCount, 0) << "only its copies fired";
  EXPECT_EQ(h->first("BedrockCrack")->imageIndex, 1);
  pop(1);
  EXPECT_EQ(l().PegsHit, 1);
  EXPECT_EQ(pegOn(1), nullptr) << "the peg of value 1 died";
}

// Its two absorbed hits do not carry into the next shot: the rock there takes two more.
TEST_F(Kinds, BedrockBoundAtRungOneIsWholeAgainAfterAMissedShot) {
  bootWith(filled(1));
  ParEnchant* rock = enchant(1, 2);
  for (int hit = 1; hit <= 2; ++hit) {
    pop(1);
    drain();
  }
  ASSERT_EQ(rock->BedrockHits, 2);
  // Runs the settlement directly, without launching a ball. The goal is not reached, so the round
  // stays at 1 and the board is restored for another shot.
  rt().create<LvlPrep>(0, 0, "GAME")->setTimer(1, 1);
  ASSERT_TRUE(h->stepUntil([&] { return !rt().exists<LvlPrep>(); }, 200));
  ASSERT_EQ(CurrentRnd, 1) << "the shot missed its goal";
  h->step(3);
  // The settlement ends the shot, and no launch follows here, so the test puts the game back in
  // play by hand before popping.
  GameMode = 1;
  pop(1);
  drain();
  EXPECT_EQ(l().PegsHit, 0) << "the next shot's first hit is absorbed";
  // Looked up again through the cell, because the settlement rebuilds the enchantments and the old
  // pointer may no longer be valid.
  ParEnchant* now = enchantmentOn(1);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->MyEnchantID, 2);
  // A count of 1 shows that it started again from 0; had the two earlier hits carried over, this
  // hit would have broken the rock.
  EXPECT_EQ(now->BedrockHits, 1);
  EXPECT_NE(pegOn(1), nullptr);
}

TEST_F(Kinds, NegativePegTakesItsValueAndTheScoreStopsAtZero) {
  std::array<int, 21> grid = filled(3);
  grid[0] = 4;  // value 8
  bootWith(grid);
  ParEnchant* e = enchant(1, 5);
  h->step();
  Entity* num = rt().instanceAt(PegNumber::classInfo(), e->x, e->y);
  ASSERT_NE(num, nullptr);
  EXPECT_EQ(num->sprite, board_spr::pegNumberNeg());
  l().PotentialNum = 5;
  popAndDrain(1);
  // 5 less the peg's value of 8 would be -3, so the score is held at 0.
  EXPECT_EQ(l().PotentialNum, 0);
}

TEST_F(Kinds, HuskPegDiesAfterOneHit) {
  bootWith(filled(3));
  enchant(1, 8);
  pop(1);
  h->step(5);
  EXPECT_EQ(pegOn(1), nullptr);
  // A cell that loses its peg normally rebuilds it from the model within a frame. This flag marks
  // the cell as dead for the shot, which is why the later check still finds it empty.
  EXPECT_TRUE(cellOf(1)->TempDead);
  EXPECT_EQ(h->count("Enchant_Husk"), 0);
  EXPECT_EQ(l().PotentialNum, 4);
  h->step(5);
  EXPECT_EQ(pegOn(1), nullptr) << "the cell stays empty for the shot";
}

TEST_F(Kinds, SpikeyKillsEveryBall) {
  bootWith(filled(1));
  for (int i = 0; i < 3; ++i) make<GlorpDupe>(700 + 100 * i, 500, -100);
  enchant(1, 12);
  ASSERT_EQ(h->count("ParGlorp"), 3);
  popAndDrain(1);
  EXPECT_EQ(h->count("ParGlorp"), 0);
  EXPECT_EQ(raised["GlorpDies"], 3);
}

struct WithItems : Kinds {
  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  // The first kind that can be held with the given tier and form and no price offset.
  int kindWith(double tier, double level) {
    // Takes the first match in catalogue order, or -1 if there is none. Zero offset leaves the
    // price to tier and form, and kinds triggered by their own sale are passed over so that they
    // cannot disturb the selling tests.
    for (int k = 0; k < kItemKinds; ++k) {
      const auto s = static_cast<std::size_t>(k);
      if (im().ItemTier[s] == tier && im().ItemLevel[s] == level && im().OffsetPrice[s] == 0 &&
          im().ItemType[s] == 0 && im().ItemAugment[s] == "none" && !im().ItemObj[s].empty() &&
          im().ItemTrig[s] != "SellMe")
        return k;
    }
    return -1;
  }
  ItemParent* put(int slot, int kind) { return PlaceItem(im(), kind, slot); }
  int coins() { return h->count("GhostCoin"); }
};

TEST_F(WithItems, CircuitNeverTouchesSlotSeven) {
  bootWith(filled(1));
  const int kind = kindWith(0, 1);
  ASSERT_GE(kind, 0);
  ItemParent* one = put(1, kind);
  ItemParent* seven = put(7, kind);
  enchant(1, 13);
  popAndDrain(1);
  EXPECT_TRUE(one->DisableItem);
  EXPECT_FALSE(seven->DisableItem);
  // With every candidate off, another circuit finds nothing to do.
  enchant(2, 13);
  // The item in slot 7 is now the only one still enabled. A circuit that merely preferred slot 1
  // would turn it off here.
  popAndDrain(2);
  EXPECT_FALSE(seven->DisableItem);
}

TEST_F(WithItems, BurglarSellsSlotTwoForHalfTheCataloguePrice) {
  bootWith(filled(1));
  const int common = kindWith(0, 1), rareUp = kindWith(1, 2);
  ASSERT_GE(common, 0);
  ASSERT_GE(rareUp, 0);
  EXPECT_EQ(BurglarCoins(common), 3);
  EXPECT_EQ(BurglarCoins(rareUp), 10);
  // A common kind whose half price is an exact half goes to the even neighbour: (5 + 4) / 2 pays 4.
  int straw = -1;
  for (int k = 0; k < kItemKinds && straw < 0; ++k)
    if (im().ItemObj[static_cast<std::size_t>(k)] == "I_CrazyStraw") straw = k;
  ASSERT_GE(straw, 0);
  // These two checks guard the example: if the catalogue price moved away from 9, the half would
  // no longer be 4.5 and the rounding would go untested.
  ASSERT_EQ(im().ItemTier[static_cast<std::size_t>(straw)], 0);
  ASSERT_EQ(im().PriceCOMN + im().OffsetPrice[static_cast<std::size_t>(straw)], 9);
  EXPECT_EQ(BurglarCoins(straw), 4);
  // The id is kept instead of the pointer, because the firing destroys the item and the checks
  // below still need to name it.
  const Id item = put(2, rareUp)->id();
  // The player had it picked up: a sold item can be neither held nor saved.
  im().SelectItem = item;
  im().SelectSlot = 2;
  enchant(1, 19);
  pop(1);
  int most = 0;
  // Keeps the count from the first frame with coins, before any of them can reach the purse and
  // vanish.
  h->stepUntil([&] { return (most = std::max(most, coins())) > 0; }, 20);
  EXPECT_EQ(most, 10);
  EXPECT_EQ(rt().findAny(item), nullptr);
  EXPECT_EQ(im().ItemInst[2], kNone);
  EXPECT_EQ(im().Item[2], -1);
  EXPECT_EQ(im().SelectItem, kNone);
  EXPECT_EQ(im().SelectSlot, -1);
  EXPECT_EQ(im().LastSold, item);
  EXPECT_EQ(raised["SellItem"], 1);
  // Saves and reads the record back, since a sale that cleared the instance but not the slot's
  // kind would bring the item back on loading.
  Save_AutoSave(true);
  const std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(rec);
  const auto kinds =
      wholeNumberList((*rec)[0]["A_Items"], -1, kItemKinds - 1, kItemSlots + 1, kItemSlots + 1);
  ASSERT_TRUE(kinds);
  EXPECT_EQ((*kinds)[2], -1) << "the record keeps slot 2 empty";
}

TEST_F(WithItems, BurglarUnderTheNoCoinSupervisorStillSells) {
  bootWith(filled(1));
  h->world().create<SV9Manager>(0, 0, "GAME");
  ASSERT_TRUE(modifierInForce(RunModifier::SV9));
  const double money = Money;
  const Id item = put(2, kindWith(0, 1))->id();
  enchant(1, 19);
  popAndDrain(1);
  // Gives any coin time to arrive, so that unchanged money means none was paid.
  h->step(30);
  EXPECT_EQ(Money, money);
  EXPECT_EQ(rt().findAny(item), nullptr);
}

TEST_F(WithItems, BurglarLeavesAnEvilItemInSlotTwo) {
  bootWith(filled(1));
  int evil = -1;
  for (int k = 0; k < kItemKinds && evil < 0; ++k)
    if (im().isEvil(k)) evil = k;
  ASSERT_GE(evil, 0);
  const double money = Money;
  const Id item = put(2, evil)->id();
  enchant(1, 19);
  popAndDrain(1);
  h->step(30);
  EXPECT_NE(rt().findAny(item), nullptr);
  EXPECT_EQ(im().ItemInst[2], item);
  EXPECT_EQ(raised["SellItem"], 0);
  EXPECT_EQ(Money, money);
}

TEST_F(WithItems, BurglarTakesTheItemHiddenBehindAStandIn) {
  bootWith(filled(1));
  const int kind = kindWith(0, 1);
  ItemParent* hidden = put(2, kind);
  // Builds the swapped state by hand: the real item is inactive, a temporary one fills slot 2, and
  // TempMutate holds the id of the real one.
  hidden->deactivate();
  const Id hiddenId = hidden->id();
  ItemParent* standIn = put(2, kind);
  standIn->ItemTemporary = true;
  const Id standInId = standIn->id();
  im().TempMutate[2] = hiddenId;
  enchant(1, 19);
  popAndDrain(1);
  EXPECT_EQ(rt().findAny(standInId), nullptr);
  EXPECT_EQ(rt().findAny(hiddenId), nullptr);
  // A leftover id here would name an item that no longer exists.
  EXPECT_EQ(im().TempMutate[2], kNone);
}

TEST_F(Kinds, SnowGlobeCopiesItsRungForTheShotOnly) {
  std::array<int, 21> grid = filled(2);
  grid[0] = 5;
  grid[1] = 5;
  bootWith(grid);
  ParEnchant* globe = enchant(1, 18);
  ParEnchant* other = enchant(3, 14);
  const double life = other->EnchLife;
  // A copy by value taken before the firing, so the later comparison would reveal any write to the
  // model.
  const auto model = l().Grid;
  // Triggered without a pop, so the globe's peg stays at rung 5 and that is the rung copied.
  TriggerEnchant(18, *globe, *pegOn(1));
  drain();
  EXPECT_FALSE(pegOn(2)->ImTemporary) << "a peg at the rung already is left alone";
  for (int n = 2; n <= 21; ++n) EXPECT_EQ(pegOn(n)->MyPegID, 5) << "cell " << n;
  EXPECT_TRUE(pegOn(3)->ImTemporary);
  EXPECT_EQ(pegOn(3)->MyEnchInst, other->id()) << "an enchantment stays with its replaced peg";
  // The life was taken on at rung 2 and does not follow the jump to 5, unlike the one-rung changes
  // of doubling and halving.
  EXPECT_EQ(other->EnchLife, life);
  EXPECT_EQ(l().Grid, model) << "the board's model is untouched";
}

// The peg's number sits on its coat's middle: on every coat and frame of the kinds that exist,
// the white number and the negative peg's pink one keep their contrast there.
TEST(EnchantCoats, ThePegsNumberKeepsItsContrastOnEveryCoat) {
  // Undoes the sRGB curve, since luminance has to be summed from linear light. With the two
  // helpers below it gives the WCAG contrast ratio, which runs from 1 for equal colours to 21 for
  // black on white.
  auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  auto luminance = [&](int r, int g, int b) { return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b); };
  auto contrast = [](double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); };
  const double white = 1, pink = luminance(255, 150, 160);  // the negative number's fill
  for (int kind = 1; kind <= 19; ++kind) {
    const SpriteId coat = ench_spr::look(kind);
    if (coat == kNoSprite) continue;
    const SpriteDef& d = Sprites::def(coat);
    for (int frame = 0; frame < ench_spr::kFrames; ++frame) {
      Canvas c(d.width, d.height);
      // Painted first because whatever a coat leaves see-through shows the peg, and that mix is
      // what lies behind the digits.
      c.fillRect(0, 0, d.width, d.height, rgb(120, 60, 20));  // the orange peg under the coat
      d.paint(c, frame);
      // The middle the digits stand on, on the whole.
      double sum = 0;
      int n = 0;
      // Both ends are included, so the square is 29 by 29, or 841 pixels. Luminance is averaged
      // over it, so a few bright pixels pass as long as the whole stays dark.
      for (int y = d.height / 2 - 14; y <= d.height / 2 + 14; ++y)
        for (int x = d.width / 2 - 14; x <= d.width / 2 + 14; ++x, ++n) {
          const std::uint32_t p = c.pixel(x, y);
          // The pixel holds red in its lowest byte, then green, then blue. Shifts bind tighter
          // than the mask, so no brackets are needed.
          sum += luminance(p & 255, p >> 8 & 255, p >> 16 & 255);
        }
      const double middle = sum / n;
      SCOPED_TRACE("kind " + std::to_string(kind) + " frame " + std::to_string(frame));
      // White has luminance 1, so a ratio of 7 needs a middle of at most 1.05 / 7 - 0.05 = 0.10.
      // The pink, at about 0.46, allows roughly 0.12, which makes white the stricter of the two.
      EXPECT_GE(contrast(white, middle), 7) << middle;
      EXPECT_GE(contrast(pink, middle), 3) << middle;
    }
  }
}

}  // namespace
}  // namespace glorp::test
