/*
 * Passes the lookup of a key's picture on to claw_art and logs the key number of a launch.
 */
#include "shop/capsule_keys.h"

#include "core/shared.h"
#include "shop/claw_art.h"

namespace glorp {

SpriteId UniqueKeySprite(int unique) { return claw_art::keyPicture(unique); }

void LaunchUniqueKey(int unique, double x, double y, double depth) {
  (void)x, (void)y, (void)depth;
  log("Capsule key", unique, "has no key row to go to");
}

}  // namespace glorp
