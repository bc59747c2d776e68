/*
 * Runs the cloud side of loading and saving the settings as a chain of asynchronous answers.
 * Creating the holder installs it as the store's cloud and asks for a sign-in check; the answers
 * then lead through a sign-in if needed to playerprefs_system_init, which opens the saved game.
 * That answer decides whether the store loads the cloud text, weighs it against the local file or
 * loads locally. Once the store is loaded, later sign-in answers are ignored and forced saves go
 * out as commits, unless a failed first open holds them back.
 */
#include "persistence/google_play_services.h"

#include "core/seams.h"
#include "core/shared.h"
#include "persistence/cloud_data.h"
#include "persistence/playerprefs.h"
#include "platform/clock.h"
#include "platform/data.h"
#include "platform/services.h"
#include "platform/storage.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(GooglePlayServices)
GLORP_REGISTER(GameCenter)

namespace {

GamesService& games() { return rt().services().games(); }

// Also false while no store exists yet.
bool storeLoaded() {
  const playerprefs* p = rt().first<playerprefs>();
  return p && p->isLoaded;
}

// A cloud text replaces nothing unless it holds data that reads and passes every check a
// local file must.
bool usableCloudText(const std::optional<std::string>& text) {
  return text && !text->empty() && playerprefs_text_passes(*text);
}

// Needed after playerprefs_loadDataFromString, which marks the store loaded but leaves the room
// alone when it succeeds; playerprefs_loadSync changes room itself.
void leaveBootRoom() {
  if (rt().room() == "Roo_PreInit") rt().gotoRoom("Roo_ZRK");
}

std::string maskedId(const std::string& id) {
  // Enough to tell two players apart in a log, not enough to find one.
  if (id.size() <= 4) return std::string(id.size(), '*');
  // "abcdef" becomes "****ef"; an id of four characters or fewer is all stars.
  return std::string(id.size() - 2, '*') + id.substr(id.size() - 2);
}

std::optional<bool> member(const Json& j, const char* name) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_boolean()) return std::nullopt;
  return it->get<bool>();
}

}  // namespace

const std::vector<std::pair<std::string_view, std::string_view>>& achievementServiceIds() {
  static const std::vector<std::pair<std::string_view, std::string_view>> ids = {
      {"MAX_RESTOCK", "ach_max_restock"},
      {"TUTORIAL_SKIP", "ach_tutorial_skip"},
      {"UNLOCKED_ALL_SV", "ach_all_supervisors"},
      {"GLORP_TRIALS_LVL1", "ach_trials_1"},
      {"ROUND_300_ENDLESS", "ach_round_300_endless"},
      {"ALL_SV_BEAT", "ach_all_supervisors_beaten"},
      {"GLORP_TRIALS_LVL2", "ach_trials_2"},
      {"GLORP_TRIALS_LVL3", "ach_trials_3"},
      {"GLORP_TRIALS_LVL4", "ach_trials_4"},
      {"GLORP_TRIALS_LVL5", "ach_trials_5"},
      {"ALL_CHALLENGES_BEAT", "ach_all_challenges"},
      {"UNLOCKED_ALL_ITEMSKINS", "ach_all_item_skins"},
      {"UNLOCKED_ALL_GLORPSKINS", "ach_all_ball_skins"},
  };
  return ids;
}

std::string_view fetchGooglePlayAchievmentId(std::string_view name) {
  if (const GooglePlayServices* g = rt().first<GooglePlayServices>()) {
    // The map's std::less<> lets a string_view be looked up without building a string. The
    // returned view points into the map.
    if (auto it = g->achievementsMap.find(name); it != g->achievementsMap.end()) return it->second;
  } else {
    // Before the boot room (a board built bare), the table itself answers.
    for (const auto& [n, id] : achievementServiceIds())
      if (n == name) return id;
  }
  log("Unknown Achievement Id. Did not match with an achievement", std::string(name));
  return kUnknownAchievement;
}

void GooglePlayServices::onCreate() {
  persistent = true;
  sprite = kNoSprite;
  achievementsMap.clear();
  for (const auto& [n, id] : achievementServiceIds()) achievementsMap.emplace(n, id);
  isAuthenticated = false;
  playerId.clear();
  googlePlayCloudSaveExists = false;
  lastModifiedOnCloud = -1;
  lastCloudSave.reset();
  commitsHeld = false;
  reopenAsked = false;
  if (games().keepsSavedGames()) {
    // Before the store is created in the same room: its start finds this side waiting.
    playerprefs_set_cloud(this);
    // The answer arrives in onAsyncEvent, which then starts the store's load.
    games().checkSignIn();
  }
}

// The store drops its cloud pointer only if it still points at this holder, so another one
// installed since stays in place.
GooglePlayServices::~GooglePlayServices() { playerprefs_clear_cloud(this); }

void GooglePlayServices::reflect(FieldVisitor& v) {
  v.field("isAuthenticated", isAuthenticated);
  v.field("googlePlayCloudSaveExists", googlePlayCloudSaveExists);
  v.field("commitsHeld", commitsHeld);
}

std::string cloudResultForLog(std::string_view jsonText) {
  std::optional<Json> j = parseJson(jsonText);
  // Only the size is logged, so a text that does not parse cannot carry save data or a player id
  // into the log.
  if (!j || !j->is_object()) return "(unreadable, " + std::to_string(jsonText.size()) + " bytes)";
  if (auto it = j->find("data"); it != j->end())
    *it = it->is_string() ? std::to_string(it->get_ref<const std::string&>().size()) + " bytes" : "(not a text)";
  if (auto it = j->find("playerID"); it != j->end())
    *it = it->is_string() ? maskedId(it->get<std::string>()) : "(not a text)";
  // The replace handler swaps bad UTF-8 for a substitute character, where the default one would
  // throw.
  return j->dump(-1, ' ', false, Json::error_handler_t::replace);
}

void GooglePlayServices::onAsyncEvent(const std::string& text) {
  log("GPS ASYNC =", cloudResultForLog(text));
  if (!games().keepsSavedGames()) return;  // the store saves locally; nothing was asked for it
  const std::optional<Json> j = parseJson(text);
  if (!j || !j->is_object()) return;
  auto typeIt = j->find("type");
  if (typeIt == j->end() || !typeIt->is_string()) return;
  const std::string type = typeIt->get<std::string>();
  // A missing or non-boolean member counts as false, so a malformed answer takes the failure path.
  const bool success = member(*j, "success").value_or(false);
  const bool signedIn = member(*j, "isAuthenticated").value_or(false);
  playerprefs* p = rt().first<playerprefs>();

  if (type == kAsyncSignInCheck || type == kAsyncSignIn) {
    // Starting the store again here would clear the settings already in memory.
    if (storeLoaded()) return;  // a late answer: the store has settled already
    if (success && signedIn) {
      // Must be set before playerprefs_system_init, which opens the saved game only when
      // signedIn() is true.
      isAuthenticated = true;
      if (type == kAsyncSignInCheck) {
        games().requestPlayerId();  // only a check that finds the player asks who it is
        log("Google play services authenticated");
      }
      playerprefs_system_init();
    } else if (type == kAsyncSignInCheck && success) {
      log("Google play services not authenticated, trying signing in");
      // Only a check leads here. A sign-in that fails falls to the branch below, so the two cannot
      // loop.
      games().signIn();
    } else {
      // A check that failed counts as a sign-in that failed: otherwise the boot would wait for ever.
      log("Could not authenticate, trying to load locally");
      // Set before playerprefs_system_init, which reads it: the store then writes the flag file
      // and loads locally, and later saves renew that file instead of committing.
      if (p) p->mobileCloudSaveInitFailed = true;
      playerprefs_system_init();
    }
    return;
  }

  if (type == kAsyncPlayerId) {
    auto id = j->find("playerID");
    if (!success || id == j->end() || !id->is_string()) {
      log("Could not fetch GPS player id");
      return;
    }
    playerId = id->get<std::string>();
    log("GPS player id", maskedId(playerId));
    return;
  }

  if (type == kAsyncSavedGameOpen) {
    const std::optional<SavedGameOpened> opened = readSavedGameOpen(text);
    if (storeLoaded()) {
      // Every open after the start is ignored, but for the one asked for while commits are
      // held: once it works, the store goes up as a new saved game.
      if (reopenAsked && opened && opened->success) {
        reopenAsked = false;
        commitsHeld = false;
        log("The saved game opens again - committing the settings");
        // Sends the store as it stands now, because the text of the save that asked for the
        // reopening was not kept. googlePlayCloudSaveExists stays false, so later commits also go
        // out as new.
        games().commitNewSavedGame(kCloudSaveName, playerprefs_serialise(), kCloudSaveDescription);
      } else if (reopenAsked) {
        // Clearing this lets the next forced save ask for another open; commits stay held.
        reopenAsked = false;
      }
      return;
    }
    if (opened && opened->success) {
      googlePlayCloudSaveExists = true;
      if (rt().storage().exists(kLocalSaveFlagFile)) {
        log("Found player was using local storage... checking");
        // Both fields must be filled before playerprefs_loadSync, which may call
        // chooseLocalOrCloud. A missing time becomes -1, below any time the flag file can give, so
        // local data then wins the comparison.
        lastModifiedOnCloud = opened->lastModifiedMs.value_or(-1);
        lastCloudSave = opened->data;
        playerprefs_loadSync(true);
      } else if (usableCloudText(opened->data)) {
        log("Using data from cloud", "data");
        playerprefs_loadDataFromString(opened->data);
        leaveBootRoom();
      } else {
        log("The cloud saved game holds no usable settings:", opened->data.size(), "bytes - trying local");
        lastModifiedOnCloud = -1;
        lastCloudSave.reset();
        // With no cloud text pending, chooseLocalOrCloud returns the local text, and the store
        // commits it over the unusable copy. With no local data either, nothing is written.
        playerprefs_loadSync(true);
      }
    } else {
      log("Could not open save game on GPS, trying local");
      googlePlayCloudSaveExists = false;
      // Must be set before the load below, whose comparison can end in a forced save: that save
      // then asks for a reopening instead of committing.
      commitsHeld = true;
      lastModifiedOnCloud = -1;
      lastCloudSave.reset();
      playerprefs_loadSync(true);
    }
    return;
  }

  if (type == kAsyncSavedGameCommit || type == kAsyncSavedGameCommitNew) {
    // Reopened so the service holds it open for the next commit; its answer changes nothing.
    if (success) games().openSavedGame(kCloudSaveName);
  }
}

void GameCenter::onCreate() { destroy(); }

void GooglePlayServices::openSavedGame(std::string_view name) { games().openSavedGame(std::string(name)); }

void GooglePlayServices::commitSavedGame(std::string_view name, std::string_view text,
                                         std::string_view description) {
  if (!isAuthenticated) return;
  if (commitsHeld) {
    // One reopening at a time. Saves made while it is pending send nothing, since its answer sends
    // the whole store.
    if (!reopenAsked) {
      reopenAsked = true;
      games().openSavedGame(std::string(name));
    }
    return;
  }
  if (googlePlayCloudSaveExists)
    games().commitSavedGame(std::string(name), std::string(text), std::string(description));
  else
    games().commitNewSavedGame(std::string(name), std::string(text), std::string(description));
}

std::string GooglePlayServices::chooseLocalOrCloud(std::string_view localText) {
  // A moved-from optional still holds a value, hence the reset below. Both fields are cleared
  // before any return, so no later call sees an old comparison.
  std::optional<std::string> cloud = std::move(lastCloudSave);
  const std::int64_t cloudTime = lastModifiedOnCloud;
  lastCloudSave.reset();  // the comparison is no longer pending
  lastModifiedOnCloud = -1;
  Storage& st = rt().storage();
  if (localText.empty()) {
    // Nothing local to lose: a usable cloud copy is taken whatever the flag file says.
    if (!usableCloudText(cloud)) return {};
    st.remove(kLocalSaveFlagFile);
    log("No local settings - using the cloud save");
    return *cloud;
  }
  if (const std::optional<std::string> flag = st.read(kLocalSaveFlagFile)) {
    const std::optional<std::int64_t> localTime = readLocalSaveFlag(*flag);
    // Removed whether or not it holds a time, so the next start does not weigh an old mark again.
    st.remove(kLocalSaveFlagFile);
    if (localTime) {
      log("Comparing cloud save last modified versus local", cloudTime, *localTime);
      // Equal times keep the local text. The flag's time is rounded up to a whole second: a local
      // write at 4200 ms is marked 5000, so a cloud copy from 4900 loses to it.
      if (cloudTime > *localTime && usableCloudText(cloud)) {
        log("Cloud save is more recent ...");
        return *cloud;
      }
      log("Initializing playerprefs from local data");
      return std::string(localText);
    }
    log(kLocalSaveFlagFile, "holds no time - deleted, and taken as no flag file");
  }
  log("No flag file found");
  // Without a usable local time there is nothing to compare, and a usable cloud copy wins over the
  // local text.
  if (usableCloudText(cloud)) {
    log("using last cloud save");
    return *cloud;
  }
  log("but still using local save as cloud save was invalid");
  return std::string(localText);
}

}  // namespace glorp
