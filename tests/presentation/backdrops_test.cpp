// The zone backdrops, their decorations, the cross-fades of picture and music and the
// prize backdrop, driven in the real main board room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <string>

#include "core/game.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/render_backend.h"
#include "platform/sprite.h"
#include "presentation/backdrop_art.h"
#include "presentation/backdrops.h"
#include "presentation/game_over.h"
#include "presentation/run_sounds.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

struct Backdrops : ::testing::Test {
  std::unique_ptr<Harness> h;
  double savedAnim = BGAnim, savedZone = Zone;

  void boot(int displayWidth = 1920, bool offscreen = std::getenv("GLORP_BACKDROP_SHOTS") != nullptr) {
    h = std::make_unique<Harness>(test::HarnessOptions{.room = "Roo_Main",
                                                       .seed = 7,
                                                       .displayWidth = displayWidth,
                                                       .displayHeight = 1080,
                                                       .bootFirst = true,
                                                       .offscreen = offscreen});
    ASSERT_TRUE(h->stepUntil([] { return rt().room() == "Roo_Main" && rt().exists<BGMGMT>(); }, 600));
    for (Entity* title : h->all("TitleMGMT")) title->destroy();
    h->step(2);
  }
  void SetUp() override { BGAnim = 1; }
  void TearDown() override {
    BGAnim = savedAnim;
    Zone = savedZone;
  }

  BGMGMT& holder() { return *rt().first<BGMGMT>(); }
  std::string shown() {
    const BGMGMT* b = rt().first<BGMGMT>();
    return b && b->sprite != kNoSprite ? Sprites::def(b->sprite).name : "";
  }
  // Steps through a cross-fade to `index` in zone `zone` and past its end.
  void enterZone(int zone, int index) {
    Zone = zone;
    PickBackground(index, true);
    h->step(kBackdropFadeFrames + 1);
  }
  void shoot(const char* name) {
    if (const char* dir = std::getenv("GLORP_BACKDROP_SHOTS")) {
      EXPECT_TRUE(h->app().screenshot(std::string(dir) + "/" + name + ".png"));
    }
  }
};

TEST_F(Backdrops, TheHolderShowsTheFactoryAFrameAfterTheRoomStarts) {
  boot();
  EXPECT_EQ(shown(), "ZoneBG_Factory_UP");
  EXPECT_EQ(holder().x, kBackdropX);
  EXPECT_EQ(holder().y, kBackdropY);
  const auto puffs = h->all("ExtraBgObj");
  ASSERT_EQ(puffs.size(), 6u);
  for (Entity* p : puffs) {
    EXPECT_EQ(p->depth(), holder().depth() - 4);
    EXPECT_DOUBLE_EQ(p->alpha, 0.75);
    EXPECT_GE(p->imageSpeed, 0.8);
    EXPECT_LT(p->imageSpeed, 1.1);
  }
  shoot("factory");
}

// The lesson's board stands on the title's tile; the run's board on the factory.
TEST_F(Backdrops, EachBoardRoomsHolderShowsItsOwnFirstBackdrop) {
  struct Case {
    const char* room;
    const char* picture;
  } cases[] = {{"Roo_Tutorial", "TitleBGTile"}, {"Roo_Main", "ZoneBG_Factory_UP"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.room);
    h.reset();  // one game at a time
    h = std::make_unique<Harness>(test::HarnessOptions{.room = c.room, .seed = 7, .bootFirst = true});
    ASSERT_TRUE(h->stepUntil([&] { return rt().room() == c.room && rt().exists<BGMGMT>(); }, 600));
    h->step(2);
    EXPECT_EQ(shown(), c.picture);
  }
}

// Textures in the store the size of a zone's painted picture.
int zonePicturesHeld(RenderBackend& be) {
  const SpriteDef& zone = Sprites::def(backdrop_art::picture("ZoneBG_Factory_UP"));
  int n = 0;
  for (TextureId t = 0, seen = 0; seen < be.liveTextures() && t < 100000; ++t) {
    std::vector<std::uint8_t> px;
    int w = 0, hgt = 0;
    if (!be.readTexture(t, px, w, hgt)) continue;
    ++seen;
    n += w == zone.width && hgt == zone.height;
  }
  return n;
}

// Only the zone shown keeps its picture: the one it replaced is freed once the fade ends.
TEST_F(Backdrops, TheZoneLeftFreesItsPicture) {
  boot(1920, true);
  RenderBackend& be = h->app().gfx().backend();
  EXPECT_EQ(zonePicturesHeld(be), 1);
  for (int zone : {2, 3, 4}) {
    enterZone(zone, zone);
    EXPECT_EQ(shown(), Sprites::def(backdrop_art::picture(backdropLook(zone)->picture)).name);
    EXPECT_EQ(zonePicturesHeld(be), 1) << zone;
  }
}

// A restored run that applies its own backdrop in the holder's first frame keeps it.
TEST_F(Backdrops, ARestoredBackdropIsNotOverwrittenByTheFirstFactory) {
  h = std::make_unique<Harness>(test::HarnessOptions{.room = "Roo_Main", .seed = 7, .bootFirst = true});
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<BGMGMT>(); }, 600));
  ASSERT_TRUE(holder().timerRunning(0));
  PickBackground(3, false);
  h->step(3);
  EXPECT_EQ(shown(), "ZoneBG_Moon_UP");
  EXPECT_EQ(h->count("ExtraBgObj"), 0);
  EXPECT_EQ(h->count("StratosphereCloud"), 0);
}

TEST_F(Backdrops, ZonesTwoToFourCrossFadeTheirPicturesAndDecorations) {
  boot();
  Zone = 2;
  PickBackground(2, true);
  EXPECT_EQ(h->count("ExtraBgObj"), 0);  // the smoke goes at once
  FakeBG* incoming = rt().first<FakeBG>();
  ASSERT_NE(incoming, nullptr);
  EXPECT_EQ(incoming->depth(), holder().depth() - 3);
  h->step(kBackdropFadeFrames - 1);
  ASSERT_TRUE(rt().exists<FakeBG>());
  EXPECT_NEAR(rt().first<FakeBG>()->alpha, 0.98, 1e-9);
  EXPECT_EQ(shown(), "ZoneBG_Factory_UP");
  h->step();
  EXPECT_FALSE(rt().exists<FakeBG>());
  EXPECT_EQ(shown(), "ZoneBG_Stratosphere_UP");
  ASSERT_EQ(h->count("StratosphereCloud"), 6);
  h->step(10);
  for (Entity* c : h->all("StratosphereCloud")) EXPECT_DOUBLE_EQ(c->alpha, 1);
  shoot("stratosphere");

  enterZone(3, 3);
  EXPECT_EQ(shown(), "ZoneBG_Moon_UP");
  EXPECT_EQ(h->count("StratosphereCloud"), 0);  // the clouds stay in their own zone
  EXPECT_EQ(h->count("ExtraBgObj"), 0);
  shoot("moon");

  Zone = 4;
  PickBackground(4, true);
  h->step(kBackdropFadeFrames - 1);
  EXPECT_EQ(h->count("ExtraBgObj"), 0);  // the cones wait for the fade's end
  h->step();
  const auto cones = h->all("ExtraBgObj");
  ASSERT_EQ(cones.size(), 3u);
  for (Entity* c : cones) EXPECT_DOUBLE_EQ(c->alpha, 0);
  h->step(10);
  for (Entity* c : h->all("ExtraBgObj")) EXPECT_NEAR(c->alpha, 1, 1e-9);
  shoot("suntemple");
}

// Per zone: which themes of the playing set end heard and which silent.
TEST_F(Backdrops, TheZoneMusicRampsForTenFramesFromTheLastZoneToTheNext) {
  boot();
  Audio& a = rt().audio();
  const int set = a.isPlaying(run_snd::zoneTheme(0, 1)) ? 0 : 1;
  ASSERT_TRUE(a.isPlaying(run_snd::zoneTheme(set, 1)));
  for (int zone = 2; zone <= 4; ++zone) {
    Zone = zone;
    a.clearRecords();
    PickBackground(zone, true);  // between frames: its first ramps are issued at once
    std::set<std::uint64_t> rampFrames;
    int atOnce = 0;
    for (const AudioRecord& r : a.records()) atOnce += r.kind == AudioRecord::Kind::Gain;
    EXPECT_EQ(atOnce, 2) << zone;  // the playing set's outgoing and incoming themes
    for (int f = 0; f < 14; ++f) {
      for (const AudioRecord& r : h->sounds())
        if (r.kind == AudioRecord::Kind::Gain) {
          EXPECT_DOUBLE_EQ(r.ms, 500);
          rampFrames.insert(r.frame);
        }
      h->step();
    }
    EXPECT_EQ(rampFrames.size(), 9u) << zone;  // with the ramps at its creation, ten frames
    EXPECT_FALSE(rt().exists<ZoneThemeMGMT>());
    h->step(40);
    for (int z = 1; z <= 4; ++z)
      EXPECT_DOUBLE_EQ(a.gain(run_snd::zoneTheme(set, z)), z == zone ? 1 : 0) << zone << " " << z;
    EXPECT_FALSE(a.isPlaying(run_snd::zoneTheme(1 - set, 1)));
  }
  // Victory changes no music here.
  Zone = 5;
  PickBackground(5, true);
  h->step(12);
  EXPECT_DOUBLE_EQ(a.gain(run_snd::zoneTheme(set, 4)), 1);
}

// Each zone's picture, at the stretch its look draws it with and from the holder's place,
// covers the whole backdrop area: down to the board's bottom, and above the view the game
// over pans to (centred on y -800, shaken by up to 20 px). A short one leaves black.
TEST(BackdropPictures, EveryLookCoversTheWholeBackdropArea) {
  const double viewTop = kGOEndViewY - 540 - 20;
  // The area itself spans the widest 21:9 view, 2580 wide (3440 x 1440).
  const double wideOffset = (2580.0 - 1920) / 2;
  EXPECT_LE(backdrop_art::kCoverLeft, -wideOffset);
  EXPECT_GE(backdrop_art::kCoverRight, 1920 + wideOffset);
  for (int index = 1; backdropLook(index); ++index) {
    const BackdropLook& look = *backdropLook(index);
    SCOPED_TRACE(look.picture);
    const SpriteId s = backdrop_art::picture(look.picture);
    ASSERT_NE(s, kNoSprite);
    const SpriteDef& d = Sprites::def(s);
    const double k = backdrop_art::texelSize(s);
    EXPECT_NEAR(d.width * look.xscale * k, backdrop_art::kCoverWidth, 8);
    EXPECT_NEAR(d.height * look.yscale * k, backdrop_art::kCoverHeight, 8);
    const double top = kBackdropY - d.yorigin * look.yscale * k;
    EXPECT_LE(top, viewTop);
    EXPECT_GE(top + d.height * look.yscale * k, 1080 - 1);
    EXPECT_DOUBLE_EQ(kBackdropX - d.xorigin * look.xscale * k, backdrop_art::kCoverLeft);
  }
}

// Shifted left on a wide screen as far as the picture still covers the view, with a texel
// to spare at the right edge.
TEST_F(Backdrops, VictoryIsShiftedLeftOnAWideScreenAndTheGalaxyKeepsTheShift) {
  boot(2560);
  const double offset = (2560.0 / 1080 * 1080 - 1920) / 2;
  ASSERT_GT(offset, 0);
  enterZone(5, 5);
  EXPECT_EQ(shown(), "ZoneBG_Victory");
  const double shift = kBackdropX - holder().x;
  EXPECT_GT(shift, 0);
  EXPECT_LT(shift, offset);
  const SpriteDef& d = Sprites::def(holder().sprite);
  const double k = backdrop_art::texelSize(holder().sprite) * holder().xscale;
  EXPECT_LE(holder().x - d.xorigin * k, -offset);
  EXPECT_GE(holder().x + (d.width - d.xorigin) * k, 1920 + offset + k);
  shoot("victory_wide");
  enterZone(5, 6);
  EXPECT_EQ(shown(), "ZoneBG_Galaxy_UP");
  EXPECT_DOUBLE_EQ(holder().x, kBackdropX - shift);
  // Applied at once (a restore), the galaxy stands where the holder was placed.
  h.reset();
  boot(2560);
  PickBackground(6, false);
  EXPECT_DOUBLE_EQ(holder().x, kBackdropX);
}

TEST_F(Backdrops, TheGalaxyAlwaysHoldsFiveBodiesThatEachLiveThreeHundredFrames) {
  boot();
  enterZone(5, 6);
  EXPECT_EQ(h->count("ParticleSetupBtm"), 1);
  EXPECT_EQ(h->count("CometCreator"), 1);
  std::map<Id, int> born;  // frames seen alive
  std::set<Id> first;      // made before the watch began, so seen for less than they lived
  for (Entity* b : h->all("GalaxyEntity")) first.insert(b->id());
  int replaced = 0, comets = 0;
  std::set<Id> seenComets;
  std::map<Id, int> cometFrames;
  for (int f = 0; f < 1500; ++f) {
    const auto bodies = h->all("GalaxyEntity");
    ASSERT_EQ(bodies.size(), 5u) << f;
    std::set<Id> now;
    for (Entity* b : bodies) {
      now.insert(b->id());
      ++born[b->id()];
    }
    for (auto it = born.begin(); it != born.end();)
      if (!now.count(it->first)) {
        if (!first.count(it->first)) { EXPECT_GE(it->second, 300); }
        ++replaced;
        it = born.erase(it);
      } else {
        ++it;
      }
    for (Entity* c : h->all("GalaxyComet")) {
      if (seenComets.insert(c->id()).second) ++comets;
      ++cometFrames[c->id()];
    }
    h->step();
  }
  EXPECT_GT(replaced, 0);
  EXPECT_GT(comets, 5);
  // A comet lives 30, 35 or 40 frames, its last one the frame it goes in; only the last
  // comet may be cut by the end of the watch.
  int odd = 0;
  for (auto [id, seen] : cometFrames) odd += seen + 1 != 30 && seen + 1 != 35 && seen + 1 != 40;
  EXPECT_LE(odd, 1);
  shoot("galaxy");
}

// A drifting body goes only once it is wholly off the view, whatever the screen's shape: at
// 4:3 the view runs 240 px past the room's width on the right.
TEST_F(Backdrops, GalaxyBodiesLeaveOnlyOnceWhollyOffTheView) {
  for (int width : {1440, 1920, 2560}) {
    SCOPED_TRACE(width);
    h.reset();
    boot(width);
    enterZone(5, 6);
    const View v = rt().view();
    std::map<Id, Box> last;
    int gone = 0;
    for (int f = 0; f < 2400; ++f) {
      for (Entity* b : h->all("GalaxyEntity")) last[b->id()] = rt().bbox(*b);
      h->step();
      for (auto it = last.begin(); it != last.end();) {
        if (rt().find(it->first)) {
          ++it;
          continue;
        }
        // Seen one frame before it went; a body moves at most 12 px a frame.
        const Box& b = it->second;
        const bool off = b.left >= v.x + v.w - 12 || b.right <= v.x + 12 || b.top >= v.y + v.h - 12 ||
                         b.bottom <= v.y + 12;
        EXPECT_TRUE(off) << "gone at " << b.left << ".." << b.right << ", " << b.top << ".." << b.bottom;
        ++gone;
        it = last.erase(it);
      }
    }
    EXPECT_GT(gone, 0);
  }
}

TEST_F(Backdrops, BackgroundAnimationOffHidesTheDecorationsButNotThePictures) {
  boot();
  enterZone(5, 6);
  BGAnim = 0;
  h->step();
  for (Entity* b : h->all("GalaxyEntity")) EXPECT_FALSE(b->visible);
  EXPECT_TRUE(holder().visible);
  // Bodies go on drifting; no comet is spawned.
  const double x0 = h->first("GalaxyEntity")->x;
  h->step(200);
  EXPECT_EQ(h->count("GalaxyComet"), 0);
  EXPECT_NE(h->first("GalaxyEntity")->x, x0);
  BGAnim = 1;
  h->step();
  for (Entity* b : h->all("GalaxyEntity")) EXPECT_TRUE(b->visible);
  EXPECT_TRUE(h->stepUntil([] { return rt().exists<GalaxyComet>(); }, 81));
}

TEST_F(Backdrops, CloudsFollowTheirPathAtTheirSpeedAndStartOver) {
  boot();
  enterZone(2, 2);
  StratosphereCloud* c = nullptr;
  for (Entity* e : h->all("StratosphereCloud"))
    if (e->as<StratosphereCloud>()->CloudSpd == 7) c = e->as<StratosphereCloud>();
  ASSERT_NE(c, nullptr);
  EXPECT_DOUBLE_EQ(c->StartX, -300);
  const double x0 = c->x;
  h->step();
  EXPECT_GT(c->x, x0);
  const double len = cloudPathLength();
  ASSERT_GT(len, 2520);  // past the widest screen before it starts over
  const int lap = static_cast<int>(std::ceil(len / 7));
  double furthest = 0;
  for (int i = 0; i < lap; ++i) {
    h->step();
    furthest = std::max(furthest, c->x);
  }
  EXPECT_GT(furthest, 2220);
  EXPECT_LT(c->x, 0);  // back near the start
}

TEST_F(Backdrops, APrizeBackdropIsFullAfterExactlyTenFramesAndStays) {
  boot();
  auto* p = rt().createAtDepth<PrizeBG>(947, 675, 0);
  h->step(9);
  EXPECT_NEAR(p->alpha, 0.9, 1e-9);
  h->step();
  EXPECT_DOUBLE_EQ(p->alpha, 1);
  h->step(100);
  EXPECT_TRUE(p->alive());
  EXPECT_DOUBLE_EQ(p->alpha, 1);
}

}  // namespace
}  // namespace glorp
