// The offscreen rasteriser's quick paths and its threads must not change the picture: quads
// filled the quick way match the same quads filled as plain triangles, each quick path gives
// the same bytes as the plain one, and any number of threads gives the same bytes as one.
#include "platform/soft_render.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/render_backend.h"
#include "platform/rng.h"

namespace glorp {
namespace {

constexpr int kW = 480, kH = 270;
constexpr int kTex = 64;

// A 64 x 64 texture: a soft, many-coloured disc in the region [8, 40) with clear margins
// round it, and an opaque block at [44, 64) that a sprite drawn from the region never reads.
std::vector<std::uint8_t> atlasPixels() {
  std::vector<std::uint8_t> px(kTex * kTex * 4, 0);
  for (int y = 0; y < kTex; ++y)
    for (int x = 0; x < kTex; ++x) {
      std::uint8_t* p = &px[(y * kTex + x) * 4];
      double d = std::hypot(x + 0.5 - 24, y + 0.5 - 24);
      if (x < 40 && y < 40 && d < 13) {
        p[0] = static_cast<std::uint8_t>(x * 6), p[1] = static_cast<std::uint8_t>(y * 6), p[2] = 200;
        p[3] = static_cast<std::uint8_t>(std::min(255.0, (13 - d) * 60));
      } else if (x >= 44) {
        p[0] = 255, p[1] = 255, p[2] = 0, p[3] = 255;
      }
    }
  return px;
}

// A 16 x 16 opaque backdrop whose red rises texel by texel.
std::vector<std::uint8_t> backdropPixels() {
  std::vector<std::uint8_t> px(16 * 16 * 4);
  for (int i = 0; i < 16 * 16; ++i)
    px[i * 4] = static_cast<std::uint8_t>(i), px[i * 4 + 1] = 90, px[i * 4 + 2] = 160, px[i * 4 + 3] = 255;
  return px;
}

constexpr float kU0 = 8.0f / kTex, kU1 = 40.0f / kTex;

// The region drawn as a turned, scaled quad centred on (cx, cy), corners in the order the
// front end sends them.
void addQuad(std::vector<Vertex>& v, double cx, double cy, double size, double deg, std::uint8_t r,
             std::uint8_t g, std::uint8_t b, std::uint8_t a) {
  double c = std::cos(deg * M_PI / 180), s = std::sin(deg * M_PI / 180), h = size / 2;
  const double lx[4] = {-h, h, h, -h}, ly[4] = {-h, -h, h, h};
  const float u[4] = {kU0, kU1, kU1, kU0}, w[4] = {kU0, kU0, kU1, kU1};
  for (int k = 0; k < 4; ++k)
    v.push_back({static_cast<float>(cx + lx[k] * c + ly[k] * s),
                 static_cast<float>(cy - lx[k] * s + ly[k] * c), r, g, b, a, u[k], w[k]});
}

// Two triangles per quad; `plain` orders them so no quad is recognised.
std::vector<int> quadIndices(int quads, bool plain) {
  std::vector<int> idx;
  for (int q = 0; q < quads; ++q) {
    int b = q * 4;
    if (plain)
      idx.insert(idx.end(), {b, b + 1, b + 2, b + 2, b + 3, b});
    else
      idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
  }
  return idx;
}

std::vector<std::uint8_t> picture(RenderBackend& be) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  EXPECT_TRUE(be.readPixels(px, w, h));
  EXPECT_EQ(w, kW);
  EXPECT_EQ(h, kH);
  return px;
}

TEST(SoftRender, QuickQuadsMatchTheSameQuadsAsTriangles) {
  // Upright and turned, shrunk and enlarged, covering and adding, each in its own cell so
  // the comparison is of one draw at a time.
  std::vector<Vertex> v;
  Rng rng(7);
  int quads = 0;
  for (int cy = 30; cy < kH; cy += 60)
    for (int cx = 30; cx < kW; cx += 60, ++quads) {
      double deg = quads % 3 == 0 ? 0 : rng.randomRange(0, 360);
      addQuad(v, cx + rng.randomRange(-3, 3), cy + rng.randomRange(-3, 3), rng.randomRange(10, 56), deg,
              static_cast<std::uint8_t>(rng.irandomRange(0, 255)),
              static_cast<std::uint8_t>(rng.irandomRange(0, 255)), 255,
              static_cast<std::uint8_t>(rng.irandomRange(60, 255)));
    }
  auto draw = [&](bool plain) {
    auto be = makeSoftwareBackend(kW, kH, 1);
    std::vector<std::uint8_t> tex = atlasPixels();
    TextureId t = be->createTexture(kTex, kTex, tex.data());
    be->beginFrame(0x404040);
    std::vector<int> idx = quadIndices(quads, plain);
    // Alternate rows of cells add light.
    int perRow = (kW - 30 + 59) / 60;
    for (int q = 0; q < quads; ++q)
      be->drawTriangles(t, (q / perRow) % 2 ? BlendMode::Additive : BlendMode::Alpha, v.data(),
                        static_cast<int>(v.size()), idx.data() + q * 6, 6);
    be->endFrame();
    return picture(*be);
  };
  std::vector<std::uint8_t> quick = draw(false), plain = draw(true);
  int worst = 0, lit = 0;
  for (std::size_t i = 0; i < quick.size(); ++i) {
    worst = std::max(worst, std::abs(quick[i] - plain[i]));
    if (i % 4 == 0 && plain[i] != 0x40) ++lit;
  }
  EXPECT_LE(worst, 3);
  EXPECT_GT(lit, 5000);  // the sprites were drawn at all
}

TEST(SoftRender, AnyNumberOfThreadsGivesTheSameBytes) {
  // Hundreds of overlapping quads in both modes, plain triangles, flat rectangles, a clip
  // that changes part way and a texture that changes between draws.
  Rng rng(11);
  std::vector<Vertex> v;
  const int quads = 3000;  // enough draws that the frame is spread over the threads
  for (int q = 0; q < quads; ++q)
    addQuad(v, rng.randomRange(-20, kW + 20), rng.randomRange(-20, kH + 20), rng.randomRange(6, 70),
            q % 2 ? 0 : rng.randomRange(0, 360), static_cast<std::uint8_t>(rng.irandomRange(0, 255)),
            static_cast<std::uint8_t>(rng.irandomRange(0, 255)),
            static_cast<std::uint8_t>(rng.irandomRange(0, 255)),
            static_cast<std::uint8_t>(rng.irandomRange(1, 255)));
  std::vector<int> quick = quadIndices(quads, false), plain = quadIndices(quads, true);
  std::vector<Vertex> shades = {
      {10, 10, 255, 0, 0, 255, 0, 0}, {400, 40, 0, 255, 0, 128, 0, 0}, {200, 260, 0, 0, 255, 200, 0, 0}};
  const int tri[3] = {0, 1, 2};

  auto draw = [&](int threads, bool spreadAlways) {
    SoftPaths paths;
    paths.spreadAlways = spreadAlways;
    auto be = makeSoftwareBackend(kW, kH, threads, paths);
    std::vector<std::uint8_t> tex = atlasPixels();
    TextureId t = be->createTexture(kTex, kTex, tex.data());
    be->beginFrame(0x102030);
    be->drawTriangles(t, BlendMode::Alpha, v.data(), static_cast<int>(v.size()), quick.data(), 6 * 1200);
    be->drawTriangles(kNoTexture, BlendMode::Alpha, shades.data(), 3, tri, 3);
    be->setClip({50, 40, 300, 150});
    be->drawTriangles(t, BlendMode::Additive, v.data(), static_cast<int>(v.size()), quick.data() + 6 * 1200,
                      6 * 600);
    be->setClip({});
    for (int i = 0; i < kTex * kTex * 4; i += 4) tex[i + 1] = 0;  // the disc loses its green
    be->updateTexture(t, 0, 0, kTex, kTex, tex.data(), kTex * 4);
    be->drawTriangles(t, BlendMode::Alpha, v.data(), static_cast<int>(v.size()), plain.data() + 6 * 1800,
                      6 * 1200);
    be->endFrame();
    return picture(*be);
  };
  std::vector<std::uint8_t> one = draw(1, false);
  for (int threads : {2, 3, 8})
    for (bool spreadAlways : {false, true}) {
      std::vector<std::uint8_t> many = draw(threads, spreadAlways);
      ASSERT_EQ(one.size(), many.size());
      std::size_t diff = 0;
      for (std::size_t i = 0; i < one.size(); ++i) diff += one[i] != many[i];
      EXPECT_EQ(diff, 0u) << threads << " threads" << (spreadAlways ? ", every frame spread" : "");
    }
}

// Frames that reach every quick path: a backdrop that covers the picture over last frame's
// leftovers (opaque, then with one see-through texel, then a pixel short of the edge);
// unscaled upright sprites on whole and half pixels, widths that leave tails, some reading
// the texture's clamped edge; and sprites shrunk, enlarged and turned, covering and adding.
std::vector<std::vector<std::uint8_t>> pathFrames(const SoftPaths& paths, int threads) {
  auto be = makeSoftwareBackend(kW, kH, threads, paths);
  std::vector<std::uint8_t> tex = atlasPixels();
  TextureId t = be->createTexture(kTex, kTex, tex.data());
  std::vector<std::uint8_t> solid(16 * 16 * 4);
  for (int i = 0; i < 16 * 16; ++i)
    solid[i * 4] = static_cast<std::uint8_t>(i), solid[i * 4 + 1] = 90, solid[i * 4 + 2] = 200, solid[i * 4 + 3] = 255;
  std::vector<std::uint8_t> holed = solid;
  holed[(5 * 16 + 7) * 4 + 3] = 254;
  const TextureId back = be->createTexture(16, 16, solid.data()), backHoled = be->createTexture(16, 16, holed.data());
  // A frame: a rim of uneven width and alpha round a clear middle, one texel inside it lit
  // (so a row's clear run ends short of the far side), clear at the texture's own edge.
  constexpr int kRim = 48;
  std::vector<std::uint8_t> rim(kRim * kRim * 4, 0);
  for (int y = 1; y < kRim - 1; ++y)
    for (int x = 1; x < kRim - 1; ++x) {
      const int in = std::min({x - 1, y - 1, kRim - 2 - x, kRim - 2 - y});
      const bool lit = in < 3 + (y % 5 == 0) + (x % 7 == 0) || (x == 30 && y == 20);
      if (!lit) continue;
      std::uint8_t* p = &rim[static_cast<std::size_t>(y * kRim + x) * 4];
      p[0] = static_cast<std::uint8_t>(40 + 4 * x), p[1] = static_cast<std::uint8_t>(200 - 3 * y), p[2] = 120;
      p[3] = static_cast<std::uint8_t>(in == 0 ? 90 : 255 - 7 * ((x + y) % 9));
    }
  const TextureId frameTex = be->createTexture(kRim, kRim, rim.data());
  auto rect = [](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, std::uint8_t a) {
    return std::vector<Vertex>{{x0, y0, 255, 255, 255, a, u0, v0},
                               {x1, y0, 255, 255, 255, a, u1, v0},
                               {x1, y1, 255, 255, 255, a, u1, v1},
                               {x0, y1, 255, 255, 255, a, u0, v1}};
  };
  const std::vector<int> one = quadIndices(1, false);
  Rng rng(23);
  std::vector<Vertex> v;
  for (int q = 0; q < 160; ++q) {
    const double x = rng.irandomRange(-20, kW + 20) + (q % 3 == 1 ? 0.5 : q % 3 == 2 ? 0.3 : 0);
    const double y = rng.irandomRange(-20, kH + 20) + (q % 4 == 3 ? 0.75 : 0);
    const std::uint8_t r = static_cast<std::uint8_t>(rng.irandomRange(0, 255)),
                       a = static_cast<std::uint8_t>(rng.irandomRange(40, 255));
    if (q % 5 == 4) {
      addQuad(v, x, y, rng.randomRange(6, 80), q % 10 == 4 ? 0 : rng.randomRange(0, 360), r, 200, 255, a);
    } else if (q % 7 == 6) {  // the opaque block at the texture's right edge, unscaled
      const float w = static_cast<float>(rng.irandomRange(3, 20)), fx = static_cast<float>(x),
                  fy = static_cast<float>(y);
      for (const Vertex& c : rect(fx, fy, fx + w, fy + 13, (kTex - w) / kTex, 0, 1, 13.0f / kTex, a)) v.push_back(c);
    } else {
      addQuad(v, x, y, 32, 0, r, 255, 128, a);
    }
  }
  const std::vector<int> quads = quadIndices(static_cast<int>(v.size() / 4), false);
  std::vector<std::vector<std::uint8_t>> frames;
  // `looked`: the picture is read part way through (its draws so far filled then);
  // `firstOnly`: only the backdrop and the first sprites.
  auto frame = [&](TextureId backdrop, float inset, bool looked = false, bool firstOnly = false) {
    be->beginFrame(0x302010);
    if (backdrop != kNoTexture) {
      std::vector<Vertex> b = rect(inset, 0, kW, kH, 0, 0, 1, 1, 255);
      be->drawTriangles(backdrop, BlendMode::Alpha, b.data(), 4, one.data(), 6);
    }
    const int half = static_cast<int>(quads.size() / 12) * 6;
    be->drawTriangles(t, BlendMode::Alpha, v.data(), static_cast<int>(v.size()), quads.data(), half);
    if (looked) picture(*be);
    if (firstOnly) {
      be->endFrame();
      frames.push_back(picture(*be));
      return;
    }
    be->drawTriangles(t, BlendMode::Additive, v.data(), static_cast<int>(v.size()), quads.data() + half,
                      static_cast<int>(quads.size()) - half);
    // Frames over it all: unscaled on whole and half pixels, enlarged, shrunk, and added;
    // drawn from inside the texture's clear edge, so their rows' ends are known.
    const struct {
      float x, y, scale;
      bool add;
    } rims[] = {{31, 44, 1, false}, {140.5f, 60.25f, 1, false}, {200, 90, 2.3f, false},
                {330.5f, 12, 0.8f, true}, {380, 150, 1.7f, true}};
    const float in0 = 1.0f / kRim, in1 = (kRim - 1.0f) / kRim;
    for (const auto& r : rims) {
      const float size = (kRim - 2) * r.scale;
      std::vector<Vertex> q = rect(r.x, r.y, r.x + size, r.y + size, in0, in0, in1, in1, 230);
      be->drawTriangles(frameTex, r.add ? BlendMode::Additive : BlendMode::Alpha, q.data(), 4, one.data(), 6);
    }
    // Plain colour over it all, covering and adding, widths that leave tails.
    for (int k = 0; k < 3; ++k) {
      std::vector<Vertex> f = rect(20.5f + 90 * k, 30, 97.0f + 90 * k + k, 200.25f, 0, 0, 0, 0, 90);
      for (Vertex& c : f) c.r = static_cast<std::uint8_t>(60 * k), c.b = 200;
      be->drawTriangles(kNoTexture, k == 1 ? BlendMode::Additive : BlendMode::Alpha, f.data(), 4, one.data(), 6);
    }
    be->endFrame();
    frames.push_back(picture(*be));
  };
  frame(kNoTexture, 0);
  frame(back, 0);
  frame(backHoled, 0);
  frame(back, 1);
  frame(kNoTexture, 0);
  // The same backdrop frame after frame, then changed in place, then moved by a pixel.
  frame(back, 0);
  frame(back, 0);
  for (int i = 0; i < 16 * 16; ++i) solid[i * 4 + 1] = static_cast<std::uint8_t>(40 + i % 7);
  be->updateTexture(back, 0, 0, 16, 16, solid.data(), 16 * 4);
  frame(back, 0);
  frame(back, 0);
  frame(back, -1);
  // A frame filled in two goes, then one with only the first go's draws; then the same
  // frame under another clear colour.
  frame(back, 0, true);
  frame(back, 0, false, true);
  frame(back, 0, false, true);
  frame(kNoTexture, 0, false, true);
  be->beginFrame(0x000080);
  be->drawTriangles(t, BlendMode::Alpha, v.data(), static_cast<int>(v.size()), quads.data(),
                    static_cast<int>(quads.size() / 12) * 6);
  be->endFrame();
  frames.push_back(picture(*be));
  return frames;
}

TEST(SoftRender, EachQuickPathGivesThePlainPathsBytes) {
  const SoftPaths plain{false, false, false, false, false, false, false, false,
                        false, false, false, false, false, false, false, false};
  // The plain path with the named quick paths turned on.
  auto with = [&](std::initializer_list<bool SoftPaths::*> on) {
    SoftPaths p = plain;
    for (bool SoftPaths::*f : on) p.*f = true;
    return p;
  };
  const std::vector<std::vector<std::uint8_t>> want = pathFrames(plain, 1);
  struct Case {
    const char* name;
    SoftPaths paths;
    int threads;
  };
  using P = SoftPaths;
  const Case cases[] = {
      {"four pixels a step", with({&P::wide}), 1},
      {"whole texels", with({&P::wholeTexel}), 1},
      {"whole texels, four a step", with({&P::wide, &P::wholeTexel}), 1},
      {"only the ends of rows past the edge clamped", with({&P::clampEndsOnly}), 1},
      {"the same, four a step and whole", with({&P::wide, &P::wholeTexel, &P::clampEndsOnly}), 1},
      {"an upright sprite's columns worked out once", with({&P::wide, &P::columnsOnce}), 1},
      {"the same, with clear row ends passed over", with({&P::wide, &P::columnsOnce, &P::clearEnds}), 1},
      {"the same, whole texels too",
       with({&P::wide, &P::wholeTexel, &P::clampEndsOnly, &P::columnsOnce, &P::clearEnds}), 1},
      {"the same, clear runs inside rows passed over",
       with({&P::wide, &P::wholeTexel, &P::clampEndsOnly, &P::columnsOnce, &P::clearEnds, &P::clearRuns}), 1},
      {"clear runs passed over, sampled columns",
       with({&P::wide, &P::columnsOnce, &P::clearEnds, &P::clearRuns}), 1},
      {"no clear under a covering backdrop", with({&P::skipCoveredClear}), 1},
      {"a covering backdrop's pixels kept from the frame before", with({&P::skipCoveredClear, &P::reuseCover}), 1},
      {"a frame drawn as the one before kept", with({&P::reuseFrame}), 1},
      {"a frame like the one before filled only where it changed", with({&P::reuseFrame, &P::redrawChanged}), 1},
      {"the same, changes under opaque draws passed over",
       with({&P::reuseFrame, &P::redrawChanged, &P::skipHiddenChanges}), 1},
      {"the same, a changed stretch under a cover filled from the cover",
       with({&P::reuseFrame, &P::redrawChanged, &P::skipHiddenChanges, &P::fillFromCover}), 1},
      {"the same, an animation's frames marked only where their texels differ",
       with({&P::reuseFrame, &P::redrawChanged, &P::skipHiddenChanges, &P::fillFromCover, &P::changedTexelsOnly}), 1},
      {"the same, a tile's still draws under its changes kept",
       with({&P::reuseFrame, &P::redrawChanged, &P::skipHiddenChanges, &P::fillFromCover, &P::keepUnder}), 1},
      {"the same, small changes marked without the covers over them",
       with({&P::reuseFrame, &P::redrawChanged, &P::skipHiddenChanges, &P::fillFromCover, &P::smallMarkedWhole}), 1},
      {"all, on three threads as the load decides", {}, 3},
      {"all, every frame spread over three threads", with({&P::wide, &P::wholeTexel, &P::skipCoveredClear,
                                                            &P::reuseCover, &P::clampEndsOnly, &P::reuseFrame,
                                                            &P::spreadAlways, &P::columnsOnce, &P::clearEnds,
                                                            &P::clearRuns, &P::redrawChanged, &P::skipHiddenChanges,
                                                            &P::fillFromCover, &P::changedTexelsOnly, &P::keepUnder,
                                                            &P::smallMarkedWhole}),
       3},
  };
  if (!softRenderHasWidePath()) std::printf("note: no AVX2 here, the four-pixel path is not exercised\n");
  for (const Case& c : cases) {
    const std::vector<std::vector<std::uint8_t>> got = pathFrames(c.paths, c.threads);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t f = 0; f < want.size(); ++f) {
      std::size_t diff = 0, first = want[f].size();
      for (std::size_t i = 0; i < want[f].size(); ++i)
        if (got[f][i] != want[f][i]) diff += 1, first = std::min(first, i);
      EXPECT_EQ(diff, 0u) << c.name << ", frame " << f << ", first at pixel " << first / 4;
    }
  }
  // The frames drew what they should: sprites over the clear colour, then the backdrop.
  int lit = 0;
  for (std::size_t i = 0; i < want[0].size(); i += 4) lit += want[0][i] != 0x10;
  EXPECT_GT(lit, 20000);
  int backdrop = 0, edge = 0;
  for (std::size_t i = 0; i < want[1].size(); i += 4) backdrop += want[1][i + 1] == 90;
  for (int y = 0; y < kH; ++y) edge += want[3][static_cast<std::size_t>(y) * kW * 4 + 1] == 0x20;
  EXPECT_GT(backdrop, kW * kH / 3);  // the backdrop's own green between the sprites
  EXPECT_GT(edge, kH / 4);  // the clear colour in the column the inset backdrop leaves
  int changed = 0;
  for (std::size_t i = 0; i < want[7].size(); i += 4) changed += want[7][i + 1] != want[6][i + 1];
  EXPECT_GT(changed, kW * kH / 3);  // the backdrop changed in place shows its new colours
}

// Frames that change a little from one to the next, each drawn as a list of calls.
struct Call {
  int tex;  // 0 the atlas, 1 the backdrop, 2 the label, -1 none
  bool add = false;
  ClipRect clip{};
  std::vector<Vertex> v;
};

// One frame of calls, each quads or, with three vertices, one triangle; its picture.
std::vector<std::uint8_t> drawFrame(RenderBackend& be, const std::vector<Call>& calls) {
  be.beginFrame(0x203040);
  for (const Call& c : calls) {
    be.setClip(c.clip);
    const int quads = static_cast<int>(c.v.size() / 4);
    const std::vector<int> idx = c.v.size() == 3 ? std::vector<int>{0, 1, 2} : quadIndices(quads, false);
    be.drawTriangles(c.tex < 0 ? kNoTexture : c.tex, c.add ? BlendMode::Additive : BlendMode::Alpha, c.v.data(),
                     static_cast<int>(c.v.size()), idx.data(), static_cast<int>(idx.size()));
  }
  be.endFrame();
  return picture(be);
}

// The two backends drew frame f alike, byte for byte; else where they first part.
void expectSameFrame(const std::vector<std::vector<std::uint8_t>>& got, int threads, bool spread, std::size_t f) {
  std::size_t diff = 0, first = got[0].size();
  for (std::size_t i = 0; i < got[0].size(); ++i)
    if (got[0][i] != got[1][i]) diff += 1, first = std::min(first, i);
  EXPECT_EQ(diff, 0u) << threads << " threads" << (spread ? ", spread" : "") << ", frame " << f << ", first at pixel "
                      << first / 4 % kW << "," << first / 4 / kW;
}

TEST(SoftRender, AFrameFilledOnlyWhereItChangedMatchesItFilledWhole) {
  Rng rng(31);
  auto sprite = [&](std::vector<Vertex>& v, double deg) {
    addQuad(v, rng.randomRange(-30, kW + 30), rng.randomRange(-30, kH + 30), rng.randomRange(8, 70), deg,
            static_cast<std::uint8_t>(rng.irandomRange(0, 255)), 180, 255,
            static_cast<std::uint8_t>(rng.irandomRange(40, 255)));
  };
  std::vector<Call> calls(5);
  calls[0] = {1, false, {}, {{0, 0, 255, 255, 255, 255, 0, 0}, {kW, 0, 255, 255, 255, 255, 1, 0},
                             {kW, kH, 255, 255, 255, 255, 1, 1}, {0, kH, 255, 255, 255, 255, 0, 1}}};
  calls[1].tex = 0;
  for (int q = 0; q < 60; ++q) sprite(calls[1].v, q % 4 == 3 ? rng.randomRange(0, 360) : 0);
  for (int q = 0; q < 6; ++q)  // unscaled, on whole pixels
    addQuad(calls[1].v, 40 + 70 * q, 200, 32, 0, 255, 255, 255, 255);
  calls[2] = {0, true, {40, 30, 260, 170}, {}};
  for (int q = 0; q < 20; ++q) sprite(calls[2].v, 0);
  calls[3] = {-1, false, {}, {{30, 240, 255, 0, 0, 255, 0, 0}, {200, 180, 0, 255, 0, 128, 0, 0},
                              {120, 60, 0, 0, 255, 200, 0, 0}}};
  calls[4].tex = 2;
  for (int q = 0; q < 3; ++q) addQuad(calls[4].v, 300 + 40 * q, 40, 24, 0, 30, 20, 10, 255);

  // What changes before each frame; the first is drawn as it is.
  std::vector<std::uint8_t> label(16 * 16 * 4, 255);
  const std::vector<std::function<void()>> changes = {
      [] {},
      [&] {  // a few sprites moved by parts of a pixel
        for (int k : {2, 17, 40})
          for (int c = 0; c < 4; ++c) calls[1].v[k * 4 + c].x += 3.3f, calls[1].v[k * 4 + c].y -= 1.6f;
      },
      [&] { for (int c = 0; c < 4; ++c) calls[1].v[9 * 4 + c].a = 90; },  // one faded
      [&] { calls[1].v.resize(calls[1].v.size() - 5 * 4); },               // the last ones gone
      [&] { for (int q = 0; q < 4; ++q) sprite(calls[2].v, 0); },          // more added
      [&] { calls[2].clip = {60, 20, 300, 200}; },                           // a clip changed
      [&] {  // a call put in part way: every call after it moves up one
        Call c{0, false, {}, {}};
        sprite(c.v, 30);
        calls.insert(calls.begin() + 2, c);
      },
      [&] {  // a turned sprite turning
        std::vector<Vertex> t;
        addQuad(t, 250, 130, 50, 37, 255, 255, 255, 200);
        std::copy(t.begin(), t.end(), calls[1].v.begin() + 3 * 4);
      },
      [] {},  // nothing: the frame is kept
      [&] {   // the label's texture changed in place between frames
        for (std::size_t i = 0; i < label.size(); i += 4) label[i] = 20;
      },
      [&] {  // a triangle's corner moved
        for (Call& c : calls)
          if (c.v.size() == 3) c.v[1].x += 40;
      },
      [&] { calls.erase(calls.begin()); },                          // no backdrop: the clear shows
      [&] { for (int c = 0; c < 4; ++c) calls[1].v[c].x -= 7; },    // over the clear colour
      [&] { for (int c = 0; c < 4; ++c) calls[1].v[c].x += kW; },   // moved off the picture
      [&] {  // one sprite over most of the picture
        addQuad(calls[0].v, kW / 2.0, kH / 2.0, 400, 0, 255, 255, 255, 120);
      },
      [&] { calls[0].v.resize(calls[0].v.size() - 4); },
  };

  for (int threads : {1, 3})
    for (bool spread : {false, true}) {
      if (threads == 1 && spread) continue;
      SoftPaths changed, whole;
      changed.spreadAlways = whole.spreadAlways = spread;
      whole.redrawChanged = false;
      auto a = makeSoftwareBackend(kW, kH, threads, changed), b = makeSoftwareBackend(kW, kH, threads, whole);
      std::vector<std::uint8_t> atlas = atlasPixels(), back = backdropPixels();
      std::fill(label.begin(), label.end(), 255);
      std::vector<Call> start = calls;
      for (RenderBackend* be : {a.get(), b.get()}) {
        EXPECT_EQ(be->createTexture(kTex, kTex, atlas.data()), 0);
        EXPECT_EQ(be->createTexture(16, 16, back.data()), 1);
        EXPECT_EQ(be->createTexture(16, 16, label.data()), 2);
      }
      for (std::size_t f = 0; f < changes.size(); ++f) {
        const std::vector<std::uint8_t> before = label;
        changes[f]();
        std::vector<std::vector<std::uint8_t>> got;
        for (RenderBackend* be : {a.get(), b.get()}) {
          if (label != before) be->updateTexture(2, 0, 0, 16, 16, label.data(), 16 * 4);
          got.push_back(drawFrame(*be, calls));
        }
        expectSameFrame(got, threads, spread, f);
      }
      // Only the frame drawn as the one before it was kept; the first had none before it.
      for (RenderBackend* be : {a.get(), b.get()}) EXPECT_EQ(be->framesKept(), 1) << threads << " threads";
      calls = start;
    }
}

// Frames whose changes lie partly under opaque, upright draws drawn later: plain colour,
// whole texels, scaled, and a frame of two opaque sides round a clear middle, side by side so
// only together do they hide what is under them. Each frame filled only where it may show
// must match it filled whole.
TEST(SoftRender, ChangesUnderOpaqueDrawsMatchTheFramesFilledWhole) {
  // Texture 2: a 32 x 32 frame, opaque in columns 0..9 and 22..31, clear between.
  std::vector<std::uint8_t> rim(32 * 32 * 4, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (x < 10 || x >= 22) {
        std::uint8_t* p = &rim[(y * 32 + x) * 4];
        p[0] = static_cast<std::uint8_t>(x * 7), p[1] = static_cast<std::uint8_t>(y * 7), p[2] = 90, p[3] = 255;
      }
  auto rect = [](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, std::uint8_t a = 255,
                 std::uint8_t r = 255) {
    return std::vector<Vertex>{{x0, y0, r, 255, 255, a, u0, v0},
                               {x1, y0, r, 255, 255, a, u1, v0},
                               {x1, y1, r, 255, 255, a, u1, v1},
                               {x0, y1, r, 255, 255, a, u0, v1}};
  };
  auto append = [](std::vector<Vertex>& to, const std::vector<Vertex>& q) { to.insert(to.end(), q.begin(), q.end()); };
  Rng rng(47);
  std::vector<Call> calls(7);
  calls[0] = {1, false, {}, rect(0, 0, kW, kH, 0, 0, 1, 1)};  // the backdrop
  calls[1].tex = 0;                                           // sprites under the covers
  for (int q = 0; q < 30; ++q)
    addQuad(calls[1].v, rng.randomRange(40, kW - 40), rng.randomRange(30, kH - 30), rng.randomRange(10, 50),
            q % 3 ? 0 : rng.randomRange(0, 360), 255, 180, 90, static_cast<std::uint8_t>(rng.irandomRange(60, 255)));
  addQuad(calls[1].v, 440, 230, 20, 0, 255, 255, 255, 255);  // under the plain cover's corner
  // The covers: the atlas's opaque block scaled up on a half pixel, whole texels of it, a
  // plain colour, and the frame beside the block.
  calls[2] = {0, false, {}, rect(60.5f, 40.25f, 250.5f, 150.75f, 46.0f / kTex, 2.0f / kTex, 62.0f / kTex, 14.0f / kTex)};
  append(calls[2].v, rect(300, 20, 316, 84, 46.0f / kTex, 0, 62.0f / kTex, 64.0f / kTex));
  calls[3] = {-1, false, {}, rect(330, 100, 470, 260, 0, 0, 0, 0, 255, 40)};
  calls[4] = {2, false, {}, rect(250.5f, 40.25f, 410.5f, 200.25f, 0, 0, 1, 1)};
  calls[5].tex = 0;  // sprites over them
  for (int q = 0; q < 8; ++q) addQuad(calls[5].v, rng.randomRange(0, kW), rng.randomRange(0, kH), 24, 0, 90, 255, 255, 200);
  calls[6].tex = 0;  // one more under-sprite call, drawn last until it moves under
  addQuad(calls[6].v, 400, 230, 30, 0, 255, 255, 255, 255);

  std::vector<std::uint8_t> atlas = atlasPixels();
  const auto moveSprite = [&](std::vector<Vertex>& v, int k, float dx, float dy) {
    for (int c = 0; c < 4; ++c) v[k * 4 + c].x += dx, v[k * 4 + c].y += dy;
  };
  const std::vector<std::function<void()>> changes = {
      [] {},
      [&] { for (int k = 0; k < 30; ++k) moveSprite(calls[1].v, k, 1.5f, -0.5f); },  // all of them, some hidden
      [&] { for (Vertex& c : calls[1].v) c.r = 20; },                                // shaded anew
      [&] { for (Vertex& c : calls[2].v) c.x += 0.5f; },                             // the covers move
      [&] { for (Vertex& c : calls[4].v) c.y -= 3; },                                // the frame moves
      [&] { calls[2].v[0].a = calls[2].v[1].a = calls[2].v[2].a = calls[2].v[3].a = 254; },  // no longer opaque
      [&] {
        for (Vertex& c : calls[2].v) c.a = 255;
        moveSprite(calls[1].v, 3, 40, 20);
      },
      [&] {  // the block gets a see-through texel under the scaled cover
        atlas[(8 * kTex + 50) * 4 + 3] = 200;
        for (int k = 0; k < 30; ++k) moveSprite(calls[1].v, k, -1, 0.25f);
      },
      [&] { calls[3].clip = {330, 100, 80, 80}; },  // the plain cover clipped to its top left
      [&] { for (int k = 0; k <= 30; ++k) moveSprite(calls[1].v, k, 0, 2); },
      [&] {  // a call put in before the covers: they move along the list
        Call c{0, true, {}, {}};
        addQuad(c.v, 100, 100, 40, 20, 255, 255, 255, 120);
        calls.insert(calls.begin() + 1, c);
      },
      [&] { for (int k = 0; k < 30; ++k) moveSprite(calls[2].v, k, 2, 1); },
      [&] {  // the last under-sprite call goes under the covers, before them
        Call c = calls.back();
        calls.pop_back();
        moveSprite(c.v, 0, -150, -120);
        calls.insert(calls.begin() + 2, c);
      },
      [&] { calls[6].v[0].u += 0.01f, calls[6].v[3].u += 0.01f; },  // the frame's texels slide
      [&] { calls.erase(calls.begin() + 4); },                     // the block's covers gone
      [&] { for (int k = 0; k < 30; ++k) moveSprite(calls[3].v, k, -3, 0); },
  };

  for (int threads : {1, 3})
    for (bool spread : {false, true}) {
      if (threads == 1 && spread) continue;
      SoftPaths hidden, whole;
      hidden.spreadAlways = whole.spreadAlways = spread;
      // On one thread the small sprites are held against the covers too.
      hidden.smallMarkedWhole = threads != 1;
      whole.redrawChanged = false;
      auto a = makeSoftwareBackend(kW, kH, threads, hidden), b = makeSoftwareBackend(kW, kH, threads, whole);
      atlas = atlasPixels();
      const std::vector<std::uint8_t> back = backdropPixels();
      const std::vector<Call> start = calls;
      for (RenderBackend* be : {a.get(), b.get()}) {
        EXPECT_EQ(be->createTexture(kTex, kTex, atlas.data()), 0);
        EXPECT_EQ(be->createTexture(16, 16, back.data()), 1);
        EXPECT_EQ(be->createTexture(32, 32, rim.data()), 2);
      }
      for (std::size_t f = 0; f < changes.size(); ++f) {
        const std::vector<std::uint8_t> before = atlas;
        changes[f]();
        std::vector<std::vector<std::uint8_t>> got;
        for (RenderBackend* be : {a.get(), b.get()}) {
          if (atlas != before) be->updateTexture(0, 0, 0, kTex, kTex, atlas.data(), kTex * 4);
          got.push_back(drawFrame(*be, calls));
        }
        expectSameFrame(got, threads, spread, f);
      }
      calls = start;
    }
}

// A window frame carried along over a picture that changes under all of it: where the frame is
// opaque the change is hidden, through its window it shows. Moved by whole pixels, its covered
// runs are carried along from the first frame's; each frame must match it filled whole, up to
// the window's edges, as it moves, steps by a fraction, turns over and is clipped.
TEST(SoftRender, AFrameCarriedAlongOverChangesMatchesItFilledWhole) {
  constexpr int kFw = 48, kFh = 40;  // opaque but for the window [12, 36) x [10, 30)
  std::vector<std::uint8_t> frame(kFw * kFh * 4, 0);
  for (int y = 0; y < kFh; ++y)
    for (int x = 0; x < kFw; ++x) {
      std::uint8_t* p = &frame[(y * kFw + x) * 4];
      const bool window = x >= 12 && x < 36 && y >= 10 && y < 30;
      p[0] = static_cast<std::uint8_t>(x * 5), p[1] = static_cast<std::uint8_t>(y * 6), p[2] = 140;
      p[3] = window ? 0 : 255;
    }
  auto rect = [](float x0, float y0, float x1, float y1, float u0, float u1, std::uint8_t r = 255) {
    return std::vector<Vertex>{{x0, y0, r, 255, 255, 255, u0, 0},
                               {x1, y0, r, 255, 255, 255, u1, 0},
                               {x1, y1, r, 255, 255, 255, u1, 1},
                               {x0, y1, r, 255, 255, 255, u0, 1}};
  };
  std::vector<Call> calls(3);
  calls[0] = {1, false, {}, rect(0, 0, kW, kH, 0, 1)};  // the backdrop
  calls[1].tex = -1;  // the pictures that change, under each frame's path
  for (const std::vector<Vertex>& q :
       {rect(56, 46, 170, 94, 0, 0), rect(196, 86, 360, 174, 0, 0), rect(36, 146, 300, 234, 0, 0)})
    calls[1].v.insert(calls[1].v.end(), q.begin(), q.end());
  // The frames, on whole pixels: one at its size, one twice it, and one four times as wide,
  // whose sides cover whole tiles and whose window's edges come to every place across a tile
  // as it moves.
  calls[2] = {0, false, {}, rect(60, 50, 60 + kFw, 50 + kFh, 0, 1)};
  for (const std::vector<Vertex>& q : {rect(200, 90, 200 + 2 * kFw, 90 + 2 * kFh, 0, 1),
                                       rect(40, 150, 40 + 4 * kFw, 150 + 2 * kFh, 0, 1)})
    calls[2].v.insert(calls[2].v.end(), q.begin(), q.end());
  const auto move = [&](float dx, float dy) {
    for (Vertex& c : calls[2].v) c.x += dx, c.y += dy;
  };
  // Each step is held a frame: then only the pictures change, and where they show is what
  // the frames' carried runs say.
  std::vector<std::function<void()>> changes = {[] {}};
  for (int step = 0; step < 34; ++step) changes.insert(changes.end(), {[&] { move(1, 0); }, [] {}});
  changes.insert(changes.end(), {
      [&] { move(4, 0); },
      [&] { move(0, 3); },
      [&] { move(-7, -2); },
      [&] { move(0.5f, 0); },  // off whole pixels
      [&] { move(1, 0); },
      [&] { move(0.5f, 1); },  // back on them
      [&] {  // turned over
        for (Vertex& c : calls[2].v) c.u = 1 - c.u;
      },
      [&] { move(5, 5); },
      [&] { calls[2].clip = {0, 0, 250, 130}; },  // cut across them
      [&] { move(-3, 2); },
  });
  for (int threads : {1, 3}) {
    SoftPaths hidden, whole;
    hidden.smallMarkedWhole = false;  // every change held against the frames
    whole.redrawChanged = false;
    auto a = makeSoftwareBackend(kW, kH, threads, hidden), b = makeSoftwareBackend(kW, kH, threads, whole);
    const std::vector<std::uint8_t> back = backdropPixels();
    const std::vector<Call> start = calls;
    for (RenderBackend* be : {a.get(), b.get()}) {
      EXPECT_EQ(be->createTexture(kFw, kFh, frame.data()), 0);
      EXPECT_EQ(be->createTexture(16, 16, back.data()), 1);
    }
    for (std::size_t f = 0; f < changes.size(); ++f) {
      changes[f]();
      for (Vertex& c : calls[1].v) c.r = static_cast<std::uint8_t>(40 + 5 * f), c.g = static_cast<std::uint8_t>(250 - 4 * f);
      std::vector<std::vector<std::uint8_t>> got;
      for (RenderBackend* be : {a.get(), b.get()}) got.push_back(drawFrame(*be, calls));
      expectSameFrame(got, threads, false, f);
    }
    calls = start;
  }
}

// A big sprite that stays put under opaque draws while its picture changes frame after frame
// (an animation's frames side by side in the atlas): the same part of it under the same
// covers is held against them once and then remembered. Each frame must still match it filled
// whole when the covers move, move back, turn partly see-through in place, or leave it.
TEST(SoftRender, AnAnimationUnderOpaqueDrawsMatchesItFilledWholeFrameAfterFrame) {
  std::vector<std::uint8_t> rim(32 * 32 * 4, 0);  // opaque in columns 0..9 and 22..31
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (x < 10 || x >= 22) {
        std::uint8_t* p = &rim[(y * 32 + x) * 4];
        p[0] = static_cast<std::uint8_t>(x * 7), p[1] = static_cast<std::uint8_t>(y * 7), p[2] = 90, p[3] = 255;
      }
  auto rect = [](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1) {
    return std::vector<Vertex>{{x0, y0, 255, 255, 255, 255, u0, v0},
                               {x1, y0, 255, 255, 255, 255, u1, v0},
                               {x1, y1, 255, 255, 255, 255, u1, v1},
                               {x0, y1, 255, 255, 255, 255, u0, v1}};
  };
  // The animation: the disc's region, or the same size four texels on.
  auto frame = [&](int f, float dx = 0) {
    const float u0 = (8.0f + 4 * f) / kTex, u1 = (40.0f + 4 * f) / kTex;
    return rect(20.5f + dx, 50.25f, 460.5f + dx, 209.75f, u0, 8.0f / kTex, u1, 40.0f / kTex);
  };
  std::vector<Call> calls(5);
  calls[0] = {1, false, {}, rect(0, 0, kW, kH, 0, 0, 1, 1)};
  calls[1] = {0, false, {}, frame(0)};
  calls[2] = {2, false, {}, rect(0, 30, kW, 230, 0, 0, 1, 1)};  // the rim: its sides cover whole tiles
  calls[3] = {0, false, {}, rect(230.5f, 60.25f, 400.5f, 170.75f, 46.0f / kTex, 2.0f / kTex, 62.0f / kTex, 14.0f / kTex)};
  calls[4] = {-1, false, {}, rect(250, 190, 450, 250, 0, 0, 0, 0)};                   // plain colour
  const std::vector<Call> start = calls;

  std::vector<std::uint8_t> rimNow = rim;
  int shown = 0;
  const auto flip = [&] { calls[1].v = frame(shown ^= 1); };
  const std::vector<std::function<void()>> changes = {
      [] {},
      flip,
      flip,
      flip,
      [&] { for (Vertex& c : calls[3].v) c.x += 40; },  // a cover moves by more than a tile
      flip,
      [&] { for (Vertex& c : calls[3].v) c.x -= 40; },  // and back
      flip,
      flip,
      [&] {  // the rim's left side turns see-through in place
        for (int y = 4; y < 28; ++y) rimNow[(y * 32 + 5) * 4 + 3] = 60;
      },
      flip,
      flip,
      [&] { std::swap(calls[1], calls[3]); },  // the block no longer over it
      [&] { calls[3].v = frame(shown ^= 1); },
      [&] { std::swap(calls[1], calls[3]); },
      [&] { calls[1].v = frame(shown ^= 1, 0.5f); },  // half a pixel on
      [&] { calls[1].v = frame(shown ^= 1, 0.5f); },
  };

  for (int threads : {1, 3}) {
    SoftPaths hidden, whole;
    whole.redrawChanged = false;
    auto a = makeSoftwareBackend(kW, kH, threads, hidden), b = makeSoftwareBackend(kW, kH, threads, whole);
    std::vector<std::uint8_t> atlas = atlasPixels(), back = backdropPixels();
    rimNow = rim;
    shown = 0;
    calls = start;
    for (RenderBackend* be : {a.get(), b.get()}) {
      EXPECT_EQ(be->createTexture(kTex, kTex, atlas.data()), 0);
      EXPECT_EQ(be->createTexture(16, 16, back.data()), 1);
      EXPECT_EQ(be->createTexture(32, 32, rim.data()), 2);
    }
    std::vector<std::uint8_t> last;
    int moved = 0;
    for (std::size_t f = 0; f < changes.size(); ++f) {
      const std::vector<std::uint8_t> before = rimNow;
      changes[f]();
      std::vector<std::vector<std::uint8_t>> got;
      for (RenderBackend* be : {a.get(), b.get()}) {
        if (rimNow != before) be->updateTexture(2, 0, 0, 32, 32, rimNow.data(), 32 * 4);
        got.push_back(drawFrame(*be, calls));
      }
      expectSameFrame(got, threads, false, f);
      // The animation shows between the covers: a flip changes pixels there.
      if (f == 2 && !last.empty())
        for (std::size_t i = 0; i < last.size(); ++i) moved += last[i] != got[1][i];
      last = got[1];
    }
    EXPECT_GT(moved, 1000);
  }
}

// An animation's frames side by side in one texture, each a few texels unlike the one before
// (a patch that moves, a see-through texel, clear rows at the top of one frame, a frame in
// the texture's last columns), drawn where it stays, scaled by odd amounts and unscaled, under
// a see-through sprite. Filled only where its texels differ, each frame must match it filled
// whole, and with that skip turned off.
TEST(SoftRender, AnAnimationRedrawnWhereItsTexelsDifferMatchesItFilledWhole) {
  constexpr int kFW = 24, kFH = 20, kFrames = 6, kStripW = 1 + kFrames * (kFW + 2) - 1, kStripH = kFH + 2;
  std::vector<std::uint8_t> strip(kStripW * kStripH * 4, 0);
  Rng rng(5);
  for (int f = 0; f < kFrames; ++f)
    for (int y = 0; y < kFH; ++y)
      for (int x = 0; x < kFW; ++x) {
        std::uint8_t* p = &strip[((y + 1) * kStripW + 1 + f * (kFW + 2) + x) * 4];
        p[0] = static_cast<std::uint8_t>(x * 9), p[1] = static_cast<std::uint8_t>(y * 11), p[2] = 120, p[3] = 255;
        if (x >= 3 + 3 * f && x < 6 + 3 * f && y >= 2 + 2 * f && y < 5 + 2 * f) p[2] = 250;  // the moving patch
        if (f == 2 && x == 17 && y == 9) p[3] = 120;
        if (f == 3 && y < 6) p[0] = p[1] = p[2] = p[3] = 0;
        if (f == 4 && rng.irandomRange(0, 30) == 0) p[0] = static_cast<std::uint8_t>(rng.irandomRange(0, 255));
      }
  auto rect = [](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, std::uint8_t a = 255) {
    return std::vector<Vertex>{{x0, y0, 255, 255, 255, a, u0, v0},
                               {x1, y0, 255, 255, 255, a, u1, v0},
                               {x1, y1, 255, 255, 255, a, u1, v1},
                               {x0, y1, 255, 255, 255, a, u0, v1}};
  };
  // Frame f of the strip drawn over [x0, x1) x [y0, y1); the last frame reaches the texture's
  // right edge, where a pixel's second column is clamped.
  auto frame = [&](int f, float x0, float y0, float x1, float y1, std::uint8_t a = 255) {
    const float u0 = (1.0f + f * (kFW + 2)) / kStripW, v0 = 1.0f / kStripH;
    const float u1 = u0 + float(kFW) / kStripW, v1 = v0 + float(kFH) / kStripH;
    return f == kFrames ? rect(x0, y0, x1, y1, 1 - float(kFW) / kStripW, v0, 1, v1, a)
                        : rect(x0, y0, x1, y1, u0, v0, u1, v1, a);
  };
  std::vector<Call> calls(5);
  int shown = 0;
  const auto place = [&] {
    calls[1] = {2, false, {}, frame(shown, 20.25f, 14.5f, 20.25f + kFW * 7.3f, 14.5f + kFH * 9.55f)};
    calls[2] = {2, false, {}, frame(shown, 250.5f, 30.0f, 250.5f + kFW, 30.0f + kFH)};
    calls[3] = {2, false, {}, frame(shown, 300, 60, 300 + kFW * 4, 60 + kFH * 4, 200)};
  };
  calls[0] = {1, false, {}, rect(0, 0, kW, kH, 0, 0, 1, 1)};
  place();
  calls[4] = {0, false, {}, {}};
  addQuad(calls[4].v, 110, 120, 90, 0, 255, 255, 255, 150);
  const std::vector<Call> start = calls;
  const auto next = [&](int f) { return [&, f] { shown = f, place(); }; };
  const std::vector<std::function<void()>> changes = {
      [] {}, next(1), next(2), next(3), next(4), next(5), next(0), next(6), next(5), next(1), next(3),
      [&] { for (Vertex& c : calls[4].v) c.x += 35; },  // the sprite over it moves
      next(4), next(2),
  };
  for (int threads : {1, 3}) {
    SoftPaths only, noSkip, whole;
    noSkip.changedTexelsOnly = false;
    whole.redrawChanged = false;
    std::unique_ptr<RenderBackend> be[3] = {makeSoftwareBackend(kW, kH, threads, only),
                                            makeSoftwareBackend(kW, kH, threads, noSkip),
                                            makeSoftwareBackend(kW, kH, threads, whole)};
    std::vector<std::uint8_t> atlas = atlasPixels(), back = backdropPixels();
    for (auto& b : be) {
      EXPECT_EQ(b->createTexture(kTex, kTex, atlas.data()), 0);
      EXPECT_EQ(b->createTexture(16, 16, back.data()), 1);
      EXPECT_EQ(b->createTexture(kStripW, kStripH, strip.data()), 2);
    }
    calls = start;
    shown = 0;
    std::vector<std::uint8_t> last;
    int moved = 0;
    for (std::size_t f = 0; f < changes.size(); ++f) {
      changes[f]();
      std::vector<std::vector<std::uint8_t>> got;
      for (auto& b : be) got.push_back(drawFrame(*b, calls));
      expectSameFrame({got[0], got[2]}, threads, false, f);
      expectSameFrame({got[1], got[2]}, threads, false, f);
      if (!last.empty())
        for (std::size_t i = 0; i < last.size(); ++i) moved += last[i] != got[2][i];
      last = got[2];
    }
    EXPECT_GT(moved, 5000);  // the frames do show as they change
  }
}

// A deep stack of still draws (a backdrop, an opaque panel, see-through layers) under a few
// small sprites that move every frame: each changed tile keeps its pixels under its lowest
// changing draw. Every frame must match it filled whole while the stack under them changes
// too: a layer shaded anew in place, one moved under the panel where it hides and back, the
// panel itself moved, a call put in and taken out under them, a texture changed in place, and
// the moving sprites taken down into the stack and back up.
TEST(SoftRender, ChangesOverAKeptStackMatchTheFramesFilledWhole) {
  auto rect = [](float x0, float y0, float x1, float y1, float u0, float v0, float u1, float v1, std::uint8_t a = 255,
                 std::uint8_t r = 255) {
    return std::vector<Vertex>{{x0, y0, r, 255, 255, a, u0, v0},
                               {x1, y0, r, 255, 255, a, u1, v0},
                               {x1, y1, r, 255, 255, a, u1, v1},
                               {x0, y1, r, 255, 255, a, u0, v1}};
  };
  Rng rng(61);
  std::vector<Call> calls(8);
  calls[0] = {1, false, {}, rect(0, 0, kW, kH, 0, 0, 1, 1)};  // the backdrop
  calls[1].tex = 0;                                           // sprites under the panel
  for (int q = 0; q < 12; ++q)
    addQuad(calls[1].v, rng.randomRange(0, kW), rng.randomRange(0, kH), rng.randomRange(10, 40), 0, 255, 120, 60, 220);
  // The panel: the atlas's opaque block, scaled up; then see-through layers over it.
  calls[2] = {0, false, {}, rect(40.5f, 30.25f, 420.5f, 250.75f, 46.0f / kTex, 2.0f / kTex, 62.0f / kTex, 14.0f / kTex)};
  calls[3] = {-1, false, {}, rect(60, 50, 400, 230, 0, 0, 0, 0, 120, 30)};
  calls[4].tex = 0;
  for (int q = 0; q < 10; ++q)
    addQuad(calls[4].v, rng.randomRange(50, 410), rng.randomRange(40, 240), rng.randomRange(12, 60), q * 17, 90, 255,
            200, 160);
  calls[5] = {2, false, {}, rect(30, 20, 430, 260, 0, 0, 1, 1, 200)};  // a frame round it
  calls[6].tex = 0;  // the sprites that move, high in the stack
  for (int q = 0; q < 4; ++q) addQuad(calls[6].v, 100 + 70 * q, 120, 18, 0, 255, 255, 255, 230);
  calls[7] = {-1, true, {}, rect(200, 80, 260, 140, 0, 0, 0, 0, 90, 200)};  // an added glow on top

  std::vector<std::uint8_t> atlas = atlasPixels();
  std::vector<std::uint8_t> rim(32 * 32 * 4, 0);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x)
      if (x < 6 || x >= 26 || y < 6 || y >= 26 || (x + y) % 9 == 0) {
        std::uint8_t* p = &rim[(y * 32 + x) * 4];
        p[0] = static_cast<std::uint8_t>(x * 7), p[1] = 60, p[2] = static_cast<std::uint8_t>(y * 7), p[3] = 180;
      }
  const auto move = [](std::vector<Vertex>& v, int k, float dx, float dy) {
    for (int c = 0; c < 4; ++c) v[k * 4 + c].x += dx, v[k * 4 + c].y += dy;
  };
  int tick = 0;
  std::size_t mover = 6;  // where the moving sprites' call stands in the list
  // Every frame the high sprites move on a little and the glow on top pulses, whatever else
  // changes.
  const auto sparkle = [&] {
    ++tick;
    for (int q = 0; q < 4; ++q) move(calls[mover].v, q, (tick + q) % 3 - 1.0f, 0.75f * ((tick * (q + 1)) % 3 - 1));
    for (Vertex& c : calls.back().v) c.a = static_cast<std::uint8_t>(60 + 20 * (tick % 5));
  };
  const std::vector<std::function<void()>> changes = {
      [] {}, [] {}, [] {}, [] {},
      [&] { for (Vertex& c : calls[3].v) c.r = 90; },  // a see-through layer shaded anew in place
      [] {}, [] {},
      [&] { move(calls[1].v, 2, 400, 0); },              // an under-sprite moved
      [&] { for (int k = 0; k < 12; ++k) move(calls[1].v, k, 0, 3); },
      [&] { move(calls[4].v, 5, 2, 1); },  // a layer in the stack, in only some rows
      [] {},
      [&] { for (Vertex& c : calls[2].v) c.x += 0.5f; },  // the panel moves
      [] {},
      [&] {  // a call put in under the moving sprites
        Call c{0, false, {}, {}};
        addQuad(c.v, 150, 150, 50, 30, 255, 255, 255, 140);
        calls.insert(calls.begin() + 4, c);
        mover = 7;
      },
      [] {}, [] {},
      [&] {  // and taken out
        calls.erase(calls.begin() + 4);
        mover = 6;
      },
      [] {},
      [&] {  // the rim's texels change in place
        for (std::size_t i = 0; i < rim.size(); i += 4) rim[i + 1] = static_cast<std::uint8_t>(rim[i + 1] + 50);
      },
      [] {}, [] {},
      [&] {  // the moving sprites go down the stack
        std::swap(calls[3], calls[6]);
        mover = 3;
      },
      [] {}, [] {},
      [&] {  // and back up
        std::swap(calls[3], calls[6]);
        mover = 6;
      },
      [] {}, [] {},
      [&] { for (Vertex& c : calls[2].v) c.a = 250; },  // the panel no longer opaque
      [] {}, [] {},
  };

  for (int threads : {1, 3})
    for (bool spread : {false, true}) {
      if (threads == 1 && spread) continue;
      SoftPaths kept, whole;
      kept.spreadAlways = whole.spreadAlways = spread;
      whole.redrawChanged = false;
      auto a = makeSoftwareBackend(kW, kH, threads, kept), b = makeSoftwareBackend(kW, kH, threads, whole);
      atlas = atlasPixels();
      const std::vector<std::uint8_t> back = backdropPixels();
      const std::vector<Call> start = calls;
      const std::vector<std::uint8_t> rimStart = rim;
      for (RenderBackend* be : {a.get(), b.get()}) {
        EXPECT_EQ(be->createTexture(kTex, kTex, atlas.data()), 0);
        EXPECT_EQ(be->createTexture(16, 16, back.data()), 1);
        EXPECT_EQ(be->createTexture(32, 32, rim.data()), 2);
      }
      tick = 0;
      mover = 6;
      std::vector<std::uint8_t> last;
      int moved = 0;
      for (std::size_t f = 0; f < changes.size(); ++f) {
        const std::vector<std::uint8_t> before = rim;
        changes[f]();
        sparkle();
        std::vector<std::vector<std::uint8_t>> got;
        for (RenderBackend* be : {a.get(), b.get()}) {
          if (rim != before) be->updateTexture(2, 0, 0, 32, 32, rim.data(), 32 * 4);
          got.push_back(drawFrame(*be, calls));
        }
        expectSameFrame(got, threads, spread, f);
        if (!last.empty())
          for (std::size_t i = 0; i < last.size(); ++i) moved += last[i] != got[1][i];
        last = got[1];
      }
      EXPECT_GT(moved, 20000);  // the frames do change as they go
      calls = start;
      rim = rimStart;
    }
}

// A frame spread over the helpers is still being filled when the caller goes on: the next
// frame's draws, a texture changed or made, must not reach into it.
TEST(SoftRender, WhatFollowsAFrameDoesNotReachIntoItsFill) {
  Rng rng(5);
  std::vector<Vertex> v;
  const int quads = 3000;
  for (int q = 0; q < quads; ++q)
    addQuad(v, rng.randomRange(-20, kW + 20), rng.randomRange(-20, kH + 20), rng.randomRange(6, 70),
            q % 2 ? 0 : rng.randomRange(0, 360), static_cast<std::uint8_t>(rng.irandomRange(0, 255)), 200,
            static_cast<std::uint8_t>(rng.irandomRange(0, 255)), static_cast<std::uint8_t>(rng.irandomRange(1, 255)));
  std::vector<Vertex> moved = v;
  for (int q = 0; q < quads; q += 97)
    for (int c = 0; c < 4; ++c) moved[static_cast<std::size_t>(q) * 4 + c].x += 5.5f;
  const std::vector<int> idx = quadIndices(quads, false);
  const std::vector<std::uint8_t> atlas = atlasPixels();
  std::vector<std::uint8_t> grey(atlas.size(), 128);

  auto frame = [&](RenderBackend& be, const std::vector<Vertex>& draws) {
    be.beginFrame(0x102030);
    be.drawTriangles(0, BlendMode::Alpha, draws.data(), static_cast<int>(draws.size()), idx.data(),
                     static_cast<int>(idx.size()));
    be.endFrame();
  };
  auto alone = makeSoftwareBackend(kW, kH, 1);
  EXPECT_EQ(alone->createTexture(kTex, kTex, atlas.data()), 0);
  frame(*alone, moved);
  const std::vector<std::uint8_t> want = picture(*alone);

  for (int round = 0; round < 3; ++round) {
    auto be = makeSoftwareBackend(kW, kH, 4);
    EXPECT_EQ(be->createTexture(kTex, kTex, atlas.data()), 0);
    frame(*be, v);
    // The second frame is filled only where it differs from the first: the rest of its
    // picture is the first frame's fill.
    frame(*be, moved);
    if (round == 1) be->updateTexture(0, 0, 0, kTex, kTex, grey.data(), kTex * 4);
    if (round == 2)
      for (int k = 0; k < 40; ++k) be->createTexture(kTex, kTex, grey.data());
    const std::vector<std::uint8_t> got = picture(*be);
    std::size_t diff = 0;
    for (std::size_t i = 0; i < want.size(); ++i) diff += got[i] != want[i];
    EXPECT_EQ(diff, 0u) << "round " << round;
  }
}

TEST(SoftRender, QueuedDrawsKeepTheirOrderAroundTextureChangesAndClears) {
  auto be = makeSoftwareBackend(kW, kH, 4);
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  EXPECT_FALSE(be->readPixels(px, w, h));  // no frame yet

  std::vector<std::uint8_t> red(4 * 4 * 4), blue(4 * 4 * 4);
  for (int i = 0; i < 16; ++i) {
    red[i * 4] = 255, red[i * 4 + 3] = 255;
    blue[i * 4 + 2] = 255, blue[i * 4 + 3] = 255;
  }
  TextureId t = be->createTexture(4, 4, red.data());
  auto square = [](float x, float y) {
    return std::vector<Vertex>{{x, y, 255, 255, 255, 255, 0, 0},
                               {x + 40, y, 255, 255, 255, 255, 1, 0},
                               {x + 40, y + 40, 255, 255, 255, 255, 1, 1},
                               {x, y + 40, 255, 255, 255, 255, 0, 1}};
  };
  std::vector<int> idx = quadIndices(1, false);
  auto at = [&](int x, int y) {
    EXPECT_TRUE(be->readPixels(px, w, h));
    const std::uint8_t* p = &px[(static_cast<std::size_t>(y) * w + x) * 4];
    return std::vector<int>{p[0], p[1], p[2]};
  };

  be->beginFrame(0x00FF00);
  std::vector<Vertex> a = square(10, 10), b = square(100, 10);
  be->drawTriangles(t, BlendMode::Alpha, a.data(), 4, idx.data(), 6);
  be->updateTexture(t, 0, 0, 4, 4, blue.data(), 16);
  be->drawTriangles(t, BlendMode::Alpha, b.data(), 4, idx.data(), 6);
  be->endFrame();
  EXPECT_EQ(at(30, 30), (std::vector<int>{255, 0, 0}));    // drawn before the change
  EXPECT_EQ(at(120, 30), (std::vector<int>{0, 0, 255}));   // drawn after it
  EXPECT_EQ(at(300, 200), (std::vector<int>{0, 255, 0}));  // the clear colour

  // A frame with no draws is all clear colour; the last frame's squares are gone.
  be->beginFrame(0xFFFFFF);
  be->endFrame();
  EXPECT_EQ(at(30, 30), (std::vector<int>{255, 255, 255}));
  EXPECT_EQ(at(300, 200), (std::vector<int>{255, 255, 255}));

  // A texture freed and its number reused: draws queued before see the old one.
  be->beginFrame(0x000000);
  be->drawTriangles(t, BlendMode::Alpha, a.data(), 4, idx.data(), 6);
  be->destroyTexture(t);
  TextureId t2 = be->createTexture(4, 4, red.data());
  be->drawTriangles(t2, BlendMode::Alpha, b.data(), 4, idx.data(), 6);
  be->endFrame();
  EXPECT_EQ(t2, t);
  EXPECT_EQ(at(30, 30), (std::vector<int>{0, 0, 255}));
  EXPECT_EQ(at(120, 30), (std::vector<int>{255, 0, 0}));
}

}  // namespace
}  // namespace glorp
