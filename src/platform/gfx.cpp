#include "platform/gfx.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "platform/canvas.h"
#include "platform/log.h"
#include "platform/render_backend.h"
#include "platform/richtext.h"
#include "platform/text.h"

namespace glorp {

int makeColourHsv(double h, double s, double v) {
  h = std::clamp(h, 0.0, 255.0) / 255.0 * 6.0;
  s = std::clamp(s, 0.0, 255.0) / 255.0;
  v = std::clamp(v, 0.0, 255.0) / 255.0;
  int i = static_cast<int>(std::floor(h)) % 6;
  double f = h - std::floor(h);
  double p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
  double r = 0, g = 0, b = 0;
  switch (i) {
    case 0:
      r = v, g = t, b = p;
      break;
    case 1:
      r = q, g = v, b = p;
      break;
    case 2:
      r = p, g = v, b = t;
      break;
    case 3:
      r = p, g = q, b = v;
      break;
    case 4:
      r = t, g = p, b = v;
      break;
    default:
      r = v, g = p, b = q;
      break;
  }
  auto c = [](double x) { return static_cast<int>(std::lround(x * 255)); };
  return rgb(c(r), c(g), c(b));
}

int mergeColour(int a, int b, double t) {
  t = std::clamp(t, 0.0, 1.0);
  auto m = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
  return rgb(m(colourRed(a), colourRed(b)), m(colourGreen(a), colourGreen(b)),
             m(colourBlue(a), colourBlue(b)));
}

bool RenderBackend::savePng(const std::string& path) {
  std::vector<std::uint8_t> px;
  int w = 0, h = 0;
  if (!readPixels(px, w, h)) return false;
  return writePng(path, px.data(), w, h);
}

namespace {

// The recorder: no pixels, only the output size layout works from.
class RecordingBackend : public RenderBackend {
 public:
  RecordingBackend(int w, int h) : w_(w), h_(h) {}
  bool drawsPixels() const override { return false; }
  int outputWidth() const override { return w_; }
  int outputHeight() const override { return h_; }
  int maxTextureSize() const override { return 4096; }
  TextureId createTexture(int, int, const std::uint8_t*) override { return kNoTexture; }
  void updateTexture(TextureId, int, int, int, int, const std::uint8_t*, int) override {}
  void destroyTexture(TextureId) override {}
  void beginFrame(int) override {}
  void setClip(const ClipRect&) override {}
  void drawTriangles(TextureId, BlendMode, const Vertex*, int, const int*, int) override {}
  void endFrame() override {}
  bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }
  void resizeOutput(int w, int h) override {
    if (w > 0 && h > 0) w_ = w, h_ = h;
  }

 private:
  int w_, h_;
};

struct SvHash {
  using is_transparent = void;
  std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Clear texels around every image, the atlas's edges included: a bilinear read just past an
// image then finds clear texels wherever it lies (past the atlas's edge it would repeat the
// edge, and the renderer would take those rows the slow, clamping way).
constexpr int kAtlasPad = 2;
constexpr int kWhiteBlock = 4;  // every atlas starts with a white block plain shapes sample
constexpr int kLookBack = 24;   // batches a draw may move back past when nothing overlaps
constexpr std::size_t kTextCacheMax = 1500;
constexpr std::size_t kLayoutMemoMax = 512;
// A line of text not drawn for this long is let go: counters and scores leave a new line at
// every value they pass, and each would keep its texture until the cache was full.
constexpr std::uint64_t kTextUnusedFrames = 600;
constexpr std::uint64_t kTextSweepEvery = 60;  // frames between looks for such lines
constexpr int kLeastPage = 64;   // the smallest side a page is cut down to
constexpr int kPageStep = 16;    // pages are cut down in steps of this many texels
constexpr int kLoosePage = 128;  // the least height of a page of pictures queued one by one
constexpr int kPagesBegunPerFrame = 1;  // pages a frame starts for pictures painted ahead
constexpr std::uint64_t kUnusedFrames = 120;  // a room goes on this long without a group before it is let go

struct Region {
  TextureId tex = kNoTexture;
  float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
};

// A page of pictures, each page holding one texture group's.
struct Atlas {
  TextureId tex = kNoTexture;
  int w = 0, h = 0;
  int shelfY = 0, shelfH = 0, x = 0;
  int right = 0;   // the furthest any shelf reaches
  int group = -1;  // in Gfx::Impl::groups
  bool loose = false;  // takes pictures drawn before their group loaded, one by one
  SpriteId only = kNoSprite;  // a loose page kept for the frames of this one sprite
  bool begun = false;  // its white block is in: it has texels (see beginPage)
};

// What the pages of one texture group hold, and when a frame last drew from it.
struct GroupInfo {
  std::string name;
  bool packed = false;  // loaded at least once: it comes back whole
  bool held = false;    // has pictures placed now
  std::uint64_t since = 0, lastDrawn = 0;
  std::vector<SpriteId> sprites;  // placed
};

struct TextEntry {
  TextureId tex = kNoTexture;
  int w = 0, h = 0;
  std::uint64_t lastUse = 0;
};

// A growing array of plain values whose new tail is written in place: a batch takes
// thousands of quads a frame and keeps its room from one frame to the next.
template <class T>
class Buf {
 public:
  T* extend(std::size_t n) {
    if (size_ + n > cap_) grow(size_ + n);
    T* p = data_.get() + size_;
    size_ += n;
    return p;
  }
  void append(const T* p, std::size_t n) { std::memcpy(extend(n), p, n * sizeof(T)); }
  void clear() { size_ = 0; }
  bool empty() const { return size_ == 0; }
  std::size_t size() const { return size_; }
  const T* data() const { return data_.get(); }

 private:
  void grow(std::size_t need) {
    std::size_t cap = std::max<std::size_t>({need, 2 * cap_, 256});
    std::unique_ptr<T[]> d(new T[cap]);
    if (size_) std::memcpy(d.get(), data_.get(), size_ * sizeof(T));
    data_ = std::move(d);
    cap_ = cap;
  }
  std::unique_ptr<T[]> data_;
  std::size_t size_ = 0, cap_ = 0;
};

struct Batch {
  TextureId tex = kNoTexture;
  BlendMode mode = BlendMode::Alpha;
  bool plainOk = false;  // the texture has the white block
  float whiteU = 0, whiteV = 0;  // its middle
  Buf<Vertex> v;
  Buf<int> idx;
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

struct ShakeState {
  std::string layer;
  double magnitude = 0, speed = 0, phase = 0;
  double dx = 0, dy = 0;
};

struct DigitFont {
  SpriteId sprite;
};

// One frame of a sprite to paint, and the place kept for it in a texture. Places are kept
// when the sprite is queued, in the order the game asks, so the textures come out the same
// whatever thread paints which picture when.
struct PaintJob {
  std::function<void(Canvas&, int)> paint;  // a copy: the sprite table may grow meanwhile
  int frame = 0, w = 1, h = 1;
  TextureId tex = kNoTexture;
  int x = 0, y = 0;  // top-left in the texture
  std::vector<std::uint8_t> px;
  int group = -1;             // painted sooner while its group is drawn
  std::atomic<int> state{0};  // 0 waiting, 1 being painted, 2 painted, 3 no longer wanted
  bool uploaded = false;      // in its texture (read and written by the frame's thread only)
  // Gives the pixels' memory back. Assigning `{}` would only empty the vector and keep its
  // buffer until the job goes, which for a door's opening is all its frames at once.
  void letPixelsGo() { std::vector<std::uint8_t>().swap(px); }
};

// Helper threads that paint queued pictures in the order they came. A picture needed now
// is painted by whoever needs it when no helper has started it, else waited for: nothing
// else is waited for.
class Painter {
 public:
  explicit Painter(int threads) {
    for (int i = 0; i < threads; ++i) workers_.emplace_back([this] { loop(); });
  }
  ~Painter() {
    {
      std::lock_guard<std::mutex> lk(m_);
      stop_ = true;
      queue_.clear();
    }
    wake_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  int threads() const { return static_cast<int>(workers_.size()); }
  void submit(std::shared_ptr<PaintJob> j) {
    if (workers_.empty()) return;  // painted when needed
    {
      std::lock_guard<std::mutex> lk(m_);
      queue_.push_back(std::move(j));
    }
    wake_.notify_one();
  }
  void finish(PaintJob& j) {
    int s = 0;
    if (j.state.compare_exchange_strong(s, 1, std::memory_order_acquire)) {
      run(j);
      return;
    }
    if (s == 2) return;
    std::unique_lock<std::mutex> lk(m_);
    done_.wait(lk, [&] { return j.state.load(std::memory_order_acquire) == 2; });
  }
  static bool painted(const PaintJob& j) { return j.state.load(std::memory_order_acquire) == 2; }
  // The picture is not wanted any more: a helper painting it finishes first. Its pixels, if
  // painted, are dropped.
  void drop(PaintJob& j) {
    int s = 0;
    if (j.state.compare_exchange_strong(s, 3, std::memory_order_acquire)) return;
    if (s == 1) {
      std::unique_lock<std::mutex> lk(m_);
      done_.wait(lk, [&] { return j.state.load(std::memory_order_acquire) == 2; });
    }
    if (!j.px.empty()) taken(j.px.size());
    j.letPixelsGo();
  }
  // The group's pictures still waiting are painted before the others.
  void prefer(int group) {
    std::lock_guard<std::mutex> lk(m_);
    std::stable_partition(queue_.begin(), queue_.end(),
                          [&](const std::shared_ptr<PaintJob>& j) { return j->group == group; });
  }

 private:
  // A big picture's painting holds several times its pixels in layers and masks for a
  // while: one at a time, so the helpers together need no more than one thread would.
  static constexpr long kBigPixels = 400L * 400;
  static bool big(const PaintJob& j) { return static_cast<long>(j.w) * j.h >= kBigPixels; }
  void run(PaintJob& j) {
    {
      Canvas c(j.w, j.h);
      if (j.paint) j.paint(c, j.frame);
      j.px = c.takePixels();
    }
    j.paint = nullptr;
    held_.fetch_add(static_cast<long>(j.px.size()), std::memory_order_relaxed);
    j.state.store(2, std::memory_order_release);
  }
  void loop() {
    for (;;) {
      std::shared_ptr<PaintJob> j;
      {
        std::unique_lock<std::mutex> lk(m_);
        // Painted pictures wait for the frame's thread to put them in place; while that
        // thread is busy, the helpers pause rather than pile up pictures it has not taken.
        wake_.wait(lk, [&] { return stop_ || (!queue_.empty() && held_.load(std::memory_order_relaxed) < kMaxHeld); });
        if (stop_) return;
        j = std::move(queue_.front());
        queue_.pop_front();
      }
      // A helper takes its turn at the big pictures before it claims one: the frame's
      // thread, waiting for that picture, paints it itself rather than wait for that turn.
      std::unique_lock<std::mutex> turn(big_, std::defer_lock);
      if (big(*j)) turn.lock();
      int s = 0;
      if (!j->state.compare_exchange_strong(s, 1, std::memory_order_acquire)) continue;
      run(*j);
      if (turn.owns_lock()) turn.unlock();
      { std::lock_guard<std::mutex> lk(m_); }  // a waiter is either waiting or sees it painted
      done_.notify_all();
    }
  }

 public:
  // A painted picture's pixels were taken (in place, or dropped).
  void taken(std::size_t bytes) {
    if (held_.fetch_sub(static_cast<long>(bytes), std::memory_order_relaxed) >= kMaxHeld &&
        held_.load(std::memory_order_relaxed) < kMaxHeld) {
      { std::lock_guard<std::mutex> lk(m_); }
      wake_.notify_all();
    }
  }

 private:
  static constexpr long kMaxHeld = 8L << 20;
  std::atomic<long> held_{0};
  std::vector<std::thread> workers_;
  std::mutex m_;
  std::condition_variable wake_, done_;
  std::deque<std::shared_ptr<PaintJob>> queue_;
  bool stop_ = false;
  std::mutex big_;
};

int defaultPaintThreads() {
  const unsigned n = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(n > 1 ? n - 1 : 1u, 1u, 4u));
}

}  // namespace

struct Gfx::Impl {
  std::unique_ptr<RenderBackend> be;
  bool draws = false;

  // drawing state
  int colour = kWhite;
  double alpha = 1;
  int font = 0;
  HAlign ha = HAlign::Left;
  VAlign va = VAlign::Top;
  bool textOutline = false;
  bool additive = false;
  int clearColour = 0;

  // passes and mapping
  double viewX = 0, viewY = 0, viewW = 1920, viewH = 1080;
  double guiW = 1920, guiH = 1080;
  bool gui = false;
  bool inFrame = false;
  double ox = 0, oy = 0, ow = 1920, oh = 1080;  // the letterboxed output rectangle
  float outW = 1920, outH = 1080;                // the whole output
  double sx = 1, sy = 1, tx = 0, ty = 0;        // design -> output for the current pass
  std::string layer;
  double shakeDx = 0, shakeDy = 0;
  std::vector<ShakeState> shakes;
  std::uint64_t frameNo = 1;

  // records
  bool recording = false;
  std::vector<DrawRecord> records;

  // sprites
  std::vector<Atlas> atlases;
  std::vector<std::vector<Region>> frames;  // by sprite id
  // By sprite id: the frames still to paint or upload (empty once all are in place).
  std::vector<std::vector<std::shared_ptr<PaintJob>>> unpainted;
  std::vector<SpriteId> queuedSprites;  // with frames unpainted, in the order queued
  std::unique_ptr<Painter> painter;
  std::vector<TextureId> ownTextures;
  int pagesBegunThisFrame = 0;
  int listener = 0;
  std::vector<GroupInfo> groups;
  std::vector<int> spriteGroup;  // by sprite id, in groups; -1 before it is placed
  std::string room;
  std::uint64_t roomStart = 0;  // the first frame of this room
  std::uint64_t lastRoomStart = 0;  // the first frame of the room before it
  bool keepAhead = true;        // see Gfx::skippedAhead
  std::unordered_map<std::string, std::vector<int>> roomGroups;  // the groups each room drew
  int waitedFor = 0;  // see Gfx::picturesWaitedFor

  // text
  std::array<std::unordered_map<std::string, TextEntry, SvHash, std::equal_to<>>, 2 * text::kTableFonts>
      textCache;
  std::size_t textCount = 0;
  int rasterisedThisFrame = 0, rasterisedLastFrame = 0;
  double presentMs = 0;  // the last frame's wait in the back end's present
  std::vector<std::uint8_t> rasterScratch;
  std::vector<std::string_view> lines;
  // Wrapped lines and rich layouts by font, width and text: the same labels and tooltips are
  // laid out frame after frame, and measuring each place a line might break costs. A wrap is
  // kept as spans of its text; a rich layout with its own copy of the markup, which its
  // pieces point into. Both go when full, and when the sprites change (icons, digit fonts).
  std::unordered_map<std::string, std::vector<std::pair<std::uint32_t, std::uint32_t>>> wrapMemo;
  struct RichMemo {
    std::string markup;
    rich::Layout layout;
  };
  std::unordered_map<std::string, RichMemo> richMemo;
  std::uint64_t memoSpriteGen = 0;
  std::string memoKey;
  std::vector<DigitFont> digitFonts;

  // batching
  std::vector<Batch> batches;
  int used = 0;
  std::vector<Vertex> sv;
  std::vector<int> si;
  std::vector<int> polyScratch;

  Impl(std::unique_ptr<RenderBackend> b) : be(std::move(b)) {
    if (!be) be = makeRecordingBackend();
    draws = be->drawsPixels();
    recording = !draws;
    computeRect();
    setPassTransform();
    if (draws) {
      painter = std::make_unique<Painter>(defaultPaintThreads());
      listener = TextureGroups::addLoadListener([this](std::string_view g) { queueGroup(g); });
    }
  }

  ~Impl() {
    if (listener) TextureGroups::removeLoadListener(listener);
    painter.reset();
    for (auto& m : textCache)
      for (auto& [k, e] : m) be->destroyTexture(e.tex);
    for (Atlas& a : atlases) be->destroyTexture(a.tex);
    for (TextureId t : ownTextures) be->destroyTexture(t);
  }

  // ---- mapping ----
  void computeRect() {
    double W = be->outputWidth(), H = be->outputHeight();
    if (W <= 0 || H <= 0) W = 1920, H = 1080;
    outW = static_cast<float>(W), outH = static_cast<float>(H);
    double vw = viewW > 0 ? viewW : 1920, vh = viewH > 0 ? viewH : 1080;
    double aspect = vw / vh;
    if (W / H > aspect) {
      oh = H;
      ow = std::round(H * aspect);
    } else {
      ow = W;
      oh = std::round(W / aspect);
    }
    ox = std::floor((W - ow) / 2);
    oy = std::floor((H - oh) / 2);
  }

  void setPassTransform() {
    if (gui) {
      sx = ow / guiW;
      sy = oh / guiH;
      tx = ox;
      ty = oy;
    } else {
      double vw = viewW > 0 ? viewW : 1920, vh = viewH > 0 ? viewH : 1080;
      sx = ow / vw;
      sy = oh / vh;
      tx = ox - viewX * sx;
      ty = oy - viewY * sy;
    }
  }

  // Design point (with shake) to output pixels.
  float outX(double x) const { return static_cast<float>((x + shakeDx) * sx + tx); }
  float outY(double y) const { return static_cast<float>((y + shakeDy) * sy + ty); }

  // ---- records ----
  DrawRecord& record(DrawRecord::Kind k, double x, double y) {
    DrawRecord& r = records.emplace_back();
    r.kind = k;
    r.gui = gui;
    r.x = x + shakeDx;
    r.y = y + shakeDy;
    r.colour = colour;
    r.alpha = alpha;
    r.font = font;
    r.halign = ha;
    r.valign = va;
    if (!gui) r.layer = layer;
    return r;
  }

  // ---- batching ----
  // Same as clamping lround(v * 255) to 0..255, without the library call on every vertex.
  static std::uint8_t byte(double v) {
    const double x = v * 255.0;
    if (!(x > 0)) return 0;
    if (x >= 255) return 255;
    return static_cast<std::uint8_t>(x + 0.5);
  }

  Vertex vert(double x, double y, int c, double a, float u = 0, float v = 0) const {
    return Vertex{outX(x),
                  outY(y),
                  static_cast<std::uint8_t>(colourRed(c)),
                  static_cast<std::uint8_t>(colourGreen(c)),
                  static_cast<std::uint8_t>(colourBlue(c)),
                  byte(a),
                  u,
                  v};
  }

  const Atlas* atlasOf(TextureId t) const {
    for (const Atlas& a : atlases)
      if (a.tex == t) return &a;
    return nullptr;
  }
  Atlas* atlasOf(TextureId t) {
    for (Atlas& a : atlases)
      if (a.tex == t) return &a;
    return nullptr;
  }
  bool isAtlas(TextureId t) const { return atlasOf(t) != nullptr; }

  // The batch geometry with this bounding box joins: the latest one with the same texture
  // that no later batch overlaps, else a new one. Plain shapes may join any atlas batch.
  Batch& batchFor(TextureId tex, bool plain, float x0, float y0, float x1, float y1) {
    BlendMode mode = additive ? BlendMode::Additive : BlendMode::Alpha;
    Batch* target = nullptr;
    for (int i = used - 1; i >= 0 && i >= used - kLookBack; --i) {
      Batch& b = batches[static_cast<std::size_t>(i)];
      if (b.mode == mode && (plain ? (b.plainOk || b.tex == kNoTexture) : b.tex == tex)) {
        target = &b;
        break;
      }
      if (!(x1 < b.x0 || x0 > b.x1 || y1 < b.y0 || y0 > b.y1)) break;
    }
    if (!target) {
      if (used == static_cast<int>(batches.size())) batches.emplace_back();
      target = &batches[static_cast<std::size_t>(used++)];
      target->v.clear();
      target->idx.clear();
      target->mode = mode;
      const Atlas* page = nullptr;
      if (plain) {
        page = atlases.empty() ? nullptr : &atlases[0];
        if (page) beginPage(atlases[0]);  // the white block is sampled
        target->tex = page ? page->tex : kNoTexture;
      } else {
        target->tex = tex;
        page = atlasOf(tex);
      }
      target->plainOk = page != nullptr;
      if (page) {
        target->whiteU = static_cast<float>(kAtlasPad + kWhiteBlock / 2) / static_cast<float>(page->w);
        target->whiteV = static_cast<float>(kAtlasPad + kWhiteBlock / 2) / static_cast<float>(page->h);
      }
      target->x0 = x0, target->y0 = y0, target->x1 = x1, target->y1 = y1;
    } else {
      target->x0 = std::min(target->x0, x0), target->y0 = std::min(target->y0, y0);
      target->x1 = std::max(target->x1, x1), target->y1 = std::max(target->y1, y1);
    }
    return *target;
  }

  // Wholly off the output, a draw shows nothing: it is not queued at all.
  bool offOutput(float x0, float y0, float x1, float y1) const {
    return x1 <= 0 || y1 <= 0 || x0 >= outW || y0 >= outH;
  }

  // Moves the scratch geometry into its batch.
  void submit(TextureId tex, bool plain) {
    if (sv.empty() || si.empty()) return;
    float x0 = sv[0].x, y0 = sv[0].y, x1 = x0, y1 = y0;
    for (const Vertex& v : sv) {
      x0 = std::min(x0, v.x), y0 = std::min(y0, v.y);
      x1 = std::max(x1, v.x), y1 = std::max(y1, v.y);
    }
    if (offOutput(x0, y0, x1, y1)) {
      sv.clear();
      si.clear();
      return;
    }
    Batch& target = batchFor(tex, plain, x0, y0, x1, y1);
    int base = static_cast<int>(target.v.size());
    if (plain && target.plainOk) {
      for (Vertex& v : sv) v.u = target.whiteU, v.v = target.whiteV;
    }
    target.v.append(sv.data(), sv.size());
    int* idx = target.idx.extend(si.size());
    for (int i : si) *idx++ = base + i;
    sv.clear();
    si.clear();
  }

  void flush() {
    for (int i = 0; i < used; ++i) {
      Batch& b = batches[static_cast<std::size_t>(i)];
      if (!b.idx.empty())
        be->drawTriangles(b.tex, b.mode, b.v.data(), static_cast<int>(b.v.size()), b.idx.data(),
                          static_cast<int>(b.idx.size()));
      b.v.clear();
      b.idx.clear();
    }
    used = 0;
  }

  // ---- plain shapes (into the scratch buffers) ----
  void tri(int a, int b, int c) {
    si.push_back(a);
    si.push_back(b);
    si.push_back(c);
  }
  int add(double x, double y, int c, double a) {
    sv.push_back(vert(x, y, c, a));
    return static_cast<int>(sv.size()) - 1;
  }
  void quad4(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy, int ca,
             int cb, int cc, int cd) {
    int i0 = add(ax, ay, ca, alpha), i1 = add(bx, by, cb, alpha), i2 = add(cx, cy, cc, alpha),
        i3 = add(dx, dy, cd, alpha);
    tri(i0, i1, i2);
    tri(i0, i2, i3);
  }
  void thickLine(double x1, double y1, double x2, double y2, double w, int c1, int c2) {
    double dx = x2 - x1, dy = y2 - y1, len = std::hypot(dx, dy);
    double hw = std::max(w, 0.0) / 2;
    if (len < 1e-9) {
      quad4(x1 - hw, y1 - hw, x1 + hw, y1 - hw, x1 + hw, y1 + hw, x1 - hw, y1 + hw, c1, c1, c1, c1);
      return;
    }
    double nx = -dy / len * hw, ny = dx / len * hw;
    quad4(x1 + nx, y1 + ny, x2 + nx, y2 + ny, x2 - nx, y2 - ny, x1 - nx, y1 - ny, c1, c2, c2, c1);
  }
  int segments(double rx, double ry) const {
    double r = std::max(std::abs(rx * sx), std::abs(ry * sy));
    return std::clamp(static_cast<int>(r * 0.6) + 16, 24, 128);
  }
  void ellipseGeom(double cx, double cy, double rx, double ry, bool outline) {
    int n = segments(rx, ry);
    if (!outline) {
      int c = add(cx, cy, colour, alpha);
      int first = static_cast<int>(sv.size());
      for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n;
        add(cx + rx * std::cos(a), cy + ry * std::sin(a), colour, alpha);
      }
      for (int i = 0; i < n; ++i) tri(c, first + i, first + (i + 1) % n);
    } else {
      int first = static_cast<int>(sv.size());
      double h = 0.5;
      for (int i = 0; i < n; ++i) {
        double a = 2 * M_PI * i / n, ca = std::cos(a), sa = std::sin(a);
        add(cx + (rx + h) * ca, cy + (ry + h) * sa, colour, alpha);
        add(cx + std::max(rx - h, 0.0) * ca, cy + std::max(ry - h, 0.0) * sa, colour, alpha);
      }
      for (int i = 0; i < n; ++i) {
        int o0 = first + 2 * i, i0 = o0 + 1, o1 = first + 2 * ((i + 1) % n), i1 = o1 + 1;
        tri(o0, o1, i1);
        tri(o0, i1, i0);
      }
    }
  }
  // Ear clipping; simple polygons of either winding.
  void fillPolygon(const std::vector<double>& xy) {
    int n = static_cast<int>(xy.size() / 2);
    if (n < 3) return;
    int first = static_cast<int>(sv.size());
    for (int i = 0; i < n; ++i) add(xy[2 * i], xy[2 * i + 1], colour, alpha);
    double area = 0;
    for (int i = 0; i < n; ++i) {
      int j = (i + 1) % n;
      area += xy[2 * i] * xy[2 * j + 1] - xy[2 * j] * xy[2 * i + 1];
    }
    double sgn = area >= 0 ? 1 : -1;
    std::vector<int>& rest = polyScratch;
    rest.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) rest[static_cast<std::size_t>(i)] = i;
    auto X = [&](int i) { return xy[2 * static_cast<std::size_t>(i)]; };
    auto Y = [&](int i) { return xy[2 * static_cast<std::size_t>(i) + 1]; };
    auto cross = [&](int a, int b, int c) {
      return (X(b) - X(a)) * (Y(c) - Y(a)) - (Y(b) - Y(a)) * (X(c) - X(a));
    };
    int guard = 0;
    while (rest.size() > 3 && guard++ < n * n) {
      bool cut = false;
      int m = static_cast<int>(rest.size());
      for (int k = 0; k < m; ++k) {
        int a = rest[static_cast<std::size_t>((k + m - 1) % m)], b = rest[static_cast<std::size_t>(k)],
            c = rest[static_cast<std::size_t>((k + 1) % m)];
        if (cross(a, b, c) * sgn <= 0) continue;
        bool inside = false;
        for (int q : rest) {
          if (q == a || q == b || q == c) continue;
          if (cross(a, b, q) * sgn > 0 && cross(b, c, q) * sgn > 0 && cross(c, a, q) * sgn > 0) {
            inside = true;
            break;
          }
        }
        if (inside) continue;
        tri(first + a, first + b, first + c);
        rest.erase(rest.begin() + k);
        cut = true;
        break;
      }
      if (!cut) break;  // degenerate: fall back to a fan of what is left
    }
    for (std::size_t k = 1; k + 1 < rest.size(); ++k)
      tri(first + rest[0], first + rest[k], first + rest[k + 1]);
  }

  // ---- sprites ----
  // A page is cut down to what it holds, in steps of a few texels.
  static int cutTo(int n) { return std::max(kLeastPage, (n + kPageStep - 1) / kPageStep * kPageStep); }
  int pageMax() const { return std::min(2048, be->maxTextureSize()); }

  // A page starts with its clear margin and the white block plain shapes sample.
  static Atlas freshPage(int w, int h, int group, bool loose) {
    Atlas a;
    a.w = w, a.h = h;
    a.group = group;
    a.loose = loose;
    a.x = kAtlasPad + kWhiteBlock + kAtlasPad;
    a.shelfY = kAtlasPad;
    a.shelfH = kWhiteBlock;
    return a;
  }
  // Made clear (no copy of its size is built to clear it). The white block goes in with the
  // first picture put on the page (or the first plain shape drawn from it): a back end may
  // give a texture made without pixels its memory only at its first update, so a group's
  // pages take theirs over the frames their pictures come in, not all in the frame it loads.
  void makePageTexture(Atlas& a) {
    a.tex = be->createTexture(a.w, a.h, nullptr);
    a.begun = false;
  }
  void beginPage(Atlas& a) {
    if (a.begun) return;
    a.begun = true;
    ++pagesBegunThisFrame;
    std::uint8_t white[kWhiteBlock * kWhiteBlock * 4];
    std::memset(white, 255, sizeof white);
    be->updateTexture(a.tex, kAtlasPad, kAtlasPad, kWhiteBlock, kWhiteBlock, white, kWhiteBlock * 4);
  }

  // The next shelf down, starting at the atlas's left edge (past its clear margin).
  static void newShelf(Atlas& a) {
    a.shelfY += a.shelfH + kAtlasPad;
    a.shelfH = 0;
    a.x = kAtlasPad;
  }

  // Room for a w x h image on the first of these pages with room, on its open shelf or on a
  // new one below it (a tall picture that starts a new page leaves the room at the foot of
  // the last one to later pictures); -1 when none has room.
  static int placeOn(std::vector<Atlas>& pages, int w, int h, int& px, int& py) {
    for (std::size_t k = 0; k < pages.size(); ++k) {
      Atlas& c = pages[k];
      bool fits = c.x + w + kAtlasPad <= c.w && c.shelfY + h + kAtlasPad <= c.h;
      if (!fits && c.shelfY + c.shelfH + kAtlasPad + h + kAtlasPad <= c.h && w + 2 * kAtlasPad <= c.w) {
        newShelf(c);
        fits = true;
      }
      if (!fits) continue;
      px = c.x, py = c.shelfY;
      c.x += w + kAtlasPad;
      c.right = std::max(c.right, c.x);
      c.shelfH = std::max(c.shelfH, h);
      return static_cast<int>(k);
    }
    return -1;
  }
  static Region regionOn(const Atlas& a, int px, int py, int w, int h) {
    Region r;
    r.tex = a.tex;
    const float W = static_cast<float>(a.w), H = static_cast<float>(a.h);
    r.u0 = px / W, r.v0 = py / H, r.u1 = (px + w) / W, r.v1 = (py + h) / H;
    return r;
  }
  // Big pictures (backdrops) get a texture of their own.
  bool ownTexture(int w, int h) const { return w + 2 * kAtlasPad > pageMax() / 2 || h + 2 * kAtlasPad > pageMax() / 2; }
  Region ownRegion(int w, int h) {
    Region r;
    r.tex = be->createTexture(w, h, nullptr);
    ownTextures.push_back(r.tex);
    r.u0 = 0, r.v0 = 0, r.u1 = 1, r.v1 = 1;
    return r;
  }

  // A sprite whose frames fill a good part of a page (a door's opening) is shown for a while
  // and then not for long: its frames get loose pages of their own, so that letting it go
  // (releaseSprite) gives those pages back.
  bool ownPages(int w, int h, int frames) const {
    return frames > 1 && static_cast<long>(frames) * w * h * 4 >= static_cast<long>(pageMax()) * pageMax();
  }

  // A picture queued alone (drawn before its group loaded, or defined after) goes on its
  // group's open pages; a new one is as tall as the picture's frames need.
  Region reserveLoose(SpriteId id, int group, int w, int h, int framesLeft, int& px, int& py) {
    if (ownTexture(w, h)) {
      px = py = 0;
      return ownRegion(w, h);
    }
    const SpriteDef& d = Sprites::def(id);
    const SpriteId only = ownPages(w, h, d.frames) ? id : kNoSprite;
    std::vector<Atlas> open;
    std::vector<std::size_t> at;
    for (std::size_t k = 0; k < atlases.size(); ++k)
      if (atlases[k].group == group && atlases[k].loose && atlases[k].only == only)
        open.push_back(atlases[k]), at.push_back(k);
    int k = placeOn(open, w, h, px, py);
    if (k >= 0) {
      atlases[at[static_cast<std::size_t>(k)]] = open[static_cast<std::size_t>(k)];
      return regionOn(open[static_cast<std::size_t>(k)], px, py, w, h);
    }
    const int top = kAtlasPad + kWhiteBlock + kAtlasPad;
    const int perRow = std::max(1, (pageMax() - kAtlasPad) / (w + kAtlasPad));
    const int rows = (framesLeft + perRow - 1) / perRow;
    const int need = top + rows * (h + kAtlasPad);
    int pageW = pageMax(), pageH = std::min(pageMax(), std::max(kLoosePage, cutTo(need)));
    // A page kept for one sprite's frames takes nothing else: it is laid out in the fewest
    // texels that hold them all (a back end may give a texture all its memory as it is made).
    if (only != kNoSprite) {
      for (int across = 1; across <= perRow; ++across) {
        const int down = (framesLeft + across - 1) / across;
        const int pw = cutTo(kAtlasPad + across * (w + kAtlasPad));
        const int ph = std::max(kLoosePage, cutTo(top + down * (h + kAtlasPad)));
        if (pw > pageMax() || ph > pageMax() || static_cast<long>(pw) * ph >= static_cast<long>(pageW) * pageH)
          continue;
        pageW = pw, pageH = ph;
      }
    }
    Atlas a = freshPage(pageW, pageH, group, true);
    a.only = only;
    makePageTexture(a);
    std::vector<Atlas> one{a};
    newShelf(one[0]);  // below the white block
    placeOn(one, w, h, px, py);
    atlases.push_back(one[0]);
    return regionOn(one[0], px, py, w, h);
  }

  int groupIndex(std::string_view name) {
    for (std::size_t g = 0; g < groups.size(); ++g)
      if (groups[g].name == name) return static_cast<int>(g);
    groups.emplace_back().name.assign(name);
    return static_cast<int>(groups.size()) - 1;
  }

  void ensureSlots(std::size_t i) {
    if (frames.size() <= i) frames.resize(i + 1), unpainted.resize(i + 1), spriteGroup.resize(i + 1, -1);
  }

  // Hands the sprite's frames, their places kept, to the painter.
  void submitFrames(SpriteId id, std::vector<std::shared_ptr<PaintJob>>& jobs) {
    const std::size_t i = static_cast<std::size_t>(id);
    unpainted[i] = std::move(jobs);
    queuedSprites.push_back(id);
    for (auto& j : unpainted[i]) painter->submit(j);
  }

  std::vector<std::shared_ptr<PaintJob>> jobsFor(SpriteId id) {
    const SpriteDef& d = Sprites::def(id);
    std::vector<std::shared_ptr<PaintJob>> jobs;
    for (int f = 0; f < std::max(1, d.frames); ++f) {
      auto j = std::make_shared<PaintJob>();
      j->paint = d.paint;
      j->frame = f, j->w = std::max(1, d.width), j->h = std::max(1, d.height);
      j->group = spriteGroup[static_cast<std::size_t>(id)];
      jobs.push_back(std::move(j));
    }
    return jobs;
  }

  // Keeps the sprite's places and hands its frames to the painter; true when it was not
  // queued before. A sprite of a group that loaded once and was let go brings its whole
  // group back, packed as it was.
  bool queueSprite(SpriteId id) {
    if (id < 0 || id >= Sprites::count()) return false;
    const std::size_t i = static_cast<std::size_t>(id);
    ensureSlots(i);
    if (!frames[i].empty()) return false;
    const SpriteDef& d = Sprites::def(id);
    const int g = groupIndex(d.group);
    spriteGroup[i] = g;
    // A group asked for, or loaded once and let go, comes in whole.
    const GroupInfo& gi = groups[static_cast<std::size_t>(g)];
    if ((gi.packed && !gi.held) || (!gi.packed && TextureGroups::state(d.group) != 0)) {
      packGroup(g);
      if (!frames[i].empty()) return true;
    }
    auto jobs = jobsFor(id);
    for (auto& j : jobs) {
      const int left = static_cast<int>(jobs.size() - frames[i].size());
      frames[i].push_back(reserveLoose(id, g, j->w, j->h, left, j->x, j->y));
      j->tex = frames[i].back().tex;
    }
    noteHeld(g, id);
    submitFrames(id, jobs);
    return true;
  }

  void noteHeld(int g, SpriteId id) {
    GroupInfo& gi = groups[static_cast<std::size_t>(g)];
    if (!gi.held) gi.since = frameNo + 1;
    gi.held = true;
    if (std::find(gi.sprites.begin(), gi.sprites.end(), id) == gi.sprites.end()) gi.sprites.push_back(id);
  }

  // The group's sprites not yet placed go on pages of their own, tallest first, so a shelf
  // holds pictures of much its own height rather than one tall one beside many short ones;
  // the last page only as big as what it holds.
  void packGroup(int g) {
    GroupInfo& gi = groups[static_cast<std::size_t>(g)];
    gi.packed = true;
    std::vector<SpriteId> ids;
    for (SpriteId id : tallestFirst(gi.name)) {
      ensureSlots(static_cast<std::size_t>(id));
      if (frames[static_cast<std::size_t>(id)].empty()) ids.push_back(id);
    }
    packOnto(g, ids, false);
  }

  // These sprites of the group, none placed yet, on new pages cut down to what they hold, in
  // this order. Loose pages take the group's later pictures in what room is left.
  void packOnto(int g, const std::vector<SpriteId>& ids, bool loose) {
    struct Spot {
      int page, x, y;
    };
    std::vector<Atlas> pages;
    std::vector<std::vector<std::shared_ptr<PaintJob>>> jobs;
    std::vector<std::vector<Spot>> spots;
    for (SpriteId id : ids) {
      spriteGroup[static_cast<std::size_t>(id)] = g;
      jobs.push_back(jobsFor(id));
      spots.emplace_back();
      for (auto& j : jobs.back()) {
        Spot sp{-1, 0, 0};
        if (!ownTexture(j->w, j->h)) {
          sp.page = placeOn(pages, j->w, j->h, sp.x, sp.y);
          if (sp.page < 0) {
            pages.push_back(freshPage(pageMax(), pageMax(), g, loose));
            newShelf(pages.back());
            sp.page = placeOn(pages, j->w, j->h, sp.x, sp.y);
          }
        }
        spots.back().push_back(sp);
      }
    }
    for (Atlas& a : pages) {
      a.w = std::min(a.w, cutTo(a.right));
      a.h = std::min(a.h, cutTo(a.shelfY + a.shelfH + kAtlasPad));
      makePageTexture(a);
    }
    for (std::size_t k = 0; k < ids.size(); ++k) {
      const std::size_t i = static_cast<std::size_t>(ids[k]);
      spriteGroup[i] = g;
      for (std::size_t f = 0; f < jobs[k].size(); ++f) {
        PaintJob& j = *jobs[k][f];
        const Spot& sp = spots[k][f];
        if (sp.page < 0) {
          frames[i].push_back(ownRegion(j.w, j.h));
          j.x = j.y = 0;
        } else {
          frames[i].push_back(regionOn(pages[static_cast<std::size_t>(sp.page)], sp.x, sp.y, j.w, j.h));
          j.x = sp.x, j.y = sp.y;
        }
        j.tex = frames[i].back().tex;
      }
      noteHeld(g, ids[k]);
      submitFrames(ids[k], jobs[k]);
    }
    atlases.insert(atlases.end(), pages.begin(), pages.end());
  }

  // Lets go of every picture of the group: its pages and its own textures. Drawn again, or
  // its room entered again, it is painted again.
  void releaseGroup(int g) {
    GroupInfo& gi = groups[static_cast<std::size_t>(g)];
    for (SpriteId id : gi.sprites) {
      const std::size_t i = static_cast<std::size_t>(id);
      for (auto& j : unpainted[i])
        if (!j->uploaded) painter->drop(*j);
      unpainted[i].clear();
      std::erase(queuedSprites, id);
      for (const Region& r : frames[i])
        if (!isAtlas(r.tex)) {
          be->destroyTexture(r.tex);
          std::erase(ownTextures, r.tex);
        }
      frames[i].clear();
    }
    std::erase_if(atlases, [&](const Atlas& a) {
      if (a.group != g) return false;
      be->destroyTexture(a.tex);
      return true;
    });
    gi.sprites.clear();
    gi.held = false;
  }

  // At the start of a frame: a group nothing in this room has drawn, that this room never
  // drew on an earlier visit, is let go once the room has gone on a while without it; at
  // once when the room before did not draw it either (the title's pictures as a run starts
  // from a room passed through quickly), so they are not held while the new room's come in.
  void releaseUnused() {
    for (std::size_t g = 0; g < groups.size(); ++g) {
      GroupInfo& gi = groups[g];
      // Pictures painted ahead for a room still to come (the title's during the splash) are
      // kept until something has drawn them.
      if (!gi.held || (gi.lastDrawn == 0 && keepAhead) || gi.lastDrawn >= roomStart ||
          (frameNo < roomStart + kUnusedFrames && gi.lastDrawn >= lastRoomStart))
        continue;
      if (std::find(roomGroups[room].begin(), roomGroups[room].end(), static_cast<int>(g)) != roomGroups[room].end())
        continue;
      releaseGroup(static_cast<int>(g));
    }
  }

  // A room entered again brings back, painted on the helpers, the groups it drew before.
  void enterRoom(std::string_view name) {
    room.assign(name);
    lastRoomStart = roomStart;
    roomStart = frameNo + 1;
    if (!draws) return;
    for (int g : roomGroups[room]) {
      GroupInfo& gi = groups[static_cast<std::size_t>(g)];
      if (gi.packed && !gi.held) packGroup(g);
    }
  }

  void noteDrawn(std::size_t i) {
    const int g = spriteGroup[i];
    if (g < 0) return;
    GroupInfo& gi = groups[static_cast<std::size_t>(g)];
    if (gi.lastDrawn < roomStart) {
      auto& in = roomGroups[room];
      if (std::find(in.begin(), in.end(), g) == in.end()) in.push_back(g);
      painter->prefer(g);
    }
    gi.lastDrawn = frameNo;
  }

  void upload(PaintJob& j) {
    if (j.uploaded) return;
    if (Atlas* page = atlasOf(j.tex)) beginPage(*page);
    be->updateTexture(j.tex, j.x, j.y, j.w, j.h, j.px.data(), j.w * 4);
    painter->taken(j.px.size());
    j.letPixelsGo();
    j.uploaded = true;
  }

  // Makes the sprite's frames ready now, painting here what no helper has begun.
  void completeSprite(SpriteId id) {
    auto& jobs = unpainted[static_cast<std::size_t>(id)];
    for (auto& j : jobs) {
      painter->finish(*j);
      upload(*j);
    }
    jobs.clear();
  }

  // Makes one frame of the sprite ready now; its other frames are left to the helpers.
  void completeFrame(SpriteId id, std::size_t f) {
    auto& jobs = unpainted[static_cast<std::size_t>(id)];
    if (f >= jobs.size()) return completeSprite(id);
    painter->finish(*jobs[f]);
    upload(*jobs[f]);
    if (std::all_of(jobs.begin(), jobs.end(), [](const auto& j) { return j->uploaded; })) jobs.clear();
  }

  // Puts in place each frame the helpers have painted since the last time. A picture that
  // would start a page waits for a later frame once this one has started one: starting a
  // page may cost the back end a page of memory cleared, and a frame should pay for one.
  void collectPainted() {
    pagesBegunThisFrame = 0;
    std::erase_if(queuedSprites, [&](SpriteId id) {
      auto& jobs = unpainted[static_cast<std::size_t>(id)];
      bool all = true;
      for (auto& j : jobs) {
        if (!Painter::painted(*j)) {
          all = false;
          continue;
        }
        if (!j->uploaded && pagesBegunThisFrame >= kPagesBegunPerFrame) {
          const Atlas* page = atlasOf(j->tex);
          if (page && !page->begun) {
            all = false;
            continue;
          }
        }
        upload(*j);
      }
      if (all) jobs.clear();
      return all;
    });
  }

  static std::vector<SpriteId> tallestFirst(std::string_view group) {
    std::vector<SpriteId> ids = Sprites::inGroup(group);
    std::stable_sort(ids.begin(), ids.end(),
                     [](SpriteId a, SpriteId b) { return Sprites::def(a).height > Sprites::def(b).height; });
    return ids;
  }

  // Pictures queued together (a screen still to come) are packed together, tallest first, on
  // pages cut down to them, rather than each on a page as wide as the widest a page can be.
  // A picture whose group comes in whole, or that takes pages of its own, goes as alone.
  void queueTogether(const std::vector<SpriteId>& ids) {
    std::vector<std::pair<int, std::vector<SpriteId>>> byGroup;
    for (SpriteId id : ids) {
      if (id < 0 || id >= Sprites::count()) continue;
      const std::size_t i = static_cast<std::size_t>(id);
      ensureSlots(i);
      if (!frames[i].empty()) continue;
      const SpriteDef& d = Sprites::def(id);
      const int g = groupIndex(d.group);
      const GroupInfo& gi = groups[static_cast<std::size_t>(g)];
      if ((gi.packed && !gi.held) || (!gi.packed && TextureGroups::state(d.group) != 0) ||
          ownPages(std::max(1, d.width), std::max(1, d.height), d.frames)) {
        queueSprite(id);
        continue;
      }
      auto it = std::find_if(byGroup.begin(), byGroup.end(), [&](const auto& e) { return e.first == g; });
      if (it == byGroup.end()) it = byGroup.insert(byGroup.end(), {g, {}});
      if (std::find(it->second.begin(), it->second.end(), id) == it->second.end()) it->second.push_back(id);
    }
    for (auto& [g, list] : byGroup) {
      std::stable_sort(list.begin(), list.end(),
                       [](SpriteId a, SpriteId b) { return Sprites::def(a).height > Sprites::def(b).height; });
      packOnto(g, list, true);
    }
  }

  void queueGroup(std::string_view group) {
    // Past a jump no room is known to come: a group is painted once a frame draws from it.
    if (!keepAhead) return;
    packGroup(groupIndex(group));
    // Without helpers a group is painted as it loads.
    if (painter->threads() == 0) collectAll();
  }

  void collectAll() {
    for (SpriteId id : queuedSprites) completeSprite(id);
    queuedSprites.clear();
  }

  void paintGroup(std::string_view group) {
    const int g = groupIndex(group);
    packGroup(g);
    for (SpriteId id : groups[static_cast<std::size_t>(g)].sprites) completeSprite(id);
  }

  // `whole`: every frame is wanted now (their places are read together), not only `frame`.
  const Region* region(SpriteId id, double frame, bool whole = false) {
    if (!draws || id < 0 || id >= Sprites::count()) return nullptr;
    const std::size_t i = static_cast<std::size_t>(id);
    // Drawn before its group loaded: queued alone; drawn before it is painted: painted
    // (or waited for) now, rather than show nothing. Only the frame drawn is waited for
    // while helpers are at hand: a door's first frame does not wait for its whole opening.
    queueSprite(id);
    auto& fr = frames[i];
    if (!unpainted[i].empty()) {
      const auto& jobs = unpainted[i];
      if (whole || painter->threads() == 0 || fr.empty()) {
        if (std::any_of(jobs.begin(), jobs.end(), [](const auto& j) { return !Painter::painted(*j); })) ++waitedFor;
        completeSprite(id);
      } else {
        const std::size_t f = frameIndex(frame, fr.size());
        if (f >= jobs.size() || !Painter::painted(*jobs[f])) ++waitedFor;
        completeFrame(id, f);
      }
    }
    noteDrawn(i);
    if (fr.empty()) return nullptr;
    return &fr[frameIndex(frame, fr.size())];
  }

  // A quad's four corners in output pixels, clockwise from the top-left: where the local
  // rectangle (lx, ly, lw, lh) goes once scaled, turned by the angle whose cosine and sine
  // are ca and sa, and moved to (x, y).
  struct Corners {
    float x[4], y[4];
  };
  static void turn(double angle, double& ca, double& sa) {
    ca = 1, sa = 0;  // most quads are upright: no trigonometry for them
    if (angle != 0) {
      const double rad = angle * M_PI / 180.0;
      ca = std::cos(rad);
      sa = std::sin(rad);
    }
  }
  [[gnu::always_inline]] Corners corners(double lx, double ly, double lw, double lh, double x, double y,
                                         double xs, double ys, double ca, double sa) const {
    // Each corner is (x + px ca + py sa, y - px sa + py ca), px and py its scaled local
    // place; worked two corners at a time, lane by lane the same sums as one at a time.
    using D2 = double __attribute__((vector_size(16)));
    using F2 = float __attribute__((vector_size(8)));
    const D2 lr = D2{lx, lx + lw} * xs, tb = D2{ly, ly + lh} * ys;
    const D2 xlr = x + lr * ca, ylr = y - lr * sa;  // left and right edges at the top, before py
    const D2 tbs = tb * sa, tbc = tb * ca;
    const F2 xt = __builtin_convertvector((xlr + tbs[0] + shakeDx) * sx + tx, F2);
    const F2 xb = __builtin_convertvector((xlr + tbs[1] + shakeDx) * sx + tx, F2);
    const F2 yt = __builtin_convertvector((ylr + tbc[0] + shakeDy) * sy + ty, F2);
    const F2 yb = __builtin_convertvector((ylr + tbc[1] + shakeDy) * sy + ty, F2);
    return Corners{{xt[0], xt[1], xb[1], xb[0]}, {yt[0], yt[1], yb[1], yb[0]}};
  }

  // A textured quad straight into its batch, as two triangles (0, 1, 2) and (0, 2, 3); the
  // texture rectangle (u0,v0)-(u1,v1) covers it. Written in place: built elsewhere and
  // copied, the vertices would be read back before their parts were stored.
  [[gnu::always_inline]] void submitQuad(TextureId tex, const Corners& q, float u0, float v0, float u1,
                                         float v1, int c, double a) {
    float x0 = q.x[0], y0 = q.y[0], x1 = x0, y1 = y0;
    for (int k = 0; k < 4; ++k) {
      x0 = std::min(x0, q.x[k]), y0 = std::min(y0, q.y[k]);
      x1 = std::max(x1, q.x[k]), y1 = std::max(y1, q.y[k]);
    }
    // Wholly off the output it shows nothing; the particles that have fallen off the bottom
    // would still be compared, marked and clipped every frame.
    if (offOutput(x0, y0, x1, y1)) return;
    Batch& target = batchFor(tex, false, x0, y0, x1, y1);
    const int base = static_cast<int>(target.v.size());
    const std::uint8_t r = static_cast<std::uint8_t>(colourRed(c)),
                       g = static_cast<std::uint8_t>(colourGreen(c)),
                       b = static_cast<std::uint8_t>(colourBlue(c)), al = byte(a);
    Vertex* v = target.v.extend(4);
    v[0] = Vertex{q.x[0], q.y[0], r, g, b, al, u0, v0};
    v[1] = Vertex{q.x[1], q.y[1], r, g, b, al, u1, v0};
    v[2] = Vertex{q.x[2], q.y[2], r, g, b, al, u1, v1};
    v[3] = Vertex{q.x[3], q.y[3], r, g, b, al, u0, v1};
    int* idx = target.idx.extend(6);
    idx[0] = base, idx[1] = base + 1, idx[2] = base + 2;
    idx[3] = base, idx[4] = base + 2, idx[5] = base + 3;
  }

  void texQuad(TextureId tex, float u0, float v0, float u1, float v1, double lx, double ly, double lw,
               double lh, double x, double y, double xs, double ys, double angle, int c, double a,
               bool snap) {
    double ca, sa;
    turn(angle, ca, sa);
    Corners q = corners(lx, ly, lw, lh, x, y, xs, ys, ca, sa);
    if (snap) {
      // Unscaled, unturned text stays on whole pixels so it is sharp.
      float fx = std::round(q.x[0]) - q.x[0], fy = std::round(q.y[0]) - q.y[0];
      for (int k = 0; k < 4; ++k) q.x[k] += fx, q.y[k] += fy;
    }
    submitQuad(tex, q, u0, v0, u1, v1, c, a);
  }

  // Which of n frames a fractional frame number shows: its whole part, wrapping.
  static std::size_t frameIndex(double frame, std::size_t n) {
    const int k = static_cast<int>(n);
    int i = static_cast<int>(std::floor(frame));
    if (static_cast<unsigned>(i) < static_cast<unsigned>(k))
      return static_cast<std::size_t>(i);  // no division
    i %= k;
    if (i < 0) i += k;
    return static_cast<std::size_t>(i);
  }

  // A sprite's painted frames and the local rectangle its whole frame covers, as
  // spriteExt draws it; null when it draws nothing.
  const std::vector<Region>* wholeFrames(SpriteId s, double& lx, double& ly, double& lw, double& lh) {
    if (s < 0 || s >= Sprites::count() || !region(s, 0, true)) return nullptr;
    const SpriteDef& d = Sprites::def(s);
    if (d.width < 1 || d.height < 1) return nullptr;  // no pixels to cut the frame from
    lx = -d.xorigin, ly = -d.yorigin, lw = d.width, lh = d.height;
    return &frames[static_cast<std::size_t>(s)];
  }

  void spriteGeneric(SpriteId s, double frame, double srcL, double srcT, double srcW, double srcH, double lx,
                     double ly, double x, double y, double xs, double ys, double angle, int c, double a) {
    const Region* r = region(s, frame);
    if (!r) return;
    const SpriteDef& d = Sprites::def(s);
    double W = std::max(1, d.width), H = std::max(1, d.height);
    srcL = std::clamp(srcL, 0.0, W);
    srcT = std::clamp(srcT, 0.0, H);
    srcW = std::clamp(srcW, 0.0, W - srcL);
    srcH = std::clamp(srcH, 0.0, H - srcT);
    if (srcW <= 0 || srcH <= 0) return;
    float du = r->u1 - r->u0, dv = r->v1 - r->v0;
    float u0 = r->u0 + static_cast<float>(srcL / W) * du,
          u1 = r->u0 + static_cast<float>((srcL + srcW) / W) * du;
    float v0 = r->v0 + static_cast<float>(srcT / H) * dv,
          v1 = r->v0 + static_cast<float>((srcT + srcH) / H) * dv;
    texQuad(r->tex, u0, v0, u1, v1, lx, ly, srcW, srcH, x, y, xs, ys, angle, c, a, false);
  }

  DrawRecord* spriteRecord(SpriteId s, double frame, double x, double y, double xs, double ys, double angle,
                           int c, double a) {
    if (!recording) return nullptr;
    DrawRecord& r = record(DrawRecord::Kind::Sprite, x, y);
    r.sprite = s;
    r.name = Sprites::def(s).name;
    r.frame = frame;
    r.xscale = xs;
    r.yscale = ys;
    r.angle = angle;
    r.colour = c;
    r.alpha = a;
    return &r;
  }

  // ---- text ----
  bool isDigitFont(int f) const {
    return f >= kFirstDigitFont && f < kFirstDigitFont + static_cast<int>(digitFonts.size());
  }
  int face() const { return font >= 0 && font < text::kTableFonts ? font : 0; }

  double measureLine(std::string_view line) const {
    if (isDigitFont(font)) {
      const SpriteDef& d = Sprites::def(digitFonts[static_cast<std::size_t>(font - kFirstDigitFont)].sprite);
      int n = 0;
      for (char ch : line)
        if (ch >= '0' && ch <= '9') ++n;
      return static_cast<double>(n) * d.width;
    }
    return text::lineWidth(face(), line);
  }
  double fontLineHeight() const {
    if (isDigitFont(font))
      return Sprites::def(digitFonts[static_cast<std::size_t>(font - kFirstDigitFont)].sprite).height;
    return text::lineHeight(face());
  }

  void memoKeyFor(int fontId, double width, std::string_view text) {
    if (const std::uint64_t gen = Sprites::generation(); gen != memoSpriteGen) {
      wrapMemo.clear();
      richMemo.clear();
      memoSpriteGen = gen;
    }
    memoKey.assign(reinterpret_cast<const char*>(&fontId), sizeof fontId);
    memoKey.append(reinterpret_cast<const char*>(&width), sizeof width);
    memoKey.append(text);
  }

  void layoutLines(std::string_view s, double wrap) {
    const auto measure = [this](std::string_view l) { return measureLine(l); };
    // Unwrapped, the text is only cut at its line breaks: nothing to keep, and counters would
    // fill the memo with every value they pass.
    if (wrap <= 0) {
      text::wrapLines(s, wrap, measure, lines);
      return;
    }
    memoKeyFor(font, wrap, s);
    if (auto it = wrapMemo.find(memoKey); it != wrapMemo.end()) {
      lines.clear();
      for (const auto& [at, n] : it->second) lines.push_back(s.substr(at, n));
      return;
    }
    text::wrapLines(s, wrap, measure, lines);
    if (wrapMemo.size() >= kLayoutMemoMax) wrapMemo.clear();
    auto& spans = wrapMemo[memoKey];
    for (std::string_view l : lines)
      spans.emplace_back(static_cast<std::uint32_t>(l.data() - s.data()), static_cast<std::uint32_t>(l.size()));
  }

  const rich::Layout& richLayoutOf(std::string_view markup, double width) {
    memoKeyFor(face(), width, markup);
    auto it = richMemo.find(memoKey);
    if (it == richMemo.end()) {
      if (richMemo.size() >= kLayoutMemoMax) richMemo.clear();
      it = richMemo.try_emplace(memoKey).first;
      it->second.markup.assign(markup);
      rich::layout(it->second.markup, face(), width, it->second.layout);
    }
    return it->second.layout;
  }

  double blockWidth(std::string_view s, double wrap) {
    layoutLines(s, wrap);
    double w = 0;
    for (std::string_view l : lines) w = std::max(w, measureLine(l));
    return w;
  }

  const TextEntry* cachedLine(int fc, std::string_view line) {
    auto& m = textCache[static_cast<std::size_t>(fc)];
    auto it = m.find(line);
    if (it != m.end()) {
      it->second.lastUse = frameNo;
      return &it->second;
    }
    int w = 0, h = 0;
    if (!text::rasterise(fc, line, rasterScratch, w, h)) return nullptr;
    ++rasterisedThisFrame;
    if (textCount >= kTextCacheMax) evictText();
    TextEntry e;
    e.tex = be->createTexture(w, h, rasterScratch.data());
    e.w = w;
    e.h = h;
    e.lastUse = frameNo;
    ++textCount;
    return &m.emplace(std::string(line), e).first->second;
  }

  void dropTextUnusedSince(std::uint64_t cut) {
    for (auto& m : textCache)
      for (auto it = m.begin(); it != m.end();) {
        if (it->second.lastUse <= cut) {
          be->destroyTexture(it->second.tex);
          it = m.erase(it);
          --textCount;
        } else {
          ++it;
        }
      }
  }

  // Drops the least recently drawn quarter of the lines (never this frame's).
  void evictText() {
    std::vector<std::uint64_t> uses;
    uses.reserve(textCount);
    for (auto& m : textCache)
      for (auto& [k, e] : m) uses.push_back(e.lastUse);
    std::nth_element(uses.begin(), uses.begin() + static_cast<std::ptrdiff_t>(uses.size() / 4), uses.end());
    dropTextUnusedSince(std::min(uses[uses.size() / 4], frameNo - 1));
  }

  void drawLine(int fc, std::string_view line, double lx, double ly, double x, double y, double xs, double ys,
                double angle, int c, double a) {
    if (isDigitFont(font)) {
      SpriteId sp = digitFonts[static_cast<std::size_t>(font - kFirstDigitFont)].sprite;
      const SpriteDef& d = Sprites::def(sp);
      double cx = lx;
      for (char ch : line) {
        if (ch < '0' || ch > '9') continue;
        spriteGeneric(sp, ch - '0', 0, 0, d.width, d.height, cx, ly, x, y, xs, ys, angle, c, a);
        cx += d.width;
      }
      return;
    }
    const TextEntry* e = cachedLine(fc, line);
    if (!e) return;
    bool snap = angle == 0 && xs == 1 && ys == 1 && std::abs(sx - 1) < 1e-9 && std::abs(sy - 1) < 1e-9;
    texQuad(e->tex, 0, 0, 1, 1, lx, ly, e->w, e->h, x, y, xs, ys, angle, c, a, snap);
  }

  void textBlock(double x, double y, std::string_view s, double sep, double wrap, double xs, double ys,
                 double angle) {
    if (recording) {
      DrawRecord& r = record(DrawRecord::Kind::Text, x, y);
      r.name.assign(s);
      r.sep = sep;
      r.wrapWidth = wrap;
      r.xscale = xs;
      r.yscale = ys;
      r.angle = angle;
      r.outline = textOutline;
    }
    if (!draws || s.empty()) return;
    layoutLines(s, wrap);
    double lh = sep < 0 ? fontLineHeight() : sep;
    double total = lh * static_cast<double>(lines.size());
    double y0 = va == VAlign::Top ? 0 : va == VAlign::Middle ? -total / 2 : -total;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::string_view l = lines[i];
      if (l.empty()) continue;
      double lw = measureLine(l);
      double lx = ha == HAlign::Left ? 0 : ha == HAlign::Center ? -lw / 2 : -lw;
      if (ha == HAlign::Center) lx = std::floor(lx);
      drawLine(face(), l, lx, y0 + lh * static_cast<double>(i), x, y, xs, ys, angle, colour, alpha);
    }
  }
};

std::unique_ptr<RenderBackend> makeRecordingBackend(int outW, int outH) {
  return std::make_unique<RecordingBackend>(outW, outH);
}

Gfx::Gfx(std::unique_ptr<RenderBackend> backend) : impl_(std::make_unique<Impl>(std::move(backend))) {}
Gfx::~Gfx() = default;

void Gfx::setColour(int bgr) { impl_->colour = bgr & 0xFFFFFF; }
int Gfx::colour() const { return impl_->colour; }
void Gfx::setAlpha(double a) { impl_->alpha = std::clamp(a, 0.0, 1.0); }
double Gfx::alpha() const { return impl_->alpha; }
void Gfx::setFont(int font) { impl_->font = font; }
int Gfx::font() const { return impl_->font; }
void Gfx::setHAlign(HAlign a) { impl_->ha = a; }
void Gfx::setVAlign(VAlign a) { impl_->va = a; }
HAlign Gfx::hAlign() const { return impl_->ha; }
VAlign Gfx::vAlign() const { return impl_->va; }
void Gfx::setTextOutline(bool on) { impl_->textOutline = on; }
void Gfx::setAdditive(bool on) { impl_->additive = on; }
bool Gfx::additive() const { return impl_->additive; }

// ---- sprites ----

void Gfx::sprite(SpriteId s, double frame, double x, double y) {
  spriteExt(s, frame, x, y, 1, 1, 0, kWhite, impl_->alpha);
}

void Gfx::spriteExt(SpriteId s, double frame, double x, double y, double xscale, double yscale, double angle,
                    int blend, double alpha) {
  Impl& m = *impl_;
  if (s < 0 || s >= Sprites::count()) return;
  m.spriteRecord(s, frame, x, y, xscale, yscale, angle, blend, alpha);
  if (!m.draws) return;
  const SpriteDef& d = Sprites::def(s);
  m.spriteGeneric(s, frame, 0, 0, d.width, d.height, -d.xorigin, -d.yorigin, x, y, xscale, yscale, angle,
                  blend, alpha);
}

void Gfx::spriteQuads(const SpriteQuad* q, std::size_t n) {
  Impl& m = *impl_;
  if (m.recording) {
    const int count = Sprites::count();
    for (std::size_t i = 0; i < n; ++i)
      if (q[i].sprite >= 0 && q[i].sprite < count)
        m.spriteRecord(q[i].sprite, q[i].frame, q[i].x, q[i].y, q[i].xscale, q[i].yscale, q[i].angle,
                       q[i].blend, q[i].alpha);
  }
  if (!m.draws) return;
  const bool wasAdditive = m.additive;
  SpriteId cur = kNoSprite;
  const std::vector<Region>* fr = nullptr;
  double lx = 0, ly = 0, lw = 0, lh = 0;
  // The turns of a block first: a loop of library calls alone, and one of arithmetic alone.
  constexpr std::size_t kBlock = 64;
  double ca[kBlock], sa[kBlock];
  for (std::size_t at = 0; at < n; at += kBlock) {
    const std::size_t k = std::min(kBlock, n - at);
    for (std::size_t i = 0; i < k; ++i) Impl::turn(q[at + i].angle, ca[i], sa[i]);
    for (std::size_t i = 0; i < k; ++i) {
      const SpriteQuad& e = q[at + i];
      if (e.sprite != cur || !fr) {
        cur = e.sprite;
        fr = m.wholeFrames(cur, lx, ly, lw, lh);
        if (!fr) continue;
      }
      const Region& r = (*fr)[Impl::frameIndex(e.frame, fr->size())];
      m.additive = e.additive;
      // The whole frame: the sums spriteGeneric makes for a source rectangle of the full size.
      m.submitQuad(r.tex, m.corners(lx, ly, lw, lh, e.x, e.y, e.xscale, e.yscale, ca[i], sa[i]), r.u0, r.v0,
                   r.u0 + (r.u1 - r.u0), r.v0 + (r.v1 - r.v0), e.blend, e.alpha);
    }
  }
  m.additive = wasAdditive;
}

void Gfx::spritePartExt(SpriteId s, double frame, double left, double top, double w, double h, double x,
                        double y, double xscale, double yscale, int blend, double alpha) {
  Impl& m = *impl_;
  if (s < 0 || s >= Sprites::count()) return;
  if (DrawRecord* r = m.spriteRecord(s, frame, x, y, xscale, yscale, 0, blend, alpha)) {
    r->x2 = w;
    r->y2 = h;
  }
  if (!m.draws) return;
  m.spriteGeneric(s, frame, left, top, w, h, 0, 0, x, y, xscale, yscale, 0, blend, alpha);
}

void Gfx::spriteStretched(SpriteId s, double frame, double x, double y, double w, double h, int blend,
                          double alpha) {
  Impl& m = *impl_;
  if (s < 0 || s >= Sprites::count()) return;
  const SpriteDef& d = Sprites::def(s);
  double xs = w / std::max(1, d.width), ys = h / std::max(1, d.height);
  if (DrawRecord* r = m.spriteRecord(s, frame, x, y, xs, ys, 0, blend, alpha)) {
    r->x2 = x + w;
    r->y2 = y + h;
  }
  if (!m.draws) return;
  m.spriteGeneric(s, frame, 0, 0, d.width, d.height, 0, 0, x, y, xs, ys, 0, blend, alpha);
}

void Gfx::spriteRegionExt(SpriteId s, double frame, double left, double top, double w, double h, double x,
                          double y, double xscale, double yscale, double angle, int blend, double alpha) {
  Impl& m = *impl_;
  if (s < 0 || s >= Sprites::count()) return;
  if (DrawRecord* r = m.spriteRecord(s, frame, x, y, xscale, yscale, angle, blend, alpha)) {
    r->x2 = w;
    r->y2 = h;
  }
  if (!m.draws) return;
  const SpriteDef& d = Sprites::def(s);
  m.spriteGeneric(s, frame, left, top, w, h, left - d.xorigin, top - d.yorigin, x, y, xscale, yscale, angle,
                  blend, alpha);
}

double Gfx::spriteWidth(SpriteId s) const {
  return s < 0 || s >= Sprites::count() ? 0 : Sprites::def(s).width;
}
double Gfx::spriteHeight(SpriteId s) const {
  return s < 0 || s >= Sprites::count() ? 0 : Sprites::def(s).height;
}

void Gfx::loadGroup(std::string_view group) {
  if (impl_->draws) impl_->paintGroup(group);
}

void Gfx::paintAhead(SpriteId s) {
  Impl& m = *impl_;
  if (!m.draws || !m.keepAhead) return;
  // Without helpers the frames are painted as first drawn, as they would be anyway.
  if (m.painter->threads() == 0) return;
  m.queueSprite(s);
}

void Gfx::paintAhead(const std::vector<SpriteId>& ids) {
  Impl& m = *impl_;
  if (!m.draws || !m.keepAhead || m.painter->threads() == 0) return;
  m.queueTogether(ids);
}

std::size_t Gfx::pageBytes() const {
  std::size_t n = 0;
  for (const Atlas& a : impl_->atlases) n += static_cast<std::size_t>(a.w) * static_cast<std::size_t>(a.h) * 4;
  return n;
}

bool Gfx::inPlace(SpriteId s) const {
  const Impl& m = *impl_;
  const std::size_t i = static_cast<std::size_t>(s);
  return m.draws && s >= 0 && i < m.frames.size() && !m.frames[i].empty() && m.unpainted[i].empty();
}

void Gfx::setPaintThreads(int n) {
  Impl& m = *impl_;
  if (!m.draws) return;
  m.collectAll();
  m.painter = std::make_unique<Painter>(std::max(0, n));
}

bool Gfx::releaseSprite(SpriteId s) {
  Impl& m = *impl_;
  if (!m.draws || s < 0 || static_cast<std::size_t>(s) >= m.frames.size()) return false;
  auto& fr = m.frames[static_cast<std::size_t>(s)];
  if (fr.empty()) return false;
  // An atlas keeps its places, but for pages kept for this sprite alone.
  const bool paged = m.isAtlas(fr[0].tex);
  if (paged && !std::all_of(fr.begin(), fr.end(), [&](const Region& r) {
        const Atlas* a = m.atlasOf(r.tex);
        return a && a->only == s;
      }))
    return false;
  // Frames not painted yet are not wanted any more; a helper painting one finishes first.
  for (auto& j : m.unpainted[static_cast<std::size_t>(s)])
    if (!j->uploaded) m.painter->drop(*j);
  m.unpainted[static_cast<std::size_t>(s)].clear();
  std::erase(m.queuedSprites, s);
  if (paged) {
    std::erase_if(m.atlases, [&](const Atlas& a) {
      if (a.only != s) return false;
      m.be->destroyTexture(a.tex);
      return true;
    });
    if (const int g = m.spriteGroup[static_cast<std::size_t>(s)]; g >= 0)
      std::erase(m.groups[static_cast<std::size_t>(g)].sprites, s);
  } else {
    for (const Region& r : fr) {
      m.be->destroyTexture(r.tex);
      std::erase(m.ownTextures, r.tex);
    }
  }
  fr.clear();
  return true;
}

void Gfx::roomStarted(std::string_view room) { impl_->enterRoom(room); }
void Gfx::skippedAhead() { impl_->keepAhead = false; }

int Gfx::picturesWaitedFor() const { return impl_->waitedFor; }

std::size_t Gfx::paintedBytesHeld() const {
  std::size_t n = 0;
  for (const auto& jobs : impl_->unpainted)
    for (const auto& j : jobs)
      if (Painter::painted(*j)) n += j->px.capacity();  // only the painting thread writes it before
  return n;
}

int Gfx::paintThreads() const { return impl_->painter ? impl_->painter->threads() : 0; }

void Gfx::finishPainting() {
  if (impl_->draws) impl_->collectAll();
}

bool Gfx::allPainted() const { return impl_->queuedSprites.empty(); }

// ---- primitives ----

void Gfx::line(double x1, double y1, double x2, double y2, double width) {
  lineColour(x1, y1, x2, y2, width, impl_->colour, impl_->colour);
}

void Gfx::lineColour(double x1, double y1, double x2, double y2, double width, int c1, int c2) {
  Impl& m = *impl_;
  if (m.recording) {
    DrawRecord& r = m.record(DrawRecord::Kind::Line, x1, y1);
    r.x2 = x2 + m.shakeDx;
    r.y2 = y2 + m.shakeDy;
    r.xscale = width;
    r.colour = c1;
    r.colour2 = c2;
  }
  if (!m.draws) return;
  m.thickLine(x1, y1, x2, y2, width, c1, c2);
  m.submit(kNoTexture, true);
}

void Gfx::rect(double x1, double y1, double x2, double y2, bool outline) {
  int c = impl_->colour;
  rectColour(x1, y1, x2, y2, c, c, c, c, outline);
}

void Gfx::rectColour(double x1, double y1, double x2, double y2, int c1, int c2, int c3, int c4,
                     bool outline) {
  Impl& m = *impl_;
  if (x1 > x2) std::swap(x1, x2), std::swap(c1, c2), std::swap(c3, c4);
  if (y1 > y2) std::swap(y1, y2), std::swap(c1, c4), std::swap(c2, c3);
  if (m.recording) {
    DrawRecord& r = m.record(DrawRecord::Kind::Rect, x1, y1);
    r.x2 = x2 + m.shakeDx;
    r.y2 = y2 + m.shakeDy;
    r.colour = c1;
    r.colour2 = c3;
    r.outline = outline;
  }
  if (!m.draws) return;
  if (!outline) {
    m.quad4(x1, y1, x2, y1, x2, y2, x1, y2, c1, c2, c3, c4);
  } else {
    // One room pixel wide, inside the rectangle.
    m.quad4(x1, y1, x2, y1, x2, y1 + 1, x1, y1 + 1, c1, c2, c2, c1);
    m.quad4(x1, y2 - 1, x2, y2 - 1, x2, y2, x1, y2, c4, c3, c3, c4);
    m.quad4(x1, y1 + 1, x1 + 1, y1 + 1, x1 + 1, y2 - 1, x1, y2 - 1, c1, c1, c4, c4);
    m.quad4(x2 - 1, y1 + 1, x2, y1 + 1, x2, y2 - 1, x2 - 1, y2 - 1, c2, c2, c3, c3);
  }
  m.submit(kNoTexture, true);
}

void Gfx::circle(double x, double y, double r, bool outline) {
  Impl& m = *impl_;
  if (m.recording) {
    DrawRecord& rec = m.record(DrawRecord::Kind::Circle, x, y);
    rec.x2 = r;
    rec.outline = outline;
  }
  if (!m.draws || r <= 0) return;
  m.ellipseGeom(x, y, r, r, outline);
  m.submit(kNoTexture, true);
}

void Gfx::ellipse(double x1, double y1, double x2, double y2, bool outline) {
  Impl& m = *impl_;
  if (m.recording) {
    DrawRecord& rec = m.record(DrawRecord::Kind::Ellipse, x1, y1);
    rec.x2 = x2 + m.shakeDx;
    rec.y2 = y2 + m.shakeDy;
    rec.outline = outline;
  }
  if (!m.draws) return;
  double rx = std::abs(x2 - x1) / 2, ry = std::abs(y2 - y1) / 2;
  if (rx <= 0 || ry <= 0) return;
  m.ellipseGeom((x1 + x2) / 2, (y1 + y2) / 2, rx, ry, outline);
  m.submit(kNoTexture, true);
}

void Gfx::triangle(double x1, double y1, double x2, double y2, double x3, double y3, bool outline) {
  Impl& m = *impl_;
  if (m.recording) {
    DrawRecord& rec = m.record(DrawRecord::Kind::Triangle, x1, y1);
    rec.x2 = x2 + m.shakeDx;
    rec.y2 = y2 + m.shakeDy;
    rec.frame = 3;
    rec.outline = outline;
  }
  if (!m.draws) return;
  if (outline) {
    m.thickLine(x1, y1, x2, y2, 1, m.colour, m.colour);
    m.thickLine(x2, y2, x3, y3, 1, m.colour, m.colour);
    m.thickLine(x3, y3, x1, y1, 1, m.colour, m.colour);
  } else {
    m.tri(m.add(x1, y1, m.colour, m.alpha), m.add(x2, y2, m.colour, m.alpha),
          m.add(x3, y3, m.colour, m.alpha));
  }
  m.submit(kNoTexture, true);
}

void Gfx::polygon(const std::vector<double>& xy, bool outline) {
  Impl& m = *impl_;
  if (xy.size() < 4) return;
  if (m.recording) {
    DrawRecord& rec = m.record(DrawRecord::Kind::Polygon, xy[0], xy[1]);
    rec.x2 = xy[2] + m.shakeDx;
    rec.y2 = xy[3] + m.shakeDy;
    rec.frame = static_cast<double>(xy.size() / 2);  // corner count
    rec.outline = outline;
  }
  if (!m.draws) return;
  if (outline) {
    std::size_t n = xy.size() / 2;
    for (std::size_t i = 0; i < n; ++i) {
      std::size_t j = (i + 1) % n;
      m.thickLine(xy[2 * i], xy[2 * i + 1], xy[2 * j], xy[2 * j + 1], 1, m.colour, m.colour);
    }
  } else {
    m.fillPolygon(xy);
  }
  m.submit(kNoTexture, true);
}

// ---- text ----

void Gfx::text(double x, double y, std::string_view s) { impl_->textBlock(x, y, s, -1, -1, 1, 1, 0); }

void Gfx::textExt(double x, double y, std::string_view s, double sep, double wrapWidth) {
  impl_->textBlock(x, y, s, sep, wrapWidth, 1, 1, 0);
}

void Gfx::textTransformed(double x, double y, std::string_view s, double xscale, double yscale,
                          double angle) {
  impl_->textBlock(x, y, s, -1, -1, xscale, yscale, angle);
}

void Gfx::textExtTransformed(double x, double y, std::string_view s, double sep, double wrapWidth,
                             double xscale, double yscale, double angle) {
  impl_->textBlock(x, y, s, sep, wrapWidth, xscale, yscale, angle);
}

double Gfx::textWidth(std::string_view s) const { return impl_->blockWidth(s, -1); }

double Gfx::textHeight(std::string_view s) const { return textHeightExt(s, -1, -1); }

double Gfx::textWidthExt(std::string_view s, double /*sep*/, double wrapWidth) const {
  return impl_->blockWidth(s, wrapWidth);
}

double Gfx::textHeightExt(std::string_view s, double sep, double wrapWidth) const {
  impl_->layoutLines(s, wrapWidth);
  double lh = sep < 0 ? impl_->fontLineHeight() : sep;
  return lh * static_cast<double>(impl_->lines.size());
}

double Gfx::lineHeight() const { return impl_->fontLineHeight(); }

void Gfx::richText(double x, double y, std::string_view markup, double width) {
  Impl& m = *impl_;
  if (m.recording) {
    DrawRecord& r = m.record(DrawRecord::Kind::RichText, x, y);
    r.name.assign(markup);
    r.x2 = width;
    r.wrapWidth = width;
  }
  if (!m.draws || markup.empty()) return;
  const rich::Layout& l = m.richLayoutOf(markup, width);
  double boxW = width;
  if (boxW <= 0)
    for (double lw : l.lineWidths) boxW = std::max(boxW, lw);
  double align = m.ha == HAlign::Left ? 0 : m.ha == HAlign::Center ? 0.5 : 1;
  double left = x - boxW * align;
  double top = m.va == VAlign::Top ? y : m.va == VAlign::Middle ? y - l.height() / 2 : y - l.height();
  left = std::floor(left);
  top = std::floor(top);
  int savedFont = m.font;
  m.font = m.face();
  for (const rich::Piece& p : l.pieces) {
    double px = left + p.x + std::floor(rich::alignOffset(l, rich::lineOf(l, p), boxW, align));
    double py = top + p.y;
    if (p.icon != kNoSprite) {
      const SpriteDef& d = Sprites::def(p.icon);
      m.spriteGeneric(p.icon, p.iconFrame, 0, 0, d.width, d.height, 0, 0, px, py, p.w / std::max(1, d.width),
                      p.h / std::max(1, d.height), 0, kWhite, m.alpha);
    } else {
      m.drawLine(p.face, p.text, 0, 0, px, py, 1, 1, 0, p.hasColour ? p.colour : m.colour, m.alpha);
    }
  }
  m.font = savedFont;
}

double Gfx::richTextHeight(std::string_view markup, double width) const {
  Impl& m = *impl_;
  return m.richLayoutOf(markup, width).height();
}

int Gfx::makeDigitFont(SpriteId digits) {
  Impl& m = *impl_;
  for (std::size_t i = 0; i < m.digitFonts.size(); ++i)
    if (m.digitFonts[i].sprite == digits) return kFirstDigitFont + static_cast<int>(i);
  m.digitFonts.push_back({digits});
  return kFirstDigitFont + static_cast<int>(m.digitFonts.size()) - 1;
}

// ---- passes and view ----

bool Gfx::inGuiPass() const { return impl_->gui; }
double Gfx::guiWidth() const { return impl_->guiW; }
double Gfx::guiHeight() const { return impl_->guiH; }

void Gfx::setGuiSize(double w, double h) {
  if (w <= 0 || h <= 0) return;
  impl_->guiW = w;
  impl_->guiH = h;
  impl_->setPassTransform();
}

void Gfx::setShake(std::string_view layer, double magnitude, double speed) {
  Impl& m = *impl_;
  for (ShakeState& s : m.shakes)
    if (s.layer == layer) {
      s.magnitude = magnitude;
      s.speed = speed;
      return;
    }
  ShakeState s;
  s.layer.assign(layer);
  s.magnitude = magnitude;
  s.speed = speed;
  m.shakes.push_back(std::move(s));
}

void Gfx::clearShake(std::string_view layer) {
  auto& v = impl_->shakes;
  v.erase(std::remove_if(v.begin(), v.end(), [&](const ShakeState& s) { return s.layer == layer; }), v.end());
  if (impl_->layer == layer) impl_->shakeDx = impl_->shakeDy = 0;
}

void Gfx::shakeOffset(std::string_view layer, double& dx, double& dy) const {
  dx = dy = 0;
  for (const ShakeState& s : impl_->shakes)
    if (s.layer == layer) dx = s.dx, dy = s.dy;
}

void Gfx::setClearColour(int bgr) { impl_->clearColour = bgr; }

void Gfx::outputToRoom(double px, double py, double& roomX, double& roomY) const {
  const Impl& m = *impl_;
  roomX = m.viewX + (px - m.ox) * m.viewW / m.ow;
  roomY = m.viewY + (py - m.oy) * m.viewH / m.oh;
}

void Gfx::outputToGui(double px, double py, double& guiX, double& guiY) const {
  const Impl& m = *impl_;
  guiX = (px - m.ox) * m.guiW / m.ow;
  guiY = (py - m.oy) * m.guiH / m.oh;
}

const std::vector<DrawRecord>& Gfx::records() const { return impl_->records; }
void Gfx::clearRecords() { impl_->records.clear(); }
void Gfx::setRecording(bool on) { impl_->recording = on; }
bool Gfx::recording() const { return impl_->recording; }
int Gfx::textRasterisedLastFrame() const { return impl_->rasterisedLastFrame; }
double Gfx::presentMsLastFrame() const { return impl_->presentMs; }

void Gfx::beginFrame(double viewX, double viewY, double viewW, double viewH) {
  Impl& m = *impl_;
  m.records.clear();
  m.viewX = viewX;
  m.viewY = viewY;
  m.viewW = viewW > 0 ? viewW : 1920;
  m.viewH = viewH > 0 ? viewH : 1080;
  m.gui = false;
  m.inFrame = true;
  m.layer.clear();
  m.shakeDx = m.shakeDy = 0;
  m.rasterisedThisFrame = 0;
  ++m.frameNo;
  if (m.frameNo % kTextSweepEvery == 0 && m.frameNo > kTextUnusedFrames)
    m.dropTextUnusedSince(m.frameNo - kTextUnusedFrames);
  if (m.draws) {
    const bool painting = !m.queuedSprites.empty();
    m.collectPainted();
    m.releaseUnused();
#if defined(__GLIBC__)
    // Painting leaves each helper's heap holding the layers it freed: given back once done.
    if (painting && m.queuedSprites.empty()) malloc_trim(0);
#endif
  }
  for (ShakeState& s : m.shakes) {
    if (s.magnitude == 0) {
      s.dx = s.dy = 0;
      continue;
    }
    // Two incommensurate wobbles per axis give a restless, non-repeating jolt.
    s.phase += s.speed * 0.1;
    s.dx = s.magnitude * std::sin(s.phase * 1.7) * std::cos(s.phase * 0.63);
    s.dy = s.magnitude * std::cos(s.phase * 1.3) * std::sin(s.phase * 0.77 + 0.5);
  }
  m.computeRect();
  m.setPassTransform();
  if (m.draws) {
    m.used = 0;
    m.be->beginFrame(m.clearColour);
    m.be->setClip(
        {static_cast<int>(m.ox), static_cast<int>(m.oy), static_cast<int>(m.ow), static_cast<int>(m.oh)});
  }
}

void Gfx::beginGuiPass() {
  Impl& m = *impl_;
  m.gui = true;
  m.layer.clear();
  m.shakeDx = m.shakeDy = 0;
  m.setPassTransform();
}

void Gfx::endFrame() {
  Impl& m = *impl_;
  m.presentMs = 0;
  if (m.draws) {
    m.flush();
    // Presenting waits for the display; that wait is not the frame's work.
    const auto before = std::chrono::steady_clock::now();
    m.be->endFrame();
    m.presentMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - before).count();
  }
  m.rasterisedLastFrame = m.rasterisedThisFrame;
  m.inFrame = false;
  m.gui = false;
  m.layer.clear();
  m.shakeDx = m.shakeDy = 0;
  m.setPassTransform();
}

void Gfx::setDrawingLayer(std::string_view layer) {
  Impl& m = *impl_;
  if (m.layer == layer) return;
  m.layer.assign(layer);
  m.shakeDx = m.shakeDy = 0;
  if (!m.gui)
    for (const ShakeState& s : m.shakes)
      if (s.layer == layer) m.shakeDx = s.dx, m.shakeDy = s.dy;
}

bool Gfx::savePng(const std::string& path) { return impl_->draws && impl_->be->savePng(path); }

RenderBackend& Gfx::backend() { return *impl_->be; }

}  // namespace glorp
