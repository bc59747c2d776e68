/*
 * Plays the real game headless under seeded random input and stops at the first broken promise. In
 * runOne, two sources of input take turns: Leaver, while it is walking a run out to the title and
 * back, and Monkey for the rest of the time. Both plan ahead into queues of Event stamped with
 * frame numbers. Events that fall due are applied to one RawInput and written to the result's
 * script before the frame is stepped, and Watch then inspects the world. Leaver must step before
 * the saved flag is cleared, because that flag tells it that the previous frame wrote an autosave.
 * The remaining functions sample memory over a long soak and build the command that replays a run.
 */
#include "soak.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <exception>
#include <memory>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "board/ball.h"
#include "board/jumble.h"
#include "platform/app.h"
#include "platform/probe.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/pause_menu.h"
#include "run/abort_button.h"
#include "run/boot_layers.h"
#include "core/lvl_mgmt.h"
#include "run/lvl_prep.h"
#include "core/cursor.h"
#include "core/game.h"
#include "core/seams.h"
#include "persistence/autosave.h"
#include "persistence/autosave_events.h"
#include "persistence/autosave_venues.h"
#include "persistence/records.h"
#include "shell/settings.h"
#include "shell/title.h"

namespace glorp::soak {
namespace {

// One input change, due in a given frame. Mouse uses x and y, Down and Up use name, and Text uses
// text; the other fields stay at their defaults.
struct Event {
  long frame = 0;
  enum class Kind { Mouse, Down, Up, Text } kind = Kind::Mouse;
  int x = 0, y = 0;
  std::string name;  // button or key as a script names it
  std::string text;
};

// The board in front of the player: over an open pause menu a player uses the menu.
bool onBoard(const World& w) {
  return (w.room() == "Roo_Main" || w.room() == "Roo_Tutorial") && !w.exists<PMDraw>();
}

// A script line's text: the escapes glorp-sim reads back.
std::string escaped(const std::string& s) {
  // Each event takes one line of the script, so a raw line break in typed text would cut the event
  // in two. The backslash is escaped as well, so that a typed backslash followed by b cannot be
  // read back as a backspace. An "a" followed by a backspace comes out as three characters: a,
  // backslash, b.
  std::string out;
  for (char c : s) {
    if (c == '\\')
      out += "\\\\";
    else if (c == '\b')
      out += "\\b";
    else if (c == '\r')
      out += "\\r";
    else if (c == '\n')
      out += "\\n";
    else
      out += c;
  }
  return out;
}

// Picks the next few moves from what is on screen, as a player poking at the game would.
class Monkey {
 public:
  explicit Monkey(std::uint64_t seed) : r_(seed) {}

  // Drops every planned move: something else has taken the hands.
  void reset(long frame) {
    // Setting idleUntil_ to the current frame lets eventsFor plan again in this same frame, since
    // the queue is now empty too.
    queue_.clear();
    idleUntil_ = frame;
  }

  // The events that take effect in `frame`, planning more when the last plan has played out.
  std::vector<Event> eventsFor(World& w, long frame) {
    // Both conditions matter: some plans queue moves beyond idleUntil_, and others wait on after
    // their last move. A plan may add moves for this very frame, and the loop below hands those
    // out at once.
    if (queue_.empty() && frame >= idleUntil_) plan(w, frame);
    std::vector<Event> now;
    while (!queue_.empty() && queue_.front().frame <= frame) {
      now.push_back(queue_.front());
      // An overdue move is restamped with the frame it is really played in.
      now.back().frame = frame;
      queue_.pop_front();
    }
    return now;
  }

 private:
  int between(int a, int b) { return static_cast<int>(r_.irandomRange(a, b)); }
  void add(long frame, Event::Kind k, std::string name = {}, int x = 0, int y = 0, std::string text = {}) {
    Event e;
    e.frame = frame;
    e.kind = k;
    e.name = std::move(name);
    e.x = x;
    e.y = y;
    e.text = std::move(text);
    // Kept in frame order: a plan may interleave its moves.
    auto at = std::upper_bound(queue_.begin(), queue_.end(), frame,
                               [](long f, const Event& q) { return f < q.frame; });
    // upper_bound places a move after those already queued for the same frame, so moves added for
    // one frame keep the order they were added in.
    queue_.insert(at, std::move(e));
  }
  void mouse(long f, int x, int y) { add(f, Event::Kind::Mouse, {}, x, y); }
  void tap(long f, const std::string& name, int hold) {
    add(f, Event::Kind::Down, name);
    add(f + hold, Event::Kind::Up, name);
  }

  void plan(World& w, long f) {
    const bool board = onBoard(w);
    auto* abort = w.first<AbortRndBtn>();
    // A fully faded-in abort button that has not been pressed gets one plan in three before the
    // weights are looked at. This is what exercises Watch's rule that a pressed button ends the
    // shot.
    if (abort && abort->alpha >= 1 && !abort->PressedAbort && r_.oneIn(3)) return press(w, *abort, f);
    // Weights are relative within one table and need not add up to 100: the board table totals 96,
    // the shot table 73. An entry can be added or reweighted without touching anything else,
    // because the total is summed below.
    struct Choice {
      int weight;
      void (Monkey::*act)(World&, long);
    };
    const Choice board_[] = {{30, &Monkey::launch}, {18, &Monkey::pressSomething},
                             {18, &Monkey::idle},   {5, &Monkey::pause},
                             {8, &Monkey::key},     {3, &Monkey::type},
                             {8, &Monkey::wander},  {6, &Monkey::jumble}};
    // While a ball flies a player presses on: what is on screen, the keys, the pause.
    const Choice shot[] = {
        {30, &Monkey::pressSomething}, {12, &Monkey::idle},  {8, &Monkey::pause}, {8, &Monkey::key},
        {8, &Monkey::wander},          {4, &Monkey::jumble}, {3, &Monkey::launch}};
    const Choice menus[] = {{45, &Monkey::pressSomething}, {14, &Monkey::key},    {8, &Monkey::type},
                            {15, &Monkey::idle},           {10, &Monkey::wander}, {4, &Monkey::pause}};
    // GameMode 1 is the same test Watch uses for a running shot. Off the board, or with the pause
    // menu open, the menu table applies whatever the mode.
    const bool inShot = board && GameMode == 1;
    const Choice* begin = inShot ? std::begin(shot) : board ? std::begin(board_) : std::begin(menus);
    const Choice* end = inShot ? std::end(shot) : board ? std::end(board_) : std::end(menus);
    int total = 0;
    for (const Choice* c = begin; c != end; ++c) total += c->weight;
    int pick = between(1, total);
    for (const Choice* c = begin; c != end; ++c) {
      // Takes weights off the pick until it reaches zero or less. On the board a pick of 50 goes
      // to 20 after launch and to 2 after pressSomething, then to -16 at idle, so idle is chosen.
      // The pick is at most the total, so some entry is reached.
      pick -= c->weight;
      if (pick <= 0) return (this->*(c->act))(w, f);
    }
  }

  // Aim below the launcher and launch, with the aim button or the launch button alone.
  void launch(World&, long f) {
    // With a hold of 20 the pointer moves at f, right goes down at f+1 and left at f+3, left comes
    // up at f+23 and right at f+24. Three launches in four use the aim button. It goes down before
    // left and comes up after it, so the launch press lies wholly inside the aim.
    const int x = between(660, 1230), y = between(430, 1020);
    const bool aimed = !r_.oneIn(4);
    const int hold = between(5, 40);
    mouse(f, x, y);
    if (aimed) add(f + 1, Event::Kind::Down, "right");
    add(f + 3, Event::Kind::Down, "left");
    // One launch in three drags the pointer sideways halfway through the hold, so the aim changes
    // while the button is down.
    if (r_.oneIn(3)) mouse(f + 3 + hold / 2, std::clamp(x + between(-80, 80), 0, 1919), y);
    add(f + 3 + hold, Event::Kind::Up, "left");
    if (aimed) add(f + 4 + hold, Event::Kind::Up, "right");
    // Half the launches are followed by a short wait of at most 20 frames and half by one of up to
    // 180, so the next plan may fall early or late in the shot.
    idleUntil_ = f + 5 + hold + (r_.oneIn(2) ? between(0, 20) : between(0, 180));
  }

  void press(World& w, const Entity& e, long f) {
    // Aims at the centre of the bounding box as it is when planned, clamped to the 1920 by 1080
    // screen so that something partly outside still gets a pointer position on it. The button goes
    // down a frame after the pointer arrives and is up by f+5 at the latest, before idleUntil_
    // lets a new plan start.
    const Box b = w.bbox(e);
    const int x = std::clamp(static_cast<int>((b.left + b.right) / 2), 0, 1919);
    const int y = std::clamp(static_cast<int>((b.top + b.bottom) / 2), 0, 1079);
    mouse(f, x, y);
    const std::string button = r_.oneIn(8) ? "right" : "left";
    tap(f + 1, button, between(1, 4));
    idleUntil_ = f + 6 + between(0, 40);
  }

  // Whatever can be pressed and can be seen, but the button that quits the game and the
  // on-screen pause button, which the pause choice presses as often as a player pauses.
  void pressSomething(World& w, long f) {
    std::vector<Entity*> targets;
    for (Entity* e : w.all(Interactable::classInfo()))
      if (e->visible && e->cls().name != "QuitBtn" && !e->as<PauseBtn>()) targets.push_back(e);
    // With nothing to press, or one time in ten anyway, clicks a random point, so that clicks on
    // empty space are tried too.
    if (targets.empty() || r_.oneIn(10)) {
      mouse(f, between(0, 1919), between(0, 1079));
      tap(f + 1, "left", between(1, 3));
      idleUntil_ = f + 5;
      return;
    }
    press(w, *r_.choose(targets), f);
  }

  void jumble(World& w, long f) {
    if (JumbleBtn* j = w.first<JumbleBtn>()) return press(w, *j, f);
    // Without a jumble button the choice becomes a wait, so it still takes up frames instead of
    // planning again straight away.
    idle(w, f);
  }

  // The long wait of up to 300 frames applies on the board while GameMode is 0; elsewhere it is at
  // most 120.
  void idle(World& w, long f) { idleUntil_ = f + between(10, onBoard(w) && GameMode == 0 ? 300 : 120); }

  // The pause key, or half the time the on-screen button where there is one.
  void pause(World& w, long f) {
    // The tests run left to right, so the coin is tossed only when a visible button exists. Adding
    // or moving a draw shifts every later choice of the same seed.
    if (PauseBtn* b = w.first<PauseBtn>(); b && b->visible && r_.oneIn(2)) return press(w, *b, f);
    tap(f, "Escape", between(1, 3));
    idleUntil_ = f + between(5, 90);
  }

  void key(World&, long f) {
    static const std::vector<std::string> keys = {"Escape", "Enter", "Space",  "Tab",  "Backspace", "Left",
                                                  "Right",  "Up",    "Down",   "F",    "R",         "P",
                                                  "A",      "Z",     "1",      "0",    "Shift",     "Control",
                                                  "F1",     "F11",   "Delete", "Home", "Alt",       "M"};
    const std::string& k = r_.choose(keys);
    // Now and then a long hold (quick restart) or a chord with Shift or Control.
    const int hold = k == "R" && r_.oneIn(3) ? between(60, 150) : between(1, 6);
    if (r_.oneIn(6)) {
      const std::string mod = r_.oneIn(2) ? "Shift" : "Control";
      // The modifier goes down a frame before the key and comes up a frame after it. With a hold
      // of 3 the modifier spans f to f+5 and the key f+1 to f+4.
      add(f, Event::Kind::Down, mod);
      tap(f + 1, k, hold);
      add(f + 2 + hold, Event::Kind::Up, mod);
    } else {
      tap(f, k, hold);
    }
    idleUntil_ = f + hold + between(2, 30);
  }

  void type(World&, long f) {
    static const std::string chars = "abcxyzQRS0123456789 -!";
    std::string s;
    // Builds 1 to 10 characters, about one in eight a backspace, and ends one text in five with a
    // carriage return. The whole string goes out as one Text event, so it arrives within a single
    // frame.
    for (int i = between(1, 10); i > 0; --i)
      s += r_.oneIn(8) ? '\b'
                       : chars[static_cast<std::size_t>(between(0, static_cast<int>(chars.size()) - 1))];
    if (r_.oneIn(5)) s += '\r';
    add(f, Event::Kind::Text, {}, 0, 0, s);
    idleUntil_ = f + between(1, 20);
  }

  void wander(World&, long f) {
    // The step is drawn afresh for each i, so the points may be queued out of time order: i=2 with
    // a step of 6 lands at f+12, and i=3 with a step of 1 at f+3. The sorted insert in add puts
    // them right.
    for (int i = 0, n = between(2, 8); i < n; ++i)
      mouse(f + i * between(1, 6), between(0, 1919), between(0, 1079));
    // Moves may be queued as late as f+42, past this mark; eventsFor still waits for the queue to
    // empty.
    idleUntil_ = f + 10;
  }

  Rng r_;
  std::deque<Event> queue_;
  // The earliest frame in which a new plan may be made, provided the queue is empty as well.
  long idleUntil_ = 0;
};

// What a continued run must hold as the record it was left on did. The venue's members
// count only where the venue was open; one not yet open opens on the continue and draws.
constexpr const char* kKeptMembers[] = {"A_CurrentRnd", "A_Money", "A_Lives",      "A_MaxLives",
                                        "A_Items",      "A_Perks", "A_UniqueItems", "A_TimeLine"};
constexpr const char* kKeptVenueMembers[] = {"A_ShopItems", "A_BMItems", "A_ClawMachineCapsuleID",
                                             "A_ClawMachinePlayBtnState", "A_ClawMachineCapsulePicked"};

// Describes the first difference found, or returns an empty text when the records agree. The
// comparison runs one way: a member absent from the old record is skipped, while one absent from
// the new record counts as a difference.
std::string differences(const Json& was, const Json& now) {
  auto compare = [&](const char* m) -> std::string {
    auto a = was.find(m);
    if (a == was.end()) return {};
    auto b = now.find(m);
    if (b != now.end() && *a == *b) return {};
    return std::string("after continuing, ") + m + " is " + (b == now.end() ? "missing" : b->dump()) +
           " where the record left held " + a->dump();
  };
  for (const char* m : kKeptMembers)
    if (std::string d = compare(m); !d.empty()) return d;
  // The venue members are compared only when the old record has A_ScreenInitiated equal to 1.
  if (auto open = was.find("A_ScreenInitiated"); open != was.end() && *open == 1)
    for (const char* m : kKeptVenueMembers)
      if (std::string d = compare(m); !d.empty()) return d;
  return {};
}

// Now and then, at an autosave, leaves the run by the pause menu's save and quit and
// continues it from the title, all with the pointer; then holds the continued run to the
// record it was left on. Its points come from its own seeded generator.
class Leaver {
 public:
  // A positive first fixes the earliest frame to leave at and skips the random draw, so the
  // generator's later values shift compared with a run that draws it.
  Leaver(std::uint64_t seed, long first) : r_(seed) { nextFrom_ = first > 0 ? first : between(300, 2500); }

  // While this is true runOne takes its moves from step and does not ask Monkey for any.
  bool active() const { return stage_ != Stage::Playing; }
  long continues() const { return continues_; }

  // Before frame `frame`: `saved` tells whether the last frame wrote an autosave. Fills
  // `out` with this frame's moves while it has the hands; a failure's text otherwise empty.
  std::string step(World& w, long frame, bool saved, std::vector<Event>& out) {
    switch (stage_) {
      case Stage::Playing:
        // Leaving needs an autosave written in the last frame, so the record that begin reads is
        // fresh. If begin turns the record down, the stage stays Playing and the next autosave is
        // tried.
        if (frame >= nextFrom_ && saved && canLeave(w)) begin(w, frame);
        break;
      case Stage::Pausing:
        if (Entity* b = w.first<SaveAndQuitBtn>(); b && b->visible) {
          // Zero means the button has not been seen yet, which works because frames count from 1.
          // The press waits until 15 frames after the first sighting.
          if (!menuAt_) menuAt_ = frame;
          if (frame - menuAt_ >= 15) {
            press(w, *b, frame);
            stage_ = Stage::ToTitle;
          }
        } else if (frame - since_ > 120) {
          // The pause menu never came (the screen of the moment took the key): another time.
          stage_ = Stage::Playing;
          // Back in Playing the Leaver is no longer active, so runOne resets the Monkey and gives
          // it the hands in this same frame.
          nextFrom_ = frame + between(300, 1500);
        }
        break;
      case Stage::ToTitle:
        if (w.room() == "Roo_TitleMenu" && titleUp(w)) {
          LoadGameBtn* load = w.first<LoadGameBtn>();
          if (!load) {
            // Counts frames in which the title is up but has no continue button; the 61st is a
            // failure.
            if (++titleFrames_ > 60) return "no continue button on the title after save and quit";
          } else if (pressedAt_ == 0 || frame - pressedAt_ > 120) {
            // If the title is still up more than 120 frames after a press, the button is pressed
            // again, so one lost click does not fail the run.
            press(w, *load, frame);
            pressedAt_ = frame;
          }
        }
        // The run being left was in Roo_Main too, so the room alone proves nothing. It counts as
        // the continued run only once the continue button has been pressed.
        if (pressedAt_ && w.room() == "Roo_Main") stage_ = Stage::Loading;
        break;
      case Stage::Loading:
        // The continue makes a new run controller; its first pass marks it loaded.
        // The venue reopens once the continued board has landed (later still under the dwarf).
        if (lvl() && lvl()->id() != leftController_ && lvl()->GameLoaded && !lvl()->SettlingSavedBoard &&
            !w.exists<VenueReopenWait>() && !w.exists<LoadAutosaveScreen>() && ++loadedFrames_ > 3) {
          // Reached on the fourth frame in which every condition above holds; the counter stands
          // last in the test, so frames that fail an earlier condition do not count. Requiring a
          // different controller id keeps the run that was left from passing for the continued
          // one.
          stage_ = Stage::Playing;
          ++continues_;
          nextFrom_ = frame + between(300, 2500);
          // Builds a record from the live run and compares it with the one read at the moment of
          // leaving. The stage is already Playing here, so the time limit below no longer applies.
          if (std::string d = differences(record_[0], buildAutoSave(true)[0]); !d.empty()) return d;
        }
        break;
    }
    // The limit covers the whole trip, measured from the frame begin took over, and not each stage
    // on its own.
    if (active() && frame - since_ > kContinueFrames)
      return "leaving by save and quit and continuing took over " + std::to_string(kContinueFrames) + " frames";
    while (!queue_.empty() && queue_.front().frame <= frame) {
      out.push_back(queue_.front());
      out.back().frame = frame;
      queue_.pop_front();
    }
    return {};
  }

 private:
  enum class Stage { Playing, Pausing, ToTitle, Loading };

  int between(int a, int b) { return static_cast<int>(r_.irandomRange(a, b)); }

  // Leaving starts only on the main board with a live controller, no pause menu already open,
  // TutSeq at -1 and at least one life left.
  static bool canLeave(World& w) {
    return w.room() == "Roo_Main" && !w.exists<PMDraw>() && TutSeq == -1 && Lives >= 1 && lvl();
  }
  // Besides the title's background, the fader must be at 0, so the continue button is not pressed
  // during a fade. An unknown class name simply counts as not up.
  static bool titleUp(World& w) {
    const ClassInfo* bg = ClassInfo::byName("TitleBG");
    return bg && w.first(*bg) && lvl() && lvl()->GameFader == 0;
  }

  void begin(World&, long frame) {
    std::optional<Json> rec = LoadDataFromFile(kAutoSaveKey);
    if (!rec || !autosaveUsable(*rec, nullptr)) return;
    // Kept in memory for the comparison in Loading, because the file may be written again before
    // then.
    record_ = std::move(*rec);
    leftController_ = lvl() ? lvl()->id() : kNone;
    stage_ = Stage::Pausing;
    since_ = frame;
    // Progress marks left from an earlier trip would make this one skip its waits, so every
    // attempt starts from zero.
    menuAt_ = pressedAt_ = 0;
    titleFrames_ = loadedFrames_ = 0;
    queue_.clear();
    // The Monkey may have been stopped halfway through a launch or a chord, and its queued
    // releases are thrown away when it gets the hands back. These releases go out in this frame,
    // and Escape goes down in the next.
    for (const char* held : {"left", "right", "Shift", "Control"}) add(frame, Event::Kind::Up, held);
    add(frame + 1, Event::Kind::Down, "Escape");
    add(frame + 3, Event::Kind::Up, "Escape");
  }

  void press(World& w, const Entity& e, long frame) {
    const Box b = w.bbox(e);
    Event m;
    m.kind = Event::Kind::Mouse;
    m.x = std::clamp(static_cast<int>((b.left + b.right) / 2), 0, 1919);
    m.y = std::clamp(static_cast<int>((b.top + b.bottom) / 2), 0, 1079);
    m.frame = frame;
    queue_.push_back(m);
    add(frame + 1, Event::Kind::Down, "left");
    add(frame + 3, Event::Kind::Up, "left");
  }

  void add(long frame, Event::Kind k, const char* name) {
    Event e;
    e.frame = frame;
    e.kind = k;
    e.name = name;
    // Appends without sorting, unlike the Monkey's add, so callers must add in frame order: step
    // looks only at the front, and a later move there would hold back an earlier one behind it.
    queue_.push_back(std::move(e));
  }

  Rng r_;
  Stage stage_ = Stage::Playing;
  // nextFrom_, since_, menuAt_ and pressedAt_ hold frame numbers, with 0 in the last two meaning
  // not yet; titleFrames_ and loadedFrames_ are counts.
  long nextFrom_ = 0, since_ = 0, menuAt_ = 0, pressedAt_ = 0, titleFrames_ = 0, loadedFrames_ = 0;
  long continues_ = 0;
  Id leftController_ = kNone;
  Json record_;
  std::deque<Event> queue_;
};

// The three promises, watched frame by frame.
class Watch {
 public:
  // An empty text while all holds.
  std::string check(World& w) {
    if (GameMode != 1) {
      // Outside a shot every count starts over, so the limits apply to one shot at a time.
      shotFrames_ = idleFrames_ = 0;
      pressedAt_ = -1;
      return {};
    }
    const LvlMGMT* l = lvl();
    if (PauseGame == 0) {
      const bool something = w.exists<ParGlorp>() || w.exists<LvlPrep>() || ShotPending();
      // Any ball, LvlPrep or pending shot sets the count back to 0, so only an unbroken stretch
      // fails, on its 31st frame. While PauseGame is not 0 the count is neither raised nor reset.
      idleFrames_ = something ? 0 : idleFrames_ + 1;
      if (idleFrames_ > kIdleShotFrames)
        return "the game has sat in a shot with no ball and nothing pending for " +
               std::to_string(idleFrames_) + " frames, in room " + w.room();
    }
    // Frames with the pause menu open are left out of the shot's length, so a long pause cannot
    // make the abort button look late.
    if (!w.exists<PMDraw>()) ++shotFrames_;
    const double limit = l ? l->RoundTimeLimit : 240;
    const AbortRndBtn* abort = w.first<AbortRndBtn>();
    // CreatedAbortBtn also counts as offered, so a button that was made and has since gone is not
    // reported as missing. With a limit of 240 the failure comes on counted frame 251.
    const bool offered = abort || (l && l->CreatedAbortBtn);
    if (shotFrames_ > limit + kAbortGraceFrames && !offered)
      return "a shot has run " + std::to_string(shotFrames_) +
             " frames and the abort button was never offered";
    // Stored in counted shot frames, so time in the pause menu does not use up the 600 frames
    // allowed. Only the first sighting is kept; -1 stands for not pressed.
    if (abort && abort->PressedAbort && pressedAt_ < 0) pressedAt_ = shotFrames_;
    if (pressedAt_ >= 0 && shotFrames_ - pressedAt_ > kAbortEndFrames)
      return "the abort button was pressed " + std::to_string(shotFrames_ - pressedAt_) +
             " frames ago and the shot goes on";
    return {};
  }

 private:
  long shotFrames_ = 0, idleFrames_ = 0, pressedAt_ = -1;
};

}  // namespace

void runOne(const RunPlan& plan, const std::string& saveDir, RunResult& res, const Hooks& hooks) {
  res = {};
  BootOptions o;
  o.mode = BootOptions::Mode::Headless;
  o.seed = plan.seed;
  o.saveDir = saveDir;
  if (plan.straightIn) {
    o.room = "Roo_Main";
    o.bootFirst = true;
  }
  std::unique_ptr<App> app;
  try {
    app = BootGame(o);
  } catch (const std::exception& e) {
    // Frame 0 marks a failure before play, since played frames start at 1.
    res.failFrame = 0;
    res.failure = std::string("booting threw: ") + e.what();
    return;
  }
  World& w = app->world();
  Monkey monkey(plan.inputSeed);
  // The constant gives the Leaver a seed different from the Monkey's, though both derive from
  // inputSeed, so the two generators do not start from the same state.
  Leaver leaver(plan.inputSeed ^ 0x9e3779b97f4a7c15ULL, plan.firstLeave);
  // The autosaves the venues and the run flow ask for: a leaving starts just after one.
  bool saved = false;
  // The wrapper still performs the real save and then raises the flag that the Leaver reads before
  // the next frame.
  seams::Save_AutoSave.install([&saved](bool exact) {
    Save_AutoSave(exact);
    saved = true;
  });
  Watch watch;
  RawInput raw;
  // Refers to the result's own string, so whoever holds the result sees every line as soon as it
  // is added.
  std::string& script = res.script;
  for (long f = 1; f <= plan.frames; ++f) {
    // True at frames 64, 128, 192 and so on, which keeps a possibly slow hook from being asked on
    // every frame.
    if ((f & 63) == 0 && hooks.stop && hooks.stop()) break;
    std::vector<Event> events;
    if (plan.quits) {
      const bool wasActive = leaver.active();
      if (std::string why = leaver.step(w, f, saved, events); !why.empty()) {
        // res.frames still holds the previous frame here, because frame f has not been played.
        res.failFrame = f;
        res.failure = why;
        break;
      }
      // The Monkey's queue stood still while the Leaver had the hands. Without the reset its
      // overdue moves would all come out in this one frame.
      if (wasActive && !leaver.active()) monkey.reset(f);
      res.continues = leaver.continues();
    }
    // Cleared after the Leaver has looked and before the frame runs, so a save made in this frame
    // is seen at the start of the next.
    saved = false;
    if (!leaver.active()) events = monkey.eventsFor(w, f);
    for (const Event& e : events) {
      const std::string at = std::to_string(f) + " ";
      switch (e.kind) {
        case Event::Kind::Mouse:
          placePointer(raw, w, e.x, e.y);
          script += at + "mouse " + std::to_string(e.x) + " " + std::to_string(e.y) + "\n";
          break;
        case Event::Kind::Down:
        case Event::Kind::Up: {
          const bool down = e.kind == Event::Kind::Down;
          // Mouse button names are tried before key names. The state stays set until the matching
          // Up, so a hold lasts over many frames without further events.
          if (auto b = mouseButtonByName(e.name))
            raw.mouse[static_cast<std::size_t>(*b)] = down;
          else if (auto k = keyByName(e.name))
            raw.keys[static_cast<std::size_t>(*k)] = down;
          script += at + (down ? "down " : "up ") + e.name + "\n";
          break;
        }
        case Event::Kind::Text:
          raw.typed += e.text;
          script += at + "text " + escaped(e.text) + "\n";
          break;
      }
    }
    try {
      // The frame's input is already in the script at this point, so a throw or a crash in here
      // leaves a script that includes the moves that led to it.
      app->frame(raw);
    } catch (const std::exception& e) {
      res.frames = f;
      res.failFrame = f;
      res.failure = std::string("the frame loop threw: ") + e.what();
      return;
    } catch (...) {
      res.frames = f;
      res.failFrame = f;
      res.failure = "the frame loop threw something that is not an exception";
      return;
    }
    // Typed text belongs to one frame; left in place it would be typed again in the next. Held
    // buttons and keys stay as they are.
    raw.typed.clear();
    res.frames = f;
    if (hooks.afterFrame) hooks.afterFrame(w, f);
    // Runs after the hook, so a fault planted there is caught in the same frame, and before the
    // end request, so a failure in the final frame is still reported.
    if (std::string why = watch.check(w); !why.empty()) {
      res.failFrame = f;
      res.failure = why;
      return;
    }
    if (w.endRequested()) {
      res.ended = true;
      break;
    }
  }
}

std::size_t residentBytes() {
  // statm's second field: resident pages.
  std::FILE* f = std::fopen("/proc/self/statm", "r");
  if (!f) return 0;
  unsigned long size = 0, resident = 0;
  // Both fields must be read to get at the second. It counts pages, so 2,560 pages of 4,096 bytes
  // make 10,485,760 bytes.
  const bool read = std::fscanf(f, "%lu %lu", &size, &resident) == 2;
  std::fclose(f);
  const long page = sysconf(_SC_PAGESIZE);
  return read && page > 0 ? resident * static_cast<std::size_t>(page) : 0;
}

void MemoryWatch::at(long totalFrames) {
  // Tests for equality, so the count must pass through each of these exact values; a caller
  // stepping over 100,000 would leave early at 0.
  if (totalFrames == kEarlyFrames) early = residentBytes();
  if (totalFrames == kLateFrames) late = residentBytes();
}

std::string MemoryWatch::report() const {
  auto mb = [](std::size_t b) {
    char s[32];
    std::snprintf(s, sizeof s, "%.1f MB", static_cast<double>(b) / (1024.0 * 1024.0));
    return std::string(s);
  };
  if (!early) return "resident memory: the soak ended before " + std::to_string(kEarlyFrames) + " frames";
  std::string text = "resident memory " + mb(early) + " after " + std::to_string(kEarlyFrames) + " frames";
  if (!late) return text + "; the soak ended before " + std::to_string(kLateFrames) + " frames, growth not checked";
  // Converted to double before subtracting, because the sizes are unsigned and a process that had
  // shrunk would otherwise wrap round to a huge growth. From 80.0 MB to 79.5 MB prints as -0.5 MB.
  const double grown = (static_cast<double>(late) - static_cast<double>(early)) / (1024.0 * 1024.0);
  char g[48];
  std::snprintf(g, sizeof g, "%+.1f MB", grown);
  if (!kChecked) return text + ", " + mb(late) + " after " + std::to_string(kLateFrames) + " (" + g +
                         "; not checked: a sanitizer's allocator holds freed memory back)";
  // The verdict compares bytes, not the rounded text, so growth one byte over the limit fails
  // although it prints as +1.0 MB.
  return text + ", " + mb(late) + " after " + std::to_string(kLateFrames) + " (" + g +
         (grewTooMuch() ? ", more than the 1 MB allowed: FAILED" : ", within 1 MB") + ")";
}

std::string replayCommand(const std::string& simPath, const RunPlan& plan, long frames,
                          const std::string& scriptPath) {
  // The frame count comes in apart from plan.frames, so a replay can stop where the run did. The
  // shell makes a new temporary save folder each time the command runs, matching the fresh folder
  // a soak run starts in.
  std::string cmd = simPath + " --frames " + std::to_string(frames) + " --seed " + std::to_string(plan.seed);
  if (plan.straightIn) cmd += " --room Roo_Main";
  return cmd + " --save-dir \"$(mktemp -d)\" --input " + scriptPath;
}

}  // namespace glorp::soak
