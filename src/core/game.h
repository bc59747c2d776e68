// The root entity GAME and the cross-room globals every subsystem reads by name.
// GAME is made once in the boot room, after the preference store is loaded, and is
// never destroyed; its creation handler gives every global its default.
#pragma once

#include <string>
#include <vector>

#include "platform/entity.h"

namespace glorp {

// Release this build belongs to. The version text takes its date from here rather than
// from the compiler, so a rebuild of the same release keeps every player's autosave.
inline constexpr const char* kReleaseNumber = "1.4.2";
inline constexpr int kReleaseYear = 2025, kReleaseMonth = 3, kReleaseDay = 14;

// "1.4.2 (YYYYMMDD)": month and day padded to two digits, the year as it is.
std::string makeGameVersion(int year, int month, int day);

class GAME : public Entity {
  GLORP_ENTITY(GAME, Entity)
 public:
  // Version and switches.
  std::string GameVersion;
  double ResetAutoSaves = 1;
  double AllowConsole = 0;
  double ControllerMode = 0;

  // Lasting progress, filled from the saved records.
  double U_TutorialBeaten = 0;
  double U_ShopTutShown = 0;
  double U_PlayGame = 0;
  double U_ChallengeMode = 0;
  double U_Cosmetics = 0;
  double U_Warehouse = 0;
  double U_CustomMode = 0;
  std::vector<double> U_SV;           // 13, supervisor 0 owned from the start
  std::vector<double> SV_HS;          // 13
  std::vector<double> SvWins;         // 13
  std::vector<double> BeatChallenge;  // 12
  std::vector<double> ChallengeHS;    // 12
  std::vector<double> ChWins;         // 12
  double GlorpTrialsHSLvl1 = 0, GlorpTrialsHSLvl2 = 0, GlorpTrialsHSLvl3 = 0, GlorpTrialsHSLvl4 = 0,
         GlorpTrialsHSLvl5 = 0;
  double BeatGlorpTrialsLvl1 = 0, BeatGlorpTrialsLvl2 = 0, BeatGlorpTrialsLvl3 = 0, BeatGlorpTrialsLvl4 = 0,
         BeatGlorpTrialsLvl5 = 0;
  double GlorpTrialsWinsLvl1 = 0, GlorpTrialsWinsLvl2 = 0, GlorpTrialsWinsLvl3 = 0, GlorpTrialsWinsLvl4 = 0,
         GlorpTrialsWinsLvl5 = 0;
  double PrestigeLvl = 0;
  double Warehouse_Tutorial_Seen = 0;
  std::vector<double> U_Cosmo_GlorpSkin;  // 21, the default skin owned
  std::vector<double> U_Cosmo_ItemSkin;   // 19
  std::vector<double> ItemSkin_Toggle;    // 19, 0 = off
  double CheckedCosmo = 0;
  double CheckedWarehouse = 0;
  double CheckedCustom = 0;
  double CheckedChallenges = 0;

  // Bindings: 1..5 are mouse buttons, anything else a virtual-key code.
  double KBind_Aim = 2;
  double KBind_LaunchGlorp = 1;
  double KBind_PauseGame = 27;
  double KBind_ToggleConsole = 13;
  double KBind_SellItem = 2;
  double KBind_ToggleFullScreen = 70;
  double KBind_PressButton = 1;
  double KBind_QuickRestart = 82;
  double CBind_Aim = 2, CBind_LaunchGlorp = 1, CBind_PauseGame = 27, CBind_ToggleConsole = 13,
         CBind_SellItem = 2;
  double GBind_PressButton = 1;

  // Digit fonts of the level-up numbers (font numbers for Gfx::setFont).
  int LvlUpFont1 = 0, LvlUpFont2 = 0, LvlUpFont1Sm = 0, LvlUpFont2Sm = 0;

  void onCreate() override;
  void onBeginStep() override;
  void onRoomStart() override;
  void onGameEnd() override;
  void reflect(FieldVisitor& v) override;

  // The wobble clock; the last thing the begin update does.
  static void stepJitterFrame();
};

// ---- run values and run-wide constants ----
extern double Money, Lives, DefLives, MaxLives, Goal, CurrentRnd, Zone, Stars, Prestige, MaxRestocks,
    ChallengesCount;

// ---- run state ----
extern double GameMode, PauseGame, PauseCoolDown, PrepDelay, RestartReady, TutSeq;
extern Id TargetGlorp, FirstPeg, TransferCompId, TransferMerge, SelectI;
extern double JitterFrame, ToggleMindsEye, ConsoleMode, GameSeed, OriginSeed;

// ---- ball physics ----
extern double MaxSpd, DefFric, Gravity, RollSpd;

// ---- settings ----
extern double MusicGain, SFXGain, ParticleLvl, BGAnim, ItemSfx, FullScreen, AspectRatio;
extern bool isUsingLargeFonts;
extern std::string GlorpCosmetic;
extern double LocalNumber;

// ---- binding state and input flags (mapped each frame in GAME's begin update) ----
extern double SetBindMode, BindDelay;
extern double B_AimKeyDown, B_AimKeyPressed, B_AimKeyReleased;
extern double B_LaunchKeyDown, B_LaunchKeyPressed, B_LaunchKeyReleased;
extern double B_PauseKeyDown, B_PauseKeyPressed, B_PauseKeyReleased;
extern double B_ConsoleKeyDown, B_ConsoleKeyPressed, B_ConsoleKeyReleased;
extern double B_SellItemKeyDown, B_SellItemKeyPressed, B_SellItemKeyReleased;
extern double B_PressDown, B_Press, B_PressRelease, B_FullScreenPress, B_QuickRestartDown;
extern bool consume_B_PressRelease;

// ---- trials tables (constant) ----
extern std::vector<double> GlorpTrialLvlThemeCol;  // 5 colours, trial levels 1..5
extern std::vector<double> GX_TierTimelineRound;   // 25: entry 5 x level + (tier - 1)

// ---- set by the cursor, the touch counter and the screen adapter; defined here so every
// layer can name them ----
extern Id CursTar;           // hover target, -1 none
extern double numTouches;    // touch points held this frame
extern bool is4IsTo3Screen;  // the display is close to 4:3

// Every global above with its name, in the order GAME sets them (dumps and tests).
void reflectGlobals(FieldVisitor& v);

// The one GAME, or nullptr before the boot room made it.
GAME* game();

}  // namespace glorp
