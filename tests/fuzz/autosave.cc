// The autosave record, continued as the title's continue button does it: both passes of
// the restore, then the board room plays on for a while.
#include <string>

#include "fuzz_game.h"
#include "fuzz_target.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "core/lvl_mgmt.h"
#include "core/game.h"
#include "persistence/records.h"

using namespace glorp;
using namespace glorp::fuzz;

namespace {

// A record of a real run: the board room after its first board has fallen in.
const Json& goodRecord(FuzzGame& g) {
  static const Json rec = [&] {
    TutSeq = -1;
    if (!g.goTo("Roo_Main")) std::abort();
    g.step(150);
    return buildAutoSave(true);
  }();
  return rec;
}

}  // namespace

GLORP_FUZZ_TARGET(autosave) {
  FuzzGame& g = fuzzGame();
  const Json& good = goodRecord(g);
  const std::string text = storedText(good, data, size);

  // A fresh run controller, as leaving a run leaves one for the title.
  for (Entity* e : rt().all(LvlMGMT::classInfo())) e->destroy();
  LvlMGMT* l = rt().create<LvlMGMT>(96, 96, "GAME");
  l->GameFader = 0;
  TutSeq = -1;
  PauseGame = 0;
  playerprefs_set(kAutoSaveKey, text);

  const std::optional<Json> stored = LoadDataFromFile(kAutoSaveKey);
  const bool usable = stored && autosaveUsable(*stored);
  const double money = Money, round = CurrentRnd, lives = Lives;
  const std::int64_t seed = GameSeed;
  Load_AutoSave();
  if (usable) {
    GLORP_FUZZ_CHECK(CurrentRnd == (*stored)[0].at("A_CurrentRound").get<double>());
  } else {
    // Refused whole: not one value reached the run.
    GLORP_FUZZ_CHECK(Money == money && CurrentRnd == round && Lives == lives && GameSeed == seed);
  }

  // The continue itself: the board room with the restore armed.
  rt().gotoRoom("Roo_Main");
  l->GameStarted = true;
  l->setTimer(11, 1);
  g.step(40);
  // Whatever the run became, what the game writes it can read back.
  GLORP_FUZZ_CHECK(autosaveUsable(buildAutoSave(true)));
}
