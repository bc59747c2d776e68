// Lines typed into the open developer console over a board: command labels, their
// arguments in any order, numbers at and past every edge and plain noise, each handed to
// the console as its submit key hands it, with frames between for what the commands set
// going.
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "console/console_call.h"
#include "console/dev_console.h"
#include "core/game.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "fuzz_game.h"
#include "fuzz_target.h"
#include "platform/input.h"

using namespace glorp;
using namespace glorp::fuzz;

namespace {

// Every label and alias the help lists, and the commands' own.
const std::vector<std::string>& labels() {
  static const std::vector<std::string> all = [] {
    std::vector<std::string> out;
    for (std::string_view line : consoleHelpLines()) {
      std::size_t i = 0;
      while ((i = line.find('!', i)) != std::string_view::npos) {
        std::size_t end = line.find(' ', i);
        if (end == std::string_view::npos) end = line.size();
        out.emplace_back(line.substr(i, end - i));
        i = end;
      }
    }
    for (auto table : {consoleItemCommands(), consoleBoardCommands(), consoleProgramCommands()})
      for (const ConsoleCommand& c : table) {
        out.emplace_back(c.label);
        if (!c.alias.empty()) out.emplace_back(c.alias);
      }
    return out;
  }();
  return all;
}

const char* const kEdges[] = {"0",
                              "-0",
                              "1",
                              "-1",
                              "0.5",
                              "1.0",
                              "2",
                              "5",
                              "7",
                              "8",
                              "9",
                              "11",
                              "12",
                              "13",
                              "21",
                              "32",
                              "33",
                              "43",
                              "79",
                              "80",
                              "81",
                              "99",
                              "100",
                              "183",
                              "184",
                              "1e3",
                              "+5",
                              " 5",
                              "5 ",
                              ".5",
                              "5.",
                              "--1",
                              "nan",
                              "inf",
                              "-inf",
                              "1e309",
                              "99999999999999999999999999",
                              "-99999999999999999999",
                              "0.1",
                              "-0.5",
                              "2.5",
                              "default",
                              "",
                              "!",
                              "-"};

// Leaving the program, wiping the save folder or crashing are no faults to find here; they
// go through an exit of their own that a fuzz run cannot take.
bool endsTheProgram(std::string_view line) {
  const ConsoleCommand* c = findConsoleCommand(line);
  return c && (c->label == "!killgame" || c->label == "!crashgame" || c->label == "!deletesavefile");
}

std::string nextLine(Bytes& b) {
  switch (b.byte() % 5) {
    case 0:
    case 1:
      return labels()[b.u16() % labels().size()];
    case 2:
      return kEdges[b.byte() % std::size(kEdges)];
    case 3: {
      const double v = b.real();
      return std::isfinite(v) ? consoleNumberText(v) : std::string("1");
    }
    default:
      return b.text(140);
  }
}

bool onBoard(FuzzGame& g) {
  if (rt().room() != "Roo_Main" || !lvl()) {
    TutSeq = -1;
    if (!g.goTo("Roo_Main")) return false;
    g.step(150);
  }
  return lvl() != nullptr;
}

}  // namespace

GLORP_FUZZ_TARGET(console_lines) {
  FuzzGame& g = fuzzGame();
  if (!onBoard(g)) fuzzFail("no board to type over");
  if (lvl()->GameOver) lvl()->GameOver = false;  // a lost run would close the console at once
  // Opened as the game opens it.
  if (!openConsole()) {
    ConsoleMode = 1;
    createNamedAtDepth(named::DevConsole, 0, 1080, 1);
  }
  Bytes b(data, size);
  for (int n = 0; n < 24 && !b.empty(); ++n) {
    DevConsole* con = openConsole();
    if (!con) break;  // a command closed it, or the run was lost
    std::string line = nextLine(b);
    if (con->state().inputState == 0 && endsTheProgram(line)) continue;
    rt().input().keyboardString() = line;
    g.step(1);
    con = openConsole();
    if (!con) break;
    GLORP_FUZZ_CHECK(con->ConsoleInputStr == firstCharacters(line, DevConsole::kInputLimit));
    con->submitLine();
    const ConsoleState& s = con->state();
    GLORP_FUZZ_CHECK(s.inputState >= 0 && s.inputState <= 2);
    // Waiting for an argument names the command it is for; waiting for none names nothing.
    GLORP_FUZZ_CHECK((s.inputState == 0) == s.parent.empty());
    if (s.inputState != 0) GLORP_FUZZ_CHECK(findConsoleCommand(s.parent) != nullptr);
    GLORP_FUZZ_CHECK(con->ConsoleInputStr.empty() && rt().input().keyboardString().empty());
    g.step(1 + b.byte() % 3);
    GLORP_FUZZ_CHECK(std::isfinite(Money) && Money >= 0);
    GLORP_FUZZ_CHECK(std::isfinite(Lives) && std::isfinite(CurrentRnd));
  }
  // Closed again, so the game this process shares goes on as it was.
  if (DevConsole* con = openConsole()) con->close();
  ConsoleMode = 0;
  g.step(1);
}
