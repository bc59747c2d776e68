// The challenge screen and its trials page driven as a player drives them: the pointer on
// the page arrows, the level arrows and go, frame by frame, over records set for the case.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/challenge_progress.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "items/tooltip.h"
#include "modes/challenge_select.h"
#include "modes/challenge_select_art.h"
#include "modes/gm_fader.h"
#include "modes/trials_select.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/input.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "shell/front_fixture.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/pictures.h"
#include "support/player_moves.h"

namespace glorp::test {
namespace {

// Indexed by page and holding the challenge id shown there, so a page number and an id are not the
// same thing: page index 1 shows challenge 3, which is why tests that press next once go on to
// read the entries of id 3. The last place, id 10, is the trials page.
constexpr int kOrder[] = {2, 3, 6, 5, 8, 0, 9, 7, 4, 1, 10};
// 0x808080: all three colour bytes are 128, so the value is the same whichever order the channels
// are packed in.
constexpr int kGrey = 8421504;

// What the records hold when the screen opens.
struct Records {
  std::vector<int> challenges;  // BeatChallenge entries set to 1 (0..11)
  std::vector<int> levels;      // trial levels beaten, 1..5
};

// Entries 10 and 11 stay at 0 here and the screen still counts as fully beaten; the sticker test
// has a case that relies on this.
Records everything() { return {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4, 5}}; }
// The smallest number of beaten challenges that opens the trials, with no level beaten, so the
// trials page starts at level 1 and levels 2 to 5 are locked.
Records fiveBeaten() { return {{0, 1, 2, 3, 4}, {}}; }

// The level is 1-based and becomes an index by subtracting one, so it must be 1 to 5; nothing
// checks it. The table of pointers lets loops treat five separate fields as an array.
void setLevel(GAME& g, int level, double v) {
  double* flags[] = {&g.BeatGlorpTrialsLvl1, &g.BeatGlorpTrialsLvl2, &g.BeatGlorpTrialsLvl3, &g.BeatGlorpTrialsLvl4,
                     &g.BeatGlorpTrialsLvl5};
  *flags[level - 1] = v;
}

// The harness sits behind a pointer so that one test can open the screen several times. Entity
// references belong to the harness they were taken from and must be fetched again after each open.
struct ChScreen : ::testing::Test {
  std::unique_ptr<Harness> h;

  // Writes the records before entering the room, so whatever the screen works out on creation
  // already sees them. The ASSERTs return from this function alone, not from the test that called
  // it; a test that must not go on asks HasFatalFailure afterwards.
  void open(const Records& r = {}, HarnessOptions o = {}) {
    // The old harness goes first. Assigning straight over it would build the new one while the old
    // was still alive, and both would be reached through the same global accessors such as game()
    // and rt().
    h.reset();
    h = std::make_unique<Harness>(o);
    ASSERT_TRUE(bootPastSplash(*h));
    GAME& g = *game();
    // The slate is wiped before the case's records are set, so a result depends on the case and
    // not on what the boot left behind.
    std::fill(g.BeatChallenge.begin(), g.BeatChallenge.end(), 0);
    for (int id : r.challenges) g.BeatChallenge[static_cast<std::size_t>(id)] = 1;
    for (int level = 1; level <= 5; ++level) setLevel(g, level, 0);
    for (int level : r.levels) setLevel(g, level, 1);
    h->world().gotoRoom("Roo_Challenges");
    ASSERT_TRUE(h->stepUntil([] { return rt().roomStarted() && challengesMGMT(); }, 10));
    // The page arrows ignore a release while the fader is not zero, so the entry fade is cut short
    // here; without this the first release of a test could be lost.
    lvl()->GameFader = 0;
    h->step(2);  // the frame takes its first look
  }

  ChallengesMGMT& m() { return *challengesMGMT(); }
  int shown() { return m().shownId(); }
  // The frame's look: 0 for a page not beaten, 1 for a beaten one, 2 on every page once everything
  // is beaten.
  double frameLook() { return h->first("CHScreen")->imageIndex; }

  // A missing element is recorded as a failure, but the test runs on: the screen's manager is
  // handed back in its place because a reference has to refer to something.
  Entity& must(const char* cls) {
    Entity* e = h->first(cls);
    EXPECT_NE(e, nullptr) << cls;
    return e ? *e : *h->first("ChallengesMGMT");
  }
  // A release with the pointer where the element is drawn: what the page arrows and go take.
  void release(const char* cls) {
    h->mouseOn(must(cls));
    // One frame with the pointer in place before the click, so the element has seen the hover when
    // the release arrives.
    h->step();
    h->click();
  }
  // A press on the way down, then let go: what the level arrows and a disabled go take.
  void pressDown(const char* cls) {
    h->mouseOn(must(cls));
    h->step();
    h->press();
    // Press and release get a frame of their own, so the button is up again when this returns and
    // a following call makes a new press.
    h->step();
    h->release();
    h->step();
  }
  // Works from the first page, where one step back wraps to the last. Called from any other page,
  // the check on the shown id fails.
  void toTrialsPage() {
    release("CHPageBack");
    ASSERT_EQ(shown(), kTrialsId);
  }
  void step() { h->step(); }
};

// A description's forced breaks part it into lines, each of which must fit whole both on its
// page and in the board's tooltip (528 wide), or a word or two hangs on a line of its own.
TEST_F(ChScreen, ForcedLinesOfEveryDescriptionFitThePageAndTheTooltipInEachLanguage) {
  open();
  Gfx& g = rt().gfx();
  for (int lang = 0; lang < 4; ++lang) {
    Translation(lang);
    InitTranslations();
    for (int id = 0; id <= 10; ++id) {
      // The second argument fills the forced break and the third the difficulty, which matters for
      // the trials' description, id 10.
      const std::string desc = Text("challenge_desc_" + std::to_string(id), "\n", Text("GlorpTrials_Difficulty5"));
      EXPECT_NE(desc.find('\n'), std::string::npos) << "language " << lang << " challenge " << id;
      std::size_t at = 0;
      // Cuts the text at its breaks. For "ab\ncd", size 5, the first pass takes "ab" and sets at
      // to 3, the second finds no further break, takes "cd" up to 5 and sets at to 6, which ends
      // the loop. The <= lets a break at the very end yield an empty last line.
      while (at <= desc.size()) {
        const std::size_t end = std::min(desc.find('\n', at), desc.size());
        const std::string line = desc.substr(at, end - at);
        at = end + 1;
        SCOPED_TRACE(::testing::Message() << "language " << lang << " challenge " << id << ": " << line);
        // A line fits if it measures as tall as a single letter; once it wraps it gets taller.
        // Comparing heights avoids writing a font's line height into the test.
        EXPECT_EQ(GetTooltipHeight("N", line, 528), GetTooltipHeight("N", "A", 528));
        g.setFont(4);
        // The same comparison for the page, with a wrap width of 660; it depends on the font set
        // just before.
        EXPECT_EQ(g.textHeightExt(line, 32, 660), g.textHeightExt("A", 32, 660));
      }
    }
  }
  // The language is set through global functions, so it is put back for whatever runs next. The
  // checks in the loops are EXPECTs, which let the test reach this point even when one fails.
  Translation(0);
  InitTranslations();
}

TEST_F(ChScreen, NextWalksTheElevenPagesInOrderAndWraps) {
  open();
  // Twelve looks at eleven pages: the last, i = 11, expects page 0 again and so proves the wrap.
  for (int i = 0; i <= 11; ++i) {
    SCOPED_TRACE(i);
    const int id = kOrder[i % 11];
    EXPECT_EQ(m().ChallengePage, i % 11);
    EXPECT_EQ(shown(), id);
    EXPECT_TRUE(h->drewText(std::to_string(i % 11 + 1) + "/11"));
    // With nothing beaten the trials are closed, and their page draws a notice in place of a name
    // and thumbnail, so id 10 is left out.
    if (id < 10) {
      EXPECT_TRUE(h->drewText(Text("challenge_name_" + std::to_string(id), "\"")));
      EXPECT_EQ(h->drawsNamed("spr_ChallengeTN_UP_" + std::to_string(id)).size(), 1u);
    }
    release("ChPageNext");
    // One more frame, so that the draw checks at the top of the loop look at the new page.
    h->step();
  }
  // Back from the first page shows the last, the trials.
  open();
  release("CHPageBack");
  EXPECT_EQ(m().ChallengePage, 10);
  h->step();
  EXPECT_TRUE(h->drewText("11/11"));
  release("CHPageBack");
  EXPECT_EQ(m().ChallengePage, 9);
  EXPECT_EQ(h->played("snd_BtnPress"), 1);
}

TEST_F(ChScreen, PageArrowsActOnTheReleaseAndNotDuringAFade) {
  open();
  Entity& next = must("ChPageNext");
  h->mouseOn(next);
  h->step();
  // The picture changes on hover alone, before any press.
  EXPECT_EQ(next.imageIndex, 1);
  h->press();
  h->step();
  EXPECT_EQ(m().ChallengePage, 0) << "the way down does nothing";
  h->release();
  h->step();
  EXPECT_EQ(m().ChallengePage, 1);
  // The pointer still rests on the arrow, so the fade is the one thing that can stop the click
  // below.
  lvl()->GameFader = 0.5;
  h->click();
  EXPECT_EQ(m().ChallengePage, 1);
}

TEST_F(ChScreen, TheFrameStickerAndTileFollowWhatIsBeaten) {
  struct Case {
    const char* what;
    Records records;
    std::vector<double> looks;  // the frame on pages 1, 2 and 11
    bool all;
  } cases[] = {
      {"nothing", {}, {0, 0, 0}, false},
      {"challenge 3 (page 2)", {{3}, {}}, {0, 1, 0}, false},
      {"challenge 2", {{2}, {}}, {1, 0, 0}, false},
      {"every trial level, no challenge", {{}, {1, 2, 3, 4, 5}}, {0, 0, 1}, false},
      {"everything", everything(), {2, 2, 2}, true},
      {"everything but level 5", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, {1, 2, 3, 4}}, {1, 1, 0}, false},
      // The two entries play never sets count for nothing.
      {"entries 10 and 11 for challenge 9", {{0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11}, {1, 2, 3, 4, 5}}, {1, 1, 1}, false},
  };
  // Each case opens afresh and visits three pages: the first, the second by next, and the eleventh
  // by two steps back (index 1 to 0, then 0 to 10).
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.records);
    EXPECT_EQ(ReturnBeatAllChallengesBoolean(), c.all);
    EXPECT_EQ(h->first("ChallengesBGTile")->imageIndex, c.all ? 1 : 0);
    std::vector<double> looks;
    looks.push_back(frameLook());
    EXPECT_EQ(h->drawsNamed("spr_ChallengesSticker").size(), c.all ? 1u : 0u);
    release("ChPageNext");
    looks.push_back(frameLook());
    release("CHPageBack");
    release("CHPageBack");
    h->step();
    // On the trials page the look belongs to the level shown. With levels 1 to 4 beaten the page
    // opens on level 5, which is unbeaten, so that case expects 0 here although four levels are
    // done.
    looks.push_back(frameLook());
    EXPECT_EQ(h->drawsNamed("spr_ChallengesSticker").size(), c.all ? 1u : 0u);
    EXPECT_EQ(looks, c.looks);
  }
}

// The background tiles drift a pixel every other frame and always stand on whole pixels: a
// tile at a half pixel leaves a dark seam beside its neighbour.
TEST_F(ChScreen, TheBackgroundTilesDriftOnWholePixels) {
  // A wide and a 4:3 view, as the two may place the tiles against different corners.
  for (int w : {1920, 1440}) {
    SCOPED_TRACE(w);
    HarnessOptions o;
    o.displayWidth = w;
    open({}, o);
    // A failed ASSERT inside open does not stop this test by itself, and the lines below need a
    // running screen.
    if (HasFatalFailure()) return;
    const std::string tile = Sprites::def(ch_art::bgTile()).name;
    const View& v = rt().view();
    double travelled = 0, last = 0;
    // 321 frames give 320 moves, since the first frame only sets the starting offset.
    for (int f = 0; f <= 320; ++f) {
      h->step();
      const std::vector<const DrawRecord*> tiles = h->drawsNamed(tile);
      ASSERT_FALSE(tiles.empty());
      double left = 1e9, top = 1e9;
      for (const DrawRecord* d : tiles) {
        ASSERT_EQ(d->x, std::floor(d->x)) << "frame " << h->frame();
        ASSERT_EQ(d->y, std::floor(d->y)) << "frame " << h->frame();
        left = std::min(left, d->x);
        top = std::min(top, d->y);
      }
      // The view stays covered from its corner.
      ASSERT_LE(left, v.x);
      ASSERT_LE(top, v.y);
      // Measured from the view's corner, so a view that is not at 0 does not enter into the drift.
      const double at = left - v.x;
      if (f > 0) {
        // The leftmost tile's offset jumps back by a tile's width, 160, when another tile takes
        // its place. From 0 to -159 reads as -159 - 0 + 160 = 1, an ordinary step. A drift the
        // other way would come out as 159 and fail the next check.
        const double step = at >= last ? at - last : at - last + 160;
        EXPECT_LE(step, 1) << "frame " << h->frame();
        travelled += step;
      }
      last = at;
    }
    EXPECT_EQ(travelled, 160) << "a tile's width every 320 frames";
  }
}

// With background animation off the tiles stand still.
TEST_F(ChScreen, TheBackgroundTilesStandStillWithoutBackgroundAnimation) {
  open();
  if (HasFatalFailure()) return;
  // Switched off after the screen is open, so the setting has to take effect on tiles that already
  // exist. It is a global and is set back at the end.
  BGAnim = 0;
  const std::string tile = Sprites::def(ch_art::bgTile()).name;
  h->step();
  const std::vector<const DrawRecord*> first = h->drawsNamed(tile);
  ASSERT_FALSE(first.empty());
  // The first tile drawn stands for the whole sheet.
  const double x0 = first.front()->x, y0 = first.front()->y;
  // At a pixel every other frame, moving tiles would have gone about 20 pixels in this time.
  for (int f = 0; f < 40; ++f) {
    h->step();
    const std::vector<const DrawRecord*> tiles = h->drawsNamed(tile);
    ASSERT_FALSE(tiles.empty());
    ASSERT_EQ(tiles.front()->x, x0) << "frame " << h->frame();
    ASSERT_EQ(tiles.front()->y, y0) << "frame " << h->frame();
  }
  BGAnim = 1;
}

TEST_F(ChScreen, WinsAndBestScoreLines) {
  open();
  // Wins and best scores are indexed by challenge id, not by page: 2 and 3 are the ids on the
  // first two pages.
  game()->ChWins[2] = 0;
  game()->ChallengeHS[2] = 0;
  game()->ChWins[3] = 7;
  game()->ChallengeHS[3] = 1234567;
  h->step();
  const std::string label = Text("challenge_highscore");
  // A best score of 0 is drawn as the bare label, not as a zero, while wins of 0 are written out.
  EXPECT_FALSE(h->drawsNamed(label + ": ").empty()) << "nothing after the colon";
  EXPECT_TRUE(h->drewText(Text("challenge_wins", 0)));
  release("ChPageNext");
  h->step();
  EXPECT_FALSE(h->drawsNamed(label + ": " + FormatNumber(1234567, 3, 1e9, 19)).empty());
  EXPECT_TRUE(h->drewText(Text("challenge_wins", 7)));
}

// Each trial level shows its own wins and best score, never a neighbour's.
TEST_F(ChScreen, EachTrialLevelShowsItsOwnWinsAndBest) {
  // Every level is beaten, so the page opens on level 1 and the arrow can walk through all five.
  open(everything());
  GAME& g = *game();
  double* wins[] = {&g.GlorpTrialsWinsLvl1, &g.GlorpTrialsWinsLvl2, &g.GlorpTrialsWinsLvl3,
                    &g.GlorpTrialsWinsLvl4, &g.GlorpTrialsWinsLvl5};
  double* best[] = {&g.GlorpTrialsHSLvl1, &g.GlorpTrialsHSLvl2, &g.GlorpTrialsHSLvl3, &g.GlorpTrialsHSLvl4,
                    &g.GlorpTrialsHSLvl5};
  // Every level gets values of its own, for example 13 wins and a best of 3007 for level 3, so a
  // number taken from a neighbour cannot pass.
  for (int level = 1; level <= 5; ++level) {
    *wins[level - 1] = level + 10;
    *best[level - 1] = 1000.0 * level + 7;
  }
  toTrialsPage();
  ASSERT_EQ(m().GlorpTrialsPage, 0);
  const std::string label = Text("challenge_highscore") + ": ";
  for (int level = 1; level <= 5; ++level) {
    SCOPED_TRACE(level);
    h->step();
    EXPECT_TRUE(h->drewText(Text("challenge_wins", level + 10)));
    EXPECT_FALSE(h->drawsNamed(label + FormatNumber(1000.0 * level + 7, 3, 1e9, 19)).empty());
    pressDown("GlorpTrialsArrowNext");
  }
}

TEST_F(ChScreen, ClosedTrialsShowOnlyTheLockedNoticeAndNoGo) {
  open({{0, 1, 2, 3}, {}});
  toTrialsPage();
  h->step();
  EXPECT_FALSE(ReturnGlorpTrialsWholeUnlocked());
  EXPECT_EQ(h->drawsNamed("spr_GlorpTrialsLocked").size(), 1u);
  EXPECT_TRUE(h->drewText(Text("GlorpTrialsAllLocked")));
  EXPECT_TRUE(h->drewText("11/11"));
  EXPECT_FALSE(h->drewText(Text("challenge_name_10", 1)));
  EXPECT_EQ(h->count("GlorpTrialsArrowBtn"), 0);
  EXPECT_EQ(h->count("GlorpTrialsDisplay_OutGame"), 0);
  Entity& go = must("CHGoBtn");
  // The button still exists on a closed page but has no sprite, which is why the pointer is placed
  // below by its coordinates.
  EXPECT_EQ(go.sprite, kNoSprite);
  EXPECT_TRUE(h->drawsNamed("spr_CHGoBtn_L").empty());
  // Where it would stand, a press and a release do nothing.
  h->mouse(go.x, go.y);
  h->step();
  h->click();
  h->step(2);
  // None of the three possible answers may appear: no start timer, no refusal message and no fade.
  EXPECT_FALSE(go.timerRunning(CHGoBtn::kStart));
  EXPECT_EQ(h->count("ShopErr"), 0);
  EXPECT_EQ(lvl()->GameFader, 0);
  // A fifth beaten challenge opens them at the next visit.
  open(fiveBeaten());
  toTrialsPage();
  EXPECT_EQ(h->count("GlorpTrialsArrowBack"), 1);
  EXPECT_EQ(h->count("GlorpTrialsArrowNext"), 1);
  EXPECT_EQ(h->count("GlorpTrialsDisplay_OutGame"), 1);
  // Looked up again, because open replaced the harness that the earlier reference belonged to.
  EXPECT_NE(must("CHGoBtn").sprite, kNoSprite);
  // And leaving the page takes them away.
  release("ChPageNext");
  EXPECT_EQ(h->count("GlorpTrialsArrowBtn"), 0);
  EXPECT_EQ(h->count("GlorpTrialsDisplay_OutGame"), 0);
}

// Unlike the all-beaten flag, this count takes in entries 10 and 11: four challenges plus entry 11
// make five and open the trials, while 10, 11, 5 and 6 are still four.
TEST_F(ChScreen, TrialsOpenAtFiveOfTheTwelveEntries) {
  struct Case {
    std::vector<int> beaten;
    bool open;
  } cases[] = {{{0, 1, 2, 3}, false}, {{0, 1, 2, 3, 4}, true}, {{0, 1, 2, 3, 11}, true}, {{10, 11, 5, 6}, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.beaten));
    open({c.beaten, {}});
    EXPECT_EQ(ReturnGlorpTrialsWholeUnlocked(), c.open);
  }
}

// The page index equals the highest beaten level, since indexes start at 0: levels 1 and 2 beaten
// give index 2, which is level 3. With level 5 beaten there is no next one and the page starts at
// 0. A level is open if it is the first or the one before it is beaten, so a lone record for level
// 3 opens level 4 but not level 3 itself.
TEST_F(ChScreen, TheTrialsPageOpensAfterTheHighestLevelBeaten) {
  struct Case {
    std::vector<int> levels;
    int page;
    std::vector<bool> open;  // levels 1..5
  } cases[] = {
      {{}, 0, {true, false, false, false, false}},
      {{1, 2}, 2, {true, true, true, false, false}},
      {{1, 2, 3, 4, 5}, 0, {true, true, true, true, true}},
      {{3}, 3, {true, false, false, true, false}},  // only through a record
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.levels));
    open({{0, 1, 2, 3, 4}, c.levels});
    EXPECT_EQ(m().GlorpTrialsPage, c.page);
    EXPECT_EQ(m().ChallengeID[kTrialsId], Text("challenge_name_10", c.page + 1));
    std::vector<bool> open;
    for (int p = 0; p < 5; ++p) {
      // The unlock check takes no argument and answers for the level currently shown, so the index
      // is moved by hand to ask about each one.
      m().GlorpTrialsPage = p;
      open.push_back(ReturnGlorpTrialLevelUnlocked());
    }
    EXPECT_EQ(open, c.open);
  }
}

TEST_F(ChScreen, LevelArrowsWrapAndTintByTheLevelShown) {
  open(fiveBeaten());
  toTrialsPage();
  const std::vector<double>& colours = GlorpTrialLvlThemeCol;
  EXPECT_EQ(must("GlorpTrialsArrowNext").blend, static_cast<int>(colours[0]));
  pressDown("GlorpTrialsArrowBack");
  EXPECT_EQ(m().GlorpTrialsPage, 4) << "back from level 1 shows level 5";
  // Both arrows take the tint of the level shown, which is grey while that level is locked.
  EXPECT_EQ(must("GlorpTrialsArrowBack").blend, kGrey);
  EXPECT_EQ(must("GlorpTrialsArrowNext").blend, kGrey);
  h->step();
  EXPECT_TRUE(h->drewText(Text("challenge_name_10", 5)));
  EXPECT_TRUE(h->drewText(Text("challenge_desc_10", "\n", Text("GlorpTrials_Difficulty5"))));
  // Trial thumbnails are numbered 10 plus the level's index, so level 5 is 14.
  EXPECT_EQ(h->drawsNamed("spr_ChallengeTN_UP_14").size(), 1u);
  pressDown("GlorpTrialsArrowNext");
  EXPECT_EQ(m().GlorpTrialsPage, 0) << "next from level 5 shows level 1";
  EXPECT_EQ(must("GlorpTrialsArrowBack").blend, static_cast<int>(colours[0]));
  // A level beaten shows the beaten frame as soon as it is shown.
  setLevel(*game(), 1, 1);
  // Away and back, so that level 1 is shown anew after its record changed.
  pressDown("GlorpTrialsArrowNext");
  pressDown("GlorpTrialsArrowBack");
  EXPECT_EQ(frameLook(), 1);
  EXPECT_EQ(must("GlorpTrialsArrowNext").blend, static_cast<int>(colours[0]));
}

TEST_F(ChScreen, ALockedLevelGreysThePanelAndGoRefusesWithMessage12) {
  open(fiveBeaten());
  toTrialsPage();
  pressDown("GlorpTrialsArrowNext");  // level 2, locked
  ASSERT_FALSE(ReturnGlorpTrialLevelUnlocked());
  h->step();
  const std::string locked = Text("GlorpTrials_challenge_desc_locked", "\n");
  // All five tier rows carry the same locked text in place of their own.
  EXPECT_EQ(h->drawsNamed(locked).size(), 5u);
  const auto panel = h->drawsNamed("spr_GlorpTrialsPanel");
  ASSERT_EQ(panel.size(), 1u);
  EXPECT_EQ(panel[0]->colour, kGrey);
  // The level still shows its name, numbers and thumbnail.
  EXPECT_TRUE(h->drewText(Text("challenge_name_10", 2)));
  EXPECT_EQ(h->drawsNamed("spr_ChallengeTN_UP_11").size(), 1u);
  EXPECT_FALSE(h->drawsNamed(Text("challenge_highscore") + ": ").empty());
  Entity& go = must("CHGoBtn");
  EXPECT_EQ(go.imageIndex, static_cast<double>(ch_art::kGoDisabled));
  h->mouseOn(go);
  h->step();
  h->press();
  h->step();
  // The refusal comes on the way down, before the button is let go, whereas a real start waits for
  // the release.
  EXPECT_EQ(h->played("snd_Quack"), 1);
  ASSERT_EQ(h->count("ShopErr"), 1);
  EXPECT_EQ(h->field("ShopErr", "OFMsg"), 12);
  h->release();
  h->step(3);
  // The release that follows the refused press must not start the run after all.
  EXPECT_FALSE(go.timerRunning(CHGoBtn::kStart));
  EXPECT_FALSE(go.timerRunning(CHGoBtn::kGo));
  EXPECT_EQ(lvl()->GameFader, 0);
  // The open level 1 has its colour back and the tier texts on its rows.
  pressDown("GlorpTrialsArrowBack");
  h->step();
  EXPECT_TRUE(h->drawsNamed(locked).empty());
  EXPECT_EQ(h->drawsNamed("spr_GlorpTrialsPanel")[0]->colour, static_cast<int>(GlorpTrialLvlThemeCol[0]));
  // Row 0 of the texts is the first tier of level 1.
  EXPECT_EQ(h->drawsNamed(h->first<GlorpTrialsMenuMGMT>()->GlorpTrialsDesc[0]).size(), 1u);
  EXPECT_EQ(go.imageIndex, static_cast<double>(ch_art::kGoIdle));
}

// Each tier text names its round, and every place of it is filled.
TEST_F(ChScreen, TheTwentyFiveTierTextsCarryTheirRounds) {
  open();
  const std::vector<std::string>& texts = h->first<GlorpTrialsMenuMGMT>()->GlorpTrialsDesc;
  // Five levels of five tiers in one flat list, at 5 * level index + tier index. Fatal on a
  // mismatch, because the fixed places read below need the full size.
  ASSERT_EQ(texts.size(), 25u);
  for (std::size_t i = 0; i < texts.size(); ++i) {
    SCOPED_TRACE(i);
    const int round = static_cast<int>(GX_TierTimelineRound[i]);
    // rfind with a start of 0 can match only at the beginning, so a result of 0 means the text
    // starts with this round.
    EXPECT_EQ(texts[i].rfind("Round " + std::to_string(round) + ":\n", 0), 0u) << texts[i];
    // A brace left over would be a placeholder that was not filled.
    EXPECT_EQ(texts[i].find('{'), std::string::npos) << texts[i];
  }
  // Whole sentences at a few places, to catch a wrong item, slot or number that the round check
  // would let through. Index 11, for example, is level 3, second tier.
  EXPECT_EQ(texts[0], "Round 3:\na \"Rogue Antimatter\" takes slot 3.");
  EXPECT_EQ(texts[2], "Round 43:\nthe items in slots 6 and 7 are destroyed.");
  EXPECT_EQ(texts[11], "Round 26:\nyou can hold at most 15 coins.");
  EXPECT_EQ(texts[20], "Round 3:\nyour maximum lives drop to 2.");
}

TEST_F(ChScreen, GoStartsTheChallengeBehindTheDoorWithTheRunSetUp) {
  open();
  SaveDataToFile(Json::array({Json::object({{"A_SVID", 0}})}), kAutoSaveKey);
  lvl()->SVID = 5;  // whatever stands there is left alone
  // Not zero, so that the 0 expected after the start proves a reset.
  Prestige = 2;
  release("ChPageNext");  // page 2: challenge 3
  ASSERT_EQ(shown(), 3);
  Entity& go = must("CHGoBtn");
  h->mouseOn(go);
  h->step();
  EXPECT_EQ(go.imageIndex, static_cast<double>(ch_art::kGoHover));
  h->click();
  // The click only arms the timer; the saved run is still there on this frame and is removed on
  // the next, when the timer runs out.
  EXPECT_TRUE(go.timerRunning(CHGoBtn::kStart));
  EXPECT_TRUE(FileExists(kAutoSaveKey));
  h->step();
  // The fade is counted from here by frame number, because the attempts to press other things
  // below use up frames of their own.
  const std::uint64_t pressed = h->frame();
  EXPECT_FALSE(FileExists(kAutoSaveKey)) << "a saved run is given up without asking";
  EXPECT_EQ(go.imageIndex, static_cast<double>(ch_art::kGoPressed));
  EXPECT_EQ(h->played("snd_CHGo"), 1);
  EXPECT_EQ(lvl()->GameFadeMode, 0);
  // Behind the fade nothing else is taken.
  release("ChPageNext");
  EXPECT_EQ(shown(), 3);
  h->click();
  while (h->frame() < pressed + CHGoBtn::kFadeFrames - 1) h->step();
  // One frame before the fade ends nothing about the run has been written yet; the next step sets
  // it all at once.
  EXPECT_EQ(h->room(), "Roo_Challenges");
  EXPECT_EQ(lvl()->ChallengeMode, -1);
  h->step();
  LvlMGMT& l = *lvl();
  EXPECT_EQ(Prestige, 0);
  EXPECT_EQ(l.GameType, 0);
  EXPECT_EQ(l.ChallengeMode, 3);
  EXPECT_EQ(l.ChallengeName, Text("challenge_name_3", "\""));
  EXPECT_EQ(l.ChDesc, Text("challenge_desc_3", "\n"));
  EXPECT_EQ(l.ChallengeTN, Sprites::find("spr_ChallengeTN_3"));
  // -1 marks a run that is not a trial level.
  EXPECT_EQ(l.StoreGlorpTrialsId, -1);
  EXPECT_EQ(l.SVID, 5);
  EXPECT_TRUE(l.UseInitDoor);
  EXPECT_FALSE(l.GameStarted);
  EXPECT_EQ(l.timer(LvlMGMT::kRunStart), 2);
  // The run's values are set first and the room follows within a few frames.
  ASSERT_TRUE(h->stepUntilRoom("Roo_Main", 3));
  ASSERT_TRUE(h->stepUntil([&] { return h->count("FactoryDoor") > 0; }, 60));
  EXPECT_EQ(h->count("CH3Manager"), 1);
  EXPECT_EQ(h->count("ChallengesMGMT"), 0);
}

// The pause key on the frame go is let go: the back step to the mode screen wins, and the
// saved run is still there to continue, not given up for a challenge that never starts.
TEST_F(ChScreen, ThePauseKeyWithGosReleaseKeepsTheSavedRun) {
  open();
  SaveDataToFile(Json::array({Json::object({{"A_SVID", 0}})}), kAutoSaveKey);
  releaseOnWithKey(*h, must("CHGoBtn"), vk::Escape);
  ASSERT_TRUE(h->stepUntilRoom("Roo_GameMode", 60));
  // Waits beyond the length of go's fade, so a start that was merely delayed would show up in the
  // checks below.
  h->step(CHGoBtn::kFadeFrames + 10);
  EXPECT_EQ(h->room(), "Roo_GameMode");
  EXPECT_TRUE(FileExists(kAutoSaveKey));
  EXPECT_EQ(lvl()->ChallengeMode, -1);
}

TEST_F(ChScreen, StartingTrialLevelFourWritesItsIdAndTierTexts) {
  // A record for level 3 alone makes the page open on level 4, index 3, without touching the
  // arrows.
  open({{0, 1, 2, 3, 4}, {3}});
  toTrialsPage();
  ASSERT_EQ(m().GlorpTrialsPage, 3);
  // A copy, not a reference: the menu object that holds the texts belongs to the room about to be
  // left.
  const std::vector<std::string> texts = h->first<GlorpTrialsMenuMGMT>()->GlorpTrialsDesc;
  release("CHGoBtn");
  ASSERT_TRUE(h->stepUntilRoom("Roo_Main", CHGoBtn::kFadeFrames + 4));
  LvlMGMT& l = *lvl();
  // All trial levels share mode 10; the level itself is kept as a 0-based index in the next field.
  EXPECT_EQ(l.ChallengeMode, 10);
  EXPECT_EQ(l.StoreGlorpTrialsId, 3);
  // Level index 3 owns places 15 to 19 of the flat list, 5 * 3 up to but not including 5 * 4.
  EXPECT_EQ(l.StoreGlorpTrialDesc, std::vector<std::string>(texts.begin() + 15, texts.begin() + 20));
  EXPECT_EQ(l.StoreGlorpTrialDesc[0], "Round 4:\na \"Cursed Figurine\" takes slot 3.");
  EXPECT_EQ(l.StoreGlorpTrialDesc[4], "Round 80:\nyou are left with 1 life.");
  EXPECT_EQ(l.ChallengeName, Text("challenge_name_10", 4));
  EXPECT_EQ(l.ChDesc, Text("challenge_desc_10", "\n", Text("GlorpTrials_Difficulty4")));
  EXPECT_EQ(l.ChallengeTN, Sprites::find("spr_ChallengeTN_13"));
  EXPECT_EQ(l.GameType, 0);
}

// 4:3 and every shape narrower than 16:9 (16:10 here) take the small panel.
TEST_F(ChScreen, OnAFourByThreeScreenThePanelMovesInAndTheArrowsHalve) {
  for (auto [w, hgt] : {std::pair{1440, 1080}, {1920, 1200}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << hgt);
    open(fiveBeaten(), onDisplay(w, hgt));
    toTrialsPage();
    Entity& panel = must("GlorpTrialsDisplay_OutGame");
    EXPECT_EQ(panel.x, 1543);
    Entity& back = must("GlorpTrialsArrowBack");
    EXPECT_EQ(back.y, 340);
    EXPECT_EQ(back.x, 1543 - 72);
    // The size is compared without its sign, so an arrow mirrored by a negative scale passes as
    // well.
    EXPECT_EQ(std::abs(back.xscale), 0.5);
    EXPECT_EQ(must("GlorpTrialsArrowNext").x, 1543 + 80);
    // Within the view, and pressable there.
    pressDown("GlorpTrialsArrowNext");
    EXPECT_EQ(m().GlorpTrialsPage, 1);
    pressDown("GlorpTrialsArrowBack");
    EXPECT_EQ(m().GlorpTrialsPage, 0);
  }
}

// Each tier row's lines end inside the panel's inner sheet, with room to spare, on both
// screens and in every language, on every level. The sheet is painted 6 px in from its
// picture's edges.
TEST_F(ChScreen, TierRowsEndInsideTheInnerSheet) {
  for (int width : {1920, 1440}) {
    open(everything(), onDisplay(width, 1080));
    toTrialsPage();
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      Translation(lang);
      InitTranslations();
      // The tier texts are built on creation, so after a change of language they are made again by
      // hand.
      h->first<GlorpTrialsMenuMGMT>()->onCreate();
      for (int level = 0; level < kTrialLevels; ++level) {
        SCOPED_TRACE(testing::Message() << width << " px, language " << lang << ", level " << level + 1);
        m().GlorpTrialsPage = level;
        step();
        const std::vector<const DrawRecord*> sheet = h->drawsNamed("spr_GlorpTrialsPanelInner");
        ASSERT_EQ(sheet.size(), 1u);
        const SpriteDef& d = Sprites::def(sheet[0]->sprite);
        // The sheet's edges come from where its sprite was drawn, less the 6 px border, all
        // scaled. A sprite 100 wide with its origin at 50, drawn at x 200 and scale 1, would give
        // 156 and 244.
        const double sheetLeft = sheet[0]->x - (d.xorigin - 6) * sheet[0]->xscale;
        const double sheetRight = sheet[0]->x + (d.width - d.xorigin - 6) * sheet[0]->xscale;
        for (int tier = 0; tier < kTierCount; ++tier) {
          const std::string& row = h->first<GlorpTrialsMenuMGMT>()->GlorpTrialsDesc[static_cast<std::size_t>(
              kTierCount * level + tier)];
          const std::vector<const DrawRecord*> drawn = h->drawsNamed(row);
          ASSERT_FALSE(drawn.empty()) << tier;
          for (const DrawRecord* r : drawn) {
            const Box b = drawnTextBox(*r);
            EXPECT_GT(b.left, sheetLeft) << tier;
            EXPECT_LE(b.right, sheetRight - 5) << tier;
            // Line distance as it appears on the screen, the drawn separation times the text's
            // scale. It guards against making a row fit by squeezing its lines together.
            EXPECT_NEAR(r->sep * r->yscale, width == 1920 ? 29 : 20, 1e-9) << "lines keep their spacing";
          }
        }
      }
    }
    ResetLocalisation();
  }
}

// With everything beaten the seal sits on the frame's corner, its star and ribbons clear of
// every page's name (the trials' five levels too), on a wide and a 4:3 screen, in every
// language: no pixel it paints falls in the name's box.
TEST_F(ChScreen, TheAllBeatenSealLeavesEveryNameInView) {
  // The seal as painted pixels, because its box includes transparent corners that may overlap a
  // name without hiding anything.
  const Canvas seal = painted(ch_art::sticker(), 0);
  const SpriteDef& d = Sprites::def(ch_art::sticker());
  for (int width : {1920, 1440}) {
    open(everything(), onDisplay(width, 1080));
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      Translation(lang);
      InitTranslations();
      // The names are stored as finished text, so they are rebuilt for the new language.
      m().onCreate();
      for (int page = 0; page < kChallengePages; ++page) {
        // The trials page is checked once per level, as the name changes with it; every other page
        // once.
        for (int level = 0; level < (m().onTrialsPage() ? kTrialLevels : 1); ++level) {
          if (m().onTrialsPage()) {
            m().GlorpTrialsPage = level;
            // Setting the index directly skips what the arrows do, so the stored name has to be
            // refreshed for the new level.
            m().buildTrialsEntry();
          }
          step();
          SCOPED_TRACE(testing::Message() << width << " px, language " << lang << ", page " << page << ", level " << level);
          const std::vector<const DrawRecord*> stuck = h->drawsNamed("spr_ChallengesSticker");
          ASSERT_EQ(stuck.size(), 1u);
          const DrawRecord& s = *stuck[0];
          const double a = s.angle * 3.14159265358979 / 180, c = std::cos(a), sn = std::sin(a);
          const std::vector<const DrawRecord*> name = h->drawsNamed(m().ChallengeID[static_cast<std::size_t>(m().shownId())]);
          ASSERT_FALSE(name.empty());
          int covered = 0;
          for (const DrawRecord* r : name) {
            const Box b = drawnTextBox(*r);
            for (int y = 0; y < seal.height(); ++y)
              for (int x = 0; x < seal.width(); ++x) {
                // Nearly transparent pixels hide nothing and are left out.
                if (seal.alphaAt(x, y) < 0.1) continue;
                // Turned counterclockwise on the screen (y down) about the sprite's origin.
                const double rx = (x - d.xorigin) * s.xscale, ry = (y - d.yorigin) * s.yscale;
                // Checked with a quarter turn: c is 0 and sn is 1, so a point 10 to the right of
                // the origin lands at s.y - 10, above it, which is counterclockwise where y grows
                // downwards.
                const double px = s.x + rx * c + ry * sn, py = s.y - rx * sn + ry * c;
                // Each comparison adds 0 or 1, so the sum counts seal pixels inside the name's box
                // over all draws of the name.
                covered += px >= b.left && px <= b.right && py >= b.top && py <= b.bottom;
              }
          }
          EXPECT_EQ(covered, 0);
        }
        if (page + 1 < kChallengePages) release("ChPageNext");
      }
    }
    ResetLocalisation();
  }
}

// The road from the mode screen: its Challenges button leads here, and back and the pause
// key lead out again.
TEST(ChallengeRoad, FromTheModeScreenAndBackByButtonAndPauseKey) {
  Harness h(HarnessOptions{.room = "", .seed = 5});
  stepToTitle(h);
  GAME* g = game();
  // The progress flags are set at the title, before the mode screen with its Challenges button is
  // entered.
  g->U_TutorialBeaten = 1;
  g->U_ChallengeMode = 1;
  g->CheckedChallenges = 1;
  clickOn(h, *h.first("PlayBtn"));
  // Waits until the room is running and its fade has ended, so that the next click does not fall
  // into a fade.
  auto settledIn = [&](const char* room) {
    return h.stepUntil([&] { return h.room() == room && rt().roomStarted() && lvl()->GameFader == 0; }, 200);
  };
  // Both ways out are tried in one session; the second round starts from the mode screen the first
  // one returned to.
  for (const bool byKey : {false, true}) {
    SCOPED_TRACE(byKey ? "pause key" : "back button");
    ASSERT_TRUE(settledIn("Roo_GameMode"));
    clickOn(h, *h.first("GMBtn_Challenges"));
    ASSERT_TRUE(settledIn("Roo_Challenges"));
    ASSERT_EQ(h.count("ChallengesMGMT"), 1);
    EXPECT_EQ(lvl()->GameType, 0);
    EXPECT_EQ(lvl()->SVID, 0);
    h.step();
    EXPECT_TRUE(h.drewText(Text("challenge_name_2", "\"")));
    if (byKey) {
      h.tapKey(vk::Escape);
    } else {
      h.mouseOn(*h.first("GMBackBtn"));
      h.step();
      h.click();
    }
    ASSERT_TRUE(h.stepUntilRoom("Roo_GameMode", GMFader::kFadeFrames + 5));
  }
}

}  // namespace
}  // namespace glorp::test
