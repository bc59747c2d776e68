// The title's language picker: a flag button that opens a panel of four language rows.
// Picking a row switches every text at once and stores the choice; the panel stays open
// until a press lands outside it.
#pragma once

#include <array>

#include "core/cursor.h"
#include "platform/sprite.h"

namespace glorp {

SpriteId LocalizeBtnSprite();  // the title's flag, one frame per language
SpriteId LangBtnSprite();      // a panel row, one frame per language

class LocalizeBtn : public Interactable {
  GLORP_ENTITY(LocalizeBtn, Interactable)
 public:
  double ShowLanguages = 0;
  // The panel, in room coordinates.
  double LangBackTLX = 1476, LangBackTLY = 586, LangBackBRX = 1744, LangBackBRY = 999;
  double LangBtnPadding = 12;
  std::array<double, 4> LangBtnY{};

  // Whether the open panel covers the room point (x, y).
  bool panelHolds(double px, double py) const {
    return ShowLanguages != 0 && px >= LangBackTLX && px <= LangBackBRX && py >= LangBackTLY && py <= LangBackBRY;
  }

  void onCreate() override;
  void onStep() override;
  // A press on the flag opens the panel, one outside it closes it.
  enum Timer : int { kOpen = 0, kClose = 1 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class LangBtn : public Interactable {
  GLORP_ENTITY(LangBtn, Interactable)
 public:
  double LangBtnNum = 0;  // the language it selects, and the frame of its flag

  void onCreate() override;
  void onStep() override;
  // kShow shows its flag once it has been given its language; a press arms kPick.
  enum Timer : int { kShow = 0, kPick = 1 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

}  // namespace glorp
