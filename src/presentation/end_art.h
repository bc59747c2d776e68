// Pictures and sounds of the pause menu's main page, the pause button and the end-of-run
// screens: all painted and synthesised by our own code.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::end_art {

inline constexpr int kSunFrames = 8;
inline constexpr int kEndRunFrames = 12;
// How far the end buttons' faces stand in from the edges of their pictures.
inline constexpr double kEndButtonMargin = 10;

struct Sprites_ {
  SpriteId pauseBtn;                     // 0 idle, 1 hovered, 2 open
  SpriteId mainPanel;                    // the pause menu's main page
  SpriteId seedBox, challengeBox;        // beside it
  SpriteId errBubble;                    // the pause menu's error popup
  SpriteId sun;                          // kSunFrames, rays turning
  SpriteId gameOverTitle, victoryTitle;  // banners the localised title is written on
  SpriteId newHS, oldHS, newHSCh, oldHSCh;
  SpriteId star;
  SpriteId newGameBtn, mainMenuBtn;   // 0 idle, 1 hovered
  SpriteId endlessBtn, prestigeBtn;   // the same, with their emblems
  SpriteId starPlate;                 // the star counter's plate
  SpriteId endRunIdle, endRunActive;  // active: kEndRunFrames of hold progress
  SpriteId winPlayspace;              // frame 1: the victory overlay over the field
  SpriteId winPlayspaceRaised;        // the same over the hunter's raised panel
};
const Sprites_& sprites();

SoundId gameOverTheme();
SoundId gameWinTheme();
SoundId sunRumble();    // the sun starting to tremble
SoundId sunExplode();   // its explosion
SoundId fireworkPop();  // one firework going off (the win screen, the zone door)
SoundId starCoin();     // a flying star arriving
SoundId refusal();      // save and quit refused mid-shot
SoundId glorpTalk();    // a pause refused during the cool-down

}  // namespace glorp::end_art
