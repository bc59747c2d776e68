#include "presentation/pause_menu.h"

#include "board/board_util.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/round_flow.h"
#include "core/shared.h"
#include "platform/audio.h"
#include "platform/synth/song.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(BTGBtn)
GLORP_REGISTER(PMSettingsBtn)

namespace {

void playPress() { rt().audio().play(uiPressSound(), 1, false, 0.8, 1); }

// A slow, hushed loop: bell arpeggios over soft pad chords, no drums.
synth::Song pauseSong() {
  synth::Song s;
  s.bpm = 84;
  s.bars = 4;
  synth::Track pad{synth::Instrument::pad(),
                   {"F3+A3+C4 - - - - - - - - - - - - - - -", "D3+F3+A3 - - - - - - - - - - - - - - -",
                    "Bb2+D3+F3 - - - - - - - - - - - - - - -", "C3+E3+G3 - - - - - - - - - - - - - - -"}};
  pad.inst.gain = 0.18;
  synth::Track bell{synth::Instrument::bell(),
                    {"C5 . A4 . F4 . A4 . C5 . . . . . . .", "A4 . F4 . D4 . F4 . A4 . . . . . . .",
                     "F4 . D4 . Bb3 . D4 . F4 . . . . . . .", "G4 . E4 . C4 . E4 . G4 . . . E4 . . ."}};
  bell.inst.gain = 0.2;
  s.tracks = {pad, bell};
  s.peak = 0.6;
  return s;
}

}  // namespace

SoundId pauseMusic() {
  static const SoundId id = [] {
    SoundDef d;
    d.name = "snd_PauseMusic";
    d.group = AudioGroup::Music;
    d.frames = synth::songFrames(pauseSong());
    d.synth = [] { return synth::render(pauseSong()); };
    return Audio::define(std::move(d));
  }();
  return id;
}

void BTGBtn::onTimer(int n) {
  if (n != 0) return;
  playPress();
  if (LvlMGMT* l = lvl()) ClosePauseMenu(*l);
}

void PMSettingsBtn::onTimer(int n) {
  if (n != 0) return;
  playPress();
  if (PMDraw* d = pmDraw()) {
    d->ShowOptions = 1;
    d->PMBtnSel = 0;
  }
  destroyAll<BTGBtn>();
  destroyNamed(named::RestartGameBtn);
  destroyNamed(named::SaveAndQuitBtn);
  Settings_CreateGeneralButtons();
  destroy();
}

}  // namespace glorp
