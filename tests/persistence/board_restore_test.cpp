// A continued run's board stands as it was saved: every cell holds the same rung, the same
// kind of peg stands on it at the same place, no number shows before its peg has fallen in,
// and nothing merges it further. A run continued into its shop, the market's door or the
// market shows that venue over a board at rest, as any visit does: no peg or peg number is
// drawn over it. The run is left by the pause menu's save and quit and picked up by the
// title's continue, both pressed where they are drawn.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>

#include "board/board_art.h"
#include "board/ladder.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/bm_art.h"
#include "shop/bm_door.h"
#include "shop/offer_cells.h"
#include "shop/owned_fixture.h"
#include "shop/shop_screen.h"
#include "shop/unique_items.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/shop_player.h"
#include "support/shots.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

// Every cell: its rung in the model, then the pegs standing on its point (kind, rung,
// place). A venue's frozen board counts too.
std::string board() {
  std::ostringstream s;
  const LvlMGMT& l = *lvl();
  const std::vector<Entity*> pegs = rt().allIncludingInactive(ParPeg::classInfo());
  for (int n = 1; n <= kGridCells; ++n) {
    const auto i = static_cast<std::size_t>(n);
    s << n << ':' << l.Grid[i];
    for (const Entity* e : pegs) {
      const auto* p = static_cast<const ParPeg*>(e);
      if (p->alive() && p->x == l.GridX[i] && p->y == l.GridY[i])
        s << ' ' << p->cls().name << '/' << p->MyPegID << (p->active() ? "" : " frozen");
    }
    s << '\n';
  }
  return s.str();
}

// Peg numbers drawn in the last frame on a cell whose peg has not landed yet.
int labelsOnPegsStillFalling(const Harness& h) {
  int early = 0;
  for (const DrawRecord& d : h.draws()) {
    if (d.kind != DrawRecord::Kind::Sprite || d.gui || d.name.rfind("spr_PegNumber", 0) != 0) continue;
    for (const Entity* e : rt().all(ParPeg::classInfo()))
      if (e->alive() && !e->visible && e->x == d.x && e->y == d.y) ++early;
  }
  return early;
}

bool boardAtRest() { return !lvl()->SettlingSavedBoard && !rt().exists<FakePegPar>(); }

// With this set to a folder the continued venues are drawn for real and saved there.
constexpr const char* kShots = "GLORP_RESTORE_SHOTS";

struct LeftRun {
  Harness h{HarnessOptions{.room = {}, .seed = 52, .draw = true, .offscreen = shotsWanted(kShots)}};

  void start() {
    jumpToRoomAfterBoot("Roo_Main");
    ASSERT_TRUE(h.stepUntil([&] { return h.room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
    ASSERT_TRUE(h.stepUntil(readyToShoot, 300));
  }

  // One shot that cannot win the round; the record is written as the round goes on.
  void shotThatStaysInRound() {
    const double round = CurrentRnd;
    lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 1e9);
    Goal = 1e9;
    h.aimAndLaunch(900, 800);
    ASSERT_TRUE(h.stepUntil([] { return GameMode != 0; }, 60)) << "no ball in play";
    ASSERT_TRUE(h.stepUntil([] { return GameMode == 0 && readyToShoot(); }, 1500));
    ASSERT_EQ(CurrentRnd, round);
    h.step(10);
  }

  // Winning shots through every venue on the way until round `round` waits for a shot.
  bool playToRound(double round) {
    int shots = 0;
    return playWinningShotsUntil(
        h, [&] { return CurrentRnd >= round && readyToShoot(); }, shots, {.throughShops = true});
  }

  // Winning shots until the round's venue is `ready`.
  bool playToShop(bool (*ready)(Harness&)) {
    int shots = 0;
    return playWinningShotsUntil(h, [&] { return ready(h); }, shots);
  }
};

TEST(BoardRestore, AContinuedBoardStandsAsSavedAndIsNotMergedAgain) {
  struct Case {
    const char* moment;
    double round;  // played up to, winning every shot
    bool afterAShot;
  };
  for (const Case& c : {Case{"on the first board", 1, false},
                        Case{"a later round, after a shot that stayed in it", 5, true}}) {
    SCOPED_TRACE(c.moment);
    LeftRun run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    ASSERT_TRUE(run.playToRound(c.round));
    if (c.afterAShot) {
      ASSERT_NO_FATAL_FAILURE(run.shotThatStaysInRound());
    }
    const std::string saved = board();
    ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(run.h));
    ASSERT_NO_FATAL_FAILURE(continueFromTitle(run.h));
    int framesWithEarlyLabels = 0;
    ASSERT_TRUE(run.h.stepUntil(
        [&] {
          if (labelsOnPegsStillFalling(run.h) > 0) ++framesWithEarlyLabels;
          return boardAtRest();
        },
        600));
    EXPECT_EQ(framesWithEarlyLabels, 0) << "numbers stood in the cells before their pegs fell in";
    ASSERT_TRUE(run.h.stepUntil(readyToShoot, 300)) << "the continued round does not take a shot";
    EXPECT_EQ(board(), saved);
    run.h.step(60);
    EXPECT_EQ(board(), saved) << "the board moved on by itself";
  }
}

// In the last frame's draw list, the pegs and peg numbers drawn after the venue's backdrop
// (over it); -1 when the backdrop was not drawn.
int pegDrawsOver(const Harness& h, SpriteId backdrop) {
  bool drawn = false;
  int over = 0;
  for (const DrawRecord& d : h.draws()) {
    if (d.kind != DrawRecord::Kind::Sprite || d.gui) continue;
    if (d.sprite == backdrop) drawn = true;
    if (drawn && (d.name.rfind("spr_PegNumber", 0) == 0 || d.sprite == board_spr::peg())) ++over;
  }
  return drawn ? over : -1;
}

bool doorReady() {
  const auto* b = rt().first<UseBMKeyBtn>();
  return b && b->alpha >= 1;
}

// Left in the shop, at the market's door before a choice, and inside the market: each
// venue comes back once the board has landed, with no peg drawn over it.
TEST(BoardRestore, AContinuedVenueOpensOverABoardAtRest) {
  enum class Venue { Shop, Door, Market };
  struct Case {
    const char* name;
    Venue venue;
  };
  for (const Case& c : {Case{"shop", Venue::Shop}, Case{"door", Venue::Door}, Case{"market", Venue::Market}}) {
    SCOPED_TRACE(c.name);
    LeftRun run;
    ASSERT_NO_FATAL_FAILURE(run.start());
    if (c.venue != Venue::Shop) RestoreUniqueItem(kUniqueSuspiciousKey);
    const auto ready = [&] {
      return c.venue == Venue::Shop ? shopReady(run.h) : c.venue == Venue::Door ? doorReady() : marketTakesChoices(run.h);
    };
    const auto backdrop = [&] {
      return c.venue == Venue::Shop ? rt().first<ShopSeqBG>()->sprite
             : c.venue == Venue::Door ? bm_art::doorBackdrop()
                                      : bm_art::backdrop();
    };
    ASSERT_TRUE(run.playToShop(c.venue == Venue::Shop ? shopReady : +[](Harness&) { return doorReady(); }));
    if (c.venue == Venue::Market) {
      releaseOn(run.h, *rt().first<UseBMKeyBtn>());
      ASSERT_TRUE(run.h.stepUntil([&] { return marketTakesChoices(run.h); }, 200));
    }
    run.h.step(10);
    const std::string saved = board();
    ASSERT_NO_FATAL_FAILURE(saveAndQuitToTitle(run.h));
    ASSERT_NO_FATAL_FAILURE(continueFromTitle(run.h));
    int framesWithPegsOver = 0, framesWithVenue = 0;
    for (int f = 0; f < 400 && !ready(); ++f) {
      run.h.step();
      if (f == 12) shootIfWanted(run.h, kShots, std::string("continued_") + c.name + "_falling_in");
      const bool open = c.venue == Venue::Shop ? rt().exists<ShopSeqBG>()
                        : c.venue == Venue::Door ? rt().exists<BMLock>()
                                                 : rt().exists<BMBG>();
      if (!open) continue;
      const int over = pegDrawsOver(run.h, backdrop());
      if (over >= 0) ++framesWithVenue;
      if (over > 0) ++framesWithPegsOver;
    }
    ASSERT_TRUE(ready()) << "the venue did not open again";
    run.h.step(30);
    shootIfWanted(run.h, kShots, std::string("continued_") + c.name);
    // Drawn for real, the frames keep no record to look through.
    if (!shotsWanted(kShots)) {
      ASSERT_GT(framesWithVenue, 0);
      EXPECT_EQ(framesWithPegsOver, 0);
      EXPECT_EQ(pegDrawsOver(run.h, backdrop()), 0);
    }
    EXPECT_TRUE(boardAtRest());
    EXPECT_EQ(board(), saved);
  }
}

}  // namespace
}  // namespace glorp::test
