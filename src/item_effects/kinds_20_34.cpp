// What item kinds 20 to 34 and their upgraded forms (88 to 102) do when they fire. Each pair
// is one function taking the form's numbers; where the forms differ in what they do, the
// difference stays visible in the function.
#include <array>
#include <set>

#include "board/ball.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/item_kinds.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/summons.h"
#include "fx/board_cues.h"
#include "fx/effects.h"
#include "fx/floating_number.h"
#include "fx/particles_fx.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"
#include "item_effects/effect_steps.h"
#include "item_effects/falling_particles.h"
#include "item_effects/kinds_20_34_sounds.h"
#include "item_effects/summons.h"
#include "items/item_art.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

using namespace item_kind;

bool isAsbestos(const ItemParent& self) { return self.MyItemID == kAsbestos || self.MyItemID == kAsbestosUp; }

std::int64_t draw(std::int64_t a, std::int64_t b) { return rt().rng().irandomRange(a, b); }

// ---- 20 / 88: an egg missile (an ostrich egg) down a column ----
void rubberChicken(ItemParent& self, int summonKind) { SummonEntity(summonKind, &self); }

// ---- 21 / 89: the lowest peg hit twice, the second hit queued for its step down ----
void hitTwiceAt(int cell) {
  LvlMGMT* l = lvl();
  if (!l || cell <= 0) return;
  auto* p = static_cast<ParPeg*>(rt().instanceAt(ParPeg::classInfo(), l->GridX[cell], l->GridY[cell]));
  if (!p || p->PegDead) return;
  PopPeg(p, "", 0);
  if (!p->PegDead) PopPeg(p, "", 0);
}

void tonOfFeathers(ItemParent&) {
  int cell = 0;
  if (LowestLivePegByCells(0, &cell)) hitTwiceAt(cell);
}

void tonOfFeathersPlus(ItemParent&) {
  int first = 0, second = 0;
  if (!LowestLivePegByCells(0, &first)) return;
  // The second lowest, from the other cells, only when the board holds more than one peg.
  if (rt().count(ParPeg::classInfo()) > 1) LowestLivePegByCells(first, &second);
  hitTwiceAt(first);
  hitTwiceAt(second);
}

// ---- 22 / 90: maybe halve or double a random peg ----
void dancingDinosaur(ItemParent&) {
  const auto r = draw(0, 9);  // 6 nothing, 2 halve, 2 double
  if (r < 6) return;
  // Only a peg the player can see: not one waiting for its step down or under an enchantment.
  ParPeg* p = RandomLivePegByShuffle(true, [](const ParPeg& q) { return q.visible; });
  if (!p) return;
  if (r < 8)
    HalvePeg(p);
  else
    DoublePeg(p);
}

void dancingDinosaurPlus(ItemParent&) {
  const auto r = draw(0, 9);  // 4 nothing, 3 halve, 3 double
  if (r < 4) return;
  ParPeg* p = RandomLivePegByShuffle();
  if (!p) return;
  if (r < 7)
    HalvePeg(p);
  else
    DoublePeg(p);
}

// ---- 23 / 91: points per firing, and a rare change into a Flutty for good ----
void squirmy(ItemParent& self, double perFiring, int into) {
  AddPerFiring(self, perFiring, self.id());
  // An Asbestos replaying this never turns into a Flutty.
  if (draw(0, 49) == 1 && !isAsbestos(self)) MutateItem(self, 0, into);
}

// ---- 24 / 92: a chain of shocks over neighbouring cells ----
template <class ShockClass>
bool shockAt(double x, double y) {
  if (rt().instanceAt(Shock::classInfo(), x, y)) return false;
  rt().create<ShockClass>(x, y, "Prompts")->setTimer(Shock::kStrike, 3);
  return true;
}

template <class ShockClass>
void brokenSocket(ItemParent&) {
  if (draw(0, 100) > 25) return;
  ParPeg* start = RandomLivePegByTries();
  if (!start) return;
  double cx = start->x, cy = start->y;
  shockAt<ShockClass>(cx, cy);  // its cell is not marked visited
  // Left, up, right, down; an entry keeps its cell until a later probe finds another.
  static constexpr double kProbe = 128;
  static constexpr std::array<std::array<double, 2>, 4> kDirs{{{-kProbe, 0}, {0, -kProbe}, {kProbe, 0}, {0, kProbe}}};
  std::array<Id, 4> entries{kNone, kNone, kNone, kNone};
  std::set<Id> visited;
  for (int i = 0; i < 7; ++i) {
    bool any = false;
    for (std::size_t d = 0; d < 4; ++d) {
      Entity* c = rt().instanceAt(GridCell::classInfo(), cx + kDirs[d][0], cy + kDirs[d][1]);
      if (c && !visited.count(c->id())) entries[d] = c->id();
      any = any || entries[d] != kNone;
    }
    if (!any) continue;
    Id chosen = kNone;
    for (int t = 0; t < 20 && chosen == kNone; ++t) chosen = entries[static_cast<std::size_t>(draw(0, 3))];
    Entity* cell = rt().find(chosen);
    if (cell && shockAt<ShockClass>(cell->x, cell->y)) {
      cx = cell->x, cy = cell->y;
      visited.insert(chosen);
    }
  }
  ItemSound(kinds20_snd::buzzing());
}

// ---- 25 / 93: three orbs ----
void monstrosityRabid(ItemParent& self, int summonKind) {
  for (int i = 0; i < 3; ++i) SummonEntity(summonKind, &self);
}

// ---- 26 / 94: a test item no shop offers ----
// A note in the log and at the item; a blocking message would freeze the frame loop.
void test2(ItemParent& self, const char* text) {
  logJoin(text);
  FlyingNumber(self.x, self.y - 40, 16777215, text, 2, 1);
}

// ---- 27 / 95: copies of the first peg hit ----
void toyFish(ItemParent& self, int count, int countInSlot7, double pitch) {
  LvlMGMT* l = lvl();
  if (!l || l->Initial_FirstPegId == -1) return;
  const double firstCell = l->Initial_FirstPegGCell;
  std::vector<ParPeg*> list = ShuffledLivePegs(-1, false, [firstCell](const ParPeg& p) {
    GridCell* c = p.cell();
    return !c || c->GridVal != firstCell;
  });
  if (list.empty()) return;
  const int n = self.WhatSlot == 7 ? countInSlot7 : count;
  ItemSound(kinds20_snd::windUp(), 1, {pitch});
  // The rung the first peg had when it was hit, not what it is now.
  const int rung = static_cast<int>(l->Initial_FirstPegId);
  for (int i = 0; i < n && i < static_cast<int>(list.size()); ++i) {
    Part_PegCopy(*list[static_cast<std::size_t>(i)], PartAmt(24), true);
    SpawnPeg(1, list[static_cast<std::size_t>(i)], rung);
  }
}

// ---- 28 / 96 ----
void flutty(ItemParent& self, double perFiring) { AddPerFiring(self, perFiring, self.id()); }

// ---- 29 / 97: a share of every peg ----
void yeti(ItemParent&, double share) {
  ForEveryLivePeg([share](ParPeg& p) { seams::AddNumber(FractionOfPeg(share, p.PegNum), p.id(), ""); });
}

// ---- 30 / 98 ----
void kazoo(ItemParent&, void (*op)(ParPeg*), double pitch) {
  if (ParPeg* p = RandomLivePegByShuffle()) op(p);
  ItemSound(kinds20_snd::kazoo(), 1, {pitch});
}

// ---- 31 / 99: a copy of the left neighbour for the rest of the shot ----
void squid(ItemParent& self, bool upgraded) {
  ItemMGMT* im = rt().first<ItemMGMT>();
  const int slot = static_cast<int>(self.WhatSlot);
  if (!im || slot <= 1 || slot - 1 >= static_cast<int>(im->ItemInst.size())) return;
  auto* left = rt().find<ItemParent>(im->ItemInst[static_cast<std::size_t>(slot - 1)]);
  if (!left || !im->validKind(left->MyItemID)) return;
  const int k = static_cast<int>(left->MyItemID);
  const double pitch = upgraded ? 1.25 : 1.0;
  if (k == kSquid || k == kSquidUp) {
    if (isAsbestos(self)) return;
    ItemSound(kinds20_snd::squid(), 1, {pitch});
    ItemSound(item_snd::spawn(), 1, {1.0}, true);
    Part_Fireworks(self, PartAmt(20));
    return;
  }
  if (isAsbestos(self)) return;
  ItemSound(kinds20_snd::squid(), 1, {pitch});
  // At the Squid's own level; an evil kind pairs with itself.
  const double level = im->ItemLevel[static_cast<std::size_t>(k)];
  const bool otherLevel = upgraded ? level == 1 : level == 2;
  const int into = otherLevel ? static_cast<int>(im->ItemPair[static_cast<std::size_t>(k)]) : k;
  MutateItem(self, 1, into);
}

// ---- 32 / 100 ----
template <class PulseClass>
void glasses3D(ItemParent&, double pitch) {
  if (ParPeg* p = RandomLivePegByShuffle()) rt().create<PulseClass>(p->x, p->y, "Prompts");
  ItemSound(kinds20_snd::pulse(), 1, {pitch});
}

// ---- 33 / 101: a fan of waste from every ball, or from a peg ----
void uraniumRod(ItemParent&, bool unstable, double speedFromPeg) {
  std::vector<Entity*> balls = rt().all(ParGlorp::classInfo());
  if (!balls.empty()) {
    for (Entity* b : balls) ThrowWasteFan(unstable, b->x, b->y, b->depth(), 23);
  } else if (ParPeg* p = RandomLivePegByShuffle()) {
    ThrowWasteFan(unstable, p->x, p->y, p->depth(), speedFromPeg);
  }
  ItemSound(kinds20_snd::uranium());
}

// ---- 34 / 102: a mark, and lines to the pegs of its value ----
void pointer(ItemParent&, void (*op)(ParPeg*), int colourMode) {
  ParPeg* marked = RandomLivePegByTries();
  if (!marked) return;
  Entity* mark = rt().createAtDepth<MarkFX>(marked->x, marked->y, marked->depth() - 2);
  const Id markId = mark ? mark->id() : kNone;
  const double value = marked->PegNum;
  auto lineTo = [&](ParPeg& to) {
    auto* line = rt().createAtDepth<MarkFxLine>(marked->x, marked->y, marked->depth() - 1);
    line->TarX = to.x, line->TarY = to.y;
    line->ParMarkFx = markId;
    line->ColorMode = colourMode;
  };
  std::vector<Id> equal;
  ForEveryLivePeg([&](ParPeg& p) {
    if (&p != marked && approxEq(p.PegNum, value)) equal.push_back(p.id());
  });
  if (equal.empty()) {
    // The fallback may land on the marked peg itself, or on a dead peg that nothing changes.
    if (ParPeg* other = SecondRandomLivePegByTries(marked, 1)) {
      lineTo(*other);
      op(other);
    }
    return;
  }
  for (Id id : equal)
    if (auto* p = rt().find<ParPeg>(id)) {
      lineTo(*p);
      op(p);
    }
}

const EffectRows kRows{
    {1, kRubberChicken, [](ItemParent& s) { rubberChicken(s, 11); }},
    {2, kRubberChickenUp, [](ItemParent& s) { rubberChicken(s, 12); }},
    {1, kTonOfFeathers, tonOfFeathers},
    {2, kTonOfFeathersUp, tonOfFeathersPlus},
    {1, kDancingDinosaur, dancingDinosaur},
    {2, kDancingDinosaurUp, dancingDinosaurPlus},
    {1, kSquirmy, [](ItemParent& s) { squirmy(s, 5, kFlutty); }},
    {2, kSquirmyUp, [](ItemParent& s) { squirmy(s, 10, kFluttyUp); }},
    {1, kBrokenSocket, brokenSocket<Shock>},
    {2, kBrokenSocketUp, brokenSocket<HVShock>},
    {1, kMonstrosityRabid, [](ItemParent& s) { monstrosityRabid(s, 7); }},
    {2, kMonstrosityRabidUp, [](ItemParent& s) { monstrosityRabid(s, 8); }},
    {1, kTest2, [](ItemParent& s) { test2(s, "Test2 Fired"); }},
    {2, kTest2Up, [](ItemParent& s) { test2(s, "Upgraded Test2 Fired"); }},
    {1, kToyFish, [](ItemParent& s) { toyFish(s, 2, 4, 1.0); }},
    {2, kToyFishUp, [](ItemParent& s) { toyFish(s, 4, 6, 0.8); }},
    {1, kFlutty, [](ItemParent& s) { flutty(s, 3); }},
    {2, kFluttyUp, [](ItemParent& s) { flutty(s, 5); }},
    {1, kYeti, [](ItemParent& s) { yeti(s, 0.15); }},
    {2, kYetiUp, [](ItemParent& s) { yeti(s, 0.3); }},
    {1, kKazoo, [](ItemParent& s) { kazoo(s, DoublePeg, 1.0); }},
    {2, kKazooUp, [](ItemParent& s) { kazoo(s, DoubleDoublePeg, 0.8); }},
    {1, kSquid, [](ItemParent& s) { squid(s, false); }},
    {2, kSquidUp, [](ItemParent& s) { squid(s, true); }},
    {1, k3DGlasses, [](ItemParent& s) { glasses3D<Pulse>(s, 1.0); }},
    {2, k3DGlassesUp, [](ItemParent& s) { glasses3D<SuperPulse>(s, 0.8); }},
    {1, kUraniumRod, [](ItemParent& s) { uraniumRod(s, false, 23); }},
    {2, kUraniumRodUp, [](ItemParent& s) { uraniumRod(s, true, 60); }},
    {1, kPointer, [](ItemParent& s) { pointer(s, DoublePeg, 0); }},
    {2, kPointerUp, [](ItemParent& s) { pointer(s, DoubleDoublePeg, 1); }},
};

}  // namespace

}  // namespace glorp
