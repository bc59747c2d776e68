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
bool boxesMeet(const Box& a, const Box& b);
// Shapes that touch at their edges count as overlapping.
bool overlap(const WShape& a, const WShape& b);
bool segmentHits(const WShape& s, Vec a, Vec b);

// Signed separation of `m` from `o` along the best axis and that axis (unit, pointing
// from o towards m). Negative separation = overlap depth. False for empty shapes.
bool contact(const WShape& m, const WShape& o, Vec& normal, double& separation);

WShape moved(const WShape& s, double dx, double dy);

}  // namespace glorp::geom
