#include "persistence/autosave_venues.h"

#include <array>
#include <cmath>
#include <optional>
#include <vector>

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
#include "shop/offer_cells.h"
#include "shop/shop_screen.h"
#include "shop/unique_items.h"
#include "shop/venue_open.h"

namespace glorp {

namespace {

constexpr std::size_t kOfferSlots = 6;  // entries 0..5; 0 and 4 carry nothing
constexpr std::array<std::size_t, 4> kCellSlots = {1, 2, 3, 5};
constexpr double kMostRerolls = 1e6;

ItemMGMT* items() { return rt().first<ItemMGMT>(); }

// A shop-kind round whose venue is the item shop (or the market behind its door).
bool shopRound() {
  if (!timelineExists()) return false;
  return timelineCode(CurrentRnd) == 1 || (CurrentRnd == 1 && rt().exists<SV2Manager>());
}

bool isShopCell(const Entity& e) { return e.alive() && !e.isA<ItemOfferCellBM>(); }

double number(const Json& rec, const char* name, double otherwise) {
  auto it = rec.find(name);
  return it != rec.end() && it->is_number() ? it->get<double>() : otherwise;
}

std::vector<double> listOf(const Json& rec, const char* name, std::size_t len) {
  auto it = rec.find(name);
  if (it == rec.end()) return {};
  std::optional<std::vector<double>> v = wholeNumberList(*it, -1, kItemKinds - 1, len, len);
  return v ? *v : std::vector<double>{};
}

void writeShop(Json& rec, const ItemMGMT& im) {
  rec["A_ShopItems"] =
      joinedNumbers({-1, im.ItemOfferId1, im.ItemOfferId2, im.ItemOfferId3, -1, im.ItemOfferId5});
  std::vector<double> bought(kOfferSlots, -1);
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
  if (cafe)
    rec["A_CafeItems"] = joinedNumbers({cafe->CafeItemOfferId1, cafe->CafeItemOfferId2, cafe->CafeItemOfferId3});
  else if (const StoreCafeIOC* store = rt().first<StoreCafeIOC>(); store && store->Store.size() >= 4)
    rec["A_CafeItems"] = joinedNumbers({store->Store[1], store->Store[2], store->Store[3]});
}

}  // namespace

void writeVenue(Json& rec) {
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
  if (!im || !shopRound() || im->InItemSeq == 0) return;
  rec["A_ScreenInitiated"] = 1;
  if (const BlackMarketMGMT* bm = rt().first<BlackMarketMGMT>())
    rec["A_BMItems"] = joinedNumbers({bm->BMItemOfferId1, bm->BMItemOfferId2, bm->BMItemOfferId3});
  else
    writeShop(rec, *im);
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
  // An offer list is empty or has one entry per offer.
  struct List {
    const char* name;
    std::size_t len;
    double lo, hi;
    bool mayBeEmpty;
  };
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
  return true;
}

void restoreVenueBudgets(const Json& rec) {
  ItemMGMT* im = items();
  if (!im) return;
  im->SkippedBMSeq = number(rec, "A_SkippedBMSeq", -1);
  im->RerollInfoGlorpMart = number(rec, "A_GZRerolls", -1);
  im->RerollInfoCafe = number(rec, "A_CafeRerolls", -1);
}

namespace {

// The shop as it stood: the opener's cells take the saved offers, the bought ones go. A
// frozen offer is already back in its cell, brought by the opener.
void reopenShop(const Json& rec, ItemMGMT& im) {
  GiveItem(-1);
  if (im.InItemSeq == 0) return;
  const std::vector<double> offers = listOf(rec, "A_ShopItems", kOfferSlots);
  std::vector<double> bought;
  if (auto it = rec.find("A_BoughtItems"); it != rec.end())
    if (auto v = wholeNumberList(*it, -1, 1, kOfferSlots, kOfferSlots)) bought = *v;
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
    if (frozen || offers.size() != kOfferSlots || !im.validKind(offers[s])) continue;
    cell->OfferHeldItem = offers[s];
    if (const ClassInfo* cls = ClassInfo::byName(im.ItemObj[static_cast<std::size_t>(offers[s])]))
      cell->sprite = cls->defaultSprite;
  }
  const std::vector<double> foods = listOf(rec, "A_CafeItems", 3);
  if (foods.size() == 3) {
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
      const double kind = offers[static_cast<std::size_t>(n) - 1];
      if (!im->validKind(kind)) continue;
      cell->OfferHeldItem = kind;
      if (const ClassInfo* cls = ClassInfo::byName(im->ItemObj[static_cast<std::size_t>(kind)]))
        cell->sprite = cls->defaultSprite;
    }
  }
  if (RerollBtnBM* reroll = rt().first<RerollBtnBM>()) reroll->RerollLimit = number(rec, "A_BMRerolls", 0);
}

}  // namespace

void reopenVenue(const Json& rec) {
  ItemMGMT* im = items();
  LvlMGMT* l = lvl();
  if (!im || !l || !shopRound()) return;
  if (number(rec, "A_ScreenInitiated", 0) != 1) {
    // Saved as the round was won, before its venue opened: it opens now, drawing what the
    // run would have drawn.
    if (timelineCode(CurrentRnd) == 1) GameEv(ev::RankUp);
    l->ShopInterval = 6;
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
  // The offers were drawn before the save: the openers' own draws are put back, so the
  // run's next draw is the one it would have made.
  const double seed = GameSeed;
  const std::string state = rt().rng().saveState();
  if (im->SkippedBMSeq == 0)
    reopenMarket(rec);
  else
    reopenShop(rec, *im);
  GameSeed = seed;
  rt().rng().restoreState(state);
}

}  // namespace glorp
