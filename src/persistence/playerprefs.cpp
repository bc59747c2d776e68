#include "persistence/playerprefs.h"

#include <algorithm>
#include <cmath>

#include "core/localisation.h"
#include "persistence/google_play_services.h"
#include "persistence/records.h"
#include "core/shared.h"
#include "platform/gfx.h"
#include "platform/storage.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(playerprefs)
GLORP_REGISTER(SaveFailNotice)

namespace {

PrefsMap _playerprefs_map;
bool _playerprefs_changes = false;
const std::string _playerprefs_filename = kPrefsFile;

int failedWrites = 0;      // forced saves in a row whose write failed
bool failureTold = false;  // the player has seen the notice for this run of failures
bool backupFailTold = false;  // the same for backups that could not be written

// The text before the first zero byte: the file ends with one.
std::string_view untilZero(std::string_view bytes) {
  const std::size_t z = bytes.find('\0');
  return z == std::string_view::npos ? bytes : bytes.substr(0, z);
}

// One of the two files: its store when it reads, else what is wrong with it, for the log.
struct FileRead {
  std::optional<PrefsMap> map;
  bool missing = false;
  std::string problem;
};

FileRead readPrefsFile(const std::string& name) {
  ReadFailure why = ReadFailure::None;
  const std::optional<std::string> bytes = rt().storage().read(name, &why);
  FileRead r;
  if (bytes) r.map = playerprefs_decode_file(*bytes);
  r.missing = !bytes && why == ReadFailure::Missing;
  if (!bytes)
    r.problem = readFailureText(why);
  else if (!r.map)
    r.problem = untilZero(*bytes).empty() ? "empty" : "damaged";
  return r;
}

void moveOnFromBoot() {
  if (playerprefs* p = rt().first<playerprefs>()) p->isLoaded = true;
  if (rt().room() == "Roo_PreInit") rt().gotoRoom("Roo_ZRK");
}

int retryDelay(int failures) {
  int d = kPrefsRetryFirst;
  for (int i = 1; i < failures && d < kPrefsRetryLast; ++i) d *= 2;
  return std::min(d, kPrefsRetryLast);
}

void tellPlayer(const char* key) {
  for (Entity* e : rt().all(SaveFailNotice::classInfo())) e->destroy();
  rt().create<SaveFailNotice>(0, 0, "GAME")->TextKey = key;
}

void tellPlayerSavingFails() {
  if (failureTold || failedWrites < kPrefsFailuresToTell) return;
  failureTold = true;
  tellPlayer("notice_save_failed");
}

// Moves the good file aside, then writes the new one: while it is written the backup is
// the whole copy, and a failed write leaves it in place.
bool writeWithBackup(Storage& st, std::string_view bytes) {
  playerprefs_keepMobileBackup();
  return st.writeAtomic(_playerprefs_filename, bytes);
}

// The named records a store holds, and whether each passes its checks.
struct RecordCount {
  int held = 0;
  bool allPass = true;
};
RecordCount countRecords(const PrefsMap& m) {
  RecordCount c;
  for (const std::string& id : recordIds()) {
    auto it = m.find(recordKey(id));
    if (it == m.end()) continue;
    ++c.held;
    if (!recordKeyPasses(it->first, it->second)) c.allPass = false;
  }
  return c;
}

// Records of the main file that are missing or fail their checks are taken from the
// backup where its copy passes. Returns whether any record was damaged or missing while
// the backup held it, so the player is told.
bool mendFromBackup(PrefsMap& main, const std::optional<PrefsMap>& backup) {
  bool damaged = false;
  for (const std::string& id : recordIds()) {
    const std::string key = recordKey(id);
    auto it = main.find(key);
    const bool missing = it == main.end();
    if (!missing && recordKeyPasses(key, it->second)) continue;
    const bool inBackup = backup && backup->find(key) != backup->end();
    if (missing && !inBackup) continue;  // never saved
    damaged = true;
    if (inBackup && recordKeyPasses(key, backup->at(key))) {
      main[key] = backup->at(key);
      log("Settings record", key, missing ? "missing" : "damaged", "- taken from", kPrefsBackup);
    } else {
      log("Settings record", key, "damaged and not in", kPrefsBackup, "- its defaults stand");
    }
  }
  return damaged;
}

}  // namespace

std::string playerprefs_serialise(const PrefsMap& map) {
  Json obj = Json::object();
  for (const auto& [k, v] : map) obj[k] = v;
  // A text that is not UTF-8 must not stop the save: its bad bytes are replaced.
  return obj.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string playerprefs_serialise() { return playerprefs_serialise(_playerprefs_map); }

std::optional<PrefsMap> playerprefs_parse(std::string_view text) {
  auto j = parseJson(text);
  if (!j || !j->is_object()) return std::nullopt;
  PrefsMap m;
  for (auto it = j->begin(); it != j->end(); ++it) {
    const Json& v = it.value();
    if (v.is_string()) {
      m.emplace(it.key(), v);
    } else if (v.is_number()) {
      // A number too large for a double reads as infinity, which no file can hold.
      if (!std::isfinite(v.get<double>())) return std::nullopt;
      m.emplace(it.key(), v);
    } else {
      return std::nullopt;
    }
  }
  return m;
}

std::optional<PrefsMap> playerprefs_decode_file(std::string_view bytes) {
  const std::string_view text = untilZero(bytes);
  if (text.empty()) return std::nullopt;
  return playerprefs_parse(text);
}

bool playerprefs_changes() { return _playerprefs_changes; }
std::size_t playerprefs_size() { return _playerprefs_map.size(); }
int playerprefs_failed_writes() { return failedWrites; }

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
  _playerprefs_map.clear();
  failedWrites = 0;
  failureTold = false;
  backupFailTold = false;
  // With the games service keeping saved games, its holder takes the start over.
  if (cloudStoreStart()) return;
  playerprefs_loadSync(false);
}

bool playerprefs_text_usable(std::string_view text) {
  const std::optional<PrefsMap> m = playerprefs_parse(text);
  return m && countRecords(*m).allPass;
}

void playerprefs_loadSync(bool compare) {
  Storage& st = rt().storage();
  if (compare) {
    // The local file against the cloud's opened text; whichever wins goes to both at once.
    const std::optional<std::string> bytes = st.read(_playerprefs_filename);
    const std::string_view local = bytes ? untilZero(*bytes) : std::string_view();
    std::optional<std::string> chosen;
    if (!local.empty()) {
      std::string pick = playerprefs_check_if_should_use_local_or_cloud(local);
      if (pick != local) chosen = std::move(pick);
    } else if (!readPrefsFile(kPrefsBackup).map) {
      chosen = cloudTextForEmptyStore();
    }
    if (chosen) {
      playerprefs_loadDataFromString(*chosen);
    } else {
      playerprefs_loadSync(false);
      if (local.empty()) return;  // straight to the backup: nothing was chosen
    }
    _playerprefs_changes = true;
    playerprefs_save(true);
    moveOnFromBoot();
    return;
  }
  FileRead main = readPrefsFile(_playerprefs_filename);
  bool damaged = false;
  const FileRead backup = main.map ? readPrefsFile(kPrefsBackup) : FileRead{};
  if (main.map && countRecords(*main.map).held == 0 && backup.map && countRecords(*backup.map).held > 0) {
    // Emptied rather than damaged in places: the backup is the whole store, run included.
    _playerprefs_map = *backup.map;
    log(kPrefsFile, "holds no records: restored the settings from", kPrefsBackup);
    damaged = true;
    _playerprefs_changes = true;
  } else if (main.map) {
    _playerprefs_map = std::move(*main.map);
    log("Settings loaded from", st.path(_playerprefs_filename));
    damaged = mendFromBackup(_playerprefs_map, backup.map);
    _playerprefs_changes = damaged;  // the mended store goes back to disk at the next save
  } else if (main.missing && !st.exists(kPrefsBackup)) {
    log("No saved settings yet in", st.saveDir(), "- starting with the defaults");
  } else {
    // A damaged file is as good as none: fall back on the copy from the write before.
    // A missing one is the moment between moving it aside and writing it again.
    playerprefs_restoreFromMobileBackup(std::string(kPrefsFile) + " is " + main.problem);
    damaged = !main.missing;
  }
  if (damaged) tellPlayer("notice_save_restored");
  moveOnFromBoot();
}

void playerprefs_loadDataFromString(std::string_view text) {
  _playerprefs_map.clear();
  if (auto m = playerprefs_parse(text)) {
    _playerprefs_map = std::move(*m);
  } else {
    log("Settings handed over are unreadable:", text.size(), "bytes - starting with the defaults");
  }
  if (playerprefs* p = rt().first<playerprefs>()) p->isLoaded = true;
}

bool playerprefs_restoreFromMobileBackup(std::string_view problem) {
  FileRead backup = readPrefsFile(kPrefsBackup);
  if (backup.map) {
    _playerprefs_map = std::move(*backup.map);
    log(std::string(problem) + ": restored the settings from", kPrefsBackup);
    return true;
  }
  log(std::string(problem) + " and", kPrefsBackup, "is", backup.problem, "- starting with the defaults");
  return false;
}

void playerprefs_keepMobileBackup() {
  // Only a file whose every record passes may push the backup out, and only when it holds
  // at least as many records: a damaged or emptied one would replace the one good copy
  // left. Both are read again, as something other than us may have changed them.
  Storage& st = rt().storage();
  const FileRead main = readPrefsFile(_playerprefs_filename);
  if (!main.map) return;
  const RecordCount now = countRecords(*main.map);
  if (!now.allPass) {
    log(kPrefsFile, "holds a damaged record - kept out of", kPrefsBackup);
    return;
  }
  const FileRead backup = readPrefsFile(kPrefsBackup);
  if (backup.map && countRecords(*backup.map).held > now.held) {
    log(kPrefsFile, "holds fewer records than", kPrefsBackup, "- kept out of it");
    return;
  }
  if (st.rename(_playerprefs_filename, kPrefsBackup)) {
    backupFailTold = false;
    return;
  }
  log("Could not move", kPrefsFile, "to", kPrefsBackup, "- no backup was written");
  if (!backupFailTold) {
    backupFailTold = true;
    tellPlayer("notice_backup_failed");
  }
}

void playerprefs_save(bool force) {
  playerprefs* p = playerprefs_get_instance();
  if (!_playerprefs_changes) {
    if (p && p->exitOnSave) rt().requestEnd();
    return;
  }
  if (!force) {
    p->setTimer(playerprefs::kSave, 4);
    return;
  }
  std::string text = playerprefs_serialise();
  cloudStoreSaved(text);
  text.push_back('\0');
  Storage& st = rt().storage();
  if (writeWithBackup(st, text)) {
    _playerprefs_changes = false;
    failedWrites = 0;
    failureTold = false;
    log("Saved settings to", st.path(_playerprefs_filename));
  } else {
    // The changes stay pending; the last whole copy stays on disk.
    ++failedWrites;
    p->setTimer(playerprefs::kSave, retryDelay(failedWrites));
    tellPlayerSavingFails();
  }
  if (p->exitOnSave) {
    rt().requestEnd();
  } else if (p->restartOnSave) {
    rt().restartGame();
  }
}

bool playerprefs_erase_files() {
  playerprefs_get_instance();
  _playerprefs_map.clear();
  _playerprefs_changes = false;
  Storage& st = rt().storage();
  bool allGone = true;
  for (const std::string& f : {std::string(kPrefsFile), std::string(kPrefsBackup), std::string(kPrefsFile) + ".tmp",
                               std::string(kLocalSaveFlagFile)})
    if (st.exists(f) && !st.remove(f)) allGone = false;
  log(allGone ? "Deleted every saved file" : "Could not delete every saved file");
  // The cloud's copy goes too, or the next start would bring everything back from it.
  cloudStoreErased();
  return allGone;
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
  if (n == kSave) playerprefs_save(true);
}

void playerprefs::onRoomEnd() { playerprefs_save(false); }

void playerprefs::onGameEnd() { playerprefs_save(true); }

void playerprefs::reflect(FieldVisitor& v) {
  v.field("mobileCloudSaveInitFailed", mobileCloudSaveInitFailed);
  v.field("isLoaded", isLoaded);
  v.field("exitOnSave", exitOnSave);
  v.field("restartOnSave", restartOnSave);
}

void SaveFailNotice::reflect(FieldVisitor& v) { v.field("TextKey", TextKey); }

void SaveFailNotice::onCreate() {
  persistent = true;
  sprite = kNoSprite;
  setTimer(kGone, kShowFrames);
}

void SaveFailNotice::onTimer(int n) {
  if (n == kGone) destroy();
}

void SaveFailNotice::onDrawGui() {
  Gfx& g = rt().gfx();
  // Fades in and out over half a second at either end, in the corner left of the board.
  const double left = timer(kGone), shown = kShowFrames - left;
  const double a = std::clamp(std::min(left, shown) / 30.0, 0.0, 1.0);
  const std::string s = Text(TextKey);
  constexpr double kWrap = 460, kPad = 14, kLine = 26;
  g.setFont(LocalEqualFont(11));
  const double w = g.textWidthExt(s, kLine, kWrap) + 2 * kPad, h = g.textHeightExt(s, kLine, kWrap) + 2 * kPad;
  const double x1 = 24, y2 = 1080 - 24;
  g.setAlpha(0.8 * a);
  g.setColour(rgb(22, 14, 38));
  g.rect(x1, y2 - h, x1 + w, y2);
  g.setAlpha(a);
  g.setColour(rgb(255, 198, 40));
  g.rect(x1, y2 - h, x1 + w, y2, true);
  g.setHAlign(HAlign::Left);
  g.setVAlign(VAlign::Top);
  g.setColour(kWhite);
  g.textExt(x1 + kPad, y2 - h + kPad, s, kLine, kWrap);
  g.setAlpha(1);
}

}  // namespace glorp
