/*
 * Pays star awards and plays them out on a counter. AwardStars adds to Stars and saves first, then
 * ShowPaidStars makes a counter set back to the old total, whose timer sends out StarAnim entities
 * that know it by id. The animation therefore only shows money already paid, and cutting it short
 * loses nothing.
 */
#include "presentation/star_counter.h"

#include <string>

#include "core/game.h"
#include "core/number_format.h"
#include "core/text_helpers.h"
#include "core/lvl_mgmt.h"
#include "persistence/records.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "presentation/end_art.h"
#include "presentation/game_over.h"

namespace glorp {

namespace {
// From where the total starts to the end of the plate's face.
constexpr double kStarTextRoom = 78;
}  // namespace

GLORP_REGISTER(StarCounterInGame)

void StarCounterInGame::onCreate() {
  sprite = end_art::sprites().starPlate;
  // The first star waits a frame because ShowPaidStars fills in the amount and mode only after the
  // counter has been created.
  setTimer(kNextStar, 1);
}

void StarCounterInGame::onTimer(int n) {
  if (n != kNextStar) return;
  if (StarsToGive > 0) {
    const bool over = StarCountMode == 0;
    const double d = over ? World::layerDepthOf("Prompts") - 1 : depth() - 1;
    auto* star = rt().createAtDepth<StarAnim>(kStarStartX, over ? kStarStartOverY : kStarStartWinY, d);
    star->TarX = x - kStarIconOffset;
    star->TarY = y;
    star->Counter = id();
    StarsToGive -= 1;
  }
  // The timer re-arms itself only while stars remain. An award of 3 launches at frames 1, 11 and
  // 21, then the chain ends.
  if (StarsToGive > 0) setTimer(kNextStar, kStarGap);
}

void StarCounterInGame::onDraw() {
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, 0, x, y, 1, 1, 0, kWhite, alpha);
  g.spriteExt(end_art::sprites().star, 0, x - kStarIconOffset, y, 0.42, 0.42, 0, kWhite, alpha);
  // Digits only, so any font will do; bigger totals get a smaller one, and past that are
  // shrunk to the face, as a console-set balance can run to fifteen digits.
  g.setFont(StarDisplayAmount >= 1000 ? 4 : StarDisplayAmount >= 100 ? 3 : 2);
  g.setColour(0);
  g.setAlpha(alpha);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Middle);
  FitText(x - 16, y, FormatNumber(StarDisplayAmount), kStarTextRoom);
  g.setAlpha(1);
}

void StarCounterInGame::onDestroy() {
  // Inactive entities are searched too, so a deactivated star cannot outlive its counter.
  // ForceDestroy is set before destroy, so the star can already read it as it goes.
  for (Entity* e : rt().allIncludingInactive(StarAnim::classInfo())) {
    auto* star = static_cast<StarAnim*>(e);
    if (star->Counter != id() || !star->alive()) continue;
    star->ForceDestroy = 1;
    star->destroy();
  }
}

void StarCounterInGame::reflect(FieldVisitor& v) {
  v.field("StarDisplayAmount", StarDisplayAmount);
  v.field("StarsToGive", StarsToGive);
  v.field("StarCountMode", StarCountMode);
}

StarCounterInGame* AwardStars(int stars, double x, double y, const char* layer, double depth, double mode) {
  const LvlMGMT* l = lvl();
  // The counter test stands before the payment: an award refused here adds nothing to Stars and
  // saves nothing.
  if (stars <= 0 || !l || l->GameType != 0 || rt().exists<StarCounterInGame>()) return nullptr;
  Stars += stars;
  SaveData("Progression2");
  return ShowPaidStars(stars, x, y, layer, depth, mode);
}

StarCounterInGame* ShowPaidStars(int stars, double x, double y, const char* layer, double depth, double mode) {
  if (stars <= 0 || rt().exists<StarCounterInGame>()) return nullptr;
  // A null layer counts like an empty one and selects `depth`.
  auto* counter = layer && *layer ? rt().create<StarCounterInGame>(x, y, layer)
                                  : rt().createAtDepth<StarCounterInGame>(x, y, depth);
  // Stars already includes the award: 50 plus an award of 5 makes 55, and the counter starts from
  // 50.
  counter->StarDisplayAmount = Stars - stars;
  counter->StarsToGive = stars;
  counter->StarCountMode = mode;
  return counter;
}

}  // namespace glorp
