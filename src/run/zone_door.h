// The zone door: a big door in the middle of the play field that opens with sparks,
// shows the zone's number, name and a prompt, and waits for its continue button. It
// starts a run, opens zones 2 to 4 after their boss, and opens endless play.
#pragma once

#include <string>
#include <vector>

#include "core/cursor.h"
#include "platform/entity.h"

namespace glorp {

class Gfx;

inline constexpr double kDoorX = 946, kDoorY = 675;
inline constexpr double kDoorButtonX = 949, kDoorButtonY = 560;
inline constexpr int kDoorFrames = 24;  // the opening plays 23 steps from the closed image
inline constexpr double kZoneNameMaxWidth = 300;

class FactoryDoor : public Entity {
  GLORP_ENTITY(FactoryDoor, Entity)
 public:
  double FactoryDoorState = -1;  // -1 closed, 0 opening, 1 open, 2 closing
  bool InitialDoor = false;
  bool EndlessDoor = false;
  double ZoneInfoAlp = 0;
  std::vector<double> ZoneThemeCol;   // zones 1..5
  std::vector<std::string> ZoneName;  // zones 1..5
  bool DeactvJumbleBtn = false;
  Id JumbleBtnId = kNone;  // the button it put to sleep

  void onCreate() override;
  // 3 starts the opening, 0 ends it; once closed 1 removes a door between zones, and 2
  // starts the run behind the first one.
  enum Timer : int { kOpened = 0, kShut = 1, kRunStart = 2, kOpen = 3 };
  void onTimer(int n) override;
  void onStep() override;
  void onEndStep() override;
  void onDraw() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

  // The continue button was pressed.
  void close();
};

class FactoryDoorInput : public Interactable {
  GLORP_ENTITY(FactoryDoorInput, Interactable)
 public:
  void onCreate() override;
  void onStep() override;
};

// Opens the zone door between two zones (the zone is already set): it opens a frame later
// and waits for the player's continue. The perk gift calls it through its seam.
void OpenZoneDoorBetweenZones();

// Opens the door of endless play over the win screen: its continue clears the run's end
// and lets it go on past its last round. The endless button calls it through its seam.
void OpenEndlessDoor();

// The door at an image of its opening (0 closed, kDoorFrames - 1 open), centred on (x, y):
// the dark behind it, the frame, and the shutters slid under the frame.
void drawZoneDoor(Gfx& g, double x, double y, double image, double alpha);

// The horizontal scale that keeps a name of that width within 300 px.
double zoneNameScale(double width);

}  // namespace glorp
