#include "shell/cursor.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "board/jumble.h"
#include "board/peg.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/tooltip.h"
#include "modes/dwarf_rounds.h"
#include "perks/enchantments.h"
#include "perks/par_perk.h"
#include "perks/perk_flight.h"
#include "perks/perk_mgmt.h"
#include "platform/log.h"
#include "platform/sprite.h"
#include "presentation/pause_menu.h"
#include "shop/item_drag.h"
#include "shop/offer_cells.h"
#include "support/bare_board.h"
#include "support/harness.h"

namespace glorp {
namespace {

using test::Harness;

// A gem of our own making: every real enchantment kind looks after itself.
class CursorTestGem : public ParEnchant {
  GLORP_ENTITY(CursorTestGem, ParEnchant)
};
GLORP_REGISTER(CursorTestGem)

struct CursorTest : ::testing::Test {
  Harness h;
  void SetUp() override {
    h.step(3);
    ASSERT_EQ(h.count("Cursor"), 1);
  }
  // Runs even when an assertion has ended the test early, so touch mode is not carried into the
  // next one.
  void TearDown() override { setUsingTouchScreen(false); }
  // Dereferences the lookup directly, so it needs a live cursor; the assertion in SetUp keeps a
  // test body from running without one.
  Cursor& cursor() { return *h.first<Cursor>(); }
  bool pointing() { return cursor().sprite == Sprites::find("spr_CursorPoint"); }
  // A pressable square 100 px wide centred on (x, y).
  template <class T = Interactable>
  T* element(double x, double y) {
    T* e = h.world().create<T>(x, y, "Buttons");
    e->shape = Shape::rect(-50, -50, 50, 50);
    return e;
  }
  // The number of frames matters to callers: the offer test expects DescAlp at 0.2, which is 0.1
  // for each of these two steps.
  void hover(double x, double y) {
    h.mouse(x, y);
    h.step(2);
  }
};

// Target and look are separate results. All three kinds of element become CursTar, but only the
// visible pressable one changes the sprite. The centres are 400 px apart and the squares 100 px
// wide, so 350 to 450 and 750 to 850 cannot overlap and each hover has one candidate.
TEST_F(CursorTest, HoverTargetIsTheElementUnderThePointerHiddenOrNot) {
  Entity* shown = element(400, 500);
  Entity* hidden = element(800, 500);
  hidden->visible = false;
  auto* wall = h.world().create<ParWall>(1200, 500, "Boundaries");
  wall->shape = Shape::rect(-50, -50, 50, 50);

  hover(400, 500);
  EXPECT_EQ(CursTar, shown->id());
  EXPECT_TRUE(pointing());

  hover(800, 500);
  EXPECT_EQ(CursTar, hidden->id());
  EXPECT_FALSE(pointing());

  hover(1200, 500);
  EXPECT_EQ(CursTar, wall->id());
  EXPECT_FALSE(pointing());

  hover(1600, 500);
  EXPECT_EQ(CursTar, kNone);
  EXPECT_FALSE(pointing());
}

TEST_F(CursorTest, AParkedCursorTargetsNothingUntilTheFrameAfterAPress) {
  Entity* e = element(600, 600);
  h.mouse(600, 600);
  h.step();
  cursor_moveOffScreenOnMobiles();  // not a touch screen: nothing happens
  h.step();
  EXPECT_EQ(CursTar, e->id());

  setUsingTouchScreen(true);
  // Emptied so that the line found below can only come from the second call, made with touch mode
  // on.
  clearRecentLog();
  cursor_moveOffScreenOnMobiles();
  EXPECT_NE(std::find(recentLog().begin(), recentLog().end(),
                      "Moving cursor offscreen to avoid unnecessary UI highlights"),
            recentLog().end());
  // The mouse is still at 600, 600 over the element, so the empty target comes from the cursor's
  // own position of -1000 and not from the pointer having left.
  h.step();
  EXPECT_EQ(cursor().x, -1000);
  EXPECT_EQ(CursTar, kNone);
  h.press(kMouseLeft);
  h.step();  // the press un-parks at the end of this frame
  EXPECT_EQ(CursTar, kNone);
  EXPECT_FALSE(cursor().moveMouseOffScreen);
  h.step();
  EXPECT_EQ(CursTar, e->id());
  EXPECT_EQ(cursor().x, 600);
}

TEST_F(CursorTest, ALostRunFreezesTheLookButNotTheTarget) {
  Entity* e = element(600, 600);
  lvl()->GameOver = 1;
  // With the run lost and the restart not ready, the target still follows the pointer while the
  // sprite stays as it was. Setting this to 1 lets the look catch up in one frame without any
  // mouse movement.
  RestartReady = 0;
  hover(600, 600);
  EXPECT_EQ(CursTar, e->id());
  EXPECT_FALSE(pointing());
  RestartReady = 1;
  h.step();
  EXPECT_TRUE(pointing());
}

TEST_F(CursorTest, ADraggedItemRidesOnTheCursorAndDropsOnRelease) {
  Entity* item = h.world().create(*ClassInfo::byName("I_Pants"), 621, 140, "Buttons");
  h.mouse(900, 700);
  // The button goes down before the item is selected and stays down, because its release is what
  // ends the drag further on.
  h.press(kMouseLeft);
  h.step();
  SelectI = item->id();
  h.step();
  ASSERT_EQ(h.count("DndMGMT"), 1);
  EXPECT_EQ(static_cast<DndMGMT*>(h.first("DndMGMT"))->StoreSelI, item->id());
  EXPECT_EQ(item->x, 900);
  EXPECT_EQ(item->y, 700);
  EXPECT_EQ(item->depth(), cursor().depth() + 2);
  h.step();
  EXPECT_TRUE(cursor().sprite == Sprites::find("spr_CursorGrab"));
  EXPECT_EQ(static_cast<DndMGMT*>(h.first("DndMGMT"))->DndTime,
            1);  // made in the first frame, advanced from the next

  // The release clears the selection in its own frame; the drag manager is gone a frame later,
  // hence the two separate steps.
  h.release(kMouseLeft);
  h.step();
  EXPECT_EQ(SelectI, kNone);
  h.step();
  EXPECT_EQ(h.count("DndMGMT"), 0);
}

// Notes the hover target as an update at the start of the frame sees it.
class CursorTestEarlyReader : public Entity {
  GLORP_ENTITY(CursorTestEarlyReader, Entity)
 public:
  Id seen = kNone;
  void onBeginStep() override { seen = CursTar; }
};
GLORP_REGISTER(CursorTestEarlyReader)

// The release that drops a carried item is no click on the button under it, for any
// update of that frame, the ones before the cursor's own included.
TEST_F(CursorTest, TheReleaseEndingADragPressesNothingUnderIt) {
  auto* pause = h.world().create<PauseBtn>(kPauseBtnX, kPauseBtnY, "Buttons");
  auto* early = h.world().create<CursorTestEarlyReader>(0, 0, "GAME");
  h.mouse(pause->x, pause->y);
  h.click();
  ASSERT_EQ(h.played("snd_BtnPress"), 1) << "a plain click presses the button";

  Entity* item = h.world().create(*ClassInfo::byName("I_Pants"), 621, 140, "Buttons");
  h.press(kMouseLeft);
  h.step();
  SelectI = item->id();
  h.step(2);
  ASSERT_EQ(h.count("DndMGMT"), 1);
  ASSERT_EQ(CursTar, pause->id());
  h.release(kMouseLeft);
  h.step();
  EXPECT_EQ(early->seen, kNone);
  EXPECT_EQ(CursTar, kNone);
  EXPECT_EQ(h.played("snd_BtnPress"), 0);
  h.step();
  EXPECT_EQ(CursTar, pause->id());  // the next frame points at it again
}

TEST_F(CursorTest, ADragEndsAsSoonAsABallIsInPlay) {
  Entity* item = h.world().create(*ClassInfo::byName("I_Pants"), 621, 140, "Buttons");
  h.mouse(900, 700);
  h.step();
  SelectI = item->id();
  h.step();
  ASSERT_EQ(SelectI, item->id());  // still carried until the ball
  GameMode = 1;
  h.step();
  EXPECT_EQ(SelectI, kNone);
  GameMode = 0;
}

// A new look starts on its first frame: the claw comes up open, not on the frame the aim
// had reached.
TEST_F(CursorTest, ALookChangeStartsTheNewLookOnItsFirstFrame) {
  h.mouse(1600, 500);  // over nothing: the look is the one asked for
  for (int i = 0; i < 30 && cursor().imageIndex < 1; ++i) {
    cursor().CursState = 3;
    h.step();
  }
  ASSERT_EQ(cursor().sprite, Sprites::find("spr_CursorAim"));
  ASSERT_GE(cursor().imageIndex, 1);
  cursor().CursState = 5;
  h.step();
  EXPECT_EQ(cursor().sprite, Sprites::find("spr_CursorClaw"));
  EXPECT_EQ(cursor().imageIndex, 0);
  const auto drawn = std::find_if(h.draws().begin(), h.draws().end(), [](const DrawRecord& r) {
    return r.gui && r.kind == DrawRecord::Kind::Sprite && r.name == "spr_CursorClaw";
  });
  ASSERT_NE(drawn, h.draws().end());
  EXPECT_EQ(drawn->frame, 0) << "the open claw";
}

TEST_F(CursorTest, UnderTheGemSupervisorAnEnchantmentIsDescribedAndNamesNoTarget) {
  // A board of pegs to point at.
  for (int n = 1; n <= 21; ++n) lvl()->Grid[n] = 3;
  h.world().gotoRoom("Roo_Main");
  h.step(4);
  ASSERT_GT(h.count("ParPeg"), 0);
  Entity* under = element(700, 600);  // an element under the gem gives way to it
  h.world().create<SV11Manager>(0, 0, "GAME");
  auto* tip = h.first<SV11DrawEnchDesc>();  // the manager's own
  ASSERT_NE(tip, nullptr);
  auto* em = h.first<EnchantMGMT>();  // one of the board room's own
  ASSERT_NE(em, nullptr);
  em->Enchant.assign(kEnchKinds, "");
  em->EnchantDesc.assign(kEnchKinds, "");
  em->DTEnchantType.assign(kEnchKinds, -1);
  em->Enchant[23] = "Emerald";
  em->EnchantDesc[23] = "Pops its neighbours.";
  em->DTEnchantType[23] = 0;
  auto* gem = h.world().create<CursorTestGem>(700, 600, "LevelEnt1");
  gem->shape = Shape::circle(30);
  gem->MyEnchantID = 23;

  hover(700, 600);
  EXPECT_EQ(CursTar, 23);
  EXPECT_NE(CursTar, under->id());
  EXPECT_TRUE(pointing());
  EXPECT_TRUE(tip->DrawDescBool);
  EXPECT_EQ(tip->DrawEnchName, "Emerald");
  EXPECT_EQ(tip->DrawDesc, "Pops its neighbours.");
  EXPECT_EQ(tip->DrawDTEnchType, 0);
  EXPECT_EQ(tip->DrawDescX, 700);

  hover(1500, 600);
  EXPECT_FALSE(tip->DrawDescBool);
  EXPECT_EQ(tip->DescTar, -1);
}

struct OfferDescriptions : CursorTest {
  ItemMGMT* im = nullptr;
  void SetUp() override {
    // The base set-up comes first, since it steps the harness into a room with a cursor before the
    // managers are added.
    CursorTest::SetUp();
    im = h.world().create<ItemMGMT>(0, 0, "GAME");
    h.world().create<PerkMGMT>(0, 0, "GAME");
    im->ItemID.assign(184, "");
    im->ItemTrigText.assign(184, "");
    im->ItemType.assign(184, 0);
    im->ItemTier.assign(184, 0);
    im->ItemAugment.assign(184, "none");
    im->ItemID[12] = "Pickle Jar";
    im->ItemTrigText[12] = "On bounce";
    im->ItemTier[12] = -1;
    im->ItemID[40] = "Star Fork";
  }
  // The kind is the index into the catalogue arrays. The text is written both to the catalogue and
  // to the cell, so the cell's later copy changes nothing.
  ItemOfferCell* cell(double x, double kind, const char* desc) {
    auto* c = element<ItemOfferCell>(x, 600);
    c->alpha = 1;  // shown, as after its reveal
    c->OfferHeldItem = kind;
    // A cell takes its text from the catalogue a frame after it is made.
    im->ItemDesc[static_cast<std::size_t>(kind)] = desc;
    c->MyDesc = desc;
    return c;
  }
};

TEST_F(OfferDescriptions, AFullyShownOfferIsDescribedAtThePointer) {
  cell(500, 12, "Bounces are worth more.");
  hover(500, 600);
  EXPECT_EQ(im->DrawItemName, "Pickle Jar");
  EXPECT_EQ(im->DrawTrigger, "On bounce");
  EXPECT_EQ(im->DrawDesc, "Bounces are worth more.");
  EXPECT_EQ(im->DrawTier, 0);  // no tier reads as common
  EXPECT_EQ(im->DrawDescX, 500);
  EXPECT_EQ(im->DrawDescY, 600);
  EXPECT_NEAR(im->DescAlp, 0.2, 1e-9);  // 0.1 a frame

  // Leaving the offer resets the opacity to 0 at once; it does not fade out the way it faded in.
  hover(1500, 600);
  EXPECT_EQ(im->DrawDesc, "");
  EXPECT_EQ(im->DrawDescX, -1);
  EXPECT_EQ(im->DescAlp, 0);
}

TEST_F(OfferDescriptions, AFadingOfferShowsNothing) {
  // The cell, its text and the pointer are the same as in the test above; only the alpha of 0.5
  // differs, so that alone keeps the panel empty.
  cell(500, 12, "Bounces are worth more.")->alpha = 0.5;
  hover(500, 600);
  EXPECT_EQ(im->DrawDesc, "");
  EXPECT_EQ(im->DescAlp, 0);
}

TEST_F(OfferDescriptions, TheEndOfTheRunClearsBothPanels) {
  auto* pm = h.first<PerkMGMT>();
  // Given values other than its resting ones first, so that the zeros at the end show a real
  // reset. The two panels rest differently: DrawDescX goes to -1 for items and 0 for perks.
  pm->DescTar = 123;
  pm->DrawDescX = 300;
  cell(500, 12, "Bounces are worth more.");
  lvl()->GameWin = 1;
  hover(500, 600);
  EXPECT_EQ(im->DrawDesc, "");
  EXPECT_EQ(im->DrawDescX, -1);
  EXPECT_EQ(im->DescAlp, 0);
  EXPECT_EQ(pm->DescTar, 0);  // the perk panel rests at 0
  EXPECT_EQ(pm->DrawDescX, 0);
}

// The jumble button takes its own look wherever it can be pressed: in a run and at the
// lesson's turn for it; earlier in the lesson it is hidden and the pointer stays plain.
TEST(JumbleLook, TheJumbleButtonGivesTheJumbleLookWhereItCanBePressed) {
  auto h = std::make_unique<Harness>(test::HarnessOptions{.room = "", .seed = 7});
  ASSERT_TRUE(test::bootPastSplash(*h));
  ASSERT_TRUE(test::enterBareBoard(*h));
  ASSERT_TRUE(h->stepUntil([] { return rt().exists<JumbleBtn>(); }, 120));
  h->mouseOn(*h->first<JumbleBtn>());
  struct Row {
    double tutSeq;
    const char* look;
  };
  const Row rows[] = {
      {-1, "spr_CursorJumble"},
      {21, "spr_Cursor"},
      {22, "spr_CursorJumble"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.tutSeq);
    TutSeq = r.tutSeq;
    h->step(2);  // the button shows or hides itself, then the cursor reads it
    EXPECT_EQ(h->first<Cursor>()->sprite, Sprites::find(r.look));
  }
  TutSeq = -1;
}

// An owned item's panel, on the real board at both aspects, for the first and last slot:
// wholly on screen and never over the pointer. Where it does not fit right of the pointer
// it stands on the item's other side, clear of the item.
TEST(ItemPanelPlace, StaysOnScreenOffThePointerAndFlipsClearOfItsItem) {
  struct Case {
    int width, slot;
    bool flipped;
  };
  for (const Case c : {Case{1920, 1, false}, Case{1920, 7, false}, Case{1440, 1, false}, Case{1440, 7, true}}) {
    SCOPED_TRACE(std::to_string(c.width) + " slot " + std::to_string(c.slot));
    auto h = std::make_unique<Harness>(test::HarnessOptions{.room = "", .seed = 7, .displayWidth = c.width});
    ASSERT_TRUE(test::bootPastSplash(*h));
    ASSERT_TRUE(test::enterBareBoard(*h));
    ItemParent* item = PlaceItem(*h->first<ItemMGMT>(), 149, c.slot);
    ASSERT_NE(item, nullptr);
    h->step(30);  // the item settles into its slot
    h->mouseOn(*item);
    h->step(12);  // the panel fades in
    const Box ib = rt().bbox(*item);
    const double px = h->first<Cursor>()->x, py = h->first<Cursor>()->y;
    std::vector<const DrawRecord*> panels;
    for (const DrawRecord& r : h->draws())
      if (r.gui && r.kind == DrawRecord::Kind::Sprite && r.name == "DescBox1") panels.push_back(&r);
    ASSERT_EQ(panels.size(), 1u) << "the item's panel is drawn";
    const DrawRecord& p = *panels.front();
    const double gw = rt().gfx().guiWidth(), gh = rt().gfx().guiHeight();
    EXPECT_GE(p.x, 0);
    EXPECT_LE(p.x2, gw);
    EXPECT_GE(p.y, 0);
    EXPECT_LE(p.y2, gh);
    // The item's box and the pointer, on the screen.
    const double il = room_x_to_gui(ib.left), ir = room_x_to_gui(ib.right);
    const double it = room_y_to_gui(ib.top), ibot = room_y_to_gui(ib.bottom);
    const double gx = room_x_to_gui(px), gy = room_y_to_gui(py);
    EXPECT_FALSE(gx >= p.x && gx <= p.x2 && gy >= p.y && gy <= p.y2) << "the pointer is under the panel";
    if (c.flipped) {
      const bool overItem = p.x < ir && p.x2 > il && p.y < ibot && p.y2 > it;
      EXPECT_FALSE(overItem) << "panel " << p.x << ".." << p.x2 << " item " << il << ".." << ir;
    } else {
      EXPECT_NEAR(p.x, gx + 32, 1e-6) << "right of the pointer, as ever";
    }
  }
}

// A row of many perks overlaps its icons; wherever one shows, pointing there describes that
// one, not a neighbour hidden under it.
TEST(PerkRowHover, ACrowdedRowDescribesThePerkShownUnderThePointer) {
  auto h = std::make_unique<Harness>(test::HarnessOptions{.room = "", .seed = 7});
  ASSERT_TRUE(test::bootPastSplash(*h));
  ASSERT_TRUE(test::enterBareBoard(*h));
  for (int id = 1; id <= 24; ++id) ASSERT_NE(LaunchPerkFromCentre(id), nullptr) << id;
  ASSERT_TRUE(h->stepUntil([] { return !rt().exists<PerkSelMove>(); }, 600));
  h->step(30);
  std::vector<ParPerk*> perks;
  rt().forEach<ParPerk>([&](ParPerk& p) { perks.push_back(&p); });
  ASSERT_EQ(perks.size(), 24u);
  // Drawn over p: a lower depth, or the same depth and made later.
  const auto over = [](const ParPerk& a, const ParPerk& p) {
    return a.depth() < p.depth() || (a.depth() == p.depth() && a.id() > p.id());
  };
  int overlapped = 0, checked = 0;
  for (ParPerk* p : perks) {
    SCOPED_TRACE(p->MyPerkID);
    const Box b = rt().bbox(*p);
    bool found = false;
    for (ParPerk* a : perks)
      if (a != p && over(*a, *p) && rt().containsPoint(*a, p->x, p->y)) {
        ++overlapped;
        break;
      }
    for (double px = b.left + 1; px < b.right && !found; px += 2)
      for (double py = b.top + 1; py < b.bottom && !found; py += 2) {
        if (!rt().containsPoint(*p, px, py)) continue;
        bool hidden = false;
        for (ParPerk* a : perks)
          if (a != p && over(*a, *p) && rt().containsPoint(*a, px, py)) hidden = true;
        if (hidden) continue;
        found = true;
        h->mouse(px, py);
        h->step(3);
        EXPECT_EQ(h->first<PerkMGMT>()->DescTar, p->id()) << "at " << px << ", " << py;
        ++checked;
      }
  }
  EXPECT_GT(overlapped, 12) << "the row overlaps its icons";
  EXPECT_EQ(checked, 24);
}

}  // namespace
}  // namespace glorp
