// The bursts and cues of the board's peg operations, ball deaths, coins and the
// board-clear celebration. Counts arrive already scaled by PartAmt where the caller
// wants them scaled.
#pragma once

#include "fx/particles_fx.h"

namespace glorp {

class Entity;

// Bedrock chips flying off the entity.
void Part_Bedrock(const Entity& at, int count);
// Sparks where a ball was killed by force.
void Part_Impact(int count, double x, double y);
// A burst of sun flares at the entity.
void Part_SunExplode(const Entity& at, int count);
// `count` streamer entities thrown from (x, y) at `speed`, the i-th in direction
// i x 360 / count with a whole jitter of up to 15 degrees, starting `offset` pixels out;
// each emits `intensity` streamer particles of the colour a frame as it falls.
void Part_StreamerCol(double x, double y, int count, double intensity, int colour, double speed,
                      double offset);
// Big fireworks tinted with the colour.
void Part_BigFireworksCol(const Entity& at, int count, int colour);
// Gold stars of a rare find at the point.
void Part_RarePerk(double x, double y, int count);
// Many-coloured fireworks at the entity.
void Part_Fireworks(const Entity& at, int count);
// The hearts of a life just gained; x and y, which some callers pass, are not used.
void Part_NewLife(const Entity& at, int count, double x = 0, double y = 0);
// Bonus stars rising from the entity.
void Part_BonusPeg(const Entity& at, int count);

// The cues of a peg that was doubled, halved, asked to double at the top of the ladder,
// set or copied: sound, particles, a fading marker on the peg and (but for the set) a
// floating label just above it.
void Part_PegDouble(const Entity& peg, int count);
void Part_PegHalve(const Entity& peg, int count);
void Part_PegMax(const Entity& peg, int count);
void Part_PegSet(const Entity& peg, int count);
void Part_PegCopy(const Entity& peg, int count, bool showText);

// A beam from the entity to the score display.
void FX_MultiplyScore(const Entity& from);

}  // namespace glorp
