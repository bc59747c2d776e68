// The supervisor screen driven as a player drives it: the pointer on the arrows, the
// middle portrait, the unlock and go buttons and the star counter, frame by frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/number_format.h"
#include "modes/sv_select.h"
#include "modes/sv_select_art.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/services.h"
#include "platform/world.h"
#include "shop/shop_err.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/player_moves.h"

namespace glorp::test {
namespace {

struct SvScreen : ::testing::Test {
  std::unique_ptr<Harness> h;

  // The screen opened with these supervisors owned and this many stars.
  void open(std::vector<int> owned = {0}, double stars = 0, double prestigeLvl = 0, HarnessOptions o = {}) {
    h.reset();
    h = std::make_unique<Harness>(o);
    ASSERT_TRUE(bootPastSplash(*h));
    GAME& g = *game();
    std::fill(g.U_SV.begin(), g.U_SV.end(), 0);
    for (int id : owned) g.U_SV[static_cast<std::size_t>(id)] = 1;
    g.PrestigeLvl = prestigeLvl;
    Stars = stars;
    h->world().gotoRoom("Roo_SuperVisor");
    ASSERT_TRUE(h->stepUntil([] { return rt().roomStarted() && supervisorMGMT(); }, 10));
    lvl()->GameFader = 0;
    h->step(2);  // the portraits take their images
  }

  SupervisorMGMT& m() { return *supervisorMGMT(); }
  int shown(const char* cls) { return static_cast<int>(h->field(cls, "SVPreviewVal")); }
  std::vector<int> carousel() {
    return {shown("SupervisorPreviewLEFT"), shown("SupervisorPreviewMAIN"), shown("SupervisorPreviewRIGHT")};
  }

  // A release with the pointer where the entity is drawn.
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
  // One press of an arrow and the whole turn that follows it.
  void turn(const char* arrow) {
    pressOn(arrow);
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<SVFakePreview>(); }, 30));
  }
};

TEST_F(SvScreen, TurnsWrapOverTheTwelve) {
  struct Case {
    const char* what;
    std::vector<const char*> presses;
    std::vector<int> shows;  // left, middle, right
  } cases[] = {
      {"as it opens", {}, {11, 0, 1}},
      {"one right", {"SVBtn_SwitchArrowR"}, {0, 1, 2}},
      {"one left from 0", {"SVBtn_SwitchArrowL"}, {10, 11, 0}},
      {"right then left", {"SVBtn_SwitchArrowR", "SVBtn_SwitchArrowL"}, {11, 0, 1}},
      {"twelve right",
       std::vector<const char*>(12, "SVBtn_SwitchArrowR"),
       {11, 0, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open();
    for (const char* p : c.presses) turn(p);
    EXPECT_EQ(carousel(), c.shows);
    EXPECT_EQ(m().SelectSV, c.shows[1]);
    // Every supervisor but the first is locked here: the unlock button follows the selection.
    EXPECT_EQ(h->count("BuySVBtn"), c.shows[1] == 0 ? 0 : 1);
    EXPECT_EQ(h->first("SVNameTag")->imageIndex, c.shows[1] == 0 ? SVNameTag::kUnlocked : SVNameTag::kLocked);
    for (const char* p : {"SupervisorPreviewLEFT", "SupervisorPreviewMAIN", "SupervisorPreviewRIGHT"})
      EXPECT_TRUE(h->first(p)->visible) << p;
  }
}

TEST_F(SvScreen, ATurnEasesFourStandInsForTwentyFramesAndTakesNoSecondPress) {
  open({0, 1, 2});
  Entity& right = *h->first("SupervisorPreviewRIGHT");
  const double slotRX = right.x, slotMX = h->first("SupervisorPreviewMAIN")->x;
  pressOn("SVBtn_SwitchArrowR");
  EXPECT_EQ(h->count("SVFakePreview"), 0);  // the turn waits a frame
  h->step();
  ASSERT_EQ(h->count("SVFakePreview"), 4);
  EXPECT_EQ(m().SelectSV, 1);
  for (const char* p : {"SupervisorPreviewLEFT", "SupervisorPreviewMAIN", "SupervisorPreviewRIGHT"})
    EXPECT_FALSE(h->first(p)->visible) << p;
  // The one coming to the middle (the old right, 1) is drawn in front of the other three.
  std::vector<Entity*> fakes = h->all("SVFakePreview");
  auto front = std::min_element(fakes.begin(), fakes.end(), [](Entity* a, Entity* b) { return a->depth() < b->depth(); });
  EXPECT_EQ(h->field(**front, "SVPreviewVal"), 1);
  EXPECT_EQ(h->field(**front, "TarX"), slotMX);
  EXPECT_EQ(h->field(**front, "TarXScale"), 2);
  // A fifth of the way each frame, from the frame they are made.
  const double x0 = (*front)->x, s0 = (*front)->xscale;
  EXPECT_DOUBLE_EQ(x0, slotRX + (slotMX - slotRX) / 5);
  h->step();
  EXPECT_DOUBLE_EQ((*front)->x, x0 + (slotMX - x0) / 5);
  EXPECT_DOUBLE_EQ((*front)->xscale, s0 + (2 - s0) / 5);
  // The old left (11) shrinks away up and to the left; the new right one (2) grows in.
  bool leaves = false, arrives = false;
  for (Entity* f : fakes) {
    leaves |= h->field(*f, "SVPreviewVal") == 11 && h->field(*f, "TarXScale") == 0 && h->field(*f, "TarX") == 569 &&
              h->field(*f, "TarY") == 316;
    arrives |= h->field(*f, "SVPreviewVal") == 2 && h->field(*f, "TarX") == slotRX && h->field(*f, "TarXScale") == 1;
  }
  EXPECT_TRUE(leaves);
  EXPECT_TRUE(arrives);
  // A press during the turn is not taken.
  pressOn("SVBtn_SwitchArrowR");
  h->step(15);  // 19 frames since the stand-ins came
  ASSERT_EQ(h->count("SVFakePreview"), 4);
  h->step();
  EXPECT_EQ(h->count("SVFakePreview"), 0);  // all four go in their twentieth frame
  EXPECT_TRUE(h->first("SupervisorPreviewMAIN")->visible);
  h->step(3);
  EXPECT_EQ(m().SelectSV, 1);
  EXPECT_EQ(carousel(), (std::vector<int>{0, 1, 2}));
}

TEST_F(SvScreen, ArrowsWaitForTheFadeToClear) {
  open();
  lvl()->GameFader = 0.5;
  lvl()->GameFadeMode = -1;
  pressOn("SVBtn_SwitchArrowR");
  h->step(2);
  EXPECT_EQ(h->count("SVFakePreview"), 0);
  EXPECT_EQ(m().SelectSV, 0);
}

TEST_F(SvScreen, BuyingWithStars) {
  struct Case {
    const char* what;
    double stars;
    bool bought;
  } cases[] = {{"exactly the price", 10, true}, {"one short", 9, false}, {"plenty", 25, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open({0}, c.stars);
    turn("SVBtn_SwitchArrowR");
    ASSERT_EQ(h->count("BuySVBtn"), 1);
    EXPECT_EQ(h->first("SVBtn_StartShift")->imageIndex, SVBtn_StartShift::kDisabled);
    h->mouseOn(*h->first("BuySVBtn"));
    h->step();
    h->press();
    h->step();
    h->release();
    h->step();
    if (c.bought) {
      EXPECT_EQ(game()->U_SV[1], 1);
      EXPECT_EQ(Stars, c.stars - 10);
      EXPECT_EQ(B_PressRelease, 0);  // spent on the purchase
      EXPECT_EQ(h->count("BuySVBtn"), 0);
      EXPECT_EQ(h->count("ShopErr"), 0);
      EXPECT_EQ(h->count("ZaruExplodeFX"), 1);
      EXPECT_EQ(h->played("snd_SVUnlock"), 1);
      EXPECT_EQ(h->first("SVNameTag")->imageIndex, SVNameTag::kUnlocked);
      h->step(2);
      // Both records went to the store as they are now.
      const auto prog = LoadDataFromFile(recordKey("Progression"));
      const auto prog2 = LoadDataFromFile(recordKey("Progression2"));
      ASSERT_TRUE(prog && prog2);
      EXPECT_EQ((*prog)[0]["SaveU_SV1"], 1);
      EXPECT_EQ((*prog2)[0]["SaveStars"], c.stars - 10);
      h->mouse(100, 540);
      h->step();
      EXPECT_EQ(h->first("SVBtn_StartShift")->imageIndex, SVBtn_StartShift::kIdle);
      // Turning away and back makes no unlock button for it.
      turn("SVBtn_SwitchArrowR");
      EXPECT_EQ(h->count("BuySVBtn"), 1);
      turn("SVBtn_SwitchArrowL");
      EXPECT_EQ(h->count("BuySVBtn"), 0);
    } else {
      EXPECT_EQ(game()->U_SV[1], 0);
      EXPECT_EQ(Stars, c.stars);
      ASSERT_EQ(h->count("ShopErr"), 1);
      EXPECT_EQ(h->field("ShopErr", "OFMsg"), 9);
      EXPECT_EQ(h->count("BuySVBtn"), 1);
    }
  }
}

TEST_F(SvScreen, AnOwnedSupervisorHasNoUnlockButton) {
  open({0, 1, 5}, 50);
  for (int i = 1; i <= 5; ++i) {
    turn("SVBtn_SwitchArrowR");
    EXPECT_EQ(h->count("BuySVBtn"), i == 1 || i == 5 ? 0 : 1) << i;
  }
  EXPECT_EQ(Stars, 50);
}

TEST_F(SvScreen, OwningAllTwelveIsReportedOnceByTheLastPurchase) {
  open({0, 2, 3, 4, 5, 6, 7, 8, 9, 10}, 30);
  auto& store = h->world().services().store();
  auto buy = [&] {
    h->mouseOn(*h->first("BuySVBtn"));
    h->step();
    h->click();
  };
  turn("SVBtn_SwitchArrowR");  // 1
  buy();
  EXPECT_TRUE(store.achievements().empty());
  turn("SVBtn_SwitchArrowL");
  turn("SVBtn_SwitchArrowL");  // 11, the last
  buy();
  EXPECT_EQ(store.achievements(), (std::vector<std::string>{"UNLOCKED_ALL_SV"}));
  EXPECT_EQ(Stars, 10);
}

TEST_F(SvScreen, GoStartsTheRunBehindTheDoorTwentyOneFramesAfterThePress) {
  open({0, 2});
  SaveDataToFile(Json::array({Json::object({{"A_SVID", 0}})}), kAutoSaveKey);
  ASSERT_TRUE(FileExists(kAutoSaveKey));
  lvl()->GameType = 0;
  turn("SVBtn_SwitchArrowR");
  turn("SVBtn_SwitchArrowR");
  ASSERT_EQ(m().SelectSV, 2);
  h->mouseOn(*h->first("SVBtn_StartShift"));
  h->step();
  h->press();
  h->step();
  h->release();
  h->step();  // the release: its timer runs a frame later
  const std::uint64_t pressed = h->frame();
  EXPECT_TRUE(FileExists(kAutoSaveKey));
  h->step();
  EXPECT_FALSE(FileExists(kAutoSaveKey));
  EXPECT_EQ(h->played("snd_SV_tonyjr_Go"), 1);
  EXPECT_EQ(h->first("SVBtn_StartShift")->imageIndex, SVBtn_StartShift::kPressed);
  EXPECT_EQ(lvl()->GameFadeMode, 0);
  // Nothing else is taken behind the fade.
  pressOn("SVBtn_SwitchArrowR");
  Prestige = 3;
  while (h->frame() < pressed + 20) h->step();
  EXPECT_EQ(h->room(), "Roo_SuperVisor");
  EXPECT_EQ(lvl()->SVID, 0);
  EXPECT_EQ(m().SelectSV, 2);
  h->step();  // 21 frames on: the run is asked for
  EXPECT_EQ(Prestige, 0);
  EXPECT_EQ(lvl()->SVID, 2);
  EXPECT_TRUE(lvl()->UseInitDoor);
  EXPECT_FALSE(lvl()->GameStarted);
  EXPECT_EQ(lvl()->timer(LvlMGMT::kRunStart), 2);
  EXPECT_EQ(lvl()->GameFadeMode, 1);
  h->step();
  EXPECT_EQ(h->room(), "Roo_Main");
  ASSERT_TRUE(h->stepUntil([&] { return h->count("FactoryDoor") > 0; }, 60));
  EXPECT_EQ(h->count("SV2Manager"), 1);
  EXPECT_EQ(h->count("SupervisorMGMT"), 0);
}

// The pause key on the frame go is let go: the back step to the mode screen wins, and the
// saved run is still there to continue, not given up for a run that never starts.
TEST_F(SvScreen, ThePauseKeyWithGosReleaseKeepsTheSavedRun) {
  open({0});
  SaveDataToFile(Json::array({Json::object({{"A_SVID", 0}})}), kAutoSaveKey);
  releaseOnWithKey(*h, *h->first("SVBtn_StartShift"), vk::Escape);
  ASSERT_TRUE(h->stepUntilRoom("Roo_GameMode", 60));
  h->step(40);
  EXPECT_EQ(h->room(), "Roo_GameMode");
  EXPECT_TRUE(FileExists(kAutoSaveKey));
}

TEST_F(SvScreen, GoOnALockedSupervisorOnlyQuacks) {
  open({0});
  turn("SVBtn_SwitchArrowL");  // 11, locked
  for (int press = 0; press < 3; ++press) {
    h->mouseOn(*h->first("SVBtn_StartShift"));
    h->step();
    h->press();
    h->step();
    h->release();
    h->step();
    h->step();
    EXPECT_EQ(h->played("snd_Quack"), 1) << press;
    EXPECT_EQ(h->first("SVBtn_StartShift")->imageIndex, SVBtn_StartShift::kDisabled);
  }
  h->step(30);
  EXPECT_EQ(h->room(), "Roo_SuperVisor");
  EXPECT_EQ(lvl()->GameFader, 0);
}

TEST_F(SvScreen, TheMiddlePortraitSpeaks) {
  struct Case {
    const char* what;
    std::vector<int> owned;
    bool talks;
    std::string line;  // the stem of what it may say
  } cases[] = {{"owned", {0}, true, "snd_SV_zaru_Click"}, {"locked", {1}, false, "snd_SV_Locked"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.owned);
    pressOn("SupervisorPreviewMAIN");
    const double line = h->field("SupervisorPreviewMAIN", "SVCurrentAu");
    ASSERT_NE(line, -1);
    const SoundDef* d = Audio::def(static_cast<SoundId>(line));
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->name.rfind(c.line, 0), 0u) << d->name;
    Entity& mid = *h->first("SupervisorPreviewMAIN");
    EXPECT_EQ(mid.sprite == sv_spr::talking(), c.talks);
    // Turning stops the line.
    turn("SVBtn_SwitchArrowR");
    EXPECT_EQ(h->field("SupervisorPreviewMAIN", "SVCurrentAu"), -1);
    EXPECT_EQ(mid.sprite, sv_spr::portraits());
  }
}

TEST_F(SvScreen, TheInfoAreaHidesOnlyALockedName) {
  open({0}, 0);
  game()->SV_HS[0] = 1234567;
  game()->SvWins[0] = 4;
  h->step();
  EXPECT_TRUE(h->drewText(m().SuperVisorName[0]));
  EXPECT_TRUE(h->drewText("1,234,567"));
  EXPECT_TRUE(h->drewText(m().SuperVisorDesc[0]));
  EXPECT_FALSE(h->drewText("?????"));
  turn("SVBtn_SwitchArrowR");
  h->step();
  EXPECT_TRUE(h->drewText("?????"));
  EXPECT_FALSE(h->drewText(m().SuperVisorName[1]));
  EXPECT_TRUE(h->drewText(m().SuperVisorDesc[1]));
  EXPECT_FALSE(h->drewText("1,234,567"));
}

TEST_F(SvScreen, ThePrestigeBadgeFadesInOnTheImmortalOnly) {
  struct Case {
    const char* what;
    std::vector<int> owned;
    double level;
    bool shown;
  } cases[] = {{"owned with a level", {0, 10, 11}, 2, true},
               {"no level yet", {0, 10, 11}, 0, false},
               {"locked", {0, 11}, 2, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    open(c.owned, 0, c.level);
    turn("SVBtn_SwitchArrowL");  // 11
    pressOn("SVBtn_SwitchArrowL");
    h->step();  // the turn to 10
    const double a0 = m().PrestigeIndicAlp;
    h->step(4);
    EXPECT_NEAR(m().PrestigeIndicAlp, c.shown ? a0 + 0.4 : 0, 1e-9);
    h->step(20);
    EXPECT_NEAR(m().PrestigeIndicAlp, c.shown ? 1 : 0, 1e-9);
    EXPECT_EQ(h->drawsNamed("spr_PrestigeIndic").size(), c.shown ? 1u : 0u);
    if (!c.shown) continue;
    // It fades away on the next one and in again on the way back.
    turn("SVBtn_SwitchArrowR");
    EXPECT_LT(m().PrestigeIndicAlp, 0.1);
    turn("SVBtn_SwitchArrowL");
    EXPECT_GT(m().PrestigeIndicAlp, 0.9);
  }
}

TEST_F(SvScreen, TheStarCounterExplainsStars) {
  open({0}, 1234);
  pressOn("StarCounterSV");
  ASSERT_EQ(h->count("ShopErr"), 1);
  EXPECT_EQ(h->field("ShopErr", "OFMsg"), 10);
  EXPECT_TRUE(h->drewText("1,234"));
  // A warehouse that switched it off takes no press.
  for (Entity* p : h->all("ShopErr")) p->destroy();
  h->setField("StarCounterSV", "WH_GuiButtonToggle", 0);
  pressOn("StarCounterSV");
  EXPECT_EQ(h->count("ShopErr"), 0);
}

// A balance of any size is written as every count is and stays on the plate's face.
TEST_F(SvScreen, TheStarCounterHoldsAnyBalanceWithinItsPlate) {
  for (double stars : {99999.0, 123456789.0, 999999999999999.0}) {
    SCOPED_TRACE(stars);
    open({0}, stars);
    h->step();
    const Entity& c = *h->first("StarCounterSV");
    std::vector<const DrawRecord*> onPlate;
    for (const DrawRecord& r : h->draws())
      if (r.kind == DrawRecord::Kind::Text && r.y == c.y && r.x > c.x - 32 && r.x < c.x) onPlate.push_back(&r);
    ASSERT_EQ(onPlate.size(), 1u);
    EXPECT_EQ(onPlate[0]->name, FormatNumber(stars));
    // Inside the painted margin and the rounded end.
    EXPECT_LE(drawnTextBox(*onPlate[0]).right, rt().bbox(c).right - 16) << onPlate[0]->name;
  }
}

// The warehouse makes the same counter, a little in from its corner.
TEST(SvStarCounter, InTheWarehouseItStandsInFromTheCorner) {
  for (auto [w, dx] : {std::pair{1920, 100.0}, {1440, 65.0}}) {
    SCOPED_TRACE(w);
    HarnessOptions o;
    o.displayWidth = w;
    Harness h(o);
    ASSERT_TRUE(bootPastSplash(h));
    h.world().gotoRoom("Roo_Warehouse");
    ASSERT_TRUE(h.stepUntil([] { return rt().room() == "Roo_Warehouse" && rt().roomStarted(); }, 10));
    h.step();
    const StarCounterSV* c = rt().create<StarCounterSV>(1600, 100, "Buttons");
    EXPECT_EQ(c->x, 1600 - dx);
    EXPECT_EQ(c->y, 80);
  }
}

TEST_F(SvScreen, OnA4To3DisplayEveryControlStaysInView) {
  HarnessOptions o;
  o.displayWidth = 1440;
  o.displayHeight = 1080;
  open({0}, 5, 0, o);
  for (const char* cls : {"SVBtn_SwitchArrowL", "SVBtn_SwitchArrowR", "SVBtn_StartShift", "StarCounterSV",
                          "SupervisorPreviewLEFT", "SupervisorPreviewRIGHT", "SVNameTag", "SVTopBar"}) {
    const Box b = h->world().bbox(*h->first(cls));
    const View& v = h->world().view();
    EXPECT_GE(b.left, v.x) << cls;
    EXPECT_LE(b.right, v.x + v.w) << cls;
  }
  pressOn("SVBtn_SwitchArrowR");  // mouseOn fails a place outside the window
  h->step();
  EXPECT_EQ(m().SelectSV, 1);
}

// Every owned supervisor's description, the longest languages included, ends inside the
// plate's dark box: the box is painted 30 px in from the 1000 x 300 plate's left and top
// edges, 600 x 240, and the stats box above leaves the least room.
TEST_F(SvScreen, EveryDescriptionEndsInsideThePlatesDarkBox) {
  std::vector<int> all(kSupervisorCount);
  for (int i = 0; i < kSupervisorCount; ++i) all[static_cast<std::size_t>(i)] = i;
  for (int width : {1920, 1440})
    for (int lang = 0; lang < kLanguageCount; ++lang) {
      HarnessOptions o;
      o.displayWidth = width;
      open(all, 0, 0, o);
      Translation(lang);
      InitTranslations();
      m().fillTable();
      for (int sv = 0; sv < kSupervisorCount; ++sv) {
        SCOPED_TRACE(testing::Message() << width << " px, language " << lang << ", supervisor " << sv);
        h->step();
        ASSERT_EQ(m().SelectSV, sv);
        const std::vector<const DrawRecord*> desc = h->drawsNamed(m().SuperVisorDesc[static_cast<std::size_t>(sv)]);
        ASSERT_EQ(desc.size(), 1u);
        const Entity& tag = *h->first("SVNameTag");
        const Box b = drawnTextBox(*desc[0]);
        EXPECT_GE(b.left, tag.x - 470);
        EXPECT_LE(b.right, tag.x + 130);
        EXPECT_LE(b.bottom, tag.y + 120);
        EXPECT_GE(desc[0]->xscale, 0.6) << "still a readable size";
        if (lang == 0 && sv == 0) {
          EXPECT_EQ(desc[0]->xscale, 1) << "a short one keeps its size";
        }
        turn("SVBtn_SwitchArrowR");
      }
      ResetLocalisation();
    }
}

// Records that name a supervisor out of range, or an ownership that is no flag, are refused
// as a whole, as every damaged record is.
TEST(SvRecords, DamagedSupervisorFieldsAreRefused) {
  Harness h;
  ASSERT_TRUE(bootPastSplash(h));
  Json prog = buildRecord("Progression");
  for (double bad : {2.0, -1.0, 0.5}) {
    Json p = prog;
    p[0]["SaveU_SV3"] = bad;
    game()->U_SV[3] = 0;
    EXPECT_FALSE(applyRecord("Progression", p)) << bad;
    EXPECT_EQ(game()->U_SV[3], 0) << bad;
  }
  Json good = prog;
  good[0]["SaveU_SV3"] = 1;
  EXPECT_TRUE(applyRecord("Progression", good));
  EXPECT_EQ(game()->U_SV[3], 1);

  ASSERT_TRUE(enterBareBoard(h));
  h.step(3);
  const Json run = buildAutoSave(true);
  ASSERT_TRUE(autosaveUsable(run));
  for (double bad : {12.0, -1.0, 2.5}) {
    Json r = run;
    r[0]["A_SVID"] = bad;
    std::string why;
    EXPECT_FALSE(autosaveUsable(r, &why)) << bad;
    EXPECT_NE(why.find("A_SVID"), std::string::npos) << why;
  }
}

}  // namespace
}  // namespace glorp::test
