// The dwarf's gems and rocks on the real board: what each does when it fires, its cue and
// its spent look, the first hit only, the copy on a peg worth 1, and a whole shot.
#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

#include "board/ball.h"
#include "board/coins.h"
#include "board/ladder.h"
#include "board/pop.h"
#include "core/lvl_mgmt.h"
#include "enchant_fixture.h"
#include "fx/particle_setup.h"
#include "fx/particles_fx.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/enchant_art.h"
#include "perks/enchant_gems.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "platform/canvas.h"
#include "platform/particles.h"
#include "platform/sprite.h"
#include "platform/world.h"
#include "run/lvl_prep.h"
#include "items/item_fixture.h"

namespace glorp::test {
namespace {

using Kind = EventLogEntry::Kind;

struct Gems : EnchantBoard {
  // Both settings are globals that outlive a test, so they are read while the fixture is built,
  // before start() overwrites them, and TearDown puts them back ahead of the base class's own
  // teardown.
  double savedLvl = ParticleLvl, savedSfx = ItemSfx;
  void TearDown() override {
    ParticleLvl = savedLvl;
    ItemSfx = savedSfx;
    EnchantBoard::TearDown();
  }
  // Cells run from 1 to 21 while the array starts at 0, so grid[3] is the rung of cell 4. Both
  // globals are set to 1 after the boot, so every board a test starts has its bursts and sounds
  // checked under the same settings.
  void start(const std::array<int, 21>& grid) {
    bootWith(grid);
    ParticleLvl = 1;
    ItemSfx = 1;
  }

  // Offers the gem to the queue as its peg's first pop would, without popping the peg, and
  // steps to the frame it fires in (a copy: the frame it goes).
  void fireNow(ParEnchant* e) {
    // A fatal assertion returns from this helper alone and not from the test that called it. That
    // is also why the helper returns void.
    ASSERT_NE(e, nullptr);
    // Particles left from laying the gem would be counted with its cue, so the pool is emptied
    // just before the trigger.
    rt().particles().clearAll();
    forcedFrom = EventLog::get().entries().size();
    // A copy is destroyed once it has fired, which would leave the pointer dangling. The id is
    // taken first, and the wait below looks the gem up afresh on each frame.
    const Id id = e->id();
    TriggerEnchant(e->MyEnchantID, *e, *static_cast<ParPeg*>(e->pegHere()));
    // Stops on the very frame of the firing, because coins, queued tokens and bursts are counted
    // there before they move on. A gem that can no longer be found counts as fired; one still
    // waiting after 20 frames fails the helper.
    ASSERT_TRUE(h->stepUntil(
        [&] {
          auto* g = rt().find<ParEnchant>(id);
          return !g || g->EnchTrigCount > 0;
        },
        20));
  }
  // The log's length at the last fireNow. forced() reads from this index on, so tokens forced
  // while the row was being set up are left out.
  std::size_t forcedFrom = 0;
  // Forced tokens per slot since the last fireNow.
  std::map<int, int> forced() const {
    // A slot gets an entry only when a token was forced on it. Comparing the whole map therefore
    // also proves that the other slots got nothing: {{4, 20}} fails if slot 3 was forced even
    // once.
    std::map<int, int> out;
    const auto& log = EventLog::get().entries();
    for (std::size_t i = forcedFrom; i < log.size(); ++i)
      if (log[i].kind == Kind::Forced) out[log[i].slot] += 1;
    return out;
  }
  // Live coloured fireworks by colour.
  std::map<int, int> bursts() {
    // With no owner for this particle type there is nothing alive to count, and the empty map
    // makes each colour read as 0.
    std::map<int, int> out;
    ParticleOwner* o = ownerOf(PT::ColFireworks);
    if (!o) return out;
    for (const ParticleView& p : rt().particles().inspect(o->system())) out[p.colour] += 1;
    return out;
  }
  // Rungs in cell order, with cell 1 at index 0. A cell without a peg gives -1, so the list has 21
  // entries on a sparse board too and rungsAt(-1) would count the empty cells.
  std::vector<int> rungs() {
    std::vector<int> out;
    for (int n = 1; n <= 21; ++n) {
      ParPeg* p = pegOn(n);
      out.push_back(p ? static_cast<int>(p->MyPegID) : -1);
    }
    return out;
  }
  int rungsAt(int rung) {
    const auto r = rungs();
    return static_cast<int>(std::count(r.begin(), r.end(), rung));
  }
  // A plain base kind of the catalogue with the general effect, or -1.
  int kindWith(const std::string& general) {
    // Index 0 is skipped and the lowest match wins. The level, placeholder, evil and corrupted
    // checks keep out variants that share the same general effect, so a row gets an ordinary item.
    for (std::size_t k = 1; k < im().GeneralEffect.size(); ++k) {
      const auto kd = static_cast<double>(k);
      if (im().GeneralEffect[k] == general && im().ItemLevel[k] == 1 && !im().isPlaceholder(kd) &&
          !im().isEvil(kd) && !im().isCorrupted(kd))
        return static_cast<int>(k);
    }
    return -1;
  }
  // The item is destroyed through its id before that id is overwritten; in the other order the
  // entity would stay on the board with no slot pointing to it. ItemInst and Item are reset
  // together so that they agree the slot is empty.
  void emptySlots() {
    for (int s = 1; s <= 7; ++s) {
      if (Entity* e = rt().find(im().ItemInst[static_cast<std::size_t>(s)])) e->destroy();
      im().ItemInst[static_cast<std::size_t>(s)] = kNone;
      im().Item[static_cast<std::size_t>(s)] = -1;
    }
  }
  // Clears all seven slots first, so the given slots are the only ones filled. A row that mixes
  // kinds has to put its extra item after this call, or it would be cleared away.
  void items(std::initializer_list<int> slots, const std::string& general = "popper") {
    emptySlots();
    const int kind = kindWith(general);
    ASSERT_GE(kind, 0) << general;
    for (int s : slots) put(s, kind);
  }
};

// A board: 21 pegs at rung 3 unless the row says otherwise.
std::array<int, 21> board(std::initializer_list<std::pair<int, int>> cells = {}, int rest = 3) {
  // The given cells are numbered from 1, so {9, 109} writes index 8. A rest of -1 leaves the other
  // cells without pegs: board({{4, 3}, {9, 3}}, -1) has two pegs in all.
  std::array<int, 21> g = filled(rest);
  for (auto [n, rung] : cells) g[static_cast<std::size_t>(n - 1)] = rung;
  return g;
}

// One case of the table test. The callbacks take the fixture as an argument because the table is
// built once and outlives each fixture. A null callback or sound skips that check.
struct Row {
  const char* why;
  int kind;
  std::array<int, 21> grid;
  int cell;                            // where the gem sits
  std::function<void(Gems&)> before;   // set up the run as the row needs it
  std::function<void(Gems&)> atFire;   // checked in the frame it fires
  std::function<void(Gems&)> later;    // checked 90 frames on, once coins and the like land
  std::vector<std::pair<int, int>> cue;  // bursts: count, colour
  const char* sound = nullptr;
};

const std::vector<Row>& rows() {
  static const std::vector<Row> r = {
      {"ruby at round 80 pays 80 coins", 21, board(), 4,
       [](Gems&) {
         // The round number is the payout, so round 80 must give 80 coins. The purse starts at 0
         // to make the later sum the ruby's alone; the coins are counted at the firing and the
         // money only after they have landed.
         CurrentRnd = 80;
         Money = 0;
       },
       [](Gems& t) { EXPECT_EQ(t.h->count("GhostCoin"), 80); }, [](Gems&) { EXPECT_EQ(Money, 80); },
       {{25, rgb(255, 0, 0)}}, "snd_Coin"},
      {"garnet with 3 money pays 2", 22, board(), 4, [](Gems&) { Money = 3; },
       [](Gems& t) { EXPECT_EQ(t.h->count("GhostCoin"), 2); }, [](Gems&) { EXPECT_EQ(Money, 5); },
       {{25, rgb(204, 0, 102)}}, "snd_Garnet"},
      {"garnet's half of 5 rounds to even", 22, board(), 4, [](Gems&) { Money = 5; },
       [](Gems& t) { EXPECT_EQ(t.h->count("GhostCoin"), 2); }, [](Gems&) { EXPECT_EQ(Money, 7); },
       {{25, rgb(204, 0, 102)}}, "snd_Garnet"},
      {"garnet with no money pays 1", 22, board(), 4, [](Gems&) { Money = 0; },
       [](Gems& t) { EXPECT_EQ(t.h->count("GhostCoin"), 1); }, [](Gems&) { EXPECT_EQ(Money, 1); },
       {{25, rgb(204, 0, 102)}}, "snd_Garnet"},
      {"garnet's coins stop at a full purse", 22, board(), 4,
       [](Gems& t) { Money = t.l().MaxMoney; },
       [](Gems& t) { EXPECT_EQ(t.h->count("GhostCoin"), GarnetCoins(t.l().MaxMoney, t.l().MaxMoney)); },
       [](Gems& t) { EXPECT_EQ(Money, t.l().MaxMoney); }, {{25, rgb(204, 0, 102)}}, "snd_Garnet"},
      {"sapphire twins the one ball", 23, board(), 4, [](Gems& t) { t.make<GlorpDupe>(960, 150); },
       [](Gems& t) { EXPECT_EQ(t.h->count("ParGlorp"), 2); }, nullptr, {{25, rgb(0, 0, 255)}}},
      {"sapphire's twins stop at 256 balls", 23, board(), 4,
       [](Gems& t) {
         // 200 extra balls are enough to pass the limit: twinning them all would give at least
         // 400, so the count can only equal kMaxBalls if the doubling stops there.
         for (int i = 0; i < 200; ++i) t.make<GlorpDupe>(700 + 2.5 * i, 120);
       },
       [](Gems& t) { EXPECT_EQ(t.h->count("ParGlorp"), kMaxBalls); }, nullptr, {{25, rgb(0, 0, 255)}}},
      {"emerald doubles four of many", 24, board(), 4, nullptr,
       [](Gems& t) {
         // Four pegs at rung 4 and 17 at rung 3 make up all 21, so this also shows that no peg was
         // doubled twice or lost.
         EXPECT_EQ(t.rungsAt(4), 4);
         EXPECT_EQ(t.rungsAt(3), 17);
       },
       nullptr, {{25, rgb(102, 255, 153)}}},
      {"emerald doubles both of two", 24, board({{4, 3}, {9, 3}}, -1), 4, nullptr,
       [](Gems& t) { EXPECT_EQ(t.rungsAt(4), 2); }, nullptr, {{25, rgb(102, 255, 153)}}},
      {"amethyst fires the perks, not the items", 25, board(), 4,
       [](Gems& t) {
         // The items are here to be passed over. Without them an empty forced map would prove
         // nothing about the perks being chosen first.
         t.items({1, 2});
         ASSERT_NE(TakePerk(1), nullptr);
         ASSERT_NE(TakePerk(2), nullptr);
       },
       [](Gems& t) {
         EXPECT_TRUE(t.forced().empty());
         // The count is checked before the loop, since a loop over no perks would pass without
         // testing anything.
         ASSERT_EQ(perkMgmt()->PerkInst.size(), 2u);
         for (Id id : perkMgmt()->PerkInst) EXPECT_EQ(rt().find<ParPerk>(id)->PerkQueue.size(), 1u);
       },
       nullptr, {{25, rgb(204, 51, 255)}}},
      {"amethyst without perks fires each item once", 25, board(), 4, [](Gems& t) { t.items({2, 5}); },
       [](Gems& t) { EXPECT_EQ(t.forced(), (std::map<int, int>{{2, 1}, {5, 1}})); }, nullptr,
       {{25, rgb(204, 51, 255)}}},
      {"topaz summons two of each kind", 27, board(), 4,
       [](Gems& t) { t.make<GlorpDupe>(960, 150); },  // orbs and eggs come only while a ball is in play
       [](Gems& t) {
         const std::pair<const char*, int> want[] = {{"Smn_Quill", 2},     {"Smn_Tack", 2},
                                                     {"Smn_Sword", 2},     {"Smn_DiseaseOrb", 2},
                                                     {"Smn_MeatOrb", 4},   {"Smn_Straw", 4},
                                                     {"Smn_EggMissile", 4}, {"Smn_OstrichEggMissile", 2},
                                                     {"Smn_BeachBall", 4}, {"Smn_MegaBeachBall", 2}};
         for (auto [cls, n] : want) EXPECT_EQ(t.h->count(cls), n) << cls;
       },
       nullptr, {{25, rgb(255, 136, 77)}}, "snd_Topaz"},
      {"opal raises every peg twice, then halves the score", 28, board(), 4,
       [](Gems& t) { t.l().PotentialNum = 100; },
       [](Gems& t) {
         // Rung 3 raised twice is rung 5, for all 21 pegs. The score is halved once over the whole
         // firing, from 100 to 50, and not once per raise.
         EXPECT_EQ(t.rungsAt(5), 21);
         EXPECT_EQ(t.l().PotentialNum, 50);
       },
       nullptr,
       {{7, rgb(204, 230, 255)}, {7, rgb(255, 204, 204)}, {7, rgb(230, 255, 230)}, {7, rgb(255, 242, 230)}}},
      {"aventurine forces the summoner only", 29, board(), 4,
       [](Gems& t) {
         // Slot 1 gets an ordinary item as the control: it must receive no token while the
         // summoner in slot 3 receives 50. The summoner goes in last because items() empties every
         // slot.
         t.items({1});
         const int summoner = t.kindWith("summoner");
         ASSERT_GE(summoner, 0);
         t.put(3, summoner);
       },
       [](Gems& t) { EXPECT_EQ(t.forced(), (std::map<int, int>{{3, 50}})); }, nullptr, {{25, rgb(0, 128, 128)}}},
      {"aventurine without a summoner only cues", 29, board(), 4, [](Gems& t) { t.items({1, 2}); },
       [](Gems& t) { EXPECT_TRUE(t.forced().empty()); }, nullptr, {{25, rgb(0, 128, 128)}}},
      {"diamond forces slot 4", 30, board(), 4, [](Gems& t) { t.items({3, 4}); },
       [](Gems& t) { EXPECT_EQ(t.forced(), (std::map<int, int>{{4, 20}})); }, nullptr, {{25, rgb(0, 255, 255)}}},
      {"diamond with slot 4 empty only cues", 30, board(), 4, [](Gems& t) { t.items({3, 5}); },
       [](Gems& t) { EXPECT_TRUE(t.forced().empty()); }, nullptr, {{25, rgb(0, 255, 255)}}},
      {"golden diamond forces every held item", 32, board(), 4, [](Gems& t) { t.items({1, 2, 3, 4, 5, 6, 7}); },
       [](Gems& t) {
         EXPECT_EQ(t.forced(), (std::map<int, int>{{1, 20}, {2, 20}, {3, 20}, {4, 20}, {5, 20}, {6, 20}, {7, 20}}));
       },
       nullptr, {{15, rgb(255, 255, 128)}, {15, rgb(0, 255, 255)}}},
      {"malachite: a rung-109 peg ends at the top", 33, board({{9, 109}}), 4,
       [](Gems& t) {
         // The counters are zeroed after the boot so that the numbers read at the firing come from
         // this gem alone.
         LvlMGMT& l = t.l();
         l.CounterPegsDub = l.PegDouble1 = l.PegDouble2 = l.PegDouble3 = l.PegDouble4 = l.PegDouble5 = 0;
       },
       [](Gems& t) {
         // The gem spends four doublings on the highest other peg, here the one at rung 109, and
         // the peg stops at the top rung. PegDoubled is still raised four times, so the event
         // count does not follow the number of rungs really climbed.
         EXPECT_EQ(t.pegOn(9)->MyPegID, kTopPegId);
         EXPECT_EQ(t.l().CounterPegsDub, 2);
         EXPECT_EQ(t.raised["PegDoubled"], 4);
         EXPECT_EQ(t.raised["PegDouble2"], 2);
         EXPECT_EQ(t.raised["PegDouble3"], 1);
         EXPECT_EQ(t.raised["PegDouble4"], 1);
         EXPECT_EQ(t.raised["PegDouble5"], 0);
       },
       nullptr, {{25, rgb(0, 179, 0)}}},
      {"malachite: ties go to the lower cell, its own peg never counts", 33, board({{4, 40}, {7, 5}, {15, 5}}), 4,
       [](Gems& t) { t.l().CounterPegsDub = 0; },
       [](Gems& t) {
         // Cells 7 and 15 tie at rung 5, the highest apart from the gem's own 40. Cell 7 takes all
         // four doublings, 5 to 9, and cell 15 stays at 5, so the target is not chosen again
         // between doublings.
         EXPECT_EQ(t.pegOn(7)->MyPegID, 9);
         EXPECT_EQ(t.pegOn(15)->MyPegID, 5);
         EXPECT_EQ(t.pegOn(4)->MyPegID, 40);
         EXPECT_EQ(t.l().CounterPegsDub, 4);
       },
       nullptr, {{25, rgb(0, 179, 0)}}},
      {"malachite at the top of the ladder only cues", 33, board({{4, 3}}, kTopPegId), 4,
       [](Gems& t) { t.l().CounterPegsDub = 0; },
       [](Gems& t) {
         // The gem's own peg at rung 3 is the one peg below the top. The count of 20 shows that it
         // is not raised in place of the full ones.
         EXPECT_EQ(t.rungsAt(kTopPegId), 20);
         EXPECT_EQ(t.l().CounterPegsDub, 1);
         EXPECT_EQ(t.raised["PegDoubled"], 4) << "four doublings counted all the same";
       },
       nullptr, {{25, rgb(0, 179, 0)}}},
      {"tourmaline raises every peg two rungs", 34, board(), 4, nullptr,
       [](Gems& t) { EXPECT_EQ(t.rungsAt(5), 21); }, nullptr, {{15, rgb(0, 153, 0)}, {15, rgb(230, 0, 115)}}},
      {"peridot summons 100 straws", 36, board(), 4, nullptr,
       [](Gems& t) { EXPECT_EQ(t.h->count("Smn_Straw"), 100); }, nullptr, {{25, rgb(179, 255, 26)}}},
      {"amber makes the score four times as high", 37, board(), 4, [](Gems& t) { t.l().PotentialNum = 10; },
       [](Gems& t) { EXPECT_EQ(t.l().PotentialNum, 40); }, nullptr, {{25, rgb(255, 160, 64)}}},
      {"amber with no score adds nothing", 37, board(), 4, nullptr,
       [](Gems& t) { EXPECT_EQ(t.l().PotentialNum, 0); }, nullptr, {{25, rgb(255, 160, 64)}}},
      {"coal burns the score to 0", 38, board(), 4, [](Gems& t) { t.l().PotentialNum = 57; },
       [](Gems& t) { EXPECT_EQ(t.l().PotentialNum, 0); }, nullptr, {{25, rgb(0, 0, 0)}}},
      {"coal on no score changes nothing", 38, board(), 4, nullptr,
       [](Gems& t) { EXPECT_EQ(t.l().PotentialNum, 0); }, nullptr, {{25, rgb(0, 0, 0)}}},
      {"slate switches off slots 3 to 5", 39, board(), 4, [](Gems& t) { t.items({2, 3, 4, 5, 6}); },
       [](Gems& t) {
         // Slots 2 and 6 hold items as well, to pin both ends of the range: they must stay on
         // while 3, 4 and 5 are switched off.
         for (int s = 2; s <= 6; ++s) {
           auto* it = rt().find<ItemParent>(t.im().ItemInst[static_cast<std::size_t>(s)]);
           ASSERT_NE(it, nullptr);
           EXPECT_EQ(it->DisableItem, s >= 3 && s <= 5) << "slot " << s;
         }
       },
       nullptr, {{25, rgb(64, 64, 64)}}},
      {"slate with slots 3 to 5 empty only cues", 39, board(), 4, [](Gems& t) { t.items({1, 2, 6}); },
       [](Gems& t) {
         for (int s : {1, 2, 6})
           EXPECT_FALSE(rt().find<ItemParent>(t.im().ItemInst[static_cast<std::size_t>(s)])->DisableItem);
         EXPECT_EQ(t.h->count("DisableItemMark"), 0);
       },
       nullptr, {{25, rgb(64, 64, 64)}}},
      {"fool's gold with 12 money leaves 0", 40, board(), 4, [](Gems&) { Money = 12; },
       [](Gems&) { EXPECT_EQ(Money, 0); }, nullptr, {{25, rgb(153, 153, 0)}}, "snd_FoolsGold"},
      {"fool's gold takes 20", 40, board(), 4, [](Gems&) { Money = 30; }, [](Gems&) { EXPECT_EQ(Money, 10); },
       nullptr, {{25, rgb(153, 153, 0)}}, "snd_FoolsGold"},
      {"sulfur sets 3 of many to 1", 42, board({}, 5), 4, nullptr,
       [](Gems& t) {
         // Three pegs at rung 1 and 18 at rung 5 add up to 21, so the pegs not picked keep their
         // rung.
         EXPECT_EQ(t.rungsAt(1), 3);
         EXPECT_EQ(t.rungsAt(5), 18);
       },
       nullptr, {{15, rgb(255, 255, 204)}, {15, rgb(255, 255, 26)}}},
      {"sulfur sets both of two to 1", 42, board({{4, 5}, {9, 6}}, -1), 4, nullptr,
       [](Gems& t) { EXPECT_EQ(t.rungsAt(1), 2); }, nullptr, {{15, rgb(255, 255, 204)}, {15, rgb(255, 255, 26)}}},
      {"sandstone wears every peg down one rung", 43, board(), 4, nullptr,
       [](Gems& t) { EXPECT_EQ(t.rungsAt(2), 21); }, nullptr,
       {{15, rgb(255, 160, 64)}, {7, rgb(255, 204, 0)}, {7, rgb(204, 102, 0)}}},
  };
  return r;
}

TEST_F(Gems, EachKindDoesItsWorkWithItsCueAndSpentLook) {
  for (const Row& row : rows()) {
    SCOPED_TRACE(row.why);
    start(row.grid);
    if (row.before) row.before(*this);
    // An assertion that fails inside a callback only ends that callback. Without this check the
    // row would go on with a half-built run.
    if (HasFatalFailure()) return;
    // The gem is laid after the row's setup, so nothing done there can set it off early.
    ParEnchant* e = enchant(row.cell, row.kind);
    ASSERT_NE(e, nullptr);
    // Booting and laying the gem may raise events too; clearing here leaves the firing's own,
    // which the malachite rows count exactly.
    raised.clear();
    fireNow(e);
    // The pointer can still be used because fireNow leaves the peg unpopped, so the gem stays on
    // the board and shows its spent look.
    EXPECT_EQ(e->EnchTrigCount, 1);
    EXPECT_EQ(e->sprite, ench_spr::spent(row.kind));
    EXPECT_EQ(logged(Kind::EnchFire).size(), 1u);
    if (row.atFire) row.atFire(*this);
    // Read before the row's later steps, while the bursts are still in the pool. A colour that was
    // not seen counts as 0, and PartAmt turns the row's nominal count into the number expected at
    // the current particle setting.
    const auto seen = bursts();
    for (auto [count, colour] : row.cue) {
      const auto it = seen.find(colour);
      EXPECT_EQ(it == seen.end() ? 0 : it->second, PartAmt(count)) << "burst colour " << colour;
    }
    if (row.sound) {
      EXPECT_EQ(h->played(row.sound), 1) << row.sound;
    }
    if (row.later) {
      h->step(90);
      row.later(*this);
    }
  }
}

TEST_F(Gems, EachClassCarriesItsRowAndTheUnlaidRowsHaveNone) {
  start(board());
  // Collected in rising order of kind, so the comparison after the loop catches both a kind that
  // lost its class and one that gained it.
  std::vector<int> classless;
  for (int k = 0; k < kEnchKinds; ++k) {
    const std::string& cls = em().EnchantObj[static_cast<std::size_t>(k)];
    if (cls.empty()) {
      classless.push_back(k);
      continue;
    }
    // Kinds below the first gem take part in the check for a class but not in the gem checks that
    // follow.
    if (k < kEnchFirstGem) continue;
    SCOPED_TRACE(cls);
    const ClassInfo* c = tableClass(cls);
    ASSERT_NE(c, nullptr);
    // Created straight from the class table with no peg under it, so the values read next are the
    // ones the class sets for itself.
    auto* e = static_cast<ParEnchant*>(rt().create(*c, 0, 0, "GAME"));
    EXPECT_EQ(e->MyEnchantID, k);
    EXPECT_EQ(e->EnchTrigType, kTrigFirstHit);
    // Kind 38 is where the rocks begin: gems below it carry type 0, and the rocks from there on
    // carry 1.
    EXPECT_EQ(em().DTEnchantType[static_cast<std::size_t>(k)], k >= 38 ? 1 : 0);
    e->destroy();
  }
  EXPECT_EQ(classless, (std::vector<int>{0, 20, 26, 31, 35, 41}));
  // One spent look for every gem and another for every rock.
  EXPECT_NE(ench_spr::spent(21), kNoSprite);
  EXPECT_NE(ench_spr::spent(38), kNoSprite);
  EXPECT_NE(ench_spr::spent(21), ench_spr::spent(38));
  EXPECT_EQ(ench_spr::spent(37), ench_spr::spent(21));
  EXPECT_EQ(ench_spr::spent(43), ench_spr::spent(38));
}

// The spent gem and rock stand where the coat stood, under the peg's number: on every frame
// the white digits keep their contrast on the middle, and the ring around it is painted.
TEST(GemLooks, TheSpentLooksKeepTheNumberReadable) {
  // Turns one sRGB channel from 0 to 255 into linear light from 0 to 1: 0 gives 0 and 255 gives 1.
  // Averaging or weighting the raw channel values would misjudge the brightness.
  auto linear = [](int c) {
    const double v = c / 255.0;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  // Red sits in the lowest byte, then green, then blue, so the shifts must match the weights; with
  // red and blue swapped the result would be wrong for any coloured pixel.
  auto luminance = [&](std::uint32_t p) {
    return 0.2126 * linear(p & 255) + 0.7152 * linear(p >> 8 & 255) + 0.0722 * linear(p >> 16 & 255);
  };
  for (int kind : {21, 38}) {
    const SpriteDef& d = Sprites::def(ench_spr::spent(kind));
    ASSERT_EQ(d.frames, ench_spr::kFrames) << "it follows the shared clock like the coats";
    for (int frame = 0; frame < d.frames; ++frame) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " frame " + std::to_string(frame));
      Canvas c(d.width, d.height);
      // Transparent parts of the picture let this colour through, as they would on a real peg, so
      // they count in the brightness and can be recognised in the ring.
      c.fillRect(0, 0, d.width, d.height, rgb(120, 60, 20));  // the orange peg under it
      d.paint(c, frame);
      double sum = 0;
      int n = 0;
      for (int y = d.height / 2 - 14; y <= d.height / 2 + 14; ++y)
        for (int x = d.width / 2 - 14; x <= d.width / 2 + 14; ++x, ++n) sum += luminance(c.pixel(x, y));
      // The contrast ratio of white against the mean of the middle 29 by 29 pixels. Since 1.05 /
      // (0.1 + 0.05) is 7, the mean luminance may be at most 0.1.
      EXPECT_GE(1.05 / (sum / n + 0.05), 7);
      // The band between the middle and the edge is the picture's own, not the peg's.
      int changed = 0, ring = 0;
      // Samples 36 points, one every 10 degrees, at radius 28. That clears the middle square,
      // whose corners lie about 20 pixels out.
      for (int a = 0; a < 360; a += 10, ++ring) {
        const double r = 28, t = a * 3.14159265358979 / 180;
        const std::uint32_t p = c.pixel(static_cast<int>(d.width / 2 + r * std::cos(t)),
                                        static_cast<int>(d.height / 2 + r * std::sin(t)));
        // The mask drops the top byte, so only colour is compared. A point that still has the fill
        // colour counts as unpainted, and one such point in 36 fails the frame.
        changed += (p & 0xFFFFFF) != static_cast<std::uint32_t>(rgb(120, 60, 20));
      }
      EXPECT_EQ(changed, ring);
    }
  }
}

TEST_F(Gems, AGemHitThreeTimesBeforeItsTurnFiresOnce) {
  start(board({}, 5));
  ParEnchant* e = enchant(4, 38);
  // The score is 0 while the hits are queued and becomes 64 only afterwards. Ending at 0 therefore
  // shows that the coal burns the score of the moment it fires, not the score at the hit.
  l().PotentialNum = 0;
  for (int i = 0; i < 3; ++i) TriggerEnchant(38, *e, *pegOn(4));
  EXPECT_EQ(queue()->EnchQueueList.size(), 3u) << "each hit queued it";
  l().PotentialNum = 64;
  drain();
  EXPECT_EQ(logged(Kind::EnchFire).size(), 1u);
  EXPECT_EQ(l().PotentialNum, 0);
  // Points scored after it fired are kept: the later entries found it spent.
  l().PotentialNum = 9;
  TriggerEnchant(38, *e, *pegOn(4));
  drain();
  EXPECT_EQ(l().PotentialNum, 9);
}

// Hit twice before its turn, then killed by the waiting hit while the queue is still busy
// with others: the killing pop hands one waiting entry to a copy, the others go with the
// gem, and the ruby pays once.
TEST_F(Gems, AGemHitTwiceThenKilledBeforeItsTurnFiresOnce) {
  start(board({{4, 2}, {1, 3}, {2, 3}, {3, 3}, {5, 3}}, -1));
  // In round 1 a ruby pays a single coin, so a second firing would show up as 2 in the purse at
  // the end.
  CurrentRnd = 1;
  Money = 0;
  for (int n : {1, 2, 3, 5}) ASSERT_NE(enchant(n, 7), nullptr);
  ASSERT_NE(enchant(4, 21), nullptr);
  for (int n : {1, 2, 3, 5}) pop(n);  // four firings ahead of the ruby's
  pop(4);
  pop(4);  // waits on the peg and pops it again once it is worth 1
  ASSERT_TRUE(h->stepUntil([&] { return pegOn(4) == nullptr; }, 20));
  EXPECT_EQ(h->count("Enchant_Dwarf_Ruby"), 1) << "one copy waits in its place";
  drain();
  // The other four enchantments log firings too, so the ruby's are picked out by class name.
  int rubies = 0;
  for (const EventLogEntry& e : logged(Kind::EnchFire)) rubies += e.name == "Enchant_Dwarf_Ruby";
  EXPECT_EQ(rubies, 1);
  h->step(90);
  EXPECT_EQ(Money, 1);
}

TEST_F(Gems, OnAPegWorthOneItFiresThroughACopyAsThePegDies) {
  start(board({{4, 1}}));
  CurrentRnd = 6;
  Money = 0;
  ParEnchant* e = enchant(4, 21);
  // The base life matches the rung of the peg the gem was laid on. At 1, the next pop kills the
  // peg and the gem cannot wait there for its turn.
  ASSERT_EQ(e->EnchBaseLife, 1);
  pop(4);
  EXPECT_EQ(rt().find<ParEnchant>(e->id()), nullptr) << "gone with its peg";
  ASSERT_EQ(h->count("Enchant_Dwarf_Ruby"), 1);
  EXPECT_EQ(h->first<Enchant_Dwarf_Ruby>()->EnchTempInst, 1);
  drain();
  EXPECT_EQ(h->count("Enchant_Dwarf_Ruby"), 0) << "the copy goes once it has fired";
  h->step(90);
  // Round 6 pays 6, so the copy paid in full and the gem did not pay as well.
  EXPECT_EQ(Money, 6);
}

TEST_F(Gems, SulfurHandsAFirstHitGemToItsCopy) {
  // Two pegs: the sulfur's and a ruby's. Both drop to 1; the ruby then fires through a copy.
  start(board({{4, 5}, {9, 5}}, -1));
  CurrentRnd = 3;
  Money = 0;
  ParEnchant* ruby = enchant(9, 21);
  ASSERT_EQ(ruby->EnchBaseLife, 5);
  fireNow(enchant(4, 42));
  ASSERT_EQ(pegOn(9)->MyPegID, 1);
  // The gem's base life has to follow its peg from 5 down to 1. Had it stayed at 5, the gem would
  // not know that the next pop is the peg's last.
  EXPECT_EQ(ruby->EnchBaseLife, 1);
  pop(9);
  drain();
  // One firing is the sulfur's and the other the ruby's; the ruby's came later, so it is the last
  // entry.
  EXPECT_EQ(logged(Kind::EnchFire).size(), 2u);
  EXPECT_EQ(logged(Kind::EnchFire).back().effective, true) << "the ruby's firing was its copy's";
  h->step(90);
  EXPECT_EQ(Money, 3);
}

// A played shot through a board of gems and rocks: each popped one fires once, wears its
// spent look while the shot lasts, and a missed shot brings them all back fresh.
TEST_F(Gems, AShotThroughGemsFiresEachOnceAndAMissRenewsThem) {
  start(board());
  setGameEvFamily(GameEvFamily::Items, nullptr);
  GameMode = 0;
  // Far more than this shot is expected to score, so the shot ends as a miss. The current goal and
  // the round's entry in the table are given the same number.
  Goal = 1e12;
  l().RoundGoal[static_cast<std::size_t>(CurrentRnd)] = Goal;
  const int kinds[] = {21, 38, 37, 43, 34, 22, 40};
  // The index n % 7 goes through the seven kinds in turn, from 38 at cell 1 to 21 at cell 7, so
  // each kind lies on three of the 21 pegs.
  for (int n = 1; n <= 21; ++n) EnchantThroughBolt(*pegOn(n), kinds[n % 7], false, 600 + 30 * n, -300);
  // A peg has no gem until its bolt has arrived, so the layout is not recorded and the ball not
  // launched before the last bolt is gone.
  ASSERT_TRUE(h->stepUntil([&] { return h->count("EnchanterBolt") == 0; }, 200));
  h->step(4);
  // A copy, so it keeps the layout from before the shot whatever happens to the manager's grid.
  const auto grid = em().EnchantGrid;
  LaunchAsAPlayer(*h, 945, 900);
  bool sawSpent = false;
  ASSERT_TRUE(h->stepUntil(
      [&] {
        // Looked for on every frame of the shot, because the miss renews the gems and no spent
        // look would be left to find afterwards.
        for (Entity* g : h->all("ParEnchant"))
          if (g->sprite == ench_spr::spent(static_cast<int>(static_cast<ParEnchant*>(g)->MyEnchantID)))
            sawSpent = true;
        // The end of the shot alone is too early: the board counts as ready again only once
        // LvlPrep has gone as well.
        return GameMode == 0 && !rt().exists<LvlPrep>();
      },
      6000));
  const auto fired = logged(Kind::EnchFire);
  ASSERT_FALSE(fired.empty()) << "the shot popped some gems";
  EXPECT_TRUE(sawSpent);
  std::map<int, int> perCell;
  // An effective entry is a copy's firing, as in the sulfur test. The tally leaves those out and
  // holds each cell's own gem to one firing.
  for (const auto& f : fired)
    if (!f.effective) perCell[f.slot] += 1;
  for (auto [cell, n] : perCell) EXPECT_EQ(n, 1) << "cell " << cell;
  h->step(6);
  EXPECT_EQ(em().EnchantGrid, grid);
  // Goes over every cell and not just those that fired, so a gem whose peg was destroyed must be
  // back too, with its count at 0 and its unspent look.
  for (int n = 1; n <= 21; ++n) {
    ParEnchant* e = enchantmentOn(n);
    ASSERT_NE(e, nullptr) << "cell " << n;
    EXPECT_EQ(e->MyEnchantID, grid[static_cast<std::size_t>(n)]);
    EXPECT_EQ(e->EnchTrigCount, 0);
    EXPECT_EQ(e->sprite, e->kindLook());
  }
}

}  // namespace
}  // namespace glorp::test
