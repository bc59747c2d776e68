// The challenge screen's thumbnails and tier letters: fifteen different pictures, each
// inside its sprite, wobbling a little from frame to frame.
// GLORP_CH_SHEET=/tmp/ch.png test_modes --gtest_filter=ChallengeArt.* writes them all out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "modes/challenge_select_art.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/render_backend.h"
#include "platform/sprite.h"
#include "support/pictures.h"

namespace glorp {
namespace {

using test::differing;
using test::painted;

// Counts border pixels more than about half opaque, reading alpha from the top byte; 0 means the
// picture stays clear of its edges. One index walks all four sides, so the canvas must be square.
// Corners are visited twice, which does not matter to a test for zero.
int clippedEdge(const Canvas& c) {
  int edge = 0;
  for (int i = 0; i < c.width(); ++i)
    for (auto [x, y] : {std::pair{i, 0}, {i, c.height() - 1}, {0, i}, {c.width() - 1, i}})
      edge += (c.pixel(x, y) >> 24) > 128;
  return edge;
}

TEST(ChallengeArt, FifteenDifferentThumbnailsThatWobble) {
  std::vector<Canvas> large, small;
  for (int e = 0; e < ch_art::kThumbnails; ++e) {
    large.push_back(painted(ch_art::thumbLarge(e), 0));
    small.push_back(painted(ch_art::thumbSmall(e), 0));
  }
  // The limits below are shares of this area, so they hold at whatever size the thumbnails are
  // drawn.
  const int area = large[0].width() * large[0].height();
  for (int e = 0; e < ch_art::kThumbnails; ++e) {
    SCOPED_TRACE(e);
    const auto i = static_cast<std::size_t>(e);
    EXPECT_EQ(clippedEdge(large[i]), 0);
    EXPECT_EQ(clippedEdge(small[i]), 0);
    EXPECT_NE(ch_art::thumbSmall(e), ch_art::thumbLarge(e));
    // Frame 0 is the reference already painted into large, so the comparison starts at 1.
    for (int f = 1; f < ch_art::kThumbWobbleFrames; ++f) {
      const int moved = differing(large[i], painted(ch_art::thumbLarge(e), f));
      EXPECT_GT(moved, area / 100) << "frame " << f << " does not wobble";
      EXPECT_LT(moved, area * 3 / 4) << "frame " << f << " is another picture";
    }
    // Stopping below e compares each pair once and never a picture with itself.
    for (int other = 0; other < e; ++other)
      EXPECT_GT(differing(large[i], large[static_cast<std::size_t>(other)]), area / 6) << "looks like " << other;
  }
  if (const char* path = std::getenv("GLORP_CH_SHEET")) {
    const int s = large[0].width();
    // Three rows of five large pictures, then two 140-pixel rows of small ones, eight to a row.
    // Index 8 lands at column 3, row 1 among the large and starts the second small row.
    Canvas sheet(5 * s, 3 * s + 280);
    sheet.fillRect(0, 0, sheet.width(), sheet.height(), art::pal::kBoard);
    for (int e = 0; e < ch_art::kThumbnails; ++e) sheet.blit(large[static_cast<std::size_t>(e)], (e % 5) * s, (e / 5) * s);
    for (int e = 0; e < ch_art::kThumbnails; ++e)
      sheet.blit(small[static_cast<std::size_t>(e)], (e % 8) * 140, 3 * s + (e / 8) * 140);
    EXPECT_TRUE(writePng(path, sheet.rgba().data(), sheet.width(), sheet.height()));
  }
}

// Each tier's letter is its own, and lights up between its two frames.
TEST(ChallengeArt, FiveTierLettersWaitingAndLit) {
  std::vector<Canvas> lit;
  for (int tier = 1; tier <= 5; ++tier) {
    SCOPED_TRACE(tier);
    const SpriteId s = ch_art::trialLetter(tier);
    // Stops here on a missing letter, before anything tries to paint it.
    ASSERT_NE(s, kNoSprite);
    EXPECT_EQ(Sprites::find("spr_GlorpTrialLetter" + std::to_string(tier)), s);
    lit.push_back(painted(s, 1));
    const Canvas waiting = painted(s, 0);
    EXPECT_GT(differing(waiting, lit.back()), waiting.width() * waiting.height() / 4);
    // lit[k] holds tier k + 1 and the current tier is already at the back, so tier 3 is compared
    // with entries 0 and 1 only.
    for (int other = 0; other + 1 < tier; ++other)
      EXPECT_GT(differing(lit.back(), lit[static_cast<std::size_t>(other)]), 200) << "looks like tier " << other + 1;
  }
  // The tiers just outside 1 to 5 must give no sprite.
  EXPECT_EQ(ch_art::trialLetter(0), kNoSprite);
  EXPECT_EQ(ch_art::trialLetter(6), kNoSprite);
}

}  // namespace
}  // namespace glorp
