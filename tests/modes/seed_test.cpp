// The run's seed: the text the player sees, the whole number the generator takes, what the
// autosave keeps and refuses, and two runs on one seed, by the mode and supervisor screens,
// drawing the same batches.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "console/room_jump.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/mode_select.h"
#include "modes/seed.h"
#include "modes/sv_select.h"
#include "perks/gift_screen.h"
#include "perks/loot_chest.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "presentation/end_buttons.h"
#include "platform/rng.h"
#include "run/zone_door.h"
#include "shell/front_fixture.h"
#include "support/harness.h"

namespace glorp::test {
namespace {

TEST(Seed, EveryTenDigitTextIsTakenAsItIsAndOthersAreNotSeeds) {
  struct Case {
    const char* text;
    std::optional<std::uint64_t> value;
  };
  const Case cases[] = {
      {"0", 0},
      {"0042", 42},
      {"9999999999", 9999999999ULL},  // the largest a box can hold
      {"0000000001", 1},
      {"", std::nullopt},
      {"12345678901", std::nullopt},  // eleven digits
      {"12a", std::nullopt},
      {"-5", std::nullopt},
      {" 7", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SeedValueOf(c.text), c.value);
    EXPECT_EQ(SeedTextValid(c.text), c.value.has_value());
  }
}

TEST(Seed, ARunSeededFromTextKeepsItsZerosAndAdvancesPastTenDigits) {
  Harness h;
  jumpToRoomAfterBoot("Roo_GameMode");
  h.step(3);
  ASSERT_TRUE(SeedRunFrom("0000000042"));
  EXPECT_EQ(OriginSeed, "0000000042");
  EXPECT_EQ(GameSeed, 42);
  ASSERT_TRUE(SeedRunFrom("9999999999"));
  UpdateSeed();
  UpdateSeed();
  EXPECT_EQ(GameSeed, 10000000001.0) << "a seed past ten digits stays a seed";
  EXPECT_EQ(rt().rng().seed(), 10000000001ULL);
  EXPECT_EQ(OriginSeed, "9999999999");
  EXPECT_FALSE(SeedRunFrom("12x"));
  EXPECT_EQ(OriginSeed, "9999999999") << "a text that is no seed changes nothing";
}

// The autosave keeps the seed as shown; a damaged one refuses the record.
TEST(Seed, TheAutosaveKeepsTheShownSeedAndRefusesADamagedOne) {
  Harness h;
  jumpToRoomAfterBoot("Roo_Main");
  ASSERT_TRUE(h.stepUntil([] { return rt().exists<ItemMGMT>() && lvl() && lvl()->GameFader == 0; }, 400));
  ASSERT_TRUE(SeedRunFrom("0007"));
  UpdateSeed();
  const Json good = buildAutoSave(true);
  ASSERT_TRUE(autosaveUsable(good));
  EXPECT_EQ(good[0]["A_OriginSeed"], "0007");
  struct Case {
    const char* why;
    Json value;
    bool usable;
  };
  const Case cases[] = {
      {"digits with zeros", "0007", true},
      {"a number, as older records hold it", 154358618.0, true},
      {"empty", "", false},
      {"a letter", "00a7", false},
      {"eleven digits", "12345678901", false},
      {"a fraction", 12.5, false},
      {"below zero", -1.0, false},
      {"past any box", 1e11, false},
      {"not text or number", Json::array(), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.why);
    Json rec = good;
    rec[0]["A_OriginSeed"] = c.value;
    std::string why;
    EXPECT_EQ(autosaveUsable(rec, &why), c.usable);
    if (!c.usable) {
      EXPECT_EQ(why, "A_OriginSeed");
    }
  }
  Json missing = good;
  missing[0].erase("A_OriginSeed");
  EXPECT_FALSE(autosaveUsable(missing));

  // The HUD shows the text, zeros and all.
  h.step(2);
  EXPECT_TRUE(h.drewText("0007"));
}

// A restart of a custom-seed run starts from its typed seed again, zeros and all; a classic
// run's restart draws a fresh one.
TEST(Seed, ARestartStartsACustomSeedAgainAndAClassicRunAfresh) {
  for (double type : {1.0, 0.0}) {
    SCOPED_TRACE(type);
    Harness h;
    jumpToRoomAfterBoot("Roo_Main");
    ASSERT_TRUE(h.stepUntil([] { return rt().exists<ItemMGMT>() && lvl() && lvl()->GameFader == 0; }, 400));
    lvl()->GameType = type;
    ASSERT_TRUE(SeedRunFrom("000123"));
    UpdateSeed();
    UpdateSeed();
    rt().create<RestartRun>(0, 0, "GAME");
    h.step(3);
    if (type == 1) {
      EXPECT_EQ(OriginSeed, "000123");
      EXPECT_EQ(lvl()->GameType, 1);
      EXPECT_GE(GameSeed, 123);
      EXPECT_LT(GameSeed, 123 + 10) << "the stream starts again from the typed seed";
    } else {
      EXPECT_NE(OriginSeed, "000123");
      EXPECT_TRUE(SeedTextValid(OriginSeed));
    }
  }
}

// What one run draws at its batches: the seed before each, the kinds its boxes give and
// the two perks its chest offers.
struct Draws {
  std::vector<double> seeds;
  std::vector<double> kinds;
  std::vector<double> perks;
  bool operator==(const Draws&) const = default;
};

// From the title, by the mode screen, a custom seed typed as `typed` (after `fidget` other
// presses), then Next and onto the board, where three boxes are opened with `noise` other
// draws before each, as shots between them would make.
Draws playSeed(const std::string& typed, int fidget, int noise) {
  Harness h(HarnessOptions{.room = "", .seed = static_cast<std::uint64_t>(100 + fidget)});
  stepToTitle(h);
  game()->U_TutorialBeaten = 1;
  game()->U_CustomMode = 1;
  game()->CheckedCustom = 1;
  Stars = 12;
  SaveData("Progression2");
  clickOn(h, *h.first("PlayBtn"));
  EXPECT_TRUE(h.stepUntil([&] { return h.room() == "Roo_GameMode" && lvl()->GameFader == 0; }, 200));
  auto pressOn = [&](const char* cls) {
    clickOn(h, *h.first(cls));
    h.step();
  };
  pressOn("GMBtn_ModeCustom");
  for (int i = 0; i < fidget; ++i) {
    pressOn("JumbleSeedBtn");
    pressOn("GMBtn_ModeClassic");
    pressOn("GMBtn_ModeCustom");
  }
  rt().input().keyboardString().clear();
  pressOn("SeedInputBox");
  h.type(typed);
  h.step();
  h.type("\r");
  h.step(2);
  EXPECT_EQ(h.first<SeedInputBox>()->SeedInputStr, "0000123456");
  pressOn("GMBtn_Next");
  EXPECT_TRUE(h.stepUntilRoom("Roo_SuperVisor", 30));
  // The supervisor screen: a turn, a purchase with the stars of the record, go, the door.
  EXPECT_TRUE(h.stepUntil([] { return rt().roomStarted() && supervisorMGMT() && lvl()->GameFader == 0; }, 60));
  h.step(2);
  pressOn("SVBtn_SwitchArrowR");
  EXPECT_TRUE(h.stepUntil([] { return !rt().exists<SVFakePreview>(); }, 30));
  pressOn("BuySVBtn");
  EXPECT_EQ(game()->U_SV[1], 1);
  h.step(2);
  pressOn("SVBtn_StartShift");
  EXPECT_TRUE(h.stepUntilRoom("Roo_Main", 30));
  EXPECT_TRUE(h.stepUntil([] { return rt().exists<FactoryDoorInput>(); }, 260));
  pressOn("FactoryDoorInput");
  EXPECT_TRUE(h.stepUntil([] { return rt().exists<ItemMGMT>() && lvl()->GameFader == 0; }, 400));
  h.step(30);
  EXPECT_EQ(lvl()->SVID, 1);
  Draws d;
  ItemMGMT* im = rt().first<ItemMGMT>();
  for (int kind : {62, 139, 63}) {  // the shop's common and rare boxes, the market's common
    for (int i = 0; i < noise; ++i) rt().rng().irandom(1000);
    d.seeds.push_back(GameSeed);
    EXPECT_NE(PlaceItem(*im, kind, 1), nullptr);
    h.step(2);  // a box opens in its slot by itself
    d.kinds.push_back(im->Item[1]);
    if (Entity* got = rt().find(im->ItemInst[1])) got->destroy();
    im->ItemInst[1] = kNone;
    im->Item[1] = -1;
    h.step(2);
  }
  // Then a gift round's chest, opened by the pointer as a player opens it.
  for (int i = 0; i < noise; ++i) rt().rng().irandom(1000);
  CurrentRnd = 9;
  GivePerk(-1, -1);
  EXPECT_TRUE(h.stepUntil([] { return rt().first<Chest>() && rt().first<Chest>()->alpha >= 1; }, 60));
  if (Chest* chest = rt().first<Chest>()) {
    d.seeds.push_back(GameSeed);
    h.mouseOn(*chest);
    h.step();
    h.click();
    EXPECT_TRUE(h.stepUntil([] { return rt().first<Chest>() == nullptr || rt().first<Chest>()->ChosenPerk2 >= 0; }, 60));
    if (Chest* c = rt().first<Chest>()) d.perks = {c->ChosenPerk1, c->ChosenPerk2};
  }
  EXPECT_EQ(OriginSeed, "0000123456");
  return d;
}

TEST(Seed, TwoRunsOnOneTypedSeedDrawTheSameBatchesWhateverCameBetween) {
  const Draws plain = playSeed("0000123456", 0, 0);
  // Stray characters past the tenth, and a slip erased, leave the same seed.
  const Draws fidgety = playSeed("00001x\b23456zz", 2, 7);
  EXPECT_EQ(plain, fidgety);
  ASSERT_EQ(plain.seeds.size(), 4u);
  // Each box, and the chest after them, moves the stream on by one from where the last left it.
  for (std::size_t i = 1; i < plain.seeds.size(); ++i) EXPECT_EQ(plain.seeds[i], plain.seeds[i - 1] + 1);
  for (double k : plain.kinds) EXPECT_GE(k, 0);
  ASSERT_EQ(plain.perks.size(), 2u);
  for (double p : plain.perks) EXPECT_GE(p, 1);
}

}  // namespace
}  // namespace glorp::test
