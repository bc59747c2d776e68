// What Gfx talks to. Gfx turns every call into coloured, textured triangles in output
// pixels and hands them over here in batches; a back end only owns textures and pixels.
// Three kinds exist: SDL's renderer in the window, our own software rasteriser into an
// offscreen picture (screenshots without a display), and a recorder that draws nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace glorp {

// Same layout as SDL_Vertex, so batches go to SDL_RenderGeometry without copying.
struct Vertex {
  float x, y;
  std::uint8_t r, g, b, a;
  float u, v;
};

using TextureId = int;
inline constexpr TextureId kNoTexture = -1;

enum class BlendMode { Alpha, Additive };

struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;  // w <= 0: no clipping
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // False for the recorder: Gfx then skips building geometry and never paints sprites.
  virtual bool drawsPixels() const = 0;
  // Pixels the frame covers (the window's drawable size or the offscreen surface).
  virtual int outputWidth() const = 0;
  virtual int outputHeight() const = 0;
  virtual int maxTextureSize() const = 0;

  // Textures take straight (not premultiplied) RGBA bytes, R first in memory. Made without
  // pixels (null), a texture is clear.
  virtual TextureId createTexture(int w, int h, const std::uint8_t* rgba) = 0;
  virtual void updateTexture(TextureId t, int x, int y, int w, int h, const std::uint8_t* rgba,
                             int pitchBytes) = 0;
  virtual void destroyTexture(TextureId t) = 0;

  virtual void beginFrame(int clearBgr) = 0;
  virtual void setClip(const ClipRect& clip) = 0;
  // Triangles by index triples; `t` may be kNoTexture for plain colour.
  virtual void drawTriangles(TextureId t, BlendMode mode, const Vertex* v, int nv, const int* idx,
                             int ni) = 0;
  virtual void endFrame() = 0;  // presents in the window; keeps the pixels offscreen
  // Returns once the last frame's pixels are all in place: offscreen, a frame may still be
  // filled while the caller goes on to the next. Reading the pixels waits on its own; this is
  // for what times a frame's drawing apart from the rest.
  virtual void finish() {}

  // The last finished frame as straight RGBA (R first); false when there are no pixels.
  virtual bool readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) = 0;
  // Writes the last finished frame as PNG.
  virtual bool savePng(const std::string& path);

  // Offscreen pictures follow the pretend window's size; the window back end ignores it.
  virtual void resizeOutput(int /*w*/, int /*h*/) {}

  // The texture store as tests see it: how many textures are alive, and one's pixels as
  // straight RGBA (R first); -1 and false where the back end does not say.
  virtual int liveTextures() const { return -1; }
  virtual bool readTexture(TextureId /*t*/, std::vector<std::uint8_t>& /*rgba*/, int& /*w*/, int& /*h*/) {
    return false;
  }

  // Count of SDL_RenderGeometry calls in the last frame (batching checks).
  virtual int lastFrameBatches() const { return 0; }
  // Frames kept as they stood because their draws were the frame before's; 0 where the back
  // end does not say. Beside a frame time it tells how many frames were filled at all.
  virtual long framesKept() const { return 0; }
};

// Draws nothing; Gfx records the calls for tests instead.
std::unique_ptr<RenderBackend> makeRecordingBackend(int outW = 1920, int outH = 1080);
// Our own rasteriser into an offscreen w x h picture. Needs no display.
std::unique_ptr<RenderBackend> makeSoftwareBackend(int w, int h);
// SDL's renderer (accelerated where available) for a window.
std::unique_ptr<RenderBackend> makeSdlBackend(SDL_Window* window);

// Writes straight RGBA (R first) as a PNG file through SDL_image.
bool writePng(const std::string& path, const std::uint8_t* rgba, int w, int h);

}  // namespace glorp
