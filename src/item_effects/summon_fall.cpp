// Quills, tacks, swords, their hit markers and the egg missiles: the summons that drop onto
// the board from above.
#include <cmath>

#include "board/board_util.h"
#include "board/layout.h"
#include "board/pop.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "fx/board_cues.h"
#include "fx/flash_fx.h"
#include "item_effects/blasts.h"
#include "item_effects/effect_art.h"
#include "item_effects/summon_art.h"
#include "item_effects/summon_classes.h"
#include "platform/audio.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The live peg (not a wall) at the point, or nullptr.
ParPeg* livePegAt(double x, double y) {
  // The cast holds because instanceAt was asked for AnyPeg only. An empty point and a dead peg
  // both give nullptr, and as<ParPeg> then turns away an AnyPeg of another family.
  auto* p = static_cast<AnyPeg*>(rt().instanceAt(AnyPeg::classInfo(), x, y));
  if (!p || p->PegDead) return nullptr;
  return p->as<ParPeg>();
}

int pickLook() { return static_cast<int>(rt().cosmeticRng().irandomRange(0, kSummonLooks - 1)); }

}  // namespace

// ---- quill ----

void Smn_Quill::onCreate() {
  Super::onCreate();
  sprite = summon_spr::quill();
  gravity = Gravity;
  // Directions are in degrees with 270 pointing down the screen, where y grows.
  gravityDirection = 270;
}

void Smn_Quill::onStep() {
  // Born behind the item band; our board frame draws at a shallower depth than that, so
  // once the quill reaches the frame (by the end of this frame's fall) it moves in front of
  // it, or its fall would be hidden.
  if (const Entity* frame = firstNamed(named::PlaySpace);
      frame && depth() >= frame->depth() && rt().bbox(*this).bottom + vspeed() + gravity > rt().bbox(*frame).top)
    setDepth(frame->depth() - 1);
  // Looks as far ahead as it will fall this frame, so a fast quill misses no peg.
  if (ParPeg* p = livePegAt(x, y + vspeed())) {
    PopPeg(p, "", 0);
    destroy();
    return;
  }
  if (y > kRoomH) destroy();
}

// ---- tack and sword ----

void SmnPin::onCreate() {
  Super::onCreate();
  sprite = look();
  imageSpeed = 0;
  imageIndex = pickLook();
  gravity = Gravity * 2;
  gravityDirection = 270;
}

// The target is looked up again each frame. If its cell is gone or holds no live peg by then, the
// pin falls on past it and is removed below the room.
void SmnPin::onStep() {
  Part_SBall(2, x, y);
  GridCell* cell = rt().find<GridCell>(asId(TarGrid));
  if (cell && livePegAt(cell->x, cell->y)) {
    const double ay = y + vspeed();
    // The second test catches a pin that would step over the cell in one frame: at y 400 with
    // speed 60 and a cell at y 450, ay is 460 and counts as a strike.
    if (rt().containsPoint(*cell, x, ay) || ay >= cell->y) {
      Entity* marker = makeMarker(cell->x - 20, cell->y - 20);
      // TarGrid has to be set before the marker's first onStep, which destroys a marker that finds
      // no live peg. The first kPop is started here too; onCreate starts only kGone.
      if (auto* m = marker ? marker->as<SmnPinHit>() : nullptr; m && m->alive()) {
        m->imageIndex = imageIndex;
        m->TarGrid = TarGrid;
        m->setTimer(SmnPinHit::kPop, 3);
      }
      destroy();
      return;
    }
  }
  if (y > kRoomH) destroy();
}

void SmnPin::reflect(FieldVisitor& v) { v.field("TarGrid", TarGrid); }

SpriteId Smn_Tack::look() const { return summon_spr::tack(); }
Entity* Smn_Tack::makeMarker(double mx, double my) { return rt().create<Smn_TackHit>(mx, my, "Prompts"); }
SpriteId Smn_Sword::look() const { return summon_spr::sword(); }
Entity* Smn_Sword::makeMarker(double mx, double my) { return rt().create<Smn_SwordHit>(mx, my, "Prompts"); }

// ---- hit markers ----

void SmnPinHit::onCreate() {
  imageSpeed = 0;
  // An upper bound. Pops come every 3 frames, so a tack makes its 10th at frame 30 and goes at 33,
  // and a sword makes its 15th at 45 and goes at 48.
  setTimer(kGone, 90);
}

// Holds the cell's id and not a peg pointer, so a peg that has been removed is never followed.
ParPeg* SmnPinHit::livePegOnCell() const {
  GridCell* cell = rt().find<GridCell>(asId(TarGrid));
  return cell ? livePegAt(cell->x, cell->y) : nullptr;
}

void SmnPinHit::onStep() {
  if (!livePegOnCell()) destroy();
}

void SmnPinHit::onTimer(int n) {
  if (n == kGone) {
    destroy();
    return;
  }
  if (n != kPop) return;
  ParPeg* p = livePegOnCell();
  // Tested before popping, so the marker stays 3 frames after its last allowed pop unless the peg
  // dies sooner.
  if (JackPops >= limit() || !p) {
    destroy();
    return;
  }
  setTimer(kPop, 3);
  if (p->MyPegID <= 1) {
    // This pop kills the peg.
    if (ItemSfx != 0) rt().audio().play(effect_snd::sharpShot(), 2, false, 0.75, pitch());
    Part_SunExplode(*p, 10);
  }
  PopPeg(p, "", 0);
  JackPops += 1;
}

void SmnPinHit::reflect(FieldVisitor& v) {
  v.field("TarGrid", TarGrid);
  v.field("JackPops", JackPops);
}

void Smn_TackHit::onCreate() {
  Super::onCreate();
  sprite = summon_spr::tackHit();
}

void Smn_SwordHit::onCreate() {
  Super::onCreate();
  sprite = summon_spr::swordHit();
}

// ---- egg missiles ----

void Smn_EggMissile::onCreate() {
  Super::onCreate();
  sprite = summon_spr::egg();
  // The same 30 as the look-ahead in onStep: the point tested is where the lower edge will be one
  // move later. Change the two together.
  setSpeed(30);
  setDirection(270);
}

void Smn_OstrichEggMissile::onCreate() {
  Super::onCreate();
  // Must follow Super::onCreate, which sets the plain egg's sprite along with the speed and
  // heading.
  sprite = summon_spr::ostrichEgg();
}

void Smn_EggMissile::onStep() {
  LvlMGMT* l = lvl();
  const double lookY = rt().bbox(*this).bottom + 30;
  auto* hit = static_cast<AnyPeg*>(rt().instanceAt(AnyPeg::classInfo(), x, lookY));
  // Sizes of at least 6 are needed because the lattice lines are read at indices 1 to 5.
  if (l && hit && !hit->PegDead && l->RealGridY.size() >= 6 && l->RealGridX.size() >= 6) {
    // The lattice line whose coordinate equals the peg's; an off-lattice y counts as row 5.
    int row = 5, column = 0;
    for (int r = 1; r <= 5; ++r)
      if (approxEq(l->RealGridY[r], hit->y)) row = r;
    // A column left at 0 means no lattice line matched, and the column blasts are then skipped.
    for (int c = 1; c <= 5; ++c)
      if (approxEq(l->RealGridX[c], hit->x)) column = c;
    const Id struck = hit->id();
    // Targets are copied as coordinates first, so creating blasts cannot disturb the walk over the
    // pegs.
    std::vector<std::pair<double, double>> targets;
    for (Entity* e : rt().all(ParPeg::classInfo())) {
      auto* p = static_cast<ParPeg*>(e);
      if (!p->PegDead && approxEq(p->y, l->RealGridY[row])) targets.emplace_back(p->x, p->y);
    }
    if (alsoColumn() && column != 0)
      for (Entity* e : rt().all(ParPeg::classInfo())) {
        auto* p = static_cast<ParPeg*>(e);
        // The struck peg already came in with its row. With live pegs on all 25 crossings, an
        // ostrich egg gets 5 targets from the row and 4 from the column, 9 in all.
        if (!p->PegDead && p->id() != struck && approxEq(p->x, l->RealGridX[column]))
          targets.emplace_back(p->x, p->y);
      }
    if (!targets.empty()) {
      for (auto [tx, ty] : targets) {
        auto* blast = rt().create<SmExplosion>(tx, ty, "Prompts");
        blast->TarX = tx;
        blast->TarY = ty;
      }
      Part_SunExplode(*this, 20);
      FX_Explosion(*this, *this);
      destroy();
      return;
    }
  }
  if (y > kRoomH) destroy();
}

// SmnPin and SmnPinHit have pure virtual methods and cannot be created themselves, hence the
// abstract form of the macro for those two.
GLORP_REGISTER(Smn_Quill)
GLORP_REGISTER_ABSTRACT(SmnPin)
GLORP_REGISTER(Smn_Tack)
GLORP_REGISTER(Smn_Sword)
GLORP_REGISTER_ABSTRACT(SmnPinHit)
GLORP_REGISTER(Smn_TackHit)
GLORP_REGISTER(Smn_SwordHit)
GLORP_REGISTER(Smn_EggMissile)
GLORP_REGISTER(Smn_OstrichEggMissile)

}  // namespace glorp
