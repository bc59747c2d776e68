/*
 * Generates and shapes the raw sound. render() runs each tone through oscillator, optional filter,
 * envelope and a fixed top-end roll-off, and add() and mixInto() lay the result into a growing
 * buffer. The buffer helpers then filter, fade or level it, and toPcm() makes interleaved 16-bit
 * stereo that writeWav() can save. Times are in seconds and oscillator phases in cycles from 0 to
 * 1 until they become sample frames.
 */
#include "platform/synth/synth.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace glorp::synth {

// With attack 0.01, decay 0.1, sustain 0.5, release 0.2 and a hold of 0.3, t = 0.06 gives 0.75 and
// t = 0.4 gives 0.5 * 0.25 = 0.125. The release starts from the level reached at heldFor, even in
// mid-attack, so there is no jump.
double Adsr::at(double t, double heldFor) const {
  auto level = [this](double x) {
    if (x < attack) return attack > 0 ? x / attack : 1.0;
    x -= attack;
    if (x < decay) return 1.0 - (1.0 - sustain) * (x / decay);
    return sustain;
  };
  if (t < 0) return 0;
  if (t < heldFor) return level(t);
  if (release <= 0) return 0;
  const double x = (t - heldFor) / release;
  if (x >= 1) return 0;
  // Squared fall: soft, and exactly 0 at the end so no tone ever ends on a click.
  return level(heldFor) * (1 - x) * (1 - x);
}

namespace {

// Polynomial band-limited step: takes the worst aliasing off square and saw edges.
double blep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

double oscillate(Wave w, double phase, double dt, double duty, NoiseGen& noise) {
  switch (w) {
    case Wave::Sine:
      return std::sin(2 * kPi * phase);
    case Wave::Square: {
      double v = phase < duty ? 1 : -1;
      v += blep(phase, dt);
      // Shifts the phase so that the falling edge, at `duty`, sits at the wrap that blep()
      // corrects.
      v -= blep(std::fmod(phase + 1 - duty, 1.0), dt);
      // The mean of the raw pulse is 2 * duty - 1: a duty of 0.3 sits at -0.4 until this is taken
      // off.
      v -= 2 * duty - 1;  // a thin pulse would otherwise carry an offset
      return v * 0.7;     // squares are loud for their peak
    }
    case Wave::Saw:
      return (2 * phase - 1 - blep(phase, dt)) * 0.8;
    case Wave::Triangle:
      // No edge correction here: a triangle bends but never jumps.
      return 1 - 4 * std::abs(phase - 0.5);
    case Wave::Noise:
      return noise.next();
  }
  return 0;
}

// Where every voice's gentle two-pole roll-off begins.
constexpr double kTopHz = 9000;

// Zero-delay state-variable filter (stable under fast cutoff sweeps).
struct Svf {
  double ic1 = 0, ic2 = 0, a1 = 0, a2 = 0, a3 = 0, k = 1.414;
  void tune(double hz, double q) {
    // The tangent below runs to infinity at half the sample rate, so the cutoff is held under it.
    hz = std::clamp(hz, 10.0, kRate * 0.45);
    const double g = std::tan(kPi * hz / kRate);
    k = 1 / std::max(q, 0.05);
    a1 = 1 / (1 + g * (g + k));
    a2 = g * a1;
    a3 = g * a2;
  }
  // v1 and v2 have to be worked out from the old state before ic1 and ic2 are updated. One state
  // yields all three outputs, so each signal needs its own Svf.
  double run(double v0, Filter::Type type) {
    const double v3 = v0 - ic2;
    const double v1 = a1 * ic1 + a2 * v3;
    const double v2 = ic2 + a2 * ic1 + a3 * v3;
    ic1 = 2 * v1 - ic1;
    ic2 = 2 * v2 - ic2;
    switch (type) {
      case Filter::Type::LowPass:
        return v2;
      case Filter::Type::HighPass:
        return v0 - k * v1 - v2;
      case Filter::Type::BandPass:
        return v1;
      case Filter::Type::None:
        break;
    }
    return v0;
  }
};

}  // namespace

// Song mixing plans with this count before rendering, so render() must return exactly this many
// samples.
std::size_t renderedFrames(const Tone& t) {
  return static_cast<std::size_t>(std::ceil(std::max(t.seconds(), 0.0) * kRate));
}

Buffer render(const Tone& t) {
  const std::size_t n = renderedFrames(t);
  Buffer out(n);
  NoiseGen noise(t.seed);
  const bool sweep = t.freqEnd > 0 && t.freq > 0;
  const double sweepT = t.sweepTime > 0 ? t.sweepTime : std::max(t.held, 1e-3);
  // The sweep is even in pitch, not in hertz: from 150 to 42 Hz the halfway point is about 79 Hz.
  // After sweepT the pitch stays at freqEnd.
  const double logRatio = sweep ? std::log(t.freqEnd / t.freq) : 0;
  // 0 stands for no second voice; a real ratio is never 0, and 1200 cents would give 2.
  const double detune = t.detune != 0 ? std::pow(2.0, t.detune / 1200.0) : 0;
  const bool filtered = t.filter.type != Filter::Type::None;
  const double cutLog =
      filtered && t.filter.cutoffEnd > 0 ? std::log(t.filter.cutoffEnd / t.filter.cutoff) : 0;
  Svf svf, top;
  if (filtered) svf.tune(t.filter.cutoff, t.filter.q);
  top.tune(kTopHz, 0.7071);
  double p1 = 0, p2 = 0.25, dt = 0;  // the detuned voice starts off-phase so the pair never cancels
  for (std::size_t i = 0; i < n; ++i) {
    const double time = double(i) / kRate;
    // Pitch moves slowly next to the waveform: work it out at a control rate.
    if (i % 16 == 0) {
      double f = t.freq;
      if (sweep) f *= std::exp(logRatio * std::min(time / sweepT, 1.0));
      if (t.vibratoDepth != 0) f *= std::exp2(t.vibratoDepth * std::sin(2 * kPi * t.vibratoHz * time) / 12);
      // Capped at half a cycle per sample, the highest frequency the rate can carry.
      dt = std::clamp(f / kRate, 0.0, 0.5);
    }
    double v = oscillate(t.wave, p1, dt, t.duty, noise);
    p1 += dt;
    // Keeps the phase in [0, 1), which the edge correction and the pulse width test rely on.
    p1 -= std::floor(p1);
    if (detune != 0) {
      const double dt2 = std::clamp(dt * detune, 0.0, 0.5);
      v = 0.5 * (v + oscillate(t.wave, p2, dt2, t.duty, noise));
      p2 += dt2;
      p2 -= std::floor(p2);
    }
    if (filtered) {
      // The cutoff moves over the whole tone, release included, whereas the pitch sweep has a time
      // of its own.
      if (cutLog != 0 && i % 32 == 0)
        svf.tune(t.filter.cutoff * std::exp(cutLog * std::min(time / t.seconds(), 1.0)), t.filter.q);
      v = svf.run(v, t.filter.type);
    }
    // Every voice rolls off its top end, its envelope's edges included: steady above a few
    // kilohertz is only hiss and fizz, and nothing is left near the highest frequency.
    out[i] = static_cast<float>(top.run(v * t.env.at(time, t.held) * t.gain, Filter::Type::LowPass));
  }
  return out;
}

// Only ever grows dst, filling the new part with silence, and adds to what is there. Negative
// times count as 0.
void mixInto(Buffer& dst, const Buffer& src, double atSec, double gain) {
  const auto at = static_cast<std::size_t>(std::lround(std::max(atSec, 0.0) * kRate));
  if (dst.size() < at + src.size()) dst.resize(at + src.size(), 0.0f);
  for (std::size_t i = 0; i < src.size(); ++i) dst[at + i] += static_cast<float>(src[i] * gain);
}

void add(Buffer& dst, const Tone& t, double atSec) { mixInto(dst, render(t), atSec); }

// One-pole filter: each output moves a fraction `a` of the way to the input, starting from 0.
void lowPass(Buffer& b, double hz) {
  const double a = 1 - std::exp(-2 * kPi * hz / kRate);
  double y = 0;
  for (float& s : b) s = static_cast<float>(y += a * (s - y));
}

// Subtracts a running one-pole low-pass from the signal, leaving what is above it.
void highPass(Buffer& b, double hz) {
  const double a = 1 - std::exp(-2 * kPi * hz / kRate);
  double low = 0;
  for (float& s : b) {
    low += a * (s - low);
    s = static_cast<float>(s - low);
  }
}

float peakOf(const Buffer& b) {
  float p = 0;
  for (float s : b) p = std::max(p, std::abs(s));
  return p;
}

void normalize(Buffer& b, double peak) {
  const float p = peakOf(b);
  // Silence stays silence instead of being divided by almost 0.
  if (p < 1e-9f) return;
  const auto k = static_cast<float>(peak / p);
  for (float& s : b) s *= k;
}

// Each ramp is cut to the buffer's length, and the very first and last samples become exactly 0.
// In a short buffer the ramps overlap and multiply. A ramp of no samples skips its loop, so there
// is no division by 0.
void fadeEdges(Buffer& b, double inSec, double outSec) {
  const auto in = std::min(b.size(), static_cast<std::size_t>(inSec * kRate));
  const auto out = std::min(b.size(), static_cast<std::size_t>(outSec * kRate));
  for (std::size_t i = 0; i < in; ++i) b[i] *= float(i) / float(in);
  for (std::size_t i = 0; i < out; ++i) b[b.size() - 1 - i] *= float(i) / float(out);
}

std::int16_t toSample(float v) {
  // Clamped before the conversion, as a larger value would not fit 16 bits. The range is even: -1
  // gives -32767.
  return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
}

Pcm toPcm(const Buffer& mono) { return toPcm(mono, mono); }

Pcm toPcm(const Buffer& left, const Buffer& right) {
  Pcm p;
  p.rate = kRate;
  // The shorter channel is filled out with silence.
  const std::size_t n = std::max(left.size(), right.size());
  p.samples.resize(n * 2);
  for (std::size_t i = 0; i < n; ++i) {
    p.samples[i * 2] = toSample(i < left.size() ? left[i] : 0.0f);
    p.samples[i * 2 + 1] = toSample(i < right.size() ? right[i] : 0.0f);
  }
  return p;
}

// Note 69 is 440 Hz and twelve more doubles it. Fractions of a note work too.
double midiHz(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }

int noteNumber(std::string_view s) {
  static constexpr int kClass[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
  if (s.size() < 2) return -1;
  // Clearing this bit turns lower case into upper case, so "c4" reads as "C4".
  const char letter = static_cast<char>(s[0] & ~0x20);
  if (letter < 'A' || letter > 'G') return -1;
  int pc = kClass[letter - 'A'];
  std::size_t i = 1;
  if (s[i] == '#') {
    ++pc;
    ++i;
  } else if (s[i] == 'b') {
    // May go below 0, which the octave sum puts right: "Cb4" is 60 - 1 = 59, the same as "B3".
    --pc;
    ++i;
  }
  bool negative = false;
  if (i < s.size() && s[i] == '-') {
    negative = true;
    ++i;
  }
  // Exactly one digit must be left, so "C10" and a bare "C#" are refused; the length test comes
  // first and guards s[i].
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') return -1;
  const int octave = (s[i] - '0') * (negative ? -1 : 1);
  // "F#3" is 4 * 12 + 6 = 54, and "C-1" is 0. "G9" is 127, the top; "G#9" gives -1.
  const int n = (octave + 1) * 12 + pc;
  return n >= 0 && n <= 127 ? n : -1;
}

bool writeWav(const std::string& path, const Pcm& pcm) {
  // The pointer closes the file on every way out.
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!f) return false;
  const auto data = static_cast<std::uint32_t>(pcm.samples.size() * 2);
  // Writes the bytes lowest first by shifting, as WAV needs, whatever the machine's own order.
  auto u32 = [&](std::uint32_t v) {
    const unsigned char b[4] = {std::uint8_t(v), std::uint8_t(v >> 8), std::uint8_t(v >> 16),
                                std::uint8_t(v >> 24)};
    std::fwrite(b, 1, 4, f.get());
  };
  auto u16 = [&](std::uint16_t v) {
    const unsigned char b[2] = {std::uint8_t(v), std::uint8_t(v >> 8)};
    std::fwrite(b, 1, 2, f.get());
  };
  std::fwrite("RIFF", 1, 4, f.get());
  // The bytes that follow this field: 4 for "WAVE", 24 for the format chunk, 8 for the data
  // chunk's header, then the samples.
  u32(36 + data);
  std::fwrite("WAVEfmt ", 1, 8, f.get());
  u32(16);
  u16(1);  // integer PCM
  u16(2);
  u32(static_cast<std::uint32_t>(pcm.rate));
  // Bytes per second: two channels of two bytes make 4 per frame, the block size written next.
  u32(static_cast<std::uint32_t>(pcm.rate) * 4);
  u16(4);
  u16(16);
  std::fwrite("data", 1, 4, f.get());
  u32(data);
  std::vector<unsigned char> body(pcm.samples.size() * 2);
  for (std::size_t i = 0; i < pcm.samples.size(); ++i) {
    const auto v = static_cast<std::uint16_t>(pcm.samples[i]);
    body[i * 2] = std::uint8_t(v);
    body[i * 2 + 1] = std::uint8_t(v >> 8);
  }
  std::fwrite(body.data(), 1, body.size(), f.get());
  // The stream's error flag stays set once raised, so one test stands for the writes above.
  return std::ferror(f.get()) == 0;
}

}  // namespace glorp::synth
