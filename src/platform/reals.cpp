// Real helpers. Sines and cosines of whole multiples of 90 degrees are exact, so
// axis-aligned motion stays on whole pixels and replays identically.
#include <cmath>
#include <numbers>

#include "platform/world.h"

namespace glorp {

namespace {

double degCos(double deg) {
  // fmod keeps the sign of its input, so negatives are shifted up before the exact comparisons:
  // -90 becomes 270.
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360.0;
  if (d == 0) return 1;
  if (d == 90 || d == 270) return 0;
  if (d == 180) return -1;
  return std::cos(d * std::numbers::pi / 180.0);
}

double degSin(double deg) {
  double d = std::fmod(deg, 360.0);
  if (d < 0) d += 360.0;
  if (d == 0 || d == 180) return 0;
  if (d == 90) return 1;
  if (d == 270) return -1;
  return std::sin(d * std::numbers::pi / 180.0);
}

}  // namespace

bool approxEq(double a, double b) { return std::fabs(a - b) <= kEpsilon; }

double roundHalfEven(double v) {
  if (!std::isfinite(v)) return v;
  double f = std::floor(v);
  double diff = v - f;
  if (diff < 0.5) return f;
  if (diff > 0.5) return f + 1;
  // An exact half goes to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2.
  return std::fmod(f, 2.0) == 0 ? f : f + 1;
}

long long clampToLong(double v, long long lo, long long hi) {
  // NaN becomes lo. Both bounds are tested before the cast, since casting an out-of-range double
  // is undefined; values between truncate toward zero.
  if (std::isnan(v) || v <= static_cast<double>(lo)) return lo;
  if (v >= static_cast<double>(hi)) return hi;
  return static_cast<long long>(v);
}

int clampToInt(double v, int lo, int hi) { return static_cast<int>(clampToLong(v, lo, hi)); }

double pointDistance(double x1, double y1, double x2, double y2) { return std::hypot(x2 - x1, y2 - y1); }

double pointDirection(double x1, double y1, double x2, double y2) {
  double dx = x2 - x1, dy = y2 - y1;
  if (dx == 0 && dy == 0) return 0;
  // Exact answers along the axes.
  if (dy == 0) return dx > 0 ? 0 : 180;
  if (dx == 0) return dy < 0 ? 90 : 270;
  // Screen y grows downward, so dy is negated to make up 90: from (0,0) to (10,-10) is 45.
  double d = std::atan2(-dy, dx) * 180.0 / std::numbers::pi;
  if (d < 0) d += 360.0;
  // Adding 360 to a tiny negative angle can round to exactly 360, which must wrap to 0.
  if (d >= 360.0) d -= 360.0;
  return d;
}

double lengthdirX(double len, double dir) { return len * degCos(dir); }
double lengthdirY(double len, double dir) { return -len * degSin(dir); }

double angleDifference(double a, double b) {
  // Signed turn from b to a, above -180 and up to 180: a 10, b 350 gives -340, then 20.
  double d = std::fmod(a - b, 360.0);
  if (d <= -180.0) d += 360.0;
  if (d > 180.0) d -= 360.0;
  return d;
}

}  // namespace glorp
