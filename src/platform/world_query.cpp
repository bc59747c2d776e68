// Geometry queries, the touch phase and bouncing.
#include <algorithm>
#include <bit>
#include <cmath>

#include "platform/world_impl.h"

namespace glorp {

using geom::Vec;
using geom::WShape;

namespace {

// Bit for bit: -0 and 0 (or two NaNs) may not give the same shape.
bool same(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// Compares the numbers bit for bit through same(), so a shape whose bounds hold a NaN still
// matches its own copy and does not force a rebuild on each lookup.
bool sameShape(const Shape& a, const Shape& b) {
  return a.kind == b.kind && same(a.left, b.left) && same(a.top, b.top) && same(a.right, b.right) &&
         same(a.bottom, b.bottom) && same(a.radius, b.radius);
}

// Nearest first, ties in creation order.
void sortByDistance(std::vector<Entity*>& v, double px, double py) {
  // Distance is measured to the entity's own x, y, not to the nearest edge of its shape. The sort
  // has to be stable because the callers pass lists in creation order and ties must keep it.
  std::stable_sort(v.begin(), v.end(), [&](const Entity* a, const Entity* b) {
    return pointDistance(px, py, a->x, a->y) < pointDistance(px, py, b->x, b->y);
  });
}

constexpr double kBounceGap = 1e-6;

}  // namespace

// ---- touches ----

const WShape& World::Impl::cachedShape(const Entity& e) const {
  ShapeCache& c = shapeCache[e.shapeSlot_];
  bool hasShape = e.shape.has_value();
  const std::uint64_t sprites = Sprites::generation();
  // The cached entry is valid only while every input of the shape is unchanged. The c.hasShape
  // comparison comes before the last clause on purpose: c.shape is stale after the entity has lost
  // its shape, and is compared only when both sides have one.
  if (!c.valid || !same(c.x, e.x) || !same(c.y, e.y) || !same(c.angle, e.angle) || !same(c.xs, e.xscale) ||
      !same(c.ys, e.yscale) || c.spr != e.sprite || c.msk != e.mask || c.hasShape != hasShape ||
      c.sprites != sprites || (hasShape && !sameShape(c.shape, *e.shape))) {
    c.s = geom::shapeOf(e);
    c.x = e.x, c.y = e.y, c.angle = e.angle, c.xs = e.xscale, c.ys = e.yscale;
    c.spr = e.sprite, c.msk = e.mask, c.hasShape = hasShape, c.sprites = sprites;
    if (hasShape) c.shape = *e.shape;
    c.valid = true;
  }
  return c.s;
}

namespace {

constexpr double kCell = 64;
// A power of two, so that bucketOf can reduce the hash with a mask.
constexpr std::size_t kBuckets = 4096;
// Above this an entity goes to bigOnes instead of the grid. A box over 8 by 8 cells (64) is still
// filed; one over 9 by 8 (72) is not.
constexpr long kMaxCellsPerEntity = 64;

// The casts to unsigned let negative cells and large products wrap without overflow. Different
// cells can share a bucket, so a bucket's content is only a hint that the caller must test.
std::size_t bucketOf(long ix, long iy) {
  return static_cast<std::size_t>((static_cast<unsigned long>(ix) * 73856093UL) ^
                                  (static_cast<unsigned long>(iy) * 19349663UL)) &
         (kBuckets - 1);
}

// Floor, not truncation: -1 gives cell -1 and 63 gives cell 0, where truncating would fold both
// sides of zero into one double-width cell.
long cellOf(double v) { return static_cast<long>(std::floor(v / kCell)); }

}  // namespace

// Gathers the listed classes, files their entities in the grid, then lets each toucher query it.
// Handlers may create entities while this runs, so the loops go by index up to the count taken
// here: newcomers neither touch nor are touched in this phase. Slots are indices into ents, so
// ents must not shrink or be reordered meanwhile.
void World::Impl::touches() {
  std::size_t n = ents.size();
  if (seenStamp.size() < n) seenStamp.resize(n, 0);
  if (grid.size() != kBuckets) {
    grid.resize(kBuckets);
    for (auto& b : grid) b.reserve(16);
  }
  // Slots left from the last phase could now stand for other entities. Clearing just the used
  // buckets avoids a pass over all 4096.
  for (std::uint32_t b : usedBuckets) grid[b].clear();
  usedBuckets.clear();
  bigOnes.clear();
  // Only what some toucher lists can be touched. The rest stays out of the grid: the class
  // filter would reject it anyway, and a crowd of balls that nothing lists would otherwise
  // stand in every ball's buckets.
  listed.clear();
  for (std::size_t i = 0; i < n; ++i) {
    Entity* e = ents[i].get();
    if (!live(e)) continue;
    for (const ClassInfo* c : *e->cls().touchList)
      if (std::find(listed.begin(), listed.end(), c) == listed.end()) listed.push_back(c);
  }
  if (listed.empty()) return;
  // Whether a class is one of a listed class, by listed class and class index: -1 not asked yet.
  const std::size_t classes = ClassInfo::all().size() + 1;
  // A flat table with one row per listed class: with 11 columns, listed class 2 and class index 3
  // meet at entry 2 * 11 + 3 = 25. isA fills an entry the first time it is asked for.
  isAListed.assign(listed.size() * classes, -1);
  auto isA = [&](const ClassInfo& k, std::size_t l) {
    signed char& t = isAListed[l * classes + static_cast<std::size_t>(k.index)];
    if (t < 0) t = k.isA(*listed[l]) ? 1 : 0;
    return t != 0;
  };
  // Each of those goes into the grid where it stands as the phase begins.
  gridClass.assign(n, nullptr);
  // This pass ends before the first handler runs. An entity that a handler moves later stays filed
  // under its old cells, but the overlap test further down uses its current shape.
  for (std::size_t i = 0; i < n; ++i) {
    Entity* e = ents[i].get();
    if (!live(e)) continue;
    const ClassInfo& k = e->cls();
    bool touchable = false;
    for (std::size_t l = 0; l < listed.size() && !touchable; ++l) touchable = isA(k, l);
    if (!touchable) continue;
    gridClass[i] = &k;
    const WShape& s = cachedShape(*e);
    if (s.kind == WShape::Kind::None) continue;
    long x0 = cellOf(s.box.left), x1 = cellOf(s.box.right), y0 = cellOf(s.box.top), y1 = cellOf(s.box.bottom);
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > kMaxCellsPerEntity) {
      bigOnes.push_back(static_cast<std::uint32_t>(i));
      continue;
    }
    for (long iy = y0; iy <= y1; ++iy)
      for (long ix = x0; ix <= x1; ++ix) {
        const std::size_t b = bucketOf(ix, iy);
        // Noted only when the bucket gets its first slot, so usedBuckets holds no duplicates.
        if (grid[b].empty()) usedBuckets.push_back(static_cast<std::uint32_t>(b));
        grid[b].push_back(static_cast<std::uint32_t>(i));
      }
  }

  for (std::size_t i = 0; i < n; ++i) {
    Entity* e = ents[i].get();
    if (!live(e)) continue;
    const auto& tl = *e->cls().touchList;
    for (const ClassInfo* c : tl) {
      // A handler may have destroyed or deactivated the toucher, which also ends its remaining
      // listed classes.
      if (!live(e)) break;
      const std::size_t l =
          static_cast<std::size_t>(std::find(listed.begin(), listed.end(), c) - listed.begin());
      // Candidates near where it is and where it came from (a bounce may take it back).
      const WShape& es0 = cachedShape(*e);
      if (es0.kind == WShape::Kind::None) break;
      double dx = e->x - e->xprevious, dy = e->y - e->yprevious;
      // The box covers both ends of the move. With left 100, right 120 and dx 30, the earlier box
      // was 70 to 90, so the query runs from 70 to 120.
      Box q{std::min(es0.box.left, es0.box.left - dx), std::min(es0.box.top, es0.box.top - dy),
            std::max(es0.box.right, es0.box.right - dx), std::max(es0.box.bottom, es0.box.bottom - dy)};
      candidates.clear();
      // A new stamp marks every slot as unseen without clearing the array. When the counter wraps
      // to 0, old marks could match again, so they are wiped and counting restarts at 1.
      if (++stamp == 0) {
        std::fill(seenStamp.begin(), seenStamp.end(), 0);
        stamp = 1;
      }
      auto consider = [&](std::uint32_t slot) {
        // One entity can turn up several times, through several cells or through cells that share
        // a bucket; only its first appearance counts.
        if (seenStamp[slot] == stamp || slot == i) return;
        seenStamp[slot] = stamp;
        if (!gridClass[slot] || !isA(*gridClass[slot], l)) return;
        candidates.push_back(slot);
      };
      long x0 = cellOf(q.left), x1 = cellOf(q.right), y0 = cellOf(q.top), y1 = cellOf(q.bottom);
      // A sweep over more cells than there are buckets would visit buckets repeatedly, so each
      // slot is considered directly instead.
      if ((x1 - x0 + 1) * (y1 - y0 + 1) > static_cast<long>(kBuckets)) {
        for (std::size_t k = 0; k < n; ++k) consider(static_cast<std::uint32_t>(k));
      } else {
        for (long iy = y0; iy <= y1; ++iy)
          for (long ix = x0; ix <= x1; ++ix)
            for (std::uint32_t slot : grid[bucketOf(ix, iy)]) consider(slot);
      }
      // These stand in no bucket, so every query has to look at them.
      for (std::uint32_t slot : bigOnes) consider(slot);
      std::sort(candidates.begin(), candidates.end());  // creation order
      for (std::uint32_t slot : candidates) {
        if (!live(e)) break;
        Entity* o = ents[slot].get();
        if (!live(o)) continue;
        const WShape& os = cachedShape(*o);
        if (os.kind == WShape::Kind::None) continue;
        // Both shapes are fetched anew for each candidate, because the previous handler may have
        // moved either entity or grown the cache. Holding two references is fine here since
        // cachedShape never resizes it.
        const WShape& es = cachedShape(*e);
        if (!geom::boxesMeet(es.box, os.box) || !geom::overlap(es, os)) continue;
        // Passes the listed class, not the other entity's own. If a toucher lists both a base and
        // a class derived from it, one derived entity is reported once for each.
        e->onTouch(*c, *o);
      }
    }
  }
}

const WShape& World::Impl::shapeFor(const Entity& e, WShape& own) const {
  // The result may refer to `own`, so the caller's buffer must outlive it.
  if (e.world_ != self) return own = geom::shapeOf(e);
  return cachedShape(e);
}

bool World::overlaps(const Entity& a, const Entity& b) const {
  // Two buffers, since both entities may belong to another world and a shared one would be
  // overwritten by the second shape.
  WShape aOwn, bOwn;
  return geom::overlap(impl_->shapeFor(a, aOwn), impl_->shapeFor(b, bOwn));
}

// ---- bouncing ----

void World::Impl::bounce(Entity& m, const Entity& o, bool boxOnly) {
  // The touch phase's shapes serve when they are the exact ones of entities it knows.
  auto shape = [&](const Entity& e, WShape& own) -> const WShape& {
    // Box shapes bypass the cache, which holds exact shapes only.
    if (boxOnly) return own = geom::shapeOf(e, true);
    return shapeFor(e, own);
  };
  WShape oOwn, mOwn;
  const WShape& os = shape(o, oOwn);
  const WShape& ms = shape(m, mOwn);
  if (!geom::overlap(ms, os)) return;
  Vec n{0, -1};
  double sep = 0;
  double px = m.x, py = m.y;
  double dx = m.x - m.xprevious, dy = m.y - m.yprevious;
  bool swept = false;
  if (dx != 0 || dy != 0) {
    // Back along this frame's move to the moment of first contact; the normal there is
    // the exact one for the shapes.
    if (!geom::overlapMoved(ms, -dx, -dy, os)) {
      // hi scales this frame's move: with dx 8 and hi 0.25 the entity is put back 2 units.
      const double hi = geom::sweepBack(ms, dx, dy, os);
      px = m.x - dx * hi;
      py = m.y - dy * hi;
      geom::contact(geom::moved(ms, -dx * hi, -dy * hi), os, n, sep);
      swept = true;
    }
  }
  if (!swept) {
    // It started the frame in contact: push out along the shallowest way.
    geom::contact(ms, os, n, sep);
    // A negative sep is the depth of penetration: n (0, -1) with sep -3 moves the entity 3 units
    // up.
    px = m.x + n.x * -sep;
    py = m.y + n.y * -sep;
  }
  double vn = m.hspeed_ * n.x + m.vspeed_ * n.y;
  // Only motion into the surface is reflected; an entity already leaving keeps its velocity, so a
  // second contact cannot turn it back. Velocity (3, 4) on a floor with n (0, -1) gives vn -4 and
  // becomes (3, -4).
  if (vn < 0) m.setVelocity(m.hspeed_ - 2 * vn * n.x, m.vspeed_ - 2 * vn * n.y);
  // The small gap along the normal lifts the entity off the contact point. The new position also
  // makes its cached shape stale, with no explicit reset needed.
  m.x = px + n.x * kBounceGap;
  m.y = py + n.y * kBounceGap;
}

void World::bounceOff(Entity& self, const Entity& other) {
  if (&self == &other) return;
  impl_->bounce(self, other, false);
}

void World::bounceOffSolids(Entity& self, bool precise) {
  Impl& m = *impl_;
  std::size_t n = m.ents.size();
  // Solids are handled in creation order, each bounce starting from the position and velocity the
  // one before it left.
  for (std::size_t i = 0; i < n; ++i) {
    Entity* o = m.ents[i].get();
    if (o == &self || !Impl::live(o) || !o->solid) continue;
    m.bounce(self, *o, !precise);
  }
}

// ---- geometry ----

Box World::bbox(const Entity& e) const {
  WShape own;
  const WShape& s = impl_->shapeFor(e, own);
  // Without a shape the result is a box of zero size at the entity's position.
  if (s.kind == WShape::Kind::None) return {e.x, e.y, e.x, e.y};
  return s.box;
}

bool World::containsPoint(const Entity& e, double px, double py, Precision p) const {
  WShape own;
  const WShape& s = impl_->shapeFor(e, own);
  if (p == Precision::BoundingBox && s.kind != WShape::Kind::None)
    return geom::contains(geom::rect(s.box.left, s.box.top, s.box.right, s.box.bottom), {px, py});
  return geom::contains(s, {px, py});
}

Entity* World::placeMeeting(const Entity& e, double px, double py, const ClassInfo& c) const {
  // Built for the asked position without moving the entity or touching its cache entry.
  WShape s = geom::shapeOf(e, px, py);
  if (s.kind == WShape::Kind::None) return nullptr;
  for (Entity* o : impl_->listFor(c)) {
    if (o == &e || !Impl::live(o)) continue;
    WShape own;
    if (geom::overlap(s, impl_->shapeFor(*o, own))) return o;
  }
  return nullptr;
}

Entity* World::instanceAt(const ClassInfo& c, double px, double py, Precision p) const {
  for (Entity* o : impl_->listFor(c))
    if (Impl::live(o) && containsPoint(*o, px, py, p)) return o;
  return nullptr;
}

std::vector<Entity*> World::instancesAt(const ClassInfo& c, double px, double py, Precision p) const {
  std::vector<Entity*> out;
  for (Entity* o : impl_->listFor(c))
    if (Impl::live(o) && containsPoint(*o, px, py, p)) out.push_back(o);
  return out;
}

Entity* World::topmostAt(const ClassInfo& c, double px, double py, Precision p) const {
  Entity* top = nullptr;
  // The <= lets a later entity replace one of equal depth: with depths 5, 3, 3 the third wins.
  for (Entity* o : impl_->listFor(c))
    if (Impl::live(o) && containsPoint(*o, px, py, p) && (!top || o->depth() <= top->depth())) top = o;
  return top;
}

Entity* World::nearest(const ClassInfo& c, double px, double py) const {
  Entity* best = nullptr;
  double bd = 0;
  for (Entity* o : impl_->listFor(c)) {
    if (!Impl::live(o)) continue;
    double d = pointDistance(px, py, o->x, o->y);
    // The strict comparison leaves ties with the earliest created; !best accepts the first live
    // entity whatever bd holds.
    if (!best || d < bd) best = o, bd = d;
  }
  return best;
}

Entity* World::furthest(const ClassInfo& c, double px, double py) const {
  Entity* best = nullptr;
  double bd = 0;
  for (Entity* o : impl_->listFor(c)) {
    if (!Impl::live(o)) continue;
    double d = pointDistance(px, py, o->x, o->y);
    if (!best || d > bd) best = o, bd = d;
  }
  return best;
}

std::vector<Entity*> World::Impl::overlapping(const ClassInfo& c, const WShape& q) const {
  std::vector<Entity*> out;
  // One buffer serves the whole loop because each shape is used up before the next is fetched.
  WShape own;
  for (Entity* o : listFor(c))
    if (live(o) && geom::overlap(q, shapeFor(*o, own))) out.push_back(o);
  return out;
}

std::vector<Entity*> World::inCircle(const ClassInfo& c, double cx, double cy, double r) const {
  auto out = impl_->overlapping(c, geom::circle(cx, cy, r));
  sortByDistance(out, cx, cy);
  return out;
}

std::vector<Entity*> World::inRect(const ClassInfo& c, double x1, double y1, double x2, double y2) const {
  auto out = impl_->overlapping(c, geom::rect(x1, y1, x2, y2));
  sortByDistance(out, (x1 + x2) / 2, (y1 + y2) / 2);
  return out;
}

std::vector<Entity*> World::inEllipse(const ClassInfo& c, double x1, double y1, double x2, double y2) const {
  // The corners are put in order first, so any two opposite corners describe the same ellipse.
  auto out = impl_->overlapping(
      c, geom::ellipse(std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)));
  sortByDistance(out, (x1 + x2) / 2, (y1 + y2) / 2);
  return out;
}

std::vector<Entity*> World::onLine(const ClassInfo& c, double x1, double y1, double x2, double y2) const {
  std::vector<Entity*> out;
  WShape own;
  for (Entity* o : impl_->listFor(c))
    if (Impl::live(o) && geom::segmentHits(impl_->shapeFor(*o, own), {x1, y1}, {x2, y2})) out.push_back(o);
  // Sorted by entity position, not by where the line enters the shape, so the first entry need not
  // be the first surface hit.
  sortByDistance(out, x1, y1);
  return out;
}

}  // namespace glorp
