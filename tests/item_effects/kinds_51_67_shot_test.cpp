// One seeded shot played through the real game with the mannequin head, the alien, the
// E-Block and the ouroboros held and a perk that forces the block, to settlement.
#include <algorithm>

#include "core/item_kinds.h"
#include "effects_fixture.h"
#include "items/event_log.h"
#include "items/item_fixture.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/perk_mgmt.h"
#include "platform/world.h"
#include "run/lvl_prep.h"

namespace glorp::test {
namespace {

struct HeldShot : EffectBoard {
  void SetUp() override {
    boot(filled(3));
    setGameEvFamily(GameEvFamily::Items, nullptr);  // the items hear the shot's events
    GameMode = 0;  // nothing in play until the launch
    EventLog::get().clear();
    EventLog::get().start();
  }
  void TearDown() override {
    EventLog::get().stop();
    EventLog::get().clear();
    EffectBoard::TearDown();
  }
  void put(int slot, int kind) { ASSERT_NE(PlaceItem(*rt().first<ItemMGMT>(), kind, slot), nullptr) << kind; }
  void take(int perk) { ASSERT_NE(TakePerk(perk), nullptr) << perk; }
  void launch() { LaunchAsAPlayer(*h, 945, 900); }
  int logged(const std::string& text) {
    int n = 0;
    for (const EventLogEntry& e : EventLog::get().entries()) n += e.line().substr(e.line().find(' ') + 1) == text;
    return n;
  }
};

TEST_F(HeldShot, MannequinAlienBlockAndOuroborosToSettlement) {
  put(1, item_kind::kMannequinHead);  // the mannequin head, on the first pop
  put(2, item_kind::kHorsePillUp);  // the upgraded horse pill: forced by the block, and on every passed goal
  put(3, item_kind::kEBlock);       // the E-Block, forced by the waffle
  put(4, item_kind::kAlien);        // the alien, on every second doubling
  put(5, item_kind::kOuroboros);    // the ouroboros, on the first pop
  take(7);      // the waffle forces slots 1, 3, 5 and 7 on the first pop
  lvl()->GlorpDeaths = 20;
  Goal = 4;
  lvl()->RoundGoal[static_cast<std::size_t>(CurrentRnd)] = Goal;
  int blasts = 0;
  double goalAfterHead = -1;
  launch();
  ASSERT_TRUE(h->stepUntil(
      [&] {
        blasts = std::max(blasts, h->count("CosmoBlast"));
        if (goalAfterHead < 0 && logged("fire I_MannequinHead slot 1 token 1 effective") > 0) goalAfterHead = Goal;
        return GameMode == 0 && !rt().exists<LvlPrep>();
      },
      3000))
      << "the shot settles";

  // The head fired on the first pop and cut the goal; the corrupted head and ouroboros
  // refused the waffle's forcing.
  EXPECT_EQ(logged("fire I_MannequinHead slot 1 token 1 effective"), 1);
  EXPECT_EQ(goalAfterHead, 3);
  EXPECT_EQ(logged("refused I_MannequinHead slot 1"), 1);
  EXPECT_EQ(logged("refused I_Ouroboros slot 5"), 1);
  EXPECT_EQ(logged("fire I_Ouroboros slot 5 token 1 effective"), 1);
  // The block fired once, forced, and forced the pill once or twice.
  EXPECT_EQ(logged("fire I_EBlock slot 3 token 2 effective"), 1);
  const int forcedPill = logged("forced I_S_HorsePill slot 2");
  EXPECT_GE(forcedPill, 1);
  EXPECT_LE(forcedPill, 2);
  // Every second doubling fired the alien, and each firing set off a blast.
  const int alienFirings = logged("fire I_Alien slot 4 token 1 effective");
  EXPECT_GE(alienFirings, 1);
  EXPECT_EQ(alienFirings, logged("token PegDouble2 slot 4 value 1 in 1") + logged("token PegDouble2 slot 4 value 1 busy"));
  EXPECT_GE(blasts, 1);
  EXPECT_EQ(h->count("CosmoBlast"), 0) << "nothing of the shot is left";
}

}  // namespace
}  // namespace glorp::test
