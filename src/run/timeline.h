// The round timeline: one event code per round and the strip of up to five round icons
// above the board, which slides left when a round is won and is rebuilt around the new
// round. Codes: 0 normal, 1 shop, 2 special event, 3 boss, 4 end marker, 5 perk gift,
// 6 claw machine, 9 trials boss; 7 and 8 are kept free.
#pragma once

#include <vector>

#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr double kStripX = 1208, kStripY = 231, kStripStep = 39;
inline constexpr double kStripLineX = 1207, kStripLineY = 238;
inline constexpr double kIconShift = 30;

class TimeLineMGMT : public Entity {
  GLORP_ENTITY(TimeLineMGMT, Entity)
 public:
  std::vector<double> TimeLine;  // code per round; entry 0 is no round
  std::vector<double> IsShop;    // per code: entering such a round is a shop visit
  double FromRecord = 0;         // 1: a continue put the saved codes in, the fill keeps them

  void onCreate() override;
  enum Timer : int { kFill = 0, kSlide = 1, kBuildStrip = 2 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

  void fill();
  void buildStrip();
  void startSlide();
};

// The standard code of round r (1..81) of a new run.
int standardRoundCode(int r);

// The icon picture of a code; kNoSprite for a code without one.
SpriteId ReturnTlIcon(double code);

class TimeLineIcon : public Entity {
  GLORP_ENTITY(TimeLineIcon, Entity)
 public:
  double ShiftTar = 0;

  void onCreate() override;
  // A perk-gift icon gives way to the rainbow one.
  enum Timer : int { kSpecial = 1 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

// The rainbow perk-gift icon that takes over a perk-gift icon a frame after it appears.
class TimeLineIconSpecial : public TimeLineIcon {
  GLORP_ENTITY(TimeLineIconSpecial, TimeLineIcon)
 public:
  void onCreate() override;
  void onTimer(int) override {}
  void onStep() override;
};

// Slides every icon half-way to its target each update; rebuilds the strip as it goes.
class IconShifter : public Entity {
  GLORP_ENTITY(IconShifter, Entity)
 public:
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDestroy() override;
  void onDraw() override {}
};

class TLBlankLine : public Entity {
  GLORP_ENTITY(TLBlankLine, Entity)
 public:
  void onCreate() override;
};

}  // namespace glorp
