/*
 * Draws the pictures held items use and synthesises their sounds, each registered once and then
 * handed out by id. A getter registers on its first call and keeps the id in a function-local
 * static; the initialiser at the end calls the getters during start-up, so later calls only read
 * the id. ItemSprite picks one picture for a class, and ApplyItemSkins writes those picks into the
 * class records before skins overwrite some of them. The catalogue's tiers, augments and classes
 * must be filled before that call.
 */
#include "items/item_art.h"

#include <cmath>
#include <string>

#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/names.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "items/item_skins.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

namespace {

constexpr const char* kGroup = "TxGrp_PegsItems";
// The plate painter uses fixed coordinates around the centre (48, 48), so another size would need
// its numbers changed too.
constexpr int kItemSize = 96;

// The values index the id and name arrays in plateSprite, so the orders must agree, and a new
// plate needs both arrays and the start-up loop extended.
enum class Plate { Common, Rare, UltraRare, Corrupted, Evil };

struct PlateLook {
  int face, gem;
  int points;  // of the gem's star; 0 for a round gem
};

PlateLook lookOf(Plate p) {
  using namespace art::pal;
  switch (p) {
    case Plate::Common:
      return {kBlue, kCyan, 0};
    case Plate::Rare:
      return {kPurple, kPink, 4};
    case Plate::UltraRare:
      return {kGoldDark, kYellow, 5};
    case Plate::Corrupted:
      return {art::darken(kGreen, 0.45), kGreen, 3};
    case Plate::Evil:
      return {art::darken(kRed, 0.5), kRed, 6};
  }
  return {kBlue, kCyan, 0};
}

// A trinket on a rounded badge: the badge in the rarity's colour, a gem on it whose
// shape tells the rarity apart without colour.
void paintItemPlate(Canvas& c, Plate p) {
  const PlateLook l = lookOf(p);
  art::paintPanel(c, 12, 12, 72, 72, l.face, 20);
  c.strokeRoundRect(18, 18, 60, 60, 15, 2.5, art::lighten(l.face, 0.45), 0.6);
  if (l.points == 0)
    art::paintGlossyDisc(c, 48, 47, 19, l.gem);
  else
    art::paintStar(c, 48, 48, 23, l.gem, l.points, l.points == 3 ? 0.42 : 0.5);
  if (p == Plate::Evil) {
    // Two slit eyes: the evil plate is never mistaken for a rare one.
    c.fillEllipse(41, 47, 3, 6, art::pal::kInk);
    c.fillEllipse(55, 47, 3, 6, art::pal::kInk);
  }
}

SpriteId plateSprite(Plate p) {
  static SpriteId ids[5] = {kNoSprite, kNoSprite, kNoSprite, kNoSprite, kNoSprite};
  SpriteId& id = ids[static_cast<int>(p)];
  if (id == kNoSprite) {
    static const char* names[] = {"spr_ItemPlateCommon", "spr_ItemPlateRare", "spr_ItemPlateUltraRare",
                                  "spr_ItemPlateCorrupted", "spr_ItemPlateEvil"};
    SpriteDef d = centredSpriteDef(names[static_cast<int>(p)], kItemSize, kItemSize, 1, kGroup);
    // The plate is captured by value because the painter is stored with the sprite and can run
    // after this call has returned.
    d.paint = [p](Canvas& c, int) { paintItemPlate(c, p); };
    id = Sprites::add(std::move(d));
  }
  return id;
}

// The ring a corrupted or evil item stands on; frame 2 is the lifted look of a drag.
SpriteId backerSprite(bool evil) {
  static SpriteId ids[2] = {kNoSprite, kNoSprite};
  SpriteId& id = ids[evil ? 1 : 0];
  if (id == kNoSprite) {
    SpriteDef d =
        centredSpriteDef(evil ? "spr_ItemBackerEvil" : "spr_ItemBackerCorrupted", 112, 112, 3, kGroup);
    d.paint = [evil](Canvas& c, int f) {
      const int col = evil ? art::pal::kRed : art::pal::kGreen;
      // Frame 0 paints everything at 0.35. Frames 1 and 2 share 0.75 for the ring and its studs
      // and differ in the glow alone, 0.75 against 0.9.
      const double a = f == 0 ? 0.35 : 0.75;
      art::paintGlow(c, 56, 56, 54, col, f == 2 ? 0.9 : a);
      c.strokeCircle(56, 56, 48, 5, art::darken(col, 0.3), a);
      for (int i = 0; i < 8; ++i) {
        const double ang = i * 45.0;
        // The sine is subtracted because canvas y grows downwards, so i = 2 (90 degrees) lands at
        // the top, (56, 10). With radius 6 a stud reaches 52 from the centre, inside the
        // half-width of 56.
        auto pts = art::starPoints(56 + 46 * std::cos(ang * 3.14159265 / 180),
                                   56 - 46 * std::sin(ang * 3.14159265 / 180), 6, 0.45, evil ? 3 : 4);
        c.fillPolygon(pts, art::lighten(col, 0.3), a);
      }
    };
    id = Sprites::add(std::move(d));
  }
  return id;
}

// Adds a sprite on every call, so callers keep the id in a static. The painter is a plain function
// pointer, which a lambda with captures can't become.
SpriteId simple(const char* name, int w, int h, int frames, void (*paint)(Canvas&, int)) {
  SpriteDef d = centredSpriteDef(name, w, h, frames, kGroup);
  d.paint = paint;
  return Sprites::add(std::move(d));
}

void paintLock(Canvas& c, int) {
  c.fillRoundRect(6, 6, 84, 84, 18, art::pal::kBoardDeep, 0.75);
  art::paintIcon(c, art::Icon::Lock, 48, 48, 48, art::pal::kTextDim);
}

void paintError(Canvas& c, int) {
  art::paintGlossyDisc(c, 32, 32, 24, art::pal::kRed);
  c.line(22, 22, 42, 42, 6, kWhite);
  c.line(42, 22, 22, 42, 6, kWhite);
}

void paintLight(Canvas& c, int f) {
  // Frame 1 is the lit one; frame 0 is the lamp at rest.
  art::paintGlow(c, 48, 48, 46, art::pal::kYellow, f == 1 ? 0.9 : 0.2);
  c.fillCircle(48, 48, 12, f == 1 ? kWhite : art::pal::kGrey);
}

void paintDisabled(Canvas& c, int) {
  c.fillCircle(48, 48, 42, art::pal::kInk, 0.45);
  c.strokeCircle(48, 48, 36, 8, art::pal::kRed, 0.9);
  c.line(24, 72, 72, 24, 8, art::pal::kRed, 0.9);
}

void paintChargeBar(Canvas& c, int f) {
  // A short bar under the item that empties from the right: frame 32 full, 0 empty.
  const double full = 68;
  c.fillRoundRect(2, 2, 76, 14, 6, art::pal::kInk);
  c.fillRoundRect(6, 5, full, 8, 4, art::pal::kBoardDeep);
  // Computed in doubles, so each frame changes the width by 2.125: frame 16 gives 34 and frame 32
  // the full 68. Frame 0 gives 0, and the test below then leaves only the empty track.
  const double w = full * f / 32.0;
  if (w > 0.5) c.fillRoundRect(6, 5, w, 8, 4, art::mix(art::pal::kOrange, art::pal::kYellow, f / 32.0));
}

void paintEffectUp(Canvas& c, int) { art::paintArrow(c, 32, 56, 32, 8, 14, art::pal::kGreen); }

}  // namespace

// A sprite drawn for the class wins over any plate. The augment is tested before the tier, so a
// corrupted kind of tier 2 gets the green plate, not the gold one. A tier other than 1 or 2 ends
// at the common plate.
SpriteId ItemSprite(std::string_view className, double tier, std::string_view augment) {
  const SpriteId own = Sprites::find("spr_" + std::string(className));
  if (own != kNoSprite) return own;
  if (augment == "evil") return plateSprite(Plate::Evil);
  if (augment == "corrupted") return plateSprite(Plate::Corrupted);
  if (tier == 2) return plateSprite(Plate::UltraRare);
  if (tier == 1) return plateSprite(Plate::Rare);
  return plateSprite(Plate::Common);
}

// The order of the two passes matters: the first gives every class with a valid kind its plain
// picture, the second overwrites the classes tied to a skin. A skin that is switched off still
// writes, putting the base sprite back, so the call can be repeated after a toggle changes.
void ApplyItemSkins(const ItemMGMT& im) {
  for (ItemClassData* d : ItemClasses()) {
    if (!im.validKind(d->kind)) continue;
    const auto k = static_cast<std::size_t>(d->kind);
    d->info->defaultSprite = ItemSprite(d->name, im.ItemTier[k], im.ItemAugment[k]);
  }
  const GAME* g = game();
  // Without a GAME the count is 0, so the loop never runs and g is not dereferenced.
  const std::size_t skins = g ? g->ItemSkin_Toggle.size() : 0;
  // Bounded by both the toggle list and kItemSkins, so a list shorter or longer than the skin
  // count is read only where they overlap.
  for (std::size_t s = 0; s < skins && s < static_cast<std::size_t>(kItemSkins); ++s) {
    for (int level = 0; level <= 1; ++level) {
      // One skin can dress two kinds, one for each level, and both follow the same toggle.
      const int kind = GetItemSkinAssociation(static_cast<int>(s), level);
      if (!im.validKind(kind)) continue;
      const ClassInfo* ci = tableClass(im.ItemObj[static_cast<std::size_t>(kind)]);
      const ItemClassData* d = ci ? itemClassData(*ci) : nullptr;
      if (!d) continue;
      d->info->defaultSprite = g->ItemSkin_Toggle[s] != 0 ? GetItemSkinSprite(static_cast<int>(s), level)
                                                          : GetItemSkinBaseSprite(static_cast<int>(s), level);
    }
  }
}

namespace item_spr {
SpriteId lock() {
  static const SpriteId id = simple("spr_LockedSlot", 96, 96, 1, paintLock);
  return id;
}
SpriteId plateCorrupted() { return backerSprite(false); }
SpriteId plateEvil() { return backerSprite(true); }
SpriteId error() {
  static const SpriteId id = simple("spr_ItemErr", 64, 64, 1, paintError);
  return id;
}
SpriteId light() {
  static const SpriteId id = simple("spr_ItemLight", 96, 96, 2, paintLight);
  return id;
}
SpriteId disabled() {
  static const SpriteId id = simple("spr_DisableItemMark", 96, 96, 1, paintDisabled);
  return id;
}
// The origin lies 38 above the bar's top edge, so drawing at the item's centre puts the bar from
// 38 to 56 below it. Both ends of the countdown need a frame, which makes 33 for 32 steps.
SpriteId chargeBar() {
  // Hangs under the item's centre.
  static const SpriteId id = defineSprite({.name = "spr_ItemChargeBar",
                                           .width = 80,
                                           .height = 18,
                                           .xorigin = 40,
                                           .yorigin = -38,
                                           .frames = 33,
                                           .group = kGroup},
                                          paintChargeBar);
  return id;
}
SpriteId effectUp() {
  static const SpriteId id = simple("spr_ItemEffectUp", 64, 64, 1, paintEffectUp);
  return id;
}
}  // namespace item_spr

namespace {

// The till: a drawer knock, then two coin chimes.
Pcm moneySound() {
  synth::Buffer b;
  synth::Tone knock;
  knock.wave = synth::Wave::Noise;
  knock.held = 0.03;
  knock.gain = 0.4;
  knock.env = {0.001, 0.03, 0.0, 0.03};
  knock.filter = {synth::Filter::Type::LowPass, 900, 0, 0.8};
  synth::add(b, knock, 0);
  for (int i = 0; i < 2; ++i) {
    synth::Tone n;
    n.wave = synth::Wave::Triangle;
    n.freq = i ? 1760 : 1319;
    n.held = 0.05;
    n.gain = 0.45;
    n.detune = 6;
    n.env = {0.002, 0.1, 0.25, 0.2};
    synth::add(b, n, 0.04 + i * 0.07);
  }
  // Levelled after the last tone is added, because overlapping tones sum in the buffer.
  synth::normalize(b, 0.75);
  return synth::toPcm(b);
}

}  // namespace

namespace item_snd {
SoundId fire() {
  static const SoundId id =
      synth::defineSound("snd_ItemFire", AudioGroup::Sfx, [] { return synth::zap(1.6); });
  return id;
}
SoundId effectUp() {
  static const SoundId id =
      synth::defineSound("snd_ItemEffectUp", AudioGroup::Sfx, [] { return synth::levelUp(1.2); });
  return id;
}
SoundId spawn() {
  static const SoundId id =
      synth::defineSound("snd_ItemSpawn", AudioGroup::Sfx, [] { return synth::sparkle(1); });
  return id;
}
SoundId money() {
  static const SoundId id = synth::defineSound("snd_Money", AudioGroup::Sfx, moneySound);
  return id;
}
}  // namespace item_snd

// Sprites and sounds exist from start-up, so a texture group that loads finds them.
[[maybe_unused]] static const bool kRegistered = [] {
  // Calling the getters is enough, and the ids are dropped. A new picture or sound has to be named
  // here too, or it is registered only when first asked for.
  for (int p = 0; p < 5; ++p) plateSprite(static_cast<Plate>(p));
  item_spr::lock(), item_spr::plateCorrupted(), item_spr::plateEvil(), item_spr::error(), item_spr::light();
  item_spr::disabled(), item_spr::chargeBar(), item_spr::effectUp();
  item_snd::fire(), item_snd::effectUp(), item_snd::spawn(), item_snd::money();
  return true;
}();

}  // namespace glorp
