// Pictures and sounds of the warehouse: the room, the panel and its tabs, arrows, preview
// frames, the buttons under the preview, markers, the guide's nine animations, and the
// walkthrough's bubble, circle and arrow. Tinted pictures are painted white.
#pragma once

#include <string_view>

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp {

inline constexpr int kGuideFramesPerEmote = 4;
// The guide's picture is drawn at twice its size.
inline constexpr double kGuideScale = 2;

namespace wh_spr {
SpriteId backdrop();      // stretched over the view
SpriteId title();         // the room's title picture
SpriteId panel();         // frames: ball skins, item skins
SpriteId modeTab();       // frames idle, hover; drawn 2 wide and 1.5 high
SpriteId arrow();         // white; frames left, right, left pressed, right pressed
SpriteId arrowThin();     // the item arrows, the same four frames
SpriteId ballBacker();    // three wobble frames each: switched on, owned, mystery
SpriteId ballBackerOwned();
SpriteId ballBackerMystery();
SpriteId ballBorder();    // white, tinted by the shown skin's state
SpriteId itemBacker();
SpriteId itemBackerOwned();
SpriteId itemBackerMystery();
SpriteId itemBorder();
SpriteId middleArrow();   // white: from the item's own look to the skin's
SpriteId pauseMarker();   // three wobble frames
SpriteId upgradeMarker(); // three wobble frames
SpriteId lockBall();
SpriteId lockItem();
SpriteId toggleBtn();     // white, tinted; frames idle, pressed
SpriteId infoBtn();       // frames idle, hover
SpriteId upgrToggle();    // frames: show upgraded, its pressed form, show base, its pressed form
SpriteId allBallsMarker();  // three wobble frames
SpriteId allItemsMarker();
SpriteId guideFrame();    // the spotlight ring under him, three wobble frames
SpriteId bubble();        // frames plain, hovered; drawn in nine slices
SpriteId speechBox();     // the idle guide's box, drawn in nine slices
SpriteId redCircle();
SpriteId tutArrow();      // white, points down
SpriteId skipBtn();       // frames idle, hover
SpriteId backBtn();       // frames idle, hover
}  // namespace wh_spr

// The guide's animation for an emote: "dance1", "dance2", "fight", "point", "rotate",
// "squareup", "thumbsup", "idle" or "talk"; kNoSprite for any other name.
SpriteId GetZorezirorAnimationSpr(std::string_view emote);

namespace wh_snd {
SoundId theme();
SoundId chime(int n);  // 1..3
SoundId arrowLeft();
SoundId arrowRight();
SoundId mode();
SoundId previewToggle();
SoundId switchOn();
SoundId switchOff();
SoundId unlockInfo();
SoundId coin();
}  // namespace wh_snd

// Draws a nine-slice picture stretched over the box, corners kept at their size.
void DrawNineSlice(SpriteId s, double frame, double x, double y, double w, double h, int blend, double alpha);

}  // namespace glorp
