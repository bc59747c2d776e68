// The warehouse: the room where stars buy ball and item skins. The controller holds the
// catalogue in the current language, the shown page of each category and the step of the
// first visit's walkthrough; every other element is placed from the panel and reads the
// controller's fields.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

inline constexpr int kWarehouseBallSkins = 21;
inline constexpr int kWarehouseItemSkins = 19;
inline constexpr double kWarehousePanelY = 635;

class WarehouseMGMT : public Entity {
  GLORP_ENTITY(WarehouseMGMT, Entity)
 public:
  double WH_Tutorial_Sequence = -1;
  double GlorpSkinsSelectVal = 1;
  double ItemSkinsSelectVal = 0;
  double GlorpMysterySkinDialogueType = 1;
  double ItemMysterySkinDialogueType = 1;
  double ZorezirorAnimX = 1255, ZorezirorAnimY = 635;
  bool isRestartingRoom = false;

  std::vector<std::string> GlorpSkinId, GlorpSkinName, GlorpSkinDesc, GlorpSkinCredit, GlorpSkinUnlockInstructions;
  std::vector<double> GlorpSkinEntitySpr, GlorpSkinStarsUnlockable, GlorpSkinUnlockCost;
  std::vector<std::string> ItemSkinId, ItemSkinRelationName, ItemSkinNickName, ItemSkinDesc,
      ItemSkinUnlockInstructions;
  std::vector<double> ItemSkinRelationSpr, ItemSkinRelationUpgrSpr, ItemSkinSpr, ItemSkinUpgrSpr,
      ItemSkinStarsUnlockable, ItemSkinUnlockCost;

  void onCreate() override;
  // kTakeScreen, a frame after a first visit's creation, hands the screen to the walkthrough.
  enum Timer : int { kTakeScreen = 0 };
  void onTimer(int n) override;
  void onRoomEnd() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  // The pages and what the shown skins are.
  int ballPages() const { return static_cast<int>(GlorpSkinId.size()) - 1; }
  int itemPages() const { return static_cast<int>(ItemSkinId.size()); }
  int ballPage() const;
  int itemPage() const;
  bool tutorialRunning() const { return WH_Tutorial_Sequence != -1; }
  bool mysteryShown(int mode, int page) const;  // not buyable and not owned

 private:
  void buildBallArrays();
  void buildItemArrays();
  void drawCategory(int mode, double px, double py);
};

WarehouseMGMT* warehouseMGMT();

// The panel every element is placed from; GuiMode 0 shows ball skins, 1 item skins.
class WarehouseGUI : public Entity {
  GLORP_ENTITY(WarehouseGUI, Entity)
 public:
  double GuiMode = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

WarehouseGUI* warehouseGUI();
int warehouseMode();  // the panel's mode, 0 without a panel

class WarehouseBG : public Entity {
  GLORP_ENTITY(WarehouseBG, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

class WarehouseTitleTxt : public Entity {
  GLORP_ENTITY(WarehouseTitleTxt, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// Back to the title behind a fade, a frame after the press.
class WH_BackBtn : public Interactable {
  GLORP_ENTITY(WH_BackBtn, Interactable)
 public:
  enum Timer : int { kBack = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

// Swaps the shown category; it stands over the tab of the category not shown.
class WarehouseGUIModeBtn : public Interactable {
  GLORP_ENTITY(WarehouseGUIModeBtn, Interactable)
 public:
  double WH_GuiButtonToggle = 1;
  double BallTabX = 0, ItemTabX = 0;
  void onCreate() override;
  void onStep() override;
  void onUserEvent(int n) override;  // 0: the switch
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// A page arrow. A release arms kPage; the page moves when it fires.
class WH_Arrow : public Interactable {
  GLORP_ENTITY(WH_Arrow, Interactable)
 public:
  std::string WHArrowType = "left";
  double WH_GuiButtonToggle = 1;
  double FlashCount = 0, FlashAlpha = 1;
  enum Timer : int { kPage = 0 };
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  int dir() const { return WHArrowType == "left" ? -1 : 1; }

 protected:
  virtual int mode() const = 0;
  virtual void enableRule() = 0;
};

class WH_Arrow_GlorpSkins : public WH_Arrow {
  GLORP_ENTITY(WH_Arrow_GlorpSkins, WH_Arrow)
 public:
  bool GlorpSkinsArrow_TutFlash = false;
  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;

 protected:
  int mode() const override { return 0; }
  void enableRule() override;
};

class WH_Arrow_ItemSkins : public WH_Arrow {
  GLORP_ENTITY(WH_Arrow_ItemSkins, WH_Arrow)
 public:
  void onCreate() override;

 protected:
  int mode() const override { return 1; }
  void enableRule() override;
};

class WH_GlorpSkinPreview : public Entity {
  GLORP_ENTITY(WH_GlorpSkinPreview, Entity)
 public:
  static constexpr double kGrow = 0.35, kFull = 3;
  double CurScale = 0;
  bool GlorpSkinPrevPause = false;
  double GlorpSkinPrevImgSpd = 0.6;
  Id GlorpSkinPrevBBox = kNone;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

class WH_GlorpSkinPrevBBox : public Interactable {
  GLORP_ENTITY(WH_GlorpSkinPrevBBox, Interactable)
 public:
  double WH_GuiButtonToggle = 1;
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

class WH_ItemSkinPreview : public Entity {
  GLORP_ENTITY(WH_ItemSkinPreview, Entity)
 public:
  static constexpr double kGrow = 0.2, kFull = 2;
  double CurScale = 0;
  bool ItemSkinPrevUpgraded = false;
  double BaseSpr = -1, SkinSpr = -1, BaseUpgrSpr = -1, SkinUpgrSpr = -1;
  double LeftFrame = 0, RightFrame = 0, LeftPeriod = 60, RightPeriod = 60;
  double ArrowFlash = 0, ArrowAlpha = 1;
  double leftBoxX = 0, rightBoxX = 0, baseY = 0;
  // kLeft and kRight step the two looks' frames.
  enum Timer : int { kLeft = 0, kRight = 1 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// Makes the pictures that fall behind everything.
class WH_FallingBGObjCreator : public Entity {
  GLORP_ENTITY(WH_FallingBGObjCreator, Entity)
 public:
  double BGObjMinimumXSpawn = 57, BGObjMaximumXSpawn = 1838, BGObjYSpawn = -260;
  double BGObjSpawnFreqMinimum = 10, BGObjSpawnFreqMaximum = 60;
  double BGObjSpawnAmountMinimum = 1, BGObjSpawnAmountMaximum = 3;
  enum Timer : int { kBurst = 0 };
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

 private:
  void spawn(int n);
};

class WH_FallingBGObject : public Entity {
  GLORP_ENTITY(WH_FallingBGObject, Entity)
 public:
  double Kind = 0;  // 0 peg, 1 ball, 2 item
  double Rung = 0;  // a peg's rung, for its number
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The guide outside the walkthrough: a figure with an emote and a line in a box.
class WH_ZorezirorSpeech : public Entity {
  GLORP_ENTITY(WH_ZorezirorSpeech, Entity)
 public:
  std::string Emote;
  std::string ZorezirorDialogueStr;
  Id MyZorezirorBBox = kNone;
  enum Timer : int { kIdle = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

class WH_ZorezirorClickBBox : public Interactable {
  GLORP_ENTITY(WH_ZorezirorClickBBox, Interactable)
 public:
  std::vector<std::string> ZorezirorRandomDialogue;
  double ZorezirorRandomDialogueCounter = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// The guide says `text` with the emote's animation; `duration` frames later he goes idle
// (-1: he keeps it).
void ZorezirorDialogue(const std::string& text, const std::string& emote, int duration);

// The arrows and previews of a mode (0 ball skins, 1 item skins).
void MakeWHArrows(int kind);
void MakeWHPreviewer(int kind);
// The line the guide says for the shown page of `mode`; `advanceMystery` moves that
// mode's mystery counter when the page is a hidden mystery.
void SayWarehouseSkinLine(int mode, bool advanceMystery);
// Takes away the popup that tells how a mystery skin is won.
void RemoveUnlockInfoPopup();

// ---- the buttons under the preview ----

// Makes the set for the shown skin; `removeFirst` takes the previous set away.
void UpdateWarehouseExtraButtons(bool removeFirst, int category, bool owned);

class BuyCosmeticBtn : public Interactable {
  GLORP_ENTITY(BuyCosmeticBtn, Interactable)
 public:
  double CosmeticUnlockCost = 0;
  double WH_GuiButtonToggle = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  void hideInTutorial();
  void buy();
};

class ToggleCosmeticBtn : public Interactable {
  GLORP_ENTITY(ToggleCosmeticBtn, Interactable)
 public:
  // The switch a purchase puts in the buy button's place waits out kSettle: the second
  // click of a double-click on buy would otherwise wear the skin just bought.
  enum Timer : int { kSettle = 0 };
  double WH_GuiButtonToggle = 1;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
  bool on() const;
};

class UnlockCosmeticInfoBtn : public Interactable {
  GLORP_ENTITY(UnlockCosmeticInfoBtn, Interactable)
 public:
  std::string CosmeticUnlockInstructions;
  double WH_GuiButtonToggle = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class ItemSkinPrevUpgrToggleBtn : public Interactable {
  GLORP_ENTITY(ItemSkinPrevUpgrToggleBtn, Interactable)
 public:
  static constexpr int kLockFrames = 5;
  double WH_GuiButtonToggle = 0;
  enum Timer : int { kLock = 0 };
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class CosmeticLockedIcon : public Entity {
  GLORP_ENTITY(CosmeticLockedIcon, Entity)
 public:
  double Category = 0;
  void onCreate() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// ---- the first visit's walkthrough ----

class WH_TutMGMT : public Entity {
  GLORP_ENTITY(WH_TutMGMT, Entity)
 public:
  static constexpr int kSteps = 19;
  double BubbleLook = 0;  // 0 none, 1 plain, 2 hovered
  double WHTutGlorpSkinArrowPressedCount = 0;
  double TapL = 964, TapT = 382, TapR = 1326, TapB = 510;
  bool SkippedPurchase = false;  // nothing was left to buy at the purchase step
  void onCreate() override;
  void onStep() override;
  void onUserEvent(int n) override;  // 0: the action a step waits for was done
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

  static bool waitsForAction(int step);

 private:
  void advance();
  void finish();
};

WH_TutMGMT* whTutMGMT();
// Raises the walkthrough's advance event, when it runs.
void WarehouseTutorialAdvance();

class WH_TutZoreziror : public Entity {
  GLORP_ENTITY(WH_TutZoreziror, Entity)
 public:
  std::string Emote = "squareup";
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class WH_SkipTutorial : public Interactable {
  GLORP_ENTITY(WH_SkipTutorial, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
};

}  // namespace glorp
