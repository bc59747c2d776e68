#include "platform/canvas.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "platform/text.h"

namespace glorp {

namespace {


double clamp01(double v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }

struct Rgb {
  double r, g, b;
};
Rgb unpack(int c) { return {double(c & 255), double((c >> 8) & 255), double((c >> 16) & 255)}; }
Rgb lerp(const Rgb& a, const Rgb& b, double t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}

// Pixel bounds [x0, x1) x [y0, y1) of a real box, clipped to the canvas.
struct Span {
  int x0, y0, x1, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};
Span clipBox(double l, double t, double r, double b, int w, int h) {
  Span s;
  s.x0 = std::max(0, int(std::floor(l)));
  s.y0 = std::max(0, int(std::floor(t)));
  s.x1 = std::min(w, int(std::ceil(r)));
  s.y1 = std::min(h, int(std::ceil(b)));
  return s;
}

double sdRoundRect(double px, double py, double cx, double cy, double hw, double hh, double r) {
  double qx = std::abs(px - cx) - (hw - r);
  double qy = std::abs(py - cy) - (hh - r);
  // Inside the straight edges the corner term is sqrt(0), exactly 0: the same value, no root.
  if (qx <= 0 && qy <= 0) return std::max(qx, qy) - r;
  double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
}

// A close approximation of the distance to an ellipse, good to a fraction of a pixel near
// the edge, which is all the anti-aliasing needs.
double sdEllipse(double px, double py, double rx, double ry) {
  if (std::abs(rx - ry) < 1e-9) return std::sqrt(px * px + py * py) - rx;
  double k0 = std::sqrt((px / rx) * (px / rx) + (py / ry) * (py / ry));
  double k1 = std::sqrt((px / (rx * rx)) * (px / (rx * rx)) + (py / (ry * ry)) * (py / (ry * ry)));
  if (k1 < 1e-12) return -std::min(rx, ry);
  return k0 * (k0 - 1) / k1;
}

// Coverage of a pixel by a shape whose signed distance at the pixel centre is d.
double coverage(double d) { return clamp01(0.5 - d); }

// Fonts stay open for the program's life; we hold our own reference on the library so a
// back end shutting its text down does not pull them from under us. The cache is never
// torn down: at exit the library may already be gone, and closing a face then crashes.
// A face is not safe to use on two threads at once, and pictures are painted on several:
// every use of these faces holds the library's lock (which the game's own text also takes
// to start the library and open its faces), taken by the caller of `get`.
struct FontCache {
  std::mutex& m = text::libraryLock();
  bool tried = false, ok = false;
  std::map<std::pair<int, int>, TTF_Font*> fonts;
  TTF_Font* get(Canvas::Face face, int px) {
    if (!tried) {
      tried = true;
      ok = TTF_Init() == 0;
    }
    if (!ok) return nullptr;
    auto key = std::make_pair(int(face), px);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    static const char* const kFiles[] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                         "DejaVuSansCondensed-Bold.ttf", "DejaVuSansMono-Bold.ttf"};
    static const char* const kDirs[] = {"/usr/share/fonts/truetype/dejavu/", "/usr/share/fonts/dejavu/",
                                        "/usr/share/fonts/TTF/"};
    TTF_Font* f = nullptr;
    for (const char* d : kDirs) {
      f = TTF_OpenFont((std::string(d) + kFiles[int(face)]).c_str(), px);
      if (f) break;
    }
    fonts[key] = f;
    return f;
  }
};
FontCache& fontCache() {
  static FontCache* c = new FontCache;
  return *c;
}

}  // namespace

Canvas::Canvas(int w, int h) : w_(std::max(0, w)), h_(std::max(0, h)), px_(std::size_t(w_) * h_ * 4, 0) {}

std::uint32_t Canvas::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  const std::uint8_t* p = &px_[(std::size_t(y) * w_ + x) * 4];
  return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
         (std::uint32_t(p[3]) << 24);
}

double Canvas::alphaAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return 0;
  return px_[(std::size_t(y) * w_ + x) * 4 + 3] / 255.0;
}

std::vector<std::uint8_t> Canvas::takePixels() {
  w_ = h_ = 0;
  return std::move(px_);
}

void Canvas::clear() { std::fill(px_.begin(), px_.end(), 0); }

namespace {

thread_local bool tReferenceBlend = false;

inline std::uint8_t alphaByte(double a) { return std::uint8_t(a * 255 + 0.5); }

// "Over" in straight alpha: the colour is the alpha-weighted mix of source and what shows
// through, divided back out by the resulting alpha. `a` is in (0, 1]. The weights are whole
// numbers in 2^32nds and every result is rounded once, half up, as the rasteriser rounds:
// painting layer on layer, a coarser weight would let the small errors of the translucent
// edges add up.
inline void overInteger(std::uint8_t* p, int colour, double a) {
  const std::int64_t sr = colour & 255, sg = (colour >> 8) & 255, sb = (colour >> 16) & 255;
  if (a >= 1 || p[3] == 0) {  // nothing shows through: the source as it is
    p[0] = std::uint8_t(sr), p[1] = std::uint8_t(sg), p[2] = std::uint8_t(sb);
    p[3] = alphaByte(a);
    return;
  }
  // The same colour over itself mixes to itself, whatever the weights: only the alpha moves.
  // Glows and soft shades lay one colour over and over, so this saves the divisions.
  if (p[0] == sr && p[1] == sg && p[2] == sb) {
    if (p[3] != 255) p[3] = std::uint8_t((a + p[3] / 255.0 * (1 - a)) * 255 + 0.5);
    return;
  }
  constexpr int kBits = 32;
  constexpr std::int64_t kOne = std::int64_t(1) << kBits, kHalf = kOne / 2;
  const std::int64_t k = std::int64_t(a * double(kOne) + 0.5);
  if (p[3] == 255) {  // over an opaque pixel the alpha stays and the colour moves towards the source
    p[0] = std::uint8_t((p[0] * kOne + (sr - p[0]) * k + kHalf) >> kBits);
    p[1] = std::uint8_t((p[1] * kOne + (sg - p[1]) * k + kHalf) >> kBits);
    p[2] = std::uint8_t((p[2] * kOne + (sb - p[2]) * k + kHalf) >> kBits);
    return;
  }
  // Weights in 255 * 2^32nds: the source's a, what shows through da * (1 - a).
  const std::uint64_t ws = std::uint64_t(k) * 255, wd = std::uint64_t(p[3]) * std::uint64_t(kOne - k);
  const std::uint64_t wo = ws + wd, half = wo / 2;
  p[0] = std::uint8_t((std::uint64_t(sr) * ws + p[0] * wd + half) / wo);
  p[1] = std::uint8_t((std::uint64_t(sg) * ws + p[1] * wd + half) / wo);
  p[2] = std::uint8_t((std::uint64_t(sb) * ws + p[2] * wd + half) / wo);
  // The alpha as the double form rounds it, ties included: a layer's alpha decides how
  // much of it shows under the next one, and an alpha one off there moves that one's colour
  // by more than one.
  p[3] = std::uint8_t((a + p[3] / 255.0 * (1 - a)) * 255 + 0.5);
}

// The same in doubles, as the painting was first written; kept to hold the integer form to it.
inline void overReference(std::uint8_t* p, int colour, double a) {
  if (a >= 1 || p[3] == 0) {
    p[0] = std::uint8_t(colour & 255);
    p[1] = std::uint8_t((colour >> 8) & 255);
    p[2] = std::uint8_t((colour >> 16) & 255);
    p[3] = alphaByte(a);
    return;
  }
  double sr = colour & 255, sg = (colour >> 8) & 255, sb = (colour >> 16) & 255;
  double da = p[3] / 255.0;
  double oa = a + da * (1 - a);
  if (oa <= 0) return;
  double k = da * (1 - a);
  double inv = 1.0 / oa;
  // Every term is non-negative, so adding a half and truncating rounds.
  p[0] = std::uint8_t((sr * a + p[0] * k) * inv + 0.5);
  p[1] = std::uint8_t((sg * a + p[1] * k) * inv + 0.5);
  p[2] = std::uint8_t((sb * a + p[2] * k) * inv + 0.5);
  p[3] = std::uint8_t(oa * 255 + 0.5);
}

// Scratch rows: painting may run on several threads at once.
struct RowScratch {
  std::vector<double> a;
  std::vector<int> colour;
  void fit(std::size_t n) {
    if (a.size() < n) a.resize(n), colour.resize(n);
  }
};
RowScratch& rowScratch() {
  thread_local RowScratch s;
  return s;
}

}  // namespace

Canvas::ReferenceBlending::ReferenceBlending() : was_(tReferenceBlend) { tReferenceBlend = true; }
Canvas::ReferenceBlending::~ReferenceBlending() { tReferenceBlend = was_; }

void Canvas::blendRow(int y, int x0, int n, const double* a, const int* colours, int colour) {
  if (y < 0 || y >= h_ || n <= 0) return;
  int i0 = std::max(0, -x0), i1 = std::min(n, w_ - x0);
  std::uint8_t* row = &px_[std::size_t(y) * w_ * 4];
  const bool ref = tReferenceBlend;
  for (int i = i0; i < i1; ++i) {
    double v = a[i];
    if (!(v > 0)) continue;
    if (v > 1) v = 1;
    std::uint8_t* p = row + std::size_t(x0 + i) * 4;
    const int c = colours ? colours[i] : colour;
    if (ref)
      overReference(p, c, v);
    else
      overInteger(p, c, v);
  }
}


namespace {

// Walks the clipped box row by row: coverage cov(px, py) at each pixel centre and, where
// it covers, colour col(px, py); then blends the row at once.
template <class Cov, class Col, class Row>
void shade(const Span& s, Cov&& cov, Col&& col, double alpha, Row&& row) {
  if (s.empty() || alpha <= 0) return;
  RowScratch& r = rowScratch();
  const int n = s.x1 - s.x0;
  r.fit(std::size_t(n));
  double* a = r.a.data();
  int* colours = r.colour.data();
  for (int y = s.y0; y < s.y1; ++y) {
    double py = y + 0.5;
    bool any = false;
    for (int i = 0; i < n; ++i) {
      double px = s.x0 + i + 0.5;
      double c = cov(px, py);
      if (c > 0) {
        a[i] = c * alpha;
        colours[i] = col(px, py);
        any = true;
      } else {
        a[i] = 0;
      }
    }
    if (any) row(y, s.x0, n, a, colours);
  }
}

// Non-zero scanline fill with exact horizontal coverage and kSub sub-scanlines per row.
// Calls row(y, x0, n, coverage) for every touched row, coverage 0..1 for n pixels from x0.
template <class Row>
void rasterContours(const std::vector<std::vector<double>>& contours, int w, int h, Row&& row) {
  constexpr int kSub = 16;
  struct Edge {
    double x0, y0, x1, y1;
    int dir;
  };
  std::vector<Edge> edges;
  double minY = 1e300, maxY = -1e300, minX = 1e300, maxX = -1e300;
  for (const auto& c : contours) {
    std::size_t n = c.size() / 2;
    if (n < 3) continue;
    for (std::size_t i = 0; i < n; ++i) {
      double ax = c[2 * i], ay = c[2 * i + 1];
      double bx = c[2 * ((i + 1) % n)], by = c[2 * ((i + 1) % n) + 1];
      if (!std::isfinite(ax) || !std::isfinite(ay) || !std::isfinite(bx) || !std::isfinite(by)) return;
      minY = std::min({minY, ay, by});
      maxY = std::max({maxY, ay, by});
      minX = std::min({minX, ax, bx});
      maxX = std::max({maxX, ax, bx});
      if (ay == by) continue;
      if (ay < by)
        edges.push_back({ax, ay, bx, by, 1});
      else
        edges.push_back({bx, by, ax, ay, -1});
    }
  }
  if (edges.empty()) return;
  Span s = clipBox(minX, minY, maxX, maxY, w, h);
  if (s.empty()) return;
  int bw = s.x1 - s.x0;
  std::vector<double> acc(std::size_t(bw) + 2, 0.0);
  std::vector<std::pair<double, int>> xs;
  const double wsub = 1.0 / kSub;
  for (int y = s.y0; y < s.y1; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0);
    bool any = false;
    for (int k = 0; k < kSub; ++k) {
      double sy = y + (k + 0.5) * wsub;
      xs.clear();
      for (const Edge& e : edges) {
        if (sy < e.y0 || sy >= e.y1) continue;
        double t = (sy - e.y0) / (e.y1 - e.y0);
        xs.push_back({e.x0 + (e.x1 - e.x0) * t, e.dir});
      }
      if (xs.size() < 2) continue;
      std::sort(xs.begin(), xs.end());
      int wind = 0;
      for (std::size_t i = 0; i + 1 < xs.size(); ++i) {
        wind += xs[i].second;
        if (wind == 0) continue;
        double a = std::max(xs[i].first, double(s.x0)), b = std::min(xs[i + 1].first, double(s.x1));
        if (b <= a) continue;
        any = true;
        double la = a - s.x0, lb = b - s.x0;
        int ia = int(la), ib = int(lb);
        if (ia == ib) {
          acc[ia] += (lb - la) * wsub;
        } else {
          acc[ia] += (ia + 1 - la) * wsub;
          for (int j = ia + 1; j < ib; ++j) acc[j] += wsub;
          if (ib < bw) acc[ib] += (lb - ib) * wsub;
        }
      }
    }
    if (!any) continue;
    for (int j = 0; j < bw; ++j) acc[j] = std::min(acc[j], 1.0);
    row(y, s.x0, bw, acc.data());
  }
}

}  // namespace

void Canvas::fillRect(double x, double y, double w, double h, int colour, double alpha) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  Span s = clipBox(x, y, x + w, y + h, w_, h_);
  // Exact area of the pixel square inside the rectangle.
  shade(
      s,
      [&](double px, double py) {
        double ox = std::min(px + 0.5, x + w) - std::max(px - 0.5, x);
        double oy = std::min(py + 0.5, y + h) - std::max(py - 0.5, y);
        return ox > 0 && oy > 0 ? std::min(ox, 1.0) * std::min(oy, 1.0) : 0.0;
      },
      [&](double, double) { return colour; }, alpha,
      [this](int y, int x0, int n, const double* a, const int* c) { blendRow(y, x0, n, a, c, 0); });
}

void Canvas::fillRectVertical(double x, double y, double w, double h, int top, int bottom, double alpha) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  Rgb t = unpack(top), b = unpack(bottom);
  Span s = clipBox(x, y, x + w, y + h, w_, h_);
  shade(
      s,
      [&](double px, double py) {
        double ox = std::min(px + 0.5, x + w) - std::max(px - 0.5, x);
        double oy = std::min(py + 0.5, y + h) - std::max(py - 0.5, y);
        return ox > 0 && oy > 0 ? std::min(ox, 1.0) * std::min(oy, 1.0) : 0.0;
      },
      [&](double, double py) {
        Rgb c = lerp(t, b, h > 0 ? clamp01((py - y) / h) : 0);
        return int(std::lround(c.r)) | (int(std::lround(c.g)) << 8) | (int(std::lround(c.b)) << 16);
      },
      alpha, [this](int y, int x0, int n, const double* a, const int* c) { blendRow(y, x0, n, a, c, 0); });
}

namespace {
int packRgb(const Rgb& c) {
  return int(std::lround(c.r)) | (int(std::lround(c.g)) << 8) | (int(std::lround(c.b)) << 16);
}
}  // namespace

void Canvas::fillRoundRect(double x, double y, double w, double h, double radius, int colour, double alpha) {
  fillRoundRectVertical(x, y, w, h, radius, colour, colour, alpha);
}

void Canvas::fillRoundRectVertical(double x, double y, double w, double h, double radius, int top, int bottom,
                                   double alpha) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  double hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
  double r = std::clamp(radius, 0.0, std::min(hw, hh));
  Rgb t = unpack(top), b = unpack(bottom);
  Span s = clipBox(x - 1, y - 1, x + w + 1, y + h + 1, w_, h_);
  shade(
      s, [&](double px, double py) { return coverage(sdRoundRect(px, py, cx, cy, hw, hh, r)); },
      [&](double, double py) {
        return top == bottom ? top : packRgb(lerp(t, b, h > 0 ? clamp01((py - y) / h) : 0));
      },
      alpha, [this](int y, int x0, int n, const double* a, const int* c) { blendRow(y, x0, n, a, c, 0); });
}

void Canvas::strokeRoundRect(double x, double y, double w, double h, double radius, double width, int colour,
                             double alpha) {
  if (w < 0) x += w, w = -w;
  if (h < 0) y += h, h = -h;
  double hw = w / 2, hh = h / 2, cx = x + hw, cy = y + hh;
  double r = std::clamp(radius, 0.0, std::min(hw, hh));
  double half = std::abs(width) / 2;
  Span s = clipBox(x - half - 1, y - half - 1, x + w + half + 1, y + h + half + 1, w_, h_);
  shade(
      s,
      [&](double px, double py) { return coverage(std::abs(sdRoundRect(px, py, cx, cy, hw, hh, r)) - half); },
      [&](double, double) { return colour; }, alpha,
      [this](int y, int x0, int n, const double* a, const int* c) { blendRow(y, x0, n, a, c, 0); });
}

void Canvas::fillCircle(double cx, double cy, double r, int colour, double alpha) {
  fillEllipse(cx, cy, r, r, colour, alpha);
}

void Canvas::fillConcentricCircles(double cx, double cy, const std::vector<double>& radii, int colour,
                                   double alpha) {
  if (!(alpha > 0)) return;
  std::vector<double> rs;  // as fillEllipse takes them: sign dropped, the empty ones paint nothing
  rs.reserve(radii.size());
  for (double r : radii)
    if (std::abs(r) > 0) rs.push_back(std::abs(r));
  if (rs.empty()) return;
  const double big = *std::max_element(rs.begin(), rs.end());
  const Span s = clipBox(cx - big - 1, cy - big - 1, cx + big + 1, cy + big + 1, w_, h_);
  if (s.empty()) return;
  const bool ref = tReferenceBlend;
  auto over = [&](std::uint8_t* p, double v) {  // one pixel of blendRow
    if (!(v > 0)) return;
    if (v > 1) v = 1;
    if (ref)
      overReference(p, colour, v);
    else
      overInteger(p, colour, v);
  };
  // Largest first, the circles a pixel lies wholly inside come first and each blends the same
  // alpha: over a clear pixel, m of them leave what they leave on any clear pixel, worked out
  // once here. Only the circles across its edge are blended one by one.
  const bool largestFirst = std::is_sorted(rs.rbegin(), rs.rend());
  std::vector<std::uint8_t> afterWhole(rs.size() + 1, 0);
  if (largestFirst) {
    std::uint8_t p[4] = {0, 0, 0, 0};
    for (std::size_t m = 1; m <= rs.size(); ++m) {
      over(p, 1.0 * alpha);
      afterWhole[m] = p[3];
    }
  }
  const std::uint8_t r0 = std::uint8_t(colour & 255), g0 = std::uint8_t((colour >> 8) & 255),
                     b0 = std::uint8_t((colour >> 16) & 255);
  for (int y = s.y0; y < s.y1; ++y) {
    const double dy = y + 0.5 - cy;
    std::uint8_t* row = &px_[std::size_t(y) * w_ * 4];
    for (int x = s.x0; x < s.x1; ++x) {
      const double dx = x + 0.5 - cx;
      const double d = std::sqrt(dx * dx + dy * dy);
      auto cover = [&](std::size_t i) { return coverage(d - rs[i]); };
      std::uint8_t* p = row + std::size_t(x) * 4;
      std::size_t i = 0;
      if (largestFirst) {
        // The circles wholly covering the pixel lead; find where they end.
        std::size_t lo = 0, hi = rs.size();
        while (lo < hi) {
          const std::size_t mid = (lo + hi) / 2;
          if (cover(mid) >= 1)
            lo = mid + 1;
          else
            hi = mid;
        }
        if (lo > 0 && p[3] == 0) {
          p[0] = r0, p[1] = g0, p[2] = b0, p[3] = afterWhole[lo];
          i = lo;
        }
      }
      for (; i < rs.size(); ++i) {
        const double c = cover(i);
        if (c > 0)
          over(p, c * alpha);
        else if (largestFirst)
          break;  // the rest are smaller still
      }
    }
  }
}

void Canvas::strokeCircle(double cx, double cy, double r, double width, int colour, double alpha) {
  strokeEllipse(cx, cy, r, r, width, colour, alpha);
}

void Canvas::fillEllipse(double cx, double cy, double rx, double ry, int colour, double alpha) {
  fillEllipseVertical(cx, cy, rx, ry, colour, colour, alpha);
}

void Canvas::fillEllipseVertical(double cx, double cy, double rx, double ry, int top, int bottom,
                                 double alpha) {
  rx = std::abs(rx), ry = std::abs(ry);
  if (rx <= 0 || ry <= 0) return;
  Rgb t = unpack(top), b = unpack(bottom);
  Span s = clipBox(cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1, w_, h_);
  shade(
      s, [&](double px, double py) { return coverage(sdEllipse(px - cx, py - cy, rx, ry)); },
      [&](double, double py) {
        return top == bottom ? top : packRgb(lerp(t, b, clamp01((py - (cy - ry)) / (2 * ry))));
      },
      alpha, [this](int y, int x0, int n, const double* a, const int* c) { blendRow(y, x0, n, a, c, 0); });
}

void Canvas::strokeEllipse(double cx, double cy, double rx, double ry, double width, int colour,
                           double alpha) {
  rx = std::abs(rx), ry = std::abs(ry);
  double half = std::abs(width) / 2;
  Span s = clipBox(cx - rx - half - 1, cy - ry - half - 1, cx + rx + half + 1, cy + ry + half + 1, w_, h_);
  if (rx <= 0 || ry <= 0) {
    line(cx - rx, cy - ry, cx + rx, cy + ry, width, colour, alpha);
    return;
  }
  shade(
      s, [&](double px, double py) { return coverage(std::abs(sdEllipse(px - cx, py - cy, rx, ry)) - half); },
      [&](double, double) { return colour; }, alpha,
      [this](int y, int x0, int n, const double* a, const int* c) { blendRow(y, x0, n, a, c, 0); });
}

void Canvas::fillCircleRadial(double cx, double cy, double r, int inner, int outer, double alpha) {
  r = std::abs(r);
  if (r <= 0) return;
  Rgb in = unpack(inner), out = unpack(outer);
  Span s = clipBox(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, w_, h_);
  shade(
      s, [&](double px, double py) { return coverage(std::hypot(px - cx, py - cy) - r); },
      [&](double px, double py) { return packRgb(lerp(in, out, clamp01(std::hypot(px - cx, py - cy) / r))); },
      alpha, [this](int y, int x0, int n, const double* a, const int* c) { blendRow(y, x0, n, a, c, 0); });
}

void Canvas::fillPolygon(const std::vector<double>& xy, int colour, double alpha) {
  fillContours({xy}, colour, alpha);
}

void Canvas::fillContours(const std::vector<std::vector<double>>& contours, int colour, double alpha) {
  if (alpha <= 0) return;
  rasterContours(contours, w_, h_, [&](int y, int x0, int n, double* cov) {
    for (int i = 0; i < n; ++i) cov[i] *= alpha;
    blendRow(y, x0, n, cov, nullptr, colour);
  });
}

void Canvas::fillPolygonVertical(const std::vector<double>& xy, int top, int bottom, double alpha) {
  if (alpha <= 0 || xy.size() < 6) return;
  double y0 = 1e300, y1 = -1e300;
  for (std::size_t i = 1; i < xy.size(); i += 2) y0 = std::min(y0, xy[i]), y1 = std::max(y1, xy[i]);
  Rgb t = unpack(top), b = unpack(bottom);
  rasterContours({xy}, w_, h_, [&](int y, int x0, int n, double* cov) {
    double k = y1 > y0 ? clamp01((y + 0.5 - y0) / (y1 - y0)) : 0;
    for (int i = 0; i < n; ++i) cov[i] *= alpha;
    blendRow(y, x0, n, cov, nullptr, packRgb(lerp(t, b, k)));
  });
}

void Canvas::fillCircleShaded(double cx, double cy, double r, const Shader& colourAt, double alpha) {
  r = std::abs(r);
  if (r <= 0 || !colourAt) return;
  Span s = clipBox(cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1, w_, h_);
  shade(
      s, [&](double px, double py) { return coverage(std::hypot(px - cx, py - cy) - r); }, colourAt, alpha,
      [this](int y, int x0, int n, const double* a, const int* c) { blendRow(y, x0, n, a, c, 0); });
}

void Canvas::fillPolygonShaded(const std::vector<double>& xy, const Shader& colourAt, double alpha) {
  if (alpha <= 0 || !colourAt) return;
  RowScratch& r = rowScratch();
  rasterContours({xy}, w_, h_, [&](int y, int x0, int n, double* cov) {
    r.fit(std::size_t(n));
    for (int i = 0; i < n; ++i)
      if (cov[i] > 0) {
        cov[i] *= alpha;
        r.colour[std::size_t(i)] = colourAt(x0 + i + 0.5, y + 0.5);
      }
    blendRow(y, x0, n, cov, r.colour.data(), 0);
  });
}

void Canvas::strokePolygon(const std::vector<double>& xy, double width, int colour, double alpha,
                           bool closed) {
  std::size_t n = xy.size() / 2;
  if (n == 0) return;
  double half = std::abs(width) / 2;
  double l = 1e300, t = 1e300, r = -1e300, b = -1e300;
  for (std::size_t i = 0; i < n; ++i) {
    l = std::min(l, xy[2 * i]), r = std::max(r, xy[2 * i]);
    t = std::min(t, xy[2 * i + 1]), b = std::max(b, xy[2 * i + 1]);
  }
  if (!std::isfinite(l + t + r + b)) return;
  Span s = clipBox(l - half - 1, t - half - 1, r + half + 1, b + half + 1, w_, h_);
  if (s.empty() || alpha <= 0) return;
  std::size_t segs = closed && n > 2 ? n : (n > 1 ? n - 1 : 1);
  struct Seg {
    double ax, ay, vx, vy, len2, top, bottom;
  };
  std::vector<Seg> all(segs), near;
  const double reach = half + 1;  // farther than this a segment covers nothing of a pixel
  for (std::size_t i = 0; i < segs; ++i) {
    std::size_t j = (i + 1) % n;
    Seg& g = all[i];
    g.ax = xy[2 * i], g.ay = xy[2 * i + 1];
    g.vx = xy[2 * j] - g.ax, g.vy = xy[2 * j + 1] - g.ay;
    g.len2 = g.vx * g.vx + g.vy * g.vy;
    g.top = std::min(g.ay, xy[2 * j + 1]) - reach;
    g.bottom = std::max(g.ay, xy[2 * j + 1]) + reach;
  }
  RowScratch& rs = rowScratch();
  const int w = s.x1 - s.x0;
  rs.fit(std::size_t(w));
  // One pass over the union of the segments, so joins are not blended twice. The nearest
  // segment is found by squared distance; a segment too far above or below the row is
  // passed over, as it could not be the nearest of a covered pixel.
  for (int y = s.y0; y < s.y1; ++y) {
    const double py = y + 0.5;
    near.clear();
    for (const Seg& g : all)
      if (py >= g.top && py <= g.bottom) near.push_back(g);
    if (near.empty()) continue;
    bool any = false;
    for (int i = 0; i < w; ++i) {
      const double px = s.x0 + i + 0.5;
      double d2 = 1e300;
      for (const Seg& g : near) {
        double wx = px - g.ax, wy = py - g.ay;
        double k = g.len2 > 0 ? clamp01((wx * g.vx + wy * g.vy) / g.len2) : 0;
        double dx = wx - g.vx * k, dy = wy - g.vy * k;
        d2 = std::min(d2, dx * dx + dy * dy);
      }
      double c = coverage(std::sqrt(d2) - half);
      rs.a[std::size_t(i)] = c > 0 ? c * alpha : 0;
      any |= c > 0;
    }
    if (any) blendRow(y, s.x0, w, rs.a.data(), nullptr, colour);
  }
}

void Canvas::line(double x1, double y1, double x2, double y2, double width, int colour, double alpha) {
  strokePolygon({x1, y1, x2, y2}, width, colour, alpha, false);
}

namespace {

// Three box blurs approximate a Gaussian of the given sigma, `r` the radius of each (see
// blurRadius). Reads past the ends are zero. Across, each row is copied between margins of
// zeros so the running sum checks no bounds; down, all the columns' sums run at once, row
// after row, in the same steps as one column at a time. `tmp` holds w * h.
void blurAlpha(float* a, float* tmp, int w, int h, int r) {
  if (r <= 0 || w == 0 || h == 0) return;
  const float inv = 1.0f / float(2 * r + 1);
  std::vector<float> line(std::size_t(w + 2 * r + 2), 0.0f);
  std::vector<float> sums(static_cast<std::size_t>(w)), zero(static_cast<std::size_t>(w), 0.0f);
  auto across = [&](const float* src, float* dst) {
    float* at = line.data() + r;  // at[i] for i in [-r, w + r]
    for (int l = 0; l < h; ++l) {
      std::copy_n(&src[std::size_t(l) * w], w, at);
      float sum = 0;
      for (int i = -r; i <= r; ++i) sum += at[i];
      float* out = &dst[std::size_t(l) * w];
      for (int i = 0; i < w; ++i) {
        out[i] = sum * inv;
        sum += at[i + r + 1] - at[i - r];
      }
    }
  };
  auto down = [&](const float* src, float* dst) {
    auto row = [&](int i) { return i < 0 || i >= h ? zero.data() : &src[std::size_t(i) * w]; };
    std::fill(sums.begin(), sums.end(), 0.0f);
    for (int i = -r; i <= r; ++i) {
      const float* p = row(i);
      for (int x = 0; x < w; ++x) sums[std::size_t(x)] += p[x];
    }
    for (int i = 0; i < h; ++i) {
      float* out = &dst[std::size_t(i) * w];
      const float* next = row(i + r + 1);
      const float* prev = row(i - r);
      for (int x = 0; x < w; ++x) {
        out[x] = sums[std::size_t(x)] * inv;
        sums[std::size_t(x)] += next[x] - prev[x];
      }
    }
  };
  for (int k = 0; k < 3; ++k) {
    across(a, tmp);
    down(tmp, a);
  }
}

int blurRadius(double sigma) { return sigma <= 0.01 ? 0 : std::max(1, int(std::lround(sigma * 0.9))); }

// Rounds a non-negative value to the nearest whole, halves up.
inline std::uint8_t roundByte(double v) { return std::uint8_t(v + 0.5); }

// Scratch for the silhouette effects, kept per thread from one layer to the next: a fresh
// block for each would be fetched from the system and faulted in page by page. One grown
// past kKeepScratch elements goes back after the call.
constexpr std::size_t kKeepScratch = std::size_t(1) << 18;
struct EffectScratch {
  std::vector<float> a, b;
  std::vector<int> sat;
  void letGoBig() {
    if (a.capacity() > kKeepScratch) std::vector<float>().swap(a);
    if (b.capacity() > kKeepScratch) std::vector<float>().swap(b);
    if (sat.capacity() > kKeepScratch) std::vector<int>().swap(sat);
  }
};
EffectScratch& effectScratch() {
  thread_local EffectScratch s;
  return s;
}
template <class T>
T* zeroed(std::vector<T>& v, std::size_t n) {
  v.assign(n, T(0));
  return v.data();
}

// The smallest box holding every pixel with any alpha (empty when there is none).
Span alphaBox(const std::vector<std::uint8_t>& px, int w, int h) {
  Span s{w, h, 0, 0};
  for (int y = 0; y < h; ++y) {
    const std::uint8_t* row = &px[std::size_t(y) * w * 4];
    int first = 0;
    while (first < w && row[first * 4 + 3] == 0) ++first;
    if (first == w) continue;
    int last = w - 1;
    while (row[last * 4 + 3] == 0) --last;
    s.x0 = std::min(s.x0, first), s.x1 = std::max(s.x1, last + 1);
    s.y0 = std::min(s.y0, y), s.y1 = y + 1;
  }
  return s;
}

// Both silhouette effects build a layer from the current alpha, then put the current content
// back over it, as blit would. Far from the silhouette the layer is clear, so only a box round
// it is worked: under(x, y, px) fills in the layer's pixel (clear to begin with) inside
// [x0, x1) x [y0, y1); outside, a pixel ends as the content over nothing.
template <class Under>
void finishOver(std::vector<std::uint8_t>& px, int w, int h, int x0, int y0, int x1, int y1, Under&& under) {
  const bool ref = tReferenceBlend;
  for (int y = 0; y < h; ++y) {
    std::uint8_t* row = &px[std::size_t(y) * w * 4];
    const bool inRows = y >= y0 && y < y1;
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = row + std::size_t(x) * 4;
      if (p[3] == 255) continue;  // nothing under it shows
      std::uint8_t u[4] = {0, 0, 0, 0};
      if (inRows && x >= x0 && x < x1) under(x, y, u);
      if (p[3] == 0) {
        std::copy_n(u, 4, p);
        continue;
      }
      if (u[3] == 0) continue;
      const int colour = p[0] | (p[1] << 8) | (p[2] << 16);
      if (ref)
        overReference(u, colour, p[3] / 255.0);
      else
        overInteger(u, colour, p[3] / 255.0);
      std::copy_n(u, 4, p);
    }
  }
}

}  // namespace

void Canvas::dropShadow(double dx, double dy, double blur, double alpha) {
  if (w_ == 0 || h_ == 0 || !(alpha > 0)) return;
  const int ox = int(std::lround(dx)), oy = int(std::lround(dy));
  const int r = blurRadius(blur / 2);
  const Span box = alphaBox(px_, w_, h_);
  if (box.empty()) {
    clear();
    return;
  }
  // The shadow reaches 3r past the moved silhouette. Past that the blur's running sums carry
  // only rounding, which comes out as 0; and the sums of the first 3r + 2 beyond hold what the
  // whole canvas would give them only if the box runs on 2r further (left and above they
  // start from exact zeros).
  const int x0 = std::max(0, box.x0 + ox - 3 * r - 1), y0 = std::max(0, box.y0 + oy - 3 * r - 1);
  const int x1 = std::min(w_, box.x1 + ox + 5 * r + 3), y1 = std::min(h_, box.y1 + oy + 5 * r + 3);
  if (x1 <= x0 || y1 <= y0) {
    finishOver(px_, w_, h_, 0, 0, 0, 0, [](int, int, std::uint8_t*) {});
    return;
  }
  const int bw = x1 - x0, bh = y1 - y0;
  EffectScratch& sc = effectScratch();
  float* a = zeroed(sc.a, std::size_t(bw) * bh);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const int sx = x - ox, sy = y - oy;
      if (sx >= 0 && sy >= 0 && sx < w_ && sy < h_)
        a[std::size_t(y - y0) * bw + (x - x0)] = px_[(std::size_t(sy) * w_ + sx) * 4 + 3] / 255.0f;
    }
  sc.b.resize(std::size_t(bw) * bh);
  blurAlpha(a, sc.b.data(), bw, bh, r);
  finishOver(px_, w_, h_, x0, y0, x1, y1, [&](int x, int y, std::uint8_t* u) {
    const double v = std::min(1.0, a[std::size_t(y - y0) * bw + (x - x0)] * alpha);
    u[3] = roundByte(std::max(0.0, v) * 255);
  });
  sc.letGoBig();
}

void Canvas::outlineSilhouette(double width, int colour, double alpha) {
  if (w_ == 0 || h_ == 0 || !(alpha > 0) || width <= 0) return;
  // Coverage at p is the best over nearby pixels q of alpha(q) times how far p lies
  // inside the disc of radius `width` around q: a dilation with a soft edge.
  int R = int(std::ceil(width + 0.5));
  struct Tap {
    int dx, dy;
    float reach;
  };
  std::vector<Tap> taps;
  for (int dy = -R; dy <= R; ++dy)
    for (int dx = -R; dx <= R; ++dx) {
      double reach = clamp01(width + 0.5 - std::sqrt(double(dx * dx + dy * dy)));
      if (reach > 0) taps.push_back({dx, dy, float(reach)});
    }
  // Farthest reach first, so the search below can stop once no tap left can do better; among
  // equals the farthest first: far taps cover the most directions, so a pixel by the
  // silhouette meets a solid one soonest.
  std::sort(taps.begin(), taps.end(), [](const Tap& a, const Tap& b) {
    if (a.reach != b.reach) return a.reach > b.reach;
    const int da = a.dx * a.dx + a.dy * a.dy, db = b.dx * b.dx + b.dy * b.dy;
    return da != db ? da > db : (a.dy != b.dy ? a.dy < b.dy : a.dx < b.dx);
  });
  const Span box = alphaBox(px_, w_, h_);
  if (box.empty()) {
    clear();
    return;
  }
  // Only within R of the silhouette can the outline show.
  const int x0 = std::max(0, box.x0 - R), y0 = std::max(0, box.y0 - R);
  const int x1 = std::min(w_, box.x1 + R), y1 = std::min(h_, box.y1 + R);
  // The alpha there with R clear pixels round it, so a tap reads no bounds; each tap is then
  // one offset into it.
  const int bw = x1 - x0, bh = y1 - y0, pw = bw + 2 * R, ph = bh + 2 * R;
  EffectScratch& sc = effectScratch();
  float* src = zeroed(sc.a, std::size_t(pw) * ph);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      src[std::size_t(y - y0 + R) * pw + (x - x0 + R)] = px_[(std::size_t(y) * w_ + x) * 4 + 3] / 255.0f;
  std::vector<std::ptrdiff_t> offset(taps.size());
  std::vector<float> reach(taps.size());
  for (std::size_t k = 0; k < taps.size(); ++k)
    offset[k] = std::ptrdiff_t(taps[k].dy) * pw + taps[k].dx, reach[k] = taps[k].reach;
  // The taps make a disc, row by row a run of columns: those reaching fully (to 1) a smaller
  // disc inside it. Counts along each row of the pixels with any alpha and of the solid ones
  // tell at once whether a run holds either: a solid pixel under a full tap makes the pixel
  // whole, and with nothing under any tap it stays clear; only the rest try the taps.
  std::vector<int> runAll(std::size_t(2 * R + 1), -1), runFull(std::size_t(2 * R + 1), -1);
  std::size_t firstPart = 0;  // taps before it reach fully
  for (const Tap& t : taps) {
    const std::size_t row = std::size_t(t.dy + R);
    runAll[row] = std::max(runAll[row], std::abs(t.dx));
    if (t.reach >= 1.0f) runFull[row] = std::max(runFull[row], std::abs(t.dx)), ++firstPart;
  }
  const std::size_t line = std::size_t(pw) + 1;
  sc.sat.resize(2 * line * std::size_t(ph));
  int* any = sc.sat.data();
  int* solid = any + line * std::size_t(ph);
  for (int y = 0; y < ph; ++y) {
    int* an = any + line * std::size_t(y);
    int* so = solid + line * std::size_t(y);
    an[0] = so[0] = 0;
    const float* in = &src[std::size_t(y) * pw];
    for (int x = 0; x < pw; ++x) an[x + 1] = an[x] + (in[x] > 0), so[x + 1] = so[x] + (in[x] >= 1.0f);
  }
  // Whether any run of `runs` round (lx, ly) holds a pixel counted in `counts`.
  auto anyUnder = [&](const int* counts, const std::vector<int>& runs, int lx, int ly) {
    for (int dy = -R; dy <= R; ++dy) {
      const int h = runs[std::size_t(dy + R)];
      if (h < 0) continue;
      const int* c = counts + line * std::size_t(ly + dy);
      if (c[lx + h + 1] != c[lx - h]) return true;
    }
    return false;
  };
  const std::size_t nt = taps.size();
  const std::uint8_t cr = std::uint8_t(colour & 255), cg = std::uint8_t((colour >> 8) & 255),
                     cb = std::uint8_t((colour >> 16) & 255);
  finishOver(px_, w_, h_, x0, y0, x1, y1, [&](int x, int y, std::uint8_t* u) {
    const int lx = x - x0 + R, ly = y - y0 + R;
    const float* p = &src[std::size_t(ly) * pw + lx];
    float best = 0;
    if (*p >= 1.0f || anyUnder(solid, runFull, lx, ly)) {
      best = 1;
    } else if (anyUnder(any, runAll, lx, ly)) {
      for (std::size_t k = anyUnder(any, runFull, lx, ly) ? 0 : firstPart; k < nt; ++k) {
        if (reach[k] <= best) break;
        float v = p[offset[k]] * reach[k];
        if (v > best) best = v;
      }
    }
    const double v = std::min(1.0, best * alpha);
    if (v <= 0) return;
    u[0] = cr, u[1] = cg, u[2] = cb, u[3] = roundByte(v * 255);
  });
  sc.letGoBig();
}

void Canvas::blit(const Canvas& src, int x, int y, double alpha) {
  if (alpha <= 0) return;
  int x0 = std::max(0, x), y0 = std::max(0, y);
  int x1 = std::min(w_, x + src.w_), y1 = std::min(h_, y + src.h_);
  if (x1 <= x0) return;
  const int n = x1 - x0;
  if (alpha >= 1) {
    // Whole: a clear pixel leaves what is under it, and one that is solid or lands on a clear
    // pixel comes out as it is; only the rest mixes. Most of a layer is one of the first kind.
    const bool ref = tReferenceBlend;
    for (int py = y0; py < y1; ++py) {
      const std::uint8_t* s = &src.px_[(std::size_t(py - y) * src.w_ + (x0 - x)) * 4];
      std::uint8_t* d = &px_[(std::size_t(py) * w_ + x0) * 4];
      for (int i = 0; i < n; ++i, s += 4, d += 4) {
        if (s[3] == 0) continue;
        if (s[3] == 255 || d[3] == 0) {
          std::copy_n(s, 4, d);
          continue;
        }
        const int colour = s[0] | (s[1] << 8) | (s[2] << 16);
        if (ref)
          overReference(d, colour, s[3] / 255.0);
        else
          overInteger(d, colour, s[3] / 255.0);
      }
    }
    return;
  }
  RowScratch& r = rowScratch();
  r.fit(std::size_t(n));
  for (int py = y0; py < y1; ++py) {
    const std::uint8_t* s = &src.px_[(std::size_t(py - y) * src.w_ + (x0 - x)) * 4];
    for (int i = 0; i < n; ++i, s += 4) {
      r.a[std::size_t(i)] = s[3] / 255.0 * alpha;
      r.colour[std::size_t(i)] = s[0] | (s[1] << 8) | (s[2] << 16);
    }
    blendRow(py, x0, n, r.a.data(), r.colour.data(), 0);
  }
}

void Canvas::maskBy(const Canvas& mask) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      std::uint8_t& a = px_[(std::size_t(y) * w_ + x) * 4 + 3];
      a = std::uint8_t(std::lround(a * mask.alphaAt(x, y)));
    }
}

bool Canvas::text(double x, double y, std::string_view s, double size, int colour, double alpha, Face face,
                  int halign) {
  int px = std::clamp(int(std::lround(size)), 1, 1000);
  // The glyphs' coverage is copied out under the lock; blending needs no font.
  std::vector<std::uint8_t> cover;
  int sw = 0, sh = 0;
  double capH = 0, ascent = 0;
  {
    FontCache& fc = fontCache();
    std::lock_guard<std::mutex> lock(fc.m);
    TTF_Font* f = fc.get(face, px);
    if (!f) return false;
    if (s.empty() || alpha <= 0) return true;
    std::string str(s);
    SDL_Surface* raw = TTF_RenderUTF8_Blended(f, str.c_str(), SDL_Color{255, 255, 255, 255});
    if (!raw) return false;
    SDL_Surface* surf = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ABGR8888, 0);
    SDL_FreeSurface(raw);
    if (!surf) return false;
    int minx, maxx, miny, maxy, adv;
    capH = TTF_GlyphMetrics32(f, 'H', &minx, &maxx, &miny, &maxy, &adv) == 0 ? maxy : px * 0.73;
    ascent = TTF_FontAscent(f);
    sw = surf->w, sh = surf->h;
    cover.resize(std::size_t(sw) * sh);
    SDL_LockSurface(surf);
    for (int row = 0; row < sh; ++row) {
      const std::uint8_t* p = static_cast<const std::uint8_t*>(surf->pixels) + row * surf->pitch;
      for (int col = 0; col < sw; ++col) cover[std::size_t(row) * sw + col] = p[col * 4 + 3];
    }
    SDL_UnlockSurface(surf);
    SDL_FreeSurface(surf);
  }
  double left = x - (halign == 1 ? sw / 2.0 : halign == 2 ? sw : 0);
  double topY = y + capH / 2 - ascent;
  int ix = int(std::lround(left)), iy = int(std::lround(topY));
  RowScratch& r = rowScratch();
  r.fit(std::size_t(sw));
  for (int row = 0; row < sh; ++row) {
    for (int col = 0; col < sw; ++col) r.a[std::size_t(col)] = cover[std::size_t(row) * sw + col] / 255.0 * alpha;
    blendRow(iy + row, ix, sw, r.a.data(), nullptr, colour);
  }
  return true;
}

double Canvas::textWidth(std::string_view s, double size, Face face) {
  int px = std::clamp(int(std::lround(size)), 1, 1000);
  FontCache& fc = fontCache();
  std::lock_guard<std::mutex> lock(fc.m);
  TTF_Font* f = fc.get(face, px);
  if (!f) return 0;
  int w = 0, h = 0;
  std::string str(s);
  if (TTF_SizeUTF8(f, str.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace glorp
