/*
 * Builds world-space shapes from entities and tests them against points, segments and each other.
 * shapeOf turns an entity's shape or sprite mask, with its scale and angle, into a circle or a
 * convex polygon with its box already filled in. overlap compares boxes first and leaves all but
 * circle pairs to contact, which picks a routine by shape kind and yields a signed gap. sweepBack
 * repeats the overlap test along a move to find where two shapes met. An ellipse carries both
 * polygon corners and exact parameters, and each test uses one or the other.
 */
#include "platform/collision.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "platform/sprite.h"
#include "platform/world.h"

namespace glorp::geom {

namespace {

Vec sub(Vec a, Vec b) { return {a.x - b.x, a.y - b.y}; }
double dot(Vec a, Vec b) { return a.x * b.x + a.y * b.y; }
double cross(Vec a, Vec b) { return a.x * b.y - a.y * b.x; }
double len(Vec a) { return std::hypot(a.x, a.y); }

// Needs at least one corner, since the box starts from p[0] and the centre divides by n. An
// ellipse keeps the centre it was given.
void finishPolyBox(WShape& s) {
  Box b{s.p[0].x, s.p[0].y, s.p[0].x, s.p[0].y};
  double sx = 0, sy = 0;
  for (int i = 0; i < s.n; ++i) {
    b.left = std::min(b.left, s.p[i].x);
    b.right = std::max(b.right, s.p[i].x);
    b.top = std::min(b.top, s.p[i].y);
    b.bottom = std::max(b.bottom, s.p[i].y);
    sx += s.p[i].x;
    sy += s.p[i].y;
  }
  s.box = b;
  if (!s.ellipse) s.c = {sx / s.n, sy / s.n};
}

WShape makeEllipse(Vec c, double a, double b, double cosA, double sinA) {
  WShape s;
  s.kind = WShape::Kind::Poly;
  s.ellipse = true;
  s.c = c;
  s.a = std::fabs(a);
  s.b = std::fabs(b);
  s.cosA = cosA;
  s.sinA = sinA;
  s.n = kEllipseSides;
  for (int i = 0; i < kEllipseSides; ++i) {
    double t = 2 * std::numbers::pi * i / kEllipseSides;
    double lx = s.a * std::cos(t), ly = s.b * std::sin(t);
    // Turns the local offset with y pointing down: at cosA 0 and sinA 1, a quarter turn, local (1,
    // 0) lands at (0, -1), which is up on screen.
    s.p[i] = {c.x + lx * cosA + ly * sinA, c.y - lx * sinA + ly * cosA};
  }
  finishPolyBox(s);
  // The exact box, not the polygon's.
  double hw = std::hypot(s.a * cosA, s.b * sinA), hh = std::hypot(s.a * sinA, s.b * cosA);
  // A turned ellipse reaches past its polygon's corners, so the polygon's box would make the early
  // box tests reject points that are on the ellipse.
  s.box = {c.x - hw, c.y - hh, c.x + hw, c.y + hh};
  return s;
}

Vec closestOnSegment(Vec q, Vec a, Vec b) {
  Vec ab = sub(b, a);
  double l2 = dot(ab, ab);
  // A segment of no length is a single point; dividing by l2 would give NaN.
  if (l2 == 0) return a;
  double t = std::clamp(dot(sub(q, a), ab) / l2, 0.0, 1.0);
  return {a.x + ab.x * t, a.y + ab.y * t};
}

// Nearest point of the polygon's outline, the outward normal of its edge, and whether
// that point lies inside the edge (not on a corner).
Vec closestOnOutline(const WShape& s, Vec q, Vec* edgeNormal, bool* onEdge = nullptr) {
  double best = std::numeric_limits<double>::infinity();
  Vec bestP = s.p[0];
  for (int i = 0; i < s.n; ++i) {
    Vec a = s.p[i], b = s.p[(i + 1) % s.n];
    Vec ab = sub(b, a);
    double l2 = dot(ab, ab);
    double t = l2 == 0 ? 0 : std::clamp(dot(sub(q, a), ab) / l2, 0.0, 1.0);
    Vec c{a.x + ab.x * t, a.y + ab.y * t};
    double d = len(sub(q, c));
    // The strict comparison keeps the first edge when two are equally near, as happens at a shared
    // corner.
    if (d < best) {
      best = d;
      bestP = c;
      if (onEdge) *onEdge = t > 0 && t < 1;
      if (edgeNormal) {
        Vec nrm{ab.y, -ab.x};
        double l = len(nrm);
        if (l > 0) nrm = {nrm.x / l, nrm.y / l};
        Vec mid{(a.x + b.x) / 2, (a.y + b.y) / 2};
        // The centre decides which way is outward, so the corners may run in either direction; a
        // negative scale on one axis reverses them.
        if (dot(nrm, sub(mid, s.c)) < 0) nrm = {-nrm.x, -nrm.y};
        *edgeNormal = nrm;
      }
    }
  }
  return bestP;
}

bool segmentsMeet(Vec a, Vec b, Vec c, Vec d) {
  Vec r = sub(b, a), s = sub(d, c);
  double den = cross(r, s);
  Vec ca = sub(c, a);
  // Zero means the segments are parallel or one of them is a point. What remains after the next
  // check lies on one line, where the spans along r are compared: if a to b covers 0 to 1 and c to
  // d covers 0.8 to 1.5, they meet.
  if (den == 0) {
    if (cross(ca, r) != 0) return false;  // parallel, apart
    double rr = dot(r, r);
    if (rr == 0) return len(sub(closestOnSegment(a, c, d), a)) == 0;
    double t0 = dot(ca, r) / rr, t1 = dot(sub(d, a), r) / rr;
    return std::max(t0, t1) >= 0 && std::min(t0, t1) <= 1;
  }
  // Solves a + r t = c + s u. Both fractions must lie in [0, 1], ends included, so segments that
  // only touch also meet.
  double t = cross(ca, s) / den, u = cross(ca, r) / den;
  return t >= 0 && t <= 1 && u >= 0 && u <= 1;
}

// The axis must have unit length, because a circle's radius is added to the projection unscaled.
void project(const WShape& s, Vec axis, double& lo, double& hi) {
  if (s.kind == WShape::Kind::Circle) {
    double c = dot(s.c, axis);
    lo = c - s.r;
    hi = c + s.r;
    return;
  }
  lo = hi = dot(s.p[0], axis);
  for (int i = 1; i < s.n; ++i) {
    double v = dot(s.p[i], axis);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
}

// Best separating axis of two polygons: largest signed gap, normal from o towards m.
void polyContact(const WShape& m, const WShape& o, Vec& normal, double& sep) {
  sep = -std::numeric_limits<double>::infinity();
  normal = {0, -1};
  const WShape* polys[2] = {&m, &o};
  for (const WShape* s : polys) {
    for (int i = 0; i < s->n; ++i) {
      Vec e = sub(s->p[(i + 1) % s->n], s->p[i]);
      double l = len(e);
      // An edge of no length has no direction to derive an axis from, and a shape scaled to zero
      // can have one.
      if (l == 0) continue;
      Vec axis{e.y / l, -e.x / l};
      double mlo, mhi, olo, ohi;
      project(m, axis, mlo, mhi);
      project(o, axis, olo, ohi);
      // If m spans 12 to 20 and o spans 0 to 10, forward is 2 and backward is -20, so the gap is 2
      // along +axis. Trying both sides makes the result independent of corner order.
      double forward = mlo - ohi;   // m lies on the +axis side
      double backward = olo - mhi;  // m lies on the -axis side
      // The largest value wins: a positive one proves the polygons apart, and when all are
      // negative the one nearest zero is the shallowest way out.
      if (forward > sep) {
        sep = forward;
        normal = axis;
      }
      if (backward > sep) {
        sep = backward;
        normal = {-axis.x, -axis.y};
      }
    }
  }
}

// Circle m against polygon o; normal from o towards m.
void circlePolyContact(const WShape& m, const WShape& o, Vec& normal, double& sep) {
  Vec edgeN{0, -1};
  bool onEdge = false;
  Vec q = closestOnOutline(o, m.c, &edgeN, &onEdge);
  Vec d = sub(m.c, q);
  double dist = len(d);
  bool inside = contains(o, m.c);
  // With the centre exactly on the outline there is no line to take a direction from, so the
  // edge's normal stands in and the depth is the radius.
  if (dist == 0) {
    normal = edgeN;
    sep = -m.r;
  } else if (!inside) {
    // Facing an edge, its own normal is exact; off a corner, the line to the corner.
    normal = onEdge ? edgeN : Vec{d.x / dist, d.y / dist};
    sep = (onEdge ? dot(d, edgeN) : dist) - m.r;
  } else {
    // The way out leads from the centre through the nearest outline point, and the whole circle
    // has to follow: a centre 3 inside with radius 5 gives -8.
    normal = {-d.x / dist, -d.y / dist};
    sep = -(dist + m.r);
  }
}

}  // namespace

WShape circle(double cx, double cy, double r) {
  WShape s;
  s.kind = WShape::Kind::Circle;
  s.c = {cx, cy};
  s.r = std::fabs(r);
  s.box = {cx - s.r, cy - s.r, cx + s.r, cy + s.r};
  return s;
}

WShape rect(double x1, double y1, double x2, double y2) {
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  WShape s;
  s.kind = WShape::Kind::Poly;
  s.n = 4;
  s.p[0] = {x1, y1};
  s.p[1] = {x2, y1};
  s.p[2] = {x2, y2};
  s.p[3] = {x1, y2};
  finishPolyBox(s);
  return s;
}

WShape ellipse(double x1, double y1, double x2, double y2) {
  // The half extents may come out negative when the bounds are swapped; makeEllipse takes their
  // absolute values.
  return makeEllipse({(x1 + x2) / 2, (y1 + y2) / 2}, (x2 - x1) / 2, (y2 - y1) / 2, 1, 0);
}

// Only the first n corners are written, and the others stay unset, as in the source shape. A shift
// leaves the radii and the turn as they were, so the exact ellipse parameters carry over.
WShape moved(const WShape& s, double dx, double dy) {
  WShape t;
  t.kind = s.kind;
  t.r = s.r;
  t.n = s.n;
  t.ellipse = s.ellipse;
  t.a = s.a, t.b = s.b, t.cosA = s.cosA, t.sinA = s.sinA;
  t.c = {s.c.x + dx, s.c.y + dy};
  for (int i = 0; i < s.n; ++i) t.p[i] = {s.p[i].x + dx, s.p[i].y + dy};
  t.box = {s.box.left + dx, s.box.top + dy, s.box.right + dx, s.box.bottom + dy};
  return t;
}

// An explicit shape wins over any mask, even when its kind is None, which leaves the entity with
// an empty shape that every test answers with false. Otherwise the mask sprite is used, then the
// entity's own sprite, and an unknown sprite id also gives an empty shape.
WShape shapeOf(const Entity& e, double px, double py, bool boxOnly) {
  enum class K { Rect, Circle, Ellipse } kind = K::Rect;
  double l, t, r, b;
  if (e.shape) {
    const Shape& sh = *e.shape;
    switch (sh.kind) {
      case Shape::Kind::None:
        return {};
      case Shape::Kind::Rect:
        kind = K::Rect;
        break;
      case Shape::Kind::Circle:
        kind = K::Circle;
        break;
      case Shape::Kind::Ellipse:
        kind = K::Ellipse;
        break;
    }
    if (sh.kind == Shape::Kind::Circle) {
      l = -sh.radius, t = -sh.radius, r = sh.radius, b = sh.radius;
    } else {
      l = sh.left, t = sh.top, r = sh.right, b = sh.bottom;
    }
  } else {
    SpriteId sid = e.mask != kNoSprite ? e.mask : e.sprite;
    if (sid == kNoSprite || sid >= Sprites::count()) return {};
    const SpriteDef& d = Sprites::def(sid);
    double ml = d.maskLeft, mt = d.maskTop, mr = d.maskRight, mb = d.maskBottom;
    // An empty or reversed mask rectangle stands for the whole sprite.
    if (mr <= ml || mb <= mt) ml = 0, mt = 0, mr = d.width, mb = d.height;
    // Makes the bounds relative to the sprite's origin: a mask from 2 to 14 with the origin at 8
    // becomes -6 to 6.
    l = ml - d.xorigin, t = mt - d.yorigin, r = mr - d.xorigin, b = mb - d.yorigin;
    kind = d.mask == MaskKind::Rect ? K::Rect
                                    : (d.mask == MaskKind::Circle && r - l == b - t ? K::Circle : K::Ellipse);
  }
  double xs = e.xscale, ys = e.yscale;
  // Unturned, the common case, skips the trigonometry for the same 1 and 0.
  double cosA = 1, sinA = 0;
  if (e.angle != 0) cosA = lengthdirX(1, e.angle), sinA = -lengthdirY(1, e.angle);
  // Scales in the entity's own axes first, then turns, then moves. Scaling after the turn would
  // skew a rotated shape.
  auto place = [&](double lx, double ly) -> Vec {
    lx *= xs;
    ly *= ys;
    return {px + lx * cosA + ly * sinA, py - lx * sinA + ly * cosA};
  };
  WShape s;
  if (kind == K::Rect) {
    s.kind = WShape::Kind::Poly;
    s.n = 4;
    s.p[0] = place(l, t);
    s.p[1] = place(r, t);
    s.p[2] = place(r, b);
    s.p[3] = place(l, b);
    finishPolyBox(s);
  } else {
    Vec c = place((l + r) / 2, (t + b) / 2);
    double ra = (r - l) / 2 * std::fabs(xs), rb = (b - t) / 2 * std::fabs(ys);
    // A circle survives only scales of equal size, so 2 and -2 keep it while 2 and 1 make an
    // ellipse. The angle matters here only through the centre, which may lie away from the origin.
    if (kind == K::Circle && std::fabs(xs) == std::fabs(ys))
      s = circle(c.x, c.y, ra);
    else
      s = makeEllipse(c, ra, rb, cosA, sinA);
  }
  // The box is taken after the turn, so a square of side 10 turned by 45 degrees gives an upright
  // one of about 14.14.
  if (boxOnly) return rect(s.box.left, s.box.top, s.box.right, s.box.bottom);
  return s;
}

bool contains(const WShape& s, Vec q) {
  switch (s.kind) {
    case WShape::Kind::None:
      return false;
    case WShape::Kind::Circle: {
      double dx = q.x - s.c.x, dy = q.y - s.c.y;
      return dx * dx + dy * dy <= s.r * s.r;
    }
    case WShape::Kind::Poly:
      break;
  }
  // More than a shortcut: for a polygon squashed to a line, the sign test below accepts any point
  // on the endless line, and the box limits it to the shape's extent.
  if (q.x < s.box.left || q.x > s.box.right || q.y < s.box.top || q.y > s.box.bottom) return false;
  if (s.ellipse) {
    if (s.a == 0 || s.b == 0) return true;  // a flat ellipse: inside its (flat) box
    double dx = q.x - s.c.x, dy = q.y - s.c.y;
    // Undoes the turn made in makeEllipse, so the point can be measured along the ellipse's own
    // axes.
    double lx = dx * s.cosA - dy * s.sinA, ly = dx * s.sinA + dy * s.cosA;
    return (lx / s.a) * (lx / s.a) + (ly / s.b) * (ly / s.b) <= 1.0;
  }
  // A point inside a convex polygon lies on the same side of every edge. A zero means it is on an
  // edge's line and rules nothing out, so the outline counts as inside.
  bool pos = false, neg = false;
  for (int i = 0; i < s.n; ++i) {
    double cr = cross(sub(s.p[(i + 1) % s.n], s.p[i]), sub(q, s.p[i]));
    if (cr > 0) pos = true;
    if (cr < 0) neg = true;
    if (pos && neg) return false;
  }
  return true;
}

bool overlap(const WShape& a, const WShape& b) {
  if (a.kind == WShape::Kind::None || b.kind == WShape::Kind::None) return false;
  if (!boxesMeet(a.box, b.box)) return false;
  if (a.kind == WShape::Kind::Circle && b.kind == WShape::Kind::Circle) {
    double dx = a.c.x - b.c.x, dy = a.c.y - b.c.y, rr = a.r + b.r;
    return dx * dx + dy * dy <= rr * rr;
  }
  Vec n{0, -1};
  double sep;
  // The result can be ignored because empty shapes were turned away above; for the others contact
  // sets sep.
  contact(a, b, n, sep);
  return sep <= 0;
}

namespace {

// For two circles the halvings whose outcome is certain are skipped: the quadratic
// |R + D t|^2 = rr^2 gives the moment t2 the overlap ends, and every halving point far
// enough from t2 that rounding cannot change the test lands on t2's side. The first k
// halvings then end on the level-k interval around t2, and the rest run as usual.
bool skipCertainHalvings(const WShape& m, double dx, double dy, const WShape& o, double& lo, double& hi,
                         int& done) {
  if (m.kind != WShape::Kind::Circle || o.kind != WShape::Kind::Circle) return false;
  constexpr double u = 0x1p-53;
  const double rx = m.c.x - o.c.x, ry = m.c.y - o.c.y, px = -dx, py = -dy, rr = m.r + o.r;
  // Coefficients of a t^2 + 2 b t + c with the linear term halved, so the discriminant is b^2 - a
  // c and the later root is (-b + sqrt(disc)) / a.
  const double a = px * px + py * py, b = rx * px + ry * py, c = rx * rx + ry * ry - rr * rr;
  const double disc = b * b - a * c;
  // Written as negations so that NaN fails as well. No movement or no real crossing leaves the
  // search to the plain halvings.
  if (!(a > 0) || !(disc > 0) || !std::isfinite(disc)) return false;
  const double sq = std::sqrt(disc);
  const double q = b >= 0 ? -(b + sq) : -b + sq;  // the root without cancellation, times a
  const double t2 = b >= 0 ? c / q : q / a;
  if (!(t2 > 0 && t2 < 1)) return false;
  // Rounding of the test itself (each offset from o's centre, ex = m.c.x - dx t - o.c.x, is
  // off by a few units in the last place of the sums that make it), and of t2 as computed
  // here; both bounded with a wide margin.
  const double ex = std::fabs(rx) + std::fabs(dx), ey = std::fabs(ry) + std::fabs(dy);
  const double sx = std::fabs(m.c.x) + std::fabs(o.c.x) + 2 * std::fabs(dx) + ex;
  const double sy = std::fabs(m.c.y) + std::fabs(o.c.y) + 2 * std::fabs(dy) + ey;
  const double testError = 16 * u * (ex * sx + ey * sy + ex * ex + ey * ey + rr * rr);
  const double eb = 4 * u * (std::fabs(rx * px) + std::fabs(ry * py)),
               ec = 4 * u * (rx * rx + ry * ry + rr * rr);
  const double t2Error =
      4 * (eb + (std::fabs(b) * eb + a * ec + std::fabs(c) * 4 * u * a) / sq) / a + 8 * u * t2;
  // Converts the test's error into an error in t. While the circles overlap at t = 0 the other
  // root is not positive, so the quadratic climbs through t2 with a slope of at least a * t2.
  const double window = 2 * testError / (a * t2) + t2Error;
  if (!std::isfinite(window) || window <= 0 || window > 0x1p-12) return false;
  // Starts with a step several windows wide: a window of 2^-30 gives k = 27, a step of eight
  // windows. The loop then coarsens the grid while t2 sits too close to a grid point to be sure of
  // its side.
  int k = std::min(40, -std::ilogb(window) - 3);
  for (; k >= 10; --k) {
    const double step = std::ldexp(1.0, -k);
    const double l = std::floor(t2 / step) * step;
    // Both ends must be clear of the uncertain band. Midpoints of the earlier halvings are
    // multiples of this step, so their outcome is certain too.
    if (l < t2 - window && t2 + window < l + step) {
      lo = l;
      hi = l + step;
      done = k;
      return true;
    }
  }
  return false;
}

}  // namespace

// Keeps overlap at lo and clearance at hi while halving. A circle that moved 8 to the right and
// now stands 4 left of o, with radii adding up to 8, met it halfway, so the result closes in on
// 0.5.
double sweepBack(const WShape& m, double dx, double dy, const WShape& o) {
  double lo = 0, hi = 1;
  int k = 0;
  // When nothing can be skipped, lo, hi and k keep their starting values and the full search runs.
  skipCertainHalvings(m, dx, dy, o, lo, hi, k);
  const bool circles = m.kind == WShape::Kind::Circle && o.kind == WShape::Kind::Circle;
  for (; k < 64; ++k) {
    const double mid = (lo + hi) / 2;
    if (mid == lo || mid == hi) break;  // no double between: the rest would change nothing
    const double ox = -dx * mid, oy = -dy * mid;
    bool meet;
    if (circles) {  // overlapMoved's own arithmetic, here without a call
      meet = boxesMeet({m.box.left + ox, m.box.top + oy, m.box.right + ox, m.box.bottom + oy}, o.box);
      if (meet) {
        const double ex = m.c.x + ox - o.c.x, ey = m.c.y + oy - o.c.y, rr = m.r + o.r;
        meet = ex * ex + ey * ey <= rr * rr;
      }
    } else {
      meet = overlap(moved(m, ox, oy), o);
    }
    if (meet)
      lo = mid;
    else
      hi = mid;
  }
  // The clear end is returned, so moving back by this fraction leaves the shapes apart rather than
  // touching, as far as the test can tell. It stays 1 if every midpoint overlapped.
  return hi;
}

// Leaves normal and sep untouched when it returns false.
bool contact(const WShape& m, const WShape& o, Vec& normal, double& sep) {
  using K = WShape::Kind;
  if (m.kind == K::None || o.kind == K::None) return false;
  if (m.kind == K::Circle && o.kind == K::Circle) {
    Vec d = sub(m.c, o.c);
    double l = len(d);
    // Circles with the same centre have no direction between them, so straight up is chosen to
    // keep the normal a unit vector.
    normal = l > 0 ? Vec{d.x / l, d.y / l} : Vec{0, -1};
    sep = l - m.r - o.r;
  } else if (m.kind == K::Circle) {
    circlePolyContact(m, o, normal, sep);
  } else if (o.kind == K::Circle) {
    circlePolyContact(o, m, normal, sep);
    // The call swapped the roles, so the normal is turned round to point from o towards m again;
    // the gap is the same either way.
    normal = {-normal.x, -normal.y};
  } else {
    polyContact(m, o, normal, sep);
  }
  return true;
}

bool segmentHits(const WShape& s, Vec a, Vec b) {
  if (s.kind == WShape::Kind::None) return false;
  Box sb{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
  if (!boxesMeet(sb, s.box)) return false;
  if (s.kind == WShape::Kind::Circle) return len(sub(closestOnSegment(s.c, a, b), s.c)) <= s.r;
  // Turning back and dividing by the half axes makes the ellipse a unit circle and keeps the
  // segment straight, so its distance to the origin decides. A flat ellipse would divide by zero
  // and goes through the polygon path instead.
  if (s.ellipse && s.a > 0 && s.b > 0) {
    auto local = [&](Vec q) -> Vec {
      double dx = q.x - s.c.x, dy = q.y - s.c.y;
      return {(dx * s.cosA - dy * s.sinA) / s.a, (dx * s.sinA + dy * s.cosA) / s.b};
    };
    Vec la = local(a), lb = local(b);
    return len(closestOnSegment({0, 0}, la, lb)) <= 1.0;
  }
  // A segment wholly inside crosses no edge, so its ends are tested first.
  if (contains(s, a) || contains(s, b)) return true;
  for (int i = 0; i < s.n; ++i)
    if (segmentsMeet(a, b, s.p[i], s.p[(i + 1) % s.n])) return true;
  return false;
}

}  // namespace glorp::geom
