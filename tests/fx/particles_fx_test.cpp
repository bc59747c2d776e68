// Particle owners, bursts and one-shot effects, driven in the real main board room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/shared.h"
#include "fx/board_cues.h"
#include "fx/effects.h"
#include "fx/flash_fx.h"
#include "fx/particle_art.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "items/fire_cues.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/canvas.h"
#include "platform/particles.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

constexpr int kGreen = rgb(0, 255, 0), kRed = rgb(255, 0, 0), kCyan = rgb(0, 255, 255), kTeal = rgb(0, 128, 128),
              kGrey = rgb(128, 128, 128), kPurple = rgb(128, 0, 128), kMagenta = rgb(255, 0, 255);

// Gives each test a new room. The three globals outlive the Harness, so their values are copied
// when the fixture is constructed, before SetUp changes any, and put back in TearDown. A test that
// changes another global, such as PauseGame, must restore it itself.
struct Fx : ::testing::Test {
  std::unique_ptr<Harness> h;
  double savedLvl = ParticleLvl, savedSfx = ItemSfx, savedGravity = Gravity;

  void SetUp() override {
    h = std::make_unique<Harness>(test::HarnessOptions{.room = "Roo_Main", .seed = 7});
    // Waits until the room is current and has started, giving up after 60 steps. A failed ASSERT
    // here keeps the test body from running.
    ASSERT_TRUE(h->stepUntil([] { return rt().room() == "Roo_Main" && rt().roomStarted(); }, 60));
    for (Entity* title : h->all("TitleMGMT")) title->destroy();
    ParticleLvl = 1;
    ItemSfx = 1;
    // Tests use ov() without a null check, so a missing owner has to stop them here.
    ASSERT_NE(ov(), nullptr);
    clearAll();
  }
  void TearDown() override {
    ParticleLvl = savedLvl;
    ItemSfx = savedSfx;
    Gravity = savedGravity;
  }

  Particles& parts() { return h->world().particles(); }
  // Looked up afresh on each call, so it follows the owner being destroyed instead of keeping a
  // stale pointer.
  ParticleOwner* ov() { return ownerOf(PT::Impact); }
  void clearAll() { parts().clearAll(); }
  // The type only selects the owner: the result holds every particle in that owner's system,
  // whatever its type. Call clearAll() first when a count or colour list must cover one burst
  // alone. Without an owner the list is empty.
  std::vector<ParticleView> live(PT t) {
    ParticleOwner* o = ownerOf(t);
    return o ? parts().inspect(o->system()) : std::vector<ParticleView>{};
  }
  Entity& carrier(double x = 500, double y = 400) { return *rt().createAtDepth<BlankObj>(x, y, 0); }
  // Keeps the order in which inspect() lists the particles, which the split-colour checks rely on.
  std::vector<int> colours(PT t) {
    std::vector<int> out;
    for (const ParticleView& v : live(t)) out.push_back(v.colour);
    return out;
  }
  // Counts plays since the last clearRecords(), matching on the sound's name because the records
  // hold names rather than ids.
  int playsOf(SoundId s) {
    int n = 0;
    for (const AudioRecord& r : h->world().audio().records())
      if (r.kind == AudioRecord::Kind::Play && r.sound == Audio::def(s)->name) ++n;
    return n;
  }
  // Keeps overwriting its match, so the latest play wins. The pointer leads into the audio records
  // and must not be used after they are cleared; null means the sound was not played.
  const AudioRecord* lastPlay(SoundId s) {
    const AudioRecord* found = nullptr;
    for (const AudioRecord& r : h->world().audio().records())
      if (r.kind == AudioRecord::Kind::Play && r.sound == Audio::def(s)->name) found = &r;
    return found;
  }
};

// Runs without the fixture, so it saves and restores ParticleLvl by itself.
TEST(PartAmtTest, ScalesByTheLevelRoundingDown) {
  const double saved = ParticleLvl;
  struct Case {
    double count;
    int at[5];
  };
  // Each row lists the result at levels 0, 0.25, 0.5, 0.75 and 1. A count of 25 gives 6.25, 12.5
  // and 18.75 in between, cut to 6, 12 and 18; a count of 1 shows nothing below full level.
  const Case cases[] = {{20, {0, 5, 10, 15, 20}}, {25, {0, 6, 12, 18, 25}}, {30, {0, 7, 15, 22, 30}},
                        {3, {0, 0, 1, 2, 3}},     {1, {0, 0, 0, 0, 1}},      {6, {0, 1, 3, 4, 6}}};
  for (const Case& c : cases)
    for (int i = 0; i < 5; ++i) {
      ParticleLvl = i * 0.25;
      EXPECT_EQ(PartAmt(c.count), c.at[i]) << c.count << " at level " << ParticleLvl;
    }
  ParticleLvl = saved;
}

TEST_F(Fx, OwnersHoldTheirSystemsAtTheirDepthsAndFieldsByName) {
  struct Case {
    const char* owner;
    const char* system;
    double depth;
    const char* aType;
  };
  // Systems and types are read through their field names, so renaming a field in an owner breaks
  // this table as well.
  const Case cases[] = {{"ParticleSetupOv", "PartSystemOver", 295, "PartTypeClayPrism"},
                        {"ParticleSetupProg", "PartSystemProg", 100, "PartTypeProgBar"},
                        {"ParticleSetupTop", "PartSystemTop", 295, "PartTypeFactoryDoor"},
                        {"ParticleSetupUn", "PartSystemUnder", 295, "PartTypeSunSmoke"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.owner);
    ASSERT_EQ(h->count(c.owner), 1);
    const double sys = h->field(c.owner, c.system);
    EXPECT_TRUE(parts().systemExists(static_cast<int>(sys)));
    EXPECT_EQ(parts().depth(static_cast<int>(sys)), c.depth);
    EXPECT_GE(h->field(c.owner, c.aType), 0);
  }
  // The others are made by the backdrop and the final boss when they need them.
  for (PT t : {PT::Comet, PT::ZaruLazer, PT::GlorpTube}) EXPECT_EQ(ownerOf(t), nullptr);
  // This owner's system takes the depth the owner is created at, and ownerOf finds the owner as
  // soon as it exists.
  auto* btm = rt().createAtDepth<ParticleSetupBtm>(0, 0, 1190);
  EXPECT_EQ(parts().depth(btm->system()), 1190);
  EXPECT_EQ(ownerOf(PT::Comet), btm);
}

// Every type reaches the owner whose range holds it, is that owner's own type as made,
// and one particle of it lands in that owner's system.
TEST_F(Fx, EveryTypeEmitsIntoItsOwnersSystem) {
  // The room does not hold these three owners, and ownerOf would return null for their types.
  rt().createAtDepth<ParticleSetupBtm>(0, 0, 1190);
  rt().create<ParticleSetupSpecial>(0, 0, "GAME");
  rt().create<ParticleSetupTitle>(0, 0, "GAME");
  struct Case {
    PT first, last;
    const char* owner;
  };
  // Each row is an inclusive range of PT values, so the order of the enum matters. A type added
  // outside these ranges leaves covered below PT::Count and fails the last check.
  const Case cases[] = {{PT::Impact, PT::ClayPrism, "ParticleSetupOv"},
                        {PT::Comet, PT::Comet, "ParticleSetupBtm"},
                        {PT::ProgBar, PT::ProgBar, "ParticleSetupProg"},
                        {PT::ZaruLazer, PT::ZaruLazer, "ParticleSetupSpecial"},
                        {PT::GlorpTube, PT::GlorpTube, "ParticleSetupTitle"},
                        {PT::RarePerk, PT::FactoryDoor, "ParticleSetupTop"},
                        {PT::SunSmoke, PT::SunSmoke, "ParticleSetupUn"}};
  int covered = 0;
  for (const Case& c : cases)
    for (int i = static_cast<int>(c.first); i <= static_cast<int>(c.last); ++i, ++covered) {
      const PT t = static_cast<PT>(i);
      SCOPED_TRACE(partTypeName(t));
      ParticleOwner* o = ownerOf(t);
      ASSERT_NE(o, nullptr);
      EXPECT_EQ(o, h->first(c.owner));
      const ParticleTypeId id = o->typeId(t);
      ASSERT_GE(id, 0);
      EXPECT_EQ(h->field(c.owner, partTypeName(t)), id);
      // The type stored in the owner is compared with a newly built definition, which shows that
      // the id leads to the right type and not to a neighbour.
      const ParticleType& made = parts().type(id);
      const ParticleType def = partTypeDef(t, Gravity);
      EXPECT_EQ(made.sprite, def.sprite);
      EXPECT_EQ(made.shape, def.shape);
      EXPECT_EQ(made.lifeMin, def.lifeMin);
      EXPECT_EQ(made.lifeMax, def.lifeMax);
      // Both counts must rise by exactly one: the first shows that the particle reached this
      // owner, the second that no other system got one too.
      const int before = parts().liveCount(o->system()), all = parts().liveCount();
      emitPart(t, 500, 400, 1);
      EXPECT_EQ(parts().liveCount(o->system()), before + 1);
      EXPECT_EQ(parts().liveCount(), all + 1);
    }
  EXPECT_EQ(covered, static_cast<int>(PT::Count));
}

TEST_F(Fx, GravityFallsOnThreeTypesAsItWasWhenTheOwnerWasMade) {
  for (int t = 0; t < static_cast<int>(PT::Count); ++t) {
    const PT pt = static_cast<PT>(t);
    const double g = partTypeDef(pt, 1.75).gravity;
    if (pt == PT::Boulder || pt == PT::Crumbs)
      EXPECT_EQ(g, 1.75);
    else if (pt == PT::PassGXTier)
      EXPECT_EQ(g, 1);  // round(1.75 x 0.6)
    else
      EXPECT_EQ(g, 0) << partTypeName(pt);
  }
  Gravity = 3;  // later changes leave the existing owner's types alone
  EXPECT_EQ(parts().type(ov()->typeId(PT::Boulder)).gravity, 1.75);
  // A new owner reads Gravity as it is now: Boulder takes 3, and PassGXTier takes round(3 x 0.6),
  // which is 2.
  auto* fresh = rt().create<ParticleSetupOv>(0, 0, "GAME");
  EXPECT_EQ(parts().type(fresh->typeId(PT::Boulder)).gravity, 3);
  EXPECT_EQ(parts().type(fresh->typeId(PT::PassGXTier)).gravity, 2);
}

TEST_F(Fx, PegDeleteSplitsTheCountByTheValuesColours) {
  struct Case {
    double value;
    int count;
    std::vector<int> first, second;  // colours of the halves (second empty: one colour)
    int eachHalf;
  };
  // With two colours each half is rounded up, so an odd count emits one extra: 15 becomes 8 + 8
  // and 7 becomes 4 + 4. A value with one colour emits the count unchanged.
  const Case cases[] = {{8, 30, {kGreen}, {}, 30},
                        {3, 15, {kGrey}, {kWhite}, 8},
                        {2048, 7, {kTeal}, {kRed}, 4},
                        {256, 10, {kPurple}, {kMagenta}, 5},
                        {65536, 2, {kMagenta}, {kPurple}, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    clearAll();
    Part_PegDelete(carrier(), c.value, c.count);
    std::vector<int> got = colours(PT::PegDelete);
    std::vector<int> want(static_cast<std::size_t>(c.eachHalf), c.first[0]);
    // The order is part of the check: all of the first colour, then all of the second.
    if (!c.second.empty()) want.insert(want.end(), static_cast<std::size_t>(c.eachHalf), c.second[0]);
    EXPECT_EQ(got, want);
  }
}

TEST_F(Fx, QuillsRingOneQuillPerAim) {
  struct Case {
    int count;
    double last;
    double step;
  };
  // Aims are whole degrees: 360 / 7 is 51.43 and becomes 51, 360 / 16 is 22.5 and becomes 22. The
  // remainder is left as a wider gap after the last quill, 54 degrees for 7 quills instead of 51.
  for (const Case& c : {Case{1, 0, 360}, Case{5, 288, 72}, Case{7, 306, 51}, Case{16, 330, 22}}) {
    clearAll();
    Part_Quills(carrier(), c.count);
    auto v = live(PT::Quills);
    ASSERT_EQ(static_cast<int>(v.size()), c.count);
    for (int i = 0; i < c.count; ++i) {
      EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(i)].direction, i * c.step) << c.count;
      EXPECT_DOUBLE_EQ(v[static_cast<std::size_t>(i)].angle, i * c.step) << c.count;
    }
    EXPECT_DOUBLE_EQ(v.back().direction, c.last);
  }
  // A count of 0 has no step to work out and must simply emit nothing.
  clearAll();
  Part_Quills(carrier(), 0);
  EXPECT_TRUE(live(PT::Quills).empty());
}

// The bursts share one particle type and retint it on each call, so the colour has to be copied
// into a particle at birth. Otherwise the cyan call would recolour the red particles still alive.
TEST_F(Fx, LiveParticlesKeepTheTintTheyWereBornWith) {
  Part_ColFireworks(carrier(), 5, kRed);
  h->step();
  Part_ColFireworks(carrier(), 5, kCyan);
  Part_ColFireworks(carrier(), 0, kGreen);  // a retint that emits nothing
  h->step();
  std::multiset<int> got;
  for (const ParticleView& v : live(PT::ColFireworks)) got.insert(v.colour);
  EXPECT_EQ(got.count(kRed), 5u);
  EXPECT_EQ(got.count(kCyan), 5u);
  EXPECT_EQ(got.size(), 10u);
}

TEST_F(Fx, BurstsTintAimAndPlaceAsTheirRoutinesSay) {
  Entity& at = carrier(300, 300);
  // Crumbs: one colour for the whole burst, over many bursts both colours.
  std::set<int> seen;
  // One burst can only show that its particles agree on a colour; it takes many bursts to see that
  // the choice falls on both.
  for (int i = 0; i < 40; ++i) {
    clearAll();
    Part_Crumbs(at, 6, kRed, kCyan);
    std::set<int> one;
    for (int c : colours(PT::Crumbs)) one.insert(c);
    ASSERT_EQ(one.size(), 1u);
    seen.insert(*one.begin());
  }
  EXPECT_EQ(seen, (std::set<int>{kRed, kCyan}));
  // Upgrade sparkle: one particle radius/2..radius off on each axis.
  for (int i = 0; i < 60; ++i) {
    clearAll();
    Part_UpgrSparkle(100, 100, 32);
    auto v = live(PT::UprSparkle);
    ASSERT_EQ(v.size(), 1u);
    // The offset may go either way, so its size is compared: 16 to 32 px for a radius of 32, and
    // never close to the centre.
    for (double d : {std::abs(v[0].x - 100), std::abs(v[0].y - 100)}) {
      EXPECT_GE(d, 16);
      EXPECT_LE(d, 32);
    }
  }
  // Pot upgrade: 23 px under the caller, within the radius.
  for (int i = 0; i < 40; ++i) {
    clearAll();
    Part_PotUpgr(at, 32, 3);
    for (const ParticleView& v : live(PT::PotUpgrade)) {
      EXPECT_LE(std::abs(v.y - (300 + 23)), 32);
      EXPECT_LE(std::abs(v.x - 300), 32);
    }
  }
  // Snot aims its flight but keeps the image upright; a beam turns its image too.
  clearAll();
  Part_Snot(3, 200, 10, 10);
  for (const ParticleView& v : live(PT::Snot)) {
    EXPECT_DOUBLE_EQ(v.direction, 200);
    EXPECT_DOUBLE_EQ(v.angle, 0);
  }
  clearAll();
  Part_HBeam(3, 200, 10, 10, 99);
  for (const ParticleView& v : live(PT::HBeam)) EXPECT_DOUBLE_EQ(v.angle, 200);
  // Disable and enable draw their colours from their own ranges; other kinds emit nothing.
  clearAll();
  // Kind 0 must have a lowest colour byte of at least 180, and kind 1 a second byte of at least
  // 180. Both are read through PT::Disable, since colours() returns the owner's whole system.
  Part_DisableEnable(0, 0, 0, 20);
  for (int c : colours(PT::Disable)) EXPECT_GE(c & 255, 180);
  clearAll();
  Part_DisableEnable(0, 0, 1, 20);
  for (int c : colours(PT::Disable)) EXPECT_GE((c >> 8) & 255, 180);
  clearAll();
  // Neither call clears the system in between, so the zero below covers both unknown kinds.
  Part_DisableEnable(0, 0, 2, 20);
  Part_Enchanter(at, 5, 2);
  EXPECT_EQ(parts().liveCount(ov()->system()), 0);
}

TEST_F(Fx, ProgressSparksStopWhilePausedAndAlwaysSlow) {
  auto* prog = ownerOf(PT::ProgBar);
  ASSERT_NE(prog, nullptr);
  Part_ProgBar(100, 200, 50, 4, 6, 0.5, kCyan, 5);
  auto v = parts().inspect(prog->system());
  ASSERT_EQ(v.size(), 5u);
  for (const ParticleView& p : v) {
    EXPECT_EQ(p.x, v[0].x);  // one spot for the whole call
    EXPECT_EQ(p.colour, kCyan);
  }
  // The amount is passed as 0.5 and stored as -0.5, so the sparks lose speed. It is written to the
  // shared type, not to single particles.
  EXPECT_EQ(parts().type(prog->typeId(PT::ProgBar)).speedIncr, -0.5);
  // The fixture does not restore PauseGame, so it is reset right after the call. The count stays
  // at the 5 sparks of the first call.
  PauseGame = 1;
  Part_ProgBar(100, 200, 50, 4, 6, 0.5, kCyan, 5);
  PauseGame = 0;
  EXPECT_EQ(parts().liveCount(prog->system()), 5);
}

TEST_F(Fx, WithoutOwnersNothingIsEmittedAndNothingBreaks) {
  Entity& at = carrier();
  // Looking up the base class catches owners of every kind. The step afterwards lets the
  // destruction take effect before ownerOf is asked.
  for (Entity* e : rt().all(ParticleOwner::classInfo())) e->destroy();
  h->step();
  EXPECT_EQ(ownerOf(PT::Impact), nullptr);
  const int before = parts().liveCount();
  Part_ColFireworks(at, 10, kRed);
  Part_PegDelete(at, 4, 10);
  Part_Quills(at, 5);
  Part_NewLife(at, 5, 1, 2);
  Part_ProgBar(0, 10, 0, 1, 2, 1, kRed, 5);
  Part_RarePerk(0, 0, 5);
  Part_SunSmoke(0, 0, 5);
  Part_UpgrSparkle(0, 0, 32);
  Part_Blood(at);
  Part_PegDouble(at, 10);  // the sound and marker still play their part
  FX_ItemExplosion(at, 1);
  // The explosion and the marker live on for several frames, so stepping also covers what they try
  // to emit later.
  h->step(3);
  EXPECT_EQ(parts().liveCount(), before);
}

TEST_F(Fx, EffectsRemoveThemselvesAfterTheirLifetimes) {
  struct Case {
    const char* cls;
    int frames;
  };
  // Each lifetime is exact: ExplosionFX must still exist after 3 steps and be gone after the 4th.
  // Changing an effect's duration means changing its row.
  const Case cases[] = {{"ExplosionFX", 4},   {"IchorHitPegFX", 15}, {"MOAPFX", 8},  {"SniperFX", 20},
                        {"ZaruExplodeFX", 22}, {"ItemExplodeFX", 22}, {"PerkExplodeFX", 22},
                        {"ItemFireFX", 6},    {"PegSmackFx", 15},    {"MarkFX", 30}, {"PegFX", 10},
                        {"ForceTrigBeamFX", 10}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cls);
    Entity* e = rt().create(*ClassInfo::byName(c.cls), 400, 400, "LevelEnt1");
    const Id id = e->id();
    h->step(c.frames - 1);
    EXPECT_TRUE(rt().exists(id));
    h->step();
    EXPECT_FALSE(rt().exists(id));
  }
}

TEST_F(Fx, SmackShrinksLateAndMarkSpinsUpThenFades) {
  auto* smack = rt().create<PegSmackFx>(400, 400, "LevelEnt1");
  // Nine steps leave it at full size, and the next two take 0.4 off both scale and alpha. It lives
  // 15 frames, so the pointer still holds here.
  h->step(9);
  EXPECT_EQ(smack->xscale, 1);
  EXPECT_EQ(smack->alpha, 1);
  h->step(2);
  EXPECT_NEAR(smack->xscale, 0.6, 1e-9);
  EXPECT_NEAR(smack->alpha, 0.6, 1e-9);

  auto* mark = rt().create<MarkFX>(400, 400, "LevelEnt1");
  EXPECT_EQ(colours(PT::ColFireworks).size(), 12u);  // four bursts of 3 at its birth
  h->step(19);
  EXPECT_EQ(mark->alpha, 1);  // opaque until its last 10 frames
  // That makes 22 steps: three fading ones at 0.1 each leave alpha at 0.7. SpinSpd is then at its
  // ceiling of 13, which the next step confirms.
  h->step(3);
  EXPECT_EQ(mark->SpinSpd, 13);
  EXPECT_NEAR(mark->alpha, 0.7, 1e-9);
  h->step();
  EXPECT_EQ(mark->SpinSpd, 13);
  ParticleLvl = 0;
  clearAll();
  auto* bare = rt().create<MarkFX>(400, 400, "LevelEnt1");
  EXPECT_TRUE(bare->alive());  // shown at every level, just without its particles
  EXPECT_TRUE(colours(PT::ColFireworks).empty());
}

TEST_F(Fx, ItemFireFlashesPerTokenLightsItsSlotAndObeysTheSoundSetting) {
  const SoundId snd = Audio::find("snd_ItemFire");
  ASSERT_NE(snd, kNoSound);
  struct Case {
    int head, slot;
    double level, sfx;
    int flashes, forceParts;
    bool green, light, sound;
  };
  // Head 1 gives two white flashes, head 2 one green flash with 20 force particles, and head 0
  // none. Slot 9 lies outside the lit slots, and the last row turns item sounds off without
  // touching the flashes or the light.
  const Case cases[] = {{1, 3, 0, 1, 2, 0, false, true, true},  {2, 7, 1, 1, 1, 20, true, true, true},
                        {0, 1, 0, 1, 0, 0, false, true, true},  {1, 9, 0, 1, 2, 0, false, false, true},
                        {1, 2, 0, 0, 2, 0, false, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "head " << c.head << " slot " << c.slot << " sfx " << c.sfx);
    // Flashes and lights of the previous row would be counted again, so they are destroyed and the
    // step lets them go.
    for (const char* cls : {"ItemFireFX", "ItemLight"})
      for (Entity* e : h->all(cls)) e->destroy();
    clearAll();
    h->step();
    ItemSfx = c.sfx;
    auto* item = rt().create<BlankObj>(700, 60, "LevelEnt1");
    h->world().audio().clearRecords();
    FX_ItemFire(*item, c.slot, c.head, snd);
    EXPECT_EQ(lastPlay(snd) != nullptr, c.sound);
    auto flashes = h->all("ItemFireFX");
    EXPECT_EQ(static_cast<int>(flashes.size()), c.flashes);
    for (Entity* f : flashes) {
      EXPECT_EQ(f->blend, c.green ? kGreen : kWhite);
      EXPECT_EQ(f->depth(), item->depth() - 1);
    }
    EXPECT_EQ(static_cast<int>(live(PT::ForceTrigger).size()), c.forceParts);
    // The item itself changes during the call, before any step: half transparent, yellow, with
    // timer 11 set to 5.
    EXPECT_EQ(item->alpha, 0.5);
    EXPECT_EQ(item->blend, rgb(255, 255, 0));
    EXPECT_EQ(item->timer(11), 5);
    auto lights = h->all("ItemLight");
    ASSERT_EQ(lights.size(), c.light ? 1u : 0u);
    if (c.light) {
      // One x for each of the slots 1 to 7, so slot 3 reads kX[2] = 842. It is read only in rows
      // that expect a light, which keeps slot 9 from indexing past the end.
      static constexpr double kX[] = {622, 733, 842, 953, 1060, 1165, 1277};
      EXPECT_EQ(lights[0]->x, kX[c.slot - 1]);
      EXPECT_EQ(lights[0]->y, 35);
    }
    item->destroy();
  }
}

TEST_F(Fx, AnUpgradedItemFiresLower) {
  const SoundId snd = Audio::find("snd_ItemFire");
  auto* im = h->first<ItemMGMT>();
  ASSERT_NE(im, nullptr);
  ItemParent* item = PlaceItem(*im, 0, 1);
  ASSERT_NE(item, nullptr);
  // One item is fired at both levels, so only ItemLevel differs: pitch 1.4 at level 0 and 1.1 at
  // level 1. Clearing the records first keeps the earlier shot from being found again.
  for (double level : {0.0, 1.0}) {
    item->ItemLevel = level;
    h->world().audio().clearRecords();
    FX_ItemFire(*item, 1, 1, snd);
    const AudioRecord* r = lastPlay(snd);
    ASSERT_NE(r, nullptr);
    EXPECT_NEAR(r->pitch, 1.4 - 0.3 * level, 1e-9);
  }
}

TEST_F(Fx, PerkFireFlashesOnlyWithATokenAndSoundsWheneverAllowed) {
  const SoundId snd = Audio::find("snd_ItemFire");
  // All four combinations are tried because the two conditions are independent: the token decides
  // only the flash, and the setting decides only the sound.
  for (bool token : {true, false})
    for (double sfx : {1.0, 0.0}) {
      SCOPED_TRACE(testing::Message() << token << " " << sfx);
      for (Entity* e : h->all("ItemFireFX")) e->destroy();
      h->step();
      ItemSfx = sfx;
      h->world().audio().clearRecords();
      FX_PerkFire(carrier(), token);
      EXPECT_EQ(h->count("ItemFireFX"), token ? 1 : 0);
      const AudioRecord* r = lastPlay(snd);
      const bool now = r != nullptr;
      EXPECT_EQ(now, sfx != 0);
      if (now) { EXPECT_DOUBLE_EQ(r->pitch, 0.7); }
    }
}

TEST_F(Fx, MultiplyScoreBeamFliesToTheScoreBoxAndEndsWithinReach) {
  // From far away: 175 px a frame until within 175 px, then cyan fireworks where it ends.
  Entity& from = carrier(200, 200);
  FX_MultiplyScore(from);
  auto* beam = h->first<MultScoreBeamFX>();
  ASSERT_NE(beam, nullptr);
  // The target is scattered by up to 25 px on each axis, so the distance below is measured from
  // the beam's own target.
  EXPECT_LE(std::abs(beam->TarX - 1366), 25);
  EXPECT_LE(std::abs(beam->TarY - 765), 25);
  const double dist = std::hypot(beam->TarX - 200, beam->TarY - 200);
  // The fewest moves that bring the beam within 175 px. An unscattered target is about 1296 px
  // away, and (1296 - 175) / 175 is 6.4, so 7 moves are needed and about 71 px are left.
  const int moves = static_cast<int>(std::ceil((dist - 175) / 175));
  const Id id = beam->id();
  h->step(moves);
  ASSERT_TRUE(rt().exists(id));
  EXPECT_LE(std::hypot(beam->TarX - beam->x, beam->TarY - beam->y), 175 + 1e-6);
  const double endX = beam->x;
  // Drops the trail of the flight, so the counts below hold only what the last update emits: 30
  // cyan and 4 for the trail.
  clearAll();
  ItemSfx = 1;
  int plays = 0;
  h->step();
  plays = playsOf(part_art::multiplyScoreSound());
  EXPECT_FALSE(rt().exists(id));
  auto fw = colours(PT::ColFireworks);
  EXPECT_EQ(std::count(fw.begin(), fw.end(), kCyan), 30);  // and the white trail of its last frame
  EXPECT_EQ(fw.size(), 34u);
  for (const ParticleView& v : live(PT::ColFireworks)) EXPECT_NEAR(v.x, endX, 30);
  EXPECT_EQ(plays, 1);

  // Already close: it ends on its first update, at its start.
  Entity& near = carrier(1366, 700);
  FX_MultiplyScore(near);
  auto* close = h->first<MultScoreBeamFX>();
  ASSERT_NE(close, nullptr);
  const Id closeId = close->id();
  h->step();
  EXPECT_FALSE(rt().exists(closeId));
  // A source that is gone makes no beam.
  Entity& gone = carrier();
  gone.destroy();
  FX_MultiplyScore(gone);
  EXPECT_EQ(h->count("MultScoreBeamFX"), 0);
}

TEST_F(Fx, ForcedFiringBeamFadesOverTenFrames) {
  auto* beam = rt().create<ForceTrigBeamFX>(0, 0, "LevelEnt2");
  const Id id = beam->id();
  h->step(5);
  // Alpha falls by 0.1 a frame, so five frames leave 0.5.
  EXPECT_NEAR(beam->BeamAlp, 0.5, 1e-9);
  h->step(5);
  EXPECT_FALSE(rt().exists(id));
}

TEST_F(Fx, JellyMarksGoWhenTheCafeCloses) {
  // The marks last only while a CafeMGMT exists. None does here, so they can be created but must
  // be gone after a single step.
  ASSERT_FALSE(rt().exists(*ClassInfo::byName("CafeMGMT")));
  FX_JellyNonUpgr(carrier(), 100, 100);
  FX_JellyUpgr(carrier(), 100, 100, 1);
  EXPECT_EQ(h->count("JellyNonUpgrFX"), 2);  // the upgraded mark is one of the kind
  h->step();
  EXPECT_EQ(h->count("JellyNonUpgrFX"), 0);
}

TEST_F(Fx, PegCuesPlayTheirSoundShowTheirMarkerAndLabel) {
  struct Case {
    // Plain function pointers let the table hold the cues. Part_PegCopy takes a third argument, so
    // captureless lambdas wrap it, once with that argument false (no label) and once with it true.
    void (*cue)(const Entity&, int);
    SoundId (*sound)();
    part_art::Img marker;
    PT type;
    int colour;
    bool label;
  };
  const Case cases[] = {
      {Part_PegDouble, part_art::pegDoubleSound, part_art::Img::MarkDouble, PT::PegDouble, kGreen, true},
      {Part_PegHalve, part_art::pegHalveSound, part_art::Img::MarkHalve, PT::PegHalve, kRed, true},
      {Part_PegMax, part_art::pegMaxSound, part_art::Img::MarkMax, PT::PegDouble, kGreen, true},
      {Part_PegSet, part_art::pegCopySound, part_art::Img::MarkSet, PT::PegSet, kMagenta, false},
      {[](const Entity& e, int n) { Part_PegCopy(e, n, false); }, part_art::pegCopySound,
       part_art::Img::MarkCopy, PT::PegCopy, kCyan, false},
      {[](const Entity& e, int n) { Part_PegCopy(e, n, true); }, part_art::pegCopySound,
       part_art::Img::MarkCopy, PT::PegCopy, kCyan, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(part_art::spriteName(c.marker));
    for (const char* cls : {"PegFX", "FlyingNumberTxt"})
      for (Entity* e : h->all(cls)) e->destroy();
    clearAll();
    h->step();
    ItemSfx = 0;  // peg cues sound whatever the item-sound setting says
    h->world().audio().clearRecords();
    c.cue(carrier(), 12);
    EXPECT_NE(lastPlay(c.sound()), nullptr);
    auto cols = colours(c.type);
    // The colour list covers the owner's whole system, so this also shows that the cue emitted
    // nothing besides these 12.
    EXPECT_EQ(cols, std::vector<int>(12, c.colour));
    auto marks = h->all("PegFX");
    ASSERT_EQ(marks.size(), 1u);
    EXPECT_EQ(marks[0]->sprite, part_art::sprite(c.marker));
    EXPECT_EQ(marks[0]->layer(), "Prompts");
    EXPECT_EQ(h->count("FlyingNumberTxt"), c.label ? 1 : 0);
    if (!c.label) continue;
    // The label lands up to 16 px to either side, plus the number's own scatter of 8.
    Entity& peg = carrier();
    int left = 0, right = 0;
    // The number's own scatter reaches 8 px at most, so an offset beyond 8 on each side proves
    // that the cue adds its own shift. A count of 0 emits no particles but still shows the label.
    for (int i = 0; i < 150; ++i) {
      for (Entity* e : h->all("FlyingNumberTxt")) e->destroy();
      c.cue(peg, 0);
      auto labels = h->all("FlyingNumberTxt");
      ASSERT_EQ(labels.size(), 1u);
      const double dx = labels[0]->x - peg.x;
      EXPECT_LE(std::abs(dx), 24);
      left += dx < -8;
      right += dx > 8;
    }
    EXPECT_GT(left, 0);
    EXPECT_GT(right, 0);
  }
}

TEST_F(Fx, StreamersFallEmitAndGo) {
  // Four streamers with 3 particles each, speed 15 and no offset, so they all start on the same
  // point.
  Part_StreamerCol(600, 500, 4, 3, kCyan, 15, 0);
  auto s = h->all("StreamerFX");
  ASSERT_EQ(s.size(), 4u);
  for (Entity* e : s) {
    EXPECT_EQ(e->x, 600);
    EXPECT_EQ(e->y, 500);
    EXPECT_EQ(e->gravity, Gravity / 2);
  }
  h->step();
  // Each streamer emits its 3 on the first step: 4 x 3 = 12.
  EXPECT_EQ(colours(PT::StreamCol), std::vector<int>(12, kCyan));
  EXPECT_EQ(s[0]->friction, DefFric * 5);
  // Counting the step above, all streamers must be gone after 45 frames.
  h->step(44);
  EXPECT_EQ(h->count("StreamerFX"), 0);
  Part_StreamerCol(600, 500, 0, 3, kCyan, 15, 50);
  EXPECT_EQ(h->count("StreamerFX"), 0);
  Part_StreamerCol(600, 500, 2, 3, kCyan, 15, 50);
  for (Entity* e : h->all("StreamerFX")) EXPECT_NEAR(std::hypot(e->x - 600, e->y - 500), 50, 1e-6);
  // Offset streamers start out along their own flight, so they burst outward; four cover
  // every quarter.
  for (Entity* e : h->all("StreamerFX")) e->destroy();
  Part_StreamerCol(600, 500, 4, 3, kCyan, 15, 50);
  auto out = h->all("StreamerFX");
  ASSERT_EQ(out.size(), 4u);
  for (Entity* e : out) {
    SCOPED_TRACE(e->direction());
    // The dot product of offset and velocity reaches 50 x 15 = 750 only when both point the same
    // way; a streamer flying sideways would give 0 and one flying inward -750.
    EXPECT_NEAR((e->x - 600) * e->hspeed() + (e->y - 500) * e->vspeed(), 50 * 15, 1e-6);
  }
}

TEST_F(Fx, EveryImageIsPaintedAndDistinct) {
  std::set<std::string> names;
  for (int i = 0; i < static_cast<int>(part_art::Img::Count); ++i) {
    const auto img = static_cast<part_art::Img>(i);
    const SpriteId id = part_art::sprite(img);
    ASSERT_NE(id, kNoSprite) << i;
    const SpriteDef& d = Sprites::def(id);
    // insert() reports false for a name already in the set, so two images sharing a sprite name
    // fail here.
    EXPECT_TRUE(names.insert(d.name).second) << d.name;
    for (int f = 0; f < d.frames; ++f) {
      // Each frame gets its own canvas, so an empty frame cannot pass on the pixels of the one
      // before.
      Canvas c(d.width, d.height);
      d.paint(c, f);
      int lit = 0;
      // Starts at byte 3 and moves by 4 to read only the alpha of each RGBA pixel. Pixels above 40
      // of 255 count as lit, and more than a fortieth of the area must be: for 40 x 40 that is
      // over 40 pixels.
      for (std::size_t p = 3; p < c.rgba().size(); p += 4) lit += c.rgba()[p] > 40;
      EXPECT_GT(lit, d.width * d.height / 40) << d.name << " frame " << f;
    }
  }
}

}  // namespace
}  // namespace glorp
