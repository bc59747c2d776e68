// The music sequencer: a theme is a few tracks of notes on a step grid plus a drum line,
// rendered once into a loop whose length is exactly its bars (so every theme with the same
// tempo and bar count has the same number of samples and can play in step with the rest).
// Notes that ring past the end wrap onto the start: the loop point is seamless.
//
// A bar is written as text, one token per step, separated by spaces:
//   "C4"  a note (sharps "F#3", flats "Bb2")     "C4+E4+G4"  a chord
//   "."   rest (the note before is released)      "-"         hold the note before
// Fewer tokens than steps leave the rest of the bar silent. A drum bar is one character
// per step: k kick, s snare, h closed hat, o open hat, c clap, t tom, '.' nothing.
// Bars cycle: bar i of the song plays bars[i % bars.size()].
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/synth/synth.h"

namespace glorp::synth {

struct Instrument {
  Wave wave = Wave::Square;
  Adsr env;
  double gain = 0.3;
  double duty = 0.5;
  double detune = 0;  // cents
  Filter filter;
  double vibratoHz = 0, vibratoDepth = 0;
  int octave = 0;    // octaves added to every note
  double pan = 0;    // -1 left .. 1 right
  double glide = 0;  // seconds of slide from the note below (0: none)

  static Instrument lead();   // bright pulse with a little vibrato
  static Instrument bass();   // round low triangle-saw
  static Instrument pad();    // soft detuned saw chords
  static Instrument pluck();  // short plucked square for arpeggios
  static Instrument bell();   // glassy sine with a long tail
};

struct Track {
  Instrument inst;
  std::vector<std::string> bars;
};

struct Song {
  double bpm = 120;
  int bars = 8;
  int beatsPerBar = 4;
  int stepsPerBeat = 4;
  std::vector<Track> tracks;
  std::vector<std::string> drums;
  double drumGain = 0.5;
  double peak = 0.8;  // the loudest sample after mixing
};

std::size_t songFrames(const Song& s);  // exact loop length in sample frames
// Mixed a piece of `pieceFrames` at a time; the samples are the same whatever its size.
inline constexpr std::size_t kSongPiece = 16384;
Pcm render(const Song& s, std::size_t pieceFrames = kSongPiece);

// A short tune that plays once and rings out (jingles, stings): one track over `steps`.
Pcm sting(const Instrument& inst, const std::string& notes, double bpm, int stepsPerBeat = 4,
          double peak = 0.8);

}  // namespace glorp::synth
