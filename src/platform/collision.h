// World-space collision shapes and the exact tests between them. Used by the world's
// queries, touches and bounces; game code goes through World.
#pragma once

#include "platform/entity.h"

namespace glorp::geom {

struct Vec {
  double x, y;
};

// Ellipses are tested exactly against points and segments, and as a 32-sided polygon
// against other shapes.
inline constexpr int kEllipseSides = 32;

struct WShape {
  enum class Kind { None, Circle, Poly } kind = Kind::None;
  Vec c{0, 0};           // centre (circle, ellipse, polygon centroid)
  double r = 0;          // circle radius
  int n = 0;             // polygon corners
  Vec p[kEllipseSides];  // only the first n are meaningful
  bool ellipse = false;  // the polygon stands for an ellipse with these exact parameters
  double a = 0, b = 0, cosA = 1, sinA = 0;
  Box box;
};

// The entity's shape as if it stood at (px, py). `boxOnly` gives its bounding box instead.
WShape shapeOf(const Entity& e, double px, double py, bool boxOnly = false);
inline WShape shapeOf(const Entity& e, bool boxOnly = false) { return shapeOf(e, e.x, e.y, boxOnly); }

WShape circle(double cx, double cy, double r);
WShape rect(double x1, double y1, double x2, double y2);
WShape ellipse(double x1, double y1, double x2, double y2);

bool contains(const WShape& s, Vec q);
inline bool boxesMeet(const Box& a, const Box& b) {
  return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}
// Shapes that touch at their edges count as overlapping.
bool overlap(const WShape& a, const WShape& b);
bool segmentHits(const WShape& s, Vec a, Vec b);

// Signed separation of `m` from `o` along the best axis and that axis (unit, pointing
// from o towards m). Negative separation = overlap depth. False for empty shapes.
bool contact(const WShape& m, const WShape& o, Vec& normal, double& separation);

WShape moved(const WShape& s, double dx, double dy);

// How far back along its move (dx, dy) `m`, overlapping `o` now and clear of it before the
// move, first met it, as a fraction of the move: the bisection a bounce uses (64 halvings of
// [0, 1], keeping overlap at the lower end), with its outcome to the last bit.
double sweepBack(const WShape& m, double dx, double dy, const WShape& o);
// overlap(moved(s, dx, dy), o), with the same arithmetic, without building the moved copy
// when both are circles (a bounce asks this some fifty times).
inline bool overlapMoved(const WShape& s, double dx, double dy, const WShape& o) {
  if (s.kind != WShape::Kind::Circle || o.kind != WShape::Kind::Circle) return overlap(moved(s, dx, dy), o);
  if (!boxesMeet({s.box.left + dx, s.box.top + dy, s.box.right + dx, s.box.bottom + dy}, o.box)) return false;
  double ex = s.c.x + dx - o.c.x, ey = s.c.y + dy - o.c.y, rr = s.r + o.r;
  return ex * ex + ey * ey <= rr * rr;
}

}  // namespace glorp::geom
