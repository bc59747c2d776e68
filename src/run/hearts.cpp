// The hearts of the lives display.
#include "run/hearts.h"

#include "board/board_art.h"
#include "cafe/cafe.h"
#include "core/debug.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(LifeContainer)

void ShowLives(bool livesChanged, double newHeart) {
  // Inactive hearts are included, since a plain search would leave deactivated ones behind beside
  // the new set.
  for (Entity* e : rt().allIncludingInactive(LifeContainer::classInfo()))
    if (e->alive()) e->destroy();
  const bool inCafe = cafeOpen();
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const double layerDepth = World::layerDepthOf("LevelEnt2");
  for (int i = 1, n = clampToInt(MaxLives, 0, 1000); i <= n; ++i) {
    double x = 0, y = 0;
    heartPlace(i, x, y);
    // The second row draws over the first when the lives themselves changed.
    auto* h = i > 5 && livesChanged ? rt().createAtDepth<LifeContainer>(x, y, layerDepth - 1)
                                     : rt().create<LifeContainer>(x, y, "LevelEnt2");
    if (!h || !h->alive()) continue;
    h->MyLifeNum = i;
    // The stored place stays the normal one even when the cafe branch below moves x and y.
    h->StoreLCCoordX = x;
    h->StoreLCCoordY = y;
    // Hearts fill from the first: with Lives 3 and MaxLives 5, hearts 1 to 3 are full and 4 and 5
    // get no sprite.
    const bool full = Lives >= i;
    h->LifeState = full ? 1 : 0;
    h->sprite = full ? board_spr::lifeFull() : kNoSprite;
    h->ImNew = full && i == newHeart;
    h->visible = TutSeq == -1 || TutSeq >= 28;
    if (inCafe) {
      h->setDepth((im ? im->CafeDoorSliderDep : 0) + 1);
      h->sprite = full ? board_spr::lifeFullSmall() : kNoSprite;
      cafeHeartPlace(i, h->x, h->y);
    }
  }
}

// Heart 1 lands at 1058, 304 and heart 6 starts the second row right below it at 1058, 329.
void heartPlace(int i, double& x, double& y) {
  const bool top = i <= 5;
  x = 1010 + 48.0 * (top ? i : i - 5);
  y = top ? 304 : 329;
}

// Heart 7 falls in column 1 of the second row, at 1145, 321.
void cafeHeartPlace(int i, double& x, double& y) {
  const int col = (i - 1) % 5;
  x = 1107 + 38.0 * col;
  y = i <= 5 ? 297 : 321;
}

void LifeContainer::onCreate() {
  // Every heart starts on the shared frame so that they all beat together.
  if (const LvlMGMT* l = lvl()) imageIndex = l->StoreLivesFrame;
  // ShowLives sets ImNew only after creation, so the sparkle has to wait for the timer.
  setTimer(kSparkle, 1);
}

void LifeContainer::onTimer(int n) {
  if (n == kSparkle && ImNew) Part_NewLife(*this, PartAmt(20));
}

void LifeContainer::reflect(FieldVisitor& v) {
  v.field("MyLifeNum", MyLifeNum);
  v.field("LifeState", LifeState);
  v.field("ImNew", ImNew);
  v.field("StoreLCCoordX", StoreLCCoordX);
  v.field("StoreLCCoordY", StoreLCCoordY);
}

}  // namespace glorp
