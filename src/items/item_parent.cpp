#include "items/item_parent.h"

#include <algorithm>

#include "core/effect_dispatch.h"
#include "core/game.h"
#include "core/game_modes.h"
#include "core/item_kinds.h"
#include "core/names.h"
#include "fx/board_cues.h"
#include "fx/particles_fx.h"
#include "items/catalogue.h"
#include "items/event_log.h"
#include "items/fire_cues.h"
#include "items/item_art.h"
#include "items/item_cues.h"
#include "items/item_engine.h"
#include "items/item_mgmt.h"
#include "items/mystery_boxes.h"
#include "platform/gfx.h"
#include "platform/rng.h"
#include "platform/world.h"

namespace glorp {

namespace {

// Every item class, one per named kind; its template, crumbs and quirks come from its
// catalogue row when first asked for (the file is read after start-up, not during it).
#define GLORP_ITEM_CLASS(name, id, cls) {cls, id, ItemTemplate::BaseItem, 0, 0, 0},
// Must stay above kRegistered: statics in one source file are initialised in order of definition,
// and the registration loop walks this array.
ItemClassData gClasses[] = {GLORP_ITEM_KINDS(GLORP_ITEM_CLASS)};
#undef GLORP_ITEM_CLASS

// The static local makes the read happen once, however many items are made. Rows are indexed by
// kind, so the catalogue needs a row for each kind in the table.
void readCatalogueLooks() {
  static const bool read = [] {
    const std::vector<CatalogueRow>& rows = CatalogueRows();
    for (ItemClassData& d : gClasses) {
      const CatalogueRow& r = rows[static_cast<std::size_t>(d.kind)];
      d.tmpl = CatalogueTemplate(d.kind);
      d.crumb1 = r.crumb1;
      d.crumb2 = r.crumb2;
      d.flags = r.flags;
    }
    return true;
  }();
  (void)read;
}

// One C++ class serves every item class; each entity answers with the class it was made as.
class HeldItem final : public ItemParent {
 public:
  // Holds a reference into gClasses, not a copy, so all items of a class share one entry.
  explicit HeldItem(ItemClassData& d) : data_(d) {}
  const ClassInfo& cls() const override { return *data_.info; }
  const ItemClassData& data() const override { return data_; }

  void onCreate() override;
  void onTimer(int n) override;
  void onStep() override;
  void onDestroy() override;
  // The catalogue row of its kind and its own description text.
  bool describe(Tooltip& out) const override;

 private:
  bool isItemTemplate() const {
    return data_.tmpl == ItemTemplate::BaseItem || data_.tmpl == ItemTemplate::UpgradedItem;
  }
  bool eaten() const {
    return data_.tmpl == ItemTemplate::BaseFood || data_.tmpl == ItemTemplate::UpgradedFood ||
           data_.tmpl == ItemTemplate::CafeBox;
  }
  void fire();
  ItemClassData& data_;
};

const bool kRegistered = [] {
  for (ItemClassData& d : gClasses) {
    // The factory captures this pointer by value; it stays valid because it points into a static
    // array, while the loop's reference ends with its iteration.
    ItemClassData* p = &d;
    d.info = &ClassInfo::registerClass(d.name, &ItemParent::classInfo(), [p]() -> std::unique_ptr<Entity> {
      readCatalogueLooks();
      return std::make_unique<HeldItem>(*p);
    });
  }
  return true;
}();

ItemMGMT* manager() { return rt().first<ItemMGMT>(); }

// Runs before PlaceItem has written WhatSlot and MyDesc, so nothing here may rely on them.
void HeldItem::onCreate() {
  MyItemID = data_.kind;
  const ItemMGMT* im = manager();
  const bool known = im && im->validKind(data_.kind);
  const auto k = static_cast<std::size_t>(data_.kind);
  if (eaten()) {
    EvType = "Eat";
  } else if (isItemTemplate()) {
    // Whatever the catalogue holds now: a supervisor may have drawn new triggers.
    EvType = known ? im->ItemTrig[k] : "Empty";
    if (known && modifierInForce(RunModifier::SV4)) EvTypeAlt = im->MutantTrig[k];
  }
  ItemLevel = data_.tmpl == ItemTemplate::UpgradedItem || data_.tmpl == ItemTemplate::UpgradedFood ? 1 : 0;
  CrumbFxCol1 = data_.crumb1;
  CrumbFxCol2 = data_.crumb2;
  // A sprite that is already set is kept; the catalogue's picture only fills the gap.
  if (sprite == kNoSprite && known) sprite = ItemSprite(data_.name, im->ItemTier[k], im->ItemAugment[k]);
  imageSpeed = 0;
  setTimer(kPlate, 1);
  if (ItemLevel == 1) setTimer(kSparkle, 1);
  // A slot box opens once its placer has given it its slot.
  if (data_.tmpl == ItemTemplate::ShopBox || data_.tmpl == ItemTemplate::DupeBox) setTimer(kFire, 1);
}

// Handles one firing. An ordinary item runs its effect and moves its queue on, a box opens, and a
// food is eaten and destroyed.
void HeldItem::fire() {
  if (isItemTemplate()) {
    // A disabled item, or one fired outside game mode 1, skips the effect and its cues but is
    // still logged, with this flag false, and still steps its queue.
    const bool effective = !DisableItem && GameMode == 1;
    if (EventLog::get().on())
      EventLog::get().add({EventLog::frameNow(), EventLogEntry::Kind::Fire, data_.name,
                           static_cast<int>(WhatSlot),
                           ItemQueue.empty() ? 0 : static_cast<int>(ItemQueue.front()), -1, effective});
    if (effective) {
      RunItemEffect(*this, data_.kind, ItemLevel == 1);
      TrackFire(*this);
      // Read after the effect has run, so the cue shows the front of the queue as the effect left
      // it, with 0 for an empty queue.
      const int head = ItemQueue.empty() ? 0 : static_cast<int>(ItemQueue.front());
      FX_ItemFire(*this, static_cast<int>(WhatSlot), head,
                  (data_.flags & kItemSilentFire) ? kNoSound : item_snd::fire());
      PositionalEv(*this);
    }
    StepItemQueue(*this);
    return;
  }
  // Has to come before the eaten() branch, because eaten() is also true for a cafe box, which
  // would otherwise be run as a plain food.
  if (data_.tmpl == ItemTemplate::ShopBox || data_.tmpl == ItemTemplate::DupeBox ||
      data_.tmpl == ItemTemplate::CafeBox) {
    OpenMysteryBox(*this);
    return;
  }
  if (eaten()) {
    // A food is eaten on its one triggered token and goes; anything else leaves it be.
    if (ItemQueue.empty() || ItemQueue.front() != 1) return;
    RunFoodEffect(*this, data_.kind, ItemLevel == 1);
    destroy();
  }
}

void HeldItem::onTimer(int n) {
  switch (n) {
    case kFire:
      fire();
      break;
    case kSparkle:
      Part_UpgrSparkle(x, y, 32);
      // Re-arms itself after 8 to 15 steps. The cosmetic generator keeps this draw out of
      // rt().rng(), from which the mystery boxes draw.
      setTimer(kSparkle, static_cast<int>(rt().cosmeticRng().irandomRange(8, 15)));
      break;
    case kPlate:
      // A plate may be there already: a market box gives its corrupted draw one at once, and this
      // test prevents a second.
      if (const ItemMGMT* im = manager(); im && MyItemBacker == kNone) {
        const bool evil = im->isEvil(MyItemID);
        if (evil || im->isCorrupted(MyItemID)) {
          // One step behind the item: drawn over it, the plate's glow would wash it out.
          auto* plate = rt().createAtDepth<ItemBacker>(x, y, depth() + 1);
          plate->showPlate(evil ? ItemBacker::Evil : ItemBacker::Corrupted);
          MyItemBacker = plate->id();
        }
      }
      break;
    case kUnfade:
      alpha = 1;
      blend = kWhite;
      break;
    default:
      break;
  }
}

void HeldItem::onStep() {
  if (!(data_.flags & kItemHidesBehind)) return;
  // Recorded as the item behind a stand-in: stay hidden until the shot is settled.
  const ItemMGMT* im = manager();
  const auto s = static_cast<std::size_t>(WhatSlot);
  // The slot's range is checked before the array is read, so an item without a slot is simply left
  // active.
  if (im && WhatSlot >= 1 && s < im->TempMutate.size() && im->TempMutate[s] == id()) deactivate();
}

void HeldItem::onDestroy() {
  if (!isFood()) Part_Impact(PartAmt(20), x, y);
  // The plate is a separate entity and would stay on the board if it were not destroyed along with
  // its item.
  if (Entity* plate = rt().find(MyItemBacker)) plate->destroy();
}

bool HeldItem::describe(Tooltip& out) const {
  const ItemMGMT* im = rt().first<ItemMGMT>();
  if (!im) return false;
  describeItemKind(*im, MyItemID, out);
  // Set after describeItemKind so that the item's own text is the one that remains.
  out.text = MyDesc;
  return true;
}

}  // namespace

const std::vector<ItemClassData*>& ItemClasses() {
  static const std::vector<ItemClassData*> all = [] {
    (void)kRegistered;
    readCatalogueLooks();
    std::vector<ItemClassData*> v;
    for (ItemClassData& d : gClasses) v.push_back(&d);
    return v;
  }();
  return all;
}

// Compares addresses, which works because each class has a single registered ClassInfo.
const ItemClassData* itemClassData(const ClassInfo& cls) {
  for (const ItemClassData* d : ItemClasses())
    if (d->info == &cls) return d;
  return nullptr;
}

// Does not remove an earlier occupant: the slot arrays are simply overwritten, so a caller
// replacing an item must deal with the old one itself.
ItemParent* PlaceItem(ItemMGMT& im, int kind, int slot) {
  if (!im.validKind(kind) || slot < 1 || slot > kItemSlots) return nullptr;
  const ClassInfo* cls = tableClass(im.ItemObj[static_cast<std::size_t>(kind)]);
  if (!cls || !itemClassData(*cls)) return nullptr;
  const auto s = static_cast<std::size_t>(slot);
  // The cast is sound because itemClassData has just confirmed that the class is one of this
  // table's, all of which create a HeldItem.
  auto* item = static_cast<ItemParent*>(rt().create(*cls, im.ItemX[s], im.ItemY[s], "LevelEnt1"));
  if (!item) return nullptr;
  item->WhatSlot = slot;
  im.Item[s] = kind;
  im.ItemInst[s] = item->id();
  item->MyDesc = im.ItemDesc[static_cast<std::size_t>(kind)];
  return item;
}

bool GiveItemToSlot(int kind, int slot) {
  ItemMGMT* im = manager();
  // A cafe box is eaten, never fired: in a slot, a forced token would wait in it for good
  // and hold the shot open.
  if (!im || !im->validKind(kind) || im->isFood(kind) || im->isPlaceholder(kind) ||
      CatalogueTemplate(kind) == ItemTemplate::CafeBox || slot < 1 || slot > kItemSlots)
    return false;
  const auto s = static_cast<std::size_t>(slot);
  for (Entity* e : rt().all(ItemParent::classInfo()))
    if (e->alive() && approxEq(e->x, im->ItemX[s]) && approxEq(e->y, im->ItemY[s])) e->destroy();
  im->Item[s] = -1;
  im->ItemInst[s] = kNone;
  ItemParent* item = PlaceItem(*im, kind, slot);
  if (!item) return false;
  item->ItemTemporary = false;
  rt().audio().play(item_snd::spawn(), 1, false, 1, 1.5);
  Part_Fireworks(*item, PartAmt(25));
  return true;
}

}  // namespace glorp
