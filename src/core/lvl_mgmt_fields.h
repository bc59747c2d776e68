// The run controller's fields, one row each. The declarations, the defaults a new run
// starts with (LvlMGMT::setDefaults) and the reflection (dumps, tests) are all generated
// from these rows, so a field is written here once.
// Rows are in the order the reflection lists them.
//
// X(type, name, default, save, meaning): a reflected field.
// F(name, default, save, meaning): a flag, a bool the reflection shows as the number 0 or 1,
// as the dumps and the autosave have always held it.
// H(type, name, default, meaning): a field the reflection leaves out (texts, entity lists,
// tables of tables), so neither the dumps nor the autosave hold it.
// - save: what the field may hold, written in the terms of a range (a range, kFlagNumber
//   for 0 or 1, kCounter, kFlag for a truth value, list(min, max, entry), kSession for what
//   describes this session, kBuilt for a table every run builds the same). Documentation
//   only: the autosave holds its own member table (persistence/autosave.cpp).
// A default holding a comma is written in parentheses.
#pragma once

#include "core/field_rows.h"

namespace glorp {

// The macro takes the names of three other macros, in the order X, H, F, and applies the matching
// one to each row. LvlMGMT passes its field macro for both X and H, so X(double, MaxMoney, 99,
// ...) becomes "double MaxMoney = 99;", and its flag macro for F, so F(AllowPause, true, ...)
// becomes "bool AllowPause = true;". Mixing up the positions breaks the build: an F row has no
// type, so the field macro would take the flag's name for one.
#define GLORP_RUN_FIELDS(X, H, F) \
  /* ---- run type and modifiers ---- */                                                                               \
  X(double, GameType, 0, whole(0, 1), "0 a classic run with a fresh random seed (also challenges), 1 a custom seed")                                      \
  X(double, ChallengeMode, -1, whole(-1, 10), "challenge being played; -1 none")                                       \
  H(Json, ChallengeName, -1, "the challenge's name, a text; -1 while none")                                            \
  X(double, ChallengeTN, -1, whole(-1, 1e6), "the challenge's thumbnail sprite; -1 while none")                        \
  H(Json, ChDesc, -1, "the challenge's description, a text; -1 while none")                                            \
  X(double, StoreGlorpTrialsId, -1, whole(-1, 4), "trial level being played; -1 none")                                 \
  H(std::vector<std::string>, StoreGlorpTrialDesc, (std::vector<std::string>(5)), "description of each of the 5 trial tiers") \
  H(Json, RewardSVName, -1, "name of the supervisor a win rewards; -1 while none")                                     \
  H(Json, SvRewardDesc, -1, "description of the supervisor a win rewards; -1 while none")                              \
  X(double, RewardSVPrevSpr, -1, whole(-1, 1e6), "preview sprite of the rewarded supervisor; -1 none")                 \
  X(double, RewardSVThemeCol, -1, whole(-1, 0xFFFFFF), "theme colour of the rewarded supervisor; -1 none")             \
  X(double, SVID, 0, whole(0, 11), "supervisor of the run")                                                            \
  X(Id, SVManager, kNone, kSession, "the supervisor's manager entity")                                                 \
  X(Id, ChManager, kNone, kSession, "the challenge's manager entity")                                                  \
  /* ---- shot score and totals ---- */                                                                                \
  X(double, PotentialNum, 0, kScore, "score the shot has built so far")                                                \
  X(double, TotalNum, 0, kScore, "score banked in the round")                                                          \
  X(double, AllPoints, 0, kScore, "score of the whole run")                                                            \
  X(double, RoundNumCutOff, 1000000000, real(1, kHuge), "numbers below it are rounded half to even")                   \
  X(double, PegsHit, 0, kCounter, "pegs hit in the shot")                                                              \
  F(PassGoalOnce, false, kFlagNumber, "1 once the shot passed the goal")                                               \
  /* ---- per-shot cyclic trigger counters: each counts up to its number, fires and starts over ---- */                \
  X(double, Pegs1, 0, kCounter, "pegs popped towards the next 1 trigger")                                              \
  X(double, Pegs2, 0, kCounter, "pegs popped towards the next 2 trigger")                                              \
  X(double, Pegs3, 0, kCounter, "pegs popped towards the next 3 trigger")                                              \
  X(double, Pegs5, 0, kCounter, "pegs popped towards the next 5 trigger")                                              \
  X(double, Pegs8, 0, kCounter, "pegs popped towards the next 8 trigger")                                              \
  X(double, Pegs10, 0, kCounter, "pegs popped towards the next 10 trigger")                                            \
  X(double, Pegs12, 0, kCounter, "pegs popped towards the next 12 trigger")                                            \
  X(double, Pegs15, 0, kCounter, "pegs popped towards the next 15 trigger")                                            \
  X(double, Pegs20, 0, kCounter, "pegs popped towards the next 20 trigger")                                            \
  X(double, Pegs30, 0, kCounter, "pegs popped towards the next 30 trigger")                                            \
  X(double, GlorpBounce5, 0, kCounter, "bounces towards the next 5 trigger")                                           \
  X(double, GlorpBounce10, 0, kCounter, "bounces towards the next 10 trigger")                                         \
  X(double, WallHit1, 0, kCounter, "wall hits towards the next 1 trigger")                                             \
  X(double, WallHit2, 0, kCounter, "wall hits towards the next 2 trigger")                                             \
  X(double, WallHit3, 0, kCounter, "wall hits towards the next 3 trigger")                                             \
  X(double, WallHit5, 0, kCounter, "wall hits towards the next 5 trigger")                                             \
  X(double, PegDouble1, 0, kCounter, "pegs doubled towards the next 1 trigger")                                        \
  X(double, PegDouble2, 0, kCounter, "pegs doubled towards the next 2 trigger")                                        \
  X(double, PegDouble3, 0, kCounter, "pegs doubled towards the next 3 trigger")                                        \
  X(double, PegDouble4, 0, kCounter, "pegs doubled towards the next 4 trigger")                                        \
  X(double, PegDouble5, 0, kCounter, "pegs doubled towards the next 5 trigger")                                        \
  X(double, PegHalve1, 0, kCounter, "pegs halved towards the next 1 trigger")                                          \
  X(double, PegHalve2, 0, kCounter, "pegs halved towards the next 2 trigger")                                          \
  X(double, PegHalve3, 0, kCounter, "pegs halved towards the next 3 trigger")                                          \
  X(double, PegHalve4, 0, kCounter, "pegs halved towards the next 4 trigger")                                          \
  X(double, PegHalve5, 0, kCounter, "pegs halved towards the next 5 trigger")                                          \
  X(double, PegHalve10, 0, kCounter, "pegs halved towards the next 10 trigger")                                        \
  X(double, Summon5, 0, kCounter, "summons towards the next 5 trigger")                                                \
  X(double, Summon12, 0, kCounter, "summons towards the next 12 trigger")                                              \
  X(double, Summon20, 0, kCounter, "summons towards the next 20 trigger")                                              \
  /* ---- other per-shot values ---- */                                                                                \
  X(double, GlorpBounces, 0, kCounter, "bounces of the ball in the shot")                                              \
  X(double, Initial_HighPegNum, -1, real(-1, kHuge), "highest peg number when the shot began; -1 unset")               \
  X(double, Initial_FirstPegNum, -1, real(-1, kHuge), "number of the shot's first peg; -1 unset")                      \
  X(double, Initial_FirstPegId, -1, whole(-1, 111), "ladder id of the shot's first peg; -1 unset")                     \
  X(double, Initial_FirstPegGCell, -1, whole(-1, 21), "board cell of the shot's first peg; -1 unset")                  \
  X(Id, MysteryBoxInstID, kNone, kSession, "the mystery box on the board")                                             \
  X(std::vector<double>, SlotActvCount, (std::vector<double>(8, 0)), list(8, 8, kCounter), "activations of each slot, index 1..7") \
  X(double, JumbleCountRound, 0, kCounter, "jumbles in the round")                                                     \
  X(double, InitialShotDir, 0, real(0, 360), "direction of the shot at launch, in degrees")                            \
  X(double, RoundTimeReal, 0, real(0, 1e12), "time the round has run")                                                 \
  X(bool, CreatedAbortBtn, false, kFlag, "the abort button was made this round")                                       \
  F(BoardClear, false, kFlagNumber, "1 once the shot cleared the board")                                               \
  F(BoardClearUncon, false, kFlagNumber, "1 once the board cleared, the conditions aside")                             \
  F(ForceEndRound, false, kFlagNumber, "1 to end the round at the next settle")                                        \
  X(double, Sec1Mark, -1, real(-1, 1e12), "round time of the 1-second mark; -1 not reached")                           \
  X(double, Sec1andHalfMark, -1, real(-1, 1e12), "round time of the 1.5-second mark; -1 not reached")                  \
  X(double, Sec2Mark, -1, real(-1, 1e12), "round time of the 2-second mark; -1 not reached")                           \
  X(double, Sec2andHalfMark, -1, real(-1, 1e12), "round time of the 2.5-second mark; -1 not reached")                  \
  X(double, Sec3Mark, -1, real(-1, 1e12), "round time of the 3-second mark; -1 not reached")                           \
  X(double, Sec3andHalfMark, -1, real(-1, 1e12), "round time of the 3.5-second mark; -1 not reached")                  \
  X(double, Sec4Mark, -1, real(-1, 1e12), "round time of the 4-second mark; -1 not reached")                           \
  X(double, Sec5Mark, -1, real(-1, 1e12), "round time of the 5-second mark; -1 not reached")                           \
  /* ---- shot statistics, since the last launch ---- */                                                               \
  X(double, CounterPegsPop, 0, kCounter, "pegs popped")                                                                \
  X(double, CounterPegsDub, 0, kCounter, "pegs doubled")                                                               \
  X(double, CounterPegsHaf, 0, kCounter, "pegs halved")                                                                \
  X(double, CounterPegsFullPops, 0, kCounter, "pegs popped whole")                                                     \
  X(double, CounterGlorpDeaths, 0, kCounter, "balls lost")                                                             \
  X(double, CounterWallHits, 0, kCounter, "wall hits")                                                                 \
  X(double, CounterBounces, 0, kCounter, "bounces")                                                                    \
  X(double, CounterSummons, 0, kCounter, "summons")                                                                    \
  /* ---- run statistics ---- */                                                                                       \
  X(double, ShotsTaken, 0, kCounter, "shots taken in the run")                                                         \
  X(double, RestockCount, 0, kCounter, "restocks taken in the run")                                                    \
  X(double, ItemActvn, 0, kCounter, "item activations in the run")                                                     \
  X(double, CoinsEarned, 0, kCounter, "coins earned in the run")                                                       \
  X(double, BoardClears, 0, kCounter, "boards cleared in the run")                                                     \
  X(double, ItemsPicked, 0, kCounter, "items taken in the run")                                                        \
  X(double, GlorpDeaths, 0, kCounter, "balls lost in the run")                                                         \
  X(double, CounterFoodsEaten, 0, kCounter, "foods eaten in the run")                                                  \
  X(double, StrawberryEaten, 0, kCounter, "strawberries eaten in the run")                                             \
  X(double, CounterJumbles, 0, kCounter, "jumbles in the run")                                                         \
  /* ---- money, slots, shop and jumble ---- */                                                                        \
  X(double, MaxMoney, 99, real(0, kCount), "most coins the purse holds")                                               \
  X(double, FactoryLevel, 0, whole(0, 3), "level of the factory")                                                      \
  X(double, ValidSlots, 4, whole(0, 7), "item slots open")                                                             \
  X(double, BuySlotCost, 5, real(0, kCount), "price of the next slot")                                                 \
  X(double, FreezeCharge, 0, whole(0, 1e6), "freezes left")                                                            \
  X(double, JumbleCharges, 1, whole(0, 1e6), "jumbles left")                                                           \
  X(double, JumbleChargeExt, 0, whole(0, 1e6), "the jumble button's charges, kept for the autosave")                   \
  /* ---- odds, out of 1000 ---- */                                                                                    \
  X(double, ComnOdds, 950, real(0, 1000), "odds of a common item")                                                     \
  X(double, RareOdds, 50, real(0, 1000), "odds of a rare item")                                                        \
  X(double, UltraRareOdds, 2, real(0, 1000), "odds of an ultra-rare item")                                             \
  X(double, PerkComnOdds, 950, real(0, 1000), "odds of a common perk")                                                 \
  X(double, PerkRareOdds, 50, real(0, 1000), "odds of a rare perk")                                                    \
  X(double, PerkUltraRareOdds, 2, real(0, 1000), "odds of an ultra-rare perk")                                         \
  /* ---- rounds, restocks and venues ---- */                                                                          \
  X(double, WinRound, 81, whole(1, kMaxRestoredRounds), "round whose end wins the run")                                \
  X(double, RoundLimit, WinRound, whole(2, kMaxRestoredRounds), "last round the run plays")                            \
  X(double, BonusRestocks, 0, kCounter, "restocks given beyond the earned ones")                                       \
  X(double, BonusRestockSpd, 1, real(0, 1000), "speed factor of the restock flights")                                  \
  F(InRestockSeq, false, kFlagNumber, "1 while restocks are handed out")                                               \
  X(double, RestockPool, 1, whole(1, 36), "restock pool of the round, 1..36")                                          \
  X(double, ShopInterval, 5, real(-1e6, 1e6), "rounds between shops")                                                  \
  X(double, ShopsHit, 0, kCounter, "shops visited")                                                                    \
  F(RGReady, true, kFlagNumber, "1 while the run may go on to its next round")                                         \
  X(bool, ClearedScreen, false, kFlag, "the screen between rounds was closed")                                         \
  H(bool, SettlingSavedBoard, false, "a continued run's first settling only readies the round; not saved")             \
  X(double, RecentSpEv, -1, whole(-1, 1e6), "last special event; -1 none")                                             \
  X(double, RecentBEv, -1, whole(-1, 1e6), "last boss event; -1 none")                                                 \
  /* ---- ball ---- */                                                                                                 \
  X(double, GlorpScale, 1, real(0, 100), "size of the ball")                                                           \
  X(double, GlorpLaunchSpd, 20, real(0, 1000), "speed of the ball at launch")                                          \
  /* ---- run flags ---- */                                                                                            \
  X(bool, GameLoaded, false, kSession, "the autosave's first pass was taken")                                          \
  X(bool, UseInitDoor, false, kFlag, "the run opens with the door")                                                    \
  X(bool, GameStarted, false, kSession, "the run has begun")                                                           \
  F(AllowPause, true, kFlagNumber, "1 while the pause key works")                                                      \
  F(PauseMenu, false, kSession, "true while the pause menu is up")                                                     \
  F(GameOver, false, kFlagNumber, "1 once the run is lost")                                                            \
  F(PrepGameWin, false, kFlagNumber, "1 while the win is being prepared")                                              \
  F(GameWin, false, kFlagNumber, "1 once the run is won")                                                              \
  F(ZaruOverride, false, kFlagNumber, "1 while a locked host emote stands; no other may replace it")                   \
  X(bool, UpdatedMindsEyeRFN, true, kFlag, "the mind's eye was refreshed since the last launch")                       \
  X(double, StoreLivesFrame, 0, real(0, 36), "frame of the heart row's animation, 0..36")                              \
  X(double, RoundTimeLimit, 240, real(0, 1e12), "time a round may run")                                                \
  /* ---- fade ---- */                                                                                                 \
  X(double, GameFadeMode, -1, kSession, "-1 idle, 0 to black, 1 from black")                                           \
  X(double, GameFader, 1, kSession, "opacity of the black cover; a new controller starts black")                       \
  X(double, GameFadeSpd, 0.05, real(0, 1), "change of the cover's opacity per frame")                                  \
  /* ---- statuses ---- */                                                                                             \
  H(std::vector<std::string>, Status, {}, "status names, in order of creation")                                        \
  H(std::vector<Id>, StatusIndicInstList, {}, "the status entities, in the same order")                                \
  X(std::vector<double>, StatusX, (std::vector<double>{636, 636, 636, 636, -1, -1, -1, -1}), kBuilt, "x of the 8 status places: one column of four") \
  X(std::vector<double>, StatusY, (std::vector<double>{311, 367, 423, 479, -1, -1, -1, -1}), kBuilt, "y of the 8 status places") \
  X(std::vector<double>, StatusXAlt, (std::vector<double>{629, 629, 629, 629, 755, 755, 755, 755}), kBuilt, "x of the two-column places, once more than four show") \
  X(std::vector<double>, StatusYAlt, (std::vector<double>{302, 345, 388, 431, 302, 345, 388, 431}), kBuilt, "y of the two-column places") \
  X(double, StatusTrigTickUp, 0, kCounter, "status triggers counted")                                                  \
  /* ---- ladder and board tables, built at creation ---- */                                                           \
  H(std::vector<std::string>, PegObj, {}, "class of each rung")                                                        \
  H(std::vector<std::vector<double>>, PegMerge, {}, "what each rung merges into")                                      \
  X(std::vector<double>, PegSpawn, {}, kBuilt, "spawn weight of each rung")                                            \
  X(std::vector<double>, PegImgId, {}, kBuilt, "picture of each rung")                                                 \
  X(std::vector<double>, PegColor, {}, kBuilt, "colour of each rung")                                                  \
  H(std::vector<std::string>, PegSprite, {}, "sprite of each rung")                                                    \
  X(std::vector<double>, BaseNum, {}, kBuilt, "base number of each rung")                                              \
  X(std::vector<double>, PegDep, {}, kBuilt, "layer of each rung: 0 the lower one")                                    \
  X(std::vector<double>, Grid, {}, list(kCells, kCells, whole(-1, kTopPegId)), "ladder id on each board cell; -1 empty") \
  X(std::vector<double>, GridX, {}, list(kCells, kCells, real(-kPixels, kPixels)), "x of each cell")                   \
  X(std::vector<double>, GridY, {}, list(kCells, kCells, real(-kPixels, kPixels)), "y of each cell")                   \
  X(std::vector<double>, RealGridX, {}, list(kLatticeLines + 1, kLatticeLines + 1, real(-kPixels, kPixels)), "x of each lattice line") \
  X(std::vector<double>, RealGridY, {}, list(kLatticeLines + 1, kLatticeLines + 1, real(-kPixels, kPixels)), "y of each lattice line") \
  X(std::vector<double>, GridMerged, {}, list(kCells, kCells, whole(-1, 1)), "1 where a cell merged this shot")        \
  H(std::vector<Id>, GridInst, {}, "the peg on each cell")                                                             \
  /* ---- round goals, built at every start of the main board room ---- */                                             \
  X(std::vector<double>, RoundGoal, {}, list(2, kMaxRoundList, real(-1, kHuge)), "goal of each round; -1 not yet computed") \
  H(std::vector<double>, RoundGoalMult, {}, "steep factor of each round past the final one")                           \
  /* ---- restock pools, built one frame after creation ---- */                                                        \
  X(std::vector<double>, RDS1, {}, kBuilt, "first round of each pool's bracket, pools 1..36")                          \
  X(std::vector<double>, RDS2, {}, kBuilt, "last round of each pool's bracket")                                        \
  H(std::vector<std::vector<double>>, RestockDS, {}, "ladder ids of each pool; empty until built")


}  // namespace glorp
