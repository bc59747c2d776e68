// The games-service holder: it signs the player in, opens the saved game that carries the
// preference store between devices, hands its text to the store (or lets the store choose
// between it and the local file), and commits every forced save of the store back to it.
// It meets the store as the store's cloud side (PrefsCloud), installed while it lives.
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

#include "persistence/playerprefs.h"
#include "platform/entity.h"

namespace glorp {

// The saved game the store travels in (the store's own file name).
inline constexpr const char* kCloudSaveName = kPrefsFile;

class GooglePlayServices : public Entity, public PrefsCloud {
  GLORP_ENTITY(GooglePlayServices, Entity)
 public:
  ~GooglePlayServices() override;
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

  // The store's side of it.
  bool signedIn() override { return isAuthenticated; }
  void openSavedGame(std::string_view name) override;
  // Commit and close after the boot's open worked, commit new after it failed; nothing while
  // no player is signed in, and while commits are held only the reopening is asked for.
  void commitSavedGame(std::string_view name, std::string_view text, std::string_view description) override;
  // By the flag file and the opened text; deletes the flag file it reads. With no local
  // data (an empty text), the opened text when it is usable.
  std::string chooseLocalOrCloud(std::string_view localText) override;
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
// The id for an achievement name (it stays valid while the holder lives); for a name outside
// the table, a log line and kUnknownAchievement.
std::string_view fetchGooglePlayAchievmentId(std::string_view name);

// A result as it goes to the log: the saved data by its length only, the player id masked.
std::string cloudResultForLog(std::string_view jsonText);

}  // namespace glorp
