/*
 * Turns one submitted line into the run of a command and keeps the console waiting when that
 * command asks for an argument. handleConsoleSubmission finds the command by the typed line in
 * state 0, or by the stored parent label otherwise, and runs it with a ConsoleCall that writes
 * replies and the next state straight into the shared ConsoleState. Asking sets a flag; without it
 * the state is reset after the run, so an argument refused without a new question ends the
 * command.
 */
#include "console/console_call.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "platform/world.h"

namespace glorp {

void ConsoleCall::reply(std::string text) { s_.prompt = std::move(text); }

void ConsoleCall::replyWithTail(std::string_view text) {
  std::string r(text);
  r += '\n';
  r += kConsoleTail;
  s_.prompt = std::move(r);
}

void ConsoleCall::ask(std::string_view question) {
  replyWithTail(question);
  // The full label is kept even when the alias was typed, so the next line finds the same command:
  // after "!g" the parent is "!glorp".
  s_.parent = std::string(label_);
  s_.inputState = 1;
  asked_ = true;
}

void ConsoleCall::askSecond(std::string_view question) {
  replyWithTail(question);
  s_.parent = std::string(label_);
  s_.arg1 = std::string(line_);
  s_.inputState = 2;
  asked_ = true;
}

void ConsoleCall::refuseInGame() { replyWithTail("Error: You must be in-game for this command to work."); }

bool ConsoleCall::inMainRoomOrRefuse() {
  if (consoleInMainRoom()) return true;
  refuseInGame();
  return false;
}

bool ConsoleCall::number(double& out) {
  if (readConsoleNumber(line_, out)) return true;
  replyWithTail("Error: Must be a numerical value.");
  return false;
}

bool readConsoleNumber(std::string_view t, double& out) {
  // The shape is checked by hand first because from_chars alone would also take "1e5" or "inf".
  // Digits are needed on both sides of a point: "-0.5" passes, while ".5", "5." and "+5" do not.
  std::size_t i = 0;
  if (i < t.size() && t[i] == '-') ++i;
  const std::size_t intStart = i;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
  if (i == intStart) return false;
  if (i < t.size() && t[i] == '.') {
    const std::size_t fracStart = ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i;
    if (i == fracStart) return false;
  }
  if (i != t.size()) return false;
  double v = 0;
  const auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // A number too large for a double comes back as out of range: refused, never infinite.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return false;
  // Written only on success, so the caller's value survives a refusal.
  out = v;
  return true;
}

// NaN fails the first comparison. With bounds 0 and 80, 3.5 is refused because its floor is 3.
bool consoleWholeIn(double v, double lo, double hi) { return v >= lo && v <= hi && std::floor(v) == v; }

bool consoleWholeIn(double v, int lo, int hi, int& out) {
  if (!consoleWholeIn(v, static_cast<double>(lo), static_cast<double>(hi))) return false;
  out = static_cast<int>(v);
  return true;
}

bool consoleWholeIn(std::string_view text, int lo, int hi, int& out) {
  double v = 0;
  return readConsoleNumber(text, v) && consoleWholeIn(v, lo, hi, out);
}

std::string consoleNumberText(double v) {
  if (v == 0) return "0";  // no "-0"
  // The largest double has 309 digits before the point, so "%.0f" fits with its sign and
  // terminator.
  char buf[400];
  if (std::isfinite(v) && v == std::floor(v)) {
    std::snprintf(buf, sizeof buf, "%.0f", v);
    return buf;
  }
  // The shortest digits that read back as the same value, so 0.1 gives "0.1". to_chars writes no
  // terminator, hence the end taken from r.ptr.
  const auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

bool consoleInMainRoom() { return rt().room() == "Roo_Main"; }
bool consoleInTitleRoom() { return rt().room() == "Roo_TitleMenu"; }

const ConsoleCommand* findConsoleCommand(std::string_view label) {
  // The first match in this table order wins. An empty alias is skipped, or an empty line would
  // run the first command that has none.
  for (auto table : {consoleItemCommands(), consoleBoardCommands(), consoleProgramCommands()})
    for (const ConsoleCommand& c : table)
      if (c.label == label || (!c.alias.empty() && c.alias == label)) return &c;
  return nullptr;
}

void handleConsoleSubmission(ConsoleState& s, std::string_view line) {
  const ConsoleCommand* cmd = nullptr;
  if (s.inputState == 0) {
    cmd = findConsoleCommand(line);
    if (!cmd) {
      s.prompt = "Error: unknown command. Type !help for a list of commands.\n" + std::string(kConsoleTail);
      // The reset leaves the prompt alone, so the error just written stays visible.
      s.reset();
      return;
    }
  } else {
    cmd = findConsoleCommand(s.parent);
    if (!cmd) {  // the pending label always names a command; be safe all the same
      s.reset();
      return;
    }
  }
  // The step is copied from the state here, so it stays that of this run even after a question
  // moves inputState on.
  ConsoleCall call(s, line, cmd->label);
  cmd->run(call);
  if (!call.asked()) s.reset();
}

const std::vector<std::string_view>& consoleHelpLines() {
  // Built on the first call and kept, so the returned reference stays valid. The list is separate
  // from the command tables: a command added there does not appear in the help by itself.
  static const std::vector<std::string_view> lines = {
      "!help | !h",
      "!itemidlist | !iid",
      "!giveitem | !i",
      "!givemoney | !m",
      "!quickmoney | !qm",
      "!setmoney",
      "!bossidlist | !bevid",
      "!triggerbossevent | !tb",
      "!specialeventidlist | !spevid",
      "!triggerspecialevent | !ts",
      "!perkidlist | !pid",
      "!giveperk | !p",
      "!removeallperk",
      "!giveshop | !s",
      "!giveloot | !l",
      "!setround",
      "!popall",
      "!killgame | !kill",
      "!gototitle",
      "!godmode",
      "!debug | !d",
      "!deletesavefile",
      "!restartroom | !rr",
      "!glorp | !g",
      "!glorpsize",
      "!gravity",
      "!doublepeg  | !dub  (doubles peg nearest to cursor)",
      "!halvepeg  | !halve  (halves peg nearest to cursor)",
      "!playgame | !go",
      "!passgoal | !pg (passes level goal one time)",
      "!passgoalinsta | !pgi (instantly passes level goal one time)",
      "!upgradeitem | !up",
      "!giveblackmarket | !bm",
      "!giveclawmachine | !claw",
      "!godbuild",
      "!refreshgrid",
      "!autosave",
      "!killautosave",
      "!upcafefoods",
      "!upcafefoodsperma",
      "!passglorptrialtier | !pgtt",
      "!setglorpskin",
      "!killgxsave",
      "!killcosmosave",
      "!setstars",
      "!unlockallglorpskins",
      "!unlockallitemskins",
      "!steaminitialized",
      "!steamgetpersona",
      "!steamgetachievement",
      "!givegoogolscore | !ggs",
      "!crashgame",
      "!setroundgoal",
  };
  return lines;
}

std::string consoleHelpListing() {
  std::string s = "List of commands:\n---------------\n";
  for (std::string_view l : consoleHelpLines()) {
    s += l;
    s += '\n';
  }
  s += '\n';
  s += kConsoleTail;
  s += "\n\n\n";
  return s;
}

std::string consoleGreeting() { return "Type !help for a list of commands.\n" + std::string(kConsoleTail); }

}  // namespace glorp
