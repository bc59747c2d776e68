/*
 * Answers games service and store overlay requests locally, following a ServiceScript. A request
 * that has a result builds a JSON object and queues it through Impl::post with the step at which
 * it falls due; Services::step advances the count and hands due answers to the attached World.
 * Both services work on the one Impl, which also holds the sign-in state and the saved games, kept
 * in memory or in a cloud folder. The option functions fill the script and must run before
 * Services is constructed, since the folder is opened there.
 */
#include "platform/services.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <deque>
#include <stdexcept>

#include "platform/data.h"
#include "platform/log.h"
#include "platform/storage.h"
#include "platform/world.h"

namespace glorp {

// Games and Store hold references back to this object, so it must stay at one address; Services
// keeps it on the heap for its whole life.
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
  // Counts calls of Services::step and is the clock that due times are measured against, so
  // latency is in frames, not in milliseconds.
  std::uint64_t steps = 0;
  int nextRequest = 1;
  std::deque<Pending> pending;
  bool signedIn = false;
  std::map<std::string, SavedGame> committed;
  std::vector<std::string> achievements;
  std::vector<std::string> storeAchievements;
  int gameEnds = 0;

  std::unique_ptr<Storage> cloud;  // the cloud folder, when there is one

  // The saved game as the folder holds it: a JSON object with its text and time. Nothing
  // when the file is there but unreadable (the open then fails and the file is left be).
  std::optional<SavedGame> stored(const std::string& name, bool& unreadable) const {
    unreadable = false;
    if (!cloud) {
      auto it = committed.find(name);
      if (it != committed.end()) return it->second;
      // Without a folder, a name not committed yet reads as the script's cloud data, whatever the
      // name is.
      return SavedGame{script.cloudData, script.cloudModifiedMs};
    }
    ReadFailure why = ReadFailure::None;
    const std::optional<std::string> bytes = cloud->read(name, &why);
    if (!bytes) {
      unreadable = why != ReadFailure::Missing;
      // A missing file is a saved game nobody has written yet: it opens as empty text with time 0.
      // Other read failures give nothing and set the flag.
      return why == ReadFailure::Missing ? std::optional<SavedGame>(SavedGame{}) : std::nullopt;
    }
    const std::optional<Json> j = parseJson(*bytes);
    if (!j || !j->is_object()) {
      unreadable = true;
      return std::nullopt;
    }
    SavedGame g;
    auto d = j->find("data");
    auto t = j->find("lastModifiedTimestamp");
    // Both members must be there with the right type; a time written as 1.5 or as a string makes
    // the whole file unreadable.
    if (d == j->end() || !d->is_string() || t == j->end() || !t->is_number_integer()) {
      unreadable = true;
      return std::nullopt;
    }
    g.data = d->get<std::string>();
    g.modifiedMs = t->get<std::int64_t>();
    return g;
  }

  bool keep(const std::string& name, const SavedGame& g) {
    if (!cloud) {
      committed[name] = g;
      return true;
    }
    const Json j = {{"data", g.data}, {"lastModifiedTimestamp", g.modifiedMs}};
    // Text that is not valid UTF-8 gets replacement characters here, where the default handler
    // would throw. The write's result becomes the commit's "success".
    return cloud->writeAtomic(name, j.dump(-1, ' ', false, Json::error_handler_t::replace));
  }

  // Numbers follow the order of requests, from 1, not the order of delivery. With a latency of 3,
  // an answer posted at step 10 is due at step 13; a latency of 0 or less counts as 1, so an
  // answer waits for a later step.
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
    bool keepsSavedGames() const override { return s_.script.available && s_.script.savedGames; }
    void checkSignIn() override {
      if (!available()) return;
      // A failed check reports no authentication but leaves the stored sign-in state as it was.
      if (s_.script.checkFails) {
        s_.post({{"type", kAsyncSignInCheck}, {"success", false}, {"isAuthenticated", false}});
        return;
      }
      s_.signedIn = s_.script.signedIn;  // the player may have signed out since
      s_.post({{"type", kAsyncSignInCheck}, {"success", true}, {"isAuthenticated", s_.signedIn}});
    }
    void signIn() override {
      if (!available()) return;
      // A refused request does not sign anyone out: the flag is only ever raised here, and the
      // answer reports its current value.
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
      bool unreadable = false;
      // The store is read only for a signed-in player whose open is scripted to succeed. Otherwise
      // the flag stays false, so a refused open logs nothing about the file.
      const std::optional<SavedGame> g =
          s_.signedIn && s_.script.openSucceeds ? s_.stored(name, unreadable) : std::nullopt;
      const bool ok = g.has_value();
      j["success"] = ok;
      j["conflict"] = ok && s_.script.conflict;
      if (ok) {
        j["data"] = g->data;
        // The metadata is JSON text inside the JSON answer, so a receiver has to parse it a second
        // time.
        j["snapshotMetadata"] = Json{{"lastModifiedTimestamp", g->modifiedMs}, {"uniqueName", name}}.dump();
      } else if (unreadable) {
        logJoin("Games service: the saved game", name, "in the cloud folder does not read - left as it is");
      }
      s_.post(std::move(j));
    }
    // Shared by both kinds of commit, which differ only in the type their answer carries.
    void commit(const char* type, const std::string& name, const std::string& data) {
      if (!available()) return;
      bool ok = s_.signedIn && s_.script.commitSucceeds;
      if (ok) {
        bool unreadable = false;
        const std::optional<SavedGame> before = s_.stored(name, unreadable);
        SavedGame g;
        // Never move a saved game's time backwards, even if the wall clock does.
        const std::int64_t last = before ? before->modifiedMs : 0;
        // With a last time of 8000 and the clock at 5000 the new time is 8001; with the clock at
        // 9000 it is 9000. In memory, the script's own time is a lower bound as well.
        g.modifiedMs = std::max(nowMs(), std::max(last, s_.cloud ? 0 : s_.script.cloudModifiedMs) + 1);
        g.data = data;
        ok = s_.keep(name, g);
      }
      s_.post({{"type", type}, {"success", ok}, {"name", name}});
    }
    void commitSavedGame(const std::string& name, const std::string& data, const std::string&) override {
      commit(kAsyncSavedGameCommit, name, data);
    }
    void commitNewSavedGame(const std::string& name, const std::string& data, const std::string&) override {
      commit(kAsyncSavedGameCommitNew, name, data);
    }
    // Repeated unlocks are dropped, so the list keeps the order of first unlocks; the store's list
    // below keeps repeats.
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
  // The folder is read from the script only here; changing cloudDir later through script() does
  // not move the saved games.
  if (!impl_->script.cloudDir.empty()) {
    impl_->script.savedGames = true;
    impl_->cloud = std::make_unique<Storage>(impl_->script.cloudDir);
  }
}

bool parseCloudOption(const std::string& arg, const char* value, ServiceScript& script) {
  if (arg != "--cloud-dir" && arg != "--cloud") return false;
  if (!value) throw std::invalid_argument(arg + " needs a value");
  const std::string v = value;
  if (arg == "--cloud-dir") {
    if (v.empty()) throw std::invalid_argument("--cloud-dir needs a folder");
    script.cloudDir = v;
    return true;
  }
  if (v == "signed-in") {
    script.signedIn = true;
  } else if (v == "signed-out") {
    // Signing out also makes later sign-in requests fail, so the player stays signed out.
    script.signedIn = false;
    script.signInSucceeds = false;
  } else {
    throw std::invalid_argument("--cloud wants signed-in or signed-out, got '" + v + "'");
  }
  script.cloudSignInGiven = true;
  return true;
}

void finishCloudOptions(ServiceScript& script) {
  // A folder from the command line wins over the environment, and an empty variable counts as
  // unset.
  if (script.cloudDir.empty())
    if (const char* env = std::getenv("GLORP_CLOUD_DIR"); env && *env) script.cloudDir = env;
  if (script.cloudDir.empty()) return;
  // makeFolder returns a description of the problem, empty when the folder can be used.
  if (const std::string problem = Storage::makeFolder(script.cloudDir); !problem.empty())
    throw std::invalid_argument("--cloud-dir '" + script.cloudDir + "' " + problem);
  script.savedGames = true;
  // A folder signs the player in by default, but an explicit signed-out choice is kept.
  if (!script.cloudSignInGiven) script.signedIn = true;
}
// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Services::~Services() = default;
GamesService& Services::games() { return impl_->games; }
StoreOverlay& Services::store() { return impl_->store; }
void Services::attach(World* w) { impl_->world = w; }
ServiceScript& Services::script() { return impl_->script; }
int Services::pendingCount() const { return static_cast<int>(impl_->pending.size()); }

void Services::step() {
  Impl& s = *impl_;
  ++s.steps;
  // Steps are counted even without a world, so answers that fell due meanwhile all go out in the
  // first step that has one.
  if (!s.world) return;  // answers wait until there is a world to hear them
  // The latency may have been rescripted between requests, so due times need not be sorted.
  for (auto it = s.pending.begin(); it != s.pending.end();) {
    if (it->due <= s.steps) {
      // The text is moved out first because erase destroys the entry; erase then returns the next
      // one to look at.
      std::string json = std::move(it->json);
      it = s.pending.erase(it);
      s.world->postAsyncEvent(std::move(json));
    } else {
      ++it;
    }
  }
}

}  // namespace glorp
