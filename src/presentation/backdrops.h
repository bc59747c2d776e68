// The backdrop behind the board: one holder with the zone's picture, the decorations in
// front of it, the cross-fade to a new picture, the zone music's cross-fade and the prize
// backdrop of the venue screens. PickBackground below drives them; lower layers reach it
// through its seam.
#pragma once

#include <string>

#include "platform/entity.h"

namespace glorp {

// 0 title, 1 Factory, 2 Stratosphere, 3 Moon, 4 Sun Temple, 5 Victory, 6 Galaxy. Without
// `fade` the holder shows the picture at once with its decorations; with it the picture
// cross-fades in over 50 frames and, for zones 2 to 4, the zone music follows `Zone`.
void PickBackground(int backdrop, bool fade);

// A continued run's zone as the room start could not set it: the zone's music (the
// endless theme from round 81), no decorations of the old backdrop, the end-run button in
// endless play, and the backdrop shown at once.
void RestoreZoneScene(double zone, int backdrop, bool endless);

// Where the room layout places the holder, and its depth: behind everything, so that
// comets (1199) and the bottom particles (1190) pass in front of the picture.
inline constexpr double kBackdropX = -300, kBackdropY = -642, kBackdropDepth = 1200;
inline constexpr int kBackdropFadeFrames = 50;

struct BackdropLook {
  const char* picture;
  double xscale, yscale;
};
// 0 title .. 6 Galaxy; nullptr outside.
const BackdropLook* backdropLook(int index);

// Draws a picture at its stretch, in room pixels whatever its painted size.
void drawBackdropPicture(const Entity& e);

// The holder. One frame after it is made it shows Factory (the title tile in the
// tutorial room), unless a restored run has already given it its own backdrop.
class BGMGMT : public Entity {
  GLORP_ENTITY(BGMGMT, Entity)
 public:
  double Backdrop = -1;  // the index shown, -1 before the first
  void onCreate() override;
  enum Timer : int { kPick = 0 };
  void onTimer(int n) override;
  void onDraw() override { drawBackdropPicture(*this); }
  void reflect(FieldVisitor& v) override;
};

// A smoke puff or floating cone. Cones fade in while the holder shows the Sun Temple.
class ExtraBgObj : public Entity {
  GLORP_ENTITY(ExtraBgObj, Entity)
 public:
  void onStep() override;
  void onDraw() override;
};

// A cloud drifting along its path, laid from where it starts; it starts over at the end.
class StratosphereCloud : public Entity {
  GLORP_ENTITY(StratosphereCloud, Entity)
 public:
  double CloudSpd = 0;
  double PathPos = -1;  // pixels along the path, -1 before it sets off
  double StartX = 0, StartY = 0;
  void onCreate() override;
  enum Timer : int { kStartPath = 0 };
  void onTimer(int n) override;
  void onStep() override;
  void reflect(FieldVisitor& v) override;
};
// Offset from the start point `along` pixels into the clouds' path; the path's length.
void cloudPathPoint(double along, double& dx, double& dy);
double cloudPathLength();

// One of the galaxy's five bodies. It heads through a point near the middle and, once it
// has lived 300 frames and left the room, hands its place to a successor at an edge.
class GalaxyEntity : public Entity {
  GLORP_ENTITY(GalaxyEntity, Entity)
 public:
  // Running while it flies in; after that it goes once out of the room.
  enum Timer : int { kEntering = 0 };
  double TarDirX = 0, TarDirY = 0;
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override;
  void reflect(FieldVisitor& v) override;
};

class GalaxyComet : public Entity {
  GLORP_ENTITY(GalaxyComet, Entity)
 public:
  void onCreate() override;
  void onStep() override;
  void onDraw() override {}
};

class CometCreator : public Entity {
  GLORP_ENTITY(CometCreator, Entity)
 public:
  enum Timer : int { kComet = 0 };
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
};

// The incoming picture of a cross-fade; its removal applies BGNum to the holder.
class FakeBG : public Entity {
  GLORP_ENTITY(FakeBG, Entity)
 public:
  double BGNum = 0;
  void onCreate() override;
  void onStep() override;
  void onDestroy() override;
  void onDraw() override { drawBackdropPicture(*this); }
  void reflect(FieldVisitor& v) override;
};

// Ten frames of ramps from the last zone's theme to the current zone's, in each playing set.
class ZoneThemeMGMT : public Entity {
  GLORP_ENTITY(ZoneThemeMGMT, Entity)
 public:
  enum Timer : int { kGone = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void ramp();
};

// The prize backdrop: full within 10 frames; its venue fades and removes it.
class PrizeBG : public Entity {
  GLORP_ENTITY(PrizeBG, Entity)
 public:
  enum Timer : int { kFadeIn = 0 };
  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
};

}  // namespace glorp
