// The host character's emotes, the reaction banner of a won shot, the last-shot warning,
// the end-of-run screens, as the run flow asks for them.
#pragma once

#include <string>
#include <string_view>

#include "platform/entity.h"

namespace glorp {

// Where the host stands and how long one cycle of an emote lasts.
inline constexpr double kHostX = 517, kHostY = 693;
inline constexpr int kEmoteCycleFrames = 24;

// The host manager: where the reaction banner starts.
class ZaruMGMT : public Entity {
  GLORP_ENTITY(ZaruMGMT, Entity)
 public:
  void onDraw() override {}
};

// The host character. One frame after its creation it plays ZaruEmoteName for
// ZaruCycles cycles, then idles on "IdleNeutral".
class ZaruHost : public Entity {
  GLORP_ENTITY(ZaruHost, Entity)
 public:
  std::string ZaruEmoteName = "IdleNeutral";
  double ZaruCycles = 0;
  double EmoteFramesLeft = 0;
  std::string Playing = "IdleNeutral";

  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// Replaces the host by one that plays the emote; the last request of a frame wins. Does
// nothing while the host is locked or a tutorial runs; a true lock locks it.
void ZaruEmote(std::string_view emote, double cycles, bool lock);

// The banner of a shot that met the goal. It picks its word a frame after creation and
// goes when timer 1 fires, fading over its last 25 frames.
class ReactTxt : public Entity {
  GLORP_ENTITY(ReactTxt, Entity)
 public:
  double DispLevelUp = 0;
  double WordLevel = 0;  // 1..10 by the restocks pending when it picked

  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The word band of a restock count: 1, 2, 3, 4, from 5, 20, 100, 1000, 3000, 7000.
int reactWordLevel(double restocks);

// The warning that the next shot is the last. Slides in toward x 960, then away.
class LastShotIndic : public Entity {
  GLORP_ENTITY(LastShotIndic, Entity)
 public:
  double SlideFrames = 0;

  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

// The game-over sequence and its camera.
class GameOverMGMT : public Entity {
  GLORP_ENTITY(GameOverMGMT, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};
class GameOverCam : public Entity {
  GLORP_ENTITY(GameOverCam, Entity)
 public:
  void onStep() override;
  void onDraw() override {}
};

// The win sequence and the win screen over the play field; the screen holds the goal
// display back while it shows.
class GameWinMGMT : public Entity {
  GLORP_ENTITY(GameWinMGMT, Entity)
 public:
  void onDraw() override {}
};
class GameWinDraw : public Entity {
  GLORP_ENTITY(GameWinDraw, Entity)
 public:
  double FadeIn = 0;
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onDrawGui() override;
};

}  // namespace glorp
