// The pictures of the first-run lesson: its speech bubbles, the pointing arrow, the smiley,
// the skip button and the demonstration peg's three animations.
#pragma once

#include "platform/sprite.h"

namespace glorp::tut_art {

// Bubble sizes: the text sits inside at the margins and the picture is stretched across
// when the text needs a wider line.
inline constexpr int kBubbleW = 428, kBubbleH = 236;
inline constexpr int kSmallBubbleW = 400, kSmallBubbleH = 206;

// Two frames each, swapped every few frames so the bubble breathes.
SpriteId bubbleClick();  // a click moves on: the little marker at its corner
SpriteId bubbleAlt();    // the first shot's bubble, gold-rimmed
SpriteId bubblePlain();  // waits for something else than a click
SpriteId bubbleSmall();
SpriteId arrow();    // points right, its origin at the tail
SpriteId smiley();
SpriteId skipButton();  // frame 0 idle, 1 hovered or pressed; its origin at the left edge
// The clear margin at each side of the skip button's picture, around its face.
inline constexpr int kSkipFaceInset = 8;
SpriteId pegIdle1();    // a 2 peg at rest
SpriteId pegMove();     // the ball strikes it and it drops to 1; the seventh image holds
SpriteId pegIdle2();    // the 1 peg it became

}  // namespace glorp::tut_art
