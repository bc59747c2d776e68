// The one description panel of the game: a coloured name with a row of badges after it
// and a rich-text body on a stretched backer, in screen space, always on screen; a second
// box without a name may hang below it. Items, foods, offers, perks, prompts and
// challenges all describe themselves through it. The item engine implements it.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include "platform/gfx.h"
#include "platform/sprite.h"

namespace glorp {

// Room coordinates to screen space, by this frame's view.
double room_x_to_gui(double x);
double room_y_to_gui(double y);

// The width item and offer panels are drawn at, in screen pixels.
inline constexpr double kItemPanelWidth = 528;

struct TooltipStyle {
  std::vector<SpriteId> badges;
  double badgeFrame = 0;
  bool placeBelow = false;  // hang under the box whose bottom is at y
  bool draw = true;         // false: only measure
  int bodyColour = kWhite;
};

// Draws one box whose bottom-left corner is (x, y) in room coordinates and returns its
// height in screen pixels. An empty name draws none, though the box keeps a name line's
// room below its body.
double DrawTooltip(std::string_view name, int nameColour, std::string_view body, double x, double y,
                   double width, SpriteId backer, double alpha, const TooltipStyle& style = {});
double GetTooltipHeight(std::string_view name, std::string_view body, double width);
// The main box and, when `secondBody` is not empty, a note box below it; the pair stays
// on screen as one.
void DrawTooltipCombo(std::string_view name, int nameColour, std::string_view body, double x, double y,
                      double width, SpriteId backer, std::string_view secondBody, SpriteId secondBacker,
                      double alpha, const std::vector<SpriteId>& badges = {}, double badgeFrame = 0);

class Canvas;

// The panel's backers and badges.
namespace tooltip_spr {
// A backer of the house look with its rim and face colours, and a round badge whose
// symbol is painted centred on (x, y); both registered under the name.
SpriteId makeBacker(const char* name, int rim, int face);
using BadgeSymbol = std::function<void(Canvas& c, double x, double y)>;
SpriteId makeBadge(const char* name, int plate, BadgeSymbol symbol);
SpriteId backerItem();       // a base item
SpriteId backerFood();       // a base food
SpriteId backerUpgraded();   // an upgraded item or food
SpriteId backerPreview();    // the preview of an upgrade
SpriteId backerCorrupted();  // the note under a corrupted item
SpriteId backerEvil();       // the note under an evil item
SpriteId backerPerkFood();   // the note under a food that grants a perk
SpriteId badgeItem();
SpriteId badgeFood();
SpriteId badgeRare();
SpriteId badgeUltraRare();
SpriteId badgeUpgraded();
SpriteId badgeCorrupted();
SpriteId badgeEvil();
}  // namespace tooltip_spr

}  // namespace glorp
