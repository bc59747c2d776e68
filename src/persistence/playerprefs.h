// The preference store: one map from text keys to numbers and texts, kept in
// "settings.bin" in the save area with a one-deep backup "settings.bin.bak". Callers
// change keys and then ask for a save; the file is written four frames after the last
// request. The entity `playerprefs` owns it; it is placed in the boot room.
//
// At every moment one of the two files is a whole copy the game could read back: only a
// file that loaded (or that the game wrote) is moved aside as the backup, and a write that
// fails keeps its changes pending and is tried again, later each time.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

// A stored value: a JSON number or string.
using PrefValue = Json;

inline constexpr const char* kPrefsFile = "settings.bin";
inline constexpr const char* kPrefsBackup = "settings.bin.bak";
inline constexpr const char* kLocalSaveFlagFile = "mobileUsingLocalSave";
// Where a file that no longer reads is moved when neither copy gave the store: kept for
// whoever wants to look at it, and never rotated over the good copy.
inline constexpr const char* kDamagedSuffix = ".damaged";
// The description the cloud saved game carries.
inline constexpr const char* kCloudSaveDescription = "Save";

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

// The games-service side of the store: the holder of the cloud saved game fills it in when
// it is created (before playerprefs, in the boot room) and clears it when it goes. With
// none installed the store loads and saves locally only, and writes no flag file.
class PrefsCloud {
 public:
  virtual ~PrefsCloud() = default;
  // Whether a player is signed in now. While none is (and the sign-in has not failed) the
  // store's start only waits; the holder starts the store again once it knows.
  virtual bool signedIn() = 0;
  // Asks to open the saved game; its answer loads the store later, through
  // playerprefs_loadDataFromString or playerprefs_loadSync(true).
  virtual void openSavedGame(std::string_view name) = 0;
  // A forced save's text, to be committed as the saved game (the holder picks the kind of
  // commit). The local write does not wait for its answer.
  virtual void commitSavedGame(std::string_view name, std::string_view text, std::string_view description) = 0;
  // The local load with compare found local data (the store's serialised text): the text
  // the store should hold, the local one or the opened cloud one. An empty text: neither
  // file held anything, and the answer is the cloud's text or "" for none.
  virtual std::string chooseLocalOrCloud(std::string_view localText) = 0;
};
void playerprefs_set_cloud(PrefsCloud* cloud);  // nullptr: local only
// For the holder's destructor: clears the side only while it is still this one, since a
// restart creates the next holder before the old one is freed.
void playerprefs_clear_cloud(const PrefsCloud* cloud);
PrefsCloud* playerprefs_cloud();

void playerprefs_set(std::string_view key, const PrefValue& value);
std::optional<PrefValue> playerprefs_get(std::string_view key);
PrefValue playerprefs_get(std::string_view key, const PrefValue& fallback);
bool playerprefs_has(std::string_view key);
void playerprefs_delete(std::string_view key);
void playerprefs_delete_all();
// Removes every key beginning with `prefix`, logging each.
void playerprefs_delete_all_with_prefix(std::string_view prefix);

// Arrays under a key: key + "_array_length" and key + "_array_" + i; the 2-d form keeps
// key + "_array2d_length", key + "_array2d_" + i + "_length" and key + "_array2d_" + i +
// "_" + j. An element may be missing (no value). Reading without the length key gives the
// default; a length that is no whole number from 0 to kPrefsMaxArray reads as missing.
using PrefArray = std::vector<std::optional<PrefValue>>;
inline constexpr double kPrefsMaxArray = 1 << 16;
void playerprefs_set_array(std::string_view key, const PrefArray& a);
void playerprefs_set_array2d(std::string_view key, const std::vector<PrefArray>& a);
std::optional<PrefArray> playerprefs_get_array(std::string_view key, std::optional<PrefArray> fallback = std::nullopt);
std::optional<std::vector<PrefArray>> playerprefs_get_array2d(std::string_view key,
                                                              std::optional<std::vector<PrefArray>> fallback = std::nullopt);

void playerprefs_save(bool force = false);
// A forced save, then the game starts again from its boot room.
void playerprefs_saveAndRestart();
// A save without force, then the game ends once nothing is pending (at once when nothing is).
void playerprefs_saveAndQuit();
// The next write neither moves the old file aside nor keeps the backup: the delete-all
// control's, so nothing of the wiped data stays in the save area. An empty store is then
// no file at all, but while signed out, when it is the copy the cloud's is weighed against.
void playerprefs_forget_old_copies();

void playerprefs_system_init();
void playerprefs_loadSync(bool compare = false);
// Replaces the store by the map read from the text (the cloud's saved game) when it passes
// every check a file must; otherwise the store loads from the local files instead.
void playerprefs_loadDataFromString(std::string_view text);
// Moves "settings.bin" aside as the backup, when it is a copy that loaded or that we wrote.
void playerprefs_keepMobileBackup();
// Writes the flag file with the current time, in Unix milliseconds.
void playerprefs_write_mobile_written_locally_flag_file();
// Fills the store from the backup; `problem` says why, for the one log line. False when
// the backup held nothing readable (the store is then left empty).
bool playerprefs_restoreFromMobileBackup(std::string_view problem = "settings.bin is not usable");

// The whole store as the text written to the file (without the closing zero byte), and
// back. A text that is not a map of keys to finite numbers and texts reads as nothing.
std::string playerprefs_serialise();
std::string playerprefs_serialise(const PrefsMap& map);
std::optional<PrefsMap> playerprefs_parse(std::string_view text);
// The bytes of "settings.bin" or its backup: the text before the first zero byte. An
// empty text counts as no data and reads as nothing, as a damaged one does.
std::optional<PrefsMap> playerprefs_decode_file(std::string_view bytes);

// The local load with compare found local data: the holder chooses between it and the
// opened cloud text; the store takes the choice (the local text when the choice does not
// pass), marks changes and saves at once, so the winner reaches the cloud and the file.
// With an empty local text (no local data) only a cloud text that passes is taken and
// saved; otherwise nothing is written.
void playerprefs_check_if_should_use_local_or_cloud(std::string_view localText);
// Whether a text handed over (the cloud's) would fill the store: it reads as a map and every
// named record in it passes its checks.
bool playerprefs_text_passes(std::string_view text);

// The UTC date-time of a time in Unix milliseconds.
DateTime utcFromUnixMillis(std::int64_t ms);
// Milliseconds since 1970-01-01 00:00:00 UTC of a date-time taken as UTC.
double datetime_to_unix_timestamp(const DateTime& t);
// "dd/mm/yyyy hh:mm:ss" in UTC, for log lines; a value above 1e10 is taken as milliseconds.
std::string format_timestamp(double unixTime);
// The number in decimal, with a leading "0" below 10.
std::string get_as_two_decimals(int n);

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
