#include "core/game_modes.h"
#include "core/item_descriptions.h"
#include "core/lvl_mgmt.h"

#include <algorithm>
#include <cmath>

#include "board/ball.h"
#include "board/board_util.h"
#include "board/coins.h"
#include "board/jumble.h"
#include "board/ladder.h"
#include "board/launcher.h"
#include "board/peg.h"
#include "board/restock.h"
#include "core/autosave.h"
#include "core/game.h"
#include "core/game_events.h"
#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/lives_money.h"
#include "core/names.h"
#include "core/round_codes.h"
#include "platform/audio.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "presentation/game_over.h"
#include "presentation/game_win.h"
#include "presentation/run_screens.h"
#include "presentation/run_sounds.h"
#include "run/lvl_update.h"
#include "run/run_start.h"
#include "run/skip_merge.h"
#include "shop/venue_open.h"

namespace glorp {

GLORP_REGISTER(LvlMGMT)

LvlMGMT* lvl() { return rt().first<LvlMGMT>(); }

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

void LvlMGMT::onCreate() {
  persistent = true;
  setDefaults();
  buildBoardTables();
  // The status lists start empty.
  Status.clear();
  StatusIndicInstList.clear();
  // The pools come one frame later: nothing may restock in a controller's first frame.
  setTimer(4, 1);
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

  Money = 3;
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

void LvlMGMT::buildBoardTables() {
  PegObj = makePegObj();
  PegMerge = makePegMerge();
  PegSpawn = makePegSpawn();
  PegImgId = makePegImgId();
  PegColor = makePegColor();
  PegSprite = makePegSprite();
  BaseNum = makeBaseNum();
  PegDep = makePegDep();

  Grid.assign(kGridCells + 1, -1);
  GridX.assign(kGridCells + 1, 0);
  GridX[0] = -1;
  GridY.assign(kGridCells + 1, 0);
  GridY[0] = -1;
  RealGridX.assign(kLatticeLines + 1, 0);
  RealGridY.assign(kLatticeLines + 1, 0);
  RealGridX[0] = RealGridY[0] = -1;
  for (int i = 0; i < kLatticeLines; ++i) {
    RealGridX[i + 1] = kLatticeX[i];
    RealGridY[i + 1] = kLatticeY[i];
  }
  GridInst.assign(kGridCells + 1, kNone);
  GridMerged.assign(kGridCells + 1, 0);
  GridMerged[0] = -1;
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

SkipRestockValues skipRestockValues(double pending, double currentRound) {
  SkipRestockValues v;
  v.TtlRestocks = pending;
  v.RestockPegID = std::min(111.0, std::floor((currentRound - 1) / 5) + 1);
  if (pending < 3000)
    v.FrameSkipLimit = roundHalfEven(pending / 30);
  else
    v.FrameSkipLimit = std::clamp(std::floor(pending / 30), 10.0, 500.0);
  if (pending >= 100000)
    v = {v.TtlRestocks, v.RestockPegID, v.FrameSkipLimit, 20, 7, 2.2};
  else if (pending >= 10000)
    v = {v.TtlRestocks, v.RestockPegID, v.FrameSkipLimit, 10, 7, 1.8};
  else if (pending >= 1000)
    v = {v.TtlRestocks, v.RestockPegID, v.FrameSkipLimit, 8, 7, 1.4};
  return v;
}

namespace {

void startSkippedRestocks(LvlMGMT& l) {
  SkipRestockValues v = skipRestockValues(l.BonusRestocks, CurrentRnd);
  SkipMerge* e = rt().create<SkipMerge>(0, 0, "Prompts");
  if (!e) return;
  e->TtlRestocks = v.TtlRestocks;
  e->RestockPegID = v.RestockPegID;
  e->FrameSkipLimit = v.FrameSkipLimit;
  e->CelebAmt = v.CelebAmt;
  e->CelebSpd = v.CelebSpd;
  e->CelebAuPitch = v.CelebAuPitch;
}

// The restock pool whose round bracket holds the round just won.
int poolFor(const LvlMGMT& l, double wonRound) {
  for (int i = 1; i <= 35 && i < static_cast<int>(l.RDS1.size()); ++i)
    if (RestockPool(l.RDS1[i], l.RDS2[i], wonRound, i) == i) return i;
  return kRestockPools;
}

void oneRestock(LvlMGMT& l) {
  // Twenty or more play out at once in the skipped sequence.
  if (l.BonusRestocks >= 20 && !rt().exists<SkipMerge>()) {
    startSkippedRestocks(l);
    return;
  }
  if (rt().exists<SkipMerge>() || l.BonusRestocks <= 0) return;
  l.BonusRestocks -= 1;
  GameEv("LevelUp");
  if (ReactTxt* react = rt().first<ReactTxt>()) {
    react->DispLevelUp += 1;
    react->setTimer(1, 60);
  }
  l.RestockCount += 1;
  UpdateDesc(DescKeyRestocks, true);
  l.RestockPool = poolFor(l, CurrentRnd - 1);
  if (rt().room() != "Roo_Tutorial" && !existsNamed(named::SV6Manager)) {
    rt().create<GhostCoin>(960, 220, "Prompts");
    if (modifierInForce(RunModifier::SV3)) {
      for (int i = 0; i < 2; ++i) {
        Rng& r = rt().rng();
        double dx = r.randomRange(0, 20) * r.sign(), dy = r.randomRange(0, 20) * r.sign();
        rt().create<GhostCoin>(960 + dx, 220 + dy, "Prompts");
      }
    }
  }
  RestockPegs(true);
  bool giveLife = true;
  if (Entity* ch5 = firstNamed(named::CH5Manager)) {
    giveLife = getFieldNamed(*ch5, named::CH5Manager_UpOneLife, 0) == 0;
    setFieldNamed(*ch5, named::CH5Manager_UpOneLife, 1);
  }
  if (giveLife && Lives < MaxLives) {
    GameEv("GainLife");
    EditLives(true, false, false, 1);
  }
  rt().audio().play(run_snd::levelUp(), 1, false);
}

void timedShotEvents(LvlMGMT& l) {
  if (GameMode == 1 && rt().exists<ParGlorp>()) {
    GameEv("HalfSecond");
    for (double* m : {&l.Sec1Mark, &l.Sec1andHalfMark, &l.Sec2Mark, &l.Sec2andHalfMark, &l.Sec3Mark,
                      &l.Sec3andHalfMark, &l.Sec4Mark, &l.Sec5Mark})
      *m += 0.5;
    l.setTimer(5, 30);
  }
  struct Mark {
    double* mark;
    double at;
    const char* event;
  };
  const Mark marks[] = {{&l.Sec1Mark, 1, "1Second"}, {&l.Sec1andHalfMark, 1.5, "1andHalfSecond"},
                        {&l.Sec2Mark, 2, "2Second"}, {&l.Sec2andHalfMark, 2.5, "2andHalfSecond"},
                        {&l.Sec3Mark, 3, "3Second"}, {&l.Sec3andHalfMark, 3.5, "3andHalfSecond"},
                        {&l.Sec4Mark, 4, "4Second"}, {&l.Sec5Mark, 5, "5Second"}};
  for (const Mark& m : marks) {
    if (*m.mark >= m.at) {
      GameEv(m.event);
      *m.mark = 0;
    }
  }
}

void rollOverFireCounts(LvlMGMT& l) {
  bool any = false;
  rt().forEach<ItemParent>([&any](ItemParent& item) {
    any = true;
    item.DisableItem = false;
    item.PrevTurnFireNum = item.RndFireNum;
    item.RndFireNum = 0;
  });
  if (any) l.UpdatedMindsEyeRFN = true;
}

void openVenue(LvlMGMT& l) {
  // A venue cannot open over a paused game; try again next frame.
  if (PauseGame != 0) {
    l.setTimer(8, 1);
    return;
  }
  const double code = timelineCode(CurrentRnd);
  if (code == 1) {
    // The black-market door, once this build has one; without it the key leads to the shop.
    const ClassInfo* lock = classNamed(named::BMLock);
    if (existsNamed(named::Unq_SuspiciousKey) && lock && lock->make) {
      rt().deactivateClass(GlorpLauncher::classInfo());
      rt().deactivateClass(JumbleBtn::classInfo());
      const double above = World::layerDepthOf("Prompts") - 1;
      rt().create(*lock, 945, 622, "Prompts");
      createNamedAtDepth(named::UseBMKeyBtn, 951, 837, above);
      createNamedAtDepth(named::SkipBMBtn, 1205, 671, above);
      return;
    }
    GiveItem(-1);
    if (rt().exists<ShopSeqMGMT>()) l.ShopsHit += 1;
  } else if (code == 6) {
    GiveClawMachine();
    if (rt().exists<ClawMachineMGMT>()) l.ShopsHit += 1;
  }
}

}  // namespace

void LvlMGMT::onTimer(int n) {
  switch (n) {
    case 0:
      BoardClearCheck();
      break;
    case 1:
      oneRestock(*this);
      break;
    case 2:
      RunStart(*this);
      break;
    case 3:
      LayFirstBoard(*this);
      break;
    case 4:
      buildRestockPools();
      break;
    case 5:
      timedShotEvents(*this);
      break;
    case 6: {
      auto* over = rt().createAtDepth<GameOverMGMT>(x, y, depth() - 1);
      (void)over;
      break;
    }
    case 7:
      rollOverFireCounts(*this);
      break;
    case 8:
      openVenue(*this);
      break;
    case 9:
      PauseCoolDown = 0;
      break;
    case 10:
      Save_AutoSave(true);
      break;
    case 11:
      RestoreRun(*this);
      break;
    default:
      break;
  }
}

void LvlMGMT::onRoomStart() { RunRoomStart(*this); }

void LvlMGMT::onRoomEnd() { RunRoomEnd(*this); }

void LvlMGMT::onStep() { LvlUpdate(*this); }

void LvlMGMT::onDrawGui() {
  if (GameFader <= 0) return;
  Gfx& g = rt().gfx();
  g.setColour(0);
  g.setAlpha(std::min(1.0, GameFader));
  g.rect(-2000, -2000, 6000, 4000);
  g.setAlpha(1);
}

void LvlMGMT::onDestroy() {
  Status.clear();
  StatusIndicInstList.clear();
  RestockDS.clear();
  RDS1.clear();
  RDS2.clear();
  PegMerge.clear();
  Zone = 1;
  if (Entity* sv = rt().find(SVManager)) sv->destroy();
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
