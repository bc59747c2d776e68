#include "platform/particles.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

#include "platform/art/kit.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kDeg = kPi / 180.0;

int lerpColour(int a, int b, double t) {
  auto ch = [&](int shift) {
    double x = (a >> shift) & 255, y = (b >> shift) & 255;
    // Channels and t stay within 0..255 and 0..1, so adding a half rounds like lround.
    return int(x + (y - x) * t + 0.5) & 255;
  };
  return ch(0) | (ch(8) << 8) | (ch(16) << 16);
}

// Start, (middle at half life,) end: linear between the given stops.
template <class T, class Lerp>
T overLife(const std::vector<T>& v, double t, Lerp&& lerp) {
  if (v.empty()) return T{};
  if (v.size() == 1) return v[0];
  if (v.size() == 2) return lerp(v[0], v[1], t);
  return t < 0.5 ? lerp(v[0], v[1], t * 2) : lerp(v[1], v[2], (t - 0.5) * 2);
}

const char* shapeSpriteName(ParticleShape s) {
  switch (s) {
    case ParticleShape::Pixel:
      return "spr_kit_pixel";
    case ParticleShape::Disc:
      return "spr_kit_disc";
    case ParticleShape::Circle:
      return "spr_kit_circle";
    case ParticleShape::Ring:
      return "spr_kit_ring";
    case ParticleShape::Star:
      return "spr_kit_star";
    case ParticleShape::Spark:
      return "spr_kit_spark";
    case ParticleShape::Square:
      return "spr_kit_square";
    case ParticleShape::Line:
      return "spr_kit_line";
    case ParticleShape::Smoke:
      return "spr_kit_smoke";
    case ParticleShape::Flare:
      return "spr_kit_flare";
    case ParticleShape::Cloud:
      return "spr_kit_cloud";
  }
  return "spr_kit_disc";
}
constexpr int kShapeCount = int(ParticleShape::Cloud) + 1;

// Everything about a type that a particle needs after its birth, frozen when it is born.
struct Snapshot {
  ParticleType t;
  // Colours and alphas over life, trimmed to at most three stops.
  std::vector<int> colours;
  std::vector<double> alphas;
  double gx = 0, gy = 0;  // gravity per frame, screen axes
  bool wiggles = false;
  // The wiggle can show in what is drawn (its size or angle). A wiggled speed or direction
  // alone only moves the particle, so drawing it needs no sine: each amount the drawing
  // multiplies the wiggle by is zero, and adding that zero changes nothing. (An angle that
  // follows the motion is left out of this: there the zero's sign could reach the angle.)
  bool wigglesLook = false;
  bool fixedDir = false;  // the direction never changes after the first step
  int refs = 0;           // live particles using it
  int owner = -1;         // the type whose current look this is, or -1 once superseded
  bool free = true;
};

struct Particle {
  double x, y;
  double size, speed, dir, ang;
  double gvx, gvy;        // velocity gathered from gravity
  double phase;           // wiggle phase
  double cosDir, sinDir;  // of a fixed direction, once `trig` is set
  int frame0;
  int age, life;
  int colour;  // per-particle colour (RGB and HSV modes)
  int snap;
  bool fresh;  // not stepped since its birth
  bool trig;   // cosDir and sinDir hold the direction's
};

struct System {
  bool alive = true;
  double depth = 0;
  std::vector<Particle> parts;
};

struct TypeSlot {
  ParticleType t;
  int snap = -1;  // snapshot matching t, when still current
  bool alive = true;
};

}  // namespace

struct Particles::Impl {
  Rng* rng = nullptr;
  Gfx* gfx = nullptr;
  std::deque<TypeSlot> types;  // a deque keeps references from type() valid
  std::vector<int> freeTypes;
  std::vector<Snapshot> snaps;
  std::vector<int> freeSnaps;
  std::vector<System> systems;
  SpriteId shapeSprites[kShapeCount];
  bool kitRegistered = false;
  ParticleType scratch;  // handed out for unknown type ids
  std::array<Gfx::SpriteQuad, 256> quads;  // what drawSystem hands Gfx at a time

  Impl() { std::fill(std::begin(shapeSprites), std::end(shapeSprites), kNoSprite); }

  Rng& random() { return rng ? *rng : rt().cosmeticRng(); }
  Gfx& out() { return gfx ? *gfx : rt().gfx(); }

  System* sys(ParticleSystemId s) {
    if (s < 0 || s >= int(systems.size()) || !systems[s].alive) return nullptr;
    return &systems[s];
  }
  const System* sys(ParticleSystemId s) const {
    if (s < 0 || s >= int(systems.size()) || !systems[s].alive) return nullptr;
    return &systems[s];
  }

  void release(int snap) {
    Snapshot& sn = snaps[snap];
    if (--sn.refs == 0 && sn.owner < 0) {
      sn.free = true;
      freeSnaps.push_back(snap);
    }
  }

  // The snapshot of the type's current parameters; a fresh one when they changed since the
  // last burst, so particles already alive keep the old one.
  int currentSnap(ParticleTypeId id) {
    TypeSlot& slot = types[id];
    if (slot.snap >= 0) {
      Snapshot& cur = snaps[slot.snap];
      if (cur.t == slot.t) return slot.snap;
      cur.owner = -1;
      if (cur.refs == 0) {
        cur.free = true;
        freeSnaps.push_back(slot.snap);
      }
      slot.snap = -1;
    }
    int i;
    if (!freeSnaps.empty()) {
      i = freeSnaps.back();
      freeSnaps.pop_back();
    } else {
      i = int(snaps.size());
      snaps.emplace_back();
    }
    Snapshot& sn = snaps[i];
    sn.t = slot.t;  // copy-assignment reuses the slot's storage
    sn.colours.assign(slot.t.colours.begin(),
                      slot.t.colours.begin() + std::min<std::size_t>(3, slot.t.colours.size()));
    if (sn.colours.empty()) sn.colours.push_back(0xFFFFFF);
    sn.alphas.assign(slot.t.alphas.begin(),
                     slot.t.alphas.begin() + std::min<std::size_t>(3, slot.t.alphas.size()));
    if (sn.alphas.empty()) sn.alphas.push_back(1);
    sn.gx = slot.t.gravity * std::cos(slot.t.gravityDir * kDeg);
    sn.gy = -slot.t.gravity * std::sin(slot.t.gravityDir * kDeg);
    sn.wiggles =
        slot.t.sizeWiggle != 0 || slot.t.speedWiggle != 0 || slot.t.dirWiggle != 0 || slot.t.angWiggle != 0;
    sn.wigglesLook = sn.wiggles && (slot.t.sizeWiggle != 0 || slot.t.angWiggle != 0 || slot.t.angRelative);
    // Adding a zero turn leaves the direction as the first step left it, bit for bit.
    sn.fixedDir = slot.t.dirIncr == 0 && !sn.wiggles;
    sn.refs = 0;
    sn.owner = id;
    sn.free = false;
    slot.snap = i;
    return i;
  }

  SpriteId spriteOf(const ParticleType& t) {
    if (t.sprite != kNoSprite) return t.sprite;
    int k = int(t.shape);
    if (k < 0 || k >= kShapeCount) k = int(ParticleShape::Disc);
    if (shapeSprites[k] == kNoSprite) {
      shapeSprites[k] = Sprites::find(shapeSpriteName(ParticleShape(k)));
      if (shapeSprites[k] == kNoSprite && !kitRegistered) {
        kitRegistered = true;
        art::registerKitSprites();
        shapeSprites[k] = Sprites::find(shapeSpriteName(ParticleShape(k)));
      }
    }
    return shapeSprites[k];
  }

  static double wiggle(double phase, int age) { return std::sin(phase + 2 * kPi * age / kWigglePeriod); }
  static double wiggle(const Particle& p) { return wiggle(p.phase, p.age); }

  // How far through its life, 0 to 1.
  static double lifeFraction(const Particle& p) {
    return std::clamp(p.age / double(std::max(1, p.life)), 0.0, 1.0);
  }
  static int colourAt(const Snapshot& sn, const Particle& p, double tl) {
    if (sn.t.colourMode != ParticleType::ColourMode::Fixed) return p.colour;
    return overLife(sn.colours, tl, lerpColour);
  }
  static double alphaAt(const Snapshot& sn, double tl) {
    return std::clamp(overLife(sn.alphas, tl, [](double a, double b, double k) { return a + (b - a) * k; }),
                      0.0, 1.0);
  }
  // How a type's image moves through its frames; worked out once per type, not per particle.
  struct Frames {
    bool moves = false, stretch = false;
    int count = 1;
    double speed = 1;
  };
  static Frames framesOf(const ParticleType& t) {
    Frames f;
    if (t.sprite == kNoSprite || !(t.animate || t.stretch)) return f;
    const SpriteDef& d = Sprites::def(t.sprite);
    f.moves = true;
    f.stretch = t.stretch;
    f.count = std::max(1, d.frames);
    f.speed = d.speed;
    return f;
  }
  static double frameAt(const Frames& fs, const Particle& p, double tl) {
    if (!fs.moves) return p.frame0;
    const int frames = fs.count;
    double f = std::floor(fs.stretch ? p.frame0 + tl * frames : p.frame0 + p.age * fs.speed);
    if (f >= 0 && f < frames) return f;
    // A whole number: its remainder in integers is fmod's, sign of a zero included.
    f = std::abs(f) < 1e9 ? std::copysign(double(static_cast<int>(f) % frames), f)
                          : std::fmod(f, double(frames));
    return f < 0 ? f + frames : f;
  }
  static double angleAt(const ParticleType& t, const Particle& p, double w) {
    return p.ang + t.angWiggle * w + (t.angRelative ? p.dir + t.dirWiggle * w : 0);
  }

  ParticleView view(const Particle& p) {
    const Snapshot& sn = snaps[p.snap];
    const ParticleType& t = sn.t;
    ParticleView v;
    double tl = lifeFraction(p);
    double w = sn.wiggles ? wiggle(p) : 0;
    v.x = p.x, v.y = p.y;
    v.size = std::max(0.0, p.size + t.sizeWiggle * w);
    v.speed = std::max(0.0, p.speed + t.speedWiggle * w);
    v.direction = p.dir + t.dirWiggle * w;
    v.angle = angleAt(t, p, w);
    v.colour = colourAt(sn, p, tl);
    v.alpha = alphaAt(sn, tl);
    v.age = p.age, v.life = p.life;
    v.sprite = spriteOf(t);
    v.shape = t.shape;
    v.additive = t.additive;
    v.frame = frameAt(framesOf(t), p, tl);
    return v;
  }
};

Particles::Particles() : impl_(std::make_unique<Impl>()) {}
Particles::Particles(Rng* rng, Gfx* gfx) : impl_(std::make_unique<Impl>()) {
  impl_->rng = rng;
  impl_->gfx = gfx;
}
Particles::~Particles() = default;

ParticleTypeId Particles::createType(const ParticleType& t) {
  if (!impl_->freeTypes.empty()) {
    int id = impl_->freeTypes.back();
    impl_->freeTypes.pop_back();
    impl_->types[id] = TypeSlot{t, -1, true};
    return id;
  }
  impl_->types.push_back(TypeSlot{t, -1, true});
  return ParticleTypeId(impl_->types.size() - 1);
}

void Particles::destroyType(ParticleTypeId id) {
  Impl& m = *impl_;
  if (id < 0 || id >= int(m.types.size()) || !m.types[id].alive) return;
  TypeSlot& slot = m.types[id];
  if (slot.snap >= 0) {
    Snapshot& sn = m.snaps[slot.snap];
    sn.owner = -1;
    if (sn.refs == 0) {
      sn.free = true;
      m.freeSnaps.push_back(slot.snap);
    }
  }
  slot = TypeSlot{ParticleType{}, -1, false};
  m.freeTypes.push_back(id);
}

int Particles::typeCount() const { return int(impl_->types.size() - impl_->freeTypes.size()); }

ParticleType& Particles::type(ParticleTypeId id) {
  if (id < 0 || id >= int(impl_->types.size()) || !impl_->types[id].alive) {
    logLine("particles: unknown type " + std::to_string(id));
    impl_->scratch = ParticleType{};
    return impl_->scratch;
  }
  return impl_->types[id].t;
}

ParticleSystemId Particles::createSystem(double depth) {
  impl_->systems.emplace_back();
  impl_->systems.back().depth = depth;
  return ParticleSystemId(impl_->systems.size() - 1);
}

void Particles::destroySystem(ParticleSystemId s) {
  System* sy = impl_->sys(s);
  if (!sy) return;
  clear(s);
  sy->alive = false;
  std::vector<Particle>().swap(sy->parts);
}

bool Particles::systemExists(ParticleSystemId s) const { return impl_->sys(s) != nullptr; }

void Particles::setDepth(ParticleSystemId s, double depth) {
  if (System* sy = impl_->sys(s)) sy->depth = depth;
}

double Particles::depth(ParticleSystemId s) const {
  const System* sy = impl_->sys(s);
  return sy ? sy->depth : 0;
}

void Particles::burst(ParticleSystemId s, double x, double y, ParticleTypeId t, int n) {
  System* sy = impl_->sys(s);
  if (!sy || n <= 0 || t < 0 || t >= int(impl_->types.size()) || !impl_->types[t].alive) return;
  n = std::min(n, kMaxPerSystem - int(sy->parts.size()));
  if (n <= 0) return;
  const ParticleType& ty = impl_->types[t].t;
  if (std::max(ty.lifeMin, ty.lifeMax) < 1) return;
  int snap = impl_->currentSnap(t);
  Rng& r = impl_->random();
  auto range = [&](double a, double b) { return a == b ? a : r.randomRange(std::min(a, b), std::max(a, b)); };
  auto irange = [&](int a, int b) { return a == b ? a : int(r.irandomRange(a, b)); };
  int frames = ty.sprite != kNoSprite ? std::max(1, Sprites::def(ty.sprite).frames) : 1;
  for (int i = 0; i < n; ++i) {
    Particle p;
    p.x = x, p.y = y;
    p.size = std::max(0.0, range(ty.sizeMin, ty.sizeMax));
    p.speed = std::max(0.0, range(ty.speedMin, ty.speedMax));
    p.dir = range(ty.dirMin, ty.dirMax);
    p.ang = range(ty.angMin, ty.angMax);
    p.gvx = p.gvy = 0;
    p.phase = impl_->snaps[snap].wiggles ? r.randomRange(0, 2 * kPi) : 0;
    p.frame0 = ty.randomFrame ? int(r.irandomRange(0, frames - 1)) : std::clamp(ty.fixedFrame, 0, frames - 1);
    p.cosDir = p.sinDir = 0;
    p.trig = false;
    p.age = 0;
    p.life = irange(ty.lifeMin, ty.lifeMax);
    if (p.life < 1) continue;
    p.colour = 0xFFFFFF;
    if (ty.colourMode == ParticleType::ColourMode::Rgb) {
      int cr = irange(ty.rMin, ty.rMax), cg = irange(ty.gMin, ty.gMax), cb = irange(ty.bMin, ty.bMax);
      p.colour = std::clamp(cr, 0, 255) | (std::clamp(cg, 0, 255) << 8) | (std::clamp(cb, 0, 255) << 16);
    } else if (ty.colourMode == ParticleType::ColourMode::Hsv) {
      p.colour = makeColourHsv(irange(ty.rMin, ty.rMax), irange(ty.gMin, ty.gMax), irange(ty.bMin, ty.bMax));
    }
    p.snap = snap;
    p.fresh = true;
    impl_->snaps[snap].refs++;
    sy->parts.push_back(p);
  }
}

void Particles::clear(ParticleSystemId s) {
  System* sy = impl_->sys(s);
  if (!sy) return;
  for (const Particle& p : sy->parts) impl_->release(p.snap);
  sy->parts.clear();
}

int Particles::liveCount(ParticleSystemId s) const {
  const System* sy = impl_->sys(s);
  return sy ? int(sy->parts.size()) : 0;
}

int Particles::liveCount() const {
  int n = 0;
  for (const System& s : impl_->systems)
    if (s.alive) n += int(s.parts.size());
  return n;
}

void Particles::clearAll() {
  for (int i = 0; i < int(impl_->systems.size()); ++i) clear(i);
}

void Particles::step() {
  Impl& m = *impl_;
  for (System& sy : m.systems) {
    if (!sy.alive) continue;
    Particle* parts = sy.parts.data();
    const std::size_t n = sy.parts.size();
    std::size_t keep = 0;
    // The new values are worked out from the particle as it stands and then written to its
    // place: reading back fields just written into the struct would stall every copy.
    for (std::size_t i = 0; i < n; ++i) {
      const Particle& p = parts[i];
      if (p.fresh) {
        // Its birth frame: seen where it was born before it moves.
        if (keep != i) parts[keep] = p;
        parts[keep++].fresh = false;
        continue;
      }
      const int age = p.age + 1;
      if (age >= p.life) {
        m.release(p.snap);
        continue;
      }
      const Snapshot& sn = m.snaps[p.snap];
      const ParticleType& t = sn.t;
      const double size = std::max(0.0, p.size + t.sizeIncr);
      const double pspeed = std::max(0.0, p.speed + t.speedIncr);
      const double pdir = p.dir + t.dirIncr;
      const double ang = p.ang + t.angIncr;
      const double gvx = p.gvx + sn.gx, gvy = p.gvy + sn.gy;
      double speed = pspeed, dir = pdir;
      if (sn.wiggles) {
        double w = Impl::wiggle(p.phase, age);
        speed = std::max(0.0, speed + t.speedWiggle * w);
        dir += t.dirWiggle * w;
      }
      double x = p.x, y = p.y;
      double c = p.cosDir, s = p.sinDir;
      bool trig = p.trig;
      if (speed != 0) {
        if (!trig) {
          c = std::cos(dir * kDeg), s = std::sin(dir * kDeg);
          trig = sn.fixedDir;
        }
        x += speed * c;
        y -= speed * s;
      }
      x += gvx;
      y += gvy;
      Particle& d = parts[keep++];
      if (&d != &p) d = p;
      d.x = x, d.y = y;
      d.size = size, d.speed = pspeed, d.dir = pdir, d.ang = ang;
      d.gvx = gvx, d.gvy = gvy;
      d.age = age;
      if (trig) d.cosDir = c, d.sinDir = s, d.trig = true;
    }
    sy.parts.resize(keep);
  }
}

std::vector<Particles::SystemRef> Particles::systems() const {
  std::vector<SystemRef> out;
  systems(out);
  return out;
}

void Particles::systems(std::vector<SystemRef>& out) const {
  out.clear();
  for (int i = 0; i < int(impl_->systems.size()); ++i)
    if (impl_->systems[i].alive) out.push_back({i, impl_->systems[i].depth});
}

void Particles::drawSystem(ParticleSystemId s) {
  System* sy = impl_->sys(s);
  if (!sy || sy->parts.empty()) return;
  Impl& m = *impl_;
  Gfx& g = m.out();
  // What view() would give, worked out only as far as the particle shows, with what
  // depends on the type alone looked up once per run of particles sharing a snapshot.
  // They reach Gfx in chunks, so a run of one sprite is looked up once there too.
  auto& quads = m.quads;
  std::size_t nq = 0;
  int lastSnap = -1;
  const Snapshot* sn = nullptr;
  SpriteId sprite = kNoSprite;
  Impl::Frames frames;
  for (const Particle& p : sy->parts) {
    if (p.snap != lastSnap) {
      lastSnap = p.snap;
      sn = &m.snaps[p.snap];
      sprite = m.spriteOf(sn->t);
      frames = Impl::framesOf(sn->t);
    }
    if (sprite == kNoSprite) continue;
    const ParticleType& t = sn->t;
    const double w = sn->wigglesLook ? Impl::wiggle(p) : 0;
    const double size = std::max(0.0, p.size + t.sizeWiggle * w);
    if (size <= 0) continue;
    const double tl = Impl::lifeFraction(p);
    const double alpha = Impl::alphaAt(*sn, tl);
    if (alpha <= 0) continue;
    Gfx::SpriteQuad& q = quads[nq];
    q.sprite = sprite;
    q.frame = Impl::frameAt(frames, p, tl);
    q.x = p.x, q.y = p.y;
    q.xscale = size * t.xscale, q.yscale = size * t.yscale;
    q.angle = Impl::angleAt(t, p, w);
    q.blend = Impl::colourAt(*sn, p, tl);
    q.alpha = alpha;
    q.additive = t.additive;
    if (++nq == quads.size()) {
      g.spriteQuads(quads.data(), nq);
      nq = 0;
    }
  }
  if (nq > 0) g.spriteQuads(quads.data(), nq);
}

std::vector<ParticleView> Particles::inspect(ParticleSystemId s) const {
  std::vector<ParticleView> out;
  const System* sy = impl_->sys(s);
  if (!sy) return out;
  out.reserve(sy->parts.size());
  for (const Particle& p : sy->parts) out.push_back(impl_->view(p));
  return out;
}

}  // namespace glorp
