#include "run/lives_money.h"

#include <algorithm>

#include "board/board_art.h"
#include "platform/world.h"
#include "presentation/board_cues.h"
#include "presentation/particles_fx.h"
#include "run/lvl_mgmt.h"
#include "shell/game.h"

namespace glorp {

namespace {

void rebuildHearts(bool fromEditLives, double newHeart) {
  for (Entity* e : rt().all(LifeContainer::classInfo()))
    if (e->alive()) e->destroy();
  LvlMGMT* l = lvl();
  for (int i = 1; i <= static_cast<int>(MaxLives); ++i) {
    const bool top = i <= 5;
    const double x = 1010 + 48.0 * (top ? i : i - 5), y = top ? 304 : 329;
    LifeContainer* h = nullptr;
    if (top || !fromEditLives)
      h = rt().create<LifeContainer>(x, y, "LevelEnt2");
    else
      h = rt().createAtDepth<LifeContainer>(x, y, World::layerDepthOf("LevelEnt2") - 1);
    h->MyLifeNum = i;
    h->StoreLCCoordX = x;
    h->StoreLCCoordY = y;
    h->imageIndex = l ? l->StoreLivesFrame : 0;
    if (Lives < i) {
      h->LifeState = 0;
      h->sprite = kNoSprite;
    } else {
      h->LifeState = 1;
      h->sprite = board_spr::lifeFull();
      h->ImNew = i == newHeart;
    }
    h->visible = TutSeq == -1 || TutSeq >= 28;
  }
}

}  // namespace

void LifeContainer::onCreate() {
  imageSpeed = 0;
  setTimer(0, 1);
}

void LifeContainer::onTimer(int n) {
  if (n == 0 && ImNew) Part_NewLife(*this, PartAmt(20));
}

void LifeContainer::reflect(FieldVisitor& v) {
  v.field("MyLifeNum", MyLifeNum);
  v.field("LifeState", LifeState);
  v.field("ImNew", ImNew);
}

void EditLives(bool add, bool subtract, bool set, double amount) {
  const double before = Lives;
  if (add) Lives = std::clamp(Lives + amount, 0.0, MaxLives);
  if (subtract) Lives = std::clamp(Lives - amount, 0.0, MaxLives);
  if (set) Lives = amount;
  if (Lives > MaxLives) Lives = MaxLives;
  rebuildHearts(true, add && Lives != before ? Lives : -1);
}

void EditMaxLives(bool add, bool subtract, bool set, double amount) {
  if (add) MaxLives = std::clamp(MaxLives + amount, 0.0, 10.0);
  if (subtract) MaxLives = std::clamp(MaxLives - amount, 0.0, 10.0);
  if (set) MaxLives = std::clamp(amount, 0.0, 10.0);
  if (Lives > MaxLives) Lives = MaxLives;
  rebuildHearts(false, -1);
}

GLORP_REGISTER(LifeContainer)

}  // namespace glorp
