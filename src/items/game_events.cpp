#include "items/game_events.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <unordered_set>

#include "board/launcher.h"
#include "board/peg.h"
#include "core/lvl_mgmt.h"
#include "core/game_modes.h"
#include "core/seams.h"
#include "items/event_log.h"
#include "items/item_engine.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr std::array kTimerEvents = {ev::HalfSecond,     ev::Second1,        ev::Second1andHalf,
                                     ev::Second2,        ev::Second2andHalf, ev::Second3,
                                     ev::Second3andHalf, ev::Second4,        ev::Second5};

std::array<GameEvOffer, 3>& families() {
  static std::array<GameEvOffer, 3> f;
  return f;
}

bool isTimerEvent(GameEvent e) {
  return std::find(kTimerEvents.begin(), kTimerEvents.end(), e) != kTimerEvents.end();
}

// The launch prepares the shot: every timer listener's bar, the highest live peg, the
// explosive challenge's fuse, and the item launch event two frames on.
void launchDuty() {
  for (GameEvent e : kTimerEvents) MakeChargeBar(gameEventName(e));
  if (LvlMGMT* l = lvl(); l && rt().exists<ParPeg>()) {
    double best = 0;
    rt().forEach<ParPeg>([&best](ParPeg& p) {
      if (!p.PegDead) best = std::max(best, p.PegNum);
    });
    l->Initial_HighPegNum = best;
  }
  if (modifierInForce(RunModifier::CH7)) seams::LightExplosiveFuse();
  rt().createAtDepth<GlorpLaunchHelper>(0, 0, 100)->setTimer(GlorpLaunchHelper::kFire, 2);
}

}  // namespace

const std::vector<std::string>& GameEvNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int i = 0; i < kGameEvents; ++i) n.emplace_back(gameEventName(static_cast<GameEvent>(i)));
    return n;
  }();
  return names;
}

bool IsGameEvName(std::string_view name) { return gameEventNamed(name).has_value(); }

void setGameEvFamily(GameEvFamily family, GameEvOffer offer) {
  families()[static_cast<int>(family)] = std::move(offer);
}

void OfferToPerks(std::string_view name) {
  if (auto& f = families()[static_cast<int>(GameEvFamily::Perks)]) f(name);
}

void GameEv(GameEvent event) {
  // A forced end lets nothing through, and draws nothing from the generator either.
  if (LvlMGMT* l = lvl(); l && l->ForceEndRound != 0) return;
  if (event == ev::SellMe) return;

  const std::string_view name = gameEventName(event);
  EventLog& log = EventLog::get();
  const std::size_t entry = log.entries().size();
  if (log.on()) log.add({EventLog::frameNow(), EventLogEntry::Kind::Event, std::string(name)});
  auto& f = families();
  int reached = -1;  // unknown when a test's routine stands in for the items
  if (f[0])
    f[0](name);
  else
    reached = ItemMetaOrder(name);
  if (log.on() && reached == 0) log.markUnheard(entry);
  if (f[1]) f[1](name);
  if (f[2] && event != ev::FirstPopPerk) f[2](name);

  if (isTimerEvent(event))
    MakeChargeBar(name);
  else if (event == ev::GlorpLaunchPerk)
    launchDuty();

  // The companion draws are made whether or not anything listens, so a seed replays.
  if (event == ev::GlorpBounce) {
    if (rt().rng().irandomRange(1, 20) == 2) GameEv(ev::GlorpBounceOdds5);
  } else if (event == ev::PassGoal) {
    if (rt().rng().irandomRange(0, 1) == 1) GameEv(ev::PassGoalOdds50);
  }
}

void GameEv(std::string_view name) {
  if (std::optional<GameEvent> e = gameEventNamed(name)) {
    GameEv(*e);
    return;
  }
#ifndef NDEBUG
  // Usually a misspelling; the vocabulary is in core/event_names.h.
  static std::unordered_set<std::string> told;
  if (told.emplace(name).second) logLine("game event with no such name: \"" + std::string(name) + "\"");
#endif
}

}  // namespace glorp
