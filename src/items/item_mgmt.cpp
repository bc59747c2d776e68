/*
 * Fills the item manager at its creation and answers what an item kind is called. The catalogue is
 * held as parallel columns, where a kind has the same index in each; Init_Item appends the main
 * row and Init_ItemExt the odds for it, and both ignore a row that arrives out of order. A dump
 * section also records the manager and what each slot holds.
 */
#include "items/item_mgmt.h"

#include <algorithm>

#include "core/cursor.h"
#include "core/localisation.h"
#include "core/lvl_mgmt.h"
#include "items/catalogue.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_parent.h"
#include "platform/probe.h"
#include "platform/world.h"

namespace glorp {

GLORP_REGISTER(ItemMGMT)

namespace {

void placeLockMarkers(const ItemMGMT& im) {
  const LvlMGMT* l = lvl();
  // With a FactoryLevel of 0, or no level at all, markers start at slot 5; with 2 they start at
  // slot 7.
  const int bought = l ? static_cast<int>(l->FactoryLevel) : 0;
  for (int s = 5 + bought; s <= kItemSlots; ++s)
    rt().createAtDepth<LockedSlot>(im.ItemX[static_cast<std::size_t>(s)], im.ItemY[1], 500);
}

// Dumps carry the manager's fields and, per slot, what its item is doing.
[[maybe_unused]] const bool kDumped = [] {
  // Registered once by a static initialiser, but the manager is looked up at each dump, so a world
  // without one adds nothing.
  addDumpSection([](const World& w, OrderedJson& d) {
    Entity* e = w.first(ItemMGMT::classInfo());
    if (!e) return;
    auto& im = static_cast<ItemMGMT&>(*e);
    d["ItemMGMT"] = entityFields(im);
    OrderedJson slots = OrderedJson::array();
    for (int s = 1; s <= kItemSlots; ++s) {
      OrderedJson slot = OrderedJson::object();
      slot["slot"] = s;
      slot["kind"] = static_cast<int>(im.Item[static_cast<std::size_t>(s)]);
      Entity* held = w.findAny(im.ItemInst[static_cast<std::size_t>(s)]);
      // An empty slot still writes its number and kind, so the array keeps one entry per slot.
      if (auto* item = held ? held->as<ItemParent>() : nullptr) {
        slot["class"] = item->cls().name;
        slot["id"] = item->id();
        slot["queueLength"] = item->ItemQueue.size();
        slot["fields"] = entityFields(*item);
      }
      slots.push_back(std::move(slot));
    }
    d["slots"] = std::move(slots);
  });
  return true;
}();

}  // namespace

void ItemMGMT::Init_Item(int id, const std::string& name, const std::string& cls, int level, int type,
                         int tier, const std::string& augment, const std::string& general, int pool,
                         int offset, int pair, const std::string& trigger, const std::string& secondTrigger,
                         const std::string& body) {
  // Rows arrive in id order, each appended at its own index.
  if (id != static_cast<int>(ItemID.size())) return;
  ItemID.push_back(name);
  ItemObj.push_back(cls);
  ItemLevel.push_back(level);
  ItemType.push_back(type);
  ItemTier.push_back(tier);
  ItemAugment.push_back(augment);
  GeneralEffect.push_back(general);
  InItemPool.push_back(pool);
  OffsetPrice.push_back(offset);
  ItemPrice.push_back(priceFor(tier, offset));
  ItemPair.push_back(pair);
  ItemTrig.push_back(trigger);
  MutantTrig.push_back(secondTrigger);
  ItemTrigText.push_back(Text(trigger));
  MutantTrigText.push_back(secondTrigger.empty() ? std::string() : Text(secondTrigger));
  // Kept without its trigger line so that UpdateDesc can put a new one in front.
  ItemDescBase.push_back(body);
  ItemDesc.push_back(ItemTrigText.back() + body);
}

void ItemMGMT::Init_ItemExt(int id, int early, int mid, int late, int permaUpgrade) {
  // The odds row must be the next one and its main row must already exist, because the level is
  // read from it below.
  if (id != static_cast<int>(OddsWeightEarly.size()) || id >= static_cast<int>(ItemLevel.size())) return;
  const LvlMGMT* l = lvl();
  if (l && l->SVID == 9) {
    // Supervisor 9 offers every base kind alike and nothing else.
    const int w = ItemLevel[static_cast<std::size_t>(id)] == 1 ? 5 : 0;
    early = mid = late = w;
  }
  OddsWeightEarly.push_back(early);
  OddsWeightMid.push_back(mid);
  OddsWeightEnd.push_back(late);
  PermaUpgrade.push_back(permaUpgrade);
}

void ItemMGMT::onCreate() {
  RecentBoughtItemName = Text("tribagel_no_item");
  RecentObtainedPerk = Text("donut_no_perk");

  const std::size_t n = kItemSlots + 1;
  Item.assign(n, -1);
  ItemInst.assign(n, kNone);
  RemItem.assign(n, kNone);
  TempMutate.assign(n, kNone);
  ItemX.assign(n, 0);
  ItemY.assign(n, 0);
  // Slots 1 to 4 start at 1 and the later ones at 0, in step with the lock markers; entry 0 is
  // filler.
  SlotState = {-1, 1, 1, 1, 1, 0, 0, 0};
  for (int s = 1; s <= kItemSlots; ++s) {
    // Slot 1 lies at x 621, slot 2 at 730 and slot 3 at 839.
    ItemX[static_cast<std::size_t>(s)] = 621 + 109 * (s - 1);
    ItemY[static_cast<std::size_t>(s)] = 140;
  }

  IOCXCoord = {0, 790, 933, 790, 933};
  IOCYCoord = {0, 679, 679, 821, 821};
  FrozenItem.assign(6, -1);
  FrozenItemImgID.assign(6, 0);

  // The order matters: the skins read the catalogue, and the markers read the slot positions set
  // above.
  BuildCatalogue(*this);
  ApplyItemSkins(*this);
  placeLockMarkers(*this);
}

void describeItemKind(const ItemMGMTRecord& im, double kind, Tooltip& out) {
  const auto k = static_cast<long>(kind);
  // Each column is checked against its own length, so a kind of -1 or one past the end gets
  // defaults instead of a bad read.
  const auto has = [k](const auto& rows) { return k >= 0 && k < static_cast<long>(rows.size()); };
  out.kind = has(im.ItemID) ? kind : -1;
  out.name = has(im.ItemID) ? im.ItemID[k] : "";
  out.trigger = has(im.ItemTrigText) ? im.ItemTrigText[k] : "";
  out.type = has(im.ItemType) ? im.ItemType[k] : 0;
  // A negative tier is raised to 0, so it reads as common.
  out.tier = std::max(0.0, has(im.ItemTier) ? im.ItemTier[k] : 0);
}

}  // namespace glorp
