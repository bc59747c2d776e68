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

// The subsystems that have every class they name: a name of theirs that does not resolve is
// a fault, not a part still to come.
const std::vector<Subsystem>& landed();

// Whether any part of the game defines and registers the class yet. The name test holds the
// mark true: a built name resolves, with every field declared for it, and a pending one does not.
enum class Mark { Pending, Built };

struct ClassName {
  std::string_view name;
  Subsystem owner;
  Mark mark;
};

// A field bound to the class that reflects it (or to a base every reflecting class shares).
struct FieldName {
  const ClassName* cls;
  std::string_view name;
};

// X(class, subsystem, mark)
#define GLORP_NAMED_CLASSES(X)                   \
  X(AutoSaver, Persistence, Built)               \
  X(MergeBox, Shop, Built)                       \
  X(BedrockCrack, Perks, Built)                  \
  X(BMLock, Shop, Built)                         \
  X(BTGBtn, Presentation, Built)                 \
  X(CafeDoorSlider, Cafe, Built)                 \
  X(CafeMGMT, Cafe, Built)                       \
  X(CH0Manager, Modes, Built)                    \
  X(CH10_1Manager, Modes, Built)                 \
  X(CH10_2Manager, Modes, Built)                 \
  X(CH10_3Manager, Modes, Built)                 \
  X(CH10_4Manager, Modes, Built)                 \
  X(CH10_5Manager, Modes, Built)                 \
  X(CH1Manager, Modes, Built)                    \
  X(CH2Manager, Modes, Built)                    \
  X(CH3Manager, Modes, Built)                    \
  X(CH4Manager, Modes, Built)                    \
  X(CH5Manager, Modes, Built)                    \
  X(CH6Manager, Modes, Built)                    \
  X(CH7Manager, Modes, Built)                    \
  X(CH8Manager, Modes, Built)                    \
  X(CH9Manager, Modes, Built)                    \
  X(Cursor, Shell, Built)                        \
  X(ClawMachineMGMT, Shop, Built)                \
  X(DevConsole, Console, Built)                  \
  X(DndMGMT, Shop, Built)                        \
  X(DrawHUD, Presentation, Built)                \
  X(EnchanterBolt, Perks, Built)                 \
  X(EnchantMGMT, Perks, Built)                   \
  X(EventMGMT, Perks, Built)                     \
  X(EventPrompt, Perks, Built)                   \
  X(ExpandInvBtn, Shop, Built)                   \
  X(FactoryDoor, Run, Built)                     \
  X(FactoryDoorInput, Run, Built)                \
  X(GameFrame, Presentation, Built)              \
  X(GiftMGMT, Perks, Built)                      \
  X(GoToCafeBtn, Cafe, Built)                    \
  X(GooglePlayServices, Persistence, Built)      \
  X(IchorHitPegFX, Presentation, Built)          \
  X(IOCDnd, Shop, Built)                         \
  X(ItemMGMT, Items, Built)                      \
  X(ItemOfferCell, Shop, Built)                  \
  X(LastShotIndic, Presentation, Built)          \
  X(LvlMGMT, Run, Built)                         \
  X(MOAPFX, Presentation, Built)                 \
  X(NewFeatureIndicR, Shell, Built)              \
  X(ParPerk, Perks, Built)                       \
  X(PerkEffectUp, Perks, Built)                  \
  X(PerkMGMT, Perks, Built)                      \
  X(PipesL, Presentation, Built)                 \
  X(playerprefs, Persistence, Built)             \
  X(ParticleSetupSpecial, Presentation, Built)   \
  X(PauseBtn, Presentation, Built)               \
  X(PlaySpace, Presentation, Built)              \
  X(PMDraw, Shell, Built)                        \
  X(PMSettingsBtn, Presentation, Built)          \
  X(ReactTxt, Presentation, Built)               \
  X(RestartGameBtn, Presentation, Built)         \
  X(RGCalc, Run, Built)                          \
  X(SaveAndQuitBtn, Presentation, Built)         \
  X(SaveDataMGMT, Persistence, Built)            \
  X(SniperFX, Presentation, Built)               \
  X(SkipMerge, Run, Built)                       \
  X(StoreCafeIOC, Cafe, Built)                   \
  X(SV11Manager, Modes, Built)                   \
  X(SV1Manager, Modes, Built)                    \
  X(SV3Manager, Modes, Built)                    \
  X(SV4Manager, Modes, Built)                    \
  X(SV5Manager, Modes, Built)                    \
  X(SV7Manager, Modes, Built)                    \
  X(SV9Manager, Modes, Built)                    \
  X(TimeLineMGMT, Run, Built)                    \
  X(UnlockCosmeticInfoBtn, Meta, Built)          \
  X(WideAspectRatioManager, Shell, Built)        \
  X(ZaruExplodeFX, Presentation, Built)

// X(class, field)
#define GLORP_NAMED_FIELDS(X)             \
  X(WideAspectRatioManager, offset)       \
  X(DrawHUD, RoundTime)                   \
  X(GoToCafeBtn, InitialUnlock)           \
  X(ItemOfferCell, MyDesc)                \
  X(ItemOfferCell, OfferHeldItem)         \
  X(TimeLineMGMT, IsShop)                 \
  X(TimeLineMGMT, FromRecord)             \
  X(TimeLineMGMT, TimeLine)               \
  X(UnlockCosmeticInfoBtn, CosmeticUnlockInstructions)

namespace named {
#define GLORP_DECLARE_CLASS(cls, sub, mark) inline constexpr ClassName cls{#cls, Subsystem::sub, Mark::mark};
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
