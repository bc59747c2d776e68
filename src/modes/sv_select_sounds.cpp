// The supervisor screen's sounds. Every supervisor speaks in babble of its own: a run of
// vowel-like syllables whose pitch, wave, pace and wobble make the voice; each line is the
// voice saying a different run. The go line ends high and bright, the locked lines are a
// muffled, shrugging voice nobody owns yet.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "modes/sv_select.h"
#include "modes/sv_select_art.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp {

namespace {

struct Voice {
  double pitch;       // Hz of the voice's middle
  synth::Wave wave;
  double syllable;    // seconds a syllable lasts
  double vibrato;     // semitones of wobble
  double formant;     // Hz the vowels sit around
  double gap;         // seconds between syllables
};

// zaru, octopus, tonyjr, goblin, mutant, glass, hunter, balogna, criminal, ceo, immortal, dwarf
constexpr std::array<Voice, kSupervisorCount> kVoices = {{
    {330, synth::Wave::Triangle, 0.075, 0.6, 1200, 0.02},
    {260, synth::Wave::Sine, 0.11, 1.8, 800, 0.03},
    {520, synth::Wave::Square, 0.06, 0.3, 1800, 0.015},
    {420, synth::Wave::Saw, 0.055, 0.9, 1500, 0.01},
    {190, synth::Wave::Saw, 0.09, 2.4, 700, 0.025},
    {700, synth::Wave::Sine, 0.07, 0.2, 2600, 0.03},
    {170, synth::Wave::Square, 0.08, 0.4, 900, 0.02},
    {300, synth::Wave::Triangle, 0.1, 1.2, 1000, 0.04},
    {230, synth::Wave::Saw, 0.065, 0.5, 1100, 0.02},
    {150, synth::Wave::Square, 0.09, 0.15, 850, 0.03},
    {400, synth::Wave::Sine, 0.13, 0.8, 1600, 0.05},
    {140, synth::Wave::Saw, 0.085, 0.7, 750, 0.02},
}};

constexpr Voice kLockedVoice = {240, synth::Wave::Triangle, 0.09, 0.5, 600, 0.03};

// A little fixed-seed walk, so each line's syllables are its own and never change.
double wander(std::uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return static_cast<double>(s >> 8) / static_cast<double>(1u << 24);  // 0..1
}

// `rise` bends the last syllable up (go lines) or down (locked shrugs).
Pcm babble(const Voice& v, std::uint32_t seed, int syllables, double rise) {
  synth::Buffer b;
  double at = 0;
  for (int i = 0; i < syllables; ++i) {
    const double up = 1 + 0.35 * (wander(seed) - 0.5);
    synth::Tone t;
    t.wave = v.wave;
    t.freq = v.pitch * up;
    t.freqEnd = t.freq * (0.85 + 0.3 * wander(seed));
    if (i == syllables - 1) t.freqEnd = t.freq * rise;
    t.held = v.syllable * (0.7 + 0.6 * wander(seed));
    t.env = {0.006, 0.03, 0.7, 0.035};
    t.gain = 0.45;
    t.duty = 0.35;
    t.vibratoHz = 18 + 10 * wander(seed);
    t.vibratoDepth = v.vibrato;
    // The vowel: a band of the voice's formant, moved syllable by syllable.
    t.filter.type = synth::Filter::Type::BandPass;
    t.filter.cutoff = v.formant * (0.7 + 0.7 * wander(seed));
    t.filter.cutoffEnd = v.formant * (0.7 + 0.7 * wander(seed));
    t.filter.q = 1.6;
    synth::add(b, t, at);
    at += t.held + v.gap;
  }
  synth::normalize(b, 0.7);
  synth::fadeEdges(b, 0.003, 0.02);
  return synth::toPcm(b);
}

Pcm arrowSound() {
  synth::Buffer b;
  synth::Tone t;
  t.wave = synth::Wave::Triangle;
  t.freq = 420;
  t.freqEnd = 640;
  t.held = 0.05;
  t.env = {0.002, 0.03, 0.5, 0.05};
  synth::add(b, t, 0);
  synth::Tone air;
  air.wave = synth::Wave::Noise;
  air.held = 0.08;
  air.gain = 0.15;
  air.filter = {synth::Filter::Type::BandPass, 2400, 5200, 1.2};
  synth::add(b, air, 0);
  synth::normalize(b, 0.6);
  return synth::toPcm(b);
}

Pcm fireworksSound() { return synth::explosion(0.6); }
Pcm unlockSound() { return synth::levelUp(1.1); }

std::string stem(int id) { return std::string("snd_SV_") + supervisorKeyWord(id); }

}  // namespace

namespace sv_snd {

SoundId go(int id) {
  static std::array<SoundId, kSupervisorCount> ids = [] {
    std::array<SoundId, kSupervisorCount> out{};
    for (int i = 0; i < kSupervisorCount; ++i)
      out[static_cast<std::size_t>(i)] = synth::defineSound(stem(i) + "_Go", AudioGroup::Sfx, [i] {
        return babble(kVoices[static_cast<std::size_t>(i)], 7001u + 31u * static_cast<std::uint32_t>(i), 6, 1.6);
      });
    return out;
  }();
  return id >= 0 && id < kSupervisorCount ? ids[static_cast<std::size_t>(id)] : kNoSound;
}

SoundId click(int id, int n) {
  static std::array<std::array<SoundId, 5>, kSupervisorCount> ids = [] {
    std::array<std::array<SoundId, 5>, kSupervisorCount> out{};
    for (int i = 0; i < kSupervisorCount; ++i)
      for (int k = 0; k < supervisorClickLines(i); ++k)
        out[static_cast<std::size_t>(i)][static_cast<std::size_t>(k)] = synth::defineSound(
            stem(i) + "_Click" + std::to_string(k + 1), AudioGroup::Sfx, [i, k] {
              const auto seed = 101u + 977u * static_cast<std::uint32_t>(i) + 53u * static_cast<std::uint32_t>(k);
              return babble(kVoices[static_cast<std::size_t>(i)], seed, 3 + (k * 2 + i) % 4, k % 2 ? 1.25 : 0.8);
            });
    return out;
  }();
  if (id < 0 || id >= kSupervisorCount || n < 0 || n >= supervisorClickLines(id)) return kNoSound;
  return ids[static_cast<std::size_t>(id)][static_cast<std::size_t>(n)];
}

SoundId locked(int n) {
  static std::array<SoundId, 4> ids = [] {
    std::array<SoundId, 4> out{};
    for (int k = 0; k < 4; ++k)
      out[static_cast<std::size_t>(k)] =
          synth::defineSound("snd_SV_Locked" + std::to_string(k + 1), AudioGroup::Sfx, [k] {
            return babble(kLockedVoice, 4243u + 17u * static_cast<std::uint32_t>(k), 2 + k % 3, 0.6);
          });
    return out;
  }();
  return n >= 0 && n < 4 ? ids[static_cast<std::size_t>(n)] : kNoSound;
}

GLORP_LAZY_SOUND(arrow, "snd_SVArrow", arrowSound)
GLORP_LAZY_SOUND(fireworks, "snd_SVFireworks", fireworksSound)
GLORP_LAZY_SOUND(unlock, "snd_SVUnlock", unlockSound)

}  // namespace sv_snd

// Every line is in the catalogue from the start, as the game's other sounds are.
[[maybe_unused]] const bool kSupervisorSoundsRegistered = [] {
  for (int i = 0; i < kSupervisorCount; ++i) {
    sv_snd::go(i);
    for (int k = 0; k < supervisorClickLines(i); ++k) sv_snd::click(i, k);
  }
  for (int k = 0; k < 4; ++k) sv_snd::locked(k);
  sv_snd::arrow();
  sv_snd::fireworks();
  sv_snd::unlock();
  return true;
}();

}  // namespace glorp
