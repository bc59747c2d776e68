// Supervisors 6 and 7 by every way a run starts: go on the supervisor screen, a restart, a
// new game from the end screen, a continue from the title, and a new run entered while an
// old autosave is still kept. Each start has one modifier with its edits made once: the
// hunter's board raised 40 pixels, never 80; the balogna's triggers drawn afresh on every
// new run and brought back, not drawn, on a continue, bad saved entries skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/supervisors.h"
#include "modes/sv_hunter.h"
#include "modes/sv_select.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/world.h"
#include "presentation/end_buttons.h"
#include "shell/front_fixture.h"
#include "shell/title.h"
#include "support/bare_board.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

// What a run's tables say about supervisor 7's draws.
struct Triggers {
  std::vector<std::string> items, perks;
  bool operator==(const Triggers&) const = default;
};

Triggers triggersNow() {
  const ItemMGMT& im = *rt().first<ItemMGMT>();
  return {im.ItemTrig, perkMgmt()->PerkTrigger};
}

struct StartPaths : ::testing::Test {
  std::unique_ptr<Harness> h;

  void fresh(std::uint64_t seed = 7) {
    h.reset();
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = seed});
  }
  // Steps until the board room has started with its catalogue and perk table.
  void boardUp() {
    ASSERT_TRUE(h->stepUntil(
        [] { return rt().room() == "Roo_Main" && rt().roomStarted() && rt().first<ItemMGMT>() && perkMgmt(); },
        200));
    h->step(3);
  }
  void press(const Entity& e) {
    h->mouseOn(e);
    h->step();
    h->click();
  }

  // The supervisor screen's go, with the supervisor owned and turned to.
  void go(int svid) {
    fresh();
    stepToTitle(*h);
    game()->U_SV[static_cast<std::size_t>(svid)] = 1;
    h->world().gotoRoom("Roo_SuperVisor");
    ASSERT_TRUE(h->stepUntil([] { return rt().roomStarted() && supervisorMGMT() && lvl()->GameFader == 0; }, 60));
    h->step(2);
    while (supervisorMGMT()->SelectSV != svid) {
      press(*h->first("SVBtn_SwitchArrowR"));
      ASSERT_TRUE(h->stepUntil([] { return !rt().exists<SVFakePreview>(); }, 30));
    }
    press(*h->first("SVBtn_StartShift"));
    ASSERT_TRUE(h->stepUntilRoom("Roo_Main", 40));
    boardUp();
  }
  // The bare board entry of the board tests, with an autosave left in the store.
  void enterWithAutosaveKept(int svid) {
    fresh();
    ASSERT_TRUE(bootPastSplash(*h));
    lvl()->SVID = svid;
    playerprefs_set(kAutoSaveKey, "[{}]");
    ASSERT_TRUE(enterBareBoard(*h));
    boardUp();
    ASSERT_TRUE(FileExists(kAutoSaveKey));
  }
  // The pause menu's confirmed restart.
  void restart() {
    rt().create<RestartRun>(0, 0, "GAME");
    h->step();
    boardUp();
  }
  // The end screen's new-game button, pressed where it is drawn.
  void newGame() {
    RestartReady = 1;
    auto* b = rt().create<GONewGameBtn>(960, 700, "Prompts");
    h->mouseOn(*b);
    h->step(20);
    h->click();
    h->step();
    boardUp();
  }
  // Saved, quit to the title and continued there; `edit` may spoil the record first.
  void quitAndContinue(const std::function<void(Json&)>& edit = {}) {
    Save_AutoSave(true);
    h->step(10);  // the store writes it a few frames on
    h->world().restartGame();
    stepToTitle(*h);
    if (edit) {
      std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
      ASSERT_TRUE(rec && rec->is_array() && !rec->empty());
      edit((*rec)[0]);
      playerprefs_set(kAutoSaveKey, rec->dump());
    }
    press(*h->first("LoadGameBtn"));
    ASSERT_TRUE(h->stepUntil([] { return lvl() && lvl()->GameLoaded && rt().room() == "Roo_Main"; }, 120));
    h->step(4);  // the second pass
  }
};

// Fresh draws of supervisor 7: every non-food kind and every perk row on a listed trigger,
// upgraded kinds on their base's, foods on their own word, texts and descriptions to match.
void expectDrawn(const char* where, const Triggers& plain) {
  SCOPED_TRACE(where);
  const ItemMGMT& im = *rt().first<ItemMGMT>();
  const std::vector<std::string>& items = sv7ItemTriggers();
  ASSERT_EQ(items.size(), 36u);
  EXPECT_EQ(std::count(items.begin(), items.end(), "2Popped"), 3);
  std::set<std::string> seen;
  for (std::size_t k = 0; k < im.ItemTrig.size(); ++k) {
    const std::string& t = im.ItemTrig[k];
    if (im.ItemType[k] == 1) {
      EXPECT_EQ(t, plain.items[k]) << "food " << k;
      continue;
    }
    EXPECT_NE(std::find(items.begin(), items.end(), t), items.end()) << "kind " << k << " " << t;
    if (im.ItemLevel[k] == 2) {
      EXPECT_EQ(t, im.ItemTrig[static_cast<std::size_t>(im.ItemPair[k])]) << "kind " << k;
    }
    EXPECT_EQ(im.ItemDesc[k], im.ItemTrigText[k] + im.ItemDescBase[k]) << "kind " << k;
    seen.insert(t);
  }
  EXPECT_GT(seen.size(), 25u) << "drawn, not one word for all";
  EXPECT_NE(im.ItemTrig, plain.items);
  EXPECT_NE(perkMgmt()->PerkTrigger, plain.perks);
  EXPECT_EQ(im.InItemPool[60], 0);
  EXPECT_EQ(im.InItemPool[81], 3);
  EXPECT_EQ(rt().count<SV7Manager>(), 1);
}

TEST_F(StartPaths, SupervisorSevenDrawsOnEveryNewRunAndNeverOnAContinue) {
  enterWithAutosaveKept(0);
  const Triggers plain = triggersNow();

  go(7);
  expectDrawn("go", plain);
  const Triggers byGo = triggersNow();

  restart();
  expectDrawn("restart", plain);
  EXPECT_NE(triggersNow(), byGo) << "a restart draws again";

  newGame();
  expectDrawn("new game", plain);
  const Triggers played = triggersNow();

  quitAndContinue();
  EXPECT_EQ(rt().count<SV7Manager>(), 1);
  EXPECT_EQ(triggersNow(), played) << "a continue brings back what was drawn";
  const ItemMGMT& im = *rt().first<ItemMGMT>();
  EXPECT_EQ(im.ItemDesc[0], im.ItemTrigText[0] + im.ItemDescBase[0]);

  enterWithAutosaveKept(7);
  expectDrawn("a new run with an old autosave kept", plain);
}

TEST_F(StartPaths, AContinueTakesOnlyEventNamesFromTheSavedTriggers) {
  enterWithAutosaveKept(0);
  const Triggers plain = triggersNow();
  enterWithAutosaveKept(7);
  const Triggers played = triggersNow();
  ASSERT_NE(played.items[0], plain.items[0]);
  quitAndContinue([](Json& rec) {
    auto spoil = [](std::string list, std::size_t at, const std::string& with) {
      std::vector<std::string> parts;
      std::size_t from = 0;
      for (std::size_t comma; (comma = list.find(',', from)) != std::string::npos; from = comma + 1)
        parts.push_back(list.substr(from, comma - from));
      parts.push_back(list.substr(from));
      parts.at(at) = with;
      std::string out;
      for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? "," : "") + parts[i];
      return out;
    };
    rec["A_BalognaItemTrigs"] = spoil(rec["A_BalognaItemTrigs"].get<std::string>(), 0, "NoSuchEvent");
    rec["A_BalognaItemTrigs"] = spoil(rec["A_BalognaItemTrigs"].get<std::string>(), 2, "Eat");
    rec["A_BalognaPerkTrigs"] = spoil(rec["A_BalognaPerkTrigs"].get<std::string>(), 3, "ItemFire_Left");
  });
  const Triggers back = triggersNow();
  for (std::size_t k = 0; k < back.items.size(); ++k) {
    const bool spoilt = k == 0 || k == 2;
    EXPECT_EQ(back.items[k], spoilt ? plain.items[k] : played.items[k]) << "kind " << k;
  }
  for (std::size_t p = 0; p < back.perks.size(); ++p)
    EXPECT_EQ(back.perks[p], p == 3 ? plain.perks[p] : played.perks[p]) << "perk " << p;
}

// An item held through a continue listens to its kind's saved draw and describes it, not
// the plain word the fresh catalogue began with.
TEST_F(StartPaths, AContinuedItemListensToTheSavedDraw) {
  enterWithAutosaveKept(0);
  const Triggers plain = triggersNow();
  enterWithAutosaveKept(7);
  ItemMGMT* im = rt().first<ItemMGMT>();
  int kind = -1;
  for (std::size_t k = 0; k < im->ItemTrig.size() && kind < 0; ++k)
    if (im->ItemType[k] == 0 && im->ItemLevel[k] == 1 && !im->ItemObj[k].empty() && im->ItemTrig[k] != plain.items[k] &&
        ClassInfo::byName(im->ItemObj[k]))
      kind = static_cast<int>(k);
  ASSERT_GE(kind, 0);
  const auto k = static_cast<std::size_t>(kind);
  const std::string drawn = im->ItemTrig[k];
  ASSERT_NE(PlaceItem(*im, kind, 1), nullptr);
  h->step(2);
  quitAndContinue();
  im = rt().first<ItemMGMT>();
  auto* item = rt().find<ItemParent>(im->ItemInst[1]);
  ASSERT_NE(item, nullptr);
  ASSERT_EQ(item->MyItemID, kind);
  EXPECT_EQ(im->ItemTrig[k], drawn);
  EXPECT_EQ(item->EvType, drawn);
  EXPECT_TRUE(item->listensTo(drawn));
  EXPECT_FALSE(item->listensTo(plain.items[k]));
  EXPECT_EQ(item->MyDesc, im->ItemDesc[k]);
}

TEST_F(StartPaths, TheHuntersBoardIsRaisedOnceOnEveryStart) {
  auto expectRaisedOnce = [&](const char* where) {
    SCOPED_TRACE(where);
    const LvlMGMT& l = *lvl();
    EXPECT_EQ(std::vector<double>(l.RealGridY.begin() + 1, l.RealGridY.end()),
              (std::vector<double>{506, 616, 726, 836, 946}));
    EXPECT_EQ(rt().count<SV6Manager>(), 1);
    EXPECT_EQ(rt().count<HunterTarget>(), 1);
  };
  go(6);
  expectRaisedOnce("go");
  restart();
  expectRaisedOnce("restart");
  newGame();
  expectRaisedOnce("new game");
  quitAndContinue();
  expectRaisedOnce("continue");
}

}  // namespace
}  // namespace glorp::test
