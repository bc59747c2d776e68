#include <gtest/gtest.h>

#include <map>

#include "core/game.h"
#include "core/shared.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/sprite.h"
#include "platform/window.h"
#include "shell/front_fixture.h"
#include "shell/screen_adapter.h"

namespace glorp {
namespace {

using test::Harness;

TEST(ScreenAdapter, FitsEveryDisplayShapeAtRoomStart) {
  struct Case {
    int dispW, dispH;
    double width, offset;
    bool fourThree, wide;
  };
  const Case cases[] = {
      {1920, 1080, 1920, 0, false, true},     // the design's own shape: nothing moves
      {1280, 720, 1920, 0, false, true},      // same shape, smaller display
      {1440, 1080, 1440, -240, true, false},  // 4:3
      {1024, 768, 1440, -240, true, false},
      {1280, 1024, 1440, -240, true, false},  // 5:4, narrower than any layout: shown at 4:3
      {2560, 1080, 2560, 320, false, true},   // 640 wider at the same height
      {2520, 1080, 2520, 300, false, true},   // 21:9
      {1728, 1080, 1728, -96, false, false},  // exactly 1.6 is not wide
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dispW) + "x" + std::to_string(c.dispH));
    Harness h(test::onDisplay(c.dispW, c.dispH));
    test::stepToSplash(h);
    World& w = h.world();
    EXPECT_EQ(w.roomWidth(), c.width);
    EXPECT_EQ(w.roomHeight(), 1080);
    EXPECT_EQ(w.view().w, c.width);
    EXPECT_EQ(w.view().h, 1080);
    EXPECT_EQ(w.view().x, -c.offset);
    EXPECT_EQ(window().width(), c.width);
    EXPECT_EQ(window().height(), 1080);
    EXPECT_EQ(h.field("WideAspectRatioManager", "offset"), c.offset);
    EXPECT_EQ(is4IsTo3Screen, c.fourThree);
    EXPECT_EQ(WideAspectRatioManager_IsWideScreen(), c.wide);
    // Design x 1800 stays 120 from the visible right edge, x 16 stays 16 from the left.
    EXPECT_EQ(WideAspectRatioManager_CalculateRightAlignedCoordinate(1800), 1800 + c.offset);
    EXPECT_EQ(WideAspectRatioManager_CalculateLeftAlignedCoordinate(16), 16 - c.offset);
  }
}

// On every display shape from 5:4 to 21:9, what a player can press on the title and on the
// board lies whole inside the window.
TEST(ScreenAdapter, EveryPressableElementIsWholeOnEveryShape) {
  const int shapes[][2] = {{1280, 1024}, {1024, 768}, {1920, 1080}, {2560, 1080}};
  for (const auto& d : shapes) {
    for (const char* room : {"Roo_TitleMenu", "Roo_Main"}) {
      SCOPED_TRACE(std::to_string(d[0]) + "x" + std::to_string(d[1]) + " " + room);
      test::HarnessOptions o = test::onDisplay(d[0], d[1]);
      o.room = room;
      o.bootFirst = true;
      Harness h(o);
      ASSERT_TRUE(h.stepUntil([&] { return h.room() == room && h.world().roomStarted(); }, 400));
      h.step(150);
      const View& v = h.world().view();
      int seen = 0;
      for (Entity* e : h.all("Interactable")) {
        if (!e->visible || e->sprite == kNoSprite) continue;
        ++seen;
        const Box b = h.world().bbox(*e);
        EXPECT_TRUE(b.left >= v.x && b.right <= v.x + v.w && b.top >= v.y && b.bottom <= v.y + v.h)
            << e->cls().name << " spans x " << b.left << ".." << b.right << ", y " << b.top << ".." << b.bottom
            << "; the window shows x " << v.x << ".." << v.x + v.w;
      }
      EXPECT_GE(seen, 3);
    }
  }
}

TEST(ScreenAdapter, RefitsAfterEveryRoomChange) {
  Harness h(test::onDisplay(1440, 1080));
  test::stepToSplash(h);
  h.world().gotoRoom("Roo_Credits");
  h.step(2);
  ASSERT_EQ(h.room(), "Roo_Credits");
  // Each room starts at its design width again, so the fitting is not applied twice.
  EXPECT_EQ(h.world().roomWidth(), 1440);
  EXPECT_EQ(h.field("WideAspectRatioManager", "offset"), -240);
}

TEST(ScreenAdapter, QueuedElementsMoveOnceAtTheNextUpdate) {
  Harness h(test::onDisplay(1440, 1080));
  test::stepToSplash(h);
  World& w = h.world();
  Entity* right = w.create<BlankObj>(1800, 50, "GAME");
  Entity* left = w.create<BlankObj>(124, 50, "GAME");
  Entity* gone = w.create<BlankObj>(500, 50, "GAME");
  WideAspectRatioManager_AddToRightAlignedObjects(*right);
  WideAspectRatioManager_AddToLeftAlignedObjects(*left);
  WideAspectRatioManager_AddToRightAlignedObjects(*gone);
  const Id rightId = right->id(), leftId = left->id();
  gone->destroy();
  EXPECT_EQ(right->x, 1800);  // nothing moves before the adapter's update

  h.step();
  EXPECT_EQ(w.findAny(rightId)->x, 1560);
  EXPECT_EQ(w.findAny(leftId)->x, 364);
  EXPECT_EQ(h.list("WideAspectRatioManager", "objectsToAlignRight")->size(), 0u);
  EXPECT_EQ(h.list("WideAspectRatioManager", "objectsToAlignLeft")->size(), 0u);
  h.step(3);
  EXPECT_EQ(w.findAny(rightId)->x, 1560);  // moved once only
  EXPECT_EQ(w.findAny(leftId)->x, 364);    // a back button kept queued would slide off the screen
}

TEST(ScreenAdapter, LargeLayoutPlacesTheTitleAndIsIdempotent) {
  Harness h;
  test::stepToTitle(h);
  World& w = h.world();

  // Menu-button images of every pressable element take their large variants.
  for (auto [small, large] : {std::pair{kSprMenuBtn, kSprMenuBtnLarge},
                              {kSprMenuBtnSmall, kSprMenuBtnSmallLarge},
                              {kSprToggleBox, kSprToggleBoxLarge}})
    for (const char* name : {small, large})
      if (Sprites::find(name) == kNoSprite) {
        SpriteDef d;
        d.name = name;
        Sprites::add(d);
      }
  Entity* btn = w.create<Interactable>(300, 300, "Buttons");
  btn->sprite = Sprites::find(kSprMenuBtn);

  Entity* play = h.first("PlayBtn");
  play->x = 0;
  play->y = 0;
  UpscaleGUI(true);
  EXPECT_EQ(play->x, 0);  // the first step alone leaves the room's elements
  EXPECT_EQ(btn->sprite, Sprites::find(kSprMenuBtnLarge));

  UpscaleGUI();
  EXPECT_EQ(play->x, 1090);
  EXPECT_EQ(play->y, 740);

  auto snapshot = [&] {
    std::map<Id, std::tuple<double, double, SpriteId, double>> s;
    for (Entity* e : h.all("Entity")) s[e->id()] = {e->x, e->y, e->sprite, e->depth()};
    return s;
  };
  const auto once = snapshot();
  UpscaleGUI();
  EXPECT_EQ(snapshot(), once);

  // The wiki button keeps its own place though it is a kind of community button.
  EXPECT_EQ(h.first("CommunityBtn")->x, 1558);
  EXPECT_EQ(h.first("WikiBtn")->x, 318);
  EXPECT_EQ(h.first("WikiBtn")->y, 854);
}

// The pointer a script or test places is drawn where it points, whatever the display's
// shape: its screen-space position maps back onto the same room point.
TEST(ScreenAdapter, APlacedPointerIsDrawnOverTheRoomPointItNames) {
  for (int dispW : {1920, 1440, 2560}) {
    SCOPED_TRACE(dispW);
    Harness h(test::onDisplay(dispW, 1080));
    test::stepToSplash(h);
    const double roomX = h.world().view().x + 300, roomY = 700;
    h.mouse(roomX, roomY);
    h.step();
    const Gfx& g = h.world().gfx();
    // Screen space is a straight map of the output; invert it through two samples.
    double g0x, g0y, g1x, g1y;
    g.outputToGui(0, 0, g0x, g0y);
    g.outputToGui(1000, 1000, g1x, g1y);
    const Input& in = h.world().input();
    const double px = (in.guiX() - g0x) * 1000 / (g1x - g0x), py = (in.guiY() - g0y) * 1000 / (g1y - g0y);
    double rx, ry;
    g.outputToRoom(px, py, rx, ry);
    EXPECT_NEAR(rx, roomX, 0.5);
    EXPECT_NEAR(ry, roomY, 0.5);
  }
}

}  // namespace
}  // namespace glorp
