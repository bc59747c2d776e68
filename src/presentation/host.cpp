/*
 * Draws the host and plays his emotes. ZaruEmote replaces the living Zaru with a new one that
 * carries the emote's name and cycle count; one frame later that host looks up its sprite, through
 * ZaruMGMT if there is one, and times its own end. It then asks ZaruMGMT to rest, which calls
 * ZaruEmote again with the neutral idle, so the idle keeps renewing itself. The sprites are
 * registered together on the first hostSprite call, and each image is painted from a Face, which
 * says what the emote shows, and a HostLook, which gives colours and hat.
 */
#include "presentation/host.h"

#include <cmath>

#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/world.h"

namespace glorp {

namespace {

// The order here, in Emote and in kImages must match, since one index reads all three. The names
// are also what ZaruEmote callers pass and the tail of the sprite names.
constexpr std::array<const char*, kEmoteCount> kEmotes = {
    "IdleNeutral", "IdleHappy", "IdleWeird", "IdleSad", "IdleGrimace", "Talk",
    "Angry",       "Happy",     "HeadSwivel", "Sad",    "Scream",      "Evil"};
enum Emote { kIdleNeutral, kIdleHappy, kIdleWeird, kIdleSad, kIdleGrimace, kTalk, kAngry, kHappy, kHeadSwivel, kSad, kScream, kEvil };
// Images of each emote; every look has as many as the default host.
constexpr std::array<int, kEmoteCount> kImages = {6, 6, 6, 6, 4, 4, 4, 6, 8, 6, 4, 6};

// The image size in pixels. paintHost's fixed heights (head at 112, body at 200) are laid out for
// it, so a new size means moving them too.
constexpr int kW = 200, kH = 250;
constexpr double kPi = 3.14159265358979323846;

enum class Hat { None, Crack, TopHat, Cap, Horns, Antenna, Bow, Brim, Halo, Helmet, Beanie };

// The host takes the colours and headgear of the run's supervisor, as the supervisor screen
// shows them, so the choice stays in sight all run.
struct HostLook {
  // body shades both head and torso; accent colours the bow tie and the hat.
  int body, accent;
  Hat hat;
};
// The position in this table is the SVID that hostLook returns, so a row moved here gives its look
// to another supervisor.
const std::array<HostLook, kHostLooks> kLooks = {{
    {rgb(96, 214, 120), rgb(226, 52, 66), Hat::Cap},        // zaru
    {rgb(196, 110, 230), rgb(130, 60, 190), Hat::None},     // octopus
    {rgb(252, 204, 170), rgb(248, 150, 50), Hat::Cap},      // tonyjr
    {rgb(120, 190, 80), rgb(130, 90, 60), Hat::Horns},      // goblin
    {rgb(170, 230, 110), rgb(120, 80, 170), Hat::Antenna},  // mutant
    {rgb(200, 244, 255), rgb(60, 120, 160), Hat::Crack},    // glass
    {rgb(236, 192, 150), rgb(120, 84, 50), Hat::Brim},      // hunter
    {rgb(246, 150, 160), rgb(210, 60, 90), Hat::Bow},       // balogna
    {rgb(240, 200, 170), rgb(44, 44, 60), Hat::Beanie},     // criminal
    {rgb(250, 210, 180), rgb(50, 56, 80), Hat::TopHat},     // ceo
    {rgb(236, 246, 240), rgb(255, 205, 90), Hat::Halo},     // immortal
    {rgb(250, 200, 170), rgb(170, 170, 190), Hat::Helmet},  // dwarf
}};

// What one image of an emote shows.
struct Face {
  // The defaults make a plain face with open eyes, no brows and a flat mouth, so faceFor sets only
  // what differs.
  enum class Eye { Open, Arc, Closed, Wide, Glow, Squeeze, Odd } eye = Eye::Open;
  enum class Brow { None, Angry, Sad, Raised } brow = Brow::None;
  enum class Mouth { Flat, Smile, Frown, Open, Teeth, BigSmile, Wavy, Fangs } mouth = Mouth::Flat;
  double mouthOpen = 0;  // 0..1 for the open mouths
  // Pixels, with y growing downward: a negative dy lifts him.
  double dx = 0, dy = 0;  // the whole host
  double lookX = 0;       // face turned left (-1) or right (1)
  // Pixels to the right, read only by the Open and Odd eyes.
  double pupilX = 0;
  bool tears = false, sweat = false, flush = false, sparkles = false, aura = false;
  // How far the tears have fallen, from 0 up to but not including 1.
  double tearT = 0;
};

Face faceFor(int emote, int frame) {
  // t stays below 1, so the image after the last is the first again and wave closes without a
  // jump. With 8 images wave is 1 at image 2 and -1 at image 6.
  const double t = static_cast<double>(frame) / kImages[static_cast<std::size_t>(emote)];
  const double wave = std::sin(2 * kPi * t);
  Face f;
  switch (emote) {
    case kIdleNeutral:
      f.dy = 3 * wave;
      // One blink per cycle, on the last of the six images.
      f.eye = frame == 5 ? Face::Eye::Closed : Face::Eye::Open;
      break;
    case kIdleHappy:
      f.dy = 4 * wave;
      f.eye = Face::Eye::Arc;
      f.mouth = Face::Mouth::Smile;
      break;
    case kIdleWeird:
      f.dy = 2 * wave;
      f.eye = Face::Eye::Odd;
      f.brow = Face::Brow::Raised;
      f.mouth = Face::Mouth::Wavy;
      f.pupilX = 4 * wave;
      break;
    case kIdleSad:
      f.dy = 4 + 2 * wave;
      f.brow = Face::Brow::Sad;
      f.mouth = Face::Mouth::Frown;
      f.pupilX = 0;
      break;
    case kIdleGrimace:
      // Alternating poses need an even number of images, or two equal ones would meet where the
      // cycle restarts. The emotes that use frame % 2 have 4 or 6.
      f.dy = frame % 2 ? 1 : -1;
      f.eye = Face::Eye::Squeeze;
      f.mouth = Face::Mouth::Teeth;
      f.sweat = true;
      break;
    case kTalk:
      f.dy = frame % 2 ? -2 : 0;
      f.brow = Face::Brow::Raised;
      f.mouth = Face::Mouth::Open;
      f.mouthOpen = (frame % 2 == 0) ? 0.25 : 0.8;
      break;
    case kAngry:
      f.dx = frame % 2 ? 3 : -3;
      f.brow = Face::Brow::Angry;
      f.mouth = Face::Mouth::Teeth;
      f.flush = true;
      break;
    case kHappy:
      // The absolute value turns one wave into two hops per cycle: images 0 and 3 stand on the
      // ground, the other four are about 12 px up.
      f.dy = -14 * std::fabs(wave);
      f.eye = Face::Eye::Arc;
      f.mouth = Face::Mouth::BigSmile;
      f.mouthOpen = 0.8;
      f.sparkles = true;
      break;
    case kHeadSwivel:
      // The whole face turns with lookX while the pupils run a further 6 px ahead of it.
      f.lookX = wave;
      f.pupilX = 6 * wave;
      f.mouth = Face::Mouth::Smile;
      break;
    case kSad:
      f.dy = 6;
      f.brow = Face::Brow::Sad;
      f.eye = Face::Eye::Closed;
      f.mouth = Face::Mouth::Frown;
      f.tears = true;
      f.tearT = t;
      break;
    case kScream:
      f.dx = frame % 2 ? 4 : -4;
      f.dy = frame % 2 ? -2 : 2;
      f.eye = Face::Eye::Wide;
      f.brow = Face::Brow::Raised;
      f.mouth = Face::Mouth::Open;
      f.mouthOpen = 1;
      f.sweat = true;
      break;
    case kEvil:
      f.dy = 2 * wave;
      f.eye = Face::Eye::Glow;
      f.brow = Face::Brow::Angry;
      f.mouth = Face::Mouth::Fangs;
      f.aura = true;
      break;
    default:
      break;
  }
  return f;
}

// top is 70 px above the head's centre and the head's radius is 64, so a hat must reach more than
// 6 px below top to touch the head. Fills come before strokes so that the ink outline stays whole.
void paintHat(Canvas& c, Hat hat, double cx, double top, int accent) {
  using namespace art;
  const int ink = pal::kInk;
  switch (hat) {
    case Hat::None:
      break;
    case Hat::Crack:  // a glass head, cracked on one side
      // The crack runs down to a fork at (cx + 16, top + 30) and splits into a thick and a thin
      // branch.
      c.line(cx + 26, top + 8, cx + 16, top + 30, 3, accent);
      c.line(cx + 16, top + 30, cx + 30, top + 46, 3, accent);
      c.line(cx + 16, top + 30, cx + 6, top + 38, 2, accent);
      break;
    case Hat::TopHat:
      c.fillRoundRect(cx - 52, top + 4, 104, 14, 6, darken(accent, 0.3));
      c.fillRoundRect(cx - 34, top - 44, 68, 52, 6, accent);
      c.fillRect(cx - 34, top - 8, 68, 10, pal::kGold);
      c.strokeRoundRect(cx - 34, top - 44, 68, 52, 6, 4, ink);
      c.strokeRoundRect(cx - 52, top + 4, 104, 14, 6, 4, ink);
      break;
    case Hat::Cap:
      c.fillEllipse(cx, top + 6, 54, 30, accent);
      c.fillRoundRect(cx + 10, top + 10, 64, 12, 6, darken(accent, 0.25));
      c.strokeEllipse(cx, top + 6, 54, 30, 4, ink);
      break;
    case Hat::Horns:
      for (int s : {-1, 1}) {
        // s mirrors the horn: its tip lies 58 px out on either side and 30 px above top.
        std::vector<double> p = {cx + s * 30, top + 14, cx + s * 58, top - 30, cx + s * 46, top + 20};
        c.fillPolygon(p, lighten(accent, 0.5));
        c.strokePolygon(p, 4, ink);
      }
      break;
    case Hat::Antenna:
      c.line(cx, top + 10, cx + 10, top - 34, 5, ink);
      c.fillCircle(cx + 10, top - 38, 10, accent);
      c.strokeCircle(cx + 10, top - 38, 10, 4, ink);
      break;
    case Hat::Bow:
      for (int s : {-1, 1}) {
        std::vector<double> p = {cx + 20, top + 4, cx + 20 + s * 32, top - 18, cx + 20 + s * 32, top + 26};
        c.fillPolygon(p, accent);
        c.strokePolygon(p, 4, ink);
      }
      c.fillCircle(cx + 20, top + 4, 9, darken(accent, 0.2));
      break;
    case Hat::Brim:
      c.fillEllipse(cx, top + 12, 74, 14, darken(accent, 0.1));
      c.fillRoundRect(cx - 40, top - 26, 80, 42, 16, accent);
      c.fillRect(cx - 40, top + 2, 80, 8, pal::kRed);
      c.strokeEllipse(cx, top + 12, 74, 14, 4, ink);
      break;
    case Hat::Halo:
      // A wide accent ring with a thin gold one on the same line, so gold runs along the middle of
      // the band.
      c.strokeEllipse(cx, top - 20, 46, 12, 9, accent);
      c.strokeEllipse(cx, top - 20, 46, 12, 3, pal::kGold);
      break;
    case Hat::Helmet:
      c.fillEllipse(cx, top + 20, 66, 40, accent);
      c.fillRect(cx - 70, top + 26, 140, 12, darken(accent, 0.3));
      c.strokeEllipse(cx, top + 20, 66, 40, 4, ink);
      c.fillCircle(cx, top - 4, 9, pal::kYellow);  // the miner's lamp
      c.strokeCircle(cx, top - 4, 9, 3, ink);
      break;
    case Hat::Beanie:
      c.fillEllipse(cx, top + 20, 58, 34, accent);
      c.fillRoundRect(cx - 60, top + 16, 120, 20, 9, lighten(accent, 0.2));
      c.strokeEllipse(cx, top + 20, 58, 34, 4, ink);
      c.strokeRoundRect(cx - 60, top + 16, 120, 20, 9, 4, ink);
      break;
  }
}

void paintHost(Canvas& c, int emote, int look, int frame) {
  using namespace art;
  const HostLook& L = kLooks[static_cast<std::size_t>(look)];
  const Face f = faceFor(emote, frame);
  // The torso takes only half of the head's bob, which makes the neck give a little: a hop of -12
  // puts the head at 100 but the torso at 194.
  const double cx = kW / 2.0 + f.dx, headY = 112 + f.dy, bodyY = 200 + f.dy * 0.5;
  int body = L.body;
  if (f.aura) body = mix(body, rgb(110, 30, 120), 0.55);
  // Painted before the figure, so the glow shows only around him.
  if (f.aura) paintGlow(c, cx, headY + 20, 96, pal::kPurple, 0.7);

  Look finish;
  // The torso goes first so that the head overlaps it. The layer has its own coordinates, so each
  // shape in it must add ox and oy. The box leaves 6 px above the head and below the torso; larger
  // shapes need a larger box.
  layered(c, cx - 80, headY - 70, cx + 80, bodyY + 48, 160, finish, [&](Canvas& layer, double ox, double oy) {
    layer.fillEllipseVertical(cx + ox, bodyY + oy, 58, 42, lighten(body, 0.1), darken(body, 0.3));
    layer.fillCircleRadial(cx + ox, headY + oy, 64, lighten(body, 0.35), darken(body, 0.2));
  });
  // Bow tie in the look's accent.
  c.fillPolygon({cx - 26, bodyY - 42, cx, bodyY - 32, cx - 26, bodyY - 20}, L.accent);
  c.fillPolygon({cx + 26, bodyY - 42, cx, bodyY - 32, cx + 26, bodyY - 20}, L.accent);
  c.fillCircle(cx, bodyY - 31, 6, darken(L.accent, 0.3));
  // The gloss shifts by at most 4 px where the face shifts by 16, so the head seems to turn under
  // a fixed light.
  c.fillEllipse(cx - 24 + f.lookX * 4, headY - 34, 14, 8, kWhite, 0.35);  // gloss

  // Eyes, mouth, blush and tears hang on fx; hat, sweat and stars hang on cx and stay put when he
  // looks aside.
  const double fx = cx + f.lookX * 16;  // the face turns with the head
  const double ey = headY - 8, my = headY + 28;
  if (f.flush) {
    c.fillEllipse(fx - 40, my - 10, 14, 8, pal::kRed, 0.55);
    c.fillEllipse(fx + 40, my - 10, 14, 8, pal::kRed, 0.55);
  }
  const int ink = pal::kInk;
  // s is -1 for the left eye and 1 for the right; a term multiplied by s is mirrored about the
  // nose.
  for (int s : {-1, 1}) {
    const double ex = fx + s * 24;
    switch (f.eye) {
      case Face::Eye::Open:
        c.fillEllipse(ex, ey, 13, 16, kWhite);
        c.fillCircle(ex + f.pupilX, ey + 3, 7, ink);
        c.fillCircle(ex + f.pupilX - 2, ey, 2.5, kWhite);
        break;
      case Face::Eye::Odd: {
        // The left eye is twice the size of the right, and the pupils move in opposite directions,
        // scaled to 8.1 and about 4 px.
        const double r = s < 0 ? 18 : 9;
        c.fillCircle(ex, ey, r, kWhite);
        c.fillCircle(ex + f.pupilX * (s < 0 ? 1 : -1), ey + 2, r * 0.45, ink);
        break;
      }
      case Face::Eye::Wide:
        c.fillCircle(ex, ey - 2, 19, kWhite);
        c.strokeCircle(ex, ey - 2, 19, 3, ink);
        c.fillCircle(ex, ey - 2, 4, ink);
        break;
      case Face::Eye::Arc:
        c.strokePolygon(arcPoints(ex, ey + 6, 13, 20, 160), 5, ink, 1, false);
        break;
      case Face::Eye::Closed:
        c.line(ex - 12, ey + 4, ex + 12, ey + 4, 5, ink);
        break;
      case Face::Eye::Squeeze:
        // ">" on the left, "<" on the right: squeezed shut toward the nose.
        c.line(ex - s * 11, ey - 6, ex + s * 9, ey + 2, 5, ink);
        c.line(ex + s * 9, ey + 2, ex - s * 11, ey + 10, 5, ink);
        break;
      case Face::Eye::Glow:
        paintGlow(c, ex, ey, 20, pal::kRed, 0.9);
        c.fillPolygon({ex - 13, ey - 4 - s * 6, ex + 13, ey - 4 + s * 6, ex + 10, ey + 8, ex - 10, ey + 8},
                      rgb(255, 60, 40));
        c.fillCircle(ex, ey + 3, 3, rgb(255, 240, 120));
        break;
    }
    switch (f.brow) {
      case Face::Brow::Angry: c.line(ex - s * 16, ey - 26, ex + s * 12, ey - 14, 6, ink); break;
      case Face::Brow::Sad: c.line(ex - s * 14, ey - 16, ex + s * 12, ey - 26, 5, ink); break;
      case Face::Brow::Raised: c.strokePolygon(arcPoints(ex, ey - 14, 14, 30, 150), 4, ink, 1, false); break;
      case Face::Brow::None: break;
    }
  }
  switch (f.mouth) {
    case Face::Mouth::Flat: c.line(fx - 16, my, fx + 16, my, 5, ink); break;
    case Face::Mouth::Smile: c.strokePolygon(arcPoints(fx, my - 12, 20, 210, 330), 5, ink, 1, false); break;
    case Face::Mouth::Frown: c.strokePolygon(arcPoints(fx, my + 14, 18, 35, 145), 5, ink, 1, false); break;
    case Face::Mouth::Wavy: {
      std::vector<double> p;
      // Nine points 5 px apart from fx - 20 to fx + 20, by turns 4 px above and below the line.
      for (int i = 0; i <= 8; ++i) p.insert(p.end(), {fx - 20 + 5.0 * i, my + (i % 2 ? 4.0 : -4.0)});
      c.strokePolygon(p, 4, ink, 1, false);
      break;
    }
    case Face::Mouth::Open: {
      // Opening the mouth stretches it more in height than in width: at 0.25 the radii are 12 by
      // 11, at 0.8 they are 16.4 by 22. Talk switches between these two.
      const double ry = 6 + 20 * f.mouthOpen, rx = 10 + 8 * f.mouthOpen;
      c.fillEllipse(fx, my + ry * 0.4, rx, ry, rgb(90, 20, 40));
      c.fillEllipse(fx, my + ry * 0.9, rx * 0.6, ry * 0.35, pal::kPink);
      c.strokeEllipse(fx, my + ry * 0.4, rx, ry, 4, ink);
      break;
    }
    case Face::Mouth::BigSmile: {
      std::vector<double> p = arcPoints(fx, my - 8, 26, 190, 350);
      c.fillPolygon(p, rgb(90, 20, 40));
      c.fillEllipse(fx, my + 10, 12, 6, pal::kPink);
      c.strokePolygon(p, 4, ink);
      break;
    }
    case Face::Mouth::Teeth:
      c.fillRoundRect(fx - 24, my - 8, 48, 20, 6, kWhite);
      for (int i = 1; i < 4; ++i) c.line(fx - 24 + 12 * i, my - 8, fx - 24 + 12 * i, my + 12, 2, ink);
      c.line(fx - 24, my + 2, fx + 24, my + 2, 2, ink);
      c.strokeRoundRect(fx - 24, my - 8, 48, 20, 6, 4, ink);
      break;
    case Face::Mouth::Fangs: {
      std::vector<double> p = arcPoints(fx, my - 16, 28, 200, 340);
      c.fillPolygon(p, rgb(60, 0, 20));
      c.fillPolygon({fx - 16, my - 6, fx - 8, my - 6, fx - 12, my + 6}, kWhite);
      c.fillPolygon({fx + 8, my - 6, fx + 16, my - 6, fx + 12, my + 6}, kWhite);
      c.strokePolygon(p, 4, ink);
      break;
    }
  }
  if (f.tears) {
    for (int s : {-1, 1}) {
      // With six images the tears drop about 6.7 px per image and start again at the eye after the
      // last.
      const double ty = ey + 14 + 40 * f.tearT;
      c.fillEllipse(fx + s * 30, ty, 5, 8, pal::kCyan);
    }
  }
  if (f.sweat) {
    c.fillEllipse(cx + 62, headY - 30 + 6 * (frame % 2), 6, 10, pal::kCyan);
    c.fillEllipse(cx - 64, headY - 18, 5, 8, pal::kCyan, 0.8);
  }
  if (f.sparkles) {
    // This star runs through sizes 8, 12 and 16 while the other runs through 12, 10 and 8, so one
    // swells as the other shrinks. Six images hold whole rounds of both 2 and 3, so the sparkle
    // repeats cleanly.
    const double s = 8 + 4 * (frame % 3);
    paintStar(c, cx - 74, headY - 40, s, pal::kYellow, 4, 0.35);
    paintStar(c, cx + 76, headY - 50 + 8 * (frame % 2), 16 - s * 0.5, pal::kYellow, 4, 0.35);
  }
  // Last, so that the hat lies over the brow and the head's edge.
  paintHat(c, L.hat, cx, headY - 70, L.accent);
}

}  // namespace

const std::array<const char*, kEmoteCount>& emoteNames() { return kEmotes; }

// The name must match exactly, letter case included; any other name gives -1.
int emoteIndex(std::string_view emote) {
  for (int i = 0; i < kEmoteCount; ++i)
    if (emote == kEmotes[static_cast<std::size_t>(i)]) return i;
  return -1;
}

// An emote out of range has no sprite, but a look out of range falls back to look 0, so a bad look
// still shows a host.
SpriteId hostSprite(int emote, int look) {
  if (emote < 0 || emote >= kEmoteCount) return kNoSprite;
  if (look < 0 || look >= kHostLooks) look = 0;
  // Built once, on the first call, with a sprite for each pair of emote and look; later calls only
  // read the table.
  static std::array<std::array<SpriteId, kHostLooks>, kEmoteCount> ids = [] {
    std::array<std::array<SpriteId, kHostLooks>, kEmoteCount> t{};
    for (int e = 0; e < kEmoteCount; ++e)
      for (int l = 0; l < kHostLooks; ++l) {
        // Emote Talk is spr_ZaruTalk for look 0 and spr_SV3Talk for look 3.
        const std::string name = l == 0 ? std::string("spr_Zaru") + kEmotes[static_cast<std::size_t>(e)]
                                        : "spr_SV" + std::to_string(l) + kEmotes[static_cast<std::size_t>(e)];
        // This speed keeps each image up for kEmoteFramesPerImage frames while imageSpeed is 1;
        // emoteFrames counts on the same figure.
        SpriteDef d = centredSpriteDef(name, kW, kH, kImages[static_cast<std::size_t>(e)], "TxGrp_Host",
                                       1.0 / kEmoteFramesPerImage);
        // Places the host by a point 150 px down the 250 px image, a little below its middle.
        d.yorigin = 150;
        // Only the run's look is ever drawn, so the group is never loaded whole: each
        // sprite paints on its first draw.
        d.paint = [e, l](Canvas& c, int frame) { paintHost(c, e, l, frame); };
        t[static_cast<std::size_t>(e)][static_cast<std::size_t>(l)] = Sprites::add(std::move(d));
      }
    return t;
  }();
  return ids[static_cast<std::size_t>(emote)][static_cast<std::size_t>(look)];
}

// Measures with look 0, because all looks share the image counts. Talk has 4 images, so 2 cycles
// last 8 times kEmoteFramesPerImage and half a cycle 2 times. A bad emote or a count of 0 or less
// gives 0, which Zaru takes as no end.
int emoteFrames(int emote, double cycles) {
  if (emote < 0 || emote >= kEmoteCount || cycles <= 0) return 0;
  const SpriteDef& d = Sprites::def(hostSprite(emote, 0));
  return static_cast<int>(d.frames * kEmoteFramesPerImage * cycles);
}

// No level, or an SVID outside the table, gives look 0.
int hostLook() {
  const LvlMGMT* l = lvl();
  const int id = l ? static_cast<int>(l->SVID) : 0;
  return id >= 0 && id < kHostLooks ? id : 0;
}

// ---- controller ----

void ZaruMGMT::onCreate() {
  for (int e = 0; e < kEmoteCount; ++e)
    for (int l = 0; l < kHostLooks; ++l)
      Tables[static_cast<std::size_t>(e)][static_cast<std::size_t>(l)] = hostSprite(e, l);
}

void ZaruMGMT::onTimer(int n) {
  // Five cycles, then the idle host's own end timer leads back here.
  if (n == kRest) ZaruEmote("IdleNeutral", 5, false);
}

// The look is read at each call, not kept from creation, so a changed SVID shows from the next
// emote on.
SpriteId ZaruMGMT::spriteFor(int emote) const {
  if (emote < 0 || emote >= kEmoteCount) return kNoSprite;
  return Tables[static_cast<std::size_t>(emote)][static_cast<std::size_t>(hostLook())];
}

// ---- host ----

namespace {
// Covers the frames before the emote is looked up, and works without a ZaruMGMT.
SpriteId restingSprite() {
  const ZaruMGMT* m = rt().first<ZaruMGMT>();
  return m ? m->spriteFor(kIdleNeutral) : hostSprite(kIdleNeutral, hostLook());
}
}  // namespace

void Zaru::onCreate() {
  sprite = restingSprite();
  imageSpeed = 1;
  // The wait of one frame matters: ZaruEmote fills in the name and cycles only after the host has
  // been created.
  setTimer(kEmote, 1);
}

void Zaru::onTimer(int n) {
  if (n == kEmote) {
    const int e = emoteIndex(ZaruEmoteName);
    if (e < 0) return;  // an unknown emote: rest until the next request
    const ZaruMGMT* m = rt().first<ZaruMGMT>();
    sprite = m ? m->spriteFor(e) : hostSprite(e, hostLook());
    imageIndex = 0;
    imageSpeed = 1;
    const int frames = emoteFrames(e, AnimIterations);
    // With no end timer the emote goes on until the next request, which is how a cycle count of 0
    // loops for good.
    if (frames > 0) setTimer(kEmoteEnd, frames);
  } else if (n == kEmoteEnd) {
    // The return to rest goes by way of the controller, because ZaruEmote destroys the living
    // hosts and would here destroy the one whose timer is running.
    if (Entity* m = rt().first<ZaruMGMT>()) m->setTimer(ZaruMGMT::kRest, 1);
  }
}

void Zaru::reflect(FieldVisitor& v) {
  v.field("ZaruEmote", ZaruEmoteName);
  v.field("AnimIterations", AnimIterations);
}

// Requests are dropped while ZaruOverride is set, and that includes the return to rest: a locked
// emote plays on past its cycles until the flag is cleared.
void ZaruEmote(std::string_view emote, double cycles, bool lock) {
  LvlMGMT* l = lvl();
  if (l && l->ZaruOverride != 0) return;
  // At any other TutSeq the host is left as he is, yet a lock asked for below is still set.
  if (TutSeq == -1) {
    // Clears out every living host first, so that two never stand on the same spot.
    for (Entity* e : rt().all(Zaru::classInfo()))
      if (e->alive()) e->destroy();
    auto* host = rt().create<Zaru>(kHostX, kHostY, "LevelEnt1");
    host->sprite = restingSprite();
    host->ZaruEmoteName = std::string(emote);
    host->AnimIterations = cycles;
  }
  // Set last, since the test at the top would otherwise drop this very request. Without a level
  // there is nowhere to keep the lock.
  if (lock && l) l->ZaruOverride = 1;
}

GLORP_REGISTER(ZaruMGMT)
GLORP_REGISTER(Zaru)

}  // namespace glorp
