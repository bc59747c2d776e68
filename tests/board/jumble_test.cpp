/*
 * Clicks the jumble button on a settled board with known gaps and enchantments, then checks the
 * model, the enchantment grid, the counters and the button's own state. The model changes with the
 * click, but the cells rebuild their pegs from it over the next steps, so pegs are compared only
 * after stepping. JumbleCharges is the allowance and JumbleCharge the number already spent.
 * SetUp() leaves the pointer over a button that has fully faded in, which the clicks rely on.
 */
#include "board/jumble.h"

#include <algorithm>
#include <functional>
#include <map>

#include "board/board_fixture.h"
#include "board/layout.h"
#include "board/restock.h"
#include "core/debug.h"
#include "core/enchantments.h"
#include "core/item_mgmt.h"
#include "items/item_mgmt.h"
#include "perks/enchantments.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/storage.h"
#include "presentation/run_screens.h"

namespace glorp::test {
namespace {

constexpr double kBtnX = 1194, kBtnY = 395;

struct Jumble : BoardFixture {
  // A board with many gaps, so an enchantment dealt onto an empty cell shows.
  static std::array<int, 21> gappy() {
    std::array<int, 21> g{};
    // Rungs cycle through 1 to 7, so cell 1 gets 2 and cell 7 gets 1. The ten gaps cut afterwards
    // leave 11 pegs.
    for (int n = 1; n <= 21; ++n) g[n - 1] = (n % 7) + 1;
    for (int n : {2, 4, 6, 9, 11, 13, 15, 17, 19, 20}) g[n - 1] = -1;
    return g;
  }

  void SetUp() override {
    boot(gappy());
    settleBoard();
    em = rt().first<EnchantMGMT>();
    if (!em) em = rt().create<EnchantMGMT>(0, 0, "GAME");
    // Index 0 is unused, as in the model, so 21 cells need 22 entries.
    em->EnchantGrid.assign(22, -1);
    // All six cells hold pegs in gappy(): cells 1, 3 and 5 get kind 3, cells 7, 8 and 10 get kind
    // 11. With 11 pegs on the board, a redeal can always place all six on pegs.
    for (int n : {1, 3, 5, 7, 8, 10}) em->EnchantGrid[n] = n < 6 ? 3 : 11;
    h->mouse(kBtnX, kBtnY);
    h->step(6);  // the button has faded in
  }

  JumbleBtn* btn() { return h->first<JumbleBtn>(); }
  void pressButton() {
    h->mouse(kBtnX, kBtnY);
    h->click();
    h->step();
  }
  // Copies cells 1 to 21 and leaves out the unused entry 0, so model()[0] is cell 1.
  std::vector<double> model() { return {lvlm().Grid.begin() + 1, lvlm().Grid.begin() + 22}; }
  std::map<double, int> enchantKinds() {
    std::map<double, int> m;
    for (int n = 1; n <= 21; ++n)
      if (em->EnchantGrid[n] != -1) ++m[em->EnchantGrid[n]];
    return m;
  }

  EnchantMGMT* em = nullptr;
};

TEST_F(Jumble, ShufflesTheModelAndRedealsEnchantmentsOnPegs) {
  ASSERT_NE(btn(), nullptr);
  EXPECT_DOUBLE_EQ(btn()->alpha, 1);
  std::vector<double> before = model();
  const double value = CountAllPegs();
  const auto kinds = enchantKinds();
  // Any earlier save is removed first, so one found after the click must come from the jumble.
  rt().storage().remove(kAutoSaveKey);

  pressButton();
  std::vector<double> after = model();
  EXPECT_NE(after, before) << "a 21-cell shuffle that changes nothing is a 1 in millions chance";
  // Sorting drops the positions: equal sorted lists, gaps included, mean that the pegs only moved
  // and none was added, lost or changed.
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  EXPECT_DOUBLE_EQ(CountAllPegs(), value);
  EXPECT_EQ(enchantKinds(), kinds);
  for (int n = 1; n <= 21; ++n)
    if (em->EnchantGrid[n] != -1) {
      EXPECT_GE(lvlm().Grid[n], 1) << "enchantment left on empty cell " << n;
    }

  EXPECT_EQ(lvlm().CounterJumbles, 1);
  EXPECT_EQ(lvlm().JumbleCountRound, 1);
  EXPECT_TRUE(LoadDataFromFile(kAutoSaveKey).has_value()) << "a jumble autosaves the run";

  // The cells rebuild the pegs from the new model.
  h->step(3);
  for (int n = 1; n <= 21; ++n) {
    ParPeg* p = pegOn(n);
    if (lvlm().Grid[n] < 1) {
      EXPECT_EQ(p, nullptr) << n;
    } else {
      ASSERT_NE(p, nullptr) << n;
      EXPECT_EQ(p->MyPegID, lvlm().Grid[n]) << n;
    }
  }
}

TEST_F(Jumble, OneChargeSpendsTheButtonWhichFadesOutPressed) {
  pressButton();
  ASSERT_NE(btn(), nullptr);
  EXPECT_EQ(btn()->JumbleState, 2);
  EXPECT_EQ(btn()->imageIndex, 2) << "the cool-down shows the pressed frame";
  const std::vector<double> once = model();
  int frames = 0;
  while (btn() && frames < 30) {
    h->click();  // pressing a spent button does nothing
    // A click is counted as two frames, so the limit of 12 below allows six clicks before the
    // button is gone.
    frames += 2;
  }
  EXPECT_EQ(btn(), nullptr);
  EXPECT_LE(frames, 12);
  EXPECT_EQ(model(), once);
  EXPECT_EQ(lvlm().CounterJumbles, 1);
}

TEST_F(Jumble, SeveralChargesShowTheCountAndHonourTheCoolDown) {
  // Of three charges the first press leaves two. The second press falls in the cool-down and
  // spends nothing, so JumbleCharge stays 1 until the wait is over. The last remaining charge is
  // drawn without a number.
  lvlm().JumbleCharges = 3;
  h->step();
  EXPECT_TRUE(h->drewText("x3"));
  pressButton();
  EXPECT_TRUE(h->drewText("x2"));
  pressButton();  // within 17 frames of the jumble
  EXPECT_EQ(btn()->JumbleCharge, 1);
  h->step(JumbleBtn::kCoolDown);
  pressButton();
  EXPECT_EQ(btn()->JumbleCharge, 2);
  h->step();
  EXPECT_FALSE(h->drewText("x1"));
  EXPECT_EQ(btn()->JumbleState, 1);
}

TEST_F(Jumble, GodModeSpendsNothingButStillCounts) {
  Debug* dbg = rt().first<Debug>();
  if (!dbg) dbg = rt().create<Debug>(0, 0, "GAME");
  dbg->GodMode = 1;
  pressButton();
  h->step(JumbleBtn::kCoolDown);
  // The wait before this press matters: god mode waives the charge, and without the wait a refusal
  // by the cool-down could not be told from a fault in the counting.
  pressButton();
  EXPECT_EQ(btn()->JumbleCharge, 0);
  EXPECT_EQ(lvlm().CounterJumbles, 2);
  EXPECT_EQ(lvlm().JumbleCountRound, 2);
}

TEST_F(Jumble, RefusedWhileAnyGateIsClosed) {
  struct Gate {
    const char* why;
    std::function<void(Jumble&)> close;
  };
  const Gate gates[] = {
      {"aim held", [](Jumble& t) { t.h->press(kMouseRight); }},
      {"reaction banner", [](Jumble&) { rt().create<ReactTxt>(0, 0, "Prompts"); }},
      {"animation peg", [](Jumble&) { rt().create<FakeSPeg_Restock>(0, -500, "Prompts"); }},
      {"deferred autosave", [](Jumble&) { rt().create<AutoSaver>(0, 0, "GAME")->setTimer(0, 100); }},
      {"shop fading",
       [](Jumble&) {
         ItemMGMT* im = rt().first<ItemMGMT>();
         if (!im) im = rt().create<ItemMGMT>(0, 0, "GAME");
         im->ShopFadeVal = 0.5;
       }},
      {"run lost", [](Jumble& t) { t.lvlm().GameOver = 1; }},
      {"run won", [](Jumble& t) { t.lvlm().GameWin = 1; }},
  };
  for (const Gate& g : gates) {
    // Called again for each gate, so that every case starts from a newly booted board and the gate
    // closed before it has no effect on this one.
    SetUp();
    g.close(*this);
    const std::vector<double> before = model();
    pressButton();
    EXPECT_EQ(model(), before) << g.why;
    EXPECT_EQ(lvlm().CounterJumbles, 0) << g.why;
    // Some gates may take the button away altogether, so its charge is checked only if it still
    // exists.
    if (JumbleBtn* b = btn(); b) {
      EXPECT_EQ(b->JumbleCharge, 0) << g.why;
    }
  }
}

TEST_F(Jumble, FadesInAndDimsWhileAiming) {
  // Runs at most once, because b is set to null after the first pass. The button from SetUp() has
  // already faded in, so a new one is needed to see the fade from its start.
  for (JumbleBtn* b = btn(); b; b = nullptr) b->destroy();
  lvlm().JumbleCharges = 1;
  rt().create<JumbleBtn>(kBtnX, kBtnY, "LevelEnt2");
  h->mouse(960, 700);
  const double expect[] = {0.2, 0.4, 0.6, 0.8, 1.0, 1.0};
  for (double a : expect) {
    h->step();
    EXPECT_NEAR(btn()->alpha, a, 1e-9);
  }
  h->press(kMouseRight);
  // Alpha falls by 0.2 a step while aiming, so three steps take it from 1 to 0.4.
  h->step(3);
  EXPECT_NEAR(btn()->alpha, 0.4, 1e-9);
  EXPECT_EQ(btn()->imageIndex, 0);
}

TEST_F(Jumble, ABallInPlayFadesTheButtonAway) {
  GameMode = 1;
  h->step();
  ASSERT_NE(btn(), nullptr);
  EXPECT_EQ(btn()->JumbleState, 0);
  EXPECT_EQ(btn()->imageIndex, 1);
  // The button outlives the first step in state 0, no longer usable, and is removed once its fade
  // has run out.
  h->step(10);
  EXPECT_EQ(btn(), nullptr);
  GameMode = 0;
}

}  // namespace
}  // namespace glorp::test
