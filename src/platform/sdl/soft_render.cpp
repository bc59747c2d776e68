// The offscreen back end: our own rasteriser into a plain RGBA buffer. It needs no display
// and is quick enough to draw thousands of particles a frame for screenshots and checks.
// It follows what the window's renderer does: pixel centres, the top-left rule, bilinear
// sampling of straight-alpha textures modulated by the vertex colour.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "platform/render_backend.h"

namespace glorp {

namespace {

// One texture slot; its index in tex_ is the texture's id. Destroying a texture frees px but
// leaves w and h, so only `live` tells whether the slot is in use.
struct Tex {
  int w = 0, h = 0;
  std::vector<std::uint32_t> px;  // R in the low byte, A in the high
  bool live = false;
};

// Exact at the top end without a division: 255 * 255 gives t = 65153, then (65153 + 254) >> 8 =
// 255. put() also passes a negative a when a channel has to fall, so the shifts must keep the
// sign.
inline int mul255(int a, int b) {  // a * b / 255, rounded
  int t = a * b + 128;
  return (t + (t >> 8)) >> 8;
}

struct Colour {
  int r, g, b, a;
};

// Each draw call goes through drawTriangles, which hands the shapes to quad() or triangle(); both
// blend into px_ through put(). Those loops write without bounds checks of their own and rely on
// the clip rectangle lying inside the buffer.
class SoftBackend : public RenderBackend {
 public:
  SoftBackend(int w, int h) { resize(w, h); }

  bool drawsPixels() const override { return true; }
  int outputWidth() const override { return w_; }
  int outputHeight() const override { return h_; }
  int maxTextureSize() const override { return 8192; }

  // Ids of destroyed textures are used again before tex_ grows. Without pixels the texture starts
  // fully clear.
  TextureId createTexture(int w, int h, const std::uint8_t* rgba) override {
    if (w <= 0 || h <= 0) return kNoTexture;
    TextureId id;
    if (!free_.empty()) {
      id = free_.back();
      free_.pop_back();
    } else {
      id = static_cast<TextureId>(tex_.size());
      tex_.emplace_back();
    }
    Tex& t = tex_[static_cast<std::size_t>(id)];
    t.w = w;
    t.h = h;
    t.live = true;
    t.px.assign(static_cast<std::size_t>(w) * h, 0);
    if (rgba) std::memcpy(t.px.data(), rgba, t.px.size() * 4);
    return id;
  }

  // Parts outside the texture are cut off, and the source offset moves along with the cut. With x
  // = -2 and w = 5, x0 is 0 and x1 is 3, so three texels are copied from 8 bytes into the source
  // row.
  void updateTexture(TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba, int pitch) override {
    Tex* t = get(id);
    if (!t) return;
    for (int row = 0; row < h; ++row) {
      if (y + row < 0 || y + row >= t->h) continue;
      int x0 = std::max(x, 0), x1 = std::min(x + w, t->w);
      if (x1 <= x0) continue;
      std::memcpy(&t->px[static_cast<std::size_t>(y + row) * t->w + x0], rgba + static_cast<std::size_t>(row) * pitch + (x0 - x) * 4,
                  static_cast<std::size_t>(x1 - x0) * 4);
    }
  }

  // get() returns null for a dead slot, so destroying an id twice does nothing and the id cannot
  // enter free_ twice.
  void destroyTexture(TextureId id) override {
    Tex* t = get(id);
    if (!t) return;
    t->live = false;
    t->px.clear();
    t->px.shrink_to_fit();
    free_.push_back(id);
  }

  void beginFrame(int bgr) override {
    batches_ = 0;
    // The background has red in its low byte, as the pixels do, so only the alpha has to be added.
    std::uint32_t c = static_cast<std::uint32_t>(bgr & 0xFFFFFF) | 0xFF000000u;
    std::fill(px_.begin(), px_.end(), c);
    setClip({});
  }

  // An empty rectangle means no clipping, not an empty picture. A non-empty one is clamped to the
  // buffer; if it lies wholly outside, both bounds meet and nothing is drawn.
  void setClip(const ClipRect& c) override {
    if (c.w <= 0 || c.h <= 0) {
      cx0_ = 0, cy0_ = 0, cx1_ = w_, cy1_ = h_;
    } else {
      cx0_ = std::clamp(c.x, 0, w_);
      cy0_ = std::clamp(c.y, 0, h_);
      cx1_ = std::clamp(c.x + c.w, 0, w_);
      cy1_ = std::clamp(c.y + c.h, 0, h_);
    }
  }

  void drawTriangles(TextureId t, BlendMode mode, const Vertex* v, int nv, const int* idx, int ni) override {
    ++batches_;
    const Tex* tex = get(t);
    additive_ = mode == BlendMode::Additive;
    int i = 0;
    // One or two indices left over at the end are ignored.
    while (i + 2 < ni) {
      // The front end sends quads as (b, b+1, b+2) (b, b+2, b+3): those that are
      // parallelograms of one colour go the quick way.
      if (i + 5 < ni) {
        int b = idx[i];
        // quad() reads four vertices in a row from b, so b to b + 3 must be in range before it is
        // called. When it returns false, the first three indices go to triangle() and the loop
        // moves on by three.
        if (b >= 0 && b + 3 < nv && idx[i + 1] == b + 1 && idx[i + 2] == b + 2 && idx[i + 3] == b &&
            idx[i + 4] == b + 2 && idx[i + 5] == b + 3 && quad(tex, v + b)) {
          i += 6;
          continue;
        }
      }
      int a = idx[i], b = idx[i + 1], c = idx[i + 2];
      if (a >= 0 && b >= 0 && c >= 0 && a < nv && b < nv && c < nv) triangle(tex, v[a], v[b], v[c]);
      i += 3;
    }
  }

  void endFrame() override {
    lastBatches_ = batches_;
    hasFrame_ = true;
  }

  bool readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override {
    // There is no picture before the first endFrame, nor after a resize until the next one.
    if (!hasFrame_) return false;
    w = w_;
    h = h_;
    rgba.resize(px_.size() * 4);
    std::memcpy(rgba.data(), px_.data(), rgba.size());
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // screenshots are opaque
    return true;
  }

  void resizeOutput(int w, int h) override {
    // The same size is left alone, which keeps the finished picture readable; a real change wipes
    // the buffer.
    if (w <= 0 || h <= 0 || (w == w_ && h == h_)) return;
    resize(w, h);
    hasFrame_ = false;
  }

  int lastFrameBatches() const override { return lastBatches_; }

 private:
  void resize(int w, int h) {
    w_ = std::max(1, w);
    h_ = std::max(1, h);
    px_.assign(static_cast<std::size_t>(w_) * h_, 0xFF000000u);
    // The clip takes its bounds from w_ and h_, so it is reset only after they are set.
    setClip({});
  }

  Tex* get(TextureId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= tex_.size()) return nullptr;
    Tex& t = tex_[static_cast<std::size_t>(id)];
    return t.live ? &t : nullptr;
  }

  // Bilinear sample at texel coordinates (pixel centres at +0.5), clamped to the edges.
  static Colour sample(const Tex& t, float fu, float fv) {
    // For fu = 1.75, x is 1.25: x0 is 1 and fx is 64, so texel 1 weighs 192 and texel 2 weighs 64
    // of 256.
    float x = fu - 0.5f, y = fv - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    // The fractions need x0 and y0 as floored, so they are taken before the clamping below. Left
    // of the first texel x0 is -1 and x1 is 0; both end at 0 and the edge colour repeats.
    int fx = static_cast<int>((x - x0) * 256), fy = static_cast<int>((y - y0) * 256);
    int x1 = std::min(x0 + 1, t.w - 1), y1 = std::min(y0 + 1, t.h - 1);
    x0 = std::clamp(x0, 0, t.w - 1);
    y0 = std::clamp(y0, 0, t.h - 1);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    const std::uint32_t* r0 = &t.px[static_cast<std::size_t>(y0) * t.w];
    const std::uint32_t* r1 = &t.px[static_cast<std::size_t>(y1) * t.w];
    std::uint32_t a = r0[x0], b = r0[x1], c = r1[x0], d = r1[x1];
    if (a == b && a == c && a == d)
      return {static_cast<int>(a & 255), static_cast<int>((a >> 8) & 255), static_cast<int>((a >> 16) & 255),
              static_cast<int>(a >> 24)};
    // The four weights add up to 65536, hence the shift by 16, with 32768 added to round.
    int w00 = (256 - fx) * (256 - fy), w10 = fx * (256 - fy), w01 = (256 - fx) * fy, w11 = fx * fy;
    auto ch = [&](int s) {
      return static_cast<int>((((a >> s) & 255) * w00 + ((b >> s) & 255) * w10 + ((c >> s) & 255) * w01 +
                               ((d >> s) & 255) * w11 + 32768) >>
                              16);
    };
    return {ch(0), ch(8), ch(16), ch(24)};
  }

  // Blends one straight-alpha colour into a pixel. Red 200 at alpha 128 over red 100 adds
  // mul255(100, 128) = 50 and gives 150. Additive mode adds the colour scaled by its alpha, stops
  // at 255 and leaves the pixel's own alpha as it was.
  void put(std::uint32_t& dst, int r, int g, int b, int a) const {
    if (a <= 0) return;
    int dr = dst & 255, dg = (dst >> 8) & 255, db = (dst >> 16) & 255, da = dst >> 24;
    if (additive_) {
      dr = std::min(255, dr + mul255(r, a));
      dg = std::min(255, dg + mul255(g, a));
      db = std::min(255, db + mul255(b, a));
    } else if (a >= 255) {
      dr = r, dg = g, db = b, da = 255;
    } else {
      dr += mul255(r - dr, a);
      dg += mul255(g - dg, a);
      db += mul255(b - db, a);
      da = a + mul255(da, 255 - a);
    }
    dst = static_cast<std::uint32_t>(dr) | (static_cast<std::uint32_t>(dg) << 8) |
          (static_cast<std::uint32_t>(db) << 16) | (static_cast<std::uint32_t>(da) << 24);
  }

  // A parallelogram P0 P1 P2 P3 of one colour, mapped affinely to its texture coordinates.
  // Returns false when it is not one, for the triangle path to take.
  bool quad(const Tex* tex, const Vertex* q) {
    const Vertex &p0 = q[0], &p1 = q[1], &p2 = q[2], &p3 = q[3];
    // In a parallelogram P0 + P2 equals P1 + P3: corners (0,0) (10,0) (12,5) (2,5) give (12,5)
    // both ways. The texture coordinates must pass the same test, or one affine mapping could not
    // cover the whole shape.
    if (std::abs(p0.x + p2.x - p1.x - p3.x) > 1e-3f || std::abs(p0.y + p2.y - p1.y - p3.y) > 1e-3f) return false;
    if (std::abs(p0.u + p2.u - p1.u - p3.u) > 1e-6f || std::abs(p0.v + p2.v - p1.v - p3.v) > 1e-6f) return false;
    for (int k = 1; k < 4; ++k)
      if (q[k].r != p0.r || q[k].g != p0.g || q[k].b != p0.b || q[k].a != p0.a) return false;
    // True means dealt with, even when nothing is drawn; false here would send the quad through
    // the triangle path for no gain.
    if (p0.a == 0) return true;
    // E runs from P0 to P1 and F from P0 to P3; a point is inside when its shares s of E and t of
    // F both lie in [0, 1).
    double ex = p1.x - p0.x, ey = p1.y - p0.y, fx = p3.x - p0.x, fy = p3.y - p0.y;
    double det = ex * fy - ey * fx;
    if (std::abs(det) < 1e-9) return true;  // no area: nothing to draw
    // (s, t) of a point: the inverse of P0 + s*E + t*F.
    double dsdx = fy / det, dsdy = -fx / det, dtdx = -ey / det, dtdy = ex / det;
    double minx = std::min({p0.x, p1.x, p2.x, p3.x}), maxx = std::max({p0.x, p1.x, p2.x, p3.x});
    double miny = std::min({p0.y, p1.y, p2.y, p3.y}), maxy = std::max({p0.y, p1.y, p2.y, p3.y});
    int y0 = std::max(cy0_, static_cast<int>(std::floor(miny))), y1 = std::min(cy1_, static_cast<int>(std::ceil(maxy)));
    int xa = std::max(cx0_, static_cast<int>(std::floor(minx))), xb = std::min(cx1_, static_cast<int>(std::ceil(maxx)));
    if (y0 >= y1 || xa >= xb) return true;
    float tw = tex ? static_cast<float>(tex->w) : 1, th = tex ? static_cast<float>(tex->h) : 1;
    double du1 = (p1.u - p0.u) * tw, dv1 = (p1.v - p0.v) * th, du2 = (p3.u - p0.u) * tw, dv2 = (p3.v - p0.v) * th;
    const int cr = p0.r, cg = p0.g, cb = p0.b, ca = p0.a;
    // Without a texture, or with all corners on one texture point, a single colour serves the
    // whole quad.
    bool flat = !tex || (du1 == 0 && dv1 == 0 && du2 == 0 && dv2 == 0);
    Colour fixed{255, 255, 255, 255};
    if (tex && flat) fixed = sample(*tex, p0.u * tw, p0.v * th);
    for (int y = y0; y < y1; ++y) {
      double py = y + 0.5 - p0.y;
      double sRow = dsdy * py - dsdx * p0.x, tRow = dtdy * py - dtdx * p0.x;  // at x = 0 (centre offset below)
      // The span where 0 <= s < 1 and 0 <= t < 1 along this row.
      double lo = xa, hi = xb;
      auto clip = [&](double base, double d) {
        // base + d * (x + 0.5) in [0, 1)
        if (std::abs(d) < 1e-12) {
          // The coordinate does not change along this row, so the row is either kept whole or
          // emptied by setting lo to hi.
          if (base + d * 0.5 < 0 || base >= 1) lo = hi;
          return;
        }
        // Solves for the x where the coordinate reaches 0 and 1. With base = -0.2 and d = 0.1
        // these are 1.5 and 11.5, so lo becomes 2 and hi 12: pixels 2 to 11. A negative d gives
        // them in reverse, hence the swap.
        double a = (0 - base) / d - 0.5, b = (1 - base) / d - 0.5;
        if (a > b) std::swap(a, b);
        // The 1e-9 of slack may let in a pixel too many at either end, but not lose one; the test
        // inside the pixel loops has the last word.
        lo = std::max(lo, std::ceil(a - 1e-9));
        hi = std::min(hi, std::floor(b + 1e-9) + 1);
      };
      clip(sRow, dsdx);
      clip(tRow, dtdx);
      int xs = static_cast<int>(lo), xe = static_cast<int>(hi);
      if (xs >= xe) continue;
      std::uint32_t* row = &px_[static_cast<std::size_t>(y) * w_];
      double s = sRow + dsdx * (xs + 0.5), t = tRow + dtdx * (xs + 0.5);
      if (flat) {
        const int r = mul255(fixed.r, cr), g = mul255(fixed.g, cg), b = mul255(fixed.b, cb), a = mul255(fixed.a, ca);
        for (int x = xs; x < xe; ++x, s += dsdx, t += dtdx) {
          // Both limits sit 1e-7 low, so a centre on an edge shared by two quads, with s near 1 in
          // one and near 0 in the other, is drawn by the second only.
          if (s < -1e-7 || s >= 1 - 1e-7 || t < -1e-7 || t >= 1 - 1e-7) continue;  // half-open: no seams
          put(row[x], r, g, b, a);
        }
        continue;
      }
      // Texel position in 16.16 fixed point, half a texel back so bilinear weights fall out.
      const double ux = dsdx * du1 + dtdx * du2, vx = dsdx * dv1 + dtdx * dv2;
      double u = p0.u * tw + s * du1 + t * du2 - 0.5, v = p0.v * th + s * dv1 + t * dv2 - 0.5;
      // A position of 2.25 becomes 147456: the upper 16 bits give texel 2, and the next 8 bits
      // give 64, a quarter of the way to texel 3. Positions left of or above the first texel are
      // negative, and the shift then rounds down to -1.
      std::int32_t fu = static_cast<std::int32_t>(u * 65536), fv = static_cast<std::int32_t>(v * 65536);
      const std::int32_t fux = static_cast<std::int32_t>(ux * 65536), fvx = static_cast<std::int32_t>(vx * 65536);
      const int tw1 = tex->w - 1, th1 = tex->h - 1;
      const std::uint32_t* tp = tex->px.data();
      for (int x = xs; x < xe; ++x, s += dsdx, t += dtdx, fu += fux, fv += fvx) {
        // Skipping a pixel still advances s, t, fu and fv, because the loop header steps them.
        if (s < -1e-7 || s >= 1 - 1e-7 || t < -1e-7 || t >= 1 - 1e-7) continue;
        int x0 = fu >> 16, y0 = fv >> 16;
        int wx = (fu >> 8) & 255, wy = (fv >> 8) & 255;
        int x1 = x0 + 1, y1 = y0 + 1;
        // As unsigned numbers, negative positions become huge, so one comparison catches both
        // ends. Only pixels at the texture's border pay for the clamping.
        if (static_cast<unsigned>(x0) > static_cast<unsigned>(tw1) || static_cast<unsigned>(x1) > static_cast<unsigned>(tw1) ||
            static_cast<unsigned>(y0) > static_cast<unsigned>(th1) || static_cast<unsigned>(y1) > static_cast<unsigned>(th1)) {
          x0 = std::clamp(x0, 0, tw1), x1 = std::clamp(x1, 0, tw1);
          y0 = std::clamp(y0, 0, th1), y1 = std::clamp(y1, 0, th1);
        }
        const std::uint32_t* r0 = tp + static_cast<std::size_t>(y0) * tex->w;
        const std::uint32_t* r1 = tp + static_cast<std::size_t>(y1) * tex->w;
        std::uint32_t A = r0[x0], B = r0[x1], C = r1[x0], D = r1[x1];
        // With no alpha in any of the four texels neither blend mode would change the pixel.
        if ((A | B | C | D) >> 24 == 0) continue;  // all clear
        int tr, tg, tb, ta;
        if (A == B && A == C && A == D) {
          tr = A & 255, tg = (A >> 8) & 255, tb = (A >> 16) & 255, ta = A >> 24;
        } else {
          const int w00 = (256 - wx) * (256 - wy), w10 = wx * (256 - wy), w01 = (256 - wx) * wy, w11 = wx * wy;
          auto ch = [&](int sh) {
            return static_cast<int>((((A >> sh) & 255) * w00 + ((B >> sh) & 255) * w10 + ((C >> sh) & 255) * w01 +
                                     ((D >> sh) & 255) * w11 + 32768) >> 16);
          };
          tr = ch(0), tg = ch(8), tb = ch(16), ta = ch(24);
        }
        // Texture colour and vertex colour are multiplied channel by channel, alpha included,
        // before blending.
        put(row[x], mul255(tr, cr), mul255(tg, cg), mul255(tb, cb), mul255(ta, ca));
      }
    }
    return true;
  }

  // The vertices come by value because two of them may be swapped here. `area` is twice the signed
  // area.
  void triangle(const Tex* tex, Vertex a, Vertex b, Vertex c) {
    double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9) return;
    // Swapping two corners turns the winding round, so that inside points have weights of zero or
    // more. Colours and texture coordinates travel with their vertices.
    if (area < 0) {
      std::swap(b, c);
      area = -area;
    }
    double minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
    double miny = std::min({a.y, b.y, c.y}), maxy = std::max({a.y, b.y, c.y});
    int x0 = std::max(cx0_, static_cast<int>(std::floor(minx))), x1 = std::min(cx1_, static_cast<int>(std::ceil(maxx)));
    int y0 = std::max(cy0_, static_cast<int>(std::floor(miny))), y1 = std::min(cy1_, static_cast<int>(std::ceil(maxy)));
    if (x0 >= x1 || y0 >= y1) return;

    // Edge e(p) = (q.x - p0.x) * (p.y - p0.y) - (q.y - p0.y) * (p.x - p0.x); the weight of
    // a vertex is the edge opposite it. Top and left edges own their pixels.
    struct Edge {
      double A, B, C;  // e = A*x + B*y + C
      bool own;
    };
    auto edge = [](const Vertex& p, const Vertex& q) {
      double dx = q.x - p.x, dy = q.y - p.y;
      // With y pointing down and a positive area, a top edge runs right and a left edge runs up.
      // For (0,0) (10,0) (0,10), the edge from the first to the second is the top one, and that
      // from the third back to the first is the left one.
      return Edge{-dy, dx, dy * p.x - dx * p.y, (dy == 0 && dx > 0) || dy < 0};
    };
    // Each edge function is zero along its edge and equals `area` at the opposite corner, so
    // multiplying by 1 / area gives weights that add up to 1.
    Edge ea = edge(b, c), eb = edge(c, a), ec = edge(a, b);
    float tw = tex ? static_cast<float>(tex->w) : 1, th = tex ? static_cast<float>(tex->h) : 1;
    bool sameUv = a.u == b.u && a.u == c.u && a.v == b.v && a.v == c.v;
    bool sameColour = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b &&
                      a.a == b.a && a.a == c.a;
    Colour fixed{255, 255, 255, 255};
    if (tex && sameUv) fixed = sample(*tex, a.u * tw, a.v * th);
    double inv = 1.0 / area;
    for (int y = y0; y < y1; ++y) {
      double py = y + 0.5;
      std::uint32_t* row = &px_[static_cast<std::size_t>(y) * w_];
      for (int x = x0; x < x1; ++x) {
        double px = x + 0.5;
        double wa = ea.A * px + ea.B * py + ea.C, wb = eb.A * px + eb.B * py + eb.C,
               wc = ec.A * px + ec.B * py + ec.C;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        // A centre exactly on an edge counts only if this triangle owns that edge. A neighbour on
        // the other side runs along it in the opposite direction, so just one of the two draws the
        // pixel and translucent shapes show no double line.
        if ((wa == 0 && !ea.own) || (wb == 0 && !eb.own) || (wc == 0 && !ec.own)) continue;
        double la = wa * inv, lb = wb * inv, lc = wc * inv;
        Colour t = fixed;
        if (tex && !sameUv) {
          // Corner coordinates are mixed by weight, then scaled from 0..1 to texels, which is what
          // sample() expects.
          t = sample(*tex, static_cast<float>((la * a.u + lb * b.u + lc * c.u) * tw),
                     static_cast<float>((la * a.v + lb * b.v + lc * c.v) * th));
          if (t.a == 0) continue;
        }
        int r = a.r, g = a.g, bl = a.b, al = a.a;
        if (!sameColour) {
          // The added 0.5 makes the cast round to nearest instead of down.
          r = static_cast<int>(la * a.r + lb * b.r + lc * c.r + 0.5);
          g = static_cast<int>(la * a.g + lb * b.g + lc * c.g + 0.5);
          bl = static_cast<int>(la * a.b + lb * b.b + lc * c.b + 0.5);
          al = static_cast<int>(la * a.a + lb * b.a + lc * c.a + 0.5);
        }
        put(row[x], mul255(t.r, r), mul255(t.g, g), mul255(t.b, bl), mul255(t.a, al));
      }
    }
  }

  int w_ = 0, h_ = 0;
  // Rows from top to bottom, w_ pixels each, in the same byte order as Tex::px.
  std::vector<std::uint32_t> px_;
  std::vector<Tex> tex_;
  std::vector<TextureId> free_;
  // The clip rectangle; cx1_ and cy1_ are one past the last column and row.
  int cx0_ = 0, cy0_ = 0, cx1_ = 0, cy1_ = 0;
  // Set by drawTriangles for the whole call and read by put().
  bool additive_ = false;
  bool hasFrame_ = false;
  int batches_ = 0, lastBatches_ = 0;
};

}  // namespace

// A width or height below 1 is raised to 1.
std::unique_ptr<RenderBackend> makeSoftwareBackend(int w, int h) { return std::make_unique<SoftBackend>(w, h); }

}  // namespace glorp
