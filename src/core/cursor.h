// The game's pointer as every layer sees it: where it is, its look, and what a hovered thing
// answers when the cursor asks it to describe itself. It follows the mouse (or the first
// touch) in the begin update; its look follows CursState and is drawn over the screen-space
// layer in place of the platform pointer. What it hovers, describes and drags is decided
// by the registered Cursor (shell/cursor.h), which derives from the record here.
#pragma once

#include <functional>
#include <string>

#include "platform/audio.h"
#include "platform/entity.h"

namespace glorp {

// What a hovered thing says about itself. The cursor decides when a description shows,
// which thing it describes, and in which panel and where; the thing answers with its text.
struct Tooltip {
  std::string name;
  std::string trigger;  // items: the trigger text
  std::string text;     // the description body
  double type = 0;      // items: 0 item, 1 food; enchantments: -1 ordinary, 0 gem, 1 rock
  double tier = 0;      // 0 common, 1 rare, 2 ultra rare
  double altValue = 0;  // perks: the value the alternative description shows
  double kind = -1;     // items and offers: the kind described
  std::string note;     // offers: the text of a box under the panel (a cafe food's perk), or ""
};

// A thing the cursor can describe: held items, perks, offer cells, enchantments.
class Describable {
 public:
  virtual ~Describable() = default;
  // Fills `out`; false when there is nothing to show now.
  virtual bool describe(Tooltip& out) const = 0;
};

// The entity's own answer, or nullptr when it does not describe itself.
const Describable* describerOf(const Entity& e);

// A button that comes up under the pointer in another's place takes no press for this many
// frames: out of reach of the second click of a double-click on the one before it.
inline constexpr int kNewButtonSettleFrames = 10;

// Base of every pressable element. An element acts only in a frame in which CursTar is
// itself and a press flag is set. Elements with something to say override describe.
class Interactable : public Entity, public Describable {
  GLORP_ENTITY(Interactable, Entity)
 public:
  bool describe(Tooltip&) const override { return false; }
};

class CursorRecord : public Entity {
  GLORP_ENTITY(CursorRecord, Entity)
 public:
  // Look: -1 none, 0 idle, 1 pointing, 2 grabbing, 3 aiming, 4 jumble, 5 claw hand,
  // 6 keep the current image.
  double CursState = 0;
  bool moveMouseOffScreen = false;  // parked off screen until the next press

  void onCreate() override;
  void onBeginStep() override;
  void onEndStep() override;
  void onRoomStart() override;
  void onDraw() override {}
  void onDrawGui() override;
  void reflect(FieldVisitor& v) override;

  // Shows the look of CursState now.
  void applyLook();
};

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
const SellItemRoutine& sellItemRoutine();

// Shared interface sounds.
SoundId uiPressSound();
SoundId uiHoverSound();
SoundId quackSound();

}  // namespace glorp
