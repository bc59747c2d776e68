// What a console command sees of the console while it runs, and the tables of commands.
// The console entity keeps a ConsoleState and hands every handled submission to
// handleConsoleSubmission; each command is one routine run for the command itself and again
// for each argument it asked for.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace glorp {

// The two lines that close most replies (and end the greeting).
inline constexpr std::string_view kConsoleTail = "Press ENTER to submit command.\nPress TAB to disable console.";

// The console's reading state.
struct ConsoleState {
  std::string prompt;   // the greeting, then the latest reply
  int inputState = 0;   // 0: a command is expected; 1: its first argument; 2: its second
  std::string parent;   // full label of the command awaiting an argument; empty when none
  std::string arg1;     // the first argument once the second is awaited
  std::string arg2;

  void reset() {
    inputState = 0;
    parent.clear();
    arg1.clear();
    arg2.clear();
  }
};

// One run of a command: on step 0 for the command itself, on steps 1 and 2 for the argument
// it asked for. Unless the command asks for an argument, the console resets after it.
class ConsoleCall {
 public:
  ConsoleCall(ConsoleState& s, std::string_view line, std::string_view label)
      : s_(s), line_(line), label_(label), step_(s.inputState) {}

  int step() const { return step_; }
  std::string_view line() const { return line_; }         // the line as submitted
  const std::string& firstArgument() const { return s_.arg1; }  // on step 2

  // The prompt becomes the text, as it stands or followed by the tail on lines of its own.
  void reply(std::string text);
  void replyWithTail(std::string_view text);
  // The question (the tail is added) and the wait for the first argument.
  void ask(std::string_view question);
  // On step 1: keeps the line as the first argument and waits for the second.
  void askSecond(std::string_view question);
  bool asked() const { return asked_; }

  // "Error: You must be in-game for this command to work." with the tail.
  void refuseInGame();
  // Whether the game stands in its main board room; elsewhere refuses as refuseInGame does.
  // Argument steps check again: the console stays open while the room changes.
  bool inMainRoomOrRefuse();
  // Reads the line as a number ("-", digits, optionally "." and digits, nothing else; finite).
  // Refuses with "Error: Must be a numerical value." and the tail when it does not.
  bool number(double& out);

 private:
  ConsoleState& s_;
  std::string_view line_;
  std::string_view label_;
  int step_;
  bool asked_ = false;
};

using ConsoleCommandFn = void (*)(ConsoleCall&);

struct ConsoleCommand {
  std::string_view label;  // the full label, "!giveitem"
  std::string_view alias;  // "!i", empty when it has none
  ConsoleCommandFn run;
};

// The commands, each table from its own file.
std::span<const ConsoleCommand> consoleItemCommands();     // money, items, foods, perks
std::span<const ConsoleCommand> consoleBoardCommands();    // venues, events, board, ball, rounds
std::span<const ConsoleCommand> consoleProgramCommands();  // help, saves, skins, rooms, flags, services

// The command a label or alias names exactly (same case, no trimming); null when none.
const ConsoleCommand* findConsoleCommand(std::string_view label);

// Handles one submitted line by the state: a command, or the argument of the pending one.
void handleConsoleSubmission(ConsoleState& s, std::string_view line);

// The main board room (the tutorial board does not count) and the title menu.
bool consoleInMainRoom();
bool consoleInTitleRoom();

// The strict reading of a numeric argument.
bool readConsoleNumber(std::string_view text, double& out);
// Whether v is a whole number from lo to hi (never NaN), tested on the value as it stands.
bool consoleWholeIn(double v, double lo, double hi);
// The same, and v as an int when it is; the test comes before the conversion.
bool consoleWholeIn(double v, int lo, int hi, int& out);
// The text read strictly as a number, then the same.
bool consoleWholeIn(std::string_view text, int lo, int hi, int& out);
// A number as a reply writes it: whole digits when it is whole.
std::string consoleNumberText(double v);

// The 53 lines of the help listing, in their order, and the listing as "!help" shows it.
const std::vector<std::string_view>& consoleHelpLines();
std::string consoleHelpListing();
// The greeting shown when the console opens.
std::string consoleGreeting();

}  // namespace glorp
