#include "persistence/autosave_board.h"

#include <vector>

#include "board/ladder.h"
#include "board/layout.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/lvl_mgmt.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The lattice line (1..5) at that pixel, or 0 off the lattice.
template <std::size_t N>
double latticeLine(const double (&lines)[N], double at) {
  // The match is exact, with no tolerance: a place half a pixel off a line counts as off the
  // lattice.
  for (std::size_t i = 0; i < N; ++i)
    if (lines[i] == at) return static_cast<double>(i + 1);
  return 0;
}

// The same over the run's own rows (entry 0 is no row), which a raised board has moved.
double latticeRow(const std::vector<double>& rows, double at) {
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i] == at) return static_cast<double>(i);
  return 0;
}

struct Move {
  GridCell* cell;
  double x, y;  // its saved place
  std::vector<Entity*> riders;  // standing exactly on its old point
  std::vector<FakePeg_Restock*> fallers;
};

}  // namespace

void restoreBoardPlaces() {
  LvlMGMT* l = lvl();
  if (!l || l->GridX.size() <= kGridCells || l->GridY.size() <= kGridCells) return;
  // Gathered first: a cell's saved place may be where another cell stands now.
  std::vector<Move> moves;
  for (Entity* e : rt().all(GridCell::classInfo())) {
    auto* c = static_cast<GridCell*>(e);
    const int n = static_cast<int>(c->GridVal);
    if (!c->alive() || n < 1 || n > kGridCells) continue;
    Move m{c, l->GridX[static_cast<std::size_t>(n)], l->GridY[static_cast<std::size_t>(n)], {}, {}};
    for (const ClassInfo* cls : {&ParPeg::classInfo(), &PegNumber::classInfo()})
      for (Entity* r : rt().all(*cls))
        if (r->alive() && r->x == c->x && r->y == c->y) m.riders.push_back(r);
    for (Entity* f : rt().all(FakePeg_Restock::classInfo())) {
      auto* faller = static_cast<FakePeg_Restock*>(f);
      for (Entity* r : m.riders)
        if (faller->alive() && faller->FakePegPar == r->id()) m.fallers.push_back(faller);
    }
    moves.push_back(std::move(m));
  }
  for (Move& m : moves) {
    GridCell& c = *m.cell;
    c.x = c.xstart = m.x;
    c.y = c.ystart = m.y;
    if (const double col = latticeLine(kLatticeX, m.x), row = latticeRow(l->RealGridY, m.y); col > 0 && row > 0) {
      c.CellCoordX = col;
      c.CellCoordY = row;
    }
    for (Entity* r : m.riders) {
      r->x = m.x;
      r->y = m.y;
      if (auto* p = r->as<ParPeg>()) {
        p->xstart = m.x;
        p->ystart = m.y;
        p->PegCoordX = c.CellCoordX;
        p->PegCoordY = c.CellCoordY;
      }
    }
    for (FakePeg_Restock* f : m.fallers) {
      f->x = m.x;
      f->TarY = m.y;
    }
  }
}

}  // namespace glorp
