#include "run/zone_door.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <set>

#include "board/jumble.h"
#include "board/launcher.h"
#include "flow_fixture.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/soft_render.h"
#include "platform/sprite.h"
#include "presentation/run_screens.h"

namespace glorp::test {
namespace {

struct Door : FlowFixture {
  FactoryDoor* door() { return h->first<FactoryDoor>(); }
  FactoryDoor* open(bool initial, double round) {
    enter(boardOf(2));
    waitBoard();
    h->step(5);
    CurrentRnd = round;
    auto* d = h->world().create<FactoryDoor>(kDoorX, kDoorY, "GAME");
    d->InitialDoor = initial;
    // Timer 3 begins the opening, 20 frames after creation for the initial door and 1 frame for a
    // later one.
    d->setTimer(3, initial ? 20 : 1);
    return d;
  }
  void pressContinue() {
    Entity* b = h->first("FactoryDoorInput");
    // ASSERT only leaves this helper; a calling test goes on after the failure.
    ASSERT_NE(b, nullptr);
    h->mouseOn(*b);
    h->click();
  }
};

TEST_F(Door, OpensShowsItsButtonAndGoesTwentyThreeFramesAfterThePress) {
  struct Case {
    bool initial;
    double round;
    int opening, open, button;
    bool saves;
  };
  // Frames after creation; the initial door of round 1 saves nothing.
  const Case cases[] = {{true, 1, 20, 43, 52, false}, {false, 23, 1, 24, 33, true}};
  for (const Case& c : cases) {
    open(c.initial, c.round);
    // The door switches the jumble button off while it stands and back on as it goes.
    JumbleBtn* jumble = h->first<JumbleBtn>();
    ASSERT_NE(jumble, nullptr);
    const Id jumbleId = jumble->id();
    int opening = -1, opened = -1, button = -1;
    for (int f = 1; f <= 60 && button < 0; ++f) {
      h->step();
      double s = door()->FactoryDoorState;
      if (s == 0 && opening < 0) opening = f;
      if (s == 1 && opened < 0) opened = f;
      if (h->count("FactoryDoorInput") == 1 && button < 0) button = f;
    }
    EXPECT_EQ(opening, c.opening);
    EXPECT_EQ(opened, c.open);
    EXPECT_EQ(button, c.button);
    EXPECT_DOUBLE_EQ(door()->ZoneInfoAlp, 1);
    // The zone number, name and prompt stand at y 479 to about 660: the button's face is below them.
    EXPECT_GT(h->world().bbox(*h->first("FactoryDoorInput")).top, 660);
    EXPECT_NEAR(door()->imageIndex, kDoorFrames - 1, 1e-9) << "held on the open image";
    ASSERT_NE(h->world().findAny(jumbleId), nullptr);
    EXPECT_FALSE(h->world().findAny(jumbleId)->active()) << "no jumbling behind the open door";

    L().GameStarted = false;
    pressContinue();
    playerprefs_delete(kAutoSaveKey);  // the press lands in the second of these two frames
    EXPECT_EQ(h->count("FactoryDoorInput"), 0);
    ASSERT_NE(door(), nullptr);
    EXPECT_EQ(door()->FactoryDoorState, 2);
    h->step(4);
    EXPECT_DOUBLE_EQ(door()->ZoneInfoAlp, 0) << "texts gone after four updates";
    h->step(18);
    ASSERT_NE(door(), nullptr);
    h->step();
    EXPECT_EQ(door(), nullptr);
    ASSERT_NE(h->world().findAny(jumbleId), nullptr);
    EXPECT_TRUE(h->world().findAny(jumbleId)->active()) << "the jumble button back once the door is gone";
    EXPECT_EQ(L().GameStarted, c.initial);
    EXPECT_EQ(playerprefs_has(kAutoSaveKey), c.saves) << "round " << c.round;
    ASSERT_NE(h->first<GlorpLauncher>(), nullptr);
    EXPECT_EQ(h->first<GlorpLauncher>()->timer(0), 10) << "launcher held";
  }
}

TEST_F(Door, TheOpenDoorKeepsTheLastShotWarningAwayAndPressingWithoutADoorOnlyRemovesTheButton) {
  FactoryDoor* d = open(false, 5);
  h->step(2);
  h->world().create<LastShotIndic>(-250, 256, "GAME");
  h->step();
  EXPECT_EQ(h->count("LastShotIndic"), 0);
  d->destroy();
  // The button is made by hand with its door already destroyed, so the press finds none to close.
  auto* b = h->world().createAtDepth<FactoryDoorInput>(kDoorButtonX, kDoorButtonY, 0);
  (void)b;
  pressContinue();
  EXPECT_EQ(h->count("FactoryDoorInput"), 0);
  EXPECT_EQ(h->count("FactoryDoor"), 0);
}

// The door as it used to be painted, one whole picture for each image of the opening: what
// its parts must still look like.
void paintWholeDoor(Canvas& c, int frame) {
  const double open = frame / static_cast<double>(kDoorFrames - 1);
  const double w = 600, h = 660;
  c.fillRect(0, 0, w, h, art::pal::kBoardDeep, 0.25 + 0.75 * (1 - open));
  c.strokeRoundRect(4, 4, w - 8, h - 8, 6, 8, art::pal::kInk);
  const double half = (w - 16) / 2, shift = half * open;
  for (int side = 0; side < 2; ++side) {
    double x = side == 0 ? 8 - shift : 8 + half + shift;
    double l = std::max(8.0, x), r = std::min(w - 8, x + half);
    if (r - l < 2) continue;
    c.fillRectVertical(l, 8, r - l, h - 16, art::pal::kPanelLight, art::pal::kPanelDark);
    for (double sy = 60; sy < h - 40; sy += 110) {
      c.fillRect(l, sy, r - l, 10, art::pal::kInk, 0.45);
      for (double rx = x + 24; rx < x + half - 10; rx += 60)
        if (rx > l + 4 && rx < r - 4) c.fillCircle(rx, sy + 26, 5, art::pal::kTextDim, 0.8);
    }
    double edge = side == 0 ? x + half - 26 : x;
    if (edge >= l && edge + 26 <= r)
      for (double sy = 8; sy < h - 16; sy += 40)
        c.fillPolygon({edge, sy, edge + 26, sy + 20, edge + 26, sy + 40, edge, sy + 20}, art::pal::kGold);
  }
}

// At every stage of its opening the door drawn from its parts looks like the whole picture
// of that stage, and what it draws with is a few pictures, not one per image.
TEST(ZoneDoorLook, ItsPartsLookLikeTheWholeDoorAtEveryImageOfTheOpening) {
  constexpr int kW = 640, kH = 700;
  Gfx g{makeSoftwareBackend(kW, kH, 1)};
  g.setClearColour(rgb(96, 150, 64));
  SpriteDef whole = centredSpriteDef("WholeDoorPicture", 600, 660, kDoorFrames, "WholeDoorGroup");
  whole.paint = paintWholeDoor;
  const SpriteId reference = Sprites::add(whole);
  auto shown = [&](const std::function<void()>& draw) {
    g.beginFrame(0, 0, kW, kH);
    draw();
    g.endFrame();
    std::vector<std::uint8_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(g.backend().readPixels(px, w, h));
    return px;
  };
  std::set<SpriteId> used;
  for (int image : {0, 4, 11, 17, 21, 22, kDoorFrames - 1}) {
    g.setRecording(true);
    const std::vector<std::uint8_t> parts = shown([&] { drawZoneDoor(g, kW / 2, kH / 2, image, 1); });
    for (const DrawRecord& r : g.records())
      if (r.kind == DrawRecord::Kind::Sprite) used.insert(r.sprite);
    g.setRecording(false);
    const std::vector<std::uint8_t> painted = shown([&] { g.sprite(reference, image, kW / 2, kH / 2); });
    ASSERT_EQ(parts.size(), painted.size());
    long off = 0;
    for (std::size_t i = 0; i < parts.size(); i += 4) {
      int most = 0;
      for (int c = 0; c < 3; ++c) most = std::max(most, std::abs(int(parts[i + c]) - int(painted[i + c])));
      off += most > 40;
    }
    // The shutters slide by whole pixels: each of the four edges that move (two cut, two
    // striped) may fall a column from where the whole picture had it.
    EXPECT_LT(off, 4 * 660) << "image " << image << ": " << off << " pixels apart";
  }
  long held = 0;
  for (SpriteId s : used) held += long(Sprites::def(s).width) * Sprites::def(s).height * Sprites::def(s).frames;
  EXPECT_LE(held, 2L * 600 * 660) << "the door holds " << held << " pixels of pictures";
  EXPECT_GE(used.size(), 2u);
  g.finishPainting();
}

TEST(ZoneName, WideNamesAreSqueezedToThreeHundredPixels) {
  // The scale is 300 / width, capped at 1: 400 gives 0.75, while 120 is not stretched.
  const std::pair<double, double> table[] = {{120, 1}, {300, 1}, {400, 0.75}, {600, 0.5}};
  for (auto [width, scale] : table) EXPECT_DOUBLE_EQ(zoneNameScale(width), scale) << width;
}

}  // namespace
}  // namespace glorp::test
