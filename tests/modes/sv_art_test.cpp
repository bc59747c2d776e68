// The supervisors' portrait cards: twelve different faces, each with a talking twin.
// GLORP_SV_SHEET=/tmp/sv.png test_modes --gtest_filter=SupervisorArt.* writes them all out.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "modes/sv_select.h"
#include "modes/sv_select_art.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/render_backend.h"
#include "platform/sprite.h"
#include "support/pictures.h"

namespace glorp {
namespace {

using test::differing;
using test::painted;

TEST(SupervisorArt, TwelveDifferentFacesThatOpenTheirMouthsToTalk) {
  std::vector<Canvas> rest, talk;
  for (int id = 0; id < kSupervisorCount; ++id) {
    rest.push_back(painted(sv_spr::portraits(), id));
    talk.push_back(painted(sv_spr::talking(), id));
  }
  const int area = kPortraitSize * kPortraitSize;
  for (int id = 0; id < kSupervisorCount; ++id) {
    SCOPED_TRACE(supervisorKeyWord(id));
    const Canvas& c = rest[static_cast<std::size_t>(id)];
    int edge = 0;
    for (int i = 0; i < kPortraitSize; ++i)
      for (auto [x, y] : {std::pair{i, 0}, {i, kPortraitSize - 1}, {0, i}, {kPortraitSize - 1, i}})
        edge += (c.pixel(x, y) >> 24) > 128;
    EXPECT_EQ(edge, 0) << "clipped at the sprite's edge";
    // Talking changes the mouth and nothing much else.
    const int mouth = differing(c, talk[static_cast<std::size_t>(id)]);
    EXPECT_GT(mouth, area / 200);
    EXPECT_LT(mouth, area / 8);
    for (int other = 0; other < id; ++other)
      EXPECT_GT(differing(c, rest[static_cast<std::size_t>(other)]), area / 5) << "looks like " << supervisorKeyWord(other);
  }
  if (const char* path = std::getenv("GLORP_SV_SHEET")) {
    Canvas sheet(kSupervisorCount / 2 * kPortraitSize, 4 * kPortraitSize);
    sheet.fillRect(0, 0, sheet.width(), sheet.height(), art::pal::kBoard);
    for (int id = 0; id < kSupervisorCount; ++id) {
      const int x = (id % 6) * kPortraitSize, y = (id / 6) * 2 * kPortraitSize;
      sheet.blit(rest[static_cast<std::size_t>(id)], x, y);
      sheet.blit(talk[static_cast<std::size_t>(id)], x, y + kPortraitSize);
    }
    EXPECT_TRUE(writePng(path, sheet.rgba().data(), sheet.width(), sheet.height()));
  }
}

// The still and the talking card share one painting of the figure: whichever order they
// are painted in, and whatever was painted before, each comes out the same.
TEST(SupervisorArt, ACardIsTheSameWhicheverTwinIsPaintedFirst) {
  for (int id = 0; id < kSupervisorCount; ++id) {
    SCOPED_TRACE(supervisorKeyWord(id));
    // Of each pair below one is painted from scratch and the other from what the one
    // before left, in whichever way round the state from earlier tests makes it.
    const Canvas talkA = painted(sv_spr::talking(), id);
    const Canvas restA = painted(sv_spr::portraits(), id);
    const Canvas restB = painted(sv_spr::portraits(), id);
    // A neighbour's card in between must not lend its figure.
    const Canvas other = painted(sv_spr::portraits(), (id + 1) % kSupervisorCount);
    const Canvas talkB = painted(sv_spr::talking(), id);
    EXPECT_EQ(differing(restA, restB), 0);
    EXPECT_EQ(differing(talkA, talkB), 0);
    EXPECT_GT(differing(restA, other), kPortraitSize * kPortraitSize / 5);
  }
}

}  // namespace
}  // namespace glorp
