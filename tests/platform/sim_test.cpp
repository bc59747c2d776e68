// glorp-sim as a tester uses it: from the command line.
#include <gtest/gtest.h>

#include <algorithm>
#include <sys/wait.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include "platform/data.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

struct SimRun {
  // The exit status, or -1 when the process did not exit by itself, as when a signal ended it.
  int status;
  std::string err;
};

SimRun sim(const test::TempDir& dir, const std::string& args) {
  const std::string errFile = dir.file("stderr.txt");
  // `args` goes to the shell as it stands, so the shell splits it into words and callers put their
  // own single quotes round paths. The error file is overwritten by each call with the same `dir`,
  // so runs at the same time need a folder each.
  const std::string cmd = std::string("'") + GLORP_SIM_PATH + "' " + args + " >/dev/null 2>'" + errFile + "'";
  const int raw = std::system(cmd.c_str());
  std::ifstream in(errFile);
  std::stringstream ss;
  ss << in.rdbuf();
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, ss.str()};
}

// A file that is missing reads as an empty string, the same as an empty one, so callers that
// compare two files must also check that there is something in them. Binary mode keeps a PNG's
// bytes as they are.
std::string slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

TEST(Sim, BadArgumentsAndScriptLinesExitWithStatus2) {
  test::TempDir dir;
  const std::string script = dir.file("in.txt");
  struct Case {
    std::string args;        // with {in} standing for the script's path
    std::string scriptText;  // written to the script first
    std::string named;       // the error must name this
  };
  // Each row breaks one rule, and the text it looks for tells that rule from the others, as status
  // 2 alone would not. The oversized script is 5 << 20 = 5,242,880 '#' characters, a single
  // comment line, so its size is all there is to complain of. Comment lines count in the
  // numbering: after "# ok" the bad line is in.txt:2. 1e999 is written like a number but is too
  // large for a double.
  const std::vector<Case> cases = {
      {"", "", "--frames"},
      {"--frames ten", "", "'ten'"},
      {"--frames -3", "", "'-3'"},
      {"--frames 5 --bogus", "", "'--bogus'"},
      {"--frames 5 --seed 10000000000", "", "'10000000000'"},
      {"--frames 5 --seed", "", "--seed needs a value"},
      {"--frames 5 --display 800", "", "'800'"},
      {"--frames 5 --display 0x600", "", "'0x600'"},
      {"--frames 5 --dump 3", "", "'3'"},
      {"--frames 5 --dump 9:x.json", "", "past --frames"},
      {"--frames 5 --screenshot 0:x.png", "", "--screenshot frame 0"},
      {"--frames 5 --screenshot 2:x.png --no-draw", "", "--no-draw"},
      {"--frames 5 --room Roo_NoSuchRoom", "", "Roo_NoSuchRoom"},
      {"--frames 5 --input /nonexistent/script.txt", "", "/nonexistent/script.txt"},
      {"--frames 5 --input /dev/zero", "", "/dev/zero: not a regular file"},
      {"--frames 5 --input {dir}", "", ": not a regular file"},
      {"--frames 5 --input {in}", std::string(5 << 20, '#'), "in.txt: too large"},
      {"--frames 5 --input {in}", "# ok\nzero mouse 1 2\n", "in.txt:2: bad frame number 'zero'"},
      {"--frames 5 --input {in}", "0 mouse 1 2\n", "in.txt:1: bad frame number '0'"},
      {"--frames 5 --input {in}", "3 mouse 1\n", "in.txt:1: mouse wants X Y"},
      {"--frames 5 --input {in}", "3 down Sideways\n", "in.txt:1: unknown button or key 'Sideways'"},
      {"--frames 5 --input {in}", "3 down 999\n", "'999'"},
      {"--frames 5 --input {in}", "3 jump\n", "in.txt:1: unknown event 'jump'"},
      {"--frames 5 --input {in}", "3 text\n", "in.txt:1: text wants a STRING"},
      {"--frames 5 --input {in}", "3 up left extra\n", "in.txt:1: unexpected 'extra'"},
      {"--frames 5 --input {in}", "9999999999999999999 mouse 1 2\n", "in.txt:1: bad frame number"},
      {"--frames 5 --input {in}", "3 mouse 1e999 2\n", "in.txt:1: mouse wants X Y"},
      {"--frames 5 --status Poison:1:2", "", "'Poison:1:2'"},
      {"--frames 5 --status Acid:3:2", "", "'Acid:3:2'"},
      {"--frames 5 --status Acid:1:lots", "", "'Acid:1:lots'"},
      {"--frames 5 --status Hazard:1", "", "'Hazard:1'"},
      {"--frames 5 --enchant 5:20", "", "a kind 1..19 or 21..43 (not 26, 31, 35, 41), got '5:20'"},
      {"--frames 5 --enchant 5:26", "", "'5:26'"},
      {"--frames 5 --enchant 5:41", "", "'5:41'"},
      {"--frames 5 --enchant 5:44", "", "'5:44'"},
      {"--frames 5 --item 8:5", "", "a slot 1..7 and a kind 0..183, got '8:5'"},
      {"--frames 5 --beaten L0", "", "and L1..L5, got 'L0'"},
      {"--frames 5 --beaten L6", "", "and L1..L5, got 'L6'"},
      {"--frames 5 --cloud maybe", "", "--cloud wants signed-in or signed-out, got 'maybe'"},
      {"--frames 5 --cloud", "", "--cloud needs a value"},
      {"--frames 5 --cloud-dir", "", "--cloud-dir needs a value"},
      {"--frames 5 --cloud-dir ''", "", "--cloud-dir needs a folder"},
      {"--frames 5 --cloud-dir {in}", "", "--cloud-dir '"},
      {"--frames 5 --cloud-dir {in}/below", "", "cannot be made"},
      {"--frames 5 --save-dir {in}", "", "--save-dir '"},
      {"--frames 5 --save-dir {in}/below", "", "cannot be made"},
      {"--frames 5 --supervisor 12", "", "--supervisor wants a whole number from 0 to 11, got '12'"},
      {"--frames 5 --supervisor 2.5", "", "--supervisor wants a whole number from 0 to 11, got '2.5'"},
      {"--frames 5 --supervisor -1", "", "--supervisor wants a whole number from 0 to 11, got '-1'"},
      {"--frames 5 --supervisor", "", "--supervisor needs a value"},
      {"--frames 5 --supervisor 3 --room Roo_TitleMenu", "", "--supervisor starts the main room's run"},
      {"--play-through --key 0", "", "--play-through plays its own run"},
      {"--play-through --money 30", "", "--play-through plays its own run"},
      {"--play-through --venue shop", "", "--play-through plays its own run"},
  };
  for (const auto& c : cases) {
    // The temporary stream is closed at the end of this statement, so the whole script is on disk
    // before glorp-sim opens it.
    std::ofstream(script) << c.scriptText;
    std::string args = c.args;
    // Only the path is quoted, so {in}/below becomes '<path>'/below, which the shell joins into
    // one word: a folder below a regular file, which cannot be made. The 4 here and the 5 below
    // are the lengths of the placeholders.
    if (auto p = args.find("{in}"); p != std::string::npos) args.replace(p, 4, "'" + script + "'");
    if (auto p = args.find("{dir}"); p != std::string::npos) args.replace(p, 5, "'" + dir.path() + "'");
    // The case's own arguments must come last: "--frames 5 --seed" tests a missing value, and any
    // word after it would be taken as that value. A case with its own --save-dir thus gives the
    // option a second time.
    const SimRun r = sim(dir, "--save-dir '" + dir.file("saves") + "' " + args);
    EXPECT_EQ(r.status, 2) << args << "\n" << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << args << "\nstderr: " << r.err;
  }
}

// The main room's run under the chosen supervisor, its modifier made by the room start.
TEST(Sim, ASupervisorStartsTheMainRoomsRunUnderIt) {
  test::TempDir dir;
  struct Case {
    const char* args;
    double svid;
    const char* modifier;  // "" for none
  } cases[] = {{"--supervisor 4", 4, "SV4Manager"},
               {"--supervisor 8 --room Roo_Main", 8, "SV8Manager"},
               {"--supervisor 0", 0, ""}};
  // The first and third rows name no room and must still come to Roo_Main. The rows share one dump
  // file, rewritten by each run.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string out = dir.file("sv.json");
    const SimRun r = sim(dir, std::string("--frames 90 --seed 3 --no-draw ") + c.args + " --save-dir '" +
                                  dir.file("saves") + "' --dump 90:'" + out + "'");
    ASSERT_EQ(r.status, 0) << r.err;
    auto d = parseJson(slurp(out));
    ASSERT_TRUE(d);
    EXPECT_EQ((*d)["room"], "Roo_Main");
    EXPECT_EQ((*d)["lvl"]["SVID"], c.svid);
    int modifiers = 0;
    // Adds up every entity whose class begins with "SV" and contains "Manager", so a second
    // modifier beside the expected one fails the test too. With supervisor 0 the name is "", its
    // first character is the terminator, and the sum must be 0.
    for (const auto& [cls, n] : (*d)["entities"].items())
      if (cls.rfind("SV", 0) == 0 && cls.find("Manager") != std::string::npos) modifiers += n.get<int>();
    EXPECT_EQ(modifiers, *c.modifier ? 1 : 0);
    if (*c.modifier) {
      EXPECT_EQ((*d)["entities"][c.modifier], 1);
    }
  }
}

TEST(Sim, DumpsAShortRunThatReplaysExactly) {
  test::TempDir dir;
  const std::string script = dir.file("in.txt");
  // Covers a comment on its own line and one after an event, and a key pressed by name and let go
  // by number. The doubled backslash puts a backslash and a 'b' in the script, not a control
  // character.
  std::ofstream(script) << "# a little of everything\n"
                           "2 mouse 960 540\n"
                           "3 down left\n"
                           "4 up left   # let go\n"
                           "5 down Escape\n"
                           "6 up 27\n"
                           "7 text 123\\b4\n";
  auto runOnce = [&](const std::string& tag) {
    // A save folder for each tag keeps the second run from starting with what the first one saved.
    const std::string args = "--frames 12 --seed 42 --no-draw --input '" + script + "' --save-dir '" +
                             dir.file("saves-" + tag) + "' --dump 0:'" + dir.file(tag + "0.json") +
                             "' --dump 12:'" + dir.file(tag + "12.json") + "'";
    const SimRun r = sim(dir, args);
    EXPECT_EQ(r.status, 0) << r.err;
  };
  runOnce("a");
  runOnce("b");

  for (const char* frame : {"0", "12"}) {
    const std::string text = slurp(dir.file(std::string("a") + frame + ".json"));
    // The dumps are compared as text, so the order of keys and the way numbers are written must
    // repeat too. Two missing dumps would also be equal, both empty; the parse below catches that.
    EXPECT_EQ(text, slurp(dir.file(std::string("b") + frame + ".json"))) << "runs with one seed differ";
    auto d = parseJson(text);
    ASSERT_TRUE(d) << text;
    EXPECT_EQ((*d)["frame"], std::stoi(frame));
    EXPECT_TRUE((*d)["room"].is_string() && !(*d)["room"].get<std::string>().empty());
    EXPECT_TRUE((*d)["globals"].is_object());
    EXPECT_TRUE((*d)["lvl"].is_object());
    ASSERT_TRUE((*d)["entities"].is_object());
    // A class with no entities is expected to be left out, not listed with 0.
    for (const auto& [cls, n] : (*d)["entities"].items()) EXPECT_GT(n.get<int>(), 0) << cls;
  }
}

// Every kind --enchant takes has its enchantment: one of each, ten at a time, each on its
// own cell of the first board's ten.
TEST(Sim, EveryEnchantmentKindItTakesComesToItsPeg) {
  test::TempDir dir;
  std::vector<int> kinds;
  // Leaves 38 kinds, which makes three runs of ten and one of eight. The gaps must match the kinds
  // that --enchant refuses in the bad-argument cases above.
  for (int k = 1; k <= 43; ++k)
    if (k != 20 && k != 26 && k != 31 && k != 35 && k != 41) kinds.push_back(k);
  for (std::size_t first = 0; first < kinds.size(); first += 10) {
    std::string args = "--frames 400 --seed 3 --no-draw --room Roo_Main --save-dir '" + dir.file("saves") + "'";
    // Cells start again at 1 in each run while the kinds go on: the second run begins with 1:11
    // and ends with 10:21, as kind 20 is skipped.
    for (std::size_t i = first; i < std::min(kinds.size(), first + 10); ++i)
      args += " --enchant " + std::to_string(i - first + 1) + ":" + std::to_string(kinds[i]);
    // The exit status is the only check here, so a kind that fails to arrive shows only if
    // glorp-sim itself ends with an error.
    const SimRun r = sim(dir, args);
    EXPECT_EQ(r.status, 0) << args << "\n" << r.err;
  }
}

TEST(Sim, StatusChangesAreMadeOnceTheBoardIsUp) {
  test::TempDir dir;
  const SimRun r = sim(dir, "--frames 30 --seed 5 --no-draw --room Roo_Main --save-dir '" + dir.file("saves") +
                                "' --status Hazard:2:3 --status Blank5:1:2.5 --status Hazard:0:1 --dump 30:'" +
                                dir.file("d.json") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  auto d = parseJson(slurp(dir.file("d.json")));
  ASSERT_TRUE(d);
  // value() gives 0 for a class the dump does not list. Hazard is changed twice above, yet there
  // must be one entity for it, not two.
  EXPECT_EQ((*d)["entities"].value("Status_Hazard", 0), 1);
  EXPECT_EQ((*d)["entities"].value("Status_Blank5", 0), 1);
  EXPECT_EQ((*d)["entities"].value("Status_Acid", 0), 0);
}

// Ten one-button shots, one every 500 frames from `first`: press low over the board,
// hold half a second, let go. Before each, a short press where the shop's done button
// stands closes the shop that opened between rounds (elsewhere it is too short to shoot).
std::string tenShots(long first) {
  static constexpr int kAimX[] = {900, 1000, 820, 1100, 960, 870, 1050, 930, 990, 800};
  std::ostringstream s;
  for (int i = 0; i < 10; ++i) {
    // With `first` = 200 the shop click is at frames 140 to 144, the aim at 200, the press at 202
    // and the release at 232; the tenth shot is let go at 4732. Script frames start at 1, so
    // `first` must be at least 61. The mouse gets to its place two frames before each press.
    const long f = first + 500L * i;
    s << f - 60 << " mouse 1134 957\n" << f - 58 << " down left\n" << f - 56 << " up left\n";
    s << f << " mouse " << kAimX[i] << " 800\n" << f + 2 << " down left\n" << f + 32 << " up left\n";
  }
  return s.str();
}

// Runs glorp-sim once per tag at the same time, each with its own save folder and its
// dumps (and screenshots) named <tag>-<frame>; `args` leaves those out.
void simTogether(const test::TempDir& dir, const std::vector<std::pair<std::string, std::string>>& tagArgs,
                 const std::vector<long>& dumpFrames, const std::vector<long>& shotFrames = {}) {
  // Sized before any thread starts: each thread writes only its own element, so no lock is needed,
  // but the vector must not grow while they run.
  std::vector<SimRun> results(tagArgs.size());
  std::vector<std::thread> runs;
  for (std::size_t i = 0; i < tagArgs.size(); ++i) {
    const auto& [tag, args] = tagArgs[i];
    std::string all = args + " --save-dir '" + dir.file("saves-" + tag) + "'";
    for (long f : dumpFrames)
      all += " --dump " + std::to_string(f) + ":'" + dir.file(tag + "-" + std::to_string(f) + ".json") + "'";
    for (long f : shotFrames)
      all += " --screenshot " + std::to_string(f) + ":'" + dir.file(tag + "-" + std::to_string(f) + ".png") +
             "'";
    // `i`, `all` and `tag` are copied because they change or end with each turn of the loop while
    // the thread may still be running. `results` can be taken by reference, since the threads are
    // joined before this function returns.
    runs.emplace_back([&, i, all, tag] {
      test::TempDir own;  // each run its own stderr file
      results[i] = sim(own, all);
    });
  }
  // Results are read only after every join, so a failed run is reported from the main thread once
  // the others have finished.
  for (std::thread& t : runs) t.join();
  for (std::size_t i = 0; i < results.size(); ++i)
    EXPECT_EQ(results[i].status, 0) << tagArgs[i].first << "\n" << results[i].err;
}

void expectSameFiles(const test::TempDir& dir, const std::string& a, const std::string& b,
                     const std::vector<long>& frames, const char* ext) {
  for (long f : frames) {
    const std::string name = "-" + std::to_string(f) + ext;
    const std::string x = slurp(dir.file(a + name)), y = slurp(dir.file(b + name));
    // Without this, two runs that wrote nothing would pass as equal. The comparison below is a
    // plain == inside EXPECT_TRUE, so a mismatch does not print two whole dumps or pictures.
    EXPECT_FALSE(x.empty()) << a << name;
    EXPECT_TRUE(x == y) << "the two runs part at frame " << f << " (" << ext << ")";
  }
}

Json dumpAt(const test::TempDir& dir, const std::string& tag, long frame) {
  // The name must be built as simTogether builds it. A dump that is missing or does not parse
  // comes back as an empty object.
  auto d = parseJson(slurp(dir.file(tag + "-" + std::to_string(frame) + ".json")));
  return d ? *d : Json::object();
}

TEST(Sim, TenShotsWithRoomReplayExactlyAndTheSeedDecides) {
  test::TempDir dir;
  const std::string script = dir.file("in.txt");
  std::ofstream(script) << tenShots(200);
  // The early dumps narrow down where two runs part. The tenth shot is let go at frame 4732, which
  // leaves it 468 frames before the last dump.
  const std::vector<long> at = {1, 150, 1500, 3500, 5200};
  const std::string common = "--frames 5200 --no-draw --room Roo_Main --input '" + script + "'";
  // "a" and "b" show that a seed repeats its run; they would match just as well if the seed were
  // ignored, so "c" runs the same script with another one.
  simTogether(dir, {{"a", common + " --seed 42"}, {"b", common + " --seed 42"}, {"c", common + " --seed 43"}},
              at);
  expectSameFiles(dir, "a", "b", at, ".json");
  const Json a = dumpAt(dir, "a", 5200), c = dumpAt(dir, "c", 5200);
  EXPECT_EQ(a["room"], "Roo_Main");
  EXPECT_EQ(a["lvl"]["ShotsTaken"], 10) << "every scripted shot should have been taken";
  // Past the first round, so the run went through the change of rounds that the shop clicks are
  // there for.
  EXPECT_GT(a["globals"]["CurrentRnd"].get<double>(), 1);
  EXPECT_NE(a["globals"]["GameSeed"], c["globals"]["GameSeed"]);
  EXPECT_NE(a["rng"], c["rng"]);
}

// The title's play button leads a fresh save into the tutorial; its skip button leads on
// into a classic run behind the zone door, whose button opens it.
TEST(Sim, TenShotsFromBootReplayExactly) {
  test::TempDir dir;
  const std::string script = dir.file("in.txt");
  std::ofstream(script) << "660 mouse 1089 736\n662 down left\n664 up left\n"
                        << "820 mouse 1525 1000\n822 down left\n824 up left\n"
                        << "920 mouse 949 720\n922 down left\n924 up left\n"
                        << tenShots(1100);
  // 500 is before the first click, at 662, so the title must still be up; 700 is just after it.
  // The shots' first event is at 1040, after the last of the three button clicks, and the tenth
  // shot is let go at 5632.
  const std::vector<long> at = {0, 300, 500, 700, 3000, 6000};
  const std::string common = "--frames 6000 --no-draw --seed 42 --input '" + script + "'";
  simTogether(dir, {{"a", common}, {"b", common}}, at);
  expectSameFiles(dir, "a", "b", at, ".json");
  EXPECT_EQ(dumpAt(dir, "a", 500)["room"], "Roo_TitleMenu");
  const Json end = dumpAt(dir, "a", 6000);
  EXPECT_EQ(end["room"], "Roo_Main");
  // Exactly ten: none of the button clicks on the way may count as a shot.
  EXPECT_EQ(end["lvl"]["ShotsTaken"], 10);
}

TEST(Sim, ScreenshotsReplayExactly) {
  test::TempDir dir;
  const std::vector<long> at = {20, 30};
  // Drawing stays on, as --screenshot is refused together with --no-draw. State is dumped at the
  // same frames, which tells a difference in drawing alone from one in the game.
  const std::string common = "--frames 30 --room Roo_Main --seed 42";
  simTogether(dir, {{"a", common}, {"b", common}}, at, at);
  expectSameFiles(dir, "a", "b", at, ".png");
  expectSameFiles(dir, "a", "b", at, ".json");
}

TEST(Sim, ScreenshotIsAPng) {
  test::TempDir dir;
  const SimRun r = sim(
      dir, "--frames 3 --screenshot 2:'" + dir.file("shot.png") + "' --save-dir '" + dir.file("saves") + "'");
  ASSERT_EQ(r.status, 0) << r.err;
  const std::string png = slurp(dir.file("shot.png"));
  // The signature takes 8 bytes, the first chunk's length and type 8 more, then width and height 4
  // each, so the reads below end at byte 23.
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), "\x89PNG\r\n\x1a\n");
  // The header's size is the room's 1920 x 1080.
  auto be32 = [&](std::size_t at) {
    // Plain char may be signed, and the casts keep a high byte from turning negative: 1920 is
    // stored as 00 00 07 80, and 0x80 must add 128 to 7 * 256 = 1792.
    return (static_cast<unsigned char>(png[at]) << 24) | (static_cast<unsigned char>(png[at + 1]) << 16) |
           (static_cast<unsigned char>(png[at + 2]) << 8) | static_cast<unsigned char>(png[at + 3]);
  };
  EXPECT_EQ(be32(16), 1920);
  EXPECT_EQ(be32(20), 1080);
}

}  // namespace
}  // namespace glorp
