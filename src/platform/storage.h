// Files in the save area (SDL's pref path for the game, or a directory given with
// --save-dir / GLORP_SAVE_DIR) and the game's data in assets/.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace glorp {

class Storage {
 public:
  explicit Storage(std::string saveDir);  // created if missing
  const std::string& saveDir() const { return dir_; }
  // Names in the save area are plain file names: no directories, no "..", no NUL.
  static bool plainName(std::string_view name);
  std::string path(std::string_view name) const;  // "" when the name is not plain

  bool exists(std::string_view name) const;
  bool remove(std::string_view name);
  bool rename(std::string_view from, std::string_view to);
  std::optional<std::string> read(std::string_view name) const;  // whole file, bytes
  // Temporary file, flush, fsync, rename over the old one: a failure at any step leaves
  // the old file whole. Returns false on failure (and logs why).
  bool writeAtomic(std::string_view name, std::string_view bytes);

  // Tests: make the next atomic write fail at the given stage ("open", "write", "flush",
  // "fsync", "rename").
  void failNextWriteAt(std::string stage) { failStage_ = std::move(stage); }

  // The save area the game uses when nothing overrides it: GLORP_SAVE_DIR, else the
  // platform's per-user data folder for the game.
  static std::string defaultSaveDir();
  // assets/ next to the binary (or one folder up), else the source tree's, else the
  // install prefix's.
  static std::string assetsDir();
  // A file under assets/; relative paths only, never leaving the folder.
  static std::optional<std::string> readAsset(std::string_view relPath);

 private:
  std::string dir_;
  std::string failStage_;
};

}  // namespace glorp
