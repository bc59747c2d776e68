// A painting shared by the pictures of one load: painted once, handed to each of its users
// whole, and gone once the last of them has it.
#include "platform/art/share.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/canvas.h"

namespace glorp {
namespace {

// A disc whose colour says which painting it is.
auto disc(int colour, std::atomic<int>& paints) {
  return [colour, &paints](Canvas& c) {
    ++paints;
    c.fillCircle(c.width() / 2.0, c.height() / 2.0, c.width() / 3.0, colour);
  };
}

TEST(PaintShare, EachUserGetsThePaintingAndTheLastTakesItAway) {
  art::PaintShare share;
  std::atomic<int> reds = 0, blues = 0;
  Canvas first(20, 20);
  share.get("red", 3, first, disc(0x0000FF, reds));
  // Another key in between neither takes nor lends the red one.
  Canvas other(20, 20);
  share.get("blue", 1, other, disc(0xFF0000, blues));
  EXPECT_NE(other.rgba(), first.rgba());
  EXPECT_EQ(share.held(), 1u) << "a painting with one user is not kept";
  for (int i = 0; i < 2; ++i) {
    Canvas again(20, 20);
    share.get("red", 3, again, disc(0x0000FF, reds));
    EXPECT_EQ(again.rgba(), first.rgba());
  }
  EXPECT_EQ(reds, 1);
  EXPECT_EQ(share.held(), 0u);
  // Asked again after its users had it: painted afresh, the same, and left for the others.
  Canvas late(20, 20);
  share.get("red", 3, late, disc(0x0000FF, reds));
  EXPECT_EQ(reds, 2);
  EXPECT_EQ(late.rgba(), first.rgba());
  EXPECT_EQ(share.held(), 1u);
}

TEST(PaintShare, ACanvasOfAnotherSizeIsPaintedAtItsOwnSize) {
  // Bigger both ways, or as wide but taller: either way not the held picture.
  const struct { int w, h; } sizes[] = {{30, 30}, {10, 30}};
  for (const auto& k : sizes) {
    SCOPED_TRACE(k.h);
    art::PaintShare share;
    std::atomic<int> paints = 0;
    Canvas small(10, 10), big(k.w, k.h);
    share.get("disc", 2, small, disc(0x00FF00, paints));
    share.get("disc", 2, big, disc(0x00FF00, paints));
    EXPECT_EQ(paints, 2);
    EXPECT_EQ(big.width(), k.w);
    EXPECT_EQ(big.height(), k.h);
    EXPECT_GT(big.alphaAt(k.w / 2, k.h / 2), 0.99);
    EXPECT_EQ(share.held(), 0u);
  }
}

TEST(PaintShare, UsersOnSeveralThreadsAllGetTheSamePaintingAndNoneIsLeft) {
  art::PaintShare share;
  std::atomic<int> paints = 0;
  constexpr int kUsers = 8;
  std::vector<Canvas> got(kUsers, Canvas(24, 24));
  std::vector<std::thread> threads;
  for (int i = 0; i < kUsers; ++i)
    threads.emplace_back([&, i] { share.get("disc", kUsers, got[static_cast<std::size_t>(i)], disc(0x3366FF, paints)); });
  for (std::thread& t : threads) t.join();
  EXPECT_GE(paints, 1);
  for (const Canvas& c : got) EXPECT_EQ(c.rgba(), got[0].rgba());
  EXPECT_GT(got[0].alphaAt(12, 12), 0.99);
  EXPECT_EQ(share.held(), 0u);
}

}  // namespace
}  // namespace glorp
