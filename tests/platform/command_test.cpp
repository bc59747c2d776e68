// The game binary as a command: help, bad arguments, and no display to show on.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <vector>

#include "platform/storage.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

// Holds one finished run: `status` is the exit code, or -1 when the command did not exit normally,
// and the two strings are its full stdout and stderr.
struct GameRun {
  int status;
  std::string out, err;
};

// Reads in binary so the bytes compare exactly. A file that cannot be opened gives an empty
// string, just as an empty file does.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The binary under `env`: `unset` names variables to drop ("A B"), `set` gives values
// ("A='x'"). No display is ever reachable: the variables that name one are always unset.
// A game that ran anyway is stopped by the guard and fails the status checks.
GameRun game(const test::TempDir& dir, const std::string& unset, const std::string& set,
             const std::string& args) {
  // Runs that share a `dir` reuse these two names; the shell's `>` empties them first, so each
  // result holds one run's output.
  const std::string out = dir.file("stdout.txt"), err = dir.file("stderr.txt");
  // When its 120 seconds run out, `timeout` exits with 124, which is none of the statuses 0, 1 and
  // 2 expected below.
  std::string cmd = "timeout 120 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER";
  std::istringstream names(unset);
  // "A B" adds " -u A -u B" and an empty string adds nothing. The options have to precede the
  // NAME=value pairs, since `env` stops reading options at the first of them.
  for (std::string n; names >> n;) cmd += " -u " + n;
  // `set` and `args` go to the shell unquoted, so one string can carry several assignments or
  // words, and an empty `args` passes no argument. Callers therefore put single quotes round each
  // path, which must hold none itself.
  cmd += " SDL_AUDIODRIVER=dummy ASAN_OPTIONS=detect_leaks=0 " + set + " '" + GLORP_GAME_PATH + "' " + args +
         " >'" + out + "' 2>'" + err + "'";
  const int raw = std::system(cmd.c_str());
  // `system` returns a wait status, not an exit code, so it has to be unpacked; -1 can equal no
  // expected status.
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, slurp(out), slurp(err)};
}

TEST(Command, HelpSaysWhatItIsHowToStartItAndWhereItSaves) {
  test::TempDir dir;
  const std::string saves = dir.file("my saves");
  struct Case {
    std::string unset, set, folder;
  };
  // The cases walk the fallbacks: the game's own variable, then HOME with both others dropped,
  // then XDG_DATA_HOME. Dropping matters because the child would otherwise inherit the values of
  // whoever runs the tests.
  const Case cases[] = {
      {"", "GLORP_SAVE_DIR='" + saves + "'", saves},
      {"GLORP_SAVE_DIR XDG_DATA_HOME", "HOME='" + dir.path() + "'", dir.path() + "/.local/share/glorp"},
      {"GLORP_SAVE_DIR", "XDG_DATA_HOME='" + dir.file("data") + "'", dir.file("data") + "/glorp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.set);
    for (const char* flag : {"--help", "-h"}) {
      const GameRun r = game(dir, c.unset, c.set, flag);
      EXPECT_EQ(r.status, 0) << r.err;
      EXPECT_NE(r.out.find("peg game"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("Usage: glorp "), std::string::npos);
      EXPECT_NE(r.out.find(c.folder + "/settings.bin"), std::string::npos) << r.out;
      EXPECT_NE(r.out.find("GLORP_SAVE_DIR="), std::string::npos);
      // It says only what a player can do: no page changes the keys.
      EXPECT_EQ(r.out.find("changed in the settings"), std::string::npos) << r.out;
      // Asking for help starts nothing and makes no folder.
      EXPECT_FALSE(std::filesystem::exists(c.folder));
    }
  }
}

// The folder the help names is the one the game saves in.
TEST(Command, HelpNamesTheFolderTheGameUses) {
  test::TempDir dir;
  const GameRun r = game(dir, "GLORP_SAVE_DIR XDG_DATA_HOME", "HOME='" + dir.path() + "'", "--help");
  ASSERT_EQ(r.status, 0);
  // Copies the value, as the pointer from `getenv` may not survive the `setenv` calls below;
  // nullopt keeps an unset variable apart from an empty one.
  auto keep = [](const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  const auto home = keep("HOME"), xdg = keep("XDG_DATA_HOME"), saveDir = keep("GLORP_SAVE_DIR");
  // Gives this process the same three variables the child had, so both work out the folder from
  // equal input.
  setenv("HOME", dir.path().c_str(), 1);
  unsetenv("XDG_DATA_HOME");
  unsetenv("GLORP_SAVE_DIR");
  const std::string used = Storage::defaultSaveDir();
  auto restore = [](const char* name, const std::optional<std::string>& v) {
    if (v)
      setenv(name, v->c_str(), 1);
    else
      unsetenv(name);
  };
  // Put back before the check, so later tests in this process see their old environment.
  restore("HOME", home);
  restore("XDG_DATA_HOME", xdg);
  restore("GLORP_SAVE_DIR", saveDir);
  EXPECT_NE(r.out.find(used + "/settings.bin"), std::string::npos) << used << "\n" << r.out;
}

TEST(Command, WithoutADisplayItSaysSoAndStops) {
  test::TempDir dir;
  const std::string saves = dir.file("saves");
  const GameRun r = game(dir, "", "GLORP_SAVE_DIR='" + saves + "'", "");
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_NE(r.err.find("glorp: no display"), std::string::npos) << r.err;
  // It stopped before the game started: nothing was loaded or saved.
  EXPECT_EQ(r.err.find("playerprefs"), std::string::npos) << r.err;
  EXPECT_FALSE(std::filesystem::exists(saves + "/settings.bin"));
}

TEST(Command, AMissingOrDamagedAssetStopsTheStartNamingTheFile) {
  namespace fs = std::filesystem;
  struct Case {
    const char* file;
    std::function<void(const fs::path&)> damage;
    std::string said;  // the one line on stderr
  };
  // The returned function owns a copy of `text`, since the parameter is gone once `write` returns.
  auto write = [](std::string text) {
    return [text](const fs::path& p) { std::ofstream(p, std::ios::binary | std::ios::trunc) << text; };
  };
  const Case cases[] = {
      {"GTW_Full_LocalizationEN.csv", [](const fs::path& p) { fs::remove(p); },
       "glorp: cannot start: asset GTW_Full_LocalizationEN.csv: missing"},
      {"GTW_Full_LocalizationEN.csv", write(""), "glorp: cannot start: asset GTW_Full_LocalizationEN.csv: holds no texts"},
      {"items.csv", write(""), "glorp: cannot start: asset items.csv: holds no item rows"},
      {"items.csv", write("id,class\n1,2\n"), "glorp: cannot start: asset items.csv: holds no item rows"},
      {"items.csv",
       [](const fs::path& p) {
         // `create_directory` cannot replace a file, so the file goes first.
         fs::remove(p);
         fs::create_directory(p);
       },
       "glorp: cannot start: asset items.csv: not a regular file"},
      // Another language's sheet may be missing: the start goes on (to find no display here).
      {"GTW_LocalizationES.csv", [](const fs::path& p) { fs::remove(p); }, "glorp: no display"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.said);
    test::TempDir dir;
    const fs::path assets = dir.file("assets");
    // Each case damages its own fresh copy, so the real assets stay whole.
    fs::copy(Storage::assetsDir(), assets, fs::copy_options::recursive);
    c.damage(assets / c.file);
    const GameRun r = game(dir, "", "GLORP_SAVE_DIR='" + dir.file("saves") + "' GLORP_ASSETS_DIR='" +
                                        assets.string() + "'", "");
    // A missing display also ends with 1, so the message, not the status, tells the cases apart.
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
    // Skips the Spanish sheet's case, whose "glorp: no display" lacks the word; there stderr may
    // hold more than that line.
    if (c.said.find("asset") != std::string::npos) {
      EXPECT_EQ(r.err, c.said + "\n") << "one line";
      EXPECT_FALSE(fs::exists(dir.file("saves") + "/settings.bin")) << "nothing started";
    }
  }
}

TEST(Command, AnUnknownArgumentIsNamedWithStatus2) {
  test::TempDir dir;
  const GameRun r = game(dir, "", "GLORP_SAVE_DIR='" + dir.file("saves") + "'", "--fullscreen");
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("'--fullscreen'"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("--help"), std::string::npos);
  EXPECT_TRUE(r.out.empty());
}

TEST(Command, ABadCloudOptionIsNamedWithStatus2) {
  test::TempDir dir;
  // A regular file stands where a folder is wanted, by option and by variable.
  std::ofstream(dir.file("a file")) << "x";
  struct Case {
    std::string set, args, named;
  } cases[] = {
      {"", "--cloud offline", "--cloud wants signed-in or signed-out, got 'offline'"},
      {"", "--cloud-dir", "--cloud-dir needs a value"},
      {"", "--cloud-dir '" + dir.file("a file") + "'", "--cloud-dir '"},
      {"GLORP_CLOUD_DIR='" + dir.file("a file") + "'", "", "is not a folder"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args + c.set);
    const GameRun r = game(dir, "", "GLORP_SAVE_DIR='" + dir.file("saves") + "' " + c.set, c.args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_TRUE(r.out.empty());
  }
}

// The cloud options a player may give are taken with their values: the start goes on past
// them (to find no display here).
TEST(Command, AGoodCloudOptionTakesItsValueAndStartsOn) {
  test::TempDir dir;
  const std::string cases[] = {"--cloud signed-in",
                               "--cloud signed-out --cloud-dir '" + dir.file("cloud") + "'"};
  for (const std::string& args : cases) {
    SCOPED_TRACE(args);
    const GameRun r = game(dir, "", "GLORP_SAVE_DIR='" + dir.file("saves") + "'", args);
    EXPECT_EQ(r.status, 1) << r.err;
    EXPECT_NE(r.err.find("glorp: no display"), std::string::npos) << r.err;
  }
}

// On a driver that draws nowhere, asked for by name, the game runs in its window as a player
// has it: at 60 frames a second, with sound going to the device, until the window is closed
// (SDL turns the TERM signal into the close), then ends well.
TEST(Command, AskedForADriverThatDrawsNowhereItPlaysUntilClosed) {
  test::TempDir dir;
  const std::string log = dir.file("frames.txt"), sound = dir.file("sound.raw"), saves = dir.file("saves");
  const std::string status = dir.file("status.txt");
  // Waits for 90 frames shown, closes the game, and gives it 20 seconds to end.
  const std::string script = dir.file("play.sh");
  std::ofstream(script) << "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk "
                        << "SDL_DISKAUDIOFILE='" << sound << "' GLORP_FRAME_LOG='" << log
                        << "' GLORP_SAVE_DIR='" << saves << "' ASAN_OPTIONS=detect_leaks=0 '"
                        << GLORP_GAME_PATH << "' >/dev/null 2>'" << dir.file("stderr.txt") << "' &\n"
                        << "pid=$!\n"
                        << "for i in $(seq 1200); do [ \"$(grep -vc '^#' '" << log
                        << "' 2>/dev/null)\" -ge 90 ] 2>/dev/null && break; sleep 0.1; done\n"
                        << "kill -TERM $pid\n"
                        << "for i in $(seq 200); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done\n"
                        << "kill -KILL $pid 2>/dev/null\n"
                        << "wait $pid\n"
                        << "echo $? >'" << status << "'\n";
  ASSERT_EQ(std::system(("sh '" + script + "'").c_str()), 0);
  EXPECT_EQ(slurp(status), "0\n") << slurp(dir.file("stderr.txt"));

  // Shown frames: about 60 a second, never hundreds (every frame drawn at once would race).
  // The bound leaves room for a late frame's catch-up on a busy machine.
  std::istringstream lines(slurp(log));
  std::vector<double> at;
  for (std::string line; std::getline(lines, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream f(line);
    double ms = 0, gap = 0;
    f >> ms >> gap;
    at.push_back(ms);
  }
  ASSERT_GE(at.size(), 90u);
  const double span = at.back() - at[10];  // past the first frames, slow to load
  EXPECT_LE(static_cast<double>(at.size() - 11), span * 75 / 1000 + 5) << span << " ms";
  EXPECT_GT(std::filesystem::file_size(sound), 0u) << "the sound device was opened and fed";
}

}  // namespace
}  // namespace glorp
