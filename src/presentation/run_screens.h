// The end-of-run screens, as the run flow asks for them.
#pragma once

#include <string>
#include <string_view>

#include "platform/entity.h"
#include "presentation/banners.h"
#include "presentation/host.h"
#include "presentation/hud.h"

namespace glorp {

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
