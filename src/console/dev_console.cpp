#include "console/dev_console.h"

#include <algorithm>
#include <cmath>

#include "core/game.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(DevConsole)

namespace {

constexpr double kLineSep = 20;
constexpr double kPromptLift = 49;  // the prompt's top: this much plus its height above the bottom
constexpr double kInputLift = 30;   // the input line's top above the bottom
constexpr double kPanelExtra = 59;  // the panel: the prompt's height plus this
constexpr double kTextInset = 10;
constexpr double kTightestSep = 15;  // any closer and two lines run into each other
constexpr double kTopMargin = 8;
constexpr int kPromptColour = rgb(0, 255, 0);

std::string keyed(std::string_view stem, int n) { return std::string(stem) + std::to_string(n); }

}  // namespace

std::string firstCharacters(std::string_view text, std::size_t limit) {
  std::size_t chars = 0, i = 0;
  for (; i < text.size(); ++i) {
    // A continuation byte belongs to the character before it.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    if (chars == limit) break;
    ++chars;
  }
  return std::string(text.substr(0, i));
}

DevConsole* openConsole() {
  for (Entity* e : rt().all(DevConsole::classInfo())) {
    auto* c = static_cast<DevConsole*>(e);
    if (!c->duplicateOne()) return c;
  }
  return nullptr;
}

void DevConsole::onCreate() {
  for (Entity* e : rt().allIncludingInactive(DevConsole::classInfo())) {
    if (e != this && e->alive()) {
      duplicate_ = true;
      destroy();
      return;
    }
  }
  persistent = true;  // open across rooms until it is closed
  // Over everything but the pointer: pegs, items and the screen-space panels and fades would
  // otherwise cover its lower-left corner.
  setDepth(World::layerDepthOf("Cursor") + 1);
  ConsoleCol = 0;
  ConsoleFnt = 9;
  ConsoleWid = 1200;
  ConsolOpenDelay = 1;
  setTimer(kOpenDelay, 5);  // the press that opened it is not a submission
  state_ = ConsoleState{};
  state_.prompt = consoleGreeting();
  rt().input().keyboardString().clear();
  ConsoleInputStr.clear();
  SubmitPending = false;
  Submissions = 0;

  // Read once, in the language of the opening.
  ConsMysteryEv.assign(kSpecialEvents + 1, std::string());
  for (int i = 1; i <= kSpecialEvents; ++i)
    ConsMysteryEv[static_cast<std::size_t>(i)] = Text(keyed("specialevent_name", i));
  ConsBossEv.assign(kBossEvents + 1, std::string());
  for (int i = 1; i <= kBossEvents; ++i)
    ConsBossEv[static_cast<std::size_t>(i)] = Text(keyed("bossevent_name", i));

  HelpOpen = "List of commands:\n---------------\n";
  Help.assign(consoleHelpLines().begin(), consoleHelpLines().end());
  HelpClose = "\n" + std::string(kConsoleTail) + "\n";
  HelpString = HelpOpen;
  for (const std::string& line : Help) HelpString += line + "\n";
  HelpString += HelpClose + "\n\n";
}

void DevConsole::onStep() {
  if (duplicate_) return;
  if (ConsoleMode == 0) {  // closed from outside
    close();
    return;
  }
  if (const LvlMGMT* l = lvl(); l && l->GameOver) {
    close();
    return;
  }
  Input& in = rt().input();
  if (in.keyPressed(vk::Tab)) {
    close();
    return;
  }
  ConsoleInputStr = firstCharacters(in.keyboardString(), kInputLimit);
  if (B_ConsoleKeyPressed == 1 && ConsolOpenDelay == 0 && !SubmitPending) {
    SubmitPending = true;
    setTimer(kSubmit, 1);
  }
}

void DevConsole::onTimer(int n) {
  if (duplicate_) return;
  if (n == kOpenDelay) {
    ConsolOpenDelay = 0;
  } else if (n == kSubmit) {
    submitLine();
  }
}

void DevConsole::submitLine() {
  SubmitPending = false;
  cancelTimer(kSubmit);
  const std::string line = ConsoleInputStr;
  handleConsoleSubmission(state_, line);
  ++Submissions;
  rt().input().keyboardString().clear();
  ConsoleInputStr.clear();
}

double DevConsole::promptLineSep() const {
  // The help listing is taller than the window at the usual spacing: its first lines would
  // be lost above the top, so a prompt that tall closes its lines up until it fits.
  const Gfx& g = rt().gfx();
  const double lines = g.textHeightExt(state_.prompt, kLineSep, ConsoleWid) / kLineSep;
  const double fits = std::floor((g.guiHeight() - kPanelExtra - kTopMargin) / lines);
  return std::clamp(fits, kTightestSep, kLineSep);
}

// In the screen-space pass, whose lower-left corner is the window's on every screen shape.
void DevConsole::onDrawGui() {
  if (duplicate_) return;
  Gfx& g = rt().gfx();
  const double left = 0, bottom = g.guiHeight();
  g.setAlpha(1);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setFont(LocalEqualFont(static_cast<int>(ConsoleFnt)));
  // Measuring wraps the whole prompt, twice over: done again only when the prompt or what
  // its wrapping depends on has changed since the last frame.
  PromptMeasure& m = measured_;
  if (m.prompt != state_.prompt || m.font != g.font() || m.width != ConsoleWid ||
      m.guiHeight != g.guiHeight()) {
    m.prompt = state_.prompt;
    m.font = g.font();
    m.width = ConsoleWid;
    m.guiHeight = g.guiHeight();
    m.sep = promptLineSep();
    m.height = g.textHeightExt(state_.prompt, m.sep, ConsoleWid);
  }
  const double sep = m.sep, promptHeight = m.height;
  g.setColour(static_cast<int>(ConsoleCol));
  g.rect(left, bottom - (promptHeight + kPanelExtra), left + ConsoleWid, bottom);
  g.setColour(kPromptColour);
  g.textExt(left + kTextInset, bottom - kPromptLift - promptHeight, state_.prompt, sep, ConsoleWid);
  g.setColour(kWhite);
  g.textExt(left + kTextInset, bottom - kInputLift, ConsoleInputStr, kLineSep, ConsoleWid);
}

void DevConsole::close() {
  ConsoleMode = 0;
  Input& in = rt().input();
  in.keyboardString().clear();
  in.setLastChar(0);  // an Enter that submitted ends no editing elsewhere
  ConsoleInputStr.clear();
  destroy();
}

void DevConsole::onDestroy() {
  if (duplicate_) return;
  // However it goes, the game gets its input back.
  ConsoleMode = 0;
  rt().input().keyboardString().clear();
}

void DevConsole::reflect(FieldVisitor& v) {
  v.field("ConsoleCol", ConsoleCol);
  v.field("ConsoleFnt", ConsoleFnt);
  v.field("ConsoleWid", ConsoleWid);
  v.field("ConsolOpenDelay", ConsolOpenDelay);
  v.field("ConsolePromptStr", state_.prompt);
  v.field("ConsoleInputStr", ConsoleInputStr);
  v.field("InputState", state_.inputState);
  v.field("CommandParent", state_.parent);
  v.field("CommandArg1", state_.arg1);
  v.field("CommandArg2", state_.arg2);
  for (std::size_t i = 1; i < ConsMysteryEv.size(); ++i)
    v.field("ConsMysteryEv[" + std::to_string(i) + "]", ConsMysteryEv[i]);
  for (std::size_t i = 1; i < ConsBossEv.size(); ++i)
    v.field("ConsBossEv[" + std::to_string(i) + "]", ConsBossEv[i]);
  v.field("HelpOpen", HelpOpen);
  for (std::size_t i = 0; i < Help.size(); ++i) v.field("Help[" + std::to_string(i + 1) + "]", Help[i]);
  v.field("HelpClose", HelpClose);
  v.field("HelpString", HelpString);
  v.field("SubmitPending", SubmitPending);
  v.field("Submissions", Submissions);
}

}  // namespace glorp
