// Sprites are data: frames, origin, size, own speed, mask and the texture group they
// belong to. Their pixels come from painters (our own drawing code) run when the group is
// requested; headless runs that draw nothing never paint.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace glorp {

using SpriteId = int;
inline constexpr SpriteId kNoSprite = -1;

class Canvas;  // our CPU rasteriser, platform/canvas.h

enum class MaskKind { Rect, Circle, Ellipse };

struct SpriteDef {
  std::string name;
  int width = 1, height = 1;
  double xorigin = 0, yorigin = 0;
  int frames = 1;
  double speed = 1;  // images per game frame at imageSpeed 1
  MaskKind mask = MaskKind::Rect;
  // Mask box in sprite pixels (defaults to the whole image when right <= left).
  double maskLeft = 0, maskTop = 0, maskRight = 0, maskBottom = 0;
  std::string group = "General";  // texture group
  // Paints one frame into a width x height canvas (transparent at the start).
  std::function<void(Canvas&, int frame)> paint{};
};

// A sprite with its origin at its centre, the usual shape of the game's pieces.
SpriteDef centredSpriteDef(std::string name, int w, int h, int frames, std::string group, double speed = 1,
                           MaskKind mask = MaskKind::Rect);

// Puts a sprite into the table with its painter, the counterpart of synth::defineSound:
//   static const SpriteId id = defineSprite(centredSpriteDef("spr_Peg", 84, 84, 1, kGroup), paintPeg);
// A shape of its own is written out field by field: defineSprite({.name = ..., .width = ...}, paint).
SpriteId defineSprite(SpriteDef def, std::function<void(Canvas&, int frame)> paint);

class Sprites {
 public:
  static SpriteId add(SpriteDef def);           // replaces a sprite of the same name
  static SpriteId find(std::string_view name);  // kNoSprite when unknown
  static SpriteId get(std::string_view name);   // logs and returns kNoSprite when unknown
  static const SpriteDef& def(SpriteId id);
  static int count();
  // Counts up whenever a sprite is added or replaced, so what was worked out from the
  // definitions knows when it is stale.
  static std::uint64_t generation();
  static std::vector<SpriteId> inGroup(std::string_view group);
};

// Texture groups load on request: "fetch" paints at once, "request" queues in order and
// completes over the following frames. State 0 = not loaded, 1 = queued, 2 = ready.
class TextureGroups {
 public:
  static void fetch(std::string_view group);
  static void request(std::string_view group);
  static int state(std::string_view group);
  static void stepLoading();  // called by the frame loop; finishes one queued group
  static void reset();
  static std::vector<std::string> queued();  // requested, not yet loaded, in order

  // Back ends that hold pixels register here to paint a group's sprites when it loads
  // (fetch or the frame its request completes). With nobody listening, as in headless
  // runs, a group just becomes ready. Returns a handle for removeLoadListener.
  using LoadListener = std::function<void(std::string_view group)>;
  static int addLoadListener(LoadListener f);
  static void removeLoadListener(int handle);
};

}  // namespace glorp
