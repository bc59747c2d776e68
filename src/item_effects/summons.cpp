#include "item_effects/summons.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <vector>

#include "board/ball.h"
#include "board/board_util.h"
#include "board/layout.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "fx/particles_fx.h"
#include "item_effects/effect_steps.h"
#include "item_effects/summon_art.h"
#include "item_effects/summon_classes.h"
#include "items/game_events.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/sprite.h"
#include "platform/world.h"

namespace glorp {

namespace {

Rng& rng() { return rt().rng(); }

// x of board cell 8 + c, c in 1..5; these five cells stand in five different columns.
double quillColumnX(int c) {
  LvlMGMT* l = lvl();
  const int n = 8 + c;
  // c runs to 5, so the highest index is 13 and the list needs 14 entries for it. A missing level,
  // a short list or a vanished cell gives -1, which makeQuill takes as no quill.
  if (!l || n >= static_cast<int>(l->GridInst.size())) return -1;
  GridCell* cell = rt().find<GridCell>(l->GridInst[n]);
  return cell ? cell->x : -1;
}

Smn_Quill* makeQuill(int c) {
  const double x = quillColumnX(c);
  if (x < 0) return nullptr;
  return rt().createAtDepth<Smn_Quill>(x, -39, 501);
}

template <class Pin>
void makePin() {
  // Without a live peg nothing is created.
  ParPeg* target = RandomLivePegByShuffle();
  if (!target) return;
  auto* cell = static_cast<GridCell*>(rt().instanceAt(GridCell::classInfo(), target->x, target->y));
  auto* pin = rt().create<Pin>(target->x, -50, "Prompts");
  // The pin aims at the cell, not the peg, and takes whichever live peg stands there on arrival.
  // With kNone it has no target and falls through the room.
  if (pin->alive()) pin->TarGrid = static_cast<double>(cell ? cell->id() : kNone);
}

double pointDirection(double x1, double y1, double x2, double y2) {
  // The y difference is negated because screen y grows downward while angles grow
  // counterclockwise. From (836, 312) to (960, 540) atan2 gives about -61.5, returned as 298.5.
  double d = std::atan2(-(y2 - y1), x2 - x1) * 180 / 3.14159265358979323846;
  return d < 0 ? d + 360 : d;
}

// The clay's birth height (312) lies above our top rail; born there, the clay bounced on
// top of the frame and broke on it. It starts just under the rail, aimed as before.
template <class Clay>
void makeClay(double speed) {
  for (double x : {836.0, 945.0}) {
    auto* c = rt().create<Clay>(x, 312, "Prompts");
    if (!c->alive()) continue;
    keepInsideWalls(*c);
    double turn = static_cast<double>(rng().irandomRange(0, 10));
    if (rng().irandomRange(0, 1) == 0) turn = -turn;
    c->setSpeed(speed);
    c->setDirection(pointDirection(c->x, c->y, 960, 540) + turn);
  }
}

// The birth heights of the egg sac (346) and the beach balls (355) lie inside our top rail.
// Born in the rail, a beach ball counted it as its first bounce, and an egg sac was pushed
// out on top, rested there and kept the shot from ever ending. A summon whose place a wall
// takes is moved just under that wall, as far as its full-grown picture needs.
void moveClearOfWalls(Entity& e) {
  if (e.sprite == kNoSprite) return;
  const double r = Sprites::def(e.sprite).height / 2.0;
  for (Entity* w : rt().all(ParWall::classInfo())) {
    const Box b = rt().bbox(*w);
    if (e.x + r > b.left && e.x - r < b.right && e.y + r > b.top && e.y - r < b.bottom) e.y = b.bottom + r;
  }
}

// An orb's birth heights start at 359, inside our top rail: one born there flew out over
// the top of the board and popped nothing. It is moved clear like the others.
template <class Orb>
void makeOrb() {
  if (!rt().exists<ParGlorp>()) return;
  const double x = static_cast<double>(rng().irandomRange(701, 1100));
  const double y = static_cast<double>(rng().irandomRange(359, 830));
  auto* orb = rt().create<Orb>(x, y, "Prompts");
  if (orb->alive()) moveClearOfWalls(*orb);
}

void makeStraw(double perJumble, int tint, std::initializer_list<double> pitches) {
  // Entry points lie outside the 1920 by 1080 room but within the 200 pixel margin of
  // Smn_Straw::onStep. A point beyond that margin would have its straw removed on the first step.
  static const double kEntry[7][2] = {{-86, 77},   {-86, 456},   {-86, 905}, {2015, 1160},
                                      {2015, 491}, {1663, -125}, {173, -125}};
  const auto& from = kEntry[rng().irandomRange(0, 6)];
  const double ax = static_cast<double>(rng().irandomRange(732, 1168));
  const double ay = static_cast<double>(rng().irandomRange(541, 984));
  auto* s = rt().create<Smn_Straw>(from[0], from[1], "Prompts");
  if (s->alive()) {
    s->setSpeed(70);
    s->setDirection(pointDirection(from[0], from[1], ax, ay));
    // Set once, since the straw never turns in flight.
    s->angle = s->direction();
    s->blend = tint;
    // Read now: later jumbles do not raise this straw's bonus.
    LvlMGMT* l = lvl();
    // With CounterJumbles at 8 and perJumble 0.05 this is 0.4, so a peg whose PegNum is 10 yields
    // a bonus of 4. Without a level the bonus is 0.
    s->StrawMult = (l ? l->CounterJumbles : 0) * perJumble;
  }
  if (ItemSfx != 0)
    rt().audio().play(summon_snd::strawSpawn(), 1, false, 0.6,
                      rt().cosmeticRng().choose(std::vector<double>(pitches)));
}

template <class Egg>
void makeEgg() {
  LvlMGMT* l = lvl();
  // The column is read at indices 1 to 5, hence the size check; the egg also needs a ParGlorp on
  // the board.
  if (!l || !rt().exists<ParGlorp>() || l->RealGridX.size() < 6) return;
  const int c = static_cast<int>(rng().irandomRange(1, 5));
  rt().create<Egg>(l->RealGridX[c], -20, "Prompts");
}

template <class Ball>
void makeBeachBall() {
  static const std::vector<double> kTurns = {7, 15, 20, 25, 30, 40, 50};
  double turn = rng().choose(kTurns);
  if (rng().irandomRange(0, 1) == 0) turn = -turn;
  auto* b = rt().create<Ball>(944, 355, "Ent");
  if (!b->alive()) return;
  moveClearOfWalls(*b);
  b->setSpeed(23);
  b->setDirection(270 + turn);
}

}  // namespace

void keepInsideWalls(Entity& e) {
  const auto walls = rt().all(ParWall::classInfo());
  if (walls.empty()) return;
  double middle = 0;
  for (Entity* w : walls) middle += w->x;
  middle /= static_cast<double>(walls.size());
  // The board's inside: under the lowest rail's bottom, between the side walls' faces.
  double left = -1e9, right = 1e9, top = -1e9;
  for (Entity* w : walls) {
    const Box b = rt().bbox(*w);
    if (b.width() > b.height())
      top = std::max(top, b.bottom);
    else if (w->x < middle)
      left = std::max(left, b.right);
    else
      right = std::min(right, b.left);
  }
  // Half a pixel of air, so the first frame starts clear of the wall's box.
  constexpr double kAir = 0.5;
  const Box m = rt().bbox(e);
  if (m.top < top) e.y += top - m.top + kAir;
  if (m.left < left) e.x += left - m.left + kAir;
  else if (m.right > right) e.x -= m.right - right + kAir;
}

void SummonEntity(int kind, Entity* /*caller*/) {
  switch (kind) {
    case 1:
      makeQuill(static_cast<int>(rng().irandomRange(1, 5)));
      break;
    case 2: {
      std::vector<int> columns = {1, 2, 3, 4, 5};
      auto take = [&] {
        const auto i =
            static_cast<std::size_t>(rng().irandomRange(0, static_cast<std::int64_t>(columns.size()) - 1));
        const int c = columns[i];
        columns.erase(columns.begin() + static_cast<std::ptrdiff_t>(i));
        return c;
      };
      const int first = take(), second = take();
      makeQuill(first);
      makeQuill(second);
      if (rng().irandomRange(0, 10) == 1) {
        if (Smn_Quill* q = makeQuill(take())) Part_Quills(*q, 20);
      }
      break;
    }
    case 3:
      makePin<Smn_Tack>();
      break;
    case 4:
      makePin<Smn_Sword>();
      break;
    case 5:
      makeClay<Smn_ClayBall>(8);
      break;
    case 6:
      makeClay<Smn_ClayPrism>(12);
      break;
    case 7:
      makeOrb<Smn_MeatOrb>();
      break;
    case 8:
      makeOrb<Smn_DiseaseOrb>();
      break;
    case 9:
      makeStraw(0.05, rgb(255, 96, 96), {1, 1.1});
      break;
    case 10:
      makeStraw(0.1, rgb(96, 150, 255), {0.7, 0.8});
      break;
    case 11:
      makeEgg<Smn_EggMissile>();
      break;
    case 12:
      makeEgg<Smn_OstrichEggMissile>();
      break;
    case 15:
      makeBeachBall<Smn_BeachBall>();
      break;
    case 16:
      makeBeachBall<Smn_MegaBeachBall>();
      break;
    case 19: {
      const auto x = static_cast<double>(rng().irandomRange(680, 1190));
      auto* sac = rt().create<Smn_Eggsac>(x, 346, "Ent");
      if (sac->alive()) moveClearOfWalls(*sac);
      break;
    }
    default:
      break;  // 13, 14, 17, 18 and anything else make nothing
  }
}

}  // namespace glorp
