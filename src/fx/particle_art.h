// The pictures and sounds of particles and one-shot effects, painted and synthesised by our
// own kits. Images the bursts tint are white; the rest carry their own colours.
#pragma once

#include "platform/audio.h"
#include "platform/sprite.h"

namespace glorp::part_art {

enum class Img {
  // particles
  Impact, Explosion, Firework, Peg, PegDouble, PegHalve, Snot, SnotRocket, HyperBeam, ElectronBeam,
  GodRay, CosmoBlast, GiantCosmoBlast, Antiparticle, Streamer, Ichor, Blood, Pulse, SuperPulse,
  Enchanter, BossEnchanter, Bedrock, Smiley, NewLife, Boulder, UpgradeSparkle, ItemUpgrade, Bubble,
  Quill, ForceTrigger, Crumb, ClayPrism, Comet, ProgressSpark, HostLaser, TubeBubble, RarePerk,
  // one-shot effects
  FxExplosion, FxIchorHit, FxMoap, FxSniper, FxHostExplode, FxItemExplode, FxPerkExplode, FxPegSmack,
  FxMark, FxJelly, FxJellyUpgr,
  // peg markers
  MarkDouble, MarkHalve, MarkMax, MarkSet, MarkCopy,
  Count
};

SpriteId sprite(Img i);
const char* spriteName(Img i);

SoundId pegDoubleSound();
SoundId pegHalveSound();
SoundId pegMaxSound();
SoundId pegCopySound();
SoundId pegDeleteSound();
SoundId multiplyScoreSound();

}  // namespace glorp::part_art
