/*
 * One object plays the whole splash sequence, with two timers moving it on. Until the first timer
 * fires, SeizureWarn keeps the warning text up; after that the sprite alone decides what shows.
 * onTimer swaps the sprite and zeroes shownFor_, onStep counts it up, and onDraw turns the count
 * into the image's alpha. onStep also keeps the press area centred and counts the presses that
 * swap the music.
 */
#include "shell/splash.h"

#include <algorithm>

#include "core/localisation.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "shell/screen_adapter.h"
#include "shell/title_art.h"

namespace glorp {

GLORP_REGISTER(SplashObj)

namespace {

constexpr int kSplashBackdrop = rgb(13, 11, 28);
constexpr int kWarningRed = rgb(255, 64, 64);
constexpr int kFadeInFrames = 20;

// The middle of what the player sees, whatever the screen's shape.
double visibleCentreX() { return rt().roomWidth() / 2 - WideScreenOffset(); }

}  // namespace

// The kNoSprite test comes first so that a failed lookup can't match the empty sprite held during
// the warning.
bool splashShowsPartner(const SplashObj& s) {
  return s.sprite != kNoSprite && s.sprite == Sprites::find(spr::kSplashPartner);
}

void SplashObj::onCreate() {
  registerFrontArt();
  SeizureWarn = 1;
  PressCount = 0;
  sprite = kNoSprite;
  // Both timers count from creation: the warning lasts 120 frames and the first image the next
  // 100, until 220.
  setTimer(kStudio, kWarningFrames);
  setTimer(kPartner, kPartnerFrame);
}

void SplashObj::onTimer(int n) {
  if (n == kStudio) {
    SeizureWarn = 0;
    sprite = Sprites::get(spr::kSplashStudio);
    shownFor_ = 0;
  } else if (n == kPartner) {
    sprite = Sprites::get(spr::kSplashPartner);
    shownFor_ = 0;
  }
}

void SplashObj::onStep() {
  // The image is drawn in the middle of the view; the press area goes with it.
  x = visibleCentreX();
  y = rt().roomHeight() / 2;
  shownFor_ += 1;

  if (!splashShowsPartner(*this)) return;
  const Input& in = rt().input();
  if (!in.mousePressed(kMouseRight) || !rt().containsPoint(*this, in.mouseX(), in.mouseY())) return;
  PressCount += 1;
  // An equality test, so the music is swapped on the tenth press and later presses change nothing.
  if (PressCount != kHiddenSongPresses) return;
  Audio& a = rt().audio();
  const SoundId theme = Audio::find(snd::kTitleTheme), hidden = Audio::find(snd::kHiddenSong);
  if (a.isPlaying(theme)) a.stop(theme);
  if (!a.isPlaying(hidden)) a.play(hidden, 2, true);
}

void SplashObj::onDraw() {
  Gfx& g = rt().gfx();
  const View& v = rt().view();
  g.setAlpha(1);
  g.setColour(kSplashBackdrop);
  g.rect(v.x, v.y, v.x + v.w, v.y + v.h);

  const double cx = visibleCentreX(), cy = rt().roomHeight() / 2;
  if (sprite != kNoSprite) {
    // shownFor_ is a double, so the division keeps its fraction: 5 frames in gives 0.25, and 20 or
    // more stays at 1.
    const double a = std::min(1.0, shownFor_ / kFadeInFrames);
    g.spriteExt(sprite, 0, cx, cy, 1, 1, 0, kWhite, a);
  }
  if (SeizureWarn == 1) {
    g.setHAlign(HAlign::Center);
    g.setVAlign(VAlign::Middle);
    g.setFont(0);
    g.setColour(kWarningRed);
    g.textTransformed(cx, 400, Text("warning"), 2.2, 2.2, 0);
    g.setFont(15);
    g.setColour(kWhite);
    g.textExt(cx, 520, Text("seizurewarn", "\n"), -1, 1400);
    g.setHAlign(HAlign::Left);
    g.setVAlign(VAlign::Top);
  }
}

void SplashObj::reflect(FieldVisitor& v) {
  v.field("SeizureWarn", SeizureWarn);
  v.field("PressCount", PressCount);
}

}  // namespace glorp
