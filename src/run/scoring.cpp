/*
 * Adds points to the running shot and announces what they cause. AddNumber applies the kind's
 * factor, rounds, updates the totals, raises the gain, loss and goal events, and then logs and
 * shows the number. Goal crossings are found by comparing the whole goals reached before and after
 * the change.
 */
#include "run/scoring.h"

#include <cmath>
#include <string>
#include <vector>

#include "board/board_util.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/shared.h"
#include "fx/board_cues.h"
#include "fx/floating_number.h"
#include "fx/particles_fx.h"
#include "items/event_log.h"
#include "items/game_events.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/synth/synth.h"
#include "platform/world.h"
#include "presentation/hud.h"

namespace glorp {

namespace {

SoundId losePointsSound() {
  static SoundId s = [] {
    SoundDef d;
    d.name = "snd_LosePoints";
    d.synth = [] {
      synth::Buffer b;
      synth::Tone t;
      t.wave = synth::Wave::Square;
      t.duty = 0.3;
      t.freq = 392;
      t.freqEnd = 196;
      t.held = 0.18;
      t.env = {0.003, 0.1, 0.5, 0.1};
      t.filter = {synth::Filter::Type::LowPass, 2500, 700, 0.9};
      synth::add(b, t, 0);
      synth::normalize(b, 0.7);
      return synth::toPcm(b);
    };
    return Audio::define(std::move(d));
  }();
  return s;
}
// Defines the sound at program start instead of at the first loss of points.
[[maybe_unused]] const bool kSound = (losePointsSound(), true);

// Whole goals reached so far. Without a positive goal nothing can be passed (and
// nothing is divided by it).
double wholeGoals(const LvlMGMT& l) {
  // With a goal of 100, a sum of 250 counts as 2.
  return Goal > 0 ? std::floor((l.PotentialNum + l.TotalNum) / Goal) : 0;
}

void flashScoreBox() {
  DrawHUD* hud = rt().first<DrawHUD>();
  if (!hud) return;
  hud->DispFlash = hud->DispFlashDur;
  hud->DispFlashDelay = hud->DispFlashDelayDur;
  // The HUD names its flash colour as a text.
  hud->DispFlashCol = "pink";
}

}  // namespace

double ScoreKindRule(double value, std::string_view kind) {
  if (kind == "Confetti") return value * 1.25;
  if (kind == "Ichor_Pure") return value * 2.25;
  if (kind == "Eggsac") return 0;
  return value;
}

// Points count only while GameMode is 1. A source that is kNone or cannot be found still scores
// but shows no flying number.
void AddNumber(double value, Id source, std::string_view kind) {
  LvlMGMT* l = lvl();
  if (GameMode != 1 || !l) return;
  value = ScoreKindRule(value, kind);
  const double before = wholeGoals(*l);
  // Halves round to the even neighbour: 10 points of Confetti make 12.5 and count as 12. Once the
  // sum reaches the cut-off, the value is added unrounded.
  double amount = l->PotentialNum + l->TotalNum + value < l->RoundNumCutOff ? roundHalfEven(value) : value;
  if (amount == 0) amount = 0;  // never a "-0" at the source
  l->PotentialNum += amount;
  // A loss can empty PotentialNum but not push it below 0. AllPoints counts gains only, so losses
  // leave it alone.
  if (l->PotentialNum < 0) l->PotentialNum = 0;
  if (amount > 0) {
    l->AllPoints += amount;
    GameEv(ev::GainPoints);
  } else if (amount < 0) {
    GameEv(ev::LosePoints);
    flashScoreBox();
    static const std::vector<double> pitches = {0.9, 1.0, 1.1};
    rt().audio().play(losePointsSound(), 1, false, 1, rt().cosmeticRng().choose(pitches));
  }
  const double after = wholeGoals(*l);
  // One gain that crosses several goals raises PassGoal once: from 90 to 340 with a goal of 100
  // the count goes from 0 to 3, with a single event.
  if (amount >= 0 && after != before) {
    GameEv(ev::PassGoal);
    if (l->PassGoalOnce == 0) {
      GameEv(ev::PassGoalOnce);
      l->PassGoalOnce = 1;
    }
    if (TutSeq == -1 || TutSeq > 18) {
      // The blank object only lends the fireworks a position, so it is destroyed straight away.
      auto* b = rt().createAtDepth<BlankObj>(1365, 760, 300);
      Part_Fireworks(*b, PartAmt(20));
      b->destroy();
    }
  }
  Entity* src = source == kNone ? nullptr : rt().find(source);
  if (EventLog::get().on()) {
    EventLogEntry e;
    e.frame = EventLog::frameNow();
    e.kind = EventLogEntry::Kind::Points;
    e.name = src ? src->cls().name : "none";
    e.amount = amount;
    EventLog::get().add(std::move(e));
  }
  // Tests the value before rounding, so 0.3 still shows a number although it adds 0, while an
  // Eggsac's 0 shows none.
  if (value != 0 && src) {
    if (amount >= 0)
      FlyingNumber(src->x, src->y - 10, rgb(255, 255, 128), "+" + FlyValue(amount).text(), 0, 1);
    else
      FlyingNumber(src->x, src->y - 10, rgb(255, 51, 51), FlyValue(amount), 0, 1);
  }
}

}  // namespace glorp
