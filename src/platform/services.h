// Platform services that are not on this machine (a games service with saved games and
// achievements, a store overlay). Each is an interface with a local implementation of our
// own; results arrive as asynchronous events, posted to the world and delivered to every
// entity's onAsyncEvent before the next frame's begin update. Tests script the answers.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace glorp {

class World;

// Scripted or local answers of the games service.
struct ServiceScript {
  bool signedIn = false;       // sign-in succeeds
  bool openSucceeds = true;    // opening a saved game succeeds
  bool conflict = false;       // opening reports a conflict
  std::string cloudData;       // what the cloud saved game holds
  std::int64_t cloudModifiedMs = 0;
  int latencyFrames = 1;       // frames before each answer arrives
};

class GamesService {
 public:
  virtual ~GamesService() = default;
  virtual bool available() const = 0;
  virtual void signIn() = 0;
  virtual bool isSignedIn() const = 0;
  virtual std::string playerName() const = 0;
  virtual void openSavedGame(const std::string& name) = 0;
  virtual void commitSavedGame(const std::string& name, const std::string& data,
                               const std::string& description) = 0;
  virtual void unlockAchievement(const std::string& id) = 0;
  virtual std::vector<std::string> unlockedAchievements() const = 0;
};

class StoreOverlay {  // the desktop store's extension
 public:
  virtual ~StoreOverlay() = default;
  virtual bool initialised() const = 0;
  virtual std::string personaName() const = 0;
  virtual void achievement(const std::string& name) = 0;
  virtual void gameEnd() = 0;  // the one call made when the game ends
};

class Services {
 public:
  explicit Services(ServiceScript script = {});
  ~Services();
  GamesService& games();
  StoreOverlay& store();
  void attach(World* w);  // where async events go
  void step();            // releases answers whose latency has passed
  ServiceScript& script();
  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace glorp
