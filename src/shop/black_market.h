// The black market: three distinct free offers from its own pool, one to take; a single
// reroll; done leaves. Taking an offer closes it in red fireworks.
#pragma once

#include <array>
#include <vector>

#include "core/cursor.h"

namespace glorp {

class ItemMGMT;

class BlackMarketMGMT : public Entity {
  GLORP_ENTITY(BlackMarketMGMT, Entity)
 public:
  enum Timer : int {
    kGone = 0,       // after the fade out: the backdrop, the title and the manager go
    kCloseTaken = 1, // armed by a taken offer's drag as it goes
  };
  double BMItemOfferId1 = -1, BMItemOfferId2 = -1, BMItemOfferId3 = -1;
  double BMChosenItem = -1, BMChosenSlot = -1;
  bool CloseBM = false;
  bool AllowChoose = true;
  std::vector<double> IOCXCoordBM = {0, 945, 810, 1076};
  std::vector<double> IOCYCoordBM = {0, 619, 885, 885};

  void onCreate() override;
  void onTimer(int n) override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

  double& offer(int n);
  // A taken offer: the drag that took it is going; the market closes one frame later.
  void offerTaken();

 private:
  void closeAfterTake();
};

class RerollBtnBM : public Interactable {
  GLORP_ENTITY(RerollBtnBM, Interactable)
 public:
  enum Timer : int { kCooldown = 0 };
  static constexpr int kOne = 0;
  static constexpr int kTwo = 1;
  static constexpr int kMany = 2;
  static constexpr int kHover = 3;
  static constexpr int kPressed = 4;
  static constexpr int kRefused = 5;
  double RerollLimit = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  void reroll();
};

class DoneBtnBM : public Interactable {
  GLORP_ENTITY(DoneBtnBM, Interactable)
 public:
  enum Timer : int { kFadeOut = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void leave();
};

class BMAura : public Entity {
  GLORP_ENTITY(BMAura, Entity)
 public:
  static constexpr int kIdle = 0;
  static constexpr int kHovered = 1;
  static constexpr int kDragged = 2;
  static constexpr int kClosing = 3;
  double AuraState = kIdle;
  double AuraRotSpd = 0.25;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class BMBG : public Entity {
  GLORP_ENTITY(BMBG, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};

class BMTxt : public Entity {
  GLORP_ENTITY(BMTxt, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};

class FakeBMIOC : public Entity {
  GLORP_ENTITY(FakeBMIOC, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};

// The market's pool, split by tier: each kind in pool 2 or 4 once.
struct BMPool {
  std::vector<int> common, rare;
};
BMPool blackMarketPool(const ItemMGMT& im);

// Three offers drawn from the pool with the seeded generator: a common or rare list by the
// odds (an empty rare list gives the common list), a kind not yet among the offers taken by
// shuffling the candidates and taking the first; under challenge 0 each becomes one of the
// two market boxes. A list with too few kinds leaves the last offers at -1, with a log line.
std::array<double, 3> drawBlackMarketOffers(const BMPool& pool);

// Opens the market while the game is not paused and the item manager exists: kind -1 rolls
// three offers, any other kind fills all three with it.
void GiveItemBM(double kind);

}  // namespace glorp
