#include "modes/prestige.h"

#include <cmath>
#include <string>
#include <utility>

#include "core/game.h"
#include "core/localisation.h"
#include "core/text_helpers.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "platform/art/kit.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(PrestigeIndic)

namespace prestige_art {

namespace {

namespace pal = art::pal;
constexpr double kPi = 3.14159265358979323846;

// A violet medallion in a ring of gold leaves, with a dark window for the level's text.
void paintBadge(Canvas& c, int) {
  const double cx = c.width() / 2.0, cy = c.height() / 2.0, r = c.width() * 0.36;
  art::paintGlow(c, cx, cy, r * 1.45, pal::kPink, 0.45);
  art::Look look;
  art::layered(c, cx - r * 1.3, cy - r * 1.3, cx + r * 1.3, cy + r * 1.3, r * 2, look,
               [&](Canvas& L, double dx, double dy) {
                 // Leaves round the rim, left and right halves mirrored, open at the top.
                 for (int side = -1; side <= 1; side += 2)
                   for (int i = 0; i < 7; ++i) {
                     const double a = (100 + i * 22) * kPi / 180;
                     const double lx = cx + dx + side * std::cos(a - kPi / 2) * r * 1.08;
                     const double ly = cy + dy + std::sin(a - kPi / 2) * -r * 1.08 + r * 0.1;
                     L.fillCircle(lx, ly, r * 0.2, art::mix(pal::kGold, pal::kGoldDark, i / 7.0));
                   }
                 L.fillCircle(cx + dx, cy + dy, r, pal::kPurple);
               });
  art::paintGlossyDisc(c, cx, cy, r * 0.92, art::mix(pal::kPurple, pal::kPink, 0.35));
  c.fillRoundRect(cx - r * 0.7, cy - r * 0.42, r * 1.4, r * 0.84, r * 0.2, pal::kInk, 0.55);
  art::paintStar(c, cx, cy + r * 0.68, r * 0.2, pal::kGold);
}


}  // namespace

SpriteId badge() {
  static const SpriteId s = [] {
    SpriteDef d = centredSpriteDef("spr_PrestigeIndic", 150, 150, 1, "TxGrp_General", 0, MaskKind::Circle);
    d.yorigin -= kBadgeFaceDrop;
    return defineSprite(std::move(d), paintBadge);
  }();
  return s;
}

SoundId fanfare() {
  static const SoundId s = synth::defineSound("snd_Prestige", AudioGroup::Sfx, [] { return synth::fanfare(1); });
  return s;
}

namespace {
// Defined up front so the art is in its group before the group is requested.
[[maybe_unused]] const bool kDefined = (badge(), true);
}  // namespace

}  // namespace prestige_art

void PrestigeIndic::onCreate() {
  sprite = prestige_art::badge();
  if (Prestige <= 0) return;
  // One made while its room is being left goes with the room unseen: the room's next start
  // makes the one that counts.
  if (!rt().nextRoom().empty()) return;
  rt().audio().play(prestige_art::fanfare(), 1, false);
  Part_StreamerCol(x, y + kBadgeFaceDrop, PartAmt(10), PartAmt(3), rgb(255, 0, 255), 18, 30);
}

void PrestigeIndic::onDraw() {
  if (Prestige <= 0) return;
  Gfx& g = rt().gfx();
  g.spriteExt(sprite, 0, x, y, 1, 1, 0, kWhite, 1);
  g.setFont(LocalEqualFont(4));
  g.setHAlign(HAlign::Center);
  g.setVAlign(VAlign::Middle);
  g.setAlpha(1);
  OutlineText(x, y + kBadgeFaceDrop, 0, rgb(0, 255, 0), Text("prestige_indicator", "\n", Prestige),
              Sprites::def(sprite).width * 0.54);
}

void CreatePrestigeIndic() {
  if (!rt().exists<PrestigeIndic>()) rt().create<PrestigeIndic>(kPrestigeIndicX, kPrestigeIndicY, "GAME");
}

}  // namespace glorp
