// Every perk by name. A perk's id is its place in this list (0 is "none"), and its class is
// "Perk_" and its name; the perk table, the classes and the modifiers all take both from here.
#pragma once

namespace glorp::perk_kind {

#define GLORP_PERKS(X) \
  X(SnakeEyes)         \
  X(Kebab)             \
  X(RayGun)            \
  X(Speedy)            \
  X(Battery)           \
  X(Cheesy)            \
  X(Waffle)            \
  X(Chaotic)           \
  X(Zombie)            \
  X(Springy)           \
  X(PingPong)          \
  X(MysteryBox)        \
  X(Trophy)            \
  X(Penny)             \
  X(Meaty)             \
  X(Cubey)             \
  X(Charity)           \
  X(Candle)            \
  X(Tornado)           \
  X(Drainer)           \
  X(CardTower)         \
  X(Eggy)              \
  X(Buckshot)          \
  X(Void)              \
  X(Enlightened)       \
  X(Archaic)           \
  X(Warlock)           \
  X(Gourmet)           \
  X(Lunar)             \
  X(Croissant)         \
  X(CroissantJelly)    \
  X(KebabSpicy)

#define GLORP_PERK_ID(name) k##name,
enum : int { kNone = 0, GLORP_PERKS(GLORP_PERK_ID) kCount };
#undef GLORP_PERK_ID

// The class of perk `id`: "" for "none" and for ids past the list.
inline const char* ClassName(int id) {
#define GLORP_PERK_CLASS(name) "Perk_" #name,
  static const char* const names[] = {"", GLORP_PERKS(GLORP_PERK_CLASS)};
#undef GLORP_PERK_CLASS
  return id >= 0 && id < kCount ? names[id] : "";
}

}  // namespace glorp::perk_kind
