// A trials run played on the real board: the banner a round ahead of a tier, the tier's
// blow, the boss tier's event, the panel's letters and text, the continue, the blows of all
// 25 tiers on fixture slots and the records a continue refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "board/coins.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/effects.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/challenges.h"
#include "modes/run_modifiers.h"
#include "modes/trials_run.h"
#include "modes/trials_select.h"
#include "perks/event_mgmt.h"
#include "perks/events.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/particles.h"
#include "platform/world.h"
#include "run/timeline.h"
#include "shell/front_fixture.h"
#include "shop/owned_fixture.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/pictures.h"
#include "support/shots.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

// One text per tier, in tier order, and all different, so finding "Second blow lands" on the
// screen proves that the panel is on tier 2 and no other.
const std::vector<std::string> kDesc = {"First blow lands", "Second blow lands", "Third blow lands",
                                        "Fourth blow lands", "Fifth blow lands"};

// The harness is built by start and not by SetUp, so a single test can run several levels or
// screen shapes one after another. `shots` is handed to each playWinningShotsUntil call and
// carries on through the whole test.
struct TrialsRun : ::testing::Test {
  std::unique_ptr<Harness> h;
  int shots = 0;

  // The run controller set as the trials page's go sets it, then the board room's start.
  void start(int level, HarnessOptions opts = {}) {
    // The old harness must be gone before the next is built: a plain assignment from make_unique
    // would construct the second while the first was still alive. The room and seed are then
    // overwritten, so a caller's options only decide the rest, such as the display size.
    h.reset();
    opts.room = "";
    opts.seed = 11;
    h = std::make_unique<Harness>(opts);
    ASSERT_TRUE(bootPastSplash(*h));
    LvlMGMT& l = *lvl();
    // Mode 10 with a level id of 0 to 4 is what makes this a trials run. These fields are set
    // after the boot, which provides lvl(), and before the board room is entered, because that
    // room's start reads them.
    l.GameType = 0;
    l.ChallengeMode = 10;
    l.StoreGlorpTrialsId = level;
    l.StoreGlorpTrialDesc = kDesc;
    ASSERT_TRUE(enterBareBoard(*h));
    // Leaves out the opening door and cuts the run-start timer to 1, so the wait below is spent on
    // the first board and not on the intro.
    lvl()->UseInitDoor = false;
    lvl()->setTimer(LvlMGMT::kRunStart, 1);
    // A fatal assertion here leaves only start, not the test that called it. Callers that go on to
    // use the panel or the managers in a loop check HasFatalFailure themselves.
    ASSERT_TRUE(h->stepUntil(readyToShoot, 600)) << "the first board never stood ready";
  }
  GlorpTrialsMGMT& trials() { return *trialsMgmt(); }
  GlorpTrialsDisplay_InGame& panel() { return *rt().first<GlorpTrialsDisplay_InGame>(); }

  // Takes the tier counted from 1 and gives null when that letter was not drawn at the row's
  // height, so callers assert on the result before reading it. The heights are compared exactly
  // because the panel draws the row at this same field.
  const DrawRecord* letterDrawn(int tier) {
    // The panel draws each letter in its row; the text's own letter stands lower.
    for (const DrawRecord* d : h->drawsNamed("spr_GlorpTrialLetter" + std::to_string(tier)))
      if (d->y == panel().GXInGameLetterY) return d;
    return nullptr;
  }
  // Steps past the activated banner's life.
  void bannerGone() {
    // A banner lives about 100 frames, as the level 1 test measures, so 120 steps cover one that
    // has only just appeared.
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GXTrialActivateNotif>(); }, 120));
  }
};

// Finds the first base-level, non-evil kind of this tier whose pool value is exactly 1. The search
// begins at 1, so kind 0 is never returned, and -1 means that there is none; check the result
// before using it as an index.
int pooledKind(const ItemMGMT& im, double tier) {
  for (std::size_t k = 1; k < im.InItemPool.size(); ++k)
    if (im.InItemPool[k] == 1 && im.ItemLevel[k] == 1 && im.ItemTier[k] == tier && !im.isEvil(k)) return static_cast<int>(k);
  return -1;
}

// Each level runs under its own manager: the later levels' rules are harder, and a mix-up
// would hand a player the wrong trial.
TEST_F(TrialsRun, EachLevelStartsUnderItsOwnManager) {
  // Level ids count from 0 and manager names from 1: level 2 must have one CH10_3Manager and none
  // of the other four.
  for (int level = 0; level < 5; ++level) {
    SCOPED_TRACE(level);
    start(level);
    const std::string own = "CH10_" + std::to_string(level + 1) + "Manager";
    for (int other = 1; other <= 5; ++other) {
      const std::string name = "CH10_" + std::to_string(other) + "Manager";
      EXPECT_EQ(h->count(name), name == own ? 1 : 0) << name;
    }
    ASSERT_NE(h->first(own), nullptr);
    EXPECT_EQ(lvl()->ChManager, h->first(own)->id());
  }
}

// ---- level 1 from its first board ----

TEST_F(TrialsRun, LevelOneAnnouncesItsFirstTierARoundAheadThenStrikesSlotThree) {
  start(0);
  EXPECT_EQ(h->count("CH10_1Manager"), 1);
  EXPECT_EQ(lvl()->ChManager, h->first("CH10_1Manager")->id()) << "the run knows its level's manager";
  EXPECT_EQ(h->count("GXIncomingNotif"), 0) << "round 2 carries no tier";
  ASSERT_TRUE(playWinningShotsUntil(*h, [] { return CurrentRnd == 2; }, shots));
  // The round number changes before the new board stands, so the banner is looked for only once
  // the board can be played.
  ASSERT_TRUE(h->stepUntil(readyToShoot, 900));
  ASSERT_EQ(h->count("GXIncomingNotif"), 1);

  ItemMGMT& im = *rt().first<ItemMGMT>();
  const int common = pooledKind(im, 0);
  ItemParent* sitting = PlaceItem(im, common, 3);
  ASSERT_NE(sitting, nullptr);
  // The item is expected to be destroyed, so its id is kept and looked up later; reading through
  // the old pointer then would touch a dead object.
  const Id sittingId = sitting->id();
  int roundTwoFramesWithout = 0;
  // The stop condition doubles as a probe. Each time it is asked during round 2 it counts a
  // missing or doubled banner, so a banner that vanished and came back before round 3 would still
  // be caught.
  ASSERT_TRUE(playWinningShotsUntil(*h,
                                    [&] {
                                      if (CurrentRnd == 2 && h->count("GXIncomingNotif") != 1) ++roundTwoFramesWithout;
                                      return CurrentRnd == 3;
                                    },
                                    shots));
  EXPECT_EQ(roundTwoFramesWithout, 0) << "the banner stays through round 2";

  ASSERT_TRUE(h->stepUntil([] { return rt().exists<GXTrialActivateNotif>(); }, 900));
  EXPECT_EQ(h->count("GXIncomingNotif"), 0);
  // Kind 172 is the evil item that level 1's first tier forces onto slot 3, the same blow as the
  // first row of the 25-tier table below.
  EXPECT_EQ(im.Item[3], 172);
  EXPECT_EQ(rt().find(sittingId), nullptr) << "what sat in slot 3 is blown away";
  // The status list counts from 0 and the current tier from 1: tier 1 struck is entry 0, and 2 is
  // the tier that comes next.
  EXPECT_EQ(trials().GX_TStatus[0], 1);
  EXPECT_EQ(trials().GX_CurrentTier, 2);
  const std::optional<Json> saved = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(saved);
  EXPECT_EQ((*saved)[0]["A_GX_T1Status"], 1) << "the tier's autosave";

  // The activated banner shakes by 1 or 2 pixels, a new shake every 4 frames, for 100 frames.
  GXTrialActivateNotif* banner = rt().first<GXTrialActivateNotif>();
  const Id bannerId = banner->id();
  std::vector<std::pair<double, double>> shake;
  // The id is looked up before each read, so the banner pointer is not used after the banner dies.
  // The limit of 200 ends the loop if it never does.
  while (rt().find(bannerId) && shake.size() < 200) {
    shake.emplace_back(banner->GXTrialActivateXOffset, banner->GXTrialActivateYOffset);
    h->step();
  }
  EXPECT_NEAR(static_cast<double>(shake.size()), 100, 1);
  // Each change is filed under its frame modulo 4. Changes at frames 3, 7 and 11 all give 3, while
  // a stray one at frame 5 would add 1 and make two phases. A new shake can equal the last and go
  // unseen, so only more than 5 changes are asked for, out of about 25 chances.
  std::set<std::size_t> phases;
  int changes = 0;
  for (std::size_t f = 0; f < shake.size(); ++f) {
    for (double o : {shake[f].first, shake[f].second}) EXPECT_TRUE(o == 1 || o == 2 || o == -1 || o == -2) << o;
    if (f > 0 && shake[f] != shake[f - 1]) {
      ++changes;
      phases.insert(f % 4);
    }
  }
  EXPECT_GT(changes, 5);
  EXPECT_EQ(phases.size(), 1u) << "the shake changes only every fourth frame";

  // The first letter struck and steady, the second pulsing, the second tier's text beside it.
  double least = 1, most = 0;
  for (int f = 0; f < 100; ++f) {
    h->step();
    const DrawRecord* one = letterDrawn(1);
    const DrawRecord* two = letterDrawn(2);
    ASSERT_TRUE(one && two);
    EXPECT_EQ(one->frame, 1);
    EXPECT_EQ(one->alpha, 1);
    EXPECT_EQ(two->frame, 0);
    EXPECT_DOUBLE_EQ(two->alpha, panel().GXLetterFlashSine);
    least = std::min(least, two->alpha);
    most = std::max(most, two->alpha);
  }
  EXPECT_DOUBLE_EQ(least, 0.15);
  EXPECT_DOUBLE_EQ(most, 1);
  EXPECT_TRUE(h->drewText("Second blow lands"));
  EXPECT_FALSE(h->drewText("First blow lands"));
}

TEST_F(TrialsRun, LevelOnesRoundTwentyThreeOpensItsBossEventBehindANormalIcon) {
  start(0);
  std::optional<std::vector<double>> codes = h->list("TimeLineMGMT", "TimeLine");
  ASSERT_TRUE(codes);
  // The timeline is indexed by round: 23 is the second tier's round and carries the boss code 9,
  // while round 3, the first tier's, stays at 0. Code 9 shares the icon of code 0, so the timeline
  // does not give the boss away.
  EXPECT_EQ((*codes)[23], 9);
  EXPECT_EQ((*codes)[3], 0) << "a tier that is no boss keeps its round";
  EXPECT_EQ(ReturnTlIcon(9), ReturnTlIcon(0));

  // Strikes tier 1 directly, without playing its rounds. Its banner has to be gone before play
  // goes on, or the count of one banner at the end could be met by the wrong tier's.
  PassGlorpTrialTier(1);
  bannerGone();
  CurrentRnd = 22;
  ASSERT_TRUE(playWinningShotsUntil(*h, [] { return CurrentRnd == 23; }, shots, {.stopAtBanner = true}));
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<EventPrompt>(); }, 900));
  const EventPrompt* boss = rt().first<EventPrompt>();
  EXPECT_EQ(boss->EvPromptType, 1);
  EXPECT_EQ(boss->EvRoundType, 3);
  EXPECT_EQ(h->count("GXTrialActivateNotif"), 1) << "the boss tier strikes with its banner";
  EXPECT_EQ(trials().GX_TStatus[1], 1);
  EXPECT_EQ(trials().GX_CurrentTier, 3);
}

// Each level's boss stands on its boss tier's round alone, and that round opens the level's own
// boss; the other tiers keep their rounds' codes and open nothing.
TEST_F(TrialsRun, EachLevelsBossTierRoundOpensThatLevelsOwnBoss) {
  // `codes` lists what the timeline holds at the rounds of tiers 1 to 5, and `boss` is the round
  // type its prompt must show. A 9 stands only at the boss tier; the 3 at the fifth tier of level
  // id 3 is another code that must be left as it is and open no boss.
  struct Case {
    int level, bossTier;
    std::vector<double> codes;  // the timeline's code at each tier's round
    double boss;
  } cases[] = {
      {0, 2, {0, 9, 0, 0, 0}, 3}, {1, 4, {0, 0, 0, 9, 0}, 1}, {2, 4, {0, 0, 0, 9, 0}, 6},
      {3, 3, {0, 0, 9, 0, 3}, 7}, {4, 4, {0, 0, 0, 9, 0}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level + 1);
    start(c.level);
    // Without this return a failed start would let the loop go on to read managers that may not
    // exist.
    if (HasFatalFailure()) return;
    std::optional<std::vector<double>> codes = h->list("TimeLineMGMT", "TimeLine");
    ASSERT_TRUE(codes);
    for (int t = 0; t < kTrialTiers; ++t) {
      const double round = trials().GX_TRound[static_cast<std::size_t>(t)];
      // The round table is flat, five entries to a level, so level id 3 with t = 2 reads entry 17.
      ASSERT_EQ(round, GX_TierTimelineRound[static_cast<std::size_t>(5 * c.level + t)]);
      SCOPED_TRACE(testing::Message() << "tier " << t + 1 << ", round " << round);
      EXPECT_EQ((*codes)[static_cast<std::size_t>(round)], c.codes[static_cast<std::size_t>(t)]);
      // `t` counts from 0 and bossTier from 1. The boss round is left until after the loop because
      // it does open an event, which would make the "opens nothing" check fail for any tier tried
      // after it.
      if (t + 1 == c.bossTier) continue;
      CurrentRnd = round;
      TriggerGlorpTrialsBoss();
      EXPECT_FALSE(rt().exists<EventMGMT>());
    }
    CurrentRnd = trials().GX_TRound[static_cast<std::size_t>(c.bossTier - 1)];
    TriggerGlorpTrialsBoss();
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<EventPrompt>(); }, 10));
    const EventPrompt* boss = rt().first<EventPrompt>();
    EXPECT_EQ(boss->EvPromptType, 1);
    EXPECT_EQ(boss->EvRoundType, c.boss);
  }
}

// ---- continuing ----

TEST_F(TrialsRun, AContinueInTheRoundBeforeATierAnnouncesItAgain) {
  start(0);
  PassGlorpTrialTier(1);
  bannerGone();
  // Winning this board turns the round to 22, the one before tier 2's round 23, which is where the
  // incoming banner belongs.
  CurrentRnd = 21;
  ASSERT_TRUE(playWinningShotsUntil(*h, [] { return CurrentRnd == 22 && readyToShoot(); }, shots));
  ASSERT_EQ(h->count("GXIncomingNotif"), 1);

  h->step(5);
  h->tapKey(27);
  ASSERT_TRUE(h->stepUntil([&] { return h->count("SaveAndQuitBtn") > 0; }, 30));
  h->step(15);
  clickOn(*h, *h->first("SaveAndQuitBtn"));
  ASSERT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 120));
  stepToTitle(*h);
  Entity* load = h->first("LoadGameBtn");
  ASSERT_NE(load, nullptr);
  clickOn(*h, *load);
  // lvl() is tested before its field is read, since it can be null while the rooms change.
  ASSERT_TRUE(h->stepUntil([&] { return h->room() == "Roo_Main" && lvl() && lvl()->GameLoaded; }, 120));
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<GXIncomingNotif>(); }, 30));
  // The extra steps give a second announcement time to show up, so the count of 1 below also rules
  // out a banner made twice by the load.
  h->step(30);
  EXPECT_EQ(CurrentRnd, 22);
  EXPECT_EQ(h->count("GXIncomingNotif"), 1);
  EXPECT_EQ(h->count("CH10_1Manager"), 1);
  EXPECT_EQ(trials().GX_TStatus[0], 1);
  EXPECT_EQ(trials().GX_TStatus[1], 0);
  EXPECT_EQ(trials().GX_CurrentTier, 2);
  ASSERT_NE(letterDrawn(1), nullptr);
  EXPECT_EQ(letterDrawn(1)->frame, 1);
  EXPECT_TRUE(h->drewText("Second blow lands"));
}

// A run saved in its boss tier's round faces the same boss again when continued.
TEST_F(TrialsRun, AContinueInTheBossTiersRoundBringsBackItsBoss) {
  start(0);
  PassGlorpTrialTier(1);
  bannerGone();
  // One board short of round 23, so the boss is opened by the game's own change of round and not
  // by a direct call.
  CurrentRnd = 22;
  ASSERT_TRUE(playWinningShotsUntil(*h, [] { return CurrentRnd == 23; }, shots, {.stopAtBanner = true}));
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<EventPrompt>(); }, 900));
  ASSERT_EQ(rt().first<EventPrompt>()->EvRoundType, 3);
  h->step(30);  // the event's manager is gone: the save and quit writes the round itself

  saveAndQuitToTitle(*h);
  if (HasFatalFailure()) return;
  const std::optional<Json> saved = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(saved);
  // The record keeps the event by its name in the boss table, not by its number, so the expected
  // value is looked up through the same table.
  EXPECT_EQ((*saved)[0]["A_EventType"], eventName(EventTable::Boss, 3));
  continueFromTitle(*h);
  if (HasFatalFailure()) return;
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<EventPrompt>(); }, 120)) << "the boss never came back";
  EXPECT_EQ(CurrentRnd, 23);
  const EventPrompt* boss = rt().first<EventPrompt>();
  EXPECT_EQ(boss->EvPromptType, 1);
  EXPECT_EQ(boss->EvRoundType, 3);
}

// Every tier passed: all five letters pulse and the completed line shows, also for a count
// the console pushed past the last tier.
TEST_F(TrialsRun, AllTiersPassedPulsesEveryLetterAndShowsTheCompletedLine) {
  // Level id 3 is used because its last tier has a result that is easy to read afterwards: it
  // leaves a single life.
  start(3);
  // Red, orange, yellow, green, cyan: the letters' own order.
  static constexpr int kTierColour[] = {rgb(255, 0, 0), rgb(255, 160, 64), rgb(255, 255, 0), rgb(0, 255, 0),
                                        rgb(0, 255, 255)};
  const ParticleOwner* owner = ownerOf(PT::PassGXTier);
  ASSERT_NE(owner, nullptr);
  for (int t = 1; t <= 5; ++t) {
    SCOPED_TRACE(testing::Message() << "tier " << t);
    // Empties the particle system so that sparks left from the tier before, in another colour and
    // at another letter, are not counted for this one.
    rt().particles().clearAll();
    PassGlorpTrialTier(t);
    // The tier's burst leaves from its letter, in the letter's colour.
    const double lx = panel().GXInGameLetterX[static_cast<std::size_t>(t - 1)], ly = panel().GXInGameLetterY;
    bool burst = false;
    for (Entity* e : h->all("BlankObj")) burst = burst || (e->x == lx && e->y == ly);
    EXPECT_TRUE(burst);
    // The tier's own blow may share the system; the burst's sparks are known by their image.
    const SpriteId spark = rt().particles().type(owner->typeId(PT::PassGXTier)).sprite;
    int sparks = 0;
    for (const ParticleView& v : rt().particles().inspect(owner->system())) {
      if (v.sprite != spark) continue;
      ++sparks;
      EXPECT_EQ(v.colour, kTierColour[t - 1]);
      EXPECT_EQ(v.x, lx);
      EXPECT_EQ(v.y, ly);
    }
    // Without this check a particle setting that gives no sparks would let the equality below pass
    // with nothing drawn.
    ASSERT_GT(PartAmt(40), 0);
    EXPECT_EQ(sparks, PartAmt(40));
  }
  EXPECT_EQ(Lives, 1) << "level 4's last tier";
  // Five passed tiers leave the count at 6, the ordinary finished state; 7 is the value beyond it.
  for (double count : {6.0, 7.0}) {
    SCOPED_TRACE(count);
    trials().GX_CurrentTier = count;
    // Waits for the low part of the pulse. Near its peak a steady letter with an alpha of 1 would
    // look the same as a pulsing one.
    ASSERT_TRUE(h->stepUntil([&] { return panel().GXLetterFlashSine < 0.5; }, 100));
    for (int t = 1; t <= 5; ++t) {
      const DrawRecord* d = letterDrawn(t);
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->frame, 1);
      EXPECT_DOUBLE_EQ(d->alpha, panel().GXLetterFlashSine);
    }
    std::vector<const DrawRecord*> line = h->drawsNamed(Text("GlorpTrials_challenge_desc_complete"));
    ASSERT_FALSE(line.empty());
    EXPECT_EQ(line.front()->colour, 16711935);
    EXPECT_FALSE(h->drewText("Fifth blow lands"));
  }
}

// ---- the records a continue refuses ----

TEST_F(TrialsRun, ARecordWhoseTrialFieldsDisagreeIsRefused) {
  start(2);
  PassGlorpTrialTier(1);
  const Json rec = buildAutoSave(true)[0];
  ASSERT_EQ(rec.at("A_GX_T1Status"), 1);
  // The untouched record must be accepted first, so that each refusal below comes from the changed
  // fields and not from something else in it.
  ASSERT_TRUE(autosaveUsable(Json::array({rec})));
  // The rows spell out the rule: mode 10 needs a level id from 0 to 4, the classic and challenge
  // modes shown must carry none, written -1, and a tier's status is exactly 0 or 1. The fields are
  // Json so that 0.5 reaches the check unrounded.
  struct Case {
    const char* what;
    Json mode, level, status;
    bool usable;
  } cases[] = {
      {"the trials record itself", 10, 2, 1, true},
      {"a trials run without its level", 10, -1, 1, false},
      {"a level outside the five", 10, 5, 1, false},
      {"a level in a classic run", -1, 2, 0, false},
      {"a level in a challenge", 4, 0, 0, false},
      {"a classic run", -1, -1, 0, true},
      {"a half-struck tier", 10, 2, 0.5, false},
      {"a tier struck twice", 10, 2, 2, false},
      {"a run mode past the trials", 11, 2, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits its own copy, so no case inherits the fields of the one before.
    Json r = rec;
    r["A_ChallengeMode"] = c.mode;
    r["A_StoreGlorpTrialsId"] = c.level;
    r["A_GX_T1Status"] = c.status;
    std::string why;
    EXPECT_EQ(autosaveUsable(Json::array({r}), &why), c.usable) << why;
  }
}

// ---- the 25 blows, on fixture slots ----

struct Slots {
  std::vector<int> kinds = std::vector<int>(8, -1);  // by slot 1..7
};

// Calls the blows directly by level id and tier on a bare board, without setting up a trials run.
// Saves are counted instead of written, so a test can tell how many a blow asked for.
struct TierBoard : ::testing::Test {
  std::unique_ptr<Harness> h;
  int autosaves = 0;

  void SetUp() override {
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 7});
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    h->step(2);
    // Installed last, so a save made while booting or entering the board is not counted. The blow
    // has to pass true.
    seams::Save_AutoSave.install([this](bool exact) {
      EXPECT_TRUE(exact);
      ++autosaves;
    });
  }
  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
  void clearSlots() {
    for (int s = 1; s <= kItemSlots; ++s)
      if (Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(s)])) {
        // The slot's kind and instance are cleared by hand along with the item. Otherwise held()
        // would go on reporting the old kind, and the slot would point at a destroyed object.
        e->destroy();
        im().Item[static_cast<std::size_t>(s)] = -1;
        im().ItemInst[static_cast<std::size_t>(s)] = kNone;
      }
    h->step();
  }
  void fill(const std::vector<std::pair<int, int>>& slotKinds) {
    for (auto [slot, kind] : slotKinds) ASSERT_NE(PlaceItem(im(), kind, slot), nullptr) << kind;
  }
  // Entry 0 stays -1 because slots count from 1; the expected lists are padded in the same way.
  std::vector<int> held() {
    std::vector<int> out(8, -1);
    for (int s = 1; s <= kItemSlots; ++s) out[static_cast<std::size_t>(s)] = static_cast<int>(im().Item[static_cast<std::size_t>(s)]);
    return out;
  }
};

TEST_F(TierBoard, EveryTierDealsItsBlowThenShowsItsBannerAndSaves) {
  ItemMGMT& m = im();
  const int common = pooledKind(m, 0), rare = pooledKind(m, 1), ultra = pooledKind(m, 2);
  // A missing kind comes back as -1, which would index far outside ItemPair just below.
  ASSERT_TRUE(common > 0 && rare > 0 && ultra > 0);
  const int upgraded = static_cast<int>(m.ItemPair[static_cast<std::size_t>(common)]);
  const int rareUp = static_cast<int>(m.ItemPair[static_cast<std::size_t>(rare)]);
  ASSERT_EQ(m.ItemLevel[static_cast<std::size_t>(upgraded)], 2);
  // A mixed row: base common, upgraded, evil, rare, ultra rare, base common, upgraded rare.
  const std::vector<std::pair<int, int>> row = {{1, common}, {2, upgraded}, {3, 175},   {4, rare},
                                                {5, ultra},  {6, common},   {7, rareUp}};
  // Puts the unused slot 0 in front, so a list written as slots 1 to 7 lines up with held().
  auto after = [](std::vector<int> kinds) {
    kinds.insert(kinds.begin(), -1);
    return kinds;
  };
  const std::vector<int> whole = after({common, upgraded, 175, rare, ultra, common, rareUp});
  // The starting row with one slot overwritten: withEvil(172, 3) has 172 in place of the 175 in
  // slot 3, and the other six unchanged.
  auto withEvil = [&](int kind, int slot) {
    std::vector<int> k = whole;
    k[static_cast<std::size_t>(slot)] = kind;
    return k;
  };
  struct Case {
    int level, tier;  // the trial id 0..4, the tier 1..5
    std::vector<int> kinds;
    int explosions = 0;  // items blown up, the one an evil item is forced onto among them
    // False for the five boss tiers, whose rows deal no blow of their own. The banner and the save
    // are still expected from them.
    bool did = true;
    std::function<void()> before = {}, check = {};
    int downgradeSounds = 0;  // one for any number of items
  };
  // The row tells the clearing blows apart. Level 1 tier 3 empties the last two slots; level 2
  // tier 2 takes all but the evil item, 6 in all; level 3 tier 3 takes the rare, the ultra rare
  // and the upgraded rare, 3; level 4 tier 4 takes the four base kinds and leaves both upgraded
  // ones and the evil item. Level 1 tier 5 turns two upgraded items back to their base with a
  // single sound.
  const std::vector<Case> cases = {
      {0, 1, withEvil(172, 3), 1},
      {0, 2, whole, 0, false},
      {0, 3, after({common, upgraded, 175, rare, ultra, -1, -1}), 2},
      {0, 4, whole, 0, true,
       [] {
         Money = 9;
         // These coins are still on their way when the blow lands. The purse has to read 0 some 20
         // steps later, so a coin that was spared and paid out would show.
         rt().create<GhostCoin>(960, 900, "GAME");
         rt().create<GhostCoinBig>(900, 900, "GAME");
       },
       [&] {
         EXPECT_EQ(h->count("GhostCoin"), 0);
         EXPECT_EQ(Money, 0);
       }},
      {0, 5, after({common, common, 175, rare, ultra, common, rare}), 0, true, {}, {}, 1},
      {1, 1, withEvil(175, 1), 1},
      {1, 2, after({-1, -1, 175, -1, -1, -1, -1}), 6},
      {1, 3, withEvil(178, 4), 1},
      {1, 4, whole, 0, false},
      {1, 5, whole, 0, true,
       [] {
         // Starts well above the result, with 4 lives of at most 5, so that reading 2 and 2
         // afterwards proves that both were cut.
         EditMaxLives(false, false, true, 5);
         EditLives(false, false, true, 4);
       },
       [] {
         EXPECT_EQ(MaxLives, 2);
         EXPECT_EQ(Lives, 2);
       }},
      {2, 1, withEvil(176, 1), 1},
      {2, 2, whole, 0, true,
       [] {
         lvl()->MaxMoney = 100;
         Money = 40;
       },
       [] {
         EXPECT_EQ(Money, 15);
         EXPECT_EQ(lvl()->MaxMoney, 15);
       }},
      {2, 3, after({common, upgraded, 175, -1, -1, common, -1}), 3},
      {2, 4, whole, 0, false},
      {2, 5, withEvil(182, 1), 1},
      {3, 1, withEvil(174, 3), 1},
      {3, 2, withEvil(181, 1), 1},
      {3, 3, whole, 0, false},
      {3, 4, after({-1, upgraded, 175, -1, -1, -1, rareUp}), 4},
      {3, 5, whole, 0, true, [] { EditLives(false, false, true, 3); }, [] { EXPECT_EQ(Lives, 1); }},
      {4, 1, whole, 0, true,
       [] {
         EditMaxLives(false, false, true, 5);
         EditLives(false, false, true, 5);
       },
       [] {
         EXPECT_EQ(MaxLives, 2);
         EXPECT_EQ(Lives, 2);
       }},
      {4, 2, withEvil(177, 4), 1},
      {4, 3, withEvil(173, 1), 1},
      {4, 4, whole, 0, false},
      {4, 5, whole, 0, true,
       [] {
         // Two perks are taken so that a blow removing only one would fail; the perk objects and
         // the manager's own count are checked apart.
         ASSERT_NE(TakePerk(5), nullptr);
         ASSERT_NE(TakePerk(7), nullptr);
       },
       [&] {
         EXPECT_EQ(h->count("ParPerk"), 0);
         EXPECT_EQ(perkMgmt()->PerkCount, 0);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level + 1) + " tier " + std::to_string(c.tier));
    clearSlots();
    fill(row);
    if (c.before) c.before();
    h->step(3);
    // Explosions from an earlier case may still be playing, so only the increase is compared.
    const int fxBefore = h->count("ItemExplodeFX");
    const int saves = autosaves;
    EXPECT_EQ(GlorpTrialTierEffect(c.level, c.tier), c.did);
    EXPECT_EQ(h->count("ItemExplodeFX") - fxBefore, c.explosions);
    EXPECT_EQ(autosaves, saves + 1);
    // Relies on the wait at the end of each case: a banner left from the case before would make
    // this 2.
    EXPECT_EQ(h->count("GXTrialActivateNotif"), 1);
    EXPECT_EQ(h->played("snd_GXItemDowngrade"), c.downgradeSounds);
    // The explosions, save and banner are read straight after the blow, but the slots only once
    // the new items have had time to settle.
    h->step(20);
    EXPECT_EQ(held(), c.kinds);
    if (c.check) c.check();
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GXTrialActivateNotif>(); }, 120));
  }
}

// Under level 3's cap of 15 a coin that lands later cannot raise the purse.
TEST_F(TierBoard, TheMoneyCapHoldsForCoinsThatLandLater) {
  lvl()->MaxMoney = 100;
  Money = 40;
  // Level id 2, tier 2: the purse drops from 40 to 15, and so does its cap.
  GlorpTrialTierEffect(2, 2);
  rt().create<GhostCoin>(960, 900, "GAME");
  rt().create<GhostCoinBig>(900, 900, "GAME");
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GhostCoin>(); }, 300));
  EXPECT_EQ(Money, 15);
}

// The activated banner's five streamer bursts follow the particle setting like every other
// burst of a tier: none with particles off, fewer and fainter at half.
TEST_F(TierBoard, TheActivatedBannersStreamersFollowTheParticleSetting) {
  struct Case {
    double level;
    int streamers;
    double intensity;
  };
  // The totals are spread over five bursts: 35 is 7 streamers each at full setting, and 15 is 3
  // each at half.
  for (const Case c : {Case{1, 35, 3}, Case{0.5, 15, 1}, Case{0, 0, 0}}) {
    SCOPED_TRACE(c.level);
    // Streamers outlive their banner's check, so any that remain are removed and a step is run
    // before the next count.
    for (Entity* e : h->all("StreamerFX")) e->destroy();
    h->step();
    ParticleLvl = c.level;
    GlorpTrialActivateNotif();
    const auto streamers = h->all("StreamerFX");
    EXPECT_EQ(static_cast<int>(streamers.size()), c.streamers);
    for (const Entity* s : streamers) EXPECT_EQ(static_cast<const StreamerFX*>(s)->StreamIntensity, c.intensity);
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<GXTrialActivateNotif>(); }, 120));
  }
  // The particle setting is a global and not part of the harness, so the full value is put back
  // for the tests that follow.
  ParticleLvl = 1;
}

// ---- the panel and a banner, as a player sees them ----

// On 16:9 the pause button sits in the panel's socket beside the last letter; a wider screen
// keeps it there, a narrower one keeps it clear of every letter.
TEST_F(TrialsRun, ThePanelAndBothBannersStandInViewOnWideAndSquareScreens) {
  double socket = 0;  // the button's place from the last letter on 16:9
  // The 16:9 shape must stay first: it sets `socket`, which the wider 2560x1080 is compared with
  // later in the same loop.
  for (auto [w, hgt] : {std::pair{1920, 1080}, {1440, 1080}, {1920, 1200}, {2560, 1080}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << hgt);
    HarnessOptions opts;
    opts.displayWidth = w;
    opts.displayHeight = hgt;
    opts.offscreen = shotsWanted("GLORP_SHOTS");
    start(1, opts);
    if (HasFatalFailure()) return;
    PassGlorpTrialTier(1);
    h->step(20);
    for (double x : panel().GXInGameLetterX) EXPECT_TRUE(h->onScreen(x, panel().GXInGameLetterY)) << x;
    const Entity* pause = h->first("PauseBtn");
    ASSERT_NE(pause, nullptr);
    const double fromLast = pause->x - panel().GXInGameLetterX.back();
    // Multiplying crosswise compares the shapes in whole numbers: 1920 * 9 and 1080 * 16 are both
    // 17280, while 2560 * 9 gives 23040 and 1440 * 9 gives 12960.
    if (w * 9 == hgt * 16) socket = fromLast;
    if (w * 9 > hgt * 16) {
      EXPECT_DOUBLE_EQ(fromLast, socket);
    }
    if (w * 9 < hgt * 16) {
      for (double x : panel().GXInGameLetterX)
        EXPECT_GT(std::hypot(pause->x - x, pause->y - panel().GXInGameLetterY), 60) << x;
    }
    expectWholeInView(*h, *h->first("GXTrialActivateNotif"));
    shootIfWanted(*h, "GLORP_SHOTS", "trials-activated-" + std::to_string(w));
    // The first banner has to leave before the other kind is raised, so that each is measured and
    // pictured alone.
    bannerGone();
    GlorpTrialIncomingNotif();
    h->step(20);
    expectWholeInView(*h, *h->first("GXIncomingNotif"));
    shootIfWanted(*h, "GLORP_SHOTS", "trials-incoming-" + std::to_string(w));
  }
}

// The paper of the panel's inner picture, found by its cream pixels, in the picture's own
// pixels.
Box paperOf(SpriteId inner) {
  const Canvas c = painted(inner, 0);
  // Begins inside out, so the first matching pixel sets all four sides. If no pixel matches, the
  // box comes back inverted.
  Box b{1e9, 1e9, -1e9, -1e9};
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      const std::uint32_t p = c.pixel(x, y);
      // Red is in the lowest byte and alpha in the highest. Only almost opaque, light pixels pass,
      // which keeps soft edges and darker parts of the picture out of the box.
      const int r = p & 255, g = (p >> 8) & 255, bl = (p >> 16) & 255, a = p >> 24;
      if (a < 250 || r < 230 || g < 215 || bl < 185) continue;
      // The far sides get 1 added because a pixel has width: one at x = 10 reaches from 10 to 11.
      b = {std::min(b.left, double(x)), std::min(b.top, double(y)), std::max(b.right, x + 1.0),
           std::max(b.bottom, y + 1.0)};
    }
  return b;
}

// Every tier text of every level, in every language, as the trials page writes them, stays
// on the paper on wide and 4:3 screens.
TEST_F(TrialsRun, EveryTierTextStaysOnThePaperInEveryLanguageAndShape) {
  for (int w : {1920, 1440}) {
    HarnessOptions opts;
    opts.displayWidth = w;
    start(0, opts);
    if (HasFatalFailure()) return;
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      // The language is switched before the menu object is created, because that object's list is
      // read straight afterwards and must already be in the new language.
      Translation(lang);
      InitTranslations();
      auto* texts = rt().create<GlorpTrialsMenuMGMT>(0, 0, "GAME");
      // The index below runs up to 5 * 4 + 5 - 1 = 24, so a list shorter than 25 must stop the
      // test here.
      ASSERT_EQ(texts->GlorpTrialsDesc.size(), std::size_t{5 * kTrialTiers});
      for (int level = 0; level < 5; ++level)
        for (int tier = 1; tier <= kTrialTiers; ++tier) {
          const std::string& desc = texts->GlorpTrialsDesc[static_cast<std::size_t>(5 * level + tier - 1)];
          SCOPED_TRACE(testing::Message() << "width " << w << ", language " << lang << ", level " << level + 1
                                          << ", tier " << tier << ": " << desc);
          lvl()->StoreGlorpTrialsId = level;
          // Only the tier on show is given the text, so a panel reading another tier's entry would
          // leave the draw count at 0.
          lvl()->StoreGlorpTrialDesc.assign(kTrialTiers, "");
          lvl()->StoreGlorpTrialDesc[static_cast<std::size_t>(tier - 1)] = desc;
          trials().GX_CurrentTier = tier;
          h->step();
          const std::vector<const DrawRecord*> drawn = h->drawsNamed(desc);
          const std::vector<const DrawRecord*> inner = h->drawsNamed("spr_GlorpTrialsPanelInner_InGame");
          ASSERT_EQ(drawn.size(), 1u);
          ASSERT_EQ(inner.size(), 1u);
          const SpriteDef& def = Sprites::def(inner[0]->sprite);
          const Box sheet = paperOf(inner[0]->sprite);
          const double s = inner[0]->xscale;
          // Turns an edge from the picture's pixels into room coordinates: the distance from the
          // origin is scaled and added to the drawn position. With an origin of 100, an edge at
          // 20, a scale of 0.5 and x at 300, the edge lies at 260.
          const double left = inner[0]->x + (sheet.left - def.xorigin) * s;
          const double top = inner[0]->y + (sheet.top - def.yorigin) * s;
          const double right = inner[0]->x + (sheet.right - def.xorigin) * s;
          const double bottom = inner[0]->y + (sheet.bottom - def.yorigin) * s;
          const Box t = drawnTextBox(*drawn[0]);
          EXPECT_GE(t.left, left);
          EXPECT_GE(t.top, top);
          EXPECT_LE(t.right, right);
          EXPECT_LE(t.bottom, bottom);
          EXPECT_LE(t.right, rt().view().x + rt().view().w);
          // Shrunk no further than a player still reads it.
          EXPECT_GE(drawn[0]->yscale, 0.7);
          // The wrap width grows with the picture, and the 1440 screen adds a fixed 25: at a scale
          // of 1 that is 370 on the wide screen and 395 on the narrow one.
          EXPECT_EQ(drawn[0]->wrapWidth, 370 * s + (w == 1440 ? 25 : 0));
        }
      // Removed after each language so that the menu objects do not pile up on the board while the
      // next one is measured.
      texts->destroy();
    }
    // The loop ends on the last language, so the localisation is reset before the next shape boots
    // and before other tests run.
    ResetLocalisation();
  }
}

}  // namespace
}  // namespace glorp::test
