/*
 * Follows the splash by frame number, from the warning through the two pictures to the fade and
 * the title room. Each test takes its start frame from stepToSplash and moves to offsets from it;
 * stepTo does nothing for a frame already passed, so offsets have to rise within a test. Beyond
 * the plain timing, the tests hold back the fade by dropping texture groups and count right
 * presses on the partner's picture.
 */
#include "shell/splash.h"

#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/sprite.h"
#include "shell/front_fixture.h"
#include "shell/title_art.h"

namespace glorp {
namespace {

using test::Harness;

// Steps until `frame` frames after the splash began.
void stepTo(Harness& h, std::uint64_t start, std::uint64_t frame) {
  while (h.frame() < start + frame) h.step();
}

TEST(Splash, WarningThenStudioThenPartner) {
  Harness h;
  const auto start = test::stepToSplash(h);
  // Changes are checked on both sides: 119 is the last frame of the warning and 120 the first of
  // the studio, then 219 and 220 do the same for the partner.
  stepTo(h, start, 119);
  EXPECT_EQ(h.field("SplashObj", "SeizureWarn"), 1);
  EXPECT_TRUE(h.drewText("WARNING"));
  stepTo(h, start, 120);
  EXPECT_EQ(h.field("SplashObj", "SeizureWarn"), 0);
  EXPECT_EQ(h.first("SplashObj")->sprite, Sprites::find(spr::kSplashStudio));
  EXPECT_FALSE(h.drewText("WARNING"));
  stepTo(h, start, 219);
  EXPECT_EQ(h.first("SplashObj")->sprite, Sprites::find(spr::kSplashStudio));
  stepTo(h, start, 220);
  EXPECT_EQ(h.first("SplashObj")->sprite, Sprites::find(spr::kSplashPartner));
}

// The switch comes 60 frames after the fade began; the title room is built in the frame
// after the switch, as every room is.
TEST(Splash, FadesAtFrame321AndSwitchesToTheTitleAt381) {
  Harness h;
  const auto start = test::stepToSplash(h);
  stepTo(h, start, 10);
  EXPECT_EQ(h.played(snd::kTitleTheme), 1);
  stepTo(h, start, 320);
  EXPECT_NE(lvl()->GameFadeMode, 0);
  stepTo(h, start, 321);
  EXPECT_EQ(lvl()->GameFadeMode, 0);
  EXPECT_EQ(lvl()->GameFadeSpd, 0.04);
  stepTo(h, start, 380);
  EXPECT_EQ(h.room(), "Roo_ZRK");
  EXPECT_NE(lvl()->GameFadeMode, 1);
  stepTo(h, start, 381);
  EXPECT_EQ(h.room(), "Roo_TitleMenu");
  EXPECT_EQ(lvl()->GameFadeMode, 1);
  EXPECT_EQ(lvl()->GameFadeSpd, 0.1);
  EXPECT_EQ(h.count("TitleBG"), 0);
  stepTo(h, start, 382);
  EXPECT_EQ(h.count("TitleBG"), 1);
  // The theme began on the splash and has to carry on across the room switch.
  EXPECT_TRUE(rt().audio().isPlaying(Audio::find(snd::kTitleTheme)));
}

TEST(Splash, WaitsForTheTitlesTexturesOneFrameAtATime) {
  Harness h;
  const auto start = test::stepToSplash(h);
  stepTo(h, start, 300);
  // Dropped at 300, before the fade is due at 321, so the splash finds its textures gone. At 400,
  // 79 frames past that point, it must still be waiting.
  TextureGroups::reset();
  stepTo(h, start, 400);
  EXPECT_EQ(h.room(), "Roo_ZRK");
  EXPECT_NE(lvl()->GameFadeMode, 0);
  // With these three groups fetched again, a single step is enough to start the fade.
  for (const char* g : {"TxGrp_Gen", "TxGrp_Title", "TxGrp_Tutorial"}) TextureGroups::fetch(g);
  h.step();
  EXPECT_EQ(lvl()->GameFadeMode, 0);
  // The 60 frames run from the late start of the fade, not from the splash's own start.
  h.step(60);
  EXPECT_EQ(h.room(), "Roo_TitleMenu");
  EXPECT_EQ(h.count("TitleBG"), 0);
  h.step();
  EXPECT_EQ(h.count("TitleBG"), 1);
}

TEST(Splash, TenthRightPressOnThePartnerStartsTheHiddenSong) {
  Harness h;
  const auto start = test::stepToSplash(h);
  Audio& a = rt().audio();
  const SoundId theme = Audio::find(snd::kTitleTheme), hidden = Audio::find(snd::kHiddenSong);
  h.mouse(960, 540);
  stepTo(h, start, 150);
  // Frame 150 lies between 120 and 219, while the studio's picture is up.
  for (int i = 0; i < 3; ++i) h.click(kMouseRight);  // the studio's mark does not count
  EXPECT_EQ(h.field("SplashObj", "PressCount"), 0);

  // The partner's picture came at 220, so presses count from here on.
  stepTo(h, start, 221);
  h.click(kMouseLeft);  // only the right button counts
  for (int i = 0; i < 9; ++i) h.click(kMouseRight);
  EXPECT_EQ(h.field("SplashObj", "PressCount"), 9);
  EXPECT_FALSE(a.isPlaying(hidden));
  EXPECT_TRUE(a.isPlaying(theme));

  // The tenth press is split into press and release so that the song can be checked on the frame
  // of the press itself.
  h.press(kMouseRight);
  h.step();
  EXPECT_EQ(h.played(snd::kHiddenSong), 1);
  EXPECT_FALSE(a.isPlaying(theme));
  h.release(kMouseRight);
  h.step();
  for (int i = 0; i < 3; ++i) h.click(kMouseRight);
  // The count runs on after the song has started: 10 and 3 more make 13.
  EXPECT_EQ(h.field("SplashObj", "PressCount"), 13);

  // It plays on over the title, and stops when the title leaves for the tutorial.
  test::stepToTitle(h);
  EXPECT_TRUE(a.isPlaying(hidden));
  EXPECT_FALSE(a.isPlaying(theme));
  test::clickOn(h, *h.first("PlayBtn"));
  h.step(15);
  EXPECT_FALSE(a.isPlaying(hidden));
}

}  // namespace
}  // namespace glorp
