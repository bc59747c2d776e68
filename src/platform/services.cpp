#include "platform/services.h"

#include <algorithm>
#include <chrono>
#include <deque>

#include "platform/data.h"
#include "platform/log.h"
#include "platform/world.h"

namespace glorp {

struct Services::Impl {
  struct Pending {
    std::uint64_t due;
    std::string json;
  };
  struct SavedGame {
    std::string data;
    std::int64_t modifiedMs = 0;
  };

  ServiceScript script;
  World* world = nullptr;
  std::uint64_t steps = 0;
  int nextRequest = 1;
  std::deque<Pending> pending;
  bool signedIn = false;
  std::map<std::string, SavedGame> committed;
  std::vector<std::string> achievements;
  std::vector<std::string> storeAchievements;
  int gameEnds = 0;

  void post(Json j) {
    j["id"] = nextRequest++;
    const std::uint64_t latency = static_cast<std::uint64_t>(std::max(1, script.latencyFrames));
    pending.push_back({steps + latency, j.dump(-1, ' ', false, Json::error_handler_t::replace)});
  }

  static std::int64_t nowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }

  class Games : public GamesService {
   public:
    explicit Games(Impl& s) : s_(s) {}
    bool available() const override { return s_.script.available; }
    void checkSignIn() override {
      if (!available()) return;
      if (s_.script.signedIn) s_.signedIn = true;
      s_.post({{"type", kAsyncSignInCheck}, {"success", true}, {"isAuthenticated", s_.signedIn}});
    }
    void signIn() override {
      if (!available()) return;
      if (s_.script.signedIn || s_.script.signInSucceeds) s_.signedIn = true;
      s_.post({{"type", kAsyncSignIn}, {"success", s_.signedIn}, {"isAuthenticated", s_.signedIn}});
    }
    bool isSignedIn() const override { return s_.signedIn; }
    std::string playerName() const override { return s_.signedIn ? s_.script.playerId : std::string(); }
    void requestPlayerId() override {
      if (!available()) return;
      s_.post({{"type", kAsyncPlayerId}, {"success", s_.signedIn}, {"playerID", playerName()}});
    }
    void openSavedGame(const std::string& name) override {
      if (!available()) return;
      Json j = {{"type", kAsyncSavedGameOpen}, {"name", name}};
      const bool ok = s_.signedIn && s_.script.openSucceeds;
      j["success"] = ok;
      j["conflict"] = ok && s_.script.conflict;
      if (ok) {
        auto it = s_.committed.find(name);
        const std::string& data = it != s_.committed.end() ? it->second.data : s_.script.cloudData;
        const std::int64_t ms = it != s_.committed.end() ? it->second.modifiedMs : s_.script.cloudModifiedMs;
        j["data"] = data;
        j["snapshotMetadata"] = Json{{"lastModifiedTimestamp", ms}, {"uniqueName", name}}.dump();
      }
      s_.post(std::move(j));
    }
    void commit(const char* type, const std::string& name, const std::string& data) {
      if (!available()) return;
      const bool ok = s_.signedIn && s_.script.commitSucceeds;
      if (ok) {
        auto& g = s_.committed[name];
        // Never move a saved game's time backwards, even if the wall clock does.
        g.modifiedMs = std::max(nowMs(), std::max(g.modifiedMs, s_.script.cloudModifiedMs) + 1);
        g.data = data;
      }
      s_.post({{"type", type}, {"success", ok}, {"name", name}});
    }
    void commitSavedGame(const std::string& name, const std::string& data, const std::string&) override {
      commit(kAsyncSavedGameCommit, name, data);
    }
    void commitNewSavedGame(const std::string& name, const std::string& data, const std::string&) override {
      commit(kAsyncSavedGameCommitNew, name, data);
    }
    void unlockAchievement(const std::string& id) override {
      if (std::find(s_.achievements.begin(), s_.achievements.end(), id) == s_.achievements.end())
        s_.achievements.push_back(id);
    }
    std::vector<std::string> unlockedAchievements() const override { return s_.achievements; }

   private:
    Impl& s_;
  };

  class Store : public StoreOverlay {
   public:
    explicit Store(Impl& s) : s_(s) {}
    bool initialised() const override { return s_.script.storeInitialised; }
    std::string personaName() const override {
      return s_.script.storeInitialised ? s_.script.storePersona : std::string();
    }
    void achievement(const std::string& name) override { s_.storeAchievements.push_back(name); }
    std::vector<std::string> achievements() const override { return s_.storeAchievements; }
    void gameEnd() override { ++s_.gameEnds; }

   private:
    Impl& s_;
  };

  Games games{*this};
  Store store{*this};
};

Services::Services(ServiceScript script) : impl_(std::make_unique<Impl>()) {
  impl_->script = std::move(script);
}
Services::~Services() = default;
GamesService& Services::games() { return impl_->games; }
StoreOverlay& Services::store() { return impl_->store; }
void Services::attach(World* w) { impl_->world = w; }
ServiceScript& Services::script() { return impl_->script; }
int Services::pendingCount() const { return static_cast<int>(impl_->pending.size()); }

void Services::step() {
  Impl& s = *impl_;
  ++s.steps;
  if (!s.world) return;  // answers wait until there is a world to hear them
  // The latency may have been rescripted between requests, so due times need not be sorted.
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    if (it->due <= s.steps) {
      std::string json = std::move(it->json);
      it = s.pending.erase(it);
      s.world->postAsyncEvent(std::move(json));
    } else {
      ++it;
    }
  }
}

}  // namespace glorp
