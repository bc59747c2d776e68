/*
 * Places the 21 cells on the lattice and keeps the live pegs in line with the run controller's
 * Grid table. The layout has to be set up first, since the cells copy their positions from it and
 * from the controller. After that each cell watches its own spot and makes a peg whenever the spot
 * is bare while the table holds a rung. Rebuilding the board is therefore a matter of destroying
 * the pegs and letting the cells fill in again.
 */
#include "board/layout.h"

#include "board/board_art.h"
#include "board/board_util.h"
#include "board/ladder.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "core/enchantments.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Each row of a layout, columns 1..5 left to right; '-' is a spot left out.
constexpr const char* kLayoutRows[kLayouts][kLatticeLines] = {
    {"-###-", "#####", "#####", "#####", "-###-"}, {"##-##", "#####", "-###-", "#####", "##-##"},
    {"-#-#-", "##-##", "#####", "#####", "#####"}, {"#---#", "##-##", "#####", "#####", "#####"},
    {"#-#-#", "#-#-#", "#####", "#####", "#####"}, {"--#--", "#####", "#####", "#####", "#####"},
    {"#-#-#", "-###-", "#####", "#####", "#####"}, {"##-##", "##-##", "#####", "##-##", "##-##"},
};

// Null once the layout entity has gone, so callers check it.
Layout* layoutEntity() { return rt().first<Layout>(); }

}  // namespace

// Numbers the marked spots from 1, row by row. In layout 1 the top row "-###-" gives spots 1 to 3
// in columns 2 to 4, and spot 4 is column 1 of row 2. An unknown layout returns the blank array.
std::array<LatticeSpot, 22> layoutSpots(int layout) {
  std::array<LatticeSpot, 22> out{};
  if (layout < 1 || layout > kLayouts) return out;
  int n = 0;
  for (int row = 1; row <= kLatticeLines; ++row)
    for (int col = 1; col <= kLatticeLines; ++col)
      if (kLayoutRows[layout - 1][row - 1][col - 1] == '#' && n < kGridCells) out[++n] = {col, row};
  return out;
}

// ---- Layout ----

void Layout::onCreate() {
  GridLayout = 0;
  CCX.assign(kGridCells + 1, 0);
  CCY.assign(kGridCells + 1, 0);
  CCX[0] = CCY[0] = -1;
  sprite = kNoSprite;
  visible = false;
  // The entity is short-lived: cells must copy their column and row before this timer runs out.
  setTimer(kGone, 1);
}

void Layout::onTimer(int n) {
  if (n == kGone) destroy();
}

void Layout::setUp() {
  // The tutorial always teaches on the first layout; the main room draws any of seven.
  GridLayout =
      rt().room() == "Roo_Tutorial" ? 1 : static_cast<double>(rt().rng().irandomRange(1, kMainLayouts));
  auto spots = layoutSpots(static_cast<int>(GridLayout));
  for (int n = 1; n <= kGridCells; ++n) {
    CCX[n] = spots[n].column;
    CCY[n] = spots[n].row;
  }
  LvlMGMT* l = lvl();
  if (!l || l->GridX.size() <= kGridCells || l->GridY.size() <= kGridCells) return;
  l->GridX[0] = -1;
  l->GridY[0] = -1;
  for (int n = 1; n <= kGridCells; ++n) {
    // Column and row count from 1, so column 2, row 1 becomes x 835, y 546. Each layout must mark
    // exactly 21 spots, or a blank one could index the lattice below its start.
    int c = spots[n].column, r = spots[n].row;
    l->GridX[n] = kLatticeX[c - 1];
    l->GridY[n] = kLatticeY[r - 1];
    if (static_cast<int>(l->RealGridX.size()) > c) l->RealGridX[c] = kLatticeX[c - 1];
    if (static_cast<int>(l->RealGridY.size()) > r) l->RealGridY[r] = kLatticeY[r - 1];
  }
}

void Layout::reflect(FieldVisitor& v) {
  v.field("GridLayout", GridLayout);
  v.field("CCX", CCX);
  v.field("CCY", CCY);
}

// ---- GridCell ----

void GridCell::onCreate() {
  sprite = board_spr::gridCell();
  imageSpeed = 0;
}

void GridCell::setUp(int n) {
  GridVal = n;
  Layout* lay = layoutEntity();
  if (lay && static_cast<int>(lay->CCX.size()) > n) {
    CellCoordX = lay->CCX[n];
    CellCoordY = lay->CCY[n];
  }
  LvlMGMT* l = lvl();
  if (!l) return;
  // The position comes from the controller's tables, so Layout::setUp() must have filled them
  // before this call.
  if (static_cast<int>(l->GridX.size()) > n) {
    x = l->GridX[n];
    y = l->GridY[n];
    xstart = x;
    ystart = y;
  }
  // The tutorial's cells stay out of the registry: lookups there find the main room's.
  if (rt().room() == "Roo_Main" && static_cast<int>(l->GridInst.size()) > n) l->GridInst[n] = id();
  if (static_cast<int>(l->Grid.size()) > n && l->Grid[n] >= 1) {
    if (ParPeg* p = createPeg(asRung(l->Grid[n]))) startFall(*p);
  }
}

// Returns null for a missing controller, a rung outside the table, an unknown class or a peg that
// refused its cell; callers must check.
ParPeg* GridCell::createPeg(int rung) {
  LvlMGMT* l = lvl();
  if (!l || rung < 1 || rung >= static_cast<int>(l->PegObj.size())) return nullptr;
  const ClassInfo* cls = tableClass(l->PegObj[rung]);
  if (!cls) return nullptr;
  Entity* e = rt().create(*cls, x, y, "LevelEnt1");
  // The peg's own creation may have refused the cell (empty in the model, or dead).
  if (!e || !e->alive()) return nullptr;
  auto* p = e->as<ParPeg>();
  if (!p) return nullptr;
  // These fields are set after create() returns, so the peg's own onCreate() can't rely on them.
  p->MyPegID = rung;
  p->PegCoordX = CellCoordX;
  p->PegCoordY = CellCoordY;
  // The bound checked above is that of PegObj, so BaseNum must be at least as long.
  p->PegNum = l->BaseNum[rung];
  if (static_cast<int>(l->PegDep.size()) > rung && l->PegDep[rung] == 0) p->setLayer("LevelEnt2");
  p->sprite = board_spr::peg();
  return p;
}

void GridCell::startFall(ParPeg& p) {
  // Hidden until the peg's own kFallIn timer, one step away, takes over.
  p.visible = false;
  p.FallingAnim = true;
  p.setTimer(ParPeg::kFallIn, 1);
}

void GridCell::onStep() {
  ImEmpty = rt().instanceAt(AnyPeg::classInfo(), x, y) == nullptr;
  LvlMGMT* l = lvl();
  int n = static_cast<int>(GridVal);
  // The table decides: a spot cleared on screen fills again unless its entry was also set below 1.
  if (ImEmpty && l && n >= 1 && n < static_cast<int>(l->Grid.size()) && l->Grid[n] >= 1) {
    ParPeg* p = createPeg(asRung(l->Grid[n]));
    if (p) {
      EnchantMGMTRecord* em = rt().first<EnchantMGMTRecord>();
      // An enchantment comes back with the peg if the cell asks for it, the table names one and
      // none already stands there.
      if (RespawnEnch == 1 && em && n < static_cast<int>(em->EnchantGrid.size()) &&
          em->EnchantGrid[n] != -1 && !rt().instanceAt(ParEnchantRecord::classInfo(), x, y))
        seams::EnchantPeg(*p, em->EnchantGrid[n], false);
      if (RestockMode) startFall(*p);
      ImEmpty = false;
    }
  }
  // A cell that stays bare reads as empty until something stands on it again.
}

void GridCell::reflect(FieldVisitor& v) {
  v.field("GridVal", GridVal);
  v.field("CellCoordX", CellCoordX);
  v.field("CellCoordY", CellCoordY);
  v.field("ImEmpty", ImEmpty);
  v.field("TempDead", TempDead);
  v.field("RespawnEnch", RespawnEnch);
  v.field("RestockMode", RestockMode);
}

// ---- PegNumber, HighPegHL ----

void PegNumber::onCreate() {
  sprite = board_spr::pegNumber();
  imageSpeed = 0;
}

// The ring's own image is also what tells the launcher a peg already has one.
void HighPegHL::onCreate() {
  sprite = board_spr::highPegHL();
  imageSpeed = 0;
}

void HighPegHL::onStep() {
  // Once set, the flag stays set, so a ring that has begun to fade finishes even if a new preview
  // appears. From full alpha that takes ten steps.
  if (!rt().exists<TrajTrail>()) KillHPHL = true;
  if (!KillHPHL) return;
  alpha -= 0.1;
  xscale -= 0.1;
  yscale -= 0.1;
  if (alpha <= kEpsilon) destroy();
}

void HighPegHL::reflect(FieldVisitor& v) { v.field("KillHPHL", KillHPHL); }

void CreatePegNum(ParPeg& peg, int rung) {
  auto* num = rt().createAtDepth<PegNumber>(peg.x, peg.y, peg.depth() - 2);
  LvlMGMT* l = lvl();
  // Rung 5 shows frame 4. A rung outside the table leaves the number on its first frame.
  if (l && rung >= 0 && rung < static_cast<int>(l->PegImgId.size())) num->imageIndex = l->PegImgId[rung];
  peg.MyNumberObj = num->id();
}

// ---- rebuild and board value ----

void SafetyPegRefresh() {
  for (Entity* e : rt().all(ParPeg::classInfo())) {
    if (!e->alive()) continue;
    // The number is found by position, so this must come before the peg is destroyed and while
    // both still share a centre.
    if (Entity* num = rt().instanceAt(PegNumber::classInfo(), e->x, e->y)) num->destroy();
    e->destroy();
  }
  for (Entity* e : rt().all(ParEnchantRecord::classInfo())) {
    if (!e->alive()) continue;
    // Set before destroy() so that the enchantment can see it while being destroyed.
    static_cast<ParEnchantRecord*>(e)->ForceDestroy = 1;
    e->destroy();
  }
  // Covers readers until each cell's next step, which works the flag out afresh.
  rt().forEach<GridCell>([](GridCell& c) { c.ImEmpty = true; });
}

// All the work happens on creation; the entity has no further life.
void SafetyGridRefresh::onCreate() {
  SafetyPegRefresh();
  destroy();
}

double CountAllPegs() {
  LvlMGMT* l = lvl();
  if (!l) return 0;
  double sum = 0;
  for (int n = 1; n <= kGridCells && n < static_cast<int>(l->Grid.size()); ++n) {
    int rung = asRung(l->Grid[n]);
    // For the doubling rungs 1 to 30 this is the peg's value plus those of all rungs below it:
    // rung 4 is worth 8 and adds 15, that is 8 + 4 + 2 + 1. A board with just rungs 1 and 4 gives
    // 16.
    if (rung >= 1 && rung < static_cast<int>(l->BaseNum.size())) sum += 2 * l->BaseNum[rung] - 1;
  }
  return sum;
}

GLORP_REGISTER(Layout)
GLORP_REGISTER(GridCell)
GLORP_REGISTER(PegNumber)
GLORP_REGISTER(HighPegHL)
GLORP_REGISTER(SafetyGridRefresh)

}  // namespace glorp
