#include "persistence/autosave_items.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/item_mgmt.h"
#include "core/item_parent.h"
#include "core/lvl_mgmt.h"
#include "core/shared.h"
#include "items/item_cues.h"
#include "items/item_mgmt.h"
#include "items/item_parent.h"
#include "platform/world.h"
#include "shop/unique_items.h"

namespace glorp {

namespace {

constexpr std::size_t kSlotEntries = kItemSlots + 1;  // entry 0 is never a slot
constexpr double kMostCount = 1e15;                   // fire counts and ages: far past any run

ItemMGMT* items() { return rt().first<ItemMGMT>(); }

// The stored id may outlive its entity, so the lookup has to find a living item. The caller checks
// that the slot is inside ItemInst.
ItemParent* itemIn(const ItemMGMT& im, std::size_t slot) {
  Entity* e = rt().find(im.ItemInst[slot]);
  return e && e->alive() ? e->as<ItemParent>() : nullptr;
}

}  // namespace

std::string joinedNumbers(const std::vector<double>& values) {
  std::string out;
  char buf[32];
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i) out += ',';
    const double v = values[i];
    // Whole values below 9e15 are exact in a double and print without an exponent; the rest get 17
    // significant digits, enough to read the same double back. So {-1, 2.5} gives "-1,2.5", which
    // wholeNumberList refuses for its fraction.
    if (std::floor(v) == v && std::fabs(v) < 9e15)
      std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(v));
    else
      std::snprintf(buf, sizeof buf, "%.17g", v);
    out += buf;
  }
  return out;
}

std::optional<std::vector<double>> wholeNumberList(const Json& member, double lo, double hi, std::size_t minLen,
                                                   std::size_t maxLen) {
  if (!member.is_string()) return std::nullopt;
  const std::string& text = member.get_ref<const std::string&>();
  std::vector<double> out;
  if (!text.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = std::min(text.find(',', start), text.size());
      long long v = 0;
      const char* first = text.data() + start;
      const char* last = text.data() + end;
      const auto r = std::from_chars(first, last, v);
      // from_chars takes no leading blank or plus sign and stops at the first character that is no
      // digit, so the end pointer must reach the comma. "3.5" stops at the point and "1,,2" has an
      // empty part, and both are refused; a number too large for long long sets ec.
      if (first == last || r.ec != std::errc() || r.ptr != last) return std::nullopt;
      const double d = static_cast<double>(v);
      // The length is tested before each entry is added, so an overlong text is dropped at entry
      // maxLen + 1 without being read to its end.
      if (d < lo || d > hi || out.size() >= maxLen) return std::nullopt;
      out.push_back(d);
      if (end == text.size()) break;
      start = end + 1;
    }
  }
  if (out.size() < minLen) return std::nullopt;
  return out;
}

void writeItemsAndKeys(Json& rec) {
  std::vector<double> kinds(kSlotEntries, -1), fires(kSlotEntries, -1), ages(kSlotEntries, -1);
  // A settling shot saves before its count is rolled over into the last round's: that
  // count is the one the continued run shows as the last.
  const LvlMGMT* l = lvl();
  const bool rolling = l && l->timerRunning(LvlMGMT::kRollOverFires);
  if (const ItemMGMT* im = items()) {
    for (std::size_t s = 1; s < kSlotEntries && s < im->Item.size(); ++s) {
      kinds[s] = im->Item[s];
      const ItemParent* item = s < im->ItemInst.size() ? itemIn(*im, s) : nullptr;
      if (!item) continue;
      ages[s] = item->RoundsAlive;
      // A food has no fire count to show.
      if (!im->isFood(im->Item[s])) fires[s] = rolling ? item->RndFireNum : item->PrevTurnFireNum;
    }
  }
  rec["A_Items"] = joinedNumbers(kinds);
  rec["A_ItemTrigsPrevTurn"] = joinedNumbers(fires);
  rec["A_ItemRoundsAlive"] = joinedNumbers(ages);

  // The keys of the row, then those still flying to it; one landing now is in the row
  // and holds no key any more.
  std::vector<double> keys;
  if (const UnqItemMGMT* row = rt().first<UnqItemMGMT>())
    for (const ParUniqueItem* key : row->carried()) keys.push_back(key->MyUnqItemID);
  for (Entity* e : rt().all(UnqItemMove::classInfo())) {
    const double id = static_cast<const UnqItemMove*>(e)->HeldUnqItem;
    if (e->alive() && UnqItemMGMT::UnqObj(id)) keys.push_back(id);
  }
  rec["A_UniqueItems"] = joinedNumbers(keys);
}

bool itemsAndKeysUsable(const Json& rec, std::string* why) {
  auto refuse = [&](const char* member) {
    if (why) *why = member;
    return false;
  };
  auto member = [&](const char* name) -> const Json* {
    auto it = rec.find(name);
    return it == rec.end() ? nullptr : &*it;
  };
  const Json* itemsM = member("A_Items");
  if (!itemsM) return refuse("A_Items");
  const auto kinds = wholeNumberList(*itemsM, -1, kItemKinds - 1, kSlotEntries, kSlotEntries);
  if (!kinds || (*kinds)[0] != -1) return refuse("A_Items");
  // A locked slot may hold an item: the console places into any of the seven, and such a
  // run must continue as it was saved.
  for (const char* name : {"A_ItemTrigsPrevTurn", "A_ItemRoundsAlive"}) {
    const Json* m = member(name);
    if (!m || !wholeNumberList(*m, -1, kMostCount, kSlotEntries, kSlotEntries)) return refuse(name);
  }
  const Json* keys = member("A_UniqueItems");
  if (!keys || !wholeNumberList(*keys, kUniqueSuspiciousKey, kUniquePlasticKey, 0, kMaxSavedKeys))
    return refuse("A_UniqueItems");
  return true;
}

namespace {

// The slots bought before the save are open again, their lock markers gone.
void openBoughtSlots(ItemMGMT& im, const LvlMGMT& l) {
  // Level 2 opens slots 5 and 6. The clamp keeps a level outside 0 to 3 from reaching past slot 7.
  const int bought = static_cast<int>(std::clamp(l.FactoryLevel, 0.0, 3.0));
  for (int s = 5; s < 5 + bought && s <= kItemSlots; ++s) {
    const auto slot = static_cast<std::size_t>(s);
    if (slot < im.SlotState.size()) im.SlotState[slot] = 1;
    for (Entity* lock : rt().all(LockedSlot::classInfo()))
      if (approxEq(lock->x, im.ItemX[slot])) lock->destroy();
  }
}

}  // namespace

// Expects a record that itemsAndKeysUsable has accepted: at() throws on a missing member, and the
// lists are used without a test. The items are skipped when a manager is absent or its slot lists
// are short; the keys depend only on their own manager.
void restoreItemsAndKeys(const Json& rec) {
  ItemMGMT* im = items();
  LvlMGMT* l = lvl();
  if (im && l && im->Item.size() >= kSlotEntries && im->ItemInst.size() >= kSlotEntries) {
    openBoughtSlots(*im, *l);
    const auto kinds = wholeNumberList(rec.at("A_Items"), -1, kItemKinds - 1, kSlotEntries, kSlotEntries);
    const auto fires = wholeNumberList(rec.at("A_ItemTrigsPrevTurn"), -1, kMostCount, kSlotEntries, kSlotEntries);
    const auto ages = wholeNumberList(rec.at("A_ItemRoundsAlive"), -1, kMostCount, kSlotEntries, kSlotEntries);
    for (std::size_t s = 1; s < kSlotEntries; ++s) {
      const double kind = (*kinds)[s];
      if (kind == -1) continue;
      // Whatever already stands in the slot goes first, so that it does not end up with two items.
      if (ItemParent* there = itemIn(*im, s)) there->destroy();
      ItemParent* item = PlaceItem(*im, static_cast<int>(kind), static_cast<int>(s));
      if (!item) {
        glorp::log("autosave: kind", kind, "of slot", s, "has no item, the slot stays empty");
        // The kind is cleared too, or the slot would claim an item that has no entity.
        im->Item[s] = -1;
        continue;
      }
      if ((*fires)[s] >= 0) {
        item->PrevTurnFireNum = (*fires)[s];
        // The room's start rolls this round's count over into the last round's a few
        // frames on: it carries the saved count through.
        if (l->timerRunning(LvlMGMT::kRollOverFires)) item->RndFireNum = (*fires)[s];
      }
      if ((*ages)[s] >= 0) item->RoundsAlive = (*ages)[s];
    }
  }
  if (rt().exists<UnqItemMGMT>()) {
    const auto keys = wholeNumberList(rec.at("A_UniqueItems"), kUniqueSuspiciousKey, kUniquePlasticKey, 0, kMaxSavedKeys);
    for (double key : *keys) RestoreUniqueItem(key);
  }
}

}  // namespace glorp
