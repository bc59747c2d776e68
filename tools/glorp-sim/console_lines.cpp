/*
 * Plays a list of console lines into the game as a small state machine split around the frame:
 * beforeFrame sets the keys and text of the coming frame, afterFrame looks at what became of them.
 * One line runs through Typing, Pressing, Replying and then Settling, which goes back to Typing
 * while next_ has lines left and otherwise rests at Idle. The caller must call both around a frame
 * with one lasting RawInput, since a key pressed in one stage is let go in a later one.
 */
#include "console_lines.h"

#include <cstdio>

#include "console/dev_console.h"
#include "core/game.h"

namespace glorp {

namespace {

constexpr int kOpenFrames = 7;  // past the console's open delay
constexpr int kBetweenLines = 4;
constexpr int kReplyFrames = 10;  // a reply comes a frame after the press; more means none came

}  // namespace

void ConsoleTypist::beforeFrame(World& w, RawInput& raw) {
  switch (stage_) {
    case Stage::Waiting:
      if (lines_.empty() || !w.roomStarted() || w.room() == "Roo_PreInit" || w.room() == "Roo_ZRK" ||
          (!room_.empty() && w.room() != room_)) {
        // Not being in the wanted room starts the count afresh, so the 30 frames are one unbroken
        // stay.
        wait_ = kSettleFrames;
        return;
      }
      if (--wait_ > 0) return;
      stage_ = Stage::Opening;
      [[fallthrough]];
    case Stage::Opening:
      raw.keys[vk::Shift] = raw.keys[vk::Enter] = true;
      stage_ = Stage::Settling;
      wait_ = kOpenFrames;
      return;
    case Stage::Settling:
      raw.keys[vk::Shift] = raw.keys[vk::Enter] = false;
      if (--wait_ > 0) return;
      stage_ = next_ < lines_.size() ? Stage::Typing : Stage::Idle;
      return;
    case Stage::Typing:
      if (ConsoleMode == 0) {  // a command closed it: open it again
        stage_ = Stage::Opening;
        beforeFrame(w, raw);
        return;
      }
      raw.typed += lines_[next_];
      stage_ = Stage::Pressing;
      return;
    case Stage::Pressing: {
      const DevConsole* c = openConsole();
      handledBefore_ = c ? c->Submissions : 0;
      raw.keys[vk::Enter] = true;
      stage_ = Stage::Replying;
      wait_ = kReplyFrames;
      return;
    }
    case Stage::Replying:
      raw.keys[vk::Enter] = false;
      return;
    case Stage::Idle:
      return;
  }
}

void ConsoleTypist::afterFrame(World& /*w*/) {
  if (stage_ != Stage::Replying) return;
  const DevConsole* c = openConsole();
  // A console that has closed counts as handled. Otherwise the tenth check, the press frame's
  // included, gives up.
  const bool handled = !c || c->Submissions > handledBefore_;
  if (!handled && --wait_ > 0) return;
  if (!handled)
    std::printf("glorp-sim: console: %s -> no reply\n", lines_[next_].c_str());
  else if (c)
    std::printf("glorp-sim: console: %s ->\n%s\n", lines_[next_].c_str(), c->state().prompt.c_str());
  else
    std::printf("glorp-sim: console: %s -> the console closed\n", lines_[next_].c_str());
  ++next_;
  stage_ = Stage::Settling;
  wait_ = kBetweenLines;
}

}  // namespace glorp
