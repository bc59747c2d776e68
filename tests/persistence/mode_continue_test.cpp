// A run under a supervisor or a challenge, left by the pause menu's save and quit and
// continued from the title, keeps what its rules drew or spent for the whole run: the
// dwarf's round types of the rounds still to come, and the one jumble of the challenge that
// allows no more. Each is left a few rounds in, past a shop, where the saved generator is
// no longer the run's first seed.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "board/jumble.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "modes/challenges.h"
#include "modes/dwarf_rounds.h"
#include "platform/world.h"
#include "shop/owned_fixture.h"
#include "support/harness.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

std::unique_ptr<Harness> runAs(int supervisor, int challenge) {
  auto h = std::make_unique<Harness>(HarnessOptions{
      .room = "Roo_Main", .seed = 23, .bootFirst = true, .supervisor = supervisor, .challenge = challenge});
  EXPECT_TRUE(h->stepUntil(readyToShoot, 900)) << "the first board never stood ready";
  return h;
}

void leaveAndContinue(Harness& h) {
  saveAndQuitToTitle(h);
  if (::testing::Test::HasFatalFailure()) return;
  continueFromTitle(h);
  if (::testing::Test::HasFatalFailure()) return;
  ASSERT_TRUE(h.stepUntil(readyToShoot, 900)) << "the continued board never stood ready";
  h.step(30);
}

// The gem mix of every round comes from a table of round types the dwarf draws once for the
// run; a continue that drew it again would hand the rounds still to come other mixes.
TEST(ModeContinue, TheDwarfsRoundTypesStayAsTheRunDrewThem) {
  auto h = runAs(11, -1);
  int shots = 0;
  ASSERT_TRUE(playWinningShotsUntil(*h, [] { return CurrentRnd == 6 && readyToShoot(); }, shots,
                                    {.throughShops = true}));
  h->step(12);
  const std::vector<double> drawn = rt().first<SV11Manager>()->DwarfZaruEvRoundTimeline;
  ASSERT_NO_FATAL_FAILURE(leaveAndContinue(*h));
  ASSERT_EQ(rt().count<SV11Manager>(), 1);
  EXPECT_EQ(rt().first<SV11Manager>()->DwarfZaruEvRoundTimeline, drawn);
}

// Once its charges are spent the jumble never comes back in that challenge, continued or not.
TEST(ModeContinue, ASpentJumbleStaysGoneInTheChallengeWithoutRerolls) {
  auto h = runAs(-1, 1);
  JumbleBtn* b = rt().first<JumbleBtn>();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(h->stepUntil([&] { return b->alpha >= 1; }, 60));
  h->mouseOn(*b);
  h->click();
  h->step(3);
  ASSERT_EQ(rt().first<CH1Manager>()->FreeJumble, 1);
  int shots = 0;
  ASSERT_TRUE(playWinningShotsUntil(*h, [] { return CurrentRnd == 3 && readyToShoot(); }, shots));
  h->step(30);
  ASSERT_TRUE(h->drawsNamed("spr_JumbleBtn").empty());
  ASSERT_NO_FATAL_FAILURE(leaveAndContinue(*h));
  EXPECT_TRUE(h->drawsNamed("spr_JumbleBtn").empty()) << "the continue gave the jumble back";
  ASSERT_TRUE(playWinningShotsUntil(*h, [] { return CurrentRnd == 4 && readyToShoot(); }, shots));
  h->step(30);
  EXPECT_TRUE(h->drawsNamed("spr_JumbleBtn").empty()) << "a round after the continue";
}

}  // namespace
}  // namespace glorp::test
