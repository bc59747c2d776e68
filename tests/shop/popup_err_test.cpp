// The refusal popup as a player meets it in the shop: its life by message case, one popup
// at a time, the click that lets it go, the shop's closing, and what it draws.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_flags.h"
#include "core/localisation.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "platform/particles.h"
#include "platform/sprite.h"
#include "platform/text.h"
#include "shop/popup_fixture.h"

namespace glorp::test {
namespace {

constexpr double kX = 960, kY = 640;

using ShopPopup = ShopBoard;

// Raised between two frames, the popup counts the frame just ended as its first; it holds
// for its case's length from the next frame on and then fades for 25, so it is gone after
// hold + 25 more frames: a life of 1 + hold + 25.
TEST_F(ShopPopup, LivesOneFramePlusItsHoldPlusTheFade) {
  struct Case {
    double msg;
    int hold;
  };
  const std::vector<Case> cases = {{1, 130},  {4, 130},  {6, 230},  {7, 130},  {8, 130},  {9, 130},  {10, 130},
                                   {11, 230}, {12, 180}, {13, 230}, {14, 130}, {2, 130},  {99, 130}, {-1, 130}};
  shopOpen(true);
  h->mouse(kX, kY);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.msg);
    ShopErr& p = RaiseShopErr(c.msg, kX, kY, ShopErrLayer::UnderCursor);
    const Id id = p.id();
    EXPECT_EQ(p.OFMsg, c.msg);
    h->step(ShopErr::kPopInFrames);
    ASSERT_TRUE(rt().exists(id));
    EXPECT_EQ(p.OFEXScale, 1);
    EXPECT_EQ(p.OFEYScale, 1);
    h->step(c.hold - ShopErr::kPopInFrames);
    ASSERT_TRUE(rt().exists(id));
    EXPECT_DOUBLE_EQ(p.alpha, 1) << "still holding";
    h->step();
    EXPECT_NEAR(p.alpha, 0.96, 1e-9) << "the fade has begun";
    h->step(ShopErr::kFadeFrames - 2);
    ASSERT_TRUE(rt().exists(id));
    EXPECT_NEAR(p.alpha, 0.04, 1e-9);
    h->step();
    EXPECT_FALSE(rt().exists(id));
    EXPECT_EQ(h->count("ShopErr"), 0);
  }
}

TEST_F(ShopPopup, ASecondRaiseReplacesTheFirstWithAFreshPopIn) {
  shopOpen(true);
  const Id first = RaiseShopErr(4, kX, kY, ShopErrLayer::UnderCursor).id();
  h->step(6);
  EXPECT_NEAR(popup()->OFEXScale, 0.6, 1e-9);
  ShopErr& second = RaiseShopErr(6, kX + 100, kY, ShopErrLayer::UnderCursor);
  second.PlateXScale = 1.51;
  second.PlateYScale = 1.25;
  EXPECT_FALSE(rt().exists(first));
  EXPECT_EQ(h->count("ShopErr"), 1);
  EXPECT_EQ(second.OFEXScale, 0);
  h->step();
  EXPECT_EQ(h->count("ShopErr"), 1);
  EXPECT_EQ(popup()->id(), second.id());
  EXPECT_NEAR(second.OFEXScale, 0.1, 1e-9);
  EXPECT_EQ(second.layer(), "UnderCursor");
  // The second keeps its own, longer hold.
  h->step(229);
  EXPECT_DOUBLE_EQ(second.alpha, 1);
}

// A click in the popup's first 10 frames is ignored; the first one after that starts the
// fade a frame later, and later clicks change nothing.
TEST_F(ShopPopup, AClickAfterTheGuardLetsItGoAFrameLater) {
  shopOpen(true);
  h->mouse(kX, kY);
  struct Release {
    int frame;  // from the raise
    bool takes;
  };
  for (const Release r : {Release{2, false}, Release{9, false}, Release{10, true}, Release{60, true}}) {
    SCOPED_TRACE(r.frame);
    ShopErr& p = RaiseShopErr(11, kX, kY, ShopErrLayer::UnderCursor);
    const Id id = p.id();
    releaseInFrame(r.frame);
    ASSERT_EQ(B_PressRelease, 1);
    EXPECT_EQ(p.ForceKill, r.takes ? 1 : 0);
    EXPECT_DOUBLE_EQ(p.alpha, 1);
    if (!r.takes) {
      h->step(40);
      EXPECT_DOUBLE_EQ(p.alpha, 1) << "still holding";
      continue;
    }
    h->step();
    EXPECT_NEAR(p.alpha, 0.96, 1e-9);
    // Another click during the fade neither restarts nor hurries it.
    releaseInFrame(5);
    EXPECT_NEAR(p.alpha, 0.76, 1e-9);
    h->step(ShopErr::kFadeFrames - 7);
    ASSERT_TRUE(rt().exists(id));
    h->step();
    EXPECT_FALSE(rt().exists(id));
  }
}

TEST_F(ShopPopup, ClosingTheShopTakesItWithinTenFrames) {
  shopOpen(true);
  for (double msg : {4.0, 11.0}) {
    SCOPED_TRACE(msg);
    const Id id = RaiseShopErr(msg, kX, kY, ShopErrLayer::UnderCursor).id();
    h->step(30);
    ASSERT_TRUE(rt().exists(id));
    shopOpen(false);
    h->step(9);
    EXPECT_TRUE(rt().exists(id));
    h->step();
    EXPECT_FALSE(rt().exists(id));
    shopOpen(true);
  }
  // Late in its fade it goes sooner still.
  const Id id = RaiseShopErr(4, kX, kY, ShopErrLayer::UnderCursor).id();
  h->step(1 + 130 + 10);
  shopOpen(false);
  h->step(5);
  EXPECT_FALSE(rt().exists(id));
}

// The plate, tinted and scaled by the pop-in times its own scale, and over it the case's
// text in black, centred on the point, wrapped at the plate's width less 35.
TEST_F(ShopPopup, DrawsItsPlateAndTheCasesText) {
  shopOpen(true);
  ShopErr& p = RaiseShopErr(6, kX, kY, ShopErrLayer::UnderCursor);
  p.PlateXScale = 1.51;
  p.PlateYScale = 1.25;
  p.ShopErrColor = rgb(179, 255, 255);
  h->step(5);
  const std::string text = Text("shoperror6", "\n");
  ASSERT_NE(text.find('\n'), std::string::npos);
  std::vector<const DrawRecord*> plate = h->drawsNamed("spr_ShopErrPlate");
  ASSERT_EQ(plate.size(), 1u);
  EXPECT_EQ(plate[0]->x, kX);
  EXPECT_EQ(plate[0]->y, kY);
  EXPECT_NEAR(plate[0]->xscale, 0.5 * 1.51, 1e-9);
  EXPECT_NEAR(plate[0]->yscale, 0.5 * 1.25, 1e-9);
  EXPECT_EQ(plate[0]->colour, rgb(179, 255, 255));
  std::vector<const DrawRecord*> words = h->drawsNamed(text);
  ASSERT_EQ(words.size(), 1u);
  const DrawRecord& w = *words[0];
  EXPECT_EQ(w.colour, kBlack);
  EXPECT_EQ(w.x, kX);
  EXPECT_EQ(w.y, kY);
  EXPECT_EQ(w.halign, HAlign::Center);
  EXPECT_EQ(w.valign, VAlign::Middle);
  EXPECT_NEAR(w.xscale, 0.5, 1e-9);
  const double plateW = rt().gfx().spriteWidth(Sprites::find("spr_ShopErrPlate"));
  EXPECT_NEAR(w.wrapWidth, plateW * 1.51 - 35, 1e-9) << "the wrap ignores the pop-in";
  rt().gfx().setFont(w.font);
  EXPECT_EQ(w.sep, rt().gfx().lineHeight());
  // Text and plate fade together.
  h->step(230);
  EXPECT_NEAR(h->drawsNamed("spr_ShopErrPlate")[0]->alpha, 0.8, 1e-9);
  EXPECT_NEAR(h->drawsNamed(text)[0]->alpha, 0.8, 1e-9);
}

// A case with no text of its own, and case 13 once the warehouse's unlock button is gone,
// show the plate alone; case 13 shows that button's instructions while it is there.
TEST_F(ShopPopup, ACaseWithoutTextShowsThePlateAlone) {
  shopOpen(true);
  for (double msg : {2.0, 5.0, 13.0, 42.0}) {
    SCOPED_TRACE(msg);
    RaiseShopErr(msg, kX, kY, ShopErrLayer::UnderCursor);
    h->step(3);
    EXPECT_EQ(h->drawsNamed("spr_ShopErrPlate").size(), 1u);
    for (const DrawRecord& d : h->draws())
      EXPECT_FALSE(d.kind == DrawRecord::Kind::Text && d.x == kX && d.y == kY) << d.name;
  }
  ensureTextStandIn(named::UnlockCosmeticInfoBtn, {"CosmeticUnlockInstructions"});
  Entity* info = createNamed(named::UnlockCosmeticInfoBtn, 300, 300, "Buttons");
  ASSERT_NE(info, nullptr);
  setTextNamed(*info, named::UnlockCosmeticInfoBtn_CosmeticUnlockInstructions, "Win a run under supervisor 3");
  ShopErr& p = RaiseShopErr(13, kX, kY, ShopErrLayer::AboveGame);
  EXPECT_EQ(ShopErr::holdFor(p.OFMsg), 230);
  h->step(3);
  EXPECT_TRUE(h->drewText("Win a run under supervisor 3"));
  info->destroy();
  h->step();
  EXPECT_FALSE(h->drewText("Win a run under supervisor 3"));
  EXPECT_EQ(h->drawsNamed("spr_ShopErrPlate").size(), 1u);
}

// Every message, in every language, is a real text that stays inside its plate.
TEST_F(ShopPopup, EveryMessageFitsItsPlateInEveryLanguage) {
  shopOpen(true);
  Gfx& g = rt().gfx();
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    SCOPED_TRACE(lang);
    Translation(lang);
    InitTranslations();
    for (double msg : {1.0, 4.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 14.0}) {
      SCOPED_TRACE(msg);
      ShopErr& p = RaiseShopErr(msg, kX, kY, ShopErrLayer::UnderCursor);
      if (msg == 6) p.PlateXScale = 1.51, p.PlateYScale = 1.25;
      h->step(ShopErr::kPopInFrames + 1);
      const std::string s = ShopErr::textFor(msg);
      ASSERT_FALSE(s.empty());
      EXPECT_EQ(s.find('{'), std::string::npos) << s;
      EXPECT_EQ(s.find("shoperror"), std::string::npos) << s;
      if (msg != 4) {
        EXPECT_NE(s.find('\n'), std::string::npos) << "each has its line break";
      }
      ASSERT_TRUE(h->drewText(s));
      const DrawRecord& w = *h->drawsNamed(s)[0];
      g.setFont(w.font);
      const double plateW = g.spriteWidth(p.sprite) * p.PlateXScale;
      const double plateH = g.spriteHeight(p.sprite) * p.PlateYScale;
      EXPECT_LE(g.textWidthExt(s, w.sep, w.wrapWidth), plateW - 35) << s;
      EXPECT_LE(g.textHeightExt(s, w.sep, w.wrapWidth), plateH - 40) << s;
    }
  }
  // Case 1 names the sell binding as the player knows it.
  Translation(0);
  InitTranslations();
  EXPECT_NE(ShopErr::textFor(1).find(KeyNameInText(game()->KBind_SellItem)), std::string::npos);
  ResetLocalisation();
}

// No line of a message is a word on its own: where a line of the sheet's is too long for
// the plate the wrap breaks it, and it must not leave a single word behind ("Right Mouse"
// alone over "to sell it"). Every message, every language, on the plate the game raises it on.
TEST_F(ShopPopup, NoMessageLeavesAWordOnALineOfItsOwnInEveryLanguage) {
  shopOpen(true);
  Gfx& g = rt().gfx();
  for (int lang = 0; lang < kLanguageCount; ++lang) {
    Translation(lang);
    InitTranslations();
    for (double msg : {1.0, 4.0, 6.0, 7.0, 8.0, 9.0, 10.0, 11.0, 12.0, 14.0}) {
      SCOPED_TRACE(testing::Message() << "language " << lang << ", message " << msg);
      ShopErr& p = RaiseShopErr(msg, kX, kY, ShopErrLayer::UnderCursor);
      if (msg == 6) p.PlateXScale = 1.51, p.PlateYScale = 1.25;
      h->step(ShopErr::kPopInFrames + 1);
      const std::string s = ShopErr::textFor(msg);
      ASSERT_TRUE(h->drewText(s));
      const DrawRecord& w = *h->drawsNamed(s)[0];
      g.setFont(w.font);
      std::vector<std::string_view> lines;
      text::wrapLines(s, w.wrapWidth, [&](std::string_view l) { return g.textWidth(l); }, lines);
      if (lines.size() < 2) continue;
      for (std::string_view l : lines) {
        EXPECT_NE(l.find(' '), std::string_view::npos) << "\"" << l << "\" alone in:\n" << s;
      }
    }
  }
  ResetLocalisation();
}

TEST_F(ShopPopup, BurstsImpactParticlesAtItsPoint) {
  shopOpen(true);
  auto* owner = rt().first<ParticleSetupOv>();
  ASSERT_NE(owner, nullptr);
  const int before = rt().particles().liveCount(owner->system());
  RaiseShopErr(4, kX, kY, ShopErrLayer::UnderCursor);
  EXPECT_EQ(rt().particles().liveCount(owner->system()) - before, PartAmt(20));
  // Without the over-board system it raises all the same.
  owner->destroy();
  h->step();
  RaiseShopErr(4, kX, kY, ShopErrLayer::UnderCursor);
  EXPECT_EQ(h->count("ShopErr"), 1);
}

}  // namespace
}  // namespace glorp::test
