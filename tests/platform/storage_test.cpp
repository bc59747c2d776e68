/*
 * Exercises the save storage against a real file system: whole-file atomic writes, reads that
 * report why they failed, name checks, renames, removals and asset lookups. Each test builds its
 * own temporary folder and points a Storage at it, so no files carry over between tests. Write
 * failures are injected by arming a named stage on the Storage before calling writeAtomic, and the
 * outcome is judged from the return value, the log and what a later read returns. The log settings
 * and the environment are process-wide, so tests that change them put them back to a fixed state
 * before ending.
 */
#include "platform/storage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/log.h"
#include "support/temp_dir.h"

namespace glorp {
namespace {

namespace fs = std::filesystem;

// Failures are logged, not raised; keep them off the test output and readable here.
struct QuietLog {
  // Declare this before the Storage in a test: locals are destroyed in reverse order, so stderr
  // logging comes back only after the Storage is gone. Clearing the recent log keeps entries from
  // earlier tests out of the checks.
  QuietLog() {
    setLogToStderr(false);
    clearRecentLog();
  }
  ~QuietLog() { setLogToStderr(true); }
};

TEST(Storage, InterruptedWriteLeavesTheOldFileWhole) {
  QuietLog quiet;
  // Every stage gets a fresh folder and Storage, so the directory count of 1 below covers
  // settings.bin alone.
  for (const char* stage : {"open", "write", "flush", "fsync", "rename"}) {
    test::TempDir dir;
    Storage s(dir.path());
    ASSERT_TRUE(s.writeAtomic("settings.bin", "old contents"));

    // Armed only after the first write has succeeded; armed earlier, the failure would hit the
    // setup write instead.
    s.failNextWriteAt(stage);
    EXPECT_FALSE(s.writeAtomic("settings.bin", "new contents that never land")) << stage;
    // This has to be fatal, because back() on an empty log must not be reached.
    ASSERT_FALSE(recentLog().empty());
    EXPECT_NE(recentLog().back().find(std::string("failed at ") + stage), std::string::npos)
        << recentLog().back();
    EXPECT_EQ(s.read("settings.bin"), "old contents") << stage;
    // No half-written temporary file is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1) << stage;

    // The failure was for one write only.
    EXPECT_TRUE(s.writeAtomic("settings.bin", "new")) << stage;
    EXPECT_EQ(s.read("settings.bin"), "new") << stage;
  }
}

TEST(Storage, ReadsOnlyARegularFileOfASaneSize) {
  QuietLog quiet;
  test::TempDir dir;
  Storage s(dir.path());
  ASSERT_TRUE(s.writeAtomic("good", "bytes"));
  struct Case {
    const char* name;
    // Returns void because gtest's fatal assertions, as in the FIFO case, compile only in void
    // functions. Such a failure leaves just the lambda, not the test.
    std::function<void(const std::string& path)> make;
    ReadFailure why;
  } cases[] = {
      {"missing", [](const std::string&) {}, ReadFailure::Missing},
      {"a link to a good file", [&](const std::string& p) { fs::create_symlink(dir.file("good"), p); },
       ReadFailure::None},
      {"a folder", [](const std::string& p) { fs::create_directory(p); }, ReadFailure::NotAFile},
      {"a FIFO with no writer", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
       ReadFailure::NotAFile},
      {"a link to an endless device", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       ReadFailure::NotAFile},
      {"a dangling link", [](const std::string& p) { fs::create_symlink("/nonexistent/file", p); },
       ReadFailure::Missing},
      {"a link to a path under a file",
       [&](const std::string& p) { fs::create_symlink(dir.file("good") + "/f", p); }, ReadFailure::Missing},
      {"one byte too large",
       [](const std::string& p) {
         // The temporary stream closes at the end of this statement, so a one-byte file exists for
         // resize_file to extend.
         std::ofstream(p) << "x";
         fs::resize_file(p, Storage::kMaxSaveBytes + 1);
       },
       ReadFailure::TooLarge},
      {"1 GiB",
       [](const std::string& p) {
         std::ofstream(p) << "x";
         fs::resize_file(p, std::uintmax_t{1} << 30);
       },
       ReadFailure::TooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Deletes whatever the previous case made. For a symlink that is the link itself, so "good"
    // survives for later cases.
    fs::remove_all(dir.file("f"));
    c.make(dir.file("f"));
    // Starts at a value no case expects, so a read that never sets the reason fails the check,
    // even when it succeeds.
    ReadFailure why = ReadFailure::Unreadable;
    const auto bytes = s.read("f", &why);
    EXPECT_EQ(why, c.why);
    EXPECT_EQ(bytes.has_value(), c.why == ReadFailure::None);
    if (bytes) { EXPECT_EQ(*bytes, "bytes"); }
  }
  // A file where the save folder should be: no save is there, which is not a damaged one.
  Storage underFile(dir.file("good"));
  ReadFailure why = ReadFailure::None;
  EXPECT_FALSE(underFile.read("settings.bin", &why));
  EXPECT_EQ(why, ReadFailure::Missing);
  // The largest file that may be read is read whole.
  fs::remove_all(dir.file("f"));
  std::ofstream(dir.file("f")) << "x";
  fs::resize_file(dir.file("f"), Storage::kMaxSaveBytes);
  // value_or turns a failed read into size 0, which shows up as a mismatch.
  EXPECT_EQ(s.read("f").value_or("").size(), Storage::kMaxSaveBytes);
  // Nor is more than that ever written.
  EXPECT_FALSE(s.writeAtomic("big", std::string(Storage::kMaxSaveBytes + 1, 'x')));
  EXPECT_FALSE(s.exists("big"));
}

TEST(Storage, FailureHookFailsAsManyWritesAsAsked) {
  QuietLog quiet;
  test::TempDir dir;
  Storage s(dir.path());
  // The count covers the writes of "1" and "2"; the third, "3", must land.
  s.failWritesAt("open", 2);
  EXPECT_FALSE(s.writeAtomic("a", "1"));
  EXPECT_FALSE(s.writeAtomic("a", "2"));
  EXPECT_TRUE(s.writeAtomic("a", "3"));
  s.failWritesAt("rename");  // until told otherwise
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(s.writeAtomic("a", "4"));
  // Five failed renames must leave the last successful contents in place.
  EXPECT_EQ(s.read("a"), "3");
  s.failWritesAt("");
  EXPECT_TRUE(s.writeAtomic("a", "5"));
  EXPECT_EQ(s.read("a"), "5");
}

TEST(Storage, FileOperations) {
  QuietLog quiet;
  test::TempDir dir;
  Storage s(dir.file("nested/saves"));  // made when missing
  EXPECT_FALSE(s.exists("a.save"));
  EXPECT_EQ(s.read("a.save"), std::nullopt);

  // The explicit length is needed: built from the bare literal, the string would stop at the NUL
  // after 4 bytes instead of holding all 18.
  const std::string bytes("with\0nul\nand lines", 18);
  ASSERT_TRUE(s.writeAtomic("a.save", bytes));
  EXPECT_TRUE(s.exists("a.save"));
  EXPECT_EQ(s.read("a.save"), bytes);

  ASSERT_TRUE(s.rename("a.save", "a.save.bak"));
  EXPECT_FALSE(s.exists("a.save"));
  EXPECT_EQ(s.read("a.save.bak"), bytes);
  EXPECT_FALSE(s.rename("missing", "other"));

  EXPECT_TRUE(s.remove("a.save.bak"));
  EXPECT_FALSE(s.exists("a.save.bak"));
  EXPECT_FALSE(s.remove("a.save.bak"));

  ASSERT_TRUE(s.writeAtomic("empty", ""));
  // An empty file gives an empty string, unlike the nullopt of a missing one.
  EXPECT_EQ(s.read("empty"), "");
}

TEST(Storage, NamesThatLeaveTheSaveAreaAreRefused) {
  QuietLog quiet;
  test::TempDir dir;
  Storage s(dir.file("saves"));
  // Sits beside the saves folder, exactly where "../outside" would lead, so its contents reveal a
  // write or removal that escaped.
  std::ofstream(dir.file("outside")) << "keep me";

  // "x..y" climbs nowhere yet is refused too. The last name needs its length of 8, or it would be
  // cut to the harmless "nul".
  const std::vector<std::string> bad = {
      "", "..", ".", "../outside", "sub/file", "/etc/passwd", "a\\b", "x..y", std::string("nul\0name", 8)};
  for (const auto& name : bad) {
    EXPECT_FALSE(Storage::plainName(name)) << name;
    EXPECT_EQ(s.path(name), "") << name;
    EXPECT_FALSE(s.writeAtomic(name, "x")) << name;
    EXPECT_FALSE(s.exists(name)) << name;
    EXPECT_EQ(s.read(name), std::nullopt) << name;
    EXPECT_FALSE(s.remove(name)) << name;
    EXPECT_FALSE(s.rename("settings.bin", name)) << name;
  }
  std::ifstream in(dir.file("outside"));
  std::string kept;
  std::getline(in, kept);
  EXPECT_EQ(kept, "keep me");
  for (const char* good :
       {"settings.bin", "settings.bin.bak", "mobileUsingLocalSave", "GLORP_AutoSave_F.save"})
    EXPECT_TRUE(Storage::plainName(good)) << good;
}

TEST(Storage, AssetsStayInsideTheirFolder) {
  const fs::path assets = Storage::assetsDir();
  // Without the folder every lookup would come back empty and the checks would prove nothing.
  if (!fs::is_directory(assets)) GTEST_SKIP() << "no assets folder in this tree";
  // The folder's parent holds files, so a path climbing out would find something.
  EXPECT_EQ(Storage::readAsset("../CMakeLists.txt"), std::nullopt);
  EXPECT_EQ(Storage::readAsset("/etc/hostname"), std::nullopt);
  EXPECT_EQ(Storage::readAsset(""), std::nullopt);
}

TEST(Storage, SaveDirectoryOverride) {
  test::TempDir dir;
  // The variable affects the whole process, so the checks below are non-fatal and unsetenv is
  // reached even when one fails.
  setenv("GLORP_SAVE_DIR", dir.path().c_str(), 1);
  EXPECT_EQ(Storage::defaultSaveDir(), dir.path());
  EXPECT_EQ(Storage("").saveDir(), dir.path());
  unsetenv("GLORP_SAVE_DIR");
}

}  // namespace
}  // namespace glorp
