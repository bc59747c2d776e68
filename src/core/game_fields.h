// The game's fields, one row each: GAME's own members and the globals every layer reads.
// The declarations, the definitions, the defaults GAME's creation gives and the reflection
// (dumps, tests) are all generated from these rows, so a field is written here once. Rows follow the numbered steps of GAME::onCreate; the reflection lists
// them in the same order, members first.
//
// Columns: type, name, default, step, [save,] meaning. An F row is a flag: a bool the
// reflection shows as the number 0 or 1, as the dumps and saves have always held it.
// - step: the creation step that gives the default; 0 for a global GAME never sets, which
//   keeps the value it is defined with.
// - save: for a global, what it may hold, in the terms of a range; kNotSaved when the
//   autosave does not hold it. Documentation only: the autosave's member table
//   (persistence/autosave.cpp) holds its own checks.
// A default holding a comma is written in parentheses.
#pragma once

#include "core/field_rows.h"

namespace glorp {

// X(type, name, default, step, meaning); F(name, default, step, meaning) for a flag
#define GLORP_GAME_MEMBERS(X, F)                                                                                   \
  X(std::string, GameVersion, makeGameVersion(kReleaseYear, kReleaseMonth, kReleaseDay), 1,                     \
    "release and date, as the autosave stores it")                                                              \
  F(ResetAutoSaves, true, 2, "1: an autosave of another version is thrown away")                           \
  F(AllowConsole, false, 2, "1: the console key opens the developer console")                               \
  X(double, U_TutorialBeaten, 0, 2, "1 once the tutorial was finished")                                         \
  X(double, U_ShopTutShown, 0, 2, "1 once the shop's tutorial was shown")                                       \
  X(double, U_PlayGame, 0, 2, "1 once a normal run may be started")                                             \
  X(double, U_ChallengeMode, 0, 2, "1 once the challenges are unlocked")                                        \
  X(double, U_Cosmetics, 0, 2, "1 once the cosmetics are unlocked")                                             \
  X(double, U_Warehouse, 0, 2, "1 once the warehouse is unlocked")                                              \
  X(double, U_CustomMode, 0, 2, "1 once the custom mode is unlocked")                                           \
  X(std::vector<double>, U_SV, firstOwned(13), 2, "supervisors owned, 13; the first from the start")            \
  X(std::vector<double>, SV_HS, (std::vector<double>(13, 0)), 2, "best score under each supervisor")            \
  X(std::vector<double>, SvWins, (std::vector<double>(13, 0)), 2, "wins under each supervisor")                 \
  X(std::vector<double>, BeatChallenge, (std::vector<double>(12, 0)), 2, "1 for each challenge beaten")         \
  X(std::vector<double>, ChallengeHS, (std::vector<double>(12, 0)), 2, "best score of each challenge")          \
  X(std::vector<double>, ChWins, (std::vector<double>(12, 0)), 2, "wins of each challenge")                     \
  X(double, GlorpTrialsHSLvl1, 0, 2, "best score of trial level 1")                                             \
  X(double, GlorpTrialsHSLvl2, 0, 2, "best score of trial level 2")                                             \
  X(double, GlorpTrialsHSLvl3, 0, 2, "best score of trial level 3")                                             \
  X(double, GlorpTrialsHSLvl4, 0, 2, "best score of trial level 4")                                             \
  X(double, GlorpTrialsHSLvl5, 0, 2, "best score of trial level 5")                                             \
  X(double, BeatGlorpTrialsLvl1, 0, 2, "1 once trial level 1 was beaten")                                       \
  X(double, BeatGlorpTrialsLvl2, 0, 2, "1 once trial level 2 was beaten")                                       \
  X(double, BeatGlorpTrialsLvl3, 0, 2, "1 once trial level 3 was beaten")                                       \
  X(double, BeatGlorpTrialsLvl4, 0, 2, "1 once trial level 4 was beaten")                                       \
  X(double, BeatGlorpTrialsLvl5, 0, 2, "1 once trial level 5 was beaten")                                       \
  X(double, GlorpTrialsWinsLvl1, 0, 2, "wins of trial level 1")                                                 \
  X(double, GlorpTrialsWinsLvl2, 0, 2, "wins of trial level 2")                                                 \
  X(double, GlorpTrialsWinsLvl3, 0, 2, "wins of trial level 3")                                                 \
  X(double, GlorpTrialsWinsLvl4, 0, 2, "wins of trial level 4")                                                 \
  X(double, GlorpTrialsWinsLvl5, 0, 2, "wins of trial level 5")                                                 \
  X(double, PrestigeLvl, 0, 2, "highest prestige level reached")                                                \
  X(double, Warehouse_Tutorial_Seen, 0, 2, "1 once the warehouse's tutorial was shown")                         \
  X(std::vector<double>, U_Cosmo_GlorpSkin, firstOwned(21), 2, "ball skins owned, 21; the default from the start") \
  X(std::vector<double>, U_Cosmo_ItemSkin, (std::vector<double>(19, 0)), 2, "item skins owned, 19")             \
  X(std::vector<double>, ItemSkin_Toggle, (std::vector<double>(19, 0)), 2, "item skins worn, 0 = off")          \
  X(double, CheckedCosmo, 0, 2, "1 once the cosmetics screen was opened")                                       \
  X(double, CheckedWarehouse, 0, 2, "1 once the warehouse was opened")                                          \
  X(double, CheckedCustom, 0, 2, "1 once the custom mode was opened")                                           \
  X(double, CheckedChallenges, 0, 2, "1 once the challenges were opened")                                       \
  X(int, LvlUpFont1, 0, 6, "digit font of the level-up numbers, made at creation")                              \
  X(int, LvlUpFont2, 0, 6, "second digit font of the level-up numbers")                                         \
  X(int, LvlUpFont1Sm, 0, 6, "small digit font of the level-up numbers")                                        \
  X(int, LvlUpFont2Sm, 0, 6, "small second digit font of the level-up numbers")                                 \
  F(ControllerMode, false, 8, "1: a controller drives the input, the key bindings are not mapped")         \
  X(double, KBind_Aim, 2, 8, "aim binding; 1..5 mouse buttons, else a virtual-key code")                        \
  X(double, KBind_LaunchGlorp, 1, 8, "launch binding")                                                          \
  X(double, KBind_PauseGame, 27, 8, "pause binding")                                                            \
  X(double, KBind_ToggleConsole, 13, 8, "console binding")                                                      \
  X(double, KBind_SellItem, 2, 8, "sell binding")                                                               \
  X(double, KBind_ToggleFullScreen, 70, 8, "full-screen binding")                                               \
  X(double, KBind_PressButton, 1, 8, "button press binding")                                                    \
  X(double, KBind_QuickRestart, 82, 8, "quick restart binding")                                                 \
  X(double, CBind_Aim, 2, 8, "controller aim binding")                                                          \
  X(double, CBind_LaunchGlorp, 1, 8, "controller launch binding")                                               \
  X(double, CBind_PauseGame, 27, 8, "controller pause binding")                                                 \
  X(double, CBind_ToggleConsole, 13, 8, "controller console binding")                                           \
  X(double, CBind_SellItem, 2, 8, "controller sell binding")                                                    \
  X(double, GBind_PressButton, 1, 8, "controller button press binding")

// X(type, name, default, step, save, meaning); F(name, default, step, save, meaning) for a flag
#define GLORP_GAME_GLOBALS(X, F)                                                                                   \
  X(double, MusicGain, 1, 3, kNotSaved, "music volume 0..1; 0 in a muted play-test build")                      \
  X(double, SFXGain, 1, 3, kNotSaved, "sound volume 0..1; 0 in a muted play-test build")                        \
  X(bool, isUsingLargeFonts, true, 4, kNotSaved, "the layout's large text")                                     \
  X(std::int64_t, GameSeed, 0, 4, whole(0, kSeeds), "seed of this run; the generator's at creation")            \
  X(std::string, OriginSeed, "0", 4, kNotSaved, "seed the run started from, as shown: digits, zeros kept")     \
  X(double, GameMode, 0, 5, kNotSaved, "0 while no ball is in play")                                 \
  F(PauseGame, false, 5, kNotSaved, "1 while play is paused")                                               \
  X(double, PauseCoolDown, 0, 5, kNotSaved, "frames before the pause key works again")                          \
  X(double, PrepDelay, 0, 5, kNotSaved, "1 while a round's preparation waits")                          \
  F(RestartReady, false, 5, kNotSaved, "1 once the end screen's restart button may act")                               \
  X(double, TutSeq, -1, 5, kNotSaved, "step of the tutorial; -1 outside it")                                    \
  X(Id, TargetGlorp, kNoneTarget, 5, kNotSaved, "ball in play; kNoneTarget while none")                    \
  X(Id, FirstPeg, kNone, 5, kNotSaved, "first peg popped in the shot")                                                 \
  X(Id, TransferCompId, kNone, 5, kNotSaved, "rung a merge copies from")                                   \
  X(Id, TransferMerge, kNone, 5, kNotSaved, "peg id a merge leaves on its cell")                                      \
  X(Id, SelectI, kNone, 5, kNotSaved, "the item picked up; kNone while none")                                                      \
  X(double, JitterFrame, 0, 5, kNotSaved, "the wobble clock, 0..2 in steps of 0.2")                             \
  F(ToggleMindsEye, false, 5, kNotSaved, "1 while the mind's eye view is up")                               \
  F(ConsoleMode, false, 5, kNotSaved, "1 while the developer console is open")                              \
  X(double, ParticleLvl, 1, 5, kNotSaved, "particle setting")                                                   \
  X(double, BGAnim, 1, 5, kNotSaved, "1: the backgrounds animate")                                              \
  X(double, ItemSfx, 1, 5, kNotSaved, "1: items play their sounds")                                             \
  X(double, FullScreen, 0, 5, kNotSaved, "1 in full screen")                                                    \
  X(double, AspectRatio, 16.0 / 9.0, 5, kNotSaved, "the display's width over height at creation")               \
  X(std::string, GlorpCosmetic, "default", 5, kNotSaved, "the ball skin worn")                                  \
  X(double, LocalNumber, 0, 5, kNotSaved, "language of the text sheets")                                        \
  X(double, Money, 3, 7, real(0, kCount), "coins of the run")                                                   \
  X(double, Lives, 5, 7, whole(0, 10), "lives left")                                                            \
  X(double, DefLives, 5, 7, kNotSaved, "lives a run starts with")                                               \
  X(double, MaxLives, DefLives, 7, whole(0, 10), "most lives the heart row holds")                              \
  X(double, Goal, 0, 7, real(-1, kHuge), "score the round asks for")                                            \
  X(double, CurrentRnd, 1, 7, whole(1, kMaxRestoredRounds), "round being played, from 1")                       \
  X(double, Zone, 0, 7, whole(0, 5), "zone of the run; 0 until the first door closes")                          \
  X(double, Stars, 0, 7, kNotSaved, "stars earned, shown by the end screens")                                                             \
  X(double, Prestige, 0, 7, whole(0, 1e6), "prestige of the run")                                               \
  X(double, MaxRestocks, 10000, 7, kNotSaved, "most restocks a run may take")                                   \
  X(double, ChallengesCount, 15, 7, kNotSaved, "number of challenges")                                          \
  X(double, MaxSpd, 28, 7, kNotSaved, "ball's top speed")                                                       \
  X(double, DefFric, 0.08, 7, kNotSaved, "ball's friction")                                                     \
  X(double, Gravity, 1.75, 7, kNotSaved, "ball's gravity")                                                      \
  X(double, RollSpd, 0.18, 7, kNotSaved, "ball's rolling speed")                                                \
  X(double, SetBindMode, 0, 8, kNotSaved, "binding being set; 0 none")                                          \
  X(double, BindDelay, 0, 8, kNotSaved, "frames before a binding can be set again")                             \
  X(double, B_AimKeyDown, 0, 8, kNotSaved, "aim binding held")                                                  \
  X(double, B_AimKeyPressed, 0, 8, kNotSaved, "aim binding pressed this frame")                                 \
  X(double, B_AimKeyReleased, 0, 8, kNotSaved, "aim binding released this frame")                               \
  X(double, B_LaunchKeyDown, 0, 8, kNotSaved, "launch binding held")                                            \
  X(double, B_LaunchKeyPressed, 0, 8, kNotSaved, "launch binding pressed this frame")                           \
  X(double, B_LaunchKeyReleased, 0, 8, kNotSaved, "launch binding released this frame")                         \
  X(double, B_PauseKeyDown, 0, 8, kNotSaved, "pause binding held")                                              \
  X(double, B_PauseKeyPressed, 0, 8, kNotSaved, "pause binding pressed this frame")                             \
  X(double, B_PauseKeyReleased, 0, 8, kNotSaved, "pause binding released this frame")                           \
  X(double, B_ConsoleKeyDown, 0, 8, kNotSaved, "console binding held")                                          \
  X(double, B_ConsoleKeyPressed, 0, 8, kNotSaved, "console binding pressed this frame")                         \
  X(double, B_ConsoleKeyReleased, 0, 8, kNotSaved, "console binding released this frame")                       \
  X(double, B_SellItemKeyDown, 0, 8, kNotSaved, "sell binding held")                                            \
  X(double, B_SellItemKeyPressed, 0, 8, kNotSaved, "sell binding pressed this frame")                           \
  X(double, B_SellItemKeyReleased, 0, 8, kNotSaved, "sell binding released this frame")                         \
  X(double, B_PressDown, 0, 8, kNotSaved, "button press binding held")                                          \
  X(double, B_Press, 0, 8, kNotSaved, "button press binding pressed this frame")                                \
  X(double, B_PressRelease, 0, 8, kNotSaved, "button press binding released this frame")                        \
  X(double, B_FullScreenPress, 0, 8, kNotSaved, "full-screen binding pressed this frame")                       \
  X(double, B_QuickRestartDown, 0, 8, kNotSaved, "quick restart binding held")                                  \
  X(bool, consume_B_PressRelease, false, 8, kNotSaved, "the press's release was taken by a button")             \
  X(std::vector<double>, GlorpTrialLvlThemeCol, (std::vector<double>{16763904, 65280, 44799, 6684927, 153}), 10, \
    kNotSaved, "theme colour of trial levels 1..5")                                                             \
  X(std::vector<double>, GX_TierTimelineRound,                                                                  \
    (std::vector<double>{3, 23, 43, 66, 74, 4, 18, 28, 51, 76, 14, 26, 43, 53, 71, 4, 23, 51, 63, 80, 3, 23, 31,   \
                         54, 78}),                                                                              \
    10, kNotSaved, "round of each tier on the timeline: entry 5 x level + (tier - 1), levels 0..4")            \
  X(Id, CursTar, kNone, 0, kNotSaved, "the cursor's hover target; kept by the cursor")                          \
  X(double, numTouches, 0, 0, kNotSaved, "touch points held this frame; kept by the touch counter")            \
  X(bool, is4IsTo3Screen, false, 0, kNotSaved, "the display is close to 4:3; kept by the screen adapter")

}  // namespace glorp
