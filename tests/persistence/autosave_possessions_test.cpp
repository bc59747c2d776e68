// A continued run brings back what the player held: the items in their slots with their
// fire counts and ages, the bought slots, the carried keys, the perks and the purse. The run is left by the pause menu's save and quit and picked up by the title's
// continue, both pressed where they are drawn.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "board/launcher.h"
#include "board/restock.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/autosave_items.h"
#include "persistence/records.h"
#include "platform/world.h"
#include "presentation/minds_eye.h"
#include "shop/unique_items.h"
#include "support/harness.h"
#include "support/title_player.h"

namespace glorp {
namespace {

using test::Harness;

ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

// The first kinds of the catalogue a slot can hold: `n` items, then one food.
std::vector<int> heldKinds(int n) {
  std::vector<int> out;
  for (int k = 0; k < kItemKinds && static_cast<int>(out.size()) < n; ++k)
    if (!im().isFood(k) && !im().isPlaceholder(k) && !im().isMysteryBox(k)) out.push_back(k);
  for (int k = 0; k < kItemKinds; ++k)
    if (im().isFood(k) && !im().isPlaceholder(k)) {
      out.push_back(k);
      break;
    }
  return out;
}

ItemParent* itemIn(int slot) {
  Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(slot)]);
  return e && e->alive() ? e->as<ItemParent>() : nullptr;
}

// What a continued run must show again, one line. (The board of a later round is held by
// the shop's continue test.)
std::string possessions() {
  std::ostringstream s;
  const LvlMGMT& l = *lvl();
  s << "round " << CurrentRnd << " money " << Money << " lives " << Lives << " slots " << l.ValidSlots << '/'
    << l.FactoryLevel << " items";
  for (int slot = 1; slot <= kItemSlots; ++slot) {
    s << ' ' << im().Item[static_cast<std::size_t>(slot)];
    if (const ItemParent* it = itemIn(slot)) s << '(' << it->PrevTurnFireNum << ',' << it->RoundsAlive << ')';
    s << (im().SlotState[static_cast<std::size_t>(slot)] == 1 ? "o" : "x");
  }
  s << " locks " << rt().all(LockedSlot::classInfo()).size() << " perks";
  for (const ParPerk* p : perkMgmt()->owned()) s << ' ' << p->MyPerkID;
  s << " keys";
  for (const ParUniqueItem* k : rt().first<UnqItemMGMT>()->carried()) s << ' ' << k->MyUnqItemID;
  return s.str();
}

// A run on its first board, its autosave written.
std::unique_ptr<Harness> runOnItsFirstBoard(std::uint64_t seed) {
  auto h = std::make_unique<Harness>(test::HarnessOptions{.room = {}, .seed = seed, .draw = true});
  jumpToRoomAfterBoot("Roo_Main");
  EXPECT_TRUE(h->stepUntil([&] { return h->room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600));
  h->step(10);
  return h;
}

// Save and quit from the pause menu, continue from the title, and wait for the saved board.
void saveQuitAndContinue(Harness& h) {
  ASSERT_NO_FATAL_FAILURE(test::saveAndQuitToTitle(h));
  ASSERT_NO_FATAL_FAILURE(test::continueFromTitle(h));
  ASSERT_TRUE(h.stepUntil([] { return !lvl()->SettlingSavedBoard && !rt().exists<FakePegPar>(); }, 600));
  h.step(10);
}

TEST(AutosavePossessions, SaveAndQuitThenContinueBringsBackItemsSlotsKeysPerksAndPurse) {
  auto h = runOnItsFirstBoard(31);
  ASSERT_NE(rt().first<UnqItemMGMT>(), nullptr);
  // Two bought slots, three items and a stored food, each with its own count and age.
  LvlMGMT& l = *lvl();
  l.FactoryLevel = 2;
  l.ValidSlots = 6;
  for (std::size_t s : {5u, 6u}) im().SlotState[s] = 1;
  for (Entity* lock : rt().all(LockedSlot::classInfo()))
    if (lock->x < im().ItemX[7] - 1) lock->destroy();
  const std::vector<int> kinds = heldKinds(3);
  ASSERT_EQ(kinds.size(), 4u);
  const int slots[] = {1, 3, 5, 6};
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    ItemParent* item = PlaceItem(im(), kinds[i], slots[i]);
    ASSERT_NE(item, nullptr) << kinds[i];
    if (!im().isFood(kinds[i])) item->PrevTurnFireNum = 2 + static_cast<double>(i);
    item->RoundsAlive = 10 + static_cast<double>(i);
  }
  RestoreUniqueItem(kUniquePlasticKey);
  RestoreUniqueItem(kUniqueSuspiciousKey);
  RestoreUniqueItem(kUniquePlasticKey);
  ASSERT_NE(GainPerk(4, false), nullptr);
  ASSERT_NE(GainPerk(4, false), nullptr);
  ASSERT_NE(GainPerk(12, false), nullptr);
  Money = 27;
  Save_AutoSave(true);
  const std::string before = possessions();
  const std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(rec);
  EXPECT_EQ((*rec)[0]["A_UniqueItems"], "1,0,1");
  // The stored food shows no fire count.
  const std::string fires = (*rec)[0]["A_ItemTrigsPrevTurn"].get<std::string>();
  EXPECT_EQ(fires, "-1,2,-1,3,-1,4,-1,-1");
  h->step(10);

  ASSERT_NO_FATAL_FAILURE(saveQuitAndContinue(*h));
  EXPECT_EQ(possessions(), before);
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    const ItemParent* item = itemIn(slots[i]);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->WhatSlot, slots[i]);
    EXPECT_EQ(item->x, im().ItemX[static_cast<std::size_t>(slots[i])]);
  }
  EXPECT_EQ(h->count("LockedSlot"), 1) << "only the slot still for sale is locked";
}

// The console fills any of the seven slots, locked or not; such a run continues as it was.
TEST(AutosavePossessions, AnItemInALockedSlotComesBackOnContinue) {
  auto h = runOnItsFirstBoard(33);
  ASSERT_EQ(lvl()->ValidSlots, 4);
  const std::vector<int> kinds = heldKinds(1);
  ASSERT_NE(PlaceItem(im(), kinds[0], 7), nullptr);
  Save_AutoSave(true);
  const std::string before = possessions();
  h->step(10);
  ASSERT_NO_FATAL_FAILURE(saveQuitAndContinue(*h));
  EXPECT_EQ(possessions(), before);
  ASSERT_NE(itemIn(7), nullptr);
  EXPECT_EQ(itemIn(7)->x, im().ItemX[7]);
}

// A missed shot saves the run as it settles, a few frames before its fire counts move into
// the eye's resting tags: the record keeps that shot's counts, not the one before it.
TEST(AutosavePossessions, AMissedShotsFireCountsComeBackUnderTheEye) {
  auto h = runOnItsFirstBoard(34);
  const std::vector<int> kinds = heldKinds(1);
  ASSERT_NE(PlaceItem(im(), kinds[0], 2), nullptr);
  itemIn(2)->PrevTurnFireNum = 5;  // the shot before
  ASSERT_TRUE(h->stepUntil(
      [] {
        const GlorpLauncher* g = rt().first<GlorpLauncher>();
        return g && g->fullSize() && g->CanFire == 1 && lvl()->RGReady != 0 && !rt().exists<FakePegPar>();
      },
      300));
  lvl()->RoundGoal[static_cast<std::size_t>(CurrentRnd)] = 1e300;
  Goal = 1e300;
  h->aimAndLaunch(960, 900);
  ASSERT_TRUE(h->stepUntil([] { return GameMode != 0; }, 60));
  itemIn(2)->RndFireNum += 3;  // as if it fired three times in this shot
  double fired = 0;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        if (const ItemParent* it = itemIn(2)) fired = it->RndFireNum;
        return GameMode == 0;
      },
      3000));
  ASSERT_TRUE(h->stepUntil([] { return lvl()->UpdatedMindsEyeRFN; }, 10));
  ASSERT_EQ(itemIn(2)->PrevTurnFireNum, fired);
  h->step(10);

  ASSERT_NO_FATAL_FAILURE(saveQuitAndContinue(*h));
  ASSERT_NE(itemIn(2), nullptr);
  EXPECT_EQ(itemIn(2)->PrevTurnFireNum, fired);
  // The eye switched on by its button shows that count under the item.
  const Entity* eye = rt().first<AssistModeBtn>();
  ASSERT_NE(eye, nullptr);
  h->mouse(eye->x, eye->y);
  h->step();
  h->click();
  h->step();
  EXPECT_TRUE(h->drewText(mindsEyeTag(fired)));
  EXPECT_FALSE(h->drewText(mindsEyeTag(5)));
  ToggleMindsEye = 0;
}

// A key still flying to the row is carried; one landing writes the record with it in the row.
TEST(AutosavePossessions, AKeyInFlightIsCarried) {
  auto h = runOnItsFirstBoard(32);
  RestoreUniqueItem(kUniqueSuspiciousKey);
  ASSERT_NE(LaunchUniqueItemFlight(kUniquePlasticKey, 900, 700, 300), nullptr);
  EXPECT_EQ(buildAutoSave(true)[0]["A_UniqueItems"], "0,1");
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<UnqItemMove>(); }, 120));
  const std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
  ASSERT_TRUE(rec);
  EXPECT_EQ((*rec)[0]["A_UniqueItems"], "0,1");
}

// Each damaged possession refuses the record whole, naming the member.
TEST(AutosavePossessions, ARecordWithDamagedPossessionsIsRefused) {
  auto h = runOnItsFirstBoard(33);
  const Json good = buildAutoSave(true);
  std::string why;
  ASSERT_TRUE(autosaveUsable(good, &why)) << why;
  std::string flood = "0";
  for (std::size_t i = 0; i < kMaxSavedKeys; ++i) flood += ",1";
  struct Case {
    const char* name;
    const char* member;
    Json value;  // null: the member is left out
  };
  const Case cases[] = {
      {"seven entries", "A_Items", "-1,-1,-1,-1,-1,-1,-1"},
      {"nine entries", "A_Items", "-1,-1,-1,-1,-1,-1,-1,-1,-1"},
      {"a kind past the catalogue", "A_Items", "-1,184,-1,-1,-1,-1,-1,-1"},
      {"a kind below -1", "A_Items", "-1,-2,-1,-1,-1,-1,-1,-1"},
      {"a fraction", "A_Items", "-1,1.5,-1,-1,-1,-1,-1,-1"},
      {"an empty entry", "A_Items", "-1,,-1,-1,-1,-1,-1,-1"},
      {"a space", "A_Items", "-1, 3,-1,-1,-1,-1,-1,-1"},
      {"entry 0 holds a kind", "A_Items", "3,-1,-1,-1,-1,-1,-1,-1"},
      {"a list of numbers", "A_Items", Json::array({-1, -1, -1, -1, -1, -1, -1, -1})},
      {"no items", "A_Items", nullptr},
      {"a negative age", "A_ItemRoundsAlive", "-1,-2,-1,-1,-1,-1,-1,-1"},
      {"fire counts too short", "A_ItemTrigsPrevTurn", "-1"},
      {"a key that names none", "A_UniqueItems", "0,2"},
      {"a key below 0", "A_UniqueItems", "-1"},
      {"a flood of keys", "A_UniqueItems", flood},
      {"keys as a number", "A_UniqueItems", 1},
      {"money past its cap", "A_Money", 100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Json bad = good;
    if (c.value.is_null())
      bad[0].erase(c.member);
    else
      bad[0][c.member] = c.value;
    EXPECT_FALSE(autosaveUsable(bad, &why));
    EXPECT_EQ(why, c.member);
  }
  // A kind in a bought slot is fine, and so is one the console put in a locked slot.
  for (int open : {5, 4}) {
    Json bought = good;
    bought[0]["A_ValidSlots"] = open;
    bought[0]["A_SlotsPurchased"] = open - 4;
    bought[0]["A_Items"] = "-1,-1,-1,-1,-1,3,-1,-1";
    EXPECT_TRUE(autosaveUsable(bought, &why)) << open << ' ' << why;
  }
  EXPECT_EQ(good[0].count("A_Version"), 0u);
  EXPECT_EQ(good[0]["A_GameVersion"], game()->GameVersion);
}

// The writer over what the store holds: a record without an object is written over; out
// of lives the last record stays.
TEST(AutosavePossessions, WhatTheWriterDoesWithTheRecordItReplaces) {
  struct Case {
    const char* name;
    std::string stored;
    double lives;
    bool written;
  };
  const Case cases[] = {
      {"an empty array", "[]", 5, true},
      {"an array of no object", "[1]", 5, true},
      {"a run's record, out of lives", "", 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto h = runOnItsFirstBoard(34);
    if (!c.stored.empty()) SaveDataToFile(Json::parse(c.stored), kAutoSaveKey);
    const std::optional<Json> before = LoadDataFromFile(kAutoSaveKey);
    Lives = c.lives;
    Money = 9;
    Save_AutoSave(true);
    const std::optional<Json> after = LoadDataFromFile(kAutoSaveKey);
    ASSERT_TRUE(after);
    if (c.written) {
      ASSERT_TRUE(after->is_array() && after->size() == 1 && (*after)[0].is_object());
      EXPECT_EQ((*after)[0]["A_Money"], 9);
      std::string why;
      EXPECT_TRUE(autosaveUsable(*after, &why)) << why;
    } else {
      EXPECT_EQ(*after, *before);
    }
  }
}

}  // namespace
}  // namespace glorp
