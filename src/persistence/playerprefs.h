// The preference store: one map from text keys to numbers and texts, kept in
// "settings.bin" in the save area with a one-deep backup "settings.bin.bak". Callers
// change keys and then ask for a save; the file is written four frames after the last
// request. The entity `playerprefs` owns it; it is placed in the boot room.
//
// At every moment one of the two files is a whole copy the game could read back: only a
// file that loaded (or that the game wrote) is moved aside as the backup, and a write that
// fails keeps its changes pending and is tried again, later each time.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

// A stored value: a JSON number or string.
using PrefValue = Json;

inline constexpr const char* kPrefsFile = "settings.bin";
inline constexpr const char* kPrefsBackup = "settings.bin.bak";
inline constexpr const char* kLocalSaveFlagFile = "mobileUsingLocalSave";

using PrefsMap = std::map<std::string, PrefValue, std::less<>>;

// Frames before a failed write is tried again: the first retry, doubled each time up to
// the last.
inline constexpr int kPrefsRetryFirst = 30;
inline constexpr int kPrefsRetryLast = 1800;
// Failed writes in a row after which the player is told, once, that saving fails.
inline constexpr int kPrefsFailuresToTell = 2;

class playerprefs : public Entity {
  GLORP_ENTITY(playerprefs, Entity)
 public:
  bool mobileCloudSaveInitFailed = false;
  bool isLoaded = false;
  bool exitOnSave = false;
  bool restartOnSave = false;

  // A save put off to a later frame, or a failed write tried again.
  enum Timer : int { kSave = 1 };

  void onCreate() override;
  void onTimer(int n) override;
  void onRoomEnd() override;
  void onGameEnd() override;
  void reflect(FieldVisitor& v) override;
};

playerprefs* playerprefs_get_instance();

void playerprefs_set(std::string_view key, const PrefValue& value);
std::optional<PrefValue> playerprefs_get(std::string_view key);
PrefValue playerprefs_get(std::string_view key, const PrefValue& fallback);
bool playerprefs_has(std::string_view key);
void playerprefs_delete(std::string_view key);
void playerprefs_delete_all();
void playerprefs_save(bool force = false);
// Empties the store and removes its files (the backup and the flag file too), so nothing
// of the player's data is left in the save area. Returns false when a file stayed.
bool playerprefs_erase_files();

void playerprefs_system_init();
void playerprefs_loadSync(bool compare = false);
void playerprefs_loadDataFromString(std::string_view text);
// Moves "settings.bin" aside as the backup, when it is a copy that loaded or that we wrote.
void playerprefs_keepMobileBackup();
// Fills the store from the backup; `problem` says why, for the one log line. False when
// the backup held nothing readable (the store is then left empty).
bool playerprefs_restoreFromMobileBackup(std::string_view problem = "settings.bin is not usable");

// The whole store as the text written to the file (without the closing zero byte), and
// back. A text that is not a map of keys to finite numbers and texts reads as nothing.
std::string playerprefs_serialise();
std::string playerprefs_serialise(const PrefsMap& map);
std::optional<PrefsMap> playerprefs_parse(std::string_view text);
// Whether a text handed over (the cloud's) reads and every record in it passes its checks,
// as a local file's must before it is used.
bool playerprefs_text_usable(std::string_view text);
// The bytes of "settings.bin" or its backup: the text before the first zero byte. An
// empty text counts as no data and reads as nothing, as a damaged one does.
std::optional<PrefsMap> playerprefs_decode_file(std::string_view bytes);

// Store-wide state, for the games-service holder and tests.
bool playerprefs_changes();
std::size_t playerprefs_size();
int playerprefs_failed_writes();  // forced saves in a row whose write failed

// Shown once when saving keeps failing, when a backup cannot be written, or when damaged
// settings were mended from the backup or their defaults: a small line at the foot of the
// screen, through every room, for a few seconds.
class SaveFailNotice : public Entity {
  GLORP_ENTITY(SaveFailNotice, Entity)
 public:
  static constexpr int kShowFrames = 420;
  std::string TextKey = "notice_save_failed";
  enum Timer : int { kGone = 0 };
  void reflect(FieldVisitor& v) override;
  void onCreate() override;
  void onTimer(int n) override;
  void onDraw() override {}
  void onDrawGui() override;
};

}  // namespace glorp
