// The shop as the opening shows it and the done button closes it: the staggered reveal, a
// frozen offer coming back, prices and borders, and what the closing gives back and keeps.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/enchantments.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "fx/flash_fx.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/input.h"
#include "platform/world.h"
#include "shop/offer_cells.h"
#include "shop/shop_art.h"
#include "shop/shop_buttons.h"
#include "shop/shop_err.h"
#include "shop/shop_screen.h"
#include "shop/venue_open.h"
#include "support/harness.h"
#include "support/shop_player.h"

namespace glorp {
namespace {

using test::Harness;

struct Shop : ::testing::Test {
  Harness h{{.room = "Roo_Main", .seed = 9, .bootFirst = true}};
  ItemMGMT* im = nullptr;

  void SetUp() override {
    ASSERT_TRUE(h.stepUntil(
        [&] {
          // The first board has fallen in and merged.
          return h.world().roomStarted() && h.first<ItemMGMT>() && lvl() && h.count("ParPeg") > 0 &&
                 h.count("FakePegPar") == 0 && h.count("AutoSaver") == 0 && lvl()->RGReady == 1;
        },
        400));
    im = h.first<ItemMGMT>();
  }
  ItemOfferCell* cell(int n) {
    for (Entity* e : h.all("ItemOfferCell"))
      if (e->as<ItemOfferCell>()->ItemSlotNum == n) return e->as<ItemOfferCell>();
    return nullptr;
  }
  // A kind of the catalogue with the tier asked for and no augment.
  double kindOfTier(double tier) {
    for (std::size_t k = 0; k < im->ItemTier.size(); ++k)
      if (im->ItemTier[k] == tier && im->ItemAugment[k] == "none" && im->ItemType[k] == 0 && im->ItemLevel[k] == 1)
        return static_cast<double>(k);
    return -1;
  }
  void openAndFadeIn(double kind = -1) {
    GiveItem(kind);
    h.step(45);  // past the fade and the last reveal
  }
  void closeWithDone() {
    for (int i = 0; i < 10 && shopSequenceOpen(); ++i) test::playShopDone(h);
    ASSERT_FALSE(shopSequenceOpen());
  }
};

TEST_F(Shop, OffersAreRevealedInTurnAndAReturningFrozenOfferAtOnce) {
  const double frozen = kindOfTier(0);
  im->FrozenItem[2] = frozen;
  GiveItem(-1);
  EXPECT_EQ(im->ItemOfferId2, frozen) << "the frozen offer takes its cell";
  std::array<int, 6> revealedAt{};
  for (int f = 1; f <= 40; ++f) {
    h.step();
    for (int n : kOfferCells) {
      ItemOfferCell* c = cell(n);
      ASSERT_NE(c, nullptr);
      if (revealedAt[static_cast<std::size_t>(n)] == 0 && c->alpha == 1) {
        revealedAt[static_cast<std::size_t>(n)] = f;
        // Frost instead of the spawn sound for the frozen one; the sound for the others.
        EXPECT_EQ(h.played("snd_ItemSpawn"), n == 2 ? 0 : 1) << "cell " << n;
      }
    }
    if (f == 20) {
      // Seven frames before its reveal, cell 1 is a black silhouette at 1 - 0.05 x 7.
      const ItemOfferCell* c = cell(1);
      bool silhouette = false;
      for (const DrawRecord& d : h.draws())
        if (d.sprite == c->sprite && d.colour == 0 && std::fabs(d.xscale - 0.65) < 1e-9 && std::fabs(d.alpha - 0.65) < 1e-9)
          silhouette = true;
      EXPECT_TRUE(silhouette);
    }
  }
  EXPECT_EQ(revealedAt[1], 27);
  EXPECT_EQ(revealedAt[2], 2);
  EXPECT_EQ(revealedAt[3], 35);
  EXPECT_EQ(revealedAt[5], 39);
  EXPECT_EQ(cell(2)->OfferFrozen, 1) << "frozen again a frame after it came back";
}

// The third held frame picks an offer up, and only at full fade: a returning frozen offer,
// shown after 2 frames, waits for the end of the opening's fade.
TEST_F(Shop, AnOfferIsPickedUpOnTheThirdHeldFrameOnceTheFadeIsOver) {
  im->FrozenItem[2] = kindOfTier(0);
  GiveItem(-1);
  h.step(3);
  ItemOfferCell* frozen = cell(2);
  ASSERT_EQ(frozen->alpha, 1);
  h.mouseOn(*frozen);
  h.press();
  h.step(6);
  EXPECT_GE(frozen->framesPressed, 3);
  EXPECT_EQ(h.count("IOCDnd"), 0) << "not during the fade";
  EXPECT_TRUE(h.stepUntil([&] { return h.count("IOCDnd") == 1; }, 15));
  EXPECT_EQ(im->AllowChoose, 1);
  EXPECT_EQ(im->ChosenSlot, 2);
  h.release();
  h.step(3);
  ASSERT_EQ(h.count("IOCDnd"), 0) << "let go over nothing, the offer goes back";

  ItemOfferCell* offer = cell(1);
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(h.stepUntil([&] { return offer->alpha == 1; }, 40));
  h.mouseOn(*offer);
  h.step();
  h.press();
  h.step(2);
  EXPECT_EQ(offer->framesPressed, 2);
  h.release();
  h.step();
  EXPECT_EQ(offer->framesPressed, 0) << "a tap of two frames starts nothing";
  EXPECT_EQ(h.count("IOCDnd"), 0);
  h.press();
  h.step(3);
  EXPECT_EQ(h.count("IOCDnd"), 1);
  EXPECT_EQ(im->ChosenSlot, 1);
  h.release();
  h.step(3);
}

// The fade ends before the last cell shows: a press held over it waits for its reveal.
TEST_F(Shop, AnOfferStillHiddenAfterTheFadeIsNotPickedUp) {
  GiveItem(-1);
  ASSERT_TRUE(h.stepUntil([&] { return im->AllowChoose == 1; }, 30));
  ItemOfferCell* last = cell(5);
  ASSERT_NE(last, nullptr);
  ASSERT_FALSE(last->revealed);
  h.mouseOn(*last);
  h.press();
  h.step(4);
  EXPECT_GE(last->framesPressed, 3) << "the press is on the cell";
  for (int f = 0; f < 30 && !last->revealed; ++f) {
    ASSERT_EQ(h.count("IOCDnd"), 0) << "not before the reveal";
    h.step();
  }
  ASSERT_TRUE(last->revealed);
  EXPECT_TRUE(h.stepUntil([&] { return h.count("IOCDnd") == 1; }, 3));
  EXPECT_EQ(im->ChosenSlot, 5);
  h.release();
  h.step(3);
}

// While input is blocked (a door wiping across), a shown offer neither lights up nor comes
// away under a held press; once unblocked the same press picks it up.
TEST_F(Shop, ABlockedInputNeitherHoversNorPicksUpAnOffer) {
  openAndFadeIn();
  ItemOfferCell* offer = cell(1);
  ASSERT_NE(offer, nullptr);
  ASSERT_TRUE(offer->revealed);
  ASSERT_EQ(im->AllowChoose, 1);
  TogglePlayerInput(0);
  h.mouseOn(*offer);
  h.press();
  for (int f = 0; f < 5; ++f) {
    h.step();
    EXPECT_EQ(offer->HovItem, 0);
    EXPECT_EQ(offer->framesPressed, 0);
    EXPECT_EQ(h.played("snd_BtnHover"), 0);
  }
  EXPECT_EQ(h.count("IOCDnd"), 0);
  TogglePlayerInput(1);
  h.step();
  EXPECT_EQ(offer->HovItem, 1);
  EXPECT_TRUE(h.stepUntil([&] { return h.count("IOCDnd") == 1; }, 3));
  EXPECT_EQ(im->ChosenSlot, 1);
  h.release();
  h.step(3);
}

// An offer of a kind held in two slots hints at the merge once shown and affordable, aimed at
// the item in the higher slot; the hint goes with the cell.
TEST_F(Shop, AnAffordableOfferOfAHeldKindMakesTheMergeHint) {
  const double k = kindOfTier(0);
  ASSERT_TRUE(GiveItemToSlot(static_cast<int>(k), 1));
  ASSERT_TRUE(GiveItemToSlot(static_cast<int>(k), 3));
  h.step();
  game()->U_ShopTutShown = 0;
  for (const bool affordable : {false, true}) {
    SCOPED_TRACE(affordable ? "affordable" : "too dear");
    im->ItemPrice[static_cast<std::size_t>(k)] = 5;
    Money = affordable ? 5 : 4;
    openAndFadeIn(k);
    h.step(8);
    EXPECT_EQ(h.count("ShopMergeTut"), affordable ? 1 : 0);
    if (affordable) {
      auto* hint = h.first<ShopMergeTut>();
      ASSERT_NE(hint, nullptr);
      EXPECT_EQ(hint->TutItemInst, im->ItemInst[3]);
      bool owner = false;
      for (int n : kOfferCells) owner |= cell(n)->MyShopTut == hint->id();
      EXPECT_TRUE(owner);
    }
    closeWithDone();
    EXPECT_EQ(h.count("ShopMergeTut"), 0) << "the hint goes with its cell";
    h.step(30);
  }
}

TEST_F(Shop, PricesBordersAndTheHoverRingShowWhatTheOfferCostsAndIs) {
  const double rare = kindOfTier(1), ultra = kindOfTier(2), common = kindOfTier(0);
  struct Case {
    const char* what;
    double kind, price, money;
    const char* border;  // sprite of the border, "" none
    const char* priceText;
    int priceColour, ringColour;
  };
  const Case cases[] = {
      {"a common offer she can afford", common, 5, 5, "", "5", rgb(255, 255, 255), rgb(255, 255, 0)},
      {"a common offer too dear", common, 5, 4, "", "5", rgb(255, 102, 102), rgb(255, 0, 0)},
      {"a rare offer", rare, 10, 20, "spr_ShopRareBord", "10", rgb(255, 255, 255), rgb(255, 255, 0)},
      {"an ultra-rare offer", ultra, 12, 20, "spr_ShopUltraRareBord", "12", rgb(255, 255, 255), rgb(255, 255, 0)},
      {"a free offer", common, 0, 0, "", "FREE", rgb(255, 255, 0), rgb(255, 255, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    im->ItemPrice[static_cast<std::size_t>(c.kind)] = c.price;
    Money = c.money;
    openAndFadeIn(c.kind);
    ItemOfferCell* offer = cell(1);
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->IOCPrice, c.price);
    const Entity* border = h.world().find(offer->RareBord);
    EXPECT_EQ(border ? Sprites::def(border->sprite).name : std::string(), c.border);
    h.mouseOn(*offer);
    h.step(2);
    EXPECT_EQ(offer->HovItem, 1);
    bool price = false, ring = false, coin = false;
    for (const DrawRecord& d : h.draws()) {
      if (d.kind == DrawRecord::Kind::Text && d.name == c.priceText && d.colour == c.priceColour &&
          std::fabs(d.y - (offer->y + 70)) < 1e-9)
        price = true;
      if (d.name == "spr_ShopHoverRing" && d.colour == c.ringColour) ring = true;
      if (d.name == "spr_ShopCoin") coin = true;
    }
    EXPECT_TRUE(price);
    EXPECT_TRUE(ring);
    EXPECT_EQ(coin, c.price != 0) << "the coin follows a price, not \"free\"";
    const Id borderId = offer->RareBord;
    closeWithDone();
    EXPECT_FALSE(h.world().exists(borderId)) << "the border goes with its cell";
    h.step(30);
    h.mouse(0, 0);
  }
}

// However long its translation, the odds box ends short of the done button beside it and
// holds its whole text.
TEST_F(Shop, TheOddsBoxStaysClearOfTheDoneButtonInEveryLanguage) {
  openAndFadeIn();
  const DoneBtn* done = h.first<DoneBtn>();
  ASSERT_NE(done, nullptr);
  const double doneLeft = h.world().bbox(*done).left;
  for (int language = 0; language < 4; ++language) {
    SCOPED_TRACE(language);
    Translation(language);
    InitTranslations();
    h.step();
    const std::string text = Text("rareitemodds", 5);
    double left = 1e9, right = -1e9;
    const DrawRecord* drawn = nullptr;
    for (const DrawRecord& d : h.draws()) {
      if (d.sprite == shop_art::oddsBox() && d.colour == kWhite) {
        left = std::min(left, d.x);
        right = std::max(right, d.x + d.x2 * d.xscale);
      }
      if (d.kind == DrawRecord::Kind::Text && d.name == text) drawn = &d;
    }
    ASSERT_NE(drawn, nullptr) << text;
    EXPECT_LT(right + 10, doneLeft) << "the box and its shadow end before the button";
    Gfx& g = rt().gfx();
    g.setFont(drawn->font);
    const double half = g.textWidth(text) * drawn->xscale / 2;
    EXPECT_GE(drawn->x - half, left);
    EXPECT_LE(drawn->x + half, right);
  }
  Translation(0);
  InitTranslations();
}

TEST_F(Shop, TheDoneButtonClosesOnlyAtFullFadeAndGivesTheBoardBack) {
  // An enchantment on the board, frozen with the pegs while the shop is open.
  auto* em = h.first<EnchantMGMTRecord>();
  ASSERT_NE(em, nullptr);
  const ClassInfo* ench = tableClass(em->EnchantObj[kEnchGNugget]);
  ASSERT_NE(ench, nullptr);
  Entity* gem = h.world().create(*ench, 945, 656, "LevelEnt1");
  const int pegs = h.count("ParPeg");
  ASSERT_GT(pegs, 0);

  GiveItem(-1);
  h.step(5);
  EXPECT_EQ(h.count("ParPeg"), 0);
  EXPECT_FALSE(gem->active()) << "enchantments are frozen with the board";
  // A click during the fade does nothing.
  Entity* done = h.first("DoneBtn");
  ASSERT_NE(done, nullptr);
  h.mouseOn(*done);
  h.click();
  EXPECT_TRUE(shopSequenceOpen());

  h.step(45);
  // The second offer stays frozen for the next shop.
  const double kept = cell(3)->OfferHeldItem;
  cell(3)->OfferFrozen = 1;
  FileDelete(kAutoSaveKey);
  closeWithDone();
  EXPECT_EQ(h.count("ItemOfferCell"), 0);
  for (const char* gone : {"GlorpMartTxt", "LabelExpand", "LabelItem", "RarityOddsBox", "RerollBtn",
                           "FreezeItemBtn", "ExpandInvBtn"})
    EXPECT_EQ(h.count(gone), 0) << gone;
  EXPECT_EQ(im->FrozenItem[3], kept);
  for (int n : {1, 2, 5}) EXPECT_EQ(im->FrozenItem[static_cast<std::size_t>(n)], -1) << n;
  EXPECT_EQ(im->InItemSeq, 0);
  EXPECT_EQ(im->RerollInfoGlorpMart, -1);
  EXPECT_EQ(lvl()->ClearedScreen, 1);
  EXPECT_TRUE(FileExists(kAutoSaveKey)) << "the closing autosaves";
  EXPECT_EQ(h.count("ParPeg"), pegs);
  EXPECT_TRUE(gem->active());
  h.step();
  EXPECT_EQ(PauseGame, 0) << "cleared by the item manager's next update";
  EXPECT_EQ(h.count("ShopSeqBG"), 1) << "the backdrop fades out first";
  h.step(20);
  EXPECT_EQ(h.count("ShopSeqBG"), 0);
  EXPECT_EQ(h.count("DoneBtn"), 0);

  // The next shop shows the frozen offer in its own cell.
  GiveItem(-1);
  EXPECT_EQ(im->ItemOfferId3, kept);
  h.step(3);
  EXPECT_EQ(cell(3)->OfferHeldItem, kept);
  EXPECT_EQ(cell(3)->alpha, 1);
}

TEST_F(Shop, APegsNumberIsHeldWithItsPegWhileTheShopStandsOverTheBoard) {
  // The shop opened over a standing board, as supervisor 2's first round opens it.
  const auto numbersDrawn = [&] { return static_cast<int>(h.drawsNamed("spr_PegNumber").size()); };
  // The fallers in: each number shows once, from its own entity, one to a peg.
  const auto settled = [&] {
    std::set<std::pair<double, double>> at;
    for (Entity* e : h.all("PegNumber")) at.insert({e->x, e->y});
    const int n = h.count("PegNumber");
    return h.count("FakePegPar") == 0 && n > 0 && numbersDrawn() == n && static_cast<int>(at.size()) == n;
  };
  ASSERT_TRUE(h.stepUntil(settled, 400));

  openAndFadeIn();
  EXPECT_EQ(numbersDrawn(), 0) << "no number shows through the shop";
  // The pause menu's resume wakes every entity, then holds the board again.
  h.tapKey(vk::Escape);
  ASSERT_NE(h.first("BTGBtn"), nullptr);
  h.tapKey(vk::Escape);
  ASSERT_EQ(h.first("BTGBtn"), nullptr);
  h.step();
  EXPECT_EQ(numbersDrawn(), 0) << "the resume left the numbers held";

  closeWithDone();
  h.step(25);
  EXPECT_TRUE(settled()) << "the numbers came back with their pegs, none made twice";
}

}  // namespace
}  // namespace glorp
