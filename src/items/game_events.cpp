#include "items/game_events.h"

#include <algorithm>
#include <array>
#include <unordered_set>

#include "board/launcher.h"
#include "board/peg.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "items/event_log.h"
#include "items/item_engine.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr std::array<const char*, 9> kTimerEvents = {"HalfSecond",     "1Second",        "1andHalfSecond",
                                                     "2Second",        "2andHalfSecond", "3Second",
                                                     "3andHalfSecond", "4Second",        "5Second"};

std::vector<std::string> buildNames() {
  std::vector<std::string> n = {
      // pops
      "PegPop", "FirstPop", "FirstPopPerk", "PegFullPop", "HighestPop", "8+Pop", "256+Pop",
      // pop counts
      "2Popped", "3Popped", "5Popped", "8Popped", "10Popped", "12Popped", "15Popped", "20Popped", "30Popped",
      // points
      "GainPoints", "LosePoints", "PassGoal", "PassGoalOnce", "PassGoalOdds50"};
  // timer
  n.insert(n.end(), kTimerEvents.begin(), kTimerEvents.end());
  n.insert(n.end(), {// ball
                     "GlorpLaunchPerk", "GlorpLaunchItem", "GlorpDies", "GlorpBounce", "GlorpBounce5",
                     "GlorpBounce10", "GlorpBounceOdds5",
                     // walls
                     "HitWall1", "HitWall2", "HitWall3", "HitWall5",
                     // summons
                     "AnySummoned", "5Summoned", "12Summoned", "20Summoned",
                     // peg changes
                     "PegHalved", "PegHalve2", "PegHalve3", "PegHalve4", "PegHalve5", "PegHalve10",
                     "PegDoubled", "PegDouble2", "PegDouble3", "PegDouble4", "PegDouble5",
                     // run and shop
                     "LevelUp", "GainLife", "RankUp", "PurchaseItem", "UpgradeItem", "SellItem", "SellMe"});
  // item firings: S<slot>Trigger<divisor>
  for (int slot = 1; slot <= 7; ++slot)
    for (int d : {1, 2, 3, 4, 5, 10}) n.push_back(std::string("S") + std::to_string(slot) + "Trigger" + std::to_string(d));
  n.push_back("ItemTrigger");
  n.push_back("EnableItem");
  // reserved
  n.push_back("Activate");
  n.push_back("Debug");
  return n;
}

std::array<GameEvOffer, 3>& families() {
  static std::array<GameEvOffer, 3> f;
  return f;
}

bool isTimerEvent(std::string_view name) {
  return std::find(kTimerEvents.begin(), kTimerEvents.end(), name) != kTimerEvents.end();
}

// The launch prepares the shot: every timer listener's bar, the highest live peg, the
// explosive challenge's fuse, and the item launch event two frames on.
void launchDuty() {
  for (const char* e : kTimerEvents) MakeChargeBar(e);
  if (LvlMGMT* l = lvl(); l && rt().exists<ParPeg>()) {
    double best = 0;
    rt().forEach<ParPeg>([&best](ParPeg& p) {
      if (!p.PegDead) best = std::max(best, p.PegNum);
    });
    l->Initial_HighPegNum = best;
  }
  if (Entity* ch7 = firstNamed(named::CH7Manager)) {
    ch7->setTimer(0, 90);
    ch7->setTimer(1, 60);
  }
  rt().createAtDepth<GlorpLaunchHelper>(0, 0, 100)->setTimer(0, 2);
}

}  // namespace

const std::vector<std::string>& GameEvNames() {
  static const std::vector<std::string> names = buildNames();
  return names;
}

bool IsGameEvName(std::string_view name) {
  static const std::unordered_set<std::string_view> set(GameEvNames().begin(), GameEvNames().end());
  return set.count(name) > 0;
}

void setGameEvFamily(GameEvFamily family, GameEvOffer offer) {
  families()[static_cast<int>(family)] = std::move(offer);
}

void OfferToPerks(std::string_view name) {
  if (auto& f = families()[static_cast<int>(GameEvFamily::Perks)]) f(name);
}

void GameEv(std::string_view name) {
  // A forced end lets nothing through, and draws nothing from the generator either.
  if (LvlMGMT* l = lvl(); l && l->ForceEndRound != 0) return;
  if (!IsGameEvName(name) || name == "SellMe") return;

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
  if (f[2] && name != "FirstPopPerk") f[2](name);

  if (isTimerEvent(name))
    MakeChargeBar(name);
  else if (name == "GlorpLaunchPerk")
    launchDuty();

  // The companion draws are made whether or not anything listens, so a seed replays.
  if (name == "GlorpBounce") {
    if (rt().rng().irandomRange(1, 20) == 2) GameEv("GlorpBounceOdds5");
  } else if (name == "PassGoal") {
    if (rt().rng().irandomRange(0, 1) == 1) GameEv("PassGoalOdds50");
  }
}

}  // namespace glorp
