// Platform services that are not on this machine (a games service with saved games and
// achievements, a store overlay). Each is an interface with a local implementation of our
// own; results arrive as asynchronous events, posted to the world and delivered to every
// entity's onAsyncEvent before the next frame's begin update. Tests script the answers.
//
// A result is a JSON object text: "type" names the request it answers (one of the
// kAsync... names below), "success" says whether it worked, "id" is the request's number,
// and the other members depend on the type:
//   SignInCheck, SignIn: "isAuthenticated"
//   PlayerId:            "playerID"
//   SavedGameOpen:       "name", "data", "snapshotMetadata" (a JSON text with
//                        "lastModifiedTimestamp" in Unix ms), "conflict"
//   SavedGameCommit, SavedGameCommitNew: "name"
// Achievement unlocks and the store overlay answer nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glorp {

class World;

inline constexpr const char* kAsyncSignInCheck = "SignInCheck";
inline constexpr const char* kAsyncSignIn = "SignIn";
inline constexpr const char* kAsyncPlayerId = "PlayerId";
inline constexpr const char* kAsyncSavedGameOpen = "SavedGameOpen";
inline constexpr const char* kAsyncSavedGameCommit = "SavedGameCommit";
inline constexpr const char* kAsyncSavedGameCommitNew = "SavedGameCommitNew";

// Scripted or local answers of the games service.
struct ServiceScript {
  bool available = true;        // the games service answers at all
  bool signedIn = false;        // a player is signed in already when the check asks
  bool signInSucceeds = false;  // a sign-in request signs the player in
  bool checkFails = false;      // the sign-in check itself reports no success
  std::string playerId = "local-player";
  bool openSucceeds = true;    // opening a saved game succeeds
  bool conflict = false;       // opening reports a conflict
  bool commitSucceeds = true;  // committing a saved game succeeds
  std::string cloudData;       // what the cloud saved game holds before any commit
  std::int64_t cloudModifiedMs = 0;
  // The service keeps saved games, so the store's boot goes through it. Without, the store
  // saves locally only.
  bool savedGames = false;
  // Where the saved games live between runs (one file per saved game); empty: in memory.
  // Two save folders sharing one cloud folder behave as two devices of one player.
  std::string cloudDir;
  bool cloudSignInGiven = false;  // "--cloud" was given (else a cloud folder signs in)
  int latencyFrames = 1;          // frames before each answer arrives (at least 1)
  bool storeInitialised = false;  // the store overlay is running
  std::string storePersona;       // the store's signed-in user name
};

// The games service as the command line asks for it: "--cloud-dir DIR" (else GLORP_CLOUD_DIR)
// keeps saved games in DIR, "--cloud signed-in|signed-out" says whether a player is signed
// in there (signed in by default). Both set up `script`; a bad value throws
// std::invalid_argument naming the option. Returns false for an argument that is neither.
bool parseCloudOption(const std::string& arg, const char* value, ServiceScript& script);
// After every argument is read: GLORP_CLOUD_DIR when no folder was given, and the rest of
// the script follows from the folder. Throws std::invalid_argument, naming --cloud-dir, for
// a folder that is something else.
void finishCloudOptions(ServiceScript& script);
inline constexpr const char* kCloudOptionsHelp =
    "  --cloud-dir DIR            keep the games service's saved game in DIR (else GLORP_CLOUD_DIR);\n"
    "                             two save folders sharing DIR act as two devices\n"
    "  --cloud signed-in|signed-out  whether a player is signed in to it (signed in by default)\n";

class GamesService {
 public:
  virtual ~GamesService() = default;
  virtual bool available() const = 0;
  virtual bool keepsSavedGames() const = 0;
  virtual void checkSignIn() = 0;  // answers SignInCheck
  virtual void signIn() = 0;       // answers SignIn
  virtual bool isSignedIn() const = 0;
  virtual std::string playerName() const = 0;
  virtual void requestPlayerId() = 0;  // answers PlayerId
  virtual void openSavedGame(const std::string& name) = 0;
  // Commit and close of the saved game opened before (SavedGameCommit).
  virtual void commitSavedGame(const std::string& name, const std::string& data,
                               const std::string& description) = 0;
  // A saved game of that name made afresh (SavedGameCommitNew).
  virtual void commitNewSavedGame(const std::string& name, const std::string& data,
                                  const std::string& description) = 0;
  virtual void unlockAchievement(const std::string& id) = 0;
  virtual std::vector<std::string> unlockedAchievements() const = 0;  // in unlock order
};

class StoreOverlay {  // the desktop store's extension
 public:
  virtual ~StoreOverlay() = default;
  virtual bool initialised() const = 0;
  virtual std::string personaName() const = 0;
  virtual void achievement(const std::string& name) = 0;
  virtual std::vector<std::string> achievements() const = 0;  // names passed, in order
  virtual void gameEnd() = 0;                                 // the one call made when the game ends
};

class Services {
 public:
  explicit Services(ServiceScript script = {});
  ~Services();
  GamesService& games();
  StoreOverlay& store();
  void attach(World* w);  // where async events go
  void step();            // releases answers whose latency has passed; once a frame
  ServiceScript& script();
  int pendingCount() const;  // answers not yet released
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorp
