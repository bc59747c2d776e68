// The debug flags in the real game: god mode against every cost it lifts, the overlay and
// its sampled rate, and the version caption's place on any screen.
#include "core/debug.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "board/jumble.h"
#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "cafe/food_steps.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/board_run.h"
#include "platform/clock.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/world.h"
#include "shell/build_info.h"
#include "shell/front_fixture.h"
#include "shell/screen_adapter.h"
#include "shell/title.h"
#include "shop/black_market.h"
#include "shop/offer_cells.h"
#include "shop/shop_buttons.h"
#include "shop/venue_open.h"
#include "support/harness.h"
#include "support/shop_player.h"

namespace glorp::test {
namespace {

Debug& debug() { return *rt().first<Debug>(); }
ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

// A base kind that upgrades, to fill the shop with.
int upgradableKind() {
  const ItemMGMT& m = im();
  for (std::size_t k = 0; k < m.ItemID.size(); ++k) {
    const double d = static_cast<double>(k);
    if (m.isPlaceholder(d) || m.isMysteryBox(d) || m.ItemLevel[k] != 1 || m.ItemType[k] != 0) continue;
    if (m.ItemAugment[k] != "none" || !m.validKind(m.ItemPair[k]) || !tableClass(m.ItemObj[k])) continue;
    const auto pair = static_cast<std::size_t>(m.ItemPair[k]);
    if (m.ItemLevel[pair] == 2 && tableClass(m.ItemObj[pair]) && m.ItemPrice[k] > 0) return static_cast<int>(k);
  }
  return -1;
}

ItemOfferCell* shopCell(int n) {
  for (Entity* e : rt().all(ItemOfferCell::classInfo()))
    if (e->cls().is(ItemOfferCell::classInfo()) && e->as<ItemOfferCell>()->ItemSlotNum == n)
      return e->as<ItemOfferCell>();
  return nullptr;
}

ItemOfferCellCafe* plate(int n) {
  for (Entity* e : rt().all(ItemOfferCellCafe::classInfo()))
    if (e->as<ItemOfferCellCafe>()->ItemSlotNum == n) return e->as<ItemOfferCellCafe>();
  return nullptr;
}

void openShop(Harness& h, double kind) {
  GiveItem(kind);
  ASSERT_TRUE(h.stepUntil([&] { return shopReady(h); }, 300));
}

void walkIntoCafe(Harness& h) {
  lvl()->FactoryLevel = 3;
  for (std::size_t s = 5; s < im().SlotState.size(); ++s) im().SlotState[s] = 1;
  openShop(h, -1);
  Entity* door = h.first("GoToCafeBtn");
  ASSERT_NE(door, nullptr);
  releaseOn(h, *door);
  ASSERT_TRUE(h.stepUntil([] { return OpenCafe() && !rt().exists<CafeDoorSlider>(); }, 90));
  h.step(20);
}

void pressReroll(Harness& h, const char* cls) {
  Entity* b = h.first(cls);
  ASSERT_NE(b, nullptr) << cls;
  releaseOn(h, *b);
  h.step(11);
}

// Each reader of the flag: how it is brought up, one use as a player makes it, what a use
// costs from and what it does. `n` counts the uses so far, so a buy takes the next offer.
struct Reader {
  const char* what;
  int supervisor;
  std::function<void(Harness&)> open;
  std::function<void(Harness&, int n)> use;
  std::function<double()> held;  // lives, money, rerolls left, jumble charges left
  std::function<double()> done;  // shots, seed draws, items, slots, jumbles
  std::function<double()> cost;  // what the next use takes while costs stand
  // Leaves too little for the next use; empty where nothing is bought.
  std::function<void()> makeShort;
};

std::vector<Reader> readers() {
  // Read at once after the launch: a settled shot may give a life back below the cap.
  const auto jumble = std::make_shared<Id>(kNone);
  const auto launch = [](Harness& h, int) {
    ASSERT_TRUE(h.stepUntil(readyToShoot, 1500));
    h.aimAndLaunch(960, 800);
  };
  const auto lives = [] {
    EditMaxLives(false, false, true, 9);
    EditLives(false, false, true, 9);
  };
  const auto fillShop = [](Harness& h) {
    const int kind = upgradableKind();
    ASSERT_GE(kind, 0);
    openShop(h, kind);
  };
  const auto buyInto = [](Harness& h, int n) {
    ItemOfferCell* c = shopCell(n);
    ASSERT_NE(c, nullptr) << "offer " << n;
    const auto s = static_cast<std::size_t>(n);
    carryOffer(h, *c, im().ItemX[s], im().ItemY[s]);
    h.step(10);
  };
  const auto firstPrice = [] {
    for (int n = 1; n <= 4; ++n)
      if (ItemOfferCell* c = shopCell(n)) return c->IOCPrice;
    return 0.0;
  };
  const auto held = [](int kind) {
    return [kind] {
      double n = 0;
      for (int s = 1; s <= kItemSlots; ++s) n += im().Item[static_cast<std::size_t>(s)] == kind;
      return n;
    };
  };
  return {
      {"a launch", 0, [=](Harness&) { lives(); }, launch, [] { return Lives; }, [] { return lvl()->ShotsTaken; },
       [] { return 1.0; }, {}},
      {"a launch under supervisor 3", 3, [=](Harness&) { lives(); }, launch, [] { return Lives; },
       [] { return lvl()->ShotsTaken; }, [] { return 2.0; }, {}},
      {"the jumble", 0,
       [=](Harness& h) {
         // The button comes with the second aiming phase.
         ASSERT_TRUE(h.stepUntil(readyToShoot, 600));
         h.aimAndLaunch(960, 800);
         ASSERT_TRUE(h.stepUntil([] { return readyToShoot() && rt().exists<JumbleBtn>(); }, 1500));
         *jumble = h.first<JumbleBtn>()->id();
       },
       [=](Harness& h, int) {
         ASSERT_TRUE(h.stepUntil(readyToShoot, 300));
         JumbleBtn* b = h.first<JumbleBtn>();
         ASSERT_NE(b, nullptr);
         h.mouseOn(*b);
         h.step(JumbleBtn::kCoolDown);  // the last press's cool-down
         h.click();
         h.step();
       },
       // Read by id and at once: a spent button fades out and goes.
       [=] {
         Entity* b = rt().findAny(*jumble);
         return b && b->alive() ? -b->as<JumbleBtn>()->JumbleCharge : -lvl()->JumbleCharges;
       }, [] { return lvl()->CounterJumbles; },
       [] { return 1.0; }, {}},
      {"a shop reroll", 0,
       [](Harness& h) {
         openShop(h, -1);
         h.first<RerollBtn>()->RerollLimit = 5;
       },
       [](Harness& h, int) { pressReroll(h, "RerollBtn"); }, [] { return rt().first<RerollBtn>()->RerollLimit; },
       [] { return static_cast<double>(GameSeed); }, [] { return 1.0; }, {}},
      {"a black market reroll", 0,
       [](Harness& h) {
         GiveItemBM(-1);
         ASSERT_TRUE(h.stepUntil([] { return rt().exists<RerollBtnBM>(); }, 300));
         h.step(30);
         rt().first<RerollBtnBM>()->RerollLimit = 5;
       },
       [](Harness& h, int) { pressReroll(h, "RerollBtnBM"); }, [] { return rt().first<RerollBtnBM>()->RerollLimit; },
       [] { return static_cast<double>(GameSeed); }, [] { return 1.0; }, {}},
      {"a cafe reroll", 0,
       [](Harness& h) {
         walkIntoCafe(h);
         rt().first<RerollBtnCafe>()->RerollLimit = 5;
       },
       [](Harness& h, int) { pressReroll(h, "RerollBtnCafe"); },
       [] { return rt().first<RerollBtnCafe>()->RerollLimit; }, [] { return static_cast<double>(GameSeed); },
       [] { return 1.0; }, {}},
      {"buying an offer into a free slot", 0, fillShop, buyInto, [] { return Money; },
       [=] { return held(upgradableKind())(); }, firstPrice, [=] { Money = firstPrice() - 1; }},
      {"merging an offer onto an owned copy", 0,
       [=](Harness& h) {
         fillShop(h);
         for (int s = 1; s <= 4; ++s) PlaceItem(im(), upgradableKind(), s);
         h.step(5);
       },
       buyInto, [] { return Money; },
       [=] { return held(static_cast<int>(im().ItemPair[static_cast<std::size_t>(upgradableKind())]))(); },
       firstPrice, [=] { Money = firstPrice() - 1; }},
      {"an extra slot", 0, [](Harness& h) { openShop(h, -1); },
       [](Harness& h, int) {
         Entity* b = h.first("ExpandInvBtn");
         ASSERT_NE(b, nullptr);
         releaseOn(h, *b);
         h.step(5);
       },
       [] { return Money; }, [] { return lvl()->FactoryLevel; }, [] { return lvl()->BuySlotCost; },
       [] { Money = lvl()->BuySlotCost - 1; }},
      {"eating a cafe food", 0, walkIntoCafe,
       [](Harness& h, int n) {
         ItemOfferCellCafe* food = plate(n);
         ASSERT_NE(food, nullptr) << "plate " << n;
         const CafeMouth& mouth = *rt().first<CafeMouth>();
         carryOffer(h, *food, mouth.x, mouth.y);
         h.step(90);
       },
       [] { return Money; }, [] { return lvl()->ItemsPicked; },
       // Plates 1 and 2 go free; the third is the one paid for.
       [] { return plate(3)->IOCPrice; }, [] { Money = plate(1)->IOCPrice - 1; }},
  };
}

// Fatal failures so far in this test, so one row's stop does not skip the rows after it.
int fatalFailures() {
  const ::testing::TestResult& r = *::testing::UnitTest::GetInstance()->current_test_info()->result();
  int n = 0;
  for (int i = 0; i < r.total_part_count(); ++i) n += r.GetTestPartResult(i).fatally_failed();
  return n;
}

// While the flag is up a use still happens and costs nothing, even twice; money short of
// a price still refuses; once it is down the next use costs exactly one price again.
TEST(GodMode, LiftsEveryCostAndOnlyCosts) {
  for (const Reader& r : readers()) {
    SCOPED_TRACE(r.what);
    auto h = landedRun({.room = "Roo_Main", .seed = 7, .draw = false, .bootFirst = true, .supervisor = r.supervisor});
    Money = 500;
    const int fatal = fatalFailures();
    r.open(*h);
    if (fatalFailures() != fatal) continue;
    debug().GodMode = 1;
    int uses = 0;
    if (r.makeShort) {
      r.makeShort();
      const double money = Money, done = r.done();
      r.use(*h, 1);
      EXPECT_EQ(Money, money) << "nothing taken";
      EXPECT_EQ(r.done(), done) << "too little money still refuses";
      Money = 500;
    }
    const double before = r.held(), done = r.done();
    for (int i = 0; i < 2; ++i) r.use(*h, ++uses);
    EXPECT_EQ(r.held(), before) << "spared";
    EXPECT_EQ(r.done() - done, 2) << "both uses happened";
    const double spared = r.done();
    debug().GodMode = 0;
    const double price = r.cost();
    ASSERT_GT(price, 0);
    r.use(*h, ++uses);
    EXPECT_EQ(r.done() - spared, 1) << "the charged use happened";
    EXPECT_EQ(r.held(), before - price) << "one cost, and nothing spared is charged afterwards";
  }
}

}  // namespace
}  // namespace glorp::test

namespace glorp::test {
namespace {

// The overlay's line at y, or nullptr when none was drawn there.
const DrawRecord* overlayLine(const Harness& h, double y) {
  for (const DrawRecord& d : h.draws())
    if (d.kind == DrawRecord::Kind::Text && !d.gui && d.x == 10 && d.y == y) return &d;
  return nullptr;
}

struct Overlay : ::testing::Test {
  Harness h;
  void SetUp() override { stepToTitle(h); }
  void workTakes(double ms) { h.world().clock().setPretendWorkMs(ms); }
};

// The three lines at the left edge, in the language's fixed-width font; off, nothing.
TEST_F(Overlay, DrawsItsThreeLinesOnlyWhileSwitchedOn) {
  h.step();
  EXPECT_EQ(overlayLine(h, 20), nullptr);
  debug().DebugMode = 1;
  h.step();
  for (double y : {20.0, 40.0, 60.0}) {
    const DrawRecord* d = overlayLine(h, y);
    ASSERT_NE(d, nullptr) << y;
    EXPECT_EQ(d->font, LocalEqualFont(9));
    EXPECT_EQ(d->halign, HAlign::Left);
    EXPECT_EQ(d->valign, VAlign::Top);
    EXPECT_EQ(d->alpha, 1);
  }
  // Frame-derived time: a second always holds 60 frames.
  EXPECT_EQ(overlayLine(h, 20)->name, "[60 fps]");
  EXPECT_EQ(overlayLine(h, 20)->colour, kWhite);
  EXPECT_EQ(overlayLine(h, 60)->colour, kWhite);
  // Counted as the line is drawn: the overlay's own entity and every manager among them.
  EXPECT_EQ(overlayLine(h, 60)->name, Text("debuginstance", h.world().entityCount()));
  EXPECT_GT(h.world().entityCount(), 10);
  debug().DebugMode = 0;
  h.step();
  EXPECT_EQ(overlayLine(h, 40), nullptr);
}

// The second line's colour by the sampled rate, rounded: red below 100, yellow to 499,
// green from 500.
TEST_F(Overlay, TheSampledRateIsColouredByItsBand) {
  debug().DebugMode = 1;
  struct Band {
    double workMs;
    const char* line;
    int colour;
  } bands[] = {
      {20, "[50 fps]", rgb(255, 0, 0)},     {10.2, "[98 fps]", rgb(255, 0, 0)},
      {10, "[100 fps]", rgb(255, 255, 0)},  {2.004, "[499 fps]", rgb(255, 255, 0)},
      {2, "[500 fps]", rgb(0, 255, 0)},     {0.25, "[4000 fps]", rgb(0, 255, 0)},
  };
  for (const Band& b : bands) {
    SCOPED_TRACE(b.line);
    workTakes(b.workMs);
    h.step(Debug::kSampleFrames);
    const DrawRecord* d = overlayLine(h, 40);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name, b.line);
    EXPECT_EQ(d->colour, b.colour);
  }
}

// The rate is taken every 20 frames whether or not the overlay shows, and holds between
// samples however the work time moves.
TEST_F(Overlay, TheRateIsSampledEvery20FramesAndHoldsBetween) {
  debug().DebugMode = 0;
  const double works[] = {1, 4, 8, 16, 5};
  std::vector<std::uint64_t> changes;
  double last = debug().FpsRealDebug, before = h.world().clock().workMs();
  for (int f = 0; f < 100; ++f) {
    const double work = works[(f / 7) % 5];  // a new work time every 7 frames
    workTakes(work);
    if (f == 50) debug().DebugMode = 1;
    h.step();
    if (debug().FpsRealDebug != last) {
      changes.push_back(h.frame());
      last = debug().FpsRealDebug;
      // A sample reads the last finished frame.
      EXPECT_EQ(last, std::round(1000 / before));
    }
    before = work;
    if (const DrawRecord* d = overlayLine(h, 40)) {
      EXPECT_EQ(d->name, "[" + std::to_string(static_cast<int>(last)) + " fps]");
    }
  }
  ASSERT_GE(changes.size(), 3u);
  for (std::size_t i = 1; i < changes.size(); ++i) EXPECT_EQ((changes[i] - changes[0]) % Debug::kSampleFrames, 0u);
}

// Over the board the lines show: their corner of the picture, still from frame to frame,
// changes when the overlay is switched on. GLORP_OVERLAY_SHOT=FILE.png keeps the picture.
TEST(OverlayPicture, ShowsOverTheBoard) {
  Harness h({.room = "Roo_Main", .seed = 7, .bootFirst = true, .offscreen = true});
  ASSERT_TRUE(h.stepUntil(readyToShoot, 600));
  h.world().clock().setPretendWorkMs(4);
  const auto corner = [&] {
    std::vector<std::uint8_t> px;
    int w = 0, ht = 0;
    EXPECT_TRUE(h.app().gfx().backend().readPixels(px, w, ht));
    std::vector<std::uint8_t> out;
    for (int y = 20; y < 90 && y < ht; ++y)
      for (int x = 10; x < 260 && x < w; ++x)
        for (int c = 0; c < 3; ++c) out.push_back(px[(static_cast<std::size_t>(y) * w + x) * 4 + c]);
    return out;
  };
  h.step(Debug::kSampleFrames);
  const auto off = corner();
  h.step();
  ASSERT_EQ(corner(), off) << "the corner holds still without the overlay";
  debug().DebugMode = 1;
  h.step();
  EXPECT_NE(corner(), off);
  if (const char* path = std::getenv("GLORP_OVERLAY_SHOT")) {
    EXPECT_TRUE(h.app().screenshot(path));
  }
}

// Read once, a frame after the title controller is made: on, the splash is skipped with a
// fade that is over at once; off, the splash's timer runs and the fade-in comes a frame later.
TEST(DevMode, SkipsTheSplashOnlyWhenOnAsItStarts) {
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on ? "on" : "off");
    Harness h;
    debug().DevMode = on ? 1 : 0;
    const std::uint64_t made = stepToSplash(h);
    h.step();  // the controller's first timer
    TitleMGMT& t = *h.first<TitleMGMT>();
    EXPECT_EQ(t.timerRunning(TitleMGMT::kSplashEnd), !on);
    EXPECT_EQ(t.timer(TitleMGMT::kSplashEnd), on ? -1 : 320);
    EXPECT_EQ(t.timerRunning(TitleMGMT::kFadeIn), !on);
    if (on) {
      EXPECT_EQ(lvl()->GameFadeSpd, 1);  // over within the frame it was asked in
      h.step();
      EXPECT_EQ(h.room(), "Roo_TitleMenu");
      EXPECT_LE(h.frame() - made, 3u);
    } else {
      lvl()->GameFadeSpd = 0.5;  // so the splash's own request shows
      h.step();
      EXPECT_EQ(lvl()->GameFadeMode, 1);
      EXPECT_EQ(lvl()->GameFadeSpd, 0.05);
      EXPECT_EQ(h.room(), "Roo_ZRK");
    }
  }
}

// The caption keeps 16 pixels from the visible left edge and centres on y 1054, on the
// title and over its settings, on a wide, the design and a 4:3 screen.
TEST(BuildInfoCaption, SitsAtTheLeftEdgeOfEveryScreen) {
  struct Screen {
    int w, h;
  };
  for (const Screen s : {Screen{2560, 1080}, Screen{1920, 1080}, Screen{1440, 1080}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    Harness h(onDisplay(s.w, s.h));
    stepToTitle(h);
    const std::string caption = Text("gameversion", game()->GameVersion);
    const auto drawn = [&] {
      std::vector<const DrawRecord*> out;
      for (const DrawRecord* d : h.drawsNamed(caption))
        if (d->kind == DrawRecord::Kind::Text) out.push_back(d);
      return out;
    };
    for (const char* where : {"title", "settings"}) {
      SCOPED_TRACE(where);
      if (std::string(where) == "settings") {
        Entity* b = h.first("SettingsBtn");
        ASSERT_NE(b, nullptr);
        h.mouseOn(*b);
        h.step();
        h.click();
        ASSERT_TRUE(h.stepUntil([&] { return h.count("PMDraw") == 1; }, 60));
        h.step(5);
      }
      const auto lines = drawn();
      ASSERT_EQ(lines.size(), 1u);
      const DrawRecord& d = *lines[0];
      EXPECT_EQ(d.x - h.world().view().x, BuildInfo::kLeftMargin);
      EXPECT_EQ(d.y, BuildInfo::kMiddleY);
      EXPECT_EQ(d.valign, VAlign::Middle);
      EXPECT_EQ(d.halign, HAlign::Left);
      EXPECT_EQ(d.font, LocalEqualFont(4));
      EXPECT_EQ(d.x, WideAspectRatioManager_CalculateLeftAlignedCoordinate(16));
    }
  }
}

}  // namespace
}  // namespace glorp::test
