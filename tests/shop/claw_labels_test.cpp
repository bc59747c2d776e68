// The claw machine's words stay where they are drawn on, in every language: the play
// button's label on its face, the sign's two lines on its plate, the aiming instruction on
// the glass, and the prize's name and description inside the info box.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shop/claw_fixture.h"
#include "core/localisation.h"
#include "items/tooltip.h"
#include "platform/gfx.h"
#include "shop/claw_art.h"

namespace glorp::test {
namespace {

using ClawLabels = ClawBoard;

// The one text of the last frame that reads `s`.
const DrawRecord* onlyText(Harness& h, const std::string& s) {
  const std::vector<const DrawRecord*> found = h.drawsNamed(s);
  EXPECT_FALSE(found.empty()) << "drew " << s;
  return found.empty() ? nullptr : found.back();
}

void expectInside(const Box& b, double left, double top, double right, double bottom) {
  EXPECT_GE(b.left, left);
  EXPECT_LE(b.right, right);
  EXPECT_GE(b.top, top);
  EXPECT_LE(b.bottom, bottom);
}

// The play button's face is 250 x 74 with its middle 3 px above the button's point; the
// sign's plate 184 x 68 round its point.
TEST_F(ClawLabels, ThePlayLabelAndTheSignFitTheirFacesInEveryLanguage) {
  open();
  Entity* btn = h->first("CMPlayBtn");
  Entity* sign = h->first("CMPlay2WinSign");
  ASSERT_NE(btn, nullptr);
  ASSERT_NE(sign, nullptr);
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    for (double money : {0.0, 50.0}) {
      SCOPED_TRACE(money);
      Money = money;
      h->step(2);
      const char* key = money < 6 ? "play_clawmachine_toopoor" : "play_clawmachine_enabled";
      if (const DrawRecord* r = onlyText(*h, Text(key, 6)))
        expectInside(drawnTextBox(*r), btn->x - 125, btn->y - 40, btn->x + 125, btn->y + 34);
    }
    if (const DrawRecord* r = onlyText(*h, Text("clawmachine_play2win", "\n")))
      expectInside(drawnTextBox(*r), sign->x - 92, sign->y - 34, sign->x + 92, sign->y + 34);
  }
  ResetLocalisation();
}

// The instruction is drawn in the screen pass; the glass's edges are mapped there too.
TEST_F(ClawLabels, TheAimingInstructionStaysOnTheGlassInEveryLanguage) {
  open();
  Money = 50;
  ASSERT_TRUE(payClawPlay(*h));
  Entity* glass = h->first("CMGlass");
  ASSERT_NE(glass, nullptr);
  const double half = claw_art::kGlassW / 2.0;
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    h->step();
    const DrawRecord* r = onlyText(*h, Text("clawGameInstruction_mobile", "\n"));
    if (!r) continue;
    ASSERT_TRUE(r->gui);
    const Box b = drawnTextBox(*r);
    EXPECT_GE(b.left, room_x_to_gui(glass->x - half));
    EXPECT_LE(b.right, room_x_to_gui(glass->x + half));
  }
  ResetLocalisation();
}

// The box's picture keeps its rim at its own size however tall the box, so the name and
// the description lie on its face; the name and the description do not overlap, and the
// box ends where the won capsule is told it does.
TEST_F(ClawLabels, ThePrizeInfoBoxHoldsItsNameAndDescriptionInEveryLanguage) {
  open();
  constexpr double kRim = 7;  // the picture's rim, a stroke 3 to 7 px in from its edge
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    for (int kind : {kCapEvilKey, kCapMystery, kCapGolden}) {
      SCOPED_TRACE(kind);
      for (Entity* e : h->all("CapInfoBox")) e->destroy();
      cm().ChosenCapID = kind;
      auto* box = rt().createAtDepth<CapInfoBox>(685, CapInfoBox::kY, 391);
      h->step(12);
      Box panel{1e9, 1e9, -1e9, -1e9};
      int corners = 0;  // parts drawn at the picture's own size
      for (const DrawRecord* r : h->drawsNamed("spr_CapInfoBox")) {
        if (r->xscale == 1 && r->yscale == 1) ++corners;
        panel.left = std::min(panel.left, r->x);
        panel.top = std::min(panel.top, r->y);
        panel.right = std::max(panel.right, r->x + r->x2 * r->xscale);
        panel.bottom = std::max(panel.bottom, r->y + r->y2 * r->yscale);
      }
      EXPECT_EQ(corners, 4);
      EXPECT_DOUBLE_EQ(panel.top, CapInfoBox::kY);
      EXPECT_DOUBLE_EQ(panel.bottom, box->CIBBottom);
      const std::string name = cm().nameOf(kind), body = box->bodyText();
      const DrawRecord* n = onlyText(*h, name);
      const DrawRecord* b = onlyText(*h, body);
      ASSERT_TRUE(n && b);
      Gfx& g = rt().gfx();
      g.setFont(n->font);
      const double nameBottom = n->y + g.richTextHeight(name, n->x2);
      g.setFont(b->font);
      const double bodyBottom = b->y + g.richTextHeight(body, b->x2);
      EXPECT_GE(n->y, panel.top + kRim);
      EXPECT_LE(nameBottom, b->y) << "the description starts under the name";
      EXPECT_LE(bodyBottom, panel.bottom - kRim);
      EXPECT_GE(n->x, panel.left + kRim);
      EXPECT_LE(b->x + b->x2, panel.right - kRim);
    }
  }
  ResetLocalisation();
}

}  // namespace
}  // namespace glorp::test
