#include "core/lvl_mgmt.h"

#include <stdexcept>

#include "platform/world.h"

namespace glorp {

namespace {

// Found once the run has registered it; a miss is not kept, so a lookup made before the
// registration does not stick.
ClassInfo* controllerClass() {
  static ClassInfo* found = nullptr;
  if (!found)
    for (ClassInfo* c : ClassInfo::all())
      if (c->name == LvlMGMT::kClassName) found = c;
  return found;
}

}  // namespace

ClassInfo& LvlMGMT::classInfo() {
  ClassInfo* c = controllerClass();
  if (!c) throw std::logic_error("the run controller's class is not registered");
  return *c;
}

bool LvlMGMT::registered() { return controllerClass() != nullptr; }

LvlMGMT* lvl() {
  ClassInfo* c = controllerClass();
  return c ? static_cast<LvlMGMT*>(rt().first(*c)) : nullptr;
}

LvlMGMT& ReplaceRunController() {
  double fader = 1, mode = -1, speed = 0.05;
  if (LvlMGMT* old = lvl()) {
    fader = old->GameFader;
    mode = old->GameFadeMode;
    speed = old->GameFadeSpd;
    old->destroy();
  }
  auto* l = rt().create<LvlMGMT>(96, 96, "GAME");
  l->GameFader = fader;
  l->GameFadeMode = mode;
  l->GameFadeSpd = speed;
  return *l;
}

void LvlMGMT::setDefaults() {
  GameType = 0;
  ChallengeMode = -1;
  ChallengeName = -1;
  ChallengeTN = -1;
  ChDesc = -1;
  StoreGlorpTrialsId = -1;
  StoreGlorpTrialDesc.assign(5, "");
  RewardSVName = -1;
  SvRewardDesc = -1;
  RewardSVPrevSpr = -1;
  RewardSVThemeCol = -1;
  SVID = 0;
  SVManager = kNone;
  ChManager = kNone;

  PotentialNum = 0;
  TotalNum = 0;
  AllPoints = 0;
  RoundNumCutOff = 1000000000;
  PegsHit = 0;
  PassGoalOnce = 0;

  Pegs1 = Pegs2 = Pegs3 = Pegs5 = Pegs8 = Pegs10 = Pegs12 = Pegs15 = Pegs20 = Pegs30 = 0;
  GlorpBounce5 = GlorpBounce10 = 0;
  WallHit1 = WallHit2 = WallHit3 = WallHit5 = 0;
  PegDouble1 = PegDouble2 = PegDouble3 = PegDouble4 = PegDouble5 = 0;
  PegHalve1 = PegHalve2 = PegHalve3 = PegHalve4 = PegHalve5 = PegHalve10 = 0;
  Summon5 = Summon12 = Summon20 = 0;

  GlorpBounces = 0;
  Initial_HighPegNum = -1;
  Initial_FirstPegNum = -1;
  Initial_FirstPegId = -1;
  Initial_FirstPegGCell = -1;
  MysteryBoxInstID = kNone;
  SlotActvCount.assign(8, 0);
  JumbleCountRound = 0;
  InitialShotDir = 0;
  RoundTimeReal = 0;
  CreatedAbortBtn = false;
  BoardClear = 0;
  BoardClearUncon = 0;
  ForceEndRound = 0;
  Sec1Mark = Sec1andHalfMark = Sec2Mark = Sec2andHalfMark = Sec3Mark = Sec3andHalfMark = Sec4Mark = Sec5Mark =
      -1;

  CounterPegsPop = CounterPegsDub = CounterPegsHaf = CounterPegsFullPops = CounterGlorpDeaths =
      CounterWallHits = CounterBounces = CounterSummons = 0;

  ShotsTaken = RestockCount = ItemActvn = CoinsEarned = BoardClears = ItemsPicked = GlorpDeaths =
      CounterFoodsEaten = StrawberryEaten = CounterJumbles = 0;

  MaxMoney = 99;
  FactoryLevel = 0;
  ValidSlots = 4;
  BuySlotCost = 5;
  FreezeCharge = 0;
  JumbleCharges = 1;
  JumbleChargeExt = 0;

  ComnOdds = 950;
  RareOdds = 50;
  UltraRareOdds = 2;
  PerkComnOdds = 950;
  PerkRareOdds = 50;
  PerkUltraRareOdds = 2;

  WinRound = 81;
  RoundLimit = WinRound;
  BonusRestocks = 0;
  BonusRestockSpd = 1;
  InRestockSeq = 0;
  RestockPool = 1;
  ShopInterval = 5;
  ShopsHit = 0;
  RGReady = 1;
  ClearedScreen = false;
  RecentSpEv = -1;
  RecentBEv = -1;

  GlorpScale = 1;
  GlorpLaunchSpd = 20;

  GameLoaded = false;
  UseInitDoor = false;
  GameStarted = false;
  AllowPause = 1;
  PauseMenu = 0;
  GameOver = 0;
  PrepGameWin = 0;
  GameWin = 0;
  ZaruOverride = 0;
  UpdatedMindsEyeRFN = true;
  StoreLivesFrame = 0;
  RoundTimeLimit = 240;

  GameFadeMode = -1;
  GameFader = 1;
  GameFadeSpd = 0.05;

  // One column of four places; the two-column places of the small layout take over once
  // more than four statuses show.
  StatusX = {636, 636, 636, 636, -1, -1, -1, -1};
  StatusY = {311, 367, 423, 479, -1, -1, -1, -1};
  StatusXAlt = {629, 629, 629, 629, 755, 755, 755, 755};
  StatusYAlt = {302, 345, 388, 431, 302, 345, 388, 431};
  StatusTrigTickUp = 0;
}

void LvlMGMT::buildRestockPools() {
  RDS1.assign(kRestockPools + 1, -1);
  RDS2.assign(kRestockPools + 1, -1);
  RestockDS.assign(kRestockPools + 1, {});
  RDS1[1] = 1;
  RDS2[1] = 4;
  RestockDS[1] = {1};
  for (int i = 2; i <= 35; ++i) {
    RDS1[i] = 5 * (i - 1);
    RDS2[i] = 5 * i - 1;
    RestockDS[i] = {static_cast<double>(i <= 31 ? i : 31)};
  }
  RDS1[36] = 175;
  RDS2[36] = 999999;
  RestockDS[36] = {31};
}

void LvlMGMT::reflect(FieldVisitor& v) {
  v.field("GameType", GameType);
  v.field("ChallengeMode", ChallengeMode);
  v.field("ChallengeTN", ChallengeTN);
  v.field("StoreGlorpTrialsId", StoreGlorpTrialsId);
  v.field("RewardSVPrevSpr", RewardSVPrevSpr);
  v.field("RewardSVThemeCol", RewardSVThemeCol);
  v.field("SVID", SVID);
  v.field("SVManager", SVManager);
  v.field("ChManager", ChManager);
  v.field("PotentialNum", PotentialNum);
  v.field("TotalNum", TotalNum);
  v.field("AllPoints", AllPoints);
  v.field("RoundNumCutOff", RoundNumCutOff);
  v.field("PegsHit", PegsHit);
  v.field("PassGoalOnce", PassGoalOnce);
  v.field("Pegs1", Pegs1);
  v.field("Pegs2", Pegs2);
  v.field("Pegs3", Pegs3);
  v.field("Pegs5", Pegs5);
  v.field("Pegs8", Pegs8);
  v.field("Pegs10", Pegs10);
  v.field("Pegs12", Pegs12);
  v.field("Pegs15", Pegs15);
  v.field("Pegs20", Pegs20);
  v.field("Pegs30", Pegs30);
  v.field("GlorpBounce5", GlorpBounce5);
  v.field("GlorpBounce10", GlorpBounce10);
  v.field("WallHit1", WallHit1);
  v.field("WallHit2", WallHit2);
  v.field("WallHit3", WallHit3);
  v.field("WallHit5", WallHit5);
  v.field("PegDouble1", PegDouble1);
  v.field("PegDouble2", PegDouble2);
  v.field("PegDouble3", PegDouble3);
  v.field("PegDouble4", PegDouble4);
  v.field("PegDouble5", PegDouble5);
  v.field("PegHalve1", PegHalve1);
  v.field("PegHalve2", PegHalve2);
  v.field("PegHalve3", PegHalve3);
  v.field("PegHalve4", PegHalve4);
  v.field("PegHalve5", PegHalve5);
  v.field("PegHalve10", PegHalve10);
  v.field("Summon5", Summon5);
  v.field("Summon12", Summon12);
  v.field("Summon20", Summon20);
  v.field("GlorpBounces", GlorpBounces);
  v.field("Initial_HighPegNum", Initial_HighPegNum);
  v.field("Initial_FirstPegNum", Initial_FirstPegNum);
  v.field("Initial_FirstPegId", Initial_FirstPegId);
  v.field("Initial_FirstPegGCell", Initial_FirstPegGCell);
  v.field("MysteryBoxInstID", MysteryBoxInstID);
  v.field("SlotActvCount", SlotActvCount);
  v.field("JumbleCountRound", JumbleCountRound);
  v.field("InitialShotDir", InitialShotDir);
  v.field("RoundTimeReal", RoundTimeReal);
  v.field("CreatedAbortBtn", CreatedAbortBtn);
  v.field("BoardClear", BoardClear);
  v.field("BoardClearUncon", BoardClearUncon);
  v.field("ForceEndRound", ForceEndRound);
  v.field("Sec1Mark", Sec1Mark);
  v.field("Sec1andHalfMark", Sec1andHalfMark);
  v.field("Sec2Mark", Sec2Mark);
  v.field("Sec2andHalfMark", Sec2andHalfMark);
  v.field("Sec3Mark", Sec3Mark);
  v.field("Sec3andHalfMark", Sec3andHalfMark);
  v.field("Sec4Mark", Sec4Mark);
  v.field("Sec5Mark", Sec5Mark);
  v.field("CounterPegsPop", CounterPegsPop);
  v.field("CounterPegsDub", CounterPegsDub);
  v.field("CounterPegsHaf", CounterPegsHaf);
  v.field("CounterPegsFullPops", CounterPegsFullPops);
  v.field("CounterGlorpDeaths", CounterGlorpDeaths);
  v.field("CounterWallHits", CounterWallHits);
  v.field("CounterBounces", CounterBounces);
  v.field("CounterSummons", CounterSummons);
  v.field("ShotsTaken", ShotsTaken);
  v.field("RestockCount", RestockCount);
  v.field("ItemActvn", ItemActvn);
  v.field("CoinsEarned", CoinsEarned);
  v.field("BoardClears", BoardClears);
  v.field("ItemsPicked", ItemsPicked);
  v.field("GlorpDeaths", GlorpDeaths);
  v.field("CounterFoodsEaten", CounterFoodsEaten);
  v.field("StrawberryEaten", StrawberryEaten);
  v.field("CounterJumbles", CounterJumbles);
  v.field("MaxMoney", MaxMoney);
  v.field("FactoryLevel", FactoryLevel);
  v.field("ValidSlots", ValidSlots);
  v.field("BuySlotCost", BuySlotCost);
  v.field("FreezeCharge", FreezeCharge);
  v.field("JumbleCharges", JumbleCharges);
  v.field("JumbleChargeExt", JumbleChargeExt);
  v.field("ComnOdds", ComnOdds);
  v.field("RareOdds", RareOdds);
  v.field("UltraRareOdds", UltraRareOdds);
  v.field("PerkComnOdds", PerkComnOdds);
  v.field("PerkRareOdds", PerkRareOdds);
  v.field("PerkUltraRareOdds", PerkUltraRareOdds);
  v.field("WinRound", WinRound);
  v.field("RoundLimit", RoundLimit);
  v.field("BonusRestocks", BonusRestocks);
  v.field("BonusRestockSpd", BonusRestockSpd);
  v.field("InRestockSeq", InRestockSeq);
  v.field("RestockPool", RestockPool);
  v.field("ShopInterval", ShopInterval);
  v.field("ShopsHit", ShopsHit);
  v.field("RGReady", RGReady);
  v.field("ClearedScreen", ClearedScreen);
  v.field("RecentSpEv", RecentSpEv);
  v.field("RecentBEv", RecentBEv);
  v.field("GlorpScale", GlorpScale);
  v.field("GlorpLaunchSpd", GlorpLaunchSpd);
  v.field("GameLoaded", GameLoaded);
  v.field("UseInitDoor", UseInitDoor);
  v.field("GameStarted", GameStarted);
  v.field("AllowPause", AllowPause);
  v.field("PauseMenu", PauseMenu);
  v.field("GameOver", GameOver);
  v.field("PrepGameWin", PrepGameWin);
  v.field("GameWin", GameWin);
  v.field("ZaruOverride", ZaruOverride);
  v.field("UpdatedMindsEyeRFN", UpdatedMindsEyeRFN);
  v.field("StoreLivesFrame", StoreLivesFrame);
  v.field("RoundTimeLimit", RoundTimeLimit);
  v.field("GameFadeMode", GameFadeMode);
  v.field("GameFader", GameFader);
  v.field("GameFadeSpd", GameFadeSpd);
  v.field("StatusX", StatusX);
  v.field("StatusY", StatusY);
  v.field("StatusXAlt", StatusXAlt);
  v.field("StatusYAlt", StatusYAlt);
  v.field("StatusTrigTickUp", StatusTrigTickUp);
  v.field("PegSpawn", PegSpawn);
  v.field("PegImgId", PegImgId);
  v.field("PegColor", PegColor);
  v.field("BaseNum", BaseNum);
  v.field("PegDep", PegDep);
  v.field("Grid", Grid);
  v.field("GridX", GridX);
  v.field("GridY", GridY);
  v.field("RealGridX", RealGridX);
  v.field("RealGridY", RealGridY);
  v.field("GridMerged", GridMerged);
  v.field("RoundGoal", RoundGoal);
  v.field("RDS1", RDS1);
  v.field("RDS2", RDS2);
}

}  // namespace glorp
