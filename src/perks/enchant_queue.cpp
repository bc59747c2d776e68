#include "perks/enchant_queue.h"

#include "board/board_util.h"
#include "core/enchantments.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Trigger types: 0 every hit, 1 last pop, 2 first hit; the base class says 1.
double trigType(ParEnchant& e) { return getFieldNamed(e, named::ParEnchant_EnchTrigType, 1); }

void append(Id id) {
  if (auto* q = rt().first<EnchQueue>()) q->EnchQueueList.push_back(id);
}

// A copy that fires in place of an enchantment about to go with its peg.
void queueCopy(ParEnchant& ench) {
  EnchantMGMT* em = rt().first<EnchantMGMT>();
  const int k = static_cast<int>(ench.MyEnchantID);
  if (!em || k < 1 || k >= static_cast<int>(em->EnchantObj.size())) return;
  const ClassInfo* c = tableClass(em->EnchantObj[k]);
  if (!c || !c->make) return;
  Entity* copy = rt().createAtDepth(*c, ench.x, ench.y, ench.depth() - 1);
  if (!copy || !copy->alive()) return;
  copy->sprite = kNoSprite;
  if (auto* pe = copy->as<ParEnchant>()) pe->MyEnchantID = ench.MyEnchantID;
  setFieldNamed(*copy, named::ParEnchant_EnchTempInst, 1);
  append(copy->id());
}

}  // namespace

void EnchQueue::onCreate() {
  EnchQueueList.clear();
  setTimer(0, 3);
}

void EnchQueue::onTimer(int n) {
  if (n != 0) return;
  if (!EnchQueueList.empty()) {
    Id head = EnchQueueList.front();
    EnchQueueList.erase(EnchQueueList.begin());
    if (Entity* e = rt().find(head))
      e->setTimer(getFieldNamed(*e, named::ParEnchant_EnchTempInst, 0) != 0 ? 2 : 1, 1);
  }
  setTimer(0, 3);
}

void TriggerEnchant(double, ParEnchant& ench, Entity&) {
  if (!ench.alive()) return;
  const double type = trigType(ench);
  if (type == 0) {
    if (ench.EnchLife != 1)
      append(ench.id());
    else
      queueCopy(ench);
  } else if (type == 1) {
    if (ench.EnchLife == 1) queueCopy(ench);
  } else if (type == 2 && ench.EnchTrigCount == 0) {
    if (getFieldNamed(ench, named::ParEnchant_EnchBaseLife, 0) != 1)
      append(ench.id());
    else
      queueCopy(ench);
  }
}

GLORP_REGISTER(EnchQueue)

}  // namespace glorp
