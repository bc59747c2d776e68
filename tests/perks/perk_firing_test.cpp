// Perk tokens, the stagger, the queue cap, the row and its badge, the tooltip, the
// mystery box and the growing descriptions, and a whole shot with perks and items.
#include <algorithm>
#include <cmath>

#include "board/ball.h"
#include "cafe/cafe.h"
#include "core/event_names.h"
#include "core/game.h"
#include "core/localisation.h"
#include "items/game_events.h"
#include "items/item_cues.h"
#include "items/item_descriptions.h"
#include "perk_fixture.h"
#include "perks/perk_flight.h"
#include "perks/perks.h"
#include "run/lvl_prep.h"

namespace glorp {
namespace {

using test::Firing;
using test::PerkBoard;
using test::lines;

bool has(const std::vector<std::string>& v, const std::string& s) { return std::find(v.begin(), v.end(), s) != v.end(); }

TEST_F(PerkBoard, TheTableIsBuiltAsTheRunStarts) {
  const PerkMGMT& m = pm();
  ASSERT_EQ(m.PerkObj.size(), static_cast<std::size_t>(kPerkRows));
  EXPECT_EQ(m.PerkObj[0], "");
  EXPECT_EQ(m.PerkDesc[0], Text("perk_desc0"));
  for (int id = 1; id < kPerkRows; ++id) {
    const auto i = static_cast<std::size_t>(id);
    SCOPED_TRACE(m.PerkObj[i]);
    // A description is its trigger's text then its filled body, with nothing between.
    EXPECT_EQ(m.PerkTrigText[i], Text(m.PerkTrigger[i]));
    EXPECT_TRUE(gameEventNamed(m.PerkTrigger[i]).has_value()) << m.PerkTrigger[i];  // a perk waits for an event
    EXPECT_EQ(m.PerkDesc[i], m.PerkTrigText[i] + m.PerkDescBase[i]);
    EXPECT_EQ(m.PerkDescBase[i].front(), '\n');
    EXPECT_EQ(m.PerkDescBase[i].find('{'), std::string::npos);  // every placeholder filled
    EXPECT_NE(m.PerkID[i], "perk_name" + std::to_string(id));
    EXPECT_NE(PerkIcon(m.PerkObj[i]), kNoSprite);
  }
  std::vector<int> rare, ultra, unpooled, alt;
  for (int id = 1; id < kPerkRows; ++id) {
    const auto i = static_cast<std::size_t>(id);
    if (m.PerkTier[i] == 1) rare.push_back(id);
    if (m.PerkTier[i] == 2) ultra.push_back(id);
    if (m.InPerkItemPool[i] == 0) unpooled.push_back(id);
    if (m.AltPerkDescVal[i] == 1) alt.push_back(id);
  }
  EXPECT_EQ(rare, (std::vector<int>{1, 11, 13, 15, 16, 17, 19}));
  EXPECT_EQ(ultra, (std::vector<int>{5, 14, 25}));
  EXPECT_EQ(unpooled, (std::vector<int>{2, 11, 30, 31, 32}));
  EXPECT_EQ(alt, (std::vector<int>{1}));
  // Icons are each the perk's own.
  std::vector<SpriteId> icons;
  for (int id = 1; id < kPerkRows; ++id) icons.push_back(PerkIcon(m.PerkObj[static_cast<std::size_t>(id)]));
  std::sort(icons.begin(), icons.end());
  EXPECT_EQ(std::adjacent_find(icons.begin(), icons.end()), icons.end());
}

TEST_F(PerkBoard, ARewrittenTriggerReachesPerksMadeAfterIt) {
  pm().setTrigger(7, "PegFullPop");
  EXPECT_EQ(pm().PerkDesc[7], Text("PegFullPop") + pm().PerkDescBase[7]);
  ParPerk& waffle = take(7);
  EXPECT_EQ(waffle.EvType, "PegFullPop");
  GameEv("FirstPop");
  EXPECT_TRUE(waffle.PerkQueue.empty());
  GameEv("PegFullPop");
  EXPECT_EQ(waffle.PerkQueue.size(), 1u);
}

TEST_F(PerkBoard, PerksOnOneEventAreStaggeredThreeFramesApartBusyOnesIncluded) {
  GameMode = 1;
  ParPerk& a = take(7);
  ParPerk& b = take(23);
  ParPerk& c = take(7);
  // The first is still busy with a token from before: it keeps its timer but still counts.
  PushPerkToken(a, 5);
  GameEv("FirstPop");
  const auto tokens = lines(EventLogEntry::Kind::PerkToken);
  EXPECT_EQ(tokens, (std::vector<std::string>{"perktoken FirstPop Perk_Waffle #1 busy",
                                              "perktoken FirstPop Perk_Buckshot #2 in 4",
                                              "perktoken FirstPop Perk_Waffle #3 in 7"}));
  EXPECT_EQ(a.timer(0), 5);
  EXPECT_EQ(a.PerkQueue.size(), 2u);
  EXPECT_EQ(b.timer(0), 4);
  EXPECT_EQ(c.timer(0), 7);
  EXPECT_EQ(pm().PerkTrigTickUp, 0);
  // A lone listener fires on the next frame; a second token follows 3 frames later.
  TakeAllPerksAway();
  ParPerk& lone = take(6);
  EventLog::get().clear();
  const std::uint64_t at = h->frame();
  GameEv("3Second");
  GameEv("3Second");
  h->step(5);
  std::vector<std::uint64_t> fired;
  for (const EventLogEntry& e : EventLog::get().entries())
    if (e.kind == EventLogEntry::Kind::PerkFire) fired.push_back(e.frame - at);
  EXPECT_EQ(fired, (std::vector<std::uint64_t>{1, 4}));
  EXPECT_TRUE(lone.PerkQueue.empty());
  // An event nobody owns changes no perk.
  GameEv("PegHalved");
  EXPECT_TRUE(lone.PerkQueue.empty());
}

TEST_F(PerkBoard, ATokenDueWithNoBallOrWhileDisabledIsSpentWithoutACue) {
  fill({{1, 0}, {3, 0}});
  ParPerk& waffle = take(7);
  struct Due {
    const char* what;
    double gameMode;
    bool disabled;
    bool effective;
  } dues[] = {{"aiming", 0, false, false}, {"disabled", 1, true, false}, {"in play", 1, false, true}};
  for (const Due& d : dues) {
    SCOPED_TRACE(d.what);
    waffle.DisablePerk = d.disabled;
    EventLog::get().clear();
    PushPerkToken(waffle, 1);
    GameMode = d.gameMode;
    h->step();
    const auto fires = lines(EventLogEntry::Kind::PerkFire);
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_EQ(fires[0], d.effective ? "perkfire Perk_Waffle #1 effective cue" : "perkfire Perk_Waffle #1 spent");
    EXPECT_EQ(lines(EventLogEntry::Kind::Forced).size(), d.effective ? 2u : 0u);
    EXPECT_TRUE(waffle.PerkQueue.empty());
    // A perk firing is never an item firing.
    EXPECT_EQ(lvl()->ItemActvn, 0);
  }
}

// A forced end of the shot (the abort button, a cleared board) drops every perk token still
// waiting: nothing fires late, and the waiter has nothing left to wait for.
TEST_F(PerkBoard, AForcedEndDropsEveryWaitingPerkToken) {
  fill({{1, 0}, {3, 0}});
  const Id shown = take(7).id();
  const Id copy = take(7).id();
  auto perk = [](Id id) { return rt().find(id)->as<ParPerk>(); };
  GameMode = 1;
  for (int i = 0; i < 3; ++i) PushPerkToken(*perk(shown), 20);
  PushPerkToken(*perk(copy), 20);
  lvl()->ForceEndRound = 1;
  rt().create<LvlPrep>(0, 0, "GAME")->setTimer(LvlPrep::kCheck, 1);
  h->step();
  for (Id id : {shown, copy}) {
    EXPECT_TRUE(perk(id)->PerkQueue.empty());
    EXPECT_FALSE(perk(id)->timerRunning(ParPerk::kFire));
  }
  EventLog::get().clear();
  h->step(60);
  EXPECT_TRUE(lines(EventLogEntry::Kind::PerkFire).empty()) << "a dropped token fired late";
  EXPECT_FALSE(rt().exists<LvlPrep>()) << "the forced end was settled";
  EXPECT_FALSE(ShotPending());
}

TEST_F(PerkBoard, AQueueHoldsAtMost256TokensFromAnySource) {
  ParPerk& waffle = take(7);
  for (int i = 0; i < 300; ++i) QueueNewestPerk(1);
  EXPECT_EQ(waffle.PerkQueue.size(), kPerkQueueCap);
  EXPECT_EQ(lines(EventLogEntry::Kind::PerkDropped).size(), 44u);
  GameEv("FirstPop");
  EXPECT_EQ(waffle.PerkQueue.size(), kPerkQueueCap);
  // Every owned perk gets one more through the gem's routine; none is owned: false.
  ParPerk& other = take(6);
  EXPECT_TRUE(QueueEveryPerk());
  EXPECT_EQ(other.PerkQueue.size(), 1u);
  TakeAllPerksAway();
  EXPECT_FALSE(QueueEveryPerk());
}

TEST_F(PerkBoard, TheRowSqueezesPastEightAndTheBadgeCountsEveryCopy) {
  const int ids[] = {1, 3, 4, 5, 6, 7, 8, 9};
  for (int id : ids) take(id);
  const auto placed = pm().owned();
  for (std::size_t i = 0; i < placed.size(); ++i) {
    EXPECT_EQ(placed[i]->x, 630 + 59.0 * static_cast<double>(i));
    EXPECT_EQ(placed[i]->y, 236);
  }
  h->step();
  EXPECT_EQ(pm().owned()[7]->x, 1043);  // the aligner leaves a row of 8 alone
  EXPECT_EQ(h->count("PerkAligner"), 0);

  // A copy of the first stacks under it; a ninth distinct perk squeezes the row to 49 apart.
  ParPerk& copy = take(1);
  EXPECT_FALSE(copy.visible);
  EXPECT_EQ(copy.x, 630);
  take(10);
  EXPECT_EQ(pm().PerkDispList.size(), 9u);
  EXPECT_EQ(pm().PerkInst.size(), 10u);
  EXPECT_EQ(pm().PerkCount, 10);
  ParPerk& second = *pm().owned()[1];
  h->step();
  // Two aligners ease a quarter of the way each.
  const double once = 689 + (679 - 689) / 4.0;
  EXPECT_NEAR(second.x, once + (679 - once) / 4.0, 1e-9);
  h->step(25);
  for (std::size_t i = 0; i < pm().PerkDispList.size(); ++i)
    EXPECT_EQ(rt().find(pm().PerkDispList[i])->x, 630 + 49.0 * static_cast<double>(i));
  EXPECT_EQ(copy.x, 630);  // the copy moves with its shown perk
  EXPECT_EQ(h->count("PerkAligner"), 0);

  // The badge shows 2 over the first perk only.
  EXPECT_EQ(h->count("PerkStackDraw"), 1);
  EXPECT_EQ(pm().stackCount(copy), 2);
  EXPECT_EQ(pm().stackCount(second), 1);
  h->step();
  std::vector<std::string> badges;
  const DrawRecord* count = nullptr;
  const DrawRecord* box = nullptr;
  for (const DrawRecord& d : h->draws()) {
    if (d.kind == DrawRecord::Kind::Text && !d.gui && d.x == 630) badges.push_back(d.name), count = &d;
    if (d.name == "spr_PerkStackBox") box = &d;
  }
  EXPECT_EQ(badges, (std::vector<std::string>{"2"}));
  // The count stands in the middle of its box.
  ASSERT_TRUE(count && box);
  const SpriteDef& bd = Sprites::def(box->sprite);
  EXPECT_DOUBLE_EQ(box->y - bd.yorigin + bd.height / 2.0, count->y);
  EXPECT_DOUBLE_EQ(box->x - bd.xorigin + bd.width / 2.0, count->x);
  // Both instances fire on their event.
  GameEv("S2Trigger1");
  EXPECT_EQ(copy.PerkQueue.size(), 1u);
  EXPECT_EQ(rt().find(pm().PerkDispList[0])->as<ParPerk>()->PerkQueue.size(), 1u);

  // Taken away, the row starts over at its first place.
  TakeAllPerksAway();
  EXPECT_EQ(pm().PerkCount, 0);
  EXPECT_TRUE(pm().PerkInst.empty() && pm().PerkDispList.empty());
  EXPECT_EQ(h->count("ParPerk"), 0);
  ParPerk& fresh = take(5);
  EXPECT_EQ(fresh.x, 630);
}

TEST_F(PerkBoard, TheTooltipFadesInOverAHoveredPerkAndOutAfter) {
  ParPerk& snake = take(1);
  take(7);
  h->mouse(snake.x, snake.y);
  std::vector<double> alphas;
  for (int i = 0; i < 10; ++i) {
    h->step();
    alphas.push_back(std::round(pm().DescAlp * 10) / 10);
  }
  EXPECT_EQ(alphas, (std::vector<double>{0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9, 1, 1}));
  EXPECT_EQ(pm().DrawPerkName, pm().PerkID[1]);
  EXPECT_EQ(pm().DrawDesc, snake.MyDesc);
  EXPECT_EQ(pm().DescTar, snake.id());
  // Snake eyes carries the second box.
  EXPECT_TRUE(h->drewText(Text("altdesc_disable", "\n").substr(0, 10)));
  h->mouse(200, 900);
  alphas.clear();
  for (int i = 0; i < 4; ++i) {
    h->step();
    alphas.push_back(std::round(pm().DescAlp * 10) / 10);
  }
  EXPECT_EQ(alphas, (std::vector<double>{0.9, 0.8, 0.7, 0.6}));
  EXPECT_EQ(pm().DrawPerkName, pm().PerkID[1]);  // the last text stays while it fades

  // No other perk has the second box.
  ParPerk& waffle = *pm().owned()[1];
  h->mouse(waffle.x, waffle.y);
  h->step(3);
  EXPECT_EQ(pm().DrawAltDescVal, 0);
  EXPECT_FALSE(h->drewText(Text("altdesc_disable", "\n").substr(0, 10)));
}

TEST_F(PerkBoard, TheMysteryBoxFillsAnEmptyFirstSlotForTheShot) {
  // Only the first-pop kind is pooled; then only the one-second kind.
  auto poolOnly = [this](int kind) {
    for (std::size_t k = 0; k < im().InItemPool.size(); ++k) im().InItemPool[k] = static_cast<double>(k) == kind ? 1 : 0;
  };
  fill({{3, 0}});
  poolOnly(32);
  ParPerk& box = take(12);
  Firing f = fireOnce(box);
  ASSERT_NE(lvl()->MysteryBoxInstID, kNone);
  auto* made = rt().find(lvl()->MysteryBoxInstID)->as<ItemParent>();
  EXPECT_EQ(made->MyItemID, 32);
  EXPECT_TRUE(made->ItemTemporary);
  EXPECT_EQ(im().ItemInst[1], made->id());
  EXPECT_EQ(im().Item[1], 32);
  EXPECT_EQ(f.forced[1], 3);
  EXPECT_TRUE(f.cue);
  EXPECT_EQ(h->count("ItemChargeBar"), 0);  // a first-pop kind has no countdown

  // A second box finds the item and forces it three more times.
  ParPerk& second = take(12);
  f = fireOnce(second);
  EXPECT_EQ(f.forced[1], 3);
  EXPECT_EQ(im().ItemInst[1], made->id());

  // The made item gone: nothing but the cue.
  made->destroy();
  f = fireOnce(box);
  EXPECT_EQ(f.forced[1], 0);
  EXPECT_TRUE(f.cue);

  // A new shot, slot 1 held: nothing but the cue.
  lvl()->MysteryBoxInstID = kNone;
  fill({{1, 0}});
  f = fireOnce(box);
  EXPECT_EQ(f.forced[1], 0);
  EXPECT_TRUE(f.cue);
  EXPECT_EQ(lvl()->MysteryBoxInstID, kNone);

  // A timed kind gets its own countdown at slot 1.
  clearSlots();
  poolOnly(3);
  f = fireOnce(box);
  ASSERT_EQ(h->count("ItemChargeBar"), 1);
  auto* bar = static_cast<ItemChargeBar*>(h->first("ItemChargeBar"));
  EXPECT_EQ(bar->ChargeTime, 60);
  EXPECT_EQ(bar->ParentItem, lvl()->MysteryBoxInstID);
  EXPECT_EQ(bar->x, im().ItemX[1]);

  // Nothing pooled: no item, no forcing, the cue still plays.
  lvl()->MysteryBoxInstID = kNone;
  clearSlots();
  poolOnly(-1);
  f = fireOnce(box);
  EXPECT_EQ(lvl()->MysteryBoxInstID, kNone);
  EXPECT_EQ(im().ItemInst[1], kNone);
  EXPECT_EQ(f.forced[1], 0);
  EXPECT_TRUE(f.cue);
  EXPECT_EQ(box.MystBoxPool.size(), 31u);
  EXPECT_TRUE(std::count(box.MystBoxPool.begin(), box.MystBoxPool.end(), 5.0));
}

TEST_F(PerkBoard, GourmetAndLunarDescriptionsGrowWithTheirCounts) {
  ParPerk& gourmet = take(28);
  ParPerk& lunar = take(29);
  const std::string start = gourmet.MyDesc;
  for (int i = 0; i < 9; ++i) CountFoodEaten();
  EXPECT_EQ(lvl()->CounterFoodsEaten, 9);
  EXPECT_NE(gourmet.MyDesc.find("9"), std::string::npos);
  EXPECT_EQ(h->count("PerkEffectUp"), 0);
  CountFoodEaten();
  EXPECT_EQ(gourmet.MyDesc, pm().PerkDesc[28]);
  EXPECT_EQ(pm().PerkDescBase[28], Text("perk_desc28", "\n", 7, 10, 10));
  EXPECT_EQ(h->count("PerkEffectUp"), 1);
  EXPECT_NE(gourmet.MyDesc, start);

  CurrentRnd = 6;
  UpdateDesc(DescKeyRound, true);
  EXPECT_EQ(pm().PerkDescBase[29], Text("perk_desc29", "\n", 6, 7, 0));
  EXPECT_EQ(h->count("PerkEffectUp"), 1);
  CurrentRnd = 7;
  UpdateDesc(DescKeyRound, true);
  EXPECT_EQ(pm().PerkDescBase[29], Text("perk_desc29", "\n", 6, 7, 1));
  EXPECT_EQ(lunar.MyDesc, pm().PerkDesc[29]);
  EXPECT_EQ(h->count("PerkEffectUp"), 2);
  // A restore rebuilds without the cue.
  CurrentRnd = 14;
  UpdateDesc(DescKeyRound, false);
  EXPECT_EQ(h->count("PerkEffectUp"), 2);
  h->step(35);
  EXPECT_EQ(h->count("PerkEffectUp"), 0);
}

// A perk that lands from its flight is the run's most recent: an owned item that names that
// perk shows it.
TEST_F(PerkBoard, ALandedPerkIsTheOneTheRecentPerkItemNames) {
  ItemParent& copier = put(1, 19);
  const std::string waffle = pm().PerkID[7];
  EXPECT_EQ(copier.MyDesc.find(waffle), std::string::npos);
  ASSERT_NE(LaunchPerkFromCentre(7), nullptr);
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<PerkSelMove>(); }, 60));
  ASSERT_EQ(pm().PerkCount, 1);
  EXPECT_EQ(im().RecentObtainedPerk, waffle);
  EXPECT_NE(copier.MyDesc.find(waffle), std::string::npos) << copier.MyDesc;
}

TEST_F(PerkBoard, AWholeShotFiresThePerksAndSettlesOnlyOnceTheirQueuesAreEmpty) {
  fill({{3, 0}, {5, 9}});
  take(7);   // waffle, twice: slots 1, 3, 5 and 7
  take(7);
  take(12);  // the mystery box: slot 1 is empty at the launch
  launch();
  // The shot's first pop, raised as the board raises it.
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<ParGlorp>(); }, 10));
  GameEv("FirstPop");
  // A token still pending after the last ball fires, and holds the shot open until it has.
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<ParGlorp>() || GameMode == 0; }, 1500));
  ASSERT_EQ(GameMode, 1);
  ParPerk& first = *pm().owned()[0];
  PushPerkToken(first, 40);
  const std::uint64_t pushedAt = h->frame();
  std::uint64_t settledAt = 0;
  ASSERT_TRUE(h->stepUntil([&] { return GameMode == 0 && (settledAt = h->frame()); }, 1500));
  EXPECT_GT(settledAt, pushedAt + 40);
  const auto tokens = lines(EventLogEntry::Kind::PerkToken);
  ASSERT_TRUE(has(tokens, "perktoken GlorpLaunchPerk Perk_MysteryBox #3 in 1"));
  ASSERT_TRUE(has(tokens, "perktoken FirstPop Perk_Waffle #1 in 1"));
  ASSERT_TRUE(has(tokens, "perktoken FirstPop Perk_Waffle #2 in 4"));
  const auto fires = lines(EventLogEntry::Kind::PerkFire);
  EXPECT_EQ(std::count(fires.begin(), fires.end(), "perkfire Perk_Waffle #1 effective cue"), 2);
  EXPECT_EQ(std::count(fires.begin(), fires.end(), "perkfire Perk_Waffle #2 effective cue"), 1);
  EXPECT_EQ(std::count(fires.begin(), fires.end(), "perkfire Perk_MysteryBox #3 effective cue"), 1);
  // Frames: the box fires the frame after the launch; the waffles 3 frames apart.
  std::uint64_t launchAt = 0, firstPop = 0, box = 0, w1 = 0, w2 = 0, late = 0;
  int forced1 = 0, forced3 = 0, forced5 = 0;
  for (const EventLogEntry& e : EventLog::get().entries()) {
    const std::string l = e.line().substr(e.line().find(' ') + 1);
    if (!launchAt && l == "event GlorpLaunchPerk unheard") launchAt = e.frame;
    if (!firstPop && l.rfind("event FirstPop", 0) == 0 && l.rfind("event FirstPopPerk", 0) != 0) firstPop = e.frame;
    if (l == "perkfire Perk_MysteryBox #3 effective cue") box = e.frame;
    if (l == "perkfire Perk_Waffle #1 effective cue" && !w1) w1 = e.frame;
    if (l == "perkfire Perk_Waffle #1 effective cue" && e.frame == pushedAt + 40) late = e.frame;
    if (l == "perkfire Perk_Waffle #2 effective cue") w2 = e.frame;
    if (e.kind == EventLogEntry::Kind::Forced) (e.slot == 1 ? forced1 : e.slot == 3 ? forced3 : forced5) += 1;
  }
  ASSERT_NE(launchAt, 0u);
  ASSERT_NE(firstPop, 0u);
  EXPECT_EQ(box, launchAt + 1);
  // Raised between frames, the pop is logged with the frame to come, in which the first
  // waffle's 1-frame timer runs out.
  EXPECT_EQ(w1, firstPop);
  EXPECT_EQ(w2, firstPop + 3);
  EXPECT_EQ(late, pushedAt + 40);
  EXPECT_EQ(forced1, 3 + 3);  // the box's three and one from each waffle firing
  EXPECT_EQ(forced3, 3);
  EXPECT_EQ(forced5, 3);
  for (ParPerk* p : pm().owned()) EXPECT_TRUE(p->PerkQueue.empty());
  // Settled: the box's item is gone and slot 1 is empty again.
  h->step(10);
  EXPECT_EQ(im().ItemInst[1], kNone);
  EXPECT_EQ(lvl()->MysteryBoxInstID, kNone);

  // The next shot works the same way.
  EventLog::get().clear();
  launch();
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<ParGlorp>(); }, 10));
  GameEv("FirstPop");
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 0; }, 1500));
  const auto again = lines(EventLogEntry::Kind::PerkFire);
  EXPECT_EQ(std::count(again.begin(), again.end(), "perkfire Perk_MysteryBox #3 effective cue"), 1);
  EXPECT_EQ(std::count(again.begin(), again.end(), "perkfire Perk_Waffle #2 effective cue"), 1);
}

}  // namespace
}  // namespace glorp
