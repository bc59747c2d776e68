/*
 * Runs one pass over the board model: equal rungs are paired, one peg of each pair flies to the
 * other, and leftover pegs hop to free cells. mergePass empties the source cells at once, while a
 * target's entry is rewritten only in the flight's onDestroy, which also puts the new peg down;
 * until then the flight itself carries the value. The pass sets ContinuePending, and the landing
 * that leaves no other flight in the air sends the round on. A cell's model entry has to be
 * written before its peg is created.
 */
#include "board/merge.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "board/board_art.h"
#include "board/board_util.h"
#include "board/ladder.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/flash_fx.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

// Two soft rising blips that meet in a bright chime.
Pcm mergeSound() {
  Buffer b;
  Tone t;
  t.wave = Wave::Triangle;
  t.env = {0.002, 0.08, 0.5, 0.08};
  t.gain = 0.4;
  t.held = 0.05;
  t.freq = synth::midiHz(72);
  t.freqEnd = synth::midiHz(79);
  synth::add(b, t, 0);
  // Only the pitches change here: the second blip keeps the wave, envelope and gain set above.
  t.freq = synth::midiHz(76);
  t.freqEnd = synth::midiHz(83);
  synth::add(b, t, 0.05);
  Tone bell;
  bell.wave = Wave::Sine;
  bell.freq = synth::midiHz(88);
  bell.held = 0.12;
  bell.env = {0.001, 0.25, 0.2, 0.2};
  bell.gain = 0.35;
  bell.detune = 7;
  synth::add(b, bell, 0.1);
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

SoundId mergeSnd() {
  static const SoundId id = synth::defineSound("snd_PegMerge", AudioGroup::Sfx, mergeSound);
  return id;
}

// Calls mergeSnd during start-up, so the sound is defined before a pass wants to play it; the
// static id inside makes later calls return the same one.
[[maybe_unused]] const bool kRegistered = (mergeSnd(), true);

// Indexes arrive as doubles and are cut toward zero, so 3.9 reads entry 3. An index outside the
// table gives the fallback.
double tableAt(const std::vector<double>& t, double i, double fallback = 0) {
  int k = static_cast<int>(i);
  return k >= 0 && k < static_cast<int>(t.size()) ? t[k] : fallback;
}

// GridInst is tried first and the position only after it. Cells count from 1, so 0 is refused, and
// callers have to allow for nullptr.
GridCell* cellAt(int n) {
  LvlMGMT* l = lvl();
  if (!l || n < 1 || n >= static_cast<int>(l->GridInst.size())) return nullptr;
  if (auto* c = rt().find<GridCell>(l->GridInst[n])) return c;
  // The lesson's cells stay out of the registry: find the one standing where cell n lies.
  if (n >= static_cast<int>(l->GridX.size()) || n >= static_cast<int>(l->GridY.size())) return nullptr;
  for (Entity* e : rt().instancesAt(GridCell::classInfo(), l->GridX[n], l->GridY[n]))
    if (auto* c = static_cast<GridCell*>(e); c->GridVal == n) return c;
  return nullptr;
}

MergeMGMT* manager() { return rt().first<MergeMGMT>(); }

void removeNumberAt(double x, double y) {
  for (Entity* e : rt().instancesAt(PegNumber::classInfo(), x, y))
    if (e->alive()) e->destroy();
}

// Clears cell n of whatever peg stands there.
void clearCell(int n) {
  // Only entities and ImEmpty change here; the model entry is the caller's to set. A number goes
  // through its peg first, and the sweep by position then takes one that no live peg leads to.
  GridCell* c = cellAt(n);
  if (!c) return;
  for (Entity* e : rt().instancesAt(ParPeg::classInfo(), c->x, c->y)) {
    if (!e->alive()) continue;
    removePegNumber(*static_cast<ParPeg*>(e));
    e->destroy();
  }
  removeNumberAt(c->x, c->y);
  c->ImEmpty = true;
}

// Puts a standing peg of `rung` on cell n, as a merge or a hop leaves it.
ParPeg* putDownPeg(int n, int rung, bool flash) {
  LvlMGMT* l = lvl();
  GridCell* c = cellAt(n);
  if (!l || !c || rung < 1 || rung >= static_cast<int>(l->PegObj.size())) return nullptr;
  const ClassInfo* cls = tableClass(l->PegObj[rung]);
  if (!cls) return nullptr;
  // TransferCompId holds the rung only during this creation, where code run by create can read it.
  // There is no return between here and the reset to kNone.
  TransferCompId = rung;
  Entity* e = rt().create(*cls, c->x, c->y, "LevelEnt1");
  // The new peg may already be gone when create returns, so it counts only while alive; otherwise
  // the result is nullptr.
  auto* p = e && e->alive() ? e->as<ParPeg>() : nullptr;
  if (p) {
    p->MyPegID = rung;
    SpriteId s = Sprites::find(l->PegSprite[rung]);
    p->sprite = s != kNoSprite ? s : board_spr::peg();
    removeNumberAt(p->x, p->y);
    CreatePegNum(*p, rung);
    if (auto* near = static_cast<GridCell*>(rt().nearest(GridCell::classInfo(), p->x, p->y))) {
      p->PegCoordX = near->CellCoordX;
      p->PegCoordY = near->CellCoordY;
    }
    p->PegNum = l->BaseNum[rung];
    // A rung without a PegDep entry falls back to 1 and stays on LevelEnt1; only an entry of 0
    // moves the peg.
    if (tableAt(l->PegDep, rung, 1) == 0) p->setLayer("LevelEnt2");
    if (flash) rt().createAtDepth<ItemFireFX>(p->x, p->y, p->depth() - 1);
  }
  TransferCompId = kNone;
  return p;
}

// The round goes on once the last flight of the pass has landed.
void continueIfDone() {
  MergeMGMT* m = manager();
  if (!m || !m->ContinuePending || rt().exists<FakePegPar>()) return;
  // Cleared before the call, so the same pass can't send the round on twice.
  m->ContinuePending = false;
  seams::ContinueAfterMerges();
}

template <class Flight>
Flight* launchFlight(int fromCell, double tx, double ty, int shownId) {
  LvlMGMT* l = lvl();
  double fx = tableAt(l->GridX, fromCell), fy = tableAt(l->GridY, fromCell);
  auto* f = rt().create<Flight>(fx, fy, "Prompts");
  SpriteId s =
      Sprites::find(shownId >= 0 && shownId < static_cast<int>(l->PegSprite.size()) ? l->PegSprite[shownId]
                                                                                    : std::string());
  f->sprite = s != kNoSprite ? s : board_spr::peg();
  f->blend = static_cast<int>(tableAt(l->PegColor, shownId, kWhite));
  f->ShownId = shownId;
  f->TarX = tx;
  f->TarY = ty;
  // Speed grows with distance, so all flights of a pass take equally long: at a BonusRestockSpd of
  // 1, a path of 200 is flown at 10 per step in 20 steps, and at 2 in 10 steps.
  f->FlightSpd = pointDistance(fx, fy, tx, ty) / 20 * l->BonusRestockSpd;
  return f;
}

}  // namespace

double ReturnMergeVal(double a, double b) {
  LvlMGMT* l = lvl();
  int i = static_cast<int>(a), j = static_cast<int>(b);
  if (!l || i < 0 || j < 0 || i >= static_cast<int>(l->PegMerge.size()) ||
      j >= static_cast<int>(l->PegMerge[i].size()))
    return -1;
  // A 0 in the table means no merge and becomes -1, the same answer as for a rung outside the
  // table.
  double v = l->PegMerge[i][j];
  return v != 0 ? v : -1;
}

// ---- the manager ----

void MergeMGMT::onCreate() {
  MergeMethod = 0;
  HoldMate1 = HoldMate2 = FoundMerge = -1;
  NoMateList.clear();
  ContinuePending = false;
  visible = false;
}

void MergeMGMT::onDestroy() { NoMateList.clear(); }

void MergeMGMT::onTimer(int n) {
  if (n == kMergePass) mergePass();
}

void MergeMGMT::mergePass() {
  LvlMGMT* l = lvl();
  // Entry 0 of the grid is a filler, so the size must exceed kGridCells. A pass also won't start
  // while flights are in the air, because their target cells still hold old entries.
  if (l && l->Grid.size() > kGridCells && !rt().exists<FakePegPar>()) {
    auto& grid = l->Grid;
    if (l->GridMerged.size() <= kGridCells) l->GridMerged.assign(kGridCells + 1, 0);
    int merges = 0, hops = 0;

    if (GameMode == 0 && PauseGame == 0) {
      // Rising a rung every five rounds, it would pass the top rung in endless play after
      // round 555 and leave pegs of no rung at all: the top rung is as far as it goes.
      const double floor = std::min<double>(kTopPegId, std::floor((CurrentRnd - 1) / 5) + 1);
      for (int i = 1; i <= kGridCells; ++i)
        if (grid[i] >= 1 && grid[i] < floor) grid[i] = floor;

      const bool ascending = MergeMethod == 0;
      // Cells of each id in ascending order; pairs form from the outside in.
      std::map<int, std::vector<int>> cellsOf;
      // Empty cells hold -1 and drop out. Ids above 99 pair only in a descending pass.
      for (int i = 1; i <= kGridCells; ++i)
        if (grid[i] >= 1 && (!ascending || grid[i] <= 99)) cellsOf[static_cast<int>(grid[i])].push_back(i);
      std::vector<int> mateOf(kGridCells + 1, 0);
      // A list exists only once a cell was pushed, so size() - 1 can't wrap. Cells 2, 5, 9, 14 and
      // 20 of one id give the pairs 2-20 and 5-14, while 9 keeps a mateOf of 0.
      for (auto& [id, cells] : cellsOf)
        for (std::size_t a = 0, b = cells.size() - 1; a < b; ++a, --b) {
          mateOf[cells[a]] = cells[b];
          mateOf[cells[b]] = cells[a];
        }
      for (int k = 0; k < kGridCells; ++k) {
        // The direction decides who stays: for the pair 2-20, an ascending pass meets 2 first and
        // 20 flies to it, and a descending pass does the reverse.
        int cell = ascending ? 1 + k : kGridCells - k;
        int mate = mateOf[cell];
        if (mate == 0 || l->GridMerged[cell] == 1) continue;
        // The visited cell stays; the pair's other peg flies onto it.
        int stay = cell, move = mate;
        HoldMate1 = stay;
        HoldMate2 = move;
        // Looked up while both entries still hold their rungs, since grid[move] is emptied further
        // down.
        FoundMerge = ReturnMergeVal(grid[stay], grid[move]);
        GridCell* sc = cellAt(stay);
        ParPeg* standing = nullptr;
        if (sc)
          for (Entity* e : rt().instancesAt(ParPeg::classInfo(), sc->x, sc->y))
            if (e->alive()) standing = static_cast<ParPeg*>(e);
        double tx = standing ? standing->x : tableAt(l->GridX, stay);
        double ty = standing ? standing->y : tableAt(l->GridY, stay);
        grid[move] = -1;
        int shown = static_cast<int>(grid[stay]);
        auto* f = launchFlight<FakePeg_Merge>(move, tx, ty, shown);
        f->HoldMate1Id = standing ? standing->id() : kNone;
        f->HM1GVal = stay;
        f->TrnsFoundMrg = FoundMerge;
        f->FakeNum = tableAt(l->BaseNum, shown);
        // Marking both cells makes the walk skip the mate when it gets there. It also keeps the
        // staying cell, whose old rung remains in the grid until the landing, out of NoMateList.
        l->GridMerged[stay] = l->GridMerged[move] = 1;
        clearCell(move);
        ++merges;
      }
    }

    NoMateList.clear();
    for (int i = 1; i <= kGridCells; ++i)
      if (l->GridMerged[i] == 0 && grid[i] != -1) NoMateList.push_back(i);

    if (TutSeq == -1 && !NoMateList.empty()) {
      std::vector<int> empty;
      // Cells just vacated by merges qualify, as their entry is already -1. The list is complete
      // before the first hop, so a cell that a hopper leaves isn't offered to another peg in this
      // pass.
      for (int i = 1; i <= kGridCells; ++i)
        if (grid[i] == -1)
          if (GridCell* c = cellAt(i); c && cellIsEmpty(*c)) empty.push_back(i);
      for (double from : NoMateList) {
        // With six unpaired pegs and four free cells, the first four in cell order hop and the
        // last two stay put.
        if (empty.empty()) break;
        std::size_t pick =
            static_cast<std::size_t>(rt().rng().irandomRange(0, static_cast<int>(empty.size()) - 1));
        int to = empty[pick];
        // Taken off the list at once: the target's entry stays -1 until the landing, so nothing
        // else would keep a second peg from choosing it.
        empty.erase(empty.begin() + static_cast<std::ptrdiff_t>(pick));
        int src = static_cast<int>(from);
        int carried = static_cast<int>(grid[src]);
        grid[src] = -1;
        GridCell* tc = cellAt(to);
        auto* f = launchFlight<FakePeg_NoMate>(src, tc->x, tc->y, carried);
        f->HoldNoMate = carried;
        f->TarCell = to;
        f->FakeNum = tableAt(l->BaseNum, carried);
        clearCell(src);
        ++hops;
      }
    }

    NoMateList.clear();
    // The marks have to be 0 again before the next pass, or cells merged in this one would be left
    // out of its pairing and hopping.
    l->GridMerged.assign(kGridCells + 1, 0);
    l->GridMerged[0] = -1;
    rt().audio().play(mergeSnd(), 1, false, 1, 1);

    // A pass with no pair would otherwise leave the round waiting for a flight that
    // never comes: go on once whatever hops has landed, or at once.
    ContinuePending = true;
    if (merges + hops == 0) continueIfDone();
  }
  // From here on the code runs even when the guard at the top turned the pass away, so the
  // direction flips on every call.
  FoundMerge = -1;
  HoldMate1 = HoldMate2 = -1;
  MergeMethod = MergeMethod == 0 ? 1 : 0;
}

void MergeMGMT::reflect(FieldVisitor& v) {
  v.field("MergeMethod", MergeMethod);
  v.field("HoldMate1", HoldMate1);
  v.field("HoldMate2", HoldMate2);
  v.field("FoundMerge", FoundMerge);
  v.field("NoMateList", NoMateList);
  v.field("ContinuePending", ContinuePending);
}

// ---- flights ----

void FakePegFlight::onCreate() {
  imageSpeed = 1;
  // The flight starts on its source cell and draws a number of its own, so the standing one is
  // taken away.
  removeNumberAt(x, y);
}

void FakePegFlight::onStep() {
  double d = pointDistance(x, y, TarX, TarY);
  // With 7 left at a speed of 10 the peg snaps to the target instead of overshooting. A distance
  // of 0 also ends up here, which keeps the division below from dividing by zero.
  if (d <= FlightSpd || d < kEpsilon) {
    x = TarX;
    y = TarY;
  } else {
    x += (TarX - x) / d * FlightSpd;
    y += (TarY - y) / d * FlightSpd;
  }
  if (roundHalfEven(x) == roundHalfEven(TarX) && roundHalfEven(y) == roundHalfEven(TarY)) {
    // destroy() has to come first: continueIfDone looks for remaining flights and would otherwise
    // still find this one.
    destroy();
    continueIfDone();
  }
}

void FakePegFlight::onDraw() {
  // The top rungs carry a plain white tint and fly unseen.
  if (blend == kWhite) return;
  LvlMGMT* l = lvl();
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, imageIndex, x, y, xscale, yscale, 0, blend, alpha);
  double frame = l ? tableAt(l->PegImgId, ShownId) : 0;
  g.spriteExt(board_spr::pegNumber(), frame, x, y, 1, 1, 0, kWhite, alpha);
}

void FakePegFlight::reflect(FieldVisitor& v) {
  v.field("TarX", TarX);
  v.field("TarY", TarY);
  v.field("FakeNum", FakeNum);
  v.field("FlightSpd", FlightSpd);
  v.field("ShownId", ShownId);
}

// The merge is completed here and not in onStep, so ending the flight in any other way that runs
// onDestroy completes it too.
void FakePeg_Merge::onDestroy() {
  LvlMGMT* l = lvl();
  int stay = static_cast<int>(HM1GVal);
  if (l && stay >= 1 && stay <= kGridCells && l->Grid.size() > kGridCells) {
    l->Grid[stay] = -1;
    // The standing peg is removed by id, which works even if it has moved since the launch;
    // clearCell then sweeps the cell by position, including a number left behind.
    if (Entity* p = rt().find(HoldMate1Id)) p->destroy();
    clearCell(stay);
    TransferMerge = static_cast<Id>(TrnsFoundMrg);
    // Written before putDownPeg, because a new peg can be refused when the model says its cell is
    // empty. A merged id of -1 puts down nothing.
    l->Grid[stay] = TransferMerge;
    if (l->Grid[stay] >= 1) putDownPeg(stay, static_cast<int>(l->Grid[stay]), true);
    TransferMerge = kNone;
  }
  rt().forEach<GridCell>([](GridCell& c) { c.RestockMode = false; });
}

void FakePeg_Merge::reflect(FieldVisitor& v) {
  FakePegFlight::reflect(v);
  // The id passes through a plain int and is copied back, so a value written by the visitor is
  // kept as well.
  int h = HoldMate1Id;
  v.field("HoldMate1Id", h);
  HoldMate1Id = h;
  v.field("HM1GVal", HM1GVal);
  v.field("TrnsFoundMrg", TrnsFoundMrg);
}

void FakePeg_NoMate::onDestroy() {
  LvlMGMT* l = lvl();
  int to = static_cast<int>(TarCell);
  if (!l || to < 1 || to > kGridCells || l->Grid.size() <= kGridCells) return;
  // Same order as a merge landing: empty the entry, clear the cell, write the carried rung, then
  // create the peg. clearCell has set ImEmpty, so it is taken back once the peg is placed.
  l->Grid[to] = -1;
  clearCell(to);
  l->Grid[to] = HoldNoMate;
  if (l->Grid[to] >= 1) {
    putDownPeg(to, static_cast<int>(l->Grid[to]), false);
    if (GridCell* c = cellAt(to)) c->ImEmpty = false;
  }
}

void FakePeg_NoMate::reflect(FieldVisitor& v) {
  FakePegFlight::reflect(v);
  v.field("HoldNoMate", HoldNoMate);
  v.field("TarCell", TarCell);
}

GLORP_REGISTER(MergeMGMT)
GLORP_REGISTER_ABSTRACT(FakePegFlight)
GLORP_REGISTER(FakePeg_Merge)
GLORP_REGISTER(FakePeg_NoMate)

}  // namespace glorp
