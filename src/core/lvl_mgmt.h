// The run controller: the one entity that holds the state of a run. Every subsystem reads
// and writes its fields directly. It lives through room changes; a fresh one replaces it
// when a run is restarted or left. This is its record: the fields, their defaults and the
// tables that need nothing above; the run registers the class, named "LvlMGMT", with a
// derived class that brings the handlers (run/lvl_mgmt.h).
#pragma once

#include <string>
#include <vector>

#include "platform/data.h"
#include "platform/entity.h"

namespace glorp {

class LvlMGMT : public Entity {
 public:
  using Super = Entity;
  // The registered class; throws while nothing registered it.
  static ClassInfo& classInfo();
  const ClassInfo& cls() const override { return classInfo(); }
  // Whether the class is registered (false in a build without the run).
  static bool registered();
  // The name the run registers the class under.
  static constexpr const char* kClassName = "LvlMGMT";

  // ---- run type and modifiers ----
  double GameType = 0;
  double ChallengeMode = -1;
  Json ChallengeName = -1;  // a text, or -1 while none
  double ChallengeTN = -1;  // thumbnail sprite, -1 while none
  Json ChDesc = -1;         // a text, or -1 while none
  double StoreGlorpTrialsId = -1;
  std::vector<std::string> StoreGlorpTrialDesc;  // 5 tier descriptions
  Json RewardSVName = -1;
  Json SvRewardDesc = -1;
  double RewardSVPrevSpr = -1;
  double RewardSVThemeCol = -1;
  double SVID = 0;
  Id SVManager = kNone;
  Id ChManager = kNone;

  // ---- shot score and totals ----
  double PotentialNum = 0;
  double TotalNum = 0;
  double AllPoints = 0;
  double RoundNumCutOff = 1000000000;
  double PegsHit = 0;
  double PassGoalOnce = 0;

  // ---- per-shot cyclic trigger counters ----
  double Pegs1 = 0, Pegs2 = 0, Pegs3 = 0, Pegs5 = 0, Pegs8 = 0, Pegs10 = 0, Pegs12 = 0, Pegs15 = 0,
         Pegs20 = 0, Pegs30 = 0;
  double GlorpBounce5 = 0, GlorpBounce10 = 0;
  double WallHit1 = 0, WallHit2 = 0, WallHit3 = 0, WallHit5 = 0;
  double PegDouble1 = 0, PegDouble2 = 0, PegDouble3 = 0, PegDouble4 = 0, PegDouble5 = 0;
  double PegHalve1 = 0, PegHalve2 = 0, PegHalve3 = 0, PegHalve4 = 0, PegHalve5 = 0, PegHalve10 = 0;
  double Summon5 = 0, Summon12 = 0, Summon20 = 0;

  // ---- other per-shot values ----
  double GlorpBounces = 0;
  double Initial_HighPegNum = -1;
  double Initial_FirstPegNum = -1;
  double Initial_FirstPegId = -1;
  double Initial_FirstPegGCell = -1;
  Id MysteryBoxInstID = kNone;
  std::vector<double> SlotActvCount;  // index 1..7
  double JumbleCountRound = 0;
  double InitialShotDir = 0;
  double RoundTimeReal = 0;
  bool CreatedAbortBtn = false;
  double BoardClear = 0;
  double BoardClearUncon = 0;
  double ForceEndRound = 0;
  double Sec1Mark = -1, Sec1andHalfMark = -1, Sec2Mark = -1, Sec2andHalfMark = -1, Sec3Mark = -1,
         Sec3andHalfMark = -1, Sec4Mark = -1, Sec5Mark = -1;

  // ---- shot statistics (since the last launch) ----
  double CounterPegsPop = 0, CounterPegsDub = 0, CounterPegsHaf = 0, CounterPegsFullPops = 0,
         CounterGlorpDeaths = 0, CounterWallHits = 0, CounterBounces = 0, CounterSummons = 0;

  // ---- run statistics ----
  double ShotsTaken = 0, RestockCount = 0, ItemActvn = 0, CoinsEarned = 0, BoardClears = 0, ItemsPicked = 0,
         GlorpDeaths = 0, CounterFoodsEaten = 0, StrawberryEaten = 0, CounterJumbles = 0;

  // ---- money, slots, shop and jumble ----
  double MaxMoney = 99;
  double FactoryLevel = 0;
  double ValidSlots = 4;
  double BuySlotCost = 5;
  double FreezeCharge = 0;
  double JumbleCharges = 1;
  double JumbleChargeExt = 0;

  // ---- odds ----
  double ComnOdds = 950, RareOdds = 50, UltraRareOdds = 2;
  double PerkComnOdds = 950, PerkRareOdds = 50, PerkUltraRareOdds = 2;

  // ---- rounds, restocks and venues ----
  double WinRound = 81;
  double RoundLimit = 81;
  double BonusRestocks = 0;
  double BonusRestockSpd = 1;
  double InRestockSeq = 0;
  double RestockPool = 1;
  double ShopInterval = 5;
  double ShopsHit = 0;
  double RGReady = 1;
  bool ClearedScreen = false;
  double RecentSpEv = -1;
  double RecentBEv = -1;
  // Goal of each round (-1 not yet computed) and the steep factor past the final round;
  // both built at every start of the main board room.
  std::vector<double> RoundGoal;
  std::vector<double> RoundGoalMult;

  // ---- ball ----
  double GlorpScale = 1;
  double GlorpLaunchSpd = 20;

  // ---- run flags ----
  bool GameLoaded = false;
  bool UseInitDoor = false;
  bool GameStarted = false;
  double AllowPause = 1;
  double PauseMenu = 0;
  double GameOver = 0;
  double PrepGameWin = 0;
  double GameWin = 0;
  double ZaruOverride = 0;
  bool UpdatedMindsEyeRFN = true;
  double StoreLivesFrame = 0;
  double RoundTimeLimit = 240;

  // ---- fade ----
  double GameFadeMode = -1;  // -1 idle, 0 to black, 1 from black
  double GameFader = 1;      // opacity of the black cover; a new controller starts black
  double GameFadeSpd = 0.05;

  // ---- statuses ----
  std::vector<std::string> Status;                               // names, in order of creation
  std::vector<Id> StatusIndicInstList;                           // the status entities, same order
  std::vector<double> StatusX, StatusY, StatusXAlt, StatusYAlt;  // 8 places each
  double StatusTrigTickUp = 0;

  // ---- ladder and board tables ----
  std::vector<std::string> PegObj;
  std::vector<std::vector<double>> PegMerge;
  std::vector<double> PegSpawn, PegImgId, PegColor;
  std::vector<std::string> PegSprite;
  std::vector<double> BaseNum, PegDep;
  std::vector<double> Grid, GridX, GridY, RealGridX, RealGridY, GridMerged;
  std::vector<Id> GridInst;

  // ---- restock pools (built one frame after creation) ----
  std::vector<double> RDS1, RDS2;              // round brackets, pools 1..36
  std::vector<std::vector<double>> RestockDS;  // ladder ids per pool; empty until built
  bool hasRestockPools() const { return !RestockDS.empty(); }

  void reflect(FieldVisitor& v) override;

 protected:
  // Every field back to the value a new run starts with.
  void setDefaults();
  void buildRestockPools();
};

inline constexpr int kRestockPools = 36;

// The run controller, or nullptr when none exists.
LvlMGMT* lvl();

// Puts a fresh run controller (every field at its default) in place of the current one, as
// leaving a run does; the screen's fade carries over so a fade under way goes on.
LvlMGMT& ReplaceRunController();

}  // namespace glorp
