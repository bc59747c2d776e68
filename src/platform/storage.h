// Files in the save area (SDL's pref path for the game, or a directory given with
// --save-dir / GLORP_SAVE_DIR) and the game's data in assets/.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glorp {

// Why a read found nothing to give.
enum class ReadFailure {
  None,
  Missing,     // no such file
  NotAFile,    // a directory, a FIFO, a device... (followed through symlinks)
  TooLarge,    // bigger than any file of ours could be
  Unreadable,  // open or read failed
};
const char* readFailureText(ReadFailure why);

class Storage {
 public:
  // The largest file the save area may hold, read or written: the real settings file is
  // tens of kilobytes, so this is a wide margin, and a larger file is damage.
  static constexpr std::size_t kMaxSaveBytes = std::size_t{8} << 20;
  // The same for a file under assets/.
  static constexpr std::size_t kMaxAssetBytes = std::size_t{32} << 20;

  explicit Storage(std::string saveDir);  // created if missing
  // Makes the folder (and those above it) if missing. Empty when it stands as a folder then;
  // else what is wrong: "is not a folder" or "cannot be made: <why>".
  static std::string makeFolder(const std::string& path);
  const std::string& saveDir() const { return dir_; }
  // Names in the save area are plain file names: no directories, no "..", no NUL.
  static bool plainName(std::string_view name);
  std::string path(std::string_view name) const;  // "" when the name is not plain

  bool exists(std::string_view name) const;
  bool remove(std::string_view name);
  bool rename(std::string_view from, std::string_view to);
  // The whole file as bytes. Only a regular file up to kMaxSaveBytes is read: anything
  // else is refused before a byte is read, so a FIFO cannot hang and a device cannot fill
  // memory. `why` (when given) tells what went wrong.
  std::optional<std::string> read(std::string_view name, ReadFailure* why = nullptr) const;
  // The same for any path (a tool's input), with its own limit.
  static std::optional<std::string> readFile(const std::string& path, std::size_t limit, ReadFailure* why = nullptr);
  // Temporary file, flush, fsync, rename over the old one: a failure at any step leaves
  // the old file whole. More than kMaxSaveBytes is refused. Returns false on failure (and
  // logs one line saying why).
  bool writeAtomic(std::string_view name, std::string_view bytes);

  // Tests: make atomic writes fail at the given stage ("open", "write", "flush", "fsync",
  // "rename"): the next one, or the next `count` ones (-1: every one until told "").
  void failNextWriteAt(std::string stage) { failWritesAt(std::move(stage), 1); }
  void failWritesAt(std::string stage, int count = -1) {
    failStage_ = std::move(stage);
    failCount_ = failStage_.empty() ? 0 : count;
  }
  // Tests: the machine stops after the k-th change to the save area from now on. Every
  // change counts: a remove, a rename, and each stage of an atomic write (creating the
  // temporary file, each half of its bytes, fsync, the rename, the folder's fsync). The
  // k-th goes through, the ones after it fail and touch nothing, and no clean-up runs, so
  // the files stand as a crash there would leave them. k < 0: no stop.
  void stopAfterChanges(int k) {
    stopAfter_ = k;
    changes_ = 0;
  }
  int changes() const { return changes_; }  // since the last stopAfterChanges
  bool stopped() const { return stopAfter_ >= 0 && changes_ > stopAfter_; }

  // The save area the game uses when nothing overrides it: GLORP_SAVE_DIR, else the
  // platform's per-user data folder for the game.
  static std::string defaultSaveDir();
  // GLORP_ASSETS_DIR when set, else assets/ next to the binary (or one folder up), else
  // the source tree's, else the install prefix's.
  static std::string assetsDir();
  // A file under assets/; relative paths only, never leaving the folder.
  static std::optional<std::string> readAsset(std::string_view relPath, ReadFailure* why = nullptr);

 private:
  std::string dir_;
  std::string failStage_;
  int failCount_ = 0;
  int stopAfter_ = -1;
  int changes_ = 0;
  // Counts one change; false once the machine has stopped, when it must not happen.
  bool change();
};

}  // namespace glorp
