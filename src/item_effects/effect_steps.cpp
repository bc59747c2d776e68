/*
 * Keeps two tables of item effects, one per level and keyed by kind, and supplies the steps those
 * effects are built from. Rows handed over during static initialisation wait in a queue; the first
 * call that reaches table() moves them through addRows into the tables, and runEntry then looks a
 * kind up and runs it as the firing item. The peg choosers mostly start from pegEntities and
 * filter out dead pegs themselves. Choices that affect play draw on the game generator, while
 * sound pitch uses the cosmetic one.
 */
#include "item_effects/effect_steps.h"

#include <algorithm>
#include <map>
#include <utility>

#include "board/layout.h"
#include "board/peg.h"
#include "board/pop.h"
#include "core/effect_dispatch.h"
#include "core/game.h"
#include "core/item_kinds.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/board_cues.h"
#include "items/catalogue.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The kinds that replay another item: never replayed themselves.
constexpr int kReplayingKinds[] = {item_kind::kAsbestos, item_kind::kAsbestosUp};

using Table = std::map<int, EffectEntry>;

// Reaches the tables without draining the queue. addRows must use this and not table(), which
// calls addRows itself.
Table& rawTable(int level) {
  static Table base, upgraded;
  return level == 2 ? upgraded : base;
}

// The family files' rows, kept as their static objects hand them over: they are checked
// against the item catalogue on the first use of the routines, so the catalogue is not read
// while the program is still starting (a game missing its catalogue says so, and only that).
std::vector<EffectRow>& familyRows() {
  // A function-local static, because family files add rows from their own static objects and the
  // order in which those run across source files is not fixed. The vector is built on first call,
  // whoever comes first.
  static std::vector<EffectRow> rows;
  return rows;
}

int addRows(const std::vector<EffectRow>& rows);

Table& table(int level) {
  if (!familyRows().empty()) {
    std::vector<EffectRow> rows;
    // The queue is emptied into a local before any row is checked, so a later call finds nothing
    // pending and each queued row is offered to the tables once.
    rows.swap(familyRows());
    addRows(rows);
  }
  return rawTable(level);
}

int& replayDepth() {
  static int depth = 0;
  return depth;
}

void runEntry(int level, ItemParent& self, int kind) {
  const Table& t = table(level);
  auto it = t.find(kind);
  // A kind without a row is a normal case and ends quietly.
  if (it == t.end() || !it->second) return;
  // A copy: an entry may add or remove rows (tests do) without pulling the routine from under itself.
  EffectEntry run = it->second;
  run(self);
}

LvlMGMT* controller() { return lvl(); }

// Accepts any entity, null included, and is true only for a ParPeg that still exists and is not
// marked PegDead. Callers rely on this before casting to ParPeg.
bool live(Entity* e) {
  auto* p = e ? e->as<ParPeg>() : nullptr;
  return p && p->alive() && !p->PegDead;
}

// Pegs marked PegDead are still in this list, since alive() and PegDead are separate states. Each
// caller has to test PegDead itself.
std::vector<ParPeg*> pegEntities() {
  std::vector<ParPeg*> out;
  for (Entity* e : rt().all(ParPeg::classInfo()))
    if (e->alive()) out.push_back(static_cast<ParPeg*>(e));
  return out;
}

}  // namespace

bool HasEffectEntry(int level, int kind) {
  // The catalogue test has to come before the lookup below, which uses the kind directly as an
  // index.
  if ((level != 1 && level != 2) || !CatalogueKindHasEffect(kind)) return false;
  return CatalogueRows()[static_cast<std::size_t>(kind)].level == level;
}

int AddEffectRows(std::initializer_list<EffectRow> rows) {
  table(1);  // the family files' rows first, as they always come first
  return addRows(std::vector<EffectRow>(rows));
}

void AddFamilyEffectRows(std::initializer_list<EffectRow> rows) {
  familyRows().insert(familyRows().end(), rows.begin(), rows.end());
}

namespace {

int addRows(const std::vector<EffectRow>& rows) {
  int taken = 0;
  for (const EffectRow& r : rows) {
    if (!HasEffectEntry(r.level, r.kind) || !r.run) {
      logJoin("effect row refused: kind", r.kind, "has no place at level", r.level);
      continue;
    }
    // emplace leaves an existing entry alone, so the first row for a kind wins and a second one is
    // refused.
    if (!rawTable(r.level).emplace(r.kind, r.run).second) {
      logJoin("effect row refused: kind", r.kind, "at level", r.level, "is already taken");
      continue;
    }
    ++taken;
  }
  return taken;
}

}  // namespace

void RemoveEffectRow(int level, int kind) { table(level).erase(kind); }

bool HasEffectRow(int level, int kind) {
  return (level == 1 || level == 2) && table(level).count(kind) > 0;
}

SetAsideEffectRows::SetAsideEffectRows() {
  // Going through table() drains the queued family rows first, so they are set aside with the rest
  // and do not turn up later in the emptied tables.
  base_.swap(table(1));
  upgraded_.swap(table(2));
}

SetAsideEffectRows::~SetAsideEffectRows() {
  // The swap hands the game's rows back and leaves rows added in the meantime in the members,
  // which are destroyed with this object.
  base_.swap(table(1));
  upgraded_.swap(table(2));
}

void L1_ItemEffect(ItemParent& self, int kind) { runEntry(1, self, kind); }
void L2_ItemEffect(ItemParent& self, int kind) { runEntry(2, self, kind); }

// True means the replay was admitted, not that something ran: a kind without a row still gives
// true. The depth counter is shared by all items, so an effect started by a replay cannot begin
// another one.
bool ReplayItemEffect(ItemParent& self, int kind) {
  if (replayDepth() > 0) return false;
  if (std::find(std::begin(kReplayingKinds), std::end(kReplayingKinds), kind) != std::end(kReplayingKinds))
    return false;
  ++replayDepth();
  if (self.ItemLevel == 1)
    L2_ItemEffect(self, kind);
  else
    L1_ItemEffect(self, kind);
  --replayDepth();
  return true;
}

// ---- choosing pegs ----

ParPeg* RandomLivePegByTries() {
  std::vector<ParPeg*> pegs = pegEntities();
  if (pegs.empty()) return nullptr;
  ParPeg* drawn = nullptr;
  for (int i = 0; i < 21; ++i) {
    // Both ends of the range can be drawn, hence size - 1; the empty check above keeps the range
    // valid.
    drawn = pegs[static_cast<std::size_t>(rt().rng().irandomRange(0, static_cast<std::int64_t>(pegs.size()) - 1))];
    if (!drawn->PegDead) break;
  }
  return drawn;
}

ParPeg* SecondRandomLivePegByTries(const ParPeg* first, int atLeast) {
  std::vector<ParPeg*> pegs = pegEntities();
  if (pegs.empty() || static_cast<int>(pegs.size()) < atLeast) return nullptr;
  ParPeg* drawn = nullptr;
  for (int i = 0; i < 21; ++i) {
    drawn = pegs[static_cast<std::size_t>(rt().rng().irandomRange(0, static_cast<std::int64_t>(pegs.size()) - 1))];
    // If all 21 draws miss, the last one is returned, and it may be dead or be `first` itself.
    if (!drawn->PegDead && drawn != first) break;
  }
  return drawn;
}

std::vector<ParPeg*> ShuffledLivePegs(int n, bool guarded, const std::function<bool(const ParPeg&)>& keep) {
  std::vector<ParPeg*> out;
  LvlMGMT* l = controller();
  // Returns before the shuffle, so a guarded call on a cleared board takes nothing from the game
  // generator.
  if (guarded && l && l->BoardClearUncon != 0) return out;
  for (ParPeg* p : pegEntities())
    if (!p->PegDead && (!keep || keep(*p))) out.push_back(p);
  // The whole filtered list is shuffled before the cut: with 12 live pegs and n = 3, all 12 are
  // mixed and the first 3 kept. A negative n keeps them all.
  rt().rng().shuffle(out);
  if (n >= 0 && static_cast<int>(out.size()) > n) out.resize(static_cast<std::size_t>(n));
  return out;
}

ParPeg* RandomLivePegByShuffle(bool guarded, const std::function<bool(const ParPeg&)>& keep) {
  std::vector<ParPeg*> one = ShuffledLivePegs(1, guarded, keep);
  return one.empty() ? nullptr : one.front();
}

void ForEveryLivePeg(const std::function<void(ParPeg&)>& visit) {
  // Ids are stored, not pointers, because a visit may remove pegs further down the list. Pegs
  // created during the visits are not visited.
  std::vector<Id> snapshot;
  for (ParPeg* p : pegEntities())
    if (!p->PegDead) snapshot.push_back(p->id());
  for (Id id : snapshot)
    if (auto* p = rt().find<ParPeg>(id); p && !p->PegDead) visit(*p);
}

ParPeg* LowestLivePeg(const ParPeg* except) {
  ParPeg* best = nullptr;
  for (ParPeg* p : pegEntities())
    if (!p->PegDead && p != except && (!best || p->PegNum < best->PegNum)) best = p;
  return best;
}

ParPeg* HighestLivePeg() {
  ParPeg* best = nullptr;
  double top = 0;
  for (ParPeg* p : pegEntities())
    if (!p->PegDead && p->PegNum > top) {
      best = p;
      top = p->PegNum;
    }
  return best;
}

ParPeg* LowestLivePegByCells(int skipCell, int* cellOut) {
  LvlMGMT* l = controller();
  if (!l) return nullptr;
  ParPeg* best = nullptr;
  // Cells count from 1, so index 0 is passed over, and the size test stops short grids from being
  // read past their end.
  for (int n = 1; n <= 21 && n < static_cast<int>(std::min(l->GridX.size(), l->GridY.size())); ++n) {
    if (n == skipCell) continue;
    auto* p = rt().instanceAt(ParPeg::classInfo(), l->GridX[n], l->GridY[n]);
    if (live(p) && (!best || static_cast<ParPeg*>(p)->PegNum < best->PegNum)) {
      best = static_cast<ParPeg*>(p);
      // Written at each improvement and left untouched when no peg is found. If cells 3, 8 and 12
      // hold 5, 2 and 2, it goes from 3 to 8 and stays there.
      if (cellOut) *cellOut = n;
    }
  }
  return best;
}

std::vector<GridCell*> BoardCells() {
  std::vector<GridCell*> out;
  for (Entity* e : rt().all(GridCell::classInfo())) out.push_back(static_cast<GridCell*>(e));
  return out;
}

ParPeg* LivePegAt(double x, double y) {
  Entity* e = rt().instanceAt(AnyPeg::classInfo(), x, y);
  return live(e) ? static_cast<ParPeg*>(e) : nullptr;
}

// ---- points ----

void AddPerFiring(const ItemParent& self, double a, Id source, std::string_view kind) {
  // With a = 5 and RndFireNum = 2, this is the third firing and adds 15.
  seams::AddNumber(a * (self.RndFireNum + 1), source, kind);
}

void MultiplyScore(const ItemParent& self, double f, bool atItem, bool beam) {
  LvlMGMT* l = controller();
  if (!l) return;
  // Only the difference is added: a score of 200 with f = 3 adds 400 and reaches 600. A factor
  // below 1 gives a negative amount.
  seams::AddNumber((f - 1) * l->PotentialNum, atItem ? self.id() : kNone, "");
  if (beam) FX_MultiplyScore(self);
}

double FractionOfPeg(double p, double pegValue) {
  LvlMGMT* l = controller();
  // Without a level controller the cut-off falls back to one billion.
  const double cut = l ? l->RoundNumCutOff : 1000000000.0;
  const double v = p * pegValue;
  if (v >= cut) return v;
  // A quarter of 10 is 2.5 and rounds to 2; a tenth of 3 is 0.3, rounds to 0 and is lifted to 1.
  return std::max(1.0, roundHalfEven(v));
}

// ---- odds ----

bool WithOdds(int num, int den) { return rt().rng().irandomRange(1, den) <= num; }

// ---- counting ----

void HalvingCount() {
  LvlMGMT* l = controller();
  if (!l) return;
  StepHalveCounters(*l);
  l->CounterPegsHaf += 1;
}

// ---- forcing ----

ItemParent* ItemInSlot(int slot) {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  // Slots count from 1 and index ItemInst directly, so the range is checked before the cast to an
  // unsigned index.
  if (!im || slot < 1 || slot > kItemSlots || static_cast<std::size_t>(slot) >= im->ItemInst.size()) return nullptr;
  Entity* e = rt().find(im->ItemInst[static_cast<std::size_t>(slot)]);
  return e && e->alive() ? e->as<ItemParent>() : nullptr;
}

bool ForceSlotAs(const Entity& as, int slot, int times, SoundId sound, double gain,
                 std::initializer_list<double> pitches) {
  // Tested before the sound so that an empty slot stays silent. With times at 0 or below, a filled
  // slot still plays the sound and returns true.
  if (!ItemInSlot(slot)) return false;
  if (sound != kNoSound) ItemSound(sound, gain, pitches);
  if (times > 0) ForceTrigger(as, slot, times);
  return true;
}

// ---- sound ----

void ItemSound(SoundId s, double gain, std::initializer_list<double> pitches, bool regardless) {
  if (!regardless && ItemSfx == 0) return;
  std::vector<double> p(pitches);
  // An empty list means pitch 1, and a single pitch is used without a draw. Picking on the
  // cosmetic generator keeps sound settings from shifting the game's random sequence.
  const double pitch = p.empty() ? 1.0 : p.size() == 1 ? p.front() : rt().cosmeticRng().choose(p);
  rt().audio().play(s, 1, false, gain, pitch);
}

void ItemSoundUnlessPlaying(SoundId s, double gain, double pitch) {
  if (ItemSfx == 0 || rt().audio().isPlaying(s)) return;
  rt().audio().play(s, 1, false, gain, pitch);
}

}  // namespace glorp
