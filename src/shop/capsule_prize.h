// The prize screen over the claw machine: the won capsule grows in under the info box,
// opens on a press and gives its reward (a key, an item, a perk or coins) through a
// preview; an item is dragged into a slot, the rest are taken by a press, and any reward
// but coins may be refused by holding the skip button.
#pragma once

#include <array>
#include <string>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

// What a capsule gives once its draws are made.
struct CapsuleReward {
  enum Kind : int { EvilKey, CheapKey, Item, Perk, Coins } kind = Coins;
  int id = -1;          // item kind or perk id
  int coins = 0;
  int tier = 0;         // of the item or perk
  std::string textKey;  // the reward text's key
};

// The mystery capsule's result for a roll d of 1..100 under the odds, after the
// challenge rules: 0 common item, 1 common perk, 2 rare item, 3 rare perk.
int mysteryResult(int d, const std::array<double, 4>& odds, bool challenge3, bool challenge8);
// Rolls the reward of the caught kind from the game's generator, in the fixed order of
// draws, after UpdateSeed.
CapsuleReward rollCapsuleReward(int capsuleKind);

class InteractCapsule : public Interactable {
  GLORP_ENTITY(InteractCapsule, Interactable)
 public:
  enum Timer : int { kGrow = 0, kOpen = 1, kShrink = 2 };
  double TarX = 936, TarY = 0;
  bool DrawFx = false;
  double CapFxAlp = 0;
  double CapColor = 0xFFFFFF;
  bool RevealPrize = false;

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

class CapRewardPrev : public Interactable {
  GLORP_ENTITY(CapRewardPrev, Interactable)
 public:
  enum Timer : int { kShow = 0, kRarity = 1, kMergeHint = 2 };
  double RewardPrevType = 0;    // 1 item, 2 perk, 0 key or coins
  double PrevRewGiveType = -1;  // 0 evil key, 1 cheap key, 2 perk, 3 coins, -1 nothing left
  double RewardPrevItemId = -1, RewardXPerk = -1, RewardXCoins = -1;
  double RewardPrevBackerSpr = -1;
  double PrevBackerImgInd = 0;
  double MyCapIOCBacker = -1;
  Id RareBord = kNone;
  bool AltAcceptReward = false;
  double OriginX = 0, OriginY = 0;
  double framesPressed = 0;
  Id MyShopTut = kNone;
  bool Closing = false;

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 private:
  void hover();
  void pickUp();
  void handOver();
};

class SkipRewardBtn : public Interactable {
  GLORP_ENTITY(SkipRewardBtn, Interactable)
 public:
  enum Timer : int { kFadeIn = 0, kPressed = 1 };
  double SkipSafetyTimer = 0;
  bool SkippedReward = false;

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class CapInfoBox : public Entity {
  GLORP_ENTITY(CapInfoBox, Entity)
 public:
  enum Timer : int { kFadeIn = 0, kSwitch = 1 };
  static constexpr double kWidth = 528, kWideWidth = 600, kY = 334;

  double CIBBottom = 0;
  double SwitchOutTextAlp = 1, SwitchInTextAlp = 0;
  std::string RewardTxt;
  Id DescTar = kNone;
  std::string DrawItemName, DrawDesc;
  double DrawDescX = -1, DrawDescY = -1, DrawType = -1, DrawTier = -1, DrawAltDescVal = 0, DescAlp = 0;
  double BoxWidth = kWidth;  // the width of the last layout

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;

  // The tooltip state emptied; with `alt` the perk's second-box value too.
  void clearTip(bool alt);
  // Works out the box's layout for the current texts: its width, x, margin and content
  // height (the last sets CIBBottom).
  struct Layout {
    double width, x, margin, height;
    int nameFont, bodyFont;
  };
  Layout layout();
  std::string bodyText() const;
};

// An item carried out of the prize.
class CapIOCDnd : public Entity {
  GLORP_ENTITY(CapIOCDnd, Entity)
 public:
  enum Timer : int { kPickUpSound = 0 };
  double CapIOCId = -1;
  Id FromIOC = kNone;
  double FIOCX = 0, FIOCY = 0;
  bool HitMerge = false;
  Id HitMergeBoxId = kNone;
  Id MyUpgrDescPrev = kNone;
  Id MyCapIOCBacker = kNone;
  double CapIOCDndTime = 0;

  void onCreate() override;
  void onBeginStep() override;
  void onTimer(int n) override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 private:
  void drop(bool overOption);
};

// Runs the prize screen's close-out after an item was placed, then goes.
class CapIOCDndHelper : public Entity {
  GLORP_ENTITY(CapIOCDndHelper, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
};

// The prize screen's pieces made as the hatch makes them: the won capsule of the caught
// kind, the backdrop and the info box.
void OpenCapsulePrize(double hatchDepth);
// One frame of the prize screen's close-out, run by `runner` (the preview, the skip
// button or the helper): everything fades by a tenth; the first frame brings the claw's
// buttons back, the last removes the pieces, the runner last.
void CloseOutPrizeStep(Entity& runner);

}  // namespace glorp
