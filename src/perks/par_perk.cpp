/*
 * Turns game events into perk firings. An event reaches PerkMetaOrder, which gives a token to each
 * owned perk whose EvType matches; PushPerkToken queues it and starts the fire timer if the queue
 * was empty. When the timer ends, TablePerk runs the class's own function or its ForceRule, and
 * StepPerkQueue drops the token and sets the timer for the next. Waiting tokens depend on that
 * timer, so code that changes PerkQueue directly must keep the two in step. The perk classes
 * registered here share the C++ type TablePerk and differ by their PerkClassData.
 */
#include "perks/par_perk.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/game.h"
#include "core/game_modes.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/event_log.h"
#include "items/fire_cues.h"
#include "items/game_events.h"
#include "items/item_art.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/perk_mgmt.h"
#include "perks/perks.h"
#include "platform/probe.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER_ABSTRACT(ParPerk)
GLORP_REGISTER(PerkEffectUp)

namespace {

// The list is built on first use, so classes registered during static initialisation find it ready
// whatever order the files start in.
std::vector<PerkClassData*>& registry() {
  static std::vector<PerkClassData*> r;
  return r;
}

// Where the perk stands in the owned list (from 1), 0 when it is not listed.
int ownedIndex(const ParPerk& perk) {
  const PerkMGMT* pm = perkMgmt();
  if (!pm) return 0;
  const auto it = std::find(pm->PerkInst.begin(), pm->PerkInst.end(), perk.id());
  return it == pm->PerkInst.end() ? 0 : static_cast<int>(it - pm->PerkInst.begin()) + 1;
}

void logPerk(EventLogEntry::Kind kind, std::string name, const ParPerk& perk, int delay = -1, bool effective = false,
             bool cue = false) {
  EventLog& l = EventLog::get();
  if (!l.on()) return;
  EventLogEntry e{EventLog::frameNow(), kind, std::move(name), ownedIndex(perk), 1, delay, effective};
  e.cue = cue;
  l.add(std::move(e));
}

bool isPopCounter(std::string_view word) {
  static constexpr GameEvent kCounts[] = {ev::Popped2,  ev::Popped3,  ev::Popped5,  ev::Popped8, ev::Popped10,
                                          ev::Popped12, ev::Popped15, ev::Popped20, ev::Popped30};
  return std::any_of(std::begin(kCounts), std::end(kCounts), [word](GameEvent e) { return gameEventName(e) == word; });
}

ItemParent* heldItem(int slot) {
  Entity* e = perk_fx::slotItem(slot);
  return e ? e->as<ItemParent>() : nullptr;
}

bool picked(ForceRule::Pick pick, const ItemParent& item) {
  using P = ForceRule::Pick;
  switch (pick) {
    case P::Every:
      return true;
    case P::BaseLevel:
      return item.ItemLevel == 0;
    case P::Summoner: {
      const ItemMGMT* im = rt().first<ItemMGMT>();
      return im && im->validKind(item.MyItemID) &&
             im->GeneralEffect[static_cast<std::size_t>(item.MyItemID)] == "summoner";
    }
    case P::OnFirstPop:
      return item.listensTo(ev::FirstPop);
    case P::OnGlorpDies:
      return item.listensTo(ev::GlorpDies);
    case P::PopCounter:
      // The second trigger counts only while the supervisor that gives it is in force.
      return isPopCounter(item.EvType) || (modifierInForce(RunModifier::SV4) && isPopCounter(item.EvTypeAlt));
    default:
      return false;
  }
}

// The croissants' odds by lives left: one in four a life, sure at 4, none at 0 or from 5 up.
bool livesDraw() {
  // Lives above 5 are clamped to 5 and fail. With 3 lives the roll from 1 to 4 succeeds on 1, 2 or
  // 3; at 0, 4 and 5 no random number is drawn.
  const int lives = clampToInt(Lives, 0, 5);
  if (lives <= 0 || lives >= 5) return false;
  if (lives == 4) return true;
  return rt().rng().irandomRange(1, 4) <= lives;
}

double shotClock() {
  // The HUD's stopwatch of the shot; without a HUD the shot's time is unknown and counts
  // as long.
  Entity* hud = firstNamed(named::DrawHUD);
  return hud ? getFieldNamed(*hud, named::DrawHUD_RoundTime, 1e9) : 1e9;
}

// Chance and Lives can draw from rng(), so asking twice may give two answers; runRule asks once
// and keeps the result. Conditions that read LvlMGMT fail without it.
bool condition(const ForceRule& r) {
  using W = ForceRule::When;
  const LvlMGMT* l = lvl();
  switch (r.when) {
    case W::Always:
      return true;
    case W::Chance:
      return rt().rng().irandomRange(1, r.b) <= r.a;
    case W::ShortShot:
      return shotClock() <= r.a;
    case W::FirstPegTop:
      // -1 is ruled out first, or two numbers both at -1 would pass as a match.
      return l && l->Initial_HighPegNum != -1 && l->Initial_FirstPegNum == l->Initial_HighPegNum;
    case W::ScoreGoal:
      return l && l->PotentialNum >= r.a * Goal;
    case W::FewItems:
      return static_cast<int>(perk_fx::heldSlots().size()) <= r.a;
    case W::Lives:
      return livesDraw();
    case W::Jumbled:
      return l && l->JumbleCountRound > 0 && !perk_fx::heldSlots().empty();
  }
  return false;
}

// A count may come out zero or negative, which runRule treats as nothing to force. For MoneyDiv7,
// money of 20 gives 2 and money of 5 gives 0.
int countOf(const ForceRule& r) {
  using C = ForceRule::Count;
  const LvlMGMT* l = lvl();
  switch (r.count) {
    case C::Fixed:
      return r.fixed;
    case C::MoneyDiv7:
      return clampToInt(std::floor(Money / 7), INT_MIN, INT_MAX);
    case C::EmptySlotsTwice:
      return 2 * (kItemSlots - static_cast<int>(perk_fx::heldSlots().size()));
    case C::Perks:
      return perkMgmt() ? static_cast<int>(perkMgmt()->PerkInst.size()) : 0;
    case C::FoodsDiv10:
      return l ? clampToInt(std::floor(l->CounterFoodsEaten / 10), INT_MIN, INT_MAX) : 0;
    case C::RoundDiv7:
      return clampToInt(std::floor(CurrentRnd / 7), INT_MIN, INT_MAX);
    case C::JumblesTwice:
      // Clamping to half the int range first keeps the doubling from overflowing.
      return l ? 2 * clampToInt(l->JumbleCountRound, INT_MIN / 2, INT_MAX / 2) : 0;
  }
  return 0;
}

// Runs a rule as the perk; returns whether the fire cue plays.
bool runRule(ParPerk& perk, const ForceRule& r) {
  using P = ForceRule::Pick;
  const bool met = condition(r);
  const int n = met ? countOf(r) : 0;
  if (met && n > 0) {
    switch (r.pick) {
      case P::None:
        break;
      case P::Slots:
        for (int s : r.slots)
          if (s > 0) perk_fx::force(perk, s, n);
        break;
      case P::Random: {
        const std::vector<int> held = perk_fx::heldSlots();
        if (!held.empty()) perk_fx::force(perk, rt().rng().choose(held), n);
        break;
      }
      case P::Rightmost:
      case P::Leftmost: {
        const std::vector<int> held = perk_fx::heldSlots();
        if (!held.empty()) perk_fx::force(perk, r.pick == P::Leftmost ? held.front() : held.back(), n);
        break;
      }
      default: {
        // Gather first, then force: a forced token never changes who was picked.
        std::vector<int> chosen;
        for (int s : perk_fx::heldSlots())
          if (picked(r.pick, *heldItem(s))) chosen.push_back(s);
        for (int s : chosen) perk_fx::force(perk, s, n);
        break;
      }
    }
  }
  // The cue is decided apart from the forcing. If the condition is met but MoneyDiv7 yields 0,
  // IfCondition still plays the cue and IfCount doesn't; Always plays it even when the condition
  // failed.
  switch (r.cue) {
    case ForceRule::Cue::Always:
      return true;
    case ForceRule::Cue::IfCondition:
      return met;
    case ForceRule::Cue::IfCount:
      return met && n > 0;
  }
  return true;
}

// One C++ class serves every perk class; each entity answers with the class it was made as.
class TablePerk final : public ParPerk {
 public:
  explicit TablePerk(PerkClassData& d) : data_(d) {}
  const ClassInfo& cls() const override { return *data_.info; }
  const PerkClassData& data() const override { return data_; }

  void onCreate() override {
    MyPerkID = data_.id;
    if (const PerkMGMT* pm = perkMgmt(); pm && pm->validId(MyPerkID)) {
      const auto i = static_cast<std::size_t>(data_.id);
      EvType = pm->PerkTrigger[i];
      MyDesc = pm->PerkDesc[i];
    }
    sprite = PerkIcon(data_.name());
    imageSpeed = 0;
    // The hook runs last, so it finds the trigger, text and sprite already set and may replace
    // them.
    if (data_.made) data_.made(*this);
  }

  void onTimer(int n) override {
    if (n != kFire) return;
    // The token stays in the queue while the perk fires, so one pushed meanwhile normally finds
    // the queue non-empty and starts no timer, leaving that to StepPerkQueue below. A disabled
    // perk, or a game mode other than 1, still uses up the token, so missed firings aren't saved
    // for later.
    if (!DisablePerk && GameMode == 1) {
      const bool cue = data_.own ? data_.own(*this) : runRule(*this, data_.rule);
      if (cue) FX_PerkFire(*this, !PerkQueue.empty());
      logPerk(EventLogEntry::Kind::PerkFire, data_.name(), *this, -1, true, cue);
    } else {
      logPerk(EventLogEntry::Kind::PerkFire, data_.name(), *this, -1, false, false);
    }
    StepPerkQueue(*this);
  }

 private:
  PerkClassData& data_;
};

// Items hand their events to the perks through this.
[[maybe_unused]] const bool kOffered = [] {
  setGameEvFamily(GameEvFamily::Perks, [](std::string_view name) { PerkMetaOrder(name); });
  return true;
}();

// Dumps list the owned perks in order, with their fields.
[[maybe_unused]] const bool kDumped = [] {
  addDumpSection([](const World& w, OrderedJson& d) {
    Entity* e = w.first(PerkMGMT::classInfo());
    if (!e) return;
    auto& pm = static_cast<PerkMGMT&>(*e);
    OrderedJson perks = OrderedJson::array();
    for (Id id : pm.PerkInst) {
      Entity* p = w.findAny(id);
      if (!p) continue;
      OrderedJson one = OrderedJson::object();
      one["class"] = p->cls().name;
      one["id"] = p->id();
      one["visible"] = p->visible;
      one["x"] = p->x;
      one["y"] = p->y;
      one["fields"] = entityFields(*p);
      perks.push_back(std::move(one));
    }
    d["perks"] = std::move(perks);
  });
  return true;
}();

}  // namespace

void ParPerk::reflect(FieldVisitor& v) {
  v.field("MyPerkID", MyPerkID);
  v.field("EvType", EvType);
  v.field("MyDesc", MyDesc);
  v.field("DisablePerk", DisablePerk);
  v.field("PerkQueue", PerkQueue);
  // The pool is visited only while it holds something, so a perk with an empty one shows no such
  // field.
  if (!MystBoxPool.empty()) v.field("MystBoxPool", MystBoxPool);
}

bool ParPerk::describe(Tooltip& out) const {
  const PerkMGMT* pm = perkMgmt();
  if (!pm || !pm->validId(MyPerkID)) return false;
  const auto i = static_cast<std::size_t>(MyPerkID);
  out.name = pm->PerkID[i];
  out.text = MyDesc;
  out.tier = pm->PerkTier[i];
  out.type = pm->PerkType[i];
  out.altValue = pm->AltPerkDescVal[i];
  return true;
}

bool RegisterPerkClasses(PerkClassData* first, std::size_t n) {
  for (std::size_t k = 0; k < n; ++k) {
    // Both the factory and the registry keep this pointer, so the array passed in must stay in
    // place for as long as perks can be made or listed.
    PerkClassData* p = first + k;
    p->info = &ClassInfo::registerClass(p->name(), &ParPerk::classInfo(), [p]() -> std::unique_ptr<Entity> {
      return std::make_unique<TablePerk>(*p);
    });
    registry().push_back(p);
  }
  return true;
}

const std::vector<PerkClassData*>& PerkClasses() { return registry(); }

// The delay counts only for a token that finds the queue empty; later ones wait their turn, 3
// frames apart. Three tokens pushed with delay 1 onto an idle perk fire about 1, 4 and 7 frames
// later. At the cap the token is dropped and logged.
bool PushPerkToken(ParPerk& perk, int delay) {
  if (perk.PerkQueue.size() >= kPerkQueueCap) {
    logPerk(EventLogEntry::Kind::PerkDropped, perk.cls().name, perk);
    return false;
  }
  const bool wasEmpty = perk.PerkQueue.empty();
  perk.PerkQueue.push_back(1);
  if (wasEmpty) perk.setTimer(ParPerk::kFire, delay);
  return true;
}

void PerkMetaOrder(std::string_view event) {
  PerkMGMT* pm = perkMgmt();
  if (!pm || pm->PerkInst.empty()) return;
  // Most events reach no perk: look before gathering.
  std::vector<ParPerk*> heard;
  for (Id id : pm->PerkInst) {
    Entity* e = rt().find(id);
    ParPerk* p = e ? e->as<ParPerk>() : nullptr;
    if (p && p->EvType == event) heard.push_back(p);
  }
  if (heard.empty()) return;
  auto give = [&](ParPerk& p, int delay) {
    const bool idle = p.PerkQueue.empty();
    if (PushPerkToken(p, delay))
      logPerk(EventLogEntry::Kind::PerkToken, std::string(event) + " " + p.cls().name, p, idle ? delay : -1);
  };
  if (heard.size() == 1) {
    give(*heard.front(), 1);
    return;
  }
  // Several listeners are spread out in owned order: with the counter starting at 0, their delays
  // are 1, 4, 7 and so on. The counter moves on even when a perk's queue is busy or full, and
  // returns to 0 so that the next event starts afresh.
  for (ParPerk* p : heard) {
    give(*p, 3 * static_cast<int>(pm->PerkTrigTickUp) + 1);
    pm->PerkTrigTickUp += 1;
  }
  pm->PerkTrigTickUp = 0;
}

void StepPerkQueue(ParPerk& perk) {
  if (!perk.PerkQueue.empty()) perk.PerkQueue.erase(perk.PerkQueue.begin());
  if (!perk.PerkQueue.empty()) perk.setTimer(ParPerk::kFire, 3);
}

// EvType isn't consulted, so the perk is queued whatever its trigger. Tokens beyond the queue's
// cap are dropped.
void QueueNewestPerk(int times) {
  const PerkMGMT* pm = perkMgmt();
  if (!pm || pm->PerkInst.empty()) return;
  Entity* e = rt().find(pm->PerkInst.back());
  ParPerk* p = e ? e->as<ParPerk>() : nullptr;
  for (int i = 0; p && i < times; ++i) PushPerkToken(*p, 1);
}

bool QueueEveryPerk() {
  const PerkMGMT* pm = perkMgmt();
  if (!pm) return false;
  const std::vector<ParPerk*> perks = pm->owned();
  for (ParPerk* p : perks) PushPerkToken(*p, 1);
  // True means that perks are owned, not that each token was accepted: a full queue refuses its
  // own.
  return !perks.empty();
}

std::vector<Entity*> OwnedPerkEntities() {
  const PerkMGMT* pm = perkMgmt();
  if (!pm) return {};
  const std::vector<ParPerk*> perks = pm->owned();
  return {perks.begin(), perks.end()};
}

namespace perk_fx {

Entity* slotItem(int slot) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  // Slots count from 1 and index ItemInst directly, so entry 0 isn't a slot. An item no longer
  // found and a number out of range both give nullptr.
  if (!im || slot < 1 || slot > kItemSlots || static_cast<std::size_t>(slot) >= im->ItemInst.size()) return nullptr;
  Entity* e = rt().find(im->ItemInst[static_cast<std::size_t>(slot)]);
  return e && e->isA<ItemParent>() ? e : nullptr;
}

std::vector<int> heldSlots() {
  // Slots come out in ascending order; runRule relies on this to take the front as leftmost and
  // the back as rightmost.
  std::vector<int> out;
  for (int s = 1; s <= kItemSlots; ++s)
    if (slotItem(s)) out.push_back(s);
  return out;
}

void force(ParPerk& perk, int slot, int count) { ForceTrigger(perk, slot, count); }

void takePoints(ParPerk& perk, double share) {
  const LvlMGMT* l = lvl();
  // With 200 potential points and a share of 0.1 this takes 20; with no points it still takes 1,
  // the lower bound.
  const double amount = std::clamp((l ? l->PotentialNum : 0) * share, 1.0, 1e104);
  seams::AddNumber(-amount, perk.id(), "");
}

}  // namespace perk_fx

void PerkEffectUp::onCreate() {
  sprite = item_spr::effectUp();
  setTimer(kGone, 34);
  Audio& a = rt().audio();
  // The sound isn't started again while it plays, so several of these made together don't stack
  // it.
  if (!a.isPlaying(item_snd::effectUp())) a.play(item_snd::effectUp(), 1, false, 0.5, 1.1);
  Part_NewLife(*this, PartAmt(20));
}

void PerkEffectUp::onTimer(int n) {
  if (n == kGone) destroy();
}

}  // namespace glorp
