// A player's hands in the shop and on the slots: the done button, pressed where it is drawn
// once it has faded in; the other buttons; offers and owned items carried with the pointer.
#pragma once

#include <functional>

#include "support/harness.h"

namespace glorp::test {

// The shop's sequence is open, or its done button is still fading out after the close.
bool shopShowing(Harness& h);
// The open shop takes choices: every offer cell revealed, choosing allowed and the done
// button at full opacity.
bool shopReady(Harness& h);
// The open black market takes choices: every offer cell revealed, choosing allowed and its
// done button at full opacity.
bool marketTakesChoices(Harness& h);
// One move toward the end of an open shop, stepping the frames it takes through `step`
// (the harness's own stepping when empty): a click on the done button once it stands at
// full opacity while choosing is allowed, else one frame. False when no shop shows.
bool playShopDone(Harness& h, const std::function<void()>& step = {});

// The pointer onto the entity where it is drawn, then a click there: the shop's buttons
// act on the release.
void releaseOn(Harness& h, const Entity& e);
// Holds a press on an offer cell where it is drawn until the offer is picked up, carries it
// to (x, y) in a few moves and lets go there. False when the press picked nothing up (the
// press is let go all the same).
bool carryOffer(Harness& h, const Entity& cell, double x, double y);
// Presses an owned item where it is drawn, carries it to (x, y) in a few moves and lets go;
// steps until the drop is made.
void carryItem(Harness& h, const Entity& item, double x, double y);

}  // namespace glorp::test
