// The seams: routines a lower layer calls and a higher layer provides. Each is one row of
// GLORP_SEAMS below, with its signature and the layer that installs it while the game boots
// (InstallSeams in the top layer calls every installer), never from a static object, so an
// installation does not depend on the order libraries start in. Calling a seam nobody
// installed throws, naming it; a caller that may legitimately run before boot asks
// `installed()` first. tests/core holds that every row is installed once the game is up.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/desc_keys.h"
#include "core/event_names.h"
#include "platform/entity.h"

namespace glorp {

class ItemParent;
class ParEnchantRecord;

// What the venues show of a perk: its name, description, tier, whether its tooltip adds
// the disabled box, and its picture.
struct PerkInfo {
  std::string name, desc;
  double tier = -1, altDesc = 0;
  SpriteId sprite = kNoSprite;
};

// Where a trials run's panel draws the letter of a tier; shown false while no panel stands.
struct TrialLetterSpot {
  bool shown = false;
  double x = 0, y = 0;
};

// What the games service's id lookup gives for a name it has no id for.
inline constexpr std::string_view kUnknownAchievement = "unknownAchievement";

// X(name, signature, installer)
#define GLORP_SEAMS(X)                                                               \
  X(ItemEffect, void(ItemParent & self, int kind, bool upgraded), item_effects)      \
  X(ZaruEmote, void(std::string_view emote, double cycles, bool lock), presentation) \
  X(ShowLastShotWarning, bool(double y), presentation)                               \
  X(TakeDownLastShotWarning, bool(), presentation)                                   \
  X(PickBackground, void(int backdrop, bool fade), presentation)                     \
  X(RestoreZoneScene, void(double zone, int backdrop, bool endless), presentation)   \
  X(AddNumber, void(double value, Id source, std::string_view kind), run)            \
  X(ShowLives, void(bool livesChanged, double newHeart), run)                        \
  X(AwaitShotSettlement, void(), run)                                                \
  X(ContinueAfterMerges, void(), run)                                                \
  X(PrepareRound, void(), run)                                                       \
  X(OpenZoneDoorBetweenZones, void(), run)                                           \
  X(Save_AutoSave, void(bool exactSeed), persistence)                                \
  X(SaveData, void(std::string_view record), persistence)                            \
  X(FileExists, bool(std::string_view key), persistence)                             \
  X(FileDelete, void(std::string_view key), persistence)                             \
  X(UnlockAchievement, bool(std::string_view name), meta)                            \
  X(AchievementServiceId, std::string_view(std::string_view name), persistence)      \
  X(CheckForSkinsAchievement, void(int kind), meta)                                  \
  X(OpenEndlessDoor, void(), run)                                                    \
  X(DrawPauseMainPage, void(), presentation)                                         \
  X(GameEv, void(GameEvent event), items)                                            \
  X(UpdateDesc, void(DescKey key, bool showEffect), items)                           \
  X(DisableItem, void(Id item, int slot), items)                                     \
  X(EnchantPeg, void(Entity & peg, double kind, bool showNow), perks)                \
  X(TriggerEnchant, void(double kind, ParEnchantRecord& ench, Entity& peg), perks)   \
  X(UpdatePerkDesc, void(DescKey key, bool showEffect), perks)                       \
  X(QueueNewestPerk, void(int times), perks)                                         \
  X(OwnedPerkEntities, std::vector<Entity*>(), perks)                                \
  X(PooledPerks, std::vector<int>(int tier), perks)                                  \
  X(PerkFacts, PerkInfo(int id), perks)                                              \
  X(LaunchPerkFlight, Id(int id, double x, double y, double depth), perks)           \
  X(DrawPerkTooltip, void(const PerkInfo& perk, double x, double y, double alpha), perks) \
  X(CreatePrizeBG, Id(double x, double y, double depth), presentation)               \
  X(PlayChallengeWinTheme, void(), presentation)                                     \
  X(PlayFireworkPop, void(double pitch), presentation)                               \
  X(DrawWinOverlay, void(double alpha), presentation)                                \
  X(OpenChallengeWinScreen, void(bool newBest), presentation)                        \
  X(GrantChallengeWinRewards, void(), presentation)                                  \
  X(MakeGMFader, void(std::string_view room), modes)                                \
  X(TrialLetterPlace, TrialLetterSpot(int tier), modes)                             \
  X(LightExplosiveFuse, void(), modes)                                              \
  X(WornGlorpSprite, SpriteId(int which), meta)                                     \
  X(TutorialActive, bool(), meta)                                                   \
  X(TutorialLaunch, void(), meta)                                                   \
  X(TutorialJumblePress, void(), meta)                                              \
  X(SpendFreeJumble, void(), modes)                                                 \
  X(ClearUpOneLife, void(), modes)

[[noreturn]] void seamMissing(const char* name);

template <class Sig>
class Seam;

template <class R, class... A>
class Seam<R(A...)> {
 public:
  using Fn = std::function<R(A...)>;
  constexpr Seam(const char* name, const char* installer) : name_(name), installer_(installer) {}

  // Replaces what is installed; an empty routine uninstalls (tests put their own in).
  void install(Fn f) { fn_ = f ? std::make_unique<Fn>(std::move(f)) : nullptr; }
  bool installed() const { return fn_ != nullptr; }
  const char* name() const { return name_; }
  const char* installer() const { return installer_; }

  R operator()(A... a) const {
    if (!fn_) seamMissing(name_);
    return (*fn_)(std::forward<A>(a)...);
  }

 private:
  const char* name_;
  const char* installer_;
  std::unique_ptr<Fn> fn_;
};

namespace seams {
#define GLORP_SEAM_DECLARE(Name, Sig, Installer) extern Seam<Sig> Name;
GLORP_SEAMS(GLORP_SEAM_DECLARE)
#undef GLORP_SEAM_DECLARE
}  // namespace seams

struct SeamState {
  const char* name;
  const char* installer;
  bool installed;
};
// Every row of the list, in order.
std::vector<SeamState> seamStates();

}  // namespace glorp
