// The shop's, the gift's and the end screens' pictures are handed to the helpers once the
// run's first door stands open, so the first shop's frames find them painted.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "run/screens_ahead.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "shop/venue_open.h"
#include "support/title_player.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"

namespace glorp {
namespace {

TEST(LaterScreensAhead, TheFirstShopsPicturesArePaintedWhileTheBoardPlays) {
  TextureGroups::reset();
  test::HarnessOptions o;
  o.offscreen = true;
  o.paintThreads = 2;
  test::Harness h(o);
  test::stepToTitle(h);
  Gfx& g = h.app().gfx();
  ASSERT_NO_FATAL_FAILURE(test::startClassicRunFromTitle(h));
  ASSERT_TRUE(h.stepUntil([] {
    const FactoryDoor* d = rt().first<FactoryDoor>();
    return d && d->FactoryDoorState == 1;
  }, 600));
  const std::vector<SpriteId> later = laterScreensPictures();
  ASSERT_GT(later.size(), 30u);
  g.finishPainting();  // the helpers' time while the player reads the door
  for (SpriteId s : later) EXPECT_TRUE(g.inPlace(s)) << Sprites::def(s).name << " not painted ahead";

  // The door's press, the board's fall and the first shop: none of the shop's frames
  // paints a picture of its own or waits for a helper.
  ASSERT_TRUE(h.stepUntil([&] { return h.count("FactoryDoorInput") == 1; }, 60));
  h.mouseOn(*h.first("FactoryDoorInput"));
  h.click();
  ASSERT_TRUE(h.stepUntil([] { return rt().first<FactoryDoor>() == nullptr; }, 300));
  h.step(30);
  g.finishPainting();
  const int before = g.picturesWaitedFor();
  GiveItem(-1);
  ASSERT_TRUE(h.stepUntil([] { return shopSequenceOpen(); }, 60));
  h.step(120);
  EXPECT_EQ(g.picturesWaitedFor(), before) << "the first shop painted its pictures as it drew them";
}

// The end screens' pictures are not held from the first door: they come ahead once the end
// is near, and the screen they are for then finds them painted.
TEST(LaterScreensAhead, TheEndScreensPicturesComeAheadOnceTheEndIsNear) {
  struct Case {
    const char* what;
    void (*bringNear)();
    bool endNow;  // the run is lost at once, as a miss with no lives left loses it
  };
  const Case cases[] = {
      {"a shot left no lives", [] { EditLives(false, false, true, 0); }, true},
      {"the last round is on", [] { CurrentRnd = lvl()->WinRound - 1; }, false},
  };
  for (const Case& c : cases) {
    TextureGroups::reset();
    test::HarnessOptions o;
    o.offscreen = true;
    o.paintThreads = 2;
    test::Harness h(o);
    test::stepToTitle(h);
    Gfx& g = h.app().gfx();
    ASSERT_NO_FATAL_FAILURE(test::startClassicRunFromTitle(h)) << c.what;
    ASSERT_TRUE(h.stepUntil([&] { return h.count("FactoryDoorInput") == 1; }, 600)) << c.what;
    h.step(30);
    g.finishPainting();
    const std::vector<SpriteId> end = endScreensPictures();
    ASSERT_GT(end.size(), 8u);
    for (SpriteId s : end) EXPECT_FALSE(g.inPlace(s)) << Sprites::def(s).name << " held from the door";

    h.mouseOn(*h.first("FactoryDoorInput"));
    h.click();
    ASSERT_TRUE(h.stepUntil([] { return rt().first<FactoryDoor>() == nullptr; }, 300)) << c.what;
    h.step(30);
    ASSERT_FALSE(runEndNear(*lvl())) << c.what;
    h.step(60);
    for (SpriteId s : end) EXPECT_FALSE(g.inPlace(s)) << c.what << ": " << Sprites::def(s).name;

    c.bringNear();
    h.step(2);
    g.finishPainting();  // the helpers' time while the ball falls
    for (SpriteId s : end) EXPECT_TRUE(g.inPlace(s)) << c.what << ": " << Sprites::def(s).name << " not painted ahead";
    if (!c.endNow) continue;
    const int before = g.picturesWaitedFor();
    lvl()->GameOver = 1;
    lvl()->setTimer(LvlMGMT::kGameOver, 1);
    ASSERT_TRUE(h.stepUntil([&] { return h.count("Sun") == 1; }, 30));
    h.step(60);
    EXPECT_EQ(g.picturesWaitedFor(), before) << "the lost run's screen painted its pictures as it drew them";
  }
}

// Past a jump nothing is painted ahead: the pictures wait for their first draw.
TEST(LaterScreensAhead, NothingIsPaintedAheadPastARoomJump) {
  test::HarnessOptions o;
  o.offscreen = true;
  o.paintThreads = 2;
  o.room = "Roo_Main";
  o.bootFirst = true;
  test::Harness h(o);
  h.step(5);
  Gfx& g = h.app().gfx();
  const SpriteId shop = laterScreensPictures().front();
  paintLaterScreensAhead();
  g.finishPainting();
  EXPECT_FALSE(g.inPlace(shop));
}

}  // namespace
}  // namespace glorp
