/*
 * Turns the game's progress, settings and key bindings into named records in the preference store,
 * and back. One table ties each record's JSON members to values in GAME or to globals, and
 * building, checking and applying a record all walk that table. SaveData creates a Saver whose
 * timer builds the record and passes its text to playerprefs. LoadData creates a Loader whose
 * timer reads the text, checks it whole and only then writes it to the game. Applying needs a live
 * SaveDataMGMT, whose staging holds the values on their way, and the store must be filled before a
 * Loader's timer fires, or the record counts as absent.
 */
#include "persistence/records.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "core/game.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/shared.h"
#include "persistence/autosave.h"
#include "persistence/playerprefs.h"
#include "platform/audio.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(SaveDataMGMT)
GLORP_REGISTER(Saver)
GLORP_REGISTER(Loader)
GLORP_REGISTER(InnateLoad)

namespace {

// What a member may hold. Anything else makes the whole record unreadable.
enum class Kind {
  Count,     // a finite number, not below 0 (scores)
  Whole,     // a whole number from 0 to kMaxWhole (wins, levels, stars)
  Flag,      // 0 or 1, or a JSON truth value
  Key,       // a binding: a whole number 0..255
  Gain,      // 0..1 (volumes, particle level)
  Language,  // a whole number 0..3
  Text,      // a skin's code name: letters, digits, '_' and '-', at most kMaxCodeName
};

// Limit for Kind::Whole, used on both sides: buildRecord caps at it and checked refuses anything
// above it, so the two must stay the same number.
constexpr double kMaxWhole = kMaxSavedWhole;
constexpr std::size_t kMaxCodeName = 32;

// Compares plain ASCII ranges, so the answer doesn't depend on the locale. An empty name fails, as
// does one of 33 characters or one with a space or a dot.
bool codeName(const std::string& s) {
  if (s.empty() || s.size() > kMaxCodeName) return false;
  for (char c : s)
    if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
      return false;
  return true;
}

// One member of a record: its name in the JSON, its name in the staging area, and where its value
// lives. The JSON name is part of the saved format, so renaming it makes older records fail as
// lacking a member.
struct Field {
  std::string member;
  std::string stage;
  Kind kind;
  // Called afresh for each read or write and its pointer is not kept. For Kind::Text the function
  // itself is empty and calling it would throw, so code that walks the fields must test for Text
  // first.
  std::function<double*()> home;  // nullptr while the home does not exist
  // A new member in an existing record needs this set, or records saved without that member are
  // refused whole.
  bool optional = false;          // may be missing when read
  bool writeOne = false;          // always written as 1
};

// `id` is the name callers pass to SaveData and LoadData; `key` is where the text sits in the
// preference store. The order of `fields` matters while loading, since checked rows are matched to
// it by index.
struct Record {
  std::string id;
  std::string key;
  std::vector<Field> fields;
};

// Keeps the member pointer and looks GAME up on each call, so the table can be built before GAME
// exists and stays valid when GAME is replaced.
std::function<double*()> gameField(double GAME::*m) {
  return [m]() -> double* {
    GAME* g = game();
    return g ? &(g->*m) : nullptr;
  };
}

// As gameField, for one entry of a vector. The size is tested on each call, so a vector that is
// still empty or too short gives nullptr instead of a read past its end.
std::function<double*()> gameEntry(std::vector<double> GAME::*m, int i) {
  return [m, i]() -> double* {
    GAME* g = game();
    if (!g || static_cast<int>((g->*m).size()) <= i) return nullptr;
    return &(g->*m)[i];
  };
}

std::function<double*()> global(double* p) {
  return [p]() -> double* { return p; };
}

// "SaveU_SV0".. with staging "Save_U_SV0"..: the stem follows "Save".
Field plain(const std::string& stem, Kind kind, std::function<double*()> home) {
  return Field{"Save" + stem, "Save_" + stem, kind, std::move(home)};
}

// Adds `count` members numbered from 0: stem "SV_HS" with 13 gives "SaveSV_HS0" to "SaveSV_HS12",
// staged as "Save_SV_HS0" to "Save_SV_HS12".
void family(std::vector<Field>& out, const std::string& stem, int count, Kind kind,
            std::vector<double> GAME::*m) {
  for (int i = 0; i < count; ++i) out.push_back(plain(stem + std::to_string(i), kind, gameEntry(m, i)));
}

std::vector<Record> buildTable() {
  std::vector<Record> t;

  Record hs{"Highscore", "GLORP_Score_F.save", {}};
  family(hs.fields, "SV_HS", 13, Kind::Count, &GAME::SV_HS);
  t.push_back(std::move(hs));

  // The bindings spell out both names because they differ by more than the first underscore:
  // "SaveBAim" is staged as "Save_B_Aim", which plain() can't produce from one stem.
  Record b{"Bindings", "GLORP_Bindings_F", {}};
  b.fields.push_back({"SaveBAim", "Save_B_Aim", Kind::Key, gameField(&GAME::KBind_Aim)});
  b.fields.push_back({"SaveBLaunch", "Save_B_Launch", Kind::Key, gameField(&GAME::KBind_LaunchGlorp)});
  b.fields.push_back({"SaveBPauseGame", "Save_B_PauseGame", Kind::Key, gameField(&GAME::KBind_PauseGame)});
  b.fields.push_back(
      {"SaveBFullscreen", "Save_B_Fullscreen", Kind::Key, gameField(&GAME::KBind_ToggleFullScreen)});
  b.fields.push_back({"SaveBSellItem", "Save_B_SellItem", Kind::Key, gameField(&GAME::KBind_SellItem)});
  // The closing `true` marks the console binding as optional: a record without it still loads.
  b.fields.push_back(
      {"SaveBConsole", "Save_B_Console", Kind::Key, gameField(&GAME::KBind_ToggleConsole), true});
  t.push_back(std::move(b));

  t.push_back({"Localization",
               "GLORP_Localization_F.save",
               {plain("Localization", Kind::Language, global(&LocalNumber))}});
  t.push_back(
      {"Fullscreen", "GLORP_Fullscreen_F.save", {plain("Fullscreen", Kind::Flag, global(&FullScreen))}});
  t.push_back({"Audio",
               "GLORP_Audio_F.save",
               {plain("MusicAudio", Kind::Gain, global(&MusicGain)),
                plain("SfxAudio", Kind::Gain, global(&SFXGain))}});
  t.push_back({"Advanced", "GLORP_Advanced_F.save", {plain("BGAnim", Kind::Flag, global(&BGAnim))}});

  Record p{"Progression", "GLORP_Progression_F.save", {}};
  p.fields.push_back(plain("U_TutorialBeaten", Kind::Flag, gameField(&GAME::U_TutorialBeaten)));
  p.fields.push_back(plain("U_ShopTutShown", Kind::Flag, gameField(&GAME::U_ShopTutShown)));
  p.fields.push_back(plain("U_PlayGame", Kind::Flag, gameField(&GAME::U_PlayGame)));
  p.fields.push_back(plain("U_ChallengeMode", Kind::Flag, gameField(&GAME::U_ChallengeMode)));
  p.fields.push_back(plain("U_Cosmetics", Kind::Flag, gameField(&GAME::U_Cosmetics)));
  p.fields.push_back(plain("U_Warehouse", Kind::Flag, gameField(&GAME::U_Warehouse)));
  p.fields.push_back(plain("U_CustomMode", Kind::Flag, gameField(&GAME::U_CustomMode)));
  family(p.fields, "U_SV", 13, Kind::Flag, &GAME::U_SV);
  family(p.fields, "BeatChallenge", 12, Kind::Flag, &GAME::BeatChallenge);
  family(p.fields, "ChallengeHS", 12, Kind::Count, &GAME::ChallengeHS);
  family(p.fields, "ChWins", 12, Kind::Whole, &GAME::ChWins);
  family(p.fields, "SvWins", 13, Kind::Whole, &GAME::SvWins);
  p.fields.push_back(plain("Prestige", Kind::Whole, gameField(&GAME::PrestigeLvl)));
  p.fields.push_back(plain("CheckedCosmo", Kind::Flag, gameField(&GAME::CheckedCosmo)));
  p.fields.push_back(plain("CheckedWarehouse", Kind::Flag, gameField(&GAME::CheckedWarehouse)));
  p.fields.push_back(plain("CheckedCustom", Kind::Flag, gameField(&GAME::CheckedCustom)));
  p.fields.push_back(plain("CheckedChallenges", Kind::Flag, gameField(&GAME::CheckedChallenges)));
  t.push_back(std::move(p));

  t.push_back({"Advanced2",
               "GLORP_Advanced2_F.save",
               {plain("RepetSfx", Kind::Flag, global(&ItemSfx)),
                plain("ParticleLvl", Kind::Gain, global(&ParticleLvl))}});

  Record b2{"Bindings2", "GLORP_Bindings2_F", {}};
  b2.fields.push_back(
      {"SaveBPressButton", "Save_B_PressButton", Kind::Key, gameField(&GAME::KBind_PressButton)});
  b2.fields.push_back(
      {"SaveBQuickRestart", "Save_B_QuickRestart", Kind::Key, gameField(&GAME::KBind_QuickRestart)});
  t.push_back(std::move(b2));

  t.push_back({"Progression2", "GLORP_Progression2_F.save", {plain("Stars", Kind::Whole, global(&Stars))}});

  Record p3{"Progression3", "GLORP_Progression3_F.save", {}};
  p3.fields.push_back(
      plain("Warehouse_Tutorial_Seen", Kind::Flag, gameField(&GAME::Warehouse_Tutorial_Seen)));
  family(p3.fields, "U_Cosmo_GlorpSkin", 21, Kind::Flag, &GAME::U_Cosmo_GlorpSkin);
  // Index 1 is "SaveU_Cosmo_GlorpSkin0", because the tutorial flag pushed before the family holds
  // index 0. A field inserted ahead of it would move the mark to another member.
  p3.fields[1].writeOne = true;  // the default skin is always owned
  // Has no home function: the value is the global text GlorpCosmetic, which buildRecord and
  // applyRecord handle by kind.
  p3.fields.push_back(Field{"SaveSelectedGlorpSkin", "Save_SelectedGlorpSkin", Kind::Text, nullptr});
  family(p3.fields, "U_Cosmo_ItemSkin", 19, Kind::Flag, &GAME::U_Cosmo_ItemSkin);
  family(p3.fields, "ItemSkin_Toggle", 19, Kind::Flag, &GAME::ItemSkin_Toggle);
  t.push_back(std::move(p3));

  Record gt{"GlorpTrials", "GLORP_GlorpTrials_F.save", {}};
  double GAME::*hs5[] = {&GAME::GlorpTrialsHSLvl1, &GAME::GlorpTrialsHSLvl2, &GAME::GlorpTrialsHSLvl3,
                         &GAME::GlorpTrialsHSLvl4, &GAME::GlorpTrialsHSLvl5};
  double GAME::*beat5[] = {&GAME::BeatGlorpTrialsLvl1, &GAME::BeatGlorpTrialsLvl2, &GAME::BeatGlorpTrialsLvl3,
                           &GAME::BeatGlorpTrialsLvl4, &GAME::BeatGlorpTrialsLvl5};
  double GAME::*wins5[] = {&GAME::GlorpTrialsWinsLvl1, &GAME::GlorpTrialsWinsLvl2, &GAME::GlorpTrialsWinsLvl3,
                           &GAME::GlorpTrialsWinsLvl4, &GAME::GlorpTrialsWinsLvl5};
  // The levels are named from 1 while the arrays count from 0: i = 0 pairs "SaveGlorpTrialsHSLvl1"
  // with hs5[0].
  for (int i = 0; i < 5; ++i)
    gt.fields.push_back(plain("GlorpTrialsHSLvl" + std::to_string(i + 1), Kind::Count, gameField(hs5[i])));
  for (int i = 0; i < 5; ++i)
    gt.fields.push_back(plain("BeatGlorpTrialsLvl" + std::to_string(i + 1), Kind::Flag, gameField(beat5[i])));
  for (int i = 0; i < 5; ++i)
    gt.fields.push_back(
        plain("GlorpTrialsWinsLvl" + std::to_string(i + 1), Kind::Whole, gameField(wins5[i])));
  t.push_back(std::move(gt));

  return t;
}

// Built on first use and never changed afterwards, so the Record pointers that findRecord gives
// out stay valid.
const std::vector<Record>& table() {
  static const std::vector<Record> t = buildTable();
  return t;
}

const Record* findRecord(std::string_view id) {
  for (const Record& r : table())
    if (r.id == id) return &r;
  return nullptr;
}

// True for infinities as well, so callers must rule those out first, as checked does.
bool whole(double v) { return std::floor(v) == v; }

// The member's value as the home takes it, or nothing when it is out of range.
std::optional<Json> checked(const Json& v, Kind kind) {
  if (kind == Kind::Text) return v.is_string() && codeName(v.get<std::string>()) ? std::optional<Json>(v) : std::nullopt;
  // Must come before the number test, since a JSON truth value is not a number there and would be
  // refused. `true` becomes 1.0.
  if (kind == Kind::Flag && v.is_boolean()) return Json(v.get<bool>() ? 1.0 : 0.0);
  if (!v.is_number()) return std::nullopt;
  const double d = v.get<double>();
  if (!std::isfinite(d)) return std::nullopt;
  // Values are refused, not clamped: a gain of 1.2, a win count of 3.5 or a flag of 2 gives
  // nothing, and through checkedRows that fails the whole record.
  switch (kind) {
    case Kind::Count:
      return d >= 0 ? std::optional<Json>(d) : std::nullopt;
    case Kind::Whole:
      return whole(d) && d >= 0 && d <= kMaxWhole ? std::optional<Json>(d) : std::nullopt;
    case Kind::Flag:
      return d == 0 || d == 1 ? std::optional<Json>(d) : std::nullopt;
    case Kind::Key:
      return whole(d) && d >= 0 && d <= 255 ? std::optional<Json>(d) : std::nullopt;
    case Kind::Gain:
      return d >= 0 && d <= 1 ? std::optional<Json>(d) : std::nullopt;
    case Kind::Language:
      return whole(d) && d >= 0 && d <= 3 ? std::optional<Json>(d) : std::nullopt;
    case Kind::Text:
      break;
  }
  return std::nullopt;
}

// Makes freshly loaded settings take effect, for the records whose values must be pushed on to
// another system. Runs after the homes are written, because it reads the globals and not the
// record.
void afterLoad(const Record& r) {
  if (r.id == "Localization") {
    Translation(static_cast<int>(LocalNumber));
    InitTranslations();
  } else if (r.id == "Fullscreen") {
    // A stored 0 makes no call, so the window stays as it is.
    if (FullScreen == 1) SwitchToFullScreen(false);
  } else if (r.id == "Audio") {
    Audio& a = rt().audio();
    a.setGroupGain(AudioGroup::General, 1);
    // The record's check keeps them within 0..1; the mixer never takes more, whatever
    // else has set them since.
    a.setGroupGain(AudioGroup::Music, std::clamp(MusicGain, 0.0, 1.0));
    a.setGroupGain(AudioGroup::Sfx, std::clamp(SFXGain, 0.0, 1.0));
    a.loadGroup(AudioGroup::General);
    a.loadGroup(AudioGroup::Music);
    a.loadGroup(AudioGroup::Sfx);
  }
}

}  // namespace

const std::vector<std::string>& recordIds() {
  static const std::vector<std::string> ids = [] {
    std::vector<std::string> v;
    for (const Record& r : table()) v.push_back(r.id);
    return v;
  }();
  return ids;
}

std::string recordKey(std::string_view id) {
  const Record* r = findRecord(id);
  return r ? r->key : std::string();
}

// Takes the values as they are at the moment of the call. An unknown id gives a null value.
Json buildRecord(std::string_view id) {
  const Record* r = findRecord(id);
  if (!r) return Json();
  Json obj = Json::object();
  for (const Field& f : r->fields) {
    if (f.kind == Kind::Text) {
      obj[f.member] = GlorpCosmetic;
    } else if (f.writeOne) {
      obj[f.member] = 1.0;
    } else {
      double* h = f.home();
      // A home that doesn't exist yet is written as 0, which passes the check of each numeric
      // kind, so the record keeps all its members and can be read back.
      const double v = h ? *h : 0.0;
      // Stars earned on a balance at the limit would leave a record the next start refuses.
      obj[f.member] = f.kind == Kind::Whole ? std::min(v, kMaxWhole) : v;
    }
  }
  // The one-element array is the shape recordKeyPasses insists on.
  return Json::array({obj});
}

namespace {

using Rows = std::vector<std::vector<std::optional<Json>>>;

// Every element's members as their homes take them; nothing when one fails (with `why`).
std::optional<Rows> checkedRows(const Record& r, const Json& stored, std::string& why) {
  if (!stored.is_array()) {
    why = "unreadable";
    return std::nullopt;
  }
  Rows values;
  for (const Json& el : stored) {
    if (!el.is_object()) {
      why = "unreadable";
      return std::nullopt;
    }
    std::vector<std::optional<Json>> row;
    for (const Field& f : r.fields) {
      auto it = el.find(f.member);
      if (it == el.end()) {
        if (!f.optional) {
          why = "without " + f.member;
          return std::nullopt;
        }
        // The empty entry holds the member's place, so that row[i] still belongs to fields[i] in
        // applyRecord.
        row.push_back(std::nullopt);
        continue;
      }
      auto v = checked(*it, f.kind);
      if (!v) {
        why = "with " + f.member + " out of range";
        return std::nullopt;
      }
      row.push_back(std::move(v));
    }
    values.push_back(std::move(row));
  }
  return values;
}

}  // namespace

// Judges a stored text without touching the game, so a file can be weighed before its store is
// taken. A key that belongs to no record gives false, so ask only about keys from recordKey.
bool recordKeyPasses(std::string_view key, const Json& storedText) {
  for (const Record& r : table()) {
    if (r.key != key) continue;
    if (!storedText.is_string()) return false;
    const std::optional<Json> stored = parseJson(storedText.get<std::string>());
    // A Saver writes one object; anything else in a file is damage, and the other copy's
    // record is preferred to it.
    std::string why;
    return stored && stored->is_array() && stored->size() == 1 && checkedRows(r, *stored, why).has_value();
  }
  return false;
}

// Returns false, with the game unchanged, for an unknown id, a missing SaveDataMGMT or a record
// that fails its check. An empty array passes and returns true but writes nothing.
bool applyRecord(std::string_view id, const Json& stored) {
  const Record* r = findRecord(id);
  if (!r) return false;
  SaveDataMGMT* holder = rt().first<SaveDataMGMT>();
  if (!holder) return false;
  // Check every element before any reaches the game: a half-applied record is worse
  // than none.
  std::string why;
  std::optional<Rows> checkedValues = checkedRows(*r, stored, why);
  if (!checkedValues) {
    if (why == "unreadable")
      log("Ignoring unreadable record", id);
    else
      log("Ignoring record", id, why);
    return false;
  }
  Rows& values = *checkedValues;
  // The last element first, so the first one's values stand.
  for (auto row = values.rbegin(); row != values.rend(); ++row) {
    for (std::size_t i = 0; i < r->fields.size(); ++i) {
      const Field& f = r->fields[i];
      if ((*row)[i]) {
        holder->staging[f.stage] = *(*row)[i];
      } else {  // the optional console binding keeps what it holds
        double* h = f.home();
        // Staging the present value means the loop below writes the home's own value back to it.
        holder->staging[f.stage] = h ? *h : 0.0;
      }
    }
    for (const Field& f : r->fields) {
      const Json& s = holder->staging[f.stage];
      // Text is taken first because its home function is empty. A number whose home is missing
      // stays in staging and goes no further.
      if (f.kind == Kind::Text) {
        GlorpCosmetic = s.get<std::string>();
      } else if (double* h = f.home()) {
        *h = s.get<double>();
      }
    }
    afterLoad(*r);
  }
  return true;
}

// Only schedules the save: the values are read when the timer fires, so changes made between this
// call and then are saved too.
void SaveData(std::string_view id) {
  Saver* s = rt().createAtDepth<Saver>(0, 0, 100);
  // The new entity may be absent or already gone, in which case the request is dropped.
  if (!s || !s->alive()) return;
  s->SaveID = std::string(id);
  s->setTimer(Saver::kSave, 1);
}

void LoadData(std::string_view id) {
  Loader* l = rt().createAtDepth<Loader>(0, 0, 100);
  if (!l || !l->alive()) return;
  l->LoadID = std::string(id);
  l->setTimer(Loader::kLoad, 1);
}

// An id that names no record saves nothing, and the Saver still removes itself.
void Saver::onTimer(int n) {
  if (n != kSave) return;
  if (const Record* r = findRecord(SaveID)) SaveDataToFile(buildRecord(r->id), r->key);
  SaveID = "-1";
  destroy();
}

void Loader::onTimer(int n) {
  if (n != kLoad) return;
  // With no stored value, or one that fails its check, the game keeps the values it already has.
  if (const Record* r = findRecord(LoadID)) {
    if (auto v = LoadDataFromFile(r->key)) applyRecord(r->id, *v);
  }
  LoadID = "-1";
  destroy();
}

// Starts a Loader for each record in table order, then goes away; the loading itself happens
// later, on the Loaders' own timers.
void InnateLoad::onCreate() {
  for (const std::string& id : recordIds()) LoadData(id);
  destroy();
}

// Stores the JSON as a text inside the store, because a preference may only be a number or a text,
// not an array. Bytes that aren't valid UTF-8 are replaced, where the default setting of dump
// would throw. The file itself is written later by playerprefs.
void SaveDataToFile(const Json& value, std::string_view key) {
  playerprefs_set(key, value.dump(-1, ' ', false, Json::error_handler_t::replace));
  playerprefs_save(false);
}

std::optional<Json> LoadDataFromFile(std::string_view key) {
  auto v = playerprefs_get(key);
  if (!v) return std::nullopt;
  // A plain number is handed back unparsed. applyRecord then refuses it, as it is not an array.
  if (!v->is_string()) return *v;
  auto parsed = parseJson(v->get<std::string>());
  if (!parsed) {
    log("Ignoring unreadable value under", key);
    return std::nullopt;
  }
  return parsed;
}

bool FileExists(std::string_view key) { return playerprefs_has(key); }

// Clears the stored copies only; values already in GAME and the globals stay until something
// resets them, which is what `restart` is for.
void DeleteSaveFile(bool restart) {
  // The twelve records and the run; a key of anything else stays.
  for (const std::string& id : recordIds()) playerprefs_delete(recordKey(id));
  playerprefs_delete(kAutoSaveKey);
  // Nor does the wiped data live on in the backup or the flag file of an older write.
  playerprefs_forget_old_copies();
  if (restart) {
    // The game starts again on the defaults, which are windowed: so is the window.
    if (FullScreen == 1) SwitchToWindow(false);
    playerprefs_saveAndRestart();
  } else {
    playerprefs_save(true);
  }
}

// Removes one key and asks for an ordinary save, so the file changes a few frames later. Unlike
// DeleteSaveFile, it leaves the backup handling as usual, so the key may remain in the backup for
// a while.
void FileDelete(std::string_view key) {
  playerprefs_delete(key);
  playerprefs_save(false);
}

}  // namespace glorp
