#include "persistence/autosave_venues.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include "board/restock.h"
#include "cafe/cafe.h"
#include "cafe/cafe_mouth.h"
#include "core/event_names.h"
#include "core/game.h"
#include "core/item_mgmt.h"
#include "core/lvl_mgmt.h"
#include "core/round_codes.h"
#include "core/shared.h"
#include "items/game_events.h"
#include "items/item_mgmt.h"
#include "modes/supervisors.h"
#include "persistence/autosave_items.h"
#include "platform/rng.h"
#include "platform/world.h"
#include "shop/black_market.h"
#include "shop/bm_door.h"
#include "shop/capsule_prize.h"
#include "shop/claw_machine.h"
#include "shop/offer_cells.h"
#include "shop/shop_screen.h"
#include "shop/unique_items.h"
#include "shop/venue_open.h"

namespace glorp {

namespace {

constexpr std::size_t kOfferSlots = 6;  // entries 0..5; 0 and 4 carry nothing
constexpr std::array<std::size_t, 4> kCellSlots = {1, 2, 3, 5};
constexpr double kMostRerolls = 1e6;
constexpr std::size_t kMachineCapsules = 6;
constexpr double kMostPixels = 10000;

ItemMGMT* items() { return rt().first<ItemMGMT>(); }

// A shop-kind round whose venue is the item shop (or the market behind its door).
bool shopRound() {
  if (!timelineExists()) return false;
  return timelineCode(CurrentRnd) == 1 || (CurrentRnd == 1 && rt().exists<SV2Manager>());
}

// Market cells also carry slot numbers 1 to 3, so a walk over the shop's cells has to leave them
// out.
bool isShopCell(const Entity& e) { return e.alive() && !e.isA<ItemOfferCellBM>(); }

double number(const Json& rec, const char* name, double otherwise) {
  auto it = rec.find(name);
  return it != rec.end() && it->is_number() ? it->get<double>() : otherwise;
}

// Gives the empty list for a member that is missing or malformed, so a caller tells a usable list
// by its size.
std::vector<double> listOf(const Json& rec, const char* name, std::size_t len) {
  auto it = rec.find(name);
  if (it == rec.end()) return {};
  std::optional<std::vector<double>> v = wholeNumberList(*it, -1, kItemKinds - 1, len, len);
  return v ? *v : std::vector<double>{};
}

void writeShop(Json& rec, const ItemMGMT& im) {
  // Offers sit at the index of their cell's slot number, so the reader can index the list by
  // ItemSlotNum.
  rec["A_ShopItems"] =
      joinedNumbers({-1, im.ItemOfferId1, im.ItemOfferId2, im.ItemOfferId3, -1, im.ItemOfferId5});
  std::vector<double> bought(kOfferSlots, -1);
  // Each offer slot starts as bought and is cleared when its cell is found standing. With only the
  // cell of slot 2 gone, the text is "-1,-1,1,-1,-1,-1".
  for (std::size_t s : kCellSlots) bought[s] = 1;
  const CafeMGMT* cafe = rt().first<CafeMGMT>();
  if (cafe) {
    // The shop's cells are parked while the cafe is open: its manager holds their state.
    for (std::size_t s : kCellSlots)
      bought[s] = s < cafe->GZItemCellBought.size() ? cafe->GZItemCellBought[s] : -1;
  } else {
    for (Entity* e : rt().all(ItemOfferCell::classInfo())) {
      if (!isShopCell(*e)) continue;
      const double n = static_cast<const ItemOfferCell*>(e)->ItemSlotNum;
      if (n >= 0 && n < static_cast<double>(kOfferSlots)) bought[static_cast<std::size_t>(n)] = -1;
    }
  }
  rec["A_BoughtItems"] = joinedNumbers(bought);
  // The foods come from the open cafe, or from the store that keeps them in entries 1 to 3; with
  // neither, the "" set by writeVenue stays.
  if (cafe)
    rec["A_CafeItems"] = joinedNumbers({cafe->CafeItemOfferId1, cafe->CafeItemOfferId2, cafe->CafeItemOfferId3});
  else if (const StoreCafeIOC* store = rt().first<StoreCafeIOC>(); store && store->Store.size() >= 4)
    rec["A_CafeItems"] = joinedNumbers({store->Store[1], store->Store[2], store->Store[3]});
}

bool clawRound() { return timelineExists() && timelineCode(CurrentRnd) == 6; }

// 0 nothing under way, 1 a play paid and not yet caught (the five frames before the claw
// aims count), 2 a capsule caught or its prize showing.
int clawPlayState() {
  const CMPlayBtn* play = rt().first<CMPlayBtn>();
  const CMClaw* claw = rt().first<CMClaw>();
  const bool pending = play && play->timerRunning(CMPlayBtn::kStart);
  const double clawState = claw ? claw->ClawState : CMClaw::kIdle;
  if (play && play->CMPlayBtnState == CMPlayBtn::kTooPoor && !pending) return 0;
  if (clawState == CMClaw::kAim || clawState == CMClaw::kDrop || pending) return 1;
  if (rt().exists<CapInfoBox>()) return 2;
  // An empty claw on its way home is a spent play.
  if (clawState >= CMClaw::kRise) return claw->SelectedCapsule != kNone || clawState == CMClaw::kWaitHatch ? 2 : 0;
  return 0;
}

void writeClaw(Json& rec, const ClawMachineMGMT& m) {
  rec["A_ScreenInitiated"] = 1;
  const int state = clawPlayState();
  rec["A_ClawMachinePlayBtnState"] = state;
  // The chosen kind is saved only in state 2; in the others -1 keeps an old choice from being
  // restored as a prize.
  rec["A_ClawMachineCapsulePicked"] = state == 2 ? clampToInt(m.ChosenCapID, -1, kCapsuleKinds - 1) : -1;
  // The capsule in the claw's grip is on its way to the chute: it is the prize, not the
  // machine's any more.
  const CMClaw* claw = rt().first<CMClaw>();
  const Id held = claw && claw->ClawState >= CMClaw::kRise ? claw->SelectedCapsule : kNone;
  std::vector<double> kinds, xs, ys;
  for (Entity* e : rt().all(ParCapsule::classInfo())) {
    if (!e->alive() || e->id() == held) continue;
    kinds.push_back(static_cast<const ParCapsule*>(e)->CapsuleID);
    // Places are rounded because wholeNumberList refuses fractions: a capsule at 100.4, 57.6 is
    // saved as 100 and 58.
    xs.push_back(std::round(e->x));
    ys.push_back(std::round(e->y));
  }
  rec["A_ClawMachineCapsuleID"] = joinedNumbers(kinds);
  rec["A_ClawMachineCapsuleX"] = joinedNumbers(xs);
  rec["A_ClawMachineCapsuleY"] = joinedNumbers(ys);
}

}  // namespace

bool writeVenue(Json& rec) {
  if (!rec.contains("A_ScreenInitiated")) rec["A_ScreenInitiated"] = 0;
  rec["A_ShopItems"] = "";
  rec["A_BoughtItems"] = joinedNumbers(std::vector<double>(kOfferSlots, -1));
  rec["A_CafeItems"] = "";
  rec["A_BMItems"] = "";
  const ItemMGMT* im = items();
  double shopRerolls = im ? im->RerollInfoGlorpMart : -1;
  for (Entity* e : rt().all(PickleRatHelper::classInfo()))
    if (e->alive()) shopRerolls += static_cast<const PickleRatHelper*>(e)->PickleRatCharges;
  rec["A_SkippedBMSeq"] = im ? im->SkippedBMSeq : -1;
  rec["A_GZRerolls"] = shopRerolls;
  rec["A_CafeRerolls"] = im ? im->RerollInfoCafe : -1;
  const RerollBtnBM* bmReroll = rt().first<RerollBtnBM>();
  rec["A_BMRerolls"] = bmReroll && bmReroll->alive() ? bmReroll->RerollLimit : 0;
  rec["A_ClawMachinePlayBtnState"] = 0;
  rec["A_ClawMachineCapsulePicked"] = -1;
  rec["A_ClawMachineCapsuleID"] = "";
  rec["A_ClawMachineCapsuleX"] = "";
  rec["A_ClawMachineCapsuleY"] = "";
  if (clawRound()) {
    const ClawMachineMGMT* m = clawMachine();
    if (m && m->InCMSeq) {
      writeClaw(rec, *m);
      return true;
    }
    rec["A_ScreenInitiated"] = 0;
    return false;
  }
  if (!im || !shopRound() || im->InItemSeq == 0) return false;
  rec["A_ScreenInitiated"] = 1;
  if (const BlackMarketMGMT* bm = rt().first<BlackMarketMGMT>())
    rec["A_BMItems"] = joinedNumbers({bm->BMItemOfferId1, bm->BMItemOfferId2, bm->BMItemOfferId3});
  else
    writeShop(rec, *im);
  return true;
}

bool venueUsable(const Json& rec, std::string* why) {
  auto refuse = [&](const char* member) {
    if (why) *why = member;
    return false;
  };
  auto whole = [&](const char* name, double lo, double hi) {
    auto it = rec.find(name);
    if (it == rec.end() || !it->is_number()) return false;
    const double v = it->get<double>();
    return std::isfinite(v) && v >= lo && v <= hi && std::floor(v) == v;
  };
  if (!whole("A_ScreenInitiated", 0, 1)) return refuse("A_ScreenInitiated");
  if (!whole("A_SkippedBMSeq", -1, 1)) return refuse("A_SkippedBMSeq");
  if (!whole("A_GZRerolls", -1, kMostRerolls)) return refuse("A_GZRerolls");
  if (!whole("A_CafeRerolls", -1, kMostRerolls)) return refuse("A_CafeRerolls");
  if (!whole("A_BMRerolls", 0, kMostRerolls)) return refuse("A_BMRerolls");
  if (!whole("A_ClawMachinePlayBtnState", 0, 2)) return refuse("A_ClawMachinePlayBtnState");
  if (!whole("A_ClawMachineCapsulePicked", -1, kCapsuleKinds - 1)) return refuse("A_ClawMachineCapsulePicked");
  // An offer list is empty or has one entry per offer.
  struct List {
    const char* name;
    std::size_t len;
    double lo, hi;
    bool mayBeEmpty;
  };
  // The offer lists may be "" because writeVenue leaves them so when their venue is not open.
  // A_BoughtItems is written with six entries from the start, so an empty one is refused.
  const List lists[] = {{"A_ShopItems", kOfferSlots, -1, kItemKinds - 1, true},
                        {"A_BoughtItems", kOfferSlots, -1, 1, false},
                        {"A_CafeItems", 3, -1, kItemKinds - 1, true},
                        {"A_BMItems", 3, -1, kItemKinds - 1, true}};
  for (const List& l : lists) {
    auto it = rec.find(l.name);
    if (it == rec.end()) return refuse(l.name);
    if (l.mayBeEmpty && it->is_string() && it->get_ref<const std::string&>().empty()) continue;
    if (!wholeNumberList(*it, l.lo, l.hi, l.len, l.len)) return refuse(l.name);
  }
  // The machine's capsules: one kind and one place each, the three lists alike in length.
  struct Capsules {
    const char* name;
    double lo, hi;
  };
  const Capsules capsules[] = {{"A_ClawMachineCapsuleID", 0, kCapsuleKinds - 1},
                               {"A_ClawMachineCapsuleX", -kMostPixels, kMostPixels},
                               {"A_ClawMachineCapsuleY", -kMostPixels, kMostPixels}};
  std::optional<std::size_t> count;
  for (const Capsules& c : capsules) {
    auto it = rec.find(c.name);
    if (it == rec.end()) return refuse(c.name);
    const auto v = wholeNumberList(*it, c.lo, c.hi, 0, kMachineCapsules);
    // Each list is compared with the one before it: three kinds, three x values and two y values
    // blame A_ClawMachineCapsuleY. The restore pairs the lists by index, so their lengths have to
    // agree.
    if (!v || (count && *count != v->size())) return refuse(c.name);
    count = v->size();
  }
  return true;
}

void restoreVenueBudgets(const Json& rec) {
  ItemMGMT* im = items();
  if (!im) return;
  // Closing the market or the shop forgets the decision a few frames after the record of
  // that close was written.
  auto cleared = rec.find("A_ClearedScreen");
  const bool finished = cleared != rec.end() && (*cleared == true || *cleared == 1);
  im->SkippedBMSeq = finished ? -1 : number(rec, "A_SkippedBMSeq", -1);
  im->RerollInfoGlorpMart = number(rec, "A_GZRerolls", -1);
  im->RerollInfoCafe = number(rec, "A_CafeRerolls", -1);
}

namespace {

// The shop as it stood: the opener's cells take the saved offers, the bought ones go. A
// frozen offer is already back in its cell, brought by the opener.
void reopenShop(const Json& rec, ItemMGMT& im) {
  // The saved offers are laid over the cells the opener makes, so it has to run first. If the
  // sequence did not start there is nothing to fill.
  GiveItem(-1);
  if (im.InItemSeq == 0) return;
  const std::vector<double> offers = listOf(rec, "A_ShopItems", kOfferSlots);
  std::vector<double> bought;
  if (auto it = rec.find("A_BoughtItems"); it != rec.end())
    if (auto v = wholeNumberList(*it, -1, 1, kOfferSlots, kOfferSlots)) bought = *v;
  // The manager's offer ids are set along with the cells, since writeShop reads the ids and not
  // what the cells hold.
  if (offers.size() == kOfferSlots) {
    im.ItemOfferId1 = offers[1];
    im.ItemOfferId2 = offers[2];
    im.ItemOfferId3 = offers[3];
    im.ItemOfferId5 = offers[5];
  }
  for (Entity* e : rt().all(ItemOfferCell::classInfo())) {
    if (!isShopCell(*e)) continue;
    auto* cell = static_cast<ItemOfferCell*>(e);
    const double n = cell->ItemSlotNum;
    if (n < 0 || n >= static_cast<double>(kOfferSlots)) continue;
    const auto s = static_cast<std::size_t>(n);
    if (!bought.empty() && bought[s] == 1) {
      cell->destroy();
      continue;
    }
    const bool frozen = s < im.FrozenItem.size() && im.FrozenItem[s] != -1;
    // validKind has to pass before the kind is used as an index into ItemObj; a kind it rejects
    // leaves the cell as the opener made it.
    if (frozen || offers.size() != kOfferSlots || !im.validKind(offers[s])) continue;
    cell->OfferHeldItem = offers[s];
    if (const ClassInfo* cls = ClassInfo::byName(im.ItemObj[static_cast<std::size_t>(offers[s])]))
      cell->sprite = cls->defaultSprite;
  }
  const std::vector<double> foods = listOf(rec, "A_CafeItems", 3);
  if (foods.size() == 3) {
    // The foods go into entries 1 to 3 of a four-entry list, the shape writeShop reads, so another
    // save before the cafe opens still finds them.
    auto* store = rt().create<StoreCafeIOC>(0, 0, "GAME");
    store->Store.assign(4, -1);
    for (std::size_t i = 0; i < 3; ++i) store->Store[i + 1] = foods[i];
  }
}

void reopenMarket(const Json& rec) {
  GiveItemBM(-1);
  BlackMarketMGMT* bm = rt().first<BlackMarketMGMT>();
  ItemMGMT* im = items();
  if (!bm || !im) return;
  const std::vector<double> offers = listOf(rec, "A_BMItems", 3);
  if (offers.size() == 3) {
    bm->BMItemOfferId1 = offers[0];
    bm->BMItemOfferId2 = offers[1];
    bm->BMItemOfferId3 = offers[2];
    for (Entity* e : rt().all(ItemOfferCellBM::classInfo())) {
      auto* cell = static_cast<ItemOfferCell*>(e);
      const double n = cell->ItemSlotNum;
      if (!cell->alive() || n < 1 || n > 3) continue;
      // Market cells are numbered from 1 and the list starts at 0, so cell 2 takes offers[1].
      const double kind = offers[static_cast<std::size_t>(n) - 1];
      if (!im->validKind(kind)) continue;
      cell->OfferHeldItem = kind;
      if (const ClassInfo* cls = ClassInfo::byName(im->ItemObj[static_cast<std::size_t>(kind)]))
        cell->sprite = cls->defaultSprite;
    }
  }
  if (RerollBtnBM* reroll = rt().first<RerollBtnBM>()) reroll->RerollLimit = number(rec, "A_BMRerolls", 0);
}

std::vector<double> capsuleList(const Json& rec, const char* name, double lo, double hi) {
  auto it = rec.find(name);
  if (it == rec.end()) return {};
  auto v = wholeNumberList(*it, lo, hi, 0, kMachineCapsules);
  return v ? *v : std::vector<double>{};
}

// The machine as it stood: the saved capsules in place of those the opener laid, then the
// paid play aiming or the caught capsule's prize showing.
void reopenClaw(const Json& rec) {
  GiveClawMachine();
  ClawMachineMGMT* m = clawMachine();
  if (!m) return;
  // The opener's capsules go even when the saved lists are empty, so a machine saved with none
  // left comes back with none.
  for (Entity* e : rt().all(ParCapsule::classInfo())) e->destroy();
  const std::vector<double> kinds = capsuleList(rec, "A_ClawMachineCapsuleID", 0, kCapsuleKinds - 1);
  const std::vector<double> xs = capsuleList(rec, "A_ClawMachineCapsuleX", -kMostPixels, kMostPixels);
  const std::vector<double> ys = capsuleList(rec, "A_ClawMachineCapsuleY", -kMostPixels, kMostPixels);
  if (kinds.size() == xs.size() && kinds.size() == ys.size()) {
    for (std::size_t i = 0; i < kinds.size(); ++i) {
      const auto k = static_cast<std::size_t>(kinds[i]);
      const ClassInfo* cls = k < m->CapsuleObj.size() ? ClassInfo::byName(m->CapsuleObj[k]) : nullptr;
      if (cls) rt().createAtDepth(*cls, xs[i], ys[i], kClawCapsuleDepth);
    }
  }
  const double state = number(rec, "A_ClawMachinePlayBtnState", 0);
  const double picked = number(rec, "A_ClawMachineCapsulePicked", -1);
  CMPlayBtn* play = rt().first<CMPlayBtn>();
  if (state == 1 && play) {
    // Paid before the quit: the claw aims at once and nothing is taken again.
    play->onTimer(CMPlayBtn::kStart);
  } else if (state == 2 && picked != -1 && play) {
    // Play is disabled and both buttons are hidden while the prize shows, and ChosenCapID is set
    // before the prize opens. With state 2 but no picked kind this branch is skipped and the
    // machine stays as the opener left it.
    play->CMPlayBtnState = CMPlayBtn::kDisabled;
    play->show(false);
    if (CMExitBtn* exit = rt().first<CMExitBtn>()) exit->show(false);
    m->ChosenCapID = picked;
    OpenCapsulePrize(kClawHatchDepth);
  }
}

// The open venue's draws are put back: the run's next draw is the one it would have made
// had it never been left.
template <class Open>
void reopenKeepingSeed(Open open) {
  // Two sources are kept, GameSeed and the generator's full state. The offers were already drawn
  // and paid for in seed steps before the save, so what the opener draws now must not count a
  // second time.
  const std::int64_t seed = GameSeed;
  const std::string state = rt().rng().saveState();
  open();
  GameSeed = seed;
  rt().rng().restoreState(state);
}

}  // namespace

// ShopsHit is raised here only when a venue is opened afresh and did open; one saved open is
// rebuilt without raising it. Without an item manager or a run controller nothing is opened.
void reopenVenue(const Json& rec) {
  ItemMGMT* im = items();
  LvlMGMT* l = lvl();
  if (!im || !l) return;
  if (clawRound()) {
    if (number(rec, "A_ScreenInitiated", 0) == 1) {
      reopenKeepingSeed([&] { reopenClaw(rec); });
      return;
    }
    // Saved before the machine opened: it opens now, laying out what the run would have.
    GiveClawMachine();
    if (clawMachine()) l->ShopsHit += 1;
    return;
  }
  if (!shopRound()) return;
  if (number(rec, "A_ScreenInitiated", 0) != 1) {
    // Saved as the round was won, before its venue opened: it opens now, drawing what the
    // run would have drawn.
    if (timelineCode(CurrentRnd) == 1) GameEv(ev::RankUp);
    l->ShopInterval = 6;
    // While an Unq_SuspiciousKey exists, -1 shows the door instead of the shop, 0 opens nothing
    // here, and another value goes on to the shop.
    if (TutSeq == -1 && rt().exists<Unq_SuspiciousKey>()) {
      if (im->SkippedBMSeq == -1) {
        ShowBMDoor();
        return;
      }
      if (im->SkippedBMSeq == 0) return;
    }
    GiveItem(-1);
    if (shopSequenceOpen()) l->ShopsHit += 1;
    return;
  }
  // The offers were drawn before the save.
  reopenKeepingSeed([&] {
    if (im->SkippedBMSeq == 0)
      reopenMarket(rec);
    else
      reopenShop(rec, *im);
  });
}

namespace {

// The members reopenVenue reads.
constexpr const char* kVenueMembers[] = {
    "A_ScreenInitiated",         "A_ShopItems",           "A_BoughtItems",
    "A_CafeItems",               "A_BMItems",             "A_BMRerolls",
    "A_ClawMachinePlayBtnState", "A_ClawMachineCapsulePicked", "A_ClawMachineCapsuleID",
    "A_ClawMachineCapsuleX",     "A_ClawMachineCapsuleY"};

}  // namespace

void reopenVenueOnceSettled(const Json& rec) {
  // Only the members reopenVenue reads are kept, as text, because the record is borrowed and the
  // wait outlasts this call. Seed and generator are captured now, since the frames spent settling
  // may draw from them.
  Json venue = Json::object();
  for (const char* m : kVenueMembers)
    if (auto it = rec.find(m); it != rec.end()) venue[m] = *it;
  auto* wait = rt().create<VenueReopenWait>(0, 0, "GAME");
  wait->VenueRecord = venue.dump();
  wait->RngState = rt().rng().saveState();
  wait->SeedAtRestore = GameSeed;
}

void VenueReopenWait::onStep() {
  const LvlMGMT* l = lvl();
  // Holds back while the saved board settles or a FakePegPar exists. The timer test keeps a later
  // step from starting the timer again once it runs.
  if (timerRunning(kReopen) || !l || l->SettlingSavedBoard || rt().exists<FakePegPar>()) return;
  // A frame on, as the round's own venue follows its merges: the rebuilt board is frozen
  // before its pegs show their numbers.
  setTimer(kReopen, 1);
}

void VenueReopenWait::onTimer(int n) {
  if (n != kReopen) return;
  // The round's code is read now: under the dwarf supervisor it is written after the restore.
  if (!shopRound() && !clawRound()) {
    destroy();
    return;
  }
  // The parser is told not to throw; a text that fails gives a value that is no object, and the
  // entity goes without opening a venue.
  const Json venue = Json::parse(VenueRecord, nullptr, false);
  // The state is tried on a scratch generator first, so an unreadable one leaves the live
  // generator untouched, and the seed is put back only together with it.
  Rng scratch(1);
  if (scratch.restoreState(RngState)) {
    rt().rng().restoreState(RngState);
    GameSeed = SeedAtRestore;
  }
  if (venue.is_object()) reopenVenue(venue);
  destroy();
}

void VenueReopenWait::reflect(FieldVisitor& v) {
  v.field("VenueRecord", VenueRecord);
  v.field("RngState", RngState);
  v.field("SeedAtRestore", SeedAtRestore);
}

GLORP_REGISTER(VenueReopenWait)

}  // namespace glorp
