#include <gtest/gtest.h>

#include <algorithm>

#include "core/game.h"
#include "core/localisation.h"
#include "persistence/records.h"
#include "platform/log.h"
#include "shell/links.h"
#include "platform/canvas.h"
#include "platform/sprite.h"
#include "shell/front_fixture.h"
#include "shell/language_picker.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

// The real game booted into the title room, where the flag button stands.
class PickerTest : public ::testing::Test {
 protected:
  Harness h;
  LocalizeBtn* flag = nullptr;

  void SetUp() override {
    h.step(3);
    h.world().gotoRoom("Roo_TitleMenu");
    h.step(2);
    ASSERT_EQ(h.room(), "Roo_TitleMenu");
    flag = h.world().first<LocalizeBtn>();
    ASSERT_NE(flag, nullptr);
  }
  void TearDown() override { ResetLocalisation(); }
  std::vector<LangBtn*> rows() {
    std::vector<LangBtn*> out;
    for (Entity* e : h.all("LangBtn")) out.push_back(static_cast<LangBtn*>(e));
    return out;
  }
};

TEST_F(PickerTest, OpensWithFourRowsLaidOutDownThePanel) {
  const double rowH = h.world().gfx().spriteHeight(LangBtnSprite());
  const double rowW = h.world().gfx().spriteWidth(LangBtnSprite());
  for (int i = 0; i < 4; ++i)
    EXPECT_DOUBLE_EQ(flag->LangBtnY[static_cast<std::size_t>(i)], 630 + (rowH + 12) * i);
  // The rows fill the panel: 12 px from its top edge, between rows and from its bottom
  // edge, so there is no empty band, and a press on a row never closes the panel.
  const double originY = Sprites::def(LangBtnSprite()).yorigin;
  const double firstTop = flag->LangBtnY[0] - originY, lastBottom = flag->LangBtnY[3] - originY + rowH;
  EXPECT_NEAR(firstTop - flag->LangBackTLY, 12, 1);
  EXPECT_NEAR(flag->LangBackBRY - lastBottom, 12, 1);
  EXPECT_LE(flag->LangBackTLX + 12 + rowW, flag->LangBackBRX);

  h.mouse(flag->x, flag->y);
  h.click();
  h.step();
  EXPECT_EQ(flag->ShowLanguages, 1);
  auto r = rows();
  ASSERT_EQ(r.size(), 4u);
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(r[static_cast<std::size_t>(i)]->LangBtnNum, i);
    EXPECT_DOUBLE_EQ(r[static_cast<std::size_t>(i)]->x, 1476 + 12 + rowW / 2);
    EXPECT_DOUBLE_EQ(r[static_cast<std::size_t>(i)]->y, flag->LangBtnY[static_cast<std::size_t>(i)]);
    EXPECT_DOUBLE_EQ(r[static_cast<std::size_t>(i)]->depth(), flag->depth() - 1);
  }
  h.step();
  for (LangBtn* b : rows()) {
    EXPECT_TRUE(b->visible);
    EXPECT_EQ(b->imageIndex, b->LangBtnNum);  // its flag
  }
  // The panel's shade is drawn while it is open.
  bool shade = false;
  for (const auto& d : h.draws())
    if (d.kind == DrawRecord::Kind::Rect && d.x == 1476 && d.y == 586 && d.colour == kBlack && d.alpha == 0.5)
      shade = true;
  EXPECT_TRUE(shade);
}

TEST_F(PickerTest, PickingSwitchesTextsAtOnceSavesAndKeepsThePanelOpen) {
  EXPECT_EQ(Text("titlemenu_play"), "Play");
  h.mouse(flag->x, flag->y);
  h.click();
  h.step(2);
  LangBtn* russian = rows().at(2);

  h.mouse(russian->x, russian->y);
  h.step();
  EXPECT_DOUBLE_EQ(russian->alpha, 1);  // the row under the pointer lights up
  EXPECT_DOUBLE_EQ(rows().at(0)->alpha, 0.75);
  h.click();
  h.step(3);
  EXPECT_EQ(Localization, 2);
  EXPECT_EQ(LocalNumber, 2);
  EXPECT_EQ(Text("titlemenu_play"), "Играть");
  EXPECT_EQ(flag->imageIndex, 2);
  EXPECT_EQ(flag->ShowLanguages, 1);
  EXPECT_EQ(rows().size(), 4u);

  auto stored = LoadDataFromFile(recordKey("Localization"));
  ASSERT_TRUE(stored.has_value());
  EXPECT_EQ((*stored)[0]["SaveLocalization"], 2);

  // A press outside the panel closes it.
  h.mouse(300, 300);
  h.click();
  h.step();
  EXPECT_EQ(flag->ShowLanguages, 0);
  EXPECT_EQ(h.count("LangBtn"), 0);
  EXPECT_EQ(Localization, 2);
}

TEST_F(PickerTest, NothingOpensAwayFromTheFlagOrWhileTheTitleIsBusy) {
  h.mouse(900, 300);
  h.click();
  h.step(2);
  EXPECT_EQ(flag->ShowLanguages, 0);

  ASSERT_NE(h.first("TitleMGMT"), nullptr);
  h.setField("TitleMGMT", "HitAnyBtn", 1);  // a press that leaves the title is under way
  h.mouse(flag->x, flag->y);
  h.click();
  h.step(2);
  EXPECT_EQ(flag->ShowLanguages, 0);
  EXPECT_EQ(h.count("LangBtn"), 0);

  h.setField("TitleMGMT", "HitAnyBtn", 0);
  h.click();
  h.step();
  EXPECT_EQ(flag->ShowLanguages, 1);
}

// On a 4:3 screen the panel moves left so that all of it stands inside the visible part.
// Each row's name, as painted, keeps clear of the row's right edge.
TEST_F(PickerTest, EveryLanguagesNameKeepsClearOfItsRowsEdge) {
  const SpriteDef& row = Sprites::def(LangBtnSprite());
  for (int frame = 0; frame < 4; ++frame) {
    Canvas c(row.width, row.height);
    row.paint(c, frame);
    int rightmost = -1;
    for (int y = row.height / 2 - 10; y <= row.height / 2 + 10; ++y)
      for (int x = 96; x < row.width; ++x) {
        const std::uint32_t p = c.pixel(x, y);
        if ((p & 255) > 200 && (p >> 8 & 255) > 200 && (p >> 16 & 255) > 200) rightmost = std::max(rightmost, x);
      }
    EXPECT_GT(rightmost, 96) << frame << ": no name painted";
    EXPECT_LE(rightmost, row.width - 14) << frame << ": the name runs into the edge";
  }
}

// The title with its flag pressed: the flag of the open panel, or null.
LocalizeBtn* openPanelOnTitle(Harness& h) {
  test::stepToTitle(h);
  LocalizeBtn* flag = h.world().first<LocalizeBtn>();
  if (!flag) return nullptr;
  h.mouse(flag->x, flag->y);
  h.step();
  h.click();
  h.step(2);
  return flag->ShowLanguages == 1 ? flag : nullptr;
}

TEST(Picker, OnANarrowScreenThePanelStaysInView) {
  Harness h(test::onDisplay(1440, 1080));
  LocalizeBtn* flag = openPanelOnTitle(h);
  ASSERT_NE(flag, nullptr);
  const double visibleRight = 1680;  // 1440 px of the 1920 wide design, centred
  EXPECT_LE(flag->LangBackBRX, visibleRight);
  EXPECT_NEAR(flag->LangBackBRX - flag->LangBackTLX, 1744 - 1476, 1e-9);
  for (Entity* row : h.all("LangBtn")) EXPECT_LE(h.world().bbox(*row).right, visibleRight);
}

// The panel lies over the title's link buttons (on a 4:3 screen it moves right over them):
// a press anywhere on a row, its flag included, picks that row's language and opens no link.
TEST(Picker, EveryRowTakesThePressOverTheLinkButtonsBelow) {
  for (const int width : {1920, 1440}) {
    SCOPED_TRACE(width);
    Harness h(test::onDisplay(width, 1080));
    LocalizeBtn* flag = openPanelOnTitle(h);
    ASSERT_NE(flag, nullptr);
    std::vector<Entity*> rows = h.all("LangBtn");
    ASSERT_EQ(rows.size(), 4u);
    // Last row first, so that every press changes the language.
    std::reverse(rows.begin(), rows.end());
    clearRecentLog();
    for (Entity* row : rows) {
      const Box b = h.world().bbox(*row);
      for (const double px : {b.left + 8, (b.left + b.right) / 2}) {
        h.mouse(px, (b.top + b.bottom) / 2);
        h.step();
        h.click();
        h.step(12);
        EXPECT_EQ(Localization, static_cast<LangBtn*>(row)->LangBtnNum) << "a press at x " << px;
        EXPECT_EQ(flag->ShowLanguages, 1);
      }
    }
    for (const std::string& l : recentLog()) {
      EXPECT_EQ(l.find(links::kCommunityInvite), std::string::npos) << l;
      EXPECT_EQ(l.find(links::kWiki), std::string::npos) << l;
    }
    ResetLocalisation();
  }
}

}  // namespace
}  // namespace glorp
