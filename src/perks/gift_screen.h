// The perk gift between rounds: over the frozen board a loot title, a pointer and a closed
// chest; the chest turns into two perk choices, one is taken by holding it (or both are
// skipped for coins), and a gift after a boss round opens the next zone's door. The screen
// never pauses the game: it freezes the board by deactivating its pegs, cells, launcher
// and jumble button, and wakes them when it goes.
#pragma once

#include <string>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

// Opens the gift screen. The arguments name perks to offer in place of drawn ones (-1 for
// none; every caller passes -1). A second call while the screen is open only freezes the
// board again.
void GivePerk(double perk1, double perk2);

// A gift on a round that follows a boss round (the round minus 1 a multiple of 20).
bool BossGiftRound();

// Freezes and wakes the board's pegs, cells, launcher and jumble button.
void FreezeGiftBoard();
void WakeGiftBoard();

// Ends the screen after a take or a skip: an ordinary gift goes at once; a boss gift opens
// the next zone's door and fades out 24 frames later, or in zone 5 only fades out.
void EndGiftScreen(bool bossGift);

class GiftMGMT : public Entity {
  GLORP_ENTITY(GiftMGMT, Entity)
 public:
  double GiftFader = 0;
  double GiftFadeMode = 0;  // 0 fading in, 1 fading out
  double GiftBGSubImg = 0;
  double PreChosenPerk1 = -1, PreChosenPerk2 = -1;
  bool PostDestroyLS = false;
  Id lastTouchedPerk = kNone;
  double timeTouchedPerk = 0;  // game clock ms of the press in progress, 0 none
  // The hovered choice's tooltip, rebuilt every frame.
  double DrawPerkPrev = 0, DescAlp = 0;
  std::string DrawPerkName, DrawDesc;
  double DrawTier = 0, DrawAltDescVal = 0, DrawDescX = 0, DrawDescY = 0;

  void onCreate() override;
  void onStep() override;
  enum Timer : int { kChest = 0 };
  void onTimer(int n) override;
  void onDraw() override;
  void onDrawGui() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

GiftMGMT* giftMgmt();

class LootText : public Entity {
  GLORP_ENTITY(LootText, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};

// Bobs above the closed chest and fades once it opens.
class LootPointer : public Entity {
  GLORP_ENTITY(LootPointer, Entity)
 public:
  enum Timer : int { kWait = 0 };
  double Bob = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
};

// Skips both choices for four coins, once both are ready.
class SkipLootBtn : public Interactable {
  GLORP_ENTITY(SkipLootBtn, Interactable)
 public:
  bool PerkFromBoss = false;
  void onCreate() override;
  void onStep() override;
  // Runs while the pressed button fades; then the screen ends.
  enum Timer : int { kLeave = 0 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The end of a boss gift in zones 1 to 4: fades the screen 24 frames after its creation
// and removes it 10 frames later.
class GiftSeqEndHelper : public Entity {
  GLORP_ENTITY(GiftSeqEndHelper, Entity)
 public:
  enum Timer : int { kWake = 0, kGone = 1 };
  void onTimer(int n) override;
  void onDraw() override {}
};

// The end of a boss gift in zone 5: removes the screen 10 frames after its creation.
class AltGiftSeqEndHelper : public Entity {
  GLORP_ENTITY(AltGiftSeqEndHelper, Entity)
 public:
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

}  // namespace glorp
