// The game-over sequence: a shake that builds and calms, the camera panning up into the
// sky, a trembling sun that smokes and explodes, then the title with the run's statistics,
// the stars earned, the best-score box and the end buttons. A press skips to the end
// screen. The best-score box and the flying star also serve the win screens.
#pragma once

#include "platform/entity.h"

namespace glorp {

class LvlMGMT;

// Frames from the creation of GameOverMGMT.
inline constexpr int kGOCalmFrom = 60, kGOCalmUntil = 260, kGOSunBlows = 325, kGOClosing = 345;
inline constexpr double kGOEndViewY = -800;  // the vertical centre the end screen is laid out for

class GameOverMGMT : public Entity {
  GLORP_ENTITY(GameOverMGMT, Entity)
 public:
  double GOShakeMag = 0, GOShakeSpd = 0;
  double CancelledGOSeq = 0;
  double SeqFrame = 0;       // frames since creation
  double BlownAt = -1;       // the frame the sun exploded, -1 before
  double ClosingDone = 0;

  void onCreate() override;
  void onStep() override;
  // 0 starts the calm, 1 stops the shake, 2 brings the closing pieces; the shake dies
  // down while 2 runs.
  enum Timer : int { kCalm = 0, kStill = 1, kClosing = 2 };
  void onTimer(int n) override;
  void onDestroy() override;
  void onDrawGui() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

  void sunExploded();  // the sun's last act: the big shake
  void skip();
  void closing();      // stars, title, best score and its box

 private:
  void applyShake();
};

// Pans the view from the board up towards the end screen.
class GameOverCam : public Entity {
  GLORP_ENTITY(GameOverCam, Entity)
 public:
  double CamWidth = 1920, CamHeight = 1080;
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

class Sun : public Entity {
  GLORP_ENTITY(Sun, Entity)
 public:
  double SunSpdAcc = 0.05;
  double ShakeSpd = 15;        // the tremble interval T
  double ShakeSpdIncrmt = 0.1;
  double ShakeMagnitude = 1;   // the tremble swing M
  double OddStep = 1;          // the next tremble step is the odd one

  void onCreate() override;
  void onStep() override;
  // It smokes over the last 130 frames of kBurn.
  enum Timer : int { kBurn = 0, kExplode = 1, kTrembleStart = 2, kTremble = 3 };
  void onTimer(int n) override;
  void reflect(FieldVisitor& v) override;
};

class GameOverText : public Entity {
  GLORP_ENTITY(GameOverText, Entity)
 public:
  double GoTextXscale = 0, GoTextYscale = 0;
  void onCreate() override;
  void onStep() override;
  // The statistics show once 0 has run out.
  enum Timer : int { kStats = 0, kButtons = 1 };
  void onTimer(int n) override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The best-score box; its x is always the screen centre.
class HSINdic : public Entity {
  GLORP_ENTITY(HSINdic, Entity)
 public:
  double NewHS = 0;
  double ChallengeHS = 0;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// A star flying to its counter.
class StarAnim : public Entity {
  GLORP_ENTITY(StarAnim, Entity)
 public:
  double TarX = 0, TarY = 0;
  double ForceDestroy = 0;
  Id Counter = kNone;  // the counter whose shown amount it raises on arrival
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;
};

// The stars a lost run earns: only classic runs lost in rounds 21 to 80 (1, 2 or 3).
int starsForLostRound(double gameType, double round);

// Compares the run's points with the stored best for its kind and stores a beaten best
// where the rules allow (a normal custom-seed run stores nothing); true for a new best.
bool RecordBestScore(const LvlMGMT& l);

// Makes the best-score box at y with its form and picture set.
HSINdic* CreateHSIndic(double y, std::string_view layer, double depth, bool newBest, bool challenge);

}  // namespace glorp
