// GAME's handlers and the globals it gives their defaults.
#include "core/game.h"

#include <cstdio>

#include "core/cursor.h"
#include "core/input_flags.h"
#include "core/localisation.h"
#include "core/names.h"
#include "core/seams.h"
#include "platform/audio.h"
#include "platform/canvas.h"
#include "platform/gfx.h"
#include "platform/input.h"
#include "platform/rng.h"
#include "platform/services.h"
#include "platform/sprite.h"
#include "platform/storage.h"
#include "platform/window.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(GAME)

// ---- globals, with the values they hold before GAME first sets them ----
double Money = 3, Lives = 5, DefLives = 5, MaxLives = 5, Goal = 0, CurrentRnd = 1, Zone = 0, Stars = 0,
       Prestige = 0, MaxRestocks = 10000, ChallengesCount = 15;
double GameMode = 0, PauseGame = 0, PauseCoolDown = 0, PrepDelay = 0, RestartReady = 0, TutSeq = -1;
Id TargetGlorp = kNoneTarget, FirstPeg = kNone, TransferCompId = kNone, TransferMerge = kNone,
   SelectI = kNone;
double JitterFrame = 0, ToggleMindsEye = 0, ConsoleMode = 0, GameSeed = 0, OriginSeed = 0;
double MaxSpd = 28, DefFric = 0.08, Gravity = 1.75, RollSpd = 0.18;
double MusicGain = 1, SFXGain = 1, ParticleLvl = 1, BGAnim = 1, ItemSfx = 1, FullScreen = 0,
       AspectRatio = 16.0 / 9.0;
bool isUsingLargeFonts = true;
std::string GlorpCosmetic = "default";
double LocalNumber = 0;
double SetBindMode = 0, BindDelay = 0;
double B_AimKeyDown = 0, B_AimKeyPressed = 0, B_AimKeyReleased = 0;
double B_LaunchKeyDown = 0, B_LaunchKeyPressed = 0, B_LaunchKeyReleased = 0;
double B_PauseKeyDown = 0, B_PauseKeyPressed = 0, B_PauseKeyReleased = 0;
double B_ConsoleKeyDown = 0, B_ConsoleKeyPressed = 0, B_ConsoleKeyReleased = 0;
double B_SellItemKeyDown = 0, B_SellItemKeyPressed = 0, B_SellItemKeyReleased = 0;
double B_PressDown = 0, B_Press = 0, B_PressRelease = 0, B_FullScreenPress = 0, B_QuickRestartDown = 0;
bool consume_B_PressRelease = false;
std::vector<double> GlorpTrialLvlThemeCol;
std::vector<double> GX_TierTimelineRound;
Id CursTar = kNone;
double numTouches = 0;
bool is4IsTo3Screen = false;

std::string makeGameVersion(int year, int month, int day) {
  char date[32];
  std::snprintf(date, sizeof date, "%d%02d%02d", year, month, day);
  return std::string(kReleaseNumber) + " (" + date + ")";
}

GAME* game() { return rt().first<GAME>(); }

namespace {

// Digit strips for the level-up numbers: ten frames, one glyph each, in our own colours.
struct DigitFontLook {
  const char* sprite;
  int size;
  int colour;
  int outline;
};
constexpr DigitFontLook kDigitFonts[4] = {
    {"spr_LvlUpFont1", 64, rgb(255, 255, 255), rgb(40, 20, 70)},
    {"spr_LvlUpFont2", 64, rgb(255, 230, 90), rgb(90, 40, 10)},
    {"spr_LvlUpFont1Sm", 40, rgb(255, 255, 255), rgb(40, 20, 70)},
    {"spr_LvlUpFont2Sm", 40, rgb(255, 230, 90), rgb(90, 40, 10)},
};

SpriteId digitSprite(const DigitFontLook& look) {
  SpriteId s = Sprites::find(look.sprite);
  if (s != kNoSprite) return s;
  SpriteDef def;
  def.name = look.sprite;
  def.width = look.size * 3 / 4;
  def.height = look.size + 8;
  def.xorigin = 0;
  def.yorigin = 0;
  def.frames = 10;
  def.speed = 0;
  def.group = "TxGrp_GUI_General";
  const int size = look.size, colour = look.colour, outline = look.outline;
  def.paint = [size, colour, outline](Canvas& c, int frame) {
    const std::string glyph(1, static_cast<char>('0' + frame));
    c.text(c.width() / 2.0, c.height() / 2.0, glyph, size, colour);
    c.outlineSilhouette(3, outline);
  };
  return Sprites::add(std::move(def));
}

const char* const kLegacyFiles[] = {"Score.save", "Bindings.save", "Localization.save", "Fullscreen.save",
                                    "Audio.save"};

const char* const kRequestedGroups[] = {
    "TxGrp_Gen",         "TxGrp_Title",     "TxGrp_Tutorial",        "TxGrp_GUI_General", "TxGrp_GUI_PartFx",
    "TxGrp_GUI_Shop",    "TxGrp_GUI_BM",    "TxGrp_GUI_Backgrounds", "TxGrp_PegsItems",   "TxGrp_Perks",
    "TxGrp_GUI_GameEnd", "TxGrp_GUI_Event", "TxGrp_GrabATron"};

}  // namespace

void GAME::onCreate() {
  persistent = true;

  // 1. Version.
  GameVersion = makeGameVersion(kReleaseYear, kReleaseMonth, kReleaseDay);

  // 2. Switches and lasting progress.
  ResetAutoSaves = 1;
  AllowConsole = 0;
  U_TutorialBeaten = 0;
  U_ShopTutShown = 0;
  U_PlayGame = 0;
  U_ChallengeMode = 0;
  U_Cosmetics = 0;
  U_Warehouse = 0;
  U_CustomMode = 0;
  U_SV.assign(13, 0);
  U_SV[0] = 1;
  SV_HS.assign(13, 0);
  SvWins.assign(13, 0);
  BeatChallenge.assign(12, 0);
  ChallengeHS.assign(12, 0);
  ChWins.assign(12, 0);
  GlorpTrialsHSLvl1 = GlorpTrialsHSLvl2 = GlorpTrialsHSLvl3 = GlorpTrialsHSLvl4 = GlorpTrialsHSLvl5 = 0;
  BeatGlorpTrialsLvl1 = BeatGlorpTrialsLvl2 = BeatGlorpTrialsLvl3 = BeatGlorpTrialsLvl4 =
      BeatGlorpTrialsLvl5 = 0;
  GlorpTrialsWinsLvl1 = GlorpTrialsWinsLvl2 = GlorpTrialsWinsLvl3 = GlorpTrialsWinsLvl4 =
      GlorpTrialsWinsLvl5 = 0;
  PrestigeLvl = 0;
  Warehouse_Tutorial_Seen = 0;
  U_Cosmo_GlorpSkin.assign(21, 0);
  U_Cosmo_GlorpSkin[0] = 1;
  U_Cosmo_ItemSkin.assign(19, 0);
  ItemSkin_Toggle.assign(19, 0);
  GlorpCosmetic = "default";
  CheckedCosmo = 0;
  CheckedWarehouse = 0;
  CheckedCustom = 0;
  CheckedChallenges = 0;

  // 3. Audio: a play-test build leaves a key in the store to start muted.
  if (!seams::FileExists("Playtest_Audio_F.save")) {
    MusicGain = 1;
    SFXGain = 1;
  } else {
    MusicGain = 0;
    SFXGain = 0;
  }
  Audio& audio = rt().audio();
  audio.setGroupGain(AudioGroup::General, 1, 1);
  audio.setGroupGain(AudioGroup::Music, MusicGain, 1);
  audio.setGroupGain(AudioGroup::Sfx, SFXGain, 1);
  audio.loadGroup(AudioGroup::General);
  audio.loadGroup(AudioGroup::Music);
  audio.loadGroup(AudioGroup::Sfx);

  // 4. Layout and seeds.
  isUsingLargeFonts = true;
  GameSeed = static_cast<double>(rt().rng().seed());
  OriginSeed = GameSeed;

  // 5. Run state, settings and the globals nothing reads yet.
  GameMode = 0;
  PauseGame = 0;
  PauseCoolDown = 0;
  PrepDelay = 0;
  RestartReady = 0;
  TutSeq = -1;
  TargetGlorp = kNoneTarget;
  FirstPeg = kNone;
  TransferCompId = kNone;
  TransferMerge = kNone;
  SelectI = kNone;
  JitterFrame = 0;
  ToggleMindsEye = 0;
  ConsoleMode = 0;
  ParticleLvl = 1;
  BGAnim = 1;
  ItemSfx = 1;
  FullScreen = 0;
  const Window& win = window();
  AspectRatio =
      win.displayHeight() > 0 ? static_cast<double>(win.displayWidth()) / win.displayHeight() : 16.0 / 9.0;
  GlorpCosmetic = "default";
  LocalNumber = 0;

  // 6. Digit fonts.
  Gfx& gfx = rt().gfx();
  LvlUpFont1 = gfx.makeDigitFont(digitSprite(kDigitFonts[0]));
  LvlUpFont2 = gfx.makeDigitFont(digitSprite(kDigitFonts[1]));
  LvlUpFont1Sm = gfx.makeDigitFont(digitSprite(kDigitFonts[2]));
  LvlUpFont2Sm = gfx.makeDigitFont(digitSprite(kDigitFonts[3]));

  // 7. Run values and physics; MaxLives copies DefLives, so DefLives comes first.
  Money = 3;
  Lives = 5;
  DefLives = 5;
  MaxLives = DefLives;
  Goal = 0;
  CurrentRnd = 1;
  Zone = 0;
  Stars = 0;
  Prestige = 0;
  MaxRestocks = 10000;
  ChallengesCount = 15;
  MaxSpd = 28;
  DefFric = 0.08;
  Gravity = 1.75;
  RollSpd = 0.18;

  // 8. Bindings and input flags.
  ControllerMode = 0;
  KBind_Aim = 2;
  KBind_LaunchGlorp = 1;
  KBind_PauseGame = 27;
  KBind_ToggleConsole = 13;
  KBind_SellItem = 2;
  KBind_ToggleFullScreen = 70;
  KBind_PressButton = 1;
  KBind_QuickRestart = 82;
  CBind_Aim = 2;
  CBind_LaunchGlorp = 1;
  CBind_PauseGame = 27;
  CBind_ToggleConsole = 13;
  CBind_SellItem = 2;
  SetBindMode = 0;
  BindDelay = 0;
  GBind_PressButton = 1;
  B_AimKeyDown = B_AimKeyPressed = B_AimKeyReleased = 0;
  B_LaunchKeyDown = B_LaunchKeyPressed = B_LaunchKeyReleased = 0;
  B_PauseKeyDown = B_PauseKeyPressed = B_PauseKeyReleased = 0;
  B_ConsoleKeyDown = B_ConsoleKeyPressed = B_ConsoleKeyReleased = 0;
  B_SellItemKeyDown = B_SellItemKeyPressed = B_SellItemKeyReleased = 0;
  B_PressDown = B_Press = B_PressRelease = B_FullScreenPress = B_QuickRestartDown = 0;
  consume_B_PressRelease = false;

  // 9. Texture groups: the splash's own at once, the rest queued in the order the title
  // needs them.
  TextureGroups::fetch("TxGrp_Splash");
  for (const char* g : kRequestedGroups) TextureGroups::request(g);

  // 10. Trials tables.
  GlorpTrialLvlThemeCol = {16763904, 65280, 44799, 6684927, 153};
  GX_TierTimelineRound = {3,  23, 43, 66, 74,   // level 0
                          4,  18, 28, 51, 76,   // level 1
                          14, 26, 43, 53, 71,   // level 2
                          4,  23, 51, 63, 80,   // level 3
                          3,  23, 31, 54, 78};  // level 4
}

void GAME::onBeginStep() {
  // Screenshot key, binding mapping, console gate and full-screen key, before the wobble clock.
  MapInputFlags(*this);
  stepJitterFrame();
}

void GAME::stepJitterFrame() {
  if (JitterFrame <= 1.8)
    JitterFrame += 0.2;
  else
    JitterFrame = 0;
}

void GAME::onRoomStart() {
  if (rt().room() == "Roo_ZRK") {
    rt().rng().randomize();
    LocalNumber = 0;
    Translation(0);
    InitTranslations();
    Storage& st = rt().storage();
    for (const char* f : kLegacyFiles)
      if (st.exists(f)) st.remove(f);
  }
  if (!rt().exists<CursorRecord>()) {
    const Input& in = rt().input();
    createNamed(named::Cursor, in.mouseX(), in.mouseY(), "Cursor");
  }
}

void GAME::onGameEnd() { rt().services().store().gameEnd(); }

void GAME::reflect(FieldVisitor& v) {
  v.field("GameVersion", GameVersion);
  v.field("ResetAutoSaves", ResetAutoSaves);
  v.field("AllowConsole", AllowConsole);
  v.field("ControllerMode", ControllerMode);
  v.field("U_TutorialBeaten", U_TutorialBeaten);
  v.field("U_ShopTutShown", U_ShopTutShown);
  v.field("U_PlayGame", U_PlayGame);
  v.field("U_ChallengeMode", U_ChallengeMode);
  v.field("U_Cosmetics", U_Cosmetics);
  v.field("U_Warehouse", U_Warehouse);
  v.field("U_CustomMode", U_CustomMode);
  v.field("U_SV", U_SV);
  v.field("SV_HS", SV_HS);
  v.field("SvWins", SvWins);
  v.field("BeatChallenge", BeatChallenge);
  v.field("ChallengeHS", ChallengeHS);
  v.field("ChWins", ChWins);
  v.field("GlorpTrialsHSLvl1", GlorpTrialsHSLvl1);
  v.field("GlorpTrialsHSLvl2", GlorpTrialsHSLvl2);
  v.field("GlorpTrialsHSLvl3", GlorpTrialsHSLvl3);
  v.field("GlorpTrialsHSLvl4", GlorpTrialsHSLvl4);
  v.field("GlorpTrialsHSLvl5", GlorpTrialsHSLvl5);
  v.field("BeatGlorpTrialsLvl1", BeatGlorpTrialsLvl1);
  v.field("BeatGlorpTrialsLvl2", BeatGlorpTrialsLvl2);
  v.field("BeatGlorpTrialsLvl3", BeatGlorpTrialsLvl3);
  v.field("BeatGlorpTrialsLvl4", BeatGlorpTrialsLvl4);
  v.field("BeatGlorpTrialsLvl5", BeatGlorpTrialsLvl5);
  v.field("GlorpTrialsWinsLvl1", GlorpTrialsWinsLvl1);
  v.field("GlorpTrialsWinsLvl2", GlorpTrialsWinsLvl2);
  v.field("GlorpTrialsWinsLvl3", GlorpTrialsWinsLvl3);
  v.field("GlorpTrialsWinsLvl4", GlorpTrialsWinsLvl4);
  v.field("GlorpTrialsWinsLvl5", GlorpTrialsWinsLvl5);
  v.field("PrestigeLvl", PrestigeLvl);
  v.field("Warehouse_Tutorial_Seen", Warehouse_Tutorial_Seen);
  v.field("U_Cosmo_GlorpSkin", U_Cosmo_GlorpSkin);
  v.field("U_Cosmo_ItemSkin", U_Cosmo_ItemSkin);
  v.field("ItemSkin_Toggle", ItemSkin_Toggle);
  v.field("CheckedCosmo", CheckedCosmo);
  v.field("CheckedWarehouse", CheckedWarehouse);
  v.field("CheckedCustom", CheckedCustom);
  v.field("CheckedChallenges", CheckedChallenges);
  v.field("KBind_Aim", KBind_Aim);
  v.field("KBind_LaunchGlorp", KBind_LaunchGlorp);
  v.field("KBind_PauseGame", KBind_PauseGame);
  v.field("KBind_ToggleConsole", KBind_ToggleConsole);
  v.field("KBind_SellItem", KBind_SellItem);
  v.field("KBind_ToggleFullScreen", KBind_ToggleFullScreen);
  v.field("KBind_PressButton", KBind_PressButton);
  v.field("KBind_QuickRestart", KBind_QuickRestart);
  v.field("CBind_Aim", CBind_Aim);
  v.field("CBind_LaunchGlorp", CBind_LaunchGlorp);
  v.field("CBind_PauseGame", CBind_PauseGame);
  v.field("CBind_ToggleConsole", CBind_ToggleConsole);
  v.field("CBind_SellItem", CBind_SellItem);
  v.field("GBind_PressButton", GBind_PressButton);
  v.field("LvlUpFont1", LvlUpFont1);
  v.field("LvlUpFont2", LvlUpFont2);
  v.field("LvlUpFont1Sm", LvlUpFont1Sm);
  v.field("LvlUpFont2Sm", LvlUpFont2Sm);
  reflectGlobals(v);
}

void reflectGlobals(FieldVisitor& v) {
  v.field("Money", Money);
  v.field("Lives", Lives);
  v.field("DefLives", DefLives);
  v.field("MaxLives", MaxLives);
  v.field("Goal", Goal);
  v.field("CurrentRnd", CurrentRnd);
  v.field("Zone", Zone);
  v.field("Stars", Stars);
  v.field("Prestige", Prestige);
  v.field("MaxRestocks", MaxRestocks);
  v.field("ChallengesCount", ChallengesCount);
  v.field("GameMode", GameMode);
  v.field("PauseGame", PauseGame);
  v.field("PauseCoolDown", PauseCoolDown);
  v.field("PrepDelay", PrepDelay);
  v.field("RestartReady", RestartReady);
  v.field("TutSeq", TutSeq);
  v.field("TargetGlorp", TargetGlorp);
  v.field("FirstPeg", FirstPeg);
  v.field("TransferCompId", TransferCompId);
  v.field("TransferMerge", TransferMerge);
  v.field("SelectI", SelectI);
  v.field("JitterFrame", JitterFrame);
  v.field("ToggleMindsEye", ToggleMindsEye);
  v.field("ConsoleMode", ConsoleMode);
  v.field("GameSeed", GameSeed);
  v.field("OriginSeed", OriginSeed);
  v.field("MaxSpd", MaxSpd);
  v.field("DefFric", DefFric);
  v.field("Gravity", Gravity);
  v.field("RollSpd", RollSpd);
  v.field("MusicGain", MusicGain);
  v.field("SFXGain", SFXGain);
  v.field("ParticleLvl", ParticleLvl);
  v.field("BGAnim", BGAnim);
  v.field("ItemSfx", ItemSfx);
  v.field("FullScreen", FullScreen);
  v.field("AspectRatio", AspectRatio);
  v.field("isUsingLargeFonts", isUsingLargeFonts);
  v.field("GlorpCosmetic", GlorpCosmetic);
  v.field("LocalNumber", LocalNumber);
  v.field("SetBindMode", SetBindMode);
  v.field("BindDelay", BindDelay);
  v.field("B_AimKeyDown", B_AimKeyDown);
  v.field("B_AimKeyPressed", B_AimKeyPressed);
  v.field("B_AimKeyReleased", B_AimKeyReleased);
  v.field("B_LaunchKeyDown", B_LaunchKeyDown);
  v.field("B_LaunchKeyPressed", B_LaunchKeyPressed);
  v.field("B_LaunchKeyReleased", B_LaunchKeyReleased);
  v.field("B_PauseKeyDown", B_PauseKeyDown);
  v.field("B_PauseKeyPressed", B_PauseKeyPressed);
  v.field("B_PauseKeyReleased", B_PauseKeyReleased);
  v.field("B_ConsoleKeyDown", B_ConsoleKeyDown);
  v.field("B_ConsoleKeyPressed", B_ConsoleKeyPressed);
  v.field("B_ConsoleKeyReleased", B_ConsoleKeyReleased);
  v.field("B_SellItemKeyDown", B_SellItemKeyDown);
  v.field("B_SellItemKeyPressed", B_SellItemKeyPressed);
  v.field("B_SellItemKeyReleased", B_SellItemKeyReleased);
  v.field("B_PressDown", B_PressDown);
  v.field("B_Press", B_Press);
  v.field("B_PressRelease", B_PressRelease);
  v.field("B_FullScreenPress", B_FullScreenPress);
  v.field("B_QuickRestartDown", B_QuickRestartDown);
  v.field("consume_B_PressRelease", consume_B_PressRelease);
  v.field("GlorpTrialLvlThemeCol", GlorpTrialLvlThemeCol);
  v.field("GX_TierTimelineRound", GX_TierTimelineRound);
  v.field("CursTar", CursTar);
  v.field("numTouches", numTouches);
  v.field("is4IsTo3Screen", is4IsTo3Screen);
}

}  // namespace glorp
