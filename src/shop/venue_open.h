// Opening the shop and the claw machine between rounds. Each opens only while the game is
// not paused, pauses it, and keeps the board's pegs, cells, enchantments, launcher and
// jumble button deactivated until the venue closes.
#pragma once

#include "core/cursor.h"

namespace glorp {

// Opens the item shop while the game is not paused and the item manager exists: kind -1
// rolls the four offers, any other kind fills all four with it. Otherwise does nothing.
void GiveItem(double kind);
// The shop sequence is open (the item manager says so).
bool shopSequenceOpen();
// Opens the claw machine while the game is not paused; otherwise does nothing.
void GiveClawMachine();

// The board's entities a venue freezes while it is open.
void freezeBoardForVenue();
void thawBoardAfterVenue();

// The claw machine's screen between rounds, which a done button closes.
class ParVenueScreen : public Entity {
  GLORP_ENTITY(ParVenueScreen, Entity)
 public:
  virtual void close() {}
};

// Puts the done button of the screen in place.
void addVenueDoneButton(Entity& venue);
// What every closing does: the board comes back, the game unpauses, the run is saved.
void finishVenue();
// The stand-in screen's panel (x1, y1)-(x2, y2) in its colour, with its title text.
void drawVenuePanel(int colour, double x1, double y1, double x2, double y2, double titleY,
                    const char* titleKey);

class ClawMachineMGMT : public ParVenueScreen {
  GLORP_ENTITY(ClawMachineMGMT, ParVenueScreen)
 public:
  double InCMSeq = 1;
  void onCreate() override;
  void onDrawGui() override;
  void close() override;
  void reflect(FieldVisitor& v) override;
};

// The done button of the claw machine's screen.
class VenueDoneBtn : public Interactable {
  GLORP_ENTITY(VenueDoneBtn, Interactable)
 public:
  Id Venue = kNone;
  void onCreate() override;
  void onStep() override;
  void onDraw() override;
};

}  // namespace glorp
