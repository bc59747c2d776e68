// What each perk class forces when it fires, read from the event log: one table of slot
// occupancy and run state in, forced slots and the cue out.
#include <functional>
#include <algorithm>
#include <regex>
#include <set>
#include <string>
#include "core/game.h"
#include "core/item_kinds.h"
#include "core/localisation.h"
#include "core/names.h"
#include "perk_fixture.h"
#include "perks/perk_mgmt.h"
#include "platform/rng.h"
#include "run/scoring.h"

namespace glorp {
namespace {

using test::Firing;
using test::PerkBoard;

// Kinds by what the perks look at: the pants pop on "10Popped" (base and upgraded), the
// yeti listens to "FirstPop", the crazy straw summons on "10Popped", the skull waits for
// "GlorpDies".
using item_kind::kCrazyStraw, item_kind::kFlamingSkull, item_kind::kPants, item_kind::kPantsUp,
    item_kind::kYeti;

const std::map<int, int> kFive = {{1, kPants}, {2, kYeti}, {3, kPantsUp}, {4, kCrazyStraw}, {5, kFlamingSkull}};
// All seven slots held: the perks that reach slots 6 and 7 show it.
const std::map<int, int> kSeven = {{1, kPants},        {2, kYeti},  {3, kPantsUp}, {4, kCrazyStraw},
                                   {5, kFlamingSkull}, {6, kPants}, {7, kYeti}};

struct Case {
  const char* what;
  int perk;
  std::map<int, int> slots;
  std::function<void()> state;
  std::map<int, int> forced;  // slot -> forced tokens
  bool cue;
};

void none() {}

// The HUD's stopwatch of the shot.
void roundTime(double frames) {
  Entity* hud = firstNamed(named::DrawHUD);
  ASSERT_NE(hud, nullptr);
  setFieldNamed(*hud, named::DrawHUD_RoundTime, frames);
}

std::vector<Case> cases() {
  auto lv = [] { return lvl(); };
  return {
      {"battery: slot 4", 5, kFive, none, {{4, 1}}, true},
      {"waffle: odd slots, 7 empty", 7, kFive, none, {{1, 1}, {3, 1}, {5, 1}}, true},
      {"waffle: odd slots, all held", 7, kSeven, none, {{1, 1}, {3, 1}, {5, 1}, {7, 1}}, true},
      {"springy: slot 5", 10, kFive, none, {{5, 1}}, true},
      {"trophy: slot 3 three times", 13, kFive, none, {{3, 3}}, true},
      {"meaty: 5..7 twice, 6 and 7 empty", 15, kFive, none, {{5, 2}}, true},
      {"meaty: 5..7 twice, all held", 15, kSeven, none, {{5, 2}, {6, 2}, {7, 2}}, true},
      {"cheesy: every item", 6, kFive, none, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, true},
      {"snake eyes: every item", 1, kFive, none, {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, true},
      {"archaic: not the upgraded one", 26, kFive, none, {{1, 1}, {2, 1}, {4, 1}, {5, 1}}, true},
      {"eggy: the summoner", 22, kFive, none, {{4, 1}}, true},
      {"zombie: first-pop listeners", 9, kFive, none, {{2, 1}}, true},
      {"warlock: lost-Glorp listeners", 27, kFive, none, {{5, 1}}, true},
      {"card tower: popped-peg counters", 21, kFive, none, {{1, 1}, {3, 1}, {4, 1}}, true},
      {"chaotic: the one item", 8, {{3, kPants}}, none, {{3, 1}}, true},
      {"chaotic: no item", 8, {}, none, {}, true},
      {"spicy kebab: rightmost", 32, kFive, none, {{5, 1}}, true},
      {"drainer: leftmost", 20, {{2, kYeti}, {6, kPants}}, none, {{2, 1}}, true},
      {"drainer: no item, no cue", 20, {}, none, {}, false},
      {"tornado: 3 jumbles", 19, {{2, kYeti}, {4, kPants}}, [=] { lv()->JumbleCountRound = 3; }, {{2, 6}}, true},
      {"tornado: no jumble, no cue", 19, kFive, none, {}, false},
      {"speedy: lost 80 frames in", 4, kFive, [] { roundTime(80); }, {{1, 1}, {2, 1}, {3, 1}}, true},
      {"speedy: at 90 frames", 4, kFive, [] { roundTime(90); }, {{1, 1}, {2, 1}, {3, 1}}, true},
      {"speedy: at 91 frames", 4, kFive, [] { roundTime(91); }, {}, true},
      {"buckshot: first pop on a top peg", 23, kFive,
       [=] { lv()->Initial_HighPegNum = 8, lv()->Initial_FirstPegNum = 8; }, {{1, 2}, {2, 2}}, true},
      {"buckshot: first pop lower", 23, kFive, [=] { lv()->Initial_HighPegNum = 8, lv()->Initial_FirstPegNum = 4; },
       {}, true},
      {"buckshot: before any launch", 23, kFive, [=] { lv()->Initial_FirstPegNum = -1; }, {}, true},
      {"candle: goal reached", 18, kFive, [=] { lv()->PotentialNum = 100; }, {{5, 2}}, true},
      {"candle: just short", 18, kFive, [=] { lv()->PotentialNum = 99; }, {}, true},
      {"charity: twice the goal", 17, kFive, [=] { lv()->PotentialNum = 200; },
       {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}, true},
      {"charity: short of twice", 17, kFive, [=] { lv()->PotentialNum = 199; }, {}, true},
      {"cubey: 5 items", 16, kFive, none, {}, true},
      {"cubey: 4 items, slot 4 empty", 16, {{1, kPants}, {2, kPants}, {3, kPants}, {5, kPants}}, none, {}, true},
      {"cubey: 4 items", 16, {{1, kPants}, {2, kPants}, {3, kPants}, {4, kPants}}, none, {{4, 4}}, true},
      {"croissant: 4 lives", 30, kFive, [] { Lives = 4; }, {{3, 1}}, true},
      {"croissant: 5 lives never", 30, kFive, [] { Lives = 5; }, {}, true},
      {"croissant: no life", 30, kFive, [] { Lives = 0; }, {}, true},
      {"jam croissant: 4 lives", 31, kFive, [] { Lives = 4; }, {{3, 1}}, true},
      {"ping pong: only the cue", 11, kFive, none, {}, true},
      {"penny: 20 coins", 14, kFive, [] { Money = 20; }, {{4, 2}}, true},
      {"penny: 6 coins, no cue", 14, kFive, [] { Money = 6; }, {}, false},
      {"void: slot 7 empty", 24, kFive, none, {}, true},
      {"void: two empty slots", 24, {{1, kPants}, {2, kPants}, {3, kPants}, {4, kPants}, {7, kPants}}, none, {{7, 4}},
       true},
      {"enlightened: alone", 25, kFive, none, {{3, 1}}, true},
      {"enlightened: with two others", 25, kFive, [] { TakePerk(6), TakePerk(6); }, {{3, 3}}, true},
      {"gourmet: 20 foods", 28, {{7, kPants}}, [=] { lv()->CounterFoodsEaten = 20; }, {{7, 2}}, true},
      {"gourmet: 9 foods", 28, {{7, kPants}}, [=] { lv()->CounterFoodsEaten = 9; }, {}, true},
      {"lunar: round 14", 29, {{6, kPants}}, [] { CurrentRnd = 14; }, {{6, 2}}, true},
      {"lunar: round 6", 29, {{6, kPants}}, [] { CurrentRnd = 6; }, {}, true},
  };
}

TEST_F(PerkBoard, EachPerkForcesItsSlotsAndCuesAsItsRuleSays) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.what);
    TakeAllPerksAway();
    fill(c.slots);
    LvlMGMT& l = *lvl();
    l.JumbleCountRound = 0;
    l.Initial_HighPegNum = l.Initial_FirstPegNum = -1;
    l.PotentialNum = 0;
    l.CounterFoodsEaten = 0;
    Goal = 100;
    Money = 0;
    Lives = 3;
    CurrentRnd = 1;
    c.state();
    const Firing f = fireOnce(take(c.perk));
    ASSERT_TRUE(f.fired);
    for (int s = 1; s <= kItemSlots; ++s) {
      const auto it = c.forced.find(s);
      EXPECT_EQ(f.forced[static_cast<std::size_t>(s)], it == c.forced.end() ? 0 : it->second) << "slot " << s;
    }
    EXPECT_EQ(f.cue, c.cue);
  }
}

// The perks that draw: the cue and the forced item follow the draw.
TEST_F(PerkBoard, ChancePerksForceOnlyOnTheirDraw) {
  fill(kFive);
  ParPerk& kebab = take(2);
  ParPerk& ray = take(3);
  int kebabCues = 0, kebabForced = 0, rayForced = 0, rayCues = 0;
  // Each perk's draw is the game generator's next one: a copy of it tells beforehand
  // whether the kebab (one in two) and the ray gun (four in ten) hit.
  Rng script(0);
  for (int i = 0; i < 60; ++i) {
    SCOPED_TRACE(i);
    ASSERT_TRUE(script.restoreState(rt().rng().saveState()));
    const bool kebabHits = script.irandomRange(1, 2) <= 1;
    const Firing k = fireOnce(kebab);
    EXPECT_EQ(k.cue, kebabHits);
    kebabCues += k.cue;
    kebabForced += k.forced[5];
    EXPECT_EQ(k.forced[5], k.cue ? 1 : 0);  // the rightmost only, and only with the cue
    ASSERT_TRUE(script.restoreState(rt().rng().saveState()));
    const bool rayHits = script.irandomRange(1, 10) <= 4;
    const Firing r = fireOnce(ray);
    EXPECT_EQ(r.forced[3], rayHits ? 1 : 0);
    rayCues += r.cue;
    rayForced += r.forced[3];
  }
  EXPECT_EQ(kebabForced, kebabCues);
  EXPECT_GT(kebabCues, 15);
  EXPECT_LT(kebabCues, 45);
  EXPECT_EQ(rayCues, 60);  // the ray gun cues whether or not it hit
  EXPECT_GT(rayForced, 10);
  EXPECT_LT(rayForced, 38);

  // Without items the kebab still cues on half its draws.
  clearSlots();
  int emptyCues = 0;
  for (int i = 0; i < 40; ++i) emptyCues += fireOnce(kebab).cue;
  EXPECT_GT(emptyCues, 8);
  EXPECT_LT(emptyCues, 32);
}

// Between one and three lives the croissant hits one time in four a life, on the game
// generator's next draw.
TEST_F(PerkBoard, TheCroissantsOddsGrowWithTheLivesLeft) {
  fill(kFive);
  ParPerk& croissant = take(30);
  Rng script(0);
  for (double lives : {1.0, 2.0, 3.0}) {
    Lives = lives;
    int hits = 0;
    for (int i = 0; i < 24; ++i) {
      SCOPED_TRACE(std::to_string(lives) + " lives, firing " + std::to_string(i));
      ASSERT_TRUE(script.restoreState(rt().rng().saveState()));
      const bool hit = script.irandomRange(1, 4) <= lives;
      const Firing f = fireOnce(croissant);
      EXPECT_EQ(f.forced[3], hit ? 1 : 0);
      hits += hit;
    }
    EXPECT_GT(hits, 0) << lives;
  }
}

TEST_F(PerkBoard, SnakeEyesSwitchesSlotTwoOffUntilTheShotIsSettled) {
  fill(kFive);
  const Firing f = fireOnce(take(1));
  EXPECT_EQ(f.forced[2], 1);
  auto* two = rt().find(im().ItemInst[2])->as<ItemParent>();
  EXPECT_TRUE(two->DisableItem);
  for (int s : {1, 3, 4, 5}) EXPECT_FALSE(rt().find(im().ItemInst[static_cast<std::size_t>(s)])->as<ItemParent>()->DisableItem);
  // Its forced token is used up without effect.
  const std::size_t before = effects.size();
  h->step(4);
  for (std::size_t i = before; i < effects.size(); ++i) EXPECT_NE(effects[i].slot, 2);
}

TEST_F(PerkBoard, DrainerAndCharityTakeTheirShareOffTheShot) {
  fill(kFive);
  Goal = 100;
  struct Take {
    int perk;
    double score, left;
  } takes[] = {
      {20, 10, 9},      // 3 % of 10 is raised to the least, 1
      {20, 0, 0},       // nothing to take: the score stays 0
      {20, 1000, 970},  // 3 %
      {17, 200, 150},   // a quarter, at exactly twice the goal
      {17, 150, 150},   // short of twice the goal: no cut
  };
  for (const Take& t : takes) {
    SCOPED_TRACE(t.perk);
    TakeAllPerksAway();
    lvl()->PotentialNum = t.score;
    fireOnce(take(t.perk));
    EXPECT_DOUBLE_EQ(lvl()->PotentialNum, t.left);
  }
}

// Every perk's description, filled in as the tooltip shows it, reads as one statement in all
// four languages: nothing left to fill, no chance stated by both the trigger and the body,
// and no two numbers run together.
TEST_F(PerkBoard, EveryFilledDescriptionReadsCleanlyInEveryLanguage) {
  const std::regex markup(R"(\[/?c[^\]]*\])"), percent(R"((\d+)%)"), twoNumbers(R"(\d\s+\d)");
  for (int language = 0; language < 4; ++language) {
    Translation(language);
    InitTranslations();
    PerkMGMT fresh;  // its table, filled in this language
    fresh.onCreate();
    for (int id = 1; id < kPerkRows; ++id) {
      const std::string text = std::regex_replace(fresh.PerkDesc[static_cast<std::size_t>(id)], markup, "");
      const std::string trigger = fresh.PerkTrigText[static_cast<std::size_t>(id)];
      const std::string body = text.substr(std::min(text.size(), trigger.size()));
      SCOPED_TRACE(std::to_string(language) + " perk " + std::to_string(id) + ": " + text);
      EXPECT_EQ(text.find('{'), std::string::npos);
      EXPECT_FALSE(std::regex_search(body, twoNumbers));
      std::smatch m;
      if (std::regex_search(trigger, m, percent)) {
        EXPECT_EQ(body.find(m[1].str() + "%"), std::string::npos);
      }
    }
  }
  Translation(0);
  InitTranslations();
}

// Each row of the table makes the class that answers to that row, and each class answers
// to a row of its own.
TEST_F(PerkBoard, EachRowMakesTheClassOfItsId) {
  std::set<int> answered;
  for (const PerkClassData* d : PerkClasses()) EXPECT_TRUE(answered.insert(d->id).second) << d->name();
  EXPECT_EQ(answered.size(), static_cast<std::size_t>(kPerkRows - 1));
  EXPECT_EQ(answered.count(perk_kind::kNone), 0u);
  for (int id = 1; id < kPerkRows; ++id) {
    SCOPED_TRACE(id);
    const std::string cls = pm().PerkObj[static_cast<std::size_t>(id)];
    EXPECT_EQ(cls, perk_kind::ClassName(id));
    ParPerk& p = take(id);
    EXPECT_EQ(p.data().id, id);
    EXPECT_EQ(std::string(p.cls().name), cls);
  }
}

}  // namespace
}  // namespace glorp
