// What item kinds 35 to 49 (seal, rock, mollusk, water bear, tree, clay buddy, asbestos,
// cheese house, fly, disguise, baby) and their upgraded forms do when they fire.
#include <vector>

#include "board/peg.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/item_kinds.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/seams.h"
#include "core/summons.h"
#include "fx/board_cues.h"
#include "fx/floating_number.h"
#include "fx/particles_fx.h"
#include "fx/smack_marker.h"
#include "item_effects/effect_steps.h"
#include "item_effects/kinds_35_49_sounds.h"
#include "item_effects/summons.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_transform.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

using namespace item_kind;

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }

// ---- HappySeal (35, 103) ----

constexpr int kSmackText = rgb(255, 170, 60);

// A whole 0..16 pixels either way; the marker's place is only a look.
double smackJitter() {
  Rng& r = rt().cosmeticRng();
  const double d = static_cast<double>(r.irandomRange(0, 16));
  return r.irandomRange(0, 1) == 0 ? -d : d;
}

struct Point {
  double x, y;
};

Point smackMarker(const ParPeg& peg) {
  const Point at{peg.x + smackJitter(), peg.y + smackJitter()};
  FX_PegSmack(at.x, at.y, peg.depth() - 1);
  return at;
}

void smackText(double x, double y) { FlyingNumber(x, y - 40, kSmackText, Text("peg_smacked"), 3, 1); }

void HappySeal(ItemParent&) {
  const std::vector<ParPeg*> pegs = ShuffledLivePegs(2, false);
  for (ParPeg* p : pegs) {
    smackMarker(*p);
    HalvingCount();
    smackText(p->x, p->y);
  }
  if (!pegs.empty()) ItemSound(kinds35_snd::smack());
}

// Each peg smacked twice over: two markers, two halving counts but one halving of the shot's
// count, two texts.
void HappySealUpgraded(ItemParent&) {
  const std::vector<ParPeg*> pegs = ShuffledLivePegs(2, false);
  LvlMGMT* l = lvl();
  for (ParPeg* p : pegs) {
    smackMarker(*p);
    const Point second = smackMarker(*p);
    HalvingCount();
    if (l) StepHalveCounters(*l);
    smackText(p->x, p->y);
    // The second text takes its marker's side but stands over the first, so both read.
    smackText(second.x, p->y - 36);
  }
  if (!pegs.empty()) ItemSound(kinds35_snd::doubleSmack());
}

// ---- FriendlyRock (37, 105) ----

void FriendlyRock(int topRung) {
  const auto low = [topRung](const ParPeg& p) { return p.MyPegID >= 1 && p.MyPegID <= topRung; };
  for (ParPeg* p : ShuffledLivePegs(4, false, low)) DoublePeg(p);
}

// ---- Mollusk (39, 107) ----

// An active item of the class stands somewhere; one hidden behind a stand-in is inactive.
bool held(const std::string& cls) {
  const ClassInfo* c = tableClass(cls);
  return c && rt().exists(*c);
}

void Mollusk(ItemParent& self, bool rare) {
  ItemMGMT* im = manager();
  if (!im) return;
  std::vector<int> candidates;
  for (int k = 0; k < static_cast<int>(im->ItemObj.size()); ++k) {
    const auto i = static_cast<std::size_t>(k);
    if (k == kSquid || k == kMollusk || im->ItemType[i] != 0) continue;
    const double tier = im->ItemTier[i];
    if (rare ? tier != 1 && tier != 2 : tier != 0) continue;
    const double pool = im->InItemPool[i];
    if (pool != 1 && pool != 2 && pool != 4) continue;
    const auto pair = static_cast<std::size_t>(im->ItemPair[i]);
    if (held(im->ItemObj[i]) || (pair < im->ItemObj.size() && held(im->ItemObj[pair]))) continue;
    candidates.push_back(k);
  }
  if (candidates.empty()) return;
  rt().rng().shuffle(candidates);
  MutateItem(self, 1, candidates.front());
}

// ---- Tardigrade (40, 108) ----

void Tardigrade(int num, int den) {
  if (WithOdds(num, den)) DoublePeg(RandomLivePegByShuffle());
}

// ---- PlasticTree (41, 109) ----

// The second look comes after the halving, so a halved peg can be the one raised.
void PlasticTree(ItemParent&) {
  HalvePeg(HighestLivePeg());
  DoubleDoublePeg(LowestLivePeg());
}

void PlasticTreeUpgraded(ItemParent&) {
  if (WithOdds(1, 2)) HalvePeg(HighestLivePeg());
  DoubleDoublePeg(LowestLivePeg());
}

// ---- Asbestos (43, 111) ----

// The kind of the item standing in slot 2, or -1 when there is nothing the Asbestos may replay.
int slotTwoKind(const ItemParent& self, const ItemMGMT& im) {
  if (self.WhatSlot == 2 || im.ItemInst.size() <= 2) return -1;
  const auto* other = rt().find<ItemParent>(im.ItemInst[2]);
  if (!other) return -1;
  const int k = static_cast<int>(other->MyItemID);
  if (!im.validKind(k) || k == kAsbestos || k == kAsbestosUp) return -1;
  return k;
}

// The cue, then slot 2's kind replayed at the Asbestos's own level: `atLevel` maps the kind
// to the form that level's routine holds.
template <class AtLevel>
void replaySlotTwo(ItemParent& self, std::initializer_list<double> pitches, AtLevel atLevel) {
  ItemMGMT* im = manager();
  if (!im) return;
  const int k = slotTwoKind(self, *im);
  if (k < 0) return;
  ItemSound(kinds35_snd::asbestos(), 1, pitches);
  Part_Impact(PartAmt(20), self.x, self.y);
  ReplayItemEffect(self, atLevel(*im, k));
}

int pairOf(const ItemMGMT& im, int k) { return static_cast<int>(im.ItemPair[static_cast<std::size_t>(k)]); }
bool upgradedKind(const ItemMGMT& im, int k) { return im.ItemLevel[static_cast<std::size_t>(k)] == 2; }

void Asbestos(ItemParent& self) {
  replaySlotTwo(self, {0.5, 0.6, 0.7},
                [](const ItemMGMT& im, int k) { return upgradedKind(im, k) ? pairOf(im, k) : k; });
}

// An evil kind has no upgraded form: its own id finds no upgraded entry, so only the cue is left.
void AsbestosUpgraded(ItemParent& self) {
  replaySlotTwo(self, {0.8, 0.9, 1.0}, [](const ItemMGMT& im, int k) {
    return upgradedKind(im, k) || im.isEvil(k) ? k : pairOf(im, k);
  });
}

// ---- CheeseHouse (44, 112) ----

void CheeseHouse(ItemParent& self, double early, double late) {
  seams::AddNumber(CurrentRnd < 30 ? early : late, self.id(), "");
}

// ---- WinglessFly (47, 115) ----

// The first peg of the shot was worth the launch's highest value (both known this shot).
bool firstHitWasTop() {
  const LvlMGMT* l = lvl();
  return l && l->Initial_HighPegNum != -1 && l->Initial_FirstPegNum == l->Initial_HighPegNum;
}

void WinglessFly(ItemParent& self, double f) {
  if (firstHitWasTop()) MultiplyScore(self, f, false, true);
}

// ---- DisguiseGlasses (48, 116) ----

struct TwoPegs {
  Id first = kNone, second = kNone;
};

TwoPegs disguiseTargets() {
  TwoPegs t;
  ParPeg* a = RandomLivePegByTries();
  if (!a) return t;
  t.first = a->id();
  if (ParPeg* b = SecondRandomLivePegByTries(a, 2)) t.second = b->id();
  return t;
}

// Popped by id: a peg that went in the meantime is not popped.
void DisguiseGlasses(ItemParent&) {
  const TwoPegs t = disguiseTargets();
  PopPeg(t.first, "");
  PopPeg(t.second, "");
}

// The second pop of each peg lands while it waits to step down, so it is queued there.
void DisguiseGlassesUpgraded(ItemParent&) {
  const TwoPegs t = disguiseTargets();
  PopPeg(t.first, "");
  PopPeg(t.first, "");
  PopPeg(t.second, "");
  PopPeg(t.second, "");
}

// ---- KingBaby (49, 117) ----

void copyHighest(ParPeg& low, const ParPeg& high) {
  Part_PegCopy(low, PartAmt(20), true);
  SpawnPeg(1, &low, static_cast<int>(high.MyPegID));
}

void babyVoice(double pitch) {
  ItemSound(rt().cosmeticRng().irandomRange(0, 1) == 0 ? kinds35_snd::babyVoice1() : kinds35_snd::babyVoice2(), 1,
            {pitch});
}

void KingBaby(ItemParent&) {
  ParPeg* low = LowestLivePeg();
  ParPeg* high = HighestLivePeg();
  if (!low || !high || low == high) return;
  copyHighest(*low, *high);
  babyVoice(1.0);
}

// Also the second lowest, found before either copy; one voice for both.
void KingBabyUpgraded(ItemParent&) {
  ParPeg* high = HighestLivePeg();
  ParPeg* low = LowestLivePeg();
  ParPeg* next = low ? LowestLivePeg(low) : nullptr;
  if (!high) return;
  bool copied = false;
  for (ParPeg* p : {low, next})
    if (p && p != high) {
      copyHighest(*p, *high);
      copied = true;
    }
  if (copied) babyVoice(0.8);
}

const EffectRows kRows{
    {1, kHappySeal, HappySeal},
    {2, kHappySealUp, HappySealUpgraded},
    {1, kFriendlyRock, [](ItemParent&) { FriendlyRock(5); }},
    {2, kFriendlyRockUp, [](ItemParent&) { FriendlyRock(8); }},
    {1, kMollusk, [](ItemParent& self) { Mollusk(self, false); }},
    {2, kMolluskUp, [](ItemParent& self) { Mollusk(self, true); }},
    {1, kTardigrade, [](ItemParent&) { Tardigrade(1, 4); }},
    {2, kTardigradeUp, [](ItemParent&) { Tardigrade(2, 3); }},
    {1, kPlasticTree, PlasticTree},
    {2, kPlasticTreeUp, PlasticTreeUpgraded},
    {1, kClayManGuy, [](ItemParent& self) { SummonEntity(5, &self); }},
    {2, kClayManGuyUp, [](ItemParent& self) { SummonEntity(6, &self); }},
    {1, kAsbestos, Asbestos},
    {2, kAsbestosUp, AsbestosUpgraded},
    {1, kCheeseHouse, [](ItemParent& self) { CheeseHouse(self, 300, 3000); }},
    {2, kCheeseHouseUp, [](ItemParent& self) { CheeseHouse(self, 750, 7500); }},
    {1, kWinglessFly, [](ItemParent& self) { WinglessFly(self, 2.5); }},
    {2, kWinglessFlyUp, [](ItemParent& self) { WinglessFly(self, 5); }},
    {1, kDisguiseGlasses, DisguiseGlasses},
    {2, kDisguiseGlassesUp, DisguiseGlassesUpgraded},
    {1, kKingBaby, KingBaby},
    {2, kKingBabyUp, KingBabyUpgraded},
};

}  // namespace

}  // namespace glorp
