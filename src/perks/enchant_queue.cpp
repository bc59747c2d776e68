#include "perks/enchant_queue.h"

#include "board/layout.h"
#include "board/peg.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "perks/enchantments.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Nothing removes duplicates: an enchantment popped twice before its release waits twice.
void append(ParEnchant& e) {
  auto* q = rt().first<EnchQueue>();
  if (!q) return;
  q->EnchQueueList.push_back(e.id());
  logEnchantment(e, EventLogEntry::Kind::EnchQueued);
}

// A temporary copy that fires in place of the enchantment, invisible, one depth above it.
ParEnchant* makeCopy(ParEnchant& ench) {
  EnchantMGMT* em = rt().first<EnchantMGMT>();
  const auto k = static_cast<std::size_t>(ench.MyEnchantID);
  if (!em || ench.MyEnchantID < 1 || k >= em->EnchantObj.size() || em->EnchantObj[k].empty()) return nullptr;
  const ClassInfo* c = tableClass(em->EnchantObj[k]);
  if (!c || !c->make || !c->isA(ParEnchant::classInfo())) return nullptr;
  Entity* e = rt().createAtDepth(*c, ench.x, ench.y, ench.depth() - 1);
  if (!e || !e->alive()) return nullptr;
  auto* copy = static_cast<ParEnchant*>(e);
  copy->sprite = kNoSprite;
  copy->MyEnchantID = ench.MyEnchantID;
  copy->EnchTempInst = 1;
  return copy;
}

// With no queue the copy waits for the settlement.
void queueCopy(ParEnchant& ench) {
  if (ParEnchant* copy = makeCopy(ench)) append(*copy);
}

// The pop that kills the peg takes the enchantment with it, so its entries still waiting in
// the queue would come to nothing: copies take their places (the first alone for a kind that
// fires once). Returns whether any entry was waiting.
bool handOverWaiting(ParEnchant& ench, bool all) {
  auto* q = rt().first<EnchQueue>();
  if (!q) return false;
  bool any = false;
  for (Id& id : q->EnchQueueList) {
    if (id != ench.id()) continue;
    any = true;
    if (ParEnchant* copy = makeCopy(ench)) id = copy->id();
    if (!all) break;
  }
  return any;
}

// Whether this pop kills the peg: a live peg of value 1 dies at it. A bedrock may absorb the
// hit and is left to its own rule.
bool popKills(const ParEnchant& ench, Entity& peg) {
  if (ench.MyEnchantID == kEnchBedrock || !peg.isA(ParPeg::classInfo())) return false;
  const auto& p = static_cast<const ParPeg&>(peg);
  return p.PegNum == 1 && !p.PegDead;
}

int cellAt(const Entity& e) {
  auto* c = static_cast<GridCell*>(rt().instanceAt(GridCell::classInfo(), e.x, e.y));
  return c ? static_cast<int>(c->GridVal) : -1;
}

}  // namespace

void logEnchantment(const ParEnchant& e, EventLogEntry::Kind kind) {
  EventLog& log = EventLog::get();
  if (!log.on()) return;
  EventLogEntry entry;
  entry.frame = EventLog::frameNow();
  entry.kind = kind;
  entry.name = e.cls().name;
  entry.slot = cellAt(e);
  entry.effective = e.EnchTempInst != 0;
  log.add(std::move(entry));
}

void EnchQueue::onCreate() {
  EnchQueueList.clear();
  setTimer(kRelease, 3);
}

void EnchQueue::onTimer(int n) {
  if (n != kRelease) return;
  if (!EnchQueueList.empty()) {
    const Id head = EnchQueueList.front();
    EnchQueueList.erase(EnchQueueList.begin());
    // A gone entry costs its turn.
    if (auto* e = rt().find<ParEnchant>(head)) {
      // One entry is released per tick, so with two waiting the second follows 3 frames after the
      // first.
      e->setTimer(e->EnchTempInst != 0 ? ParEnchant::kFireTemp : ParEnchant::kFire, 1);
      logEnchantment(*e, EventLogEntry::Kind::EnchReleased);
    }
  }
  setTimer(kRelease, 3);
}

void EnchQueue::reflect(FieldVisitor& v) {
  std::vector<double> ids(EnchQueueList.begin(), EnchQueueList.end());
  v.field("EnchQueueList", ids);
  // Written back because the visitor may have replaced the values, as a load does.
  EnchQueueList.assign(ids.begin(), ids.end());
}

void TriggerEnchant(double, ParEnchant& ench, Entity& peg) {
  if (!ench.alive()) return;
  const int type = static_cast<int>(ench.EnchTrigType);
  const bool kills = popKills(ench, peg);
  if (type == kTrigEveryHit) {
    if (kills) handOverWaiting(ench, true);
    if (ench.EnchLife != 1 && !kills)
      append(ench);
    else
      queueCopy(ench);
  } else if (type == kTrigLastPop) {
    if (ench.EnchLife == 1) queueCopy(ench);
  } else if (type == kTrigFirstHit && ench.EnchTrigCount == 0) {
    if (ench.EnchBaseLife == 1)
      queueCopy(ench);
    else if (!kills)
      append(ench);
    else if (!handOverWaiting(ench, false))
      queueCopy(ench);  // its first hit, and its last
  }
}

void StartEnchantments(int clockKind) {
  if (!rt().exists<EnchQueue>()) rt().create<EnchQueue>(0, 0, "GAME");
  if (!rt().exists<EnchImgIdSync>()) {
    auto* clock = rt().create<EnchImgIdSync>(0, 0, "Boundaries");
    EnchantMGMT* em = rt().first<EnchantMGMT>();
    const auto k = static_cast<std::size_t>(clockKind);
    // A clockKind below 0 turns into a huge index and fails this bound, leaving the clock without
    // a look.
    if (em && k < em->EnchantSpr.size()) clock->sprite = em->EnchantSpr[k];
    clock->imageIndex = 0;
  }
}

void EnchantThroughBolt(Entity& peg, int kind, bool boss, double fromX, double fromY) {
  // The bolt must exist before the enchantment's reveal timer comes due, or the look would show
  // ahead of its arrival.
  auto* bolt = rt().create<EnchanterBolt>(fromX, fromY, "Prompts");
  bolt->EnchantBoltBoss = boss ? 1 : 0;
  bolt->TargetPeg = peg.id();
  EnchantPeg(peg, kind, false);
}

GLORP_REGISTER(EnchQueue)

}  // namespace glorp
