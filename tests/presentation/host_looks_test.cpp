// The host dresses as the run's supervisor: each of the twelve looks is its own picture.
// GLORP_HOST_SHEET=/tmp/host.png test_presentation --gtest_filter=HostLooks.* writes them out.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/render_backend.h"
#include "platform/sprite.h"
#include "support/pictures.h"
#include "presentation/host.h"

namespace glorp {
namespace {

using test::differing;
using test::painted;

// Paints the neutral idle emote's frame 0 once per look, compares the canvases pairwise, and can
// then lay the same canvases out on one PNG sheet.
TEST(HostLooks, EverySupervisorDressesTheHostItsOwnWay) {
  const int idle = emoteIndex("IdleNeutral");
  // Stops here on a negative index, before it reaches hostSprite.
  ASSERT_GE(idle, 0);
  std::vector<Canvas> looks;
  for (int look = 0; look < kHostLooks; ++look) looks.push_back(painted(hostSprite(idle, look), 0));
  const int area = looks[0].width() * looks[0].height();
  // With b below a, each pair is compared once and no look meets itself. The bar is a fiftieth of
  // the area: a 200 by 100 picture needs over 400.
  for (int a = 0; a < kHostLooks; ++a)
    for (int b = 0; b < a; ++b)
      EXPECT_GT(differing(looks[static_cast<std::size_t>(a)], looks[static_cast<std::size_t>(b)]), area / 50)
          << "look " << a << " is hard to tell from look " << b;
  // Failed EXPECTs above don't end the test, so the sheet is still written when looks are too
  // alike.
  if (const char* path = std::getenv("GLORP_HOST_SHEET")) {
    const int w = looks[0].width(), h = looks[0].height();
    Canvas sheet(6 * w, 2 * h);
    sheet.fillRect(0, 0, sheet.width(), sheet.height(), art::pal::kBoard);
    // Six to a row: look 7 lands in column 1, row 1. A thirteenth look would need a taller sheet.
    for (int look = 0; look < kHostLooks; ++look) sheet.blit(looks[static_cast<std::size_t>(look)], (look % 6) * w, (look / 6) * h);
    EXPECT_TRUE(writePng(path, sheet.rgba().data(), sheet.width(), sheet.height()));
  }
}

}  // namespace
}  // namespace glorp
