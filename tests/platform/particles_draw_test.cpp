// What a particle system hands the drawing back end: every vertex, index, colour, texture
// coordinate and batch, for a mix of turned, scaled, tinted, additive and animated particles.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "platform/art/kit.h"
#include "platform/gfx.h"
#include "platform/particles.h"
#include "platform/render_backend.h"
#include "platform/rng.h"

namespace glorp {
namespace {

// Takes the geometry as the pixel back ends get it and keeps it.
class CaptureBackend : public RenderBackend {
 public:
  struct Upload {
    int x, y, w, h;
    int texW, texH;  // the size of the texture it went to
  };
  struct Draw {
    TextureId tex;
    BlendMode mode;
    std::vector<Vertex> v;
    std::vector<int> idx;
  };
  std::map<TextureId, std::pair<int, int>> sizes;
  std::vector<Upload> uploads;
  std::vector<Draw> draws;

  bool drawsPixels() const override { return true; }
  int outputWidth() const override { return 1280; }
  int outputHeight() const override { return 720; }
  int maxTextureSize() const override { return 4096; }
  TextureId createTexture(int w, int h, const std::uint8_t*) override {
    sizes[next_] = {w, h};
    return next_++;
  }
  void updateTexture(TextureId t, int x, int y, int w, int h, const std::uint8_t*, int) override {
    uploads.push_back({x, y, w, h, sizes[t].first, sizes[t].second});
  }
  void destroyTexture(TextureId) override {}
  void beginFrame(int) override { draws.clear(); }
  void setClip(const ClipRect&) override {}
  void drawTriangles(TextureId t, BlendMode m, const Vertex* v, int nv, const int* idx, int ni) override {
    draws.push_back({t, m, std::vector<Vertex>(v, v + nv), std::vector<int>(idx, idx + ni)});
  }
  void endFrame() override {}
  bool readPixels(std::vector<std::uint8_t>&, int&, int&) override { return false; }

 private:
  TextureId next_ = 0;
};

bool sameBytes(const Vertex& a, const Vertex& b) { return std::memcmp(&a, &b, sizeof(Vertex)) == 0; }

TEST(ParticlesDraw, BackEndGetsEachVisibleParticleAsSpriteExtWouldDrawIt) {
  art::registerKitSprites();
  SpriteDef flick;  // four frames, its origin off centre
  flick.name = "spr_test_particle_flicker";
  flick.width = 10, flick.height = 6;
  flick.xorigin = 3, flick.yorigin = 2;
  flick.frames = 4;
  flick.speed = 0.5;
  flick.paint = [](Canvas& c, int f) { c.fillRect(0, 0, 10, 6, rgb(60 * f, 255 - 60 * f, 90)); };
  const SpriteId flicker = Sprites::add(flick);
  SpriteDef band = flick;  // the same look, drawn stretched over the life
  band.name = "spr_test_particle_band";
  const SpriteId bandSprite = Sprites::add(band);
  SpriteDef arrow;  // one frame, a size of its own
  arrow.name = "spr_test_particle_arrow";
  arrow.width = 12, arrow.height = 4;
  arrow.xorigin = 2, arrow.yorigin = 2;
  arrow.paint = [](Canvas& c, int) { c.fillRect(0, 0, 12, 4, rgb(250, 200, 40)); };
  const SpriteId arrowSprite = Sprites::add(arrow);

  struct Row {
    const char* what;  // for reading the table
    ParticleType t;
  };
  std::vector<Row> rows;
  {
    ParticleType star;  // turned and tumbling, wider than tall, three colours over life
    star.shape = ParticleShape::Star;
    star.sizeMin = 0.2, star.sizeMax = 0.4;
    star.xscale = 1.5;
    star.angMin = 0, star.angMax = 359, star.angIncr = 5;
    star.speedMin = 1, star.speedMax = 4, star.dirMax = 359;
    star.colours = {0xFFFFFF, 0x00FFFF, 0xFF0000};
    star.alphas = {1, 0.6, 0.1};
    star.lifeMin = 20, star.lifeMax = 40;
    rows.push_back({"star", star});
    ParticleType spark;  // additive, turned along its motion, a colour of its own
    spark.shape = ParticleShape::Spark;
    spark.sizeMin = 0.3, spark.sizeMax = 0.5;
    spark.speedMin = 3, spark.speedMax = 6, spark.dirMax = 359;
    spark.angRelative = true;
    spark.colourMode = ParticleType::ColourMode::Hsv;
    spark.rMin = 0, spark.rMax = 255, spark.gMin = spark.gMax = 200, spark.bMin = spark.bMax = 255;
    spark.alphas = {0.9, 0.2};
    spark.additive = true;
    spark.lifeMin = 15, spark.lifeMax = 30;
    rows.push_back({"spark", spark});
    ParticleType anim;  // animated from frame 1, squashed, its size wiggling
    anim.sprite = flicker;
    anim.animate = true;
    anim.fixedFrame = 1;
    anim.sizeMin = 1, anim.sizeMax = 2, anim.sizeWiggle = 0.3;
    anim.yscale = 0.5;
    anim.speedMin = anim.speedMax = 2, anim.dirMin = 30, anim.dirMax = 150;
    anim.colourMode = ParticleType::ColourMode::Rgb;
    anim.rMin = 0, anim.rMax = 255, anim.gMin = 0, anim.gMax = 255, anim.bMin = anim.bMax = 128;
    anim.lifeMin = 30, anim.lifeMax = 50;
    rows.push_back({"animated", anim});
    ParticleType stretch;  // additive, its frames played once over its life
    stretch.sprite = bandSprite;
    stretch.stretch = true;
    stretch.sizeMin = stretch.sizeMax = 2;
    stretch.angMin = stretch.angMax = 90;
    stretch.alphas = {1, 0.3};
    stretch.additive = true;
    stretch.lifeMin = 12, stretch.lifeMax = 24;
    rows.push_back({"stretched", stretch});
    ParticleType swing;  // turned along a wiggling direction: the image swings with it
    swing.sprite = arrowSprite;
    swing.speedMin = 2, swing.speedMax = 3, swing.dirMin = 0, swing.dirMax = 359;
    swing.dirWiggle = 40;
    swing.angRelative = true;
    swing.lifeMin = 20, swing.lifeMax = 40;
    rows.push_back({"swinging", swing});
    ParticleType gone = star;  // never seen: no geometry
    gone.alphas = {0};
    rows.push_back({"invisible", gone});
  }

  Rng rng(21);
  CaptureBackend* cap = new CaptureBackend;
  Gfx g{std::unique_ptr<RenderBackend>(cap)};
  g.setRecording(true);
  Particles parts(&rng, &g);
  const ParticleSystemId sys = parts.createSystem(0);
  std::vector<ParticleTypeId> ids;
  std::map<SpriteId, const ParticleType*> bySprite;  // every row seen has a sprite of its own
  for (const Row& r : rows) {
    ids.push_back(parts.createType(r.t));
    const SpriteId sp =
        r.t.sprite != kNoSprite
            ? r.t.sprite
            : Sprites::find(r.t.shape == ParticleShape::Star ? "spr_kit_star" : "spr_kit_spark");
    bySprite.emplace(sp, &r.t);  // the invisible row shares the star's and is never looked up
  }
  // Bursts of every type, interleaved and of several ages: more than one chunk of quads.
  for (int round = 0; round < 8; ++round) {
    for (std::size_t k = 0; k < ids.size(); ++k)
      parts.burst(sys, 200 + 180 * k + 13 * round, 300 + 40 * round, ids[k], 12);
    parts.step();
  }
  const auto views = parts.inspect(sys);
  ASSERT_GT(views.size(), 256u);

  g.beginFrame(0, 0, 1920, 1080);
  parts.drawSystem(sys);
  g.endFrame();
  const auto drawn = cap->draws;
  const auto drawnRecords = g.records();
  EXPECT_FALSE(g.additive());

  // The same particles through spriteExt one by one, on a fresh Gfx of their own.
  CaptureBackend* ref = new CaptureBackend;
  Gfx h{std::unique_ptr<RenderBackend>(ref)};
  h.setRecording(true);
  h.beginFrame(0, 0, 1920, 1080);
  std::vector<const ParticleView*> visible;
  for (const ParticleView& v : views) {
    if (v.size <= 0 || v.alpha <= 0) continue;
    visible.push_back(&v);
    const ParticleType& t = *bySprite.at(v.sprite);
    h.setAdditive(v.additive);
    h.spriteExt(v.sprite, v.frame, v.x, v.y, v.size * t.xscale, v.size * t.yscale, v.angle, v.colour,
                v.alpha);
  }
  h.setAdditive(false);
  h.endFrame();

  ASSERT_EQ(drawn.size(), ref->draws.size());
  std::size_t quads = 0;
  for (std::size_t d = 0; d < drawn.size(); ++d) {
    EXPECT_EQ(drawn[d].tex, ref->draws[d].tex);
    EXPECT_EQ(drawn[d].mode, ref->draws[d].mode);
    EXPECT_EQ(drawn[d].idx, ref->draws[d].idx);
    ASSERT_EQ(drawn[d].v.size(), ref->draws[d].v.size());
    for (std::size_t i = 0; i < drawn[d].v.size(); ++i)
      EXPECT_TRUE(sameBytes(drawn[d].v[i], ref->draws[d].v[i])) << "batch " << d << " vertex " << i;
    quads += drawn[d].v.size() / 4;
  }
  EXPECT_EQ(quads, visible.size());
  ASSERT_EQ(drawnRecords.size(), visible.size());
  for (std::size_t i = 0; i < visible.size(); ++i) {
    const DrawRecord& a = drawnRecords[i];
    const DrawRecord& b = h.records()[i];
    EXPECT_EQ(a.sprite, b.sprite);
    EXPECT_EQ(a.frame, b.frame);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.xscale, b.xscale);
    EXPECT_EQ(a.yscale, b.yscale);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.colour, b.colour);
    EXPECT_EQ(a.alpha, b.alpha);
  }

  // Worked out here from each particle's view: its four corners on the 1280 x 720 output,
  // its colour and alpha bytes, and for the test sprites the painted place of the frame shown.
  std::vector<std::pair<const Vertex*, bool>> found;  // first vertex of each quad drawn, matched
  for (const auto& d : drawn)
    for (std::size_t q = 0; q < d.v.size(); q += 4) {
      const int b = static_cast<int>(q);
      const std::vector<int> tri(d.idx.begin() + 6 * (q / 4), d.idx.begin() + 6 * (q / 4) + 6);
      EXPECT_EQ(tri, (std::vector<int>{b, b + 1, b + 2, b, b + 2, b + 3}));
      found.push_back({&d.v[q], false});
    }
  const double k = 1280.0 / 1920.0;
  std::map<SpriteId, std::vector<CaptureBackend::Upload>> framesOf;
  for (const auto& u : cap->uploads)
    if (u.w == 10 && u.h == 6) framesOf[framesOf[flicker].size() < 4 ? flicker : bandSprite].push_back(u);
  int animatedSeen = 0, frameSeen[4] = {0, 0, 0, 0};
  for (const ParticleView* v : visible) {
    const ParticleType& t = *bySprite.at(v->sprite);
    const SpriteDef& sd = Sprites::def(v->sprite);
    const double xs = v->size * t.xscale, ys = v->size * t.yscale;
    const double c = std::cos(v->angle * M_PI / 180), s = std::sin(v->angle * M_PI / 180);
    double ex[4], ey[4];
    for (int corner = 0; corner < 4; ++corner) {
      const double px = (-sd.xorigin + (corner == 1 || corner == 2 ? sd.width : 0)) * xs;
      const double py = (-sd.yorigin + (corner >= 2 ? sd.height : 0)) * ys;
      ex[corner] = (v->x + px * c + py * s) * k;
      ey[corner] = (v->y - px * s + py * c) * k;
    }
    auto match = std::find_if(found.begin(), found.end(), [&](const auto& f) {
      return !f.second && std::abs(f.first[0].x - ex[0]) < 1e-3 && std::abs(f.first[0].y - ey[0]) < 1e-3 &&
             std::abs(f.first[2].x - ex[2]) < 1e-3 && std::abs(f.first[2].y - ey[2]) < 1e-3;
    });
    ASSERT_NE(match, found.end()) << "no quad for a " << sd.name << " particle at age " << v->age;
    match->second = true;
    const Vertex* q = match->first;
    for (int corner = 0; corner < 4; ++corner) {
      EXPECT_NEAR(q[corner].x, ex[corner], 1e-3);
      EXPECT_NEAR(q[corner].y, ey[corner], 1e-3);
      EXPECT_EQ(q[corner].r, colourRed(v->colour));
      EXPECT_EQ(q[corner].g, colourGreen(v->colour));
      EXPECT_EQ(q[corner].b, colourBlue(v->colour));
      EXPECT_EQ(q[corner].a, std::lround(v->alpha * 255));
    }
    if (v->sprite == flicker || v->sprite == bandSprite) {
      // Animated: one frame every two game frames from frame 1; stretched: four frames over the life.
      const int frame = v->sprite == flicker ? (1 + v->age / 2) % 4 : 4 * v->age / v->life;
      const CaptureBackend::Upload& u = framesOf.at(v->sprite).at(static_cast<std::size_t>(frame));
      const double aw = u.texW, ah = u.texH;
      EXPECT_NEAR(q[0].u, u.x / aw, 1e-6);
      EXPECT_NEAR(q[0].v, u.y / ah, 1e-6);
      EXPECT_NEAR(q[2].u, (u.x + u.w) / aw, 1e-6);
      EXPECT_NEAR(q[2].v, (u.y + u.h) / ah, 1e-6);
      EXPECT_EQ(q[1].u, q[2].u);
      EXPECT_EQ(q[3].v, q[2].v);
      if (v->sprite == flicker) ++animatedSeen, ++frameSeen[frame];
    }
  }
  EXPECT_GT(animatedSeen, 0);
  for (int f = 0; f < 4; ++f) EXPECT_GT(frameSeen[f], 0) << "frame " << f << " never shown";
}

// Crumbs that have fallen off the bottom still live for a while. What lies wholly off the output
// shows nothing and never reaches the back end (the records, what the game drew, keep it); what
// reaches onto the output by less than a pixel still does, and so do lines and rectangles.
TEST(ParticlesDraw, DrawsWhollyOffTheOutputAreNotHandedOn) {
  art::registerKitSprites();
  SpriteDef sq;
  sq.name = "spr_test_particle_offscreen";
  sq.width = sq.height = 12;
  sq.paint = [](Canvas& c, int) { c.fillRect(0, 0, 12, 12, rgb(200, 90, 40)); };
  const SpriteId square = Sprites::add(sq);
  ParticleType crumb;
  crumb.sprite = square;
  crumb.lifeMin = crumb.lifeMax = 100;

  CaptureBackend* cap = new CaptureBackend;  // 1280 x 720 under a 1920 x 1080 view: 2/3
  Gfx g{std::unique_ptr<RenderBackend>(cap)};
  g.setRecording(true);
  Rng rng(5);
  Particles parts(&rng, &g);
  const ParticleSystemId sys = parts.createSystem(0);
  const ParticleTypeId type = parts.createType(crumb);
  struct Case {
    double x, y;  // the square's top left, in the view
    bool handedOn;
  };
  const Case cases[] = {
      {-12, 400, false},  {-11, 400, true},  // its right edge on the output's left edge, or past it
      {1920, 400, false}, {1919, 400, true}, {900, -12, false}, {900, -11, true},
      {900, 1080, false}, {900, 1079, true}, {900, 1500, false}, {-40, -40, false},
  };
  for (const Case& c : cases) parts.burst(sys, c.x, c.y, type, 1);
  g.beginFrame(0, 0, 1920, 1080);
  parts.drawSystem(sys);
  g.setColour(kWhite);
  g.rect(-30, 200, -5, 260);  // off the left edge
  g.line(100, 1090, 300, 1200, 4);  // under the bottom
  g.rect(5, 5, 40, 40);
  g.endFrame();

  ASSERT_EQ(g.records().size(), std::size(cases) + 3);  // the crumbs, two rectangles and the line
  std::vector<std::pair<float, float>> corners;  // each quad's first corner, on the output
  std::size_t plainVerts = 0;
  for (const auto& d : cap->draws)
    for (std::size_t q = 0; q < d.v.size(); q += 4) {
      if (d.v[q].u == d.v[q + 2].u) {  // the white block: the rectangle
        plainVerts += 4;
        continue;
      }
      corners.emplace_back(d.v[q].x, d.v[q].y);
    }
  const float k = 1280.0f / 1920.0f;
  std::size_t expected = 0;
  for (const Case& c : cases) {
    const bool found = std::any_of(corners.begin(), corners.end(), [&](const auto& p) {
      return std::abs(p.first - c.x * k) < 1e-3 && std::abs(p.second - c.y * k) < 1e-3;
    });
    EXPECT_EQ(found, c.handedOn) << "the square at " << c.x << ", " << c.y;
    expected += c.handedOn;
  }
  EXPECT_EQ(corners.size(), expected);
  EXPECT_EQ(plainVerts, 4u);  // only the rectangle on the output
}

}  // namespace
}  // namespace glorp
