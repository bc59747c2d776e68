/*
 * Builds the round's music and its level-up sound out of note data. The bars of a theme set are
 * transposed, given instruments and gains, and registered as themes, whose ids the getters at the
 * end hand out. The themes are defined together on the first call of themes(), which a constant in
 * this namespace makes during static initialisation. The level-up sound is instead defined when it
 * is first asked for.
 */
#include "presentation/run_sounds.h"

#include <array>
#include <cctype>
#include <sstream>
#include <string>

#include "platform/synth/song.h"
#include "platform/synth/sounds.h"
#include "platform/synth/synth.h"

namespace glorp::run_snd {

namespace {

using synth::Buffer;
using synth::Tone;
using synth::Wave;

// A bright rising arpeggio with a shimmer on top.
Pcm levelUpSound() {
  Buffer b;
  static constexpr int kNotes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) {
    Tone t;
    t.wave = Wave::Square;
    t.freq = synth::midiHz(kNotes[i]);
    t.held = 0.06;
    t.env = {0.002, 0.08, 0.5, 0.15};
    // Starts lie 0.055 apart while a note is held for 0.06, so neighbours overlap slightly. The
    // last one starts at 0.165, and the shimmer joins after it at 0.22.
    synth::add(b, t, 0.055 * i);
  }
  Tone shimmer;
  shimmer.wave = Wave::Triangle;
  shimmer.freq = synth::midiHz(96);
  shimmer.held = 0.2;
  shimmer.env = {0.01, 0.1, 0.3, 0.25};
  shimmer.vibratoHz = 9;
  shimmer.vibratoDepth = 0.3;
  synth::add(b, shimmer, 0.22);
  // Done once everything is mixed in, so the level is set from the overlapping sum and not from
  // single notes.
  synth::normalize(b, 0.7);
  return synth::toPcm(b);
}

// Moves every note of a bar by `semis` semitones; rests, holds and chords keep their shape.
std::string transpose(const std::string& bar, int semis) {
  // Only sharps are listed, so a flat comes back under its sharp name: Bb3 moved by 0 becomes A#3.
  static const char* kNames[12] = {"C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B"};
  auto shiftNote = [&](const std::string& n) -> std::string {
    // Semitones above C, indexed from the letter A. Octave numbers change at C, which is why A is
    // 9 and C is 0.
    static const int kBase[7] = {9, 11, 0, 2, 4, 5, 7};  // A..G
    // Rests and holds are not letters from A to G, so they pass through unchanged.
    if (n.empty() || n[0] < 'A' || n[0] > 'G') return n;
    int pc = kBase[n[0] - 'A'];
    std::size_t i = 1;
    if (i < n.size() && n[i] == '#')
      pc += 1, ++i;
    else if (i < n.size() && n[i] == 'b')
      pc -= 1, ++i;
    // std::stoi throws when no number follows the letter and its accidental, so a note in the
    // tables must carry its octave.
    int octave = std::stoi(n.substr(i));
    // Going through one running note number lets a shift carry into the next octave: B4 is 71,
    // plus 2 gives 73, which is written as C#5.
    int midi = (octave + 1) * 12 + pc + semis;
    return std::string(kNames[midi % 12]) + std::to_string(midi / 12 - 1);
  };
  std::istringstream in(bar);
  std::string tok, out;
  while (in >> tok) {
    std::string moved;
    std::size_t start = 0;
    // Splits a chord at its plus signs and moves the notes one by one, so C4+E4+G4 moved by 2
    // becomes D4+F#4+A4. A token without a plus is a single part and leaves at the break.
    while (start <= tok.size()) {
      std::size_t plus = tok.find('+', start);
      std::string part = tok.substr(start, plus == std::string::npos ? std::string::npos : plus - start);
      if (!moved.empty()) moved += '+';
      moved += shiftNote(part);
      if (plus == std::string::npos) break;
      start = plus + 1;
    }
    if (!out.empty()) out += ' ';
    out += moved;
  }
  return out;
}

std::vector<std::string> transposed(const std::vector<std::string>& bars, int semis) {
  std::vector<std::string> out;
  for (const std::string& b : bars) out.push_back(transpose(b, semis));
  return out;
}

// The material of one set: a tune, its bass and chords and a drum line; each zone dresses
// it in its own key and instruments.
struct ThemeSet {
  double bpm;
  // One string is one bar of sixteen steps separated by spaces. Drum bars have one character per
  // step and no spaces, and are never transposed.
  std::vector<std::string> lead, bass, chords, arp;
  std::vector<std::string> drums;
};

const ThemeSet& themeSet(int set) {
  static const ThemeSet kSets[kZoneThemeSets] = {
      {118,
       {"C5 . E5 G5 . E5 D5 . C5 . D5 E5 - - . .", "A4 . C5 E5 . C5 D5 . E5 - - . G4 . . .",
        "F4 . A4 C5 . A4 G4 . B4 . D5 G5 - - . .", "E5 . D5 C5 . D5 E5 . C5 - - - - - . ."},
       {"C3 . . C3 . . G2 . C3 . . C3 . . G2 .", "A2 . . A2 . . E2 . A2 . . A2 . . E3 .",
        "F2 . . F2 . . C3 . G2 . . G2 . . D3 .", "C3 . . C3 . . G2 . C3 . . . C3 . . ."},
       {"C4+E4+G4 - - - - - - - - - - - - - - -", "A3+C4+E4 - - - - - - - - - - - - - - -",
        "F3+A3+C4 - - - - - - - G3+B3+D4 - - - - - - -", "C4+E4+G4 - - - - - - - - - - - - - - -"},
       {"C5 G4 E5 G4 C5 G4 E5 G4 C5 G4 E5 G4 C5 G4 E5 G4", "A4 E4 C5 E4 A4 E4 C5 E4 A4 E4 C5 E4 A4 E4 C5 E4",
        "F4 C4 A4 C4 F4 C4 A4 C4 G4 D4 B4 D4 G4 D4 B4 D4", "C5 G4 E5 G4 C5 G4 E5 G4 C5 G4 E5 G4 C5 G4 E5 G4"},
       {"k.h.s.h.k.h.s.h.", "k.h.s.h.k.k.s.h.", "k.h.s.h.k.h.s.hh", "k.h.s.hkk.hos.cc"}},
      {104,
       {"A4 . . C5 . . E5 . D5 . . C5 . . B4 .", "C5 . . A4 . . G4 . A4 - - - . . . .",
        "F4 . . A4 . . C5 . B4 . . G4 . . E5 .", "D5 . . C5 . . B4 . A4 - - - - - . ."},
       {"A2 . . . E3 . . . A2 . . . E3 . . .", "F2 . . . C3 . . . G2 . . . D3 . . .",
        "D2 . . . A2 . . . E2 . . . B2 . . .", "A2 . . . E3 . . . A2 . . . . . . ."},
       {"A3+C4+E4 - - - - - - - - - - - - - - -", "F3+A3+C4 - - - - - - - G3+B3+D4 - - - - - - -",
        "D3+F3+A3 - - - - - - - E3+G#3+B3 - - - - - - -", "A3+C4+E4 - - - - - - - - - - - - - - -"},
       {"A4 . E5 . C5 . E5 . A4 . E5 . C5 . E5 .", "F4 . C5 . A4 . C5 . G4 . D5 . B4 . D5 .",
        "D4 . A4 . F4 . A4 . E4 . B4 . G#4 . B4 .", "A4 . E5 . C5 . E5 . A4 . E5 . C5 . E5 ."},
       {"k..hs.h.k.hhs.h.", "k..hs.h.kk.hs.h.", "k..hs.h.k.hhs.h.", "k..hs.hokk.hs.cc"}},
  };
  // A set out of range falls back to the first one instead of reading past the table.
  return kSets[set < 0 || set >= kZoneThemeSets ? 0 : set];
}

// Factory clanks along, the sky floats, the moon is sparse and the temple burns bright.
synth::Song zoneSong(int set, int zone) {
  const ThemeSet& t = themeSet(set);
  // Semitones to shift by, indexed by zone number. Entry 0 is only a filler, as the next line
  // turns a zone outside 1 to 4 into 1. Zone 3, for example, moves C5 down 3 to A4.
  static const int kKey[5] = {0, 0, 2, -3, 5};
  const int key = kKey[zone < 1 || zone > 4 ? 1 : zone];
  synth::Song s;
  // Tempo and bar count do not depend on the zone. The zones of a set are cross-faded while
  // running together, so a change for one zone alone would let them drift apart.
  s.bpm = t.bpm;
  s.bars = 8;
  synth::Track lead{zone == 3 ? synth::Instrument::bell() : synth::Instrument::lead(),
                    transposed(t.lead, key)};
  lead.inst.gain = zone == 3 ? 0.24 : 0.2;
  if (zone == 4) lead.inst.duty = 0.18;
  synth::Track bass{synth::Instrument::bass(), transposed(t.bass, key)};
  bass.inst.gain = zone == 2 ? 0.26 : 0.32;
  synth::Track pad{synth::Instrument::pad(), transposed(t.chords, key)};
  pad.inst.gain = zone == 2 || zone == 3 ? 0.13 : 0.08;
  synth::Track arp{zone == 2 ? synth::Instrument::bell() : synth::Instrument::pluck(),
                   transposed(t.arp, key)};
  arp.inst.gain = zone == 1 ? 0.13 : 0.09;
  s.tracks = {lead, bass, pad, arp};
  s.drums = t.drums;
  // Drums are loudest in zone 1 and softest in zone 3; zones 2 and 4 share the middle value.
  s.drumGain = zone == 3 ? 0.18 : zone == 1 ? 0.38 : 0.3;
  return s;
}

synth::Song tutorialSong() {
  // The first set's tune, slower and gentle, for learning the board.
  const ThemeSet& t = themeSet(0);
  synth::Song s;
  s.bpm = 96;
  s.bars = 8;
  // The tune, bass and chords must shift by the same amount to stay in harmony. Here it is 7, so
  // C5 becomes G5.
  synth::Track lead{synth::Instrument::bell(), transposed(t.lead, 7)};
  lead.inst.gain = 0.22;
  synth::Track bass{synth::Instrument::bass(), transposed(t.bass, 7)};
  bass.inst.gain = 0.26;
  synth::Track pad{synth::Instrument::pad(), transposed(t.chords, 7)};
  pad.inst.gain = 0.11;
  s.tracks = {lead, bass, pad};
  s.drums = {"k...h...s...h...", "k...h...s...h.h."};
  s.drumGain = 0.2;
  return s;
}

synth::Song endlessSong() {
  // The second set's tune, driven harder: play that never ends.
  const ThemeSet& t = themeSet(1);
  synth::Song s;
  s.bpm = 132;
  s.bars = 8;
  synth::Track lead{synth::Instrument::lead(), transposed(t.lead, 2)};
  lead.inst.gain = 0.2;
  synth::Track bass{synth::Instrument::bass(), transposed(t.bass, 2)};
  bass.inst.gain = 0.34;
  // 14 is the 2 of the other tracks plus an octave of 12, so the arpeggio stays in key but sits
  // higher: its A4 becomes B5.
  synth::Track arp{synth::Instrument::pluck(), transposed(t.arp, 14)};
  arp.inst.gain = 0.1;
  synth::Track pad{synth::Instrument::pad(), transposed(t.chords, 2)};
  pad.inst.gain = 0.08;
  s.tracks = {lead, bass, arp, pad};
  s.drums = {"k.hsk.hsk.hsk.hs", "k.hsk.hskkhsk.cc"};
  s.drumGain = 0.36;
  return s;
}

struct Themes {
  // Five slots let the zone number index directly; slot 0 is never filled, and zoneTheme refuses
  // zone 0.
  std::array<std::array<SoundId, 5>, kZoneThemeSets> zone{};
  SoundId tutorial = kNoSound, endless = kNoSound;
};

const Themes& themes() {
  // The static is initialised once, so later calls return the same ids without building the songs
  // again.
  static const Themes t = [] {
    Themes out;
    // The names differ by zone and set: zone 3 is snd_ZoneTheme3 in the first set and
    // snd_ZoneTheme3Alt in the second.
    for (int set = 0; set < kZoneThemeSets; ++set)
      for (int zone = 1; zone <= 4; ++zone)
        out.zone[set][zone] = synth::defineTheme(
            "snd_ZoneTheme" + std::to_string(zone) + (set == 0 ? "" : "Alt"), zoneSong(set, zone));
    out.tutorial = synth::defineTheme("snd_TutorialTheme", tutorialSong());
    out.endless = synth::defineTheme("snd_EndlessTheme", endlessSong());
    return out;
  }();
  return t;
}

// The comma expression is there for its call: it defines the themes during static initialisation,
// before a getter asks for one. synth::defineTheme therefore has to work that early.
[[maybe_unused]] const bool kThemesRegistered = (themes(), true);

}  // namespace

SoundId zoneTheme(int set, int zone) {
  // Checked before the table is indexed; a bad set or zone yields kNoSound, not a neighbouring
  // theme.
  if (set < 0 || set >= kZoneThemeSets || zone < 1 || zone > 4) return kNoSound;
  return themes().zone[set][zone];
}

SoundId tutorialTheme() { return themes().tutorial; }

SoundId endlessTheme() { return themes().endless; }

SoundId levelUp() {
  static const SoundId id = synth::defineSound("snd_LevelUp", AudioGroup::Sfx, levelUpSound);
  return id;
}

}  // namespace glorp::run_snd
