/*
 * Keeps named files in one save folder and reads the game's data from the assets folder. Save
 * names pass through path(), which gives an empty string for a refused name, so callers test for
 * that before touching the disk. Both kinds of read end in readWhole, which holds the size limit
 * and sorts failures. remove, rename and the stages of writeAtomic ask change() first, so a
 * simulated stop can fall between two steps and leave the files as they stood.
 */
#include "platform/storage.h"

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/log.h"

namespace fs = std::filesystem;

namespace glorp {
namespace {

// Opens without blocking (a FIFO would wait for a writer) and checks what the opened file
// is before reading: a path swapped between a check and the open cannot slip past.
std::optional<std::string> readWhole(const std::string& p, std::size_t limit, ReadFailure* why) {
  auto fail = [&](ReadFailure w) -> std::optional<std::string> {
    if (why) *why = w;
    return std::nullopt;
  };
  if (why) *why = ReadFailure::None;
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  // ENOTDIR means a parent in the path is not a folder, so the file cannot be there either: it
  // counts as missing, not as a failed read.
  if (fd < 0) return fail(errno == ENOENT || errno == ENOTDIR ? ReadFailure::Missing : ReadFailure::Unreadable);
  // Closes the descriptor on every way out below, including an exception while the string grows.
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat st {};
  if (::fstat(fd, &st) != 0) return fail(ReadFailure::Unreadable);
  if (!S_ISREG(st.st_mode)) return fail(ReadFailure::NotAFile);
  // The sign is tested before the cast, which would turn a negative size into a huge one. A file
  // of exactly `limit` bytes is accepted.
  if (st.st_size < 0 || static_cast<std::uint64_t>(st.st_size) > limit) return fail(ReadFailure::TooLarge);
  std::string out;
  out.reserve(static_cast<std::size_t>(st.st_size));
  char buf[65536];
  // The size from fstat only reserves room; the loop runs until read gives 0, so a file that
  // shrinks meanwhile comes back shorter.
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return fail(ReadFailure::Unreadable);
    }
    if (n == 0) break;
    // The file may grow while it is read.
    if (out.size() + static_cast<std::size_t>(n) > limit) return fail(ReadFailure::TooLarge);
    out.append(buf, static_cast<std::size_t>(n));
  }
  return out;
}

bool isDir(const fs::path& p) {
  std::error_code ec;
  return fs::is_directory(p, ec);
}

std::string exeDir() {
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) return exe.parent_path().string();
  if (char* base = SDL_GetBasePath()) {
    std::string s = base;
    SDL_free(base);
    return s;
  }
  return ".";
}

}  // namespace

const char* readFailureText(ReadFailure why) {
  switch (why) {
    case ReadFailure::None:
      return "read";
    case ReadFailure::Missing:
      return "missing";
    case ReadFailure::NotAFile:
      return "not a regular file";
    case ReadFailure::TooLarge:
      return "too large";
    case ReadFailure::Unreadable:
      return "unreadable";
  }
  return "unreadable";
}

// A folder that cannot be made is logged and construction still completes, so callers learn of it
// from later operations.
Storage::Storage(std::string saveDir) : dir_(std::move(saveDir)) {
  if (dir_.empty()) dir_ = defaultSaveDir();
  std::error_code ec;
  fs::create_directories(dir_, ec);
  if (ec) logLine("storage: cannot create save folder " + dir_ + ": " + ec.message());
}

std::string Storage::makeFolder(const std::string& path) {
  std::error_code ec;
  // If the existence check itself errors, it yields false and create_directories runs, whose error
  // then becomes the answer.
  if (fs::exists(path, ec)) return fs::is_directory(path, ec) ? std::string() : "is not a folder";
  fs::create_directories(path, ec);
  return ec ? "cannot be made: " + ec.message() : std::string();
}

bool Storage::plainName(std::string_view name) {
  if (name.empty() || name == "." || name.size() > 255) return false;
  // Refuses ".." anywhere, so "a..b" is turned down too.
  if (name.find("..") != std::string_view::npos) return false;
  for (char c : name)
    if (c == '/' || c == '\\' || c == '\0') return false;
  return true;
}

std::string Storage::path(std::string_view name) const {
  if (!plainName(name)) return {};
  return (fs::path(dir_) / std::string(name)).string();
}

bool Storage::exists(std::string_view name) const {
  const std::string p = path(name);
  if (p.empty()) return false;
  std::error_code ec;
  return fs::is_regular_file(p, ec);
}

// Counts first, then compares. After stopAfterChanges(2), calls one and two return true and the
// third, with changes_ at 3, returns false. Refused calls go on counting.
bool Storage::change() {
  ++changes_;
  return !stopped();
}

bool Storage::remove(std::string_view name) {
  const std::string p = path(name);
  if (p.empty()) {
    logLine("storage: refused file name " + std::string(name));
    return false;
  }
  if (!change()) return false;
  std::error_code ec;
  // fs::remove gives false without an error when nothing was there, so removing a missing file
  // also returns false.
  return fs::remove(p, ec) && !ec;
}

bool Storage::rename(std::string_view from, std::string_view to) {
  const std::string a = path(from), b = path(to);
  if (a.empty() || b.empty()) {
    logLine("storage: refused file name " + std::string(a.empty() ? from : to));
    return false;
  }
  if (!change()) return false;
  if (std::rename(a.c_str(), b.c_str()) != 0) {
    logLine("storage: rename " + std::string(from) + " failed: " + std::strerror(errno));
    return false;
  }
  return true;
}

std::optional<std::string> Storage::read(std::string_view name, ReadFailure* why) const {
  const std::string p = path(name);
  if (p.empty()) {
    if (why) *why = ReadFailure::Unreadable;
    return std::nullopt;
  }
  return readWhole(p, kMaxSaveBytes, why);
}

std::optional<std::string> Storage::readFile(const std::string& path, std::size_t limit, ReadFailure* why) {
  return readWhole(path, limit, why);
}

bool Storage::writeAtomic(std::string_view name, std::string_view bytes) {
  std::string stage;
  // The stage is copied before the count can clear it. With a count of 2, this write and the next
  // fail, and the third finds 0; -1 is never counted down. A write refused below for its name or
  // size uses up one as well.
  if (failCount_ != 0) {
    stage = failStage_;
    if (failCount_ > 0 && --failCount_ == 0) failStage_.clear();
  }
  const std::string p = path(name);
  if (p.empty()) {
    logLine("storage: refused file name " + std::string(name));
    return false;
  }
  if (bytes.size() > kMaxSaveBytes) {
    logLine("storage: refused to write " + std::string(name) + ": " + std::to_string(bytes.size()) +
            " bytes is more than any save holds");
    return false;
  }
  const std::string tmp = p + ".tmp";
  auto fail = [&](const char* what, std::FILE* f) {
    // Saved first, because fclose and the logging may change errno before the message is built.
    const int err = errno;
    if (f) std::fclose(f);
    // A stopped machine cleans nothing up: the temporary file stays as it was left.
    if (stopped()) return false;
    logLine("storage: writing " + std::string(name) + " failed at " + what +
            (stage.empty() && err != 0 ? std::string(": ") + std::strerror(err) : std::string()));
    std::remove(tmp.c_str());
    return false;
  };

  // Cleared so that a failure which sets no errno is not logged with a stale reason.
  errno = 0;
  if (!change()) return false;
  std::FILE* f = stage == "open" ? nullptr : std::fopen(tmp.c_str(), "wb");
  if (!f) return fail("open", nullptr);
  // A simulated failure part-way through the data leaves a half-written temporary file,
  // as a full disk would; so does a stop between the two halves.
  const std::size_t half = bytes.size() / 2;
  // For 5 bytes, half is 2: the first fwrite takes 2 and the second 3. With the "write" stage,
  // want is 2, so the second takes none and the stage test fails the write.
  const std::size_t want = stage == "write" ? half : bytes.size();
  if (!change()) return fail("write", f);
  if (std::fwrite(bytes.data(), 1, std::min(want, half), f) != std::min(want, half)) return fail("write", f);
  if (std::fflush(f) != 0) return fail("write", f);
  if (!change()) return fail("write", f);
  if (std::fwrite(bytes.data() + half, 1, want - std::min(want, half), f) != want - std::min(want, half) ||
      stage == "write")
    return fail("write", f);
  if (std::fflush(f) != 0 || stage == "flush") return fail("flush", f);
  if (!change()) return fail("fsync", f);
  // Must follow fflush: fsync covers what the kernel holds, not bytes still in stdio's buffer.
  if (::fsync(fileno(f)) != 0 || stage == "fsync") return fail("fsync", f);
  // The stream is gone even when fclose fails, so fail gets null and does not close it twice.
  if (std::fclose(f) != 0) return fail("close", nullptr);
  if (!change()) return fail("rename", nullptr);
  // The temporary file sits in the same folder, so the rename replaces the old file in one step
  // and a reader finds either the old bytes or the new.
  if (stage == "rename" || std::rename(tmp.c_str(), p.c_str()) != 0) return fail("rename", nullptr);

  // Make the rename itself durable.
  if (!change()) return true;  // the new file is in place; only its durability is lost
  int dfd = ::open(dir_.c_str(), O_RDONLY | O_DIRECTORY);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

std::string Storage::defaultSaveDir() {
  // A variable set to an empty string counts as unset.
  if (const char* env = std::getenv("GLORP_SAVE_DIR"); env && *env) return env;
  if (char* pref = SDL_GetPrefPath(nullptr, "glorp")) {
    std::string s = pref;
    SDL_free(pref);
    while (s.size() > 1 && s.back() == '/') s.pop_back();
    return s;
  }
  return "saves";
}

std::string Storage::assetsDir() {
  // Worked out on the first call and kept, so later changes to the environment or the folders go
  // unnoticed. The variable's folder is taken without checking that it exists; the other
  // candidates must be folders.
  static const std::string found = [] {
    if (const char* env = std::getenv("GLORP_ASSETS_DIR"); env && *env) return std::string(env);
    const fs::path exe = exeDir();
    for (const fs::path& p : {exe / "assets", exe.parent_path() / "assets"})
      if (isDir(p)) return p.string();
#ifdef GLORP_SOURCE_ASSETS
    if (isDir(GLORP_SOURCE_ASSETS)) return std::string(GLORP_SOURCE_ASSETS);
#endif
#ifdef GLORP_INSTALL_ASSETS
    if (isDir(GLORP_INSTALL_ASSETS)) return std::string(GLORP_INSTALL_ASSETS);
#endif
    logLine("storage: no assets folder found");
    return (exe / "assets").string();
  }();
  return found;
}

std::optional<std::string> Storage::readAsset(std::string_view relPath, ReadFailure* why) {
  if (why) *why = ReadFailure::Unreadable;
  if (relPath.empty()) return std::nullopt;
  const fs::path rel{std::string(relPath)};
  // Joining an absolute path with / would drop the assets folder and use that path alone.
  if (rel.is_absolute()) return std::nullopt;
  // Compared part by part, so "a/../b" is refused while a file called "a..b" passes, unlike in
  // plainName.
  for (const auto& part : rel)
    if (part == "..") return std::nullopt;
  return readWhole((fs::path(assetsDir()) / rel).string(), kMaxAssetBytes, why);
}

}  // namespace glorp
