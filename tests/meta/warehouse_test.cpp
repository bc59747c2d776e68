// The warehouse driven as a player drives it: the pointer on the tabs, arrows, buttons, the
// guide and the walkthrough's bubble, frame by frame.
#include "meta/warehouse.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "board/launcher.h"
#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "meta/skins.h"
#include "meta/warehouse_art.h"
#include "meta/warehouse_catalogue.h"
#include "modes/sv_select.h"
#include "persistence/playerprefs.h"
#include "persistence/records.h"
#include "platform/audio.h"
#include "platform/input.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "shell/title.h"
#include "shop/shop_err.h"
#include "support/bare_board.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

struct WarehouseScreen : ::testing::Test {
  std::unique_ptr<Harness> h;

  // The warehouse opened straight from a booted game, with the walkthrough seen or not.
  void open(bool seen, double stars = 0, const std::function<void(GAME&)>& setup = {}, HarnessOptions o = {}) {
    h.reset();
    h = std::make_unique<Harness>(o);
    ASSERT_TRUE(bootPastSplash(*h));
    GAME& g = *game();
    g.U_Warehouse = 1;
    g.Warehouse_Tutorial_Seen = seen ? 1 : 0;
    Stars = stars;
    if (setup) setup(g);
    h->step(12);  // the splash starts the title theme
    StopTitleMusic();  // as the title's door does
    h->world().gotoRoom("Roo_Warehouse");
    ASSERT_TRUE(h->stepUntil([] { return rt().roomStarted() && warehouseMGMT(); }, 10));
    lvl()->GameFader = 0;
    h->step(2);
  }

  WarehouseMGMT& m() { return *warehouseMGMT(); }
  int step() { return static_cast<int>(m().WH_Tutorial_Sequence); }

  // Down one frame, up the next, with the pointer where the entity is drawn.
  void pressOn(const Entity& e) {
    h->mouseOn(e);
    h->step();
    h->click();
  }
  void pressOn(const char* cls) {
    Entity* e = h->first(cls);
    ASSERT_NE(e, nullptr) << cls;
    pressOn(*e);
  }
  // An arrow of the shown mode, and the page change it makes three frames on.
  void page(const char* cls, const char* side) {
    for (Entity* e : h->all(cls))
      if (static_cast<WH_Arrow*>(e)->WHArrowType == side) {
        pressOn(*e);
        h->step(4);
        return;
      }
    ADD_FAILURE() << "no " << side << " " << cls;
  }
  void tapBubble() {
    const WH_TutMGMT* t = whTutMGMT();
    ASSERT_NE(t, nullptr);
    h->mouse((t->TapL + t->TapR) / 2, (t->TapT + t->TapB) / 2);
    h->step();
    h->click();
    h->step();
  }
  // Steps until the switch a purchase put up takes presses.
  void waitForSwitch() {
    ASSERT_TRUE(h->stepUntil(
        [] {
          const auto* b = rt().first<ToggleCosmeticBtn>();
          return b && !b->timerRunning(ToggleCosmeticBtn::kSettle);
        },
        kNewButtonSettleFrames));
  }
  std::string guideSays() {
    const WH_ZorezirorSpeech* s = rt().first<WH_ZorezirorSpeech>();
    return s ? s->ZorezirorDialogueStr : "<no guide>";
  }

  // The walkthrough from its first step to `to`, doing what each step asks.
  void walkTo(int to) {
    while (step() != -1 && step() < to) {
      const int s = step();
      switch (s) {
        case 5:
        case 7:
          pressOn("WarehouseGUIModeBtn");
          h->step();
          break;
        case 8:
          for (int i = 0; i < 4; ++i) page("WH_Arrow_GlorpSkins", "right");
          break;
        case 10:
          pressOn("BuyCosmeticBtn");
          h->step();
          break;
        case 11:
          waitForSwitch();
          pressOn("ToggleCosmeticBtn");
          h->step();
          break;
        default:
          tapBubble();
          break;
      }
      ASSERT_GT(step() == -1 ? 99 : step(), s) << "stuck at step " << s;
    }
  }
};

TEST_F(WarehouseScreen, TheFirstVisitWalksThroughEveryStepAndTheBoughtSkinIsWornNextRun) {
  // From the title, as a player comes.
  h = std::make_unique<Harness>();
  ASSERT_TRUE(bootPastSplash(*h));
  game()->U_Warehouse = 1;
  for (int i = 0; i < 500 && !(h->room() == "Roo_TitleMenu" && h->count("TitleBG") == 1); ++i) h->step();
  for (int i = 0; i < 30 && lvl()->GameFader != 0; ++i) h->step();
  pressOn("WarehouseBtn");
  ASSERT_TRUE(h->stepUntil([] { return warehouseMGMT() != nullptr; }, 60));
  // Seen and saved as the room opens (the record is written a frame on, with the step
  // machine).
  EXPECT_EQ(game()->Warehouse_Tutorial_Seen, 1);
  EXPECT_EQ(step(), 0);
  EXPECT_EQ(whTutMGMT(), nullptr);
  h->step();
  ASSERT_NE(whTutMGMT(), nullptr);
  EXPECT_TRUE(playerprefs_has(recordKey("Progression3")));
  for (int i = 0; i < 40 && lvl()->GameFader != 0; ++i) h->step();
  EXPECT_FALSE(rt().audio().isPlaying(Audio::find("snd_TitleTheme")));
  EXPECT_TRUE(rt().audio().isPlaying(wh_snd::theme()));

  // Steps 0 to 3: only the bubble, the figure and the skip; the controller draws nothing.
  EXPECT_EQ(h->count("WH_SkipTutorial"), 1);
  EXPECT_EQ(h->count("WarehouseGUI"), 0);
  EXPECT_EQ(h->count("StarCounterSV"), 0);
  EXPECT_FALSE(h->drewText("1/20"));
  // A press outside the bubble does nothing.
  h->mouse(200, 1000);
  h->step();
  h->click();
  EXPECT_EQ(step(), 0);
  walkTo(4);
  EXPECT_EQ(h->count("WH_SkipTutorial"), 0);
  EXPECT_EQ(h->count("WarehouseGUI"), 1);
  EXPECT_EQ(h->count("WH_BackBtn"), 0) << "the way out stays away until the end";
  h->step();
  EXPECT_TRUE(h->drewText("1/20"));
  EXPECT_EQ(rt().first<WH_TutZoreziror>()->x, m().ZorezirorAnimX);

  // Step 5 waits for the tab: a press on the bubble does nothing.
  walkTo(5);
  tapBubble();
  EXPECT_EQ(step(), 5);
  pressOn("WarehouseGUIModeBtn");
  h->step();
  EXPECT_EQ(step(), 6);
  EXPECT_EQ(warehouseMode(), 1);
  EXPECT_EQ(h->count("WH_Arrow_ItemSkins"), 2);
  EXPECT_FALSE(h->first("WH_Arrow_ItemSkins")->visible);
  walkTo(7);
  pressOn("WarehouseGUIModeBtn");
  h->step();
  ASSERT_EQ(step(), 8);
  EXPECT_EQ(warehouseMode(), 0);
  for (Entity* a : h->all("WH_Arrow_GlorpSkins")) {
    EXPECT_TRUE(a->visible);
    EXPECT_TRUE(static_cast<WH_Arrow_GlorpSkins*>(a)->GlorpSkinsArrow_TutFlash);
  }

  // Step 8: four page changes by either arrow; the flashing stops at the first.
  page("WH_Arrow_GlorpSkins", "right");
  for (Entity* a : h->all("WH_Arrow_GlorpSkins"))
    EXPECT_FALSE(static_cast<WH_Arrow_GlorpSkins*>(a)->GlorpSkinsArrow_TutFlash);
  page("WH_Arrow_GlorpSkins", "left");
  page("WH_Arrow_GlorpSkins", "right");
  EXPECT_EQ(step(), 8);
  page("WH_Arrow_GlorpSkins", "right");
  ASSERT_EQ(step(), 9);
  EXPECT_EQ(m().GlorpSkinsSelectVal, 3);
  page("WH_Arrow_GlorpSkins", "right");
  EXPECT_EQ(m().GlorpSkinsSelectVal, 3) << "arrows rest until the purchase step";

  // Step 9 gives ten stars, saved at once.
  tapBubble();
  EXPECT_EQ(Stars, 10);
  EXPECT_TRUE(playerprefs_has(recordKey("Progression2")));
  ASSERT_EQ(step(), 10);
  Entity* buy = h->first("BuyCosmeticBtn");
  ASSERT_NE(buy, nullptr);
  EXPECT_TRUE(buy->visible);

  // Step 10: the shown skin bought; the switch takes the buy button's place.
  pressOn(*buy);
  h->step();
  EXPECT_EQ(ReturnCosmeticUnlocked(0, 3), 1);
  EXPECT_EQ(Stars, 0);
  EXPECT_EQ(h->count("BuyCosmeticBtn"), 0);
  ASSERT_EQ(h->count("ToggleCosmeticBtn"), 1);
  ASSERT_EQ(step(), 11);
  tapBubble();
  EXPECT_EQ(step(), 11);
  waitForSwitch();
  pressOn("ToggleCosmeticBtn");
  h->step();
  EXPECT_EQ(GlorpCosmetic, "cheese");
  ASSERT_EQ(step(), 12);

  walkTo(19);
  EXPECT_EQ(step(), -1);
  EXPECT_EQ(whTutMGMT(), nullptr);
  EXPECT_EQ(h->count("WH_TutZoreziror"), 0);
  EXPECT_EQ(h->count("WH_ZorezirorSpeech"), 1);
  EXPECT_EQ(h->count("WH_BackBtn"), 1);
  EXPECT_EQ(h->count("StarCounterSV"), 1);
  EXPECT_EQ(h->field("StarCounterSV", "WH_GuiButtonToggle"), 1);

  // Out by the back button; the title theme takes over again.
  pressOn("WH_BackBtn");
  ASSERT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 60));
  EXPECT_TRUE(rt().audio().isPlaying(Audio::find("snd_TitleTheme")));
  EXPECT_FALSE(rt().audio().isPlaying(wh_snd::theme()));
  // Kept for the next run, which wears it.
  const auto saved = playerprefs_get(recordKey("Progression3"));
  ASSERT_TRUE(saved.has_value());
  EXPECT_NE(saved->dump().find("cheese"), std::string::npos);
  StartClassicRun(false);
  ASSERT_TRUE(h->stepUntil([] { return rt().first<GlorpLauncher>() != nullptr; }, 400));
  EXPECT_EQ(rt().first<GlorpLauncher>()->sprite, GetGlorpCosmoSpr("cheese", 1));
  EXPECT_NE(GetGlorpCosmoSpr("cheese", 1), GetGlorpCosmoSpr("default", 1));
}

// At the switch step the red ring round the switch keeps below the bought skin's credit
// line, in every language and on both screens, and still reaches round the switch's ends.
// The ring is painted out to 4 px inside its picture.
TEST_F(WarehouseScreen, TheSwitchRingKeepsClearOfTheCreditLine) {
  for (int width : {1920, 1440}) {
    HarnessOptions o;
    o.displayWidth = width;
    open(false, 0, {}, o);
    h->step();
    walkTo(11);
    ASSERT_EQ(step(), 11);
    const auto page = static_cast<std::size_t>(m().GlorpSkinsSelectVal);
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      SCOPED_TRACE(testing::Message() << width << " px, language " << lang);
      Translation(lang);
      InitTranslations();
      m().GlorpSkinCredit[page] = Text(wh_cat::ballCreditKey(static_cast<int>(page)));
      ASSERT_FALSE(m().GlorpSkinCredit[page].empty()) << "the walkthrough's skin has a credit line";
      h->step();
      const std::vector<const DrawRecord*> ring = h->drawsNamed("spr_WH_TutCircle");
      ASSERT_EQ(ring.size(), 1u);
      const DrawRecord& r = *ring[0];
      const SpriteDef& d = Sprites::def(r.sprite);
      const double ringTop = r.y - (d.height / 2.0 - 4) * r.yscale;
      const double ringHalfW = (d.width / 2.0 - 4) * r.xscale;
      const std::vector<const DrawRecord*> credit = h->drawsNamed(m().GlorpSkinCredit[page]);
      ASSERT_FALSE(credit.empty());
      for (const DrawRecord* c : credit) EXPECT_LT(drawnTextBox(*c).bottom, ringTop);
      const Box sw = h->world().bbox(*h->first("ToggleCosmeticBtn"));
      EXPECT_LT(r.x - ringHalfW, sw.left);
      EXPECT_GT(r.x + ringHalfW, sw.right);
    }
    ResetLocalisation();
  }
}

// The tap hint under the guide's words stays inside the bubble's margins in every
// language and on both screens: the grey one of the click steps and the outlined one of
// the stars step.
TEST_F(WarehouseScreen, TheTapHintStaysInsideTheBubble) {
  for (int width : {1920, 1440}) {
    HarnessOptions o;
    o.displayWidth = width;
    open(false, 0, {}, o);
    h->step();
    for (const auto& [at, key] : {std::pair{0, "tutdir"}, std::pair{9, "tutdir_getstars"}}) {
      walkTo(at);
      ASSERT_EQ(step(), at);
      for (int lang = 0; lang < kLanguageCount; ++lang) {
        SCOPED_TRACE(testing::Message() << width << " px, step " << at << ", language " << lang);
        Translation(lang);
        InitTranslations();
        h->step();
        const WH_TutMGMT& t = *whTutMGMT();
        const std::vector<const DrawRecord*> hint = h->drawsNamed(Text(key));
        ASSERT_FALSE(hint.empty());
        for (const DrawRecord* d : hint) {
          const Box b = drawnTextBox(*d);
          // The outline's copies lie a pixel off the text's own place.
          EXPECT_GE(b.left, t.TapL + 38 - 1.5);
          EXPECT_LE(b.right, t.TapR - 38 + 1.5);
          EXPECT_GE(b.top, t.TapT + 38 - 1.5);
          EXPECT_LE(b.bottom, t.TapB - 38 + 1.5);
        }
      }
      ResetLocalisation();
    }
  }
}

TEST_F(WarehouseScreen, TheSkipRestartsTheRoomWithoutTheWalkthroughOrTheTitleTheme) {
  for (int at = 0; at <= 3; ++at) {
    SCOPED_TRACE(at);
    open(false, 4);
    h->step();
    walkTo(at);
    pressOn("WH_SkipTutorial");
    h->step(3);
    ASSERT_NE(warehouseMGMT(), nullptr);
    EXPECT_EQ(step(), -1);
    EXPECT_EQ(whTutMGMT(), nullptr);
    EXPECT_EQ(Stars, 4);
    EXPECT_TRUE(rt().audio().isPlaying(wh_snd::theme()));
    EXPECT_FALSE(rt().audio().isPlaying(Audio::find("snd_TitleTheme")));
    EXPECT_FALSE(m().isRestartingRoom);
    EXPECT_NE(guideSays(), "") << "a welcome line";
    EXPECT_EQ(h->count("WH_BackBtn"), 1);
  }
}

TEST_F(WarehouseScreen, WithNothingLeftToBuyThePurchaseAndItsSwitchArePassedBy) {
  open(false, 0, [](GAME& g) {
    for (int i = 1; i <= 5; ++i) g.U_Cosmo_GlorpSkin[static_cast<std::size_t>(i)] = 1;
  });
  h->step();
  walkTo(10);
  // Ten stars and every ten-star skin owned: nothing to buy, nothing to switch.
  h->step(2);
  EXPECT_EQ(step(), 12);
  EXPECT_EQ(Stars, 10);
  EXPECT_EQ(GlorpCosmetic, "default");
  walkTo(19);
  EXPECT_EQ(step(), -1);
}

TEST_F(WarehouseScreen, PagesWrapAndTheDefaultSkinIsNeverAPage) {
  struct Case {
    const char* what;
    int mode;
    int from;
    const char* side;
    int to;
  } cases[] = {
      {"ball left from the first", 0, 1, "left", 20},
      {"ball right from the last", 0, 20, "right", 1},
      {"ball right", 0, 7, "right", 8},
      {"item left from the first", 1, 0, "left", 18},
      {"item right from the last", 1, 18, "right", 0},
  };
  open(true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (warehouseMode() != c.mode) {
      pressOn("WarehouseGUIModeBtn");
      h->step();
    }
    ASSERT_EQ(warehouseMode(), c.mode);
    (c.mode == 0 ? m().GlorpSkinsSelectVal : m().ItemSkinsSelectVal) = c.from;
    page(c.mode == 0 ? "WH_Arrow_GlorpSkins" : "WH_Arrow_ItemSkins", c.side);
    EXPECT_EQ(c.mode == 0 ? m().GlorpSkinsSelectVal : m().ItemSkinsSelectVal, c.to);
  }
  // Each mode kept its page through the switches.
  pressOn("WarehouseGUIModeBtn");
  h->step();
  EXPECT_EQ(m().GlorpSkinsSelectVal, 8);
  EXPECT_EQ(m().ItemSkinsSelectVal, 0);
}

// Every page's texts come from its own skin's keys, and only the mystery skins (balls 15 to
// 19, items 15 to 17) carry unlock instructions.
TEST_F(WarehouseScreen, EachSkinsTextsAreItsOwnAndOnlyMysteriesSayHowToUnlock) {
  open(true);
  const auto n = [](int i) { return std::to_string(i); };
  ASSERT_EQ(m().GlorpSkinName.size(), static_cast<std::size_t>(kBallSkins));
  for (int i = 0; i < kBallSkins; ++i) {
    SCOPED_TRACE("ball " + n(i));
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(m().GlorpSkinName[k], Text("GlorpSkinName" + n(i)));
    EXPECT_EQ(m().GlorpSkinDesc[k], Text("GlorpSkinDesc" + n(i), "\n"));
    EXPECT_EQ(m().GlorpSkinUnlockInstructions[k],
              i >= 15 && i <= 19 ? Text("GlorpSkin_Unlock_Instructions_" + n(i), "\n") : "");
    // Only a drawn or thought-up skin carries a credit line, and it is the sheet's wording.
    const std::string credit(BallSkins()[k].credit);
    EXPECT_EQ(m().GlorpSkinCredit[k], credit.empty() ? "" : Text(credit));
    if (!credit.empty()) {
      EXPECT_NE(m().GlorpSkinCredit[k], credit) << "the sheet has the credit";
    }
  }
  ASSERT_EQ(m().ItemSkinNickName.size(), static_cast<std::size_t>(kItemSkins));
  for (int i = 0; i < kItemSkins; ++i) {
    SCOPED_TRACE("item " + n(i));
    const auto k = static_cast<std::size_t>(i);
    EXPECT_EQ(m().ItemSkinRelationName[k], Text("item_name" + n(GetItemSkinAssociation(i, 0))));
    EXPECT_EQ(m().ItemSkinNickName[k], Text("ItemSkinNickName" + n(i)));
    EXPECT_EQ(m().ItemSkinDesc[k], Text("ItemSkinDesc" + n(i), "\n"));
    EXPECT_EQ(m().ItemSkinUnlockInstructions[k],
              i >= 15 && i <= 17 ? Text("ItemSkin_Unlock_Instructions_" + n(i), "\n") : "");
  }
  EXPECT_EQ(m().ItemSkinRelationName[0], Text("item_name35")) << "the seal's skin names the seal";
}

TEST_F(WarehouseScreen, MysteryLinesTurnOverOnlyOnHiddenMysteries) {
  auto mystery = [](const char* mode, int n) { return Text(std::string(mode) + std::to_string(n)); };
  struct Case {
    const char* what;
    std::vector<int> owned;  // ball skins owned before
    std::vector<std::string> lines;  // what paging right from 14 says, page by page
  } cases[] = {
      {"four hidden in a row", {},
       {mystery("GlorpSkinDesc_Mystery_Version", 1), mystery("GlorpSkinDesc_Mystery_Version", 2),
        mystery("GlorpSkinDesc_Mystery_Version", 3), mystery("GlorpSkinDesc_Mystery_Version", 1)}},
      {"an owned mystery reads its description and moves nothing", {16},
       {mystery("GlorpSkinDesc_Mystery_Version", 1), Text("GlorpSkinDesc16", "\n"),
        mystery("GlorpSkinDesc_Mystery_Version", 2), mystery("GlorpSkinDesc_Mystery_Version", 3)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(true, 0, [&](GAME& g) {
      for (int i : c.owned) g.U_Cosmo_GlorpSkin[static_cast<std::size_t>(i)] = 1;
    });
    m().GlorpSkinsSelectVal = 14;
    for (const std::string& line : c.lines) {
      page("WH_Arrow_GlorpSkins", "right");
      EXPECT_EQ(guideSays(), line) << "page " << m().GlorpSkinsSelectVal;
    }
  }
  // The item mode keeps a counter of its own; a mode switch says the current line only.
  open(true);
  m().ItemSkinsSelectVal = 15;
  pressOn("WarehouseGUIModeBtn");
  h->step();
  EXPECT_EQ(guideSays(), mystery("ItemSkinDesc_Mystery_Version", 1));
  EXPECT_EQ(m().ItemMysterySkinDialogueType, 1);
  page("WH_Arrow_ItemSkins", "right");
  EXPECT_EQ(guideSays(), mystery("ItemSkinDesc_Mystery_Version", 1));
  EXPECT_EQ(m().ItemMysterySkinDialogueType, 2);
  EXPECT_EQ(m().GlorpMysterySkinDialogueType, 1);
}

TEST_F(WarehouseScreen, TheGuideSaysEveryIdleLineOnceBeforeTheFirstComesBack) {
  open(true);
  Entity* box = h->first("WH_ZorezirorClickBBox");
  ASSERT_NE(box, nullptr);
  std::vector<std::string> said;
  for (int i = 0; i < 22; ++i) {
    h->mouseOn(*box);
    h->step();
    h->click();
    said.push_back(guideSays());
  }
  std::set<std::string> firstRound(said.begin(), said.begin() + 21);
  EXPECT_EQ(firstRound.size(), 21u);
  for (int i = 0; i <= 20; ++i) EXPECT_EQ(firstRound.count(Text("ZorezirorRandomDialogue" + std::to_string(i))), 1u);
  EXPECT_EQ(said[21], said[0]);
}

TEST_F(WarehouseScreen, TheWelcomeLineGoesIdleUnlessAnotherLineCameFirst) {
  open(true);
  EXPECT_NE(guideSays(), "");
  h->step(240);
  EXPECT_EQ(guideSays(), "");
  EXPECT_EQ(rt().first<WH_ZorezirorSpeech>()->Emote, "idle");
  open(true);
  page("WH_Arrow_GlorpSkins", "right");
  const std::string line = guideSays();
  h->step(240);
  EXPECT_EQ(guideSays(), line);
}

TEST_F(WarehouseScreen, EachShownSkinGetsTheButtonsOfItsState) {
  struct Case {
    const char* what;
    int mode, page;
    bool owned;
    int lock, buy, info, sw, flip;
  } cases[] = {
      {"ball for sale", 0, 2, false, 1, 1, 0, 0, 0},
      {"ball mystery", 0, 17, false, 1, 0, 1, 0, 0},
      {"ball owned", 0, 2, true, 0, 0, 0, 1, 0},
      {"ball mystery owned", 0, 17, true, 0, 0, 0, 1, 0},
      {"item for sale", 1, 4, false, 1, 1, 0, 0, 1},
      {"item mystery", 1, 16, false, 1, 0, 1, 0, 1},
      {"item owned", 1, 4, true, 0, 0, 0, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(true, 0, [&](GAME& g) {
      if (c.owned) (c.mode == 0 ? g.U_Cosmo_GlorpSkin : g.U_Cosmo_ItemSkin)[static_cast<std::size_t>(c.page)] = 1;
    });
    if (c.mode == 1) {
      pressOn("WarehouseGUIModeBtn");
      h->step();
    }
    (c.mode == 0 ? m().GlorpSkinsSelectVal : m().ItemSkinsSelectVal) = c.page + 1;
    page(c.mode == 0 ? "WH_Arrow_GlorpSkins" : "WH_Arrow_ItemSkins", "left");
    EXPECT_EQ(h->count("CosmeticLockedIcon"), c.lock);
    EXPECT_EQ(h->count("BuyCosmeticBtn"), c.buy);
    EXPECT_EQ(h->count("UnlockCosmeticInfoBtn"), c.info);
    EXPECT_EQ(h->count("ToggleCosmeticBtn"), c.sw);
    EXPECT_EQ(h->count("ItemSkinPrevUpgrToggleBtn"), c.flip);
    if (c.buy) {
      EXPECT_EQ(h->field("BuyCosmeticBtn", "CosmeticUnlockCost"), SkinCost(c.mode, c.page));
    }
    // The purchase sits under the panel, 40 pixels to the left on the items' side, clear of
    // the flip beside it.
    for (const char* purchase : {"BuyCosmeticBtn", "UnlockCosmeticInfoBtn"})
      if (const Entity* b = h->first(purchase)) {
        EXPECT_EQ(b->x, warehouseGUI()->x - (c.mode == 1 ? 40 : 0)) << purchase;
      }
    if (c.info) {
      // How it is won, in a popup by the preview, gone with the next page.
      pressOn("UnlockCosmeticInfoBtn");
      ASSERT_EQ(h->count("ShopErr"), 1);
      EXPECT_EQ(h->field("ShopErr", "OFMsg"), 13);
      EXPECT_EQ(h->field("ShopErr", "ShopErrColor"), 16777139) << "the hint's own tint on its plate";
      EXPECT_NE(ShopErr::textFor(13), "");
      page(c.mode == 0 ? "WH_Arrow_GlorpSkins" : "WH_Arrow_ItemSkins", "left");
      EXPECT_EQ(h->count("ShopErr"), 0);
    }
  }
}

TEST_F(WarehouseScreen, BuyingTakesTheStarsOrRefusesWithoutThem) {
  open(true, 9);
  m().GlorpSkinsSelectVal = 2;
  page("WH_Arrow_GlorpSkins", "left");  // frog, ten stars
  // The price reads red while the stars fall short, in ink once they cover it exactly.
  auto priceColour = [&] {
    const Entity* b = h->first("BuyCosmeticBtn");
    for (const DrawRecord* r : h->drawsNamed("10"))
      if (b && r->kind == DrawRecord::Kind::Text && r->y == b->y - 5) return r->colour;
    ADD_FAILURE() << "no price drawn on the button";
    return -1;
  };
  EXPECT_EQ(priceColour(), 153);
  pressOn("BuyCosmeticBtn");
  ASSERT_EQ(h->count("ShopErr"), 1);
  EXPECT_EQ(h->field("ShopErr", "OFMsg"), 9);
  EXPECT_EQ(Stars, 9);
  EXPECT_EQ(ReturnCosmeticUnlocked(0, 1), 0);
  Stars = 10;
  h->step();
  EXPECT_EQ(priceColour(), rgb(22, 14, 38));
  pressOn("BuyCosmeticBtn");
  h->step();
  EXPECT_EQ(Stars, 0);
  EXPECT_EQ(ReturnCosmeticUnlocked(0, 1), 1);
  EXPECT_EQ(GlorpCosmetic, "default") << "a purchase never switches the skin on";
  EXPECT_EQ(h->count("ToggleCosmeticBtn"), 1);
  EXPECT_EQ(h->count("CosmeticLockedIcon"), 0);
  // Both halves of the purchase are on disk: a restart neither refunds nor loses the skin.
  h->step(6);
  const std::optional<Json> owned = LoadDataFromFile(recordKey("Progression3"));
  const std::optional<Json> stars = LoadDataFromFile(recordKey("Progression2"));
  ASSERT_TRUE(owned && stars);
  EXPECT_EQ((*owned)[0]["SaveU_Cosmo_GlorpSkin1"], 1);
  EXPECT_EQ((*stars)[0]["SaveStars"], 0);
}

// The switch comes up where buy was pressed: the second click of a double-click there
// neither wears the skin nor, in the walkthrough, passes the step that teaches the switch. A
// press once it has settled still wears it.
TEST_F(WarehouseScreen, ADoubleClickOnBuyOwnsTheSkinWithoutWearingIt) {
  for (bool walkthrough : {false, true})
    for (int gap : {0, 3, 6}) {
      SCOPED_TRACE(testing::Message() << (walkthrough ? "walkthrough" : "outside") << " gap " << gap);
      if (walkthrough) {
        open(false);
        h->step();
        walkTo(10);
        ASSERT_EQ(step(), 10);
      } else {
        open(true, 10);
        m().GlorpSkinsSelectVal = 2;
        page("WH_Arrow_GlorpSkins", "left");
      }
      Entity* buy = h->first("BuyCosmeticBtn");
      ASSERT_NE(buy, nullptr);
      const int page = m().ballPage();
      pressOn(*buy);
      h->step(gap);
      h->click();
      h->step();
      EXPECT_EQ(ReturnCosmeticUnlocked(0, page), 1);
      EXPECT_EQ(Stars, 0);
      EXPECT_EQ(GlorpCosmetic, "default");
      if (walkthrough) {
        EXPECT_EQ(step(), 11);
      }
      waitForSwitch();
      h->click();
      h->step();
      EXPECT_NE(GlorpCosmetic, "default");
      if (walkthrough) {
        EXPECT_EQ(step(), 12);
      }
    }
}

// Each button sounds once for what it did: the switch as it turns on or off, a purchase
// short of stars, and the flip higher going to the upgraded look than coming back.
TEST_F(WarehouseScreen, TheButtonsSoundWhatTheyDid) {
  open(true, 0, [](GAME& g) { g.U_Cosmo_GlorpSkin[1] = 1; });
  // What a whole press plays, from the button going down to its release.
  auto heard = [&](const char* cls) {
    std::vector<AudioRecord> plays;
    Entity* e = h->first(cls);
    if (!e) {
      ADD_FAILURE() << "no " << cls;
      return plays;
    }
    h->mouseOn(*e);
    h->step();
    h->press();
    for (int i = 0; i < 3; ++i) {
      if (i == 2) h->release();
      h->step();
      for (const AudioRecord& r : h->sounds())
        if (r.kind == AudioRecord::Kind::Play) plays.push_back(r);
    }
    return plays;
  };
  auto named = [](const std::vector<AudioRecord>& plays, const char* sound) {
    std::vector<const AudioRecord*> out;
    for (const AudioRecord& r : plays)
      if (r.sound == sound) out.push_back(&r);
    return out;
  };
  m().GlorpSkinsSelectVal = 2;
  page("WH_Arrow_GlorpSkins", "left");  // the frog, owned
  for (const auto& [nowOn, sound, other] : {std::tuple{true, "snd_WH_SwitchOn", "snd_WH_SwitchOff"},
                                            std::tuple{false, "snd_WH_SwitchOff", "snd_WH_SwitchOn"}}) {
    SCOPED_TRACE(sound);
    const std::vector<AudioRecord> plays = heard("ToggleCosmeticBtn");
    EXPECT_EQ(GlorpCosmetic, nowOn ? "frog" : "default");
    EXPECT_EQ(named(plays, sound).size(), 1u);
    EXPECT_TRUE(named(plays, other).empty());
    // Its tint shows the state it is now in: red to turn off, green to turn on, paler under
    // the pointer.
    auto& sw = *h->first<ToggleCosmeticBtn>();
    h->step();
    EXPECT_EQ(sw.blend, nowOn ? 10066431 : 10092492);
    h->mouse(sw.x, sw.y - 300);
    h->step();
    EXPECT_EQ(sw.blend, nowOn ? 255 : 65280);
  }
  page("WH_Arrow_GlorpSkins", "right");  // a skin for sale, with no stars
  ASSERT_EQ(h->count("BuyCosmeticBtn"), 1);
  EXPECT_EQ(named(heard("BuyCosmeticBtn"), "snd_TooExpensive").size(), 1u);
  EXPECT_EQ(h->count("ShopErr"), 1);

  pressOn("WarehouseGUIModeBtn");
  h->step(6);
  for (const auto& [upgradedAfter, pitch] : {std::pair{true, 1.0}, std::pair{false, 0.6}}) {
    SCOPED_TRACE(pitch);
    const std::vector<AudioRecord> plays = heard("ItemSkinPrevUpgrToggleBtn");
    EXPECT_EQ(rt().first<WH_ItemSkinPreview>()->ItemSkinPrevUpgraded, upgradedAfter);
    const std::vector<const AudioRecord*> flips = named(plays, "snd_WH_PreviewToggle");
    ASSERT_EQ(flips.size(), 1u);
    EXPECT_DOUBLE_EQ(flips[0]->pitch, pitch);
    EXPECT_DOUBLE_EQ(flips[0]->gain, 0.7);
    h->step(6);  // past the flip's rest
  }
}

TEST_F(WarehouseScreen, TheFlipOfTheItemPreviewRestsFiveFrames) {
  open(true, 30);
  pressOn("WarehouseGUIModeBtn");
  h->step();
  auto* prev = rt().first<WH_ItemSkinPreview>();
  ASSERT_NE(prev, nullptr);
  // With no item manager in the room, both looks still show: the seal's own and its skin.
  h->step();
  EXPECT_FALSE(h->drawsNamed("spr_I_HappySeal").empty());
  EXPECT_FALSE(h->drawsNamed("spr_ItemSkin0_0").empty());
  Entity* flip = h->first("ItemSkinPrevUpgrToggleBtn");
  h->mouseOn(*flip);
  h->step();
  h->click();
  EXPECT_TRUE(prev->ItemSkinPrevUpgraded);
  h->click();  // two frames on: still locked
  EXPECT_TRUE(prev->ItemSkinPrevUpgraded);
  h->step(4);
  EXPECT_FALSE(h->drawsNamed("spr_I_S_HappySeal").empty());
  EXPECT_FALSE(h->drawsNamed("spr_ItemSkin0_1").empty());
  h->click();
  EXPECT_FALSE(prev->ItemSkinPrevUpgraded);
  // A purchase keeps the view it found.
  h->step(6);
  h->click();
  ASSERT_TRUE(prev->ItemSkinPrevUpgraded);
  m().ItemSkinsSelectVal = 1;
  page("WH_Arrow_ItemSkins", "left");  // a ten-star item skin; the preview starts on the base
  prev = rt().first<WH_ItemSkinPreview>();
  EXPECT_FALSE(prev->ItemSkinPrevUpgraded);
  h->mouseOn(*h->first("ItemSkinPrevUpgrToggleBtn"));
  h->step();
  h->click();
  pressOn("BuyCosmeticBtn");
  h->step();
  EXPECT_EQ(h->count("ToggleCosmeticBtn"), 1);
  EXPECT_EQ(h->count("ItemSkinPrevUpgrToggleBtn"), 1);
  EXPECT_TRUE(rt().first<WH_ItemSkinPreview>()->ItemSkinPrevUpgraded);
}

TEST_F(WarehouseScreen, ThePauseKeyLeavesOnlyOutsideTheWalkthrough) {
  open(false);
  h->step(3);
  h->tapKey(vk::Escape);
  h->step(20);
  EXPECT_EQ(h->room(), "Roo_Warehouse");
  open(true);
  h->tapKey(vk::Escape);
  EXPECT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 40));
}


TEST_F(WarehouseScreen, AllSkinsMarkersShowForTheFullCategoryOnlyOutsideTheWalkthrough) {
  struct Case {
    const char* what;
    bool allBalls, allItems, seen;
    int ballMarks, itemMarks;
  } cases[] = {
      {"every item skin, not every ball skin", false, true, true, 0, 1},
      {"both", true, true, true, 1, 1},
      {"neither", false, false, true, 0, 0},
      {"both, during the walkthrough", true, true, false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.seen, 0, [&](GAME& g) {
      if (c.allBalls) std::fill(g.U_Cosmo_GlorpSkin.begin(), g.U_Cosmo_GlorpSkin.end(), 1);
      if (c.allItems) std::fill(g.U_Cosmo_ItemSkin.begin(), g.U_Cosmo_ItemSkin.end(), 1);
    });
    if (!c.seen) walkTo(4);
    h->step();
    EXPECT_EQ(h->drawsNamed("spr_WH_AllBallSkins").size(), static_cast<std::size_t>(c.ballMarks));
    EXPECT_EQ(h->drawsNamed("spr_WH_AllItemSkins").size(), static_cast<std::size_t>(c.itemMarks));
  }
}

// A press on the ball preview pauses it, the next one plays it on at its own speed; the
// resume clicks higher than the pause.
TEST_F(WarehouseScreen, TheBallPreviewPausesAndResumesOnAPress) {
  open(true);
  auto* prev = rt().first<WH_GlorpSkinPreview>();
  ASSERT_NE(prev, nullptr);
  ASSERT_GT(prev->GlorpSkinPrevImgSpd, 0);
  Entity* box = h->first("WH_GlorpSkinPrevBBox");
  ASSERT_NE(box, nullptr);
  for (const auto& [pausedAfter, pitch] : {std::pair{true, 1.3}, std::pair{false, 1.6}}) {
    SCOPED_TRACE(pitch);
    h->mouseOn(*box);
    h->step();
    h->press();
    h->step();
    std::vector<double> pitches;
    for (const AudioRecord& r : h->sounds())
      if (r.kind == AudioRecord::Kind::Play && r.sound == "snd_WH_PreviewToggle") pitches.push_back(r.pitch);
    h->release();
    h->step();
    EXPECT_EQ(prev->GlorpSkinPrevPause, pausedAfter);
    EXPECT_EQ(prev->imageSpeed, pausedAfter ? 0 : prev->GlorpSkinPrevImgSpd);
    ASSERT_EQ(pitches.size(), 1u);
    EXPECT_DOUBLE_EQ(pitches[0], pitch);
  }
}

TEST_F(WarehouseScreen, APausedBallPreviewPlaysAgainOnTheNextPage) {
  open(true);
  pressOn("WH_GlorpSkinPrevBBox");
  auto* prev = rt().first<WH_GlorpSkinPreview>();
  ASSERT_TRUE(prev->GlorpSkinPrevPause);
  EXPECT_EQ(prev->imageSpeed, 0);
  page("WH_Arrow_GlorpSkins", "right");
  prev = rt().first<WH_GlorpSkinPreview>();
  EXPECT_FALSE(prev->GlorpSkinPrevPause);
  EXPECT_EQ(prev->imageSpeed, prev->GlorpSkinPrevImgSpd);
}

// The title's door: locked, it refuses even while another button's press is under way;
// open, it waits its turn like the others.
TEST(WarehouseDoor, TheLockedDoorRefusesAlwaysTheOpenOneOnlyWhenFree) {
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    Harness h;
    ASSERT_TRUE(bootPastSplash(h));
    game()->U_Warehouse = unlocked ? 1 : 0;
    for (int i = 0; i < 500 && !(h.room() == "Roo_TitleMenu" && h.count("TitleBG") == 1); ++i) h.step();
    for (int i = 0; i < 30 && lvl()->GameFader != 0; ++i) h.step();
    titleMGMT()->HitAnyBtn = 1;  // another button was pressed
    h.mouseOn(*h.first("WarehouseBtn"));
    h.step();
    h.click();
    EXPECT_EQ(h.count("ShopErr"), unlocked ? 0 : 1);
    if (!unlocked) {
      EXPECT_EQ(h.field("ShopErr", "OFMsg"), 8);
    }
    EXPECT_FALSE(h.first("WarehouseBtn")->timerRunning(TitleLeaveBtn::kLeave));
  }
}

}  // namespace
}  // namespace glorp::test
