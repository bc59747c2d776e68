#include "persistence/playerprefs.h"

#include <algorithm>
#include <cmath>

#include "core/localisation.h"
#include "persistence/autosave.h"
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

PrefsCloud* cloud = nullptr;  // the games-service side, when one is built in and running
bool dropOldCopies = false;   // the next write keeps no backup (after a delete-all)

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
  bool damaged = false;  // a file whose text does not read (not merely empty or missing)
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
  r.damaged = (bytes && !r.map && r.problem == "damaged") || why == ReadFailure::TooLarge;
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
// the whole copy, and a failed write leaves it in place. After a delete-all the old copies
// go first, then the new store is written (an empty one is no file): a stop at any point
// leaves the old store or the new one, never a mix.
bool writeWithBackup(Storage& st, std::string_view bytes, bool emptyStore) {
  if (!dropOldCopies) {
    playerprefs_keepMobileBackup();
    return st.writeAtomic(_playerprefs_filename, bytes);
  }
  for (const std::string& f : {std::string(kPrefsBackup), std::string(kPrefsFile) + ".tmp"})
    if (st.exists(f) && !st.remove(f)) {
      log("Could not delete", f);
      return false;
    }
  if (emptyStore) return !st.exists(_playerprefs_filename) || st.remove(_playerprefs_filename);
  return st.writeAtomic(_playerprefs_filename, bytes);
}

// A file that no longer reads, moved out of the way under a name of its own (the first
// free of ".damaged", ".damaged2".. ".damaged9"; the last is reused), so that neither the
// next write nor a backup rotation ever lands on it.
void keepAside(Storage& st, const std::string& name) {
  std::string to;
  for (int i = 1; i <= 9; ++i) {
    to = name + kDamagedSuffix + (i == 1 ? std::string() : std::to_string(i));
    if (!st.exists(to)) break;
  }
  if (st.rename(name, to))
    log("Kept the damaged", name, "aside as", to);
  else
    log("Could not keep the damaged", name, "aside");
}

// Days since 1970-01-01 of a date in the proleptic Gregorian calendar, and back.
std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

DateTime civilFromSeconds(std::int64_t secs) {
  std::int64_t days = secs / 86400, rem = secs % 86400;
  if (rem < 0) {
    rem += 86400;
    --days;
  }
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const std::int64_t doe = days - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  DateTime t;
  t.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  t.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  t.year = static_cast<int>(yoe + era * 400 + (t.month <= 2));
  t.hour = static_cast<int>(rem / 3600);
  t.minute = static_cast<int>(rem / 60 % 60);
  t.second = static_cast<int>(rem % 60);
  return t;
}

std::string arrayKey(std::string_view key, std::string_view part) { return std::string(key) + std::string(part); }

// A stored length: a whole number within the limit, else nothing.
std::optional<std::size_t> storedLength(const std::string& key) {
  const std::optional<PrefValue> v = playerprefs_get(key);
  if (!v || !v->is_number()) return std::nullopt;
  const double n = v->get<double>();
  if (!(n >= 0 && n <= kPrefsMaxArray) || std::floor(n) != n) return std::nullopt;
  return static_cast<std::size_t>(n);
}

void setElements(const std::string& base, const PrefArray& a) {
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string k = base + std::to_string(i);
    if (a[i])
      playerprefs_set(k, *a[i]);
    else
      playerprefs_delete(k);
  }
}

PrefArray getElements(const std::string& base, std::size_t n) {
  PrefArray out(n);
  for (std::size_t i = 0; i < n; ++i) out[i] = playerprefs_get(base + std::to_string(i));
  return out;
}

// The named records a store holds, and whether each passes its checks.
struct RecordCount {
  int held = 0;
  bool allPass = true;
};
// The last verdict on each record's text: a save finds most records unchanged, and a text
// already checked need not be parsed again.
std::map<std::string, std::pair<std::string, bool>, std::less<>> passCache;

// The run's record passes when Continue could restore it.
bool autosavePasses(const PrefValue& v) {
  if (!v.is_string()) return false;
  const std::optional<Json> stored = parseJson(v.get_ref<const std::string&>());
  return stored && autosaveUsable(*stored);
}

bool checkKey(const std::string& key, const PrefValue& v) {
  return key == kAutoSaveKey ? autosavePasses(v) : recordKeyPasses(key, v);
}

bool passes(const std::string& key, const PrefValue& v) {
  if (!v.is_string()) return checkKey(key, v);
  const std::string& text = v.get_ref<const std::string&>();
  auto it = passCache.find(key);
  if (it != passCache.end() && it->second.first == text) return it->second.second;
  const bool ok = checkKey(key, v);
  passCache[key] = {text, ok};
  return ok;
}

// The run's record is checked but not counted: a run that ended leaves no record, and a
// store without one is no less whole.
RecordCount countRecords(const PrefsMap& m) {
  RecordCount c;
  for (const std::string& id : recordIds()) {
    auto it = m.find(recordKey(id));
    if (it == m.end()) continue;
    ++c.held;
    if (!passes(it->first, it->second)) c.allPass = false;
  }
  if (auto it = m.find(kAutoSaveKey); it != m.end() && !passes(it->first, it->second)) c.allPass = false;
  return c;
}

// What a file held when it was last checked or written, so that a save reads the two files
// again (something other than us may have changed them) without parsing bytes it has seen.
struct CheckedFile {
  bool known = false;
  std::string bytes;
  bool reads = false;
  RecordCount count;
};
CheckedFile knownMain, knownBackup;

std::optional<RecordCount> fileRecords(const std::string& name, CheckedFile& known) {
  const std::optional<std::string> bytes = rt().storage().read(name);
  if (!bytes) return std::nullopt;
  if (!known.known || *bytes != known.bytes) {
    const std::optional<PrefsMap> m = playerprefs_decode_file(*bytes);
    known = CheckedFile{true, *bytes, m.has_value(), m ? countRecords(*m) : RecordCount{}};
  }
  return known.reads ? std::optional<RecordCount>(known.count) : std::nullopt;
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
  // The run in progress likewise, but only in place of a damaged copy: a missing one is a
  // run that ended, which the backup must not bring back. One that cannot be mended is
  // left for Continue to refuse, which tells the player.
  if (auto it = main.find(kAutoSaveKey); it != main.end() && !passes(it->first, it->second)) {
    const PrefValue* copy = nullptr;
    if (backup)
      if (auto b = backup->find(kAutoSaveKey); b != backup->end() && passes(b->first, b->second)) copy = &b->second;
    if (copy) {
      it->second = *copy;
      damaged = true;
      log("Settings record", kAutoSaveKey, "damaged - taken from", kPrefsBackup);
    } else {
      log("Settings record", kAutoSaveKey, "damaged and not in", kPrefsBackup);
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

void playerprefs_set_cloud(PrefsCloud* c) { cloud = c; }
PrefsCloud* playerprefs_cloud() { return cloud; }
void playerprefs_clear_cloud(const PrefsCloud* c) {
  if (cloud == c) cloud = nullptr;
}

void playerprefs_system_init() {
  _playerprefs_changes = false;
  _playerprefs_map.clear();
  dropOldCopies = false;
  knownMain = knownBackup = CheckedFile{};
  failedWrites = 0;
  failureTold = false;
  backupFailTold = false;
  playerprefs* p = rt().first<playerprefs>();
  const bool cloudFailed = p && p->mobileCloudSaveInitFailed;
  if (cloud && !cloudFailed) {
    // The boot room waits here until the holder knows whether a player is signed in; it
    // starts the store again then, and the open's answer loads it.
    if (cloud->signedIn())
      cloud->openSavedGame(_playerprefs_filename);
    else
      log("Not authenticated yet, waiting for authentication first before trying to load");
    return;
  }
  // The flag file is stamped by each write made from here on, not by this start: a local copy
  // only read here is older than a cloud copy another device wrote since, and must not win.
  if (cloudFailed) log("Loading locally from", rt().storage().saveDir());
  playerprefs_loadSync(false);
}

void playerprefs_loadSync(bool compare) {
  Storage& st = rt().storage();
  FileRead main = readPrefsFile(_playerprefs_filename);
  const FileRead backup = readPrefsFile(kPrefsBackup);
  const char* notice = nullptr;
  bool chose = false;
  bool nothingLocal = false;  // neither file gave a store
  if (main.map && countRecords(*main.map).held == 0 && backup.map && countRecords(*backup.map).held > 0) {
    // Emptied rather than damaged in places: the backup is the whole store, run included.
    _playerprefs_map = *backup.map;
    log(kPrefsFile, "holds no records: restored the settings from", kPrefsBackup);
    notice = "notice_save_restored";
  } else if (main.map) {
    _playerprefs_map = std::move(*main.map);
    log("Settings loaded from", st.path(_playerprefs_filename));
    if (mendFromBackup(_playerprefs_map, backup.map)) notice = "notice_save_restored";
    chose = compare && cloud;
  } else if (main.missing && !st.exists(kPrefsBackup)) {
    log("No saved settings yet in", st.saveDir(), "- starting with the defaults");
    nothingLocal = true;
  } else if (backup.map) {
    // A damaged file is as good as none: fall back on the copy from the write before.
    // A missing one is the moment between moving it aside and writing it again.
    _playerprefs_map = *backup.map;
    log(std::string(kPrefsFile) + " is " + main.problem + ": restored the settings from", kPrefsBackup);
    if (!main.missing) notice = "notice_save_restored";
  } else {
    // Neither copy reads: the defaults stand, and what is damaged is kept out of the way
    // rather than written over.
    log(std::string(kPrefsFile) + " is " + main.problem + " and", kPrefsBackup, "is", backup.problem,
        "- starting with the defaults");
    if (main.damaged) keepAside(st, _playerprefs_filename);
    if (backup.damaged) keepAside(st, kPrefsBackup);
    if (main.damaged || backup.damaged) notice = "notice_save_damaged";
    nothingLocal = true;
  }
  // A restore marks no changes: what it brought back reaches the file with the next write.
  _playerprefs_changes = false;
  // With no local data at all the cloud's copy may still fill the store; with a backup
  // standing in for the file there is no local text to weigh, and no choice is made.
  if (chose)
    playerprefs_check_if_should_use_local_or_cloud(playerprefs_serialise());
  else if (compare && cloud && nothingLocal)
    playerprefs_check_if_should_use_local_or_cloud("");
  if (notice) tellPlayer(notice);
  moveOnFromBoot();
}

void playerprefs_loadDataFromString(std::string_view text) {
  std::optional<PrefsMap> m = playerprefs_parse(text);
  if (!m || !countRecords(*m).allPass) {
    // A text handed over (the cloud's) replaces nothing unless it passes what a file must.
    log("Settings handed over do not read:", text.size(), "bytes - loading the local ones");
    playerprefs_loadSync(false);
    return;
  }
  _playerprefs_map = std::move(*m);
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

void playerprefs_check_if_should_use_local_or_cloud(std::string_view localText) {
  if (!cloud) return;
  // The local data against the opened cloud copy: the winner is committed and written,
  // and only a text that reads and passes every record's checks replaces anything.
  const std::string chosen = cloud->chooseLocalOrCloud(localText);
  const std::optional<PrefsMap> m = playerprefs_parse(chosen);
  if (m && countRecords(*m).allPass) {
    _playerprefs_map = *m;
  } else if (localText.empty()) {
    return;  // nothing local and nothing usable from the cloud: nothing to write anywhere
  } else if (const std::optional<PrefsMap> local = playerprefs_parse(localText)) {
    log("The chosen settings do not read - kept the local ones");
    _playerprefs_map = *local;
  }
  _playerprefs_changes = true;
  playerprefs_save(true);
}

bool playerprefs_text_passes(std::string_view text) {
  const std::optional<PrefsMap> m = playerprefs_parse(text);
  return m && countRecords(*m).allPass;
}

void playerprefs_write_mobile_written_locally_flag_file() {
  // Whole seconds, rounded up: the mark is never older than the write it stands for, so a
  // commit made earlier in the same second cannot win over this later local data.
  const std::int64_t ms = rt().clock().unixMillisUtc();
  const std::int64_t up = ms > 0 ? (ms + 999) / 1000 * 1000 : ms;
  const double now = datetime_to_unix_timestamp(utcFromUnixMillis(up));
  rt().storage().writeAtomic(kLocalSaveFlagFile, std::to_string(static_cast<std::int64_t>(now)));
}

void playerprefs_keepMobileBackup() {
  // Only a file whose every record passes may push the backup out, and only when it holds
  // at least as many records: a damaged or emptied one would replace the one good copy
  // left. Both are read again, as something other than us may have changed them.
  Storage& st = rt().storage();
  const std::optional<RecordCount> now = fileRecords(_playerprefs_filename, knownMain);
  if (!now) return;
  if (!now->allPass) {
    log(kPrefsFile, "holds a damaged record - kept out of", kPrefsBackup);
    return;
  }
  const std::optional<RecordCount> before = fileRecords(kPrefsBackup, knownBackup);
  if (before && before->held > now->held) {
    log(kPrefsFile, "holds fewer records than", kPrefsBackup, "- kept out of it");
    return;
  }
  if (st.rename(_playerprefs_filename, kPrefsBackup)) {
    knownBackup = std::move(knownMain);
    knownMain = CheckedFile{};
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
  Storage& st = rt().storage();
  // The cloud gets the same text; the local write does not wait for its answer. With the
  // cloud unusable the flag file says when the local copy last changed; after a delete-all
  // an older one says nothing true.
  if (dropOldCopies && !p->mobileCloudSaveInitFailed && st.exists(kLocalSaveFlagFile)) st.remove(kLocalSaveFlagFile);
  if (cloud && !p->mobileCloudSaveInitFailed)
    cloud->commitSavedGame(_playerprefs_filename, text, kCloudSaveDescription);
  else if (p->mobileCloudSaveInitFailed)
    playerprefs_write_mobile_written_locally_flag_file();
  text.push_back('\0');
  // Signed out, an emptied store is still written: beside its flag file it is the newer copy
  // the next start signed in weighs against the cloud's, which would otherwise come back.
  const bool noFile = _playerprefs_map.empty() && !p->mobileCloudSaveInitFailed;
  if (writeWithBackup(st, text, noFile)) {
    knownMain = CheckedFile{true, std::move(text), true, countRecords(_playerprefs_map)};
    _playerprefs_changes = false;
    dropOldCopies = false;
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
    log("Restarting...");
    rt().restartGame();
  }
}

void playerprefs_saveAndRestart() {
  playerprefs_get_instance()->restartOnSave = true;
  playerprefs_save(true);
}

void playerprefs_saveAndQuit() {
  playerprefs_get_instance()->exitOnSave = true;
  playerprefs_save(false);
}

void playerprefs_forget_old_copies() {
  playerprefs_get_instance();
  dropOldCopies = true;
  _playerprefs_changes = true;
}

void playerprefs_delete_all_with_prefix(std::string_view prefix) {
  playerprefs_get_instance();
  for (auto it = _playerprefs_map.begin(); it != _playerprefs_map.end();) {
    if (std::string_view(it->first).substr(0, prefix.size()) == prefix) {
      log("Deleting", it->first);
      it = _playerprefs_map.erase(it);
    } else {
      ++it;
    }
  }
  _playerprefs_changes = true;
}

void playerprefs_set_array(std::string_view key, const PrefArray& a) {
  playerprefs_set(arrayKey(key, "_array_length"), static_cast<double>(a.size()));
  setElements(arrayKey(key, "_array_"), a);
}

void playerprefs_set_array2d(std::string_view key, const std::vector<PrefArray>& a) {
  playerprefs_set(arrayKey(key, "_array2d_length"), static_cast<double>(a.size()));
  for (std::size_t i = 0; i < a.size(); ++i) {
    const std::string row = arrayKey(key, "_array2d_") + std::to_string(i);
    playerprefs_set(row + "_length", static_cast<double>(a[i].size()));
    setElements(row + "_", a[i]);
  }
}

std::optional<PrefArray> playerprefs_get_array(std::string_view key, std::optional<PrefArray> fallback) {
  const std::optional<std::size_t> n = storedLength(arrayKey(key, "_array_length"));
  if (!n) return fallback;
  return getElements(arrayKey(key, "_array_"), *n);
}

std::optional<std::vector<PrefArray>> playerprefs_get_array2d(std::string_view key,
                                                              std::optional<std::vector<PrefArray>> fallback) {
  const std::optional<std::size_t> n = storedLength(arrayKey(key, "_array2d_length"));
  if (!n) return fallback;
  std::vector<PrefArray> out(*n);
  for (std::size_t i = 0; i < *n; ++i) {
    const std::string row = arrayKey(key, "_array2d_") + std::to_string(i);
    out[i] = getElements(row + "_", storedLength(row + "_length").value_or(0));
  }
  return out;
}

DateTime utcFromUnixMillis(std::int64_t ms) {
  return civilFromSeconds(ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000));
}

double datetime_to_unix_timestamp(const DateTime& t) {
  const std::int64_t secs =
      daysFromCivil(t.year, t.month, t.day) * 86400 + t.hour * 3600 + t.minute * 60 + t.second;
  return static_cast<double>(secs) * 1000;
}

std::string get_as_two_decimals(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string format_timestamp(double unixTime) {
  if (!std::isfinite(unixTime)) return "no time";
  if (unixTime > 1e10) unixTime /= 1000;
  unixTime = std::clamp(unixTime, -1e12, 1e12);
  const DateTime t = civilFromSeconds(static_cast<std::int64_t>(std::floor(unixTime)));
  return get_as_two_decimals(t.day) + "/" + get_as_two_decimals(t.month) + "/" + std::to_string(t.year) + " " +
         get_as_two_decimals(t.hour) + ":" + get_as_two_decimals(t.minute) + ":" + get_as_two_decimals(t.second);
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
  // It stands just above the version caption's plate (its top near y 1033) and below the
  // title's lower-left button (down to y 894): room for four lines.
  const double left = timer(kGone), shown = kShowFrames - left;
  const double a = std::clamp(std::min(left, shown) / 30.0, 0.0, 1.0);
  const std::string s = Text(TextKey);
  constexpr double kWrap = 460, kPad = 12, kLine = 24;
  g.setFont(LocalEqualFont(11));
  const double w = g.textWidthExt(s, kLine, kWrap) + 2 * kPad, h = g.textHeightExt(s, kLine, kWrap) + 2 * kPad;
  const double x1 = 24, y2 = 1024;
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
