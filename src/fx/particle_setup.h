// The owners of the seven particle systems. Each builds its system and its types when it
// is created and does nothing else; the bursts reach a system through the first owner of
// its class. Field names (PartSystem..., PartType...) are reflected for tools and tests.
#pragma once

#include <vector>

#include "platform/entity.h"
#include "platform/particles.h"

namespace glorp {

// Every particle type the bursts emit, in the order their owners create them.
enum class PT {
  // over the board
  Impact, Explode1, Fireworks, ColFireworks, BigColFireworks, PassGXTier, Snot, SnotRocket, HBeam, EBeam,
  GodRay, RegCosmoBlast, GiantCosmoBlast, SBall, SBallCol, Antiparticle, StreamCol, Stream, Ichor, Bonus,
  SunExplode, PegDelete, PegDouble, PegHalve, PegCopy, PegSet, Disable, Guts, Blood1, Pulse, PulseSuper,
  Enchanter, EnchanterBoss, PromptRocket, Bedrock, SparkleTrail, FrozenItem, Smiley, NewLife, Boulder,
  UprSparkle, PotUpgrade, Bubbles, Quills, ForceTrigger, Crumbs, ClayPrism,
  // the other systems
  Comet, ProgBar, ZaruLazer, GlorpTube, RarePerk, FactoryDoor, SunSmoke,
  Count
};

const char* partTypeName(PT t);  // "PartTypeImpact", ...
// The parameters a fresh owner gives the type; `gravity` is the ball gravity of that moment.
ParticleType partTypeDef(PT t, double gravity);

class ParticleOwner : public Entity {
  GLORP_ENTITY(ParticleOwner, Entity)
 public:
  double PartSystem = -1;  // reflected under the system's own name
  std::vector<double> PartTypes;

  ParticleSystemId system() const { return static_cast<ParticleSystemId>(PartSystem); }
  // The depth its system is drawn at unless a screen lifts it.
  double homeDepth() const { return layout().depth; }
  // The type's id in this owner, or -1 when this owner does not hold it.
  ParticleTypeId typeId(PT t) const;
  void onCreate() override;
  void onRoomEnd() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

 protected:
  struct Layout {
    const char* systemName;
    double depth;
    PT first, last;  // the types it holds, inclusive
  };
  virtual Layout layout() const = 0;

 private:
  void release();
};

#define GLORP_PARTICLE_OWNER(Name)           \
  class Name : public ParticleOwner {        \
    GLORP_ENTITY(Name, ParticleOwner)        \
   protected:                                \
    Layout layout() const override;          \
  };

GLORP_PARTICLE_OWNER(ParticleSetupOv)
GLORP_PARTICLE_OWNER(ParticleSetupBtm)
GLORP_PARTICLE_OWNER(ParticleSetupProg)
GLORP_PARTICLE_OWNER(ParticleSetupSpecial)
GLORP_PARTICLE_OWNER(ParticleSetupTitle)
GLORP_PARTICLE_OWNER(ParticleSetupTop)
GLORP_PARTICLE_OWNER(ParticleSetupUn)

#undef GLORP_PARTICLE_OWNER

// The owner that holds the type (the first of its class), or nullptr.
ParticleOwner* ownerOf(PT t);
// The shared type as its owner holds it, to adjust before a burst; nullptr without owner.
ParticleType* sharedType(PT t);
// n particles of the type at (x, y) into its owner's system; nothing without an owner.
void emitPart(PT t, double x, double y, int n);
// Points the type exactly at `angle`, with no turn or wiggle; with `image` the picture too
// (absolute, not along the motion).
void aimType(ParticleType& t, double angle, bool image);

}  // namespace glorp
