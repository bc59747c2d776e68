// The game's sound kit: short, bright, soft-edged effects made from synth tones, each a
// function returning ready PCM. `pitch` scales every frequency (1 = the sound as designed)
// so one recipe gives a family of related cues; play-time pitch still resamples on top.
// defineSound()/defineTheme() put a recipe into Audio's catalogue under a name:
//   synth::defineSound("PegPop", AudioGroup::Sfx, [] { return synth::pop(1.1); });
//   synth::defineTheme("Zone1Theme", zoneSong(1));  // one bpm and bar count per set
#pragma once

#include <functional>
#include <string>

#include "platform/audio.h"
#include "platform/synth/song.h"

namespace glorp::synth {

Pcm pop(double pitch = 1);                                // a round bubble pop (pegs)
Pcm bounce(double pitch = 1);                             // a springy boing (walls, bumpers)
Pcm coin(double pitch = 1);                               // two bright chimes, up a fourth
Pcm click(double pitch = 1);                              // a tight UI tick
Pcm hover(double pitch = 1);                              // a softer, shorter tick for pointing at things
Pcm whoosh(double seconds = 0.4, bool rising = true);     // air moving past
Pcm explosion(double size = 1);                           // noise burst with a low thump; size stretches it
Pcm fanfare(int variant = 0);                             // a brassy flourish ending on a held chord
Pcm quack(double pitch = 1);                              // a nasal duck call (refusals, jokes)
Pcm levelUp(double pitch = 1);                            // a quick rising arpeggio with a sparkle
Pcm buzz(double pitch = 1);                               // a low two-tone "no"
Pcm chime(double pitch = 1);                              // a clear bell
Pcm sparkle(double pitch = 1);                            // a glittering run of tiny high blips
Pcm laser(double pitch = 1);                              // a falling zap
Pcm thud(double pitch = 1);                               // a soft low knock (landing, closing)
Pcm zap(double pitch = 1);                                // an electric crackle
Pcm munch(double pitch = 1);                              // crunchy bites (eating)
Pcm rumble(double seconds = 1);                           // a long low shake
Pcm slide(double from, double to, double seconds = 0.3);  // a gliding tone, Hz to Hz

// Catalogue helpers: the recipe runs when Audio first needs the sound.
SoundId defineSound(const std::string& name, AudioGroup group, std::function<Pcm()> recipe);
SoundId defineTheme(const std::string& name, Song song);  // a Music-group loop

}  // namespace glorp::synth

// A sound effect put into the catalogue the first time its accessor is called:
//   GLORP_LAZY_SOUND(knock, "snd_Knock", knockSound)  defines  SoundId knock();
#define GLORP_LAZY_SOUND(fn, name, recipe)                                                        \
  SoundId fn() {                                                                                \
    static const SoundId id = ::glorp::synth::defineSound(name, ::glorp::AudioGroup::Sfx, recipe); \
    return id;                                                                                  \
  }
