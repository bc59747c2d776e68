#include "shell/credits.h"

#include <cmath>

#include "core/cursor.h"  // kNewButtonSettleFrames
#include "core/game.h"
#include "core/localisation.h"
#include "platform/gfx.h"
#include "platform/world.h"
#include "shell/screen_adapter.h"

namespace glorp {

GLORP_REGISTER(DrawCredits)

namespace {

constexpr int kBackdropTop = rgb(34, 24, 74), kBackdropBottom = rgb(13, 11, 28);

}  // namespace

void DrawCredits::onCreate() {
  sprite = kNoSprite;
  BaseX = rt().roomWidth() / 2;
  BaseY = rt().roomHeight();
  ScrollSpd = 2;
  setTimer(kSettle, kNewButtonSettleFrames);
  // Built once: the credits keep the language they were opened in.
  Credits.clear();
  for (const char* key : {"credit_main", "credit_steampageart", "credit_demotranslation", "credit_other"})
    Credits += Text(key, "\n");
}

// The roll moves in the step, so it keeps its pace whether or not a frame is drawn.
void DrawCredits::onStep() {
  if ((B_PressRelease == 1 && !timerRunning(kSettle)) || B_PauseKeyPressed == 1)
    rt().gotoRoom("Roo_TitleMenu");
  BaseX = rt().roomWidth() / 2 - WideScreenOffset();
  BaseY -= ScrollSpd;
  if (BaseY < kWrapAbove) BaseY = rt().roomHeight();
}

void DrawCredits::onDraw() {
  Gfx& g = rt().gfx();
  const View& v = rt().view();
  g.setAlpha(1);
  g.rectColour(v.x, v.y, v.x + v.w, v.y + v.h, kBackdropTop, kBackdropTop, kBackdropBottom, kBackdropBottom);
  g.setFont(LocalEqualFont(1));
  g.setColour(kWhite);
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Top);
  g.text(BaseX, BaseY, Credits);
  g.setHAlign(HAlign::Left);
}

void DrawCredits::reflect(FieldVisitor& v) {
  v.field("BaseX", BaseX);
  v.field("BaseY", BaseY);
  v.field("ScrollSpd", ScrollSpd);
  v.field("Credits", Credits);
}

}  // namespace glorp
