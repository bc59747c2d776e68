// Particle bursts. Each emits into the system of its owner (the first ParticleSetup...
// entity of its class); with no owner in the room nothing happens. Counts are used as given:
// callers scale them with PartAmt wherever the particle level should apply, and a count of
// 0 or less emits nothing. Routines given an entity emit at its position; colours are
// 24-bit with red low. Routines that tint, aim or re-image a shared type do so right before
// they emit; particles already alive keep what they were born with.
#pragma once

#include "platform/sprite.h"

namespace glorp {

class Entity;

// floor(count x ParticleLvl).
int PartAmt(double count);

// The seven particle systems, each reached through the owner its bursts use.
enum class PartSys { Over, Bottom, Prog, Special, Title, Top, Under };
// Removes every live particle of the system at once; nothing when its owner is not here.
void ClearPartSystem(PartSys s);

void Part_AntiparticleTrail(int count, double x, double y);
void Part_Blood(const Entity& at);  // PartAmt of 15..30 blood drops
void Part_Boulder(const Entity& at, int count);
void Part_Bubbles(const Entity& at, int count);
void Part_ClayPrism(const Entity& at, int count, int colour);
// Coloured fireworks tinted with the colour: the burst most callers use.
void Part_ColFireworks(const Entity& at, int count, int colour);
void Part_Comet(const Entity& at, int count);
// The whole burst in colour1 (odds 2 in 3) or in colour2.
void Part_Crumbs(const Entity& at, int count, int colour1, int colour2);
// Kind 0: red sparks of an item switched off; kind 1: green ones of an item back on; any
// other kind emits nothing.
void Part_DisableEnable(double x, double y, int kind, int count);
// Beams and rays aimed at `angle`: direction (and, but for snot, the image) point there.
// A fifth argument some callers pass is ignored.
void Part_EBeam(int count, double angle, double x, double y, double ignored = 0);
void Part_HBeam(int count, double angle, double x, double y, double ignored = 0);
void Part_GodRay(int count, double angle, double x, double y);
void Part_Snot(int count, double angle, double x, double y);
void Part_SnotRocket(int count, double angle, double x, double y);
void Part_ZaruLazer(int count, double angle, double x, double y);
// Kind 0 the enchanter's runes, kind 1 the boss enchanter's; any other kind emits nothing.
void Part_Enchanter(const Entity& at, int count, int kind);
void Part_ForceTrigger(const Entity& at, int count);
void Part_FrozenItem(double x, double y, int count);  // all cyan or all white
void Part_GCosmoBlast(const Entity& at, int count);
void Part_RegCosmoBlast(const Entity& at, int count);
// Gives the guts type the image (random start frame, not animated); it keeps it.
void Part_Guts(const Entity& at, int count, SpriteId image);
void Part_IchorTrail(const Entity& at, int count);
void Part_GlorpTube(double x, double y, int count);
// Streamer particles at the entity; x and y are not used.
void Part_PartStreamer(const Entity& at, double x, double y, int count);
void Part_PartStreamerCol(const Entity& at, double x, double y, int count, int colour);
void Part_PassGlorpTrialTier(const Entity& at, int count, int colour);
// Pieces of a removed peg in the colours of its value: one colour up to 128, two halves
// above it and for any value off the ladder.
void Part_PegDelete(const Entity& at, double value, int count);
// Rising upgrade arrows up to `radius` off the point 23 px under the entity.
void Part_PotUpgr(const Entity& at, double radius, int count);
// Sparks of the progress bar at one random whole x in xMin..xMax: the type takes the
// colour and a speed of speedMin..speedMax that always slows (by |speedChange| a frame).
// Nothing while the game is paused.
void Part_ProgBar(double xMin, double xMax, double y, double speedMin, double speedMax, double speedChange,
                  int colour, int count);
void Part_PromptRocket(const Entity& at, int count);
void Part_Pulse(const Entity& at, int count);
void Part_PulseSuper(const Entity& at, int count);
// A ring of single quills, the i-th aimed at i x round(360 / count).
void Part_Quills(const Entity& at, int count);
void Part_SBall(int count, double x, double y);
void Part_SBallCol(double x, double y, int count, int colour);
void Part_Smiley(const Entity& at, int count);
// The smoke puff of a peg hit and of the launch, at the entity.
void Part_SmokeExplosion(const Entity& at, int count);
void Part_SparkleTrail(const Entity& at, int count);
void Part_SunSmoke(double x, double y, int count);
// One sparkle radius/2..radius px off the point on each axis (an upgraded item's shine).
void Part_UpgrSparkle(double x, double y, double radius);

}  // namespace glorp
