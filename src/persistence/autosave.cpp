#include "core/autosave.h"

#include <algorithm>
#include <set>
#include <string>

#include "board/coins.h"
#include "core/game.h"
#include "core/lives_money.h"
#include "core/lvl_mgmt.h"
#include "core/names.h"
#include "core/records.h"
#include "core/shared.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Controller fields that describe this session rather than the run.
const std::set<std::string, std::less<>> kSessionFields = {
    "SVManager", "ChManager",    "GameLoaded", "GameStarted",
    "GameFader", "GameFadeMode", "PauseMenu",  "MysteryBoxInstID",
};

// The run values among the globals.
double* runGlobal(std::string_view n) {
  struct G {
    const char* name;
    double* v;
  };
  static const G kRun[] = {{"Money", &Money},       {"Lives", &Lives},           {"MaxLives", &MaxLives},
                           {"Goal", &Goal},         {"CurrentRnd", &CurrentRnd}, {"Zone", &Zone},
                           {"Prestige", &Prestige}, {"GameSeed", &GameSeed},     {"OriginSeed", &OriginSeed}};
  for (const G& g : kRun)
    if (n == g.name) return g.v;
  return nullptr;
}

class ToJson : public FieldVisitor {
 public:
  explicit ToJson(Json& out) : out_(out) {}
  void field(std::string_view n, double& v) override { put(n, v); }
  void field(std::string_view n, int& v) override { put(n, v); }
  void field(std::string_view n, bool& v) override { put(n, v); }
  void field(std::string_view n, std::string& v) override { put(n, v); }
  void field(std::string_view n, std::vector<double>& v) override { put(n, v); }

 private:
  template <class T>
  void put(std::string_view n, const T& v) {
    if (kSessionFields.count(n)) return;
    out_["A_" + std::string(n)] = v;
  }
  Json& out_;
};

class FromJson : public FieldVisitor {
 public:
  explicit FromJson(const Json& in) : in_(in) {}
  void field(std::string_view n, double& v) override { take(n, v); }
  void field(std::string_view n, int& v) override { take(n, v); }
  void field(std::string_view n, bool& v) override { take(n, v); }
  void field(std::string_view n, std::string& v) override { take(n, v); }
  void field(std::string_view n, std::vector<double>& v) override { take(n, v); }

 private:
  template <class T>
  void take(std::string_view n, T& v) {
    if (kSessionFields.count(n)) return;
    auto it = in_.find("A_" + std::string(n));
    if (it == in_.end()) return;
    try {
      v = it->get<T>();
    } catch (const std::exception&) {
      glorp::log("autosave: field", std::string(n), "unreadable, kept");
    }
  }
  const Json& in_;
};

std::vector<double>* timelineList() {
  Entity* tl = firstNamed(named::TimeLineMGMT);
  return tl ? listFieldNamed(*tl, named::TimeLineMGMT_TimeLine) : nullptr;
}

}  // namespace

Json buildAutoSave(bool exactSeed) {
  Json rec = Json::object();
  LvlMGMT* l = lvl();
  if (GAME* g = game()) rec["A_Version"] = g->GameVersion;
  for (const char* n : {"Money", "Lives", "MaxLives", "Goal", "CurrentRnd", "Zone", "Prestige", "OriginSeed"})
    rec[std::string("A_") + n] = *runGlobal(n);
  rec["A_GameSeed"] = exactSeed ? GameSeed : GameSeed - 1;
  rec["A_Rng"] = rt().rng().saveState();
  if (l) {
    ToJson to(rec);
    l->reflect(to);
    rec["A_RoundGoal"] = l->RoundGoal;
  }
  // Coins still flying pay into the saved purse.
  double money = Money, earned = l ? l->CoinsEarned : 0;
  for (Entity* e : rt().all(GhostCoin::classInfo())) {
    if (!e->alive()) continue;
    if (e->isA<GhostCoinBig>()) {
      money *= 2;
      earned *= 2;
    } else {
      money += 1;
      earned += 1;
    }
  }
  rec["A_Money"] = l ? std::min(money, l->MaxMoney) : money;
  if (l) rec["A_CoinsEarned"] = earned;
  if (std::vector<double>* tl = timelineList()) {
    std::string text;
    for (std::size_t i = 0; i < tl->size(); ++i) {
      if (i) text += ",";
      text += std::to_string(static_cast<long long>((*tl)[i]));
    }
    rec["A_TimeLine"] = text;
  }
  return Json::array({rec});
}

void Save_AutoSave(bool exactSeed) {
  LvlMGMT* l = lvl();
  if (TutSeq != -1 || Lives < 1) return;
  if (l && l->ChallengeMode != -1 && CurrentRnd >= 81) return;
  SaveDataToFile(buildAutoSave(exactSeed), kAutoSaveKey);
}

void Load_AutoSave() {
  std::optional<Json> stored = LoadDataFromFile(kAutoSaveKey);
  if (!stored || !stored->is_array() || stored->empty() || !(*stored)[0].is_object()) {
    glorp::log("autosave: no readable record, nothing restored");
    return;
  }
  const Json& rec = (*stored)[0];
  LvlMGMT* l = lvl();
  for (const char* n :
       {"Money", "Lives", "MaxLives", "Goal", "CurrentRnd", "Zone", "Prestige", "GameSeed", "OriginSeed"}) {
    auto it = rec.find(std::string("A_") + n);
    if (it != rec.end() && it->is_number()) *runGlobal(n) = it->get<double>();
  }
  if (auto it = rec.find("A_Rng"); it != rec.end() && it->is_string())
    rt().rng().restoreState(it->get<std::string>());
  if (!l) return;
  const bool second = l->GameLoaded;
  FromJson from(rec);
  l->reflect(from);
  if (auto it = rec.find("A_RoundGoal"); it != rec.end() && it->is_array()) {
    try {
      l->RoundGoal = it->get<std::vector<double>>();
    } catch (const std::exception&) {
      glorp::log("autosave: goal history unreadable, kept");
    }
  }
  if (!second) return;
  if (auto it = rec.find("A_TimeLine"); it != rec.end() && it->is_string()) {
    if (std::vector<double>* tl = timelineList()) {
      const std::string& text = it->get_ref<const std::string&>();
      std::size_t i = 0, start = 0;
      while (start <= text.size()) {
        std::size_t end = text.find(',', start);
        if (end == std::string::npos) end = text.size();
        if (end > start) {
          if (tl->size() <= i) tl->resize(i + 1, 0);
          (*tl)[i] = std::atof(text.substr(start, end - start).c_str());
        }
        ++i;
        start = end + 1;
      }
    }
  }
  // The heart row follows the restored lives.
  EditMaxLives(false, false, true, MaxLives);
  EditLives(false, false, true, Lives);
}

void AutoSaver::onCreate() {
  persistent = true;
  setTimer(0, 1);
}

void AutoSaver::onTimer(int n) {
  if (n != 0) return;
  Save_AutoSave(true);
  destroy();
}

GLORP_REGISTER(AutoSaver)

}  // namespace glorp
