// Mystery boxes opening in their slots, the description panel as a player sees it, the
// shop fade and the descriptions that follow run counters.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/item_kinds.h"
#include "core/names.h"
#include "item_fixture.h"
#include "items/item_cues.h"
#include "items/item_descriptions.h"
#include "items/mystery_boxes.h"
#include "items/tooltip.h"

namespace glorp {
namespace {

using test::ItemBoard;

// The list holds kind numbers, which index the manager's parallel columns. Since it is sorted, a
// duplicate would have to stand next to its twin, so adjacent_find is enough to rule one out.
TEST_F(ItemBoard, BoxListsTakeOnlyTheirExactPoolAndTierInAscendingOrder) {
  for (int pool : {1, 2, 3})
    for (int tier : {0, 1, 2}) {
      const std::vector<int> list = BoxDrawList(im(), pool, tier);
      EXPECT_TRUE(std::is_sorted(list.begin(), list.end()));
      EXPECT_EQ(std::adjacent_find(list.begin(), list.end()), list.end());
      for (int k : list) {
        EXPECT_EQ(im().InItemPool[static_cast<std::size_t>(k)], pool) << k;
        EXPECT_EQ(im().ItemTier[static_cast<std::size_t>(k)], tier) << k;
      }
    }
  // The market holds no ultra-rare kind: its box falls back to the market's commons.
  EXPECT_TRUE(BoxDrawList(im(), 2, 2).empty());
  // The fallback stays in the market pool and drops to tier 0.
  EXPECT_EQ(BoxDrawListWithFallback(im(), 2, 2), BoxDrawList(im(), 2, 0));
  // With the shop's pool emptied by a modifier, the box still finds something to sell.
  for (double& p : im().InItemPool)
    if (p == 1) p = 0;
  // With pool 1 gone the fallback has to leave the pool, yet it keeps the tier asked for: all
  // kinds it returns are still of tier 1.
  const std::vector<int> rescue = BoxDrawListWithFallback(im(), 1, 1);
  ASSERT_FALSE(rescue.empty());
  for (int k : rescue) EXPECT_EQ(im().ItemTier[static_cast<std::size_t>(k)], 1);
  // Once every kind is in pool 0 there is nothing to fall back on and the list is empty, so a
  // caller can't assume that a draw exists.
  for (double& p : im().InItemPool) p = 0;
  EXPECT_TRUE(BoxDrawListWithFallback(im(), 1, 1).empty());
}

TEST_F(ItemBoard, ShopAndMarketBoxesBecomeADrawOfTheirListInTheirSlot) {
  struct Case {
    int box, pool, tier;
  };
  // A market box of tier 2 has no case here: its own list is empty, as the test above shows, so
  // there would be nothing to look the result up in.
  for (const Case c : {Case{62, 1, 0}, Case{139, 1, 1}, Case{143, 1, 2}, Case{63, 2, 0}, Case{140, 2, 1}}) {
    put(3, c.box);
    h->step(2);
    // The slot's id is read again after the steps, because the box gives way to a new item and a
    // reference to the box would be stale.
    ItemParent* got = rt().find<ItemParent>(im().ItemInst[3]);
    ASSERT_NE(got, nullptr) << c.box;
    const std::vector<int> list = BoxDrawList(im(), c.pool, c.tier);
    // The draw is random, so the test asks for membership in the list and not for a certain kind.
    EXPECT_NE(std::find(list.begin(), list.end(), static_cast<int>(got->MyItemID)), list.end()) << c.box;
    EXPECT_EQ(got->MyDesc, im().ItemDesc[static_cast<std::size_t>(got->MyItemID)]);
    if (c.pool == 2) {
      // A market draw sits on its corrupted plate at once.
      Entity* plate = rt().find(got->MyItemBacker);
      ASSERT_NE(plate, nullptr);
      // A greater depth lies further back, so the plate is drawn behind its item.
      EXPECT_GT(plate->depth(), got->depth());
    }
    // Only the drawn item is left; the box must not linger beside it.
    EXPECT_EQ(rt().count<ItemParent>(), 1);
    got->destroy();
    h->step();
  }
}

// With every pool emptied a box has nothing to become: it goes, and its slot is left empty
// rather than naming a box that is gone.
TEST_F(ItemBoard, ABoxWithNothingToDrawLeavesItsSlotEmpty) {
  for (double& p : im().InItemPool) p = 0;
  put(3, 62);
  h->step(2);
  EXPECT_EQ(im().ItemInst[3], kNone);
  EXPECT_EQ(im().Item[3], -1);
  EXPECT_EQ(rt().count<ItemParent>(), 0);
}

TEST_F(ItemBoard, TheDuplicateBoxCopiesAHeldItemOrAloneBecomesACommonShopItem) {
  put(1, item_kind::kCactus);
  put(2, item_kind::kMysteryBoxDupeGZ);
  // Drawing itself makes it a box again for one more frame.
  ASSERT_TRUE(h->stepUntil([&] { return im().Item[2] != 142; }, 30));
  EXPECT_EQ(im().Item[2], 2);
  EXPECT_EQ(h->played("snd_Money"), 0);  // a copy pays out nothing
  rt().find(im().ItemInst[1])->destroy();
  rt().find(im().ItemInst[2])->destroy();
  h->step();
  put(5, item_kind::kMysteryBoxDupeGZ);
  // Alone it opens as a common shop box and rings the till, the sound a purchase makes.
  ASSERT_TRUE(h->stepUntil([&] { return im().Item[5] != 142; }, 30));
  const std::vector<int> commons = BoxDrawList(im(), 1, 0);
  EXPECT_NE(std::find(commons.begin(), commons.end(), static_cast<int>(im().Item[5])), commons.end());
  EXPECT_EQ(h->played("snd_Money"), 1);
  EXPECT_EQ(h->played("snd_Coin"), 0);
}

// The backer each drawn box stood on, from the last frame's screen-space pass.
std::vector<const DrawRecord*> guiSprites(const test::Harness& h, std::string_view prefix) {
  // The pointers lead into the harness's own draw list, so they must be used before the next frame
  // is drawn.
  std::vector<const DrawRecord*> out;
  for (const DrawRecord& r : h.draws())
    if (r.gui && r.kind == DrawRecord::Kind::Sprite && r.name.rfind(prefix, 0) == 0) out.push_back(&r);
  return out;
}

TEST_F(ItemBoard, HoveringAHeldItemShowsItsPanelWithBadgesInOrder) {
  struct Row {
    int kind;
    std::vector<std::string> badges;
  };
  const Row rows[] = {
      {item_kind::kHorsePill, {"Sub_Item", "Sub_UltraRareItem"}},
      {item_kind::kDonut, {"Sub_Food", "Sub_UltraRareItem"}},
      {item_kind::kBottledTears, {"Sub_Item", "Sub_Evil"}},
      // Upgraded, rare and corrupted: the panel looked at below.
      {item_kind::kFlyAgaricUp, {"Sub_Item", "Sub_RareItem", "Sub_Upgr", "Sub_Corrupted"}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.kind);
    if (Entity* old = rt().find(im().ItemInst[2])) old->destroy();
    h->mouse(100, 100);
    h->step(2);
    put(2, row.kind);
    h->mouse(im().ItemX[2], im().ItemY[2]);
    h->step(12);
    std::vector<std::string> badges;
    for (const DrawRecord* r : guiSprites(*h, "Sub_")) badges.push_back(r->name);
    EXPECT_EQ(badges, row.badges);
  }
  EXPECT_TRUE(h->drewText(im().ItemID[83]));
  // The corrupted note hangs below the upgraded backer.
  const auto boxes = guiSprites(*h, "DescBox");
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0]->name, "DescBox6");
  EXPECT_EQ(boxes[1]->name, "DescBox3");
  EXPECT_GT(boxes[0]->y, boxes[1]->y);
  // Four badges after a long name stay inside the panel (stretched sprites record their far corner).
  for (const DrawRecord* r : guiSprites(*h, "Sub_")) {
    SCOPED_TRACE(r->name);
    const SpriteDef& d = Sprites::def(r->sprite);
    EXPECT_LE(r->x + (d.width - d.xorigin) * r->xscale, boxes[1]->x2);
  }
  // Holding the left button hides the panel.
  h->press(kMouseLeft);
  h->step();
  EXPECT_TRUE(guiSprites(*h, "DescBox").empty());
}

TEST_F(ItemBoard, APanelStaysOnScreenAtEveryEdge) {
  struct Case {
    const char* edge;
    double x, y;
  };
  const double w = 528;
  const std::string body = "A body of two\nlines.";
  const double hgt = GetTooltipHeight("Name", body, w);
  for (const Case& c : {Case{"top", 600, 10}, Case{"bottom", 600, 1500}, Case{"right", 1800, 600},
                        Case{"left", -300, 600}, Case{"corner", 1900, -50}}) {
    SCOPED_TRACE(c.edge);
    Gfx& g = rt().gfx();
    g.clearRecords();
    EXPECT_DOUBLE_EQ(DrawTooltip("Name", kWhite, body, c.x, c.y, w, tooltip_spr::backerItem(), 1), hgt);
    ASSERT_FALSE(g.records().empty());
    const DrawRecord& back = g.records().front();
    EXPECT_GE(back.x, 0);
    EXPECT_GE(back.y, 0);
    EXPECT_LE(back.x + w, g.guiWidth() + 1e-9);
    EXPECT_LE(back.y + hgt, g.guiHeight() + 1e-9);
  }
  // A note that would leave the bottom pushes the main box up onto it.
  Gfx& g = rt().gfx();
  g.clearRecords();
  DrawTooltipCombo("Name", kWhite, body, 600, 1070, w, tooltip_spr::backerItem(), body,
                   tooltip_spr::backerCorrupted(), 1);
  std::vector<const DrawRecord*> backs;
  for (const DrawRecord& r : g.records())
    if (r.kind == DrawRecord::Kind::Sprite && r.name.rfind("DescBox", 0) == 0) backs.push_back(&r);
  ASSERT_EQ(backs.size(), 2u);
  // Stretched sprites record their far corner.
  EXPECT_LE(backs[0]->y2, g.guiHeight() + 1e-9);
  EXPECT_LT(backs[1]->y2, backs[0]->y);
  // At the top the main box comes down into view and takes its note down with it.
  g.clearRecords();
  DrawTooltipCombo("Name", kWhite, body, 600, 10, w, tooltip_spr::backerItem(), body,
                   tooltip_spr::backerCorrupted(), 1);
  backs.clear();
  for (const DrawRecord& r : g.records())
    if (r.kind == DrawRecord::Kind::Sprite && r.name.rfind("DescBox", 0) == 0) backs.push_back(&r);
  ASSERT_EQ(backs.size(), 2u);
  EXPECT_GE(backs[1]->y, 0);
  EXPECT_LT(backs[1]->y2, backs[0]->y);
}

TEST_F(ItemBoard, AShopFadeOutRestsBelowZeroAndCountsAsClosed) {
  im().ShopFadeMode = 1;
  im().ShopFadeVal = 1;
  // The timer is set by hand to 15 frames, so the 21 steps below run past its end.
  im().setTimer(0, 15);
  h->step();
  EXPECT_EQ(im().AllowChoose, 0);
  h->step(20);
  // The fade comes to rest at -0.1 and not at 0, so code that compares the value with exactly 0
  // would never see the shop as closed; shopFadeClear covers this.
  EXPECT_NEAR(im().ShopFadeVal, -0.1, 1e-9);
  EXPECT_EQ(im().ShopFadeMode, 0);
  EXPECT_EQ(im().AllowChoose, 1);
  EXPECT_TRUE(im().shopFadeClear());
  // The pause flag survives only while a shop sequence is open.
  PauseGame = 1;
  h->step();
  EXPECT_EQ(PauseGame, 0);
  im().InItemSeq = 1;
  PauseGame = 1;
  h->step();
  EXPECT_EQ(PauseGame, 1);
  im().InItemSeq = 0;
  // One more step with the sequence closed lets the pause flag fall, so it is not left set when
  // the test ends.
  h->step();
}

// The warning needs both conditions: a single life and no bonus restock. One restock in hand, as
// in the last case, is enough to hold it back.
TEST_F(ItemBoard, TheLastShotWarningFollowsAShopWithOneLaunchLeft) {
  struct Case {
    double lives, restocks;
    bool warned;
  };
  for (const Case c : {Case{1, 0, true}, Case{2, 0, false}, Case{1, 1, false}}) {
    for (Entity* e : h->all("LastShotIndic")) e->destroy();
    Lives = c.lives;
    lvl()->BonusRestocks = c.restocks;
    // Setting timer 4 to one frame makes the check run within the two steps below, without playing
    // through a shop.
    im().setTimer(4, 1);
    h->step(2);
    EXPECT_EQ(h->count("LastShotIndic"), c.warned ? 1 : 0) << c.lives << " lives, " << c.restocks;
  }
  lvl()->BonusRestocks = 0;
}

TEST_F(ItemBoard, CounterDescriptionsAreRebuiltPerKeyWithTheirCue) {
  struct Case {
    DescKey key;
    int kind;
    double LvlMGMT::*counter;
    double value;
    const char* shows;
    bool cue;
  };
  const Case cases[] = {
      {DescKeyRestocks, 65, &LvlMGMT::RestockCount, 3, "45", true},
      {DescKeyRestocks, 133, &LvlMGMT::RestockCount, 3, "120", true},
      {DescKeyJumbles, 9, &LvlMGMT::CounterJumbles, 3, "15", true},
      {DescKeyJumbles, 77, &LvlMGMT::CounterJumbles, 2, "20", true},
      {DescKeyGlorpDeaths, 60, &LvlMGMT::GlorpDeaths, 20, "2", true},
      {DescKeyGlorpDeaths, 60, &LvlMGMT::GlorpDeaths, 21, "2", false},
      {DescKeyGlorpDeaths, 128, &LvlMGMT::GlorpDeaths, 15, "3", true},
      {DescKeyMaxMoney, 154, &LvlMGMT::MaxMoney, 150, "150", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    for (Entity* e : rt().all(ItemEffectUp::classInfo())) e->destroy();
    lvl()->*c.counter = c.value;
    ItemParent* item = im().isFood(c.kind) ? nullptr : &put(1, c.kind);
    UpdateDesc(c.key, true);
    const std::string& text = im().ItemDesc[static_cast<std::size_t>(c.kind)];
    EXPECT_NE(text.find(c.shows), std::string::npos) << text;
    EXPECT_EQ(text.rfind(im().ItemTrigText[static_cast<std::size_t>(c.kind)], 0), 0u);
    if (item) {
      EXPECT_EQ(item->MyDesc, text);
      EXPECT_EQ(rt().count<ItemEffectUp>(), c.cue ? 1 : 0);
      item->destroy();
    }
    h->step();
  }
  // Without the show flag no cue plays.
  put(1, item_kind::kPoopButt);
  UpdateDesc(DescKeyRestocks, false);
  EXPECT_EQ(rt().count<ItemEffectUp>(), 0);
}

// An offer standing in the shop shows its kind's newest text, not the one it was made with.
TEST_F(ItemBoard, AnOfferTakesItsKindsNewestDescription) {
  Entity* cell = createNamed(named::ItemOfferCell, 1400, 420, "Buttons");
  ASSERT_NE(cell, nullptr);
  setFieldNamed(*cell, named::ItemOfferCell_OfferHeldItem, item_kind::kPoopButt);
  lvl()->RestockCount = 4;
  UpdateDesc(DescKeyRestocks, false);
  const std::string& text = im().ItemDesc[static_cast<std::size_t>(item_kind::kPoopButt)];
  EXPECT_NE(text.find("60"), std::string::npos) << text;
  EXPECT_EQ(getTextNamed(*cell, named::ItemOfferCell_MyDesc), text);
  cell->destroy();
}

}  // namespace
}  // namespace glorp
