// The named records: settings and lasting progress, each stored as the JSON text of a
// one-object array under its own key of the preference store. SaveData and LoadData act
// one frame later through one-shot Saver and Loader entities; the holder SaveDataMGMT
// stages every loaded member before it reaches GAME and the globals.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

// The largest whole number a record keeps (wins, levels, stars): past it a double no
// longer counts one by one.
inline constexpr double kMaxSavedWhole = 1e15;

// The twelve record ids, in the order the start-up loads them.
const std::vector<std::string>& recordIds();
// The store key of a record id, or "" for an unknown id.
std::string recordKey(std::string_view id);

void SaveData(std::string_view id);
void LoadData(std::string_view id);

// Store routines shared with the autosave and the title's save controls.
void SaveDataToFile(const Json& value, std::string_view key);
std::optional<Json> LoadDataFromFile(std::string_view key);
bool FileExists(std::string_view key);
void FileDelete(std::string_view key);
// Deletes the twelve records and the autosave from the store and writes it at once,
// keeping no backup of what was there; with restart set the game then starts again from
// its boot room, with every setting at its default.
void DeleteSaveFile(bool restart);

// The record as the Saver would write it now (one object in an array).
Json buildRecord(std::string_view id);
// Applies a stored record through the holder, its last object first so that the first one's
// values stand. A record whose text is not an array of objects, that lacks a member, or
// holds a value out of range (a language outside 0..3, a gain or level outside 0..1, a key
// code outside 0..255, a flag other than 0 or 1, a negative or non-finite score, a count
// that is not whole, a skin name that is no code name) changes nothing. Returns whether it
// was applied.
bool applyRecord(std::string_view id, const Json& stored);
// Whether the store's value under a record's key (the record's JSON text) is what a Saver
// writes: an array of exactly one object passing every check applyRecord makes; false for
// a key that names no record.
bool recordKeyPasses(std::string_view key, const Json& storedText);

class SaveDataMGMT : public Entity {
  GLORP_ENTITY(SaveDataMGMT, Entity)
 public:
  // One staging value per record member, named "Save_" and the member's stem.
  std::map<std::string, Json> staging;
  void onCreate() override { persistent = true; }
  void onDraw() override {}
};

class Saver : public Entity {
  GLORP_ENTITY(Saver, Entity)
 public:
  std::string SaveID = "0";
  void onCreate() override { persistent = true; }
  enum Timer : int { kSave = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
};

class Loader : public Entity {
  GLORP_ENTITY(Loader, Entity)
 public:
  std::string LoadID = "0";
  void onCreate() override { persistent = true; }
  enum Timer : int { kLoad = 0 };
  void onTimer(int n) override;
  void onDraw() override {}
};

// Asks for every record once, when the splash room starts.
class InnateLoad : public Entity {
  GLORP_ENTITY(InnateLoad, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

}  // namespace glorp
