// The game's pointer. It follows the mouse (or the first touch) in the begin update,
// decides the hover target CursTar in its update, fills the item, perk and gem tooltips,
// and starts and drops item drags. Its look follows CursState and is drawn over the
// screen-space layer in place of the platform pointer.
#pragma once

#include <functional>

#include "platform/audio.h"
#include "platform/entity.h"

namespace glorp {

class ItemParent;

// Base of every pressable element. An element acts only in a frame in which CursTar is
// itself and a press flag is set.
class Interactable : public Entity {
  GLORP_ENTITY(Interactable, Entity)
};

class Cursor : public Entity {
  GLORP_ENTITY(Cursor, Entity)
 public:
  // Look: -1 none, 0 idle, 1 pointing, 2 grabbing, 3 aiming, 4 jumble, 5 claw hand,
  // 6 keep the current image.
  double CursState = 0;
  bool moveMouseOffScreen = false;  // parked off screen until the next press

  void onCreate() override;
  void onBeginStep() override;
  void onStep() override;
  void onEndStep() override;
  void onRoomStart() override;
  void onDraw() override {}
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;

  // Shows the look of CursState now.
  void applyLook();

 private:
  void updateLooks();
  void updateDescriptions();
  void updateGemTooltip();
  void updateDrag();
  void sellKey(ItemParent& item);
};

// The pressable element (or wall) under the point, or nullptr; hidden ones count.
Entity* hoverTargetAt(double x, double y);

// On touch screens, parks every cursor at (-1000, -1000) until the next press, so that
// nothing stays highlighted after a UI action.
void cursor_moveOffScreenOnMobiles();
// A touch screen is assumed once a touch has been seen; tests may set it.
bool usingTouchScreen();
void setUsingTouchScreen(bool on);

// How an owned item is sold (coins, the "SellItem" event, the slot emptied). The shop
// installs it; until then the sell key does nothing.
using SellItemRoutine = std::function<void(Entity& item, int slot)>;
void setSellItemRoutine(SellItemRoutine r);

// Shared interface sounds.
SoundId uiPressSound();
SoundId uiHoverSound();
SoundId quackSound();

}  // namespace glorp
