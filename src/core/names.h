// Classes and fields reached by name: those a caller cannot name by type without
// including a higher layer, or that are not built yet. Each is declared once below with the
// subsystem that defines it, and the lookups take those declarations, so a misspelt name
// does not compile. A class nobody registered yet is simply not found (a debug build logs
// the first miss of each name). Names that come from data tables (the ladder's PegObj,
// the enchantment catalogue, screen layouts) go through tableClass.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/entity.h"

namespace glorp {

enum class Subsystem {
  Platform,
  Core,
  Shell,
  Board,
  Run,
  Presentation,
  Items,
  ItemEffects,
  Perks,
  Shop,
  Cafe,
  Persistence,
  Modes,
  Meta,
  Console,
};

const char* subsystemName(Subsystem s);

// A subsystem has landed once every class it defines is built; from then on each of its
// declared names must resolve (tests/core holds that).
constexpr bool landed(Subsystem s) {
  switch (s) {
    case Subsystem::Platform:
    case Subsystem::Core:
    case Subsystem::Shell:
    case Subsystem::Board:
    case Subsystem::Run:
    case Subsystem::Presentation:
    case Subsystem::Items:
    case Subsystem::ItemEffects:
    case Subsystem::Perks:
      return true;
    default:
      return false;
  }
}

struct ClassName {
  std::string_view name;
  Subsystem owner;
};

// A field bound to the class that reflects it (or to a base every reflecting class shares).
struct FieldName {
  const ClassName* cls;
  std::string_view name;
};

// X(class, subsystem)
#define GLORP_NAMED_CLASSES(X)       \
  X(AutoSaver, Persistence)          \
  X(BeatChallengeMGMT, Modes)        \
  X(BedrockCrack, Perks)             \
  X(BMLock, Shop)                    \
  X(BTGBtn, Presentation)            \
  X(CafeMGMT, Cafe)                  \
  X(CafeMouth, Cafe)                 \
  X(CapIOCDnd, Shop)                 \
  X(CH0Manager, Modes)               \
  X(CH10_1Manager, Modes)            \
  X(CH10_2Manager, Modes)            \
  X(CH10_3Manager, Modes)            \
  X(CH10_4Manager, Modes)            \
  X(CH10_5Manager, Modes)            \
  X(CH1Manager, Modes)               \
  X(CH2Manager, Modes)               \
  X(CH3Manager, Modes)               \
  X(CH4Manager, Modes)               \
  X(CH5Manager, Modes)               \
  X(CH6Manager, Modes)               \
  X(CH7Manager, Modes)               \
  X(CH8Manager, Modes)               \
  X(CH9Manager, Modes)               \
  X(Cursor, Shell)                   \
  X(ClawMachineMGMT, Shop)           \
  X(DevConsole, Console)             \
  X(DndMGMT, Shop)                   \
  X(DrawHUD, Presentation)           \
  X(EndGameBtn, Presentation)        \
  X(EnchanterBolt, Perks)            \
  X(EndlessModeBtn, Modes)           \
  X(EnchantMGMT, Perks)              \
  X(EventMGMT, Perks)                \
  X(EventPrompt, Perks)              \
  X(FactoryDoor, Run)                \
  X(FactoryDoorInput, Run)           \
  X(GameFrame, Presentation)         \
  X(GiftMGMT, Perks)                 \
  X(GlorpTrialsDisplay_InGame, Modes) \
  X(GlorpTrialsMGMT, Modes)          \
  X(GONewGameBtn, Presentation)      \
  X(GooglePlayServices, Persistence) \
  X(GOQ2MBtn, Presentation)          \
  X(HSINdic, Presentation)           \
  X(HunterTarget, Modes)             \
  X(IchorHitPegFX, Presentation)     \
  X(IOCDnd, Shop)                    \
  X(ItemMGMT, Items)                 \
  X(ItemOfferCell, Shop)             \
  X(LastShotIndic, Presentation)     \
  X(LvlMGMT, Run)                    \
  X(MarkFX, Presentation)            \
  X(MOAPFX, Presentation)            \
  X(ParMovingObject, Shop)           \
  X(ParPerk, Perks)                  \
  X(PerkEffectUp, Perks)             \
  X(PerkMGMT, Perks)                 \
  X(PipesL, Presentation)            \
  X(playerprefs, Persistence)        \
  X(ParticleSetupSpecial, Presentation) \
  X(PlaySpace, Presentation)         \
  X(PMDraw, Shell)                   \
  X(PMSettingsBtn, Presentation)     \
  X(PrestigeModeBtn, Modes)          \
  X(ReactTxt, Presentation)          \
  X(RestartGameBtn, Presentation)    \
  X(SaveAndQuitBtn, Presentation)    \
  X(SaveDataMGMT, Persistence)       \
  X(SkipBMBtn, Shop)                 \
  X(SniperFX, Presentation)          \
  X(SkipMerge, Run)                  \
  X(StarCounterInGame, Modes)        \
  X(SV10Manager, Modes)              \
  X(SV11Manager, Modes)              \
  X(SV1Manager, Modes)               \
  X(SV2Manager, Modes)               \
  X(SV3Manager, Modes)               \
  X(SV4Manager, Modes)               \
  X(SV5Manager, Modes)               \
  X(SV6Manager, Modes)               \
  X(SV7Manager, Modes)               \
  X(SV8Manager, Modes)               \
  X(SV9Manager, Modes)               \
  X(TimeLineMGMT, Run)               \
  X(TutMGMT, Meta)                   \
  X(Unq_SuspiciousKey, Shop)         \
  X(UseBMKeyBtn, Shop)               \
  X(VictoryTxt, Presentation)        \
  X(WideAspectRatioManager, Shell)   \
  X(ZaruExplodeFX, Presentation)     \
  X(WarehouseMGMT, Meta)             \
  X(ZaruTutorial, Meta)

// X(class, field)
#define GLORP_NAMED_FIELDS(X)             \
  X(WideAspectRatioManager, offset)       \
  X(CH1Manager, FreeJumble)               \
  X(CH4Manager, EDFlashAlp)               \
  X(CH4Manager, ExpirationRounds)         \
  X(CH5Manager, UpOneLife)                \
  X(CafeMouth, CafeMouthState)            \
  X(DrawHUD, RoundTime)                   \
  X(GlorpTrialsDisplay_InGame, GXInGameLetterX) \
  X(GlorpTrialsDisplay_InGame, GXInGameLetterY) \
  X(GlorpTrialsMGMT, GX_T1Round)          \
  X(GlorpTrialsMGMT, GX_T2Round)          \
  X(GlorpTrialsMGMT, GX_T3Round)          \
  X(GlorpTrialsMGMT, GX_T4Round)          \
  X(GlorpTrialsMGMT, GX_T5Round)          \
  X(GlorpTrialsMGMT, GX_TierFaceBossBool) \
  X(HunterTarget, DisableTarget)          \
  X(ItemOfferCell, MyDesc)                \
  X(ItemOfferCell, OfferHeldItem)         \
  X(StarCounterInGame, StarCountMode)     \
  X(StarCounterInGame, StarDisplayAmount) \
  X(StarCounterInGame, StarsToGive)       \
  X(SV4Manager, RGMultiplier)             \
  X(TimeLineMGMT, IsShop)                 \
  X(TimeLineMGMT, TimeLine)               \
  X(TutMGMT, PoShoDel)                    \
  X(TutMGMT, ShowProgBar)                 \
  X(TutMGMT, TS19Attempts)                \
  X(WarehouseMGMT, WH_Tutorial_Sequence)  \
  X(ZaruTutorial, AnimIterations)

namespace named {
#define GLORP_DECLARE_CLASS(cls, sub) inline constexpr ClassName cls{#cls, Subsystem::sub};
GLORP_NAMED_CLASSES(GLORP_DECLARE_CLASS)
#undef GLORP_DECLARE_CLASS
#define GLORP_DECLARE_FIELD(cls, field) inline constexpr FieldName cls##_##field{&cls, #field};
GLORP_NAMED_FIELDS(GLORP_DECLARE_FIELD)
#undef GLORP_DECLARE_FIELD

// Every declaration above, for the name test and the tools.
const std::vector<const ClassName*>& allClasses();
const std::vector<const FieldName*>& allFields();

// The numbered families: supervisor n (1..11), challenge n (0..9), trial level n (1..5);
// nullptr outside the range.
const ClassName* supervisorManager(int n);
const ClassName* challengeManager(int n);
const ClassName* trialLevel(int n);
}  // namespace named

// The class, or nullptr while no part of the game has registered it.
const ClassInfo* classNamed(const ClassName& name);
// An active instance of the class exists (false for a class nobody registered).
bool existsNamed(const ClassName& name);
Entity* firstNamed(const ClassName& name);
std::vector<Entity*> allNamed(const ClassName& name);
// The entity is of the class or derives from it.
bool isNamed(const Entity& e, const ClassName& name);
// A new instance on the layer (or at the depth), or nullptr when the class is not built.
Entity* createNamed(const ClassName& name, double x, double y, std::string_view layer);
Entity* createNamedAtDepth(const ClassName& name, double x, double y, double depth);
// Destroys every active instance.
void destroyNamed(const ClassName& name);

// Numeric fields (double, int or bool). Setting a field the entity does not reflect does
// nothing; reading one gives `fallback`.
void setFieldNamed(Entity& e, const FieldName& field, double value);
double getFieldNamed(Entity& e, const FieldName& field, double fallback);
// A list field, or nullptr when the entity reflects none of that name.
std::vector<double>* listFieldNamed(Entity& e, const FieldName& field);
// Text fields.
std::string getTextNamed(Entity& e, const FieldName& field, std::string fallback = {});
void setTextNamed(Entity& e, const FieldName& field, const std::string& value);

// A class named by a data table, or nullptr when nothing registered it.
const ClassInfo* tableClass(std::string_view name);

// The first miss of each name is logged in a debug build; tests read them back.
const std::vector<std::string>& namesNotFound();

}  // namespace glorp
