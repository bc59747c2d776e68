// The lesson's pictures share their bodies, glows and poses within a load: whatever order
// the painters take the frames in, each frame comes out the same.
#include "meta/tutorial_art.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/sprite.h"
#include "support/pictures.h"

namespace glorp {
namespace {

using test::differing;
using test::painted;

std::vector<SpriteId> lessonSprites() {
  using namespace tut_art;
  return {bubbleClick(), bubbleAlt(), bubblePlain(), bubbleSmall(), arrow(),
          smiley(),      skipButton(), pegIdle1(),   pegMove(),     pegIdle2()};
}

// Every frame of every sprite, in the order `next` hands them out.
using Load = std::vector<std::vector<Canvas>>;
template <class Order>
Load paintLoad(const std::vector<SpriteId>& ids, Order&& order) {
  Load out(ids.size());
  for (std::size_t s = 0; s < ids.size(); ++s)
    out[s].resize(static_cast<std::size_t>(Sprites::def(ids[s]).frames), Canvas(0, 0));
  for (auto [s, f] : order()) out[s][static_cast<std::size_t>(f)] = painted(ids[s], f);
  return out;
}

int solid(const Canvas& c) {
  int n = 0;
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) n += (c.pixel(x, y) >> 24) > 200;
  return n;
}

TEST(TutorialArt, EveryFrameIsTheSameWhicheverOrderALoadPaintsItIn) {
  const std::vector<SpriteId> ids = lessonSprites();
  using Order = std::vector<std::pair<std::size_t, int>>;
  auto frames = [&](std::size_t s) { return Sprites::def(ids[s]).frames; };
  const Load forwards = paintLoad(ids, [&] {
    Order o;
    for (std::size_t s = 0; s < ids.size(); ++s)
      for (int f = 0; f < frames(s); ++f) o.emplace_back(s, f);
    return o;
  });
  const Load backwards = paintLoad(ids, [&] {
    Order o;
    for (std::size_t s = ids.size(); s-- > 0;)
      for (int f = frames(s); f-- > 0;) o.emplace_back(s, f);
    return o;
  });
  // Round the sprites a frame at a time, the way several painters interleave them.
  const Load interleaved = paintLoad(ids, [&] {
    Order o;
    for (int f = 0; f < 8; ++f)
      for (std::size_t s = ids.size(); s-- > 0;)
        if (f < frames(s)) o.emplace_back(s, frames(s) - 1 - f);
    return o;
  });
  for (std::size_t s = 0; s < ids.size(); ++s) {
    SCOPED_TRACE(Sprites::def(ids[s]).name);
    for (std::size_t f = 0; f < forwards[s].size(); ++f) {
      SCOPED_TRACE(f);
      EXPECT_EQ(differing(forwards[s][f], backwards[s][f]), 0);
      EXPECT_EQ(differing(forwards[s][f], interleaved[s][f]), 0);
      EXPECT_GT(solid(forwards[s][f]), 400) << "blank";
    }
  }
  // What shares a body still shows its own marker, tail and moving bits.
  const int bubbleArea = tut_art::kBubbleW * tut_art::kBubbleH;
  for (std::size_t f = 0; f < 2; ++f) {
    const int marker = differing(forwards[0][f], forwards[2][f]);
    EXPECT_GT(marker, 100) << "the click bubble lost its marker";
    EXPECT_LT(marker, bubbleArea / 50);
  }
  for (std::size_t s : {std::size_t{0}, std::size_t{1}, std::size_t{2}, std::size_t{3}})
    EXPECT_GT(differing(forwards[s][0], forwards[s][1]), 20) << "the bubble does not breathe";
  for (std::size_t s : {std::size_t{8}, std::size_t{9}})
    for (std::size_t a = 0; a < forwards[s].size(); ++a)
      for (std::size_t b = 0; b < a; ++b)
        EXPECT_GT(differing(forwards[s][a], forwards[s][b]), 50) << Sprites::def(ids[s]).name << " " << a << "=" << b;
}

int goldFill() { return art::mix(art::pal::kText, art::pal::kYellow, 0.18); }

// A bubble's body and its inner shade painted whole, without stars or marker.
Canvas plainBubble(const SpriteDef& d, int f, double radius, int fill) {
  namespace pal = art::pal;
  const double w = d.width, h = d.height, bodyB = h - 26, sway = f == 0 ? 0 : 4;
  Canvas whole(d.width, d.height);
  art::layered(whole, 8, 8, w - 8, h - 4, 120, art::Look{}, [&](Canvas& l, double dx, double dy) {
    l.fillRoundRect(10 + dx, 10 + dy, w - 20, bodyB - 10, radius, fill);
    l.fillPolygon({60 + dx, bodyB - 4 + dy, 110 + dx, bodyB - 4 + dy, 40 - sway + dx, h - 6 + dy}, fill);
  });
  const double inset = std::max(16.0, radius * 0.7);
  whole.fillRoundRect(inset, bodyB - 18, w - 2 * inset, 8, 4, art::mix(fill, pal::kTextDim, 0.6), 0.35);
  return whole;
}

// A bubble's body is painted small and copied out along its straight edges, the gold one
// refilled from the white; painted whole, the way it looks, each must come out the same.
TEST(TutorialArt, ABubbleIsThePlainPaintingOfItsShape) {
  namespace pal = art::pal;
  const int gold = goldFill();
  const struct {
    SpriteId id;
    double radius;
    int fill;
  } bubbles[] = {{tut_art::bubblePlain(), 26, pal::kText}, {tut_art::bubbleSmall(), 60, pal::kText},
                 {tut_art::bubbleAlt(), 26, gold}};
  for (const auto& b : bubbles) {
    const SpriteDef& d = Sprites::def(b.id);
    SCOPED_TRACE(d.name);
    for (int f = 0; f < d.frames; ++f) {
      Canvas whole = plainBubble(d, f, b.radius, b.fill);
      if (b.fill == gold)  // the first shot's bubble wears three little stars, low in its corner
        for (int i = 0; i < 3; ++i)
          art::paintStar(whole, d.width - 40 - i * 22, d.height - 52, 5 + (f + i) % 2 * 2, pal::kGold, 4, 0.45,
                         art::Look{.shadow = false});
      EXPECT_EQ(differing(painted(b.id, f), whole), 0) << "frame " << f;
    }
  }
}

// The lesson writes into a bubble from 34 px across and 26 px down, wrapped at 360 px and
// never more than 140 px tall: the gold bubble's stars lie outside that area, so no word
// of the first shot's text is hidden under one.
TEST(TutorialArt, TheGoldBubblesStarsLeaveTheTextAlone) {
  const SpriteDef& d = Sprites::def(tut_art::bubbleAlt());
  constexpr int kLeft = 34, kTop = 26, kRight = kLeft + 360, kBottom = kTop + 140;
  for (int f = 0; f < d.frames; ++f) {
    SCOPED_TRACE(f);
    const Canvas stars = painted(tut_art::bubbleAlt(), f), plain = plainBubble(d, f, 26, goldFill());
    int shown = 0, underText = 0;
    for (int y = 0; y < d.height; ++y)
      for (int x = 0; x < d.width; ++x) {
        if (stars.pixel(x, y) == plain.pixel(x, y)) continue;
        ++shown;
        underText += x >= kLeft && x < kRight && y >= kTop && y <= kBottom;
      }
    EXPECT_GT(shown, 60) << "the stars are gone";
    EXPECT_EQ(underText, 0) << "star pixels inside the text area";
  }
}

}  // namespace
}  // namespace glorp
