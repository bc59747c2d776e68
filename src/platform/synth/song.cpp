/*
 * Turns note text into stereo 16-bit sound: render() makes a theme as a loop, sting() a tune that
 * plays once. Both go through events(), which flattens the bars into steps and joins holds to
 * their note, and noteTone(), which fits an instrument to a pitch and a length. render() first
 * lists the distinct sounds as parts and their placings as hits, then works out which pieces of
 * the loop hear each part, and only then mixes. Hits name their part by index, so parts may be
 * added but not reordered once a hit points at them.
 */
#include "platform/synth/song.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <sstream>
#include <tuple>

#include "platform/log.h"

namespace glorp::synth {

Instrument Instrument::lead() {
  Instrument i;
  i.wave = Wave::Square;
  i.duty = 0.3;
  i.env = {0.006, 0.12, 0.55, 0.12};
  i.gain = 0.26;
  i.vibratoHz = 5.5;
  // Depth is in semitones, as the tone renderer divides it by 12 in a power of two: 0.1 swings the
  // pitch about ten cents either way.
  i.vibratoDepth = 0.1;
  i.filter = {Filter::Type::LowPass, 4200, 0, 0.8};
  return i;
}

Instrument Instrument::bass() {
  Instrument i;
  i.wave = Wave::Saw;
  i.env = {0.004, 0.15, 0.7, 0.06};
  i.gain = 0.42;
  i.filter = {Filter::Type::LowPass, 700, 0, 1.0};
  return i;
}

Instrument Instrument::pad() {
  Instrument i;
  i.wave = Wave::Saw;
  // A detune other than 0 switches on the second oscillator, here 11 cents above the first.
  i.detune = 11;
  i.env = {0.09, 0.3, 0.7, 0.35};
  i.gain = 0.12;
  i.filter = {Filter::Type::LowPass, 1600, 0, 0.7};
  i.pan = -0.2;
  return i;
}

Instrument Instrument::pluck() {
  Instrument i;
  i.wave = Wave::Square;
  // Sustain 0 means a held pluck is silent after 0.002 + 0.14 s, however long its step is.
  i.env = {0.002, 0.14, 0.0, 0.08};
  i.gain = 0.2;
  // The cutoff falls from 3200 to 700 Hz over the whole tone, so each note dulls as it dies.
  i.filter = {Filter::Type::LowPass, 3200, 700, 0.9};
  i.pan = 0.3;
  return i;
}

Instrument Instrument::bell() {
  Instrument i;
  i.wave = Wave::Sine;
  i.detune = 6;
  // A note held for less than the decay goes into its release from whatever level it has reached.
  i.env = {0.002, 0.5, 0.0, 0.5};
  i.gain = 0.3;
  i.pan = 0.15;
  return i;
}

namespace {

struct Event {
  std::size_t step = 0, length = 1;
  std::vector<int> notes;
};

std::vector<std::string> tokens(const std::string& bar) {
  std::vector<std::string> out;
  std::istringstream in(bar);
  for (std::string t; in >> t;) out.push_back(t);
  return out;
}

// Splits at each '+' and fails as a whole: one bad name, or the empty one after a trailing '+',
// gives an empty list, which events() treats as a rest. "C4+E4" reads 0..2, then 3..5, and from =
// 6 ends the loop.
std::vector<int> chord(const std::string& tok) {
  std::vector<int> out;
  std::size_t from = 0;
  while (from <= tok.size()) {
    const std::size_t plus = std::min(tok.find('+', from), tok.size());
    const int n = noteNumber(std::string_view(tok).substr(from, plus - from));
    if (n < 0) {
      logLine("synth: not a note: " + tok);
      return {};
    }
    out.push_back(n);
    from = plus + 1;
  }
  return out;
}

// Every step of the tune as one token list, then runs of holds joined onto their note.
std::vector<Event> events(const std::vector<std::string>& bars, int barCount, std::size_t stepsPerBar) {
  std::vector<Event> out;
  if (bars.empty()) return out;
  std::vector<std::string> steps;
  for (int b = 0; b < barCount; ++b) {
    auto t = tokens(bars[static_cast<std::size_t>(b) % bars.size()]);
    // Fixes each bar at its step count, padding with rests or dropping extra tokens, so a bad bar
    // can't shift the ones after it.
    t.resize(stepsPerBar, ".");
    steps.insert(steps.end(), t.begin(), t.end());
  }
  // The note a hold would lengthen, or null after a rest, a bad token or at the start, where holds
  // do nothing. Steps run on across bar lines, so a hold may begin a bar. "C4 - . E4" gives step 0
  // with length 2 and step 3 with length 1.
  Event* open = nullptr;
  for (std::size_t i = 0; i < steps.size(); ++i) {
    const std::string& t = steps[i];
    if (t == "-") {
      if (open) ++open->length;
      continue;
    }
    open = nullptr;
    if (t == ".") continue;
    auto notes = chord(t);
    if (notes.empty()) continue;
    out.push_back({i, 1, std::move(notes)});
    // The pointer into the vector stays valid because it is cleared before the next push_back can
    // move the events.
    open = &out.back();
  }
  return out;
}

// Constant-power pan: l² + r² is 2 at every position. The centre gives 1 and 1, a hard side about
// 1.414 and 0.
void panGains(double pan, double& l, double& r) {
  const double a = (std::clamp(pan, -1.0, 1.0) + 1) * kPi / 4;
  l = std::cos(a) * std::sqrt(2.0);
  r = std::sin(a) * std::sqrt(2.0);
}

Tone noteTone(const Instrument& in, int midi, double heldSec) {
  Tone t;
  t.wave = in.wave;
  t.freq = midiHz(midi + 12 * in.octave);
  // A glide starts two semitones low, at about 0.891 of the pitch, and lands on the note itself.
  if (in.glide > 0) {
    t.freqEnd = t.freq;
    t.freq *= std::pow(2.0, -2 / 12.0);
    t.sweepTime = in.glide;
  }
  t.held = heldSec;
  t.env = in.env;
  t.gain = in.gain;
  t.duty = in.duty;
  t.detune = in.detune;
  t.filter = in.filter;
  t.vibratoHz = in.vibratoHz;
  t.vibratoDepth = in.vibratoDepth;
  return t;
}

// An fEnd of 0 means no sweep, and noise passes 0 for both frequencies.
Tone mk(Wave w, double f, double fEnd, double sweep, double held, Adsr env, double gain) {
  Tone t;
  t.wave = w;
  t.freq = f;
  t.freqEnd = fEnd;
  t.sweepTime = sweep;
  t.held = held;
  t.env = env;
  t.gain = gain;
  return t;
}

// kDrums is the count: it sizes the kit arrays, so new drums go before it.
enum Drum { Kick, Snare, Hat, OpenHat, Clap, Tom, kDrums };

Buffer drum(Drum d) {
  Buffer b;
  switch (d) {
    case Kick: {
      Tone body = mk(Wave::Sine, 150, 42, 0.12, 0.05, {0.001, 0.05, 0.8, 0.25}, 0.95);
      add(b, body, 0);
      Tone click = mk(Wave::Noise, 0, 0, 0, 0.002, {0.0005, 0.002, 0.3, 0.006}, 0.35);
      click.filter = {Filter::Type::HighPass, 3000, 0, 0.7};
      add(b, click, 0);
      break;
    }
    case Snare: {
      Tone rattle = mk(Wave::Noise, 0, 0, 0, 0.02, {0.001, 0.03, 0.5, 0.16}, 0.6);
      rattle.filter = {Filter::Type::BandPass, 2000, 0, 0.6};
      rattle.seed = 7;
      add(b, rattle, 0);
      Tone body = mk(Wave::Triangle, 200, 160, 0.05, 0.02, {0.001, 0.03, 0.5, 0.08}, 0.45);
      add(b, body, 0);
      break;
    }
    case Hat:
    case OpenHat: {
      const bool open = d == OpenHat;
      Tone hiss = mk(Wave::Noise, 0, 0, 0, open ? 0.05 : 0.01, {0.001, 0.02, 0.5, open ? 0.22 : 0.04}, 0.35);
      hiss.filter = {Filter::Type::HighPass, 7000, 0, 0.7};
      hiss.seed = open ? 13 : 11;
      add(b, hiss, 0);
      break;
    }
    case Clap: {
      // Three short bursts 11 ms apart, each with its own seed; only the last has the long 0.14 s
      // release.
      for (int k = 0; k < 3; ++k) {
        Tone burst = mk(Wave::Noise, 0, 0, 0, 0.004, {0.0005, 0.004, 0.4, k == 2 ? 0.14 : 0.01}, 0.5);
        burst.filter = {Filter::Type::BandPass, 1300, 0, 0.8};
        burst.seed = 21u + static_cast<std::uint32_t>(k);
        add(b, burst, 0.011 * k);
      }
      break;
    }
    case Tom: {
      Tone body = mk(Wave::Sine, 210, 110, 0.2, 0.04, {0.001, 0.05, 0.7, 0.25}, 0.7);
      add(b, body, 0);
      break;
    }
    case kDrums:
      break;
  }
  return b;
}

// Any other character, '.' and space included, gives -1 and leaves its step silent.
int drumOf(char c) {
  switch (c) {
    case 'k':
      return Kick;
    case 's':
      return Snare;
    case 'h':
      return Hat;
    case 'o':
      return OpenHat;
    case 'c':
      return Clap;
    case 't':
      return Tom;
    default:
      return -1;
  }
}

double drumPan(int d) { return d == Hat || d == OpenHat ? 0.25 : d == Tom ? -0.2 : 0; }

// One gain taken from the louder channel scales both, which keeps the panning. Near-silent input
// is left alone, as dividing by its peak would blow it up.
void finish(Buffer& l, Buffer& r, double peak) {
  const float p = std::max(peakOf(l), peakOf(r));
  if (p < 1e-9f) return;
  const auto k = static_cast<float>(peak / p);
  for (float& s : l) s *= k;
  for (float& s : r) s *= k;
}

// A sound laid into the loop: a note of a track or a drum hit, at its first frame before
// wrapping round the loop's end.
struct Hit {
  std::size_t part, at;
  double gl, gr;
};

// A distinct note (or drum) of the song, made when the first piece that hears it is mixed
// and let go after the last one.
struct Part {
  Tone tone;
  // Points into render()'s kit array, which has to outlive the parts.
  const Buffer* kept = nullptr;  // a drum of the kit, made once
  std::size_t frames = 0;
  std::size_t first = SIZE_MAX, last = 0;  // pieces that hear it
  Buffer made;
  const Buffer& samples() const { return kept ? *kept : made; }
};

// Calls f(from, to, start) for each stretch of the loop [c0, c1) a hit covers, start being
// the hit's own frame at `from`; a hit longer than the loop covers it more than once, in order.
template <class F>
void eachStretch(std::size_t at, std::size_t len, std::size_t n, std::size_t c0, std::size_t c1, F&& f) {
  // Each lap is one pass of the loop. With n = 100, at = 90, len = 30 and the range [0, 100), lap
  // 0 calls f(90, 100, 0) and lap 1 calls f(0, 20, 10). n must not be 0; a len of 0 calls nothing.
  const std::size_t a0 = at % n;
  for (std::size_t lap = 0; lap * n < a0 + len; ++lap) {
    const std::size_t from = std::max(a0, lap * n + c0), to = std::min(a0 + len, lap * n + c1);
    if (from < to) f(from - lap * n, to - lap * n, from - a0);
  }
}

}  // namespace

std::size_t songFrames(const Song& s) {
  if (s.bpm <= 0 || s.bars <= 0 || s.beatsPerBar <= 0 || s.stepsPerBeat <= 0) return 0;
  const double stepFrames = kRate * 60.0 / (s.bpm * s.stepsPerBeat);
  // Rounded once, for the whole loop, so no error builds up per step. 8 bars of 4 beats at 120 bpm
  // are 16 s, or 16 * kRate frames.
  return static_cast<std::size_t>(std::lround(double(s.bars) * s.beatsPerBar * s.stepsPerBeat * stepFrames));
}

// The loop is mixed a piece at a time, twice: once for its loudest sample, then again into
// the 16-bit samples scaled by it. Two float buffers of a whole theme would be twice the
// size of its samples, and all its notes made at once more again. Every sample sums the same
// values in the same order as a whole-loop mix, so the pieces' size changes nothing heard.
Pcm render(const Song& s, std::size_t pieceFrames) {
  const std::size_t frames = songFrames(s);
  if (frames == 0) return toPcm(Buffer{});
  const double stepFrames = kRate * 60.0 / (s.bpm * s.stepsPerBeat);
  const double stepSec = stepFrames / kRate;
  const auto stepsPerBar = static_cast<std::size_t>(s.beatsPerBar * s.stepsPerBeat);
  // Each step is rounded from the loop's start, so uneven step lengths never drift.
  auto at = [&](std::size_t step) {
    return static_cast<std::size_t>(std::lround(double(step) * stepFrames));
  };

  std::vector<Part> parts;
  std::vector<Hit> hits;
  for (const Track& tr : s.tracks) {
    double gl, gr;
    panGains(tr.inst.pan, gl, gr);
    // Themes repeat themselves: each distinct note is made once.
    std::map<std::pair<int, std::size_t>, std::size_t> distinct;
    for (const Event& e : events(tr.bars, s.bars, stepsPerBar)) {
      for (int n : e.notes) {
        // The key needs no instrument, as the map is new for each track. The index stored is the
        // one the push_back below will fill.
        auto [it, added] = distinct.emplace(std::make_pair(n, e.length), parts.size());
        if (added) {
          Part p;
          // Held for 92% of its steps, so a repeated note is let go before it sounds again; the
          // release follows.
          p.tone = noteTone(tr.inst, n, double(e.length) * stepSec * 0.92);
          // The length is known before any sample is made, which lets the pieces be planned first.
          // It has to match the size of the rendered buffer.
          p.frames = renderedFrames(p.tone);
          parts.push_back(std::move(p));
        }
        hits.push_back({it->second, at(e.step), gl, gr});
      }
    }
  }
  Buffer kit[kDrums];
  std::size_t kitPart[kDrums];
  for (int d = 0; d < kDrums; ++d) {
    kit[d] = drum(static_cast<Drum>(d));
    kitPart[d] = parts.size();
    Part p;
    p.kept = &kit[d];
    p.frames = kit[d].size();
    parts.push_back(std::move(p));
  }
  if (!s.drums.empty()) {
    for (int b = 0; b < s.bars; ++b) {
      const std::string& bar = s.drums[static_cast<std::size_t>(b) % s.drums.size()];
      for (std::size_t j = 0; j < std::min(bar.size(), stepsPerBar); ++j) {
        const int d = drumOf(bar[j]);
        if (d < 0) continue;
        double gl, gr;
        panGains(drumPan(d), gl, gr);
        hits.push_back({kitPart[d], at(static_cast<std::size_t>(b) * stepsPerBar + j), gl * s.drumGain,
                        gr * s.drumGain});
      }
    }
  }

  const std::size_t piece = std::max<std::size_t>(pieceFrames, 1);
  // Rounded up: 100 frames in pieces of 30 make 4, the last one 10 frames long.
  const std::size_t pieces = (frames + piece - 1) / piece;
  // Finds the first and last piece that hear each part. A part that wraps round the end is heard
  // in both piece 0 and the last one, so it stays in memory for the whole pass.
  for (const Hit& h : hits) {
    Part& p = parts[h.part];
    eachStretch(h.at, p.frames, frames, 0, frames, [&](std::size_t from, std::size_t to, std::size_t) {
      p.first = std::min(p.first, from / piece);
      p.last = std::max(p.last, (to - 1) / piece);
    });
  }

  Buffer l, r;
  auto mixPiece = [&](std::size_t k) {
    const std::size_t c0 = k * piece, c1 = std::min(frames, c0 + piece);
    l.assign(c1 - c0, 0.0f);
    r.assign(c1 - c0, 0.0f);
    for (Part& p : parts)
      if (!p.kept && p.first == k) p.made = render(p.tone);
    for (const Hit& h : hits) {
      const Buffer& src = parts[h.part].samples();
      // Parts not made yet or already let go have an empty buffer, so their hits add nothing here.
      eachStretch(h.at, src.size(), frames, c0, c1, [&](std::size_t from, std::size_t to, std::size_t i) {
        for (std::size_t j = from; j < to; ++j, ++i) {
          l[j - c0] += static_cast<float>(src[i] * h.gl);
          r[j - c0] += static_cast<float>(src[i] * h.gr);
        }
      });
    }
    // Swapping with an empty buffer really frees the memory. The second pass makes the notes
    // afresh.
    for (Part& p : parts)
      if (!p.kept && p.last == k) Buffer().swap(p.made);
  };

  float loudest = 0;
  for (std::size_t k = 0; k < pieces; ++k) {
    mixPiece(k);
    loudest = std::max({loudest, peakOf(l), peakOf(r)});
  }
  // Quiet songs are raised as well as loud ones lowered: a loudest sample of 1.6 with a peak of
  // 0.8 gives a scale of 0.5.
  const float scale = loudest < 1e-9f ? 1.0f : static_cast<float>(s.peak / loudest);
  Pcm out;
  out.rate = kRate;
  out.samples.resize(frames * 2);
  for (std::size_t k = 0; k < pieces; ++k) {
    mixPiece(k);
    for (std::size_t j = 0; j < l.size(); ++j) {
      const std::size_t f = k * piece + j;
      out.samples[f * 2] = toSample(loudest < 1e-9f ? l[j] : l[j] * scale);
      out.samples[f * 2 + 1] = toSample(loudest < 1e-9f ? r[j] : r[j] * scale);
    }
  }
  return out;
}

// The buffers grow to fit each note, so tails ring out past the last step instead of wrapping.
Pcm sting(const Instrument& inst, const std::string& notes, double bpm, int stepsPerBeat, double peak) {
  auto toks = tokens(notes);
  if (toks.empty() || bpm <= 0 || stepsPerBeat <= 0) return toPcm(Buffer{});
  const double stepSec = 60.0 / (bpm * stepsPerBeat);
  double gl, gr;
  panGains(inst.pan, gl, gr);
  Buffer l, r;
  // The whole text counts as one bar with as many steps as it has tokens, so nothing is padded or
  // cut.
  for (const Event& e : events({notes}, 1, toks.size())) {
    for (int n : e.notes) {
      const Buffer note = render(noteTone(inst, n, double(e.length) * stepSec * 0.92));
      mixInto(l, note, double(e.step) * stepSec, gl);
      mixInto(r, note, double(e.step) * stepSec, gr);
    }
  }
  finish(l, r, peak);
  return toPcm(l, r);
}

}  // namespace glorp::synth
