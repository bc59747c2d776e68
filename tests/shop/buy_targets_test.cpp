// The drop targets live by whichever drag exists, not by which one made them.
#include <gtest/gtest.h>

#include "items/upgrade_preview.h"
#include "shop/buy_fixture.h"
#include "shop/item_drag.h"

namespace glorp::test {
namespace {

TEST_F(BuyBoard, MergeBoxesStayWhileAnyDragLastsAndTheirArrowsAndPreviewFollow) {
  const int kind = baseKind();
  own(kind, 2);
  // An owned item's drag keeps a box, as an offer's does.
  auto* owned = rt().create<DndMGMT>(0, 0, "GAME");
  owned->StoreSelI = im().ItemInst[2];
  SelectI = im().ItemInst[2];
  MergeBox& box = CreateMergeBox(2);
  const Id boxId = box.id();
  // The preview describes the upgraded form of what lies under its box. The owned drag is
  // not over the box, so its own merge hover takes the preview away on the next frame.
  auto* prev = rt().create<UpgrDescPrev>(0, 0, "UnderCursor");
  prev->ParentMergeBox = boxId;
  EXPECT_EQ(prev->previewedKind(), im().ItemPair[static_cast<std::size_t>(kind)]);
  h->step(3);
  EXPECT_TRUE(rt().exists(boxId));
  EXPECT_EQ(h->count("MergeArrow"), 1);
  EXPECT_EQ(h->first("MergeArrow")->y, im().ItemY[2] + 110);
  EXPECT_EQ(box.blend, rgb(0, 255, 255));
  EXPECT_EQ(h->count("UpgrDescPrev"), 0);
  // With no drag of any kind left, the box goes, then its arrow and the preview.
  SelectI = kNone;
  owned->destroy();
  h->step(3);
  EXPECT_FALSE(rt().exists(boxId));
  EXPECT_EQ(h->count("MergeArrow"), 0);
  EXPECT_EQ(h->count("UpgrDescPrev"), 0);
}

TEST_F(BuyBoard, ASlotOptionWithNoOfferDraggedTwoFramesOnRemovesItself) {
  ItemSlotOption& o = CreateSlotOption(3);
  const Id id = o.id();
  EXPECT_FALSE(o.visible);
  EXPECT_EQ(o.x, im().ItemX[3]);
  h->step(2);
  EXPECT_FALSE(rt().exists(id));
  EXPECT_EQ(h->count("SlotArrow"), 0);
}

TEST_F(BuyBoard, TheMergeBoxPlaysItsHoverSoundWhenThePointerComesIn) {
  own(baseKind(), 2);
  auto* owned = rt().create<DndMGMT>(0, 0, "GAME");
  SelectI = im().ItemInst[2];
  owned->StoreSelI = SelectI;
  h->mouse(1000, 600);
  CreateMergeBox(2);
  h->step(2);
  h->mouse(im().ItemX[2] + 20, im().ItemY[2]);
  h->step();
  EXPECT_EQ(h->played("snd_MergeHover"), 1);
  h->step();
  EXPECT_EQ(h->played("snd_MergeHover"), 0);
  SelectI = kNone;
}

}  // namespace
}  // namespace glorp::test
