// The win screen: records and unlocks, four seconds of fireworks, the victory title with
// the run's statistics, the end buttons and ten celebration balls.
#pragma once

#include "platform/entity.h"

namespace glorp {

class GameWinMGMT : public Entity {
  GLORP_ENTITY(GameWinMGMT, Entity)
 public:
  double GWBeatChallenge = 0;
  double EndGlorps = 10;
  void onCreate() override;
  // 0 and 1 are two firework chains, which go on while 2 runs; 3 brings the title and the
  // records, 4 throws a celebration ball.
  enum Timer : int { kFireworks = 0, kMoreFireworks = 1, kFireworkWindow = 2, kTitle = 3, kBall = 4 };
  void onTimer(int n) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

 private:
  void firework(int chain);
  void titleAndRecords();
  void celebrationBall();
};

// The overlay over the play field; it holds the goal display back while it shows.
class GameWinDraw : public Entity {
  GLORP_ENTITY(GameWinDraw, Entity)
 public:
  double GameWinFade = 0;
  double GWBeatChallengeDraw = 0;
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class VictoryTxt : public Entity {
  GLORP_ENTITY(VictoryTxt, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
};

class GameWinGlorp : public Entity {
  GLORP_ENTITY(GameWinGlorp, Entity)
 public:
  double GlorpScale = 1;
  void onCreate() override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};

// The win overlay over the play field, from the board frame's top-left corner.
void DrawWinOverlay(double alpha);

// A won challenge's music: unless the win theme plays, the run's themes stop (both zone
// sets, endless, tutorial) and it plays once.
void PlayChallengeWinTheme();
void PlayFireworkPop(double pitch);

// The win screen in its challenge form, as the won panel's accept opens it: the screen and
// its overlay marked for it, the title, the menu and new-game buttons (no continuation),
// the ten stars and the best-score box of the challenge or trial level.
void OpenChallengeWinScreen(bool newBest);
// What a won challenge or trial level unlocks: its achievements and mystery skins.
void GrantChallengeWinRewards();

}  // namespace glorp
