// The console's commands for venues, events, the board, the ball, rounds and goals. Each
// acts through the routine the game itself uses and adds no rule of its own.
#include <string>
#include <vector>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "console/console_call.h"
#include "console/dev_console.h"
#include "console/event_command.h"
#include "console/round_command.h"
#include "core/event_names.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "modes/trials_run.h"
#include "persistence/autosave.h"
#include "perks/gift_screen.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/claw_machine.h"
#include "shop/venue_open.h"

namespace glorp {

namespace {

// Where console balls appear, how fast they leave and the downward spread of their aim.
constexpr double kBallX = 952, kBallY = 346, kBallSpeed = 20;
constexpr int kBallDirLow = 225, kBallDirHigh = 315;
constexpr double kMostBalls = 16;
constexpr double kGoogol = 1e108;

// The console as the source of its points, while its entity stands.
Id consoleSource() {
  const DevConsole* c = rt().first<DevConsole>();
  return c ? c->id() : kNone;
}

// A ball as the console makes one: the shot's launch event is raised for it; whether a ball
// counts as in play is left alone.
ParGlorp* consoleBall() {
  auto* ball = rt().create<ParGlorp>(kBallX, kBallY, "Ent");
  seams::GameEv(ev::GlorpLaunchPerk);
  const auto dir = rt().rng().irandomRange(kBallDirLow, kBallDirHigh);
  ball->setMotion(static_cast<double>(dir), kBallSpeed);
  return ball;
}

// A shot that meets the goal at once: no life is spent and the shot counters stay.
void passGoal(bool removeBall) {
  TakeLaunchSnapshot();
  ParGlorp* ball = consoleBall();
  // The removal of the last ball settles the shot, as it always does.
  if (removeBall) ball->destroy();
  GameMode = 1;
  seams::AddNumber(Goal, consoleSource(), "-1");
}

// A peg of value 1 that was popped waits out the shot hidden; it is no longer on the board.
std::vector<ParPeg*> standingPegs() {
  std::vector<ParPeg*> out;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (e->alive() && !static_cast<ParPeg*>(e)->PegDead) out.push_back(static_cast<ParPeg*>(e));
  return out;
}

ParPeg* pegNearestCursor() {
  const double cx = rt().input().mouseX(), cy = rt().input().mouseY();
  ParPeg* best = nullptr;
  double bestD = 0;
  for (ParPeg* p : standingPegs()) {
    const double d = pointDistance(cx, cy, p->x, p->y);
    if (!best || d < bestD) {
      best = p;
      bestD = d;
    }
  }
  return best;
}

// ---- venues and events ----

template <void (*Open)()>
void venue(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  Open();
}

void openShop() { GiveItem(-1); }
void openBlackMarket() { GiveItemBM(-1); }
void openLoot() { GivePerk(-1, -1); }

template <EventTable Table>
void triggerEvent(ConsoleCall& c) {
  // Checked for the argument as well: the console stays open when the room changes.
  if (!c.inMainRoomOrRefuse()) return;
  if (c.step() == 0) {
    return c.ask(Table == EventTable::Boss
                     ? "Type in the boss-event id of the event you wish to trigger.\nType -1 for a random event."
                     : "Type in the special-event id of the event you wish to trigger.\nType -1 for a random event.");
  }
  double id = 0;
  if (!c.number(id)) return;
  c.replyWithTail(TriggerEventCommand(Table, id));
}

// ---- board and ball ----

void popAll(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  const std::vector<ParPeg*> pegs = standingPegs();
  if (pegs.empty()) return c.replyWithTail("Error: There are no pegs.");
  // By id: a pop can make way for a lower peg or end the board.
  std::vector<Id> ids;
  for (const ParPeg* p : pegs) ids.push_back(p->id());
  for (Id id : ids) PopPeg(id, HitSource(), 0);
  c.replyWithTail("Success: Popped all pegs.");
}

template <bool Up>
void changeNearestPeg(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  ParPeg* p = pegNearestCursor();
  if (!p) return c.replyWithTail("Error: No pegs exist.");
  if constexpr (Up) {
    DoublePeg(p);
    c.replyWithTail("Success!\nDoubled the peg nearest to the cursor!");
  } else {
    HalvePeg(p);
    c.replyWithTail("Success!\nHalved the peg nearest to the cursor!");
  }
}

void refreshGrid(ConsoleCall& c) {
  // Any room with a board; elsewhere there is nothing to rebuild.
  if (!rt().exists<GridCell>()) return c.refuseInGame();
  SafetyPegRefresh();
}

void glorp(ConsoleCall& c) {
  if (!consoleInMainRoom()) return c.replyWithTail("Error: You must be in game for this command to work.");
  if (c.step() == 0) {
    return c.ask("Type in how many glorps you want to spawn. (between 1 and 16).");
  }
  double typed = 0;
  if (!c.number(typed)) return;
  const double n = roundHalfEven(typed);
  if (!(n >= 1 && n <= kMostBalls)) return c.replyWithTail("Error: Must be within range.");
  for (int i = 0; i < static_cast<int>(n); ++i) consoleBall();
  c.replyWithTail("Success!\nSpawned" + consoleNumberText(n) + (n == 1 ? " Glorp!" : " Glorps!"));
}

void glorpSize(ConsoleCall& c) {
  if (!consoleInMainRoom() || !lvl()) return c.refuseInGame();
  if (c.step() == 0) {
    return c.ask("Type in the size you want to set for glorp (between 0.1 and 10) (1 is default).");
  }
  double v = 0;
  if (!c.number(v)) return;
  if (!(v >= 0.1 && v <= 10)) return c.replyWithTail("Error: Must be between 0.1 and 10.");
  lvl()->GlorpScale = v;
  c.reply("Success!\nGlorp's size was set!");
}

void gravity(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  if (c.step() == 0) {
    return c.ask("Type in the value you wish to set gravity as (0.1 - 20) (1.75 is default).");
  }
  double v = 0;
  if (!c.number(v)) return;
  if (!(v >= 0.1 && v <= 20)) return c.replyWithTail("Error: Must be within range.");
  Gravity = v;
  c.replyWithTail("Success!\nSet gravity to " + consoleNumberText(v));
}

template <bool Insta>
void passGoalCommand(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  passGoal(Insta);
  c.replyWithTail("Success!\nPassed level goal.");
}

void googolScore(ConsoleCall& c) {
  if (!consoleInMainRoom()) return c.replyWithTail("Error: Must be in-game for this command to work.");
  if (!rt().exists<ParGlorp>()) return c.replyWithTail("Error: Round must be active.");
  seams::AddNumber(kGoogol, consoleSource(), "-1");
  c.reply("Success! Gave yourself googol points. \nPress TAB to disable console.");
}

// ---- rounds and goals ----

void setRound(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  if (c.step() == 0) {
    return c.ask("Type in the round number you wish to go to (between 0 and 80).");
  }
  double r = 0;
  if (!c.number(r)) return;
  switch (MoveToRound(r)) {
    case RoundMove::Endless:
      return;
    case RoundMove::OutOfRange:
      return c.replyWithTail("Error: Round not within range.");
    case RoundMove::Moved:
      return c.replyWithTail("Success!\nYou moved to round " + consoleNumberText(r) + ".");
  }
}

void setRoundGoal(ConsoleCall& c) {
  if (!c.inMainRoomOrRefuse()) return;
  if (c.step() == 0) {
    return c.ask("Type in value you wish to set as the current round goal.");
  }
  double v = 0;
  if (!c.number(v)) return;
  // A goal of 0 or less is met by no shot, or by every one.
  if (v <= 0) return c.replyWithTail("Error: Round goal must be above 0.");
  LvlMGMT* l = lvl();
  if (!l) return c.refuseInGame();
  // The round indexes the goal list only as a whole number a run can reach.
  if (consoleWholeIn(CurrentRnd, 0, kMaxRestoredRounds)) {
    const auto r = static_cast<std::size_t>(CurrentRnd);
    if (l->RoundGoal.size() <= r) l->RoundGoal.resize(r + 1, -1);
    l->RoundGoal[r] = v;
  }
  Goal = v;
  c.replyWithTail("Success!\nYou set the current round goal to" + consoleNumberText(v) + ".");
}

void passTrialTier(ConsoleCall& c) {
  const GlorpTrialsMGMT* m = trialsMgmt();
  if (!m) return c.replyWithTail("Error: There is no trial running.");
  if (!(m->GX_CurrentTier >= 1 && m->GX_CurrentTier <= kTrialTiers))
    return c.replyWithTail("Error: Every trial tier has been passed.");
  PassGlorpTrialTier(m->GX_CurrentTier);
}

constexpr ConsoleCommand kCommands[] = {
    {"!giveshop", "!s", venue<openShop>},
    {"!giveblackmarket", "!bm", venue<openBlackMarket>},
    {"!giveclawmachine", "!claw", venue<GiveClawMachine>},
    {"!giveloot", "!l", venue<openLoot>},
    {"!triggerbossevent", "!tb", triggerEvent<EventTable::Boss>},
    {"!triggerspecialevent", "!ts", triggerEvent<EventTable::Special>},
    {"!popall", "", popAll},
    {"!doublepeg", "!dub", changeNearestPeg<true>},
    {"!halvepeg", "!halve", changeNearestPeg<false>},
    {"!refreshgrid", "", refreshGrid},
    {"!glorp", "!g", glorp},
    {"!glorpsize", "", glorpSize},
    {"!gravity", "", gravity},
    {"!passgoal", "!pg", passGoalCommand<false>},
    {"!passgoalinsta", "!pgi", passGoalCommand<true>},
    {"!givegoogolscore", "!ggs", googolScore},
    {"!setround", "", setRound},
    {"!setroundgoal", "", setRoundGoal},
    {"!passglorptrialtier", "!pgtt", passTrialTier},
};

}  // namespace

std::span<const ConsoleCommand> consoleBoardCommands() { return kCommands; }

}  // namespace glorp
