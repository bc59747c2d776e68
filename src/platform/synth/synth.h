// Our own little synthesiser: every sound and theme of the game is made here at start.
// Work happens on mono float buffers at 44,100 Hz; toPcm() makes the 16-bit stereo that
// Audio plays. Everything is deterministic: the only noise is a fixed-seed generator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio.h"

namespace glorp::synth {

inline constexpr int kRate = 44100;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<float>;

enum class Wave { Sine, Square, Saw, Triangle, Noise };

// xorshift32, so a seed always gives the same hiss.
class NoiseGen {
 public:
  explicit NoiseGen(std::uint32_t seed = 0x9E3779B9u) : s_(seed ? seed : 1) {}
  float next() {  // uniform in [-1, 1)
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return float(s_ >> 8) / float(1 << 23) - 1.0f;
  }

 private:
  std::uint32_t s_;
};

// Attack, decay, release in seconds; sustain a level 0..1.
struct Adsr {
  double attack = 0.005, decay = 0.08, sustain = 0.6, release = 0.08;
  // Level at time t for a note held for `held` seconds (release starts then).
  double at(double t, double held) const;
};

// A state-variable filter; cutoff may sweep from `cutoff` to `cutoffEnd` over the tone.
struct Filter {
  enum class Type { None, LowPass, HighPass, BandPass } type = Type::None;
  double cutoff = 1000, cutoffEnd = 0;  // Hz; cutoffEnd 0: fixed
  double q = 0.707;
};

// One note or noise burst.
struct Tone {
  Wave wave = Wave::Sine;
  double freq = 440;
  double freqEnd = 0;    // Hz; 0: no sweep. The sweep is exponential over sweepTime.
  double sweepTime = 0;  // seconds; 0: over the held time
  double held = 0.2;     // seconds before the release
  Adsr env;
  double gain = 0.5;
  double duty = 0.5;                       // Square only: 0.5 square, smaller is thinner
  double vibratoHz = 0, vibratoDepth = 0;  // depth in semitones
  double detune = 0;                       // cents; a second oscillator this far up, mixed in equally
  Filter filter;
  std::uint32_t seed = 1;  // Noise only

  double seconds() const { return held + env.release; }
};

Buffer render(const Tone& t);
std::size_t renderedFrames(const Tone& t);  // the length render(t) gives, without making it
// Adds `src` x gain into `dst` from `atSec`, growing `dst` as needed.
void mixInto(Buffer& dst, const Buffer& src, double atSec, double gain = 1);
void add(Buffer& dst, const Tone& t, double atSec);
void lowPass(Buffer& b, double hz);   // one pole
void highPass(Buffer& b, double hz);  // one pole
// Scales so the loudest sample is `peak` (silence stays silence).
void normalize(Buffer& b, double peak = 0.85);
void fadeEdges(Buffer& b, double inSec, double outSec);
float peakOf(const Buffer& b);

std::int16_t toSample(float v);  // full scale 1, clamped
Pcm toPcm(const Buffer& mono);
Pcm toPcm(const Buffer& left, const Buffer& right);  // shorter side padded with silence

double midiHz(double note);  // 69 = A4 = 440 Hz
// "C4", "F#3", "Bb2" (octave -1..9) to a MIDI number; -1 when it is no note.
int noteNumber(std::string_view name);

// 16-bit stereo WAV, for listening to what we made.
bool writeWav(const std::string& path, const Pcm& pcm);

}  // namespace glorp::synth
