/*
 * Spawns floating texts in the Roo_Main room through Harness, steps frames, then checks the
 * object's fields, the recorded text draws or the random generator's saved state. The tests that
 * need a room build their own Harness and step it once before spawning anything. A number destroys
 * itself at the end of its life, so tests that step past that point keep its Id and look the
 * object up again rather than trust the old pointer.
 */
#include "fx/floating_number.h"

#include <gtest/gtest.h>

#include <set>

#include "items/item_mgmt.h"
#include "platform/rng.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

test::HarnessOptions boardRoom() {
  test::HarnessOptions o;
  o.room = "Roo_Main";
  return o;
}

// Skips outline draws, so the result is the fill of the text. The pointer leads into the harness's
// draw list, so read it before stepping again.
const DrawRecord* findText(const Harness& h, std::string_view s) {
  for (const auto& r : h.draws())
    if (r.kind == DrawRecord::Kind::Text && r.name == s && !r.outline) return &r;
  return nullptr;
}

TEST(FloatingNumber, RisesFadesAndGoesAfterFortyFrames) {
  Harness h(boardRoom());
  h.step();
  ItemMGMT* mgr = h.world().first<ItemMGMT>();
  if (!mgr) mgr = h.world().create<ItemMGMT>(0, 0, "GAME");  // the board room may not hold one yet
  ASSERT_NE(mgr, nullptr);
  // An unusual depth shows that the number takes its own from the manager: -321 gives -322.
  mgr->setDepth(-321);

  FlyingNumberTxt* n = FlyingNumber(700, 500, 8454143, "+12", 0, 1);
  ASSERT_NE(n, nullptr);
  const Id id = n->id();
  const double y0 = n->y;
  EXPECT_DOUBLE_EQ(n->depth(), -322);  // one step over the item slots

  h.step();
  const DrawRecord* r = findText(h, "+12");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->colour, 8454143);
  EXPECT_EQ(r->font, 12);
  EXPECT_EQ(r->halign, HAlign::Center);
  EXPECT_EQ(r->valign, VAlign::Middle);
  EXPECT_NEAR(r->alpha, 0.98, 1e-9);
  EXPECT_DOUBLE_EQ(h.world().gfx().alpha(), 1);  // opacity set back

  // With the step above this makes 39 updates: 39 px up at 1 px each, and alpha 1 - 39 x 0.02 =
  // 0.22. The 40th removes it.
  h.step(38);
  auto* alive = h.world().find<FlyingNumberTxt>(id);
  ASSERT_NE(alive, nullptr) << "still showing on its 39th frame";
  EXPECT_NEAR(y0 - alive->y, 39, 1e-9);
  EXPECT_NEAR(alive->FlyNumAlp, 1 - 39 * 0.02, 1e-9);
  h.step();
  EXPECT_EQ(h.world().find(id), nullptr);
  EXPECT_FALSE(h.drewText("+12"));
}

TEST(FloatingNumber, ScatterIsWholePixelsWithinEightAndNeverSeeded) {
  Harness h(boardRoom());
  h.step();
  const std::string before = h.world().rng().saveState();
  std::set<double> dxs, dys;
  std::set<std::pair<double, double>> spots;
  int offDiagonal = 0;
  for (int i = 0; i < 300; ++i) {
    FlyingNumberTxt* n = FlyingNumber(500, 500, kWhite, "x2", 0, 1);
    ASSERT_NE(n, nullptr);
    dxs.insert(n->x - 500);
    dys.insert(n->y - 500);
    spots.insert({n->x - 500, n->y - 500});
    offDiagonal += n->x - 500 != n->y - 500;
  }
  // The two axes are drawn apart: the numbers spread over the square, not along a line.
  EXPECT_GT(spots.size(), 100u);
  // Independent axes agree about once in 17 draws, so roughly 280 of the 300 should differ. One
  // shared draw for both axes would give 0.
  EXPECT_GT(offDiagonal, 200);
  EXPECT_EQ(h.world().rng().saveState(), before);  // a seed replays the same run
  for (const auto* s : {&dxs, &dys}) {
    EXPECT_EQ(s->size(), 17u);
    EXPECT_EQ(*s->begin(), -8);
    EXPECT_EQ(*s->rbegin(), 8);
  }
}

TEST(FloatingNumber, OutlinedKindAndStyles) {
  Harness h(boardRoom());
  h.step();
  FlyingNumberOutlinedTxt* n = FlyingNumberOutlined(800, 400, 16744703, "Yum", 3, kBlack, 1, -777);
  ASSERT_NE(n, nullptr);
  EXPECT_DOUBLE_EQ(n->depth(), -777);
  h.step();
  int outline = 0;
  const DrawRecord* main = nullptr;
  for (const auto& r : h.draws()) {
    if (r.kind != DrawRecord::Kind::Text || r.name != "Yum") continue;
    if (r.outline) {
      ++outline;
      EXPECT_EQ(r.colour, kBlack);
    } else {
      main = &r;
    }
  }
  EXPECT_EQ(outline, 8);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(main->colour, 16744703);
  EXPECT_EQ(main->font, 15);

  // Styles 0 to 3 map to fonts 12 to 15; a style outside them, here 7, falls back to 12.
  const std::pair<double, int> styles[] = {{0, 12}, {1, 13}, {2, 14}, {3, 15}, {7, 12}};
  for (const auto& [style, font] : styles) {
    FlyingNumberTxt* f = FlyingNumber(0, 0, kWhite, "s", style, 1);
    EXPECT_EQ(f->styleFont(), font) << style;
  }
}

TEST(FloatingNumber, NumbersShowAsDecimalText) {
  // Whole values print without decimals, even past the 64-bit integer range, and others are
  // rounded to two places.
  EXPECT_EQ(FlyValue(5).text(), "5");
  EXPECT_EQ(FlyValue(-40.0).text(), "-40");
  EXPECT_EQ(FlyValue(-2.5).text(), "-2.50");
  EXPECT_EQ(FlyValue(0.127).text(), "0.13");
  EXPECT_EQ(FlyValue(1e21).text(), "1000000000000000000000");
}

TEST(FloatingNumber, HomingKindClimbsThenArrivesAtItsTarget) {
  Harness h(boardRoom());
  h.step();
  FlyingNumberTxt* n = FlyingNumber(100, 900, kWhite, "+1", 0, 0);
  ASSERT_NE(n, nullptr);
  const Id id = n->id();
  const double y0 = n->y;
  h.step(19);
  auto* e = h.world().find<FlyingNumberTxt>(id);
  ASSERT_NE(e, nullptr);
  EXPECT_DOUBLE_EQ(y0 - e->y, 38);  // 2 px a frame while timer 2 runs
  const double x0 = e->x;
  h.step();
  // The step is a seventh of what is left: from x 100 it is 1268 / 7, about 181 px, and it shrinks
  // on the way.
  EXPECT_NEAR(e->x - x0, (1368 - x0) / 7, 1e-9);  // then 1/7 of the way a frame
  int frames = 0, fading = 0;
  double lastAlpha = e->FlyNumAlp;
  while (h.world().find(id) && frames < 40) {
    const double was = e->FlyNumAlp;
    h.step();
    ++frames;
    if (!h.world().find(id)) break;
    lastAlpha = e->FlyNumAlp;
    // Opaque on the way, then fading by 0.04 a frame once within 75 px of its target.
    const bool near = pointDistance(e->x, e->y, e->TarX, e->TarY) < 75;
    // Distance is taken after the move, so the fade starts on the same update that brings the
    // number within reach.
    EXPECT_NEAR(e->FlyNumAlp, near ? was - 0.04 : was, 1e-9) << "frame " << frames;
    fading += near;
  }
  EXPECT_EQ(h.world().find(id), nullptr);
  EXPECT_LE(frames, 34);  // from anywhere in the room within 33 updates of homing
  EXPECT_GT(fading, 0);
  EXPECT_LT(lastAlpha, 1);
}

}  // namespace
}  // namespace glorp
