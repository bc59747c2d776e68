// Timers are armed and handled by name in the folders that name them.
#include "timer_literals.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

#include "layer_order.h"
#include "support/temp_dir.h"

namespace glorp::test {
namespace {

namespace fs = std::filesystem;

const fs::path& kRoot = projectRoot();

// The folders whose classes name their timers.
const std::vector<std::string> kNamedFolders = {
    "board", "cafe",  "console",     "core",     "fx",           "item_effects", "items", "meta",
    "modes", "perks", "persistence", "platform", "presentation", "run",          "shell", "shop"};

// Calls that still arm a timer by number, each because the class's names are out of the
// caller's reach: the class is reached by name from below its layer, or it is not built yet.
struct Kept {
  const char* file;
  const char* line;  // a piece of the line's text
};
const std::vector<Kept> kKept = {
    {"core/round_codes.cpp", "mgr->setTimer(1, 1);"},               // TimeLineMGMT
    {"items/item_mgmt_frame.cpp", "warn->setTimer(0, 80);"},        // LastShotIndic
    {"perks/event_banner.cpp", "ls->setTimer(0, 80);"},             // LastShotIndic
    {"presentation/exceptional_txt.cpp", "seq->setTimer(0, 15);"},  // SkipMerge
};

std::string lineOf(const fs::path& file, int n) {
  std::istringstream in(readText(file));
  std::string text;
  for (int i = 1; std::getline(in, text); ++i)
    if (i == n) return text;
  return "";
}

TEST(TimerLiterals, NamedFoldersArmTheirTimersByName) {
  const auto found = timerLiterals(kRoot / "src", kNamedFolders);
  std::map<std::size_t, int> used;  // kept entry -> times matched
  for (const TimerLiteral& t : found) {
    const std::string text = lineOf(kRoot / "src" / t.file, t.line);
    bool kept = false;
    for (std::size_t i = 0; i < kKept.size() && !kept; ++i)
      if (t.file == kKept[i].file && text.find(kKept[i].line) != std::string::npos) {
        kept = true;
        ++used[i];
      }
    if (!kept) ADD_FAILURE() << t.describe();
  }
  // A kept call that was mended, or moved, leaves the list.
  for (std::size_t i = 0; i < kKept.size(); ++i)
    EXPECT_EQ(used[i], 1) << kKept[i].file << ": " << kKept[i].line;
}

TEST(TimerLiterals, APlantedNumberIsCaught) {
  TempDir dir;
  const fs::path src = fs::path(dir.path()) / "src";
  const std::vector<std::pair<const char*, const char*>> files = {
      {"board/a.cpp",
       "void A::onCreate() { setTimer(kGone, 1); }\n"           // 1
       "void A::onTimer(int n) {\n"                             // 2
       "  switch (n) {\n"                                       // 3
       "    case kGone: break;\n"                               // 4
       "    case 2: { if (x) y(); } break;\n"                   // 5
       "  }\n"                                                  // 6
       "  if (n == 3) destroy();\n"                             // 7
       "  if (1 != n) return;\n"                                // 8
       "}\n"                                                    // 9
       "void f(Entity& e, int n) {\n"                           // 10
       "  e.armIfIdle(\n"                                       // 11
       "      4, 3);\n"                                         // 12
       "  if (e.timer(7) > 2 && n == 1) cancelTimer(kGone);\n"  // 13
       "  switch (x) { case 5: break; }\n"                      // 14
       "  for (int i = 0; i < 12; ++i) cancelTimer(i);\n"       // 15
       "}\n"},
      {"board/a.h", "  void onTimer(int n) override;\n  bool b = timerRunning(0);\n"},
      {"run/b.cpp", "void B::onTimer(int t) { if (t != 6) return; }\n"},
      {"shop/c.cpp", "void f() { setTimer(1, 2); }\n"},
  };
  for (const auto& [path, text] : files) {
    fs::create_directories((src / path).parent_path());
    std::ofstream(src / path) << text;
  }
  std::vector<std::string> got;
  for (const TimerLiteral& t : timerLiterals(src, {"board", "run"}))
    got.push_back(t.file + ":" + std::to_string(t.line) + " " + t.text);
  // The case after a nested block still counts; comparisons outside a handler do not, nor
  // does a folder left out.
  EXPECT_EQ(got,
            (std::vector<std::string>{"board/a.cpp:5 case 2:", "board/a.cpp:7 n == 3", "board/a.cpp:8 1 != n",
                                      "board/a.cpp:11 armIfIdle(\n      4", "board/a.cpp:13 timer(7",
                                      "board/a.h:2 timerRunning(0", "run/b.cpp:1 t != 6"}));
}

}  // namespace
}  // namespace glorp::test
