#include "persistence/playerprefs.h"

#include "core/shared.h"
#include "platform/storage.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(playerprefs)

namespace {

std::map<std::string, PrefValue, std::less<>> _playerprefs_map;
bool _playerprefs_changes = false;
const std::string _playerprefs_filename = kPrefsFile;

// The text before the first zero byte: the file ends with one.
std::string untilZero(const std::string& bytes) {
  const std::size_t z = bytes.find('\0');
  return z == std::string::npos ? bytes : bytes.substr(0, z);
}

bool loadFromText(std::string_view text) {
  auto parsed = playerprefs_parse(text);
  if (!parsed) return false;
  _playerprefs_map = std::move(*parsed);
  return true;
}

void moveOnFromBoot() {
  if (playerprefs* p = rt().first<playerprefs>()) p->isLoaded = true;
  if (rt().room() == "Roo_PreInit") rt().gotoRoom("Roo_ZRK");
}

}  // namespace

std::string playerprefs_serialise() {
  Json obj = Json::object();
  for (const auto& [k, v] : _playerprefs_map) obj[k] = v;
  return obj.dump();
}

std::optional<std::map<std::string, PrefValue, std::less<>>> playerprefs_parse(std::string_view text) {
  auto j = parseJson(text);
  if (!j || !j->is_object()) return std::nullopt;
  std::map<std::string, PrefValue, std::less<>> m;
  for (auto it = j->begin(); it != j->end(); ++it) {
    if (!it.value().is_number() && !it.value().is_string()) return std::nullopt;
    m.emplace(it.key(), it.value());
  }
  return m;
}

bool playerprefs_changes() { return _playerprefs_changes; }
std::size_t playerprefs_size() { return _playerprefs_map.size(); }

playerprefs* playerprefs_get_instance() {
  if (playerprefs* p = rt().first<playerprefs>()) return p;
  return rt().createAtDepth<playerprefs>(0, 0, 0);
}

void playerprefs_set(std::string_view key, const PrefValue& value) {
  playerprefs_get_instance();
  _playerprefs_map[std::string(key)] = value;
  _playerprefs_changes = true;
}

std::optional<PrefValue> playerprefs_get(std::string_view key) {
  playerprefs_get_instance();
  auto it = _playerprefs_map.find(key);
  if (it == _playerprefs_map.end()) return std::nullopt;
  return it->second;
}

PrefValue playerprefs_get(std::string_view key, const PrefValue& fallback) {
  auto v = playerprefs_get(key);
  return v ? *v : fallback;
}

bool playerprefs_has(std::string_view key) {
  playerprefs_get_instance();
  return _playerprefs_map.find(key) != _playerprefs_map.end();
}

void playerprefs_delete(std::string_view key) {
  playerprefs_get_instance();
  auto it = _playerprefs_map.find(key);
  if (it != _playerprefs_map.end()) _playerprefs_map.erase(it);
  _playerprefs_changes = true;
}

void playerprefs_delete_all() {
  playerprefs_get_instance();
  _playerprefs_map.clear();
  _playerprefs_changes = true;
}

void playerprefs_system_init() {
  _playerprefs_changes = false;
  log(">>>>Loading playerprefs");
  _playerprefs_map.clear();
  // This edition keeps its data locally; the cloud copy belongs to the games-service holder.
  log("Loading locally from", rt().storage().saveDir());
  playerprefs_loadSync(false);
}

void playerprefs_loadSync(bool /*compare*/) {
  auto bytes = rt().storage().read(_playerprefs_filename);
  if (!bytes) {
    log("Error loading playerprefs");
    playerprefs_restoreFromMobileBackup();
  } else {
    const std::string text = untilZero(*bytes);
    if (text.empty()) {
      log("Loaded playerprefs size was 0");
      playerprefs_restoreFromMobileBackup();
    } else if (!loadFromText(text)) {
      // A damaged file is as good as none: fall back on the copy from the write before.
      log("Error loading playerprefs");
      playerprefs_restoreFromMobileBackup();
    }
  }
  moveOnFromBoot();
}

void playerprefs_loadDataFromString(std::string_view text) {
  _playerprefs_map.clear();
  log("Loading data from string", text.size());
  show_debug_callstack(rt().room());
  if (!loadFromText(text)) log("Error loading playerprefs from string");
  if (playerprefs* p = rt().first<playerprefs>()) p->isLoaded = true;
}

void playerprefs_restoreFromMobileBackup() {
  log("Trying to restore from backup...");
  Storage& st = rt().storage();
  if (!st.exists(kPrefsBackup)) {
    log("No backup found");
    return;
  }
  auto bytes = st.read(kPrefsBackup);
  if (!bytes) {
    log("Error loading backup playerprefs");
    return;
  }
  const std::string text = untilZero(*bytes);
  if (text.empty()) {
    log("Loaded backup playerprefs size was 0");
    return;
  }
  if (!loadFromText(text)) log("Error loading backup playerprefs");
}

void playerprefs_keepMobileBackup() {
  Storage& st = rt().storage();
  if (!st.exists(_playerprefs_filename)) {
    log("No save yet to keep as backup");
    return;
  }
  if (st.exists(kPrefsBackup)) {
    log("Deleting old backup");
    st.remove(kPrefsBackup);
  }
  log("Copying save file as backup");
  st.rename(_playerprefs_filename, kPrefsBackup);
  log("Backup done");
}

void playerprefs_save(bool force) {
  playerprefs* p = playerprefs_get_instance();
  show_debug_callstack("SAVE!!!!", p ? p->id() : kNone);
  if (!_playerprefs_changes) {
    if (p && p->exitOnSave) rt().requestEnd();
    return;
  }
  if (!force) {
    p->setTimer(1, 4);
    return;
  }
  std::string text = playerprefs_serialise();
  log("Saving locally");
  playerprefs_keepMobileBackup();
  Storage& st = rt().storage();
  log("Saving to", st.path(_playerprefs_filename));
  text.push_back('\0');
  st.writeAtomic(_playerprefs_filename, text);
  _playerprefs_changes = false;
  if (p->exitOnSave) {
    rt().requestEnd();
  } else if (p->restartOnSave) {
    log("Restarting...");
    rt().restartGame();
  }
}

void playerprefs::onCreate() {
  persistent = true;
  mobileCloudSaveInitFailed = false;
  exitOnSave = false;
  restartOnSave = false;
  isLoaded = false;
  playerprefs_system_init();
}

void playerprefs::onTimer(int n) {
  if (n == 1) playerprefs_save(true);
}

void playerprefs::onRoomEnd() { playerprefs_save(false); }

void playerprefs::onGameEnd() { playerprefs_save(true); }

void playerprefs::reflect(FieldVisitor& v) {
  v.field("mobileCloudSaveInitFailed", mobileCloudSaveInitFailed);
  v.field("isLoaded", isLoaded);
  v.field("exitOnSave", exitOnSave);
  v.field("restartOnSave", restartOnSave);
}

}  // namespace glorp
