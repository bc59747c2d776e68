// The shop's, the gift's and the end screens' pictures are handed to the helpers once the
// run's first door stands open, so the first shop's frames find them painted.
#include <gtest/gtest.h>

#include "platform/app.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "run/screens_ahead.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "shell/title.h"
#include "shop/venue_open.h"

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
  // The title's own way into a classic run behind the zone door.
  TitleMGMT* title = h.first<TitleMGMT>();
  ASSERT_NE(title, nullptr);
  title->GoToWhichRoom = "Roo_Main";
  title->setTimer(TitleMGMT::kSwitchRoom, 1);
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
