// The game can be shut at any frame (the window closed, the power cut): the next start
// continues from whatever the save area held at that moment. A seeded run is played through
// each venue once while every change of the save area is copied aside with the frame it
// appeared in; each copy is then booted on its own and continued from the title. What comes
// back must be a moment the player really had by then (purse, items, perks, keys, frozen
// offers, round, lives), and the run must go on from it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/events.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "platform/entity.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/bm_door.h"
#include "shop/capsule_prize.h"
#include "shop/claw_machine.h"
#include "shop/offer_cells.h"
#include "shop/owned_fixture.h"
#include "shop/sell_button.h"
#include "shop/shop_buttons.h"
#include "shop/unique_items.h"
#include "support/claw_player.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/rigged_rounds.h"
#include "support/shop_player.h"
#include "support/temp_dir.h"
#include "support/title_player.h"

namespace glorp::test {

// Runs a hook once a frame in whatever room stands.
class FrameWatch : public Entity {
  GLORP_ENTITY(FrameWatch, Entity)
 public:
  std::function<void()> hook;
  void onCreate() override { persistent = true; }
  void onStep() override {
    if (hook) hook();
  }
  void onDraw() override {}
};
GLORP_REGISTER(FrameWatch)

namespace {

constexpr std::uint64_t kSeed = 46;

using Files = std::map<std::string, std::string>;

// The seeded run, in the given save folder (empty: one of its own).
HarnessOptions runOptions(const std::string& saveDir = {}) {
  HarnessOptions o;
  o.seed = kSeed;
  o.saveDir = saveDir;
  return o;
}

Files readFolder(const std::string& dir) {
  Files f;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    f[e.path().filename().string()] = s.str();
  }
  return f;
}

// What the player owns and where the run stands.
std::string holdings() {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  const LvlMGMT* l = lvl();
  if (!im || !l) return "no run";
  std::ostringstream s;
  s << "round " << CurrentRnd << " lives " << Lives << " money " << Money << " items";
  for (int slot = 1; slot <= kItemSlots; ++slot) s << ' ' << im->Item[static_cast<std::size_t>(slot)];
  // An open shop's cells hold its frozen offers; they go back to the manager as it closes.
  // One coming back from the last shop freezes again a frame after its cell is made.
  s << " frozen";
  for (std::size_t c = 1; c < im->FrozenItem.size(); ++c) {
    double kind = im->FrozenItem[c];
    for (Entity* e : rt().all(ItemOfferCell::classInfo())) {
      const auto* cell = e->as<ItemOfferCell>();
      if (!e->isA<ItemOfferCellBM>() && cell->ItemSlotNum == static_cast<double>(c))
        kind =
            cell->OfferFrozen != 0 || cell->timerRunning(ItemOfferCell::kRefreeze) ? cell->OfferHeldItem : -1;
    }
    s << ' ' << kind;
  }
  s << " perks";
  if (const PerkMGMT* pm = perkMgmt())
    for (const ParPerk* p : pm->owned()) s << ' ' << p->MyPerkID;
  s << " keys";
  if (const UnqItemMGMT* u = rt().first<UnqItemMGMT>())
    for (const ParUniqueItem* k : u->carried()) s << ' ' << k->MyUnqItemID;
  return s.str();
}

struct Copy {
  std::uint64_t frame;
  Files files;
};

struct Sweep {
  // Gone before the copies are booted: one world at a time.
  std::unique_ptr<Harness> run = std::make_unique<Harness>(runOptions());
  Harness& h = *run;
  int shots = 0;
  std::vector<std::pair<std::uint64_t, std::string>> lived;  // each frame's holdings
  std::vector<Copy> copies;

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

  void start() { enterBoardAfterBoot(h); }
  void rig(double code, bool key) { rigNextRounds(h, code, key); }
  // From here on every frame's holdings and every change of the save area are kept.
  void watch() {
    h.step(10);  // the rigged run's record reaches the disk
    auto* w = rt().create<FrameWatch>(0, 0, "Instances");
    w->hook = [this] {
      const std::uint64_t f = h.frame();
      std::string now = holdings();
      if (lived.empty() || lived.back().second != now) lived.emplace_back(f, std::move(now));
      Files files = readFolder(h.saveDir());
      if (copies.empty() || copies.back().files != files) copies.push_back({f, std::move(files)});
    };
    h.step();
  }
  bool playUntil(const std::function<bool()>& there, BetweenRounds between = {}) {
    return playWinningShotsUntil(h, there, shots, between);
  }
};

// A won prize taken: an item carried into the first free slot, anything else clicked.
bool takeThePrize(Harness& h) {
  auto* prize = rt().first<CapRewardPrev>();
  if (!prize || prize->alpha < 1) return false;
  ItemMGMT& im = *rt().first<ItemMGMT>();
  int slot = 1;
  while (slot < kItemSlots && im.Item[static_cast<std::size_t>(slot)] != -1) ++slot;
  const bool item = prize->RewardPrevType == 1;
  h.mouseOn(*prize);
  h.step();
  if (item) {
    h.press();
    h.step(4);
    h.mouse(im.ItemX[static_cast<std::size_t>(slot)], im.ItemY[static_cast<std::size_t>(slot)]);
    h.step(4);
    h.release();
  } else {
    h.click();
  }
  return h.stepUntil([&] { return h.count("CapRewardPrev") == 0; }, 200);
}

// Plays whatever stands (door skipped, market and shop left, prize taken, claw left, gift
// and banner played) and wins shots until the run is past `round`.
bool playOnPast(Harness& h, double round, int& shots) {
  return playWinningShotsUntil(h,
                               [&] {
                                 if (CurrentRnd > round) return true;
                                 if (const auto* door = rt().first<UseBMKeyBtn>();
                                     door && door->alpha >= 1 && rt().exists<SkipBMBtn>()) {
                                   releaseOn(h, *rt().first<SkipBMBtn>());
                                 } else if (const auto* done = rt().first<DoneBtnBM>();
                                            done && done->alpha >= 1 && marketTakesChoices(h)) {
                                   releaseOn(h, *done);
                                 } else if (h.count("CapRewardPrev") > 0) {
                                   if (!takeThePrize(h)) h.step();
                                 } else if (h.count("InteractCapsule") > 0 && h.count("CapRewardPrev") == 0) {
                                   h.step(26);
                                   Entity* cap = h.first("InteractCapsule");
                                   if (!cap) return false;
                                   h.mouseOn(*cap);
                                   h.step();
                                   h.click();
                                   h.step(30);
                                 } else if (const CMClaw* claw = rt().first<CMClaw>();
                                            claw && claw->ClawState == CMClaw::kAim) {
                                   const double x = claw->x;
                                   dropClawAt(h, x);
                                   waitClawAtRest(h);
                                 } else if (Entity* hatch = h.first("CMOpenMachine");
                                            hatch && claw && claw->ClawState == CMClaw::kWaitHatch) {
                                   h.step(6);
                                   h.mouseOn(*hatch);
                                   h.step();
                                   h.click();
                                 } else if (clawShowing(h)) {
                                   playClawExit(h);
                                 }
                                 return false;
                               },
                               shots, {.throughShops = true});
}

// Each copy booted on its own and continued: what comes back is a moment already lived by
// the copy's frame, and the board or venue it opens on lets the run go on.
void judgeCopies(Sweep& s) {
  if (std::getenv("GLORP_POWER_CUT_LOG")) {
    for (const auto& [f, x] : s.lived)
      std::fprintf(stderr, "lived %llu %s\n", static_cast<unsigned long long>(f), x.c_str());
    for (const Copy& c : s.copies)
      std::fprintf(stderr, "copy %llu\n", static_cast<unsigned long long>(c.frame));
  }
  s.run.reset();
  ASSERT_FALSE(s.copies.empty());
  for (const Copy& c : s.copies) {
    TempDir dir;
    for (const auto& [name, bytes] : c.files) {
      std::ofstream out(dir.file(name), std::ios::binary);
      out << bytes;
    }
    SCOPED_TRACE("shut at frame " + std::to_string(c.frame));
    Harness h(runOptions(dir.path()));
    ASSERT_NO_FATAL_FAILURE(stepToTitle(h));
    if (!FileExists(kAutoSaveKey)) continue;  // before the run's first record: nothing to continue
    ASSERT_NO_FATAL_FAILURE(continueFromTitle(h));
    ASSERT_TRUE(h.stepUntil([] { return !rt().exists<FakePegPar>() && rt().exists<ItemMGMT>(); }, 600));
    h.step(30);
    const std::string back = holdings();
    // Coins, keys and perks still flying count as landed in the record, so the moment may
    // be the one a few frames on where they land.
    constexpr std::uint64_t kLanding = 60;
    bool seen = false;
    for (const auto& [f, had] : s.lived)
      if (f <= c.frame + kLanding && had == back) seen = true;
    std::ostringstream had;
    for (const auto& [f, x] : s.lived)
      if (f <= c.frame + kLanding) had << "\n  " << f << ": " << x;
    EXPECT_TRUE(seen) << "continued into a run never had: " << back << "\nlived:" << had.str();
    // The run goes on: whatever venue stands is played out and the round is won.
    const double round = CurrentRnd;
    int shots = 0;
    EXPECT_TRUE(playOnPast(h, round, shots)) << "the continued run stands still: " << holdings();
  }
}

// Plays on until the board takes a shot again, leaving whatever venue stands.
bool backToTheBoard(Sweep& s) {
  for (int i = 0; i < 2000 && !readyToShoot(); ++i) {
    if (playShopDone(s.h) || playClawExit(s.h) || playGiftMove(s.h)) continue;
    s.h.step();
  }
  return readyToShoot();
}

ItemOfferCell* cellNumbered(Harness& h, double n) {
  for (Entity* e : h.all("ItemOfferCell"))
    if (!e->isA<ItemOfferCellBM>() && e->as<ItemOfferCell>()->ItemSlotNum == n) return e->as<ItemOfferCell>();
  return nullptr;
}

bool shopRound(Sweep& s) {
  if (!s.playUntil([&] { return shopReady(s.h); })) return false;
  s.h.step(2);
  auto* freeze = rt().first<FreezeItemBtn>();
  ItemOfferCell* frozen = cellNumbered(s.h, 2);
  if (!freeze || !frozen || !carryOffer(s.h, *frozen, freeze->x, freeze->y)) return false;
  s.h.step(4);
  ItemOfferCell* bought = cellNumbered(s.h, 1);
  if (!bought || !carryOffer(s.h, *bought, s.im().ItemX[1], s.im().ItemY[1])) return false;
  s.h.step(6);
  if (!rt().exists<RerollBtn>()) return false;
  releaseOn(s.h, *rt().first<RerollBtn>());
  s.h.step(12);
  if (!s.h.stepUntil([&] { return shopReady(s.h); }, 200)) return false;
  Entity* sold = rt().find(static_cast<Id>(s.im().ItemInst[1]));
  const SellItemBtn* sell = rt().first<SellItemBtn>();
  if (!sold || !sell) return false;
  carryItem(s.h, *sold, sell->x, sell->y);
  s.h.step(6);
  Entity* a = rt().find(static_cast<Id>(s.im().ItemInst[3]));
  if (!a) return false;
  carryItem(s.h, *a, slotX(4), kSlotY);
  s.h.step(10);
  if (s.im().Item[3] != -1 || s.im().Item[4] == 1) return false;  // not merged
  // On through the next shop, where the frozen offer comes back.
  if (!backToTheBoard(s)) return false;
  return s.playUntil([&] { return shopReady(s.h); });
}

bool marketRound(Sweep& s) {
  if (!s.playUntil([] {
        const auto* b = rt().first<UseBMKeyBtn>();
        return b && b->alpha >= 1;
      }))
    return false;
  releaseOn(s.h, *rt().first<UseBMKeyBtn>());
  if (!s.h.stepUntil([&] { return marketTakesChoices(s.h); }, 400)) return false;
  releaseOn(s.h, *rt().first<RerollBtnBM>());
  s.h.step(12);
  if (!s.h.stepUntil([&] { return marketTakesChoices(s.h); }, 200)) return false;
  Entity* cell = s.h.first("ItemOfferCellBM");
  if (!cell || !carryOffer(s.h, *cell, s.im().ItemX[1], s.im().ItemY[1])) return false;
  return s.h.stepUntil([] { return !rt().exists<BlackMarketMGMT>(); }, 60) && s.im().Item[1] != -1;
}

bool cafeVisit(Sweep& s) {
  if (!s.playUntil([&] { return shopReady(s.h); })) return false;
  if (!rt().exists<GoToCafeBtn>()) return false;
  releaseOn(s.h, *rt().first<GoToCafeBtn>());
  if (!s.h.stepUntil([] { return rt().exists<CafeMGMT>() && !rt().exists<CafeDoorSlider>(); }, 60))
    return false;
  s.h.step(20);
  Entity* plate = s.h.first("ItemOfferCellCafe");
  const CafeMouth* mouth = rt().first<CafeMouth>();
  if (!plate || !mouth || !carryOffer(s.h, *plate, mouth->x, mouth->y)) return false;
  if (!s.h.stepUntil([&] { return s.im().RecentEatenFood != -1; }, 120)) return false;
  s.h.step(30);
  if (!rt().exists<CafeBackBtn>()) return false;
  releaseOn(s.h, *rt().first<CafeBackBtn>());
  return s.h.stepUntil([&] { return !rt().exists<CafeMGMT>() && shopReady(s.h); }, 200);
}

bool clawRound(Sweep& s) {
  if (!s.playUntil([&] { return clawTakesPlays(s.h); })) return false;
  if (!payClawPlay(s.h)) return false;
  Entity* target = nullptr;
  for (Entity* e : s.h.all("ParCapsule"))
    if (e->y >= 780 && (!target || e->x > target->x)) target = e;
  if (!target) return false;
  dropClawAt(s.h, target->x);
  if (!waitClawAtRest(s.h) || rt().first<CMClaw>()->ClawState != CMClaw::kWaitHatch) return false;
  Entity* hatch = s.h.first("CMOpenMachine");
  if (!hatch) return false;
  s.h.step(6);
  s.h.mouseOn(*hatch);
  s.h.step();
  s.h.click();
  s.h.step(26);
  Entity* cap = s.h.first("InteractCapsule");
  if (!cap) return false;
  s.h.mouseOn(*cap);
  s.h.step();
  s.h.click();
  if (!s.h.stepUntil(
          [&] {
            Entity* p = s.h.first("CapRewardPrev");
            return p && p->alpha >= 1;
          },
          120))
    return false;
  // The prize taken: an item carried into the first slot, anything else clicked.
  auto* prize = rt().first<CapRewardPrev>();
  s.h.mouseOn(*prize);
  s.h.step();
  if (prize->RewardPrevType == 1) {
    s.h.press();
    s.h.step(4);
    s.h.mouse(s.im().ItemX[1], s.im().ItemY[1]);
    s.h.step(4);
    s.h.release();
  } else {
    s.h.click();
  }
  return s.h.stepUntil([&] { return s.h.count("CapRewardPrev") == 0; }, 200);
}

bool eventRound(Sweep& s) {
  if (!s.playUntil(
          [] {
            const EventPrompt* b = rt().first<EventPrompt>();
            return b && !b->timerRunning(EventPrompt::kRockets) && !rt().exists<EventMGMT>();
          },
          {.stopAtBanner = true}))
    return false;
  releaseOn(s.h, *rt().first<EventPrompt>());
  return s.h.stepUntil([&] { return s.h.count("EventPrompt") == 0; }, 300);
}

bool giftRound(Sweep& s) {
  if (!s.playUntil(
          [&] {
            Entity* chest = s.h.first("Chest");
            return chest && chest->alpha >= 1 && s.h.field(*chest, "ChestState") == 0;
          },
          {.stopAtGift = true}))
    return false;
  const std::size_t before = perkMgmt()->owned().size();
  for (int i = 0; i < 2000 && playGiftMove(s.h); ++i) {
  }
  return s.h.stepUntil([&] { return perkMgmt()->owned().size() == before + 1; }, 300);
}

// The door skipped with the key kept, and an offer of the shop behind it bought.
bool doorSkipped(Sweep& s) {
  if (!s.playUntil([] {
        const auto* b = rt().first<UseBMKeyBtn>();
        return b && b->alpha >= 1;
      }))
    return false;
  releaseOn(s.h, *rt().first<SkipBMBtn>());
  if (!s.h.stepUntil([&] { return shopReady(s.h); }, 400)) return false;
  ItemOfferCell* bought = cellNumbered(s.h, 1);
  if (!bought || !carryOffer(s.h, *bought, s.im().ItemX[1], s.im().ItemY[1])) return false;
  s.h.step(10);
  return s.im().Item[1] != -1;
}

// A paid play dropped beside every capsule.
bool clawMiss(Sweep& s) {
  if (!s.playUntil([&] { return clawTakesPlays(s.h); }) || !payClawPlay(s.h)) return false;
  double right = 0;
  for (Entity* e : s.h.all("ParCapsule")) right = std::max(right, e->x);
  dropClawAt(s.h, right + 100);
  return waitClawAtRest(s.h) && rt().first<CMClaw>()->ClawState == CMClaw::kIdle;
}

struct Venue {
  const char* name;
  double code;  // of the rounds played into
  bool key;
  std::function<void(Sweep&)> rig;
  std::function<bool(Sweep&)> play;
};

const std::vector<Venue>& venues() {
  static const std::vector<Venue> v = {
      // Two equal items to merge, and the means to buy.
      {"shop", 1, false,
       [](Sweep& s) {
         PlaceItem(s.im(), 1, 3);
         PlaceItem(s.im(), 1, 4);
         Money = 80;
       },
       shopRound},
      {"market", 1, true, [](Sweep&) {}, marketRound},
      {"door_skipped", 1, true, [](Sweep&) { Money = 40; }, doorSkipped},
      // The cafe's door stands in a shop with every slot bought.
      {"cafe", 1, false,
       [](Sweep& s) {
         lvl()->FactoryLevel = 3;
         for (std::size_t c = 5; c < s.im().SlotState.size(); ++c) s.im().SlotState[c] = 1;
         Money = 80;
       },
       cafeVisit},
      {"claw", 6, false, [](Sweep&) { Money = 40; }, clawRound},
      {"claw_miss", 6, false, [](Sweep&) { Money = 40; }, clawMiss},
      {"event", 2, false, [](Sweep&) {}, eventRound},
      {"gift", 5, false, [](Sweep&) {}, giftRound},
  };
  return v;
}

class PowerCut : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PowerCut, ShutAtAnyFrameContinuesIntoAMomentItHad) {
  const Venue& v = venues()[GetParam()];
  Sweep s;
  ASSERT_NO_FATAL_FAILURE(s.start());
  ASSERT_NO_FATAL_FAILURE(s.rig(v.code, v.key));
  v.rig(s);
  Save_AutoSave(true);
  ASSERT_NO_FATAL_FAILURE(s.watch());
  ASSERT_TRUE(v.play(s)) << "the run never played the venue through";
  ASSERT_TRUE(backToTheBoard(s));
  s.h.step(60);
  judgeCopies(s);
}

INSTANTIATE_TEST_SUITE_P(Venues, PowerCut, ::testing::Range<std::size_t>(0, venues().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                           return std::string(venues()[i.param].name);
                         });

}  // namespace
}  // namespace glorp::test
