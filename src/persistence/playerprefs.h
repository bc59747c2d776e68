// The preference store: one map from text keys to numbers and texts, kept in
// "settings.bin" in the save area with a one-deep backup "settings.bin.bak". Callers
// change keys and then ask for a save; the file is written four frames after the last
// request. The entity `playerprefs` owns it; it is placed in the boot room.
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

class playerprefs : public Entity {
  GLORP_ENTITY(playerprefs, Entity)
 public:
  bool mobileCloudSaveInitFailed = false;
  bool isLoaded = false;
  bool exitOnSave = false;
  bool restartOnSave = false;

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

void playerprefs_system_init();
void playerprefs_loadSync(bool compare = false);
void playerprefs_loadDataFromString(std::string_view text);
void playerprefs_keepMobileBackup();
void playerprefs_restoreFromMobileBackup();

// The whole store as the text written to the file (without the closing zero byte), and
// back. A text that is not a map of keys to numbers and texts reads as nothing.
std::string playerprefs_serialise();
std::optional<std::map<std::string, PrefValue, std::less<>>> playerprefs_parse(std::string_view text);

// Store-wide state, for the games-service holder and tests.
bool playerprefs_changes();
std::size_t playerprefs_size();

}  // namespace glorp
