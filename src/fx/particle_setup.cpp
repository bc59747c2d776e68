// The particle types' parameters and the owners that create their systems.
#include "fx/particle_setup.h"

#include <cmath>

#include "core/game.h"
#include "fx/particle_art.h"
#include "platform/gfx.h"
#include "platform/world.h"

namespace glorp {

namespace {

using part_art::Img;

// Builds the parameters of every particle type and ties their lifetime to owner entities. On
// creation an owner makes one system and runs partTypeDef over a contiguous run of PT, keeping the
// ids in enum order; release undoes this on destruction or, for an owner that is not persistent,
// at room end. The free functions work the other way: ownerOf finds the owner of a type,
// sharedType exposes its live parameters, and emitPart sends a burst into the owner's system.
// Adjustments must come before the emit, and they stay in the type until something overwrites
// them.
constexpr const char* kNames[] = {
    "PartTypeImpact",       "PartTypeExplode1",       "PartTypeFireworks",     "PartTypeColFireworks",
    "PartTypeBigColFireworks", "PartTypePassGXTier",  "PartTypeSnot",          "PartTypeSnotRocket",
    "PartTypeHBeam",        "PartTypeEBeam",          "PartTypeGodRay",        "PartTypeRegCosmoBlast",
    "PartTypeGiantCosmoBlast", "PartTypeSBall",       "PartTypeSBallCol",      "PartTypeAntiparticle",
    "PartTypeStreamCol",    "PartTypeStream",         "PartTypeIchor",         "PartTypeBonus",
    "PartTypeSunExplode",   "PartTypePegDelete",      "PartTypePegDouble",     "PartTypePegHalve",
    "PartTypePegCopy",      "PartTypePegSet",         "PartTypeDisable",       "PartTypeGuts",
    "PartTypeBlood1",       "PartTypePulse",          "PartTypePulseSuper",    "PartTypeEnchanter",
    "PartTypeEnchanterBoss", "PartTypePromptRocket",  "PartTypeBedrock",       "PartTypeSparkleTrail",
    "PartTypeFrozenItem",   "PartTypeSmiley",         "PartTypeNewLife",       "PartTypeBoulder",
    "PartTypeUprSparkle",   "PartTypePotUpgrade",     "PartTypeBubbles",       "PartTypeQuills",
    "PartTypeForceTrigger", "PartTypeCrumbs",         "PartTypeClayPrism",     "PartTypeComet",
    "PartTypeProgBar",      "PartTypeZaruLazer",      "PartTypeGlorpTube",     "PartTypeRarePerk",
    "PartTypeFactoryDoor",  "PartTypeSunSmoke",
};
// This checks the number of names, not their order. A type inserted in the middle of PT needs its
// name at the same position in the table, or the later types are reflected under the wrong names.
static_assert(std::size(kNames) == static_cast<std::size_t>(PT::Count));

// A small builder so each type reads like its row of parameters.
struct B {
  // Starts from ParticleType's own defaults, so a setter that a row does not call leaves the
  // default in place.
  ParticleType t;
  // A: animates; R: random start frame; `frame` the fixed start frame otherwise.
  B& img(Img i, bool animate, bool randomFrame, int frame = 0) {
    t.sprite = part_art::sprite(i);
    t.animate = animate;
    t.randomFrame = randomFrame;
    t.fixedFrame = frame;
    return *this;
  }
  // Drops the sprite as well, so a type has either a picture or a drawn shape. Of img and shape,
  // the one called last decides the sprite field.
  B& shape(ParticleShape s) {
    t.sprite = kNoSprite;
    t.shape = s;
    return *this;
  }
  B& size(double a, double b, double incr = 0, double wig = 0) {
    t.sizeMin = a, t.sizeMax = b, t.sizeIncr = incr, t.sizeWiggle = wig;
    return *this;
  }
  B& speed(double a, double b, double incr = 0) {
    t.speedMin = a, t.speedMax = b, t.speedIncr = incr;
    return *this;
  }
  B& dir(double a, double b, double incr = 0, double wig = 0) {
    t.dirMin = a, t.dirMax = b, t.dirIncr = incr, t.dirWiggle = wig;
    return *this;
  }
  B& ang(double a, double b, double incr = 0, double wig = 0, bool rel = false) {
    t.angMin = a, t.angMax = b, t.angIncr = incr, t.angWiggle = wig, t.angRelative = rel;
    return *this;
  }
  // Sets the mode together with the list, because the mode says which of the colour fields counts.
  // The setters for ranges do the same, so the last colour call in a chain wins.
  B& colours(std::vector<int> c) {
    t.colourMode = ParticleType::ColourMode::Fixed;
    t.colours = std::move(c);
    return *this;
  }
  B& rgbRange(int r0, int r1, int g0, int g1, int b0, int b1) {
    t.colourMode = ParticleType::ColourMode::Rgb;
    t.rMin = r0, t.rMax = r1, t.gMin = g0, t.gMax = g1, t.bMin = b0, t.bMax = b1;
    return *this;
  }
  // HSV shares the r, g and b fields: hue goes into r, saturation into g and value into b. The
  // mode has to be set after rgbRange, which sets it to Rgb.
  B& hsvRange(int h0, int h1, int s0, int s1, int v0, int v1) {
    rgbRange(h0, h1, s0, s1, v0, v1);
    t.colourMode = ParticleType::ColourMode::Hsv;
    return *this;
  }
  B& alphas(std::vector<double> a) {
    t.alphas = std::move(a);
    return *this;
  }
  B& life(int a, int b) {
    t.lifeMin = a, t.lifeMax = b;
    return *this;
  }
  // Stores the strength and direction together; types that do not call this keep the default
  // gravity of ParticleType.
  B& fall(double g) {
    t.gravity = g;
    t.gravityDir = 270;
    return *this;
  }
};

// These vectors are filled at program start-up, so partTypeDef must not run from the static
// initialiser of another source file, where the order of construction is not fixed.
const std::vector<double> kFade = {1, 0.9, 0};
const std::vector<double> kHalfFade = {1, 0.5, 0};

}  // namespace

// The index is checked first, so PT::Count and anything beyond it give an empty string instead of
// a read past the table.
const char* partTypeName(PT t) {
  const auto k = static_cast<std::size_t>(t);
  return k < std::size(kNames) ? kNames[k] : "";
}

// Builds a fresh value on each call and touches no shared state, so the result is what a type
// looks like before any burst tints or aims it. Only PassGXTier, Boulder and Crumbs use `gravity`.
// Rows without a colour, direction or speed rely on the defaults or on the burst to fill them in.
ParticleType partTypeDef(PT t, double gravity) {
  B b;
  switch (t) {
    case PT::Impact:
      b.img(Img::Impact, false, true).size(0.5, 0.5).speed(5, 9, -0.01).dir(0, 359).alphas({1, 0}).life(10, 25);
      break;
    case PT::Explode1:
      b.img(Img::Explosion, false, true).size(1, 1, -0.02).speed(15, 15, -1.2).dir(0, 359)
          .colours({kWhite, rgb(128, 128, 128)}).alphas(kFade).life(20, 60);
      break;
    case PT::Fireworks:
      b.img(Img::Firework, false, true).size(1, 1, -0.02).speed(20, 22, -1.6).dir(0, 359)
          .rgbRange(0, 255, 0, 255, 0, 255).alphas(kFade).life(10, 75);
      break;
    case PT::ColFireworks:
      b.img(Img::Firework, false, true).size(1, 1, -0.02).speed(20, 22, -1.6).dir(0, 359).alphas(kFade).life(10, 75);
      break;
    case PT::BigColFireworks:
      b.img(Img::Firework, true, true).size(1, 1, -0.02).speed(40, 45, -1.8).dir(0, 359).alphas(kFade).life(10, 75);
      break;
    case PT::PassGXTier:
      // Falls at 60% of the ball gravity, rounded to a whole number: a gravity of 2 gives 1.2,
      // stored as 1, and one of 0.5 gives 0.3, stored as 0, which is no fall at all.
      b.img(Img::PegDouble, false, false, 0).size(1, 1).speed(12, 14, -1.6).dir(0, 359).alphas(kFade).life(10, 75)
          .fall(roundHalfEven(gravity * 0.6));
      break;
    case PT::Snot:
      // No direction is given here because the burst aims the type just before emitting. The wide
      // speed range spreads one burst into a streak along that line, and the fastest particle, at
      // 400 losing 10 a time, needs 40 reductions to stop, which equals the life of 40. The beams,
      // the god ray and the laser below use the same speeds.
      b.img(Img::Snot, true, true).size(0.5, 1, -0.02).speed(5, 400, -10).alphas(kFade).life(40, 40);
      break;
    case PT::SnotRocket:
      b.img(Img::SnotRocket, true, true).size(0.8, 1, -0.01).speed(5, 400, -10).alphas(kFade).life(60, 60);
      break;
    case PT::HBeam:
      b.img(Img::HyperBeam, false, true).size(0.5, 1, -0.02).speed(5, 400, -10).alphas(kFade).life(60, 60);
      break;
    case PT::EBeam:
      b.img(Img::ElectronBeam, false, true).size(0.5, 1, -0.02).speed(5, 400, -10).alphas(kFade).life(60, 60);
      break;
    case PT::GodRay:
      b.img(Img::GodRay, true, false).size(0.5, 1, -0.02).speed(5, 400, -10).alphas(kFade).life(10, 10);
      break;
    case PT::RegCosmoBlast:
      b.img(Img::CosmoBlast, false, true).speed(25, 30, -1).dir(0, 359, 18).ang(0, 359, 5, 5, true)
          .alphas(kHalfFade).life(60, 60);
      break;
    case PT::GiantCosmoBlast:
      b.img(Img::GiantCosmoBlast, false, true).speed(32, 37, -1).dir(0, 359, 18).ang(0, 359, 5, 5, true)
          .alphas(kHalfFade).life(60, 60);
      break;
    case PT::SBall:
      b.img(Img::Impact, false, true).size(0.1, 0.5).speed(5, 8, -1).dir(45, 135).alphas(kFade).life(60, 60);
      break;
    case PT::SBallCol:
      b.img(Img::Impact, false, true).size(0.7, 0.7, -0.02).speed(8, 10, -1).dir(0, 359).alphas(kHalfFade).life(30, 60);
      break;
    case PT::Antiparticle:
      // Only the hue varies between particles; saturation and value have equal ends, 255 and 175.
      b.img(Img::Antiparticle, false, true).size(1, 1, -0.01).speed(3, 6, -1).dir(0, 359).ang(0, 359, 0, 0, true)
          .hsvRange(0, 255, 255, 255, 175, 175).alphas({1, 0.7, 0}).life(50, 50);
      break;
    case PT::StreamCol:
      b.img(Img::Streamer, true, true).size(1, 2, -0.05).alphas(kHalfFade).life(10, 15);
      break;
    case PT::Stream:
      b.img(Img::Streamer, true, true).size(1, 2, -0.05).rgbRange(25, 255, 25, 255, 25, 255).alphas(kHalfFade)
          .life(10, 15);
      break;
    case PT::Ichor:
      b.img(Img::Ichor, false, true).size(1, 2).speed(1, 3, -0.1)
          .colours({kWhite, rgb(255, 255, 0), rgb(0, 255, 255)}).alphas(kHalfFade).life(30, 45);
      break;
    case PT::Bonus:
      b.img(Img::Firework, true, true).size(1, 1, -0.02).speed(16, 20, -0.5).dir(75, 105, 0, 1)
          .rgbRange(100, 100, 100, 200, 100, 200).alphas(kFade).life(10, 75);
      break;
    case PT::SunExplode:
      b.img(Img::Explosion, false, true).size(1.5, 3, -0.05).speed(14, 25, -0.5).dir(1, 359, 0, 1).alphas(kFade)
          .life(10, 75);
      break;
    case PT::PegDelete:
      b.img(Img::Peg, false, true).size(0.5, 1.25, -0.02).speed(22, 26, -2).dir(1, 359, 0, 1).alphas(kFade).life(10, 75);
      break;
    case PT::PegDouble:
    case PT::PegCopy:
    case PT::PegSet:
      // The three marker types share one row and differ only in colour: green for PegDouble, cyan
      // for PegCopy and magenta for PegSet. A new label added to this group would fall into the
      // last branch and come out magenta.
      b.img(Img::PegDouble, false, false, 0).size(1, 1.5, -0.02).speed(20, 25, -3.5).dir(1, 359, 0, 1)
          .colours({t == PT::PegDouble ? rgb(0, 255, 0) : t == PT::PegCopy ? rgb(0, 255, 255) : rgb(255, 0, 255)})
          .alphas(kFade).life(30, 55);
      break;
    case PT::PegHalve:
      b.img(Img::PegHalve, false, false, 0).size(1, 1.5, -0.02).speed(20, 25, -3.5).dir(1, 359, 0, 1)
          .colours({rgb(255, 0, 0)}).alphas(kFade).life(30, 55);
      break;
    case PT::Disable:
      // Has no colours of its own; Part_DisableEnable writes the colour ranges before each burst.
      b.shape(ParticleShape::Ring).size(0.45, 0.75, -0.02).speed(22, 25, -3).dir(0, 359).alphas(kHalfFade).life(30, 75);
      break;
    case PT::Guts:
      // The picture is a starting value, since Part_Guts replaces it with the image its caller
      // passes.
      b.img(Img::Blood, false, true).size(1, 1, -0.01).speed(13, 16, -0.9).dir(0, 359).alphas(kFade).life(30, 60);
      break;
    case PT::Blood1:
      b.img(Img::Blood, false, true).size(0.6, 0.9, -0.01).speed(13, 16, -0.9).dir(0, 359).life(20, 40);
      break;
    case PT::Pulse:
      b.img(Img::Pulse, false, false, 1).speed(45, 45, -6).dir(0, 359, 15).ang(0, 359, 5, 5, true)
          .alphas(kHalfFade).life(40, 40);
      break;
    case PT::PulseSuper:
      b.img(Img::SuperPulse, true, false, 1).speed(45, 45, -6).dir(0, 359, 15).ang(0, 359, 5, 5, true)
          .alphas(kHalfFade).life(40, 40);
      break;
    case PT::Enchanter:
      b.img(Img::Enchanter, false, true).speed(8, 10, -0.5).dir(65, 115).life(40, 55);
      break;
    case PT::EnchanterBoss:
      b.img(Img::BossEnchanter, false, true).speed(8, 10, -0.5).dir(65, 115).life(40, 55);
      break;
    case PT::PromptRocket:
      b.img(Img::Impact, false, true).size(0.5, 1, -0.02).speed(13, 16, -0.5).dir(240, 300).life(40, 55);
      break;
    case PT::Bedrock:
      b.img(Img::Bedrock, false, true).size(1.2, 1.5, -0.01).speed(20, 25, -2.5).dir(0, 359).ang(0, 360, 0, 0, true)
          .alphas(kFade).life(10, 25);
      break;
    case PT::SparkleTrail:
      b.img(Img::Firework, true, false, 0).size(0.6, 1, -0.04).speed(3, 5, -0.2).dir(0, 359).alphas(kFade).life(10, 25);
      break;
    case PT::FrozenItem:
      b.img(Img::Firework, false, true).size(1, 1, -0.02).ang(0, 359, 2).alphas(kFade).life(70, 90);
      break;
    case PT::Smiley:
      b.img(Img::Smiley, false, true).speed(16, 20, -1.6).dir(0, 359).alphas(kFade).life(10, 75);
      break;
    case PT::NewLife:
      b.img(Img::NewLife, false, false, 0).speed(20, 20, -5).dir(0, 359).alphas({1, 0.2, 0}).life(50, 50);
      break;
    case PT::Boulder:
      b.img(Img::Boulder, false, true).size(0.3, 0.6).speed(10, 20, -2).dir(0, 359).ang(0, 359).alphas({1, 0.2, 0})
          .life(30, 50).fall(gravity);
      break;
    case PT::UprSparkle:
      b.img(Img::UpgradeSparkle, false, true).alphas(kHalfFade).life(40, 90);
      break;
    case PT::PotUpgrade:
      b.img(Img::ItemUpgrade, false, true).size(0.8, 1.2, 0, 0.05).speed(6, 6, -0.25).dir(90, 90, 0, 1)
          .alphas(kHalfFade).life(20, 20);
      break;
    case PT::Bubbles:
      b.img(Img::Bubble, false, true).size(1, 1, -0.04).speed(20, 25, -3.5).dir(1, 359, 0, 1).alphas(kHalfFade)
          .life(30, 50);
      break;
    case PT::Quills:
      b.img(Img::Quill, false, true).size(1, 1, -0.04).speed(20, 21, -2.5).alphas(kHalfFade).life(30, 50);
      break;
    case PT::ForceTrigger:
      b.img(Img::ForceTrigger, false, true).size(1, 2, -0.04).speed(15, 17, -1.6).dir(0, 359).alphas(kFade).life(20, 34);
      break;
    case PT::Crumbs:
      b.img(Img::Crumb, false, true).size(1, 1.5).speed(8, 12, -1).dir(0, 359).alphas(kFade).life(30, 60).fall(gravity);
      break;
    case PT::ClayPrism:
      b.img(Img::ClayPrism, false, true).size(1, 1, -0.02).speed(14, 17, -1.6).dir(0, 359).alphas(kFade).life(15, 35);
      break;
    case PT::Comet:
      b.img(Img::Comet, true, true).speed(1, 2, -0.1).dir(0, 359)
          .colours({kWhite, rgb(0, 102, 255), rgb(255, 77, 255)}).alphas({1, 0}).life(15, 20);
      break;
    case PT::ProgBar:
      // Speed and colour are missing because Part_ProgBar sets both for each burst. The direction
      // stays as given here.
      b.img(Img::ProgressSpark, false, true).dir(90, 90).alphas(kHalfFade).life(10, 30);
      break;
    case PT::ZaruLazer:
      b.img(Img::HostLaser, false, false, 0).speed(5, 400, -10).alphas(kFade).life(60, 60);
      break;
    case PT::GlorpTube:
      b.img(Img::TubeBubble, false, true).size(0.5, 0.65, -0.025).speed(10, 15, -0.25).dir(85, 95)
          .ang(0, 0, 0, 0, true).alphas(kHalfFade).life(50, 75);
      break;
    case PT::RarePerk:
      b.img(Img::RarePerk, false, true).speed(10, 15, -0.75).dir(0, 359).alphas(kFade).life(30, 45);
      break;
    case PT::FactoryDoor:
      b.img(Img::Impact, false, true).speed(10, 15, -0.75).dir(190, 350).alphas(kFade).life(20, 35);
      break;
    case PT::SunSmoke:
      b.img(Img::Impact, false, false, 0).size(0.5, 1.5, -0.02).speed(5, 10, -0.1).dir(85, 95, 0, 1).alphas(kFade)
          .life(10, 75);
      break;
    // Count is only the end marker, so it leaves the defaults untouched. Listing it in place of a
    // default label lets the compiler warn about a new type that has no row.
    case PT::Count:
      break;
  }
  return b.t;
}

// ---- owners ----

ParticleTypeId ParticleOwner::typeId(PT t) const {
  // The answer is -1 both for a type outside this owner's range and for one inside it while
  // PartTypes is empty, that is before onCreate or after release.
  const Layout l = layout();
  if (t < l.first || t > l.last) return -1;
  // The position in PartTypes is the distance from the first type held. For the owner of RarePerk
  // to FactoryDoor, FactoryDoor is 1 - 0 = 1, the second id.
  const auto k = static_cast<std::size_t>(static_cast<int>(t) - static_cast<int>(l.first));
  return k < PartTypes.size() ? static_cast<ParticleTypeId>(PartTypes[k]) : -1;
}

// Needs the virtual layout(), so this work cannot move into the base constructor, where the
// derived override is not yet reachable. Types are pushed in enum order because typeId and reflect
// find them by offset. Gravity is read once here, so a later change does not reach types already
// made.
void ParticleOwner::onCreate() {
  const Layout l = layout();
  Particles& p = rt().particles();
  PartSystem = p.createSystem(l.depth);
  for (int t = static_cast<int>(l.first); t <= static_cast<int>(l.last); ++t)
    PartTypes.push_back(p.createType(partTypeDef(static_cast<PT>(t), Gravity)));
}

// The system and its types go with their owner, whether it is destroyed or its room ends.
void ParticleOwner::release() {
  // A negative id means there is nothing to free. This makes a second call harmless, as when the
  // room ends and the owner is destroyed afterwards.
  if (PartSystem < 0) return;
  Particles& p = rt().particles();
  // system() reads PartSystem, so the system must be destroyed before the field is reset to -1
  // below.
  p.destroySystem(system());
  for (double t : PartTypes) p.destroyType(static_cast<ParticleTypeId>(t));
  PartSystem = -1;
  PartTypes.clear();
}

// A persistent owner keeps its system and type ids across rooms and frees them only in onDestroy.
void ParticleOwner::onRoomEnd() {
  if (!persistent) release();
}
void ParticleOwner::onDestroy() { release(); }

void ParticleOwner::reflect(FieldVisitor& v) {
  const Layout l = layout();
  v.field(l.systemName, PartSystem);
  // Walks the ids that exist, not the layout range, so an owner that has released its types
  // reflects only the system field. Names come from the same offset rule as typeId: index 1 under
  // a first type of RarePerk is FactoryDoor.
  for (std::size_t i = 0; i < PartTypes.size(); ++i)
    v.field(partTypeName(static_cast<PT>(static_cast<int>(l.first) + static_cast<int>(i))), PartTypes[i]);
}

// The seven ranges cover PT up to Count without gaps or overlaps. ownerOf repeats the same
// division by hand, so moving a type to another owner means changing both, and each range must
// stay contiguous in the enum.
ParticleOwner::Layout ParticleSetupOv::layout() const { return {"PartSystemOver", 295, PT::Impact, PT::ClayPrism}; }
ParticleOwner::Layout ParticleSetupBtm::layout() const { return {"PartSystemBottom", 1190, PT::Comet, PT::Comet}; }
ParticleOwner::Layout ParticleSetupProg::layout() const { return {"PartSystemProg", 100, PT::ProgBar, PT::ProgBar}; }
ParticleOwner::Layout ParticleSetupSpecial::layout() const {
  return {"PartSystemSpecial", 295, PT::ZaruLazer, PT::ZaruLazer};
}
ParticleOwner::Layout ParticleSetupTitle::layout() const {
  return {"PartSystemTitle", 295, PT::GlorpTube, PT::GlorpTube};
}
ParticleOwner::Layout ParticleSetupTop::layout() const { return {"PartSystemTop", 295, PT::RarePerk, PT::FactoryDoor}; }
ParticleOwner::Layout ParticleSetupUn::layout() const { return {"PartSystemUnder", 295, PT::SunSmoke, PT::SunSmoke}; }

// Comparing with ClayPrism covers the whole first block of PT, so a board type must be declared
// before ClayPrism or that bound must move. Count reaches the default and gives nullptr, as does a
// class with no living owner.
ParticleOwner* ownerOf(PT t) {
  World& w = rt();
  if (t <= PT::ClayPrism) return w.first<ParticleSetupOv>();
  switch (t) {
    case PT::Comet:
      return w.first<ParticleSetupBtm>();
    case PT::ProgBar:
      return w.first<ParticleSetupProg>();
    case PT::ZaruLazer:
      return w.first<ParticleSetupSpecial>();
    case PT::GlorpTube:
      return w.first<ParticleSetupTitle>();
    case PT::RarePerk:
    case PT::FactoryDoor:
      return w.first<ParticleSetupTop>();
    case PT::SunSmoke:
      return w.first<ParticleSetupUn>();
    default:
      return nullptr;
  }
}

// Returns the type itself, not a copy, so an edit carries over to later bursts. Use the pointer at
// once: release destroys the type behind it.
ParticleType* sharedType(PT t) {
  ParticleOwner* o = ownerOf(t);
  if (!o || o->typeId(t) < 0) return nullptr;
  return &rt().particles().type(o->typeId(t));
}

// Looks up the owner on each call and stores nothing, so it follows owners as rooms come and go.
// Zero and negative counts end here, which lets callers pass a scaled count unchecked.
void emitPart(PT t, double x, double y, int n) {
  if (n <= 0) return;
  ParticleOwner* o = ownerOf(t);
  if (!o) return;
  rt().particles().burst(o->system(), x, y, o->typeId(t), n);
}

// Equal ends remove the random spread that the type's row may have given. Without `image` the
// picture's angle fields keep whatever they held before.
void aimType(ParticleType& t, double angle, bool image) {
  t.dirMin = t.dirMax = angle;
  t.dirIncr = t.dirWiggle = 0;
  if (!image) return;
  t.angMin = t.angMax = angle;
  t.angIncr = t.angWiggle = 0;
  t.angRelative = false;
}

// The base is registered as abstract because layout() is pure virtual; only the concrete owners
// can be created.
GLORP_REGISTER_ABSTRACT(ParticleOwner)
GLORP_REGISTER(ParticleSetupOv)
GLORP_REGISTER(ParticleSetupBtm)
GLORP_REGISTER(ParticleSetupProg)
GLORP_REGISTER(ParticleSetupSpecial)
GLORP_REGISTER(ParticleSetupTitle)
GLORP_REGISTER(ParticleSetupTop)
GLORP_REGISTER(ParticleSetupUn)

}  // namespace glorp
