// Pictures and sounds of the claw machine and its prize screen.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::claw_art {

// The cabinet's window, in room pixels, as the glass covers it (centred on the glass).
inline constexpr int kGlassW = 472, kGlassH = 340;

SpriteId backdrop();      // the room behind the cabinet, 700 x 770
SpriteId body();          // the cabinet: a frame round the window
SpriteId glass();         // frame 0 clear (a play runs), 1 with the "insert coin" sheen
// The glass's faint cool tint under the glass's streaks, frame by frame as `glass`: drawn
// over the window as a plain rectangle, which costs far less to fill than a picture does,
// and the claw moves under it every frame of a play.
int glassTint();
double glassTintAlpha(int frame);
SpriteId titleSign();     // the marquee over the cabinet
SpriteId sign();          // the small plate the prize sign writes on
SpriteId dropBox();       // the chute's box inside the window
SpriteId hatch();         // frame 0 dark, 1 lit
SpriteId chuteArrow();
SpriteId playButton();    // 0 affordable, 1 too poor, 2 pressed, 3 disabled
SpriteId exitButton();    // 0 normal, 1 hovered or pressed
SpriteId claw();          // 0 open, 1 closed
SpriteId chain();
SpriteId clawBase();
SpriteId capsuleOutline();  // white, three wobble frames
// Capsules by kind 0..3, small in the machine and large on the prize screen.
SpriteId capsule(int kind);
SpriteId largeCapsule(int kind);

// The prize screen.
SpriteId openingFx();
SpriteId platePrize(int which);  // 0 item, 1 perk, 2 coins, 3 key; frames 0 idle, 1 hovered
SpriteId largeCoin();
SpriteId foodPlate();            // frames 0 on the prize, 1 in a slot, 2 carried
SpriteId rareFrameItem();
SpriteId ultraFrameItem();
SpriteId rareFramePerk();
SpriteId ultraFramePerk();
SpriteId skipButton();           // 13 frames: the gauge filling
SpriteId skipButtonDown();
SpriteId infoBox();              // stretched to the text
SpriteId infoShade();
SpriteId takeArrow();

SoundId intro();
SoundId floorNoise();
SoundId coin();
SoundId press();
SoundId money();
SoundId quack();
SoundId pegDelete();
SoundId firework();
SoundId ultraRare();

}  // namespace glorp::claw_art
