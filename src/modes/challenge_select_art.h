// Pictures and sounds of the challenge screen and its trials page, painted by our kit.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::ch_art {

inline constexpr int kThumbnails = 15;  // challenges 0..9 by id, then trial levels 1..5
inline constexpr int kThumbWobbleFrames = 3;
inline constexpr int kBgScale = 4;  // the backdrop is painted small and drawn stretched

// The screen's frame: 0 not beaten, 1 beaten, 2 everything beaten.
enum ScreenLook : int { kNotBeaten = 0, kBeaten = 1, kAllBeaten = 2 };
// The go button's looks, in frame order.
enum GoLook : int { kGoIdle = 0, kGoHover = 1, kGoPressed = 2, kGoDisabled = 3 };

SpriteId screen();        // three looks, ScreenLook
SpriteId backdrop();      // a soft glow over the tile, drawn stretched
SpriteId bgTile();        // 0 the usual pattern, 1 the all-complete one
SpriteId title();         // the heading plate
SpriteId sticker();       // the all-complete sticker over the page
SpriteId pageNext();      // 0 idle, 1 hover
SpriteId pageBack();
SpriteId goButton();      // GoLook
SpriteId lockedSign();    // the trials' padlock sign
SpriteId trialsPanel();   // white, tinted by the level's colour
SpriteId trialsInner();   // the light sheet the tier rows stand on
SpriteId levelArrow();    // white, tinted; points right; 0 idle, 1 hover
// The letter of tier 1..5: frame 0 waiting, frame 1 lit. Named spr_GlorpTrialLetter1..5.
SpriteId trialLetter(int tier);

// Thumbnails, entry 0..14. The small one is what a run carries; the large one wobbles
// through kThumbWobbleFrames frames.
SpriteId thumbSmall(int entry);
SpriteId thumbLarge(int entry);
// Defines every sprite of the screen; called once at start-up, so the thumbnails' sprite
// numbers are the same in every session that reads them back from an autosave.
void defineAll();

SoundId goSound();

}  // namespace glorp::ch_art
