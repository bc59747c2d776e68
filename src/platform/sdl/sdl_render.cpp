// SDL's renderer behind Gfx in the window, accelerated where available.
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/log.h"
#include "platform/render_backend.h"

namespace glorp {

static_assert(sizeof(Vertex) == sizeof(SDL_Vertex), "Vertex must match SDL_Vertex");
static_assert(offsetof(Vertex, u) == offsetof(SDL_Vertex, tex_coord), "Vertex must match SDL_Vertex");

bool writePng(const std::string& path, const std::uint8_t* rgba, int w, int h) {
  if (!rgba || w <= 0 || h <= 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return false;
  bool ok = IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) logLine("screenshot: could not write " + path + ": " + IMG_GetError());
  SDL_FreeSurface(s);
  return ok;
}

namespace {

class SdlBackend : public RenderBackend {
 public:
  explicit SdlBackend(SDL_Window* win) : win_(win) {
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    // SDL's software renderer draws into the window's surface, which SDL would otherwise
    // back with an OpenGL texture: without a GPU that loads a whole GL rasteriser (some
    // 120 MB resident, and slower presents) only to show our pixels. The plain surface goes
    // straight to the window. Only the software renderer asks for that surface, and a user's
    // own setting of the hint still wins.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    r_ = SDL_CreateRenderer(win_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!r_) r_ = SDL_CreateRenderer(win_, -1, 0);
    if (!r_) throw std::runtime_error(std::string("no renderer for the window: ") + SDL_GetError());
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(r_, &info) == 0) {
      maxTex_ = info.max_texture_width > 0 ? std::min(info.max_texture_width, info.max_texture_height) : 8192;
      bornClear_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;  // its textures are surfaces, made clear
    }
  }

  ~SdlBackend() override {
    for (SDL_Texture* t : tex_)
      if (t) SDL_DestroyTexture(t);
    if (r_) SDL_DestroyRenderer(r_);
  }

  bool drawsPixels() const override { return true; }
  int outputWidth() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return w;
  }
  int outputHeight() const override {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r_, &w, &h);
    return h;
  }
  int maxTextureSize() const override { return maxTex_; }

  // A texture made without pixels takes its memory at its first update or draw: making
  // one clears all of it, and an atlas page made long before its pictures arrive would
  // have the frame that made it pay for that.
  TextureId createTexture(int w, int h, const std::uint8_t* rgba) override {
    if (w <= 0 || h <= 0) return kNoTexture;
    SDL_Texture* t = nullptr;
    if (rgba) {
      t = makeTexture(w, h, rgba);
      if (!t) {
        logLine(std::string("render: texture failed: ") + SDL_GetError());
        return kNoTexture;
      }
    }
    TextureId id;
    if (!free_.empty()) {
      id = free_.back();
      free_.pop_back();
    } else {
      id = static_cast<TextureId>(tex_.size());
      tex_.push_back(nullptr);
      size_.emplace_back();
    }
    tex_[static_cast<std::size_t>(id)] = t;
    size_[static_cast<std::size_t>(id)] = {w, h};
    return id;
  }

  void updateTexture(TextureId t, int x, int y, int w, int h, const std::uint8_t* rgba, int pitch) override {
    SDL_Texture* tx = get(t);
    if (!tx) return;
    SDL_Rect r{x, y, w, h};
    SDL_UpdateTexture(tx, &r, rgba, pitch);
  }

  void destroyTexture(TextureId t) override {
    if (!alive(t)) return;
    const auto i = static_cast<std::size_t>(t);
    if (tex_[i]) SDL_DestroyTexture(tex_[i]);
    tex_[i] = nullptr;
    size_[i] = {0, 0};
    free_.push_back(t);
  }

  void beginFrame(int bgr) override {
    batches_ = 0;
    SDL_RenderSetClipRect(r_, nullptr);
    SDL_SetRenderDrawColor(r_, static_cast<Uint8>(bgr & 255), static_cast<Uint8>((bgr >> 8) & 255),
                           static_cast<Uint8>((bgr >> 16) & 255), 255);
    SDL_RenderClear(r_);
  }

  void setClip(const ClipRect& c) override {
    if (c.w <= 0 || c.h <= 0) {
      SDL_RenderSetClipRect(r_, nullptr);
    } else {
      SDL_Rect r{c.x, c.y, c.w, c.h};
      SDL_RenderSetClipRect(r_, &r);
    }
  }

  void drawTriangles(TextureId t, BlendMode mode, const Vertex* v, int nv, const int* idx, int ni) override {
    SDL_Texture* tx = get(t);
    SDL_BlendMode bm = mode == BlendMode::Additive ? SDL_BLENDMODE_ADD : SDL_BLENDMODE_BLEND;
    if (tx)
      SDL_SetTextureBlendMode(tx, bm);
    else
      SDL_SetRenderDrawBlendMode(r_, bm);
    if (SDL_RenderGeometry(r_, tx, reinterpret_cast<const SDL_Vertex*>(v), nv, idx, ni) != 0 && !warned_) {
      warned_ = true;
      logLine(std::string("render: geometry failed: ") + SDL_GetError());
    }
    ++batches_;
  }

  void endFrame() override {
    lastBatches_ = batches_;
    if (!pendingShot_.empty()) {
      // The back buffer is gone after presenting, so a window screenshot is taken here.
      std::vector<std::uint8_t> px;
      int w = 0, h = 0;
      if (readRenderer(px, w, h)) writePng(pendingShot_, px.data(), w, h);
      pendingShot_.clear();
    }
    SDL_RenderPresent(r_);
  }

  // A window has no kept picture; screenshots are written at the end of the next frame.
  bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

  bool savePng(const std::string& path) override {
    pendingShot_ = path;
    return true;
  }

  int lastFrameBatches() const override { return lastBatches_; }

 private:
  SDL_Texture* makeTexture(int w, int h, const std::uint8_t* rgba) {
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
    if (!t) return nullptr;
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    if (rgba) {
      SDL_UpdateTexture(t, nullptr, rgba, w * 4);
    } else if (!bornClear_) {
      // A texture starts clear (pages rely on clear texels between pictures), which not every
      // renderer promises: cleared a band of rows at a time.
      const int band = std::max(1, std::min(h, (1 << 20) / std::max(1, w * 4)));
      const std::vector<std::uint8_t> zero(static_cast<std::size_t>(w) * band * 4, 0);
      for (int y = 0; y < h; y += band) {
        SDL_Rect r{0, y, w, std::min(band, h - y)};
        SDL_UpdateTexture(t, &r, zero.data(), w * 4);
      }
    }
    return t;
  }

  bool alive(TextureId t) const {
    return t >= 0 && static_cast<std::size_t>(t) < tex_.size() && size_[static_cast<std::size_t>(t)].w > 0;
  }
  // The texture, made clear now if it has not been made yet.
  SDL_Texture* get(TextureId t) {
    if (!alive(t)) return nullptr;
    const auto i = static_cast<std::size_t>(t);
    if (!tex_[i]) {
      tex_[i] = makeTexture(size_[i].w, size_[i].h, nullptr);
      if (!tex_[i] && !warned_) {
        warned_ = true;
        logLine(std::string("render: texture failed: ") + SDL_GetError());
      }
    }
    return tex_[i];
  }

  bool readRenderer(std::vector<std::uint8_t>& px, int& w, int& h) {
    SDL_GetRendererOutputSize(r_, &w, &h);
    if (w <= 0 || h <= 0) return false;
    px.resize(static_cast<std::size_t>(w) * h * 4);
    SDL_RenderSetClipRect(r_, nullptr);
    if (SDL_RenderReadPixels(r_, nullptr, SDL_PIXELFORMAT_RGBA32, px.data(), w * 4) != 0) return false;
    for (std::size_t i = 3; i < px.size(); i += 4) px[i] = 255;
    return true;
  }

  SDL_Window* win_ = nullptr;
  SDL_Renderer* r_ = nullptr;
  std::vector<SDL_Texture*> tex_;  // null until first used (see createTexture)
  struct Size {
    int w = 0, h = 0;  // 0: a free slot
  };
  std::vector<Size> size_;
  std::vector<TextureId> free_;
  int maxTex_ = 8192;
  bool bornClear_ = false;
  int batches_ = 0, lastBatches_ = 0;
  bool warned_ = false;
  std::string pendingShot_;
};

}  // namespace

std::unique_ptr<RenderBackend> makeSdlBackend(SDL_Window* window) {
  return std::make_unique<SdlBackend>(window);
}

}  // namespace glorp
