// What the first item kinds (0 to 17) and their upgraded forms (68 to 85) do when they fire.
// Each pair is one routine with the numbers of its two forms; every addition of points is
// its own AddNumber call, so each shows its own floating number and raises its own events.
#include <utility>
#include <vector>

#include "board/ball.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/item_kinds.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/summons.h"
#include "fx/particles_fx.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"
#include "item_effects/effect_art.h"
#include "item_effects/effect_steps.h"
#include "item_effects/kinds_00_17_sounds.h"
#include "item_effects/summons.h"
#include "items/item_parent.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

using namespace item_kind;

template <class P>
EffectRow row(int level, int kind, void (*run)(ItemParent&, const P&), P p) {
  return {level, kind, [run, p](ItemParent& self) { run(self, p); }};
}

// One addition of `amount` from each entity of the class, shown at each.
void addFromEvery(const ClassInfo& cls, double amount) {
  for (Entity* e : rt().all(cls))
    if (e->alive()) seams::AddNumber(amount, e->id(), "");
}

// ---- a pop, then the peg's value again ----

struct Pants {
  int extra;  // additions of the peg's value after the pop
};

void pants(ItemParent&, const Pants& p) {
  ParPeg* peg = RandomLivePegByTries();
  if (!peg) return;
  const Id id = peg->id();
  const double before = peg->PegNum;
  PopPeg(peg, "", 0);
  // The pop does not change the value (the peg steps down later), but it may take the peg
  // away with an enchantment: then the value read before stands, with no number shown.
  auto* after = rt().find<ParPeg>(id);
  const double value = after ? after->PegNum : before;
  for (int i = 0; i < p.extra; ++i) seams::AddNumber(value, after ? id : kNone, "");
}

// ---- summons ----

struct Summon {
  int kind;
};

void summon(ItemParent& self, const Summon& p) { SummonEntity(p.kind, &self); }

// ---- explosions around a peg ----

struct Blast {
  std::vector<std::pair<double, double>> offsets;  // target points, from the peg
  double pitch;
};

void flameThrower(ItemParent&, const Blast& p) {
  if (ParPeg* peg = RandomLivePegByShuffle()) {
    const double x = peg->x, y = peg->y;
    for (auto [dx, dy] : p.offsets) {
      auto* e = rt().create<SmExplosion>(x, y, "Prompts");
      if (!e->alive()) continue;
      e->TarX = x + dx;
      e->TarY = y + dy;
    }
  }
  // Knocks whether or not a peg was found.
  ItemSound(effect_snd::knock(), 1, {p.pitch});
}

// ---- points from every item ----

struct Claw {
  double times;  // of the peg's value, per item
};

void lobsterClaw(ItemParent&, const Claw& p) {
  ParPeg* peg = RandomLivePegByShuffle();
  if (!peg) return;
  addFromEvery(ItemParent::classInfo(), p.times * peg->PegNum);
}

// ---- doubling everything, by chance ----

struct Snake {
  bool upgraded;
};

void doubleAll(bool twice) {
  ForEveryLivePeg([twice](ParPeg& peg) {
    if (twice)
      DoubleDoublePeg(&peg);
    else
      DoublePeg(&peg);
    ItemSoundUnlessPlaying(kinds0_snd::doubling(), 0.8, twice ? 1.3 : 1.0);
  });
}

void snake(ItemParent& self, const Snake& p) {
  Rng& r = rt().rng();
  if (r.irandomRange(0, 1) != 0) return;
  if (!p.upgraded || r.irandomRange(0, 1) != 0) {
    doubleAll(false);
    return;
  }
  doubleAll(true);
  Part_ColFireworks(self, PartAmt(30), rgb(80, 230, 60));
}

// ---- snot along lines ----

struct Nose {
  bool rockets;
  std::vector<double> directions;  // before the drawn offset
  double pitch;
};

void nose(ItemParent&, const Nose& p) {
  // Drawn by index among the live pegs, with no board-clear guard.
  std::vector<ParPeg*> live;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (e->alive() && !static_cast<ParPeg*>(e)->PegDead) live.push_back(static_cast<ParPeg*>(e));
  if (!live.empty()) {
    Rng& r = rt().rng();
    ParPeg* peg = live[static_cast<std::size_t>(r.irandomRange(0, static_cast<std::int64_t>(live.size()) - 1))];
    const double o = static_cast<double>(r.irandomRange(0, 360));
    for (double d : p.directions) {
      Entity* e = p.rockets ? static_cast<Entity*>(rt().createAtDepth<SnotRocket>(peg->x, peg->y, peg->depth() - 1))
                            : rt().createAtDepth<SnotShot>(peg->x, peg->y, peg->depth() - 1);
      if (e->alive()) e->setMotion(d + o, 30);
    }
  }
  ItemSound(effect_snd::snot(), 1, {p.pitch});
}

// ---- points from every live peg ----

struct Goose {
  double times;  // of the lowest live value
  bool rareCry;  // one firing in 2001 honks differently
};

void evilGoose(ItemParent&, const Goose& p) {
  // Which cry is drawn first; it changes nothing but the sound.
  const bool rare = p.rareCry && rt().cosmeticRng().irandomRange(0, 2000) == 1;
  if (ParPeg* low = LowestLivePeg()) {
    const double amount = p.times * low->PegNum;
    ForEveryLivePeg([amount](ParPeg& peg) { seams::AddNumber(amount, peg.id(), ""); });
  }
  ItemSound(rare ? kinds0_snd::rareGoose() : kinds0_snd::goose());
}

// ---- every cell struck, by chance ----

struct Skull {
  int top;       // r is drawn from 0..top
  int lastShot;  // with no lives left it acts on r <= this
  int from, to;  // otherwise on r in from..to
};

void flamingSkull(ItemParent&, const Skull& p) {
  const std::int64_t r = rt().rng().irandomRange(0, p.top);
  const bool acts = Lives == 0 ? r <= p.lastShot : r >= p.from && r <= p.to;
  if (!acts) return;
  for (GridCell* c : BoardCells()) {
    auto* e = rt().create<SmExplosion>(c->x, c->y, "Prompts");
    if (!e->alive()) continue;
    e->TarX = c->x;
    e->TarY = c->y;
  }
}

// ---- points from the cells ----

struct Cucumber {
  bool everyCell;
};

void seaCucumber(ItemParent&, const Cucumber& p) {
  LvlMGMT* l = lvl();
  if (!l) return;
  const double hits = l->PegsHit;
  for (GridCell* c : BoardCells())
    if (p.everyCell || c->ImEmpty || c->TempDead) seams::AddNumber(hits, c->id(), "");
}

// ---- direct hits ----

struct Pedro {
  int pops;
};

void pedro(ItemParent&, const Pedro& p) {
  std::vector<Id> ids;
  for (ParPeg* peg : ShuffledLivePegs(p.pops)) ids.push_back(peg->id());
  for (Id id : ids) PopPeg(id, "", 0);
}

// ---- the shot score times a factor ----

struct Agaric {
  double factor;
};

void flyAgaric(ItemParent& self, const Agaric& p) { MultiplyScore(self, p.factor, false, true); }

// ---- points from every ball ----

struct Puppet {
  double times;  // of the shot's bounces, per ball
};

void fingerPuppet(ItemParent&, const Puppet& p) {
  LvlMGMT* l = lvl();
  if (!l) return;
  addFromEvery(ParGlorp::classInfo(), p.times * l->GlorpBounces);
}

using Offsets = std::vector<std::pair<double, double>>;
const Offsets kRing = {{-110, -110}, {0, -110}, {110, -110}, {-110, 0},
                       {110, 0},     {-110, 110}, {0, 110},  {110, 110}};
// The ring with the four points two cells off straight up, left, right and down.
const Offsets kRingAndCross = {{-110, -110}, {0, -110}, {110, -110}, {0, -220}, {-220, 0}, {220, 0},
                               {0, 220},     {-110, 0}, {110, 0},    {-110, 110}, {0, 110}, {110, 110}};

const EffectRows kRows{
    row(1, kPants, pants, Pants{1}),
    row(2, kPantsUp, pants, Pants{3}),
    row(1, kCactus, summon, Summon{1}),
    row(2, kCactusUp, summon, Summon{2}),
    row(1, kFlameThrower, flameThrower, Blast{kRing, 1.0}),
    row(2, kFlameThrowerUp, flameThrower, Blast{kRingAndCross, 0.75}),
    row(1, kLobsterClaw, lobsterClaw, Claw{1}),
    row(2, kLobsterClawUp, lobsterClaw, Claw{2}),
    row(1, kMonstrosity, summon, Summon{7}),
    row(2, kMonstrosityUp, summon, Summon{8}),
    row(1, kSnake, snake, Snake{false}),
    row(2, kSnakeUp, snake, Snake{true}),
    row(1, kNose, nose, Nose{false, {90, 225, 315}, 1.0}),
    row(2, kNoseUp, nose, Nose{true, {0, 90, 180, 270}, 0.8}),
    row(1, kCrazyStraw, summon, Summon{9}),
    row(2, kCrazyStrawUp, summon, Summon{10}),
    row(1, kEvilGoose, evilGoose, Goose{2, false}),
    row(2, kEvilGooseUp, evilGoose, Goose{4, true}),
    row(1, kFlamingSkull, flamingSkull, Skull{9, 3, 1, 1}),
    row(2, kFlamingSkullUp, flamingSkull, Skull{99, 65, 0, 20}),
    row(1, kSeaCucumber, seaCucumber, Cucumber{false}),
    row(2, kSeaCucumberUp, seaCucumber, Cucumber{true}),
    row(1, kPedro, pedro, Pedro{1}),
    row(2, kPedroUp, pedro, Pedro{2}),
    row(1, kFlyAgaric, flyAgaric, Agaric{1.2}),
    row(2, kFlyAgaricUp, flyAgaric, Agaric{1.4}),
    row(1, kFingerPuppet, fingerPuppet, Puppet{1}),
    row(2, kFingerPuppetUp, fingerPuppet, Puppet{2}),
    row(1, kJacks, summon, Summon{3}),
    row(2, kJacksUp, summon, Summon{4}),
};

}  // namespace

}  // namespace glorp
