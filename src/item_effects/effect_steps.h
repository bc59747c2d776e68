// What items do when they fire: the two effect routines (base kinds, upgraded kinds), the
// rows the family files add to them, and the steps many effects share: choosing pegs,
// adding points, counting a halving without a peg, and the item-sound gate.
#pragma once

#include <functional>
#include <initializer_list>
#include <map>
#include <vector>

#include "platform/audio.h"
#include "platform/entity.h"

namespace glorp {

class ItemParent;
class ParPeg;
class GridCell;

// ---- dispatch ----

// One kind's effect, run as the firing item.
using EffectEntry = std::function<void(ItemParent& self)>;

struct EffectRow {
  int level;  // 1 base kind, 2 upgraded kind
  int kind;
  EffectEntry run;
};

// True when the kind has a place in that level's routine (base: 0, 2..6, 8..12, ...;
// upgraded: 68, 70..74, ...). Foods, mystery boxes and inert rows have none.
bool HasEffectEntry(int level, int kind);

// Adds rows to the routines; a family file keeps one static EffectRows of its kinds. A row
// whose kind has no place at its level, or that a row already holds, is refused with a log
// line. Returns how many rows were taken.
int AddEffectRows(std::initializer_list<EffectRow> rows);
// A family file's rows, added (and checked, as above) on the routines' first use.
void AddFamilyEffectRows(std::initializer_list<EffectRow> rows);
struct EffectRows {
  EffectRows(std::initializer_list<EffectRow> rows) { AddFamilyEffectRows(rows); }
};
// True when the level's routine holds a row for the kind.
bool HasEffectRow(int level, int kind);
// Takes a row away again (tests that add a row of their own).
void RemoveEffectRow(int level, int kind);
// While it lives, both routines start from empty tables (tests that run rows of their own
// on kinds the game fills); the game's rows come back when it goes.
class SetAsideEffectRows {
 public:
  SetAsideEffectRows();
  ~SetAsideEffectRows();
  SetAsideEffectRows(const SetAsideEffectRows&) = delete;
  SetAsideEffectRows& operator=(const SetAsideEffectRows&) = delete;

 private:
  std::map<int, EffectEntry> base_, upgraded_;
};

// Runs the kind's entry as the item; a kind without a row, or of the other level, does nothing.
void L1_ItemEffect(ItemParent& self, int kind);
void L2_ItemEffect(ItemParent& self, int kind);
// An item replaying another kind's entry of its own level inside its firing: the entry
// runs as `self`. Replays nest one level deep; a replay inside a replay does nothing.
// Returns false when refused.
bool ReplayItemEffect(ItemParent& self, int kind);

// ---- choosing pegs (every peg entity, in enumeration order) ----

// Up to 21 uniform draws among all peg entities, dead ones too, stopping at a live one; the
// last draw when none was live. nullptr without pegs.
ParPeg* RandomLivePegByTries();
// The same, stopping at a live peg other than `first`; nullptr with fewer than `atLeast`
// peg entities.
ParPeg* SecondRandomLivePegByTries(const ParPeg* first, int atLeast);
// A uniformly shuffled list of the live pegs (passing `keep` when given), cut to `n`
// entries. With `guarded`, nothing while the board was found cleared this shot.
std::vector<ParPeg*> ShuffledLivePegs(int n, bool guarded = true,
                                      const std::function<bool(const ParPeg&)>& keep = nullptr);
ParPeg* RandomLivePegByShuffle(bool guarded = true, const std::function<bool(const ParPeg&)>& keep = nullptr);
// Visits each peg live when the call starts, once; one that an earlier visit replaced or
// removed is skipped.
void ForEveryLivePeg(const std::function<void(ParPeg&)>& visit);
// Lowest: ties to the first visited; `except` takes no part. Highest: from 0, so pegs of
// value 0 or less never win.
ParPeg* LowestLivePeg(const ParPeg* except = nullptr);
ParPeg* HighestLivePeg();
// Cells 1..21 in order, the peg at each cell's point; the lowest live value, ties to the
// lower cell. `skipCell` (1..21) leaves that cell out; `cellOut` receives the cell found.
ParPeg* LowestLivePegByCells(int skipCell = 0, int* cellOut = nullptr);
// Every grid cell, in enumeration order.
std::vector<GridCell*> BoardCells();
// The live peg covering the point, looked up as the one entity a ball could strike there
// (a wall, a dead peg or nothing gives nullptr).
ParPeg* LivePegAt(double x, double y);

// ---- points ----

// a x (firings of the item earlier in this shot + 1), from `source` (-1: no floating number).
void AddPerFiring(const ItemParent& self, double a, Id source, std::string_view kind = "");
// The shot score times f: adds (f - 1) x PotentialNum, shown at the item when `atItem`;
// with `beam` the item sends the score beam to the score display.
void MultiplyScore(const ItemParent& self, double f, bool atItem, bool beam);
// p x value rounded half to even and at least 1, or unrounded at and above the cut-off.
double FractionOfPeg(double p, double pegValue);

// ---- odds ----

// True with odds num in den, one draw on the game generator.
bool WithOdds(int num, int den);

// ---- counting without acting ----

// One halving on the halving counters and their events, without a peg.
void HalvingCount();

// ---- forcing ----

// The item entity standing in slot 1..7, or nullptr (an empty slot, or out of range).
ItemParent* ItemInSlot(int slot);
// Forces the item of the slot `times` times, run as `as` (each beam starts there), after the
// item sound when one is given; the sound plays even when a corrupted item refuses. An
// empty slot, or one out of range, gets no sound and no forcing: false.
bool ForceSlotAs(const Entity& as, int slot, int times, SoundId sound = kNoSound, double gain = 1,
                 std::initializer_list<double> pitches = {1.0});

// ---- sound ----

// Plays an effect sound while item sounds are on (or always with `regardless`); of several
// pitches one is picked on the cosmetic generator.
void ItemSound(SoundId s, double gain = 1, std::initializer_list<double> pitches = {1.0}, bool regardless = false);

// The same, started only while no voice of the sound plays (one swell for many pegs).
void ItemSoundUnlessPlaying(SoundId s, double gain = 1, double pitch = 1);

}  // namespace glorp
