// The black-market door's words and buttons stay where they belong, in every language: the
// prompt between the studs of the door's frame, the use-key label and its key on the
// button's face, the skip label on its face; the market's done button inside the inner
// border of its backdrop.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/localisation.h"
#include "platform/gfx.h"
#include "platform/sprite.h"
#include "shop/black_market.h"
#include "shop/bm_art.h"
#include "shop/bm_fixture.h"
#include "support/pictures.h"

namespace glorp::test {
namespace {

using MarketLabels = MarketBoard;

// Every drawing of `s` in the last frame (an outlined text is drawn nine times) lies
// within left..right.
void expectWithin(Harness& h, const std::string& s, double left, double right) {
  const std::vector<const DrawRecord*> found = h.drawsNamed(s);
  ASSERT_FALSE(found.empty()) << "drew " << s;
  for (const DrawRecord* r : found) {
    const Box b = drawnTextBox(*r);
    EXPECT_GE(b.left, left) << s;
    EXPECT_LE(b.right, right) << s;
  }
}

// The door's frame has its studs 30 px in from the 520 px alcove's sides (9 px round);
// the use-key button's face is 280 px wide, the skip button's 150.
TEST_F(MarketLabels, TheDoorsWordsStayOnTheirPlacesInEveryLanguage) {
  RestoreUniqueItem(kUniqueSuspiciousKey);
  h->step(2);
  reachShopRound();
  waitForDoorButtons();
  const Entity* door = rt().first<BMLock>();
  const Entity* use = rt().first<UseBMKeyBtn>();
  const Entity* skip = rt().first<SkipBMBtn>();
  ASSERT_TRUE(door && use && skip);
  const double studsLeft = 947 - 260 + 30 + 9, studsRight = 947 + 260 - 30 - 9;
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    h->step();
    expectWithin(*h, Text("bmdoorprompt"), studsLeft, studsRight);
    expectWithin(*h, Text("bmdoor_usekey"), use->x - 140, use->x + 140);
    const std::vector<const DrawRecord*> keys = h->drawsNamed("spr_Unq_SuspiciousKey");
    ASSERT_FALSE(keys.empty());
    const DrawRecord& key = *keys.back();  // the button's, drawn after the key row's
    EXPECT_LE(key.x + 48 * key.xscale, use->x + 140) << "the key stays on the face";
    const Box label = drawnTextBox(*h->drawsNamed(Text("bmdoor_usekey")).back());
    EXPECT_GE(key.x - 48 * key.xscale, label.right) << "and after the label";
    expectWithin(*h, Text("bmdoor_skip"), skip->x - 75, skip->x + 75);
  }
  ResetLocalisation();
}

// The reroll label keeps between the chasing arrows (ending 63 px left of the button's
// centre) and the pips (from 102 px right of it), whatever the budget and the language.
TEST_F(MarketLabels, TheRerollLabelStaysBetweenTheArrowsAndThePipsInEveryLanguage) {
  GiveItemBM(-1);
  ASSERT_TRUE(marketReady());
  auto* reroll = rt().first<RerollBtnBM>();
  ASSERT_NE(reroll, nullptr);
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    Translation(lang);
    InitTranslations();
    for (double left : {1.0, 3.0, 12.0}) {
      SCOPED_TRACE(::testing::Message() << "language " << lang << ", " << left << " left");
      reroll->RerollLimit = left;
      h->step();
      expectWithin(*h, left > 1 ? Text("btn_reroll_ext", left) : Text("btn_reroll"), reroll->x - 63, reroll->x + 102);
    }
  }
  ResetLocalisation();
}

// The market's sign reads in the player's language: its picture holds each sheet's words,
// and a market opened in Russian shows the Russian ones.
TEST_F(MarketLabels, TheSignReadsInThePlayersLanguage) {
  const SpriteId sign = bm_art::title();
  expectAFrameForEachLanguage(sign, 1000);
  Translation(2);
  InitTranslations();
  GiveItemBM(-1);
  ASSERT_TRUE(marketReady());
  h->step(5);
  const Entity* shown = rt().first<BMTxt>();
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->sprite, sign);
  EXPECT_EQ(shown->imageIndex, 2);
  ResetLocalisation();
}

TEST_F(MarketLabels, TheMarketsDoneButtonStaysInsideTheBackdropsBorder) {
  GiveItemBM(-1);
  ASSERT_TRUE(marketReady());
  const Entity* bg = rt().first<BMBG>();
  const Entity* done = rt().first<DoneBtnBM>();
  ASSERT_TRUE(bg && done);
  const Box back = rt().bbox(*bg), button = rt().bbox(*done);
  // The border is a 4 px stroke 22 px in from the backdrop's edges; the button's face is
  // 10 px inside its picture.
  EXPECT_LE(button.right - 10, back.right - 26);
  EXPECT_GE(button.left + 10, back.left + 26);
}

}  // namespace
}  // namespace glorp::test
