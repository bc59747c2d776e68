// The games-service holder: it signs the player in, opens the saved game that carries the
// preference store between devices, hands its text to the store (or lets the store choose
// between it and the local file), and commits every forced save of the store back to it.
// It also holds the achievement names' service ids. Placed in the boot room before the
// store, alive in every room, never destroyed.
//
// When the games service keeps no saved games (no cloud folder), the holder asks nothing
// and the store saves locally only.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/entity.h"

namespace glorp {

// The saved game the store travels in, and how it is described to the service.
inline constexpr const char* kCloudSaveName = "settings.bin";
inline constexpr const char* kCloudSaveDescription = "Save";

class GooglePlayServices : public Entity {
  GLORP_ENTITY(GooglePlayServices, Entity)
 public:
  std::map<std::string, std::string, std::less<>> achievementsMap;
  bool isAuthenticated = false;
  std::string playerId;  // empty until the service tells it; for the log only
  bool googlePlayCloudSaveExists = false;  // the open at the start worked; fixes the commit kind
  std::int64_t lastModifiedOnCloud = -1;   // while a comparison with the flag file is pending
  std::optional<std::string> lastCloudSave;  // the same
  // The open at the start failed: a commit of a new saved game could replace a copy we never
  // read, so none is made until an open works again.
  bool commitsHeld = false;
  bool reopenAsked = false;  // an open asked for while commits are held

  void onCreate() override;
  void onAsyncEvent(const std::string& jsonText) override;
  void onDraw() override {}
  void reflect(FieldVisitor& v) override;
};

// The other platform's holder: switched off in this edition, it removes itself at once.
class GameCenter : public Entity {
  GLORP_ENTITY(GameCenter, Entity)
 public:
  void onCreate() override;
  void onDraw() override {}
};

// The achievement names and their ids on the games service, in the order they are entered.
const std::vector<std::pair<std::string_view, std::string_view>>& achievementServiceIds();
// The id for an achievement name, or "" for a name outside the table (it stays valid while
// the holder lives).
std::string_view achievementServiceId(std::string_view name);

// ---- between the holder and the store ----

// The holder, when the games service keeps saved games (else the store is on its own).
GooglePlayServices* cloudHolder();
// The store's start: true when the holder takes it over (waiting for the sign-in, or the open
// asked for); false when the store loads locally now. After a failed sign-in it writes the
// flag file with the present time first.
bool cloudStoreStart();
// A forced save of the store with this text: commits it to the saved game, or refreshes the
// flag file while the cloud cannot be used.
void cloudStoreSaved(const std::string& text);
// Every saved file was deleted: the cloud's copy is replaced by an empty store, when the
// cloud can be reached (signed out, nothing can be done about it).
void cloudStoreErased();
// Given the local file's text, the text the store is to load: the cloud's opened text or the
// local one, as the flag file and the opened text decide. Deletes the flag file it reads.
std::string playerprefs_check_if_should_use_local_or_cloud(std::string_view localText);
// With the flag file present and no local data at all: the opened cloud text, when usable.
std::optional<std::string> cloudTextForEmptyStore();

// A result as it goes to the log: the saved data by its length only, the player id masked.
std::string cloudResultForLog(std::string_view jsonText);

}  // namespace glorp
