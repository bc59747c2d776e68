// Particle bursts the board and the run ask for. Every count passes through PartAmt
// first, so the particle-level setting scales it; the bursts take the count as given.
#pragma once

namespace glorp {

class Entity;

// floor(count x ParticleLvl).
int PartAmt(double count);

// Coloured fireworks tinted with the colour (24-bit, red low), at the entity.
void Part_ColFireworks(const Entity& at, int count, int colour);
// The smoke puff of a peg hit and of the launch, at the entity.
void Part_SmokeExplosion(const Entity& at, int count);
// One sparkle radius/2..radius px off the point on each axis (an upgraded item's shine).
void Part_UpgrSparkle(double x, double y, double radius);
// Kind 0: red sparks of an item switched off; kind 1: green ones of an item back on.
void Part_DisableEnable(double x, double y, int kind, int count);
// Green sparks of a forced firing, at the entity.
void Part_ForceTrigger(const Entity& at, int count);

}  // namespace glorp
