/*
 * Changes the global Lives, MaxLives and Money. Each edit of the lives or their maximum leaves
 * Lives at or below MaxLives and then rebuilds every heart from the two values, so the display
 * keeps no count of its own. Money triggers no rebuild: GiveMoney also adds to the run's earnings,
 * while PayMoney leaves those alone.
 */
#include "core/lives_money.h"

#include <algorithm>
#include <climits>

#include "board/board_art.h"
#include "cafe/cafe.h"
#include "core/board_cues.h"
#include "core/debug.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/particles_fx.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(LifeContainer)

namespace {

// `newHeart` is the number of the heart to sparkle, or -1.
void rebuildHearts(bool fromEditLives, double newHeart) {
  for (Entity* e : rt().allIncludingInactive(LifeContainer::classInfo()))
    if (e->alive()) e->destroy();
  const bool inCafe = cafeOpen();
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const double layerDepth = World::layerDepthOf("LevelEnt2");
  for (int i = 1, n = clampToInt(MaxLives, 0, 1000); i <= n; ++i) {
    double x = 0, y = 0;
    heartPlace(i, x, y);
    // The second row draws over the first when the lives themselves changed.
    auto* h = i > 5 && fromEditLives ? rt().createAtDepth<LifeContainer>(x, y, layerDepth - 1)
                                     : rt().create<LifeContainer>(x, y, "LevelEnt2");
    if (!h || !h->alive()) continue;
    h->MyLifeNum = i;
    h->StoreLCCoordX = x;
    h->StoreLCCoordY = y;
    const bool full = Lives >= i;
    h->LifeState = full ? 1 : 0;
    h->sprite = full ? board_spr::lifeFull() : kNoSprite;
    // Only a full heart can sparkle; -1 matches none.
    h->ImNew = full && i == newHeart;
    // During the tutorial the hearts stay hidden until TutSeq reaches 28.
    h->visible = TutSeq == -1 || TutSeq >= 28;
    if (inCafe) {
      h->setDepth((im ? im->CafeDoorSliderDep : 0) + 1);
      h->sprite = full ? board_spr::lifeFullSmall() : kNoSprite;
      cafeHeartPlace(i, h->x, h->y);
    }
  }
}

}  // namespace

// The column count restarts at the sixth heart, so hearts 5 and 10 share x 1250.
void heartPlace(int i, double& x, double& y) {
  const bool top = i <= 5;
  x = 1010 + 48.0 * (top ? i : i - 5);
  y = top ? 304 : 329;
}

void cafeHeartPlace(int i, double& x, double& y) {
  const int col = (i - 1) % 5;
  x = 1107 + 38.0 * col;
  y = i <= 5 ? 297 : 321;
}

void LifeContainer::onCreate() {
  // Every heart starts on the shared frame so that they all beat together.
  if (const LvlMGMT* l = lvl()) imageIndex = l->StoreLivesFrame;
  // The timer leaves rebuildHearts time to set ImNew after creation.
  setTimer(0, 1);
}

void LifeContainer::onTimer(int n) {
  if (n == 0 && ImNew) Part_NewLife(*this, PartAmt(20));
}

void LifeContainer::reflect(FieldVisitor& v) {
  v.field("MyLifeNum", MyLifeNum);
  v.field("LifeState", LifeState);
  v.field("ImNew", ImNew);
  v.field("StoreLCCoordX", StoreLCCoordX);
  v.field("StoreLCCoordY", StoreLCCoordY);
}

// Adding 2 to Lives 2 with MaxLives 3 gives 3, and only heart 3 sparkles; adding at the maximum
// changes nothing, so none does. The hearts are rebuilt even then.
void EditLives(bool add, bool subtract, bool set, double amount) {
  const double before = Lives;
  if (add) Lives = std::clamp(Lives + amount, 0.0, std::max(0.0, MaxLives));
  if (subtract) Lives = std::clamp(Lives - amount, 0.0, std::max(0.0, MaxLives));
  if (set) Lives = amount;
  if (Lives > MaxLives) Lives = MaxLives;
  rebuildHearts(true, add && Lives != before ? Lives : -1);
}

void EditMaxLives(bool add, bool subtract, bool set, double amount) {
  if (add) MaxLives = std::clamp(MaxLives + amount, 0.0, 10.0);
  if (subtract) MaxLives = std::clamp(MaxLives - amount, 0.0, 10.0);
  if (set) MaxLives = std::clamp(amount, 0.0, 10.0);
  // A lowered maximum takes surplus lives with it: going from 5 of 5 down to a maximum of 3 leaves
  // 3 of 3.
  if (Lives > MaxLives) Lives = MaxLives;
  rebuildHearts(false, -1);
}

void GiveMoney(double amount) {
  Money += amount;
  // Earnings are counted only while a run controller exists; the money is added either way.
  if (LvlMGMT* l = lvl()) l->CoinsEarned += amount;
}

void PayMoney(double amount) {
  // With GodMode on, nothing is deducted.
  if (const Debug* dbg = rt().first<Debug>(); dbg && dbg->GodMode != 0) return;
  Money -= amount;
}

}  // namespace glorp
