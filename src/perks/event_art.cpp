/*
 * Paints the art of the event banner, its companions and the final boss scenes with canvas calls,
 * and registers it as sprites. The public functions keep their ids in function-local statics, so
 * the first call registers the art and later calls return the same id. Apart from the tooltip
 * boxes, which come from makeBacker, sprites go through addSprite, which stores a paint callback
 * taking a canvas and a frame number. The initialiser at the end calls the accessors once, so
 * registration does not wait for the first draw.
 */
#include "perks/event_art.h"

#include <array>
#include <cmath>
#include <functional>
#include <string>

#include "items/art/drawing.h"
#include "items/tooltip.h"
#include "platform/canvas.h"
#include "platform/gfx.h"

namespace glorp::event_spr {

namespace {

using namespace item_art;

constexpr int kBannerW = 600, kBannerH = 400;

struct BannerLook {
  int rim, face, top, glow;
};
// Indexed by banner type: special, boss, final boss.
constexpr BannerLook kLooks[3] = {
    {rgb(40, 70, 150), rgb(255, 236, 170), rgb(255, 250, 220), rgb(255, 220, 90)},
    {rgb(60, 10, 30), rgb(190, 170, 200), rgb(235, 225, 240), rgb(230, 60, 90)},
    {rgb(50, 0, 0), rgb(230, 190, 170), rgb(255, 235, 220), rgb(255, 120, 0)},
};

// Layers go from back to front, so the order of calls matters. The type indexes kLooks unchecked
// and must be 0 to 2; banner() passes its own loop counter.
void paintBanner(Canvas& c, int type, int frame) {
  const BannerLook& k = kLooks[type];
  const bool hover = frame == 1;
  // A riveted plate, its rim lit when the pointer is on it.
  c.fillRoundRect(6, 6, kBannerW - 12, kBannerH - 12, 28, hover ? k.glow : k.rim);
  // The inset is 18 against the plate's 6, which leaves a rim band 12 pixels wide to change colour
  // on hover.
  c.fillRoundRectVertical(18, 18, kBannerW - 36, kBannerH - 36, 20, k.top, k.face);
  c.strokeRoundRect(26, 26, kBannerW - 52, kBannerH - 52, 16, 3, k.rim, 0.5);
  // A dark strip at the foot carries the white call to click.
  if (type != 2)
    c.fillRoundRect(120, kBannerH - 96, kBannerW - 240, 48, 20, k.rim, 0.9);
  else
    c.fillRoundRect(120, kBannerH - 142, kBannerW - 240, 34, 16, k.rim, 0.9);
  for (double x : {34.0, kBannerW - 34.0})
    for (double y : {34.0, kBannerH - 34.0}) {
      c.fillCircle(x, y, 7, k.rim);
      // The lighter dot sits 2 pixels up and left of the rivet's centre, so the light seems to
      // come from the top left.
      c.fillCircle(x - 2, y - 2, 3, lighten(k.rim, 0.5));
    }
  // Stripes along the foot, as on a launch pad.
  for (int i = 0; i < 12; ++i) {
    // Stripes stand 42 apart and slant left by 10 towards the foot, from x 60 to x 522. They span
    // y 382 to 394, exactly the rim band below the face. Odd stripes have the rim's resting colour
    // and even ones its lit colour, so the set that stands out swaps on hover.
    const double x = 60 + i * 42;
    c.fillPolygon({x, kBannerH - 18.0, x + 20, kBannerH - 18.0, x + 10, kBannerH - 6.0, x - 10, kBannerH - 6.0},
                  i % 2 ? k.rim : k.glow, 0.8);
  }
  if (hover) c.strokeRoundRect(10, 10, kBannerW - 20, kBannerH - 20, 26, 5, rgb(255, 255, 255), 0.7);
}


// Sine and cosine of the frame number give a fixed flicker, the same on each paint. Frame 1 is the
// longest: 70 + 12 * 0.99 is about 81.9, and the tip at len + 14 reaches about 95.9, just inside
// the 96 pixel height. A larger swing would clip it.
void paintFlame(Canvas& c, int frame) {
  // Origin at the nozzle (top middle); the flame points down and flickers.
  const double len = 70 + 12 * std::sin(frame * 1.7);
  const double w = 20 + 3 * std::cos(frame * 2.3);
  c.fillPolygon({32 - w, 4, 32 + w, 4, 32 + w * 0.3, len, 32, len + 14, 32 - w * 0.3, len}, rgb(255, 90, 20), 0.9);
  c.fillPolygon({32 - w * 0.6, 4, 32 + w * 0.6, 4, 32, len * 0.8}, rgb(255, 200, 40));
  c.fillPolygon({32 - w * 0.3, 4, 32 + w * 0.3, 4, 32, len * 0.45}, rgb(255, 255, 220));
  // Drawn after the flames so that it covers the roots of the two inner ones, which start at y 4.
  c.fillRect(14, 0, 36, 8, rgb(90, 90, 110));
}

void paintThumb(Canvas& c, int frame) {
  const double cx = 110, cy = 80;
  if (frame == 0) {  // a red sky raining blood
    c.fillRoundRectVertical(4, 4, 212, 152, 14, rgb(120, 0, 0), rgb(255, 60, 40));
    for (double x : {50.0, 110.0, 170.0}) {
      c.fillEllipse(x, 40, 34, 18, rgb(70, 20, 25));
      c.fillEllipse(x + 12, 30, 22, 14, rgb(90, 25, 30));
    }
    for (int i = 0; i < 9; ++i) {
      // The remainder scatters the drops without random numbers, so the picture is repeatable. For
      // i = 2, x is 70 and 74 % 50 gives y = 72 + 24 = 96.
      const double x = 30 + i * 20, y = 72 + (i * 37 % 50);
      c.fillEllipse(x, y, 4, 7, rgb(170, 0, 10));
    }
  } else if (frame == 1) {  // flames below
    c.fillRoundRectVertical(4, 4, 212, 152, 14, rgb(20, 0, 40), rgb(255, 110, 0));
    for (int i = 0; i < 7; ++i) {
      const double x = 20 + i * 30;
      // Tips cycle through y 70, 84 and 98, so neighbouring flames differ in height.
      c.fillPolygon({x - 14, 156, x + 14, 156, x, 70.0 + (i % 3) * 14}, rgb(255, 170, 30), 0.9);
    }
  } else {  // the host gone evil
    c.fillRoundRectVertical(4, 4, 212, 152, 14, rgb(40, 0, 0), rgb(150, 0, 20));
    c.fillCircle(cx, cy + 6, 56, rgb(120, 200, 80));
    // The same disc again at 35 percent darkens the green before the eyes and mouth go on top.
    c.fillCircle(cx, cy + 6, 56, rgb(60, 0, 0), 0.35);
    c.fillPolygon({cx - 40, cy - 20, cx - 8, cy - 6, cx - 40, cy - 4}, rgb(255, 40, 20));
    c.fillPolygon({cx + 40, cy - 20, cx + 8, cy - 6, cx + 40, cy - 4}, rgb(255, 40, 20));
    c.fillPolygon({cx - 30, cy + 26, cx + 30, cy + 26, cx, cy + 44}, rgb(40, 0, 0));
    c.line(cx + 30, cy - 12, 214, 30, 6, rgb(255, 30, 30), 0.9);
  }
  // The border comes last in all three frames, to cover the edges where flames and beam end.
  c.strokeRoundRect(4, 4, 212, 152, 14, 5, rgb(20, 10, 10));
}

// The frame picks both the plate colour and the mark, in the order of the banner types.
void paintBadge(Canvas& c, int frame) {
  static constexpr int kPlates[3] = {rgb(60, 140, 255), rgb(200, 40, 80), rgb(255, 120, 0)};
  c.fillCircle(16, 16, 15, rgb(20, 20, 30));
  c.fillCircle(16, 16, 12, kPlates[frame]);
  if (frame == 0) {  // a star
    std::vector<double> star;
    for (int i = 0; i < 10; ++i) {
      // Ten points 36 degrees apart alternate between radius 8.5 and 3.5. The start at minus a
      // quarter turn puts the first tip straight up, at (16, 7.5), since y grows downwards.
      const double a = -3.14159265 / 2 + i * 3.14159265 / 5, r = i % 2 ? 3.5 : 8.5;
      star.push_back(16 + r * std::cos(a));
      star.push_back(16 + r * std::sin(a));
    }
    c.fillPolygon(star, rgb(255, 255, 255));
  } else if (frame == 1) {  // a skull-ish mark
    c.fillCircle(16, 14, 7, rgb(255, 255, 255));
    c.fillRect(12, 18, 8, 5, rgb(255, 255, 255));
    // The eyes take the plate's colour, so they look like holes in the white.
    c.fillCircle(13, 14, 2, kPlates[1]);
    c.fillCircle(19, 14, 2, kPlates[1]);
  } else {  // a crown
    c.fillPolygon({8, 22, 8, 10, 12, 15, 16, 8, 20, 15, 24, 10, 24, 22}, rgb(255, 230, 80));
  }
}

// Cloud n has 3 + n puffs, with centres spread from 15 to 85 percent of the width. For n = 1 and w
// = 180 the four stand from x 27 to 153. The radius cycles through 28, 38 and 48 percent of the
// height, and n shifts where the cycle starts. The last ellipse joins the puffs into one base.
void paintCloud(Canvas& c, int n, int w, int h) {
  const int dark = rgb(60, 12, 18), mid = rgb(95, 22, 28);
  const int puffs = 3 + n;
  for (int i = 0; i < puffs; ++i) {
    const double x = w * (0.15 + 0.7 * i / (puffs - 1));
    const double r = h * (0.28 + 0.1 * ((i * 7 + n) % 3));
    c.fillCircle(x, h * 0.55, r, dark);
    c.fillCircle(x - r * 0.2, h * 0.5 - r * 0.2, r * 0.7, mid);
  }
  c.fillEllipse(w / 2.0, h * 0.7, w * 0.45, h * 0.22, dark);
}

// A centred sprite of our painting, its origin moved where given (negative: the centre).
SpriteId addSprite(const char* name, int w, int h, int frames, std::function<void(Canvas&, int)> paint,
                   double xorigin = -1, double yorigin = -1) {
  // The axes are tested separately: rocketFlame passes (-1, 0) to stay centred across and hang
  // from its top, laserFlash (0, -1) to start at its left edge.
  SpriteDef d = centredSpriteDef(name, w, h, frames, "General", 0);
  if (xorigin >= 0) d.xorigin = xorigin;
  if (yorigin >= 0) d.yorigin = yorigin;
  d.paint = std::move(paint);
  return Sprites::add(d);
}

}  // namespace

SpriteId banner(int type) {
  static const char* kNames[3] = {"spr_EventPromptSpecial", "spr_EventPromptBoss", "spr_EventPromptFinal"};
  static const std::array<SpriteId, 3> ids = [] {
    std::array<SpriteId, 3> out{};
    // The callback captures t by value because it outlives the loop.
    for (int t = 0; t < 3; ++t)
      out[static_cast<std::size_t>(t)] =
          addSprite(kNames[t], kBannerW, kBannerH, 2, [t](Canvas& c, int frame) { paintBanner(c, t, frame); });
    return out;
  }();
  // A type outside 0 to 2 falls back to the special banner.
  return ids[static_cast<std::size_t>(type < 0 || type > 2 ? 0 : type)];
}

SpriteId rocketFlame() {
  static const SpriteId id = addSprite("spr_PromptRocketFlame", 64, 96, 4, paintFlame, -1, 0);
  return id;
}

SpriteId previewBacking() {
  static const SpriteId id = addSprite("spr_EvPegPreviewBack", 120, 120, 1, [](Canvas& c, int) {
    c.fillCircle(60, 60, 58, rgb(30, 30, 50), 0.85);
    c.fillCircleRadial(60, 60, 52, rgb(255, 255, 255), rgb(150, 160, 200));
    c.strokeCircle(60, 60, 52, 4, rgb(255, 210, 80));
  });
  return id;
}

SpriteId unknownPreview() {
  static const SpriteId id = addSprite("spr_EvPegPreviewUnknown", 80, 80, 1, [](Canvas& c, int) {
    c.fillCircle(40, 40, 34, rgb(80, 60, 110));
    label(c, 40, 40, "?", 48, rgb(255, 255, 255));
  });
  return id;
}

SpriteId finalBossThumb() {
  static const SpriteId id = addSprite("spr_FBossThumbnail", 220, 160, 3, paintThumb);
  return id;
}

SpriteId typeBadge() {
  static const SpriteId id = addSprite("spr_EventTypeBadge", 32, 32, 3, paintBadge);
  return id;
}

// All three boxes are made on the first call, whichever type is asked for. A type out of range
// gets the special box.
SpriteId descBox(int type) {
  static const SpriteId ids[3] = {
      tooltip_spr::makeBacker("spr_EventDescSpecial", rgb(40, 80, 160), rgb(20, 30, 60)),
      tooltip_spr::makeBacker("spr_EventDescBoss", rgb(150, 30, 70), rgb(40, 15, 30)),
      tooltip_spr::makeBacker("spr_EventDescFinal", rgb(230, 100, 0), rgb(50, 10, 5)),
  };
  return ids[type < 0 || type > 2 ? 0 : type];
}

// Callers count from 1 while the array counts from 0; an n outside 1 to 3 gives the first cloud.
SpriteId cloud(int n) {
  static constexpr int kW[3] = {180, 220, 150}, kH[3] = {80, 90, 70};
  static const std::array<SpriteId, 3> ids = [] {
    std::array<SpriteId, 3> out{};
    for (int i = 0; i < 3; ++i) {
      const std::string name = "spr_BRCloud" + std::to_string(i + 1);
      out[static_cast<std::size_t>(i)] =
          addSprite(name.c_str(), kW[i], kH[i], 1, [i](Canvas& c, int) { paintCloud(c, i + 1, kW[i], kH[i]); });
    }
    return out;
  }();
  return ids[static_cast<std::size_t>(n < 1 || n > 3 ? 0 : n - 1)];
}

SpriteId bloodDrop() {
  static const SpriteId id = addSprite("spr_BloodRain", 14, 24, 1, [](Canvas& c, int) {
    // The triangle's base at y 14 lies inside the disc below, so the two join into one drop.
    c.fillPolygon({7, 1, 12, 14, 2, 14}, rgb(170, 0, 12));
    c.fillCircle(7, 16, 6, rgb(170, 0, 12));
    c.fillCircle(5, 15, 2, rgb(255, 120, 120), 0.8);
  });
  return id;
}

SpriteId bloodDrip() {
  static const SpriteId id = addSprite("spr_BloodDrip", 8, 16, 1, [](Canvas& c, int) {
    c.fillPolygon({4, 0, 7, 10, 1, 10}, rgb(140, 0, 10));
    c.fillCircle(4, 11, 3.5, rgb(140, 0, 10));
  });
  return id;
}

SpriteId emitterGlow() {
  static const SpriteId id = addSprite("spr_ZaruLazerEmitter", 64, 64, 1, [](Canvas& c, int) {
    c.fillCircleRadial(32, 32, 30, rgb(255, 230, 230), rgb(255, 0, 0), 0.8);
    c.fillCircle(32, 32, 8, rgb(255, 255, 255));
  });
  return id;
}

SpriteId laserFlash() {
  static const SpriteId id = addSprite("spr_ZaruLazerFlash", 256, 24, 1, [](Canvas& c, int) {
    // Two mirrored gradients meet at y 12, palest in the middle, and the white core from y 10 to
    // 14 covers the seam.
    c.fillRectVertical(0, 2, 256, 10, rgb(255, 0, 0), rgb(255, 200, 200), 0.7);
    c.fillRectVertical(0, 12, 256, 10, rgb(255, 200, 200), rgb(255, 0, 0), 0.7);
    c.fillRect(0, 10, 256, 4, rgb(255, 255, 255));
  }, 0, -1);
  return id;
}

// Runs during static initialisation. The ids stay in the accessors' own statics, so the results
// are discarded here and the flag is never read. Clouds take t + 1 because they count from 1.
[[maybe_unused]] static const bool kRegistered = [] {
  for (int t = 0; t < 3; ++t) (void)banner(t), (void)descBox(t), (void)cloud(t + 1);
  for (SpriteId s : {rocketFlame(), previewBacking(), unknownPreview(), finalBossThumb(), typeBadge(), bloodDrop(),
                     bloodDrip(), emitterGlow(), laserFlash()})
    (void)s;
  return true;
}();

}  // namespace glorp::event_spr
