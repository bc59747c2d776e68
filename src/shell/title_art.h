// Pictures and sounds of the splash, the title and the credits, painted and synthesised by
// our own code. They register themselves when the game starts.
#pragma once

namespace glorp::spr {

// Splash ("TxGrp_Splash").
inline constexpr const char* kSplashStudio = "spr_SplashStudio";
inline constexpr const char* kSplashPartner = "spr_SplashPartner";

// Title ("TxGrp_Title").
inline constexpr const char* kTitleBG = "spr_TitleBG_L";
inline constexpr const char* kTitlePipesL = "spr_TitlePipesL";
inline constexpr const char* kTitlePipesR = "spr_TitlePipesR";
inline constexpr const char* kTitleBubble = "spr_TitleBubble";
inline constexpr const char* kPlayBtn = "spr_PlayBtn_L";
inline constexpr const char* kLoadGameBtn = "spr_LoadGameBtn_L";
inline constexpr const char* kDelAutoSaveBtn = "spr_DelAutoSaveBtn_L";
inline constexpr const char* kDelAutoSaveHeld = "spr_DelAutoSaveHeld_L";  // frame: the hold gauge, 0..8
inline constexpr const char* kTutBtn = "spr_TutBtn_L";
inline constexpr const char* kTutBtnGrey = "spr_TutBtnGrey_L";
inline constexpr const char* kTutLock = "spr_TutLock_L";
inline constexpr const char* kWarehouseBtn = "spr_WarehouseBtn_L";
inline constexpr const char* kWarehouseLock = "spr_WarehouseLock";
inline constexpr const char* kOptionsBtn = "spr_OptionsBtn_L";
inline constexpr const char* kCreditsBtn = "spr_CreditsBtn_L";
inline constexpr const char* kCommunityBtn = "spr_CommunityBtn_L";
inline constexpr const char* kWikiBtn = "spr_WikiBtn_L";
inline constexpr const char* kGlorpTube = "spr_GlorpTube_L";
inline constexpr const char* kGlorpFlush = "spr_GlorpFlush_L";
inline constexpr const char* kTitleGlorp = "spr_TitleGlorp";
inline constexpr const char* kNewFeature = "spr_NewFeature_L";

}  // namespace glorp::spr

namespace glorp::snd {

inline constexpr const char* kTitleTheme = "snd_TitleTheme";
inline constexpr const char* kHiddenSong = "snd_HiddenSong";
inline constexpr const char* kGlorpTalk = "snd_GlorpTalk";
inline constexpr const char* kPauseMusic = "snd_PauseMusic";

}  // namespace glorp::snd

namespace glorp {

// Makes sure the pictures and sounds above are in the catalogues (safe to call again).
void registerFrontArt();

}  // namespace glorp
