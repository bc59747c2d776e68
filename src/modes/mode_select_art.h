// Pictures and sounds of the mode screen, painted and synthesised by our own kits.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::mode_art {

struct Sprites_ {
  SpriteId bg, heading, screenSeed, screenModes, screenSide, screenNext;
  SpriteId classicBtn, customBtn;  // five looks each, in ModeLook order
  SpriteId classicFigure, customFigure;
  SpriteId seedBox;      // 0 not editing, 1 editing
  SpriteId jumble;       // 0 idle, 1 hovered, 2 pressed
  SpriteId next;         // 0 idle, 1 hovered, 2 pressed, 3 locked
  SpriteId challenges;   // 0 idle, 1 hovered, 2 pressed, 3 locked
  SpriteId back;         // 0 idle, 1 hovered, 2 pressed
  SpriteId machine;      // the turning wheel, frame after frame
};
// Defines them all the first time it is asked.
const Sprites_& sprites();

// The Next button's arrow starts this far in from the right end of its picture (its round
// end and outline reach 10 px further left), and its label keeps this far from the face's
// left end and from the arrow's drawn end.
inline constexpr double kNextArrowTail = 96, kNextLabelInset = 26, kNextArrowGap = 18;

// The backdrop is painted small and drawn stretched over the screen.
inline constexpr int kBgScale = 4;

SoundId modeOneSound();     // classic chosen
SoundId modeTwoSound();     // custom seed chosen
SoundId jumbleSound();      // a fresh seed put in the box
SoundId challengesSound();  // on to the challenges

}  // namespace glorp::mode_art
