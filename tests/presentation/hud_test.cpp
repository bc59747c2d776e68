// The host, the reaction banner and the HUD, driven in the real main board room.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include "board/ball.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "core/play_space.h"
#include "fx/particle_setup.h"
#include "items/item_mgmt.h"
#include "platform/canvas.h"
#include "platform/particles.h"
#include "presentation/banners.h"
#include "presentation/host.h"
#include "presentation/hud.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

// Fixture that boots a new game for each test and leaves it in the board room, so a test starts
// from a running board and not from hand-built objects. Tests then set the game's globals or call
// its functions, step whole frames, and read back entities, draws and sounds.
struct Board : ::testing::Test {
  std::unique_ptr<Harness> h;

  void SetUp() override {
    // Boot as a player would, then into the board.
    h = std::make_unique<Harness>(test::HarnessOptions{.room = "", .seed = 7});
    // The wait ends as soon as the opening room is left, after ten frames at most. lvl() must
    // exist before the next lines write through it, and a failed assertion here stops the test
    // before its body runs.
    for (int i = 0; i < 10 && h->room() == "Roo_PreInit"; ++i) h->step();
    ASSERT_NE(lvl(), nullptr);
    lvl()->GameFader = 0;
    h->world().gotoRoom("Roo_Main");
    // The room change takes effect in a later step, so both the name and the started flag are
    // awaited; the name alone would not show that the room's start has run.
    ASSERT_TRUE(h->stepUntil([] { return rt().room() == "Roo_Main" && rt().roomStarted(); }, 5));
    for (Entity* title : h->all("TitleMGMT")) title->destroy();
    h->step(5);
  }
  LvlMGMT& L() { return *lvl(); }
  DrawHUD& hud() { return *rt().first<DrawHUD>(); }
  // Null when no host exists. An accepted emote swaps in a new entity, so look the host up again
  // after a request instead of keeping the pointer.
  Zaru* host() { return rt().first<Zaru>(); }
  std::string hostSpriteName() {
    Zaru* z = host();
    return z && z->sprite != kNoSprite ? Sprites::def(z->sprite).name : "";
  }
  // A ball that stays where it is, and the shot flag.
  ParGlorp* ballInPlay() {
    // GameMode is what the tests read as the shot flag, non-zero during a shot. With no gravity
    // and no speed the ball stays at 960, 700, so the shot lasts until the test ends it.
    GameMode = 1;
    auto* b = rt().create<ParGlorp>(960, 700, "Ent");
    b->gravity = 0;
    b->setSpeed(0);
    return b;
  }
  // Gives the first matching draw. Null means nothing of that name was drawn, which tests use to
  // assert that something is hidden.
  const DrawRecord* drawn(std::string_view name) {
    auto d = h->drawsNamed(name);
    return d.empty() ? nullptr : d.front();
  }
};

// ---- host ----

TEST_F(Board, EmotesPlayTheirImagesForTheirCyclesThenRest) {
  // The images column is the count in one cycle, so HeadSwivel with 8 images and 3 cycles must
  // last 24 images' worth of frames.
  struct Case {
    const char* emote;
    double cycles;
    int images;
  };
  const Case cases[] = {{"IdleHappy", 1, 6}, {"HeadSwivel", 3, 8}, {"Scream", 2, 4}, {"Talk", 1, 4},
                        {"Happy", 1, 6},     {"Sad", 1, 6},        {"IdleGrimace", 2, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.emote);
    ZaruEmote(c.emote, c.cycles, false);
    EXPECT_EQ(hostSpriteName(), "spr_ZaruIdleNeutral");  // resting until its first timer
    h->step();
    EXPECT_EQ(hostSpriteName(), std::string("spr_Zaru") + c.emote);
    const int length = c.images * kEmoteFramesPerImage * static_cast<int>(c.cycles);
    // Armed for the whole length; whether this frame's count is taken yet is the runtime's.
    EXPECT_GE(host()->timer(1), length - 1);
    EXPECT_LE(host()->timer(1), length);
    // One step is already spent, so length - 2 more reach one frame short of the end with the same
    // host. The id is compared because going to rest creates a new entity; it does not reset the
    // old one.
    const Id first = host()->id();
    h->step(length - 2);
    EXPECT_EQ(host()->id(), first);
    h->step(4);  // the controller's rest request, then the new host's first timer
    ASSERT_NE(host(), nullptr);
    EXPECT_NE(host()->id(), first);
    EXPECT_EQ(host()->ZaruEmoteName, "IdleNeutral");
    EXPECT_EQ(host()->AnimIterations, 5);
    EXPECT_EQ(h->count("Zaru"), 1);
  }
}

TEST_F(Board, SupervisorLooksPlayForTheDefaultHostsLength) {
  // SVID selects the look, hence the SV3 sprite, but the expected length is taken from look 0's
  // frame count times the two cycles. A supervisor picture with another number of images must not
  // change the timing.
  L().SVID = 3;
  ZaruEmote("Angry", 2, false);
  h->step();
  EXPECT_EQ(hostSpriteName(), "spr_SV3Angry");
  const int length = Sprites::def(hostSprite(emoteIndex("Angry"), 0)).frames * kEmoteFramesPerImage * 2;
  EXPECT_GE(host()->timer(1), length - 1);
  EXPECT_LE(host()->timer(1), length);
}

TEST_F(Board, TheLastRequestOfAFrameWinsAndUnknownEmotesRest) {
  // Both requests fall in one frame: the second replaces the first before any step, leaving a
  // single host.
  ZaruEmote("Sad", 1, false);
  ZaruEmote("IdleWeird", 1, false);
  h->step();
  EXPECT_EQ(h->count("Zaru"), 1);
  EXPECT_EQ(hostSpriteName(), "spr_ZaruIdleWeird");

  ZaruEmote("Juggle", 4, false);
  h->step(200);
  // An unknown name is kept on the host but shows the resting picture. Timer 1 reads -1, not
  // armed, so no rest request follows and this same name is still there after 200 frames.
  EXPECT_EQ(host()->ZaruEmoteName, "Juggle");
  EXPECT_EQ(hostSpriteName(), "spr_ZaruIdleNeutral");
  EXPECT_EQ(host()->timer(1), -1);
}

TEST_F(Board, ALockedHostIgnoresEveryRequestAndKeepsLooping) {
  // The last argument asks for the lock, which sets ZaruOverride. While it is set, later requests
  // are refused whether or not they ask for the lock themselves.
  ZaruEmote("Evil", 2, true);
  EXPECT_EQ(L().ZaruOverride, 1);
  h->step();
  const Id evil = host()->id();
  ZaruEmote("IdleHappy", 1, false);
  ZaruEmote("Scream", 1, true);
  // Two cycles of 6 images at 5 frames each make 60 frames, with 10 more as margin.
  h->step(2 * 6 * 5 + 10);  // past its cycles: the rest request is refused too
  EXPECT_EQ(host()->id(), evil);
  EXPECT_EQ(hostSpriteName(), "spr_ZaruEvil");

  L().ZaruOverride = 0;  // the boss that held it is gone
  ZaruEmote("IdleHappy", 100, false);
  h->step();
  EXPECT_EQ(hostSpriteName(), "spr_ZaruIdleHappy");
}

TEST_F(Board, DuringTheTutorialTheBoardHostIsLeftAloneButTheLockHolds) {
  const Id before = host()->id();
  // TutSeq matters at the moment of the request, so it is put back before the step. The lock flag
  // is set even though the host is not replaced, so the two effects must stay independent.
  TutSeq = 4;
  ZaruEmote("Evil", 5, true);
  TutSeq = -1;
  h->step();
  EXPECT_EQ(host()->id(), before);
  EXPECT_EQ(L().ZaruOverride, 1);
}

// Every emote must read as itself, in every look.
TEST(HostArt, EveryEmoteAndLookPaintsItsOwnPicture) {
  // Paints image 0 and returns its raw pixels as a string. In a set, two identical pictures
  // collapse into one entry, so a set smaller than the count means two of them look the same.
  auto paint = [](int emote, int look) {
    const SpriteDef& d = Sprites::def(hostSprite(emote, look));
    Canvas c(d.width, d.height);
    d.paint(c, 0);
    return std::string(c.rgba().begin(), c.rgba().end());
  };
  std::set<std::string> emotes, looks;
  for (int e = 0; e < kEmoteCount; ++e) emotes.insert(paint(e, 0));
  for (int l = 0; l < kHostLooks; ++l) looks.insert(paint(emoteIndex("Happy"), l));
  EXPECT_EQ(emotes.size(), static_cast<std::size_t>(kEmoteCount));
  EXPECT_EQ(looks.size(), static_cast<std::size_t>(kHostLooks));
}

// ---- reaction banner ----

TEST_F(Board, TheBannerWordFollowsTheRestockCount) {
  struct Case {
    double restocks;
    const char* word;  // empty: no word
  };
  // The pairs straddle the limits: 19 is still Crazy and 20 is Mega, 2999 is still PegMania and
  // 3000 is What.
  const Case cases[] = {{0, ""},           {1, "spr_TxtOk"},      {2, "spr_TxtCool"},      {3, "spr_TxtNice"},
                        {4, "spr_TxtWow"}, {5, "spr_TxtCrazy"},   {19, "spr_TxtCrazy"},    {20, "spr_TxtMega"},
                        {99, "spr_TxtMega"}, {100, "spr_TxtGlo"}, {999, "spr_TxtGlo"},     {1000, "spr_TxtPegMania"},
                        {2999, "spr_TxtPegMania"}, {3000, "spr_TxtWhat"}, {6999, "spr_TxtWhat"}, {7000, "spr_TxtBroke"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.restocks);
    // The banner is created before the count is set, which proves that the word is chosen on the
    // first step and not at creation.
    auto* r = rt().create<ReactTxt>(kHostX, kHostY, "LevelEnt1");
    L().BonusRestocks = c.restocks;
    EXPECT_EQ(r->sprite, kNoSprite);  // the word waits a frame for the count
    h->step();
    EXPECT_EQ(r->sprite == kNoSprite ? "" : Sprites::def(r->sprite).name, c.word);
    r->destroy();
  }
  L().BonusRestocks = 0;
}

TEST_F(Board, TheBannerFliesInCountsFromOneAndFadesOverItsLastFrames) {
  auto* r = rt().create<ReactTxt>(kHostX, kHostY, "LevelEnt1");
  L().BonusRestocks = 100;
  h->step(30);
  EXPECT_DOUBLE_EQ(r->x, 960);
  EXPECT_DOUBLE_EQ(r->y, 402);
  EXPECT_DOUBLE_EQ(r->ReTxtSize, 1);
  // The glorious word sits 25 px higher; the count reads 1 before a restock plays.
  const DrawRecord* word = drawn("spr_TxtGlo");
  ASSERT_NE(word, nullptr);
  EXPECT_DOUBLE_EQ(word->y, 402 - 25);
  EXPECT_TRUE(h->drewText("1"));
  EXPECT_EQ(h->count("ReactTxt"), 1);  // no life until the first restock

  // Stands in for a restock by setting the shown level and a 60-frame life by hand. After 35
  // frames 25 are left and the banner is still opaque; at 20 left it reads 0.8, which fits a loss
  // of 0.04 a frame down to zero at the end.
  r->DispLevelUp = 42;
  r->setTimer(1, 60);
  h->step(35);
  EXPECT_DOUBLE_EQ(r->alpha, 1);
  EXPECT_TRUE(h->drewText("42"));
  h->step(5);  // 20 left
  EXPECT_NEAR(r->alpha, 0.8, 1e-9);
  h->step(20);
  EXPECT_EQ(h->count("ReactTxt"), 0);
  L().BonusRestocks = 0;
}

// ---- HUD ----

TEST(HudRules, GoalBarImageAndColourBand) {
  struct Case {
    double s, g;
    int image, colour;
  };
  // The image is 25 times the part of a goal left over after whole goals, rounded, then held
  // between 1 and 24: 1 of 100 gives 0.25 but shows 1, and 99 gives 24.75 but shows 24. The colour
  // is one more than the whole goals reached, up to 7, so 150 of 100 gives image 12 in colour 2. A
  // goal of zero gives image 0 and colour 0, and a score of zero gives image 0 in colour 1.
  const Case cases[] = {
      {0, 0, 0, 0},     {50, 0, 0, 0},      {0, 100, 0, 1},     {1, 100, 1, 1},     {2, 100, 1, 1},
      {50, 100, 12, 1},  // 12.5 rounds to even
      {90, 100, 22, 1},  {93, 100, 23, 1},  {94, 100, 24, 1},   {99, 100, 24, 1},   {100, 100, 1, 2},
      {150, 100, 12, 2}, {199, 100, 24, 2}, {200, 100, 1, 3}, {600, 100, 1, 7},
      {650, 100, 12, 7}, {5000, 100, 1, 7},
      // Past what an integer holds, from a save's values: the top band, never undefined.
      {4.4e9, 1, 1, 7},  {-4.4e9, 1, 0, 1}, {HUGE_VAL, 100, 0, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.s << " of " << c.g);
    const GoalBarLook b = goalBarLook(c.s, c.g);
    EXPECT_EQ(b.image, c.image);
    EXPECT_EQ(b.colourIndex, c.colour);
  }
}

TEST_F(Board, TheFrameAndThePipesLightForAShotAndRestOnceItIsSettled) {
  const Entity* pipes = h->first("PipesL");
  const Entity* frame = h->first("GameFrame");
  ASSERT_NE(pipes, nullptr);
  ASSERT_NE(frame, nullptr);
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<GlorpLauncher>() && GameMode == 0; }, 600));
  h->step(60);
  EXPECT_EQ(pipes->imageIndex, 0);
  EXPECT_EQ(Sprites::def(frame->sprite).name, "spr_GameFrameIdle");
  h->aimAndLaunch(960, 900);
  ASSERT_TRUE(h->stepUntil([] { return GameMode != 0; }, 60));
  h->step();
  EXPECT_EQ(pipes->imageIndex, 1);
  EXPECT_EQ(Sprites::def(frame->sprite).name, "spr_GameFrameActive");
  // The image index alone would not prove what reaches the screen, so the draw record is checked
  // too.
  const DrawRecord* drawn = nullptr;
  for (const DrawRecord& d : h->draws())
    if (d.name == "spr_PipesL") drawn = &d;
  ASSERT_NE(drawn, nullptr) << "the pipes are drawn";
  EXPECT_EQ(drawn->frame, 1);
  // Settled means both that the shot flag is back to 0 and that no ball is left.
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 0 && !rt().exists<ParGlorp>(); }, 2000));
  h->step(30);
  EXPECT_EQ(pipes->imageIndex, 0);
  EXPECT_EQ(Sprites::def(frame->sprite).name, "spr_GameFrameIdle");
}

TEST_F(Board, ANewColourBandClearsTheSparksAndSoundsHigher) {
  Goal = 100;
  L().TotalNum = 0;
  // 60 of 100 is 0.6 of the bar, and 0.6 times 25 gives image 15.
  L().PotentialNum = 60;
  h->step(5);
  EXPECT_EQ(hud().BarImage, 15);
  const ParticleOwner* prog = ownerOf(PT::ProgBar);
  ASSERT_NE(prog, nullptr);
  EXPECT_GT(rt().particles().liveCount(prog->system()), 0);  // sparks rise from a filled bar
  EXPECT_EQ(h->played("snd_GlorpLaunch"), 0);

  // Reaching the goal exactly moves the bar into band 2. The sparks of the old band must go in
  // that same frame, and the sound is matched within 0.01 of pitch 0.9 because pitch is a
  // floating-point value.
  L().PotentialNum = 100;
  h->step();
  EXPECT_EQ(hud().BarColour, 2);
  EXPECT_EQ(hud().BaseCol, DrawHUD::kPBCBase[2]);
  EXPECT_EQ(hud().ProgCol, DrawHUD::kPBCProg[2]);
  bool sounded = false;
  for (const AudioRecord& a : h->sounds())
    if (a.kind == AudioRecord::Kind::Play && a.sound == "snd_GlorpLaunch" && a.pitch > 0.89 && a.pitch < 0.91) sounded = true;
  EXPECT_TRUE(sounded);
  EXPECT_LE(rt().particles().liveCount(prog->system()), 6);  // only this frame's emission
  // One more frame in the same band must be silent: the sound belongs to the change of band, not
  // to being in it.
  h->step();
  for (const AudioRecord& a : h->sounds()) EXPECT_FALSE(a.kind == AudioRecord::Kind::Play && a.sound == "snd_GlorpLaunch" && a.pitch > 0.89 && a.pitch < 0.91);

  Goal = 0;  // an empty white bar throws nothing
  h->step();
  EXPECT_EQ(hud().BarImage, 0);
  EXPECT_EQ(hud().BaseCol, DrawHUD::kPBCBase[0]);
  L().PotentialNum = 0;
}

TEST_F(Board, NumbersPickTheirFontByValue) {
  struct Case {
    double value;
    int scoreFont, moneyFont;
  };
  const Case cases[] = {{99, 1, 1},     {100, 1, 3},     {999, 1, 3},     {1000, 2, 4},
                        {9999, 2, 4},   {10000, 3, 4},   {99999, 3, 4},   {100000, 4, 4}};
  // With a goal this large, all the values below stay in the first colour band, so no band change
  // interferes.
  Goal = 1e12;
  ballInPlay();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    Money = c.value;
    L().PotentialNum = c.value;
    h->step();
    const std::string text = FormatNumber(c.value, 3, 1e9);
    int score = -1, money = -1;
    // Score and money hold the same value and so draw the same text; the x position tells them
    // apart. A number that was not drawn keeps its -1 and fails the comparison.
    for (const DrawRecord* d : h->drawsNamed(text)) {
      if (d->name != text) continue;
      if (d->x == 1380) score = d->font;
      if (d->x == 518) money = d->font;
    }
    EXPECT_EQ(score, c.scoreFont);
    EXPECT_EQ(money, c.moneyFont);
  }
  L().PotentialNum = 0;
}

TEST_F(Board, TheScoreFlashHoldsThenFadesOnlyDuringAShot) {
  DrawHUD& d = hud();
  // Arms the flash by hand at its full delay and duration. The delay must still read 20 after ten
  // frames without a shot.
  d.DispFlash = d.DispFlashDur;
  d.DispFlashDelay = d.DispFlashDelayDur;
  d.DispFlashCol = "pink";
  h->step(10);  // between shots it waits
  EXPECT_EQ(d.DispFlashDelay, 20);
  EXPECT_EQ(drawn("spr_RoundInfoBoxFlash"), nullptr);

  ballInPlay();
  std::vector<double> alphas;
  for (int i = 0; i < 45; ++i) {
    h->step();
    const DrawRecord* f = drawn("spr_RoundInfoBoxFlash");
    // Records -1 for no draw, to tell it from a draw at alpha 0. The flash holds 0.8 for 20
    // frames, drops to 0.19, then loses 0.01 a frame: index 38 reads 0.01, index 39 is drawn at 0,
    // and index 40 is not drawn.
    alphas.push_back(f ? f->alpha : -1);
  }
  for (int i = 0; i < 20; ++i) EXPECT_DOUBLE_EQ(alphas[i], 0.8) << i;
  EXPECT_NEAR(alphas[20], 0.19, 1e-9);
  EXPECT_NEAR(alphas[38], 0.01, 1e-9);
  EXPECT_NEAR(alphas[39], 0, 1e-9);
  EXPECT_EQ(alphas[40], -1);
  EXPECT_EQ(d.DispFlashCol, "blank");
}

TEST_F(Board, TheStopwatchRunsOnlyWhileABallIsLiveAndNothingPauses) {
  DrawHUD& d = hud();
  d.RoundTime = 0;
  h->step(5);
  EXPECT_EQ(d.RoundTime, 0);  // no shot

  ParGlorp* ball = ballInPlay();
  h->step(30);
  EXPECT_EQ(d.RoundTime, 30);
  const std::string shown = StopWatchString(30);
  ASSERT_FALSE(h->drawsNamed(shown).empty());
  EXPECT_EQ(h->drawsNamed(shown).front()->colour, kWhite);

  rt().first<ItemMGMT>()->InItemSeq = 1;  // so the item manager keeps the pause flag
  PauseGame = 1;
  h->step(10);
  PauseGame = 0;
  rt().first<ItemMGMT>()->InItemSeq = 0;
  rt().deactivate(ball);  // the pause menu's frozen ball counts as gone
  h->step(10);
  // Ten paused frames and ten with the ball deactivated have added nothing to the 30.
  EXPECT_EQ(d.RoundTime, 30);
  rt().activate(ball);
  h->step(5);
  EXPECT_EQ(d.RoundTime, 35);

  ball->destroy();  // settling: the count stops in amber
  h->step(5);
  EXPECT_EQ(d.RoundTime, 35);
  ASSERT_FALSE(h->drawsNamed(StopWatchString(35)).empty());
  EXPECT_EQ(h->drawsNamed(StopWatchString(35)).front()->colour, rgb(255, 204, 0));
  GameMode = 0;
}

// The lesson keeps the stopwatch off until its first shot, at TutSeq 19.
TEST_F(Board, TheStopwatchWaitsForTheLessonsFirstShot) {
  struct Case {
    double tutSeq;
    bool runs;
  } cases[] = {{18, false}, {19, true}, {-1, true}};
  ParGlorp* ball = ballInPlay();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tutSeq);
    TutSeq = c.tutSeq;
    hud().RoundTime = 0;
    h->step(5);
    EXPECT_EQ(hud().RoundTime, c.runs ? 5 : 0);
    EXPECT_EQ(h->drawsNamed(StopWatchString(c.runs ? 5 : 0)).empty(), !c.runs);
  }
  TutSeq = -1;
  ball->destroy();
  GameMode = 0;
}

TEST_F(Board, ThePlayAreaStartsAtTheBoardFrame) {
  const double top = PlaySpaceTop();
  EXPECT_GT(top, 196);  // below the lives and the timeline, not at the item band
  EXPECT_LT(top, 368);  // above the field
  struct Case {
    double y;
    double aim;
  };
  // Probes 20 pixels above and below the limit: the right button aims only from below it. The
  // release and its step keep the button from being still held in the next case.
  for (const Case c : {Case{top - 20, 0}, Case{top + 20, 1}}) {
    SCOPED_TRACE(c.y);
    h->mouse(960, c.y);
    h->step();
    h->press(kMouseRight);
    h->step();
    EXPECT_EQ(B_AimKeyDown, c.aim);
    h->release(kMouseRight);
    h->step();
  }
}

// ---- last-shot warning ----

TEST_F(Board, TheLastShotWarningShowsOnlyForTheLastLaunch) {
  struct Case {
    double lives, restocks;
    bool shown;
  };
  // The warning needs one life and no restocks. The case that shows it comes last because its
  // indicator must still exist for the one-at-a-time check after the loop.
  for (const Case c : {Case{2, 0, false}, Case{1, 1, false}, Case{1, 0, true}}) {
    SCOPED_TRACE(c.lives);
    Lives = c.lives;
    L().BonusRestocks = c.restocks;
    EXPECT_EQ(ShowLastShotWarning(420), c.shown);
    EXPECT_EQ(h->count("LastShotIndic"), c.shown ? 1 : 0);
  }
  EXPECT_FALSE(ShowLastShotWarning(420));  // one at a time
  h->step();
  EXPECT_EQ(host()->ZaruEmoteName, "Angry");
  L().BonusRestocks = 0;
}

TEST_F(Board, TheWarningSoundsSlidesAcrossAndGoes) {
  Lives = 1;
  ASSERT_TRUE(ShowLastShotWarning(256));
  Entity* w = h->first("LastShotIndic");
  int sounded = 0;
  // Starts far from 960, so the test fails if the position at frame 55 is not recorded.
  double atCentre = -1000;
  for (int f = 1; f <= 60; ++f) {
    h->step();
    for (const AudioRecord& a : h->sounds())
      if (a.kind == AudioRecord::Kind::Play && a.sound == "snd_LastShot") {
        ++sounded;
        EXPECT_EQ(f, 2);
        EXPECT_EQ(a.priority, 2);
        EXPECT_DOUBLE_EQ(a.pitch, 0.9);
      }
    if (f == 55) atCentre = w->x;
  }
  EXPECT_EQ(sounded, 1);
  EXPECT_NEAR(atCentre, 960, 1);  // in at the centre
  EXPECT_DOUBLE_EQ(w->y, 256);
  h->step(10);
  EXPECT_GT(w->x, 1200);  // and away
  h->step(10);
  EXPECT_EQ(h->count("LastShotIndic"), 0);

  ASSERT_TRUE(ShowLastShotWarning(420));
  ballInPlay();
  h->step();
  EXPECT_EQ(h->count("LastShotIndic"), 0);  // a launch takes it away at once
  GameMode = 0;
}

// Taken down early, the warning takes its sound with it.
TEST_F(Board, TakingTheWarningDownStopsItsSound) {
  Lives = 1;
  ASSERT_TRUE(ShowLastShotWarning(420));
  h->step(2);
  ASSERT_EQ(h->played("snd_LastShot"), 1);
  ASSERT_TRUE(rt().audio().isPlaying(hud_art::lastShot()));
  EXPECT_TRUE(TakeDownLastShotWarning());
  int stops = 0;
  for (const AudioRecord& a : h->sounds())
    stops += a.kind == AudioRecord::Kind::Stop && a.sound == "snd_LastShot";
  EXPECT_EQ(stops, 1);
  EXPECT_FALSE(rt().audio().isPlaying(hud_art::lastShot()));
  EXPECT_EQ(h->count("LastShotIndic"), 0);
}

TEST_F(Board, AWarningMadeDuringTheShopSequenceGoesSilently) {
  Lives = 1;
  rt().first<ItemMGMT>()->InItemSeq = 1;
  ShowLastShotWarning(420);
  EXPECT_EQ(h->count("LastShotIndic"), 0);
  // The sound would come on the second frame after creation, so three steps are enough to show
  // that it does not play.
  h->step(3);
  EXPECT_EQ(h->played("snd_LastShot"), 0);
  rt().first<ItemMGMT>()->InItemSeq = 0;
}

// Drawing the board and its HUD frame after frame leaves the sprite table as it is: a change
// there would throw away every cache keyed on it, text layouts among them.
TEST_F(Board, DrawingTheBoardLeavesTheSpriteTableAlone) {
  h->step(2);
  ASSERT_FALSE(h->drawsNamed("spr_kit_coin").empty());
  const std::uint64_t gen = Sprites::generation();
  h->step(5);
  EXPECT_EQ(Sprites::generation(), gen);
}

// The width a text record covers as drawn: its font's width times its stretch.
double drawnWidth(const DrawRecord& d) {
  Gfx& g = rt().gfx();
  const int was = g.font();
  g.setFont(d.font);
  const double w = g.textWidth(d.name) * d.xscale;
  g.setFont(was);
  return w;
}

// Long goals and scores stay on the round box's face, the target mark too, and the restock
// multiplier stays within the bar's tube, up to the longest texts the numbers can take. The
// goal's line, mark and all, starts no further left than the widest score above it.
TEST_F(Board, LongNumbersStayInTheRoundBoxAndTheMultiplierInItsTube) {
  const double values[] = {3166, 99999, 98765432, 987654321, 999.9e15, 999.9e54, 1e200};
  double widestScoreLeft = 1e9, leftmostMark = 1e9;
  ballInPlay();
  for (double v : values) {
    SCOPED_TRACE(v);
    Goal = v;
    L().PotentialNum = v;
    h->step();
    const std::string text = FormatNumber(v, 3, 1e9);
    const DrawRecord *score = nullptr, *goal = nullptr;
    for (const DrawRecord* d : h->drawsNamed(text)) {
      if (d->name != text || d->kind != DrawRecord::Kind::Text) continue;
      if (d->x == 1380 && d->y == 371) score = d;
      if (d->x == 1380 && d->y == 417) goal = d;
    }
    const DrawRecord* box = drawn("spr_RoundInfoBox");
    const DrawRecord* mark = drawn("spr_TarSymbol");
    ASSERT_TRUE(score && goal && box && mark);
    // The face is the picture less 8 px on each side.
    const SpriteDef& b = Sprites::def(box->sprite);
    const double faceLeft = box->x - b.xorigin + 8, faceRight = box->x - b.xorigin + b.width - 8;
    for (const DrawRecord* t : {score, goal}) {
      EXPECT_GE(t->x - drawnWidth(*t) / 2, faceLeft) << t->y;
      EXPECT_LE(t->x + drawnWidth(*t) / 2, faceRight) << t->y;
    }
    const double markLeft = mark->x - Sprites::def(mark->sprite).xorigin;
    EXPECT_GE(markLeft, faceLeft) << "the target mark";
    EXPECT_NEAR(mark->x, goal->x - drawnWidth(*goal) / 2 - 12, 1e-6) << "just left of the goal as drawn";
    EXPECT_GE(goal->xscale, 0.5) << "the goal shrinks to half its size at most";
    widestScoreLeft = std::min(widestScoreLeft, score->x - drawnWidth(*score) / 2);
    leftmostMark = std::min(leftmostMark, markLeft);
  }
  EXPECT_GE(leftmostMark, widestScoreLeft) << "the mark keeps as far in from the box's edge as the scores";
  // The most restocks a shot counts: 9,999 goals. The tube is 84 px of the bar's 120.
  Goal = 10;
  L().PotentialNum = 1e6;
  h->step();
  const std::string label = FormatNumber(9999, 3, 1e9) + "X";
  ASSERT_FALSE(h->drawsNamed(label).empty());
  for (const DrawRecord* d : h->drawsNamed(label)) EXPECT_LE(drawnWidth(*d), 84) << d->x;
  L().PotentialNum = 0;
}

// The round line stays on the box's face in every language, from the first round to
// rounds far past the last zone.
TEST_F(Board, TheRoundLineStaysInTheRoundBoxInEveryLanguage) {
  const double rounds[] = {1, 78, 123456};
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    Translation(lang);
    InitTranslations();
    for (double r : rounds) {
      SCOPED_TRACE(testing::Message() << "language " << lang << ", round " << r);
      CurrentRnd = r;
      h->step();
      const std::vector<const DrawRecord*> line = h->drawsNamed(Text("roundinfo", FormatNumber(r, 3, 1e9)));
      const DrawRecord* box = drawn("spr_RoundInfoBox");
      ASSERT_EQ(line.size(), 1u);
      ASSERT_TRUE(box);
      const SpriteDef& b = Sprites::def(box->sprite);
      const Box t = test::drawnTextBox(*line[0]);
      EXPECT_GE(t.left, box->x - b.xorigin + 8);
      EXPECT_LE(t.right, box->x - b.xorigin + b.width - 8);
    }
  }
  ResetLocalisation();
  CurrentRnd = 1;
}

// On a 4:3 screen the seed caption, however long the language's word for it, keeps clear of
// the board's frame and inside the view.
TEST(SeedCaption, StaysRightOfTheBoardAtFourToThreeInEveryLanguage) {
  Harness h(test::HarnessOptions{.room = "Roo_Main", .seed = 7, .displayWidth = 1440, .bootFirst = true});
  ASSERT_TRUE(h.stepUntil([] { return rt().room() == "Roo_Main" && rt().exists<DrawHUD>(); }, 600));
  double frameRight = -1e9;
  rt().forEach<ParWall>([&](ParWall& w) { frameRight = std::max(frameRight, rt().bbox(w).right); });
  ASSERT_GT(frameRight, 1200);
  const View& v = rt().view();
  OriginSeed = "4294967295";
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(testing::Message() << "language " << lang);
    Translation(lang);
    InitTranslations();
    h.step();
    const std::vector<const DrawRecord*> copies = h.drawsNamed(Text("gmbtn_seed") + " " + OriginSeed);
    ASSERT_FALSE(copies.empty());
    for (const DrawRecord* d : copies) {
      const Box t = test::drawnTextBox(*d);
      EXPECT_GT(t.left, frameRight);
      EXPECT_LE(t.right, v.x + v.w);
    }
  }
  ResetLocalisation();
}

}  // namespace
}  // namespace glorp
