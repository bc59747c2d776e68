// A back end that takes the geometry and fills nothing: what drawing costs the calling
// thread before any pixel is filled (on an accelerated renderer, all the CPU pays).
#pragma once

#include <benchmark/benchmark.h>

#include "platform/render_backend.h"

namespace glorp::bench {

class SubmitOnlyBackend : public RenderBackend {
 public:
  bool drawsPixels() const override { return true; }
  int outputWidth() const override { return 1920; }
  int outputHeight() const override { return 1080; }
  int maxTextureSize() const override { return 4096; }
  TextureId createTexture(int, int, const std::uint8_t*) override { return next_++; }
  void updateTexture(TextureId, int, int, int, int, const std::uint8_t*, int) override {}
  void destroyTexture(TextureId) override {}
  void beginFrame(int) override {}
  void setClip(const ClipRect&) override {}
  void drawTriangles(TextureId, BlendMode, const Vertex* v, int, const int*, int ni) override {
    benchmark::DoNotOptimize(v);
    triangles_ += ni / 3;
  }
  void endFrame() override {}
  bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

 private:
  TextureId next_ = 0;
  long triangles_ = 0;
};

}  // namespace glorp::bench
