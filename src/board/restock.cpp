#include "board/restock.h"

#include <cmath>
#include <vector>

#include "board/board_art.h"
#include "board/board_util.h"
#include "board/ladder.h"
#include "board/layout.h"
#include "board/merge.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "core/seams.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

double tableAt(const std::vector<double>& t, double i, double fallback = 0) {
  int k = static_cast<int>(i);
  return k >= 0 && k < static_cast<int>(t.size()) ? t[k] : fallback;
}

}  // namespace

// The cell's own flag is only true between whoever emptied it and its next update, so
// a cell with nothing standing on it counts as empty too.
bool cellIsEmpty(const GridCell& c) {
  return c.ImEmpty || rt().instanceAt(AnyPeg::classInfo(), c.x, c.y) == nullptr;
}

namespace {

// Marks the cell to let its next peg fall in; false when nothing will fall there.
bool markFall(Id cellId, bool animate) {
  auto* c = rt().find<GridCell>(cellId);
  if (!animate || !c || !cellIsEmpty(*c)) return false;
  c->RestockMode = true;
  return true;
}

}  // namespace

void armMergePass() {
  // The first tutorial steps show the fall-in alone; the lesson moves on by itself.
  if (TutSeq != -1 && TutSeq <= 16) return;
  if (MergeMGMT* merge = rt().first<MergeMGMT>()) merge->setTimer(MergeMGMT::kMergePass, 1);
}

namespace {

// Hidden until its faller is made, or falling now.
bool stillToLand(const ParPeg& p) {
  return p.alive() && p.FallingAnim && (p.timerRunning(ParPeg::kFallIn) || rt().exists(p.MyFakPg));
}

}  // namespace

void SettleRestoredBoard() {
  LvlMGMT* l = lvl();
  if (!l) return;
  l->SettlingSavedBoard = true;
  bool falling = rt().exists<FakePeg_Restock>();
  for (Entity* e : rt().all(ParPeg::classInfo())) falling = falling || stillToLand(*static_cast<ParPeg*>(e));
  // No faller will land to hand the round on.
  if (!falling) seams::ContinueAfterMerges();
}

int RestockPool(double lo, double hi, double round, int idx) { return lo <= round && round <= hi ? idx : -1; }

void RestockPegs(bool animate) {
  LvlMGMT* l = lvl();
  if (!l || l->Grid.size() <= kGridCells) return;
  const bool evenOut = l->BonusRestocks == 0 && l->ShopInterval == 1;

  int pool = static_cast<int>(l->RestockPool);
  const std::vector<double>* ids =
      pool >= 0 && pool < static_cast<int>(l->RestockDS.size()) && !l->RestockDS[pool].empty()
          ? &l->RestockDS[pool]
          : nullptr;
  std::vector<int> refilled;
  double last = -1;
  for (int i = 1; i <= kGridCells; ++i) {
    if (l->Grid[i] != -1) continue;
    // Pools hold one id each today, but a longer list draws evenly from it.
    double id = 1;
    if (ids)
      id = (*ids)[ids->size() == 1 ? 0 : rt().rng().irandomRange(0, static_cast<int>(ids->size()) - 1)];
    l->Grid[i] = id;
    last = id;
    refilled.push_back(i);
  }

  auto cellId = [&](int i) { return i < static_cast<int>(l->GridInst.size()) ? l->GridInst[i] : kNone; };
  std::size_t markUpTo = refilled.size();
  if (evenOut && !refilled.empty()) {
    std::int64_t standing = 0;
    for (Entity* e : rt().all(ParPeg::classInfo()))
      if (e->alive() && static_cast<ParPeg*>(e)->MyPegID == last) ++standing;
    if (EvenOrOdd(standing + static_cast<std::int64_t>(refilled.size())) == "odd") {
      // The highest refilled cell goes back to empty so the pool's pegs pair up.
      markUpTo = refilled.size() - 1;
      int back = refilled.back();
      l->Grid[back] = -1;
      if (auto* c = rt().find<GridCell>(cellId(back)); c && animate) c->ImEmpty = true;
    }
  }
  int falling = 0;
  for (std::size_t k = 0; k < markUpTo; ++k)
    if (markFall(cellId(refilled[k]), animate)) ++falling;

  // Nothing will land, so no faller can hand over: start the merge pass ourselves.
  if (animate && falling == 0) armMergePass();
}

// ---- the falling copy ----

void FakePeg_Restock::onCreate() { imageSpeed = 1; }

void FakePeg_Restock::onStep() {
  auto* peg = rt().find<ParPeg>(FakePegPar);
  if (!peg) return;
  double left = TarY - y;
  y += std::fabs(left) < std::fabs(FallSpd) ? left : FallSpd;
  if (roundHalfEven(y) == TarY) {
    peg->MyFakPg = kNone;
    peg->visible = true;
    if (GridCell* c = peg->cell()) c->RestockMode = false;
    destroy();
  }
}

void FakePeg_Restock::onDestroy() {
  if (rt().count<FakePeg_Restock>() != 1) return;
  // A continued board lands as it was saved, merged and floored already: another pass
  // would raise its pegs a rung. The round goes on from where it was left.
  if (const LvlMGMT* l = lvl(); l && l->SettlingSavedBoard) {
    seams::ContinueAfterMerges();
    return;
  }
  armMergePass();
}

void FakePeg_Restock::onDraw() {
  auto* peg = rt().find<ParPeg>(FakePegPar);
  // The top rungs fall untinted and unseen; their peg simply appears.
  if (!peg || blend == kWhite) return;
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, imageIndex, x, y, xscale, yscale, 0, blend, alpha);
  LvlMGMT* l = lvl();
  double frame = l ? tableAt(l->PegImgId, peg->MyPegID) : 0;
  g.spriteExt(board_spr::pegNumber(), frame, x, y, 1, 1, 0, kWhite, alpha);
}

void FakePeg_Restock::reflect(FieldVisitor& v) {
  v.field("FakeNum", FakeNum);
  v.field("TarY", TarY);
  v.field("FallSpd", FallSpd);
  int p = FakePegPar;
  v.field("FakePegPar", p);
  FakePegPar = p;
}

void FakeSPeg_Restock::reflect(FieldVisitor& v) {
  v.field("TarY", TarY);
  int p = FakePegPar;
  v.field("FakePegPar", p);
  FakePegPar = p;
}

GLORP_REGISTER_ABSTRACT(FakePegPar)
GLORP_REGISTER(FakePeg_Restock)
GLORP_REGISTER(FakeSPeg_Restock)

}  // namespace glorp
