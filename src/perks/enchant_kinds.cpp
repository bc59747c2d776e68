// The helpful kinds the special events lay: coins, points and blasts.
#include "perks/enchant_kinds.h"

#include "board/ball.h"
#include "board/board_art.h"
#include "board/coins.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "item_effects/beams.h"
#include "item_effects/blasts.h"
#include "perks/enchant_art.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

// Ghillie, Smiley, Mutant and Psychic read the copy flag; the other kinds here do the same work
// for the enchantment itself and for a temporary copy. Scores go through seams::AddNumber with an
// enchantment's id as their source.
GLORP_REGISTER(Enchant_GNugget)
GLORP_REGISTER(Enchant_HydroBomb)
GLORP_REGISTER(Enchant_Ghillie)
GLORP_REGISTER(Enchant_Crazy)
GLORP_REGISTER(Enchant_Nitro)
GLORP_REGISTER(Enchant_Blowfish)
GLORP_REGISTER(Enchant_Smiley)
GLORP_REGISTER(Enchant_Mutant)
GLORP_REGISTER(Enchant_Psychic)
GLORP_REGISTER(Enchant_Booger)

namespace {

constexpr double kPi = 3.14159265358979323846;

// Silent while ItemSfx is 0.
void effectSound(SoundId s, int priority, double gain) {
  if (ItemSfx != 0) rt().audio().play(s, priority, false, gain);
}

}  // namespace

// ---- 1: one coin ----

void Enchant_GNugget::effect(bool) {
  effectSound(board_snd::coin(), 2, 0.8);
  rt().createAtDepth<GhostCoin>(x, y, depth() - 1);
  Part_ColFireworks(*this, PartAmt(20), 65535);
}
// ParEnchant::onTimer puts this look on after the effect, and the later reveal leaves it in place
// once the enchantment has fired.
SpriteId Enchant_GNugget::spentLook() const { return ench_spr::spent(kKind); }

// ---- 3: pops every peg ----

void Enchant_HydroBomb::effect(bool) {
  // The peg under the bomb is not left out, so it is popped too. The flash needs a class
  // registered under that name with a maker; without one the pops still happen.
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    if (!e->alive()) continue;
    if (const ClassInfo* fx = classNamed(named::MOAPFX); fx && fx->make) rt().create(*fx, e->x, e->y, "Prompts");
    PopPeg(static_cast<ParPeg*>(e), "Explosion");
  }
}
SpriteId Enchant_HydroBomb::spentLook() const { return ench_spr::spent(kKind); }

// ---- 4: snipes the best other peg ----

void Enchant_Ghillie::effect(bool copy) {
  LvlMGMT* l = lvl();
  if (!l) return;
  Entity* mine = pegHere();
  ParPeg* best = nullptr;
  double bestValue = 0;
  double bx = -1, by = -1;
  // Cells count from 1, so index 0 is skipped, and both coordinate tables bound the walk.
  for (int n = 1; n <= 21 && n < static_cast<int>(l->GridX.size()) && n < static_cast<int>(l->GridY.size()); ++n) {
    auto* p = static_cast<ParPeg*>(rt().instanceAt(ParPeg::classInfo(), l->GridX[n], l->GridY[n]));
    // The comparison is strict and starts at 0: pegs worth 0 or less are never picked, and a tie
    // stays with the lower cell. With 5, 8 and 8 in cells 3, 7 and 9, cell 7 is hit.
    if (!p || p == mine || p->PegNum <= bestValue) continue;
    best = p;
    bestValue = p->PegNum;
    bx = l->GridX[n];
    by = l->GridY[n];
  }
  if (best) PopPeg(best, HitSource());
  // A copy pops its target without the sniper effect.
  if (copy) return;
  if (const ClassInfo* fx = classNamed(named::SniperFX); fx && fx->make) rt().createAtDepth(*fx, bx, by, depth() - 1);
}

// ---- 7: half the shot's score again ----

void Enchant_Crazy::effect(bool) {
  // Half of the score as it stands at the firing is added: 200 gains 100 and becomes 300, the 1.5
  // of the description. Points made later are not included.
  if (LvlMGMT* l = lvl()) seams::AddNumber(l->PotentialNum * 0.5, id(), "");
  effectSound(ench_snd::positive(), 1, 1);
  Part_BigFireworksCol(*this, PartAmt(30), 65280);
}
SpriteId Enchant_Crazy::spentLook() const { return ench_spr::spent(kKind); }

// ---- 9: eight blasts in a cross ----

void Enchant_Nitro::effect(bool) {
  // Offsets from the peg, two steps of 110 along each arm. The blasts all start at the centre and
  // get their targets afterwards: from x 500 the horizontal ones aim at 280, 390, 610 and 720.
  static constexpr double kAt[8][2] = {{-220, 0}, {-110, 0}, {110, 0}, {220, 0},
                                       {0, -220}, {0, -110}, {0, 110}, {0, 220}};
  for (const auto& d : kAt) {
    auto* blast = rt().create<SmExplosion>(x, y, "Prompts");
    blast->sprite = ench_spr::smExplosionAlt();
    blast->TarX = x + d[0];
    blast->TarY = y + d[1];
  }
}
SpriteId Enchant_Nitro::spentLook() const { return ench_spr::spent(kKind); }

// ---- 10: doubles most other pegs, halves the rest ----

void Enchant_Blowfish::effect(bool) {
  Part_Bubbles(*this, PartAmt(20));
  Entity* mine = pegHere();
  // Ids are collected first and looked up again one by one, so a peg that goes while others are
  // being changed is skipped.
  std::vector<Id> pegs;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (e->alive() && e != mine && !static_cast<ParPeg*>(e)->PegDead) pegs.push_back(e->id());
  for (Id id : pegs) {
    auto* p = rt().find<ParPeg>(id);
    if (!p) continue;
    // Three of the four entries double, which gives the 75 and 25 percent of the description. The
    // draw is made for each peg separately.
    if (rt().rng().choose(std::vector<int>{1, 1, 1, 0}) == 1)
      DoublePeg(p);
    else
      HalvePeg(p);
  }
}
SpriteId Enchant_Blowfish::spentLook() const { return ench_spr::spent(kKind); }

// ---- 14 and 15: the peg scores again ----

namespace {
// Reads the peg standing here at the firing, so a replacement scores its own value. Without a peg
// nothing is added, but the particles still play.
void scoreAgain(ParEnchant& e, bool copy) {
  if (copy) {
    // Copies are made at rung 1, where a peg is worth 1.
    seams::AddNumber(1, e.id(), "");
  } else if (auto* p = static_cast<ParPeg*>(e.pegHere())) {
    seams::AddNumber(p->PegNum, e.id(), "");
  }
  Part_Smiley(e, PartAmt(10));
}
}  // namespace

void Enchant_Smiley::effect(bool copy) { scoreAgain(*this, copy); }
void Enchant_Mutant::effect(bool copy) { scoreAgain(*this, copy); }

// ---- 16: every psychic peg scores ----

void Enchant_Psychic::effect(bool copy) {
  // The walk includes the enchantment that fires, and copies too, as they share the class. Each
  // scores the peg at its own place under its own id: pegs worth 4, 10 and 25 add 39 in three
  // entries.
  for (Entity* e : rt().all(Enchant_Psychic::classInfo())) {
    if (!e->alive()) continue;
    auto* psychic = static_cast<Enchant_Psychic*>(e);
    auto* p = static_cast<ParPeg*>(psychic->pegHere());
    if (!p) continue;
    seams::AddNumber(p->PegNum, psychic->id(), "");
    if (!copy) Part_ColFireworks(*psychic, PartAmt(15), 13369548);
  }
}

// ---- 17: two snot shots ----

void Enchant_Booger::effect(bool) {
  if (!pegHere()) return;
  for (int i = 0; i < 2; ++i) {
    const double dir = static_cast<double>(rt().rng().irandomRange(0, 359));
    const double r = dir * kPi / 180;
    // The sine is subtracted because y grows downwards: a direction of 90 starts the shot 64 above
    // the peg, and setMotion sends it on the same way.
    auto* shot = rt().createAtDepth<SnotShot>(x + 64 * std::cos(r), y - 64 * std::sin(r), depth() - 1);
    shot->setMotion(dir, 30);
    shot->angle = dir;
  }
  Part_PegDelete(*this, 8, PartAmt(30));
}

}  // namespace glorp
