// The Mind's Eye assist, driven in the real main board room: the button's switch, the
// panel's counters, the fire tags under held items and the live and resting looks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "board/ball.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/gfx.h"
#include "presentation/minds_eye.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

// Fill colours of the counter panel: green while the shot's own counts are live, grey while the
// last shot's counts rest on screen.
constexpr int kGreen = rgb(0, 255, 0), kGrey = rgb(64, 64, 64);
// Fill colours of the fire tags in the same two states. A tag and the panel must agree on the
// state, which the looks test checks case by case.
constexpr int kTagLive = rgb(255, 255, 102), kTagRest = rgb(192, 192, 192);

// Boots the game with a fixed seed, jumps to the main board room and finds the overlay's pieces in
// the list of things drawn. The overlay is judged by that list and by the globals, so a step must
// run between a change of state and the look at its drawing.
struct MindsEye : ::testing::Test {
  std::unique_ptr<Harness> h;

  void SetUp() override {
    h = std::make_unique<Harness>(test::HarnessOptions{.room = "", .seed = 7});
    // At most ten frames are spent leaving the first room, so a boot that never gets past it fails
    // at a check instead of hanging the test.
    for (int i = 0; i < 10 && h->room() == "Roo_PreInit"; ++i) h->step();
    ASSERT_NE(lvl(), nullptr);
    lvl()->GameFader = 0;
    h->world().gotoRoom("Roo_Main");
    ASSERT_TRUE(h->stepUntil([] { return rt().room() == "Roo_Main" && rt().roomStarted(); }, 5));
    for (Entity* title : h->all("TitleMGMT")) title->destroy();
    h->step(5);
    ASSERT_NE(button(), nullptr);
  }
  // ToggleMindsEye is a global and outlives the harness. Left at 1, it would break the next test,
  // which expects to start with the overlay off.
  void TearDown() override { ToggleMindsEye = 0; }

  AssistModeBtn* button() { return rt().first<AssistModeBtn>(); }
  ItemMGMT& items() { return *rt().first<ItemMGMT>(); }
  // A press and release over the button, as a player clicks it.
  void pressButton() {
    // The step between the move and the click gives the button one frame with the pointer already
    // on it.
    h->mouse(button()->x, button()->y);
    h->step();
    h->click();
  }
  // The panel's box this frame, or nullptr.
  const DrawRecord* panel() {
    // The panel is known only by its shape: a filled rectangle whose corner sits at 368, 806. The
    // pointer leads into the harness's list of draws, so fetch it again after each step. If the
    // panel moves, these numbers must move too, or the checks that it is hidden would pass for
    // nothing.
    for (const DrawRecord& d : h->draws())
      if (d.kind == DrawRecord::Kind::Rect && !d.outline && d.x == 368 && d.y == 806) return &d;
    return nullptr;
  }
  // The last copy of a text this frame: an outlined text draws its outline first.
  const DrawRecord* textDrawn(const std::string& s) {
    const DrawRecord* last = nullptr;
    for (const DrawRecord& d : h->draws())
      if (d.kind == DrawRecord::Kind::Text && d.name == s) last = &d;
    return last;
  }
  // The fill of the tag box under a slot, or nullptr when there is none.
  const DrawRecord* tagBox(int slot) {
    // A tag's width follows its text, so the box is matched by its top edge, 33 below the slot,
    // and by spanning the slot's centre x, not by its exact sides.
    const auto s = static_cast<std::size_t>(slot);
    for (const DrawRecord& d : h->draws())
      if (d.kind == DrawRecord::Kind::Rect && !d.outline && d.y == items().ItemY[s] + 33 &&
          d.x < items().ItemX[s] && d.x2 > items().ItemX[s])
        return &d;
    return nullptr;
  }
  ItemParent* hold(int kind, int slot) {
    // The check here doesn't stop the test and the result may still be null, so a caller that goes
    // on to use the item asserts it again.
    ItemParent* item = PlaceItem(items(), kind, slot);
    EXPECT_NE(item, nullptr) << "kind " << kind;
    return item;
  }
  void ballInPlay() {
    // The mode and the ball are set up by hand. With no gravity and no speed the ball hangs where
    // it was made, so its movement neither scores nor ends the shot while the looks are checked.
    GameMode = 1;
    auto* b = rt().create<ParGlorp>(960, 700, "Ent");
    b->gravity = 0;
    b->setSpeed(0);
  }
};

// The on and off cycle runs twice, because an overlay left behind by the first round would only
// show up as a count of two in the second.
TEST_F(MindsEye, TheButtonSwitchesTheOverlayAndNeverLeavesTwo) {
  EXPECT_EQ(ToggleMindsEye, 0);
  EXPECT_EQ(h->count("MindsEyeMGMT"), 0);
  h->step();
  EXPECT_EQ(panel(), nullptr);
  EXPECT_DOUBLE_EQ(button()->alpha, 0.5);

  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    pressButton();
    EXPECT_EQ(ToggleMindsEye, 1);
    EXPECT_EQ(h->count("MindsEyeMGMT"), 1);
    EXPECT_DOUBLE_EQ(button()->alpha, 1);
    // The pointer still rests on the button after the click, so the hover form of the sprite is
    // expected here and the plain one only once the mouse has moved away.
    EXPECT_EQ(Sprites::def(button()->sprite).name, "spr_MindsEyeOnHov");
    // The overlay exists as soon as the click is over; the extra step gives it a full frame in
    // which to draw its panel.
    h->step();
    EXPECT_NE(panel(), nullptr);

    pressButton();
    EXPECT_EQ(ToggleMindsEye, 0);
    EXPECT_EQ(h->count("MindsEyeMGMT"), 0);
    EXPECT_DOUBLE_EQ(button()->alpha, 0.5);
    EXPECT_EQ(Sprites::def(button()->sprite).name, "spr_MindsEyeOffHov");
    h->step();
    EXPECT_EQ(panel(), nullptr);
  }
  // Away from the button it shows its resting sprite, and a press elsewhere does nothing.
  h->mouse(960, 700);
  h->step(2);
  EXPECT_EQ(Sprites::def(button()->sprite).name, "spr_MindsEyeOff");
  h->mouse(1500, 900);
  h->step();
  h->click();
  EXPECT_EQ(ToggleMindsEye, 0);
}

TEST_F(MindsEye, TheSwitchSoundsAndSaysItsState) {
  h->mouse(button()->x, button()->y);
  h->step();
  // Press and release are stepped apart here, so the sound is counted over one whole click:
  // exactly one, whichever half of the click makes it.
  h->press();
  h->step();
  h->release();
  h->step();
  EXPECT_EQ(h->played("snd_MindsEyeOn"), 1);
  h->step();
  EXPECT_TRUE(h->drewText("Mind's Eye on"));
  h->click();
  EXPECT_EQ(h->played("snd_MindsEyeOff"), 1);
}

TEST_F(MindsEye, TheSwitchOutlivesTheRoomAndTheButtonMakesTheOverlayAnew) {
  pressButton();
  ASSERT_EQ(h->count("MindsEyeMGMT"), 1);
  h->world().restartRoom();
  // The wait asks for the button as well as the started room, since button() is used without a
  // null check below. The overlay went with the old room; only the global says that it should be
  // there.
  ASSERT_TRUE(h->stepUntil([] { return rt().roomStarted() && rt().exists<AssistModeBtn>(); }, 5));
  h->step();
  EXPECT_EQ(ToggleMindsEye, 1);
  EXPECT_EQ(h->count("MindsEyeMGMT"), 1);
  EXPECT_DOUBLE_EQ(button()->alpha, 1);
}

TEST_F(MindsEye, CountersShowTheShotsValues) {
  pressButton();
  LvlMGMT& l = *lvl();
  // The values stand on both sides of the point where numbers are shortened: 999 is written in
  // full, 1000 becomes 1.0 K and 12345 becomes 12.3 K. Zero is still shown as a number.
  l.CounterPegsPop = 999;
  l.CounterPegsDub = 1000;
  l.CounterPegsHaf = 3;
  l.CounterPegsFullPops = 12345;
  l.CounterGlorpDeaths = 1;
  l.CounterWallHits = 7;
  l.CounterBounces = 0;
  l.CounterSummons = 42;
  h->step();
  const struct {
    const char* line;
    int colour;
  } cases[] = {
      {"Peg hits: 999", rgb(255, 255, 204)},     {"Doubled: 1.0 K", rgb(230, 255, 204)},
      {"Halved: 3", rgb(255, 204, 204)},         {"Destroyed: 12.3 K", rgb(255, 217, 179)},
      {"Deaths: 1", rgb(194, 194, 214)},         {"Wall hits: 7", rgb(209, 179, 255)},
      {"Bounces: 0", rgb(204, 255, 255)},        {"Summons: 42", rgb(255, 204, 255)},
  };
  // The order of the cases is the order on the panel, because the index gives the row: the first
  // line is at y 816 and the eighth at 816 + 25 * 7 = 991.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    const DrawRecord* d = textDrawn(cases[i].line);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->colour, cases[i].colour);
    EXPECT_EQ(d->x, 378);
    EXPECT_EQ(d->y, 816 + 25 * static_cast<double>(i));
    // Every line stays inside the panel.
    Gfx& g = h->world().gfx();
    // textWidth measures in the font set last and without scale, so the font of the drawn line is
    // set first and the width multiplied by its xscale.
    g.setFont(d->font);
    EXPECT_LE(d->x + g.textWidth(d->name) * d->xscale, 562);
  }
}

TEST_F(MindsEye, TagsOnlyUnderHeldItemsThatAreNotFood) {
  // Guards the premise of the test: should kind 1 stop being a food in the item table, this fails
  // at once and not the tag checks further down.
  ASSERT_EQ(items().ItemType[1], 1);  // kind 1 is a food
  ItemParent* pants = hold(0, 1);
  hold(1, 3);
  ItemParent* other = hold(5, 4);
  ASSERT_TRUE(pants && other);
  // No shot is running, so the tags show the count of the previous turn; that is the field to fill
  // in.
  pants->PrevTurnFireNum = 4;
  other->PrevTurnFireNum = 1000;
  pressButton();
  h->step();
  EXPECT_NE(tagBox(1), nullptr);
  EXPECT_EQ(tagBox(2), nullptr);  // empty
  EXPECT_EQ(tagBox(3), nullptr);  // a food
  EXPECT_NE(tagBox(4), nullptr);
  EXPECT_NE(textDrawn("x4"), nullptr);
  EXPECT_NE(textDrawn("x1.0 K"), nullptr);
  // The box grows with the text: 4 pixels a character each side, and 10 more.
  const DrawRecord* box = tagBox(4);
  ASSERT_NE(box, nullptr);
  // "x1.0 K" has six characters, so each side is 4 * 6 + 10 = 34 wide and the whole box 68.
  EXPECT_DOUBLE_EQ(box->x2 - box->x, 2 * (4 * 6 + 10));
  // Counting the texts that start with an x also catches a tag drawn without a box, which the box
  // checks on the empty slot and the food would miss.
  int tags = 0;
  for (const DrawRecord& d : h->draws())
    if (d.kind == DrawRecord::Kind::Text && !d.name.empty() && d.name[0] == 'x') ++tags;
  EXPECT_EQ(tags, 2);
}

TEST_F(MindsEye, LiveAndRestingLooks) {
  ItemParent* item = hold(0, 1);
  ASSERT_NE(item, nullptr);
  // The two counts differ so that the text alone tells which one is shown: x2 is this shot's, x5
  // the previous turn's.
  item->RndFireNum = 2;
  item->PrevTurnFireNum = 5;
  pressButton();
  struct Case {
    const char* what;
    double round, gameMode;
    bool updated, live;
  };
  // A ball in play is live in any case. Without one, the look is live only past round 1 and only
  // until the counts have been moved; in round 1 it rests as soon as the shot is over.
  const Case cases[] = {
      {"round 1 before a launch", 1, 0, true, false},
      {"round 1 after a shot, counts not moved yet", 1, 0, false, false},
      {"a ball in play", 1, 1, false, true},
      {"a later round, counts not moved yet", 2, 0, false, true},
      {"a later round, counts moved", 2, 0, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CurrentRnd = c.round;
    if (c.gameMode != 0) ballInPlay();
    lvl()->UpdatedMindsEyeRFN = c.updated;
    h->step();
    GameMode = c.gameMode;
    // The case's values are written again after the first step, so the frame under test draws from
    // them whatever that step did to them.
    lvl()->UpdatedMindsEyeRFN = c.updated;
    h->step();
    const DrawRecord* box = panel();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->colour, c.live ? kGreen : kGrey);
    EXPECT_DOUBLE_EQ(box->alpha, 0.5);
    const DrawRecord* line = textDrawn("Peg hits: 0");
    ASSERT_NE(line, nullptr);
    EXPECT_DOUBLE_EQ(line->alpha, c.live ? 1 : 0.7);
    const DrawRecord* tag = tagBox(1);
    ASSERT_NE(tag, nullptr);
    EXPECT_EQ(tag->colour, c.live ? kTagLive : kTagRest);
    EXPECT_NE(textDrawn(c.live ? "x2" : "x5"), nullptr);
    // The ball and the mode are cleared so that the next case doesn't inherit a shot in play.
    for (Entity* b : h->all("ParGlorp")) b->destroy();
    GameMode = 0;
  }
}

TEST_F(MindsEye, HiddenInTheTutorialThePauseMenuAndAfterALostRun) {
  hold(0, 1);
  pressButton();
  h->step();
  ASSERT_NE(panel(), nullptr);
  struct Case {
    const char* what;
    void (*set)(LvlMGMT&, bool);
  };
  // Each entry turns one reason for hiding on and off again. TutSeq is a global, with -1 for no
  // tutorial, so that entry ignores the level it is given.
  const Case cases[] = {
      {"tutorial", [](LvlMGMT&, bool on) { TutSeq = on ? 3 : -1; }},
      {"pause menu", [](LvlMGMT& l, bool on) { l.PauseMenu = on ? 1 : 0; }},
      {"run lost", [](LvlMGMT& l, bool on) { l.GameOver = on ? 1 : 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.set(*lvl(), true);
    h->step();
    EXPECT_EQ(panel(), nullptr);
    EXPECT_EQ(tagBox(1), nullptr);
    // Hiding only stops the drawing. The switch keeps its value, which is why the panel returns
    // without another press.
    EXPECT_EQ(ToggleMindsEye, 1);
    c.set(*lvl(), false);
    h->step();
    EXPECT_NE(panel(), nullptr);
  }
}

TEST_F(MindsEye, AfterAMissedShotInRoundOneTheTagsShowItsCountsOnceMoved) {
  // A real shot: the launcher zeroes the counts, the settlement moves them 3 frames after
  // the shot state is reset.
  ItemParent* item = hold(0, 1);
  ASSERT_NE(item, nullptr);
  pressButton();
  h->aimAndLaunch(960, 900);
  ASSERT_TRUE(h->stepUntil([] { return GameMode != 0; }, 60));
  // Adding to the count makes it at least 3, so the tag's text can be told from an empty count
  // even if the item never fired in the real shot.
  item->RndFireNum += 3;  // as if it fired three more times this shot
  h->step();
  EXPECT_NE(textDrawn(mindsEyeTag(item->RndFireNum)), nullptr);
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 0; }, 2000));
  // Read in the short gap between the end of the shot and the settlement, which moves this count
  // to PrevTurnFireNum and zeroes it. Read any later, it would be 0.
  const double fired = item->RndFireNum;
  h->step();
  const DrawRecord* box = panel();
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->colour, kGrey);  // round 1: grey at once
  ASSERT_TRUE(h->stepUntil([&] { return lvl()->UpdatedMindsEyeRFN; }, 10));
  h->step();
  EXPECT_EQ(item->PrevTurnFireNum, fired);
  EXPECT_EQ(item->RndFireNum, 0);
  EXPECT_NE(textDrawn(mindsEyeTag(fired)), nullptr);
}

}  // namespace
}  // namespace glorp
