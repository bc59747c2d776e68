// The run's HUD: the goal bar beside the board, the round box with the score flash, the
// gears, the seed, the stopwatch of the shot, the restock multiplier, money, the first-shot
// hint and the status lines; the play field's panel and frame; the last-shot warning.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "board/board_room.h"
#include "core/host_place.h"
#include "core/play_space.h"
#include "modes/sv_hunter.h"
#include "platform/audio.h"
#include "platform/entity.h"
#include "platform/sprite.h"

namespace glorp {

// What the goal bar shows for a shot score s against the goal g: the image 0..24 and
// the colour index 0..7 (0 only for a goal of 0).
struct GoalBarLook {
  int image = 0;
  int colourIndex = 0;
};
GoalBarLook goalBarLook(double s, double g);
// The launch sound's pitch when the bar changes to the colour index.
double bandPitch(int colourIndex);
// Starting speed range of the bar's sparks for an image 1..24; higher fillings throw higher.
std::pair<double, double> sparkSpeed(int image);
// Number font 1..4 of the score and the goal, by value.
int scoreFont(double value);
// Number font of the money: 1 up to 99, 3 from 100, 4 from 1,000 (it skips font 2).
int moneyFont(double money);

class DrawHUD : public Entity {
  GLORP_ENTITY(DrawHUD, Entity)
 public:
  static constexpr std::array<int, 8> kPBCBase = {0xFFFFFF, 0xFF751A, 0x00FF00, 0x00FFFF,
                                                  0x0066FF, 0xFF00FF, 0xCC0099, 0xFF8080};
  static constexpr std::array<int, 8> kPBCProg = {0xFFFFFF, 0x00FF00, 0x00FFFF, 0x0066FF,
                                                  0xFF00FF, 0xCC0099, 0xFF8080, 0x4DFFFF};
  double BaseCol = kPBCBase[1], ProgCol = kPBCProg[1];
  double DispFlash = 0, DispFlashDur = 20, DispFlashDelay = 0, DispFlashDelayDur = 20;
  std::string DispFlashCol = "blank";
  double RoundTime = 0;
  double GearImage = 0;
  double HintAlpha = 0;
  double TLFrame = 0;  // the timeline's icon wobble, stepped by each settlement
  double BarImage = 0, BarColour = 0;  // what the bar showed last
  double FlashAlpha = -1;              // the flash's opacity this frame, -1 when not shown

  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;

 private:
  void drawBarAndBox(bool ballInPlay);
  void drawStopwatch();
  void drawMainRoomParts(bool ballInPlay);
};

// The play field's panel: its box's top edge is where the play area begins. Image 1 is
// the look of a challenge run.
class PlaySpace : public Entity {
  GLORP_ENTITY(PlaySpace, Entity)
 public:
  void onCreate() override;
  void onStep() override;
};

// The frame around the play field: idle between shots, lit while one runs. Under the
// hunter it draws its raised twin of whichever of the two it holds.
class GameFrame : public Entity {
  GLORP_ENTITY(GameFrame, Entity)
 public:
  void onCreate() override;
  void onDraw() override;
};

// The pipes down the play field's left side: frame 0 at rest, frame 1 while a shot runs
// (the launch and the shot reset set it).
class PipesL : public Entity {
  GLORP_ENTITY(PipesL, Entity)
 public:
  void onCreate() override;
};

// The banner that the next launch is the last. Slides in toward the screen's centre for
// 60 frames, then away; gone at kGone or at once when a ball is in play.
class LastShotIndic : public Entity {
  GLORP_ENTITY(LastShotIndic, Entity)
 public:
  // It slides in while 1 runs, and away after.
  enum Timer : int { kGone = 0, kSlideIn = 1, kSound = 2 };
  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
};

// The warning that the next launch is the last, placed at y (420, or 256 right after a
// restock sequence), with the host turning angry. Shown only when none shows yet, the
// player has one launch left (two lives under the goblin supervisor) and no restock is
// pending; true when it was shown. Lower layers reach both through their seams.
bool ShowLastShotWarning(double y);
// Takes a showing warning down, its sound stopped; true when one was showing.
bool TakeDownLastShotWarning();

namespace hud_art {
// The play field's panel reaches kFieldPad past the walls' inner edges and down past the
// kill zone; its frame and the win overlay are pictures of the same size and corners.
inline constexpr double kFieldPad = 40;
inline constexpr double kPanelL = kFieldLeft - kFieldPad, kPanelT = kFieldTop - kFieldPad;
inline constexpr double kPanelR = kFieldRight + kFieldPad, kPanelB = kKillZoneTop + 28;
inline constexpr int kPanelW = static_cast<int>(kPanelR - kPanelL);
inline constexpr int kPanelH = static_cast<int>(kPanelB - kPanelT);
inline constexpr double kPanelRadius = 30;
// The hunter's raised board: the same panel with its top kHunterRaise higher.
inline constexpr int kRaisedPanelH = kPanelH + static_cast<int>(kHunterRaise);

SpriteId frameIdle();
SpriteId frameActive();
SpriteId pipes();  // two frames: at rest, lit
SoundId lastShot();
}  // namespace hud_art

}  // namespace glorp
