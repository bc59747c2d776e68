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
  std::string path(std::string_view name) const;  // name must be a plain file name

  bool exists(std::string_view name) const;
  bool remove(std::string_view name);
  bool rename(std::string_view from, std::string_view to);
  std::optional<std::string> read(std::string_view name) const;  // whole file, bytes
  // Temporary file, flush, fsync, rename over the old one: a failure at any step leaves
  // the old file whole. Returns false on failure (and logs why).
  bool writeAtomic(std::string_view name, std::string_view bytes);

  // Tests: make the next atomic write fail at the given stage ("write", "fsync", "rename").
  void failNextWriteAt(std::string stage) { failStage_ = std::move(stage); }

  // The save area the game uses when nothing overrides it.
  static std::string defaultSaveDir();
  // assets/ next to the binary, in the source tree, or under the install prefix.
  static std::string assetsDir();
  static std::optional<std::string> readAsset(std::string_view relPath);

 private:
  std::string dir_;
  std::string failStage_;
};

}  // namespace glorp
