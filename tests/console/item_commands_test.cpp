// The console's money, item, food and perk commands, typed into a real run: in the main room
// of a landed run, and in the cafe of a shop opened on the board. Every refusal is checked to
// change nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/food_steps.h"
#include "console/console_call.h"
#include "console/console_driver.h"
#include "core/event_names.h"
#include "core/game.h"
#include "core/item_kinds.h"
#include "core/lvl_mgmt.h"
#include "core/seams.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "items/game_events.h"
#include "items/install_seams.h"
#include "items/item_art.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "modes/board_run.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_kinds.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/install_seams.h"
#include "persistence/records.h"
#include "platform/particles.h"
#include "platform/storage.h"
#include "platform/world.h"
#include "shop/shop_screen.h"
#include "shop/venue_open.h"
#include "support/bare_board.h"
#include "support/harness.h"
#include "support/shop_player.h"

namespace glorp::test {
namespace {

// These tests type lines into the console through a ConsoleDriver, compare the whole prompt that
// comes back, then read the run's own state to see what the command did. One fixture lands a run
// in the main room and the other boots to a bare board, from which its helpers open the shop and
// walk into the cafe. Expected replies go through one helper that adds the console's closing text,
// so a changed word anywhere in the prompt fails. Refusals are mostly proved by a snapshot taken
// before the command and compared after it. Handlers that the tests put into the seams are
// replaced in teardown, after the driver and then the harness are gone.
std::string withTail(const std::string& text) { return text + "\n" + std::string(kConsoleTail); }

const std::string kNotNumber = withTail("Error: Must be a numerical value.");
const std::string kInGame = withTail("Error: You must be in-game for this command to work.");
const std::string kItemRefused = withTail("Error: Could not spawn item (check item ID and slot number).");
const std::string kPerkRefused = withTail("Error: Could not spawn perk (check perk ID and slot number).");
const std::string kOutOfRange = withTail("Error: Must be within range.");
const std::string kNoUpgrade = withTail("Error: Specified item does not have an upgraded version of itself.");
const std::string kNotInCafe =
    withTail("Error: You must be in-game and in the cafe with available foods for this command to work.");

// Dereferences the first manager found without a check, so it may be called only while a run with
// an ItemMGMT exists.
ItemMGMT& im() { return *rt().first<ItemMGMT>(); }
PerkMGMT& pm() { return *perkMgmt(); }
// The game keeps kinds and ids as doubles, while the tables are indexed by size_t. Any fraction is
// cut off, and a negative value such as the -1 of firstKind must be ruled out before it gets here.
std::size_t at(double v) { return static_cast<std::size_t>(v); }

// What the slots hold: the kind, the entity's own kind and description, per slot.
struct SlotView {
  double kind;
  double entityKind;
  std::string desc;
  // Compares all three fields, the doubles exactly, so two equal snapshots mean that neither the
  // table's kind nor the entity's kind or text moved.
  bool operator==(const SlotView&) const = default;
};
// The manager's arrays count slots from 1 but the result counts from 0, so slot s is found at
// index s - 1. A slot whose id finds no entity gives -1 and an empty text, which keeps empty slots
// comparable.
std::vector<SlotView> slotsNow() {
  std::vector<SlotView> out;
  for (int s = 1; s <= kItemSlots; ++s) {
    const ItemParent* it = rt().find<ItemParent>(im().ItemInst[at(s)]);
    out.push_back({im().Item[at(s)], it ? it->MyItemID : -1, it ? it->MyDesc : ""});
  }
  return out;
}
// The live items standing on the slot's place.
int itemsOnSlot(int s) {
  int n = 0;
  for (Entity* e : rt().all(ItemParent::classInfo()))
    n += std::abs(e->x - im().ItemX[at(s)]) < 0.5 && std::abs(e->y - im().ItemY[at(s)]) < 0.5;
  return n;
}
// Gives the lowest matching kind, or -1 when none matches; callers check for that before using it
// as an index.
int firstKind(const std::function<bool(int)>& pred) {
  for (int k = 0; k < kItemKinds; ++k)
    if (pred(k)) return k;
  return -1;
}

struct MainRoom : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::unique_ptr<ConsoleDriver> d;

  void SetUp() override {
    h = landedRun({.room = "Roo_Main", .seed = 11, .draw = false, .bootFirst = true});
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which may
    // then find d null; resetting a null unique_ptr does nothing.
    ASSERT_TRUE(consoleInMainRoom());
    d = std::make_unique<ConsoleDriver>(*h);
  }
  void TearDown() override {
    // The driver was built on a reference to the harness, so it goes first.
    d.reset();
    h.reset();
    // The upgrade test installs a GameEv handler that refers to a map local to its body. That map
    // no longer exists here, so the seams are installed afresh for whatever test comes next.
    InstallItemsSeams();
  }
  // Each line in turn; the prompt after the last.
  std::string run(const std::vector<std::string>& lines) {
    std::string last;
    for (const std::string& l : lines) last = d->submit(l);
    return last;
  }
};

TEST_F(MainRoom, MoneyCommandsChangeMoneyOrRefuseWithoutGoingBelowZero) {
  struct Case {
    std::vector<std::string> lines;
    double before;
    std::string reply;
    double after;
  };
  const std::string gave = "Success!\nYou gave yourself ";
  const std::string set = "Success!\nYou set your money at ";
  // The limits are tried from both sides. From 10, giving -10 lands on 0 and passes, while -10.5
  // would leave -0.5 and is refused. Giving 999999999999990 makes exactly 1000000000000000 and
  // passes. These whole numbers, and fractions like 0.25 and 0.5, are exact in a double, so plain
  // equality is enough below.
  const Case cases[] = {
      {{"!givemoney", "5"}, 10, withTail(gave + "5 moneys."), 15},
      {{"!m", "-5"}, 10, withTail(gave + "-5 moneys."), 5},
      {{"!m", "0.25"}, 10, withTail(gave + "0.25 moneys."), 10.25},
      {{"!m", "-10"}, 10, withTail(gave + "-10 moneys."), 0},
      {{"!m", "500"}, 10, withTail(gave + "500 moneys."), 510},  // the purse's cap does not apply
      {{"!m", "-10.5"}, 10, withTail("Error: Money cannot go below 0."), 10},
      {{"!m", "1000000000000000"}, 10, withTail("Error: Money cannot go past 1000000000000000."), 10},
      // Up to exactly the most the autosave keeps is allowed; a unit past it is not.
      {{"!m", "999999999999990"}, 10, withTail(gave + "999999999999990 moneys."), kMostSavedCount},
      {{"!setmoney", "1000000000000000"}, 10, withTail(set + "1000000000000000 moneys."), kMostSavedCount},
      {{"!setmoney", "1000000000000001"}, 10, withTail("Error: Money cannot go past 1000000000000000."), 10},
      {{"!m", "abc"}, 10, kNotNumber, 10},
      {{"!m", "+5"}, 10, kNotNumber, 10},
      {{"!m", ""}, 10, kNotNumber, 10},
      {{"!setmoney", "250"}, 10, withTail(set + "250 moneys."), 250},
      {{"!setmoney", "0"}, 10, withTail(set + "0 moneys."), 0},
      {{"!setmoney", "0.5"}, 10, withTail(set + "0.5 moneys."), 0.5},
      {{"!setmoney", "-1"}, 10, withTail("Error: Money cannot go below 0."), 10},
      {{"!setmoney", "-0.01"}, 10, withTail("Error: Money cannot go below 0."), 10},
      {{"!setmoney", "1e3"}, 10, kNotNumber, 10},
      {{"!qm"}, 10, withTail("Success!\nYou gave yourself 999 moneys."), 1009},
      {{"!quickmoney"}, 0.5, withTail("Success!\nYou gave yourself 999 moneys."), 999.5},
      {{"!qm"}, kMostSavedCount - 999, withTail("Success!\nYou gave yourself 999 moneys."), kMostSavedCount},
      {{"!qm"}, kMostSavedCount - 998, withTail("Error: Money cannot go past 1000000000000000."),
       kMostSavedCount - 998},
  };
  for (const Case& c : cases) {
    // Set afresh for each row, so no row depends on the result of the one before.
    Money = c.before;
    EXPECT_EQ(run(c.lines), c.reply) << c.lines[0] << ' ' << c.lines.back();
    EXPECT_EQ(Money, c.after) << c.lines[0] << ' ' << c.lines.back();
    EXPECT_EQ(d->state().inputState, 0) << "done or refused, the console resets";
  }
}

TEST_F(MainRoom, ArgumentQuestionsRecordTheFullLabel) {
  // The line is typed as an alias where one is used, but the state must hold the full command in
  // parent: "!m" is kept as "!givemoney".
  struct Case {
    std::string line, parent, question;
  };
  const Case cases[] = {
      {"!m", "!givemoney", "Type in the amount of money you want to give youself."},
      {"!setmoney", "!setmoney", "Type in the amount of money you want to set your balance at."},
      {"!up", "!upgradeitem", "Type in the slot number of the item you wish to upgrade."},
      {"!p", "!giveperk", "Type in the perk id of the perk you wish to spawn."},
  };
  ASSERT_TRUE(GiveItemToSlot(0, 1));  // the upgrade asks only with an item held
  for (const Case& c : cases) {
    EXPECT_EQ(d->submit(c.line), withTail(c.question)) << c.line;
    EXPECT_EQ(d->state().inputState, 1) << c.line;
    EXPECT_EQ(d->state().parent, c.parent) << c.line;
    d->submit("x");  // refused by each, which drops the pending command
    EXPECT_EQ(d->state().inputState, 0) << c.line;
  }
  EXPECT_EQ(d->submit("!i"), withTail("Type in the item id of the item you wish to spawn."));
  // The item id is not judged when it is typed. "twelve" is echoed and kept as arg1, and the
  // console moves on to ask for the slot; a bad id is refused only once the slot is in, as the
  // next test shows.
  EXPECT_EQ(d->submit("twelve"),
            withTail("Spawning item ID - twelve.\nType in the slot number in which this item will be spawned in (1 "
                     "through 7)."));
  EXPECT_EQ(d->state().inputState, 2);
  EXPECT_EQ(d->state().arg1, "twelve");
}

TEST_F(MainRoom, GiveItemPlacesAnyHeldKindInAnySlotAndEchoesWhatWasTyped) {
  ASSERT_TRUE(GiveItemToSlot(item_kind::kCactus, 3));
  ASSERT_EQ(im().SlotState[6], 0) << "slot 6 is not bought at the start of a run";
  struct Case {
    std::string id, slot, reply;
    // For a refused row, where is never read, since the loop moves on before using it.
    int kind, where;  // -1: refused
  };
  const int food = item_kind::kNoodle;
  ASSERT_TRUE(im().isFood(food));
  // Numbers are read strictly but echoed as typed: "002" gives kind 2 and the reply still says
  // 002. "1e1" is refused, not taken as 10, and a leading space spoils the slot " 2".
  const Case cases[] = {
      {"12", "3", "Spawned item ID - 12 in slot 3.", 12, 3},  // replaces the cactus
      {"002", "6", "Spawned item ID - 002 in slot 6.", 2, 6},  // an unbought slot too
      {"0", "1", "Spawned item ID - 0 in slot 1.", 0, 1},
      {"182", "7", "Spawned item ID - 182 in slot 7.", 182, 7},
      {"1", "2", "", -1, 2},  // a food
      {"183", "2", "", -1, 2},  // the inert row no slot can hold
      {"184", "2", "", -1, 2},
      {"-1", "2", "", -1, 2},
      {"12.5", "2", "", -1, 2},
      {"1e1", "2", "", -1, 2},
      {"abc", "2", "", -1, 2},
      {"", "2", "", -1, 2},
      {"12", "0", "", -1, 2},
      {"12", "8", "", -1, 2},
      {"12", "2.5", "", -1, 2},
      {"12", "-3", "", -1, 2},
      {"12", "two", "", -1, 2},
      {"12", " 2", "", -1, 2},
  };
  for (const Case& c : cases) {
    const std::vector<SlotView> before = slotsNow();
    // The total is kept as well as the slots, because an item spawned but not recorded in a slot
    // would leave slotsNow unchanged.
    const int items = rt().count<ItemParent>();
    d->submit("!i");
    d->submit(c.id);
    const std::string reply = d->submit(c.slot);
    const std::string what = c.id + " in " + c.slot;
    if (c.kind < 0) {
      EXPECT_EQ(reply, kItemRefused) << what;
      EXPECT_EQ(slotsNow(), before) << what;
      EXPECT_EQ(rt().count<ItemParent>(), items) << what;
      continue;
    }
    EXPECT_EQ(reply, withTail("Success!\n" + c.reply)) << what;
    const SlotView now = slotsNow()[at(c.where - 1)];
    EXPECT_EQ(now, (SlotView{double(c.kind), double(c.kind), im().ItemDesc[at(c.kind)]})) << what;
    // For slot 3 this also proves that the cactus given at the start has gone.
    EXPECT_EQ(itemsOnSlot(c.where), 1) << what;
    const ItemParent* it = rt().find<ItemParent>(im().ItemInst[at(c.where)]);
    ASSERT_NE(it, nullptr);
    EXPECT_EQ(it->WhatSlot, c.where);
    EXPECT_FALSE(it->ItemTemporary);
  }
}

TEST_F(MainRoom, UpgradeItemTurnsTheSlotsItemIntoItsPairOrRefusesLeavingItAlone) {
  std::map<std::string, int> raised;
  // Counts each event by name and then passes it on to GameEv, so the game still reacts as it
  // would without the test listening.
  seams::GameEv.install([&raised](GameEvent e) {
    raised[std::string(gameEventName(e))] += 1;
    GameEv(e);
  });
  const int evil = firstKind([](int k) { return im().isEvil(k); });
  ASSERT_GE(evil, 0);
  // Has to come before the first GiveItemToSlot below. With nothing held, the command refuses at
  // once and does not ask for a slot, hence the input state of 0.
  EXPECT_EQ(run({"!up"}), withTail("Error: You must have at least 1 item in your inventory for this to work."));
  EXPECT_EQ(d->state().inputState, 0);

  ASSERT_TRUE(GiveItemToSlot(item_kind::kSquid, 1));
  ASSERT_TRUE(GiveItemToSlot(item_kind::kSquidUp, 2));
  ASSERT_TRUE(GiveItemToSlot(evil, 3));
  ASSERT_TRUE(GiveItemToSlot(item_kind::kCactus, 6));
  // An inert row in a slot: no routine puts one there, so the fixture does.
  im().Item[6] = kItemKinds - 1;
  // The entity is changed along with the table, so the two kinds in the slot's snapshot agree.
  rt().find<ItemParent>(im().ItemInst[6])->MyItemID = kItemKinds - 1;
  struct Case {
    std::string slot, reply;
    int becomes;  // -1: unchanged
  };
  // The pair works in both directions, so a squid becomes its upgraded form and the upgraded form
  // becomes a squid. A number that is no valid slot, 1.5 included, is out of range, while "one" is
  // not a number at all; the two get different replies.
  const Case cases[] = {
      {"1", withTail("Success!\nUpgraded item!"), item_kind::kSquidUp},
      {"2", withTail("Success!\nUpgraded item!"), item_kind::kSquid},  // back to its base form
      {"3", kNoUpgrade, -1},
      {"6", kNoUpgrade, -1},
      {"5", withTail("Error: There is no item in that slot."), -1},
      {"0", kOutOfRange, -1},
      {"8", kOutOfRange, -1},
      {"1.5", kOutOfRange, -1},
      {"-1", kOutOfRange, -1},
      {"one", kNotNumber, -1},
  };
  for (const Case& c : cases) {
    const std::vector<SlotView> before = slotsNow();
    // Emptied per row so that the count below belongs to this command alone.
    raised.clear();
    EXPECT_EQ(run({"!upgradeitem", c.slot}), c.reply) << c.slot;
    if (c.becomes < 0) {
      EXPECT_EQ(slotsNow(), before) << c.slot;
      EXPECT_EQ(raised.count("UpgradeItem"), 0u) << c.slot;
      continue;
    }
    const int s = std::stoi(c.slot);
    EXPECT_EQ(slotsNow()[at(s - 1)],
              (SlotView{double(c.becomes), double(c.becomes), im().ItemDesc[at(c.becomes)]}))
        << c.slot;
    EXPECT_EQ(itemsOnSlot(s), 1) << c.slot;
    EXPECT_EQ(raised["UpgradeItem"], 1) << c.slot;
  }

  // A box in a slot opens one frame after it lands, so it is given while the slot is asked for.
  for (int box : {item_kind::kMysteryBoxComnGZ, item_kind::kMysteryBoxRareBM, item_kind::kMysteryBoxDupeGZ}) {
    ASSERT_TRUE(im().isMysteryBox(box));
    d->submit("!up");
    ASSERT_TRUE(GiveItemToSlot(box, 4));
    // Kept now because the box is expected to be gone after the next submit, when ItemInst[4] can
    // no longer lead to it.
    const Id boxId = im().ItemInst[4];
    raised.clear();
    EXPECT_EQ(d->submit("4"), kNoUpgrade) << box;
    EXPECT_EQ(raised.count("UpgradeItem"), 0u) << box;
    EXPECT_FALSE(rt().exists(boxId)) << box << ": gone by opening, as it would have";
    // Whatever came out of the box must not be the box's own pair, which is what an upgrade would
    // have put there.
    EXPECT_NE(im().Item[4], im().ItemPair[at(box)]) << box;
  }
}

TEST_F(MainRoom, GodBuildFillsEverySlotAndAddsFortyPerksOffTheRow) {
  // Something to overwrite: the build must replace this cactus, and its perks must be added after
  // the one taken next, not in its place.
  ASSERT_TRUE(GiveItemToSlot(item_kind::kCactus, 2));
  ASSERT_NE(TakePerk(perk_kind::kSpeedy), nullptr);
  h->step(2);
  const std::size_t owned = pm().PerkInst.size(), shown = pm().PerkDispList.size();
  const double count = pm().PerkCount;
  const std::string prompt = d->state().prompt;
  EXPECT_EQ(d->submit("!godbuild"), prompt) << "no reply";

  // Listed in slot order, so slot 1 gets kind 126 and slot 7 gets kind 100.
  const int build[] = {126, 99, 99, 100, 120, 120, 100};
  for (int s = 1; s <= kItemSlots; ++s) {
    const int k = build[s - 1];
    EXPECT_EQ(slotsNow()[at(s - 1)], (SlotView{double(k), double(k), im().ItemDesc[at(k)]})) << s;
    EXPECT_EQ(itemsOnSlot(s), 1) << s;
  }
  ASSERT_EQ(pm().PerkInst.size(), owned + 40);
  EXPECT_EQ(pm().PerkCount, count + 40);
  EXPECT_EQ(pm().PerkDispList.size(), shown) << "the row's list is left as it was";
  const int order[] = {perk_kind::kEnlightened, perk_kind::kEggy, perk_kind::kKebab, perk_kind::kWaffle};
  // The new perks follow those already owned, ten of each kind in a run. Index 9 gives 9 / 10 = 0,
  // the first kind, index 10 gives the second, and index 39 gives the fourth.
  for (std::size_t i = 0; i < 40; ++i) {
    const ParPerk* p = rt().find<ParPerk>(pm().PerkInst[owned + i]);
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->MyPerkID, order[i / 10]) << i;
    EXPECT_TRUE(p->visible) << i;
    EXPECT_EQ(p->xscale, 0.5);
    double x = 0, y = 0;
    PerkRowPlace(static_cast<double>(owned + i), x, y);
    EXPECT_EQ(p->y, y) << i;
    // Perks stand 59 apart, so with one perk owned beforehand the first new one is at PerkX + 59.
    // The x is checked for this one alone, the y for all forty.
    if (i == 0) {
      EXPECT_EQ(p->x, pm().PerkX + 59.0 * static_cast<double>(owned));
    }
  }
  EXPECT_EQ(im().RecentObtainedPerk, pm().PerkID[perk_kind::kWaffle]);

  EXPECT_EQ(d->submit("!godbuild"), prompt);
  for (int s = 1; s <= kItemSlots; ++s) EXPECT_EQ(itemsOnSlot(s), 1) << "again: still one item in slot " << s;
  // A second use replaces the items but adds to the perks: forty more on top of the first forty.
  EXPECT_EQ(pm().PerkInst.size(), owned + 80);
}

TEST_F(MainRoom, GivePerkFliesFromMidScreenOntoTheRowOrOntoAnOwnedCopy) {
  // 0 and 33 lie just outside the ids 1 and 32 that are accepted below. The rest are fractions,
  // text, an exponent and a leading space, none of which may start a flight.
  for (const std::string id : {"0", "33", "-1", "2.5", "abc", "", "1e1", " 5"}) {
    EXPECT_EQ(run({"!giveperk", id}), kPerkRefused) << id;
    EXPECT_FALSE(rt().exists<PerkSelMove>()) << id;
  }
  const std::size_t shown = pm().PerkDispList.size();
  for (const std::string id : {"5", "32", "1", "05"}) {
    EXPECT_EQ(run({"!p", id}), withTail("Success!\nSpawned perk ID - " + id + ".")) << id;
    const PerkSelMove* f = rt().first<PerkSelMove>();
    ASSERT_NE(f, nullptr) << id;
    EXPECT_EQ(f->HeldPerk, std::stoi(id));
    // One frame on, a quarter of the way from the middle of the screen.
    EXPECT_EQ(f->x, roundHalfEven(950 + (f->TarX - 950) / 4)) << id;
    EXPECT_EQ(f->y, roundHalfEven(540 + (f->TarY - 540) / 4)) << id;
    // Waits for the landing before the next id, so that first<PerkSelMove>() in the next round
    // finds the new flight and not this one.
    ASSERT_TRUE(h->stepUntil([] { return !rt().exists<PerkSelMove>(); }, 120)) << id;
  }
  // Ids 5, 32 and 1 each took a place of their own; the second 5 landed on the first.
  EXPECT_EQ(pm().PerkDispList.size(), shown + 3);
  std::vector<const ParPerk*> fives;
  for (const ParPerk* p : pm().owned())
    if (p->MyPerkID == 5) fives.push_back(p);
  // Fatal, because the checks below index both entries. owned() lists the copies in turn, and the
  // first is expected to be the one shown on the row.
  ASSERT_EQ(fives.size(), 2u);
  EXPECT_TRUE(fives[0]->visible);
  EXPECT_FALSE(fives[1]->visible) << "a stack copy hides behind the badge";
  EXPECT_EQ(fives[1]->x, fives[0]->x);
  EXPECT_EQ(pm().stackCount(*fives[0]), 2);
}

TEST_F(MainRoom, RemoveAllPerksEmptiesTheRow) {
  // The repeated 3 makes a stacked copy, so the command must clear hidden perks as well as those
  // on the row. Entities, both lists and the count are checked separately because each is kept on
  // its own.
  for (int id : {3, 3, 9}) ASSERT_NE(TakePerk(id), nullptr);
  EXPECT_EQ(d->submit("!removeallperk"), withTail("Removed all perks!."));
  EXPECT_EQ(rt().count<ParPerk>(), 0);
  EXPECT_TRUE(pm().PerkInst.empty());
  EXPECT_TRUE(pm().PerkDispList.empty());
  EXPECT_EQ(pm().PerkCount, 0);
}

// Out of the main room every command refuses, also an argument typed after the room changed.
TEST_F(MainRoom, OutsideTheMainRoomNothingChanges) {
  ASSERT_TRUE(GiveItemToSlot(item_kind::kCactus, 1));
  ASSERT_NE(TakePerk(4), nullptr);
  d->submit("!m");
  // A pending question takes the next line as its answer even when that line is a command. The
  // refusal clears it, which lets the "!givemoney" below start anew and stay pending across the
  // change of room.
  d->submit("!i");  // taken as the money's argument: refused as no number
  EXPECT_EQ(d->submit("!givemoney"), withTail("Type in the amount of money you want to give youself."));
  h->world().gotoRoom("Roo_TitleMenu");
  ASSERT_TRUE(h->stepUntilRoom("Roo_TitleMenu", 30));
  h->step(2);
  // Read after the room has changed, so that only what the commands do is measured.
  const double money = Money;
  EXPECT_EQ(d->submit("5"), kInGame) << "the pending money refuses once the room has changed";
  EXPECT_EQ(Money, money);
  struct Case {
    std::vector<std::string> lines;
    std::string reply;
  };
  // Every row is a single line: outside the main room the commands refuse straight away and do not
  // ask for an argument first. The two cafe commands have a refusal of their own.
  const Case cases[] = {
      {{"!givemoney"}, kInGame},  {{"!m"}, kInGame},          {{"!setmoney"}, kInGame},
      {{"!quickmoney"}, kInGame}, {{"!qm"}, kInGame},         {{"!giveitem"}, kInGame},
      {{"!i"}, kInGame},          {{"!upgradeitem"}, kInGame}, {{"!up"}, kInGame},
      {{"!godbuild"}, kInGame},   {{"!giveperk"}, kInGame},   {{"!p"}, kInGame},
      {{"!upcafefoods"}, kNotInCafe}, {{"!upcafefoodsperma"}, kNotInCafe},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(run(c.lines), c.reply) << c.lines[0];
    EXPECT_EQ(d->state().inputState, 0) << c.lines[0];
  }
  const std::string prompt = d->state().prompt;
  EXPECT_EQ(d->submit("!removeallperk"), prompt) << "no reply here";
  EXPECT_EQ(Money, money);
  EXPECT_FALSE(rt().exists<PerkSelMove>());
}

// ---- the cafe ----

struct CafeConsole : ::testing::Test {
  std::unique_ptr<Harness> h;
  std::unique_ptr<ConsoleDriver> d;
  std::vector<bool> saves;  // the exact-seed flag of each autosave asked for

  void SetUp() override {
    h = std::make_unique<Harness>(HarnessOptions{.room = "", .seed = 23, .draw = false});
    ASSERT_TRUE(bootPastSplash(*h));
    ASSERT_TRUE(enterBareBoard(*h));
    h->step(6);
    // Records the flag and then calls the real Save_AutoSave, so tests can check both that a save
    // was asked for and what was written. The handler holds this fixture, which is why TearDown
    // installs the seams again.
    seams::Save_AutoSave.install([this](bool exact) {
      saves.push_back(exact);
      Save_AutoSave(exact);
    });
    d = std::make_unique<ConsoleDriver>(*h);
  }
  void TearDown() override {
    d.reset();
    h.reset();
    InstallPersistenceSeams();
  }

  // Must return void, as ASSERT_TRUE leaves the function with a plain return. It ends this helper
  // and not the calling test, so walkIn makes its own fatal checks afterwards.
  void openShop() {
    lvl()->FactoryLevel = 3;
    // Marks the slots from 5 up as bought; 0 is the state of a slot not bought yet.
    for (std::size_t s = 5; s < im().SlotState.size(); ++s) im().SlotState[s] = 1;
    GiveItem(-1);
    ASSERT_TRUE(h->stepUntil([&] { return shopReady(*h); }, 200));
  }
  // Through the shop's door, every plate shown.
  void walkIn() {
    openShop();
    GoToCafeBtn* door = rt().first<GoToCafeBtn>();
    ASSERT_NE(door, nullptr);
    releaseOn(*h, *door);
    // The manager appears while the door may still be sliding, so both conditions are needed
    // before the plates are given their 40 steps to show.
    ASSERT_TRUE(h->stepUntil([] { return rt().exists<CafeMGMT>() && !rt().exists<CafeDoorSlider>(); }, 60));
    h->step(40);
    ASSERT_EQ(rt().count<ItemOfferCellCafe>(), 3);
  }
  // Null when no plate has that number. Tests may dereference slots 1 to 3 once walkIn has counted
  // three plates.
  ItemOfferCellCafe* plate(int slot) {
    for (ItemOfferCellCafe* c : CafeOffers())
      if (c->ItemSlotNum == slot) return c;
    return nullptr;
  }
  // Base foods of the cafe that have an upgraded food for a pair.
  std::vector<int> baseFoods() {
    std::vector<int> out;
    for (int k = 0; k < kItemKinds; ++k)
      if (im().isFood(k) && im().ItemLevel[at(k)] == 1 && im().isFood(im().ItemPair[at(k)])) out.push_back(k);
    return out;
  }
  double offerField(int slot) { return *rt().first<CafeMGMT>()->offerField(slot); }
  // What a plate shows: its kind, its plate field, price, description and picture.
  void expectPlate(int slot, int kind) {
    const ItemOfferCellCafe* c = plate(slot);
    ASSERT_NE(c, nullptr) << slot;
    const auto k = at(kind);
    EXPECT_EQ(c->OfferHeldItem, kind) << slot;
    EXPECT_EQ(offerField(slot), kind) << slot;
    EXPECT_EQ(c->IOCPrice, std::clamp(im().ItemPrice[k], 0.0, 1000.0)) << slot;
    EXPECT_EQ(c->MyDesc, im().ItemDesc[k]) << slot;
    EXPECT_EQ(c->sprite, ItemSprite(im().ItemObj[k], im().ItemTier[k], im().ItemAugment[k])) << slot;
  }
  int bubbles() {
    const ParticleOwner* o = ownerOf(PT::Bubbles);
    // No owner for bubbles counts as none on screen.
    return o ? static_cast<int>(rt().particles().inspect(o->system()).size()) : 0;
  }
  // The record the autosave holds now, or nothing.
  bool savedWithExactSeed() {
    const std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
    // Read left to right: the seed is fetched only from a non-empty array whose first entry has
    // the key. The saved seed must equal GameSeed exactly.
    return rec && rec->is_array() && !rec->empty() && (*rec)[0].contains("A_CurrentSeed") &&
           (*rec)[0]["A_CurrentSeed"].get<double>() == static_cast<double>(GameSeed);
  }
};

TEST_F(CafeConsole, RefusedWithoutTheCafeOrItsFoods) {
  for (const char* line : {"!upcafefoods", "!upcafefoodsperma"}) {
    EXPECT_EQ(d->submit(line), kNotInCafe) << line << " on the board";
  }
  openShop();
  for (const char* line : {"!upcafefoods", "!upcafefoodsperma"}) {
    EXPECT_EQ(d->submit(line), kNotInCafe) << line << " in the shop";
  }
  // Neither the refusals nor opening the shop may ask for an autosave.
  EXPECT_TRUE(saves.empty());
}

TEST_F(CafeConsole, UpCafeFoodsSwitchesTheBaseFoodsOnOfferAndSaves) {
  walkIn();
  const std::vector<int> base = baseFoods();
  ASSERT_GE(base.size(), 3u);
  // Plate 2 starts out with an upgraded dish. Upgrades go through ItemPair, which leads both ways,
  // so this plate would fall back to its base form if the command did not pass it over.
  const int upgradedAlready = static_cast<int>(im().ItemPair[at(base[1])]);
  ChangeOffer(*plate(1), base[0]);
  ChangeOffer(*plate(2), upgradedAlready);
  ChangeOffer(*plate(3), base[2]);
  const std::vector<double> perma = im().PermaUpgrade;
  // The old record, the noted saves and the particles are cleared after the plates are set up, so
  // what is found below comes from the command.
  rt().storage().remove(kAutoSaveKey);
  saves.clear();
  rt().particles().clearAll();

  EXPECT_EQ(d->submit("!upcafefoods"), withTail("Success!\nAll cafe foods upgraded."));
  EXPECT_EQ(bubbles(), 2 * PartAmt(30)) << "a burst at each of the two plates switched";
  expectPlate(1, static_cast<int>(im().ItemPair[at(base[0])]));
  expectPlate(2, upgradedAlready);
  expectPlate(3, static_cast<int>(im().ItemPair[at(base[2])]));
  EXPECT_EQ(im().PermaUpgrade, perma) << "for this visit only";
  // One entry, and it is true: a single autosave for the whole command, not one per plate, with
  // the exact seed asked for.
  EXPECT_EQ(saves, std::vector<bool>{true});
  EXPECT_TRUE(savedWithExactSeed());
}

TEST_F(CafeConsole, UpCafeFoodsPermaMarksEveryOfferedFoodsBaseKind) {
  walkIn();
  const std::vector<int> base = baseFoods();
  ASSERT_GE(base.size(), 3u);
  const int upgradedAlready = static_cast<int>(im().ItemPair[at(base[1])]);
  ChangeOffer(*plate(1), base[0]);
  ChangeOffer(*plate(2), upgradedAlready);
  ChangeOffer(*plate(3), static_cast<int>(kCafeBoxCommon));  // a box is no food
  std::vector<double> perma = im().PermaUpgrade;
  // Both marks must start at 0, or setting them to 1 would show nothing.
  for (int k : {base[0], base[1]}) ASSERT_EQ(perma[at(k)], 0) << k;
  rt().storage().remove(kAutoSaveKey);
  saves.clear();
  rt().particles().clearAll();

  EXPECT_EQ(d->submit("!upcafefoodsperma"), withTail("Success!\nAll cafe foods permanently upgraded."));
  // Unlike the single-visit command, this one switches plates without a burst.
  EXPECT_EQ(bubbles(), 0);
  expectPlate(1, static_cast<int>(im().ItemPair[at(base[0])]));
  expectPlate(2, upgradedAlready);
  expectPlate(3, static_cast<int>(kCafeBoxCommon));
  // The expected table is the earlier snapshot with two marks added. base[1] is marked although
  // plate 2 showed its upgraded form, and comparing the whole table catches a stray mark, such as
  // one for the box.
  perma[at(base[0])] = 1;
  perma[at(base[1])] = 1;
  EXPECT_EQ(im().PermaUpgrade, perma) << "exactly the two foods' base kinds";
  EXPECT_EQ(saves, std::vector<bool>{true});
  EXPECT_TRUE(savedWithExactSeed());
}

}  // namespace
}  // namespace glorp::test
