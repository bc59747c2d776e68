// The board's 21 cells, picked from the 5 x 5 lattice by one of eight layouts, and the
// grid cells that keep a peg on every cell the board model names.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/entity.h"

namespace glorp {

class ParPeg;

inline constexpr int kLayouts = 8;      // the tutorial's table holds all eight
inline constexpr int kMainLayouts = 7;  // the main room draws from the first seven

struct LatticeSpot {
  int column = 0, row = 0;  // 1..5
};
// Cell n (1..21) of layout l (1..8); cells are numbered in reading order over the spots
// the layout uses. Entry 0 of the result is unused.
std::array<LatticeSpot, 22> layoutSpots(int layout);

class Layout : public Entity {
  GLORP_ENTITY(Layout, Entity)
 public:
  double GridLayout = 0;
  std::vector<double> CCX, CCY;  // 0..21; entry 0 is -1

  enum Timer : int { kGone = 0 };

  void onCreate() override;
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;

  // The set-up that follows its creation in a board room.
  void setUp();
};

class GridCell : public Entity {
  GLORP_ENTITY(GridCell, Entity)
 public:
  double GridVal = 0;
  double CellCoordX = 0, CellCoordY = 0;
  bool ImEmpty = false;
  bool TempDead = false;
  double RespawnEnch = 1;
  bool RestockMode = false;

  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;

  // The set-up of cell n that follows its creation in a board room.
  void setUp(int n);

 private:
  // Creates the peg the model names; nullptr when it removed itself.
  ParPeg* createPeg(int rung);
  void startFall(ParPeg& p);
};

// The number shown on a peg; one frame per rung.
class PegNumber : public Entity {
  GLORP_ENTITY(PegNumber, Entity)
 public:
  void onCreate() override;
};

// The ring over a highest-value peg while the aim preview shows.
class HighPegHL : public Entity {
  GLORP_ENTITY(HighPegHL, Entity)
 public:
  bool KillHPHL = false;
  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};

// Rebuilds the board's entities from the model as it is created, then goes.
class SafetyGridRefresh : public Entity {
  GLORP_ENTITY(SafetyGridRefresh, Entity)
 public:
  void onCreate() override;
};

void CreatePegNum(ParPeg& peg, int rung);
void SafetyPegRefresh();
double CountAllPegs();

}  // namespace glorp
