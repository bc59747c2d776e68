// Sprites and sounds of the board: pegs and their numbers, cells, walls, the launcher and
// its preview, the ball, coins, the board-clear title and the death laser. All painted
// and synthesised here; they register themselves when the program starts.
#pragma once

#include <string>

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

// Geometry the art and the physics share.
inline constexpr double kPegRadius = 36;
inline constexpr double kGlorpRadius = 20;
inline constexpr int kLauncherFrames = 20;
inline constexpr int kGlorpFrames = 16;

// The short label painted on a rung's number frame: the whole value up to 9999, then
// three leading digits at most with a suffix ("16K", "536M", "1B", "512Dc").
std::string pegLabel(int rung);

namespace board_spr {
SpriteId peg();           // the plain peg, white so the tint gives its colour
SpriteId pegFlash();      // the white flash of a fresh temporary peg
SpriteId pegNumber();     // one frame per rung, frame rung - 1
SpriteId pegNumberNeg();  // the same for a negative peg
SpriteId gridCell();
SpriteId highPegHL();
SpriteId wallSide();
SpriteId wallTop();
SpriteId killZone();
SpriteId launcher();  // 20 frames: frame f aims at 180 + 9 f degrees
SpriteId glorp();     // 16 rolling frames
SpriteId trajTrail();
SpriteId endTrajTrail();  // frame 0 normal, 1 the last life
SpriteId ghostCoin();
SpriteId ghostCoinBig();
SpriteId boardClear();
SpriteId deathLaser();
SpriteId lifeFull();
SpriteId lifeFullSmall();
}  // namespace board_spr

namespace board_snd {
SoundId pegHit();
SoundId eggsacBounce();
SoundId crunch();
SoundId launch();
SoundId aim();
SoundId coin();
SoundId boardClear();
SoundId giftFireworks();
SoundId bonus();
SoundId deathLaser();
}  // namespace board_snd

// Registers everything (idempotent); static start-up calls it too.
void registerBoardArt();

}  // namespace glorp
