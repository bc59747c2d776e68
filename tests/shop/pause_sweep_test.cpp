// The venues between rounds paused in the middle of their moves (on every n-th frame of them
// with GLORP_SWEEP_STRIDE=n): the menu opened by the key or by the pause button, held a few
// frames and resumed, or left by save and quit and continued. Each play is checked against
// one of the same seed left unpaused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "board/coins.h"
#include "board/restock.h"
#include "cafe/cafe.h"
#include "cafe/cafe_door.h"
#include "cafe/cafe_mouth.h"
#include "console/room_jump.h"
#include "core/game.h"
#include "core/input_flags.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "perks/par_perk.h"
#include "perks/perk_mgmt.h"
#include "persistence/autosave.h"
#include "persistence/records.h"
#include "presentation/end_buttons.h"
#include "presentation/pause_menu.h"
#include "platform/input.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/bm_door.h"
#include "shop/capsule_prize.h"
#include "shop/claw_machine.h"
#include "shop/offer_cells.h"
#include "shop/offer_drag.h"
#include "shop/owned_fixture.h"
#include "shop/sell_button.h"
#include "shop/shop_buttons.h"
#include "shop/unique_items.h"
#include "support/claw_player.h"
#include "support/gift_player.h"
#include "support/harness.h"
#include "support/player_moves.h"
#include "support/shop_player.h"
#include "support/title_player.h"

namespace glorp::test {
namespace {

// Each Play is built with this one seed, and every comparison in the sweeps rests on that: two
// plays differ only by what the player does in them, so a difference in the end strings can be put
// down to the pause or the key.
constexpr std::uint64_t kSeed = 46;

// One whole run with its own harness. The methods read the world and globals such as Money and
// CurrentRnd rather than copies kept here, so the tests let one Play go out of scope before the
// next is built. The usual order is start, a move's reach and act, then leaveToBoard, with the
// strings taken at the end.
struct Play {
  Harness h{HarnessOptions{.room = {}, .seed = kSeed, .draw = true}};
  int shots = 0;
  bool continuedAiming = false;  // the continued claw machine came back with its claw aiming

  ItemMGMT& im() { return *rt().first<ItemMGMT>(); }

  // Boots straight to the main room and waits for the first autosave to exist, so that save and
  // quit has something to continue from. It then bends the run towards the wanted venue before a
  // shot is made. False means the board or the timeline never came up, and the play can't be used.
  bool start(double code, bool key, bool cafe) {
    jumpToRoomAfterBoot("Roo_Main");
    if (!h.stepUntil([&] { return h.room() == "Roo_Main" && FileExists(kAutoSaveKey); }, 600)) return false;
    std::vector<double>* tl = timelineCodes();
    if (!tl) return false;
    // Up to three rounds after the current one get the code: in round 1 these are entries 2, 3 and
    // 4. The second bound keeps a short timeline from being written past its end.
    for (double r = CurrentRnd + 1; r < CurrentRnd + 4 && r < static_cast<double>(tl->size()); ++r)
      (*tl)[static_cast<std::size_t>(r)] = code;
    if (key) RestoreUniqueItem(kUniqueSuspiciousKey);
    // The cafe's zone has every slot open.
    if (cafe) {
      lvl()->FactoryLevel = 3;
      for (std::size_t s = 5; s < im().SlotState.size(); ++s) im().SlotState[s] = 1;
    }
    Money = 60;
    h.step(2);
    return true;
  }
  // The shots count is a member, so a second call goes on with the next aim instead of repeating
  // the first. Gifts are played and banners pressed away, but throughShops stays false: a shop
  // that opens on the way is not left by its done button.
  bool playUntil(const std::function<bool()>& there) {
    return playWinningShotsUntil(h, there, shots, {.stopAtGift = false, .stopAtBanner = false});
  }
  // The shot that wins the round into the venue, aimed and let go.
  bool readyForTheWinningShot() {
    // Only prepares the shot: the goals are lowered to one point while the board waits, and
    // winningShot makes the launch. The two are apart so that the launch itself can be the move
    // whose frames are swept.
    if (!h.stepUntil(readyToShoot, 600)) return false;
    lvl()->RoundGoal.assign(lvl()->RoundGoal.size(), 1);
    Goal = 1;
    return true;
  }
  void winningShot() { h.aimAndLaunch(960, 800); }

  // ---- where each venue takes choices ----
  bool doorReady() {
    // Both buttons must be there and fully faded in, whichever of them is pressed next, so the key
    // and the skip moves start from the same moment.
    const auto* b = rt().first<UseBMKeyBtn>();
    const auto* s = rt().first<SkipBMBtn>();
    return b && b->alpha >= 1 && s && s->alpha >= 1;
  }
  bool marketReady() { return marketTakesChoices(h); }
  bool clawReady() { return clawTakesPlays(h); }
  bool cafeReady() {
    // The door has to be through sliding and nothing may ride on the pointer. The mouth must be in
    // state 0 if there is one, and each food cell must be revealed. A cafe with no mouth or no
    // food left is not held back by those two checks, so it can still be left.
    if (!rt().exists<CafeMGMT>() || rt().exists<CafeDoorSlider>() || rt().exists<IOCDnd>()) return false;
    const CafeMouth* m = rt().first<CafeMouth>();
    if (m && m->CafeMouthState != 0) return false;
    for (Entity* e : rt().all(ItemOfferCellCafe::classInfo()))
      if (!e->as<ItemOfferCellCafe>()->revealed) return false;
    const CafeBackBtn* b = rt().first<CafeBackBtn>();
    return b && b->alpha >= 1 && im().AllowChoose == 1;
  }
  ItemOfferCell* shopCell() {
    for (Entity* e : rt().all(ItemOfferCell::classInfo()))
      if (e->cls().is(ItemOfferCell::classInfo())) return e->as<ItemOfferCell>();
    return nullptr;
  }
  // Slots count from 1. A slot is free only if its kind is -1 and its state is 1, so an empty but
  // unopened slot is passed over. Gives -1 when nothing is free, which callers have to check
  // before using it as an index.
  int firstEmptySlot() {
    for (int s = 1; s <= kItemSlots; ++s)
      if (im().Item[static_cast<std::size_t>(s)] == -1 && im().SlotState[static_cast<std::size_t>(s)] == 1) return s;
    return -1;
  }
  // Drags the shop's offer to the lowest free slot and passes on whether the carry worked. Moves
  // that need an owned item chain on this result in their reach, so a purchase that fails shows up
  // as a venue not reached.
  bool buyOne() {
    ItemOfferCell* c = shopCell();
    const int slot = firstEmptySlot();
    if (!c || slot < 0) return false;
    return carryOffer(h, *c, im().ItemX[static_cast<std::size_t>(slot)], im().ItemY[static_cast<std::size_t>(slot)]);
  }

  // The claw let go beside every capsule.
  void missTheCapsules() {
    // The drop is 100 to the right of the rightmost capsule: with capsules at 700 and 900 the claw
    // goes down at 1000. With none left, it goes down at 100.
    double right = 0;
    for (Entity* e : h.all("ParCapsule")) right = std::max(right, e->x);
    dropClawAt(h, right + 100);
  }

  // Out of whatever venue stands, the way a player leaves it, until the board waits for a
  // shot. False when it never does.
  bool leaveToBoard() {
    // Each turn makes one player move or one step and then looks at the world afresh, because any
    // press can open something else. The limit is on turns, not frames, since a single turn may
    // take many frames.
    for (int i = 0; i < 4000; ++i) {
      // readyToShoot asks nothing about the shop, claw machine, market door or market, so they are
      // ruled out here. Without that, a board standing ready behind one of them would count as
      // having left it.
      if (readyToShoot() && !shopShowing(h) && !clawShowing(h) && !rt().exists<BMLock>() &&
          !rt().exists<BlackMarketMGMT>())
        return true;
      if (lvl()->GameOver != 0) return false;
      if (playGiftMove(h)) continue;
      // A banner whose rocket timer still runs is not pressed yet. The turn then falls through to
      // the venues below or to a plain step, and a later turn finds the banner ready.
      if (Entity* banner = h.first("EventPrompt"); banner && !banner->timerRunning(EventPrompt::kRockets)) {
        releaseOn(h, *banner);
        continue;
      }
      // Asked for ahead of the shop, because the cafe is entered from the shop and left back into
      // it. Once the back button has been pressed, later turns leave the shop by its own button.
      if (rt().exists<CafeMGMT>()) {
        if (cafeReady()) {
          releaseOn(h, *rt().first<CafeBackBtn>());
          h.step(5);
        } else {
          h.step();
        }
        continue;
      }
      if (rt().exists<BMLock>()) {
        if (doorReady()) {
          releaseOn(h, *rt().first<SkipBMBtn>());
          h.step(5);
        } else {
          h.step();
        }
        continue;
      }
      if (rt().exists<BlackMarketMGMT>()) {
        if (marketReady()) {
          releaseOn(h, *rt().first<DoneBtnBM>());
          h.step(5);
        } else {
          h.step();
        }
        continue;
      }
      // The claw machine can be left from any stage of a play, so the checks follow what the
      // player has to settle first: an offered reward, a capsule lying out, a claw still aiming, a
      // closed hatch. Only when none of these applies is the exit played.
      if (clawShowing(h)) {
        if (Entity* skip = h.first("SkipRewardBtn"); skip && skip->alpha >= 1) {
          pressOnThrough(h, *skip, {}, 30);
          h.step(5);
          continue;
        }
        if (Entity* cap = h.first("InteractCapsule"); cap && h.count("CapRewardPrev") == 0) {
          h.step(26);
          // Looked up again after the wait, since the capsule may have gone in those 26 frames and
          // the earlier pointer would then point at nothing.
          if ((cap = h.first("InteractCapsule"))) releaseOn(h, *cap);
          h.step(5);
          continue;
        }
        const CMClaw* claw = rt().first<CMClaw>();
        // A claw in aim belongs to a play already begun, so it has to be dropped before the exit.
        // Dropping it beside the capsules keeps the way out from winning a prize that would then
        // differ from the play compared with.
        if (claw && claw->ClawState == CMClaw::kAim) {
          missTheCapsules();
          continue;
        }
        // Opens the hatch only while no capsule lies out. The capsule that comes of it is taken by
        // the branch above on a later turn.
        if (claw && claw->ClawState == CMClaw::kWaitHatch && h.count("InteractCapsule") == 0) {
          if (Entity* hatch = h.first("CMOpenMachine")) {
            h.step(6);
            releaseOn(h, *hatch);
          }
          h.step(5);
          continue;
        }
        playClawExit(h);
        continue;
      }
      if (shopShowing(h)) {
        playShopDone(h);
        continue;
      }
      h.step();
    }
    return false;
  }

  // ---- what is compared ----
  std::string possessions() {
    // Everything the player would keep, written as one string so that plays are compared by plain
    // equality and a failure prints both sides. The round and the seed are in it as well, so equal
    // strings also mean equally far along. Slots are written in order: the same items in other
    // slots count as a difference.
    std::ostringstream s;
    s << "round " << CurrentRnd << " seed " << static_cast<long long>(GameSeed) << " money " << Money << " lives "
      << Lives << " freeze " << lvl()->FreezeCharge << " skipped " << im().SkippedBMSeq << " items";
    for (int slot = 1; slot <= kItemSlots; ++slot) s << ' ' << im().Item[static_cast<std::size_t>(slot)];
    s << " slots";
    for (double v : im().SlotState) s << ' ' << v;
    s << " frozen";
    for (double v : im().FrozenItem) s << ' ' << v;
    s << " perks";
    for (const ParPerk* p : perkMgmt()->owned()) s << ' ' << p->MyPerkID;
    s << " keys";
    for (const ParUniqueItem* k : rt().first<UnqItemMGMT>()->carried()) s << ' ' << k->MyUnqItemID;
    return s.str();
  }
  // Every entity by class, the frozen ones apart; the pause menu's own are all gone.
  std::string census() {
    // The map sorts by class name, so the order in which entities were made doesn't matter, only
    // how many there are. The pair holds active and inactive ones: three active and two inactive
    // print as "3/2", and three active alone as "3". A leftover of the pause that is still frozen
    // therefore shows after the slash.
    std::map<std::string, std::pair<int, int>> n;
    for (Entity* e : rt().allIncludingInactive(Entity::classInfo())) {
      if (!e->alive()) continue;
      // Flying numbers and their like come and go with the frame count.
      if (e->cls().name == std::string_view("FlyingNumberTxt")) continue;
      auto& c = n[std::string(e->cls().name)];
      (e->active() ? c.first : c.second) += 1;
    }
    std::ostringstream s;
    for (const auto& [name, c] : n) {
      s << name << ' ' << c.first;
      if (c.second) s << '/' << c.second;
      s << '\n';
    }
    return s.str();
  }
  std::string endState() {
    // Adds to the possessions what a pause could leave behind: the pause flags, the state of the
    // claw and its buttons, and the census. A button that doesn't exist is written as -1, which
    // keeps it apart from one that is there with its flag at 0.
    std::ostringstream s;
    s << possessions() << " pause " << lvl()->PauseMenu << PauseGame << " allow " << lvl()->AllowPause << '\n';
    if (const CMClaw* c = rt().first<CMClaw>()) {
      const CMExitBtn* x = rt().first<CMExitBtn>();
      const CMPlayBtn* b = rt().first<CMPlayBtn>();
      s << "claw " << c->ClawState << " exit " << (x ? x->Shown : -1) << (x ? x->InputAllowed : -1)
        << (x ? x->CMTickExit : -1) << " play " << (b ? b->CMPlayBtnState : -1) << (b ? b->Shown : -1) << " caught "
        << clawMachine()->ChosenCapID << '\n';
    }
    s << census();
    return s.str();
  }
};

// ---- the ways of pausing ----

enum class Pause { None, Key, Button, KeyTwice, HeldButton, SaveQuit, SaveQuitByButton };

const char* name(Pause p) {
  switch (p) {
    case Pause::None: return "none";
    case Pause::Key: return "key";
    case Pause::Button: return "button";
    case Pause::KeyTwice: return "key twice";
    case Pause::HeldButton: return "held over a button";
    case Pause::SaveQuit: return "save and quit";
    case Pause::SaveQuitByButton: return "save and quit from the pause button";
  }
  return "?";
}

// Asks for the flag and the resume button together, so a menu that is only half set up or half
// gone does not count as open.
bool menuOpen() { return lvl() && lvl()->PauseMenu != 0 && rt().exists<BTGBtn>(); }

// The menu's resume, pressed where drawn; the pointer goes back where it was.
void resume(Harness& h) {
  // The place is noted before the press moves the pointer. Putting it back matters because the
  // venue would otherwise go on with the pointer over a spot where the unpaused play never had it.
  const double x = h.raw().mouseX, y = h.raw().mouseY;
  h.step(12);
  if (Entity* b = h.first("BTGBtn")) pressOnThrough(h, *b, {});
  h.mouse(x, y);
}

// True when the menu opened (a refusal where the game says so is its own).
bool pauseOnce(Play& p, Pause how, const char* heldOver) {
  Harness& h = p.h;
  switch (how) {
    case Pause::None:
      return false;
    case Pause::Key:
      h.tapKey(vk::Escape);
      if (!menuOpen()) return false;
      resume(h);
      return true;
    case Pause::Button: {
      const double x = h.raw().mouseX, y = h.raw().mouseY;
      Entity* b = h.first("PauseBtn");
      if (!b) return false;
      h.mouseOn(*b);
      h.step();
      h.click();
      const bool open = menuOpen();
      if (open) resume(h);
      h.mouse(x, y);
      return open;
    }
    // The second press may shut what the first one opened, so both endings are accepted, and
    // resume is called only if the menu still stands. When it is shut the answer is false, and the
    // test counts the play among those where the menu did not open.
    case Pause::KeyTwice:
      h.tapKey(vk::Escape);
      h.tapKey(vk::Escape);
      if (menuOpen()) {
        resume(h);
        return true;
      }
      return false;
    // The venue's button is held down while the menu key is tapped, and let go only three frames
    // later, with the menu up if it opened. Whether it opened is read before the release, since
    // the release may change that. If the venue has no such button at this frame, nothing is
    // pressed at all.
    case Pause::HeldButton: {
      Entity* b = heldOver ? h.first(heldOver) : nullptr;
      if (!b) return false;
      const double x = h.raw().mouseX, y = h.raw().mouseY;
      h.mouseOn(*b);
      h.press();
      h.step();
      h.tapKey(vk::Escape);
      const bool open = menuOpen();
      h.step(3);
      h.release();
      h.step();
      h.mouse(x, y);
      if (open && menuOpen()) resume(h);
      return open;
    }
    // The two ways differ only in how the menu is opened. With no pause button in the world the
    // second one presses nothing, and the check for the menu below returns false.
    case Pause::SaveQuit:
    case Pause::SaveQuitByButton:
      if (how == Pause::SaveQuit) {
        h.tapKey(vk::Escape);
      } else if (Entity* b = h.first("PauseBtn")) {
        h.mouseOn(*b);
        h.step();
        h.click();
      }
      if (!menuOpen()) return false;
      h.step(15);
      pressOnThrough(h, *h.first("SaveAndQuitBtn"), {});
      // A ball in play refuses the quit: the menu stays, to be resumed.
      if (h.count("PMErr") > 0) {
        resume(h);
        return false;
      }
      EXPECT_TRUE(h.stepUntilRoom("Roo_TitleMenu", 120));
      stepToTitle(h);
      continueFromTitle(h);
      h.stepUntil([] { return !rt().exists<FakePegPar>(); }, 600);
      h.step(30);
      // Noted right after the continue, because leaveToBoard will drop an aiming claw and the sign
      // would be gone. The test needs it to know that a spent play is a fair outcome.
      if (const CMClaw* c = rt().first<CMClaw>()) p.continuedAiming = c->ClawState == CMClaw::kAim;
      return true;
  }
  return false;
}

// One row of the sweeps. start is given code, key and cafe, reach plays up to the venue, act makes
// the move, and the test then picks a frame between 0 and span. A false from reach fails the play.
// PauseSweep knows the claw rows by code 6, so another venue given that code would be treated as
// one.
struct Move {
  const char* name;
  double code;  // of the rounds played into
  bool key, cafe;
  std::function<bool(Play&)> reach;  // to the moment before the move
  std::function<void(Play&)> act;    // the player's move
  int span;                          // frames swept after the move
  const char* heldOver;              // a venue button pressed down while the menu opens
};

bool atShop(Play& p) { return p.playUntil([&] { return shopReady(p.h); }); }

// The tests are numbered by index into this list and named after the rows, with spaces turned into
// underscores. Names must therefore be unique and hold only letters, digits and spaces. The row
// "claw missed drop" is also looked up by its name in PauseSweep, so renaming it here means
// renaming it there.
const std::vector<Move>& moves() {
  static const std::vector<Move> m = {
      {"shop opens", 1, false, false, [](Play& p) { return p.readyForTheWinningShot(); },
       [](Play& p) { p.winningShot(); }, 240, "DoneBtn"},
      {"shop buy", 1, false, false, atShop, [](Play& p) { p.buyOne(); }, 40, "RerollBtn"},
      {"shop freeze", 1, false, false, atShop,
       [](Play& p) {
         const FreezeItemBtn* f = rt().first<FreezeItemBtn>();
         if (ItemOfferCell* c = p.shopCell(); c && f) carryOffer(p.h, *c, f->x, f->y);
       },
       40, "RerollBtn"},
      {"shop reroll", 1, false, false, atShop, [](Play& p) { releaseOn(p.h, *rt().first<RerollBtn>()); }, 60,
       "DoneBtn"},
      {"shop sell", 1, false, false,
       [](Play& p) { return atShop(p) && p.buyOne() && p.h.stepUntil([&] { return shopReady(p.h); }, 200); },
       [](Play& p) {
         const SellItemBtn* s = rt().first<SellItemBtn>();
         ItemParent* item = nullptr;
         for (int slot = 1; slot <= kItemSlots && !item; ++slot)
           if (Entity* e = rt().find(p.im().ItemInst[static_cast<std::size_t>(slot)])) item = e->as<ItemParent>();
         if (s && item) carryItem(p.h, *item, s->x, s->y);
       },
       40, "RerollBtn"},
      {"shop done", 1, false, false, atShop, [](Play& p) { releaseOn(p.h, *rt().first<DoneBtn>()); }, 90,
       "RerollBtn"},
      {"cafe door", 1, false, true, atShop, [](Play& p) { releaseOn(p.h, *rt().first<GoToCafeBtn>()); }, 70,
       "DoneBtn"},
      {"cafe eat", 1, false, true,
       [](Play& p) {
         if (!atShop(p)) return false;
         releaseOn(p.h, *rt().first<GoToCafeBtn>());
         return p.h.stepUntil([&] { return p.cafeReady(); }, 200);
       },
       [](Play& p) {
         // The loop keeps the last food in the world's order. Any one would do, as long as plays
         // of the same seed pick the same.
         ItemOfferCellCafe* food = nullptr;
         for (Entity* e : rt().all(ItemOfferCellCafe::classInfo())) food = e->as<ItemOfferCellCafe>();
         const CafeMouth* m = rt().first<CafeMouth>();
         if (food && m) carryOffer(p.h, *food, m->x, m->y);
       },
       200, "CafeBackBtn"},
      {"cafe back", 1, false, true,
       [](Play& p) {
         if (!atShop(p)) return false;
         releaseOn(p.h, *rt().first<GoToCafeBtn>());
         return p.h.stepUntil([&] { return p.cafeReady(); }, 200);
       },
       [](Play& p) { releaseOn(p.h, *rt().first<CafeBackBtn>()); }, 70, "RerollBtnCafe"},
      {"market door shows", 1, true, false, [](Play& p) { return p.readyForTheWinningShot(); },
       [](Play& p) { p.winningShot(); }, 240, "UseBMKeyBtn"},
      {"market key", 1, true, false, [](Play& p) { return p.playUntil([&] { return p.doorReady(); }); },
       [](Play& p) { releaseOn(p.h, *rt().first<UseBMKeyBtn>()); }, 200, "SkipBMBtn"},
      {"market door skip", 1, true, false, [](Play& p) { return p.playUntil([&] { return p.doorReady(); }); },
       [](Play& p) { releaseOn(p.h, *rt().first<SkipBMBtn>()); }, 120, "UseBMKeyBtn"},
      {"market done", 1, true, false,
       [](Play& p) {
         if (!p.playUntil([&] { return p.doorReady(); })) return false;
         releaseOn(p.h, *rt().first<UseBMKeyBtn>());
         return p.h.stepUntil([&] { return p.marketReady(); }, 400);
       },
       [](Play& p) { releaseOn(p.h, *rt().first<DoneBtnBM>()); }, 120, "RerollBtnBM"},
      {"claw opens", 6, false, false, [](Play& p) { return p.readyForTheWinningShot(); },
       [](Play& p) { p.winningShot(); }, 240, "CMExitBtn"},
      {"claw paid drop", 6, false, false, [](Play& p) { return p.playUntil([&] { return p.clawReady(); }); },
       [](Play& p) {
         // Nothing is dropped if the play could not be paid for. The target is the rightmost
         // capsule lying at y 780 or lower down the screen: of capsules at (800, 800), (950, 790)
         // and (1000, 700) it is the one at 950, as the last lies too high. With no such capsule
         // the claw goes down at 900.
         if (!payClawPlay(p.h)) return;
         Entity* target = nullptr;
         for (Entity* e : p.h.all("ParCapsule"))
           if (e->y >= 780 && (!target || e->x > target->x)) target = e;
         dropClawAt(p.h, target ? target->x : 900);
       },
       300, "CMExitBtn"},
      {"claw missed drop", 6, false, false, [](Play& p) { return p.playUntil([&] { return p.clawReady(); }); },
       [](Play& p) {
         if (payClawPlay(p.h)) p.missTheCapsules();
       },
       300, "CMExitBtn"},
      {"claw hatch and prize", 6, false, false,
       [](Play& p) {
         // Plays a whole catch before the move proper. It counts as reached only if the claw comes
         // to rest waiting for the hatch, so a drop that caught nothing fails here instead of
         // sweeping a hatch that isn't due to open.
         if (!p.playUntil([&] { return p.clawReady(); }) || !payClawPlay(p.h)) return false;
         Entity* target = nullptr;
         for (Entity* e : p.h.all("ParCapsule"))
           if (e->y >= 780 && (!target || e->x > target->x)) target = e;
         if (!target) return false;
         dropClawAt(p.h, target->x);
         return waitClawAtRest(p.h) && rt().first<CMClaw>()->ClawState == CMClaw::kWaitHatch;
       },
       [](Play& p) {
         p.h.step(6);
         releaseOn(p.h, *p.h.first("CMOpenMachine"));
       },
       160, "CMExitBtn"},
      {"claw exit", 6, false, false, [](Play& p) { return p.playUntil([&] { return p.clawReady(); }); },
       [](Play& p) { playClawExit(p.h); }, 90, "CMPlayBtn"},
  };
  return m;
}

// The frames after the move paused at: halfway through it, or with GLORP_SWEEP_STRIDE set,
// every that many frames across it.
std::vector<int> offsets(const Move& m) {
  // For a span of 240 this gives the single frame 120, or 0, 60, 120, 180 and 240 with a stride of
  // 60. A stride that is zero, negative or not a number becomes 1, which sweeps every frame and
  // keeps the loop from running for ever.
  std::vector<int> k;
  if (const char* s = std::getenv("GLORP_SWEEP_STRIDE")) {
    for (int i = 0; i <= m.span; i += std::max(1, std::atoi(s))) k.push_back(i);
  } else {
    k.push_back(m.span / 2);
  }
  return k;
}

// When ok is false, end tells where the play broke off. It stays empty if the play failed before
// the move, in start or reach.
struct Outcome {
  bool ok = false;
  std::string before, after;  // possessions at the move and once back on the board
  std::string end;
  bool continuedAiming = false;
};

// One play: the move, k frames, the pause, then out to the board and one more shot.
Outcome playOnce(const Move& m, Pause how, int k, bool* opened = nullptr) {
  Outcome o;
  Play p;
  if (!p.start(m.code, m.key, m.cafe)) return o;
  if (!m.reach(p)) return o;
  o.before = p.possessions();
  m.act(p);
  p.h.step(k);
  const bool open = pauseOnce(p, how, m.heldOver);
  if (opened) *opened = open;
  o.continuedAiming = p.continuedAiming;
  if (!p.leaveToBoard()) {
    o.end = "never back on the board:\n" + p.endState();
    return o;
  }
  // Settles the board and asks for readiness again before anything is written down, so that the
  // census counts a board at rest and not one where something is still on its way out.
  p.h.step(30);
  if (!p.h.stepUntil(readyToShoot, 300)) {
    o.end = "board not ready:\n" + p.endState();
    return o;
  }
  o.after = p.possessions();
  // Taken before the last shot, because that shot puts new entities in the world and would change
  // the census. The shot only proves that the board still obeys the player after the pause.
  o.end = p.endState();
  p.h.aimAndLaunch(900, 800);
  o.ok = p.h.count("ParGlorp") > 0 || lvl()->AllowPause == 0;
  if (!o.ok) o.end += "the next shot did not leave\n";
  return o;
}

class PauseSweep : public ::testing::TestWithParam<std::size_t> {};

TEST_P(PauseSweep, EveryFramePausedEndsAsTheUnpausedPlay) {
  const Move& m = moves()[GetParam()];
  SCOPED_TRACE(m.name);
  // The yardstick: the same move, unpaused and left at once with k at 0. If this play fails there
  // is nothing to compare with, so the test stops here.
  const Outcome straight = playOnce(m, Pause::None, 0);
  ASSERT_TRUE(straight.ok) << straight.end;
  // The move left undone: where a save from before it comes back to.
  Outcome undone;
  {
    // The block ends this play before the next one is built. The move is never made, which gives
    // the possessions of a run that was continued from a save older than the move.
    Play p;
    ASSERT_TRUE(p.start(m.code, m.key, m.cafe));
    ASSERT_TRUE(m.reach(p));
    ASSERT_TRUE(p.leaveToBoard());
    undone.after = p.possessions();
  }
  // A quit while a paid claw drops brings the play back to aim, and the way out misses it:
  // the play is spent, as on a straight miss.
  Outcome spent;
  // Only the claw venues can bring a paid play back to aim, so the extra play is made for them
  // alone. It is the missed drop of the list, whatever claw row is being tested.
  if (m.code == 6) {
    for (const Move& miss : moves())
      if (std::string_view(miss.name) == "claw missed drop") spent = playOnce(miss, Pause::None, 0);
    ASSERT_TRUE(spent.ok) << spent.end;
  }
  int opened = 0, tried = 0;
  for (Pause how : {Pause::Key, Pause::Button, Pause::KeyTwice, Pause::HeldButton, Pause::SaveQuit,
                    Pause::SaveQuitByButton}) {
    for (int k : offsets(m)) {
      SCOPED_TRACE(std::string(name(how)) + " at " + std::to_string(k));
      bool open = false;
      const Outcome o = playOnce(m, how, k, &open);
      ++tried;
      opened += open;
      ASSERT_TRUE(o.ok) << o.end;
      // A continued run depends on which autosave was the last: one from after the move gives the
      // straight possessions, one from before it the undone ones. Only possessions are compared.
      // If no menu opened, nothing was quit, and the play only has to end well.
      if (how == Pause::SaveQuit || how == Pause::SaveQuitByButton) {
        if (open) {
          EXPECT_TRUE(o.after == straight.after || o.after == undone.after ||
                      (o.continuedAiming && spent.ok && o.after == spent.after))
              << "continued: " << o.after << "\nstraight: " << straight.after << "\nundone: " << undone.after;
        }
        continue;
      }
      // After a resume the whole end state has to match, census and pause flags included. The
      // straight play waited no frames after its move and this one waited k and sat through a
      // menu, so neither the wait nor the menu may leave a trace.
      EXPECT_EQ(o.end, straight.end);
    }
  }
  std::printf("%s: %d plays, the menu opened in %d\n", m.name, tried, opened);
}

// ---- keys pressed while something rides on the pointer ----

struct Carry {
  const char* name;
  double code;
  bool key, cafe;
  std::function<bool(Play&)> reach;
  std::function<Entity*(Play&)> what;               // pressed where drawn and carried
  std::function<std::pair<double, double>(Play&)> to;  // let go there
};

// The item in the lowest filled slot, or null when the player owns none. The slot order makes it
// the same item in each play of a row.
ItemParent* firstOwned(Play& p) {
  for (int slot = 1; slot <= kItemSlots; ++slot)
    if (Entity* e = rt().find(p.im().ItemInst[static_cast<std::size_t>(slot)])) return e->as<ItemParent>();
  return nullptr;
}

std::pair<double, double> slotPlace(Play& p) {
  const int s = p.firstEmptySlot();
  if (s < 0) return {0, 0};
  return {p.im().ItemX[static_cast<std::size_t>(s)], p.im().ItemY[static_cast<std::size_t>(s)]};
}

// Buys an item in the shop before going in, so that the key pressed over an owned item has one to
// be pressed over while food is carried.
bool atCafe(Play& p) {
  if (!atShop(p) || !p.buyOne() || !p.h.stepUntil([&] { return shopReady(p.h); }, 200)) return false;
  releaseOn(p.h, *rt().first<GoToCafeBtn>());
  return p.h.stepUntil([&] { return p.cafeReady(); }, 200);
}

bool atMarket(Play& p) {
  if (!p.playUntil([&] { return p.doorReady(); })) return false;
  releaseOn(p.h, *rt().first<UseBMKeyBtn>());
  return p.h.stepUntil([&] { return p.marketReady(); }, 400);
}

const std::vector<Carry>& carries() {
  static const std::vector<Carry> c = {
      {"shop offer to a slot", 1, false, false,
       [](Play& p) { return atShop(p) && p.buyOne() && p.h.stepUntil([&] { return shopReady(p.h); }, 200); },
       [](Play& p) -> Entity* { return p.shopCell(); }, slotPlace},
      {"owned item to the sell button", 1, false, false,
       [](Play& p) { return atShop(p) && p.buyOne() && p.h.stepUntil([&] { return shopReady(p.h); }, 200); },
       [](Play& p) -> Entity* { return firstOwned(p); },
       [](Play&) {
         const SellItemBtn* s = rt().first<SellItemBtn>();
         return std::pair<double, double>{s->x, s->y};
       }},
      {"food to the mouth", 1, false, true, atCafe,
       [](Play&) -> Entity* {
         Entity* food = nullptr;
         for (Entity* e : rt().all(ItemOfferCellCafe::classInfo())) food = e;
         return food;
       },
       [](Play&) {
         const CafeMouth* m = rt().first<CafeMouth>();
         return std::pair<double, double>{m->x, m->y};
       }},
      {"market offer to a slot", 1, true, false, atMarket,
       [](Play&) -> Entity* { return rt().first<ItemOfferCellBM>(); }, slotPlace},
  };
  return c;
}

struct CarryKey {
  const char* name;
  std::function<void(Play&)> act;
};

// The entry that does nothing has to stay first: the test takes index 0 as the carry without a key
// and compares all the later ones with it.
const std::vector<CarryKey>& carryKeys() {
  static const std::vector<CarryKey> k = {
      {"none", [](Play&) {}},
      {"pause key", [](Play& p) { p.h.tapKey(vk::Escape); }},
      {"pause key twice", [](Play& p) {
         p.h.tapKey(vk::Escape);
         p.h.tapKey(vk::Escape);
       }},
      {"full screen key", [](Play& p) { p.h.tapKey(vk::F); }},
      {"sell key", [](Play& p) { p.h.click(kMouseRight); }},
      // An offer carried over an owned item: the key leaves that item alone.
      {"sell key over an owned item",
       [](Play& p) {
         // The pointer goes off to the owned item and comes back, still holding what it carries,
         // so the rest of the carry follows the same path as without the key. With nothing owned,
         // the key is pressed where the pointer already is.
         const double x = p.h.raw().mouseX, y = p.h.raw().mouseY;
         if (const ItemParent* owned = firstOwned(p)) p.h.mouse(owned->x, owned->y);
         p.h.step(2);
         p.h.click(kMouseRight);
         p.h.mouse(x, y);
       }},
      {"restart key tapped", [](Play& p) { p.h.tapKey(vk::R, 5); }},
  };
  return k;
}

// Returns the end state once back on the board, or what went wrong.
std::string carryOnce(const Carry& c, const CarryKey& k, std::string* mid) {
  Play p;
  if (!p.start(c.code, c.key, c.cafe)) return "no start";
  if (!c.reach(p)) return "venue never reached";
  Entity* what = c.what(p);
  if (!what) return "nothing to carry";
  // The goal is worked out before the pick-up, while the slots still stand as the player sees them
  // on reaching for the item.
  const auto [tx, ty] = c.to(p);
  Harness& h = p.h;
  h.mouseOn(*what);
  h.step();
  h.press();
  // Either kind of drag counts, since the rows carry offers as well as owned items. If none starts
  // within 10 frames the button is let go and the text returned tells why.
  if (!h.stepUntil([] { return rt().exists<IOCDnd>() || rt().exists<DndMGMT>(); }, 10)) {
    h.release();
    return "never picked up";
  }
  const double x0 = h.raw().mouseX, y0 = h.raw().mouseY;
  // The way is cut in four, with the key pressed at the halfway point: from 900 to 500 the pointer
  // goes to 800 and 700, then comes the key, then 600 and 500. The key is thus pressed well away
  // from the pick-up and from the drop.
  for (int i = 1; i <= 2; ++i) {
    h.mouse(x0 + (tx - x0) * i / 4, y0 + (ty - y0) * i / 4);
    h.step();
  }
  k.act(p);
  if (mid) {
    std::ostringstream s;
    s << "carried " << (rt().exists<IOCDnd>() || rt().exists<DndMGMT>()) << " menu " << menuOpen();
    *mid = s.str();
  }
  for (int i = 3; i <= 4; ++i) {
    h.mouse(x0 + (tx - x0) * i / 4, y0 + (ty - y0) * i / 4);
    h.step();
  }
  h.step(2);
  h.release();
  h.step(3);
  // Written down a few frames after the drop, so a drop that went wrong shows even if the way back
  // to the board evens it out.
  const std::string after = p.possessions();
  if (!p.leaveToBoard()) return "never back on the board:\n" + p.endState();
  p.h.step(30);
  if (!p.h.stepUntil(readyToShoot, 300)) return "board not ready:\n" + p.endState();
  return "dropped: " + after + "\n" + p.endState();
}

TEST(CarrySweep, KeysPressedMidCarryChangeNothingOfTheDrop) {
  for (const Carry& c : carries()) {
    SCOPED_TRACE(c.name);
    const std::string straight = carryOnce(c, carryKeys()[0], nullptr);
    // A failed carry returns a text as well, and two carries failing alike would compare equal.
    // The prefix is given only to a finished carry, so asking for it here makes sure that the
    // comparisons below mean something.
    ASSERT_EQ(straight.rfind("dropped: ", 0), 0u) << straight;
    for (std::size_t i = 1; i < carryKeys().size(); ++i) {
      const CarryKey& k = carryKeys()[i];
      SCOPED_TRACE(k.name);
      std::string mid;
      EXPECT_EQ(carryOnce(c, k, &mid), straight);
      EXPECT_EQ(mid, "carried 1 menu 0") << "the carry goes on and no menu opens over it";
    }
  }
}

// The sell key over an owned item at a frame of a venue's move: either the item goes for
// its value or nothing happens; the item is never lost unpaid nor paid twice.
class SellSweep : public ::testing::TestWithParam<std::size_t> {};

// Counts kinds of 0 and up, as an empty slot holds -1 and 0 is a kind like any other.
int ownedCount(Play& p) {
  int n = 0;
  for (int slot = 1; slot <= kItemSlots; ++slot) n += p.im().Item[static_cast<std::size_t>(slot)] >= 0;
  return n;
}

TEST_P(SellSweep, TheSellKeyMidMoveSellsForTheValueOrNotAtAll) {
  const Move& m = moves()[GetParam()];
  SCOPED_TRACE(m.name);
  std::vector<int> ks;
  // Always every tenth frame, whatever GLORP_SWEEP_STRIDE says: a span of 240 makes 25 plays, from
  // 0 to 240.
  for (int k = 0; k <= m.span; k += 10) ks.push_back(k);
  for (int k : ks) {
    SCOPED_TRACE("at " + std::to_string(k));
    Play p;
    ASSERT_TRUE(p.start(m.code, m.key, m.cafe));
    // Put in before the venue is reached, in slot 4 because purchases go to the lowest free slot.
    // A move that buys something then leaves this item where the test looks for it.
    ASSERT_NE(PlaceItem(p.im(), 0, 4), nullptr);
    p.h.step(12);
    ASSERT_TRUE(m.reach(p));
    m.act(p);
    p.h.step(k);
    Entity* item = rt().find(p.im().ItemInst[4]);
    if (!item || p.im().Item[4] != 0) continue;  // the move itself took it
    const Id id = item->id();
    const double x = p.h.raw().mouseX, y = p.h.raw().mouseY;
    p.h.mouseOn(*item);
    p.h.step();
    if (!rt().find(id) || p.im().Item[4] != 0) continue;  // eaten by the cafe's food meanwhile
    const int before = ownedCount(p);
    // Both are read before the key is pressed. With 20 in hand and a value of 3, a sale has to
    // leave at least 23, and a refusal at least 20.
    const double money = Money, value = SellValue(p.im(), 0);
    p.h.click(kMouseRight);
    p.h.mouse(x, y);
    // Read from the slot straight after the key, before the coins are waited for. Each check that
    // follows hangs on this one answer.
    const bool sold = p.im().Item[4] == -1;
    // A sale is paid by coins that fly in, so Money is only compared once none are left in the
    // air.
    ASSERT_TRUE(p.h.stepUntil([] { return !rt().exists<GhostCoin>(); }, 200));
    const int after = ownedCount(p);
    EXPECT_EQ(after, before - (sold ? 1 : 0));
    // Coins of the round may still land meanwhile; nothing here takes money away.
    EXPECT_GE(Money, money + (sold ? value : 0));
    // Counts the item entities that claim a slot, to be held against the slots that claim an item.
    // The two differ if a sale cleared one side and not the other.
    int standing = 0;
    for (Entity* e : p.h.all("ItemParent")) standing += e->as<ItemParent>()->WhatSlot >= 1;
    EXPECT_EQ(standing, after) << "every owned item stands in its slot";
    EXPECT_EQ(rt().find(id) == nullptr, sold);
    ASSERT_TRUE(p.leaveToBoard()) << p.endState();
  }
}

INSTANTIATE_TEST_SUITE_P(Venues, SellSweep, ::testing::Range<std::size_t>(0, moves().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                           std::string n = moves()[i.param].name;
                           // Test names may hold only letters, digits and underscores, so the
                           // spaces of the row's name have to go.
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

// The quick-restart key held through a venue's move, halfway through it: the run starts
// over on a clear board that takes the next shot.
class RestartSweep : public ::testing::TestWithParam<std::size_t> {};

TEST_P(RestartSweep, HoldingRestartMidwayStartsAFreshRunThatShoots) {
  const Move& m = moves()[GetParam()];
  SCOPED_TRACE(m.name);
  for (int k : offsets(m)) {
    SCOPED_TRACE("at " + std::to_string(k));
    Play p;
    ASSERT_TRUE(p.start(m.code, m.key, m.cafe));
    ASSERT_TRUE(m.reach(p));
    m.act(p);
    p.h.step(k);
    // Held for five frames more than the restart asks for, so it is sure to go off within the
    // hold. The key and the pointer are then both let go, so that neither is still down when the
    // new run takes its shot.
    p.h.keyDown(vk::R);
    p.h.step(kQuickRestartFrames + 5);
    p.h.keyUp(vk::R);
    p.h.release();
    p.h.step(2);
    ASSERT_TRUE(p.h.stepUntil(readyToShoot, 600)) << p.endState();
    p.h.step(30);
    // The values of a fresh run. start had set Money to 60 and the play had usually gone past
    // round 1, so anything carried over from the old run would show in these three.
    EXPECT_EQ(CurrentRnd, 1);
    EXPECT_EQ(Money, 3);
    EXPECT_EQ(ownedCount(p), 0);
    EXPECT_FALSE(shopShowing(p.h) || clawShowing(p.h) || rt().exists<CafeMGMT>() || rt().exists<BMLock>() ||
                 rt().exists<BlackMarketMGMT>() || rt().exists<InputToggler>() || rt().exists<IOCDnd>() ||
                 rt().exists<DndMGMT>())
        << p.endState();
    p.h.aimAndLaunch(900, 800);
    EXPECT_GT(p.h.count("ParGlorp"), 0) << p.endState();
  }
}

INSTANTIATE_TEST_SUITE_P(Venues, RestartSweep, ::testing::Range<std::size_t>(0, moves().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                           std::string n = moves()[i.param].name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

INSTANTIATE_TEST_SUITE_P(Venues, PauseSweep, ::testing::Range<std::size_t>(0, moves().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& i) {
                           std::string n = moves()[i.param].name;
                           std::replace(n.begin(), n.end(), ' ', '_');
                           return n;
                         });

}  // namespace
}  // namespace glorp::test
