/*
 * Measures and draws the description boxes and makes the backers and badges they use. Callers give
 * positions in room coordinates, which are converted through the current view; y is normally the
 * bottom edge and the box grows upward from it. Height is measured before anything is drawn, with
 * the same fonts and text width, so a change to one side needs the same change on the other. The
 * combined form places a note box first, lifts the main box if the note needs the room, and draws
 * both through the single-box routine, which restores the shared Gfx state it changes.
 */
#include "items/tooltip.h"

#include <algorithm>
#include <cmath>

#include "core/localisation.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Taken off both sides of the text, so a box of width 400 wraps its text at 340. Half of it, 15,
// goes above the text and half below.
constexpr double kMargin = 30;  // the large layout, which is always on
constexpr int kHeadingFont = 16;
constexpr int kBodyFont = 12;

int headingFont() { return LocalEqualFont(kHeadingFont); }
int bodyFont() { return LocalEqualFont(kBodyFont); }

// ---- art ----

constexpr const char* kGroup = "General";
// The size the backer is painted at, not the size on screen: DrawTooltip stretches it to the box
// it has measured.
constexpr int kBackerW = 528, kBackerH = 240;
constexpr int kBadge = 40;
constexpr double kBadgeGap = 10;  // before each badge after the name

const art::Look kSymbolLook{art::pal::kInk, 2, false, 0};

}  // namespace

namespace tooltip_spr {
using namespace art;
SpriteId makeBacker(const char* name, int rim, int face) {
  SpriteDef d;
  d.name = name;
  d.width = kBackerW;
  d.height = kBackerH;
  d.group = kGroup;
  // Captures the colours by value, because the definition holds on to the painter after this
  // function has returned.
  d.paint = [rim, face](Canvas& c, int) {
    using namespace art;
    // Room for the outline: the panel sits a few pixels inside its sprite.
    paintPanel(c, 6, 6, kBackerW - 12, kBackerH - 14, face, 22, Look{pal::kInk, 4, true, 0.35});
    c.strokeRoundRect(12, 12, kBackerW - 24, kBackerH - 26, 17, 3, rim, 0.9);
  };
  return Sprites::add(d);
}

// A round badge: a plate in its colour with a symbol; the frames wobble the symbol a
// little, as hand-drawn pieces do.
SpriteId makeBadge(const char* name, int plate, BadgeSymbol symbol) {
  SpriteDef d = centredSpriteDef(name, kBadge, kBadge, 3, kGroup, 0);
  d.paint = [plate, symbol](Canvas& c, int frame) {
    using namespace art;
    paintBlob(c, kBadge / 2.0, kBadge / 2.0 - 1, kBadge / 2.0 - 5, plate, frame + 3, 0.05,
              Look{pal::kInk, 3, false, 0});
    // Frame 0 puts the symbol at 19.5, 19, frame 1 at 20, 19.5 and frame 2 at 20.5, 19, so the
    // wobble stays within one pixel.
    symbol(c, kBadge / 2.0 + (frame - 1) * 0.5, kBadge / 2.0 - 1 + (frame == 1 ? 0.5 : 0));
  };
  return Sprites::add(d);
}

// Registered on the first call and kept in a static, so repeated calls return the same id without
// adding the sprite again. The other backers and the badges work the same way.
SpriteId backerItem() {
  static const SpriteId id = makeBacker("DescBox1", rgb(120, 230, 240), mix(pal::kPanelDark, rgb(20, 70, 90), 0.5));
  return id;
}
SpriteId backerFood() {
  static const SpriteId id = makeBacker("DescBox9", rgb(255, 200, 150), mix(pal::kPanelDark, rgb(90, 50, 30), 0.5));
  return id;
}
SpriteId backerUpgraded() {
  static const SpriteId id = makeBacker("DescBox3", rgb(255, 150, 230), mix(pal::kPanelDark, rgb(90, 30, 80), 0.5));
  return id;
}
SpriteId backerPreview() {
  static const SpriteId id = makeBacker("DescBox3_Flash", rgb(255, 240, 250), mix(pal::kPanel, rgb(140, 50, 120), 0.5));
  return id;
}
SpriteId backerCorrupted() {
  static const SpriteId id = makeBacker("DescBox6", rgb(150, 255, 120), rgb(36, 24, 48));
  return id;
}
SpriteId backerEvil() {
  static const SpriteId id = makeBacker("DescBox16", rgb(255, 70, 70), rgb(50, 14, 22));
  return id;
}
SpriteId backerPerkFood() {
  static const SpriteId id = makeBacker("DescBox2", pal::kGold, mix(pal::kPanelDark, rgb(80, 64, 10), 0.5));
  return id;
}
SpriteId badgeItem() {
  static const SpriteId id = makeBadge("Sub_Item", rgb(60, 200, 225), [](Canvas& c, double x, double y) {
    // A little crate.
    layered(c, x - 9, y - 9, x + 9, y + 9, 18, kSymbolLook, [&](Canvas& l, double dx, double dy) {
      // The layered painter is handed an offset, and each shape must add dx and dy to its position
      // or it would come apart from the rest of the symbol.
      l.fillRoundRect(x - 8 + dx, y - 8 + dy, 16, 16, 3, rgb(255, 236, 170));
      l.line(x - 8 + dx, y - 2 + dy, x + 8 + dx, y - 2 + dy, 2, rgb(190, 130, 60));
    });
  });
  return id;
}
SpriteId badgeFood() {
  static const SpriteId id = makeBadge("Sub_Food", rgb(255, 170, 110), [](Canvas& c, double x, double y) {
    // An apple with a leaf.
    layered(c, x - 9, y - 11, x + 9, y + 9, 18, kSymbolLook, [&](Canvas& l, double dx, double dy) {
      l.fillCircle(x + dx, y + 2 + dy, 8, rgb(240, 60, 70));
      l.fillEllipse(x + 4 + dx, y - 8 + dy, 4, 2.5, rgb(90, 210, 90));
    });
  });
  return id;
}
SpriteId badgeRare() {
  static const SpriteId id = makeBadge("Sub_RareItem", rgb(70, 120, 255), [](Canvas& c, double x, double y) {
    paintStar(c, x, y, 11, pal::kGold, 5, 0.5, kSymbolLook);
  });
  return id;
}
SpriteId badgeUltraRare() {
  static const SpriteId id = makeBadge("Sub_UltraRareItem", rgb(170, 80, 255), [](Canvas& c, double x, double y) {
    paintStar(c, x - 7, y + 3, 6.5, pal::kGold, 5, 0.5, kSymbolLook);
    paintStar(c, x + 7, y + 3, 6.5, pal::kGold, 5, 0.5, kSymbolLook);
    // Painted last, so the upper star lies over the two lower ones where their points meet.
    paintStar(c, x, y - 6, 6.5, pal::kGold, 5, 0.5, kSymbolLook);
  });
  return id;
}
SpriteId badgeUpgraded() {
  static const SpriteId id = makeBadge("Sub_Upgr", rgb(255, 110, 200), [](Canvas& c, double x, double y) {
    paintIcon(c, Icon::Plus, x, y, 20, pal::kText, kSymbolLook);
  });
  return id;
}
SpriteId badgeCorrupted() {
  static const SpriteId id = makeBadge("Sub_Corrupted", rgb(70, 40, 100), [](Canvas& c, double x, double y) {
    // A green crack.
    layered(c, x - 10, y - 10, x + 10, y + 10, 18, kSymbolLook, [&](Canvas& l, double dx, double dy) {
      l.fillPolygon({x - 3 + dx, y - 11 + dy, x + 4 + dx, y - 11 + dy, x + 1 + dx, y - 2 + dy, x + 6 + dx,
                     y - 2 + dy, x - 4 + dx, y + 11 + dy, x - 1 + dx, y + 1 + dy, x - 6 + dx, y + 1 + dy},
                    rgb(140, 255, 90));
    });
  });
  return id;
}
SpriteId badgeEvil() {
  static const SpriteId id = makeBadge("Sub_Evil", rgb(200, 30, 40), [](Canvas& c, double x, double y) {
    // Two horns over a grin.
    layered(c, x - 11, y - 11, x + 11, y + 9, 18, kSymbolLook, [&](Canvas& l, double dx, double dy) {
      l.fillPolygon({x - 9 + dx, y - 1 + dy, x - 10 + dx, y - 11 + dy, x - 3 + dx, y - 4 + dy}, rgb(255, 230, 230));
      // Mirrors the horn above by negating the x offsets; a change to one needs the same change in
      // the other.
      l.fillPolygon({x + 9 + dx, y - 1 + dy, x + 10 + dx, y - 11 + dy, x + 3 + dx, y - 4 + dy}, rgb(255, 230, 230));
      l.fillEllipse(x + dx, y + 4 + dy, 7, 3.5, rgb(255, 230, 230));
    });
  });
  return id;
}
}  // namespace tooltip_spr

// Takes the position within the view and scales it to the GUI: with a view at 100 that is 960 wide
// and a GUI of 1920, x 580 becomes 960. A view without width returns x unchanged, which avoids
// dividing by zero.
double room_x_to_gui(double x) {
  const View& v = rt().view();
  return v.w > 0 ? (x - v.x) * rt().gfx().guiWidth() / v.w : x;
}

double room_y_to_gui(double y) {
  const View& v = rt().view();
  return v.h > 0 ? (y - v.y) * rt().gfx().guiHeight() / v.h : y;
}

// Returns the height in GUI units: heading, wrapped body and one margin. It has to switch fonts to
// measure, so it puts the caller's font back before returning.
double GetTooltipHeight(std::string_view name, std::string_view body, double width) {
  Gfx& g = rt().gfx();
  const int before = g.font();
  const double tw = width - 2 * kMargin;
  g.setFont(headingFont());
  // A box without a name keeps a name line's room all the same.
  double h = g.richTextHeight(name.empty() ? std::string_view("A") : name, tw);
  g.setFont(bodyFont());
  h += g.richTextHeight(body, tw) + kMargin;
  g.setFont(before);
  return h;
}

double DrawTooltip(std::string_view name, int nameColour, std::string_view body, double x, double y,
                   double width, SpriteId backer, double alpha, const TooltipStyle& style) {
  const double h = GetTooltipHeight(name, body, width);
  // Lets a caller ask for the height alone; nothing has been drawn or changed by this point.
  if (!style.draw) return h;
  Gfx& g = rt().gfx();
  double gx = room_x_to_gui(x), gy = room_y_to_gui(y);
  const double prevAlpha = g.alpha();
  const int prevColour = g.colour(), prevFont = g.font();
  const HAlign ha = g.hAlign();
  const VAlign va = g.vAlign();
  g.setAlpha(alpha);
  // Turns y from the bottom edge into a line above the box: with gy 600 and h 100, gy becomes 715
  // and the box spans 615 to 715, leaving a gap of 15.
  if (style.placeBelow) gy += h + kMargin / 2;
  // On screen, in this order: the bottom edge wins, so a box too tall for the screen stands on it.
  if (gy - h < 0) gy = h;
  if (gy > g.guiHeight()) gy = g.guiHeight();
  // Across, the left edge is tested last, so a box wider than the screen starts at 0 and runs off
  // to the right.
  if (gx + width > g.guiWidth()) gx = g.guiWidth() - width;
  if (gx < 0) gx = 0;

  g.spriteStretched(backer, 0, gx, gy - h, width, h, kWhite, alpha * 0.95);
  const double left = gx + kMargin, tw = width - 2 * kMargin;
  double top = gy - h + kMargin / 2;
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  if (!name.empty()) {
    g.setFont(headingFont());
    g.setColour(nameColour);
    g.text(left, top, name);
    const double nameH = g.textHeight(name);
    double bx = left + g.textWidth(name);
    // A long name with many badges: the badges shrink (to no less than half) to stay in the box.
    double need = 0;
    for (SpriteId b : style.badges)
      if (b != kNoSprite) need += kBadgeGap + Sprites::def(b).width;
    const double room = left + tw - bx;
    // Three badges 40 wide need 150 with their gaps. In a room of 100 they shrink to about 0.67;
    // at 75 or less they stay at 0.5 and may pass the text's right edge.
    const double s = need > room ? std::clamp(room / need, 0.5, 1.0) : 1.0;
    for (SpriteId b : style.badges) {
      if (b == kNoSprite) continue;
      const SpriteDef& d = Sprites::def(b);
      bx += kBadgeGap * s;
      // Adding the scaled origin puts the badge's left edge at bx, whatever its origin. Down, the
      // badge is centred on the name's line; the extra term is zero when the origin is at half
      // height.
      g.spriteExt(b, style.badgeFrame, bx + d.xorigin * s, top + nameH / 2 + (d.yorigin - d.height / 2.0) * s, s, s,
                  0, kWhite, alpha);
      bx += d.width * s;
    }
    // Skipped for an empty name, so the body then starts at the top and the heading's reserved
    // room stays free beneath it.
    top += nameH;
  }
  g.setFont(bodyFont());
  g.setColour(style.bodyColour);
  g.richText(left, top, body, tw);

  g.setAlpha(prevAlpha);
  g.setColour(prevColour);
  g.setFont(prevFont);
  g.setHAlign(ha);
  g.setVAlign(va);
  return h;
}

void DrawTooltipCombo(std::string_view name, int nameColour, std::string_view body, double x, double y,
                      double width, SpriteId backer, std::string_view secondBody, SpriteId secondBacker,
                      double alpha, const std::vector<SpriteId>& badges, double badgeFrame) {
  Gfx& g = rt().gfx();
  const double h = GetTooltipHeight(name, body, width);
  // Moved here and not left to DrawTooltip's own limits, so that the note below is placed from the
  // moved edge too.
  if (h > room_y_to_gui(y)) y += h - room_y_to_gui(y);
  if (!secondBody.empty()) {
    TooltipStyle below;
    below.placeBelow = true;
    const double h2 = DrawTooltip({}, kWhite, secondBody, x, y, width, secondBacker, alpha, below);
    // The note is held at the bottom edge; the main box sits right on top of it.
    const double over = room_y_to_gui(y) + h2 + kMargin / 2 - g.guiHeight();
    if (over > 0) y -= over;
  }
  TooltipStyle main;
  main.badges = badges;
  main.badgeFrame = badgeFrame;
  // Drawn after the note, so the main box lies on top if the two overlap.
  DrawTooltip(name, nameColour, body, x, y, width, backer, alpha, main);
}

}  // namespace glorp
