// Fitting every room to the display. Rooms are laid out 1920 x 1080; at each room start the
// screen adapter keeps the room's height, widens or narrows the view to the display's aspect
// and keeps the 1920-wide design centred. Elements that hug the left or right edge register
// with it or ask it for a shifted x.
#pragma once

#include <vector>

#include "platform/entity.h"

namespace glorp {

inline constexpr double kDesignWidth = 1920;

class WideAspectRatioManager : public Entity {
  GLORP_ENTITY(WideAspectRatioManager, Entity)
 public:
  // Half the width added to the design, in room pixels; negative on narrower screens.
  double offset = 0;
  // Entities moved once, at the next update.
  std::vector<Id> objectsToAlignRight, objectsToAlignLeft;

  void onCreate() override;
  void onRoomStart() override;
  void onStep() override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;

  // The fitting itself, for the room as it stands now.
  void fitRoom();
};

// The adapter, or nullptr before the boot room made it.
WideAspectRatioManager* screenAdapter();
// Its offset, 0 without an adapter.
double WideScreenOffset();
// How many 16:9 pictures wide the view is, 1 on narrower screens: what spans the 16:9
// picture stretches by it to span a wider one.
double WideScreenStretch();

void WideAspectRatioManager_AddToRightAlignedObjects(Entity& e);
void WideAspectRatioManager_AddToLeftAlignedObjects(Entity& e);
// The x that is as far from the visible right (left) edge as design x is from 1920 (0).
double WideAspectRatioManager_CalculateRightAlignedCoordinate(double x);
double WideAspectRatioManager_CalculateLeftAlignedCoordinate(double x);
// The window is wider than 16:10.
bool WideAspectRatioManager_IsWideScreen();

// Settings and menu pieces whose large variants the large-text layout swaps in.
inline constexpr const char* kSprMenuBtnSmall = "spr_MenuBtnSmall";
inline constexpr const char* kSprMenuBtnSmallLarge = "spr_MenuBtnSmall_L";
inline constexpr const char* kSprMenuBtn = "spr_MenuBtn";
inline constexpr const char* kSprMenuBtnLarge = "spr_MenuBtn_L";
inline constexpr const char* kSprToggleBox = "spr_ToggleBox";
inline constexpr const char* kSprToggleBoxLarge = "spr_ToggleBox_L";

// The large-text layout of the current room: larger menu-button images on every
// pressable element, then (unless firstStepOnly) each known element of the room takes its
// large image and place. Calling it again changes nothing.
void UpscaleGUI(bool firstStepOnly = false);

}  // namespace glorp
