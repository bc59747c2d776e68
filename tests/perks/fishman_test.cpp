// The fish man refires the newest perk. It refuses forced firings, so a perk forcing its
// slot cannot bring it round again; refires past the queue's cap are dropped, and the abort
// button ends a shot that is still working through them.
#include <algorithm>

#include "core/item_kinds.h"
#include "item_effects/effect_steps.h"
#include "item_effects/install_seams.h"
#include "items/item_engine.h"
#include "perk_fixture.h"
#include "run/abort_button.h"

namespace glorp::test {
namespace {

struct FishMan : PerkBoard {
  void SetUp() override {
    PerkBoard::SetUp();
    InstallItemEffectsSeams();
    clearSlots();
    GameMode = 1;
  }
  // Effective firings of the class logged since `from`.
  int fired(std::string_view cls, std::size_t from = 0) {
    int n = 0;
    const auto& log = EventLog::get().entries();
    for (std::size_t i = from; i < log.size(); ++i)
      n += (log[i].kind == EventLogEntry::Kind::Fire || log[i].kind == EventLogEntry::Kind::PerkFire) &&
           log[i].effective && log[i].name == cls;
    return n;
  }
};

TEST_F(FishMan, RefiresTheNewestPerkWhateverItListensTo) {
  struct Case {
    std::string name;
    int kind;
    std::vector<int> perks;  // taken in this order; a repeat is a stack copy
    bool busy;               // the newest already has a token waiting
    int tokens;              // then added to the newest
  };
  const Case cases[] = {
      {"no perk: nothing", 54, {}, false, 0},
      {"three perks: the last taken", 54, {5, 7, 10}, false, 1},
      {"a stack copy is the newest", 54, {5, 10, 5}, false, 1},
      {"upgraded: twice", 122, {7, 10}, false, 2},
      {"upgraded on a busy perk keeps its timer", 122, {7, 10}, true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TearDown();
    h.reset();  // one game at a time
    SetUp();
    ItemParent& fish = put(2, c.kind);
    for (int id : c.perks) take(id);
    std::vector<ParPerk*> owned = pm().owned();
    for (ParPerk* p : owned) p->PerkQueue.clear(), p->cancelTimer(0);
    ParPerk* newest = owned.empty() ? nullptr : rt().find<ParPerk>(pm().PerkInst.back());
    if (c.busy) {
      PushPerkToken(*newest, 5);
      ASSERT_EQ(newest->timer(0), 5);
    }
    PushItemToken(fish, 1, 1);
    h->step();  // the fish man fires
    ASSERT_EQ(fired(fish.cls().name), 1);
    for (ParPerk* p : owned) {
      const std::size_t want = p == newest ? static_cast<std::size_t>(c.tokens + c.busy) : 0;
      EXPECT_EQ(p->PerkQueue.size(), want) << p->cls().name;
    }
    if (!newest) continue;
    EXPECT_EQ(newest->timer(0), c.busy ? 4 : 1) << "only an idle queue is armed, for 1 frame";
    const std::size_t from = EventLog::get().entries().size();
    h->step(c.busy ? 4 : 1);
    EXPECT_EQ(fired(newest->cls().name, from), 1) << "the newest fires again, its event unheard";
  }
}

TEST_F(FishMan, APerkForcingItsSlotIsRefusedSoTheRefireEnds) {
  // The battery forces slot 4; the upgraded fish man there queues the battery twice. The fish
  // man is corrupted, so both forced firings are refused and nothing comes back round.
  ItemParent& fish = put(4, item_kind::kFishManUp);
  ParPerk& battery = take(5);
  PushItemToken(fish, 1, 1);
  h->step(60);
  EXPECT_EQ(fired("I_S_FishMan"), 1);
  EXPECT_EQ(fired("Perk_Battery"), 2);
  EXPECT_EQ(lines(EventLogEntry::Kind::Refused), (std::vector<std::string>{"refused I_S_FishMan slot 4",
                                                                          "refused I_S_FishMan slot 4"}));
  EXPECT_TRUE(battery.PerkQueue.empty());
  EXPECT_TRUE(fish.ItemQueue.empty());
}

TEST_F(FishMan, RefiresPastTheCapAreDroppedAndTheAbortButtonEndsThem) {
  ItemParent& fish = put(4, item_kind::kFishManUp);
  ParPerk& battery = take(5);
  // A real shot whose ball hangs still above the board, so only the button can end it.
  GameMode = 0;
  launch();
  ASSERT_EQ(GameMode, 1);
  for (Entity* b : h->all("ParGlorp")) {
    b->gravity = 0;
    b->setMotion(0, 0);
    b->x = 300, b->y = 200;
  }
  // Far more refires than the queue holds, faster than the perk can fire them.
  for (int i = 0; i < 200; ++i) L2_ItemEffect(fish, 122);
  EXPECT_EQ(battery.PerkQueue.size(), kPerkQueueCap) << "every further token dropped";
  ASSERT_TRUE(h->stepUntil([] { return rt().first<AbortRndBtn>() != nullptr; }, 300))
      << "offered 240 frames into the shot";
  AbortRndBtn* btn = rt().first<AbortRndBtn>();
  while (btn->alpha < 1) h->step();
  const int firedBefore = fired("Perk_Battery");
  EXPECT_GT(firedBefore, 60);
  h->mouse(btn->x, btn->y);
  h->click();
  ASSERT_TRUE(btn->PressedAbort);
  ASSERT_TRUE(h->stepUntil([] { return GameMode == 0; }, 120)) << "the shot ends";
  const std::size_t from = EventLog::get().entries().size();
  h->step(static_cast<int>(kPerkQueueCap) * 3);
  EXPECT_EQ(fired("Perk_Battery", from), 0) << "the tokens left are spent without effect";
  EXPECT_TRUE(battery.PerkQueue.empty());
}

}  // namespace
}  // namespace glorp::test
