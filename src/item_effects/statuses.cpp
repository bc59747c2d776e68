/*
 * Holds the run's status values as indicator entities and turns game events into their effects.
 * Status makes or changes a kind's entity and enters it in two parallel lists on LvlMGMT, ids and
 * names; the other routines reach the entities through the id list. An event passes from
 * StatusMetaOrder to giveToken, which queues a token and starts kFire if the queue was empty;
 * onTimer then fires, and StepStatusQueue drops the token and sets the timer again while others
 * wait. Hazard and the two acids act through projectiles: a bolt that adds score on arrival, and a
 * spawner whose shots pop pegs.
 */
#include "item_effects/statuses.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cctype>
#include <memory>
#include <string>
#include <string_view>

#include "board/ball.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/particles_fx.h"
#include "item_effects/effect_steps.h"
#include "item_effects/status_art.h"
#include "item_effects/summon_art.h"
#include "items/event_log.h"
#include "items/game_events.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr std::size_t kFullColumn = 4;  // more than this and the indicators go to half size

// Both Status and IsStatusName go by this match, which is exact and case-sensitive, so a new kind
// needs a line here before either accepts it.
const ClassInfo* classOfName(std::string_view name) {
  if (name == "Hazard") return &Status_Hazard::classInfo();
  if (name == "Acid") return &Status_Acid::classInfo();
  if (name == "SuperAcid") return &Status_SuperAcid::classInfo();
  if (name == "Dynamite") return &Status_Dynamite::classInfo();
  if (name == "Blank3") return &Status_Blank3::classInfo();
  if (name == "Blank4") return &Status_Blank4::classInfo();
  if (name == "Blank5") return &Status_Blank5::classInfo();
  return nullptr;
}

// The run's lists keep ids; a status gone with its room (a restart) leaves both lists.
void pruneGone(LvlMGMT& l) {
  // Both lists are rebuilt in one pass so that an index still means the same status in each: with
  // the middle one of three gone, the third id and the third name both move to index 1.
  std::vector<Id> ids;
  std::vector<std::string> names;
  for (std::size_t i = 0; i < l.StatusIndicInstList.size(); ++i) {
    Entity* e = rt().findAny(l.StatusIndicInstList[i]);
    if (!e || !e->alive()) continue;
    ids.push_back(l.StatusIndicInstList[i]);
    // If the name list is the shorter one, the entity supplies its own name. The cast relies on
    // the id list holding nothing but statuses.
    names.push_back(i < l.Status.size() ? l.Status[i] : std::string(static_cast<ParStatus*>(e)->statusName()));
  }
  l.StatusIndicInstList = std::move(ids);
  l.Status = std::move(names);
}

ParStatus* statusOf(const ClassInfo& c) {
  LvlMGMT* l = lvl();
  if (!l) return nullptr;
  for (Id id : l->StatusIndicInstList)
    if (Entity* e = rt().findAny(id); e && e->alive() && e->cls().is(c)) return static_cast<ParStatus*>(e);
  return nullptr;
}

// A slot list that is too short gives -1 as the coordinate instead of a read past its end.
double slotOf(const std::vector<double>& v, std::size_t i) { return i < v.size() ? v[i] : -1; }

// Logged as the item and perk tokens are, with the status's place in the column.
void logStatus(EventLogEntry::Kind kind, std::string name, const ParStatus& s, int delay = -1) {
  EventLog& log = EventLog::get();
  if (!log.on()) return;
  // Places count from 1; 0 is logged for a status that is not in the list.
  int place = 0;
  if (const LvlMGMT* l = lvl()) {
    const auto it = std::find(l->StatusIndicInstList.begin(), l->StatusIndicInstList.end(), s.id());
    if (it != l->StatusIndicInstList.end()) place = static_cast<int>(it - l->StatusIndicInstList.begin()) + 1;
  }
  log.add(EventLogEntry{EventLog::frameNow(), kind, std::move(name), place, 1, delay});
}

// Only a token that finds the queue empty uses `delay` and starts the timer. Later ones wait for
// StepStatusQueue, so they cannot shift a firing that is already due. A full queue drops the token
// and logs the drop.
void giveToken(ParStatus& s, int delay, std::string_view event) {
  if (s.StatusQueue.size() >= kStatusQueueCap) {
    logStatus(EventLogEntry::Kind::StatusDropped, s.cls().name, s);
    return;
  }
  const bool wasEmpty = s.StatusQueue.empty();
  s.StatusQueue.push_back(1);
  if (wasEmpty) s.setTimer(ParStatus::kFire, delay);
  logStatus(EventLogEntry::Kind::StatusToken, std::string(event) + " " + s.cls().name, s, wasEmpty ? delay : -1);
}

// The bolt's colour for a hazard value, and its sprite frame.
struct BoltColour {
  int colour;
  int frame;
};
BoltColour boltColour(double value) {
  // Halves round to the even number: 2.5 counts as 2 and takes frame 1, while 3.5 counts as 4 and
  // takes frame 3.
  const double v = roundHalfEven(value);
  if (v <= 1) return {65280, 0};
  if (v == 2) return {65535, 1};
  if (v == 3) return {4235519, 2};
  if (v == 4) return {255, 3};
  return {16711935, 4};
}

}  // namespace

// ---- the status entities ----

void ParStatus::onCreate() {
  StatusQueue.clear();
  // A kind must set Status_BASE before it calls this, or its value starts from the default 0, as
  // the Blank kinds do.
  StatusVal = Status_BASE;
  std::string key = "statabbreviate_";
  // "SuperAcid" looks up "statabbreviate_superacid". The cast to unsigned char is needed because
  // tolower is undefined for negative values.
  for (char ch : statusName()) key += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
  StatAbbrev = Text(key);
  sprite = status_spr::indicator(statusName());
  imageSpeed = 0;
}

void ParStatus::onTimer(int n) {
  if (n != kFire) return;
  logStatus(EventLogEntry::Kind::StatusFire, cls().name, *this);
  // The token being fired stays in the queue until fire() returns. An event raised meanwhile finds
  // the queue non-empty and just adds its token, leaving the timer to StepStatusQueue.
  fire();
  // A firing may have ended the run's board; the entity stays while it is alive.
  if (alive()) StepStatusQueue(*this);
}

void ParStatus::reflect(FieldVisitor& v) {
  v.field("EvType", EvType);
  v.field("StatusQueue", StatusQueue);
  v.field("StatusVal", StatusVal);
  v.field("Status_BASE", Status_BASE);
  v.field("StatAbbrev", StatAbbrev);
}

void Status_Hazard::onCreate() {
  EvType = gameEventName(ev::GlorpDies);
  Status_BASE = 1;
  Super::onCreate();
}

void Status_Hazard::fire() {
  LvlMGMT* l = lvl();
  // A multiplier of 1, or a score of 0, would add nothing, so no bolt is sent.
  if (!l || StatusVal <= 1 || l->PotentialNum <= 0) return;
  const BoltColour c = boltColour(StatusVal);
  auto* bolt = rt().createAtDepth<HazardMultBolt>(x, y, depth() - 1);
  // The colour is fixed at launch, but the amount is worked out on arrival from the value and
  // score of that moment.
  bolt->HazBoltCol = c.colour;
  bolt->imageIndex = c.frame;
}

void Status_Acid::onCreate() {
  EvType = gameEventName(ev::PassGoal);
  Status_BASE = 0;
  Super::onCreate();
}

void Status_Acid::fire() {
  LvlMGMT* l = lvl();
  if (!l || l->BoardClearUncon != 0) return;  // a cleared board keeps the value for later
  if (ParPeg* peg = RandomLivePegByShuffle(false); peg && StatusVal > 0) {
    AcidSpawner* sp = super() ? rt().createAtDepth<SuperAcidSpawner>(peg->x, peg->y, peg->depth() - 1)
                              : rt().createAtDepth<AcidSpawner>(peg->x, peg->y, peg->depth() - 1);
    // These fields are set after creation because the spawner's onCreate zeroes them. It takes
    // over the whole value, which is why the status can be emptied below while shots are still to
    // come.
    sp->AcidToSpawn = StatusVal;
    sp->AcidDir = static_cast<double>(rt().rng().irandomRange(0, 360));
    sp->setTimer(AcidSpawner::kThrow, 1);
  }
  Status(statusName(), 2, 0);
}

void Status_Dynamite::onCreate() {
  EvType = "Empty";
  // The base is 1 but lowest() remains 0, so a subtraction can take this value below its base.
  Status_BASE = 1;
  Super::onCreate();
}

// ---- the hazard bolt ----

void HazardMultBolt::onCreate() {
  sprite = status_spr::hazardBolt();
  imageSpeed = 0;
}

void HazardMultBolt::onStep() {
  const double dx = kTargetX - x, dy = kTargetY - y;
  const double d = std::hypot(dx, dy);
  // The bolt stops within one step of the target without landing on it: from 100 pixels away it
  // moves to 60, then 20, and hides there.
  if (d > kSpeed) {
    x += dx / d * kSpeed;
    y += dy / d * kSpeed;
    // Screen y grows downward, hence -dy. A bolt heading straight up has direction 90 and so an
    // angle of 0.
    angle = std::atan2(-dy, dx) * 180 / 3.14159265358979323846 - 90;
  } else {
    visible = false;
    // A running kGone marks that the arrival has begun. Without this test each further step would
    // set both timers again and the payout would keep being put off.
    if (!timerRunning(kGone)) {
      setTimer(kArrive, 1);
      setTimer(kGone, 13);
    }
  }
  // A fixed trail, whatever the particle level: the bolt has to be seen to arrive.
  const int col = static_cast<int>(HazBoltCol);
  const int frame = static_cast<int>(imageIndex);
  Part_SBallCol(x, y, frame <= 1 ? 2 : frame <= 3 ? 3 : 4, col);
  if (frame == 4) {
    Part_ColFireworks(*this, 2, 65280);
    Part_ColFireworks(*this, 2, 8388736);
  }
}

void HazardMultBolt::onTimer(int n) {
  if (n == kGone) {
    destroy();
    return;
  }
  if (n != kArrive) return;
  LvlMGMT* l = lvl();
  const ParStatus* hazard = statusOf(Status_Hazard::classInfo());
  // The score is already counted once, so only the rest is added: a score of 500 with a value of 3
  // adds 500 * 2 = 1000. If the status is gone nothing is added, though the burst still plays.
  if (l && hazard) seams::AddNumber(roundHalfEven(l->PotentialNum * (hazard->StatusVal - 1)), kNone, "");
  Part_ColFireworks(*this, 20, 6750207);
  ItemSound(status_snd::boltBurst(), 0.75, {1.4});
}

void HazardMultBolt::reflect(FieldVisitor& v) { v.field("HazBoltCol", HazBoltCol); }

// ---- acid spawners and shots ----

void AcidSpawner::onCreate() {
  sprite = status_spr::acidSpawner();
  AcidToSpawn = 0;
  AcidDir = 0;
  // At 18 degrees a throw, 20 shots make a full circle.
  AcidDirInc = 18;
}

void SuperAcidSpawner::onCreate() {
  // The base call comes first because it sets the plain acid sprite, which the next line replaces.
  Super::onCreate();
  sprite = status_spr::superAcidSpawner();
}

void AcidSpawner::onStep() {
  // Once no ball is left the spawner goes, and its unthrown shots go with it, since firing has
  // already set the status to 0.
  if (!rt().exists<ParGlorp>()) destroy();
}

void AcidSpawner::onTimer(int n) {
  if (n != kThrow) return;
  // A fraction still buys a whole shot: 2.5 throws at 2.5, 1.5 and 0.5, then the next tick finds
  // -0.5 and ends the spawner.
  if (AcidToSpawn <= 0) {
    destroy();
    return;
  }
  const double sx = x + lengthdirX(48, AcidDir), sy = y + lengthdirY(48, AcidDir);
  AcidShot* shot = super() ? rt().createAtDepth<SuperAcidShot>(sx, sy, depth() + 1)
                           : rt().createAtDepth<AcidShot>(sx, sy, depth() + 1);
  shot->setMotion(AcidDir, AcidShot::kSpeed);
  shot->angle = AcidDir;
  AcidDir += AcidDirInc;
  // One subtraction is enough: the start is at most 360, so the first turn gives at most 378,
  // which becomes 18.
  if (AcidDir >= 360) AcidDir -= 360;
  AcidToSpawn -= 1;
  setTimer(kThrow, 3);
}

void AcidSpawner::onDestroy() {
  Part_Guts(*this, PartAmt(20), super() ? status_spr::superAcidBit() : summon_spr::diseaseBit());
}

void AcidSpawner::reflect(FieldVisitor& v) {
  v.field("AcidToSpawn", AcidToSpawn);
  v.field("AcidDir", AcidDir);
  v.field("AcidDirInc", AcidDirInc);
}

void AcidShot::onCreate() {
  sprite = status_spr::acidShot();
  setTimer(kOpaque, 10);
}

void SuperAcidShot::onCreate() {
  Super::onCreate();
  sprite = status_spr::superAcidShot();
}

void AcidShot::onStep() {
  if (!timerRunning(kOpaque)) {
    alpha -= 0.1;
    if (alpha <= 1e-9) {  // ten steps of a tenth, whatever the rounding left
      destroy();
      return;
    }
  }
  // The test looks one step ahead, at the place the shot is about to move to.
  if (ParPeg* p = LivePegAt(x + hspeed(), y + vspeed())) {
    // The id is kept because the first pop may remove the peg; the pointer is not used again, and
    // the peg is looked up afresh.
    const Id id = p->id();
    PopPeg(p, "", 0);
    // The second pop finds the peg just hit, so it waits in that peg's queue.
    if (auto* again = rt().find<ParPeg>(id); super() && again && !again->PegDead) PopPeg(id, "", 0);
    destroy();
    return;
  }
  // Only the bottom edge is checked. In other directions fading ends the shot after about 20
  // steps, some 500 pixels.
  if (y > 1080) destroy();
}

// ---- routines ----

bool IsStatusName(std::string_view name) { return classOfName(name) != nullptr; }

void Status(std::string_view name, int operation, double amount) {
  const ClassInfo* c = classOfName(name);
  LvlMGMT* l = lvl();
  if (!c || !l) return;
  // Pruning comes first so that the list's size below counts living statuses and gives the
  // newcomer the next slot.
  pruneGone(*l);
  ParStatus* s = statusOf(*c);
  const bool created = s == nullptr;
  if (created) {
    const std::size_t n = l->StatusIndicInstList.size();
    s = static_cast<ParStatus*>(rt().create(*c, slotOf(l->StatusX, n), slotOf(l->StatusY, n), "LevelEnt2"));
    l->Status.emplace_back(name);
    l->StatusIndicInstList.push_back(s->id());
  }
  // A new entity already holds its base value here, so a first addition of 2 to Hazard gives 3.
  // Setting Hazard to 0 ends at 1, its lowest.
  switch (operation) {
    case 0:
      s->StatusVal -= amount;
      break;
    case 1:
      s->StatusVal += amount;
      break;
    case 2:
      s->StatusVal = amount;
      break;
    default:
      break;
  }
  s->StatusVal = std::max(s->StatusVal, s->lowest());
  // From the fifth status on, every creation lays out all of them again, because the newcomer was
  // placed by the full-size slots.
  if (created && l->StatusIndicInstList.size() > kFullColumn) StatusSize(0);
}

void StatusMetaOrder(std::string_view event) {
  // Only game events reach a status; the kinds listening to "Empty" or "" never fire.
  if (!IsGameEvName(event)) return;
  LvlMGMT* l = lvl();
  if (!l) return;
  std::vector<ParStatus*> matches;
  for (ParStatus* s : StatusIndicators())
    if (s->EvType == event) matches.push_back(s);
  if (matches.empty()) return;
  if (matches.size() == 1) {
    giveToken(*matches.front(), 1, event);
    return;
  }
  for (ParStatus* s : matches) {
    l->StatusTrigTickUp += 1;
    // Acid and SuperAcid both listen to the passed goal, so with both present they wait 3 and 6
    // frames. The clamp to INT_MAX / 3 keeps the product from overflowing.
    giveToken(*s, 3 * clampToInt(l->StatusTrigTickUp, 0, INT_MAX / 3), event);
  }
  // Without this reset the next event's delays would carry on from the last one's.
  l->StatusTrigTickUp = 0;
}

void StepStatusQueue(ParStatus& s) {
  // Erasing from an empty vector is undefined, hence the test. Three tokens fire at frames t, t +
  // 3 and t + 6.
  if (!s.StatusQueue.empty()) s.StatusQueue.erase(s.StatusQueue.begin());
  if (!s.StatusQueue.empty()) s.setTimer(ParStatus::kFire, 3);
}

void StatusSize(int mode) {
  LvlMGMT* l = lvl();
  if (mode != 0 || !l) return;
  std::size_t i = 0;
  for (ParStatus* s : StatusIndicators()) {
    s->x = slotOf(l->StatusXAlt, i);
    s->y = slotOf(l->StatusYAlt, i);
    s->xscale = s->yscale = 0.5;
    ++i;
  }
}

std::vector<ParStatus*> StatusIndicators() {
  std::vector<ParStatus*> out;
  LvlMGMT* l = lvl();
  if (!l) return out;
  // Ids of gone entities are passed over but stay in the list; Status removes them on its next
  // call.
  for (Id id : l->StatusIndicInstList)
    if (Entity* e = rt().findAny(id); e && e->alive())
      if (auto* s = e->as<ParStatus>()) out.push_back(s);
  return out;
}

void ResetStatuses() {
  // Queued tokens are kept, but at base value a Hazard token sends no bolt and an acid token makes
  // no spawner.
  for (ParStatus* s : StatusIndicators()) s->StatusVal = s->Status_BASE;
}

GLORP_REGISTER_ABSTRACT(ParStatus)
GLORP_REGISTER(Status_Hazard)
GLORP_REGISTER(Status_Acid)
GLORP_REGISTER(Status_SuperAcid)
GLORP_REGISTER(Status_Dynamite)
GLORP_REGISTER(Status_Blank3)
GLORP_REGISTER(Status_Blank4)
GLORP_REGISTER(Status_Blank5)
GLORP_REGISTER(HazardMultBolt)
GLORP_REGISTER(AcidSpawner)
GLORP_REGISTER(SuperAcidSpawner)
GLORP_REGISTER(AcidShot)
GLORP_REGISTER(SuperAcidShot)

// The statuses take the third turn of every game event.
[[maybe_unused]] static const bool kOffered = [] {
  // The initialiser of kOffered exists for this call, which installs the handler during static
  // initialisation.
  setGameEvFamily(GameEvFamily::Statuses, [](std::string_view name) { StatusMetaOrder(name); });
  return true;
}();

}  // namespace glorp
