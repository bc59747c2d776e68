// The game's rooms and layers. The boot room holds the entities that live for the whole
// game; each later room starts with what its screens place in it.
#include "shell/rooms.h"

#include "board/board_room.h"
#include "core/host_place.h"
#include "platform/world.h"
#include "shop/sell_button.h"

namespace glorp {

namespace {

// Lower depth draws on top.
struct LayerDef {
  const char* name;
  double depth;
};
constexpr LayerDef kLayers[] = {
    {"Cursor", -1000},  {"UnderCursor", -900}, {"Buttons_Top", -800}, {"Prompts", -700},
    {"Buttons", -600},  {"GAME", -500},        {"Ent", -100},         {"LevelEnt1", 0},
    {"LevelEnt2", 100}, {"Boundaries", 300},   {"ScreenShake", 400},  {"RealBackground", 500},
    {"ZorezirorEmote", -750}, {"FallingObjects", 450},
};

RoomDef bare(const char* name, std::vector<Placement> placements) {
  RoomDef r;
  r.name = name;
  r.placements = std::move(placements);
  return r;
}

// Every screen from the splash on has the effects owner, so a burst anywhere finds it.
RoomDef room(const char* name, std::vector<Placement> placements = {}) {
  RoomDef r;
  r.name = name;
  r.placements.push_back({"ParticleSetupOv", 0, 0, "GAME", {}});
  for (Placement& p : placements) r.placements.push_back(std::move(p));
  return r;
}

// The backdrop's holder, behind everything in the room.
Placement backdropHolder() {
  return {"BGMGMT", -300, -642, "GAME", [](Entity& e) { e.setDepth(1200); }};
}

// The on-screen pause button of the board rooms, top right.
Placement pauseButton() { return {"PauseBtn", 1846, 78, "Buttons", {}}; }

// The play field's panel (behind the board) and frame (round the walls), the HUD, and the
// host's controller; the main room also places a first host, resting until asked.
RoomDef withHud(RoomDef r, bool host) {
  auto& p = r.placements;
  p.push_back({"PlaySpace", 0, 0, "ScreenShake", [](Entity& e) { e.setDepth(480); }});
  p.push_back({"GameFrame", 0, 0, "Boundaries", [](Entity& e) { e.setDepth(310); }});
  p.push_back({"PipesL", 0, 0, "Boundaries", [](Entity& e) { e.setDepth(311); }});
  p.push_back({"DrawHUD", 0, 0, "Ent", {}});
  // The assist's switch, beside the top of its panel: clear of the host and the board,
  // and inside the 4:3 view.
  p.push_back({"AssistModeBtn", 312, 850, "Buttons", {}});
  p.push_back({"ZaruMGMT", kHostX, kHostY, "GAME", {}});
  if (host) p.push_back({"Zaru", kHostX, kHostY, "LevelEnt1", {}});
  p.push_back(pauseButton());
  return r;
}

}  // namespace

void registerGame() {
  for (const LayerDef& l : kLayers) World::defineLayer(l.name, l.depth);

  // Boot: the games-service holder asks whether a player is signed in, then the preference
  // store loads (at once, or when the holder's answers come) and asks for the splash room;
  // then GAME, which reads the store, then the run controller the splash already fades with.
  World::defineRoom(bare("Roo_PreInit", {
                                            {"GooglePlayServices", 0, 0, "GAME", {}},
                                            {"GameCenter", 0, 0, "GAME", {}},
                                            {"playerprefs", 0, 0, "GAME", {}},
                                            {"SaveDataMGMT", 0, 0, "GAME", {}},
                                            {"Debug", 0, 0, "GAME", {}},
                                            {"GAME", 0, 0, "GAME", {}},
                                            {"LvlMGMT", 96, 96, "GAME", {}},
                                            {"WideAspectRatioManager", 0, 0, "GAME", {}},
                                        }));
  // Splash: the saved records are asked for here, after GAME has chosen English.
  World::defineRoom(room("Roo_ZRK", {{"InnateLoad", 0, 0, "GAME", {}},
                                     {"TitleMGMT", 0, 0, "GAME", {}},
                                     {"SplashObj", 960, 540, "LevelEnt1", {}}}));
  World::defineRoom(room("Roo_TitleMenu", {
                                              {"ParticleSetupTitle", 0, 0, "GAME", {}},
                                              {"TitleBG", 960, 540, "RealBackground", {}},
                                              {"GlorpTube", 1372, 341, "LevelEnt2", {}},
                                              {"TitleGlorp", 1372, 330, "LevelEnt1", {}},
                                              {"WarehouseBtn", 594, 718, "Buttons", {}},
                                              {"TutBtn", 850, 696, "Buttons", {}},
                                              {"PlayBtn", 1090, 740, "Buttons", {}},
                                              {"LoadGameBtn", 1069, 715, "Buttons", {}},
                                              {"SettingsBtn", 919, 893, "Buttons", {}},
                                              {"CreditsBtn", 1356, 750, "Buttons", {}},
                                              {"QuitBtn", 919, 990, "Buttons", {}},
                                              {"CommunityBtn", 1558, 923, "Buttons", {}},
                                              {"WikiBtn", 1558, 923, "Buttons", {}},
                                              {"LocalizeBtn", 1610, 540, "Buttons", {}},
                                              {"BuildInfo", 0, 0, "Buttons", {}},
                                          }));
  World::defineRoom(room("Roo_GameMode", {
                                             {"GameModeBG", 0, 0, "RealBackground", {}},
                                             {"GameModeTxt", 951, 167, "LevelEnt1", {}},
                                             {"GMScreen1", 646, 842, "LevelEnt2", {}},
                                             {"GMScreen2", 757, 515, "LevelEnt2", {}},
                                             {"GMScreen3", 1211, 626, "LevelEnt2", {}},
                                             {"GMScreen4", 1141, 851, "LevelEnt2", {}},
                                             {"GMComponent3", 904, 837, "LevelEnt1", {}},
                                             {"GMBtn_ModeClassic", 639, 520, "Buttons", {}},
                                             {"GMBtn_ModeCustom", 876, 512, "Buttons", {}},
                                             {"SeedInputBox", 600, 810, "Buttons", {}},
                                             {"JumbleSeedBtn", 804, 810, "Buttons", {}},
                                             {"GMBtn_Next", 1137, 856, "Buttons", {}},
                                             {"GMBtn_Challenges", 1210, 626, "Buttons", {}},
                                             {"GMBackBtn", 124, 85, "Buttons", {}},
                                         }));
  // The controller comes after the name plate and the portraits it sets up; the screen
  // adapter moves everything to its place as the room starts.
  World::defineRoom(room("Roo_SuperVisor", {{"SupervisorBG", 960, 540, "RealBackground", {}},
                                            {"SVTopBar", 953, 158, "Buttons", {}},
                                            {"StarCounterSV", 1623, 105, "Buttons", {}},
                                            {"SVNameTag", 960, 845, "Ent", {}},
                                            {"SupervisorPreviewLEFT", 643, 445, "LevelEnt1", {}},
                                            {"SupervisorPreviewRIGHT", 1275, 445, "LevelEnt1", {}},
                                            {"SupervisorPreviewMAIN", 959, 468, "LevelEnt1", {}},
                                            {"SVBtn_SwitchArrowL", 580, 637, "Buttons", {}},
                                            {"SVBtn_SwitchArrowR", 1350, 637, "Buttons", {}},
                                            {"SVBtn_StartShift", 1280, 869, "Buttons", {}},
                                            {"GMBackBtn", 124, 85, "Buttons", {}},
                                            {"SupervisorMGMT", 0, 0, "GAME", {}}}));
  // The tier texts and the controller come before the frame, whose first look reads them;
  // the screen adapter moves everything to its place as the room starts.
  World::defineRoom(room("Roo_Challenges", {{"ChallengesBGTile", 0, 0, "RealBackground", {}},
                                            {"ChallengesBG", 960, 540, "RealBackground", {}},
                                            {"GlorpTrialsMenuMGMT", 0, 0, "GAME", {}},
                                            {"ChallengesMGMT", 0, 0, "GAME", {}},
                                            {"ChallengesTxt", 954, 252, "LevelEnt1", {}},
                                            {"CHScreen", 962, 595, "LevelEnt2", {}},
                                            {"CHPageBack", 590, 710, "Buttons", {}},
                                            {"ChPageNext", 1337, 710, "Buttons", {}},
                                            {"CHGoBtn", 1140, 490, "Buttons", {}},
                                            {"GMBackBtn", 124, 85, "Buttons", {}}}));
  World::defineRoom(withHud(withBoard(room("Roo_Main", {{"ItemMGMT", 0, 0, "GAME", {}},
                                                        {"UnqItemMGMT", 0, 0, "GAME", {}},
                                                        {"SellItemBtn", kSellBtnX, kSellBtnY, "Buttons", {}},
                                                        backdropHolder()})),
                            true));
  // The lesson's manager comes first: its step is set before the board reads it.
  World::defineRoom(withHud(withBoard(room("Roo_Tutorial", {{"TutMGMT", 0, 0, "Prompts", {}},
                                                            backdropHolder(),
                                                            {"UnqItemMGMT", 0, 0, "GAME", {}}})),
                            false));
  // The panel comes before the controller, which moves it, and before the mode tab, which
  // takes its two places from it.
  World::defineRoom(room("Roo_Warehouse", {{"WarehouseBG", 960, 540, "RealBackground", {}},
                                           {"WH_FallingBGObjCreator", 0, 0, "GAME", {}},
                                           {"WarehouseGUI", 960, 635, "LevelEnt1", {}},
                                           {"WarehouseTitleTxt", 1190, 115, "LevelEnt1", {}},
                                           {"WH_BackBtn", 64, 65, "Buttons", {}},
                                           {"StarCounterSV", 1623, 105, "Buttons", {}},
                                           {"WarehouseMGMT", 0, 0, "GAME", {}},
                                           {"WarehouseGUIModeBtn", 0, 0, "Buttons", {}}}));
  World::defineRoom(room("Roo_Cosmetics"));
  World::defineRoom(room("Roo_Credits", {{"DrawCredits", 0, 0, "LevelEnt1", {}}}));
  World::setFirstRoom("Roo_PreInit");
}

}  // namespace glorp
