// The first zone's backdrop and smoke are asked for while the title stands, so the helpers
// have painted them before the run's first frame draws them.
#include <gtest/gtest.h>

#include "platform/sprite.h"
#include "presentation/backdrop_art.h"
#include "shell/front_fixture.h"

namespace glorp {
namespace {

TEST(RunStartPictures, TheFirstZonesBackdropAndSmokeLoadWhileTheTitleStands) {
  TextureGroups::reset();
  test::Harness h;
  EXPECT_EQ(TextureGroups::state(backdrop_art::kRunStartGroup), 0) << "asked for before the title";
  test::stepToTitle(h);
  ASSERT_TRUE(h.stepUntil([] { return TextureGroups::state(backdrop_art::kRunStartGroup) == 2; }, 60));
  for (SpriteId s : {backdrop_art::picture("ZoneBG_Factory_UP"), backdrop_art::factorySmoke()}) {
    ASSERT_NE(s, kNoSprite);
    EXPECT_EQ(Sprites::def(s).group, backdrop_art::kRunStartGroup) << Sprites::def(s).name;
  }
  // The later zones' pictures are made as their zone comes, not with the first.
  EXPECT_NE(Sprites::def(backdrop_art::picture("ZoneBG_Moon_UP")).group, backdrop_art::kRunStartGroup);
}

}  // namespace
}  // namespace glorp
