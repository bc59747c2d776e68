// The developer console: a panel at the lower left with the prompt and one typed line.
// The game opens it (Shift with the console key, once the permission is given); it keeps
// the reading state, takes a submission on the console key and hands it to
// handleConsoleSubmission a frame later, and closes on TAB or when the run is lost.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console_call.h"
#include "platform/entity.h"

namespace glorp {

class DevConsole : public Entity {
  GLORP_ENTITY(DevConsole, Entity)
 public:
  static constexpr int kSpecialEvents = 8;
  static constexpr int kBossEvents = 5;
  static constexpr std::size_t kInputLimit = 100;  // characters shown and submitted

  double ConsoleCol = 0;  // the panel's colour
  double ConsoleFnt = 9;  // the texts' font, before LocalEqualFont
  double ConsoleWid = 1200;
  double ConsolOpenDelay = 1;  // 1 while submissions are not taken yet
  std::string ConsoleInputStr;
  // Entries 1..8 and 1..5: the event names in the language of the opening.
  std::vector<std::string> ConsMysteryEv, ConsBossEv;
  std::string HelpOpen, HelpClose, HelpString;
  std::vector<std::string> Help;  // the help lines, in their order
  bool SubmitPending = false;
  double Submissions = 0;  // submissions handled since the opening

  enum Timer : int { kOpenDelay = 0, kSubmit = 1 };

  const ConsoleState& state() const { return state_; }
  ConsoleState& state() { return state_; }

  void onCreate() override;
  void onStep() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void onDrawGui() override;
  void onDestroy() override;
  void reflect(FieldVisitor& v) override;

  // ConsoleMode back to 0, the typed text and the input line cleared, the console gone.
  void close();
  // Hands the input line as it stands to the commands, then clears it and the typed text
  // (what the console key's press leads to a frame later).
  void submitLine();

  // The prompt's line spacing: 20 px, closer for a prompt too tall for the window.
  double promptLineSep() const;
  // A second console, which removed itself as it was made.
  bool duplicateOne() const { return duplicate_; }

 private:
  // The prompt's spacing and height as last drawn, with what they were measured for.
  struct PromptMeasure {
    std::string prompt;
    int font = -1;  // no font: the first draw measures
    double width = 0, guiHeight = 0;
    double sep = 0, height = 0;
  };

  ConsoleState state_;
  bool duplicate_ = false;  // a second console, gone at once; it touches nothing shared
  PromptMeasure measured_;
};

// The open console, or nullptr while it is closed.
DevConsole* openConsole();

// The first `limit` characters of UTF-8 text, never cutting one in two.
std::string firstCharacters(std::string_view text, std::size_t limit);

}  // namespace glorp
