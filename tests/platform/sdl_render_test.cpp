// SDL's renderer behind the game's window, on SDL's dummy driver (SDL's software renderer
// into a window nobody sees): the pictures it makes are read back through its screenshots.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>

#include "platform/render_backend.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

struct SdlRender : ::testing::Test {
  SDL_Window* win = nullptr;
  std::unique_ptr<RenderBackend> be;
  test::TempDir dir;

  void SetUp() override {
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    win = SDL_CreateWindow("t", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
    ASSERT_NE(win, nullptr) << SDL_GetError();
    be = makeSdlBackend(win);
  }
  void TearDown() override {
    be.reset();
    if (win) SDL_DestroyWindow(win);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }
  // The frame's picture at (x, y) as R, G, B, through a screenshot taken as it ends.
  std::array<int, 3> shot(const std::function<void()>& draw, int x, int y) {
    const std::string path = dir.file("shot.png");
    std::filesystem::remove(path);
    draw();
    EXPECT_TRUE(be->savePng(path));
    be->endFrame();
    std::array<int, 3> rgb{-1, -1, -1};
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) {
      ADD_FAILURE() << "no screenshot: " << IMG_GetError();
      return rgb;
    }
    SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    EXPECT_EQ(c->w, 64);
    EXPECT_EQ(c->h, 48);
    const auto* p = static_cast<const std::uint8_t*>(c->pixels) + y * c->pitch + x * 4;
    rgb = {p[0], p[1], p[2]};
    SDL_FreeSurface(c);
    return rgb;
  }
  // A triangle over the top left corner, (10, 24) in and (50, 24) out, tinting a white
  // texture as the game's plain shapes do (they sample the atlas's white block). A triangle:
  // SDL's software renderer fills a rectangle's two triangles as a rectangle, which blends
  // only as alpha.
  void corner(BlendMode mode, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    if (white == kNoTexture) {
      const std::uint8_t px[4] = {255, 255, 255, 255};
      white = be->createTexture(1, 1, px);
    }
    const Vertex v[3] = {{0, 0, r, g, b, 255, 0.5f, 0.5f},
                         {64, 0, r, g, b, 255, 0.5f, 0.5f},
                         {0, 96, r, g, b, 255, 0.5f, 0.5f}};
    const int idx[3] = {0, 1, 2};
    be->drawTriangles(white, mode, v, 3, idx, 3);
  }
  TextureId white = kNoTexture;
};

TEST_F(SdlRender, ClearsInTheColourAskedAndBlendsAsAsked) {
  EXPECT_EQ(be->outputWidth(), 64);
  EXPECT_EQ(be->outputHeight(), 48);
  // Colours come as 0xBBGGRR.
  EXPECT_EQ(shot([&] { be->beginFrame(0x336699); }, 10, 10), (std::array<int, 3>{0x99, 0x66, 0x33}));
  struct Case {
    const char* what;
    BlendMode mode;
    std::array<int, 3> want;
  } cases[] = {
      {"alpha: the quad over the clear", BlendMode::Alpha, {0x20, 0x10, 0x08}},
      {"additive: the two summed", BlendMode::Additive, {0x60, 0x50, 0x48}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto draw = [&] {
      be->beginFrame(0x404040);
      corner(c.mode, 0x20, 0x10, 0x08);
    };
    EXPECT_EQ(shot(draw, 10, 24), c.want);
    EXPECT_EQ(shot(draw, 50, 24), (std::array<int, 3>{0x40, 0x40, 0x40})) << "outside it";
  }
}

TEST_F(SdlRender, AClipWithNoAreaClipsNothing) {
  for (const ClipRect clip : {ClipRect{0, 0, 0, 0}, ClipRect{0, 0, 10, 0}, ClipRect{0, 0, 0, 10}}) {
    SCOPED_TRACE(std::to_string(clip.w) + "x" + std::to_string(clip.h));
    auto draw = [&] {
      be->beginFrame(0);
      be->setClip({0, 0, 4, 4});  // a clip before it goes
      be->setClip(clip);
      corner(BlendMode::Alpha, 200, 0, 0);
    };
    EXPECT_EQ(shot(draw, 20, 30), (std::array<int, 3>{200, 0, 0}));
  }
}

// A screenshot is of the frame it was asked in: the frames after it write none.
TEST_F(SdlRender, AScreenshotIsWrittenOnce) {
  const std::string path = dir.file("once.png");
  be->beginFrame(0);
  ASSERT_TRUE(be->savePng(path));
  be->endFrame();
  ASSERT_TRUE(std::filesystem::exists(path));
  std::filesystem::remove(path);
  for (int i = 0; i < 2; ++i) {
    be->beginFrame(0);
    be->endFrame();
  }
  EXPECT_FALSE(std::filesystem::exists(path));
}

// Texture ids are reused once freed, each by one texture only.
TEST_F(SdlRender, AFreedTextureIdGoesToOneNewTexture) {
  const std::vector<std::uint8_t> px(4 * 4 * 4, 255);
  const TextureId a = be->createTexture(4, 4, px.data()), b = be->createTexture(4, 4, px.data());
  ASSERT_NE(a, kNoTexture);
  ASSERT_NE(a, b);
  // Freed twice, the id still goes to one new texture only.
  be->destroyTexture(a);
  be->destroyTexture(a);
  const TextureId c = be->createTexture(4, 4, nullptr), d = be->createTexture(4, 4, nullptr);
  EXPECT_EQ(c, a);
  EXPECT_NE(d, c);
  EXPECT_NE(d, b);
}

}  // namespace
}  // namespace glorp
