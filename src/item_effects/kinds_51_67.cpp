// Effects of item kinds 51 to 60 and 65 to 67, and of their upgraded forms: the goal cut,
// the beams, rays and blasts, the perk refire, the extra balls, the ichor fan and the
// left-forcing block.
#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "board/ball.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/item_kinds.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "core/shared.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"
#include "item_effects/effect_art.h"
#include "item_effects/effect_steps.h"
#include "item_effects/falling_particles.h"
#include "item_effects/item_sounds.h"
#include "item_effects/summons.h"
#include "items/item_parent.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

using namespace item_kind;

Rng& rng() { return rt().rng(); }

int whole(std::int64_t lo, std::int64_t hi) { return static_cast<int>(rng().irandomRange(lo, hi)); }

double pointDirection(double x1, double y1, double x2, double y2) {
  double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / 3.14159265358979323846;
  return d < 0 ? d + 360 : d;
}

// ---- 51 / 119: the goal falls to `factor` of itself, and every peg is halved ----
void mannequinHead(ItemParent& self, double factor) {
  LvlMGMT* l = lvl();
  if (!l) return;
  double goal = Goal * factor;
  if (goal < l->RoundNumCutOff) goal = roundHalfEven(goal);
  goal = std::max(1.0, goal);
  Goal = goal;
  const auto rnd = static_cast<std::size_t>(CurrentRnd);
  if (CurrentRnd >= 0 && rnd < l->RoundGoal.size()) l->RoundGoal[rnd] = goal;
  // Nothing is added: a score already past the new goal raises nothing here.
  seams::AddNumber(0, self.id(), "");
  ForEveryLivePeg([](ParPeg& p) { HalvePeg(&p); });
}

// ---- 52 / 120: a beam sweeps in from beyond the board toward its middle ----
template <class Beam>
void laserPointer(double pitch) {
  const double x = whole(-35, 1950), y = whole(201, 942);
  const double tx = whole(843, 1047), ty = whole(608, 870);
  auto* beam = rt().create<Beam>(x, y, "Prompts");
  if (beam->alive()) beam->setDirection(pointDirection(x, y, tx, ty));
  ItemSound(item_snd::electric(), 1, {pitch});
}

// ---- 53 / 121: rays on one peg, as many as the first slot's firings ----
void raysAt(const ItemParent& self, const ParPeg& target, int n, bool cues) {
  for (int i = 0; i < n; ++i) {
    auto* ray = rt().createAtDepth<GodLight>(self.x, self.y, self.depth() + 1);
    if (ray->alive()) {
      ray->TarX = target.x;
      ray->TarY = target.y;
      ray->setTimer(GodLight::kStrike, 1 + 3 * i);
    }
    if (!cues) continue;
    auto* cue = rt().createAtDepth<BlankObj>(self.x, self.y, self.depth() - 1);
    if (!cue->alive()) continue;
    cue->sprite = effect_spr::godLight();
    cue->setTimer(BlankObj::kGone, 9);
  }
}

void allSeeingPyramid(ItemParent& self, bool second) {
  LvlMGMT* l = lvl();
  if (!l || l->BoardClearUncon != 0 || l->SlotActvCount.size() < 2) return;
  const int fired = clampToInt(l->SlotActvCount[1], 0, INT_MAX);
  if (fired <= 0) return;
  const std::vector<ParPeg*> targets = ShuffledLivePegs(second ? 2 : 1);
  if (targets.empty()) return;
  const int n = std::clamp(fired, 1, std::max(1, static_cast<int>(targets[0]->MyPegID)));
  raysAt(self, *targets[0], n, true);
  if (targets.size() < 2 || !targets[1]->alive() || targets[1]->PegDead) return;
  raysAt(self, *targets[1], std::clamp(n, 1, std::max(1, static_cast<int>(targets[1]->MyPegID))), false);
}

// ---- 55 / 123: the lowest peg by cells pays `mult` times itself, or a flat sum ----
void twoHeadedTurtle(double mult, double flat) {
  ParPeg* p = LowestLivePegByCells();
  if (!p || p->PegDead) return;
  seams::AddNumber(p->PegNum > 64 ? p->PegNum * mult : flat, p->id(), "");
}

// ---- 58 / 126: every ball there at the start gets `perBall` duplicates ----
void pregnancyTest(int perBall) {
  std::vector<Id> balls;
  for (Entity* e : rt().all(ParGlorp::classInfo()))
    if (e->alive()) balls.push_back(e->id());
  for (Id id : balls) {
    Entity* ball = rt().find(id);
    if (!ball) continue;
    const double x = ball->x, y = ball->y, depth = ball->depth();
    // Past the cap each duplicate goes at once and counts its death, so every one is made.
    for (int i = 0; i < perBall; ++i) {
      auto* d = rt().createAtDepth<GlorpDupe>(x, y, depth);
      if (d->alive()) d->addMotion(whole(0, 359), 15);
    }
  }
}

// ---- 60 / 128: a fan of ichor thrown up and over the board ----
void ouroboros(ItemParent& self, double perDeaths) {
  LvlMGMT* l = lvl();
  if (!l) return;
  const int n = static_cast<int>(std::min(256.0, std::floor(l->GlorpDeaths / perDeaths)));
  static constexpr double kSpeedBySlot[] = {15, 14, 13, 12, 13, 14, 15};
  const int slot = std::clamp(static_cast<int>(self.WhatSlot), 1, 7);
  const double speed = kSpeedBySlot[slot - 1];
  const double aim = pointDirection(self.x, self.y, 939, -123);
  for (int i = 0; i < n; ++i) {
    auto* s = rt().create<IchorStream>(self.x, self.y, "Prompts");
    const double offset = i < 9 ? 4.0 * i : 60.0 / i;
    s->setMotion(aim + (i % 2 == 0 ? offset : -offset), speed);
    s->SummonedBy = self.id();
    s->PlayHitAu = i < 16;
    if (i < 7) s->setTimer(IchorStream::kEmitSound, 2 * i);
  }
}

// ---- 66 / 134: a cosmic blast at a peg found by tries ----
template <class Blast>
void alien(double pitch) {
  ParPeg* p = RandomLivePegByTries();
  if (!p) return;
  rt().createAtDepth<Blast>(p->x, p->y, p->depth() - 1);
  const SoundId s = rt().cosmeticRng().irandomRange(0, 1) == 0 ? item_snd::blast1() : item_snd::blast2();
  ItemSound(s, 1, {pitch});
}

// ---- 67 / 135: the left neighbour is forced once, or twice with the odds `twiceIn` ----
void eBlock(ItemParent& self, int twiceIn, double gain, std::initializer_list<double> pitches) {
  const int left = static_cast<int>(self.WhatSlot) - 1;
  if (left < 1 || !ItemInSlot(left)) return;
  const int times = whole(1, twiceIn) == 1 ? 2 : 1;
  ForceSlotAs(self, left, times, item_snd::block(), gain, pitches);
}

[[maybe_unused]] const EffectRows kRows = {
    {1, kMannequinHead, [](ItemParent& s) { mannequinHead(s, 0.7); }},
    {2, kMannequinHeadUp, [](ItemParent& s) { mannequinHead(s, 0.6); }},
    {1, kLaserPointer, [](ItemParent&) { laserPointer<ElectronBeam>(1.0); }},
    {2, kLaserPointerUp, [](ItemParent&) { laserPointer<HyperBeam>(1.3); }},
    {1, kAllSeeingPyramid, [](ItemParent& s) { allSeeingPyramid(s, false); }},
    {2, kAllSeeingPyramidUp, [](ItemParent& s) { allSeeingPyramid(s, true); }},
    {1, kFishMan, [](ItemParent&) { seams::QueueNewestPerk(1); }},
    {2, kFishManUp, [](ItemParent&) { seams::QueueNewestPerk(2); }},
    {1, kTwoHeadedTurtle, [](ItemParent&) { twoHeadedTurtle(10, 1000); }},
    {2, kTwoHeadedTurtleUp, [](ItemParent&) { twoHeadedTurtle(20, 2000); }},
    {1, kInflatableDolpin,
     [](ItemParent& s) {
       SummonEntity(15, &s);
       ItemSound(item_snd::dolphin());
     }},
    {2, kInflatableDolphinUp,
     [](ItemParent& s) {
       SummonEntity(16, &s);
       ItemSound(item_snd::dolphin(), 1, {0.75});
     }},
    {1, kProfPalmy, [](ItemParent& s) { SummonEntity(13, &s); }},
    {2, kProfPalmyUp, [](ItemParent& s) { SummonEntity(14, &s); }},
    {1, kPregnancyTest, [](ItemParent&) { pregnancyTest(1); }},
    {2, kPregnancyTestUp, [](ItemParent&) { pregnancyTest(2); }},
    {1, kHorsePill,
     [](ItemParent&) {
       if (rng().oneIn(4))
         if (ParPeg* p = HighestLivePeg()) DoublePeg(p);
     }},
    {2, kHorsePillUp,
     [](ItemParent&) {
       if (rng().oneIn(2))
         if (ParPeg* p = HighestLivePeg()) DoublePeg(p);
     }},
    {1, kOuroboros, [](ItemParent& s) { ouroboros(s, 10); }},
    {2, kOuroborosUp, [](ItemParent& s) { ouroboros(s, 5); }},
    {1, kPoopButt,
     [](ItemParent& s) { seams::AddNumber(15 * (lvl() ? lvl()->RestockCount : 0), s.id(), ""); }},
    {2, kPoopButtUp,
     [](ItemParent& s) { seams::AddNumber(40 * (lvl() ? lvl()->RestockCount : 0), s.id(), ""); }},
    {1, kAlien, [](ItemParent&) { alien<CosmoBlast>(1.0); }},
    {2, kAlienUp, [](ItemParent&) { alien<GiantCosmoBlast>(0.8); }},
    {1, kEBlock, [](ItemParent& s) { eBlock(s, 6, 1.0, {1.0}); }},
    {2, kEBlockUp,
     [](ItemParent& s) {
       eBlock(s, 3, 0.6, {0.7, 0.8, 0.9});
     }},
};

}  // namespace

}  // namespace glorp
