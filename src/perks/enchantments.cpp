/*
 * Builds the table of enchantment kinds, lays enchantments on pegs and carries them from their
 * empty look to their firing. EnchantPeg finds the kind's class in EnchantMGMT's table, creates
 * the enchantment above the peg and links the two. ParEnchant's timers then take over the peg's
 * life, reveal the look, and run effect once EnchQueue has set a firing timer. The coats share one
 * frame number, EnchantImgId, written by the EnchImgIdSync clock. A bolt uncovers the enchantment
 * at its target, and the last bolt to go asks for a board rebuild. The manager has to exist first:
 * without it EnchantPeg lays nothing.
 */
#include "perks/enchantments.h"

#include <cmath>

#include "board/board_art.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game_modes.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/tooltip.h"
#include "perks/enchant_art.h"
#include "perks/enchant_queue.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace glorp {

// The frame shared by the coats; -1 means no clock is running, and readers then keep the frame
// they have.
double EnchantImgId = -1;

GLORP_REGISTER(EnchantMGMT)
GLORP_REGISTER_ABSTRACT(ParEnchant)
GLORP_REGISTER(EnchImgIdSync)
GLORP_REGISTER(EnchanterBolt)
GLORP_REGISTER(BedrockCrack)

namespace {

// One row of the table, whose position is the kind's number. The fills go into the description's
// text; the family is 0 for gems, 1 for rocks and -1 for the rest.
struct KindRow {
  const char* cls;  // after "Enchant_"; nullptr: no class
  std::vector<TextArg> fills;
  double family;
};

// The kinds in order, 0 to 43. Kinds 26, 31, 35 and 41 are named and described, but nothing
// lays them, so they have no class.
std::vector<KindRow> kindRows() {
  // A kind's number is its place in this list, so a row added or removed in the middle would shift
  // every kind after it away from its class's kKind.
  const std::string lineBreak = "\n";
  return {
      {nullptr, {}, -1},
      {"GNugget", {1}, -1},
      {"Bedrock", {2}, -1},
      {"HydroBomb", {}, -1},
      {"Ghillie", {}, -1},
      {"Negative", {}, -1},
      {"Electron", {2}, -1},
      {"Crazy", {"1.5"}, -1},
      {"Husk", {}, -1},
      {"Nitro", {8}, -1},
      {"Blowfish", {75, 25}, -1},
      {"Nucleus", {"1.5"}, -1},
      {"Spikey", {}, -1},
      {"Circuit", {lineBreak}, -1},
      {"Smiley", {}, -1},
      {"Mutant", {}, -1},
      {"Psychic", {}, -1},
      {"Booger", {}, -1},
      {"SnowGlobe", {}, -1},
      {"Burglar", {}, -1},
      {nullptr, {"\""}, -1},
      {"Dwarf_Ruby", {}, 0},
      {"Dwarf_Garnet", {50}, 0},
      {"Dwarf_Sapphire", {}, 0},
      {"Dwarf_Emerald", {4}, 0},
      {"Dwarf_Amethyst", {lineBreak}, 0},
      {nullptr, {}, 0},
      {"Dwarf_Topaz", {}, 0},
      {"Dwarf_Opal", {50}, 0},
      {"Dwarf_Aventurine", {50}, 0},
      {"Dwarf_Diamond", {4, 20}, 0},
      {nullptr, {lineBreak, 4, 20}, 0},
      {"Dwarf_GoldenDiamond", {20}, 0},
      {"Dwarf_Malachite", {4}, 0},
      {"Dwarf_Tourmaline", {2}, 0},
      {nullptr, {}, 0},
      {"Dwarf_Peridot", {100}, 0},
      {"Dwarf_Amber", {3}, 0},
      {"Dwarf_Coal", {0}, 1},
      {"Dwarf_Slate", {3, 4, 5}, 1},
      {"Dwarf_FoolsGold", {20}, 1},
      {nullptr, {}, 1},
      {"Dwarf_Sulfur", {3}, 1},
      {"Dwarf_Sandstone", {}, 1},
  };
}

EnchantMGMT* manager() { return rt().first<EnchantMGMT>(); }

// How near its peg a bolt counts as arrived.
constexpr double kBoltArrival = 6;

// Kinds are held as doubles, so the number is cut to a whole index and checked against the list:
// -1 or a kind past the end gives null. The pointer leads into the vector and holds only while
// that vector is unchanged.
template <class T>
const T* row(const std::vector<T>& v, double kind) {
  const auto k = static_cast<long>(kind);
  return k >= 0 && k < static_cast<long>(v.size()) ? &v[static_cast<std::size_t>(k)] : nullptr;
}

}  // namespace

// ---- EnchantMGMT ----

void EnchantMGMT::onCreate() {
  // Index 0 is unused, so cells 1 to 21 can index directly; -1 marks a cell without an
  // enchantment.
  EnchantGrid.assign(22, -1);
  const std::vector<KindRow> rows = kindRows();
  Enchant.clear();
  EnchantDesc.clear();
  EnchantObj.clear();
  EnchantSpr.clear();
  DTEnchantType.clear();
  // The five lists grow together, one entry a kind, so the same index fits them all. The rows are
  // read unchecked, so there must be at least kEnchKinds of them.
  for (int k = 0; k < kEnchKinds; ++k) {
    const KindRow& r = rows[static_cast<std::size_t>(k)];
    Enchant.push_back(Text("peg_name" + std::to_string(k)));
    EnchantDesc.push_back(TextWithArgs("peg_desc" + std::to_string(k), r.fills));
    // A kind without a class gets an empty name, which EnchantPeg and the queue's copies take as a
    // kind that cannot be made.
    EnchantObj.push_back(r.cls ? std::string("Enchant_") + r.cls : std::string());
    EnchantSpr.push_back(ench_spr::look(k));
    DTEnchantType.push_back(r.family);
  }
}

// ---- ParEnchant ----

void ParEnchant::onCreate() {
  imageSpeed = 0;
  if (EnchantImgId >= 0) imageIndex = EnchantImgId;
  // The peg's life is read a frame later because EnchantPeg sets MyBoundPeg, and the queue sets
  // EnchTempInst, only after the creation.
  setTimer(kTakePegLife, 1);
  setTimer(kReveal, revealDelay());
}

void ParEnchant::onDestroy() {
  // The sparks show only for a forced removal; an enchantment that goes in the ordinary way leaves
  // quietly.
  if (ForceDestroy != 0 && !modifierInForce(RunModifier::SV11)) Part_ColFireworks(*this, PartAmt(20), 8421504);
}

SpriteId ParEnchant::kindLook() const {
  const EnchantMGMT* em = manager();
  const SpriteId* s = em ? row(em->EnchantSpr, MyEnchantID) : nullptr;
  return s ? *s : kNoSprite;
}

// The peg is found by position, not through MyBoundPeg, so a peg that has since replaced the first
// one on this spot is found too.
Entity* ParEnchant::pegHere() const { return rt().instanceAt(ParPeg::classInfo(), x, y); }

void ParEnchant::onTimer(int n) {
  switch (n) {
    case kTakePegLife:
      if (EnchTempInst != 0 || InheritPegLife == 0) break;
      // Life is counted in rungs (MyPegID), not in the peg's number. A peg on rung 1 gives a base
      // life of 1, which makes TriggerEnchant queue a copy for a first-hit kind.
      if (auto* peg = rt().find<ParPeg>(MyBoundPeg)) EnchBaseLife = EnchLife = peg->MyPegID;
      break;
    case kFire:
      // Several hits can queue the same enchantment before its first release, since the count only
      // rises at a firing. The later releases end here.
      if (firesOnce() && EnchTrigCount != 0) break;
      // Counted before the effect runs, so a hit the effect itself causes already finds this
      // enchantment fired.
      EnchTrigCount += 1;
      logEnchantment(*this, EventLogEntry::Kind::EnchFire);
      effect(false);
      // The effect may have destroyed the enchantment, so it is checked before its sprite changes.
      if (alive() && spentLook() != kNoSprite) sprite = spentLook();
      break;
    case kFireTemp:
      EnchTrigCount += 1;
      logEnchantment(*this, EventLogEntry::Kind::EnchFire);
      effect(true);
      // A copy lives for one firing and is removed here unless its effect already did so.
      if (alive()) destroy();
      break;
    case kReveal:
      // Tried once: one that falls while a bolt flies waits for its bolt or the rebuild.
      if (rt().exists<EnchanterBolt>()) break;
      // A kind that has fired keeps its spent look; a late reveal must not put the fresh coat
      // back.
      if (EnchTrigCount > 0 && spentLook() != kNoSprite) break;
      sprite = kindLook();
      if (EnchantImgId >= 0) imageIndex = EnchantImgId;
      break;
    default:
      break;
  }
}

void ParEnchant::everyFrame() {
  if (EnchantImgId >= 0) imageIndex = EnchantImgId;
}

void ParEnchant::onStep() { everyFrame(); }

bool ParEnchant::describe(Tooltip& out) const {
  const EnchantMGMT* em = manager();
  const std::string* name = em ? row(em->Enchant, MyEnchantID) : nullptr;
  const std::string* text = em ? row(em->EnchantDesc, MyEnchantID) : nullptr;
  const double* type = em ? row(em->DTEnchantType, MyEnchantID) : nullptr;
  // Without a manager or a matching row the tooltip gets empty texts and type -1, and the answer
  // is still true.
  out.name = name ? *name : "";
  out.text = text ? *text : "";
  out.type = type ? *type : -1;
  return true;
}

// ---- the clock ----

void EnchImgIdSync::onCreate() {
  imageIndex = 0;
  // Set at once, so enchantments laid in the same frame as the clock already have a valid frame to
  // take.
  EnchantImgId = 0;
}

void EnchImgIdSync::onStep() { EnchantImgId = imageIndex; }

void EnchImgIdSync::onDestroy() { EnchantImgId = -1; }

// Leaving the board removes the clock without its destruction.
void EnchImgIdSync::onRoomEnd() {
  // A persistent clock goes on into the next room, so its frame stays in force.
  if (!persistent) EnchantImgId = -1;
}

// ---- the bolt ----

void EnchanterBolt::onCreate() {
  sprite = ench_spr::bolt();
  imageSpeed = 0;
  imageIndex = 0;
  // EnchantThroughBolt lays the enchantment after making the bolt, so the search for it waits a
  // frame.
  setTimer(kStrike, 1);
}

void EnchanterBolt::onTimer(int n) {
  if (n != kStrike) return;
  if (Entity* peg = rt().find(TargetPeg)) {
    Entity* e = rt().instanceAt(ParEnchant::classInfo(), peg->x, peg->y);
    TargetEnch = e ? e->id() : kNone;
  }
}

void EnchanterBolt::onStep() {
  Entity* peg = rt().find(TargetPeg);
  if (!peg) {
    destroy();
    return;
  }
  const bool quiet = modifierInForce(RunModifier::SV11);
  const double dx = peg->x - x, dy = peg->y - y;
  // Screen y grows downwards, so dy is negated: a peg straight above gives 90 degrees. On the very
  // spot the last angle is kept.
  if (dx != 0 || dy != 0) angle = std::atan2(-dy, dx) * 180 / 3.14159265358979323846;
  // Each step covers a quarter of what is left, so the bolt slows down and never quite gets there.
  // From 100 pixels away it is at 75, then 56.25, and comes within kBoltArrival at the tenth step.
  x += dx / 4;
  y += dy / 4;
  if (!quiet) Part_Enchanter(*this, PartAmt(5), EnchantBoltBoss != 0 ? 1 : 0);
  if (std::hypot(peg->x - x, peg->y - y) > kBoltArrival) return;
  // If no enchantment was found, or it has gone since, the bolt just ends.
  if (auto* ench = rt().find<ParEnchant>(TargetEnch)) {
    ench->sprite = ench->kindLook();
    if (EnchantImgId >= 0) ench->imageIndex = EnchantImgId;
    // The SV11 modifier leaves out the sound and sparks, but the look above is uncovered either
    // way.
    if (!quiet) {
      rt().audio().play(board_snd::pegHit(), 1, false, 1, 2);
      if (EnchantBoltBoss != 0)
        Part_ColFireworks(*ench, PartAmt(20), 255);
      else
        Part_Fireworks(*ench, PartAmt(20));
    }
  }
  destroy();
}

// The bolt being destroyed is still counted here, so a count of 1 means no other is in flight. A
// refresh that already exists is not doubled.
void EnchanterBolt::onDestroy() {
  // The last bolt to go rebuilds the board, so every enchantment shows its look.
  if (rt().count<EnchanterBolt>() == 1 && !rt().exists<SafetyGridRefresh>())
    rt().create<SafetyGridRefresh>(0, 0, "GAME");
}

void EnchanterBolt::reflect(FieldVisitor& v) {
  v.field("EnchantBoltBoss", EnchantBoltBoss);
  v.field("TargetPeg", TargetPeg);
  v.field("TargetEnch", TargetEnch);
}

void BedrockCrack::onCreate() {
  sprite = ench_spr::crack();
  imageSpeed = 0;
  imageIndex = 0;
}

// ---- binding ----

void EnchantPeg(Entity& peg, double kind, bool showNow) {
  // Kinds out of range, rows with an empty class name and classes that cannot be made are all
  // turned away before the peg is touched.
  EnchantMGMT* em = manager();
  const std::string* cls = em ? row(em->EnchantObj, kind) : nullptr;
  const ClassInfo* c = cls && !cls->empty() ? tableClass(*cls) : nullptr;
  if (!c || !c->isA(ParEnchant::classInfo()) || !c->make) {
    log("EnchantPeg: kind", kind, "has no enchantment class");
    return;
  }
  Entity* e = rt().createAtDepth(*c, peg.x, peg.y, peg.depth() - 1);
  if (!e || !e->alive()) return;
  auto* ench = static_cast<ParEnchant*>(e);
  ench->MyBoundPeg = peg.id();
  ench->sprite = showNow ? ench->kindLook() : ench_spr::empty();
  if (rt().exists<EnchImgIdSync>() && EnchantImgId >= 0) ench->imageIndex = EnchantImgId;
  if (modifierInForce(RunModifier::SV11)) {
    auto* flash = rt().createAtDepth<BlankObj>(peg.x, peg.y, peg.depth() - 2);
    flash->sprite = ench_spr::appear();
    flash->imageIndex = 0;
    const double* fam = row(em->DTEnchantType, kind);
    // Only rocks, family 1, get the first colour; gems and the kinds of family -1 share the other.
    flash->blend = fam && *fam == 1 ? 255 : 65280;
    // Matches the 19 frames of the appear sprite, so the two numbers have to change together.
    flash->setTimer(BlankObj::kGone, 19);
  }
  auto* p = peg.as<ParPeg>();
  // Something other than a ParPeg keeps the coat laid on it but gets no link back and no entry in
  // EnchantGrid.
  if (!p) return;
  p->MyEnchInst = ench->id();
  if (GridCell* cell = p->cell()) {
    const auto n = static_cast<std::size_t>(cell->GridVal);
    if (n >= 1 && n < em->EnchantGrid.size()) em->EnchantGrid[n] = kind;
  }
}

}  // namespace glorp
