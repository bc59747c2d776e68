// The offscreen back end: our own rasteriser into a plain RGBA buffer. It needs no display
// and is quick enough to draw thousands of particles a frame for screenshots and checks.
// It follows what the window's renderer does: pixel centres, the top-left rule, bilinear
// sampling of straight-alpha textures modulated by the vertex colour.
//
// Draws are queued and filled when the frame ends (or a texture changes): the picture is cut
// into bands of rows and a few threads fill bands, each band taking the draws in their order,
// so the result is the same pixel for pixel whatever the number of threads.
#include "platform/soft_render.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>
#include <mutex>
#include <new>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#include <immintrin.h>
#endif
#if defined(__linux__)
#include <sys/mman.h>
#endif

namespace glorp {

namespace {

// Texel positions and steps in 16.16 fixed point, held to what it can represent.
constexpr double kFixedMax = 32767;
std::int32_t fixed16(double texels) {
  return static_cast<std::int32_t>(std::clamp(texels, -kFixedMax, kFixedMax) * 65536);
}

// Big pixel buffers in huge pages where the system offers them: a sprite's rows lie a whole
// atlas row apart, so with small pages nearly every texel row read is a page-table miss.
// They come fresh from the system, already clear, and are not cleared again: the rows of a
// texture nothing has been put in yet hold no memory.
template <class T, bool Huge = true>
struct PixelAlloc {
  using value_type = T;
  static constexpr std::size_t kHuge = std::size_t(2) << 20;
  PixelAlloc() = default;
  template <class U>
  struct rebind {
    using other = PixelAlloc<U, Huge>;
  };
  template <class U>
  PixelAlloc(const PixelAlloc<U, Huge>&) {}
  static bool big(std::size_t n) { return n * sizeof(T) >= kHuge; }
  static std::size_t rounded(std::size_t n) { return (n * sizeof(T) + kHuge - 1) / kHuge * kHuge; }
  T* allocate(std::size_t n) {
    if (!big(n)) return std::allocator<T>().allocate(n);
    const std::size_t bytes = rounded(n);
#if defined(__linux__)
    void* m = mmap(nullptr, bytes + kHuge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) throw std::bad_alloc();
    auto* base = static_cast<char*>(m);
    char* p = reinterpret_cast<char*>((reinterpret_cast<std::uintptr_t>(base) + kHuge - 1) / kHuge * kHuge);
    if (p > base) munmap(base, static_cast<std::size_t>(p - base));
    if (base + bytes + kHuge > p + bytes) munmap(p + bytes, static_cast<std::size_t>(base + bytes + kHuge - (p + bytes)));
#if defined(MADV_HUGEPAGE)
    if (Huge) madvise(p, bytes, MADV_HUGEPAGE);
#endif
    return reinterpret_cast<T*>(p);
#else
    void* p = std::aligned_alloc(kHuge, bytes);
    if (!p) throw std::bad_alloc();
    std::memset(p, 0, bytes);
    return static_cast<T*>(p);
#endif
  }
  void deallocate(T* p, std::size_t n) {
    if (!big(n)) {
      std::allocator<T>().deallocate(p, n);
      return;
    }
#if defined(__linux__)
    munmap(p, rounded(n));
#else
    std::free(p);
#endif
  }
  // A new element is left as the allocation made it: clear in a big buffer; a small one is
  // cleared by its maker where it needs to be.
  template <class U>
  void construct(U* p) noexcept {
    ::new (static_cast<void*>(p)) U;
  }
  template <class U, class... A>
  void construct(U* p, A&&... a) {
    ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
  }
  template <class U>
  bool operator==(const PixelAlloc<U, Huge>&) const {
    return true;
  }
};
using PixelVec = std::vector<std::uint32_t, PixelAlloc<std::uint32_t>>;
// Textures in small pages: only the rows pictures were put in take memory, and the frame's
// reads of them showed no gain from huge ones.
using TexelVec = std::vector<std::uint32_t, PixelAlloc<std::uint32_t, false>>;

// Lists that threads fill side by side, each in whole cache lines of its own.
constexpr std::size_t kLine = 64;
template <class T>
struct LineAlloc {
  using value_type = T;
  LineAlloc() = default;
  template <class U>
  LineAlloc(const LineAlloc<U>&) {}
  static std::size_t bytes(std::size_t n) { return (n * sizeof(T) + kLine - 1) / kLine * kLine; }
  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(bytes(n), std::align_val_t(kLine))); }
  void deallocate(T* p, std::size_t n) { ::operator delete(p, bytes(n), std::align_val_t(kLine)); }
  template <class U>
  bool operator==(const LineAlloc<U>&) const {
    return true;
  }
};
template <class T>
using LineVec = std::vector<T, LineAlloc<T>>;

struct Tex {
  int w = 0, h = 0;
  int pitch = 0;  // texels from one row to the next
  TexelVec px;    // R in the low byte, A in the high
  bool live = false;
  std::uint64_t gen = 0;  // the back end's texture generation when it was last made, changed or freed
};

struct Colour {
  int r, g, b, a;
};

struct Clip {
  int x0, y0, x1, y1;  // half-open
};

// Where a sample position (texel coordinates, half a texel back) can read a texel that is
// not fully clear; outside it a pixel shows nothing.
struct TexelBox {
  float x0, y0, x1, y1;
  bool empty() const { return x0 >= x1 || y0 >= y1; }
};
constexpr float kUnbounded = 1e9f;
constexpr TexelBox kAnywhere{-kUnbounded, -kUnbounded, kUnbounded, kUnbounded};

// A texture region a sprite is drawn from: the part of it that is not clear, and row by row
// the columns [lo, hi) that are not (lo >= hi: a clear row), then the widest clear run
// inside them: a frame's rows are clear between its sides.
struct Region {
  int x0, y0, x1, y1;
  TexelBox box;
  // lo, hi for each row from y0, then each row's clear run [glo, ghi) (glo >= ghi: none)
  std::vector<std::int16_t> spans;
  bool gaps = false;  // some row has a clear run wide enough to be passed over
};
// A clear run inside a row narrower than this is drawn through: passing over it costs more.
constexpr int kMinGap = 16;

// ---- pixel arithmetic: four 16-bit channels (r, g, b, a) at a time ----
// Every path takes the same integer steps, so a pixel's bytes do not depend on which one
// filled it. Each step is a rounding multiply, (x * y + 2^14) >> 15:
// - the sample: down the columns with a 6-bit weight, texels times 64 in all (a texel blended
//   with itself stays itself), then across with the 8-bit weight;
// - the shade: the sample times the vertex colour, as `tintK` gives it, back to 0..255;
// - the blend: the picture moved towards the shade by its alpha, or the shade times its alpha
//   added to it.
#if !defined(__SSE2__)
inline int mulhrs(int x, int y) { return (x * y + 16384) >> 15; }
#endif
// A vertex colour channel as the shade's factor: sample (0..16320) times k, rounded, is the
// texel times the colour over 255. Full colour gives each texel back exactly.
inline int tintK(int c) { return (c * 512 + 127) / 255; }
// The blend's factor for an alpha: alpha / 255 in 15 bits, 255 giving all of the shade.
#if !defined(__SSE2__)
inline int alphaK(int a) { return (a * 257) >> 1; }
#endif
constexpr int kWhiteSample = 255 * 64;

#if defined(__SSE2__)
using Px4 = __m128i;

inline Px4 px4(int r, int g, int b, int a) {
  return _mm_setr_epi16(short(r), short(g), short(b), short(a), 0, 0, 0, 0);
}
inline Px4 px4(std::uint32_t p) { return _mm_unpacklo_epi8(_mm_cvtsi32_si128(int(p)), _mm_setzero_si128()); }
inline Px4 tint4(int r, int g, int b, int a) { return px4(tintK(r), tintK(g), tintK(b), tintK(a)); }
inline std::uint32_t packPx(Px4 v) { return std::uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v))); }
// The rounding multiply in each 16-bit lane, as SSSE3 has it, from the whole products.
inline __m128i mulhrs(__m128i x, __m128i y) {
  const __m128i lo = _mm_mullo_epi16(x, y), hi = _mm_mulhi_epi16(x, y), r = _mm_set1_epi32(16384);
  const __m128i a = _mm_srai_epi32(_mm_add_epi32(_mm_unpacklo_epi16(lo, hi), r), 15);
  const __m128i b = _mm_srai_epi32(_mm_add_epi32(_mm_unpackhi_epi16(lo, hi), r), 15);
  return _mm_packs_epi32(a, b);
}
inline Px4 shade(Px4 sample, Px4 k) { return mulhrs(sample, k); }
inline Colour colourOf(Px4 v) {
  alignas(16) std::int16_t lane[8];
  _mm_store_si128(reinterpret_cast<__m128i*>(lane), v);
  return {lane[0], lane[1], lane[2], lane[3]};
}
// Each pixel's alpha factor in all four of its lanes, pixels in both halves.
inline __m128i alphaLanes(__m128i s) {
  const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  return _mm_srli_epi16(_mm_mullo_epi16(a, _mm_set1_epi16(257)), 1);
}

// Texels A, B (top row) and C, D (bottom row) as two pairs, R first in memory.
struct Quad4 {
  __m128i top, bottom;
};
inline Quad4 texels(const std::uint32_t* r0, const std::uint32_t* r1, int x0) {
  return {_mm_loadl_epi64(reinterpret_cast<const __m128i*>(r0 + x0)),
          _mm_loadl_epi64(reinterpret_cast<const __m128i*>(r1 + x0))};
}
inline Quad4 texels(const std::uint32_t* r0, const std::uint32_t* r1, int x0, int x1) {
  return {_mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r0[x0])), _mm_cvtsi32_si128(int(r0[x1]))),
          _mm_unpacklo_epi32(_mm_cvtsi32_si128(int(r1[x0])), _mm_cvtsi32_si128(int(r1[x1])))};
}
inline bool allClear(const Quad4& q) {
  __m128i any = _mm_or_si128(q.top, q.bottom);
  return (_mm_movemask_epi8(_mm_cmpeq_epi8(any, _mm_setzero_si128())) & 0x88) == 0x88;
}
// Texel pairs (16-bit lanes) down the columns: top * (64 - w) + bottom * w, w the 6-bit weight.
inline __m128i down(__m128i top, __m128i bottom, __m128i w6) {
  return _mm_add_epi16(_mm_mullo_epi16(top, _mm_sub_epi16(_mm_set1_epi16(64), w6)), _mm_mullo_epi16(bottom, w6));
}
// Then across: l + (r - l) * w / 256, rounded, given w * 128.
inline __m128i across(__m128i l, __m128i r, __m128i w128) { return _mm_add_epi16(l, mulhrs(_mm_sub_epi16(r, l), w128)); }
inline Px4 bilinear(const Quad4& q, int wx, int wy) {
  const __m128i z = _mm_setzero_si128();
  const __m128i v = down(_mm_unpacklo_epi8(q.top, z), _mm_unpacklo_epi8(q.bottom, z), _mm_set1_epi16(short(wy >> 2)));
  return across(v, _mm_srli_si128(v, 8), _mm_set1_epi16(short(wx * 128)));
}

// `s` is the shade, straight alpha in lane 3. The picture's own alpha stays opaque: covering
// moves it towards 255 from 255, and adding leaves it alone.
inline void blendOver(std::uint32_t& d, Px4 s) {
  const __m128i src = _mm_or_si128(s, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 0));
  const __m128i t = px4(d);
  d = packPx(_mm_add_epi16(t, mulhrs(_mm_sub_epi16(src, t), alphaLanes(s))));
}
inline void blendAdd(std::uint32_t& d, Px4 s) {
  const __m128i rgb = _mm_setr_epi16(-1, -1, -1, 0, 0, 0, 0, 0);
  const __m128i add = mulhrs(_mm_and_si128(s, rgb), alphaLanes(s));
  d = std::uint32_t(_mm_cvtsi128_si32(_mm_adds_epu8(_mm_cvtsi32_si128(int(d)), _mm_packus_epi16(add, add))));
}
#else
struct Px4 {
  int c[4];
};
inline Px4 px4(int r, int g, int b, int a) { return {{r, g, b, a}}; }
inline Px4 px4(std::uint32_t p) {
  return {{int(p & 255), int((p >> 8) & 255), int((p >> 16) & 255), int(p >> 24)}};
}
inline Px4 tint4(int r, int g, int b, int a) { return {{tintK(r), tintK(g), tintK(b), tintK(a)}}; }
inline std::uint32_t packPx(Px4 v) {
  return std::uint32_t(v.c[0]) | std::uint32_t(v.c[1]) << 8 | std::uint32_t(v.c[2]) << 16 |
         std::uint32_t(v.c[3]) << 24;
}
inline Px4 shade(Px4 s, Px4 k) {
  return {{mulhrs(s.c[0], k.c[0]), mulhrs(s.c[1], k.c[1]), mulhrs(s.c[2], k.c[2]), mulhrs(s.c[3], k.c[3])}};
}
inline Colour colourOf(Px4 v) { return {v.c[0], v.c[1], v.c[2], v.c[3]}; }
struct Quad4 {
  std::uint32_t a, b, c, d;
};
inline Quad4 texels(const std::uint32_t* r0, const std::uint32_t* r1, int x0, int x1) {
  return {r0[x0], r0[x1], r1[x0], r1[x1]};
}
inline Quad4 texels(const std::uint32_t* r0, const std::uint32_t* r1, int x0) {
  return texels(r0, r1, x0, x0 + 1);
}
inline bool allClear(const Quad4& q) { return ((q.a | q.b | q.c | q.d) >> 24) == 0; }
inline Px4 bilinear(const Quad4& q, int wx, int wy) {
  Px4 out;
  const int w6 = wy >> 2;
  for (int k = 0; k < 4; ++k) {
    int s = 8 * k;
    int l = ((q.a >> s) & 255) * (64 - w6) + ((q.c >> s) & 255) * w6;
    int r = ((q.b >> s) & 255) * (64 - w6) + ((q.d >> s) & 255) * w6;
    out.c[k] = l + mulhrs(r - l, wx * 128);
  }
  return out;
}
inline void blendOver(std::uint32_t& d, Px4 s) {
  Px4 t = px4(d);
  const int k = alphaK(s.c[3]);
  for (int c = 0; c < 3; ++c) t.c[c] += mulhrs(s.c[c] - t.c[c], k);
  t.c[3] += mulhrs(255 - t.c[3], k);
  d = packPx(t);
}
inline void blendAdd(std::uint32_t& d, Px4 s) {
  Px4 t = px4(d);
  const int k = alphaK(s.c[3]);
  for (int c = 0; c < 3; ++c) t.c[c] = std::min(255, t.c[c] + mulhrs(s.c[c], k));
  d = packPx(t);
}
#endif

template <bool Add>
inline void blend(std::uint32_t& d, Px4 s) {
  if constexpr (Add)
    blendAdd(d, s);
  else
    blendOver(d, s);
}

#if defined(__SSE2__)
// Two shaded source pixels (16-bit lanes, pixel 0 low) onto d[0], d[1].
template <bool Add>
inline void blendPair(std::uint32_t* d, __m128i p) {
  const __m128i z = _mm_setzero_si128();
  const __m128i d8 = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(d));
  const __m128i k = alphaLanes(p);
  __m128i out;
  if constexpr (Add) {
    const __m128i add = mulhrs(_mm_and_si128(p, _mm_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0)), k);
    out = _mm_adds_epu8(d8, _mm_packus_epi16(add, add));
  } else {
    const __m128i src = _mm_or_si128(p, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
    const __m128i t = _mm_unpacklo_epi8(d8, z);
    const __m128i res = _mm_add_epi16(t, mulhrs(_mm_sub_epi16(src, t), k));
    out = _mm_packus_epi16(res, res);
  }
  _mm_storel_epi64(reinterpret_cast<__m128i*>(d), out);
}
#endif

// ---- four pixels a step, on processors with AVX2 ----
// The same integer steps as the two-pixel path, lane for lane, so the bytes match it.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define GLORP_SOFT_WIDE 1

bool haveAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}

#define GLORP_AVX2 __attribute__((target("avx2")))

// Each pixel's 16-bit weight (bits 8..15 of its fixed-point position) in all four of its
// lanes, pixels 0 1 | 2 3.
GLORP_AVX2 inline __m256i spread(__m128i f4) {
  __m128i w = _mm_and_si128(_mm_srli_epi32(f4, 8), _mm_set1_epi32(255));
  __m256i q = _mm256_cvtepu16_epi64(_mm_packs_epi32(w, w));
  return _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(q, 0), 0);
}
// Texel pairs at a and b, a in the low half.
GLORP_AVX2 inline __m128i twoPairs(const std::uint32_t* a, const std::uint32_t* b) {
  return _mm_castpd_si128(_mm_loadh_pd(_mm_castsi128_pd(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(a))),
                                       reinterpret_cast<const double*>(b)));
}

// Each pixel's alpha factor (as `alphaK`) in all four of its lanes: its alpha byte twice
// is alpha * 257.
GLORP_AVX2 inline __m256i alphas4(__m256i p) {
  const __m256i pick = _mm256_setr_epi8(6, 6, 6, 6, 6, 6, 6, 6, 14, 14, 14, 14, 14, 14, 14, 14, 6, 6, 6, 6, 6, 6, 6, 6,
                                        14, 14, 14, 14, 14, 14, 14, 14);
  return _mm256_srli_epi16(_mm256_shuffle_epi8(p, pick), 1);
}
// The blend of shaded pixels p (16-bit lanes, alpha in lane 3) onto picture pixels q, both
// pixels 0 1 | 2 3: covering gives the new pixels, adding what is added.
template <bool Add>
GLORP_AVX2 inline __m256i blendLanes(__m256i p, __m256i q) {
  const __m256i k = alphas4(p);
  if constexpr (Add) {
    (void)q;
    const __m256i rgb = _mm256_setr_epi16(-1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0, -1, -1, -1, 0);
    return _mm256_mulhrs_epi16(_mm256_and_si256(p, rgb), k);
  } else {
    const __m256i opaque = _mm256_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255);
    return _mm256_add_epi16(q, _mm256_mulhrs_epi16(_mm256_sub_epi16(_mm256_or_si256(p, opaque), q), k));
  }
}
// Eight shaded source pixels, 0..3 in p and 4..7 in p2, onto d[0..7]; `Kept`: the pixels
// `keep` does not mark are written back as they were (they must be this thread's to write).
template <bool Add, bool Kept = false>
GLORP_AVX2 inline void blend8(std::uint32_t* d, __m256i p, __m256i p2, __m256i keep = _mm256_set1_epi32(-1)) {
  const __m256i d8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d));
  // Each half widened straight from memory: a load each, no lane split.
  const __m256i lo = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d))),
                hi = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(d + 4)));
  // Packed, the quarters come out as pixels 0 1, 4 5, 2 3, 6 7.
  __m256i out = _mm256_permute4x64_epi64(_mm256_packus_epi16(blendLanes<Add>(p, lo), blendLanes<Add>(p2, hi)), 0xD8);
  if constexpr (Add) out = _mm256_adds_epu8(d8, out);
  if constexpr (Kept) out = _mm256_blendv_epi8(d8, out, keep);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
}

// The same for pixels 0 1 | 4 5 in p and 2 3 | 6 7 in p2, as each lane's halves hold them.
template <bool Add>
GLORP_AVX2 inline void blendHalves8(std::uint32_t* d, __m256i p, __m256i p2) {
  const __m256i d8 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(d)), z = _mm256_setzero_si256();
  __m256i out = _mm256_packus_epi16(blendLanes<Add>(p, _mm256_unpacklo_epi8(d8, z)),
                                    blendLanes<Add>(p2, _mm256_unpackhi_epi8(d8, z)));
  if constexpr (Add) out = _mm256_adds_epu8(d8, out);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), out);
}

// `Masked`: only the pixels `keep` marks are read and written; `Kept`: all four are read and
// written, the unmarked ones with what they held (they must be this thread's to write).
template <bool Add, bool Masked = false, bool Kept = false>
GLORP_AVX2 inline void blend4(std::uint32_t* d, __m256i p, __m128i keep = _mm_set1_epi32(-1)) {
  const __m128i d8 = Masked ? _mm_maskload_epi32(reinterpret_cast<const int*>(d), keep)
                            : _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  const __m256i res = blendLanes<Add>(p, _mm256_cvtepu8_epi16(d8));
  __m128i out = _mm256_castsi256_si128(_mm256_permute4x64_epi64(_mm256_packus_epi16(res, res), 0x08));
  if constexpr (Add) out = _mm_adds_epu8(d8, out);
  if constexpr (Kept) out = _mm_blendv_epi8(d8, out, keep);
  if constexpr (Masked)
    _mm_maskstore_epi32(reinterpret_cast<int*>(d), keep, out);
  else
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
}

// Across, as `across`: a + (b - a) * w / 256 rounded, given w * 128.
GLORP_AVX2 inline __m256i lerp8(__m256i a, __m256i b, __m256i w128) {
  return _mm256_add_epi16(a, _mm256_mulhrs_epi16(_mm256_sub_epi16(b, a), w128));
}
// Down, as `down`: top * (64 - w) + bottom * w, w the 6-bit weight.
GLORP_AVX2 inline __m256i down8(__m256i top, __m256i bottom, __m256i w6) {
  return _mm256_add_epi16(_mm256_mullo_epi16(top, _mm256_sub_epi16(_mm256_set1_epi16(64), w6)),
                          _mm256_mullo_epi16(bottom, w6));
}
// The same straight from texel bytes: each byte of `top` beside the one below it, weighed
// by `downWeights` (64 - w and w in the bytes of each lane) and summed in one multiply-add;
// the texels in the low or the high half of each lane.
GLORP_AVX2 inline __m256i downWeights(int w6) { return _mm256_set1_epi16(short(w6 << 8 | (64 - w6))); }
template <bool High>
GLORP_AVX2 inline __m256i downBytes(__m256i top, __m256i bottom, __m256i wy) {
  return _mm256_maddubs_epi16(High ? _mm256_unpackhi_epi8(top, bottom) : _mm256_unpacklo_epi8(top, bottom), wy);
}
GLORP_AVX2 inline __m256i load8(const std::uint32_t* p) {
  return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
// Whether eight texels are all clear.
GLORP_AVX2 inline bool clear8(__m256i v) {
  return (static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(v, _mm256_setzero_si256()))) & 0x88888888u) ==
         0x88888888u;
}
// Texels 0..3 and 4..7 of eight in 16-bit lanes.
GLORP_AVX2 inline __m256i low8(__m256i v) { return _mm256_cvtepu8_epi16(_mm256_castsi256_si128(v)); }
GLORP_AVX2 inline __m256i high8(__m256i v) { return _mm256_cvtepu8_epi16(_mm256_extracti128_si256(v, 1)); }

// The whole-texel row four pixels a step: texel column k + x for pixel x, weights fixed.
// `tint`: the shade's factors (`tint4`).
template <bool Add>
GLORP_AVX2 int rowWhole4(const std::uint32_t* t0, const std::uint32_t* t1, int k, std::uint32_t* __restrict row,
                         int xs, int xe, int wx, int wy, __m128i tint) {
  const __m256i tint4 = _mm256_broadcastsi128_si256(_mm_unpacklo_epi64(tint, tint));
  const __m128i z = _mm_setzero_si128();
  auto load = [](const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
  int x = xs;
  if (wx == 0 && wy == 0) {
    for (; x + 7 < xe; x += 8) {
      const __m256i t = load8(t0 + (k + x));
      if (clear8(t)) continue;
      blend8<Add>(row + x, _mm256_mulhrs_epi16(_mm256_slli_epi16(low8(t), 6), tint4),
                  _mm256_mulhrs_epi16(_mm256_slli_epi16(high8(t), 6), tint4));
    }
    for (; x + 3 < xe; x += 4) {
      const __m128i t = load(t0 + (k + x));
      if ((_mm_movemask_epi8(_mm_cmpeq_epi8(t, z)) & 0x8888) == 0x8888) continue;
      blend4<Add>(row + x, _mm256_mulhrs_epi16(_mm256_slli_epi16(_mm256_cvtepu8_epi16(t), 6), tint4));
    }
    return x - xs;
  }
  const __m256i wx128 = _mm256_set1_epi16(short(wx * 128)), w6 = _mm256_set1_epi16(short(wy >> 2));
  const __m256i wyPair = downWeights(wy >> 2);
  for (; x + 7 < xe; x += 8) {
    const __m256i a = load8(t0 + (k + x)), b = load8(t0 + (k + x + 1)), c = load8(t1 + (k + x)),
                  d = load8(t1 + (k + x + 1));
    if (clear8(_mm256_or_si256(_mm256_or_si256(a, b), _mm256_or_si256(c, d)))) continue;
    // Down straight from the texel bytes: the pixels come out in the lanes' halves, 0 1 | 4 5
    // and 2 3 | 6 7.
    const __m256i lo = lerp8(downBytes<false>(a, c, wyPair), downBytes<false>(b, d, wyPair), wx128);
    const __m256i hi = lerp8(downBytes<true>(a, c, wyPair), downBytes<true>(b, d, wyPair), wx128);
    blendHalves8<Add>(row + x, _mm256_mulhrs_epi16(lo, tint4), _mm256_mulhrs_epi16(hi, tint4));
  }
  for (; x + 3 < xe; x += 4) {
    const __m128i a = load(t0 + (k + x)), b = load(t0 + (k + x + 1)), c = load(t1 + (k + x)),
                  d = load(t1 + (k + x + 1));
    if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)), z)) & 0x8888) ==
        0x8888)
      continue;
    const __m256i l = down8(_mm256_cvtepu8_epi16(a), _mm256_cvtepu8_epi16(c), w6);
    const __m256i r = down8(_mm256_cvtepu8_epi16(b), _mm256_cvtepu8_epi16(d), w6);
    blend4<Add>(row + x, _mm256_mulhrs_epi16(lerp8(l, r, wx128), tint4));
  }
  return x - xs;
}

// Fills the pixels from xs to xe four a step; a last step of fewer repeats its last pixel's
// texels in the spare lanes and writes only its own pixels. Returns how many it filled.
// Texel rows start at `tp`, `tw` texels apart; every texel pair read lies inside.
template <bool Add, bool Level>
GLORP_AVX2 int rowInside4(const std::uint32_t* tp, int tw, std::uint32_t* __restrict row, int xs, int xe,
                          std::int32_t fu, std::int32_t fv, std::int32_t fux, std::int32_t fvx, __m128i tint) {
  const __m256i z = _mm256_setzero_si256();
  const __m256i tint4 = _mm256_broadcastsi128_si256(_mm_unpacklo_epi64(tint, tint));
  const std::uint32_t* lr0 = tp + static_cast<std::size_t>(fv >> 16) * tw;
  const __m256i lw6 = _mm256_set1_epi16(short(((fv >> 8) & 255) >> 2));
  __m128i fu4 = _mm_add_epi32(_mm_set1_epi32(fu), _mm_mullo_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(fux)));
  __m128i fv4 = _mm_add_epi32(_mm_set1_epi32(fv), _mm_mullo_epi32(_mm_setr_epi32(0, 1, 2, 3), _mm_set1_epi32(fvx)));
  const __m128i fux4 = _mm_set1_epi32(fux * 4), fvx4 = _mm_set1_epi32(fvx * 4);
  int x = xs;
  for (; x < xe; x += 4, fu += fux * 4, fv += fvx * 4, fu4 = _mm_add_epi32(fu4, fux4),
                 fv4 = _mm_add_epi32(fv4, fvx4)) {
    const int n = xe - x;
    std::int32_t fu1 = fu + fux, fu2 = fu1 + fux, fu3 = fu2 + fux;
    std::int32_t fv1 = fv + fvx, fv2 = fv1 + fvx, fv3 = fv2 + fvx;
    if (n < 4) {
      if (n < 2) fu1 = fu, fv1 = fv;
      if (n < 3) fu2 = fu1, fv2 = fv1;
      fu3 = fu2, fv3 = fv2;
      fu4 = _mm_setr_epi32(fu, fu1, fu2, fu3);
      fv4 = _mm_setr_epi32(fv, fv1, fv2, fv3);
    }
    const std::uint32_t *r0 = lr0, *r1 = lr0, *r2 = lr0, *r3 = lr0;
    if (!Level) {
      r0 = tp + static_cast<std::size_t>(fv >> 16) * tw;
      r1 = tp + static_cast<std::size_t>(fv1 >> 16) * tw;
      r2 = tp + static_cast<std::size_t>(fv2 >> 16) * tw;
      r3 = tp + static_cast<std::size_t>(fv3 >> 16) * tw;
    }
    r0 += fu >> 16, r1 += fu1 >> 16, r2 += fu2 >> 16, r3 += fu3 >> 16;
    // A B of each pixel on top, C D below: pixels 0 1 in the low half, 2 3 in the high.
    const __m256i top = _mm256_set_m128i(twoPairs(r2, r3), twoPairs(r0, r1));
    const __m256i bot = _mm256_set_m128i(twoPairs(r2 + tw, r3 + tw), twoPairs(r0 + tw, r1 + tw));
    const unsigned clear = static_cast<unsigned>(_mm256_movemask_epi8(_mm256_cmpeq_epi8(_mm256_or_si256(top, bot), z)));
    if ((clear & 0x88888888u) == 0x88888888u) continue;
    __m256i wya = lw6, wyb = lw6;
    if (!Level) {
      const __m256i w = _mm256_srli_epi16(spread(fv4), 2);
      wya = _mm256_unpacklo_epi64(w, w), wyb = _mm256_unpackhi_epi64(w, w);
    }
    // Pixels 0 | 2 and 1 | 3, each as A B blended down the columns.
    const __m256i va = down8(_mm256_unpacklo_epi8(top, z), _mm256_unpacklo_epi8(bot, z), wya);
    const __m256i vb = down8(_mm256_unpackhi_epi8(top, z), _mm256_unpackhi_epi8(bot, z), wyb);
    const __m256i p = lerp8(_mm256_unpacklo_epi64(va, vb), _mm256_unpackhi_epi64(va, vb),
                            _mm256_slli_epi16(spread(fu4), 7));
    const __m256i s = _mm256_mulhrs_epi16(p, tint4);
    if (n >= 4)
      blend4<Add>(row + x, s);
    else
      blend4<Add, true>(row + x, s, _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(0, 1, 2, 3)));
  }
  return xe - xs;
}
// The columns of an upright sprite, worked out once for all its rows: each of its rows reads
// the same texel columns with the same weights. Four pixels a group, as `rowInside4` groups
// them (a last group of fewer repeats its last pixel).
struct alignas(32) ColGroup {
  __m256i wx;           // each pixel's weight across, times 128, in its four lanes
  __m256i pick;         // when `window`: each pixel's left texel, then each one's right, from
                        // the four texels at col[0] (pixels 0 1) and at col[2] (pixels 2 3)
  std::int32_t col[4];  // each pixel's first texel column
  bool window;          // the pairs of pixels 0 1 lie within four texels of col[0], 2 3 of col[2]
};
// `width`: the texture's width, which the four texels read from col[0] or col[2] must not pass.
// Returns kWindows when every group is a window, kPairs when none is, else kMixed.
enum ColumnsMode { kMixed, kWindows, kPairs };
GLORP_AVX2 ColumnsMode planColumns(ColGroup* g, int n, std::int32_t fu, std::int32_t fux, int width) {
  bool any = false, all = true;
  const __m128i lanes = _mm_setr_epi32(0, 1, 2, 3);
  // The four pixels' positions, held in registers (wrapping as the rows' own steps do).
  const __m128i step = _mm_set1_epi32(static_cast<int>(static_cast<std::uint32_t>(fux) * 4u));
  __m128i f4 = _mm_add_epi32(_mm_set1_epi32(fu), _mm_mullo_epi32(lanes, _mm_set1_epi32(fux)));
  for (int x = 0; x < n; x += 4, ++g, f4 = _mm_add_epi32(f4, step)) {
    __m128i f = f4;
    if (n - x < 4)
      f = _mm_castps_si128(_mm_permutevar_ps(_mm_castsi128_ps(f4), _mm_min_epi32(lanes, _mm_set1_epi32(n - x - 1))));
    g->wx = _mm256_slli_epi16(spread(f), 7);
    const __m128i c = _mm_srai_epi32(f, 16);
    _mm_store_si128(reinterpret_cast<__m128i*>(g->col), c);
    const int c0 = _mm_cvtsi128_si32(c), c2 = _mm_extract_epi32(c, 2);
    const int a = _mm_extract_epi32(c, 1) - c0, b = _mm_extract_epi32(c, 3) - c2;
    g->window = a >= 0 && a <= 2 && b >= 0 && b <= 2 && c0 + 4 <= width && c2 + 4 <= width;
    if (g->window) {
      // The bytes of texels 0, d, 1, d + 1 of a lane, for its pixels d texels apart.
      alignas(16) static const std::int8_t kPick[3][16] = {
          {0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7},
          {0, 1, 2, 3, 4, 5, 6, 7, 4, 5, 6, 7, 8, 9, 10, 11},
          {0, 1, 2, 3, 8, 9, 10, 11, 4, 5, 6, 7, 12, 13, 14, 15}};
      g->pick = _mm256_set_m128i(_mm_load_si128(reinterpret_cast<const __m128i*>(kPick[b])),
                                 _mm_load_si128(reinterpret_cast<const __m128i*>(kPick[a])));
    }
    any |= g->window, all &= g->window;
  }
  return all ? kWindows : any ? kMixed : kPairs;
}
// A group's texel pairs of two rows, in the window's order, weighed down and across and shaded.
GLORP_AVX2 inline __m256i shadePairs(__m256i top, __m256i bot, __m256i wx, __m256i wy, __m256i tint4) {
  // Down: the left texels of pixels 0 1 | 2 3, then the right ones.
  const __m256i left = downBytes<false>(top, bot, wy), right = downBytes<true>(top, bot, wy);
  return _mm256_mulhrs_epi16(lerp8(left, right, wx), tint4);
}
// A window group sampled from texel rows `r0` and `r1`, its plan (`c0`, `c2`, `pick`, `wx` as
// in `ColGroup`) passed in registers: a loop reading it from the plan would read it again
// after every store.
GLORP_AVX2 inline __m256i windowSample(const std::uint32_t* r0, const std::uint32_t* r1, int c0, int c2, __m256i pick,
                                       __m256i wx, __m256i wy, __m256i tint4) {
  // Four texels of a row for each half of the group, the pixels' texels picked out of them.
  const __m256i top = _mm256_shuffle_epi8(
      _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(r0 + c2), reinterpret_cast<const __m128i*>(r0 + c0)), pick);
  const __m256i bot = _mm256_shuffle_epi8(
      _mm256_loadu2_m128i(reinterpret_cast<const __m128i*>(r1 + c2), reinterpret_cast<const __m128i*>(r1 + c0)), pick);
  return shadePairs(top, bot, wx, wy, tint4);
}
// One group of such a sprite's row, sampled and shaded: texel rows `r0` and `r1`, `wy` the
// row's `downWeights`.
template <ColumnsMode Mode>
GLORP_AVX2 inline __m256i sampleColumns4(const std::uint32_t* r0, const std::uint32_t* r1, const ColGroup& g,
                                         __m256i wy, __m256i tint4) {
  if (Mode == kWindows || (Mode == kMixed && g.window))
    return windowSample(r0, r1, g.col[0], g.col[2], g.pick, g.wx, wy, tint4);
  // Each pixel's pair as read (its left texel, then its right), put in the window's order.
  const __m256i top = _mm256_shuffle_epi32(
      _mm256_set_m128i(twoPairs(r0 + g.col[2], r0 + g.col[3]), twoPairs(r0 + g.col[0], r0 + g.col[1])),
      _MM_SHUFFLE(3, 1, 2, 0));
  const __m256i bot = _mm256_shuffle_epi32(
      _mm256_set_m128i(twoPairs(r1 + g.col[2], r1 + g.col[3]), twoPairs(r1 + g.col[0], r1 + g.col[1])),
      _MM_SHUFFLE(3, 1, 2, 0));
  return shadePairs(top, bot, g.wx, wy, tint4);
}
// The same blended onto d, n of its pixels; `roomy`: the four pixels from d all lie in d's
// row, so a short group may rewrite the ones past its end with what they held.
template <bool Add, ColumnsMode Mode>
GLORP_AVX2 inline void groupColumns4(const std::uint32_t* r0, const std::uint32_t* r1, std::uint32_t* d, int n,
                                     const ColGroup& g, __m256i wy, __m256i tint4, bool roomy) {
  const __m256i p = sampleColumns4<Mode>(r0, r1, g, wy, tint4);
  if (n >= 4)
    blend4<Add>(d, p);
  else if (roomy)
    blend4<Add, false, true>(d, p, _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(0, 1, 2, 3)));
  else
    blend4<Add, true>(d, p, _mm_cmpgt_epi32(_mm_set1_epi32(n), _mm_setr_epi32(0, 1, 2, 3)));
}
// Where a sprite's rows may skip their clear ends: the region's rows [y0, y1) with their
// non-clear columns (lo, hi pairs).
struct RowEnds {
  const std::int16_t* spans = nullptr;
  int y0 = 0, y1 = 0;
  bool gaps = false;  // the rows' clear runs follow their ends
  // The columns texel rows r and r + 1 show in, [lo, hi); false when that is not known.
  bool at(int r, int& lo, int& hi) const {
    if (!spans || r < y0 || r + 1 >= y1) return false;
    const std::int16_t* a = spans + static_cast<std::size_t>(r - y0) * 2;
    lo = std::min(a[0], a[2]), hi = std::max(a[1], a[3]);
    return true;
  }
  // The columns [glo, ghi) clear in both texel rows r and r + 1 (glo >= ghi: none); only
  // asked where `at` answered.
  void gap(int r, int& glo, int& ghi) const {
    if (!gaps) {
      glo = ghi = 0;
      return;
    }
    const std::int16_t* a = spans + static_cast<std::size_t>(y1 - y0 + r - y0) * 2;
    glo = std::max(a[0], a[2]), ghi = std::min(a[1], a[3]);
  }
};

// Rows y0..y1 of such a sprite, pixels xs..xe, its texel row position v0 + vy * row. It goes
// eight columns at a time down all the rows: the rows' loop then runs as often for every
// strip of a sprite, and each row's texel row and weights are worked out once. A strip
// passes over the rows at its top and bottom whose texel pairs are all clear under it.
template <bool Add, ColumnsMode Mode>
GLORP_AVX2 void stripsColumns4(const std::uint32_t* texels, int tw, double v0, double vy, int y0, int y1,
                               std::uint32_t* px, int w, int xs, int xe, const ColGroup* plan, __m128i tint,
                               const RowEnds& ends) {
  const __m256i tint4 = _mm256_broadcastsi128_si256(_mm_unpacklo_epi64(tint, tint));
  const int groups = (xe - xs + 3) / 4;
  constexpr int kRows = 32;
  __m256i wys[kRows];
  const std::uint32_t* r0s[kRows];
  int los[kRows], his[kRows];  // the columns the row's texel pairs show in
  int glos[kRows], ghis[kRows];  // and the clear run between them
  for (int ya = y0; ya < y1; ya += kRows) {
    const int n = std::min(y1 - ya, kRows);
    bool gapped = false;
    for (int i = 0; i < n; ++i) {
      const std::int32_t f = fixed16(v0 + vy * (ya + i));
      r0s[i] = texels + static_cast<std::size_t>(f >> 16) * tw;
      wys[i] = downWeights(((f >> 8) & 255) >> 2);
      glos[i] = ghis[i] = 0;
      if (!ends.at(f >> 16, los[i], his[i]))
        los[i] = std::numeric_limits<int>::min(), his[i] = std::numeric_limits<int>::max();
      else
        ends.gap(f >> 16, glos[i], ghis[i]);
      gapped |= ghis[i] - glos[i] >= kMinGap;
    }
    std::uint32_t* const top = px + static_cast<std::size_t>(ya) * w;
    for (int g = 0; g < groups; g += 2) {
      const bool pair = g + 1 < groups;
      const ColGroup &ga = plan[g], &gb = plan[pair ? g + 1 : g];
      // A pixel reading columns c, c + 1 shows only if c + 1 >= lo and c < hi, and not if
      // both lie in the row's clear run.
      const int first = ga.col[0], last = gb.col[3] + 1;
      auto clearAt = [&](int i) {
        return last < los[i] || first >= his[i] || (first >= glos[i] && last < ghis[i]);
      };
      int from = 0, to = n;
      while (from < to && (last < los[from] || first >= his[from])) ++from;
      while (to > from && (last < los[to - 1] || first >= his[to - 1])) --to;
      const int x = xs + 4 * g;
      // The rows between in runs, over the rows where the strip lies in the clear run.
      for (int a = from, b; a < to; a = b) {
        b = to;
        if (gapped) {
          while (a < to && clearAt(a)) ++a;
          b = a;
          while (b < to && !clearAt(b)) ++b;
          if (a >= b) break;
        }
        std::uint32_t* row = top + static_cast<std::size_t>(a) * w + x;
        if (pair && x + 8 <= xe) {
          if constexpr (Mode == kWindows) {
            const __m256i pa = ga.pick, pb = gb.pick, wa = ga.wx, wb = gb.wx;
            const int a0 = ga.col[0], a2 = ga.col[2], b0 = gb.col[0], b2 = gb.col[2];
            for (int i = a; i < b; ++i, row += w) {
              const std::uint32_t *r0 = r0s[i], *r1 = r0 + tw;
              blend8<Add>(row, windowSample(r0, r1, a0, a2, pa, wa, wys[i], tint4),
                          windowSample(r0, r1, b0, b2, pb, wb, wys[i], tint4));
            }
          } else {
            for (int i = a; i < b; ++i, row += w) {
              const std::uint32_t *r0 = r0s[i], *r1 = r0 + tw;
              blend8<Add>(row, sampleColumns4<Mode>(r0, r1, ga, wys[i], tint4),
                          sampleColumns4<Mode>(r0, r1, gb, wys[i], tint4));
            }
          }
        } else if (pair && x + 8 <= w) {
          // The last pair runs past the sprite's end, where the row has room: the pixels past
          // it are written back as they were.
          const __m256i keep = _mm256_cmpgt_epi32(_mm256_set1_epi32(xe - x), _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7));
          for (int i = a; i < b; ++i, row += w) {
            const std::uint32_t *r0 = r0s[i], *r1 = r0 + tw;
            blend8<Add, true>(row, sampleColumns4<Mode>(r0, r1, ga, wys[i], tint4),
                              sampleColumns4<Mode>(r0, r1, gb, wys[i], tint4), keep);
          }
        } else {
          for (int i = a; i < b; ++i, row += w) {
            const std::uint32_t *r0 = r0s[i], *r1 = r0 + tw;
            groupColumns4<Add, Mode>(r0, r1, row, xe - x, ga, wys[i], tint4, x + 4 <= w);
            if (pair) groupColumns4<Add, Mode>(r0, r1, row + 4, xe - x - 4, gb, wys[i], tint4, x + 8 <= w);
          }
        }
      }
    }
  }
}
// A whole-texel row from texel row r0 (the next one `tw` on), its last few pixels included.
template <bool Add>
GLORP_AVX2 void rowWhole4Any(const std::uint32_t* r0, int tw, std::uint32_t* __restrict row, int xs, int xe,
                             std::int32_t fu, std::int32_t fv, __m128i tint) {
  const int n = rowWhole4<Add>(r0, r0 + tw, (fu >> 16) - xs, row, xs, xe, (fu >> 8) & 255, (fv >> 8) & 255, tint);
  if (xs + n < xe) rowInside4<Add, true>(r0, tw, row, xs + n, xe, fu + 65536 * n, fv & 0xFFFF, 65536, 0, tint);
}
// A row of one colour, four pixels a step; returns how many it filled.
template <bool Add>
GLORP_AVX2 int rowFlat4(std::uint32_t* __restrict row, int xs, int xe, __m128i colour) {
  const __m256i p = _mm256_broadcastsi128_si256(_mm_unpacklo_epi64(colour, colour));
  int x = xs;
  for (; x + 3 < xe; x += 4) blend4<Add>(row + x, p);
  return x - xs;
}
#else
bool haveAvx2() { return false; }
#endif

// Runs numbered jobs on a few helper threads and the caller, returning when all are done.
// Waking a sleeping thread costs a tenth of a millisecond or more here, so the caller wakes
// the helpers early (while it still prepares the jobs), and they poll only across the short
// gap between the runs of one flush. After a flush's last run they sleep at once, and a
// caller done with its share waits for the others' without spinning for long: a thread
// spends CPU only on the work itself.
class BandPool {
 public:
  explicit BandPool(int helpers) {
    for (int i = 0; i < helpers; ++i) workers_.emplace_back([this] { loop(); });
  }
  ~BandPool() {
    {
      std::lock_guard<std::mutex> lk(m_);
      stop_.store(true);
    }
    start_.notify_all();
    for (std::thread& t : workers_) t.join();
  }
  BandPool(const BandPool&) = delete;
  BandPool& operator=(const BandPool&) = delete;

  void wake() {
    std::lock_guard<std::mutex> lk(m_);
    if (sleepers_ == 0) return;
    ++wakes_;
    start_.notify_all();
  }

  // `more`: another run follows soon (the helpers keep polling for it a little while).
  void run(int jobs, const std::function<void(int)>& job, bool more) {
    start(jobs, job, more);
    finish();
  }
  // The same in two halves: the helpers start on the jobs, and the caller goes on with its
  // own work until `finish`, which takes the jobs still waiting and waits for the rest. `job`
  // must live until then.
  void start(int jobs, const std::function<void(int)>& job, bool more = false) {
    job_ = &job;
    jobs_ = jobs;
    linger_ = more;
    next_.store(0, std::memory_order_relaxed);
    busy_.store(static_cast<int>(workers_.size()), std::memory_order_relaxed);
    generation_.fetch_add(1, std::memory_order_release);
    std::lock_guard<std::mutex> lk(m_);
    if (sleepers_ > 0) start_.notify_all();
  }
  void finish() {
    work(*job_, jobs_);
    // The last jobs are under way on other threads: a short spin, then a proper wait.
    for (int spin = 0; spin < kSpinBeforeWait && busy_.load(std::memory_order_acquire) != 0; ++spin) pause();
    for (int b; (b = busy_.load(std::memory_order_acquire)) != 0;) busy_.wait(b, std::memory_order_acquire);
  }

 private:
  static constexpr auto kAwakeFor = std::chrono::microseconds(60);
  static constexpr int kSpinBeforeWait = 2000;

  void work(const std::function<void(int)>& job, int jobs) {
    for (int i; (i = next_.fetch_add(1, std::memory_order_relaxed)) < jobs;) job(i);
  }
  static void pause() {
#if defined(__SSE2__)
    _mm_pause();
#else
    std::this_thread::yield();
#endif
  }
  // Polls for a new generation for a while; false when none came.
  bool awaitAwake(std::uint64_t seen) {
    auto until = std::chrono::steady_clock::now() + kAwakeFor;
    for (int spin = 1; generation_.load(std::memory_order_acquire) == seen; ++spin) {
      if (stop_.load(std::memory_order_relaxed)) return false;
      pause();
      if (spin % 256 == 0 && std::chrono::steady_clock::now() > until) return false;
    }
    return true;
  }
  void loop() {
    std::uint64_t seen = 0;
    bool linger = false;
    for (;;) {
      if (!linger || !awaitAwake(seen)) {
        std::unique_lock<std::mutex> lk(m_);
        std::uint64_t wakes = wakes_;
        ++sleepers_;
        start_.wait(lk, [&] { return stop_.load() || generation_.load() != seen || wakes_ != wakes; });
        --sleepers_;
        if (stop_.load()) return;
        if (generation_.load() == seen) {  // woken early: poll for the jobs
          linger = true;
          continue;
        }
      }
      seen = generation_.load(std::memory_order_acquire);
      linger = linger_;
      work(*job_, jobs_);
      if (busy_.fetch_sub(1, std::memory_order_acq_rel) == 1) busy_.notify_all();
    }
  }

  std::vector<std::thread> workers_;
  std::mutex m_;
  std::condition_variable start_;
  // Written by the caller before it bumps the generation, read by helpers after they see it.
  const std::function<void(int)>* job_ = nullptr;
  int jobs_ = 0;
  bool linger_ = false;
  std::atomic<int> next_{0}, busy_{0};
  std::atomic<std::uint64_t> generation_{0};
  std::atomic<bool> stop_{false};
  int sleepers_ = 0;         // under m_
  std::uint64_t wakes_ = 0;  // under m_
};

// A frame is spread over the helpers only when it holds this many draws, or covers this many
// pictures' worth of pixels: below that one thread fills it in a few milliseconds, and the
// helpers' waking and waiting would cost more CPU than they save in time.
constexpr int kHeavyPrims = 1000;
constexpr long kHeavyPictures = 3;
// A frame redrawn only where it changed is spread once the draws over its changed tiles come
// to a sixteenth of a picture's pixels (at 1920 x 1080, some 60 microseconds on one thread).
constexpr long kHeavyChangedShare = 16;
constexpr int kBandsPerThread = 4;
// A band's rows with room beside them, in a 512 KiB second-level cache, for the texels its
// sprites read; taller bands than that would leave fewer sprites cut in two by a band's edge
// (each part works out the sprite's columns again), but their rows would not stay in cache.
constexpr int kBandBytes = 352 * 1024;
constexpr int kChunkIndices = 6 * 256;
// Larger texture regions (whole backgrounds) are not scanned for their clear margins.
constexpr int kMaxBoxedRegion = 1024;
// Regions past this size are kept from one forgetting of the regions to the next while their
// texture stays as it was: a text texture changed every few frames would otherwise have the
// large frames scanned again each time.
constexpr int kMaxForgottenRegion = 256;
constexpr std::size_t kMaxKeptRegions = 256;
constexpr int kMinBandRows = 16;
// A changed draw smaller than this (in pixels of its box) is marked without the covers over it.
constexpr long kLeastHeldArea = 96 * 96;

class SoftBackend : public RenderBackend {
 public:
  SoftBackend(int w, int h, int threads, SoftPaths paths = {})
      : threads_(std::max(1, threads)), paths_(paths), wide_(paths.wide && haveAvx2()) {
    resize(w, h);
  }
  ~SoftBackend() override { settle(); }
  SoftBackend(const SoftBackend&) = delete;
  SoftBackend& operator=(const SoftBackend&) = delete;

  bool drawsPixels() const override { return true; }
  int outputWidth() const override { return w_; }
  int outputHeight() const override { return h_; }
  int maxTextureSize() const override { return 8192; }

  TextureId createTexture(int w, int h, const std::uint8_t* rgba) override {
    if (w <= 0 || h <= 0) return kNoTexture;
    settle();  // a fill under way reads the textures where they are
    TextureId id;
    if (!free_.empty()) {
      drain();  // a queued draw of the freed texture must not find this one
      id = free_.back();
      free_.pop_back();
      forgetCover(id);
    } else {
      id = static_cast<TextureId>(tex_.size());
      tex_.emplace_back();
    }
    Tex& t = tex_[static_cast<std::size_t>(id)];
    t.gen = ++texGen_;
    t.w = w;
    t.h = h;
    t.pitch = pitchFor(w);
    t.live = true;
    const std::size_t n = static_cast<std::size_t>(t.pitch) * h;
    t.px = TexelVec();
    t.px.resize(n);  // a big one comes clear
    if (!PixelAlloc<std::uint32_t, false>::big(n)) std::fill(t.px.begin(), t.px.end(), 0u);
    if (rgba)
      for (int y = 0; y < h; ++y)
        std::memcpy(&t.px[static_cast<std::size_t>(y) * t.pitch], rgba + static_cast<std::size_t>(y) * w * 4,
                    static_cast<std::size_t>(w) * 4);
    return id;
  }

  void updateTexture(TextureId id, int x, int y, int w, int h, const std::uint8_t* rgba, int pitch) override {
    Tex* t = get(id);
    if (!t) return;
    drain();  // queued draws see the texture as it was when they were made
    t->gen = ++texGen_;
    forgetBoxes();
    forgetCover(id);
    for (int row = 0; row < h; ++row) {
      if (y + row < 0 || y + row >= t->h) continue;
      int x0 = std::max(x, 0), x1 = std::min(x + w, t->w);
      if (x1 <= x0) continue;
      std::memcpy(&t->px[static_cast<std::size_t>(y + row) * t->pitch + x0],
                  rgba + static_cast<std::size_t>(row) * pitch + (x0 - x) * 4,
                  static_cast<std::size_t>(x1 - x0) * 4);
    }
  }

  int liveTextures() const override {
    return static_cast<int>(std::count_if(tex_.begin(), tex_.end(), [](const Tex& t) { return t.live; }));
  }
  bool readTexture(TextureId id, std::vector<std::uint8_t>& rgba, int& w, int& h) override {
    Tex* t = get(id);
    if (!t) return false;
    settle();
    w = t->w, h = t->h;
    rgba.resize(static_cast<std::size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y)
      std::memcpy(&rgba[static_cast<std::size_t>(y) * w * 4], &t->px[static_cast<std::size_t>(y) * t->pitch],
                  static_cast<std::size_t>(w) * 4);
    return true;
  }

  void destroyTexture(TextureId id) override {
    Tex* t = get(id);
    if (!t) return;
    drain();
    t->gen = ++texGen_;
    forgetBoxes();
    forgetCover(id);
    t->live = false;
    t->px.clear();
    t->px.shrink_to_fit();
    free_.push_back(id);
  }

  void beginFrame(int bgr) override {
    ops_.clear();
    verts_.clear();
    idx_.clear();
    batches_ = 0;
    // Cleared band by band as the draws fill it, while those rows are in cache anyway.
    clearColour_ = static_cast<std::uint32_t>(bgr & 0xFFFFFF) | 0xFF000000u;
    clearPending_ = true;
    setClip({});
  }

  void setClip(const ClipRect& c) override {
    if (c.w <= 0 || c.h <= 0) {
      clip_ = {0, 0, w_, h_};
    } else {
      clip_ = {std::clamp(c.x, 0, w_), std::clamp(c.y, 0, h_), std::clamp(c.x + c.w, 0, w_),
               std::clamp(c.y + c.h, 0, h_)};
    }
  }

  void drawTriangles(TextureId t, BlendMode mode, const Vertex* v, int nv, const int* idx, int ni) override {
    ++batches_;
    if (nv <= 0 || ni < 3 || clip_.x0 >= clip_.x1 || clip_.y0 >= clip_.y1) return;
    ops_.push_back({t, mode == BlendMode::Additive, clip_, static_cast<int>(verts_.size()), nv,
                    static_cast<int>(idx_.size()), ni});
    verts_.insert(verts_.end(), v, v + nv);
    idx_.insert(idx_.end(), idx, idx + ni);
  }

  void endFrame() override {
    flush();
    lastBatches_ = batches_;
    hasFrame_ = true;
  }

  void finish() override { settle(); }
  long framesKept() const override { return framesKept_; }

  bool readPixels(std::vector<std::uint8_t>& rgba, int& w, int& h) override {
    if (!hasFrame_) return false;
    drain();
    w = w_;
    h = h_;
    rgba.resize(px_.size() * 4);
    std::memcpy(rgba.data(), px_.data(), rgba.size());
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // screenshots are opaque
    return true;
  }

  void resizeOutput(int w, int h) override {
    if (w <= 0 || h <= 0 || (w == w_ && h == h_)) return;
    settle();
    ops_.clear();
    verts_.clear();
    idx_.clear();
    resize(w, h);
    clearPending_ = false;
    hasFrame_ = false;
  }

  int lastFrameBatches() const override { return lastBatches_; }

 private:
  struct Op {
    TextureId tex;
    bool additive;
    Clip clip;
    int v0, nv, i0, ni;
  };
  // Each condition lo <= c + cx*x + cy*y < hi holds between two parallel lines x = a + k*y
  // (or, when x hardly matters, on whole rows).
  struct Band {
    double a, b, k;  // columns [a + k*y, b + k*y)
    bool rows;       // x does not matter: c + cy*y in [lo, hi)
    double c, cy, lo, hi;
  };

  // What filling a quad's rows needs, worked out once for the quad.
  struct QuadSetup {
    bool draw = false;  // anything to draw at all
    bool flat, whole, clampFree, upright, stepsFit;
    int xa, xb, nBands;
    Band bands[4];
    double s0, t0, dsdx, dsdy, dtdx, dtdy, ux, vx, uy, vy, u0, v0;
    std::int32_t fux, fvx;
    Px4 tint;   // the vertex colour as the shade's factors (`tint4`)
    Px4 fixed;  // a flat quad's shade
  };
#if defined(GLORP_SOFT_WIDE)
  // An upright, textured quad worked out when its draw became a prim: the rows that pass are
  // one run and share one span and one texel column position, so a band only walks rows. One
  // cache line, as the bands read thousands of these a frame.
  struct alignas(64) Upright {
    const Tex* tex;
    // The clear ends of the region's texel rows [sy0, sy1) (when `ends`), as `Region::spans`.
    const std::int16_t* spans;
    double v0, vy;         // texel row position: v0 + vy * row
    std::int32_t fu, fux;  // texel column position at xs, and its step
    std::int16_t xs, xe, ry0, ry1;  // columns [xs, xe), rows [ry0, ry1)
    // The rows whose every texel pair lies inside the texture; the others (at most a few at
    // an edge) go the careful way.
    std::int16_t iy0, iy1;
    std::uint8_t tint[4];
    bool whole, additive;
    // 1: its rows may pass over the region's clear ends; 2: over their clear runs as well
    std::uint8_t ends;
    std::int16_t sy0, sy1;
  };
  static_assert(sizeof(Upright) == 64, "one cache line");



#endif

  // One quad (four vertices from `v`) or triangle (vertices v, b, c), with the rows it may
  // touch inside its clip.
  struct Prim {
    int op;
    bool quad;
    int v, b, c;
    int y0, y1;
    int x0, x1;     // the columns it may touch
    TexelBox seen;  // quads only
  };
  // Columns [x0, x1) of the picture a fill is held to, the rest left as it is.
  struct Cols {
    int x0, x1;
  };
  static constexpr Cols kAllCols{std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  struct RegionKey {
    int tex, x0, y0, x1, y1;
    bool operator==(const RegionKey&) const = default;
  };
  struct RegionHash {
    std::size_t operator()(const RegionKey& k) const {
      std::uint64_t h = static_cast<std::uint32_t>(k.tex);
      for (int v : {k.x0, k.y0, k.x1, k.y1}) h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint32_t>(v);
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };

  void resize(int w, int h) {
    hidden_.clear();  // kept by band and column
    drawMarks_.clear();
    keepOp_.clear(), keepBase_.clear(), keepRows_.clear(), underOp_.clear(), underRows_.clear();
    under_ = PixelVec();
    cover_.valid = false;
    last_.valid = false;
    w_ = std::max(1, w);
    h_ = std::max(1, h);
    px_.assign(static_cast<std::size_t>(w_) * h_, 0xFF000000u);
    setClip({});
  }

  // Rows an odd number of cache lines apart: with a power-of-two pitch a sprite's rows all
  // fall in the same few cache sets and keep evicting each other.
  static int pitchFor(int w) {
    int lines = (w * 4 + 63) / 64;
    if (lines % 2 == 0) ++lines;
    return lines * 16;
  }

  Tex* get(TextureId id) {
    if (id < 0 || static_cast<std::size_t>(id) >= tex_.size()) return nullptr;
    Tex& t = tex_[static_cast<std::size_t>(id)];
    return t.live ? &t : nullptr;
  }

  // ---- queue ----
  // std::floor and std::ceil are library calls without SSE4.1, and these run per draw.
  static int floorInt(double v) {
    v = std::clamp(v, -1e8, 1e8);
    int i = static_cast<int>(v);
    return i - (v < i);
  }
  static int ceilInt(double v) { return -floorInt(-v); }

  // The front end sends a quad as (b, b+1, b+2) (b, b+2, b+3): b when the indices from i,
  // before `end`, are one, else -1.
  static int quadAt(const int* idx, int i, int end, int nv) {
    if (i + 5 >= end) return -1;
    const int b = idx[i];
    return b >= 0 && b + 3 < nv && idx[i + 1] == b + 1 && idx[i + 2] == b + 2 && idx[i + 3] == b &&
                   idx[i + 4] == b + 2 && idx[i + 5] == b + 3
               ? b
               : -1;
  }

  // A run of one draw call's indices, turned into prims on any thread. Neighbouring chunks
  // are built at once on different threads, and each writes its own counts and lists prim by
  // prim: none of them shares a cache line with another's.
  struct alignas(kLine) Chunk {
    int op, i0, i1;
    long pixels = 0;  // the rows times columns its prims may touch: a measure of the work
    LineVec<Prim> prims;
    LineVec<int> bandLoad;  // prims touching each band
    // The prims of band b, in order: bandPrims[bandStart[b] .. bandStart[b + 1]).
    LineVec<int> bandStart, bandPrims;
    // Beside each prim: whether it is an upright quad worked out in `uprights` (at the same
    // index), which is all a band then reads of it.
    LineVec<std::uint8_t> upright;
#if defined(GLORP_SOFT_WIDE)
    LineVec<Upright> uprights;
#endif
  };
  // The regions a chunk met last, by hash: particles of a few types and frames take turns,
  // and every miss takes the shared lock.
  // Each thread keeps its own from chunk to chunk and frame to frame, as long as the regions
  // it points into are kept: `gen` is the `regionsGen_` it was filled under.
  struct BoxMemo {
    static constexpr int kSlots = 64;
    struct Slot {
      bool have = false;
      RegionKey key{};
      const Region* seen = nullptr;
    };
    std::uint64_t gen = 0;
    Slot slots[kSlots];
  };

  void addPrim(Chunk& ch, const Clip& c, bool quad, int v, int b, int cc, float minx, float maxx, float miny,
               float maxy, const TexelBox& seen = kAnywhere, const Region* region = nullptr) {
    int y0 = std::max(c.y0, floorInt(miny)), y1 = std::min(c.y1, ceilInt(maxy));
    if (y0 >= y1) return;
    int x0 = std::max(c.x0, floorInt(minx)), x1 = std::min(c.x1, ceilInt(maxx) + 1);
    bool up = false;
#if defined(GLORP_SOFT_WIDE)
    // Worked out in its place in the list (one made aside and copied in is read back before
    // it has reached memory).
    Upright& u = ch.uprights.emplace_back();
    if (quad) {
      const Op& op = ops_[static_cast<std::size_t>(ch.op)];
      if (prepareUpright(get(op.tex), &verts_[static_cast<std::size_t>(v)], {c.x0, y0, c.x1, y1}, seen, region, u)) {
        if (u.ry0 >= u.ry1 || u.xs >= u.xe) {  // nothing of it shows
          ch.uprights.pop_back();
          return;
        }
        y0 = u.ry0, y1 = u.ry1, x0 = u.xs, x1 = u.xe;
        u.additive = op.additive;
        up = true;
      }
    }
#endif
    if (x0 < x1) ch.pixels += static_cast<long>(x1 - x0) * (y1 - y0);
    // The counts are cleared with the first prim: a chunk left with none writes no line the
    // helpers read from it two frames ago.
    if (ch.prims.empty()) ch.bandLoad.assign(static_cast<std::size_t>(bands_), 0);
    ch.prims.push_back({ch.op, quad, v, b, cc, y0, y1, x0, x1, seen});
    ch.upright.push_back(up);
    // The bands' ends worked out once: the counts written in the loop might, for all the
    // compiler knows, change the band height, and it would divide again each time round.
    const int b0 = y0 / bandRows_, b1 = (y1 - 1) / bandRows_;
    for (int band = b0; band <= b1; ++band) ++ch.bandLoad[static_cast<std::size_t>(band)];
  }

  // The texels a quad's corners span (and their bilinear neighbours), then the part of
  // them that is not clear, cached: particles draw the same few regions thousands of times.
  const Region* seenRegion(TextureId id, const Vertex* q, BoxMemo& memo) {
    const Tex* t = get(id);
    if (!t) return nullptr;
    float u0 = std::min({q[0].u, q[1].u, q[2].u, q[3].u}), u1 = std::max({q[0].u, q[1].u, q[2].u, q[3].u});
    float v0 = std::min({q[0].v, q[1].v, q[2].v, q[3].v}), v1 = std::max({q[0].v, q[1].v, q[2].v, q[3].v});
    RegionKey k{id, std::max(0, floorInt(u0 * t->w) - 1), std::max(0, floorInt(v0 * t->h) - 1),
                std::min(t->w, floorInt(u1 * t->w) + 2), std::min(t->h, floorInt(v1 * t->h) + 2)};
    if (k.x1 - k.x0 > kMaxBoxedRegion || k.y1 - k.y0 > kMaxBoxedRegion || k.x0 >= k.x1 || k.y0 >= k.y1)
      return nullptr;
    BoxMemo::Slot& slot = memo.slots[RegionHash()(k) % BoxMemo::kSlots];
    if (slot.have && k == slot.key) return slot.seen;
    const Region* seen;
    if (k.x1 - k.x0 > kMaxForgottenRegion || k.y1 - k.y0 > kMaxForgottenRegion) {
      std::lock_guard<std::mutex> lk(boxesMutex_);
      // Changed only between flushes, when no draw holds it.
      KeptRegion& kept = keptBoxes_[k];
      if (kept.gen != t->gen) kept.r = scanRegion(*t, k), kept.gen = t->gen;
      seen = &kept.r;
    } else {
      std::lock_guard<std::mutex> lk(boxesMutex_);
      auto it = boxes_.find(k);
      if (it == boxes_.end()) it = boxes_.emplace(k, scanRegion(*t, k)).first;
      seen = &it->second;  // nodes stay put until the regions are forgotten, after a flush
    }
    slot = {true, k, seen};
    return seen;
  }

  static Region scanRegion(const Tex& t, const RegionKey& k) {
    Region r;
    r.x0 = k.x0, r.y0 = k.y0, r.x1 = k.x1, r.y1 = k.y1;
    const auto rows = static_cast<std::size_t>(k.y1 - k.y0);
    r.spans.assign(rows * 4, 0);
    int bx0 = k.x1, by0 = k.y1, bx1 = k.x0, by1 = k.y0;
    for (int y = k.y0; y < k.y1; ++y) {
      const std::uint32_t* row = &t.px[static_cast<std::size_t>(y) * t.pitch];
      int lo = k.x1, hi = k.x0, glo = 0, ghi = 0;
      for (int x = k.x0; x < k.x1; ++x)
        if (row[x] >> 24) {
          // The clear run since the last texel that is not clear.
          if (hi > lo && x - hi > ghi - glo) glo = hi, ghi = x;
          lo = std::min(lo, x), hi = x + 1;
        }
      const auto at = static_cast<std::size_t>(y - k.y0) * 2;
      r.spans[at] = static_cast<std::int16_t>(lo);
      r.spans[at + 1] = static_cast<std::int16_t>(hi);
      r.spans[rows * 2 + at] = static_cast<std::int16_t>(glo);
      r.spans[rows * 2 + at + 1] = static_cast<std::int16_t>(ghi);
      r.gaps |= ghi - glo >= kMinGap;
      if (lo < hi) bx0 = std::min(bx0, lo), bx1 = std::max(bx1, hi), by0 = std::min(by0, y), by1 = y + 1;
    }
    if (bx0 >= bx1) {
      r.box = {0, 0, 0, 0};
      return r;
    }
    // A sample reads texels floor(p) and floor(p) + 1, so it can see the box from a texel
    // before it; a half texel more for rounding. Reads past the texture's edge are clamped
    // back onto it, so a box touching an edge reaches on without end.
    r.box = {bx0 == 0 ? -kUnbounded : bx0 - 1.5f, by0 == 0 ? -kUnbounded : by0 - 1.5f,
             bx1 == t.w ? kUnbounded : bx1 + 0.5f, by1 == t.h ? kUnbounded : by1 + 0.5f};
    return r;
  }

  // The pixels the last covering backdrop left, before anything was drawn over it: the same
  // draw of the same texture next frame gives the same pixels, so they are copied back.
  struct CoverMemo {
    bool valid = false;
    TextureId tex = kNoTexture;
    Vertex quad[4]{};
    PixelVec px;
  };
  // Row by row, the two longest runs [lo, hi) of fully opaque texels in a texture region
  // (lo >= hi: no such run).
  struct OpaqueRuns {
    int x0, y0, x1, y1;
    std::vector<std::int16_t> runs;  // lo, hi, lo, hi for each row from y0
  };
  struct CoverRows;
  // An upright quad of one colour at full alpha, not added: where its samples read only opaque
  // texels it sets a pixel to its own shade whatever was under it (the blend at alpha 255 gives
  // the shade itself), so what changes under it there does not show.
  struct Cover {
    long order;             // its place among the frame's draws
    int x0, y0, x1, y1;     // the pixels surely inside it and its clip
    const Vertex* q;        // its corners
    const Op* op;
    CoverRows* rows = nullptr;  // its entry in `coverRows_`, once looked up
  };
  struct Covers {
    std::vector<Cover> list;               // in draw order
    std::vector<long> opBase;              // how many of the frame's draws come before each op
    std::vector<std::vector<int>> byBand;  // the covers reaching into each band, in draw order
  };
  // A cover as drawn: the texture and its generation, its clip and corners.
  struct CoverKey {
    TextureId tex;
    std::uint64_t gen;
    Clip clip;
    Vertex q[4];
    bool operator==(const CoverKey& o) const {
      return tex == o.tex && gen == o.gen && clip.x0 == o.clip.x0 && clip.y0 == o.clip.y0 && clip.x1 == o.clip.x1 &&
             clip.y1 == o.clip.y1 && std::memcmp(q, o.q, sizeof q) == 0;
    }
  };
  struct CoverKeyHash {
    std::size_t operator()(const CoverKey& k) const {
      std::uint64_t h = static_cast<std::uint32_t>(k.tex) ^ k.gen * 0x9E3779B97F4A7C15ull;
      // Eight bytes a step: looked up for every cover of both frames, each flush.
      static_assert(sizeof k.q % sizeof(std::uint64_t) == 0);
      const auto* b = reinterpret_cast<const unsigned char*>(k.q);
      for (std::size_t i = 0; i < sizeof k.q; i += sizeof(std::uint64_t)) {
        std::uint64_t w;
        std::memcpy(&w, b + i, sizeof w);
        h = (h ^ w ^ (h >> 32)) * 0x9E3779B97F4A7C15ull;
      }
      return static_cast<std::size_t>(h ^ (h >> 31));
    }
  };
  // The columns [lo, hi) a cover sets in each of its rows (up to four runs a row), worked out
  // all at once when it is first asked for.
  struct CoverRows {
    int y0 = 0;
    std::vector<std::int16_t> runs;  // eight a row: lo, hi four times
    std::uint64_t used = 0;  // the last flush that asked
    // Once every row is worked out: the box round all its runs (empty: it sets no pixel).
    bool whole = false;
    int bx0 = 0, by0 = 0, bx1 = 0, by1 = 0;
    std::vector<int> breaks;  // then the rows whose runs are not those of the row above
    std::uint64_t uid = 0;    // never given to another, unlike its address
  };
  // What a draw's part in one band marked under the covers over it: the same part under the
  // same covers marks the same again (a sprite that stays put while its picture changes).
  struct HiddenKey {
    int band, xa, xb, ra, rb;
    std::vector<std::uint64_t> covers;  // their `CoverRows::uid`s, latest first
    bool operator==(const HiddenKey&) const = default;
  };
  struct HiddenKeyHash {
    std::size_t operator()(const HiddenKey& k) const {
      std::uint64_t h = 0;
      for (int v : {k.band, k.xa, k.xb, k.ra, k.rb}) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
      for (std::uint64_t c : k.covers) h = (h ^ c) * 0x9E3779B97F4A7C15ull;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  struct HiddenMarks {
    std::uint64_t bits = 0;
    std::vector<std::uint64_t> rows;  // the rows marked in each of `bits`' tiles, in order
    std::uint64_t used = 0;
    bool reused = false;  // asked for again after it was worked out
  };

  // What a tall draw marked under the covers over it, band by band: the same draw under the same
  // covers marks the same again, and working it out band by band asks each band's covers anew
  // (a panel's backdrop animating under the panel's buttons and labels, every other frame).
  struct DrawMarksKey {
    int x0, y0, x1, y1, n;
    float x[4], y[4];  // its corners (no more than four)
    std::vector<std::uint64_t> covers;  // the `CoverRows::uid`s of all the covers over it, latest first
    bool operator==(const DrawMarksKey&) const = default;
  };
  struct DrawMarksHash {
    std::size_t operator()(const DrawMarksKey& k) const {
      std::uint64_t h = static_cast<std::uint64_t>(k.n);
      for (int v : {k.x0, k.y0, k.x1, k.y1}) h = (h ^ static_cast<std::uint32_t>(v)) * 0x100000001B3ull;
      for (int i = 0; i < 4; ++i) {
        std::uint32_t bx, by;
        const float x = k.x[i] + 0.0f, y = k.y[i] + 0.0f;  // -0 hashes as 0, as it compares
        std::memcpy(&bx, &x, 4), std::memcpy(&by, &y, 4);
        h = (h ^ (std::uint64_t(bx) << 32 | by)) * 0x9E3779B97F4A7C15ull;
      }
      for (std::uint64_t c : k.covers) h = (h ^ c) * 0x9E3779B97F4A7C15ull;
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  struct DrawMarks {
    struct Band {
      int band, t0, t1;
      std::uint64_t touched;  // its rows in the band
      int m0, m1;             // its marks
    };
    std::vector<Band> bands;
    std::vector<std::pair<int, std::uint64_t>> marks;  // a tile and its rows, before `only`
    std::uint64_t used = 0;
    bool reused = false;
  };
  // A draw this many bands tall or more is marked through `DrawMarks`.
  static constexpr int kLeastMemoBands = 3;

  // How many frames a cover's worked-out rows are kept unused: an animation's frames come round
  // again a few dozen frames on, so they are kept that long while there are few of them; past
  // that only what the last two frames used.
  static constexpr std::size_t kMaxKeptCovers = 256;
  // The same for what a draw marked under its covers, but only for marks asked for again: a
  // sprite's texels that change in waves mark each band afresh when the wave comes back, while
  // a moving sprite's marks are never asked for twice.
  static constexpr std::size_t kMaxKeptHidden = 512;
  static std::uint64_t keepFor(std::size_t held, std::size_t most) { return held <= most ? 48 : 2; }
  // Covers' worked-out rows (where they stand, or carried along) that no cover asked for lately.
  template <class Map>
  void forgetUnused(Map& kept) const {
    for (auto it = kept.begin(); it != kept.end();)
      it = it->second.used + keepFor(kept.size(), kMaxKeptCovers) < coverFrame_ ? kept.erase(it) : std::next(it);
  }
  // Marks kept under covers (by band, or a tall draw's whole) that were not asked for lately.
  template <class Map>
  void forgetUnasked(Map& kept) const {
    for (auto it = kept.begin(); it != kept.end();)
      it = it->second.used + (it->second.reused ? keepFor(kept.size(), kMaxKeptHidden) : 2) < coverFrame_
               ? kept.erase(it)
               : std::next(it);
  }

  void forgetCover(TextureId id) {
    if (cover_.tex == id) cover_.valid = false;
  }
  static bool sameQuad(const Vertex* a, const Vertex* b) {
    for (int k = 0; k < 4; ++k)
      if (a[k].x != b[k].x || a[k].y != b[k].y || a[k].u != b[k].u || a[k].v != b[k].v || a[k].r != b[k].r ||
          a[k].g != b[k].g || a[k].b != b[k].b || a[k].a != b[k].a)
        return false;
    return true;
  }

  static std::uint64_t nextRegionsGen() {
    static std::atomic<std::uint64_t> gen{0};
    return ++gen;
  }
  void forgetBoxes() {
    regionsGen_ = nextRegionsGen();
    boxes_.clear();
    if (keptBoxes_.size() > kMaxKeptRegions) keptBoxes_.clear();
    opaque_.clear();
    opaqueRuns_.clear();
    coverRows_.clear();
    coverShapes_.clear();
    hidden_.clear();
    drawMarks_.clear();
  }

  // Whether the frame's first draw (the first prim of its first chunk) is an upright, opaque
  // cover of the whole picture: then it sets every pixel whatever was there, and the clear
  // under it is wasted.
  bool coversPicture(const Chunk& ch) {
    if (ch.op != 0 || ch.i0 != 0 || ch.prims.empty()) return false;
    const Prim& p = ch.prims.front();
    const Op& op = ops_[static_cast<std::size_t>(p.op)];
    if (!p.quad || op.additive || op.clip.x0 != 0 || op.clip.y0 != 0 || op.clip.x1 != w_ || op.clip.y1 != h_)
      return false;
    const Vertex* q = &verts_[static_cast<std::size_t>(p.v)];
    if (q[0].a != 255) return false;
    const bool upright = (q[0].y == q[1].y && q[1].x == q[2].x && q[2].y == q[3].y && q[3].x == q[0].x) ||
                         (q[0].x == q[1].x && q[1].y == q[2].y && q[2].x == q[3].x && q[3].y == q[0].y);
    if (!upright || std::min(q[0].x, q[2].x) > 0 || std::max(q[0].x, q[2].x) < w_ || std::min(q[0].y, q[2].y) > 0 ||
        std::max(q[0].y, q[2].y) < h_)
      return false;
    const Tex* t = get(op.tex);
    if (!t) return true;  // drawn in its own colour
    // Every texel a sample may read (as for the clear-margin boxes) must be opaque.
    float u0 = std::min({q[0].u, q[1].u, q[2].u, q[3].u}), u1 = std::max({q[0].u, q[1].u, q[2].u, q[3].u});
    float v0 = std::min({q[0].v, q[1].v, q[2].v, q[3].v}), v1 = std::max({q[0].v, q[1].v, q[2].v, q[3].v});
    RegionKey k{op.tex, std::max(0, floorInt(u0 * t->w) - 1), std::max(0, floorInt(v0 * t->h) - 1),
                std::min(t->w, floorInt(u1 * t->w) + 2), std::min(t->h, floorInt(v1 * t->h) + 2)};
    auto it = opaque_.find(k);
    if (it == opaque_.end()) {
      bool all = k.x0 < k.x1 && k.y0 < k.y1;
      for (int y = k.y0; all && y < k.y1; ++y) {
        const std::uint32_t* row = &t->px[static_cast<std::size_t>(y) * t->pitch];
        for (int x = k.x0; x < k.x1; ++x) all &= (row[x] >> 24) == 255;
      }
      it = opaque_.emplace(k, all).first;
    }
    return it->second;
  }

  // Whether the queued draws hold at least n triangles (a quad counts twice: near enough).
  bool countPrimsAtLeast(int n) const {
    long tris = 0;
    for (const Op& op : ops_)
      if ((tris += op.ni / 3) >= 2L * n) return true;
    return false;
  }

  // Bits b0 to b1 of a tile or row mask, both included (0 <= b0 <= b1 <= 63).
  static std::uint64_t spanBits(int b0, int b1) { return (~0ull >> (63 - b1)) & (~0ull << b0); }

  // While only the changed tiles are filled, a draw that touches none of them is not set up at
  // all. The first drawn op stays whole: the picture's covering backdrop is looked for there.
  bool touchesChanges(const Chunk& ch, const Clip& c, float minx, float maxx, float miny, float maxy) const {
    if (!buildChangedOnly_ || ch.op == buildWholeOp_) return true;
    const int y0 = std::max({c.y0, floorInt(miny), 0}), y1 = std::min({c.y1, ceilInt(maxy), h_});
    const int x0 = std::max({c.x0, floorInt(minx), 0}), x1 = std::min({c.x1, ceilInt(maxx) + 1, w_});
    if (y0 >= y1 || x0 >= x1) return false;
    const int t0 = std::min(63, x0 / tileW_), t1 = std::min(63, (x1 - 1) / tileW_);
    const std::uint64_t cols = spanBits(t0, t1);
    for (int b = y0 / bandRows_, b1 = (y1 - 1) / bandRows_; b <= b1; ++b)
      if (changed_[static_cast<std::size_t>(b)] & cols) return true;
    return false;
  }

  void buildChunk(Chunk& ch) {
    const Op& op = ops_[static_cast<std::size_t>(ch.op)];
    const Vertex* v = &verts_[static_cast<std::size_t>(op.v0)];
    const int* idx = &idx_[static_cast<std::size_t>(op.i0)];
    const int nv = op.nv;
    thread_local BoxMemo memo;
    if (memo.gen != regionsGen_) {
      memo = {};
      memo.gen = regionsGen_;
    }
    ch.prims.clear();
    ch.upright.clear();
#if defined(GLORP_SOFT_WIDE)
    ch.uprights.clear();
#endif
    ch.pixels = 0;
    int i = ch.i0;
    while (i + 2 < ch.i1) {
      // Quads that are parallelograms of one colour go the quick way.
      if (const int b = quadAt(idx, i, ch.i1, nv); b >= 0) {
        if (isQuad(v + b)) {
          const Vertex* q = v + b;
          if (q[0].a != 0) {
            float miny = std::min({q[0].y, q[1].y, q[2].y, q[3].y}),
                  maxy = std::max({q[0].y, q[1].y, q[2].y, q[3].y});
            float minx = std::min({q[0].x, q[1].x, q[2].x, q[3].x}),
                  maxx = std::max({q[0].x, q[1].x, q[2].x, q[3].x});
            if (!touchesChanges(ch, op.clip, minx, maxx, miny, maxy)) {
              i += 6;
              continue;
            }
            const Region* seen = seenRegion(op.tex, q, memo);
            addPrim(ch, op.clip, true, op.v0 + b, 0, 0, minx, maxx, miny, maxy, seen ? seen->box : kAnywhere, seen);
          }
          i += 6;
          continue;
        }
      }
      int a = idx[i], b = idx[i + 1], c = idx[i + 2];
      if (a >= 0 && b >= 0 && c >= 0 && a < nv && b < nv && c < nv) {
        float miny = std::min({v[a].y, v[b].y, v[c].y}), maxy = std::max({v[a].y, v[b].y, v[c].y});
        float minx = std::min({v[a].x, v[b].x, v[c].x}), maxx = std::max({v[a].x, v[b].x, v[c].x});
        if (touchesChanges(ch, op.clip, minx, maxx, miny, maxy))
          addPrim(ch, op.clip, false, op.v0 + a, op.v0 + b, op.v0 + c, minx, maxx, miny, maxy);
      }
      i += 3;
    }
    // Often none while only the changes are filled: then the band lists are not read at all.
    if (ch.prims.empty()) return;
    ch.bandStart.assign(static_cast<std::size_t>(bands_) + 1, 0);
    for (int band = 0; band < bands_; ++band)
      ch.bandStart[static_cast<std::size_t>(band) + 1] =
          ch.bandStart[static_cast<std::size_t>(band)] + ch.bandLoad[static_cast<std::size_t>(band)];
    ch.bandPrims.resize(static_cast<std::size_t>(ch.bandStart.back()));
    LineVec<int>& next = ch.bandLoad;  // reused as each band's fill point, then restored
    for (int band = 0; band < bands_; ++band) next[static_cast<std::size_t>(band)] = ch.bandStart[static_cast<std::size_t>(band)];
    for (int k = 0; k < static_cast<int>(ch.prims.size()); ++k) {
      const Prim& p = ch.prims[static_cast<std::size_t>(k)];
      const int b0 = p.y0 / bandRows_, b1 = (p.y1 - 1) / bandRows_;
      for (int band = b0; band <= b1; ++band)
        ch.bandPrims[static_cast<std::size_t>(next[static_cast<std::size_t>(band)]++)] = k;
    }
    for (int band = 0; band < bands_; ++band)
      next[static_cast<std::size_t>(band)] -= ch.bandStart[static_cast<std::size_t>(band)];
  }

  // A frame's fill still under way on the helpers is finished, the caller joining in.
  void settle() {
    if (!filling_) return;
    pool_->finish();
    filling_ = false;
    if (fillKeeps_) cover_.valid = true;
  }

  // The queued draws filled in, and the fill done.
  void drain() {
    flush();
    settle();
  }

  // Fills in the queued draws; a fill spread over the helpers may still be under way after.
  void flush() {
    settle();
    if (ops_.empty() && !clearPending_) return;
    // A frame's draws, when nothing else was drawn since the last frame, are compared with
    // that frame's: the same draws of unchanged textures give the pixels already there.
    const bool wholeFrame = clearPending_;
    if (wholeFrame && paths_.reuseFrame && sameAsLastFrame()) {
      ++framesKept_;
      clearPending_ = false;
      ops_.clear();
      verts_.clear();
      idx_.clear();
      return;
    }
    const bool spreadAll = threads_ > 1 && paths_.spreadAlways;
    const bool manyPrims = threads_ > 1 && (spreadAll || countPrimsAtLeast(kHeavyPrims));
    if (manyPrims) {
      if (!pool_) pool_ = std::make_unique<BandPool>(threads_ - 1);
      pool_->wake();
    }
    // Bands short enough that the rows they cover stay in cache while their draws fill them.
    bandRows_ = std::clamp(kBandBytes / (w_ * 4), 1, h_);
    if (threads_ > 1)
      bandRows_ = std::min(bandRows_, std::max(kMinBandRows, h_ / (threads_ * kBandsPerThread)));
    bands_ = (h_ + bandRows_ - 1) / bandRows_;
    // A frame much like the one the picture holds is filled only where their draws differ.
    const bool changesOnly = wholeFrame && paths_.reuseFrame && paths_.redrawChanged && last_.valid &&
                             last_.clearColour == clearColour_ && markChanges();
    buildChangedOnly_ = changesOnly;

    // First the draws become prims, in pieces of a fixed size (so the split, and with it the
    // picture, is the same for any number of threads)... They go into the other set of chunks
    // than the last frame's: the helpers that filled from that one still hold its lines, and
    // each line written there would first have to be taken back from them.
    chunkSet_ ^= 1;
    std::vector<Chunk>& set = chunkSets_[chunkSet_];
    int chunks = 0;
    for (int o = 0; o < static_cast<int>(ops_.size()); ++o)
      for (int i = 0; i < ops_[static_cast<std::size_t>(o)].ni; i += kChunkIndices) {
        if (chunks == static_cast<int>(set.size())) set.emplace_back();
        Chunk& ch = set[static_cast<std::size_t>(chunks++)];
        ch.op = o, ch.i0 = i, ch.i1 = std::min(ops_[static_cast<std::size_t>(o)].ni, i + kChunkIndices);
      }
    buildWholeOp_ = chunks > 0 ? set[0].op : 0;
    const std::function<void(int)> build = [this, &set](int c) {
      buildChunk(set[static_cast<std::size_t>(c)]);
    };
    if (manyPrims)
      pool_->run(chunks, build, true);
    else
      for (int c = 0; c < chunks; ++c) build(c);
    long pixels = 0;
    for (int c = 0; c < chunks; ++c) pixels += set[static_cast<std::size_t>(c)].pixels;
    bool threaded = manyPrims || (threads_ > 1 && pixels >= kHeavyPictures * w_ * h_);

    // ...then each band takes the prims that touch it, in order; the busiest bands first, so
    // no thread is left with a big one at the end.
    bandOrder_.resize(static_cast<std::size_t>(bands_));
    bandWeight_.assign(static_cast<std::size_t>(bands_), 0);
    for (int c = 0; c < chunks; ++c)
      if (!set[static_cast<std::size_t>(c)].prims.empty())
        for (int b = 0; b < bands_; ++b)
          bandWeight_[static_cast<std::size_t>(b)] +=
              set[static_cast<std::size_t>(c)].bandLoad[static_cast<std::size_t>(b)];
    for (int b = 0; b < bands_; ++b) bandOrder_[static_cast<std::size_t>(b)] = b;
    std::stable_sort(bandOrder_.begin(), bandOrder_.end(), [this](int a, int b) {
      return bandWeight_[static_cast<std::size_t>(a)] > bandWeight_[static_cast<std::size_t>(b)];
    });
    const bool covered = paths_.skipCoveredClear && chunks > 0 && coversPicture(set[0]);
    const bool clear = clearPending_ && !covered;
    // A covering first draw the same as last time's: its pixels come from the memo; a new
    // one refills the memo as it is drawn (not while redrawing only the changes, where the
    // covering draw is the same as last time's or every column has changed).
    bool reuse = false, keep = false;
    if (covered && paths_.reuseCover) {
      const Prim& first = set[0].prims.front();
      const Vertex* q = &verts_[static_cast<std::size_t>(first.v)];
      const TextureId tex = ops_[static_cast<std::size_t>(first.op)].tex;
      reuse = cover_.valid && cover_.tex == tex && sameQuad(cover_.quad, q);
      if (!reuse && !changesOnly) {
        cover_.valid = false;
        cover_.tex = tex;
        std::copy(q, q + 4, cover_.quad);
        cover_.px.resize(px_.size());
        keep = true;
      }
    }
    // The band's draws over its rows, held to `cols`. (It runs on after this returns: it holds
    // the chunks themselves, not the local name.)
    auto drawBand = [this, chunk = set.data(), chunks, reuse, keep](int b, int y0, int y1, Cols cols, int from = 0,
                                                                   int until = std::numeric_limits<int>::max()) {
      const bool all = cols.x0 == kAllCols.x0 && cols.x1 == kAllCols.x1;
      const auto rows0 = static_cast<std::ptrdiff_t>(y0) * w_, rows1 = static_cast<std::ptrdiff_t>(y1) * w_;
      // The band's prims from every chunk in one list first. Each chunk holds only a few of
      // them: fetched ahead chunk by chunk, the first few of each would come late, and the
      // list's own loads do not wait on one another.
      struct Item {
        const Prim* p;
        const void* u;  // its `Upright`, when it is one
        bool first;     // the first prim of the first chunk
      };
      thread_local std::vector<Item> items;
      items.clear();
      for (int c = 0; c < chunks; ++c) {
        const Chunk& ch = chunk[c];
        if (ch.op < from) continue;  // under the cover the stretch is filled from
        if (ch.op >= until) break;   // from there on the stretch is kept as it stands
        if (ch.prims.empty()) continue;
        const int* k = ch.bandPrims.data() + ch.bandStart[static_cast<std::size_t>(b)];
        const int* end = ch.bandPrims.data() + ch.bandStart[static_cast<std::size_t>(b) + 1];
        // The covering draw is the first prim of the first chunk, in every band.
        if (c == 0 && reuse && k < end && *k == 0) ++k;
        for (; k < end; ++k) {
          const auto i = static_cast<std::size_t>(*k);
#if defined(GLORP_SOFT_WIDE)
          const void* u = ch.upright[i] ? &ch.uprights[i] : nullptr;
#else
          const void* u = nullptr;
#endif
          items.push_back({&ch.prims[i], u, c == 0 && i == 0});
        }
      }
      const std::size_t n = items.size();
      for (std::size_t i = 0; i < n; ++i) {
        const Item& it = items[i];
#if defined(GLORP_SOFT_WIDE)
        // A few ahead, what the band reads of a prim (of a sprite, its `Upright` alone) ...
        if (i + 6 < n) {
          const Item& a = items[i + 6];
          _mm_prefetch(static_cast<const char*>(a.u ? a.u : a.p), _MM_HINT_T0);
        }
        // ... and, once the sprite's line has come, the clear ends of its texel rows.
        if (i + 3 < n && items[i + 3].u) {
          const Upright& a = *static_cast<const Upright*>(items[i + 3].u);
          if (a.ends) _mm_prefetch(reinterpret_cast<const char*>(a.spans), _MM_HINT_T0);
        }
        if (it.u) {
          const Upright& u = *static_cast<const Upright*>(it.u);
          if (!all && (u.xe <= cols.x0 || u.xs >= cols.x1)) continue;
          const int ry0 = std::max<int>(u.ry0, y0), ry1 = std::min<int>(u.ry1, y1);
          if (ry0 < ry1) {
            if (u.additive)
              uprightRows<true>(u, *it.p, ry0, ry1, cols);
            else
              uprightRows<false>(u, *it.p, ry0, ry1, cols);
          }
        } else
#endif
        {
          if (!all && (it.p->x1 <= cols.x0 || it.p->x0 >= cols.x1)) continue;
          drawPrim(*it.p, y0, y1, cols);
        }
        if (it.first && keep) std::copy(px_.begin() + rows0, px_.begin() + rows1, cover_.px.begin() + rows0);
      }
    };
    // What the rows' columns [x0, x1) start from, under the draws: the clear colour, or the
    // kept backdrop; under a covering draw drawn afresh, nothing.
    auto start = [this, clear, reuse, colour = clearColour_](int y0, int y1, int x0, int x1) {
      for (int y = y0; y < y1; ++y) {
        const auto at = static_cast<std::ptrdiff_t>(y) * w_;
        if (clear) std::fill(px_.begin() + at + x0, px_.begin() + at + x1, colour);
        if (reuse) std::copy(cover_.px.begin() + at + x0, cover_.px.begin() + at + x1, px_.begin() + at + x0);
      }
    };
    fillOps_ = ops_.data();
    fillVerts_ = verts_.data();
    const bool fromCover = changesOnly && paths_.skipHiddenChanges && paths_.fillFromCover;
    if (fromCover) findFillFloors();
    // A frame redrawn only where it changed fills far fewer pixels than its draws cover: it is
    // spread when the stacks over its changed tiles add up to enough.
    if (changesOnly && threads_ > 1 && !threaded)
      threaded = changedFill(set.data(), chunks, fromCover) >= static_cast<long>(w_) * h_ / kHeavyChangedShare;
    if (threaded && !pool_) pool_ = std::make_unique<BandPool>(threads_ - 1);
    const bool under = changesOnly && paths_.keepUnder;
    if (under)
      planUnder(fromCover);
    else
      std::fill(keepRows_.begin(), keepRows_.end(), 0);  // the picture no longer stands on them
    fill_ = [this, changesOnly, fromCover, under, start, drawBand](int i) {
      const int b = bandOrder_[static_cast<std::size_t>(i)];
      const int y0 = b * bandRows_, y1 = std::min(h_, y0 + bandRows_);
      if (!changesOnly) {
        start(y0, y1, 0, w_);
        drawBand(b, y0, y1, kAllCols);
        return;
      }
      // Each run of changed tiles with the same changed rows, in each run of those rows, is
      // filled afresh, as the whole band would be.
      const std::size_t at = static_cast<std::size_t>(b) * 64;
      const std::uint64_t* tileRows = &changedRows_[at];
      const int* floors = fromCover ? &fillFloors_[at] : nullptr;
      const int* kept = under ? &underOp_[at] : nullptr;
      const std::uint64_t* keptRows = under ? &underRows_[at] : nullptr;
      const auto same = [&](int a, int t) {
        return tileRows[t] == tileRows[a] && (!floors || floors[t] == floors[a]) &&
               (!kept || (kept[t] == kept[a] && keptRows[t] == keptRows[a]));
      };
      for (std::uint64_t m = changed_[static_cast<std::size_t>(b)]; m;) {
        const int t0 = __builtin_ctzll(m);
        int t1 = t0 + 1;
        while (t1 < 64 && (m >> t1 & 1) && same(t0, t1)) ++t1;
        const int from = floors ? floors[t0] : 0;
        // Above the floor: the op the stretch's pixels are kept under, and the rows whose kept
        // pixels stand (the others are filled and kept anew).
        const int keepAt = kept ? kept[t0] : 0;
        const std::uint64_t standing = keepAt ? keptRows[t0] : 0;
        m &= t1 < 64 ? ~0ull << t1 : 0;
        const Cols cols{t0 * tileW_, std::min(w_, t1 * tileW_)};
        const auto fillRows = [&](int ya, int yb) {
          // Filled from a cover, the stretch needs no start: the cover sets every pixel.
          if (from == 0) start(ya, yb, cols.x0, cols.x1);
          drawBand(b, ya, yb, cols, from, keepAt ? keepAt : std::numeric_limits<int>::max());
          if (!keepAt) return;
          copyCols(px_, under_, ya, yb, cols);
          drawBand(b, ya, yb, cols, keepAt);
        };
        for (std::uint64_t r = tileRows[t0]; r;) {
          // Runs of rows alike: all kept, or none.
          const int r0 = __builtin_ctzll(r);
          const bool standsHere = standing >> r0 & 1;
          int r1 = r0;
          while (r1 < 64 && (r >> r1 & 1) && (standing >> r1 & 1) == standsHere) ++r1;
          r &= r1 < 64 ? ~0ull << r1 : 0;
          const int ya = y0 + r0 * rowsPerBit_, yb = std::min(y1, y0 + r1 * rowsPerBit_);
          if (ya >= yb) continue;
          if (standsHere) {
            copyCols(under_, px_, ya, yb, cols);
            drawBand(b, ya, yb, cols, keepAt);
          } else {
            fillRows(ya, yb);
          }
        }
      }
    };
    // A frame spread over the helpers is filled while the caller goes on to the next one's
    // draws: it waits for it only when it must (the next flush, a texture change, a read).
    // The draws it reads are set aside in `last_`, where the next frame's queue cannot reach.
    if (threaded && bands_ > 1) {
      pool_->start(bands_, fill_);
      filling_ = true;
      fillKeeps_ = keep;
    } else {
      for (int b = 0; b < bands_; ++b) fill_(b);
      if (keep) cover_.valid = true;
    }
    clearPending_ = false;
    // Kept by swapping: the queue's vectors come back empty, their room reused (and what points
    // into them, as the covers do, points into `last_` now).
    coversFitLast_ = coversFresh_;
    coversFresh_ = false;
    std::swap(last_.ops, ops_);
    std::swap(last_.verts, verts_);
    std::swap(last_.idx, idx_);
    if (wholeFrame && paths_.reuseFrame) {
      last_.clearColour = clearColour_;
      last_.texGen = texGen_;
      last_.gens.resize(last_.ops.size());
      for (std::size_t i = 0; i < last_.ops.size(); ++i) last_.gens[i] = texGenOf(last_.ops[i].tex);
      last_.valid = true;
    } else {
      last_.valid = false;  // the picture now holds more than one frame's draws
    }
    ops_.clear();
    verts_.clear();
    idx_.clear();
  }

  // About how many pixels a changes-only fill blends: over each band's changed tiles, the rows
  // of every prim from the tile's floor on. Tiles are counted whole, changed rows or not.
  long changedFill(const Chunk* chunk, int chunks, bool fromCover) const {
    long sum = 0;
    for (int b = 0; b < bands_; ++b) {
      const std::uint64_t m = changed_[static_cast<std::size_t>(b)];
      if (!m) continue;
      const int y0 = b * bandRows_, y1 = std::min(h_, y0 + bandRows_);
      const int* floors = fromCover ? &fillFloors_[static_cast<std::size_t>(b) * 64] : nullptr;
      for (int c = 0; c < chunks; ++c) {
        const Chunk& ch = chunk[c];
        if (ch.prims.empty()) continue;
        const int* k = ch.bandPrims.data() + ch.bandStart[static_cast<std::size_t>(b)];
        const int* end = ch.bandPrims.data() + ch.bandStart[static_cast<std::size_t>(b) + 1];
        for (; k < end; ++k) {
          const Prim& p = ch.prims[static_cast<std::size_t>(*k)];
          const int t0 = std::max(0, p.x0 / tileW_), t1 = std::min(63, (p.x1 - 1) / tileW_);
          const int rows = std::min(p.y1, y1) - std::max(p.y0, y0);
          if (t1 < t0 || rows <= 0) continue;
          std::uint64_t tiles = m & spanBits(t0, t1);
          if (floors)
            for (std::uint64_t g = tiles; g; g &= g - 1)
              if (floors[__builtin_ctzll(g)] > p.op) tiles &= ~(g & -g);
          sum += static_cast<long>(__builtin_popcountll(tiles)) * tileW_ * rows;
        }
      }
    }
    return sum;
  }

  // Rows [y0, y1) of columns `cols` from one picture-sized buffer into another.
  void copyCols(const PixelVec& from, PixelVec& to, int y0, int y1, Cols cols) {
    const int x0 = std::max(cols.x0, 0), x1 = std::min(cols.x1, w_);
    for (int y = y0; y < y1; ++y) {
      const auto at = static_cast<std::ptrdiff_t>(y) * w_;
      std::copy(from.begin() + at + x0, from.begin() + at + x1, to.begin() + at + x0);
    }
  }

  // ---- the kept under-layer ----
  // A tile whose changes lie high in a deep stack of still draws (a sparkle over a panel over
  // the board) keeps its pixels as they stand under its lowest changing draw; while nothing
  // under that draw changes there, its changed rows start from those pixels. The draws under
  // it must be the same ones at the same places in the list: a change to any of them (even
  // one a cover hides, unless a cover under the kept op sets the whole tile over it) takes its
  // rows from the keep, and a draw put in or dropped before it takes the whole tile.
  void planUnder(bool fromCover) {
    if (under_.size() != px_.size()) under_.resize(px_.size());
    for (int b = 0; b < bands_; ++b)
      for (std::uint64_t m = changed_[static_cast<std::size_t>(b)]; m; m &= m - 1) {
        const std::size_t t = static_cast<std::size_t>(b) * 64 + static_cast<std::size_t>(__builtin_ctzll(m));
        const int floor = fromCover ? fillFloors_[t] : 0;
        int& op = keepOp_[t];
        std::uint64_t& rows = keepRows_[t];
        if (rows == 0) {
          // Kept even over a single still draw, the floor itself: copying its pixels back
          // costs less than drawing it again where it is stretched or blended (the board
          // rooms' backdrop is drawn at twice its size).
          op = lowOp_[t] < kNoOp && lowOp_[t] > floor ? lowOp_[t] : 0;
          // What lies under the latest cover under it that sets the whole tile does not show
          // in what is kept: a change there (an animation under a panel) leaves it standing.
          const int tile = static_cast<int>(t % 64), top = b * bandRows_;
          keepBase_[t] = op > 0 && paths_.skipHiddenChanges
                             ? latestCover(b, tile * tileW_, std::min(w_, (tile + 1) * tileW_), top,
                                           std::min(h_, top + bandRows_), op)
                             : 0;
        }
        // Kept only over a floor it stands above, and only while the changes stay above it.
        const bool use = op > floor && lowOp_[t] >= op;
        underOp_[t] = use ? op : 0;
        underRows_[t] = use ? rows : 0;
        if (use) rows |= changedRows_[t];  // what is filled now is kept as it is filled
      }
  }

  // ---- what changed since the frame the picture holds ----
  // Each band's changed columns, one bit for each `tileW_` of them, and each such tile's
  // changed rows: where any draw that is not the same as last frame's (this frame's or last
  // frame's) may touch and may show. A pixel outside them is covered by the same draws in the
  // same order as last frame, or set alike by the same opaque draw on top, so it is what it
  // was. False when most of the picture changed, which is filled whole.
  bool markChanges() {
    tileW_ = std::max(32, (w_ + 63) / 64);
    rowsPerBit_ = (bandRows_ + 63) / 64;
    changed_.assign(static_cast<std::size_t>(bands_), 0);
    changedRows_.assign(static_cast<std::size_t>(bands_) * 64, 0);
    const std::size_t tileCount = static_cast<std::size_t>(bands_) * 64;
    if (keepOp_.size() != tileCount) {
      keepOp_.assign(tileCount, 0);
      keepBase_.assign(tileCount, 0);
      keepRows_.assign(tileCount, 0);
      underOp_.assign(tileCount, 0);
      underRows_.assign(tileCount, 0);
    }
    lowOp_.assign(tileCount, kNoOp);
    shiftAt_ = kNoOp;
    const int tiles = (w_ + tileW_ - 1) / tileW_;
    // Past this many marked, the frame is filled whole: the rest need not be looked at.
    const long most = 7L * tiles * bands_ / 10;
    marked_ = 0;
    // A pixel that the same cover, drawn the same, sets in both frames is that cover's in both,
    // whatever differs under it: a draw is held against the covers after it in its own frame.
    // (A cover that differs is marked itself; one of a texture changed since the frame the
    // picture holds is not taken for that frame.)
    Covers* nowCovers = nullptr;
    Covers* wasCovers = nullptr;
    if (paths_.skipHiddenChanges) {
      ++coverFrame_;
      // The last frame's covers were this frame's last time: kept while no texture has changed.
      if (coversFitLast_ && coversTexGen_ == texGen_) {
        std::swap(coversWas_, coversNow_);
        // Their rows' entries were asked for last frame, so they still stand: kept on as asked now.
        for (Cover& cv : coversWas_.list)
          if (cv.rows) cv.rows->used = coverFrame_;
      } else {
        findCovers(coversWas_, last_.ops, last_.verts, last_.idx, &last_.gens);
      }
      findCovers(coversNow_, ops_, verts_, idx_, nullptr);
      coversFresh_ = true;
      coversTexGen_ = texGen_;
      nowCovers = &coversNow_, wasCovers = &coversWas_;
    }
    const auto base = [](const Covers* c, std::size_t o) { return c ? c->opBase[o] : 0L; };
    // Ops are paired in order: the same shape, indices and texture as then, their draws held
    // one for one. Where a batch was split, merged, added or dropped, the first ops a few on
    // that are drawn just as then take the pairing up again and those before them are marked
    // whole, so the rest of the frame is not taken for changed for having moved along the list.
    const auto sameOp = [&](std::size_t i, std::size_t j) {
      const Op &a = ops_[i], &b = last_.ops[j];
      return sameShape(a, b) && texGenOf(a.tex) == last_.gens[j] &&
             std::memcmp(&idx_[static_cast<std::size_t>(a.i0)], &last_.idx[static_cast<std::size_t>(b.i0)],
                         static_cast<std::size_t>(a.ni) * sizeof(int)) == 0;
    };
    const auto drawnAsThen = [&](std::size_t i, std::size_t j) {
      return sameOp(i, j) && std::memcmp(&verts_[static_cast<std::size_t>(ops_[i].v0)],
                                         &last_.verts[static_cast<std::size_t>(last_.ops[j].v0)],
                                         static_cast<std::size_t>(ops_[i].nv) * sizeof(Vertex)) == 0;
    };
    const auto markWhole = [&](const Op& op, const std::vector<Vertex>& verts, const std::vector<int>& idx,
                               Covers* covers, std::size_t o) {
      long at = base(covers, o);
      forDraws(op, &idx[static_cast<std::size_t>(op.i0)], [&](const int* ids, int n) {
        const long k = at++;
        if (marked_ <= most) markDraw(op, &verts[static_cast<std::size_t>(op.v0)], ids, n, covers, k);
      });
    };
    constexpr std::size_t kResync = 8;
    std::size_t i = 0, j = 0;
    while ((i < ops_.size() || j < last_.ops.size()) && marked_ <= most) {
      if (i < ops_.size() && j < last_.ops.size() && sameOp(i, j)) {
        // The same draws one for one: only those whose corners differ.
        const Op &now = ops_[i], &was = last_.ops[j];
        const Vertex* a = &verts_[static_cast<std::size_t>(now.v0)];
        const Vertex* b = &last_.verts[static_cast<std::size_t>(was.v0)];
        long nowAt = base(nowCovers, i), wasAt = base(wasCovers, j);
        forDraws(now, &idx_[static_cast<std::size_t>(now.i0)], [&](const int* ids, int n) {
          const long na = nowAt++, wa = wasAt++;
          if (marked_ > most) return;
          for (int k = 0; k < n; ++k)
            if (std::memcmp(&a[ids[k]], &b[ids[k]], sizeof(Vertex)) != 0) {
              const std::uint64_t* only = nullptr;
              if (paths_.changedTexelsOnly && n == 4) {
                const TexelChange tc = texelChanges(now, a + ids[0], b + ids[0]);
                if (tc == TexelChange::kNone) return;
                if (tc == TexelChange::kSome) only = onlyRows_.data();
              }
              markOp_ = static_cast<int>(i);
              markDraw(now, a, ids, n, nowCovers, na, only);
              markDraw(was, b, ids, n, wasCovers, wa, only);
              return;
            }
        });
        ++i, ++j;
        continue;
      }
      std::size_t skipNow = i < ops_.size() ? 1 : 0, skipWas = j < last_.ops.size() ? 1 : 0;
      bool found = false;
      for (std::size_t d = 1; d <= kResync && !found; ++d)
        for (std::size_t x = 0; x <= d && !found; ++x)
          if (i + x < ops_.size() && j + d - x < last_.ops.size() && drawnAsThen(i + x, j + d - x))
            skipNow = x, skipWas = d - x, found = true;
      if (skipNow != skipWas) shiftAt_ = std::min(shiftAt_, static_cast<int>(i));
      for (std::size_t k = 0; k < skipNow; ++k) {
        markOp_ = static_cast<int>(i + k);
        markWhole(ops_[i + k], verts_, idx_, nowCovers, i + k);
      }
      markOp_ = static_cast<int>(i);  // last frame's, in this frame's place
      for (std::size_t k = 0; k < skipWas; ++k) markWhole(last_.ops[j + k], last_.verts, last_.idx, wasCovers, j + k);
      i += skipNow, j += skipWas;
    }
    if (paths_.skipHiddenChanges) {  // what no cover asked for this time goes
      forgetUnused(coverRows_);
      forgetUnused(coverShapes_);
    }
    // An animation's pairs of frames come round again only after all its frames.
    for (auto it = texelPairs_.begin(); it != texelPairs_.end();)
      it = it->second.used + 256 < coverFrame_ || texelPairs_.size() > 1024 ? texelPairs_.erase(it) : std::next(it);
    if (paths_.skipHiddenChanges) {
      forgetUnasked(hidden_);
      forgetUnasked(drawMarks_);
    }
    if (marked_ > most) return false;
    if (shiftAt_ < kNoOp)  // the ops from there on are numbered anew
      for (std::size_t t = 0; t < tileCount; ++t)
        if (keepOp_[t] > shiftAt_) keepRows_[t] = 0;
    long marked = 0;
    for (std::size_t b = 0; b < changed_.size(); ++b) {
      std::uint64_t& m = changed_[b];
      std::uint64_t* tileRows = &changedRows_[b * 64];
      // A gap of one between two runs is filled as one run instead, with both sides' rows.
      const std::uint64_t gaps = (m << 1) & (m >> 1) & ~m;
      for (std::uint64_t g = gaps; g; g &= g - 1) {
        const int t = __builtin_ctzll(g);
        tileRows[t] = tileRows[t - 1] | tileRows[t + 1];
      }
      m |= gaps;
      marked += __builtin_popcountll(m);
      for (std::uint64_t g = m; g; g &= g - 1) {
        std::uint64_t& r = tileRows[__builtin_ctzll(g)];
        r |= (r << 1) & (r >> 1);
      }
    }
    return marked <= most;
  }

  // For each changed tile, the op of the latest cover in this frame that sets every pixel of
  // its changed rows (0: none). The draws before that op show nowhere there. Worked out here,
  // on the flush's thread: the covers' rows are looked up lazily and the helpers must not.
  void findFillFloors() {
    fillFloors_.assign(static_cast<std::size_t>(bands_) * 64, 0);
    for (int b = 0; b < bands_; ++b) {
      const std::vector<int>& in = coversNow_.byBand[static_cast<std::size_t>(b)];
      if (in.empty()) continue;
      const int top = b * bandRows_, bottom = std::min(h_, top + bandRows_);
      for (std::uint64_t m = changed_[static_cast<std::size_t>(b)]; m; m &= m - 1) {
        const int t = __builtin_ctzll(m);
        const std::uint64_t rows = changedRows_[static_cast<std::size_t>(b) * 64 + t];
        if (!rows) continue;
        const int xa = t * tileW_, xb = std::min(w_, xa + tileW_);
        const int ya = top + __builtin_ctzll(rows) * rowsPerBit_;
        const int yb = std::min(bottom, top + (64 - __builtin_clzll(rows)) * rowsPerBit_);
        if (ya >= yb) continue;
        fillFloors_[static_cast<std::size_t>(b) * 64 + t] = latestCover(b, xa, xb, ya, yb, kNoOp);
      }
    }
  }

  // The op of the latest cover in this frame before op `below` that sets every pixel of
  // [xa, xb) x [ya, yb) in band b (0: none).
  int latestCover(int b, int xa, int xb, int ya, int yb, int below) {
    const std::vector<int>& in = coversNow_.byBand[static_cast<std::size_t>(b)];
    for (auto it = in.rbegin(); it != in.rend(); ++it) {
      Cover& cv = coversNow_.list[static_cast<std::size_t>(*it)];
      const int op = static_cast<int>(cv.op - ops_.data());
      if (op >= below) continue;
      if (cv.x0 > xa || cv.x1 < xb || cv.y0 > ya || cv.y1 < yb) continue;
      const CoverRows& set = wholeCover(cv);
      if (set.bx0 > xa || set.bx1 < xb || set.by0 > ya || set.by1 < yb) continue;
      // Row by row where its runs change, and the row at the top.
      bool all = true;
      for (int y = ya; all && y < yb;) {
        const std::int16_t* r = coverRow(cv, y);
        bool hit = false;
        for (int f = 0; f < 4 && !hit; ++f) hit = r[f * 2] <= xa && r[f * 2 + 1] >= xb;
        all = hit;
        const auto next = std::upper_bound(set.breaks.begin(), set.breaks.end(), y);
        y = next == set.breaks.end() ? yb : *next;
      }
      if (all) return op;
    }
    return 0;
  }

  // ---- an animation's frames side by side ----
  // A sprite drawn where it was, in the same colour, from a part of its texture a whole number
  // of texels away (its next frame): both fills read their texels at the same fractions, so a
  // pixel changes only where the texels it reads differ. kSome: those pixels' rows, tile by
  // tile, are in `onlyRows_`; kAny: the draw is not one of these, and marks as any other.
  enum class TexelChange { kAny, kNone, kSome };
  struct TexelPairKey {
    int tex;
    std::uint64_t gen;
    std::int32_t fuNow, fuWas, fux;
    double v0Now, v0Was, vy;
    int xs, xe, ry0, ry1, wasRy0, wasRy1, bandRows, tileW;
    bool whole;
    bool operator==(const TexelPairKey&) const = default;
  };
  struct TexelPairHash {
    std::size_t operator()(const TexelPairKey& k) const {
      std::uint64_t h = static_cast<std::uint32_t>(k.tex) ^ k.gen << 20;
      for (std::int64_t v : {std::int64_t(k.fuNow), std::int64_t(k.fuWas), std::int64_t(k.fux),
                             std::int64_t(k.v0Now * 65536), std::int64_t(k.v0Was * 65536), std::int64_t(k.xs),
                             std::int64_t(k.ry0), std::int64_t(k.xe), std::int64_t(k.ry1), std::int64_t(k.wasRy0)})
        h = h * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(v);
      return static_cast<std::size_t>(h ^ (h >> 29));
    }
  };
  struct TexelPair {
    bool any = false;  // false: it is not one of these after all
    std::vector<std::pair<int, std::uint64_t>> marks;  // band * 64 + tile, and its rows
    std::uint64_t used = 0;
  };
  TexelChange texelChanges(const Op& op, const Vertex* now, const Vertex* was) {
#if defined(GLORP_SOFT_WIDE)
    for (int k = 0; k < 4; ++k)
      if (now[k].x != was[k].x || now[k].y != was[k].y || now[k].r != was[k].r || now[k].g != was[k].g ||
          now[k].b != was[k].b || now[k].a != was[k].a)
        return TexelChange::kAny;
    const Tex* t = get(op.tex);
    if (!t || !isQuad(now) || !isQuad(was)) return TexelChange::kAny;
    // Set up as the prims will be (`addPrim`).
    const float miny = std::min({now[0].y, now[1].y, now[2].y, now[3].y});
    const float maxy = std::max({now[0].y, now[1].y, now[2].y, now[3].y});
    const Clip c{op.clip.x0, std::max(op.clip.y0, floorInt(miny)), op.clip.x1, std::min(op.clip.y1, ceilInt(maxy))};
    if (c.y0 >= c.y1) return TexelChange::kNone;
    if (markMemo_.gen != regionsGen_) {
      markMemo_ = {};
      markMemo_.gen = regionsGen_;
    }
    const Region* rn = seenRegion(op.tex, now, markMemo_);
    const Region* rw = seenRegion(op.tex, was, markMemo_);
    Upright un, uw;
    if (!prepareUpright(t, now, c, rn ? rn->box : kAnywhere, rn, un) ||
        !prepareUpright(t, was, c, rw ? rw->box : kAnywhere, rw, uw))
      return TexelChange::kAny;
    const bool emptyNow = un.ry0 >= un.ry1 || un.xs >= un.xe, emptyWas = uw.ry0 >= uw.ry1 || uw.xs >= uw.xe;
    if (emptyNow && emptyWas) return TexelChange::kNone;
    // The same columns, every pixel read inside the texture (no row goes the careful way), at
    // the same steps. The rows may differ where one frame's texels are clear: a row left out
    // there is as if drawn.
    if (emptyNow || emptyWas || un.xs != uw.xs || un.xe != uw.xe ||
        un.iy0 != un.ry0 || un.iy1 != un.ry1 || uw.iy0 != uw.ry0 || uw.iy1 != uw.ry1 || un.fux != uw.fux ||
        un.vy != uw.vy || un.whole != uw.whole || ((un.fu - uw.fu) & 0xFFFF) != 0)
      return TexelChange::kAny;
    const TexelPairKey key{op.tex, t->gen, un.fu, uw.fu, un.fux, un.v0, uw.v0, un.vy, un.xs, un.xe,
                           un.ry0, un.ry1, uw.ry0, uw.ry1, bandRows_, tileW_, un.whole};
    auto [at, fresh] = texelPairs_.try_emplace(key);
    TexelPair& tp = at->second;
    tp.used = coverFrame_;
    if (fresh) {
      tp = texelPair(*t, un, uw);
      tp.used = coverFrame_;
    }
    if (!tp.any) return TexelChange::kAny;
    if (tp.marks.empty()) return TexelChange::kNone;
    onlyRows_.assign(static_cast<std::size_t>(bands_) * 64, 0);
    for (const auto& [at2, rows] : tp.marks) onlyRows_[static_cast<std::size_t>(at2)] = rows;
    return TexelChange::kSome;
#else
    (void)op, (void)now, (void)was;
    return TexelChange::kAny;
#endif
  }
#if defined(GLORP_SOFT_WIDE)
  // Where two such fills differ: the texel rows each pixel row reads must lie the same whole
  // number of rows apart all the way down, and then each tile's pixels are held against the
  // texels their columns read in both frames.
  TexelPair texelPair(const Tex& t, const Upright& un, const Upright& uw) const {
    TexelPair out;
    const auto rowOf = [](const Upright& u, int y) { return fixed16(u.v0 + u.vy * y); };
    const int y0 = std::min(un.ry0, uw.ry0), y1 = std::max(un.ry1, uw.ry1);
    const std::int32_t dv = rowOf(un, y0) - rowOf(uw, y0);
    if ((dv & 0xFFFF) != 0) return out;
    int r0 = std::numeric_limits<int>::max(), r1 = std::numeric_limits<int>::min();
    for (int y = y0; y < y1; ++y) {
      const std::int32_t f = rowOf(un, y);
      if (f - rowOf(uw, y) != dv) return out;
      r0 = std::min(r0, f >> 16), r1 = std::max(r1, (f >> 16) + 1);
    }
    const std::int64_t fuLast = std::int64_t(un.fu) + std::int64_t(un.fux) * (un.xe - un.xs - 1);
    const int c0 = static_cast<int>(std::min<std::int64_t>(un.fu, fuLast) >> 16);
    const int c1 = static_cast<int>(std::max<std::int64_t>(un.fu, fuLast) >> 16) + 1;
    const int dr = -(dv >> 16), dc = -((un.fu - uw.fu) >> 16);  // from now's texels to then's
    if (r0 < 0 || c0 < 0 || r1 >= t.h || c1 >= t.w || r0 + dr < 0 || r1 + dr >= t.h || c0 + dc < 0 || c1 + dc >= t.w)
      return out;
    out.any = true;
    // Each texel row's differing texels counted from the left: count[row][c - c0] those before c.
    const int stride = c1 - c0 + 2;
    std::vector<std::int32_t> count(static_cast<std::size_t>(r1 - r0 + 1) * stride, 0);
    for (int r = r0; r <= r1; ++r) {
      const std::uint32_t* a = t.px.data() + static_cast<std::size_t>(r) * t.pitch;
      const std::uint32_t* b = t.px.data() + static_cast<std::size_t>(r + dr) * t.pitch + dc;
      std::int32_t* n = &count[static_cast<std::size_t>(r - r0) * stride];
      for (int x = c0; x <= c1; ++x) n[x - c0 + 1] = n[x - c0] + (a[x] != b[x] ? 1 : 0);
    }
    std::vector<std::uint64_t> rows(static_cast<std::size_t>(bands_) * 64, 0);
    const int ta = un.xs / tileW_, tb = (un.xe - 1) / tileW_;
    for (int y = y0; y < y1; ++y) {
      const int r = rowOf(un, y) >> 16;
      const std::int32_t* n0 = &count[static_cast<std::size_t>(r - r0) * stride];
      const std::int32_t* n1 = n0 + stride;
      const int band = y / bandRows_;
      const std::uint64_t bit = 1ull << ((y - band * bandRows_) / rowsPerBit_);
      for (int tile = ta; tile <= tb; ++tile) {
        const int x0 = std::max<int>(un.xs, tile * tileW_), x1 = std::min<int>(un.xe, (tile + 1) * tileW_);
        const std::int64_t f0 = std::int64_t(un.fu) + std::int64_t(un.fux) * (x0 - un.xs);
        const std::int64_t f1 = std::int64_t(un.fu) + std::int64_t(un.fux) * (x1 - 1 - un.xs);
        // Pixel x reads columns floor(f) and the next.
        const int a = static_cast<int>(std::min(f0, f1) >> 16) - c0, b = static_cast<int>(std::max(f0, f1) >> 16) + 2 - c0;
        if (n0[b] != n0[a] || n1[b] != n1[a]) rows[static_cast<std::size_t>(band) * 64 + tile] |= bit;
      }
    }
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i]) out.marks.emplace_back(static_cast<int>(i), rows[i]);
    return out;
  }
#endif

  // The rows [r0, r1) of a band (from its top) as `changedRows_` bits (each tile has its own).
  std::uint64_t rowBits(int r0, int r1) const {
    if (r0 >= r1) return 0;
    return spanBits(r0 / rowsPerBit_, std::min((r1 - 1) / rowsPerBit_, 63));
  }

  // ---- covers ----
  // The frame's covers at least a tile wide, and where each op's draws begin among the frame's.
  // `gens`: the textures' generations a frame drawn before was drawn with; a cover of a texture
  // changed since is left out, its texels being no longer those it read.
  void findCovers(Covers& c, const std::vector<Op>& ops, const std::vector<Vertex>& verts, const std::vector<int>& idx,
                  const std::vector<std::uint64_t>* gens) {
    c.list.clear();
    c.opBase.resize(ops.size() + 1);
    c.byBand.resize(static_cast<std::size_t>(bands_));
    for (std::vector<int>& b : c.byBand) b.clear();
    long order = 0;
    for (std::size_t o = 0; o < ops.size(); ++o) {
      c.opBase[o] = order;
      const Op& op = ops[o];
      const bool usable = !op.additive && (!gens || texGenOf(op.tex) == (*gens)[o]);
      const Vertex* v = &verts[static_cast<std::size_t>(op.v0)];
      forDraws(op, &idx[static_cast<std::size_t>(op.i0)], [&](const int* ids, int n) {
        if (usable && n == 4) addCover(c, op, v + ids[0], order);
        ++order;
      });
    }
    c.opBase[ops.size()] = order;
  }
  void addCover(Covers& c, const Op& op, const Vertex* q, long order) {
    if (q[0].a != 255 || !isQuad(q)) return;
    // Upright, and the texture along it unturned: u goes with x alone, v with y alone.
    if (q[0].y != q[1].y || q[1].x != q[2].x || q[2].y != q[3].y || q[3].x != q[0].x || q[0].v != q[1].v ||
        q[1].u != q[2].u || q[2].v != q[3].v || q[3].u != q[0].u || q[0].x == q[1].x || q[0].y == q[3].y)
      return;
    if (get(op.tex) && (q[0].u == q[1].u || q[0].v == q[3].v)) return;  // one texel column or row stretched
    const double xl = std::min(q[0].x, q[1].x), xr = std::max(q[0].x, q[1].x);
    const double yt = std::min(q[0].y, q[3].y), yb = std::max(q[0].y, q[3].y);
    if (!std::isfinite(xl) || !std::isfinite(xr) || !std::isfinite(yt) || !std::isfinite(yb)) return;
    // The pixel centres inside its edges, less a pixel each side for the fill's rounding.
    Cover cv{order, std::max(op.clip.x0, ceilInt(xl) + 1), std::max(op.clip.y0, ceilInt(yt) + 1),
             std::min(op.clip.x1, floorInt(xr) - 1), std::min(op.clip.y1, floorInt(yb) - 1), q, &op};
    if (cv.x1 - cv.x0 < tileW_ || cv.y0 >= cv.y1) return;  // narrower than a tile: not worth holding up
    const int at = static_cast<int>(c.list.size());
    c.list.push_back(cv);
    for (int b = cv.y0 / bandRows_; b <= (cv.y1 - 1) / bandRows_; ++b) c.byBand[static_cast<std::size_t>(b)].push_back(at);
  }
  const OpaqueRuns& opaqueRunsOf(const RegionKey& k) {
    if (auto it = opaqueRuns_.find(k); it != opaqueRuns_.end()) return it->second;
    const Tex& t = tex_[static_cast<std::size_t>(k.tex)];
    OpaqueRuns r{k.x0, k.y0, k.x1, k.y1, {}};
    r.runs.assign(static_cast<std::size_t>(k.y1 - k.y0) * 4, 0);
    for (int y = k.y0; y < k.y1; ++y) {
      const std::uint32_t* row = &t.px[static_cast<std::size_t>(y) * t.pitch];
      std::int16_t* out = &r.runs[static_cast<std::size_t>(y - k.y0) * 4];
      int from = -1;
      for (int x = k.x0; x <= k.x1; ++x) {
        const bool opaque = x < k.x1 && (row[x] >> 24) == 255;
        if (opaque && from < 0) from = x;
        if (opaque || from < 0) continue;
        // The two longest, in their order along the row.
        const int len = x - from, l0 = out[1] - out[0], l1 = out[3] - out[2];
        if (len > std::min(l0, l1)) {
          if (l0 < l1 || (l0 == l1 && l0 == 0)) {
            out[0] = out[2], out[1] = out[3];
          }
          out[2] = static_cast<std::int16_t>(from), out[3] = static_cast<std::int16_t>(x);
          if (out[1] - out[0] <= 0) out[0] = out[1] = 0;
        }
        from = -1;
      }
    }
    return opaqueRuns_.emplace(k, std::move(r)).first->second;
  }
  // The rows cover `cv` sets, as far as they are worked out.
  CoverRows& coverRowsOf(Cover& cv) {
    if (!cv.rows) {
      CoverKey key{cv.op->tex, texGenOf(cv.op->tex), cv.op->clip, {cv.q[0], cv.q[1], cv.q[2], cv.q[3]}};
      auto it = coverRows_.find(key);
      if (it == coverRows_.end()) {
        CoverRows r;
        r.y0 = cv.y0;
        r.uid = ++coverUids_;
        r.runs.assign(static_cast<std::size_t>(cv.y1 - cv.y0) * 8, 0);
        it = coverRows_.emplace(key, std::move(r)).first;
      }
      it->second.used = coverFrame_;
      cv.rows = &it->second;  // map nodes stay put until entries are let go, after the marking
    }
    return *cv.rows;
  }
  // A cover's runs row by row, relative to the pixel its first corner lies in. They follow from
  // everything but where that pixel is: a sprite moved by whole pixels (the claw carrying its
  // capsule, an item dragged) sets the same runs moved along, and is not worked out again.
  // (Worked out relative to that pixel, the runs may differ by a hair's breadth in rounding
  // from runs worked out where it stands; both keep a pixel's margin each side.)
  struct CoverShapeKey {
    TextureId tex;
    std::uint64_t gen;
    double fx, fy;     // the first corner within its pixel
    double w, h;       // the signed sides: second corner less first, fourth less first
    float u0, u1, v0, v1;  // the first corner's texel place, the second's u, the fourth's v
    bool operator==(const CoverShapeKey&) const = default;
  };
  struct CoverShapeHash {
    std::size_t operator()(const CoverShapeKey& k) const {
      std::uint64_t h = static_cast<std::uint32_t>(k.tex) ^ k.gen * 0x9E3779B97F4A7C15ull;
      for (double d : {k.fx, k.fy, k.w, k.h, double(k.u0), double(k.u1), double(k.v0), double(k.v1)}) {
        std::uint64_t b;
        d += 0.0;  // -0 hashes as 0, as it compares
        std::memcpy(&b, &d, sizeof b);
        h = (h ^ b ^ (h >> 32)) * 0x9E3779B97F4A7C15ull;
      }
      return static_cast<std::size_t>(h ^ (h >> 31));
    }
  };
  struct CoverShape {
    int y0 = 0, y1 = 0;  // its rows, relative
    std::vector<std::int16_t> runs;  // eight a row from y0, as `CoverRows::runs`, relative
    std::uint64_t used = 0;
  };
  // The runs of `cv`'s texture as it is drawn, relative to (ax, ay): its first corner's pixel
  // while it lies wholly inside its clip, kept for the next time; else the picture's corner,
  // worked out for its clipped rows into `scratch`. Null when it has no texture (it sets all
  // of its box).
  const CoverShape* coverShapeOf(const Cover& cv, int& ax, int& ay, CoverShape& scratch) {
    const Tex* t = get(cv.op->tex);
    if (!t) return nullptr;
    const Vertex* q = cv.q;
    ax = floorInt(q[0].x), ay = floorInt(q[0].y);
    CoverShapeKey key{cv.op->tex,
                      t->gen,
                      double(q[0].x) - ax,
                      double(q[0].y) - ay,
                      double(q[1].x) - q[0].x,
                      double(q[3].y) - q[0].y,
                      q[0].u,
                      q[1].u,
                      q[0].v,
                      q[3].v};
    // The pixel centres inside its edges, less a pixel each side, as `addCover` has them.
    const double xl = std::min(0.0, key.w) + key.fx, xr = std::max(0.0, key.w) + key.fx;
    const double yt = std::min(0.0, key.h) + key.fy, yb = std::max(0.0, key.h) + key.fy;
    int x0 = ceilInt(xl) + 1, x1 = floorInt(xr) - 1, y0 = ceilInt(yt) + 1, y1 = floorInt(yb) - 1;
    if (x0 + ax != cv.x0 || x1 + ax != cv.x1 || y0 + ay != cv.y0 || y1 + ay != cv.y1) {
      // Cut by its clip (a backdrop reaching past the picture): where it stands, as it is cut.
      key.fx += ax, key.fy += ay;
      ax = ay = 0;
      x0 = cv.x0, x1 = cv.x1, y0 = cv.y0, y1 = cv.y1;
      workOutShape(*t, key, x0, x1, y0, y1, scratch);
      return &scratch;
    }
    auto [it, fresh] = coverShapes_.try_emplace(key);
    CoverShape& sh = it->second;
    sh.used = coverFrame_;
    if (fresh) workOutShape(*t, key, x0, x1, y0, y1, sh);
    return &sh;
  }
  // The runs of a cover drawn as `key` has it, in rows [y0, y1) and columns [x0, x1), into `sh`.
  void workOutShape(const Tex& t, const CoverShapeKey& key, int x0, int x1, int y0, int y1, CoverShape& sh) {
    sh.y0 = y0, sh.y1 = std::max(y0, y1);
    sh.runs.assign(static_cast<std::size_t>(sh.y1 - sh.y0) * 8, 0);
    // The texel column a pixel centre x samples at is uA + uB * x; the row likewise.
    const double uB = (double(key.u1) - key.u0) * t.w / key.w, uA = double(key.u0) * t.w - uB * key.fx;
    const double vB = (double(key.v1) - key.v0) * t.h / key.h, vA = double(key.v0) * t.h - vB * key.fy;
    const double u0 = std::min(key.u0, key.u1) * double(t.w), u1 = std::max(key.u0, key.u1) * double(t.w);
    const double v0 = std::min(key.v0, key.v1) * double(t.h), v1 = std::max(key.v0, key.v1) * double(t.h);
    if (!std::isfinite(uA + uB + vA + vB + u0 + u1 + v0 + v1)) return;
    const RegionKey k{key.tex, std::max(0, floorInt(u0) - 2), std::max(0, floorInt(v0) - 2),
                      std::min(t.w, floorInt(u1) + 3), std::min(t.h, floorInt(v1) + 3)};
    if (k.x0 >= k.x1 || k.y0 >= k.y1) return;
    const OpaqueRuns& runs = opaqueRunsOf(k);
    for (int y = sh.y0; y < sh.y1; ++y) {
      std::int16_t* out = &sh.runs[static_cast<std::size_t>(y - sh.y0) * 8];
      // A sample reads texel rows s and s + 1 (s = floor(v - 1/2)); a row more each side for
      // the fill's rounding. Each of them must hold the texels the columns read.
      const int s = floorInt(vA + vB * (y + 0.5) - 0.5);
      if (s - 1 < runs.y0 || s + 2 >= runs.y1) continue;
      int lo[4], hi[4], n = 0;
      for (int tr = s - 1; tr <= s + 2 && (tr == s - 1 || n > 0); ++tr) {
        const std::int16_t* row = &runs.runs[static_cast<std::size_t>(tr - runs.y0) * 4];
        int nlo[4], nhi[4], m = 0;
        for (int e = 0; e < 2; ++e) {
          const int a = row[e * 2], b = row[e * 2 + 1];
          if (a >= b) continue;
          if (tr == s - 1) {
            nlo[m] = a, nhi[m] = b, ++m;
            continue;
          }
          for (int f = 0; f < n && m < 4; ++f)
            if (std::max(a, lo[f]) < std::min(b, hi[f])) nlo[m] = std::max(a, lo[f]), nhi[m] = std::min(b, hi[f]), ++m;
        }
        n = m;
        std::copy(nlo, nlo + m, lo);
        std::copy(nhi, nhi + m, hi);
      }
      // Texels [l, h) are opaque: pixel x is set when the columns it reads, floor(u - 1/2) and
      // the next, a column more each side, lie in them: l + 1 <= floor(u - 1/2) <= h - 3. A
      // pixel more each side again for the rounding of the fill's steps.
      int put = 0;
      for (int e = 0; e < n; ++e) {
        const double a = (lo[e] + 1.5 - uA) / uB - 0.5, b = (hi[e] - 1.5 - uA) / uB - 0.5;
        const int xa = std::max(x0, ceilInt(std::min(a, b)) + 1), xb = std::min(x1, floorInt(std::max(a, b)) - 1);
        if (xa >= xb) continue;
        out[put * 2] = static_cast<std::int16_t>(xa), out[put * 2 + 1] = static_cast<std::int16_t>(xb);
        ++put;
      }
    }
  }
  // The column runs cover `cv` sets in pixel row y: at most four, each [lo, hi).
  const std::int16_t* coverRow(Cover& cv, int y) {
    const CoverRows& r = wholeCover(cv);
    return &r.runs[static_cast<std::size_t>(y - r.y0) * 8];
  }
  // The box round the pixels cover `cv` sets, its rows all worked out.
  // Asked for every cover over every marked band: once worked out, it is only read back.
  const CoverRows& wholeCover(Cover& cv) {
    if (cv.rows && cv.rows->whole) [[likely]]
      return *cv.rows;
    return workOutCover(cv);
  }
  [[gnu::noinline]] const CoverRows& workOutCover(Cover& cv) {
    CoverRows& r = coverRowsOf(cv);
    if (r.whole) return r;
    int ax = 0, ay = 0;
    const CoverShape* sh = coverShapeOf(cv, ax, ay, coverScratch_);
    for (int y = cv.y0; y < cv.y1; ++y) {
      std::int16_t* out = &r.runs[static_cast<std::size_t>(y - r.y0) * 8];
      if (!sh) {  // drawn in its own colour: all of it
        out[0] = static_cast<std::int16_t>(cv.x0), out[1] = static_cast<std::int16_t>(cv.x1);
        continue;
      }
      // Its rows lie inside the shape's, its columns inside the shape's and its clip.
      const std::int16_t* from = &sh->runs[static_cast<std::size_t>(y - ay - sh->y0) * 8];
      int put = 0;
      for (int f = 0; f < 4; ++f) {
        const int lo = std::max(cv.x0, from[f * 2] + ax), hi = std::min(cv.x1, from[f * 2 + 1] + ax);
        if (from[f * 2] >= from[f * 2 + 1] || lo >= hi) continue;
        out[put * 2] = static_cast<std::int16_t>(lo), out[put * 2 + 1] = static_cast<std::int16_t>(hi);
        ++put;
      }
    }
    int x0 = cv.x1, y0 = cv.y1, x1 = cv.x0, y1 = cv.y0;
    r.breaks.clear();
    for (int y = cv.y0; y < cv.y1; ++y) {
      const std::int16_t* run = &r.runs[static_cast<std::size_t>(y - r.y0) * 8];
      if (y > cv.y0 && std::memcmp(run, run - 8, 8 * sizeof *run) != 0) r.breaks.push_back(y);
      for (int f = 0; f < 4; ++f)
        if (run[f * 2] < run[f * 2 + 1]) {
          x0 = std::min<int>(x0, run[f * 2]), x1 = std::max<int>(x1, run[f * 2 + 1]);
          y0 = std::min(y0, y), y1 = y + 1;
        }
    }
    r.whole = true;
    r.bx0 = x0, r.by0 = y0, r.bx1 = x1, r.by1 = y1;
    return r;
  }
  std::uint64_t texGenOf(TextureId id) const {
    return id >= 0 && static_cast<std::size_t>(id) < tex_.size() ? tex_[static_cast<std::size_t>(id)].gen : 0;
  }
  static bool sameShape(const Op& a, const Op& b) {
    return a.tex == b.tex && a.additive == b.additive && a.clip.x0 == b.clip.x0 && a.clip.y0 == b.clip.y0 &&
           a.clip.x1 == b.clip.x1 && a.clip.y1 == b.clip.y1 && a.nv == b.nv && a.ni == b.ni;
  }
  // Each draw of an op as the prims will take it (a quad's four corners, or a triangle's
  // three), in the same pieces, so a quad is never split between two of them.
  template <class F>
  static void forDraws(const Op& op, const int* idx, F f) {
    for (int c0 = 0; c0 < op.ni; c0 += kChunkIndices) {
      const int c1 = std::min(op.ni, c0 + kChunkIndices);
      int i = c0;
      while (i + 2 < c1) {
        if (const int b = quadAt(idx, i, c1, op.nv); b >= 0) {
          const int ids[4] = {b, b + 1, b + 2, b + 3};
          f(ids, 4);
          i += 6;
          continue;
        }
        const int ids[3] = {idx[i], idx[i + 1], idx[i + 2]};
        if (std::min({ids[0], ids[1], ids[2]}) >= 0 && std::max({ids[0], ids[1], ids[2]}) < op.nv) f(ids, 3);
        i += 3;
      }
    }
  }
  // What a draw touches in a band's tiles t0..t1 (its rows there), hidden or not, is kept
  // under it no longer.
  void unkeep(int band, int t0, int t1, std::uint64_t touched) {
    for (int t = t0; t <= t1; ++t) {
      const std::size_t k = static_cast<std::size_t>(band) * 64 + static_cast<std::size_t>(t);
      if (markOp_ < keepOp_[k] && markOp_ >= keepBase_[k]) keepRows_[k] &= ~touched;
    }
  }
  // A draw's marks as it made them before, held to `only`.
  void replayMarks(const DrawMarks& dm, const std::uint64_t* only) {
    for (const DrawMarks::Band& b : dm.bands) {
      if (paths_.keepUnder) unkeep(b.band, b.t0, b.t1, b.touched);
      const std::uint64_t* lim = only ? only + static_cast<std::size_t>(b.band) * 64 : nullptr;
      std::uint64_t bits = 0;
      for (int i = b.m0; i < b.m1; ++i) {
        const auto [t, rows] = dm.marks[static_cast<std::size_t>(i)];
        const std::uint64_t r = lim ? rows & lim[t] : rows;
        if (!r) continue;
        const std::size_t k = static_cast<std::size_t>(b.band) * 64 + static_cast<std::size_t>(t);
        changedRows_[k] |= r;
        lowOp_[k] = std::min(lowOp_[k], markOp_);
        bits |= 1ull << t;
      }
      std::uint64_t& m = changed_[static_cast<std::size_t>(b.band)];
      marked_ += __builtin_popcountll(bits & ~m);
      m |= bits;
    }
  }

  // Marks the columns a draw may touch, a pixel's margin round it, in the bands of its rows:
  // in each band, the columns of the part of it in that band's rows (a long, slanted draw
  // marks a strip, not its whole box). A corner that is not a number marks its whole clip.
  // With `covers`, the covers after it in its frame (it being the frame's `order`-th draw) are
  // held against it: it marks only the tiles and rows where some of it may show.
  // With `only` (`onlyRows_`), just the rows it gives each tile.
  void markDraw(const Op& op, const Vertex* v, const int* ids, int n, Covers* covers = nullptr, long order = 0,
                const std::uint64_t* only = nullptr) {
    float minx = v[ids[0]].x, maxx = minx, miny = v[ids[0]].y, maxy = miny;
    bool known = true;
    for (int k = 0; k < n; ++k) {
      const Vertex& p = v[ids[k]];
      minx = std::min(minx, p.x), maxx = std::max(maxx, p.x), miny = std::min(miny, p.y), maxy = std::max(maxy, p.y);
      known &= std::isfinite(p.x) && std::isfinite(p.y);
    }
    int x0 = op.clip.x0, x1 = op.clip.x1, y0 = op.clip.y0, y1 = op.clip.y1;
    if (known) {
      x0 = std::max(x0, floorInt(minx) - 1), x1 = std::min(x1, ceilInt(maxx) + 2);
      y0 = std::max(y0, floorInt(miny) - 1), y1 = std::min(y1, ceilInt(maxy) + 2);
    }
    if (x0 >= x1 || y0 >= y1) return;
    // A few tiles (a particle, a sprite moving under glass) cost less to fill than holding them
    // against the covers over them does, row by row, every frame.
    if (paths_.smallMarkedWhole && static_cast<long>(x1 - x0) * (y1 - y0) < kLeastHeldArea) covers = nullptr;
    const int b0 = y0 / bandRows_, b1 = (y1 - 1) / bandRows_;
    DrawMarks* record = nullptr;
    if (covers && known && n <= 4 && b1 - b0 + 1 >= kLeastMemoBands) {
      DrawMarksKey& key = drawMarksKey_;
      key.x0 = x0, key.y0 = y0, key.x1 = x1, key.y1 = y1, key.n = n;
      for (int k = 0; k < 4; ++k) key.x[k] = k < n ? v[ids[k]].x : 0, key.y[k] = k < n ? v[ids[k]].y : 0;
      key.covers.clear();
      for (auto it = covers->list.rbegin(); it != covers->list.rend() && it->order > order; ++it) {
        if (it->x0 >= x1 || it->x1 <= x0 || it->y0 >= y1 || it->y1 <= y0) continue;
        const CoverRows& set = wholeCover(*it);
        if (set.bx0 < x1 && set.bx1 > x0 && set.by0 < y1 && set.by1 > y0) key.covers.push_back(set.uid);
      }
      auto [at, fresh] = drawMarks_.try_emplace(key);
      DrawMarks& dm = at->second;
      dm.used = coverFrame_;
      if (!fresh) {
        dm.reused = true;
        replayMarks(dm, only);
        return;
      }
      record = &dm;
    }
    for (int band = b0; band <= b1; ++band) {
      int xa = x0, xb = x1;
      if (known && b0 < b1) {
        // The draw is triangle 0 1 2 and, with four corners, 0 2 3 too.
        const double ya = band * bandRows_ - 1.0, yb = (band + 1) * bandRows_ + 1.0;
        double lo = kUnbounded, hi = -kUnbounded;
        slabColumns(v[ids[0]], v[ids[1]], v[ids[2]], ya, yb, lo, hi);
        if (n == 4) slabColumns(v[ids[0]], v[ids[2]], v[ids[3]], ya, yb, lo, hi);
        if (lo > hi) continue;
        xa = std::max(x0, floorInt(lo) - 1), xb = std::min(x1, ceilInt(hi) + 2);
        if (xa >= xb) continue;
      }
      const int t0 = xa / tileW_, t1 = (xb - 1) / tileW_;
      const int top = band * bandRows_, ra = std::max(y0, top), rb = std::min(y1, top + bandRows_);
      if (paths_.keepUnder) unkeep(band, t0, t1, rowBits(ra - top, rb - top));
      std::uint64_t& m = changed_[static_cast<std::size_t>(band)];
      std::uint64_t bits = spanBits(t0, std::min(t1, 63));
      const std::uint64_t* lim = only ? only + static_cast<std::size_t>(band) * 64 : nullptr;
      if (record) {  // worked out whole, whatever `only` leaves of it this time
        const int m0 = static_cast<int>(record->marks.size());
        record->bands.push_back({band, t0, t1, rowBits(ra - top, rb - top), m0, m0});
      } else if (lim) {
        std::uint64_t any = 0;
        for (int t = t0; t <= t1; ++t) any |= lim[t];
        if (!any) continue;
      }
      // A tile's rows, held to `only`; false when none are left.
      const auto put = [&](int t, std::uint64_t r) {
        if (record) {
          record->marks.emplace_back(t, r);
          record->bands.back().m1 = static_cast<int>(record->marks.size());
        }
        if (lim) r &= lim[t];
        const std::size_t k = static_cast<std::size_t>(band) * 64 + static_cast<std::size_t>(t);
        changedRows_[k] |= r;
        if (r) lowOp_[k] = std::min(lowOp_[k], markOp_);
        return r != 0;
      };
      std::uint64_t rows = rowBits(ra - top, rb - top);
      // The covers after it in its frame that reach over its columns here, latest first.
      std::vector<Cover*>& over = overScratch_;
      over.clear();
      if (covers) {
        const std::vector<int>& in = covers->byBand[static_cast<std::size_t>(band)];
        for (auto it = in.rbegin(); it != in.rend(); ++it) {
          Cover& cv = covers->list[static_cast<std::size_t>(*it)];
          if (cv.order <= order) break;
          if (cv.x0 >= xb || cv.x1 <= xa || cv.y0 >= rb || cv.y1 <= ra) continue;
          // Only what it really sets: many upright sprites are clear round their edges, or all over.
          const CoverRows& set = wholeCover(cv);
          if (set.bx0 < xb && set.bx1 > xa && set.by0 < rb && set.by1 > ra) over.push_back(&cv);
        }
      }
      HiddenMarks* memo = nullptr;
      if (!over.empty()) {
        HiddenKey& key = hiddenKey_;
        key.band = band, key.xa = xa, key.xb = xb, key.ra = ra, key.rb = rb;
        key.covers.clear();
        for (const Cover* cv : over) key.covers.push_back(cv->rows->uid);
        auto [at, fresh] = hidden_.try_emplace(key);
        memo = &at->second;
        memo->used = coverFrame_;
        if (!fresh) {
          memo->reused = true;
          rows = 0, bits = 0;
          std::size_t k = 0;
          for (std::uint64_t g = memo->bits; g; g &= g - 1)
            if (put(__builtin_ctzll(g), memo->rows[k++])) bits |= g & -g;
          over.clear();
        }
      }
      if (!over.empty()) {
        // Row by row, the parts of [xa, xb) that no cover sets: only their tiles are marked,
        // and only the rows that have some.
        bits = 0, rows = 0;
        std::uint64_t* tileRows = hiddenRows_;
        std::fill(tileRows, tileRows + 64, 0);
        std::vector<std::pair<int, int>>& runs = runScratch_;
        // Rows go in stretches over which no cover's runs change, each stretch worked out once.
        for (int y = ra, next; y < rb; y = next) {
          next = rb;
          runs.clear();
          for (Cover* cv : over) {
            if (y < cv->y0) {
              next = std::min(next, cv->y0);
              continue;
            }
            if (y >= cv->y1) continue;
            next = std::min(next, cv->y1);
            const std::vector<int>& breaks = cv->rows->breaks;
            if (auto at = std::upper_bound(breaks.begin(), breaks.end(), y); at != breaks.end()) next = std::min(next, *at);
            const std::int16_t* r = coverRow(*cv, y);
            for (int f = 0; f < 4; ++f)
              if (r[f * 2] < std::min<int>(xb, r[f * 2 + 1]) && r[f * 2 + 1] > xa) runs.emplace_back(r[f * 2], r[f * 2 + 1]);
          }
          std::sort(runs.begin(), runs.end());
          int x = xa;
          std::uint64_t shows = 0;
          const auto show = [&](int from, int to) {
            if (from >= to) return;
            const int ta = from / tileW_, tb = (to - 1) / tileW_;
            shows |= (tb >= 63 ? ~0ull : (1ull << (tb + 1)) - 1) & ~((1ull << ta) - 1);
          };
          for (const auto& [lo, hi] : runs) {
            if (lo > x) show(x, std::min(lo, xb));
            x = std::max(x, static_cast<int>(hi));
            if (x >= xb) break;
          }
          show(x, xb);
          if (!shows) continue;
          bits |= shows;
          const std::uint64_t rowsHere = rowBits(y - top, next - top);
          for (std::uint64_t g = shows; g; g &= g - 1) tileRows[__builtin_ctzll(g)] |= rowsHere;
        }
        memo->bits = bits;
        memo->rows.clear();
        bits = 0;
        for (std::uint64_t g = memo->bits; g; g &= g - 1) {
          const int t = __builtin_ctzll(g);
          memo->rows.push_back(tileRows[t]);
          if (put(t, tileRows[t])) bits |= g & -g;
        }
        rows = 0;
      }
      if (rows) {
        const std::uint64_t all = bits;
        bits = 0;
        for (std::uint64_t g = all; g; g &= g - 1)
          if (put(__builtin_ctzll(g), rows)) bits |= g & -g;
      }
      marked_ += __builtin_popcountll(bits & ~m);
      m |= bits;
    }
  }
  // Widens [lo, hi] to the columns of triangle a b c between rows ya and yb: its corners
  // there and where its edges cross those rows.
  static void slabColumns(const Vertex& a, const Vertex& b, const Vertex& c, double ya, double yb, double& lo,
                          double& hi) {
    const Vertex* p[3] = {&a, &b, &c};
    for (int k = 0; k < 3; ++k) {
      const Vertex &s = *p[k], &e = *p[(k + 1) % 3];
      if (s.y >= ya && s.y <= yb) lo = std::min<double>(lo, s.x), hi = std::max<double>(hi, s.x);
      for (double y : {ya, yb})
        if ((s.y < y && e.y > y) || (s.y > y && e.y < y)) {
          const double x = s.x + (y - s.y) * (e.x - s.x) / (e.y - s.y);
          lo = std::min(lo, x), hi = std::max(hi, x);
        }
    }
  }

  bool sameAsLastFrame() const {
    if (!last_.valid || last_.texGen != texGen_ || last_.clearColour != clearColour_) return false;
    if (last_.ops.size() != ops_.size() || last_.verts.size() != verts_.size() || last_.idx.size() != idx_.size())
      return false;
    for (std::size_t i = 0; i < ops_.size(); ++i) {
      const Op &a = ops_[i], &b = last_.ops[i];
      if (!sameShape(a, b) || a.v0 != b.v0 || a.i0 != b.i0) return false;
    }
    return std::memcmp(verts_.data(), last_.verts.data(), verts_.size() * sizeof(Vertex)) == 0 &&
           std::memcmp(idx_.data(), last_.idx.data(), idx_.size() * sizeof(int)) == 0;
  }

  void drawPrim(const Prim& p, int by0, int by1, Cols cols) {
    const Op& op = fillOps_[p.op];
    const Vertex* verts = fillVerts_;
    Clip c{op.clip.x0, std::max(p.y0, by0), op.clip.x1, std::min(p.y1, by1)};
    if (c.y0 >= c.y1) return;
    const Tex* tex = get(op.tex);
    if (p.quad) {
      if (op.additive)
        quad<true>(tex, verts + p.v, c, p.seen, cols);
      else
        quad<false>(tex, verts + p.v, c, p.seen, cols);
    } else {
      const Vertex &a = verts[p.v], &b = verts[p.b], &cc = verts[p.c];
      if (op.additive)
        triangle<true>(tex, a, b, cc, c, cols);
      else
        triangle<false>(tex, a, b, cc, c, cols);
    }
  }

  // ---- filling ----
  // Bilinear sample at texel coordinates (pixel centres at +0.5), clamped to the edges, as
  // `bilinear` gives it (times 64).
  static Colour sample(const Tex& t, float fu, float fv) {
    float x = fu - 0.5f, y = fv - 0.5f;
    int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    int fx = static_cast<int>((x - x0) * 256), fy = static_cast<int>((y - y0) * 256);
    int x1 = std::min(x0 + 1, t.w - 1), y1 = std::min(y0 + 1, t.h - 1);
    x0 = std::clamp(x0, 0, t.w - 1);
    y0 = std::clamp(y0, 0, t.h - 1);
    x1 = std::max(x1, 0);
    y1 = std::max(y1, 0);
    const std::uint32_t* r0 = &t.px[static_cast<std::size_t>(y0) * t.pitch];
    const std::uint32_t* r1 = &t.px[static_cast<std::size_t>(y1) * t.pitch];
    return colourOf(bilinear(texels(r0, r1, x0, x1), fx, fy));
  }

  static bool isQuad(const Vertex* q) {
    const Vertex &p0 = q[0], &p1 = q[1], &p2 = q[2], &p3 = q[3];
    if (std::abs(p0.x + p2.x - p1.x - p3.x) > 1e-3f || std::abs(p0.y + p2.y - p1.y - p3.y) > 1e-3f)
      return false;
    if (std::abs(p0.u + p2.u - p1.u - p3.u) > 1e-6f || std::abs(p0.v + p2.v - p1.v - p3.v) > 1e-6f)
      return false;
    for (int k = 1; k < 4; ++k)
      if (q[k].r != p0.r || q[k].g != p0.g || q[k].b != p0.b || q[k].a != p0.a) return false;
    return true;
  }

  // Written in place, field by field: a band built aside and copied in is read back before
  // its parts have reached memory, a stall per band.
  static void band(Band& r, double c, double cx, double cy, double lo, double hi) {
    r.rows = std::abs(cx) < 1e-12;
    r.c = c, r.cy = cy, r.lo = lo, r.hi = hi;
    if (r.rows) {
      r.a = -1e9, r.b = 1e9, r.k = 0;
    } else {
      // Only a guide to the columns, a column either side: `rowSpan` settles the quad's own
      // ends, and past the texels that can show nothing does. One division serves all three.
      const double per = 1 / cx, a = (lo - c) * per, b = (hi - c) * per;
      r.a = cx < 0 ? b : a, r.b = cx < 0 ? a : b, r.k = -cy * per;
    }
  }
  static constexpr double kLo = -1e-7, kHi = 1 - 1e-7;  // half-open, a hair inside: no seams


  // A parallelogram P0 P1 P2 P3 of one colour, mapped affinely to its texture coordinates;
  // a pixel is inside when its centre's (s, t) on the P0->P1, P0->P3 axes is in [0, 1).
  // Only the part whose texels can show (`seen`, in texels) is visited.
  QuadSetup setupQuad(const Tex* tex, const Vertex* q, const Clip& clip, const TexelBox& seen) const {
    QuadSetup o;
    const Vertex &p0 = q[0], &p1 = q[1], &p2 = q[2], &p3 = q[3];
    const double ex = p1.x - p0.x, ey = p1.y - p0.y, fx = p3.x - p0.x, fy = p3.y - p0.y;
    const double det = ex * fy - ey * fx;
    if (std::abs(det) < 1e-9) return o;  // no area: nothing to draw
    // (s, t) of a point: the inverse of P0 + s*E + t*F; as linear forms in the pixel's
    // column and row, the centre's half pixel folded in.
    o.dsdx = fy / det, o.dsdy = -fx / det, o.dtdx = -ey / det, o.dtdy = ex / det;
    o.s0 = o.dsdx * (0.5 - p0.x) + o.dsdy * (0.5 - p0.y);
    o.t0 = o.dtdx * (0.5 - p0.x) + o.dtdy * (0.5 - p0.y);
    const double minx = std::min({p0.x, p1.x, p2.x, p3.x}), maxx = std::max({p0.x, p1.x, p2.x, p3.x});
    o.xa = std::max(clip.x0, floorInt(minx)), o.xb = std::min(clip.x1, floorInt(maxx) + 1);
    if (o.xa >= o.xb) return o;
    const float tw = tex ? static_cast<float>(tex->w) : 1, th = tex ? static_cast<float>(tex->h) : 1;
    const double du1 = (p1.u - p0.u) * tw, dv1 = (p1.v - p0.v) * th, du2 = (p3.u - p0.u) * tw,
                 dv2 = (p3.v - p0.v) * th;
    o.tint = tint4(p0.r, p0.g, p0.b, p0.a);
    o.flat = !tex || (du1 == 0 && dv1 == 0 && du2 == 0 && dv2 == 0);
    Colour c{kWhiteSample, kWhiteSample, kWhiteSample, kWhiteSample};
    if (tex && o.flat) c = sample(*tex, p0.u * tw, p0.v * th);
    o.fixed = shade(px4(c.r, c.g, c.b, c.a), o.tint);
    // Texel position, half a texel back so the bilinear weights fall out of the fraction.
    o.ux = o.dsdx * du1 + o.dtdx * du2, o.vx = o.dsdx * dv1 + o.dtdx * dv2;
    o.uy = o.dsdy * du1 + o.dtdy * du2, o.vy = o.dsdy * dv1 + o.dtdy * dv2;
    o.u0 = p0.u * tw - 0.5 + o.s0 * du1 + o.t0 * du2, o.v0 = p0.v * th - 0.5 + o.s0 * dv1 + o.t0 * dv2;
    const std::int32_t fux = fixed16(o.ux), fvx = fixed16(o.vx);
    o.fux = fux, o.fvx = fvx;
    // A quad squeezed to a hair steps further per pixel than 16.16 holds: its rows clamp.
    o.stepsFit = std::abs(o.ux) < kFixedMax && std::abs(o.vx) < kFixedMax;
    // Unscaled and unturned: one texel a pixel, the same bilinear weights all along a row.
    // (Tested on the values in hand: the two just stored, read back as one, would stall.)
    o.whole = paths_.wholeTexel && fux == 65536 && fvx == 0;
    const bool bounded = !o.flat;
    if (bounded && seen.empty()) return o;
    band(o.bands[0], o.s0, o.dsdx, o.dsdy, kLo, kHi);
    band(o.bands[1], o.t0, o.dtdx, o.dtdy, kLo, kHi);
    band(o.bands[2], o.u0, o.ux, o.uy, seen.x0, seen.x1);
    band(o.bands[3], o.v0, o.vx, o.vy, seen.y0, seen.y1);
    o.nBands = bounded ? 4 : 2;
    // Sprites inside an atlas never read past its edge; only others need the careful path.
    o.clampFree = false;
    if (!o.flat) {
      double umin = std::min({p0.u, p1.u, p2.u, p3.u}) * tw - 0.5,
             umax = std::max({p0.u, p1.u, p2.u, p3.u}) * tw - 0.5;
      double vmin = std::min({p0.v, p1.v, p2.v, p3.v}) * th - 0.5,
             vmax = std::max({p0.v, p1.v, p2.v, p3.v}) * th - 0.5;
      o.clampFree = o.stepsFit && umin > 0.01 && umax + 0.01 < tex->w - 2 && vmin > 0.01 && vmax + 0.01 < tex->h - 2;
    }
    // Upright, with the texture upright in it: the conditions on columns do not change from
    // row to row (their slopes are exactly 0), so the span found on the first row that passes
    // holds for every row that passes.
    o.upright = o.dsdy == 0 && o.dtdx == 0 && o.uy == 0 && o.vx == 0;
    o.draw = true;
    return o;
  }

  // Whether row y passes the conditions that hold on whole rows.
  static bool rowPasses(const QuadSetup& o, int y) {
    bool skip = false;
    for (int i = 0; i < o.nBands; ++i) {
      const Band& r = o.bands[i];
      if (r.rows) {
        double v = r.c + r.cy * y;
        skip |= v < r.lo || v >= r.hi;
      }
    }
    return !skip;
  }
  // The first row of [a, b) where `holds` does, it holding on every row after one that does.
  template <class Holds>
  static int firstWhere(int a, int b, Holds holds) {
    while (a < b) {
      const int m = a + (b - a) / 2;
      if (holds(m))
        b = m;
      else
        a = m + 1;
    }
    return a;
  }
  // The same, looking first next to `guess`, where the answer is thought to be: every step
  // of a halving is a branch no predictor can follow, and a prepared sprite makes several
  // such searches. Where the guess is off by more than a row, the halving finds the answer.
  template <class Holds>
  static int firstWhereNear(int a, int b, double guess, Holds holds) {
    if (a >= b) return a;
    int g = a;
    if (guess > a) g = guess < b - 1 ? ceilInt(guess) : b - 1;  // a NaN stays at a
    if (holds(g)) {
      if (g == a || !holds(g - 1)) return g;
      return firstWhere(a, g - 1, holds);
    }
    if (g + 1 == b || holds(g + 1)) return g + 1;
    return firstWhere(g + 2, b, holds);
  }
  // The rows of [y0, y1) that pass, [ry0, ry1): each condition on whole rows, c + cy * row
  // against its bounds, moves one way as the row does, so it holds on one run of rows, whose
  // ends lie where the line meets the bounds; the rows that pass are where the runs overlap.
  static void passingRows(const QuadSetup& o, int y0, int y1, int& ry0, int& ry1) {
    ry0 = y0, ry1 = y1;
    for (int i = 0; i < o.nBands && ry0 < ry1; ++i) {
      const Band& r = o.bands[i];
      if (!r.rows || std::isnan(r.c) || std::isnan(r.cy)) continue;  // a NaN never fails a row
      auto v = [&r](int y) { return r.c + r.cy * y; };
      // Each bound is crossed near where the line meets it.
      const double per = 1 / r.cy;  // only guesses: one division for both
      const double atLo = (r.lo - r.c) * per, atHi = (r.hi - r.c) * per;
      if (r.cy >= 0) {
        ry0 = firstWhereNear(ry0, ry1, atLo, [&](int y) { return !(v(y) < r.lo); });
        ry1 = firstWhereNear(ry0, ry1, atHi, [&](int y) { return v(y) >= r.hi; });
      } else {
        ry0 = firstWhereNear(ry0, ry1, atHi, [&](int y) { return v(y) < r.hi; });
        ry1 = firstWhereNear(ry0, ry1, atLo, [&](int y) { return v(y) < r.lo; });
      }
    }
  }

  // The columns of row y (which passes) inside the quad: between its column conditions, a
  // column either side for rounding, then the ends settled against the exact rule.
  static void rowSpan(const QuadSetup& o, int y, int& xs, int& xe) {
    double lo = o.xa, hi = o.xb;
    for (int i = 0; i < o.nBands; ++i) {
      const Band& r = o.bands[i];
      if (!r.rows) {
        lo = std::max(lo, r.a + r.k * y);
        hi = std::min(hi, r.b + r.k * y);
      }
    }
    if (lo >= hi) {
      xs = xe = 0;
      return;
    }
    xs = std::max(o.xa, floorInt(lo)), xe = std::min(o.xb, floorInt(hi) + 1);
    const double sRow = o.s0 + o.dsdy * y, tRow = o.t0 + o.dtdy * y;
    auto inside = [&](int x) {
      double s = sRow + o.dsdx * x, t = tRow + o.dtdx * x;
      return s >= kLo && s < kHi && t >= kLo && t < kHi;
    };
    while (xs < xe && !inside(xs)) ++xs;
    while (xe > xs && !inside(xe - 1)) --xe;
  }

  // A texel position n pixels on. Wrapping as the row's own steps do, for the rare quad whose
  // steps do not fit.
  static std::int32_t stepped(std::int32_t f, std::int32_t step, int n) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(f) +
                                     static_cast<std::uint32_t>(step) * static_cast<std::uint32_t>(n));
  }

  // `cols`: only those columns are filled; the rest of each row is left as it is, and the
  // pixels filled are the same as without it (the row is worked out whole, then cut).
  template <bool Add>
  void quad(const Tex* tex, const Vertex* q, const Clip& clip, const TexelBox& seen, Cols cols = kAllCols) {
    const QuadSetup o = setupQuad(tex, q, clip, seen);
    if (!o.draw) return;
    bool haveSpan = false;
    int spanXs = 0, spanXe = 0;
    for (int y = clip.y0; y < clip.y1; ++y) {
      if (!rowPasses(o, y)) continue;
      int xs = spanXs, xe = spanXe;
      if (!haveSpan) {
        rowSpan(o, y, xs, xe);
        if (o.upright) haveSpan = true, spanXs = xs, spanXe = xe;
      }
      const int ws = std::max(xs, cols.x0), we = std::min(xe, cols.x1);
      if (ws >= we) continue;
      std::uint32_t* row = &px_[static_cast<std::size_t>(y) * w_];
      if (o.flat) {
        int x = ws;
#if defined(GLORP_SOFT_WIDE)
        if (wide_) x += rowFlat4<Add>(row, ws, we, o.fixed);
#endif
        for (; x < we; ++x) blend<Add>(row[x], o.fixed);
        continue;
      }
      const std::int32_t fu = fixed16(o.u0 + o.uy * y + o.ux * xs), fv = fixed16(o.v0 + o.vy * y + o.vx * xs);
      texRow<Add>(*tex, o, row, ws, we, stepped(fu, o.fux, ws - xs), stepped(fv, o.fvx, ws - xs));
    }
  }

  // One row of a textured quad from its texel position at xs.
  template <bool Add>
  void texRow(const Tex& tex, const QuadSetup& o, std::uint32_t* row, int xs, int xe, std::int32_t fu,
              std::int32_t fv) const {
    const std::int32_t fux = o.fux, fvx = o.fvx;
    if (!o.clampFree && !readsInside(tex, xs, xe, fu, fv, fux, fvx)) {
      // Only the ends of the row read past the texture's edge (the pixels that read inside
      // are one run: the reads move linearly); the run between them goes the quick way.
      const int a = o.stepsFit && paths_.clampEndsOnly ? firstInside(tex, xs, xe, fu, fv, fux, fvx) : xe;
      const int b = a < xe ? lastInside(tex, a, xe, fu + fux * (a - xs), fv + fvx * (a - xs), fux, fvx) : xe;
      rowClamped<Add>(tex, row, xs, a, fu, fv, fux, fvx, o.tint);
      rowClamped<Add>(tex, row, b, xe, fu + fux * (b - xs), fv + fvx * (b - xs), fux, fvx, o.tint);
      if (a >= b) return;
      fu += fux * (a - xs), fv += fvx * (a - xs);
      xs = a, xe = b;
    }
    if (o.whole)
      rowWhole<Add>(tex, row, xs, xe, fu, fv, o.tint, wide_);
    else if (fvx == 0)
      rowInside<Add, true>(tex, row, xs, xe, fu, fv, fux, fvx, o.tint, wide_);
    else
      rowInside<Add, false>(tex, row, xs, xe, fu, fv, fux, fvx, o.tint, wide_);
  }

#if defined(GLORP_SOFT_WIDE)
  // Fills `u` when the quad goes that way; false leaves it to `quad`.
  bool prepareUpright(const Tex* tex, const Vertex* q, const Clip& clip, const TexelBox& seen, const Region* region,
                      Upright& u) const {
    int ry0, ry1, xs, xe;
    if (!wide_ || !paths_.columnsOnce || !tex) return false;
    // A turned quad, or one with its texture turned in it, is never upright: it is left to
    // `quad` without working out its setup here as well.
    if (q[1].y != q[0].y || q[3].x != q[0].x || q[1].v != q[0].v || q[3].u != q[0].u) return false;
    const QuadSetup o = setupQuad(tex, q, clip, seen);
    ry0 = ry1 = clip.y0;
    xs = xe = 0;
    u.ry0 = u.ry1 = static_cast<std::int16_t>(clip.y0);
    u.xs = u.xe = 0;
    if (!o.draw) return true;  // nothing to draw: an empty run
    if (!o.upright || o.flat || !o.stepsFit || o.fvx != 0) return false;
    passingRows(o, clip.y0, clip.y1, ry0, ry1);
    if (ry0 >= ry1) {
      ry0 = ry1 = clip.y0;
      return true;
    }
    rowSpan(o, ry0, xs, xe);
    u.ry0 = static_cast<std::int16_t>(ry0), u.ry1 = static_cast<std::int16_t>(ry1);
    u.xs = static_cast<std::int16_t>(xs), u.xe = static_cast<std::int16_t>(xe);
    u.tex = tex;
    u.fu = fixed16(o.u0 + o.uy * ry0 + o.ux * xs);
    u.fux = o.fux;
    u.tint[0] = q[0].r, u.tint[1] = q[0].g, u.tint[2] = q[0].b, u.tint[3] = q[0].a;
    u.whole = o.whole;

    // In 64 bits: a sprite drawn nearly to nothing steps its texels so fast that the last
    // column's texel passes the 32-bit range.
    auto in = [&](std::int64_t f) { return f >= 0 && (f >> 16) < static_cast<std::int64_t>(tex->w - 1); };
    const std::int64_t fuLast = static_cast<std::int64_t>(u.fu) + static_cast<std::int64_t>(u.fux) * (u.xe - u.xs - 1);
    // A row reads inside when its columns do and its texel row (which moves one way with the
    // row) is below the last: one run of rows.
    u.iy0 = u.iy1 = u.ry0;
    if (u.xs >= u.xe || (in(u.fu) && in(fuLast))) {
      const int last = tex->h - 1;
      auto row = [&](int y) { return fixed16(o.v0 + o.vy * y); };
      int a = ry0, b = ry1;
      const double per = 1 / o.vy;  // only guesses, as in `passingRows`
      const double atFirst = -o.v0 * per, atLast = (last - o.v0) * per;
      if (o.vy >= 0) {
        a = firstWhereNear(a, b, atFirst, [&](int y) { return row(y) >= 0; });
        b = firstWhereNear(a, b, atLast, [&](int y) { return (row(y) >> 16) >= last; });
      } else {
        a = firstWhereNear(a, b, atLast, [&](int y) { return (row(y) >> 16) < last; });
        b = firstWhereNear(a, b, atFirst, [&](int y) { return row(y) < 0; });
      }
      u.iy0 = static_cast<std::int16_t>(a), u.iy1 = static_cast<std::int16_t>(std::max(a, b));
    }
    // Clear rows and ends are skipped only where every column reads inside the region.
    u.ends = region && paths_.clearEnds && u.fux > 0 && u.xs < u.xe && (u.fu >> 16) >= region->x0 &&
             (fuLast >> 16) + 1 < region->x1;
    if (u.ends && region->gaps && paths_.clearRuns) u.ends = 2;
    u.spans = u.ends ? region->spans.data() : nullptr;
    u.sy0 = static_cast<std::int16_t>(u.ends ? region->y0 : 0), u.sy1 = static_cast<std::int16_t>(u.ends ? region->y1 : 0);
    // The row position as each row works it out: the column term is exactly 0 here.
    u.v0 = o.v0;
    u.vy = o.vy;
    return true;
  }

  // Rows y0..y1 of a worked-out quad; a row that reads past the texture's edge goes the
  // careful way, as the whole quad would.
  template <bool Add>
  void uprightRows(const Upright& u, const Prim& p, int y0, int y1, Cols cols) {
    // The columns held to, and the texel column position at the first.
    const int xs = std::max<int>(u.xs, cols.x0), xe = std::min<int>(u.xe, cols.x1);
    if (xs >= xe) return;
    const std::int32_t fu = stepped(u.fu, u.fux, xs - u.xs);
    const Px4 tint = tint4(u.tint[0], u.tint[1], u.tint[2], u.tint[3]);
    const Tex& tex = *u.tex;
    auto careful = [&](int from, int to) {
      if (from >= to) return;  // the usual case: the prim and its draw are not even read
      const Op& op = fillOps_[p.op];
      for (int y = from; y < to; ++y)
        quad<Add>(u.tex, fillVerts_ + p.v, {op.clip.x0, y, op.clip.x1, y + 1}, p.seen, cols);
    };
    const int a = std::clamp<int>(u.iy0, y0, y1), b = std::clamp<int>(u.iy1, a, y1);
    careful(y0, a);
    careful(b, y1);
    if (a >= b) return;
    RowEnds ends;
    if (u.ends) ends = {u.spans, u.sy0, u.sy1, u.ends == 2};
    if (u.whole) {
      for (int y = a; y < b; ++y) {
        const std::int32_t fv = fixed16(u.v0 + u.vy * y);
        const std::uint32_t* r0 = tex.px.data() + static_cast<std::size_t>(fv >> 16) * tex.pitch;
        std::uint32_t* row = &px_[static_cast<std::size_t>(y) * w_];
        int rs = xs, re = xe, lo, hi;
        if (ends.at(fv >> 16, lo, hi)) {
          // Pixel x reads columns k + x and k + x + 1.
          const int k = (fu >> 16) - xs;
          rs = std::max(rs, lo - 1 - k), re = std::min(re, hi - k);
          if (rs >= re) continue;
          // Pixels reading both columns inside the clear run, [glo - k, ghi - 1 - k), show
          // nothing.
          int glo, ghi;
          ends.gap(fv >> 16, glo, ghi);
          const int gs = std::max(rs, glo - k), ge = std::min(re, ghi - 1 - k);
          if (ge - gs >= kMinGap) {
            if (gs > rs) rowWhole4Any<Add>(r0, tex.pitch, row, rs, gs, fu + 65536 * (rs - xs), fv, tint);
            rs = ge;
          }
        }
        rowWhole4Any<Add>(r0, tex.pitch, row, rs, re, fu + 65536 * (rs - xs), fv, tint);
      }
      return;
    }
    // Only grown: a vector cut to each sprite's size would zero its groups again as it grew.
    thread_local std::vector<ColGroup> plan;
    if (const auto need = static_cast<std::size_t>(xe - xs + 3) / 4; plan.size() < need) plan.resize(need);
    const ColumnsMode mode = planColumns(plan.data(), xe - xs, fu, u.fux, tex.w);
    const auto rows = mode == kWindows ? stripsColumns4<Add, kWindows>
                      : mode == kPairs ? stripsColumns4<Add, kPairs>
                                       : stripsColumns4<Add, kMixed>;
    rows(tex.px.data(), tex.pitch, u.v0, u.vy, a, b, px_.data(), w_, xs, xe, plan.data(), tint, ends);
  }
#endif

  // Whether pixel x (fu, fv its texel position) reads its texel pair inside the texture.
  static bool readsInsideAt(const Tex& tex, std::int32_t fu, std::int32_t fv) {
    return static_cast<unsigned>(fu >> 16) < static_cast<unsigned>(tex.w - 1) &&
           static_cast<unsigned>(fv >> 16) < static_cast<unsigned>(tex.h - 1);
  }
  // The first pixel from xs that reads inside, or xe.
  static int firstInside(const Tex& tex, int xs, int xe, std::int32_t fu, std::int32_t fv, std::int32_t fux,
                         std::int32_t fvx) {
    int x = xs;
    for (; x < xe && !readsInsideAt(tex, fu, fv); ++x) fu += fux, fv += fvx;
    return x;
  }
  // One past the last pixel of the run that starts at xs (which reads inside).
  static int lastInside(const Tex& tex, int xs, int xe, std::int32_t fu, std::int32_t fv, std::int32_t fux,
                        std::int32_t fvx) {
    int x = xe;
    while (x > xs + 1 && !readsInsideAt(tex, fu + fux * (x - 1 - xs), fv + fvx * (x - 1 - xs))) --x;
    return x;
  }

  // Whether every texel pair a row reads lies inside the texture: the steps are linear, so
  // when both ends read inside every pixel does.
  static bool readsInside(const Tex& tex, int xs, int xe, std::int32_t fu, std::int32_t fv, std::int32_t fux,
                          std::int32_t fvx) {
    const int tw1 = tex.w - 1, th1 = tex.h - 1, n = xe - xs - 1;
    auto in = [](std::int32_t f, int last) {
      return static_cast<unsigned>(f >> 16) < static_cast<unsigned>(last);
    };
    return in(fu, tw1) && in(fu + fux * n, tw1) && in(fv, th1) && in(fv + fvx * n, th1);
  }

  template <bool Add>
  static void rowClamped(const Tex& tex, std::uint32_t* __restrict row, int xs, int xe, std::int32_t fu,
                         std::int32_t fv, std::int32_t fux, std::int32_t fvx, Px4 tint) {
    const int tw = tex.pitch, tw1 = tex.w - 1, th1 = tex.h - 1;
    const std::uint32_t* tp = tex.px.data();
    for (int x = xs; x < xe; ++x, fu += fux, fv += fvx) {
      int x0 = fu >> 16, y0 = fv >> 16;
      const std::uint32_t* r0 = tp + static_cast<std::size_t>(std::clamp(y0, 0, th1)) * tw;
      const std::uint32_t* r1 = tp + static_cast<std::size_t>(std::clamp(y0 + 1, 0, th1)) * tw;
      Quad4 q = texels(r0, r1, std::clamp(x0, 0, tw1), std::clamp(x0 + 1, 0, tw1));
      if (allClear(q)) continue;
      blend<Add>(row[x], shade(bilinear(q, (fu >> 8) & 255, (fv >> 8) & 255), tint));
    }
  }

  // Every texel pair read lies inside the texture. Four pixels a step with AVX2 (`wide`), two
  // where SSE2 allows, the rest one at a time.
  template <bool Add, bool Level>
  static void rowInside(const Tex& tex, std::uint32_t* __restrict row, int xs, int xe, std::int32_t fu,
                        std::int32_t fv, std::int32_t fux, std::int32_t fvx, Px4 tint, bool wide) {
    const int tw = tex.pitch;
    const std::uint32_t* tp = tex.px.data();
    int x = xs;
#if defined(GLORP_SOFT_WIDE)
    if (wide) {
      const int n = rowInside4<Add, Level>(tp, tw, row, xs, xe, fu, fv, fux, fvx, tint);
      x += n, fu += fux * n, fv += fvx * n;
    }
#else
    (void)wide;
#endif
#if defined(__SSE2__)
    const __m128i z = _mm_setzero_si128();
    const __m128i tint2 = _mm_unpacklo_epi64(tint, tint);
    const std::uint32_t* lr0 = tp + static_cast<std::size_t>(fv >> 16) * tw;
    const __m128i lwy = _mm_set1_epi16(short(((fv >> 8) & 255) >> 2));
    const std::int32_t fux2 = fux * 2, fvx2 = fvx * 2;
    for (; x + 1 < xe; x += 2, fu += fux2, fv += fvx2) {
      const std::int32_t fu1 = fu + fux, fv1 = fv + fvx;
      const std::uint32_t *ra = lr0, *rb = lr0;
      if (!Level) {
        ra = tp + static_cast<std::size_t>(fv >> 16) * tw;
        rb = tp + static_cast<std::size_t>(fv1 >> 16) * tw;
      }
      const int xa = fu >> 16, xb = fu1 >> 16;
      // A B of each pixel on top, C D below; pixel a in the low half.
      const __m128i top = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ra + xa)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rb + xb)));
      const __m128i bot = _mm_unpacklo_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(ra + tw + xa)),
                                             _mm_loadl_epi64(reinterpret_cast<const __m128i*>(rb + tw + xb)));
      if ((_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_or_si128(top, bot), z)) & 0x8888) == 0x8888) continue;
      __m128i wya = lwy, wyb = lwy;
      if (!Level) {
        wya = _mm_set1_epi16(short(((fv >> 8) & 255) >> 2));
        wyb = _mm_set1_epi16(short(((fv1 >> 8) & 255) >> 2));
      }
      const __m128i va = down(_mm_unpacklo_epi8(top, z), _mm_unpacklo_epi8(bot, z), wya);
      const __m128i vb = down(_mm_unpackhi_epi8(top, z), _mm_unpackhi_epi8(bot, z), wyb);
      __m128i wx = _mm_cvtsi32_si128(((fu >> 8) & 255) | (((fu1 >> 8) & 255) << 16));
      wx = _mm_unpacklo_epi16(wx, wx);
      wx = _mm_slli_epi16(_mm_unpacklo_epi32(wx, wx), 7);
      blendPair<Add>(row + x, shade(across(_mm_unpacklo_epi64(va, vb), _mm_unpackhi_epi64(va, vb), wx), tint2));
    }
#endif
    for (; x < xe; ++x, fu += fux, fv += fvx) {
      const std::uint32_t* r0 = tp + static_cast<std::size_t>(fv >> 16) * tw;
      Quad4 q = texels(r0, r0 + tw, fu >> 16);
      if (allClear(q)) continue;
      blend<Add>(row[x], shade(bilinear(q, (fu >> 8) & 255, (fv >> 8) & 255), tint));
    }
  }

  // A row of an unscaled, unturned sprite: pixel x reads texels k + x, k + x + 1 of two rows
  // with weights fixed for the row, four pixels a step from runs of texels. Where both weights
  // are 0 a pixel is its texel: the blend is skipped. Every texel read lies inside.
  template <bool Add>
  static void rowWhole(const Tex& tex, std::uint32_t* __restrict row, int xs, int xe, std::int32_t fu,
                       std::int32_t fv, Px4 tint, bool wide) {
    int x = xs;
#if defined(__SSE2__)
    const int tw = tex.pitch;
    const int wx = (fu >> 8) & 255, wy = (fv >> 8) & 255;
    const int k = (fu >> 16) - xs;  // texel column minus pixel column
    const std::uint32_t* t0 = tex.px.data() + static_cast<std::size_t>(fv >> 16) * tw;
    const std::uint32_t* t1 = t0 + tw;
    const __m128i z = _mm_setzero_si128();
    const __m128i tint2 = _mm_unpacklo_epi64(tint, tint);
    const __m128i wx128 = _mm_set1_epi16(short(wx * 128)), w6 = _mm_set1_epi16(short(wy >> 2));
    auto load = [](const std::uint32_t* p) { return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p)); };
    auto clear4 = [&](__m128i v) { return (_mm_movemask_epi8(_mm_cmpeq_epi8(v, z)) & 0x8888) == 0x8888; };
#if defined(GLORP_SOFT_WIDE)
    if (wide) x += rowWhole4<Add>(t0, t1, k, row, xs, xe, wx, wy, tint);
#endif
    if (wx == 0 && wy == 0) {
      for (; x + 3 < xe; x += 4) {
        const __m128i t = load(t0 + (k + x));
        if (clear4(t)) continue;
        blendPair<Add>(row + x, shade(_mm_slli_epi16(_mm_unpacklo_epi8(t, z), 6), tint2));
        blendPair<Add>(row + x + 2, shade(_mm_slli_epi16(_mm_unpackhi_epi8(t, z), 6), tint2));
      }
    } else {
      auto pair = [&](__m128i a, __m128i b, __m128i c, __m128i d) {
        return shade(across(down(a, c, w6), down(b, d, w6), wx128), tint2);
      };
      for (; x + 3 < xe; x += 4) {
        const __m128i a = load(t0 + (k + x)), b = load(t0 + (k + x + 1)), c = load(t1 + (k + x)),
                      d = load(t1 + (k + x + 1));
        if (clear4(_mm_or_si128(_mm_or_si128(a, b), _mm_or_si128(c, d)))) continue;
        blendPair<Add>(row + x, pair(_mm_unpacklo_epi8(a, z), _mm_unpacklo_epi8(b, z), _mm_unpacklo_epi8(c, z),
                                     _mm_unpacklo_epi8(d, z)));
        blendPair<Add>(row + x + 2, pair(_mm_unpackhi_epi8(a, z), _mm_unpackhi_epi8(b, z), _mm_unpackhi_epi8(c, z),
                                         _mm_unpackhi_epi8(d, z)));
      }
    }
#endif
    if (x < xe) rowInside<Add, true>(tex, row, x, xe, fu + 65536 * (x - xs), fv, 65536, 0, tint, wide);
  }

  template <bool Add>
  void triangle(const Tex* tex, Vertex a, Vertex b, Vertex c, const Clip& clip, Cols cols = kAllCols) {
    double area = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    if (std::abs(area) < 1e-9) return;
    if (area < 0) {
      std::swap(b, c);
      area = -area;
    }
    double minx = std::min({a.x, b.x, c.x}), maxx = std::max({a.x, b.x, c.x});
    int x0 = std::max({clip.x0, floorInt(minx), cols.x0}), x1 = std::min({clip.x1, ceilInt(maxx), cols.x1});
    if (x0 >= x1) return;

    // Edge e(p) = (q.x - p0.x) * (p.y - p0.y) - (q.y - p0.y) * (p.x - p0.x); the weight of
    // a vertex is the edge opposite it. Top and left edges own their pixels.
    struct Edge {
      double A, B, C;  // e = A*x + B*y + C
      bool own;
    };
    auto edge = [](const Vertex& p, const Vertex& q) {
      double dx = q.x - p.x, dy = q.y - p.y;
      return Edge{-dy, dx, dy * p.x - dx * p.y, (dy == 0 && dx > 0) || dy < 0};
    };
    Edge ea = edge(b, c), eb = edge(c, a), ec = edge(a, b);
    float tw = tex ? static_cast<float>(tex->w) : 1, th = tex ? static_cast<float>(tex->h) : 1;
    bool sameUv = a.u == b.u && a.u == c.u && a.v == b.v && a.v == c.v;
    bool sameColour = a.r == b.r && a.r == c.r && a.g == b.g && a.g == c.g && a.b == b.b && a.b == c.b &&
                      a.a == b.a && a.a == c.a;
    Colour fixed{kWhiteSample, kWhiteSample, kWhiteSample, kWhiteSample};
    if (tex && sameUv) fixed = sample(*tex, a.u * tw, a.v * th);
    double inv = 1.0 / area;
    for (int y = clip.y0; y < clip.y1; ++y) {
      double py = y + 0.5;
      std::uint32_t* row = &px_[static_cast<std::size_t>(y) * w_];
      for (int x = x0; x < x1; ++x) {
        double px = x + 0.5;
        double wa = ea.A * px + ea.B * py + ea.C, wb = eb.A * px + eb.B * py + eb.C,
               wc = ec.A * px + ec.B * py + ec.C;
        if (wa < 0 || wb < 0 || wc < 0) continue;
        if ((wa == 0 && !ea.own) || (wb == 0 && !eb.own) || (wc == 0 && !ec.own)) continue;
        double la = wa * inv, lb = wb * inv, lc = wc * inv;
        Colour t = fixed;
        if (tex && !sameUv) {
          t = sample(*tex, static_cast<float>((la * a.u + lb * b.u + lc * c.u) * tw),
                     static_cast<float>((la * a.v + lb * b.v + lc * c.v) * th));
          if (t.a == 0) continue;
        }
        int r = a.r, g = a.g, bl = a.b, al = a.a;
        if (!sameColour) {
          r = static_cast<int>(la * a.r + lb * b.r + lc * c.r + 0.5);
          g = static_cast<int>(la * a.g + lb * b.g + lc * c.g + 0.5);
          bl = static_cast<int>(la * a.b + lb * b.b + lc * c.b + 0.5);
          al = static_cast<int>(la * a.a + lb * b.a + lc * c.a + 0.5);
        }
        blend<Add>(row[x], shade(px4(t.r, t.g, t.b, t.a), tint4(r, g, bl, al)));
      }
    }
  }

  int w_ = 0, h_ = 0;
  int threads_ = 1;
  SoftPaths paths_;
  bool wide_ = false;
  PixelVec px_;
  std::vector<Tex> tex_;
  std::vector<TextureId> free_;
  Clip clip_{0, 0, 0, 0};
  bool hasFrame_ = false;
  bool clearPending_ = false;
  std::uint32_t clearColour_ = 0xFF000000u;
  int batches_ = 0, lastBatches_ = 0;
  long framesKept_ = 0;
  // This frame's queued draws.
  std::vector<Op> ops_;
  std::vector<Vertex> verts_;
  std::vector<int> idx_;
  std::vector<Chunk> chunkSets_[2];  // a frame's, and the one before's
  int chunkSet_ = 0;
  // The fill of the last flush, and what it reads: kept until it is done.
  std::function<void(int)> fill_;
  const Op* fillOps_ = nullptr;
  const Vertex* fillVerts_ = nullptr;
  bool filling_ = false;    // under way on the helpers
  bool fillKeeps_ = false;  // it refills the backdrop memo, valid once it is done
  int bandRows_ = 1, bands_ = 1;
  std::vector<int> bandOrder_;
  std::vector<long> bandWeight_;
  std::vector<std::uint64_t> changed_;      // each band's changed columns, when only those are filled
  std::vector<std::uint64_t> changedRows_;  // and each tile's changed rows, `rowsPerBit_` of them a bit
  std::vector<int> fillFloors_;  // and the op each tile's changed rows are filled from
  bool buildChangedOnly_ = false;  // then prims are built only where they touch changed tiles,
  int buildWholeOp_ = 0;           // but for the first drawn op's
  // The kept under-layer: for each tile the op its pixels are kept under (0: none), the cover
  // under that which sets the whole tile (0: none), and the rows that hold them; this frame,
  // the lowest op whose change shows in each tile (`kNoOp`: none), and what its fill takes
  // from the keep.
  static constexpr int kNoOp = std::numeric_limits<int>::max();
  PixelVec under_;
  std::vector<int> keepOp_, keepBase_, underOp_, lowOp_;
  std::vector<std::uint64_t> keepRows_, underRows_;
  int markOp_ = 0;       // the op being marked, as this frame numbers it
  int shiftAt_ = kNoOp;  // the first op where the lists stop pairing one for one
  long marked_ = 0;                         // how many of the columns' bits are set
  int tileW_ = 32;
  int rowsPerBit_ = 1;
  // While the changes are marked: the covers of this frame and of the one the picture holds,
  // what each cover sets row by row (kept while it is drawn the same), and scratch.
  Covers coversNow_, coversWas_;
  bool coversFresh_ = false;    // `coversNow_` found for this flush's draws
  bool coversFitLast_ = false;  // and so for those `last_` holds
  std::uint64_t coversTexGen_ = 0;
  std::unordered_map<CoverKey, CoverRows, CoverKeyHash> coverRows_;
  std::unordered_map<CoverShapeKey, CoverShape, CoverShapeHash> coverShapes_;
  CoverShape coverScratch_;  // a clipped cover's runs, on their way into its `CoverRows`
  std::uint64_t coverFrame_ = 0;
  std::uint64_t coverUids_ = 0;
  std::uint64_t hiddenRows_[64];
  std::unordered_map<HiddenKey, HiddenMarks, HiddenKeyHash> hidden_;
  HiddenKey hiddenKey_;
  std::unordered_map<DrawMarksKey, DrawMarks, DrawMarksHash> drawMarks_;
  DrawMarksKey drawMarksKey_;
  std::vector<Cover*> overScratch_;
  std::vector<std::pair<int, int>> runScratch_;
  std::unordered_map<TexelPairKey, TexelPair, TexelPairHash> texelPairs_;
  std::vector<std::uint64_t> onlyRows_;  // `texelChanges`' answer
  BoxMemo markMemo_;
  std::unordered_map<RegionKey, OpaqueRuns, RegionHash> opaqueRuns_;  // flush's thread only
  std::mutex boxesMutex_;
  std::unordered_map<RegionKey, Region, RegionHash> boxes_;
  // The large ones, each with the generation of the texture it was read from.
  struct KeptRegion {
    std::uint64_t gen = 0;
    Region r;
  };
  std::unordered_map<RegionKey, KeptRegion, RegionHash> keptBoxes_;
  // New whenever the regions are forgotten, and unique to each back end, so a thread's memo
  // never takes forgotten regions or another back end's for its own.
  std::uint64_t regionsGen_ = nextRegionsGen();
  std::unordered_map<RegionKey, bool, RegionHash> opaque_;  // flush's thread only
  std::unique_ptr<BandPool> pool_;
  CoverMemo cover_;
  // Bumped by every texture made, changed or freed.
  std::uint64_t texGen_ = 0;
  // The draws of the frame the picture holds, while it holds nothing else.
  struct FrameMemo {
    bool valid = false;
    std::uint32_t clearColour = 0;
    std::uint64_t texGen = 0;
    std::vector<Op> ops;
    std::vector<Vertex> verts;
    std::vector<int> idx;
    std::vector<std::uint64_t> gens;  // each op's texture generation then
  } last_;
};

// Bands scale to about a dozen threads; past that the frame is mostly the front end's.
int defaultThreads() {
  unsigned n = std::thread::hardware_concurrency();
  return static_cast<int>(std::clamp(n, 1u, 12u));
}

}  // namespace

std::unique_ptr<RenderBackend> makeSoftwareBackend(int w, int h, int threads, SoftPaths paths) {
  return std::make_unique<SoftBackend>(w, h, threads, paths);
}

bool softRenderHasWidePath() { return haveAvx2(); }

std::unique_ptr<RenderBackend> makeSoftwareBackend(int w, int h) {
  return std::make_unique<SoftBackend>(w, h, defaultThreads());
}

}  // namespace glorp
